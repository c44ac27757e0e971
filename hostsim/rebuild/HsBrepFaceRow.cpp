#include "hostsim/rebuild/HsBrepFaceRow.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>

#include <BOPAlgo_Builder.hxx>
#include <BOPTools_AlgoTools.hxx>
#include <BOPTools_AlgoTools3D.hxx>
#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBndLib.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Curve.hxx>
#include <NCollection_DataMap.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_DataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopTools_ShapeMapHasher.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>

#include "hostsim/measure/HsBrepMeasure.h"
#include "hostsim/rebuild/HsBrepSplit.h"
#include "hostsim/rebuild/HsShapeTable.h"

namespace {

// Which sides of a piece a tool holds. A piece's back is the side its orientation
// faces away from: the inside of a solid it bounds as it is oriented.
struct Hold {
    size_t tool;
    bool back, front;
};

// A face of a tool solid a piece is part of; the face is one of its group's tool pieces.
struct OnFace {
    int solid;
    const TopoDS_Face* face;
};

// The tools' faces a piece is part of: most pieces are part of one or none, held
// without an allocation.
class OnFaces {
public:
    void push_back(const OnFace& on) {
        if (count_ == 0)
            first_ = on;
        else
            more_.push_back(on);
        ++count_;
    }
    size_t size() const { return count_; }
    const OnFace& operator[](size_t k) const { return k == 0 ? first_ : more_[k - 1]; }
    struct Iterator {
        const OnFaces* of;
        size_t at;
        const OnFace& operator*() const { return (*of)[at]; }
        Iterator& operator++() { return ++at, *this; }
        bool operator!=(const Iterator& other) const { return at != other.at; }
    };
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, count_}; }

private:
    OnFace first_{};
    std::vector<OnFace> more_;
    size_t count_ = 0;
};

// Each tool that changes a piece's side, and the side after it: shared by the rows
// that take the piece's decision whole.
using SideTrail = std::vector<std::pair<size_t, int>>;

// A piece of the skin or of a tool's face, as the splits made it, and how it bounds
// the shape (its side: +1 as it is oriented, -1 reversed, 0 not) before the row and
// after each tool that changes that.
struct Piece {
    TopoDS_Face face;
    bool onSkin = false;
    bool far = false;                        // a whole face of the skin no tool comes near
    const TopoDS_Face* skinFace = nullptr;   // the skin's face it is part of
    const std::wstring* skinOwner = nullptr; // that face's owner
    OnFaces on;                              // the tools' faces it is part of
    int initial = 0, side = 0;
    std::shared_ptr<const SideTrail> trail; // none while its side does not change
    long born = -1; // the tool after which it last began to bound the shape; -1: before the row
    bool joined = false;        // a face of the skin put together from several groups' pieces
    std::optional<gp_Pnt> hint; // a point known to lie inside it
    std::optional<gp_Pnt> point; // the point inside it that decided it
    long group = -1; // the group whose split made it, as its slot-th piece; -1: none (whole or joined)
    size_t slot = 0;
    std::shared_ptr<const HsRowSplits::Asked> asked; // the answers that decided it

    bool On(int solid) const {
        for (const OnFace& f : on)
            if (f.solid == solid) return true;
        return false;
    }
    const SideTrail& Trail() const {
        static const SideTrail none;
        return trail ? *trail : none;
    }
    int SideAfter(size_t tools) const {
        int at = initial;
        for (const auto& [tool, next] : Trail())
            if (tool < tools) at = next;
        return at;
    }
};

} // namespace

// The kernel's answers that decided a piece, and what they were asked of: the tools
// near the piece and near a point inside it.
struct HsRowSplits::Asked {
    TopoDS_Face face;               // the piece as oriented when asked
    std::vector<TopoDS_Face> on;    // the tools' faces it is part of
    std::vector<bool> reversed;     // for each, whether the piece runs against it
    Bnd_Box box;                    // the piece's
    std::vector<TopoDS_Shape> near; // the tools' solids whose boxes meet it
    std::optional<bool> inside;     // a tool's piece: whether it lies in the body
    bool pointAsked = false;
    Bnd_Box at; // about the point inside the piece
    // The tools whose boxes meet that and that the piece is no part of, and whether
    // each holds the point.
    std::vector<std::pair<TopoDS_Shape, bool>> holding;
};

struct HsRowSplits::Decided {
    TopoDS_Shape body;
    Bnd_Box box; // around the group's pieces and the points asked about
    // The tools' solids whose boxes meet it, with their tools in the row.
    struct Near {
        TopoDS_Shape solid;
        int tool;
        bool adds;
    };
    std::vector<Near> near;
    // Each piece as the group's split made it, and how it was decided.
    struct One {
        TopoDS_Face face;
        int initial, side;
        long born;
        std::shared_ptr<const SideTrail> trail;
        std::shared_ptr<const Asked> asked;
    };
    std::vector<One> pieces;
};

// A face of the skin as a group's split divides it: the piece that keeps all of the
// face's own edges (main) with its wires, whether each is of the face's own edges only,
// and the other pieces. Not sound when no piece or several keep them all.
struct HsRowSplits::Divided {
    TopoDS_Shape main;
    std::vector<TopoDS_Shape> wires;
    std::vector<bool> own;
    std::vector<TopoDS_Shape> others;
    bool sound = false;
};

namespace {

using Asked = HsRowSplits::Asked;
using Decided = HsRowSplits::Decided;
using Divided = HsRowSplits::Divided;

// Whether the solids are the very shapes given, in any order.
bool SameSolids(const HsBrepSplit::ToolSolids& solids, const std::vector<int>& which,
                const std::vector<TopoDS_Shape>& shapes) {
    if (which.size() != shapes.size()) return false;
    return std::all_of(which.begin(), which.end(), [&](int t) {
        return std::any_of(shapes.begin(), shapes.end(),
                           [&](const TopoDS_Shape& s) { return s.IsEqual(solids[t]); });
    });
}

// The faces of a shape, in the order and as oriented as an exploration gives them, but
// without its allocations: a row reads every tool's faces at each rebuild.
template <class Fn> void ForEachFace(const TopoDS_Shape& shape, Fn&& fn) {
    if (shape.ShapeType() == TopAbs_FACE) {
        fn(TopoDS::Face(shape));
        return;
    }
    if (shape.ShapeType() > TopAbs_FACE) return;
    for (TopoDS_Iterator in(shape); in.More(); in.Next())
        ForEachFace(in.Value(), fn);
}

std::vector<int> ListOf(const TColStd_ListOfInteger& list) {
    return std::vector<int>(list.begin(), list.end());
}

} // namespace

