/*
 * Decides whether lists of points or values are equal, straight, flat or circular, and supplies
 * the line geometry for that. The fits do no averaging: they build the shape from the first point
 * and one or two far from it, then test every point against it, and write their result only with a
 * yes. The tolerances are process-wide variables, so an answer depends on the last
 * SetSimGeomFitRelative call.
 */
#include "simgeom/SrFits.h"

#include <cmath>

#include "MIL/Common/KMIL/MILVectorMath.h"

bool SimGeomFitRelativeOn = true;
double SimGeomFitCoarseTolerance = 0.001;
double SimGeomFitFineTolerance = 0.0001;

namespace {
constexpr double kFixedCoarse = 1e-8;
constexpr double kFixedFine = 1e-11;
constexpr double kPointTolerance = 1e-6;
constexpr double kMaxCircleRadius = 1e6;
} // namespace

void SetSimGeomFitRelative(bool on) {
    SimGeomFitRelativeOn = on;
    SimGeomFitCoarseTolerance = on ? 0.001 : kFixedCoarse;
    SimGeomFitFineTolerance = on ? 0.0001 : kFixedFine;
}

// The allowance scales with b: 100.05 matches 100, as 0.05 is within 0.1. While the switch is on,
// a b of 0 matches only 0 and a negative b matches nothing.
bool SimGeomFitEqual(double a, double b) {
    return std::fabs(a - b) <= (SimGeomFitRelativeOn ? b * SimGeomFitCoarseTolerance : kFixedCoarse);
}

bool SimGeomFitEqualFine(double a, double b) {
    return std::fabs(a - b) <= (SimGeomFitRelativeOn ? b * SimGeomFitFineTolerance : kFixedFine);
}

bool SimGeomFitIsZero(double x) {
    return std::fabs(x) <= (SimGeomFitRelativeOn ? SimGeomFitCoarseTolerance : kFixedCoarse);
}

bool SimGeomFitIsZeroFine(double x) {
    return std::fabs(x) <= (SimGeomFitRelativeOn ? SimGeomFitFineTolerance : kFixedFine);
}

double SrMean(const SrValueList& list) {
    if (list.Count() == 0) return 0.0;
    double sum = 0.0;
    for (int k = 0; k < list.Count(); ++k)
        sum += list.At(k);
    return sum / list.Count();
}

bool SrAllNearMean(const SrValueList& list, double f, double* mean) {
    if (list.Count() == 0) return false;
    const double m = SrMean(list);
    // Relative to the mean, with a floor of 1e-6: f 0.001 allows 0.05 about a mean of 50, but 1e-6
    // about a mean of 0.
    double tol = std::fabs(f * m);
    if (tol < kPointTolerance) tol = kPointTolerance;
    if (mean) *mean = m;
    for (int k = 0; k < list.Count(); ++k)
        if (std::fabs(list.At(k) - m) > tol) return false;
    return true;
}

// t is a slack below zero, not the bound itself: with t 0.01, -0.005 passes and -0.02 fails.
bool SrAllAtLeast(const SrValueList& list, double t) {
    if (list.Count() == 0) return false;
    for (int k = 0; k < list.Count(); ++k)
        if (list.At(k) < -t) return false;
    return true;
}

bool SrAllAtMost(const SrValueList& list, double t) {
    if (list.Count() == 0) return false;
    for (int k = 0; k < list.Count(); ++k)
        if (list.At(k) > t) return false;
    return true;
}

bool SrAllEqual(const SrPointList& list, double tolerance, MILVector* mean) {
    if (list.Count() == 0) return false;
    const MILVector first = list.At(0);
    MILVector sum = first;
    for (int k = 1; k < list.Count(); ++k) {
        const MILVector v = list.At(k);
        // Compared with the first vector rather than pairwise, so two others may differ by up to
        // twice the tolerance.
        if (MILDifference(v, first).Length() > tolerance) return false;
        sum += v;
    }
    if (mean) *mean = MILDivide(sum, list.Count());
    return true;
}

namespace {
// Shared by both searches: the farthest by the given distance, earliest among near ties.
template <class Distance> int Farthest(const SrPointList& list, Distance distance) {
    double best = -1.0;
    int index = -1;
    for (int k = 0; k < list.Count(); ++k) {
        const double d = distance(list.At(k));
        if (d <= kPointTolerance) continue;
        // A later point must win by more than 1e-6, so tiny rounding differences among equally far
        // points do not change the choice.
        if (d - best > kPointTolerance) {
            best = d;
            index = k;
        }
    }
    return index;
}
} // namespace

int SrFarthestFromPoint(const SrPointList& list, const MILVector& point) {
    return Farthest(list, [&](const MILVector& v) { return MILDifference(v, point).Length(); });
}

int SrFarthestFromLine(const SrPointList& list, const SrLine& line) {
    return Farthest(list,
                    [&](const MILVector& v) { return MILDifference(v, SrProjectOnLine(line, v)).Length(); });
}

