#include "hostsim/HsDocument.h"

#include <algorithm>
#include <cwctype>

#include "hostsim/HsApplication.h"
#include "hostsim/HsAssembly.h"
#include "hostsim/HsSketch.h"
#include "hostsim/brep/HsBrepEnum.h"

static std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

std::wstring HsLower(const std::wstring& text) {
    std::wstring out = text;
    for (wchar_t& c : out)
        c = wchar_t(std::towlower(c));
    return out;
}

bool HsSameText(const std::wstring& a, const std::wstring& b) {
    return HsLower(a) == HsLower(b);
}

static const IID& EventIidOf(KvDocType type) {
    switch (type) {
    case kvDocAssembly:
        return DIID_DKvAssemblyEvents;
    case kvDocDrawing:
        return DIID_DKvDrawingEvents;
    default:
        return DIID_DKvPartEvents;
    }
}

static std::wstring TitleOfPath(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of(L'.');
    return dot == std::wstring::npos ? name : name.substr(0, dot);
}

// The first component below under that shows doc, depth first.
static HsComponent* ComponentShowing(HsComponent* under, const HsDocument* doc) {
    for (const auto& c : under->Children()) {
        if (c->Model() == doc) return c.get();
        if (HsComponent* deeper = ComponentShowing(c.get(), doc)) return deeper;
    }
    return nullptr;
}

// ---- HsConfiguration ----

HsConfiguration::HsConfiguration(HsDocument* document, std::wstring configName)
    : HsComObject("Configuration"), name(std::move(configName)), document_(document) {}

std::string HsConfiguration::AuditLabel() const {
    return Narrow(name);
}

static HRESULT TextOut(const std::wstring& text, BSTR* out) {
    *out = SysAllocString(text.c_str());
    return S_OK;
}

// Hands out the names of items, as many as the caller's array holds.
template <class Items, class NameOf>
static HRESULT NamesOut(const Items& items, NameOf nameOf, LONG capacity, BSTR* names, LONG* filled) {
    LONG n = 0;
    for (const auto& item : items) {
        if (n >= capacity) break;
        names[n++] = SysAllocString(nameOf(item).c_str());
    }
    *filled = n;
    return S_OK;
}

HRESULT HsConfiguration::GetName(BSTR* out) {
    HS_CHECK_OUT(out);
    HS_FAULT("IKvConfiguration::GetName");
    return TextOut(name, out);
}

HRESULT HsConfiguration::GetComment(BSTR* out) {
    HS_CHECK_OUT(out);
    HS_FAULT("IKvConfiguration::GetComment");
    return TextOut(comment, out);
}

HRESULT HsConfiguration::GetAlternateName(BSTR* out) {
    HS_CHECK_OUT(out);
    HS_FAULT("IKvConfiguration::GetAlternateName");
    return TextOut(alternateName, out);
}

HRESULT HsConfiguration::GetDescription(BSTR* out) {
    HS_CHECK_OUT(out);
    HS_FAULT("IKvConfiguration::GetDescription");
    return TextOut(description, out);
}

HRESULT HsConfiguration::GetParentName(BSTR* out) {
    HS_CHECK_OUT(out);
    HS_FAULT("IKvConfiguration::GetParentName");
    return TextOut(parentName, out);
}

HRESULT HsConfiguration::GetRootComponent(IKvComponent** root) {
    HS_CHECK_OUT(root);
    HS_FAULT_OBJ("IKvConfiguration::GetRootComponent", root);
    return HsHandOut<IKvComponent>(document_->Root(), root);
}

// ---- HsConfigurationManager ----

HRESULT HsConfigurationManager::AddConfiguration(BSTR name, BSTR comment, BSTR alternateName, LONG,
                                                 BSTR parent, BSTR description,
                                                 IKvConfiguration** configuration) {
    HS_CHECK_OUT(configuration);
    HS_FAULT_OBJ("IKvConfigurationManager::AddConfiguration", configuration);
    const std::wstring parentName = HsText(parent);
    if (!parentName.empty() && !doc_->FindConfig(parentName)) {
        *configuration = nullptr;
        return S_OK;
    }
    HsConfiguration* c = doc_->AddConfig(HsText(name), parentName);
    if (c) {
        c->comment = HsText(comment);
        c->alternateName = HsText(alternateName);
        c->description = HsText(description);
        c->parentName = parentName;
        doc_->Activate(c->name);
    }
    return HsHandOut<IKvConfiguration>(c, configuration);
}

HRESULT HsConfigurationManager::GetActiveConfiguration(IKvConfiguration** configuration) {
    HS_CHECK_OUT(configuration);
    HS_FAULT_OBJ("IKvConfigurationManager::GetActiveConfiguration", configuration);
    return HsHandOut<IKvConfiguration>(doc_->ActiveConfig(), configuration);
}

// ---- HsFeatureManager ----

HRESULT HsFeatureManager::SetTreePosition(LONG position, BSTR name, VARIANT_BOOL* done) {
    HS_CHECK_OUT(done);
    if (position != kvTreeEnd && position != kvTreeBefore && position != kvTreeAfter) return E_INVALIDARG;
    HS_FAULT("IKvFeatureManager::SetTreePosition");
    doc_->TreePositionLog().emplace_back(position, HsText(name));
    *done = doc_->SetRollback(position, HsText(name)) ? 1 : 0;
    return S_OK;
}

HRESULT HsFeatureManager::GetTreePosition(BSTR* name, VARIANT_BOOL* rolledBack) {
    HS_CHECK_OUT(name);
    HS_CHECK_OUT(rolledBack);
    HS_FAULT("IKvFeatureManager::GetTreePosition");
    HsFeature* from = doc_->RolledBackFrom();
    *name = SysAllocString(from ? from->Name().c_str() : L"");
    *rolledBack = from ? 1 : 0;
    return S_OK;
}

// ---- HsSelectionMgr ----

HRESULT HsSelectionMgr::GetSelectedCount(LONG* count) {
    HS_CHECK_OUT(count);
    HS_FAULT("IKvSelectionMgr::GetSelectedCount");
    *count = LONG(doc_->Selection().size());
    return S_OK;
}

