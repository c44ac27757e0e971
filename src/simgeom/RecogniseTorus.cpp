// The torus test: moving every surface point along its normal by the tube radius lands
// on the spine circle, so the tube radius is a value r for which six moved samples are
// coplanar: a cubic in r. Each real root is tried until the moved points form a circle
// that a grid of moved points confirms.
#include <cmath>

#include "MIL/Common/KMIL/MILIntersections.h"
#include "MIL/Common/KMIL/MILVectorMath.h"
#include "simgeom/SimGeomPointSets.h"
#include "simgeom/SimGeomRecognisers.h"
#include "simgeom/SimGeomSampler.h"
#include "simgeom/SimGeomSolvers.h"
#include "simgeom/SimplifySurface.h"
#include "simgeom/SimGeomTolerance.h"

namespace {

constexpr int Samples = 6;
constexpr double PartMargin = 1e-8;

struct Circle {
    MILPosition centre;
    MILUnitVector axis;
    double radius = 0.0;
};

// The coefficients of det(D + r N) = c3 r^3 + c2 r^2 + c1 r + c0.
void CubicOfMovedSamples(const MILPosition* q, const MILUnitVector* m, double* c) {
    MILVector d[3], n[3];
    for (int i = 0; i < 3; ++i) {
        d[i] = MILDifference(q[i], q[i + 1]);
        n[i] = MILDifference(m[i], m[i + 1]);
    }
    // The determinant of the rows with column k taken from a or b as pick says.
    auto det = [](const MILVector* a, const MILVector* b, int fromB) {
        double e[9];
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                e[3 * row + col] = (fromB >> col) & 1 ? b[row].Component(col) : a[row].Component(col);
        return SimGeomDeterminant3(e[0], e[1], e[2], e[3], e[4], e[5], e[6], e[7], e[8]);
    };
    c[0] = det(d, n, 0);
    c[1] = det(d, n, 1) + det(d, n, 2) + det(d, n, 4);
    c[2] = det(n, d, 1) + det(n, d, 2) + det(n, d, 4);
    c[3] = det(d, n, 7);
}

int TubeRadii(const double* c, double* roots) {
    if (!SimGeomIsTiny(c[3])) return SimGeomTorusCubic(c[0], c[1], c[2], c[3], roots);
    if (SimGeomIsTiny(c[2])) return 0;
    return SimGeomTorusQuadratic(c[0], c[1], c[2], roots);
}

// The circle through triples of the moved grid points; false, circle untouched, when
// there are too few points or a triple's bisectors are parallel.
bool RefineCircle(const MILPosition* p, int count, Circle& circle) {
    const int k = count / 3;
    if (k == 0) return false;
    MILPosition centreSum;
    MILVector normalSum;
    for (int i = 0; i < k; ++i) {
        const MILPosition &a = p[i], &b = p[i + k], &c = p[i + 2 * k];
        const MILUnitVector u1 = MILNormalise(MILDifference(a, b)), u2 = MILNormalise(MILDifference(b, c));
        const MILUnitVector n = MILNormalise(MILCross(u1, u2));
        const MILPosition m1 = MILPositionPlusVector(a, MILScale(0.5, MILDifference(b, a)));
        const MILPosition m2 = MILPositionPlusVector(b, MILScale(0.5, MILDifference(c, b)));
        MILPosition centre;
        if (!SimGeomIntersectLines(m1, m2, MILNormalise(MILCross(u1, n)), MILNormalise(MILCross(u2, n)),
                                   centre))
            return false;
        centreSum += centre;
        normalSum += n;
    }
    circle.centre = MILDividePosition(centreSum, k);
    circle.axis = MILNormalise(normalSum);
    circle.radius = MILDistance(p[0], circle.centre);
    return true;
}

// -1 when the face lies on the inner part of a self-intersecting torus, +1 on the outer
// part, 0 when that cannot be told.
int SelfIntersectingPart(const SimGeomSampler& surface, const Circle& spine, double tube) {
    SimGeomParPair at = surface.Mid();
    MILPosition pm;
    MILUnitVector nm;
    if (!surface.Eval(at, pm, nm)) return 0;
    auto side = [&]() {
        const MILPosition foot = pm.ProjectOnLine(spine.centre, spine.axis);
        const double c = MILCosAngle(nm, MILNormalise(MILDifference(pm, foot)));
        return c < -PartMargin ? -1 : c > PartMargin ? 1 : 0;
    };
    int s = side();
    if (s == 0) {
        at.u += surface.UStep();
        at.v += surface.VStep();
        if (!surface.Eval(at, pm, nm)) return 0;
        s = side();
        if (s == 0) return 0;
    }
    const MILPosition x = MILPositionPlusVector(pm, MILScale(s * tube, nm));
    MILPosition meet;
    if (!MILIntersectLines(x, spine.centre, MILNormalise(MILDifference(pm, x)), spine.axis, &meet)) return 0;
    const double d = MILDistance(pm, meet);
    if (d < PartMargin) return 0;
    if (d < tube - PartMargin) return -1;
    if (d > tube + PartMargin) return 1;
    return 0;
}

} // namespace

