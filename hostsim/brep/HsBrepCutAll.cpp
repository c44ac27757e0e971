#include "hostsim/brep/HsBrepCutAll.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numeric>
#include <optional>
#include <vector>

#include <BOPAlgo_Builder.hxx>
#include <BOPTools_AlgoTools.hxx>
#include <BOPTools_AlgoTools3D.hxx>
#include <BOPTools_BoxTree.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBndLib.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <Bnd_Tools.hxx>
#include <Geom_Curve.hxx>
#include <IntTools_Context.hxx>
#include <NCollection_DataMap.hxx>
#include <Precision.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_DataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopTools_ShapeMapHasher.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shell.hxx>

namespace {

// Solids and nothing else: no shell, face, edge or vertex outside one.
bool OnlySolids(const TopoDS_Shape& shape) {
    return !shape.IsNull() && TopExp_Explorer(shape, TopAbs_SOLID).More() &&
           !TopExp_Explorer(shape, TopAbs_SHELL, TopAbs_SOLID).More() &&
           !TopExp_Explorer(shape, TopAbs_FACE, TopAbs_SHELL).More() &&
           !TopExp_Explorer(shape, TopAbs_EDGE, TopAbs_FACE).More() &&
           !TopExp_Explorer(shape, TopAbs_VERTEX, TopAbs_EDGE).More();
}

// A face of a tool solid, as it bounds the solid.
struct ToolFace {
    int solid;
    TopoDS_Face face;
};

enum class Side { Outside, Inside, Unknown };

// Where a piece lies from a tool, told by a piece of the tool's face on the piece's
// boundary (oriented as it bounds the piece): on one surface, a face bounds its solid
// on the side its orientation says. A face merged with one of another surface does not tell.
Side SideOf(const TopoDS_Face& onPiece, const ToolFace& tool) {
    auto plain = [](TopAbs_Orientation o) { return o == TopAbs_FORWARD || o == TopAbs_REVERSED; };
    if (!plain(onPiece.Orientation()) || !plain(tool.face.Orientation())) return Side::Unknown;
    TopLoc_Location a, b;
    const Handle(Geom_Surface)& surface = BRep_Tool::Surface(onPiece, a);
    if (surface.IsNull() || surface != BRep_Tool::Surface(tool.face, b) || !a.IsEqual(b)) return Side::Unknown;
    return onPiece.Orientation() == tool.face.Orientation() ? Side::Inside : Side::Outside;
}

std::optional<gp_Pnt> PointInside(const TopoDS_Face& face, const Handle(IntTools_Context)& context) {
    gp_Pnt point;
    gp_Pnt2d uv;
    if (BOPTools_AlgoTools3D::PointInFace(face, point, uv, context) != 0) return std::nullopt;
    return point;
}

// Whether the point lies inside the solid; none when it lies on its boundary.
std::optional<bool> Inside(const TopoDS_Solid& solid, const gp_Pnt& point, const Handle(IntTools_Context)& context) {
    BRepClass3d_SolidClassifier& classifier = context->SolidClassifier(solid);
    classifier.Perform(point, Precision::Confusion());
    if (classifier.State() == TopAbs_IN) return true;
    if (classifier.State() == TopAbs_OUT) return false;
    return std::nullopt;
}

// Whether the tool holds a piece whose boundary does not touch the tool's, judged at
// a point inside one of its faces; none when no such point is clear of the tool's boundary.
std::optional<bool> Holds(const TopoDS_Solid& tool, const TopoDS_Shape& piece, const Handle(IntTools_Context)& context) {
    for (TopExp_Explorer e(piece, TopAbs_FACE); e.More(); e.Next())
        if (const std::optional<gp_Pnt> point = PointInside(TopoDS::Face(e.Current()), context))
            if (const std::optional<bool> inside = Inside(tool, *point, context)) return inside;
    return std::nullopt;
}

// The tools' solids, looked up by box.
class ToolSolids {
public:
    explicit ToolSolids(const std::vector<TopoDS_Solid>& solids) : solids_(solids), boxes_(solids.size()) {
        tree_.SetSize(int(solids.size()));
        for (size_t i = 0; i < solids.size(); ++i) {
            BRepBndLib::Add(solids[i], boxes_[i]);
            tree_.Add(int(i), Bnd_Tools::Bnd2BVH(boxes_[i]));
        }
        tree_.Build();
    }
    const Bnd_Box& Box(int i) const { return boxes_[size_t(i)]; }
    const TopoDS_Solid& operator[](int i) const { return solids_[size_t(i)]; }
    const std::vector<TopoDS_Solid>& All() const { return solids_; }
    // The tools whose boxes meet the box.
    const TColStd_ListOfInteger& Near(const Bnd_Box& box) {
        selector_.Clear();
        selector_.SetBVHSet(&tree_);
        selector_.SetBox(Bnd_Tools::Bnd2BVH(box));
        selector_.Select();
        return selector_.Indices();
    }
    // Whether the point lies outside every tool but one (except); none when it lies on one.
    std::optional<bool> Clear(const gp_Pnt& point, int except, const Handle(IntTools_Context)& context) {
        Bnd_Box at;
        at.Add(point);
        at.Enlarge(Precision::Confusion());
        for (int i : Near(at)) {
            if (i == except) continue;
            const std::optional<bool> inside = Inside(solids_[size_t(i)], point, context);
            if (!inside) return std::nullopt;
            if (*inside) return false;
        }
        return true;
    }

private:
    const std::vector<TopoDS_Solid>& solids_;
    std::vector<Bnd_Box> boxes_;
    BOPTools_BoxTree tree_;
    BOPTools_BoxTreeSelector selector_;
};

// The tools' shells: the boundaries a split cuts along.
TopTools_ListOfShape ShellsOf(const std::vector<TopoDS_Solid>& solids, const std::vector<int>& which) {
    TopTools_ListOfShape shells;
    for (int i : which)
        for (TopExp_Explorer shell(solids[size_t(i)], TopAbs_SHELL); shell.More(); shell.Next())
            shells.Append(shell.Current());
    return shells;
}

// Splits the argument by the bounds, leaving the argument as it was; false when the
// kernel cannot.
bool SplitBy(BRepAlgoAPI_Splitter& split, const TopoDS_Shape& argument, const TopTools_ListOfShape& bounds) {
    TopTools_ListOfShape arguments;
    arguments.Append(argument);
    split.SetArguments(arguments);
    split.SetTools(bounds);
    split.SetNonDestructive(true);
    split.Build();
    return split.IsDone() && !split.HasErrors();
}

// The pieces of the split shape that lie outside every tool, as a compound; false
// when some piece cannot be placed this way.
bool KeepOutside(BRepAlgoAPI_Splitter& split, const std::vector<TopoDS_Solid>& solids, TopoDS_Shape* kept) {
    const int n = int(solids.size());
    NCollection_DataMap<TopoDS_Shape, ToolFace, TopTools_ShapeMapHasher> toolFaces;
    for (int i = 0; i < n; ++i) {
        for (TopExp_Explorer e(solids[size_t(i)], TopAbs_FACE); e.More(); e.Next()) {
            const TopoDS_Face face = TopoDS::Face(e.Current());
            const TopTools_ListOfShape& pieces = split.Modified(face);
            if (pieces.IsEmpty() && !toolFaces.IsBound(face)) toolFaces.Bind(face, {i, face});
            for (const TopoDS_Shape& piece : pieces)
                if (!toolFaces.IsBound(piece)) toolFaces.Bind(piece, {i, face});
        }
    }
    ToolSolids near(solids);
    Handle(IntTools_Context) context = new IntTools_Context;
    std::vector<int> touchedBy(size_t(n), -1); // the last piece whose boundary touched each tool
    BRep_Builder builder;
    TopoDS_Compound out;
    builder.MakeCompound(out);
    int index = 0;
    for (TopExp_Explorer p(split.Shape(), TopAbs_SOLID); p.More(); p.Next(), ++index) {
        const TopoDS_Shape& piece = p.Current();
        Side side = Side::Outside;
        for (TopExp_Explorer e(piece, TopAbs_FACE); e.More() && side == Side::Outside; e.Next()) {
            const ToolFace* tool = toolFaces.Seek(e.Current());
            if (!tool) continue;
            touchedBy[size_t(tool->solid)] = index;
            side = SideOf(TopoDS::Face(e.Current()), *tool);
        }
        if (side == Side::Unknown) return false;
        if (side == Side::Outside) {
            Bnd_Box box;
            BRepBndLib::Add(piece, box);
            for (int t : near.Near(box)) {
                if (touchedBy[size_t(t)] == index) continue;
                const std::optional<bool> held = Holds(near[t], piece, context);
                if (!held) return false;
                if (*held) {
                    side = Side::Inside;
                    break;
                }
            }
        }
        if (side == Side::Outside) builder.Add(out, piece);
    }
    *kept = out;
    return true;
}

// The single solid of a shape that is one solid bounded by one shell.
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

// Whether the faces close up into one connected shell, each edge bounding one face on
// one side and one on the other.
bool OneClosedShell(const TopoDS_Shell& shell) {
    struct Uses {
        int forward = 0, reversed = 0, face = -1;
    };
    NCollection_DataMap<TopoDS_Shape, Uses, TopTools_ShapeMapHasher> edges;
    std::vector<int> parent; // of each face, towards one face of its connected part
    auto root = [&parent](int i) {
        while (parent[size_t(i)] != i)
            i = parent[size_t(i)] = parent[size_t(parent[size_t(i)])];
        return i;
    };
    for (TopoDS_Iterator f(shell); f.More(); f.Next()) {
        const int face = int(parent.size());
        parent.push_back(face);
        for (TopExp_Explorer e(f.Value(), TopAbs_EDGE); e.More(); e.Next()) {
            if (BRep_Tool::Degenerated(TopoDS::Edge(e.Current()))) continue;
            Uses* uses = edges.ChangeSeek(e.Current());
            if (!uses) uses = edges.Bound(e.Current(), Uses{});
            switch (e.Current().Orientation()) {
            case TopAbs_FORWARD: ++uses->forward; break;
            case TopAbs_REVERSED: ++uses->reversed; break;
            default: return false;
            }
            if (uses->face < 0) uses->face = face;
            else parent[size_t(root(face))] = root(uses->face);
        }
    }
    for (NCollection_DataMap<TopoDS_Shape, Uses, TopTools_ShapeMapHasher>::Iterator e(edges); e.More(); e.Next())
        if (e.Value().forward != 1 || e.Value().reversed != 1) return false;
    int roots = 0;
    for (size_t i = 0; i < parent.size(); ++i)
        roots += root(int(i)) == int(i);
    return roots == 1;
}

// Tools in groups of neighbours, at most size in each (ordered along a curve that
// fills the tools' box, so that the tools of a group lie near each other); one group
// of all when some tool's box meets the box of a tool of another group.
std::vector<std::vector<int>> GroupsApart(ToolSolids& tools, size_t size) {
    const int n = int(tools.All().size());
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    if (size_t(n) <= size) return {order};
    Bnd_Box all;
    for (int i = 0; i < n; ++i)
        all.Add(tools.Box(i));
    double x0, y0, z0, x1, y1, z1;
    all.Get(x0, y0, z0, x1, y1, z1);
    // Morton order of the boxes' centres, 10 bits an axis.
    auto cell = [](double v, double lo, double hi) {
        const double span = hi - lo;
        return span > 0 ? std::min(1023u, unsigned((v - lo) / span * 1024.0)) : 0u;
    };
    std::vector<uint32_t> key(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        double a, b, c, d, e, f;
        tools.Box(i).Get(a, b, c, d, e, f);
        const unsigned cx = cell((a + d) / 2, x0, x1), cy = cell((b + e) / 2, y0, y1), cz = cell((c + f) / 2, z0, z1);
        uint32_t k = 0;
        for (int bit = 9; bit >= 0; --bit)
            k = (k << 3) | (((cx >> bit) & 1u) << 2) | (((cy >> bit) & 1u) << 1) | ((cz >> bit) & 1u);
        key[size_t(i)] = k;
    }
    std::stable_sort(order.begin(), order.end(), [&key](int a, int b) { return key[size_t(a)] < key[size_t(b)]; });
    std::vector<std::vector<int>> groups;
    std::vector<size_t> groupOf(static_cast<size_t>(n));
    for (size_t at = 0; at < order.size(); at += size) {
        groups.emplace_back(order.begin() + long(at), order.begin() + long(std::min(order.size(), at + size)));
        for (int i : groups.back())
            groupOf[size_t(i)] = groups.size() - 1;
    }
    for (int i = 0; i < n; ++i)
        for (int t : tools.Near(tools.Box(i)))
            if (groupOf[size_t(t)] != groupOf[size_t(i)]) return {std::vector<int>(order)};
    return groups;
}

bool HasAllEdges(const TopoDS_Shape& piece, const TopTools_IndexedMapOfShape& edges) {
    TopTools_IndexedMapOfShape own;
    TopExp::MapShapes(piece, TopAbs_EDGE, own);
    for (int i = 1; i <= edges.Extent(); ++i)
        if (!own.Contains(edges(i))) return false;
    return true;
}

bool AllEdgesIn(const TopoDS_Shape& wire, const TopTools_IndexedMapOfShape& edges) {
    for (TopExp_Explorer e(wire, TopAbs_EDGE); e.More(); e.Next())
        if (!edges.Contains(e.Current())) return false;
    return true;
}

// The cut made of faces: the body's skin is split by the tools' boundaries; of its
// pieces those outside every tool stay, and of the tools' pieces those inside the body
// and outside the other tools close the holes, turned to face away from the material.
// Building the solid from its faces directly spares the kernel's assembly of shells,
// which costs about n^2 on one face with n holes. Tools apart from each other split the
// skin a group at a time, so that no split meets more than a group's holes; a face that
// several groups split is put together again from its surface, its own boundary and
// each group's holes. Fails when the body is not one solid of one shell, a piece lies
// on a boundary it cannot be told from, or the faces do not close up into one shell.
class FaceCut {
public:
    FaceCut(const std::vector<TopoDS_Solid>& solids, size_t groupSize)
        : tools_(solids), groups_(GroupsApart(tools_, groupSize)), context_(new IntTools_Context) {
        builder_.MakeShell(out_);
    }
    bool Grouped() const { return groups_.size() > 1; }

