#include "hostsim/rebuild/HsBlendBorder.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepGProp.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepLib.hxx>
#include <BRep_Tool.hxx>
#include <ElCLib.hxx>
#include <GProp_GProps.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_DataMapOfShapeInteger.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopoDS.hxx>
#include <gp_Circ.hxx>
#include <gp_Lin.hxx>

#include "hostsim/brep/HsBrepUtil.h"

namespace {

// Whether the axis runs along the line through the point in the direction given.
bool OnAxis(const gp_Ax1& axis, const gp_Pnt& at, const gp_Dir& along) {
    return along.IsParallel(axis.Direction(), Precision::Angular()) &&
           gp_Lin(axis).Distance(at) <= Precision::Confusion();
}

bool IsPlane(const TopoDS_Shape& face) {
    return BRepAdaptor_Surface(TopoDS::Face(face), false).GetType() == GeomAbs_Plane;
}

// Between two pieces of one plane: no corner.
bool FlatLine(const TopTools_IndexedDataMapOfShapeListOfShape& facesOf, const TopoDS_Shape& edge) {
    if (!facesOf.Contains(edge)) return false;
    const TopTools_ListOfShape& faces = facesOf.FindFromKey(edge);
    if (faces.Extent() != 2 || faces.First().IsSame(faces.Last()) || !IsPlane(faces.First()) ||
        !IsPlane(faces.Last()))
        return false;
    const gp_Pln a = BRepAdaptor_Surface(TopoDS::Face(faces.First()), false).Plane();
    const gp_Pln b = BRepAdaptor_Surface(TopoDS::Face(faces.Last()), false).Plane();
    return a.Axis().IsParallel(b.Axis(), Precision::Angular()) && a.Distance(b.Location()) <= Precision::Confusion();
}

bool Owns(const TopTools_ListOfShape& faces, const TopoDS_Shape& face) {
    for (const TopoDS_Shape& f : faces)
        if (f.IsSame(face)) return true;
    return false;
}

// The face's outward normal at the middle of one of its edges.
gp_Vec OutwardAt(const TopoDS_Face& face, const TopoDS_Edge& edge) {
    double first = 0.0, last = 0.0;
    BRep_Tool::Range(edge, face, first, last);
    const gp_Vec normal = HsBrepUtil::SurfaceNormalOnEdge(face, edge, (first + last) / 2);
    return face.Orientation() == TopAbs_REVERSED ? -normal : normal;
}

// How many of the faces the edge bounds, not held inside them (a line of touch a face holds
// INTERNAL, where a hole is tangent to a side, the loosening takes out).
int Bounding(const TopoDS_Shape& edge, const TopTools_ListOfShape& faces) {
    TopTools_MapOfShape bounded;
    for (const TopoDS_Shape& face : faces)
        for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next())
            if (e.Current().IsSame(edge) && e.Current().Orientation() != TopAbs_INTERNAL &&
                e.Current().Orientation() != TopAbs_EXTERNAL)
                bounded.Add(face);
    return bounded.Extent();
}

// A circular edge narrower than the round's radius between a plane across its axis that lies
// inside the circle and a wall coaxial with it whose material lies inside: a convex arc, the
// band on the plane heading for the centre.
bool ConvexArcWithin(const TopTools_IndexedDataMapOfShapeListOfShape& facesOf, const TopoDS_Edge& edge,
                     double radius) {
    if (!facesOf.Contains(edge)) return false;
    const BRepAdaptor_Curve curve(edge);
    if (curve.GetType() != GeomAbs_Circle) return false;
    const gp_Circ rim = curve.Circle();
    if (radius <= rim.Radius() + Precision::Confusion()) return false;
    const gp_Pnt mid = curve.Value((curve.FirstParameter() + curve.LastParameter()) / 2);
    const gp_Vec fromAxis(rim.Location(), mid);
    bool inside = false, convex = false;
    for (const TopoDS_Shape& f : facesOf.FindFromKey(edge)) {
        const TopoDS_Face& face = TopoDS::Face(f);
        const BRepAdaptor_Surface surface(face, false);
        if (surface.GetType() == GeomAbs_Plane) {
            const gp_Pnt in = mid.Translated(-fromAxis * 0.01);
            inside |= surface.Plane().Axis().Direction().IsParallel(rim.Axis().Direction(), Precision::Angular()) &&
                      BRepClass_FaceClassifier(face, in, Precision::Confusion()).State() == TopAbs_IN;
        } else if (surface.GetType() == GeomAbs_Cylinder &&
                   OnAxis(rim.Axis(), surface.Cylinder().Location(), surface.Cylinder().Axis().Direction())) {
            convex |= OutwardAt(face, edge).Dot(fromAxis) > 0;
        }
    }
    return inside && convex;
}

