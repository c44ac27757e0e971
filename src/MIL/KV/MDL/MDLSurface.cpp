/*
 * Turns the flat arrays of doubles a host surface answers with into the layer's positions, vectors
 * and result records. A null handle is refused before the host is called. An evaluation answer
 * holds the point and derivatives as triples, u order fastest, and then the normal, so offsets
 * depend on the orders asked for. MDLHostDirection decides whether Evaluate, EvalAtUVParam,
 * EvalAtUVParamWithDerivs and GetPlaneParams turn the host's vectors; the other evaluators pass
 * them on as given. The analytic queries test the surface's kind before they fetch its parameters.
 */
#include "MIL/KV/MDL/MDLSurface.h"

#include "MIL/Common/KMIL/MILVectorMath.h"
#include "MIL/KV/MDL/MDLCurve.h"
#include "MIL/KV/MDL/MDLPacked.h"

namespace {
constexpr char kMdlSourceFile[] = "..\\..\\..\\..\\src\\MIL\\KV\\MDL\\MDLSurface.cpp";
constexpr char kEvalFailure[] = "KV\tAPI Failure: [ ISurface::IEvaluate MDLSurface::EvalAtUVParam() ]";

// Here i counts triples, not doubles: i = 2 reads v[6] to v[8]. In an evaluation answer entry 0 is
// the point, so the derivatives start at 1.
MILVector Triple(const double* v, int i) {
    return MILVector(v[3 * i], v[3 * i + 1], v[3 * i + 2]);
}
// Unlike in Triple, at counts doubles, because the normal follows all the entries: orders 1 and 1
// give 4 entries of 3 doubles, so it starts at 12. The vector is negated when host is false.
MILUnitVector Normal(const double* v, int at, bool host) {
    const MILUnitVector n(MILVector(v[at], v[at + 1], v[at + 2]));
    return host ? n : MILNegateUnit(n);
}
} // namespace
#include "MIL/KV/MDL/MDLReport.h"

MILResult<MDLEntity> MDLSurface::GetEntity() const {
    return MDL_FETCH(MDLEntity, IKvAttributedEntity, MDLQueryEntity(Get(), out),
                     "KV API Failure: [ ISurface::QueryInterface in MDLSurface::GetEntity() ]");
}

MILResult<MDLSurface> MDLSurface::Copy() const {
    // MDL_FETCH wraps the call in a lambda that runs only after the null check, so Get() is not
    // dereferenced for an empty handle.
    return MDL_FETCH(MDLSurface, ISurface, Get()->ICopy(out),
                     "KV API Failure: [ ISurface::ICopy in MDLSurface::Copy() ]");
}

MILResult<bool> MDLSurface::Evaluate(double u, double v, int uOrder, int vOrder, MILPosition& point,
                                     MILVector* derivatives, MILUnitVector* normal) const {
    // MaxValues is 3 * 4 * 4 + 3 = 51 doubles, the size of an answer at orders 3 and 3.
    // EvaluateValues refuses higher orders before the host writes, so every accepted order fits.
    double e[MaxValues];
    MILResult<bool> r = EvaluateValues(u, v, uOrder, vOrder, e);
    // A null handle, a refused order and a failed host call all end here, with the caller's point,
    // derivatives and normal untouched.
    if (!r.GetValue()) return r;
    const int entries = (uOrder + 1) * (vOrder + 1);
    point = MILPosition(e);
    if (derivatives)
        for (int i = 0; i < entries; ++i)
            derivatives[i] = Triple(e, i);
    // EvaluateValues turns derivatives but leaves the normal with the host's sign, so the
    // direction still has to be applied here.
    if (normal) *normal = UnitNormal(e + 3 * entries);
    return r;
}

