#include "hostsim/rebuild/HsBlendOrder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>

namespace {

using Key = std::array<long long, 11>;

// Coordinates equal to far below the grid round alike; a model's own values (whole
// millimetres or metres and their fractions) lie far from the grid's half steps.
long long Rounded(double v) {
    constexpr double kGrid = 1e-6;
    return std::llround(v / kGrid);
}

void Put(Key& key, size_t at, const gp_Pnt& p) {
    key[at] = Rounded(p.X());
    key[at + 1] = Rounded(p.Y());
    key[at + 2] = Rounded(p.Z());
}

gp_Pnt Middle(const TopoDS_Edge& edge) {
    BRepAdaptor_Curve curve(edge);
    return curve.Value((curve.FirstParameter() + curve.LastParameter()) / 2);
}

// The kind of curve, its middle and its ends in the way the wire runs it.
Key EdgeKey(const TopoDS_Edge& edge) {
    Key key{};
    BRepAdaptor_Curve curve(edge);
    key[0] = curve.GetType();
    Put(key, 1, curve.Value((curve.FirstParameter() + curve.LastParameter()) / 2));
    TopoDS_Vertex first, last;
    TopExp::Vertices(edge, first, last, true);
    if (!first.IsNull()) Put(key, 4, BRep_Tool::Pnt(first));
    if (!last.IsNull()) Put(key, 7, BRep_Tool::Pnt(last));
    key[10] = edge.Orientation();
    return key;
}

// The kind of surface, the box of the edges' ends and middles, and the middles' mean:
// none of it rests on how the surface or the edges are parametrised.
Key FaceKey(const TopoDS_Face& face) {
    Key key{};
    key[0] = BRepAdaptor_Surface(face, false).GetType();
    Bnd_Box box;
    gp_XYZ sum;
    int n = 0;
    for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next()) {
        const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
        if (BRep_Tool::Degenerated(edge)) continue;
        const gp_Pnt middle = Middle(edge);
        box.Add(middle);
        sum += middle.XYZ();
        ++n;
        TopoDS_Vertex first, last;
        TopExp::Vertices(edge, first, last);
        for (const TopoDS_Vertex& v : {first, last})
            if (!v.IsNull()) box.Add(BRep_Tool::Pnt(v));
    }
    if (n == 0) return key;
    double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
    box.Get(x0, y0, z0, x1, y1, z1);
    Put(key, 1, gp_Pnt(x0, y0, z0));
    Put(key, 4, gp_Pnt(x1, y1, z1));
    Put(key, 7, gp_Pnt(sum / n));
    return key;
}

// A copy of the shape's own node to add children to (added children take the node's
// orientation and location on), and the node placed as the shape was.
TopoDS_Shape EmptyLike(const TopoDS_Shape& shape) {
    TopoDS_Shape copy = shape.EmptyCopied();
    copy.Orientation(TopAbs_FORWARD);
    copy.Location(TopLoc_Location());
    return copy;
}

TopoDS_Shape PlacedAs(TopoDS_Shape copy, const TopoDS_Shape& shape) {
    copy.Closed(shape.Closed());
    copy.Location(shape.Location());
    copy.Orientation(shape.Orientation());
    return copy;
}

std::vector<TopoDS_Shape> Children(const TopoDS_Shape& shape) {
    std::vector<TopoDS_Shape> children;
    for (TopoDS_Iterator it(shape, false, false); it.More(); it.Next())
        children.push_back(it.Value());
    return children;
}

TopoDS_Shape WithChildren(const TopoDS_Shape& shape, const std::vector<TopoDS_Shape>& children) {
    BRep_Builder builder;
    TopoDS_Shape copy = EmptyLike(shape);
    for (const TopoDS_Shape& child : children)
        builder.Add(copy, child);
    return PlacedAs(copy, shape);
}

// The shape with each child as fn makes it: the shape itself where none changes.
template <class Fn> TopoDS_Shape WithEachChild(const TopoDS_Shape& shape, Fn&& fn) {
    std::vector<TopoDS_Shape> children = Children(shape);
    bool changed = false;
    for (TopoDS_Shape& child : children) {
        TopoDS_Shape made = fn(child);
        changed = changed || !made.IsEqual(child);
        child = made;
    }
    return changed ? WithChildren(shape, children) : shape;
}

// Where the wire may start: an edge the kernel walks from, not a seam (which it would
// leave the wrong way) nor a degenerate edge.
size_t LeastStart(const TopoDS_Face& face, const std::vector<TopoDS_Shape>& edges) {
    size_t least = edges.size();
    Key leastKey{};
    for (size_t i = 0; i < edges.size(); ++i) {
        const TopoDS_Edge& edge = TopoDS::Edge(edges[i]);
        if (BRep_Tool::Degenerated(edge) || BRep_Tool::IsClosed(edge, face)) continue;
        const Key key = EdgeKey(edge);
        if (least == edges.size() || key < leastKey) least = i, leastKey = key;
    }
    return least == edges.size() ? 0 : least;
}