// Whether the face meets a face beside it tangent to it along an edge: a round's band, not
// a hole's wall.
bool Band(const TopTools_IndexedDataMapOfShapeListOfShape& facesOf, const TopoDS_Shape& face) {
    for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next()) {
        const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
        if (BRep_Tool::Degenerated(edge) || !facesOf.Contains(edge)) continue;
        for (const TopoDS_Shape& other : facesOf.FindFromKey(edge))
            if (!other.IsSame(face) &&
                BRepLib::ContinuityOfFaces(edge, TopoDS::Face(face), TopoDS::Face(other), Precision::Angular()) >=
                    GeomAbs_G1)
                return true;
    }
    return false;
}

// The radius of a cylinder's or a torus's section, or 0 for any other face.
double SectionRadius(const TopoDS_Shape& face) {
    BRepAdaptor_Surface surface(TopoDS::Face(face), false);
    if (surface.GetType() == GeomAbs_Cylinder) return surface.Cylinder().Radius();
    if (surface.GetType() == GeomAbs_Torus) return surface.Torus().MinorRadius();
    return 0.0;
}

// How wide on each face a band of width 1 about the straight edge between two planes is: a
// round of radius r between planes at angle a is r / tan(a / 2) wide, a bevel its distances.
// False for any other edge.
bool BandAcross(const TopTools_IndexedDataMapOfShapeListOfShape& facesOf, const TopoDS_Edge& edge, bool round,
                double* across) {
    gp_Dir d1, d2;
    if (!HsCornerDirections(facesOf, edge, &d1, &d2)) return false;
    *across = round ? 1 / std::tan(d1.Angle(d2) / 2) : 1.0;
    return true;
}

// Whether the distance from a straight edge is one of the band's widths (`across` times each).
bool AtAWidth(double distance, const std::vector<double>& widths, double across) {
    return std::any_of(widths.begin(), widths.end(), [&](double w) {
        return std::fabs(distance - w * across) <= Precision::Confusion() * std::max(1.0, w);
    });
}

// Whether an edge of a plane beside the straight edge lies at one of the band's widths from
// it, as `distanceOf` reads it (the distance from the edge's line of what the other edge
// holds there; negative where it holds nothing to compare). A round of radius r between
// planes at angle a is r / tan(a / 2) wide on each; a bevel's widths are its distances.
template <class DistanceOf>
bool AtABandWidth(const TopTools_IndexedDataMapOfShapeListOfShape& facesOf, const TopoDS_Edge& edge,
                  const std::vector<double>& widths, bool round, const DistanceOf& distanceOf) {
    double across = 0.0;
    if (widths.empty() || !BandAcross(facesOf, edge, round, &across)) return false;
    BRepAdaptor_Curve curve(edge);
    const gp_Lin line = curve.Line();
    const double from = curve.FirstParameter(), to = curve.LastParameter();
    for (const TopoDS_Shape& face : facesOf.FindFromKey(edge))
        for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next()) {
            const double distance = distanceOf(TopoDS::Edge(e.Current()), line, from, to);
            if (distance >= 0 && AtAWidth(distance, widths, across)) return true;
        }
    return false;
}

// A straight edge of a plane beside the straight edge, parallel to it and along it, at one
// of the band's widths from it: the band's border would run along that edge (a pocket's
// wall as far from the edge as the round's radius), where the kernel's blend fails or
// ends the process.
bool BorderOnEdge(const TopTools_IndexedDataMapOfShapeListOfShape& facesOf, const TopoDS_Edge& edge,
                  const std::vector<double>& widths, bool round) {
    return AtABandWidth(facesOf, edge, widths, round,
                        [&edge](const TopoDS_Edge& e, const gp_Lin& line, double from, double to) {
                            BRepAdaptor_Curve other(e);
                            if (e.IsSame(edge) || other.GetType() != GeomAbs_Line ||
                                !other.Line().Direction().IsParallel(line.Direction(), Precision::Angular()))
                                return -1.0;
                            const gp_Pnt a = other.Value(other.FirstParameter()), b = other.Value(other.LastParameter());
                            const double t0 = ElCLib::Parameter(line, a), t1 = ElCLib::Parameter(line, b);
                            if (std::min(std::max(t0, t1), to) - std::max(std::min(t0, t1), from) <= Precision::Confusion())
                                return -1.0;
                            return line.Distance(a);
                        });
}

