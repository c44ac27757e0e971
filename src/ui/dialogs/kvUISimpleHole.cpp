/*
 * Serves both the search for simple holes and, when m_dialogMode is kDialogModify, the entry of
 * new values for them. The end condition chosen in list 385 decides whether the depth controls or
 * the two option lists are visible, and the draft boxes decide which draft controls are enabled.
 * FillFromFeature loads a hole into the members before the dialog opens. OnInitDialog first
 * applies the search layout and then reworks it for modify mode, so the order of its steps
 * matters. OnOK checks the modify entries and notes which edits hold a value.
 */
#include "ui/dialogs/kvUISimpleHole.h"

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvHole.h"
#include "model/modFeature.h"

#include <cmath>

namespace {
constexpr double kMaxLength = 1000.0;
// 89 degrees in radians.
constexpr double kMaxDraftAngle = 1.55334303;
constexpr double kModifyMinimumAngle = 1e-8;
constexpr double kZeroTolerance = 1e-9;
constexpr double kOneDegree = 0.017453292519943295;
constexpr int kFindTitle = 2791, kModifyTitle = 2792, kFindTopic = 1019, kModifyTopic = 1029;
// Rows of list 385 as the template fills it, before modify mode deletes row 0.
constexpr int kOptionsIndex = 6, kDepthIndex = 1;
} // namespace

BEGIN_MESSAGE_MAP(kvUISimpleHole, CDialog)
ON_CBN_SELCHANGE(385, &kvUISimpleHole::OnEndConditionChange)
ON_BN_CLICKED(180, &kvUISimpleHole::OnDraft)
ON_BN_CLICKED(181, &kvUISimpleHole::OnModifyDraft)
ON_BN_CLICKED(390, &kvUISimpleHole::OnCompareDepth)
ON_BN_CLICKED(391, &kvUISimpleHole::OnCompareDiameter)
ON_BN_CLICKED(393, &kvUISimpleHole::OnCompareDraftAngle)
ON_BN_CLICKED(kHelpButtonId, &kvUISimpleHole::OnHelp)
ON_WM_HELPINFO()
END_MESSAGE_MAP()

kvUISimpleHole::kvUISimpleHole(CWnd* parent) : CDialog(319, parent) {}

void kvUISimpleHole::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, 392, m_draftAngleSpin);
    DDX_Control(dx, 160, m_draftAngleEdit);
    DDX_Control(dx, 387, m_depthSpin);
    DDX_Control(dx, 159, m_depthEdit);
    DDX_Control(dx, 389, m_diameterSpin);
    DDX_Control(dx, 388, m_diameterEdit);
    DDX_Control(dx, 393, m_compareDraftAngle);
    DDX_Control(dx, 391, m_compareDiameter);
    DDX_Control(dx, 390, m_compareDepth);
    DDX_Check(dx, 180, m_draft);
    DDX_CBIndex(dx, 385, m_endCondition);
    m_depthEdit.DataExchange(dx, m_depth);
    m_diameterEdit.DataExchange(dx, m_diameter);
    m_draftAngleEdit.DataExchange(dx, m_draftAngle);
    // The buttons from 396 on map to 0, 1 and 2; 398 is the value 2.
    DDX_Radio(dx, 396, m_draftDirection);
    DDX_Check(dx, 181, m_modifyDraft);
    DDX_CBIndex(dx, 693, m_option7);
    DDX_CBIndex(dx, 694, m_option8);
}

BOOL kvUISimpleHole::OnInitDialog() {
    const FieldRange length = LengthRangeFor(m_dialogMode, kMaxLength);
    const FieldRange angle = AngleRangeFor(m_dialogMode, kModifyMinimumAngle, kMaxDraftAngle);
    IKvModelDoc* document = ActiveHostDocument();
    // The edits get their ranges first because the base call below already runs the data exchange
    // on them.
    m_depthEdit.Setup(document, m_depth, length.minimum, length.minimumMode, length.maximum, length.maximumMode,
                      length.formatId, &m_depthSpin, length.valueRequired);
    m_diameterEdit.Setup(document, m_diameter, length.minimum, length.minimumMode, length.maximum,
                         length.maximumMode, length.formatId, &m_diameterSpin, length.valueRequired);
    m_draftAngleEdit.Setup(document, m_draftAngle, angle.minimum, angle.minimumMode, angle.maximum,
                           angle.maximumMode, angle.formatId, &m_draftAngleSpin, angle.valueRequired);
    CDialog::OnInitDialog();
    // This and OnDraft read the controls, so they must wait until the base call has filled them.
    OnEndConditionChange();
    OnDraft();
    SetCompareButtonCaption(m_compareDepth, m_compareModeDepth);
    SetCompareButtonCaption(m_compareDiameter, m_compareModeDiameter);
    SetCompareButtonCaption(m_compareDraftAngle, m_compareModeDraftAngle);
    ShowDialogControls(*this, {181}, false);
    SetDialogTitle(*this, kFindTitle);
    auto* option7 = static_cast<CComboBox*>(GetDlgItem(693));
    auto* option8 = static_cast<CComboBox*>(GetDlgItem(694));
    // A modify instance shows the options as the feature has them.
    if (option7) InitThreeWayList(*option7, m_dialogMode, m_option7);
    if (option8) InitThreeWayList(*option8, m_dialogMode, m_option8);
    if (m_dialogMode == kDialogModify) {
        // Draft starts locked in modify mode. Box 181 was already filled by the base call, so it
        // is cleared along with the member.
        m_modifyDraft = 0;
        CheckDlgButton(181, 0);
        OnModifyDraft();
        EnableDialogControls(*this, {385}, FALSE);
        ShowDialogControls(*this, {398}, false);
        // Button 398 has just been hidden, so a direction of 2 would leave no visible button
        // checked; it falls back to 396.
        if (m_draftDirection == 2) {
            m_draftDirection = 0;
            CheckRadioButton(396, 398, 396);
        }
        ShowDialogControls(*this, {390, 391, 393}, false);
        ShowDialogControls(*this, {394, 159, 387, 181}, true);
        // Keeps the numbering of the full list. For condition code 5 this is 6, the options row,
        // although the deletion below moves that row to index 5.
        const int remembered = m_endCondition;
        if (auto* ends = static_cast<CComboBox*>(GetDlgItem(385))) {
            ends->DeleteString(0);
            LockChoiceForModify(*ends); // the keep entry lands at index 7
        }
        ShowDialogControls(*this, {693, 694, 703, 704}, remembered == kOptionsIndex);
        // Settles the depth controls after the general show above: 0 hides them, 1 shows them with
        // the depth, and 2 shows them with the text blanked.
        if (m_depthDisplay == 0) ShowDialogControls(*this, {394, 159, 387}, false);
        if (m_depthDisplay >= 1) ShowDialogControls(*this, {394, 159, 387}, true);
        if (m_depthDisplay == 2) m_depthEdit.SetWindowText(L"");
        if (m_severalSelected) {
            m_depthEdit.SetWindowText(L"");
            m_depthEdit.SetLeftEmpty(true);
            m_diameterEdit.SetWindowText(L"");
            m_diameterEdit.SetLeftEmpty(true);
            // Without draft the angle edit keeps its value and is not marked as left empty.
            if (m_draft) {
                m_draftAngleEdit.SetWindowText(L"");
                m_draftAngleEdit.SetLeftEmpty(true);
            }
        }
        SetDlgItemText(180, L"App&ly Draft");
        SetDialogTitle(*this, kModifyTitle);
    }
    return TRUE;
}

