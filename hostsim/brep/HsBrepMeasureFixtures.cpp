#include "hostsim/brep/HsBrepMeasureFixtures.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepLib.hxx>
#include <BRep_Builder.hxx>
#include <Geom2dAPI_PointsToBSpline.hxx>
#include <GeomAPI_PointsToBSpline.hxx>
#include <GeomAPI_PointsToBSplineSurface.hxx>
#include <GeomConvert.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Ax3.hxx>

#include <algorithm>
#include <cmath>
#include <vector>

namespace HsBrepFixtures {

namespace {

constexpr double kTolerance = 1e-7;

// A torus tube turned once about z, from v = 0 to vTo, as a rational B-spline of
// Bezier spans whose inner knots are moved off their even spacing: the same surface,
// but the speed of its parameters jumps where the spans meet, as files from other
// systems often have it.
Handle(Geom_BSplineSurface) UnevenTorusSpline(double vTo) {
    Handle(Geom_Surface) torus = new Geom_ToroidalSurface(gp_Ax3(gp::XOY()), kRimMajor, kRimMinor);
    Handle(Geom_BSplineSurface) spline =
        GeomConvert::SurfaceToBSplineSurface(new Geom_RectangularTrimmedSurface(torus, 0, 2 * M_PI, 0, vTo));
    if (spline->IsUPeriodic()) spline->SetUNotPeriodic();
    auto uneven = [](int n, auto knot) {
        TColStd_Array1OfReal knots(1, n);
        for (int i = 1; i <= n; ++i) {
            const double step = i > 1 && i < n ? 0.3 * (knot(i) - knot(i - 1)) * (i % 2 ? -1 : 1) : 0.0;
            knots(i) = knot(i) + step;
        }
        return knots;
    };
    spline->SetUKnots(uneven(spline->NbUKnots(), [&](int i) { return spline->UKnot(i); }));
    spline->SetVKnots(uneven(spline->NbVKnots(), [&](int i) { return spline->VKnot(i); }));
    return spline;
}

} // namespace

TopoDS_Face CollapsedSidePatch() {
    const double s = 0.001;
    const int n = 6;
    const gp_XYZ apex(0.5 * s, s, 0.25 * s);
    TColgp_Array2OfPnt poles(1, n, 1, n);
    for (int i = 1; i <= n; ++i) {
        const double x = double(i - 1) / (n - 1);
        const gp_XYZ base(x * s, 0, 0.15 * s * std::sin(M_PI * x));
        for (int j = 1; j <= n; ++j) {
            const double t = double(j - 1) / (n - 1);
            gp_XYZ p = base * (1 - t) + apex * t;
            p.SetZ(p.Z() + 0.1 * s * t * (1 - t) * (i % 2 ? 1 : -1)); // a ripple across
            poles(i, j) = gp_Pnt(j == n ? apex : p);
        }
    }
    TColStd_Array1OfReal knots(1, 4);
    TColStd_Array1OfInteger mults(1, 4);
    for (int k = 1; k <= 4; ++k)
        knots(k) = (k - 1) / 3.0, mults(k) = k == 1 || k == 4 ? 4 : 1;
    Handle(Geom_BSplineSurface) surface = new Geom_BSplineSurface(poles, knots, knots, mults, mults, 3, 3);
    return BRepBuilderAPI_MakeFace(surface, kTolerance).Face();
}

TopoDS_Face RationalTorusRim() {
    const Handle(Geom_BSplineSurface) spline = UnevenTorusSpline(M_PI / 2);
    double u0, u1, v0, v1;
    spline->Bounds(u0, u1, v0, v1);
    return BRepBuilderAPI_MakeFace(spline, u0, u1, v0, v1, kTolerance).Face();
}

TopoDS_Face MicroEdgePlate() {
    const double side = kPlateSide, cut = kMicroEdge / std::sqrt(2.0);
    const gp_Ax3 frame(gp_Pnt(0.02, 0.01, 0.005), gp_Dir(1, 1, 2), gp_Dir(1, -1, 0));
    auto at = [&](double x, double y) {
        return gp_Pnt(frame.Location().XYZ() + frame.XDirection().XYZ() * x + frame.YDirection().XYZ() * y);
    };
    BRepBuilderAPI_MakePolygon polygon(at(0, 0), at(side, 0), at(side, side - cut), at(side - cut, side));
    polygon.Add(at(0, side));
    polygon.Close();
    return BRepBuilderAPI_MakeFace(polygon.Wire(), true).Face();
}

TopoDS_Face ApproximatePCurveFace() {
    const Handle(Geom_BSplineSurface) surface = UnevenTorusSpline(2 * M_PI);
    double u0, u1, v0, v1;
    surface->Bounds(u0, u1, v0, v1);
    // A loop in the parameter plane across the spans, mapped onto the surface.
    auto loop = [&](double a) {
        return gp_Pnt2d(u0 + (u1 - u0) * (0.5 + 0.3 * std::cos(a)),
                        v0 + (v1 - v0) * (0.5 + 0.3 * std::sin(a)));
    };
    const int arcs = 3, samples = 120;
    std::vector<TopoDS_Vertex> corners;
    for (int k = 0; k < arcs; ++k) {
        const gp_Pnt2d uv = loop(2 * M_PI * k / arcs);
        corners.push_back(BRepBuilderAPI_MakeVertex(surface->Value(uv.X(), uv.Y())));
    }
    TopoDS_Face face;
    BRep_Builder builder;
    builder.MakeFace(face, surface, kTolerance);
    TopoDS_Wire wire;
    builder.MakeWire(wire);
    for (int k = 0; k < arcs; ++k) {
        // Two fits through the same points of the loop at the same parameters: the
        // 3D curve through their images on the surface, the parameter curve through
        // the points themselves.
        TColgp_Array1OfPnt points(1, samples + 1);
        TColgp_Array1OfPnt2d uvs(1, samples + 1);
        TColStd_Array1OfReal parameters(1, samples + 1);
        for (int i = 0; i <= samples; ++i) {
            const gp_Pnt2d uv = loop(2 * M_PI * (k + double(i) / samples) / arcs);
            uvs(i + 1) = uv;
            points(i + 1) = surface->Value(uv.X(), uv.Y());
            parameters(i + 1) = double(i) / samples;
        }
        const Handle(Geom_BSplineCurve) curve =
            GeomAPI_PointsToBSpline(points, parameters, 3, 5, GeomAbs_C1, kTolerance).Curve();
        const Handle(Geom2d_BSplineCurve) pcurve =
            Geom2dAPI_PointsToBSpline(uvs, parameters, 3, 5, GeomAbs_C1, 1e-6).Curve();
        // The edge's tolerance covers how far its two curves part.
        double tolerance = kTolerance;
        for (int i = 0; i <= 8 * samples; ++i) {
            const double t = double(i) / (8 * samples);
            const gp_Pnt2d uv = pcurve->Value(t);
            tolerance = std::max(tolerance, 1.5 * curve->Value(t).Distance(surface->Value(uv.X(), uv.Y())));
        }
        TopoDS_Edge edge = BRepBuilderAPI_MakeEdge(curve, corners[k], corners[(k + 1) % arcs]);
        builder.UpdateEdge(edge, pcurve, face, tolerance);
        builder.Add(wire, edge);
    }
    wire.Closed(true);
    builder.Add(face, wire);
    BRepLib::UpdateTolerances(face);
    return face;
}

TopoDS_Face FittedWavePatch() {
    const int n = 30;
    const double s = 0.01;
    TColgp_Array2OfPnt grid(1, n, 1, n);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            const double x = double(i - 1) / (n - 1), y = double(j - 1) / (n - 1);
            grid(i, j) = gp_Pnt(x * s, y * s, 0.1 * s * std::sin(20 * x) * std::cos(17 * y));
        }
    GeomAPI_PointsToBSplineSurface fit;
    fit.Interpolate(grid);
    double u0, u1, v0, v1;
    fit.Surface()->Bounds(u0, u1, v0, v1);
    return BRepBuilderAPI_MakeFace(fit.Surface(), u0, u1, v0, v1, kTolerance).Face();
}

TopoDS_Shell MeasureShell() {
    BRep_Builder builder;
    TopoDS_Shell shell;
    builder.MakeShell(shell);
    for (const TopoDS_Face& face :
         {CollapsedSidePatch(), RationalTorusRim(), MicroEdgePlate(), ApproximatePCurveFace()})
        builder.Add(shell, face);
    return shell;
}

} // namespace HsBrepFixtures
