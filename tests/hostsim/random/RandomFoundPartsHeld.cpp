#include "RandomFoundParts.h"

std::vector<FoundPart> FoundPartsHeld() {
    using namespace FoundFeatures;
    // A pocket tangent to the block's end along its seam: the kernel's cut of a slab across
    // it takes nothing (46.1 mm^3 kept), and a bevel of the top's front edge stands, so no
    // exact volume holds the part; the kernel's steps with the seam turned away do.
    PartFeature front = blend(L"Chamfer2", 0.1, {79.3105, 0, 10}, {});
    front.fillet = false;
    const auto underBevel = [](bool back) {
        const double outer = back ? 0 : 10, inner = back ? 2 : 8;
        return std::vector<PartFeature>{
            blend(L"Fillet1", 2.4, {80, 10 - outer, 3.7}, {}), shell(2, {68.75, 5, 10}),
            blend(L"Fillet2", 0.9, {33.75, outer, 10}, {}), bevel(L"Chamfer3", 0.5, {33.75, inner, 10}),
            blend(L"Fillet4", 0.9, {32.25, 10 - inner, 10}, {})};
    };
    const std::vector<PartFeature> roundOnSeam{
        tool(L"T2", RandomTool::Cylinder(48.5, 4.5, 1.5, 10, 12, true)),
        blend(L"Fillet1", 0.3, {49.2873, 5.72608, 10.0071}, {49.2834, 5.72013, 10}),
        tool(L"T4", RandomTool::Box(50, 4.5, 10, 53, 7, 12, true)),
        tool(L"T9", RandomTool::Cylinder(49.5, 5, 0.4, -9.9, 20, false))};
    const std::vector<PartFeature> rodThroughHole{
        tool(L"T3", RandomTool::Box(42.5, 9, 0, 43.5, 11, 10, true)),
        tool(L"T5", RandomTool::Cylinder(43, 9, 0.5, -10, 20, false)), blend(L"Fillet2", 1, {44.5, 10, 0}, {}),
        tool(L"T7", RandomTool::Cylinder(43, 9, 0.5, -10, 20, true))};
    const std::vector<PartFeature> wallsAcrossHole{
        tool(L"T1", RandomTool::Cylinder(63, 1, 0.25, -10, 20, false)),
        tool(L"T2", RandomTool::Box(0.5, 0.5, 0.5, 79.5, 9.5, 10, true)),
        bevel(L"Chamfer5", 0.3, {63.1351, -0.00707107, 10.0071}, {63.1351, 0, 10}),
        tool(L"T8", RandomTool::Cylinder(79, 4, 1, 5, 10, false)),
        blend(L"Fillet7", 0.2, {62, 0, 9.5}, {62, 0, 10}),
        tool(L"T12", RandomTool::Box(0.5, 0.5, 0.5, 79.5, 9.5, 10, false))};
    const std::vector<PartFeature> pocketOnTangentHoles{
        tool(L"T2", RandomTool::Cylinder(61, 3.5, 1.5, 8, 10, false)),
        blend(L"Fillet1", 0.1, {61.8105, 4.76221, 8.3}, {61.8105, 4.76221, 8}),
        tool(L"T3", RandomTool::Cylinder(61, 4, 1.5, -10, 20, false)),
        tool(L"T5", RandomTool::Cylinder(62.5, 4, 0.5, -10, 20, false)),
        tool(L"T6", RandomTool::Cylinder(62.5, 4.5, 1, -10, 20, false))};
    return {
        {"a slab across a pocket tangent to the end along its seam, after a bevel",
         true,
         {tool(L"T1", RandomTool::Cylinder(78.5, 4, 1.5, 7, 10, false)), front,
          tool(L"T4", RandomTool::Box(79, -10, -10, 79.5, 20, 20, false))}},
        {"the same of tool steps",
         false,
         {tool(L"T1", RandomTool::Cylinder(78.5, 4, 1.5, 7, 10, false)), front,
          tool(L"T4", RandomTool::Box(79, -10, -10, 79.5, 20, 20, false))}},
        // A round of a shell's inner top edge going on around the inner corner's small arc to
        // where a bevel of the back wall's inner edge ends: the round's end lies under the
        // bevel's plane carried over it, 14.3320818 mm^3 taken (the band along the edge and
        // the arc to the back wall's face, and 0.0531790 under the plane past it), as the
        // kernel's round makes it without the back's outer round. With that round the kernel's
        // round of the whole shape is unsound (its volume 180.7 mm^3 more than before) where
        // the host makes it on a piece, so held to the steps with each blend as its band. At
        // the back the corner's arc runs the other way about its axis.
        {"a round of a shell's inner edge ending under a bevel of the back wall", false, underBevel(false)},
        {"a round of a shell's inner edge at the back ending under a bevel of the front wall", false, underBevel(true)},
        // A bevel of a shell's inner top edge ending where a round of the front wall's inner top
        // edge meets it, the front wall's outer top edge rounded too: the kernel's bevel of the
        // whole shape fails, and made again so too. Without the outer round it makes it, its
        // end piece what the inner round took there carried over along that round's axis
        // (0.0278344 mm^3 of the 0.162 the section takes over the last 0.4 mm): the band so
        // ended takes that, so held to the steps with each blend as its band. The left wall's
        // edge alone, then the back wall's going on around the corner's arc to it, as found.
        {"a bevel of a shell's inner edge ending on a round of the front wall's inner edge",
         false,
         {shell(2, {42.25, 5, 10}), blend(L"Fillet2", 1, {45.25, 0, 10}, {}), blend(L"Fillet3", 0.4, {45.25, 2, 10}, {}),
          bevel(L"Chamfer4", 0.9, {2, 5.25, 10})}},
        {"the same of the back wall's inner edge around the corner's arc",
         false,
         {blend(L"Fillet1", 2.4, {0, 10, 3.7}, {}), shell(2, {42.25, 5, 10}), blend(L"Fillet2", 1, {45.25, 0, 10}, {}),
          blend(L"Fillet3", 0.4, {45.25, 2, 10}, {}), bevel(L"Chamfer4", 0.9, {58.75, 8, 10})}},
        // A hole tangent to the back, its floor's rim rounded, then a box cut flush with the back
        // across the hole's back half: the kernel's cut takes nothing (7992.197544 mm^3 kept) and
        // looks sound, every form of it alike. The host's 7980.348772 is 8000 - 2.5 pi plus the
        // round's 0.051526, less the box's 15.75 but the half hole (3.926991) and half the
        // round's; no exact measure holds a part with a round, the kernel's cut of the box grown
        // past the back takes that share, so held to its steps with the cut made so.
        {"a box cut flush with the back across a hole tangent to it, the hole's floor rounded",
         true,
         {tool(L"T2", RandomTool::Cylinder(33, 9, 1, 7.5, 10, false)),
          blend(L"Fillet5", 0.2, {33.5403, 9.84147, 7.5}, {}),
          tool(L"T6", RandomTool::Box(32, 9, 5.5, 35.5, 10, 10, false))}},
        // A hole tangent to the front, its floor's rim rounded, then the same cylinder added
        // back: the kernel's fuse adds nothing (7964.830982 mm^3, the hole's 8000 - 11.25 pi and
        // the round's 0.173899) and looks sound. The addition fills the hole and the round in
        // it, so the host's 8000 is right; no exact measure holds a part with a round, the
        // kernel's fuse with the body's faces reversed fills it, so held to its steps so.
        {"a hole added back the same after its floor's rim was rounded",
         true,
         {tool(L"T5", RandomTool::Cylinder(55.5, 1.5, 1.5, 5, 10, false)),
          blend(L"Fillet2", 0.3, {56.3105, 2.76221, 5.05}, {56.3105, 2.76221, 5}),
          tool(L"T11", RandomTool::Cylinder(55.5, 1.5, 1.5, 5, 10, true))}},
        // A post on the top with a round at its foot, a box beside it touching it along the
        // post's seam (the box's edge), then a hole through the post, its round and the block:
        // the kernel's cut parts the round's face where the box's edge meets it into two open
        // wires, unsound, and so does its cut made again. The host's 8023.2932493 is the exact
        // 8000 - 1.6 pi + 2 (2.25 pi + 7.5) + 0.1901637 (the round) - 0.0080897 (what the box
        // takes of the round) - 0.9994430 (what the hole takes over the top) = 8023.2932498 to
        // the kernel's measure; held to the kernel's steps with the cylinders' seams turned.
        {"a hole through a post's round where a box touches the post along its seam", true, roundOnSeam},
        {"the same of tool steps", false, roundOnSeam},
        // A box out of the back, a hole through it tangent to its sides, the back's bottom edge
        // rounded, then the same cylinder added back as a rod out of top and bottom: the
        // kernel's fuse answers a shape of volume 0 and reports no failure. The host's
        // 8017.874996 is 8000 + 10 + 5 pi less the round's share; no exact measure holds a part
        // with a round, so held to the kernel's steps with the fuse made again.
        {"a rod added through a hole tangent to a box's sides after a round", true, rodThroughHole},
        {"the same of tool steps", false, rodThroughHole},
        // A slot cut across the block, its top edge bevelled d0.1, a slab through and past the
        // block added where the slot was (the bevel's groove beside it stays), a hole cut
        // tangent to the slab's face over the groove, then a stud on the top far from them: the
        // kernel's fuse of the stud leaves the shape unsound, and so does its fuse made again.
        // The host's 9194.844912 is the exact 8000 - 150 + 1350 (slot, slab) - 0.05 (the groove)
        // - 5 pi (the hole) + 3.375 pi (the stud); no exact measure of the tools holds a part
        // with a bevel, so held to the stud's step measured apart: the shape before, plus the
        // stud, less their common (here nothing).
        {"a stud on the top after a hole tangent to the groove a bevel left",
         false,
         {tool(L"T3", RandomTool::Box(65, -10, -10, 66.5, 20, 20, false)), bevel(L"Chamfer1", 0.1, {65, 3.7, 10}),
          tool(L"T4", RandomTool::Box(65, -10, -10, 66.5, 20, 20, true)),
          tool(L"T9", RandomTool::Cylinder(66, 7.5, 1, 5, 10, false)),
          tool(L"T12", RandomTool::Cylinder(42.5, 5, 1.5, 10, 11.5, true))},
         false,
         3,
         RandomTool::Cylinder(67, 7.5, 1, 5, 10, false)},
        // A pocket whose floor's rim is rounded, a hole through it, then a thin hole and a wider
        // one around it, the two touching along the pocket's seam: the kernel's cut of the
        // wider keeps the sliver between their walls from the first hole's wall to the line of
        // touch (7906.893724 mm^3, 7.95e-4 over; its tools alone, or with the seams turned, cut
        // right). The host's 7906.892929 is the exact 8000 - 10
        // 9.0152458 (the holes) - 2 1.4824861 (the pocket beyond them) + 0.0103589 (the
        // round's share left); held to the kernel's steps with the cylinders' seams turned.
        {"a hole around a thinner one touching it along a rounded pocket's seam", true, pocketOnTangentHoles},
        {"the same of tool steps", false, pocketOnTangentHoles},
        // A post on the top wholly inside a wider one, both about the block's middle: the
        // part is the block with a 2 x 1 x 1.5 box on top, whose centre lies at x = 40 and whose
        // products of inertia with x are nought. The kernel's measure of its steps puts the
        // centre 4.7e-5 off and the product -5.62; the host's equals the exact.
        {"a post on the top inside a wider one",
         false,
         {tool(L"T1", RandomTool::Box(39.25, 6.75, 10, 40.75, 7.25, 11.25, true)),
          tool(L"T2", RandomTool::Box(39, 6.5, 10, 41, 7.5, 11.5, true))}},
        // A hole tangent to the block's end, a bevel of the top's front edge and a round between
        // it and the front, then a box cut leaving walls 0.5 thick open at the top across the
        // hole: the kernel's cut leaves the hole's wall and floor standing in the void, taken
        // twice (1226.025016 mm^3, sound to the kernel's check; without the blends it cuts
        // right). The host's 1238.662055 is the exact 8000 - 79 9 9.5 - 80 (0.045 + 0.04 (tan
        // pi/8 - pi/8)) - pi 0.0625 0.5 - 5 (pi/3 - sqrt 0.1875) (the hole beyond the wall),
        // the bands 0.2 short of the wall; held to the kernel's steps with that cut made again.
        {"a box cut across a hole tangent to the end leaving walls, after a rounded bevel", false,
         wallsAcrossHole},
        // The block hollowed to walls 0.5 thick, the back wall's inner top edge rounded, then a
        // hole through all centred on the back wall's inner face, its seam on that face: the
        // kernel's cut and its common alike take nothing (1244.821858 mm^3 kept), and the
        // centre of the box the hole shares with the block lies on that face. The exact
        // 1240.707043 takes the half disc through the wall and the floor, 4.114815 less the
        // round's share; held to the kernel's steps with that cut made again. Changed to a
        // pocket tangent to the end and back, as the check found it.
        {"a hole centred on a hollow's inner wall face, after a round of its top edge",
         false,
         {tool(L"T1", RandomTool::Cylinder(77, 6, 2, 7, 10, false)),
          tool(L"T7", RandomTool::Box(0.5, 0.5, 0.5, 79.5, 9.5, 10, false)),
          blend(L"Fillet2", 0.2, {34.1351, 8.71037, 6}, {}),
          tool(L"T9", RandomTool::Cylinder(44.5, 9.5, 0.5, -10, 20, false))},
         false,
         0,
         RandomTool::Cylinder(78, 6, 2, 7, 10, false)},
        // The same with a slab added through and past the block first, which stretches the box
        // the hole shares with the body far above and below the wall (2445.113717 kept of the
        // exact 2440.998901).
        {"the same beside a slab through and past the block",
         false,
         {tool(L"T1", RandomTool::Cylinder(77, 6, 2, 7, 10, false)),
          tool(L"T6", RandomTool::Box(45.5, -10, -10, 47, 20, 20, true)),
          tool(L"T7", RandomTool::Box(0.5, 0.5, 0.5, 79.5, 9.5, 10, false)),
          blend(L"Fillet2", 0.2, {34.1351, 8.71037, 6}, {}),
          tool(L"T9", RandomTool::Cylinder(44.5, 9.5, 0.5, -10, 20, false))},
         false,
         0,
         RandomTool::Cylinder(78, 6, 2, 7, 10, false)},
        // A tray (the block hollowed from 0.5 mm to its top), two posts standing in it and a
        // round of the back's bottom edge between them; the first addition, equal to the
        // hollow, changed to stand 0.5 mm over the top: a lid on the tray's rim, touching its
        // walls along lines, held up by the posts. The kernel's fuse of the last post after the
        // round keeps that post alone (20 mm^3; so swapped, fuzzy or leaving its arguments);
        // the part is 8000 - 79 * 9 * 9.5 + 79 * 9 * 0.5 + 2 * 19 - (1 - pi / 4) * 0.3^2 * 80 =
        // 1637.454867 mm^3, which the host makes: the round's band lies clear of the last post,
        // so the exact measure of the tools less the band holds it.
        {"a lid on a tray's rim held up by posts, the back's bottom edge rounded before the last post",
         true,
         {tool(L"T1", RandomTool::Box(0.5, 0.5, 0.5, 79.5, 9.5, 10, true)),
          tool(L"T6", RandomTool::Box(0.5, 0.5, 0.5, 79.5, 9.5, 10, false)),
          tool(L"T7", RandomTool::Box(2.5, 3, 0, 3.5, 5, 10, true)),
          blend(L"Fillet2", 0.3, {45, 10.0354, -0.0353553}, {45, 10, 0}),
          tool(L"T9", RandomTool::Box(31, 5.5, 0, 32, 7.5, 10, true))},
         false,
         0,
         RandomTool::Box(0.5, 0.5, 0.5, 79.5, 9.5, 10.5, true)},
        // A post on the top, its foot rounded, then a wider post wholly holding it and the
        // round's band: the part is the block with the wider post, 8018 mm^3 about the centre
        // (40.0202045, 5.0044899, 5.0145922), which the host answers. The kernel's shape there
        // measures the centre 9.8e-4 off in x, and the host's measure of that shape is off
        // too; the band lies inside the addition, so the exact mass of the tools holds.
        {"a post's foot round inside a wider post added after it",
         false,
         {tool(L"T1", RandomTool::Box(48.05, 5.55, 10, 49.95, 8.45, 12.95, true)),
          blend(L"Fillet1", 0.025, {48.04, 7, 10}, {48.05, 7, 10}),
          tool(L"T2", RandomTool::Box(48, 5.5, 10, 50, 8.5, 13, true))},
         false,
         0,
         RandomTool::Box(48.05, 5.55, 10, 49.95, 8.45, 13.45, true)},
        // A pocket, a hole through all across its corner, then a box on the top 1e-4 mm beside
        // that corner: the kernel's fuse keeps the box a solid apart on the top and leaves the
        // top whole under it, the box's footprint two lines inside it. The host makes one
        // solid; held to the kernel's measure less the patch on both sides (the box's bottom,
        // 3.5 x 2.5), the top's side told by the box's. Changed lower and back, as found.
        {"a box kept apart on a top not parted under it, a hair beside a pocket's corner",
         false,
         {tool(L"T8", RandomTool::Box(48.5, 6, 9, 51, 7.5, 10, false)),
          tool(L"T9", RandomTool::Cylinder(49.5, 8, 1.5, -10, 20, false)),
          tool(L"T11", RandomTool::Box(51.0001, 3.5, 10, 54.5001, 6, 12, true))},
         false,
         2,
         RandomTool::Box(51.0001, 3.5, 10, 54.5001, 6, 11.8, true)},
    };
}
