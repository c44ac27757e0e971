#include "hostsim/rebuild/HsBrepPartGeometry.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <optional>
#include <set>
#include <typeinfo>

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>

#include "hostsim/HsDocument.h"
#include "hostsim/HsFeature.h"
#include "hostsim/HsSketch.h"
#include "hostsim/rebuild/HsBrepCutAll.h"
#include "hostsim/rebuild/HsBrepFaceRow.h"
#include "hostsim/measure/HsBrepMassSums.h"
#include "hostsim/rebuild/HsBrepNearest.h"
#include "hostsim/rebuild/HsNearInput.h"
#include "hostsim/rebuild/HsStepOnTool.h"
#include "hostsim/brep/HsBrepUtil.h"

// What a feature's step reads besides the shape it starts from.
struct HsBrepStepInput {
    std::wstring name, type;
    HsValues values;
    std::vector<HsValues> subValues;
    std::vector<double> sketches;
};

// The tools a feature's step added or removed without reading the shape, and the feature.
struct HsBrepPartGeometry::Owes {
    std::wstring feature;
    std::vector<HsBrepTool> tools;
};

// The part's shape after a feature: made (built), or owed: the tools the feature
// added or removed, not applied yet to the state before it (base): a row of owed states
// holds no shape but the made one it lies over. A row made of faces tells the mass
// properties of each of its states (mass, after the row's first `through` tools, over
// the made state rowBase); a step that changed the shape near what it names tells
// those of its state from its input's (change, from changedFrom). MassOf keeps them.
//
// row names the row the state's tools belong to when every step reads the whole shape
// (the made state it lies over then), and next the row of tools owed after it: tools
// carried past a step keep their row, and those owed after the step start another.
struct HsBrepPartGeometry::State {
    State() : row(NewRow()), next(row) {}
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State() {
        // A long run of states would otherwise be freed by recursion: the states only this
        // one holds are freed here one at a time, their own such states taken first.
        StatePtr next;
        std::vector<StatePtr> more;
        Release(next, more);
        while (next) {
            StatePtr s = std::move(next);
            s->Release(next, more);
            s.reset();
            if (!next && !more.empty()) {
                next = std::move(more.back());
                more.pop_back();
            }
        }
    }
    // Moves out the states this one holds the last references to: the first into next
    // (when empty), the others into more.
    void Release(StatePtr& next, std::vector<StatePtr>& more) {
        StatePtr* const held[] = {&base, &rowBase, &changedFrom};
        for (StatePtr* p : held) {
            if (!*p) continue;
            const long mine =
                std::count_if(std::begin(held), std::end(held), [p](StatePtr* q) { return *q == *p; });
            if (p->use_count() > mine) continue;
            for (StatePtr* q : held)
                if (q != p && *q == *p) q->reset();
            (next ? more.emplace_back() : next) = std::move(*p);
        }
    }
    const std::wstring& Feature() const {
        static const std::wstring none;
        return owes ? owes->feature : none;
    }
    const std::vector<HsBrepTool>& Tools() const {
        static const std::vector<HsBrepTool> none;
        return owes ? owes->tools : none;
    }
    Snapshot built;
    StatePtr base;
    // The feature and the tools it owes, shared by every state that owes them again over
    // a new starting shape.
    std::shared_ptr<const Owes> owes;
    bool failed = false; // the owed tools failed: the state is its base's shape
    std::optional<Bnd_Box> bounds;
    std::optional<Bnd_Box> toolBounds; // around the tools
    std::shared_ptr<HsRowMass> mass;
    size_t through = 0;
    StatePtr rowBase;
    bool rowMade = false; // mass from a row that made the shape (its tools all applied)
    // The same tools owed again after a later step that left them owed: they change
    // the shape there as here.
    std::weak_ptr<State> carriedAs;
    std::shared_ptr<HsMassChange> change;
    StatePtr changedFrom;
    std::optional<std::array<double, 12>> massValues;
    long row, next;

private:
    static long NewRow() {
        static std::atomic<long> rows{0};
        return ++rows;
    }
};

// A rebuild whose shape is made when it is first read: a rollback into a row whose
// mass properties are known asks nothing more of the kernel until then.
struct HsBrepPartGeometry::Pending {
    StatePtr state;
    HsDocument* part;
};

struct HsBrepPartGeometry::Record {
    long seen = 0; // the last rebuild that found its feature in the part
    StatePtr input;
    HsBrepStepInput read;
    StatePtr after;
    LONG status = 0;
    std::optional<HsBrepTool> tool;
    HsBrepTools::Entry* entry = nullptr; // the tool's in the table of tools
    // A step that read of its starting shape no more than its box (and no other
    // feature's tool) owes the same tools over any shape in the same box.
    bool movable = false;
    std::optional<Bnd_Box> boundsRead;
    std::shared_ptr<const Owes> owes; // null when the step owes no tools
    // Tools of earlier features that the step left owed (HsStepContext::FetchNear), each
    // feature's again as an owed state after the step's shape (made): a failed one fails its feature.
    std::vector<StatePtr> carried;
    StatePtr made;
    std::shared_ptr<const HsNearInput> near; // tells when a later input gives the same near shape
};

