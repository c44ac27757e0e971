// A feature of a simulated document's tree, with its sub-objects and textures.
//
// A feature belongs to its document (top level) or to its parent feature (a
// sub-feature). It keeps its committed values, its suppression per configuration
// (by configuration name, ignoring case), its status, and the objects it stands
// for (a sketch, a mate, or any host object the fixture gives it).
#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/HostFeatures.h"
#include "hostsim/HsFeatureData.h"
#include "hostsim/HsObject.h"

class HsComponent;
class HsDocument;

class HsSubObject : public HsComObject<IKvSubObject> {
public:
    HsSubObject(bool flag, IDispatch* specific)
        : HsComObject("SubObject"), flag_(flag), specific_(specific) {}
    HRESULT GetFlag(VARIANT_BOOL* flag) override;
    HRESULT GetSpecificObject(IDispatch** object) override;

private:
    bool flag_;
    IDispatch* specific_;
};

struct HsTextureData {
    std::wstring name;
    std::wstring resolved; // what a look-up of the name gives; "" when it finds nothing
    double value = 0.0;
    double angleDegrees = 0.0;
    bool option = false;
};

class HsTexture : public HsComObject<IKvTexture> {
public:
    explicit HsTexture(HsTextureData data) : HsComObject("Texture"), data_(std::move(data)) {}
    std::string AuditLabel() const override;
    HRESULT GetName(BSTR* name) override;
    HRESULT LookUp(BSTR name, VARIANT_BOOL* found, BSTR* resolved) override;
    HRESULT GetValue(double* value) override;
    HRESULT GetAngleDegrees(double* degrees) override;
    HRESULT GetOption(VARIANT_BOOL* option) override;

private:
    HsTextureData data_;
};

class HsFeature : public HsComObject<IFeature, IKvEntity, IKvNamedEntity> {
public:
    HsFeature(HsDocument* document, HsFeature* parent, std::wstring name, std::wstring typeName);
    std::string AuditLabel() const override;

    // IFeature (GetName serves IKvNamedEntity too)
    HRESULT GetName(BSTR* name) override;
    HRESULT SetName(BSTR name, VARIANT_BOOL* done) override;
    HRESULT GetTypeName(BSTR* typeName) override;
    HRESULT GetNextFeature(IFeature** next) override;
    HRESULT GetStatus(LONG* status) override;
    HRESULT GetFlag(VARIANT_BOOL* flag) override;
    HRESULT GetDefinition(IDispatch** definition) override;
    HRESULT ApplyDefinition(IDispatch* data, IDispatch* document, IDispatch* component,
                            VARIANT_BOOL* done) override;
    HRESULT IsSuppressed(VARIANT_BOOL* suppressed) override;
    HRESULT GetSuppression(LONG option, LONG count, const BSTR* names, VARIANT_BOOL* states) override;
    HRESULT SetSuppression(LONG action, LONG option, LONG count, const BSTR* names,
                           VARIANT_BOOL* done) override;
    HRESULT GetFirstSubFeature(IFeature** child) override;
    HRESULT GetNextSubFeature(IFeature** sibling) override;
    HRESULT GetSubFeatureCount(LONG* count) override;
    HRESULT GetSubFeatures(LONG capacity, IFeature** children, LONG* filled) override;
    HRESULT GetParentCount(LONG* count) override;
    HRESULT GetParents(LONG capacity, IFeature** parents, LONG* filled) override;
    HRESULT GetRelatedCount(LONG* count) override;
    HRESULT GetRelated(LONG capacity, IFeature** features, LONG* filled) override;
    HRESULT GetChildCount(LONG* count) override;
    HRESULT GetChildren(LONG capacity, IFeature** children, LONG* filled) override;
    HRESULT GetSpecificObject(IDispatch** object) override;
    HRESULT GetSubObjectCount(LONG* count) override;
    HRESULT GetSubObjects(LONG capacity, IDispatch** objects, LONG* filled) override;
    HRESULT GetFaceCount(LONG* count) override;
    HRESULT GetFaces(LONG capacity, IFace** faces, LONG* filled) override;
    HRESULT GetMaterialValues(LONG capacity, double* values, LONG* status) override;
    HRESULT SetMaterialValues(LONG count, const double* values, VARIANT_BOOL* done) override;
    HRESULT GetTexture(BSTR configuration, IKvTexture** texture) override;
    HRESULT SetTexture(BSTR configuration, BSTR textureName, VARIANT_BOOL* done) override;
    HRESULT Select(VARIANT_BOOL append, LONG mark, VARIANT_BOOL* done) override;
    // IKvEntity
    HRESULT GetSelectionType(LONG* type) override;
    HRESULT GetDescription(BSTR* text) override;
    HRESULT SelectEntity(VARIANT_BOOL append, VARIANT_BOOL* done) override;