MILResult<bool> MDLSurface::EvaluateValues(double u, double v, int uOrder, int vOrder, double* values) const {
    MILResult<bool> r;
    if (!Get()) return MDL_NULL(r);
    constexpr char failure[] = "KV API Failure: [ ISurface::IEvaluate in MDLSurface::Evaluate() ]";
    // Orders beyond what the host evaluates would not fit the answer.
    if (uOrder < 0 || vOrder < 0 || uOrder > MaxOrder || vOrder > MaxOrder) return MDL_FAIL(r, failure);
    if (Get()->IEvaluate(u, v, uOrder, vOrder, values) != S_OK) return MDL_FAIL(r, failure);
    const int larger = uOrder > vOrder ? uOrder : vOrder;
    // Turns the first derivatives when the layer does not follow the host's direction. With u
    // order fastest, the first u derivative is entry 1 and the first v derivative entry uOrder +
    // 1: entry 2 for orders 1 and 1, entry 3 for orders 2 and 2.
    if (!MDLHostDirection() && (larger == 1 || larger == 2)) {
        const int entries = (uOrder + 1) * (vOrder + 1);
        const int second = larger == 1 ? 2 : 3;
        // The test against entries protects the normal when only one parameter is differentiated.
        // Orders 1 and 0 give 2 entries, so entry 2 would be doubles 6 to 8, which hold the
        // normal.
        for (const int turned : {1, second})
            if (turned < entries)
                for (int c = 0; c < 3; ++c)
                    values[3 * turned + c] *= -1.0;
    }
    r.SetValue(true);
    return r;
}

// Expects a pointer to the normal itself, so a caller of EvaluateValues first steps over the 3
// (uOrder + 1)(vOrder + 1) doubles before it.
MILUnitVector MDLSurface::UnitNormal(const double* hostNormal) {
    return Normal(hostNormal, 0, MDLHostDirection());
}

MILResult<bool> MDLSurface::EvalAtUVParam(double u, double v, MILPosition& point,
                                          MILUnitVector& normal) const {
    MILResult<bool> r;
    if (!Get()) return MDL_NULL(r);
    // Orders 0 and 0 leave a single entry, the point, with the normal at double 3.
    double e[6];
    if (Get()->IEvaluate(u, v, 0, 0, e) != S_OK) return MDL_FAIL(r, kEvalFailure);
    point = MILPosition(e);
    normal = Normal(e, 3, MDLHostDirection());
    r.SetValue(true);
    return r;
}

MILResult<bool> MDLSurface::EvalAtUVParamWithDerivs(double u, double v, MILVector& du, MILVector& dv,
                                                    MILPosition& point, MILUnitVector& normal) const {
    MILResult<bool> r;
    if (!Get()) return MDL_NULL(r);
    // Orders 1 and 1 fill 4 * 3 + 3 = 15 doubles: the point, du, dv, the mixed derivative and the
    // normal. The mixed derivative is not handed out.
    double e[15];
    if (Get()->IEvaluate(u, v, 1, 1, e) != S_OK) return MDL_FAIL(r, kEvalFailure);
    // Asked once, so that both derivatives and the normal are turned by the same answer.
    const bool host = MDLHostDirection();
    const double sign = host ? 1.0 : -1.0;
    point = MILPosition(e);
    du = Triple(e, 1);
    du *= sign;
    dv = Triple(e, 2);
    dv *= sign;
    normal = Normal(e, 12, host);
    r.SetValue(true);
    return r;
}

MILResult<bool> MDLSurface::EvalAtUVParamDerivU(double u, double v, MILVector& du, MILPosition& point,
                                                MILUnitVector& normal) const {
    MILResult<bool> r;
    if (!Get()) return MDL_NULL(r);
    // Orders 1 and 0 give the point and du, so the normal starts at double 6. Both vectors keep
    // the host's sign whatever MDLHostDirection answers, unlike those of EvalAtUVParamWithDerivs.
    double e[9];
    if (Get()->IEvaluate(u, v, 1, 0, e) != S_OK) return MDL_FAIL(r, kEvalFailure);
    point = MILPosition(e);
    du = Triple(e, 1);
    normal = Normal(e, 6, true);
    r.SetValue(true);
    return r;
}

