/*
 * Builds test shapes with Open CASCADE and counts the attribute values on a body. The shapes are
 * solids made by sweeping, cutting, splitting or blending, and flat sheets of one or two faces;
 * several take a parameter that moves, bends or tilts one detail and leaves the rest alone. Each
 * builder ends in Named, directly or through SweptProfile or Plate, so every face of a result is
 * listed under one feature name. No state is kept between calls.
 */
#include "hostsim/brep/HsBrepCompareFixtures.h"

#include <algorithm>
#include <cmath>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_NurbsConvert.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepFilletAPI_MakeChamfer.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <TopTools_ListOfShape.hxx>
#include <gp_Pnt2d.hxx>
#include <BRepFeat_SplitShape.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <Geom_Circle.hxx>
#include <TopExp_Explorer.hxx>
#include <BRep_Tool.hxx>
#include <TopoDS.hxx>
#include <gp_Circ.hxx>
#include <gp_Pln.hxx>
#include <gp_Trsf.hxx>

#include "hostsim/brep/HsBrep.h"

namespace HsBrepCompareFixtures {

namespace {

// Must come last in a builder: cuts, splits and blends make new faces, so the list has to be taken
// from the finished shape.
HsBrepShape Named(const TopoDS_Shape& shape) {
    HsBrepShape result{shape, {}};
    TopExp_Explorer faces(shape, TopAbs_FACE);
    for (; faces.More(); faces.Next())
        result.features.emplace_back(TopoDS::Face(faces.Current()), L"Extrude1");
    return result;
}

// A profile in the plane y = 0 swept kBoxY along y.
HsBrepShape SweptProfile(const TopoDS_Wire& profile) {
    // The true accepts only a plane as the surface, so the profile has to be closed and flat.
    const TopoDS_Face face = BRepBuilderAPI_MakeFace(profile, true).Face();
    return Named(BRepPrimAPI_MakePrism(face, gp_Vec(0, HsBrepFixtures::kBoxY, 0)).Shape());
}

} // namespace

// Holes of radius 2 fill a square grid of 10 by 10 cells row by row, one at the centre of each
// cell. The hole with index moved is shifted by dx along x; an index outside 0 to holes - 1 shifts
// none.
HsBrepShape Plate(int holes, int moved, double dx) {
    // The smallest square grid that holds all holes: 9 holes give side 3 and width 30, while 10
    // give side 4 and width 40 with the last row empty. No holes still gives one 10 by 10 cell.
    int side = 1;
    while (side * side < holes)
        ++side;
    const double width = 10.0 * side;
    BRepBuilderAPI_MakeFace face(gp_Pln(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)),
                                 BRepBuilderAPI_MakePolygon(gp_Pnt(0, 0, 0), gp_Pnt(width, 0, 0),
                                                            gp_Pnt(width, width, 0), gp_Pnt(0, width, 0), true)
                                     .Wire());
    for (int i = 0; i < holes; ++i) {
        // With 9 holes, index 4 is column 1, row 1, so its centre is (15 + dx, 15). In the last
        // column dx must stay below 3, or the hole reaches the plate's border.
        const double x = 10.0 * (i % side) + 5.0 + (i == moved ? dx : 0.0);
        const double y = 10.0 * (i / side) + 5.0;
        // Clockwise seen from +z: a hole in the face.
        const gp_Circ circle(gp_Ax2(gp_Pnt(x, y, 0), gp_Dir(0, 0, -1)), 2.0);
        face.Add(BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(circle).Edge()).Wire());
    }
    return Named(BRepPrimAPI_MakePrism(face.Face(), gp_Vec(0, 0, 5.0), false, true).Shape());
}

// The pair differs only in hole holes / 2, the middle one for 9 holes (index 4). With no holes the
// two plates are alike.
std::pair<HsBrepShape, HsBrepShape> Plates(int holes, double dx) {
    return {Plate(holes), Plate(holes, holes / 2, dx)};
}

