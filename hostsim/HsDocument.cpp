/*
 * Implements the core of a simulated document: its construction and teardown, identity and state
 * queries, saving, attachments, bodies, component lookup and the events that report changes. The
 * constructor builds helper objects that point back to the document, and their calls work on its
 * fields. Requests that cannot be met are often answered with S_OK and a refusal in an out value,
 * so the HRESULT alone does not tell whether something happened. State is changed before the
 * matching event is fired, so sinks that call back see the new values. Close must run while the
 * document is still referenced, as it closes the views, sends the destroyed event and then drops
 * the selection.
 */
#include "hostsim/HsDocument.h"

#include <algorithm>
#include <cwctype>

#include "hostsim/HsApplication.h"
#include "hostsim/HsAssembly.h"
#include "hostsim/HsSketch.h"
#include "hostsim/HsText.h"
#include "hostsim/brep/HsBrepEnum.h"

// Lowers character by character, so the result has the length of the input. It follows the C
// locale's rules, as HsSameText does.
std::wstring HsLower(const std::wstring& text) {
    std::wstring out = text;
    for (wchar_t& c : out)
        c = wchar_t(std::towlower(c));
    return out;
}

// The size test comes first because this form of std::equal reads as many characters from b as a
// has.
bool HsSameText(const std::wstring& a, const std::wstring& b) {
    // Compared in place: documents and features are looked up by name in long lists.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
               return x == y || std::towlower(x) == std::towlower(y);
           });
}

// Chooses the one event interface the document's connection point offers for its lifetime; parts
// take the default branch.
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

// Cuts the folder first and then the last extension, so a dot in a folder name does no harm:
// "C:\v1.2\Base.rev2.prt" gives "Base.rev2". Either slash ends a folder, and a name without a dot
// stays whole.
static std::wstring TitleOfPath(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of(L'.');
    return dot == std::wstring::npos ? name : name.substr(0, dot);
}

HRESULT HsDocExtension::GetDocument(IKvModelDoc** document) {
    HS_CHECK_OUT(document);
    HS_FAULT_OBJ("IKvModelDocExtension::GetDocument", document);
    return HsHandOut<IKvModelDoc>(doc_, document);
}

// Passes everything on unchecked; the document's SaveAs tests the out pointers, so this call
// behaves the same as one made on the document.
HRESULT HsDocExtension::SaveAs(BSTR path, LONG version, LONG options, LONG* errors, LONG* warnings,
                               VARIANT_BOOL* done) {
    return doc_->SaveAs(path, version, options, errors, warnings, done);
}

// Without geometry, or when the geometry cannot compute the properties, status is 2, values stays
// untouched and the call still returns S_OK.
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
    // The clamp keeps the copy inside both arrays: a capacity of 6 copies the first six numbers,
    // 20 copies 12 and -1 copies none.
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

// Flags and names are parallel arrays that must each have room for capacity entries. A list longer
// than that is cut without an error, so callers size the arrays by GetAttachmentCount. Each name
// is a new string that the caller frees.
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

// The path is neither checked on disk nor compared with the list, so attaching the same path twice
// gives two entries. An empty path is refused and does not make the document dirty.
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

// Takes away the first entry whose whole text matches, ignoring case; a second entry with the same
// text stays. A miss leaves the dirty flag as it was.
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

