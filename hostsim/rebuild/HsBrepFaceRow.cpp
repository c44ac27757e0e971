/*
 * Divides the faces of a body's skin along the tools' shells and gathers the results into one list
 * of pieces that know which group of tools made them and which skin or tool faces they lie on.
 * Make drives it: Split fills several lists indexed by group (images, tool pieces, earlier
 * decisions), GatherPieces reads them into pieces_, and then the pieces are decided and assembled.
 * The order matters, because the pieces hold pointers into what the splits left. A face divided by
 * several groups goes through DividedBy and Rejoin, which build one face out of the groups'
 * separate results. When kept_ is set, work of the row made before is taken over and this row's is
 * handed back for the next.
 */
#include "hostsim/rebuild/HsBrepFaceRow.h"

#include <BOPAlgo_Builder.hxx>
#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBndLib.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Precision.hxx>
#include <TopoDS_Wire.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>

#include "hostsim/rebuild/HsBrepFaceRowImpl.h"

using HsFaceRowParts::ForEachFace;

HsBrepFaceRow::HsBrepFaceRow(const std::vector<TopoDS_Solid>& solids, const std::vector<int>& toolOf,
                             const std::vector<HsRowTool>& tools, size_t groupSize, HsLastRow* lastRow)
    : impl_(std::make_unique<Impl>(solids, toolOf, tools, groupSize, lastRow)) {}

// Defined here, where Impl is a complete type: the header only declares it, and unique_ptr cannot
// delete an incomplete type.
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

// The pieces: the skin split a group at a time, and the pieces of each face and of the
// tools' faces gathered from the splits.

bool HsBrepFaceRow::Impl::Make(HsBrepHistory& history) {
    // The order is fixed: body_ and skin_ are read by Split, and what Split leaves is read by
    // GatherPieces. None of the three changes the history, so a failure here leaves it as it was.
    if (!HsBrepSplit::OneSolidOneShell(history.Result().shape, &body_, &skin_) || !Split() ||
        !GatherPieces(history))
        return false;
    whole_ = DecidedWhole();
    // Not a mere test: Decide and Take change the piece they are given. The first piece that
    // cannot be decided ends the pass, leaving the later ones undecided.
    decided_ = std::all_of(pieces_.begin(), pieces_.end(), [&](Piece& p) {
        if (Asks(p.group)) return Decide(p);
        Take(p);
        return true;
    });
    // Done before the failure return, so the points found so far are kept even when some piece
    // could not be decided.
    if (kept_) KeepJoined();
    if (!decided_) return false;
    const bool made = Assemble(history);
    mass_->putTogether_ = made;
    // The pieces are not read again: their decisions move to the next row's keeping.
    if (kept_)
        for (size_t g = 0; g < groups_.size(); ++g)
            kept_->KeepDecided(g, whole_[g] ? before_[g] : DecidedOf(g));
    // A false result still comes with the decisions kept above.
    return made;
}

