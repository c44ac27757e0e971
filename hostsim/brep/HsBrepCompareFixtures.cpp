#include "hostsim/brep/HsBrepCompareFixtures.h"

#include <algorithm>
#include <cmath>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepFeat_SplitShape.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <Geom_Circle.hxx>
#include <TopExp_Explorer.hxx>
#include <BRep_Tool.hxx>
#include <TopoDS.hxx>
#include <gp_Circ.hxx>
#include <gp_Pln.hxx>

#include "hostsim/brep/HsBrep.h"

namespace HsBrepCompareFixtures {

namespace {

HsBrepShape Named(const TopoDS_Shape& shape) {
    HsBrepShape result{shape, {}};
    TopExp_Explorer faces(shape, TopAbs_FACE);
    for (; faces.More(); faces.Next())
        result.features.emplace_back(TopoDS::Face(faces.Current()), L"Extrude1");
    return result;
}

} // namespace

HsBrepShape Plate(int holes, int moved, double dx) {
    int side = 1;
    while (side * side < holes)
        ++side;
    const double width = 10.0 * side;
    BRepBuilderAPI_MakeFace face(gp_Pln(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)),
                                 BRepBuilderAPI_MakePolygon(gp_Pnt(0, 0, 0), gp_Pnt(width, 0, 0),
                                                            gp_Pnt(width, width, 0), gp_Pnt(0, width, 0), true)
                                     .Wire());
    for (int i = 0; i < holes; ++i) {
        const double x = 10.0 * (i % side) + 5.0 + (i == moved ? dx : 0.0);
        const double y = 10.0 * (i / side) + 5.0;
        // Clockwise seen from +z: a hole in the face.
        const gp_Circ circle(gp_Ax2(gp_Pnt(x, y, 0), gp_Dir(0, 0, -1)), 2.0);
        face.Add(BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(circle).Edge()).Wire());
    }
    return Named(BRepPrimAPI_MakePrism(face.Face(), gp_Vec(0, 0, 5.0), false, true).Shape());
}

std::pair<HsBrepShape, HsBrepShape> Plates(int holes, double dx) {
    return {Plate(holes), Plate(holes, holes / 2, dx)};
}

HsBrepShape BoxWithSplitTop() {
    using namespace HsBrepFixtures;
    const TopoDS_Shape box = Box().shape;
    TopoDS_Face top;
    for (TopExp_Explorer faces(box, TopAbs_FACE); faces.More(); faces.Next()) {
        const TopoDS_Face f = TopoDS::Face(faces.Current());
        TopExp_Explorer vertices(f, TopAbs_VERTEX);
        bool allTop = true;
        for (; vertices.More(); vertices.Next())
            allTop = allTop && std::fabs(BRep_Tool::Pnt(TopoDS::Vertex(vertices.Current())).Z() - kBoxZ) < 1e-9;
        if (allTop) top = f;
    }
    BRepFeat_SplitShape split(box);
    split.Add(BRepBuilderAPI_MakeEdge(gp_Pnt(kBoxX / 2, 0, kBoxZ), gp_Pnt(kBoxX / 2, kBoxY, kBoxZ)).Edge(), top);
    split.Build();
    return Named(split.Shape());
}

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

HsBrepShape RectangleSheet(double x0, double y0, double x1, double y1, double z) {
    const TopoDS_Wire wire =
        BRepBuilderAPI_MakePolygon(gp_Pnt(x0, y0, z), gp_Pnt(x1, y0, z), gp_Pnt(x1, y1, z), gp_Pnt(x0, y1, z), true)
            .Wire();
    return Named(BRepBuilderAPI_MakeFace(gp_Pln(gp_Pnt(0, 0, z), gp_Dir(0, 0, 1)), wire).Face());
}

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
