/*
 * Wraps a host curve: reads its defining data, classifies it, evaluates and measures it, and cuts
 * pieces from it. Most queries follow one path: refuse an empty handle, let the host fill a flat
 * array of doubles, then unpack that array into the caller's outputs once the call has succeeded.
 * MDLHostDirection also lives here and is shared with the coedge code, so curve and coedge
 * tangents turn round together. Parameters and points stay in the host's terms; only derivatives
 * and tangents change sign.
 */
#include "MIL/KV/MDL/MDLCurve.h"

#include "MIL/Common/KMIL/MILOption.h"
#include "MIL/Common/KMIL/MILVectorMath.h"
#include "MIL/KV/MDL/MDLPacked.h"

namespace {
constexpr char kMdlSourceFile[] = "..\\..\\..\\..\\src\\MIL\\KV\\MDL\\MDLCurve.cpp";
}
#include "MIL/KV/MDL/MDLReport.h"

bool MDLHostDirection() {
    // Preset to 1, so the host's direction applies if the option query leaves the value unwritten.
    unsigned char value = 1;
    MILGetOption(MIL_OPTION_HOST_COEDGE_SENSE, &value);
    return value != 0;
}

MILResult<MDLEntity> MDLCurve::GetEntity() const {
    return MDL_FETCH(MDLEntity, IKvAttributedEntity, MDLQueryEntity(Get(), out),
                     "KV API Failure: [ ICurve::QueryInterface in MDLCurve::GetEntity() ]");
}

// The array holds the root point in 0 to 2 and the direction in 3 to 5, passed on with the length
// the host gave it. Both outputs keep their old values on failure.
MILResult<bool> MDLCurve::GetLineParams(MILPosition& root, MILVector& direction) const {
    MILResult<bool> r;
    if (!Get()) return MDL_NULL(r);
    double v[6];
    if (Get()->get_ILineParams(v) != S_OK)
        return MDL_FAIL(r, "KV API Failure: [ ICurve::get_ILineParams in MDLCurve::GetLineParams() ]");
    root = MILPosition(v);
    direction = MILVector(v[3], v[4], v[5]);
    r.SetValue(true);
    return r;
}

MILResult<bool> MDLCurve::GetCircleParams(MILPosition& centre, MILVector& axis, double& radius) const {
    MILResult<bool> r;
    if (!Get()) return MDL_NULL(r);
    // Centre in 0 to 2, axis in 3 to 5, radius in 6.
    double v[7];
    if (Get()->get_ICircleParams(v) != S_OK)
        return MDL_FAIL(r, "KV API Failure: [ ICurve::get_ICircleParams in MDLCurve::GetCircleParams() ]");
    centre = MILPosition(v);
    axis = MILVector(v[3], v[4], v[5]);
    radius = v[6];
    r.SetValue(true);
    return r;
}

MILResult<bool> MDLCurve::GetEllipseParams(MILPosition& centre, double& firstRadius, MILVector& firstAxis,
                                           double& secondRadius, MILVector& secondAxis) const {
    MILResult<bool> r;
    if (!Get()) return MDL_NULL(r);
    // Centre in 0 to 2, then each radius followed by its axis: 3 with 4 to 6, and 7 with 8 to 10.
    double v[11];
    if (Get()->IGetEllipseParams(v) != S_OK)
        return MDL_FAIL(r, "KV API Failure: [ ICurve::IGetEllipseParamsin MDLCurve::GetEllipseParams() ]");
    centre = MILPosition(v);
    firstRadius = v[3];
    firstAxis = MILVector(v[4], v[5], v[6]);
    secondRadius = v[7];
    secondAxis = MILVector(v[8], v[9], v[10]);
    r.SetValue(true);
    return r;
}