// For each group, takes over what the last row kept or splits the group's near faces by its tools'
// shells. Each list filled here gets one entry per group in group order, so the same g indexes
// them all.
bool HsBrepFaceRow::Impl::Split() {
    // Called first because it also fills nearFaces_, reducedOf_ and reducedMade_, which the later
    // steps read.
    const std::vector<TopoDS_Compound> near = NearFaces();
    std::vector<HsLastRow::Group> made;
    for (size_t g = 0; g < groups_.size(); ++g) {
        // A group kept is handed over whole, its tools and faces not copied again.
        long at = -1;
        std::optional<HsLastRow::Group> kept =
            kept_ ? kept_->Take(solids_.All(), groups_[g], near[g], &at) : std::nullopt;
        // Assemble passes these on to CloseShell; with nothing kept to ask, the entry is -1.
        was_.push_back(at);
        HsLastRow::Group group;
        if (kept) {
            group = std::move(*kept);
        } else {
            for (int i : groups_[g])
                group.tools.push_back(solids_[i]);
            for (TopoDS_Iterator f(near[g]); f.More(); f.Next())
                group.faces.push_back(f.Value());
            group.divided = std::make_shared<HsLastRow::DividedOf>();
        }
        // Moved out, so the group goes to Keep without decisions. Make gives them back through
        // KeepDecided, either these same ones or the row's new ones.
        before_.push_back(std::move(group.decided)); // the row decides its own
        // The table is shared, not copied: what DividedBy adds to it later in this row is also in
        // the group handed to Keep.
        divided_.push_back(group.divided);
        if (!group.images) {
            BRepAlgoAPI_Splitter split;
            split.SetToFillHistory(false); // the images below are all that is read
            if (!HsBrepSplit::SplitBy(split, near[g], HsBrepSplit::ShellsOf(solids_.All(), groups_[g])))
                return false;
            // Held apart from the splitter, which is gone at the end of this block, while the
            // pieces go on pointing into the images.
            group.images = std::make_shared<const Images>(split.Builder()->Images());
            if (kept_) kept_->CountSplit();
        }
        if (!group.toolPieces) group.toolPieces = ToolPiecesOf(g, *group.images);
        images_.push_back(group.images);
        toolPieces_.push_back(group.toolPieces);
        made.push_back(std::move(group));
    }
    // Reached only when every group has its images; a split that fails returns before anything is
    // handed over.
    if (kept_) {
        kept_->Keep(std::move(made));
        kept_->KeepReduced(std::move(reducedMade_));
    }
    BRepBndLib::Add(body_, bodyBox_);
    return true;
}

namespace {

// Inner wires a face holds before it is handed to groups a few of them at a time.
constexpr int kManyWires = 8;

// The face's outer wire as the face holds it (oriented within the face, not as the face
// is turned); null where none is told.
TopoDS_Shape OuterWireOf(const TopoDS_Face& face) {
    const TopoDS_Wire outer = BRepTools::OuterWire(face);
    // IsSame ignores orientation, so the wire is found however OuterWire turned it, and the one
    // returned has the orientation it has within the face.
    for (TopoDS_Iterator w(face.Oriented(TopAbs_FORWARD)); w.More(); w.Next())
        if (w.Value().IsSame(outer)) return w.Value();
    return TopoDS_Shape();
}

} // namespace

