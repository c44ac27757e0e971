/*
 * Shows a text over a grid cell for as long as it has the focus: creation takes the focus, losing
 * it posts the close, and the end of the window deletes the object.
 */
#include "ui/sheet/CInPlaceStatic.h"

BEGIN_MESSAGE_MAP(CInPlaceStatic, CStatic)
ON_WM_CREATE()
ON_WM_KILLFOCUS()
ON_WM_CHAR()
END_MESSAGE_MAP()

BOOL CInPlaceStatic::PreTranslateMessage(MSG* msg) {
    return DispatchEditorKeys(msg) ? TRUE : CStatic::PreTranslateMessage(msg);
}

int CInPlaceStatic::OnCreate(LPCREATESTRUCT cs) {
    const int result = CStatic::OnCreate(cs);
    if (result == -1) return result;
    m_created = true;
    TakeGridFontAndFocus(*this);
    return result;
}

void CInPlaceStatic::OnKillFocus(CWnd* newWnd) {
    CStatic::OnKillFocus(newWnd);
    PostMessage(WM_CLOSE);
}

void CInPlaceStatic::PostNcDestroy() {
    if (m_created) delete this;
}
