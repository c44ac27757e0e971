/*
 * Suppresses or unsuppresses found features from a property page and keeps its buttons matched to
 * what the list holds. The combo and check box handlers store the choice through shared helpers.
 * The four action buttons all end in RunSuppression, which locks the controls, lets the current
 * feature list prepare and run the change, then has the status cells counted again to decide which
 * buttons come back. The page keeps no pointer to the sheet; it fetches it again through
 * SearchPageSheet.
 */
#include "ui/sheet/CSuppPage.h"

#include "addin/nrqoxPartDoc.h"
#include "lists/nrFeatureList.h"
#include "model/TextLookup.h"
#include "ui/sheet/CMyPropertySheet.h"
#include "ui/sheet/MyListCtrl.h"

namespace {
constexpr int kSuppressOptionQuestion = 3042;
}

IMPLEMENT_DYNCREATE(CSuppPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CSuppPage, CPropertyPage)
ON_BN_CLICKED(1019, &CSuppPage::OnParametersButton)
ON_BN_CLICKED(1031, &CSuppPage::OnSuppressAll)
ON_BN_CLICKED(1030, &CSuppPage::OnSuppressSelected)
ON_CBN_SELENDOK(1087, &CSuppPage::OnFeatureTypeSelected)
ON_CBN_SELCHANGE(1087, &CSuppPage::OnFeatureTypeSelected)
ON_BN_CLICKED(1032, &CSuppPage::OnUnsuppressSelected)
ON_BN_CLICKED(1033, &CSuppPage::OnUnsuppressAll)
ON_BN_CLICKED(180, &CSuppPage::OnIncludeSuppressed)
ON_BN_CLICKED(181, &CSuppPage::OnIncludeUnsuppressed)
ON_CBN_SELENDOK(596, &CSuppPage::OnCategorySelected)
ON_CBN_SELCHANGE(596, &CSuppPage::OnCategorySelected)
END_MESSAGE_MAP()

CSuppPage::CSuppPage() : CPropertyPage(133) {}

// MFC creates a page's window only when the page is first shown, so a caller may get here before
// the controls exist; without a window nothing is done.
void CSuppPage::EnableControls(bool enable) {
    if (!GetSafeHwnd()) return;
    m_categoryCombo.EnableWindow(enable);
    m_featureTypeCombo.EnableWindow(enable);
    EnableParametersByRule(m_parametersButton, enable);
    EnablePageItems(this, {180, 181, 650, 651}, enable);
}

// Switches between two states: true enables the choice controls and disables the four action
// buttons, false does the reverse. The Parameters button goes with the choice controls, subject to
// its rule.
void CSuppPage::EnableControlsOnRefresh(bool on) {
    if (!GetSafeHwnd()) return;
    EnableControls(on);
    for (CButton* button : ActionButtons())
        button->EnableWindow(!on);
}

// The combos and check boxes keep their state here; use EnableControls for those.
void CSuppPage::EnableActionButtons(bool enable) {
    if (!GetSafeHwnd()) return;
    EnableParametersByRule(m_parametersButton, enable);
    for (CButton* button : ActionButtons())
        button->EnableWindow(enable);
}

std::array<CButton*, 4> CSuppPage::ActionButtons() {
    return {&m_suppressSelectedButton, &m_suppressAllButton, &m_unsuppressSelectedButton,
            &m_unsuppressAllButton};
}

void CSuppPage::AfterRun() {
    CMyPropertySheet* sheet = SearchPageSheet();
    if (sheet && sheet->m_listCtrl && sheet->m_listCtrl->GetSafeHwnd() &&
        sheet->m_listCtrl->GetItemCount() > 0)
        UpdateActionButtons();
}

// Each action is enabled by rows in the opposite state: with three selected rows that are all
// suppressed, selectedUnsuppressed is 0, so suppressing the selection goes off and unsuppressing
// it goes on. An early return changes no button, so buttons disabled before the call stay disabled
// when there is no current list.
void CSuppPage::UpdateActionButtons() {
    CMyPropertySheet* sheet = SearchPageSheet();
    if (!GetSafeHwnd() || !sheet || !sheet->m_partHandler) return;
    nrFeatureList* list = sheet->m_partHandler->GetCurrentList();
    if (!list) return;
    int selectedSuppressed = 0;
    int selectedUnsuppressed = 0;
    int allSuppressed = 0;
    int allUnsuppressed = 0;
    // The second argument picks the rows that are counted: 1 for the selected ones, 2 for all of
    // them.
    list->CountStatusCells(sheet->m_listCtrl, 1, &selectedSuppressed, &selectedUnsuppressed);
    list->CountStatusCells(sheet->m_listCtrl, 2, &allSuppressed, &allUnsuppressed);
    m_suppressSelectedButton.EnableWindow(selectedUnsuppressed > 0);
    m_unsuppressSelectedButton.EnableWindow(selectedSuppressed > 0);
    m_suppressAllButton.EnableWindow(allUnsuppressed > 0);
    m_unsuppressAllButton.EnableWindow(allSuppressed > 0);
}

void CSuppPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, 1032, m_unsuppressSelectedButton);
    DDX_Control(dx, 1033, m_unsuppressAllButton);
    DDX_Control(dx, 1019, m_parametersButton);
    DDX_Control(dx, 1030, m_suppressSelectedButton);
    DDX_Control(dx, 1031, m_suppressAllButton);
    DDX_Control(dx, 596, m_categoryCombo);
    DDX_Control(dx, 1087, m_featureTypeCombo);
    DDX_Check(dx, 180, m_includeSuppressed);
    DDX_Check(dx, 181, m_includeUnsuppressed);
}

