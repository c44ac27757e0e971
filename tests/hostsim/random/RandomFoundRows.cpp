#include "RandomFoundRows.h"

std::vector<RowCase> FoundRows() {
    const RandomTool plate = RandomTool::Box(0, 0, 0, 30, 20, 10, true);
    const RandomTool bar = RandomTool::Box(0, 0, 0, 250, 10, 10, true);
    const RandomTool bar230 = RandomTool::Box(0, 0, 0, 230, 10, 10, true);
    const RandomTool bar230Cut = RandomTool::Box(0, 0, 0, 230, 10, 10, false);
    const RandomTool slot = RandomTool::Box(144, 1, 2, 149.5, 1.5, 5, false);
    const RandomTool slotAcross = RandomTool::Box(150.5, 1, 2, 151.5, 4.5, 5, false);
    const RandomTool inside = RandomTool::Box(207, 1, 3, 209.5, 3.5, 7, true);
    const RandomTool endHole = RandomTool::Cylinder(224.7, -1.02, 2, 0, 11.5, false);
    // A stud 0.02 mm off the plane of a removal: the chord where they meet, 8e-5 mm
    // short of the stud's width, is under the kernel's tolerance in metres, which merges
    // it into the plane's face (its area 3.6e-4 mm^2 over the exact 2415.650289899).
    return {
        {"chord under the kernel's tolerance", plate,
         {RandomTool::Cylinder(23.02, 0, 2.5, -10, 2, true), RandomTool::Box(23, -6, 0, 26, 1.5, 8, false)}},
        // A post touching the side x = 0 along a line, a solid of its own, added twice: the
        // kernel's common of the body and the second tells none of what it shares.
        {"an addition equal to a post tangent to the side", plate,
         {RandomTool::Cylinder(-1.5, 3, 1.5, -2, 2, true), RandomTool::Cylinder(-1.5, 3, 1.5, -2, 2, true)}},
        // A hole touching the side x = 0 along a line, a second crossing it 0.03 mm from that
        // line outside the plate: their one split parts the side along that seam, widening
        // edges to reach it, and the kernel reads the volume 0.0033 mm^3 over.
        {"holes meeting beside a line of touch", plate,
         {RandomTool::Cylinder(-3, 11.45, 3, -10, 2, false), RandomTool::Cylinder(4, 14.5, 5, -10, 2, false)}},
        // A slot through the side x = 0 whose wall x = 1.02 a hole crosses 2e-4 mm short of the
        // top y = 20: the kernel's cuts merge that strip of the wall away, its faces close only
        // within tolerance and the volume rests on the point it is taken about (the kernel's
        // and the host's differ by 3e-7 of it); about one point the two measures agree.
        {"a hole crossing a slot's wall a hair short of the top", plate,
         {RandomTool::Box(-0.48, 7.95, -1, 1.02, 21.45, 8, false), RandomTool::Cylinder(1, 19, 1, 5, 7, false)}},
        // A hole tangent to the front y = 0 along x = 18, a second crossing the front and
        // meeting the first 2.6e-4 mm behind it: every cut merges the strip between them into
        // the front, whose wire then stays open, and the kernel's quick measure reads the
        // front as if its gaps closed where its integration starts (1.9e-3 mm^3 off the
        // host's, which is 1.3e-4 off the exact 5907.49772): no way was measured alike.
        {"a hole crossing the front a hair from where it meets a hole tangent to the front", plate,
         {RandomTool::Cylinder(18, 2.5, 2.5, 8, 12, false), RandomTool::Cylinder(21.5, -2, 4, 3, 8.5, false)}},
        // A post across the side y = 20, an addition inside the plate touching that side
        // along a line 0.04 mm beyond the post's: the split widens the edges of the side's
        // and the post's pieces to reach it, puts no solid together, and its pieces sum
        // 0.0028 mm^3 over the exact 6066.90667 (the fuses make it right).
        {"posts meeting beside a line of touch", plate,
         {RandomTool::Cylinder(8.5, 19.5, 3, 2, 8, true), RandomTool::Cylinder(5.5, 18, 2, 3, 5, true)}},
        // The same check where the plate is taken whole: nothing left is measured alike.
        {"a removal equal to the plate after a hole touching its side", plate,
         {RandomTool::Cylinder(-1.5, 1.5, 1.5, 2, 10, false), RandomTool::Box(0, 0, 0, 30, 20, 10, false)}},
        // Three voids, two of them tangent, whose one cut fails, and a blind hole tangent to
        // the back y = 20 along x = 15 from inside: the cuts in turn are right, and the back's
        // point on that line, on the hole's boundary with the hole behind it but no material,
        // is no face inside a tool (taken for one, no way made the row).
        {"voids that meet, two tangent, and a blind hole tangent to the back", plate,
         {RandomTool::Cylinder(16.5, 5.5, 5, 4.5, 9, false), RandomTool::Cylinder(23, 8, 2.5, 2, 5, false),
          RandomTool::Cylinder(20, 4, 2.5, 2, 8, false), RandomTool::Cylinder(15, 17, 3, 5, 11, false)}},
        // The same voids, then a post: the split's pieces there bound no one region and sum
        // 3.8 mm^3 short; held to that exactly, the right cuts in turn and the fuse after
        // them were refused and no way made the row.
        {"voids that meet, two tangent, then a post", plate,
         {RandomTool::Cylinder(16.5, 5.5, 5, 4.5, 9, false), RandomTool::Cylinder(23, 8, 2.5, 2, 5, false),
          RandomTool::Cylinder(20, 4, 2.5, 2, 8, false), RandomTool::Cylinder(15, 17, 3, 5, 11, true)}},
        // A hole tangent to a slot's wall y = 4 outside the slot, the plate and a post beside
        // it two solids. Where the wall was taken for a face inside the hole (its point on
        // the line of touch, the hole behind it), the cut of each solid apart stood, parting
        // faces as the kernel's one cut does, held to the exact measure; the kernel's cut
        // stands now, with the faces of its steps.
        {"a hole beside a slot's wall, a post beside the plate", plate,
         {RandomTool::Cylinder(27, 22, 1.5, -1, 13, true), RandomTool::Cylinder(29.5, 4.5, 0.5, 2, 7, false),
          RandomTool::Box(28.5, 2.5, 0, 33.5, 4, 8, false)}},
        // A thin shell open at the top, a post on its back wall's line (its seam on the wall's
        // outer face), the inside taken again: after the shell's removals cut together the
        // kernel's fuse drops what the post fills inside; their cuts in turn keep it.
        {"a post on a thin shell's wall, the inside taken again", RandomTool::Box(0, 0, 0, 170, 10, 10, true),
         {RandomTool::Box(0.25, 0.25, 0.25, 169.75, 9.75, 10, false), RandomTool::Cylinder(16, 4.5, 1, -1, 20, false),
          RandomTool::Cylinder(26, 10, 1, -10, 8, true), RandomTool::Box(0.5, 0.5, 0.5, 169.5, 9.5, 9.5, false),
          RandomTool::Cylinder(165.5, 9.5, 1.5, -10, 3, false)}},
        // An addition sharing no volume with the body but a patch of face (4 x 1 of the back
        // y = 20 below a notch; 4.5 x 2.5 of the bottom), where the body holds a line of touch
        // (a hole tangent to the notch's wall, or to a slot's): the kernel's fuse makes one
        // solid of them, where the addition kept beside the body was a second.
        {"an addition sharing a patch of the back below a notch, a hole tangent to the notch's wall", plate,
         {RandomTool::Box(12, 14, 3, 30, 21.5, 12, false), RandomTool::Box(20.5, 20, 2, 24.5, 20.5, 12, true),
          RandomTool::Cylinder(24.5, 12.5, 1.5, 2, 4, false)}},
        {"an addition sharing a patch of the bottom, a hole tangent to a slot's wall", plate,
         {RandomTool::Cylinder(4.5, 7, 1.5, 3.5, 12, false), RandomTool::Box(25.5, 0, -10, 33.5, 2.5, 0, true),
          RandomTool::Box(3, 8.5, -10, 10, 13, 8.5, false)}},
        // A post touching the side x = 0 along its seam, a slot across the plate flush on
        // its end, a removal touching the side x = 30 only on its face: the cut of the two
        // that keeps the body as it is leaves the post's end a face of no area, 3.3 mm^3
        // over; the cut of each solid apart parted that end along the slot's outline.
        {"a slot flush on the end of a post tangent to the side, a removal on the far side", plate,
         {RandomTool::Cylinder(-1, 9.5, 1, 0, 2, true), RandomTool::Box(-2, 8.5, 2, 30, 10, 13, false),
          RandomTool::Box(30, 10.5, 6, 31.5, 17, 13, false)}},
        // A post touching the side x = 0 along a line from z = 4 up, a box through that side
        // flush under the post's end: the split of the body kept a face inside the box and
        // fell 2.09 mm^3 short, so the plain body's row was refused and the loosened one's
        // stood, faces owned otherwise than the kernel's steps (the plate's 6 for 7), status 0.
        {"a box flush under the end of a post tangent to the side", plate,
         {RandomTool::Cylinder(-2, 19.5, 2, 4, 10, true), RandomTool::Box(-0.05, 8.75, 1.5, 3.45, 22.75, 4, false)}},
        // A hole tangent to the back y = 20, a post across the back filling most of it, a
        // removal flush with the back taking what stands out: the split parts the back again
        // along the hole's line of touch left above the post and traces those parts to the
        // removal's face alone, which would take two faces of the plate from it.
        {"a removal flush with the back beside a hole's line of touch", plate,
         {RandomTool::Cylinder(14.5, 15, 5, 3, 12, false), RandomTool::Cylinder(18, 20.5, 4, 2, 9.5, true),
          RandomTool::Box(9.5, 20, -2, 19.5, 25, 13, false)}},
        // A hole across the back y = 20, a notch through the side x = 30, a hole tangent to
        // the back from outside crossing the first's outline 0.04 mm from that line: the
        // split's face there closes only within tolerance, and both measures read its answer
        // alike about one point, 1.1e-3 mm^3 over the exact 5913.63034.
        {"two holes crossing the back close to each other beside a notch", plate,
         {RandomTool::Cylinder(4.5, 19.5, 3, 7, 20, false), RandomTool::Box(29, -0.5, -10, 33.5, 3.5, 13, false),
          RandomTool::Cylinder(7.5, 24, 4, 0, 11.5, false)}},
        // A hole across the side y = 10 filled again, the bar added twice over itself, the
        // hole's post added and taken again: every tool equal to another or to the body.
        {"tools equal to each other and to the bar, removed and added back", bar,
         {RandomTool::Cylinder(15.5, 13, 3, -2, 7, false), RandomTool::Cylinder(15.5, 13, 3, -2, 7, true), bar, bar,
          RandomTool::Cylinder(15.5, 13, 3, -2, 7, true), RandomTool::Cylinder(15.5, 13, 3, -2, 7, false)}},
        // A hole tangent to the block's front and side where a notch at the corner holds an
        // addition 0.05 mm in from its faces, all three cut: the split of the body, the way by
        // pieces, loses 0.12 mm^3 beside the lines of touch as the kernel's cut does, and the
        // shape looks sound; held to what the body shares with the hole, no way makes it.
        {"a hole tangent to two sides across a notch holding an addition", plate,
         {RandomTool::Box(0, 0, 3, 4, 1.5, 7, false), RandomTool::Cylinder(4, 14, 5, 8, 13, false),
          RandomTool::Box(0.5, 0.5, 3.5, 3.5, 1, 6.5, true), RandomTool::Box(28, 18, -10, 30, 20, 13, true),
          RandomTool::Box(-0.3, -0.02, 0, 0.2, 1.48, 6, false),
          RandomTool::Box(-0.25, 0.03, 0.05, 0.15, 1.43, 5.95, true),
          RandomTool::Cylinder(1.5, 1.5, 1.5, 2, 8, false)}},
        // A boss apart from the plate, a removal whose circle lies a hair inside the boss's
        // (centres 1.0002 apart, radii 3 and 2: a crescent 2e-4 mm deep is left) cutting the
        // plate too: the kernel's measure of its right common with the boss reads 0.009 mm^3
        // over, and its cut, which drops the crescent as its steps do, was refused.
        {"a removal a hair inside a boss's circle", plate,
         {RandomTool::Cylinder(10.48, -3, 2, 0, 10, true), RandomTool::Cylinder(10.5, -2, 3, 0.5, 2, false)}},
        // A void tangent to the side x = 30, its top circle touching the edge y = 15 of a
        // notch's floor on its plane z = 3, a slot from below crossing the void: the kernel's
        // cuts in turn keep 2.02 mm^3 short of the exact 5436.246471; its one cut is exact.
        {"a void tangent to the side, touching a notch's floor, crossed by a slot", plate,
         {RandomTool::Cylinder(27, 12, 3, 2, 3, false), RandomTool::Box(15.5, 15, 3, 30, 21.5, 20, false),
          RandomTool::Box(24, 9, -1, 26.5, 10.5, 8, false)}},
        // A hole tangent to the front y = 0 along x = 17, a boss across the front apart from
        // it, a notch whose floor the line ends on and a box in front of the block lying flush
        // on the front beside the notch: the kernel's steps part off that 0.126 mm^2 strip of
        // the front with the boss fused first, not with it fused after the removals.
        {"a removal flush beside a notch a line of touch ends on", plate,
         {RandomTool::Cylinder(17, -1, 1, 5, 20, false), RandomTool::Cylinder(12, -1.5, 2, 0, 2, true),
          RandomTool::Cylinder(19, 0.5, 3, 7, 12, false), RandomTool::Box(16, -2, 7, 20.5, 0, 20, false)}},
        // A blind hole touching a pocket from below along a line (its wall holds that edge),
        // then a box inside the plate on its bottom far from both: the fuse that keeps its
        // arguments as they are turns the hole's wall and floor around (a shape 39 mm^3
        // over), and with the box inside the one solid there was nothing to fuse apart.
        {"a box on the bottom far from a hole touching a pocket along a line", plate,
         {RandomTool::Cylinder(23, 15, 1, 2, 10, false), RandomTool::Box(22, 16, 0, 25, 20, 8, false),
          RandomTool::Box(5, 5, 0, 10, 10, 5, true)}},
        // An addition equal to the plate, a post tangent to the front y = 0 (kept beside it, a
        // solid of its own) added twice, a removal across the far corner: the kernel's fuse of
        // the second post made a solid of the post's wall twice and one end, 5.3 mm^3 over and
        // within the bounds a fuse is held to; the pieces refused every way after it.
        {"a post tangent to the front added twice over an addition equal to the plate", plate,
         {plate, RandomTool::Cylinder(27, -0.5, 0.5, -10, 7, true), RandomTool::Cylinder(27, -0.5, 0.5, -10, 7, true),
          RandomTool::Cylinder(34.25, 18.75, 5, 7, 13, false)}},
        // A post touching the side x = 0 along its seam, then a box swallowing it flush with
        // its ends: the kernel's fuse of the box over that seam keeps the box's top and side
        // whole and drops the post's top, where the split parted them along the post's outline
        // and its line of touch with the box (3 faces more; with the seam elsewhere the
        // kernel parts them too). Below the plate, neither end on its faces, alike.
        {"a box swallowing a post whose seam lies along its line of touch", plate,
         {RandomTool::Cylinder(-0.5, 11, 0.5, 0, 3, true), RandomTool::Box(-1, 8, 0, 1, 13, 3, true)}},
        {"a box swallowing a post whose seam lies along its line of touch, both standing below", plate,
         {RandomTool::Cylinder(-0.5, 11, 0.5, -1, 3, true), RandomTool::Box(-1, 8, -1, 1, 13, 3, true)}},
        // A post added across the side y = 10 with its circle 0.02 mm inside it, then cut
        // again, among tools far from it that cancel each other or stand apart: the split
        // leaves the side's piece under the post with its top edge running 2e-4 mm past
        // its vertices, and the kernel's quick measure of that piece, reading those gaps
        // closed where its integration starts, is 2e-4 of its share off the host's.
        {"a post across the side a hair inside it, added and cut again, among others",
         RandomTool::Box(0, 0, 0, 200, 10, 10, true),
         {RandomTool::Cylinder(75.5, 11.5, 1, 7, 20, false), RandomTool::Cylinder(136.6, 0.4, 0.5, -10, 7, true),
          RandomTool::Box(140.5, 5.5, 3, 141.5, 8, 5, false), RandomTool::Cylinder(154, 9.98, 1, -1, 8, true),
          RandomTool::Cylinder(165.5, 3, 1, 8, 20, true), RandomTool::Box(177.5, 2, 2, 179, 12.5, 8, true),
          RandomTool::Box(178, 2.5, 2.5, 178.5, 12, 8, true), RandomTool::Box(140.5, 5.5, 3, 141.5, 8, 5, true),
          RandomTool::Cylinder(154, 9.98, 1, -1, 8, false)}},
        // A hole crossing the side x = 30 at a chord 0.5 mm from its axis, a second tangent
        // to that side at the front crossing the first 8e-5 mm inside it: the side's piece
        // between the front and the first hole closes only by the host's closing of its
        // gaps, and the pieces bounding the shape after the first hole bound no one region
        // (2.6e-3 mm^3 over the exact 5657.217460 about their middle).
        {"a hole across the side crossed a hair inside it by one tangent to the side", plate,
         {RandomTool::Cylinder(30.5, 5, 5, 0, 13, false), RandomTool::Cylinder(26, 0, 4, 0, 13, false)}},
        // A round pocket from the top crossing the side x = 0, a box standing on the top far
        // from it, then a round boss as wide, a little lower and 0.83 mm off, whose wall
        // crosses the pocket's 1.3e-3 mm outside that side: the kernel reads its right fuse
        // 0.009 mm^3 short of the body and the boss less their common.
        {"a boss filling a pocket and crossing the side, a box standing apart on the top", plate,
         {RandomTool::Cylinder(2.5, 16, 4, 5.5, 10, false), RandomTool::Box(22, 17.5, 10, 31.5, 19, 20, true),
          RandomTool::Cylinder(1.8, 15.55, 4, 5, 10, true)}},
        // A hole from the top touching the side y = 4.5 of a void below along a line, then
        // boxes far from both added on the front, or on the top, and a hole apart: the
        // kernel's fuse of the first box brings the void back as material (a shell not
        // connected), refused by every way; fused with the plate less the void, which is
        // then put back, it is exact.
        {"a void a hole touches along a line, then a box far from both", plate,
         {RandomTool::Cylinder(1, 4, 0.5, 3, 10, false), RandomTool::Box(0.5, 4.5, 2, 1.5, 10.5, 6.5, false),
          RandomTool::Box(20, -2, 8, 22, 0, 10, true), RandomTool::Box(2, -2, 2, 4, 0, 4, true),
          RandomTool::Cylinder(15, 15, 1, 5, 20, false)}},
        {"a void a hole touches along a line, then a box on the top far from both", plate,
         {RandomTool::Cylinder(1, 4, 0.5, 3, 10, false), RandomTool::Box(0.5, 4.5, 2, 1.5, 10.5, 6.5, false),
          RandomTool::Box(20, 10, 10, 24, 14, 12, true), RandomTool::Box(2, -2, 2, 4, 0, 4, true),
          RandomTool::Cylinder(15, 15, 1, 5, 20, false)}},
        // A post tangent to the back y = 10, kept beside the bar, added twice: the kernel's
        // fuse of the second over the first, their walls one, fails with the seam as given
        // (on the post's boundary), and the host turns it; the turned seam then parted the
        // post's wall in two where the kernel's steps keep it whole (after an addition equal
        // to the bar and a hole tangent to the front, which the host cuts after the posts).
        {"a post tangent to the back added twice, after the bar and a hole tangent to the front",
         RandomTool::Box(0, 0, 0, 120, 10, 10, true),
         {RandomTool::Box(0, 0, 0, 120, 10, 10, true), RandomTool::Cylinder(45, -1, 1, 8.5, 12, false),
          RandomTool::Cylinder(54.25, 11, 1, 8.5, 13, true), RandomTool::Cylinder(54.25, 11, 1, 8.5, 13, true)}},
        // A pocket inside the bar tangent to the back y = 10 from inside (a void whose shell
        // touches the outer one along a line), a boss across the back filling part of it, then
        // the bar added again: the kernel's fuse kept the void at the body's volume, within
        // the bounds a fuse keeps, and the bar taken after it, no way made the row.
        {"a void tangent to the back, a boss across it, the bar added again", RandomTool::Box(0, 0, 0, 230, 10, 10, true),
         {RandomTool::Cylinder(44, 7.5, 2.5, 5, 8, false), RandomTool::Cylinder(48, 9.5, 4, -10, 13, true),
          RandomTool::Box(0, 0, 0, 230, 10, 10, true), RandomTool::Box(0, 0, 0, 230, 10, 10, true),
          RandomTool::Box(0, 0, 0, 230, 10, 10, true), RandomTool::Box(0, 0, 0, 230, 10, 10, false),
          RandomTool::Cylinder(48, 9.5, 4, -10, 13, false)}},
        // The bar hollowed into a thin open box, a hole through its back wall tangent to the
        // back's outside (a line of touch), a boss through the floor and that wall, then the
        // bar added again: the kernel's fuse of the bar over that body left nothing, its
        // common and cut read the two as sharing nothing, and no way made the row.
        {"a thin open box, a hole and a boss through its walls, the bar added again",
         RandomTool::Box(0, 0, 0, 230, 10, 10, true),
         {RandomTool::Box(0.25, 0.25, 0.25, 229.75, 9.75, 10, false), RandomTool::Cylinder(44, 7.5, 2.5, 5, 8, false),
          RandomTool::Cylinder(48, 9.5, 4, -10, 13, true), RandomTool::Box(0, 0, 0, 230, 10, 10, true),
          RandomTool::Box(0, 0, 0, 230, 10, 10, false), RandomTool::Cylinder(48, 9.5, 4, -10, 13, false)}},
        // The bar taken whole; a box under its bottom, a post beside the back touching it
        // along a line and a post through it, three solids; then the bar again: the box shares
        // a patch of the bottom with it, and fused with the post through it alone the box
        // stayed a third solid where the kernel's fuse makes one of them, and no way made the row.
        {"the bar taken whole, additions, the bar again", RandomTool::Box(0, 0, 0, 240, 10, 10, true),
         {RandomTool::Box(0, 0, 0, 240, 10, 10, false), RandomTool::Box(80.5, 4.5, -1, 83, 12, 0, true),
          RandomTool::Cylinder(124, 11.5, 1.5, 8, 12, true), RandomTool::Cylinder(144, 3.5, 2.5, -1, 12, true),
          RandomTool::Box(0, 0, 0, 240, 10, 10, true), RandomTool::Cylinder(144, 3.5, 2.45, -0.95, 11.95, false),
          RandomTool::Box(201, 1, 5, 206.5, 6, 12, true), RandomTool::Box(210.5, 7.5, 5, 219.5, 15, 7, true),
          RandomTool::Box(40.5, 1, 2, 41.5, 3, 11, false)}},
        // A void tangent to the bar's back from inside holding a post apart from it, then the
        // bar taken whole with a box across it, then the bar again (or the bar taken once more
        // and a box added before it): the kernel's one cut of the two, on the bar with its line
        // of touch taken out, took only the post (the bar added over it kept the traces, 11
        // faces); the cuts in turn leave nothing, but the kernel's common of the bar with the
        // two fused held nothing of it, and no way made the row.
        {"a void tangent to the back holding a post, the bar taken with a box across it, the bar again", bar230,
         {RandomTool::Box(19, 10, -10, 20.5, 15.5, 5, false), RandomTool::Box(69.5, 1, 0, 70, 10.5, 3, false),
          RandomTool::Cylinder(67.5, 8, 2, 5, 7, false), RandomTool::Cylinder(67.5, 8, 1.45, 5.55, 6.5, true), bar230Cut,
          RandomTool::Box(157, 5.5, -10, 157.5, 13.5, 8, false), bar230}},
        {"a void tangent to the back holding a post, the bar taken twice with a box across it, a box, the bar again",
         bar230,
         {RandomTool::Box(19, 10, -10, 20.5, 15.5, 5, false), RandomTool::Box(69.5, 1, 0, 70, 10.5, 3, false),
          RandomTool::Cylinder(67.5, 8, 2, 5, 7, false), RandomTool::Cylinder(67.5, 8, 1.45, 5.55, 6.5, true), bar230Cut,
          RandomTool::Box(157, 5.5, -10, 157.5, 13.5, 8, false), bar230Cut,
          RandomTool::Box(185.5, 1, 0, 189.5, 4, 8, true), bar230}},
        // Two slots, a rod beside the back y = 10 touching it along a line, a box inside the
        // bar, then the bar taken whole with a hole across its end (or a box): the one cut of
        // the two removals, which meet, kept a point inside them, and the kernel's cut of the
        // bar in turn kept the bar whole beside the rod, two solids touching along a line, and
        // no way made the row. Left: the rod alone, pi 0.5^2 8 = 2 pi mm^3. Alike with the rod
        // at the front y = 0 or the end x = 230.
        {"a rod touching the back along a line, the bar taken whole with a hole across its end", bar230,
         {slot, slotAcross, RandomTool::Cylinder(195.5, 10.5, 0.5, 8, 16, true), inside, bar230Cut, endHole}},
        {"a rod touching the back along a line, the bar taken whole with a box across its end", bar230,
         {slot, slotAcross, RandomTool::Cylinder(195.5, 10.5, 0.5, 8, 16, true), inside, bar230Cut,
          RandomTool::Box(224, -1, -1, 226, 2, 12, false)}},
        {"a rod touching the front along a line, the bar taken whole with a hole across its end", bar230,
         {slot, slotAcross, RandomTool::Cylinder(195.5, -0.5, 0.5, 8, 16, true), inside, bar230Cut, endHole}},
        {"a rod touching the end x = 230 along a line, the bar taken whole with a hole across it", bar230,
         {slot, slotAcross, RandomTool::Cylinder(230.5, 5, 0.5, 8, 16, true), inside, bar230Cut, endHole}},
        // A post inside the bar tangent to the back y = 10 from inside adds nothing but leaves
        // the back holding its line of touch, which no other face holds; after a box under the
        // bar's end flush with the back and one across the back's top, the kernel's cut of a
        // box through the back 25 mm from that line took it for a void inside the material
        // (its whole volume, the void refused), and no way made the row. A box touching the
        // back from outside, cut first, parts the back again, so the kernel's steps are right.
        {"a box through the back beside a line an inner post left on it", RandomTool::Box(0, 0, 0, 170, 10, 10, true),
         {RandomTool::Box(1, 9, -1, 2.5, 10, 0, true), RandomTool::Box(83, 7, 2, 89, 13, 12, true),
          RandomTool::Cylinder(106, 8, 2, 4, 5.5, true), RandomTool::Box(117.5, 10, 0, 119.5, 11, 4, false),
          RandomTool::Box(131, 6.5, 3, 133.5, 11, 9, false)}},
        // A disc standing in a pocket that crosses the back y = 10, reaching past the pocket's
        // wall into the material and tangent to the back from inside, leaves its line of touch
        // in the back; after a slot through the back and a void, the kernel's common of the bar
        // with a post apart behind the back held all of the post, so every reading of the post's
        // right fuse (a solid beside the bar) was refused, and no way made the row.
        {"a post apart behind the back beside a line a disc in a pocket left on it", bar230,
         {RandomTool::Box(30.5, 8.5, -10, 31, 14.5, 7, false), RandomTool::Box(100.5, 1, 8.5, 101, 9, 10, true),
          RandomTool::Cylinder(115.5, 8, 3, 8.5, 10, false), RandomTool::Cylinder(118.5, 9.5, 0.5, 8.5, 9, true),
          RandomTool::Cylinder(135.5, 1.5, 1, 2, 5, false), RandomTool::Cylinder(145.5, 12, 1.5, 8, 10, true)}},
        // A blind hole tangent to the front y = 0 along x = 10.5, a wider one entering through
        // the front and crossing it: the split of the body by both parts nothing (the kernel
        // warns of their positions), and its one piece, outside both tools by a point of its
        // face, was kept whole (6000 mm^3, the exact 5911.981105). The kernel's one cut of the
        // two keeps the body whole too, and its common with them is empty: the same holes at
        // the side x = 0, or at x = 30 (where the kernel's steps keep 66 mm^3 over), were cut
        // so. With the wider one reaching below the hole, that cut was refused by the volume
        // the pieces the faces could not put together tell, and no way made the row.
        {"a hole tangent to the front crossed by a wider one through the front", plate,
         {RandomTool::Cylinder(10.5, 1, 1, 3, 13, false), RandomTool::Cylinder(14, -2, 4, 3, 13, false)}},
        {"a hole tangent to the side x = 0 crossed by a wider one through it", plate,
         {RandomTool::Cylinder(1, 10.5, 1, 3, 13, false), RandomTool::Cylinder(-2, 14, 4, 3, 13, false)}},
        {"a hole tangent to the side x = 30 crossed by a wider one through it", plate,
         {RandomTool::Cylinder(29, 10.5, 1, 3, 13, false), RandomTool::Cylinder(32, 14, 4, 3, 13, false)}},
        {"a hole tangent to the front crossed by a wider one reaching its bottom", plate,
         {RandomTool::Cylinder(10.5, 1, 1, 3, 13, false), RandomTool::Cylinder(14, -2, 4, 0, 13, false)}},
        // The same holes through the block leave a sliver of 7.8e-5 mm^3 between the front, the
        // hole and the wider one, touching the body along the hole's line of touch alone: a
        // solid of its own, which the body's split dropped (one solid, status 0); at the back
        // and at the side x = 0 alike.
        {"a through hole tangent to the front crossed by a wider one through the front", plate,
         {RandomTool::Cylinder(10.5, 1, 1, -1, 13, false), RandomTool::Cylinder(14, -2, 4, -1, 13, false)}},
        {"a through hole tangent to the back crossed by a wider one through the back", plate,
         {RandomTool::Cylinder(10.5, 19, 1, -1, 13, false), RandomTool::Cylinder(14, 22, 4, -1, 13, false)}},
        {"a through hole tangent to the side x = 0 crossed by a wider one through it", plate,
         {RandomTool::Cylinder(1, 10.5, 1, -1, 13, false), RandomTool::Cylinder(-2, 14, 4, -1, 13, false)}},
        // A hole across the back y = 10 at a chord 0.5 mm from its axis, a boss tangent to the
        // back 0.05 mm beside the chord's end filling part of it (their walls cross 2.5e-4 mm
        // inside the back), a slot far along the bar: the fuse merges that strip of the hole's
        // wall into the chord's edge and the chord's end into a vertex reaching the line of
        // touch (0.051 mm), and the kernel reads the right shape 0.055 mm^3 short of the exact
        // 25725.640346 about the mean of its vertices; the host's measure closes the gap.
        {"a boss tangent to the back beside a hole's chord on it, a slot far along", bar,
         {RandomTool::Cylinder(24.5, 10.5, 2.5, -10, 20, false), RandomTool::Cylinder(27, 5, 5, -10, 7, true),
          RandomTool::Box(248.5, 0.5, -1, 249, 3.5, 13, false)}},
        // A hole tangent to the back y = 20 from inside, a box added apart behind the back (a
        // second solid), a box flush with the back cut, taking that box, and added again: the
        // kernel's cut of the body loosened at the hole's line of touch kept the back's patch
        // under the box as a solid of no volume, and the fuse after it failed every way.
        {"a box flush with the back over a hole's line of touch, swallowing a solid, cut and added again", plate,
         {RandomTool::Cylinder(23.5, 15, 5, 2, 20, false), RandomTool::Box(18.5, 22, 5, 19.5, 25, 12, true),
          RandomTool::Box(18.5, 20, 5, 27, 25, 20, false), RandomTool::Box(18.5, 20, 5, 27, 25, 20, true)}},
        // A hole from below tangent to the wall x = 15.5 of a box cut taller beside it, and a
        // box across the front right corner: the kernel's cut is exact (2829.701377), the wall
        // holding the line of touch as an inner edge, and a point on that line, the hole
        // behind it, was read as the wall on the hole's boundary with material inside it.
        {"a hole tangent to the wall of a taller box cut beside it", plate,
         {RandomTool::Cylinder(20.5, 15, 5, -10, 7.5, false), RandomTool::Box(25.5, -1.5, 0, 32, 3, 7.5, false),
          RandomTool::Box(-1, -1.5, 0, 15.5, 23, 8, false)}},
        {"the same, the hole tangent to the wall half way along it", plate,
         {RandomTool::Cylinder(20.5, 10, 5, -10, 7.5, false), RandomTool::Box(25.5, -1.5, 0, 32, 3, 7.5, false),
          RandomTool::Box(-1, -1.5, 0, 15.5, 23, 8, false)}},
        {"the same, the taller box cut first", plate,
         {RandomTool::Box(-1, -1.5, 0, 15.5, 23, 8, false), RandomTool::Cylinder(20.5, 15, 5, -10, 7.5, false),
          RandomTool::Box(25.5, -1.5, 0, 32, 3, 7.5, false)}},
        // Two discs cut into the block at the back, the second crossing the first 1e-4 mm
        // inside the plane y = 19 the first is tangent to, and crossing the back; a box from
        // below up to their floor z = 5 whose side lies on that plane: the split and the
        // kernel's one cut of the three merge the three crossings 0.025 mm apart into one
        // vertex at their mean, the faces' wires left open by 8.4e-3 mm, and the volume rests
        // on the point it is taken about. A box standing apart, added between, makes it a row
        // made a run at a time, and moves the kernel's point: read 1.7e-3 mm^3 short (3.2e-3
        // with the box elsewhere). The cuts in turn keep the first crossing: held to them.
        {"discs crossing at a box's edge line, a box apart added between", plate,
         {RandomTool::Cylinder(5.5, 16, 3, 5, 7, false), RandomTool::Box(32, 20, 8, 33, 24.5, 20, true),
          RandomTool::Cylinder(10.5, 19.5, 5, 5, 7, false), RandomTool::Box(5, 19, -2, 11, 22, 5, false)}},
        {"discs crossing at a box's edge line, a box apart elsewhere", plate,
         {RandomTool::Cylinder(5.5, 16, 3, 5, 7, false), RandomTool::Box(-10, -10, -10, -9, -9, -9, true),
          RandomTool::Cylinder(10.5, 19.5, 5, 5, 7, false), RandomTool::Box(5, 19, -2, 11, 22, 5, false)}},
        {"discs crossing at a box's edge line, the box from above", plate,
         {RandomTool::Cylinder(5.5, 16, 3, 3, 5, false), RandomTool::Box(32, 20, -10, 33, 24.5, 2, true),
          RandomTool::Cylinder(10.5, 19.5, 5, 3, 5, false), RandomTool::Box(5, 19, 5, 11, 22, 12, false)}},
        // A post tangent to the back from outside, a plate crossing the back whose side is
        // tangent to the post too: the plate's top and bottom beside the post each narrow to a
        // cusp at the line of touch, where the kernel's point inside them lies within
        // tolerance of the back. The back is parted by that line, and the plate's faces were
        // given to it as if they lay flush on it (the bar's owner for the plate's).
        {"a plate crossing the back beside a post tangent to it, the plate's side tangent too",
         RandomTool::Box(0, 0, 0, 120, 10, 10, true),
         {RandomTool::Cylinder(44, 11.5, 1.5, -1, 20, true), RandomTool::Box(42.5, 6, 8, 46, 14, 8.5, true)}},
        {"the same on the plate", plate,
         {RandomTool::Cylinder(14, 21.5, 1.5, -1, 20, true), RandomTool::Box(12.5, 16, 8, 16, 24, 8.5, true)}},
        // A disc crossing the back and a post tangent to it from outside: the disc's top and
        // bottom keep a sliver (8e-5 mm^2) between the post, the back and the disc's rim, given
        // to the back as the plate's faces were; at the front, to the post.
        {"a disc crossing the back and a post tangent to it", plate,
         {RandomTool::Cylinder(20, 22, 2, 0, 12, true), RandomTool::Cylinder(17.5, 21.5, 3, 7, 8, true)}},
        {"the same at the front", plate,
         {RandomTool::Cylinder(20, -2, 2, 0, 12, true), RandomTool::Cylinder(17.5, -1.5, 3, 7, 8, true)}},
        // A hole through the plate tangent to the side x = 30 near the back, a second from
        // the top crossing the back and that side 0.036 mm from the line of touch and the
        // first 4e-4 mm inside it: the exact shape keeps a sliver of the top that narrow, as
        // narrow as its wire's gaps in metres, which the kernel's quick measure and the host's
        // read alike to 2e-4 of it; the kernel's one cut keeps the plate whole, and its cuts in
        // turn, the exact 5909.142127 where the host closes the gaps, were not measured alike.
        {"a hole crossing the back and the side a hair from a hole tangent to the side", plate,
         {RandomTool::Cylinder(28.5, 18, 1.5, -10, 20, false), RandomTool::Cylinder(28, 21.5, 4, 7, 13, false)}},
        {"the same at the side x = 0", plate,
         {RandomTool::Cylinder(1.5, 18, 1.5, -10, 20, false), RandomTool::Cylinder(2, 21.5, 4, 7, 13, false)}},
        {"the same away from the back, the second crossing the side alone", plate,
         {RandomTool::Cylinder(28.5, 10, 1.5, -10, 20, false), RandomTool::Cylinder(28, 13.5, 4, 7, 13, false)}},
        // The whole bar cut, a box added, then a larger box enclosing it and a disc crossing
        // that one's back: the larger box's boundary lies apart from the first's and outside
        // it, yet it holds it; kept beside it as if floating apart, the two overlapped and the
        // disc's fuse failed.
        {"a box added around a box added before, then a disc across its back",
         RandomTool::Box(0, 0, 0, 160, 10, 10, true),
         {RandomTool::Box(0, 0, 0, 160, 10, 10, false), RandomTool::Box(111, 1, 5, 117.5, 6, 8, true),
          RandomTool::Box(0.75, 0.75, 0.75, 159.25, 9.25, 9.25, true),
          RandomTool::Cylinder(134.5, 8, 3, 2, 2.5, true)}},
        // A disc from the top whose circle touches the front y = 0 only at the corner x = 30,
        // a smaller one below it (z 7..8, meeting the first at z = 8) crossing the front and
        // tangent to the plane x = 30 outside the block: the kernel's one cut read 2.8e-3
        // mm^3 short of the exact 5992.665755, status 0.
        {"a disc touching the front at the corner over one crossing the front tangent to the side's plane", plate,
         {RandomTool::Cylinder(30, -3, 3, 8, 10, false), RandomTool::Cylinder(27.5, -0.5, 2.5, 7, 8, false)}},
        // The same with a hole apart from both, tangent to the back inside the block: the
        // kernel's common of the block with all three fused read past the bound the cuts
        // agree within, and the one cut stood 3.5e-3 mm^3 short of the exact 5987.167968.
        {"the same with a hole apart tangent to the back", plate,
         {RandomTool::Cylinder(30, -3, 3, 8, 10, false), RandomTool::Cylinder(27.5, -0.5, 2.5, 7, 8, false),
          RandomTool::Cylinder(24.5, 19.5, 0.5, 3, 10, false)}},
        // A hole tangent to the front y = 0 along x = 27.5 from outside, a disc whose wall
        // leaves the front at x = 27.475, the two walls crossing 1.26e-4 mm in front of it:
        // the one cut took that crossing for the disc's edge on the front, its floor and
        // ceiling open by 6.3e-5 mm, and read 2.8e-3 mm^3 short of the exact 5778.692188
        // (its volume 2.1e-3 apart about two points), the kernel's common of the block and
        // the two fused alike, status 0.
        {"a disc leaving the front a hair beside a hole tangent to it, the two crossing outside", plate,
         {RandomTool::Cylinder(27.5, -2.5, 2.5, 2, 13, false), RandomTool::Cylinder(22.5, 0.5, 5, 3, 8, false)}},
        // A post tangent to the front y = 0 from outside, reaching past the top, added twice
        // beside a box cut into the front under a disc crossing it: the second fuse fails
        // until the seams are turned, and the join of the post's wall parted by the turned
        // seam wrote its curves into the shape it read, which, the join refused, stood
        // unsound and 4.19 mm^3 over the exact 5961.140003 with status 0.
        {"a post tangent to the front added twice beside a box and a disc cut into the front", plate,
         {RandomTool::Box(2.5, 0, -1, 8.5, 0.5, 8, false), RandomTool::Cylinder(21, -0.5, 0.5, 5, 13, true),
          RandomTool::Cylinder(21, -0.5, 0.5, 5, 13, true), RandomTool::Cylinder(6.5, -0.5, 4, 8, 9, false)}},
        // A hollowed bar, a hole through its back wall tangent to the hollow's inner back face
        // (the hollow a void touching the outside along that line), a disc through the front
        // wall added, then cut again, the whole bar added back, a hole at the end: the kernel's
        // fuse of the disc put the faces into a shell turned the wrong way (of negative volume),
        // and no way made the row; the same with a slot through the bottom and back opening the
        // hollow (one shell touching itself along the line), the fuse 12 mm^3 short, unsound.
        {"a hollowed bar opened at a line of touch, a disc through its wall, added back whole",
         RandomTool::Box(0, 0, 0, 200, 10, 10, true),
         {RandomTool::Box(0.5, 0.5, 0.5, 199.5, 9.5, 9.5, false), RandomTool::Cylinder(44, 10, 0.5, 0, 5, false),
          RandomTool::Cylinder(86, 2, 3, 5, 8, true), RandomTool::Cylinder(86, 2, 3, 5, 8, false),
          RandomTool::Box(0, 0, 0, 200, 10, 10, true), RandomTool::Cylinder(195.5, 6, 3, 3, 13, false)},
         true},
        {"a hollowed bar opened by a slot beside a line of touch, a disc through its wall, added back whole",
         RandomTool::Box(0, 0, 0, 200, 10, 10, true),
         {RandomTool::Box(0.5, 0.5, 0.5, 199.5, 9.5, 9.5, false), RandomTool::Cylinder(44, 10, 0.5, 0, 5, false),
          RandomTool::Box(52, 4, -10, 54.5, 11.5, 9.5, false), RandomTool::Cylinder(86, 2, 3, 5, 8, true),
          RandomTool::Box(0, 0, 0, 200, 10, 10, true), RandomTool::Cylinder(195.5, 6, 3, 3, 13, false)},
         true},
        // The bar taken whole, a disc across the back's plane, a box 0.05 mm within the bar
        // added to the disc and then cut, the bar again: the kernel's cut of the box, meeting
        // the body's faces in the host's order, took nothing; in the reverse order it took just
        // the box, with a solid of a face taken twice beside it, bounding nothing.
        {"a disc across the back's plane of a bar taken whole, a box inside added and cut, the bar again", bar230,
         {bar230Cut, RandomTool::Cylinder(65.25, 10.02, 3, 0, 5, true),
          RandomTool::Box(0.05, 0.05, 0.05, 229.95, 9.95, 9.95, true),
          RandomTool::Box(0.05, 0.05, 0.05, 229.95, 9.95, 9.95, false), bar230},
         true},
        // The bar hollowed into a tray open at the top, a box standing in the hollow touching
        // nothing and reaching above the top, a post through the front wall from outside.
        {"a box floating in a tray, a post through the tray's wall", bar230,
         {RandomTool::Box(0.5, 0.5, 0.5, 229.5, 9.5, 10, false), RandomTool::Box(40.55, 2.55, 3.05, 43.95, 3.45, 13, true),
          RandomTool::Cylinder(123.8, 0.3, 1, -1, 6, true)}},
        // A box across the front, a second 0.05 mm within it sharing its top z = 8, a disc
        // down to z = 7 whose axis lies outside both: the split keeps no piece of the disc's
        // wall between the inner box's side x = 1.6 and the front (0.005 mm of arc), its
        // pieces sum 0.02 mm^3 over the exact 6333.835745 about their middle, 0.011 about the
        // far point; held to that, the right steps were refused.
        {"a box within a box sharing its top, a disc across that top outside both", plate,
         {RandomTool::Box(1.55, -5.95, -2, 6.05, 19.55, 8, true), RandomTool::Box(1.6, -5.9, -1.95, 6, 19.5, 8, true),
          RandomTool::Cylinder(6.5, -1, 5, 7, 12, false)}},
        // A notch through the front and the bottom, a hole from below tangent to the front
        // 0.05 mm beside the notch's side, the whole bar added back: cut together, the two
        // leave the bottom in two faces meeting where the hole's rim touches the front (the
        // sliver between the side and the rim 5e-4 mm high, a piece no point of which the
        // split can place against the hole), and the kernel's fuse of the bar over that keeps
        // none of the bar; cut in turn they leave one face pinched there, and it is right.
        {"a hole tangent to the front beside a notch, the bar added back", RandomTool::Box(0, 0, 0, 240, 10, 10, true),
         {RandomTool::Box(28.95, -1.05, -1.5, 34.95, 2.45, 10, false), RandomTool::Cylinder(35, 2.5, 2.5, 0, 2.5, false),
          RandomTool::Box(0, 0, 0, 240, 10, 10, true)},
         true},
        // A post across the front inside a hole's column, tangent to its wall along x = 43,
        // the hole cut up to z = 3.5 and the post added again, a box flush on the top beyond
        // (exact 14935.309070 mm^3). The runs cut the hole with the box; their split left the
        // vertex where the line meets the bottom 7e-4 mm wide, the post's fuse ran the line
        // 6e-4 mm past it, and the hole's wall was measured 0.0085 mm^3 short.
        {"a post tangent inside a hole's wall, added again after the hole", RandomTool::Box(0, 0, 0, 150, 10, 10, true),
         {RandomTool::Cylinder(44.5, 1, 1.5, -1, 12, true), RandomTool::Cylinder(47, 1, 4, -1, 3.5, false),
          RandomTool::Cylinder(44.5, 1, 1.5, -1, 12, true), RandomTool::Box(130.5, 1, 10, 131, 4.5, 15.5, false)},
         true},
        // A hole tangent to the front y = 0 along x = 3, a second crossing the front and meeting
        // the first 4e-4 mm behind it: the kernel's one cut merges that sliver of the first's
        // wall away (12 faces), its faces close only within tolerance, and its quick measure
        // reads it 6.7e-4 mm^3 short of the exact 5847.324455 about the origin; the host's
        // measure of it, and the cuts in turn (13 faces, as the kernel's steps), read it exact.
        {"a hole crossing the front a hair behind where it meets a hole tangent to the front", plate,
         {RandomTool::Cylinder(3, 2.5, 2.5, -1, 2, false), RandomTool::Cylinder(5.5, 0.5, 2.5, 0, 13, false)}},
        // A boss out of the back y = 20 above, a hole tangent to the back from inside along
        // x = 7.5, a boss tangent to it from outside along x = 1 up to z = 3 (kept beside the
        // block, a solid of its own), then a slot flush with the back from x = 1 at z 2..3: the
        // boss's line now runs from the bottom to the slot and parts off the back below the
        // slot (13 mm^2 of the 68.5 left of the hole), as the kernel's steps part it. The
        // host's runs cut the two removals together, a way that left the back whole there.
        {"a slot flush with the back ending on a boss's line of touch with it", plate,
         {RandomTool::Cylinder(13, 21.5, 4, 4.5, 13, true), RandomTool::Cylinder(7.5, 16, 4, -10, 12, false),
          RandomTool::Cylinder(1, 22, 2, -1, 3, true), RandomTool::Box(1, 15.5, 2, 12.5, 20, 3, false)}},
        // Two holes of one radius from z = 3, their axes 0.02 mm apart, one blind to 7.5, one
        // through the top: their walls cross at 0.02 rad. The kernel's steps of the check put
        // curves on the other hole's wall on the blind hole's edges, and the host, handed those
        // tools after them, cut a shape of 15 faces the kernel's check finds invalid by every
        // way and refused the row; of tools no step touched its pieces make the steps' 12 faces
        // (5977.830013 mm^3 by the kernel's measure; exact 5977.828854).
        {"two holes of one radius, their axes 0.02 mm apart", plate,
         {RandomTool::Cylinder(3.5, 2.02, 1, 3, 7.5, false), RandomTool::Cylinder(3.5, 2, 1, 3, 20, false)},
         true},
        // The same two holes and a pocket from below whose top is flush with both floors at
        // z = 3: the through hole's cut after the other two took almost nothing (5901.04 mm^3),
        // on copies 0.040 mm^3 over by the kernel's measure, and the one cut bounds no one
        // region by the host's measure, so the row was refused. Cut in the reverse order: 16
        // faces closing within tolerance, 5893.005856 by the host's measure with the gaps
        // closed (exact 5893.005853; the kernel's steps, 15 faces, read 5893.006765).
        {"two holes of one radius 0.02 mm apart, a pocket flush with their floors", plate,
         {RandomTool::Cylinder(3.5, 2.02, 1, 3, 7.5, false), RandomTool::Cylinder(4, 5, 3, 0, 3, false),
          RandomTool::Cylinder(3.5, 2, 1, 3, 20, false)},
         true},
        // A hole tangent to the back y = 20 from inside, a post tangent to the side x = 0 (a
        // solid of its own), additions inside the block flush with its top that fill the hole
        // but a sliver along the back, a hole through the back's top edge, then the whole block
        // added back: the block and the post, 6117.809724 mm^3, as the kernel's steps make it.
        // The fuse on the body without its lines of touch made it, but one ray from a point
        // over the top hit the second hole's wall 0.02 mm under its rim, which the kernel's
        // classifier took as on the wall's edge; that ray told nothing and the union by rays
        // was refused, and no way made the row.
        {"the block added back over holes tangent to the back and a post tangent to the side", plate,
         {RandomTool::Cylinder(19.5, 18, 2, 2, 20, false), RandomTool::Cylinder(-5, 16, 5, 2, 3.5, true),
          RandomTool::Box(0.5, 0.5, 0.5, 29.5, 19.5, 10, true), RandomTool::Box(1, 1, 1, 29, 19, 10, true),
          RandomTool::Cylinder(20.5, 17.5, 3, 8, 12, false), RandomTool::Box(0, 0, 0, 30, 20, 10, true)}},
    };
}