// Selection indexes are 1-based.
static const HsSelectionEntry* EntryAt(HsDocument* doc, LONG index) {
    const auto& s = doc->Selection();
    return index >= 1 && size_t(index) <= s.size() ? &s[size_t(index) - 1] : nullptr;
}

HRESULT HsSelectionMgr::GetSelectedObject(LONG index, IDispatch** object) {
    HS_CHECK_OUT(object);
    const HsSelectionEntry* e = EntryAt(doc_, index);
    if (!e) return E_INVALIDARG;
    HS_FAULT_OBJ("IKvSelectionMgr::GetSelectedObject", object);
    e->object->AddRef();
    *object = e->object;
    return S_OK;
}

HRESULT HsSelectionMgr::GetSelectedType(LONG index, LONG* type) {
    HS_CHECK_OUT(type);
    const HsSelectionEntry* e = EntryAt(doc_, index);
    if (!e) return E_INVALIDARG;
    HS_FAULT("IKvSelectionMgr::GetSelectedType");
    *type = e->type;
    return S_OK;
}

HRESULT HsSelectionMgr::GetSelectedMark(LONG index, LONG* mark) {
    HS_CHECK_OUT(mark);
    const HsSelectionEntry* e = EntryAt(doc_, index);
    if (!e) return E_INVALIDARG;
    HS_FAULT("IKvSelectionMgr::GetSelectedMark");
    *mark = e->mark;
    return S_OK;
}

HRESULT HsSelectionMgr::GetSelectedComponent(LONG index, IKvComponent** component) {
    HS_CHECK_OUT(component);
    const HsSelectionEntry* e = EntryAt(doc_, index);
    if (!e) return E_INVALIDARG;
    HS_FAULT_OBJ("IKvSelectionMgr::GetSelectedComponent", component);
    return HsHandOut<IKvComponent>(e->component, component);
}

// ---- HsDocExtension ----

HRESULT HsDocExtension::GetDocument(IKvModelDoc** document) {
    HS_CHECK_OUT(document);
    HS_FAULT_OBJ("IKvModelDocExtension::GetDocument", document);
    return HsHandOut<IKvModelDoc>(doc_, document);
}

HRESULT HsDocExtension::SelectByName(BSTR name, BSTR type, double, double, double, VARIANT_BOOL append,
                                     LONG mark, LONG, VARIANT_BOOL* done) {
    HS_CHECK_OUT(done);
    HS_FAULT("IKvModelDocExtension::SelectByName");
    *done = doc_->SelectNamed(HsText(name), HsText(type), append != 0, mark) ? 1 : 0;
    return S_OK;
}

HRESULT HsDocExtension::AddConfiguration(BSTR name, BSTR comment, BSTR alternateName, LONG options,
                                         IKvConfiguration** configuration) {
    return doc_->AddConfiguration(name, comment, alternateName, options, configuration);
}

HRESULT HsDocExtension::GetConfigurationManager(IKvConfigurationManager** manager) {
    return doc_->GetConfigurationManager(manager);
}

HRESULT HsDocExtension::SaveAs(BSTR path, LONG version, LONG options, LONG* errors, LONG* warnings,
                               VARIANT_BOOL* done) {
    return doc_->SaveAs(path, version, options, errors, warnings, done);
}

HRESULT HsDocExtension::GetFeatureCount(LONG* count) {
    return doc_->GetFeatureCount(count);
}

HRESULT HsDocExtension::GetFirstFeature(IFeature** feature) {
    return doc_->GetFirstFeature(feature);
}

// ---- HsDocAux2 ----

HRESULT HsDocAux2::GetMassProperties(LONG, LONG* status, LONG capacity, double* values) {
    HS_CHECK_OUT(status);
    HS_CHECK_OUT(values);
    HS_FAULT("IKvDocAux2::GetMassProperties");
    double all[12] = {};
    HsPartGeometry* g = doc_->Geometry();
    if (!g || !g->MassProperties(all)) {
        *status = 2;
        return S_OK;
    }
    std::copy(all, all + std::clamp<LONG>(capacity, 0, 12), values);
    *status = 0;
    return S_OK;
}

HRESULT HsDocAux2::GetAttachmentCount(LONG* count) {
    HS_CHECK_OUT(count);
    HS_FAULT("IKvDocAux2::GetAttachmentCount");
    *count = LONG(doc_->Attachments().size());
    return S_OK;
}

HRESULT HsDocAux2::GetAttachments(LONG capacity, VARIANT_BOOL* flags, BSTR* names, LONG* filled) {
    HS_CHECK_OUT(flags);
    HS_CHECK_OUT(names);
    HS_CHECK_OUT(filled);
    HS_FAULT("IKvDocAux2::GetAttachments");
    LONG n = 0;
    for (const auto& a : doc_->Attachments()) {
        if (n >= capacity) break;
        flags[n] = a.first ? 1 : 0;
        names[n] = SysAllocString(a.second.c_str());
        ++n;
    }
    *filled = n;
    return S_OK;
}

HRESULT HsDocAux2::AddAttachment(BSTR path, LONG, VARIANT_BOOL* done) {
    HS_CHECK_OUT(done);
    HS_FAULT("IKvDocAux2::AddAttachment");
    const std::wstring text = HsText(path);
    if (text.empty()) {
        *done = 0;
        return S_OK;
    }
    doc_->Attachments().emplace_back(true, text);
    doc_->SetDirty(true);
    *done = 1;
    return S_OK;
}

HRESULT HsDocAux2::RemoveAttachment(BSTR name, VARIANT_BOOL* done) {
    HS_CHECK_OUT(done);
    HS_FAULT("IKvDocAux2::RemoveAttachment");
    auto& list = doc_->Attachments();
    const std::wstring text = HsText(name);
    auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& a) { return HsSameText(a.second, text); });
    if (it == list.end()) {
        *done = 0;
        return S_OK;
    }
    list.erase(it);
    doc_->SetDirty(true);
    *done = 1;
    return S_OK;
}

// ---- HsTreeItem, HsDocOption ----

