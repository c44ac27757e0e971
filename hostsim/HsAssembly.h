// Components and mates of a simulated assembly.
//
// The component tree hangs from the assembly's root component (the assembly
// itself, not listed as a component). A component shows a document the
// application has open (loaded when the assembly is built). Each configuration of
// the assembly has its own state of the component: the referenced configuration it
// shows and whether it is suppressed. A new assembly configuration starts with the
// states of the one it was made from without copying them: a configuration with no
// state of its own for a component reads its source's, and a source's state is handed
// to its copies before it changes.
// A component of a sub-assembly shows that document's components below it, copied
// one level at a time when first asked for (ShowChildrenOf), so that a deep nest of
// sub-assemblies costs time and memory linear in its components. Such a copy shows, in
// each assembly configuration, the state its original has in the sub-assembly's
// configuration that its parent shows there, unless the assembly sets one of its own.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/kvhost.h"
#include "hostsim/HsMath.h"
#include "hostsim/HsObject.h"

class HsConfiguration;
class HsDocument;

// A component's state in one assembly configuration.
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
    // States by assembly configuration; a name the assembly does not have reads the
    // state the component was made with, and setting it changes nothing.
    HsComponentState StateIn(const HsConfiguration* assemblyConfiguration) const;
    // The state a copy shows where its assembly sets none: its original's in the
    // configuration its parent shows (for the assembly's own components, StateIn).
    HsComponentState SubAssemblyStateIn(const HsConfiguration* assemblyConfiguration) const;
    void SetStateIn(const HsConfiguration* assemblyConfiguration, const HsComponentState& state);
    // The referenced configuration in the assembly's active configuration.
    std::wstring Configuration() const;
    std::wstring ConfigurationIn(const std::wstring& assemblyConfiguration) const;
    void SetConfigurationIn(const std::wstring& assemblyConfiguration, const std::wstring& configuration);
    void SetTransform(const HsXform& x) { transform_ = x; }
    void SetSkippedIn(const std::wstring& assemblyConfiguration, bool skipped);
    bool IsSkippedIn(const std::wstring& assemblyConfiguration) const;
    void SetState(LONG state) { state_ = state; }
    // Renames the component; the assembly reports it with the component's state.
    void Rename(const std::wstring& name);
    void SetResolved(bool resolved) { resolved_ = resolved; }
    int PrepareCalls() const { return prepareCalls_; }
    int FollowUpCalls() const { return followUpCalls_; }
    // Components below this one, depth first.
    size_t CountBelow() const;
    HsComponent* FindChild(const std::wstring& name) const;

private:
    struct Label;
    // Copies the components of the source below this one, once.
    void ShowSource() const;
    // The state the assembly set in the configuration or one it was made from; null for none.
    const HsComponentState* SetStateFor(const HsConfiguration* assemblyConfiguration) const;

    HsDocument* assembly_;
    HsComponent* parent_;
    std::wstring name_;
    HsDocument* model_;
    HsComponentState made_;
    // The states set in configurations, by configuration (owned by assembly_).
    std::unordered_map<const HsConfiguration*, HsComponentState> states_;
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

// One end of a mate: the entity of a component's part it names, which it keeps valid
// through the part's rebuilds for as long as the mate lasts (a rebuild answers the
// mate's old face from the shape it was made for rather than freeing it).
class HsMateEntity : public HsComObject<IKvMateEntity> {
public:
    HsMateEntity(IDispatch* reference, HsComponent* component, LONG type);
    HRESULT GetReference(IDispatch** entity) override;
    HRESULT GetComponent(IKvComponent** component) override;
    HRESULT GetSelectionType(LONG* type) override;

private:
    IDispatch* reference_;
    std::shared_ptr<const void> keep_; // what keeps a B-rep reference alive; null for others
    HsComponent* component_;
    LONG type_;
};

// The specific object of a mate feature.
class HsMate : public HsComObject<IKvMate> {
public:
    HsMate() : HsComObject("Mate") {}
    HRESULT GetEntityCount(LONG* count) override;
    HRESULT GetEntity(LONG index, IKvMateEntity** entity) override;
    void AddEntity(IDispatch* reference, HsComponent* component, LONG type);

private:
    std::vector<HsOwned<HsMateEntity>> entities_;
};
