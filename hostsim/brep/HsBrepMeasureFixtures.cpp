/*
 * Builds small Open CASCADE faces, shells and solids with awkward geometry, each from fixed
 * numbers in metres, so a call gives a fresh shape and shares no state with the others. Two
 * surface makers feed several of the faces: one turns a torus into a spline with shifted knots,
 * the other wraps a cubic patch round a grid of poles. Plain boundaries are left to
 * BRepBuilderAPI_MakeFace, which makes the edges itself. Odd boundaries are put together by hand
 * with BRep_Builder, which stores what it is given without testing it, so closed flags, parameter
 * curves and tolerances have to be set in these functions.
 */
#include "hostsim/brep/HsBrepMeasureFixtures.h"

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Tool.hxx>
#include <ElSLib.hxx>
#include <GeomAPI.hxx>
#include <Geom_BezierCurve.hxx>
#include <Geom_BezierSurface.hxx>
#include <Geom_Circle.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_OffsetCurve.hxx>
#include <Geom_OffsetSurface.hxx>
#include <Geom_Plane.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Pln.hxx>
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
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Ax3.hxx>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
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
    // If the full turn comes back periodic in u, this makes it an ordinary spline whose first and
    // last knots are plain ends, which the shift below leaves alone.
    if (spline->IsUPeriodic()) spline->SetUNotPeriodic();
    auto uneven = [](int n, auto knot) {
        TColStd_Array1OfReal knots(1, n);
        for (int i = 1; i <= n; ++i) {
            // Even inner knots move forward and odd ones back by 0.3 of the gap before them, read
            // from the old knots. Knots 0, 1, 2, 3, 4 become 0, 1.3, 1.7, 3.3, 4. With even gaps
            // two neighbours close in by at most 0.6 of a gap, so the order, which the spline
            // insists on, is kept.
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

namespace {

// The poles of CollapsedSidePatch; pinched also draws the first row into the origin.
TColgp_Array2OfPnt CollapsedSidePoles(bool pinched) {
    const double s = 0.001;
    const int n = 6;
    const gp_XYZ apex(0.5 * s, s, 0.25 * s);
    TColgp_Array2OfPnt poles(1, n, 1, n);
    for (int i = 1; i <= n; ++i) {
        const double x = double(i - 1) / (n - 1);
        // The first column is an arch along x, 1 mm long and 0.15 mm high; the columns after it
        // shrink in a straight blend towards the apex.
        const gp_XYZ base(x * s, 0, 0.15 * s * std::sin(M_PI * x));
        for (int j = 1; j <= n; ++j) {
            const double t = double(j - 1) / (n - 1);
            gp_XYZ p = base * (1 - t) + apex * t;
            // The factor t * (1 - t) is zero at both ends, so the ripple spares the arch and the
            // apex. At t = 0.4 it lifts odd rows by 0.024 mm and lowers even ones by as much.
            p.SetZ(p.Z() + 0.1 * s * t * (1 - t) * (i % 2 ? 1 : -1)); // a ripple across
            if (j == n) p = apex;
            // This comes after the apex is set, so the first row's last pole is the origin too,
            // and the side at the end of v starts there instead of at the apex.
            if (pinched && i == 1) p = gp_XYZ(0, 0, 0);
            poles(i, j) = gp_Pnt(p);
        }
    }
    return poles;
}

// Cubic with one inner knot each way; rational: weights from 1 to 50, unevenly spread.
Handle(Geom_BSplineSurface) CubicPatch(const TColgp_Array2OfPnt& poles, bool rational) {
    TColStd_Array1OfReal knots(1, 4);
    TColStd_Array1OfInteger mults(1, 4);
    // Knots 0, 1/3, 2/3, 1 with multiplicities 4, 1, 1, 4 sum to 10, which is 6 poles + degree 3 +
    // 1. The poles must therefore be 6 by 6; the constructor throws on another count.
    for (int k = 1; k <= 4; ++k)
        knots(k) = (k - 1) / 3.0, mults(k) = k == 1 || k == 4 ? 4 : 1;
    if (!rational) return new Geom_BSplineSurface(poles, knots, knots, mults, mults, 3, 3);
    TColStd_Array2OfReal weights(poles.LowerRow(), poles.UpperRow(), poles.LowerCol(), poles.UpperCol());
    // The remainder runs from 0 to 4, so the weights are 1, 13.25, 25.5, 37.75 or 50. Row 1 starts
    // with 10 % 5 = 0, weight 1, and goes on with 13 % 5 = 3, weight 37.75.
    for (int i = weights.LowerRow(); i <= weights.UpperRow(); ++i)
        for (int j = weights.LowerCol(); j <= weights.UpperCol(); ++j)
            weights(i, j) = 1.0 + 49.0 * ((7 * i + 3 * j) % 5) / 4.0;
    return new Geom_BSplineSurface(poles, weights, knots, knots, mults, mults, 3, 3);
}

} // namespace

TopoDS_Face CollapsedSidePatch() {
    // The tolerance given to MakeFace is the one by which it recognises a side shrunk to a point
    // and gives it a degenerated edge.
    return BRepBuilderAPI_MakeFace(CubicPatch(CollapsedSidePoles(false), false), kTolerance).Face();
}

TopoDS_Face OffsetOfPinchedPatch(bool rational) {
    // Geom_OffsetSurface refuses a basis that is not C1. The simple inner knots of the cubic keep
    // it C2, so both the plain and the rational patch are accepted.
    const Handle(Geom_Surface) offset =
        new Geom_OffsetSurface(CubicPatch(CollapsedSidePoles(true), rational), kPinchedOffset);
    return BRepBuilderAPI_MakeFace(offset, kTolerance).Face();
}

TopoDS_Face RationalTorusRim() {
    // At v = 0 the tube is 2.9 mm from the axis at z = 0; at v = pi / 2 it is 2.5 mm from it at z
    // = 0.4 mm.
    const Handle(Geom_BSplineSurface) spline = UnevenTorusSpline(M_PI / 2);
    double u0, u1, v0, v1;
    spline->Bounds(u0, u1, v0, v1);
    return BRepBuilderAPI_MakeFace(spline, u0, u1, v0, v1, kTolerance).Face();
}

TopoDS_Face MicroEdgePlate() {
    // The cut runs from (side, side - cut) to (side - cut, side), so its length is cut * sqrt(2),
    // which is kMicroEdge again.
    const double side = kPlateSide, cut = kMicroEdge / std::sqrt(2.0);
    // The x direction is square to the normal (1 - 1 + 0 = 0), so the frame takes it unchanged.
    const gp_Ax3 frame(gp_Pnt(0.02, 0.01, 0.005), gp_Dir(1, 1, 2), gp_Dir(1, -1, 0));
    auto at = [&](double x, double y) {
        return gp_Pnt(frame.Location().XYZ() + frame.XDirection().XYZ() * x + frame.YDirection().XYZ() * y);
    };
    BRepBuilderAPI_MakePolygon polygon(at(0, 0), at(side, 0), at(side, side - cut), at(side - cut, side));
    // The constructor takes at most four points, so the fifth corner is added here, before Close
    // joins it to the first.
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
        // The loop is an ellipse about the middle of the parameter range. It stays between 20 and
        // 80 percent of the range both ways and so keeps clear of the borders where the tube meets
        // itself.
        return gp_Pnt2d(u0 + (u1 - u0) * (0.5 + 0.3 * std::cos(a)),
                        v0 + (v1 - v0) * (0.5 + 0.3 * std::sin(a)));
    };
    const int arcs = 3, samples = 120;
    std::vector<TopoDS_Vertex> corners;
    for (int k = 0; k < arcs; ++k) {
        const gp_Pnt2d uv = loop(2 * M_PI * k / arcs);
        // Neighbouring arcs get the same vertex object, which is what joins their edges into one
        // loop.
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
            // The last sample of one arc is the first of the next: k = 0, i = 120 and k = 1, i = 0
            // both give a third of a turn.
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
        // Eight steps to each sample interval, 960 in all, also look between the fitted points,
        // where the two curves are free to part. The factor 1.5 leaves a margin: a gap of 2
        // micrometres gives a tolerance of 3.
        for (int i = 0; i <= 8 * samples; ++i) {
            const double t = double(i) / (8 * samples);
            const gp_Pnt2d uv = pcurve->Value(t);
            tolerance = std::max(tolerance, 1.5 * curve->Value(t).Distance(surface->Value(uv.X(), uv.Y())));
        }
        // MakeEdge looks for each corner on the curve, so the fit has to end on the corners. The
        // remainder leads the last arc, k = 2, back to corner 0.
        TopoDS_Edge edge = BRepBuilderAPI_MakeEdge(curve, corners[k], corners[(k + 1) % arcs]);
        builder.UpdateEdge(edge, pcurve, face, tolerance);
        builder.Add(wire, edge);
    }
    // BRep_Builder does not work out whether a wire closes, so the flag is set by hand.
    wire.Closed(true);
    builder.Add(face, wire);
    // A vertex may not have a smaller tolerance than its edges. Theirs may have grown above, so
    // the corners are raised to match.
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
            // Neighbouring points are 20 / 29, about 0.69 radians, apart in the sine, which puts
            // some nine points on each wave.
            grid(i, j) = gp_Pnt(x * s, y * s, 0.1 * s * std::sin(20 * x) * std::cos(17 * y));
        }
    GeomAPI_PointsToBSplineSurface fit;
    fit.Interpolate(grid);
    double u0, u1, v0, v1;
    fit.Surface()->Bounds(u0, u1, v0, v1);
    return BRepBuilderAPI_MakeFace(fit.Surface(), u0, u1, v0, v1, kTolerance).Face();
}