class HsBrepFaceRow::Impl {
public:
    Impl(const std::vector<TopoDS_Solid>& solids, const std::vector<int>& toolOf,
         const std::vector<HsRowTool>& tools, size_t groupSize, HsRowSplits* kept)
        : toolOf_(toolOf), row_(tools), kept_(kept),
          solids_(solids, kept ? kept->ToolBoxes(solids) : HsBrepSplit::BoxesOf(solids)),
          groups_(HsBrepSplit::GroupsApart(solids_, groupSize, kept ? &kept->Frame() : nullptr)),
          context_(new IntTools_Context), mass_(std::make_shared<HsRowMass>()) {
        if (kept_) kept_->KeepTools();
        builder_.MakeShell(out_);
        mass_->tools_ = tools.size();
        adds_ = std::any_of(tools.begin(), tools.end(), [](const HsRowTool& t) { return t.adds; });
    }

    bool Grouped() const { return groups_.size() > 1; }

    bool Make(HsBrepHistory& history) {
        if (!HsBrepSplit::OneSolidOneShell(history.Result().shape, &body_, &skin_) || !Split() ||
            !GatherPieces(history))
            return false;
        whole_ = DecidedWhole();
        decided_ = std::all_of(pieces_.begin(), pieces_.end(), [&](Piece& p) {
            if (Asks(p.group)) return Decide(p);
            Take(p);
            return true;
        });
        if (kept_) KeepJoined();
        if (!decided_) return false;
        const bool made = Assemble(history);
        // The pieces are not read again: their decisions move to the next row's keeping.
        if (kept_)
            for (size_t g = 0; g < groups_.size(); ++g)
                kept_->KeepDecided(g, whole_[g] ? before_[g] : DecidedOf(g));
        return made;
    }

    // The row's solid from the pieces that bound it, as the history's next shape.
    bool Assemble(HsBrepHistory& history) {
        SortByTool(mass_->changes_);
        if (adds_ && ExtraEdges()) return false;
        owners_.Reserve(pieces_.size());
        for (const Piece& piece : pieces_)
            if (piece.side != 0) {
                builder_.Add(out_, Bounding(piece));
                owners_.Bind(piece.face, piece.born < 0 ? piece.skinOwner : row_[size_t(piece.born)].feature);
            }
        if (!HsBrepSplit::OneClosedShell(out_)) return false;
        out_.Closed(true);
        TopoDS_Solid solid;
        builder_.MakeSolid(solid);
        builder_.Add(solid, out_);
        history.Apply(
            solid,
            [this](const TopoDS_Shape& face) -> const std::wstring* {
                const std::wstring* const* owner = owners_.Seek(face);
                return owner ? *owner : nullptr;
            },
            *row_.back().feature);
        return true;
    }

    // The changes in the order of their tools, and as they came for one tool: counted
    // into place, as a row has a tool for every hole and a change for most of them.
    static void SortByTool(std::vector<HsRowMass::Change>& changes) {
        size_t tools = 0;
        for (const HsRowMass::Change& c : changes)
            tools = std::max(tools, c.tool + 1);
        std::vector<size_t> start(tools + 1, 0);
        for (const HsRowMass::Change& c : changes)
            ++start[c.tool + 1];
        for (size_t t = 1; t < start.size(); ++t)
            start[t] += start[t - 1];
        std::vector<HsRowMass::Change> sorted(changes.size());
        for (const HsRowMass::Change& c : changes)
            sorted[start[c.tool]++] = c;
        changes.swap(sorted);
    }

    // Every piece decided tells the mass after each tool, whether or not its faces make
    // the row's shape.
    std::shared_ptr<HsRowMass> Mass() const { return decided_ ? mass_ : nullptr; }

    const std::vector<size_t>& Unsure() const { return unsure_; }

private:
    using Images = TopTools_DataMapOfShapeListOfShape;

    bool Split() {
        const std::vector<TopoDS_Compound> near = NearFaces();
        std::vector<HsRowSplits::Group> made;
        for (size_t g = 0; g < groups_.size(); ++g) {
            // A group kept is handed over whole, its tools and faces not copied again.
            std::optional<HsRowSplits::Group> kept =
                kept_ ? kept_->Take(solids_.All(), groups_[g], near[g]) : std::nullopt;
            HsRowSplits::Group group;
            if (kept) {
                group = std::move(*kept);
            } else {
                for (int i : groups_[g])
                    group.tools.push_back(solids_[i]);
                for (TopoDS_Iterator f(near[g]); f.More(); f.Next())
                    group.faces.push_back(f.Value());
                group.divided = std::make_shared<HsRowSplits::DividedOf>();
            }
            before_.push_back(std::move(group.decided)); // the row decides its own
            divided_.push_back(group.divided);
            if (!group.images) {
                BRepAlgoAPI_Splitter split;
                split.SetToFillHistory(false); // the images below are all that is read
                if (!HsBrepSplit::SplitBy(split, near[g], HsBrepSplit::ShellsOf(solids_.All(), groups_[g])))
                    return false;
                group.images = std::make_shared<const Images>(split.Builder()->Images());
                if (kept_) kept_->CountSplit();
            }
            if (!group.toolPieces) group.toolPieces = ToolPiecesOf(g, *group.images);
            images_.push_back(group.images);
            toolPieces_.push_back(group.toolPieces);
            made.push_back(std::move(group));
        }
        if (kept_) kept_->Keep(std::move(made));
        BRepBndLib::Add(body_, bodyBox_);
        return true;
    }

