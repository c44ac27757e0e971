#include "RandomFoundParts.h"

std::vector<FoundPart> FoundPartsChanged() {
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
    };
}