// Whether the band's border on a plane beside the straight edge runs through the centre of a
// rounded rim of a hole in that plane (its circular edge shared with a torus), within the
// edge's length: the border meets the rim where it turns across it, at the round's seam.
bool BorderThroughRoundedRim(const TopTools_IndexedDataMapOfShapeListOfShape& facesOf, const TopoDS_Edge& edge,
                             const std::vector<double>& widths, bool round) {
    return AtABandWidth(facesOf, edge, widths, round,
                        [&facesOf](const TopoDS_Edge& e, const gp_Lin& line, double from, double to) {
                            BRepAdaptor_Curve other(e);
                            if (other.GetType() != GeomAbs_Circle || !facesOf.Contains(e)) return -1.0;
                            bool rounded = false;
                            for (const TopoDS_Shape& f : facesOf.FindFromKey(e))
                                rounded |= BRepAdaptor_Surface(TopoDS::Face(f), false).GetType() == GeomAbs_Torus;
                            const gp_Circ rim = other.Circle();
                            const double at = ElCLib::Parameter(line, rim.Location());
                            if (!rounded || at < from - rim.Radius() || at > to + rim.Radius()) return -1.0;
                            return line.Distance(rim.Location());
                        });
}

bool HasVertex(const TopoDS_Shape& edge, const TopoDS_Vertex& vertex) {
    for (TopExp_Explorer v(edge, TopAbs_VERTEX); v.More(); v.Next())
        if (v.Current().IsSame(vertex)) return true;
    return false;
}

// Whether two edges of the face leave the vertex as one: the face pinched to a point there
// (between a line and an arc tangent to it).
bool PinchedAt(const TopoDS_Shape& face, const TopoDS_Vertex& vertex) {
    std::vector<gp_Vec> leaving;
    TopTools_MapOfShape seen;
    for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next()) {
        const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
        if (BRep_Tool::Degenerated(edge) || !HasVertex(edge, vertex) || !seen.Add(edge)) continue;
        for (const gp_Vec& d : HsLeaving(edge, vertex)) {
            for (const gp_Vec& other : leaving)
                if (HsTangent(d, other) && d.Dot(other) > 0) return true;
            leaving.push_back(d);
        }
    }
    return false;
}

// Whether the band's border on a plane beside the straight edge runs through a point, within
// the edge's length, where that plane's face is pinched (a hole tangent to a slot's side,
// both filled again: the top's pieces meet there). The kernel's round there ended the process
// at the radius reaching that point and failed at others near it; its bevel failed.
bool BorderThroughPinch(const TopTools_IndexedDataMapOfShapeListOfShape& facesOf, const TopoDS_Edge& edge,
                        const std::vector<double>& widths, bool round) {
    double across = 0.0;
    if (widths.empty() || !BandAcross(facesOf, edge, round, &across)) return false;
    BRepAdaptor_Curve curve(edge);
    const gp_Lin line = curve.Line();
    const double from = std::min(curve.FirstParameter(), curve.LastParameter()) - Precision::Confusion();
    const double to = std::max(curve.FirstParameter(), curve.LastParameter()) + Precision::Confusion();
    for (const TopoDS_Shape& face : facesOf.FindFromKey(edge))
        for (TopExp_Explorer v(face, TopAbs_VERTEX); v.More(); v.Next()) {
            const gp_Pnt at = BRep_Tool::Pnt(TopoDS::Vertex(v.Current()));
            const double t = ElCLib::Parameter(line, at);
            if (t >= from && t <= to && AtAWidth(line.Distance(at), widths, across) &&
                PinchedAt(face, TopoDS::Vertex(v.Current())))
                return true;
        }
    return false;
}