    // For each group, the skin's faces whose boxes meet a box of one of its tools: no
    // other face can be split or held by them, so a row on a large body splits only
    // what lies near its tools. A group near no face splits the whole skin.
    std::vector<TopoDS_Compound> NearFaces() {
        std::vector<size_t> groupOf(size_t(solids_.Count()));
        for (size_t g = 0; g < groups_.size(); ++g)
            for (int i : groups_[g])
                groupOf[size_t(i)] = g;
        std::vector<TopoDS_Compound> near(groups_.size());
        std::vector<bool> any(groups_.size(), false);
        for (TopoDS_Compound& c : near)
            builder_.MakeCompound(c);
        std::vector<size_t> last(groups_.size(), 0); // the face last put in each group, from 1
        size_t index = 0;
        for (TopExp_Explorer f(skin_, TopAbs_FACE); f.More(); f.Next()) {
            ++index;
            Bnd_Box box;
            BRepBndLib::Add(f.Current(), box);
            for (int t : solids_.Near(box)) {
                const size_t g = groupOf[size_t(t)];
                if (last[g] == index) continue;
                last[g] = index;
                builder_.Add(near[g], f.Current());
                nearFaces_.Add(f.Current());
                any[g] = true;
            }
        }
        for (size_t g = 0; g < groups_.size(); ++g)
            if (!any[g]) {
                TopoDS_Compound all;
                builder_.MakeCompound(all);
                builder_.Add(all, skin_);
                near[g] = all;
                for (TopExp_Explorer f(skin_, TopAbs_FACE); f.More(); f.Next())
                    nearFaces_.Add(f.Current());
            }
        return near;
    }

    const Images& ImagesOf(size_t group) const { return *images_[group]; }

    // The piece of this face, made new (as the next piece of the group whose split made
    // it, if any) when first met.
    Piece& PieceOf(const TopoDS_Shape& face, long group) {
        const size_t at = pieceIndex_.Bind(face, pieces_.size());
        if (at != pieces_.size()) return pieces_[at];
        pieces_.emplace_back();
        Piece& piece = pieces_.back();
        piece.face = TopoDS::Face(face);
        if (group >= 0) {
            piece.group = group;
            piece.slot = groupPieces_[size_t(group)].size();
            groupPieces_[size_t(group)].push_back(pieces_.size() - 1);
        }
        return piece;
    }

    // The skin's pieces, each face's from the one group that split it or put together
    // from all that did; the tools' pieces from their group.
    bool GatherPieces(const HsBrepHistory& history) {
        NCollection_DataMap<TopoDS_Shape, const std::wstring*, TopTools_ShapeMapHasher> owners;
        for (const auto& named : history.Result().features)
            if (!owners.IsBound(named.first)) owners.Bind(named.first, &named.second);
        groupPieces_.resize(groups_.size());
        // About as many pieces as the row made before: the pieces are not copied as they come.
        size_t expected = 0;
        for (const std::shared_ptr<const Decided>& before : before_)
            expected += before ? before->pieces.size() : 0;
        pieces_.reserve(expected + expected / 8);
        pieceIndex_.Reserve(expected + expected / 8);
        mass_->pieces_.reserve(expected);
        mass_->initial_.reserve(expected);
        mass_->changes_.reserve(expected);
        for (TopExp_Explorer f(skin_, TopAbs_FACE); f.More(); f.Next()) {
            const TopoDS_Face& face = TopoDS::Face(f.Current());
            std::vector<size_t> splitBy;
            for (size_t g = 0; g < images_.size(); ++g)
                if (ImagesOf(g).IsBound(face)) splitBy.push_back(g);
            // The pieces are read where the splits keep them, not copied.
            std::vector<const TopoDS_Shape*> pieces;
            std::vector<long> madeBy; // the group of each piece
            std::vector<std::pair<long, const TopoDS_Shape*>> wires;
            TopoDS_Face joinedFace;
            if (splitBy.size() == 1) {
                for (const TopoDS_Shape& p : ImagesOf(splitBy[0]).Find(face))
                    pieces.push_back(&p);
                madeBy.assign(pieces.size(), long(splitBy[0]));
            } else if (splitBy.size() > 1) {
                if (!Rejoin(face, splitBy, joinedFace, pieces, madeBy, wires)) return false;
                pieces.insert(pieces.begin(), &joinedFace);
                madeBy.insert(madeBy.begin(), -1);
            }
            if (pieces.empty()) pieces.push_back(&face), madeBy.assign(1, -1);
            if (splitBy.size() > 1) {
                Piece& joined = PieceOf(joinedFace, -1);
                joined.joined = true;
                joined.hint = PointKept(face, joined.face);
                for (const auto& [group, wire] : wires)
                    joinedWires_.push_back({pieces_.size() - 1, group, wire});
            }
            const std::wstring* const* owner = owners.Seek(face);
            skinFaces_.push_back(face);
            const bool far = !nearFaces_.Contains(face);
            auto group = madeBy.begin();
            for (const TopoDS_Shape* p : pieces) {
                Piece& piece = PieceOf(*p, *group++);
                piece.onSkin = true;
                piece.far = far;
                piece.skinFace = &skinFaces_.back();
                piece.skinOwner = owner ? *owner : nullptr;
            }
        }
        for (size_t g = 0; g < groups_.size(); ++g)
            for (const HsRowSplits::ToolPiece& p : *toolPieces_[g])
                PieceOf(p.piece, long(g)).on.push_back({groups_[g][p.tool], &p.face});
        return true;
    }

    // The pieces of the faces of the group's tools as its split made them (a face the
    // split left whole is its own piece).
    std::shared_ptr<const std::vector<HsRowSplits::ToolPiece>> ToolPiecesOf(size_t g, const Images& split) const {
        auto pieces = std::make_shared<std::vector<HsRowSplits::ToolPiece>>();
        for (size_t k = 0; k < groups_[g].size(); ++k)
            ForEachFace(solids_[groups_[g][k]], [&](const TopoDS_Face& face) {
                const TopTools_ListOfShape* images = split.Seek(face);
                if (!images || images->IsEmpty()) return pieces->push_back({face, k, face});
                for (const TopoDS_Shape& p : *images)
                    pieces->push_back({p, k, face});
            });
        return pieces;
    }

