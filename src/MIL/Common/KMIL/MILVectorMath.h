// Arithmetic and tolerant tests on points and vectors.
//
// Pure functions of plain values; none allocates, fails or reports. Degenerate
// input gives a defined value: the zero unit vector, a false test, 0. The tolerant
// tests use MILPositionTolerance and are strict at their bounds unless a function
// says otherwise.
#pragma once

#include "MIL/Common/KMIL/MILPosition.h"
#include "MIL/Common/KMIL/MILVector.h"

MILVector MILAdd(const MILVector& a, const MILVector& b);
MILVector MILDifference(const MILVector& a, const MILVector& b);
MILVector MILDifference(const MILPosition& p, const MILPosition& q);
MILVector MILNegate(const MILVector& a);
MILUnitVector MILNegateUnit(const MILUnitVector& u);
MILVector MILScale(double s, const MILVector& a);
MILVector MILScaleVector(const MILVector& a, double s);
MILVector MILDivide(const MILVector& a, double s);

MILPosition MILPositionPlusVector(const MILPosition& p, const MILVector& a);
MILPosition MILVectorPlusPosition(const MILVector& a, const MILPosition& p);
MILPosition MILPositionMinusVector(const MILPosition& p, const MILVector& a);
// The vector from q to p.
MILVector MILPositionDifference(const MILPosition& p, const MILPosition& q);
MILPosition MILAddPositions(const MILPosition& p, const MILPosition& q);
MILPosition MILScalePosition(const MILPosition& p, double s);
MILPosition MILDividePosition(const MILPosition& p, double s);
// (1 − t)·p + t·q; t is not clamped.
MILPosition MILInterpolatePositions(double t, const MILPosition& p, const MILPosition& q);

double MILDot(const MILVector& a, const MILVector& b);
double MILDotPositions(const MILPosition& p, const MILPosition& q);
double MILDotPositionVector(const MILPosition& p, const MILVector& a);
double MILDotVectorPosition(const MILVector& a, const MILPosition& p);
MILVector MILCross(const MILVector& a, const MILVector& b);
MILPosition MILCrossPositionVector(const MILPosition& p, const MILVector& a);
MILPosition MILCrossVectorPosition(const MILVector& a, const MILPosition& p);

double MILDistance(const MILPosition& p, const MILPosition& q);
// The dot product of the arguments as given (callers pass unit vectors), clamped to
// [−1, 1] so that rounding never pushes it out of the cosine's range.
double MILCosAngle(const MILVector& a, const MILVector& b);

// The unit direction of a, or the zero unit vector below MILNormalTolerance.
MILUnitVector MILNormalise(const MILVector& a);

// Every coordinate strictly within MILPositionTolerance.
bool MILSamePosition(const MILPosition& p, const MILPosition& q);
bool MILSamePosition(const MILVector& a, const MILVector& b);
// The zero vector within MILPositionTolerance.
bool MILIsZeroVector(const MILVector& a);
// Every coordinate within tol, inclusive; the modeller's fine comparisons.
bool MILSamePositionWithin(const MILPosition& p, const MILPosition& q, double tol);
// Strictly closer than tol in straight-line distance.
bool MILPositionsNear(const MILPosition& p, const MILPosition& q, double tol);

// 1 when the directions agree, −1 when opposite, 0 when not parallel or either is missing.
int MILVectorsParallel(const MILVector& a, const MILVector& b);
// As above with tol for the cross-product test; the cosine test keeps MILPositionTolerance.
int MILVectorsParallelTol(const MILVector& a, const MILVector& b, double tol);
int MILVectorsPerpendicular(const MILVector& a, const MILVector& b);
int MILVectorsPerpendicularTol(const MILVector& a, const MILVector& b, double tol);

// Comparison classes: plane 0, cone or cylinder 1, sphere 2, torus 3, other 4, unknown 5.
int MILSurfaceKindClass(int kind);
// Curve kinds 0 to 7 stay; anything else is 8.
int MILCurveKindClass(int kind);

// The arithmetic is inline: the samplers and fits run it in their inner loops.
inline MILVector MILAdd(const MILVector& a, const MILVector& b) {
    return MILVector(a) += b;
}

inline MILVector MILDifference(const MILVector& a, const MILVector& b) {
    return MILVector(a) -= b;
}

inline MILVector MILDifference(const MILPosition& p, const MILPosition& q) {
    return MILPositionDifference(p, q);
}

inline MILVector MILNegate(const MILVector& a) {
    return MILVector(-a.X(), -a.Y(), -a.Z());
}

inline MILUnitVector MILNegateUnit(const MILUnitVector& u) {
    return MILUnitVector::AsGiven(-u.X(), -u.Y(), -u.Z());
}

inline MILVector MILScale(double s, const MILVector& a) {
    return MILVector(a) *= s;
}

inline MILVector MILScaleVector(const MILVector& a, double s) {
    return MILScale(s, a);
}

inline MILVector MILDivide(const MILVector& a, double s) {
    return MILVector(a) /= s;
}

inline MILVector MILPositionDifference(const MILPosition& p, const MILPosition& q) {
    return MILVector(p.X() - q.X(), p.Y() - q.Y(), p.Z() - q.Z());
}

inline double MILDot(const MILVector& a, const MILVector& b) {
    return a.X() * b.X() + a.Y() * b.Y() + a.Z() * b.Z();
}

inline MILVector MILCross(const MILVector& a, const MILVector& b) {
    return MILVector(a.Y() * b.Z() - a.Z() * b.Y(), a.Z() * b.X() - a.X() * b.Z(),
                     a.X() * b.Y() - a.Y() * b.X());
}

inline double MILDistance(const MILPosition& p, const MILPosition& q) {
    return MILPositionDifference(p, q).Length();
}

inline double MILCosAngle(const MILVector& a, const MILVector& b) {
    double c = MILDot(a, b);
    if (c > 1.0) return 1.0;
    if (c < -1.0) return -1.0;
    return c;
}

inline MILUnitVector MILNormalise(const MILVector& a) {
    return MILUnitVector(a.X(), a.Y(), a.Z());
}
