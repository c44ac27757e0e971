/*
 * Checks the MIL vector, position and parameter-pair functions against numbers worked out by hand.
 * The tolerance tests pin down where a bound sits, whether hitting it counts as inside, and what
 * becomes of vectors too short to have a direction. Projections and in-plane decomposition follow,
 * then plain arithmetic on small whole numbers and simple fractions, which binary floating point
 * holds exactly and which can therefore be compared with equality. Where one rule has many inputs,
 * a table of cases runs through a loop that names the failing row.
 */
#include "MIL/Common/KMIL/MILParam.h"
#include "MIL/Common/KMIL/MILTolerance.h"
#include "MIL/Common/KMIL/MILVectorMath.h"
#include "mil/math/MathExpect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Two points and whether they count as the same; the expectation holds for both argument orders
// and for the operator forms.
struct PairCase {
    MILPosition p, q;
    bool same;
};

// Differences built from 0 so that the bound is hit exactly.
const PairCase SamePositionCases[] = {
    {{0, 0, 0}, {0.5e-4, -0.5e-4, 0}, true},
    {{0, 0, 0}, {0.999e-4, 0, 0}, true},
    {{0, 0, 0}, {1e-4, 0, 0}, false},
    {{0, 0, 0}, {0, -1e-4, 0}, false},
    {{0, 0, 0}, {0, 0, 2e-4}, false},
    {{5, 5, 5}, {5, 5, 5}, true},
    {{0, 0, 0}, {0.9e-4, 0.9e-4, 0.9e-4}, true},
};

// The bound of 1e-4 applies to each coordinate, not to the distance: (0.9e-4, 0.9e-4, 0.9e-4) lies
// about 1.56e-4 from the origin and still counts as the same point. A difference of exactly 1e-4
// in one coordinate is already too much.
TEST(TolerantTests, SamePositionIsStrictAtTheBoundAndSymmetric) {
    for (const PairCase& c : SamePositionCases) {
        SCOPED_TRACE(testing::Message() << c.q.X() << " " << c.q.Y() << " " << c.q.Z());
        EXPECT_EQ(MILSamePosition(c.p, c.q), c.same);
        EXPECT_EQ(MILSamePosition(c.q, c.p), c.same);
        EXPECT_EQ(c.p == c.q, c.same);
        EXPECT_EQ(c.p.Equals(c.q), c.same);
        EXPECT_EQ(c.p != c.q, !c.same);
        // The vector overload has to keep the same strict bound as the position overload.
        EXPECT_EQ(MILSamePosition(c.p.AsVector(), c.q.AsVector()), c.same);
    }
}

// Unlike MILSamePosition, a difference equal to the bound passes here. The first pair is about
// 1.41e-8 apart yet accepted, while 1.1e-8 in a single coordinate is refused, so this test also
// goes coordinate by coordinate.
TEST(TolerantTests, SamePositionWithinIsInclusive) {
    EXPECT_TRUE(MILSamePositionWithin({0, 0, 0}, {1e-8, -1e-8, 0}, MILFineTolerance));
    EXPECT_FALSE(MILSamePositionWithin({0, 0, 0}, {0, 0, 1.1e-8}, MILFineTolerance));
}

// Nearness uses the straight-line distance: (0.6, 0.8, 0) is exactly 1 away and fails, although
// both coordinates are below 1. With 0.79 the squared distance is 0.36 + 0.6241 = 0.9841, which is
// inside.
TEST(TolerantTests, IsNearCountsEqualDistanceAsNotNear) {
    struct Case {
        MILPosition q;
        bool near;
    } const cases[] = {
        {{1, 0, 0}, false},     {{0.999, 0, 0}, true}, {{0.6, 0.8, 0}, false},
        {{0.6, 0.79, 0}, true}, {{1.5, 0, 0}, false},  {{0, 0, -0.5}, true},
    };
    // The test relies on a default-constructed position being the origin.
    const MILPosition origin;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.q.X() << " " << c.q.Y() << " " << c.q.Z());
        EXPECT_EQ(origin.IsNear(c.q, 1.0), c.near);
        EXPECT_EQ(MILPositionsNear(c.q, origin, 1.0), c.near);
    }
}

