/*
 * Checks matrices and the transforms built from them, including composition, inversion and the
 * text dump. Vectors are rows multiplied from the left, so a product applies its left factor
 * first. A transform keeps an affine matrix, a translation, a scale factor and three flags for
 * rotation, reflection and stretch. A point goes through the matrix, then the scale, then the
 * translation; vectors skip the translation, and directions skip the scale as well. A null
 * transform stands for the identity.
 */
#include "MIL/Common/KMIL/MILMatrix.h"
#include "MIL/Common/KMIL/MILTransform.h"
#include "MIL/Common/KMIL/MILVectorMath.h"
#include "mil/math/MathExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Expected values are written row by row, with the row as first index. An error of 0 demands
// equality.
void ExpectMatrix(const MILMatrix& m, const double (&e)[3][3], double error = 1e-12) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(m.GetElement(i, j), e[i][j], error) << "element " << i << ", " << j;
}

// The bare triples in the calls below follow this order: rotation, reflection, stretch.
void ExpectFlags(const MILTransform& t, int rotation, int reflection, int stretch) {
    EXPECT_EQ(t.RotationFlag(), rotation);
    EXPECT_EQ(t.ReflectionFlag(), reflection);
    EXPECT_EQ(t.StretchFlag(), stretch);
}

const double Unit[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

TEST(Matrices, ConstructionAndProducts) {
    MILMatrix zero;
    ExpectMatrix(zero, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 0);
    ExpectMatrix(MILScalarMatrix(1), Unit, 0);
    ExpectMatrix(MILDiagonalMatrix(1, 2, 3), {{1, 0, 0}, {0, 2, 0}, {0, 0, 3}}, 0);
    MILMatrix a = MILMatrixFromRows({1, 2, 3}, {4, 5, 6}, {7, 8, 10});
    ExpectMatrix(a.Transpose(), {{1, 4, 7}, {2, 5, 8}, {3, 6, 10}}, 0);
    MILMatrix b = MILMatrixFromRows({0, 1, 0}, {1, 0, 0}, {0, 0, 2});
    // Multiplying by b on the right exchanges the first two columns and doubles the third, so the
    // row (1, 2, 3) becomes (2, 1, 6). On the left it would exchange rows, so these numbers also
    // fix the order of the operands.
    ExpectMatrix(MILMatrixProduct(a, b), {{2, 1, 6}, {5, 4, 12}, {8, 7, 20}}, 0);
    a *= b;
    ExpectMatrix(a, {{2, 1, 6}, {5, 4, 12}, {8, 7, 20}}, 0);
    a.SetZero();
    EXPECT_EQ(a.GetElement(2, 2), 0.0);
    a.SetElement(1, 2, 5);
    EXPECT_EQ(a.GetElement(1, 2), 5.0);
}

TEST(Matrices, RowAndColumnProductsDiffer) {
    MILMatrix m = MILMatrixFromRows({1, 2, 3}, {4, 5, 6}, {7, 8, 9});
    // With the vector on the left, (1, 0, 0) picks the first row; with the matrix on the left, it
    // picks the first column. For (0, 1, 1) the same rule adds two rows, 11, 13, 15, or two
    // columns, 5, 11, 17.
    ExpectExactly(MILVectorTimesMatrix({1, 0, 0}, m), 1, 2, 3);
    ExpectExactly(MILMatrixTimesVector(m, {1, 0, 0}), 1, 4, 7);
    ExpectExactly(MILPositionTimesMatrix({0, 1, 1}, m).AsVector(), 11, 13, 15);
    ExpectExactly(MILMatrixTimesPosition(m, {0, 1, 1}).AsVector(), 5, 11, 17);
    MILVector v(0, 0, 1);
    // The compound form multiplies as a row vector and so yields the third row. The column form
    // would give 3, 6, 9.
    v *= m;
    ExpectExactly(v, 7, 8, 9);
    MILPosition p(0, 0, 1);
    p *= m;
    ExpectExactly(p.AsVector(), 7, 8, 9);
}

// Seen against the axis, a quarter turn about z takes x to y, and reversing the axis takes it to
// -y. The axis of length 5 shows that its length has no influence.
TEST(Matrices, RotationTurnsCounterClockwiseAboutTheAxis) {
    struct Case {
        MILVector axis, in, out;
    } const cases[] = {
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},   {{0, 0, 5}, {0, 1, 0}, {-1, 0, 0}},
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},   {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, 0, -1}, {1, 0, 0}, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "axis " << c.axis.X() << " " << c.axis.Y() << " " << c.axis.Z());
        MILVector image = MILVectorTimesMatrix(c.in, MILRotationMatrix(Pi / 2, c.axis));
        ExpectVector(image, c.out.X(), c.out.Y(), c.out.Z(), 1e-15);
    }
    // With no angle the axis does not matter, and even one of length zero must give the exact unit
    // matrix.
    ExpectMatrix(MILRotationMatrix(0, {0, 0, 0}), Unit, 0);
}

