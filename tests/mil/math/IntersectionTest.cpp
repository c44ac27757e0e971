/*
 * Checks the routines that intersect lines, planes and circles against results worked out by hand.
 * The routines answer with a truth value or a number of points and write their results through
 * pointers. The tests fill those outputs with known values first, so that both a write and a
 * missing write show up. Without a result, the line and plane routines leave the outputs alone,
 * whereas the circle routine sets both points to the origin.
 */
#include "MIL/Common/KMIL/MILIntersections.h"
#include "MIL/Common/KMIL/MILVectorMath.h"
#include "mil/math/MathExpect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Two axes, each a point with a direction, and whether they count as one line. The braced
// directions go through the normalising constructor, so {1, 1, 1} is a valid entry.
struct AxisCase {
    const char* name;
    MILPosition p1;
    MILUnitVector d1;
    MILPosition p2;
    MILUnitVector d2;
    bool coincide;
};

TEST(LinesCoincide, AxesAtAndAroundTheTolerances) {
    // An angle of about 0.02 radians, whose cosine falls short of 1 by twice the tolerance. Both
    // lines of that case pass through the origin, so the direction alone has to tell them apart.
    const double almostParallel = std::acos(1 - 2e-4);
    const AxisCase cases[] = {
        {"same line, other point, opposite sense", {0, 0, 0}, {0, 0, 1}, {0, 0, 7}, {0, 0, -1}, true},
        {"parallel 0.5e-4 apart", {0, 0, 0}, {0, 0, 1}, {0.5e-4, 0, 3}, {0, 0, 1}, true},
        {"parallel 2e-4 apart", {0, 0, 0}, {0, 0, 1}, {2e-4, 0, 3}, {0, 0, 1}, false},
        {"parallel exactly 1e-4 apart", {0, 0, 0}, {0, 0, 1}, {1e-4, 0, 3}, {0, 0, 1}, false},
        {"crossing at a small angle",
         {0, 0, 0},
         {0, 0, 1},
         {0, 0, 0},
         {std::sin(almostParallel), 0, std::cos(almostParallel)},
         false},
        {"perpendicular through one point", {0, 0, 0}, {0, 0, 1}, {0, 0, 0}, {1, 0, 0}, false},
        {"oblique, same line", {1, 1, 1}, {1, 1, 1}, {-2, -2, -2}, {-1, -1, -1}, true},
    };
    for (const AxisCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MILLinesCoincide(c.p1, c.d1, c.p2, c.d2, 1e-4), c.coincide);
        // Exchanging the two axes must not change the answer.
        EXPECT_EQ(MILLinesCoincide(c.p2, c.d2, c.p1, c.d1, 1e-4), c.coincide);
    }
}

// Both points come first and then both directions, unlike MILLinesCoincide, which takes each point
// together with its direction.
TEST(IntersectLines, MeetingPointOfCoplanarLines) {
    MILPosition out(9, 9, 9);
    EXPECT_TRUE(
        MILIntersectLines({0, 0, 0}, {2, -1, 0}, MILUnitVector(1, 0, 0), MILUnitVector(0, 1, 0), &out));
    ExpectPoint(out, 2, 0, 0);
    // Four steps of (-1, 0, 1) from (4, 0, 1) lead to (0, 0, 5), the starting point of the first
    // line.
    EXPECT_TRUE(
        MILIntersectLines({0, 0, 5}, {4, 0, 1}, MILUnitVector(1, 0, 0), MILUnitVector(-1, 0, 1), &out));
    ExpectPoint(out, 0, 0, 5, 1e-12);
    // Within the position tolerance of the plane still counts as meeting.
    EXPECT_TRUE(
        MILIntersectLines({0, 0, 0}, {2, -1, 0.5e-4}, MILUnitVector(1, 0, 0), MILUnitVector(0, 1, 0), &out));
    // The lines pass each other at a distance of 0.5e-4. The reported point lies on the second
    // line, not on the first or halfway between.
    ExpectPoint(out, 2, 0, 0.5e-4);
}

TEST(IntersectLines, SkewAndParallelLinesDoNotMeet) {
    // The first line is the x axis throughout. A lift of 1e-3 is ten times the position tolerance.
    // Identical lines are refused like parallel ones, as they have no single meeting point.
    struct Case {
        const char* name;
        MILPosition p2;
        MILUnitVector d2;
    } const cases[] = {
        {"skew, lifted 1e-3", {2, -1, 1e-3}, MILUnitVector(0, 1, 0)},
        {"parallel", {0, 1, 0}, MILUnitVector(1, 0, 0)},
        {"same line", {5, 0, 0}, MILUnitVector(-1, 0, 0)},
        {"no direction", {2, -1, 0}, MILZeroUnitVector},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MILPosition out(9, 9, 9);
        EXPECT_FALSE(MILIntersectLines({0, 0, 0}, c.p2, MILUnitVector(1, 0, 0), c.d2, &out));
        ExpectExactly(out.AsVector(), 9, 9, 9);
    }
}

