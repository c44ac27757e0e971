// Searches over a body's faces and over lists of faces or bodies: planar faces along
// a direction, the nearest parallel face, the thickness across a loop and the largest
// body. Lists given for output are appended to, each face once.
#pragma once

#include "MIL/Common/KMIL/MILBox.h"
#include "MIL/Common/KMIL/MOD_BODY.h"
#include "MIL/Common/KMIL/MOD_ENTITY_LIST.h"
#include "MIL/Common/KMIL/MOD_FACE.h"
#include "MIL/Common/KMIL/MOD_LOOP.h"

bool MILCollectPlanarFacesNormalTo(const MOD_BODY& body, const MILUnitVector& direction, MOD_ENTITY_LIST& faces);
// Planar faces normal to x, y and z, one face per plane.
void MILCollectAxisPlanarFaces(const MOD_BODY& body, MOD_ENTITY_LIST& x, MOD_ENTITY_LIST& y, MOD_ENTITY_LIST& z);
// The faces whose reference point has the largest and smallest coordinate; ties keep
// the earlier face; an empty list leaves both outputs.
void MILExtremeFacesX(const MOD_ENTITY_LIST& faces, MOD_FACE& largest, MOD_FACE& smallest);
void MILExtremeFacesY(const MOD_ENTITY_LIST& faces, MOD_FACE& largest, MOD_FACE& smallest);
void MILExtremeFacesZ(const MOD_ENTITY_LIST& faces, MOD_FACE& largest, MOD_FACE& smallest);
MOD_FACE MILNearestParallelFace(const MOD_BODY& body, const MOD_FACE& face);
// near: the planar face outermost along the direction; far: outermost against it.
void MILExtremePlanarFaces(const MOD_BODY& body, MOD_FACE& far, MOD_FACE& near, const MILVector& direction);
bool MILThicknessAcrossLoop(const MOD_LOOP& loop, double& distance);
// The host's box of the body; the empty box when the host gives none.
MILBox MILBodyHostBox(const MOD_BODY& body);
void MILLargestBody(const MOD_ENTITY_LIST& bodies, MOD_BODY& largest);
