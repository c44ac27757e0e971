/*
 * Ties host documents to wrappers and decides when wrappers and the application object may be
 * deleted. Host events lead to CreateDocWrapper, which finds or makes the wrapper of the active
 * document and fills the list that the Find methods and GetOpenStatus search. Two things can
 * postpone a deletion: the command count, which parks removed wrappers until the outermost command
 * ends, and CControlItem::AfterDispatch, which holds back the application's own deletion while a
 * host event is on the stack. Disconnect starts that last step, and EndCommand completes it when a
 * command was running.
 */
#include "addin/CKvApp.h"

#include "addin/AddinModuleState.h"
#include "addin/CKvAssemblyDoc.h"
#include "addin/CKvDrawingDoc.h"
#include "addin/CKvPartDoc.h"
#include "addin/CKvResourcePath.h"
#include "addin/kvxEvents.h"
#include "model/FilePath.h"
#include "toolgate/nrkvAdminInterface.h"

CKvApp::~CKvApp() {
    DeleteWrappers();
    CControlItem::Destroy(m_appEvents);
    m_appEvents = nullptr;
    FreeResourceDll();
}

void CKvApp::DeleteWrappers() {
    m_currentDoc = nullptr;
    for (int i = 0; i < m_documents.GetSize(); ++i)
        delete m_documents.GetAt(i);
    m_documents.RemoveAll();
    for (int i = 0; i < m_goneDocuments.GetSize(); ++i)
        delete m_goneDocuments.GetAt(i);
    m_goneDocuments.RemoveAll();
}

// ---- connection ----

bool CKvApp::Connect(IKvApp* host) {
    m_hostApp = host;
    if (!m_appEvents) {
        m_appEvents = new kvxAppEvents(this);
        m_appEvents->Connect(host);
    }
    CreateAdminInterface();
    return true;
}

void CKvApp::CreateAdminInterface() {
    // The library lies beside the add-in; it stays loaded for the process, since its
    // object is handed out and never freed.
    HMODULE toolgate = LoadLibraryW(CKvResourcePath(this).GetModuleFolder() + L"Toolgate.dll");
    if (!toolgate) toolgate = LoadLibraryW(L"Toolgate.dll");
    m_admin = nrkvFetchAdminInterface(toolgate, GetProcAddress);
}

void CKvApp::Disconnect() {
    // The loop ends because each call takes the first entry off the list; an override of
    // OnDocumentDestroyed has to keep doing that.
    while (m_documents.GetSize() > 0)
        OnDocumentDestroyed(m_documents.GetAt(0));
    CControlItem::Destroy(m_appEvents);
    m_appEvents = nullptr;
    IKvApp* host = m_hostApp;
    // From here on ActiveHostDoc answers null, so an event that still arrives while the deletion
    // is postponed cannot create a wrapper.
    m_hostApp = nullptr;
    if (host) host->Release();
    // A running command still uses the object, and inside a host event the sink that
    // brought it is still on the stack: the object goes when both have returned.
    if (m_commandDepth > 0) {
        m_deleteAfterCommand = true;
        return;
    }
    // With no event on the stack this deletes the object at once, so a caller must not touch it
    // after Disconnect.
    CControlItem::AfterDispatch([this] { delete this; });
}

int CKvApp::OnAppClose() {
    Disconnect();
    return 1;
}

// ---- documents ----

IKvModelDoc* CKvApp::ActiveHostDoc() const {
    if (!m_hostApp) return nullptr;
    IKvModelDoc* document = nullptr;
    if (FAILED(m_hostApp->GetActiveDoc(&document))) return nullptr;
    return document;
}

CKvModelDoc* CKvApp::CreateDocWrapper(IKvModelDoc* document) {
    if (!document) return nullptr;
    // The starting values settle a failed query that writes nothing: without an answer on
    // visibility the document is turned away, without one on busy it counts as idle.
    VARIANT_BOOL visible = 0;
    VARIANT_BOOL busy = 0;
    document->GetVisible(&visible);
    document->GetBusy(&busy);
    if (!visible || busy) {
        document->Release();
        return nullptr;
    }
    if (CKvModelDoc* existing = FindDocByModel(document)) {
        document->Release();
        return existing;
    }
    LONG type = kvDocNone;
    document->GetType(&type);
    CKvModelDoc* wrapper = nullptr;
    switch (type) {
    case kvDocPart:
        wrapper = CreatePartDoc(document);
        break;
    case kvDocAssembly:
        wrapper = CreateAssemblyDoc(document);
        break;
    case kvDocDrawing:
        wrapper = CreateDrawingDoc(document);
        break;
    default:
        break;
    }
    // No wrapper took over the reference, either because the type has no factory or because the
    // factory answered null, so it is given back here.
    if (!wrapper) {
        document->Release();
        return nullptr;
    }
    wrapper->SetApplication(this);
    m_documents.Add(wrapper);
    return wrapper;
}

CKvModelDoc* CKvApp::FindDocByModel(IKvModelDoc* document) const {
    if (!document) return nullptr;
    for (int i = 0; i < m_documents.GetSize(); ++i) {
        CKvModelDoc* wrapper = m_documents.GetAt(i);
        if (wrapper->GetModelDoc() == document) return wrapper;
    }
    return nullptr;
}

