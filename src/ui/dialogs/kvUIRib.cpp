/*
 * Lets the user enter rib criteria for a search, or new rib values when m_dialogMode is
 * kDialogModify. FillFromFeature can preload the members; OnInitDialog then sets up the edits, has
 * the base class fill the controls and adapts them to the mode. Two check boxes gate the draft
 * controls: 181 turns draft on, and in modify mode 476 must first release 181 itself. OnOK checks
 * the modify entries and sets the changed flags before the base class stores the values and
 * closes.
 */
#include "ui/dialogs/kvUIRib.h"

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvRib.h"
#include "addin/nrResourceGuard.h"
#include "model/TextLookup.h"
#include "model/modFeature.h"

namespace {
// A right angle in radians, rounded up at the eighth decimal.
constexpr double kMaxDraftAngle = 1.57079633;
constexpr double kModifyMinimumAngle = 0.0003141592653589793;
constexpr double kMaxThickness = 1000.0;
constexpr double kOneDegree = 0.017453292519943295;
} // namespace

BEGIN_MESSAGE_MAP(kvUIRib, CDialog)
ON_BN_CLICKED(181, &kvUIRib::OnDraft)
ON_BN_CLICKED(476, &kvUIRib::OnModifyDraft)
ON_BN_CLICKED(453, &kvUIRib::OnCompareThickness)
ON_BN_CLICKED(393, &kvUIRib::OnCompareDraftAngle)
ON_BN_CLICKED(kHelpButtonId, &kvUIRib::OnHelp)
ON_WM_HELPINFO()
END_MESSAGE_MAP()

kvUIRib::kvUIRib(CWnd* parent) : CDialog(331, parent) {}

void kvUIRib::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, 392, m_draftAngleSpin);
    DDX_Control(dx, 430, m_draftAngleEdit);
    DDX_Control(dx, 445, m_thicknessSpin);
    DDX_Control(dx, 444, m_thicknessEdit);
    DDX_Control(dx, 453, m_compareThickness);
    DDX_Control(dx, 393, m_compareDraftAngle);
    DDX_Check(dx, 181, m_draft);
    m_draftAngleEdit.DataExchange(dx, m_draftAngle);
    m_thicknessEdit.DataExchange(dx, m_thickness);
    DDX_Check(dx, 180, m_secondFlag);
    DDX_Check(dx, 476, m_modifyDraft);
}

BOOL kvUIRib::OnInitDialog() {
    const bool modify = m_dialogMode == kDialogModify;
    const FieldRange angle = AngleRangeFor(m_dialogMode, kModifyMinimumAngle, kMaxDraftAngle);
    IKvModelDoc* document = ActiveHostDocument();
    // The last argument says whether a value is required. A modify may leave the edit empty, which
    // OnOK turns into a false changed flag.
    m_draftAngleEdit.Setup(document, m_draftAngle, angle.minimum, angle.minimumMode, angle.maximum,
                           angle.maximumMode, angle.formatId, &m_draftAngleSpin, angle.valueRequired);
    // A modified rib keeps some thickness and stays below 1 m.
    m_thicknessEdit.Setup(document, m_thickness, 0.0, modify ? 0 : 1, kMaxThickness, modify ? 0 : 1,
                          modify ? 2809 : 2810, &m_thicknessSpin, !modify);
    CDialog::OnInitDialog();
    SetCompareButtonCaption(m_compareDraftAngle, m_compareModeDraftAngle);
    SetCompareButtonCaption(m_compareThickness, m_compareModeThickness);
    OnDraft();
    // Both boxes start hidden and come back only in the modify branch below.
    ShowDialogControls(*this, {180, 476}, false);
    SetDialogTitle(*this, 2787);
    if (modify) {
        if (CWnd* second = GetDlgItem(180)) second->ShowWindow(SW_SHOW);
        {
            // The inner block ends the guard's life right after the string is loaded and set.
            nrResourceGuard guard;
            SetDlgItemText(181, LoadResString(2856));
        }
        m_compareThickness.ShowWindow(SW_HIDE);
        m_compareDraftAngle.ShowWindow(SW_HIDE);
        if (CWnd* modifyDraft = GetDlgItem(476)) modifyDraft->ShowWindow(SW_SHOW);
        // The base call has already copied the member to the box, so member and box are both
        // reset. OnModifyDraft then locks the draft controls until the user ticks 476.
        m_modifyDraft = 0;
        CheckDlgButton(476, 0);
        OnModifyDraft();
        if (m_severalSelected) {
            m_thicknessEdit.SetWindowText(L"");
            m_thicknessEdit.SetLeftEmpty(true);
            m_draftAngleEdit.SetWindowText(L"");
            m_draftAngleEdit.SetLeftEmpty(true);
        }
        SetDialogTitle(*this, 2788);
    }
    return TRUE;
}

void kvUIRib::EnableDraftControls(BOOL enable) {
    EnableDialogControls(*this, {395, 393, 430, 392}, enable);
    // Box 180 is visible only in modify mode, where it follows the draft controls.
    if (m_dialogMode == kDialogModify) EnableDialogControls(*this, {180}, enable);
}

void kvUIRib::OnDraft() {
    EnableDraftControls(IsDlgButtonChecked(181) ? TRUE : FALSE);
}

// With 476 clear, box 181 and the draft controls are disabled. With 476 ticked and 181 clear, only
// 181 is enabled; ticking it then brings in the rest through OnDraft.
void kvUIRib::OnModifyDraft() {
    CWnd* draft = GetDlgItem(181);
    if (!IsDlgButtonChecked(476)) {
        if (draft) draft->EnableWindow(FALSE);
        EnableDraftControls(FALSE);
        return;
    }
    if (draft) draft->EnableWindow(TRUE);
    if (IsDlgButtonChecked(181)) EnableDraftControls(TRUE);
}

void kvUIRib::OnOK() {
    if (m_dialogMode == kDialogModify) {
        if (!CheckModifyEntries({&m_thicknessEdit, &m_draftAngleEdit})) return;
        m_thicknessChanged = !m_thicknessEdit.IsLeftEmpty();
        // Tells only that the edit holds an entry; it does not look at box 476, so it can be true
        // while m_modifyDraft is 0.
        m_draftAngleChanged = !m_draftAngleEdit.IsLeftEmpty();
    }
    CDialog::OnOK();
}

void kvUIRib::OnHelp() {
    ShowDialogHelp(m_dialogMode == kDialogModify ? 1039 : 1026);
}

BOOL kvUIRib::OnHelpInfo(HELPINFO*) {
    OnHelp();
    return TRUE;
}

// If no rib adapter is found, only m_severalSelected changes and the other members keep their
// values.
void kvUIRib::FillFromFeature(modFeature* model, bool severalSelected) {
    m_severalSelected = severalSelected;
    auto* rib = AdapterOf<modKvRib>(model);
    if (!rib) return;
    m_thickness = rib->GetThickness().value;
    m_draft = rib->GetDraftFlag().value ? 1 : 0;
    m_secondFlag = rib->GetParam2().value ? 1 : 0;
    // A rib without draft offers one degree as the starting angle.
    m_draftAngle = m_draft ? rib->GetDraftAngle().value : kOneDegree;
}