HRESULT HsTreeItem::GetName(BSTR* name) {
    HS_CHECK_OUT(name);
    HS_FAULT("IKvTreeItem::GetName");
    return TextOut(name_, name);
}

HRESULT HsTreeItem::GetFlag(VARIANT_BOOL* flag) {
    HS_CHECK_OUT(flag);
    HS_FAULT("IKvTreeItem::GetFlag");
    *flag = rolledBack_ ? 1 : 0;
    return S_OK;
}

HRESULT HsDocOption::Refresh() {
    HS_FAULT("IKvDocOption::Refresh");
    flag_ = doc_->BoolPrefs()[kOptionPref];
    return S_OK;
}

HRESULT HsDocOption::GetFlag(VARIANT_BOOL* flag) {
    HS_CHECK_OUT(flag);
    HS_FAULT("IKvDocOption::GetFlag");
    *flag = flag_ ? 1 : 0;
    return S_OK;
}

HRESULT HsDocOption::SetFlag(VARIANT_BOOL flag, VARIANT_BOOL* done) {
    HS_CHECK_OUT(done);
    HS_FAULT("IKvDocOption::SetFlag");
    flag_ = flag != 0;
    doc_->BoolPrefs()[kOptionPref] = flag_;
    *done = 1;
    return S_OK;
}

// ---- HsDocument ----

HsDocument::HsDocument(HsApplication* app, KvDocType type, std::wstring title, std::wstring path)
    : HsComObject("ModelDoc"), app_(app), type_(type), title_(std::move(title)), path_(std::move(path)),
      events_(static_cast<IConnectionPointContainer*>(this), EventIidOf(type)) {
    extension_ = HsMakeOwned<HsDocExtension>(this);
    featureManager_ = HsMakeOwned<HsFeatureManager>(this);
    selectionMgr_ = HsMakeOwned<HsSelectionMgr>(this);
    configManager_ = HsMakeOwned<HsConfigurationManager>(this);
    aux2_ = HsMakeOwned<HsDocAux2>(this);
    option_ = HsMakeOwned<HsDocOption>(this);
    lengthUnits_ = HsMakeOwned<HsUserUnits>(this, 0);
    angleUnits_ = HsMakeOwned<HsUserUnits>(this, 1);
    configs_.push_back(HsMakeOwned<HsConfiguration>(this, L"Default"));
    active_ = configs_.front().get();
    if (type_ == kvDocAssembly) root_ = HsMakeOwned<HsComponent>(this, nullptr, title_, this, L"Default");
    if (type_ == kvDocDrawing) AddSheet(L"Sheet1");
    // Document defaults: colour (185), lighting (73-78), units (47-52).
    prefs_.ints = {{185, 0xC0C0C0}, {47, 0}, {48, 0}, {49, 2}, {50, 0}, {51, 0}, {52, 2}, {62, 0}};
    prefs_.doubles = {{73, 0.5}, {74, 1.0}, {75, 0.4}, {76, 0.3}, {77, 0.0}, {78, 0.0}};
    prefs_.bools = {{3, true}, {32, false}, {33, false}, {197, false}};
}

HsDocument::~HsDocument() {
    // Features and components point at the document; they go first.
    features_.clear();
    root_.reset();
}

std::string HsDocument::AuditLabel() const {
    return Narrow(title_);
}

