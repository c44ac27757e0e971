/*
 * Runs a part's feature steps in tree order and keeps what they leave as a chain of shared states
 * that a later rebuild can reuse. Regenerate threads one state pointer through Build, which
 * answers a stored record when the input state and the values read are unchanged and otherwise
 * runs the step through RunStep. A Source hands the step its starting shape on demand; a step that
 * asks for none and only removes material leaves its tools owed until Make cuts them. Make fills a
 * state in place, so the pointers that records compare stay the same. With the last state made,
 * Regenerate settles late failures, refills the bodies and indexes their faces for the queries.
 */
#include "hostsim/brep/HsBrepPartGeometry.h"

#include <algorithm>
#include <optional>
#include <set>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRep_Builder.hxx>
#include <BRepBndLib.hxx>
#include <BRepFilletAPI_MakeChamfer.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <Bnd_Box.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Ax2.hxx>

#include "hostsim/HsDocument.h"
#include "hostsim/HsFeature.h"
#include "hostsim/HsSketch.h"
#include "hostsim/brep/HsBrepCutAll.h"
#include "hostsim/brep/HsBrepUtil.h"
#include "hostsim/types/HsListView.h"

namespace HsBrepSteps {

namespace {

// The box as xmin, ymin, zmin, xmax, ymax, zmax, so e[2] is the bottom and e[5] the top. A void
// box gives six zeros, because Get throws on one.
std::vector<double> ExtentOf(const Bnd_Box& bounds) {
    std::vector<double> e(6, 0.0);
    if (!bounds.IsVoid()) bounds.Get(e[0], e[1], e[2], e[3], e[4], e[5]);
    return e;
}

// A hole's radius and blind depth (0 for through everything) from its values.
void HoleSizes(const HsValues& v, double* radius, double* depth) {
    double diameter = 0.0, blind = 0.0;
    // The presence of Type decides: a feature that has both Type and Diameter takes its sizes from
    // the wizard type, not from its Diameter value.
    if (v.Has("Diameter") && !v.Has("Type")) {
        diameter = v.Double("Diameter");
        blind = v.Double("Depth");
    } else if (v.Has("Type")) {
        HsKernelSteps::HoleWizardMainSizes(v, &diameter, &blind);
    }
    // A diameter of zero leaves the caller's radius alone, which is how the fixture's fixed size
    // survives as the default.
    if (diameter != 0.0) *radius = diameter / 2.0;
    *depth = v.Has("EndCondition") && v.Long("EndCondition") == 0 ? blind : 0.0;
}

} // namespace

HsBrepStepFn Box(double x, double y, double z) {
    return [=](HsStepContext& c) {
        const double height = c.Values().Double("Depth1", z);
        if (x <= 0 || y <= 0 || height <= 0) return false;
        c.History() = std::make_unique<HsBrepHistory>(BRepPrimAPI_MakeBox(x, y, height).Shape(), c.Name());
        return true;
    };
}

HsBrepStepFn Cubes(const std::vector<double>& edges) {
    return [=](HsStepContext& c) {
        BRep_Builder builder;
        TopoDS_Compound cubes;
        builder.MakeCompound(cubes);
        // Running corner of the next cube: edges 2 and 3 fill x from 0 to 2 and from 3 to 6, and a
        // third cube would start at 7.
        double x = 0.0;
        for (double edge : edges) {
            // Leaves before the history is assigned, so one bad edge drops the whole compound and
            // not just its own cube.
            if (edge <= 0) return false;
            builder.Add(cubes, BRepPrimAPI_MakeBox(gp_Pnt(x, 0, 0), edge, edge, edge).Shape());
            x += edge + 1.0;
        }
        c.History() = std::make_unique<HsBrepHistory>(cubes, c.Name());
        return true;
    };
}

HsBrepStepFn Hole(double x, double y, double radius) {
    return [=](HsStepContext& c) {
        double r = radius, depth = 0.0;
        HoleSizes(c.Values(), &r, &depth);
        if (!c.HasShape() || r <= 0 || depth < 0) return false;
        const std::vector<double> e = ExtentOf(c.Bounds());
        // With z from 0 to 0.06 and a depth of 0.02, the tool starts at 0.04 and is 1.02 long;
        // through everything, it starts at -1 and is 2.06 long. The extra unit beyond the outer
        // faces keeps the tool's ends from lying in them, where a Boolean is least reliable.
        const double from = depth > 0 ? e[5] - depth : e[2] - 1.0;
        BRepPrimAPI_MakeCylinder tool(gp_Ax2(gp_Pnt(x, y, from), gp::DZ()), r, e[5] + 1.0 - from);
        // Works from the bounds alone and does not ask for the shape itself, so a run of holes can
        // stay owed and be cut together.
        return c.Remove(tool.Shape());
    };
}

namespace {

// Rounds or bevels the vertical corner edges; Maker is the kernel's fillet or chamfer
// builder, which take a size per edge alike.
template <class Maker> HsBrepStepFn CornerEdgesAlongZ(const char* key, double fallback) {
    return [=](HsStepContext& c) {
        const double size = c.Values().Double(key, fallback);
        if (!c.HasShape() || size <= 0) return false;
        // Unlike Hole, this needs the real edges, so cuts owed before it have to be made first.
        Maker maker(c.Shape());
        for (const TopoDS_Edge& e : HsBrepFixtures::EdgesAlongZAtCorners(c.Shape()))
            maker.Add(size, e);
        // No contour means that no corner edge was found or accepted; the step then fails instead
        // of passing the shape on unchanged.
        if (maker.NbContours() == 0) return false;
        maker.Build();
        if (!maker.IsDone()) return false;
        c.History()->Apply(maker, c.Name());
        return true;
    };
}

} // namespace

HsBrepStepFn FilletEdgesAlongZ(double radius) {
    return CornerEdgesAlongZ<BRepFilletAPI_MakeFillet>("Radius", radius);
}

HsBrepStepFn ChamferEdgesAlongZ(double distance) {
    return CornerEdgesAlongZ<BRepFilletAPI_MakeChamfer>("Distance0", distance);
}

} // namespace HsBrepSteps

