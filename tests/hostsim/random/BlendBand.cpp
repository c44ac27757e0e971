#include "BlendBand.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <ElCLib.hxx>
#include <ElSLib.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <Precision.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopoDS.hxx>
#include <gp_Lin.hxx>
#include <gp_Pln.hxx>
#include <gp_Trsf.hxx>

namespace {

// The outward normal of a plane or a cylinder at a point on it; false for any other face.
bool OutwardAtPoint(const TopoDS_Shape& face, const gp_Pnt& at, gp_Dir* normal) {
    const BRepAdaptor_Surface surface(TopoDS::Face(face));
    double u = 0.0, v = 0.0;
    if (surface.GetType() == GeomAbs_Plane)
        ElSLib::Parameters(surface.Plane(), at, u, v);
    else if (surface.GetType() == GeomAbs_Cylinder)
        ElSLib::Parameters(surface.Cylinder(), at, u, v);
    else
        return false;
    gp_Pnt p;
    gp_Vec du, dv;
    surface.D1(u, v, p, du, dv);
    const gp_Vec n = du.Crossed(dv);
    if (n.Magnitude() < gp::Resolution()) return false;
    *normal = n;
    if (face.Orientation() == TopAbs_REVERSED) normal->Reverse();
    return true;
}

bool IsPlaneFace(const TopoDS_Shape& face) {
    return BRepAdaptor_Surface(TopoDS::Face(face)).GetType() == GeomAbs_Plane;
}

// One edge of the contour: where the section stands, the outward normals of its two faces
// there, and whether the band there fills a hollow edge.
struct BandEdge {
    TopoDS_Edge edge;
    gp_Pnt start;
    gp_Dir n1, n2;
    bool hollow = false;
};

// The faces' outward normals at a point of the edge, at a right angle to each other and
// to the edge's direction there.
bool SquareAt(const TopTools_ListOfShape& faces, const BRepAdaptor_Curve& curve, double t, gp_Dir* n1,
              gp_Dir* n2) {
    gp_Pnt p;
    gp_Vec along;
    curve.D1(t, p, along);
    if (along.Magnitude() < gp::Resolution() || !OutwardAtPoint(faces.First(), p, n1) ||
        !OutwardAtPoint(faces.Last(), p, n2))
        return false;
    const gp_Dir d(along);
    return n1->IsNormal(*n2, 1e-9) && n1->IsNormal(d, 1e-9) && n2->IsNormal(d, 1e-9);
}

// The edge between two faces at a right angle all along it whose section keeps its shape
// as it is swept along a straight edge (each normal the same along it) or turned about an
// arc's axis (a plane across the axis and a wall coaxial with the arc).
bool MakeBandEdge(const TopoDS_Shape& shape, const TopTools_IndexedDataMapOfShapeListOfShape& facesOf,
                  const TopoDS_Edge& edge, double size, BandEdge* made) {
    if (!facesOf.Contains(edge) || facesOf.FindFromKey(edge).Extent() != 2) return false;
    const TopTools_ListOfShape& faces = facesOf.FindFromKey(edge);
    const BRepAdaptor_Curve curve(edge);
    const double first = curve.FirstParameter(), last = curve.LastParameter();
    gp_Dir n1[3], n2[3];
    for (int i = 0; i < 3; ++i)
        if (!SquareAt(faces, curve, first + (last - first) * i / 2, &n1[i], &n2[i])) return false;
    if (curve.GetType() == GeomAbs_Line) {
        for (int i = 1; i < 3; ++i)
            if (!n1[i].IsParallel(n1[0], 1e-9) || !n2[i].IsParallel(n2[0], 1e-9) || n1[i].Dot(n1[0]) < 0 ||
                n2[i].Dot(n2[0]) < 0)
                return false;
    } else if (curve.GetType() == GeomAbs_Circle) {
        const gp_Ax1 axis = curve.Circle().Axis();
        int plane = 0, wall = 0;
        for (const TopoDS_Shape& f : faces) {
            const BRepAdaptor_Surface surface(TopoDS::Face(f));
            if (surface.GetType() == GeomAbs_Plane &&
                surface.Plane().Axis().Direction().IsParallel(axis.Direction(), Precision::Angular()))
                ++plane;
            else if (surface.GetType() == GeomAbs_Cylinder &&
                     surface.Cylinder().Axis().Direction().IsParallel(axis.Direction(), Precision::Angular()) &&
                     gp_Lin(axis).Distance(surface.Cylinder().Location()) <= Precision::Confusion())
                ++wall;
        }
        if (plane != 1 || wall != 1) return false;
    } else {
        return false;
    }
    // Beside a sharp edge the corner across from the material is air, beside a hollow one
    // material.
    const gp_Pnt middle = curve.Value((first + last) / 2);
    BRepClass3d_SolidClassifier across(shape, middle.Translated(1e-3 * size * (gp_Vec(n1[1]) - gp_Vec(n2[1]))),
                                       1e-7);
    if (across.State() != TopAbs_IN && across.State() != TopAbs_OUT) return false;
    *made = {edge, curve.Value(first), n1[0], n2[0], across.State() == TopAbs_IN};
    return true;
}

// The band's section where the edge starts: a triangle, or a square less a quarter disc.
TopoDS_Shape Section(const BandEdge& e, bool round, double size) {
    const gp_Pnt& a = e.start;
    const double s = e.hollow ? size : -size;
    const gp_Pnt p1 = a.Translated(s * gp_Vec(e.n2)), p2 = a.Translated(s * gp_Vec(e.n1));
    BRepBuilderAPI_MakeWire wire(BRepBuilderAPI_MakeEdge(a, p1).Edge());
    if (round) {
        const gp_Pnt centre = a.Translated(s * (gp_Vec(e.n1) + gp_Vec(e.n2)));
        const gp_Pnt mid = centre.Translated(gp_Vec(centre, a).Normalized() * size);
        wire.Add(BRepBuilderAPI_MakeEdge(GC_MakeArcOfCircle(p1, mid, p2).Value()).Edge());
    } else {
        wire.Add(BRepBuilderAPI_MakeEdge(p1, p2).Edge());
    }
    wire.Add(BRepBuilderAPI_MakeEdge(p2, a).Edge());
    if (!wire.IsDone()) return {};
    return BRepBuilderAPI_MakeFace(wire.Wire(), true).Face();
}

// The band along one edge: its section swept along a straight edge, turned about an arc's axis;
// carried on past its first and last ends by the lengths given (an arc by the angle that
// length takes at the edge).
TopoDS_Shape Piece(const BandEdge& e, bool round, double size, double beforeFirst = 0.0, double afterLast = 0.0) {
    const TopoDS_Shape section = Section(e, round, size);
    if (section.IsNull()) return {};
    const BRepAdaptor_Curve curve(e.edge);
    if (curve.GetType() == GeomAbs_Line) {
        const gp_Vec along(e.start, curve.Value(curve.LastParameter()));
        const gp_Vec unit = along.Normalized();
        gp_Trsf back;
        back.SetTranslation(-beforeFirst * unit);
        return BRepPrimAPI_MakePrism(BRepBuilderAPI_Transform(section, back, true).Shape(),
                                     along + (beforeFirst + afterLast) * unit)
            .Shape();
    }
    const gp_Ax1 axis = curve.Circle().Axis();
    const double radius = curve.Circle().Radius();
    const double before = beforeFirst / radius, span = curve.LastParameter() - curve.FirstParameter();
    gp_Trsf back;
    back.SetRotation(axis, -before);
    BRepPrimAPI_MakeRevol turned(BRepBuilderAPI_Transform(section, back, true).Shape(), axis,
                                 before + span + afterLast / radius);
    return turned.IsDone() ? turned.Shape() : TopoDS_Shape();
}

// Keeps of the piece what lies on the given side of the plane, carried over the band.
bool KeptBesidePlane(const gp_Pln& plane, bool positive, double reach, TopoDS_Shape* piece) {
    const TopoDS_Face sheet = BRepBuilderAPI_MakeFace(plane, -reach, reach, -reach, reach).Face();
    const gp_Vec normal(plane.Axis().Direction());
    const TopoDS_Shape kept = BRepPrimAPI_MakePrism(sheet, normal * (positive ? reach : -reach)).Shape();
    BRepAlgoAPI_Common common(*piece, kept);
    if (!common.IsDone() || common.HasErrors()) return false;
    *piece = common.Shape();
    return true;
}

// Where the end face is a round of a sharp edge (a quarter of a cylinder across the contour,
// between the lines where it meets two faces at a right angle), carried over the band along
// its axis: the piece keeps what that round took there (the square between its axis and
// the two faces less the quarter disc), as the kernel ends its blend on it. The contour's
// end edge runs beside the round, within that square and outside the disc. False for any
// other cylinder.
bool KeptInRound(const TopoDS_Shape& face, const gp_Pnt& inside, const gp_Vec& along, double reach,
                 TopoDS_Shape* piece) {
    const BRepAdaptor_Surface surface(TopoDS::Face(face));
    if (surface.GetType() != GeomAbs_Cylinder) return false;
    const gp_Cylinder cylinder = surface.Cylinder();
    const gp_Ax1 axis = cylinder.Axis();
    const double r = cylinder.Radius();
    if (!gp_Dir(along).IsNormal(axis.Direction(), 1e-9)) return false;
    // The directions from the axis to the two lines the round meets its faces along.
    std::vector<gp_Dir> sides;
    const gp_Lin axisLine(axis);
    for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next()) {
        const BRepAdaptor_Curve curve(TopoDS::Edge(e.Current()));
        if (curve.GetType() != GeomAbs_Line || !curve.Line().Direction().IsParallel(axis.Direction(), 1e-9))
            continue;
        const gp_Pnt on = curve.Value(curve.FirstParameter());
        const gp_Pnt foot = ElCLib::Value(ElCLib::Parameter(axisLine, on), axisLine);
        if (on.Distance(foot) < gp::Resolution()) return false;
        const gp_Dir side(gp_Vec(foot, on));
        if (std::none_of(sides.begin(), sides.end(), [&](const gp_Dir& d) { return d.IsParallel(side, 1e-9); }))
            sides.push_back(side);
    }
    gp_Dir outward;
    if (sides.size() != 2 || !sides[0].IsNormal(sides[1], 1e-9) ||
        !OutwardAtPoint(face, axis.Location().Translated(r * gp_Vec(sides[0])), &outward) ||
        outward.Dot(sides[0]) <= 0)
        return false; // not a quarter round, or a round of a hollow edge
    // The round's square, its x along one side and its y along the other.
    const gp_Dir x = axis.Direction().Crossed(sides[0]).Dot(sides[1]) > 0 ? sides[0] : sides[1];
    const gp_Pnt start = axis.Location().Translated(-reach * gp_Vec(axis.Direction()));
    const gp_Vec v(ElCLib::Value(ElCLib::Parameter(axisLine, inside), axisLine), inside);
    const double tolerance = Precision::Confusion();
    for (const gp_Dir& side : sides)
        if (v.Dot(gp_Vec(side)) < -tolerance || v.Dot(gp_Vec(side)) > r + tolerance) return false;
    if (v.Magnitude() <= r + tolerance) return false;
    const gp_Ax2 frame(start, axis.Direction(), x);
    const TopoDS_Shape square = BRepPrimAPI_MakeBox(frame, r, r, 2 * reach).Shape();
    BRepAlgoAPI_Cut taken(square, BRepPrimAPI_MakeCylinder(frame, r, 2 * reach).Shape());
    if (!taken.IsDone() || taken.HasErrors()) return false;
    BRepAlgoAPI_Common common(*piece, taken.Shape());
    if (!common.IsDone() || common.HasErrors()) return false;
    *piece = common.Shape();
    return true;
}