MILResult<bool> MDLSurface::EvalAtUVParamDerivV(double u, double v, MILVector& dv, MILPosition& point,
                                                MILUnitVector& normal) const {
    MILResult<bool> r;
    if (!Get()) return MDL_NULL(r);
    // The u derivative is evaluated too, though it is not returned; that puts dv in entry 2 and
    // the normal at double 12. As in EvalAtUVParamDerivU, the host's sign is kept.
    double e[15];
    if (Get()->IEvaluate(u, v, 1, 1, e) != S_OK) return MDL_FAIL(r, kEvalFailure);
    point = MILPosition(e);
    dv = Triple(e, 2);
    normal = Normal(e, 12, true);
    r.SetValue(true);
    return r;
}

MILResult<bool> MDLSurface::EvalAtPos(const MILPosition& point, MILVector& firstDirection,
                                      double& firstCurvature, MILVector& secondDirection,
                                      double& secondCurvature, MILUnitVector& normal) const {
    MILResult<bool> r;
    if (!Get()) return MDL_NULL(r);
    // This answer starts with the normal, unlike those of IEvaluate: the normal in 0 to 2, the two
    // directions in 3 to 8, the two curvatures in 9 and 10.
    double e[11];
    if (Get()->IEvaluateAtPoint(point.X(), point.Y(), point.Z(), e) != S_OK)
        return MDL_FAIL(r, "KV API Failure: [ ISurface::IEvaluateAtPoint in MDLSurface::EvalAtPos() ]");
    normal = MILUnitVector::AsGiven(e[0], e[1], e[2]);
    firstDirection = Triple(e, 1);
    secondDirection = Triple(e, 2);
    firstCurvature = e[9];
    secondCurvature = e[10];
    r.SetValue(true);
    return r;
}

MILResult<bool> MDLSurface::GetCurvaturesAtUV(double u, double v, MILVector& firstDirection,
                                              double& firstCurvature, MILVector& secondDirection,
                                              double& secondCurvature, MILUnitVector& normal) const {
    MILPosition point;
    MILResult<bool> r = EvalAtUVParam(u, v, point, normal);
    if (r.GetCode() != MIL_RESULT_OK) return r;
    // The point just found carries the query over to EvalAtPos, which replaces the normal. On
    // success the caller therefore gets the host's own normal, not the one turned by
    // EvalAtUVParam; if this second step fails, the first one remains.
    return EvalAtPos(point, firstDirection, firstCurvature, secondDirection, secondCurvature, normal);
}

MILResult<bool> MDLSurface::GetParam(const MILPosition& point, MILParPos& param) const {
    MILResult<bool> r;
    if (!Get()) return MDL_NULL(r);
    double uv[2];
    if (Get()->IReverseEvaluate(point.X(), point.Y(), point.Z(), uv) != S_OK)
        return MDL_FAIL(r, "KV API Failure: [ ISurface::IReverseEvaluate in MDLSurface::GetParam() ]");
    param = MILParPos(uv[0], uv[1]);
    r.SetValue(true);
    return r;
}

namespace {
// A kind test of the parameter queries: any non-zero answer is yes.
template <class Test> bool AskKind(ISurface* s, Test test, bool& yes) {
    // When the test fails, yes is left alone and the false return makes the caller report it, so a
    // failed test is not taken for a "no".
    VARIANT_BOOL answer = 0;
    if ((s->*test)(&answer) != S_OK) return false;
    yes = answer != 0;
    return true;
}
} // namespace

MILResult<bool> MDLSurface::GetPlaneParams(MILPosition& root, MILUnitVector& normal) const {
    MILResult<bool> r;
    if (!Get()) return MDL_NULL(r);
    bool yes = false;
    if (!AskKind(Get(), &ISurface::IsPlane, yes))
        return MDL_FAIL(r, "KV API Failure: [ ISurface::IsPlane in MDLSurface::GetPlaneParams() ]");
    if (!yes) {
        // Another kind is an ordinary answer: the code is set directly, without MDL_FAIL, so
        // nothing is reported.
        r.SetCode(MIL_RESULT_WRONG_KIND);
        return r;
    }
    double e[6];
    if (Get()->get_IPlaneParams(e) != S_OK)
        return MDL_FAIL(r, "KV API Failure: [ ISurface::get_IPlaneParams in MDLSurface::GetPlaneParams() ]");
    // The plane answer has the normal first and the root point at double 3, the reverse of the
    // cylinder, cone and torus answers. The normal follows the direction option; the root does not
    // depend on it.
    const double sign = MDLHostDirection() ? 1.0 : -1.0;
    normal = MILUnitVector::AsGiven(sign * e[0], sign * e[1], sign * e[2]);
    root = MILPosition(e + 3);
    r.SetValue(true);
    return r;
}

