/*
 * Builds test shapes with the kernel's primitives and operations while recording which feature
 * each face belongs to. A history starts with a base shape whose faces all have one owner, and
 * each operation is then passed through Apply. The Apply overloads lead into one another: the
 * operation becomes a function that lists what was made of a face, this becomes a function that
 * names a face's owner, and the last overload rebuilds the list of names from it. Each step must
 * work on the shape the history holds at that moment, because the kernel's records refer to that
 * shape's own faces and edges.
 */
#include "hostsim/brep/HsBrepFixtures.h"

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <GeomAPI_PointsToBSpline.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <BRepFilletAPI_MakeChamfer.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <BRepTools.hxx>
#include <ShapeUpgrade_ShapeDivideClosed.hxx>
#include <BRep_Tool.hxx>
#include <GeomConvert.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <NCollection_DataMap.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ShapeMapHasher.hxx>
#include <TopoDS.hxx>
#include <gp_Ax2.hxx>

#include <cmath>

HsBrepHistory::HsBrepHistory(const TopoDS_Shape& base, const std::wstring& feature) {
    result_.shape = base;
    for (TopExp_Explorer e(base, TopAbs_FACE); e.More(); e.Next())
        result_.features.emplace_back(TopoDS::Face(e.Current()), feature);
}

// With no tools given, faces cut by a tool have no recorded owner, so they fall to feature.
void HsBrepHistory::Apply(BRepBuilderAPI_MakeShape& operation, const std::wstring& feature) {
    Apply(operation, feature, {});
}

// Shape() throws when the operation has failed. That happens before anything is stored, so the
// history keeps its former shape.
void HsBrepHistory::Apply(BRepBuilderAPI_MakeShape& operation, const std::wstring& feature,
                          const std::vector<Tool>& tools) {
    Apply(operation.Shape(), operation, feature, tools);
}

void HsBrepHistory::Apply(const TopoDS_Shape& next, BRepBuilderAPI_MakeShape& operation,
                          const std::wstring& feature, const std::vector<Tool>& tools) {
    // The return type must be spelled out: a plain lambda would return a copy of the list, and the
    // reference handed on would dangle. The kernel may reuse the list for its next answer, so each
    // one is used up before the next face is asked about.
    Apply(next, [&](const TopoDS_Shape& face) -> const TopTools_ListOfShape& { return operation.Modified(face); },
          feature, tools);
}

void HsBrepHistory::Apply(const TopoDS_Shape& next, const Modified& modified, const std::wstring& feature,
                          const std::vector<Tool>& tools) {
    // Each old face, and what the operation made of it, keeps the first owner met;
    // then each tool's faces and what the operation made of them.
    NCollection_DataMap<TopoDS_Shape, const std::wstring*, TopTools_ShapeMapHasher> owners;
    // The map compares faces by their geometry and place, not by orientation, so a tool's face
    // that the cut turned inside out still finds its owner. The face itself is bound too, because
    // Modified gives an empty list for a face left unchanged.
    auto own = [&](const TopoDS_Shape& face, const std::wstring* owner) {
        if (!owners.IsBound(face)) owners.Bind(face, owner);
        for (const TopoDS_Shape& m : modified(face))
            if (!owners.IsBound(m)) owners.Bind(m, owner);
    };
    // The shape's old faces go first, so a face made from both an old face and a tool's face stays
    // with the older feature.
    for (const auto& old : result_.features)
        own(old.first, &old.second);
    for (const Tool& tool : tools)
        for (TopExp_Explorer e(tool.shape, TopAbs_FACE); e.More(); e.Next())
            own(e.Current(), tool.feature);
    // The owners are pointers to strings in result_.features and in the tools. They stay valid
    // through this call because the last overload replaces result_ only when all names are copied.
    Apply(
        next,
        [&owners](const TopoDS_Shape& face) -> const std::wstring* {
            const std::wstring* const* owner = owners.Seek(face);
            return owner ? *owner : nullptr;
        },
        feature);
}

