// Whether a cut's answer keeps material where one of its removals lay: a point inside a
// removal and the body is never inside what the removals leave. The kernel's cut and its
// common alike may take nothing of a removal whose faces lie on those of an addition it
// equals, and look sound; what the cut took then tells nothing where another removal of the
// row took its share. And whether a fuse's answer is the union of its arguments, or a row's
// answer its tools applied in turn, told by points to each side of the faces, where the
// kernel's Booleans on them misread.
//
//   if (HsRowCheck::KeptInside(body, cut, removals)) ...; // the cut took other: refuse it
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <IntCurvesFace_ShapeIntersector.hxx>
#include <IntTools_Context.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Pnt.hxx>
#include <gp_Pnt2d.hxx>

#include "hostsim/rebuild/HsBrepCutAll.h"

namespace HsRowCheck {

// Whether points lie inside a shape by the count of its faces a ray crosses, for rays in
// three directions off every axis, each crossing faces inside them and none tangent. A ray
// that meets an edge or grazes a face tells nothing; none where fewer than two rays tell, or
// they disagree. The shape's faces are read
// once, for every point asked.
class InsideByRays {
public:
    explicit InsideByRays(const TopoDS_Shape& shape);
    InsideByRays(const InsideByRays&) = delete;
    InsideByRays& operator=(const InsideByRays&) = delete;

    std::optional<bool> operator()(const gp_Pnt& point);

private:
    IntCurvesFace_ShapeIntersector hits_;
};

// Whether the made shape keeps material at the centre of the box a removal's and the body's
// boxes share, for a removal whose centre so lies inside it and the body: the removal's and
// the body's classifiers say so, and rays from it say it lies in the made shape's material
// (a shape without faces holds none: a removal may take the whole body). Where the rays are
// unsure (an edge on their way, a face they graze: a void touching the outer shell along a
// line, which the kernel's classifier reads as material), it is not held to be kept. Where
// the centre tells nothing (it lies outside the removal, the rays are unsure, or it lies on
// the body's boundary: a hole centred on a wall's inner face), the six points a quarter of
// the shared box off it along each axis are read alike.
bool KeptInside(const TopoDS_Shape& body, const TopoDS_Shape& made, const std::vector<TopoDS_Shape>& removals);

// Whether the fused shape is the union of the body and the addition, told by rays at points
// spread over the faces of all three (PointsSpread), a little way to each side of each face
// (BehindFace): behind a face of the body or the addition lies the fused shape's material;
// behind a face of the fused shape, the body's or the addition's; before it, neither's. A
// point the face's own shape does not tell so (within that step of another of its faces)
// tells nothing; false where the rays cannot tell a point asked of another shape, or where no
// point tells anything. It rests on no Boolean of the kernel: where every one of them
// misreads the body against the addition, the check does not read it so.
bool MakesUnion(const TopoDS_Shape& fused, const TopoDS_Shape& body, const TopoDS_Shape& addition);

// Whether the made shape is the row's tools applied in turn to the body, told alike by rays
// at points to each side of the faces of the body and the made shape near the tools and of
// every tool: at each, the made shape holds material where the last tool holding the point
// adds it, and none where it removes it; where no tool holds it, as the body does. False
// where the rays cannot tell a point asked, or no point tells anything. Like MakesUnion it
// rests on no Boolean of the kernel.
bool MakesRow(const TopoDS_Shape& made, const TopoDS_Shape& body, const std::vector<HsRowTool>& tools);

// Points of the face spread over it, with their parameters: the one inside it and those
// of a 3 x 3 grid over its parameters that lie in it. A face the kernel left whole across
// a tool's boundary (a hole's wall a pocket cut later did not part) may have its point
// inside on either side of it.
std::vector<std::pair<gp_Pnt2d, gp_Pnt>> PointsSpread(const TopoDS_Face& face,
                                                      const Handle(IntTools_Context) & context);

// A point a little way into the material the face bounds from its point at uv (the
// face's side of the shape: against its outward normal); none where it has no normal.
std::optional<gp_Pnt> BehindFace(const TopoDS_Face& face, const gp_Pnt2d& uv, const gp_Pnt& point);

} // namespace HsRowCheck
