// The exact area of prisms along z added and removed in turn (PrismArea), against areas
// worked out by hand: a face flush with, tangent to or a hair beside another. And the count
// of their solids (PrismSolids) where material meets along a line or round one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PrismArea.h"
#include "PrismSolids.h"

namespace {

// The tools are applied in order to the plate, which the list leaves out, so an empty list stands
// for the plate alone.
struct AreaCase {
    std::string name;
    std::vector<RandomTool> tools;
    double area; // mm^2
};

TEST(PrismArea, IsTheAreaWorkedOutByHand) {
    const RandomTool plate = RandomTool::Box(0, 0, 0, 30, 20, 10, true);
    // The plate has 2 (30 x 20 + 30 x 10 + 20 x 10) = 2200. The hole takes two discs, 8 pi, and
    // adds a wall of 2 pi 2 x 10 = 40 pi. The boss stands out 1 below and 2 above, adding 2 pi 4 x
    // 3 = 24 pi, its end discs making up for what they cover. The box at the side adds 45.5 less
    // twice the 0.5 x 3.5 patch it shares with the plate, so 42.
    const std::vector<AreaCase> cases{
        {"plate", {}, 2200},
        {"through hole", {RandomTool::Cylinder(15, 10, 2, -10, 20, false)}, 2200 - 8 * M_PI + 40 * M_PI},
        {"round boss through the plate tangent to its side inside",
         {RandomTool::Cylinder(26, 6.5, 4, -1, 12, true)}, 2200 + 24 * M_PI},
        {"removal tangent to the plate's side outside", {RandomTool::Cylinder(-1.5, 17.5, 1.5, 5, 8, false)}, 2200},
        {"removal tangent to an addition's side",
         {RandomTool::Cylinder(29, -2, 1, -10, 7, false), RandomTool::Box(30, -3, 5, 31.5, 0.5, 8.5, true)}, 2242},
        {"stud 0.02 mm off the plane of a removal",
         {RandomTool::Cylinder(23.02, 0, 2.5, -10, 2, true), RandomTool::Box(23, -6, 0, 26, 1.5, 8, false)},
         2415.650289899},
    };
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The bound is relative: about 2.2e-6 mm^2 at 2200.
        EXPECT_NEAR(PrismArea::Of(plate, c.tools), c.area, 1e-9 * c.area);
    }
}

struct SolidsCase {
    std::string name;
    std::vector<RandomTool> tools;
    int solids;
};

TEST(PrismSolids, PartsOnlyWhatMeetsAlongALine) {
    const RandomTool plate = RandomTool::Box(0, 0, 0, 30, 20, 10, true);
    // In the case of 5, the cuts leave y from 5 to 15, just as wide as the holes. The lines of
    // touch part that strip into two corners at the end x = 0, two pieces between the holes and
    // one beyond them.
    const std::vector<SolidsCase> cases{
        {"plate", {}, 1},
        {"void tangent to the side inside", {RandomTool::Cylinder(27, 16.5, 3, 2, 8, false)}, 1},
        {"that void opened by a box from above, its floor the void's top",
         {RandomTool::Cylinder(27, 16.5, 3, 2, 8, false),
          RandomTool::Box(23.5, 14.5, 8, 27.5, 22.5, 20, false)},
         1},
        {"box standing on the top", {RandomTool::Box(10, 5, 10, 14, 9, 14, true)}, 1},
        {"slot through across", {RandomTool::Box(10, -1, -1, 12, 21, 11, false)}, 2},
        {"corners meeting along a line",
         {RandomTool::Box(-1, -1, -1, 15, 10, 11, false), RandomTool::Box(15, 10, -1, 31, 21, 11, false)},
         2},
        {"post touching the side outside", {RandomTool::Cylinder(32, 10, 2, 0, 10, true)}, 2},
        {"hole through, tangent to a cut's side and to the back",
         {RandomTool::Box(-1, -1, -1, 31, 8, 11, false), RandomTool::Cylinder(10, 14, 6, -1, 11, false)},
         2},
        {"holes through, tangent to each other, to the end and to cuts on both sides",
         {RandomTool::Cylinder(5, 10, 5, -1, 11, false), RandomTool::Cylinder(15, 10, 5, -1, 11, false),
          RandomTool::Box(-1, 15, -1, 31, 21, 11, false), RandomTool::Box(-1, -1, -1, 31, 5, 11, false)},
         5},
        {"addition apart", {RandomTool::Box(40, 0, 0, 45, 5, 5, true)}, 2},
    };
    for (const SolidsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // An answer of -1, given where sections cannot be matched, fails here too, as no case
        // expects it.
        EXPECT_EQ(PrismSolids::Of(plate, c.tools), c.solids);
    }
}

} // namespace