MILResult<bool> MDLSurface::GetConeParams(MILPosition& root, double& radius, double& halfAngle,
                                          MILUnitVector& axis) const {
    MILResult<bool> r;
    if (!Get()) return MDL_NULL(r);
    bool cylinder = false, cone = false;
    if (!AskKind(Get(), &ISurface::IsCylinder, cylinder))
        return MDL_FAIL(r, "KV API Failure: [ ISurface::IsCylinder in MDLSurface::GetConeParams() ]");
    if (!AskKind(Get(), &ISurface::IsCone, cone))
        return MDL_FAIL(r, "KV API Failure: [ ISurface::IsCone in MDLSurface::GetConeParams() ]");
    // Both tests must have succeeded by now, so a failing cone test is an error even on a
    // cylinder.
    if (!cylinder && !cone) {
        r.SetCode(MIL_RESULT_WRONG_KIND);
        return r;
    }
    // Large enough for either kind: root, axis and radius take 7 doubles, and a cone adds its half
    // angle as the eighth.
    double e[8];
    if (cylinder) {
        if (Get()->get_ICylinderParams(e) != S_OK)
            return MDL_FAIL(
                r, "KV\tAPI Failure: [ ISurface::get_ICylinderParams in MDLSurface::GetConeParams() ]");
        root = MILPosition(e);
        axis = MILUnitVector::AsGiven(e[3], e[4], e[5]);
        radius = e[6];
        halfAngle = 0.0;
    } else {
        if (Get()->get_IConeParams(e) != S_OK)
            return MDL_FAIL(r,
                            "KV\tAPI Failure: [ ISurface::get_IConeParams in MDLSurface::GetConeParams() ]");
        root = MILPosition(e);
        // A cone's axis is handed out opposite to the host's, whatever MDLHostDirection answers,
        // while a cylinder's keeps the host's sense. Code that treats both kinds alike relies on
        // this difference being settled here.
        axis = MILUnitVector::AsGiven(-e[3], -e[4], -e[5]);
        radius = e[6];
        halfAngle = e[7];
    }
    r.SetValue(true);
    return r;
}

MILResult<bool> MDLSurface::GetTorusParams(MILPosition& centre, double& firstRadius, double& secondRadius,
                                           MILUnitVector& axis) const {
    MILResult<bool> r;
    if (!Get()) return MDL_NULL(r);
    bool yes = false;
    if (!AskKind(Get(), &ISurface::IsTorus, yes))
        return MDL_FAIL(r, "KV API Failure: [ ISurface::IsTorus in MDLSurface::GetTorusParams() ]");
    if (!yes) {
        r.SetCode(MIL_RESULT_WRONG_KIND);
        return r;
    }
    // Centre in 0 to 2, axis in 3 to 5, then the two radii, passed on in the host's order.
    double e[8];
    if (Get()->get_ITorusParams(e) != S_OK)
        return MDL_FAIL(r, "KV\tAPI Failure: [ ISurface::get_ITorusParams in MDLSurface::GetTorusParams() ]");
    centre = MILPosition(e);
    axis = MILUnitVector::AsGiven(e[3], e[4], e[5]);
    firstRadius = e[6];
    secondRadius = e[7];
    r.SetValue(true);
    return r;
}

MILResult<bool> MDLSurface::GetSphereParams(MILPosition& centre, double& radius) const {
    MILResult<bool> r;
    if (!Get()) return MDL_NULL(r);
    bool yes = false;
    if (!AskKind(Get(), &ISurface::IsSphere, yes))
        return MDL_FAIL(r, "KV API Failure: [ ISurface::IsSphere in MDLSurface::GetSphereParams() ]");
    if (!yes) {
        r.SetCode(MIL_RESULT_WRONG_KIND);
        return r;
    }
    double e[4];
    if (Get()->get_ISphereParams(e) != S_OK)
        return MDL_FAIL(r,
                        "KV\tAPI Failure: [ ISurface::get_ISphereParams in MDLSurface::GetSphereParams() ]");
    centre = MILPosition(e);
    radius = e[3];
    r.SetValue(true);
    return r;
}

