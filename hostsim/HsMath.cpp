/*
 * Does the transform arithmetic in HsXform, whose matrix is row-major, and wraps it in host
 * objects for transforms, points and vectors. HsMathUtility builds these objects from raw doubles.
 * Inverse, Multiply and MultiplyTransform leave their operands unchanged and return the result as
 * a new transient object carrying one reference for the caller.
 */
#include "hostsim/HsMath.h"

#include <algorithm>

// Reads 13 values: 0 to 8 are the matrix, 9 to 11 the translation, 12 the scale.
HsXform HsXform::FromData(const double* values) {
    HsXform x;
    std::copy(values, values + 9, x.r.begin());
    std::copy(values + 9, values + 12, x.t.begin());
    x.scale = values[12];
    return x;
}

void HsXform::ToData(double* values, LONG count) const {
    double all[16] = {};
    std::copy(r.begin(), r.end(), all);
    std::copy(t.begin(), t.end(), all + 9);
    all[12] = scale;
    // Slots 13 to 15 stay zero. The clamp makes a negative count write nothing and keeps a large
    // one inside the 16-value array.
    std::copy(all, all + std::clamp<LONG>(count, 0, 16), values);
}

// Leaves the translation out, because a direction has no position. With the identity matrix, scale
// 2 and t (5,0,0), vector (1,0,0) gives (2,0,0), while the same numbers as a point give (7,0,0).
std::array<double, 3> HsXform::ApplyToVector(const double* v) const {
    std::array<double, 3> out;
    for (int i = 0; i < 3; ++i)
        out[i] = scale * (r[3 * i] * v[0] + r[3 * i + 1] * v[1] + r[3 * i + 2] * v[2]);
    return out;
}

std::array<double, 3> HsXform::ApplyToPoint(const double* p) const {
    std::array<double, 3> out = ApplyToVector(p);
    for (int i = 0; i < 3; ++i)
        out[i] += t[i];
    return out;
}

bool HsXform::Inverse(HsXform* inverse) const {
    const auto& m = r;
    const double det = m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
                       m[2] * (m[3] * m[7] - m[4] * m[6]);
    // Both are divisors below. The test is for exact zero, so a nearly singular matrix is still
    // inverted.
    if (scale == 0.0 || det == 0.0) return false;
    HsXform inv;
    // This is the adjugate over the determinant, not the transpose, so the matrix need not be
    // orthonormal.
    inv.r = {(m[4] * m[8] - m[5] * m[7]) / det, (m[2] * m[7] - m[1] * m[8]) / det,
             (m[1] * m[5] - m[2] * m[4]) / det, (m[5] * m[6] - m[3] * m[8]) / det,
             (m[0] * m[8] - m[2] * m[6]) / det, (m[2] * m[3] - m[0] * m[5]) / det,
             (m[3] * m[7] - m[4] * m[6]) / det, (m[1] * m[6] - m[0] * m[7]) / det,
             (m[0] * m[4] - m[1] * m[3]) / det};
    inv.scale = 1.0 / scale;
    // Solving q = s R p + t for p gives a translation of -(1/s) R^-1 t. With the identity matrix,
    // s 2 and t (4,0,0), back is (2,0,0), so the inverse halves and subtracts 2: x = 5 maps to 14
    // and back to 5.
    const std::array<double, 3> back = inv.ApplyToVector(t.data());
    for (int i = 0; i < 3; ++i)
        inv.t[i] = -back[i];
    *inverse = inv;
    return true;
}

HsXform HsXform::Then(const HsXform& then) const {
    HsXform out;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double sum = 0;
            for (int k = 0; k < 3; ++k)
                sum += then.r[3 * i + k] * r[3 * k + j];
            out.r[3 * i + j] = sum;
        }
    out.scale = then.scale * scale;
    // This transform runs first, so its translation passes through the second. With identity
    // matrices, scale 2, t (1,0,0) followed by scale 3, t (0,0,5) gives scale 6, t (3,0,5).
    out.t = then.ApplyToPoint(t.data());
    return out;
}

static const HsMathTransform* AsTransform(IKvMathTransform* transform) {
    // Transforms come from this utility only; a foreign object has no data we can read.
    return dynamic_cast<HsMathTransform*>(transform);
}