    bool Make(HsBrepHistory& history, const std::vector<HsBrepHistory::Tool>& named) {
        if (!OneSolidOneShell(history.Result().shape, &body_, &skin_) || !Split() || !GatherPieces()) return false;
        if (!KeepBodyPieces() || !AddToolPieces() || !OneClosedShell(out_)) return false;
        out_.Closed(true);
        TopoDS_Solid solid;
        builder_.MakeSolid(solid);
        builder_.Add(solid, out_);
        history.Apply(solid, [this](const TopoDS_Shape& s) -> const TopTools_ListOfShape& { return PiecesOf(s); },
                      *named.back().feature, named);
        return true;
    }

private:
    using Images = TopTools_DataMapOfShapeListOfShape;

    bool Split() {
        for (const std::vector<int>& group : groups_) {
            splits_.push_back(std::make_unique<BRepAlgoAPI_Splitter>());
            splits_.back()->SetToFillHistory(false); // the images below are all that is read
            if (!SplitBy(*splits_.back(), skin_, ShellsOf(tools_.All(), group))) return false;
        }
        BRepBndLib::Add(body_, bodyBox_);
        return true;
    }

    const Images& ImagesOf(size_t group) const { return splits_[group]->Builder()->Images(); }

    // The skin's pieces, each face's from the one group that split it or put together
    // from all that did; the tools' pieces from their group.
    bool GatherPieces() {
        for (TopExp_Explorer f(skin_, TopAbs_FACE); f.More(); f.Next()) {
            const TopoDS_Face& face = TopoDS::Face(f.Current());
            std::vector<size_t> splitBy;
            for (size_t g = 0; g < splits_.size(); ++g)
                if (ImagesOf(g).IsBound(face)) splitBy.push_back(g);
            TopTools_ListOfShape pieces;
            if (splitBy.size() == 1)
                pieces = ImagesOf(splitBy[0]).Find(face);
            else if (splitBy.size() > 1 && !Rejoin(face, splitBy, pieces))
                return false;
            if (pieces.IsEmpty()) {
                skinPieces_.Append(face);
                continue;
            }
            for (const TopoDS_Shape& piece : pieces)
                skinPieces_.Append(piece);
            images_.Bind(face, pieces);
        }
        for (size_t g = 0; g < groups_.size(); ++g)
            for (int i : groups_[g])
                for (TopExp_Explorer e(tools_[i], TopAbs_FACE); e.More(); e.Next()) {
                    const TopTools_ListOfShape* pieces = ImagesOf(g).Seek(e.Current());
                    if (!pieces) continue;
                    if (!images_.IsBound(e.Current())) images_.Bind(e.Current(), *pieces);
                    for (const TopoDS_Shape& piece : *pieces)
                        if (!onTools_.IsBound(piece)) onTools_.Bind(piece, {i, TopoDS::Face(e.Current())});
                }
        TopoDS_Compound all;
        builder_.MakeCompound(all);
        for (const TopoDS_Shape& piece : skinPieces_)
            builder_.Add(all, piece);
        TopExp::MapShapesAndAncestors(all, TopAbs_EDGE, TopAbs_FACE, bodyEdges_);
        return true;
    }

