// The kernel's round or bevel of a solid with a void that touches the outer shell (along
// a line, at a point) may leave the void out of its result, though it blends nothing of
// it: the result has a shell fewer and the void's material back. Such a void is put back
// where the blend keeps away from it (none of its faces changed, every face the blend made
// apart from its box); any other loss stands, for the step's checks to fail.
//
//   const TopoDS_Shape made = HsWithVoidsKept(before, maker.Shape(), modifiedOf);
//
// A round of edges that all lie on one void may be made on the void's own solid instead
// (HsRoundOnVoid): where the void touches the outer shell along its cylinder's seam, the
// kernel's round of the solid throws, and of the solid without that line drops the void.
#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <TopTools_DataMapOfShapeListOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Shape.hxx>

// `modified` answers what the blend made of a face of before (nothing for one it left).
TopoDS_Shape HsWithVoidsKept(const TopoDS_Shape& before, const TopoDS_Shape& made,
                             const std::function<const TopTools_ListOfShape&(const TopoDS_Shape&)>& modified);

// The round of edges (each with its radius) that all lie on one inner shell of one solid of
// before: made on that void's own solid (its shell turned outward) and cut from the solid
// without it. Its shape, what it made of each face of before (a face absent kept as it
// was, or gone), and the most its band can change the volume by; none where the edges lie
// elsewhere or the kernel's round or cut fails.
struct HsVoidRound {
    TopoDS_Shape shape;
    TopTools_DataMapOfShapeListOfShape modified;
    double most = 0.0;
};
std::optional<HsVoidRound> HsRoundOnVoid(const TopoDS_Shape& before,
                                         const std::vector<std::pair<double, TopoDS_Edge>>& edges);
