// One cut of many tools, against the kernel's own cut of the same tools: the same
// solid, and each face owned by the feature whose tool made it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRep_Builder.hxx>
#include <gp_Circ.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Solid.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopTools_ListOfShape.hxx>

#include "hostsim/KernelSteps.h"
#include "hostsim/rebuild/HsBrepCutAll.h"
#include "hostsim/rebuild/HsKeptInside.h"
#include "hostsim/rebuild/HsRowCheck.h"
#include "hostsim/rebuild/HsSeamTurned.h"
#include "hostsim/rebuild/HsVoidsBack.h"
#include "hostsim/rebuild/PlateTools.h"

namespace {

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

// A bar with a line of n holes of radius 3 mm, 10 mm apart; the one after hole `near`
// (from 0) is moved 5 mm towards it, so that the two overlap.
CutCase Line(const char* name, int n, int near, HsCutWay way) {
    CutCase c{name, {}, way, {}, BoxTool(0, 0, 0, n * 0.01, 0.01, kPlateZ)};
    for (int i = 0; i < n; ++i)
        c.tools.push_back(ThroughTool((i + 0.5) * 0.01 - (i == near + 1 ? 0.005 : 0.0), 0.005, 0.003));
    return c;
}

// A plate of n x n cells of 10 mm whose first cell has a hole of 3 mm already; each cell
// gets a counterbore of 4.5 mm, 2 mm deep, and each but the first a hole of 3 mm. The
// first counterbore takes the first hole's rim out of the top.
CutCase Counterbored(const char* name, int n, HsCutWay way) {
    const double side = n * 0.01, x0 = 0.005, y0 = 0.005;
    BRepAlgoAPI_Cut first(BoxTool(0, 0, 0, side, side, kPlateZ), ThroughTool(x0, y0, 0.003));
    CutCase c{name, {}, way, {}, first.Shape()};
    for (int i = 0; i < n * n; ++i) {
        const double x = (i % n + 0.5) * 0.01, y = (i / n + 0.5) * 0.01;
        c.tools.push_back(BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(x, y, kPlateZ - 0.002), gp::DZ()), 0.0045, 0.003)
                              .Shape());
        if (i > 0) c.tools.push_back(ThroughTool(x, y, 0.003));
    }
    return c;
}

// A plate of n x n cells of 10 mm with a hole of 3 mm through each cell, cut before;
// each cell then gets a counterbore of 4.5 mm over its hole, 2 mm deep, or a hole of
// 0.7 mm beside it.
CutCase Drilled(const char* name, int n, bool counterbores, HsCutWay way) {
    const double side = n * 0.01;
    TopTools_ListOfShape plate, holes;
    plate.Append(BoxTool(0, 0, 0, side, side, kPlateZ));
    for (int i = 0; i < n * n; ++i)
        holes.Append(ThroughTool((i % n + 0.5) * 0.01, (i / n + 0.5) * 0.01, 0.003));
    BRepAlgoAPI_Cut drilled;
    drilled.SetArguments(plate);
    drilled.SetTools(holes);
    drilled.Build();
    CutCase c{name, {}, way, {}, drilled.Shape()};
    for (int i = 0; i < n * n; ++i) {
        const double x = (i % n + 0.5) * 0.01, y = (i / n + 0.5) * 0.01;
        c.tools.push_back(counterbores ? BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(x, y, kPlateZ - 0.002), gp::DZ()),
                                                                  0.0045, 0.003)
                                             .Shape()
                                       : ThroughTool(x + 0.0042, y, 0.0007));
    }
    return c;
}

