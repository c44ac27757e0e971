// What a row made of faces keeps for the next: its groups' splits and decisions, the
// answers for its pieces, and its tools' boxes.
#include "hostsim/rebuild/HsLastRow.h"

#include <algorithm>

#include <BRepBndLib.hxx>

#include "hostsim/rebuild/HsBrepFaceRowImpl.h"

namespace {

// IsEqual asks for the same underlying shape, location and orientation, and the two lists are
// compared place by place: the same tools in another order do not match.
bool SameTools(const std::vector<TopoDS_Shape>& kept, const std::vector<TopoDS_Solid>& solids,
               const std::vector<int>& which) {
    if (kept.size() != which.size()) return false;
    for (size_t k = 0; k < which.size(); ++k)
        if (!kept[k].IsEqual(solids[size_t(which[k])])) return false;
    return true;
}

// Walks the compound's direct children beside the kept list. The test of k before kept[k] stops a
// longer compound from reading past the end, and the last line refuses a shorter one: three kept
// faces against two end at k = 2, not 3.
bool SameFaces(const std::vector<TopoDS_Shape>& kept, const TopoDS_Shape& faces) {
    size_t k = 0;
    for (TopoDS_Iterator f(faces); f.More(); f.Next(), ++k)
        if (k == kept.size() || !kept[k].IsEqual(f.Value())) return false;
    return k == kept.size();
}

} // namespace

std::optional<HsLastRow::Group> HsLastRow::Take(const std::vector<TopoDS_Solid>& solids,
                                                    const std::vector<int>& which,
                                                    const TopoDS_Shape& faces, long* at) {
    for (size_t k = 0; k < groups_.size(); ++k) {
        Group& g = groups_[k];
        // A group with no tools is a slot already handed over, so it is passed by.
        if (!g.tools.empty() && SameTools(g.tools, solids, which) && SameFaces(g.faces, faces)) {
            std::optional<Group> taken(std::move(g));
            // The slot is emptied, not erased: the groups after it keep their places, so an index
            // given out through `at` stays right until Keep replaces the list.
            g = Group();
            *at = long(k);
            return taken;
        }
    }
    *at = -1;
    return std::nullopt;
}

// The wires must come in the same order, not merely be the same set. The pointer leads into
// reduced_ and holds only until KeepReduced replaces that list.
const TopoDS_Face* HsLastRow::ReducedBefore(const TopoDS_Shape& face,
                                             const std::vector<TopoDS_Shape>& wires) const {
    for (const Reduced& r : reduced_)
        if (r.face.IsEqual(face) && r.wires.size() == wires.size() &&
            std::equal(wires.begin(), wires.end(), r.wires.begin(),
                       [](const TopoDS_Shape& a, const TopoDS_Shape& b) { return a.IsEqual(b); }))
            return &r.reduced;
    return nullptr;
}

namespace {

// Shells kept, and bodies met, over the last few bodies: a part's rows may alternate.
constexpr size_t kBodies = 2;

} // namespace

bool HsLastRow::KeepsShell(const TopoDS_Shape& body) const {
    return std::any_of(shells_.begin(), shells_.end(),
                       [&body](const std::unique_ptr<HsRowShell>& s) { return s->Body().IsEqual(body); }) ||
           std::any_of(metBodies_.begin(), metBodies_.end(),
                       [&body](const TopoDS_Shape& b) { return b.IsEqual(body); });
}

void HsLastRow::MetBody(const TopoDS_Shape& body) {
    metBodies_.insert(metBodies_.begin(), body);
    if (metBodies_.size() > kBodies) metBodies_.pop_back();
}

// The shell kept over this body, if there is one, is taken out of the list and given up to
// HsRowShell::Close, which gets null for a body without one. Where Close gives nothing back, the
// former shell is gone too, and a later call for the body starts from null.
bool HsLastRow::CloseShell(const TopoDS_Shape& body, std::vector<HsRowShell::Faces> groups,
                           const std::vector<long>& was, HsRowShell::Faces rest) {
    auto kept = std::find_if(shells_.begin(), shells_.end(),
                             [&body](const std::unique_ptr<HsRowShell>& s) { return s->Body().IsEqual(body); });
    std::unique_ptr<HsRowShell> shell;
    if (kept != shells_.end()) {
        shell = std::move(*kept);
        shells_.erase(kept);
    }
    shell = HsRowShell::Close(std::move(shell), body, std::move(groups), was, std::move(rest));
    if (!shell) return false;
    // Put in front even when it was kept before, so that the one dropped past kBodies is the one
    // longest unused.
    shells_.insert(shells_.begin(), std::move(shell));
    if (shells_.size() > kBodies) shells_.pop_back();
    return true;
}