HsBrepShape BoxWithSplitTop() {
    using namespace HsBrepFixtures;
    const TopoDS_Shape box = Box().shape;
    TopoDS_Face top;
    // The top is the face whose vertices all lie at kBoxZ. It is taken from the same box that is
    // given to the splitter, which knows only the faces of its own shape.
    for (TopExp_Explorer faces(box, TopAbs_FACE); faces.More(); faces.Next()) {
        const TopoDS_Face f = TopoDS::Face(faces.Current());
        TopExp_Explorer vertices(f, TopAbs_VERTEX);
        bool allTop = true;
        for (; vertices.More(); vertices.Next())
            allTop = allTop && std::fabs(BRep_Tool::Pnt(TopoDS::Vertex(vertices.Current())).Z() - kBoxZ) < 1e-9;
        if (allTop) top = f;
    }
    BRepFeat_SplitShape split(box);
    // The cutting edge lies in the top face and runs from border to border at half of kBoxX, so it
    // divides the face into two.
    split.Add(BRepBuilderAPI_MakeEdge(gp_Pnt(kBoxX / 2, 0, kBoxZ), gp_Pnt(kBoxX / 2, kBoxY, kBoxZ)).Edge(), top);
    split.Build();
    return Named(split.Shape());
}

// The arc bulges 0.2 outward from the side y = 0 and keeps its end points, so both variants have
// the same four corners. Each edge is added where the last one ended, since the wire takes only
// edges that connect to it.
HsBrepShape SquareSheet(bool arcSide) {
    const gp_Pnt a(0, 0, 0), b(1, 0, 0), c(1, 1, 0), d(0, 1, 0);
    BRepBuilderAPI_MakeWire wire;
    if (arcSide)
        wire.Add(BRepBuilderAPI_MakeEdge(GC_MakeArcOfCircle(a, gp_Pnt(0.5, -0.2, 0), b).Value()).Edge());
    else
        wire.Add(BRepBuilderAPI_MakeEdge(a, b).Edge());
    wire.Add(BRepBuilderAPI_MakeEdge(b, c).Edge());
    wire.Add(BRepBuilderAPI_MakeEdge(c, d).Edge());
    wire.Add(BRepBuilderAPI_MakeEdge(d, a).Edge());
    return Named(BRepBuilderAPI_MakeFace(gp_Pln(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), wire.Wire()).Face());
}

HsBrepShape RectangleSheet(double x0, double y0, double x1, double y1, double z, bool down) {
    const TopoDS_Wire wire =
        BRepBuilderAPI_MakePolygon(gp_Pnt(x0, y0, z), gp_Pnt(x1, y0, z), gp_Pnt(x1, y1, z), gp_Pnt(x0, y1, z), true)
            .Wire();
    const TopoDS_Face face = BRepBuilderAPI_MakeFace(gp_Pln(gp_Pnt(0, 0, z), gp_Dir(0, 0, 1)), wire).Face();
    // Reversing flips only the orientation: the face then looks towards -z with the same plane and
    // outline.
    return Named(down ? TopoDS::Face(face.Reversed()) : face);
}

// An upright rectangle in the plane at x, facing +x, given by two opposite corners in y and z.
HsBrepShape WallSheet(double x, double y0, double z0, double y1, double z1) {
    const TopoDS_Wire wire =
        BRepBuilderAPI_MakePolygon(gp_Pnt(x, y0, z0), gp_Pnt(x, y1, z0), gp_Pnt(x, y1, z1), gp_Pnt(x, y0, z1), true)
            .Wire();
    return Named(BRepBuilderAPI_MakeFace(gp_Pln(gp_Pnt(x, 0, 0), gp_Dir(1, 0, 0)), wire).Face());
}

// Both cuts halve the square's area. The diagonal joins existing corners and gives two triangles
// with 4 vertices and 5 edges in all; the other cut adds two vertices and gives two rectangles
// with 6 vertices and 7 edges.
HsBrepShape SplitSquareSheet(bool diagonal) {
    const TopoDS_Shape square = SquareSheet().shape;
    TopoDS_Face face;
    for (TopExp_Explorer faces(square, TopAbs_FACE); faces.More(); faces.Next())
        face = TopoDS::Face(faces.Current());
    BRepFeat_SplitShape split(square);
    const gp_Pnt from = diagonal ? gp_Pnt(0, 0, 0) : gp_Pnt(0.5, 0, 0);
    const gp_Pnt to = diagonal ? gp_Pnt(1, 1, 0) : gp_Pnt(0.5, 1, 0);
    split.Add(BRepBuilderAPI_MakeEdge(from, to).Edge(), face);
    split.Build();
    return Named(split.Shape());
}

