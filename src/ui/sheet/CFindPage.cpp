#include "ui/sheet/CFindPage.h"

// First form: the page's frame; its choices and tables follow.

IMPLEMENT_DYNCREATE(CFindPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CFindPage, CPropertyPage)
END_MESSAGE_MAP()

CFindPage::CFindPage() : CPropertyPage(156) {}

void CFindPage::EnableControls(bool) {}
void CFindPage::EnableControlsOnRefresh(bool) {}
void CFindPage::DoDataExchange(CDataExchange* dx) { CPropertyPage::DoDataExchange(dx); }
BOOL CFindPage::OnInitDialog() { return CPropertyPage::OnInitDialog(); }
BOOL CFindPage::OnSetActive() { return CPropertyPage::OnSetActive(); }
void CFindPage::OnParametersButton() {}
void CFindPage::OnFeatureTypeSelected() {}
void CFindPage::OnCategorySelected() {}
void CFindPage::OnIncludeSuppressed() {}
void CFindPage::OnIncludeUnsuppressed() {}

int SheetCategoryCount() { return 4; }
const std::vector<UINT>& SheetCategoryTypeTexts(int, bool) {
    static const std::vector<UINT> none;
    return none;
}
bool HasFindDialog(const CString&) { return true; }
bool IsModifiableFeatureType(const CString&) { return true; }
void SyncModifyPage(const CString&, int) {}