// Whether the convex cylinder (its material about its axis: a round's, not a hole's wall)
// meets a face beside it along an edge through the vertex where the two are tangent and turn
// their outsides against each other: a groove closed to nothing (an end edge's round with a
// taller wall standing against that end), not a hole's wall touching a side.
bool ConvexClosesAt(const TopTools_IndexedDataMapOfShapeListOfShape& facesOf, const TopoDS_Face& face,
                    const TopoDS_Vertex& vertex) {
    const BRepAdaptor_Surface surface(face, false);
    if (surface.GetType() != GeomAbs_Cylinder) return false;
    const gp_Lin axis(surface.Cylinder().Axis());
    for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next()) {
        const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
        if (BRep_Tool::Degenerated(edge) || !facesOf.Contains(edge) || !HasVertex(edge, vertex)) continue;
        const gp_Vec out = OutwardAt(face, edge);
        const BRepAdaptor_Curve curve(edge);
        const gp_Pnt mid = curve.Value((curve.FirstParameter() + curve.LastParameter()) / 2);
        const gp_Vec fromAxis(ElCLib::Value(ElCLib::Parameter(axis, mid), axis), mid);
        if (out.Dot(fromAxis) <= 0) continue;
        for (const TopoDS_Shape& other : facesOf.FindFromKey(edge)) {
            const gp_Vec otherOut = OutwardAt(TopoDS::Face(other), edge);
            if (!other.IsSame(face) && out.Magnitude() > gp::Resolution() && otherOut.Magnitude() > gp::Resolution() &&
                out.IsOpposite(otherOut, Precision::Angular()))
                return true;
        }
    }
    return false;
}

// Whether, at the end of the contour's edge, a face there is a round's convex cylinder whose
// radius is a width of the band (about a straight edge between planes r / tan(a / 2) for a
// round, else the size) and that round closes to a groove at the end against a face beside
// it: the blend follows the round's tangent edge into the groove's end. The kernel's blend
// there ended the process at the width equal to the radius (within 1e-7 mm of it) and failed
// at others.
bool EndOnRoundIntoGroove(const TopTools_IndexedDataMapOfShapeListOfShape& facesOf, const TopoDS_Edge& edge,
                          const TopoDS_Vertex& end, const std::vector<double>& widths, bool round) {
    double across = 1.0;
    if (widths.empty()) return false;
    BandAcross(facesOf, edge, round, &across);
    for (int i = 1; i <= facesOf.Extent(); ++i) {
        if (!HasVertex(facesOf.FindKey(i), end)) continue;
        for (const TopoDS_Shape& face : facesOf.FindFromIndex(i)) {
            const double radius = SectionRadius(face);
            if (radius <= 0) continue;
            const bool asWide = std::any_of(widths.begin(), widths.end(), [&](double w) {
                return std::fabs(w * across - radius) <= 10 * Precision::Confusion();
            });
            if (asWide && ConvexClosesAt(facesOf, TopoDS::Face(face), end)) return true;
        }
    }
    return false;
}

// Whether, at the end of the straight edge, a face beside it is a piece of its plane narrower
// than the band: a line between two pieces of that plane runs along the edge, nearer to it
// than the band's width (of a round r / tan(a / 2), of a bevel its larger distance), as far
// along it as the end, and the face ends there against another piece of the plane (the top of
// a box flush with it). Where the face ends on a corner instead (the block's end), the
// kernel's blend there stands or fails.
bool NarrowPieceAtEnd(const TopTools_IndexedDataMapOfShapeListOfShape& facesOf, const TopoDS_Edge& edge,
                      const TopoDS_Vertex& end, const std::vector<double>& widths, bool round) {
    double across = 0.0;
    if (widths.empty() || !BandAcross(facesOf, edge, round, &across)) return false;
    const double band = *std::max_element(widths.begin(), widths.end()) * across;
    const gp_Lin line = BRepAdaptor_Curve(edge).Line();
    const double at = ElCLib::Parameter(line, BRep_Tool::Pnt(end)), tolerance = Precision::Confusion();
    for (const TopoDS_Shape& face : facesOf.FindFromKey(edge)) {
        bool endsOnPiece = false, narrow = false;
        for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next()) {
            if (e.Current().IsSame(edge) || !FlatLine(facesOf, e.Current())) continue;
            endsOnPiece |= HasVertex(e.Current(), end);
            BRepAdaptor_Curve other(TopoDS::Edge(e.Current()));
            if (other.GetType() != GeomAbs_Line ||
                !other.Line().Direction().IsParallel(line.Direction(), Precision::Angular()))
                continue;
            const gp_Pnt a = other.Value(other.FirstParameter()), b = other.Value(other.LastParameter());
            const double t0 = ElCLib::Parameter(line, a), t1 = ElCLib::Parameter(line, b);
            const double distance = line.Distance(a);
            narrow |= at >= std::min(t0, t1) - tolerance && at <= std::max(t0, t1) + tolerance &&
                      distance > tolerance && distance + tolerance < band;
        }
        if (endsOnPiece && narrow) return true;
    }
    return false;
}

