#include "RandomFoundParts.h"

#include <optional>

std::vector<FoundPart> FoundParts() {
    using namespace FoundFeatures;
    const auto pinchedTop = [](double hole) {
        return std::vector<PartFeature>{tool(L"T2", RandomTool::Box(46, -10, -10, 48, 20, 20, false)),
                                        tool(L"T8", RandomTool::Cylinder(hole, 0.5, 1, -10, 20, false)),
                                        tool(L"T10", RandomTool::Box(0, 0, 0, 80, 10, 10, true)),
                                        blend(L"Fillet6", 0.5, {33.5, 0, 9.8}, {33.5, 0, 10})};
    };
    const PartFeature round = blend(L"Fillet2", 0.2, {6.64836, 7.50977, 8}, {6.81045, 7.76221, 8});
    const auto touching = [](const PartFeature& rim) {
        return std::vector<PartFeature>{tool(L"T3", RandomTool::Box(24, 5.5, 7.5, 27, 7.5, 10, false)),
                                        tool(L"T9", RandomTool::Box(24.5, 4.5, 10, 27, 6.5, 11.5, true)),
                                        tool(L"T11", RandomTool::Cylinder(27.25, 5, 0.5, -10, 20, false)), rim};
    };
    const auto raisedTop = [](double top) {
        return std::vector<PartFeature>{
            tool(L"T4", RandomTool::Box(0.25, 0.25, 0.25, 79.75, 9.75, top, true)),
            tool(L"T6", RandomTool::Box(1.5, -10, -10, 3, 20, 20, false)),
            tool(L"T7", RandomTool::Box(0.25, 0.25, 0.25, 79.75, 9.75, 10, false)),
            bevel(L"Chamfer4", 0.2, {68.5, 10, 0}),
            tool(L"T8", RandomTool::Cylinder(5.5, 7, 0.5, 10, 11.5, true)),
            bevel(L"Chamfer5", 0.3, {53, 0, 10})};
    };
    const auto standingInVoid = [](const PartFeature& rim) {
        return std::vector<PartFeature>{tool(L"T2", RandomTool::Box(0.25, 0.25, 0.25, 79.75, 9.75, 9.75, false)),
                                        tool(L"T3", RandomTool::Box(0.5, 0.5, 0.5, 79.5, 9.5, 9.5, true)),
                                        tool(L"T4", RandomTool::Cylinder(7.5, 9, 0.5, 7.5, 10, false)), rim,
                                        tool(L"T7", RandomTool::Box(0.5, 0.5, 0.5, 79.5, 9.5, 9.5, false)),
                                        tool(L"T10", RandomTool::Cylinder(11, 7.5, 0.25, 5, 6, false)),
                                        tool(L"T11", RandomTool::Box(1, 1, 1, 79, 9, 9, true))};
    };
    const auto closedHole = [](const PartFeature& next, std::optional<PartFeature> last = std::nullopt) {
        std::vector<PartFeature> part{tool(L"T2", RandomTool::Cylinder(19.5, 5, 0.5, 8.5, 10, false)),
                                      blend(L"Fillet1", 0.3, {19.7702, 5.42074, 8.5}, {}),
                                      tool(L"T4", RandomTool::Cylinder(21.5, 6.5, 1.5, 10, 11.5, true)),
                                      blend(L"Fillet3", 0.3, {22.3105, 7.76221, 11.5}, {}),
                                      tool(L"T6", RandomTool::Cylinder(19.5, 5, 1, 10, 12.5, true)),
                                      tool(L"T7", RandomTool::Box(21, 5, 10, 24, 8, 13, true)),
                                      blend(L"Fillet4", 0.5, {20.8, 6.11, 13}, {21, 6.11, 13}), next};
        if (last) part.push_back(*last);
        return part;
    };
    const auto overhanging = [](const PartFeature& rim) {
        return std::vector<PartFeature>{tool(L"T4", RandomTool::Cylinder(25, 1, 1.5, 10, 10.5, true)), rim};
    };
    const auto rimBesideVoid = [](const PartFeature& rim) {
        return std::vector<PartFeature>{tool(L"T1", RandomTool::Box(64, 3.5, 10, 67, 5.5, 11.5, true)),
                                        tool(L"T2", RandomTool::Box(64.5, 3.5, 7.5, 65.5, 5.5, 10, false)),
                                        tool(L"T4", RandomTool::Cylinder(66.5, 4.5, 1, -10, 20, false)), rim};
    };
    // A hole's rounded top rim cut away in most part by a wider hole over it, then another
    // hole across both: the kernel's quick measure reads the host's shape 1.8e-5 mm^3 above
    // its fine one (the round's faces cut by the holes), the kernel's 2.4e-6 below; their fine
    // measures agree to 1e-10 (7887.2412683, the host's faces closing about any point).
    const std::vector<PartFeature> rimCutAcross{tool(L"T2", RandomTool::Cylinder(16.5, 4.5, 1, -10, 20, false)),
                                                blend(L"Fillet2", 0.5, {17.0403, 5.34147, 10}, {}),
                                                tool(L"T8", RandomTool::Cylinder(15.5, 5, 1.5, -10, 20, false)),
                                                tool(L"T9", RandomTool::Cylinder(18, 6, 1, -10, 20, false))};
    // A box standing out of the back, a blend of a back edge from the box's side to the end,
    // then an addition filling what the blend took: the kernel's fuse merges the addition's
    // face with the body's about the box's small face inside the block, which touches the
    // merged face's rim along the back, keeps that face as a hole in it, and the shape fails
    // the kernel's check (the kernel's steps alike, with status 0).
    const auto filledBlend = [](const PartFeature& blended, const RandomTool& filling) {
        return std::vector<PartFeature>{tool(L"T15", RandomTool::Box(18, 9, 0, 19, 11, 10, true)), blended,
                                        tool(L"T17", filling)};
    };
    const RandomTool block = RandomTool::Box(0, 0, 0, 80, 10, 10, true);
    // A box standing out of the back, flush with the top and bottom, then an addition just
    // inside the block, its top flush with the block's: the top keeps a strip 0.25 mm wide
    // along the back up to the box, a line between pieces of one plane inside the band of a
    // 1 mm blend of the back's top edge, which ends against the box. A hole near the back
    // under that band: the kernel's blend there ended the process (without the hole it makes
    // an unsound shape); refused, in both.
    const auto stripToBox = [](const PartFeature& blended) {
        return std::vector<PartFeature>{tool(L"T1", RandomTool::Box(38, 9, 0, 39, 11, 10, true)),
                                        tool(L"T3", RandomTool::Box(0.25, 0.25, 0.25, 79.75, 9.75, 10, true)),
                                        tool(L"T8", RandomTool::Cylinder(64, 8.5, 1, 7, 10, false)), blended};
    };
    // A box standing on the top beside a pocket (joined with a wider one behind it) whose
    // back wall is flush with the box's front: the kernel's round or bevel of the box's foot
    // along its left side, its band reaching over the pocket at its end, took the pocket's
    // faces away (filled it back, 2.25 mm^3 over), within the volume a band of that length
    // may change, and the host's round stood (the kernel's steps on their own shape round it
    // right). Refused, it fails. Also with the pocket at the box's back end, or flush with
    // its left side.
    const auto pocketBeside = [](const RandomTool& pocket, const PartFeature& foot) {
        return std::vector<PartFeature>{tool(L"T4", pocket),
                                        tool(L"T5", RandomTool::Box(58.5, 5, 10, 60.5, 8, 13, true)),
                                        bevel(L"Chamfer5", 0.2, {58.2879, 6.11, 13.2121}, {58.5, 6.11, 13}),
                                        tool(L"T8", RandomTool::Box(53.5, 3, 7.5, 57.5, 8, 10, false)),
                                        tool(L"T9", RandomTool::Box(58.15, 3, 10, 62.15, 8, 11, true)), foot};
    };
    const RandomTool front = RandomTool::Box(56.5, 2, 8.5, 58, 3, 10, false);
    const PartFeature foot = blend(L"Fillet8", 0.5, {58.15, 5.5, 10}, {});
    const PartFeature bevel8 = bevel(L"Chamfer8", 0.5, {58.15, 5.5, 10});
    // A slab cut across the block, the left half's top end edge rounded 0.2, the slab added
    // back taller than the block: the round closes to a groove against the slab's wall. A
    // blend of the front's top edge as wide as the round ends on it; the kernel's blend there
    // ended the process (at other widths it fails); refused.
    const auto groove = [](const PartFeature& blended) {
        return std::vector<PartFeature>{tool(L"T1", RandomTool::Box(32, -10, -10, 34, 20, 20, false)),
                                        blend(L"Fillet1", 0.2, {32.1414, 3.7, 10.1414}, {32, 3.7, 10}),
                                        tool(L"T2", RandomTool::Box(32, -10, -10, 34, 20, 20, true)), blended};
    };
    // A hole near the front, its bottom rim rounded 0.2, a smaller hole cut into its wall: a
    // 1 mm round of the front's bottom edge, its border on the bottom running through
    // the hole's axis; the kernel's round there ended the process (at other widths it fails).
    const auto rimOnBorder = [](const PartFeature& blended) {
        return std::vector<PartFeature>{tool(L"T5", RandomTool::Cylinder(44.5, 1, 0.5, -10, 20, false)),
                                        blend(L"Fillet2", 0.2, {44.7702, 1.42074, 0}, {}),
                                        tool(L"T7", RandomTool::Cylinder(44, 1.5, 0.25, -10, 20, false)), blended};
    };
    // A pocket across the round of a hole's floor: where the pocket's side meets the round
    // and the wall it is tangent to, the kernel's Boolean ends the wall's line 6e-7 mm short
    // of its vertex (its tolerance 1e-7), and its measure, leaving that gap open, tells
    // 9.3e-6 mm^3 less than the exact 7947.955994921 the host's shape has.
    return {
        {"pocket across a hole's floor round",
         false,
         {tool(L"T3", RandomTool::Box(67.5, 5.5, 8, 70.5, 6.5, 10, false)),
          tool(L"T5", RandomTool::Cylinder(6, 6.5, 1.5, 8, 10, false)), round,
          tool(L"T9", RandomTool::Box(5.5, 1, 8, 9, 6, 10, false)),
          tool(L"T10", RandomTool::Box(9.9002, 1, 10, 12.9002, 6, 13, true))}},
        // An addition equal to the block after rounds of a hole's rim: the faces' split
        // could not put the row together, and the steps' right shape, 8005 mm^3 as its
        // pieces tell and the host's measure of it, measures 0.0185 mm^3 less by the
        // kernel's quick measure, which refused it.
        {"an addition equal to the block after rounds beside a hole",
         true,
         {tool(L"T6", RandomTool::Cylinder(64.5, 0.5, 1, -10, 20, false)),
          blend(L"Fillet2", 0.5, {63, 0, 10.1}, {63, 0, 10}),
          tool(L"T7", RandomTool::Box(53, 8.5, 0, 54, 10.5, 10, true)),
          blend(L"Fillet3", 0.1, {65.0403, 1.34147, 0}, {}),
          tool(L"T9", RandomTool::Box(0, 0, 0, 80, 10, 10, true))}},
        // Two blind holes from the top, one with its floor's edge rounded, then an addition
        // equal to the block, its faces on the body's outside everywhere: the kernel's common
        // of the two held none of the body, and the fuse's right answer, the block (8000
        // mm^3; with a post on the top, the block and the post), was refused.
        {"an addition equal to the block over two blind holes, one with its floor rounded",
         true,
         {tool(L"T2", RandomTool::Cylinder(41, 9, 1, 7, 10, false)),
          blend(L"Fillet5", 0.5, {41.5403, 9.84147, 7.2}, {41.5403, 9.84147, 7}),
          tool(L"T3", RandomTool::Cylinder(28.5, 9, 1, 5.5, 10, false)),
          tool(L"T7", RandomTool::Box(0, 0, 0, 80, 10, 10, true))},
         true},
        {"the same with a post on the top",
         true,
         {tool(L"T2", RandomTool::Cylinder(41, 9, 1, 7, 10, false)),
          blend(L"Fillet5", 0.5, {41.5403, 9.84147, 7.2}, {41.5403, 9.84147, 7}),
          tool(L"T3", RandomTool::Cylinder(28.5, 9, 1, 5.5, 10, false)),
          tool(L"T4", RandomTool::Cylinder(52.5, 6.5, 0.5, 10, 12.5, true)),
          tool(L"T7", RandomTool::Box(0, 0, 0, 80, 10, 10, true))},
         true},
        // The addition equal to the block fills the bevel of the hole's edge and leaves the
        // post standing out of the front: the block's top front edge goes on tangent along the
        // post's sliver, flush with it, to its end against the post's wall, where lines between
        // pieces of the front and of the top meet. The kernel's bevel (and round) of that edge
        // ends the process there; the bevel fails in both.
        {"a bevel of the block's edge ending where a post's sliver stands out of its side",
         true,
         {tool(L"T2", RandomTool::Cylinder(13.5, 0.5, 1, 5, 10, false)),
          bevel(L"Chamfer1", 0.5, {15, -0.00707107, 10.0071}, {15, 0, 10}),
          tool(L"T3", RandomTool::Cylinder(13.5, 0.5, 0.75, 5.25, 10, true)),
          tool(L"T10", RandomTool::Box(0, 0, 0, 80, 10, 10, true)), bevel(L"Chamfer4", 0.2, {8.5, 2.74, 10}, {})},
         false,
         -1,
         {},
         {L"Chamfer4"}},
        // A stud standing out over the front, the rim of its underside rounded or bevelled: at
        // the front the rim goes on, tangent, as the stud's foot on the top, and the band's end
        // lies on no face. The kernel's blend there ends the process; it fails in both.
        {"a round of a stud's underside rim where it stands out over the front",
         false,
         overhanging(blend(L"Fillet8", 0.3, {25.8105, -0.2, 10}, {25.8105, 0, 10})),
         false,
         -1,
         {},
         {L"Fillet8"}},
        {"the same with a bevel", false, overhanging(bevel(L"Chamfer8", 0.3, {25.8105, -0.2, 10}, {25.8105, 0, 10})),
         false, -1, {}, {L"Chamfer8"}},
        // A pocket 0.1 mm inside the back, its left rim rounded 0.5 mm, then a 0.2 mm round of
        // the back's top edge, whose band crosses that thin wall and the rim's round; the
        // pocket made deeper and back. The kernel's round there faults (a read through a
        // null curve of a face) and ended the process; it now fails like any round the kernel
        // cannot make.
        {"a round of the back's top edge across a thin wall by a pocket's rounded rim",
         true,
         {tool(L"T1", RandomTool::Box(3.02, 7.9, 6.5, 4.02, 9.9, 10, false)),
          blend(L"Fillet1", 0.5, {3, 8.74, 10}, {}), blend(L"Fillet3", 0.2, {1.5, 10.01, 10}, {1.5, 10, 10})},
         false, 0, RandomTool::Box(3.02, 7.9, 6, 4.02, 9.9, 10, false), {L"Fillet3"}},
        // A blind hole tangent to the back, its floor's rim bevelled, filled again by the same
        // cylinder and the block added over all; the hole made deeper and back. The reference's
        // exact measure asks the band of the bevel on the shape before it, whose rim the
        // kernel's blend takes for an edge of other than two faces and throws on: no measure,
        // not the end of the check.
        {"a bevelled blind hole tangent to the back, filled again",
         true,
         {tool(L"T1", RandomTool::Cylinder(34, 9, 1, 5, 10, false)),
          bevel(L"Chamfer1", 0.3, {34.5403, 9.84147, 5}),
          tool(L"T7", RandomTool::Cylinder(34, 9, 1, 5, 10, true)),
          tool(L"T9", RandomTool::Box(0, 0, 0, 80, 10, 10, true))},
         false, 0, RandomTool::Cylinder(34, 9, 1, 4.5, 10, false)},
        // A box standing on the pocket's rim, its side flush with the pocket's wall, touches
        // the block along a line 0.07 mm from the end of the rim of a hole through the box's
        // corner: the kernel's bevel (and round) of that rim, its band reaching the line, ends
        // the process there; the blend fails in both.
        {"a bevel of a hole's rim reaching a line where a box touches the block",
         false,
         touching(bevel(L"Chamfer6", 0.5, {27.5163, 5.41479, 10.0071}, {27.5202, 5.42074, 10})),
         false,
         -1,
         {},
         {L"Chamfer6"}},
        {"a round of a hole's rim reaching a line where a box touches the block",
         false,
         touching(blend(L"Fillet6", 0.5, {27.5163, 5.41479, 10.0071}, {27.5202, 5.42074, 10})),
         false,
         -1,
         {},
         {L"Fillet6"}},
        // The kernel's bevel of a solid with a void drops the void (here one touching a hole
        // along a line, beside a solid a hole cut off a corner), and of a void's rim beside
        // another void makes a solid inside out: made on the solids without their voids, or
        // on the void's own solid, and the voids cut back.
        {"a bevel beside a void touching a hole along a line",
         false,
         {tool(L"T1", RandomTool::Cylinder(26, 1.5, 0.25, 5, 6, false)),
          tool(L"T3", RandomTool::Cylinder(79, 9, 1, -10, 20, false)),
          tool(L"T7", RandomTool::Cylinder(26.5, 1.5, 0.25, -10, 20, false)), bevel(L"Chamfer2", 0.5, {24.5, 0, 10})},
         true},
        {"a bevel of a void's rim beside another void",
         false,
         {tool(L"T1", RandomTool::Cylinder(51, 7.5, 0.25, 5, 6, false)),
          tool(L"T8", RandomTool::Cylinder(58, 4, 0.25, 5, 6, false)), bevel(L"Chamfer2", 0.2, {58.1351, 4.21037, 6})},
         true},
        // The band's border on the floor touches a hole's side at a point: the kernel's bevel
        // is unsound, the prism of the band cut from the shape is not.
        {"a bevel whose band touches a hole's side",
         false,
         {tool(L"T3", RandomTool::Cylinder(78, 8.5, 0.25, -10, 20, false)),
          bevel(L"Chamfer1", 1, {76, 10.1414, -0.141421}, {76, 10, 0})},
         true,
         0,
         RandomTool::Cylinder(79, 8.5, 0.5, -10, 20, false)},
        // The bevel of a shell's inner top edge beside a round of the outer one, which the
        // host's step refuses on the whole shape and the kernel's bevel makes.
        {"a bevel of a shell's inner top edge beside a round",
         false,
         {shell(0.5, {70.75, 5, 10}), blend(L"Fillet3", 0.2, {65.75, 0, 10}, {}),
          bevel(L"Chamfer4", 0.15, {26.75, 0.5, 10})},
         true},
        // An addition equal to a pocket whose floor's rim is rounded: the kernel's fuse fails,
        // with the body's faces in reverse order it does not.
        {"an addition filling a pocket with a rounded rim",
         true,
         {tool(L"T3", RandomTool::Cylinder(77, 9, 1, 8, 10, false)),
          blend(L"Fillet3", 0.2, {77.6351, 8.71037, 6}, {}), tool(L"T4", RandomTool::Cylinder(77, 9, 1, 8, 10, true))},
         true},
        // A bevel of the back's top edge going on around the end's round to the corner's
        // bevel, made on the shape a row left: its faces listed otherwise, the host handed the
        // kernel another face to measure from than the kernel's steps did, and its answer kept
        // a face more (a sliver of 3.3e-4 mm^2) at the same volume; the kernel's quick measure
        // of its own shape there is 3.3e-4 mm^3 above its fine one.
        {"a bevel going on around an end's round to a corner's bevel",
         false,
         {bevel(L"Chamfer1", 0.225, {80, 10, 3.7}), blend(L"Fillet2", 0.375, {80, 3.7, 10}, {}),
          bevel(L"Chamfer3", 0.3375, {50.75, 10, 10})}},
        // A box pocket whose sides are tangent to a blind hole's wall, over a hole through its
        // floor that touches that wall along a line, the rims rounded and bevelled: the
        // kernel's cut is right (3.6637 mm^3 taken), its common of the body and the box holds
        // nothing, and the row was refused where the kernel's steps make it.
        {"a box pocket tangent to a hole's wall where two holes touch",
         false,
         {tool(L"T4", RandomTool::Cylinder(26.5, 8, 1, 9, 10, false)),
          blend(L"Fillet3", 0.5, {27.0403, 8.84147, 9}, {}),
          tool(L"T6", RandomTool::Cylinder(26.75, 8, 0.75, -10, 10, false)),
          bevel(L"Chamfer5", 0.125, {26.75, 8.75, 10}), tool(L"T7", RandomTool::Box(25.5, 7, 8.5, 28, 9, 10, false))}},
        // A through hole on a pocket's own wall after a bevel of the pocket's floor: the kernel's
        // cut makes an unsound shape, the same cut leaving its arguments as they are does not.
        {"a hole on a pocket's own wall after a bevel of its floor",
         true,
         {tool(L"T3", RandomTool::Cylinder(12, 8.5, 1.5, 8, 10, false)),
          bevel(L"Chamfer2", 0.1, {12.8105, 9.76221, 8.2}, {12.8105, 9.76221, 8}),
          tool(L"T6", RandomTool::Cylinder(12, 8.5, 1.5, -10, 20, false))},
         true},
        // A box filling part of a pocket whose seam lies on the block's end, changed and changed
        // back after the walk read the part before it: the box alone on the shape so read
        // fails every way, and it lost its material (status 1, or 0 inside a longer row) where
        // the row of the pocket and the box, its seam turned, makes it.
        {"a box in a pocket tangent to the end along its seam, changed and back after a read before it",
         false,
         {tool(L"T3", RandomTool::Cylinder(78, 4, 2, 5, 10, false)),
          tool(L"T7", RandomTool::Box(77, 4.5, 4, 77.5, 10, 6, true))},
         false,
         1,
         RandomTool::Box(78, 4.5, 4, 78.5, 10, 6, true)},
        // A hole through a tray's front wall (the block hollowed, filled, its top edge bevelled and
        // hollowed again), changed and changed back: the shape after it is made again alike to
        // the face, and its volume is told by other sums than before (615.8695014 mm^3, by the
        // kernel's fine measure too; 615.8695000 before the change).
        {"a hole through a tray's bevelled wall, changed and back",
         false,
         {tool(L"T8", RandomTool::Box(0.5, 0.5, 0.5, 79.5, 9.5, 10, false)),
          tool(L"T11", RandomTool::Box(0, 0, 0, 80, 10, 10, true)), bevel(L"Chamfer5", 1, {5.5, 0, 10}),
          tool(L"T14", RandomTool::Box(0.25, 0.25, 0.25, 79.75, 9.75, 10, false)),
          tool(L"T15", RandomTool::Cylinder(33, 1, 1, -10, 20, false)),
          tool(L"T19", RandomTool::Cylinder(31, 9, 1, -10, 20, false))},
         false,
         4,
         RandomTool::Cylinder(34, 1, 1, -10, 20, false)},
        // A hole through all whose axis lies on a tray's inner wall, its seam on that wall, after
        // a round of the wall's top edge; also with the hollow changed through the floor and
        // back. The kernel's cut took nothing of the hole with its seam as given, and the seam,
        // read only at points far outside the body, was not turned: refused (status 1) where
        // the kernel's steps make it.
        {"a hole whose axis lies on a tray's inner wall, the hollow changed and back",
         true,
         {tool(L"T1", RandomTool::Box(0.5, 0.5, 0.5, 79.5, 9.5, 10, false)),
          blend(L"Fillet3", 0.2, {73.0806, 7.68294, 10.01}, {73.0806, 7.68294, 10}),
          tool(L"T5", RandomTool::Cylinder(45, 9.5, 0.25, -10, 20, false))},
         false,
         0,
         RandomTool::Box(0.5, 0.5, 0, 79.5, 9.5, 10, false)},
        // A wider pocket over a hole whose top rim is bevelled, changed and changed back: as
        // there, the shape after it alike to the face, its volume told 7951.0715595 mm^3 before
        // the change and 7951.071532 after (the kernel's fine measure).
        {"a pocket over a hole's bevelled rim, changed and back",
         false,
         {bevel(L"Chamfer3", 0.2, {18.0806, 0, 10}), tool(L"T4", RandomTool::Cylinder(24.5, 1, 1, -10, 20, false)),
          bevel(L"Chamfer5", 0.3, {25.0403, 1.84147, 10}),
          tool(L"T6", RandomTool::Cylinder(4.5, 8.5, 0.25, 5, 6, false)),
          tool(L"T7", RandomTool::Cylinder(24.5, 1, 1.5, 5, 10, false)),
          tool(L"T8", RandomTool::Box(25.5, 2, 4, 26.5, 10, 5, true))},
         false,
         4,
         RandomTool::Cylinder(25.5, 1, 1.5, 5, 10, false)},
        // A round of a shell's inner top edge that goes on around the small inner corner's arc
        // and ends on the band of a smaller round of the back wall's inner edge: its band would
        // stand out past the face it ends on; refused, as the kernel's round of it fails.
        {"a round of a shell's inner edge ending on a smaller round's band",
         false,
         {blend(L"Fillet1", 1.2, {80, 0, 3.7}, {}), shell(1, {37.25, 5, 10}), blend(L"Fillet2", 0.5, {18.25, 9, 10}, {}),
          blend(L"Fillet5", 0.68, {23.25, 1, 10}, {})},
         true, -1, {}, {L"Fillet5"}},
        {"a round of a thicker shell's inner edge ending on a smaller round's band",
         false,
         {blend(L"Fillet1", 2.4, {80, 0, 3.7}, {}), shell(2, {69.25, 5, 10}), blend(L"Fillet3", 0.96, {6.75, 8, 10}, {}),
          blend(L"Fillet4", 1, {58.25, 2, 10}, {})},
         true, -1, {}, {L"Fillet4"}},
        // A box just inside the block raised half a millimetre above its top, the block
        // hollowed under it to the top after a slot through both: the raised top touches the
        // 0.25 mm walls along lines, and a 0.3 mm bevel of a wall's outer top edge takes the
        // wall's whole top up to that line. The host's step on the whole shape refused it where
        // a quicker way made it, a face short of the kernel's bevel; refused in both. Raising
        // the box under a standing bevel makes the line so too.
        {"a bevel of a thin wall's top edge reaching a line where a raised top touches the wall",
         true,
         raisedTop(10.5),
         true,
         -1,
         {},
         {L"Chamfer5"}},
        {"the same where the box is raised under the standing bevel and lowered back",
         true,
         raisedTop(10),
         true,
         0,
         RandomTool::Box(0.25, 0.25, 0.25, 79.75, 9.75, 10.5, true)},
        // A post through the block standing out of its front, a bevel of its foot on the top,
        // then an addition equal to the block: the post's wall is one face whose wire lists
        // its loops, joined by seams, in no walk and in another order than the kernel's steps
        // left. The bevel of the bottom front edge, ending on that wall, moved with the order
        // of the faces there and was refused (status 1) where the kernel's steps made it.
        {"a bevel of the block's bottom front edge ending on a post through it, after an addition equal to the block",
         false,
         {tool(L"T4", RandomTool::Cylinder(13, 0.5, 1, -10, 20, true)),
          bevel(L"Chamfer2", 0.1, {13.5365, 1.33552, 10.0071}, {13.5403, 1.34147, 10}),
          tool(L"T5", RandomTool::Box(0, 0, 0, 80, 10, 10, true)), bevel(L"Chamfer4", 1, {22, 0, 0})}},
        // A hole with a round of its floor, closed by a boss standing on its rim (a void),
        // stacked rounded bosses beside it: the kernel's Booleans misread the void and put it
        // out as a solid of its own, inside out. A box boss at the far end was refused every
        // way (one solid more than the fuse's count); a round boss touching the end along a
        // line after a hole far from both, the void put out by the hole's cut, was fused with
        // the solid inside out and lost the block (the kernel's steps so, with status 0).
        {"a box boss far from a void the kernel puts out inside out",
         true,
         closedHole(tool(L"T10", RandomTool::Box(0, 3, -1, 5, 12.5, 3, true))),
         true},
        {"a round boss touching the end after a hole far from a void put out inside out",
         true,
         closedHole(tool(L"T8", RandomTool::Cylinder(34.5, 5.5, 1.5, -10, 20, false)),
                    tool(L"T9", RandomTool::Cylinder(-4, 7, 4, 1, 11, true))),
         true},
        // A round stud's top rim, parted by a box through the top and by the seam, the round of
        // one part going on along the other, where a lower stud poking out of the side meets it
        // as far below the rim as the radius: the band's border runs along that arc on the part
        // the blend goes on to, not on the part named, and the kernel's round ends the process
        // there; refused, in both.
        {"a round of a stud's rim going on to where a lower stud's top meets the side a radius below",
         true,
         {tool(L"T1", RandomTool::Box(59.5, 6, 10, 61.5, 7, 13, true)),
          tool(L"T5", RandomTool::Cylinder(62, 7, 1, 10, 11.5, true)),
          tool(L"T6", RandomTool::Cylinder(61.5, 7.5, 1.5, 10, 12, true)),
          blend(L"Fillet6", 0.5, {62.3105, 8.76221, 12}, {})},
         false,
         -1,
         {},
         {L"Fillet6"}},
        // A post fused with the block's far part across a slot, tangent to the near part, whose
        // top edge along the slot is rounded, then cut away through everything: the kernel's
        // cut of the two solids together took nothing, where its cut of each on its own
        // leaves the exact 7924.5327803 mm^3 the host's part has.
        {"a post tangent to one solid of the block cut away after a round beside it",
         true,
         {tool(L"T3", RandomTool::Box(72.5, -10, -10, 73, 20, 20, false)),
          tool(L"T4", RandomTool::Cylinder(73.5, 6, 1, -10, 20, true)),
          blend(L"Fillet1", 0.3, {72.5, 3.7, 9.95}, {72.5, 3.7, 10}),
          tool(L"T8", RandomTool::Cylinder(73.5, 6, 1, -10, 20, false))},
         true},
        // A round stud on the top, a slab through the block touching its side along a line, a
        // boss far from both, then the same slab cut: changed, the boss was fused and the slab
        // cut on the body with the line of touch taken out, where the kernel's cut and its
        // common alike took nothing, and the part kept the slab's 1800 mm^3 (status 0).
        {"a slab added beside a stud and cut again, a far boss changed",
         true,
         {tool(L"T2", RandomTool::Cylinder(21, 8.5, 2, 10, 12, true)),
          tool(L"T4", RandomTool::Box(17, -10, -10, 19, 20, 20, true)),
          tool(L"T7", RandomTool::Box(57.55, 1.05, 0, 58.55, 3.05, 10, true)),
          tool(L"T8", RandomTool::Box(17, -10, -10, 19, 20, 20, false))},
         false,
         2,
         RandomTool::Box(57.55, 1.05, 0, 58.55, 3.05, 10.5, true)},
        // The same with a hole through the stud's rim cut in one row with the slab: the row's
        // volume changed by the hole's share, and the slab was still kept.
        {"a slab added beside a stud and cut again with a hole beside it, a far boss changed",
         true,
         {tool(L"T2", RandomTool::Cylinder(21, 8.5, 2, 10, 12, true)),
          tool(L"T4", RandomTool::Box(17, -10, -10, 19, 20, 20, true)),
          tool(L"T7", RandomTool::Box(57.55, 1.05, 0, 58.55, 3.05, 10, true)),
          tool(L"T8", RandomTool::Box(17, -10, -10, 19, 20, 20, false)),
          tool(L"T12", RandomTool::Cylinder(22.9, 9, 0.25, -10, 20, false))},
         false,
         2,
         RandomTool::Box(57.55, 1.05, 0, 58.55, 3.05, 10.5, true)},
        // A solid standing in the block's void, a hole from the top into it tangent to its
        // side, a bevel or round of the hole's rim, then a box equal to the solid cut, a hole
        // and a smaller box added inside: the removals, cut as a run before the addition, left
        // the solid whole, its faces inside the box (1406 mm^3 over, status 0).
        {"a solid standing in a void cut again, a hole tangent to its side", true,
         standingInVoid(bevel(L"Chamfer4", 0.2, {7.77015, 9.42074, 10}))},
        {"the same with a round of the hole's rim", true, standingInVoid(blend(L"Fillet4", 0.2, {7.77015, 9.42074, 10}, {}))},
        // A hole through the block crossing its front, its top rim rounded, then a small round
        // picked where the rim's band meets the front's top edge: the kernel's round leaves a
        // face beside its band with a wire turned the wrong way, every wire and made face sound
        // and the volume within the band's; refused.
        {"a small round where a hole's rounded rim meets the front's top edge",
         false,
         {tool(L"T2", RandomTool::Cylinder(29, 1.5, 2, -10, 20, false)),
          blend(L"Fillet1", 0.2, {30.0806, 3.18294, 10}, {}), blend(L"Fillet4", 0.1, {30.0806, 0, 10}, {})},
         false,
         -1,
         {},
         {L"Fillet4"}},
        // A void tangent to the block's end along its seam, changed from a smaller void whose
        // floor's rim a round too large for it failed on: the kernel's round of the solid
        // throws at that line, and of the solid without it drops the void. Made on the void's
        // own solid, its seam turned off the end, and cut back: 8000 - 0.6544985 mm^3 exactly
        // (half a cylinder and a half ball of radius 0.5), and the post filling part of the
        // void after it is fused as with the kernel's steps with the seam turned.
        {"a round of a void's floor where the void is tangent to the end along its seam",
         false,
         {tool(L"T1", RandomTool::Cylinder(79, 1, 0.25, 5, 6, false)),
          blend(L"Fillet1", 0.5, {79.1351, 1.21037, 5.1}, {79.1351, 1.21037, 5}),
          tool(L"T3", RandomTool::Cylinder(79, 1, 0.25, 5, 6, true)), blend(L"Fillet4", 0.1, {20.0806, 6.18294, 10}, {})},
         false,
         0,
         RandomTool::Cylinder(79.5, 1, 0.5, 5, 6, false),
         {L"Fillet1"}},
        {"an addition equal to the block over a round of the back's top edge beside a box out of the back",
         false,
         filledBlend(blend(L"Fillet1", 1, {68.5, 10, 10}, {}), block)},
        {"the same over a bevel", false, filledBlend(bevel(L"Chamfer1", 1, {68.5, 10, 10}), block)},
        {"the same over a round of the back's bottom edge", false,
         filledBlend(blend(L"Fillet1", 1, {68.5, 10, 0}, {}), block)},
        {"a round of the back's top edge over a hole, ending at a box out of the back along a strip of the top",
         false,
         stripToBox(blend(L"Fillet2", 1, {66, 10, 9.9}, {66, 10, 10})),
         true,
         -1,
         {},
         {L"Fillet2"}},
        {"the same with a bevel",
         false,
         stripToBox(bevel(L"Chamfer2", 1, {66, 10, 9.9}, {66, 10, 10})),
         true,
         -1,
         {},
         {L"Chamfer2"}},
        // The strips an addition filling a round's band leaves along the whole edge end on the
        // block's corners, not against another piece of the top: the larger round stands.
        {"a larger round of the front's top edge after an addition filled a round of it",
         false,
         {blend(L"Fillet1", 0.2, {40, 0, 10}, {}), tool(L"T2", RandomTool::Box(0, 0, 9.8, 80, 0.2, 10, true)),
          blend(L"Fillet3", 0.5, {40, 0, 10}, {})},
         true},
        {"a bevel of the front's top edge as wide as a round of the end's that closes to a groove against a wall",
         true,
         groove(bevel(L"Chamfer6", 0.2, {20.2702, 0.920735, 10})),
         true,
         -1,
         {},
         {L"Chamfer6"}},
        {"the same with a round",
         true,
         groove(blend(L"Fillet6", 0.2, {20.2702, 0.920735, 10}, {})),
         true,
         -1,
         {},
         {L"Fillet6"}},
        {"a round of the front's bottom edge whose border runs through a cut hole's rounded rim's axis",
         true,
         rimOnBorder(blend(L"Fillet3", 1, {46, 0, 0}, {})),
         true,
         -1,
         {},
         {L"Fillet3"}},
        {"a slab along the back's top edge filling its round beside a box out of the back",
         false,
         filledBlend(blend(L"Fillet1", 1, {68.5, 10, 10}, {}), RandomTool::Box(0, 8, 8, 80, 10, 10, true))},
        {"a hole's rounded rim cut by a wider hole and another across both", false, rimCutAcross},
        {"the same of tool steps", true, rimCutAcross},
        {"a round of a box's foot ending over a pocket flush with its front",
         false,
         pocketBeside(front, foot),
         false,
         -1,
         {},
         {L"Fillet8"}},
        {"the same of tool steps", true, pocketBeside(front, foot), false, -1, {}, {L"Fillet8"}},
        {"the same with a bevel", false, pocketBeside(front, bevel8), false, -1, {}, {L"Chamfer8"}},
        {"the same of tool steps with a bevel", true, pocketBeside(front, bevel8), false, -1, {}, {L"Chamfer8"}},
        {"the same with the pocket at the box's back end",
         false,
         pocketBeside(RandomTool::Box(56.5, 8, 8.5, 58, 9, 10, false), foot),
         false,
         -1,
         {},
         {L"Fillet8"}},
        {"the same with the pocket flush with the box's left side",
         false,
         pocketBeside(RandomTool::Box(56.5, 2, 8.5, 58.15, 3, 10, false), foot),
         false,
         -1,
         {},
         {L"Fillet8"}},
        // A rod beside the block's end x = 0, tangent to it along a line, then a box on that
        // end reaching below the bottom, touching the rod along the same line; a far box
        // changed and changed back: the kernel's fuse of the rod with the body made again
        // answered the body itself, its common reading the rod as all inside the block, and
        // the part dropped the rod (9.5 pi) with status 0. It keeps it beside the block.
        {"a rod tangent to the block's end and a box touching it there, a far box changed",
         true,
         {tool(L"T1", RandomTool::Box(60, 1.5, 10, 61.5, 2.5, 12.5, true)),
          tool(L"T4", RandomTool::Box(60.5, 1.5, 7, 63.5, 2.5, 10, false)),
          tool(L"T7", RandomTool::Cylinder(37.5, 3, 0.5, 10, 12, true)),
          tool(L"T8", RandomTool::Box(62, 1.5, 10, 64.5, 4, 12, true)),
          blend(L"Fillet8", 0.1, {61.9293, 2.425, 12.0707}, {62, 2.425, 12}),
          tool(L"T9", RandomTool::Box(61, 1.5, 10, 63, 4.5, 13, true)),
          tool(L"T12", RandomTool::Cylinder(-1, 2.5, 1, 1.5, 11, true)),
          tool(L"T13", RandomTool::Box(0, 0.5, -1, 4.5, 6.5, 3, true))},
         false,
         3,
         RandomTool::Box(62, 1.5, 10, 64.5, 4, 12.5, true)},
        // A box inside the block touching its back, then a pocket from the top whose wall
        // and floor are flush with the box's side and top: the split parted the edge between
        // the pocket's floor and wall where the box's corner lies, a vertex the kernel's
        // steps do not make, and the bevel of that edge made two faces where theirs makes one.
        // The round of the back's top edge across the hole beside it fails, as theirs does.
        {"a bevel of a pocket's floor edge flush with a box inside the block, a round near a hole by the back",
         false,
         {tool(L"T7", RandomTool::Box(66.5, 6.5, 4, 68, 10, 6, true)),
          tool(L"T8", RandomTool::Box(65.5, 5, 6, 66.5, 8, 10, false)), bevel(L"Chamfer7", 0.1, {66.5, 7.795, 6}),
          tool(L"T10", RandomTool::Cylinder(35.5, 9.25, 0.5, 5, 10, false)), blend(L"Fillet8", 1, {34, 10, 10}, {})},
         true,
         -1,
         {},
         {L"Fillet8"}},
        // A pocket tangent to the block's end from inside, its seam on that line, and a rod
        // floating in it: the kernel's fuse and common alike read the rod as in material and
        // drop it; the host keeps it beside the block, a solid of its own.
        {"a rod floating in a pocket tangent to the end", true,
         {tool(L"T5", RandomTool::Cylinder(78.5, 2, 1.5, 7, 10, false)),
          tool(L"T6", RandomTool::Cylinder(78.5, 2, 1, 7.5, 9.5, true))}},
        // A box floating in a hollow, a hole tangent to the front through wall and box, a post
        // joining the box to the floor, then a void cut inside the box: the kernel's cut reads
        // it as outside the material and takes nothing; the host makes the void.
        {"a void cut inside a box held in a hollow by a post", true,
         {tool(L"T2", RandomTool::Box(0.25, 0.25, 0.25, 79.75, 9.75, 10, false)),
          tool(L"T3", RandomTool::Box(0.5, 0.5, 0.5, 79.5, 9.5, 10, true)),
          tool(L"T5", RandomTool::Cylinder(5, 0.5, 0.5, -10, 20, false)),
          tool(L"T8", RandomTool::Cylinder(64.5, 4.5, 0.5, 0, 10, true)),
          tool(L"T9", RandomTool::Cylinder(63, 1, 0.25, 5, 6, false))}},
        // The same box joined to a slab over the hollow, with a pocket beside the void and the
        // back's bottom edge rounded, the post, the void and a hole far from it then one row:
        // the kernel's cut and the row's pieces took the hole and nothing of the void
        // (7505.151935 mm^3, 0.19635 over); the host makes each alone, the void as above.
        {"a void cut inside a box held in a hollow, a hole far from it in its row", true,
         {tool(L"T1", RandomTool::Box(0.25, 0.25, 0.25, 79.75, 9.75, 10.25, true)),
          tool(L"T2", RandomTool::Box(0.25, 0.25, 0.25, 79.75, 9.75, 10, false)),
          tool(L"T3", RandomTool::Box(0.5, 0.5, 0.5, 79.5, 9.5, 10, true)),
          tool(L"T5", RandomTool::Cylinder(5, 0.5, 0.5, -10, 20, false)),
          tool(L"T7", RandomTool::Cylinder(62, 4, 2, 5, 10, false)),
          blend(L"Fillet3", 0.5, {49.5, 10, -0.05}, {49.5, 10, 0}),
          tool(L"T8", RandomTool::Cylinder(64.5, 4.5, 0.5, 0, 10, true)),
          tool(L"T9", RandomTool::Cylinder(63, 1, 0.25, 5, 6, false)),
          tool(L"T13", RandomTool::Cylinder(7.25, 4.3, 0.25, -10, 20, false))}},
        // A slot across the block, a rod touching the far side along a line, its top edge
        // bevelled, then the slot's box added back: the kernel's fuse keeps two solids that
        // share a patch of face (9600 mm^3 in 2 solids, the exact shape one). The host refuses
        // the addition rather than keep them so.
        {"a slot added back over a bevelled rod touching its side along a line",
         false,
         {tool(L"T2", RandomTool::Box(50.75, -10.05, -10, 52.75, 19.95, 20, false)),
          tool(L"T6", RandomTool::Cylinder(52.5, 1.5, 0.25, 5, 6, true)),
          bevel(L"Chamfer7", 0.1, {52.6351, 1.71037, 6}),
          tool(L"T9", RandomTool::Box(50.75, -10.05, -10, 52.75, 19.95, 20, true))},
         false,
         -1,
         {},
         {L"T9"}},
        // A box on the top, a void under it, then a hole through both, tangent to the void's side
        // and the box's along lines, and the hole's rim on the top rounded where it ends on the
        // box's end: the kernel's round keeps the void in one order of the shape's faces and
        // leaves it out, its material back, in the other. The void lies apart from the band
        // and the step puts it back whichever order drops it, so the round stands; held to the
        // order as the kernel answered it, the host refused the round the kernel's steps make.
        {"a hole's rim rounded to a box's end where the hole touches a void under the box",
         false,
         rimBesideVoid(blend(L"Fillet2", 0.1, {67.0365, 5.33552, 10.0071}, {67.0403, 5.34147, 10})),
         true},
        {"the same bevelled", false, rimBesideVoid(bevel(L"Chamfer2", 0.1, {67.0365, 5.33552, 10.0071}, {67.0403, 5.34147, 10})),
         true},
        // A slot across the block, a hole beside it, the whole block added back, then a round of
        // the top's front edge; the hole changed to be tangent to the slot's side and back. The
        // top is left in pieces: between the slot's side and the hole's rim a sliver pinched to
        // a point at (48, 0.5, 10), where the round's 0.5 mm band has its border (the round goes
        // on along the front's top edge past the slot). The kernel's round there ended the
        // process; it is refused. Where the hole was first, the kernel's round crosses the
        // hole's rim on the top and is unsound: refused too.
        {"a round whose band's border runs through where a hole tangent to a filled slot's side pinches the top",
         false,
         pinchedTop(48),
         false,
         1,
         RandomTool::Cylinder(49, 0.5, 1, -10, 20, false),
         {L"Fillet6"}},
        {"the same with the hole tangent from the start", false, pinchedTop(49), false, -1, {}, {L"Fillet6"}},
        // A pocket, a disc on the top over its opening, then a box on the top whose side passes
        // 1e-4 mm from the disc's axis: the side and the disc's wall lie within 5e-9 mm of each
        // other across that sliver, their normals 1e-4 apart. The kernel's steps keep the
        // disc's wall there, the host's fuse the box's side, which keeps the disc's owner.
        {"a box on the top whose side passes a hair from a disc's axis over a pocket", true,
         {tool(L"T1", RandomTool::Box(71.5, 3.5, 7, 74, 6, 10, false)),
          tool(L"T6", RandomTool::Cylinder(73, 4.5, 1, 10, 11, true)),
          tool(L"T11", RandomTool::Box(71.0001, 3.5, 10, 73.0001, 8.5, 12, true))}},
        // A box on the top, a hole through it tangent to three of its sides, a void under it,
        // then a box on the top whose side lies 2e-4 mm past the hole's axis: the row's split
        // parts the first box's side and the hole's wall along the last box's side, and takes
        // the two strips between it and their line of touch (at most 2e-8 mm apart) for one
        // piece, which the hole leaves bounding nothing. The pieces told the shape after the
        // hole 8e-4 mm^2 short of the exact area 3418 + 22 pi, both strips left out. Also with
        // the last box made a millimetre taller and back.
        {"a box on the top whose side lies a hair past a hole's axis, the hole tangent to a box it cuts",
         true,
         {tool(L"T6", RandomTool::Box(43, 3.5, 10, 45, 6, 12, true)),
          tool(L"T7", RandomTool::Cylinder(44, 4.5, 1, -10, 20, false)),
          tool(L"T11", RandomTool::Box(43, 3.5, 8.5, 44, 5.5, 10, false)),
          tool(L"T13", RandomTool::Box(44.0002, 3, 10, 47.0002, 6.5, 12.5, true))},
         true,
         3,
         RandomTool::Box(44.0002, 3, 10, 47.0002, 6.5, 13.5, true)},
        // A blind hole tangent to the back, a bevel of the back's top edge that fails (in both),
        // then a post far away and a box cut from the top across the hole's line of touch, one
        // row on the hole's shape: made one by one on the body loosened around that line, the
        // box's cut kept the sliver between the hole, the back and the box's side, 0.035 mm^3
        // over the exact 7986.312807 with status 0.
        {"a box cut across a hole's line of touch with the back, a post in its row",
         false,
         {tool(L"T2", RandomTool::Cylinder(6.5, 8.5, 1.5, 7, 10, false)), bevel(L"Chamfer1", 1, {62.5, 10, 10}),
          tool(L"T6", RandomTool::Cylinder(62.5, 1.5, 1, 10, 12.5, true)),
          tool(L"T9", RandomTool::Box(6, 9, 7.5, 7.5, 10, 10, false))},
         true,
         -1,
         {},
         {L"Chamfer1"}},
        // A disc on the top, its foot bevelled, then a hole through most of it and a round of the
        // hole's top rim: the kernel's round carries the bevel's cone on to a new edge with the
        // hole's wall, its end 4.431e-5 mm from its vertex against a tolerance of 4.43e-5, the
        // round's own faces sound; the shape failed the kernel's check with status 0. Refused.
        {"a hole's top rim rounded where the hole cuts a disc's bevelled foot",
         false,
         {tool(L"T1", RandomTool::Cylinder(21.5, 4.5, 0.5, 10, 11, true)),
          bevel(L"Chamfer1", 0.3, {21.7702, 4.92074, 10.01}, {21.7702, 4.92074, 10}),
          tool(L"T8", RandomTool::Cylinder(20.65, 5, 1, -10, 20, false)),
          blend(L"Fillet7", 0.3, {21.1903, 5.84147, 10}, {})},
         false,
         -1,
         {},
         {L"Fillet7"}},
        // A blind hole from the top whose seam lies on the end a cut through the block leaves,
        // tangent to that end, a post on the top far off, then a thinner hole inside the first,
        // off its wall, floor and top, which takes nothing, and a cut through the block apart:
        // read at the thinner hole, the body's split took that hole for one in material and
        // kept its boundary as a void's, 8.22 mm^3 (its own volume) short of the exact
        // 7854.712389 with status 0.
        {"a thinner hole inside a blind hole whose seam lies on the end, read along the tree",
         true,
         {tool(L"T6", RandomTool::Cylinder(71.5, 1.5, 1, 7, 10, false)),
          tool(L"T7", RandomTool::Box(72.5, -10, -10, 74, 20, 20, false)),
          tool(L"T12", RandomTool::Cylinder(78.5, 3.02, 1.5, 10, 12, true)),
          tool(L"T13", RandomTool::Cylinder(71.5, 1.5, 0.95, 7.05, 9.95, false)),
          tool(L"T15", RandomTool::Box(42.05, -9.9, -10, 43.05, 20.1, 20, false))}},
        // A hole through the round of another's rim, then a hole inside a wider one, tangent
        // to its wall along a line that runs through the round, one row, and a bevel of the
        // wider hole's rim: the split of the row left two vertices 3.2e-4 mm apart where the
        // line meets the round, the kernel's cuts in turn one, and the bevel along that chain
        // stood 5.7e-5 mm^3 short of the same bevel without the inner hole (7908.618208).
        {"a bevel of a hole's rim where a hole inside it touches its wall through a round",
         false,
         {tool(L"T3", RandomTool::Cylinder(61, 4, 1.5, -10, 20, false)),
          blend(L"Fillet2", 0.5, {61.8105, 5.26221, 10}, {}),
          tool(L"T5", RandomTool::Cylinder(62.5, 4, 0.5, -10, 20, false)),
          tool(L"T6", RandomTool::Cylinder(62.5, 4.5, 1, -10, 20, false)),
          bevel(L"Chamfer5", 0.3, {63.0403, 5.34147, 10.01}, {63.0403, 5.34147, 10})},
         true},
        // A blind hole from the top, a pocket whose corner edge is the hole's line of touch
        // with the pocket's side, then a box on the top over the hole and flush with that side:
        // the top's wires, the hole's rim and the pocket's, meet at one vertex, and the kernel's
        // fuse of the box, as the cuts listed those wires' edges, kept it a solid of its own on
        // the top (its common of their faces reads no patch shared either); the host refused it
        // (status 1). Fused on the body in the order of its geometry it is one solid, as with the
        // pocket cut first: 8000.768806 mm^3 (8000 - 2.5 - 0.75 pi + 5.625), 3429.995574 mm^2,
        // held to the kernel's measure of its two solids with the patch they share counted once.
        {"a box on the top over a blind hole whose rim touches a pocket's corner",
         true,
         {tool(L"T3", RandomTool::Cylinder(51.5, 2.5, 0.5, 7, 10, false)),
          tool(L"T5", RandomTool::Box(50, 2.5, 9, 51, 5, 10, false)),
          tool(L"T6", RandomTool::Box(51, 2, 10, 52.5, 4.5, 11.5, true))},
         false,
         0,
         RandomTool::Cylinder(51.5, 2.5, 0.5, 7.3, 10, false)},
        // A blind hole tangent to the back, its floor's rim rounded, then a box cut through the
        // back whose side runs through the hole's axis, across its line of touch with the back:
        // the kernel's cut keeps the back over the box as a wall of no thickness, two faces on
        // one patch (17 faces, 8 mm^2 over), where the exact shape has none (15).
        {"a box cut through the back across a rounded blind hole's line of touch with it",
         false,
         {tool(L"T3", RandomTool::Cylinder(63, 9, 1, 8.5, 10, false)),
          blend(L"Fillet3", 0.5, {63.2702, 9.42074, 8.5}, {63.5403, 9.84147, 8.5}),
          tool(L"T6", RandomTool::Box(61, 8, 8, 63, 10, 10, false))}},
        // The back's top edge bevelled, a hollow cut whose top back edge lies on the bevel's
        // face (a line of touch), the bottom's back edge rounded, a box through top and bottom
        // skins, then the hollow filled up to the top: the fuse on the body loosened at that
        // line kept the strip of the bevel the addition fills, 2.484375 mm^3 short of the exact
        // 7990.439242 with status 0, where the plain body's row (another volume) is right.
        {"a hollow touching a bevel along a line, opened and filled to the top",
         true,
         {bevel(L"Chamfer2", 0.5, {53, 10, 10}),
          tool(L"T3", RandomTool::Box(0.25, 0.25, 0.25, 79.75, 9.75, 9.75, false)),
          blend(L"Fillet5", 0.3, {77, 0.05, 0}, {77, 0, 0}),
          tool(L"T6", RandomTool::Box(62.3, 6.1, 0, 63.3, 8.1, 10, false)),
          tool(L"T7", RandomTool::Box(0.25, 0.25, 0.25, 79.75, 9.75, 10, true))},
         true},
        // A box on the top, a stud tangent to its side with its top rim rounded, a hole through
        // the box tangent to the stud (the kernel's cut unsound, made again), then a round of
        // the hole's top rim, which ends at a slant on the side of what is left of the box: the
        // kernel's round runs on to that side (7974.658063 exact; its end edge 1.6e-4 mm short
        // of its vertex, the kernel's measure of it 1.8e-5 over), where the band, ended square
        // at the rim's ends, kept 5.5e-5 mm^3 of it; changed and back.
        {"a hole's rounded top rim ending at a slant on a box it cut, beside a stud tangent to the hole",
         true,
         {tool(L"T1", RandomTool::Box(4, 4.5, 10, 6, 6, 13, true)),
          tool(L"T2", RandomTool::Cylinder(7, 5.5, 1, 10, 11.5, true)),
          blend(L"Fillet1", 0.2, {7.5594, 6.37122, 11.5354}, {7.5403, 6.34147, 11.5}),
          tool(L"T3", RandomTool::Cylinder(5, 5.5, 1, -10, 20, false)),
          blend(L"Fillet2", 0.1, {5.5403, 6.34147, 10}, {})},
         false,
         1,
         RandomTool::Cylinder(7, 5.5, 1, 10, 12.1, true)},
    };
}
