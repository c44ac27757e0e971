#include "hostsim/rebuild/HsBrepPartGeometry.h"

#include <memory>
#include <set>

#include <Standard_Failure.hxx>

#include "hostsim/HsDocument.h"
#include "hostsim/HsFeature.h"
#include "hostsim/brep/HsBrepUtil.h"
#include "hostsim/rebuild/HsLastRow.h"
#include "hostsim/rebuild/HsBrepNearest.h"
#include "hostsim/rebuild/HsBrepPartSource.h"

namespace {

// How often a step that reached near a carried tool runs again with more tools applied
// before it runs on the whole shape.
constexpr int kNearTries = 3;

} // namespace


HsBrepPartGeometry::HsBrepPartGeometry(std::vector<HsBrepStep> steps)
    : steps_(std::move(steps)), lastRow_(std::make_unique<HsLastRow>()) {
    HsBrepUtil::CatchKernelFaults();
    for (size_t i = 0; i < steps_.size(); ++i)
        stepByName_.emplace(steps_[i].feature, i);
    bodies_.push_back(HsOwned<HsBrepBody>(new HsBrepBody(HsBrepUtil::EmptyCompound())));
}

HsBrepPartGeometry::~HsBrepPartGeometry() {
    // A body a caller still holds outlives the part: it must not call back.
    Unpend();
}

long HsBrepPartGeometry::GroupsSplit() const {
    return lastRow_->Splits();
}

long HsBrepPartGeometry::PiecesClassified() const {
    return lastRow_->Classified();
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
    piecesTried_ += context.PiecesTried();
    built = built && context.Sound();
    feature.SetStatus(built ? 0 : 1);
    return built;
}

std::unique_ptr<HsStepContext> HsBrepPartGeometry::Context(std::unique_ptr<HsBrepHistory>& history,
                                                            HsFeature& feature, Source* source,
                                                            const std::wstring& toolBefore) {
    auto context = std::make_unique<HsStepContext>(history, feature, tools_, source);
    if (source && local_) context->OweLocalBlends(toolBefore);
    return context;
}

bool HsBrepPartGeometry::RunFrom(HsFeature& feature, const StatePtr& input, Source* source,
                                 const std::wstring& toolBefore, long toolReads, std::unique_ptr<HsStepContext>& run,
                                 std::unique_ptr<HsBrepHistory>& history, StatePtr& onToolAlone) {
    const long stepsBefore = stepsRun_;
    onToolAlone = nullptr;
    for (;;) {
        history.reset();
        tools_.Erase(feature.Name());
        run = Context(history, feature, source, toolBefore);
        const bool built = RunStep(feature, *run);
        // Handed the tool owed before it alone (a first try or a wider one), the step made the
        // tool's shape, never the part's: it stands only where the near shape would show it
        // the same faces; else it runs on the near shape, counted once.
        if (!source || !source->ToolAlone()) return built;
        if (built && !run->Change() && run->CarriedApart() && tools_.Reads() == toolReads &&
            !tools_.EntryOf(feature.Name()) && (onToolAlone = OnToolAlone(feature, input, *source, *run, *history)))
            return true;
        stepsRun_ = stepsBefore;
        source->NearShapeOnly();
    }
}

