/*
 * Builds two very small shapes, one assembled by hand and one by modelling operations. The band
 * goes bottom up: shared vertices, then edges that carry both a space curve and a line in the
 * cylinder's parameter plane, then one wire in a fixed order, then the face. The stepped part is a
 * box that passes through two cuts and a fillet, each taking the history's latest result and being
 * applied to it before the next begins.
 */
#include "hostsim/brep/HsBrepSmallFixtures.h"

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepLib.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_Line.hxx>
#include <Geom_Circle.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Line.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Ax2.hxx>
#include <gp_Ax3.hxx>

#include <cmath>

namespace HsBrepFixtures {

HsBrepShape SeamCrossingBand(double radius, double height) {
    const double tol = 1e-9;
    Handle(Geom_CylindricalSurface) surface = new Geom_CylindricalSurface(gp_Ax3(gp::XOY()), radius);
    const TopoDS_Vertex low0 = BRepBuilderAPI_MakeVertex(gp_Pnt(radius, 0, 0));
    const TopoDS_Vertex lowPi = BRepBuilderAPI_MakeVertex(gp_Pnt(-radius, 0, 0));
    const TopoDS_Vertex high0 = BRepBuilderAPI_MakeVertex(gp_Pnt(radius, 0, height));
    const TopoDS_Vertex highPi = BRepBuilderAPI_MakeVertex(gp_Pnt(-radius, 0, height));
    Handle(Geom_Circle) low = new Geom_Circle(gp_Ax2(gp::Origin(), gp::DZ(), gp::DX()), radius);
    Handle(Geom_Circle) high = new Geom_Circle(gp_Ax2(gp_Pnt(0, 0, height), gp::DZ(), gp::DX()), radius);
    // Arcs along u at height v; the circle's parameter is the surface's u.
    auto arc = [&](const Handle(Geom_Circle) & circle, const TopoDS_Vertex& a, const TopoDS_Vertex& b,
                   double u0, double u1, double v) {
        TopoDS_Edge e = BRepBuilderAPI_MakeEdge(circle, a, b, u0, u1);
        // The line maps t to (t, v), so edge and surface parameters agree. The second arc of a
        // ring therefore ends at u = 2 pi, although its end vertex is the one at u = 0.
        BRep_Builder().UpdateEdge(e, new Geom2d_Line(gp_Pnt2d(0, v), gp_Dir2d(1, 0)), surface, TopLoc_Location(),
                                  tol);
        return e;
    };
    const TopoDS_Edge high1 = arc(high, high0, highPi, 0, M_PI, height);
    const TopoDS_Edge high2 = arc(high, highPi, high0, M_PI, 2 * M_PI, height);
    const TopoDS_Edge low1 = arc(low, low0, lowPi, 0, M_PI, 0);
    const TopoDS_Edge low2 = arc(low, lowPi, low0, M_PI, 2 * M_PI, 0);
    // The seam runs up; used forward at u = 2 pi and reversed at u = 0.
    TopoDS_Edge seam =
        BRepBuilderAPI_MakeEdge(new Geom_Line(gp_Pnt(radius, 0, 0), gp::DZ()), low0, high0, 0, height);
    BRep_Builder().UpdateEdge(seam, new Geom2d_Line(gp_Pnt2d(2 * M_PI, 0), gp_Dir2d(0, 1)),
                              new Geom2d_Line(gp_Pnt2d(0, 0), gp_Dir2d(0, 1)), surface, TopLoc_Location(), tol);

    BRep_Builder builder;
    TopoDS_Wire wire;
    builder.MakeWire(wire);
    // In the parameter plane the uses run (pi, h), (0, h), (0, 0), (pi, 0), (2 pi, 0), (2 pi, h)
    // and back to (pi, h): counterclockwise, with the face on the left. Another order or
    // orientation would break this chain.
    for (const TopoDS_Shape& use : {high1.Reversed(), seam.Reversed(), TopoDS_Shape(low1), TopoDS_Shape(low2),
                                    TopoDS_Shape(seam), high2.Reversed()})
        builder.Add(wire, use);
    // The builder only collects edges and does not work out closure, so the flag is set by hand.
    wire.Closed(true);
    TopoDS_Face face;
    builder.MakeFace(face, surface, tol);
    builder.Add(face, wire);
    BRepLib::SameParameter(face, tol);
    return {face, {}};
}

namespace {

// What a step takes away: everything beyond x0 and above z0.
TopoDS_Shape StepTool(double x0, double z0) {
    // The tool overshoots the part in y, from -0.002 to 0.004 against 0 to 0.002, and also beyond
    // +x and the top. Only its faces at x0 and z0 therefore cut new faces.
    return BRepPrimAPI_MakeBox(gp_Pnt(x0, -kSmallY, z0), gp_Pnt(2 * kSmallX, 2 * kSmallY, 2 * kSmallZ)).Shape();
}

} // namespace

HsBrepShape SmallSteppedPart() {
    HsBrepHistory history(BRepPrimAPI_MakeBox(kSmallX, kSmallY, kSmallZ).Shape(), L"Extrude1");
    BRepAlgoAPI_Cut upper(history.Result().shape, StepTool(kLedgeAt, kLedgeZ));
    history.Apply(upper, L"Cut1");
    // Starts at x = 0.001002 and z = 0.000499, so of the first cut's floor at z = 0.0005 only the
    // strip from x = 0.001 remains as the ledge.
    BRepAlgoAPI_Cut lower(history.Result().shape, StepTool(kLedgeAt + kLedgeWidth, kLedgeZ - kLedgeStep));
    history.Apply(lower, L"Cut2");
    BRepFilletAPI_MakeFillet fillet(history.Result().shape);
    TopTools_IndexedMapOfShape edges;
    // The map holds an edge shared by two faces once, where a walk over the faces would meet it
    // twice. Its indices start at one.
    TopExp::MapShapes(history.Result().shape, TopAbs_EDGE, edges);
    for (int i = 1; i <= edges.Extent(); ++i) {
        TopoDS_Vertex a, b;
        TopExp::Vertices(TopoDS::Edge(edges(i)), a, b);
        const gp_Pnt p = BRep_Tool::Pnt(a), q = BRep_Tool::Pnt(b);
        // The part has no negative coordinates, so upper bounds are enough. Both ends must pass:
        // the bottom edge from (0, 0, 0) to (0.002, 0, 0) fails on its far end, and only the
        // upright edge at the origin is left.
        if (p.X() < 1e-12 && p.Y() < 1e-12 && q.X() < 1e-12 && q.Y() < 1e-12)
            fillet.Add(kSmallFilletRadius, TopoDS::Edge(edges(i)));
    }
    fillet.Build();
    history.Apply(fillet, L"Fillet1");
    return history.Result();
}

} // namespace HsBrepFixtures
