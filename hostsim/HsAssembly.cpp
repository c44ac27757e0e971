/*
 * Implements the components and mates of a simulated assembly. A component placed directly holds
 * its states per assembly configuration, while one brought in by a sub-assembly is a copy pointing
 * at its original and has its state worked out on demand. Children creates such copies one level
 * at a time, and StateBy then walks from the assembly down through the documents involved, letting
 * outer entries override inner ones. The root component carries the shared records of which
 * components hold states and at what depths entries exist, so writes go through Hold to keep those
 * records in step. Mates find their faces through the same tree, using the configuration in which
 * the component is currently shown.
 */
#include "hostsim/HsAssembly.h"

#include <algorithm>
#include <iterator>

#include "hostsim/HsApplication.h"
#include "hostsim/HsDocument.h"
#include "hostsim/HsText.h"
#include "host/BrepInterfaces.h"
#include "hostsim/brep/HsBrep.h"
#include "hostsim/brep/HsBrepEnum.h"

// The name a component was made with and its parent's label: its parents may be
// gone when a leak is reported, and the text is only put together then.
struct HsComponent::Label {
    // Fixed at construction, so a component renamed later is still reported under its first name.
    std::string name;
    std::shared_ptr<const Label> parent;
};

// The place among the siblings is the parent's child count at this moment, so the new component
// has to be appended to that parent before another is made. The label leaves out the root: a
// component directly below it gets no parent label.
HsComponent::HsComponent(HsDocument* assembly, HsComponent* parent, std::wstring name, HsDocument* model,
                         std::wstring configuration)
    : HsComObject("Component"), assembly_(assembly), parent_(parent), name_(std::move(name)), model_(model),
      made_{std::move(configuration), false}, depth_(parent ? parent->depth_ + 1 : 0),
      index_(parent ? parent->children_.size() : 0),
      label_(std::make_shared<const Label>(
          Label{HsNarrow(name_), parent_ && parent_->parent_ ? parent_->label_ : nullptr})) {}

// Reads only the shared labels and never parent_, which may be dangling by the time of a report. A
// part Bolt made below Sub gives "Sub/Bolt".
std::string HsComponent::AuditLabel() const {
    std::vector<const Label*> chain;
    for (const Label* l = label_.get(); l; l = l->parent.get())
        chain.push_back(l);
    std::string text;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        text += (it == chain.rbegin() ? "" : "/") + (*it)->name;
    return text;
}

// Climbs to the component just below the root, then joins the names in reverse. The root has no
// parent and answers its bare name.
std::wstring HsComponent::FullName() const {
    if (!parent_) return name_;
    // The names from the top-level component down; the root is the assembly itself.
    std::vector<const HsComponent*> chain;
    size_t length = 0;
    for (const HsComponent* c = this; c->parent_; c = c->parent_) {
        chain.push_back(c);
        // One extra character per name covers the separators: Sub and Bolt reserve 4 + 5 = 9 for
        // the 8 characters of "Sub/Bolt".
        length += c->name_.size() + 1;
    }
    std::wstring text;
    text.reserve(length);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (it != chain.rbegin()) text += L'/';
        text += (*it)->name_;
    }
    return text;
}

// Asking for the list may create the copies first, so code that must not grow the tree reads
// children_ directly, as SameBelow does.
const std::vector<HsOwned<HsComponent>>& HsComponent::Children() const {
    ShowSource();
    return children_;
}

void HsComponent::ShowSource() const {
    if (!shownFrom_) return;
    // The source's components as they are, without copying them into the documents in
    // between (a copy that is not made yet shows what its own source shows).
    const HsComponent* source = shownFrom_;
    // A source that is itself still waiting to be copied has an empty children_, so the chain is
    // followed to the first component whose list is filled in.
    while (source->shownFrom_)
        source = source->shownFrom_;
    // Cleared before copying so that the work is done once; children added to the source
    // afterwards do not appear here.
    shownFrom_ = nullptr;
    // Copies show the document's components as they are; the assembly did not add them.
    // They hold no state: StateIn reads it where it is held.
    auto* self = const_cast<HsComponent*>(this);
    for (const auto& child : source->children_) {
        // A copy of a copy points at the first original, so origin_ leads in one step to the
        // component whose document really holds the state.
        const HsComponent* origin = child->origin_ ? child->origin_ : child.get();
        children_.push_back(HsMakeOwned<HsComponent>(assembly_, self, child->Name(), child->Model(), L""));
        // Only the pointer is noted here. The next level is copied when this child's own children
        // are asked for, which keeps the cost to what is looked at.
        children_.back()->ShowChildrenOf(child.get());
        children_.back()->fromSubAssembly_ = true;
        children_.back()->origin_ = origin;
    }
}