// A step's starting shape from a state of the part.
class HsBrepPartGeometry::Source : public HsStepSource {
public:
    Source(HsBrepPartGeometry& geometry, const StatePtr& state, const std::wstring& feature)
        : geometry_(geometry), state_(state), feature_(feature) {}

    std::unique_ptr<HsBrepHistory> Fetch() override {
        std::vector<State*> owed;
        State* at = state_ ? OwedAfterMade(state_.get(), owed) : nullptr;
        onlyOwn_ = at && owed.size() == 1;
        const Snapshot shape = geometry_.Make(state_);
        if (!shape) return nullptr;
        fetchedState_ = state_;
        leftStates_.clear();
        return OwnCopy(std::make_unique<HsBrepHistory>(*shape));
    }

    std::unique_ptr<HsBrepHistory> FetchAround(const std::vector<Bnd_Box>& region,
                                               std::vector<HsOwedTools>& carried) override {
        if (whole_ || !geometry_.local_ || !state_) return nullptr;
        std::vector<State*> owed;
        State* at = OwedAfterMade(state_.get(), owed);
        if (!at || owed.empty()) return nullptr;
        auto read = std::make_shared<HsNearInput>(at->built, region, widened_);
        const std::vector<bool> near = HsNearOwed(HsNearToolsOf(owed, ToolBounds), read->Region());
        std::vector<State*> applied, leftStates;
        std::vector<HsOwedTools> left;
        HsSplitNear(owed, near, ToolBounds, applied, left, leftStates);
        for (State* s : applied)
            read->Applied({s->owes, s->row, nullptr});
        if (left.empty()) return nullptr;
        auto history = std::make_unique<HsBrepHistory>(*at->built);
        std::shared_ptr<HsRowMass> mass;
        if (!applied.empty() && !geometry_.ApplyOwed(*history, applied, &mass)) return nullptr;
        onlyOwn_ = applied.size() == 1 && applied.front() == state_.get();
        fetchedState_ = Applied(owed, near, mass, at->built->Result().shape, history->Result().shape);
        leftStates_ = std::move(leftStates);
        carried = std::move(left);
        nearRead_ = widened_.empty() ? std::move(read) : nullptr; // as a first try would make it
        return OwnCopy(std::move(history));
    }

    // FetchAround answers null from now on: the step runs on the whole shape.
    void KeepWhole() { whole_ = true; }
    // FetchAround applies the tools that reach into region too.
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
    // The owed states whose tools FetchAround last left owed, in order, and what it read.
    const std::vector<State*>& Left() const { return leftStates_; }
    const std::shared_ptr<HsNearInput>& NearRead() const { return nearRead_; }
    // The shape last handed to the step with its faces' owners, when it was the made
    // state's shape with only the starting state's own tools applied; else null.
    const HsBrepShape* FetchedOwnToolsOnly() const { return onlyOwn_ ? &fetchedNamed_ : nullptr; }

private:
    // Kernel operations may touch their input's topology (tolerances, curves on
    // faces): a step works on its own copy, so that the stored shape stays as it was built.
    std::unique_ptr<HsBrepHistory> OwnCopy(std::unique_ptr<HsBrepHistory> history) const {
        if (geometry_.incremental_) {
            BRepBuilderAPI_Copy copy(history->Result().shape, false, false);
            geometry_.faceBoxes_.Copied(history->Result().shape, copy);
            history->Apply(copy, feature_);
        }
        fetched_ = history->Result().shape;
        fetchedNamed_ = onlyOwn_ ? history->Result() : HsBrepShape{};
        return history;
    }

    // A state for the made one (shape before) with the near tools applied (after), by a
    // row of the given mass or else by the kernel. The tools left owed reach into none
    // of the applied ones, so each applied state up to the first one left owed after
    // them has the mass of the state before them with what the row changed up to it.
    static StatePtr Applied(const std::vector<State*>& owed, const std::vector<bool>& near,
                            const std::shared_ptr<HsRowMass>& mass, const TopoDS_Shape& before,
                            const TopoDS_Shape& after) {
        const StatePtr& made = owed.front()->base;
        const size_t first = size_t(std::find(near.begin(), near.end(), true) - near.begin());
        if (first == owed.size()) return made;
        auto fetched = std::make_shared<State>();
        if (!mass) {
            fetched->change = std::make_shared<HsMassChange>(before, after);
            fetched->changedFrom = made;
            State* one = owed[first];
            if (std::count(near.begin(), near.end(), true) == 1 && !Tells(*one))
                one->change = fetched->change, one->changedFrom = one->base;
            return fetched;
        }
        size_t through = 0;
        bool apart = true; // no tool left owed since the first applied one
        for (size_t i = first; i < owed.size(); ++i) {
            State* s = owed[i];
            apart = apart && near[i];
            if (!near[i]) continue;
            through += s->Tools().size();
            if (apart && !s->mass) s->mass = mass, s->through = through, s->rowBase = owed[first]->base;
        }
        fetched->mass = mass, fetched->through = through, fetched->rowBase = made;
        return fetched;
    }

