// The inside of a row made of faces (HsBrepFaceRow), shared by the files that make
// it: the pieces the splits make and what is known of them, and the row's work in
// three steps: the pieces split and gathered (HsBrepFaceRow.cpp), decided
// (HsBrepFaceRowDecide.cpp) and put together into the row's solid
// (HsBrepFaceRowAssemble.cpp). What a row keeps for the next is HsLastRow.cpp's.
#pragma once

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <BRep_Builder.hxx>
#include <Bnd_Box.hxx>
#include <IntTools_Context.hxx>
#include <NCollection_DataMap.hxx>
#include <TColStd_ListOfInteger.hxx>
#include <TopTools_DataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopTools_ShapeMapHasher.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <gp_Pnt.hxx>

#include "hostsim/rebuild/HsBrepFaceRow.h"
#include "hostsim/rebuild/HsBrepSplit.h"
#include "hostsim/rebuild/HsShapeTable.h"

namespace HsFaceRowParts {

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
    long born = -1;              // the tool after which it last began to bound the shape; -1: before the row
    bool joined = false;         // a face of the skin put together from several groups' pieces
    std::optional<gp_Pnt> hint;  // a point known to lie inside it
    std::optional<gp_Pnt> point; // the point inside it that decided it
    long group = -1; // the group whose split made it, as its slot-th piece; -1: none (whole or joined)
    size_t slot = 0;
    std::shared_ptr<const HsLastRow::Asked> asked; // the answers that decided it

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

// Whether the solids are the very shapes given, in any order.
inline bool SameSolids(const HsBrepSplit::ToolSolids& solids, const std::vector<int>& which,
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

inline std::vector<int> ListOf(const TColStd_ListOfInteger& list) {
    return std::vector<int>(list.begin(), list.end());
}

} // namespace HsFaceRowParts

// The kernel's answers that decided a piece, and what they were asked of: the tools
// near the piece and near a point inside it.
struct HsLastRow::Asked {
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

struct HsLastRow::Decided {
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
        std::shared_ptr<const HsFaceRowParts::SideTrail> trail;
        std::shared_ptr<const Asked> asked;
    };
    std::vector<One> pieces;
    // The row that decided them found no edge among them that the tools applied one at a
    // time would not make (ExtraEdges).
    bool edgesClear = false;
};

// A face of the skin as a group's split divides it: the piece that keeps all of the
// edges of the face's outer wire (main) with its wires, for each the face's wire it is
// when it is of the face's own edges only (else -1), and the other pieces; for each of
// the face's wires, whether main keeps all of its edges. Not sound when no piece or
// several keep the outer wire.
struct HsLastRow::Divided {
    TopoDS_Shape main;
    std::vector<TopoDS_Shape> wires;
    std::vector<int> own;
    std::vector<TopoDS_Shape> others;
    std::vector<bool> whole;
    bool sound = false;
};

class HsBrepFaceRow::Impl {
public:
    using Piece = HsFaceRowParts::Piece;
    using Hold = HsFaceRowParts::Hold;
    using OnFace = HsFaceRowParts::OnFace;
    using SideTrail = HsFaceRowParts::SideTrail;
    using Asked = HsLastRow::Asked;
    using Decided = HsLastRow::Decided;
    using Divided = HsLastRow::Divided;

    Impl(const std::vector<TopoDS_Solid>& solids, const std::vector<int>& toolOf,
         const std::vector<HsRowTool>& tools, size_t groupSize, HsLastRow* kept)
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

    bool Make(HsBrepHistory& history);

    // The row's solid from the pieces that bound it, as the history's next shape.
    bool Assemble(HsBrepHistory& history);

    // Trims each line of the kept pieces that runs past a vertex of its own to its vertices
    // (HsBrepSplit::LineToVertices), so that their faces close exactly; the body's and the
    // tools' own edges stay as they are, as the part keeps those shapes.
    void TrimLinesToVertices();

    // The changes in the order of their tools, and as they came for one tool: counted
    // into place, as a row has a tool for every hole and a change for most of them.
    static void SortByTool(std::vector<HsRowMass::Change>& changes);

    // Every piece decided tells the mass after each tool, whether or not its faces make
    // the row's shape.
    std::shared_ptr<HsRowMass> Mass() const { return decided_ ? mass_ : nullptr; }

    const std::vector<size_t>& Unsure() const { return unsure_; }

private:
    using Images = TopTools_DataMapOfShapeListOfShape;

    bool Split();

    // For each group, the skin's faces whose boxes meet a box of one of its tools: no
    // other face can be split or held by them, so a row on a large body splits only
    // what lies near its tools. A group near no face splits the whole skin. A face of
    // many wires (a plate's top through which a row of holes went before) is handed to
    // a group with its outer wire and only the inner wires near the group's tools
    // (ReducedFace): no other can meet them, and each group would split all of them.
    std::vector<TopoDS_Compound> NearFaces();

