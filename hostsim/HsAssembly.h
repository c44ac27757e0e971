// Components and mates of a simulated assembly.
//
// The component tree hangs from the assembly's root component (the assembly
// itself, not listed as a component). A component shows a document the
// application has open (loaded when the assembly is built). Each configuration of
// the assembly has its own state of each of its own components: the referenced
// configuration it shows and whether it is suppressed. A new assembly configuration
// starts with a copy of the states of the one it was made from.
// A component of a sub-assembly shows that document's components below it, copied
// one level at a time when first asked for (ShowChildrenOf), so that a deep nest of
// sub-assemblies costs time and memory linear in its components. Such a copy holds no
// state of its own: its state is worked out when asked from what each document holds
// (StateIn), so that a change in any of them shows at once. The assembly may hold an
// entry for it per configuration, which overrides what the sub-assemblies give it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/kvhost.h"
#include "hostsim/HsMath.h"
#include "hostsim/HsObject.h"

class HsConfiguration;
class HsDocument;

// A component's state in one assembly configuration. As an assembly's entry for a
// component a sub-assembly brings in, an empty configuration gives none: the entry only
// suppresses the component where skipped is set.
struct HsComponentState {
    std::wstring configuration; // of the component's document
    bool skipped = false;
    bool operator==(const HsComponentState& o) const {
        return configuration == o.configuration && skipped == o.skipped;
    }
};

class HsComponent : public HsComObject<IKvComponent, IKvComponentEx, IKvEntity> {
public:
    HsComponent(HsDocument* assembly, HsComponent* parent, std::wstring name, HsDocument* model,
                std::wstring configuration);
    std::string AuditLabel() const override;

    // IKvComponent
    HRESULT GetName(BSTR* name) override;
    HRESULT GetFullName(BSTR* name) override;
    HRESULT GetPathName(BSTR* path) override;
    HRESULT GetReferencedConfiguration(BSTR* configuration) override;
    HRESULT SetReferencedConfiguration(BSTR configuration, VARIANT_BOOL* done) override;
    HRESULT GetModelDoc(IKvModelDoc** document) override;
    HRESULT GetChildCount(LONG* count) override;
    HRESULT GetChildren(LONG capacity, IKvComponent** children, LONG* filled) override;
    HRESULT GetSkipped(VARIANT_BOOL* skipped) override;
    HRESULT GetTransform(LONG capacity, double* values) override;
    HRESULT FindFeature(BSTR name, IFeature** feature) override;
    HRESULT Select(VARIANT_BOOL append, VARIANT_BOOL* done) override;
    // IKvComponentEx
    HRESULT GetStateFlag(VARIANT_BOOL* resolved) override;
    HRESULT GetFirstFeature(IFeature** feature) override;
    HRESULT GetStateValue(LONG* state) override;
    HRESULT GetEnvelope(VARIANT_BOOL* envelope) override;
    HRESULT Prepare(LONG first, LONG second, VARIANT_BOOL* done) override;
    HRESULT FollowUp(VARIANT_BOOL* done) override;
    HRESULT EnumBodies(LONG kind, IKvEnumBodies** bodies) override;
    // IKvEntity
    HRESULT GetSelectionType(LONG* type) override;
    HRESULT GetDescription(BSTR* text) override;
    HRESULT SelectEntity(VARIANT_BOOL append, VARIANT_BOOL* done) override;

