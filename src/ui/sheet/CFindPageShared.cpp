// The tables and the behaviour that the Find, Modify and Suppress pages share: the
// categories and their types, the find-dialog and modifiable rules, the Modify page's
// presence, the combos, the include checks, the criteria and the run scope.
#include "ui/sheet/CFindPage.h"

#include "addin/nrqoxApp.h"
#include "addin/nrqoxPartDoc.h"
#include "lists/nrFeatureList.h"
#include "model/TextLookup.h"
#include "ui/sheet/CMyPropertySheet.h"
#include "ui/sheet/MyListCtrl.h"
#include "ui/sheet/SheetGlobals.h"

namespace {

constexpr UINT kMirrorText = 2870;
constexpr UINT kTablePatternText = 2873;
constexpr UINT kSketchPatternText = 2879;
constexpr UINT kFirstCategoryText = 2964;
constexpr int kCriteriaAfterSearchQuestion = 194;
constexpr int kRunsOffPreference = 77;
constexpr int kOtherDocumentQuestion = 105;

// Types are told apart by their loaded text, ignoring case, so a caller needs the add-in's
// resources active; both rules below take an nrResourceGuard first.
bool EqualsText(const CString& text, UINT id) {
    return text.CompareNoCase(LoadResString(static_cast<int>(id))) == 0;
}

// Set while SyncModifyPage re-inserts pages: activating them runs the pages' own
// choice handlers, which call it again.
bool g_syncingModifyPage = false;

} // namespace

int SheetCategoryCount() {
    return 4;
}

// The order of the ids is the order of the combo entries, and the sheet keeps a choice as a
// position, so reordering a row changes what a stored feature index selects. The shorter Modify
// list keeps the first three ids of category 3 in place: position 2 is text 2974 in both lists.
// The vectors are static, so the returned reference stays valid.
const std::vector<UINT>& SheetCategoryTypeTexts(int category, bool modifyPage) {
    static const std::vector<UINT> categories[4] = {
        {2804, 2806, 2921, 2923},
        {2805, 2807, 2922, 2924},
        {2797, 2798, 2799, 2800, 2801, 2802, 2803, 2808, 2900, 2903},
        {2885, 2884, 2974, kMirrorText, kTablePatternText, kSketchPatternText},
    };
    static const std::vector<UINT> modifiablePatterns = {2885, 2884, 2974};
    static const std::vector<UINT> none;
    if (category < 0 || category >= SheetCategoryCount()) return none;
    if (modifyPage && category == 3) return modifiablePatterns;
    return categories[category];
}

bool HasFindDialog(const CString& typeText) {
    nrResourceGuard guard;
    return !EqualsText(typeText, kMirrorText);
}

bool IsModifiableFeatureType(const CString& typeText) {
    nrResourceGuard guard;
    for (UINT id : {kMirrorText, kTablePatternText, kSketchPatternText})
        if (EqualsText(typeText, id)) return false;
    return true;
}

void SyncModifyPage(const CString& typeText, int pageIndex) {
    CMyPropertySheet* sheet = SearchPageSheet();
    if (!sheet || g_syncingModifyPage) return;
    // Set before any page is removed or activated and cleared at the end, so the nested calls made
    // by the page handlers return at once.
    g_syncingModifyPage = true;
    // Pages re-inserted here make their windows from their templates.
    nrResourceGuard guard;
    if (!IsModifiableFeatureType(typeText)) {
        if (sheet->m_replacePage.GetSafeHwnd()) sheet->RemovePage(&sheet->m_replacePage);
    } else if (sheet->GetPageCount() < 4) {
        // AddPage can only append. To get the Modify page into second place, the two pages behind
        // it are taken out and added again after it, which gives Find, Modify, Suppress, Simplify
        // as 0 to 3.
        sheet->RemovePage(&sheet->m_suppPage);
        sheet->RemovePage(&sheet->m_simplifyPage);
        sheet->AddPage(&sheet->m_replacePage);
        // Activating each page right after it is added makes its window at once; code that tests a
        // page's window handle then finds it present.
        sheet->SetActivePage(1);
        sheet->AddPage(&sheet->m_suppPage);
        sheet->SetActivePage(2);
        sheet->AddPage(&sheet->m_simplifyPage);
        sheet->SetActivePage(3);
        // The activations above leave page 3 in front, so the page the caller asked for is
        // activated last.
        sheet->SetActivePage(pageIndex);
    }
    g_syncingModifyPage = false;
}

CMyPropertySheet* SearchPageSheet() {
    return g_commandSheet;
}

