/*
 * Drives the page that modifies found features: the user sets search criteria, picks a replacement
 * for the selected rows, and applies it to those rows or to the whole list. Category, type and
 * include choices live in the sheet, so the page reloads them on activation and hands changes back
 * through shared search page helpers. A replacement accepted in OnReplacementButton sets
 * m_replacementChosen, which UpdateActionButtons requires before it enables the modify buttons.
 * Both of those buttons lead to RunModify, which locks the controls, lets the part handler's
 * current list do the work and then unlocks them.
 */
#include "ui/sheet/CReplacePage.h"

#include "addin/nrqoxPartDoc.h"
#include "lists/nrFeatureList.h"
#include "model/TextLookup.h"
#include "ui/sheet/CMyPropertySheet.h"
#include "ui/sheet/MyListCtrl.h"

namespace {
constexpr int kNoRowsSelectedMessage = 198;
} // namespace

IMPLEMENT_DYNCREATE(CReplacePage, CPropertyPage)

BEGIN_MESSAGE_MAP(CReplacePage, CPropertyPage)
ON_BN_CLICKED(1019, &CReplacePage::OnParametersButton)
ON_BN_CLICKED(1020, &CReplacePage::OnModifyAll)
ON_BN_CLICKED(1008, &CReplacePage::OnModifySelected)
ON_BN_CLICKED(1035, &CReplacePage::OnReplacementButton)
ON_CBN_SELENDOK(1087, &CReplacePage::OnFeatureTypeSelected)
ON_CBN_SELCHANGE(1087, &CReplacePage::OnFeatureTypeSelected)
ON_BN_CLICKED(180, &CReplacePage::OnIncludeSuppressed)
ON_BN_CLICKED(181, &CReplacePage::OnIncludeUnsuppressed)
ON_CBN_SELENDOK(596, &CReplacePage::OnCategorySelected)
ON_CBN_SELCHANGE(596, &CReplacePage::OnCategorySelected)
END_MESSAGE_MAP()

CReplacePage::CReplacePage() : CPropertyPage(157) {}

// The replacement button takes the opposite state: it is off while the criteria can be edited and
// on when they are locked.
void CReplacePage::EnableControls(bool on) {
    if (!GetSafeHwnd()) return;
    m_categoryCombo.EnableWindow(on);
    m_featureTypeCombo.EnableWindow(on);
    m_parametersButton.EnableWindow(on);
    EnablePageItems(this, {180, 181, 650, 651}, on);
    m_replacementButton.EnableWindow(!on);
}

// With true, the criteria open up and the replacement and both modify buttons go off; false
// reverses this. The row count and m_replacementChosen are not consulted, unlike in
// UpdateActionButtons.
void CReplacePage::EnableControlsOnRefresh(bool on) {
    if (!GetSafeHwnd()) return;
    EnableControls(on);
    m_modifySelectedButton.EnableWindow(!on);
    m_modifyAllButton.EnableWindow(!on);
}

void CReplacePage::EnableActionButtons(bool enable) {
    if (!GetSafeHwnd()) return;
    for (CButton* button :
         {&m_modifySelectedButton, &m_modifyAllButton, &m_parametersButton, &m_replacementButton})
        button->EnableWindow(enable);
}

// Derives the states from the sheet. With a replacement chosen and 0 rows to act on, Modify All is
// on while Modify Selected and the replacement button are off; with 3 rows all three are on.
void CReplacePage::UpdateActionButtons() {
    CMyPropertySheet* sheet = SearchPageSheet();
    if (!GetSafeHwnd() || !sheet) return;
    m_modifyAllButton.EnableWindow(m_replacementChosen);
    const int toActOn = sheet->GetActOnCount();
    m_modifySelectedButton.EnableWindow(toActOn >= 1 && m_replacementChosen);
    m_replacementButton.EnableWindow(toActOn >= 1);
}

void CReplacePage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, 1019, m_parametersButton);
    DDX_Control(dx, 1035, m_replacementButton);
    DDX_Control(dx, 1020, m_modifyAllButton);
    DDX_Control(dx, 1008, m_modifySelectedButton);
    DDX_Control(dx, 596, m_categoryCombo);
    DDX_Control(dx, 1087, m_featureTypeCombo);
    DDX_Control(dx, 1021, m_secondCategoryCombo);
    DDX_Control(dx, 1088, m_secondFeatureTypeCombo);
    DDX_Check(dx, 180, m_includeSuppressed);
    DDX_Check(dx, 181, m_includeUnsuppressed);
}

BOOL CReplacePage::OnInitDialog() {
    // The base call runs DoDataExchange, which attaches the control members, so it must precede
    // their use.
    CPropertyPage::OnInitDialog();
    for (CButton* button : {&m_modifySelectedButton, &m_modifyAllButton, &m_replacementButton})
        button->EnableWindow(FALSE);
    CMyPropertySheet* sheet = SearchPageSheet();
    // The run state is asked for after CreateControls has made the sheet's buttons; before that,
    // the criteria controls keep their initial state.
    if (sheet && sheet->m_controlsCreated) EnableControls(IsSheetRunEnabled());
    FillCombos(m_featureTypeCombo);
    FillCombos(m_secondFeatureTypeCombo);
    m_secondFeatureTypeCombo.SetCurSel(0);
    return TRUE;
}

void CReplacePage::FillCombos(CComboBox& types) {
    FillSearchPageCombos(m_categoryCombo, &m_secondCategoryCombo, types, true);
}