// Every face of next is listed once, even when two solids share it. The new list is built aside
// and stored at the end, since owner may point into the old one, and since an exception then
// leaves the history as it was.
void HsBrepHistory::Apply(const TopoDS_Shape& next, const OwnerOf& owner, const std::wstring& feature) {
    HsFaceFeatureNames named;
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(next, TopAbs_FACE, faces);
    for (int i = 1; i <= faces.Extent(); ++i) {
        const TopoDS_Face face = TopoDS::Face(faces(i));
        const std::wstring* by = owner(face);
        named.emplace_back(face, by ? *by : feature);
    }
    result_.shape = next;
    result_.features = std::move(named);
}

namespace HsBrepFixtures {

std::vector<TopoDS_Edge> EdgesAlongZAtCorners(const TopoDS_Shape& shape) {
    Bnd_Box bounds;
    // Optimal bounds without triangulation or shape tolerances lie close to the true extents.
    // Bounds widened by tolerances could miss the corner test.
    BRepBndLib::AddOptimal(shape, bounds, false, false);
    double x0, y0, z0, x1, y1, z1;
    bounds.Get(x0, y0, z0, x1, y1, z1);
    const double tol = 1e-6;
    auto near = [tol](double p, double q) { return std::fabs(p - q) < tol; };
    std::vector<TopoDS_Edge> out;
    TopTools_IndexedMapOfShape edges;
    TopExp::MapShapes(shape, TopAbs_EDGE, edges);
    for (int i = 1; i <= edges.Extent(); ++i) {
        TopoDS_Vertex a, b;
        TopExp::Vertices(TopoDS::Edge(edges(i)), a, b);
        // A closed edge, such as a hole's rim, has one vertex at both ends and cannot run along z.
        if (a.IsNull() || b.IsNull() || a.IsSame(b)) continue;
        const gp_Pnt p = BRep_Tool::Pnt(a), q = BRep_Tool::Pnt(b);
        const bool alongZ = near(p.X(), q.X()) && near(p.Y(), q.Y());
        // For a box of 0.1 by 0.08 the corners are (0, 0), (0.1, 0), (0, 0.08) and (0.1, 0.08).
        // The seam of a hole of radius 0.01 around (0.05, 0.04) runs along z too but is far from
        // all four.
        const bool corner = (near(p.X(), x0) || near(p.X(), x1)) && (near(p.Y(), y0) || near(p.Y(), y1));
        if (alongZ && corner) out.push_back(TopoDS::Edge(edges(i)));
    }
    return out;
}

namespace {

HsBrepShape Single(const TopoDS_Shape& shape, const wchar_t* feature) {
    return HsBrepHistory(shape, feature).Result();
}

// The edges must come from the very shape the operation was constructed with, because the kernel
// finds them by identity.
template <class Operation> void AddVerticalBoxEdges(const TopoDS_Shape& shape, Operation add) {
    for (const TopoDS_Edge& e : EdgesAlongZAtCorners(shape))
        add(e);
}

// The tool runs from z = -0.01 to 0.07 through a box from 0 to 0.06. The overshoot keeps its end
// faces from coinciding with the box's faces, so that only its side leaves a face in the result.
void CutHole(HsBrepHistory& history) {
    BRepPrimAPI_MakeCylinder tool(gp_Ax2(gp_Pnt(kBoxX / 2, kBoxY / 2, -0.01), gp::DZ()), kHoleRadius,
                                  kBoxZ + 0.02);
    BRepAlgoAPI_Cut cut(history.Result().shape, tool.Shape());
    history.Apply(cut, L"Hole1");
}

// Edges are added before Build, which computes all rounds at once. The box's faces are only
// trimmed and stay with Extrude1, while the new rounds have no owner and become Fillet1.
void Fillet(HsBrepHistory& history) {
    BRepFilletAPI_MakeFillet fillet(history.Result().shape);
    AddVerticalBoxEdges(history.Result().shape, [&](const TopoDS_Edge& e) { fillet.Add(kFilletRadius, e); });
    fillet.Build();
    history.Apply(fillet, L"Fillet1");
}

} // namespace

HsBrepShape Box(double x, double y, double z) {
    return Single(BRepPrimAPI_MakeBox(x, y, z).Shape(), L"Extrude1");
}
HsBrepShape Cylinder(double radius, double height) {
    return Single(BRepPrimAPI_MakeCylinder(radius, height).Shape(), L"Extrude1");
}
HsBrepShape SplitCylinder() {
    // The sizes repeat Cylinder's defaults. One split point cuts the closed side face in two,
    // which gives four faces where the plain cylinder has three.
    ShapeUpgrade_ShapeDivideClosed divide(BRepPrimAPI_MakeCylinder(0.02, 0.05).Shape());
    divide.SetNbSplitPoints(1);
    divide.Perform();
    return Single(divide.Result(), L"Extrude1");
}
HsBrepShape Cone(double radius1, double radius2, double height) {
    return Single(BRepPrimAPI_MakeCone(radius1, radius2, height).Shape(), L"Revolve1");
}
HsBrepShape Sphere(double radius) {
    return Single(BRepPrimAPI_MakeSphere(radius).Shape(), L"Revolve1");
}
HsBrepShape Torus(double major, double minor) {
    return Single(BRepPrimAPI_MakeTorus(major, minor).Shape(), L"Revolve1");
}

HsBrepShape BoxWithHole() {
    HsBrepHistory history(Box().shape, L"Extrude1");
    CutHole(history);
    return history.Result();
}

HsBrepShape FilletedBox() {
    HsBrepHistory history(Box().shape, L"Extrude1");
    Fillet(history);
    return history.Result();
}

HsBrepShape ChamferedBox() {
    HsBrepHistory history(Box().shape, L"Extrude1");
    BRepFilletAPI_MakeChamfer chamfer(history.Result().shape);
    AddVerticalBoxEdges(history.Result().shape,
                        [&](const TopoDS_Edge& e) { chamfer.Add(kChamferDistance, e); });
    chamfer.Build();
    history.Apply(chamfer, L"Chamfer1");
    return history.Result();
}

// The fillet starts from the shape with the hole, so its edges are looked up there. The result has
// 6 box faces, 1 hole wall and 4 rounds.
HsBrepShape FilletedBoxWithHole() {
    HsBrepHistory history(Box().shape, L"Extrude1");
    CutHole(history);
    Fillet(history);
    return history.Result();
}

// Both cuts use one feature name, and the second works on the result of the first. The holes span
// x 0.02 to 0.04 and 0.06 to 0.08, so they do not touch.
HsBrepShape BoxWithTwoHoles() {
    HsBrepHistory history(Box().shape, L"Extrude1");
    for (double x : {0.03, 0.07}) {
        BRepPrimAPI_MakeCylinder tool(gp_Ax2(gp_Pnt(x, kBoxY / 2, -0.01), gp::DZ()), kHoleRadius,
                                      kBoxZ + 0.02);
        BRepAlgoAPI_Cut cut(history.Result().shape, tool.Shape());
        history.Apply(cut, L"Hole1");
    }
    return history.Result();
}

HsBrepShape DrilledCylinder() {
    HsBrepHistory history(Cylinder().shape, L"Extrude1");
    // The tool runs from y = -0.05 to 0.05, well beyond the cylinder's radius of 0.02 on both
    // sides.
    BRepPrimAPI_MakeCylinder tool(gp_Ax2(gp_Pnt(0, -0.05, 0.025), gp::DY()), 0.005, 0.1);
    BRepAlgoAPI_Cut cut(history.Result().shape, tool.Shape());
    history.Apply(cut, L"Hole1");
    return history.Result();
}

// The six corners give six side faces, and the two ends of the sweep make eight.
HsBrepShape LBlock() {
    BRepBuilderAPI_MakePolygon profile;
    for (const gp_Pnt& p : {gp_Pnt(0, 0, 0), gp_Pnt(0.1, 0, 0), gp_Pnt(0.1, 0, 0.02), gp_Pnt(0.02, 0, 0.02),
                            gp_Pnt(0.02, 0, 0.06), gp_Pnt(0, 0, 0.06)})
        profile.Add(p);
    profile.Close();
    const TopoDS_Face face = BRepBuilderAPI_MakeFace(profile.Wire(), true).Face();
    return Single(BRepPrimAPI_MakePrism(face, gp_Vec(0, 0.08, 0)).Shape(), L"Extrude1");
}

namespace {
// A B-spline arc in the plane z = 0, bending one way, that no analytic kind describes.
TopoDS_Edge ProfileArc() {
    TColgp_Array1OfPnt points(1, 5);
    // The slopes between the points grow from 0.4 through 0.8 and 1.4 to 2.4, so the arc has no
    // inflection. x stays positive, so turning it about the y axis does not touch the axis.
    const double xs[5] = {0.01, 0.02, 0.03, 0.04, 0.05}, ys[5] = {0.0, 0.004, 0.012, 0.026, 0.05};
    for (int i = 0; i < 5; ++i)
        points(i + 1) = gp_Pnt(xs[i], ys[i], 0.0);
    return BRepBuilderAPI_MakeEdge(Handle(Geom_Curve)(GeomAPI_PointsToBSpline(points).Curve())).Edge();
}
} // namespace

HsBrepShape ExtrudedFace() {
    return Single(BRepPrimAPI_MakePrism(ProfileArc(), gp_Vec(0, 0, 0.03)).Shape(), L"Extrude1");
}

HsBrepShape RevolvedFace() {
    return Single(BRepPrimAPI_MakeRevol(ProfileArc(), gp_Ax1(gp::Origin(), gp::DY())).Shape(), L"Revolve1");
}

std::pair<HsBrepShape, HsBrepShape> BoxesDifferingInOneFace() {
    return {Box(), Box(kBoxX, kBoxY, kBoxZ + 0.01)};
}

// Only the UV box is kept: holes and slanted boundaries of the face are not carried over. The box
// also makes a finite patch of an unbounded surface such as a plane, which could not be converted
// whole.
TopoDS_Face BSplineCopy(const TopoDS_Face& face) {
    double u0, u1, v0, v1;
    BRepTools::UVBounds(face, u0, u1, v0, v1);
    Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
    Handle(Geom_BSplineSurface) spline =
        GeomConvert::SurfaceToBSplineSurface(new Geom_RectangularTrimmedSurface(surface, u0, u1, v0, v1));
    // The spline's parameters may differ from the original's: bound it by its own range.
    double su0, su1, sv0, sv1;
    spline->Bounds(su0, su1, sv0, sv1);
    TopoDS_Face copy = BRepBuilderAPI_MakeFace(spline, su0, su1, sv0, sv1, 1e-7).Face();
    // MakeFace gives a forward face, so the original's orientation is put back to keep the side it
    // faces.
    return TopoDS::Face(copy.Oriented(face.Orientation()));
}

// Needs an edge with a 3D curve. The copy runs from first to last along that curve, whatever the
// edge's orientation.
TopoDS_Edge BSplineCopy(const TopoDS_Edge& edge) {
    double first, last;
    Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
    Handle(Geom_BSplineCurve) spline =
        GeomConvert::CurveToBSplineCurve(new Geom_TrimmedCurve(curve, first, last));
    return BRepBuilderAPI_MakeEdge(Handle(Geom_Curve)(spline)).Edge();
}

HsBrepBody* NewBody(const HsBrepShape& shape) {
    return HsMakeTransient<HsBrepBody>(shape.shape, shape.features);
}

} // namespace HsBrepFixtures
