/*
 * Gives a step the shape it works on and decides whether its last result can stand when its input
 * changes. Fetch builds the whole input state. FetchNear applies only the owed tools near a region
 * and hands the rest back to be carried past the step, or gives a copy of one tool by itself. Both
 * leave members telling what was fetched, which the later on-tool and sharing steps read, so these
 * describe the latest fetch. KeepNear then spares a step its run where the near input compares
 * equal to the recorded one.
 */
#include "hostsim/rebuild/HsBrepPartSource.h"

#include <algorithm>

#include <BRepBuilderAPI_Copy.hxx>

std::unique_ptr<HsBrepHistory> HsBrepPartGeometry::Source::Fetch() {
    toolAlone_ = false;
    std::vector<State*> owed;
    // The walk comes before Make, which stores a built shape in the state and so changes what a
    // walk from it finds.
    State* at = state_ ? OwedAfterBuilt(state_.get(), owed) : nullptr;
    onlyOwn_ = at && owed.size() == 1;
    ownBuilt_ = at;
    if (at && owed.empty() && at->builtAlone) {
        // Built of its own tools over the state before it.
        onlyOwn_ = at->base != nullptr;
        ownBuilt_ = at->base.get();
    }
    const Snapshot shape = geometry_.Make(state_);
    if (!shape) return nullptr;
    fetchedState_ = state_;
    carriedStates_.clear();
    return OwnCopy(std::make_unique<HsBrepHistory>(*shape));
}

// Null means no near shape is given: nothing is owed, no owed tool lies far enough to be left out,
// or the near tools could not be applied. The members set further down are then not renewed.
std::unique_ptr<HsBrepHistory> HsBrepPartGeometry::Source::FetchNear(const std::vector<Bnd_Box>& region,
                                                                     std::vector<HsOwedTools>& carried) {
    toolAlone_ = false;
    if (whole_ || !geometry_.local_ || !state_) return nullptr;
    std::vector<State*> owed;
    // With true the walk goes past shapes built of owed tools, down to one a step made, so tools
    // already applied in a row can still be left out here.
    State* at = OwedAfterBuilt(state_.get(), owed, true);
    if (!at || owed.empty()) return nullptr;
    auto read = std::make_shared<HsNearInput>(at->builtShape, region, widened_);
    const std::vector<bool> near = HsNearOwed(HsNearToolsOf(owed, ToolBounds), read->Region());
    std::vector<State*> applied, carriedStates;
    std::vector<HsOwedTools> left;
    HsSplitNear(owed, near, ToolBounds, applied, left, carriedStates);
    for (State* s : applied)
        read->Applied({s->owes, s->row, &ToolBounds(*s)});
    if (left.empty()) return nullptr;
    // Only the input's own tool is near and it holds nothing of the built shape, so the step can
    // work on that tool without the part around it.
    if (!nearShape_ && !boundsRead_ && applied.size() == 1 && applied.front() == state_.get() &&
        geometry_.ToolOutsideBuilt(*at, *state_)) {
        // The tool is shared with the states that owe it: the step works on a copy.
        BRepBuilderAPI_Copy copy(state_->Tools().front().shape, false, false);
        auto alone = std::make_unique<HsBrepHistory>(copy.Shape(), state_->Feature());
        toolStart_ = alone->Result();
        toolAlone_ = true;
        onlyOwn_ = false;
        ownBuilt_ = at;
        // The tool without the built shape under it is the shape of no state, so none is named as
        // fetched.
        fetchedState_ = nullptr;
        copy_.reset();
        carriedStates_ = std::move(carriedStates);
        carried = std::move(left);
        nearRead_ = widened_.empty() ? std::move(read) : nullptr;
        return alone;
    }
    auto history = std::make_unique<HsBrepHistory>(*at->builtShape);
    std::shared_ptr<HsRowMass> mass;
    if (!applied.empty() && !geometry_.ApplyOwed(*history, applied, &mass)) return nullptr;
    onlyOwn_ = applied.size() == 1 && applied.front() == state_.get();
    ownBuilt_ = at;
    fetchedState_ = Applied(owed, near, mass, at->builtShape->Result().shape, history->Result().shape);
    carriedStates_ = std::move(carriedStates);
    carried = std::move(left);
    nearRead_ = widened_.empty() ? std::move(read) : nullptr; // as a first try would make it
    return OwnCopy(std::move(history));
}

std::unique_ptr<HsBrepHistory> HsBrepPartGeometry::Source::OwnCopy(std::unique_ptr<HsBrepHistory> history) {
    copy_.reset();
    if (geometry_.incremental_) {
        copy_ = std::make_unique<HsOwnCopy>(history->Result().shape);
        history->Apply(copy_->Maker(), feature_);
    }
    // Taken after the copy is applied, so that it is the shape the step really works on; ShareBack
    // sets it back to the original.
    fetched_ = history->Result().shape;
    fetchedNamed_ = onlyOwn_ ? history->Result() : HsBrepShape{};
    return history;
}

