// Where a blend's band or its end would meet the shape in a way the kernel's round or bevel
// fails on, or ends the process on. Checked before the kernel is asked
// (HsStepContext::Blendable; a round's contours in HsStepContext::RoundOnce).
//
//   if (HsBorderOnArc(facesOf, rim, {0.5})) return false; // refused, not tried
#pragma once

#include <vector>

#include <utility>

#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Dir.hxx>
#include <gp_Vec.hxx>

class BRepFilletAPI_MakeFillet;

// Whether the two directions are tangent (either way); false where either is null.
bool HsTangent(const gp_Vec& a, const gp_Vec& b);

// The directions the edge leaves the vertex in: one, or two where it starts and ends there.
std::vector<gp_Vec> HsLeaving(const TopoDS_Edge& edge, const TopoDS_Vertex& vertex);

// The two planar faces that meet at a straight edge, as directions from the edge into each
// face (perpendicular to the edge); false for any other edge.
bool HsCornerDirections(const TopTools_IndexedDataMapOfShapeListOfShape& faces, const TopoDS_Edge& edge,
                        gp_Dir* d1, gp_Dir* d2);

// Whether the band of the given widths about a circular edge between a wall coaxial with it
// and a face across its axis (a hole's floor rim) would end on a circular edge of either
// face coaxial with it: on the wall as far along the axis as a width (another hole's floor
// crossing the wall there), on the floor as far across (the rim of a hole inside). A
// round's band is as wide as its radius on each face there, a bevel's as its distances.
bool HsBorderOnArc(const TopTools_IndexedDataMapOfShapeListOfShape& facesOf, const TopoDS_Edge& edge,
                   const std::vector<double>& widths);

// Whether the band of the given widths about any edge the blend runs along (HsContourEdges:
// the tangent edges it goes on to, not only those named) would border on an edge of the faces
// beside it: a straight edge of a plane parallel to a straight one as far from it as a width
// (a pocket's wall as far from the edge as the radius; a round of radius r between planes at
// angle a is r / tan(a / 2) wide on each, a bevel as its distances), or a coaxial arc
// (HsBorderOnArc: a stud's rim going on around its side, where a lower stud's top meets the
// side as far below as the radius), or runs on a plane through the centre of a hole's rim
// rounded there (a torus beside it), or through a point where a face beside the edge is
// pinched, two of its edges leaving it as one (a hole tangent to a slot's side, both filled
// again, parts the top into pieces that meet there). The kernel's blend fails or ends the
// process there.
bool HsBandBordersOnEdge(const TopTools_IndexedDataMapOfShapeListOfShape& facesOf,
                         const std::vector<TopoDS_Edge>& contours, const std::vector<double>& widths, bool round);

// Whether, at an end of a contour (HsContourEdges), a face beside the band is narrower than
// the band and meets another piece of its plane there: a line between two pieces of its
// plane runs along the edge inside the band up to that end (an addition flush with the top,
// just inside the back, up to a box standing out of the back, its top flush too, where the
// band ends). The kernel's blend there fails, makes an unsound shape, or, where the band also
// crosses a hole, ends the process. `widths` as for HsBandBordersOnEdge.
bool HsEndBesideNarrowPiece(const TopTools_IndexedDataMapOfShapeListOfShape& facesOf,
                            const std::vector<TopoDS_Edge>& contours, const std::vector<double>& widths, bool round);

// Whether, at an end of a contour (HsContourEdges), a face there is a round's convex cylinder
// whose radius is a width of the band, and the round closes to a groove there against a face
// beside it, tangent to it with their outsides turned against each other (a block's
// end edge rounded, then a wall standing against that end taller than the block: a bevel or
// round of the top's side edge as wide as that round follows the round's edge into the
// groove's end). The kernel's blend there ends the process. `widths` as for
// HsBandBordersOnEdge.
bool HsEndOnRoundIntoGroove(const TopTools_IndexedDataMapOfShapeListOfShape& facesOf,
                            const std::vector<TopoDS_Edge>& contours, const std::vector<double>& widths, bool round);

// Whether a convex edge of a contour (HsContourEdges) ends where it goes on, tangent, as a
// concave edge along the same curved face beside it: its other face there continues in the
// same plane as the next edge's, turned the other way (a stud standing out over the block's
// side: the rim of its underside goes on as its foot on the top). The band's end lies on no
// face there; the kernel's round and bevel there fail, make an unsound shape, or end the
// process.
bool HsEndWhereRimTurnsConcave(const TopTools_IndexedDataMapOfShapeListOfShape& facesOf,
                               const std::vector<TopoDS_Edge>& contours);

// Whether the kernel's blend along the contours (HsContourEdges) may not be asked at all: its
// band borders on an edge, or an end of it meets the shape in one of the ways above
// (HsBandBordersOnEdge, HsEndBesideNarrowPiece, HsEndOnRoundIntoGroove,
// HsEndWhereRimTurnsConcave). One list for every caller that asks the kernel for a blend.
bool HsKernelBlendRefused(const TopTools_IndexedDataMapOfShapeListOfShape& facesOf,
                          const std::vector<TopoDS_Edge>& contours, const std::vector<double>& widths, bool round);

// Whether an end of the edge meets a line between two pieces of one plane (a post's top flush
// with the block's, standing out of its side) where a face there other than the edge's own is
// no plane: the kernel's blend ending against that face fails or ends the process.
bool HsEndBesideFlatLine(const TopTools_IndexedDataMapOfShapeListOfShape& facesOf,
                         const TopTools_IndexedDataMapOfShapeListOfShape& edgesAt, const TopoDS_Edge& edge);

// Whether the band of the given widths about any of the edges reaches a line where the solid
// touches itself, an edge between more than two faces (a box standing on the block's rim of a
// pocket, its side flush with the pocket's wall): the kernel's blend there ends the process.
bool HsBandReachesTouch(const TopTools_IndexedDataMapOfShapeListOfShape& facesOf, const std::vector<TopoDS_Edge>& edges,
                        const std::vector<double>& widths);

// The edges the kernel's blend of the given ones runs along: each contour, the given edge
// with the tangent edges the kernel goes on to (a block's edge on along a post's edge flush
// with it), whose ends the blend ends at. The given edges alone where it cannot tell.
std::vector<TopoDS_Edge> HsContourEdges(const TopoDS_Shape& shape, const std::vector<TopoDS_Edge>& edges);

// Whether a contour of the round (its edges with their radii added to the maker, which goes on
// along tangent edges) runs around a convex arc narrower than its radius: the rim of a stud, or
// an earlier round of a corner smaller than it, between a plane across the arc's axis and a
// wall coaxial with it. The band on the plane would pass the arc's centre; the kernel's round
// there fails, makes a shape that crosses itself, or ends the process.
bool HsBandPastCentre(const BRepFilletAPI_MakeFillet& maker, const TopoDS_Shape& shape,
                      const std::vector<std::pair<double, TopoDS_Edge>>& radii);

// Whether an open contour of the round ends on a round face narrower than the round's radius
// and tangent to a face beside it (an earlier round's band; a hole's wall is not): the band
// would stand out past the face it ends on, and the kernel's end there is no blend's (it
// fails on one form of the shape and answers on another).
bool HsEndOnNarrowerBand(const BRepFilletAPI_MakeFillet& maker, const TopoDS_Shape& shape,
                         const std::vector<std::pair<double, TopoDS_Edge>>& radii);