std::vector<CutCase> CutCases() {
    const double r = 0.002;
    // A blind slot along the grid's middle meets holes of several groups: they are
    // split as one group with it, the groups of the rows away from it apart.
    CutCase slotted = Grid("a grid of holes and a slot across it", 10, 3, 0, HsCutWay::FacesInGroups, 0, 0);
    slotted.tools.push_back(BoxTool(0.005, 0.045, 0.005, 0.095, 0.055, 0.02));
    slotted.faces.clear();
    // The first row's holes are cut open by the front, which parts each wall at its seam.
    CutCase notched = Grid("a grid whose first row breaks the front", 10, 3, -4.5, HsCutWay::Faces, 16, 1);
    // A notch in the top's front edge cuts the top's outer wire: the groups cannot be
    // joined, and one split of all the tools takes the top's pieces as they are.
    CutCase notchedDrilled =
        Drilled("holes cut before, small holes and a notch in the front", 6, false, HsCutWay::Faces);
    notchedDrilled.tools.push_back(BoxTool(0.002, -0.001, 0.005, 0.004, 0.0015, 0.02));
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
        slotted,
        // The first row cuts into the plate's front: its group changes the top's own
        // boundary, so the grouped faces cannot be joined and one split does it all.
        notched,
        // Two overlapping holes at the end of the first group and the start of the
        // second make those groups one; the third stays apart.
        Line("a line of holes with two overlapping across groups", 140, 63, HsCutWay::FacesInGroups),
        // The top's own wires but the first hole's rim are whole in every group's split,
        // and only the first group cuts that one: the top is joined from the groups.
        Counterbored("counterbores over holes, one of them cut before", 6, HsCutWay::FacesInGroups),
        // The top and bottom hold every hole cut before: each group is handed them with
        // the rims near its tools alone, and they are joined with all the others.
        Drilled("small holes beside holes cut before", 6, false, HsCutWay::FacesInGroups),
        // Each group cuts the rims it was handed, and no other.
        Drilled("counterbores over holes cut before", 6, true, HsCutWay::FacesInGroups),
        notchedDrilled,
    };
}

TEST(CutAll, ManyToolsMakeTheKernelsSolidWithEachFaceOwnedByItsTool) {
    for (const CutCase& c : CutCases()) {
        SCOPED_TRACE(c.name);
        const TopoDS_Shape plate = c.body;
        const int plateFaces = CountOf(plate, TopAbs_FACE);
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
        EXPECT_EQ(CountOf(plate, TopAbs_FACE), plateFaces) << "the shape passed in stays as it was";
    }
}

// A row made by a fall-back tells each way refused before it, with why, on which feature
// and, where one tool decided it, which tool of the row; a row made the first way tells
// none. Read from the cases above that land on the pieces or the faces, and a lone hole.
TEST(CutAll, ARowThatFallsBackTellsTheWaysRefusedAndWhy) {
    using Refused = std::tuple<std::string, std::string, std::wstring, int>; // way, why, feature, tool
    struct Expect {
        const char* name;
        std::vector<Refused> refused;
    };
    const Expect expected[] = {
        {"holes in a row", {}},
        {"slots across the plate", {{"faces", "the split's pieces did not make the row's solid", L"T2", -1}}},
        {"a void and a hole", {{"faces", "the split's pieces did not make the row's solid", L"T2", -1}}},
        {"a lone hole", {{"faces", "one tool on a small body", L"T1", 0}}},
    };
    std::vector<CutCase> cases = CutCases();
    cases.push_back({"a lone hole", {ThroughTool(0.01, 0.01, 0.002)}, HsCutWay::Kernel, {}});
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.name);
        auto c = std::find_if(cases.begin(), cases.end(),
                              [&e](const CutCase& k) { return k.name == std::string(e.name); });
        ASSERT_NE(c, cases.end());
        std::vector<std::wstring> names;
        for (size_t i = 0; i < c->tools.size(); ++i)
            names.push_back(L"T" + std::to_wstring(i + 1));
        std::vector<HsBrepHistory::Tool> tools;
        for (size_t i = 0; i < c->tools.size(); ++i)
            tools.push_back({c->tools[i], &names[i]});
        HsBrepHistory history(c->body, L"Base");
        HsCutWay way = HsCutWay::Kernel;
        HsFallBacks tried{{"stale", "left from before"}};
        ASSERT_TRUE(HsCutAll(history, tools, &way, &tried));
        EXPECT_EQ(int(way), int(c->way));
        std::vector<Refused> refused;
        for (const HsRefusedWay& r : tried)
            refused.emplace_back(r.way, r.reason, r.feature, r.tool);
        EXPECT_EQ(refused, e.refused);
    }
}