// What a feature's step reads besides the shape it starts from.
struct HsBrepStepInput {
    // The name counts as input because tools are filed and faces are attributed under it: a
    // renamed feature runs its step again.
    std::wstring name, type;
    HsValues values;
    std::vector<HsValues> subValues;
    // All sketches of the sub-features flattened into one list by AddSketch, compared number by
    // number without a tolerance.
    std::vector<double> sketches;
    bool operator==(const HsBrepStepInput& o) const {
        return name == o.name && type == o.type && values == o.values && subValues == o.subValues &&
               sketches == o.sketches;
    }
};

// The part's shape after a feature: made (built), or owed: the tools the feature
// removed, not cut yet from the state before it (base). Owed states in a row share the
// made state they all lie over (anchor), whose box bounds each of them.
struct HsBrepPartGeometry::State {
    // Not copyable: records and later states refer to a state by its address, so a copy would
    // count as a different input.
    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State() {
        // A long run of owed states would otherwise be freed by recursion.
        StatePtr next = std::move(base);
        // Takes over the base of each state that nobody else holds, so that state is destroyed
        // with an empty base and does not recurse. The walk stops at a state with another owner,
        // which still needs the rest of the chain.
        while (next && next.use_count() == 1)
            next = std::move(next->base);
    }
    // Null while the state is owed; once set it is shared and const, and further work starts from
    // a copy.
    Snapshot built;
    StatePtr base;
    // Set for states that began as owed, and null for those a step made outright.
    StatePtr anchor;
    // The feature that owes the tools; CutOwed passes its address on with each of them.
    std::wstring feature;
    std::vector<TopoDS_Shape> tools;
    bool failed = false; // the owed cut failed: the state is its base's shape
    // Filled by Source::Bounds on first use, on a made state.
    std::optional<Bnd_Box> bounds;
};

struct HsBrepPartGeometry::Record {
    // Compared by address. Holding the pointer also keeps that state alive, so its address cannot
    // be reused by a new state and match by accident.
    StatePtr input;
    HsBrepStepInput read;
    // The same pointer as input when the step failed or changed nothing.
    StatePtr after;
    LONG status = 0;
    // A copy of the feature's entry in tools_, put back when the record is reused, since each
    // rebuild starts with tools_ empty.
    std::optional<HsBrepTool> tool;
};

// A step's starting shape from a state of the part.
class HsBrepPartGeometry::Source : public HsStepSource {
public:
    Source(HsBrepPartGeometry& geometry, const StatePtr& state, const std::wstring& feature)
        : geometry_(geometry), state_(state), feature_(feature) {}

