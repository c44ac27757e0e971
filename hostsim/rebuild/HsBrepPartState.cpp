// The chain of states: owed states over a built one, their boxes, and tools carried
// past a step as owed states after it.
#include "hostsim/rebuild/HsBrepPartState.h"

#include <BRepBndLib.hxx>

const Bnd_Box& HsBrepPartGeometry::BoundsOf(State& state) {
    if (state.bounds) return *state.bounds;
    // An owed state's box: the box before it with the tools it adds.
    const auto after = [](const Bnd_Box& before, State& s) -> const Bnd_Box& {
        Bnd_Box box = before;
        if (s.owes && !s.owes->added) {
            Bnd_Box& added = s.owes->added.emplace();
            for (const HsBrepTool& tool : s.owes->tools)
                if (tool.adds) BRepBndLib::AddOptimal(tool.shape, added, false, false);
        }
        if (s.owes) box.Add(*s.owes->added);
        return *(s.bounds = box);
    };
    // A rebuild boxes the states in tree order: most often the one before is boxed.
    if (!state.builtShape && state.base && state.base->bounds) return after(*state.base->bounds, state);
    // The owed states back to one whose box is known or whose shape is built.
    std::vector<State*> owed;
    State* at = &state;
    for (; !at->bounds && !at->builtShape && at->base; at = at->base.get())
        owed.push_back(at);
    if (!at->bounds) {
        at->bounds.emplace();
        if (at->builtShape) *at->bounds = faceBoxes_.TightBox(at->builtShape->Result().shape);
    }
    for (auto s = owed.rbegin(); s != owed.rend(); ++s) {
        after(*at->bounds, **s);
        at = *s;
    }
    return *state.bounds;
}

const Bnd_Box& HsBrepPartGeometry::ToolBounds(State& s) {
    if (!s.toolBounds) {
        s.toolBounds.emplace();
        for (const HsBrepTool& tool : s.Tools())
            BRepBndLib::Add(tool.shape, *s.toolBounds, false);
    }
    return *s.toolBounds;
}

std::shared_ptr<const std::vector<HsOwedChange>> HsBrepPartGeometry::OwedChanges(const StatePtr& now,
                                                                                  const StatePtr& was) {
    using Changes = std::vector<HsOwedChange>;
    const auto owedThrough = [](const State& s) { return s.base && (!s.builtShape || s.builtByRow); };
    std::vector<std::pair<State*, StatePtr>> walked; // now's states, was's in their places
    std::shared_ptr<const Changes> below;
    StatePtr b = was;
    for (State* a = now.get(); a && b;) {
        if (a == b.get()) {
            below = std::make_shared<const Changes>();
            break;
        }
        if (a->comparedWith.lock() == b) {
            below = a->changes;
            break;
        }
        if (!owedThrough(*a) || !owedThrough(*b)) break;
        walked.emplace_back(a, b);
        a = a->base.get();
        b = b->base;
    }
    for (auto w = walked.rbegin(); w != walked.rend(); ++w) {
        State& s = *w->first;
        const State& o = *w->second;
        if (below && (s.owes != o.owes || s.row != o.row)) {
            auto more = std::make_shared<Changes>(*below);
            if (s.owes) more->push_back({s.owes.get(), s.row, &ToolBounds(s)});
            if (o.owes) more->push_back({o.owes.get(), o.row, nullptr});
            below = std::move(more);
        }
        s.comparedWith = w->second;
        s.changes = below;
    }
    return below;
}

HsBrepPartGeometry::StatePtr HsBrepPartGeometry::Owing(const StatePtr& input,
                                                       const std::shared_ptr<const Owes>& owes) {
    auto owed = std::make_shared<State>();
    owed->base = input;
    owed->owes = owes;
    if (input) owed->row = owed->nextRow = input->nextRow;
    return owed;
}

HsBrepPartGeometry::StatePtr HsBrepPartGeometry::CarryOver(const StatePtr& made,
                                                           const std::vector<HsOwedTools>& carried,
                                                           const std::vector<State*>& carriedStates,
                                                           std::vector<StatePtr>& states,
                                                           const StatePtr& input) {
    // Each carried state's own tools again: a later step near them finds the very tools.
    const bool own = carriedStates.size() == carried.size();
    StatePtr last = made;
    for (size_t i = 0; i < carried.size(); ++i) {
        const HsOwedTools& owed = carried[i];
        StatePtr state =
            Owing(last, own ? carriedStates[i]->owes : std::make_shared<const Owes>(Owes{owed.feature, owed.tools}));
        state->toolBounds = owed.bounds;
        state->row = owed.row;
        state->nextRow = made->nextRow;
        if (own) carriedStates[i]->carriedAs = state;
        states.push_back(state);
        last = std::move(state);
    }
    // Tools left owed lie apart from what the step changed: they change the shape before
    // and after it alike.
    if (last != made) last->change = made->change, last->changedFrom = input;
    return last;
}

HsBrepPartGeometry::State* HsBrepPartGeometry::OwedAfterBuilt(State* state, std::vector<State*>& owed,
                                                              bool throughRows) {
    size_t count = 0;
    State* at = state;
    for (; at && (!at->builtShape || (throughRows && at->builtByRow && at->base)); at = at->base.get())
        ++count;
    owed.resize(owed.size() + count);
    auto into = owed.end();
    for (State* s = state; s != at; s = s->base.get())
        *--into = s;
    return at;
}
