// Recognition of host edges as lines and circles (and, behind switches that are off,
// ellipses and parabolas) from 20 samples along the edge.
#pragma once

#include "MIL/Common/KMIL/MILEdge.h"
#include "simgeom/CSimGeomCurve.h"
#include "simgeom/SimGeomTolerance.h"

// 1 line, 2 circle, 3 ellipse, 4 parabola, or 0 when nothing fits or the edge cannot
// be sampled. *out is set to null, and to a new object only when build is exactly 1;
// the caller owns it.
int SimplifyCurve(const MILEdge& edge, unsigned char build, CSimGeomCurve** out);

// The fits rotate the caller's points in place; outputs they do not reach keep their values.
bool EllipseFit(MILPosition* points, int count, MILPosition& centre, MILVector& axisVector,
                MILUnitVector& normal, double& ratio);
bool ParabolaFit(MILPosition* points, int count, MILPosition& axisPoint, MILPosition& vertex,
                 MILUnitVector& normal);
