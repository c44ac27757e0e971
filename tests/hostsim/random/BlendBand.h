// The band a round or bevel of one edge takes from a shape or fills on it, made as a solid
// of its own from its section (a triangle, or a square less a quarter disc), for the
// reference's steps to cut or add by the kernel's Boolean where the kernel's blend fails or
// keeps a sliver of what the band takes. Exact by construction.
//
// The blend runs along the contour the kernel's blend follows from the edge (the tangent
// edges it goes on to), each edge straight or an arc, between two faces at a right angle
// along it (planes; an arc between a plane across its axis and a wall coaxial with it): the
// section is swept along each straight edge and turned about each arc's axis. At an end of
// an open contour each other face there is a plane or a round: a plane square to the
// contour ends the band as it is; one that is not ends it where the kernel ends its blend,
// on that plane carried over the band (a shell's inner top edge on around a corner's arc to
// a bevel of the back wall's inner edge ends under the bevel's plane), the band carried on
// past the end first where its section there reaches into that plane's side (a hole's top
// rim ending at a slant on a wall: the kernel's round runs on to the wall); a round of a sharp
// edge across the contour (a quarter cylinder between faces at a right angle) ends it in
// what that round took, carried over along its axis (a bevel of a shell's inner top edge
// ending where a round of the front wall's inner top edge meets it).
//
//   bool adds = false;
//   double length = 0.0;
//   const TopoDS_Shape band = BlendBand(shape, edge, true, 0.9, &adds, &length);
//   if (!band.IsNull()) BRepAlgoAPI_Cut cut(shape, band); // adds: fuse instead
#pragma once

#include <TopoDS_Edge.hxx>
#include <gp_Pnt.hxx>
#include <TopoDS_Shape.hxx>

// Null for any other contour or end; adds tells whether the band fills a hollow edge,
// length is the contour's length.
TopoDS_Shape BlendBand(const TopoDS_Shape& shape, const TopoDS_Edge& edge, bool round, double size, bool* adds,
                       double* length);

// Whether that band of a blend of the edge, as made, lies wholly inside the box from low to high
// (its bounding box, which may be loose, does): an addition of that box after the blend fills
// whatever the blend took or added, so the part there is as without it.
bool BandWithinBox(const TopoDS_Shape& shape, const TopoDS_Edge& edge, bool round, double size, const gp_Pnt& low,
                   const gp_Pnt& high);
