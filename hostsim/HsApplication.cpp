/*
 * Keeps the simulated host's documents, active document, preferences and task panes, and answers
 * its COM interfaces from them. The interface methods turn their arguments into plain C++ values
 * and pass the document work on to Open, New, Activate and Close further down. A document enters
 * docs_ when it is made and moves to closed_ when it is retired, so raw pointers to it outlive its
 * closing. Sinks may call back in while an event fires, so the active document is set before its
 * events, and positions in docs_ are looked up afresh after a document's Close.
 */
#include "hostsim/HsApplication.h"

#include "hostsim/HsAssembly.h"
#include "hostsim/HsFrame.h"
#include "hostsim/HsText.h"

#include <algorithm>
#include <map>

// ---- HsControlRegistry ----

static std::map<std::wstring, HsControlRegistry::Factory>& Controls() {
    static std::map<std::wstring, HsControlRegistry::Factory> controls;
    return controls;
}

void HsControlRegistry::Register(const std::wstring& progId, Factory factory) {
    Controls()[HsLower(progId)] = std::move(factory);
}

void HsControlRegistry::Clear() {
    Controls().clear();
}

IUnknown* HsControlRegistry::Create(const std::wstring& progId) {
    auto it = Controls().find(HsLower(progId));
    return it == Controls().end() ? nullptr : it->second();
}

// ---- HsTaskPaneView ----

HsTaskPaneView::~HsTaskPaneView() {
    DropControl();
}

std::string HsTaskPaneView::AuditLabel() const {
    return HsNarrow(tooltip_);
}

void HsTaskPaneView::DropControl() {
    // The member is cleared before the release, so a control that calls back into the tab while
    // going away finds none there and cannot be released twice.
    if (IUnknown* control = std::exchange(control_, nullptr)) control->Release();
}

HRESULT HsTaskPaneView::AddControl(BSTR progId, BSTR, IUnknown** control) {
    HS_CHECK_OUT(control);
    if (removed_) return E_UNEXPECTED;
    HS_FAULT_OBJ("IKvTaskPaneView::AddControl", control);
    IUnknown* created = HsControlRegistry::Create(HsText(progId));
    if (!created) return REGDB_E_CLASSNOTREG;
    // The old control goes only once the new one exists, so a failed creation leaves the tab
    // showing what it had.
    DropControl();
    control_ = created; // the factory's reference is the tab's
    // This second reference is the caller's: from the factory's count of one, the object now
    // stands at two, one for the tab and one for the caller.
    control_->AddRef();
    *control = control_;
    return S_OK;
}

// The first successful call answers 1; a repeat answers 0, also with S_OK. The tab object stays in
// the application's list, marked as removed.
HRESULT HsTaskPaneView::Remove(VARIANT_BOOL* done) {
    HS_CHECK_OUT(done);
    HS_FAULT("IKvTaskPaneView::Remove");
    *done = removed_ ? 0 : 1;
    removed_ = true;
    DropControl();
    return S_OK;
}

// ---- HsApplication ----

HsApplication::HsApplication()
    : HsComObject("Application"), math_(HsMakeOwned<HsMathUtility>()),
      events_(static_cast<IConnectionPointContainer*>(this), DIID_DKvAppEvents) {
    // Spin steps: metric length, imperial length, angle.
    prefs_.doubles = {{4, 0.001}, {5, 0.0254}, {6, 3.14159265358979323846 / 180.0}};
    // Last, when the members are ready, since others can reach the application from here on.
    RegisterRunning();
}

HsApplication::~HsApplication() {
    RevokeRunning();
    // Documents and panes refer to the application; they go first.
    active_ = nullptr;
    docs_.clear();
    closed_.clear();
    taskPanes_.clear();
}

HRESULT HsApplication::GetActiveDoc(IKvModelDoc** document) {
    HS_CHECK_OUT(document);
    HS_FAULT_OBJ("IKvApp::GetActiveDoc", document);
    return HsHandOut<IKvModelDoc>(active_, document);
}

