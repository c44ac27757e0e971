// CFindPage: the first page of the command sheet (template 156). The user chooses a
// category and a feature type, which selects the part handler's search list; the
// Parameters button opens that list's find dialog. The choices live in the sheet and
// are shared with the Modify and Suppress pages; the tables of categories, types and
// the modifiable rule live here for all three pages.
#pragma once

#include "mfc/kvmfc.h"

#include "addin/CKvToggleGuard.h"
#include "addin/nrResourceGuard.h"

#include <initializer_list>
#include <vector>

class CFindPage : public CPropertyPage {
    DECLARE_DYNCREATE(CFindPage)

public:
    CFindPage();

    void EnableControls(bool enable);
    void EnableControlsOnRefresh(bool enable);
    void AfterRun() {}

    CComboBox m_featureTypeCombo;  // 1087
    CComboBox m_categoryCombo;     // 596
    CButton m_parametersButton;    // 1019
    int m_includeSuppressed = 0;   // 180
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
int SheetCategoryCount(); // 4: texts 2964 to 2967
// The type text ids of a category in combo order; empty outside 0 to 3. The Modify
// page lists category 3 without the three types that cannot be modified.
const std::vector<UINT>& SheetCategoryTypeTexts(int category, bool modifyPage);
bool HasFindDialog(const CString& typeText); // all but the mirror (2870)
bool IsModifiableFeatureType(const CString& typeText);
// Removes the Modify page for a type that cannot be modified; brings it back in
// second place for one that can, then activates pageIndex.
void SyncModifyPage(const CString& typeText, int pageIndex);

// --- What the three search pages do alike (CFindPageShared.cpp) ---
class CMyPropertySheet;
// The open sheet, or null.
CMyPropertySheet* SearchPageSheet();
// No search result is shown: the sheet's Run button is enabled (a sheet whose
// controls are not made yet has run nothing).
bool IsSheetRunEnabled();
// Fills the category combo(s) anew and the feature-type combo with the types of the
// sheet's category; with a part handler selects the sheet's feature index (entry 0
// when the combo is shorter, which then becomes the index) and its category.
void FillSearchPageCombos(CComboBox& category, CComboBox* secondCategory, CComboBox& types, bool modifyPage);
// Enables the Parameters button when `enable`, the sheet's type has a find dialog and
// (busyRule) the sheet is not busy.
void EnableParametersByRule(CButton& parameters, bool enable, bool busyRule = false);
// The chosen entry of `types` becomes the sheet's feature index and type text, and
// the part handler's selected position and current list. The text is left empty when
// nothing is selected; answers whether there was a selection.
bool TakeFeatureTypeChoice(CComboBox& types);
// The chosen entry of `category` becomes the sheet's category index and text; false
// without a sheet. The caller fills its type combo(s) for the new category.
bool TakeCategoryChoice(CComboBox& category);
// The sheet's include choices (checks 180 and 181) copied into a page's members.
void LoadIncludeChoices(int& includeSuppressed, int& includeUnsuppressed);
// Include check `clickedId` (180 or 181) was clicked on `page`: at least one of the
// two stays on; the sheet takes the clicked one's value.
void ApplyIncludeCheck(CWnd* page, int clickedId, int& includeSuppressed, int& includeUnsuppressed);
void EnablePageItems(CWnd* page, std::initializer_list<int> ids, bool enable);
// Parameters after a search asks question 194 first; OK refreshes the sheet. False
// when the user cancelled.
bool ConfirmCriteriaAfterSearch();
// Shows the current list's find dialog; focuses Run when confirmed, the Parameters
// button otherwise. Answers the list's answer (0 without a list).
int ReadSearchCriteria(CButton& parameters);
// Another document became current: question 105; OK refreshes the sheet.
void AskRefreshForOtherDocument();
// The sheet's Refresh and Help buttons and its list control, around a run.
void EnableSheetRunControls(bool enable);

// The scope of a Modify or Suppress run: the sheet's busy scope, the add-in's
// resources and host preference 77 off. The stop and cancel flags are cleared first
// (a stopped earlier run must not cancel this one).
class SearchPageRunScope {
public:
    SearchPageRunScope();
    ~SearchPageRunScope();
    SearchPageRunScope(const SearchPageRunScope&) = delete;
    SearchPageRunScope& operator=(const SearchPageRunScope&) = delete;

private:
    struct Busy {
        Busy();
        ~Busy();
    } m_busy;
    nrResourceGuard m_resources;
    CKvToggleGuard m_preference;
};