// MILMakeUnit gives the zero vector for a length of 1e-4 or less, while MILNormalise still finds
// the direction of a vector 0.5e-4 long. Swapping one for the other changes which short vectors
// have a direction.
TEST(TolerantTests, MakeUnitIsCoarserThanNormalise) {
    MILVector tiny(0.5e-4, 0, 0);
    ExpectExactly(tiny.MILMakeUnit(), 0, 0, 0);
    ExpectExactly(MILNormalise(tiny), 1, 0, 0);
    ExpectExactly(MILVector(1e-4, 0, 0).MILMakeUnit(), 0, 0, 0);
    ExpectVector(MILVector(0, 3, 4).MILMakeUnit(), 0, 0.6, 0.8);
}

// The result is 1 for the same sense, -1 for opposite senses and 0 when the vectors are not
// parallel or one of them is zero. The bound is on the angle, not the length: (0, 1, 0.5e-4) leans
// by about 0.5e-4 and passes, 2e-4 does not, and a vector only 1e-9 long still has a usable
// direction.
TEST(TolerantTests, ParallelDistinguishesSenseAndMissingDirections) {
    struct Case {
        MILVector a, b;
        int parallel;
    } const cases[] = {
        {{1, 0, 0}, {-3, 0, 0}, -1},  {{1, 0, 0}, {2, 0, 0}, 1},      {{1, 0, 0}, {1, 1, 0}, 0},
        {{0, 0, 0}, {1, 0, 0}, 0},    {{1, 0, 0}, {0, 0, 0}, 0},      {{0, 2, 0}, {0, 1, 0.5e-4}, 1},
        {{0, 2, 0}, {0, 1, 2e-4}, 0}, {{0, 0, 1}, {0, 0, -1e-9}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.b.X() << " " << c.b.Y() << " " << c.b.Z());
        EXPECT_EQ(MILVectorsParallel(c.a, c.b), c.parallel);
    }
    // The same two leaning vectors change their answers once the caller passes a looser or a
    // tighter tolerance.
    EXPECT_EQ(MILVectorsParallelTol({0, 2, 0}, {0, 1, 2e-4}, 1e-3), 1);
    EXPECT_EQ(MILVectorsParallelTol({0, 2, 0}, {0, 1, 0.5e-4}, 1e-5), 0);
}

// The cosine of the angle is held against 1e-4, so a lean of 0.5e-4 still counts as perpendicular
// and 2e-4 does not.
TEST(TolerantTests, PerpendicularUsesTheCosineBound) {
    EXPECT_EQ(MILVectorsPerpendicular({1, 0, 0}, {0, 5, 0}), 1);
    EXPECT_EQ(MILVectorsPerpendicular({1, 0, 0}, {0.5e-4, 1, 0}), 1);
    EXPECT_EQ(MILVectorsPerpendicular({1, 0, 0}, {2e-4, 1, 0}), 0);
    EXPECT_EQ(MILVectorsPerpendicular({0, 0, 0}, {0, 1, 0}), 0);
    // These are at right angles, but the second is too short to count as a direction. The parallel
    // test is more lenient and accepts a length of 1e-9.
    EXPECT_EQ(MILVectorsPerpendicular({0, 1, 0}, {0.5e-4, 0, 0}), 0);
    EXPECT_EQ(MILVectorsPerpendicularTol({1, 0, 0}, {2e-4, 1, 0}, 1e-3), 1);
}

TEST(TolerantTests, AngleBetweenIsUnsignedAndSnapsTinyAnglesToZero) {
    struct Case {
        MILVector a, b;
        double angle;
    } const cases[] = {
        {{1, 0, 0}, {0, 1, 0}, Pi / 2},  {{1, 0, 0}, {-1, 0, 0}, Pi},    {{1, 0, 0}, {0, -1, 0}, Pi / 2},
        {{1, 0, 0}, {1, 1e-12, 0}, 0.0}, {{2, 2, 0}, {0, 3, 0}, Pi / 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.b.X() << " " << c.b.Y() << " " << c.b.Z());
        // No expected angle is negative, so a call that returns true without writing the angle is
        // caught.
        double angle = -1;
        EXPECT_TRUE(c.a.MILAngleBetween(c.b, angle));
        EXPECT_NEAR(angle, c.angle, 1e-15);
    }
    // The loop allows 1e-15 of rounding; here the angle must be exactly zero, not merely small.
    double exact = -1;
    MILVector(1, 0, 0).MILAngleBetween({1, 1e-12, 0}, exact);
    EXPECT_EQ(exact, 0.0);

    // A failing call must leave the caller's variable alone. The second vector is not zero but, at
    // 0.5e-4, too short to give an angle.
    double untouched = 42;
    EXPECT_FALSE(MILVector(0, 0, 0).MILAngleBetween({1, 0, 0}, untouched));
    EXPECT_FALSE(MILVector(1, 0, 0).MILAngleBetween({0, 0.5e-4, 0}, untouched));
    EXPECT_EQ(untouched, 42);
}