// The guard of a split's answer: what lies outside the row's tools stays. A row that lost
// the plate (a stud or a hole's leftovers standing for the part), or left nothing where
// the plate reaches past its tools, is told apart from the right rows, an empty one
// among them where the tool holds the whole plate.
TEST(RowCheck, KeepsOutsideTellsARowThatLostThePlateFromTheRightOnes) {
    const TopoDS_Shape plate = PlateShape();
    const TopoDS_Shape hole = ThroughTool(0.01, 0.01, 0.002);
    const TopoDS_Shape stud = BoxTool(0.004, 0.004, kPlateZ, 0.008, 0.008, 2 * kPlateZ);
    const TopoDS_Shape whole = BoxTool(-0.001, -0.001, -0.001, kPlateX + 0.001, kPlateY + 0.001, 0.02);
    TopoDS_Compound empty;
    BRep_Builder().MakeCompound(empty);
    const TopoDS_Shape holeInStud = ThroughTool(0.006, 0.006, 0.001);
    struct Case {
        const char* name;
        TopoDS_Shape tool;
        bool adds;
        TopoDS_Shape made;
        bool keeps;
    };
    const Case cases[] = {
        {"a hole cut", hole, false, BRepAlgoAPI_Cut(plate, hole).Shape(), true},
        {"a stud fused", stud, true, BRepAlgoAPI_Fuse(plate, stud).Shape(), true},
        {"the stud alone", stud, true, stud, false},
        {"nothing left by a hole", hole, false, empty, false},
        {"a hole's own leftovers", hole, false, BRepAlgoAPI_Cut(stud, holeInStud).Shape(), false},
        {"nothing left by a tool holding the plate", whole, false, empty, true},
    };
    const std::wstring feature = L"T1";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HsRowCheck::KeepsOutside(plate, c.made, {{c.tool, c.adds, &feature}}), c.keeps);
    }
}

