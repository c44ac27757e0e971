// Rows of additions and removals in turn, against the kernel's Booleans one tool at a
// time: the same solid, the same faces for each feature, and the mass properties after
// each tool.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <BRepAlgoAPI_BuilderAlgo.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Builder.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Ax2.hxx>

#include "hostsim/brep/BrepTestSupport.h"
#include "hostsim/KernelSteps.h"
#include "hostsim/rebuild/HsBrepCutAll.h"
#include "hostsim/rebuild/HsLastRow.h"
#include "hostsim/rebuild/PlateTools.h"
#include "hostsim/rebuild/RowAllReferences.h"

namespace {

// A blind hole of radius r drilled down from the top at z into depth.
TopoDS_Shape Drilled(double x, double y, double r, double z, double depth) {
    return BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(x, y, z), -gp::DZ()), r, depth).Shape();
}

// A stud of radius r standing h on the plate's top at (x, y).
TopoDS_Shape Stud(double x, double y, double r, double h) {
    return BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(x, y, kPlateZ), gp::DZ()), r, h).Shape();
}

// A bar 0.4 m long with a row of 300 small through holes in its first 0.36 m: a body
// of more faces than a lone tool is fused or cut with by the kernel's Boolean.
TopoDS_Shape DrilledBar() {
    static const TopoDS_Shape bar = [] {
        TopTools_ListOfShape arguments, holes;
        arguments.Append(BoxTool(0, 0, 0, 0.4, 0.01, kPlateZ));
        for (int i = 0; i < 300; ++i)
            holes.Append(ThroughTool(0.0006 + 0.0012 * i, 0.005, 0.0003));
        BRepAlgoAPI_Cut cut;
        cut.SetArguments(arguments);
        cut.SetTools(holes);
        cut.Build();
        return cut.Shape();
    }();
    return bar;
}

// A block 80 x 10 x 10 mm fused with a box inside it flush with its top: the top keeps
// the box's edges, parting it into a rim and an inner face.
TopoDS_Shape BlockWithItsTopParted() {
    BRepAlgoAPI_Fuse fuse(BoxMm(0, 0, 0, 80, 10, 10), BoxMm(0.5, 0.5, 0.5, 79.5, 9.5, 10));
    return fuse.Shape();
}

// The block 80 x 10 x 10 mm with a slab standing through it from x = 18.5 to 19 and a
// hole through both on the slab's face: the hole's wall is tangent to the slab's face
// x = 18.5 along a line above and below the block.
TopoDS_Shape BlockWithAHoleTangentToASlab() {
    BRepAlgoAPI_Fuse fuse(BoxMm(0, 0, 0, 80, 10, 10), BoxMm(18.5, -10, -10, 19, 20, 20));
    BRepAlgoAPI_Cut cut(fuse.Shape(), CylinderMm(19, 5, 0.5, -10, 20));
    return cut.Shape();
}

// The block 80 x 10 x 10 mm with a blind hole from the top tangent to the back y = 10
// along x = 6.5, z 7 .. 10: the back holds that line as an edge of its own.
TopoDS_Shape BlockWithAHoleTangentToTheBack() {
    BRepAlgoAPI_Cut cut(BoxMm(0, 0, 0, 80, 10, 10), CylinderMm(6.5, 8.5, 1.5, 7, 10));
    return cut.Shape();
}

// A bar along x with n cells of 10 mm, each with a pocket and then a stud.
RowCase Bar(const char* name, int n, HsCutWay way) {
    RowCase c{name, {}, way, BoxTool(0, 0, 0, 0.4, 0.01, kPlateZ)};
    for (int i = 0; i < n; ++i) {
        const double x = i * 0.01;
        c.tools.push_back({BoxTool(x + 0.001, 0.003, 0.007, x + 0.004, 0.007, kPlateZ), false});
        c.tools.push_back({Stud(x + 0.0075, 0.005, 0.0015, 0.002), true});
    }
    return c;
}

// The bar with a pocket and a stud flush with its wall between two cells' tools.
RowCase BarWithAFlushStud() {
    RowCase c = Bar("a long bar with a stud flush with a pocket's wall", 40, HsCutWay::FacesInGroups);
    c.tools.push_back({BoxMm(205, 7, 5, 208, 9, 13), false});
    c.tools.push_back({BoxMm(208, 7, 2, 210, 9.5, 12), true});
    return c;
}

