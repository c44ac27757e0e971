// Whether a cut's answer keeps material where one of its removals lay: a point inside a
// removal and the body is never inside what the removals leave. The kernel's cut and its
// common alike may take nothing of a removal whose faces lie on those of an addition it
// equals, and look sound; what the cut took then tells nothing where another removal of the
// row took its share.
//
//   if (HsRowCheck::KeptInside(body, cut, removals)) ...; // the cut took other: refuse it
#pragma once

#include <optional>
#include <vector>

#include <IntCurvesFace_ShapeIntersector.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Pnt.hxx>

namespace HsRowCheck {

// Whether points lie inside a shape by the count of its faces a ray crosses, for rays in
// three directions off every axis, each crossing faces inside them and none tangent; none
// where a ray meets an edge or grazes a face, or they disagree. The shape's faces are read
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
// line, which the kernel's classifier reads as material), it is not held to be kept.
bool KeptInside(const TopoDS_Shape& body, const TopoDS_Shape& made, const std::vector<TopoDS_Shape>& removals);

} // namespace HsRowCheck