TEST(Matrices, ReflectionMirrorsInThePlaneOfTheNormal) {
    ExpectMatrix(MILReflectionMatrix({0, 0, 2}), {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}});
    // The unit normal n is (1, 1, 0) / sqrt(2). Subtracting 2 (v.n) n = (1, 1, 0) from (1, 0, 0)
    // leaves (0, -1, 0).
    ExpectVector(MILVectorTimesMatrix({1, 0, 0}, MILReflectionMatrix({1, 1, 0})), 0, -1, 0, 1e-15);
}

TEST(Transforms, ConstructorsSetPartsAndFlags) {
    MILTransform identity;
    ExpectMatrix(identity.AffineRef(), Unit, 0);
    ExpectExactly(identity.TranslationRef(), 0, 0, 0);
    EXPECT_EQ(identity.ScalingRef(), 1.0);
    ExpectFlags(identity, 0, 0, 0);

    // Uniform scaling is held in the scale factor alone and does not count as a stretch.
    MILTransform scaling = MILScalingTransform(3);
    EXPECT_EQ(scaling.ScalingRef(), 3.0);
    ExpectFlags(scaling, 0, 0, 0);

    // The flags are taken from the arguments and not worked out from the matrix: this matrix only
    // mirrors in z, yet the rotation flag is set as requested.
    MILTransform made = MILMakeTransform(MILDiagonalMatrix(1, 1, -1), {1, 2, 3}, 2, true, true, false);
    ExpectFlags(made, 1, 1, 0);
    ExpectExactly(made.TranslationRef(), 1, 2, 3);

    MILTransform copied(&made);
    EXPECT_TRUE(copied == made);
    ExpectFlags(copied, 1, 1, 0);
    // A null source gives the identity.
    MILTransform fromNull(static_cast<const MILTransform*>(nullptr));
    EXPECT_TRUE(fromNull == identity);

    // The factor 2 moves into the scale, leaving 1, 0, 0 in the matrix. With three zeros there is
    // nothing to divide by, so the matrix and the scale are both zero.
    MILTransform stretch = MILStretchTransform(2, 0, 0);
    ExpectMatrix(stretch.AffineRef(), {{1, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 0);
    EXPECT_EQ(stretch.ScalingRef(), 2.0);
    ExpectFlags(stretch, 0, 0, 1);
    MILTransform nothing = MILStretchTransform(0, 0, 0);
    ExpectMatrix(nothing.AffineRef(), {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 0);
    EXPECT_EQ(nothing.ScalingRef(), 0.0);
    ExpectFlags(nothing, 0, 0, 1);

    ExpectExactly(MILTranslationTransform({1, 2, 3}).TranslationRef(), 1, 2, 3);
}

TEST(Transforms, RotationFlagFollowsTheAngle) {
    MILTransform none = MILRotationTransform(0, {0, 0, 1});
    ExpectFlags(none, 0, 0, 0);
    ExpectMatrix(none.AffineRef(), Unit, 0);
    MILTransform quarter = MILRotationTransform(Pi / 2, {0, 0, 1});
    ExpectFlags(quarter, 1, 0, 0);
    ExpectPoint(MILTransformPosition({1, 0, 0}, &quarter), 0, 1, 0, 1e-15);
}

TEST(Transforms, ReflectionRotatesUnlessTheNormalIsAnAxis) {
    // The rotation flag stays clear only when the normal lies exactly along an axis, whatever its
    // length or sense. There is no tolerance: a component of 1e-20 already sets the flag.
    struct Case {
        MILVector normal;
        int rotation;
    } const cases[] = {{{0, 0, 2}, 0}, {{-1, 0, 0}, 0}, {{1, 1, 0}, 1}, {{0, 1e-20, 1}, 1}, {{1, 2, 3}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.normal.X() << " " << c.normal.Y() << " " << c.normal.Z());
        ExpectFlags(MILReflectionTransform(c.normal), c.rotation, 1, 0);
    }
    MILTransform mirror = MILReflectionTransform({0, 0, 2});
    ExpectPoint(MILTransformPosition({1, 2, 3}, &mirror), 1, 2, -3);
}

TEST(Transforms, CompositionAppliesTheFirstThenTheSecond) {
    MILTransform shift = MILTranslationTransform({1, 0, 0});
    MILTransform turn = MILRotationTransform(Pi / 2, {0, 0, 1});
    // Shifting first takes (1, 0, 0) to (2, 0, 0), which then turns into (0, 2, 0). Turning first
    // gives (0, 1, 0), which shifts to (1, 1, 0).
    MILTransform shiftThenTurn = MILComposeTransforms(&shift, &turn);
    MILTransform turnThenShift = MILComposeTransforms(&turn, &shift);
    ExpectPoint(MILTransformPosition({1, 0, 0}, &shiftThenTurn), 0, 2, 0, 1e-15);
    ExpectPoint(MILTransformPosition({1, 0, 0}, &turnThenShift), 1, 1, 0, 1e-15);

    MILTransform twice = MILScalingTransform(2);
    twice *= &shift;
    ExpectPoint(MILTransformPosition({1, 1, 1}, &twice), 3, 2, 2);
    MILTransform scaledShift = shift;
    // The second transform also scales the first one's translation: 1 * 2 + 1 = 3.
    scaledShift *= &twice;
    ExpectExactly(scaledShift.TranslationRef(), 3, 0, 0);
    EXPECT_EQ(scaledShift.ScalingRef(), 2.0);

    MILTransform unchanged = shift;
    // Null acts as the identity on either side, and two nulls give the identity itself.
    unchanged *= nullptr;
    EXPECT_TRUE(unchanged == shift);
    EXPECT_TRUE(MILComposeTransforms(nullptr, &shift) == shift);
    EXPECT_TRUE(MILComposeTransforms(&shift, nullptr) == shift);
    EXPECT_TRUE(MILComposeTransforms(nullptr, nullptr) == MILTransform());
}

TEST(Transforms, CompositionCombinesFlags) {
    MILTransform mirrorX = MILReflectionTransform({1, 0, 0});
    MILTransform mirrorY = MILReflectionTransform({0, 1, 0});
    MILTransform turn = MILRotationTransform(1.0, {0, 0, 1});
    MILTransform stretch = MILStretchTransform(1, 2, 3);

    // Flags are combined from the operands' flags: two reflections cancel, while rotation and
    // stretch carry over. The matrix is not consulted, so this product, a half turn about z, still
    // has a clear rotation flag.
    ExpectFlags(MILComposeTransforms(&mirrorX, &mirrorY), 0, 0, 0);
    ExpectFlags(MILComposeTransforms(&mirrorX, &turn), 1, 1, 0);
    ExpectFlags(MILComposeTransforms(&turn, &stretch), 1, 0, 1);
    MILTransform stretched = MILComposeTransforms(&stretch, &mirrorX);
    ExpectFlags(stretched, 0, 1, 1);
    EXPECT_TRUE(MILInverseTransform(&stretched) == MILTransform());
}

TEST(Transforms, InverseUndoesRigidAndScaledTransforms) {
    MILTransform shift = MILTranslationTransform({1, 2, 3});
    MILTransform turn = MILRotationTransform(0.7, {1, -2, 0.5});
    MILTransform grow = MILScalingTransform(2);
    MILTransform mirror = MILReflectionInPlaneTransform({0, 1, 0}, {1, 1, 1});
    // Built in the order shift, turn, grow, mirror, so the inverse has to undo the mirror first
    // and must carry the earlier translation through the later steps.
    MILTransform moved = MILComposeTransforms(&shift, &turn);
    moved *= &grow;
    moved *= &mirror;
    MILTransform back = MILInverseTransform(&moved);
    // The rotation and reflection flags carry over to the inverse, and the scale 2 becomes 0.5.
    ExpectFlags(back, 1, 1, 0);
    EXPECT_DOUBLE_EQ(back.ScalingRef(), 0.5);
    for (const MILPosition& p : {MILPosition(0, 0, 0), MILPosition(1, -5, 2.5), MILPosition(-3, 4, 100)}) {
        SCOPED_TRACE(testing::Message() << p.X() << " " << p.Y() << " " << p.Z());
        MILPosition image = MILTransformPosition(p, &moved);
        ExpectPoint(MILTransformPosition(image, &back), p.X(), p.Y(), p.Z(), 1e-12);
    }
    EXPECT_EQ(MILInverseTransform(&grow).ScalingRef(), 0.5);
}

// Null, a stretch and a scale of zero all answer with the identity. The result alone does not tell
// these cases from a real identity, so a caller who needs to know must check the flags and the
// scale first.
TEST(Transforms, InverseIsTheIdentityWhereThereIsNone) {
    const MILTransform identity;
    MILTransform stretch = MILStretchTransform(1, 2, 3);
    MILTransform flat = MILScalingTransform(0);
    EXPECT_TRUE(MILInverseTransform(nullptr) == identity);
    EXPECT_TRUE(MILInverseTransform(&stretch) == identity);
    EXPECT_TRUE(MILInverseTransform(&flat) == identity);
}

TEST(Transforms, AboutAPointKeepsThePointFixed) {
    MILTransform halfTurn = MILRotationAboutPointTransform(Pi, {1, 0, 0}, {0, 0, 1});
    // The axis is parallel to z through (1, 0, 0), so (2, 0, 0) lands on the origin. Pi is rounded
    // and its sine is not exactly zero, hence the small error allowed.
    ExpectPoint(MILTransformPosition({2, 0, 0}, &halfTurn), 0, 0, 0, 1e-15);
    ExpectPoint(MILTransformPosition({1, 0, 0}, &halfTurn), 1, 0, 0, 1e-15);
    ExpectFlags(halfTurn, 1, 0, 0);

    // The mirror is the plane z = 1: height 3 lies 2 above it and goes to -1, while a point in the
    // plane stays where it is.
    MILTransform mirror = MILReflectionInPlaneTransform({0, 0, 1}, {0, 0, 1});
    ExpectPoint(MILTransformPosition({0, 0, 3}, &mirror), 0, 0, -1);
    ExpectPoint(MILTransformPosition({5, -2, 1}, &mirror), 5, -2, 1);
    ExpectFlags(mirror, 0, 1, 0);
}

TEST(Transforms, PointsVectorsAndDirectionsTransformDifferently) {
    MILTransform grow = MILScalingTransform(2);
    MILTransform shift = MILTranslationTransform({1, 1, 1});
    MILTransform t = MILComposeTransforms(&grow, &shift);
    // The point becomes 1 * 2 + 1 = 3 in x and picks up the shift in y and z. The vector is only
    // doubled, and the direction keeps its unit length.
    ExpectPoint(MILTransformPosition({1, 0, 0}, &t), 3, 1, 1);
    ExpectVector(MILTransformVector({1, 0, 0}, &t), 2, 0, 0);
    ExpectExactly(MILTransformDirection(MILXAxis, &t), 1, 0, 0);

    MILPosition p(1, 0, 0);
    p.Transform(&t);
    ExpectPoint(p, 3, 1, 1);
    MILVector v(1, 0, 0);
    v.Transform(&t);
    ExpectVector(v, 2, 0, 0);
    MILUnitVector u = MILYAxis;
    u.Transform(&t);
    ExpectExactly(u, 0, 1, 0);

    ExpectExactly(MILTransformPosition({1, 2, 3}, nullptr).AsVector(), 1, 2, 3);
    ExpectExactly(MILTransformVector({1, 2, 3}, nullptr), 1, 2, 3);
    // A length of 3 coming back unchanged shows that a null transform returns the input without
    // normalising it.
    ExpectExactly(MILTransformDirection(MILUnitVector::AsGiven(0, 3, 0), nullptr), 0, 3, 0);
    EXPECT_EQ(MILTransform::GetScaling(nullptr), 1.0);
    ExpectMatrix(MILTransform::Affine(nullptr), Unit, 0);
    ExpectExactly(MILTransform::Translation(nullptr), 0, 0, 0);
    EXPECT_EQ(MILTransform::IsRotation(nullptr), 0);
    EXPECT_EQ(MILTransform::IsReflection(nullptr), 0);
    EXPECT_EQ(MILTransform::IsStretch(nullptr), 0);
}

// Scale, translation and matrix are compared without tolerance, so a shift of 1e-300 already makes
// a difference. Each part is set back before the next is changed, so that one difference is tested
// at a time.
TEST(Transforms, EqualityIgnoresFlags) {
    MILTransform a;
    MILTransform b;
    b.SetRotation(true);
    b.SetReflection(true);
    EXPECT_TRUE(a == b);
    b.SetScaling(1.0000000001);
    EXPECT_FALSE(a == b);
    b.SetScaling(1.0);
    b.SetTranslation({0, 0, 1e-300});
    EXPECT_TRUE(a != b);
    b.SetTranslation({0, 0, 0});
    b.SetAffine(MILDiagonalMatrix(1, 1, -1));
    EXPECT_FALSE(a == b);
}

TEST(Transforms, CoordinateFrameMapsFrameAxesToModelAxes) {
    // Origin, x axis and a rough y direction. The part of (1, 1, 0) perpendicular to the x axis is
    // (1, 0, 0), which becomes the frame's y axis. The z axis is x crossed with y, here (0, 0,
    // -1).
    MILTransform frame = MILCoordinateSystemTransform({1, 2, 3}, MILUnitVector(0, 1, 0), {1, 1, 0});
    ExpectFlags(frame, 1, 0, 0);
    ExpectPoint(MILTransformPosition({0, 0, 0}, &frame), 1, 2, 3);
    ExpectPoint(MILTransformPosition({1, 0, 0}, &frame), 1, 3, 3);
    ExpectPoint(MILTransformPosition({0, 1, 0}, &frame), 2, 2, 3);
    ExpectPoint(MILTransformPosition({0, 0, 1}, &frame), 1, 2, 2);
}

TEST(Transforms, AlignToZTurnsTheDirectionOntoZ) {
    // (0, 0, 1) needs no turn, and (0, 0, -2) needs a half turn for which no single axis is
    // distinguished. Both are cases where the cross product with z vanishes.
    const MILVector directions[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, -2}, {1, 2, 3}, {-3, 0.5, -1}};
    for (const MILVector& d : directions) {
        SCOPED_TRACE(testing::Message() << d.X() << " " << d.Y() << " " << d.Z());
        MILTransform align = MILAlignToZTransform(d, {1, 2, 3});
        ExpectVector(MILVectorTimesMatrix(MILNormalise(d), align.AffineRef()), 0, 0, 1, 1e-12);
        // The translation is the negated point as given, not turned by the matrix.
        ExpectExactly(align.TranslationRef(), -1, -2, -3);
    }
}

TEST(Transforms, PrintListsThePartsAndTakesTheTitleAsText) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    MILTransform t = MILTranslationTransform({1, -2, 3});
    // The title contains conversion specifiers on purpose. Used as a format string, %s and %n
    // would read arguments that were never passed, so the title has to be printed as plain text.
    t.Print("Move 100%s%n", file);
    // A stream must be repositioned between writing and reading, and the comparison needs the text
    // from its start.
    std::rewind(file);
    std::string text;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, file))
        text += buffer;
    std::fclose(file);
    EXPECT_EQ(text, "Move 100%s%n\n Affine part : \n"
                    "       1.000000        0.000000        0.000000\n"
                    "       0.000000        1.000000        0.000000\n"
                    "       0.000000        0.000000        1.000000\n"
                    "\n Translation part : \n"
                    "       1.000000       -2.000000        3.000000\n"
                    "\n Scaling part : \n"
                    "       1.000000\n\n");
    // A null file must be tolerated; here the call only has to return.
    t.Print("nothing", nullptr);
}

} // namespace