TEST(IntersectLinePlane, MeetingPointFootAndParallelLines) {
    // The plane z = 1, used by all the calls in this test.
    const MILPosition q(0, 0, 1);
    const MILUnitVector n(0, 0, 1);
    MILPosition out(9, 9, 9);
    EXPECT_EQ(MILIntersectLinePlane({1, 2, 5}, MILUnitVector(0, 0, -1), q, n, &out), 1);
    ExpectPoint(out, 1, 2, 1);
    EXPECT_EQ(MILIntersectLinePlane({1, 2, 1}, MILUnitVector(0, 0, 1), q, n, &out), 1);
    ExpectPoint(out, 1, 2, 1);
    // The line has to drop by 2 to reach z = 1 and moves 2 along x meanwhile, which gives (2, 0,
    // 1).
    EXPECT_EQ(MILIntersectLinePlane({0, 0, 3}, MILUnitVector(1, 0, -1), q, n, &out), 1);
    ExpectPoint(out, 2, 0, 1, 1e-12);

    // The calls above wrote to out, so it is filled again. One comparison at the end then covers
    // the four refused calls.
    out = MILPosition(9, 9, 9);
    EXPECT_EQ(MILIntersectLinePlane({0, 0, 3}, MILUnitVector(1, 0, 0), q, n, &out), 0);
    // This line would reach the plane at about x = -40000. So shallow a slope counts as parallel.
    EXPECT_EQ(MILIntersectLinePlane({0, 0, 3}, MILUnitVector(1, 0, 0.5e-4), q, n, &out), 0);
    EXPECT_EQ(MILIntersectLinePlane({0, 0, 3}, MILZeroUnitVector, q, n, &out), 0);
    EXPECT_EQ(MILIntersectLinePlane({0, 0, 3}, MILUnitVector(1, 0, 0), q, MILZeroUnitVector, &out), 0);
    ExpectExactly(out.AsVector(), 9, 9, 9);
}

TEST(IntersectPlanes, CommonLineOfTwoPlanes) {
    MILPosition point(9, 9, 9);
    MILUnitVector direction;
    ASSERT_EQ(MILIntersectPlanes({0, 0, 2}, {3, 0, 0}, MILUnitVector(0, 0, 1), MILUnitVector(1, 0, 0), &point,
                                 &direction),
              1);
    // The direction agrees with the first normal crossed with the second: (0, 0, 1) x (1, 0, 0) =
    // (0, 1, 0). Its sign therefore depends on the order of the planes.
    ExpectVector(direction, 0, 1, 0);
    // The planes are z = 2 and x = 3. Any y is a correct answer, so y is not compared.
    EXPECT_NEAR(point.X(), 3, 1e-12);
    EXPECT_NEAR(point.Z(), 2, 1e-12);

    ASSERT_EQ(MILIntersectPlanes({0, 0, 0}, {0, 0, 0}, MILUnitVector(0, 0, 1), MILUnitVector(0, 1, 1), &point,
                                 &direction),
              1);
    EXPECT_TRUE(point.IsOnPlane({0, 0, 0}, MILZAxis));
    EXPECT_TRUE(point.IsOnPlane({0, 0, 0}, MILVector(0, 1, 1)));
}

TEST(IntersectPlanes, ParallelPlanesAndZeroNormalsGiveNoLine) {
    struct Case {
        const char* name;
        MILUnitVector a1, a2;
    } const cases[] = {
        {"parallel", MILUnitVector(0, 0, 1), MILUnitVector(0, 0, -1)},
        {"nearly parallel", MILUnitVector(0, 0, 1), MILUnitVector(0.5e-4, 0, 1)},
        {"first normal zero", MILZeroUnitVector, MILUnitVector(0, 0, 1)},
        {"second normal zero", MILUnitVector(0, 0, 1), MILZeroUnitVector},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MILPosition point(9, 9, 9);
        // A recognisable start value, to show afterwards that the direction was left alone.
        MILUnitVector direction = MILXAxis;
        EXPECT_EQ(MILIntersectPlanes({0, 0, 0}, {0, 0, 1}, c.a1, c.a2, &point, &direction), 0);
        ExpectExactly(point.AsVector(), 9, 9, 9);
        ExpectExactly(direction, 1, 0, 0);
    }
}

