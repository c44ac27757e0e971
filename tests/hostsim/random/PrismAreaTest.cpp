// The exact area of prisms along z added and removed in turn (PrismArea), against areas
// worked out by hand: a face flush with, tangent to or a hair beside another.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PrismArea.h"

namespace {

struct AreaCase {
    std::string name;
    std::vector<RandomTool> tools;
    double area; // mm^2
};

TEST(PrismArea, IsTheAreaWorkedOutByHand) {
    const RandomTool plate = RandomTool::Box(0, 0, 0, 30, 20, 10, true);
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
        EXPECT_NEAR(PrismArea::Of(plate, c.tools), c.area, 1e-9 * c.area);
    }
}

} // namespace