// Order matters in the body: the helpers get a document whose plain fields are already set, and
// the "Default" configuration exists before the root component that names it.
HsDocument::HsDocument(HsApplication* app, KvDocType type, std::wstring title, std::wstring path)
    : HsComObject("ModelDoc"), app_(app), type_(type), title_(std::move(title)), path_(std::move(path)),
      events_(static_cast<IConnectionPointContainer*>(this), EventIidOf(type)) {
    extension_ = HsMakeOwned<HsDocExtension>(this);
    featureManager_ = HsMakeOwned<HsFeatureManager>(this);
    selectionMgr_ = HsMakeOwned<HsSelectionMgr>(this);
    configManager_ = HsMakeOwned<HsConfigurationManager>(this);
    aux2_ = HsMakeOwned<HsDocAux2>(this);
    commands_ = HsMakeOwned<HsDocCommands>();
    option_ = HsMakeOwned<HsDocOption>(this);
    lengthUnits_ = HsMakeOwned<HsUserUnits>(this, 0);
    angleUnits_ = HsMakeOwned<HsUserUnits>(this, 1);
    configs_.push_back(HsMakeOwned<HsConfiguration>(this, L"Default"));
    // ActiveConfigName reads through this pointer without a test, so a document must have an
    // active configuration from the start. The pointer is borrowed; configs_ owns the object.
    active_ = configs_.front().get();
    // Only an assembly gets a root, so a null root_ is how the component methods recognize the
    // other types.
    if (type_ == kvDocAssembly) root_ = HsMakeOwned<HsComponent>(this, nullptr, title_, this, L"Default");
    if (type_ == kvDocDrawing) AddSheet(L"Sheet1");
    // Document defaults: colour (185), lighting (73-78), units (47-52).
    prefs_.ints = {{185, 0xC0C0C0}, {47, 0}, {48, 0}, {49, 2}, {50, 0}, {51, 0}, {52, 2}, {62, 0}};
    prefs_.doubles = {{73, 0.5}, {74, 1.0}, {75, 0.4}, {76, 0.3}, {77, 0.0}, {78, 0.0}};
    prefs_.bools = {{3, true}, {32, false}, {33, false}, {197, false}};
}

// Left to the compiler, members would go in reverse order of declaration, with events_ and the
// helper objects destroyed before the components and features. Clearing these two here lets their
// destructors still find a whole document.
HsDocument::~HsDocument() {
    // Features and components point at the document; they go first.
    features_.clear();
    root_.reset();
}

std::string HsDocument::AuditLabel() const {
    return HsNarrow(title_);
}

// The class derives from the part, assembly and drawing interfaces alike, so the base query cannot
// tell which fits this document. The two foreign ones are refused here first, with the out pointer
// set to null.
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

// Covers interfaces that the document does not implement itself but that separate helper objects
// answer for. No reference is added here.
IUnknown* HsDocument::QueryMore(REFIID riid) {
    if (riid == IID_IKvModelDocExtension) return static_cast<IKvModelDocExtension*>(extension_.get());
    if (riid == IID_IKvDocCommands) return static_cast<IKvDocCommands*>(commands_.get());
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
    return HsTextOut(title_, title);
}

HRESULT HsDocument::GetPathName(BSTR* path) {
    HS_CHECK_OUT(path);
    HS_FAULT("IKvModelDoc::GetPathName");
    return HsTextOut(path_, path);
}

