/*
 * Answers questions about a boundary loop by forwarding to the host handle and adding its own
 * rules for loops without coedges, point loops and loops around a cone. The coedge count passes
 * through the point-loop test, and the walks over the coedges use that count as their limit, since
 * following the next coedge leads round a ring. The outer-loop test asks the host first and
 * measures winding only on cone faces. Outcomes travel as a value with a result code, and several
 * early exits return the result just as it was constructed.
 */
#include "MIL/Common/KMIL/MILLoop.h"

#include <cmath>
#include <vector>

#include "MIL/Common/KMIL/MILBody.h"
#include "MIL/Common/KMIL/MILCoEdge.h"
#include "MIL/Common/KMIL/MILEdge.h"
#include "MIL/Common/KMIL/MILFace.h"
#include "MIL/Common/KMIL/MILHandleCast.h"
#include "MIL/Common/KMIL/MILTolerance.h"
#include "MIL/Common/KMIL/MILVectorMath.h"
#include "MIL/KV/MDL/MILErrorHook.h"

namespace {
constexpr char kLoopSourceFile[] = "..\\..\\..\\..\\src\\MIL\\Common\\KMIL\\MILLoop.cpp";
// Passed to MILReportFailure together with the path above; it is a fixed number and does not
// follow edits to this file.
constexpr int kDegenerateNullLine = 86;
constexpr double kFullTurn = 6.28318530717958;

bool IsConeKind(const MILFace& face) {
    unsigned kind = 7;
    bool simplified = false;
    face.GetSurfaceType(kind, simplified);
    return kind == MDL_SURFACE_CONE;
}
} // namespace

MILEntity MILLoop::GetEntity() const {
    return MILHandleOf<MILEntity>(m_loop.GetEntity());
}

MILFace MILLoop::GetFace() const {
    return MILHandleOf<MILFace>(m_loop.GetFace());
}

MILCoEdge MILLoop::GetFirstCoEdge() const {
    return MILHandleOf<MILCoEdge>(m_loop.GetFirstCoEdge());
}

MILLoop MILLoop::GetNext() const {
    return MILHandleOf<MILLoop>(m_loop.GetNext());
}

MILBody MILLoop::RevolvePlanarLoop(MILPosition root, MILUnitVector axis, double angle) const {
    return MILHandleOf<MILBody>(m_loop.RevolvePlanarLoop(root, axis, angle));
}

// True for a loop without coedges on a face that is not a cone. On a cone such a loop is a point
// loop at the apex and must not be skipped. Only a null loop is reported and given an error code.
MILResult<bool> MILLoop::IsDegenerate() const {
    MILResult<bool> r;
    if (!m_loop.IsValid()) {
        MILReportFailure(MILNullEntityMessage, kLoopSourceFile, kDegenerateNullLine);
        r.SetCode(MIL_RESULT_NULL_ENTITY);
        return r;
    }
    const MILFace face = GetFace();
    if (!face.IsValid()) return r;
    if (GetFirstCoEdge()) return r;
    r.SetValue(!IsConeKind(face));
    return r;
}

// A point loop has either no coedge at all, or a single one that is its own next and previous and
// whose edge has no curve. A full circle is also a ring of one coedge, but its curve rules it out.
MILResult<bool> MILLoop::IsPointLoop() const {
    MILResult<bool> r;
    if (!m_loop.IsValid()) return r;
    const MILCoEdge first = GetFirstCoEdge();
    if (!first) {
        r.SetValue(true);
        return r;
    }
    const MILCurve curve = first.GetEdge().GetCurve();
    const MILCoEdge partner = first.GetPartner();
    // A different partner means that another coedge shares this edge.
    if (partner && partner != first) return r;
    r.SetValue(first.GetNext() == first && first.GetPrevious() == first && !curve);
    return r;
}

MILResult<int> MILLoop::GetNumCoEdges() const {
    const MILResult<bool> point = IsPointLoop();
    if (point.GetCode() != MIL_RESULT_OK) return MILResult<int>(0, point.GetCode());
    // A point loop counts as 0 even when it holds its one coedge without a curve, so the walks
    // below pass over it.
    if (point.GetValue()) return MILResult<int>(0, MIL_RESULT_OK);
    return MILResult<int>(GetNumEdges().GetValue(), MIL_RESULT_OK);
}