// Whether the vertex is the end of the edge's curve at its first parameter.
bool AtFirstParameter(const TopoDS_Vertex& end, const TopoDS_Edge& edge) {
    const BRepAdaptor_Curve curve(edge);
    const gp_Pnt at = BRep_Tool::Pnt(end);
    return at.Distance(curve.Value(curve.FirstParameter())) < at.Distance(curve.Value(curve.LastParameter()));
}

// Whether the band is carried on past an end of the contour to the planes there: every face
// there other than the contour's own is a plane, and the band's section at that end reaches
// into the side of one of them the edge lies on, so that the plane, not square to the edge,
// ends the band past the end (the kernel ends its blend on that plane: a hole's rounded rim
// ending on a wall that crosses the rim at a slant).
bool CarriedPastEnd(const TopoDS_Shape& shape, const TopTools_MapOfShape& own, const TopoDS_Vertex& end,
                    const BandEdge& e, const TopTools_ListOfShape& edgeFaces, double size) {
    TopTools_IndexedDataMapOfShapeListOfShape facesAt;
    TopExp::MapShapesAndAncestors(shape, TopAbs_VERTEX, TopAbs_FACE, facesAt);
    if (end.IsNull() || !facesAt.Contains(end) || edgeFaces.Extent() != 2) return false;
    const gp_Pnt at = BRep_Tool::Pnt(end);
    const BRepAdaptor_Curve curve(e.edge);
    const gp_Vec inside(at, curve.Value((curve.FirstParameter() + curve.LastParameter()) / 2));
    // The section's corners off the edge, along its faces.
    gp_Dir n1, n2;
    if (!OutwardAtPoint(edgeFaces.First(), at, &n1) || !OutwardAtPoint(edgeFaces.Last(), at, &n2)) return false;
    const double s = e.hollow ? size : -size;
    bool reaches = false;
    for (const TopoDS_Shape& face : facesAt.FindFromKey(end)) {
        gp_Dir normal;
        if (own.Contains(face)) continue;
        if (!IsPlaneFace(face) || !OutwardAtPoint(face, at, &normal)) return false;
        const double side = inside.Dot(gp_Vec(normal));
        if (std::fabs(side) <= Precision::Confusion()) return false;
        for (const gp_Dir& n : {n1, n2})
            reaches = reaches || (side > 0 ? 1.0 : -1.0) * s * gp_Vec(n).Dot(gp_Vec(normal)) > Precision::Confusion();
    }
    return reaches;
}