TEST(TolerantTests, CosAngleIsClampedToTheCosineRange) {
    // One step above 1.0 in double precision, as rounding can leave a normalised vector. Without
    // the clamp the cosine would exceed 1, and acos would return NaN for it.
    MILVector a(1.0000000000000002, 0, 0);
    EXPECT_GT(MILDot(a, MILXAxis), 1.0);
    EXPECT_EQ(MILCosAngle(a, MILXAxis), 1.0);
    EXPECT_EQ(MILCosAngle(MILNegate(a), MILXAxis), -1.0);
    // The function does not divide by the lengths: two parallel vectors of length 0.5 give 0.25,
    // not 1. Callers have to pass unit vectors to get a true cosine.
    EXPECT_EQ(MILCosAngle({0.5, 0, 0}, {0.5, 0, 0}), 0.25);
}

// The plane normal and the line direction need not be unit vectors; lengths 5 and 2 give the same
// feet as length 1 would.
TEST(Projections, OntoPlaneAndLine) {
    MILPosition p(1, 2, 3);
    ExpectPoint(p.ProjectOnPlane({0, 0, 1}, MILVector(0, 0, 5)), 1, 2, 1);
    ExpectPoint(p.ProjectOnLine({0, 0, 0}, MILVector(0, 0, 2)), 0, 0, 3);
    // Too short to have a direction: the line collapses to its root, the plane to nothing.
    ExpectPoint(p.ProjectOnLine({7, 8, 9}, MILVector(0, 0, 1e-10)), 7, 8, 9);
    ExpectPoint(p.ProjectOnPlane({7, 8, 9}, MILVector(0, 0, 1e-10)), 1, 2, 3);
}

TEST(Projections, OnPlaneOnLineAndNearLine) {
    // The point is 0.5e-4 off the plane. Without normalising the normal of length 3 the measured
    // offset would be 1.5e-4 and the test would fail.
    EXPECT_TRUE(MILPosition(4, -2, 1.00005).IsOnPlane({0, 0, 1}, MILVector(0, 0, 3)));
    EXPECT_FALSE(MILPosition(4, -2, 1.0002).IsOnPlane({0, 0, 1}, MILVector(0, 0, 3)));
    // The point lies on the root itself, but a normal of 0.5e-4 is too short to define a plane.
    EXPECT_FALSE(MILPosition(0, 0, 1).IsOnPlane({0, 0, 1}, MILVector(0, 0, 0.5e-4)));

    EXPECT_TRUE(MILPosition(0.00005, 0, 7).IsOnLine({0, 0, 0}, MILVector(0, 0, 1)));
    EXPECT_FALSE(MILPosition(0.0002, 0, 7).IsOnLine({0, 0, 0}, MILVector(0, 0, 1)));
    EXPECT_FALSE(MILPosition(0, 0, 7).IsOnLine({0, 0, 0}, MILVector(0, 0, 0)));

    // The point is 0.5 from the axis, since 0.09 + 0.16 = 0.25, and a radius of exactly 0.5 is not
    // enough. Mind the argument order: the direction comes before the root here, the reverse of
    // IsOnLine.
    EXPECT_TRUE(MILPosition(0.3, 0.4, 7).IsNearLine(MILVector(0, 0, 1), {0, 0, 0}, 0.6));
    EXPECT_FALSE(MILPosition(0.3, 0.4, 7).IsNearLine(MILVector(0, 0, 1), {0, 0, 0}, 0.5));
    EXPECT_FALSE(MILPosition(0, 0, 7).IsNearLine(MILVector(), {0, 0, 0}, 10));
}

