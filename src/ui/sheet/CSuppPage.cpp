#include "ui/sheet/CSuppPage.h"

// First form: the page's frame; its choices and runs follow.

IMPLEMENT_DYNCREATE(CSuppPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CSuppPage, CPropertyPage)
END_MESSAGE_MAP()

CSuppPage::CSuppPage() : CPropertyPage(133) {}

void CSuppPage::EnableControls(bool) {}
void CSuppPage::EnableControlsOnRefresh(bool) {}
void CSuppPage::EnableActionButtons(bool) {}
void CSuppPage::AfterRun() {}
void CSuppPage::UpdateActionButtons() {}
void CSuppPage::DoDataExchange(CDataExchange* dx) { CPropertyPage::DoDataExchange(dx); }
BOOL CSuppPage::OnInitDialog() { return CPropertyPage::OnInitDialog(); }
BOOL CSuppPage::OnSetActive() { return CPropertyPage::OnSetActive(); }
void CSuppPage::OnParametersButton() {}
void CSuppPage::OnSuppressSelected() {}
void CSuppPage::OnSuppressAll() {}
void CSuppPage::OnUnsuppressSelected() {}
void CSuppPage::OnUnsuppressAll() {}
void CSuppPage::RunSuppression(bool, bool) {}
void CSuppPage::OnFeatureTypeSelected() {}
void CSuppPage::OnCategorySelected() {}
void CSuppPage::OnIncludeSuppressed() {}
void CSuppPage::OnIncludeUnsuppressed() {}
