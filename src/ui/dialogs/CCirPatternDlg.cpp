/*
 * Moves circular pattern values between the two dialogs' controls and their members. In both,
 * OnInitDialog first sets up the number edits with their ranges, then calls the base version,
 * whose first data exchange attaches the controls and shows the members. What depends on attached
 * controls, such as button captions, choice lists and blanked texts, therefore comes after the
 * base call. The replacement dialog also ties its check box 1011 to the angle edit: the check
 * decides the angle's bounds, and a blank angle disables the check.
 */
#include "ui/dialogs/CCirPatternDlg.h"

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvCircularPattern.h"
#include "model/modFeature.h"
#include "ui/dialogs/kvUIControlSets.h"

namespace {
// Upper limit of the angle edits: a whole turn in radians.
constexpr double kTwoPi = 6.283185307179586;
constexpr int kMaxCount = 1000;
} // namespace

BEGIN_MESSAGE_MAP(CFindCirPatternDlg, CDialog)
ON_BN_CLICKED(479, &CFindCirPatternDlg::OnCompareCount)
ON_BN_CLICKED(480, &CFindCirPatternDlg::OnCompareAngle)
ON_BN_CLICKED(481, &CFindCirPatternDlg::OnCompareSeedCount)
ON_BN_CLICKED(kHelpButtonId, &CFindCirPatternDlg::OnHelp)
ON_WM_HELPINFO()
END_MESSAGE_MAP()

CFindCirPatternDlg::CFindCirPatternDlg(CWnd* parent) : CDialog(131, parent) {}

void CFindCirPatternDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    // The edits are attached before their own DataExchange calls below, which work on the attached
    // windows.
    DDX_Control(dx, 479, m_compareCount);
    DDX_Control(dx, 480, m_compareAngle);
    DDX_Control(dx, 481, m_compareSeedCount);
    DDX_Control(dx, 485, m_angleSpin);
    DDX_Control(dx, 487, m_angleEdit);
    DDX_Control(dx, 484, m_countSpin);
    DDX_Control(dx, 1001, m_countEdit);
    DDX_Control(dx, 486, m_seedCountSpin);
    DDX_Control(dx, 483, m_seedCountEdit);
    DDX_CBIndex(dx, 1010, m_param6Choice);
    DDX_CBIndex(dx, 1011, m_param3Choice);
    DDX_CBIndex(dx, 1012, m_seedKind);
    m_angleEdit.DataExchange(dx, m_angle);
    m_countEdit.DataExchange(dx, m_count);
    m_seedCountEdit.DataExchange(dx, m_seedCount);
}

BOOL CFindCirPatternDlg::OnInitDialog() {
    if (IKvModelDoc* document = ActiveHostDocument()) {
        m_angleEdit.Setup(document, m_angle, 0.0, 1, kTwoPi, 1, 2810, &m_angleSpin, true);
        // The members are double for the edit's exchange, while the integer set-up takes an int,
        // hence the casts. Counts run from 1 to 1000.
        m_countEdit.SetupInteger(static_cast<int>(m_count), 0, 1, kMaxCount, 1, 2810, &m_countSpin, true, 1);
        m_seedCountEdit.SetupInteger(static_cast<int>(m_seedCount), 0, 1, kMaxCount, 1, 2810, &m_seedCountSpin, true,
                                     1);
    }
    CDialog::OnInitDialog();
    // Both lists are filled or neither. The first exchange has already run, so each current choice
    // is passed along to be selected again.
    if (GetDlgItem(1010) && GetDlgItem(1011)) {
        FillPatternChoiceList(*this, 1010, m_param6Choice);
        FillPatternChoiceList(*this, 1011, m_param3Choice);
    }
    SetCompareButtonCaption(m_compareCount, m_compareModeCount);
    SetCompareButtonCaption(m_compareAngle, m_compareModeAngle);
    SetCompareButtonCaption(m_compareSeedCount, m_compareModeSeedCount);
    return TRUE;
}

void CFindCirPatternDlg::OnHelp() {
    ShowDialogHelp(1049);
}

BOOL CFindCirPatternDlg::OnHelpInfo(HELPINFO*) {
    OnHelp();
    return TRUE;
}

BEGIN_MESSAGE_MAP(CRepCirPatternDlg, CDialog)
ON_BN_CLICKED(1011, &CRepCirPatternDlg::OnFlag6)
ON_EN_CHANGE(489, &CRepCirPatternDlg::OnAngleChange)
ON_BN_CLICKED(kHelpButtonId, &CRepCirPatternDlg::OnHelp)
ON_WM_HELPINFO()
END_MESSAGE_MAP()

