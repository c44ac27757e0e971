// A near step made on the tool owed before it (HsStepOnTool).
#include <BRepBuilderAPI_Copy.hxx>
#include <TopExp_Explorer.hxx>

#include "hostsim/HsFeature.h"
#include "hostsim/rebuild/HsBrepPartSource.h"
#include "hostsim/rebuild/HsStepOnTool.h"

HsBrepPartGeometry::StatePtr HsBrepPartGeometry::OnTool(HsFeature& feature, const StatePtr& input,
                                                        const StatePtr& below,
                                                        const std::shared_ptr<const Owes>& owes,
                                                        const Source& source, const HsBrepHistory& result) {
    const HsBrepShape* fetched = source.FetchedOwnToolsOnly();
    if (!fetched || !below || !owes || owes->tools.size() != 1 || !incremental_ || !local_) return nullptr;
    if (!HsChangedOnlyFacesOf(*fetched, result.Result(), owes->feature)) return nullptr;
    const HsBrepTool& tool = owes->tools.front();
    // The tool is shared with the states that owe it: the step works on a copy.
    BRepBuilderAPI_Copy copy(tool.shape, false, false);
    auto alone = std::make_unique<HsBrepHistory>(copy.Shape(), owes->feature);
    const HsBrepShape start = alone->Result();
    // The same step on the tool alone: its status and the counters stay those of the
    // step made on the part.
    HsBrepTools scratch;
    const LONG status = feature.Status();
    const long steps = stepsRun_;
    bool made = false;
    {
        HsStepContext context(alone, feature, scratch);
        made = RunStep(feature, context) && scratch.Reads() == 0 && context.Owed().empty();
    }
    feature.SetStatus(status);
    stepsRun_ = steps;
    if (!made || !alone || !TopExp_Explorer(alone->Result().shape, TopAbs_SOLID).More()) return nullptr;
    const std::wstring& name = feature.Name();
    if (!HsSameMade(HsMadeBy(*fetched, result.Result(), name), HsMadeBy(start, alone->Result(), name)))
        return nullptr;
    auto changed = std::make_shared<const Owes>(Owes{owes->feature, {HsToolAfterStep(tool, alone->Result(), name)}});
    StatePtr state = Owing(below, changed);
    state->row = input->row;
    state->nextRow = input->nextRow;
    ++stepsOnTool_;
    return state;
}
