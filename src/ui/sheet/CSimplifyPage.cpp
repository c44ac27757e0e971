#include "ui/sheet/CSimplifyPage.h"

// First form: the page's frame; its choices, tree and runs follow.

IMPLEMENT_DYNCREATE(CSimplifyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CSimplifyPage, CPropertyPage)
END_MESSAGE_MAP()

CSimplifyPage::CSimplifyPage() : CPropertyPage(380) {}

void CSimplifyPage::EnableRunControls(bool) {}
void CSimplifyPage::AfterRun(bool) {}
void CSimplifyPage::EnableControlsOnRefresh(bool) {}
void CSimplifyPage::UpdateRunButtons() {}
void CSimplifyPage::UpdateResultList(const CString&) {}
void CSimplifyPage::UpdateFromControls() {
    if (GetSafeHwnd()) UpdateData(TRUE);
}
void CSimplifyPage::DoDataExchange(CDataExchange* dx) { CPropertyPage::DoDataExchange(dx); }
BOOL CSimplifyPage::PreTranslateMessage(MSG* msg) { return CPropertyPage::PreTranslateMessage(msg); }
BOOL CSimplifyPage::OnInitDialog() { return CPropertyPage::OnInitDialog(); }
BOOL CSimplifyPage::OnSetActive() { return CPropertyPage::OnSetActive(); }
void CSimplifyPage::OnDestroy() {}
void CSimplifyPage::OnSuppressSelected() {}
void CSimplifyPage::OnSuppressAll() {}
void CSimplifyPage::OnUnsuppressSelected() {}
void CSimplifyPage::OnUnsuppressAll() {}
void CSimplifyPage::OnNewConfigurationCheck() {}
void CSimplifyPage::OnSearchOption0() {}
void CSimplifyPage::OnSearchOption1() {}
void CSimplifyPage::OnBeginLabelEdit(NMHDR*, LRESULT*) {}
void CSimplifyPage::OnEndLabelEdit(NMHDR*, LRESULT*) {}
void CSimplifyPage::OnTreeSelectionChanged(NMHDR*, LRESULT*) {}
void CSimplifyPage::RunButton(bool, bool) {}
bool CSimplifyPage::SuppressCandidates(bool, bool) { return false; }
bool CSimplifyPage::SuppressInAssembly(bool, bool) { return false; }
void CSimplifyPage::AfterRunButtons() {}
bool CSimplifyPage::CreateNewConfiguration() { return false; }
void CSimplifyPage::FillConfigurationTree() {}
void CSimplifyPage::LoadSettings() {}
