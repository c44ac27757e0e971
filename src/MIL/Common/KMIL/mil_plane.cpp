/*
 * Gives signed distances from a plane, its intersection with a line, and a test for two planes
 * coinciding. The distance is positive on the normal's side.
 */
#include "MIL/Common/KMIL/mil_plane.h"

#include <cmath>

#include "MIL/Common/KMIL/MILOption.h"
#include "MIL/Common/KMIL/MILTolerance.h"
#include "MIL/Common/KMIL/MILVectorMath.h"

mil_plane::mil_plane(const MILPosition& root, const MILUnitVector& normal) : root(root), normal(normal) {}

mil_plane::~mil_plane() = default;

double mil_plane::SignedDistance(const MILPosition& p) const {
    return MILDotPositionVector(p, normal) - MILDotPositionVector(root, normal);
}

bool mil_plane::IntersectLine(const MILVector& d, const MILPosition& r, MILPosition& out) const {
    if (MILSamePosition(d, MILZeroVector)) return false;
    const MILUnitVector u = MILNormalise(d);
    const double c = MILCosAngle(u, normal);
    if (std::fabs(c) < 1e-4) {
        // A parallel line only meets the plane when it lies in it.
        if (std::fabs(SignedDistance(r)) >= 1e-4) return false;
        out = r;
        return true;
    }
    // With the plane at height 5, r at the origin and d pointing straight up, c is 1 and t is 5.
    const double t = MILDot(MILPositionDifference(root, r), normal) / c;
    out = MILPositionPlusVector(r, MILScaleVector(u, t));
    return true;
}

mil_plane MILPlaneReversed(const mil_plane& plane) {
    return mil_plane(plane.root, MILNegateUnit(plane.normal));
}

bool MILPlanesCoincide(const mil_plane& a, const mil_plane& b) {
    unsigned char coarse = 0;
    MILGetOption(MIL_OPTION_COARSE_PLANE_NORMALS, &coarse);
    // Opposite normals differ by length 2 and fail here, so callers that accept either side must
    // also try MILPlaneReversed.
    const double d = MILDifference(a.normal, b.normal).Length();
    if (d > (coarse == 1 ? 1e-8 : 1e-9)) return false;
    return std::fabs(MILDot(MILPositionDifference(a.root, b.root), a.normal)) < 1e-6;
}