HRESULT HsMathTransform::GetData(LONG capacity, double* values) {
    HS_CHECK_OUT(values);
    HS_FAULT("IKvMathTransform::GetData");
    if (capacity < 0) return E_INVALIDARG;
    x_.ToData(values, capacity);
    return S_OK;
}

HRESULT HsMathTransform::Inverse(IKvMathTransform** inverse) {
    HS_CHECK_OUT(inverse);
    HS_FAULT_OBJ("IKvMathTransform::Inverse", inverse);
    HsXform inv;
    if (!x_.Inverse(&inv)) return E_FAIL; // singular
    *inverse = HsMakeTransient<HsMathTransform>(inv);
    return S_OK;
}

HRESULT HsMathTransform::Multiply(IKvMathTransform* then, IKvMathTransform** product) {
    HS_CHECK_OUT(product);
    const HsMathTransform* other = AsTransform(then);
    if (!other) return E_INVALIDARG;
    HS_FAULT_OBJ("IKvMathTransform::Multiply", product);
    *product = HsMakeTransient<HsMathTransform>(x_.Then(other->Xform()));
    return S_OK;
}

HRESULT HsMathPoint::GetCoords(double* xyz) {
    HS_CHECK_OUT(xyz);
    HS_FAULT("IKvMathPoint::GetCoords");
    std::copy(p_.begin(), p_.end(), xyz);
    return S_OK;
}

// The transformed coordinates sit in a temporary array that lives until the statement ends, by
// which time the new point has copied them.
HRESULT HsMathPoint::MultiplyTransform(IKvMathTransform* transform, IKvMathPoint** result) {
    HS_CHECK_OUT(result);
    const HsMathTransform* x = AsTransform(transform);
    if (!x) return E_INVALIDARG;
    HS_FAULT_OBJ("IKvMathPoint::MultiplyTransform", result);
    *result = HsMakeTransient<HsMathPoint>(x->Xform().ApplyToPoint(p_.data()).data());
    return S_OK;
}

HRESULT HsMathVector::GetCoords(double* xyz) {
    HS_CHECK_OUT(xyz);
    HS_FAULT("IKvMathVector::GetCoords");
    std::copy(v_.begin(), v_.end(), xyz);
    return S_OK;
}

HRESULT HsMathVector::MultiplyTransform(IKvMathTransform* transform, IKvMathVector** result) {
    HS_CHECK_OUT(result);
    const HsMathTransform* x = AsTransform(transform);
    if (!x) return E_INVALIDARG;
    HS_FAULT_OBJ("IKvMathVector::MultiplyTransform", result);
    *result = HsMakeTransient<HsMathVector>(x->Xform().ApplyToVector(v_.data()).data());
    return S_OK;
}

HRESULT HsMathVector::Dot(IKvMathVector* other, double* product) {
    HS_CHECK_OUT(product);
    const HsMathVector* v = dynamic_cast<HsMathVector*>(other);
    if (!v) return E_INVALIDARG;
    HS_FAULT("IKvMathVector::Dot");
    *product = v_[0] * v->v_[0] + v_[1] * v->v_[1] + v_[2] * v->v_[2];
    return S_OK;
}

HRESULT HsMathUtility::CreateTransform(LONG count, const double* values, IKvMathTransform** transform) {
    HS_CHECK_OUT(transform);
    // A count of 13 is enough because FromData reads nothing past the scale at index 12.
    if (!values || count < 13) return E_INVALIDARG;
    HS_FAULT_OBJ("IKvMathUtility::CreateTransform", transform);
    *transform = HsMakeTransient<HsMathTransform>(HsXform::FromData(values));
    return S_OK;
}

HRESULT HsMathUtility::CreatePoint(const double* xyz, IKvMathPoint** point) {
    HS_CHECK_OUT(point);
    if (!xyz) return E_INVALIDARG;
    HS_FAULT_OBJ("IKvMathUtility::CreatePoint", point);
    *point = HsMakeTransient<HsMathPoint>(xyz);
    return S_OK;
}

HRESULT HsMathUtility::CreateVector(const double* xyz, IKvMathVector** vector) {
    HS_CHECK_OUT(vector);
    if (!xyz) return E_INVALIDARG;
    HS_FAULT_OBJ("IKvMathUtility::CreateVector", vector);
    *vector = HsMakeTransient<HsMathVector>(xyz);
    return S_OK;
}