TopoDS_Shell ShellOf(std::initializer_list<TopoDS_Face> faces) {
    BRep_Builder builder;
    TopoDS_Shell shell;
    builder.MakeShell(shell);
    // The faces are only collected, not sewn: those that touch share no edges, and each stays
    // where it was built.
    for (const TopoDS_Face& face : faces)
        builder.Add(shell, face);
    return shell;
}

TopoDS_Shell MeasureShell() {
    return ShellOf({CollapsedSidePatch(), RationalTorusRim(), MicroEdgePlate(), ApproximatePCurveFace()});
}

namespace {

// A face on a cylinder about z of radius kRimMajor, a quarter turn wide and kPlateSide high.
TopoDS_Face QuarterCylinder() {
    return BRepBuilderAPI_MakeFace(new Geom_CylindricalSurface(gp_Ax3(gp::XOY()), kRimMajor), 0, M_PI / 2, 0,
                                   kPlateSide, kTolerance)
        .Face();
}

// A face on the plane z = 0 bounded by a loop of the edges in turn.
TopoDS_Face PlaneFace(std::initializer_list<TopoDS_Edge> edges) {
    // The edges must come in order, each already turned the way the loop runs; nothing here sorts
    // or checks them.
    BRep_Builder builder;
    TopoDS_Wire wire;
    builder.MakeWire(wire);
    for (const TopoDS_Edge& edge : edges)
        builder.Add(wire, edge);
    wire.Closed(true);
    TopoDS_Face face;
    // No parameter curves are needed here, since Open CASCADE derives them from the 3D curves when
    // the surface is a plane.
    builder.MakeFace(face, new Geom_Plane(gp::XOY()), kTolerance);
    builder.Add(face, wire);
    return face;
}

} // namespace

