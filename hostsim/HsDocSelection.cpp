// Selection of a simulated document: the selection list, its manager, select by name.
#include "hostsim/HsDocument.h"

#include <algorithm>
#include <cwctype>

#include "hostsim/HsApplication.h"
#include "hostsim/HsAssembly.h"
#include "hostsim/HsSketch.h"
#include "hostsim/HsText.h"
#include "hostsim/brep/HsBrepEnum.h"

// The first component below under that shows doc, depth first.
static HsComponent* ComponentShowing(HsComponent* under, const HsDocument* doc) {
    // A child is tested before its own children, and the component passed in is not tested itself.
    for (const auto& c : under->Children()) {
        if (c->Model() == doc) return c.get();
        if (HsComponent* deeper = ComponentShowing(c.get(), doc)) return deeper;
    }
    return nullptr;
}

HRESULT HsSelectionMgr::GetSelectedCount(LONG* count) {
    HS_CHECK_OUT(count);
    HS_FAULT("IKvSelectionMgr::GetSelectedCount");
    *count = LONG(doc_->Selection().size());
    return S_OK;
}

// Selection indexes are 1-based.
static const HsSelectionEntry* EntryAt(HsDocument* doc, LONG index) {
    const auto& s = doc->Selection();
    // Index 0, negative indexes and those past the end give null, which the callers turn into
    // E_INVALIDARG. The pointer leads into the selection list, so it holds only until the list
    // changes.
    return index >= 1 && size_t(index) <= s.size() ? &s[size_t(index) - 1] : nullptr;
}

