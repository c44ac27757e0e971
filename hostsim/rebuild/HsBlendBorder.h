// Where a blend's band would end along an edge already there: the kernel's round or bevel
// fails there, or ends the process. Checked before the kernel is asked (HsStepContext::Blendable).
//
//   if (HsBorderOnArc(facesOf, rim, {0.5}, true)) return false; // refused, not tried
#pragma once

#include <vector>

#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS_Edge.hxx>

// Whether the band of the given widths about a circular edge between a wall coaxial with it
// and a face across its axis (a hole's floor rim) would end on a circular edge of either
// face coaxial with it: on the wall as far along the axis as a width (another hole's floor
// crossing the wall there), on the floor as far across (the rim of a hole inside). A
// round's band is as wide as its radius on each face there, a bevel's as its distances.
bool HsBorderOnArc(const TopTools_IndexedDataMapOfShapeListOfShape& facesOf, const TopoDS_Edge& edge,
                   const std::vector<double>& widths);