// The piece of the band at an end of the contour, ended where the kernel ends its blend: each
// face there other than the contour's own is a plane or a round (KeptInRound); a plane not
// square to the edge is carried over the band, which keeps the side the edge lies on. False
// where a face there is neither.
bool EndedOnItsFaces(const TopoDS_Shape& shape, const TopTools_MapOfShape& own, const TopoDS_Vertex& end,
                   const TopoDS_Edge& edge, bool carried, TopoDS_Shape* piece) {
    TopTools_IndexedDataMapOfShapeListOfShape facesAt;
    TopExp::MapShapesAndAncestors(shape, TopAbs_VERTEX, TopAbs_FACE, facesAt);
    if (end.IsNull() || !facesAt.Contains(end)) return false;
    const gp_Pnt at = BRep_Tool::Pnt(end);
    const BRepAdaptor_Curve curve(edge);
    const double first = curve.FirstParameter(), last = curve.LastParameter();
    const bool atFirst = at.Distance(curve.Value(first)) < at.Distance(curve.Value(last));
    gp_Pnt p;
    gp_Vec along;
    curve.D1(atFirst ? first : last, p, along);
    const gp_Pnt inside = curve.Value((first + last) / 2);
    Bnd_Box box;
    BRepBndLib::Add(*piece, box, false);
    const double reach = 10.0 * std::sqrt(box.SquareExtent()) + 1.0;
    for (const TopoDS_Shape& face : facesAt.FindFromKey(end)) {
        gp_Dir normal;
        if (own.Contains(face)) continue;
        if (!OutwardAtPoint(face, at, &normal)) return false;
        if (!carried && (along.Magnitude() < gp::Resolution() || normal.IsParallel(gp_Dir(along), 1e-9))) continue;
        if (!IsPlaneFace(face)) {
            if (!KeptInRound(face, inside, along, reach, piece)) return false;
            continue;
        }
        const double side = gp_Vec(at, inside).Dot(gp_Vec(normal));
        if (std::fabs(side) <= Precision::Confusion()) return false;
        if (!KeptBesidePlane(gp_Pln(at, normal), side > 0, reach, piece)) return false;
    }
    return true;
}

} // namespace

