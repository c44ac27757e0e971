/*
 * Maps mouse positions in a report list to the cells of a record and opens their editors. A click
 * goes through the list's own handling, then HitTestCell finds row and column, GetCellRect scrolls
 * the cell into view and measures it, and the cell creates its editor there. Editors and compare
 * buttons are child windows at fixed pixels, so scrolling first takes the focus back, and painting
 * has to respect them.
 */
#include "ui/sheet/CEditableListCtrl.h"

#include "ui/dialogs/CPageInfo.h"
#include "ui/sheet/CCellInfo.h"
#include "ui/sheet/CCmpBtn.h"
#include "ui/sheet/GridPaint.h"

#include <vector>

namespace {
constexpr int kCompareCellKind = 1;
constexpr int kCompareButtonWidth = 16;
constexpr int kNarrowest = 10;
constexpr DWORD kViewMask = 0x0003;
} // namespace

BEGIN_MESSAGE_MAP(CEditableListCtrl, CListCtrl)
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_LBUTTONDOWN()
ON_WM_PAINT()
ON_NOTIFY_REFLECT(LVN_ENDLABELEDIT, &CEditableListCtrl::OnEndLabelEdit)
ON_NOTIFY_REFLECT(LVN_BEGINLABELEDIT, &CEditableListCtrl::OnBeginLabelEdit)
END_MESSAGE_MAP()

void CEditableListCtrl::PreSubclassWindow() {
    // Clipping keeps the list from painting over its editors and compare buttons.
    ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    CListCtrl::PreSubclassWindow();
}

CCellInfo* CEditableListCtrl::GetCell(int row, int column) const {
    if (!m_record || !m_record->m_rows || row < 0 || row >= m_record->m_rowCount) return nullptr;
    CRowInfo* cells = m_record->m_rows[row];
    return cells ? cells->GetCell(column) : nullptr;
}

int CEditableListCtrl::HitTestCell(CPoint point, int* column) const {
    const int hit = HitTest(point);
    if (column) *column = 0;
    // Both bits count, since LVS_REPORT is 1 and LVS_LIST is 3. In the other views the column
    // stays 0.
    if ((GetStyle() & kViewMask) != LVS_REPORT) return hit;
    const int count = GetItemCount();
    const int top = GetTopIndex();
    // With row 10 on top, 10 rows to a page and 15 items, rows 10 to 14 are tested.
    const int bottom = std::min(top + GetCountPerPage(), count);
    CHeaderCtrl* header = GetHeaderCtrl();
    const int columns = header ? header->GetItemCount() : 0;
    if (columns <= 0) return -1;
    // The widths must be added up in display order, which differs from index order once columns
    // are rearranged; index order is the fallback.
    std::vector<int> order(static_cast<size_t>(columns));
    if (!GetColumnOrderArray(order.data(), columns))
        for (int c = 0; c < columns; ++c)
            order[c] = c;
    for (int row = top; row < bottom; ++row) {
        CRect bounds;
        if (!GetItemRect(row, &bounds, LVIR_BOUNDS) || !bounds.PtInRect(point)) continue;
        int left = bounds.left;
        for (int c : order) {
            const int width = GetColumnWidth(c);
            // The left bound is negative when the list is scrolled. From -30 with widths 50 and
            // 80, the columns span -30 to 20 and 20 to 100; x = 20 goes to the first, as both ends
            // count.
            if (point.x >= left && point.x <= left + width) {
                if (column) *column = c;
                return row;
            }
            left += width;
        }
    }
    return -1;
}

void CEditableListCtrl::GetCellRect(CRect& rect, int row, int column) {
    rect.SetRectEmpty();
    CHeaderCtrl* header = GetHeaderCtrl();
    const int columns = header ? header->GetItemCount() : 0;
    if (!EnsureVisible(row, TRUE) || column < 0 || column >= columns || GetColumnWidth(column) < kNarrowest)
        return;
    int offset = 0;
    for (int c = 0; c < column; ++c)
        offset += GetColumnWidth(c);
    CRect item, client;
    GetItemRect(row, &item, LVIR_BOUNDS);
    GetClientRect(&client);
    // Only a left edge outside the client area causes scrolling, and it then moves to 0: item.left
    // -100 and offset 60 give a shift of -40, so item.left becomes -60 and the cell starts at 0.
    if (item.left + offset < 0 || item.left + offset > client.right) {
        const int shift = item.left + offset;
        Scroll(CSize(shift, 0));
        item.left -= shift;
    }
    rect.left = item.left + offset;
    // A cell reaching past the client area is cut: 250 to 330 in a client 300 wide becomes 250 to
    // 300.
    rect.right = std::min(rect.left + GetColumnWidth(column), static_cast<int>(client.right));
    rect.top = item.top;
    rect.bottom = item.bottom;
}