MILResult<bool> MDLSurface::GetBSurfParams(MDLBSurfParams& data) const {
    MILResult<bool> r;
    if (!Get()) return MDL_NULL(r);
    double e[8] = {};
    if (Get()->IParameterization(e) != S_OK)
        return MDL_FAIL(r,
                        "KV\tAPI Failure: [ ISurface::IParameterization in MDLSurface::GetBSurfParams() ]");
    // The first four doubles are the u and v limits, as GetUVRange reads them. The size is asked
    // for the whole range, and the data call below relies on that request having been made with
    // the same surface.
    const double range[4] = {e[0], e[1], e[2], e[3]};
    LONG size = 0;
    if (Get()->IGetBSurfParamsSize(1, range, &size) != S_OK)
        return MDL_FAIL(r,
                        "KV\tAPI Failure: [ ISurface::IGetBSurfParamsSize in MDLSurface::GetBSurfParams() ]");
    // The data call reports nothing of its own; a failure or data that does not hold
    // what its header claims is code 1.
    r.SetCode(MIL_RESULT_HOST_FAILED);
    // The header alone takes four doubles. With that many present, the four Pair calls below
    // cannot run past the end, so their results are not tested.
    if (size < 4) return r;
    std::vector<double> packed(static_cast<size_t>(size));
    if (Get()->IGetBSurfParams(size, packed.data()) != S_OK) return r;
    MDLPackedReader in(packed);
    MDLBSurfParams d;
    int unused;
    in.Pair(d.uOrder, d.vOrder);
    in.Pair(d.uCount, d.vCount);
    in.Pair(d.uPeriodic, d.vPeriodic);
    in.Pair(d.dimension, unused);
    // A negative count or order would become a huge number when widened to size_t below.
    if (d.uOrder < 0 || d.vOrder < 0 || d.uCount < 0 || d.vCount < 0) return r;
    // An open direction has count + order knots, a periodic one count + 1: 6 control points of
    // order 4 give 10 knots, or 7 when periodic.
    const size_t uKnots = d.uPeriodic ? size_t(d.uCount) + 1 : size_t(d.uCount) + d.uOrder;
    const size_t vKnots = d.vPeriodic ? size_t(d.vCount) + 1 : size_t(d.vCount) + d.vOrder;
    if (!in.Take(uKnots, d.uKnots) || !in.Take(vKnots, d.vKnots)) return r;
    // Widened before multiplying, so the product is not formed in int.
    const size_t count = size_t(d.uCount) * size_t(d.vCount);
    // A dimension other than 4 is read as plain triples.
    const size_t stride = d.dimension == 4 ? 4 : 3;
    std::vector<double> values;
    // Taken before points is resized, so a count larger than the data ends here instead of causing
    // an allocation of that size.
    if (!in.Take(count * stride, values)) return r;
    d.points.resize(count);
    if (stride == 4) d.weights.resize(count);
    for (size_t i = 0; i < count; ++i) {
        // The first three doubles of an entry become the point as they stand; a fourth is stored
        // as the weight and is not divided out.
        d.points[i] = MILPosition(&values[i * stride]);
        if (stride == 4) d.weights[i] = values[i * stride + 3];
    }
    // Everything was gathered in d, so the early returns above leave the caller's data as it was.
    data = std::move(d);
    // Clears the failure code set in advance for those early returns.
    r.SetCode(MIL_RESULT_OK);
    r.SetValue(true);
    return r;
}

MILResult<bool> MDLSurface::GetUVRange(MILParBox& range) const {
    MILResult<bool> r;
    if (!Get()) return MDL_NULL(r);
    double e[8] = {};
    if (Get()->IParameterization(e) != S_OK)
        return MDL_FAIL(r, "KV\tAPI Failure: [ ISurface::IParameterization MDLSurface::GetUVRange() ]");
    range = MILParBox(MILInterval(e[0], e[1]), MILInterval(e[2], e[3]));
    r.SetValue(true);
    return r;
}

