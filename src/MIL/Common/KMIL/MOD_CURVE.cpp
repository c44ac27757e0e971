/*
 * Wraps queries on a host curve and builds new host objects from it: trimmed pieces and wire
 * bodies. Queries go through the common-level handle or straight to the host interface, and
 * failures are reduced to false, null or default values. A wire body is made by evaluating a range
 * to two points, trimming the curve between them and asking the piece for a body.
 */
#include "MIL/Common/KMIL/MOD_CURVE.h"

#include "MIL/Common/KMIL/MILVectorMath.h"
#include "MIL/Common/KMIL/MOD_BODY.h"

int MOD_CURVE::kind() const {
    int k = MDL_CURVE_OTHER;
    m_curve.GetType(k);
    return MILCurveKindClass(k);
}

namespace {
// The host's own kind test, true for any non-zero answer.
template <class Test> bool Answer(ICurve* curve, Test test) {
    if (!curve) return false;
    // The call's own result is ignored, so a test that fails without writing reads as false.
    // Comparing with zero matters because VARIANT_TRUE is -1, not 1.
    VARIANT_BOOL yes = 0;
    (curve->*test)(&yes);
    return yes != 0;
}
} // namespace

bool MOD_CURVE::is_line() const {
    return Answer(host_curve(), &ICurve::IsLine);
}

bool MOD_CURVE::is_circle() const {
    return Answer(host_curve(), &ICurve::IsCircle);
}

bool MOD_CURVE::is_kind4() const {
    return Answer(host_curve(), &ICurve::IsBCurve);
}

void MOD_CURVE::circle(MILPosition* centre, MILUnitVector* axis, double* radius) const {
    MILPosition c;
    MILVector a;
    double r = 0.0;
    m_curve.GetCircleParams(c, a, r);
    if (centre) *centre = c;
    if (axis) *axis = MILUnitVector::AsGiven(a.X(), a.Y(), a.Z());
    if (radius) *radius = r;
}

bool MOD_CURVE::closest_point(const MILPosition& point, MILPosition& closest, double* param) const {
    const MDLCurve c = m_curve;
    return c.GetClosestPoint(point, closest, param).GetValue();
}

bool MOD_CURVE::closest_param(const MILPosition& point, double& param) const {
    const MDLCurve c = m_curve;
    return c.GetClosestParam(point, param).GetValue();
}

MILPosition MOD_CURVE::position_at(double t, MILVector* derivative) const {
    MILPosition p;
    // Slot 1 receives the first derivative; slot 0 is not read.
    MILVector d[2];
    // On failure the default position is returned and derivative keeps its old value.
    if (m_curve.Evaluate(t, derivative ? 1 : 0, p, derivative ? d : nullptr, nullptr).GetCode() !=
        MIL_RESULT_OK)
        return MILPosition();
    if (derivative) *derivative = d[1];
    return p;
}

// With both points the range runs between their closest parameters, in the order given and not
// sorted here. With one or none the curve's own end parameters are used. range is written only on
// success.
bool MOD_CURVE::param_range(MILInterval& range, const MILPosition* start, const MILPosition* end) const {
    if (!m_curve) return false;
    const MDLCurve c = m_curve;
    if (start && end) {
        double ts = 0.0, te = 0.0;
        // Parameters the host did not deliver are no range.
        if (c.GetClosestParam(*start, ts).GetCode() != MIL_RESULT_OK ||
            c.GetClosestParam(*end, te).GetCode() != MIL_RESULT_OK)
            return false;
        range = MILInterval(ts, te);
        return true;
    }
    double t0 = 0.0, t1 = 0.0;
    unsigned char closed = 0, periodic = 0;
    if (!c.GetEndParams(t0, t1, closed, periodic).GetValue()) return false;
    range = MILInterval(t0, t1);
    return true;
}

MOD_CURVE MOD_CURVE::trimmed_curve(const MILPosition& first, const MILPosition& second) const {
    return trimmed_curve(first.Data(), second.Data());
}

MOD_CURVE MOD_CURVE::trimmed_curve(const double* first, const double* second) const {
    ICurve* curve = host_curve();
    if (!curve) return MOD_CURVE();
    ICurve* piece = nullptr;
    if (curve->IGetTrimmedCurve(first, second, &piece) != S_OK || !piece) return MOD_CURVE();
    // The handle is built before the release, so the piece stays alive once the reference from the
    // host is given back.
    MOD_CURVE out(piece);
    piece->Release();
    return out;
}

bool MOD_CURVE::wire_body(MOD_BODY& body, const MILInterval& range) const {
    // Cleared first, so that each failure below leaves the caller with a null body and not an old
    // one.
    body = MOD_BODY();
    if (!m_curve) return false;
    const MOD_CURVE piece = trimmed_curve(position_at(range.Low()), position_at(range.High()));
    if (piece.is_null()) return false;
    IBody* wire = nullptr;
    // note_failure returns true, so the added false is what makes the whole expression report
    // failure.
    if (piece.host_curve()->ICreateWireBody(&wire) != S_OK || !wire) return note_failure() && false;
    IBody* queried = nullptr;
    const HRESULT hr = wire->QueryInterface(IID_IBody, reinterpret_cast<void**>(&queried));
    // A successful query holds its own reference, so this one is given back whether or not the
    // query worked.
    wire->Release();
    if (hr != S_OK || !queried) return note_failure() && false;
    body = MOD_BODY(queried);
    queried->Release();
    return true;
}
