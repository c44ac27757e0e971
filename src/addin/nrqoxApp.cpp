#include "addin/nrqoxApp.h"

#include "addin/CSettingsKey.h"
#include "addin/nrMessageMap.h"
#include "addin/nrQuonixAxDriver.h"
#include "addin/nrqoxFrame.h"
#include "addin/nrqoxKvAssemblyDoc.h"
#include "addin/nrqoxPartDoc.h"
#include "model/EnumTextTable.h"
#include "simplify/nrAutoPartSimpInterface.h"
#include "ui/sheet/CMyPropertySheet.h"
#include "ui/sheet/SheetGlobals.h"

namespace {
nrqoxApp* g_addinApp = nullptr;
nrMessageMap* g_publishedMessageMap = nullptr;
} // namespace

nrqoxApp::nrqoxApp() {
    g_addinApp = this;
}

nrqoxApp::~nrqoxApp() {
    CloseTaskPane();
    if (g_addinApp == this) g_addinApp = nullptr;
    delete m_menuBuilder;
    if (g_publishedMessageMap == m_messageMap) PublishMessageMap(nullptr);
    delete m_messageMap;
    delete m_settings;
}

bool nrqoxApp::Initialize(IKvApp* host) {
    if (!Connect(host)) return false;
    LoadResourceDll();
    m_settings = new nrqoxSettings;
    m_settings->LoadAll();
    m_messageMap = new nrqoxkvMsgMap;
    m_messageMap->Fill();
    InitEnumTextTables();
    PublishMessageMap(m_messageMap);
    return true;
}

CString nrqoxApp::GetAppName() {
    return L"QuonixKv";
}

int nrqoxApp::OnFileOpen(const CString& path) {
    return CKvApp::OnFileOpen(path);
}

int nrqoxApp::OnFileNew(IDispatch* document, LONG type) {
    return CKvApp::OnFileNew(document, type);
}

int nrqoxApp::OnActiveDocChange() {
    return CKvApp::OnActiveDocChange();
}

int nrqoxApp::OnAppClose() {
    // Results held for other programs go back to the host while it is still there.
    ShutDownAutoPartSimplification();
    if (m_settings) {
        m_settings->SaveAll();
        delete m_settings;
        m_settings = nullptr;
    }
    // Closed from here on, even while the object waits for a dispatch to return.
    if (g_addinApp == this) g_addinApp = nullptr;
    return CKvApp::OnAppClose();
}

int nrqoxApp::OnDocumentDestroyed(CKvModelDoc* wrapper) {
    if (g_commandSheet) {
        // The count still holds the document that goes. The sheet closes (or refreshes)
        // through its own handling, which waits for a running command to end.
        g_commandSheet->OnDocumentDestroyed(wrapper, GetDocumentCount() < 2);
    }
    return CKvApp::OnDocumentDestroyed(wrapper);
}

nrqoxPartDoc* nrqoxApp::GetWorkPartDoc() const {
    if (m_assemblyMode) return m_componentPartDoc;
    return dynamic_cast<nrqoxPartDoc*>(GetActiveDoc());
}

CKvModelDoc* nrqoxApp::RefreshActiveDoc() {
    m_currentDoc = CreateDocWrapper(ActiveHostDoc());
    return m_currentDoc;
}

CKvModelDoc* nrqoxApp::CreatePartDoc(IKvModelDoc* document) {
    return new nrqoxKvPartDoc(document);
}

CKvModelDoc* nrqoxApp::CreateAssemblyDoc(IKvModelDoc* document) {
    return new nrqoxKvAssemblyDoc(document);
}

CKvModelDoc* nrqoxApp::CreateDrawingDoc(IKvModelDoc*) {
    return nullptr;
}

void nrqoxApp::PublishMessageMap(nrMessageMap* map) {
    g_publishedMessageMap = map;
}

nrMessageMap* nrqoxApp::GetPublishedMessageMap() {
    return g_publishedMessageMap;
}

nrqoxApp* GetAddinApp() {
    return g_addinApp;
}
