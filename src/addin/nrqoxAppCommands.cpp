// nrqoxApp: the command operation (the command sheet, or the host's task pane with the
// command control) and the cancel point.
#include "addin/nrqoxApp.h"

#include "addin/CKvToggleGuard.h"
#include "addin/nrQuonixAxDriver.h"
#include "addin/nrResourceGuard.h"
#include "model/FilePath.h"
#include "model/TextLookup.h"
#include "toolgate/nrkvAdminInterface.h"
#include "ui/sheet/CMyPropertySheet.h"
#include "ui/sheet/SheetGlobals.h"

namespace {

const DWORD kSheetStyle = 0x90CA0080; // popup, visible, caption, system menu, minimise box, modal frame
const int kToolNumber = 5;
// The host saves the assembly without asking again while this preference is on.
const int kSaveQuietPreference = 201;

} // namespace

CWnd* GetHostMainWindow() {
    return AfxGetMainWnd();
}

// The sheet is made once and kept in g_commandSheet. A later call only focuses and shows it, so
// its mode has no effect while the sheet exists, and the assembly mode stays as it was when the
// sheet was made.
void ShowCommandSheet(int mode) {
    nrResourceGuard guard;
    nrqoxApp* app = GetAddinApp();
    if (!g_commandSheet) {
        CWnd* parent = GetHostMainWindow();
        const bool assembly = app && app->GetActiveDocType() == kvDocAssembly;
        if (app) app->SetAssemblyMode(assembly);
        auto* sheet = new CMyPropertySheet;
        g_commandSheet = sheet;
        sheet->AddPages(assembly ? 1 : 0);
        if (!sheet->Create(parent, kSheetStyle, 0)) {
            // A window destroyed during its creation has deleted the sheet already.
            if (g_commandSheet == sheet) {
                g_commandSheet = nullptr;
                delete sheet;
            }
            return;
        }
        // An assembly sheet takes only mode 0 here. For modes 1 to 3 it keeps the page it opened
        // with, while a part sheet uses the mode as its page index.
        if (!assembly || mode == 0) sheet->SetActivePage(mode);
        sheet->SetTitle(LoadResString(assembly ? 3034 : 2851));
    }
    g_commandSheet->SetFocus();
    g_commandSheet->ShowWindow(SW_SHOWNORMAL);
}

bool PumpMessagesAndCheckCancel() {
    // With a sheet open, only messages for it and its child windows are taken, so the host's own
    // input stays queued during a long loop. Without a sheet the null filter takes the messages of
    // every window of the thread.
    HWND filter = g_commandSheet ? g_commandSheet->GetSafeHwnd() : nullptr;
    MSG message;
    while (PeekMessageW(&message, filter, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
        // A handler may have closed the sheet.
        filter = g_commandSheet ? g_commandSheet->GetSafeHwnd() : nullptr;
    }
    // The request is consumed here: g_stopRequested goes back to 0 and g_runCancelled stays 1. A
    // second call without a new request therefore answers false, so a caller must act on the first
    // true.
    if (!g_stopRequested) return false;
    nrResourceGuard guard;
    const CString text = LoadResString(3046);
    if (g_statusBar) g_statusBar->SetText(text, 0, 0);
    g_stopRequested = 0;
    g_runCancelled = 1;
    return true;
}

void nrqoxApp::RunCommand(int mode) {
    CString tooltip;
    if (GetActiveDocType() == kvDocAssembly) {
        CKvModelDoc* wrapper = RefreshActiveDoc();
        // An empty path name marks an assembly that was never saved. Declining the question,
        // cancelling the dialog or a failed save ends the command before anything in the host has
        // changed.
        if (wrapper && wrapper->GetPathName().IsEmpty()) {
            nrResourceGuard guard;
            if (AfxMessageBox(LoadResString(3067), MB_YESNO) != IDYES) return;
            CKvModelDoc* current = GetCurrentDoc();
            // A new file is chosen here, so it need not exist.
            CFileDialog dialog(FALSE, L"KRVASM", current ? static_cast<LPCTSTR>(current->GetTitle()) : L"",
                               OFN_PATHMUSTEXIST | OFN_EXPLORER | OFN_LONGNAMES,
                               L"Assembly files (*.asm; *.krvasm)|*.asm;*.krvasm||", nullptr);
            if (dialog.DoModal() != IDOK) return;
            if (!SaveAssemblyAs(dialog.GetPathName())) return;
        }
        nrResourceGuard guard;
        tooltip = LoadResString(3034);
    } else {
        nrResourceGuard guard;
        tooltip = LoadResString(2851);
    }
    CString picture;
    {
        nrResourceGuard guard;
        picture = GetAddinTempFolder() + L"\\Quonix_tab.bmp";
    }
    IKvApp* host = GetHostApp();
    if (!host) return;
    // Read before the new pane changes it, and kept for OnQuonixEnded. A failed read counts as
    // off.
    VARIANT_BOOL state = 0;
    if (FAILED(host->GetHostState(&state))) state = 0;
    IKvTaskPaneView* view = nullptr;
    BSTR picturePath = SysAllocString(picture);
    BSTR tip = SysAllocString(tooltip);
    const HRESULT added = host->AddTaskPaneTab(picturePath, tip, &view);
    SysFreeString(picturePath);
    SysFreeString(tip);
    // A refused tab leaves the host as it was.
    if (FAILED(added) || !view) return;
    // The old pane goes only after the host has granted the new tab, so a refusal leaves an open
    // pane working. It must also come before the members below are overwritten, since it frees
    // what they point to.
    CloseTaskPane();
    m_savedHostState = state;
    m_taskPaneView = view;
    IUnknown* control = nullptr;
    BSTR progId = SysAllocString(L"QUONIXAX.QuonixAxCtrl.1");
    BSTR license = SysAllocString(L"");
    m_taskPaneView->AddControl(progId, license, &control);
    SysFreeString(progId);
    SysFreeString(license);
    IDispatch* dispatch = nullptr;
    IUnknown* hostUnknown = nullptr;
    // Without a control both pointers stay null, and the driver and sink are still created with
    // them.
    if (control) {
        control->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch));
        host->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&hostUnknown));
    }
    // The driver takes over the dispatch reference; the sink holds the control itself.
    m_controlDriver = new nrQuonixAxDriver(dispatch);
    m_controlSink = new nrQuonixEventSink(control);
    if (control) control->Release();
    // The driver gets the host before it is started in the requested mode.
    m_controlDriver->SetHost(hostUnknown);
    m_controlDriver->Start(mode);
    if (hostUnknown) hostUnknown->Release();
    host->SetHostState(VARIANT_TRUE);
}