std::vector<RowCase> RowCases() {
    const double z = kPlateZ;
    return {
        {"pockets and studs in turn",
         {{BoxTool(0.002, 0.002, 0.006, 0.006, 0.006, z), false},
          {Stud(0.01, 0.01, 0.002, 0.003), true},
          {BoxTool(0.016, 0.002, 0.006, 0.02, 0.006, z), false},
          {Stud(0.025, 0.01, 0.002, 0.003), true}},
         HsCutWay::Faces},
        {"a row whose first step is an addition",
         {{Stud(0.005, 0.01, 0.002, 0.003), true},
          {ThroughTool(0.015, 0.01, 0.002), false},
          {Stud(0.025, 0.01, 0.002, 0.003), true}},
         HsCutWay::Faces},
        // Two studs share a side, a pocket's wall runs on in a stud's.
        {"touching tools",
         {{BoxTool(0.004, 0.004, z, 0.008, 0.008, z + 0.004), true},
          {BoxTool(0.008, 0.004, z, 0.012, 0.008, z + 0.004), true},
          {BoxTool(0.012, 0.004, 0.005, 0.016, 0.008, z), false}},
         HsCutWay::Faces},
        // Where a tool's boundary parts a face only where it never bounded the shape one
        // tool at a time (the plate's top under a stud, a stud's foot across a hole),
        // the faces of the split would differ: the kernel's Booleans make these rows.
        // A stud over part of a pocket roofs it; a pocket bites into a stud and the plate.
        {"overlapping tools",
         {{BoxTool(0.004, 0.004, 0.006, 0.01, 0.01, z), false},
          {BoxTool(0.008, 0.006, z, 0.014, 0.012, z + 0.003), true},
          {BoxTool(0.012, 0.002, 0.007, 0.018, 0.008, z + 0.005), false}},
         HsCutWay::OneByOne},
        // A boss rises from a pocket's floor past the top; a hole runs through a stud.
        {"nested tools",
         {{BoxTool(0.002, 0.004, 0.005, 0.014, 0.016, z), false},
          {BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(0.008, 0.01, 0.005), gp::DZ()), 0.003, 0.008).Shape(),
           true},
          {Stud(0.022, 0.01, 0.004, 0.005), true},
          {ThroughTool(0.022, 0.01, 0.002), false}},
         HsCutWay::OneByOne},
        // A box inside the block touching its back, a pocket whose floor and wall are flush
        // with its top and side: its corner would part the edge between them.
        {"a pocket flush with a box inside the block",
         {{BoxMm(66.5, 6.5, 4, 68, 10, 6), true}, {BoxMm(65.5, 5, 6, 66.5, 8, 10), false}},
         HsCutWay::OneByOne,
         BoxMm(0, 0, 0, 80, 10, 10)},
        // What one tool adds the next takes away again, and what it takes the next fills.
        {"tools undoing each other",
         {{Stud(0.008, 0.01, 0.002, 0.003), true},
          {BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(0.008, 0.01, z), gp::DZ()), 0.002, 0.005).Shape(), false},
          {BoxTool(0.016, 0.006, 0.006, 0.024, 0.014, z), false},
          {BoxTool(0.016, 0.006, 0.006, 0.024, 0.014, z), true}},
         HsCutWay::Faces},
        // Apart, the pairs split the bar in groups whose top is joined again.
        Bar("a long bar of pockets and studs", 40, HsCutWay::FacesInGroups),
        // Only the group of the flush stud is made one by one, the others of faces.
        BarWithAFlushStud(),
        // A stud clear of the plate is a second solid: the kernel's Booleans one by one.
        // The pieces still tell the mass after each tool in every row.
        {"a stud clear of the plate",
         {{ThroughTool(0.01, 0.01, 0.002), false},
          {BoxTool(0.1, 0.1, 0.1, 0.11, 0.11, 0.11), true},
          {Stud(0.02, 0.01, 0.002, 0.003), true}},
         HsCutWay::OneByOne},
        // Tools that only touch the plate, along a side and along the front at its foot,
        // leave their lines of touch inside its faces.
        {"tools that only touch the plate",
         {{BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(0.033, 0.019, 0.005), gp::DZ()), 0.003, 0.005).Shape(),
           false},
          {BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(0.027, -0.001, 0), gp::DZ()), 0.001, 0.005).Shape(), false},
          {Stud(0.01, 0.01, 0.002, 0.003), true}},
         HsCutWay::OneByOne},
        // Nothing is left to measure until an addition makes a solid of its own.
        {"a removal that empties the body",
         {{ThroughTool(0.01, 0.01, 0.002), false},
          {BoxTool(-0.001, -0.001, -0.001, 0.031, 0.021, 0.011), false},
          {ThroughTool(0.02, 0.01, 0.002), false},
          {Stud(0.02, 0.01, 0.002, 0.003), true}},
         HsCutWay::OneByOne},
        // The pieces a post's circle parts off the faces, and a thousandth left of a bar, told whole.
        {"a hollow block, all of it taken, then a post over its front",
         {{BoxMm(0.5, 0.5, 0.5, 29.5, 19.5, 9.5), false}, {BoxMm(0, 0, 0, 30, 20, 10), false},
          {CylinderMm(7.4, 0.52, 3, 7, 12), true}}, HsCutWay::OneByOne},
        {"a long bar taken whole, then a small post below where it was",
         {{BoxMm(0, 0, 0, 220, 10, 10), false}, {CylinderMm(34, 3, 0.25, -0.75, -0.25), true}},
         HsCutWay::Faces, BoxMm(0, 0, 0, 220, 10, 10)},
        // On a body of many faces a lone tool splits only the faces near it.
        {"a lone stud on a body of many faces", {{Stud(0.38, 0.005, 0.003, 0.002), true}}, HsCutWay::Faces,
         DrilledBar()},
        {"a lone pocket on a body of many faces",
         {{BoxTool(0.372, 0.002, 0.006, 0.388, 0.008, kPlateZ), false}},
         HsCutWay::Faces,
         DrilledBar()},
        // Where an addition's side is flush with a removal's wall, the wall is one face
        // one tool at a time: the split's edge where the other tool never bounded the
        // shape (above the plate, inside it, at the plate's side under a post) is not
        // left between two pieces of it.
        {"a stud flush with a pocket's wall",
         {{BoxMm(21, 17, 5, 24, 19, 13), false}, {BoxMm(24, 14, 2, 26, 18, 12), true}},
         HsCutWay::OneByOne},
        {"a pocket flush with a post's flat side",
         {{BoxMm(2, 18, -10, 3, 19, 20), true}, {BoxMm(3, 14, 0, 9, 20, 10), false}},
         HsCutWay::OneByOne},
        {"a pocket above the plate into a round post",
         {{CylinderMm(2, 14, 5, -10, 20), true}, {BoxMm(-3, 5, 10, 1, 12, 13), false}},
         HsCutWay::OneByOne},
        // The first removal holds the plate, flush with its side x = 0; the stud after
        // it touches the plate's corner at a point.
        {"a removal holding the plate, then a stud touching its corner",
         {{BoxMm(0, -1, -1, 32, 21, 11), false}, {BoxMm(-4, -4, 10, 0, 0, 13), true}},
         HsCutWay::OneByOne},
        // Studs clear of the plate, tangent to each other at x = 37 along the seam of the
        // first one's side, and a hole through both, tangent to them there.
        {"tangent studs clear of the plate, a hole through both",
         {{CylinderMm(35, 3, 2, 2, 5), true},
          {CylinderMm(39, 3, 2, 0, 10), true},
          {CylinderMm(38, 3, 1, 3, 7), false}},
         HsCutWay::OneByOne},
        // The first hole is tangent to the side x = 30 along its seam: the kernel leaves
        // it a void that touches the side there. Its cut of the second hole from that
        // is wrong: the void is left uncut, three shells of the first cut's volume
        // (5915.18 mm^3). The plate less both holes integrates to 5900.93 mm^3, what
        // the kernel's one cut of both makes (one shell of 12 faces).
        {"a hole tangent to the side, a second hole into it",
         {{CylinderMm(27, 4, 3, 3, 6), false}, {CylinderMm(32, 2, 3, 5, 10), false}},
         HsCutWay::Kernel,
         PlateShape(),
         5900.9302},
        // The first hole is tangent to the side x = 30, the stud to the front y = 0, whose
        // face the plate holds reversed: the front keeps its side once the line of touch
        // is taken out of it before the last hole.
        {"a hole tangent to the side, a stud tangent to the front, a hole",
         {{CylinderMm(26, 4, 4, 3, 10), false},
          {CylinderMm(27.5, -2.5, 2.5, 5, 8), true},
          {CylinderMm(12, 14, 1, 5, 12), false}},
         HsCutWay::OneByOne},
        // The stud is tangent to the front y = 0 along a line: the kernel's fuse makes
        // one shell of both in which the stud bounds a void, the plate less the stud
        // (5396.81 mm^3). The plate and the whole stud less the hole's bite into the
        // plate's back (6000 + 192 pi - 2 (9 (pi - acos 1/3) + sqrt 8)) are 6563.1375 mm^3:
        // two solids touching along the line.
        {"a stud tangent to the front, a hole",
         {{CylinderMm(23.5, -4, 4, 8, 20), true}, {CylinderMm(22.5, 19, 3, 8, 12), false}},
         HsCutWay::OneByOne,
         PlateShape(),
         6563.137537},
        // The stud touches the front y = 0 along x = 3.5, z 8 .. 10, where the pocket's
        // side x = 3.5 meets its front y = 0: taken out of the front, that line leaves
        // the kernel's cut of the pocket undone (49 mm^3 kept), while with it the cut
        // is right.
        {"a stud tangent to the front, a pocket whose edge runs along the line of touch",
         {{CylinderMm(3.5, -1.5, 1.5, 8, 10), true}, {BoxMm(0, 0, 3, 3.5, 2, 12), false}},
         HsCutWay::OneByOne},
        // The post touches the block's side x = -0.5 along y = 5, z -0.5 .. 3, which the
        // slot's side x = -0.5 holds. Additions are fused as the kernel's steps fuse
        // them, the line of touch kept in the faces: so a second block flush with that
        // side between them still leaves it for the slot's cut.
        {"a post tangent to a block's side, a slot in that side",
         {{BoxMm(-0.5, 0, -10, 22.5, 8, 3), true},
          {CylinderMm(-3.5, 5, 3, -0.5, 10), true},
          {BoxMm(-0.5, 2, 1.5, 7, 22.5, 3), false}},
         HsCutWay::OneByOne},
        {"a post tangent to a block's side, a block flush with it, a slot in that side",
         {{BoxMm(-0.5, 0, -10, 22.5, 8, 3), true},
          {CylinderMm(-3.5, 5, 3, -0.5, 10), true},
          {BoxMm(-0.5, -3, 0, 3, 18.5, 7.5), true},
          {BoxMm(-0.5, 2, 1.5, 7, 22.5, 3), false}},
         HsCutWay::OneByOne},
        // The body hollowed to walls of 0.5, a block filling its corner flush with two
        // sides, and a hole through the top of the side x = 30 into the hollow. Cut with
        // the hollow before the block, the hole leaves the kernel's fuse of the block
        // turning a face of the hollow around: the tools in their own order are applied.
        {"a hollow body, a block in its corner, a hole through a thin wall",
         {{BoxMm(0.5, 0.5, 0.5, 29.5, 19.5, 9.5), false},
          {BoxMm(0, 0, -10, 14.5, 5, 8), true},
          {CylinderMm(31, 15.5, 1.5, 8, 10), false}},
         HsCutWay::OneByOne},
        // Three voids inside the plate: the big one meets both small ones, which are
        // tangent to each other along x = 21.5, y = 6. The kernel's one cut of them keeps
        // the big one whole (5823.29 mm^3) and the faces' pieces put no solid together,
        // their volume 3.8 mm^3 short of the plate less the three (5521.6785 mm^3), which
        // the cuts in turn make, each taking what it shares with the plate.
        {"three voids in the plate, two of them tangent",
         {{CylinderMm(16.5, 5.5, 5, 4.5, 9), false},
          {CylinderMm(23, 8, 2.5, 2, 5), false},
          {CylinderMm(20, 4, 2.5, 2, 8), false}},
         HsCutWay::Kernel,
         PlateShape(),
         0,
         false,
         false,
         true,
         false,
         5521.678525,
         false},
        // The void is tangent to the side x = 30 along its seam, and the box fills the
        // part of it below y = 6.5. The kernel's fuse of the box leaves the void whole
        // (5949.7345 mm^3): it takes the box to lie in the plate. The plate less the void
        // plus what the box fills (6000 - 16 pi + the integral of sqrt(16 - u^2) - 3
        // over u in [1.5, 2.5]) is 5950.1824 mm^3.
        {"a void tangent to the side, a box filling part of it",
         {{CylinderMm(26, 9.5, 4, 2, 3), false}, {BoxMm(23.5, 2.5, 0.5, 24.5, 6.5, 7), true}},
         HsCutWay::OneByOne,
         PlateShape(),
         5950.182445,
         true},
        // The same, then an addition equal to the plate: the side keeps its owner where the
        // kernel's fuse tells it taken away and the addition's face in its place.
        {"a void tangent to the side, a box filling part of it, an addition equal to the plate",
         {{CylinderMm(26, 9.5, 4, 2, 3), false},
          {BoxMm(23.5, 2.5, 0.5, 24.5, 6.5, 7), true},
          {BoxMm(0, 0, 0, 30, 20, 10), true}},
         HsCutWay::OneByOne,
         PlateShape(),
         6000,
         true},
        // The removal equal to the addition before it leaves a cavity tangent to the side
        // x = 30 along its seam, open to the back through the first slot. The next
        // addition's foot lies on the cavity's ceiling and parts it along its circle, as
        // its fuse does on the plate made one tool at a time; on the same body with its
        // faces in another order the kernel's fuse keeps the ceiling whole.
        {"a cavity tangent to the side, an addition whose foot lies on its ceiling",
         {{CylinderMm(24.5, 18.5, 4, 2, 2.5), false},
          {CylinderMm(26, 11.5, 4, 2, 3), true},
          {CylinderMm(26, 11.5, 4, 2, 3), false},
          {CylinderMm(24, 10, 4, 3, 10), true},
          {BoxMm(13, -9.5, -10, 14.5, 0, 5), false}},
         HsCutWay::OneByOne},
        // The same cavity closed: its ceiling, on a shell of its own, stays one face where
        // the addition's foot lies on it, as in the kernel's fuse of the plate made one tool
        // at a time.
        {"a closed cavity tangent to the side, an addition whose foot lies on its ceiling",
         {{CylinderMm(26, 11.5, 4, 2, 3), true},
          {CylinderMm(26, 11.5, 4, 2, 3), false},
          {CylinderMm(24, 10, 4, 3, 10), true}},
         HsCutWay::OneByOne},
        // The post is tangent to the side x = 30 at the slot's edge, a solid of its own. The
        // box lies in the plate, flush with the side and the slot's floor: the side keeps
        // its line of touch with the post, which parts it as in the kernel's fuse.
        {"a slot through the side, a post tangent to it, a box inside flush with the side",
         {{BoxMm(18.5, 7, 3, 30, 11, 5), false},
          {CylinderMm(31.5, 11, 1.5, -0.5, 5), true},
          {BoxMm(2.5, 0, 0, 30, 9.5, 3), true}},
         HsCutWay::OneByOne},
        // The post is tangent to the side x = 30, a solid of its own; the first box stands
        // clear of the plate. The second box holds the post and shares part of the side:
        // with the plate it makes one solid, the first box the other.
        {"a post tangent to the side, a box clear of it, a box on the side holding the post",
         {{CylinderMm(31, 18, 1, 0, 8), true},
          {BoxMm(30.5, -1, 3, 31, 3.5, 20), true},
          {BoxMm(30, 16, -10, 33.5, 19.5, 20), true}},
         HsCutWay::OneByOne},
        // The hole is tangent to the side x = 30 and to the slot's wall x = 25. The
        // kernel's cut of both parts the hole's wall and marks the slot's where they
        // touch; its cut of the slot after the hole does not (13 faces, not 14), while
        // with the slot cut first it does.
        {"a hole tangent to the side, a slot tangent to the hole",
         {{CylinderMm(27.5, 4, 2.5, 3, 7), false}, {BoxMm(23, 0, -10, 25, 8, 12), false}},
         HsCutWay::Kernel},
        {"a slot, a hole tangent to it and to the side",
         {{BoxMm(23, 0, -10, 25, 8, 12), false}, {CylinderMm(27.5, 4, 2.5, 3, 7), false}},
         HsCutWay::Kernel},
        // A stud apart from a blind hole and a pocket that holds half of it, in metres;
        // the pocket's wall y = 16 is tangent to the hole along its side x = 1. The
        // kernel's cut of the pocket after the hole leaves the hole's wall whole and
        // takes the half again (1907 - 2 pi); its one cut of both makes the plate and
        // stud less both, 1907 - pi.
        {"a blind hole, a stud apart, a pocket holding half the hole",
         {{Drilled(1, 15, 1, 4, 2), false}, {BoxTool(0, 7.5, 4, 3, 9, 5), true}, {BoxTool(1, 12.5, 2, 3.5, 16, 4), false}},
         HsCutWay::OneByOne,
         BoxTool(0, 0, 0, 24, 20, 4),
         (1907 - M_PI) * 1e9,
         false,
         true,
         false},
        // The same with a second blind hole into the pocket's side before it: the pocket
        // took almost nothing and the part fell in two solids. The pocket and the first
        // hole's half outside it 2 deep, the second hole's part outside the pocket (two
        // segments of its circle cut off 1 from its centre, less the bit beyond both)
        // 1 deep.
        {"two blind holes, a stud apart, a pocket meeting both",
         {{Drilled(1, 15, 1, 4, 2), false},
          {BoxTool(21, 2, 4, 24, 3.5, 5), true},
          {Drilled(2.5, 13.5, 1.5, 4, 1), false},
          {BoxTool(1, 12.5, 2, 3.5, 16, 4), false}},
         HsCutWay::OneByOne,
         BoxTool(0, 0, 0, 24, 20, 4),
         1902.316890958738e9,
         false,
         true,
         false},
        // The second post is tangent to the side x = 30 along a line and shares volume
        // with the first, clear of the plate: the kernel's fuse of it makes one shell of
        // all in which it bounds a void. The posts make one solid beside the plate.
        {"a post clear of the plate, a post holding part of it tangent to the side",
         {{CylinderMm(33, 2, 2, 8, 20), true}, {CylinderMm(32.5, 2.5, 2.5, 9.5, 20), true}},
         HsCutWay::OneByOne,
         PlateShape(),
         0,
         false,
         false,
         true,
         true},
        // The hole is tangent to the front y = 0 along the line x = 175, which the front
        // holds inside it. The addition below takes the front up to that line, which then
        // parts what is left of the front in two.
        {"a hole tangent to the front, an addition up to the line of touch",
         {{CylinderMm(175, 2, 2, 3, 13), false}, {CylinderMm(177, -0.5, 4, -1, 5.5), true}},
         HsCutWay::OneByOne,
         BoxMm(0, 0, 0, 220, 10, 10)},
        // A removal equal to an addition before it takes it all again. The post added is
        // tangent to the side x = 30 along a line, a solid of its own: the plate less the
        // first hole with the second post beside it, 6000 - 20 pi + 4 pi mm^3.
        {"a post tangent to the side, then a removal equal to it",
         {{CylinderMm(6, 4, 2, 0, 5), false},
          {CylinderMm(-1, 11, 1, 3, 7), true},
          {CylinderMm(33, 7, 3, -10, 20), true},
          {CylinderMm(33, 7, 3, -10, 20), false}},
         HsCutWay::OneByOne,
         PlateShape(),
         0, false, false, true, false,
         6000 - 16 * M_PI},
        // The post runs through the block and the notch, tangent to the notch's wall
        // x = 17: the removal equal to it leaves a hole through the block below the notch,
        // 8000 - 36 - pi / 2 - 2 pi mm^3.
        {"a post through a notch, tangent to its wall, then a removal equal to it",
         {{BoxMm(17, 4, 8, 20, 10, 12), false},
          {CylinderMm(6.5, 5, 0.5, 5, 7), false},
          {CylinderMm(17.5, 7, 0.5, -10, 20), true},
          {CylinderMm(17.5, 7, 0.5, -10, 20), false}},
         HsCutWay::OneByOne,
         BoxMm(0, 0, 0, 80, 10, 10),
         0, false, false, true, false,
         7964 - 2.5 * M_PI},
        // The post is tangent to the front y = 0 along a line, a solid of its own: the
        // removal equal to it leaves the plate as it was. The kernel's fuse makes one shell
        // of both, from which its cut takes the post and a sliver of the plate (5992.93 mm^3).
        {"a post tangent to the front, then a removal equal to it",
         {{CylinderMm(29.5, -0.5, 0.5, -1, 8), true}, {CylinderMm(29.5, -0.5, 0.5, -1, 8), false}},
         HsCutWay::OneByOne,
         PlateShape(),
         6000},
        // The slot takes a strip of the parted top, the addition fills it again: one at a
        // time the strip is one face of the addition, without the top's old edges.
        {"a slot through a block whose top is parted, then an addition equal to the block",
         {{BoxMm(32.5, -10, -10, 34.5, 20, 20), false}, {BoxMm(0, 0, 0, 80, 10, 10), true}},
         HsCutWay::OneByOne,
         BlockWithItsTopParted(),
         0, false, false, true, false,
         8000},
        // Posts tangent to both sides along lines, solids of their own; the removal equal to
        // the plate leaves them, the last takes a notch out of the first: the kernel's cut
        // of both removals from the three solids together leaves a face broken, each
        // solid's cut on its own does not.
        {"posts tangent to both sides, a removal equal to the plate, a notch in a post",
         {{CylinderMm(-1.5, 8, 1.5, 7, 11), true},
          {CylinderMm(34, 10, 4, 3, 5), true},
          {BoxMm(0, 0, 0, 30, 20, 10), false},
          {BoxMm(-2.95, 6.05, 10.5, 2.05, 8.55, 20), false}},
         HsCutWay::OneByOne},
        // The tops of the box and the stud after it overlap in the plane z = 6: the piece
        // they share belongs to the box, applied first, though the stud moves ahead of the
        // pocket between them (which it does not meet) and the box cannot.
        {"studs whose tops overlap, a pocket between them",
         {{CylinderMm(1.5, 12.5, 0.25, 4, 7), true},
          {BoxMm(2, 12.5, 2, 3, 14.5, 4), false},
          {BoxMm(3, 13, 4, 4, 14, 6), true},
          {CylinderMm(4.5, 13, 0.75, 4, 6), true},
          {BoxMm(4, 14, 2, 5.5, 14.5, 4), false},
          {BoxMm(5, 13, 4, 5.5, 15, 4.5), true},
          {CylinderMm(15, 5, 0.75, 4, 4.5), true}},
         HsCutWay::OneByOne,
         BoxMm(0, 0, 0, 24, 20, 4)},
        // The hole's wall is tangent to the back y = 20 along a line, a void joined to it
        // there; the box equal to the plate fills it, and the back stays the plate's.
        {"a void tangent to the back, then an addition equal to the plate",
         {{CylinderMm(8.5, 17, 3, 2, 8), false}, {BoxMm(0, 0, 0, 30, 20, 10), true}},
         HsCutWay::OneByOne,
         PlateShape(),
         0, false, false, true, false,
         6000},
        // The post is tangent to the side x = 0 along a line, a solid of its own; the box
        // equal to the plate adds nothing, and the line of touch stays in the side it
        // merges with: 6000 + 3 pi mm^3.
        {"a post tangent to the side, then an addition equal to the plate",
         {{CylinderMm(-1, 2, 1, 0, 3), true}, {BoxMm(0, 0, 0, 30, 20, 10), true}},
         HsCutWay::OneByOne,
         PlateShape(),
         0, false, false, true, false,
         6000 + 3 * M_PI},
        // The post touches the side x = 0 along y = 2.5, z 2.5 .. 10, a solid of its own;
        // the box after it holds part of the plate and touches the post along the same
        // line: the plate, the post and what the box adds, 6000 + 152 pi + 126 mm^3.
        {"a post tangent to the side, a box touching it along the same line",
         {{CylinderMm(-4, 2.5, 4, 2.5, 12), true}, {BoxMm(0, -4, -1, 4.5, 12, 3), true}},
         HsCutWay::OneByOne,
         PlateShape(),
         0, false, false, true, false,
         6126 + 152 * M_PI},
        // The post touches the side x = 0 along y = 14.5, a solid of its own; the box lies on
        // that side and shares a corner of the post. The kernel's fuse keeps the post apart,
        // overlapping the box (6262.58 mm^3, two solids); fused with the post first, then with
        // the plate, the box makes one solid: 6000 + 80 pi + 11.25 less what it shares, 0.6855.
        {"a post tangent to the side, a box on the side sharing a corner of the post",
         {{CylinderMm(-4, 14.5, 4, 8, 13), true}, {BoxMm(-2.5, 10.5, 5, 0, 11.5, 9.5), true}},
         HsCutWay::OneByOne,
         PlateShape(),
         6261.891911464, false, false, true, false, 0, true, false, true},
        // The boss crosses the front y = 0 by the side x = 30, the disc on it is tangent to
        // the front along a line: the piece of the front inside the boss has a top edge that
        // ends 0.7 um short of its corner. The piece is far wider than that gap: the host's
        // integral closing it tells its share, and the row's pieces the kernel's mass after
        // each tool.
        {"a boss across the front by the side, a disc on it tangent to the front",
         {{CylinderMm(30.5, 3.5, 4, -1, 7), true}, {CylinderMm(28.5, 5, 5, 7, 8), true}},
         HsCutWay::OneByOne,
         PlateShape(),
         0, false, false, true, false, 0,
         true},
        // The blind hole from below is tangent to the side x = 30 along its seam; the box's
        // foot lies across the hole's ceiling. The kernel's fuse parts the ceiling along the
        // box's outline or keeps it whole by the order of the body's faces alone (7 of 16
        // orders keep it); the row parts it.
        {"a blind hole tangent to the side, a box whose foot lies across its ceiling",
         {{CylinderMm(28.5, 2.5, 1.5, -10, 2), false}, {BoxMm(27.05, -1.95, 2, 28.55, 2.55, 13), true}},
         HsCutWay::OneByOne,
         PlateShape(),
         0, false, false, true, false, 0, true,
         true},
        // The front parted along the removal's outline, as a flush removal parts it alone.
        {"a post tangent to the front, then a removal flush with the front taking it",
         {{CylinderMm(24, -0.5, 0.5, 5, 8), true}, {BoxMm(17, -3.5, 5, 24.5, 0, 10), false}},
         HsCutWay::OneByOne},
        // The hole moved before the post, the kernel's fuse fills only part of the void the
        // post reaches through the wall (1219.63 mm^3); in their own order, 1229.44.
        {"a hollow bar, a post through its wall into the void, a hole at the far end",
         {{BoxMm(0.25, 0.25, 0.25, 119.75, 9.75, 9.75), false}, {CylinderMm(54.5, 9.5, 1, 5, 12), true},
          {CylinderMm(114.5, 11.5, 3, 7, 10), false}}, HsCutWay::OneByOne, BoxMm(0, 0, 0, 120, 10, 10)},
        // The void inside the plate is tangent to the pocket's wall x = 6 along a line, its
        // shell sharing that edge with the outer one; the box inside the plate adds nothing.
        // The kernel's fuse of the box after its one cut of both removals joins the two
        // shells into one, unsound: the tools in their own order keep them apart.
        {"a void inside the plate, a box inside it, a pocket tangent to the void",
         {{CylinderMm(8, 16.5, 2, 2, 4.5), false},
          {BoxMm(20, 6.5, 7, 25.5, 7, 8), true},
          {BoxMm(3.5, 14.5, -1, 6, 18.5, 4), false}},
         HsCutWay::OneByOne},
        // The pocket is tangent to the hole along x = 29, z 7 .. 10; the addition equal to
        // the hole within the block fills it again: 8000 - 12 pi mm^3. Fused on the body
        // loosened around the top, which the line of touch reaches, the kernel takes the
        // addition as lying in the block and drops it.
        {"a pocket tangent to a hole, then an addition filling the hole",
         {{CylinderMm(27, 6.5, 2, 7, 10), false},
          {CylinderMm(31, 6.5, 2, -10, 20), false},
          {CylinderMm(31, 6.5, 2, 0, 10), true}},
         HsCutWay::Faces,
         BoxMm(0, 0, 0, 80, 10, 10),
         0, false, false, true, false,
         8000 - 12 * M_PI},
        // The void is tangent to the front y = 0 along a line; the box fills what of it lies
        // before y = 4, its front flush with the plate's, whose part there stays the plate's.
        {"a void tangent to the front, a box flush with the front filling part of it",
         {{CylinderMm(9.5, 3, 3, 3, 5.5), false}, {BoxMm(2, 0, -1, 13, 4, 8), true}},
         HsCutWay::OneByOne,
         PlateShape(),
         0, false, false, true, false,
         6044 - 2.5 * (9 * std::acos(1.0 / 3) - std::sqrt(8.0))},
        // The post crosses the side y = 20; the second lies in the plate and touches that
        // side along x = 5.5, 0.04 mm beyond where the post crosses it. The split widens the
        // pieces' edges to reach that line and puts no solid together; its pieces, which the
        // fuses' answer holds to, bound no one region and tell no mass.
        {"a post across the side, another touching the side beside it",
         {{CylinderMm(8.5, 19.5, 3, 2, 8), true}, {CylinderMm(5.5, 18, 2, 3, 5), true}},
         HsCutWay::OneByOne,
         PlateShape(),
         0, false, false, true, false,
         6000 + 6 * (9 * std::acos(1.0 / 6) - 0.5 * std::sqrt(8.75)),
         false},
        // The box equal to the block fills the hole within it: the hole's wall is left
        // above and below, each part parted along its line of touch with the slab.
        {"a hole tangent to a slab, then an addition equal to the block and a far hole",
         {{BoxMm(0, 0, 0, 80, 10, 10), true}, {CylinderMm(43, 7, 1.5, -10, 20), false}},
         HsCutWay::OneByOne,
         BlockWithAHoleTangentToASlab()},
        // The posts are tangent to the front y = 0 at x = 21, the upper standing on the
        // lower's top; the box beside them touches them along that line. Fused on the body
        // loosened around the line, the kernel turns a face of the upper post around, and
        // setting the post beside the body as a solid of its own would leave it sharing the
        // lower's top: 6040 + 65.5 pi mm^3, two solids.
        {"posts tangent to the front, one on the other's top, a box touching them along the line",
         {{CylinderMm(21, -1, 1, 0, 3), true},
          {CylinderMm(21, -1, 0.95, 0.05, 3), true},
          {CylinderMm(21, -2.5, 2.5, 3, 13), true},
          {BoxMm(20, 0, -10, 21, 4, 3), true}},
         HsCutWay::OneByOne,
         BoxMm(0, 0, 0, 30, 20, 10),
         0, false, false, true, false,
         6040 + 65.5 * M_PI},
        // The blind hole is tangent to the front y = 0 along x = 25; the box fills what of
        // it lies behind y = 0.5, the post stands tangent to the front at x = 64, and the
        // removal equal to the block leaves the post alone: 13 pi mm^3. The box's fuse made
        // on the body loosened around the hole keeps the front without the line's edge
        // though the void still touches it there; the cut equal to the block then takes
        // nothing, and the kernel's common of the two holds nothing either.
        {"a hole tangent to the front, a box filling part of it, a post, a removal equal to the block",
         {{CylinderMm(25, 0.5, 0.5, 1, 8), false},
          {BoxMm(0.5, 0.5, 0.5, 219.5, 9.5, 9.5), true},
          {CylinderMm(64, -1, 1, 0, 13), true},
          {BoxMm(0, 0, 0, 220, 10, 10), false}},
         HsCutWay::OneByOne,
         BoxMm(0, 0, 0, 220, 10, 10),
         0, false, false, true, false,
         13 * M_PI},
        // The first hole is tangent to the side x = 0 along a line; the second crosses the
        // corner's walls and meets the first 6.3e-5 mm inside that side, and the inside of the
        // block goes. The kernel merges away the strip of the second's wall between the side
        // and that meeting line: the faces close only within tolerance, and their volume
        // measured about the box's centre was 4e-4 mm^3 short (measured apart: the area of the
        // walls' section beside the holes, layer by layer).
        {"a hole tangent to the side, another across the corner meeting it a hair inside, the inside",
         {{CylinderMm(5, 4.5, 5, 4, 7.5), false},
          {CylinderMm(0.5, -0.5, 5, 2, 13), false},
          {BoxMm(0.5, 0.5, 0.5, 29.5, 19.5, 9.5), false}},
         HsCutWay::Kernel,
         BoxMm(0, 0, 0, 30, 20, 10),
         0, false, false, true, false,
         989.5384962732,
         false},
        // Two bosses on one axis 0.02 mm inside the back y = 10, the inner's top in the
        // outer's: where each top meets the back, the split bounds the chord by the top's
        // box, 5e-5 mm past the vertex where it meets the top's rim. Left so, the faces close
        // only within tolerance and the kernel measures the row 1.1e-3 mm^3 short of the
        // exact volume (its own steps 3.8e-4 short).
        {"bosses across the back 0.02 mm from their axis, one inside the other",
         {{CylinderMm(32.5, 9.98, 4, 3, 7), true}, {CylinderMm(32.5, 9.98, 3.5, 3.5, 7), true}},
         HsCutWay::Faces,
         BoxMm(0, 0, 0, 90, 10, 10),
         0, false, false, true, false,
         9000 + 4 * (16 * std::acos(0.005) - 0.02 * std::sqrt(15.9996)),
         true, false, false, true},
        // The box from the top crosses the hole's line of touch with the back; the post stands
        // far from both. Cut one by one on the body loosened around the line, the kernel's cut
        // of the box kept the sliver between the hole, the back and x = 6, the box's back face
        // over it (0.035 mm^3 over, sound); the body as it is cuts it right. The exact volume:
        // 8000 - 4.25 pi less 2.5 times what of the box's top lies outside the hole.
        {"a hole tangent to the back, a post far from it, a box cut across the line of touch",
         {{CylinderMm(62.5, 1.5, 1, 10, 12.5), true}, {BoxMm(6, 9, 7.5, 7.5, 10, 10), false}},
         HsCutWay::OneByOne,
         BlockWithAHoleTangentToTheBack(),
         0, false, false, true, false,
         7986.3128075256},
    };
}