bool IsSheetRunEnabled() {
    CMyPropertySheet* sheet = SearchPageSheet();
    if (!sheet || !sheet->m_runButton || !sheet->m_runButton->GetSafeHwnd()) return true;
    return sheet->m_runButton->IsWindowEnabled() != FALSE;
}

void FillSearchPageCombos(CComboBox& category, CComboBox* secondCategory, CComboBox& types, bool modifyPage) {
    CMyPropertySheet* sheet = SearchPageSheet();
    // The second category combo is optional and is tested one by one below, but without the other
    // two nothing is filled.
    if (!sheet || !category.GetSafeHwnd() || !types.GetSafeHwnd()) return;
    nrResourceGuard guard;
    for (CComboBox* combo : {&category, secondCategory}) {
        if (!combo || !combo->GetSafeHwnd()) continue;
        combo->ResetContent();
        for (int i = 0; i < SheetCategoryCount(); ++i)
            combo->AddString(LoadResString(static_cast<int>(kFirstCategoryText) + i));
    }
    types.ResetContent();
    for (UINT id : SheetCategoryTypeTexts(sheet->m_categoryIndex, modifyPage))
        types.AddString(LoadResString(static_cast<int>(id)));
    // Without a part handler the combos are filled but left without a selection.
    if (sheet->m_partHandler) {
        // Example: feature index 9 fits the ten types of category 2; after a change to category 0,
        // with four types, 4 > 9 fails and both the combo and the sheet go to 0. An index of 2 is
        // kept. An index of -1 passes the test and clears the selection.
        if (types.GetCount() > sheet->m_featureIndex) {
            types.SetCurSel(sheet->m_featureIndex);
        } else {
            types.SetCurSel(0);
            sheet->m_featureIndex = 0;
        }
        category.SetCurSel(sheet->m_categoryIndex);
        if (secondCategory && secondCategory->GetSafeHwnd())
            secondCategory->SetCurSel(sheet->m_categoryIndex);
    }
    SetComboDroppedWidth(&types);
    SetComboDroppedWidth(&category);
    if (secondCategory && secondCategory->GetSafeHwnd()) SetComboDroppedWidth(secondCategory);
}

void EnableParametersByRule(CButton& parameters, bool enable, bool busyRule) {
    CMyPropertySheet* sheet = SearchPageSheet();
    if (!parameters.GetSafeHwnd()) return;
    // No sheet counts as disabled, since there is no type to judge.
    bool on = enable && sheet && HasFindDialog(sheet->m_featureTypeText);
    if (busyRule && sheet && sheet->m_busy) on = false;
    parameters.EnableWindow(on ? TRUE : FALSE);
}

bool TakeFeatureTypeChoice(CComboBox& types) {
    CMyPropertySheet* sheet = SearchPageSheet();
    if (!sheet || !sheet->m_partHandler || !types.GetSafeHwnd()) return false;
    const int selected = types.GetCurSel();
    // A missing selection is passed on as -1 to both the sheet and the handler before the function
    // gives up; the type text and the current list then stay as they were.
    sheet->m_featureIndex = selected;
    sheet->m_partHandler->SetSelectedTypePosition(selected);
    if (selected < 0) return false;
    types.GetLBText(selected, sheet->m_featureTypeText);
    // The list is found by the type's text, not by its combo position, because positions repeat
    // from one category to the next. A negative slot leaves the handler's current list unchanged.
    const int slot = nrqoxPartDoc::ListIndexForTypeText(sheet->m_featureTypeText);
    if (slot >= 0) sheet->m_partHandler->SetCurrentList(sheet->m_partHandler->GetList(slot));
    return true;
}

bool TakeCategoryChoice(CComboBox& category) {
    CMyPropertySheet* sheet = SearchPageSheet();
    if (!sheet) return false;
    sheet->m_categoryIndex = category.GetCurSel();
    // With nothing selected the index becomes -1 and the text keeps its last value;
    // SheetCategoryTypeTexts answers -1 with an empty list.
    if (sheet->m_categoryIndex >= 0) category.GetLBText(sheet->m_categoryIndex, sheet->m_categoryText);
    return true;
}

void LoadIncludeChoices(int& includeSuppressed, int& includeUnsuppressed) {
    if (CMyPropertySheet* sheet = SearchPageSheet()) {
        includeSuppressed = sheet->m_includeSuppressed;
        includeUnsuppressed = sheet->m_includeUnsuppressed;
    }
}