// The check of a fuse's answer that rests on no Boolean of the kernel: the union of the plate
// and a stud standing half out of its top, told from answers that lost, kept or added material.
TEST(RowCheck, MakesUnionTellsTheFuseOfAPlateAndAStudFromWrongAnswers) {
    const TopoDS_Shape plate = PlateShape();
    const TopoDS_Shape stud = BoxMm(4, 4, 5, 8, 8, 15);
    const TopoDS_Shape fused = BRepAlgoAPI_Fuse(plate, stud).Shape();
    TopoDS_Compound empty, apart;
    BRep_Builder builder;
    builder.MakeCompound(empty);
    builder.MakeCompound(apart);
    builder.Add(apart, plate);
    builder.Add(apart, stud);
    struct Case {
        const char* name;
        TopoDS_Shape made;
        bool isUnion;
    };
    const Case cases[] = {
        {"the kernel's fuse", fused, true},
        {"the plate alone", plate, false},
        {"the stud alone", stud, false},
        {"nothing", empty, false},
        {"the two unfused", apart, false},
        {"the fuse less a pocket far from the stud", BRepAlgoAPI_Cut(fused, BoxMm(20, 10, 8, 25, 15, 10)).Shape(), false},
        {"the fuse with a box beside the plate", BRepAlgoAPI_Fuse(fused, BoxMm(35, 0, 0, 40, 5, 5)).Shape(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HsRowCheck::MakesUnion(c.made, plate, stud), c.isUnion);
    }
}

// A plate whose second shell bounds the box given, a void: the shape the kernel's cut of a
// pocket closed under a lid has, where the box reaches the plate's top.
TopoDS_Shape PlateWithVoid(const TopoDS_Shape& box) {
    std::vector<TopoDS_Shape> shells;
    for (const TopoDS_Shape& s : {PlateShape(), box.Reversed()})
        for (TopExp_Explorer shell(s, TopAbs_SHELL); shell.More(); shell.Next())
            shells.push_back(shell.Current());
    return HsSolidOfShells(shells);
}

// The guard of the kernel's Booleans against a void that is none: one under a lid on the
// plate's top, or flush with its side, from one within the material and a cut that makes
// none.
TEST(RowCheck, VoidsEnclosedTellsAPocketClosedUnderALidFromAVoid) {
    const TopoDS_Shape plate = PlateShape();
    const TopoDS_Shape pocket = BoxTool(0.004, 0.004, kPlateZ / 2, 0.008, 0.008, kPlateZ);
    struct Case {
        const char* name;
        TopoDS_Shape made;
        bool enclosed;
    };
    const Case cases[] = {
        {"a pocket under a lid", PlateWithVoid(pocket), false},
        {"a void flush with the plate's side", PlateWithVoid(BoxTool(0, 0.004, kPlateZ / 4, 0.004, 0.008, kPlateZ / 2)),
         false},
        {"a void within the plate", PlateWithVoid(BoxTool(0.004, 0.004, kPlateZ / 4, 0.008, 0.008, kPlateZ / 2)), true},
        {"the pocket cut", BRepAlgoAPI_Cut(plate, pocket).Shape(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HsRowCheck::VoidsEnclosed(plate, c.made), c.enclosed);
    }
}

// The guard of a cut against material kept inside a removal, read at the centre of the box
// the removal shares with the body, and where that centre tells nothing (it lies on a face)
// at points off it along each axis: a hole through a hollowed plate centred on its back
// wall's inner face, whose cut took nothing, from the cut that took its share; the same
// where a slab through and past the plate stretches the box the hole shares with it.
TEST(RowCheck, KeptInsideTellsACutThatTookNothingOfAHoleFromTheRightCut) {
    const TopoDS_Shape plate = PlateShape();
    const TopoDS_Shape inside = BoxMm(0.5, 0.5, 0.5, 29.5, 19.5, 10);
    const TopoDS_Shape hollowed = BRepAlgoAPI_Cut(plate, inside).Shape();
    const TopoDS_Shape slabbed =
        BRepAlgoAPI_Cut(BRepAlgoAPI_Fuse(plate, BoxMm(20, -10, -10, 21.5, 30, 20)).Shape(), inside).Shape();
    const TopoDS_Shape onWall = CylinderMm(15, 19.5, 0.5, -10, 20), middle = CylinderMm(15, 10, 1, -10, 20);
    struct Case {
        const char* name;
        TopoDS_Shape body, made, removal;
        bool kept;
    };
    const Case cases[] = {
        {"a hole on the wall's inner face, nothing taken", hollowed, hollowed, onWall, true},
        {"a hole on the wall's inner face, cut", hollowed, BRepAlgoAPI_Cut(hollowed, onWall).Shape(), onWall, false},
        {"a hole on the wall's inner face beside a slab, nothing taken", slabbed, slabbed, onWall, true},
        {"a hole on the wall's inner face beside a slab, cut", slabbed, BRepAlgoAPI_Cut(slabbed, onWall).Shape(), onWall,
         false},
        {"a hole through the plate, nothing taken", plate, plate, middle, true},
        {"a hole through the plate, cut", plate, BRepAlgoAPI_Cut(plate, middle).Shape(), middle, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HsRowCheck::KeptInside(c.body, c.made, {c.removal}), c.kept);
    }
}

// Where the guard refuses a split's answer, the kernel's cut makes the row, with the
// split's ways refused and why; the row is the kernel's solid all the same.
TEST(CutAll, ARowWhoseSplitLostWhatLiesOutsideItsToolsIsTheKernelsCut) {
    const std::vector<std::wstring> names{L"T1", L"T2", L"T3"};
    const std::vector<TopoDS_Shape> holes{ThroughTool(0.005, 0.01, 0.002), ThroughTool(0.015, 0.01, 0.002),
                                          ThroughTool(0.025, 0.01, 0.002)};
    std::vector<HsBrepHistory::Tool> tools;
    TopTools_ListOfShape arguments, cutters;
    for (size_t i = 0; i < holes.size(); ++i) {
        tools.push_back({holes[i], &names[i]});
        cutters.Append(holes[i]);
    }
    HsBrepHistory history(PlateShape(), L"Base");
    HsCutWay way = HsCutWay::Faces;
    HsFallBacks tried;
    HsRowCheck::DoubtRows(true);
    const bool made = HsCutAll(history, tools, &way, &tried);
    HsRowCheck::DoubtRows(false);
    ASSERT_TRUE(made);
    EXPECT_EQ(int(way), int(HsCutWay::Kernel));
    using Refused = std::tuple<std::string, std::string, std::wstring, int>;
    std::vector<Refused> refused;
    for (const HsRefusedWay& r : tried)
        refused.emplace_back(r.way, r.reason, r.feature, r.tool);
    EXPECT_EQ(refused, (std::vector<Refused>{{"faces", "its row lost what lies outside the tools", L"T3", -1},
                                             {"pieces", "its row lost what lies outside the tools", L"T3", -1}}));
    arguments.Append(PlateShape());
    BRepAlgoAPI_Cut kernel;
    kernel.SetArguments(arguments);
    kernel.SetTools(cutters);
    kernel.Build();
    ASSERT_TRUE(kernel.IsDone());
    EXPECT_NEAR(VolumeOf(history.Result().shape), VolumeOf(kernel.Shape()), 1e-12);
}

// Where the kernel's cut loses a sliver beside a line of touch and the shape looks sound,
// and the cut of each solid apart does too, the row as given is refused, with the way
// refused and why; made again with the hole's seam turned onto its line of touch, the
// kernel's cut is right. A notch in the plate's corner, a slot beside it, a box added
// inside the slot 0.05 mm off every wall, then a hole tangent to the front and the side:
// the kernel's steps keep 5949.973 mm^3 of the exact 5950.0192169 (the disc's share of
// each slab's rectangles, worked out apart).
TEST(CutAll, ARowWhoseKernelsCutLosesASliverAtALineOfTouchIsMadeWithTheSeamOnThatLine) {
    const std::vector<std::wstring> names{L"T1", L"T2", L"T3", L"T4"};
    const std::vector<HsRowTool> row{{BoxMm(0, 0, 3, 4, 1.5, 7), false, &names[0]},
                                     {BoxMm(-0.3, -0.02, 0, 0.2, 1.48, 6), false, &names[1]},
                                     {BoxMm(-0.25, 0.03, 0.05, 0.15, 1.43, 5.95), true, &names[2]},
                                     {CylinderMm(1.5, 1.5, 1.5, 2, 8), false, &names[3]}};
    // The whole row, and the hole alone on what the first three make.
    HsBrepHistory whole(PlateShape(), L"Base"), alone(PlateShape(), L"Base");
    ASSERT_TRUE(HsRowAll(alone, {row.begin(), row.end() - 1}));
    EXPECT_NEAR(VolumeOf(alone.Result().shape) * 1e9, 5978.416, 1e-6);
    for (auto [history, tools] : {std::make_pair(&whole, row), std::make_pair(&alone, std::vector{row.back()})}) {
        HsFallBacks tried;
        ASSERT_TRUE(HsRowAll(*history, tools, nullptr, nullptr, nullptr, &tried));
        EXPECT_NEAR(VolumeOf(history->Result().shape) * 1e9, 5950.0192169, 1e-5);
        EXPECT_TRUE(BRepCheck_Analyzer(history->Result().shape).IsValid());
        if (tools.size() > 1) continue; // its hole is made alone, as here, after the others
        std::vector<std::string> why;
        for (const HsRefusedWay& way : tried)
            why.push_back(way.way + std::string(": ") + way.reason);
        EXPECT_EQ(why, (std::vector<std::string>{
                           "faces: one tool on a small body",
                           "kernel: its cut took other than the body shares with the tools",
                           "as given: a cylinder touches a face along a line: its seam turned onto it",
                           "faces: one tool on a small body"}));
    }
}

// In mm, as a cut extrusion makes it: a circle of radius r about (x, y), starting on its
// +x side, swept down from z1 to z0.
TopoDS_Shape SweptDown(double x, double y, double r, double z0, double z1) {
    const gp_Circ circle(gp_Ax2(gp_Pnt(x, y, z1), gp::DZ()), r);
    const TopoDS_Face face =
        BRepBuilderAPI_MakeFace(BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(circle).Edge()).Wire()).Face();
    return BRepPrimAPI_MakePrism(face, gp_Vec(0, 0, z0 - z1)).Shape();
}

// A block 80 x 10 x 10 mm with two holes through it tangent along the first one's seam.
// The kernel's cut of a removal inside the second hole reads it as in material there and
// leaves it a void (46.63 mm^3 too little): it takes nothing. A removal inside the
// material, apart from the holes, is a void all the same.
TEST(CutAll, ARemovalApartFromTheBodyTakesWhatItHoldsOfItWhereTheBodysHolesTouch) {
    const TopoDS_Shape block = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), gp_Pnt(80, 10, 10)).Shape();
    const TopoDS_Shape holed =
        BRepAlgoAPI_Cut(BRepAlgoAPI_Cut(block, SweptDown(17, 3, 1, -10, 20)).Shape(), SweptDown(19.5, 3, 1.5, 0, 10))
            .Shape();
    const double before = 8000 - 32.5 * M_PI;
    struct Case {
        const char* name;
        TopoDS_Shape removal;
        double volume; // mm^3
        int shells, faces;
    };
    const Case cases[] = {
        {"inside the second hole", SweptDown(19.5, 3, 1.25, 0.25, 9.75), before, 1, 0},
        {"inside the material", SweptDown(40, 5, 1.25, 0.25, 9.75), before - 1.5625 * 9.5 * M_PI, 2, 3},
    };
    const std::wstring name = L"T3";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HsBrepHistory history(holed, L"Base");
        ASSERT_TRUE(HsCutAll(history, {{c.removal, &name}}));
        const HsBrepShape& made = history.Result();
        EXPECT_TRUE(BRepCheck_Analyzer(made.shape).IsValid());
        EXPECT_NEAR(VolumeOf(made.shape), c.volume, 1e-9 * c.volume);
        EXPECT_EQ(CountOf(made.shape, TopAbs_SHELL), c.shells);
        EXPECT_EQ(std::count_if(made.features.begin(), made.features.end(),
                                [&name](const auto& face) { return face.second == name; }),
                  c.faces);
    }
}

