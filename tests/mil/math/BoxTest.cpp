/*
 * Checks axis-aligned boxes, held as one interval per axis, and their two-range counterpart in
 * parameter space. Two special operands run through the tests and must not be confused: a null
 * pointer stands for the whole space, while a default-built box is empty. Expected corners are
 * worked out by hand and go through ExpectCorners, which reads Low and High even from an empty
 * box. Tests don't depend on each other; those that modify a box start from a copy of the shared
 * cube or from a box of their own.
 */
#include "MIL/Common/KMIL/MILBox.h"
#include "MIL/Common/KMIL/MILMatrix.h"
#include "MIL/Common/KMIL/MILParBox.h"
#include "mil/math/MathExpect.h"

#include <gtest/gtest.h>

namespace {

const MILBox UnitCube(MILPosition(0, 0, 0), MILPosition(1, 1, 1));

// The corners expected in these tests are whole numbers, halves or quarters, which a double holds
// exactly, so no rounding allowance is needed.
void ExpectCorners(const MILBox& box, const MILPosition& low, const MILPosition& high) {
    ExpectExactly(box.Low().AsVector(), low.X(), low.Y(), low.Z());
    ExpectExactly(box.High().AsVector(), high.X(), high.Y(), high.Z());
}

TEST(Boxes, ConstructionOrdersCornersPerAxis) {
    // Each axis is sorted by itself: x 3 and 1 become 1 to 3, y stays 0 to 2, z 5 and -1 become -1
    // to 5. Neither given corner is a corner of the result's low or high end.
    MILBox box(MILPosition(3, 0, 5), MILPosition(1, 2, -1));
    ExpectCorners(box, {1, 0, -1}, {3, 2, 5});
    ExpectExactly(box.Mid().AsVector(), 2, 1, 2);
    ExpectCorners(MILBox(MILPosition(1, 2, 3)), {1, 2, 3}, {1, 2, 3});
    EXPECT_TRUE(MILBox().IsEmpty());
    EXPECT_FALSE(UnitCube.IsEmpty());

    MILBox partly = UnitCube;
    // One empty axis is enough to make the whole box empty, though x still holds 0 to 1.
    partly.SetYRange(MILInterval());
    EXPECT_TRUE(partly.IsEmpty());
    EXPECT_EQ(partly.XRange().High(), 1.0);
}

TEST(Boxes, NullBoxIsTheWholeSpace) {
    const MILBox empty;
    const MILBox* none = nullptr;
    for (const MILBox* other : {&UnitCube, &empty}) {
        SCOPED_TRACE(other == &empty ? "empty" : "cube");
        EXPECT_TRUE(MILBox::MILBoxContains(none, other));
        // Not even the empty box turns this round: no box given here contains the whole space.
        EXPECT_FALSE(MILBox::MILBoxContains(other, none));
        EXPECT_FALSE(other->MILBoxContains(none));
        // The null operand decides before emptiness is considered, so even the empty box overlaps
        // it. Against a real box the empty one overlaps nothing.
        EXPECT_TRUE(MILBoxesOverlap(none, other));
        EXPECT_TRUE(MILBoxesOverlap(other, none));
    }
    EXPECT_TRUE(MILBox::MILBoxContains(none, none));
    EXPECT_TRUE(MILBox::MILBoxContainsPosition(none, {1e9, -1e9, 0}));
    EXPECT_FALSE(MILBox::IsEmpty(none));
    // An unbounded range is known by its kind alone. Its stored bounds read 1 and 0, the same as
    // an empty range's, so code must check the kind before using them.
    EXPECT_EQ(MILBox::XRange(none).Kind(), MIL_INTERVAL_UNBOUNDED);
    EXPECT_EQ(MILBox::YRange(none).Low(), 1.0);
    EXPECT_EQ(MILBox::ZRange(none).High(), 0.0);
    EXPECT_EQ(MILBox::XRange(&UnitCube).High(), 1.0);
}

TEST(Boxes, IntersectionWithAbsentOperands) {
    const MILBox shifted(MILPosition(0.5, 0.5, 0.5), MILPosition(2, 2, 2));
    // The larger low and the smaller high are kept on each axis: 0 and 0.5 give 0.5, 1 and 2 give
    // 1.
    ExpectCorners(MILIntersectBoxes(&UnitCube, &shifted), {0.5, 0.5, 0.5}, {1, 1, 1});
    ExpectCorners(MILIntersectBoxes(nullptr, &shifted), {0.5, 0.5, 0.5}, {2, 2, 2});
    ExpectCorners(MILIntersectBoxes(&shifted, nullptr), {0.5, 0.5, 0.5}, {2, 2, 2});

    // With both operands absent the result is a real box with three unbounded axes, not a null
    // one, and it must still contain any finite box.
    MILBox whole = MILIntersectBoxes(nullptr, nullptr);
    for (const MILInterval& axis : {whole.XRange(), whole.YRange(), whole.ZRange()})
        EXPECT_EQ(axis.Kind(), MIL_INTERVAL_UNBOUNDED);
    EXPECT_TRUE(whole.MILBoxContains(&shifted));

    MILBox box = UnitCube;
    box &= nullptr;
    ExpectCorners(box, {0, 0, 0}, {1, 1, 1});
    box &= &shifted;
    ExpectCorners(box, {0.5, 0.5, 0.5}, {1, 1, 1});
    const MILBox apart(MILPosition(3, 3, 3), MILPosition(4, 4, 4));
    // On each axis the low would be 3 and the high 1, which is an empty range.
    EXPECT_TRUE(MILIntersectBoxes(&UnitCube, &apart).IsEmpty());
}

TEST(Boxes, ContainmentOverlapAndPointTests) {
    // Sticks out of the cube by 5e-7 at both z ends, which containment forgives; the next box
    // sticks out by 1e-5, which it does not.
    const MILBox inner(MILPosition(0.2, 0.2, -0.0000005), MILPosition(0.8, 0.8, 1.0000005));
    const MILBox poking(MILPosition(0.2, 0.2, 0), MILPosition(0.8, 0.8, 1.00001));
    // The gap to the cube is 5e-7 in x and still counts as touching; the 1e-5 gap of the next box
    // does not.
    const MILBox touching(MILPosition(1.0000005, 0, 0), MILPosition(2, 1, 1));
    const MILBox apart(MILPosition(1.00001, 0, 0), MILPosition(2, 1, 1));
    EXPECT_TRUE(UnitCube.MILBoxContains(&inner));
    EXPECT_FALSE(UnitCube.MILBoxContains(&poking));
    EXPECT_FALSE(inner.MILBoxContains(&UnitCube));
    EXPECT_TRUE(MILBoxesOverlap(&UnitCube, &touching));
    EXPECT_FALSE(MILBoxesOverlap(&UnitCube, &apart));
    EXPECT_TRUE(UnitCube.MILBoxContainsPosition({1.000001, 0, -0.000001}));
    EXPECT_FALSE(UnitCube.MILBoxContainsPosition({0.5, 1.00001, 0.5}));
    const MILBox empty;
    EXPECT_FALSE(MILBoxesOverlap(&UnitCube, &empty));
}

TEST(Boxes, SameBoxComparesCornersWithPositionTolerance) {
    // Each corner is off by 0.5e-4 per axis, about 0.87e-4 in distance, and passes. The 2e-4 shift
    // in the next box fails. This tolerance is far wider than the one for containment.
    const MILBox close(MILPosition(0.5e-4, 0.5e-4, 0.5e-4), MILPosition(1.00005, 1.00005, 1.00005));
    const MILBox off(MILPosition(0, 0, 0), MILPosition(1, 1.0002, 1));
    EXPECT_TRUE(UnitCube.MILSameBox(close));
    EXPECT_TRUE(close.MILSameBox(UnitCube));
    EXPECT_FALSE(UnitCube.MILSameBox(off));
}

TEST(Boxes, EnlargeWidensEveryAxisEvenEmptyOnes) {
    MILBox box = UnitCube;
    box.Enlarge(0.5);
    ExpectCorners(box, {-0.5, -0.5, -0.5}, {1.5, 1.5, 1.5});

    MILBox empty;
    // Enlarging works on the stored bounds without asking whether the box is empty: low 1 - 0.25 =
    // 0.75 and high 0 + 0.25 = 0.25, still the wrong way round.
    empty.Enlarge(0.25);
    EXPECT_TRUE(empty.IsEmpty());
    ExpectCorners(empty, {0.75, 0.75, 0.75}, {0.25, 0.25, 0.25});
    // The second step brings both bounds to 0.5, so the empty box has become a single point and is
    // no longer empty.
    empty.Enlarge(0.25);
    EXPECT_FALSE(empty.IsEmpty());
    ExpectCorners(empty, {0.5, 0.5, 0.5}, {0.5, 0.5, 0.5});
}

TEST(Boxes, UnionShiftAndScale) {
    const MILBox other(MILPosition(2, -1, 0), MILPosition(3, 0, 0.5));
    ExpectCorners(MILUniteBoxes(UnitCube, other), {0, -1, 0}, {3, 1, 1});
    // The empty operand must be left out, not merged by its bounds: its stored low of 1 would
    // otherwise pull x down from 2 to 1.
    ExpectCorners(MILUniteBoxes(MILBox(), other), {2, -1, 0}, {3, 0, 0.5});
    ExpectCorners(MILBoxPlusVector(UnitCube, {1, 2, 3}), {1, 2, 3}, {2, 3, 4});
    ExpectCorners(MILVectorPlusBox({1, 2, 3}, UnitCube), {1, 2, 3}, {2, 3, 4});
    ExpectCorners(MILBoxMinusVector(UnitCube, {1, 2, 3}), {-1, -2, -3}, {0, -1, -2});
    // A negative factor swaps the ends, 0 to 1 becoming 0 to -2, so they have to be sorted again.
    ExpectCorners(MILScaleBox(UnitCube, -2), {-2, -2, -2}, {0, 0, 0});
    ExpectCorners(MILScalarTimesBox(3, UnitCube), {0, 0, 0}, {3, 3, 3});
    ExpectCorners(MILDivideBox(UnitCube, 4), {0, 0, 0}, {0.25, 0.25, 0.25});
}

TEST(Boxes, ImageUnderMatrixBoundsTheImagedCorners) {
    const MILBox box(MILPosition(0, 0, 0), MILPosition(1, 2, 3));
    // Row vectors: the rows are the images of the axes; x goes to y, y to -x.
    MILMatrix quarterTurn = MILMatrixFromRows({0, 1, 0}, {-1, 0, 0}, {0, 0, 1});
    // The corner (1, 2, 3) goes to (-2, 1, 3), so x spans -2 to 0 and y 0 to 1. A null matrix
    // leaves the box as it is.
    ExpectCorners(MILBoxTimesMatrix(box, &quarterTurn), {-2, 0, 0}, {0, 1, 3});
    ExpectCorners(MILBoxTimesMatrix(box, nullptr), {0, 0, 0}, {1, 2, 3});

    // Here y becomes x + y, so the far corner (1, 2, 3) lands on (1, 3, 3).
    MILMatrix shear = MILMatrixFromRows({1, 1, 0}, {0, 1, 0}, {0, 0, 1});
    MILBox sheared = box;
    sheared *= &shear;
    ExpectCorners(sheared, {0, 0, 0}, {1, 3, 3});
}

TEST(Boxes, ProjectionOntoADirection) {
    const MILBox box(MILPosition(0, 0, 0), MILPosition(1, 2, 3));
    // The range of x - y over the box: lowest at 0 - 2 = -2, highest at 1 - 0 = 1.
    MILInterval range = MILProjectBox(MILVector(1, -1, 0), box);
    EXPECT_EQ(range.Low(), -2.0);
    EXPECT_EQ(range.High(), 1.0);
    EXPECT_EQ(range.Kind(), MIL_INTERVAL_FINITE);
    // The direction is not normalised, so its length scales the range: 2 * 3 = 6.
    EXPECT_EQ(MILProjectBox(box, MILVector(0, 0, 2)).High(), 6.0);
}

TEST(Boxes, ExtremeCornerKeepsTheFirstOfEquals) {
    const MILBox box(MILPosition(0, 0, 0), MILPosition(1, 2, 3));
    ExpectExactly(box.ExtremeCorner({1, 1, 1}).AsVector(), 1, 2, 3);
    ExpectExactly(box.ExtremeCorner({-1, 0, 0}).AsVector(), 0, 0, 0);
    // All four corners with y = 2 tie, and (1, 2, 0) is the first one met. For z below it is (0,
    // 2, 3), so the order in which corners are visited is part of the result.
    ExpectExactly(box.ExtremeCorner({0, 1, 0}).AsVector(), 1, 2, 0);
    ExpectExactly(box.ExtremeCorner({0, 0, 1}).AsVector(), 0, 2, 3);
    ExpectExactly(box.ExtremeCorner({0, 0, 0}).AsVector(), 0, 0, 0);
}

TEST(Boxes, BoundingBoxOfPoints) {
    const MILPosition points[] = {{1, 5, -1}, {-2, 0, 3}, {0, 7, 0}};
    ExpectCorners(MILBoundingBox(points, 3), {-2, 0, -1}, {1, 7, 3});
    ExpectCorners(MILBoundingBox(points, 1), {1, 5, -1}, {1, 5, -1});
    // No points, or a null array whatever the count, gives the point box at the origin rather than
    // an empty box.
    ExpectCorners(MILBoundingBox(points, 0), {0, 0, 0}, {0, 0, 0});
    ExpectCorners(MILBoundingBox(nullptr, 3), {0, 0, 0}, {0, 0, 0});
}

TEST(Boxes, ProjectionOntoAPlaneFlattensTheBox) {
    // The plane is z = 5, so z collapses to 5 while x and y are kept. The normal's length of 2
    // must not affect the result.
    MILBox flat = MILProjectBoxOnPlane(UnitCube, {0, 0, 5}, MILVector(0, 0, 2));
    ExpectCorners(flat, {0, 0, 5}, {1, 1, 5});
}

TEST(ParameterBoxes, FollowTheBoxRulesOnTwoRanges) {
    // The corners are given high first and are sorted per range, as for boxes in space.
    const MILParBox unit(MILParPos(1, 1), MILParPos(0, 0));
    EXPECT_EQ(unit.Low().u.Value(), 0.0);
    EXPECT_EQ(unit.High().v.Value(), 1.0);
    EXPECT_EQ(unit.Mid().u.Value(), 0.5);
    EXPECT_TRUE(MILParBox().URange().IsEmpty());
    EXPECT_EQ(MILParBox(MILParPos(2, 3)).VRange().Low(), 3.0);

    const MILParBox* none = nullptr;
    EXPECT_TRUE(MILParBox::ContainsParPos(none, MILParPos(9, 9)));
    EXPECT_TRUE(MILParBox::Contains(none, &unit));
    EXPECT_FALSE(unit.Contains(none));
    EXPECT_TRUE(MILParBoxesOverlap(none, &unit));
    EXPECT_TRUE(unit.ContainsParPos(MILParPos(1.000001, 0)));
    EXPECT_FALSE(unit.ContainsParPos(MILParPos(1.00001, 0)));

    const MILParBox half(MILInterval(0.5, 2), MILInterval(-1, 0.5));
    // u is 0.5 to 1 and v is 0 to 0.5, each range cut on its own.
    MILParBox both = MILIntersectParBoxes(&unit, &half);
    EXPECT_EQ(both.URange().Low(), 0.5);
    EXPECT_EQ(both.VRange().High(), 0.5);
    EXPECT_EQ(MILIntersectParBoxes(none, &half).URange().High(), 2.0);
    EXPECT_EQ(MILIntersectParBoxes(&half, none).VRange().Low(), -1.0);
    EXPECT_EQ(MILIntersectParBoxes(none, none).URange().Kind(), MIL_INTERVAL_UNBOUNDED);
    EXPECT_FALSE(unit.Contains(&half));
    // The union runs over u 0 to 2 and v -1 to 1, so it holds the half that unit alone did not.
    EXPECT_TRUE(MILUniteParBoxes(unit, half).Contains(&half));
    EXPECT_TRUE(MILParBoxesOverlap(&unit, &half));

    MILParBox moved = MILParBoxPlusParVector(unit, MILParVector(2, 0));
    EXPECT_EQ(moved.URange().Low(), 2.0);
    EXPECT_EQ(MILParBoxPlusParVector(MILParVector(0, 1), unit).VRange().High(), 2.0);
    EXPECT_EQ(MILParBoxMinusParVector(unit, MILParVector(2, 0)).URange().High(), -1.0);
    EXPECT_FALSE(MILParBoxesOverlap(&unit, &moved));

    // The range of u - v over the unit square, from 0 - 1 to 1 - 0.
    MILInterval projected = MILProjectParBox(MILParVector(1, -1), unit);
    EXPECT_EQ(projected.Low(), -1.0);
    EXPECT_EQ(projected.High(), 1.0);
    EXPECT_EQ(MILProjectParBox(unit, MILParVector(2, 0)).High(), 2.0);

    MILParBox inPlace = unit;
    // Intersecting with the whole space changes nothing.
    inPlace &= none;
    EXPECT_EQ(inPlace.URange().High(), 1.0);
}

} // namespace