    // A face several groups split: each group's piece that keeps all of the face's own
    // edges is one and the same piece but for that group's holes, so the face is made
    // again on its surface with its own wires once and every group's new wires; the
    // other pieces stay as they are. False when a group cut into the face's own boundary.
    bool Rejoin(const TopoDS_Face& face, const std::vector<size_t>& splitBy, TopTools_ListOfShape& pieces) {
        TopTools_IndexedMapOfShape own;
        TopExp::MapShapes(face, TopAbs_EDGE, own);
        TopLoc_Location location;
        const Handle(Geom_Surface)& surface = BRep_Tool::Surface(face, location);
        TopoDS_Face joined;
        double tolerance = BRep_Tool::Tolerance(face);
        builder_.MakeFace(joined, surface, location, tolerance);
        TopAbs_Orientation orientation = face.Orientation();
        bool first = true;
        for (size_t g : splitBy) {
            TopoDS_Shape main;
            for (const TopoDS_Shape& piece : ImagesOf(g).Find(face)) {
                if (!HasAllEdges(piece, own)) {
                    pieces.Append(piece);
                    continue;
                }
                if (!main.IsNull()) return false;
                main = piece;
            }
            TopLoc_Location at;
            if (main.IsNull() || BRep_Tool::Surface(TopoDS::Face(main), at) != surface || !at.IsEqual(location))
                return false;
            for (TopoDS_Iterator w(main.Oriented(TopAbs_FORWARD)); w.More(); w.Next())
                if (first || !AllEdgesIn(w.Value(), own)) builder_.Add(joined, w.Value());
            tolerance = std::max(tolerance, BRep_Tool::Tolerance(TopoDS::Face(main)));
            if (first) orientation = main.Orientation();
            first = false;
        }
        builder_.UpdateFace(joined, tolerance);
        pieces.Prepend(joined.Oriented(orientation));
        return true;
    }