// Hidden documents that an assembly loaded count too, since docs_ holds them beside those with a
// window.
HRESULT HsApplication::GetDocumentCount(LONG* count) {
    HS_CHECK_OUT(count);
    HS_FAULT("IKvApp::GetDocumentCount");
    *count = LONG(docs_.size());
    return S_OK;
}

HRESULT HsApplication::GetDocuments(LONG capacity, IKvModelDoc** documents, LONG* filled) {
    HS_CHECK_OUT(documents);
    HS_CHECK_OUT(filled);
    HS_FAULT("IKvApp::GetDocuments");
    std::vector<HsDocument*> list;
    for (const auto& d : docs_)
        list.push_back(d.get());
    *filled = HsFillList<IKvModelDoc>(list, capacity, documents);
    return S_OK;
}

HRESULT HsApplication::OpenDoc(BSTR path, LONG, LONG* errors, IKvModelDoc** document) {
    HS_CHECK_OUT(errors);
    HS_CHECK_OUT(document);
    HS_FAULT_OBJ("IKvApp::OpenDoc", document);
    // Events fire inside Open, so sinks hear of the document before the caller has its pointer. A
    // null result, for an unregistered path or one nested too deep, gives error 2.
    HsDocument* opened = Open(HsText(path));
    *errors = opened ? 0 : 2;
    return HsHandOut<IKvModelDoc>(opened, document);
}

HRESULT HsApplication::NewDoc(LONG type, IKvModelDoc** document) {
    HS_CHECK_OUT(document);
    if (type != kvDocPart && type != kvDocAssembly && type != kvDocDrawing) return E_INVALIDARG;
    HS_FAULT_OBJ("IKvApp::NewDoc", document);
    return HsHandOut<IKvModelDoc>(New(KvDocType(type)), document);
}

HRESULT HsApplication::ActivateDoc(BSTR title, LONG, LONG* errors, IKvModelDoc** document) {
    HS_CHECK_OUT(errors);
    HS_CHECK_OUT(document);
    HS_FAULT_OBJ("IKvApp::ActivateDoc", document);
    HsDocument* found = FindByTitle(HsText(title));
    if (found) Activate(found);
    *errors = found ? 0 : 1;
    return HsHandOut<IKvModelDoc>(found, document);
}

HRESULT HsApplication::CloseDoc(BSTR title, VARIANT_BOOL* done) {
    HS_CHECK_OUT(done);
    HS_FAULT("IKvApp::CloseDoc");
    *done = Close(FindByTitle(HsText(title))) ? 1 : 0;
    return S_OK;
}

HRESULT HsApplication::GetLanguageName(BSTR* name) {
    HS_CHECK_OUT(name);
    HS_FAULT("IKvApp::GetLanguageName");
    *name = SysAllocString(language_.c_str());
    return S_OK;
}

HRESULT HsApplication::GetBoolPref(LONG id, VARIANT_BOOL* value) {
    return prefs_.GetBool("IKvApp::GetBoolPref", id, value);
}

HRESULT HsApplication::SetBoolPref(LONG id, VARIANT_BOOL value, VARIANT_BOOL* done) {
    const HRESULT hr = prefs_.SetBool("IKvApp::SetBoolPref", id, value, done);
    // Only writes that succeeded are logged, and a value other than 0, such as -1, is logged as
    // true.
    if (SUCCEEDED(hr)) boolPrefWrites_.emplace_back(id, value != 0);
    return hr;
}

HRESULT HsApplication::GetIntPref(LONG id, LONG* value) {
    return prefs_.GetInt("IKvApp::GetIntPref", id, value);
}

HRESULT HsApplication::SetIntPref(LONG id, LONG value, VARIANT_BOOL* done) {
    return prefs_.SetInt("IKvApp::SetIntPref", id, value, done);
}

HRESULT HsApplication::GetDoublePref(LONG id, double* value) {
    return prefs_.GetDouble("IKvApp::GetDoublePref", id, value);
}

HRESULT HsApplication::SetDoublePref(LONG id, double value, VARIANT_BOOL* done) {
    return prefs_.SetDouble("IKvApp::SetDoublePref", id, value, done);
}