    // Asking for the shape is what forces owed cuts: Make runs them here if the state is not made
    // yet.
    std::unique_ptr<HsBrepHistory> Fetch() override {
        const Snapshot shape = geometry_.Make(state_);
        if (!shape) return nullptr;
        auto history = std::make_unique<HsBrepHistory>(*shape);
        // Kernel operations may touch their input's topology (tolerances, curves on
        // faces): a step works on its own copy, so that the stored shape stays as it was built.
        if (geometry_.incremental_) {
            // Copies the topology but shares the curves and surfaces and leaves out any mesh;
            // Apply then carries the history's face names over to the copied faces.
            BRepBuilderAPI_Copy copy(history->Result().shape, false, false);
            history->Apply(copy, feature_);
        }
        return history;
    }

    const Bnd_Box& Bounds() override {
        // An owed state answers with its anchor's box and so costs no Boolean. Cuts can only
        // shrink the part, so this box still encloses it but may be larger than the real one.
        State* made = state_->built ? state_.get() : state_->anchor.get();
        if (!made->bounds) {
            made->bounds.emplace();
            // Measured on the exact geometry, without triangulation or tolerances, so that a blind
            // depth counts from the true top face.
            if (made->built) BRepBndLib::AddOptimal(made->built->Result().shape, *made->bounds, false, false);
        }
        return *made->bounds;
    }

private:
    HsBrepPartGeometry& geometry_;
    StatePtr state_;
    // Held by reference: the name has to outlive this source.
    const std::wstring& feature_;
};

namespace {

void AddSketch(const HsSketch& sketch, std::vector<double>& out) {
    double transform[16] = {};
    sketch.Transform().ToData(transform, 16);
    out.insert(out.end(), transform, transform + 16);
    for (const HsSketchCurve* curve : sketch.Curves()) {
        const HsCurveData& d = curve->Data();
        // Eight numbers go before each curve's coordinates, the last being the point count, so
        // curves of 2 and 3 points do not flatten to the same list as curves of 3 and 2.
        out.insert(out.end(), {double(d.kind), d.radius, double(d.direction), double(d.closed), d.normal[0],
                               d.normal[1], d.normal[2], double(d.points.size())});
        for (const auto& p : d.points)
            out.insert(out.end(), p.begin(), p.end());
    }
    for (const HsSketchPoint* point : sketch.Points())
        out.insert(out.end(), point->Coords().begin(), point->Coords().end());
}

void AddSubFeatures(const HsFeature& feature, HsBrepStepInput& in) {
    for (const auto& sub : feature.SubFeatures()) {
        in.subValues.push_back(sub->Values());
        // The cast gives null for a sub-feature whose object is not a sketch; its values still
        // count.
        if (const HsSketch* sketch = dynamic_cast<const HsSketch*>(static_cast<IUnknown*>(sub->SpecificObject())))
            AddSketch(*sketch, in.sketches);
        // Depth first: a sub-feature's own entries come before those nested in it, so reordering
        // them can also change the input.
        AddSubFeatures(*sub, in);
    }
}

HsBrepStepInput InputOf(HsFeature& feature) {
    HsBrepStepInput in{feature.Name(), feature.TypeName(), feature.Values(), {}, {}};
    AddSubFeatures(feature, in);
    return in;
}

} // namespace

HsBrepPartGeometry::HsBrepPartGeometry(std::vector<HsBrepStep> steps) : steps_(std::move(steps)) {
    // emplace keeps the first entry, so of two steps given for the same name the later one is
    // never run.
    for (size_t i = 0; i < steps_.size(); ++i)
        stepByName_.emplace(steps_[i].feature, i);
    bodies_.push_back(HsOwned<HsBrepBody>(new HsBrepBody(HsBrepUtil::EmptyCompound())));
}

HsBrepPartGeometry::~HsBrepPartGeometry() = default;

void HsBrepPartGeometry::SetIncremental(bool incremental) {
    incremental_ = incremental;
    if (!incremental) records_.clear();
}

