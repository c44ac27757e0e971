/*
 * Implements point arithmetic, tolerant comparison and projection onto lines and planes. The
 * on-line and on-plane tests project the point and compare the foot with the point itself, so they
 * inherit the tolerance of the equality operator. Directions and normals need not have unit
 * length, because the projections normalise them.
 */
#include "MIL/Common/KMIL/MILPosition.h"

#include "MIL/Common/KMIL/MILMatrix.h"
#include "MIL/Common/KMIL/MILTolerance.h"
#include "MIL/Common/KMIL/MILTransform.h"
#include "MIL/Common/KMIL/MILVectorMath.h"

#include <cmath>

double MILPosition::Norm() const {
    return AsVector().Length();
}

MILPosition& MILPosition::operator+=(const MILPosition& q) {
    for (int i = 0; i < 3; ++i)
        m_c[i] += q.m_c[i];
    return *this;
}

MILPosition& MILPosition::operator+=(const MILVector& v) {
    for (int i = 0; i < 3; ++i)
        m_c[i] += v.Component(i);
    return *this;
}

MILPosition& MILPosition::operator-=(const MILVector& v) {
    for (int i = 0; i < 3; ++i)
        m_c[i] -= v.Component(i);
    return *this;
}

MILPosition& MILPosition::operator*=(double s) {
    for (double& c : m_c)
        c *= s;
    return *this;
}

MILPosition& MILPosition::operator*=(const MILMatrix& m) {
    return *this = MILPositionTimesMatrix(*this, m);
}

MILPosition MILPosition::operator-() const {
    return MILScalePosition(*this, -1.0);
}

bool MILPosition::operator==(const MILPosition& q) const {
    for (int i = 0; i < 3; ++i) {
        // Written as a negated less-than so that a NaN coordinate makes the points unequal.
        // Equality is not transitive: x values 0, 0.00008 and 0.00016 match as neighbours, but the
        // outer two do not.
        if (!(std::fabs(m_c[i] - q.m_c[i]) < MILPositionTolerance)) return false;
    }
    return true;
}

bool MILPosition::IsNear(const MILPosition& q, double tol) const {
    double sum = 0.0;
    for (int i = 0; i < 3; ++i) {
        double d = std::fabs(m_c[i] - q.m_c[i]);
        // An early way out; passing it is not enough. With tol 1, differences of 0.8 in x and y
        // pass here, but their squares sum to 1.28.
        if (d > tol) return false;
        sum += d * d;
    }
    return sum < tol * tol;
}

bool MILPosition::IsOnPlane(const MILPosition& root, const MILVector& normal) const {
    // Projection along a vanishing normal returns this point, which would then count as on the
    // plane.
    if (MILSamePosition(normal, MILZeroVector)) return false;
    return ProjectOnPlane(root, normal) == *this;
}

bool MILPosition::IsOnLine(const MILPosition& root, const MILVector& direction) const {
    if (MILSamePosition(direction, MILZeroVector)) return false;
    return ProjectOnLine(root, direction) == *this;
}

bool MILPosition::IsNearLine(const MILVector& direction, const MILPosition& root, double tol) const {
    if (MILSamePosition(direction, MILZeroVector)) return false;
    return MILDistance(*this, ProjectOnLine(root, direction)) < tol;
}

MILPosition MILPosition::ProjectOnLine(const MILPosition& root, const MILVector& direction) const {
    MILUnitVector d = MILNormalise(direction);
    // Signed distance from root along the line: root (0, 0, 0), direction (2, 0, 0) and point (3,
    // 4, 0) give t = 3 and the foot (3, 0, 0).
    double t = MILDot(d, MILPositionDifference(*this, root));
    return MILPositionPlusVector(root, MILScale(t, d));
}

MILPosition MILPosition::ProjectOnPlane(const MILPosition& root, const MILVector& normal) const {
    MILUnitVector n = MILNormalise(normal);
    // Signed height above the plane: a point at z = 5 over a root at z = 3, normal along z, gives
    // 2.
    double h = MILDotPositionVector(*this, n) - MILDotPositionVector(root, n);
    return MILPositionMinusVector(*this, MILScale(h, n));
}

void MILPosition::Transform(const MILTransform* t) {
    *this = MILTransformPosition(*this, t);
}