TEST(Decomposition, FindsCoefficientsInThePlaneOfTwoDirections) {
    const MILUnitVector a(1, 0, 0);
    // Normalised on construction to about (0.707, 0.707, 0). For (3, 2, 0) the y part needs t *
    // 0.707 = 2, so t is 2 * sqrt(2), which also covers 2 of the x part and leaves s = 1.
    const MILUnitVector b(1, 1, 0);
    double s = 0, t = 0;
    EXPECT_TRUE(MILVector(3, 2, 0).DecomposeInPlane(a, b, s, t));
    EXPECT_NEAR(s, 1.0, 1e-12);
    EXPECT_NEAR(t, 2.0 * std::sqrt(2.0), 1e-12);

    // A part outside the plane makes the split fail, and so do opposite directions, even for a
    // vector lying along them.
    EXPECT_FALSE(MILVector(3, 2, 1).DecomposeInPlane(a, b, s, t));
    EXPECT_FALSE(MILVector(3, 0, 0).DecomposeInPlane(a, MILUnitVector(-1, 0, 0), s, t));

    // Agreeing directions have no unique split: everything goes to the first.
    EXPECT_TRUE(MILVector(3, 2, 0).DecomposeInPlane(a, a, s, t));
    EXPECT_EQ(s, 3.0);
    EXPECT_EQ(t, 0.0);
}

TEST(Arithmetic, PointsAndVectors) {
    const MILPosition p(1, 2, 3), q(4, 6, 8);
    const MILVector a(1, 0, -1), b(0, 2, 1);
    ExpectExactly(MILAdd(a, b), 1, 2, 0);
    ExpectExactly(MILDifference(a, b), 1, -2, -2);
    ExpectExactly(MILDifference(q, p), 3, 4, 5);
    // Both difference functions subtract the second argument from the first; the sign flips here
    // because the points are swapped.
    ExpectExactly(MILPositionDifference(p, q), -3, -4, -5);
    ExpectExactly(MILNegate(a), -1, 0, 1);
    ExpectExactly(MILScale(2, a), 2, 0, -2);
    ExpectExactly(MILScaleVector(a, 2), 2, 0, -2);
    ExpectExactly(MILDivide(b, 2), 0, 1, 0.5);
    ExpectExactly(MILPositionPlusVector(p, a).AsVector(), 2, 2, 2);
    ExpectExactly(MILVectorPlusPosition(a, p).AsVector(), 2, 2, 2);
    ExpectExactly(MILPositionMinusVector(p, a).AsVector(), 0, 2, 4);
    ExpectExactly(MILAddPositions(p, q).AsVector(), 5, 8, 11);
    ExpectExactly(MILScalePosition(p, -1).AsVector(), -1, -2, -3);
    ExpectExactly((-p).AsVector(), -1, -2, -3);
    ExpectExactly(MILDividePosition(q, 2).AsVector(), 2, 3, 4);
    ExpectExactly(MILInterpolatePositions(0.5, p, q).AsVector(), 2.5, 4, 5.5);
    // The parameter is not clamped to 0..1: at 2 the result runs past q, with x = 1 + 2 * 3 = 7.
    ExpectExactly(MILInterpolatePositions(2, p, q).AsVector(), 7, 10, 13);
    EXPECT_EQ(MILDot(a, b), -1);
    EXPECT_EQ(MILDotPositions(p, q), 40);
    EXPECT_EQ(MILDotPositionVector(p, a), -2);
    EXPECT_EQ(MILDotVectorPosition(a, p), -2);
    EXPECT_EQ(MILDistance(p, q), std::sqrt(50.0));
    EXPECT_EQ(MILPosition(3, 0, 4).Norm(), 5);
    EXPECT_EQ(MILVector(0, 3, 4).Length(), 5);
}

TEST(Arithmetic, CrossProductsFollowTheRightHand) {
    ExpectExactly(MILCross(MILXAxis, MILYAxis), 0, 0, 1);
    ExpectExactly(MILCross(MILVector(1, 2, 3), MILVector(4, 5, 6)), -3, 6, -3);
    ExpectExactly(MILCrossPositionVector({1, 2, 3}, {4, 5, 6}).AsVector(), -3, 6, -3);
    // Swapping the factors flips the sign of the product above.
    ExpectExactly(MILCrossVectorPosition({4, 5, 6}, {1, 2, 3}).AsVector(), 3, -6, 3);
    // AsGiven keeps the length of 2, and negating does not normalise it either.
    ExpectExactly(MILNegateUnit(MILUnitVector::AsGiven(0, 2, 0)), 0, -2, 0);
}

