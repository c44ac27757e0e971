// What a step that ran on the shape near the entities it names (HsStepContext::FetchNear)
// read of it: the built shape it started from, the owed tools it applied there (each
// feature's tools as one key, with the row they belong to), the region that chose them
// and the boxes around all the step found or changed (its reach). A later rebuild whose
// input leaves the same tools near the same region over the same built shape, and owes
// the others apart from the reach, hands the step the same near shape: the part keeps
// what the step made of it instead of running it again, and the row after it finds the
// shape it starts from as it was.
//
//   std::vector<bool> near = HsNearOwed(owed, region);   // the tools applied near it
//   HsNearInput read{base, region, {}};
//   read.Applied(owed[i]);                               // each of them, in tree order
//   read.SetReach(step.Reach());
//   if (read.Keeps(base, owedLater, near)) ...          // the step's shape as it was
//   if (read.KeepsOver(changes, left)) ...              // a later input, owing other tools far off
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <Bnd_Box.hxx>

#include "hostsim/rebuild/HsBrepHistory.h"
#include "hostsim/rebuild/HsBrepStep.h"

// An owed feature's tools as the near shape sees them: the tools (by identity, kept
// alive so that no other tools take their place), the row they belong to and their box.
struct HsNearTools {
    std::shared_ptr<const void> key;
    long row;
    const Bnd_Box* box;
};

// An owed feature's tools where two chains of owed states, compared position by position,
// differ: those one chain holds there (box given) or the other (box null), by identity
// only, as the near input keeps its own tools alive.
struct HsOwedChange {
    const void* key;
    long row;
    const Bnd_Box* box;
};

// Which owed tools (in tree order) reach into region, or into the tools of those that
// do: a face two tools share then belongs to the same one as when all are applied at once.
std::vector<bool> HsNearOwed(const std::vector<HsNearTools>& owed, const std::vector<Bnd_Box>& region);

// The owed states' tools (in tree order) as the near shape sees them; toolBox gives the
// box of a state's tools.
template <class State, class Box>
std::vector<HsNearTools> HsNearToolsOf(const std::vector<State*>& owed, Box&& toolBox) {
    std::vector<HsNearTools> tools;
    tools.reserve(owed.size());
    for (State* s : owed)
        tools.push_back({s->owes, s->row, &toolBox(*s)});
    return tools;
}

// The owed states near the step (into applied), and those left owed past it (into
// carriedStates, their tools into left).
template <class State, class Box>
void HsSplitNear(const std::vector<State*>& owed, const std::vector<bool>& near, Box&& toolBox,
                 std::vector<State*>& applied, std::vector<HsOwedTools>& left,
                 std::vector<State*>& carriedStates) {
    for (size_t i = 0; i < owed.size(); ++i) {
        if (near[i]) {
            applied.push_back(owed[i]);
            continue;
        }
        left.push_back({owed[i]->Feature(), owed[i]->Tools(), toolBox(*owed[i]), owed[i]->row});
        carriedStates.push_back(owed[i]);
    }
}

class HsNearInput {
public:
    // The region is the boxes about the step's locators, and those it was widened by.
    HsNearInput(std::shared_ptr<const HsBrepHistory> base, const std::vector<Bnd_Box>& region,
                const std::vector<Bnd_Box>& widened);
    const std::vector<Bnd_Box>& Region() const { return region_; }
    void Applied(const HsNearTools& tools) {
        applied_.emplace_back(tools.key, tools.row);
        appliedBoxes_.push_back(*tools.box);
    }
    void SetReach(std::vector<Bnd_Box> reach) { reach_ = std::move(reach); }

    // Whether owed over base leaves near the region the very tools applied before and
    // the others apart from the reach; near tells which are near.
    bool Keeps(const std::shared_ptr<const HsBrepHistory>& base, const std::vector<HsNearTools>& owed,
               std::vector<bool>& near) const;
    // Whether an input that owes the tools of one Keeps held for but for changes (each
    // added to or taken from the chain in one place) still keeps the near shape: none of
    // the tools applied is taken, and none added reaches the region, those tools or the
    // reach. left, the tools left owed over the input Keeps held for, becomes those left
    // over the new one (there must be some). Where this answers false, Keeps may still
    // hold (a tool taken and added again elsewhere).
    bool KeepsOver(const std::vector<HsOwedChange>& changes, long& left) const;

private:
    std::shared_ptr<const HsBrepHistory> base_;
    std::vector<Bnd_Box> region_;
    std::vector<std::pair<std::shared_ptr<const void>, long>> applied_;
    std::vector<Bnd_Box> appliedBoxes_;
    std::vector<Bnd_Box> reach_;
};
