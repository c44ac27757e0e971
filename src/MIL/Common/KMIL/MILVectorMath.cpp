#include "MIL/Common/KMIL/MILVectorMath.h"

#include "MIL/Common/KMIL/MILTolerance.h"

#include <cmath>

MILVector MILAdd(const MILVector& a, const MILVector& b) {
    return MILVector(a) += b;
}

MILVector MILDifference(const MILVector& a, const MILVector& b) {
    return MILVector(a) -= b;
}

MILVector MILDifference(const MILPosition& p, const MILPosition& q) {
    return MILPositionDifference(p, q);
}

MILVector MILNegate(const MILVector& a) {
    return MILVector(-a.X(), -a.Y(), -a.Z());
}

MILUnitVector MILNegateUnit(const MILUnitVector& u) {
    return MILUnitVector::AsGiven(-u.X(), -u.Y(), -u.Z());
}

MILVector MILScale(double s, const MILVector& a) {
    return MILVector(a) *= s;
}

MILVector MILScaleVector(const MILVector& a, double s) {
    return MILScale(s, a);
}

MILVector MILDivide(const MILVector& a, double s) {
    return MILVector(a) /= s;
}

MILPosition MILPositionPlusVector(const MILPosition& p, const MILVector& a) {
    return MILPosition(p) += a;
}

MILPosition MILVectorPlusPosition(const MILVector& a, const MILPosition& p) {
    return MILPositionPlusVector(p, a);
}

MILPosition MILPositionMinusVector(const MILPosition& p, const MILVector& a) {
    return MILPosition(p) -= a;
}

MILVector MILPositionDifference(const MILPosition& p, const MILPosition& q) {
    return MILVector(p.X() - q.X(), p.Y() - q.Y(), p.Z() - q.Z());
}

MILPosition MILAddPositions(const MILPosition& p, const MILPosition& q) {
    return MILPosition(p) += q;
}

MILPosition MILScalePosition(const MILPosition& p, double s) {
    return MILPosition(p) *= s;
}

MILPosition MILDividePosition(const MILPosition& p, double s) {
    return MILPosition(p.X() / s, p.Y() / s, p.Z() / s);
}

MILPosition MILInterpolatePositions(double t, const MILPosition& p, const MILPosition& q) {
    return MILAddPositions(MILScalePosition(p, 1.0 - t), MILScalePosition(q, t));
}

double MILDot(const MILVector& a, const MILVector& b) {
    return a.X() * b.X() + a.Y() * b.Y() + a.Z() * b.Z();
}

double MILDotPositions(const MILPosition& p, const MILPosition& q) {
    return MILDot(p.AsVector(), q.AsVector());
}

double MILDotPositionVector(const MILPosition& p, const MILVector& a) {
    return MILDot(p.AsVector(), a);
}

double MILDotVectorPosition(const MILVector& a, const MILPosition& p) {
    return MILDot(a, p.AsVector());
}

MILVector MILCross(const MILVector& a, const MILVector& b) {
    return MILVector(a.Y() * b.Z() - a.Z() * b.Y(), a.Z() * b.X() - a.X() * b.Z(),
                     a.X() * b.Y() - a.Y() * b.X());
}

MILPosition MILCrossPositionVector(const MILPosition& p, const MILVector& a) {
    MILVector c = MILCross(p.AsVector(), a);
    return MILPosition(c.X(), c.Y(), c.Z());
}

MILPosition MILCrossVectorPosition(const MILVector& a, const MILPosition& p) {
    return MILCrossPositionVector(p, MILNegate(a));
}

double MILDistance(const MILPosition& p, const MILPosition& q) {
    return MILPositionDifference(p, q).Length();
}

double MILCosAngle(const MILVector& a, const MILVector& b) {
    double c = MILDot(a, b);
    if (c > 1.0) return 1.0;
    if (c < -1.0) return -1.0;
    return c;
}

MILUnitVector MILNormalise(const MILVector& a) {
    return MILUnitVector(a.X(), a.Y(), a.Z());
}

namespace {

bool StrictlyWithin(const double* a, const double* b, double tol) {
    for (int i = 0; i < 3; ++i) {
        if (!(b[i] - tol < a[i] && a[i] < b[i] + tol)) return false;
    }
    return true;
}

} // namespace

bool MILSamePosition(const MILPosition& p, const MILPosition& q) {
    return StrictlyWithin(p.Data(), q.Data(), MILPositionTolerance);
}

bool MILSamePosition(const MILVector& a, const MILVector& b) {
    return StrictlyWithin(a.Data(), b.Data(), MILPositionTolerance);
}

bool MILSamePositionWithin(const MILPosition& p, const MILPosition& q, double tol) {
    for (int i = 0; i < 3; ++i) {
        if (!(std::fabs(p[i] - q[i]) <= tol)) return false;
    }
    return true;
}

bool MILPositionsNear(const MILPosition& p, const MILPosition& q, double tol) {
    return p.IsNear(q, tol);
}

int MILVectorsParallelTol(const MILVector& a, const MILVector& b, double tol) {
    MILUnitVector ua = MILNormalise(a);
    MILUnitVector ub = MILNormalise(b);
    if (MILSamePosition(ua, MILZeroUnitVector) || MILSamePosition(ub, MILZeroUnitVector)) return 0;
    if (MILCross(ua, ub).Length() >= tol) return 0;
    return MILCosAngle(ua, ub) > 1.0 - MILPositionTolerance ? 1 : -1;
}

int MILVectorsParallel(const MILVector& a, const MILVector& b) {
    return MILVectorsParallelTol(a, b, MILPositionTolerance);
}

int MILVectorsPerpendicularTol(const MILVector& a, const MILVector& b, double tol) {
    if (MILSamePosition(a, MILZeroVector) || MILSamePosition(b, MILZeroVector)) return 0;
    double c = std::fabs(MILCosAngle(MILNormalise(a), MILNormalise(b)));
    return c < tol ? 1 : 0;
}

int MILVectorsPerpendicular(const MILVector& a, const MILVector& b) {
    return MILVectorsPerpendicularTol(a, b, MILPositionTolerance);
}

int MILSurfaceKindClass(int kind) {
    if (kind >= 0 && kind <= 3) return kind;
    if (kind >= 4 && kind <= 6) return 4;
    return 5;
}

int MILCurveKindClass(int kind) {
    return kind >= 0 && kind <= 7 ? kind : 8;
}