CKvModelDoc* CKvApp::FindDocByPath(const CString& path) const {
    // Folder and extension play no part: C:\a\Bracket.prt finds a wrapper titled "bracket", even
    // one whose file lies in another folder.
    const CString title = FilePath(path).GetFileTitle();
    for (int i = 0; i < m_documents.GetSize(); ++i) {
        CKvModelDoc* wrapper = m_documents.GetAt(i);
        if (wrapper->GetTitle().CompareNoCase(title) == 0) return wrapper;
    }
    return nullptr;
}

CKvModelDoc* CKvApp::FindDocByPathAndConfig(const CString& path, const CString& configuration) const {
    for (int i = 0; i < m_documents.GetSize(); ++i) {
        CKvModelDoc* wrapper = m_documents.GetAt(i);
        if (wrapper->GetPathName().CompareNoCase(path) != 0) continue;
        if (configuration.IsEmpty() || wrapper->GetActiveConfigName().CompareNoCase(configuration) == 0)
            return wrapper;
    }
    return nullptr;
}

CKvModelDoc* CKvApp::GetCurrentDoc() {
    AFX_MANAGE_STATE(AfxGetAppModuleState())
    GetAddinModuleState();
    IKvModelDoc* document = ActiveHostDoc();
    CKvModelDoc* wrapper = FindDocByModel(document);
    if (document) document->Release();
    return wrapper;
}

int CKvApp::GetOpenStatus(const CString& path, const CString& configuration) const {
    const CString fileName = FilePath(path).GetFileName();
    // Only an exact match ends the search; 4 and 7 are provisional and a later wrapper overwrites
    // them. If the first wrapper has the path in another configuration and the second has the same
    // file name in another folder, the answer is 7; in the reverse order it is 4. With an empty
    // configuration any match of the path gives 28, so 4 cannot occur.
    int status = 0;
    for (int i = 0; i < m_documents.GetSize(); ++i) {
        CKvModelDoc* wrapper = m_documents.GetAt(i);
        const CString wrapped =
            wrapper->GetAlternativePath().IsEmpty() ? wrapper->GetPathName() : wrapper->GetAlternativePath();
        if (wrapped.CompareNoCase(path) == 0) {
            if (configuration.IsEmpty() || wrapper->GetActiveConfigName().CompareNoCase(configuration) == 0)
                return 28;
            status = 4;
        } else if (!wrapped.IsEmpty() && FilePath(wrapped).GetFileName().CompareNoCase(fileName) == 0) {
            status = 7;
        }
    }
    return status;
}

void CKvApp::ActivateDocument(CKvModelDoc* wrapper) {
    if (!wrapper || !m_hostApp) return;
    BSTR title = SysAllocString(wrapper->GetTitle());
    LONG errors = 0;
    IKvModelDoc* activated = nullptr;
    m_hostApp->ActivateDoc(title, -1, &errors, &activated);
    if (activated) activated->Release();
    SysFreeString(title);
}

int CKvApp::OnFileOpen(const CString&) {
    // CreateDocWrapper uses up the reference from ActiveHostDoc. A hidden or busy document yields
    // null, which leaves the application without a current document.
    m_currentDoc = CreateDocWrapper(ActiveHostDoc());
    return 1;
}

int CKvApp::OnFileNew(IDispatch*, LONG) {
    m_currentDoc = CreateDocWrapper(ActiveHostDoc());
    return 1;
}

int CKvApp::OnActiveDocChange() {
    IKvModelDoc* document = ActiveHostDoc();
    // Without an active document the previous current one stays. A document that already has a
    // wrapper becomes current without the visible and idle test that CreateDocWrapper makes.
    if (!document) return 1;
    if (CKvModelDoc* wrapper = FindDocByModel(document)) {
        m_currentDoc = wrapper;
        document->Release();
        return 1;
    }
    m_currentDoc = CreateDocWrapper(document);
    return 1;
}

int CKvApp::OnDocumentDestroyed(CKvModelDoc* wrapper) {
    if (wrapper && wrapper == m_currentDoc) m_currentDoc = nullptr;
    // A pointer that is not in the list, such as one already removed, stops here, so no wrapper is
    // deleted twice.
    if (!m_documents.Remove(wrapper)) return 1;
    // A running command may still use the wrapper: it goes when the command ends.
    if (m_commandDepth > 0)
        m_goneDocuments.Add(wrapper);
    else
        delete wrapper;
    return 1;
}

void CKvApp::EndCommand() {
    // Commands may nest: ending the inner of two takes the count from 2 to 1 and returns, and the
    // outer one reaches 0 and cleans up. A surplus call at 0 changes nothing.
    if (m_commandDepth == 0 || --m_commandDepth > 0) return;
    for (int i = 0; i < m_goneDocuments.GetSize(); ++i)
        delete m_goneDocuments.GetAt(i);
    m_goneDocuments.RemoveAll();
    // Must stay the last statement, because the object may be deleted inside it.
    if (m_deleteAfterCommand) CControlItem::AfterDispatch([this] { delete this; });
}

CKvModelDoc* CKvApp::CreatePartDoc(IKvModelDoc* document) {
    return new CKvPartDoc(document);
}

CKvModelDoc* CKvApp::CreateAssemblyDoc(IKvModelDoc* document) {
    return new CKvAssemblyDoc(document);
}

CKvModelDoc* CKvApp::CreateDrawingDoc(IKvModelDoc* document) {
    return new CKvDrawingDoc(document);
}

CKvCommandScope::CKvCommandScope(CKvApp* app) : m_app(app) {
    if (m_app) m_app->BeginCommand();
}

CKvCommandScope::~CKvCommandScope() {
    if (m_app) m_app->EndCommand();
}
