// Rounds and bevels on a part of many holes: a fillet or chamfer works on the shape
// with only the holes near its edges cut, the other holes staying owed and cut with
// the rest of the row after it. The part made so equals the part made with every
// step on the whole shape, at the end, at every tree position and after a modify,
// volume, faces and each feature's faces; a step that finds or makes something near
// a hole left owed runs again with that hole made, or on the whole shape.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "hostsim/regen/LocalEdgeFeatures.h"

namespace {

// A stud over (x0, y0 .. x1, y1) between heights z0 and z1 whose side at y1 is cut into
// teeth: a tool of more faces than the local piece takes whole.
PartStep CombStud(const std::wstring& name, double x0, double y0, double x1, double y1, double z0, double z1) {
    return Prism(name, true, z0, z1, [=](HsSketch& s) {
        constexpr int kTeeth = 16;
        const double pitch = (x1 - x0) / kTeeth, deep = (y1 - y0) / 3;
        std::vector<std::array<double, 3>> corner{{x0, y0, 0}, {x1, y0, 0}};
        for (int i = kTeeth; i > 0; --i) {
            const double x = x0 + i * pitch;
            corner.push_back({x, y1, 0});
            corner.push_back({x - pitch / 2, y1, 0});
            corner.push_back({x - pitch / 2, y1 - deep, 0});
            corner.push_back({x - pitch, y1 - deep, 0});
        }
        for (size_t i = 0; i < corner.size(); ++i) {
            HsCurveData line;
            line.kind = kvSketchCurveLine;
            line.points = {corner[i], corner[(i + 1) % corner.size()]};
            s.AddCurve(line);
        }
    });
}

// A bevel of two sizes, which reads the whole shape: the states after it start there.
PartStep TwoSizeBevel(const std::wstring& name, const HsLocator& edge) {
    return [=](HsPartBuilder& p) {
        p.Feature(name, L"Chamfer",
                  {{"Type", LONG(2)}, {"Distance0", 0.1}, {"Distance1", 0.2}, {"ListA", HsLocators{edge}}});
    };
}

// A bevel given as of two sizes, both d: the near shape serves it.
PartStep TwoDistanceBevel(const std::wstring& name, double d, const HsLocators& edges) {
    return [=](HsPartBuilder& p) {
        p.Feature(name, L"Chamfer", {{"Type", LONG(2)}, {"Distance0", d}, {"Distance1", d}, {"ListA", edges}});
    };
}

// A plate 40 x 30 x 5 with a tool made first, then an 8 x 8 x 3 stud on its top and a
// 1 mm blend of the stud's top front edge named by a point beside that edge: the stud
// is owed just before the blend, the first tool before the stud.
std::vector<PartStep> StudBlendedBeside(const PartStep& first, const HsLocator& at, bool round = true) {
    return {BlockStep(40, 30, 5), first, BoxTool(L"Stud", true, 26, 11, 5, 34, 19, 8),
            round ? FilletStep(L"Top", 1.0, {at}) : ChamferStep(L"Top", 1.0, {at})};
}

// A plate 30 x 30 x 5 with a 3 x 3 grid of round studs (radius 2, 3 high), each followed by
// a 0.5 round of its rim.
std::vector<PartStep> RimRoundedGrid() {
    std::vector<PartStep> steps{BlockStep(30, 30, 5)};
    for (int k = 0; k < 9; ++k) {
        const double x = 5 + 10 * (k % 3), y = 5 + 10 * (k / 3);
        const std::wstring n = std::to_wstring(k + 1);
        steps.push_back(CylinderTool(L"Stud" + n, true, x, y, 2, 5, 8));
        steps.push_back(FilletStep(L"Rim" + n, 0.5, {EdgeAt(x + 2 * std::cos(1.0), y + 2 * std::sin(1.0), 8)}));
    }
    return steps;
}

// In metres, as a user's part: a plate 40 x 30 x 5 mm with a pocket 2 deep and a stud
// beside it whose foot edge facing the pocket is rounded 0.9 mm, the band ending `gap`
// short of the pocket's rim: 6000 - 112 + 96 + 6.48 (1 - pi / 4) mm^3.
std::vector<PartStep> StudFootBesidePocket(double gap) {
    const double x = 0.0209 + gap;
    return {BlockStep(0.04, 0.03, 0.005), BoxTool(L"Pocket", false, 0.013, 0.006, 0.003, 0.02, 0.014, 0.005),
            BoxTool(L"Stud", true, x, 0.006, 0.005, x + 0.004, 0.014, 0.008),
            FilletStep(L"Foot", 0.0009, {EdgeAt(x, 0.01, 0.005)})};
}
constexpr double kStudFootBesidePocket = 5985.3906199e-9;

// In metres: a box 30 x 20 x 10 mm shelled 1 mm with its top taken away, the outer and
// then the inner top edge of its front wall rounded (radii in mm), leaving a strip of the
// wall's top 1 - outer - inner wide.
std::vector<PartStep> ShelledWallRounds(double outer, double inner) {
    return {BlockStep(0.03, 0.02, 0.01),
            [](HsPartBuilder& p) {
                p.Feature(L"Shell", L"Shell", {{"Thickness", 0.001}, {"Faces", HsLocators{HsFixtures::FaceAt(0.015, 0.01, 0.01)}}});
            },
            FilletStep(L"Outer", outer * 1e-3, {EdgeAt(0.015, 0, 0.01)}),
            FilletStep(L"Inner", inner * 1e-3, {EdgeAt(0.015, 0.001, 0.01)})};
}
// The random check's block after the rounds and bevels noted, shelled `thickness` with its
// top taken away.
std::vector<PartStep> ShelledAfter(const std::string& notation, double thickness) {
    std::vector<PartStep> steps = Noted(notation);
    steps.push_back([thickness](HsPartBuilder& p) {
        p.Feature(L"Shell", L"Shell", {{"Thickness", thickness}, {"Faces", HsLocators{HsFixtures::FaceAt(40.25, 5, 10)}}});
    });
    return steps;
}
double ShelledWallRoundsVolume(double outer, double inner) {
    return (1464 - (1 - M_PI / 4) * (30 * outer * outer + 28 * inner * inner)) * 1e-9;
}

// The block as a box, and T2 a box equal to it added to the shape owed or read first.
std::vector<HsBrepStep> AdditionEqualToTheBlock(bool readsShape) {
    const HsBrepStepFn addition = [readsShape](HsStepContext& c) {
        if (readsShape && c.Shape().IsNull()) return false;
        return c.Add(BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), gp_Pnt(kBlockLength, kBlockSide, kBlockSide)).Shape());
    };
    return {{L"Block", HsBrepSteps::Box(kBlockLength, kBlockSide, kBlockSide)}, {L"T2", addition}};
}