    HsBrepPartGeometry& geometry_;
    StatePtr state_;
    const std::wstring& feature_;
    bool boundsRead_ = false;
    bool whole_ = false;
    std::vector<Bnd_Box> widened_;
    mutable TopoDS_Shape fetched_;
    bool onlyOwn_ = false;
    mutable HsBrepShape fetchedNamed_;
    StatePtr fetchedState_;
    std::vector<State*> leftStates_;
    std::shared_ptr<HsNearInput> nearRead_;
};

namespace {

// How often a step that reached near a carried tool runs again with more tools applied
// before it runs on the whole shape.
constexpr int kNearTries = 3;

// Gives read what a sketch is, in one order: its transform, its curves and its points.
template <class Read> void ReadSketch(const HsSketch& sketch, Read&& read) {
    double transform[16] = {};
    sketch.Transform().ToData(transform, 16);
    read(transform, 16);
    sketch.ForEachCurve([&read](const HsSketchCurve& curve) {
        const HsCurveData& d = curve.Data();
        const double head[] = {double(d.kind), d.radius,    double(d.direction), double(d.closed),
                               d.normal[0],    d.normal[1], d.normal[2],         double(d.points.size())};
        read(head, 8);
        for (const auto& p : d.points)
            read(p.data(), p.size());
    });
    sketch.ForEachPoint([&read](const HsSketchPoint& point) { read(point.Coords().data(), 3); });
}

// The sketch of a sketch feature, or null. A rebuild asks this of every sub-feature:
// an object that is a sketch itself is told by its type at once, as a cast across the
// interfaces walks all the bases of the object.
const HsSketch* SketchOf(const HsFeature& feature) {
    const IUnknown* object = static_cast<const IUnknown*>(feature.SpecificObject());
    if (!object) return nullptr;
    if (typeid(*object) == typeid(HsSketch))
        return static_cast<const HsSketch*>(dynamic_cast<const void*>(object));
    return dynamic_cast<const HsSketch*>(object);
}

// Gives values the values of every sub-feature below the feature, and sketch its sketches.
template <class Values, class Sketch>
void ReadSubFeatures(const HsFeature& feature, Values&& values, Sketch&& sketch) {
    for (const auto& sub : feature.SubFeatures()) {
        values(sub->Values());
        if (const HsSketch* s = SketchOf(*sub)) sketch(*s);
        ReadSubFeatures(*sub, values, sketch);
    }
}

HsBrepStepInput InputOf(HsFeature& feature) {
    HsBrepStepInput in{feature.Name(), feature.TypeName(), feature.Values(), {}, {}};
    ReadSubFeatures(
        feature, [&in](const HsValues& v) { in.subValues.push_back(v); },
        [&in](const HsSketch& sketch) {
            ReadSketch(sketch,
                       [&in](const double* d, size_t n) { in.sketches.insert(in.sketches.end(), d, d + n); });
        });
    return in;
}

// Whether the feature reads as it did (compared in place: a rebuild asks this of every
// feature, and a rollback's rebuild changes none).
bool ReadsAsBefore(HsFeature& feature, const HsBrepStepInput& in) {
    if (feature.Name() != in.name || feature.TypeName() != in.type || feature.Values() != in.values)
        return false;
    bool same = true;
    size_t values = 0, at = 0;
    ReadSubFeatures(
        feature,
        [&](const HsValues& v) {
            same = same && values < in.subValues.size() && in.subValues[values] == v;
            ++values;
        },
        [&](const HsSketch& sketch) {
            ReadSketch(sketch, [&](const double* d, size_t n) {
                same = same && at + n <= in.sketches.size() &&
                       std::equal(d, d + n, in.sketches.begin() + long(at));
                at += n;
            });
        });
    return same && values == in.subValues.size() && at == in.sketches.size();
}

// The mass properties of all solids of a shape together.
bool ShapeMass(const TopoDS_Shape& shape, double values[12]) {
    HsOwned<HsBrepBody> all(new HsBrepBody(shape));
    return all->MassProperties(1.0, values);
}

bool SameBox(const Bnd_Box& a, const Bnd_Box& b) {
    if (a.IsVoid() || b.IsVoid()) return a.IsVoid() == b.IsVoid();
    double ea[6], eb[6];
    a.Get(ea[0], ea[1], ea[2], ea[3], ea[4], ea[5]);
    b.Get(eb[0], eb[1], eb[2], eb[3], eb[4], eb[5]);
    return std::equal(ea, ea + 6, eb) && a.GetGap() == b.GetGap();
}

} // namespace

