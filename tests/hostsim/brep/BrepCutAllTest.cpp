// One cut of many tools, against the kernel's own cut of the same tools: the same
// solid, and each face owned by the feature whose tool made it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <gp_Ax2.hxx>

#include "hostsim/brep/HsBrepCutAll.h"

namespace {

// A plate 30 x 20 x 10 mm with its corner at the origin.
constexpr double kPlateX = 0.03, kPlateY = 0.02, kPlateZ = 0.01;

TopoDS_Shape PlateShape() { return BRepPrimAPI_MakeBox(kPlateX, kPlateY, kPlateZ).Shape(); }

// Through the plate and out on both sides.
TopoDS_Shape ThroughTool(double x, double y, double r) {
    return BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(x, y, -kPlateZ), gp::DZ()), r, 3 * kPlateZ).Shape();
}

TopoDS_Shape BoxTool(double x0, double y0, double z0, double x1, double y1, double z1) {
    return BRepPrimAPI_MakeBox(gp_Pnt(x0, y0, z0), gp_Pnt(x1, y1, z1)).Shape();
}

int CountOf(const TopoDS_Shape& s, TopAbs_ShapeEnum type) {
    int n = 0;
    for (TopExp_Explorer e(s, type); e.More(); e.Next())
        ++n;
    return n;
}

double VolumeOf(const TopoDS_Shape& s) {
    GProp_GProps props;
    BRepGProp::VolumeProperties(s, props);
    return props.Mass();
}

struct CutCase {
    const char* name;
    std::vector<TopoDS_Shape> tools; // made by features T1, T2, ...
    HsCutWay way;
    std::map<std::wstring, int> faces; // owned by each feature; not checked when empty
    TopoDS_Shape body = PlateShape();
};

// A plate of n x n cells of 10 mm with a hole of radius r (mm) in each cell, its centre
// moved by dy (mm) from the cell's; the base and each hole own a number of faces.
CutCase Grid(const char* name, int n, double r, double dy, HsCutWay way, int baseFaces, int holeFaces) {
    CutCase c{name, {}, way, {{L"Base", baseFaces}}, BoxTool(0, 0, 0, n * 0.01, n * 0.01, kPlateZ)};
    for (int i = 0; i < n * n; ++i) {
        c.tools.push_back(ThroughTool((i % n + 0.5) * 0.01, (i / n + 0.5) * 0.01 + dy * 0.001, r * 0.001));
        c.faces[L"T" + std::to_wstring(i + 1)] = holeFaces;
    }
    return c;
}