// The face's outward normal where the edge, at its parameter t, lies on it.
gp_Vec OutwardOnEdge(const TopoDS_Face& face, const TopoDS_Edge& edge, double t) {
    const gp_Vec normal = HsBrepUtil::SurfaceNormalOnEdge(face, edge, t);
    return face.Orientation() == TopAbs_REVERSED ? -normal : normal;
}

// Whether the edge between the two faces is convex at its parameter t: a face's loops keep
// its inside on their left about its outward normal, so the edge as the first face runs
// along it turns with the two normals' cross product where the solid's inside lies between
// the faces.
bool ConvexAt(const TopoDS_Face& face, const TopoDS_Face& other, const TopoDS_Edge& edge, double t) {
    for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next()) {
        if (!e.Current().IsSame(edge)) continue;
        gp_Pnt at;
        gp_Vec along;
        BRepAdaptor_Curve(edge).D1(t, at, along);
        if (e.Current().Orientation() == TopAbs_REVERSED) along.Reverse();
        return OutwardOnEdge(face, edge, t).Crossed(OutwardOnEdge(other, edge, t)).Dot(along) > 0;
    }
    return false;
}

// Whether the convex edge, at its end, goes on tangent as a concave edge along the same face
// beside it, a curved one: the edge's other face there continues in its own plane as the
// other edge's, turned the other way (a stud standing out over the block's side: the rim of
// its underside goes on as its foot on the top).
bool TurnsConcaveAt(const TopTools_IndexedDataMapOfShapeListOfShape& facesOf, const TopoDS_Edge& edge,
                    const TopoDS_Vertex& end) {
    const TopTools_ListOfShape& faces = facesOf.FindFromKey(edge);
    if (faces.Extent() != 2 || BRep_Tool::Degenerated(edge)) return false;
    const double t = BRep_Tool::Parameter(end, edge);
    const std::vector<gp_Vec> leaving = HsLeaving(edge, end);
    for (const TopoDS_Shape& shared : faces) {
        if (IsPlane(shared)) continue;
        const TopoDS_Face& own = TopoDS::Face(shared.IsSame(faces.First()) ? faces.Last() : faces.First());
        if (!ConvexAt(TopoDS::Face(shared), own, edge, t)) continue;
        const gp_Vec ownOut = OutwardOnEdge(own, edge, t);
        for (TopExp_Explorer e(shared, TopAbs_EDGE); e.More(); e.Next()) {
            const TopoDS_Edge& other = TopoDS::Edge(e.Current());
            if (other.IsSame(edge) || BRep_Tool::Degenerated(other) || !HasVertex(other, end) ||
                !facesOf.Contains(other) || facesOf.FindFromKey(other).Extent() != 2)
                continue;
            const std::vector<gp_Vec> on = HsLeaving(other, end);
            if (leaving.size() != 1 || on.size() != 1 || !HsTangent(leaving[0], on[0]) || leaving[0].Dot(on[0]) >= 0)
                continue;
            const TopTools_ListOfShape& across = facesOf.FindFromKey(other);
            const TopoDS_Face& beyond = TopoDS::Face(shared.IsSame(across.First()) ? across.Last() : across.First());
            const double u = BRep_Tool::Parameter(end, other);
            const gp_Vec beyondOut = OutwardOnEdge(beyond, other, u);
            if (ownOut.Magnitude() > gp::Resolution() && beyondOut.Magnitude() > gp::Resolution() &&
                ownOut.IsOpposite(beyondOut, Precision::Angular()) && !ConvexAt(TopoDS::Face(shared), beyond, other, u))
                return true;
        }
    }
    return false;
}