std::vector<RowCase> FoundRowsHeld() {
    const RandomTool plate = RandomTool::Box(0, 0, 0, 30, 20, 10, true);
    // Removals that meet, where the kernel's one cut and its cuts in turn part faces
    // otherwise: held to the exact measure, not passed over.
    return {
        {"holes under ribs along the plate's side", plate,
         {RandomTool::Cylinder(12.5, 1.5, 1.5, 2, 5.5, false), RandomTool::Box(20.1, -0.2, 7, 30.1, 1.3, 12, true),
          RandomTool::Cylinder(9, 2, 2.5, -1, 1.5, false), RandomTool::Box(16, 0, 7, 20, 16, 10.5, true)}},
        // A hole tangent to the side x = 30 along its seam, filled again by an addition
        // equal to it: the kernel's fuse fails; the host turns the addition's seam away.
        {"a through hole tangent to the side, filled again", plate,
         {RandomTool::Cylinder(29, 9.5, 1, -10, 8, false), RandomTool::Cylinder(29, 9.5, 1, -10, 8, true)}},
        {"a blind hole tangent to the side, filled again", plate,
         {RandomTool::Cylinder(29.5, 17, 0.5, 0, 3.5, false), RandomTool::Cylinder(29.5, 17, 0.5, 0, 3.5, true)}},
        // A post tangent to the side x = 0, a box on the post's top sharing 24.498 mm^2 of
        // it: the kernel's fuse of the box with the block and post (a warning of bad
        // positioning) keeps it a third solid, where its fuse with the post alone, or with
        // the post 0.5 mm off the side, makes one. Held to the exact volume and area (the
        // kernel's steps count the shared patch twice, 49 mm^2 over) and two solids.
        {"a box on the top of a post tangent to the side", plate,
         {RandomTool::Cylinder(-5, 4.5, 5, 0, 3, true), RandomTool::Box(-10, -0.5, 3, -6.5, 9.5, 13, true)}},
        // A post alone, a box tangent to its side taking all but the segment below a chord
        // 0.02 mm off its centre: the kernel's cut ends the chord's face at a vertex 1e-4 mm
        // past the circle (its tolerance grown to 3e-4 mm), 1e-3 mm^2 over the exact area, its
        // volume 1.6e-5 mm^3 short. Held to the exact volume, the area within the band the
        // grown tolerances leave.
        {"a chord a hair off a post's centre, cut by a box tangent to its side", plate,
         {RandomTool::Box(0, 0, 0, 30, 20, 10, false), RandomTool::Cylinder(2.5, -2.52, 1, 0, 5, true),
          RandomTool::Box(0.5, -2.5, -10, 3.5, -1.5, 8, false)}},
        // A blind hole through the side x = 0, a box cut flush on its top z = 8 whose side
        // y = 11.95 lies 5.1e-4 mm past the end of the hole's chord on x = 0: in metres the
        // kernel merges that short edge into one vertex, the side's wire stays open, and its
        // quick measure reads the shape 8e-3 mm^3 short of the exact 5955.199291 about its own
        // point (exact about the origin, in that side's plane). The host's measure closes the
        // gap: held to the exact volume, area and inertia after each tool.
        {"a box cut flush on a blind hole's top, its side a hair past the hole's chord on the side", plate,
         {RandomTool::Cylinder(0.5, 9.5, 2.5, 7, 8, false), RandomTool::Box(-0.25, 6.95, 8, 3.25, 11.95, 10, false)}},
        // A post touching the side x = 0 along its seam, then a box swallowing it and reaching
        // past it on both sides: the kernel's fuse over that seam keeps the box's top whole
        // where it parts the bottom along the post's end. With the seams turned its steps part
        // both, as the host does: held to them.
        {"a box past a post whose seam lies along its line of touch", plate,
         {RandomTool::Cylinder(-0.5, 11, 0.5, 0, 3, true), RandomTool::Box(-2, 8, 0, 1, 13, 3, true)}},
        // The same post, then a wider one round it touching the side along the same line: the
        // kernel's fuse names the first post's top the second's and its bottom the first's by
        // where the seam lies. Turned, its steps own the host's areas, the wider wall parted
        // along the line of touch too (an edge of three faces, not joined): held to them by
        // area and to the exact measure.
        {"a wider post round a post whose seam lies along its line of touch", plate,
         {RandomTool::Cylinder(-0.5, 11, 0.5, 0, 3, true), RandomTool::Cylinder(-1, 11, 1, 0, 3, true)}},
        // A blind hole tangent to the side x = 30 from inside up to z = 7, then a slot through
        // that side and the back whose floor z = 7 is the hole's top, the hole's rim touching
        // the slot's side and end: the kernel's cut keeps the hole's end cap under the slot's
        // whole floor, a wall of no thickness (13 faces, 2 pi mm^2 over the exact area), where
        // the exact shape has 12 and the floor the hole's opening. Held to the exact measure.
        {"a slot over a blind hole tangent to the side, its floor the hole's top", plate,
         {RandomTool::Cylinder(29, 16.5, 1, -1, 7, false), RandomTool::Box(21, 15.5, 7, 30, 20.5, 8, false)}},
        // A closed void tangent to the side x = 30 from inside, then a box from above whose
        // floor z = 8 is the void's top, over part of it: the box opens the void, one solid
        // whose material meets round the line of touch. The kernel's cut keeps the box's whole
        // floor on the solid and the void a second solid of its own, its shell facing inward.
        // Held to the exact measure and one solid.
        {"a box from above opening a void tangent to the side, its floor the void's top", plate,
         {RandomTool::Cylinder(27, 16.5, 3, 2, 8, false), RandomTool::Box(23.5, 14.5, 8, 27.5, 22.5, 20, false)}},
        // The same with a blind hole far from them cut between: the host's cut of all three put
        // the kernel's inside-out void back into the solid, under the box's whole floor, a wall
        // of no thickness (30.2 mm^2 over the exact area). Held to the exact measure.
        {"a box from above opening a void tangent to the side, a blind hole apart cut between", plate,
         {RandomTool::Cylinder(27, 16.5, 3, 2, 8, false), RandomTool::Cylinder(12.5, 11.5, 1.5, 8.5, 10, false),
          RandomTool::Box(23.5, 14.5, 8, 27.5, 22.5, 20, false)}},
        // A box out of the back y = 20 flush with the bottom, a post across the back tangent to
        // the box's side x = 11.5 along a line that runs on past the side's bottom edge, a box
        // under the block's back edge: the kernel's fuse of the post with the block and box, its
        // seam at x = 19.5 (or at any eighth of a turn but the one onto the line of touch),
        // made an unsound shape 251 mm^3 short, and no way made the row. With the seam turned
        // onto the line of touch the fuse is sound: held to the exact measure.
        {"a post tangent to a box's side past its bottom edge, beside the back", plate,
         {RandomTool::Box(6, 20, 0, 11.5, 22, 13, true), RandomTool::Cylinder(15.5, 20.5, 4, -1, 12, true),
          RandomTool::Box(0, 19, -1, 8, 20.5, 0, true)}},
        // A blind hole, a second through the top beside it, 1.5 mm off its axis, their floors
        // flush at z = 5, a box apart added between: the kernel's cut of the second hole takes
        // what the two share (63.6 mm^2 of floor, 2.5 mm deep) again, 159 mm^3 short of the
        // exact 5582.442021, its steps alike with status 0.
        {"a hole through the top beside a blind one, their floors flush", plate,
         {RandomTool::Cylinder(10.5, 10, 5, 5, 7.5, false), RandomTool::Box(0, 7.5, -1, 1, 20, 9.5, true),
          RandomTool::Cylinder(10.5, 11.5, 5, 5, 13, false)}},
        // The same with a box cut between, its side x = 15.5 tangent to both holes: the cut of
        // the second, made on the body loosened at that line, left a face inside it with no
        // plain row to turn to, 159 mm^3 short of the exact 5127.442021 with status 0.
        {"a hole through the top beside a blind one, their floors flush, a box tangent to both", plate,
         {RandomTool::Cylinder(10.5, 10, 5, 5, 7.5, false), RandomTool::Box(15.5, 5, -10, 22, 15, 7, false),
          RandomTool::Box(0, 7.5, -1, 1, 20, 9.5, true), RandomTool::Cylinder(10.5, 11.5, 5, 5, 13, false)}},
        // A hole tangent to the front y = 0 along x = 20.5, a post across the front meeting the
        // hole's wall 2.5e-4 mm behind it: in metres the kernel merges the two crossings into
        // one vertex, its faces close only within that vertex's tolerance and the volume rests on
        // the point it is taken about (1.2e-2 mm^3 across the box; the host's reading 2.3e-3
        // over the exact 5370.106951, the kernel's 3.1e-3). Held to the host's measure of them.
        {"a post across the front a hair from where it meets a hole tangent to the front", plate,
         {RandomTool::Cylinder(20.5, 5, 5, 0, 9, false), RandomTool::Cylinder(18, 0.5, 2.5, 3, 8, true)}},
        // A blind hole from the top tangent to the front y = 0 at x = 14.5, its floor z = 3, a
        // disc apart added, then a hole through the front under the top crossing its wall, its
        // circle 0.03 mm outside the line of touch: the kernel's cut kept both walls whole
        // where each crosses the other's hole over z = 3..6 (the lens they share taken twice,
        // 120.9 mm^3 short of the exact 5376.537208, status 0), its common alike, on the body as
        // it is and loosened alike. No way makes it: refused.
        {"a hole through the front crossing a blind hole tangent to the front", plate,
         {RandomTool::Cylinder(14.5, 5, 5, 3, 13, false), RandomTool::Cylinder(-1, 16.5, 5, 1.5, 2, true),
          RandomTool::Cylinder(16.5, 3.5, 4, 1.5, 6, false)}},
    };
}
