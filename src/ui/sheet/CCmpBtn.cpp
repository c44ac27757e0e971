/*
 * Gives a compare button its window and its captions; the mode lives in m_compareMode, so it can
 * be set before the window exists.
 */
#include "ui/sheet/CCmpBtn.h"

#include "ui/dialogs/kvUIDialogRules.h"
#include "addin/nrResourceGuard.h"
#include "model/TextLookup.h"

namespace {
constexpr int kButtonId = 300;       // shared by every compare button of a list
constexpr int kFirstCaption = 2857;
} // namespace

BEGIN_MESSAGE_MAP(CCmpBtn, CButton)
ON_CONTROL_REFLECT(BN_CLICKED, &CCmpBtn::OnClicked)
END_MESSAGE_MAP()

BOOL CCmpBtn::CreateOver(const RECT& rect, CWnd* parent) {
    CString caption;
    {
        nrResourceGuard guard;
        caption = LoadResString(kFirstCaption);
    }
    if (!Create(caption, WS_CHILD | WS_VISIBLE, rect, parent, kButtonId)) return FALSE;
    // The first caption only serves the creation; this call replaces it to suit the current mode.
    SetCompareButtonCaption(*this, m_compareMode);
    return TRUE;
}

void CCmpBtn::OnClicked() {
    CycleCompareButton(*this, m_compareMode);
}
