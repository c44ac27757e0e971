/*
 * Runs the draft dialog in either mode around an angle and a kind list. FillFromFeature seeds
 * both, and OnInitDialog sets the angle range and, in modify mode, locks the kind. OnOK then
 * refuses an angle out of range and notes whether one was entered.
 */
#include "ui/dialogs/kvUIDraft.h"

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvDraft.h"
#include "model/modFeature.h"

namespace {
constexpr double kMaxAngle = 1.5533430342749532;
// Lower limit for modify mode alone: find mode starts at 0.0, so a zero angle is below the range
// just when modifying.
constexpr double kModifyMinimumAngle = 0.0003141592653589793;
} // namespace

BEGIN_MESSAGE_MAP(kvUIDraft, CDialog)
ON_BN_CLICKED(393, &kvUIDraft::OnCompare)
ON_BN_CLICKED(kHelpButtonId, &kvUIDraft::OnHelp)
ON_WM_HELPINFO()
END_MESSAGE_MAP()

kvUIDraft::kvUIDraft(CWnd* parent) : CDialog(327, parent) {}

void kvUIDraft::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, 392, m_angleSpin);
    DDX_Control(dx, 160, m_angleEdit);
    DDX_Control(dx, 393, m_compare);
    DDX_CBIndex(dx, 442, m_draftKind);
    m_angleEdit.DataExchange(dx, m_angle);
}

BOOL kvUIDraft::OnInitDialog() {
    const FieldRange range = AngleRangeFor(m_dialogMode, kModifyMinimumAngle, kMaxAngle);
    m_angleEdit.Setup(ActiveHostDocument(), m_angle, range.minimum, range.minimumMode, range.maximum,
                      range.maximumMode, range.formatId, &m_angleSpin, range.valueRequired);
    CDialog::OnInitDialog();
    SetCompareButtonCaption(m_compare, m_compareMode);
    SetDialogTitle(*this, 2777);
    if (m_dialogMode == kDialogModify) {
        m_compare.ShowWindow(SW_HIDE);
        // Locked after the data exchange has selected the stored kind. On OK the exchange reads
        // the appended entry's index into m_draftKind, which then no longer holds the feature's
        // draft type.
        if (auto* kinds = static_cast<CComboBox*>(GetDlgItem(442))) LockChoiceForModify(*kinds);
        if (m_severalSelected) {
            m_angleEdit.SetWindowText(L"");
            m_angleEdit.SetLeftEmpty(true);
        }
        SetDialogTitle(*this, 2778);
    }
    return TRUE;
}

void kvUIDraft::OnOK() {
    if (m_dialogMode == kDialogModify) {
        if (!CheckModifyEntries({&m_angleEdit})) return;
        // False tells the caller that the angle was left empty.
        m_changed = !m_angleEdit.IsLeftEmpty();
    }
    CDialog::OnOK();
}

void kvUIDraft::OnHelp() {
    ShowDialogHelp(m_dialogMode == kDialogModify ? 1037 : 1024);
}

BOOL kvUIDraft::OnHelpInfo(HELPINFO*) {
    OnHelp();
    return TRUE;
}

void kvUIDraft::FillFromFeature(modFeature* model, bool severalSelected) {
    m_severalSelected = severalSelected;
    auto* draft = AdapterOf<modKvDraft>(model);
    // Without an adapter the angle and kind keep their earlier values, but m_severalSelected is
    // already updated.
    if (!draft) return;
    m_angle = draft->GetAngle().value;
    m_draftKind = draft->GetDraftType().value;
}
