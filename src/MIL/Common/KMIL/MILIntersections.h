// Intersections of lines, planes and circles, and the test whether two axes are one line.
//
// Points are MILPosition, directions and normals MILUnitVector. Every tolerant test
// here is strict at its bounds. Nothing reports: degenerate input (a zero direction,
// parallel lines or planes, lines that do not meet) gives false or 0, and out values
// are written only where a function says so.
#pragma once

#include "MIL/Common/KMIL/MILPosition.h"
#include "MIL/Common/KMIL/MILVector.h"

// The lines are parallel or opposite within MILPositionTolerance and either point lies
// strictly closer than t to the other line.
bool MILLinesCoincide(MILPosition p1, MILUnitVector d1, MILPosition p2, MILUnitVector d2, double t);

// Where p1 + s·d1 meets p2 + u·d2; false for parallel or skew lines, and *out is
// written only on success.
bool MILIntersectLines(const MILPosition& p1, const MILPosition& p2, const MILUnitVector& d1,
                       const MILUnitVector& d2, MILPosition* out);

// 1 with the meeting point in *out; a line along the normal gives the foot of p. 0 when
// the line runs parallel to the plane.
int MILIntersectLinePlane(const MILPosition& p, const MILUnitVector& d, const MILPosition& q,
                          const MILUnitVector& n, MILPosition* out);

// 1 with a point of the common line and its direction; 0 for parallel planes or a zero normal.
int MILIntersectPlanes(const MILPosition& q1, const MILPosition& q2, const MILUnitVector& a1,
                       const MILUnitVector& a2, MILPosition* outPoint, MILUnitVector* outDirection);

// The number of points (0, 1 or 2) where the circle meets the plane; both out points are
// set to the origin first, and a touching circle gives its one point twice.
int MILIntersectCirclePlane(const MILPosition& c, const double* r, const MILUnitVector& a,
                            const MILPosition& q, const MILUnitVector& n, MILPosition out[2]);
