// Applying owed rows of tools to the built state before them.
#include <algorithm>

#include <Standard_Failure.hxx>

#include "hostsim/HsDocument.h"
#include "hostsim/HsFeature.h"
#include "hostsim/rebuild/HsBrepCutAll.h"
#include "hostsim/rebuild/HsBrepPartState.h"
#include "hostsim/rebuild/HsStepOnTool.h"

bool HsBrepPartGeometry::ApplyOwed(HsBrepHistory& history, const std::vector<State*>& owed,
                                   std::shared_ptr<HsRowMass>* mass) {
    const std::vector<size_t> ends = RowEnds(owed);
    size_t from = 0;
    for (size_t end : ends) {
        std::vector<HsRowTool> tools;
        size_t count = 0;
        for (size_t i = from; i < end; ++i)
            count += owed[i]->Tools().size();
        tools.reserve(count);
        for (size_t i = from; i < end; ++i)
            for (const HsBrepTool& tool : owed[i]->Tools())
                tools.push_back({tool.shape, tool.adds, &owed[i]->Feature()});
        // The mass of the states told by the last row's pieces only: an earlier row's
        // pieces do not bound the shapes after it.
        std::shared_ptr<HsRowMass>* rowMass = end == owed.size() && from == 0 ? mass : nullptr;
        if (mass && !rowMass) mass->reset();
        ++cutsRun_;
        try {
            // The pieces are measured only where a state's mass is asked: where they tell
            // none, MassOf tells none from them and the state's shape is made when read.
            if (!HsRowAllUnmeasured(history, tools, rowMass, nullptr, incremental_ ? lastRow_.get() : nullptr,
                                    &rowFallBacks_))
                return false;
            OwnToolFaces(history, owed, from, end);
        } catch (const Standard_Failure&) {
            return false;
        }
        from = end;
    }
    return true;
}

void HsBrepPartGeometry::OwnToolFaces(HsBrepHistory& history, const std::vector<State*>& owed, size_t from,
                                      size_t end) {
    std::vector<const HsToolFaceOwners*> owners;
    for (size_t i = from; i < end; ++i)
        for (const HsBrepTool& tool : owed[i]->Tools())
            if (tool.owners) owners.push_back(tool.owners.get());
    if (!owners.empty()) HsOwnToolFaces(history, owners);
}

std::vector<size_t> HsBrepPartGeometry::RowEnds(const std::vector<State*>& owed) {
    // Tools carried past a step and tools owed after it were rows of their own had every
    // step read the whole shape; where their boxes meet, the faces they share depend on
    // which is applied first, so they stay rows apart. Apart, one row makes what two do.
    std::vector<size_t> ends;
    size_t from = 0;
    for (size_t i = 1; i < owed.size(); ++i) {
        if (owed[i]->row == owed[i - 1]->row) continue;
        const Bnd_Box& box = ToolBounds(*owed[i]);
        for (size_t k = from; k < i; ++k) {
            if (owed[k]->row == owed[i]->row || box.IsOut(ToolBounds(*owed[k]))) continue;
            ends.push_back(i);
            from = i;
            break;
        }
    }
    ends.push_back(owed.size());
    return ends;
}