// Undoes OwnCopy in what the step made. The named faces kept at the fetch belong to the copy, so
// they are dropped with it; a second call finds no copy and does nothing.
void HsBrepPartGeometry::Source::ShareBack(HsBrepHistory& made) {
    if (!copy_) return;
    copy_->ShareBack(made, feature_);
    fetched_ = copy_->Original();
    fetchedNamed_ = {};
    copy_.reset();
}

HsBrepPartGeometry::StatePtr HsBrepPartGeometry::Source::Applied(const std::vector<State*>& owed,
                                                                 const std::vector<bool>& near,
                                                                 const std::shared_ptr<HsRowMass>& mass,
                                                                 const TopoDS_Shape& before,
                                                                 const TopoDS_Shape& after) {
    const StatePtr& built = owed.front()->base;
    const size_t first = size_t(std::find(near.begin(), near.end(), true) - near.begin());
    // No tool was near, so the fetched shape is the built one.
    if (first == owed.size()) return built;
    auto fetched = std::make_shared<State>();
    // Without a row's pieces the mass is told by the difference of the two shapes. That difference
    // is also a state's own only where its tools alone were applied.
    if (!mass) {
        fetched->change = std::make_shared<HsMassChange>(before, after);
        fetched->changedFrom = built;
        State* one = owed[first];
        if (std::count(near.begin(), near.end(), true) == 1 && !Tells(*one))
            one->change = fetched->change, one->changedFrom = one->base;
        return fetched;
    }
    // With one tool each and near = no, yes, yes, no, yes, the second and third states get the row
    // at through 1 and 2. The fourth is left out, so the fifth gets none: its own shape holds a
    // tool the row lacks. The fetched state takes through 3, over the built state.
    size_t through = 0;
    bool apart = true; // no tool left owed since the first applied one
    for (size_t i = first; i < owed.size(); ++i) {
        State* s = owed[i];
        apart = apart && near[i];
        if (!near[i]) continue;
        through += s->Tools().size();
        if (apart && !s->mass) s->mass = mass, s->through = through, s->rowBase = owed[first]->base;
    }
    fetched->mass = mass, fetched->through = through, fetched->rowBase = built;
    return fetched;
}

// True means record.after is renewed over the new input without running the step; false leaves the
// step to be made again.
bool HsBrepPartGeometry::KeepNear(Record& record, const StatePtr& input) {
    if (!local_ || !input || record.Failed()) return false;
    if (record.changeOwed) {
        // The same near shape gives the same piece: what the round removed from it is owed
        // again over what lies below it now.
        if (!NearAsBefore(record, input)) return false;
        record.after = Owing(input, record.owes);
        ++stepsRunNear_;
        ++stepsOnPiece_;
        return true;
    }
    if (record.onTool) {
        // The same near shape holds the same tool owed just before the step: the step made
        // on it changes it as before, over what lies below it now.
        const StatePtr& below = input->base;
        // The owed tools are compared as the same object, not by value, since the recorded changed
        // tool was derived from that one.
        if (input->owes != record.onToolOf || !below || !NearAsBefore(record, input)) return false;
        record.after = OwingInPlace(below, *input, record.onTool);
        ++stepsOnTool_;
        return true;
    }
    std::vector<State*> owed;
    State* at = OwedAfterBuilt(input.get(), owed, true);
    std::vector<bool> near;
    if (!at || !record.near->Keeps(at->builtShape, HsNearToolsOf(owed, ToolBounds), near)) return false;
    std::vector<State*> applied, carriedStates;
    std::vector<HsOwedTools> left;
    HsSplitNear(owed, near, ToolBounds, applied, left, carriedStates);
    record.carried.clear();
    record.after = CarryOver(record.made, left, carriedStates, record.carried, input);
    ++stepsRunNear_;
    return true;
}

bool HsBrepPartGeometry::NearAsBefore(Record& record, const StatePtr& input) {
    // A change far from the step (a Modify All of the features before it) leaves every tool
    // owed as it was but a few: those alone are compared, not the whole chain.
    if (record.keptLeft)
        if (const auto changes = OwedChanges(input, record.input))
            if (record.near->KeepsOver(*changes, *record.keptLeft)) return true;
    // A failed short comparison decides nothing: the whole chain is compared next. The count is
    // cleared first, so that a failure there leaves no stale one for the next rebuild.
    record.keptLeft.reset();
    std::vector<State*> owed;
    State* at = OwedAfterBuilt(input.get(), owed, true);
    std::vector<bool> near;
    if (!at || !record.near->Keeps(at->builtShape, HsNearToolsOf(owed, ToolBounds), near)) return false;
    record.keptLeft = long(std::count(near.begin(), near.end(), false));
    return true;
}