void kvUISimpleHole::OnEndConditionChange() {
    auto* ends = static_cast<CComboBox*>(GetDlgItem(385));
    // Asks the list itself, since m_endCondition changes only when data is exchanged. With no row
    // selected the index is -1 and both groups are hidden.
    const int index = ends ? ends->GetCurSel() : m_endCondition;
    ShowDialogControls(*this, {394, 159, 387, 390}, index == kDepthIndex);
    ShowDialogControls(*this, {693, 694, 703, 704}, index == kOptionsIndex);
}

void kvUISimpleHole::EnableDraftControls(BOOL enable) {
    EnableDialogControls(*this, {395, 160, 392, 393, 396, 397, 398}, enable);
}

void kvUISimpleHole::OnDraft() {
    EnableDraftControls(IsDlgButtonChecked(180) ? TRUE : FALSE);
}

// Box 181 guards box 180: while it is clear, the draft state and its controls are disabled. Once
// ticked, it frees 180, and the remaining controls follow only if 180 is ticked too.
void kvUISimpleHole::OnModifyDraft() {
    if (!IsDlgButtonChecked(181)) {
        EnableDialogControls(*this, {180}, FALSE);
        EnableDraftControls(FALSE);
        return;
    }
    EnableDialogControls(*this, {180}, TRUE);
    if (IsDlgButtonChecked(180)) EnableDraftControls(TRUE);
}

void kvUISimpleHole::OnOK() {
    if (m_dialogMode == kDialogModify) {
        // The flags are set only after the three entries pass. On failure the dialog stays open
        // and the base call, which would store the values and close it, is not reached.
        if (!CheckModifyEntries({&m_depthEdit, &m_diameterEdit, &m_draftAngleEdit})) return;
        m_depthChanged = !m_depthEdit.IsLeftEmpty();
        m_diameterChanged = !m_diameterEdit.IsLeftEmpty();
        m_draftAngleChanged = !m_draftAngleEdit.IsLeftEmpty();
    }
    CDialog::OnOK();
}

void kvUISimpleHole::OnHelp() {
    ShowDialogHelp(m_dialogMode == kDialogModify ? kModifyTopic : kFindTopic);
}

BOOL kvUISimpleHole::OnHelpInfo(HELPINFO*) {
    OnHelp();
    return TRUE;
}

// The depth display mode and the selection flag are stored even when no hole adapter is found; the
// hole's values then stay untouched.
void kvUISimpleHole::FillFromFeature(modFeature* model, int depthDisplay, bool severalSelected) {
    m_depthDisplay = depthDisplay;
    m_severalSelected = severalSelected;
    auto* hole = AdapterOf<modKvHole>(model);
    if (!hole) return;
    m_diameter = hole->GetDiameter().value;
    m_depth = hole->GetDepth().value;
    // A depth within 1e-9 of zero, on either side, is replaced by 0.001.
    if (std::fabs(m_depth) < kZeroTolerance) m_depth = 0.001;
    m_draft = hole->GetDraftFlag().value ? 1 : 0;
    // One degree is the starting angle for a hole without draft.
    m_draftAngle = m_draft ? hole->GetDraftAngle().value : kOneDegree;
    m_draftDirection = hole->GetParam4().value ? 1 : 0;
    // Row 0 of the full list has no condition code, hence the shift by one: code 0 gives row 1,
    // which shows the depth, and code 5 gives row 6, which shows the options.
    m_endCondition = hole->GetEndCondition().value + 1;
    if (m_endCondition == kOptionsIndex) {
        // Read only for the options row, with 1 for true and 2 for false; for other conditions
        // both members keep their previous values.
        m_option7 = hole->GetParam7().value ? 1 : 2;
        m_option8 = hole->GetParam8().value ? 1 : 2;
    }
}
