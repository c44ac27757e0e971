// Bodies built from planar faces: a face swept into a solid, two coplanar sheets merged.
#pragma once

#include "MIL/Common/KMIL/MOD_BODY.h"
#include "MIL/Common/KMIL/MOD_FACE.h"

// Sweeps a planar face along direction by distance; inner loops become through holes.
bool MILExtrudePlanarFace(const MOD_FACE& face, const MILVector& direction, double distance, MOD_BODY& body);
// One sheet covering two coplanar two-faced sheets; false for sheets not in one plane.
bool MergeCoplanarSheets(const MOD_BODY& a, const MOD_BODY& b, MOD_BODY& result);