TopoDS_Face QuarterCylinderMissingPCurve() {
    TopoDS_Face face = QuarterCylinder();
    for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next()) {
        const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
        double first = 0, last = 0;
        const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
        if (!curve.IsNull() && curve->IsKind(STANDARD_TYPE(Geom_Circle))) {
            // A null curve removes the one stored for this face. The edge shares its data with the
            // face, so the change shows there; leaving the loop at once keeps the other arc whole.
            BRep_Builder().UpdateEdge(edge, Handle(Geom2d_Curve)(), face, kTolerance);
            break;
        }
    }
    return face;
}

TopoDS_Face UnboundedCylinder() {
    TopoDS_Face face;
    // Only the surface is taken over. The limits of the quarter turn lived in the edges, so this
    // cylinder has no end along z.
    BRep_Builder().MakeFace(face, BRep_Tool::Surface(QuarterCylinder()), kTolerance);
    return face;
}

TopoDS_Face SquareWithoutSurface() {
    const double s = kPlateSide;
    TopoDS_Face face;
    BRep_Builder builder;
    // The empty face has to be made first, since a wire cannot be added to a null shape.
    builder.MakeFace(face);
    builder.Add(face, BRepBuilderAPI_MakePolygon(gp_Pnt(0, 0, 0), gp_Pnt(s, 0, 0), gp_Pnt(s, s, 0),
                                                 gp_Pnt(0, s, 0), true)
                          .Wire());
    return face;
}