void ApplyIncludeCheck(CWnd* page, int clickedId, int& includeSuppressed, int& includeUnsuppressed) {
    CMyPropertySheet* sheet = SearchPageSheet();
    // Both checks are read from the window, so the page's two members are up to date whichever one
    // was clicked.
    includeSuppressed = page->IsDlgButtonChecked(180) == BST_CHECKED ? 1 : 0;
    includeUnsuppressed = page->IsDlgButtonChecked(181) == BST_CHECKED ? 1 : 0;
    // Clicking off the only check that is on switches it back on. With 180 on and 181 off, a click
    // on 180 gives 0 and 0, and 180 is set to 1 again in the member and on the page.
    if (!includeSuppressed && !includeUnsuppressed) {
        (clickedId == 180 ? includeSuppressed : includeUnsuppressed) = 1;
        page->CheckDlgButton(clickedId, BST_CHECKED);
    }
    if (!sheet) return;
    if (clickedId == 180)
        sheet->m_includeSuppressed = includeSuppressed;
    else
        sheet->m_includeUnsuppressed = includeUnsuppressed;
}

void EnablePageItems(CWnd* page, std::initializer_list<int> ids, bool enable) {
    // A page without a window is skipped, and so is an id that the page does not have.
    if (!page->GetSafeHwnd()) return;
    for (int id : ids)
        if (CWnd* item = page->GetDlgItem(id)) item->EnableWindow(enable ? TRUE : FALSE);
}

bool ConfirmCriteriaAfterSearch() {
    if (IsSheetRunEnabled()) return true;
    nrResourceGuard guard;
    if (AfxMessageBox(LoadResString(kCriteriaAfterSearchQuestion), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return false;
    // The refresh enables Run again, which also means that the next click on Parameters asks
    // nothing.
    if (CMyPropertySheet* sheet = SearchPageSheet()) sheet->OnRefresh();
    return true;
}

int ReadSearchCriteria(CButton& parameters) {
    CMyPropertySheet* sheet = SearchPageSheet();
    if (!sheet || !sheet->m_partHandler) return 0;
    nrFeatureList* list = sheet->m_partHandler->GetCurrentList();
    // Disabled while the find dialog is open, so that the button cannot start a second one.
    parameters.EnableWindow(FALSE);
    // Without a current list the answer is 0, the same as a dialog that was not confirmed.
    const int confirmed = list ? list->ReadFindPage(0) : 0;
    if (confirmed) {
        sheet->SetActiveWindow();
        if (sheet->m_runButton && sheet->m_runButton->GetSafeHwnd()) sheet->m_runButton->SetFocus();
    } else {
        parameters.SetFocus();
    }
    // The rule decides whether the button comes back, so a type without a find dialog leaves it
    // disabled.
    EnableParametersByRule(parameters, true);
    sheet->SetActiveWindow();
    return confirmed;
}

void AskRefreshForOtherDocument() {
    nrResourceGuard guard;
    if (AfxMessageBox(LoadResString(kOtherDocumentQuestion), MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
    if (CMyPropertySheet* sheet = SearchPageSheet()) sheet->OnRefresh();
}

void EnableSheetRunControls(bool enable) {
    CMyPropertySheet* sheet = SearchPageSheet();
    if (!sheet) return;
    // The casts give the three pointers one type for the loop. Any of them may be null or have no
    // window yet.
    for (CWnd* control : {static_cast<CWnd*>(sheet->m_refreshButton), static_cast<CWnd*>(sheet->m_helpButton),
                          static_cast<CWnd*>(sheet->m_listCtrl)})
        if (control && control->GetSafeHwnd()) control->EnableWindow(enable ? TRUE : FALSE);
}

SearchPageRunScope::Busy::Busy() {
    // EnterBusy ignores a null sheet, so the scope can be opened when no sheet is there.
    CMyPropertySheet::EnterBusy(SearchPageSheet());
}
SearchPageRunScope::Busy::~Busy() {
    CMyPropertySheet::LeaveBusy();
}

// The members are built in the order busy, resources, preference and go in reverse. The busy scope
// therefore ends last, which matters because leaving it may delete the sheet, close it or start a
// refresh.
SearchPageRunScope::SearchPageRunScope()
    : m_preference(GetAddinApp() ? GetAddinApp()->GetHostApp() : nullptr, kRunsOffPreference, false) {
    // Reset once the scope is in place and before the caller's run begins.
    g_stopRequested = 0;
    g_runCancelled = 0;
}

SearchPageRunScope::~SearchPageRunScope() = default;