HRESULT HsApplication::GetValue(LONG id, double* value) {
    HS_CHECK_OUT(value);
    auto it = prefs_.doubles.find(id);
    if (it == prefs_.doubles.end()) return E_INVALIDARG;
    HS_FAULT("IKvApp::GetValue");
    *value = it->second;
    return S_OK;
}

HRESULT HsApplication::GetHostState(VARIANT_BOOL* state) {
    HS_CHECK_OUT(state);
    HS_FAULT("IKvApp::GetHostState");
    *state = hostState_ ? 1 : 0;
    return S_OK;
}

HRESULT HsApplication::SetHostState(VARIANT_BOOL state) {
    HS_FAULT("IKvApp::SetHostState");
    hostState_ = state != 0;
    return S_OK;
}

HRESULT HsApplication::AddTaskPaneTab(BSTR picturePath, BSTR tooltip, IKvTaskPaneView** view) {
    HS_CHECK_OUT(view);
    HS_FAULT_OBJ("IKvApp::AddTaskPaneTab", view);
    taskPanes_.push_back(HsMakeOwned<HsTaskPaneView>(HsText(picturePath), HsText(tooltip)));
    return HsHandOut<IKvTaskPaneView>(taskPanes_.back().get(), view);
}

HRESULT HsApplication::GetMathUtility(IKvMathUtility** utility) {
    HS_CHECK_OUT(utility);
    HS_FAULT_OBJ("IKvApp::GetMathUtility", utility);
    return HsHandOut<IKvMathUtility>(math_.get(), utility);
}

HRESULT HsApplication::HandOverName(BSTR name, LONG, LONG* errors, LONG* warnings) {
    HS_CHECK_OUT(errors);
    HS_CHECK_OUT(warnings);
    HS_FAULT("IKvApp::HandOverName");
    const std::wstring text = HsText(name);
    *errors = text.empty() ? 1 : 0;
    *warnings = 0;
    if (!text.empty()) handedNames_.push_back(text);
    return S_OK;
}

HRESULT HsApplication::DocumentChanged(BSTR path, VARIANT_BOOL* done) {
    HS_CHECK_OUT(done);
    HS_FAULT("IKvApp::DocumentChanged");
    const std::wstring text = HsText(path);
    *done = !text.empty() && FindByPath(text) ? -1 : 0;
    if (*done) changedDocuments_.push_back(text);
    return S_OK;
}

HRESULT HsApplication::AddText(BSTR text) {
    HS_FAULT("IKvJournal::AddText");
    journal_.push_back(HsText(text));
    return S_OK;
}

// ---- documents ----

void HsApplication::RegisterFile(const std::wstring& path, KvDocType type, Builder builder) {
    // Lower case is for lookup only: the entry keeps the path as written, and the document gets
    // that spelling whatever case it is opened by. Registering the path again replaces the entry.
    files_[HsLower(path)] = FileEntry{path, type, std::move(builder)};
}

static const wchar_t* UntitledStem(KvDocType type) {
    switch (type) {
    case kvDocAssembly:
        return L"Assem";
    case kvDocDrawing:
        return L"Draw";
    default:
        return L"Part";
    }
}

HsDocument* HsApplication::Create(KvDocType type, const std::wstring& title, const std::wstring& path) {
    // The document joins docs_ before its path is set, because PathChanged indexes only documents
    // it finds there; the other way round, FindByPath would miss it.
    docs_.push_back(HsMakeOwned<HsDocument>(this, type, title, std::wstring()));
    HsDocument* doc = docs_.back().get();
    if (!path.empty()) doc->SetPath(path);
    return doc;
}

HsDocument* HsApplication::Load(const std::wstring& path) {
    // A document still being built is found here too, as its path is set before its builder runs,
    // so an assembly that loads itself gets the same document back and does not recurse.
    if (HsDocument* open = FindByPath(path)) return open;
    auto it = files_.find(HsLower(path));
    // nesting_ counts the builders now running. The 5000th level starts with it at 4999 and is
    // built; the next sees 5000 and is refused. Documents loaded side by side do not add up.
    if (it == files_.end() || nesting_ >= kMaxNesting) return nullptr;
    const FileEntry entry = it->second; // the builder may register further files
    HsDocument* doc = Create(entry.type, std::wstring(), entry.path);
    doc->SetVisible(false);
    // Lowers the count on leaving the function, also when a builder throws.
    struct Nesting {
        int& depth;
        explicit Nesting(int& d) : depth(++d) {}
        ~Nesting() { --depth; }
    } nesting(nesting_);
    if (entry.builder) entry.builder(*doc);
    doc->SetDirty(false);
    return doc;
}

