/*
 * Builds 3x3 matrices for scaling, rotation and reflection, multiplies them, and applies them to
 * vectors and points. Images are row products v·M, which fixes both the signs in the rotation and
 * the order of products. The builders fill in a new, all-zero matrix. Points go through the vector
 * functions, so the origin always maps to itself.
 */
#include "MIL/Common/KMIL/MILMatrix.h"

#include "MIL/Common/KMIL/MILVectorMath.h"

#include <cmath>

void MILMatrix::SetZero() {
    *this = MILMatrix();
}

MILMatrix MILMatrix::Transpose() const {
    MILMatrix t;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            t.m_e[j][i] = m_e[i][j];
    return t;
}

// The product is complete in a matrix of its own before the assignment, so b may be this same
// matrix.
MILMatrix& MILMatrix::operator*=(const MILMatrix& b) {
    return *this = MILMatrixProduct(*this, b);
}

// Row i is the image of the i-th unit axis: (1,0,0)·M is r0.
MILMatrix MILMatrixFromRows(const MILVector& r0, const MILVector& r1, const MILVector& r2) {
    const MILVector* rows[3] = {&r0, &r1, &r2};
    MILMatrix m;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m.SetElement(i, j, rows[i]->Component(j));
    return m;
}

MILMatrix MILScalarMatrix(double s) {
    return MILDiagonalMatrix(s, s, s);
}

MILMatrix MILDiagonalMatrix(double a, double b, double c) {
    MILMatrix m;
    m.SetElement(0, 0, a);
    m.SetElement(1, 1, b);
    m.SetElement(2, 2, c);
    return m;
}

// Adds (1 - c)·u·uᵀ, c on the diagonal and the sine terms. A quarter turn about z puts 1 at (0,1)
// and -1 at (1,0), so (1,0,0) goes to (0,1,0).
MILMatrix MILRotationMatrix(double angle, const MILVector& axis) {
    MILUnitVector u = MILNormalise(axis);
    double c = std::cos(angle);
    double s = std::sin(angle);
    MILMatrix m;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m.SetElement(i, j, (1.0 - c) * u[i] * u[j] + (i == j ? c : 0.0));
    auto add = [&m](int i, int j, double d) { m.SetElement(i, j, m.GetElement(i, j) + d); };
    // These signs are for row vectors; exchanging them would turn the other way.
    add(1, 2, s * u.X());
    add(2, 1, -s * u.X());
    add(2, 0, s * u.Y());
    add(0, 2, -s * u.Y());
    add(0, 1, s * u.Z());
    add(1, 0, -s * u.Z());
    return m;
}

// A normal of (0,0,2) is normalised to (0,0,1) and only z changes sign. The opposite normal gives
// the same matrix.
MILMatrix MILReflectionMatrix(const MILVector& normal) {
    MILUnitVector n = MILNormalise(normal);
    MILMatrix m;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m.SetElement(i, j, (i == j ? 1.0 : 0.0) - 2.0 * n[i] * n[j]);
    return m;
}

// Under row vectors v·(A·B) = (v·A)·B, so a acts first and b second.
MILMatrix MILMatrixProduct(const MILMatrix& a, const MILMatrix& b) {
    MILMatrix p;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double sum = 0.0;
            for (int k = 0; k < 3; ++k)
                sum += a.GetElement(i, k) * b.GetElement(k, j);
            p.SetElement(i, j, sum);
        }
    return p;
}

MILVector MILVectorTimesMatrix(const MILVector& v, const MILMatrix& m) {
    double r[3];
    for (int j = 0; j < 3; ++j)
        r[j] = v.X() * m.GetElement(0, j) + v.Y() * m.GetElement(1, j) + v.Z() * m.GetElement(2, j);
    return MILVector(r[0], r[1], r[2]);
}

MILPosition MILPositionTimesMatrix(const MILPosition& p, const MILMatrix& m) {
    MILVector r = MILVectorTimesMatrix(p.AsVector(), m);
    return MILPosition(r.X(), r.Y(), r.Z());
}

// Equals v times the transpose, so for a rotation matrix it turns backwards: the quarter turn
// about z takes (1,0,0) to (0,-1,0) here.
MILVector MILMatrixTimesVector(const MILMatrix& m, const MILVector& v) {
    double r[3];
    for (int i = 0; i < 3; ++i)
        r[i] = m.GetElement(i, 0) * v.X() + m.GetElement(i, 1) * v.Y() + m.GetElement(i, 2) * v.Z();
    return MILVector(r[0], r[1], r[2]);
}

MILPosition MILMatrixTimesPosition(const MILMatrix& m, const MILPosition& p) {
    MILVector r = MILMatrixTimesVector(m, p.AsVector());
    return MILPosition(r.X(), r.Y(), r.Z());
}