HRESULT HsDocument::QueryInterface(REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    if ((riid == IID_IKvPartDoc && type_ != kvDocPart) ||
        (riid == IID_IKvAssemblyDoc && type_ != kvDocAssembly) ||
        (riid == IID_IKvDrawingDoc && type_ != kvDocDrawing)) {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    return HsComObject::QueryInterface(riid, ppv);
}

IUnknown* HsDocument::QueryMore(REFIID riid) {
    if (riid == IID_IKvModelDocExtension) return static_cast<IKvModelDocExtension*>(extension_.get());
    return nullptr;
}

HRESULT HsDocument::GetType(LONG* type) {
    HS_CHECK_OUT(type);
    HS_FAULT("IKvModelDoc::GetType");
    *type = type_;
    return S_OK;
}

HRESULT HsDocument::GetTitle(BSTR* title) {
    HS_CHECK_OUT(title);
    HS_FAULT("IKvModelDoc::GetTitle");
    return TextOut(title_, title);
}

HRESULT HsDocument::GetPathName(BSTR* path) {
    HS_CHECK_OUT(path);
    HS_FAULT("IKvModelDoc::GetPathName");
    return TextOut(path_, path);
}

void HsDocument::SetPath(const std::wstring& path) {
    path_ = path;
    if (!path.empty()) title_ = TitleOfPath(path);
}

HRESULT HsDocument::GetDirty(VARIANT_BOOL* dirty) {
    HS_CHECK_OUT(dirty);
    HS_FAULT("IKvModelDoc::GetDirty");
    *dirty = dirty_ ? 1 : 0;
    return S_OK;
}

HRESULT HsDocument::GetVisible(VARIANT_BOOL* visible) {
    HS_CHECK_OUT(visible);
    HS_FAULT("IKvModelDoc::GetVisible");
    *visible = visible_ ? 1 : 0;
    return S_OK;
}

HRESULT HsDocument::GetLoading(VARIANT_BOOL* loading) {
    HS_CHECK_OUT(loading);
    HS_FAULT("IKvModelDoc::GetLoading");
    *loading = loading_ ? 1 : 0;
    return S_OK;
}

HRESULT HsDocument::GetActiveCommand(LONG* command) {
    HS_CHECK_OUT(command);
    HS_FAULT("IKvModelDoc::GetActiveCommand");
    *command = activeCommand_;
    return S_OK;
}

HRESULT HsDocument::GetBusy(VARIANT_BOOL* busy) {
    HS_CHECK_OUT(busy);
    HS_FAULT("IKvModelDoc::GetBusy");
    *busy = busy_ ? 1 : 0;
    return S_OK;
}

HRESULT HsDocument::GetEditObject(IDispatch** object) {
    HS_CHECK_OUT(object);
    HS_FAULT_OBJ("IKvModelDoc::GetEditObject", object);
    if (editObject_) editObject_->AddRef();
    *object = editObject_;
    return S_OK;
}

HRESULT HsDocument::GetFirstFeature(IFeature** feature) {
    HS_CHECK_OUT(feature);
    HS_FAULT_OBJ("IKvModelDoc::GetFirstFeature", feature);
    return HsHandOut<IFeature>(FirstFeature(), feature);
}

HRESULT HsDocument::GetFeatureCount(LONG* count) {
    HS_CHECK_OUT(count);
    HS_FAULT("IKvModelDoc::GetFeatureCount");
    *count = LONG(features_.size());
    return S_OK;
}

HRESULT HsDocument::FindFeature(BSTR name, IFeature** feature) {
    HS_CHECK_OUT(feature);
    HS_FAULT_OBJ("IKvModelDoc::FindFeature", feature);
    return HsHandOut<IFeature>(FindFeatureByName(HsText(name)), feature);
}

HRESULT HsDocument::GetFeatureTransform(BSTR name, LONG form, double* values, VARIANT_BOOL* found) {
    HS_CHECK_OUT(values);
    HS_CHECK_OUT(found);
    if (form != 13 && form != 16) return E_INVALIDARG;
    HS_FAULT("IKvModelDoc::GetFeatureTransform");
    HsFeature* f = FindFeatureByName(HsText(name));
    IDispatch* specific = nullptr;
    if (f && SUCCEEDED(f->GetSpecificObject(&specific)) && specific) {
        HsSketch* sketch = dynamic_cast<HsSketch*>(specific);
        specific->Release();
        if (sketch) {
            sketch->Transform().ToData(values, form);
            *found = 1;
            return S_OK;
        }
    }
    *found = 0;
    return S_OK;
}

HRESULT HsDocument::GetActiveConfiguration(IKvConfiguration** configuration) {
    HS_CHECK_OUT(configuration);
    HS_FAULT_OBJ("IKvModelDoc::GetActiveConfiguration", configuration);
    return HsHandOut<IKvConfiguration>(active_, configuration);
}

HRESULT HsDocument::GetActiveConfigurationName(BSTR* name) {
    HS_CHECK_OUT(name);
    HS_FAULT("IKvModelDoc::GetActiveConfigurationName");
    return TextOut(active_->name, name);
}

HRESULT HsDocument::GetConfigurationCount(LONG* count) {
    HS_CHECK_OUT(count);
    HS_FAULT("IKvModelDoc::GetConfigurationCount");
    *count = LONG(configs_.size());
    return S_OK;
}

HRESULT HsDocument::GetConfigurationNames(LONG capacity, BSTR* names, LONG* filled) {
    HS_CHECK_OUT(names);
    HS_CHECK_OUT(filled);
    HS_FAULT("IKvModelDoc::GetConfigurationNames");
    return NamesOut(
        configs_, [](const auto& c) -> const std::wstring& { return c->name; }, capacity, names, filled);
}

HRESULT HsDocument::HasConfiguration(BSTR name, VARIANT_BOOL* exists) {
    HS_CHECK_OUT(exists);
    HS_FAULT("IKvModelDoc::HasConfiguration");
    *exists = FindConfig(HsText(name)) ? 1 : 0;
    return S_OK;
}

HRESULT HsDocument::GetUniqueConfigurationName(BSTR base, BSTR* unique) {
    HS_CHECK_OUT(unique);
    HS_FAULT("IKvModelDoc::GetUniqueConfigurationName");
    std::wstring stem = HsText(base);
    if (stem.empty()) stem = L"Configuration";
    std::wstring name = stem;
    for (int n = 2; FindConfig(name); ++n)
        name = stem + L"_" + std::to_wstring(n);
    return TextOut(name, unique);
}

HRESULT HsDocument::AddConfiguration(BSTR name, BSTR comment, BSTR alternateName, LONG, BSTR base,
                                     VARIANT_BOOL* done) {
    HS_CHECK_OUT(done);
    HS_FAULT("IKvModelDoc::AddConfiguration");
    HsConfiguration* c = AddConfig(HsText(name), HsText(base));
    if (c) {
        c->comment = HsText(comment);
        c->alternateName = HsText(alternateName);
        Activate(c->name);
    }
    *done = c ? 1 : 0;
    return S_OK;
}

HRESULT HsDocument::ShowConfiguration(BSTR name, LONG* result) {
    HS_CHECK_OUT(result);
    HS_FAULT("IKvModelDoc::ShowConfiguration");
    *result = Activate(HsText(name)) ? 1 : 0;
    return S_OK;
}

HRESULT HsDocument::GetSelectionMgr(IKvSelectionMgr** manager) {
    HS_CHECK_OUT(manager);
    HS_FAULT_OBJ("IKvModelDoc::GetSelectionMgr", manager);
    return HsHandOut<IKvSelectionMgr>(selectionMgr_.get(), manager);
}

HRESULT HsDocument::ClearSelection() {
    HS_FAULT("IKvModelDoc::ClearSelection");
    selection_.clear();
    return S_OK;
}

HRESULT HsDocument::SelectByName(BSTR name, BSTR type, double, double, double, VARIANT_BOOL* done) {
    HS_CHECK_OUT(done);
    HS_FAULT("IKvModelDoc::SelectByName");
    *done = SelectNamed(HsText(name), HsText(type), false, 0) ? 1 : 0;
    return S_OK;
}

HRESULT HsDocument::SelectEntity(IDispatch* entity, VARIANT_BOOL append, VARIANT_BOOL* done) {
    HS_CHECK_OUT(done);
    // Only the host's own objects can be selected; the selection does not hold them.
    if (!dynamic_cast<HsObject*>(entity)) return E_INVALIDARG;
    HS_FAULT("IKvModelDoc::SelectEntity");
    HsComponent* component = dynamic_cast<HsComponent*>(entity);
    const HsFeature* feature = dynamic_cast<HsFeature*>(entity);
    if (!component && feature && root_ && feature->Document() != this)
        component = ComponentShowing(root_.get(), feature->Document());
    *done = Select(entity, append != 0, 0, component) ? 1 : 0;
    return S_OK;
}

HRESULT HsDocument::GetLastSelected(IDispatch** object) {
    HS_CHECK_OUT(object);
    HS_FAULT_OBJ("IKvModelDoc::GetLastSelected", object);
    IDispatch* last = selection_.empty() ? nullptr : selection_.back().object;
    if (last) last->AddRef();
    *object = last;
    return S_OK;
}

HRESULT HsDocument::SuppressSelection(VARIANT_BOOL* done) {
    HS_CHECK_OUT(done);
    HS_FAULT("IKvModelDoc::SuppressSelection");
    *done = SuppressSelected(true) ? 1 : 0;
    return S_OK;
}

HRESULT HsDocument::UnsuppressSelection(VARIANT_BOOL* done) {
    HS_CHECK_OUT(done);
    HS_FAULT("IKvModelDoc::UnsuppressSelection");
    *done = SuppressSelected(false) ? 1 : 0;
    return S_OK;
}

bool HsDocument::SuppressSelected(bool suppress) {
    if (selection_.empty()) return false;
    bool all = true;
    std::vector<HsDocument*> changed{this};
    for (const HsSelectionEntry& e : selection_) {
        if (auto* f = dynamic_cast<HsFeature*>(e.object)) {
            // A part's feature selected in an assembly changes in the configuration its component shows.
            HsDocument* owner = f->Document();
            const HsComponent* c = owner == this ? nullptr : e.component;
            f->SetSuppressedIn(c ? c->Configuration() : owner->ActiveConfigName(), suppress);
            if (std::find(changed.begin(), changed.end(), owner) == changed.end()) changed.push_back(owner);
        } else if (auto* c = dynamic_cast<HsComponent*>(e.object)) {
            c->SetSkippedIn(ActiveConfigName(), suppress);
        } else {
            all = false;
        }
    }
    for (HsDocument* d : changed) {
        d->dirty_ = true;
        d->FireSuppressionChanged();
        d->Rebuild();
    }
    return all;
}

HRESULT HsDocument::GetBoolPref(LONG id, VARIANT_BOOL* value) {
    return prefs_.GetBool("IKvModelDoc::GetBoolPref", id, value);
}

HRESULT HsDocument::SetBoolPref(LONG id, VARIANT_BOOL value, VARIANT_BOOL* done) {
    return prefs_.SetBool("IKvModelDoc::SetBoolPref", id, value, done);
}

HRESULT HsDocument::GetIntPref(LONG id, LONG* value) {
    return prefs_.GetInt("IKvModelDoc::GetIntPref", id, value);
}

HRESULT HsDocument::SetIntPref(LONG id, LONG value, VARIANT_BOOL* done) {
    return prefs_.SetInt("IKvModelDoc::SetIntPref", id, value, done);
}

HRESULT HsDocument::GetDoublePref(LONG id, double* value) {
    return prefs_.GetDouble("IKvModelDoc::GetDoublePref", id, value);
}

HRESULT HsDocument::SetDoublePref(LONG id, double value, VARIANT_BOOL* done) {
    return prefs_.SetDouble("IKvModelDoc::SetDoublePref", id, value, done);
}

HRESULT HsDocument::GetUserUnits(LONG kind, IDispatch** units) {
    HS_CHECK_OUT(units);
    if (kind != 0 && kind != 1) return E_INVALIDARG;
    HS_FAULT_OBJ("IKvModelDoc::GetUserUnits", units);
    *units = (kind == 0 ? lengthUnits_ : angleUnits_)->Hand<IKvUserUnits>();
    return S_OK;
}

HRESULT HsDocument::GetActiveView(IKvModelView** view) {
    HS_CHECK_OUT(view);
    HS_FAULT_OBJ("IKvModelDoc::GetActiveView", view);
    return HsHandOut<IKvModelView>(activeView_, view);
}

HRESULT HsDocument::GetNamedViewCount(LONG* count) {
    HS_CHECK_OUT(count);
    HS_FAULT("IKvModelDoc::GetNamedViewCount");
    *count = LONG(namedViews_.size());
    return S_OK;
}

HRESULT HsDocument::GetNamedViewNames(LONG capacity, BSTR* names, LONG* filled) {
    HS_CHECK_OUT(names);
    HS_CHECK_OUT(filled);
    HS_FAULT("IKvModelDoc::GetNamedViewNames");
    return NamesOut(
        namedViews_, [](const std::wstring& v) -> const std::wstring& { return v; }, capacity, names, filled);
}

HRESULT HsDocument::GetExtension(IKvModelDocExtension** extension) {
    HS_CHECK_OUT(extension);
    HS_FAULT_OBJ("IKvModelDoc::GetExtension", extension);
    return HsHandOut<IKvModelDocExtension>(extension_.get(), extension);
}

HRESULT HsDocument::Redraw() {
    HS_FAULT("IKvModelDoc::Redraw");
    if (activeView_) {
        std::vector<VARIANT> args{KvVariantLong(0)};
        activeView_->GetWindowValue(&args[0].lVal);
        activeView_->Events().Fire(activeView_, kvViewRepaint, std::move(args));
    }
    return S_OK;
}

HRESULT HsDocument::Update(VARIANT_BOOL* done) {
    HS_CHECK_OUT(done);
    HS_FAULT("IKvModelDoc::Update");
    *done = Rebuild() ? 1 : 0;
    return S_OK;
}

HRESULT HsDocument::GetFeatureManager(IKvFeatureManager** manager) {
    HS_CHECK_OUT(manager);
    HS_FAULT_OBJ("IKvModelDocEx::GetFeatureManager", manager);
    return HsHandOut<IKvFeatureManager>(featureManager_.get(), manager);
}

HRESULT HsDocument::GetDocAux2(IKvDocAux2** aux) {
    HS_CHECK_OUT(aux);
    HS_FAULT_OBJ("IKvModelDocEx::GetDocAux2", aux);
    return HsHandOut<IKvDocAux2>(aux2_.get(), aux);
}

HRESULT HsDocument::Refresh(VARIANT_BOOL* done) {
    HS_CHECK_OUT(done);
    HS_FAULT("IKvModelDocEx::Refresh");
    *done = 1;
    return S_OK;
}

HRESULT HsDocument::AddConfiguration(BSTR name, BSTR comment, BSTR alternateName, LONG,
                                     IKvConfiguration** configuration) {
    HS_CHECK_OUT(configuration);
    HS_FAULT_OBJ("IKvModelDocEx::AddConfiguration", configuration);
    HsConfiguration* c = AddConfig(HsText(name));
    if (c) {
        c->comment = HsText(comment);
        c->alternateName = HsText(alternateName);
        Activate(c->name);
    }
    return HsHandOut<IKvConfiguration>(c, configuration);
}

HRESULT HsDocument::GetConfigurationManager(IKvConfigurationManager** manager) {
    HS_CHECK_OUT(manager);
    HS_FAULT_OBJ("IKvModelDocEx::GetConfigurationManager", manager);
    return HsHandOut<IKvConfigurationManager>(configManager_.get(), manager);
}

HRESULT HsDocument::GetDocState(SHORT* state) {
    HS_CHECK_OUT(state);
    HS_FAULT("IKvModelDocEx::GetDocState");
    *state = readOnly_ ? 1 : 0;
    return S_OK;
}

HRESULT HsDocument::GetFilePath(BSTR* path) {
    HS_CHECK_OUT(path);
    HS_FAULT("IKvModelDocEx::GetFilePath");
    return TextOut(path_, path);
}

HRESULT HsDocument::SaveAs(BSTR path, LONG, LONG, LONG* errors, LONG* warnings, VARIANT_BOOL* done) {
    HS_CHECK_OUT(errors);
    HS_CHECK_OUT(warnings);
    HS_CHECK_OUT(done);
    HS_FAULT("IKvModelDocEx::SaveAs");
    const std::wstring target = HsText(path);
    if (target.empty()) {
        *errors = 1;
        *warnings = 0;
        *done = 0;
        return S_OK;
    }
    SetPath(target);
    dirty_ = false;
    FireSaved();
    *errors = 0;
    *warnings = 0;
    *done = 1;
    return S_OK;
}

HRESULT HsDocument::GetTreeItemCount(LONG* count) {
    HS_CHECK_OUT(count);
    HS_FAULT("IKvModelDocEx::GetTreeItemCount");
    *count = LONG(features_.size());
    return S_OK;
}

HRESULT HsDocument::GetTreeItem(LONG index, IKvTreeItem** item) {
    HS_CHECK_OUT(item);
    if (index < 0 || size_t(index) >= features_.size()) return E_INVALIDARG;
    HS_FAULT_OBJ("IKvModelDocEx::GetTreeItem", item);
    const HsFeature* f = features_[features_.size() - 1 - size_t(index)].get();
    *item = HsMakeTransient<HsTreeItem>(f->Name(), IsRolledBack(f));
    return S_OK;
}

HRESULT HsDocument::GetOption(IKvDocOption** option) {
    HS_CHECK_OUT(option);
    HS_FAULT_OBJ("IKvModelDocEx::GetOption", option);
    return HsHandOut<IKvDocOption>(option_.get(), option);
}

HRESULT HsDocument::NoteFileAttributes(VARIANT_BOOL readOnly, BSTR path, LONG, LONG* result) {
    HS_CHECK_OUT(result);
    HS_FAULT("IKvModelDocEx::NoteFileAttributes");
    notedAttributes_ = {readOnly != 0, HsText(path)};
    *result = 0;
    return S_OK;
}

HRESULT HsDocument::EnumBodies(LONG kind, VARIANT_BOOL, IKvEnumBodies** bodies) {
    HS_CHECK_OUT(bodies);
    if (kind < -1 || kind > 1) return E_INVALIDARG;
    HS_FAULT_OBJ("IKvPartDoc::EnumBodies", bodies);
    std::vector<IBody2*> list;
    for (LONG k = 0; geometry_ && k <= 1; ++k) {
        if (kind != -1 && kind != k) continue;
        std::vector<IBody2*> found(size_t(std::max<LONG>(geometry_->BodyCount(k), 0)));
        found.resize(size_t(geometry_->GetBodies(k, LONG(found.size()), found.data())));
        // The geometry keeps its bodies; the enumeration hands out references of its own.
        for (IBody2* b : found) {
            list.push_back(b);
            b->Release();
        }
    }
    return HsBrepEnum<IKvEnumBodies, IBody2>::HandOut("IKvEnumBodies", list, bodies);
}

HRESULT HsDocument::GetBodies(LONG kind, VARIANT_BOOL, VARIANT* bodies) {
    HS_CHECK_OUT(bodies);
    HS_FAULT("IKvPartDoc::GetBodies");
    if (!geometry_) {
        VariantInit(bodies);
        return S_OK;
    }
    return geometry_->GetBodiesVariant(kind, bodies);
}

HRESULT HsDocument::GetBodyCount(LONG kind, LONG* count) {
    HS_CHECK_OUT(count);
    HS_FAULT("IKvPartDoc::GetBodyCount");
    *count = geometry_ ? geometry_->BodyCount(kind) : 0;
    return S_OK;
}

HRESULT HsDocument::GetSuppressedFeatureCount(LONG* count) {
    HS_CHECK_OUT(count);
    HS_FAULT("IKvPartDoc::GetSuppressedFeatureCount");
    *count = LONG(std::count_if(features_.begin(), features_.end(),
                                [&](const auto& f) { return f->IsSuppressedIn(ActiveConfigName()); }));
    return S_OK;
}

HRESULT HsDocument::GetComponentCount(LONG* count) {
    HS_CHECK_OUT(count);
    HS_FAULT("IKvAssemblyDoc::GetComponentCount");
    *count = root_ ? LONG(root_->CountBelow()) : 0;
    return S_OK;
}

HRESULT HsDocument::FindComponent(BSTR path, IKvComponent** component) {
    HS_CHECK_OUT(component);
    HS_FAULT_OBJ("IKvAssemblyDoc::FindComponent", component);
    return HsHandOut<IKvComponent>(FindComponentByPath(HsText(path)), component);
}

HRESULT HsDocument::PrepareComponents(VARIANT_BOOL, VARIANT_BOOL* done) {
    HS_CHECK_OUT(done);
    HS_FAULT("IKvAssemblyDoc::PrepareComponents");
    *done = 1;
    return S_OK;
}

HRESULT HsDocument::SetComponentState(LONG state, LONG, VARIANT_BOOL, VARIANT_BOOL, BSTR configuration,
                                      VARIANT_BOOL, LONG* result) {
    HS_CHECK_OUT(result);
    if (state < 0 || state > 4) return E_INVALIDARG;
    HS_FAULT("IKvAssemblyDoc::SetComponentState");
    const std::wstring config = HsText(configuration);
    if (!config.empty() && !FindConfig(config)) {
        *result = 1;
        return S_OK;
    }
    for (const HsSelectionEntry& e : selection_)
        if (auto* c = dynamic_cast<HsComponent*>(e.object)) {
            c->SetState(state);
            std::vector<VARIANT> args{KvVariantLong(state), KvVariantBstr(c->Name().c_str())};
            events_.Fire(this, kvAsmComponentStateSet, std::move(args));
        }
    *result = 0;
    return S_OK;
}

HRESULT HsDocument::GetSheetCount(LONG* count) {
    HS_CHECK_OUT(count);
    HS_FAULT("IKvDrawingDoc::GetSheetCount");
    *count = LONG(sheets_.size());
    return S_OK;
}

HRESULT HsDocument::GetSheetNames(LONG capacity, BSTR* names, LONG* filled) {
    HS_CHECK_OUT(names);
    HS_CHECK_OUT(filled);
    HS_FAULT("IKvDrawingDoc::GetSheetNames");
    return NamesOut(
        sheets_, [](const auto& sheet) -> const std::wstring& { return sheet.name; }, capacity, names,
        filled);
}

HRESULT HsDocument::GetCurrentSheetName(BSTR* name) {
    HS_CHECK_OUT(name);
    HS_FAULT("IKvDrawingDoc::GetCurrentSheetName");
    return TextOut(sheets_.empty() ? std::wstring() : sheets_[currentSheet_].name, name);
}

HRESULT HsDocument::ActivateSheet(BSTR name, VARIANT_BOOL* done) {
    HS_CHECK_OUT(done);
    HS_FAULT("IKvDrawingDoc::ActivateSheet");
    const std::wstring text = HsText(name);
    for (size_t i = 0; i < sheets_.size(); ++i)
        if (HsSameText(sheets_[i].name, text)) {
            currentSheet_ = i;
            events_.Fire(this, kvDrwSheetActivated);
            *done = 1;
            return S_OK;
        }
    *done = 0;
    return S_OK;
}

HRESULT HsDocument::GetFirstView(IKvDrawingView** view) {
    HS_CHECK_OUT(view);
    HS_FAULT_OBJ("IKvDrawingDoc::GetFirstView", view);
    HsDrawingView* first = sheets_.empty() ? nullptr : sheets_[currentSheet_].chain.front().get();
    return HsHandOut<IKvDrawingView>(first, view);
}

void HsDocument::AddSheet(const std::wstring& name, const std::vector<std::wstring>& views) {
    HsSheet sheet{name, {}};
    sheet.chain.push_back(HsMakeOwned<HsDrawingView>(name));
    for (const std::wstring& v : views) {
        sheet.chain.push_back(HsMakeOwned<HsDrawingView>(v));
        sheet.chain[sheet.chain.size() - 2]->SetNext(sheet.chain.back().get());
    }
    sheets_.push_back(std::move(sheet));
}

// ---- state for the host and its fixtures ----

HsConfiguration* HsDocument::FindConfig(const std::wstring& name) const {
    if (name.empty()) return nullptr;
    for (const auto& c : configs_)
        if (HsSameText(c->name, name)) return c.get();
    return nullptr;
}

std::vector<std::wstring> HsDocument::ConfigNames() const {
    std::vector<std::wstring> names;
    for (const auto& c : configs_)
        names.push_back(c->name);
    return names;
}

static void CopySuppression(HsFeature* f, const std::wstring& from, const std::wstring& to) {
    if (f->IsSuppressedIn(from) && !(f->Parent() && f->Parent()->IsSuppressedIn(from)))
        f->SetSuppressedIn(to, true);
    for (const auto& s : f->SubFeatures())
        CopySuppression(s.get(), from, to);
}

static void CopySkipped(HsComponent* c, const std::wstring& from, const std::wstring& to) {
    if (c->IsSkippedIn(from)) c->SetSkippedIn(to, true);
    for (const auto& child : c->Children())
        CopySkipped(child.get(), from, to);
}

HsConfiguration* HsDocument::AddConfig(const std::wstring& name, const std::wstring& base) {
    if (name.empty() || FindConfig(name)) return nullptr;
    const HsConfiguration* from = base.empty() ? active_ : FindConfig(base);
    if (!from) return nullptr;
    configs_.push_back(HsMakeOwned<HsConfiguration>(this, name));
    for (const auto& f : features_)
        CopySuppression(f.get(), from->name, name);
    if (root_) CopySkipped(root_.get(), from->name, name);
    return configs_.back().get();
}

bool HsDocument::Activate(const std::wstring& configuration) {
    HsConfiguration* c = FindConfig(configuration);
    if (!c) return false;
    if (c == active_) return true;
    active_ = c;
    FireConfigChanged();
    Rebuild();
    return true;
}

HsFeature* HsDocument::AddFeature(const std::wstring& name, const std::wstring& typeName) {
    features_.push_back(HsMakeOwned<HsFeature>(this, nullptr, name, typeName));
    return features_.back().get();
}

static HsFeature* FindIn(const std::vector<HsOwned<HsFeature>>& list, const std::wstring& name) {
    for (const auto& f : list) {
        if (HsSameText(f->Name(), name)) return f.get();
        if (HsFeature* sub = FindIn(f->SubFeatures(), name)) return sub;
    }
    return nullptr;
}

HsFeature* HsDocument::FindFeatureByName(const std::wstring& name) const {
    return name.empty() ? nullptr : FindIn(features_, name);
}

HsFeature* HsDocument::NextTopLevel(const HsFeature* f) const {
    for (size_t i = 0; i + 1 < features_.size(); ++i)
        if (features_[i].get() == f) return features_[i + 1].get();
    return nullptr;
}

static size_t IndexOf(const std::vector<HsOwned<HsFeature>>& list, const HsFeature* f) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == f) return i;
    return list.size();
}

