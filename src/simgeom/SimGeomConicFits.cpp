// The ellipse and parabola fits: five well-separated samples define a conic through the
// pencil of conics of the quadrilateral of four of them, and every sample must lie on it.
// Both work in a frame turned so that the samples' plane is horizontal.
#include <algorithm>
#include <cmath>

#include "MIL/Common/KMIL/MILTolerance.h"
#include "MIL/Common/KMIL/MILTransform.h"
#include "MIL/Common/KMIL/MILVectorMath.h"
#include "simgeom/SimGeomPointSets.h"
#include "simgeom/SimplifyCurve.h"

namespace {

// Five points fix a conic, so a sixth is needed before the check of the points can refuse a
// misfit.
constexpr int MinimumPoints = 6;
constexpr double Separation = MILPositionTolerance;
constexpr double RightAngle = 1.5707963267949;
constexpr double LongestAxis = 1e6;

// A x + B y + C = 0 through two points of the horizontal frame.
struct Line {
    double a = 0.0, b = 0.0, c = 0.0;
    // Solves for x when the points are almost above each other and for y otherwise, so a tiny dx
    // is never divided by. Points (0, 0) and (2, 4) give a = -2, b = 1, c = 0. At is zero on the
    // line but elsewhere is no true distance, as (a, b) is not of unit length.
    Line(const MILPosition& p, const MILPosition& q) {
        const double dx = p.X() - q.X(), dy = p.Y() - q.Y();
        if (std::fabs(dx) <= Separation) {
            a = 1.0;
            if (dy != 0.0) b = -dx / dy;
            c = -p.X() - p.Y() * b;
        } else {
            b = 1.0;
            a = -dy / dx;
            c = -p.Y() - p.X() * a;
        }
    }
    double At(const MILPosition& p) const { return a * p.X() + b * p.Y() + c; }
};

// a x^2 + 2h xy + b y^2 + 2g x + 2f y + c.
struct Conic {
    double a, b, c, h, g, f;
    double At(const MILPosition& p) const {
        const double x = p.X(), y = p.Y();
        return a * x * x + 2.0 * h * x * y + b * y * y + 2.0 * g * x + 2.0 * f * y + c;
    }
    void Negate() { Scale(-1.0); }
    // A common factor, negative too, leaves the curve where it is but changes what At returns off
    // it.
    void Scale(double s) { a *= s, b *= s, c *= s, h *= s, g *= s, f *= s; }
};

bool SeparatedFromAll(const MILPosition& p, const MILPosition* chosen, int count) {
    for (int i = 0; i < count; ++i)
        if (MILDistance(p, chosen[i]) <= Separation) return false;
    return true;
}

// P0 and four more points, each farther than the separation from those before it.
bool ChooseFive(const MILPosition* points, int n, MILPosition* chosen) {
    chosen[0] = points[0];
    // With n = 12 the indices are 4, 6, 8 and 11. On a closed run point 11 repeats P0, so the
    // search for a replacement starts at 9, just after the last index taken.
    const int candidates[4] = {n / 3, n / 2, (2 * n) / 3, n - 1};
    int last = 0;
    for (int k = 0; k < 4; ++k) {
        int index = candidates[k];
        if (!SeparatedFromAll(points[index], chosen, k + 1)) {
            index = last + 1;
            while (index < n && !SeparatedFromAll(points[index], chosen, k + 1))
                ++index;
            if (index >= n) return false;
        }
        chosen[k + 1] = points[index];
        last = index;
    }
    return true;
}

// Turns the points (and the chosen five) so that the plane with the given normal is
// horizontal; the transform back in *back.
void MakeHorizontal(const MILUnitVector& normal, bool parabola, MILPosition* points, int n,
                    MILPosition* chosen, MILTransform& back) {
    const MILVector across = MILCross(normal, MILZAxis);
    const double s = across.Length();
    // The length of the cross product is the sine of the tilt. Rounding can lift it just above 1,
    // where asin has no value, hence the right angle.
    double angle = parabola ? (s > 1.0 ? RightAngle : std::asin(s)) : (s < 1.0 ? std::asin(s) : RightAngle);
    // A normal pointing down is turned the short way to -Z, which leaves the plane just as
    // horizontal.
    if (MILDot(normal, MILZAxis) <= 0.0) angle = -angle;
    const MILTransform turn = MILRotationTransform(angle, across);
    // The points are turned in the caller's own array and stay turned after the fit; only results
    // passed through the transform back are in the caller's frame.
    for (int i = 0; i < n; ++i)
        points[i] = MILTransformPosition(points[i], &turn);
    for (int i = 0; i < 5; ++i)
        chosen[i] = MILTransformPosition(chosen[i], &turn);
    back = MILInverseTransform(&turn);
}

// The conic w L2 L4 - L1 L3 through the four corners and the fifth point e.
bool PencilConic(const Line& l1, const Line& l2, const Line& l3, const Line& l4, const MILPosition& e,
                 Conic& conic) {
    // Each corner lies on L1 or L3 and on L2 or L4, so both products vanish there and w is free to
    // fit e. For the unit square and e = (0.5, 1.2071), p is 0.25, q is -0.25 and w is -1, giving
    // -x^2 - y^2 + x + y, the circle through all five.
    const double p = l1.At(e) * l3.At(e), q = l2.At(e) * l4.At(e);
    if (std::fabs(q) > std::fabs(p) / Separation) return false;
    const double w = q != 0.0 ? p / q : 0.0;
    conic.a = w * l2.a * l4.a - l1.a * l3.a;
    conic.b = w * l2.b * l4.b - l1.b * l3.b;
    conic.c = w * l2.c * l4.c - l1.c * l3.c;
    conic.h = (w * (l2.b * l4.a + l2.a * l4.b) - l1.a * l3.b - l1.b * l3.a) / 2.0;
    conic.g = (w * (l2.c * l4.a + l2.a * l4.c) - l1.a * l3.c - l1.c * l3.a) / 2.0;
    conic.f = (w * (l2.b * l4.c + l2.c * l4.b) - l1.c * l3.b - l1.b * l3.c) / 2.0;
    return true;
}

} // namespace

