/*
 * Turns the choices made on the search page into state of the open sheet and its part handler. A
 * category choice refills the feature-type combo and then runs the type choice, which sets the
 * current list and brings the Modify page in line. The Parameters button goes through the same
 * chain before it opens the find dialog. Both combos are rebuilt from the sheet's indices at each
 * activation, so the sheet's values count, not the combos' earlier contents.
 */
#include "ui/sheet/CFindPage.h"

#include "addin/CSettingsKey.h"
#include "addin/nrqoxApp.h"
#include "addin/nrqoxPartDoc.h"
#include "model/TextLookup.h"
#include "ui/sheet/CMyPropertySheet.h"

namespace {
constexpr int kNoWorkPartMessage = 2706;
}

IMPLEMENT_DYNCREATE(CFindPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CFindPage, CPropertyPage)
ON_BN_CLICKED(1019, &CFindPage::OnParametersButton)
ON_CBN_SELENDOK(1087, &CFindPage::OnFeatureTypeSelected)
ON_CBN_SELCHANGE(1087, &CFindPage::OnFeatureTypeSelected)
ON_BN_CLICKED(180, &CFindPage::OnIncludeSuppressed)
ON_BN_CLICKED(181, &CFindPage::OnIncludeUnsuppressed)
ON_CBN_SELENDOK(596, &CFindPage::OnCategorySelected)
ON_CBN_SELCHANGE(596, &CFindPage::OnCategorySelected)
END_MESSAGE_MAP()

CFindPage::CFindPage() : CPropertyPage(156) {}

void CFindPage::EnableControls(bool enable) {
    if (!GetSafeHwnd()) return;
    m_categoryCombo.EnableWindow(enable);
    m_featureTypeCombo.EnableWindow(enable);
    // The button follows the type's rule as well as the flag: for the mirror type it stays
    // disabled even when the page is enabled.
    EnableParametersByRule(m_parametersButton, enable);
    EnablePageItems(this, {180, 181, 650, 651}, enable);
}

void CFindPage::EnableControlsOnRefresh(bool enable) {
    EnableControls(enable);
}

void CFindPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, 1087, m_featureTypeCombo);
    DDX_Control(dx, 596, m_categoryCombo);
    DDX_Control(dx, 1019, m_parametersButton);
    DDX_Check(dx, 180, m_includeSuppressed);
    DDX_Check(dx, 181, m_includeUnsuppressed);
}

BOOL CFindPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    CMyPropertySheet* sheet = SearchPageSheet();
    nrqoxApp* app = GetAddinApp();
    if (sheet && app && app->GetSettings()) {
        int category = -1;
        int feature = -1;
        // An index still at -1 after these reads leaves the sheet's own value in place.
        app->GetSettings()->GetInt(L"Category to find", category);
        app->GetSettings()->GetInt(L"Feature to find", feature);
        if (category != -1) sheet->m_categoryIndex = category;
        if (feature != -1) sheet->m_featureIndex = feature;
    }
    // Skipped while the sheet is still making its own controls; otherwise the page follows the
    // state of the Run button.
    if (sheet && sheet->m_controlsCreated) EnableControls(IsSheetRunEnabled());
    SetComboDroppedWidth(&m_featureTypeCombo);
    SetComboDroppedWidth(&m_categoryCombo);
    return TRUE;
}

BOOL CFindPage::OnSetActive() {
    CMyPropertySheet* sheet = SearchPageSheet();
    FillSearchPageCombos(m_categoryCombo, nullptr, m_featureTypeCombo, false);
    if (sheet && sheet->m_partHandler) {
        m_categoryCombo.SetCurSel(sheet->m_categoryIndex);
        m_featureTypeCombo.SetCurSel(sheet->m_featureIndex);
    }
    // SetCurSel sends no selection notification, so the handler is called directly to carry the
    // choice on to the sheet, the current list and the Modify page.
    OnCategorySelected();
    LoadIncludeChoices(m_includeSuppressed, m_includeUnsuppressed);
    UpdateData(FALSE);
    return CPropertyPage::OnSetActive();
}

void CFindPage::OnCategorySelected() {
    if (!TakeCategoryChoice(m_categoryCombo)) return;
    // The category index must be stored before this call, which picks the type entries by it.
    FillSearchPageCombos(m_categoryCombo, nullptr, m_featureTypeCombo, false);
    OnFeatureTypeSelected();
}

void CFindPage::OnFeatureTypeSelected() {
    if (!TakeFeatureTypeChoice(m_featureTypeCombo)) return;
    // The sheet cannot be null here, because the type choice was accepted. Page 0 is this page,
    // which becomes active again if pages are re-inserted.
    SyncModifyPage(SearchPageSheet()->m_featureTypeText, 0);
    EnableParametersByRule(m_parametersButton, m_featureTypeCombo.IsWindowEnabled() != FALSE, true);
}

void CFindPage::OnParametersButton() {
    if (!ConfirmCriteriaAfterSearch()) return;
    CMyPropertySheet* sheet = SearchPageSheet();
    nrqoxApp* app = GetAddinApp();
    if (!sheet) return;
    if (!sheet->IsDocumentCurrent()) {
        sheet->m_partHandler = app ? app->GetWorkPartDoc() : nullptr;
        if (!sheet->m_partHandler) {
            nrResourceGuard guard;
            AfxMessageBox(LoadResString(kNoWorkPartMessage), MB_ICONEXCLAMATION);
            return;
        }
    }
    m_parametersButton.EnableWindow(FALSE);
    // The handler may just have been replaced, so the choices are applied again; otherwise its
    // current list need not match the combos when the dialog opens.
    OnCategorySelected();
    ReadSearchCriteria(m_parametersButton);
}

void CFindPage::OnIncludeSuppressed() {
    ApplyIncludeCheck(this, 180, m_includeSuppressed, m_includeUnsuppressed);
}

void CFindPage::OnIncludeUnsuppressed() {
    ApplyIncludeCheck(this, 181, m_includeSuppressed, m_includeUnsuppressed);
}
