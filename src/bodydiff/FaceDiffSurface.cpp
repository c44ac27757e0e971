// The surface test of a pair by kind: can the two faces' surfaces be one surface, and
// (when senses are asked) do the face normals point the same way.
#include <cmath>
#include <memory>

#include "bodydiff/BDiffOptions.h"
#include "bodydiff/FaceDiff.h"
#include "MIL/Common/KMIL/MILIntersections.h"
#include "MIL/Common/KMIL/MILVectorMath.h"

namespace {

// The pair's record when there is one, else a record read from the host (the face's
// simplified form for a surface of the other class).
template <class P> const P* ParamsOf(const MOD_FACE& face, unsigned kind, const BDiffSurfParams* given,
                                     std::unique_ptr<BDiffSurfParams>& read) {
    // A record of another class makes the cast give null, which the callers answer with false. A
    // record read here is owned by read, so that pointer must outlive the result.
    if (given) return dynamic_cast<const P*>(given);
    read.reset(BDiffReadSurfParams(face, static_cast<int>(kind), face.surface().kind() == 4));
    return dynamic_cast<const P*>(read.get());
}

bool Angle(const MILVector& a, const MILVector& b, double& angle) {
    angle = 0.0;
    return a.MILAngleBetween(b, angle);
}

// Both bounds are strict: 10.0 against 10.0005 passes with a tolerance of 0.001, since 9.9995 <
// 10.0 < 10.0015, while a difference of the full tolerance fails.
bool WithinTol(double a, double b, double tol) {
    return b - tol < a && a < b + tol;
}

// The faces' normals agree: flags alike with equal senses, or unlike with unequal ones.
bool Alike(bool outward1, bool outward2, bool sense1, bool sense2) {
    // Flags true and false with senses true and false give false == false, so the faces agree;
    // equal flags with unequal senses give true == false and do not.
    return (outward1 == outward2) == (sense1 == sense2);
}

} // namespace

bool FaceDiff::CompareByKind(bool senses) {
    switch (m_kind) {
    case 0: return ComparePlanes(senses);
    case 1: return CompareCones(senses);
    case 2: return CompareSpheres(senses);
    case 3: return CompareTori(senses);
    case 4: return CompareOtherSurfaces(senses);
    default: return false;
    }
}

bool FaceDiff::ComparePlanes(bool senses) {
    std::unique_ptr<BDiffSurfParams> r1, r2;
    const auto* p1 = ParamsOf<BDiffPlaneParams>(m_face1, 0, m_params1, r1);
    const auto* p2 = ParamsOf<BDiffPlaneParams>(m_face2, 0, m_params2, r2);
    if (!p1 || !p2) return false;
    const double ft = BDiffFineTolerance();
    double a = 0.0;
    Angle(p1->normal, p2->normal, a);
    // Coplanar surfaces may carry normals that point opposite ways, so an angle near zero and one
    // near pi both count.
    const bool parallel = -ft < a && a < ft;
    const bool opposite = BDiffPi - ft < a && a < BDiffPi + ft;
    if (!parallel && !opposite) return false;
    if (!senses) return true;
    const bool same = m_face1.sense() == m_face2.sense();
    // Opposite plane normals are made up for by unequal senses: each reversal turns the face
    // normal once, and two cancel out.
    return parallel ? same : !same;
}

bool FaceDiff::CompareCones(bool senses) {
    std::unique_ptr<BDiffSurfParams> r1, r2;
    const auto* p1 = ParamsOf<BDiffConeParams>(m_face1, 1, m_params1, r1);
    const auto* p2 = ParamsOf<BDiffConeParams>(m_face2, 1, m_params2, r2);
    if (!p1 || !p2) return false;
    // The roots may lie at different places along the common axis; only the lines have to
    // coincide.
    if (!MILLinesCoincide(p1->root, p1->axis, p2->root, p2->axis, 1e-4)) return false;
    const double ft = BDiffFineTolerance();
    if (!(p2->halfAngle - ft < p1->halfAngle && p1->halfAngle < p2->halfAngle + ft)) return false;
    // With a half angle near zero the surface is a cylinder, and coaxial cylinders differ only in
    // radius.
    if (std::fabs(p1->halfAngle) < ft && !WithinTol(p1->radius, p2->radius, BDiffTolerance())) return false;
    return CompareConeAxes(senses);
}

