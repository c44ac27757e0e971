/*
 * Finds the plane, line or circle through a set of points, or refuses the set, as a base for the
 * surface and conic fits. Each of the three tests builds a candidate from a few points chosen to
 * lie well apart, then checks every point against it. Flatness and straightness are judged by the
 * angle seen from a base point, not by distance. Some outputs are written before the checks end,
 * so they count only on a true result.
 */
#include "simgeom/SimGeomPointSets.h"

#include <cmath>

#include "MIL/Common/KMIL/MILTolerance.h"
#include "MIL/Common/KMIL/MILVectorMath.h"
#include "simgeom/SimGeomTolerance.h"

namespace {

constexpr double LargestCircleRadius = 1000000.0;
constexpr double CircleMargin = 1e-8;

// The first point whose measure beats the best so far by more than margin.
template <class Measure>
MILPosition Farthest(const MILPosition* points, int count, double margin, Measure measure) {
    // Starting at -1 lets the second point win at once; the margin then keeps an earlier point
    // when a later one is farther only by rounding.
    double best = -1.0;
    MILPosition found = points[0];
    for (int i = 1; i < count; ++i) {
        const double d = measure(points[i]);
        if (d > best + margin) {
            best = d;
            found = points[i];
        }
    }
    return found;
}

MILUnitVector UnitFrom(const MILPosition& to, const MILPosition& from) {
    return MILNormalise(MILDifference(to, from));
}

} // namespace

int SimGeomIntersectLines(const MILPosition& p1, const MILPosition& p2, const MILVector& d1,
                          const MILVector& d2, MILPosition& out) {
    const MILVector c = MILCross(d1, d2);
    if (c.Length() < MILNormalTolerance) return 0;
    // The result lies on the second line, at its closest approach to the first. Skew lines are not
    // refused, so a caller must rule them out where that matters. With the x axis first and a line
    // through (3, -2, 0) along y second, t is 2 and out is (3, 0, 0).
    const double t = MILDot(MILCross(d1, MILDifference(p1, p2)), c) / MILDot(c, c);
    out = MILPositionPlusVector(p2, MILScale(t, d2));
    return 1;
}

double SimGeomPointLineDistance(const MILPosition& p, const MILPosition& root, const MILVector& direction) {
    const MILVector v = MILDifference(p, root);
    // Takes away the part of v along direction, which must be of unit length for this to hold.
    return MILDifference(v, MILScale(MILDot(v, direction), direction)).Length();
}

bool PointsOnPlane(const MILPosition* points, int count, MILPosition& root, MILUnitVector& normal) {
    if (count < 3) return false;
    const MILPosition& p0 = points[0];
    const MILPosition a = Farthest(points, count, MILPositionTolerance,
                                   [&](const MILPosition& p) { return MILDistance(p, p0); });
    const MILUnitVector dA = UnitFrom(a, p0);
    // The point farthest from the line through p0 and a makes the widest triangle, so noise tilts
    // the normal least.
    const MILPosition b = Farthest(points, count, MILPositionTolerance,
                                   [&](const MILPosition& p) { return SimGeomPointLineDistance(p, p0, dA); });
    normal = MILNormalise(MILCross(dA, UnitFrom(b, p0)));
    // Collinear or coincident points span no plane.
    if (normal.Length() == 0.0) return false;
    for (int i = 0; i < count; ++i)
        if (!SimGeomIsZeroFine(std::fabs(MILCosAngle(normal, UnitFrom(points[i], p0))))) return false;
    root = p0;
    return true;
}

bool PointsOnLine(const MILPosition* points, int count, MILPosition& root, MILUnitVector& direction) {
    if (count < 2) return false;
    const MILPosition& s = points[0];
    MILPosition e = points[count - 1];
    // On a closed run the ends coincide, so the first point clear of the start replaces the end;
    // if none is clear, there is no line.
    if (MILDistance(e, s) <= MILPositionTolerance) {
        int k = 1;
        while (k < count && MILDistance(points[k], s) <= MILPositionTolerance)
            ++k;
        if (k == count) return false;
        e = points[k];
    }
    MILPosition a = s, b = e;
    // With 9 points the direction comes from points 3 and 6, and the root is point 3, not the
    // start of the run.
    const int i1 = count / 3, i2 = 2 * count / 3;
    if (count > 3 && i2 > i1) {
        a = points[i1];
        b = points[i2];
    }
    const MILUnitVector d = MILNormalise(MILDifference(b, a));
    // The last point too: an edge that bends only at its end is no line.
    for (int i = 0; i < count; ++i)
        if (!SimGeomIsZeroFine(MILCross(d, UnitFrom(points[i], a)).Length())) return false;
    root = a;
    direction = d;
    return true;
}

bool PointsOnCircle(const MILPosition* points, int count, MILPosition& centre, MILVector& radiusVector,
                    MILUnitVector& axis) {
    if (count < 3) return false;
    const MILPosition& p0 = points[0];
    const MILPosition a =
        Farthest(points, count, CircleMargin, [&](const MILPosition& p) { return MILDistance(p, p0); });
    const MILUnitVector u1 = UnitFrom(a, p0);
    const MILPosition b = Farthest(points, count, CircleMargin,
                                   [&](const MILPosition& p) { return SimGeomPointLineDistance(p, p0, u1); });
    const MILUnitVector u2 = UnitFrom(b, a);
    const MILVector cross = MILCross(u1, u2);
    if (cross.Length() < MILNormalTolerance) return false;
    const MILUnitVector n = MILNormalise(cross);
    const MILPosition m1 = MILPositionPlusVector(p0, MILScale(0.5, MILDifference(a, p0)));
    const MILPosition m2 = MILPositionPlusVector(a, MILScale(0.5, MILDifference(b, a)));
    // The centre is where the perpendicular bisectors of two chords meet. p0 (1, 0, 0), a (-1, 0,
    // 0) and b (0, 1, 0) give the midpoints (0, 0, 0) and (-0.5, 0.5, 0) and the centre (0, 0, 0).
    const MILUnitVector d1 = MILNormalise(MILCross(u1, n));
    const MILUnitVector d2 = MILNormalise(MILCross(u2, n));
    if (!SimGeomIntersectLines(m1, m2, d1, d2, centre)) return false;
    radiusVector = MILDifference(p0, centre);
    const double r = radiusVector.Length();
    if (r > LargestCircleRadius) return false;
    for (int i = 0; i < count; ++i) {
        const MILVector v = MILDifference(points[i], centre);
        if (!SimGeomEqualRelative(v.Length(), r)) return false;
        // Distance alone would accept points scattered over a sphere of that radius.
        if (!SimGeomIsZeroFine(std::fabs(MILCosAngle(n, MILNormalise(v))))) return false;
    }
    axis = n;
    return true;
}
