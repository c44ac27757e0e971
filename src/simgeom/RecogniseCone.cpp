// The cone test: on a cone every normal makes the same angle with the axis, so the
// differences of four sampled normals are perpendicular to the axis; the straight
// generator lines through the samples meet at the apex; an 8 x 8 grid checks it.
#include <cmath>

#include "MIL/Common/KMIL/MILTolerance.h"
#include "MIL/Common/KMIL/MILVectorMath.h"
#include "simgeom/SimGeomPointSets.h"
#include "simgeom/SimGeomRecognisers.h"
#include "simgeom/SimGeomSampler.h"
#include "simgeom/SimGeomSolvers.h"
#include "simgeom/SimplifySurface.h"
#include "simgeom/SimGeomTolerance.h"

namespace {

constexpr double CoplanarBound = 0.001;
constexpr double CylinderCosine = 0.01;

// The unit vector perpendicular to e1 and e2, with its dominant component positive;
// false when e1 and e2 are parallel.
bool AxisFromDifferences(const MILVector& e1, const MILVector& e2, MILUnitVector& axis) {
    const double mx = SimGeomDeterminant2(e1.Y(), e1.Z(), e2.Y(), e2.Z());
    const double my = SimGeomDeterminant2(e1.X(), e1.Z(), e2.X(), e2.Z());
    const double mz = SimGeomDeterminant2(e1.X(), e1.Y(), e2.X(), e2.Y());
    if (SimGeomIsTiny(mx) && SimGeomIsTiny(my) && SimGeomIsTiny(mz)) return false;
    MILVector a;
    if (std::fabs(my) < std::fabs(mx) && std::fabs(mz) < std::fabs(mx))
        a = MILVector(1.0, SimGeomDeterminant2(-e1.X(), e1.Z(), -e2.X(), e2.Z()) / mx,
                      SimGeomDeterminant2(e1.Y(), -e1.X(), e2.Y(), -e2.X()) / mx);
    else if (std::fabs(mz) < std::fabs(my))
        a = MILVector(SimGeomDeterminant2(-e1.Y(), e1.Z(), -e2.Y(), e2.Z()) / my, 1.0,
                      SimGeomDeterminant2(e1.X(), -e1.Y(), e2.X(), -e2.Y()) / my);
    else
        a = MILVector(SimGeomDeterminant2(-e1.Z(), e1.Y(), -e2.Z(), e2.Y()) / mz,
                      SimGeomDeterminant2(e1.X(), -e1.Z(), e2.X(), -e2.Z()) / mz, 1.0);
    axis = MILNormalise(a);
    return true;
}

} // namespace

bool RecogniseConeOn(const SimGeomSampler& surface, MILPosition& root, MILVector& radiusVector,
                     MILUnitVector& axis, double& sineTerm, double& cosineTerm, bool& sense) {
    if (!surface.IsValid()) return false;
    static const double Divisors[] = {7.0, 5.0, 2.0};
    constexpr int Count = 4;
    SimGeomParPair params[Count];
    surface.ReferenceParams(Divisors, Count - 1, params);
    MILPosition p[Count];
    MILUnitVector n[Count];
    for (int i = 0; i < Count; ++i)
        if (!surface.Eval(params[i], p[i], n[i])) return false;

    const MILVector e1 = MILDifference(n[0], n[1]), e2 = MILDifference(n[1], n[2]),
                    e3 = MILDifference(n[2], n[3]);
    const double det =
        SimGeomDeterminant3(e1.X(), e1.Y(), e1.Z(), e2.X(), e2.Y(), e2.Z(), e3.X(), e3.Y(), e3.Z());
    if (!(-CoplanarBound < det && det < CoplanarBound)) return false;
    if (!AxisFromDifferences(e1, e2, axis)) return false;

    double c = 0.0;
    for (const MILUnitVector& normal : n)
        c += MILCosAngle(normal, axis);
    c /= Count;
    // Normals perpendicular to the axis make a cylinder, parallel ones a plane.
    if (std::fabs(c) < CylinderCosine) return false;
    if (SimGeomIsZeroFine(1.0 - std::fabs(c))) return false;

    MILUnitVector g[Count];
    for (int i = 0; i < Count; ++i)
        g[i] = MILNormalise(MILCross(MILCross(n[i], axis), n[i]));
    MILPosition apex;
    for (int i = 0; i < Count; ++i)
        for (int j = i + 1; j < Count; ++j) {
            MILPosition meet;
            if (!SimGeomIntersectLines(p[i], p[j], g[i], g[j], meet)) return false;
            apex += meet;
        }
    apex = MILDividePosition(apex, 6.0);

    const MILVector r = MILCross(MILCross(axis, MILDifference(apex, p[0])), axis);
    root = MILPositionPlusVector(p[0], r);
    radiusVector = MILNegate(r);
    sense = MILDot(r, n[0]) < 0.0;
    sineTerm = std::fabs(c);
    cosineTerm = std::fabs(std::sqrt(1.0 - c * c));

    // The grid without its border.
    const bool onCone =
        surface.ForGrid(1, SimGeomSampler::GridSize - 2, [&](const MILPosition& q, const MILUnitVector& nq) {
            return SimGeomIsZeroFine(MILCosAngle(axis, nq) - c) &&
                   SimGeomIsZeroFine(std::fabs(MILCosAngle(MILNormalise(MILDifference(q, apex)), nq)));
        });
    if (!onCone) return false;

    // The stored axis points from the apex towards the opening.
    if (MILCosAngle(MILNormalise(MILDifference(apex, root)), axis) > MILPositionTolerance)
        axis = MILNegateUnit(axis);
    return true;
}

bool RecogniseCone(const MILFace& face, MILPosition& root, MILVector& radiusVector, MILUnitVector& axis,
                   double& sineTerm, double& cosineTerm, bool& sense) {
    return RecogniseConeOn(SimGeomSampler(face), root, radiusVector, axis, sineTerm, cosineTerm, sense);
}