CRepCirPatternDlg::CRepCirPatternDlg(CWnd* parent) : CDialog(129, parent) {}

// Ids 1011 and 1012 are check boxes in this template but lists in the search dialog's, so their
// exchanges cannot be swapped.
void CRepCirPatternDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, 490, m_angleSpin);
    DDX_Control(dx, 489, m_angleEdit);
    DDX_Control(dx, 488, m_countSpin);
    DDX_Control(dx, 1001, m_countEdit);
    DDX_Check(dx, 1011, m_flag6);
    DDX_Check(dx, 1012, m_flag3);
    m_angleEdit.DataExchange(dx, m_angle);
    m_countEdit.DataExchange(dx, m_count);
}

BOOL CRepCirPatternDlg::OnInitDialog() {
    // Holds OnAngleChange back while the base call writes the first texts and sends change
    // messages.
    m_ready = false;
    if (IKvModelDoc* document = ActiveHostDocument()) {
        m_angleEdit.Setup(document, m_angle, 0.0, 0, kTwoPi, 0, 2809, &m_angleSpin, false);
        m_countEdit.SetupInteger(static_cast<int>(m_count), 1, 1, kMaxCount, 1, 2810, &m_countSpin, false, 1);
    }
    CDialog::OnInitDialog();
    // Several features may differ, so their values are not shown as one. The blanking follows the
    // base call, which would otherwise write the member values over it.
    if (m_severalSelected) {
        m_countEdit.SetWindowText(L"");
        m_countEdit.SetIsEmpty(true);
        m_angleEdit.SetWindowText(L"");
        m_angleEdit.SetLeftEmpty(true);
    }
    m_ready = true;
    // Run once by hand to bring the angle bounds and the enabled state of check 1011 in line with
    // the starting values.
    OnFlag6();
    OnAngleChange();
    return TRUE;
}

// Check 1011 set means the angle may lie on its bounds, so a whole turn is accepted; cleared, it
// must stay between them.
void CRepCirPatternDlg::SetAngleBounds(bool wholeTurn) {
    if (wholeTurn)
        m_angleEdit.SetBoundModes(1, 1, 2810);
    else
        m_angleEdit.SetBoundModes(0, 0, 2809);
}

void CRepCirPatternDlg::OnFlag6() {
    UpdateData(TRUE);
    SetAngleBounds(m_flag6 != 0);
    // The new bounds are tried on the angle already typed. If it was a whole turn and the check is
    // being cleared, validation fails: the error is shown, then flag, bounds and check box go back
    // to their former state.
    if (m_angleEdit.Validate()) return;
    m_angleEdit.ShowError();
    m_flag6 = m_flag6 ? 0 : 1;
    SetAngleBounds(m_flag6 != 0);
    UpdateData(FALSE);
}

void CRepCirPatternDlg::OnAngleChange() {
    // The edit sends this while its text is first shown: wait for the set-up.
    if (!m_ready) return;
    UpdateData(TRUE);
    CString text;
    m_angleEdit.GetWindowText(text);
    // Spaces alone count as a blank angle.
    text.Trim();
    EnableDialogControls(*this, {1011}, !text.IsEmpty());
}

void CRepCirPatternDlg::OnOK() {
    // A rejected entry keeps the dialog open, because only the base OnOK closes it.
    if (!CheckModifyEntries({&m_angleEdit, &m_countEdit})) return;
    CDialog::OnOK();
}

void CRepCirPatternDlg::OnHelp() {
    ShowDialogHelp(1055);
}

BOOL CRepCirPatternDlg::OnHelpInfo(HELPINFO*) {
    OnHelp();
    return TRUE;
}

void CRepCirPatternDlg::FillFromFeature(modFeature* model, bool severalSelected) {
    // Call this before the dialog opens, as OnInitDialog reads these members. The selection state
    // is kept even when the model has no circular pattern adapter; the other members then keep
    // their previous values.
    m_severalSelected = severalSelected;
    auto* pattern = AdapterOf<modKvCircularPattern>(model);
    if (!pattern) return;
    m_flag6 = pattern->GetParam6().value ? 1 : 0;
    m_flag3 = pattern->GetParam3().value ? 1 : 0;
    m_count = static_cast<double>(pattern->GetCount().value);
    m_angle = pattern->GetAngle().value;
}