    // What the cut made of a face of the body or of a tool; empty when it left it whole.
    const TopTools_ListOfShape& PiecesOf(const TopoDS_Shape& face) const {
        const TopTools_ListOfShape* pieces = images_.Seek(face);
        return pieces ? *pieces : none_;
    }

    bool KeepBodyPieces() {
        bool kept = false;
        for (const TopoDS_Shape& p : skinPieces_) {
            const TopoDS_Face piece = TopoDS::Face(p);
            bodyPieces_.Add(piece);
            if (const ToolFace* tool = onTools_.Seek(piece)) {
                // Shared with a tool's face: removed where both have their material on one side.
                int error = 0;
                const bool opposite = BOPTools_AlgoTools::IsSplitToReverse(piece, tool->face, context_, &error);
                if (error != 0) return false;
                if (!opposite) continue;
            } else {
                const std::optional<gp_Pnt> point = PointInside(piece, context_);
                if (!point) return false;
                const std::optional<bool> clear = tools_.Clear(*point, -1, context_);
                if (!clear) return false;
                if (!*clear) continue;
            }
            builder_.Add(out_, piece);
            kept = true;
        }
        return kept;
    }

    bool AddToolPieces() {
        for (int i = 0; i < int(tools_.All().size()); ++i)
            for (TopExp_Explorer e(tools_[i], TopAbs_FACE); e.More(); e.Next()) {
                const TopoDS_Face face = TopoDS::Face(e.Current());
                TopTools_ListOfShape pieces = PiecesOf(face);
                if (pieces.IsEmpty()) pieces.Append(face);
                for (const TopoDS_Shape& p : pieces) {
                    // A piece shared with the body's skin was decided with the body's pieces.
                    if (bodyPieces_.Contains(p)) continue;
                    const TopoDS_Face piece = TopoDS::Face(p);
                    const std::optional<bool> kept = Closes(piece, i);
                    if (!kept) return false;
                    if (!*kept) continue;
                    int error = 0;
                    const bool opposite = BOPTools_AlgoTools::IsSplitToReverse(piece, face, context_, &error);
                    if (error != 0) return false;
                    builder_.Add(out_, opposite ? piece : TopoDS::Face(piece.Reversed()));
                }
            }
        return true;
    }
    // Whether a piece of tool i closes a hole: it lies inside the body and outside the
    // other tools; none when that cannot be told.
    std::optional<bool> Closes(const TopoDS_Face& piece, int i) {
        Bnd_Box box;
        BRepBndLib::Add(piece, box);
        std::optional<bool> inside = InsideByEdges(piece);
        if (!inside && bodyBox_.IsOut(box)) inside = false;
        std::optional<gp_Pnt> point;
        if (!inside) {
            point = PointInside(piece, context_);
            if (!point) return std::nullopt;
            inside = Inside(body_, *point, context_);
            if (!inside) return std::nullopt;
        }
        if (!*inside) return false;
        bool alone = true;
        for (int t : tools_.Near(box))
            alone = alone && t == i;
        if (alone) return true;
        if (!point) point = PointInside(piece, context_);
        if (!point) return std::nullopt;
        return tools_.Clear(*point, i, context_);
    }