HRESULT HsComponent::GetName(BSTR* name) {
    HS_CHECK_OUT(name);
    HS_FAULT("IKvComponent::GetName");
    *name = SysAllocString(name_.c_str());
    return S_OK;
}

HRESULT HsComponent::GetFullName(BSTR* name) {
    HS_CHECK_OUT(name);
    HS_FAULT("IKvComponent::GetFullName");
    *name = SysAllocString(FullName().c_str());
    return S_OK;
}

HRESULT HsComponent::GetPathName(BSTR* path) {
    HS_CHECK_OUT(path);
    HS_FAULT("IKvComponent::GetPathName");
    *path = SysAllocString(model_ ? model_->Path().c_str() : L"");
    return S_OK;
}

HRESULT HsComponent::GetReferencedConfiguration(BSTR* configuration) {
    HS_CHECK_OUT(configuration);
    HS_FAULT("IKvComponent::GetReferencedConfiguration");
    *configuration = SysAllocString(Configuration().c_str());
    return S_OK;
}

// An unknown configuration, or a component without a document, is reported through done being 0
// while the call itself still succeeds. Nothing is changed or fired in that case.
HRESULT HsComponent::SetReferencedConfiguration(BSTR configuration, VARIANT_BOOL* done) {
    HS_CHECK_OUT(done);
    HS_FAULT("IKvComponent::SetReferencedConfiguration");
    const HsConfiguration* c = model_ ? model_->FindConfig(HsText(configuration)) : nullptr;
    if (!c) {
        *done = 0;
        return S_OK;
    }
    // In the assembly's active configuration; the others keep theirs.
    HsComponentState state = StateIn(assembly_->ActiveConfig());
    // Only the configuration is replaced in the state now shown, so the suppression stays as it
    // was. For a copy the result is stored as a full entry, which from then on overrides the
    // sub-assemblies.
    state.configuration = c->name;
    SetStateIn(assembly_->ActiveConfig(), state);
    assembly_->SetDirty(true);
    assembly_->Events().Fire(assembly_, kvAsmComponentChanged,
                             {KvVariantDispatch(AsDispatch()), KvVariantLong(state_)});
    *done = 1;
    return S_OK;
}

HRESULT HsComponent::GetModelDoc(IKvModelDoc** document) {
    HS_CHECK_OUT(document);
    HS_FAULT_OBJ("IKvComponent::GetModelDoc", document);
    // A suppressed or lightweight component has its document not loaded.
    return HsHandOut<IKvModelDoc>(resolved_ ? model_ : nullptr, document);
}

// Goes through Children, so a count taken before any listing already includes what a sub-assembly
// brings in.
HRESULT HsComponent::GetChildCount(LONG* count) {
    HS_CHECK_OUT(count);
    HS_FAULT("IKvComponent::GetChildCount");
    *count = LONG(Children().size());
    return S_OK;
}

HRESULT HsComponent::GetChildren(LONG capacity, IKvComponent** children, LONG* filled) {
    HS_CHECK_OUT(children);
    HS_CHECK_OUT(filled);
    HS_FAULT("IKvComponent::GetChildren");
    std::vector<HsComponent*> list;
    for (const auto& c : Children())
        list.push_back(c.get());
    *filled = HsFillList<IKvComponent>(list, capacity, children);
    return S_OK;
}

HRESULT HsComponent::GetSkipped(VARIANT_BOOL* skipped) {
    HS_CHECK_OUT(skipped);
    HS_FAULT("IKvComponent::GetSkipped");
    *skipped = StateIn(assembly_->ActiveConfig()).skipped ? 1 : 0;
    return S_OK;
}