// The host is called twice, first for the number of doubles and then for the data. That block
// starts with four integers, read as two pairs, followed by the knots and then the control values.
// With dimension 3, order 4 and count 6 it must supply 4 + 6 = 10 knots and 6 * 3 = 18 control
// values.
MILResult<bool> MDLCurve::GetBCurveParams(std::vector<int>& header, std::vector<double>& knots,
                                          std::vector<double>& controls) const {
    MILResult<bool> r;
    if (!Get()) return MDL_NULL(r);
    LONG size = 0;
    if (Get()->IGetBCurveParamsSize(1, &size) != S_OK)
        return MDL_FAIL(r, "KV API Failure: [ ICurve::IGetBCurveParamsSize in MDLCurve::GetBCurveParams() ]");
    // Too short for the header; refused here, before the reader takes its two pairs.
    if (size < 2)
        return MDL_FAIL(r, "KV API Failure: [ ICurve::IGetBCurveParams in MDLCurve::GetBCurveParams() ]");
    std::vector<double> data(static_cast<size_t>(size));
    if (Get()->IGetBCurveParams(size, data.data()) != S_OK)
        return MDL_FAIL(r, "KV API Failure: [ ICurve::IGetBCurveParams in MDLCurve::GetBCurveParams() ]");
    MDLPackedReader in(data);
    int dimension, order, count, fourth;
    in.Pair(dimension, order);
    in.Pair(count, fourth);
    // Filled locally and swapped into the outputs after the checks, so a refused block leaves the
    // caller's three vectors as they were.
    std::vector<double> k, c;
    // Counts come from the host's header: they must be sane and fit the data it gave.
    if (dimension < 1 || order < 0 || count < 0 || !in.Take(static_cast<size_t>(count) + order, k) ||
        !in.Take(static_cast<size_t>(count) * dimension, c))
        return MDL_FAIL(r, "KV API Failure: [ ICurve::IGetBCurveParams in MDLCurve::GetBCurveParams() ]");
    header = {dimension, order, count, fourth};
    knots.swap(k);
    controls.swap(c);
    r.SetValue(true);
    return r;
}

MILResult<double> MDLCurve::GetLength(double start, double end) const {
    return MDL_SCALAR(double, double, Get()->GetLength(start, end, out),
                      "KV API Failure: [ ICurve::GetLength in MDLCurve::GetLength() ]");
}

// Identities 3001 to 3006 map to kinds 0 to 5 and 3008 to 6, so the numbering skips 3007, which
// falls to the default with other unlisted values. An unlisted identity is still a success; kind
// stays unwritten only when the handle is empty or the host call fails.
MILResult<bool> MDLCurve::GetType(int& kind) const {
    MILResult<bool> r;
    if (!Get()) return MDL_NULL(r);
    LONG identity = 0;
    if (Get()->Identity(&identity) != S_OK)
        return MDL_FAIL(r, "KV API Failure: [ ICurve::Identity in MDLCurve::GetType() ]");
    switch (identity) {
    case 3001:
        kind = 0;
        break;
    case 3002:
        kind = 1;
        break;
    case 3003:
        kind = 2;
        break;
    case 3004:
        kind = 3;
        break;
    case 3005:
        kind = 4;
        break;
    case 3006:
        kind = 5;
        break;
    case 3008:
        kind = 6;
        break;
    case 3009:
        // The result can go unread: this helper fails only on an empty handle, which was ruled out
        // above.
        GetTypeByTests(kind);
        break;
    default:
        kind = MDL_CURVE_OTHER;
        break;
    }
    r.SetValue(true);
    return r;
}

MILResult<bool> MDLCurve::GetTypeByTests(int& kind) const {
    MILResult<bool> r;
    if (!Get()) return MDL_NULL(r);
    kind = MDL_CURVE_UNRESOLVED;
    // One answer reused by every test: a failing test leaves the previous answer.
    VARIANT_BOOL yes = 0;
    Get()->IsLine(&yes);
    if (yes == 1) kind = MDL_CURVE_LINE;
    Get()->IsCircle(&yes);
    if (yes == 1) kind = MDL_CURVE_CIRCLE;
    Get()->IsEllipse(&yes);
    if (yes == 1) kind = MDL_CURVE_ELLIPSE;
    Get()->IsBCurve(&yes);
    if (yes == 1) kind = MDL_CURVE_BSPLINE;
    r.SetValue(true);
    return r;
}

MILResult<MDLCurve> MDLCurve::Copy() const {
    return MDL_FETCH(MDLCurve, ICurve, Get()->ICopy(out),
                     "KV API Failure: [ ICurve::ICopy in MDLCurve::Copy() ]");
}

MILResult<MDLCurve> MDLCurve::Reverse() const {
    return MDL_FETCH(MDLCurve, ICurve, Get()->IReverseCurve(out),
                     "KV API Failure: [ ICurve::IReverseCurve in MDLCurve::Reverse() ]");
}