bool HsDocument::IsRolledBack(const HsFeature* f) const {
    return rollbackAt_ && IndexOf(features_, f) >= IndexOf(features_, rollbackAt_);
}

bool HsDocument::SetRollback(LONG position, const std::wstring& name) {
    HsFeature* target = nullptr;
    if (position != kvTreeEnd) {
        HsFeature* f = FindFeatureByName(name);
        if (!f) return false;
        while (f->Parent())
            f = f->Parent();
        target = position == kvTreeBefore ? f : NextTopLevel(f);
    }
    rollbackAt_ = target;
    Rebuild();
    return true;
}

bool HsDocument::Rebuild() {
    bool sound = true;
    if (geometry_) {
        // A rebuild makes new geometry: selected faces, edges and the like are gone.
        selection_.erase(std::remove_if(selection_.begin(), selection_.end(),
                                        [](const HsSelectionEntry& e) {
                                            return !dynamic_cast<HsFeature*>(e.object) &&
                                                   !dynamic_cast<HsComponent*>(e.object);
                                        }),
                         selection_.end());
        sound = geometry_->Regenerate(*this);
    }
    FireRegenerated();
    return sound;
}

void HsDocument::SetGeometry(std::unique_ptr<HsPartGeometry> geometry) {
    geometry_ = std::move(geometry);
    if (geometry_) geometry_->Regenerate(*this);
}