std::vector<CutCase> CutCases() {
    const double r = 0.002;
    // A blind slot along the grid's middle meets holes of several groups.
    CutCase slotted = Grid("a grid of holes and a slot across it", 10, 3, 0, HsCutWay::Faces, 0, 0);
    slotted.tools.push_back(BoxTool(0.005, 0.045, 0.005, 0.095, 0.055, 0.02));
    slotted.faces.clear();
    // The first row's holes are cut open by the front, which parts each wall at its seam.
    CutCase notched = Grid("a grid whose first row breaks the front", 10, 3, -4.5, HsCutWay::Faces, 16, 1);
    for (int i = 1; i <= 10; ++i)
        notched.faces[L"T" + std::to_wstring(i)] = 2;
    return {
        {"holes in a row", {ThroughTool(0.005, 0.01, r), ThroughTool(0.015, 0.01, r), ThroughTool(0.025, 0.01, r)},
         HsCutWay::Faces, {{L"Base", 6}, {L"T1", 1}, {L"T2", 1}, {L"T3", 1}}},
        // Each wall keeps what lies outside the other hole; the second's runs over
        // its seam, which parts it in two, as in the kernel's cut.
        {"holes that overlap", {ThroughTool(0.01, 0.01, r), ThroughTool(0.013, 0.01, r), ThroughTool(0.025, 0.01, r)},
         HsCutWay::Faces, {{L"Base", 6}, {L"T1", 1}, {L"T2", 2}, {L"T3", 1}}},
        // Their tops lie in the plate's top, facing the same way: the top loses them.
        {"pockets flush with the top",
         {BoxTool(0.004, 0.004, 0.006, 0.008, 0.008, kPlateZ), BoxTool(0.012, 0.004, 0.006, 0.016, 0.008, kPlateZ)},
         HsCutWay::Faces, {{L"Base", 6}, {L"T1", 5}, {L"T2", 5}}},
        // A tool resting on the top touches it from outside: the top stays, split
        // where the tool stood, as the kernel leaves it.
        {"a tool resting on the top and a hole",
         {BoxTool(0.004, 0.004, kPlateZ, 0.008, 0.008, 2 * kPlateZ), ThroughTool(0.02, 0.01, r)},
         HsCutWay::Faces, {{L"Base", 7}, {L"T2", 1}}},
        {"a tool clear of the plate and a hole", {BoxTool(0.1, 0.1, 0.1, 0.11, 0.11, 0.11), ThroughTool(0.02, 0.01, r)},
         HsCutWay::Faces, {{L"Base", 6}, {L"T2", 1}}},
        // Two slots through the plate leave three solids.
        {"slots across the plate",
         {BoxTool(0.009, -0.01, -0.01, 0.011, 0.03, 0.02), BoxTool(0.019, -0.01, -0.01, 0.021, 0.03, 0.02)},
         HsCutWay::Pieces, {{L"Base", 14}, {L"T1", 2}, {L"T2", 2}}},
        // A closed void inside the plate is a second shell.
        {"a void and a hole", {BoxTool(0.004, 0.004, 0.004, 0.006, 0.006, 0.006), ThroughTool(0.02, 0.01, r)},
         HsCutWay::Pieces, {{L"Base", 6}, {L"T1", 6}, {L"T2", 1}}},
        // Holes apart split the plate in groups, whose top and bottom are joined again.
        Grid("a grid of holes apart", 10, 3, 0, HsCutWay::FacesInGroups, 6, 1),
        // Tools that meet tools of other groups cannot be grouped: one split for all.
        slotted,
        // The first row cuts into the plate's front: its group changes the top's own
        // boundary, so the grouped faces cannot be joined and one split does it all.
        notched,
    };
}

TEST(CutAll, ManyToolsMakeTheKernelsSolidWithEachFaceOwnedByItsTool) {
    for (const CutCase& c : CutCases()) {
        SCOPED_TRACE(c.name);
        const TopoDS_Shape plate = c.body;
        std::vector<std::wstring> names;
        for (size_t i = 0; i < c.tools.size(); ++i)
            names.push_back(L"T" + std::to_wstring(i + 1));
        std::vector<HsBrepHistory::Tool> tools;
        TopTools_ListOfShape arguments, cutters;
        for (size_t i = 0; i < c.tools.size(); ++i) {
            tools.push_back({c.tools[i], &names[i]});
            cutters.Append(c.tools[i]);
        }
        HsBrepHistory history(plate, L"Base");
        HsCutWay way = HsCutWay::Kernel;
        ASSERT_TRUE(HsCutAll(history, tools, &way));
        EXPECT_EQ(int(way), int(c.way));

        arguments.Append(plate);
        BRepAlgoAPI_Cut kernel;
        kernel.SetArguments(arguments);
        kernel.SetTools(cutters);
        kernel.Build();
        ASSERT_TRUE(kernel.IsDone());
        const TopoDS_Shape& made = history.Result().shape;
        EXPECT_TRUE(BRepCheck_Analyzer(made).IsValid());
        EXPECT_NEAR(VolumeOf(made), VolumeOf(kernel.Shape()), 1e-12);
        EXPECT_EQ(CountOf(made, TopAbs_SOLID), CountOf(kernel.Shape(), TopAbs_SOLID));
        EXPECT_EQ(CountOf(made, TopAbs_SHELL), CountOf(kernel.Shape(), TopAbs_SHELL));
        EXPECT_EQ(CountOf(made, TopAbs_FACE), CountOf(kernel.Shape(), TopAbs_FACE));
        std::map<std::wstring, int> owned;
        for (const auto& face : history.Result().features)
            ++owned[face.second];
        if (!c.faces.empty()) {
            EXPECT_EQ(owned, c.faces);
        }
        EXPECT_EQ(CountOf(plate, TopAbs_FACE), 6) << "the shape passed in stays as it was";
    }
}

} // namespace