// A contour's ends, each with its edge: the vertices only one of its edges has.
std::vector<std::pair<TopoDS_Edge, TopoDS_Vertex>> ContourEnds(const std::vector<TopoDS_Edge>& contours) {
    TopTools_DataMapOfShapeInteger edgesAt;
    for (const TopoDS_Edge& edge : contours)
        for (TopExp_Explorer v(edge, TopAbs_VERTEX); v.More(); v.Next()) {
            if (!edgesAt.IsBound(v.Current())) edgesAt.Bind(v.Current(), 0);
            ++edgesAt.ChangeFind(v.Current());
        }
    std::vector<std::pair<TopoDS_Edge, TopoDS_Vertex>> out;
    for (const TopoDS_Edge& edge : contours) {
        TopoDS_Vertex ends[2];
        TopExp::Vertices(edge, ends[0], ends[1]);
        for (const TopoDS_Vertex& end : ends)
            if (!end.IsNull() && edgesAt.Find(end) == 1) out.emplace_back(edge, end);
    }
    return out;
}

} // namespace

bool HsTangent(const gp_Vec& a, const gp_Vec& b) {
    constexpr double kSine = 1e-7;
    const double size = a.Magnitude() * b.Magnitude();
    return size > gp::Resolution() && a.Crossed(b).Magnitude() <= kSine * size;
}

std::vector<gp_Vec> HsLeaving(const TopoDS_Edge& edge, const TopoDS_Vertex& vertex) {
    BRepAdaptor_Curve curve(edge);
    std::vector<gp_Vec> out;
    TopoDS_Vertex first, last;
    TopExp::Vertices(edge, first, last);
    for (const auto& [end, t, sign] : {std::make_tuple(first, curve.FirstParameter(), 1.0),
                                         std::make_tuple(last, curve.LastParameter(), -1.0)}) {
        if (!end.IsSame(vertex)) continue;
        gp_Pnt at;
        gp_Vec along;
        curve.D1(t, at, along);
        out.push_back(along * sign);
    }
    return out;
}

bool HsCornerDirections(const TopTools_IndexedDataMapOfShapeListOfShape& faces, const TopoDS_Edge& edge,
                        gp_Dir* d1, gp_Dir* d2) {
    BRepAdaptor_Curve curve(edge);
    if (curve.GetType() != GeomAbs_Line) return false;
    const gp_Dir along = curve.Line().Direction();
    const gp_Pnt on = curve.Value(curve.FirstParameter());
    if (!faces.Contains(edge) || faces.FindFromKey(edge).Extent() != 2) return false;
    std::vector<gp_Dir> dirs;
    for (const TopoDS_Shape& f : faces.FindFromKey(edge)) {
        BRepAdaptor_Surface surface(TopoDS::Face(f));
        if (surface.GetType() != GeomAbs_Plane) return false;
        gp_Dir d = surface.Plane().Axis().Direction().Crossed(along);
        GProp_GProps props;
        BRepGProp::SurfaceProperties(f, props);
        if (gp_Vec(on, props.CentreOfMass()).Dot(gp_Vec(d)) < 0) d.Reverse();
        dirs.push_back(d);
    }
    *d1 = dirs[0];
    *d2 = dirs[1];
    return true;
}

