/*
 * Places compare buttons over a list's first column and paints its grid lines. Painting runs the
 * list's own drawing first, then the lines, then the region update that leaves out the buttons.
 */
#include "ui/sheet/ListOverlap.h"

#include "ui/sheet/GridPaint.h"

namespace {
constexpr int kButtonWidth = 16;
constexpr int kFindMode = 1;
} // namespace

BEGIN_MESSAGE_MAP(ListOverlap, CListCtrl)
ON_WM_PAINT()
END_MESSAGE_MAP()

void ListOverlap::PreSubclassWindow() {
    ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    CListCtrl::PreSubclassWindow();
}

void ListOverlap::CreateCompareButtons(int, int mode) {
    if (mode != kFindMode) return;
    CRect r;
    if (!GetItemRect(0, &r, LVIR_BOUNDS)) return;
    r.right = r.left + kButtonWidth;
    const int h = r.Height();
    for (CCmpBtn& button : m_buttons) {
        // A repeated call creates only missing buttons, while the rectangle still moves on for
        // each one.
        if (!button.m_hWnd) button.CreateOver(r, this);
        r.OffsetRect(0, h);
    }
}

void ListOverlap::OnPaint() {
    Default();
    {
        CClientDC dc(this);
        DrawGridLines(*this, dc, GetItemCount());
    }
    CPaintDC paint(this);
    ExcludeChildWindows(*this);
}