TopoDS_Shape BlendBand(const TopoDS_Shape& shape, const TopoDS_Edge& edge, bool round, double size, bool* adds,
                       double* length) {
    // The contour the kernel's blend follows from the edge, its edges in order.
    BRepFilletAPI_MakeFillet contour(shape);
    contour.Add(size, edge);
    if (contour.NbContours() != 1) return {};
    TopTools_IndexedDataMapOfShapeListOfShape facesOf;
    TopExp::MapShapesAndAncestors(shape, TopAbs_EDGE, TopAbs_FACE, facesOf);
    std::vector<BandEdge> edges(size_t(contour.NbEdges(1)));
    TopTools_MapOfShape own;
    *length = 0.0;
    for (int i = 1; i <= contour.NbEdges(1); ++i) {
        BandEdge& e = edges[size_t(i - 1)];
        if (!MakeBandEdge(shape, facesOf, contour.Edge(1, i), size, &e) || e.hollow != edges.front().hollow)
            return {};
        for (const TopoDS_Shape& f : facesOf.FindFromKey(e.edge))
            own.Add(f);
        *length += GCPnts_AbscissaPoint::Length(BRepAdaptor_Curve(e.edge));
    }
    // An end carried past (CarriedPastEnd) goes on twice the band's size, further than a
    // plane leaning less than some 60 degrees from square ends it.
    const bool open = !contour.Closed(1);
    const bool pastFirst = open && CarriedPastEnd(shape, own, contour.FirstVertex(1), edges.front(),
                                                  facesOf.FindFromKey(edges.front().edge), size),
               pastLast = open && CarriedPastEnd(shape, own, contour.LastVertex(1), edges.back(),
                                                 facesOf.FindFromKey(edges.back().edge), size);
    const double reach = 2.0 * size;
    std::vector<TopoDS_Shape> pieces;
    for (size_t i = 0; i < edges.size(); ++i) {
        // How far past the ends of its curve's parameters the edge's piece is carried.
        double before = 0.0, after = 0.0;
        const auto carry = [&](const TopoDS_Vertex& end) {
            (AtFirstParameter(end, edges[i].edge) ? before : after) = reach;
        };
        if (i == 0 && pastFirst) carry(contour.FirstVertex(1));
        if (i + 1 == edges.size() && pastLast) carry(contour.LastVertex(1));
        pieces.push_back(Piece(edges[i], round, size, before, after));
        if (pieces.back().IsNull()) return {};
    }
    if (open && (!EndedOnItsFaces(shape, own, contour.FirstVertex(1), edges.front().edge, pastFirst, &pieces.front()) ||
                 !EndedOnItsFaces(shape, own, contour.LastVertex(1), edges.back().edge, pastLast, &pieces.back())))
        return {};
    *adds = edges.front().hollow;
    if (pieces.size() == 1) return pieces.front();
    TopTools_ListOfShape arguments, tools;
    arguments.Append(pieces.front());
    for (size_t i = 1; i < pieces.size(); ++i)
        tools.Append(pieces[i]);
    BRepAlgoAPI_Fuse band;
    band.SetArguments(arguments);
    band.SetTools(tools);
    band.Build();
    if (!band.IsDone() || band.HasErrors()) return {};
    return band.Shape();
}

bool BandWithinBox(const TopoDS_Shape& shape, const TopoDS_Edge& edge, bool round, double size, const gp_Pnt& low,
                   const gp_Pnt& high) {
    bool adds = false;
    double length = 0.0;
    const TopoDS_Shape band = BlendBand(shape, edge, round, size, &adds, &length);
    if (band.IsNull()) return false;
    Bnd_Box box;
    BRepBndLib::Add(band, box, false);
    if (box.IsVoid()) return false;
    const gp_Pnt a = box.CornerMin(), b = box.CornerMax();
    // The box grows by the band's tolerance: a face of the band on a face of the box is inside.
    const double near = 10 * Precision::Confusion();
    return a.X() >= low.X() - near && a.Y() >= low.Y() - near && a.Z() >= low.Z() - near &&
           b.X() <= high.X() + near && b.Y() <= high.Y() + near && b.Z() <= high.Z() + near;
}
