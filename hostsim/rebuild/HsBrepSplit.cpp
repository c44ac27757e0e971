#include "hostsim/rebuild/HsBrepSplit.h"
#include "hostsim/rebuild/HsShapeTable.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include <BOPTools_AlgoTools3D.hxx>
#include <BRepBndLib.hxx>
#include <BRepCheck_Shell.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Tools.hxx>
#include <ElCLib.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <Geom_Curve.hxx>
#include <NCollection_DataMap.hxx>
#include <Precision.hxx>
#include <TopAbs.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ShapeMapHasher.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Lin.hxx>
#include <gp_Pnt.hxx>
#include <gp_Pnt2d.hxx>

namespace HsBrepSplit {

namespace {

// Whether every shell, face, edge and vertex at or below the shape lies inside a solid,
// a shell, a face and an edge, given the kinds of shape it lies in (a bit for each);
// counts the solids. One walk, as a row asks this of every tool at each rebuild.
bool Contained(const TopoDS_Shape& shape, unsigned within, int& solids) {
    auto bit = [](TopAbs_ShapeEnum type) { return 1u << unsigned(type); };
    const TopAbs_ShapeEnum type = shape.ShapeType();
    const TopAbs_ShapeEnum container = type == TopAbs_SHELL    ? TopAbs_SOLID
                                       : type == TopAbs_FACE   ? TopAbs_SHELL
                                       : type == TopAbs_EDGE   ? TopAbs_FACE
                                       : type == TopAbs_VERTEX ? TopAbs_EDGE
                                                               : TopAbs_SHAPE;
    if (container != TopAbs_SHAPE && !(within & bit(container))) return false;
    if (type == TopAbs_SOLID) ++solids;
    if (type == TopAbs_EDGE) return true; // an edge holds vertices only
    for (TopoDS_Iterator in(shape, false, false); in.More(); in.Next())
        if (!Contained(in.Value(), within | bit(type), solids)) return false;
    return true;
}

} // namespace

bool OnlySolids(const TopoDS_Shape& shape) {
    int solids = 0;
    return !shape.IsNull() && Contained(shape, 0u, solids) && solids > 0;
}

std::optional<gp_Pnt> PointInside(const TopoDS_Face& face, const Handle(IntTools_Context) & context) {
    gp_Pnt point;
    gp_Pnt2d uv;
    if (BOPTools_AlgoTools3D::PointInFace(face, point, uv, context) != 0) return std::nullopt;
    return point;
}

std::optional<gp_Pnt2d> ProjectedOnto(const TopoDS_Face& face, const gp_Pnt& point,
                                      const Handle(IntTools_Context) & context) {
    GeomAPI_ProjectPointOnSurf& projector = context->ProjPS(face);
    projector.Perform(point);
    if (!projector.IsDone() || projector.NbPoints() == 0) return std::nullopt;
    double u = 0.0, v = 0.0;
    projector.LowerDistanceParameters(u, v);
    return gp_Pnt2d(u, v);
}

std::optional<bool> Inside(const TopoDS_Solid& solid, const gp_Pnt& point,
                           const Handle(IntTools_Context) & context) {
    BRepClass3d_SolidClassifier& classifier = context->SolidClassifier(solid);
    classifier.Perform(point, Precision::Confusion());
    if (classifier.State() == TopAbs_IN) return true;
    if (classifier.State() == TopAbs_OUT) return false;
    return std::nullopt;
}

std::vector<Bnd_Box> BoxesOf(const std::vector<TopoDS_Solid>& solids) {
    std::vector<Bnd_Box> boxes(solids.size());
    for (size_t i = 0; i < solids.size(); ++i)
        BRepBndLib::Add(solids[i], boxes[i]);
    return boxes;
}

ToolSolids::ToolSolids(const std::vector<TopoDS_Solid>& solids) : ToolSolids(solids, BoxesOf(solids)) {}

ToolSolids::ToolSolids(const std::vector<TopoDS_Solid>& solids, std::vector<Bnd_Box> boxes)
    : solids_(solids), boxes_(std::move(boxes)) {}

BoxTree::BoxTree(std::vector<Bnd_Box> boxes) : boxes_(std::move(boxes)), nearMemory_(new NCollection_IncAllocator) {
    tree_.SetSize(int(boxes_.size()));
    for (size_t i = 0; i < boxes_.size(); ++i)
        tree_.Add(int(i), Bnd_Tools::Bnd2BVH(boxes_[i]));
    tree_.Build();
    selector_.SetBVHSet(&tree_);
    selector_.AnswerIn(nearMemory_);
}

const TColStd_ListOfInteger& BoxTree::Near(const Bnd_Box& box) {
    // A row asks this of every face of the skin: the answers' nodes reuse one block.
    selector_.Clear();
    nearMemory_->Reset(false);
    if (boxes_.empty()) return selector_.Indices();
    selector_.SetBox(Bnd_Tools::Bnd2BVH(box));
    selector_.Select();
    return selector_.Indices();
}

std::vector<std::pair<int, int>> BoxTree::Meeting() const {
    // A sweep along the axis the boxes lie most apart on, for their lengths along it
    // (tools through a plate all span its thickness): each box then meets few of those
    // that start within its span.
    const size_t n = boxes_.size();
    std::vector<BVH_Box<double, 3>> boxes(n);
    for (size_t i = 0; i < n; ++i)
        boxes[i] = Bnd_Tools::Bnd2BVH(boxes_[i]);
    int axis = 0;
    double best = -1;
    for (int k = 0; k < 3 && n > 0; ++k) {
        double first = boxes[0].CornerMin()[k], last = first, lengths = 0;
        for (const BVH_Box<double, 3>& box : boxes) {
            first = std::min(first, box.CornerMin()[k]);
            last = std::max(last, box.CornerMin()[k]);
            lengths += box.CornerMax()[k] - box.CornerMin()[k];
        }
        const double apart = lengths > 0 ? (last - first) / lengths : last - first;
        if (apart > best) {
            best = apart;
            axis = k;
        }
    }
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return boxes[size_t(a)].CornerMin()[axis] < boxes[size_t(b)].CornerMin()[axis];
    });
    std::vector<std::pair<int, int>> meeting;
    for (size_t a = 0; a < n; ++a) {
        const BVH_Box<double, 3>& box = boxes[size_t(order[a])];
        for (size_t b = a + 1; b < n; ++b) {
            const BVH_Box<double, 3>& other = boxes[size_t(order[b])];
            if (other.CornerMin()[axis] > box.CornerMax()[axis]) break;
            if (!box.IsOut(other)) meeting.emplace_back(order[a], order[b]);
        }
    }
    return meeting;
}