    // ---- For fixtures and tests ----
    HsComponent* AddChild(const std::wstring& name, HsDocument* model, const std::wstring& configuration);
    // The components below source (a sub-assembly's root, in its own document) appear
    // below this one as they are when first asked for.
    void ShowChildrenOf(const HsComponent* source) { shownFrom_ = source; }
    const std::vector<HsOwned<HsComponent>>& Children() const;
    // The children made so far: those a sub-assembly brings are made when first asked for.
    const std::vector<HsOwned<HsComponent>>& ChildrenMade() const { return children_; }
    // Whether a sub-assembly brought the component (it is not one of its assembly's own).
    bool FromSubAssembly() const { return fromSubAssembly_; }
    HsComponent* Parent() const { return parent_; }
    HsDocument* Assembly() const { return assembly_; }
    HsDocument* Model() const { return model_; }
    const std::wstring& Name() const { return name_; }
    std::wstring FullName() const;
    // The component's state in a configuration of its assembly, walking down from the
    // assembly: its own component's is what the assembly holds for it (the state it was
    // made with where it holds none; also for a configuration it does not have). A
    // component a sub-assembly brings in shows what the outermost assembly above it
    // whose entry gives it a configuration says, each such assembly read in the
    // configuration it is itself shown in; else what the document that lists it holds
    // for it in the configuration that document is shown in (the one the component
    // that shows the document shows, not the one its parent shows). It is suppressed,
    // too, where an entry further out than the deciding one suppresses it without
    // giving a configuration.
    HsComponentState StateIn(const HsConfiguration* assemblyConfiguration) const;
    // The state without the assembly's own entry: what its sub-assemblies give it (for
    // the assembly's own components, StateIn).
    HsComponentState SubAssemblyStateIn(const HsConfiguration* assemblyConfiguration) const;
    // The assembly's entry for a component a sub-assembly brings in; null for none (and
    // for the assembly's own components).
    const HsComponentState* EntryIn(const HsConfiguration* assemblyConfiguration) const;
    // Makes the component show the state in the configuration: the state of its own
    // component, or a whole entry for one a sub-assembly brings in.
    void SetStateIn(const HsConfiguration* assemblyConfiguration, const HsComponentState& state);
    // The assembly's entry as it stands (a file's "nested"); for a component a
    // sub-assembly brings in only. An entry giving nothing is none.
    void SetEntryIn(const HsConfiguration* assemblyConfiguration, const HsComponentState& entry);
    // The configuration `to` starts with the states `from` holds; for a new configuration.
    static void CopyStates(const HsDocument& assembly, const HsConfiguration* from, const HsConfiguration* to);
    // The referenced configuration in the assembly's active configuration.
    std::wstring Configuration() const;
    std::wstring ConfigurationIn(const std::wstring& assemblyConfiguration) const;
    void SetConfigurationIn(const std::wstring& assemblyConfiguration, const std::wstring& configuration);
    void SetTransform(const HsXform& x) { transform_ = x; }
    void SetSkippedIn(const std::wstring& assemblyConfiguration, bool skipped);
    void SetSkippedIn(const HsConfiguration* assemblyConfiguration, bool skipped);
    bool IsSkippedIn(const std::wstring& assemblyConfiguration) const;
    void SetState(LONG state) { state_ = state; }
    // Renames the component; the assembly reports it with the component's state.
    void Rename(const std::wstring& name);
    void SetResolved(bool resolved) { resolved_ = resolved; }
    int PrepareCalls() const { return prepareCalls_; }
    int FollowUpCalls() const { return followUpCalls_; }
    // Components below this one, depth first.
    size_t CountBelow() const;
    // The component below this one that shows `own`, a component of the document this one
    // shows (the same places among the children at each level); null where there is none.
    const HsComponent* Showing(const HsComponent* own) const;
    HsComponent* FindChild(const std::wstring& name) const;

private:
    struct Label;
    class EntryWalk;
    // Copies the components of the source below this one, once.
    void ShowSource() const;
    // What the assembly holds for the component in the configuration: a state of its own
    // component, an entry for a copy; null for none.
    const HsComponentState* HeldIn(const HsConfiguration* assemblyConfiguration) const;
    HsComponentState OwnStateIn(const HsConfiguration* assemblyConfiguration) const;
    HsComponentState StateBy(const HsConfiguration* assemblyConfiguration, bool withOwnEntry) const;
    // The component `levels` above this one.
    const HsComponent* Up(int levels) const;
    // This component as the tree of the document that `shower` (a component of this
    // assembly above it) shows has it, where that tree has made it; null else.
    const HsComponent* SameBelow(const HsComponent* shower) const;
    void Hold(const HsConfiguration* assemblyConfiguration, const HsComponentState& state);

