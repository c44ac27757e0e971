/*
 * Tests whether two lines coincide and intersects lines, planes and a circle, all given by points
 * and unit directions. Parallel and near-parallel cases are sorted out by tolerance before a
 * division could blow up. MILIntersectCirclePlane builds on MILIntersectPlanes: it takes the line
 * in which the circle's plane meets the other one and compares its distance from the centre with
 * the radius.
 */
#include "MIL/Common/KMIL/MILIntersections.h"

#include "MIL/Common/KMIL/MILTolerance.h"
#include "MIL/Common/KMIL/MILVectorMath.h"

#include <cmath>

namespace {

// Both ends are excluded, so a tolerance of 0 matches nothing, not even equal values.
bool StrictlyNear(double value, double x, double t) {
    return x - t < value && value < x + t;
}

bool IsZero(const MILVector& v) {
    return MILSamePosition(v, MILZeroVector);
}

} // namespace

bool MILLinesCoincide(MILPosition p1, MILUnitVector d1, MILPosition p2, MILUnitVector d2, double t) {
    // The absolute value lets lines of opposite direction coincide.
    double c = std::fabs(MILCosAngle(d2, d1));
    if (!StrictlyNear(c, 1.0, MILPositionTolerance)) return false;
    double e1 = std::fabs(MILDistance(p1, p1.ProjectOnLine(p2, d2)));
    if (StrictlyNear(e1, 0.0, t)) return true;
    double e2 = std::fabs(MILDistance(p2, p2.ProjectOnLine(p1, d1)));
    return StrictlyNear(e2, 0.0, t);
}

bool MILIntersectLines(const MILPosition& p1, const MILPosition& p2, const MILUnitVector& d1,
                       const MILUnitVector& d2, MILPosition* out) {
    MILVector c = MILCross(d1, d2);
    MILUnitVector m = MILNormalise(c);
    if (c.Length() < MILNormalTolerance) return false;
    // The plane through p1 spanned by both directions must hold p2; otherwise the lines are skew
    // and never meet.
    if (!p2.IsOnPlane(p1, m)) return false;
    MILVector w = MILPositionDifference(p1, p2);
    // For p1 (0, 0, 0) along X and p2 (2, -3, 0) along Y, w is (-2, 3, 0) and u is 3, so the lines
    // meet at (2, 0, 0).
    double u = MILDot(MILCross(d1, w), c) / MILDot(c, c);
    if (out) *out = MILPositionPlusVector(p2, MILScale(u, d2));
    return true;
}

int MILIntersectLinePlane(const MILPosition& p, const MILUnitVector& d, const MILPosition& q,
                          const MILUnitVector& n, MILPosition* out) {
    // Without a direction or a normal there is no line or plane to meet; the tests below
    // would take a zero normal for one along the line.
    if (IsZero(d) || IsZero(n)) return 0;
    MILVector w = MILPositionDifference(p, q);
    double k = MILCross(n, d).Length();
    // The line runs along the normal, so the foot of p on the plane is the intersection.
    if (StrictlyNear(k, 0.0, MILPositionTolerance)) {
        if (out) *out = p.ProjectOnPlane(q, n);
        return 1;
    }
    // A line parallel to the plane gives 0, even when it lies in the plane.
    if (StrictlyNear(MILCosAngle(d, n), 0.0, MILPositionTolerance)) return 0;
    double g = MILDot(n, w);
    double h = MILCosAngle(n, d);
    if (StrictlyNear(h, 0.0, MILPositionTolerance)) return 0;
    // With p (0, 0, 5), d (0.6, 0, -0.8) and the plane z = 0 with normal (0, 0, 1), g is 5 and h
    // is -0.8; the step is 6.25 and the point (3.75, 0, 0).
    if (out) *out = MILPositionPlusVector(p, MILScale(-g / h, d));
    return 1;
}

int MILIntersectPlanes(const MILPosition& q1, const MILPosition& q2, const MILUnitVector& a1,
                       const MILUnitVector& a2, MILPosition* outPoint, MILUnitVector* outDirection) {
    if (IsZero(a1) || IsZero(a2)) return 0;
    MILVector across = MILCross(a1, a2);
    // Parallel planes give 0, whether they are apart or the same.
    if (StrictlyNear(across.Length(), 0.0, MILPositionTolerance)) return 0;
    MILUnitVector direction = MILNormalise(across);
    if (IsZero(direction)) return 0;
    // Lies in the first plane at right angles to the common line, so a step along it from q1
    // reaches that line.
    MILVector e = MILCross(a1, direction);
    double g = MILDot(MILPositionDifference(q2, q1), a2);
    double h = MILDot(e, a2);
    if (StrictlyNear(h, 0.0, MILPositionTolerance)) return 0;
    if (outPoint) *outPoint = MILPositionPlusVector(q1, MILScale(g / h, e));
    if (outDirection) *outDirection = direction;
    return 1;
}

int MILIntersectCirclePlane(const MILPosition& c, const double* r, const MILUnitVector& a,
                            const MILPosition& q, const MILUnitVector& n, MILPosition out[2]) {
    // Reset first, so a return of 0 leaves no old points behind.
    out[0] = out[1] = MILPosition();
    if (!r || IsZero(a) || IsZero(n)) return 0;
    if (StrictlyNear(MILCross(a, n).Length(), 0.0, MILPositionTolerance)) return 0;
    MILPosition linePoint;
    MILUnitVector lineDirection;
    if (!MILIntersectPlanes(c, q, a, n, &linePoint, &lineDirection)) return 0;
    MILPosition f = c.ProjectOnLine(linePoint, lineDirection);
    double s = MILDistance(f, c);
    double radius = *r;
    if (StrictlyNear(s, radius, MILPositionTolerance)) {
        // The plane touches the circle: both entries hold the one point and the count is 1.
        out[0] = out[1] = f;
        return 1;
    }
    if (radius < s) return 0;
    // Half the chord length: radius 5 and distance 3 give 4, so the two points lie 4 to either
    // side of f.
    double h = radius * std::cos(std::asin(s / radius));
    out[0] = MILPositionPlusVector(f, MILScale(h, lineDirection));
    out[1] = MILPositionMinusVector(f, MILScale(h, lineDirection));
    return 2;
}