    // A face several groups split: each group's piece that keeps all of the face's own
    // edges is one and the same piece but for that group's new wires, so the face is
    // made again on its surface with its own wires once and every group's new wires;
    // the other pieces stay as they are. False when a group cut into the face's own boundary.
    // joined: the face put together; pieces: the others, each with its group in madeBy;
    // wires: those of the face put together, each with the group it came from.
    bool Rejoin(const TopoDS_Face& face, const std::vector<size_t>& splitBy, TopoDS_Face& joined,
                std::vector<const TopoDS_Shape*>& pieces, std::vector<long>& madeBy,
                std::vector<std::pair<long, const TopoDS_Shape*>>& wires) {
        TopLoc_Location location;
        const Handle(Geom_Surface)& surface = BRep_Tool::Surface(face, location);
        double tolerance = BRep_Tool::Tolerance(face);
        builder_.MakeFace(joined, surface, location, tolerance);
        TopAbs_Orientation orientation = face.Orientation();
        bool first = true;
        for (size_t g : splitBy) {
            const Divided& divided = DividedBy(g, face);
            for (const TopoDS_Shape& piece : divided.others) {
                pieces.push_back(&piece);
                madeBy.push_back(long(g));
            }
            if (!divided.sound) return false;
            const TopoDS_Shape& main = divided.main;
            TopLoc_Location at;
            if (BRep_Tool::Surface(TopoDS::Face(main), at) != surface || !at.IsEqual(location)) return false;
            for (size_t w = 0; w < divided.wires.size(); ++w)
                if (first || !divided.own[w]) {
                    builder_.Add(joined, divided.wires[w]);
                    wires.emplace_back(long(g), &divided.wires[w]);
                }
            tolerance = std::max(tolerance, BRep_Tool::Tolerance(TopoDS::Face(main)));
            if (first) orientation = main.Orientation();
            first = false;
        }
        builder_.UpdateFace(joined, tolerance);
        joined.Orientation(orientation);
        return true;
    }

    // How the group's split divides the face, worked out once for the split.
    const Divided& DividedBy(size_t g, const TopoDS_Face& face) {
        HsRowSplits::DividedOf& all = *divided_[g];
        if (const Divided* known = all.Seek(face)) return *known;
        TopTools_IndexedMapOfShape own;
        TopExp::MapShapes(face, TopAbs_EDGE, own);
        Divided divided;
        divided.sound = true;
        for (const TopoDS_Shape& piece : ImagesOf(g).Find(face)) {
            if (!HsBrepSplit::HasAllEdges(piece, own)) {
                divided.others.push_back(piece);
                continue;
            }
            divided.sound = divided.sound && divided.main.IsNull();
            divided.main = piece;
        }
        divided.sound = divided.sound && !divided.main.IsNull();
        if (divided.sound)
            for (TopoDS_Iterator w(divided.main.Oriented(TopAbs_FORWARD)); w.More(); w.Next()) {
                divided.wires.push_back(w.Value());
                divided.own.push_back(HsBrepSplit::AllEdgesIn(w.Value(), own));
            }
        return *all.Bound(face, std::move(divided));
    }

    // The point inside the face this skin face was put together as in the row made
    // before, when it lies inside the face put together now too: away from every wire
    // the two do not share (a hole of a changed group moved, grew or shrank).
    std::optional<gp_Pnt> PointKept(const TopoDS_Shape& skinFace, const TopoDS_Face& joined) const {
        const HsRowSplits::Joined* before = kept_ ? kept_->JoinedBefore(body_, skinFace) : nullptr;
        if (!before) return std::nullopt;
        // Faces put together carry no location of their own: their wires are read as
        // they hold them, without composing one for each of a thousand holes.
        const bool plain = before->face.Location().IsIdentity() && joined.Location().IsIdentity();
        HsShapeTable<bool> wires;
        wires.Reserve(size_t(before->face.NbChildren()));
        for (TopoDS_Iterator w(before->face, false, !plain); w.More(); w.Next())
            wires.Bind(w.Value(), true);
        for (TopoDS_Iterator w(joined, false, !plain); w.More(); w.Next()) {
            if (wires.Seek(w.Value())) continue;
            Bnd_Box box;
            BRepBndLib::Add(w.Value(), box);
            box.Enlarge(Precision::Confusion());
            if (!box.IsOut(before->point)) return std::nullopt;
        }
        return before->point;
    }

    // The answers and the points of the faces put together, for the next row.
    void KeepJoined() {
        HsRowSplits::JoinedOf joined;
        for (const Piece& piece : pieces_)
            if (piece.joined && piece.point) joined.Bind(*piece.skinFace, {piece.face, *piece.point});
        kept_->KeepAsked(body_, asked_, joined);
    }

    // The group's pieces as decided in this row, taken from them.
    std::shared_ptr<const Decided> DecidedOf(size_t g) {
        auto decided = std::make_shared<Decided>();
        decided->body = body_;
        decided->pieces.reserve(groupPieces_[g].size());
        for (size_t at : groupPieces_[g]) {
            Piece& p = pieces_[at];
            if (!p.asked) return nullptr;
            decided->box.Add(p.asked->box);
            if (p.asked->pointAsked) decided->box.Add(p.asked->at);
            decided->pieces.push_back(
                {std::move(p.face), p.initial, p.side, p.born, std::move(p.trail), std::move(p.asked)});
        }
        if (decided->box.IsVoid()) return nullptr;
        for (int t : solids_.Near(decided->box))
            decided->near.push_back({solids_[t], toolOf_[size_t(t)], row_[size_t(toolOf_[size_t(t)])].adds});
        return decided;
    }