// Whether each edge of the wire ends where the next one starts, the last where the first does.
bool Walked(const std::vector<TopoDS_Shape>& edges) {
    for (size_t i = 0; i < edges.size(); ++i) {
        const TopoDS_Vertex end = TopExp::LastVertex(TopoDS::Edge(edges[i]), true);
        const TopoDS_Vertex next = TopExp::FirstVertex(TopoDS::Edge(edges[(i + 1) % edges.size()]), true);
        if (end.IsNull() || !end.IsSame(next)) return false;
    }
    return true;
}

// The edges of a wire in an order their geometry fixes: where they make one walk, the walk
// started at its least edge; else (a face the kernel's Booleans left of several loops joined
// by seams, its edges listed as they came) each by its key.
bool WireOrdered(const TopoDS_Face& face, std::vector<TopoDS_Shape>& edges) {
    if (!Walked(edges)) {
        std::vector<std::pair<Key, TopoDS_Shape>> keyed;
        for (const TopoDS_Shape& edge : edges)
            keyed.emplace_back(EdgeKey(TopoDS::Edge(edge)), edge);
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        bool changed = false;
        for (size_t i = 0; i < edges.size(); ++i) {
            changed = changed || !keyed[i].second.IsEqual(edges[i]);
            edges[i] = keyed[i].second;
        }
        return changed;
    }
    const size_t start = LeastStart(face, edges);
    if (start == 0) return false;
    std::rotate(edges.begin(), edges.begin() + long(start), edges.end());
    return true;
}

} // namespace

TopoDS_Shape HsShellsReversed(const TopoDS_Shape& shape) {
    if (shape.IsNull() || shape.ShapeType() > TopAbs_SHELL) return shape;
    if (shape.ShapeType() != TopAbs_SHELL) return WithEachChild(shape, HsShellsReversed);
    std::vector<TopoDS_Shape> children = Children(shape);
    std::reverse(children.begin(), children.end());
    return WithChildren(shape, children);
}

HsBlendOrder::HsBlendOrder(const TopoDS_Shape& shape) : given_(shape) {
    shape_ = shape.IsNull() ? shape : Ordered(shape);
}

TopoDS_Shape HsBlendOrder::Reversed() const {
    return HsShellsReversed(shape_);
}

TopoDS_Face HsBlendOrder::FaceOf(const TopoDS_Face& given) const {
    const TopoDS_Shape* made = given.IsNull() ? nullptr : newOf_.Seek(given);
    if (!made) return given;
    TopoDS_Face face = TopoDS::Face(*made);
    face.Orientation(given.Orientation());
    return face;
}

TopoDS_Shape HsBlendOrder::Restored(const TopoDS_Shape& made) const {
    if (made.IsNull() || !restarted_) return made;
    if (made.ShapeType() == TopAbs_FACE) {
        const TopoDS_Shape* given = givenOf_.Seek(made);
        if (!given) return made;
        TopoDS_Shape face = *given;
        face.Orientation(made.Orientation());
        return face;
    }
    if (made.ShapeType() > TopAbs_SHELL) return made;
    return WithEachChild(made, [this](const TopoDS_Shape& child) { return Restored(child); });
}

TopoDS_Shape HsBlendOrder::Ordered(const TopoDS_Shape& shape) {
    switch (shape.ShapeType()) {
    case TopAbs_SHELL:
        return OrderedShell(shape);
    case TopAbs_COMPOUND:
    case TopAbs_COMPSOLID:
    case TopAbs_SOLID:
        return WithEachChild(shape, [this](const TopoDS_Shape& child) { return Ordered(child); });
    default:
        return shape;
    }
}

TopoDS_Shape HsBlendOrder::OrderedShell(const TopoDS_Shape& shell) {
    std::vector<std::pair<Key, TopoDS_Shape>> faces;
    for (const TopoDS_Shape& face : Children(shell))
        faces.emplace_back(face.ShapeType() == TopAbs_FACE ? FaceKey(TopoDS::Face(face)) : Key{}, face);
    std::stable_sort(faces.begin(), faces.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    bool changed = false;
    std::vector<TopoDS_Shape> ordered;
    ordered.reserve(faces.size());
    TopoDS_Iterator was(shell, false, false);
    for (const auto& [key, face] : faces) {
        ordered.push_back(face.ShapeType() == TopAbs_FACE ? StartedFace(face) : face);
        changed = changed || !ordered.back().IsEqual(was.Value());
        was.Next();
    }
    return changed ? WithChildren(shell, ordered) : shell;
}

TopoDS_Shape HsBlendOrder::StartedFace(const TopoDS_Shape& face) {
    if (const TopoDS_Shape* made = newOf_.Seek(face)) {
        TopoDS_Shape again = *made;
        again.Orientation(face.Orientation());
        return again;
    }
    bool changed = false;
    std::vector<TopoDS_Shape> wires;
    for (const TopoDS_Shape& wire : Children(face)) {
        std::vector<TopoDS_Shape> edges = Children(wire);
        if (!WireOrdered(TopoDS::Face(face), edges)) {
            wires.push_back(wire);
            continue;
        }
        wires.push_back(WithChildren(wire, edges));
        changed = true;
    }
    if (!changed) return face;
    const TopoDS_Shape started = WithChildren(face, wires);
    BRep_Builder().NaturalRestriction(TopoDS::Face(started), BRep_Tool::NaturalRestriction(TopoDS::Face(face)));
    newOf_.Bind(face, started);
    givenOf_.Bind(started, face);
    restarted_ = true;
    return started;
}