class CirclePlane : public testing::Test {
protected:
    // The unit circle about the origin in the XY plane, cut by planes x = offset.
    int Cut(double offset, double radius = 1.0) {
        // Clears the results of an earlier call, so that they cannot pass for new ones.
        out[0] = out[1] = MILPosition(9, 9, 9);
        return MILIntersectCirclePlane({0, 0, 0}, &radius, MILUnitVector(0, 0, 1), {offset, 0, 0},
                                       MILUnitVector(1, 0, 0), out);
    }
    // Both elements are written whatever the number of points, so callers must supply room for
    // two.
    MILPosition out[2];
};

TEST_F(CirclePlane, PlaneThroughTheCentreGivesTwoPointsAtTheRadius) {
    ASSERT_EQ(Cut(0), 2);
    EXPECT_NEAR(MILDistance(out[0], MILPosition()), 1.0, 1e-12);
    EXPECT_NEAR(MILDistance(out[1], MILPosition()), 1.0, 1e-12);
    // The order of the points is part of the result: for these normals the one with positive y
    // comes first.
    ExpectPoint(out[0], 0, 1, 0, 1e-12);
    ExpectPoint(out[1], 0, -1, 0, 1e-12);
}

TEST_F(CirclePlane, ChordPointsOfAnOffsetPlane) {
    // At x = 0.6 half the chord is sqrt(1 - 0.36) = 0.8.
    ASSERT_EQ(Cut(0.6), 2);
    ExpectPoint(out[0], 0.6, 0.8, 0, 1e-12);
    ExpectPoint(out[1], 0.6, -0.8, 0, 1e-12);
}

TEST_F(CirclePlane, TangentPlaneGivesOnePointTwice) {
    // A plane within the tolerance of the radius counts as touching. The expected x is the plane's
    // offset and not the radius, so at 1.00005 the point lies on the plane and slightly outside
    // the circle.
    for (double offset : {1.0, 1.00005, 0.99995}) {
        SCOPED_TRACE(offset);
        ASSERT_EQ(Cut(offset), 1);
        ExpectPoint(out[0], offset, 0, 0, 1e-12);
        ExpectPoint(out[1], offset, 0, 0, 1e-12);
    }
}

TEST_F(CirclePlane, NoPointsLeaveTheOriginInBothOutputs) {
    struct Case {
        const char* name;
        MILUnitVector a, n;
        double offset;
    } const cases[] = {
        {"plane beyond the radius", MILUnitVector(0, 0, 1), MILUnitVector(1, 0, 0), 1.5},
        {"parallel planes", MILUnitVector(0, 0, 1), MILUnitVector(0, 0, -1), 0},
        {"circle without a normal", MILZeroUnitVector, MILUnitVector(1, 0, 0), 0},
        {"plane without a normal", MILUnitVector(0, 0, 1), MILZeroUnitVector, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double radius = 1.0;
        out[0] = out[1] = MILPosition(9, 9, 9);
        EXPECT_EQ(MILIntersectCirclePlane({0, 0, 0}, &radius, c.a, {c.offset, 0, 0}, c.n, out), 0);
        ExpectExactly(out[0].AsVector(), 0, 0, 0);
        ExpectExactly(out[1].AsVector(), 0, 0, 0);
    }
    EXPECT_EQ(MILIntersectCirclePlane({0, 0, 0}, nullptr, MILZAxis, {0, 0, 0}, MILXAxis, out), 0);
    ExpectExactly(out[0].AsVector(), 0, 0, 0);
}

TEST_F(CirclePlane, TiltedCircleMeetsThePlaneOnItsRim) {
    double radius = 2.0;
    const MILPosition centre(1, 1, 1);
    // In the circle's plane y + z = 2, so z = 1.5 means y = 0.5. The cut runs about 0.707 from the
    // centre, well within the radius of 2, and meets the circle twice.
    ASSERT_EQ(MILIntersectCirclePlane(centre, &radius, MILUnitVector(0, 1, 1), {0, 0, 1.5}, MILZAxis, out),
              2);
    // Distance from the centre, height and the circle's own plane together determine the points,
    // so their coordinates need not be spelled out.
    for (const MILPosition& p : out) {
        EXPECT_NEAR(MILDistance(p, centre), 2.0, 1e-12);
        EXPECT_NEAR(p.Z(), 1.5, 1e-12);
        EXPECT_TRUE(p.IsOnPlane(centre, MILVector(0, 1, 1)));
    }
}

} // namespace