HsDocument* HsApplication::Open(const std::wstring& path) {
    HsDocument* doc = FindByPath(path);
    // Open here means having a window. A document an assembly loaded hidden gets its window now, a
    // view if it has none, and the opened event; opening the active, visible one again fires
    // nothing.
    const bool wasOpen = doc && doc->Visible();
    if (!doc) doc = Load(path);
    if (!doc) return nullptr;
    if (!wasOpen) {
        doc->SetVisible(true);
        if (!doc->ActiveView()) doc->AddView();
    }
    // The document is in front before anyone hears of it: sinks ask for the active document.
    const bool changed = doc != active_;
    active_ = doc;
    if (!wasOpen) events_.Fire(this, kvAppDocOpened, {KvVariantBstr(doc->Path().c_str())});
    if (changed) events_.Fire(this, kvAppActiveDocChanged);
    return doc;
}

HsDocument* HsApplication::New(KvDocType type, const std::wstring& title) {
    std::wstring name = title;
    // The numbers run per type and start at 1: two untitled parts and an assembly become Part1,
    // Part2 and Assem1. A given title uses up no number.
    if (name.empty()) name = UntitledStem(type) + std::to_wstring(++untitled_[type]);
    HsDocument* doc = Create(type, name, std::wstring());
    doc->AddView();
    active_ = doc;
    events_.Fire(this, kvAppDocCreated, {KvVariantDispatch(doc->AsDispatch()), KvVariantLong(type)});
    events_.Fire(this, kvAppActiveDocChanged);
    return doc;
}

void HsApplication::SetActive(HsDocument* document) {
    if (document == active_) return;
    active_ = document;
    events_.Fire(this, kvAppActiveDocChanged);
}

bool HsApplication::Activate(HsDocument* document) {
    if (!document || !document->Visible()) return false;
    SetActive(document);
    return true;
}

void HsApplication::AddNamedObjects(std::unordered_set<const IDispatch*>& named) const {
    for (const auto* list : {&docs_, &closed_})
        for (const HsOwned<HsDocument>& document : *list) document->AddOwnNamedObjects(named);
}

void HsApplication::Retire(std::vector<HsOwned<HsDocument>>::iterator it) {
    HsDocument* document = it->get();
    // Moved before the erase, so ownership passes over without a gap and the document stays alive
    // for pointers still held.
    closed_.push_back(std::move(*it));
    docs_.erase(it);
    Unindex(document, document->Path());
}

// Walks the component tree in depth, so a part inside a nested sub-assembly is found as well as a
// direct child.
static bool Shows(const HsComponent* c, const HsDocument* doc) {
    for (const auto& child : c->Children())
        if (child->Model() == doc || Shows(child.get(), doc)) return true;
    return false;
}

// Hidden assemblies count too, which keeps the parts of a loaded sub-assembly. The document itself
// is left out, so it cannot keep itself loaded.
bool HsApplication::IsShownByAnAssembly(const HsDocument* document) const {
    for (const auto& d : docs_)
        if (d.get() != document && d->Root() && Shows(d->Root(), document)) return true;
    return false;
}