bool HsBorderOnArc(const TopTools_IndexedDataMapOfShapeListOfShape& facesOf, const TopoDS_Edge& edge,
                   const std::vector<double>& widths) {
    if (widths.empty() || !facesOf.Contains(edge)) return false;
    const BRepAdaptor_Curve curve(edge);
    if (curve.GetType() != GeomAbs_Circle) return false;
    const gp_Circ rim = curve.Circle();
    const gp_Ax1 axis = rim.Axis();
    for (const TopoDS_Shape& f : facesOf.FindFromKey(edge)) {
        const BRepAdaptor_Surface surface(TopoDS::Face(f), false);
        const bool wall = surface.GetType() == GeomAbs_Cylinder &&
                          OnAxis(axis, surface.Cylinder().Location(), surface.Cylinder().Axis().Direction());
        const bool across = surface.GetType() == GeomAbs_Plane &&
                            surface.Plane().Axis().Direction().IsParallel(axis.Direction(), Precision::Angular());
        if (!wall && !across) return false; // not the corner of a wall and a floor
        for (TopExp_Explorer e(f, TopAbs_EDGE); e.More(); e.Next()) {
            if (e.Current().IsSame(edge)) continue;
            const BRepAdaptor_Curve other(TopoDS::Edge(e.Current()));
            if (other.GetType() != GeomAbs_Circle) continue;
            const gp_Circ arc = other.Circle();
            if (!OnAxis(axis, arc.Location(), arc.Axis().Direction())) continue;
            const double apart = wall ? std::fabs(gp_Vec(rim.Location(), arc.Location()).Dot(gp_Vec(axis.Direction())))
                                      : std::fabs(arc.Radius() - rim.Radius());
            for (double w : widths)
                if (std::fabs(apart - w) <= Precision::Confusion() * std::max(1.0, w)) return true;
        }
    }
    return false;
}

bool HsEndBesideFlatLine(const TopTools_IndexedDataMapOfShapeListOfShape& facesOf,
                         const TopTools_IndexedDataMapOfShapeListOfShape& edgesAt, const TopoDS_Edge& edge) {
    if (!facesOf.Contains(edge)) return false;
    const TopTools_ListOfShape& own = facesOf.FindFromKey(edge);
    TopoDS_Vertex ends[2];
    TopExp::Vertices(edge, ends[0], ends[1]);
    for (const TopoDS_Vertex& end : ends) {
        if (end.IsNull() || !edgesAt.Contains(end)) continue;
        bool flat = false, curved = false;
        TopTools_MapOfShape meeting;
        for (const TopoDS_Shape& other : edgesAt.FindFromKey(end)) {
            if (other.IsSame(edge) || !facesOf.Contains(other)) continue;
            meeting.Add(other);
            flat |= FlatLine(facesOf, other);
            for (const TopoDS_Shape& f : facesOf.FindFromKey(other))
                curved |= !Owns(own, f) && !IsPlane(f);
        }
        // More than a corner's two other edges meet there: another face's edge runs through
        // the end (a pocket's rim the edge ends on), where the kernel's end of the band
        // looks for a face that is not there.
        if (curved && (flat || meeting.Extent() > 2)) return true;
    }
    return false;
}

bool HsBandReachesTouch(const TopTools_IndexedDataMapOfShapeListOfShape& facesOf, const std::vector<TopoDS_Edge>& edges,
                        const std::vector<double>& widths) {
    if (widths.empty() || edges.empty()) return false;
    const double reach = *std::max_element(widths.begin(), widths.end()) + Precision::Confusion();
    for (int i = 1; i <= facesOf.Extent(); ++i) {
        if (facesOf(i).Extent() <= 2 || Bounding(facesOf.FindKey(i), facesOf(i)) <= 2) continue;
        for (const TopoDS_Edge& edge : edges) {
            BRepExtrema_DistShapeShape apart(facesOf.FindKey(i), edge);
            if (apart.IsDone() && apart.Value() <= reach) return true;
        }
    }
    return false;
}

std::vector<TopoDS_Edge> HsContourEdges(const TopoDS_Shape& shape, const std::vector<TopoDS_Edge>& edges) {
    std::vector<TopoDS_Edge> along;
    try {
        // A round of any radius: the kernel's round and bevel follow tangent edges alike.
        BRepFilletAPI_MakeFillet probe(shape);
        for (const TopoDS_Edge& edge : edges)
            probe.Add(1.0, edge);
        for (int c = 1; c <= probe.NbContours(); ++c)
            for (int i = 1; i <= probe.NbEdges(c); ++i)
                along.push_back(probe.Edge(c, i));
    } catch (const Standard_Failure&) {
        return edges;
    }
    for (const TopoDS_Edge& edge : edges)
        if (std::none_of(along.begin(), along.end(), [&edge](const TopoDS_Edge& e) { return e.IsSame(edge); }))
            along.push_back(edge);
    return along;
}

