// Recognition of host faces whose surface is a spline or another non-analytic kind as
// planes, cones, cylinders, tori and spheres.
//
// The recognisers only evaluate the face's surface at chosen parameters and test the
// points and normals against the tolerances of SimGeomTolerance.h; any failed host
// query is the answer false (or code 0). Outputs a recogniser wrote before a later test
// failed stay written and mean nothing. Sense flags describe the surface's normal, not
// the face's.
#pragma once

#include "MIL/Common/KMIL/MILFace.h"
#include "simgeom/CSimGeomSurface.h"
#include "simgeom/SimGeomTolerance.h"

// The code of the first recogniser that accepts the face (plane 1, cone 3, cylinder 2,
// torus 4, sphere 5, tried in that order), or 0. *out is set to null, and to a new
// object of the recognised kind only when build is exactly 1; the caller owns it.
int SimplifySurface(const MILFace& face, unsigned char build, CSimGeomSurface** out);

bool RecognisePlane(const MILFace& face, MILPosition& root, MILUnitVector& normal);
bool RecogniseCylinder(const MILFace& face, MILPosition& root, MILVector& radiusVector, MILUnitVector& axis,
                       bool& sense);
// Rejects cylinders and planes itself; the axis points from the apex to the opening.
bool RecogniseCone(const MILFace& face, MILPosition& root, MILVector& radiusVector, MILUnitVector& axis,
                   double& sineTerm, double& cosineTerm, bool& sense);
// A negative first radius marks the inner part of a self-intersecting torus.
bool RecogniseTorus(const MILFace& face, MILPosition& centre, MILUnitVector& axis, double& firstRadius,
                    double& secondRadius, bool& sense);
bool RecogniseSphere(const MILFace& face, MILPosition& centre, double& radius, bool& sense);
