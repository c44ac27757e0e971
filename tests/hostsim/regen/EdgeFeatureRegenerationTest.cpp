// Rounds and bevels on a part of many holes: a fillet or chamfer works on the shape
// with only the holes near its edges cut, the other holes staying owed and cut with
// the rest of the row after it. The part made so equals the part made with every
// step on the whole shape, at the end, at every tree position and after a modify,
// volume, faces and each feature's faces; a step that finds or makes something near
// a hole left owed runs again with that hole made, or on the whole shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRep_Builder.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Pln.hxx>

#include "hostsim/EdgeFeatureParts.h"
#include "hostsim/HsDocumentParts.h"
#include "hostsim/HsFixture.h"
#include "hostsim/KernelSteps.h"
#include "hostsim/measure/HsBrepKeptBox.h"
#include "hostsim/rebuild/HsBrepNearest.h"
#include "hostsim/fixtures/HsBrepPartSteps.h"
#include "support/AuditedHostTest.h"
#include "support/PartMeasures.h"

namespace {

using HsFixtures::EdgeAt;

// A block 80 x 10 x 10; hole i (from 1) of diameter 1 through it at x = 10 i - 5, y 5.
constexpr double kBlockLength = 80.0, kBlockSide = 10.0, kHoleRadius = 0.5;

double HoleX(int i) {
    return 10.0 * i - 5.0;
}

// The block, or another of length x, width y and height z from the origin.
PartStep BlockStep(double x = kBlockLength, double y = kBlockSide, double z = kBlockSide) {
    return [=](HsPartBuilder& p) {
        p.Feature(L"Block", L"Boss", {{"Depth1", z}, {"EndCondition1", LONG(0)}})
            .ProfileSketch(L"BlockSketch", [=](HsSketch& s) {
                s.SetTransform(HsFixtures::SketchPlane({0, 0, 0}, {0, 0, 1}));
                HsFixtures::Rectangle(s, 0, 0, x, y);
            });
    };
}

// A hole sketched on the plane z = top at (x, y): through for depth 0, else blind.
PartStep SketchHole(const std::wstring& name, double x, double y, double diameter, double depth, double top) {
    return [=](HsPartBuilder& p) {
        p.Feature(name, L"SketchHole",
                  {{"Diameter", diameter}, {"Depth", depth > 0 ? depth : top}, {"EndCondition", LONG(depth <= 0)}})
            .ProfileSketch(name + L"Sketch", [=](HsSketch& s) {
                s.SetTransform(HsFixtures::SketchPlane({x, y, top}, {0, 0, 1}));
                s.AddCurve(HsFixtures::Circle(0, 0, diameter / 2));
            });
    };
}

PartStep HoleStep(const std::wstring& name, double x, double y) {
    return SketchHole(name, x, y, 2 * kHoleRadius, 0, kBlockSide);
}

// A stud of radius 1 and height 2 standing on the block's top at (x, y): an addition.
PartStep StudStep(const std::wstring& name, double x, double y) {
    return [=](HsPartBuilder& p) {
        p.Feature(name, L"Boss", {{"Depth1", 2.0}, {"EndCondition1", LONG(0)}})
            .ProfileSketch(name + L"Sketch", [=](HsSketch& s) {
                s.SetTransform(HsFixtures::SketchPlane({x, y, kBlockSide}, {0, 0, 1}));
                s.AddCurve(HsFixtures::Circle(0, 0, 1.0));
            });
    };
}

// A solid between heights z0 and z1 over a profile drawn in model x and y: a boss up
// from z0, or a cut down from z1.
PartStep Prism(const std::wstring& name, bool adds, double z0, double z1,
               const std::function<void(HsSketch&)>& profile) {
    return [=](HsPartBuilder& p) {
        p.Feature(name, adds ? L"Boss" : L"Cut", {{"Depth1", z1 - z0}, {"EndCondition1", LONG(0)}})
            .ProfileSketch(name + L"Sketch", [=](HsSketch& s) {
                s.SetTransform(HsFixtures::SketchPlane({0, 0, adds ? z0 : z1}, {0, 0, 1}));
                profile(s);
            });
    };
}

PartStep BoxTool(const std::wstring& name, bool adds, double x0, double y0, double z0, double x1, double y1,
                 double z1) {
    return Prism(name, adds, z0, z1, [=](HsSketch& s) { HsFixtures::Rectangle(s, x0, y0, x1, y1); });
}

// A plate 24 x 20 x 4, the base of the parts in metres.
constexpr double kPlateTop = 4.0;
PartStep PlateStep() {
    return BoxTool(L"Plate", true, 0, 0, 0, 24, 20, kPlateTop);
}

// The four edges of a box's face at height z over (x0, y0 .. x1, y1), at their middles.
HsLocators BoxEdges(double x0, double y0, double x1, double y1, double z) {
    const double x = (x0 + x1) / 2, y = (y0 + y1) / 2;
    return {EdgeAt(x0, y, z), EdgeAt(x1, y, z), EdgeAt(x, y0, z), EdgeAt(x, y1, z)};
}

PartStep CylinderTool(const std::wstring& name, bool adds, double x, double y, double r, double z0, double z1) {
    return Prism(name, adds, z0, z1, [=](HsSketch& s) { s.AddCurve(HsFixtures::Circle(x, y, r)); });
}

PartStep Holes(int from, int to) {
    return [=](HsPartBuilder& p) {
        for (int i = from; i <= to; ++i)
            HoleStep(L"Hole" + std::to_wstring(i), HoleX(i), 5.0)(p);
    };
}

// A part after the block in the random check's notation (millimetres): "C(x,y rR zA..B)-"
// a cylinder along z, "B(x0,y0,z0 .. x1,y1,z1)+" a box, + adding and - removing, named
// T1, T2, ...; "Fillet(rR at x,y,z)" and "Chamfer(rR at x,y,z)" on the edge nearest the
// point, named Fillet1, Chamfer1, ...
std::vector<PartStep> Noted(const std::string& notation, const PartStep& block = BlockStep()) {
    std::vector<PartStep> steps{block};
    std::map<std::string, int> named;
    for (size_t at = 0, open; (open = notation.find('(', at)) != std::string::npos;) {
        const size_t close = notation.find(')', open);
        std::string kind = notation.substr(at, open - at);
        kind.erase(0, kind.find_first_not_of(' '));
        std::string inside = notation.substr(open + 1, close - open - 1);
        for (size_t dots; (dots = inside.find("..")) != std::string::npos;)
            inside.replace(dots, 2, " ");
        double v[6] = {};
        at = close + 1;
        if (kind == "C" || kind == "B") {
            const bool adds = notation[at++] == '+';
            const std::wstring name = L"T" + std::to_wstring(++named["T"]);
            if (kind == "C") {
                EXPECT_EQ(std::sscanf(inside.c_str(), "%lf,%lf r%lf z%lf %lf", &v[0], &v[1], &v[2], &v[3], &v[4]), 5);
                steps.push_back(CylinderTool(name, adds, v[0], v[1], v[2], v[3], v[4]));
            } else {
                EXPECT_EQ(std::sscanf(inside.c_str(), "%lf,%lf,%lf %lf,%lf,%lf", &v[0], &v[1], &v[2], &v[3], &v[4],
                                      &v[5]),
                          6);
                steps.push_back(BoxTool(name, adds, v[0], v[1], v[2], v[3], v[4], v[5]));
            }
            continue;
        }
        EXPECT_EQ(std::sscanf(inside.c_str(), "r%lf at %lf,%lf,%lf", &v[0], &v[1], &v[2], &v[3]), 4) << kind;
        const std::wstring name = std::wstring(kind.begin(), kind.end()) + std::to_wstring(++named[kind]);
        const HsLocators edge{EdgeAt(v[1], v[2], v[3])};
        steps.push_back(kind == "Fillet" ? FilletStep(name, v[0], edge) : ChamferStep(name, v[0], edge));
    }
    return steps;
}

// The top (or bottom) rim of hole i, at the end of its cylinder's seam.
HsLocator Rim(int i, bool top = true) {
    return EdgeAt(HoleX(i) + kHoleRadius, 5.0, top ? kBlockSide : 0.0);
}

// Everything compared between the two ways, at the part's tree position.
struct Answers : PartAnswers {
    long solids = 0, shells = 0;
    bool valid = false;
};

// What is known of a part without a second way to make it.
struct Figures {
    double volume = 0.0;
    long solids = 0, shells = 0;
    const wchar_t* after = nullptr; // the tree position they are of (the end)
    double within = 0.005;          // how near the volume is known
};

// Parts made with local steps and with every step on the whole shape, compared.
class LocalEdgeFeatures : public EdgeFeaturePartTest {
protected:
    static void ExpectFigures(HsDocument* part, const Figures& figures, const std::vector<std::wstring>& failing) {
        if (figures.after) part->SetRollback(kvTreeAfter, figures.after);
        const Answers a = Measure(part);
        // The host's measure of its body and the kernel's of the same shape.
        EXPECT_NEAR(a.volume, VolumeOf(Geometry(part).Shape()), 1e-9 * a.volume);
        part->SetRollback(kvTreeEnd, L"");
        EXPECT_NEAR(a.volume, figures.volume, figures.within);
        EXPECT_EQ(a.solids, figures.solids);
        EXPECT_EQ(a.shells, figures.shells);
        EXPECT_TRUE(a.valid);
        for (const auto& f : part->Features()) {
            const bool fails = std::count(failing.begin(), failing.end(), f->Name()) > 0;
            EXPECT_EQ(f->Status(), fails ? 1 : 0) << HsNarrow(f->Name());
        }
    }
    // Moves an extrusion's profile (sketched on a plane along z) along x, and rebuilds.
    static void MoveAlongX(HsDocument* part, const std::wstring& feature, double dx) {
        HsFeature* f = part->FindFeatureByName(feature);
        ASSERT_NE(f, nullptr);
        auto* sketch = dynamic_cast<HsSketch*>(static_cast<IUnknown*>(f->SubFeatures().front()->SpecificObject()));
        ASSERT_NE(sketch, nullptr);
        HsXform moved = sketch->Transform();
        moved.t[0] -= dx;
        sketch->SetTransform(moved);
        part->Rebuild();
    }
    static Answers Measure(HsDocument* part) {
        Answers a;
        static_cast<PartAnswers&>(a) = PartAnswersOf(part);
        const TopoDS_Shape& shape = Geometry(part).Shape();
        a.solids = CountOf(shape, TopAbs_SOLID);
        a.shells = CountOf(shape, TopAbs_SHELL);
        a.valid = shape.IsNull() || BRepCheck_Analyzer(shape).IsValid();
        return a;
    }
    static void ExpectSameShape(const Answers& a, const Answers& b) {
        EXPECT_NEAR(a.volume, b.volume, 1e-9 * std::fabs(b.volume));
        EXPECT_EQ(a.faces, b.faces);
        EXPECT_EQ(a.solids, b.solids);
        EXPECT_EQ(a.shells, b.shells);
        EXPECT_EQ(a.valid, b.valid);
        EXPECT_EQ(a.faceCounts, b.faceCounts);
    }
    // Commits a new value through the feature's definition, as a list's modify does.
    static void Change(HsDocument* part, const std::wstring& feature, const char* key, double value) {
        HsFeature* f = part->FindFeatureByName(feature);
        IDispatch* definition = nullptr;
        ASSERT_EQ(f->GetDefinition(&definition), S_OK);
        HsFeatureDefinition::From(definition)->Values().Set(key, value);
        VARIANT_BOOL done = 0;
        f->ApplyDefinition(definition, static_cast<IKvModelDoc*>(part), nullptr, &done);
        definition->Release();
        EXPECT_TRUE(done);
    }
    // The two parts answer alike at the end and with the tree rolled back before
    // each feature.
    static void ExpectAlike(HsDocument* local, HsDocument* whole) {
        std::vector<std::wstring> positions{L""};
        for (const auto& f : whole->Features())
            positions.push_back(f->Name());
        for (const std::wstring& position : positions) {
            SCOPED_TRACE(HsNarrow(position.empty() ? L"(end)" : position));
            for (HsDocument* part : {local, whole})
                part->SetRollback(position.empty() ? kvTreeEnd : kvTreeBefore, position);
            const Answers a = Measure(local), b = Measure(whole);
            ExpectSameShape(a, b);
            EXPECT_EQ(a.statuses, b.statuses);
            for (const auto& [name, area] : b.faceAreas)
                EXPECT_NEAR(a.faceAreas.at(name), area, 1e-9 + 1e-9 * area) << HsNarrow(name);
        }
        for (HsDocument* part : {local, whole})
            part->SetRollback(kvTreeEnd, L"");
    }
};

// A 2 x 2 x 2 stud standing on the block's top, centred at (x, y).
PartStep SquareStud(const std::wstring& name, double x, double y) {
    return BoxTool(name, true, x - 1, y - 1, kBlockSide, x + 1, y + 1, kBlockSide + 2);
}

// A 0.3 round of the four top edges of the stud at (x, y).
PartStep TopRound(const std::wstring& name, double x, double y) {
    const double z = kBlockSide + 2;
    return FilletStep(name, 0.3, {EdgeAt(x + 1, y, z), EdgeAt(x - 1, y, z), EdgeAt(x, y + 1, z), EdgeAt(x, y - 1, z)});
}

TEST_F(LocalEdgeFeatures, RoundsAmongARowOfHolesMakeTheWholeShapesPart) {
    struct Case {
        const char* what;
        std::vector<PartStep> steps;
        long near; // steps kept from a shape with holes left owed
        // A feature whose depth is changed and changed back: the part's first shape again.
        const wchar_t* changed = nullptr;
        // The features that fail in both ways: their rounds and bevels the kernel leaves unsound.
        std::vector<std::wstring> failing = {};
        // Where a step of the whole shape is not the part's (it fills a void, its Booleans
        // drop a tool): the part's own figures, and a tool moved 1 mm along x and back
        // giving the first shape again.
        Figures figures = {};
        const wchar_t* moved = nullptr;
        double by = 1.0; // how far along x
        // Faces the features own at the open (the others not checked).
        std::map<std::wstring, LONG> owned = {};
    };
    // T10 is a hole tangent to the block's end face, T11 a hole that meets it, T12 an
    // addition over the block.
    const std::vector<PartStep> holeThroughAddition =
        Noted("B(55,0,2 .. 58,6,12)+ C(58.5,5 r1.5 z-2..0)- C(2.5,3 r0.5 z5..12)- C(42.5,5 r1 z-10..20)+ "
              "C(12.5,5 r1.5 z4..10)- C(31.5,3 r1.5 z0..3)+ C(16.5,5 r1 z0..10)- Fillet(r0.3 at 6.5,0,0) "
              "C(38.5,3 r1 z10..15)- C(53.5,7 r0.5 z10..13)+ C(78.5,5 r1.5 z6..10)- C(78.5,7 r1 z2..13)- "
              "B(7,0,2 .. 9,2,13)+ C(38.5,3 r0.5 z2..12)- C(37.5,3 r0.5 z-2..0)- C(2.5,3 r0.5 z10..12)+ "
              "Chamfer(r0.2 at 43.5,5,20) C(77.5,7 r0.5 z10..13)- C(2.5,7 r1.5 z10..15)+ C(27.5,5 r1.5 z0..10)-");
    // The first hole's lower part is a closed void under the boss over it.
    const std::vector<PartStep> voidUnderBoss =
        Noted("C(68.5,3 r0.5 z2..12)- C(8.5,7 r0.5 z0..10)- C(2.5,5 r1.5 z0..10)- Fillet(r0.2 at 9,7,10) "
              "B(2,0,10 .. 5,2,12)- C(32.5,3 r1 z10..15)+ C(17.5,5 r1 z10..15)- C(27.5,5 r1 z0..10)- "
              "C(67.5,3 r1.5 z10..15)+ B(32,2,2 .. 37,8,10)+ Fillet(r0.3 at 33.5,3,15) C(21.5,5 r0.5 z2..10)- "
              "Chamfer(r0.2 at 4,5,0) B(62,2,5 .. 64,6,13)- Chamfer(r0.3 at 9,7,10) C(33.5,5 r1 z10..12)- "
              "B(47,2,5 .. 49,6,6)+ C(8.5,3 r1.5 z8..12)+ C(52.5,7 r1 z5..10)- B(51,2,-3 .. 52,8,0)+ "
              "B(11,4,0 .. 13,10,5)+ C(6.5,7 r1 z8..13)-");
    const Case cases[] = {
        {"rims after the row",
         {BlockStep(), Holes(1, 8), FilletStep(L"Fillet1", 0.2, {Rim(2)}),
          ChamferStep(L"Chamfer1", 0.2, {Rim(5, false), Rim(6)})},
         2},
        {"rims between the holes",
         {BlockStep(), Holes(1, 3), FilletStep(L"Fillet1", 0.2, {Rim(3)}), Holes(4, 6),
          ChamferStep(L"Chamfer1", 0.2, {Rim(4)}), Holes(7, 8), FilletStep(L"Fillet2", 0.1, {Rim(3, false)})},
         3},
        {"a long edge clear of the holes",
         {BlockStep(), Holes(1, 8), FilletStep(L"Fillet1", 1.0, {EdgeAt(20, 0, kBlockSide)})},
         1},
        {"a round of the first hole's rim before the others",
         {BlockStep(), Holes(1, 1), FilletStep(L"Fillet1", 0.2, {Rim(1)}), Holes(2, 8)},
         0},
        // The located edge runs past a hole left owed, which cuts it in two: the step
        // runs again with that hole made.
        {"an edge a hole crosses further on",
         {BlockStep(), Holes(1, 3), HoleStep(L"Edge", 45.0, 0.0),
          FilletStep(L"Fillet1", 1.0, {EdgeAt(20, 0, kBlockSide)})},
         1},
        // Which face takes which size rests on the whole shape's order.
        {"a bevel of two sizes",
         {BlockStep(), Holes(1, 8),
          [](HsPartBuilder& p) {
              p.Feature(
                  L"Chamfer1", L"Chamfer",
                  {{"Type", LONG(2)}, {"Distance0", 0.1}, {"Distance1", 0.2}, {"ListA", HsLocators{Rim(3)}}});
          }},
         0},
        // Studs are owed as holes are: those far from the rounds stay owed past them.
        {"studs and holes in turn with rounds between",
         {BlockStep(), Holes(1, 2), StudStep(L"Stud1", HoleX(3), 5.0), FilletStep(L"Fillet1", 0.2, {Rim(2)}),
          StudStep(L"Stud2", HoleX(5), 5.0), Holes(6, 7), ChamferStep(L"Chamfer1", 0.2, {Rim(6, false)}),
          Holes(8, 8)},
         2},
        {"a row whose first step is a stud",
         {BlockStep(), StudStep(L"Stud1", HoleX(7), 5.0), Holes(1, 2), FilletStep(L"Fillet1", 0.2, {Rim(1)})},
         1},
        {"a round of a stud's top among owed holes",
         {BlockStep(), Holes(1, 2), StudStep(L"Stud1", HoleX(5), 5.0), Holes(7, 8),
          FilletStep(L"Fillet1", 0.3, {EdgeAt(HoleX(5) + 1.0, 5.0, kBlockSide + 2.0)})},
         1},
        // Clear of the round, but inside its box: the step runs again with that hole made.
        {"a hole beside the rim, still owed",
         {BlockStep(), Holes(1, 3), HoleStep(L"Beside", HoleX(2) + 1.2, 5.0 + 1.2),
          FilletStep(L"Fillet1", 0.3, {Rim(2)})},
         1},
        // Three edges meet there: which one is taken rests on the whole shape's order.
        {"a locator at a corner",
         {BlockStep(), Holes(1, 8), FilletStep(L"Fillet1", 1.0, {EdgeAt(0, 0, kBlockSide)})},
         0},
        // The void is applied before the bevels: a bevel may keep or lose a closed void
        // only as it does on the whole shape. Both bevels take the void's top rim.
        {"bevels at a closed void beside an addition flush with the back",
         {BlockStep(), CylinderTool(L"Void", false, 11.75, 5, 0.25, 5, 6),
          BoxTool(L"Inner", true, 7.5, 4, 5, 9, 10, 7), ChamferStep(L"Chamfer1", 0.1, {EdgeAt(12, 5, 10)}),
          ChamferStep(L"Chamfer2", 0.1, {EdgeAt(12, 5, 10)})},
         0},
        {"a bevel beside a through slot with a hole on its wall, a pin after it",
         {BlockStep(), BoxTool(L"Slot", false, 23, 2, -10, 24, 8, 20),
          CylinderTool(L"Hole", false, 23.25, 5, 0.25, 0, 10), ChamferStep(L"Chamfer1", 0.2, {EdgeAt(47, 5, 10)}),
          ChamferStep(L"Chamfer2", 0.1, {EdgeAt(49.5, 0, 0)}), CylinderTool(L"Pin", true, 8.75, 7, 0.25, 5, 10)},
         0, L"Hole"},
        // The addition carried past the round touches the slot made after it: the two
        // are rows of their own, as when the round reads the whole shape.
        {"an addition carried past a round, flush with a through slot after it",
         {BlockStep(), BoxTool(L"Inner", true, 16, 4, 2.5, 17, 7, 3.5),
          CylinderTool(L"Void", false, 23, 9.25, 1, 2, 3), BoxTool(L"Riser", true, 41, 3, 9, 43, 7, 10.5),
          BoxTool(L"Slot1", false, 48.5, 5, 3.5, 49, 5.5, 20), FilletStep(L"Fillet1", 0.2, {EdgeAt(47.5, 0, 10)}),
          BoxTool(L"Slot2", false, 15.5, 7, -10, 17.5, 11, 20), CylinderTool(L"Hole", false, 19, 8.25, 0.75, 3.5, 10)},
         1, L"Inner"},
        // The bevel at (4, 4, 0) lies as near the front and the left bottom edges: it
        // takes the same one on a shape whose holes were cut after earlier bevels.
        {"a bevel between two edges after bevels that carried holes",
         {BlockStep(), CylinderTool(L"Hole1", false, 40, 0.5, 0.5, 1.5, 10),
          CylinderTool(L"Hole2", false, 65, 6.5, 0.75, 1.5, 10), ChamferStep(L"Chamfer1", 0.2, {EdgeAt(48.5, 10, 0)}),
          CylinderTool(L"Hole3", false, 45.25, 7.5, 1, 0, 10), ChamferStep(L"Chamfer2", 0.1, {EdgeAt(72.5, 10, 10)}),
          ChamferStep(L"Chamfer3", 0.1, {EdgeAt(4, 4, 0)}), CylinderTool(L"Hole4", false, 5.5, 2, 0.75, 7, 10),
          FilletStep(L"Fillet1", 0.2, {EdgeAt(76, 7, 10)})},
         3},
        // Each round ends against the wall of an addition that rises above the block: the
        // kernel leaves the wall's face with a wire that crosses itself, on the near shape
        // and on the whole one, and the round fails.
        {"a round ending against an addition flush with the back",
         {BlockStep(), CylinderTool(L"Stud", true, 10.25, 3.75, 0.5, 0, 10),
          FilletStep(L"Fillet1", 0.2, {EdgeAt(20, 10, 0)}), ChamferStep(L"Chamfer1", 0.1, {EdgeAt(5.5, 0, 0)}),
          BoxTool(L"Outside", false, 78, -0.5, 6.5, 79, 0, 8.5), BoxTool(L"Riser", true, 70.5, 5.5, 6.5, 71.5, 10, 20),
          FilletStep(L"Fillet2", 0.2, {EdgeAt(58.5, 10, 10)})},
         2, nullptr, {L"Fillet2"}},
        {"a bevel ending against an addition flush with the front",
         {BlockStep(), CylinderTool(L"Hole1", false, 4.25, 3, 0.5, 0, 2.5),
          BoxTool(L"Riser", true, 26, 0, 0.5, 28, 4.5, 20), CylinderTool(L"Hole2", false, 42.75, 8.75, 0.5, 0, 4),
          BoxTool(L"Under", false, 39.5, 5, -10, 42, 8.5, -6), CylinderTool(L"Hole3", false, 47.75, 6.5, 0.25, 6, 10),
          CylinderTool(L"Stud", true, 24.5, 8.5, 0.75, 0, 1), CylinderTool(L"Hole4", false, 79, 4, 0.25, 1, 10),
          ChamferStep(L"Chamfer1", 0.2, {EdgeAt(36.5, 0, 10)})},
         0, nullptr, {L"Chamfer1"}},
        // Studs as tall as the block and a cut below it flush with an addition through
        // it, with rounds between.
        {"studs exactly as tall as the block beside through slots and rounds",
         {BlockStep(), CylinderTool(L"Stud1", true, 27.75, 2.75, 0.25, 2, 10),
          FilletStep(L"Fillet1", 0.2, {EdgeAt(12, 0, 0)}), FilletStep(L"Fillet2", 0.2, {EdgeAt(80, 0, 0)}),
          CylinderTool(L"Stud2", true, 28.5, 6.5, 0.25, 0, 10), FilletStep(L"Fillet3", 0.2, {EdgeAt(61.5, 10, 10)}),
          BoxTool(L"Under", false, 6.5, 0.5, -10, 9, 6.5, -8), FilletStep(L"Fillet4", 0.2, {EdgeAt(31, 10, 0)}),
          BoxTool(L"Through", true, 9, 6, -10, 11, 7, 20), BoxTool(L"Stud3", true, 33.5, 2, 0, 34.5, 4, 10),
          BoxTool(L"Slot", false, 33, 1, -10, 33.5, 5, 20)},
         4, L"Stud3"},
        // Each round lies on its stud's faces alone: it is made on the stud, which the
        // row then adds rounded, and the studs before it stay owed past it.
        {"studs each followed by a round of their top edges",
         {BlockStep(), SquareStud(L"Stud1", 5, 5), TopRound(L"Fillet1", 5, 5), SquareStud(L"Stud2", 15, 5),
          TopRound(L"Fillet2", 15, 5), Holes(3, 4), SquareStud(L"Stud3", 55, 5), TopRound(L"Fillet3", 55, 5)},
         2, L"Stud2"},
        // A round of a stud's foot changes the block's top too, and one of two studs'
        // edges lies on two tools: each is made on the part's shape.
        {"rounds of a stud's foot and of two studs' edges",
         {BlockStep(), SquareStud(L"Stud1", 5, 5), FilletStep(L"Fillet1", 0.3, {EdgeAt(6, 5, 10)}),
          SquareStud(L"Stud2", 15, 5), SquareStud(L"Stud3", 25, 5),
          FilletStep(L"Fillet2", 0.3, {EdgeAt(16, 5, 12), EdgeAt(26, 5, 12)}), SquareStud(L"Stud4", 35, 5),
          TopRound(L"Fillet3", 35, 5)},
         0},
        {"a void under a boss among rounds and bevels", voidUnderBoss, 3, nullptr, {L"Chamfer2"}, {7898.34, 1, 2},
         L"T12"},
        // A hole moved and back after a walk along the tree made the shapes there: the bevel
        // of the third hole's bottom rim still starts from the shape the round before it
        // made, with only the tools near it applied (on the whole shape, with the void, the
        // kernel's bevel loses the void and fails).
        {"a void under a boss, a hole before a bevel moved after a walk", voidUnderBoss, 3, nullptr,
         {L"Chamfer2"}, {7898.34, 1, 2}, L"T10"},
        // The tops of T3 and T4 overlap in the plane z = 6: the piece they share is T3's,
        // applied first, at the open as after a walk and a far stud moved and back.
        {"studs whose tops overlap, a far stud moved after a walk",
         Noted("C(1.5,12.5 r0.25 z4..7)+ B(2,12.5,2 .. 3,14.5,4)- B(3,13,4 .. 4,14,6)+ C(4.5,13 r0.75 z4..6)+ "
               "B(4,14,2 .. 5.5,14.5,4)- B(5,13,4 .. 5.5,15,4.5)+ C(15,5 r0.75 z4..4.5)+",
               BlockStep(24, 20, 4)),
         0, nullptr, {}, {1921.765, 1, 1}, L"T7", 0.5, {{L"T3", 6}, {L"T4", 3}}},
        {"a hole through an addition after a round",
         holeThroughAddition,
         2, nullptr, {}, {7970.47, 1, 1, L"T11"}, L"T12"},
        // The same part rolled to after the addition first: the walk then makes the part
        // before it by a row of T11 alone, over the hole tangent to the block's end face.
        {"a hole through an addition, rolled past the addition first",
         holeThroughAddition,
         2, nullptr, {}, {7982.47, 1, 1, L"T12"}, L"T12"},
        // A box over two small holes closes them into voids before the last bevel.
        {"a bevel after a box closed two holes into voids",
         Noted("C(71.5,3 r0.5 z2..13)- C(2.5,3 r1.5 z5..12)+ Chamfer(r0.2 at 69.5,0,10) C(51.5,3 r0.5 z8..10)- "
               "C(2.5,7 r1.5 z0..5)- B(56,2,10 .. 58,6,12)- B(71,0,0 .. 74,6,10)- C(53.5,3 r1 z8..12)- "
               "C(23.5,7 r0.5 z5..6)- B(45,2,10 .. 48,8,15)- B(70,0,3 .. 73,2,6)+ Fillet(r0.2 at 52,3,10) "
               "B(76,2,0 .. 77,4,10)- B(51,2,10 .. 56,4,15)+ Chamfer(r0.3 at 33.5,10,0)"),
         3, nullptr, {}, {7826.99, 1, 3}, L"T12"},
        // The bevel's point lies on the round's tangent edge: there is no corner to take
        // off. The last round leaves the face beside it with a wire that crosses itself.
        {"a bevel of a round's tangent edge, a round the kernel leaves unsound",
         Noted("C(56.5,7 r1.5 z-2..0)- B(2,0,5 .. 7,6,13)+ C(36.5,5 r0.5 z10..12)- B(30,0,2 .. 33,4,12)+ "
               "Fillet(r0.3 at 5.5,0,0) B(46,4,5 .. 51,10,10)- Chamfer(r0.3 at 30.5,0,0) Fillet(r0.3 at 77.5,0,10)"),
         1, nullptr, {L"Chamfer1", L"Fillet2"}, {7962.455, 1, 1}},
        // On the plate 24 x 20 x 4. A stud whose round of its foot makes its state lies
        // wholly inside the stud after it: the outer stud's round takes the inner one's
        // corners too.
        {"a round of a stud over a stud made before it",
         {PlateStep(), BoxTool(L"Inner", true, 2.05, 2.05, 4, 4.95, 4.95, 5.95),
          FilletStep(L"Foot", 0.02, BoxEdges(2.05, 2.05, 4.95, 4.95, 4)), BoxTool(L"Outer", true, 2, 2, 4, 5, 5, 6),
          FilletStep(L"Top", 0.5, BoxEdges(2, 2, 5, 5, 6))},
         0, L"Outer", {}, {1937.4041296601, 1, 1, nullptr, 1e-6}},
        {"a bevel of a stud over a stud made before it",
         {PlateStep(), BoxTool(L"Inner", true, 2.05, 2.05, 4, 4.95, 4.95, 5.95),
          FilletStep(L"Foot", 0.02, BoxEdges(2.05, 2.05, 4.95, 4.95, 4)), BoxTool(L"Outer", true, 2, 2, 4, 5, 5, 6),
          ChamferStep(L"Top", 0.4, BoxEdges(2, 2, 5, 5, 6))},
         0, L"Outer", {}, {1937.1253333333, 1, 1, nullptr, 1e-6}},
        // Without a step between the studs the inner one is owed with the outer, until the
        // walk makes the states at their tree positions.
        {"a round of a stud over a stud just before it",
         {PlateStep(), BoxTool(L"Inner", true, 2.05, 2.05, 4, 4.95, 4.95, 5.95),
          BoxTool(L"Outer", true, 2, 2, 4, 5, 5, 6), FilletStep(L"Top", 0.5, BoxEdges(2, 2, 5, 5, 6))},
         0, L"Outer", {}, {1937.4041296601, 1, 1, nullptr, 1e-6}},
        // The pocket takes the bevelled hole whole: its round fills the hole's bottom too,
        // with the hole's state made by the bevel or by the walk.
        {"a round of a pocket's floor over a hole made before it",
         {PlateStep(), SketchHole(L"Hole", 4.3, 7, 0.4, 1.9, kPlateTop), ChamferStep(L"Rim", 0.05, {EdgeAt(4.5, 7, 4)}),
          BoxTool(L"Pocket", false, 4, 4, 2, 12, 10, 4), FilletStep(L"Floor", 0.5, BoxEdges(4, 4, 12, 10, 2))},
         0, L"Pocket", {}, {1825.4542776863, 1, 1, nullptr, 1e-6}},
        {"a round of a pocket's floor over a hole just before it",
         {PlateStep(), SketchHole(L"Hole", 4.3, 7, 0.4, 1.9, kPlateTop), BoxTool(L"Pocket", false, 4, 4, 2, 12, 10, 4),
          FilletStep(L"Floor", 0.5, BoxEdges(4, 4, 12, 10, 2))},
         0, L"Pocket", {}, {1825.4542776863, 1, 1, nullptr, 1e-6}},
        // The round's band holds a through hole's rim: the kernel's round leaves the shell
        // open. It fails, and the holes after it cut the plate as before it.
        {"a round whose band holds a hole's rim",
         {PlateStep(), SketchHole(L"Hole", 8, 0.3, 0.4, 0, kPlateTop), FilletStep(L"Front", 0.5, {EdgeAt(4, 0, 4)})},
         0, nullptr, {L"Front"}, {1919.4973451754, 1, 1, nullptr, 1e-6}},
        {"a round whose band holds a hole's rim, holes before and after it",
         {PlateStep(), SketchHole(L"Hole1", 18, 12, 1, 0, kPlateTop), SketchHole(L"Hole2", 8, 0.3, 0.4, 0, kPlateTop),
          FilletStep(L"Front", 0.5, {EdgeAt(4, 0, 4)}), SketchHole(L"Hole3", 3, 15, 1, 0, kPlateTop)},
         0, nullptr, {L"Front"}, {1913.2141598682, 1, 1, nullptr, 1e-6}},
        // A hole that breaks the front face: the round and the bevel of the edge beside it
        // are the kernel's of the plate less the cylinder, a hole's cylinder as a cut's (a
        // seam where the blend ends leaves it unsound).
        {"a bevel of an edge a hole breaks",
         {PlateStep(), SketchHole(L"Hole", 8, 0.3, 1, 0, kPlateTop), ChamferStep(L"Front", 0.5, {EdgeAt(4, 0, 4)})},
         0, nullptr, {}, {1916.3639878680, 1, 1, nullptr, 1e-6}},
        {"a round of an edge a hole breaks",
         {PlateStep(), SketchHole(L"Hole", 8, 0.3, 1, 0, kPlateTop), FilletStep(L"Front", 0.5, {EdgeAt(4, 0, 4)})},
         0, nullptr, {}, {1916.9007761409, 1, 1, nullptr, 1e-6}},
        {"a round of an edge a cut breaks",
         {PlateStep(), CylinderTool(L"Hole", false, 8, 0.3, 0.5, 0, kPlateTop), FilletStep(L"Front", 0.5, {EdgeAt(4, 0, 4)})},
         0, nullptr, {}, {1916.9007761409, 1, 1, nullptr, 1e-6}},
        // The band of a bevel reaches a hole's rim, that of a round another round's: the
        // kernel leaves the face they share with wires that touch.
        {"a bevel whose band reaches a hole's rim",
         Noted("C(54,8.5 r1 z-10..20)- Chamfer(r0.5 at 56,10,10)"),
         0, nullptr, {L"Chamfer1"}, {7968.5840734641, 1, 1, nullptr, 1e-6}},
        {"rounds of two rims whose bands meet",
         Noted("C(27.5,2 r0.5 z-10..20)- C(27.5,3.5 r0.5 z-10..20)- Fillet(r0.2 at 28,3.5,10) "
               "Fillet(r0.3 at 28,2,10)"),
         1, nullptr, {L"Fillet2"}},
        // The kernel's round of the floor leaves the shell open here too: it fails, as made
        // first and after the walk and a change of the pocket and back.
        {"a round of a pocket's floor whose band holds a through hole",
         {PlateStep(), SketchHole(L"Hole", 4.3, 7, 0.4, 0, kPlateTop), BoxTool(L"Pocket", false, 4, 4, 2, 12, 10, 4),
          FilletStep(L"Floor", 0.5, BoxEdges(4, 4, 12, 10, 2))},
         0, L"Pocket", {L"Floor"}, {1823.7486725877, 1, 1, nullptr, 1e-6}},
        // The slot's wall lies as far from the back's top edge as the round's radius: the
        // band's border would run along the slot's rim, where the kernel's round fails on
        // the whole shape and ends the process on the shape the rows made after the stud's
        // change. It fails: the block less the slot and the hole, 8000 - 6.125 - 0.625 pi.
        {"a round whose band's border runs along a slot's rim",
         Noted("B(41,9,6.5 .. 44.5,9.5,10)- B(16.5,2.5,0 .. 17.5,4.5,10)+ C(19,9 r0.25 z-10..20)- "
               "Fillet(r0.5 at 17,10,10)"),
         0, L"T2", {L"Fillet1"}, {7993.875 - 0.625 * M_PI, 1, 1, nullptr, 1e-6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HsDocument* local = Open(c.steps, true);
        EXPECT_EQ(Geometry(local).StepsRunNear(), c.near);
        if (c.figures.volume > 0) ExpectFigures(local, c.figures, c.failing);
        for (const auto& [name, faces] : c.owned)
            EXPECT_EQ(FeatureFaceCount(local, name.c_str()), faces) << HsNarrow(name);
        if (c.moved) {
            // Read along the tree first: the rebuilds after start from the shapes made there.
            const std::vector<Answers> first = AnswersAlong(local, Measure);
            for (double dx : {c.by, -c.by})
                MoveAlongX(local, c.moved, dx);
            const std::vector<Answers> back = AnswersAlong(local, Measure);
            for (size_t i = 0; i < first.size(); ++i) {
                SCOPED_TRACE(i);
                ExpectSameShape(back[i], first[i]);
                EXPECT_EQ(back[i].statuses, first[i].statuses);
            }
            continue;
        }
        HsDocument* whole = Open(c.steps, false);
        EXPECT_EQ(Geometry(whole).StepsRunNear(), 0);
        for (const auto& f : whole->Features())
            EXPECT_EQ(f->Status(), std::count(c.failing.begin(), c.failing.end(), f->Name()) > 0 ? 1 : 0)
                << HsNarrow(f->Name());
        ExpectAlike(local, whole);
        if (!c.changed) continue;
        const Answers first = Measure(local);
        const double depth = local->FindFeatureByName(c.changed)->Values().Double("Depth1");
        for (double d : {depth + 0.5, depth}) {
            SCOPED_TRACE(d);
            for (HsDocument* part : {local, whole})
                Change(part, c.changed, "Depth1", d);
            ExpectAlike(local, whole);
        }
        ExpectSameShape(Measure(local), first);
    }
}

// A step that falls back from the shape near what it names tells each shape refused and
// why: again with the hole that cuts its edge made, or at once on the whole shape where
// its locator is ambiguous. A step the near shape serves tells none.
TEST_F(LocalEdgeFeatures, AStepThatFallsBackTellsTheShapesRefusedAndWhy) {
    struct Case {
        const char* what;
        std::vector<PartStep> steps;
        std::vector<std::pair<std::string, std::string>> refused;
    };
    const Case cases[] = {
        {"a long edge clear of the holes",
         {BlockStep(), Holes(1, 8), FilletStep(L"Fillet1", 1.0, {EdgeAt(20, 0, kBlockSide)})},
         {}},
        {"an edge a hole crosses further on",
         {BlockStep(), Holes(1, 3), HoleStep(L"Edge", 45.0, 0.0),
          FilletStep(L"Fillet1", 1.0, {EdgeAt(20, 0, kBlockSide)})},
         {{"local", "it reached near a carried tool"}}},
        {"a locator at a corner",
         {BlockStep(), Holes(1, 8), FilletStep(L"Fillet1", 1.0, {EdgeAt(0, 0, kBlockSide)})},
         {{"local", "what the step did rests on more than that shape tells"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HsDocument* part = Open(c.steps, true);
        const HsFeature* round = part->FindFeatureByName(L"Fillet1");
        ASSERT_NE(round, nullptr);
        std::vector<std::pair<std::string, std::string>> refused;
        for (const HsRefusedWay& r : Geometry(part).StepFallBacks(*round)) {
            refused.emplace_back(r.way, r.reason);
            EXPECT_EQ(r.feature, L"Fillet1"); // a step's records name its own feature
            EXPECT_EQ(r.tool, -1);
        }
        EXPECT_EQ(refused, c.refused);
    }
}

TEST_F(LocalEdgeFeatures, AModifiedHoleBeforeTheRoundsRebuildsAlike) {
    const std::vector<PartStep> steps{BlockStep(), Holes(1, 6), FilletStep(L"Fillet1", 0.2, {Rim(2)}),
                                      Holes(7, 8), ChamferStep(L"Chamfer1", 0.2, {Rim(7)})};
    HsDocument* local = Open(steps, true);
    HsDocument* whole = Open(steps, false);
    for (HsDocument* part : {local, whole})
        Change(part, L"Hole4", "Diameter", 3.0);
    EXPECT_EQ(Geometry(local).StepsRunNear(), 4); // both at the open, both again
    ExpectAlike(local, whole);
}

// A hole changed far from the rounds and bevels that carried it hands them the same
// near shape: they are kept as they were and only the hole's step runs. A change near
// one runs it again, and the steps after it that start from its shape. (A rollback into
// the row makes the shape there, which the steps after it then start from.)
TEST_F(LocalEdgeFeatures, AModifiedHoleFarFromTheRoundsKeepsThem) {
    const std::vector<PartStep> steps{BlockStep(), Holes(1, 6), FilletStep(L"Fillet1", 0.2, {Rim(2)}),
                                      Holes(7, 8), ChamferStep(L"Chamfer1", 0.2, {Rim(7)})};
    HsDocument* local = Open(steps, true);
    HsDocument* whole = Open(steps, false);
    struct Case {
        const wchar_t* hole;
        double diameter;
        bool kept; // the round and the bevel kept: only the hole's step runs
    };
    const Case cases[] = {
        {L"Hole4", 3.0, true},  // carried past both
        {L"Hole8", 1.5, true},  // owed after the round, carried past the bevel
        {L"Hole7", 1.2, false}, // the bevel's
        {L"Hole4", 1.0, true},  // back
        {L"Hole2", 0.8, false}, // the round's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(HsNarrow(c.hole));
        Geometry(local).ResetCounters();
        for (HsDocument* part : {local, whole})
            Change(part, c.hole, "Diameter", c.diameter);
        if (c.kept)
            EXPECT_EQ(Geometry(local).StepsRun(), 1);
        else
            EXPECT_GT(Geometry(local).StepsRun(), 1);
        const Answers a = Measure(local), b = Measure(whole);
        ExpectSameShape(a, b);
        EXPECT_EQ(a.statuses, b.statuses);
    }
    ExpectAlike(local, whole);
}

// A round made on its stud owes the stud so changed: a change to another stud or round
// carried past it hands it the same near shape, and it owes that tool again without
// running. A change to its own stud or to itself runs it again. The first round reads the
// part made with its stud (no tool to carry past it), and is made on its stud again.
TEST_F(LocalEdgeFeatures, AModifiedStudOrRoundKeepsTheRoundsMadeOnTheOtherStuds) {
    const std::vector<PartStep> steps{BlockStep(),
                                      SquareStud(L"Stud1", 5, 5),
                                      TopRound(L"Fillet1", 5, 5),
                                      SquareStud(L"Stud2", 15, 5),
                                      TopRound(L"Fillet2", 15, 5),
                                      Holes(3, 4),
                                      SquareStud(L"Stud3", 55, 5),
                                      TopRound(L"Fillet3", 55, 5)};
    HsDocument* local = Open(steps, true);
    HsDocument* whole = Open(steps, false);
    ASSERT_EQ(Geometry(local).StepsOnTool(), 3);
    struct Case {
        const wchar_t* feature;
        const char* key;
        double value;
        long run, onTool; // steps run; rounds made on their stud, run or kept
    };
    const Case cases[] = {
        {L"Fillet1", "Radius", 0.4, 1, 3},
        {L"Fillet2", "Radius", 0.2, 1, 2},
        // The through holes read the part's box, which the taller stud grows.
        {L"Stud1", "Depth1", 2.5, 4, 3},
        {L"Hole3", "Diameter", 1.5, 1, 1},
        {L"Stud2", "Depth1", 2.5, 2, 2},
        {L"Stud1", "Depth1", 2.0, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(HsNarrow(c.feature));
        Geometry(local).ResetCounters();
        for (HsDocument* part : {local, whole})
            Change(part, c.feature, c.key, c.value);
        EXPECT_EQ(Geometry(local).StepsRun(), c.run);
        EXPECT_EQ(Geometry(local).StepsOnTool(), c.onTool);
        const Answers a = Measure(local), b = Measure(whole);
        ExpectSameShape(a, b);
        EXPECT_EQ(a.statuses, b.statuses);
    }
    ExpectAlike(local, whole);
}

// The holes carried past a round are one row with those after it: a rollback into that
// row answers the volume from the row's pieces, without a kernel operation, as the
// part made step by step has it there.
TEST_F(LocalEdgeFeatures, ARollbackIntoTheRowAfterARoundMeasuresFromTheRow) {
    const std::vector<PartStep> steps{BlockStep(), Holes(1, 4), FilletStep(L"Fillet1", 0.2, {Rim(2)}),
                                      StudStep(L"Stud1", HoleX(5), 5.0), Holes(6, 8)};
    HsDocument* local = Open(steps, true);
    HsDocument* whole = Open(steps, false);
    ASSERT_EQ(Geometry(local).StepsRunNear(), 1);
    for (const wchar_t* position : {L"Stud1", L"Hole6", L"Hole7"}) {
        SCOPED_TRACE(HsNarrow(position));
        for (HsDocument* part : {local, whole})
            part->SetRollback(kvTreeAfter, position);
        Geometry(local).ResetCounters();
        const double volume = PartVolume(local);
        EXPECT_EQ(Geometry(local).CutsRun(), 0);
        EXPECT_NEAR(volume, PartVolume(whole), 1e-9 * volume);
    }
    ExpectAlike(local, whole);
}

// A walk along the tree after rounds and bevels answers all the mass properties at
// each position from what each step changed and from the rows' pieces, without a
// kernel operation or making the shape there, as the part measured on its whole body
// has them: holes and studs a round applied near it, or left owed past it and made in
// the row after the last round, and the rounds themselves. Two holes that one bevel
// applied are told by one row made along the walk.
TEST_F(LocalEdgeFeatures, AWalkAlongTheTreeMeasuresFromWhatEachStepChanged) {
    struct Case {
        const char* what;
        std::vector<PartStep> steps;
    };
    std::vector<PartStep> groups{BlockStep()};
    for (int i = 1; i <= 4; ++i) {
        const std::wstring n = std::to_wstring(i);
        groups.push_back(HoleStep(L"Hole" + n, HoleX(i), 5.0));
        groups.push_back(StudStep(L"Stud" + n, HoleX(i) + 3.0, 5.0));
        groups.push_back(FilletStep(L"Round" + n, 0.2, {Rim(i)}));
    }
    const Case cases[] = {
        {"rounds and bevels after a row, a stud and a round among them",
         {BlockStep(), Holes(1, 6), FilletStep(L"Fillet1", 0.2, {Rim(2)}),
          ChamferStep(L"Chamfer1", 0.2, {Rim(5, false), Rim(6)}),
          FilletStep(L"Fillet2", 1.0, {EdgeAt(20, 0, kBlockSide)}), StudStep(L"Stud1", HoleX(7), 5.0),
          FilletStep(L"Fillet3", 0.3, {EdgeAt(HoleX(7) + 1.0, 5.0, kBlockSide + 2.0)}), Holes(8, 8)}},
        {"groups of a hole, a stud beside it and a round on the hole's rim", groups},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HsDocument* local = Open(c.steps, true);
        HsDocument* whole = Open(c.steps, false);
        Geometry(whole).SetIncremental(false);
        Geometry(local).ResetCounters();
        for (size_t f = 1; f < local->Features().size(); ++f) {
            const std::wstring position = local->Features()[f]->Name();
            SCOPED_TRACE(HsNarrow(position));
            for (HsDocument* part : {local, whole})
                part->SetRollback(kvTreeAfter, position);
            const long cuts = Geometry(local).CutsRun();
            double told[12] = {}, measured[12] = {};
            ASSERT_TRUE(local->Geometry()->MassProperties(told));
            EXPECT_EQ(Geometry(local).CutsRun(), cuts);
            ASSERT_TRUE(whole->Geometry()->MassProperties(measured));
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(told[i], measured[i], 1e-9) << "centre " << i;
            for (int i : {3, 4, 5})
                EXPECT_NEAR(told[i] / measured[i], 1.0, 1e-8) << "value " << i;
            const double inertia = std::max({measured[6], measured[7], measured[8]});
            for (int i = 6; i < 12; ++i)
                EXPECT_NEAR(told[i], measured[i], 1e-7 * inertia) << "inertia " << i;
        }
        EXPECT_LE(Geometry(local).CutsRun(), 1);
        EXPECT_EQ(Geometry(local).StepsRun(), 0);
        ExpectAlike(local, whole);
    }
}

// A cut left owed that the kernel cannot make fails its own feature, not the round,
// nor a feature after it that leaves the shape as it is.
TEST_F(LocalEdgeFeatures, ACarriedCutTheKernelRefusesFailsOnlyItsFeature) {
    const std::vector<PartStep> steps{[](HsPartBuilder& p) {
        p.Feature(L"Extrude1", L"Extrude").Feature(L"Hole1", L"Hole").Feature(L"Sheet1", L"Cut");
        p.Feature(L"Plane1", L"RefPlane");
        p.Feature(L"Fillet1", L"Fillet",
                  {{"Kind", LONG(0)}, {"Radius", 0.002}, {"Items", HsLocators{EdgeAt(0.035, 0.04, 0.06)}}});
    }};
    // A cut by a sheet is no cut of material: the kernel refuses it.
    const HsBrepStepFn sheet = [](HsStepContext& step) {
        return step.Remove(
            BRepBuilderAPI_MakeFace(gp_Pln(gp_Pnt(0.075, 0.04, 0.03), gp::DZ()), -0.005, 0.005, -0.005, 0.005)
                .Face());
    };
    const std::vector<HsBrepStep> named{{L"Extrude1", HsBrepSteps::Box(0.1, 0.08, 0.06)},
                                        {L"Hole1", HsBrepSteps::Hole(0.025, 0.04, 0.01)},
                                        {L"Sheet1", sheet}};
    HsDocument* local = Open(steps, true, named);
    HsDocument* whole = Open(steps, false, named);
    EXPECT_EQ(Geometry(local).StepsRunNear(), 1);
    for (HsDocument* part : {local, whole}) {
        EXPECT_EQ(part->FindFeatureByName(L"Sheet1")->Status(), 1);
        EXPECT_EQ(part->FindFeatureByName(L"Plane1")->Status(), 0);
        EXPECT_EQ(part->FindFeatureByName(L"Fillet1")->Status(), 0);
        EXPECT_EQ(FeatureFaceCount(part, L"Fillet1"), 1);
    }
    ExpectAlike(local, whole);
}

// Rounds the kernel cannot make of the edge located: each fails its own feature in both
// ways, the part is the part without it, and the features after it build. A stud standing
// on the top tangent to a side touches the top edge at one point, where that edge and the
// stud's foot both go on tangent to the edge rounded: the kernel's round reads a face that
// is not there (the process fails), or makes an unsound shape; so does a round of an
// edge at whose end the top face is pinched to a point. A round of a stud's seam
// changes nothing. A stud inside the block tangent to its end leaves only lines between
// pieces of one plane there, and its round builds.
TEST_F(LocalEdgeFeatures, ARoundOfAnEdgeTheKernelCannotFollowFailsOnlyItsFeature) {
    struct Case {
        const char* what;
        PartStep stud;
        HsLocator at;
        LONG status;
    };
    const Case cases[] = {
        {"a stud tangent to the end, the round at the point it touches",
         CylinderTool(L"Stud", true, 79, 2.5, 1, kBlockSide, 11), EdgeAt(80, 2.5, kBlockSide), 1},
        {"a stud tangent to the end and the back, the round ending where it touches",
         CylinderTool(L"Stud", true, 79, 9, 1, kBlockSide, 11), EdgeAt(80, 9, kBlockSide), 1},
        {"a stud tangent to the start, the round ending where it touches",
         CylinderTool(L"Stud", true, 1, 2.5, 1, kBlockSide, 11), EdgeAt(0, 3, kBlockSide), 1},
        {"the seam of a stud", CylinderTool(L"Stud", true, 79, 2.5, 1, kBlockSide, 11), EdgeAt(80, 2.5, 10.5), 1},
        {"a stud inside the block tangent to the end", CylinderTool(L"Stud", true, 79, 2.5, 1, 0, kBlockSide),
         EdgeAt(80, 2, kBlockSide), 0},
        // The stud's foot edge and the hole's rim leave its corner as one: the top face
        // is pinched to a point there.
        {"a stud whose corner touches a hole's rim, the round of its upright edge there",
         [](HsPartBuilder& p) {
             CylinderTool(L"Hole", false, 19, 4, 1.5, 0, kBlockSide)(p);
             BoxTool(L"Stud", true, 20.5, 4, kBlockSide, 23, 5, kBlockSide + 2)(p);
         },
         EdgeAt(20.5, 4, kBlockSide + 1), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PartStep after = BoxTool(L"After", true, 22.5, 4, 0, 23.5, 6, kBlockSide + 1);
        const std::vector<PartStep> steps{BlockStep(), c.stud, FilletStep(L"Fillet1", 0.2, {c.at}), after};
        HsDocument* local = Open(steps, true);
        HsDocument* whole = Open(steps, false);
        const Answers without = Measure(Open({BlockStep(), c.stud, after}, false));
        for (HsDocument* part : {local, whole}) {
            EXPECT_EQ(part->FindFeatureByName(L"Fillet1")->Status(), c.status);
            EXPECT_EQ(part->FindFeatureByName(L"After")->Status(), 0);
            const Answers a = Measure(part);
            EXPECT_TRUE(a.valid);
            if (c.status == 0) {
                EXPECT_LT(a.volume, without.volume);
                continue;
            }
            EXPECT_EQ(FeatureFaceCount(part, L"Fillet1"), 0);
            EXPECT_NEAR(a.volume, without.volume, 1e-9 * without.volume);
            EXPECT_EQ(a.faces, without.faces);
        }
        ExpectAlike(local, whole);
    }
}

} // namespace