HRESULT HsComponent::GetTransform(LONG capacity, double* values) {
    HS_CHECK_OUT(values);
    HS_FAULT("IKvComponent::GetTransform");
    transform_.ToData(values, capacity);
    return S_OK;
}

// The feature belongs to the component's document and may be reached through several components,
// so it is told which one it was found through. Unlike GetFirstFeature, this does not look at
// resolved_.
HRESULT HsComponent::FindFeature(BSTR name, IFeature** feature) {
    HS_CHECK_OUT(feature);
    HS_FAULT_OBJ("IKvComponent::FindFeature", feature);
    HsFeature* found = model_ ? model_->FindFeatureByName(HsText(name)) : nullptr;
    if (found) found->SetContext(this);
    return HsHandOut<IFeature>(found, feature);
}

HRESULT HsComponent::Select(VARIANT_BOOL append, VARIANT_BOOL* done) {
    HS_CHECK_OUT(done);
    HS_FAULT("IKvComponent::Select");
    *done = assembly_->Select(static_cast<IKvComponent*>(this), append != 0, 0, this) ? 1 : 0;
    return S_OK;
}

HRESULT HsComponent::GetStateFlag(VARIANT_BOOL* resolved) {
    HS_CHECK_OUT(resolved);
    HS_FAULT("IKvComponentEx::GetStateFlag");
    *resolved = resolved_ ? 1 : 0;
    return S_OK;
}

HRESULT HsComponent::GetFirstFeature(IFeature** feature) {
    HS_CHECK_OUT(feature);
    HS_FAULT_OBJ("IKvComponentEx::GetFirstFeature", feature);
    HsFeature* first = model_ && resolved_ ? model_->FirstFeature() : nullptr;
    if (first) first->SetContext(this);
    return HsHandOut<IFeature>(first, feature);
}

HRESULT HsComponent::GetStateValue(LONG* state) {
    HS_CHECK_OUT(state);
    HS_FAULT("IKvComponentEx::GetStateValue");
    *state = state_;
    return S_OK;
}

HRESULT HsComponent::GetEnvelope(VARIANT_BOOL* envelope) {
    HS_CHECK_OUT(envelope);
    HS_FAULT("IKvComponentEx::GetEnvelope");
    *envelope = 0;
    return S_OK;
}

// The arguments are ignored; the call only counts, so that a test can read the number back through
// PrepareCalls.
HRESULT HsComponent::Prepare(LONG, LONG, VARIANT_BOOL* done) {
    HS_CHECK_OUT(done);
    HS_FAULT("IKvComponentEx::Prepare");
    ++prepareCalls_;
    *done = 1;
    return S_OK;
}

HRESULT HsComponent::FollowUp(VARIANT_BOOL* done) {
    HS_CHECK_OUT(done);
    HS_FAULT("IKvComponentEx::FollowUp");
    ++followUpCalls_;
    *done = 1;
    return S_OK;
}

// The accepted kinds are -1, 0 and 1, checked before the output is touched any further. A
// component that shows no part gets an empty enumerator rather than an error.
HRESULT HsComponent::EnumBodies(LONG kind, IKvEnumBodies** bodies) {
    HS_CHECK_OUT(bodies);
    if (kind < -1 || kind > 1) return E_INVALIDARG;
    HS_FAULT_OBJ("IKvComponentEx::EnumBodies", bodies);
    if (model_ && model_->Type() == kvDocPart) return model_->EnumBodies(kind, 0, bodies);
    return HsBrepEnum<IKvEnumBodies, IBody2>::HandOut("IKvEnumBodies", std::vector<IBody2*>(), bodies);
}

HRESULT HsComponent::GetSelectionType(LONG* type) {
    HS_CHECK_OUT(type);
    HS_FAULT("IKvEntity::GetSelectionType");
    *type = kvSelComponent;
    return S_OK;
}

HRESULT HsComponent::GetDescription(BSTR* text) {
    HS_CHECK_OUT(text);
    *text = SysAllocString(L"Component");
    return S_OK;
}

HRESULT HsComponent::SelectEntity(VARIANT_BOOL append, VARIANT_BOOL* done) {
    return Select(append, done);
}

