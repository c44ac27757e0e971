/*
 * Transforms vectors in place by overwriting them with what free functions return, and derives
 * unit directions, angles and in-plane coefficients from the inline dot and cross products.
 */
#include "MIL/Common/KMIL/MILVector.h"

#include "MIL/Common/KMIL/MILMatrix.h"
#include "MIL/Common/KMIL/MILTolerance.h"
#include "MIL/Common/KMIL/MILTransform.h"
#include "MIL/Common/KMIL/MILVectorMath.h"

#include <cmath>

MILVector& MILVector::operator*=(const MILMatrix& m) {
    return *this = MILVectorTimesMatrix(*this, m);
}

void MILVector::Transform(const MILTransform* t) {
    *this = MILTransformVector(*this, t);
}

MILUnitVector MILVector::MILMakeUnit() const {
    double length = Length();
    if (length <= MILPositionTolerance) return MILZeroUnitVector;
    return MILUnitVector::AsGiven(m_c[0] / length, m_c[1] / length, m_c[2] / length);
}

bool MILVector::MILAngleBetween(const MILVector& b, double& angle) const {
    if (MILSamePosition(*this, MILZeroVector) || MILSamePosition(b, MILZeroVector)) return false;
    MILUnitVector ua = MILMakeUnit();
    MILUnitVector ub = b.MILMakeUnit();
    // Sine and cosine together keep the angle accurate near 0 and pi, where an arc cosine alone
    // would lose digits.
    double value = std::atan2(MILCross(ua, ub).Length(), MILCosAngle(ua, ub));
    angle = std::fabs(value) < MILNormalTolerance ? 0.0 : value;
    return true;
}

bool MILVector::DecomposeInPlane(const MILVector& a, const MILVector& b, double& s, double& t) const {
    double c = MILCosAngle(a, b);
    if (c >= 1.0 - MILPositionTolerance) {
        s = MILDot(a, *this);
        t = 0.0;
        return true;
    }
    // The triple product is the component of this vector along the normal a×b, so it vanishes in
    // the plane.
    double k = MILDot(*this, MILCross(a, b));
    if (k < -MILPositionTolerance || k > MILPositionTolerance) return false;
    double wa = MILDot(a, *this);
    double wb = MILDot(b, *this);
    double den = 1.0 - c * c;
    if (den < MILPositionTolerance) return false;
    // Solves the two dot-product equations: with c = 0.6, wa = 1.6 and wb = 1.6, den is 0.64 and
    // both s and t are 1.
    s = (wa - wb * c) / den;
    t = (wb - wa * c) / den;
    return true;
}

void MILUnitVector::Transform(const MILTransform* t) {
    *this = MILTransformDirection(*this, t);
}