bool SrFitLine(const SrPointList& list, SrLine* out) {
    const int n = list.Count();
    if (n < 2) return false;
    const MILVector p0 = list.At(0);
    const int i1 = SrFarthestFromPoint(list, p0);
    if (i1 < 0) return false;
    const MILUnitVector d = MILNormalise(MILDifference(list.At(i1), p0));
    for (int k = 0; k < n; ++k) {
        const MILUnitVector e = MILNormalise(MILDifference(list.At(k), p0));
        // The length of the cross product is the sine of the angle seen from p0, so the permitted
        // offset grows with distance: 0.01 at 100 from p0 when the fine tolerance is 0.0001.
        // Points on either side of p0 pass.
        if (MILCross(d, e).Length() > SimGeomFitFineTolerance) return false;
    }
    if (out) *out = SrLine{p0, d};
    return true;
}

namespace {
// p0, the point farthest from it and the point farthest from their line, with the
// unit directions d1 (p0 to p1), d2 (p1 to p2) and the unit normal of the three.
struct SrTriple {
    MILVector p0, p1, p2;
    MILUnitVector d1, d2, n;
};

// Fails for fewer than three points, and for points that coincide or lie on one line, where no
// plane or circle is determined.
bool FindTriple(const SrPointList& list, SrTriple& t) {
    if (list.Count() < 3) return false;
    t.p0 = list.At(0);
    const int i1 = SrFarthestFromPoint(list, t.p0);
    if (i1 < 0) return false;
    t.p1 = list.At(i1);
    t.d1 = MILNormalise(MILDifference(t.p1, t.p0));
    const int i2 = SrFarthestFromLine(list, SrLine{t.p0, t.d1});
    if (i2 < 0) return false;
    t.p2 = list.At(i2);
    t.d2 = MILNormalise(MILDifference(t.p2, t.p1));
    t.n = MILNormalise(MILCross(t.d1, t.d2));
    return true;
}
} // namespace

bool SrFitPlane(const SrPointList& list, SrPlaneDesc* out) {
    SrTriple t;
    if (!FindTriple(list, t)) return false;
    for (int k = 0; k < list.Count(); ++k)
        if (!SimGeomFitIsZeroFine(MILDot(t.n, MILNormalise(MILDifference(list.At(k), t.p0))))) return false;
    if (out) *out = SrPlaneDesc{t.p0, t.n};
    return true;
}

bool SrFitCircle(const SrPointList& list, SrCircle* out) {
    SrTriple t;
    if (!FindTriple(list, t)) return false;
    // The centre is where the perpendicular bisectors of the chords p0 p1 and p1 p2 meet; for
    // (1,0), (-1,0) and (0,1) they cross at the origin, giving radius 1.
    const MILVector m1 = MILAdd(t.p0, MILDivide(MILDifference(t.p1, t.p0), 2.0));
    const MILVector m2 = MILAdd(t.p1, MILDivide(MILDifference(t.p2, t.p1), 2.0));
    const MILUnitVector e1 = MILNormalise(MILCross(t.d1, t.n));
    const MILUnitVector e2 = MILNormalise(MILCross(t.d2, t.n));
    const MILVector c = SrLineIntersection(SrLine{m1, e1}, SrLine{m2, e2});
    const double r = MILDifference(t.p0, c).Length();
    if (r > kMaxCircleRadius) return false;
    for (int k = 0; k < list.Count(); ++k) {
        const MILVector radial = MILDifference(list.At(k), c);
        if (!SimGeomFitEqual(radial.Length(), r)) return false;
        // The length test alone would accept a point elsewhere on the sphere about c; this one
        // keeps it in the circle's plane.
        if (!SimGeomFitIsZeroFine(MILCosAngle(t.n, MILNormalise(radial)))) return false;
    }
    if (out) *out = SrCircle{c, t.n, r};
    return true;
}

SrValueList SrRefineKnots(const SrValueList& knots, int n) {
    // An upper bound: each knot brings itself and at most n inserted values. With n 1 the knots 0,
    // 0, 1, 1 become 0, 0, 0.5, 1, 1, as a repeated knot gets nothing in between.
    SrValueList out(knots.Count() * (n > 0 ? n + 1 : 1));
    for (int k = 0; k < knots.Count(); ++k) {
        if (k > 0 && n > 0 && knots.At(k) - knots.At(k - 1) > kPointTolerance) {
            const double step = (knots.At(k) - knots.At(k - 1)) / (n + 1);
            for (int m = 1; m <= n; ++m)
                out.Append(knots.At(k - 1) + m * step);
        }
        out.Append(knots.At(k));
    }
    return out;
}

// The line's direction must have unit length, as the dot product is not divided by its squared
// length.
MILVector SrProjectOnLine(const SrLine& line, const MILVector& q) {
    return MILAdd(line.point, MILScale(MILDot(MILDifference(q, line.point), line.direction), line.direction));
}

bool SrNearLine(const SrLine& line, const MILVector& q, double t) {
    return MILDifference(q, SrProjectOnLine(line, q)).Length() < t;
}

// Solves for the step along the second line, so lines that miss each other give the point of the
// second nearest the first. From (0,0) along x and (3,4) along y the step is -4 and the result
// (3,0). Unit directions whose angle has a sine below 1e-10 count as parallel and give a default
// MILVector.
MILVector SrLineIntersection(const SrLine& first, const SrLine& second) {
    const MILVector w = MILDifference(first.point, second.point);
    const MILVector c1 = MILCross(first.direction, w);
    const MILVector c2 = MILCross(first.direction, second.direction);
    if (c2.Length() < 1e-10) return MILVector();
    return MILAdd(second.point, MILScale(MILDot(c1, c2) / MILDot(c2, c2), second.direction));
}