HsComponent* HsComponent::AddChild(const std::wstring& name, HsDocument* model,
                                   const std::wstring& configuration) {
    // Pending copies are made first so that they keep the same places as in their source. With
    // three copied children the added one gets place 3, and SameBelow and Showing can still match
    // the first three by position.
    ShowSource();
    children_.push_back(HsMakeOwned<HsComponent>(assembly_, this, name, model, configuration));
    HsComponent* child = children_.back().get();
    // Fired once the child is in the list, so a handler that asks for the children already finds
    // it.
    assembly_->Events().Fire(assembly_, kvAsmComponentAdded,
                             {KvVariantDispatch(child->AsDispatch()), KvVariantLong(0)});
    return child;
}

// Held states are keyed by configuration and copies are matched by place, so neither is disturbed
// by a new name. The audit label keeps the old one.
void HsComponent::Rename(const std::wstring& name) {
    name_ = name;
    // The parent's index is made again when next asked: another child may bear the old name.
    if (parent_) {
        // The map and its counter are reset together: FindChild indexes only from the counter
        // onwards, so clearing the map alone would leave the earlier children unfindable.
        parent_->childIndex_.clear();
        parent_->childrenIndexed_ = 0;
    }
    assembly_->SetDirty(true);
    assembly_->Events().Fire(assembly_, kvAsmComponentRenamed,
                             {KvVariantLong(state_), KvVariantBstr(name_.c_str())});
}

const HsComponentState* HsComponent::HeldIn(const HsConfiguration* assemblyConfiguration) const {
    if (states_.empty() || !assemblyConfiguration) return nullptr;
    const auto found = states_.find(assemblyConfiguration);
    return found == states_.end() ? nullptr : &found->second;
}

// Falls back to the state given at construction, also for a null configuration. For a copy that
// fallback has an empty configuration name.
HsComponentState HsComponent::OwnStateIn(const HsConfiguration* assemblyConfiguration) const {
    const HsComponentState* held = HeldIn(assemblyConfiguration);
    return held ? *held : made_;
}

const HsComponentState* HsComponent::EntryIn(const HsConfiguration* assemblyConfiguration) const {
    return origin_ ? HeldIn(assemblyConfiguration) : nullptr;
}

// Gives null when the climb passes the root, which StateBy relies on to detect a chain that does
// not fit.
const HsComponent* HsComponent::Up(int levels) const {
    const HsComponent* c = this;
    for (; levels > 0 && c; --levels)
        c = c->parent_;
    return c;
}

// The shower must be an ancestor of this component, since the climb stops only on reaching it.
const HsComponent* HsComponent::SameBelow(const HsComponent* shower) const {
    // The copies below a component are its source's children in their order, each
    // source's, down to the document that lists them: the same places lead to the same
    // component in the tree of the document shown. A place that tree has not made yet
    // holds no entry.
    std::vector<size_t> places;
    // Places are gathered from the bottom up and replayed backwards: the third child of the
    // shower's first child is noted as 2, 0 and then followed as 0, 2.
    for (const HsComponent* c = this; c != shower; c = c->parent_)
        places.push_back(c->index_);
    const HsComponent* at = shower->model_ ? shower->model_->Root() : nullptr;
    for (auto place = places.rbegin(); at && place != places.rend(); ++place)
        at = *place < at->children_.size() ? at->children_[*place].get() : nullptr;
    // Matching places are not enough, as either tree may have been changed since it was copied;
    // both must also show the same original.
    return at && at->origin_ == origin_ ? at : nullptr;
}

HsComponentState HsComponent::StateIn(const HsConfiguration* assemblyConfiguration) const {
    return StateBy(assemblyConfiguration, true);
}

HsComponentState HsComponent::SubAssemblyStateIn(const HsConfiguration* assemblyConfiguration) const {
    return StateBy(assemblyConfiguration, false);
}

// The documents holding entries that a walk down from the assembly has passed, each
// kept at the depth of the component showing it: an entry of a document is for the
// component as far below that shower as the entry's copy lies below the document's
// root, so a component looks only at the showers those depths above it, not at every
// document above.
class HsComponent::EntryWalk {
public:
    EntryWalk(const HsComponent* root, const HsConfiguration* in, int depth)
        : root_(root), in_(in), depth_(depth) {}