// The combos are filled before the selections are set, because SetCurSel needs the items in place.
BOOL CReplacePage::OnSetActive() {
    CMyPropertySheet* sheet = SearchPageSheet();
    FillCombos(m_featureTypeCombo);
    FillCombos(m_secondFeatureTypeCombo);
    if (sheet && sheet->m_partHandler) {
        m_categoryCombo.SetCurSel(sheet->m_categoryIndex);
        m_secondCategoryCombo.SetCurSel(sheet->m_categoryIndex);
        m_featureTypeCombo.SetCurSel(sheet->m_featureIndex);
        m_secondFeatureTypeCombo.SetCurSel(sheet->m_partHandler->GetSelectedTypePosition());
    }
    // SetCurSel sends no selection notification, so the handlers are called by hand. The second
    // call also covers the case where OnCategorySelected returns early without reaching the
    // feature type.
    OnCategorySelected();
    OnFeatureTypeSelected();
    LoadIncludeChoices(m_includeSuppressed, m_includeUnsuppressed);
    // Moves the loaded include choices from the members into the check boxes.
    UpdateData(FALSE);
    return CPropertyPage::OnSetActive();
}

// Two combo notifications lead here, so one pick can run this twice and it must stay repeatable. A
// new category changes the type lists, hence the refill before the type is taken over.
void CReplacePage::OnCategorySelected() {
    if (!TakeCategoryChoice(m_categoryCombo)) return;
    FillCombos(m_featureTypeCombo);
    FillCombos(m_secondFeatureTypeCombo);
    OnFeatureTypeSelected();
}

// Mirrors the choice by position, which relies on FillCombos giving both type lists the same
// order.
void CReplacePage::OnFeatureTypeSelected() {
    if (TakeFeatureTypeChoice(m_featureTypeCombo))
        m_secondFeatureTypeCombo.SetCurSel(m_featureTypeCombo.GetCurSel());
}

void CReplacePage::OnParametersButton() {
    CMyPropertySheet* sheet = SearchPageSheet();
    if (!sheet || !ConfirmCriteriaAfterSearch() || !sheet->m_partHandler) return;
    ReadSearchCriteria(m_parametersButton);
}

void CReplacePage::OnReplacementButton() {
    CMyPropertySheet* sheet = SearchPageSheet();
    if (!sheet || !sheet->m_partHandler) return;
    // Both buttons go off first, so neither can be clicked again while ReadModifyPage is at work.
    m_parametersButton.EnableWindow(FALSE);
    m_replacementButton.EnableWindow(FALSE);
    if (!sheet->IsDocumentCurrent()) {
        AskRefreshForOtherDocument();
        return;
    }
    nrFeatureList* list = sheet->m_partHandler->GetCurrentList();
    // CollectSelection passes the selected rows to the list; a zero result leads to the message
    // below instead of the replacement step.
    if (list && sheet->m_listCtrl && sheet->m_listCtrl->CollectSelection(list)) {
        // On failure m_replacementChosen keeps its value, so a replacement accepted earlier still
        // counts.
        if (list->ReadModifyPage(1, list)) {
            m_modifySelectedButton.SetFocus();
            m_replacementChosen = true;
            m_modifySelectedButton.EnableWindow(TRUE);
            m_modifyAllButton.EnableWindow(TRUE);
        } else {
            m_replacementButton.SetFocus();
        }
        sheet->SetActiveWindow();
    } else {
        nrResourceGuard guard;
        AfxMessageBox(LoadResString(kNoRowsSelectedMessage), MB_ICONINFORMATION);
    }
    m_replacementButton.EnableWindow(TRUE);
}

void CReplacePage::OnModifyAll() {
    RunModify(true);
}

void CReplacePage::OnModifySelected() {
    RunModify(false);
}

void CReplacePage::RunModify(bool all) {
    // Declared first so that it is destroyed last, on early returns too: a close requested during
    // the run is held until then, and the sheet is still there for the closing steps.
    SearchPageRunScope scope;
    CMyPropertySheet* sheet = SearchPageSheet();
    if (!sheet) return;
    // Checked before any control is locked, so this return has nothing to restore.
    if (!sheet->IsDocumentCurrent()) {
        AskRefreshForOtherDocument();
        return;
    }
    sheet->m_findPage.EnableControls(false);
    EnableActionButtons(false);
    sheet->m_suppPage.EnableActionButtons(false);
    EnableSheetRunControls(false);
    // Stop is on just for the span of the run: enabled after the other controls are locked and
    // disabled before they are released.
    sheet->EnableStop(true);

    if (sheet->m_partHandler) {
        if (nrFeatureList* list = sheet->m_partHandler->GetCurrentList()) {
            // The document is refreshed and old status texts are cleared before the modification
            // starts, so earlier results do not linger in the list.
            list->RefreshDocument(0);
            list->ClearStatusColumn(sheet->m_listCtrl);
            if (all)
                list->ModifyAll(sheet->m_listCtrl);
            else
                list->ModifySelected(sheet->m_listCtrl);
        }
    }

    sheet->EnableStop(false);
    // Evaluated after the run because the number of rows to act on may have changed.
    UpdateActionButtons();
    sheet->m_suppPage.EnableActionButtons(true);
    EnableSheetRunControls(true);
    m_modifySelectedButton.SetFocus();
}

// Passes the id of the clicked box together with both include members, as does the handler below.
void CReplacePage::OnIncludeSuppressed() {
    ApplyIncludeCheck(this, 180, m_includeSuppressed, m_includeUnsuppressed);
}

void CReplacePage::OnIncludeUnsuppressed() {
    ApplyIncludeCheck(this, 181, m_includeSuppressed, m_includeUnsuppressed);
}