TopTools_ListOfShape ShellsOf(const std::vector<TopoDS_Solid>& solids, const std::vector<int>& which) {
    TopTools_ListOfShape shells;
    for (int i : which)
        for (TopExp_Explorer shell(solids[size_t(i)], TopAbs_SHELL); shell.More(); shell.Next())
            shells.Append(shell.Current());
    return shells;
}

bool OneSolidOneShell(const TopoDS_Shape& shape, TopoDS_Solid* solid, TopoDS_Shell* shell) {
    if (!OnlySolids(shape)) return false;
    TopExp_Explorer s(shape, TopAbs_SOLID);
    *solid = TopoDS::Solid(s.Current());
    s.Next();
    if (s.More()) return false;
    TopoDS_Iterator in(*solid);
    if (!in.More() || in.Value().ShapeType() != TopAbs_SHELL) return false;
    *shell = TopoDS::Shell(in.Value());
    in.Next();
    return !in.More();
}

namespace {

// Whether each edge is one the body holds inside a face or uses more than once each way
// (the faces of both sides of a line where it touches itself), which a row's shell may
// keep as it was.
bool BodyLinesOfTouch(const TopoDS_Shape& body, const std::vector<TopoDS_Shape>& edges) {
    TopTools_IndexedMapOfShape asked;
    for (const TopoDS_Shape& edge : edges)
        asked.Add(edge);
    std::vector<int> uses(size_t(asked.Extent()), 0);
    std::vector<bool> inside(uses.size(), false);
    for (TopExp_Explorer f(body, TopAbs_FACE); f.More(); f.Next())
        ForEachEdgeUse(f.Current(), f.Current().Orientation(), [&](const TopoDS_Shape& edge, TopAbs_Orientation o) {
            const int i = asked.FindIndex(edge);
            if (i == 0) return true;
            if (o == TopAbs_FORWARD || o == TopAbs_REVERSED)
                ++uses[size_t(i - 1)];
            else
                inside[size_t(i - 1)] = true;
            return true;
        });
    for (size_t i = 0; i < uses.size(); ++i)
        if (!inside[i] && uses[i] <= 2) return false;
    return true;
}

// Whether the kernel's check of a shell finds it closed and its faces oriented alike
// across each edge, faces on an edge of more than two paired as it pairs them.
bool PairedOnLines(const TopoDS_Shell& shell) {
    BRepCheck_Shell check(shell);
    return check.Closed() == BRepCheck_NoError && check.Orientation() == BRepCheck_NoError;
}

} // namespace

