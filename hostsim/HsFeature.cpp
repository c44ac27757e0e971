/*
 * Answers a feature's COM calls from fields held in memory: tree walks, definitions, suppression
 * per configuration, materials, textures, faces and selection. GetDefinition hands out a copy of
 * the values, the caller edits it, and ApplyDefinition checks it, commits it and rebuilds the
 * document. Name look-ups, the active configuration, rollback and rebuilding belong to the owning
 * document, so a feature relies on that document being alive. The component a feature was reached
 * through is stored on the feature itself; a walk passes it along, and ActiveContext decides at
 * each use whether it still counts.
 */
#include "hostsim/HsFeature.h"

#include <algorithm>
#include <unordered_set>

#include "hostsim/HsApplication.h"
#include "hostsim/HsAssembly.h"
#include "hostsim/HsDocument.h"
#include "hostsim/HsSketch.h"
#include "hostsim/HsText.h"

// ---- HsSubObject ----

HRESULT HsSubObject::GetFlag(VARIANT_BOOL* flag) {
    HS_CHECK_OUT(flag);
    HS_FAULT("IKvSubObject::GetFlag");
    *flag = flag_ ? 1 : 0;
    return S_OK;
}

HRESULT HsSubObject::GetSpecificObject(IDispatch** object) {
    HS_CHECK_OUT(object);
    HS_FAULT_OBJ("IKvSubObject::GetSpecificObject", object);
    // The caller receives its own reference and must release it. A sub-object that stands for
    // nothing answers S_OK with null.
    if (specific_) specific_->AddRef();
    *object = specific_;
    return S_OK;
}

// ---- HsTexture ----

std::string HsTexture::AuditLabel() const {
    return HsNarrow(data_.name);
}

HRESULT HsTexture::GetName(BSTR* name) {
    HS_CHECK_OUT(name);
    HS_FAULT("IKvTexture::GetName");
    *name = SysAllocString(data_.name.c_str());
    return S_OK;
}

// Found needs two things: the name asked for is this texture's own, and its data carries a
// resolved text. In every other case the answer is still S_OK, with found 0 and a null string, so
// callers test found and not the HRESULT.
HRESULT HsTexture::LookUp(BSTR name, VARIANT_BOOL* found, BSTR* resolved) {
    HS_CHECK_OUT(found);
    HS_CHECK_OUT(resolved);
    HS_FAULT("IKvTexture::LookUp");
    const bool known = HsSameText(HsText(name), data_.name) && !data_.resolved.empty();
    *found = known ? 1 : 0;
    *resolved = known ? SysAllocString(data_.resolved.c_str()) : nullptr;
    return S_OK;
}

HRESULT HsTexture::GetValue(double* value) {
    HS_CHECK_OUT(value);
    HS_FAULT("IKvTexture::GetValue");
    *value = data_.value;
    return S_OK;
}

HRESULT HsTexture::GetAngleDegrees(double* degrees) {
    HS_CHECK_OUT(degrees);
    HS_FAULT("IKvTexture::GetAngleDegrees");
    *degrees = data_.angleDegrees;
    return S_OK;
}

HRESULT HsTexture::GetOption(VARIANT_BOOL* option) {
    HS_CHECK_OUT(option);
    HS_FAULT("IKvTexture::GetOption");
    *option = data_.option ? 1 : 0;
    return S_OK;
}

// ---- HsFeature ----

// Hands on f in the context of the feature it was reached from (null: none).
static HsFeature* Carried(HsFeature* f, const HsFeature* from) {
    // The context is written onto f itself, not onto the pointer handed out. A feature reached by
    // two walks therefore keeps the context of the later one.
    return f ? f->TakeContextOf(from) : nullptr;
}

HsFeature::HsFeature(HsDocument* document, HsFeature* parent, std::wstring name, std::wstring typeName)
    : HsComObject("Feature"), document_(document), parent_(parent), name_(std::move(name)),
      typeName_(std::move(typeName)) {}

std::string HsFeature::AuditLabel() const {
    return HsNarrow(name_);
}

HRESULT HsFeature::GetName(BSTR* name) {
    HS_CHECK_OUT(name);
    HS_FAULT("IFeature::GetName");
    *name = SysAllocString(name_.c_str());
    return S_OK;
}