    HsDocument* assembly_;
    HsComponent* parent_;
    std::wstring name_;
    HsDocument* model_;
    HsComponentState made_;
    // What the assembly holds for the component, by configuration (owned by assembly_):
    // states of its own component, entries for a copy.
    std::unordered_map<const HsConfiguration*, HsComponentState> states_;
    // On the root: the components of the assembly holding states or entries, and the
    // depths below the root of the copies that hold or held entries, ascending (a state
    // is worked out without looking for entries where there are none; an entry is only
    // looked for as far below a document's shower as its document holds them).
    std::vector<HsComponent*> holders_;
    std::vector<int> entryDepths_;
    int depth_ = 0;     // below the root
    size_t index_ = 0;  // among the parent's children
    mutable std::vector<HsOwned<HsComponent>> children_;
    mutable const HsComponent* shownFrom_ = nullptr; // not copied yet
    // A copy's original: the sub-assembly document's own component it shows.
    const HsComponent* origin_ = nullptr;
    // Lower-case name -> first child of that name, for the first childrenIndexed_
    // children: a flat assembly's paths are looked up among thousands of components.
    mutable std::unordered_map<std::wstring, HsComponent*> childIndex_;
    mutable size_t childrenIndexed_ = 0;
    HsXform transform_;
    LONG state_ = 0;
    bool resolved_ = true;
    bool fromSubAssembly_ = false;
    int prepareCalls_ = 0;
    int followUpCalls_ = 0;
    std::shared_ptr<const Label> label_; // the full name when made, for audit reports
};

class HsMate;

// One end of a mate: the entity of a component's part it names, which it keeps valid
// through the part's rebuilds for as long as the mate lasts (a rebuild answers the
// mate's old face from the shape it was made for rather than freeing it); or the first
// face a feature of the part makes, found when the end is read, in the configuration the
// component is shown in where its mate is read.
class HsMateEntity : public HsComObject<IKvMateEntity> {
public:
    HsMateEntity(IDispatch* reference, HsComponent* component, LONG type);
    HsMateEntity(const HsMate* mate, std::wstring feature, HsComponent* component, LONG type);
    HRESULT GetReference(IDispatch** entity) override;
    HRESULT GetComponent(IKvComponent** component) override;
    HRESULT GetSelectionType(LONG* type) override;
    // The same end of another reading of its mate.
    HsOwned<HsMateEntity> ReadBy(const HsMate* mate) const;

private:
    IDispatch* reference_ = nullptr;
    std::shared_ptr<const void> keep_; // what keeps a B-rep reference alive; null for others
    const HsMate* mate_ = nullptr;
    std::wstring feature_; // the end is this feature's first face
    HsComponent* component_;
    LONG type_;
};

// The specific object of a mate feature. Read through a component of the active document
// that shows the mate's assembly, it is a reading of its own for that component, whose
// ends are read in the configurations their components are shown in below it, as the
// states of components are worked out (walking down from the top); read in its own
// assembly, in that assembly's active configuration.
class HsMate : public HsComObject<IKvMate> {
public:
    HsMate() : HsComObject("Mate") {}
    HRESULT GetEntityCount(LONG* count) override;
    HRESULT GetEntity(LONG index, IKvMateEntity** entity) override;
    void AddEntity(IDispatch* reference, HsComponent* component, LONG type);
    void AddFaceOf(const std::wstring& feature, HsComponent* component, LONG type);
    // The reading of the mate through `shower` (itself for none).
    HsMate* ReadThrough(const HsComponent* shower);
    // Where this reading shows an end's component (one of the mate's assembly): the
    // component showing it below the shower while the shower's assembly is the active
    // document, else the end's component itself.
    const HsComponent* Shown(const HsComponent* component) const;

private:
    std::vector<HsOwned<HsMateEntity>> entities_;
    // A reading's shower, kept by name as a feature's context is: its assembly may close
    // first (the pointer is only compared).
    const HsDocument* showerAssembly_ = nullptr;
    std::wstring showerPath_;
    std::map<std::pair<const HsDocument*, std::wstring>, HsOwned<HsMate>> readings_; // by lower-case path
};