bool EllipseFit(MILPosition* points, int count, MILPosition& centre, MILVector& axisVector,
                MILUnitVector& normal, double& ratio) {
    if (count < MinimumPoints) return false;
    MILPosition planeRoot;
    MILUnitVector planeNormal;
    if (!PointsOnPlane(points, count, planeRoot, planeNormal)) return false;
    MILPosition p[5];
    if (!ChooseFive(points, count, p)) return false;
    // The sign of this normal follows the way p[0], p[1], p[3] turn, which the normal from
    // PointsOnPlane does not promise.
    normal = MILNormalise(MILCross(MILDifference(p[1], p[0]), MILDifference(p[3], p[1])));
    MILTransform back;
    MakeHorizontal(normal, false, points, count, p, back);
    const double z0 = p[0].Z();

    Conic q;
    if (!PencilConic(Line(p[0], p[1]), Line(p[1], p[3]), Line(p[3], p[4]), Line(p[4], p[0]), p[2], q))
        return false;
    // a b - h^2 is positive for an ellipse, zero for a parabola and negative for a hyperbola; the
    // margin also refuses shapes close to a parabola.
    if (q.a * q.b - 1e-4 < q.h * q.h) return false;

    // Turning by theta removes the xy term. Half an arc tangent stays within 45 degrees either
    // way, so tan(theta) further down is finite.
    const double theta = q.a == q.b ? 0.0 : std::atan(2.0 * q.h / (q.a - q.b)) / 2.0;
    const double cs = std::cos(theta), sn = std::sin(theta);
    const double a1 = q.a * cs * cs + 2.0 * q.h * sn * cs + q.b * sn * sn;
    const double b1 = q.b * cs * cs - 2.0 * q.h * sn * cs + q.a * sn * sn;
    const double g1 = q.g * cs + q.f * sn, f1 = q.f * cs - q.g * sn;
    const double x0 = a1 != 0.0 ? -g1 / a1 : 0.0, y0 = b1 != 0.0 ? -f1 / b1 : 0.0;
    centre = MILTransformPosition(MILPosition(x0 * cs - y0 * sn, x0 * sn + y0 * cs, z0), &back);

    // Completing the squares gives a1 (x - x0)^2 + b1 (y - y0)^2 = k. For -x^2 - y^2 + x + y the
    // centre is (0.5, 0.5), k is -0.5 and both squared half axes are 0.5.
    const double k = a1 != 0.0 && b1 != 0.0 ? f1 * f1 / b1 + g1 * g1 / a1 - q.c : 0.0;
    const double ra2 = a1 != 0.0 ? k / a1 : 0.0, rb2 = b1 != 0.0 ? k / b1 : 0.0;
    if (!(ra2 > 0.0 && rb2 > 0.0)) return false;
    const double ra = std::sqrt(ra2), rb = std::sqrt(rb2);
    ratio = rb / ra;
    axisVector = MILTransformVector(MILScale(ra, MILNormalise(MILVector(1.0, std::tan(theta), 0.0))), &back);
    if (axisVector.Length() > LongestAxis) return false;

    const double largest = std::max(
        {std::fabs(q.a), std::fabs(q.b), std::fabs(q.c), std::fabs(q.h), std::fabs(q.g), std::fabs(q.f)});
    // The pencil leaves an arbitrary factor in the conic, so the coefficients are brought to at
    // most 1 in size before residuals are measured.
    if (largest != 0.0) q.Scale(1.0 / largest);
    const double bound = SimGeomRelativeTolerance * rb;
    for (int i = 0; i < count; ++i) {
        if (!SimGeomIsZero(points[i].Z() - z0)) return false;
        const double residual = std::fabs(q.At(points[i]));
        if (SimGeomUseTolerances ? residual > bound * bound : !SimGeomIsZero(residual)) return false;
    }
    return true;
}

