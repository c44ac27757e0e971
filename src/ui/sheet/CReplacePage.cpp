#include "ui/sheet/CReplacePage.h"

// First form: the page's frame; its choices and runs follow.

IMPLEMENT_DYNCREATE(CReplacePage, CPropertyPage)

BEGIN_MESSAGE_MAP(CReplacePage, CPropertyPage)
END_MESSAGE_MAP()

CReplacePage::CReplacePage() : CPropertyPage(157) {}

void CReplacePage::EnableControls(bool) {}
void CReplacePage::EnableControlsOnRefresh(bool) {}
void CReplacePage::EnableActionButtons(bool) {}
void CReplacePage::UpdateActionButtons() {}
void CReplacePage::DoDataExchange(CDataExchange* dx) { CPropertyPage::DoDataExchange(dx); }
BOOL CReplacePage::OnInitDialog() { return CPropertyPage::OnInitDialog(); }
BOOL CReplacePage::OnSetActive() { return CPropertyPage::OnSetActive(); }
void CReplacePage::OnParametersButton() {}
void CReplacePage::OnReplacementButton() {}
void CReplacePage::OnModifyAll() {}
void CReplacePage::OnModifySelected() {}
void CReplacePage::OnFeatureTypeSelected() {}
void CReplacePage::OnCategorySelected() {}
void CReplacePage::OnIncludeSuppressed() {}
void CReplacePage::OnIncludeUnsuppressed() {}