bool HsDocument::Select(IDispatch* object, bool append, LONG mark, HsComponent* component) {
    HsObject* host = dynamic_cast<HsObject*>(object);
    if (!host) return false;
    object = host->HostIdentity(); // one entry per object, whichever interface named it
    if (!append) selection_.clear();
    for (const HsSelectionEntry& e : selection_)
        if (e.object == object) return true;
    LONG type = kvSelNothing;
    IKvEntity* entity = nullptr;
    if (SUCCEEDED(object->QueryInterface(IID_IKvEntity, reinterpret_cast<void**>(&entity))) && entity) {
        entity->GetSelectionType(&type);
        entity->Release();
    }
    selection_.push_back({object, type, mark, component});
    return true;
}

bool HsDocument::SelectNamed(const std::wstring& name, const std::wstring& type, bool append, LONG mark) {
    if (HsSameText(type, L"BODYFEATURE")) {
        HsFeature* f = FindFeatureByName(name);
        return f && Select(static_cast<IFeature*>(f), append, mark);
    }
    if (HsSameText(type, L"COMPONENT")) {
        HsComponent* c = FindComponentByPath(name);
        return c && Select(static_cast<IKvComponent*>(c), append, mark, c);
    }
    return false;
}

HsComponent* HsDocument::FindComponentByPath(const std::wstring& path) const {
    if (!root_ || path.empty()) return nullptr;
    HsComponent* at = root_.get();
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = std::min(path.find(L'/', start), path.size());
        std::wstring segment = path.substr(start, end - start);
        const size_t atSign = segment.find(L'@');
        if (atSign != std::wstring::npos) {
            // The owner named after '@' is the document the component sits in.
            const HsDocument* owner = at == root_.get() ? this : at->Model();
            if (!owner || !HsSameText(segment.substr(atSign + 1), owner->Title())) return nullptr;
            segment.resize(atSign);
        }
        at = at->FindChild(segment);
        if (!at) return nullptr;
        start = end + 1;
    }
    return at;
}

