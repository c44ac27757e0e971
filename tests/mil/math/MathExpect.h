// Comparisons of geometry values for the math tests: exact where the arithmetic is
// exact, within a stated error where it rounds.
#pragma once

#include "MIL/Common/KMIL/MILPosition.h"
#include "MIL/Common/KMIL/MILVector.h"

#include <gtest/gtest.h>

constexpr double Pi = 3.14159265358979323846;

inline void ExpectXyz(const double* actual, double x, double y, double z, double error) {
    EXPECT_NEAR(actual[0], x, error);
    EXPECT_NEAR(actual[1], y, error);
    EXPECT_NEAR(actual[2], z, error);
}

inline void ExpectPoint(const MILPosition& p, double x, double y, double z, double error = 1e-12) {
    ExpectXyz(p.Data(), x, y, z, error);
}

inline void ExpectVector(const MILVector& v, double x, double y, double z, double error = 1e-12) {
    ExpectXyz(v.Data(), x, y, z, error);
}

inline void ExpectExactly(const MILVector& v, double x, double y, double z) {
    EXPECT_EQ(v.X(), x);
    EXPECT_EQ(v.Y(), y);
    EXPECT_EQ(v.Z(), z);
}