std::shared_ptr<const HsLastRow::Asked> HsLastRow::Recall(const TopoDS_Shape& body,
                                                              const TopoDS_Shape& piece) const {
    // The answers belong to the one body of the last KeepAsked; a row over any other body finds
    // none, even for the same piece.
    if (!body.IsEqual(body_)) return nullptr;
    const std::shared_ptr<const Asked>* asked = asked_.Seek(piece);
    return asked ? *asked : nullptr;
}

void HsLastRow::KeepAsked(const TopoDS_Shape& body, AskedOf& asked, JoinedOf& joined) {
    body_ = body;
    // The kernel's maps copy on assignment: a row of thousands of pieces is kept by exchange.
    asked_.Clear();
    // The map is cleared before the exchange, so the caller gets back an empty one and not the
    // answers of the row before.
    asked_.Exchange(asked);
    joined_.Clear();
    joined_.Exchange(joined);
}

const HsLastRow::Joined* HsLastRow::JoinedBefore(const TopoDS_Shape& body,
                                                     const TopoDS_Shape& skinFace) const {
    return body.IsEqual(body_) ? joined_.Seek(skinFace) : nullptr;
}

// Both ways of looking compare with IsSame, so orientation does not count. The map is made once,
// at the ninth call since Clear, and then answers for that row alone: the row must stay the same
// and unchanged until Clear.
std::optional<size_t> HsLastRow::Places::Of(const std::vector<TopoDS_Shape>& row,
                                              const TopoDS_Shape& shape) {
    if (++sought_ <= 8) {
        for (size_t k = 0; k < row.size(); ++k)
            if (row[k].IsSame(shape)) return k;
        return std::nullopt;
    }
    // Null entries are places KeepTools left without a tool, and are not bound.
    if (map_.IsEmpty())
        for (size_t k = 0; k < row.size(); ++k)
            if (!row[k].IsNull()) map_.Bind(row[k], k);
    if (const size_t* k = map_.Seek(shape)) return *k;
    return std::nullopt;
}

void HsLastRow::Places::Clear() {
    sought_ = 0;
    map_.Clear();
}

// A box does not depend on orientation, so IsSame is enough to take it over. With A, B, C kept and
// A, C asked, A is found in its place, while C, differing from B at place 1, is found at place 2
// and its box copied from there.
std::vector<Bnd_Box> HsLastRow::ToolBoxes(const std::vector<TopoDS_Solid>& solids) {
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
    // The kept solids change only after the loop, since the places found in it index the old
    // solids and their boxes. Afterwards both lists again have one entry for each solid, in the
    // same order.
    toolSolids_.resize(solids.size());
    for (size_t i : moved)
        toolSolids_[i] = solids[i];
    toolBoxes_ = boxes;
    return boxes;
}

bool HsLastRow::OnlySolids(const TopoDS_Shape& tool) {
    // Counted whatever the answer, so that each tool's place is its turn in the row.
    const size_t at = solidAsked_++;
    if (at < solidTools_.size() && solidTools_[at].IsSame(tool)) return true;
    // Only a yes is kept: a tool that is not solids only is checked again in the next row.
    if (!solidPlaces_.Of(solidTools_, tool) && !HsBrepSplit::OnlySolids(tool)) return false;
    solidMoved_.emplace_back(at, tool);
    return true;
}

// Ends a row's round of OnlySolids calls and starts the count again for the next. A place whose
// tool was refused keeps its former tool, still a right yes for that one, or stays null where the
// list grew: after yes, no, yes on an empty list, place 1 is null.
void HsLastRow::KeepTools() {
    solidTools_.resize(solidAsked_);
    for (auto& [at, tool] : solidMoved_)
        solidTools_[at] = std::move(tool);
    solidMoved_.clear();
    solidAsked_ = 0;
    // Its map indexes the list as it was before this change, so it must not outlive it.
    solidPlaces_.Clear();
}