    // Puts the face among the near faces of each of the groups (reduced to the wires near
    // the group's tools where it has many). groupOf: each tool solid's group.
    void HandOut(const TopoDS_Face& face, const std::vector<size_t>& groups, const std::vector<size_t>& groupOf,
                 std::vector<TopoDS_Compound>& near);

    // The face on its surface with these of its wires (its outer wire first), made once
    // for the rows that hand a group the same (kept with the row).
    TopoDS_Face ReducedFace(const TopoDS_Face& face, const std::vector<TopoDS_Shape>& wires);

    // The face of the skin as the group's split was handed it.
    const TopoDS_Face& HandedTo(size_t group, const TopoDS_Face& face) const {
        const TopoDS_Face* reduced = reducedOf_[group].Seek(face);
        return reduced ? *reduced : face;
    }

    const Images& ImagesOf(size_t group) const { return *images_[group]; }

    // The piece of this face, made new (as the next piece of the group whose split made
    // it, if any) when first met.
    Piece& PieceOf(const TopoDS_Shape& face, long group);

    // The skin's pieces, each face's from the one group that split it or put together
    // from all that did; the tools' pieces from their group.
    bool GatherPieces(const HsBrepHistory& history);

    // The pieces of the faces of the group's tools as its split made them (a face the
    // split left whole is its own piece).
    std::shared_ptr<const std::vector<HsLastRow::ToolPiece>> ToolPiecesOf(size_t g,
                                                                            const Images& split) const;

    // A face several groups split: each group's piece that keeps the face's outer wire
    // is one and the same piece but for that group's new wires, so the face is made
    // again on its surface with its own wires once and every group's new wires; the
    // other pieces stay as they are. An inner wire that one group cut (a hole's rim a
    // round of it touches) is that group's alone: its new wires stand for it. False when
    // a group cut into the face's outer wire, or two groups into one wire.
    // joined: the face put together; pieces: the others, each with its group in madeBy;
    // wires: those of the face put together, each with the group it came from.
    // reduced: some group was handed the face with wires left out.
    bool Rejoin(const TopoDS_Face& face, const std::vector<size_t>& splitBy, bool reduced, TopoDS_Face& joined,
                std::vector<const TopoDS_Shape*>& pieces, std::vector<long>& madeBy,
                std::vector<std::pair<long, const TopoDS_Shape*>>& wires);

    // How the group's split divides the face, worked out once for the split.
    const Divided& DividedBy(size_t g, const TopoDS_Face& face);

    // The point inside the face this skin face was put together as in the row made
    // before, when it lies inside the face put together now too: away from every wire
    // the two do not share (a hole of a changed group moved, grew or shrank).
    std::optional<gp_Pnt> PointKept(const TopoDS_Shape& skinFace, const TopoDS_Face& joined) const;

    // The answers and the points of the faces put together, for the next row.
    void KeepJoined();

    // The group's pieces as decided in this row, taken from them.
    std::shared_ptr<const Decided> DecidedOf(size_t g);

    // For each group, whether its pieces are those decided in the row made before over
    // the same body, with the same tools, in the same places of the row, near them: the
    // kernel would answer all alike, so the decisions are taken whole.
    std::vector<bool> DecidedWhole();

    // Whether the pieces of the group (or of none) are decided by asking.
    bool Asks(long group) const { return group < 0 || !whole_[size_t(group)]; }

    // Which faces of the skin's pieces each edge bounds, for the pieces decided by
    // asking: the pieces near tools of groups decided so, and the wires of the faces
    // put together that those groups made (tools apart meet no other).
    const TopTools_IndexedDataMapOfShapeListOfShape& SkinEdges();

    // Decides a piece as it was decided in the row made before (DecidedWhole).
    void Take(Piece& piece);

    // Decides a piece: which tools hold which of its sides, whether it bounds the shape
    // before the row and after each tool, and so whether it bounds the row's shape and
    // whose face it is. False when a side cannot be told. The kernel's answers for a
    // piece of a kept split are those of the row made before while the same tools lie
    // near it.
    bool Decide(Piece& piece);

    // A piece of a group's split is kept with its group's decisions, any other by its face.
    void Answered(Piece& piece, std::shared_ptr<const Asked> asked);

    // The answers that decided the piece in the row made before over the same body.
    std::shared_ptr<const Asked> Recalled(const Piece& piece) const;

    // Decides the piece with the answers `was` gives, or with the kernel's, put in `now`.
    // None when `was` does not answer for the tools near the piece now.
    std::optional<bool> DecideBy(Piece& piece, const Asked* was, Asked& now);

    // Follows the piece through the row's tools in order: on each side the last tool
    // that holds it says whether there is material. The piece bounds the shape where
    // the two sides differ; a piece that starts to bound it belongs to the tool that
    // made the difference, one that bounds it from the start to the skin's owner.
    void Follow(Piece& piece, bool back, bool front, std::vector<Hold>& holds);

    // What the piece tells of the mass: its side before the row and each change of it.
    void CountMass(const Piece& piece);

