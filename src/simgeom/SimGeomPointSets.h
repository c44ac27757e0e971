// The line operations and point-set tests that the recognisers share.
//
// The tests fit a plane, a line or a circle to a caller's points and check every point
// against the fit. They are deterministic: which points serve as references and how
// ties are broken decide the root and the direction reported. On false, outputs
// already written stay written and mean nothing. None of them reports.
#pragma once

#include "MIL/Common/KMIL/MILPosition.h"
#include "MIL/Common/KMIL/MILVector.h"

// 1 with the point of the second line nearest to the first in *out; 0, out untouched,
// when the directions are parallel.
int SimGeomIntersectLines(const MILPosition& p1, const MILPosition& p2, const MILVector& d1,
                          const MILVector& d2, MILPosition& out);
double SimGeomPointLineDistance(const MILPosition& p, const MILPosition& root, const MILVector& direction);

// False for fewer than 3 points, or when no point lies off the line through the first
// point and the one farthest from it (there is no normal).
bool PointsOnPlane(const MILPosition* points, int count, MILPosition& root, MILUnitVector& normal);
// False for fewer than 2 points or when they all coincide. Every point is tested.
bool PointsOnLine(const MILPosition* points, int count, MILPosition& root, MILUnitVector& direction);
// The radius vector runs from the centre to the first point.
bool PointsOnCircle(const MILPosition* points, int count, MILPosition& centre, MILVector& radiusVector,
                    MILUnitVector& axis);
