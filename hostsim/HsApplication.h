// The simulated host application and its owner HsHost.
//
// HsHost owns the application; the application owns its documents, task-pane
// tabs and math utility. "Files" are registered with the application (a path, a
// document type and a builder that fills the document when it is opened), so that
// opening by path works without a disk. ProgIDs of controls the task pane can
// create are registered process-wide (HsControlRegistry).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "host/kvhost.h"
#include "hostsim/HsDocument.h"
#include "hostsim/HsEvents.h"
#include "hostsim/HsMath.h"
#include "hostsim/HsObject.h"
#include "hostsim/HsPrefs.h"

class HsApplication;
class HsFrame;

// Creatable controls by ProgID. A factory answers a new object with one reference.
class HsControlRegistry {
public:
    using Factory = std::function<IUnknown*()>;
    static void Register(const std::wstring& progId, Factory factory);
    static void Clear();
    // Null for an unknown ProgID.
    static IUnknown* Create(const std::wstring& progId);
};

class HsTaskPaneView : public HsComObject<IKvTaskPaneView> {
public:
    HsTaskPaneView(std::wstring picture, std::wstring tooltip)
        : HsComObject("TaskPaneView"), picture_(std::move(picture)), tooltip_(std::move(tooltip)) {
    }
    ~HsTaskPaneView() override;
    std::string AuditLabel() const override;
    HRESULT AddControl(BSTR progId, BSTR license, IUnknown** control) override;
    HRESULT Remove(VARIANT_BOOL* done) override;

    const std::wstring& Picture() const { return picture_; }
    const std::wstring& Tooltip() const { return tooltip_; }
    IUnknown* Control() const { return control_; }
    bool Removed() const { return removed_; }

private:
    void DropControl();
    std::wstring picture_;
    std::wstring tooltip_;
    IUnknown* control_ = nullptr; // one reference while the tab shows it
    bool removed_ = false;
};

class HsApplication : public HsComObject<IKvApp, IKvJournal, IConnectionPointContainer, IProvideClassInfo2> {
public:
    HsApplication();
    ~HsApplication() override;
    HS_EVENT_SOURCE_METHODS(events_)

    // IKvApp
    HRESULT GetActiveDoc(IKvModelDoc** document) override;
    HRESULT GetDocumentCount(LONG* count) override;
    HRESULT GetDocuments(LONG capacity, IKvModelDoc** documents, LONG* filled) override;
    HRESULT OpenDoc(BSTR path, LONG options, LONG* errors, IKvModelDoc** document) override;
    HRESULT NewDoc(LONG type, IKvModelDoc** document) override;
    HRESULT ActivateDoc(BSTR title, LONG options, LONG* errors, IKvModelDoc** document) override;
    HRESULT CloseDoc(BSTR title, VARIANT_BOOL* done) override;
    HRESULT GetLanguageName(BSTR* name) override;
    HRESULT GetBoolPref(LONG id, VARIANT_BOOL* value) override;
    HRESULT SetBoolPref(LONG id, VARIANT_BOOL value, VARIANT_BOOL* done) override;
    HRESULT GetIntPref(LONG id, LONG* value) override;
    HRESULT SetIntPref(LONG id, LONG value, VARIANT_BOOL* done) override;
    HRESULT GetDoublePref(LONG id, double* value) override;
    HRESULT SetDoublePref(LONG id, double value, VARIANT_BOOL* done) override;
    HRESULT GetValue(LONG id, double* value) override;
    HRESULT GetHostState(VARIANT_BOOL* state) override;
    HRESULT SetHostState(VARIANT_BOOL state) override;
    HRESULT AddTaskPaneTab(BSTR picturePath, BSTR tooltip, IKvTaskPaneView** view) override;
    HRESULT GetMathUtility(IKvMathUtility** utility) override;
    HRESULT HandOverName(BSTR name, LONG options, LONG* errors, LONG* warnings) override;
    // A new modeller for each call (HsApplicationModeler.cpp).
    HRESULT GetModeler(IKvModeler** modeler) override;
    HRESULT DocumentChanged(BSTR path, VARIANT_BOOL* done) override;
    // Registers this application as the running "Korvane.Application" (and the
    // identifier itself) from construction to destruction.
    void RegisterRunning();
    void RevokeRunning();
    // IKvJournal
    HRESULT AddText(BSTR text) override;