// A hole tangent to the plate's side x = 30 along its seam, filled again by an addition
// equal to it: the kernel's fuse of the addition fails; the row is the plate again.
TEST(CutAll, AHoleTangentToTheSideAlongItsSeamFilledAgainGivesTheBodyBack) {
    struct Case {
        const char* name;
        TopoDS_Shape hole, fill;
        double volume; // mm^3
    };
    const Case cases[] = {
        {"through, reaching below the plate", CylinderMm(29, 9.5, 1, -10, 8), CylinderMm(29, 9.5, 1, -10, 8),
         6000 + 10 * M_PI},
        {"blind, inside the plate", CylinderMm(29.5, 17, 0.5, 0, 3.5), CylinderMm(29.5, 17, 0.5, 0, 3.5), 6000},
    };
    const std::vector<std::wstring> names{L"T1", L"T2"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HsBrepHistory history(PlateShape(), L"Base");
        ASSERT_TRUE(HsRowAll(history, {{c.hole, false, &names[0]}, {c.fill, true, &names[1]}}));
        const TopoDS_Shape& made = history.Result().shape;
        EXPECT_TRUE(BRepCheck_Analyzer(made).IsValid());
        EXPECT_NEAR(VolumeOf(made) * 1e9, c.volume, 1e-6 * c.volume);
        EXPECT_EQ(CountOf(made, TopAbs_SOLID), 1);
    }
}