HRESULT HsSelectionMgr::GetSelectedObject(LONG index, IDispatch** object) {
    HS_CHECK_OUT(object);
    const HsSelectionEntry* e = EntryAt(doc_, index);
    if (!e) return E_INVALIDARG;
    HS_FAULT_OBJ("IKvSelectionMgr::GetSelectedObject", object);
    // A part's feature selected in an assembly comes back in its component's context.
    if (auto* feature = dynamic_cast<HsFeature*>(e->object); feature && e->component)
        feature->SetContext(e->component);
    // The selection list holds plain pointers, so the caller's reference is added here.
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

// The three coordinates and the second LONG are ignored. Unlike HsDocument::SelectByName, this one
// can append and set a mark.
HRESULT HsDocExtension::SelectByName(BSTR name, BSTR type, double, double, double, VARIANT_BOOL append,
                                     LONG mark, LONG, VARIANT_BOOL* done) {
    HS_CHECK_OUT(done);
    HS_FAULT("IKvModelDocExtension::SelectByName");
    *done = doc_->SelectNamed(HsText(name), HsText(type), append != 0, mark) ? 1 : 0;
    return S_OK;
}

HRESULT HsDocument::GetSelectionMgr(IKvSelectionMgr** manager) {
    HS_CHECK_OUT(manager);
    HS_FAULT_OBJ("IKvModelDoc::GetSelectionMgr", manager);
    return HsHandOut<IKvSelectionMgr>(selectionMgr_.get(), manager);
}

HRESULT HsDocument::ClearSelection() {
    HS_FAULT("IKvModelDoc::ClearSelection");
    // The entries own no references, so there is nothing to release.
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
    // A selected component is recorded as its own component, so the two lookups further down are
    // skipped for it.
    HsComponent* component = dynamic_cast<HsComponent*>(entity);
    const HsFeature* feature = dynamic_cast<HsFeature*>(entity);
    // A part's feature: in the component it was last handed out through (a feature
    // keeps one context), else the first component showing its part.
    if (!component && feature && root_ && feature->Document() != this) component = feature->ActiveContext();
    // The feature has no context after GetFirstFeature or FindFeature cleared it. Only then is the
    // assembly searched for a component that shows its part.
    if (!component && feature && root_ && feature->Document() != this)
        component = ComponentShowing(root_.get(), feature->Document());
    *done = Select(entity, append != 0, 0, component) ? 1 : 0;
    return S_OK;
}

HRESULT HsDocument::GetLastSelected(IDispatch** object) {
    HS_CHECK_OUT(object);
    HS_FAULT_OBJ("IKvModelDoc::GetLastSelected", object);
    // This is the entry added last. Selecting an object again does not move it to the end, because
    // Select returns early for it. An empty selection gives null with S_OK.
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

// Changes what it can and then reports whether every entry was a feature or a component. A
// selected face makes the result false, but features selected with it are still changed. An empty
// selection is false as well.
bool HsDocument::SuppressSelected(bool suppress) {
    if (selection_.empty()) return false;
    bool all = true;
    // This document is in the list from the start, so it is rebuilt even if only features of other
    // documents changed.
    std::vector<HsDocument*> changed{this};
    for (const HsSelectionEntry& e : selection_) {
        if (auto* f = dynamic_cast<HsFeature*>(e.object)) {
            // A part's feature selected in an assembly changes in the configuration its component shows.
            HsDocument* owner = f->Document();
            // A feature of this document uses the active configuration. One from another document
            // uses its component's configuration or, if it was selected without a component, its
            // own document's active one.
            const HsComponent* c = owner == this ? nullptr : e.component;
            f->SetSuppressedIn(c ? c->Configuration() : owner->ActiveConfigName(), suppress);
            if (std::find(changed.begin(), changed.end(), owner) == changed.end()) changed.push_back(owner);
        } else if (auto* c = dynamic_cast<HsComponent*>(e.object)) {
            c->SetSkippedIn(ActiveConfigName(), suppress);
        } else {
            all = false;
        }
    }
    // The rebuilds wait until the loop above has ended, because Rebuild erases entries from the
    // selection_ being walked. It also means one rebuild per document, however many of its
    // features changed.
    for (HsDocument* d : changed) {
        d->dirty_ = true;
        d->FireSuppressionChanged();
        d->Rebuild();
    }
    return all;
}

// Collects the objects that selections and ray hits point to. With an application the question
// goes to it, otherwise the document answers for itself alone.
std::unordered_set<const IDispatch*> HsDocument::NamedObjects() const {
    std::unordered_set<const IDispatch*> named;
    if (app_)
        app_->AddNamedObjects(named);
    else
        AddOwnNamedObjects(named);
    return named;
}

void HsDocument::AddOwnNamedObjects(std::unordered_set<const IDispatch*>& named) const {
    for (const HsSelectionEntry& e : selection_)
        named.insert(e.object);
    // Select already stored host identities, but ray hits keep the entity's own pointer, which has
    // to be converted. Null entities fail the cast and are skipped.
    for (const auto& hit : rayHits_)
        if (HsObject* host = dynamic_cast<HsObject*>(hit.second)) named.insert(host->HostIdentity());
}

// Adds one selection entry, or reports true if the same object and component are already listed,
// in which case the old mark stays. Objects that are not the host's own are refused before the
// list is cleared, so a refused call leaves the selection as it was.
bool HsDocument::Select(IDispatch* object, bool append, LONG mark, HsComponent* component) {
    HsObject* host = dynamic_cast<HsObject*>(object);
    if (!host) return false;
    object = host->HostIdentity(); // one entry per object, whichever interface named it
    if (!append) selection_.clear();
    // A part's feature may be selected once per component that shows it.
    for (const HsSelectionEntry& e : selection_)
        if (e.object == object && e.component == component) return true;
    // Objects without IKvEntity keep this type and are still selected.
    LONG type = kvSelNothing;
    IKvEntity* entity = nullptr;
    if (SUCCEEDED(object->QueryInterface(IID_IKvEntity, reinterpret_cast<void**>(&entity))) && entity) {
        entity->GetSelectionType(&type);
        entity->Release();
    }
    selection_.push_back({object, type, mark, component});
    return true;
}

// Knows two type names and returns false for others. A name that is not found fails before Select
// runs, so the old selection survives even when append is false.
bool HsDocument::SelectNamed(const std::wstring& name, const std::wstring& type, bool append, LONG mark) {
    if (HsSameText(type, L"BODYFEATURE")) {
        HsFeature* f = FindFeatureByName(name);
        return f && Select(static_cast<IFeature*>(f), append, mark);
    }
    if (HsSameText(type, L"COMPONENT")) {
        HsComponent* c = FindComponentByPath(name);
        // The component is passed a second time as the entry's context, as SelectEntity does, so
        // both ways of selecting it give the same entry.
        return c && Select(static_cast<IKvComponent*>(c), append, mark, c);
    }
    return false;
}