BOOL CSuppPage::OnInitDialog() {
    // The base call runs DoDataExchange, which attaches the button members to their controls;
    // before it they have no window to enable.
    CPropertyPage::OnInitDialog();
    CMyPropertySheet* sheet = SearchPageSheet();
    if (sheet && sheet->m_listCtrl && sheet->m_listCtrl->GetSafeHwnd()) {
        // The starting state comes from row counts alone; only UpdateActionButtons looks at the
        // rows' status.
        const bool selected = sheet->m_listCtrl->GetSelectedCount() > 0;
        const bool rows = sheet->m_listCtrl->GetItemCount() > 0;
        m_suppressSelectedButton.EnableWindow(selected);
        m_unsuppressSelectedButton.EnableWindow(selected);
        m_suppressAllButton.EnableWindow(rows);
        m_unsuppressAllButton.EnableWindow(rows);
    }
    if (sheet && sheet->m_controlsCreated) EnableControls(IsSheetRunEnabled());
    return TRUE;
}

BOOL CSuppPage::OnSetActive() {
    CMyPropertySheet* sheet = SearchPageSheet();
    FillSearchPageCombos(m_categoryCombo, nullptr, m_featureTypeCombo, false);
    if (sheet && sheet->m_partHandler) m_featureTypeCombo.SetCurSel(sheet->m_featureIndex);
    // SetCurSel sends no selection notification, so the handler is called by hand to take over the
    // restored choice.
    OnFeatureTypeSelected();
    LoadIncludeChoices(m_includeSuppressed, m_includeUnsuppressed);
    // Copies the two loaded choices from the members to the check boxes.
    UpdateData(FALSE);
    return CPropertyPage::OnSetActive();
}

void CSuppPage::OnCategorySelected() {
    if (!TakeCategoryChoice(m_categoryCombo)) return;
    // Refilling can change the selected feature type without a notification, so the type handler
    // has to run after it.
    FillSearchPageCombos(m_categoryCombo, nullptr, m_featureTypeCombo, false);
    OnFeatureTypeSelected();
}

void CSuppPage::OnFeatureTypeSelected() {
    if (!TakeFeatureTypeChoice(m_featureTypeCombo)) return;
    // Re-inserting the Modify page re-creates this page; the choice is the sheet's.
    SyncModifyPage(SearchPageSheet()->m_featureTypeText, 2);
    EnableParametersByRule(m_parametersButton, true, true);
}

void CSuppPage::OnParametersButton() {
    CMyPropertySheet* sheet = SearchPageSheet();
    if (!sheet || !ConfirmCriteriaAfterSearch() || !sheet->m_partHandler) return;
    ReadSearchCriteria(m_parametersButton);
}

void CSuppPage::OnSuppressSelected() {
    RunSuppression(true, false);
}
void CSuppPage::OnSuppressAll() {
    RunSuppression(true, true);
}
void CSuppPage::OnUnsuppressSelected() {
    RunSuppression(false, false);
}
void CSuppPage::OnUnsuppressAll() {
    RunSuppression(false, true);
}

void CSuppPage::RunSuppression(bool suppress, bool allRows) {
    {
        // The scope ends with the inner block, before the Parameters button is handled at the
        // bottom.
        SearchPageRunScope scope;
        CMyPropertySheet* sheet = SearchPageSheet();
        if (!sheet) return;
        if (sheet->m_partHandler) {
            nrResourceGuard guard;
            sheet->m_partHandler->WarnAndEnableOption(LoadResString(kSuppressOptionQuestion));
        }
        // Checked before any control is disabled, so this return has no button state to restore.
        if (!sheet->IsDocumentCurrent()) {
            AskRefreshForOtherDocument();
            return;
        }
        sheet->m_findPage.EnableControls(false);
        sheet->m_replacePage.EnableActionButtons(false);
        EnableActionButtons(false);
        EnableSheetRunControls(false);
        sheet->EnableStop(true);

        nrFeatureList* list = sheet->m_partHandler ? sheet->m_partHandler->GetCurrentList() : nullptr;
        bool cleared = false;
        if (list) {
            list->RefreshDocument(0);
            // Only this run's targets may be selected when the host suppresses the
            // selection: a selection the host could not clear is not acted on (the rows
            // keep their states, as after a refused suppression).
            cleared = list->ClearSelection(0, 0) != 0;
            if (cleared) list->PrepareSuppress(sheet->m_listCtrl, suppress, allRows);
        }
        // Stop is available only while the targets are prepared; it goes off before RunSuppress
        // starts.
        sheet->EnableStop(false);
        if (list && cleared) list->RunSuppress(suppress, sheet->m_listCtrl, allRows);

        // The run changes the status cells, so the buttons are set from new counts; simply
        // enabling all of them would offer actions that have no rows to work on.
        UpdateActionButtons();
        sheet->m_replacePage.UpdateActionButtons();
        EnableSheetRunControls(true);
        if (sheet->m_listCtrl && sheet->m_listCtrl->GetSafeHwnd()) sheet->m_listCtrl->SetFocus();
    }
    if (!suppress && allRows && GetSafeHwnd()) EnableParametersByRule(m_parametersButton, true);
}

void CSuppPage::OnIncludeSuppressed() {
    ApplyIncludeCheck(this, 180, m_includeSuppressed, m_includeUnsuppressed);
}

void CSuppPage::OnIncludeUnsuppressed() {
    ApplyIncludeCheck(this, 181, m_includeSuppressed, m_includeUnsuppressed);
}