TopoDS_Face NotANumberPatch() {
    const double s = 0.001;
    TColgp_Array2OfPnt poles(1, 4, 1, 4);
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j)
            poles(i, j) = gp_Pnt(s * (i - 1) / 3, s * (j - 1) / 3, 0.1 * s * ((i + j) % 2));
    // The face holds this same surface by handle, so the pole changed below changes the face as
    // well. Pole (2, 3) lies in neither an outer row nor an outer column, and those alone shape
    // the sides of a Bezier patch.
    Handle(Geom_BezierSurface) surface = new Geom_BezierSurface(poles);
    const TopoDS_Face face = BRepBuilderAPI_MakeFace(surface, kTolerance).Face();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    surface->SetPole(2, 3, gp_Pnt(nan, nan, nan)); // after the edges are made from the sound patch
    return face;
}

TopoDS_Solid FlatSolid() {
    const double s = kPlateSide;
    BRep_Builder builder;
    TopoDS_Solid solid;
    builder.MakeSolid(solid);
    // The builder puts the shell into the solid without asking whether it closes.
    builder.Add(solid, ShellOf({BRepBuilderAPI_MakeFace(gp_Pln(gp::XOY()), 0, s, 0, s).Face()}));
    return solid;
}

TopoDS_Face Slit() {
    const TopoDS_Vertex a = BRepBuilderAPI_MakeVertex(gp_Pnt(0, 0, 0));
    const TopoDS_Vertex b = BRepBuilderAPI_MakeVertex(gp_Pnt(kPlateSide, 0, 0));
    // Both edges use the same two vertices, so the loop a to b to a closes although it encloses
    // nothing.
    return PlaneFace({BRepBuilderAPI_MakeEdge(a, b).Edge(), BRepBuilderAPI_MakeEdge(b, a).Edge()});
}

