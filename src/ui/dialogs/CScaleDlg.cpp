/*
 * Runs one dialog for both finding and modifying scale features, with the mode deciding limits,
 * titles, list entries and how the two check boxes behave. FillFromFeature copies a feature into
 * the members; OnInitDialog then seeds the edits from them, and the data exchange carries the
 * entries back on OK. OnUniform and OnNonUniform keep the check boxes and the enabled fields in
 * step. In find mode both boxes may be checked together, while in modify mode exactly one is.
 */
#include "ui/dialogs/CScaleDlg.h"

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvScale.h"
#include "addin/nrResourceGuard.h"
#include "model/TextLookup.h"
#include "model/modFeature.h"
#include "ui/dialogs/kvUIControlSets.h"

namespace {
constexpr double kMaxFactor = 50.0;
// A search may use a factor of 0, but a new factor has to be at least this.
constexpr double kModifyMinimumFactor = 0.1;
} // namespace

BEGIN_MESSAGE_MAP(CScaleDlg, CDialog)
ON_BN_CLICKED(180, &CScaleDlg::OnUniform)
ON_BN_CLICKED(181, &CScaleDlg::OnNonUniform)
ON_BN_CLICKED(1003, &CScaleDlg::OnCompareFactor1)
ON_BN_CLICKED(506, &CScaleDlg::OnCompareFactor2)
ON_BN_CLICKED(505, &CScaleDlg::OnCompareFactor3)
ON_BN_CLICKED(1004, &CScaleDlg::OnCompareUniform)
ON_BN_CLICKED(kHelpButtonId, &CScaleDlg::OnHelp)
ON_WM_HELPINFO()
END_MESSAGE_MAP()

CScaleDlg::CScaleDlg(CWnd* parent, int dialogMode) : CDialog(362, parent), m_dialogMode(dialogMode) {}

void CScaleDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, 1003, m_compareFactor1);
    DDX_Control(dx, 506, m_compareFactor2);
    DDX_Control(dx, 505, m_compareFactor3);
    DDX_Control(dx, 1004, m_compareUniform);
    DDX_Control(dx, 500, m_factor1Spin);
    DDX_Control(dx, 508, m_factor2Spin);
    DDX_Control(dx, 507, m_factor3Spin);
    DDX_Control(dx, 501, m_uniformSpin);
    DDX_Control(dx, 498, m_factor1Edit);
    DDX_Control(dx, 504, m_factor2Edit);
    DDX_Control(dx, 503, m_factor3Edit);
    DDX_Control(dx, 499, m_uniformEdit);
    DDX_CBIndex(dx, 502, m_scaleAbout);
    DDX_Check(dx, 180, m_uniform);
    DDX_Check(dx, 181, m_nonUniform);
    // These follow the DDX_Control calls, which attach the edit objects to their windows on the
    // first exchange.
    m_factor1Edit.DataExchange(dx, m_factor1);
    m_factor2Edit.DataExchange(dx, m_factor2);
    m_factor3Edit.DataExchange(dx, m_factor3);
    m_uniformEdit.DataExchange(dx, m_uniformFactor);
}

BOOL CScaleDlg::OnInitDialog() {
    const bool modify = m_dialogMode == kDialogModify;
    const double minimum = modify ? kModifyMinimumFactor : 0.0;
    const std::pair<nrQOXEdit*, std::pair<double, nrQOXspinCtrl*>> edits[] = {
        {&m_factor1Edit, {m_factor1, &m_factor1Spin}},
        {&m_factor2Edit, {m_factor2, &m_factor2Spin}},
        {&m_factor3Edit, {m_factor3, &m_factor3Spin}},
        {&m_uniformEdit, {m_uniformFactor, &m_uniformSpin}}};
    // Setup comes before the base call because that call runs the first data exchange through
    // these edits.
    for (const auto& [edit, seed] : edits) edit->Setup(seed.first, minimum, 1, kMaxFactor, 1, 2810, seed.second, !modify, 1.0);
    CDialog::OnInitDialog();
    // Order matters in modify mode when both boxes start checked, as the member defaults have it:
    // OnUniform runs first and clears the other box, so uniform scaling wins. In find mode both
    // boxes stay checked and both groups are enabled.
    OnUniform();
    OnNonUniform();
    auto* about = static_cast<CComboBox*>(GetDlgItem(502));
    nrResourceGuard guard;
    // Entries depend on the mode, so the list is rebuilt here. An index is not comparable between
    // modes: index 3 exists only in find mode.
    if (about) about->ResetContent();
    if (!modify) {
        SetDialogTitle(*this, 2904);
        if (about)
            for (int id : {2918, 2906, 2907, 2908}) about->AddString(LoadResString(id));
        SetCompareButtonCaption(m_compareFactor1, m_compareModeFactor1);
        SetCompareButtonCaption(m_compareFactor2, m_compareModeFactor2);
        SetCompareButtonCaption(m_compareFactor3, m_compareModeFactor3);
        SetCompareButtonCaption(m_compareUniform, m_compareModeUniform);
    } else {
        SetDialogTitle(*this, 2905);
        ShowDialogControls(*this, {1003, 506, 505, 1004}, false);
        if (about)
            for (int id : {2813, 2906, 2907}) about->AddString(LoadResString(id));
        for (nrQOXEdit* edit : {&m_factor1Edit, &m_factor2Edit, &m_factor3Edit, &m_uniformEdit}) {
            // Several features have no common value to show, so the edits start blank and are
            // marked as empty.
            if (m_severalSelected) edit->SetWindowText(L"");
            edit->SetIsEmpty(m_severalSelected);
        }
    }
    // Opens on the first entry whatever m_scaleAbout held; the next read of the controls replaces
    // that member with the entry on show.
    if (about) about->SetCurSel(0);
    return TRUE;
}