// A feature whose tool is applied to the whole shape read first, by the step's own Boolean.
HsBrepStep ToolOnTheShapeRead(const std::wstring& name, const TopoDS_Shape& tool, bool adds) {
    return {name, [tool, adds](HsStepContext& c) {
                if (c.Shape().IsNull()) return false;
                return adds ? c.Add(tool) : c.Remove(tool);
            }};
}

// The block as a box, and each tool given as the solid its feature adds or removes
// (true: adds), named T1, T2, ... as the random check's tools are.
std::vector<HsBrepStep> BlockAndTools(const std::vector<std::pair<TopoDS_Shape, bool>>& tools) {
    std::vector<HsBrepStep> steps{{L"Block", HsBrepSteps::Box(kBlockLength, kBlockSide, kBlockSide)}};
    for (size_t i = 0; i < tools.size(); ++i) {
        const auto [tool, adds] = tools[i];
        steps.push_back({L"T" + std::to_wstring(i + 1), [tool = tool, adds = adds](HsStepContext& c) {
                             return adds ? c.Add(tool) : c.Remove(tool);
                         }});
    }
    return steps;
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
        // Rounds made on a piece of the shape about their edges, their removal owed; -1: not checked.
        long onPiece = -1;
        // Pieces made for rounds, taken or not; -1: not checked.
        long pieces = -1;
        double deeper = 0.5; // how far the changed feature's depth goes before it goes back
        // Steps of the geometry given by name, the others made by their types.
        std::vector<HsBrepStep> named = {};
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
        // The foot's round adds material: it is not made on a piece. The round of two studs'
        // edges removes it from the small shape it is handed, whole.
        {"rounds of a stud's foot and of two studs' edges",
         {BlockStep(), SquareStud(L"Stud1", 5, 5), FilletStep(L"Fillet1", 0.3, {EdgeAt(6, 5, 10)}),
          SquareStud(L"Stud2", 15, 5), SquareStud(L"Stud3", 25, 5),
          FilletStep(L"Fillet2", 0.3, {EdgeAt(16, 5, 12), EdgeAt(26, 5, 12)}), SquareStud(L"Stud4", 35, 5),
          TopRound(L"Fillet3", 35, 5)},
         1, nullptr, {}, {}, nullptr, 1.0, {}, 1},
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
        // On the plate 24 x 20 x 4. Rounds of studs and of a post's rim after a bevel that
        // read the whole part are made on their tool alone, without the part's shape.
        {"studs and a post each rounded after a bevel that read the whole part",
         {PlateStep(), SketchHole(L"Hole", 20, 15, 1, 0, kPlateTop), TwoSizeBevel(L"Front", EdgeAt(12, 0, 4)),
          BoxTool(L"Stud1", true, 2, 2, 4, 5, 5, 6), FilletStep(L"Top1", 0.5, BoxEdges(2, 2, 5, 5, 6)),
          BoxTool(L"Stud2", true, 8, 2, 4, 11, 5, 6), FilletStep(L"Top2", 0.5, BoxEdges(8, 2, 11, 5, 6)),
          CylinderTool(L"Post", true, 12, 12, 1.5, 4, 6), FilletStep(L"Rim", 0.3, {EdgeAt(13.5, 12, 6)})},
         2, L"Stud1"},
        // A round of a straight top edge of a stud of many faces, handed the stud alone.
        {"a round of a stud of many faces after a bevel that read the whole part",
         {PlateStep(), SketchHole(L"Hole", 20, 15, 1, 0, kPlateTop), TwoSizeBevel(L"Front", EdgeAt(12, 0, 4)),
          BoxTool(L"Stud1", true, 2, 2, 4, 5, 5, 6), FilletStep(L"Top1", 0.5, BoxEdges(2, 2, 5, 5, 6)),
          CombStud(L"Comb", 8, 8, 16, 11, 4, 6), FilletStep(L"Edge", 0.3, {EdgeAt(12, 8, 6)})},
         1, L"Comb"},
        // A stud on the plate's end and a taller one beside it, out past the end: the taller
        // one's wall above the lower is as high as its round is wide, and the band's border
        // would run along that wall's edge on the part (which fails it), not on the stud alone.
        {"a round of a stud beside a lower one, as wide as the wall above it",
         {PlateStep(), BoxTool(L"Low", true, 22, 2, 4, 24, 6, 6), TwoSizeBevel(L"Front", EdgeAt(12, 0, 4)),
          SketchHole(L"Hole", 10, 15, 1, 0, kPlateTop), BoxTool(L"Tall", true, 24, 2, 4, 28, 6, 7),
          FilletStep(L"Top", 1.0, BoxEdges(24, 2, 28, 6, 7))},
         0, nullptr, {L"Top"}},
        // A stud whose round of its foot makes its state lies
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
        // Each rim round removes a ring from a piece of the plate about its rim: the row
        // cuts the rings with the holes. The bevel is made on the whole shape.
        {"holes each followed by a round of their rim",
         {BlockStep(), Holes(1, 1), FilletStep(L"Fillet1", 0.3, {Rim(1)}), Holes(2, 2),
          FilletStep(L"Fillet2", 0.2, {Rim(2)}), Holes(3, 3), FilletStep(L"Fillet3", 0.3, {Rim(3, false)}),
          Holes(4, 4), ChamferStep(L"Chamfer1", 0.2, {Rim(4)})},
         3, L"Hole2", {}, {}, nullptr, 1.0, {{L"Fillet1", 1}, {L"Fillet2", 1}, {L"Fillet3", 1}}, 3, 3},
        // The rim round's band (0.3) reaches into a hole 0.2 beside it: what the round made
        // on its piece is not taken, and the round is made on the whole shape (a piece of
        // the near shape first, then of the whole).
        {"a rim round whose band reaches a neighbour hole",
         Noted("C(30,5 r1 z-10..20)- C(32.2,5 r1 z-10..20)- Fillet(r0.3 at 31,5,10)"),
         0, nullptr, {}, {}, nullptr, 1.0, {}, 0, 2},
        // Every face beside the stud's top edges is the stud's: the round is made on the
        // stud, no piece is made for it.
        {"a round of a stud's top edges after holes",
         {BlockStep(), Holes(1, 6), SquareStud(L"Stud", HoleX(7), 5), TopRound(L"Top", HoleX(7), 5)},
         1, nullptr, {}, {}, nullptr, 1.0, {}, 0, 0},
        // The round ends at the pocket's corners: the kernel's cut of what it removed splits
        // the walls beside it, so the round is made on the whole shape.
        {"a round of one rim edge of a pocket",
         Noted("B(17.5,1.5,7.5 .. 20,4,10)- Fillet(r0.2 at 17.5,2.425,10)"),
         0, nullptr, {}, {}, nullptr, 1.0, {}, 0},
        // A blend whose point lies beside its edge, off the stud it names (above it, or
        // beside it in the plane of its top), is handed the stud alone only once the stud is
        // near its first shape, a wider one: it stands there as at once, never for the part.
        // Exact: 6000 - 20 pi + 192 - (1 - pi/4) 8, and 4 for the bevel.
        {"a round of a stud's edge named 0.5 above it, a hole before the stud",
         StudBlendedBeside(SketchHole(L"Hole1", 10, 15, 4, 0, 5), EdgeAt(30, 11, 8.5)),
         1, nullptr, {}, {6127.4513, 1, 1, nullptr, 1e-4}},
        {"a bevel of a stud's edge named 0.5 above it, a hole before the stud",
         StudBlendedBeside(SketchHole(L"Hole1", 10, 15, 4, 0, 5), EdgeAt(30, 11, 8.5), false),
         1, nullptr, {}, {6125.1681, 1, 1, nullptr, 1e-4}},
        {"a round of a stud's edge named 0.2 beside it in the plane of its top",
         StudBlendedBeside(SketchHole(L"Hole1", 10, 15, 4, 0, 5), EdgeAt(30, 10.8, 8)),
         1, nullptr, {}, {6127.4513, 1, 1, nullptr, 1e-4}},
        {"a round of a stud's edge named 0.01 above it",
         StudBlendedBeside(SketchHole(L"Hole1", 10, 15, 4, 0, 5), EdgeAt(30, 11, 8.01)),
         1, nullptr, {}, {6127.4513, 1, 1, nullptr, 1e-4}},
        {"a round of a stud's edge named above it, another stud before",
         StudBlendedBeside(BoxTool(L"Other", true, 5, 5, 5, 9, 9, 7), EdgeAt(30, 11, 8.5)),
         1, nullptr, {}, {6222.2832, 1, 1, nullptr, 1e-4}},
        {"a round of a stud's edge named above it, a pocket before",
         StudBlendedBeside(BoxTool(L"Pocket", false, 5, 5, 3, 9, 9, 5), EdgeAt(30, 11, 8.5)),
         1, nullptr, {}, {6158.2832, 1, 1, nullptr, 1e-4}},
        // Lowering a blended stud leaves its blend's points above the edges they named.
        {"a stud bevelled on its top edges lowered, a pocket before it",
         {BlockStep(60, 40, 6), BoxTool(L"F0", false, 40.1324, 15.6443, 6 - 2.0295, 48.169, 21.674, 6),
          BoxTool(L"F1", true, 5.4761, 29.9186, 6, 10.9132, 37.7604, 9.6867),
          TwoDistanceBevel(L"Chamfer1", 1.074, BoxEdges(5.4761, 29.9186, 10.9132, 37.7604, 9.6867))},
         1, L"F1", {}, {}, nullptr, 1.0, {}, -1, -1, 3.31803 - 3.6867},
        {"a rim-rounded round stud of a grid lowered", RimRoundedGrid(), 8, L"Stud3", {}, {}, nullptr, 1.0, {}, -1, -1,
         -0.3},
        // The band of the second hole's floor rim would end on its wall where the first
        // hole's floor crosses it, whose rim round the kernel then ends the process on: the
        // round is refused in both.
        {"a round of a hole's floor rim as wide as an earlier hole's floor lies above it",
         Noted("C(63.5,2 r1 z8.5..10)- Fillet(r0.1 at 64.0403,2.84147,8.5) C(65,3.5 r1.5 z8..10)- "
               "Fillet(r0.5 at 65.8105,4.76221,8)"),
         0, nullptr, {L"Fillet2"}},
        // The post's top is flush with the block's and it stands out of the block's front: the
        // front's top edge ends against its wall where lines between pieces of the top meet,
        // and the kernel's round ends the process there. It is refused in both.
        {"a round of an edge ending against a post flush with the top",
         Noted("C(64.5,1.5 r2 z7..10)+ Fillet(r0.5 at 19,0,9.5)"), 0, nullptr, {L"Fillet1"}},
        // The box's back face is tangent to the pocket's rim, and the round of its foot ends
        // on the rim: the kernel's round ends the process there. It is refused in both.
        {"a round of a box's foot ending on a pocket's rim",
         Noted("C(26,6.5 r0.5 z7..10)- B(26.0001,2,10 .. 29.0001,6,13)+ Fillet(r0.5 at 26.0001,4,10)"), 0, nullptr,
         {L"Fillet1"}},
        // The round goes on around the corner's round of 0.25, narrower than its own radius, to
        // the bevel: its band would pass the arc's centre, where the kernel's round ends the
        // process. It is refused in both.
        {"a round going on around a corner's smaller round to a bevel",
         Noted("Chamfer(r0.15 at 80,3.7,10) Fillet(r0.25 at 80,10,3.7) Fillet(r0.265 at 62.75,9.5,10)"), 0, nullptr,
         {L"Fillet2"}},
        // The slot's wall lies as far from the back's top edge as the round's radius: the
        // band's border would run along the slot's rim, where the kernel's round fails on
        // the whole shape and ends the process on the shape the rows made after the stud's
        // change. It fails: the block less the slot and the hole, 8000 - 6.125 - 0.625 pi.
        // The strip left between the bands (0.05 mm) is narrower than the tolerance of the
        // second round's edges: the removal the first made on a piece is no tool apart from
        // it, and is cut before it (cut after, it merged the strip away, a face the host and
        // the kernel measure apart).
        {"rounds of both top edges of a shelled wall leaving a strip of 0.05 mm",
         ShelledWallRounds(0.4491, 0.499), 0, nullptr, {}, {ShelledWallRoundsVolume(0.4491, 0.499), 1, 1, nullptr, 1e-15}},
        // The post touches the block's end along a line, the box the post along the same
        // line: the fuse that keeps the body as it is fails, the kernel's own fuse makes
        // 8000 + 112 pi + 13.75.
        {"a post tangent to the block's end, a box touching it along the same line",
         Noted("C(-4,6.5 r4 z3..10)+ B(0,2,-1 .. 2.5,7.5,5)+"), 0, nullptr, {}, {8013.75 + 112 * M_PI, 2, 2, nullptr, 1e-6}},
        // The post stands apart, tangent to the back along a line; the removal takes a strip
        // of the back up to the post's side, and the addition equal to the block fills it
        // again. The kernel's common of the body's two solids with that addition holds
        // nothing, though it shares the block less the strip: taken solid by solid it does,
        // and the fuse is held to it: 6000 + 29.25 pi.
        {"a post tangent to the back, a strip cut up to it, an addition equal to the block",
         Noted("B(0.75,0.75,0.75 .. 29.25,19.25,9.75)+ C(25.5,21.5 r1.5 z-10..3)+ C(25.5,21.5 r1.45 z-9.95..3)+ "
               "B(-1,18,-1 .. 24,25.5,7)- B(0,0,0 .. 30,20,10)+",
               BlockStep(30, 20, 10)),
         0, nullptr, {}, {6000 + 29.25 * M_PI, 2, 2, nullptr, 1e-6}},
        // The round's edges have a tolerance of a tenth of a millimetre: the pocket is no
        // tool apart from it, and is cut before it.
        {"a round of a stud's foot whose band ends 0.1 mm short of a pocket's rim",
         StudFootBesidePocket(0.1e-3), 0, nullptr, {}, {kStudFootBesidePocket, 1, 1, nullptr, 1e-15}},
        {"a round of a stud's foot whose band ends 0.05 mm short of a pocket's rim",
         StudFootBesidePocket(0.05e-3), 0, nullptr, {}, {kStudFootBesidePocket, 1, 1, nullptr, 1e-15}},
        {"a round whose band's border runs along a slot's rim",
         Noted("B(41,9,6.5 .. 44.5,9.5,10)- B(16.5,2.5,0 .. 17.5,4.5,10)+ C(19,9 r0.25 z-10..20)- "
               "Fillet(r0.5 at 17,10,10)"),
         0, L"T2", {L"Fillet1"}, {7993.875 - 0.625 * M_PI, 1, 1, nullptr, 1e-6}},
        // The hole is tangent to the front, and the addition equal to the block fills it: the
        // kernel's steps keep its line of touch in the front, from the hole's floor up to the
        // top edge, which it parts. The bevel of that edge fails as in the kernel's steps,
        // whether the addition and the box after it are one row or the addition's state was
        // built alone by a walk along the tree before the box is changed and back.
        {"a bevel of an edge a filled hole's line of touch parts, a box after the fill changed",
         Noted("C(9.5,0.5 r0.5 z5..10)- Fillet(r0.5 at 8,0,10) B(0,0,0 .. 80,10,10)+ B(24.5,5.5,6 .. 28.5,7,10)- "
               "Chamfer(r0.3 at 44,0,10)"),
         0, L"T3", {L"Fillet1", L"Chamfer1"}},
        // The block hollowed to walls of 0.25 and parted by a slot; the inner front top
        // edge rounded 0.5, then the slot's wall's top edge 0.3, more than the walls: the
        // kernel's round ends on the back wall's inner face within an edge tolerance of
        // 0.05, its faces bounding no one region (the volume rests on the point it is
        // taken about by some 0.004 mm3). It fails.
        {"a round wider than a hollow's walls whose faces close only within a tolerance",
         Noted("B(64.5,-10,-10 .. 66.5,20,20)- B(0.25,0.25,0.25 .. 79.75,9.75,9.75)- "
               "Fillet(r0.5 at 6.01329,2.2994,10) Fillet(r0.3 at 64.5,3.7,10)"),
         0, nullptr, {L"Fillet2"}, {}, nullptr, 1.0, {}, -1, -1, 0.5,
         BlockAndTools({{BRepPrimAPI_MakeBox(gp_Pnt(64.5, -10, -10), gp_Pnt(66.5, 20, 20)).Shape(), false},
                        {BRepPrimAPI_MakeBox(gp_Pnt(0.25, 0.25, 0.25), gp_Pnt(79.75, 9.75, 9.75)).Shape(), false}})},
        // The box's side is tangent to the hole, whose seam lies along the side x = 30: every
        // Boolean of the kernel takes the box as wholly in material and drops what it fills
        // of the hole (26.84 mm3); with the hole's seam turned away from the side the row is
        // made, the exact 6000 - 31.5 pi + 36 + 3.5 A, A the hole's 7.66948764 mm2 in the box.
        {"a box boss tangent to a hole from the bottom, filling part of it",
         Noted("C(27,13.02 r3 z0..3.5)- B(24,11,0 .. 26,17,13)+", BlockStep(30, 20, 10)), 0, nullptr, {},
         {5963.8830381536, 1, 1, nullptr, 1e-6}},
        // The hole is tangent to the back face and its floor's rim bevelled; an addition
        // equal to the block fills it, once in a row and once on the shape read first. The
        // kernel's fuse reports some of the block's faces taken away and the addition's in
        // their place, as the order of the faces decides: a face of the block merged so stays
        // the block's either way; only the disc over the hole is the addition's.
        {"an addition equal to the block after a bevel of a hole tangent to the back",
         Noted("C(18.5,9.5 r0.5 z6.5..10)- Chamfer(r0.1 at 18.7702,9.92074,6.5) B(0,0,0 .. 80,10,10)+"), 0,
         nullptr, {}, {}, nullptr, 1.0, {{L"Block", 6}, {L"T2", 1}}, -1, -1, 0.5, AdditionEqualToTheBlock(false)},
        // A box bridges a through slot; the bevel of its top's edge against the slot's wall
        // ends among three pieces of the back face, and the kernel's bevel extends the
        // piece on the side of the face it is named by: the back's wedge end is the box's or
        // the block's as the round's carried row or the whole shape left the faces' order.
        // The same box cut again leaves the wedge and the block's back one face or two.
        {"a box bridging a slot, a bevel of its top against the wall, the box cut again",
         Noted("B(16.5,-10,-10 .. 17.5,20,20)- B(16,5.5,4 .. 17.5,10,7)+ Fillet(r0.1 at 54.5,0,0) "
               "Chamfer(r0.3 at 16,7.165,7) B(16,5.5,4 .. 17.5,10,7)-"),
         0, L"T2"},
        {"an addition equal to the block read after a bevel of a hole tangent to the back",
         Noted("C(18.5,9.5 r0.5 z6.5..10)- Chamfer(r0.1 at 18.7702,9.92074,6.5) B(0,0,0 .. 80,10,10)+"), 0,
         nullptr, {}, {}, nullptr, 1.0, {{L"Block", 6}, {L"T2", 1}}, -1, -1, 0.5, AdditionEqualToTheBlock(true)},
        // The round's edges have a tolerance of 0.0001; cut after it, the pocket was closed into
        // a void under the top face. It is no tool apart from the round, and is cut before it.
        {"a round of a box's foot whose band ends two tolerances short of a pocket's rim",
         Noted("B(34.5,4.5,8.5 .. 35.5,5.5,10)- C(36,5.5 r1 z10..11)+ B(30,1.5,7 .. 33,5,10)- "
               "B(33.9002,1.5,10 .. 37.9002,5,12.5)+ Fillet(r0.9 at 33.9002,3.25,10)"), 0},
        // A slot parts the block in two; a post fused with the far part is tangent to the near
        // one, whose top edge along the slot is rounded; then the post is cut away on the
        // shape read first. The kernel's cut of the two solids together took nothing (8018.78
        // mm^3, status 0); of each solid on its own it leaves the exact
        // 8000 - 50 - 10 (pi - (pi/3 - sqrt(3)/4)) - 0.9 (1 - pi/4).
        {"a post fused with one solid and tangent to the other, cut away after a round beside it",
         Noted("B(72.5,-10,-10 .. 73,20,20)- C(73.5,6 r1 z-10..20)+ Fillet(r0.3 at 72.5,3.7,10) "
               "C(73.5,6 r1 z-10..20)-"),
         0, nullptr, {}, {7924.5327803, 2, 2, nullptr, 1e-6}, nullptr, 1.0, {}, -1, -1, 0.5,
         {ToolOnTheShapeRead(
             L"T3", BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(73.5, 6, -10), gp::DZ()), 1, 30).Shape(), false)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HsDocument* local = Open(c.steps, true, c.named);
        EXPECT_EQ(Geometry(local).StepsRunNear(), c.near);
        if (c.onPiece >= 0) {
            EXPECT_EQ(Geometry(local).StepsOnPiece(), c.onPiece);
        }
        if (c.pieces >= 0) {
            EXPECT_EQ(Geometry(local).PiecesTried(), c.pieces);
        }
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
        HsDocument* whole = Open(c.steps, false, c.named);
        EXPECT_EQ(Geometry(whole).StepsRunNear(), 0);
        for (const auto& f : whole->Features())
            EXPECT_EQ(f->Status(), std::count(c.failing.begin(), c.failing.end(), f->Name()) > 0 ? 1 : 0)
                << HsNarrow(f->Name());
        ExpectAlike(local, whole);
        if (!c.changed) continue;
        const Answers first = Measure(local);
        const double depth = local->FindFeatureByName(c.changed)->Values().Double("Depth1");
        for (double d : {depth + c.deeper, depth}) {
            SCOPED_TRACE(d);
            for (HsDocument* part : {local, whole})
                Change(part, c.changed, "Depth1", d);
            ExpectAlike(local, whole);
        }
        ExpectSameShape(Measure(local), first);
    }
}

