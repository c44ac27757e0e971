/*
 * Rewraps the host level's entity, copy and reversed curve as common-level handles, and tests
 * whether a point lies on the curve.
 */
#include "MIL/Common/KMIL/MILCurve.h"

#include "MIL/Common/KMIL/MILHandleCast.h"
#include "MIL/Common/KMIL/MILTolerance.h"
#include "MIL/Common/KMIL/MILVectorMath.h"

MILEntity MILCurve::GetEntity() const {
    return MILHandleOf<MILEntity>(m_curve.GetEntity());
}

MILCurve MILCurve::Copy() const {
    return MILHandleOf<MILCurve>(m_curve.Copy());
}

MILCurve MILCurve::Reverse() const {
    return MILHandleOf<MILCurve>(m_curve.Reverse());
}

MILResult<bool> MILCurve::IsPointOn(const MILPosition& point) const {
    MILPosition closest;
    const MILResult<bool> r = m_curve.GetClosestPoint(point, closest, nullptr);
    // closest is read only after a successful query; a failed query gives the same false as a
    // point off the curve.
    const bool on =
        r.GetCode() == MIL_RESULT_OK && r.GetValue() && MILDistance(closest, point) <= MILPositionTolerance;
    return MILResult<bool>(on, MIL_RESULT_OK);
}
