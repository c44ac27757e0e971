/*
 * Answers questions about a coedge: its neighbours, its end vertices, and points, tangents, face
 * normals and surface parameters along it. The named getters pick a place and a quantity; PointAt,
 * TangentAt and FaceNormalAt give Derived a small function, and Derived finds the parameter with
 * ParamOf and evaluates it there through GetParamInfo. Start and end positions skip that path and
 * are read straight from GetStartEndParamsPos. Along these paths a failing step's code is passed
 * on with a default value.
 */
#include "MIL/Common/KMIL/MILCoEdge.h"

#include "MIL/Common/KMIL/MILEdge.h"
#include "MIL/Common/KMIL/MILFace.h"
#include "MIL/Common/KMIL/MILHandleCast.h"
#include "MIL/Common/KMIL/MILLoop.h"
#include "MIL/KV/MDL/MILErrorHook.h"

namespace {
constexpr char kCoEdgeSourceFile[] = "..\\..\\..\\..\\src\\MIL\\Common\\KMIL\\MILCoEdge.cpp";
// Reported with the file name when GetUVAtParam meets a null coedge. It is a constant and does not
// follow edits to this file as __LINE__ would.
constexpr int kUVNullLine = 774;
} // namespace

MILResult<bool> MILCoEdge::GetParamInfo(double t, MILPosition* point, MILUnitVector* tangent,
                                        MILUnitVector* normal) const {
    // The point is fetched into a local even when the caller does not want it, because the normal
    // is evaluated at it.
    MILPosition p;
    MILResult<bool> r = m_coedge.GetParamInfo(t, &p, tangent);
    if (point) *point = p;
    // The normal belongs to the face, not the curve. It is written only when the host level's flag
    // is true and the face delivers it.
    if (normal && r.GetValue()) {
        const MILResult<MILUnitVector> n = GetFace().GetNormalAt(p);
        if (n.GetCode() != MIL_RESULT_OK) return MILResult<bool>(false, n.GetCode());
        *normal = n.GetValue();
    }
    // The flag is set whatever the host level answered, while r keeps its code. Callers must
    // therefore judge by the code, as Derived and GetUVAtParam do.
    r.SetValue(true);
    return r;
}

MILCoEdge MILCoEdge::GetNext() const {
    return MILHandleOf<MILCoEdge>(m_coedge.GetNext());
}

MILCoEdge MILCoEdge::GetPrevious() const {
    return MILHandleOf<MILCoEdge>(m_coedge.GetPrevious());
}

MILCoEdge MILCoEdge::GetPartner() const {
    return MILHandleOf<MILCoEdge>(m_coedge.GetPartner());
}

MILLoop MILCoEdge::GetLoop() const {
    return MILHandleOf<MILLoop>(m_coedge.GetLoop());
}

MILEdge MILCoEdge::GetEdge() const {
    return MILHandleOf<MILEdge>(m_coedge.GetEdge());
}

// Goes by way of the loop, whereas GetPartnerFace asks the host level directly.
MILFace MILCoEdge::GetFace() const {
    return GetLoop().GetFace();
}

MILFace MILCoEdge::GetPartnerFace() const {
    return MILHandleOf<MILFace>(m_coedge.GetPartnerFace());
}

MILResult<double> MILCoEdge::GetMidParam() const {
    double t0 = 0.0, t1 = 0.0;
    const MILResult<bool> r = GetStartEndParamsPos(&t0, &t1, nullptr, nullptr);
    if (r.GetCode() != MIL_RESULT_OK) return MILResult<double>(0.0, r.GetCode());
    // The middle of the parameter range, 4 for ends 2 and 6. It is the middle of the length only
    // where the curve runs at even speed.
    return MILResult<double>((t0 + t1) * 0.5, MIL_RESULT_OK);
}

// Turns a place on the coedge into a curve parameter. The argument t is read for At::Given alone;
// Start and End share the default branch, since one call yields both ends.
MILResult<double> MILCoEdge::ParamOf(At at, double t) const {
    switch (at) {
    case At::Mid:
        return GetMidParam();
    case At::Given:
        return MILResult<double>(t, MIL_RESULT_OK);
    default: {
        double t0 = 0.0, t1 = 0.0;
        const MILResult<bool> r = GetStartEndParamsPos(&t0, &t1, nullptr, nullptr);
        if (r.GetCode() != MIL_RESULT_OK) return MILResult<double>(0.0, r.GetCode());
        return MILResult<double>(at == At::Start ? t0 : t1, MIL_RESULT_OK);
    }
    }
}

// Finds the parameter, then lets pick fill a T at it. The value is handed out only when both steps
// report MIL_RESULT_OK; otherwise the caller gets T() and the code of the step that failed.
// Because the template is defined here, code that uses it belongs in this file.
template <class T, class Pick> MILResult<T> MILCoEdge::Derived(At at, double t, Pick pick) const {
    const MILResult<double> param = ParamOf(at, t);
    if (param.GetCode() != MIL_RESULT_OK) return MILResult<T>(T(), param.GetCode());
    T value{};
    const MILResult<bool> r = pick(param.GetValue(), value);
    if (r.GetCode() != MIL_RESULT_OK) return MILResult<T>(T(), r.GetCode());
    return MILResult<T>(value, MIL_RESULT_OK);
}