MILResult<bool> MDLSurface::GetCurvatures(double& firstCurvature, double& secondCurvature) const {
    // Set before the null check, so a failure at any step leaves both at -1.0. Since -1.0 can also
    // be a real curvature, callers have to look at the record's code.
    firstCurvature = -1.0;
    secondCurvature = -1.0;
    MILResult<bool> r;
    if (!Get()) return MDL_NULL(r);
    MILParBox range;
    r = GetUVRange(range);
    if (r.GetCode() != MIL_RESULT_OK) return r;
    const MILParPos mid = range.Mid();
    // Orders 2 and 2 fill 9 * 3 + 3 = 30 doubles, but only the point in the first three is used,
    // as the input of IEvaluateAtPoint.
    double e[30];
    if (Get()->IEvaluate(mid.u.Value(), mid.v.Value(), 2, 2, e) != S_OK)
        return MDL_FAIL(r, "KV\tAPI Failure: [ ISurface::IEvaluate MDLSurface::GetCurvatures() ]");
    double k[11];
    if (Get()->IEvaluateAtPoint(e[0], e[1], e[2], k) != S_OK)
        return MDL_FAIL(r, "KV\tAPI Failure: [ ISurface::IEvaluateAtPoint MDLSurface::GetCurvatures() ]");
    firstCurvature = k[9];
    secondCurvature = k[10];
    r.SetValue(true);
    return r;
}

MILResult<bool> MDLSurface::GetType(int& kind) const {
    MILResult<bool> r;
    if (!Get()) return MDL_NULL(r);
    r.SetValue(true);
    using Test = HRESULT (ISurface::*)(VARIANT_BOOL*);
    // Tried in this order, and the first match wins. Cylinder and cone share one kind, just as
    // GetConeParams serves both.
    static const struct {
        Test test;
        int kind;
    } tests[] = {
        {&ISurface::IsPlane, MDL_SURFACE_PLANE},    {&ISurface::IsCylinder, MDL_SURFACE_CONE},
        {&ISurface::IsCone, MDL_SURFACE_CONE},      {&ISurface::IsTorus, MDL_SURFACE_TORUS},
        {&ISurface::IsSphere, MDL_SURFACE_SPHERE},  {&ISurface::IsRevolved, MDL_SURFACE_REVOLVED},
        {&ISurface::IsSwept, MDL_SURFACE_EXTRUDED},
    };
    // One answer reused by every test: a failing test leaves the previous answer.
    VARIANT_BOOL yes = 0;
    for (const auto& t : tests) {
        (Get()->*t.test)(&yes);
        // A match returns at once, so the answer carried into the next test is never 1, and a
        // failing test that leaves it alone counts as "no".
        if (yes == 1) {
            kind = t.kind;
            return r;
        }
    }
    kind = MDL_SURFACE_OTHER;
    return r;
}

MILResult<bool> MDLSurface::GetParamCurve(int selector, double value, MDLCurve& curve) const {
    MILResult<bool> r;
    if (!Get()) return MDL_NULL(r);
    ICurve* raw = nullptr;
    // Another selector skips the host, so raw stays null and curve ends up empty.
    if (selector == 0 || selector == 1) {
        if (Get()->IGetIsoCurve(selector, value, &raw) != S_OK) {
            SafeRelease(raw);
            // Cleared after the release, so that curve does not take a dead pointer and the
            // release below does not repeat it.
            raw = nullptr;
        }
    }
    curve = raw;
    SafeRelease(raw);
    return r;
}

MILResult<bool> MDLSurface::GetClosestPoint(const MILPosition& point, MILPosition& closest) const {
    MILResult<bool> r;
    if (!Get()) return MDL_NULL(r);
    double e[3];
    if (Get()->IGetClosestPointOn(point.X(), point.Y(), point.Z(), e) != S_OK)
        return MDL_FAIL(r,
                        "KV API Failure: [ ISurface::IGetClosestPointOn in MDLSurface::GetClosestPoint() ]");
    closest = MILPosition(e);
    r.SetValue(true);
    return r;
}
