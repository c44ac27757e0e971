// CKvApp: the application base of the add-in's host framework.
//
// It keeps the host application (the reference InitUserDLL3 handed over, given back
// at disconnect), one wrapper per open host document (owned, one per host document),
// the current document, the application event sink, the language resource library
// and the administration interface of the Toolgate library (not owned; may be none).
// It follows the host's application events to know the current document, answers
// the questions of the state exports about the active document, and hands command
// texts to the host's journal. Every host call may fail: a failed query answers the
// documented default (busy true, type -1, no edit object, no wrapper).
//
// Disconnect ends the object: it deletes every wrapper and the event sink, gives back
// the host and deletes the application itself; while a host event is being
// dispatched that last step waits until the dispatch has returned. While a command
// runs (CKvCommandScope), wrappers whose documents go are deleted when it ends.
#pragma once

#include "addin/CKvModelDoc.h"
#include "model/NRFpArray.h"

class kvxAppEvents;
class nrkvAdminInterface;

class CKvApp {
public:
    CKvApp() = default;
    virtual ~CKvApp();
    CKvApp(const CKvApp&) = delete;
    CKvApp& operator=(const CKvApp&) = delete;

    // Keeps the host (no reference added), connects the application event sink and
    // fetches the administration interface. Answers true.
    virtual bool Connect(IKvApp* host);
    // Deletes the wrappers and the sink, gives back the host, then deletes this object.
    virtual void Disconnect();
    virtual CString GetAppName() { return CString(); }

    // Application events (answers 1).
    virtual int OnFileOpen(const CString& path);
    virtual int OnFileNew(IDispatch* document, LONG type);
    virtual int OnAppClose();
    virtual int OnActiveDocChange();
    // Unlinks and deletes the wrapper when the application holds it (at the end of the
    // running command when one runs).
    virtual int OnDocumentDestroyed(CKvModelDoc* wrapper);

    IKvApp* GetHostApp() const { return m_hostApp; }
    CKvModelDoc* GetActiveDoc() const { return m_currentDoc; }
    HINSTANCE GetResourceHandle() const { return m_resourceHandle; }
    nrkvAdminInterface* GetAdminInterface() const { return m_admin; }
    int GetDocumentCount() const { return m_documents.GetSize(); }

    // Takes over the caller's reference on the document. The existing wrapper when the
    // document has one; a new one (owned by the application) for a shown, idle part,
    // assembly or drawing whose factory makes one; else null, the reference released.
    CKvModelDoc* CreateDocWrapper(IKvModelDoc* document);
    CKvModelDoc* FindDocByModel(IKvModelDoc* document) const;
    // The first wrapper whose title is the path's file name without extension.
    CKvModelDoc* FindDocByPath(const CString& path) const;
    // The first wrapper with that path and active configuration (any when empty).
    CKvModelDoc* FindDocByPathAndConfig(const CString& path, const CString& configuration) const;
    // The wrapper of the host's active document, never creating one.
    CKvModelDoc* GetCurrentDoc();
    // 28 open in that configuration, 4 open in another, 7 another file of that name
    // open, 0 none (see the implementation for the order).
    int GetOpenStatus(const CString& path, const CString& configuration) const;
    void ActivateDocument(CKvModelDoc* wrapper);

    // Questions about the host's active document.
    bool IsDocumentBusy();
    bool HasActiveEditObject();
    int GetActiveDocType();

    // The host's numeric value of that id into *value (untouched when it has none).
    void QueryHostDoubleValue(int id, double* value);
    // Hands "<KVUTILITIES>" + text + "</KVUTILITIES>" to the host's journal.
    void SendJournalText(const CString& text);
    // After an assembly-mode suppression of the Simplify page: hands the assembly's
    // path to the host.
    void FinishAssemblyRun(CKvModelDoc* document);
    // Copies the file to a free name in the temporary folder (see the implementation);
    // on success the path becomes the copy's.
    bool CopyToUniqueFile(CString& path, const CString& suffix);

    // The language resource library at CKvResourcePath::GetResourceDllPath; a missing
    // one is reported with a message box and answers false.
    bool LoadResourceDll();
    void FreeResourceDll();

    // While a command runs, wrappers of destroyed documents wait for its end.
    void BeginCommand() { ++m_commandDepth; }
    void EndCommand();
    bool IsCommandRunning() const { return m_commandDepth > 0; }

protected:
    // Wrappers of a host part, assembly and drawing; each takes over the reference.
    virtual CKvModelDoc* CreatePartDoc(IKvModelDoc* document);
    virtual CKvModelDoc* CreateAssemblyDoc(IKvModelDoc* document);
    virtual CKvModelDoc* CreateDrawingDoc(IKvModelDoc* document);
    void CreateAdminInterface();
    // The host's active document with a reference for the caller, or null.
    IKvModelDoc* ActiveHostDoc() const;

    CKvModelDoc* m_currentDoc = nullptr;
    NRFpArray<CKvModelDoc*> m_documents;
    kvxAppEvents* m_appEvents = nullptr;
    IKvApp* m_hostApp = nullptr;
    HINSTANCE m_resourceHandle = nullptr;
    nrkvAdminInterface* m_admin = nullptr;

private:
    void DeleteWrappers();
    int m_commandDepth = 0;
    bool m_deleteAfterCommand = false;
    NRFpArray<CKvModelDoc*> m_goneDocuments;
};

// A running command: wrappers of documents destroyed meanwhile, and the application
// when it was closed meanwhile, go at its end. Does nothing without an application.
class CKvCommandScope {
public:
    explicit CKvCommandScope(CKvApp* app);
    ~CKvCommandScope();
    CKvCommandScope(const CKvCommandScope&) = delete;
    CKvCommandScope& operator=(const CKvCommandScope&) = delete;

private:
    CKvApp* m_app;
};
