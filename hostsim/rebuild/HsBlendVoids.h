// The kernel's round or bevel of a solid with a void that touches the outer shell (along
// a line, at a point) may leave the void out of its result, though it blends nothing of
// it: the result has a shell fewer and the void's material back. Such a void is put back
// where the blend keeps away from it (none of its faces changed, every face the blend made
// apart from its box); any other loss stands, for the step's checks to fail.
//
//   const TopoDS_Shape made = HsWithVoidsKept(before, maker.Shape(), modifiedOf);
#pragma once

#include <functional>

#include <TopTools_ListOfShape.hxx>
#include <TopoDS_Shape.hxx>

// `modified` answers what the blend made of a face of before (nothing for one it left).
TopoDS_Shape HsWithVoidsKept(const TopoDS_Shape& before, const TopoDS_Shape& made,
                             const std::function<const TopTools_ListOfShape&(const TopoDS_Shape&)>& modified);
