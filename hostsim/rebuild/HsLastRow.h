// What the row made last keeps for the next row made with it: its groups' splits and
// the decisions of their pieces, the kernel's answers for its pieces, the faces of the
// skin it put together again, its tools' boxes and solid checks, and the shell it put
// together over its body (HsRowShell), for a few bodies. A row that differs from it in
// one tool takes all of that for what it shares instead of asking the kernel again. The
// part geometry keeps one for its rebuilds; the decisions, answers and
// divisions it holds are defined with the row made of faces (HsBrepFaceRowImpl.h).
#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <Bnd_Box.hxx>
#include <NCollection_DataMap.hxx>
#include <TopTools_DataMapOfShapeListOfShape.hxx>
#include <TopTools_ShapeMapHasher.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Solid.hxx>
#include <gp_Pnt.hxx>

#include "hostsim/rebuild/HsRowShell.h"

// The splits of the groups of the row made last, kept for the next: a group whose
// tool solids and nearby faces of the skin are the very same shapes again (a change to
// one feature of a long row) takes its pieces from here instead of splitting again.
class HsLastRow {
public:
    using Images = TopTools_DataMapOfShapeListOfShape;
    // How a group's pieces were decided in a row, over which body and with which tools
    // near them: the next row with all of that alike takes the decisions whole.
    struct Decided;
    // How a group's split divides faces of the skin that several groups split, by face:
    // made when first asked for, kept with the split.
    struct Divided;
    using DividedOf = NCollection_DataMap<TopoDS_Shape, Divided, TopTools_ShapeMapHasher>;
    // A piece of a face of one of a group's tools (tools[tool]) as its split made it.
    struct ToolPiece {
        TopoDS_Shape piece;
        size_t tool;
        TopoDS_Face face;
    };
    struct Group {
        std::vector<TopoDS_Shape> tools, faces;
        std::shared_ptr<const Images> images;
        std::shared_ptr<const Decided> decided;
        std::shared_ptr<DividedOf> divided;
        std::shared_ptr<const std::vector<ToolPiece>> toolPieces; // in the order the tools' faces are read
    };
    // The group kept of the split of these faces (a compound's) by these tools (the
    // solids `which`), handed over and no longer kept, with its place among those kept
    // (at); none when no group was kept so.
    std::optional<Group> Take(const std::vector<TopoDS_Solid>& solids, const std::vector<int>& which,
                              const TopoDS_Shape& faces, long* at);
    // The groups of the row made now take the place of those kept.
    void Keep(std::vector<Group> groups) { groups_ = std::move(groups); }
    // How the pieces of the row's group were decided, for the next row.
    void KeepDecided(size_t group, std::shared_ptr<const Decided> decided) {
        groups_[group].decided = std::move(decided);
    }
    // Whether a row over the body checks its shell with CloseShell: a shell is kept over
    // it, or the row made before over it was checked whole (a shell kept costs more to
    // make than a check of the whole, so a body met once is checked whole: MetBody).
    bool KeepsShell(const TopoDS_Shape& body) const;
    void MetBody(const TopoDS_Shape& body);
    // Whether the faces of a row over the body make one closed shell: each group's (was[g]
    // naming the group kept it was taken from, or -1) and the others. Checked by the faces
    // that changed from the shell of a row made before over the same body (HsRowShell).
    bool CloseShell(const TopoDS_Shape& body, std::vector<HsRowShell::Faces> groups, const std::vector<long>& was,
                    HsRowShell::Faces rest);
    // Groups split again since made (for tests and benchmarks).
    long Splits() const { return splits_; }
    void CountSplit() { ++splits_; }

