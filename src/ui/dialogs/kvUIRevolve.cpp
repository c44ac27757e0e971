/*
 * Runs one dialog for two jobs on revolves: entering search criteria, or replacement values when
 * m_dialogMode is kDialogModify. The mode, m_featureKind and m_thin must be set, and
 * FillFromFeature called if wanted, before the dialog opens. OnInitDialog gives the edits their
 * ranges, lets the base class move the members into the controls, then adapts the controls to the
 * mode. On OK the values return to the members, and in modify mode two flags record which edits
 * were not left empty.
 */
#include "ui/dialogs/kvUIRevolve.h"

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvRevolve.h"
#include "model/modFeature.h"

namespace {
constexpr double kTwoPi = 6.283185307179586;
// Pi / 10000 radians, about 0.018 degree.
constexpr double kModifyMinimumAngle = 0.0003141592653589793;
constexpr double kMaxThickness = 10000.0;
} // namespace

BEGIN_MESSAGE_MAP(kvUIRevolve, CDialog)
ON_BN_CLICKED(180, &kvUIRevolve::OnThin)
ON_BN_CLICKED(391, &kvUIRevolve::OnCompareAngle)
ON_BN_CLICKED(393, &kvUIRevolve::OnCompareThickness)
ON_BN_CLICKED(kHelpButtonId, &kvUIRevolve::OnHelp)
ON_WM_HELPINFO()
END_MESSAGE_MAP()

kvUIRevolve::kvUIRevolve(CWnd* parent) : CDialog(329, parent) {}

void kvUIRevolve::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, 392, m_angleSpin);
    DDX_Control(dx, 160, m_angleEdit);
    DDX_Control(dx, 445, m_thicknessSpin);
    DDX_Control(dx, 444, m_thicknessEdit);
    DDX_Control(dx, 391, m_compareAngle);
    DDX_Control(dx, 393, m_compareThickness);
    DDX_CBIndex(dx, 442, m_kindOption);
    DDX_Check(dx, 180, m_thin);
    m_angleEdit.DataExchange(dx, m_angle);
    m_thicknessEdit.DataExchange(dx, m_thickness);
}

BOOL kvUIRevolve::OnInitDialog() {
    const bool modify = m_dialogMode == kDialogModify;
    const FieldRange angle = AngleRangeFor(m_dialogMode, kModifyMinimumAngle, kTwoPi);
    const FieldRange length = LengthRangeFor(m_dialogMode, kMaxThickness);
    IKvModelDoc* document = ActiveHostDocument();
    // Setup must come before the base call: CDialog::OnInitDialog runs DoDataExchange, which
    // already passes both edits through their DataExchange.
    m_angleEdit.Setup(document, m_angle, angle.minimum, angle.minimumMode, angle.maximum, angle.maximumMode,
                      angle.formatId, &m_angleSpin, angle.valueRequired);
    m_thicknessEdit.Setup(document, m_thickness, length.minimum, length.minimumMode, length.maximum,
                          length.maximumMode, length.formatId, &m_thicknessSpin, length.valueRequired);
    CDialog::OnInitDialog();
    SetCompareButtonCaption(m_compareAngle, m_compareModeAngle);
    SetCompareButtonCaption(m_compareThickness, m_compareModeThickness);
    // Reads box 180, so it has to follow the base call that puts m_thin into that box.
    OnThin();
    const bool cut = m_featureKind == 2;
    SetDialogTitle(*this, cut ? 2785 : 2783);
    if (modify) {
        m_compareAngle.ShowWindow(SW_HIDE);
        m_compareThickness.ShowWindow(SW_HIDE);
        if (auto* kinds = static_cast<CComboBox*>(GetDlgItem(442))) {
            // Removing the first row moves the others down by one: former row 1 becomes row 0.
            kinds->DeleteString(0);
            LockChoiceForModify(*kinds);
        }
        if (CWnd* thin = GetDlgItem(180)) thin->EnableWindow(FALSE);
        SetDialogTitle(*this, cut ? 2786 : 2784);
        if (m_severalSelected) {
            m_angleEdit.SetWindowText(L"");
            m_angleEdit.SetLeftEmpty(true);
            m_thicknessEdit.SetWindowText(L"");
            m_thicknessEdit.SetLeftEmpty(true);
        }
    }
    return TRUE;
}

void kvUIRevolve::OnThin() {
    const bool thin = IsDlgButtonChecked(180) != 0;
    ShowDialogControls(*this, {454, 393, 444, 445}, thin);
    // A modify instance never shows its compare buttons.
    if (m_dialogMode == kDialogModify) m_compareThickness.ShowWindow(SW_HIDE);
}

void kvUIRevolve::OnOK() {
    if (m_dialogMode == kDialogModify) {
        // A rejected entry returns before the base call, so the dialog stays open and both flags
        // keep their values.
        if (!CheckModifyEntries({&m_angleEdit, &m_thicknessEdit})) return;
        m_thicknessChanged = !m_thicknessEdit.IsLeftEmpty();
        m_angleChanged = !m_angleEdit.IsLeftEmpty();
    }
    CDialog::OnOK();
}

void kvUIRevolve::OnHelp() {
    ShowDialogHelp(m_dialogMode == kDialogModify ? 1038 : 1025);
}

BOOL kvUIRevolve::OnHelpInfo(HELPINFO*) {
    OnHelp();
    return TRUE;
}

void kvUIRevolve::FillFromFeature(modFeature* model, bool severalSelected) {
    m_severalSelected = severalSelected;
    auto* revolve = AdapterOf<modKvRevolve>(model);
    if (!revolve) return;
    m_angle = revolve->GetAngle1().value;
    // m_thin is read here but not set, so it must already describe the feature; with a value other
    // than 1 the thickness becomes 0.001.
    m_thickness = m_thin == 1 ? revolve->GetThinThickness1().value : 0.001;
}