class RowAll : public BrepTest {
protected:
    // The twelve mass values of the shape as a body gives them.
    std::vector<double> MassOf(const TopoDS_Shape& shape) {
        std::vector<double> values(12, 0.0);
        ComPtr<IBody2> body = Body(HsBrepShape{shape, {}});
        EXPECT_EQ(body->IGetMassProperties(1.0, values.data()), S_OK);
        return values;
    }
};

TEST_F(RowAll, ARowMakesTheSolidOfTheKernelsStepsWithEachFeaturesFacesAndTheMassAfterEachTool) {
    for (const RowCase& c : RowCases()) {
        SCOPED_TRACE(c.name);
        const TopoDS_Shape& plate = c.base;
        std::vector<std::wstring> names;
        for (size_t i = 0; i < c.tools.size(); ++i)
            names.push_back(L"T" + std::to_wstring(i + 1));
        std::vector<HsRowTool> row;
        for (size_t i = 0; i < c.tools.size(); ++i)
            row.push_back({c.tools[i].first, c.tools[i].second, &names[i]});
        HsBrepHistory history(plate, L"Base");
        HsCutWay way = HsCutWay::Kernel;
        std::shared_ptr<HsRowMass> mass;
        ASSERT_TRUE(HsRowAll(history, row, &mass, &way));
        EXPECT_EQ(int(way), int(c.way));

        // What the kernel makes of the tools, and of each number of them.
        const std::vector<HsBrepShape> references = References(c, names);
        const HsBrepShape& reference = references.back();
        std::vector<TopoDS_Shape> after;
        for (const HsBrepShape& r : references)
            after.push_back(r.shape);
        ExpectSameSolid(history.Result(), reference);
        for (double volume : {c.volume, c.exact})
            if (volume > 0) {
                EXPECT_NEAR(VolumeOf(history.Result().shape), volume * 1e-9, std::max(1e-13, 1e-19 * volume));
                EXPECT_NEAR(MassOf(history.Result().shape)[3], volume * 1e-9, std::max(1e-13, 1e-19 * volume))
                    << "the body's own measure";
            }
        // The host's own steps, each tool a row of its own, make the same.
        if (c.alone) {
            HsBrepHistory oneByOne(plate, L"Base");
            for (const HsRowTool& tool : row)
                ASSERT_TRUE(HsRowAll(oneByOne, {tool}));
            ExpectSameSolid(oneByOne.Result(), reference);
        }

        if (!c.told) {
            EXPECT_FALSE(mass);
            continue;
        }
        ASSERT_TRUE(mass);
        for (size_t k = 0; k < after.size(); ++k) {
            SCOPED_TRACE(k);
            double values[12] = {};
            // Without a solid there is nothing to measure, as a body has no mass then.
            if (CountOf(after[k], TopAbs_SOLID) == 0) {
                EXPECT_FALSE(mass->At(k, values));
                continue;
            }
            ASSERT_TRUE(mass->At(k, values));
            if (!c.kernelMeasureOff) {
                EXPECT_NEAR(values[3] / VolumeOf(after[k]), 1.0, 1e-8) << "the kernel's own volume";
            }
            const std::vector<double> expected = MassOf(after[k]);
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(values[i], expected[size_t(i)], 1e-9) << "centre " << i;
            for (int i : {3, 4, 5})
                EXPECT_NEAR(values[i] / expected[size_t(i)], 1.0, 1e-8) << "value " << i;
            const double inertia = std::max({expected[6], expected[7], expected[8]});
            for (int i = 6; i < 12; ++i)
                EXPECT_NEAR(values[i], expected[size_t(i)], 1e-7 * inertia) << "inertia " << i;
        }
        double none[12] = {};
        EXPECT_FALSE(mass->At(c.tools.size() + 1, none));
    }
}

// A row made again with what the row before kept, one tool far from the flush stud
// changed: the flush stud's group is the same as before, and still made one by one.
TEST_F(RowAll, AGroupMadeOneByOneBeforeIsMadeSoAgainAfterAChangeFarFromIt) {
    RowCase c = BarWithAFlushStud();
    std::vector<std::wstring> names;
    for (size_t i = 0; i < c.tools.size(); ++i)
        names.push_back(L"T" + std::to_wstring(i + 1));
    HsLastRow kept;
    for (double floor : {0.007, 0.0065}) {
        SCOPED_TRACE(floor);
        c.tools.front().first = BoxTool(0.001, 0.003, floor, 0.004, 0.007, kPlateZ);
        std::vector<HsRowTool> row;
        for (size_t i = 0; i < c.tools.size(); ++i)
            row.push_back({c.tools[i].first, c.tools[i].second, &names[i]});
        HsBrepHistory history(c.base, L"Base");
        HsCutWay way = HsCutWay::Kernel;
        ASSERT_TRUE(HsRowAll(history, row, nullptr, &way, &kept));
        EXPECT_EQ(int(way), int(HsCutWay::FacesInGroups));
        ExpectSameSolid(history.Result(), References(c, names).back());
    }
}

} // namespace