HsModelView* HsDocument::AddView() {
    views_.push_back(HsMakeOwned<HsModelView>(this, nextWindow_++));
    HsModelView* view = views_.back().get();
    if (type_ == kvDocPart) events_.Fire(this, kvPartViewCreated, {KvVariantDispatch(view->Identity())});
    if (!activeView_) ActivateView(view);
    return view;
}

void HsDocument::ActivateView(HsModelView* view) {
    activeView_ = view;
    if (type_ == kvDocPart) events_.Fire(this, kvPartActiveViewChanged);
    if (type_ == kvDocAssembly) events_.Fire(this, kvAsmActiveViewChanged);
    if (view) view->Events().Fire(view, kvViewActivated);
}

void HsDocument::CloseView(HsModelView* view) {
    auto it = std::find_if(views_.begin(), views_.end(), [&](const auto& v) { return v.get() == view; });
    if (it == views_.end()) return;
    view->Events().Fire(view, kvViewDestroyed);
    if (activeView_ == view) activeView_ = nullptr;
    views_.erase(std::find_if(views_.begin(), views_.end(), [&](const auto& v) { return v.get() == view; }));
}

void HsDocument::FireDestroyed() {
    events_.Fire(this, 2);
}

void HsDocument::FireRegenerated() {
    if (type_ == kvDocPart) events_.Fire(this, kvPartRegenerated);
    if (type_ == kvDocAssembly) events_.Fire(this, kvAsmRegenerated);
}

void HsDocument::FireConfigChanged() {
    if (type_ != kvDocDrawing)
        events_.Fire(this, type_ == kvDocPart ? DISPID(kvPartConfigChanged) : kvAsmConfigChanged);
}

void HsDocument::FireSuppressionChanged() {
    if (type_ == kvDocPart) events_.Fire(this, kvPartSuppressionChanged);
    if (type_ == kvDocAssembly) events_.Fire(this, kvAsmSuppressionChanged);
}

void HsDocument::FireFeatureChanged() {
    if (type_ == kvDocPart) events_.Fire(this, kvPartFeatureChanged);
}

void HsDocument::FireSaved() {
    events_.Fire(this, type_ == kvDocDrawing ? DISPID(kvDrwSaved) : kvPartSaved);
}

void HsDocument::Close() {
    AddHostRef(); // a sink may drop the last outside reference while the views close
    while (!views_.empty())
        CloseView(views_.back().get());
    FireDestroyed();
    selection_.clear();
    ReleaseHostRef();
}
