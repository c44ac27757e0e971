/*
 * Runs the two shell dialogs, one collecting a thickness and a direction to search for, the other
 * their replacements. The modify dialog takes its starting values from FillFromFeature. Its OnOK
 * turns the entered thickness and the m_applyTo choice into two change flags. The direction has
 * its own check box, which starts cleared and governs whether the direction buttons can be used.
 */
#include "ui/dialogs/kvuishell.h"

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvShell.h"
#include "model/modFeature.h"
#include "ui/dialogs/kvUIControlSets.h"

namespace {
constexpr double kMaxThickness = 500.0;
constexpr double kModifyMinimumThickness = 1e-7;
} // namespace

BEGIN_MESSAGE_MAP(kvuishell, CDialog)
ON_BN_CLICKED(513, &kvuishell::OnCompareThickness)
ON_BN_CLICKED(kHelpButtonId, &kvuishell::OnHelp)
ON_WM_HELPINFO()
END_MESSAGE_MAP()

kvuishell::kvuishell(CWnd* parent) : CDialog(363, parent) {}

void kvuishell::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, 513, m_compareThickness);
    DDX_Control(dx, 514, m_thicknessSpin);
    DDX_Control(dx, 159, m_thicknessEdit);
    m_thicknessEdit.DataExchange(dx, m_thickness);
    DDX_Radio(dx, 515, m_outward);
}

BOOL kvuishell::OnInitDialog() {
    // This class serves searching only, so the mode is fixed here and not a member.
    const FieldRange range = LengthRangeFor(kDialogFind, kMaxThickness);
    m_thicknessEdit.Setup(ActiveHostDocument(), m_thickness, range.minimum, range.minimumMode, range.maximum,
                          range.maximumMode, range.formatId, &m_thicknessSpin, range.valueRequired);
    CDialog::OnInitDialog();
    SetCompareButtonCaption(m_compareThickness, m_compareModeThickness);
    return TRUE;
}

void kvuishell::OnHelp() {
    ShowDialogHelp(1046);
}

BOOL kvuishell::OnHelpInfo(HELPINFO*) {
    OnHelp();
    return TRUE;
}

BEGIN_MESSAGE_MAP(kvuiModifyShellParam, CDialog)
ON_BN_CLICKED(182, &kvuiModifyShellParam::OnModifyOutward)
ON_BN_CLICKED(kHelpButtonId, &kvuiModifyShellParam::OnHelp)
ON_WM_HELPINFO()
END_MESSAGE_MAP()

kvuiModifyShellParam::kvuiModifyShellParam(CWnd* parent) : CDialog(364, parent) {}

void kvuiModifyShellParam::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, 445, m_thicknessSpin);
    DDX_Control(dx, 444, m_thicknessEdit);
    DDX_Check(dx, 182, m_modifyOutward);
    DDX_Radio(dx, 515, m_outward);
    DDX_Radio(dx, 2919, m_applyTo);
    m_thicknessEdit.DataExchange(dx, m_thickness);
}

BOOL kvuiModifyShellParam::OnInitDialog() {
    m_thicknessEdit.Setup(ActiveHostDocument(), m_thickness, kModifyMinimumThickness, 1, kMaxThickness, 1, 2809,
                          &m_thicknessSpin, false);
    CDialog::OnInitDialog();
    // Cleared at every opening, whatever m_modifyOutward held, so a direction is changed only when
    // the user asks for it. The call below copies the cleared state into the member and disables
    // the buttons.
    CheckDlgButton(182, 0);
    OnModifyOutward();
    // One thickness cannot stand for several features, so the edit starts empty, which OnOK takes
    // as no change.
    if (m_severalSelected) {
        m_thicknessEdit.SetWindowText(L"");
        m_thicknessEdit.SetLeftEmpty(true);
    }
    return TRUE;
}

void kvuiModifyShellParam::OnModifyOutward() {
    UpdateData(TRUE);
    EnableDialogControls(*this, {515, 516}, IsChecked(*this, 182));
}

void kvuiModifyShellParam::OnOK() {
    if (!CheckModifyEntries({&m_thicknessEdit})) return;
    const bool typed = !m_thicknessEdit.IsLeftEmpty();
    // Both flags start from the same answer, and the choice below can only take one of them away.
    m_changeThickness = typed;
    m_changeFaceThickness = typed;
    // The switch needs the current radio choice, and the base OnOK would fetch it only after the
    // flags are settled.
    UpdateData(TRUE);
    // A thickness left empty keeps every feature's thicknesses, whatever the choice.
    if (typed) {
        // With a thickness entered, choice 0 leaves only m_changeThickness set, choice 1 only
        // m_changeFaceThickness, and choice 2 leaves both.
        switch (m_applyTo) {
        case 0: m_changeFaceThickness = false; break;
        case 1: m_changeThickness = false; break;
        default: break;
        }
    }
    CDialog::OnOK();
}

void kvuiModifyShellParam::OnHelp() {
    ShowDialogHelp(1052);
}

BOOL kvuiModifyShellParam::OnHelpInfo(HELPINFO*) {
    OnHelp();
    return TRUE;
}

void kvuiModifyShellParam::FillFromFeature(modFeature* model, bool severalSelected) {
    m_severalSelected = severalSelected;
    auto* shell = AdapterOf<modKvShell>(model);
    // Without a shell adapter the values stay as they were, though m_severalSelected has already
    // been updated.
    if (!shell) return;
    m_thickness = shell->GetThickness().value;
    // Matches the order of the radio buttons: 0 inward, 1 outward.
    m_outward = shell->GetParam2().value ? 1 : 0;
    m_hasFaceThicknesses = shell->GetParam4().value > 0;
}