HRESULT HsFeature::SetName(BSTR name, VARIANT_BOOL* done) {
    HS_CHECK_OUT(done);
    HS_FAULT("IFeature::SetName");
    const std::wstring text = HsText(name);
    // Finding this very feature under the new text is no clash, so setting the name it already has
    // succeeds. An empty name, or one held by another feature, is refused with done 0 and S_OK,
    // and nothing changes.
    HsFeature* other = document_->FindFeatureByName(text);
    if (text.empty() || (other && other != this)) {
        *done = 0;
        return S_OK;
    }
    // The index is given the old name along with the new one, so this has to run before name_ is
    // overwritten.
    document_->RenameInIndex(this, name_, text);
    name_ = text;
    document_->SetDirty(true);
    *done = 1;
    return S_OK;
}

HRESULT HsFeature::GetTypeName(BSTR* typeName) {
    HS_CHECK_OUT(typeName);
    HS_FAULT("IFeature::GetTypeName");
    *typeName = SysAllocString(typeName_.c_str());
    return S_OK;
}

HsFeature* HsFeature::NextSibling() const {
    // Top-level features are ordered by the document, sub-features by their parent's list. There
    // position_ must equal the feature's index in the list: with three sub-features, position 0
    // leads to index 1, and position 2 gives null because 3 is not below 3.
    if (!parent_) return document_->NextTopLevel(this);
    const auto& list = parent_->subFeatures_;
    return position_ + 1 < list.size() ? list[position_ + 1].get() : nullptr;
}

HRESULT HsFeature::GetNextFeature(IFeature** next) {
    HS_CHECK_OUT(next);
    HS_FAULT_OBJ("IFeature::GetNextFeature", next);
    return HsHandOut<IFeature>(Carried(NextSibling(), this), next);
}

HRESULT HsFeature::GetStatus(LONG* status) {
    HS_CHECK_OUT(status);
    HS_FAULT("IFeature::GetStatus");
    *status = status_;
    return S_OK;
}

HRESULT HsFeature::GetFlag(VARIANT_BOOL* flag) {
    HS_CHECK_OUT(flag);
    HS_FAULT("IFeature::GetFlag");
    *flag = flag_ ? 1 : 0;
    return S_OK;
}

HRESULT HsFeature::GetDefinition(IDispatch** definition) {
    HS_CHECK_OUT(definition);
    HS_FAULT_OBJ("IFeature::GetDefinition", definition);
    // Having no definition is an ordinary answer and not an error, so callers must test the
    // pointer as well as the HRESULT.
    if (!hasDefinition_) {
        *definition = nullptr;
        return S_OK;
    }
    // Each definition is a working copy; nothing reaches the feature before ApplyDefinition.
    *definition = HsMakeTransient<HsFeatureDefinition>(this, typeName_, values_)->AsDispatch();
    return S_OK;
}

HRESULT HsFeature::ApplyDefinition(IDispatch* data, IDispatch* document, IDispatch*, VARIANT_BOOL* done) {
    HS_CHECK_OUT(done);
    // Accepts the definition object itself or one of its data views. Arguments are judged before
    // the fault point, so a bad call gives E_INVALIDARG whatever fault is set. A definition taken
    // from another feature is refused even when the type is the same; the document is only tested
    // for null and the component is ignored.
    HsFeatureDefinition* definition = HsFeatureDefinition::From(data);
    if (!definition || definition->Feature() != this || !document) return E_INVALIDARG;
    HS_FAULT("IFeature::ApplyDefinition");
    const HsFeatureType* type = HsFeatureTypes::Find(typeName_);
    // A nonzero answer from the type's check becomes this feature's status, and the committed
    // values stay as they were. A type name that is not declared has no check, so its values are
    // accepted as given.
    const LONG refused = type ? type->Check(definition->Values()) : 0;
    if (refused != 0) {
        status_ = refused;
        document_->FireFeatureChanged();
        *done = 0;
        return S_OK;
    }
    // Features already in error before the change do not fail it: the rebuild fails
    // the change only when this feature, or one that was sound, ends in error.
    std::unordered_set<const HsFeature*> inError;
    // This snapshot must be taken before status_ is cleared and the rebuild runs, since both can
    // change who is in error.
    for (const auto& f : document_->Features())
        if (f->Status() != 0) inError.insert(f.get());
    // From here the values are committed. A rebuild that fails afterwards turns done to 0 but does
    // not bring the earlier values back.
    values_ = definition->Values();
    status_ = 0;
    document_->SetDirty(true);
    document_->FireFeatureChanged();
    bool rebuilt = document_->Rebuild();
    if (!rebuilt) {
        // Judges the failed rebuild again by new errors only. If A was in error before and only A
        // is in error now, the change succeeds; if B, which was sound, now has a status other than
        // 0, it fails.
        rebuilt = true;
        for (const auto& f : document_->Features())
            if (f->Status() != 0 && !inError.count(f.get())) rebuilt = false;
    }
    *done = rebuilt && status_ == 0 ? 1 : 0;
    return S_OK;
}