bool FaceDiff::CompareConeAxes(bool senses) {
    if (!senses) return true;
    const auto* p1 = dynamic_cast<const BDiffConeParams*>(m_params1);
    const auto* p2 = dynamic_cast<const BDiffConeParams*>(m_params2);
    if (!p1 || !p2) return false;
    bool outward[2];
    const MOD_FACE faces[2] = {m_face1, m_face2};
    const BDiffConeParams* params[2] = {p1, p2};
    for (int i = 0; i < 2; ++i) {
        double u, v;
        MILPosition p;
        MILUnitVector n;
        faces[i].eval_at_mid_uv(u, v, p, n);
        // The foot on the axis gives the radial direction at the face's mid point, against which
        // the normal is judged.
        const MILPosition foot = p.ProjectOnLine(params[i]->root, params[i]->axis);
        double a = 0.0;
        Angle(n, MILPositionDifference(foot, p), a);
        // The flag is set when the angle exceeds a right angle by at least 1e-4. Both faces are
        // measured the same way, and Alike weighs only whether the two flags match.
        outward[i] = a >= BDiffPi / 2 + 1e-4;
    }
    return Alike(outward[0], outward[1], m_face1.sense(), m_face2.sense());
}

bool FaceDiff::CompareSpheres(bool senses) {
    std::unique_ptr<BDiffSurfParams> r1, r2;
    const auto* p1 = ParamsOf<BDiffSphParams>(m_face1, 2, m_params1, r1);
    const auto* p2 = ParamsOf<BDiffSphParams>(m_face2, 2, m_params2, r2);
    if (!p1 || !p2) return false;
    const double tol = BDiffTolerance();
    // Centre and radius together fix a sphere, so nothing else is compared before the senses.
    if (!p1->centre.IsNear(p2->centre, tol) || !WithinTol(p1->radius, p2->radius, tol)) return false;
    return CompareSphereSenses(senses);
}

bool FaceDiff::CompareSphereSenses(bool senses) {
    if (!senses) return true;
    const auto* p1 = dynamic_cast<const BDiffSphParams*>(m_params1);
    const auto* p2 = dynamic_cast<const BDiffSphParams*>(m_params2);
    if (!p1 || !p2) return false;
    bool outward[2];
    const MOD_FACE faces[2] = {m_face1, m_face2};
    const BDiffSphParams* params[2] = {p1, p2};
    for (int i = 0; i < 2; ++i) {
        double u, v;
        MILPosition p;
        MILUnitVector n;
        faces[i].eval_at_mid_uv(u, v, p, n);
        // A sphere's normal runs along its radius, so the cosine is near 1 or -1 and the small
        // threshold only separates the two.
        outward[i] = MILCosAngle(MILNormalise(MILPositionDifference(p, params[i]->centre)), n) >= 1e-4;
    }
    return Alike(outward[0], outward[1], m_face1.sense(), m_face2.sense());
}

bool FaceDiff::CompareTori(bool senses) {
    std::unique_ptr<BDiffSurfParams> r1, r2;
    const auto* p1 = ParamsOf<BDiffTorParams>(m_face1, 3, m_params1, r1);
    const auto* p2 = ParamsOf<BDiffTorParams>(m_face2, 3, m_params2, r2);
    if (!p1 || !p2) return false;
    if (!MILLinesCoincide(p1->centre, p1->axis, p2->centre, p2->axis, 1e-4)) return false;
    const double tol = BDiffTolerance();
    if (!WithinTol(p1->minor, p2->minor, tol) || !WithinTol(p1->major, p2->major, tol)) return false;
    if (!CompareTorusSenses(senses)) return false;
    // Coincident axis lines still allow tori shifted along the axis, so the centres are compared
    // as well.
    return p1->centre == p2->centre;
}

bool FaceDiff::CompareTorusSenses(bool senses) {
    if (!senses) return true;
    const auto* p1 = dynamic_cast<const BDiffTorParams*>(m_params1);
    const auto* p2 = dynamic_cast<const BDiffTorParams*>(m_params2);
    if (!p1 || !p2) return false;
    bool outward[2];
    const MOD_FACE faces[2] = {m_face1, m_face2};
    const BDiffTorParams* params[2] = {p1, p2};
    const double tol = BDiffTolerance();
    for (int i = 0; i < 2; ++i) {
        double u, v;
        MILPosition p;
        MILUnitVector n;
        faces[i].eval_at_mid_uv(u, v, p, n);
        // Stepping back from the surface by the minor radius against an outward normal lands on
        // the tube's centre circle, which lies at the major radius from the centre. With major 10
        // and minor 2, an outermost point at 12 goes to 10 for an outward normal and to 14 for an
        // inward one.
        const MILPosition q = MILPositionPlusVector(p, MILScale(params[i]->minor, MILNegateUnit(n)));
        outward[i] = WithinTol(MILDistance(params[i]->centre, q), params[i]->major, tol);
    }
    return Alike(outward[0], outward[1], m_face1.sense(), m_face2.sense());
}

void FaceDiff::SmallerAndLarger(MOD_FACE& s, MOD_FACE& t) {
    // The loop boxes take many host queries, and the faces do not change during a run.
    if (m_sampled == 0) {
        MILBox b1, b2;
        // When either loop box fails both are replaced, so that the volumes compared come from the
        // same sort of box.
        if (!ComputeLoopBox(m_face1, b1) || !ComputeLoopBox(m_face2, b2)) {
            b1 = m_box1;
            b2 = m_box2;
        }
        // 1 means the first face is the smaller and 2 the second, while 0 stands for not yet
        // chosen. Equal volumes give 2.
        m_sampled = BDiffBoxVolume(b1) < BDiffBoxVolume(b2) ? 1 : 2;
    }
    s = m_sampled == 1 ? m_face1 : m_face2;
    t = m_sampled == 1 ? m_face2 : m_face1;
}

