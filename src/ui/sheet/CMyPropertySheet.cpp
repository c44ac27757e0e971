/*
 * Hosts the search and simplification pages and drives a run from the Run button through the part
 * or assembly handler into the result list. A run holds the busy scope, a process-wide owner and
 * depth count; closing the sheet, deleting it or refreshing it after its document has gone is only
 * noted meanwhile and done when the outermost scope ends. Stop and close reach the running walk
 * through global flags. After the walk each run checks that the sheet is still alive before it
 * touches the controls, and a refresh then makes the sheet ready for the next run.
 */
#include "ui/sheet/CMyPropertySheet.h"

#include "addin/CKvHelp.h"
#include "addin/CKvToggleGuard.h"
#include "addin/CSettingsKey.h"
#include "addin/nrResourceGuard.h"
#include "addin/nrqoxApp.h"
#include "addin/nrqoxKvAssemblyDoc.h"
#include "addin/nrqoxPartDoc.h"
#include "lists/nrFeatureList.h"
#include "model/TextLookup.h"
#include "toolgate/nrkvAdminInterface.h"
#include "ui/sheet/MyListCtrl.h"
#include "ui/sheet/SheetGlobals.h"

namespace {

constexpr int kToolNumber = 5;
// Switched off for the length of every run.
constexpr int kRunPreference = 77;
// Posted on a tab change to a page of the page set.
constexpr UINT kPageRedirectMessage = 1125;
enum {
    kReplacementButton = 1035,
    kModifySelectedButton = 1008,
    kSuppressSelectedButton = 1030,
    kSuppressAllButton = 1031,
    kUnsuppressSelectedButton = 1032,
    kUnsuppressAllButton = 1033,
};

// The process-wide busy scope.
CMyPropertySheet* s_busyOwner = nullptr;
int s_busyDepth = 0;

// Null without an add-in object or without the interface, so each use below tests it.
nrkvAdminInterface* Admin() {
    nrqoxApp* app = GetAddinApp();
    return app ? app->GetAdminInterface() : nullptr;
}

IKvApp* Host() {
    nrqoxApp* app = GetAddinApp();
    return app ? app->GetHostApp() : nullptr;
}

// Enters the sheet's busy scope for a block; leaving it may delete the sheet, so it
// is the last thing a handler unwinds.
class BusyScope {
public:
    explicit BusyScope(CMyPropertySheet* sheet) { CMyPropertySheet::EnterBusy(sheet); }
    ~BusyScope() { CMyPropertySheet::LeaveBusy(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

} // namespace

IMPLEMENT_DYNAMIC(CMyPropertySheet, CPropertySheet)

BEGIN_MESSAGE_MAP(CMyPropertySheet, CPropertySheet)
ON_WM_DESTROY()
ON_BN_CLICKED(CMyPropertySheet::kRunId, &CMyPropertySheet::OnRun)
ON_BN_CLICKED(CMyPropertySheet::kStopId, &CMyPropertySheet::OnStop)
ON_BN_CLICKED(CMyPropertySheet::kRefreshId, &CMyPropertySheet::OnRefresh)
ON_WM_CLOSE()
ON_COMMAND(IDCLOSE, &CMyPropertySheet::OnCloseMessage)
ON_COMMAND(IDCANCEL, &CMyPropertySheet::OnCancelCommand)
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
ON_COMMAND(IDHELP, &CMyPropertySheet::OnHelp)
ON_MESSAGE(WM_HELP, &CMyPropertySheet::OnHelpMessage)
END_MESSAGE_MAP()

CMyPropertySheet::CMyPropertySheet(CWnd* parent) : CPropertySheet(102u, parent) {
    // Both control objects live from here to the destructor, which is why the methods below use
    // m_listCtrl without a null test; its window may still be missing.
    m_listCtrl = new MyListCtrl;
    m_progressBar = new CProgressCtrl;
    // Paired with ReSetToolRunning in the destructor.
    if (nrkvAdminInterface* admin = Admin()) admin->SetToolRunning(kToolNumber);
}

CMyPropertySheet::~CMyPropertySheet() {
    m_partHandler = nullptr;
    delete m_listCtrl;
    m_listCtrl = nullptr;
    if (m_progressBar) {
        m_progressBar->DestroyWindow();
        if (g_progressBar == m_progressBar) g_progressBar = nullptr;
        delete m_progressBar;
        m_progressBar = nullptr;
    }
    // A sheet deleted after its run may have a successor: only its own bars go.
    if (m_statusBar) {
        m_statusBar->DestroyWindow();
        if (g_statusBar == m_statusBar) g_statusBar = nullptr;
        delete m_statusBar;
        m_statusBar = nullptr;
    }
    // The loop holds the addresses of the members so that each pointer can be cleared as well as
    // deleted.
    for (CButton** button : {&m_runButton, &m_refreshButton, &m_stopButton, &m_helpButton, &m_closeButton}) {
        delete *button;
        *button = nullptr;
    }
    if (nrkvAdminInterface* admin = Admin()) admin->ReSetToolRunning(kToolNumber);
    if (g_commandSheet == this) g_commandSheet = nullptr;
    // If the sheet goes while it still owns the busy scope, the owner is dropped too. A later
    // LeaveBusy then finds no owner and returns instead of using a deleted sheet.
    if (s_busyOwner == this) {
        s_busyOwner = nullptr;
        s_busyDepth = 0;
    }
}

void CMyPropertySheet::AddPages(int assembly) {
    m_assemblyMode = assembly != 0;
    nrqoxApp* app = GetAddinApp();
    CKvModelDoc* current = app ? app->RefreshActiveDoc() : nullptr;
    if (!m_assemblyMode) {
        AddPage(&m_findPage);
        AddPage(&m_replacePage);
        AddPage(&m_suppPage);
        // The cast gives null when the current document is not a part; IsDocumentCurrent then
        // answers false and a run offers to take the work part.
        m_partHandler = dynamic_cast<nrqoxPartDoc*>(current);
    } else {
        m_assemblyHandler = dynamic_cast<nrqoxKvAssemblyDoc*>(current);
    }
    // Added last in both modes, so this page has index 3 in part mode and index 0 in assembly
    // mode, where it is the only one.
    AddPage(&m_simplifyPage);
}

BOOL CMyPropertySheet::OnInitDialog() {
    nrResourceGuard resources;
    if (nrkvAdminInterface* admin = Admin()) admin->ModifyBlock(kToolNumber, Host());
    // Cleared before the base call, which makes the first page's window: the Find page reads this
    // flag to tell whether the Run button's state can be used yet.
    m_controlsCreated = 0;
    const BOOL result = CPropertySheet::OnInitDialog();
    nrqoxApp* app = GetAddinApp();
    if (app) SetIcon(LoadIcon(app->GetResourceHandle(), MAKEINTRESOURCE(316)), FALSE);
    CreateControls();
    GetWindowRect(&m_minimumRect);
    LayoutControls();
    SetActivePage(0);
    if (!m_assemblyMode) {
        // Every page makes its window now.
        for (int page = 1; page <= 3; ++page)
            SetActivePage(page);
    }
    return result;
}

// --- Busy scope ---

void CMyPropertySheet::EnterBusy(CMyPropertySheet* sheet) {
    if (!sheet) return;
    // The first scope makes its sheet the owner; further scopes for the same sheet only raise the
    // depth.
    if (!s_busyOwner) s_busyOwner = sheet;
    if (s_busyOwner != sheet) return;
    ++s_busyDepth;
    sheet->m_busy = true;
}

void CMyPropertySheet::LeaveBusy() {
    if (!s_busyOwner) return;
    // Only the outermost scope goes on. At depth 2 the test sees 2, lowers it to 1 and returns;
    // the next call sees 1, lowers it to 0 and does the deferred work.
    if (s_busyDepth-- != 1) return;
    // The shared state is cleared before the owner is deleted or refreshed, so that work starts
    // with no busy scope open.
    CMyPropertySheet* owner = s_busyOwner;
    s_busyOwner = nullptr;
    s_busyDepth = 0;
    owner->m_busy = false;
    // Comes first because the window is already gone in this case, and the owner must not be
    // touched after the delete.
    if (owner->m_deleteWhenIdle) {
        delete owner;
        return;
    }
    // A close takes precedence over a refresh. It is posted, so OnClose runs from the message loop
    // after the current handler has returned.
    if (owner->m_closeRequested) {
        owner->PostMessage(WM_CLOSE, 0, 0);
    } else if (owner->m_refreshWhenIdle) {
        owner->m_refreshWhenIdle = false;
        owner->OnRefresh();
    }
}

// --- Document ---

bool CMyPropertySheet::IsDocumentCurrent() const {
    nrqoxApp* app = GetAddinApp();
    if (!app) return false;
    // Part mode compares with the work part, assembly mode with the active document. The null test
    // comes first, so a missing handler never counts as current even when there is no document
    // either.
    if (!app->IsAssemblyMode()) return m_partHandler && m_partHandler == app->GetWorkPartDoc();
    return m_assemblyHandler && static_cast<CKvModelDoc*>(m_assemblyHandler) == app->GetActiveDoc();
}

nrFeatureList* CMyPropertySheet::GetCurrentList() const {
    if (m_assemblyMode) return m_assemblyHandler ? m_assemblyHandler->GetCurrentList() : nullptr;
    return m_partHandler ? m_partHandler->GetCurrentList() : nullptr;
}

bool CMyPropertySheet::IsSimplifyPageActive() const {
    return GetActivePage() == &m_simplifyPage;
}

void CMyPropertySheet::OnDocumentDestroyed(CKvModelDoc* wrapper, bool lastDocument) {
    if (lastDocument) {
        // A busy sheet only takes the close request; it closes when the run has ended.
        OnClose();
        return;
    }
    // A null wrapper must not match, since at least one of the two handler pointers is normally
    // null.
    const bool bound = wrapper && (wrapper == static_cast<CKvModelDoc*>(m_partHandler) ||
                                   wrapper == static_cast<CKvModelDoc*>(m_assemblyHandler));
    if (!bound) return;
    // An immediate refresh still reaches the current list through the handler, so the pointers are
    // cleared only after this step. During a run the refresh waits for LeaveBusy.
    if (m_busy)
        m_refreshWhenIdle = true;
    else
        OnRefresh();
    // The wrapper is deleted after this step (at the end of a running command).
    if (wrapper == static_cast<CKvModelDoc*>(m_partHandler)) m_partHandler = nullptr;
    if (wrapper == static_cast<CKvModelDoc*>(m_assemblyHandler)) m_assemblyHandler = nullptr;
}

// --- Run ---

void CMyPropertySheet::OnRun() {
    nrqoxApp* app = GetAddinApp();
    // Documents destroyed during the run keep their handlers until it ends.
    CKvCommandScope command(app);
    // The locals unwind in reverse: the preference and the resources go first, then this scope,
    // which may delete the sheet. The command scope outlasts it, but was given only the app.
    BusyScope busy(this);
    nrResourceGuard resources;
    CKvToggleGuard preference(Host(), kRunPreference, false);
    // Left set by an earlier stop or close, these flags would reach the new run.
    g_stopRequested = 0;
    g_runCancelled = 0;

    CPropertyPage* active = GetActivePage();
    CString journal;
    if (active == &m_simplifyPage) {
        m_simplificationRun = true;
        CString kinds;
        if (m_simplifyPage.m_kindCombo.GetSafeHwnd()) m_simplifyPage.m_kindCombo.GetWindowText(kinds);
        // Without a kind there is nothing to simplify. The return still unwinds the scopes above,
        // so the sheet does not stay busy.
        if (kinds.IsEmpty()) {
            AfxMessageBox(LoadResString(103));
            if (m_simplifyPage.m_kindCombo.GetSafeHwnd()) m_simplifyPage.m_kindCombo.SetFocus();
            return;
        }
        // The sheet's category text now holds the kinds text, until a category choice writes it
        // again.
        m_categoryText = kinds;
        journal = CString(L"CMD:SimplifyFeat") + L" OPTION:Category=" + m_categoryText;
    } else {
        m_simplificationRun = false;
        // The simplification case is dealt with above, so what is neither Find nor Modify is
        // journaled as a suppress command.
        const wchar_t* name = active == &m_findPage      ? L"CMD:FindFeat"
                              : active == &m_replacePage ? L"CMD:ModifyFeat"
                                                         : L"CMD:SuppressFeat";
        journal = CString(name) + L" OPTION:Category=" + m_categoryText + L" OPTION:Feature=" + m_featureTypeText;
    }
    if (app) app->SendJournalText(journal);
    if (m_assemblyMode)
        RunSimplify();
    else
        RunSearch();
}

bool CMyPropertySheet::IsAlive() const {
    // The window can go while a walk is running, and another sheet may have taken the global
    // pointer. The object itself lasts until the busy scope ends, so its members can still be read
    // here.
    return g_commandSheet == this && ::IsWindow(m_hWnd);
}

void CMyPropertySheet::EnableButton(CButton* button, bool enable) {
    if (button && button->GetSafeHwnd()) button->EnableWindow(enable ? TRUE : FALSE);
}

void CMyPropertySheet::EnablePageControl(CPropertyPage& page, int id, bool enable) {
    // Callers may name a page that has no window or a control that is not on it; both are skipped.
    if (!page.GetSafeHwnd()) return;
    if (HWND control = ::GetDlgItem(page.m_hWnd, id)) ::EnableWindow(control, enable ? TRUE : FALSE);
}

void CMyPropertySheet::RunSearch() {
    nrqoxApp* app = GetAddinApp();
    // A new search drops the earlier choice of replacement, without which UpdateButtons does not
    // enable the Modify button.
    if (m_replacePage.GetSafeHwnd()) m_replacePage.m_replacementChosen = false;
    nrqoxPartDoc* work = app ? app->GetWorkPartDoc() : nullptr;
    if (!work) {
        AfxMessageBox(LoadResString(2706), MB_ICONEXCLAMATION);
        return;
    }
    if (!work->HasOnlyNativeFeatures()) AfxMessageBox(LoadResString(2707), MB_ICONEXCLAMATION);
    // The sheet is bound to another document than the work part. If the user agrees, the work part
    // becomes the handler and its list for the chosen type becomes current; on cancel nothing has
    // been changed yet.
    if (!IsDocumentCurrent()) {
        if (AfxMessageBox(LoadResString(2708), MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
        m_partHandler = work;
        const int index = nrqoxPartDoc::ListIndexForTypeText(m_featureTypeText);
        if (index >= 0) work->SetCurrentList(work->GetList(index));
    }
    // Without a chosen list there is nothing to run.
    nrFeatureList* list = m_partHandler ? m_partHandler->GetCurrentList() : nullptr;
    if (!list) return;

    // Run stays disabled after the search until OnRefresh enables it. IsSheetRunEnabled relies on
    // this to tell that results are shown.
    EnableButton(m_runButton, false);
    EnableButton(m_stopButton, true);
    if (m_findPage.GetSafeHwnd()) m_findPage.EnableControls(false);
    if (m_replacePage.GetSafeHwnd()) {
        m_replacePage.EnableControls(false);
        EnablePageControl(m_replacePage, kReplacementButton, false);
    }
    if (m_suppPage.GetSafeHwnd()) m_suppPage.EnableControls(false);
    if (m_simplifyPage.GetSafeHwnd()) m_simplifyPage.EnableRunControls(false);
    m_listCtrl->DeleteAllItems();
    // Old results are removed from the list object as well as from the control, so the new run
    // starts with both empty.
    list->DeleteFoundFeatures();
    list->DeleteSimplifyItems();
    RefreshForActivePage();
    // OnDestroy reads this flag and leaves the current list alone while the walk is still using
    // it.
    m_running = 1;

    if (IsSimplifyPageActive()) {
        // The search option below is a member, so the controls have to be read first.
        m_simplifyPage.UpdateFromControls();
        list->CollectSimplifyCandidatesBySize(m_listCtrl, 0, 1, m_simplifyPage.m_searchOption);
        // With simplification results on show, the three search pages are locked until the next
        // refresh. An empty result leaves them usable.
        if (list->GetSimplifyItems().GetSize() > 0 && IsAlive()) EnablePages(false);
    } else {
        list->Find(m_listCtrl, m_includeSuppressed != 0, m_includeUnsuppressed != 0);
        // The reverse case: after a feature search the Simplify page is locked until OnRefresh
        // enables it.
        if (IsAlive() && m_simplifyPage.GetSafeHwnd()) {
            m_simplifyPage.EnableWindow(FALSE);
            m_simplifyPage.EnableRunControls(false);
        }
    }

    m_running = 0;
    // From here on the code touches controls, which are gone if the window was destroyed during
    // the walk.
    if (!IsAlive()) return;
    m_listCtrl->EnableWindow(TRUE);
    if (m_suppPage.GetSafeHwnd() && m_listCtrl->GetItemCount() > 0) m_suppPage.AfterRun();
    if (m_simplifyPage.GetSafeHwnd()) m_simplifyPage.AfterRun(IsSimplifyPageActive());
    EnableButton(m_refreshButton, true);
    if (m_refreshButton) m_refreshButton->SetFocus();
    EnableButton(m_stopButton, false);
    EnableFoundFeatureActions(false);
    RedrawAll();
}

void CMyPropertySheet::RunSimplify() {
    // An assembly sheet whose document is gone, or was not an assembly, has nothing to run.
    if (!m_assemblyHandler) return;
    m_simplifyPage.UpdateFromControls();
    // The earlier results and the mate option are settled before the walk, which starts only at
    // CollectComponents.
    m_assemblyHandler->ClearResults();
    m_assemblyHandler->SetMateProtection(m_simplifyPage.m_componentOption);
    RefreshForActivePage();
    m_running = 1;
    m_listCtrl->DeleteAllItems();
    EnableButton(m_stopButton, true);
    EnableButton(m_runButton, false);
    if (m_simplifyPage.GetSafeHwnd()) m_simplifyPage.EnableRunControls(false);
    if (m_assemblyHandler->HasContent()) {
        m_assemblyHandler->CollectComponents();
        // The handler may have gone with its document during the walk.
        if (m_assemblyHandler) m_assemblyHandler->ShowResults(m_listCtrl);
    }
    m_running = 0;
    // The same rule as after a search: the controls are used only if the window outlived the walk.
    if (!IsAlive()) return;
    m_listCtrl->EnableWindow(TRUE);
    if (m_simplifyPage.GetSafeHwnd()) m_simplifyPage.AfterRun(true);
    EnableButton(m_refreshButton, true);
    if (m_refreshButton) m_refreshButton->SetFocus();
    EnableButton(m_stopButton, false);
    EnableFoundFeatureActions(false);
    RedrawAll();
}

// --- Refresh, stop, close ---

void CMyPropertySheet::ReleaseCurrentList() {
    nrFeatureList* list = GetCurrentList();
    if (!list) return;
    list->RefreshDocument(0);
    list->DeleteFoundFeatures();
    list->DeleteSimplifyItems();
    list->ResetActionArrays();
}

void CMyPropertySheet::OnRefresh() {
    nrResourceGuard resources;
    EnableButton(m_refreshButton, false);
    LayoutControls();
    if (m_listCtrl->GetSafeHwnd()) m_listCtrl->DeleteAllItems();
    if (!m_assemblyMode) {
        if (m_findPage.GetSafeHwnd()) m_findPage.EnableControlsOnRefresh(true);
        if (m_replacePage.GetSafeHwnd()) m_replacePage.EnableControlsOnRefresh(true);
        if (m_suppPage.GetSafeHwnd()) m_suppPage.EnableControlsOnRefresh(true);
        m_replacePage.m_replacementChosen = false;
    }
    if (m_simplifyPage.GetSafeHwnd()) m_simplifyPage.EnableControlsOnRefresh(true);
    nrFeatureList* list = GetCurrentList();
    nrqoxApp* app = GetAddinApp();
    // Results are dropped only while the sheet's handler is that of the current document; the
    // controls are reset either way.
    if (IsDocumentCurrent()) {
        if (list) {
            list->RefreshDocument(0);
            list->ResetActionArrays();
        }
        if (!m_assemblyMode) {
            if (list) {
                list->DeleteFoundFeatures();
                list->DeleteSimplifyItems();
            }
            // Undoes the lock that a simplification run puts on the search pages.
            EnablePages(true);
        } else if (m_assemblyHandler) {
            m_assemblyHandler->ClearResults();
        }
        if (m_simplifyPage.GetSafeHwnd()) m_simplifyPage.EnableWindow(TRUE);
    } else if (app && (m_assemblyMode ? app->GetActiveDoc() != nullptr : app->GetWorkPartDoc() != nullptr)) {
        // Shown only when some other document is open, so a refresh with no document left stays
        // silent.
        AfxMessageBox(LoadResString(2706), MB_ICONEXCLAMATION);
    }
    // Also the sign for the pages that no result is shown any more.
    EnableButton(m_runButton, true);
    g_runCancelled = 0;
    if (m_runButton && m_runButton->GetSafeHwnd()) m_runButton->SetFocus();
}

void CMyPropertySheet::OnStop() {
    EnableButton(m_stopButton, false);
    // Stop raises both flags, whereas OnClose and OnDestroy raise the first and clear the second.
    g_stopRequested = 1;
    g_runCancelled = 1;
}

void CMyPropertySheet::OnClose() {
    m_closeRequested = true;
    g_stopRequested = 1;
    g_runCancelled = 0;
    nrqoxApp* app = GetAddinApp();
    // Saved before the busy test, so the choices are kept even when the close has to wait. The
    // Find page reads them back when its window is made.
    if (app && app->GetSettings()) {
        app->GetSettings()->SetInt(L"Category to find", m_categoryIndex);
        app->GetSettings()->SetInt(L"Feature to find", m_featureIndex);
    }
    // A busy sheet closes when its busy scope ends (LeaveBusy posts WM_CLOSE again);
    // the running walk still fills the result lists, which are emptied then.
    if (m_busy) return;
    if (app && app->IsAssemblyMode() && m_assemblyHandler) {
        m_assemblyHandler->GetCandidateComponentNames().RemoveAll();
        m_assemblyHandler->GetCandidateConfigurations().RemoveAll();
    }
    // Ends the block that OnInitDialog began with ModifyBlock.
    if (nrkvAdminInterface* admin = Admin()) admin->ModifyUnBlock(kToolNumber, Host());
    // PostNcDestroy deletes the sheet within this call, so nothing may follow it.
    DestroyWindow();
}

void CMyPropertySheet::OnCloseMessage() {
    OnClose();
}

// Cancel takes the same way as the close button, so the settings are saved and the tool block is
// ended here too.
void CMyPropertySheet::OnCancelCommand() {
    OnClose();
}

void CMyPropertySheet::OnDestroy() {
    CPropertySheet::OnDestroy();
    g_stopRequested = 1;
    g_runCancelled = 0;
    LayoutControls();
    // A running list still holds its found features; its run ends at the next item.
    if (!m_running && IsDocumentCurrent()) ReleaseCurrentList();
}

void CMyPropertySheet::PostNcDestroy() {
    // Cleared even if the deletion has to wait: a run still going then sees through IsAlive that
    // its sheet is no longer in use.
    if (g_commandSheet == this) g_commandSheet = nullptr;
    // A run still works on the sheet: the end of its busy scope deletes it.
    if (m_busy) {
        m_deleteWhenIdle = true;
        return;
    }
    delete this;
}

BOOL CMyPropertySheet::PreTranslateMessage(MSG* msg) {
    const BOOL handled = CPropertySheet::PreTranslateMessage(msg);
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
        // The sheet may be gone now: the key is used up here.
        OnClose();
        return TRUE;
    }
    return handled;
}

// --- Help and tabs ---

void CMyPropertySheet::OnHelp() {
    nrResourceGuard resources;
    const CString file = GetLanguageFilePath(2679);
    CPropertyPage* active = GetActivePage();
    // Kept for the Simplify page, which has no branch of its own.
    int topic = 1080;
    if (active == &m_findPage)
        topic = 1017;
    else if (active == &m_replacePage)
        topic = 1018;
    else if (active == &m_suppPage)
        topic = 1016;
    CKvHelp::GetInstance()->ShowHtmlHelp(topic, file, 15);
}

LRESULT CMyPropertySheet::OnHelpMessage(WPARAM, LPARAM) {
    OnHelp();
    return TRUE;
}

BOOL CMyPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // Runs for every notification, but returns early unless the current list holds simplify items.
    EnableFoundFeatureActions(false);
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    CTabCtrl* tab = GetTabControl();
    if (header && tab && header->hwndFrom == tab->m_hWnd) {
        if (header->code == TCN_SELCHANGING) {
            // This notification comes before the switch, so the active index is still that of the
            // page being left.
            m_previousPageIndex = GetActiveIndex();
        } else if (header->code == TCN_SELCHANGE) {
            int redirect = 0;
            // Only tabs entered in the page set are redirected. With index 2 entered, a change
            // from page 1 to page 2 posts the message with 1, the page to go back to; being
            // posted, it arrives after the switch has finished.
            if (m_pageSet.Lookup(tab->GetCurSel(), redirect))
                PostMessage(kPageRedirectMessage, static_cast<WPARAM>(m_previousPageIndex), 0);
        }
    }
    return CPropertySheet::OnNotify(wParam, lParam, result);
}

void CMyPropertySheet::SetPageRedirect(int index, int remove) {
    // The map serves as a set: the key alone decides, and the stored value is just the index
    // again.
    if (remove)
        m_pageSet.RemoveKey(index);
    else
        m_pageSet.SetAt(index, index);
}

// --- Buttons and pages ---

void CMyPropertySheet::UpdateButtons() {
    nrFeatureList* list = GetCurrentList();
    if (!list) return;
    // Modifying needs both something to act on and a chosen replacement, so the second button also
    // depends on m_replacementChosen.
    if (list->GetActOn().GetSize() > 0 && m_replacePage.GetSafeHwnd()) {
        EnablePageControl(m_replacePage, kReplacementButton, true);
        if (m_replacePage.m_replacementChosen) EnablePageControl(m_replacePage, kModifySelectedButton, true);
    }
    int suppressed = 0, unsuppressed = 0;
    list->CountStatusCells(m_listCtrl, 1, &suppressed, &unsuppressed);
    if (m_suppPage.GetSafeHwnd()) {
        // The counts are used crosswise: suppressing needs something unsuppressed. With 3
        // unsuppressed and 0 suppressed cells, Suppress is enabled and Unsuppress is disabled.
        EnablePageControl(m_suppPage, kSuppressSelectedButton, unsuppressed > 0);
        EnablePageControl(m_suppPage, kUnsuppressSelectedButton, suppressed > 0);
    }
    if (m_simplifyPage.GetSafeHwnd()) {
        // The Simplify page has the same buttons, but they are enabled only if the last run was a
        // simplification, not for the results of a feature search.
        EnablePageControl(m_simplifyPage, kSuppressSelectedButton, m_simplificationRun && unsuppressed > 0);
        EnablePageControl(m_simplifyPage, kUnsuppressSelectedButton, m_simplificationRun && suppressed > 0);
    }
}

void CMyPropertySheet::EnablePages(bool enable) {
    // The Simplify page is left out because it is locked in the opposite case; RunSearch and
    // OnRefresh switch it themselves.
    for (CPropertyPage* page : {static_cast<CPropertyPage*>(&m_findPage), static_cast<CPropertyPage*>(&m_replacePage),
                                static_cast<CPropertyPage*>(&m_suppPage)})
        if (page->GetSafeHwnd()) page->EnableWindow(enable ? TRUE : FALSE);
}

void CMyPropertySheet::EnableFoundFeatureActions(bool enable) {
    // Goes through the part handler directly, so on a sheet without one, as in assembly mode, the
    // call does nothing.
    nrFeatureList* list = m_partHandler ? m_partHandler->GetCurrentList() : nullptr;
    if (!list || list->GetSimplifyItems().GetSize() == 0) return;
    EnablePageControl(m_replacePage, kReplacementButton, enable);
    for (int id : {kSuppressSelectedButton, kSuppressAllButton, kUnsuppressSelectedButton, kUnsuppressAllButton})
        EnablePageControl(m_suppPage, id, enable);
}

void CMyPropertySheet::EnableStop(bool enable) {
    EnableButton(m_stopButton, enable);
}

void CMyPropertySheet::FocusList() {
    if (CWnd* list = GetDlgItem(kListId)) list->SetFocus();
}

int CMyPropertySheet::GetActOnCount() const {
    // No list counts as 0, so callers need not ask first whether a document is bound.
    nrFeatureList* list = GetCurrentList();
    return list ? list->GetActOn().GetSize() : 0;
}

int CMyPropertySheet::GetFoundCount() const {
    nrFeatureList* list = GetCurrentList();
    return list ? list->GetFound().GetSize() : 0;
}

void CMyPropertySheet::ReleaseResults() {
    CPropertySheet::OnDestroy();
    if (IsDocumentCurrent()) ReleaseCurrentList();
}

void CMyPropertySheet::RedrawAll() {
    // RDW_UPDATENOW paints before the call returns instead of waiting for the message loop.
    if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
