// Faces on given surface patches and edges on given curves, for the tests and the
// benchmark of the recognisers: the analytic forms the host reports only as splines,
// freeform splines, and the near misses that must not be taken for analytic ones.
//
//   TopoDS_Face f = HsBrepPatches::BSplineFaceOn(new Geom_CylindricalSurface(gp_Ax3(), 5), 0, 3, 0, 10);
//   HsBrepBody* body = HsBrepFixtures::NewBody(HsBrepShape{f, {}});
//
// A spline face is bounded by the spline's own parameter range, which is the patch.
#pragma once

#include <vector>

#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Pnt.hxx>

namespace HsBrepPatches {

// The patch [u0, u1] x [v0, v1] of the surface, as it is.
TopoDS_Face FaceOn(const Handle(Geom_Surface) & surface, double u0, double u1, double v0, double v1);
// The same patch converted to a B-spline surface.
TopoDS_Face BSplineFaceOn(const Handle(Geom_Surface) & surface, double u0, double u1, double v0, double v1);
// The B-spline surface through a grid of points (rows of constant v).
TopoDS_Face InterpolatedFace(const std::vector<std::vector<gp_Pnt>>& rows);

// The arc [t0, t1] of the curve, as it is and as a B-spline curve.
TopoDS_Edge EdgeOn(const Handle(Geom_Curve) & curve, double t0, double t1);
TopoDS_Edge BSplineEdgeOn(const Handle(Geom_Curve) & curve, double t0, double t1);
// The B-spline curve through the points, also as an edge; the curve is the profile of
// the swept surfaces of the tests (Geom_SurfaceOfLinearExtrusion, Geom_SurfaceOfRevolution).
Handle(Geom_Curve) InterpolatedCurve(const std::vector<gp_Pnt>& points);
TopoDS_Edge InterpolatedEdge(const std::vector<gp_Pnt>& points);
// The polyline through the points with parameters 0, 1, 2, ... at its corners.
TopoDS_Edge PolylineEdge(const std::vector<gp_Pnt>& points);

// A torus about the z axis through the origin whose spine radius may be below its tube
// radius (self-intersecting): the circle of the tube, centred on the x axis in the xz
// plane and starting at +x, revolved. u is the turn about z, v the angle on the tube.
Handle(Geom_Surface) RevolvedTorus(double spine, double tube);
// A cylinder about z whose cross-section is an ellipse of semi-axes a (along x) and b.
Handle(Geom_Surface) EllipticCylinder(double a, double b);

} // namespace HsBrepPatches