HsBrepPartGeometry::Snapshot HsBrepPartGeometry::Make(const StatePtr& state) {
    if (!state) return nullptr;
    if (state->builtShape) return state->builtShape;
    std::vector<State*> owed;
    State* at = OwedAfterBuilt(state.get(), owed);
    if (!at) return nullptr;
    auto all = std::make_unique<HsBrepHistory>(*at->builtShape);
    std::shared_ptr<HsRowMass> mass;
    if (ApplyOwed(*all, owed, &mass) || (at->builtByRow && at->base && FromStepMade(*state, owed, at, all, mass))) {
        state->builtShape = Snapshot(std::move(all));
        state->over = at;
        size_t through = 0;
        for (State* s : owed) {
            through += s->Tools().size();
            if (mass) s->mass = mass, s->through = through, s->rowBase = owed.front()->base, s->rowBuilt = true;
        }
    } else {
        // Each feature's tools on their own tell which one the kernel cannot apply. The
        // records keep the row's refusals, then what its features alone did.
        HsFallBacks tried = std::move(rowFallBacks_);
        tried.push_back(
            {"row", "no way made it: each feature's tools applied alone", owed.back()->Feature()});
        Snapshot shape = at->builtShape;
        // Where the row's pieces tell its volumes, each feature's tools alone are held to
        // them, up to the first feature that fails (the shapes after it lack its tools).
        bool held = mass && mass->TellsVolume();
        // One list for the row: a state's walk down to its `over` meets only its own and
        // earlier features, so the failures after it are never asked of it.
        auto lacks = std::make_shared<std::vector<const State*>>();
        size_t through = 0;
        for (State* s : owed) {
            through += s->Tools().size();
            auto one = std::make_unique<HsBrepHistory>(*shape);
            const bool applied = ApplyOwed(*one, {s}, nullptr);
            if (applied && (!held || mass->Holds(through, one->Result().shape))) {
                shape = Snapshot(std::move(one));
            } else {
                s->failed = true;
                lacks->push_back(s);
                held = false;
                tried.push_back({"alone",
                                 applied ? "its volume is not the one the row's pieces tell"
                                         : "no way made the feature's tools",
                                 s->Feature()});
            }
            s->builtShape = shape;
            s->builtByRow = true;
            s->over = at, s->lacks = lacks;
        }
        rowFallBacks_ = std::move(tried);
    }
    if (owed.size() == 1 && !state->failed) state->builtAlone = true;
    state->builtByRow = true;
    return state->builtShape;
}

bool HsBrepPartGeometry::FromStepMade(State& state, std::vector<State*>& owed, State*& at,
                                      std::unique_ptr<HsBrepHistory>& all, std::shared_ptr<HsRowMass>& mass) {
    std::vector<State*> plain;
    State* from = OwedAfterBuilt(&state, plain, true);
    if (!from || from == at || !from->builtShape) return false;
    HsFallBacks refused = std::move(rowFallBacks_);
    auto again = std::make_unique<HsBrepHistory>(*from->builtShape);
    std::shared_ptr<HsRowMass> plainMass;
    if (!ApplyOwed(*again, plain, &plainMass)) {
        rowFallBacks_ = std::move(refused);
        return false;
    }
    // The rows split where a shape was built of owed tools are refused, with why, before the
    // records of the rows made from the shape a step made.
    refused.push_back({"read", "no way made the rows after a shape built of owed tools: made from the shape a step made",
                       state.Feature()});
    refused.insert(refused.end(), rowFallBacks_.begin(), rowFallBacks_.end());
    rowFallBacks_ = std::move(refused);
    owed = std::move(plain);
    at = from;
    all = std::move(again);
    mass = std::move(plainMass);
    return true;
}

std::set<const HsBrepPartGeometry::State*> HsBrepPartGeometry::HeldTools(const State* state) {
    std::set<const State*> held;
    while (state && !state->builtShape)
        state = state->base.get();
    for (; state && state->over; state = state->over)
        for (const State* s = state; s && s != state->over; s = s->base.get())
            if (!state->lacks ||
                std::find(state->lacks->begin(), state->lacks->end(), s) == state->lacks->end())
                held.insert(s);
    return held;
}

void HsBrepPartGeometry::MakeRowThrough(HsDocument& part, const StatePtr& state) {
    if (!state || state->builtShape || Tells(*state)) return;
    StatePtr last = state;
    const auto& features = part.Features();
    auto at = std::find_if(features.begin(), features.end(),
                           [&part](const auto& f) { return f.get() == part.RolledBackFrom(); });
    for (; at != features.end(); ++at) {
        auto record = records_.find(at->get());
        if (record == records_.end()) continue; // not built there
        const StatePtr& after = record->second->after;
        if (record->second->input != last || !after || after->builtShape || after->base != last) break;
        last = after;
    }
    if (last != state) Make(last);
}
