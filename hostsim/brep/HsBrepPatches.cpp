/*
 * Builds single faces and edges from geometry that is either kept in its given form or turned into
 * a B-spline. Patches and arcs are trimmed to their parameter range before conversion, and the
 * resulting spline's full range then bounds the face or edge. Point input is interpolated, or
 * joined by straight segments for a polyline. The two surface makers at the end return bare
 * surfaces without a face, which a caller can pass to the face functions with a range of its
 * choice. The functions share no state apart from one tolerance constant.
 */
#include "hostsim/brep/HsBrepPatches.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <GeomAPI_Interpolate.hxx>
#include <GeomAPI_PointsToBSplineSurface.hxx>
#include <GeomConvert.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TColgp_HArray1OfPnt.hxx>
#include <gp_Ax1.hxx>
#include <gp_Ax2.hxx>

namespace HsBrepPatches {

namespace {

// Serves both as the tolerance for degenerate boundaries when a face is made and as the least
// distance between neighbouring points in curve interpolation.
constexpr double kTolerance = 1e-7;

TopoDS_Face FaceOnSpline(const Handle(Geom_BSplineSurface) & spline) {
    double u0, u1, v0, v1;
    spline->Bounds(u0, u1, v0, v1);
    return BRepBuilderAPI_MakeFace(spline, u0, u1, v0, v1, kTolerance).Face();
}

} // namespace

TopoDS_Face FaceOn(const Handle(Geom_Surface) & surface, double u0, double u1, double v0, double v1) {
    return BRepBuilderAPI_MakeFace(surface, u0, u1, v0, v1, kTolerance).Face();
}

TopoDS_Face BSplineFaceOn(const Handle(Geom_Surface) & surface, double u0, double u1, double v0, double v1) {
    // Trimming comes first because a plane or a cylinder is unbounded, and only a finite patch can
    // become a B-spline.
    return FaceOnSpline(
        GeomConvert::SurfaceToBSplineSurface(new Geom_RectangularTrimmedSurface(surface, u0, u1, v0, v1)));
}

TopoDS_Face InterpolatedFace(const std::vector<std::vector<gp_Pnt>>& rows) {
    // The first row sets the width, so there must be at least one row and none may be shorter than
    // the first. The grid is one-based with u as its first index: of two rows of three points,
    // rows[1][2] goes to grid(3, 2).
    const int nv = static_cast<int>(rows.size()), nu = static_cast<int>(rows.front().size());
    TColgp_Array2OfPnt grid(1, nu, 1, nv);
    for (int j = 0; j < nv; ++j)
        for (int i = 0; i < nu; ++i)
            grid(i + 1, j + 1) = rows[j][i];
    GeomAPI_PointsToBSplineSurface fit;
    fit.Interpolate(grid);
    return FaceOnSpline(fit.Surface());
}

TopoDS_Edge EdgeOn(const Handle(Geom_Curve) & curve, double t0, double t1) {
    return BRepBuilderAPI_MakeEdge(curve, t0, t1).Edge();
}

TopoDS_Edge BSplineEdgeOn(const Handle(Geom_Curve) & curve, double t0, double t1) {
    const Handle(Geom_BSplineCurve) spline =
        GeomConvert::CurveToBSplineCurve(new Geom_TrimmedCurve(curve, t0, t1));
    return BRepBuilderAPI_MakeEdge(Handle(Geom_Curve)(spline)).Edge();
}

Handle(Geom_Curve) InterpolatedCurve(const std::vector<gp_Pnt>& points) {
    Handle(TColgp_HArray1OfPnt) array = new TColgp_HArray1OfPnt(1, static_cast<int>(points.size()));
    for (size_t i = 0; i < points.size(); ++i)
        array->SetValue(static_cast<int>(i) + 1, points[i]);
    // The false asks for a non-periodic curve, even if the first and last points coincide. Perform
    // has to run before the curve is read.
    GeomAPI_Interpolate fit(array, false, kTolerance);
    fit.Perform();
    return Handle(Geom_Curve)(fit.Curve());
}

TopoDS_Edge InterpolatedEdge(const std::vector<gp_Pnt>& points) {
    return BRepBuilderAPI_MakeEdge(InterpolatedCurve(points)).Edge();
}

TopoDS_Edge PolylineEdge(const std::vector<gp_Pnt>& points) {
    const int n = static_cast<int>(points.size());
    TColgp_Array1OfPnt poles(1, n);
    TColStd_Array1OfReal knots(1, n);
    TColStd_Array1OfInteger mults(1, n);
    for (int i = 1; i <= n; ++i) {
        poles(i) = points[i - 1];
        knots(i) = i - 1;
        // A degree 1 spline needs multiplicities that add up to poles + 2, hence the doubled end
        // knots. Four points give knots 0, 1, 2, 3 with multiplicities 2, 1, 1, 2, and parameter
        // 1.5 is the middle of the second segment.
        mults(i) = i == 1 || i == n ? 2 : 1;
    }
    return BRepBuilderAPI_MakeEdge(Handle(Geom_Curve)(new Geom_BSplineCurve(poles, knots, mults, 1))).Edge();
}

Handle(Geom_Surface) RevolvedTorus(double spine, double tube) {
    // The tube circle in the xz plane: its normal is -y so that it starts at +x and
    // turns towards +z.
    const gp_Ax2 plane(gp_Pnt(spine, 0, 0), gp_Dir(0, -1, 0), gp_Dir(1, 0, 0));
    // With spine 2 and tube 3 the circle spans x = -1 to 5, so it crosses the axis and the
    // revolved surface cuts itself.
    return new Geom_SurfaceOfRevolution(new Geom_Circle(plane, tube),
                                        gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)));
}

Handle(Geom_Surface) EllipticCylinder(double a, double b) {
    // The ellipse takes its major radius first and along the frame's x direction, so the frame is
    // turned when b is larger. For a = 1 and b = 3 the major radius 3 lies along y, and u = 0 is
    // at (0, 3, 0) instead of on the x axis.
    const bool xMajor = a >= b;
    const gp_Ax2 frame(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1), xMajor ? gp_Dir(1, 0, 0) : gp_Dir(0, 1, 0));
    return new Geom_SurfaceOfLinearExtrusion(new Geom_Ellipse(frame, xMajor ? a : b, xMajor ? b : a),
                                             gp_Dir(0, 0, 1));
}

} // namespace HsBrepPatches