    // For each group, whether its pieces are those decided in the row made before over
    // the same body, with the same tools, in the same places of the row, near them: the
    // kernel would answer all alike, so the decisions are taken whole.
    std::vector<bool> DecidedWhole() {
        std::vector<bool> whole(groups_.size(), false);
        for (size_t g = 0; g < groups_.size(); ++g) {
            const Decided* before = before_[g].get();
            if (!before || !before->body.IsEqual(body_) || before->pieces.size() != groupPieces_[g].size())
                continue;
            bool same = true;
            for (size_t k = 0; k < groupPieces_[g].size() && same; ++k)
                same = before->pieces[k].face.IsEqual(pieces_[groupPieces_[g][k]].face);
            const TColStd_ListOfInteger& near = solids_.Near(before->box);
            same = same && size_t(near.Extent()) == before->near.size();
            for (auto t = near.begin(); t != near.end() && same; ++t) {
                const int tool = toolOf_[size_t(*t)];
                same = std::any_of(before->near.begin(), before->near.end(), [&](const Decided::Near& n) {
                    return n.solid.IsEqual(solids_[*t]) && n.tool == tool && n.adds == row_[size_t(tool)].adds;
                });
            }
            whole[g] = same;
        }
        return whole;
    }

    // Whether the pieces of the group (or of none) are decided by asking.
    bool Asks(long group) const { return group < 0 || !whole_[size_t(group)]; }

    // Which faces of the skin's pieces each edge bounds, for the pieces decided by
    // asking: the pieces near tools of groups decided so, and the wires of the faces
    // put together that those groups made (tools apart meet no other).
    const TopTools_IndexedDataMapOfShapeListOfShape& SkinEdges() {
        if (skinEdgesMade_) return skinEdges_;
        skinEdgesMade_ = true;
        BRep_Builder builder;
        TopoDS_Compound near;
        builder.MakeCompound(near);
        for (const Piece& p : pieces_)
            if (p.onSkin && !p.far && !p.joined && Asks(p.group)) builder.Add(near, p.face);
        TopExp::MapShapesAndAncestors(near, TopAbs_EDGE, TopAbs_FACE, skinEdges_);
        for (const JoinedWire& w : joinedWires_) {
            if (!Asks(w.group)) continue;
            const TopoDS_Face& face = pieces_[w.piece].face;
            for (TopExp_Explorer e(*w.wire, TopAbs_EDGE); e.More(); e.Next()) {
                int at = skinEdges_.FindIndex(e.Current());
                if (!at) at = skinEdges_.Add(e.Current(), TopTools_ListOfShape());
                TopTools_ListOfShape& faces = skinEdges_(at);
                if (std::none_of(faces.begin(), faces.end(), [&](const TopoDS_Shape& f) { return f.IsEqual(face); }))
                    faces.Append(face);
            }
        }
        return skinEdges_;
    }

    // Decides a piece as it was decided in the row made before (DecidedWhole).
    void Take(Piece& piece) {
        const Decided::One& was = before_[size_t(piece.group)]->pieces[piece.slot];
        piece.initial = was.initial;
        piece.side = was.side;
        piece.born = was.born;
        piece.trail = was.trail; // the answers stay with the decisions kept whole
        CountMass(piece);
    }

    // Decides a piece: which tools hold which of its sides, whether it bounds the shape
    // before the row and after each tool, and so whether it bounds the row's shape and
    // whose face it is. False when a side cannot be told. The kernel's answers for a
    // piece of a kept split are those of the row made before while the same tools lie
    // near it.
    bool Decide(Piece& piece) {
        if (std::shared_ptr<const Asked> was = Recalled(piece)) {
            Asked unused;
            if (const std::optional<bool> decided = DecideBy(piece, was.get(), unused)) {
                if (*decided) Answered(piece, std::move(was));
                return *decided;
            }
        }
        if (kept_) kept_->CountClassified();
        auto now = std::make_shared<Asked>();
        const bool decided = DecideBy(piece, nullptr, *now).value_or(false);
        if (decided) Answered(piece, std::move(now));
        return decided;
    }

    // A piece of a group's split is kept with its group's decisions, any other by its face.
    void Answered(Piece& piece, std::shared_ptr<const Asked> asked) {
        // A face put together is made anew in every row: its answers are never recalled.
        if (piece.group < 0 && !piece.joined) asked_.Bind(piece.face, asked);
        piece.asked = std::move(asked);
    }

    // The answers that decided the piece in the row made before over the same body.
    std::shared_ptr<const Asked> Recalled(const Piece& piece) const {
        std::shared_ptr<const Asked> was;
        if (piece.group < 0) {
            if (kept_) was = kept_->Recall(body_, piece.face);
        } else if (const Decided* before = before_[size_t(piece.group)].get()) {
            if (before->body.IsEqual(body_) && piece.slot < before->pieces.size())
                was = before->pieces[piece.slot].asked;
        }
        if (!was || !was->face.IsEqual(piece.face) || was->on.size() != piece.on.size()) return nullptr;
        for (size_t k = 0; k < piece.on.size(); ++k)
            if (!was->on[k].IsEqual(*piece.on[k].face)) return nullptr;
        return was;
    }