    // The document shower shows, read in `in`, may hold entries for the components below.
    void Pass(const HsComponent* shower, const HsConfiguration* in) {
        const HsComponent* listing = shower->model_ ? shower->model_->Root() : nullptr;
        // Documents without entries are left out altogether, so Apply never has to look at them.
        if (!listing || listing->entryDepths_.empty()) return;
        // Made at the first such document: most walks pass none.
        if (levels_.empty()) levels_.resize(size_t(depth_) + 1);
        // Showers lie above the component being worked out, so their depth fits within the depth_
        // + 1 slots. Depths without a passed shower keep a null one.
        levels_[size_t(shower->depth_)] = {shower, listing, in};
        std::vector<int> reach;
        // Both inputs are ascending and free of duplicates, and the union stays so: 2, 3 with 2, 5
        // gives 2, 3, 5. Apply depends on that order.
        std::set_union(reach_.begin(), reach_.end(), listing->entryDepths_.begin(),
                       listing->entryDepths_.end(), std::back_inserter(reach));
        reach_.swap(reach);
    }

    // Applies the entries for listed, inner ones first: an outer one that gives a
    // configuration decides over them. The assembly's own entry counts unless `own` is false.
    void Apply(const HsComponent* listed, bool own, HsComponentState& shown) const {
        // A small distance means a near shower, so ascending order visits inner documents first.
        // For a component at depth 5 and distances 2 and 4, the showers at depths 3 and 1 are
        // tried in turn.
        for (int below : reach_) {
            // From here on the distance would lead to the root or above it. The root's own entries
            // are handled after the loop, and larger distances cannot fit either.
            if (below >= listed->depth_) break;
            // The distances are pooled from all passed documents, so this particular shower may
            // have no entry at this one; the check avoids a needless walk in SameBelow.
            const Level& level = levels_[size_t(listed->depth_ - below)];
            if (!level.shower || !std::binary_search(level.listing->entryDepths_.begin(),
                                                     level.listing->entryDepths_.end(), below))
                continue;
            const HsComponent* same = listed->SameBelow(level.shower);
            Take(same ? same->EntryIn(level.in) : nullptr, shown);
        }
        // Taken last because the assembly is outermost and its entry outranks those of the
        // documents inside it.
        if (own && !root_->entryDepths_.empty()) Take(listed->EntryIn(in_), shown);
    }

private:
    struct Level {
        const HsComponent* shower = nullptr;
        const HsComponent* listing = nullptr; // the root of the document it shows
        const HsConfiguration* in = nullptr;
    };
    // An entry with a configuration replaces the whole state, so it can also lift a suppression:
    // over A suppressed, an entry of B not suppressed shows B. An entry without one can only add
    // suppression, leaving A in place.
    static void Take(const HsComponentState* entry, HsComponentState& shown) {
        if (!entry) return;
        if (!entry->configuration.empty())
            shown = *entry;
        else if (entry->skipped)
            shown.skipped = true;
    }

    const HsComponent* root_;
    const HsConfiguration* in_;
    int depth_;                 // of the component whose state is walked to
    std::vector<Level> levels_; // by the shower's depth
    std::vector<int> reach_;    // every depth the passed documents hold entries at, ascending
};

