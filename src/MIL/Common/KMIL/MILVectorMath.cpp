/*
 * Builds the out-of-line point arithmetic by copying an argument and applying the compound
 * operator to the copy, or by borrowing the vector products. The tolerant tests compare coordinate
 * by coordinate, while the parallel and perpendicular tests normalise first so that only direction
 * counts. Two small functions at the end fold kind numbers into comparison classes.
 */
#include "MIL/Common/KMIL/MILVectorMath.h"

#include "MIL/Common/KMIL/MILTolerance.h"

#include <cmath>

MILPosition MILPositionPlusVector(const MILPosition& p, const MILVector& a) {
    return MILPosition(p) += a;
}

MILPosition MILVectorPlusPosition(const MILVector& a, const MILPosition& p) {
    return MILPositionPlusVector(p, a);
}

MILPosition MILPositionMinusVector(const MILPosition& p, const MILVector& a) {
    return MILPosition(p) -= a;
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

// With coordinates 2 and 10, t = 0.25 gives 1.5 + 2.5 = 4, and t = 1.5 extrapolates to 14.
MILPosition MILInterpolatePositions(double t, const MILPosition& p, const MILPosition& q) {
    return MILAddPositions(MILScalePosition(p, 1.0 - t), MILScalePosition(q, t));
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

MILPosition MILCrossPositionVector(const MILPosition& p, const MILVector& a) {
    MILVector c = MILCross(p.AsVector(), a);
    return MILPosition(c.X(), c.Y(), c.Z());
}

MILPosition MILCrossVectorPosition(const MILVector& a, const MILPosition& p) {
    // Swapping the factors of a cross product flips its sign, so negating a makes up for the
    // changed order.
    return MILCrossPositionVector(p, MILNegate(a));
}

namespace {

bool StrictlyWithin(const double* a, const double* b, double tol) {
    for (int i = 0; i < 3; ++i) {
        // Phrased as a negated success so that a NaN coordinate fails the test instead of slipping
        // through.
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

bool MILIsZeroVector(const MILVector& a) {
    return MILSamePosition(a, MILZeroVector);
}

bool MILSamePositionWithin(const MILPosition& p, const MILPosition& q, double tol) {
    for (int i = 0; i < 3; ++i) {
        // Being inclusive, a tol of 0 still accepts exactly equal coordinates, which the strict
        // tests would reject.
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
    // A missing direction has a zero cross product with everything, so without this check it would
    // pass as parallel.
    if (MILSamePosition(ua, MILZeroUnitVector) || MILSamePosition(ub, MILZeroUnitVector)) return 0;
    if (MILCross(ua, ub).Length() >= tol) return 0;
    // The cross product is the same size for both senses, so the cosine decides: (2, 0, 0) and
    // (−3, 0, 0) give −1.
    return MILCosAngle(ua, ub) > 1.0 - MILPositionTolerance ? 1 : -1;
}

int MILVectorsParallel(const MILVector& a, const MILVector& b) {
    return MILVectorsParallelTol(a, b, MILPositionTolerance);
}

int MILVectorsPerpendicularTol(const MILVector& a, const MILVector& b, double tol) {
    // Measured before normalising, so a vector whose coordinates are all under
    // MILPositionTolerance counts as missing, whatever its direction.
    if (MILSamePosition(a, MILZeroVector) || MILSamePosition(b, MILZeroVector)) return 0;
    double c = std::fabs(MILCosAngle(MILNormalise(a), MILNormalise(b)));
    return c < tol ? 1 : 0;
}

int MILVectorsPerpendicular(const MILVector& a, const MILVector& b) {
    return MILVectorsPerpendicularTol(a, b, MILPositionTolerance);
}

int MILSurfaceKindClass(int kind) {
    if (kind >= 0 && kind <= 3) return kind;
    // Kinds 4, 5 and 6 share a class; 7 or −1 falls through to 5.
    if (kind >= 4 && kind <= 6) return 4;
    return 5;
}

int MILCurveKindClass(int kind) {
    return kind >= 0 && kind <= 7 ? kind : 8;
}