bool HsBrepPartGeometry::RunStep(HsFeature& feature, HsStepContext& context) {
    bool built = true;
    try {
        // A step given by name wins over the type's own step and skips the type's Check. A feature
        // with neither runs nothing, is not counted and can still succeed with status 0.
        auto named = stepByName_.find(feature.Name());
        const HsFeatureType* type = HsFeatureTypes::Find(feature.TypeName());
        if (named != stepByName_.end()) {
            // A step given by name acts where the fixture put it, with the feature's sizes.
            ++stepsRun_;
            built = steps_[named->second].run(context);
        } else if (type && type->GeometryStep()) {
            // A refusal keeps the type's own status code, where a failed step gets 1, and leaves
            // before the step is counted.
            const LONG refused = type->Check(feature.Values());
            if (refused != 0) {
                feature.SetStatus(refused);
                return false;
            }
            ++stepsRun_;
            built = type->GeometryStep()(context);
        }
    } catch (const Standard_Failure&) {
        built = false;
    }
    built = built && context.Sound();
    feature.SetStatus(built ? 0 : 1);
    return built;
}

HsBrepPartGeometry::Record& HsBrepPartGeometry::Build(HsFeature& feature, const StatePtr& input) {
    std::unique_ptr<Record>& slot = records_[&feature];
    HsBrepStepInput read = InputOf(feature);
    // If B changes in a tree A, B, C, then A is reused, B yields a different state, and C runs
    // again because its input pointer no longer matches, even with its own values unchanged.
    if (incremental_ && slot && slot->input == input && slot->read == read) {
        feature.SetStatus(slot->status);
        if (slot->tool)
            tools_[feature.Name()] = *slot->tool;
        else
            tools_.erase(feature.Name());
        return *slot;
    }
    auto record = std::make_unique<Record>();
    record->input = input;
    record->read = std::move(read);
    // Whatever is found under this name after the step is then this step's own tool.
    tools_.erase(feature.Name());
    std::unique_ptr<HsBrepHistory> history;
    Source source(*this, input, feature.Name());
    HsStepContext context(history, feature, tools_, input ? &source : nullptr);
    // A failed step leaves the shape as it was before it.
    record->after = input;
    if (RunStep(feature, context)) {
        if (context.Fetched()) {
            // No history: there was no shape and the step made none.
            if (history) {
                // The fetched history already holds the whole shape, so this state needs neither
                // base nor anchor.
                record->after = std::make_shared<State>();
                record->after->built = Snapshot(std::move(history));
            }
        } else if (!context.Owed().empty()) {
            // Removed material without looking at the shape: only the tools are stored. A step
            // that neither fetched nor owed anything keeps its input as its result.
            auto owed = std::make_shared<State>();
            owed->base = input;
            // Over a made input the input itself is the anchor; over an owed one its anchor is
            // handed on, so finding the box takes one hop however long the run is.
            owed->anchor = input->built ? input : input->anchor;
            owed->feature = feature.Name();
            owed->tools = context.Owed();
            record->after = std::move(owed);
        }
    }
    record->status = feature.Status();
    auto tool = tools_.find(feature.Name());
    if (tool != tools_.end()) record->tool = tool->second;
    slot = std::move(record);
    return *slot;
}

// Cuts the tools of all given states as one Boolean. On false the history may be half changed, so
// callers pass a fresh copy and drop it.
bool HsBrepPartGeometry::CutOwed(HsBrepHistory& history, const std::vector<State*>& owed) {
    std::vector<HsBrepHistory::Tool> tools;
    for (const State* s : owed)
        for (const TopoDS_Shape& tool : s->tools)
            tools.push_back({tool, &s->feature});
    // Counted before the attempt, so failed cuts count too.
    ++cutsRun_;
    try {
        return HsCutAll(history, tools);
    } catch (const Standard_Failure&) {
        return false;
    }
}

HsBrepPartGeometry::Snapshot HsBrepPartGeometry::Make(const StatePtr& state) {
    if (!state) return nullptr;
    if (state->built) return state->built;
    // The owed states from the nearest made one, in tree order.
    std::vector<State*> owed;
    State* at = state.get();
    // With S0 made and S1 to S3 owed, Make(S3) collects S3, S2, S1 and reverses them. Success
    // costs one Boolean and makes S3 alone; S1 and S2 stay owed until asked for.
    for (; at && !at->built; at = at->base.get())
        owed.push_back(at);
    if (!at) return nullptr;
    std::reverse(owed.begin(), owed.end());
    auto all = std::make_unique<HsBrepHistory>(*at->built);
    if (CutOwed(*all, owed)) {
        state->built = Snapshot(std::move(all));
    } else {
        // Each feature's cut on its own tells which one the kernel cannot make.
        Snapshot shape = at->built;
        // In that example a failure costs three more Booleans. If S2 cannot be cut it takes S1's
        // shape and is marked failed, and S3 is cut from that shape.
        for (State* s : owed) {
            auto one = std::make_unique<HsBrepHistory>(*shape);
            if (CutOwed(*one, {s}))
                shape = Snapshot(std::move(one));
            else
                s->failed = true;
            s->built = shape;
        }
    }
    // A made state needs nothing before it.
    state->base.reset();
    // The tools are now in the shape; together with the dropped base this frees what the state no
    // longer needs.
    state->tools.clear();
    return state->built;
}