bool HsFeature::IsSuppressedIn(const std::wstring& configuration) const {
    // Suppression is inherited: the question climbs parent by parent and stops at the first one
    // suppressed in the configuration. A sub-feature can thus be suppressed without an entry of
    // its own.
    if (parent_ && parent_->IsSuppressedIn(configuration)) return true;
    return IsSuppressedItselfIn(configuration);
}

bool HsFeature::IsSuppressedItselfIn(const std::wstring& configuration) const {
    // Names are stored in lower case, so the question has to be lowered too. The empty test spares
    // that conversion for a feature with no suppression at all.
    return !suppressedIn_.empty() && suppressedIn_.count(HsLower(configuration)) != 0;
}

void HsFeature::SetSuppressedIn(const std::wstring& configuration, bool suppressed) {
    if (suppressed)
        suppressedIn_.insert(HsLower(configuration));
    else
        suppressedIn_.erase(HsLower(configuration));
}

bool HsFeature::IsBuilt() const {
    // Rollback is asked of the top-level ancestor: for a sub-feature two levels down, the loop
    // climbs twice and the document is asked about that top feature. Suppression needs no such
    // climb here because IsSuppressedIn goes through the parents itself.
    const HsFeature* top = this;
    while (top->parent_)
        top = top->parent_;
    return !IsSuppressedIn(document_->ActiveConfigName()) && !document_->IsRolledBack(top);
}

void HsFeature::SetContext(HsComponent* component) {
    // Keeps the assembly and the component's full name instead of the component pointer, so
    // ActiveContext can look the component up afresh. A null component clears both.
    contextAssembly_ = component ? component->Assembly() : nullptr;
    contextPath_ = component ? component->FullName() : std::wstring();
}

HsFeature* HsFeature::TakeContextOf(const HsFeature* from) {
    contextAssembly_ = from ? from->contextAssembly_ : nullptr;
    contextPath_ = from ? from->contextPath_ : std::wstring();
    return this;
}

HsComponent* HsFeature::ActiveContext() const {
    HsApplication* app = document_->App();
    // The stored assembly pointer is compared and not followed; the look-up below goes through the
    // application's active document, which is the same object once the comparison holds.
    if (!contextAssembly_ || !app || app->ActiveDocument() != contextAssembly_) return nullptr;
    HsComponent* component = app->ActiveDocument()->FindComponentByPath(contextPath_);
    // The path may by now lead to a component that shows another document. Such a component is no
    // context for this feature, so the answer is null, as it is when the path finds nothing.
    return component && component->Model() == document_ ? component : nullptr;
}

HRESULT HsFeature::IsSuppressed(VARIANT_BOOL* suppressed) {
    HS_CHECK_OUT(suppressed);
    HS_FAULT("IFeature::IsSuppressed");
    const HsComponent* context = ActiveContext();
    *suppressed = IsSuppressedIn(context ? context->Configuration() : document_->ActiveConfigName()) ? 1 : 0;
    return S_OK;
}

// Turns a configuration option into a list of names and returns false when the arguments don't fit
// it. The list may be partly filled by then, so callers must drop it on false.
bool HsFeature::ResolveConfigurations(LONG option, LONG count, const BSTR* names,
                                      std::vector<std::wstring>* out) const {
    switch (option) {
    case kvConfigThis:
        if (count != 1) return false;
        out->push_back(document_->ActiveConfigName());
        return true;
    case kvConfigAll:
        *out = document_->ConfigNames();
        // The caller's count must match the document exactly: with three configurations, 3 is
        // accepted and 2 or 4 is refused. GetSuppression relies on this, as it writes one state
        // per configuration into the caller's array.
        return count == LONG(out->size());
    case kvConfigSpecific:
        if (count < 1 || !names) return false;
        for (LONG i = 0; i < count; ++i) {
            const HsConfiguration* c = document_->FindConfig(HsText(names[i]));
            if (!c) return false;
            // Takes the name as the document's configuration holds it, not the caller's text. One
            // unknown name refuses the whole request.
            out->push_back(c->name);
        }
        return true;
    default:
        return false;
    }
}

