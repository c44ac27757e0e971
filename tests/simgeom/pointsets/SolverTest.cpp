// Determinants, the cube root and the quadratic and cubic solvers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "simgeom/SimGeomSolvers.h"

namespace {

// Feeds the determinant, quadratic and cubic functions with small problems that can be worked by
// hand, including near-zero discriminants and repeated roots. Polynomial coefficients are passed
// constant term first, and a solver writes its real roots to the caller's array and returns their
// number. Tests read just that many entries, and sort them where the order of the roots is not the
// point.
std::vector<double> Sorted(const double* roots, int count) {
    std::vector<double> out(roots, roots + count);
    std::sort(out.begin(), out.end());
    return out;
}

TEST(Solvers, Determinants) {
    EXPECT_EQ(SimGeomDeterminant2(1, 2, 3, 4), -2.0);
    EXPECT_EQ(SimGeomDeterminant3(2, 0, 0, 0, 3, 0, 0, 0, 4), 24.0);
    EXPECT_EQ(SimGeomDeterminant3(0, 1, 0, 1, 0, 0, 0, 0, 1), -1.0);
    // The leading entry of the first row is 0, so dividing by it would fail. These rows are a
    // diagonal matrix with two rows exchanged, hence the minus sign.
    const double r0[] = {0, 1, 0}, r1[] = {1, 0, 0}, r2[] = {0, 0, 5};
    const double* rows[] = {r0, r1, r2};
    EXPECT_EQ(SimGeomDeterminantN(rows, 3), -5.0);
    const double s0[] = {0, 0, 1}, s1[] = {0, 2, 0}, s2[] = {3, 0, 0};
    const double* swapped[] = {s0, s1, s2};
    EXPECT_EQ(SimGeomDeterminantN(swapped, 3), -6.0);
    // A null matrix gives 0 and is not read.
    EXPECT_EQ(SimGeomDeterminantN(nullptr, 3), 0.0);
    EXPECT_EQ(SimGeomCubeRoot(-8.0), -2.0);
    EXPECT_EQ(SimGeomCubeRoot(0.0), 0.0);
}

TEST(Solvers, NearZeroTestsAreStrict) {
    // The limit itself is outside: 1e-30 is not tiny, but a magnitude just below it is.
    EXPECT_FALSE(SimGeomIsTiny(1e-30));
    EXPECT_TRUE(SimGeomIsTiny(-0.9e-30));
    EXPECT_FALSE(SimGeomIsWithinMilli(0.001));
    EXPECT_TRUE(SimGeomIsWithinMicro(-0.9e-6));
}

TEST(Solvers, TorusQuadratic) {
    double roots[2];
    ASSERT_EQ(SimGeomTorusQuadratic(1, 2, 1, roots), 1);
    EXPECT_EQ(roots[0], -1.0);
    ASSERT_EQ(SimGeomTorusQuadratic(-4, 0, 1, roots), 2);
    EXPECT_EQ(roots[0], 2.0);
    EXPECT_EQ(roots[1], -2.0);
    EXPECT_EQ(SimGeomTorusQuadratic(4, 0, 1, roots), 0);
    // A discriminant just below zero still counts as a double root.
    ASSERT_EQ(SimGeomTorusQuadratic(1.0005, 2, 1, roots), 1);
    EXPECT_EQ(SimGeomSolveQuadratic(1.0005, 2, 1, roots), 0);
}

TEST(Solvers, CubicsFindTheirRealRoots) {
    double roots[5];
    // (r - 1)(r - 2)(r - 3)
    ASSERT_EQ(SimGeomTorusCubic(-6, 11, -6, 1, roots), 3);
    std::vector<double> found = Sorted(roots, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(found[i], i + 1.0, 1e-12);
    ASSERT_EQ(SimGeomSolveCubic(-6, 11, -6, 1, roots), 3);
    // (r - 1)^2 (r - 2): the double root's two candidates come first.
    ASSERT_EQ(SimGeomTorusCubic(-2, 5, -4, 1, roots), 3);
    EXPECT_NEAR(roots[0], 2.0, 1e-12);
    EXPECT_NEAR(roots[1], 1.0, 1e-12);
    // The general solver merges the repeated root, so the same cubic that counted 3 above counts 2
    // here, with the simple root 2 still first.
    ASSERT_EQ(SimGeomSolveCubic(-2, 5, -4, 1, roots), 2);
    EXPECT_NEAR(roots[0], 2.0, 1e-12);
    EXPECT_NEAR(roots[1], 1.0, 1e-12);
    // r^3 + r: one real root.
    ASSERT_EQ(SimGeomTorusCubic(0, 1, 0, 1, roots), 1);
    EXPECT_EQ(roots[0], 0.0);
    // (r - 1)^3: a triple root.
    ASSERT_EQ(SimGeomSolveCubic(-1, 3, -3, 1, roots), 1);
    EXPECT_NEAR(roots[0], 1.0, 1e-12);
}

TEST(Solvers, NearlyDoubleRootsGiveNoNaN) {
    double roots[5];
    // As the gap shrinks the discriminant nears zero, where rounding can push the argument of a
    // root or an arc cosine out of its range.
    for (double e : {1e-9, 1e-7, 1e-5, 1e-3}) {
        SCOPED_TRACE(e);
        // (r - 1)(r - 1 - e)(r + 2)
        const double a = 1.0, b = 1.0 + e, c = -2.0;
        // The coefficients follow from the products and sums of the roots. The count is left open,
        // because the close pair may or may not be resolved.
        const int n = SimGeomTorusCubic(-a * b * c, a * b + b * c + a * c, -(a + b + c), 1, roots);
        for (int i = 0; i < n; ++i)
            EXPECT_FALSE(std::isnan(roots[i]));
        // Whatever happens to the close pair, the well separated root at -2 must be found.
        EXPECT_TRUE(std::any_of(roots, roots + n, [](double r) { return std::fabs(r + 2.0) < 1e-6; }));
    }
}

} // namespace