    // For the simulated host and its fixtures.
    HsDocument* Document() const { return document_; }
    HsFeature* Parent() const { return parent_; }
    const std::wstring& Name() const { return name_; }
    const std::wstring& TypeName() const { return typeName_; }
    LONG Status() const { return status_; }
    void SetStatus(LONG status) { status_ = status; }
    void SetFlag(bool flag) { flag_ = flag; }
    HsValues& Values() { return values_; }
    // A feature without definition answers GetDefinition with S_OK and null.
    void SetHasDefinition(bool has) { hasDefinition_ = has; }
    // Suppressed in the configuration, by its own state or through its parent.
    bool IsSuppressedIn(const std::wstring& configuration) const;
    // Its own state there, whatever its parent's.
    bool IsSuppressedItselfIn(const std::wstring& configuration) const;
    void SetSuppressedIn(const std::wstring& configuration, bool suppressed);
    // Built now: not suppressed in the active configuration (nor its parent), not rolled back.
    bool IsBuilt() const;
    HsFeature* AddSubFeature(const std::wstring& name, const std::wstring& typeName);
    const std::vector<HsOwned<HsFeature>>& SubFeatures() const { return subFeatures_; }
    void AddParent(HsFeature* parent);
    // Adds a feature to this one's related features (cycles allowed, as a host may have).
    void AddRelated(HsFeature* feature) { related_.push_back(feature); }
    // The object the feature stands for; owned when given as HsOwned.
    void SetSpecificObject(IDispatch* object) { specific_ = object; }
    IDispatch* SpecificObject() const { return specific_; }
    template <class T> T* OwnSpecificObject(HsOwned<T> object) {
        T* raw = object.get();
        specific_ = raw->AsDispatch();
        ownedSpecific_ = HsOwned<HsObject>(object.release());
        return raw;
    }
    void AddSubObject(bool flag, IDispatch* specific);
    void SetMaterial(const std::array<double, 9>& values) { material_ = values; }
    void SetTextureIn(const std::wstring& configuration, HsTextureData data);
    // The next sibling in the tree (top level or among the parent's sub-features).
    HsFeature* NextSibling() const;
    // The component through which the feature was last found. While that
    // component's assembly is the active document the feature acts in its context,
    // as the host's in-context feature does: it selects into the assembly with the
    // component and answers IsSuppressed for the component's configuration.
    // A walk carries its start's context: features handed on from this one (next,
    // sub-features) take it; the part document's own hand-outs clear it.
    void SetContext(HsComponent* component);
    HsFeature* TakeContextOf(const HsFeature* from);
    HsComponent* ActiveContext() const;
    // Position among its siblings (top level or the parent's sub-features).
    size_t Position() const { return position_; }
    void SetPosition(size_t position) { position_ = position; }

private:
    bool ResolveConfigurations(LONG option, LONG count, const BSTR* names,
                               std::vector<std::wstring>* out) const;

    HsDocument* document_;
    HsFeature* parent_;
    std::wstring name_;
    std::wstring typeName_;
    size_t position_ = 0;
    // Kept by name: the assembly may close first (its pointer is only compared).
    const HsDocument* contextAssembly_ = nullptr;
    std::wstring contextPath_;
    LONG status_ = 0;
    bool flag_ = true;
    bool hasDefinition_ = true;
    HsValues values_;
    std::set<std::wstring> suppressedIn_; // lower-case configuration names
    std::vector<HsOwned<HsFeature>> subFeatures_;
    std::vector<HsFeature*> parents_;
    std::vector<HsFeature*> children_;
    std::vector<HsFeature*> related_;
    IDispatch* specific_ = nullptr;
    HsOwned<HsObject> ownedSpecific_;
    std::vector<HsOwned<HsSubObject>> subObjects_;
    std::optional<std::array<double, 9>> material_;
    std::vector<std::pair<std::wstring, HsOwned<HsTexture>>> textures_; // lower-case configuration
};