// The assembly's own components need no walk. For a copy, the chain of showers is collected
// upwards first, then the state is worked out downwards, since each document can be read only once
// the configuration it is shown in is known.
HsComponentState HsComponent::StateBy(const HsConfiguration* assemblyConfiguration, bool withOwnEntry) const {
    if (!origin_) return OwnStateIn(assemblyConfiguration);
    // The components that show the documents listing this one and those above it, this
    // one first: each is the one its original's depth above the one it shows. A loop: a
    // nest may be deeper than the stack would take.
    std::vector<const HsComponent*> chain{this};
    for (const HsComponent* c = this; c && c->origin_;) {
        // The original's depth in its own document equals the distance from the copy to the
        // component showing that document. An original at depth 1 is shown by the copy's parent,
        // one at depth 2 by its grandparent.
        c = c->Up(c->origin_->depth_);
        chain.push_back(c);
    }
    // The climb ran out of parents, so there is no component of the assembly to start from, and
    // the state from construction has to do.
    if (!chain.back() || chain.back()->origin_) return made_;
    // Down from the assembly: each document read in the configuration the component
    // showing it shows.
    EntryWalk entries(assembly_->Root(), assemblyConfiguration, depth_);
    HsComponentState shown = chain.back()->OwnStateIn(assemblyConfiguration);
    // Counts down from the element before the last; the test comes before the decrement, so the
    // unsigned index ends cleanly after 0.
    for (size_t i = chain.size() - 1; i-- > 0;) {
        const HsComponent* shower = chain[i + 1];
        const HsComponent* listed = chain[i];
        // If Sub is shown in Long, the components its document lists are read in that document's
        // Long. A name the document does not know gives null, and with it the state each was made
        // with.
        const HsConfiguration* in = shower->model_ ? shower->model_->FindConfig(shown.configuration) : nullptr;
        // The previous state is replaced, so only the configuration travels down. A suppressed
        // sub-assembly does not by itself mark the components below it as suppressed.
        shown = listed->origin_->OwnStateIn(in);
        // Leaving out the own entry concerns only the component asked about. Entries for the
        // components above it still count, because they decide the configuration its document is
        // read in.
        entries.Apply(listed, withOwnEntry || listed != this, shown);
        // Passed after Apply because this document lists the component itself and holds its state
        // directly; its entries matter only for components further down.
        entries.Pass(shower, in);
    }
    return shown;
}

// The one place that adds a component to the root's records. Writing a new state to states_
// without it would hide the component from CopyStates, and a new entry from EntryWalk.
void HsComponent::Hold(const HsConfiguration* assemblyConfiguration, const HsComponentState& state) {
    const bool first = states_.empty();
    states_[assemblyConfiguration] = state;
    HsComponent* root = assembly_->Root();
    if (first && root) root->holders_.push_back(this);
    if (origin_ && root) {
        // Kept sorted and without duplicates for the binary search and the union in EntryWalk.
        auto at = std::lower_bound(root->entryDepths_.begin(), root->entryDepths_.end(), depth_);
        if (at == root->entryDepths_.end() || *at != depth_) root->entryDepths_.insert(at, depth_);
    }
}

void HsComponent::SetStateIn(const HsConfiguration* assemblyConfiguration, const HsComponentState& state) {
    if (!assemblyConfiguration) return;
    Hold(assemblyConfiguration, state);
}

// An entry with neither a configuration nor suppression is removed instead of stored, so the
// component follows its sub-assemblies again. Own components are ignored here.
void HsComponent::SetEntryIn(const HsConfiguration* assemblyConfiguration, const HsComponentState& entry) {
    if (!assemblyConfiguration || !origin_) return;
    if (entry.configuration.empty() && !entry.skipped)
        states_.erase(assemblyConfiguration);
    else
        Hold(assemblyConfiguration, entry);
}

void HsComponent::CopyStates(const HsDocument& assembly, const HsConfiguration* from, const HsConfiguration* to) {
    const HsComponent* root = assembly.Root();
    if (!root || !from || !to) return;
    // Writes straight to states_, as each component is already among the holders and its depth is
    // recorded. One that holds nothing for the source configuration is skipped and keeps its
    // fallback. The pointer stays valid through the insertion because unordered_map does not move
    // its elements.
    for (HsComponent* c : root->holders_)
        if (const HsComponentState* held = c->HeldIn(from)) c->states_[to] = *held;
}

std::wstring HsComponent::Configuration() const {
    return StateIn(assembly_->ActiveConfig()).configuration;
}

std::wstring HsComponent::ConfigurationIn(const std::wstring& assemblyConfiguration) const {
    return StateIn(assembly_->FindConfig(assemblyConfiguration)).configuration;
}

// Does not check the name against the component's document and fires no event, unlike
// SetReferencedConfiguration. For a copy it stores the suppression shown at this moment along with
// the configuration.
void HsComponent::SetConfigurationIn(const std::wstring& assemblyConfiguration, const std::wstring& configuration) {
    const HsConfiguration* in = assembly_->FindConfig(assemblyConfiguration);
    HsComponentState state = StateIn(in);
    state.configuration = configuration;
    SetStateIn(in, state);
}

void HsComponent::SetSkippedIn(const std::wstring& assemblyConfiguration, bool skipped) {
    SetSkippedIn(assembly_->FindConfig(assemblyConfiguration), skipped);
}

