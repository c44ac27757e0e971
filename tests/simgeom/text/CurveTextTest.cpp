// Text forms of the simplified curves.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "simgeom/CSimGeomCurve.h"

namespace {

// Checks the text forms of the simplified curves, written by WriteText and read back by the static
// ReadText functions. A text is a type code followed by numbers with 16 decimals, separated by
// blanks. This helper copies the text into a string and frees the buffer, so that most tests can
// compare or parse it without owning memory. Readers answer 1 when they find their fields and 0
// when the text is null or too short.
std::string TextOf(const CSimGeomCurve& c) {
    char* text = nullptr;
    EXPECT_EQ(c.WriteText(&text), 1);
    const std::string out = text;
    delete[] text;
    return out;
}

// All three lie on the circle of radius 5 about the origin, since 3 * 3 + 4 * 4 = 25.
const MILPosition Start(3, 4, 0), End(-3, 4, 0), Mid(0, 5, 0);

TEST(CurveText, ExactTextsOfEveryType) {
    // Only the root and direction follow the code; the start, end and middle points are not
    // written.
    EXPECT_EQ(
        TextOf(CSimGeomLinearCurve(MILPosition(1, 0, 0), MILYAxis, Start, End, Mid)),
        "1 1.0000000000000000 0.0000000000000000 0.0000000000000000 0.0000000000000000 1.0000000000000000 "
        "0.0000000000000000");
    // The radius is the distance from the centre to the start point, not the radius vector's length.
    EXPECT_EQ(
        TextOf(CSimGeomCircularCurve(MILPosition(), MILVector(0, 1, 0), MILZAxis, Start, End, Mid)),
        "2 0.0000000000000000 0.0000000000000000 0.0000000000000000 0.0000000000000000 0.0000000000000000 "
        "1.0000000000000000 5.0000000000000000");
    // The normal comes before the axis vector.
    EXPECT_EQ(
        TextOf(CSimGeomEllipticalCurve(MILPosition(0, 0, 5), MILVector(2, 0, 0), MILZAxis, 0.5, Start, End,
                                       Mid)),
        "3 0.0000000000000000 0.0000000000000000 5.0000000000000000 0.0000000000000000 0.0000000000000000 "
        "1.0000000000000000 2.0000000000000000 0.0000000000000000 0.0000000000000000 0.5000000000000000");
    // A parabola's text is its bare type code, without any parameters.
    EXPECT_EQ(TextOf(CSimGeomParabolicCurve(MILPosition(), Mid, MILZAxis, Start, End)), "4");
    char* none = nullptr;
    EXPECT_EQ(WriteSimGeomNoneCurveText(&none), 1);
    EXPECT_STREQ(none, "0");
    delete[] none;
}

TEST(CurveText, ReadersTakeBackTheirFields) {
    MILPosition centre;
    MILUnitVector axis;
    double radius = 0;
    // The centre is one unit above the plane of the start point (3, 4, 0), so the radius is sqrt(9
    // + 16 + 1) = 5.099. The zero radius vector plays no part.
    ASSERT_EQ(CSimGeomCircularCurve::ReadText(
                  TextOf(CSimGeomCircularCurve(MILPosition(0, 0, 1), MILVector(), MILXAxis, Start, End, Mid))
                      .c_str(),
                  centre, axis, radius),
              1);
    EXPECT_EQ(centre.Z(), 1.0);
    EXPECT_EQ(axis.X(), 1.0);
    EXPECT_NEAR(radius, 5.0990195135927845, 1e-15);

    MILVector axisVector;
    MILUnitVector normal;
    double ratio = 0;
    // The reader returns the axis vector before the normal, the reverse of their order in the
    // text.
    ASSERT_EQ(CSimGeomEllipticalCurve::ReadText(
                  TextOf(CSimGeomEllipticalCurve(MILPosition(0, 0, 5), MILVector(2, 0, 0), MILZAxis, 0.5,
                                                 Start, End, Mid))
                      .c_str(),
                  centre, axisVector, normal, ratio),
              1);
    EXPECT_EQ(axisVector.X(), 2.0);
    EXPECT_EQ(normal.Z(), 1.0);
    EXPECT_EQ(ratio, 0.5);
}

TEST(CurveText, LineReaderOnACircleTextTakesCentreAndAxis) {
    const std::string circle =
        TextOf(CSimGeomCircularCurve(MILPosition(1, 2, 3), MILVector(), MILYAxis, Start, End, Mid));
    MILPosition root;
    MILUnitVector direction;
    // The line reader does not look at the type code and ignores the radius left over at the end.
    ASSERT_EQ(CSimGeomLinearCurve::ReadText(circle.c_str(), root, direction), 1);
    EXPECT_EQ(root.Y(), 2.0);
    EXPECT_EQ(direction.Y(), 1.0);
}

TEST(CurveText, ShortTextsAnswerZeroAndLeaveTheOutputs) {
    MILPosition root(9, 9, 9);
    MILUnitVector direction = MILXAxis;
    double radius = 9;
    // Five numbers follow the code where a line needs six.
    EXPECT_EQ(CSimGeomLinearCurve::ReadText("1 0 0 0 0 1", root, direction), 0);
    EXPECT_EQ(CSimGeomLinearCurve::ReadText(nullptr, root, direction), 0);
    EXPECT_EQ(CSimGeomCircularCurve::ReadText("0", root, direction, radius), 0);
    EXPECT_EQ(root.X(), 9.0);
    EXPECT_EQ(direction.X(), 1.0);
    EXPECT_EQ(radius, 9.0);
    // A null text counts as type 0, the same as the text of no curve, while an unreadable one
    // gives -1.
    EXPECT_EQ(ReadSimGeomCurveTypeCode(nullptr), 0);
    EXPECT_EQ(ReadSimGeomCurveTypeCode("?"), -1);
}

TEST(CurveText, TypesAndDefaults) {
    const CSimGeomCircularCurve circle;
    const CSimGeomLinearCurve line;
    EXPECT_TRUE(circle.IsType(2));
    EXPECT_FALSE(line.IsType(2));
    EXPECT_FALSE(line.IsType(0));
    MILPosition c, s, e, m;
    MILVector a;
    MILUnitVector n;
    double ratio = 0;
    // Held by a base pointer, so the object is also destroyed through the base class.
    std::unique_ptr<CSimGeomCurve> ellipse(new CSimGeomEllipticalCurve());
    static_cast<CSimGeomEllipticalCurve&>(*ellipse).GetParams(c, a, n, ratio, s, e, m);
    EXPECT_EQ(ratio, -1.0);
    EXPECT_EQ(ellipse->GetType(), 3);
}

} // namespace
