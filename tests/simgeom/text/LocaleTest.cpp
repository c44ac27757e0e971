// The texts are the same whatever the process's numeric locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

#include "simgeom/CSimGeomCurve.h"
#include "simgeom/CSimGeomSurface.h"

namespace {

// Runs the text writers and readers under a German numeric locale, where the C library formats and
// parses decimals with a comma. SetUp saves the current locale, switches, and proves the switch
// with a probe; TearDown puts the saved one back. The locale belongs to the whole process, so
// leaving it changed would affect later tests.
class CommaLocale : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied into a string at once, because the next setlocale call may overwrite the returned
        // buffer. It is stored before the assertions, as TearDown runs even when one fails.
        m_previous = std::setlocale(LC_NUMERIC, nullptr);
        // Installed by scripts/setup.
        ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr)
            << "the comma-decimal locale is missing";
        char probe[16];
        std::snprintf(probe, sizeof probe, "%.1f", 0.5);
        ASSERT_STREQ(probe, "0,5");
    }
    void TearDown() override { std::setlocale(LC_NUMERIC, m_previous.c_str()); }
    std::string m_previous;
};

TEST_F(CommaLocale, TextsAndValuesAreUnchanged) {
    char* text = nullptr;
    // Equal sine and cosine give a half-angle of pi / 4, and the radius is the length of the
    // vector, 2.25.
    CSimGeomConicalSurface(MILPosition(1.5, 0, 0), MILVector(0, 2.25, 0), MILZAxis, 1.0, 1.0, 1)
        .WriteText(&text);
    EXPECT_STREQ(
        text,
        "3 1.5000000000000000 0.0000000000000000 0.0000000000000000 0.0000000000000000 0.0000000000000000 "
        "1.0000000000000000 2.2500000000000000 0.7853981633974483 1");
    MILPosition root;
    MILVector axis;
    double radius = 0, halfAngle = 0;
    bool sense = false;
    // A reader that followed the locale would stop at the point and take 1.5 as 1.
    EXPECT_EQ(CSimGeomConicalSurface::ReadText(text, root, axis, radius, halfAngle, sense), 1);
    delete[] text;
    EXPECT_EQ(root.X(), 1.5);
    EXPECT_EQ(radius, 2.25);
    EXPECT_DOUBLE_EQ(halfAngle, 0.7853981633974483);
    EXPECT_TRUE(sense);

    CSimGeomCircularCurve(MILPosition(0.5, 0, 0), MILVector(), MILZAxis, MILPosition(0.5, 0.75, 0),
                          MILPosition(), MILPosition())
        .WriteText(&text);
    EXPECT_STREQ(text, "2 0.5000000000000000 0.0000000000000000 0.0000000000000000 0.0000000000000000 "
                       "0.0000000000000000 1.0000000000000000 0.7500000000000000");
    MILPosition centre;
    MILUnitVector normal;
    EXPECT_EQ(CSimGeomCircularCurve::ReadText(text, centre, normal, radius), 1);
    delete[] text;
    EXPECT_EQ(centre.X(), 0.5);
    EXPECT_EQ(radius, 0.75);
}

} // namespace