HsBrepShape BoxWithHoleOfRadius(double radius) {
    using namespace HsBrepFixtures;
    // The cylinder runs from -0.01 to kBoxZ + 0.01, so its end faces do not coincide with the
    // box's faces, a case that is delicate for Boolean operations.
    BRepPrimAPI_MakeCylinder tool(gp_Ax2(gp_Pnt(kBoxX / 2, kBoxY / 2, -0.01), gp::DZ()), radius, kBoxZ + 0.02);
    return Named(BRepAlgoAPI_Cut(Box().shape, tool.Shape()).Shape());
}

// Only the top edge at x = kBoxX moves by rise, so the top tilts about its edge at x = 0. A rise
// of 0 gives the plain box, and rise must stay above -kBoxZ.
HsBrepShape BoxWithTurnedTop(double rise) {
    using namespace HsBrepFixtures;
    return SweptProfile(BRepBuilderAPI_MakePolygon(gp_Pnt(0, 0, 0), gp_Pnt(kBoxX, 0, 0),
                                                   gp_Pnt(kBoxX, 0, kBoxZ + rise), gp_Pnt(0, 0, kBoxZ), true)
                            .Wire());
}

// The top is an arc through its middle point, swept into part of a cylinder. A negative height
// makes it sag; zero is not allowed, because three points on a line define no circle.
HsBrepShape BoxWithArchedTop(double height) {
    using namespace HsBrepFixtures;
    const gp_Pnt a(0, 0, 0), b(kBoxX, 0, 0), c(kBoxX, 0, kBoxZ), d(0, 0, kBoxZ);
    BRepBuilderAPI_MakeWire wire;
    wire.Add(BRepBuilderAPI_MakeEdge(a, b).Edge());
    wire.Add(BRepBuilderAPI_MakeEdge(b, c).Edge());
    wire.Add(BRepBuilderAPI_MakeEdge(GC_MakeArcOfCircle(c, gp_Pnt(kBoxX / 2, 0, kBoxZ + height), d).Value()).Edge());
    wire.Add(BRepBuilderAPI_MakeEdge(d, a).Edge());
    return SweptProfile(wire.Wire());
}

namespace {

// The edges of the shape whose ends both lie at the height z.
std::vector<TopoDS_Edge> EdgesAtHeight(const TopoDS_Shape& shape, double z) {
    std::vector<TopoDS_Edge> out;
    // The explorer reaches an edge once through each face that uses it, so an edge between two
    // faces is listed twice. The chamfer and fillet builders ignore an edge they already hold.
    for (TopExp_Explorer e(shape, TopAbs_EDGE); e.More(); e.Next()) {
        const TopoDS_Edge edge = TopoDS::Edge(e.Current());
        bool level = true;
        for (TopExp_Explorer v(edge, TopAbs_VERTEX); v.More(); v.Next())
            level = level && std::fabs(BRep_Tool::Pnt(TopoDS::Vertex(v.Current())).Z() - z) < 1e-9;
        if (level) out.push_back(edge);
    }
    return out;
}

// The shape with every tool cut away in one operation.
TopoDS_Shape CutAll(const TopoDS_Shape& shape, const TopTools_ListOfShape& tools) {
    TopTools_ListOfShape arguments;
    arguments.Append(shape);
    // The default constructor computes nothing, so arguments and tools must both be set before
    // Build.
    BRepAlgoAPI_Cut cut;
    cut.SetArguments(arguments);
    cut.SetTools(tools);
    cut.Build();
    return cut.Shape();
}

} // namespace

