// Whether the kernel's round or bevel stands for the part where its contours end: made again
// on the shape with its faces in the reverse order, it must change the volume alike.
//
//   if (!HsSteadyInReverse(order, maker, [&](const TopoDS_Shape& reversed) { return Again(reversed); }))
//       return false; // no answer there stands for the part
#pragma once

#include <functional>
#include <memory>

#include <BRepFilletAPI_LocalOperation.hxx>
#include <TopoDS_Shape.hxx>

#include "hostsim/rebuild/HsBlendOrder.h"

// The same blend's maker on the shape given (its edges and faces are those of
// order.Shape()), not yet built; null where it cannot be set up.
using HsBlendAgain = std::function<std::unique_ptr<BRepFilletAPI_LocalOperation>(const TopoDS_Shape&)>;

// Whether the kernel's blend `made` of order.Shape() changes the volume as made when the
// shape's faces come in the reverse order. Where a contour ends, the kernel picks among the
// faces and edges it meets there in the order it meets them, and at some ends (a wall
// tangent to a stud, another rim, a corner's round ending at a bevel) its answer moves with
// the order, and with the least change of the shape: no answer there stands for the part. A
// blend whose contours are closed or end at corners of three planes is not made again. Each
// answer is measured with a void it left out apart from its band put back, as the step takes
// it (HsWithVoidsKept).
bool HsSteadyInReverse(const HsBlendOrder& order, BRepFilletAPI_LocalOperation& made,
                       const HsBlendAgain& again);
