// A fuse fills every void of the body its addition holds whole, but the kernel's fuse may
// keep one whose shell touches the solid's outer shell along a line (a pocket tangent to
// the back from inside, the bar added again over it): its answer keeps the void, and its
// volume, the body's, still lies within the bounds a fuse keeps. The body with those voids
// filled makes the same fuse with the addition, so they are filled before it.
//
//   const TopoDS_Shape filled = HsVoidsFilledBy(body, tool.shape);   // fused in its place
#pragma once

#include <TopoDS_Shape.hxx>

// The shape with each void (a shell of a solid other than its outer one) that the addition
// holds whole left out: every vertex of the void's shell and a point inside each of its
// faces lie in the addition or on its boundary, and the kernel's common of the region the
// shell bounds with the addition is all of that region. The shape itself where there is none.
TopoDS_Shape HsVoidsFilledBy(const TopoDS_Shape& shape, const TopoDS_Shape& addition);
