/*
 * Runs the end of an entry, by loss of focus or by Return, and the spin clicks, leaving validation
 * and messages to the derived edit's overrides. Both endings act only while the modify flag is
 * set.
 */
#include "ui/dialogs/nrEntryEdit.h"

namespace {
constexpr WPARAM kReturnKey = 13;
} // namespace

BEGIN_MESSAGE_MAP(nrEntryEdit, CEdit)
ON_CONTROL_REFLECT(EN_KILLFOCUS, &nrEntryEdit::OnKillFocus)
END_MESSAGE_MAP()

void nrEntryEdit::OnKillFocus() {
    if (!GetModify()) return;
    const bool accepted = Validate();
    if (!accepted) {
        ShowRefusal();
        SetFocus();
        OnFocusLossRefused();
    }
    // Cleared on both paths, so leaving the field again without new typing does not validate or
    // complain a second time.
    SetModify(FALSE);
    if (accepted) OnFocusLossAccepted();
}

BOOL nrEntryEdit::PreTranslateMessage(MSG* msg) {
    if (msg->message != WM_KEYDOWN || msg->wParam != kReturnKey) return CEdit::PreTranslateMessage(msg);
    // An unchanged or valid entry lets Return reach the dialog.
    if (!GetModify() || Validate()) return FALSE;
    ShowRefusal();
    SetFocus();
    SetModify(FALSE);
    return TRUE;
}

BEGIN_MESSAGE_MAP(nrEntrySpinCtrl, CSpinButtonCtrl)
ON_NOTIFY_REFLECT(UDN_DELTAPOS, &nrEntrySpinCtrl::OnDeltaPos)
END_MESSAGE_MAP()

void nrEntrySpinCtrl::OnDeltaPos(NMHDR* header, LRESULT* result) {
    *result = 0; // the control's own position is not used
    if (!m_buddy) return;
    // Focus moves before the step, so another edit that held it ends its own entry first.
    m_buddy->SetFocus();
    if (reinterpret_cast<NMUPDOWN*>(header)->iDelta <= 0)
        m_buddy->SpinUp();
    else
        m_buddy->SpinDown();
}