    // Whether a piece that meets the body's skin along an edge leaves it into the
    // material: the way from the edge into the piece against the skin's outward normal.
    // None when no edge tells, or the edges disagree.
    std::optional<bool> InsideByEdges(const TopoDS_Face& piece) {
        std::optional<bool> inside;
        for (TopExp_Explorer e(piece, TopAbs_EDGE); e.More(); e.Next()) {
            const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
            const TopTools_ListOfShape* skin = bodyEdges_.Seek(edge);
            if (!skin || BRep_Tool::Degenerated(edge)) continue;
            double first = 0, last = 0;
            BRep_Tool::Range(edge, first, last);
            const double t = 0.5 * (first + last);
            const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
            gp_Pnt into;
            gp_Dir pieceNormal;
            if (curve.IsNull() ||
                !BOPTools_AlgoTools3D::GetApproxNormalToFaceOnEdge(edge, piece, t, into, pieceNormal, context_))
                return std::nullopt;
            const gp_Vec way(curve->Value(t), into);
            if (way.Magnitude() <= Precision::Confusion() * 1e-3) return std::nullopt;
            for (const TopoDS_Shape& s : *skin) {
                gp_Dir outward;
                BOPTools_AlgoTools3D::GetNormalToFaceOnEdge(edge, TopoDS::Face(s), t, outward, context_);
                if (s.Orientation() == TopAbs_REVERSED) outward.Reverse(); // the surface's normal, not the face's
                const double cosine = way.Normalized().Dot(gp_Vec(outward));
                if (std::abs(cosine) < 0.1) return std::nullopt; // too near tangent to tell
                const bool into = cosine < 0;
                if (inside && *inside != into) return std::nullopt;
                inside = into;
            }
        }
        return inside;
    }