// A post tangent to the back y = 10 of a bar 120 x 10 x 10, kept beside it, added again:
// the kernel's fuse of the second over the first fails with its seam as given and stands
// turned, their walls one; the turned seam parts no face, as the kernel's fuse of the post
// as given parts none, and the wall stays the first post's.
TEST(CutAll, APostBesideTheBodyAddedAgainKeepsItsWallWhole) {
    const TopoDS_Shape bar = BoxMm(0, 0, 0, 120, 10, 10);
    // Each its own solid, its seam on its +x side, apart from the bar.
    const auto post = [] {
        return BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(0.05425, 0.011, 0.0085), gp::DZ(), gp::DX()), 0.001, 0.0045)
            .Shape();
    };
    const std::vector<std::wstring> names{L"T1", L"T2"};
    HsBrepHistory history(bar, L"Base");
    ASSERT_TRUE(HsRowAll(history, {{post(), true, &names[0]}, {post(), true, &names[1]}}));
    const TopoDS_Shape& made = history.Result().shape;
    EXPECT_TRUE(BRepCheck_Analyzer(made).IsValid());
    EXPECT_NEAR(VolumeOf(made) * 1e9, 12000 + 4.5 * M_PI, 1e-6 * 12000);
    EXPECT_EQ(CountOf(made, TopAbs_FACE), 9) << "the bar's six, the post's wall and ends";
    std::vector<std::wstring> walls; // the owner of each
    for (const auto& [face, owner] : history.Result().features)
        if (BRepAdaptor_Surface(face).GetType() == GeomAbs_Cylinder) walls.push_back(owner);
    EXPECT_EQ(walls, std::vector<std::wstring>{L"T1"});
}

