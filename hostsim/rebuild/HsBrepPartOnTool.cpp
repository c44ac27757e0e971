// A near step made on the tool owed before it (HsStepOnTool).
#include <cmath>

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <Precision.hxx>
#include <TopExp_Explorer.hxx>

#include "hostsim/HsFeature.h"
#include "hostsim/rebuild/HsBrepPartSource.h"
#include "hostsim/rebuild/HsStepOnTool.h"

namespace {

// How near the volume a tool changed must come to the tool's own, relative to the
// tool's and to the built shape's volumes (the measures' accuracy).
constexpr double kToolVolume = 1e-6, kMadeVolume = 1e-9;

// Whether the box reaches inside the other by more than the kernel's tolerance: a face
// that only touches the tool (a stud's foot on the top face) stays out of it.
bool ReachesInto(const Bnd_Box& box, const Bnd_Box& into) {
    if (box.IsVoid()) return false;
    double a[6], b[6];
    box.Get(a[0], a[1], a[2], a[3], a[4], a[5]);
    into.Get(b[0], b[1], b[2], b[3], b[4], b[5]);
    const double margin = Precision::Confusion();
    for (int k = 0; k < 3; ++k)
        if (a[k] >= b[k + 3] - margin || a[k + 3] <= b[k] + margin) return false;
    return true;
}

} // namespace

bool HsBrepPartGeometry::ToolClearOfBuilt(State& built, const HsBrepTool& tool, State& fetched) {
    // The faces the row's step saw are those of built with the tool applied: material of
    // built inside an added tool, or a void inside a removed one, shows none there, and the
    // row would keep it beside the changed tool. Where no face of built reaches inside the
    // tool's box, the tool's inside lies all in built's material or all out of it, and the
    // volume applying the tool changed tells which.
    Bnd_Box box;
    BRepBndLib::AddOptimal(tool.shape, box, false, false);
    if (box.IsVoid() || !built.builtShape) return false;
    if (!built.faceBoxes) {
        auto boxes = std::make_shared<std::vector<Bnd_Box>>();
        for (TopExp_Explorer f(built.builtShape->Result().shape, TopAbs_FACE); f.More(); f.Next())
            boxes->push_back(faceBoxes_.TightBox(f.Current()));
        built.faceBoxes = std::move(boxes);
    }
    for (const Bnd_Box& face : *built.faceBoxes)
        if (ReachesInto(face, box)) return false;
    // An addition wholly outside built's box (a stud on the top) holds nothing of it.
    if (tool.adds && !ReachesInto(BoundsOf(built), box)) return true;
    GProp_GProps props;
    BRepGProp::VolumeProperties(tool.shape, props);
    const double volume = props.Mass();
    double before[12], after[12];
    if (volume <= 0 || !MassOf(built, before) || !MassOf(fetched, after)) return false;
    const double changed = after[3] - before[3];
    return std::fabs(changed - (tool.adds ? volume : -volume)) <=
           kToolVolume * volume + kMadeVolume * std::fabs(before[3]);
}

HsBrepPartGeometry::StatePtr HsBrepPartGeometry::OnTool(HsFeature& feature, const StatePtr& input,
                                                        const StatePtr& below,
                                                        const std::shared_ptr<const Owes>& owes,
                                                        const Source& source, const HsBrepHistory& result) {
    const HsBrepShape* fetched = source.FetchedOwnToolsOnly();
    if (!fetched || !below || !owes || owes->tools.size() != 1 || !incremental_ || !local_) return nullptr;
    if (!HsChangedOnlyFacesOf(*fetched, result.Result(), owes->feature)) return nullptr;
    const HsBrepTool& tool = owes->tools.front();
    State* over = source.OwnToolsBuiltOver();
    if (!over || !source.FetchedState() || !ToolClearOfBuilt(*over, tool, *source.FetchedState())) return nullptr;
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
    ++stepsOnTool_;
    return OwingInPlace(below, *input, changed);
}

HsBrepPartGeometry::StatePtr HsBrepPartGeometry::OwingInPlace(const StatePtr& below, const State& input,
                                                              const std::shared_ptr<const Owes>& changed) {
    StatePtr state = Owing(below, changed);
    state->row = input.row;
    state->nextRow = input.nextRow;
    return state;
}