// A given path has its extension replaced. An empty one falls back to the document title, so
// "Assem1" becomes "Assem1.krvasm".
bool nrqoxApp::SaveAssemblyAs(const CString& path) {
    IKvApp* host = GetHostApp();
    CString name;
    if (!path.IsEmpty()) {
        name = FilePath(path).GetPathWithoutExtension() + L".krvasm";
    } else {
        CKvModelDoc* current = GetCurrentDoc();
        name = (current ? current->GetTitle() : CString()) + L".krvasm";
    }
    BSTR hostName = SysAllocString(name);
    if (host) {
        LONG errors = -1;
        LONG warnings = 0;
        host->HandOverName(hostName, -1, &errors, &warnings);
    }
    bool saved = false;
    {
        // The inner block ends the guard's life right after the save, so the preference is held
        // only for that call.
        CKvToggleGuard quiet(host, kSaveQuietPreference, true);
        CKvModelDoc* current = GetCurrentDoc();
        if (IKvModelDocEx* docEx = current ? current->GetModelDocEx() : nullptr) {
            LONG errors = 0;
            LONG warnings = 0;
            VARIANT_BOOL done = 0;
            // Only S_OK counts as saved; the error, warning and done values are not consulted.
            saved = docEx->SaveAs(hostName, 0, 1, &errors, &warnings, &done) == S_OK;
            docEx->Release();
        }
    }
    SysFreeString(hostName);
    return saved;
}

void nrqoxApp::CloseTaskPane() {
    if (nrkvAdminInterface* admin = GetAdminInterface(); admin && GetHostApp()) {
        admin->UnSkipPlayBack(kToolNumber, GetHostApp());
        admin->ReSetToolRunning(kToolNumber);
    }
    delete m_controlDriver;
    m_controlDriver = nullptr;
    nrQuonixEventSink::Destroy(m_controlSink);
    m_controlSink = nullptr;
    if (m_taskPaneView) {
        IKvTaskPaneView* view = m_taskPaneView;
        // Cleared before Remove, so that a call coming back in during the removal finds no view to
        // remove or release twice.
        m_taskPaneView = nullptr;
        VARIANT_BOOL done = 0;
        view->Remove(&done);
        view->Release();
    }
}

void nrqoxApp::OnQuonixEnded() {
    // Normalises the saved value: any nonzero state goes back as VARIANT_TRUE (-1), zero as
    // VARIANT_FALSE.
    if (IKvApp* host = GetHostApp()) host->SetHostState(m_savedHostState ? VARIANT_TRUE : VARIANT_FALSE);
}