bool HsBrepPartGeometry::Regenerate(HsDocument& part) {
    ++regenerations_;
    if (!incremental_) records_.clear();
    // Refilled by Build in tree order, so a step finds the tools of features before it and none
    // left from the last rebuild.
    tools_.clear();
    StatePtr current;
    std::set<const HsFeature*> present;
    std::vector<std::pair<HsFeature*, Record*>> built;
    for (const auto& feature : part.Features()) {
        // Entered before the IsBuilt test, so a suppressed or rolled-back feature keeps its record
        // and can reuse it when it returns.
        present.insert(feature.get());
        if (!feature->IsBuilt()) continue;
        Record& record = Build(*feature, current);
        built.emplace_back(feature.get(), &record);
        current = record.after;
    }
    // Has to come before the check of failures below, since an owed cut can fail as late as here.
    const Snapshot result = Make(current);
    bool sound = true;
    for (auto& [feature, record] : built) {
        // A cut the kernel could not make fails the feature that owed it.
        if (record->after && record->after->failed && record->status == 0) {
            // Stored in the record as well as on the feature, so a later reuse reports the same
            // failure and brings no tool back.
            record->status = 1;
            record->tool.reset();
            tools_.erase(feature->Name());
            feature->SetStatus(1);
        }
        if (record->status != 0) sound = false;
    }
    // Records are keyed by address: one left behind by a deleted feature could be matched to a new
    // feature at the same address.
    for (auto it = records_.begin(); it != records_.end();)
        it = present.count(it->first) ? std::next(it) : records_.erase(it);
    shape_ = result ? result->Result().shape : TopoDS_Shape();
    std::vector<TopoDS_Shape> solids;
    if (result)
        for (TopExp_Explorer it(shape_, TopAbs_SOLID); it.More(); it.Next())
            solids.push_back(it.Current());
    solids_ = solids.size();
    // The list grows but does not shrink. When a part goes from three solids to one, the other two
    // bodies are emptied below and stay valid for callers that hold them.
    while (bodies_.size() < solids.size())
        bodies_.push_back(HsOwned<HsBrepBody>(new HsBrepBody(HsBrepUtil::EmptyCompound())));
    // The hooks below keep this plain pointer, so the part has to outlive their use.
    HsDocument* doc = &part;
    for (size_t i = 0; i < bodies_.size(); ++i) {
        HsBrepBody* body = bodies_[i].get();
        body->Replace(i < solids.size() ? solids[i] : HsBrepUtil::EmptyCompound());
        // Replace carries names only along a history; the steps' names are the truth.
        if (i < solids.size())
            for (const auto& named : result->Result().features)
                if (HsBrepFace* face = body->FindFace(named.first)) face->SetFeatureName(named.second);
        body->SetFeatureResolver(
            [doc](const std::wstring& name) -> IFeature* { return doc->FindFeatureByName(name); });
        body->SetSelectHook([doc](IDispatch* entity, bool append) { return doc->Select(entity, append); });
    }
    // Must follow the naming above: faces are filed under the names they have at this moment.
    IndexFaces();
    return sound;
}

void HsBrepPartGeometry::IndexFaces() {
    // The index holds plain face pointers, which the next Replace makes stale, so it is built anew
    // after every rebuild.
    facesByFeature_.clear();
    for (HsBrepBody* body : Bodies())
        for (HsBrepFace* f : body->Faces())
            if (!f->FeatureName().empty()) facesByFeature_[f->FeatureName()].push_back(f);
}

std::vector<HsBrepBody*> HsBrepPartGeometry::Bodies() const {
    std::vector<HsBrepBody*> out;
    // Stops at solids_, not at bodies_.size(): the bodies beyond are empty leftovers.
    for (size_t i = 0; i < solids_; ++i)
        out.push_back(bodies_[i].get());
    return out;
}