// The kernel's round of one solid answers otherwise (another volume, or an unsound shape)
// as its shell lists the faces and its wires start in another order, orders the edits
// before it leave: the part of a row of tools, and the same part by the kernel's steps
// (each tool applied on the whole shape read first), answer alike at every tree position.
// The block is the random check's.
TEST_F(LocalEdgeFeatures, RoundsMakeThePartOfTheKernelsStepsWhateverOrderTheEditsLeft) {
    struct Case {
        const char* what;
        std::vector<PartStep> steps;
        std::vector<std::wstring> failing = {}; // in both
    };
    // A cylinder cut through the block from above (through all).
    const auto throughCut = [](const std::wstring& name, double x, double y, double r) {
        return [=](HsPartBuilder& p) {
            p.Feature(name, L"Cut", {{"Depth1", 30.0}, {"EndCondition1", LONG(1)}})
                .ProfileSketch(name + L"Sketch", [=](HsSketch& s) {
                    s.SetTransform(HsFixtures::SketchPlane({0, 0, 20}, {0, 0, 1}));
                    s.AddCurve(HsFixtures::Circle(x, y, r));
                });
        };
    };
    const Case cases[] = {
        // The kernel's round of the first order leaves the stud's face unsound: it fails in both.
        {"a round ending where a pocket's wall meets a stud",
         Noted("C(10.5,7 r1.5 z10..11)+ C(11.25,8 r0.7 z-10..10)- B(10.5,7,7.5 .. 12,9,10)- "
               "Fillet(r0.2 at 11.3105,8.26221,10)"),
         {L"Fillet1"}},
        {"rounds of hole rims ending at another's, a hole after them",
         Noted("C(18.5,2 r0.5 z-10..20)- Fillet(r0.1 at 18.7702,2.42074,10) C(19.5,3 r0.75 z8.75..10)- "
               "C(19.5,3 r1 z8.5..10)- Fillet(r0.1 at 20.0403,3.84147,8.5) C(19.75,2.75 r0.7 z-10..10)-")},
        {"a round of a bevelled pocket's rim, a hole through the pocket's corner",
         {BlockStep(), BoxTool(L"T1", false, 60.5, 6.5, 9, 61.5, 8, 10),
          ChamferStep(L"Chamfer1", 0.2, {EdgeAt(60.5, 7.055, 9)}), throughCut(L"T2", 62, 8, 1.5),
          FilletStep(L"Fillet1", 0.1, {EdgeAt(60.5, 7.055, 10)})}},
        // T5 leaves a void under the boss T4 that touches the pocket's wall along a line:
        // the kernel's round of a rim far from it drops the void from its result. The
        // kernel's bevel of the void's floor throws at that line; without it, it adds its
        // ring (0.081 pi) in both.
        {"a round of a rim far from a void that touches the outer shell",
         Noted("B(73,2,8 .. 75,4.5,10)- Chamfer(r0.3 at 73,2.925,8) C(12,7.5 r0.95 z-9.95..20)- "
               "C(12,7.5 r1 z-10..20)- Chamfer(r0.2 at 12.5403,8.34147,10) B(75,2,10 .. 77,5,11.5)+ "
               "Fillet(r0.3 at 75,3.11,11.5) C(76,3 r1 z9..10)- Chamfer(r0.3 at 76.5403,3.84147,9) "
               "C(67,8.4 r1 z7..20)- Fillet(r0.2 at 67.5403,9.24147,10)")},
        {"a round of a rim far from a void that touches the outer shell, alone",
         Noted("B(73,2,8 .. 75,4.5,10)- B(75,2,10 .. 77,5,11.5)+ C(76,3 r1 z9..10)- C(67,8.4 r1 z7..20)- "
               "Fillet(r0.2 at 67.5403,9.24147,10)")},
        // The posts touch along a line that the first one's bevel ends above the second's
        // round: the kernel's round leaves the second post's wall with wires that cross.
        // The blind hole is tangent to the front face: the kernel's bevel of its floor's rim
        // throws on the shape that holds the line of touch, and adds its ring (0.081 pi)
        // without.
        {"a bevel of a blind hole's floor, the hole tangent to the front",
         Noted("C(56.5,1 r1 z6..10)- Chamfer(r0.3 at 57.0403,1.84147,6)")},
        {"a round of the same floor", Noted("C(56.5,1 r1 z6..10)- Fillet(r0.3 at 57.0403,1.84147,6)")},
        // The top rim's band would cut through the front face where the hole touches it.
        {"a round of that hole's top rim", Noted("C(56.5,1 r1 z6..10)- Fillet(r0.3 at 57.0403,1.84147,10)"),
         {L"Fillet1"}},
        {"a round of the second of two tangent posts, the first bevelled",
         Noted("C(41,5.5 r1 z10..13)+ Chamfer(r0.3 at 41.5403,6.34147,13) C(43,7 r1.5 z10..13)+ "
               "Fillet(r0.5 at 43.8105,8.26221,13)"),
         {L"Fillet1"}},
        // After the bevel the box equal to the block and the far hole form a row of their
        // own; the hole on the slab's face must keep its four faces through it.
        // The box's sides are tangent to the hole's rim, and the round of the stud's foot
        // runs into the hole: the piece of the top under the round that the box bares
        // holds a wire crossing itself where its split met the rim at the tangent.
        {"a box cut under a stud's foot round that runs into a hole the box touches",
         Noted("C(52.5,5 r0.5 z10..11.5)+ Fillet(r0.2 at 68.3105,6.76221,13) C(53.5,5.5 r0.5 z8..10)- "
               "Fillet(r0.3 at 52.6351,5.21037,10) B(53,5,9 .. 54,7,10)-")},
        // An upright corner rounded under the wall's thickness beside a bevel of the end's top:
        // the kernel's shell answers the body again, a hair smaller, with a face more. It fails.
        {"a shell after a round thinner than its wall meets a bevel at a corner",
         ShelledAfter("Chamfer(r0.15 at 0,3.7,10) Fillet(r0.25 at 0,10,3.7)", 0.5), {L"Shell"}},
        // A hollow with walls 0.25 thick: a round or bevel of 1 takes the wall through to
        // the void, and the kernel's leaves its band crossing the void's faces, a shell
        // that crosses itself (every face sound): the Booleans after it lose the part or
        // turn it inside out. It fails; the same hollow cut again keeps 825.125.
        {"a round wider than a hollow's wall, the hollow cut again",
         Noted("B(0.25,0.25,0.25 .. 79.75,9.75,9.75)- Fillet(r1 at 66.5,10.3,0) "
               "B(0.25,0.25,0.25 .. 79.75,9.75,9.75)- B(0.25,0.25,0.25 .. 79.75,9.75,9.75)-"),
         {L"Fillet1"}},
        {"a bevel wider than a hollow's wall, the hollow cut again",
         Noted("B(0.25,0.25,0.25 .. 79.75,9.75,9.75)- Chamfer(r1 at 66.5,10.3,0) "
               "B(0.25,0.25,0.25 .. 79.75,9.75,9.75)- B(0.25,0.25,0.25 .. 79.75,9.75,9.75)-"),
         {L"Chamfer1"}},
        {"a round wider than a hollow's wall, an addition inside and holes through the wall after",
         Noted("C(18,5.5 r1.5 z7..10)- B(0.25,0.25,0.25 .. 79.75,9.75,9.75)- Fillet(r1 at 57.5,10,10) "
               "B(53.5,1,4 .. 54.5,10,5)+ C(39,9.5 r0.5 z-10..20)- C(67.5,1 r0.25 z-10..20)-"),
         {L"Fillet1"}},
        // The through hole is tangent to both studs' sides: the lines of touch it leaves in
        // its wall are the kernel's, and the box cut under the studs parts the wall along
        // one. The row applied after the second round (the first stud of the round and the
        // first round's removal, far apart) comes near neither line.
        {"a box under two studs a hole is tangent to, after rounds far apart",
         Noted("B(17,4,10 .. 19.5,5.5,12.5)+ C(14,4 r1 z10..12.5)+ B(19,4,10 .. 22,6.5,12)+ "
               "Fillet(r0.3 at 56.7702,0,10) C(20.5,5.5 r1.5 z-10..20)- C(18,4.5 r0.5 z8..10)- "
               "Fillet(r0.3 at 18.2702,4.92074,8) B(17.5,4,7 .. 20.5,6,10)- Fillet(r0.5 at 72.7903,5.84147,10)")},
        // The bevel of the back's top edge goes on around the corner's round to the end's bevel,
        // where the kernel's answer moves with the order of the faces (by 0.0005 mm3, or a face
        // more): it fails in both.
        {"a bevel going on around a corner's round to a bevel of the end",
         Noted("Chamfer(r0.15 at 80,3.7,10) Fillet(r0.25 at 80,10,3.7) Chamfer(r0.225 at 62.75,10,10)"),
         {L"Chamfer2"}},
        // The back's top edge goes on around the end's round, whose band ends at the corner's
        // bevel: the kernel's bevel of one size ends there with a face more when handed the
        // back rather than the top as the face it measures from.
        {"a bevel of one size going on around an end's round to a corner's bevel",
         Noted("Chamfer(r0.225 at 80,10,3.7) Fillet(r0.375 at 80,3.7,10) Chamfer(r0.3375 at 50.75,10,10)")},
        {"a box equal to the bevelled block, then a far hole",
         Noted("B(18.5,-10,-10 .. 19,20,20)+ C(19,5 r0.5 z-10..20)- Chamfer(r1 at 60,0,0) "
               "B(0,0,0 .. 80,10,10)+ C(43,7 r1.5 z-10..20)-")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<PartStep>& steps = c.steps;
        // The block as the random check makes it, in both.
        const HsBrepStep block{L"Block", HsBrepSteps::Box(kBlockLength, kBlockSide, kBlockSide)};
        std::vector<HsBrepStep> kernel{block};
        for (int i = 1; i < int(steps.size()); ++i)
            kernel.push_back({L"T" + std::to_wstring(i), [](HsStepContext& s) {
                                  if (s.Shape().IsNull()) return false;
                                  const HsFeature& f = s.Feature();
                                  return HsFeatureTypes::Find(f.TypeName())->GeometryStep()(s);
                              }});
        HsDocument* local = Open(steps, true, {block});
        HsDocument* whole = Open(steps, false, kernel);
        for (HsDocument* part : {local, whole})
            for (const auto& f : part->Features())
                EXPECT_EQ(f->Status(), std::count(c.failing.begin(), c.failing.end(), f->Name()) > 0 ? 1 : 0)
                    << HsNarrow(f->Name());
        // Read at the open, then along the tree from its start (the rebuild of each
        // position starting from the one before it), then at the end.
        ExpectSameShape(Measure(local), Measure(whole));
        for (const auto& f : whole->Features()) {
            SCOPED_TRACE(HsNarrow(f->Name()));
            for (HsDocument* part : {local, whole})
                part->SetRollback(kvTreeAfter, f->Name());
            ExpectSameShape(Measure(local), Measure(whole));
        }
        for (HsDocument* part : {local, whole})
            part->SetRollback(kvTreeEnd, L"");
        ExpectSameShape(Measure(local), Measure(whole));
        ExpectAlike(local, whole);
    }
}

} // namespace