// The old path is saved first because the application is told of the change with it, once path and
// title are both new. An empty path keeps the title, so an unsaved document does not lose its
// name. A document without an application skips the notice.
void HsDocument::SetPath(const std::wstring& path) {
    const std::wstring old = path_;
    path_ = path;
    if (!path.empty()) title_ = TitleOfPath(path);
    if (app_) app_->PathChanged(this, old);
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

// The document holds no reference of its own to the edit object, so whoever set it must keep it
// alive. The caller gets a counted reference, or null with S_OK when nothing is being edited.
HRESULT HsDocument::GetEditObject(IDispatch** object) {
    HS_CHECK_OUT(object);
    HS_FAULT_OBJ("IKvModelDoc::GetEditObject", object);
    if (editObject_) editObject_->AddRef();
    *object = editObject_;
    return S_OK;
}

HRESULT HsDocument::GetExtension(IKvModelDocExtension** extension) {
    HS_CHECK_OUT(extension);
    HS_FAULT_OBJ("IKvModelDoc::GetExtension", extension);
    return HsHandOut<IKvModelDocExtension>(extension_.get(), extension);
}

// Nothing is drawn; the active view's sinks get a repaint event that carries its window value, cut
// to a LONG. Without an active view no event is sent.
HRESULT HsDocument::Redraw() {
    HS_FAULT("IKvModelDoc::Redraw");
    if (activeView_) {
        std::vector<VARIANT> args{KvVariantLong(0)};
        LONG_PTR window = 0;
        activeView_->GetWindowValue(&window);
        args[0].lVal = LONG(window);
        activeView_->Events().Fire(activeView_, kvViewRepaint, std::move(args));
    }
    return S_OK;
}

// A rebuild that fails shows in done only; the call itself still returns S_OK.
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

// Reports success without rebuilding or firing an event; Update is the call that rebuilds.
HRESULT HsDocument::Refresh(VARIANT_BOOL* done) {
    HS_CHECK_OUT(done);
    HS_FAULT("IKvModelDocEx::Refresh");
    *done = 1;
    return S_OK;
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
    return HsTextOut(path_, path);
}

// Writes no file: saving means taking the new path and title, clearing the dirty flag and firing
// the event. Version and options have no effect. An empty path gives error 1 and leaves path,
// title and dirty flag alone.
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
    // Comes after the path and the flag are updated, so a sink of the saved event finds a clean
    // document under its new name.
    FireSaved();
    *errors = 0;
    *warnings = 0;
    *done = 1;
    return S_OK;
}

// -1 means that no list was set, while 0 means a list without items; GetItemLists fails in the
// first case and gives empty arrays in the second.
HRESULT HsDocument::GetItemListLength(LONG* length) {
    HS_CHECK_OUT(length);
    HS_FAULT("IKvModelDocEx::GetItemListLength");
    *length = itemLists_ ? LONG(itemLists_->size()) : -1;
    return S_OK;
}

// Turns the list on its side: items are stored as rows of seven texts, and the caller gets one
// string array per column. With 3 items, lists[0] holds the first text of each of the 3, and so on
// up to lists[6]. The caller must pass room for seven VARIANTs and later clear them.
HRESULT HsDocument::GetItemLists(VARIANT* lists) {
    HS_CHECK_OUT(lists);
    HS_FAULT("IKvModelDocEx::GetItemLists");
    if (!itemLists_) return E_FAIL;
    for (size_t part = 0; part < 7; ++part) {
        SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, 0, ULONG(itemLists_->size()));
        for (LONG at = 0; at < LONG(itemLists_->size()); ++at) {
            BSTR text = SysAllocString((*itemLists_)[size_t(at)][part].c_str());
            SafeArrayPutElement(array, &at, text); // the array keeps a copy
            SysFreeString(text);
        }
        // VariantInit does not free earlier content, so the caller must pass VARIANTs that own
        // nothing.
        VariantInit(&lists[part]);
        lists[part].vt = VT_ARRAY | VT_BSTR;
        lists[part].parray = array;
    }
    return S_OK;
}

HRESULT HsDrawingSubObject::GetCount(LONG* count) {
    HS_CHECK_OUT(count);
    HS_FAULT("IKvDrawingSubObject::GetCount");
    *count = count_;
    return S_OK;
}

// Only records what was passed, for NotedFileAttributes to return; the document's own path and
// read-only state do not change.
HRESULT HsDocument::NoteFileAttributes(VARIANT_BOOL readOnly, BSTR path, LONG, LONG* result) {
    HS_CHECK_OUT(result);
    HS_FAULT("IKvModelDocEx::NoteFileAttributes");
    notedAttributes_ = {readOnly != 0, HsText(path)};
    *result = 0;
    return S_OK;
}