bool RecogniseTorusOn(const SimGeomSampler& surface, MILPosition& centre, MILUnitVector& axis,
                      double& firstRadius, double& secondRadius, bool& sense) {
    if (!surface.IsValid()) return false;
    static const double Divisors[] = {7.0, 5.0, 2.0, 3.0, 6.0};
    SimGeomParPair params[Samples];
    surface.ReferenceParams(Divisors, Samples - 1, params);
    MILPosition q[Samples];
    MILUnitVector m[Samples];
    for (int i = 0; i < Samples; ++i)
        if (!surface.Eval(params[i], q[i], m[i])) return false;

    double c[4];
    CubicOfMovedSamples(q, m, c);
    double roots[5];
    const int rootCount = TubeRadii(c, roots);
    if (rootCount == 0) return false;

    // The grid does not depend on the root: sampled once, for the first root whose six
    // samples move onto a circle, and moved for each root. A failed evaluation leaves
    // fewer points, which no root can pass.
    MILPosition grid[SimGeomSampler::GridCount];
    MILUnitVector gridNormals[SimGeomSampler::GridCount];
    int gridCount = -1;

    for (int k = 0; k < rootCount; ++k) {
        const double r = roots[k];
        if (std::fabs(r) > SimGeomMaxRadius) continue;
        MILPosition moved[SimGeomSampler::GridCount];
        for (int i = 0; i < Samples; ++i)
            moved[i] = MILPositionPlusVector(q[i], MILScale(r, m[i]));
        Circle spine;
        MILVector radiusVector;
        if (!PointsOnCircle(moved, Samples, spine.centre, radiusVector, spine.axis)) continue;
        spine.radius = radiusVector.Length();
        firstRadius = spine.radius;
        secondRadius = std::fabs(r);
        if (firstRadius > SimGeomMaxRadius) continue;

        if (gridCount < 0) gridCount = surface.SampleGrid(0, SimGeomSampler::GridSize - 1, grid, gridNormals);
        for (int i = 0; i < gridCount; ++i)
            moved[i] = MILPositionPlusVector(grid[i], MILScale(r, gridNormals[i]));
        // Without a refined circle the one through the six samples stands.
        RefineCircle(moved, gridCount, spine);
        centre = spine.centre;
        axis = spine.axis;
        firstRadius = spine.radius;
        if (firstRadius > SimGeomMaxRadius) continue;
        sense = r < 0.0;

        // Every moved grid point on the spine circle within 0.1 % of its radius: at that
        // distance from the centre and that close to the circle's plane (the distance
        // alone passes a band of a sphere). A root whose grid fails gives way to the next.
        const double bound = firstRadius * SimGeomRelativeTolerance;
        bool onSpine = gridCount == SimGeomSampler::GridCount;
        for (int i = 0; onSpine && i < gridCount; ++i) {
            const MILVector v = MILDifference(moved[i], centre);
            onSpine = SimGeomAtMost(std::fabs(firstRadius - v.Length()), bound) &&
                      SimGeomAtMost(std::fabs(MILDot(v, axis)), bound);
        }
        if (!onSpine) continue;

        if (firstRadius + PartMargin < secondRadius &&
            SelfIntersectingPart(surface, spine, secondRadius) == -1)
            firstRadius = -firstRadius;
        return true;
    }
    return false;
}

bool RecogniseTorus(const MILFace& face, MILPosition& centre, MILUnitVector& axis, double& firstRadius,
                    double& secondRadius, bool& sense) {
    return RecogniseTorusOn(SimGeomSampler(face), centre, axis, firstRadius, secondRadius, sense);
}