    // ---- For fixtures and tests ----
    using Builder = std::function<void(HsDocument&)>;
    // A file that OpenDoc can open: its type follows from the builder's use; the
    // title is the file name without folder and extension.
    void RegisterFile(const std::wstring& path, KvDocType type, Builder builder = nullptr);
    // Opens as OpenDoc does (events included); null when the path is not registered.
    HsDocument* Open(const std::wstring& path);
    // Opens without showing it or making it active (a part an assembly loads); no events.
    // Hidden documents stay loaded while an open assembly shows them. A document that
    // sub-assemblies nest deeper than kMaxNesting is not loaded (null): each level
    // loads the next as it is built.
    static constexpr int kMaxNesting = 5000;
    HsDocument* Load(const std::wstring& path);
    // A new document as NewDoc makes it (events included).
    HsDocument* New(KvDocType type, const std::wstring& title = L"");
    bool Activate(HsDocument* document);
    // Closes the document's window (destroyed event); the document itself stays
    // loaded, hidden, while an open assembly shows it.
    bool Close(HsDocument* document);
    HsDocument* ActiveDocument() const { return active_; }
    HsDocument* FindByTitle(const std::wstring& title) const;
    HsDocument* FindByPath(const std::wstring& path) const;
    // For HsDocument: an open document's path changed from old.
    void PathChanged(HsDocument* document, const std::wstring& old);
    const std::vector<HsOwned<HsDocument>>& Documents() const { return docs_; }
    // What every document, open or closed, names without a reference (HsDocument::NamedObjects).
    void AddNamedObjects(std::unordered_set<const IDispatch*>& named) const;
    // The host is closing: the closing event, then every document is closed.
    void ShutDown();

    void SetLanguage(const std::wstring& language) { language_ = language; }
    std::map<LONG, bool>& BoolPrefs() { return prefs_.bools; }
    std::map<LONG, LONG>& IntPrefs() { return prefs_.ints; }
    std::map<LONG, double>& DoublePrefs() { return prefs_.doubles; }
    // Every write of a boolean preference, in order (id, value), so restores can be checked.
    const std::vector<std::pair<LONG, bool>>& BoolPrefWrites() const { return boolPrefWrites_; }
    bool HostState() const { return hostState_; }
    const std::vector<std::wstring>& Journal() const { return journal_; }
    const std::vector<std::wstring>& HandedNames() const { return handedNames_; }
    // The paths DocumentChanged was given for open documents, in order.
    const std::vector<std::wstring>& ChangedDocuments() const { return changedDocuments_; }
    const std::vector<HsOwned<HsTaskPaneView>>& TaskPanes() const { return taskPanes_; }
    HsEventSource& Events() { return events_; }
    // The main frame with its window and menu bar, made on first use; the application
    // answers the frame interface with it (HsFrame.h).
    HsFrame& Frame();

protected:
    IUnknown* QueryMore(REFIID riid) override;

private:
    struct FileEntry {
        std::wstring path;
        KvDocType type;
        Builder builder;
    };
    HsDocument* Create(KvDocType type, const std::wstring& title, const std::wstring& path);
    bool IsShownByAnAssembly(const HsDocument* document) const;
    // Takes a document out of the open list. Closed documents are kept until the
    // application goes, so that objects of theirs a caller still holds stay sound.
    void Retire(std::vector<HsOwned<HsDocument>>::iterator it);
    // Takes a document out of the index by path, under the path it was indexed by.
    void Unindex(HsDocument* document, const std::wstring& path);
    // Closes hidden documents no open assembly shows any more.
    void UnloadUnused();
    void SetActive(HsDocument* document);

    std::vector<HsOwned<HsDocument>> docs_;
    std::vector<HsOwned<HsDocument>> closed_;
    // The open documents by lower-case path, in the order they took it: a lookup by
    // path does not compare every open document's.
    std::unordered_map<std::wstring, std::vector<HsDocument*>> openByPath_;
    HsDocument* active_ = nullptr;
    std::map<std::wstring, FileEntry> files_; // by lower-case path
    std::map<KvDocType, int> untitled_;
    int nesting_ = 0; // documents being built, each loading the next
    std::wstring language_ = L"english";
    HsPrefs prefs_;
    std::vector<std::pair<LONG, bool>> boolPrefWrites_;
    bool hostState_ = false;
    std::vector<std::wstring> journal_;
    std::vector<std::wstring> handedNames_;
    std::vector<std::wstring> changedDocuments_;
    std::vector<HsOwned<HsTaskPaneView>> taskPanes_;
    HsOwned<HsMathUtility> math_;
    DWORD runningRegistration_ = 0;
    HsEventSource events_;
    HsOwned<HsFrame> frame_;
};

// Owns a simulated host for a test or a session.
class HsHost {
public:
    HsHost();
    ~HsHost();
    HsHost(const HsHost&) = delete;
    HsHost& operator=(const HsHost&) = delete;

    HsApplication& App() const { return *app_; }
    // The application interface with one reference for the caller (as the host hands it to an add-in).
    IKvApp* HandOut() const { return app_->Hand<IKvApp>(); }

private:
    HsOwned<HsApplication> app_;
};