// Adds to the list without clearing it. The number returned is the loop's count, not how many
// entries were added.
MILResult<int> MILLoop::GetCoEdges(MDLEntityList& list) const {
    const MILResult<int> n = GetNumCoEdges();
    if (n.GetCode() != MIL_RESULT_OK) return n;
    MILCoEdge c = GetFirstCoEdge();
    // The walk ends at a null coedge as well as after the count.
    for (int i = 0; i < n.GetValue() && c; ++i, c = c.GetNext())
        list.AppendUnique(c.GetICoEdge());
    return n;
}

// Collects the face across each coedge and passes over those with no valid face there. The value
// is true even if nothing was added.
MILResult<bool> MILLoop::GetAdjacentFaces(MDLEntityList& list) const {
    const MILResult<int> n = GetNumCoEdges();
    if (n.GetCode() != MIL_RESULT_OK) return MILResult<bool>(false, n.GetCode());
    MILCoEdge c = GetFirstCoEdge();
    for (int i = 0; i < n.GetValue() && c; ++i, c = c.GetNext()) {
        const MILFace across = c.GetPartnerFace();
        if (across.IsValid()) list.AppendUnique(across.GetIFace());
    }
    return MILResult<bool>(true, MIL_RESULT_OK);
}

// Begins with the loop after this one and gives a null handle when none is left. The loop
// condition keeps null handles away from IsDegenerate, which would report them.
MILLoop MILLoop::GetNextValid() const {
    // Iterative, so that a long run of degenerate loops costs no stack.
    for (MILLoop next = GetNext(); next; next = next.GetNext())
        if (!next.IsDegenerate().GetValue()) return next;
    return MILLoop();
}

// A yes or a failure from the host is final; only its no is checked again, by winding, and only on
// a cone face.
MILResult<bool> MILLoop::IsExternal() const {
    const MILResult<bool> host = m_loop.IsExternal();
    if (host.GetCode() != MIL_RESULT_OK || host.GetValue()) return host;
    if (!IsConeKind(GetFace())) return MILResult<bool>(false, MIL_RESULT_OK);
    return MILResult<bool>(IsExternalOnCone().GetValue(), MIL_RESULT_OK);
}

// s is the signed height of the point above the plane, which is right only for a unit normal,
// hence the normalising. With axis z, root (0,0,2) and point (1,1,5), s is 3 and the point becomes
// (1,1,2).
void MILProjectOnPlane(MILUnitVector axis, MILPosition root, MILPosition& point) {
    const MILUnitVector n = MILNormalise(axis);
    const double s = MILDotPositionVector(point, n) - MILDotPositionVector(root, n);
    point = MILPositionMinusVector(point, MILScale(s, n));
}

// Samples the loop, flattens the samples onto the plane through root across the axis, and adds up
// the signed angles between neighbours as seen from root. A loop round the axis totals one full
// turn; one beside it swings out and back, to about 0.
MILResult<bool> MILLoop::IsExternalOnCone() const {
    MILResult<bool> r;
    if (IsPointLoop().GetValue()) {
        r.SetValue(true);
        return r;
    }
    MILPosition root;
    double radius = 0.0, halfAngle = 0.0;
    MILUnitVector axis;
    const MILResult<bool> cone = GetFace().GetConeParams(root, radius, halfAngle, axis);
    if (cone.GetCode() != MIL_RESULT_OK) {
        r.SetCode(cone.GetCode());
        return r;
    }
    const int n = GetNumCoEdges().GetValue();
    // Each angle below comes out between 0 and π, so neighbouring samples must lie less than half
    // a turn apart. A lone coedge may go all the way round and gets 10 samples.
    const int perCoEdge = n == 1 ? 10 : 4;
    std::vector<MILPosition> samples;
    MILCoEdge c = GetFirstCoEdge();
    for (int i = 0; i < n && c; ++i, c = c.GetNext()) {
        double t0 = 0.0, t1 = 0.0;
        if (c.GetStartEndParamsPos(&t0, &t1, nullptr, nullptr).GetCode() != MIL_RESULT_OK) continue;
        // The end parameter is left out because the next coedge starts there: over 0 to 1, four
        // samples fall at 0, 0.25, 0.5 and 0.75.
        for (int k = 0; k < perCoEdge; ++k) {
            MILPosition p;
            // A sample the host did not deliver is left out, never taken as the origin.
            if (c.GetParamInfo(t0 + k * (t1 - t0) / perCoEdge, &p, nullptr, nullptr).GetCode() !=
                MIL_RESULT_OK)
                continue;
            MILProjectOnPlane(axis, root, p);
            samples.push_back(p);
        }
    }
    const int m = static_cast<int>(samples.size());
    int k = 1;
    // The first turn needs two different points. With no samples, or all of them equal, the
    // function leaves below before samples[0] is used.
    while (k < m && samples[k] == samples[0])
        ++k;
    if (k >= m) return r;
    MILUnitVector u = MILNormalise(MILPositionDifference(samples[0], root));
    MILUnitVector v = MILNormalise(MILPositionDifference(samples[k], root));
    // The first step fixes which way counts as positive, so the sign of the total says nothing
    // about the loop's sense, and its absolute value is used.
    const MILUnitVector reference = MILNormalise(MILCross(u, v));
    double total = std::atan2(MILCross(u, v).Length(), MILCosAngle(u, v));
    u = v;
    // Running to m with i % m returns to the first sample and closes the ring.
    for (int i = k + 1; i <= m; ++i) {
        v = MILNormalise(MILPositionDifference(samples[i % m], root));
        const MILVector cross = MILCross(u, v);
        // u stays where it is, so a turn too small to measure is included in the next step instead
        // of being lost.
        if (MILSamePosition(cross, MILVector())) continue;
        const double a = std::atan2(cross.Length(), MILCosAngle(u, v));
        const double d = MILDot(cross, reference);
        total += (d >= MILPositionTolerance || d == -MILPositionTolerance) ? a : -a;
        u = v;
    }
    const double turn = std::fabs(total);
    r.SetValue(turn > kFullTurn - MILPositionTolerance && turn < kFullTurn + MILPositionTolerance);
    return r;
}