    // What the kernel answered when a row's pieces were decided, by piece: a piece of a
    // kept split over the same body, with the very same tools near it, has the same
    // answers and is not classified again.
    struct Asked;
    using AskedOf = NCollection_DataMap<TopoDS_Shape, std::shared_ptr<const Asked>, TopTools_ShapeMapHasher>;
    // A face of the skin that several groups split is put together again in each row;
    // the point inside it that decided it is kept with it, for the next row's face.
    struct Joined {
        TopoDS_Face face;
        gp_Pnt point;
    };
    using JoinedOf = NCollection_DataMap<TopoDS_Shape, Joined, TopTools_ShapeMapHasher>;
    // The face put together from this face of the skin in the row made before over this
    // body, or null.
    const Joined* JoinedBefore(const TopoDS_Shape& body, const TopoDS_Shape& skinFace) const;
    // The answers for a piece of a row over this body, or null.
    std::shared_ptr<const Asked> Recall(const TopoDS_Shape& body, const TopoDS_Shape& piece) const;
    // The answers and faces put together of the row made now take the place of those
    // kept (asked and joined are left empty).
    void KeepAsked(const TopoDS_Shape& body, AskedOf& asked, JoinedOf& joined);
    // The boxes of a row's tool solids, each kept from the row made before when the solid
    // was one of its solids; they are kept for the next row in their place.
    std::vector<Bnd_Box> ToolBoxes(const std::vector<TopoDS_Solid>& solids);
    // Whether a row's tool is solids only (HsBrepSplit::OnlySolids), asked of the row's
    // tools in order: kept from the row made before when the tool was one of its tools;
    // KeepTools keeps the answers asked for since the ones kept.
    bool OnlySolids(const TopoDS_Shape& tool);
    void KeepTools();
    // A face of the skin handed to a group with some of its inner wires left out: the
    // face, the wires kept (its outer first) and the face made of them.
    struct Reduced {
        TopoDS_Shape face;
        std::vector<TopoDS_Shape> wires;
        TopoDS_Face reduced;
    };
    // The face made for the row before of this face with these wires, or null.
    const TopoDS_Face* ReducedBefore(const TopoDS_Shape& face, const std::vector<TopoDS_Shape>& wires) const;
    void KeepReduced(std::vector<Reduced> reduced) { reduced_ = std::move(reduced); }
    // The box the row made before ordered its tools' groups in (HsBrepSplit::GroupsApart).
    Bnd_Box& Frame() { return frame_; }
    // Pieces classified since made, not recalled (for tests and benchmarks).
    long Classified() const { return classified_; }
    void CountClassified() { ++classified_; }

private:
    std::vector<Group> groups_;
    long splits_ = 0;
    TopoDS_Shape body_;
    AskedOf asked_;
    JoinedOf joined_;
    long classified_ = 0;
    // Where shapes not in their places lie in a kept row: looked for along it for the
    // first few, as a row that changes one tool has few; through a map of it after.
    class Places {
    public:
        std::optional<size_t> Of(const std::vector<TopoDS_Shape>& row, const TopoDS_Shape& shape);
        void Clear();

    private:
        size_t sought_ = 0;
        NCollection_DataMap<TopoDS_Shape, size_t, TopTools_ShapeMapHasher> map_;
    };
    // The last row's tool solids and their boxes, and its tools that are solids only, in
    // the row's order: a row that changes one tool finds the others in their places.
    std::vector<TopoDS_Shape> toolSolids_;
    std::vector<Bnd_Box> toolBoxes_;
    // solidTools_ changes at KeepTools alone, as the row's tools are looked up in it;
    // until then, the tools asked of since and those of them not in their places.
    std::vector<TopoDS_Shape> solidTools_;
    size_t solidAsked_ = 0;
    std::vector<std::pair<size_t, TopoDS_Shape>> solidMoved_;
    Places solidPlaces_;
    Bnd_Box frame_;
    std::vector<Reduced> reduced_;
    // The shells last made over a few bodies (a part's rows may alternate), the latest first.
    std::vector<std::unique_ptr<HsRowShell>> shells_;
    std::vector<TopoDS_Shape> metBodies_; // of the last rows checked whole, the latest first
};