// An own component simply has its flag changed. A copy gets the smallest entry that has the
// effect, so that later changes in the sub-assemblies still show through.
void HsComponent::SetSkippedIn(const HsConfiguration* assemblyConfiguration, bool skipped) {
    if (!assemblyConfiguration) return;
    if (!origin_) {
        HsComponentState state = StateIn(assemblyConfiguration);
        state.skipped = skipped;
        SetStateIn(assemblyConfiguration, state);
        return;
    }
    // An entry that gives no configuration keeps the component following its
    // sub-assemblies; it gives one only where they suppress what is to show.
    const HsComponentState* was = EntryIn(assemblyConfiguration);
    // Starts from the existing entry so that a configuration chosen earlier survives the change of
    // suppression.
    HsComponentState entry = was ? *was : HsComponentState{};
    entry.skipped = skipped;
    if (!skipped && entry.configuration.empty()) {
        // Worked out without the assembly's entry, to see whether the sub-assemblies suppress the
        // component. If they give A suppressed, the entry becomes A not suppressed; if they do not
        // suppress it, the entry stays empty and SetEntryIn removes it.
        const HsComponentState below = SubAssemblyStateIn(assemblyConfiguration);
        if (below.skipped) entry.configuration = below.configuration;
    }
    SetEntryIn(assemblyConfiguration, entry);
}

bool HsComponent::IsSkippedIn(const std::wstring& assemblyConfiguration) const {
    return StateIn(assembly_->FindConfig(assemblyConfiguration)).skipped;
}

// Visits the whole nest through Children, so it creates every copy below this component that was
// not made yet.
size_t HsComponent::CountBelow() const {
    // A nest may be deeper than the stack would take by recursion.
    size_t n = 0;
    std::vector<const HsComponent*> open{this};
    while (!open.empty()) {
        const HsComponent* c = open.back();
        open.pop_back();
        for (const auto& child : c->Children()) {
            ++n;
            open.push_back(child.get());
        }
    }
    return n;
}

// The counterpart of SameBelow, going from the document's tree into the assembly's. It walks
// through Children and so makes missing copies on its way.
const HsComponent* HsComponent::Showing(const HsComponent* own) const {
    std::vector<size_t> places;
    for (const HsComponent* c = own; c && c->parent_; c = c->parent_)
        places.push_back(c->index_);
    const HsComponent* at = this;
    for (auto place = places.rbegin(); at && place != places.rend(); ++place) {
        const auto& children = at->Children();
        at = *place < children.size() ? children[*place].get() : nullptr;
    }
    const HsComponent* original = own && own->origin_ ? own->origin_ : own;
    // Rejects a null component and the document's root, for which no places were collected and the
    // walk never left this component.
    return at && at != this && at->origin_ == original ? at : nullptr;
}

// The lookup ignores case. Only children added since the last call are indexed, and emplace keeps
// the first of several with the same name.
HsComponent* HsComponent::FindChild(const std::wstring& name) const {
    const auto& children = Children();
    for (; childrenIndexed_ < children.size(); ++childrenIndexed_)
        childIndex_.emplace(HsLower(children[childrenIndexed_]->name_), children[childrenIndexed_].get());
    const auto found = childIndex_.find(HsLower(name));
    return found == childIndex_.end() ? nullptr : found->second;
}

// ---- mates ----

HsMateEntity::HsMateEntity(IDispatch* reference, HsComponent* component, LONG type)
    : HsComObject("MateEntity"), reference_(reference), keep_(HsBrepKeepEntity(reference)), component_(component),
      type_(type) {}

// Holds no entity, only the feature's name; a non-empty name is what tells this kind of end from
// one with a fixed reference.
HsMateEntity::HsMateEntity(const HsMate* mate, std::wstring feature, HsComponent* component, LONG type)
    : HsComObject("MateEntity"), mate_(mate), feature_(std::move(feature)), component_(component),
      type_(type) {}

// A fixed reference is the same in every reading, so only an end given by feature is tied to the
// new mate.
HsOwned<HsMateEntity> HsMateEntity::ReadBy(const HsMate* mate) const {
    if (feature_.empty()) return HsMakeOwned<HsMateEntity>(reference_, component_, type_);
    return HsMakeOwned<HsMateEntity>(mate, feature_, component_, type_);
}