const HsBrepTool* HsBrepPartGeometry::ToolOf(const std::wstring& feature) const {
    // The answer points into tools_, so it holds until the next rebuild clears the map.
    auto it = tools_.find(feature);
    return it == tools_.end() ? nullptr : &it->second;
}

LONG HsBrepPartGeometry::BodyCount(LONG kind) {
    // Kind 0 is the one kind with bodies here; other kinds count none.
    return kind == 0 ? LONG(solids_) : 0;
}

LONG HsBrepPartGeometry::GetBodies(LONG kind, LONG capacity, IBody2** bodies) {
    if (BodyCount(kind) == 0 || !bodies) return 0;
    LONG n = 0;
    for (HsBrepBody* body : Bodies()) {
        // Writes at most capacity entries and returns how many were written, which may be less
        // than BodyCount.
        if (n >= capacity) break;
        bodies[n++] = body->Hand<IBody2>();
    }
    return n;
}

HRESULT HsBrepPartGeometry::GetBodiesVariant(LONG kind, VARIANT* bodies) {
    if (!bodies) return E_POINTER;
    // Does not release an earlier content, which the caller must have cleared. With no bodies the
    // variant stays empty and the call still succeeds.
    VariantInit(bodies);
    const LONG count = BodyCount(kind);
    if (count == 0) return S_OK;
    SAFEARRAY* array = SafeArrayCreateVector(VT_DISPATCH, 0, ULONG(count));
    if (!array) return E_OUTOFMEMORY;
    for (LONG at = 0; at < count; ++at) {
        // The array takes its own reference.
        SafeArrayPutElement(array, &at, static_cast<IDispatch*>(static_cast<IBody2*>(bodies_[size_t(at)].get())));
    }
    // Set after the array exists, so a failed allocation leaves an empty variant.
    bodies->vt = VT_ARRAY | VT_DISPATCH;
    bodies->parray = array;
    return S_OK;
}

const std::vector<HsBrepFace*>& HsBrepPartGeometry::FacesOf(const HsFeature& feature) const {
    // Gives a feature without faces a list that outlives the call, as the result is a reference.
    static const std::vector<HsBrepFace*> none;
    auto it = facesByFeature_.find(feature.Name());
    return it == facesByFeature_.end() ? none : it->second;
}

LONG HsBrepPartGeometry::FeatureFaceCount(const HsFeature& feature) {
    return static_cast<LONG>(FacesOf(feature).size());
}

LONG HsBrepPartGeometry::GetFeatureFaces(const HsFeature& feature, LONG capacity, IFace** faces) {
    if (!faces) return 0;
    LONG n = 0;
    for (HsBrepFace* f : FacesOf(feature)) {
        if (n >= capacity) break;
        faces[n++] = f->Hand<IFace>();
    }
    return n;
}

bool HsBrepPartGeometry::MassProperties(double values[12]) {
    // The part's mass properties are those of all its solids together.
    if (solids_ == 0) return false;
    ++volumesMeasured_;
    // One solid is measured on its own body; several need a temporary body over the whole shape.
    // Without solids the values are left untouched.
    if (solids_ == 1) return bodies_.front()->MassProperties(1.0, values);
    HsOwned<HsBrepBody> all(new HsBrepBody(shape_));
    return all->MassProperties(1.0, values);
}

IDispatch* HsBrepPartGeometry::Locate(const HsLocator& locator) {
    if (solids_ == 0) return nullptr;
    // Searches the whole result; the loop then finds which body owns the shape, since the shape
    // itself does not tell.
    const TopoDS_Shape found = HsStepContext::Nearest(shape_, locator);
    if (found.IsNull()) return nullptr;
    for (HsBrepBody* body : Bodies()) {
        switch (found.ShapeType()) {
        case TopAbs_FACE:
            if (HsBrepFace* f = body->FindFace(found)) return f->AsDispatch();
            break;
        case TopAbs_VERTEX:
            if (HsBrepVertex* v = body->FindVertex(found)) return v->AsDispatch();
            break;
        // Whatever is neither face nor vertex is looked up as an edge.
        default:
            if (HsBrepEdge* e = body->FindEdge(found)) return e->AsDispatch();
            break;
        }
    }
    return nullptr;
}

long HsBrepPartGeometry::FaceCount() {
    long count = 0;
    for (HsBrepBody* body : Bodies())
        count += long(body->Faces().size());
    return count;
}
