// A near step made on the tool owed before it (HsStepOnTool).
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <BRepAdaptor_Surface.hxx>

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <Precision.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>

#include "hostsim/HsFeature.h"
#include "hostsim/brep/HsBrepUtil.h"
#include "hostsim/rebuild/HsBrepPartSource.h"
#include "hostsim/rebuild/HsStepOnTool.h"

namespace {

// How near the volume a tool changed must come to the tool's own, relative to the
// tool's and to the built shape's volumes (the measures' accuracy).
constexpr double kToolVolume = 1e-6, kMadeVolume = 1e-9;
// How far past the tool's box, relative to its size, the tight box of the tool a step
// changed may reach (the box of a blend's surface is bounded, not exact).
constexpr double kBoxMargin = 1e-7;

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

Bnd_Box TightBox(const TopoDS_Shape& shape) {
    Bnd_Box box;
    BRepBndLib::AddOptimal(shape, box, false, false);
    return box;
}

// Whether the face, touching the plane of the box's side (axis k, its low or high side),
// meets it along a line of its boundary only: a plane across the side, or a surface of
// revolution about an axis through it (a stud's walls on the plate's top face).
bool Crosses(const TopoDS_Face& face, int k) {
    const BRepAdaptor_Surface surface(face, false);
    const gp_Dir across(k == 0 ? 1.0 : 0.0, k == 1 ? 1.0 : 0.0, k == 2 ? 1.0 : 0.0);
    switch (surface.GetType()) {
    case GeomAbs_Plane:
        return std::fabs(surface.Plane().Axis().Direction().Dot(across)) <= Precision::Angular();
    case GeomAbs_Cylinder:
        return surface.Cylinder().Axis().Direction().IsParallel(across, Precision::Angular());
    case GeomAbs_Cone:
        return surface.Cone().Axis().Direction().IsParallel(across, Precision::Angular());
    default:
        return false;
    }
}

// Whether a face of the built state that touches the tool's box from outside (box) can
// meet the faces the step changed (each with its box) only where they cross a side of
// the tool's box that the face lies beyond.
bool MeetsChangedOnSides(const Bnd_Box& face, const Bnd_Box& tool,
                         const std::vector<std::pair<TopoDS_Face, Bnd_Box>>& changed) {
    double f[6], t[6];
    face.Get(f[0], f[1], f[2], f[3], f[4], f[5]);
    tool.Get(t[0], t[1], t[2], t[3], t[4], t[5]);
    const double margin = Precision::Confusion();
    for (int k = 0; k < 3; ++k)
        for (const bool high : {false, true}) {
            const bool beyond = high ? f[k] >= t[k + 3] - margin : f[k + 3] <= t[k] + margin;
            if (!beyond) continue;
            const bool crossed = std::all_of(changed.begin(), changed.end(), [&](const auto& c) {
                double b[6];
                c.second.Get(b[0], b[1], b[2], b[3], b[4], b[5]);
                const bool touches = high ? b[k + 3] >= t[k + 3] - margin : b[k] <= t[k] + margin;
                return !touches || Crosses(c.first, k);
            });
            if (crossed) return true;
        }
    return false;
}

// Whether what the step made of the tool alone is that tool changed on its own faces: as
// many solids and shells, and nothing outside the tool's box (a blend's change lies
// between the faces it joins). Else the step did more than the part owes in the tool's
// place.
bool ChangedWithinTool(const TopoDS_Shape& made, const TopoDS_Shape& tool, const Bnd_Box& box) {
    if (HsSolidsAndShells(made) != HsSolidsAndShells(tool)) return false;
    const Bnd_Box changed = TightBox(made);
    if (changed.IsVoid() || box.IsVoid()) return false;
    double a[6], b[6];
    changed.Get(a[0], a[1], a[2], a[3], a[4], a[5]);
    box.Get(b[0], b[1], b[2], b[3], b[4], b[5]);
    const double margin = Precision::Confusion() + kBoxMargin * std::sqrt(box.SquareExtent());
    for (int k = 0; k < 3; ++k)
        if (a[k] < b[k] - margin || a[k + 3] > b[k + 3] + margin) return false;
    return true;
}

} // namespace

