/*
 * Answers edge queries by passing them to the host-level handle and recasting its results for the
 * common level. The single-value getters share one range query, asking it for just the output they
 * need and passing its failing code on with a zero or default value. The middle point comes from
 * the edge's first coedge instead.
 */
#include "MIL/Common/KMIL/MILEdge.h"

#include "MIL/Common/KMIL/MILCoEdge.h"
#include "MIL/Common/KMIL/MILFace.h"
#include "MIL/Common/KMIL/MILHandleCast.h"

MILEntity MILEdge::GetEntity() const {
    return MILHandleOf<MILEntity>(m_edge.GetEntity());
}

// A failure also carries the value 0.0, which can be a real parameter, so callers must look at the
// code to tell them apart.
MILResult<double> MILEdge::GetStartParam() const {
    double t = 0.0;
    const MILResult<bool> r = GetStartEndParamsPos(&t, nullptr, nullptr, nullptr);
    return r.GetCode() == MIL_RESULT_OK ? MILResult<double>(t, MIL_RESULT_OK)
                                        : MILResult<double>(0.0, r.GetCode());
}

MILResult<double> MILEdge::GetEndParam() const {
    double t = 0.0;
    const MILResult<bool> r = GetStartEndParamsPos(nullptr, &t, nullptr, nullptr);
    return r.GetCode() == MIL_RESULT_OK ? MILResult<double>(t, MIL_RESULT_OK)
                                        : MILResult<double>(0.0, r.GetCode());
}

MILResult<MILPosition> MILEdge::GetStartPosition() const {
    MILPosition p;
    const MILResult<bool> r = GetStartEndParamsPos(nullptr, nullptr, &p, nullptr);
    return r.GetCode() == MIL_RESULT_OK ? MILResult<MILPosition>(p, MIL_RESULT_OK)
                                        : MILResult<MILPosition>(MILPosition(), r.GetCode());
}

MILResult<MILPosition> MILEdge::GetEndPosition() const {
    MILPosition p;
    const MILResult<bool> r = GetStartEndParamsPos(nullptr, nullptr, nullptr, &p);
    return r.GetCode() == MIL_RESULT_OK ? MILResult<MILPosition>(p, MIL_RESULT_OK)
                                        : MILResult<MILPosition>(MILPosition(), r.GetCode());
}

MILResult<MILPosition> MILEdge::GetMidPosition() const {
    return GetFirstCoEdge().GetMidPosition();
}

MILCurve MILEdge::GetCurve() const {
    return MILHandleOf<MILCurve>(m_edge.GetCurve());
}

MILCoEdge MILEdge::GetFirstCoEdge() const {
    return MILHandleOf<MILCoEdge>(m_edge.GetFirstCoEdge());
}

// The host level fills its own face handles, which are then copied over by pointer. Both outputs
// are overwritten whatever the code says, so faces held in them before the call do not survive a
// failure.
MILResult<bool> MILEdge::GetAdjFaces(MILFace& first, MILFace& second) const {
    MDLFace a, b;
    const MILResult<bool> r = m_edge.GetAdjFaces(a, b);
    first = a.Get();
    second = b.Get();
    return r;
}

MILResult<bool> MILEdge::EdgeInFaceSense(const MILFace& face) const {
    return m_edge.EdgeInFaceSense(face);
}

MILVertex MILEdge::GetStartVertex() const {
    return MILHandleOf<MILVertex>(m_edge.GetStartVertex());
}

MILVertex MILEdge::GetEndVertex() const {
    return MILHandleOf<MILVertex>(m_edge.GetEndVertex());
}
