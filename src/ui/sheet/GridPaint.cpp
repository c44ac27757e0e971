/*
 * Draws grid lines over a report list and cuts the visible child windows out of the list's window
 * region. Both functions measure the list afresh on each call and keep no state, so scrolling,
 * resizing and moved children are picked up at the next paint.
 */
#include "ui/sheet/GridPaint.h"

namespace {
constexpr int kRegionMargin = 36;
} // namespace

void DrawGridLines(CListCtrl& list, CDC& dc, int rowCount) {
    // Report view only (the low two bits of the style are the view).
    if ((list.GetStyle() & 0x0003) != LVS_REPORT) return;
    CHeaderCtrl* header = list.GetHeaderCtrl();
    CRect headerRect(0, 0, 0, 0), client;
    if (header) header->GetClientRect(&headerRect);
    list.GetClientRect(&client);
    const int top = headerRect.bottom;
    // Without rows, or when the row's rectangle cannot be read, the vertical lines end at the
    // header's bottom edge.
    CRect last(0, top, 0, top);
    if (rowCount > 0 && !list.GetItemRect(rowCount - 1, &last, LVIR_BOUNDS)) last = CRect(0, top, 0, top);
    // The first row's left edge follows the horizontal scrolling.
    CRect first;
    // Scrolled right by 50 pixels, the first row's left is -50, so a first column 100 wide gets
    // its line at x = 50.
    int x = list.GetItemCount() > 0 && list.GetItemRect(0, &first, LVIR_BOUNDS) ? first.left : 0;
    const int columns = header ? header->GetItemCount() : 0;
    for (int c = 0; c < columns; ++c) {
        x += list.GetColumnWidth(c);
        if (x >= client.right) break;
        dc.MoveTo(x, top);
        dc.LineTo(x, last.bottom);
    }
    CRect row0;
    if (list.GetItemCount() == 0 || !list.GetItemRect(0, &row0, LVIR_BOUNDS)) return;
    const int h = row0.Height();
    const int perPage = list.GetCountPerPage();
    for (int i = 1; i <= perPage && i <= rowCount; ++i) {
        dc.MoveTo(0, top + i * h);
        dc.LineTo(client.right, top + i * h);
    }
}

void ExcludeChildWindows(CListCtrl& list) {
    CRect client, own;
    list.GetClientRect(&client);
    list.GetWindowRect(&own);
    client.InflateRect(kRegionMargin, kRegionMargin);
    CRgn region;
    region.CreateRectRgnIndirect(&client);
    int excluded = 0;
    for (CWnd* child = list.GetWindow(GW_CHILD); child && excluded < kMaxExcludedChildren;
         child = child->GetNextWindow(GW_HWNDNEXT)) {
        if (child == &list || !child->IsWindowVisible()) continue;
        CRect area;
        child->GetWindowRect(&area);
        // The window rectangle serves only this centre test; the hole itself is cut from the
        // client area, so the child's borders stay in the list's region.
        if (!own.PtInRect(area.CenterPoint())) continue;
        child->GetClientRect(&area);
        child->ClientToScreen(&area);
        list.ScreenToClient(&area);
        CRgn hole;
        hole.CreateRectRgnIndirect(&area);
        region.CombineRgn(&region, &hole, RGN_DIFF);
        ++excluded;
    }
    CRgn current;
    current.CreateRectRgn(0, 0, 0, 0);
    // Setting a region with redraw causes another paint, so an equal region is left alone to keep
    // painting from repeating itself. After SetWindowRgn the system owns the handle, hence Detach.
    if (list.GetWindowRgn(current) == ERROR || !current.EqualRgn(&region))
        list.SetWindowRgn(static_cast<HRGN>(region.Detach()), TRUE);
}