bool OneClosedShell(const TopoDS_Shell& shell, const TopoDS_Shape& body) {
    struct Uses {
        int forward = 0, reversed = 0, face = -1;
    };
    // A row's shell has an edge for every rim of every hole: most edges are not moved,
    // so they are told by their TShape alone, in one table without a node per edge.
    HsShapeTable<Uses> edges;
    edges.Reserve(size_t(shell.NbChildren()) * 3);
    std::vector<int> parent; // of each face, towards one face of its connected part
    parent.reserve(size_t(shell.NbChildren()));
    auto root = [&parent](int i) {
        while (parent[size_t(i)] != i)
            i = parent[size_t(i)] = parent[size_t(parent[size_t(i)])];
        return i;
    };
    // Edges inside a face or used more than once each way: each must be a line
    // where the body touches itself.
    std::vector<TopoDS_Shape> bodyOnly;
    // Counts a use of an edge (located as in the shell) with its orientation in the
    // shell; false when it is neither way and no body is given.
    auto use = [&](const TopoDS_Shape& edge, TopAbs_Orientation orientation, int face) {
        if (BRep_Tool::Degenerated(TopoDS::Edge(edge))) return true;
        if (orientation != TopAbs_FORWARD && orientation != TopAbs_REVERSED) {
            if (body.IsNull()) return false;
            bodyOnly.push_back(edge);
            return true;
        }
        Uses* uses = &edges.Bind(edge, Uses{});
        int& count = orientation == TopAbs_FORWARD ? uses->forward : uses->reversed;
        if (++count == 2) {
            if (body.IsNull()) return false;
            bodyOnly.push_back(edge);
        }
        if (uses->face < 0)
            uses->face = face;
        else
            parent[size_t(root(face))] = root(uses->face);
        return true;
    };
    const bool moved = !shell.Location().IsIdentity();
    for (TopoDS_Iterator f(shell, false, moved); f.More(); f.Next()) {
        const int face = int(parent.size());
        parent.push_back(face);
        const TopAbs_Orientation way = TopAbs::Compose(f.Value().Orientation(), shell.Orientation());
        if (!ForEachEdgeUse(f.Value(), way, [&](const TopoDS_Shape& edge, TopAbs_Orientation o) {
                return use(edge, o, face);
            }))
            return false;
    }
    bool closed = true;
    edges.ForEach([&closed](const Uses& uses) { closed = closed && uses.forward > 0 && uses.forward == uses.reversed; });
    if (!closed) return false;
    // Where such a line stays, the faces on it must pair as the kernel's check of a shell
    // pairs them (a face split beside the line may leave them paired otherwise).
    if (!bodyOnly.empty() && (!BodyLinesOfTouch(body, bodyOnly) || !PairedOnLines(shell))) return false;
    int roots = 0;
    for (size_t i = 0; i < parent.size(); ++i)
        roots += root(int(i)) == int(i);
    return roots == 1;
}

