// The point-set tests and line operations the recognisers share.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MIL/Common/KMIL/MILOption.h"
#include "simgeom/SimGeomPointSets.h"
#include "simgeom/SimGeomTolerance.h"

namespace {

// Checks the tests that decide whether points lie on a plane, line or circle, the line operations
// beside them, and the tolerance predicates. Points come from two generators with known geometry,
// and a rejected set usually differs from an accepted one by a single moved point, which ties the
// refusal to that point. Tolerances and the relative-mode option are global, so the fixture resets
// both after a test.
class PointSets : public ::testing::Test {
protected:
    void SetUp() override { ResetSimGeomState(); }
    void TearDown() override {
        ResetSimGeomState();
        MILResetLayerOptions();
    }
};

// Starts at (1, 2, -1) and steps by (1, 2, 0), so the unit direction is (1, 2, 0) / sqrt(5) and
// sample i has X = 1 + i.
std::vector<MILPosition> OnLine(int n) {
    std::vector<MILPosition> p;
    for (int i = 0; i < n; ++i)
        p.emplace_back(1.0 + i, 2.0 + 2.0 * i, -1.0);
    return p;
}

// Starts at (radius, 0, z) in steps of 0.1 radians; 20 points cover 1.9 radians, an open arc.
std::vector<MILPosition> OnCircle(double radius, int n, double z = 0.0) {
    std::vector<MILPosition> p;
    for (int i = 0; i < n; ++i)
        p.emplace_back(radius * std::cos(0.1 * i), radius * std::sin(0.1 * i), z);
    return p;
}

TEST_F(PointSets, TooFewPointsAreRefusedWithTheOutputsUntouched) {
    const std::vector<MILPosition> p = OnLine(2);
    // Recognisable values that a refused call must leave in place.
    MILPosition root(9, 9, 9);
    MILUnitVector direction = MILXAxis;
    MILVector radius(9, 9, 9);
    EXPECT_FALSE(PointsOnPlane(p.data(), 2, root, direction));
    EXPECT_FALSE(PointsOnLine(p.data(), 1, root, direction));
    EXPECT_FALSE(PointsOnCircle(p.data(), 2, root, radius, direction));
    EXPECT_EQ(root.X(), 9.0);
    EXPECT_EQ(direction.X(), 1.0);
}

TEST_F(PointSets, PlaneNeedsAPointOffTheLine) {
    MILPosition root;
    MILUnitVector normal;
    const std::vector<MILPosition> line = OnLine(5);
    // Collinear points lie on infinitely many planes and coincident ones on even more, so neither
    // set fixes a normal.
    EXPECT_FALSE(PointsOnPlane(line.data(), 5, root, normal));
    const std::vector<MILPosition> same(4, MILPosition(1, 1, 1));
    EXPECT_FALSE(PointsOnPlane(same.data(), 4, root, normal));

    // A repeat of the first point has no direction and passes.
    const std::vector<MILPosition> flat = {{0, 0, 2}, {4, 0, 2}, {0, 3, 2}, {0, 0, 2}, {1, 1, 2}};
    ASSERT_TRUE(PointsOnPlane(flat.data(), 5, root, normal));
    EXPECT_EQ(root.Z(), 2.0);
    EXPECT_EQ(std::fabs(normal.Z()), 1.0);
    std::vector<MILPosition> bent = flat;
    // The last point rises 0.01 over a distance of about 1.41 from the first, a slope near 0.007,
    // which is above the angular tolerance of 0.0001.
    bent.back().SetZ(2.01);
    EXPECT_FALSE(PointsOnPlane(bent.data(), 5, root, normal));
}

TEST_F(PointSets, LineUsesTheThirdsAndTestsEveryPoint) {
    std::vector<MILPosition> p = OnLine(20);
    MILPosition root;
    MILUnitVector direction;
    ASSERT_TRUE(PointsOnLine(p.data(), 20, root, direction));
    // 20 / 3 is 6 in whole numbers, and sample 6 has X = 1 + 6.
    EXPECT_EQ(root.X(), 7.0); // sample 6
    EXPECT_NEAR(direction.Y(), 2.0 / std::sqrt(5.0), 1e-15);
    // Both ends and the last but one are each lifted by 0.1. None of them is the root sample, so
    // the fit has to test them against the line.
    for (int off : {0, 18, 19}) {
        SCOPED_TRACE(off);
        std::vector<MILPosition> bent = p;
        bent[off].SetZ(-0.9);
        EXPECT_FALSE(PointsOnLine(bent.data(), 20, root, direction));
    }
}

TEST_F(PointSets, ClosedOrCollapsedLines) {
    // The first two points are 0.00005 apart, closer than the fine tolerance, yet this near repeat
    // does not make the fit fail. Five equal points do, since no pair gives a direction.
    const std::vector<MILPosition> closed = {{0, 0, 0}, {0.00005, 0, 0}, {1, 0, 0}};
    MILPosition root;
    MILUnitVector direction;
    ASSERT_TRUE(PointsOnLine(closed.data(), 3, root, direction));
    EXPECT_EQ(direction.X(), 1.0);
    const std::vector<MILPosition> same(5, MILPosition(1, 2, 3));
    EXPECT_FALSE(PointsOnLine(same.data(), 5, root, direction));
}

TEST_F(PointSets, CircleGivesCentreRadiusVectorAndAxis) {
    const std::vector<MILPosition> p = OnCircle(5.0, 20, 3.0);
    MILPosition centre;
    MILVector radius;
    MILUnitVector axis;
    ASSERT_TRUE(PointsOnCircle(p.data(), 20, centre, radius, axis));
    EXPECT_NEAR(centre.X(), 0.0, 1e-12);
    EXPECT_NEAR(centre.Z(), 3.0, 1e-12);
    // The radius vector runs from the centre to the first sample, (5, 0, 3).
    EXPECT_NEAR(radius.X(), 5.0, 1e-12);
    EXPECT_NEAR(std::fabs(axis.Z()), 1.0, 1e-15);

    // Just past the upper radius limit of a million.
    const std::vector<MILPosition> huge = OnCircle(1000001.0, 20);
    EXPECT_FALSE(PointsOnCircle(huge.data(), 20, centre, radius, axis));
    const std::vector<MILPosition> line = OnLine(6);
    EXPECT_FALSE(PointsOnCircle(line.data(), 6, centre, radius, axis));
    std::vector<MILPosition> oval = p;
    // Moves one sample out by 0.2 percent, from 5 to 5.01, twice what a relative tolerance of
    // 0.001 would allow.
    oval[10] = MILPosition(oval[10].X() * 1.002, oval[10].Y() * 1.002, 3.0);
    EXPECT_FALSE(PointsOnCircle(oval.data(), 20, centre, radius, axis));
}

TEST_F(PointSets, IntersectLinesGivesTheNearestPointOfTheSecond) {
    MILPosition out(9, 9, 9);
    // Both points come first, then both directions. Parallel lines return 0 and leave the output
    // alone.
    EXPECT_EQ(SimGeomIntersectLines(MILPosition(), MILPosition(0, 1, 0), MILXAxis, MILXAxis, out), 0);
    EXPECT_EQ(out.X(), 9.0);
    // The lines pass each other 1 apart in Z. The nearest points are (2, 0, 0) on the first and
    // (2, 0, 1) on the second, so Z = 1 shows which one is returned.
    ASSERT_EQ(SimGeomIntersectLines(MILPosition(0, 0, 0), MILPosition(2, 5, 1), MILXAxis, MILYAxis, out), 1);
    EXPECT_DOUBLE_EQ(out.X(), 2.0);
    EXPECT_DOUBLE_EQ(out.Y(), 0.0);
    EXPECT_DOUBLE_EQ(out.Z(), 1.0);
    // The height along the axis drops out: sqrt(3 * 3 + 4 * 4) = 5.
    EXPECT_DOUBLE_EQ(SimGeomPointLineDistance(MILPosition(3, 4, 7), MILPosition(0, 0, 1), MILZAxis), 5.0);
}

TEST_F(PointSets, PredicatesFollowTheToleranceAndTheOption) {
    // The bound is 0.001 * 10 = 0.01, so 0.009 passes and 0.011 fails. A negative reference makes
    // the bound negative and nothing matches.
    EXPECT_TRUE(SimGeomEqualRelative(10.009, 10.0));
    EXPECT_FALSE(SimGeomEqualRelative(10.011, 10.0));
    EXPECT_FALSE(SimGeomEqualRelative(-10.0, -10.0001));
    EXPECT_TRUE(SimGeomIsZero(0.001));
    EXPECT_FALSE(SimGeomIsZero(0.0011));
    EXPECT_TRUE(SimGeomIsZeroFine(-0.0001));
    EXPECT_TRUE(SimGeomAtMost(0.5e-8, 0.0));
    EXPECT_FALSE(SimGeomAtMost(2e-8, -1.0));

    // With the option at 0 the bounds are the fixed 1e-8 and 1e-11, not scaled by the reference,
    // which is why -10 can now match a value 1e-9 away.
    ASSERT_TRUE(MILSetOption(MIL_OPTION_RELATIVE_SIMGEOM_TOLERANCE, 0));
    EXPECT_TRUE(SimGeomIsZero(1e-8));
    EXPECT_FALSE(SimGeomIsZero(1.1e-8));
    EXPECT_TRUE(SimGeomIsZeroFine(1e-11));
    EXPECT_FALSE(SimGeomIsZeroFine(1.1e-11));
    EXPECT_FALSE(SimGeomEqualRelative(10.009, 10.0));
    EXPECT_TRUE(SimGeomEqualRelative(-10.0, -10.000000001));
    EXPECT_FALSE(SimGeomEqualRelativeFine(1.0, 1.0 + 1e-10));
    ASSERT_TRUE(MILSetOption(MIL_OPTION_RELATIVE_SIMGEOM_TOLERANCE, 1));
    EXPECT_TRUE(SimGeomIsZero(0.001));
    // A value other than 0 or 1 is refused and the mode set before it stays.
    EXPECT_FALSE(MILSetOption(MIL_OPTION_RELATIVE_SIMGEOM_TOLERANCE, 2));
    EXPECT_TRUE(SimGeomUseTolerances);
    MILSetOption(MIL_OPTION_RELATIVE_SIMGEOM_TOLERANCE, 0);
    MILResetLayerOptions();
    EXPECT_TRUE(SimGeomUseTolerances);
}

TEST_F(PointSets, ToleranceSetterCapsAtOneHundredth) {
    // 0.05 is cut to 0.01, and the angular tolerance is a tenth of the capped value, not of the
    // one asked for.
    EXPECT_EQ(SetSimGeomTolerance(0.05), 1);
    EXPECT_EQ(SimGeomLinearTolerance, 0.01);
    EXPECT_EQ(SimGeomAngularTolerance, 0.001);
    SetSimGeomTolerance(0.002);
    EXPECT_EQ(SimGeomLinearTolerance, 0.002);
    EXPECT_EQ(SimGeomAngularTolerance, 0.0002);
    // The predicates read the current tolerance, so the new bound applies at once.
    EXPECT_TRUE(SimGeomIsZero(0.002));
    ResetSimGeomState();
    EXPECT_EQ(SimGeomLinearTolerance, 0.001);
    EXPECT_EQ(SimGeomAngularTolerance, 0.0001);
}

} // namespace