bool ParabolaFit(MILPosition* points, int count, MILPosition& axisPoint, MILPosition& vertex,
                 MILUnitVector& normal) {
    if (count < MinimumPoints) return false;
    MILPosition planeRoot;
    MILUnitVector planeNormal;
    if (!PointsOnPlane(points, count, planeRoot, planeNormal)) return false;
    MILPosition p[5];
    if (!ChooseFive(points, count, p)) return false;
    normal = MILNormalise(MILCross(MILDifference(p[1], p[0]), MILDifference(p[2], p[1])));
    MILTransform back;
    MakeHorizontal(normal, true, points, count, p, back);
    const double z0 = p[0].Z();

    Conic q;
    if (!PencilConic(Line(p[0], p[1]), Line(p[1], p[2]), Line(p[2], p[4]), Line(p[4], p[0]), p[3], q))
        return false;
    auto flush = [](double& x) {
        if (std::fabs(x) < SimGeomLinearTolerance) x = 0.0;
    };
    flush(q.a), flush(q.b), flush(q.h);
    if ((q.a == 0.0 && q.b < 0.0) || (q.a < 0.0 && q.b == 0.0)) q.Negate();
    if (!(std::fabs(q.h * q.h - q.a * q.b) < 1e-6)) return false;
    if (q.a < 0.0 && q.b < 0.0) q.Negate();
    // From here on neither a nor b is negative, so the square terms can be written as one square.
    if ((q.a > 0.0 && q.b < 0.0) || (q.a < 0.0 && q.b > 0.0)) return false;

    // The square part is (sa x + sb y)^2; the axis runs across (sa, sb).
    const double sa = std::sqrt(std::max(q.a, 0.0));
    // Taking sb from h gives it the sign that makes sa sb equal h.
    const double sb = sa != 0.0 ? q.h / sa : std::sqrt(std::max(q.b, 0.0));
    const double length = std::hypot(sa, sb);
    if (length == 0.0) return false;
    const double sx = sa / length, sy = sb / length;  // across the axis
    const double tx = sb / length, ty = -sa / length; // along the axis
    const double gs = q.g * sx + q.f * sy, gt = q.g * tx + q.f * ty;
    // Without a linear term along the axis the conic is a pair of lines.
    if (gt == 0.0) return false;
    const double k = q.a + q.b;
    const double xi = -gs / k;
    // In the turned frame the conic is k xi^2 + 2 gs xi + 2 gt eta + c = 0; xi is the vertex
    // across the axis and eta solves the rest. For y = x^2 + 3, gt is 0.5 and the axis direction
    // (0, -1), so eta is -3 and the vertex (0, 3).
    const double eta = -(k * xi * xi + 2.0 * gs * xi + q.c) / (2.0 * gt);
    // The curve opens against the sign of gt, so axisPoint lies one unit from the vertex on the
    // inner side.
    const double opening = gt < 0.0 ? 1.0 : -1.0;
    const MILPosition top(xi * sx + eta * tx, xi * sy + eta * ty, z0);
    const MILPosition beyond(top.X() + opening * tx, top.Y() + opening * ty, z0);
    vertex = MILTransformPosition(top, &back);
    axisPoint = MILTransformPosition(beyond, &back);

    for (int i = 0; i < count; ++i)
        if (!SimGeomIsZero(points[i].Z() - z0) || !SimGeomIsZero(std::fabs(q.At(points[i])))) return false;
    return true;
}