    // Decides the piece with the answers `was` gives, or with the kernel's, put in `now`.
    // None when `was` does not answer for the tools near the piece now.
    std::optional<bool> DecideBy(Piece& piece, const Asked* was, Asked& now) {
        std::vector<Hold> holds;
        bool adds = false; // whether any tool near the piece adds
        for (size_t k = 0; k < piece.on.size(); ++k) {
            const OnFace& on = piece.on[k];
            bool reversed = false;
            if (was) {
                reversed = was->reversed[k];
            } else {
                int error = 0;
                reversed = BOPTools_AlgoTools::IsSplitToReverse(piece.face, *on.face, context_, &error);
                if (error != 0) return false;
                now.on.push_back(*on.face);
                now.reversed.push_back(reversed);
            }
            const size_t tool = size_t(toolOf_[size_t(on.solid)]);
            holds.push_back({tool, !reversed, reversed});
            adds = adds || row_[tool].adds;
        }
        if (!was) {
            now.face = piece.face;
            // A face put together lies within the skin's face it was made of, whose box
            // costs one wire, not one for every hole of the row.
            BRepBndLib::Add(piece.joined ? *piece.skinFace : piece.face, now.box);
        }
        const Bnd_Box& box = was ? was->box : now.box;
        const std::vector<int> near = ListOf(solids_.Near(box));
        if (was && !SameSolids(solids_, near, was->near)) return std::nullopt;
        bool others = false; // a tool near the piece whose boundary it is not part of
        for (int t : near) {
            if (!was && !piece.joined) now.near.push_back(solids_[t]);
            others = others || !piece.On(t);
            adds = adds || row_[size_t(toolOf_[size_t(t)])].adds;
        }
        std::optional<gp_Pnt> point;
        auto pointInside = [&]() {
            if (!point) point = piece.hint ? piece.hint : HsBrepSplit::PointInside(piece.face, context_);
            piece.point = point;
            return point.has_value();
        };
        bool back = piece.onSkin, front = false; // skin pieces are oriented as the skin
        if (!piece.onSkin) {
            if (was && !was->inside) return std::nullopt;
            std::optional<bool> inside = was ? was->inside : InsideByEdges(piece.face);
            if (!inside && bodyBox_.IsOut(box)) inside = false;
            if (!inside) {
                if (!pointInside()) return false;
                inside = HsBrepSplit::Inside(body_, *point, context_);
                if (!inside) return false;
            }
            now.inside = inside;
            back = front = *inside;
            // Outside the body, a piece that only removals reach never bounds the shape.
            if (!back && !adds) return true;
        }
        if (others) {
            // Only a tool whose box holds the point can hold the piece.
            if (was && !was->pointAsked) return std::nullopt;
            if (!was) {
                if (!pointInside()) return false;
                now.at.Add(*point);
                now.at.Enlarge(Precision::Confusion());
                now.pointAsked = true;
            }
            std::vector<int> near;
            for (int t : solids_.Near(was ? was->at : now.at))
                if (!piece.On(t)) near.push_back(t);
            if (was && near.size() != was->holding.size()) return std::nullopt;
            for (int t : near) {
                std::optional<bool> inside;
                if (was) {
                    for (const auto& [solid, holds] : was->holding)
                        if (solid.IsEqual(solids_[t])) inside = holds;
                    if (!inside) return std::nullopt;
                } else {
                    inside = HsBrepSplit::Inside(solids_[t], *point, context_);
                    if (!inside) return false;
                    now.holding.emplace_back(solids_[t], *inside);
                }
                if (*inside) holds.push_back({size_t(toolOf_[size_t(t)]), true, true});
            }
        }
        Follow(piece, back, front, holds);
        return true;
    }

    // Follows the piece through the row's tools in order: on each side the last tool
    // that holds it says whether there is material. The piece bounds the shape where
    // the two sides differ; a piece that starts to bound it belongs to the tool that
    // made the difference, one that bounds it from the start to the skin's owner.
    void Follow(Piece& piece, bool back, bool front, std::vector<Hold>& holds) {
        std::stable_sort(holds.begin(), holds.end(),
                         [](const Hold& a, const Hold& b) { return a.tool < b.tool; });
        piece.initial = piece.side = int(back) - int(front);
        SideTrail trail;
        for (size_t h = 0; h < holds.size();) {
            const size_t tool = holds[h].tool;
            bool holdsBack = false, holdsFront = false;
            for (; h < holds.size() && holds[h].tool == tool; ++h) {
                holdsBack = holdsBack || holds[h].back;
                holdsFront = holdsFront || holds[h].front;
            }
            if (holdsBack) back = row_[tool].adds;
            if (holdsFront) front = row_[tool].adds;
            const int next = int(back) - int(front);
            if (next == piece.side) continue;
            if (piece.side == 0) piece.born = long(tool);
            trail.emplace_back(tool, next);
            piece.side = next;
        }
        if (!trail.empty()) piece.trail = std::make_shared<const SideTrail>(std::move(trail));
        CountMass(piece);
    }

    // What the piece tells of the mass: its side before the row and each change of it.
    void CountMass(const Piece& piece) {
        if (piece.initial == 0 && !piece.trail) return;
        const size_t index = mass_->pieces_.size();
        int from = piece.initial;
        for (const auto& [tool, next] : piece.Trail()) {
            mass_->changes_.push_back({tool, index, from, next});
            from = next;
        }
        mass_->pieces_.push_back(piece.face);
        mass_->initial_.push_back(piece.initial);
    }

    // The face a kept piece is part of in the shape the tools make one at a time: the
    // skin's, or the face of the tool it began to bound the shape with.
    const TopoDS_Face* OriginOf(const Piece& piece) const {
        if (piece.born < 0) return piece.skinFace;
        for (const OnFace& on : piece.on)
            if (toolOf_[size_t(on.solid)] == piece.born) return on.face;
        return nullptr;
    }