namespace {

// Whether a frame still serves the tools' box: it holds the box, and the box spans
// most of it along each axis (else the row is another, of tools elsewhere).
bool WithinFrame(const Bnd_Box& box, const Bnd_Box& frame) {
    if (frame.IsVoid() || box.IsVoid()) return false;
    double b[6], f[6];
    box.Get(b[0], b[1], b[2], b[3], b[4], b[5]);
    frame.Get(f[0], f[1], f[2], f[3], f[4], f[5]);
    for (int i = 0; i < 3; ++i)
        if (b[i] < f[i] || b[i + 3] > f[i + 3] || b[i + 3] - b[i] < 0.9 * (f[i + 3] - f[i])) return false;
    return true;
}

// A key along a curve that fills the box (Morton order, 10 bits an axis) for a point.
uint32_t CurveKey(const gp_Pnt& point, const Bnd_Box& all) {
    double x0, y0, z0, x1, y1, z1;
    all.Get(x0, y0, z0, x1, y1, z1);
    auto cell = [](double v, double lo, double hi) {
        const double span = hi - lo;
        return span > 0 ? std::min(1023u, unsigned(std::max(0.0, (v - lo) / span * 1024.0))) : 0u;
    };
    const unsigned cx = cell(point.X(), x0, x1), cy = cell(point.Y(), y0, y1), cz = cell(point.Z(), z0, z1);
    uint32_t k = 0;
    for (int bit = 9; bit >= 0; --bit)
        k = (k << 3) | (((cx >> bit) & 1u) << 2) | (((cy >> bit) & 1u) << 1) | ((cz >> bit) & 1u);
    return k;
}

// Tools whose boxes meet, each set with its box and its key along the curve.
struct Meeting {
    std::vector<int> tools;
    Bnd_Box box;
    uint32_t key = 0;
};

std::vector<Meeting> MeetingSets(const ToolSolids& tools) {
    const size_t n = tools.All().size();
    std::vector<size_t> joined(n);
    std::iota(joined.begin(), joined.end(), size_t(0));
    auto root = [&joined](size_t r) {
        while (joined[r] != r)
            r = joined[r] = joined[joined[r]];
        return r;
    };
    for (const auto& [i, t] : tools.Meeting()) {
        const size_t a = root(size_t(i)), b = root(size_t(t));
        if (a != b) joined[std::max(a, b)] = std::min(a, b);
    }
    std::vector<Meeting> sets;
    std::vector<size_t> setOf(n, n);
    for (size_t i = 0; i < n; ++i) {
        size_t& s = setOf[root(i)];
        if (s == n) {
            s = sets.size();
            sets.emplace_back();
        }
        sets[s].tools.push_back(int(i));
        sets[s].box.Add(tools.Box(int(i)));
    }
    return sets;
}

// The sets [from, to), in order along the curve and sharing their keys above `bit`,
// as groups: halved at that bit of the key, and again below, until each half holds at
// most size tools or one set. The halves are the cells of the box, so a change within
// one regroups the tools of that cell alone.
void HalveInto(const std::vector<Meeting>& sets, size_t from, size_t to, int bit, size_t size,
               std::vector<std::vector<int>>& groups) {
    if (from == to) return;
    size_t count = 0;
    for (size_t s = from; s < to && count <= size; ++s)
        count += sets[s].tools.size();
    if (count <= size || to - from == 1 || bit < 0) {
        groups.emplace_back();
        for (size_t s = from; s < to; ++s)
            groups.back().insert(groups.back().end(), sets[s].tools.begin(), sets[s].tools.end());
        return;
    }
    size_t half = from;
    while (half < to && !((sets[half].key >> unsigned(bit)) & 1u))
        ++half;
    HalveInto(sets, from, half, bit - 1, size, groups);
    HalveInto(sets, half, to, bit - 1, size, groups);
}

} // namespace