// Sorts the skin's faces by the groups whose tools' boxes they meet, giving one compound per group
// to split. A face may go to several groups, and a face near no tool goes to none by this test.
auto HsBrepFaceRow::Impl::NearFaces() -> std::vector<TopoDS_Compound> {
    std::vector<size_t> groupOf(size_t(solids_.Count()));
    for (size_t g = 0; g < groups_.size(); ++g)
        for (int i : groups_[g])
            groupOf[size_t(i)] = g;
    std::vector<TopoDS_Compound> near(groups_.size());
    std::vector<bool> any(groups_.size(), false);
    for (TopoDS_Compound& c : near)
        builder_.MakeCompound(c);
    reducedOf_.assign(groups_.size(), HsShapeTable<TopoDS_Face>());
    std::vector<size_t> last(groups_.size(), 0); // the face last put in each group, from 1
    size_t index = 0;
    std::vector<size_t> nearGroups;
    for (TopExp_Explorer f(skin_, TopAbs_FACE); f.More(); f.Next()) {
        const TopoDS_Face& face = TopoDS::Face(f.Current());
        ++index;
        Bnd_Box box;
        BRepBndLib::Add(face, box);
        nearGroups.clear();
        for (int t : solids_.Near(box)) {
            const size_t g = groupOf[size_t(t)];
            // Several tools of one group may be near the same face, which must be added once. With
            // tools 3 and 5 both in group 1 and face 7 near both, tool 3 sets last[1] to 7 and
            // tool 5 is passed over.
            if (last[g] == index) continue;
            last[g] = index;
            nearGroups.push_back(g);
        }
        // Left out of nearFaces_, which is how GatherPieces later tells that a face is far.
        if (nearGroups.empty()) continue;
        nearFaces_.Add(face);
        for (size_t g : nearGroups)
            any[g] = true;
        HandOut(face, nearGroups, groupOf, near);
    }
    // A group that no face is near still needs something to split, so it gets the entire skin,
    // added as one shell, and all the skin's faces then count as near.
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

// Adds the face to each group's compound, whole or with only the wires that group may touch. Up to
// nine children (an outer wire and eight holes) the face goes whole; from ten on, a group near
// three of the holes gets a face of four wires.
void HsBrepFaceRow::Impl::HandOut(const TopoDS_Face& face, const std::vector<size_t>& groups,
                                  const std::vector<size_t>& groupOf, std::vector<TopoDS_Compound>& near) {
    auto whole = [&] {
        for (size_t g : groups)
            builder_.Add(near[g], face);
    };
    // A row of one group takes the pieces of its split as they are, also where its tools
    // cut the face's outer wire: only groups are handed less of it, and joined again.
    if (groups_.size() < 2 || face.NbChildren() <= kManyWires + 1 || !face.Location().IsIdentity())
        return whole();
    const TopoDS_Shape outer = OuterWireOf(face);
    if (outer.IsNull()) return whole();
    // Each group is handed the outer wire and the inner wires whose boxes meet a box of
    // one of its tools.
    std::vector<std::vector<TopoDS_Shape>> wires(groups_.size());
    // The outer wire goes to each group, near or not: without it the reduced face would have no
    // outer bound, and DividedBy finds the main piece by its edges.
    for (size_t g : groups)
        wires[g].assign(1, outer);
    std::vector<size_t> last(groups_.size(), 0); // the wire last handed to each group, from 1
    size_t index = 0;
    for (TopoDS_Iterator w(face.Oriented(TopAbs_FORWARD)); w.More(); w.Next()) {
        if (w.Value().IsSame(outer)) continue;
        ++index;
        Bnd_Box box;
        BRepBndLib::Add(w.Value(), box);
        // Widened a little so that a tool that just touches the wire is not missed.
        box.Enlarge(Precision::Confusion());
        for (int t : solids_.Near(box)) {
            const size_t g = groupOf[size_t(t)];
            if (last[g] == index) continue;
            last[g] = index;
            wires[g].push_back(w.Value());
        }
    }
    for (size_t g : groups) {
        // Nothing was left out, so the face itself is used and needs no entry in reducedOf_.
        if (wires[g].size() == size_t(face.NbChildren())) {
            builder_.Add(near[g], face);
            continue;
        }
        const TopoDS_Face reduced = ReducedFace(face, wires[g]);
        // The split's images are keyed by the shape it was given, so this pairing is needed to get
        // from the skin's face to its images.
        reducedOf_[g].Bind(face, reduced);
        builder_.Add(near[g], reduced);
    }
}

// Makes a face on the same surface with just the given wires, or reuses the one made before from
// them. Reuse matters because a face built anew from the same parts is a different shape to tables
// keyed by shape, so earlier images would not be found for it.
TopoDS_Face HsBrepFaceRow::Impl::ReducedFace(const TopoDS_Face& face, const std::vector<TopoDS_Shape>& wires) {
    const TopoDS_Face* before = kept_ ? kept_->ReducedBefore(face, wires) : nullptr;
    TopoDS_Face reduced;
    if (before) {
        reduced = *before;
    } else {
        TopLoc_Location location;
        const Handle(Geom_Surface)& surface = BRep_Tool::Surface(face, location);
        builder_.MakeFace(reduced, surface, location, BRep_Tool::Tolerance(face));
        for (const TopoDS_Shape& w : wires)
            builder_.Add(reduced, w);
        // Set after the wires are added: the builder turns what is added to a reversed face, and
        // these wires were read from the face turned forward.
        reduced.Orientation(face.Orientation());
    }
    // Recorded for a reused face too, so that the next row can find it again.
    reducedMade_.push_back({face, wires, reduced});
    return reduced;
}

// Finds the record of a face or appends one. Bind gives back the index already held, or the one
// offered: with three pieces, 3 means new and 1 means known. The group and slot are set by the
// first call and stay. The reference holds only until another piece is appended, which may move
// the list.
auto HsBrepFaceRow::Impl::PieceOf(const TopoDS_Shape& face, long group) -> Piece& {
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

// Skin pieces are gathered first and the tools' pieces after them, so a piece that is on both gets
// its skin data and then its tool faces in one record. Slots within a group follow this order.
bool HsBrepFaceRow::Impl::GatherPieces(const HsBrepHistory& history) {
    const HsBrepHistory::Owners owners = history.OwnersOfFaces();
    groupPieces_.resize(groups_.size());
    // About as many pieces as the row made before: the pieces are not copied as they come.
    size_t expected = 0;
    // With 800 pieces decided before, room is made for 900; groups without earlier decisions add
    // nothing to the estimate.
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
        bool reduced = false; // handed to a group with wires left out
        for (size_t g = 0; g < images_.size(); ++g) {
            const TopoDS_Face& handed = HandedTo(g, face);
            // No images means this group's split left the face undivided.
            if (!ImagesOf(g).IsBound(handed)) continue;
            splitBy.push_back(g);
            reduced = reduced || !handed.IsSame(face);
        }
        // The pieces are read where the splits keep them, not copied.
        std::vector<const TopoDS_Shape*> pieces;
        std::vector<long> madeBy; // the group of each piece
        std::vector<std::pair<long, const TopoDS_Shape*>> wires;
        TopoDS_Face joinedFace;
        // One group that had the whole face already holds the right pieces. Several groups, or one
        // that was given fewer wires, leave no complete piece to use, so the face is rejoined.
        if (splitBy.size() == 1 && !reduced) {
            for (const TopoDS_Shape& p : ImagesOf(splitBy[0]).Find(face))
                pieces.push_back(&p);
            madeBy.assign(pieces.size(), long(splitBy[0]));
        } else if (!splitBy.empty()) {
            if (!Rejoin(face, splitBy, reduced, joinedFace, pieces, madeBy, wires)) return false;
            // The rejoined face is put first under group -1, as no single group made it; the
            // pieces cut out of it follow under their own groups.
            pieces.insert(pieces.begin(), &joinedFace);
            madeBy.insert(madeBy.begin(), -1);
        }
        // A face no group divided is its own only piece and belongs to no group.
        if (pieces.empty()) pieces.push_back(&face), madeBy.assign(1, -1);
        if (!joinedFace.IsNull()) {
            // Rejoin has just built this face, so PieceOf is sure to append it, and pieces_.size()
            // - 1 below is its index. The loop over the pieces then finds the same record and adds
            // the skin data.
            Piece& joined = PieceOf(joinedFace, -1);
            joined.joined = true;
            joined.hint = PointKept(face, joined.face);
            for (const auto& [group, wire] : wires)
                joinedWires_.push_back({pieces_.size() - 1, group, wire});
        }
        const std::wstring* const* owner = owners.Seek(face);
        // Pieces keep the address of this entry, so skinFaces_ must not move its elements as it
        // grows.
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
    // One piece may collect several entries here, one for each tool face it lies on. They point
    // into toolPieces_, which must live as long as the pieces.
    for (size_t g = 0; g < groups_.size(); ++g)
        for (const HsLastRow::ToolPiece& p : *toolPieces_[g])
            PieceOf(p.piece, long(g)).on.push_back({groups_[g][p.tool], &p.face});
    return true;
}

auto HsBrepFaceRow::Impl::ToolPiecesOf(size_t g, const Images& split) const
    -> std::shared_ptr<const std::vector<HsLastRow::ToolPiece>> {
    auto pieces = std::make_shared<std::vector<HsLastRow::ToolPiece>>();
    // k is the place in the group, not the solid's number: in a group {4, 7}, k = 1 is read back
    // by GatherPieces as solid 7.
    for (size_t k = 0; k < groups_[g].size(); ++k)
        ForEachFace(solids_[groups_[g][k]], [&](const TopoDS_Face& face) {
            const TopTools_ListOfShape* images = split.Seek(face);
            // A tool face the split did not divide stands as its own piece.
            if (!images || images->IsEmpty()) return pieces->push_back({face, k, face});
            for (const TopoDS_Shape& p : *images)
                pieces->push_back({p, k, face});
        });
    return pieces;
}

// Builds one face from the groups' main pieces. Say wire 0 is the outer one, group A cut wire 1
// and group B cut wire 2. A, coming first, gives wire 0 and its new wire but not wire 2, which B
// cut; B gives its new wire alone. The result has the outer wire and both new ones. False means
// the groups' results cannot be joined.
bool HsBrepFaceRow::Impl::Rejoin(const TopoDS_Face& face, const std::vector<size_t>& splitBy, bool reduced,
                                 TopoDS_Face& joined, std::vector<const TopoDS_Shape*>& pieces,
                                 std::vector<long>& madeBy,
                                 std::vector<std::pair<long, const TopoDS_Shape*>>& wires) {
    TopLoc_Location location;
    const Handle(Geom_Surface)& surface = BRep_Tool::Surface(face, location);
    double tolerance = BRep_Tool::Tolerance(face);
    builder_.MakeFace(joined, surface, location, tolerance);
    TopAbs_Orientation orientation = face.Orientation();
    std::vector<long> cutBy; // for each of the face's wires, the group that cut it, or -1
    for (size_t g : splitBy) {
        const Divided& divided = DividedBy(g, face);
        for (const TopoDS_Shape& piece : divided.others) {
            // An address inside the group's table of divided faces, so those entries must stay in
            // place while the pieces are read.
            pieces.push_back(&piece);
            madeBy.push_back(long(g));
        }
        if (!divided.sound) return false;
        // Entries set by earlier groups stay; only added ones start at -1.
        cutBy.resize(divided.whole.size(), -1);
        for (size_t k = 0; k < divided.whole.size(); ++k) {
            if (divided.whole[k]) continue;
            // Two groups cut the same wire, so neither has its final course and the face cannot be
            // joined from them.
            if (cutBy[k] >= 0) return false;
            cutBy[k] = long(g);
        }
    }
    // A face handed to some group with wires left out has its own wires from itself:
    // no group's piece holds them all.
    if (reduced) {
        size_t k = 0;
        // Walks the wires in the order DividedBy numbered them, so k means the same wire in cutBy.
        for (TopoDS_Iterator w(face.Oriented(TopAbs_FORWARD)); w.More(); w.Next(), ++k)
            if (k >= cutBy.size() || cutBy[k] < 0) {
                // Stored in a member because the address is handed out below and has to outlast
                // this call.
                ownWires_.push_back(w.Value());
                builder_.Add(joined, ownWires_.back());
                wires.emplace_back(long(splitBy.front()), &ownWires_.back());
            }
    }
    // Where the face's own wires were already added above, no group counts as first, so no group's
    // copy of them is added a second time.
    bool first = !reduced;
    for (size_t g : splitBy) {
        const Divided& divided = DividedBy(g, face);
        const TopoDS_Shape& main = divided.main;
        TopLoc_Location at;
        // Edges hold their curves on a face by its surface and location, so wires of a piece on
        // another surface or location would not fit the joined face.
        if (BRep_Tool::Surface(TopoDS::Face(main), at) != surface || !at.IsEqual(location)) return false;
        for (size_t w = 0; w < divided.wires.size(); ++w) {
            const int own = divided.own[w];
            // A wire of the face's own is taken from the first group alone, and not if any group
            // cut it; new wires, marked -1, always go in.
            if (own >= 0 && (!first || cutBy[size_t(own)] >= 0)) continue;
            builder_.Add(joined, divided.wires[w]);
            wires.emplace_back(long(g), &divided.wires[w]);
        }
        tolerance = std::max(tolerance, BRep_Tool::Tolerance(TopoDS::Face(main)));
        // Wires of the face itself and of a piece turned the other way would not bound one face.
        if (reduced && main.Orientation() != face.Orientation()) return false;
        if (first) orientation = main.Orientation();
        first = false;
    }
    builder_.UpdateFace(joined, tolerance);
    // Set last, for the same reason as in ReducedFace.
    joined.Orientation(orientation);
    return true;
}

// Tells how one group divided a face: the main piece, which still has all edges of the outer wire,
// the other pieces, and which of the face's wires came through whole. The answer is stored per
// face, so Rejoin can ask twice at little cost.
auto HsBrepFaceRow::Impl::DividedBy(size_t g, const TopoDS_Face& face) -> const Divided& {
    HsLastRow::DividedOf& all = *divided_[g];
    if (const Divided* known = all.Seek(face)) return *known;
    // The face's edges, each with the wire it is in.
    TopTools_IndexedMapOfShape own, outer;
    // Indexed maps count from 1, so entry 0 is a filler. A new edge gets an index equal to the
    // size of wireOf and adds its wire there; an edge met again, such as a seam, gets its old
    // index and adds nothing.
    std::vector<int> wireOf(1, -1);
    std::vector<TopoDS_Shape> faceWires;
    for (TopoDS_Iterator w(face.Oriented(TopAbs_FORWARD)); w.More(); w.Next()) {
        faceWires.push_back(w.Value());
        for (TopExp_Explorer e(w.Value(), TopAbs_EDGE); e.More(); e.Next())
            if (own.Add(e.Current()) == int(wireOf.size())) wireOf.push_back(int(faceWires.size()) - 1);
    }
    const TopoDS_Shape outerWire = OuterWireOf(face);
    if (!outerWire.IsNull()) TopExp::MapShapes(outerWire, TopAbs_EDGE, outer);
    Divided divided;
    divided.sound = outer.Extent() > 0;
    const TopoDS_Face& handed = HandedTo(g, face);
    for (const TopoDS_Shape& piece : ImagesOf(g).Find(handed)) {
        if (!HsBrepSplit::HasAllEdges(piece, outer)) {
            divided.others.push_back(piece);
            continue;
        }
        // Just one piece may hold the whole outer wire; a second one makes the division unsound.
        divided.sound = divided.sound && divided.main.IsNull();
        divided.main = piece;
    }
    divided.sound = divided.sound && !divided.main.IsNull();
    // Unsound answers are stored too, so the face is not examined again for this group.
    if (!divided.sound) return *all.Bound(face, std::move(divided));
    for (TopoDS_Iterator w(divided.main.Oriented(TopAbs_FORWARD)); w.More(); w.Next()) {
        divided.wires.push_back(w.Value());
        const bool ownOnly = HsBrepSplit::AllEdgesIn(w.Value(), own);
        TopExp_Explorer e(w.Value(), TopAbs_EDGE);
        // A wire made only of the face's own edges gets the number of the wire its first edge came
        // from; one with a new edge, or with no edges, gets -1.
        divided.own.push_back(ownOnly && e.More() ? wireOf[size_t(own.FindIndex(e.Current()))] : -1);
    }
    // All wires count as whole unless the main piece lacks some edge of the face, so the closer
    // look below is skipped in the plain case.
    divided.whole.assign(faceWires.size(), true);
    if (!HsBrepSplit::HasAllEdges(divided.main, own)) {
        // A wire the group was not handed is no concern of its split.
        TopTools_IndexedMapOfShape kept;
        TopExp::MapShapes(divided.main, TopAbs_EDGE, kept);
        TopTools_MapOfShape given;
        // The map compares without orientation, so the face handed over need not be turned forward
        // here.
        for (TopoDS_Iterator w(handed); w.More(); w.Next())
            given.Add(w.Value());
        for (size_t k = 0; k < faceWires.size(); ++k)
            divided.whole[k] = !given.Contains(faceWires[k]) || HsBrepSplit::AllEdgesIn(faceWires[k], kept);
    }
    return *all.Bound(face, std::move(divided));
}

// Offers the inner point found for the face when it was last rejoined, if it still serves. Only
// wires the earlier face did not have can spoil it; a hole that is gone leaves the point inside.
auto HsBrepFaceRow::Impl::PointKept(const TopoDS_Shape& skinFace, const TopoDS_Face& joined) const
    -> std::optional<gp_Pnt> {
    const HsLastRow::Joined* before = kept_ ? kept_->JoinedBefore(body_, skinFace) : nullptr;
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
        // The box is a cautious test: a point within it may still lie outside the wire, but then
        // it is given up rather than trusted.
        if (!box.IsOut(before->point)) return std::nullopt;
    }
    return before->point;
}

// Stores each rejoined face with its inner point under the skin's face it came from, the key by
// which PointKept asks for it in the next row. Pieces without a point are left out.
void HsBrepFaceRow::Impl::KeepJoined() {
    HsLastRow::JoinedOf joined;
    for (const Piece& piece : pieces_)
        if (piece.joined && piece.point) joined.Bind(*piece.skinFace, {piece.face, *piece.point});
    kept_->KeepAsked(body_, asked_, joined);
}