    // Whether two kept pieces of one face meet at an edge that the tools applied one at
    // a time would not make. One at a time, a face is split where the shape's boundary
    // met it when it was made and where a later tool's boundary crosses it; here every
    // tool's boundary splits every face, also where that boundary never bounded the
    // shape (a hole through a stud is not split where the stud stands on the body).
    // Only additions and removals in turn leave such edges between kept pieces.
    // The tools of the groups that leave such edges are kept (Unsure).
    bool ExtraEdges() {
        std::vector<bool> marked(row_.size(), false);
        NCollection_DataMap<TopoDS_Shape, std::vector<size_t>, TopTools_ShapeMapHasher> at;
        for (size_t i = 0; i < pieces_.size(); ++i)
            for (TopExp_Explorer e(pieces_[i].face, TopAbs_EDGE); !pieces_[i].far && e.More(); e.Next()) {
                std::vector<size_t>* list = at.ChangeSeek(e.Current());
                if (!list) list = at.Bound(e.Current(), {});
                if (list->empty() || list->back() != i) list->push_back(i);
            }
        for (NCollection_DataMap<TopoDS_Shape, std::vector<size_t>, TopTools_ShapeMapHasher>::Iterator it(at);
             it.More(); it.Next()) {
            std::vector<size_t> kept;
            for (size_t i : it.Value())
                if (pieces_[i].side != 0) kept.push_back(i);
            if (kept.size() != 2) continue;
            const Piece &a = pieces_[kept[0]], &b = pieces_[kept[1]];
            const TopoDS_Face *origin = OriginOf(a), *other = OriginOf(b);
            if (a.born != b.born || !origin || !other || !origin->IsSame(*other)) continue;
            bool crossed = false, real = false;
            for (size_t q : it.Value()) {
                if (q == kept[0] || q == kept[1]) continue;
                crossed = true;
                const Piece& by = pieces_[q];
                // A later tool's boundary, or the shape's boundary when the face was made.
                for (const OnFace& on : by.on)
                    real = real || toolOf_[size_t(on.solid)] > a.born;
                real = real || (a.born >= 0 && by.SideAfter(size_t(a.born)) != 0);
            }
            if (!crossed || real || !SameWay(TopoDS::Edge(it.Key()), a, b)) continue;
            if (a.born >= 0) marked[size_t(a.born)] = true;
            for (size_t q : it.Value())
                for (const OnFace& on : pieces_[q].on)
                    marked[size_t(toolOf_[size_t(on.solid)])] = true;
        }
        unsure_ = ToolsOfGroups(marked);
        return !unsure_.empty();
    }

    // The row's tools of every group that holds a tool marked (a tool of several solids
    // brings in each of their groups).
    std::vector<size_t> ToolsOfGroups(std::vector<bool> marked) const {
        for (bool more = true; more;) {
            more = false;
            for (const std::vector<int>& group : groups_) {
                const bool any = std::any_of(group.begin(), group.end(),
                                             [&](int i) { return marked[size_t(toolOf_[size_t(i)])]; });
                for (int i : group) {
                    const size_t tool = size_t(toolOf_[size_t(i)]);
                    if (!any || marked[tool]) continue;
                    marked[tool] = true;
                    more = true;
                }
            }
        }
        std::vector<size_t> tools;
        for (size_t t = 0; t < marked.size(); ++t)
            if (marked[t]) tools.push_back(t);
        return tools;
    }

    // Whether two kept pieces face the same way where they meet at the edge: a piece
    // shared with a face of another tool lies on that face's surface, oriented to it,
    // so their sides alone do not tell.
    bool SameWay(const TopoDS_Edge& edge, const Piece& a, const Piece& b) const {
        gp_Dir na, nb;
        BOPTools_AlgoTools3D::GetNormalToFaceOnEdge(edge, Bounding(a), na, context_);
        BOPTools_AlgoTools3D::GetNormalToFaceOnEdge(edge, Bounding(b), nb, context_);
        return na.Dot(nb) > 0;
    }

    // A kept piece as it bounds the shape.
    static TopoDS_Face Bounding(const Piece& piece) {
        return piece.side > 0 ? piece.face : TopoDS::Face(piece.face.Reversed());
    }

    // Whether a piece that meets the body's skin along an edge leaves it into the
    // material: the way from the edge into the piece against the skin's outward normal.
    // None when no edge tells, or the edges disagree.
    std::optional<bool> InsideByEdges(const TopoDS_Face& piece) {
        std::optional<bool> inside;
        for (TopExp_Explorer e(piece, TopAbs_EDGE); e.More(); e.Next()) {
            const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
            const TopTools_ListOfShape* skin = SkinEdges().Seek(edge);
            if (!skin || BRep_Tool::Degenerated(edge)) continue;
            double first = 0, last = 0;
            BRep_Tool::Range(edge, first, last);
            const double t = 0.5 * (first + last);
            const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
            gp_Pnt into;
            gp_Dir pieceNormal;
            if (curve.IsNull() || !BOPTools_AlgoTools3D::GetApproxNormalToFaceOnEdge(edge, piece, t, into,
                                                                                     pieceNormal, context_))
                return std::nullopt;
            const gp_Vec way(curve->Value(t), into);
            if (way.Magnitude() <= Precision::Confusion() * 1e-3) return std::nullopt;
            for (const TopoDS_Shape& s : *skin) {
                gp_Dir outward;
                BOPTools_AlgoTools3D::GetNormalToFaceOnEdge(edge, TopoDS::Face(s), t, outward, context_);
                if (s.Orientation() == TopAbs_REVERSED)
                    outward.Reverse(); // the surface's normal, not the face's
                const double cosine = way.Normalized().Dot(gp_Vec(outward));
                if (std::abs(cosine) < 0.1) return std::nullopt; // too near tangent to tell
                const bool into = cosine < 0;
                if (inside && *inside != into) return std::nullopt;
                inside = into;
            }
        }
        return inside;
    }

    const std::vector<int>& toolOf_;
    const std::vector<HsRowTool>& row_;
    HsRowSplits* kept_;
    HsBrepSplit::ToolSolids solids_;
    std::vector<std::vector<int>> groups_;
    Handle(IntTools_Context) context_;
    std::shared_ptr<HsRowMass> mass_;
    std::vector<std::shared_ptr<const Images>> images_; // each group's split
    std::vector<std::shared_ptr<const Decided>> before_; // each group's decisions in the row made before
    std::vector<std::shared_ptr<HsRowSplits::DividedOf>> divided_; // each group's, kept with its split
    std::vector<std::shared_ptr<const std::vector<HsRowSplits::ToolPiece>>> toolPieces_; // each group's
    std::vector<std::vector<size_t>> groupPieces_;       // each group's pieces, in order
    TopoDS_Solid body_;
    TopoDS_Shell skin_;
    Bnd_Box bodyBox_;
    std::deque<TopoDS_Face> skinFaces_;
    std::vector<Piece> pieces_;
    HsShapeTable<size_t> pieceIndex_;
    bool adds_ = false, decided_ = false;
    std::vector<size_t> unsure_; // the row's tools of groups that leave extra edges
    TopTools_IndexedDataMapOfShapeListOfShape skinEdges_; // made when first asked for
    bool skinEdgesMade_ = false;
    std::vector<bool> whole_; // each group's: decided whole as in the row made before
    // The wires of the faces put together (pieces_[piece]), each with its group's.
    struct JoinedWire {
        size_t piece;
        long group;
        const TopoDS_Shape* wire; // kept with its group's split
    };
    std::vector<JoinedWire> joinedWires_;
    TopTools_MapOfShape nearFaces_;
    HsRowSplits::AskedOf asked_; // each piece's answers, to keep for the next row
    HsShapeTable<const std::wstring*> owners_;
    BRep_Builder builder_;
    TopoDS_Shell out_;
};