const Bnd_Box& HsBrepPartGeometry::BoundsOf(State& state) {
    if (state.bounds) return *state.bounds;
    // An owed state's box: the box before it with the tools it adds.
    const auto after = [](const Bnd_Box& before, State& s) -> const Bnd_Box& {
        Bnd_Box box = before;
        for (const HsBrepTool& tool : s.Tools())
            if (tool.adds) BRepBndLib::AddOptimal(tool.shape, box, false, false);
        return *(s.bounds = box);
    };
    // A rebuild boxes the states in tree order: most often the one before is boxed.
    if (!state.built && state.base && state.base->bounds) return after(*state.base->bounds, state);
    // The owed states back to one whose box is known or whose shape is made.
    std::vector<State*> owed;
    State* at = &state;
    for (; !at->bounds && !at->built && at->base; at = at->base.get())
        owed.push_back(at);
    if (!at->bounds) {
        at->bounds.emplace();
        if (at->built) *at->bounds = faceBoxes_.TightBox(at->built->Result().shape);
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

HsBrepPartGeometry::HsBrepPartGeometry(std::vector<HsBrepStep> steps)
    : steps_(std::move(steps)), splitsKept_(std::make_unique<HsRowSplits>()) {
    for (size_t i = 0; i < steps_.size(); ++i)
        stepByName_.emplace(steps_[i].feature, i);
    bodies_.push_back(HsOwned<HsBrepBody>(new HsBrepBody(HsBrepUtil::EmptyCompound())));
}

HsBrepPartGeometry::~HsBrepPartGeometry() {
    // A body a caller still holds outlives the part: it must not call back.
    Unpend();
}

long HsBrepPartGeometry::GroupsSplit() const {
    return splitsKept_->Splits();
}

long HsBrepPartGeometry::PiecesClassified() const {
    return splitsKept_->Classified();
}

void HsBrepPartGeometry::SetIncremental(bool incremental) {
    incremental_ = incremental;
    if (!incremental) records_.clear();
}

bool HsBrepPartGeometry::RunStep(HsFeature& feature, HsStepContext& context) {
    bool built = true;
    try {
        auto named = stepByName_.find(feature.Name());
        const HsFeatureType* type = HsFeatureTypes::Find(feature.TypeName());
        if (named != stepByName_.end()) {
            // A step given by name acts where the fixture put it, with the feature's sizes.
            ++stepsRun_;
            built = steps_[named->second].run(context);
        } else if (type && type->GeometryStep()) {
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
    const bool sameInput = slot && slot->input == input;
    if (incremental_ && slot && (sameInput || Movable(*slot, input) || slot->near) &&
        ReadsAsBefore(feature, slot->read) && (sameInput || !slot->near || KeepNear(*slot, input))) {
        if (!sameInput) {
            // The same tools owed over the new starting shape: later rows see the very
            // same tool solids, and what was made of them before (HsRowSplits).
            slot->input = input;
            if (!slot->near) slot->after = slot->owes ? Owing(input, slot->owes) : input;
        }
        slot->seen = regenerations_;
        feature.SetStatus(slot->status);
        if (slot->entry) tools_.Keep(slot->entry, *slot->tool);
        return *slot;
    }
    auto record = std::make_unique<Record>();
    record->seen = regenerations_;
    record->input = input;
    record->read = InputOf(feature);
    // The state before the input, and its tools: making the input's shape drops them.
    const StatePtr below = input ? input->base : nullptr;
    const std::shared_ptr<const Owes> inputOwes = input ? input->owes : nullptr;
    tools_.Erase(feature.Name());
    std::unique_ptr<HsBrepHistory> history;
    Source source(*this, input, feature.Name());
    const long toolReads = tools_.Reads();
    auto run = std::make_unique<HsStepContext>(history, feature, tools_, input ? &source : nullptr);
    bool built = RunStep(feature, *run);
    for (int tries = 1; !run->Carried().empty() && !(built && run->CarriedApart()); ++tries) {
        // What the step did may depend on what a carried tool changes: it runs again with
        // the tools near all it reached applied, and at last on the whole shape.
        if (built && tries < kNearTries && !run->Unsure())
            source.Widen(run->Reach());
        else
            source.KeepWhole();
        history.reset();
        tools_.Erase(feature.Name());
        run = std::make_unique<HsStepContext>(history, feature, tools_, &source);
        built = RunStep(feature, *run);
    }
    const HsStepContext& context = *run;
    // A failed step leaves the shape as it was before it.
    record->after = input;
    if (built) {
        if (context.Fetched()) {
            // No history: there was no shape and the step made none.
            const bool readsOnlyShape = !source.BoundsRead() && tools_.Reads() == toolReads;
            StatePtr onTool = history && readsOnlyShape ? OnTool(feature, input, below, inputOwes, source, *history)
                                                        : nullptr;
            if (onTool) {
                if (!context.Carried().empty()) ++stepsRunNear_;
                record->after = std::move(onTool);
            } else if (history) {
                const StatePtr made = std::make_shared<State>();
                made->built = Snapshot(std::move(history));
                if (!context.Carried().empty()) ++stepsRunNear_;
                if (input && source.FetchedState()) {
                    made->change = std::make_shared<HsMassChange>(source.Fetched(), made->built->Result().shape);
                    made->changedFrom = source.FetchedState();
                }
                record->after = CarryOver(made, context.Carried(), source.Left(), record->carried, input);
                if (!record->carried.empty() && source.NearRead() && !source.BoundsRead() &&
                    tools_.Reads() == toolReads)
                    record->made = made, record->near = source.NearRead(),
                    source.NearRead()->SetReach(context.Reach());
            }
        } else {
            record->movable = input && tools_.Reads() == toolReads;
            if (record->movable && source.BoundsRead()) record->boundsRead = BoundsOf(*input);
            if (!context.Owed().empty()) {
                record->owes = std::make_shared<const Owes>(Owes{feature.Name(), context.Owed()});
                record->after = Owing(input, record->owes);
            }
        }
    }
    record->status = feature.Status();
    if ((record->entry = tools_.EntryOf(feature.Name()))) record->tool = record->entry->tool;
    slot = std::move(record);
    return *slot;
}

bool HsBrepPartGeometry::KeepNear(Record& record, const StatePtr& input) {
    std::vector<State*> owed;
    State* at = local_ && input && record.status == 0 ? OwedAfterMade(input.get(), owed) : nullptr;
    std::vector<bool> near;
    if (!at || !record.near->Keeps(at->built, HsNearToolsOf(owed, ToolBounds), near)) return false;
    std::vector<State*> applied, leftStates;
    std::vector<HsOwedTools> left;
    HsSplitNear(owed, near, ToolBounds, applied, left, leftStates);
    record.carried.clear();
    record.after = CarryOver(record.made, left, leftStates, record.carried, input);
    ++stepsRunNear_;
    return true;
}

HsBrepPartGeometry::StatePtr HsBrepPartGeometry::Owing(const StatePtr& input,
                                                       const std::shared_ptr<const Owes>& owes) {
    auto owed = std::make_shared<State>();
    owed->base = input;
    owed->owes = owes;
    if (input) owed->row = owed->next = input->next;
    return owed;
}

bool HsBrepPartGeometry::Movable(const Record& record, const StatePtr& input) {
    if (!record.movable || record.status != 0 || !input || record.input == input) return false;
    return !record.boundsRead || SameBox(*record.boundsRead, BoundsOf(*input));
}

HsBrepPartGeometry::StatePtr HsBrepPartGeometry::CarryOver(const StatePtr& made,
                                                           const std::vector<HsOwedTools>& carried,
                                                           const std::vector<State*>& left,
                                                           std::vector<StatePtr>& states,
                                                           const StatePtr& input) {
    // Each left state's own tools again: a later step near them finds the very tools.
    const bool own = left.size() == carried.size();
    StatePtr last = made;
    for (size_t i = 0; i < carried.size(); ++i) {
        const HsOwedTools& owed = carried[i];
        StatePtr state =
            Owing(last, own ? left[i]->owes : std::make_shared<const Owes>(Owes{owed.feature, owed.tools}));
        state->toolBounds = owed.bounds;
        state->row = owed.row;
        state->next = made->next;
        if (own) left[i]->carriedAs = state;
        states.push_back(state);
        last = std::move(state);
    }
    // Tools left owed lie apart from what the step changed: they change the shape before
    // and after it alike.
    if (last != made) last->change = made->change, last->changedFrom = input;
    return last;
}

HsBrepPartGeometry::StatePtr HsBrepPartGeometry::OnTool(HsFeature& feature, const StatePtr& input,
                                                        const StatePtr& below,
                                                        const std::shared_ptr<const Owes>& owes,
                                                        const Source& source, const HsBrepHistory& result) {
    const HsBrepShape* fetched = source.FetchedOwnToolsOnly();
    if (!fetched || !below || !owes || owes->tools.size() != 1 || !incremental_ || !local_) return nullptr;
    if (!HsChangedOnlyFacesOf(*fetched, result.Result(), owes->feature)) return nullptr;
    const HsBrepTool& tool = owes->tools.front();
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
    if (!made || !alone || TopExp_Explorer(alone->Result().shape, TopAbs_SOLID).More() == false) return nullptr;
    const std::wstring& name = feature.Name();
    if (!HsSameMade(HsMadeBy(*fetched, result.Result(), name), HsMadeBy(start, alone->Result(), name)))
        return nullptr;
    auto changed = std::make_shared<const Owes>(Owes{owes->feature, {HsToolAfterStep(tool, alone->Result(), name)}});
    StatePtr state = Owing(below, changed);
    state->row = input->row;
    state->next = input->next;
    ++stepsOnTool_;
    return state;
}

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
            if (!HsRowAll(history, tools, rowMass, nullptr, incremental_ ? splitsKept_.get() : nullptr))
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

HsBrepPartGeometry::State* HsBrepPartGeometry::OwedAfterMade(State* state, std::vector<State*>& owed) {
    size_t count = 0;
    State* at = state;
    for (; at && !at->built; at = at->base.get())
        ++count;
    owed.resize(owed.size() + count);
    auto into = owed.end();
    for (State* s = state; s != at; s = s->base.get())
        *--into = s;
    return at;
}

HsBrepPartGeometry::Snapshot HsBrepPartGeometry::Make(const StatePtr& state) {
    if (!state) return nullptr;
    if (state->built) return state->built;
    std::vector<State*> owed;
    State* at = OwedAfterMade(state.get(), owed);
    if (!at) return nullptr;
    auto all = std::make_unique<HsBrepHistory>(*at->built);
    std::shared_ptr<HsRowMass> mass;
    if (ApplyOwed(*all, owed, &mass)) {
        state->built = Snapshot(std::move(all));
        size_t through = 0;
        for (State* s : owed) {
            through += s->Tools().size();
            if (mass) s->mass = mass, s->through = through, s->rowBase = owed.front()->base, s->rowMade = true;
        }
    } else {
        // Each feature's tools on their own tell which one the kernel cannot apply.
        Snapshot shape = at->built;
        for (State* s : owed) {
            auto one = std::make_unique<HsBrepHistory>(*shape);
            if (ApplyOwed(*one, {s}, nullptr))
                shape = Snapshot(std::move(one));
            else
                s->failed = true;
            s->built = shape;
        }
    }
    // A made state needs nothing before it.
    state->base.reset();
    if (state->owes) state->owes = std::make_shared<const Owes>(Owes{state->owes->feature, {}});
    return state->built;
}

bool HsBrepPartGeometry::Regenerate(HsDocument& part) {
    ++regenerations_;
    Unpend();
    faceBoxes_.Clear();
    if (!incremental_) records_.clear();
    tools_.Begin();
    StatePtr current;
    // The list of one rebuild kept for the next: a rebuild allocates only what changed.
    std::vector<std::pair<HsFeature*, Record*>> built = std::move(built_);
    built.clear();
    built.reserve(part.Features().size());
    size_t present = 0; // records of features still in the part
    bool all = true;    // every feature seen (not rolled back from one)
    for (const auto& feature : part.Features()) {
        // Nothing after the tree position is built: a rollback's rebuild stops there.
        if (feature.get() == part.RolledBackFrom()) {
            all = false;
            break;
        }
        if (!feature->IsBuilt()) {
            auto kept = records_.find(feature.get());
            if (kept != records_.end()) kept->second->seen = regenerations_, ++present;
            continue;
        }
        Record& record = Build(*feature, current);
        built.emplace_back(feature.get(), &record);
        ++present;
        current = record.after;
    }
    // The records of features gone from the part go (after a rollback, at the next rebuild).
    if (all && present != records_.size())
        for (auto it = records_.begin(); it != records_.end();)
            it = it->second->seen == regenerations_ ? std::next(it) : records_.erase(it);
    // Inside a row made of faces the row's pieces answer the mass properties, and at a
    // rollback so does what a step changed: the shape is made, and shown in the bodies,
    // when something else is read (Settle).
    const bool rolledBack = !all;
    if (rolledBack && incremental_) MakeRowThrough(part, current);
    bool deferred = incremental_ && current && !current->built &&
                    ((current->mass && current->rowMade) || (rolledBack && Tells(*current)));
    const Snapshot result = deferred ? nullptr : Make(current);
    if (rolledBack && incremental_ && current && Tells(*current)) deferred = true;
    std::set<std::wstring> failedCarried; // tools carried past a later step
    for (auto& entry : built)
        for (const StatePtr& carried : entry.second->carried)
            if (carried->failed) failedCarried.insert(carried->Feature());
    bool sound = true;
    for (auto& [feature, record] : built) {
        // Tools the kernel could not apply fail the feature that owed them. Only a state
        // the feature's own step made tells of its tools: a step that left the shape as
        // it was has its input as its state, a step that carried tools another feature's.
        const bool own = record->after && record->after != record->input && record->carried.empty();
        const bool failed = (own && record->after->failed) || failedCarried.count(feature->Name());
        if (failed && record->status == 0) Fail(*feature, *record);
        if (record->status != 0) sound = false;
    }
    if (deferred) {
        pending_ = std::make_unique<Pending>(Pending{current, &part});
        for (auto& body : bodies_)
            body->SetPending([this] { Settle(); });
    } else {
        Show(part, result);
    }
    built_ = std::move(built);
    return sound;
}

void HsBrepPartGeometry::MakeRowThrough(HsDocument& part, const StatePtr& state) {
    if (!state || state->built || Tells(*state)) return;
    StatePtr last = state;
    const auto& features = part.Features();
    auto at = std::find_if(features.begin(), features.end(),
                           [&part](const auto& f) { return f.get() == part.RolledBackFrom(); });
    for (; at != features.end(); ++at) {
        auto record = records_.find(at->get());
        if (record == records_.end()) continue; // not built there
        const StatePtr& after = record->second->after;
        if (record->second->input != last || !after || after->built || after->base != last) break;
        last = after;
    }
    if (last != state) Make(last);
}

void HsBrepPartGeometry::Fail(HsFeature& feature, Record& record) {
    record.status = 1;
    record.tool.reset();
    record.entry = nullptr;
    tools_.Erase(feature.Name());
    feature.SetStatus(1);
}

void HsBrepPartGeometry::Unpend() {
    pending_.reset();
    for (auto& body : bodies_)
        body->SetPending(nullptr);
}

void HsBrepPartGeometry::Settle() {
    if (!pending_) return;
    const Pending pending = *pending_;
    Unpend();
    std::vector<State*> owed;
    OwedAfterMade(pending.state.get(), owed);
    const Snapshot result = Make(pending.state);
    for (State* s : owed) {
        if (!s->failed) continue;
        HsFeature* feature = pending.part->FindFeatureByName(s->Feature());
        auto record = feature ? records_.find(feature) : records_.end();
        if (record != records_.end() && record->second->status == 0) Fail(*feature, *record->second);
    }
    Show(*pending.part, result);
}

void HsBrepPartGeometry::Show(HsDocument& part, const Snapshot& result) {
    shape_ = result ? result->Result().shape : TopoDS_Shape();
    nearest_.clear();
    std::vector<TopoDS_Shape> solids;
    // A solid holds no solid: one is not explored down to its vertices.
    if (result && shape_.ShapeType() == TopAbs_SOLID)
        solids.push_back(shape_);
    else if (result)
        for (TopExp_Explorer it(shape_, TopAbs_SOLID); it.More(); it.Next())
            solids.push_back(it.Current());
    solids_ = solids.size();
    while (bodies_.size() < solids.size())
        bodies_.push_back(HsOwned<HsBrepBody>(new HsBrepBody(HsBrepUtil::EmptyCompound())));
    HsDocument* doc = &part;
    // The steps' names of the faces, shared by the bodies until they make their entities.
    std::shared_ptr<const HsFaceFeatureNames> names;
    if (result) names = std::shared_ptr<const HsFaceFeatureNames>(result, &result->Result().features);
    for (size_t i = 0; i < bodies_.size(); ++i) {
        HsBrepBody* body = bodies_[i].get();
        if (i < solids.size())
            body->Renew(solids[i], names);
        else
            body->Renew(HsBrepUtil::EmptyCompound(), nullptr);
        body->SetFeatureResolver(
            [doc](const std::wstring& name) -> IFeature* { return doc->FindFeatureByName(name); });
        body->SetSelectHook([doc](IDispatch* entity, bool append) { return doc->Select(entity, append); });
    }
    facesByFeature_.reset();
    // Rebuilds nobody reads between retire nothing: the host's names are not gathered for them.
    if (std::none_of(bodies_.begin(), bodies_.end(),
                     [](const HsOwned<HsBrepBody>& b) { return b->HasRetired(); }))
        return;
    const std::unordered_set<const IDispatch*> named = part.NamedObjects();
    for (const HsOwned<HsBrepBody>& body : bodies_)
        body->FreeRetired(named);
}

void HsBrepPartGeometry::IndexFaces() {
    facesByFeature_.emplace();
    for (HsBrepBody* body : Bodies())
        for (HsBrepFace* f : body->Faces())
            if (!f->FeatureName().empty()) (*facesByFeature_)[f->FeatureName()].push_back(f);
}

void HsBrepPartGeometry::Settled() const {
    // Making what is owed changes nothing a caller could have read.
    if (pending_) const_cast<HsBrepPartGeometry*>(this)->Settle();
}

std::vector<HsBrepBody*> HsBrepPartGeometry::Bodies() const {
    Settled();
    std::vector<HsBrepBody*> out;
    for (size_t i = 0; i < solids_; ++i)
        out.push_back(bodies_[i].get());
    return out;
}

const HsBrepTool* HsBrepPartGeometry::ToolOf(const std::wstring& feature) const {
    Settled();
    return tools_.Find(feature);
}

LONG HsBrepPartGeometry::BodyCount(LONG kind) {
    Settle();
    return kind == 0 ? LONG(solids_) : 0;
}

LONG HsBrepPartGeometry::GetBodies(LONG kind, LONG capacity, IBody2** bodies) {
    if (BodyCount(kind) == 0 || !bodies) return 0;
    LONG n = 0;
    for (HsBrepBody* body : Bodies()) {
        if (n >= capacity) break;
        bodies[n++] = body->Hand<IBody2>();
    }
    return n;
}

HRESULT HsBrepPartGeometry::GetBodiesVariant(LONG kind, VARIANT* bodies) {
    if (!bodies) return E_POINTER;
    VariantInit(bodies);
    const LONG count = BodyCount(kind);
    if (count == 0) return S_OK;
    SAFEARRAY* array = SafeArrayCreateVector(VT_DISPATCH, 0, ULONG(count));
    if (!array) return E_OUTOFMEMORY;
    for (LONG at = 0; at < count; ++at) {
        // The array takes its own reference.
        SafeArrayPutElement(array, &at,
                            static_cast<IDispatch*>(static_cast<IBody2*>(bodies_[size_t(at)].get())));
    }
    bodies->vt = VT_ARRAY | VT_DISPATCH;
    bodies->parray = array;
    return S_OK;
}

const std::vector<HsBrepFace*>& HsBrepPartGeometry::FacesOf(const HsFeature& feature) const {
    static const std::vector<HsBrepFace*> none;
    if (!facesByFeature_) const_cast<HsBrepPartGeometry*>(this)->IndexFaces();
    auto it = facesByFeature_->find(feature.Name());
    return it == facesByFeature_->end() ? none : it->second;
}

LONG HsBrepPartGeometry::FeatureFaceCount(const HsFeature& feature) {
    Settle();
    return static_cast<LONG>(FacesOf(feature).size());
}

LONG HsBrepPartGeometry::GetFeatureFaces(const HsFeature& feature, LONG capacity, IFace** faces) {
    if (!faces) return 0;
    Settle();
    LONG n = 0;
    for (HsBrepFace* f : FacesOf(feature)) {
        if (n >= capacity) break;
        faces[n++] = f->Hand<IFace>();
    }
    return n;
}

bool HsBrepPartGeometry::MassProperties(double values[12]) {
    if (pending_ && MassOf(*pending_->state, values)) {
        ++volumesMeasured_;
        return true;
    }
    Settle();
    // The part's mass properties are those of all its solids together.
    if (solids_ == 0) return false;
    ++volumesMeasured_;
    if (solids_ == 1) return bodies_.front()->MassProperties(1.0, values);
    return ShapeMass(shape_, values);
}

bool HsBrepPartGeometry::Tells(const State& state) {
    return state.mass || state.change || MadeCopy(state);
}

HsBrepPartGeometry::State* HsBrepPartGeometry::MadeCopy(const State& state) {
    std::shared_ptr<State> copy = state.carriedAs.lock();
    while (copy && !(copy->mass && copy->rowMade))
        copy = copy->carriedAs.lock();
    return copy.get();
}

bool HsBrepPartGeometry::ByCopy(State& state, double values[12]) {
    State* copy = MadeCopy(state);
    double base[12];
    if (!copy || !state.base || copy->through < state.Tools().size() || !MassOf(*state.base, base))
        return false;
    return copy->mass->Between(copy->through - state.Tools().size(), copy->through, base, values);
}

bool HsBrepPartGeometry::MassOf(State& state, double values[12]) {
    if (!state.massValues) {
        std::array<double, 12> v{};
        double base[12];
        const bool told =
            (state.mass && state.rowBase && MassOf(*state.rowBase, base) &&
             state.mass->At(state.through, base, v.data())) ||
            (state.mass && state.rowMade && state.mass->At(state.through, v.data())) ||
            (state.change && state.changedFrom && MassOf(*state.changedFrom, base) &&
             state.change->Apply(base, v.data())) ||
            ByCopy(state, v.data()) ||
            (state.built && ShapeMass(state.built->Result().shape, v.data()));
        if (!told) return false;
        state.massValues = v;
    }
    std::copy(state.massValues->begin(), state.massValues->end(), values);
    return true;
}

IDispatch* HsBrepPartGeometry::Locate(const HsLocator& locator) {
    Settle();
    if (solids_ == 0) return nullptr;
    const TopAbs_ShapeEnum kind = HsBrepNearest::KindOf(locator);
    std::unique_ptr<HsBrepNearest>& index = nearest_[kind];
    if (!index) index = std::make_unique<HsBrepNearest>(shape_, kind);
    const TopoDS_Shape found =
        index->Nearest(gp_Pnt(locator.point[0], locator.point[1], locator.point[2])).shape;
    if (found.IsNull()) return nullptr;
    for (HsBrepBody* body : Bodies()) {
        switch (found.ShapeType()) {
        case TopAbs_FACE:
            if (HsBrepFace* f = body->FindFace(found)) return f->AsDispatch();
            break;
        case TopAbs_VERTEX:
            if (HsBrepVertex* v = body->FindVertex(found)) return v->AsDispatch();
            break;
        default:
            if (HsBrepEdge* e = body->FindEdge(found)) return e->AsDispatch();
            break;
        }
    }
    return nullptr;
}

long HsBrepPartGeometry::FaceCount() {
    Settle();
    long count = 0;
    for (HsBrepBody* body : Bodies())
        count += long(body->Faces().size());
    return count;
}
