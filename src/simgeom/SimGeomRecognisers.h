// The surface recognisers on a surface already taken from its face, so that the chain
// takes the surface and its rectangle once for all of them.
#pragma once

#include "simgeom/SimGeomSampler.h"

bool RecognisePlaneOn(const SimGeomSampler& surface, MILPosition& root, MILUnitVector& normal);
bool RecogniseConeOn(const SimGeomSampler& surface, MILPosition& root, MILVector& radiusVector,
                     MILUnitVector& axis, double& sineTerm, double& cosineTerm, bool& sense);
bool RecogniseCylinderOn(const SimGeomSampler& surface, MILPosition& root, MILVector& radiusVector,
                         MILUnitVector& axis, bool& sense);
bool RecogniseTorusOn(const SimGeomSampler& surface, MILPosition& centre, MILUnitVector& axis,
                      double& firstRadius, double& secondRadius, bool& sense);
bool RecogniseSphereOn(const SimGeomSampler& surface, MILPosition& centre, double& radius, bool& sense);