// Kind 0 or 1 picks one kind of body and -1 takes both, those of kind 0 first; other values are
// refused. Without geometry the loop does not run and the enumeration is empty.
HRESULT HsDocument::EnumBodies(LONG kind, VARIANT_BOOL, IKvEnumBodies** bodies) {
    HS_CHECK_OUT(bodies);
    if (kind < -1 || kind > 1) return E_INVALIDARG;
    HS_FAULT_OBJ("IKvPartDoc::EnumBodies", bodies);
    std::vector<IBody2*> list;
    for (LONG k = 0; geometry_ && k <= 1; ++k) {
        if (kind != -1 && kind != k) continue;
        std::vector<IBody2*> found(size_t(std::max<LONG>(geometry_->BodyCount(k), 0)));
        // Shrinks the list to the number really handed over, so that no null entries left from the
        // sizing reach the loop below.
        found.resize(size_t(geometry_->GetBodies(k, LONG(found.size()), found.data())));
        // The geometry keeps its bodies; the enumeration hands out references of its own.
        for (IBody2* b : found) {
            list.push_back(b);
            b->Release();
        }
    }
    return HsBrepEnum<IKvEnumBodies, IBody2>::HandOut("IKvEnumBodies", list, bodies);
}

// Without geometry the result is an empty VARIANT and S_OK, not an array of length zero, so
// callers must test its type before reading it.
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

// Acts on the selected components and skips other selected objects. An empty configuration name
// means the active one; an unknown name gives result 1 before any component is touched.
HRESULT HsDocument::SetComponentState(LONG state, LONG, VARIANT_BOOL, VARIANT_BOOL, BSTR configuration,
                                      VARIANT_BOOL, LONG* result) {
    HS_CHECK_OUT(result);
    if (state < 0 || state > 4) return E_INVALIDARG;
    HS_FAULT("IKvAssemblyDoc::SetComponentState");
    const std::wstring config = HsText(configuration);
    const HsConfiguration* in = config.empty() ? active_ : FindConfig(config);
    if (!in) {
        *result = 1;
        return S_OK;
    }
    for (const HsSelectionEntry& e : selection_)
        if (auto* c = dynamic_cast<HsComponent*>(e.object)) {
            c->SetState(state);
            // Suppressed or resolved (so no longer suppressed) in that configuration alone.
            if (state == 0 || state == 2) c->SetSkippedIn(in, state == 2);
            // One event per component, sent after its state is set, with the new state and the
            // component's name.
            std::vector<VARIANT> args{KvVariantLong(state), KvVariantBstr(c->Name().c_str())};
            events_.Fire(this, kvAsmComponentStateSet, std::move(args));
        }
    *result = 0;
    return S_OK;
}

// Walks down from the root one '/' segment at a time, with an optional '@' owner in each. For
// "Sub-1@Top/Bolt-2@Sub", the first segment needs this document to be titled "Top" and finds child
// "Sub-1"; the second needs that component's document to be titled "Sub" and finds "Bolt-2". Any
// failed step gives null.
HsComponent* HsDocument::FindComponentByPath(const std::wstring& path) const {
    if (!root_ || path.empty()) return nullptr;
    HsComponent* at = root_.get();
    size_t start = 0;
    while (start <= path.size()) {
        // find gives npos at the last segment, and min turns that into the path's end. start then
        // becomes size + 1, which ends the loop.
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

// The id is the same for the three document types, so no choice by type is needed.
void HsDocument::FireDestroyed() {
    events_.Fire(this, 2);
}

// A drawing has no regeneration event, so for it this does nothing.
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

// Parts and assemblies both send the part's id; only a drawing has its own.
void HsDocument::FireSaved() {
    events_.Fire(this, type_ == kvDocDrawing ? DISPID(kvDrwSaved) : kvPartSaved);
}

void HsDocument::Close() {
    AddHostRef(); // a sink may drop the last outside reference while the views close
    // Ends because CloseView removes the view it is given. The views thus report their end, newest
    // first, before the document reports its own.
    while (!views_.empty())
        CloseView(views_.back().get());
    FireDestroyed();
    // Cleared after the destroyed event, so that its handlers can still read the selection.
    selection_.clear();
    // Must stay last: this may be the final reference, so no member may be used after it.
    ReleaseHostRef();
}