bool HsApplication::Close(HsDocument* document) {
    auto it = std::find_if(docs_.begin(), docs_.end(), [&](const auto& d) { return d.get() == document; });
    if (it == docs_.end()) return false;
    // Holds the application while sinks run, as one of them may release the last outside
    // reference; the steps below still use members.
    AddHostRef();
    document->Close();
    if (IsShownByAnAssembly(document)) {
        // An open assembly still shows it: its window closes, the document stays loaded.
        document->SetVisible(false);
    } else {
        // The sinks may have changed the list; find the document again.
        it = std::find_if(docs_.begin(), docs_.end(), [&](const auto& d) { return d.get() == document; });
        if (it != docs_.end()) {
            Retire(it);
        }
    }
    // Sinks may have activated another document, which then stays. Otherwise the visible document
    // added last takes over: with three visible, closing the third makes the second active. With
    // none left, the active document becomes null.
    if (active_ == document) {
        HsDocument* next = nullptr;
        for (auto r = docs_.rbegin(); r != docs_.rend() && !next; ++r)
            if ((*r)->Visible()) next = r->get();
        SetActive(next);
    }
    UnloadUnused();
    ReleaseHostRef();
    return true;
}

// Unloads one document per pass and starts again. When an assembly holding a sub-assembly with one
// part is closed, the first pass retires the sub-assembly, the second the part it no longer shows,
// and the third finds nothing and ends the loop.
void HsApplication::UnloadUnused() {
    for (bool again = true; again;) {
        again = false;
        for (const auto& d : docs_)
            if (!d->Visible() && !IsShownByAnAssembly(d.get())) {
                HsDocument* unused = d.get();
                unused->Close();
                auto it = std::find_if(docs_.begin(), docs_.end(),
                                       [&](const auto& x) { return x.get() == unused; });
                if (it != docs_.end()) {
                    Retire(it);
                }
                again = true; // the list changed; an assembly unloaded may free its parts in turn
                break;
            }
    }
}

HsDocument* HsApplication::FindByTitle(const std::wstring& title) const {
    if (title.empty()) return nullptr;
    for (const auto& d : docs_)
        if (HsSameText(d->Title(), title)) return d.get();
    return nullptr;
}

HsDocument* HsApplication::FindByPath(const std::wstring& path) const {
    if (path.empty()) return nullptr;
    auto it = openByPath_.find(HsLower(path));
    // Several open documents may share a path; the one that took it first is answered.
    return it == openByPath_.end() || it->second.empty() ? nullptr : it->second.front();
}

void HsApplication::PathChanged(HsDocument* document, const std::wstring& old) {
    Unindex(document, old);
    // From the back, where a document just made stands.
    const bool open = std::any_of(docs_.rbegin(), docs_.rend(), [document](const HsOwned<HsDocument>& d) {
        return d.get() == document;
    });
    // A closed document is left out, otherwise FindByPath would hand it out as open. By now the
    // document answers its new path.
    if (open && !document->Path().empty()) openByPath_[HsLower(document->Path())].push_back(document);
}

void HsApplication::Unindex(HsDocument* document, const std::wstring& path) {
    auto it = path.empty() ? openByPath_.end() : openByPath_.find(HsLower(path));
    if (it == openByPath_.end()) return;
    std::vector<HsDocument*>& same = it->second;
    same.erase(std::remove(same.begin(), same.end(), document), same.end());
    if (same.empty()) openByPath_.erase(it);
}

void HsApplication::ShutDown() {
    AddHostRef();
    events_.Fire(this, kvAppClosing);
    // Unlike Close, this also retires documents an assembly still shows. The last one is looked up
    // again because sinks may have changed the list, and the loop runs until it is empty.
    while (!docs_.empty()) {
        HsDocument* last = docs_.back().get();
        last->Close();
        auto it = std::find_if(docs_.begin(), docs_.end(), [&](const auto& d) { return d.get() == last; });
        if (it != docs_.end()) {
            Retire(it);
        }
    }
    active_ = nullptr;
    ReleaseHostRef();
}

// ---- HsHost ----

HsHost::HsHost() : app_(HsMakeOwned<HsApplication>()) {}

HsHost::~HsHost() = default;

// ---- main frame ----

HsFrame& HsApplication::Frame() {
    if (!frame_) frame_ = HsMakeOwned<HsFrame>();
    return *frame_;
}

IUnknown* HsApplication::QueryMore(REFIID riid) {
    // The frame is an object of its own, so asking for its interface makes it if need be. The cast
    // picks the base the caller expects behind the identifier.
    if (riid == IID_IKvFrame) return static_cast<IKvFrame*>(&Frame());
    return nullptr;
}