bool HsBandPastCentre(const BRepFilletAPI_MakeFillet& maker, const TopoDS_Shape& shape,
                      const std::vector<std::pair<double, TopoDS_Edge>>& radii) {
    TopTools_IndexedDataMapOfShapeListOfShape facesOf;
    TopExp::MapShapesAndAncestors(shape, TopAbs_EDGE, TopAbs_FACE, facesOf);
    for (const auto& [radius, edge] : radii) {
        const int contour = maker.Contour(edge);
        for (int i = 1; contour > 0 && i <= maker.NbEdges(contour); ++i)
            if (ConvexArcWithin(facesOf, maker.Edge(contour, i), radius)) return true;
    }
    return false;
}

bool HsEndOnNarrowerBand(const BRepFilletAPI_MakeFillet& maker, const TopoDS_Shape& shape,
                         const std::vector<std::pair<double, TopoDS_Edge>>& radii) {
    TopTools_IndexedDataMapOfShapeListOfShape facesAt, facesOf;
    TopExp::MapShapesAndAncestors(shape, TopAbs_VERTEX, TopAbs_FACE, facesAt);
    TopExp::MapShapesAndAncestors(shape, TopAbs_EDGE, TopAbs_FACE, facesOf);
    for (const auto& [radius, edge] : radii) {
        const int contour = maker.Contour(edge);
        if (contour <= 0 || maker.Closed(contour)) continue;
        TopTools_ListOfShape own; // the faces the contour runs between
        for (int i = 1; i <= maker.NbEdges(contour); ++i)
            if (facesOf.Contains(maker.Edge(contour, i)))
                for (const TopoDS_Shape& f : facesOf.FindFromKey(maker.Edge(contour, i)))
                    own.Append(f);
        for (const TopoDS_Vertex& end : {maker.FirstVertex(contour), maker.LastVertex(contour)}) {
            if (end.IsNull() || !facesAt.Contains(end)) continue;
            for (const TopoDS_Shape& f : facesAt.FindFromKey(end)) {
                const double across = SectionRadius(f);
                if (!Owns(own, f) && across > 0 && across + Precision::Confusion() < radius && Band(facesOf, f))
                    return true;
            }
        }
    }
    return false;
}

bool HsBandBordersOnEdge(const TopTools_IndexedDataMapOfShapeListOfShape& facesOf,
                         const std::vector<TopoDS_Edge>& contours, const std::vector<double>& widths, bool round) {
    for (const TopoDS_Edge& edge : contours)
        if (BorderOnEdge(facesOf, edge, widths, round) || BorderThroughRoundedRim(facesOf, edge, widths, round) ||
            BorderThroughPinch(facesOf, edge, widths, round) || HsBorderOnArc(facesOf, edge, widths))
            return true;
    return false;
}

bool HsEndBesideNarrowPiece(const TopTools_IndexedDataMapOfShapeListOfShape& facesOf,
                            const std::vector<TopoDS_Edge>& contours, const std::vector<double>& widths, bool round) {
    for (const auto& [edge, end] : ContourEnds(contours))
        if (NarrowPieceAtEnd(facesOf, edge, end, widths, round)) return true;
    return false;
}

bool HsEndOnRoundIntoGroove(const TopTools_IndexedDataMapOfShapeListOfShape& facesOf,
                            const std::vector<TopoDS_Edge>& contours, const std::vector<double>& widths, bool round) {
    for (const auto& [edge, end] : ContourEnds(contours))
        if (EndOnRoundIntoGroove(facesOf, edge, end, widths, round)) return true;
    return false;
}

bool HsEndWhereRimTurnsConcave(const TopTools_IndexedDataMapOfShapeListOfShape& facesOf,
                               const std::vector<TopoDS_Edge>& contours) {
    for (const auto& [edge, end] : ContourEnds(contours))
        if (facesOf.Contains(edge) && TurnsConcaveAt(facesOf, edge, end)) return true;
    return false;
}

bool HsKernelBlendRefused(const TopTools_IndexedDataMapOfShapeListOfShape& facesOf,
                          const std::vector<TopoDS_Edge>& contours, const std::vector<double>& widths, bool round) {
    return HsBandBordersOnEdge(facesOf, contours, widths, round) ||
           HsEndBesideNarrowPiece(facesOf, contours, widths, round) ||
           HsEndOnRoundIntoGroove(facesOf, contours, widths, round) || HsEndWhereRimTurnsConcave(facesOf, contours);
}
