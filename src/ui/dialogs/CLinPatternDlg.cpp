/*
 * Runs the two linear pattern dialogs, one gathering search criteria and one the values to write
 * into patterns. Both set up their edits before the base OnInitDialog, whose exchange attaches the
 * controls and shows the members, and adjust the controls after it. The search dialog keeps its
 * second-direction controls in step with a check box. The replacement dialog needs FillFromFeature
 * before an opening that is to show a pattern's values, and its OnOK checks the entries before it
 * closes.
 */
#include "ui/dialogs/CLinPatternDlg.h"

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvLinearPattern.h"
#include "model/modFeature.h"
#include "ui/dialogs/kvUIControlSets.h"

#include <cmath>

namespace {
constexpr double kMaxSpacing = 1000.0;
constexpr int kMaxCount = 1000;
constexpr double kZero = 1e-9;
} // namespace

BEGIN_MESSAGE_MAP(CFindLinPatternDlg, CDialog)
ON_BN_CLICKED(180, &CFindLinPatternDlg::OnSecondDirection)
ON_BN_CLICKED(1000, &CFindLinPatternDlg::OnCompareCount1)
ON_BN_CLICKED(1002, &CFindLinPatternDlg::OnCompareSpacing1)
ON_BN_CLICKED(1009, &CFindLinPatternDlg::OnCompareCount2)
ON_BN_CLICKED(1012, &CFindLinPatternDlg::OnCompareSpacing2)
ON_BN_CLICKED(1006, &CFindLinPatternDlg::OnCompareSeedCount)
ON_BN_CLICKED(kHelpButtonId, &CFindLinPatternDlg::OnHelp)
ON_WM_HELPINFO()
END_MESSAGE_MAP()

CFindLinPatternDlg::CFindLinPatternDlg(CWnd* parent) : CDialog(354, parent) {}

void CFindLinPatternDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, 1000, m_compareCount1);
    DDX_Control(dx, 1002, m_compareSpacing1);
    DDX_Control(dx, 1009, m_compareCount2);
    DDX_Control(dx, 1012, m_compareSpacing2);
    DDX_Control(dx, 1006, m_compareSeedCount);
    DDX_Control(dx, 496, m_spacing1Spin);
    DDX_Control(dx, 494, m_spacing1Edit);
    DDX_Control(dx, 497, m_spacing2Spin);
    DDX_Control(dx, 495, m_spacing2Edit);
    DDX_Control(dx, 492, m_count1Spin);
    DDX_Control(dx, 1001, m_count1Edit);
    DDX_Control(dx, 493, m_count2Spin);
    DDX_Control(dx, 491, m_count2Edit);
    DDX_Control(dx, 1008, m_seedCountSpin);
    DDX_Control(dx, 1007, m_seedCountEdit);
    DDX_Check(dx, 180, m_secondDirection);
    DDX_CBIndex(dx, 644, m_param22Choice);
    DDX_CBIndex(dx, 523, m_param3Choice);
    DDX_CBIndex(dx, 524, m_seedKind);
    m_spacing1Edit.DataExchange(dx, m_spacing1);
    m_spacing2Edit.DataExchange(dx, m_spacing2);
    m_count1Edit.DataExchange(dx, m_count1);
    m_count2Edit.DataExchange(dx, m_count2);
    m_seedCountEdit.DataExchange(dx, m_seedCount);
}

BOOL CFindLinPatternDlg::OnInitDialog() {
    // Without an active document none of the edits is set up, the counts included, though only the
    // spacing edits are handed the document.
    if (IKvModelDoc* document = ActiveHostDocument()) {
        m_spacing1Edit.Setup(document, m_spacing1, 0.0, 1, kMaxSpacing, 1, 2810, &m_spacing1Spin, true);
        m_spacing2Edit.Setup(document, m_spacing2, 0.0, 1, kMaxSpacing, 1, 2810, &m_spacing2Spin, true);
        const std::pair<nrQOXEdit*, std::pair<double, nrQOXspinCtrl*>> counts[] = {
            {&m_count1Edit, {m_count1, &m_count1Spin}},
            {&m_count2Edit, {m_count2, &m_count2Spin}},
            {&m_seedCountEdit, {m_seedCount, &m_seedCountSpin}}};
        for (const auto& [edit, seed] : counts)
            edit->SetupInteger(static_cast<int>(seed.first), 0, 1, kMaxCount, 1, 2810, seed.second, true, 1);
    }
    CDialog::OnInitDialog();
    // Both lists need their entries and a selection before OnSecondDirection below reads the
    // dialog back, since DDX_CBIndex reads a combo box without a selection as -1. Each fill is
    // therefore handed the stored choice.
    FillPatternChoiceList(*this, 523, m_param3Choice);
    FillPatternChoiceList(*this, 644, m_param22Choice);
    SetCompareButtonCaption(m_compareCount1, m_compareModeCount1);
    SetCompareButtonCaption(m_compareCount2, m_compareModeCount2);
    SetCompareButtonCaption(m_compareSpacing1, m_compareModeSpacing1);
    SetCompareButtonCaption(m_compareSpacing2, m_compareModeSpacing2);
    SetCompareButtonCaption(m_compareSeedCount, m_compareModeSeedCount);
    OnSecondDirection();
    return TRUE;
}

// Reads the whole dialog into the members, not just the check box, so counts, spacings and choices
// are stored on a click even before OK. In DoDataExchange the check box comes ahead of the edits'
// DataExchange calls, so its state is already read if one of those stops the exchange.
// OnInitDialog calls this too, to give the controls their starting state.
void CFindLinPatternDlg::OnSecondDirection() {
    UpdateData(TRUE);
    EnableDialogControls(*this, {1009, 1012, 498, 499, 491, 495, 497, 493, 645, 644}, m_secondDirection != 0);
}