void CEditableListCtrl::CreateCompareButtons() {
    if (!m_record || m_record->m_rowCount <= 0) return;
    CRowInfo* first = m_record->m_rows ? m_record->m_rows[0] : nullptr;
    // The first row's cell count stands for all rows; GetCell returns null where a row is shorter.
    const int columns = first ? first->m_cellCount : 0;
    for (int row = 0; row < m_record->m_rowCount; ++row)
        for (int column = 0; column < columns; ++column) {
            CCellInfo* cell = GetCell(row, column);
            if (!cell || cell->m_kind != kCompareCellKind || !cell->m_compareButton) continue;
            CRect rect;
            GetCellRect(rect, row, column);
            rect.right = rect.left + kCompareButtonWidth;
            // A button that already has a window is left where it is, so a repeated call adds only
            // the missing ones.
            if (!cell->m_compareButton->m_hWnd) cell->m_compareButton->CreateOver(rect, this);
        }
}

void CEditableListCtrl::OnLButtonDown(UINT, CPoint point) {
    // The row focused before the list's own handling, which focuses the row it hits.
    const int focused = GetNextItem(-1, LVNI_FOCUSED);
    // The list's handling notifies other code, which may destroy the grid; the saved handle can be
    // tested without touching this object.
    HWND self = m_hWnd;
    Default();
    if (!::IsWindow(self)) return;
    int column = 0;
    const int row = HitTestCell(point, &column);
    if (row < 0) return;
    if (row != focused) {
        SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        return;
    }
    // The list's label-editing style also serves as the switch for editing cells.
    if (!(GetStyle() & LVS_EDITLABELS)) return;
    CRect rect;
    GetCellRect(rect, row, column);
    if (CCellInfo* cell = GetCell(row, column)) cell->CreateEditor(rect, this);
}

void CEditableListCtrl::OnEndLabelEdit(NMHDR* header, LRESULT* result) {
    auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    // The text is null when the edit was cancelled.
    if (info->item.pszText) SetItemText(info->item.iItem, info->item.iSubItem, info->item.pszText);
    *result = 0;
    if (m_record) m_record->UpdateRowStates();
}

// A non-zero result cancels the edit, so labels in column 0 cannot be changed.
void CEditableListCtrl::OnBeginLabelEdit(NMHDR* header, LRESULT* result) {
    auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    *result = info->item.iSubItem == 0 ? 1 : 0;
}

BOOL CEditableListCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && (header->code == HDN_BEGINTRACKW || header->code == HDN_BEGINTRACKA ||
                   header->code == HDN_DIVIDERDBLCLICKW)) {
        // A result of 1 refuses the drag; a double click on a divider, which would fit the
        // column's width, is swallowed too.
        if (result) *result = 1;
        return TRUE;
    }
    return CListCtrl::OnNotify(wParam, lParam, result);
}

void CEditableListCtrl::TakeFocusBeforeScrolling() {
    // Taking the focus closes an open editor.
    if (GetFocus() != this) SetFocus();
    // The grid's own lines would otherwise be moved along with the scrolled pixels.
    Invalidate(TRUE);
}

void CEditableListCtrl::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
    TakeFocusBeforeScrolling();
    CListCtrl::OnHScroll(code, pos, bar);
}

void CEditableListCtrl::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
    TakeFocusBeforeScrolling();
    CListCtrl::OnVScroll(code, pos, bar);
}

void CEditableListCtrl::OnPaint() {
    Default();
    {
        // The lines go on top of what the list has just painted. They need a client DC because
        // Default() has already validated the update region, and a paint DC would be clipped to
        // nothing.
        CClientDC dc(this);
        DrawGridLines(*this, dc, m_record ? m_record->m_rowCount : 0);
    }
    CPaintDC paint(this);
    ExcludeChildWindows(*this);
}
