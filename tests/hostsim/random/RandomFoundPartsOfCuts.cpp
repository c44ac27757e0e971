#include "RandomFoundParts.h"

std::vector<FoundPart> FoundPartsOfCuts() {
    using namespace FoundFeatures;
    return {
        // A pocket tangent to the end along its seam, a post standing free in it (its foot 0.5
        // above the floor), then a thin hole far from both, a slab cut across the block and a
        // box: read after the hole, cut alone on the block and the post, the kernel's split
        // took the post for lying inside the block and handed it out twice (once as a piece of
        // the block, which held it as a void), and the part there had three solids, its volume
        // right (status 0), where the kernel's steps have two. Found so, the post changed and
        // back; the part already had them at the open.
        {"a thin hole far from a post standing free in a pocket tangent to the end, the post changed and back",
         true,
         {tool(L"T6", RandomTool::Cylinder(78, 5, 2, 7, 10, false)),
          tool(L"T7", RandomTool::Cylinder(78, 5, 1.5, 7.5, 9.5, true)),
          tool(L"T9", RandomTool::Cylinder(66, 9, 0.25, -10, 20, false)),
          tool(L"T10", RandomTool::Box(63.5, -10, -10, 65, 20, 20, false)),
          tool(L"T11", RandomTool::Box(14, 6.5, 5, 17, 7, 10, false))},
         false,
         1,
         RandomTool::Cylinder(78, 5, 1.5, 7.5, 10, true)},
        // A box inside the block flush with its top, a bevel of the top's front edge 0.3 wide
        // past the flush line 0.25 in, then a hole through the front and the bevel: the
        // kernel's bevel leaves its borders straight B-splines, and its cut of the hole finds
        // one of the two crossings with the top's border and keeps the hole's share whole
        // (7996.4 mm^3, in every cut the host tried; the kernel's steps alike, status 0). The
        // host refused it (status 1); cut with those borders as lines it makes 7971.208120.
        {"a hole through the front and a bevel wider than the top's flush strip",
         true,
         {tool(L"T1", RandomTool::Box(0.25, 0.25, 0.25, 79.75, 9.75, 10, true)),
          bevel(L"Chamfer1", 0.3, {30.5, 0, 10}),
          tool(L"T3", RandomTool::Cylinder(2, 0.5, 1, -10, 20, false))}},
        // A slot across the block, an addition just inside it with its top flush (the top
        // parted 0.25 mm in from the front), a 0.3 mm round of the front's top edge, whose band
        // takes that strip: the kernel makes the round a B-spline surface, and its cut of a
        // hole through the round, the front and the slot's wall took nothing (its common
        // alike), the shape sound; the split of the body left out the hole's line on the front
        // beside the wall, and the corner between them (0.148 mm^3, a solid of its own) went
        // with the hole. No way makes the hole: refused, and in the kernel's steps, which lost
        // it, failed alike; also with a hole far from it in the same row, made alone.
        {"a hole through a round the kernel made as a B-spline surface",
         false,
         {tool(L"T3", RandomTool::Box(0.25, 0.25, 0.25, 79.75, 9.75, 10, true)),
          tool(L"T4", RandomTool::Box(8.5, -10, -10, 9.5, 20, 20, false)), blend(L"Fillet2", 0.3, {12.3105, 0, 10}, {}),
          tool(L"T8", RandomTool::Cylinder(11, 1.5, 2, -10, 20, false))},
         false,
         -1,
         {},
         {L"T8"}},
        {"the same with a hole far from it in its row",
         false,
         {tool(L"T3", RandomTool::Box(0.25, 0.25, 0.25, 79.75, 9.75, 10, true)),
          tool(L"T4", RandomTool::Box(8.5, -10, -10, 9.5, 20, 20, false)), blend(L"Fillet2", 0.3, {12.3105, 0, 10}, {}),
          tool(L"T8", RandomTool::Cylinder(11, 1.5, 2, -10, 20, false)),
          tool(L"T9", RandomTool::Cylinder(50, 5, 1, -10, 20, false))},
         false,
         -1,
         {},
         {L"T8"}},
        // A box inside the block, a hole cut and filled again, the block hollowed by the box, a
        // round of the bottom's back edge, a slot, a thinner hole where the filled one was and
        // another hole; the box changed to stand 0.5 over the top (a lid over the hollow,
        // touching its walls along lines). Read after the thinner hole, its cut alone on the
        // shape there fails by every way (status 1, the cut missing there); at the end its row
        // applies it with the last hole, and its status is 0 again, as at an open.
        {"a thin hole in a filled one, failed alone read after it, applied with the next at the end",
         true,
         {tool(L"T1", RandomTool::Box(0.5, 0.5, 0.5, 79.5, 9.5, 10, true)),
          tool(L"T4", RandomTool::Cylinder(50.75, 6.05, 0.5, -10, 20, false)),
          tool(L"T5", RandomTool::Cylinder(50.75, 6.05, 0.5, -10, 20, true)),
          tool(L"T6", RandomTool::Box(0.5, 0.5, 0.5, 79.5, 9.5, 10, false)),
          blend(L"Fillet2", 0.3, {45, 10.0354, -0.0353553}, {45, 10, 0}),
          tool(L"T9", RandomTool::Box(31, 5.5, 0, 32, 7.5, 10, true)),
          tool(L"T10", RandomTool::Cylinder(50.75, 6.05, 0.45, -9.95, 19.95, false)),
          tool(L"T11", RandomTool::Cylinder(37.5, 4.5, 0.5, -10, 20, false))},
         false,
         0,
         RandomTool::Box(0.5, 0.5, 0.5, 79.5, 9.5, 10.5, true)},
        // A blind hole beside a pocket, touching it along a line, its floor's rim bevelled,
        // then a boss on the top whose circle holds the hole's and is tangent to it inside:
        // the boss closes the hole into a void touching the outside along that line and at
        // a point. Its top rim bevelled d0.5 (1.047 mm^3, far from the void) is made on the
        // boss alone, and the kernel's fuse of the bevelled boss puts the void out as a solid
        // of its own, inside out, its lid a piece of the boss's foot: counted as material,
        // every way was refused and the bevel failed (status 1) where the kernel's steps make
        // it. The region that solid bounds lies out of the body and the boss: a void.
        {"a boss closing a blind hole tangent to it inside, its top rim bevelled",
         false,
         {tool(L"T1", RandomTool::Box(15.5, 6.5, 8, 17, 8.5, 10, false)),
          tool(L"T3", RandomTool::Cylinder(18, 7.5, 1, 8.5, 10, false)),
          bevel(L"Chamfer1", 0.2, {18.4639, 8.22247, 8.64142}, {18.5403, 8.34147, 8.5}),
          tool(L"T4", RandomTool::Cylinder(20.5, 3.5, 0.9, -9.9, 20, false)), bevel(L"Chamfer2", 0.05, {20.5, 4.4, 10}),
          tool(L"T7", RandomTool::Cylinder(18, 8, 1.5, 10, 12, true)),
          bevel(L"Chamfer5", 0.5, {18.8296, 9.29196, 12.0354}, {18.8105, 9.26221, 12})},
         true},
        // A blind hole tangent to the back, its floor's rim bevelled, then a pocket cut from the
        // back and the top whose side runs through the hole's axis, across its line of touch
        // with the back, and a bevel of that side's floor edge: the kernel's cut keeps the back
        // over the pocket as a wall of no thickness (15 faces where the exact shape has 13), and
        // its bevel there throws on the edges between four faces where it ends. The host's
        // 7980.962932080 is the exact 8000 - 2.25 pi 1.5 (the hole) + 0.180118 (the rim's
        // bevel) - 11.25 + a quarter of both (the pocket) + 0.03 (the floor's bevel); the
        // kernel's cut made again leaving its arguments as they are keeps no wall, and its
        // bevel then makes it. The hole made deeper and back, as the check found it.
        {"a bevel of a pocket's floor edge where its cut kept the back over it, across a hole's line of touch",
         false,
         {tool(L"T1", RandomTool::Cylinder(23, 8.5, 1.5, 8.5, 10, false)),
          bevel(L"Chamfer1", 0.2, {23.8105, 9.76221, 8.5}),
          tool(L"T8", RandomTool::Box(23, 8.5, 7, 25.5, 10, 10, false)),
          bevel(L"Chamfer4", 0.2, {23, 9.055, 7})},
         true,
         0,
         RandomTool::Cylinder(23, 8.5, 1.5, 8.125, 10, false)},
        // A hole under a pocket's corner, the pocket's top edge bevelled and a second pocket
        // beside it, then a box standing on the top 1e-4 mm beside the first pocket's corner:
        // the kernel's fuse keeps the box a solid of its own on the top, the top whole under it
        // with the box's footprint two lines inside it (sound to the kernel's check), and the
        // exact part is one solid. The kernel's common of the faces reads no patch shared there,
        // so the fuse by cuts was held to two solids and kept the box apart alike (status 0);
        // no way makes the one solid, and the box fails.
        {"a box on the top a hair beside a pocket's corner over a hole",
         false,
         {tool(L"T1", RandomTool::Cylinder(48.5, 6, 1.5, 7, 10, false)),
          tool(L"T8", RandomTool::Box(48.5, 6, 9, 51, 7.5, 10, false)),
          bevel(L"Chamfer6", 0.1, {50.3105, 9.26221, 10}),
          tool(L"T10", RandomTool::Box(48.5, 3.5, 9, 50.5, 6, 10, false)),
          tool(L"T11", RandomTool::Box(51.0001, 3.5, 10, 54.5001, 6, 12, true))},
         false,
         -1,
         {},
         {L"T11"}},
    };
}