// The order matters: the upright corners are rounded first, then the top and bottom rims that now
// run around them are blended, then the grooves are cut. Each step looks up its edges in the
// result of the step before. The positions along the sides are fixed in millimetres, so a change
// to the box size must keep them on flat areas.
HsBrepShape DimpledSplineBlock() {
    using namespace HsBrepFixtures;
    // Built in millimetres, where the kernel's blending tolerances suit the sizes, and
    // scaled to metres at the end.
    const double x = kBoxX * 1000, y = kBoxY * 1000, z = kBoxZ * 1000;
    const TopoDS_Shape box = BRepPrimAPI_MakeBox(x, y, z).Shape();
    // Fillets whose radius swells from 9 to 12 halfway up: free-form surfaces.
    BRepFilletAPI_MakeFillet corners(box);
    for (const TopoDS_Edge& e : EdgesAlongZAtCorners(box)) {
        double first = 0, last = 0;
        BRep_Tool::Range(e, first, last);
        // Each point pairs a parameter on the edge with a radius, so the ends come from the edge's
        // own range.
        TColgp_Array1OfPnt2d radii(1, 3);
        radii(1) = gp_Pnt2d(first, 9.0);
        radii(2) = gp_Pnt2d((first + last) / 2, 12.0);
        radii(3) = gp_Pnt2d(last, 9.0);
        corners.Add(radii, e);
    }
    BRepFilletAPI_MakeChamfer top(corners.Shape());
    for (const TopoDS_Edge& e : EdgesAtHeight(corners.Shape(), z))
        top.Add(4.0, e);
    BRepFilletAPI_MakeFillet bottom(top.Shape());
    for (const TopoDS_Edge& e : EdgesAtHeight(top.Shape(), 0.0))
        bottom.Add(4.0, e);
    // Two ring grooves 4 deep in the top, each leaving an island of the top face.
    TopTools_ListOfShape rings;
    for (double cx : {30.0, 70.0}) {
        // The tool starts 4 below the top and is 10 high, so it sticks out 6 above. Radii 9 and 6
        // leave a groove 3 wide.
        const gp_Ax2 axis(gp_Pnt(cx, y / 2, z - 4.0), gp::DZ());
        rings.Append(
            BRepAlgoAPI_Cut(BRepPrimAPI_MakeCylinder(axis, 9.0, 10.0).Shape(), BRepPrimAPI_MakeCylinder(axis, 6.0, 10.0).Shape())
                .Shape());
    }
    // Converting before the dimples are cut turns the block's flat and round faces into splines,
    // while the dimples keep true spherical surfaces.
    const TopoDS_Shape splines = BRepBuilderAPI_NurbsConvert(CutAll(bottom.Shape(), rings), true).Shape();
    // Each dimple: a sphere of radius 5 whose centre stands 2 outside a flat side.
    constexpr double r = 5.0, out = 2.0;
    TopTools_ListOfShape spheres;
    auto dimple = [&](double px, double py, double pz) {
        // A dimple is 5 - 2 = 3 deep, with a rim radius of sqrt(25 - 4), about 4.6. Centred 20
        // from a corner it starts at about 15.4, clear of the fillet, which takes up at most 12.
        spheres.Append(BRepPrimAPI_MakeSphere(gp_Pnt(px, py, pz), r).Shape());
    };
    // The loops place 35 dimples here, 6 on the top and 8 on the two ends, 49 in all. Neighbours
    // on a side are at least 15 apart, so their rims do not meet.
    for (double px : {20.0, 35.0, 50.0, 65.0, 80.0}) {
        for (double py : {20.0, 40.0, 60.0})
            dimple(px, py, -out);
        for (double pz : {20.0, 40.0}) {
            dimple(px, -out, pz);
            dimple(px, y + out, pz);
        }
    }
    for (double px : {30.0, 50.0, 70.0}) {
        dimple(px, 15.0, z + out);
        dimple(px, 65.0, z + out);
    }
    for (double py : {25.0, 55.0}) {
        for (double pz : {20.0, 40.0}) {
            dimple(-out, py, pz);
            dimple(x + out, py, pz);
        }
    }
    gp_Trsf metres;
    metres.SetScale(gp::Origin(), 0.001);
    return Named(BRepBuilderAPI_Transform(CutAll(splines, spheres), metres, true).Shape());
}

// Sums the values on the body and on its faces, edges and vertices, leaving out those whose
// definition is in except, matched by pointer. An object with no body behind it gives 0, the same
// as a body without values.
int AttributeValueCount(IUnknown* unknown, const std::vector<const IKvAttributeDef*>& except) {
    HsBrepBody* body = HsBrepBodyOf(unknown);
    if (!body) return 0;
    int n = 0;
    auto count = [&](const HsBrepAttributes& entity) {
        for (const auto& value : entity.AttributeValues())
            if (std::find(except.begin(), except.end(), value.first) == except.end()) ++n;
    };
    count(*body);
    for (HsBrepFace* face : body->Faces())
        count(*face);
    for (HsBrepEdge* edge : body->Edges())
        count(*edge);
    for (HsBrepVertex* vertex : body->Vertices())
        count(*vertex);
    return n;
}

} // namespace HsBrepCompareFixtures