HRESULT HsFeature::GetSuppression(LONG option, LONG count, const BSTR* names, VARIANT_BOOL* states) {
    HS_CHECK_OUT(states);
    std::vector<std::wstring> configs;
    if (!ResolveConfigurations(option, count, names, &configs)) return E_INVALIDARG;
    HS_FAULT("IFeature::GetSuppression");
    // States come in the order of the resolved names and include what is inherited from parents.
    // SetSuppression writes only the feature's own state, so a sub-feature just unsuppressed still
    // reads 1 while its parent is suppressed.
    for (size_t i = 0; i < configs.size(); ++i)
        states[i] = IsSuppressedIn(configs[i]) ? 1 : 0;
    return S_OK;
}

HRESULT HsFeature::SetSuppression(LONG action, LONG option, LONG count, const BSTR* names,
                                  VARIANT_BOOL* done) {
    HS_CHECK_OUT(done);
    // All names are resolved before any state is written, so a bad name among good ones changes
    // nothing.
    std::vector<std::wstring> configs;
    if ((action != kvSuppress && action != kvUnsuppress) ||
        !ResolveConfigurations(option, count, names, &configs))
        return E_INVALIDARG;
    HS_FAULT("IFeature::SetSuppression");
    for (const std::wstring& c : configs)
        SetSuppressedIn(c, action == kvSuppress);
    document_->SetDirty(true);
    document_->FireSuppressionChanged();
    // Runs after all configurations are written, so one rebuild covers them together. Its result
    // is not passed on: done says that the states were set, not that the features are free of
    // errors.
    document_->Rebuild();
    *done = 1;
    return S_OK;
}

HRESULT HsFeature::GetFirstSubFeature(IFeature** child) {
    HS_CHECK_OUT(child);
    HS_FAULT_OBJ("IFeature::GetFirstSubFeature", child);
    return HsHandOut<IFeature>(Carried(subFeatures_.empty() ? nullptr : subFeatures_.front().get(), this), child);
}

HRESULT HsFeature::GetNextSubFeature(IFeature** sibling) {
    HS_CHECK_OUT(sibling);
    HS_FAULT_OBJ("IFeature::GetNextSubFeature", sibling);
    // Without the parent test, a top-level feature would go on to the next top-level one, because
    // NextSibling serves both levels. Here it must answer null.
    return HsHandOut<IFeature>(Carried(parent_ ? NextSibling() : nullptr, this), sibling);
}

// Gives plain pointers to owned features in list order. Ownership stays with the source list, so
// the result is good only while those features live.
template <class Owned> static std::vector<HsFeature*> Raw(const std::vector<Owned>& list) {
    std::vector<HsFeature*> out;
    for (const auto& f : list)
        out.push_back(&*f);
    return out;
}

// Count and count/list answers over a list of features; op names the fault point.
static HRESULT CountOut(const char* op, size_t size, LONG* count) {
    HS_CHECK_OUT(count);
    HS_FAULT(op);
    *count = LONG(size);
    return S_OK;
}

static HRESULT ListOut(const char* op, const std::vector<HsFeature*>& list, LONG capacity, IFeature** out,
                       LONG* filled) {
    HS_CHECK_OUT(out);
    HS_CHECK_OUT(filled);
    HS_FAULT(op);
    *filled = HsFillList<IFeature>(list, capacity, out);
    return S_OK;
}

HRESULT HsFeature::GetSubFeatureCount(LONG* count) {
    return CountOut("IFeature::GetSubFeatureCount", subFeatures_.size(), count);
}

HRESULT HsFeature::GetSubFeatures(LONG capacity, IFeature** children, LONG* filled) {
    return ListOut("IFeature::GetSubFeatures", Raw(subFeatures_), capacity, children, filled);
}

HRESULT HsFeature::GetParentCount(LONG* count) {
    return CountOut("IFeature::GetParentCount", parents_.size(), count);
}

HRESULT HsFeature::GetParents(LONG capacity, IFeature** parents, LONG* filled) {
    return ListOut("IFeature::GetParents", parents_, capacity, parents, filled);
}