HsBrepFaceRow::HsBrepFaceRow(const std::vector<TopoDS_Solid>& solids, const std::vector<int>& toolOf,
                             const std::vector<HsRowTool>& tools, size_t groupSize, HsRowSplits* splits)
    : impl_(std::make_unique<Impl>(solids, toolOf, tools, groupSize, splits)) {}

namespace {

bool SameTools(const std::vector<TopoDS_Shape>& kept, const std::vector<TopoDS_Solid>& solids,
               const std::vector<int>& which) {
    if (kept.size() != which.size()) return false;
    for (size_t k = 0; k < which.size(); ++k)
        if (!kept[k].IsEqual(solids[size_t(which[k])])) return false;
    return true;
}

bool SameFaces(const std::vector<TopoDS_Shape>& kept, const TopoDS_Shape& faces) {
    size_t k = 0;
    for (TopoDS_Iterator f(faces); f.More(); f.Next(), ++k)
        if (k == kept.size() || !kept[k].IsEqual(f.Value())) return false;
    return k == kept.size();
}

} // namespace

std::optional<HsRowSplits::Group> HsRowSplits::Take(const std::vector<TopoDS_Solid>& solids,
                                                    const std::vector<int>& which, const TopoDS_Shape& faces) {
    for (Group& g : groups_)
        if (!g.tools.empty() && SameTools(g.tools, solids, which) && SameFaces(g.faces, faces)) {
            std::optional<Group> taken(std::move(g));
            g = Group();
            return taken;
        }
    return std::nullopt;
}

std::shared_ptr<const HsRowSplits::Asked> HsRowSplits::Recall(const TopoDS_Shape& body,
                                                              const TopoDS_Shape& piece) const {
    if (!body.IsEqual(body_)) return nullptr;
    const std::shared_ptr<const Asked>* asked = asked_.Seek(piece);
    return asked ? *asked : nullptr;
}

void HsRowSplits::KeepAsked(const TopoDS_Shape& body, AskedOf& asked, JoinedOf& joined) {
    body_ = body;
    // The kernel's maps copy on assignment: a row of thousands of pieces is kept by exchange.
    asked_.Clear();
    asked_.Exchange(asked);
    joined_.Clear();
    joined_.Exchange(joined);
}

const HsRowSplits::Joined* HsRowSplits::JoinedBefore(const TopoDS_Shape& body, const TopoDS_Shape& skinFace) const {
    return body.IsEqual(body_) ? joined_.Seek(skinFace) : nullptr;
}

std::optional<size_t> HsRowSplits::Places::Of(const std::vector<TopoDS_Shape>& row,
                                              const TopoDS_Shape& shape) {
    if (++sought_ <= 8) {
        for (size_t k = 0; k < row.size(); ++k)
            if (row[k].IsSame(shape)) return k;
        return std::nullopt;
    }
    if (map_.IsEmpty())
        for (size_t k = 0; k < row.size(); ++k)
            if (!row[k].IsNull()) map_.Bind(row[k], k);
    if (const size_t* k = map_.Seek(shape)) return *k;
    return std::nullopt;
}

void HsRowSplits::Places::Clear() {
    sought_ = 0;
    map_.Clear();
}

std::vector<Bnd_Box> HsRowSplits::ToolBoxes(const std::vector<TopoDS_Solid>& solids) {
    std::vector<Bnd_Box> boxes(solids.size());
    std::vector<size_t> moved; // places whose solid is not the one kept there
    Places places;
    for (size_t i = 0; i < solids.size(); ++i) {
        if (i < toolSolids_.size() && toolSolids_[i].IsSame(solids[i])) {
            boxes[i] = toolBoxes_[i];
            continue;
        }
        moved.push_back(i);
        if (const std::optional<size_t> k = places.Of(toolSolids_, solids[i]))
            boxes[i] = toolBoxes_[*k];
        else
            BRepBndLib::Add(solids[i], boxes[i]);
    }
    toolSolids_.resize(solids.size());
    for (size_t i : moved)
        toolSolids_[i] = solids[i];
    toolBoxes_ = boxes;
    return boxes;
}

bool HsRowSplits::OnlySolids(const TopoDS_Shape& tool) {
    const size_t at = solidAsked_++;
    if (at < solidTools_.size() && solidTools_[at].IsSame(tool)) return true;
    if (!solidPlaces_.Of(solidTools_, tool) && !HsBrepSplit::OnlySolids(tool)) return false;
    solidMoved_.emplace_back(at, tool);
    return true;
}

void HsRowSplits::KeepTools() {
    solidTools_.resize(solidAsked_);
    for (auto& [at, tool] : solidMoved_)
        solidTools_[at] = std::move(tool);
    solidMoved_.clear();
    solidAsked_ = 0;
    solidPlaces_.Clear();
}

HsBrepFaceRow::~HsBrepFaceRow() = default;

bool HsBrepFaceRow::Grouped() const {
    return impl_->Grouped();
}

bool HsBrepFaceRow::Make(HsBrepHistory& history) {
    return impl_->Make(history);
}

std::shared_ptr<HsRowMass> HsBrepFaceRow::Mass() const {
    return impl_->Mass();
}

const std::vector<size_t>& HsBrepFaceRow::Unsure() const {
    return impl_->Unsure();
}