// Compares each coedge's end with the next one's start, the last with the first. The tolerance
// applies to each coordinate: at 0.01, a gap of 0.009 in all three passes although it is about
// 0.0156 long. A loop that lists no coedges counts as closed.
MILResult<bool> MILLoop::IsClosed(double tolerance) const {
    MDLEntityList coedges;
    const MILResult<int> n = GetCoEdges(coedges);
    if (n.GetCode() != MIL_RESULT_OK) return MILResult<bool>(false, n.GetCode());
    const int count = coedges.GetCount();
    for (int i = 0; i < count; ++i) {
        const MILPosition end =
            MILCoEdge(static_cast<ICoEdge*>(coedges.GetAt(i))).GetEndPosition().GetValue();
        const MILPosition start =
            MILCoEdge(static_cast<ICoEdge*>(coedges.GetAt((i + 1) % count))).GetStartPosition().GetValue();
        for (int j = 0; j < 3; ++j)
            if (std::fabs(end[j] - start[j]) > tolerance) return MILResult<bool>(false, MIL_RESULT_OK);
    }
    return MILResult<bool>(true, MIL_RESULT_OK);
}

// Finds the apex at radius / tan(half-angle) from root along the axis, and uses the face normal to
// choose the side. apex is written only on success.
MILResult<bool> MILLoop::GetConeApex(MILPosition& apex) const {
    MILResult<bool> r;
    const MILFace face = GetFace();
    if (!face.IsValid()) return r;
    unsigned kind = 7;
    MILPosition root;
    MILUnitVector axis;
    double radius = 0.0, halfAngle = 0.0;
    if (!face.GetAnalyticParams(kind, false, root, axis, radius, halfAngle).GetValue()) return r;
    // Only a cone has an apex: another kind's second value is no half-angle.
    if (kind != MDL_SURFACE_CONE) return r;
    // With no half-angle the sides run parallel to the axis and never meet, and the division by
    // the tangent below would break down.
    if (halfAngle > -MILPositionTolerance && halfAngle < MILPositionTolerance) return r;
    if (radius == 0.0) {
        apex = root;
        r.SetValue(true);
        return r;
    }
    MILVector toApex = MILScale(std::fabs(radius / std::tan(halfAngle)), axis);
    const MILPosition p = face.GetClosestPointOn(root).GetValue();
    const MILUnitVector normal = face.GetNormalAt(p).GetValue();
    const MILPosition foot = p.ProjectOnLine(root, axis);
    const MILUnitVector outward = MILNormalise(MILPositionDifference(p, foot));
    // Turning the normal towards the axis makes the choice of side independent of which way the
    // face is oriented.
    const MILVector w = MILDot(normal, outward) > 0 ? MILNegate(normal) : MILVector(normal);
    // w points towards the axis and leans away from the narrow end, so the apex lies
    // along the axis on the side w leans against.
    if (MILDot(axis, w) > 0) toApex = MILNegate(toApex);
    // For root at the origin, axis +z, radius 2 and 45° widening upwards, w is about (-0.71, 0,
    // 0.71) when p lies on the +x side; its dot product with the axis is positive, so the apex is
    // (0, 0, -2).
    apex = MILPositionPlusVector(root, toApex);
    r.SetValue(true);
    return r;
}