TopoDS_Face OffsetEdgePlate(bool boundable) {
    const double s = 0.001;
    TColgp_Array1OfPnt poles(1, 4);
    poles(1) = poles(2) = gp_Pnt(0, 0, 0); // the tangent vanishes at the start
    poles(3) = gp_Pnt(0.5 * s, 0.3 * s, 0), poles(4) = gp_Pnt(s, 0, 0);
    const Handle(Geom_Curve) offset = new Geom_OffsetCurve(new Geom_BezierCurve(poles), 0.05 * s, gp::DZ());
    // The parameter curve through the offset's points at the same parameters; its start
    // is the offset's limit there.
    const int samples = 100;
    TColgp_Array1OfPnt2d uvs(1, samples + 1);
    TColStd_Array1OfReal parameters(1, samples + 1);
    for (int i = 0; i <= samples; ++i) {
        // At parameter 0 the basis curve has no tangent and so no offset direction; at 1e-12 it
        // has one, and the point is as good as the limit.
        const gp_Pnt p = offset->Value(i == 0 ? 1e-12 : double(i) / samples);
        // The plane's u and v axes are x and y, so the point's coordinates serve as its
        // parameters.
        uvs(i + 1) = gp_Pnt2d(p.X(), p.Y());
        parameters(i + 1) = double(i) / samples;
    }
    const Handle(Geom2d_BSplineCurve) pcurve =
        Geom2dAPI_PointsToBSpline(uvs, parameters, 3, 8, GeomAbs_C2, 1e-12).Curve();
    const gp_Pln plane(gp::XOY());
    const Handle(Geom_Curve) curve = boundable ? GeomAPI::To3d(pcurve, plane) : offset;

    auto vertex = [&](const gp_Pnt2d& uv) {
        return BRepBuilderAPI_MakeVertex(ElSLib::Value(uv.X(), uv.Y(), plane)).Vertex();
    };
    // The ends come from the parameter curve, so the offset curve is not evaluated at its start
    // and both variants get the same corners.
    const TopoDS_Vertex a = vertex(pcurve->Value(0)), b = vertex(pcurve->Value(1)),
                        c = vertex(gp_Pnt2d(0.5 * s, -0.5 * s));
    BRep_Builder builder;
    TopoDS_Edge side;
    // The edge is built by hand because BRep_Builder only stores the curve, while MakeEdge would
    // evaluate it at the ends.
    builder.MakeEdge(side, curve, kTolerance);
    builder.Add(side, a.Oriented(TopAbs_FORWARD));
    builder.Add(side, b.Oriented(TopAbs_REVERSED));
    builder.Range(side, 0, 1, true);
    // Round the plate counter-clockwise: down from the curve's start, across, and back along it.
    TopoDS_Face face = PlaneFace({BRepBuilderAPI_MakeEdge(a, c).Edge(), BRepBuilderAPI_MakeEdge(c, b).Edge(),
                                  TopoDS::Edge(side.Reversed())});
    // The parameter curve is stored against the face's surface, so the face must exist first. The
    // reversed edge in its loop shares data with side and receives the curve too.
    builder.UpdateEdge(side, pcurve, face, kTolerance);
    return face;
}

TopoDS_Shape TouchedPlate(bool alongSide) {
    const TopoDS_Shape plate = BRepPrimAPI_MakeBox(kTouchedX, kTouchedY, kTouchedZ).Shape();
    // The axes follow from the plate's size: 0.033 - 0.003 = 0.03 is kTouchedX, and -0.001 + 0.001
    // = 0 is the front. If the plate or a radius changes, they must change with it, or the
    // cylinder cuts in or misses.
    const gp_Ax2 axis(alongSide ? gp_Pnt(0.033, 0.019, 0.005) : gp_Pnt(0.027, -0.001, 0), gp::DZ());
    const TopoDS_Shape tool = BRepPrimAPI_MakeCylinder(axis, alongSide ? 0.003 : 0.001, 0.005).Shape();
    return BRepAlgoAPI_Cut(plate, tool).Shape();
}

TopoDS_Face SquareWithOutsideEdge() {
    const double s = kPlateSide;
    TopoDS_Face square = BRepBuilderAPI_MakeFace(gp_Pln(gp::XOY()), 0, s, 0, s).Face();
    TopoDS_Edge outside = BRepBuilderAPI_MakeEdge(gp_Pnt(2 * s, 0, 0), gp_Pnt(3 * s, s, 0)).Edge();
    // The orientation is set before the edge is added, because the wire keeps it as it is at that
    // moment.
    outside.Orientation(TopAbs_EXTERNAL);
    BRep_Builder builder;
    TopoDS_Wire wire;
    builder.MakeWire(wire);
    builder.Add(wire, outside);
    builder.Add(square, wire);
    return square;
}

} // namespace HsBrepFixtures
