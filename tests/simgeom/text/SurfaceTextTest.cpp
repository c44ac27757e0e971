// Text forms of the simplified surfaces: exact texts, round trips through the readers,
// full texts for large magnitudes, short texts refused.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "simgeom/CSimGeomSurface.h"

namespace {

// Checks the text forms of the simplified surfaces, from the writers through to the static
// readers. A text is a type code, then coordinates and sizes with 16 decimals and, for the
// cylinder, cone, torus and sphere, a final sense digit. The readers go by position, not by type
// code, and store their results only once the whole text has been understood. This helper copies a
// written text and frees its buffer, which spares the other tests the memory handling.
std::string TextOf(const CSimGeomSurface& s) {
    char* text = nullptr;
    EXPECT_EQ(s.WriteText(&text), 1);
    const std::string out = text;
    delete[] text;
    return out;
}

// The expected texts rely on a default position being the zero point.
const MILPosition Origin;

TEST(SurfaceText, NoneIsZero) {
    char* text = nullptr;
    EXPECT_EQ(WriteSimGeomNoneText(&text), 1);
    EXPECT_STREQ(text, "0");
    EXPECT_EQ(ReadSimGeomTypeCode(text), 0);
    delete[] text;
}

TEST(SurfaceText, ExactTextsOfEveryType) {
    const MILUnitVector z = MILZAxis;
    // Some rows pin down more than the layout. The cylinder writes a zero angle between its radius
    // and sense, which gives it the fields of a cone. The torus keeps the minus sign of its first
    // radius. The sphere's sense of 2 is written as 0, so being non-zero is not enough for a 1.
    // The revolved surface takes its axis first but writes its root first.
    struct Case {
        std::shared_ptr<CSimGeomSurface> surface;
        const char* text;
    } cases[] = {
        {std::make_shared<CSimGeomPlanarSurface>(Origin, z),
         "1 0.0000000000000000 0.0000000000000000 0.0000000000000000 0.0000000000000000 0.0000000000000000 "
         "1.0000000000000000"},
        {std::make_shared<CSimGeomCylindricalSurface>(MILPosition(1, 2, 3), MILVector(0, 5, 0), z, 1),
         "2 1.0000000000000000 2.0000000000000000 3.0000000000000000 0.0000000000000000 0.0000000000000000 "
         "1.0000000000000000 5.0000000000000000 0.0000000000000000 1"},
        {std::make_shared<CSimGeomConicalSurface>(Origin, MILVector(2, 0, 0), z, 0.0, 1.0, 0),
         "3 0.0000000000000000 0.0000000000000000 0.0000000000000000 0.0000000000000000 0.0000000000000000 "
         "1.0000000000000000 2.0000000000000000 0.0000000000000000 0"},
        {std::make_shared<CSimGeomToroidalSurface>(Origin, z, -1.5, 3.0, 1),
         "4 0.0000000000000000 0.0000000000000000 0.0000000000000000 0.0000000000000000 0.0000000000000000 "
         "1.0000000000000000 -1.5000000000000000 3.0000000000000000 1"},
        {std::make_shared<CSimGeomSphericalSurface>(MILPosition(0, 0, -1), 2.5, 2),
         "5 0.0000000000000000 0.0000000000000000 -1.0000000000000000 2.5000000000000000 0"},
        {std::make_shared<CSimGeomExtrudeSurface>(MILXAxis, 0.25),
         "6 1.0000000000000000 0.0000000000000000 0.0000000000000000 0.2500000000000000"},
        {std::make_shared<CSimGeomRevolvedSurface>(MILYAxis, MILPosition(7, 8, 9)),
         "7 7.0000000000000000 8.0000000000000000 9.0000000000000000 0.0000000000000000 1.0000000000000000 "
         "0.0000000000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextOf(*c.surface), c.text);
        // The leading code of the text has to agree with the object's own type.
        EXPECT_EQ(ReadSimGeomTypeCode(c.text), c.surface->GetType());
    }
}

TEST(SurfaceText, ConeWritesAPositiveHalfAngle) {
    // The negative sine stands for an angle of -pi / 6; the text carries its magnitude, and the
    // sense is not turned to make up for it.
    const CSimGeomConicalSurface cone(Origin, MILVector(1, 0, 0), MILZAxis, -0.5, 0.8660254037844386, 1);
    MILPosition root;
    MILVector axis;
    double radius = 0, halfAngle = 0;
    bool sense = false;
    ASSERT_EQ(CSimGeomConicalSurface::ReadText(TextOf(cone).c_str(), root, axis, radius, halfAngle, sense),
              1);
    EXPECT_NEAR(halfAngle, 0.5235987755982988, 1e-15);
    EXPECT_TRUE(sense);
}

TEST(SurfaceText, CylinderReadsBackThroughTheConeReader) {
    const CSimGeomCylindricalSurface cylinder(MILPosition(0, 0, 4), MILVector(3, 4, 0), MILZAxis, 1);
    const std::string text = TextOf(cylinder);
    // The tail is two fields of 18 characters, the sense digit and two blanks: 18 + 1 + 18 + 1 + 1
    // = 39. The radius is the length of (3, 4, 0), which is 5.
    EXPECT_EQ(text.substr(text.size() - 39), "5.0000000000000000 0.0000000000000000 1");
    MILPosition root;
    MILVector axis;
    // Preset to 9 so that the zero below must have come from the text.
    double radius = 0, halfAngle = 9;
    bool sense = false;
    ASSERT_EQ(CSimGeomConicalSurface::ReadText(text.c_str(), root, axis, radius, halfAngle, sense), 1);
    EXPECT_EQ(radius, 5.0);
    EXPECT_EQ(halfAngle, 0.0);
    EXPECT_TRUE(sense);
    EXPECT_EQ(root.Z(), 4.0);
    EXPECT_EQ(axis.Z(), 1.0);
}

TEST(SurfaceText, RoundTripsKeepEveryValue) {
    const MILPosition c(-12.25, 0.5, 1e-3);
    // The vector has length 3 and is stored as (1/3, 2/3, 2/3), values that have no finite decimal
    // form.
    const MILUnitVector a(1, 2, 2);
    {
        MILPosition root;
        MILVector normal;
        ASSERT_EQ(CSimGeomPlanarSurface::ReadText(TextOf(CSimGeomPlanarSurface(c, a)).c_str(), root, normal),
                  1);
        EXPECT_EQ(root.X(), -12.25);
        // Neighbouring doubles near 2/3 are about 1.1e-16 apart, so this tolerance accepts only
        // the very same double. Sixteen decimals are just enough for that at this size.
        EXPECT_NEAR(normal.Y(), 2.0 / 3.0, 1e-16);
    }
    {
        MILPosition centre;
        MILVector axis;
        double r1 = 0, r2 = 0;
        // Each sense variable starts as the opposite of the value written, so the reader must have
        // set it.
        bool sense = true;
        ASSERT_EQ(CSimGeomToroidalSurface::ReadText(TextOf(CSimGeomToroidalSurface(c, a, -1, 3, 0)).c_str(),
                                                    centre, axis, r1, r2, sense),
                  1);
        // An exact comparison works although 0.001 has no exact binary form, because its text
        // reads back as the nearest double.
        EXPECT_EQ(centre.Z(), 1e-3);
        EXPECT_EQ(r1, -1.0);
        EXPECT_EQ(r2, 3.0);
        EXPECT_FALSE(sense);
    }
    {
        MILPosition centre;
        double radius = 0;
        bool sense = false;
        ASSERT_EQ(CSimGeomSphericalSurface::ReadText(TextOf(CSimGeomSphericalSurface(c, 42.5, 1)).c_str(),
                                                     centre, radius, sense),
                  1);
        EXPECT_EQ(radius, 42.5);
        EXPECT_TRUE(sense);
    }
    {
        MILVector direction;
        double value = 0;
        ASSERT_EQ(CSimGeomExtrudeSurface::ReadText(TextOf(CSimGeomExtrudeSurface(a, -7.5)).c_str(), direction,
                                                   value),
                  1);
        EXPECT_NEAR(direction.X(), 1.0 / 3.0, 1e-16);
        EXPECT_EQ(value, -7.5);
    }
    {
        MILPosition root;
        MILVector axis;
        ASSERT_EQ(
            CSimGeomRevolvedSurface::ReadText(TextOf(CSimGeomRevolvedSurface(a, c)).c_str(), root, axis), 1);
        EXPECT_EQ(root.X(), -12.25);
        EXPECT_NEAR(axis.Z(), 2.0 / 3.0, 1e-16);
    }
}

TEST(SurfaceText, HugeMagnitudesAreWrittenInFull) {
    const CSimGeomSphericalSurface sphere(MILPosition(1e300, -1e300, 0), 1e300, 1);
    const std::string text = TextOf(sphere);
    // Each huge field: 301 integer digits, the point and 16 decimals.
    const size_t huge = 301 + 1 + 16;
    // In order: the code and a blank, x, a blank, y with its minus sign, a blank, the 18
    // characters of zero, a blank, the radius, and a blank with the sense. With 318 characters for
    // a huge field this makes 980, so a writer with a smaller fixed buffer would be caught.
    EXPECT_EQ(text.size(), 2 + huge + 1 + (huge + 1) + 1 + 18 + 1 + huge + 2);
    EXPECT_EQ(text.find('e'), std::string::npos);
    MILPosition centre;
    double radius = 0;
    bool sense = false;
    ASSERT_EQ(CSimGeomSphericalSurface::ReadText(text.c_str(), centre, radius, sense), 1);
    // Every integer digit is written, so the value comes back exactly.
    EXPECT_EQ(centre.X(), 1e300);
    EXPECT_EQ(centre.Y(), -1e300);
    EXPECT_EQ(radius, 1e300);
    EXPECT_TRUE(sense);
}

TEST(SurfaceText, ShortTextsAnswerZeroAndLeaveTheOutputs) {
    MILPosition centre(9, 9, 9);
    double radius = 9;
    bool sense = true;
    // The first text has the centre and radius but lacks the sense, so even a single missing field
    // means refusal. The last two do not even hold a type code.
    for (const char* text : {"5 1.0 2.0 3.0 4.0", "5 1.0 2.0", "5", "", "x"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(CSimGeomSphericalSurface::ReadText(text, centre, radius, sense), 0);
    }
    EXPECT_EQ(CSimGeomSphericalSurface::ReadText(nullptr, centre, radius, sense), 0);
    EXPECT_EQ(centre.X(), 9.0);
    EXPECT_EQ(radius, 9.0);
    EXPECT_TRUE(sense);

    MILPosition root(9, 9, 9);
    MILVector axis(9, 9, 9);
    double angle = 9;
    // The cone text also ends before its sense digit, after root, axis, radius and angle. The
    // plane text below lacks the last component of its normal.
    EXPECT_EQ(CSimGeomConicalSurface::ReadText("3 0 0 0 0 0 1 5 0.1", root, axis, radius, angle, sense), 0);
    EXPECT_EQ(CSimGeomPlanarSurface::ReadText("1 0 0 0 0 0", root, axis), 0);
    EXPECT_EQ(root.X(), 9.0);
    EXPECT_EQ(angle, 9.0);
}

TEST(SurfaceText, TypeCodeOfTexts) {
    // Null reads as type 0, like the text of no surface, whereas empty or unreadable text gives
    // -1.
    EXPECT_EQ(ReadSimGeomTypeCode(nullptr), 0);
    EXPECT_EQ(ReadSimGeomTypeCode("x 1"), -1);
    EXPECT_EQ(ReadSimGeomTypeCode(""), -1);
    // Only the leading number matters here; the text need not be complete for its type.
    EXPECT_EQ(ReadSimGeomTypeCode("4 1 2"), 4);
}

TEST(SurfaceText, TypesAndAxes) {
    const CSimGeomSphericalSurface sphere(MILPosition(1, 2, 3), 4, 1);
    const CSimGeomToroidalSurface torus(MILPosition(1, 2, 3), MILYAxis, 5, 1, 1);
    EXPECT_FALSE(sphere.IsType(0));
    EXPECT_TRUE(sphere.IsType(5));
    MILUnitVector axis = MILXAxis;
    MILPosition root(7, 7, 7);
    // A sphere has no axis to offer, so it answers 0 and leaves both arguments alone; the torus
    // then fills in both.
    EXPECT_EQ(sphere.GetAxis(axis, root), 0);
    EXPECT_EQ(axis.X(), 1.0);
    EXPECT_EQ(root.X(), 7.0);
    EXPECT_EQ(torus.GetAxis(axis, root), 1);
    EXPECT_EQ(axis.Y(), 1.0);
    EXPECT_EQ(root.X(), 1.0);
    // The default cone already knows its type, and it is deleted through the base class.
    std::unique_ptr<CSimGeomSurface> owned(new CSimGeomConicalSurface());
    EXPECT_TRUE(owned->IsType(3));
}

TEST(SurfaceText, DefaultObjects) {
    double r1 = 0, r2 = 0, radius = 0, value = 0;
    // Starts true so that the default torus has to set it to false.
    bool sense = true;
    MILPosition centre;
    MILUnitVector axis;
    CSimGeomToroidalSurface().GetParams(centre, axis, r1, r2, sense);
    // Sizes that were never given are -1. A torus may have a negative first radius, so that value
    // alone does not mark a torus as unset.
    EXPECT_EQ(r1, -1.0);
    EXPECT_EQ(r2, -1.0);
    EXPECT_FALSE(sense);
    CSimGeomSphericalSurface().GetParams(centre, radius, sense);
    EXPECT_EQ(radius, -1.0);
    CSimGeomExtrudeSurface().GetParams(axis, value);
    EXPECT_EQ(value, -1.0);
}

} // namespace