void CFindLinPatternDlg::OnHelp() {
    ShowDialogHelp(1048);
}

BOOL CFindLinPatternDlg::OnHelpInfo(HELPINFO*) {
    OnHelp();
    return TRUE;
}

BEGIN_MESSAGE_MAP(CRepLinPatternDlg, CDialog)
ON_BN_CLICKED(kHelpButtonId, &CRepLinPatternDlg::OnHelp)
ON_WM_HELPINFO()
END_MESSAGE_MAP()

CRepLinPatternDlg::CRepLinPatternDlg(CWnd* parent) : CDialog(135, parent) {}

void CRepLinPatternDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, 1005, m_spacing1Spin);
    DDX_Control(dx, 1004, m_spacing1Edit);
    DDX_Control(dx, 1014, m_spacing2Spin);
    DDX_Control(dx, 1013, m_spacing2Edit);
    DDX_Control(dx, 1003, m_count1Spin);
    DDX_Control(dx, 1001, m_count1Edit);
    DDX_Control(dx, 1011, m_count2Spin);
    DDX_Control(dx, 1010, m_count2Edit);
    DDX_CBIndex(dx, 639, m_param22Choice);
    DDX_CBIndex(dx, 647, m_param3Choice);
    m_spacing1Edit.DataExchange(dx, m_spacing1);
    m_spacing2Edit.DataExchange(dx, m_spacing2);
    m_count1Edit.DataExchange(dx, m_count1);
    m_count2Edit.DataExchange(dx, m_count2);
}

BOOL CRepLinPatternDlg::OnInitDialog() {
    if (IKvModelDoc* document = ActiveHostDocument()) {
        // Unlike the search dialog, the spacings pass 0 instead of 1 as both limit modes, and the
        // counts pass 1 instead of 0 as their first limit.
        m_spacing1Edit.Setup(document, m_spacing1, 0.0, 0, kMaxSpacing, 0, 2809, &m_spacing1Spin, false);
        m_spacing2Edit.Setup(document, m_spacing2, 0.0, 0, kMaxSpacing, 0, 2809, &m_spacing2Spin, false);
        m_count1Edit.SetupInteger(static_cast<int>(m_count1), 1, 1, kMaxCount, 1, 2810, &m_count1Spin, false, 1);
        m_count2Edit.SetupInteger(static_cast<int>(m_count2), 1, 1, kMaxCount, 1, 2810, &m_count2Spin, false, 1);
    }
    // The exchange in this call writes the members into the edits, so fields can be blanked only
    // after it.
    CDialog::OnInitDialog();
    // A fill serves the one opening that follows it.
    const bool filled = m_filledFromFeature;
    m_filledFromFeature = false;
    auto emptyCount = [](nrQOXEdit& edit) {
        edit.SetWindowText(L"");
        edit.SetIsEmpty(true);
    };
    auto emptySpacing = [](nrKvQOXLenEdit& edit) {
        edit.SetWindowText(L"");
        edit.SetLeftEmpty(true);
    };
    // Without one feature's values to show, every value opens empty: what the user
    // does not type keeps each pattern's own.
    if (m_severalSelected || !filled) {
        emptyCount(m_count1Edit);
        emptyCount(m_count2Edit);
        emptySpacing(m_spacing1Edit);
        emptySpacing(m_spacing2Edit);
        // Index 0 stands for neither value: FillFromFeature uses 1 for false and 2 for true.
        for (int id : {647, 639})
            if (auto* combo = static_cast<CComboBox*>(GetDlgItem(id))) combo->SetCurSel(0);
    } else if (!m_secondDirectionPresent) {
        // With one direction, the first count and spacing stay visible, while the second pair is
        // blanked and its edits and list 639 are disabled.
        emptyCount(m_count2Edit);
        emptySpacing(m_spacing2Edit);
        EnableDialogControls(*this, {1010, 1013, 500, 501, 646, 639}, false);
    }
    return TRUE;
}

void CRepLinPatternDlg::OnOK() {
    // An early return keeps the dialog open, because the base OnOK is what stores the entries and
    // closes it.
    if (!CheckModifyEntries({&m_count1Edit, &m_spacing1Edit, &m_count2Edit, &m_spacing2Edit})) return;
    CDialog::OnOK();
}

void CRepLinPatternDlg::OnHelp() {
    ShowDialogHelp(1054);
}

BOOL CRepLinPatternDlg::OnHelpInfo(HELPINFO*) {
    OnHelp();
    return TRUE;
}

// With several patterns selected, or without a linear pattern adapter for the model, this returns
// early and the counts, spacings and choices keep what they held.
void CRepLinPatternDlg::FillFromFeature(modFeature* model, bool severalSelected) {
    m_severalSelected = severalSelected;
    if (severalSelected) return;
    auto* pattern = AdapterOf<modKvLinearPattern>(model);
    if (!pattern) return;
    m_filledFromFeature = true;
    m_count1 = static_cast<double>(pattern->GetCount1().value);
    m_count2 = static_cast<double>(pattern->GetCount2().value);
    // A second direction stored as zeros gets usable starting values. For example, counts 4 and 0
    // with spacings 0.05 and 0 become 4 and 1 with 0.05 and 0.05. The first spacing has to be read
    // before it can stand in for the second.
    if (std::fabs(m_count2) < kZero) m_count2 = 1.0;
    m_spacing1 = pattern->GetSpacing1().value;
    m_spacing2 = pattern->GetSpacing2().value;
    if (std::fabs(m_spacing2) < kZero) m_spacing2 = m_spacing1;
    m_param22Choice = pattern->GetParam22().value ? 2 : 1;
    m_param3Choice = pattern->GetParam3().value ? 2 : 1;
}