HsBrepPartGeometry::Record& HsBrepPartGeometry::Build(HsFeature& feature, const StatePtr& input) {
    std::unique_ptr<Record>& slot = records_[&feature];
    const bool sameInput = slot && slot->input == input;
    if (incremental_ && slot && (sameInput || Movable(*slot, input) || slot->near) &&
        ReadsAsBefore(feature, slot->read) && (sameInput || !slot->near || KeepNear(*slot, input))) {
        if (!sameInput) {
            // The same tools owed over the new starting shape: later rows see the very
            // same tool solids, and what was made of them before (HsLastRow).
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
    // The state before the input, and its tools (kept when the input's shape is built).
    const StatePtr below = input ? input->base : nullptr;
    const std::shared_ptr<const Owes> inputOwes = input ? input->owes : nullptr;
    tools_.Erase(feature.Name());
    std::unique_ptr<HsBrepHistory> history;
    Source source(*this, input, feature.Name());
    const long toolReads = tools_.Reads();
    // The feature whose one tool is owed just before the step: a round of its faces alone is
    // made on that tool.
    const std::wstring toolBefore = inputOwes && inputOwes->tools.size() == 1 ? inputOwes->feature : L"";
    StatePtr onToolAlone;
    std::unique_ptr<HsStepContext> run;
    bool built = RunFrom(feature, input, input ? &source : nullptr, toolBefore, toolReads, run, history, onToolAlone);
    for (int tries = 1; !run->Carried().empty() && !(built && run->CarriedApart()); ++tries) {
        // What the step did may depend on what a carried tool changes: it runs again with
        // the tools near all it reached applied, and at last on the whole shape.
        const char* refused = "it reached near a carried tool";
        if (built && tries < kNearTries && !run->Unsure()) {
            source.Widen(run->Reach());
        } else {
            source.KeepWhole();
            refused = !built               ? "the step failed there"
                      : tries < kNearTries ? "what the step did rests on more than that shape tells"
                                           : "it still reached near a carried tool";
        }
        record->fallBacks.push_back({tries == 1 ? "local" : "wider", refused, feature.Name()});
        built = RunFrom(feature, input, &source, toolBefore, toolReads, run, history, onToolAlone);
    }
    const HsStepContext& context = *run;
    // A failed step leaves the shape as it was before it.
    record->after = input;
    if (built) {
        if (context.Fetched()) {
            // No history: there was no shape and the step made none.
            if (history) {
                if (!context.Carried().empty()) ++stepsRunNear_;
                const bool readsOnlyShape = !source.BoundsRead() && tools_.Reads() == toolReads;
                if (const HsBrepTool* change = onToolAlone ? nullptr : context.Change()) {
                    // Made on a piece of the shape: its change is owed with the tools around it.
                    record->owes = std::make_shared<const Owes>(Owes{feature.Name(), {*change}});
                    record->after = Owing(input, record->owes);
                    ++stepsOnPiece_;
                    if (!context.Carried().empty() && source.NearRead() && readsOnlyShape)
                        record->changeOwed = true, record->near = source.NearRead(),
                        source.NearRead()->SetReach(context.Reach());
                } else if (StatePtr onTool = onToolAlone ? onToolAlone
                                             : readsOnlyShape ? OnTool(feature, input, below, inputOwes, source, *history)
                                                              : nullptr) {
                    record->after = std::move(onTool);
                    if (!context.Carried().empty() && source.NearRead())
                        record->onToolOf = inputOwes, record->onTool = record->after->owes,
                        record->near = source.NearRead(), source.NearRead()->SetReach(context.Reach());
                } else {
                    const StatePtr made = std::make_shared<State>();
                    source.ShareBack(*history);
                    // The step's reach holds the faces it made, read from its history before
                    // the state takes that.
                    std::vector<Bnd_Box> reach = context.Reach();
                    made->builtShape = Snapshot(std::move(history));
                    if (input && source.FetchedState()) {
                        made->change =
                            std::make_shared<HsMassChange>(source.Fetched(), made->builtShape->Result().shape);
                        made->changedFrom = source.FetchedState();
                    }
                    record->after = CarryOver(made, context.Carried(), source.Carried(), record->carried, input);
                    if (!record->carried.empty() && source.NearRead() && readsOnlyShape)
                        record->made = made, record->near = source.NearRead(),
                        source.NearRead()->SetReach(std::move(reach));
                }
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
    // rollback so does what a step changed: the shape is built, and shown in the bodies,
    // when something else is read (Settle).
    const bool rolledBack = !all;
    if (rolledBack && incremental_) MakeRowThrough(part, current);
    bool deferred = incremental_ && current && !current->builtShape &&
                    ((current->mass && current->rowBuilt) || (rolledBack && Tells(*current)));
    const Snapshot result = deferred ? nullptr : Make(current);
    if (rolledBack && incremental_ && current && Tells(*current)) deferred = true;
    // Tools that failed where a state was read (a rollback) may be in the shape of a row
    // made over a state before it: there they do not fail their feature.
    std::optional<std::set<const State*>> held;
    const auto failedHere = [&](const State& s) {
        if (!s.failed) return false;
        if (!held) held = HeldTools(current.get());
        return held->count(&s) == 0;
    };
    std::set<std::wstring> failedCarried; // tools carried past a later step
    for (auto& entry : built)
        for (const StatePtr& carried : entry.second->carried)
            if (failedHere(*carried)) failedCarried.insert(carried->Feature());
    bool sound = true;
    for (auto& [feature, record] : built) {
        // Tools the kernel could not apply fail the feature that owed them. Only a state
        // the feature's own step made tells of its tools: a step that left the shape as
        // it was has its input as its state, a step that carried tools another feature's.
        const bool own = record->after && record->after != record->input && record->carried.empty();
        const bool failed = (own && failedHere(*record->after)) || failedCarried.count(feature->Name());
        if (failed && record->status == 0) Fail(*feature, *record);
        if (failed || record->status != 0) sound = false;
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

const HsFallBacks& HsBrepPartGeometry::StepFallBacks(const HsFeature& feature) const {
    static const HsFallBacks none;
    auto record = records_.find(&feature);
    return record == records_.end() ? none : record->second->fallBacks;
}

void HsBrepPartGeometry::Fail(HsFeature& feature, Record& record) {
    // The record keeps the step's own status and tool: whether its tools fail is told anew
    // at each rebuild that keeps it.
    record.toolsFailed = true;
    tools_.Erase(feature.Name());
    feature.SetStatus(1);
}