const std::vector<Bnd_Box>& HsBrepPartGeometry::FaceBoxesOf(State& built) {
    if (!built.faceBoxes) {
        auto boxes = std::make_shared<std::vector<Bnd_Box>>();
        for (TopExp_Explorer f(built.builtShape->Result().shape, TopAbs_FACE); f.More(); f.Next())
            boxes->push_back(faceBoxes_.TightBox(f.Current()));
        built.faceBoxes = std::move(boxes);
    }
    return *built.faceBoxes;
}

bool HsBrepPartGeometry::FacesOutOf(State& built, const Bnd_Box& box) {
    const std::vector<Bnd_Box>& faces = FaceBoxesOf(built);
    return std::none_of(faces.begin(), faces.end(), [&box](const Bnd_Box& face) { return ReachesInto(face, box); });
}

bool HsBrepPartGeometry::ToolOutsideBuilt(State& built, const State& owing) {
    // An addition whose box reaches neither into built's box nor a face of built into it
    // holds nothing of built: built with it is built beside it.
    if (!incremental_ || !local_ || !built.builtShape || owing.Tools().size() != 1) return false;
    const HsBrepTool& tool = owing.Tools().front();
    const Bnd_Box box = TightBox(tool.shape);
    return tool.adds && !box.IsVoid() && !ReachesInto(BoundsOf(built), box) && FacesOutOf(built, box);
}

HsBrepPartGeometry::StatePtr HsBrepPartGeometry::OnToolAlone(HsFeature& feature, const StatePtr& input,
                                                             const Source& source, const HsStepContext& context,
                                                             const HsBrepHistory& result) {
    // The step made on the tool alone changes the part as on the near shape where no face
    // of the built state comes near what it located or made, and where those that touch
    // the tool's box meet the faces it changed only along their edges on its sides (a
    // stud's walls standing on the plate): the near shape shows the tool's faces there.
    const HsBrepShape* start = source.ToolAlone();
    State* built = source.ToolAloneOver();
    if (!start || !built || !input || !input->base || !context.Owed().empty() || context.BoundsRead() ||
        !TopExp_Explorer(result.Result().shape, TopAbs_SOLID).More())
        return nullptr;
    const std::vector<Bnd_Box>& faces = FaceBoxesOf(*built);
    const std::vector<Bnd_Box> reach = context.Reach();
    for (const Bnd_Box& face : faces)
        for (const Bnd_Box& r : reach)
            if (!face.IsOut(r)) return nullptr;
    TopTools_MapOfShape kept;
    for (const auto& named : result.Result().features)
        kept.Add(named.first);
    std::vector<std::pair<TopoDS_Face, Bnd_Box>> changed;
    for (const auto& named : start->features)
        if (!kept.Contains(named.first)) changed.emplace_back(named.first, TightBox(named.first));
    const Bnd_Box tool = TightBox(start->shape);
    if (!ChangedWithinTool(result.Result().shape, start->shape, tool)) return nullptr;
    Bnd_Box about = tool;
    about.Enlarge(Precision::Confusion());
    for (const Bnd_Box& face : faces)
        if (!face.IsOut(about) && !MeetsChangedOnSides(face, tool, changed)) return nullptr;
    const HsBrepTool& owed = input->Tools().front();
    auto after = std::make_shared<const Owes>(
        Owes{input->Feature(), {HsToolAfterStep(owed, result.Result(), feature.Name())}});
    ++stepsOnTool_;
    return OwingInPlace(input->base, *input, after);
}

bool HsBrepPartGeometry::ToolClearOfBuilt(State& built, const HsBrepTool& tool, State& fetched) {
    // The faces the row's step saw are those of built with the tool applied: material of
    // built inside an added tool, or a void inside a removed one, shows none there, and the
    // row would keep it beside the changed tool. Where no face of built reaches inside the
    // tool's box, the tool's inside lies all in built's material or all out of it, and the
    // volume applying the tool changed tells which.
    Bnd_Box box;
    BRepBndLib::AddOptimal(tool.shape, box, false, false);
    if (box.IsVoid() || !built.builtShape || !FacesOutOf(built, box)) return false;
    // An addition wholly outside built's box (a stud on the top) holds nothing of it.
    if (tool.adds && !ReachesInto(BoundsOf(built), box)) return true;
    const double volume = HsBrepUtil::Volume(tool.shape);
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
