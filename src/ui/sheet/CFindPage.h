// CFindPage: the first page of the command sheet (template 156). The user chooses a
// category and a feature type, which selects the part handler's search list; the
// Parameters button opens that list's find dialog. The choices live in the sheet and
// are shared with the Modify and Suppress pages; the tables of categories, types and
// the modifiable rule live here for all three pages.
#pragma once

#include "mfc/kvmfc.h"

#include <vector>

class CFindPage : public CPropertyPage {
    DECLARE_DYNCREATE(CFindPage)

public:
    CFindPage();

    void EnableControls(bool enable);
    void EnableControlsOnRefresh(bool enable);
    void AfterRun() {}

    CComboBox m_featureTypeCombo; // 1087
    CComboBox m_categoryCombo;    // 596
    CButton m_parametersButton;   // 1019
    int m_includeSuppressed = 0;  // 180
    int m_includeUnsuppressed = 1; // 181

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;

    afx_msg void OnParametersButton();
    afx_msg void OnFeatureTypeSelected();
    afx_msg void OnCategorySelected();
    afx_msg void OnIncludeSuppressed();
    afx_msg void OnIncludeUnsuppressed();

    DECLARE_MESSAGE_MAP()
};

// The shared tables of the three search pages.
int SheetCategoryCount();                 // 4: texts 2964 to 2967
// The type text ids of a category in combo order; empty outside 0 to 3. The Modify
// page lists category 3 without the three types that cannot be modified.
const std::vector<UINT>& SheetCategoryTypeTexts(int category, bool modifyPage);
bool HasFindDialog(const CString& typeText);   // all but the mirror (2870)
bool IsModifiableFeatureType(const CString& typeText);
// Removes the Modify page for a type that cannot be modified; brings it back in
// second place for one that can, then activates pageIndex.
void SyncModifyPage(const CString& typeText, int pageIndex);
