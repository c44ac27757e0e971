#include "ui/sheet/CMyPropertySheet.h"

#include "ui/sheet/MyListCtrl.h"
#include "ui/sheet/SheetGlobals.h"

// First form: the frame and its pages; the runs, layout and controls follow.

BEGIN_MESSAGE_MAP(CMyPropertySheet, CPropertySheet)
END_MESSAGE_MAP()

CMyPropertySheet::CMyPropertySheet(CWnd* parent) : CPropertySheet(102u, parent) {}

CMyPropertySheet::~CMyPropertySheet() {
    if (g_commandSheet == this) g_commandSheet = nullptr;
}

void CMyPropertySheet::AddPages(int assembly) {
    m_assemblyMode = assembly != 0;
    if (!m_assemblyMode) {
        AddPage(&m_findPage);
        AddPage(&m_replacePage);
        AddPage(&m_suppPage);
    }
    AddPage(&m_simplifyPage);
}

void CMyPropertySheet::EnterBusy(CMyPropertySheet*) {}
void CMyPropertySheet::LeaveBusy() {}
bool CMyPropertySheet::IsDocumentCurrent() const { return false; }
nrFeatureList* CMyPropertySheet::GetCurrentList() const { return nullptr; }
void CMyPropertySheet::OnRun() {}
void CMyPropertySheet::RunSearch() {}
void CMyPropertySheet::RunSimplify() {}
void CMyPropertySheet::OnRefresh() {}
void CMyPropertySheet::OnStop() {}
void CMyPropertySheet::OnClose() {}
void CMyPropertySheet::OnHelp() {}
void CMyPropertySheet::UpdateButtons() {}
void CMyPropertySheet::EnablePages(bool) {}
void CMyPropertySheet::EnableFoundFeatureActions(bool) {}
void CMyPropertySheet::RefreshForActivePage() {}
void CMyPropertySheet::SetupListColumns(bool) {}
void CMyPropertySheet::EnableStop(bool) {}
void CMyPropertySheet::FocusList() {}
int CMyPropertySheet::GetActOnCount() const { return 0; }
int CMyPropertySheet::GetFoundCount() const { return 0; }
void CMyPropertySheet::ReleaseResults() {}
void CMyPropertySheet::RedrawAll() {}
void CMyPropertySheet::SetPageRedirect(int, int) {}
void CMyPropertySheet::LayoutControls() {}
BOOL CMyPropertySheet::OnInitDialog() { return CPropertySheet::OnInitDialog(); }
BOOL CMyPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    return CPropertySheet::OnNotify(wParam, lParam, result);
}
BOOL CMyPropertySheet::PreTranslateMessage(MSG* msg) { return CPropertySheet::PreTranslateMessage(msg); }
void CMyPropertySheet::CreateControls() {}
void CMyPropertySheet::OnDestroy() {}
void CMyPropertySheet::OnSize(UINT, int, int) {}
void CMyPropertySheet::OnGetMinMaxInfo(MINMAXINFO*) {}
LRESULT CMyPropertySheet::OnHelpMessage(WPARAM, LPARAM) { return TRUE; }
void CMyPropertySheet::OnCloseMessage() {}

void CMyPropertySheet::PostNcDestroy() {
    if (g_commandSheet == this) g_commandSheet = nullptr;
    delete this;
}