bool FaceDiff::CompareOtherSurfaces(bool senses) {
    // Only agreement settles the matter here: one shape can have different control data, so a
    // mismatch goes on to the sampling.
    if (CompareBSurfaces()) return true;
    MOD_FACE s, t;
    // Samples come from the smaller face, as points of the larger could lie beyond the other's
    // extent.
    SmallerAndLarger(s, t);
    double b[4] = {0, 0, 0, 0};
    s.uv_bounds(b);
    const std::vector<MILParPos> samples = GridSamples(b);
    // Without a sample nothing shows the surfaces to be one.
    if (samples.empty()) return false;
    const double tol = BDiffTolerance(), ft = BDiffFineTolerance();
    const MOD_SURFACE ss = s.surface(), ts = t.surface();
    for (const MILParPos& uv : samples) {
        MILPosition p, q;
        MILUnitVector n;
        ss.point_normal_at(uv, p, n);
        ts.closest_point(p, q);
        // A miss on the underlying surface gets a second try with the face's own closest point
        // before the pair is rejected.
        if (!p.IsNear(q, tol)) q = t.closest_point(p);
        if (!p.IsNear(q, tol)) return false;
        double a = 0.0;
        Angle(s.normal_at(p), t.normal_at(q), a);
        const bool parallel = -10 * ft < a && a < 10 * ft;
        const bool opposite = std::fabs(a - BDiffPi) < 10 * ft;
        // With senses asked only an angle near zero passes; otherwise one near pi passes too. A
        // single failing sample rejects the pair.
        if (senses ? !parallel : !(parallel || opposite)) return false;
    }
    return true;
}

bool FaceDiff::CompareBSurfaces() {
    MDLBSurfParams a, b;
    if (!m_face1.surface().bsurf_params(a) || !m_face2.surface().bsurf_params(b)) return false;
    // The sizes must match before the loops below, which index both arrays by the length of the
    // first.
    if (a.uOrder != b.uOrder || a.vOrder != b.vOrder || a.uCount != b.uCount || a.vCount != b.vCount ||
        a.uPeriodic != b.uPeriodic || a.vPeriodic != b.vPeriodic || a.dimension != b.dimension ||
        a.uKnots.size() != b.uKnots.size() || a.vKnots.size() != b.vKnots.size() ||
        a.points.size() != b.points.size())
        return false;
    // The limit is absolute for each entry: 0.5 and 0.50005 agree, as they differ by 0.00005.
    auto knotsAgree = [](const std::vector<double>& x, const std::vector<double>& y) {
        for (size_t i = 0; i < x.size(); ++i)
            if (std::fabs(x[i] - y[i]) > 1e-4) return false;
        return true;
    };
    if (!knotsAgree(a.uKnots, b.uKnots) || !knotsAgree(a.vKnots, b.vKnots)) return false;
    const double tol = BDiffTolerance();
    for (size_t i = 0; i < a.points.size(); ++i)
        if (!a.points[i].IsNear(b.points[i], tol)) return false;
    // The size test above does not cover the weights, so their lengths are compared before
    // knotsAgree indexes them.
    if (a.dimension == 4 && !a.weights.empty() && !b.weights.empty())
        return a.weights.size() == b.weights.size() && knotsAgree(a.weights, b.weights);
    return true;
}

bool FaceDiff::CompareMidNormals(bool senses) {
    if (!senses) return true;
    // The first face counts as smaller only by a margin over 1e-4: volumes 8.0 and 8.00005 leave
    // the second as s.
    const bool firstSmaller = BDiffBoxVolume(m_box1) < BDiffBoxVolume(m_box2) - 1e-4;
    const MOD_FACE s = firstSmaller ? m_face1 : m_face2, t = firstSmaller ? m_face2 : m_face1;
    double u, v;
    MILPosition p;
    MILUnitVector ns;
    s.eval_at_mid_uv(u, v, p, ns);
    MILParPos uv;
    // A mid point without parameters on the other surface leaves no normal to compare, and the
    // pair is accepted.
    if (!t.surface().param_at(p, uv)) return true;
    MILPosition q;
    MILUnitVector nt;
    t.surface().point_normal_at(uv, q, nt);
    // Each normal is turned by its face's sense first, so the angle is between face normals and
    // needs no call to Alike.
    if (!s.sense()) ns = MILNegateUnit(ns);
    if (!t.sense()) nt = MILNegateUnit(nt);
    double a = 0.0;
    Angle(ns, nt, a);
    return a < BDiffTolerance();
}
