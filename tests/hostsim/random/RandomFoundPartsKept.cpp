#include "RandomFoundParts.h"

std::vector<FoundPart> FoundPartsKept() {
    using namespace FoundFeatures;
    return {
        // A boss standing up through the top, changed so that its circle reaches y = 9.75,
        // inside the 0.3 mm band of the bevel of the back's top edge after it: opened so, the
        // bevel fails (the kernel's bevel with the boss in its band fails), and so it must
        // after the change. The bevel had been made with the boss carried past it, and the
        // near shape it was kept for held only its edge's box, not the face it made: kept
        // across the change, it stood (status 0, 8092.611831 mm^3, the boss's 5.6e-4 mm^3 in
        // the band's wedge kept).
        {"a boss changed to stand in the band of a bevel after it",
         false,
         {tool(L"T4", RandomTool::Cylinder(70.25, 8, 1.5, 0, 20, true)), bevel(L"Chamfer1", 0.3, {77, 10, 10})},
         false,
         0,
         RandomTool::Cylinder(70.75, 8, 1.75, 0, 20, true)},
        // A hole changed to reach across the bands of the front's bottom bevel and top round,
        // the round after it: the round runs again on the shape with the hole, as the part
        // opened so makes it. The kernel's round across the gap the hole cut in its band is no
        // round there (the front rises to 9.7046 under a face of its own) and keeps 3.12e-4
        // mm^3 the band takes (7928.0169687, the exact 8000 - 50 - 67.05 (0.045 + 0.09 (1 -
        // pi/4)) - (pi 0.5625 10 less what the bands took of the hole) = 7928.0166564); the
        // host's part is the kernel's steps', at the open and after the change. Kept across
        // the change, the round made before the hole was there stood, the hole cut after it.
        {"a hole across a round's band before the round",
         false,
         {tool(L"T1", RandomTool::Box(67.05, -9.98, -10, 67.55, 20.02, 20, false)),
          bevel(L"Chamfer1", 0.3, {33, 0, 0.05}, {33, 0, 0}),
          tool(L"T4", RandomTool::Cylinder(5.5, 1, 0.5, -10, 20, false)),
          blend(L"Fillet2", 0.3, {43.5, -0.0707107, 10.0707}, {43.5, 0, 10})},
         false,
         2,
         RandomTool::Cylinder(6, 1, 0.75, -10, 20, false)},
        // A boss through the block over a hole and a blind hole tangent to the end along its
        // seam, then a pocket far off and a bevel beside the pocket. Opened, the boss is made
        // in a row with the holes and the bevel carries it past itself. Read at the pocket (a
        // rollback), the boss is applied alone on the shape after the bevel: the kernel's fuse
        // fails over the seam on the line of touch, and the row's faces were refused as not
        // closed, the line an edge inside the end's face. The boss failed there, and read
        // back at the end it kept status 1 (was 0), the part the same. It is made (8218.258
        // mm^3 after it, by hand).
        {"a boss read as failed at a rollback, carried past a later bevel",
         false,
         {tool(L"T3", RandomTool::Cylinder(78, 3, 2, 7, 10, false)),
          tool(L"T6", RandomTool::Cylinder(75.75, 5.5, 0.5, -10, 10, false)),
          bevel(L"Chamfer4", 0.1, {62.5, 9.7, 0}, {62.5, 10, 0}),
          tool(L"T7", RandomTool::Cylinder(76.25, 5.5, 2, -10, 20, true)),
          tool(L"T8", RandomTool::Box(44.8, 4.75, 7, 48.3, 8.25, 10, false)),
          bevel(L"Chamfer8", 0.1, {41.5212, 5.31172, 7.03536}, {41.5403, 5.34147, 7})}},
        // The same boss over a body with a hole tangent to the front besides, a hole far off
        // changed and back. At the rollback after the boss, and again once the far hole
        // changed, its row's faces were refused as not closed: the line where the front's
        // hole touches it is an edge of the front's two faces and the hole's two.
        // The boss failed (status 1, 7920.927687 mm^3 at the end where the kernel's steps
        // make 8185.143547).
        {"a boss alone beside a hole tangent to the front, a far hole changed and back",
         false,
         {tool(L"T2", RandomTool::Cylinder(8.5, 0.5, 0.5, -10, 20, false)),
          tool(L"T3", RandomTool::Cylinder(78, 3, 2, 7, 10, false)),
          tool(L"T6", RandomTool::Cylinder(75.75, 5.5, 0.5, -10, 10, false)),
          bevel(L"Chamfer4", 0.1, {62.5, 9.7, 0}, {62.5, 10, 0}),
          tool(L"T7", RandomTool::Cylinder(76.25, 5.5, 2, -10, 20, true)),
          tool(L"T10", RandomTool::Cylinder(35, 9.5, 1, -10, 20, false))},
         false,
         5,
         RandomTool::Cylinder(36, 9.5, 1, -10, 20, false)},
        // A hole tangent to the front, a wider one crossing the front beside the line of
        // touch: read at the rollback after the wider hole, its row's faces used the line as
        // the body did, but the front's pieces and the hole's paired on it otherwise than a
        // shell may (the host's shape invalid). The row is refused there and made otherwise.
        {"a hole crossing the front beside one tangent to it, the tangent one moved and back",
         false,
         {tool(L"T1", RandomTool::Cylinder(76.5, 1, 1, -10, 20, false)),
          tool(L"T10", RandomTool::Cylinder(75, 1.75, 2, -10, 20, false)),
          tool(L"T11", RandomTool::Cylinder(77.5, 4.5, 0.5, -10, 20, false))},
         false,
         0,
         RandomTool::Cylinder(77.5, 1, 1, -10, 20, false)},
    };
}