HRESULT HsMateEntity::GetReference(IDispatch** entity) {
    HS_CHECK_OUT(entity);
    HS_FAULT_OBJ("IKvMateEntity::GetReference", entity);
    if (feature_.empty()) {
        // The caller receives a reference of its own and must release it; an end without an entity
        // hands out null with success.
        if (reference_) reference_->AddRef();
        *entity = reference_;
        return S_OK;
    }
    // The configuration comes from the component as shown in this reading, while the part and the
    // feature are looked up through the end's own component.
    const HsComponent* shown = mate_ && component_ ? mate_->Shown(component_) : component_;
    HsDocument* part = component_ ? component_->Model() : nullptr;
    const HsFeature* feature = part ? part->FindFeatureByName(feature_) : nullptr;
    // A feature is found only when there is a component, so shown is not null where it is used. A
    // missing part or feature gives a null entity, not an error.
    IFace* face = feature ? part->FirstFaceIn(*feature, shown->Configuration()) : nullptr;
    *entity = face;
    return S_OK;
}

HRESULT HsMateEntity::GetComponent(IKvComponent** component) {
    HS_CHECK_OUT(component);
    HS_FAULT_OBJ("IKvMateEntity::GetComponent", component);
    return HsHandOut<IKvComponent>(component_, component);
}

HRESULT HsMateEntity::GetSelectionType(LONG* type) {
    HS_CHECK_OUT(type);
    HS_FAULT("IKvMateEntity::GetSelectionType");
    *type = type_;
    return S_OK;
}

HRESULT HsMate::GetEntityCount(LONG* count) {
    HS_CHECK_OUT(count);
    HS_FAULT("IKvMate::GetEntityCount");
    *count = LONG(entities_.size());
    return S_OK;
}

HRESULT HsMate::GetEntity(LONG index, IKvMateEntity** entity) {
    HS_CHECK_OUT(entity);
    if (index < 0 || size_t(index) >= entities_.size()) return E_INVALIDARG;
    HS_FAULT_OBJ("IKvMate::GetEntity", entity);
    return HsHandOut<IKvMateEntity>(entities_[size_t(index)].get(), entity);
}

void HsMate::AddEntity(IDispatch* reference, HsComponent* component, LONG type) {
    entities_.push_back(HsMakeOwned<HsMateEntity>(reference, component, type));
}

void HsMate::AddFaceOf(const std::wstring& feature, HsComponent* component, LONG type) {
    entities_.push_back(HsMakeOwned<HsMateEntity>(this, feature, component, type));
}

// Each shower gets one reading, made on first use and returned again afterwards. The ends are
// copied at that moment, so one added to the mate later does not reach a reading already made.
HsMate* HsMate::ReadThrough(const HsComponent* shower) {
    if (!shower) return this;
    HsOwned<HsMate>& reading = readings_[{shower->Assembly(), HsLower(shower->FullName())}];
    if (!reading) {
        reading = HsMakeOwned<HsMate>();
        reading->showerAssembly_ = shower->Assembly();
        reading->showerPath_ = shower->FullName();
        // The ends are given the reading rather than this mate, so that GetReference asks the
        // reading's Shown and finds its shower.
        for (const auto& end : entities_) reading->entities_.push_back(end->ReadBy(reading.get()));
    }
    return reading.get();
}

// The component must not be null. Each condition that fails falls back to the component itself,
// which is then read in its own assembly's active configuration.
const HsComponent* HsMate::Shown(const HsComponent* component) const {
    HsApplication* app = component->Assembly()->App();
    const HsDocument* active = app ? app->ActiveDocument() : nullptr;
    if (!showerAssembly_ || active != showerAssembly_) return component;
    // Looked up by path on each call, so a shower that was removed or renamed is simply not found,
    // and no stale component is followed.
    const HsComponent* shower = active->FindComponentByPath(showerPath_);
    // The path may by now lead to a component showing another document, in whose tree the end's
    // places would mean nothing.
    if (!shower || shower->Model() != component->Assembly()) return component;
    const HsComponent* shown = shower->Showing(component);
    return shown ? shown : component;
}