std::vector<std::vector<int>> GroupsApart(const ToolSolids& tools, size_t size, Bnd_Box* frame) {
    const size_t n = tools.All().size();
    if (n <= size) {
        std::vector<int> all(n);
        std::iota(all.begin(), all.end(), 0);
        return {all};
    }
    Bnd_Box all;
    for (size_t i = 0; i < n; ++i)
        all.Add(tools.Box(int(i)));
    if (frame && WithinFrame(all, *frame))
        all = *frame;
    else if (frame)
        *frame = all;
    // Tools whose boxes meet are one group, whatever their sizes: a hole through the
    // plate and the round of its rim lie far apart along the curve by their centres.
    std::vector<Meeting> sets = MeetingSets(tools);
    for (Meeting& set : sets) {
        double a, b, c, d, e, f;
        set.box.Get(a, b, c, d, e, f);
        set.key = CurveKey(gp_Pnt((a + d) / 2, (b + e) / 2, (c + f) / 2), all);
    }
    std::stable_sort(sets.begin(), sets.end(), [](const Meeting& a, const Meeting& b) { return a.key < b.key; });
    std::vector<std::vector<int>> groups;
    HalveInto(sets, 0, sets.size(), 29, size, groups);
    return groups;
}

std::optional<std::pair<double, double>> LineToVertices(const TopoDS_Edge& edge) {
    if (BRep_Tool::Degenerated(edge) || !BRep_Tool::SameParameter(edge) || !BRep_Tool::SameRange(edge))
        return std::nullopt;
    // The curve as stored, not a moved copy: every edge of a row's pieces is asked.
    TopLoc_Location at;
    double first = 0, last = 0;
    const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, at, first, last);
    if (curve.IsNull()) return std::nullopt;
    const GeomAdaptor_Curve adaptor(curve);
    if (adaptor.GetType() != GeomAbs_Line) return std::nullopt;
    TopoDS_Vertex a, b;
    TopExp::Vertices(edge, a, b);
    if (a.IsNull() || b.IsNull() || a.IsSame(b)) return std::nullopt;
    const gp_Lin line = adaptor.Line().Transformed(at.Transformation());
    // The vertex's parameter where the curve's end lies past it (inward = +1 from the
    // first end, -1 from the last); else the end as it is.
    const auto end = [&line](const TopoDS_Vertex& v, double at, double inward) {
        const double t = ElCLib::Parameter(line, BRep_Tool::Pnt(v));
        const double past = inward * (t - at), tolerance = BRep_Tool::Tolerance(v);
        return past > 1e-2 * tolerance && past <= tolerance ? t : at;
    };
    const double from = end(a, first, 1), to = end(b, last, -1);
    if ((from == first && to == last) || !(from < to)) return std::nullopt;
    return std::pair{from, to};
}

bool HasAllEdges(const TopoDS_Shape& piece, const TopTools_IndexedMapOfShape& edges) {
    // The piece's edges are looked up, not mapped: a piece of a face with many holes has
    // many, and a map of them would cost an allocation each.
    std::vector<bool> seen(size_t(edges.Extent()) + 1, false);
    int found = 0;
    for (TopExp_Explorer e(piece, TopAbs_EDGE); e.More() && found < edges.Extent(); e.Next()) {
        const int at = edges.FindIndex(e.Current());
        if (at == 0 || seen[size_t(at)]) continue;
        seen[size_t(at)] = true;
        ++found;
    }
    return found == edges.Extent();
}

bool AllEdgesIn(const TopoDS_Shape& wire, const TopTools_IndexedMapOfShape& edges) {
    for (TopExp_Explorer e(wire, TopAbs_EDGE); e.More(); e.Next())
        if (!edges.Contains(e.Current())) return false;
    return true;
}

} // namespace HsBrepSplit