// Where the seam of the solid's first cylinder lies: the midpoint of its seam edge.
gp_Pnt SeamOf(const TopoDS_Shape& shape) {
    for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next()) {
        const TopoDS_Face& face = TopoDS::Face(f.Current());
        if (BRepAdaptor_Surface(face).GetType() != GeomAbs_Cylinder) continue;
        for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next())
            if (BRep_Tool::IsClosed(TopoDS::Edge(e.Current()), face)) {
                TopoDS_Vertex a, b;
                TopExp::Vertices(TopoDS::Edge(e.Current()), a, b);
                return gp_Pnt((BRep_Tool::Pnt(a).XYZ() + BRep_Tool::Pnt(b).XYZ()) / 2);
            }
    }
    return gp_Pnt();
}

// Only a solid the turn leaves as it is is turned: cylinders about one axis and planes
// across it.
TEST(SeamTurned, TurnsOnlyCylindersAboutOneAxisWithPlanesAcrossIt) {
    const TopoDS_Shape post = CylinderMm(10, 5, 2, 0, 4);
    const TopoDS_Shape stepped = BRepAlgoAPI_Fuse(post, CylinderMm(10, 5, 1, 4, 6)).Shape();
    for (const TopoDS_Shape& shape : {post, stepped, SweptDown(10, 5, 2, 0, 4)}) {
        const std::optional<TopoDS_Shape> turned = HsSeamTurned(shape);
        ASSERT_TRUE(turned);
        EXPECT_NEAR(VolumeOf(*turned), VolumeOf(shape), 1e-12 * VolumeOf(shape));
        EXPECT_GT(SeamOf(*turned).Distance(SeamOf(shape)), 1e-4) << "the seam moved";
        GProp_GProps a, b;
        BRepGProp::VolumeProperties(*turned, a);
        BRepGProp::VolumeProperties(shape, b);
        EXPECT_LT(a.CentreOfMass().Distance(b.CentreOfMass()), 1e-9) << "in place";
        EXPECT_NEAR(a.MomentOfInertia(gp::OX()), b.MomentOfInertia(gp::OX()), 1e-9 * b.MomentOfInertia(gp::OX()));
    }
    const TopoDS_Shape flatSided = BRepAlgoAPI_Cut(post, BoxMm(11, 0, -1, 20, 10, 10)).Shape();
    const TopoDS_Shape offAxis = BRepAlgoAPI_Fuse(post, CylinderMm(11, 5, 1, 4, 6)).Shape();
    for (const TopoDS_Shape& shape : {BoxMm(0, 0, 0, 4, 4, 4), flatSided, offAxis})
        EXPECT_FALSE(HsSeamTurned(shape));
}

// A pocket tangent to the block's end x = 80 along its seam, then a box standing in it and
// below it: the kernel's fuse and its common alike take the box as wholly in material and
// add nothing. The box adds what it fills of the pocket, 0.673739526 mm^3, or is refused.
TEST(CutAll, AnAdditionIntoAPocketWhoseSeamLiesAlongTheEndIsAddedWholeOrRefused) {
    const TopoDS_Shape block = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), gp_Pnt(80, 10, 10)).Shape();
    const TopoDS_Shape body = BRepAlgoAPI_Cut(block, SweptDown(78, 4, 2, 5, 10)).Shape();
    ASSERT_TRUE(HsSeamAlongOwnFace(body));
    EXPECT_FALSE(HsSeamAlongOwnFace(block));
    const std::wstring name = L"T2";
    HsBrepHistory history(body, L"Base");
    if (!HsRowAll(history, {{BRepPrimAPI_MakeBox(gp_Pnt(77, 4.5, 4), gp_Pnt(77.5, 10, 6)).Shape(), true, &name}})) {
        EXPECT_NEAR(VolumeOf(history.Result().shape), 8000 - 20 * M_PI, 1e-9) << "the body as it was";
        return;
    }
    EXPECT_NEAR(VolumeOf(history.Result().shape), 7937.841886455, 1e-6);
}

} // namespace