HRESULT HsFeature::GetChildCount(LONG* count) {
    return CountOut("IFeature::GetChildCount", children_.size(), count);
}

HRESULT HsFeature::GetRelatedCount(LONG* count) {
    return CountOut("IFeature::GetRelatedCount", related_.size(), count);
}

HRESULT HsFeature::GetRelated(LONG capacity, IFeature** features, LONG* filled) {
    return ListOut("IFeature::GetRelated", related_, capacity, features, filled);
}

HRESULT HsFeature::GetChildren(LONG capacity, IFeature** children, LONG* filled) {
    return ListOut("IFeature::GetChildren", children_, capacity, children, filled);
}

HRESULT HsFeature::GetSpecificObject(IDispatch** object) {
    HS_CHECK_OUT(object);
    HS_FAULT_OBJ("IFeature::GetSpecificObject", object);
    // Starts from the stored object, which may be null; the mate case below replaces it for this
    // call only and leaves specific_ untouched.
    IDispatch* specific = specific_;
    // A mate reached through a component showing its assembly reads its ends as shown there.
    if (auto* mate = dynamic_cast<HsMate*>(ownedSpecific_.get()))
        specific = mate->ReadThrough(ActiveContext())->AsDispatch();
    // The reference added here belongs to the caller.
    if (specific) specific->AddRef();
    *object = specific;
    return S_OK;
}

HRESULT HsFeature::GetSubObjectCount(LONG* count) {
    return CountOut("IFeature::GetSubObjectCount", subObjects_.size(), count);
}

HRESULT HsFeature::GetSubObjects(LONG capacity, IDispatch** objects, LONG* filled) {
    HS_CHECK_OUT(objects);
    HS_CHECK_OUT(filled);
    HS_FAULT("IFeature::GetSubObjects");
    LONG n = 0;
    for (const auto& s : subObjects_) {
        // Stops at the caller's capacity: three sub-objects with capacity 2 give filled 2, and a
        // capacity of zero or less writes nothing.
        if (n >= capacity) break;
        objects[n++] = s->Hand<IKvSubObject>();
    }
    *filled = n;
    return S_OK;
}

HRESULT HsFeature::GetFaceCount(LONG* count) {
    HS_CHECK_OUT(count);
    HS_FAULT("IFeature::GetFaceCount");
    // A document without geometry, or a feature that is suppressed or rolled back, has zero faces
    // and not an error. GetFaces applies the same test, so the two agree on when there are none.
    HsPartGeometry* g = document_->Geometry();
    *count = g && IsBuilt() ? g->FeatureFaceCount(*this) : 0;
    return S_OK;
}

HRESULT HsFeature::GetFaces(LONG capacity, IFace** faces, LONG* filled) {
    HS_CHECK_OUT(faces);
    HS_CHECK_OUT(filled);
    HS_FAULT("IFeature::GetFaces");
    HsPartGeometry* g = document_->Geometry();
    *filled = g && IsBuilt() && capacity > 0 ? g->GetFeatureFaces(*this, capacity, faces) : 0;
    return S_OK;
}

HRESULT HsFeature::GetMaterialValues(LONG capacity, double* values, LONG* status) {
    HS_CHECK_OUT(values);
    HS_CHECK_OUT(status);
    HS_FAULT("IFeature::GetMaterialValues");
    // Status 1 means that no material was set, and the caller's array is left as it was.
    if (!material_) {
        *status = 1;
        return S_OK;
    }
    // The clamp keeps the copy within the nine stored values: capacity 4 copies the first four, 12
    // copies nine, and a negative one copies none. Status is 0 in all three cases, so it does not
    // tell that the copy was cut short.
    std::copy(material_->begin(), material_->begin() + std::clamp<LONG>(capacity, 0, 9), values);
    *status = 0;
    return S_OK;
}

HRESULT HsFeature::SetMaterialValues(LONG count, const double* values, VARIANT_BOOL* done) {
    HS_CHECK_OUT(done);
    // The nine values are set together or not at all; any other count is refused before the stored
    // material is touched.
    if (!values || count != 9) return E_INVALIDARG;
    HS_FAULT("IFeature::SetMaterialValues");
    // The optional has to hold an array before begin() may be used on it.
    material_.emplace();
    std::copy(values, values + 9, material_->begin());
    document_->SetDirty(true);
    *done = 1;
    return S_OK;
}