MILResult<MILPosition> MILCoEdge::GetStartPosition() const {
    MILPosition p;
    // The null arguments mark the outputs not wanted. The end points come from the same query as
    // the end parameters, so no curve evaluation is needed.
    const MILResult<bool> r = GetStartEndParamsPos(nullptr, nullptr, &p, nullptr);
    if (r.GetCode() != MIL_RESULT_OK) return MILResult<MILPosition>(MILPosition(), r.GetCode());
    return MILResult<MILPosition>(p, MIL_RESULT_OK);
}

MILResult<MILPosition> MILCoEdge::GetEndPosition() const {
    MILPosition p;
    const MILResult<bool> r = GetStartEndParamsPos(nullptr, nullptr, nullptr, &p);
    if (r.GetCode() != MIL_RESULT_OK) return MILResult<MILPosition>(MILPosition(), r.GetCode());
    return MILResult<MILPosition>(p, MIL_RESULT_OK);
}

MILResult<MILPosition> MILCoEdge::PointAt(At at, double t) const {
    return Derived<MILPosition>(
        at, t, [this](double s, MILPosition& p) { return GetParamInfo(s, &p, nullptr, nullptr); });
}

MILResult<MILUnitVector> MILCoEdge::TangentAt(At at, double t) const {
    return Derived<MILUnitVector>(
        at, t, [this](double s, MILUnitVector& v) { return GetParamInfo(s, nullptr, &v, nullptr); });
}

MILResult<MILUnitVector> MILCoEdge::FaceNormalAt(At at, double t) const {
    return Derived<MILUnitVector>(
        at, t, [this](double s, MILUnitVector& v) { return GetParamInfo(s, nullptr, nullptr, &v); });
}

MILResult<MILPosition> MILCoEdge::GetMidPosition() const {
    // The 0.0 is a filler that ParamOf ignores for every place but At::Given.
    return PointAt(At::Mid, 0.0);
}
MILResult<MILPosition> MILCoEdge::GetPositionAt(double t) const {
    return PointAt(At::Given, t);
}
MILResult<MILUnitVector> MILCoEdge::GetStartTangent() const {
    return TangentAt(At::Start, 0.0);
}
MILResult<MILUnitVector> MILCoEdge::GetEndTangent() const {
    return TangentAt(At::End, 0.0);
}
MILResult<MILUnitVector> MILCoEdge::GetMidTangent() const {
    return TangentAt(At::Mid, 0.0);
}
MILResult<MILUnitVector> MILCoEdge::GetTangentAt(double t) const {
    return TangentAt(At::Given, t);
}
MILResult<MILUnitVector> MILCoEdge::GetStartNormal() const {
    return FaceNormalAt(At::Start, 0.0);
}
MILResult<MILUnitVector> MILCoEdge::GetEndNormal() const {
    return FaceNormalAt(At::End, 0.0);
}
MILResult<MILUnitVector> MILCoEdge::GetMidNormal() const {
    return FaceNormalAt(At::Mid, 0.0);
}
MILResult<MILUnitVector> MILCoEdge::GetNormalAt(double t) const {
    return FaceNormalAt(At::Given, t);
}

MILVertex MILCoEdge::GetStartVertex() const {
    const MILEdge edge = GetEdge();
    // A true sense means the coedge runs the way its edge does. On an edge from A to B, a coedge
    // with false sense starts at B. GetEndVertex makes the opposite choice, and the two must stay
    // paired.
    return GetSense().GetValue() ? edge.GetStartVertex() : edge.GetEndVertex();
}

MILVertex MILCoEdge::GetEndVertex() const {
    const MILEdge edge = GetEdge();
    return GetSense().GetValue() ? edge.GetEndVertex() : edge.GetStartVertex();
}

// Evaluates the point at param and asks the face's surface for the parameters of that point. The
// argument param is only read, although it is taken by reference.
MILResult<bool> MILCoEdge::GetUVAtParam(double& param, MILParPos& uv) const {
    MILResult<bool> r;
    // A null coedge is reported here and answered with its own code before any geometry is asked
    // for.
    if (!m_coedge.IsValid()) {
        MILReportFailure(MILNullEntityMessage, kCoEdgeSourceFile, kUVNullLine);
        r.SetCode(MIL_RESULT_NULL_ENTITY);
        return r;
    }
    MILPosition p;
    const MILResult<bool> at = GetParamInfo(param, &p, nullptr, nullptr);
    if (at.GetCode() != MIL_RESULT_OK) return MILResult<bool>(false, at.GetCode());
    // The surface is reached through the coedge's loop and face, so uv refers to this coedge's
    // side of the edge, not the partner's.
    const MILResult<bool> q = GetFace().GetSurface().GetParam(p, uv);
    if (q.GetCode() != MIL_RESULT_OK) return MILResult<bool>(false, q.GetCode());
    return MILResult<bool>(true, MIL_RESULT_OK);
}
