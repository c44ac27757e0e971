/*
 * Implements arithmetic on parameters and on points, vectors and unit vectors of the parameter
 * plane. Compound operators change their object component by component, and the free functions
 * return new values, in part by applying those operators to a copy. Unit vectors are normalised in
 * their constructors, with MILNormalTolerance deciding when a direction is too short to keep.
 */
#include "MIL/Common/KMIL/MILParam.h"

#include "MIL/Common/KMIL/MILTolerance.h"

#include <cmath>

MILParam MILParam::operator+=(double s) {
    m_value += s;
    return *this;
}

MILParam MILParam::operator-=(double s) {
    m_value -= s;
    return *this;
}

MILParam& MILParam::operator*=(double s) {
    m_value *= s;
    return *this;
}

MILParam& MILParam::operator/=(double s) {
    m_value /= s;
    return *this;
}

MILParPos& MILParPos::operator+=(const MILParPos& q) {
    u += q.u.Value();
    v += q.v.Value();
    return *this;
}

// Rewraps the vector as a position so that both overloads share one addition.
MILParPos& MILParPos::operator+=(const MILParVector& d) {
    return *this += MILParPos(d.u.Value(), d.v.Value());
}

MILParPos& MILParPos::operator-=(const MILParPos& q) {
    u -= q.u.Value();
    v -= q.v.Value();
    return *this;
}

MILParPos& MILParPos::operator-=(const MILParVector& d) {
    return *this -= MILParPos(d.u.Value(), d.v.Value());
}

// The root of the vector's dot product with itself, so (3, 4) gives 5.
double MILParVector::Length() const {
    return std::sqrt(MILParDot(*this, *this));
}

MILParVector& MILParVector::operator+=(const MILParVector& d) {
    u += d.u.Value();
    v += d.v.Value();
    return *this;
}

MILParVector& MILParVector::operator-=(const MILParVector& d) {
    u -= d.u.Value();
    v -= d.v.Value();
    return *this;
}

MILParVector& MILParVector::operator*=(double s) {
    u *= s;
    v *= s;
    return *this;
}

MILParVector& MILParVector::operator/=(double s) {
    u /= s;
    v /= s;
    return *this;
}

// Scales the pair to length 1, so (3, 4) becomes (0.6, 0.8). Below MILNormalTolerance the result
// is (0, 0), which callers must read as no direction. A NaN length fails the comparison and also
// ends as (0, 0).
MILParUnitVector::MILParUnitVector(double u, double v) : MILParVector(u, v) {
    double length = Length();
    if (length >= MILNormalTolerance)
        *this /= length;
    else
        SetZero();
}

MILParUnitVector::MILParUnitVector(const MILParVector& d) : MILParUnitVector(d.u.Value(), d.v.Value()) {}

// The base starts at (0, 0) and stays so when the length is below the tolerance. AsGiven stores
// the divided components without normalising them a second time.
MILParUnitVector::MILParUnitVector(const MILParam& u, const MILParam& v) {
    MILParVector d(u.Value(), v.Value());
    double length = d.Length();
    if (length >= MILNormalTolerance) *this = AsGiven(MILParamDivide(u, length), MILParamDivide(v, length));
}

double MILParamPlus(const MILParam& a, double s) {
    return a.Value() + s;
}
double MILParamMinus(const MILParam& a, const MILParam& b) {
    return a.Value() - b.Value();
}
double MILParamSum(const MILParam& a, const MILParam& b) {
    return a.Value() + b.Value();
}
double MILParamProduct(const MILParam& a, const MILParam& b) {
    return a.Value() * b.Value();
}
// No test of s: dividing by zero follows the floating-point rules and gives an infinity or a NaN.
double MILParamDivide(const MILParam& a, double s) {
    return a.Value() / s;
}

MILParPos MILAddParPos(const MILParPos& p, const MILParPos& q) {
    return MILParPos(MILParamSum(p.u, q.u), MILParamSum(p.v, q.v));
}

MILParPos MILAddParPos(const MILParPos& p, const MILParVector& d) {
    return MILParPos(MILParamSum(p.u, d.u), MILParamSum(p.v, d.v));
}

MILParPos MILAddParPos(const MILParVector& d, const MILParPos& p) {
    return MILAddParPos(p, d);
}

// The same subtraction as MILParPosDifference, but the result is typed as a point rather than a
// vector.
MILParPos MILParPosMinus(const MILParPos& p, const MILParPos& q) {
    return MILParPos(MILParamMinus(p.u, q.u), MILParamMinus(p.v, q.v));
}

MILParVector MILParPosDifference(const MILParPos& p, const MILParPos& q) {
    return MILParVector(MILParamMinus(p.u, q.u), MILParamMinus(p.v, q.v));
}

MILParVector MILAddParVectors(const MILParVector& a, const MILParVector& b) {
    return MILParVector(a) += b;
}

MILParVector MILSubtractParVectors(const MILParVector& a, const MILParVector& b) {
    return MILParVector(a) -= b;
}

MILParVector MILNegateParVector(const MILParVector& a) {
    return MILParVector(-a.u.Value(), -a.v.Value());
}

// Returns a plain vector even for a unit argument, since the scaled result need not have length 1.
MILParVector MILScaleParVector(const MILParVector& a, double s) {
    return MILParVector(a) *= s;
}

MILParVector MILDivideParVector(const MILParVector& a, double s) {
    return MILParVector(a) /= s;
}

double MILParDot(const MILParVector& a, const MILParVector& b) {
    return MILParamProduct(a.u, b.u) + MILParamProduct(a.v, b.v);
}

// Takes the point as a vector from the parameter origin, so the result depends on where that
// origin lies.
double MILParDot(const MILParPos& p, const MILParVector& d) {
    return MILParamProduct(p.u, d.u) + MILParamProduct(p.v, d.v);
}

double MILParDot(const MILParVector& d, const MILParPos& p) {
    return MILParDot(p, d);
}

// The signed area spanned by a and b: (1, 0) with (0, 1) gives 1, and swapping the arguments gives
// -1.
double MILParCross(const MILParVector& a, const MILParVector& b) {
    return MILParamProduct(a.u, b.v) - MILParamProduct(a.v, b.u);
}

MILParUnitVector MILNegateParUnit(const MILParUnitVector& a) {
    // Negation keeps the length, so normalising again would only add rounding; a missing direction
    // stays missing.
    return MILParUnitVector::AsGiven(-a.u.Value(), -a.v.Value());
}