HRESULT HsFeature::GetTexture(BSTR configuration, IKvTexture** texture) {
    HS_CHECK_OUT(texture);
    HS_FAULT_OBJ("IFeature::GetTexture", texture);
    std::wstring config = HsText(configuration);
    // An empty configuration name means the active one, here and in SetTexture. A configuration
    // without a texture answers S_OK with null.
    if (config.empty()) config = document_->ActiveConfigName();
    for (auto& t : textures_)
        if (t.first == HsLower(config)) return HsHandOut<IKvTexture>(t.second.get(), texture);
    *texture = nullptr;
    return S_OK;
}

HRESULT HsFeature::SetTexture(BSTR configuration, BSTR textureName, VARIANT_BOOL* done) {
    HS_CHECK_OUT(done);
    HS_FAULT("IFeature::SetTexture");
    std::wstring config = HsText(configuration);
    if (config.empty()) config = document_->ActiveConfigName();
    // Keeps textures from being stored under a configuration the document doesn't have; the
    // refusal is done 0 with S_OK.
    if (!document_->FindConfig(config)) {
        *done = 0;
        return S_OK;
    }
    // Only the name is filled in. The resolved text stays empty, so LookUp on a texture set this
    // way answers not found, and value, angle and option keep their defaults.
    HsTextureData data;
    data.name = HsText(textureName);
    SetTextureIn(config, data);
    *done = 1;
    return S_OK;
}

void HsFeature::SetTextureIn(const std::wstring& configuration, HsTextureData data) {
    // There is one entry per configuration whatever the case of its name: setting "Default" and
    // then "DEFAULT" replaces the first texture and adds no second entry. GetTexture relies on
    // these lower-case keys.
    const std::wstring key = HsLower(configuration);
    for (auto& t : textures_)
        if (t.first == key) {
            t.second = HsMakeOwned<HsTexture>(std::move(data));
            return;
        }
    textures_.emplace_back(key, HsMakeOwned<HsTexture>(std::move(data)));
}

HRESULT HsFeature::Select(VARIANT_BOOL append, LONG mark, VARIANT_BOOL* done) {
    HS_CHECK_OUT(done);
    HS_FAULT("IFeature::Select");
    HsComponent* context = ActiveContext();
    // In context, the selection goes into the assembly together with the component; otherwise it
    // goes into the feature's own document with a null component.
    HsDocument* in = context ? context->Assembly() : document_;
    *done = in->Select(static_cast<IFeature*>(this), append != 0, mark, context) ? 1 : 0;
    return S_OK;
}

HRESULT HsFeature::GetSelectionType(LONG* type) {
    HS_CHECK_OUT(type);
    HS_FAULT("IKvEntity::GetSelectionType");
    // A sketch feature is selected as the sketch it stands for.
    *type = dynamic_cast<HsSketch*>(specific_) ? kvSelSketch : kvSelFeature;
    return S_OK;
}

HRESULT HsFeature::GetDescription(BSTR* text) {
    HS_CHECK_OUT(text);
    *text = SysAllocString(L"Feature");
    return S_OK;
}

HRESULT HsFeature::SelectEntity(VARIANT_BOOL append, VARIANT_BOOL* done) {
    return Select(append, 0, done);
}

HsFeature* HsFeature::AddSubFeature(const std::wstring& name, const std::wstring& typeName) {
    subFeatures_.push_back(HsMakeOwned<HsFeature>(document_, this, name, typeName));
    HsFeature* sub = subFeatures_.back().get();
    // NextSibling depends on this matching the index in subFeatures_, so sub-features are appended
    // and numbered in one step. The parent keeps ownership; the returned pointer is only for use.
    sub->position_ = subFeatures_.size() - 1;
    document_->AddToIndex(sub);
    return sub;
}

void HsFeature::AddParent(HsFeature* parent) {
    // Records the link on both sides, so that GetParents here and GetChildren on the parent agree.
    // Neither side owns the other, and adding the same parent twice lists it twice.
    parents_.push_back(parent);
    parent->children_.push_back(this);
}

void HsFeature::AddSubObject(bool flag, IDispatch* specific) {
    // The sub-object keeps the bare pointer without taking a reference, so whoever passes specific
    // must keep it alive as long as it can be handed out.
    subObjects_.push_back(HsMakeOwned<HsSubObject>(flag, specific));
}
