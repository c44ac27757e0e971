// A tool's step told by its parts measured apart (ToolStepByParts) on a plate whose top back
// edge is rounded, against volumes and centres worked out by hand: a stud touching the flat
// top, a box taking the plate's end with its round, a box added over the round.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>

#include "RandomTools.h"
#include "ToolStepByParts.h"

namespace {

struct PartsCase {
    std::string name;
    RandomTool tool;
    double volume;  // mm^3
    double centreX; // mm
};

TEST(ToolStepByParts, IsTheVolumeAndCentreWorkedOutByHand) {
    // 30 x 20 x 10, the edge at y 20, z 10 rounded r2: each mm of it loses r^2 (1 - pi/4).
    const double lost = 4 * (1 - M_PI / 4), plate = 30 * (200 - lost);
    const TopoDS_Shape corner =
        BRepAlgoAPI_Cut(RandomTool::Box(-1, 18, 8, 31, 21, 11, false).Shape(1.0),
                        BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(-1, 18, 8), gp::DX()), 2, 32).Shape());
    const TopoDS_Shape rounded =
        BRepAlgoAPI_Cut(RandomTool::Box(0, 0, 0, 30, 20, 10, true).Shape(1.0), corner);
    ASSERT_NEAR(VolumeOf(rounded), plate, 1e-9 * plate);
    const std::vector<PartsCase> cases{
        {"stud touching the flat top", RandomTool::Cylinder(10, 5, 2, 10, 13, true), plate + 12 * M_PI,
         (plate * 15 + 12 * M_PI * 10) / (plate + 12 * M_PI)},
        {"box taking the plate's end with its round", RandomTool::Box(-1, -1, -1, 5, 21, 11, false),
         25 * (200 - lost), 17.5},
        {"box added over the round", RandomTool::Box(10, 15, 5, 12, 21, 12, true),
         plate + 2 * 6 * 7 - 2 * (25 - lost),
         (plate * 15 + (84 - 2 * (25 - lost)) * 11) / (plate + 84 - 2 * (25 - lost))},
        {"stud beside the plate", RandomTool::Cylinder(40, 5, 2, 0, 10, true), plate + 40 * M_PI,
         (plate * 15 + 40 * M_PI * 40) / (plate + 40 * M_PI)},
    };
    for (const PartsCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<PartsMass> made = ToolStepByParts(rounded, c.tool.Shape(1.0), c.tool.adds);
        ASSERT_TRUE(made);
        EXPECT_NEAR(made->volume, c.volume, 1e-9 * c.volume);
        EXPECT_NEAR(made->centre.X(), c.centreX, 1e-9 * 30);
    }
}

} // namespace
