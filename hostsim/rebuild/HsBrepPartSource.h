// A step's starting shape from a state of the part: built when the step first reads
// it, or near what the step names with the owed tools far from it left owed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <Bnd_Box.hxx>

#include "hostsim/rebuild/HsBrepPartState.h"
#include "hostsim/rebuild/HsOwnCopy.h"

// A step's starting shape from a state of the part.
class HsBrepPartGeometry::Source : public HsStepSource {
public:
    Source(HsBrepPartGeometry& geometry, const StatePtr& state, const std::wstring& feature)
        : geometry_(geometry), state_(state), feature_(feature) {}

    std::unique_ptr<HsBrepHistory> Fetch() override;

    std::unique_ptr<HsBrepHistory> FetchNear(const std::vector<Bnd_Box>& region,
                                             std::vector<HsOwedTools>& carried) override;

    // FetchNear answers null from now on: the step runs on the whole shape.
    void KeepWhole() { whole_ = true; }
    // FetchNear hands the near shape from now on, never the starting state's tool alone.
    void NearShapeOnly() { nearShape_ = true; }
    // Whether FetchNear last handed the starting state's one tool alone (its faces named
    // for its feature, as it was before the step) in place of the near shape: where nothing
    // of the built state lies near what the step does on it, the step is made on the tool
    // without the near shape (HsBrepPartGeometry::OnToolAlone).
    const HsBrepShape* ToolAlone() const { return toolAlone_ ? &toolStart_ : nullptr; }
    bool HandedToolAlone() const override { return toolAlone_; }
    // The built state under the tool handed alone.
    State* ToolAloneOver() const { return toolAlone_ ? ownBuilt_ : nullptr; }
    // FetchNear applies the tools that reach into region too.
    void Widen(const std::vector<Bnd_Box>& region) {
        widened_.insert(widened_.end(), region.begin(), region.end());
    }

    const Bnd_Box& Bounds() override {
        boundsRead_ = true;
        return geometry_.BoundsOf(*state_);
    }
    bool BoundsRead() const { return boundsRead_; }
    // The shape last handed to the step, and a state that stands for it.
    const TopoDS_Shape& Fetched() const { return fetched_; }
    const StatePtr& FetchedState() const { return fetchedState_; }
    // The owed states whose tools FetchNear last carried, in order, and what it read.
    const std::vector<State*>& Carried() const { return carriedStates_; }
    const std::shared_ptr<HsNearInput>& NearRead() const { return nearRead_; }
    // The shape last handed to the step with its faces' owners, when it was the built
    // state's shape with only the starting state's own tools applied; else null.
    const HsBrepShape* FetchedOwnToolsOnly() const { return onlyOwn_ ? &fetchedNamed_ : nullptr; }
    // The built state those tools were applied to there.
    State* OwnToolsBuiltOver() const { return onlyOwn_ ? ownBuilt_ : nullptr; }
    // The step's result, made from the shape last handed to it, shares with that shape
    // what the step left as it was instead of holding the step's copy (HsOwnCopy); Fetched
    // is then the shape as it was before the copy.
    void ShareBack(HsBrepHistory& made);

private:
    // Kernel operations may touch their input's topology (tolerances, curves on
    // faces): a step works on its own copy, so that the stored shape stays as it was built.
    std::unique_ptr<HsBrepHistory> OwnCopy(std::unique_ptr<HsBrepHistory> history);

    // A state for the built one (shape before) with the near tools applied (after), by a
    // row of the given mass or else by the kernel. The tools left owed reach into none
    // of the applied ones, so each applied state up to the first one left owed after
    // them has the mass of the state before them with what the row changed up to it.
    static StatePtr Applied(const std::vector<State*>& owed, const std::vector<bool>& near,
                            const std::shared_ptr<HsRowMass>& mass, const TopoDS_Shape& before,
                            const TopoDS_Shape& after);

    HsBrepPartGeometry& geometry_;
    StatePtr state_;
    const std::wstring& feature_;
    bool boundsRead_ = false;
    bool whole_ = false;
    bool nearShape_ = false;
    bool toolAlone_ = false;
    HsBrepShape toolStart_;
    std::vector<Bnd_Box> widened_;
    TopoDS_Shape fetched_;
    bool onlyOwn_ = false;
    State* ownBuilt_ = nullptr;
    HsBrepShape fetchedNamed_;
    std::unique_ptr<HsOwnCopy> copy_; // of the shape last handed to the step
    StatePtr fetchedState_;
    std::vector<State*> carriedStates_;
    std::shared_ptr<HsNearInput> nearRead_;
};