TEST(Arithmetic, InPlaceUpdates) {
    MILVector v(1, 2, 3);
    v += MILVector(1, 1, 1);
    v -= MILVector(0, 0, 2);
    v *= 2;
    v /= 4;
    // Step by step: (2, 3, 4), (2, 3, 2), (4, 6, 4), then divided by 4.
    ExpectExactly(v, 1, 1.5, 1);

    MILPosition p(1, 2, 3);
    p += MILPosition(1, 1, 1);
    p += MILVector(1, 0, 0);
    p -= MILVector(0, 0, 4);
    p *= 3;
    ExpectExactly(p.AsVector(), 9, 9, 0);
}

TEST(Arithmetic, ParameterPairs) {
    const MILParam a(1.5), b(0.5);
    EXPECT_EQ(MILParamPlus(a, 2), 3.5);
    EXPECT_EQ(MILParamMinus(a, b), 1.0);
    EXPECT_EQ(MILParamSum(a, b), 2.0);
    EXPECT_EQ(MILParamProduct(a, b), 0.75);
    EXPECT_EQ(MILParamDivide(a, 3), 0.5);
    EXPECT_EQ((-a).Value(), -1.5);
    MILParam c(1);
    EXPECT_EQ((c += 2).Value(), 3);
    EXPECT_EQ((c -= 1).Value(), 2);
    c *= 3;
    c /= 4;
    EXPECT_EQ(c.Value(), 1.5);
    c.SetZero();
    EXPECT_EQ(c.Value(), 0.0);

    const MILParPos p(1, 2), q(4, 6);
    const MILParVector d(3, 4);
    MILParPos sum = MILAddParPos(p, q);
    EXPECT_EQ(sum.u.Value(), 5);
    EXPECT_EQ(sum.v.Value(), 8);
    EXPECT_EQ(MILAddParPos(d, p).v.Value(), 6);
    EXPECT_EQ(MILParPosMinus(q, p).u.Value(), 3);
    MILParVector diff = MILParPosDifference(q, p);
    EXPECT_EQ(diff.Length(), 5);
    EXPECT_EQ(MILDivideParVector(diff, 2).v.Value(), 2);
    EXPECT_EQ(MILScaleParVector(diff, 2).u.Value(), 6);
    EXPECT_EQ(MILAddParVectors(d, d).u.Value(), 6);
    EXPECT_EQ(MILSubtractParVectors(d, MILParVector(1, 1)).v.Value(), 3);
    EXPECT_EQ(MILNegateParVector(d).u.Value(), -3);
    EXPECT_EQ(MILParDot(d, MILParVector(1, -1)), -1);
    EXPECT_EQ(MILParDot(p, d), 11);
    // The cross product of two parameter vectors is the number u1 * v2 - v1 * u2, here 3 * 0 - 4 *
    // 1.
    EXPECT_EQ(MILParCross(d, MILParVector(1, 0)), -4);
    // This constructor normalises (0, 2) to (0, 1), so the negated v is -1 and not -2.
    MILParUnitVector unit(0, 2);
    EXPECT_EQ(MILNegateParUnit(unit).v.Value(), -1);
}

// Kinds that are compared alike share a class: surface kinds 4, 5 and 6 all give 4. Kinds outside
// the known range, -1 among them, fall into the last class, 5 for surfaces and 8 for curves.
TEST(KindClasses, MapKindsToComparisonClasses) {
    const int surface[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4},
                              {5, 4}, {6, 4}, {7, 5}, {8, 5}, {-1, 5}};
    for (const auto& c : surface)
        EXPECT_EQ(MILSurfaceKindClass(c[0]), c[1]) << c[0];
    const int curve[][2] = {{0, 0}, {1, 1}, {7, 7}, {8, 8}, {9, 8}, {-1, 8}};
    for (const auto& c : curve)
        EXPECT_EQ(MILCurveKindClass(c[0]), c[1]) << c[0];
}

} // namespace