    // The face a kept piece is part of in the shape the tools make one at a time: the
    // skin's, or the face of the tool it began to bound the shape with.
    const TopoDS_Face* OriginOf(const Piece& piece) const;

    // Whether two kept pieces of one face meet at an edge that the tools applied one at
    // a time would not make. One at a time, a face is split where the shape's boundary
    // met it when it was made and where a later tool's boundary crosses it; here every
    // tool's boundary splits every face, also where that boundary never bounded the
    // shape (a hole through a stud is not split where the stud stands on the body), and
    // the body's own edges stay where the face they part was taken away and made again
    // (a pocket filled by a later addition). Only additions and removals in turn leave
    // such edges between kept pieces.
    // The tools of the groups that leave such edges are kept (Unsure). A group decided
    // whole where the row made before found none is not looked at again.
    bool ExtraEdges();

    // The pieces each edge of the pieces looked at bounds, by index.
    using EdgePieces = NCollection_DataMap<TopoDS_Shape, std::vector<size_t>, TopTools_ShapeMapHasher>;

    // Marks the tools about a vertex where an edge between two kept pieces is parted
    // though no other kept edge meets it there, and no piece the vertex lies on bounded
    // the shape the later of the two was made on nor is of a later tool: one at a time
    // the edge stays whole. Every tool's boundary parts it, also where that boundary
    // never bounded the shape (a box inside the body touching its back, its edge lying
    // along the edge between a pocket's floor and wall cut flush with it: a round or
    // bevel of that edge then makes two faces where the kernel's makes one).
    void MarkExtraVertices(const EdgePieces& at, std::vector<bool>& marked) const;

    // Marks an addition whose cylinder's seam runs on the boundary of the body or of an
    // addition before it (along the line where they touch), and each later addition that
    // meets it: the kernel's fuse of the later one over such a seam keeps whole faces the
    // split parts (the later one's face its end lies flush with, the earlier one's end
    // dropped), where with the seam anywhere else it parts them as the split does. The
    // tools of groups skipped (skip, by group) are not looked at.
    void MarkSeamsAtTouch(std::vector<bool>& marked, const std::vector<bool>& skip) const;

    // Whether a seam of the tool solid runs on the boundary of the body or of an addition
    // of the row before its tool.
    bool SeamAtTouch(int solid) const;

    // The row's tools of every group that holds a tool marked (a tool of several solids
    // brings in each of their groups).
    std::vector<size_t> ToolsOfGroups(std::vector<bool> marked) const;

    // Whether two kept pieces face the same way where they meet at the edge: a piece
    // shared with a face of another tool lies on that face's surface, oriented to it,
    // so their sides alone do not tell.
    bool SameWay(const TopoDS_Edge& edge, const Piece& a, const Piece& b) const;

    // A kept piece as it bounds the shape.
    static TopoDS_Face Bounding(const Piece& piece);

    // Whether a piece that meets the body's skin along an edge leaves it into the
    // material: the way from the edge into the piece against the skin's outward normal.
    // None when no edge tells, or the edges disagree.
    std::optional<bool> InsideByEdges(const TopoDS_Face& piece);

    const std::vector<int>& toolOf_;
    const std::vector<HsRowTool>& row_;
    HsLastRow* kept_;
    HsBrepSplit::ToolSolids solids_;
    std::vector<std::vector<int>> groups_;
    Handle(IntTools_Context) context_;
    std::shared_ptr<HsRowMass> mass_;
    std::vector<std::shared_ptr<const Images>> images_;  // each group's split
    std::vector<std::shared_ptr<const Decided>> before_; // each group's decisions in the row made before
    std::vector<std::shared_ptr<HsLastRow::DividedOf>> divided_; // each group's, kept with its split
    std::vector<std::shared_ptr<const std::vector<HsLastRow::ToolPiece>>> toolPieces_; // each group's
    std::vector<std::vector<size_t>> groupPieces_; // each group's pieces, in order
    std::vector<long> was_; // each group's place among those kept from the row made before, or -1
    TopoDS_Solid body_;
    TopoDS_Shell skin_;
    Bnd_Box bodyBox_;
    std::deque<TopoDS_Face> skinFaces_;
    std::vector<Piece> pieces_;
    HsShapeTable<size_t> pieceIndex_;
    bool adds_ = false, decided_ = false;
    std::vector<size_t> unsure_;                          // the row's tools of groups that leave extra edges
    std::vector<bool> edgesClear_;                        // each group's: ExtraEdges found none in it, nor a vertex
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
    std::vector<HsShapeTable<TopoDS_Face>> reducedOf_; // each group's faces handed reduced, by face
    std::vector<HsLastRow::Reduced> reducedMade_;      // those made or kept for this row
    std::deque<TopoDS_Shape> ownWires_;                // wires of faces handed reduced, as joined
    HsLastRow::AskedOf asked_; // each piece's answers, to keep for the next row
    HsShapeTable<const std::wstring*> owners_;
    BRep_Builder builder_;
    TopoDS_Shell out_;
};
