// A 3x3 matrix of doubles stored row by row.
//
// Points and vectors are row vectors: the image of v under M is v·M. Elements are
// addressed without range checks; rows and columns run from 0 to 2. A new matrix
// is all zero.
#pragma once

#include "MIL/Common/KMIL/MILPosition.h"
#include "MIL/Common/KMIL/MILVector.h"

#include <cassert>

class MILMatrix {
public:
    constexpr MILMatrix() : m_e{} {}

    void SetZero();
    double GetElement(int row, int column) const {
        assert(row >= 0 && row < 3 && column >= 0 && column < 3);
        return m_e[row][column];
    }
    void SetElement(int row, int column, double value) {
        assert(row >= 0 && row < 3 && column >= 0 && column < 3);
        m_e[row][column] = value;
    }

    MILMatrix Transpose() const;
    // Replaces this matrix A by A·B.
    MILMatrix& operator*=(const MILMatrix& b);

private:
    double m_e[3][3];
};

MILMatrix MILMatrixFromRows(const MILVector& r0, const MILVector& r1, const MILVector& r2);
MILMatrix MILScalarMatrix(double s);
MILMatrix MILDiagonalMatrix(double a, double b, double c);
// Counter-clockwise seen from the tip of the axis, for row vectors; the axis is normalised.
MILMatrix MILRotationMatrix(double angle, const MILVector& axis);
// I − 2·n·nᵀ with n the normalised normal.
MILMatrix MILReflectionMatrix(const MILVector& normal);
MILMatrix MILMatrixProduct(const MILMatrix& a, const MILMatrix& b);

MILVector MILVectorTimesMatrix(const MILVector& v, const MILMatrix& m);
MILPosition MILPositionTimesMatrix(const MILPosition& p, const MILMatrix& m);
// The column products M·v and M·p.
MILVector MILMatrixTimesVector(const MILMatrix& m, const MILVector& v);
MILPosition MILMatrixTimesPosition(const MILMatrix& m, const MILPosition& p);