// Takes in the compare buttons, edits and spins of the three factors, together with 509, 510 and
// 511.
void CScaleDlg::EnableAxisGroup(bool enable) {
    EnableDialogControls(*this, {1003, 498, 509, 500, 506, 504, 510, 508, 505, 503, 511, 507}, enable);
}

// CheckDlgButton sends no click notice, so setting the other box does not call its handler; both
// groups must be updated here.
void CScaleDlg::OnUniform() {
    const bool uniform = IsChecked(*this, 180);
    if (m_dialogMode == kDialogModify) {
        // The two checks act as a pair of radio buttons.
        CheckDlgButton(181, uniform ? 0 : 1);
        EnableAxisGroup(!uniform);
        EnableDialogControls(*this, {499, 501}, uniform);
        return;
    }
    // In find mode at least one box stays checked. With both checked, clearing this one disables
    // the uniform fields; with the other already clear, this one is checked again and its fields
    // stay enabled.
    if (uniform)
        EnableDialogControls(*this, {1004, 499, 501}, true);
    else if (IsChecked(*this, 181))
        EnableDialogControls(*this, {1004, 499, 501}, false);
    else
        CheckDlgButton(180, 1);
}

// Mirrors OnUniform for the three per-axis factors.
void CScaleDlg::OnNonUniform() {
    const bool nonUniform = IsChecked(*this, 181);
    if (m_dialogMode == kDialogModify) {
        CheckDlgButton(180, nonUniform ? 0 : 1);
        EnableAxisGroup(nonUniform);
        EnableDialogControls(*this, {499, 501}, !nonUniform);
        return;
    }
    if (nonUniform)
        EnableAxisGroup(true);
    else if (IsChecked(*this, 180))
        EnableAxisGroup(false);
    else
        CheckDlgButton(181, 1);
}

void CScaleDlg::OnOK() {
    // A refused entry returns before the base call, which keeps the dialog open.
    if (m_dialogMode == kDialogModify &&
        !CheckModifyEntries({&m_uniformEdit, &m_factor1Edit, &m_factor2Edit, &m_factor3Edit}))
        return;
    CDialog::OnOK();
}

void CScaleDlg::OnHelp() {
    ShowDialogHelp(m_dialogMode == kDialogModify ? 1053 : 1047);
}

BOOL CScaleDlg::OnHelpInfo(HELPINFO*) {
    OnHelp();
    return TRUE;
}

// Run it before the dialog opens. A model that is no scale feature changes only m_severalSelected.
void CScaleDlg::FillFromFeature(modFeature* model, bool severalSelected) {
    m_severalSelected = severalSelected;
    auto* scale = AdapterOf<modKvScale>(model);
    if (!scale) return;
    m_factor1 = scale->GetFactor1().value;
    m_factor2 = scale->GetFactor2().value;
    m_factor3 = scale->GetFactor3().value;
    // Per-axis factors 1, 2 and 3 thus offer 1 as the uniform factor if the user switches.
    m_uniformFactor = m_factor1;
    m_scaleAbout = static_cast<int>(scale->GetScaleAbout().value);
    m_uniform = scale->GetUniform().value ? 1 : 0;
    if (m_uniform) {
        m_nonUniform = 0;
        // A uniform scale is described by its first factor: with 2 there, the three per-axis
        // fields open at 2 whatever the feature holds for the others.
        m_factor2 = m_factor1;
        m_factor3 = m_factor1;
    } else {
        m_nonUniform = 1;
    }
}