// The host's array starts with the point in 0 to 2 and the first derivative in 3 to 5. Entry 0 of
// derivatives repeats the point as a vector and entry 1 is the derivative at its own length, while
// tangent is built as a unit vector. With n = 0 only entry 0 is written; with n = 3 entries 2 and
// 3 keep what the caller put there.
MILResult<bool> MDLCurve::Evaluate(double t, int n, MILPosition& point, MILVector* derivatives,
                                   MILUnitVector* tangent) const {
    MILResult<bool> r;
    if (!Get()) return MDL_NULL(r);
    double v[20] = {};
    if (Get()->IEvaluate(t, v) != S_OK)
        return MDL_FAIL(r, "KV API Failure: [ ICurve::IEvaluate in MDLCurve::Evaluate() ]");
    const bool host = MDLHostDirection();
    point = MILPosition(v);
    if (tangent) {
        const MILUnitVector u(MILVector(v[3], v[4], v[5]));
        *tangent = host ? u : MILNegateUnit(u);
    }
    if (derivatives) {
        // The host answers one derivative: entries past the first are not filled.
        for (int i = 0; i <= n && i <= 1; ++i)
            derivatives[i] = MILVector(v[3 * i], v[3 * i + 1], v[3 * i + 2]);
        // Entry 0 is a position and must not change sign; reversing the direction negates the
        // first derivative alone.
        if (n >= 1 && !host) derivatives[1] *= -1.0;
    }
    r.SetValue(true);
    return r;
}

MILResult<bool> MDLCurve::EvaluatePoint(double t, MILPosition& point, MILUnitVector& derivative) const {
    MILResult<bool> r;
    if (!Get()) return MDL_NULL(r);
    double v[20] = {};
    if (Get()->IEvaluate(t, v) != S_OK)
        return MDL_FAIL(r, "KV API Failure: [ ICurve::IEvaluate in MDLCurve::Evaluate() ]");
    // The sign goes into the three components before the vector is built; the point is left as the
    // host gave it.
    const double sign = MDLHostDirection() ? 1.0 : -1.0;
    point = MILPosition(v);
    derivative = MILUnitVector::AsGiven(sign * v[3], sign * v[4], sign * v[5]);
    r.SetValue(true);
    return r;
}

// The host answers with the point in 0 to 2 and its parameter in 3. That parameter is the host's
// own under either direction option, so it can go straight back into Evaluate.
MILResult<bool> MDLCurve::GetClosestPoint(const MILPosition& point, MILPosition& closest,
                                          double* param) const {
    MILResult<bool> r;
    if (!Get()) return MDL_NULL(r);
    double v[4];
    if (Get()->IGetClosestPointOn(point.X(), point.Y(), point.Z(), v) != S_OK)
        return MDL_FAIL(r, "KV API Failure: [ ICurve::IGetClosestPointOn in MDLCurve::GetClosestPoint() ]");
    closest = MILPosition(v);
    if (param) *param = v[3];
    r.SetValue(true);
    return r;
}

MILResult<bool> MDLCurve::GetClosestParam(const MILPosition& point, double& param) const {
    MILResult<bool> r;
    if (!Get()) return MDL_NULL(r);
    // GetClosestPoint needs somewhere to write the point, which is of no interest here.
    MILPosition scratch;
    return GetClosestPoint(point, scratch, &param);
}

// The host writes start and end directly, so anything it stores before failing remains there,
// whereas the two flags are set only on success. The parameters are not exchanged when the
// direction option is clear. The period is received because the call requires it, then dropped.
MILResult<bool> MDLCurve::GetEndParams(double& start, double& end, unsigned char& firstFlag,
                                       unsigned char& secondFlag) const {
    MILResult<bool> r;
    if (!Get()) return MDL_NULL(r);
    VARIANT_BOOL closed = 0, periodic = 0;
    double period = 0.0;
    if (Get()->GetEndParams(&start, &end, &closed, &periodic, &period) != S_OK)
        return MDL_FAIL(r, "KV API Failure: [ ICurve::GetEndParams in MDLCurve::GetEndParams() ]");
    // A true VARIANT_BOOL is -1, so the flags are brought to 1 or 0 instead of being copied.
    firstFlag = closed != 0 ? 1 : 0;
    secondFlag = periodic != 0 ? 1 : 0;
    r.SetValue(true);
    return r;
}

// Returns a bare handle with no code, so an empty curve is reported directly and answered with an
// empty handle. The host trims between points, not parameters, hence the two evaluations first;
// their tangents are not needed.
MDLCurve MDLCurve::GetSubCurve(double first, double second) const {
    if (!Get()) {
        MILReportFailure(MILNullEntityMessage, kMdlSourceFile, __LINE__);
        return MDLCurve();
    }
    MILPosition a, b;
    MILUnitVector ignored;
    EvaluatePoint(first, a, ignored);
    EvaluatePoint(second, b, ignored);
    // Starts null, so a trim that delivers nothing does not leave a stray pointer for the handle.
    ICurve* piece = nullptr;
    Get()->IGetTrimmedCurve(a.Data(), b.Data(), &piece);
    MDLCurve result(piece);
    // Gives back the reference received from the host. This must follow the making of the handle,
    // since releasing first could destroy the curve before the handle holds it.
    SafeRelease(piece);
    return result;
}