    ToolSolids tools_;
    std::vector<std::vector<int>> groups_;
    Handle(IntTools_Context) context_;
    std::vector<std::unique_ptr<BRepAlgoAPI_Splitter>> splits_;
    TopoDS_Solid body_;
    TopoDS_Shell skin_;
    Bnd_Box bodyBox_;
    TopTools_ListOfShape skinPieces_;
    Images images_;
    NCollection_DataMap<TopoDS_Shape, ToolFace, TopTools_ShapeMapHasher> onTools_;
    TopTools_IndexedDataMapOfShapeListOfShape bodyEdges_;
    TopTools_MapOfShape bodyPieces_;
    BRep_Builder builder_;
    TopoDS_Shell out_;
    const TopTools_ListOfShape none_;
};

std::optional<HsCutWay> CutByFaces(HsBrepHistory& history, const std::vector<HsBrepHistory::Tool>& tools,
                                   const std::vector<TopoDS_Solid>& solids) {
    // A split of about a hundred holes stays within the processor's caches; much
    // larger ones cost more than their share.
    FaceCut grouped(solids, 64);
    if (grouped.Make(history, tools)) return grouped.Grouped() ? HsCutWay::FacesInGroups : HsCutWay::Faces;
    if (grouped.Grouped() && FaceCut(solids, solids.size()).Make(history, tools)) return HsCutWay::Faces;
    return std::nullopt;
}

// The cut as a split by the tools' boundaries; false when it cannot be made or its
// pieces cannot be placed.
bool SplitAndKeep(HsBrepHistory& history, const std::vector<HsBrepHistory::Tool>& tools,
                  const std::vector<TopoDS_Solid>& solids) {
    const TopoDS_Shape& shape = history.Result().shape;
    if (!OnlySolids(shape)) return false;
    std::vector<int> all(solids.size());
    std::iota(all.begin(), all.end(), 0);
    BRepAlgoAPI_Splitter split;
    if (!SplitBy(split, shape, ShellsOf(solids, all)) || !OnlySolids(split.Shape())) return false;
    TopoDS_Shape kept;
    if (!KeepOutside(split, solids, &kept)) return false;
    history.Apply(kept, split, *tools.back().feature, tools);
    return true;
}

// The tools' solids; none when a tool is anything else too.
std::optional<std::vector<TopoDS_Solid>> SolidsOf(const std::vector<HsBrepHistory::Tool>& tools) {
    std::vector<TopoDS_Solid> solids;
    for (const HsBrepHistory::Tool& tool : tools) {
        if (!OnlySolids(tool.shape)) return std::nullopt;
        for (TopExp_Explorer s(tool.shape, TopAbs_SOLID); s.More(); s.Next())
            solids.push_back(TopoDS::Solid(s.Current()));
    }
    return solids;
}

} // namespace

bool HsCutAll(HsBrepHistory& history, const std::vector<HsBrepHistory::Tool>& tools, HsCutWay* way) {
    if (tools.empty()) return true;
    for (const HsBrepHistory::Tool& tool : tools)
        if (tool.shape.IsNull()) return false;
    auto took = [way](HsCutWay w) {
        if (way) *way = w;
        return true;
    };
    // One tool costs the kernel's cut no more than a split.
    const std::optional<std::vector<TopoDS_Solid>> solids = tools.size() > 1 ? SolidsOf(tools) : std::nullopt;
    if (solids) {
        if (const std::optional<HsCutWay> byFaces = CutByFaces(history, tools, *solids)) return took(*byFaces);
        if (SplitAndKeep(history, tools, *solids)) return took(HsCutWay::Pieces);
    }
    TopTools_ListOfShape arguments, cutters;
    arguments.Append(history.Result().shape);
    for (const HsBrepHistory::Tool& tool : tools)
        cutters.Append(tool.shape);
    BRepAlgoAPI_Cut cut;
    cut.SetArguments(arguments);
    cut.SetTools(cutters);
    cut.SetNonDestructive(true);
    cut.Build();
    if (!cut.IsDone() || cut.HasErrors()) return false;
    history.Apply(cut, *tools.back().feature, tools);
    return took(HsCutWay::Kernel);
}
