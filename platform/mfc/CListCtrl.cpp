// The report-view list control over its window record.
#include "mfc/CListCtrl.h"

#include "mfc/CDC.h"
#include "mfc/KvListTextIndexOps.h"
#include "mfc/KvWndState.h"
#include "win/kvwin.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

// Keeps a report list's rows, columns, display order, selection and scroll position in the window
// record found by the list's handle, so the C++ object itself holds none of them. Methods look
// that record up first and answer a failure value when there is none. Changes that concern the
// parent are sent to it as notices, and its handler may destroy the list or alter the rows, so
// code that goes on afterwards finds the record and tests the row again. First-column texts are
// also covered by a search index that whole-text searches use; edits that change those texts or
// the row order update or drop it. Mouse clicks and label editing are built on the same hit-test,
// state and cell routines.
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

namespace {
KvWndState* State(const CWnd* wnd) {
    return wnd ? KvWndFind(wnd->m_hWnd) : nullptr;
}

bool ValidRow(const KvWndState* s, int item) {
    // Tests the record too, so callers can pass the result of State or KvWndFind without a null
    // check of their own.
    return s && item >= 0 && item < static_cast<int>(s->rows.size());
}

const std::wstring& CellText(const KvListRow& row, int sub) {
    // The answer is a reference, so a missing cell needs a string that outlives the call; the
    // static one serves them all.
    static const std::wstring empty;
    return sub >= 0 && sub < static_cast<int>(row.texts.size()) ? row.texts[sub] : empty;
}

void SetCell(KvWndState* s, KvListRow& row, int sub, LPCTSTR text) {
    // A row holds no more cells than were written to it. Setting cell 3 of a row that has one cell
    // resizes it to 4 and leaves cells 1 and 2 empty.
    if (static_cast<int>(row.texts.size()) <= sub) row.texts.resize(static_cast<size_t>(sub) + 1);
    // The search index covers the first cell, so it must go before that text changes; other cells
    // do not touch it.
    if (sub == 0) KvListIndexDrop(s);
    row.texts[sub] = text ? text : L"";
}

// The parent's handler runs inside this call, so record and row pointers taken earlier may be
// stale when it returns. The answer matters for notices the parent can refuse, such as
// LVN_ITEMCHANGING.
LRESULT Notify(HWND list, UINT code, int item, int sub, UINT newState, UINT oldState, UINT changed,
               LPARAM data) {
    NMLISTVIEW nm{};
    nm.hdr.code = code;
    nm.iItem = item;
    nm.iSubItem = sub;
    nm.uNewState = newState;
    nm.uOldState = oldState;
    nm.uChanged = changed;
    nm.lParam = data;
    return KvNotifyParent(list, &nm.hdr);
}

int HeaderHeight(const KvWndState* s) {
    return (s->style & LVS_NOCOLUMNHEADER) ? 0 : CListCtrl::kHeaderHeight;
}

// Left edge and width of a column in display order, scrolled.
bool ColumnSpan(const KvWndState* s, int column, int& left, int& width) {
    if (column < 0 || column >= static_cast<int>(s->columns.size())) return false;
    // Scrolling right moves the columns left, so a left edge may be negative. With widths 50, 80
    // and 30, display order {2, 0, 1} and a scroll of 10, column 1 starts at -10 + 30 + 50 = 70
    // and is 80 wide.
    left = -s->scroll.x;
    for (size_t k = 0; k < s->columns.size(); ++k) {
        // Display positions the order array does not cover fall back to the column's own index.
        const int c = k < s->columnOrder.size() ? s->columnOrder[k] : static_cast<int>(k);
        if (c == column) break;
        left += s->columns[c].width;
    }
    width = s->columns[column].width;
    return true;
}

int TotalWidth(const KvWndState* s) {
    int w = 0;
    for (auto& c : s->columns)
        w += c.width;
    return w;
}
} // namespace

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_LISTVIEW, L"", style, rect, parent, id);
}

// --- Columns ---

int CListCtrl::InsertColumn(int column, LPCTSTR heading, int format, int width, int subItem) {
    LVCOLUMN info{};
    // A negative width or sub-item means "not given": its mask bit stays off and the column keeps
    // its default.
    info.mask = LVCF_TEXT | LVCF_FMT | (width >= 0 ? LVCF_WIDTH : 0) | (subItem >= 0 ? LVCF_SUBITEM : 0);
    info.pszText = const_cast<LPWSTR>(heading);
    info.fmt = format;
    info.cx = width;
    info.iSubItem = subItem;
    return InsertColumn(column, &info);
}

int CListCtrl::InsertColumn(int column, const LVCOLUMN* info) {
    KvWndState* s = State(this);
    if (!s || !info || column < 0) return -1;
    // An index past the end appends, and the index actually used is what the caller gets back.
    column = std::min(column, static_cast<int>(s->columns.size()));
    KvListColumn c;
    if (info->mask & LVCF_TEXT) c.text = info->pszText ? info->pszText : L"";
    // Keeps the low two bits, the alignment; other format flags are dropped, as in SetColumn.
    if (info->mask & LVCF_FMT) c.format = info->fmt & 0x3;
    if (info->mask & LVCF_WIDTH) c.width = std::max(info->cx, 0);
    if (info->mask & LVCF_IMAGE) c.image = info->iImage;
    s->columns.insert(s->columns.begin() + column, c);
    // The order array lists column indexes by display position, so indexes at or after the new one
    // must move up before it is added. Inserting column 1 into {2, 0, 1} gives {3, 0, 2}, then {3,
    // 1, 0, 2}.
    for (int& o : s->columnOrder) {
        if (o >= column) ++o;
    }
    s->columnOrder.insert(s->columnOrder.begin() + std::min(column, static_cast<int>(s->columnOrder.size())),
                          column);
    // Existing rows gain an empty cell for the new column.
    for (KvListRow& row : s->rows) {
        // Rows too short to reach the new column need no cell, since a missing cell reads as
        // empty. For column 0 nothing shifts: the first cell remains the item's text.
        if (column > 0 && static_cast<int>(row.texts.size()) > column)
            row.texts.insert(row.texts.begin() + column, std::wstring());
        if (column == 0) KvListIndexDrop(s);
        if (column > 0 && static_cast<int>(row.images.size()) > column)
            row.images.insert(row.images.begin() + column, -1);
    }
    return column;
}

BOOL CListCtrl::DeleteColumn(int column) {
    KvWndState* s = State(this);
    if (!s || column < 0 || column >= static_cast<int>(s->columns.size())) return FALSE;
    s->columns.erase(s->columns.begin() + column);
    auto& order = s->columnOrder;
    // Takes the column out of the display order, then closes the gap in the numbering. Deleting
    // column 1 from {3, 1, 0, 2} leaves {3, 0, 2}, which becomes {2, 0, 1}.
    order.erase(std::remove(order.begin(), order.end(), column), order.end());
    for (int& o : order) {
        if (o > column) --o;
    }
    // The first column's cells are the items; they stay. Others go with their column.
    for (KvListRow& row : s->rows) {
        if (column > 0 && static_cast<int>(row.texts.size()) > column)
            row.texts.erase(row.texts.begin() + column);
        if (column == 0) KvListIndexDrop(s);
        if (column > 0 && static_cast<int>(row.images.size()) > column)
            row.images.erase(row.images.begin() + column);
    }
    return TRUE;
}

BOOL CListCtrl::GetColumn(int column, LVCOLUMN* info) const {
    KvWndState* s = State(this);
    if (!s || !info || column < 0 || column >= static_cast<int>(s->columns.size())) return FALSE;
    const KvListColumn& c = s->columns[column];
    if (info->mask & LVCF_FMT) info->fmt = c.format;
    if (info->mask & LVCF_WIDTH) info->cx = c.width;
    if ((info->mask & LVCF_TEXT) && info->pszText && info->cchTextMax > 0) {
        // cchTextMax counts the terminator, so at most cchTextMax - 1 characters are copied and
        // the result is always terminated.
        const size_t n = std::min(c.text.size(), static_cast<size_t>(info->cchTextMax - 1));
        std::wmemcpy(info->pszText, c.text.c_str(), n);
        info->pszText[n] = 0;
    }
    // InsertColumn stores no separate sub-item number, so the column's index is the answer.
    if (info->mask & LVCF_SUBITEM) info->iSubItem = column;
    if (info->mask & LVCF_IMAGE) info->iImage = c.image;
    if (info->mask & LVCF_ORDER) {
        auto it = std::find(s->columnOrder.begin(), s->columnOrder.end(), column);
        // The display position of the column, or its own index when the order array does not list
        // it.
        info->iOrder = it == s->columnOrder.end() ? column : static_cast<int>(it - s->columnOrder.begin());
    }
    return TRUE;
}

BOOL CListCtrl::SetColumn(int column, const LVCOLUMN* info) {
    KvWndState* s = State(this);
    if (!s || !info || column < 0 || column >= static_cast<int>(s->columns.size())) return FALSE;
    KvListColumn& c = s->columns[column];
    if (info->mask & LVCF_FMT) c.format = info->fmt & 0x3;
    if (info->mask & LVCF_WIDTH) c.width = std::max(info->cx, 0);
    if (info->mask & LVCF_TEXT) c.text = info->pszText ? info->pszText : L"";
    if (info->mask & LVCF_IMAGE) c.image = info->iImage;
    return TRUE;
}

int CListCtrl::GetColumnWidth(int column) const {
    KvWndState* s = State(this);
    return s && column >= 0 && column < static_cast<int>(s->columns.size()) ? s->columns[column].width : 0;
}

BOOL CListCtrl::SetColumnWidth(int column, int width) {
    KvWndState* s = State(this);
    if (!s || column < 0 || column >= static_cast<int>(s->columns.size())) return FALSE;
    // Both autosize values are negative, so they must be handled before the clamp below, which
    // would turn them into a width of 0.
    if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER) {
        // The widest text plus a margin of 12 pixels, in the list's font.
        int widest = 0;
        for (const KvListRow& row : s->rows)
            widest = std::max(widest, GetStringWidth(CellText(row, column).c_str()));
        if (width == LVSCW_AUTOSIZE_USEHEADER)
            widest = std::max(widest, GetStringWidth(s->columns[column].text.c_str()));
        // With a font cell 7 pixels wide, a widest text of five characters gives 35 + 12 = 47.
        width = widest + 12;
    }
    s->columns[column].width = std::max(width, 0);
    return TRUE;
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const {
    KvWndState* s = State(this);
    return s ? static_cast<CHeaderCtrl*>(CWnd::FromHandle(s->header)) : nullptr;
}

BOOL CListCtrl::GetColumnOrderArray(LPINT order, int count) const {
    // The order is read and written through the header control, so a list without one answers
    // FALSE.
    CHeaderCtrl* header = GetHeaderCtrl();
    return header ? header->GetOrderArray(order, count) : FALSE;
}

BOOL CListCtrl::SetColumnOrderArray(int count, LPINT order) {
    CHeaderCtrl* header = GetHeaderCtrl();
    return header ? header->SetOrderArray(count, order) : FALSE;
}

// --- Items ---

int CListCtrl::InsertItem(int item, LPCTSTR text) {
    // The mask decides which arguments count: without LVIF_IMAGE the -1 is ignored.
    return InsertItem(LVIF_TEXT, item, text, 0, 0, -1, 0);
}

int CListCtrl::InsertItem(int item, LPCTSTR text, int image) {
    return InsertItem(LVIF_TEXT | LVIF_IMAGE, item, text, 0, 0, image, 0);
}

int CListCtrl::InsertItem(UINT mask, int item, LPCTSTR text, UINT state, UINT stateMask, int image,
                          LPARAM data) {
    LVITEM info{};
    info.mask = mask;
    info.iItem = item;
    info.pszText = const_cast<LPWSTR>(text);
    info.state = state;
    info.stateMask = stateMask;
    info.iImage = image;
    info.lParam = data;
    return InsertItem(&info);
}

int CListCtrl::InsertItem(const LVITEM* info) {
    KvWndState* s = State(this);
    // Only whole items can be inserted; cells of other columns are set afterwards with SetItemText
    // or SetItem.
    if (!s || !info || info->iItem < 0 || info->iSubItem != 0) return -1;
    KvListRow row;
    // A first cell is pushed even when no text is given. Sorting, searching and label editing read
    // texts[0] without a size check and rely on this.
    row.texts.push_back((info->mask & LVIF_TEXT) && info->pszText ? info->pszText : L"");
    if (info->mask & LVIF_IMAGE) row.image = info->iImage;
    if (info->mask & LVIF_PARAM) row.data = info->lParam;
    // The initial state is stored directly, without the changing and changed notices that
    // SetItemState sends.
    if (info->mask & LVIF_STATE) row.state = info->state & info->stateMask;
    if (info->mask & LVIF_INDENT) row.indent = info->iIndent;
    // With checkboxes on, a row that brings no state image starts with image 1, the unchecked box.
    if (s->listExStyle & LVS_EX_CHECKBOXES && !(row.state & LVIS_STATEIMAGEMASK))
        row.state |= INDEXTOSTATEIMAGEMASK(1);
    int at = std::min(info->iItem, static_cast<int>(s->rows.size()));
    // A sorted list ignores the requested index and walks to the first row that belongs after the
    // new one, comparing without case. Equal texts go after those already there: adding "Pear" to
    // ascending "apple", "pear" gives index 2. Ascending wins if both styles are set.
    if (s->style & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) {
        const bool ascending = (s->style & LVS_SORTASCENDING) != 0;
        at = 0;
        while (at < static_cast<int>(s->rows.size())) {
            const int c = _wcsicmp(s->rows[at].texts[0].c_str(), row.texts[0].c_str());
            if (ascending ? c > 0 : c < 0) break;
            ++at;
        }
    }
    // The index must hear of the row before the next line, which moves the row and its text away.
    KvListIndexBeforeInsert(s, at, row.texts[0].c_str());
    s->rows.insert(s->rows.begin() + at, std::move(row));
    // Keeps the mark on the same row when that row shifts down by one.
    if (s->selectionMark >= at) ++s->selectionMark;
    // Sent once the row is in place, so the parent can already read it. It comes last because the
    // record may be gone afterwards.
    Notify(m_hWnd, LVN_INSERTITEM, at, 0, 0, 0, 0, 0);
    return at;
}

BOOL CListCtrl::DeleteItem(int item) {
    KvWndState* s = State(this);
    if (!ValidRow(s, item)) return FALSE;
    // The handle is copied because the parent's handler may destroy the window, and the lookup
    // after the notice still needs it.
    HWND hwnd = m_hWnd;
    // Sent while the row still exists, so the parent can read the item and release what its data
    // refers to.
    Notify(hwnd, LVN_DELETEITEM, item, 0, 0, 0, 0, s->rows[item].data);
    if (!(s = KvWndFind(hwnd)) || !ValidRow(s, item)) return FALSE;
    KvListIndexBeforeDelete(s, item);
    s->rows.erase(s->rows.begin() + item);
    // The mark is lost with its own row and otherwise follows its row: with mark 5, deleting row 2
    // makes it 4, deleting row 5 makes it -1.
    if (s->selectionMark == item)
        s->selectionMark = -1;
    else if (s->selectionMark > item)
        --s->selectionMark;
    return TRUE;
}

BOOL CListCtrl::DeleteAllItems() {
    KvWndState* s = State(this);
    if (!s) return FALSE;
    HWND hwnd = m_hWnd;
    // A parent answering TRUE to LVN_DELETEALLITEMS does not want one notice per item.
    const bool quiet = s->rows.empty() || Notify(hwnd, LVN_DELETEALLITEMS, -1, 0, 0, 0, 0, 0) != 0;
    // An empty list skips the notice but still takes this path; otherwise the parent has just run
    // and the old pointer cannot be relied on.
    if (!(s = KvWndFind(hwnd))) return FALSE;
    if (!quiet) {
        // No row is erased until the loop is over, so the index in each notice still names its
        // row. The count is read anew on each turn because the handler may change the list.
        for (int i = 0; i < static_cast<int>(s->rows.size()); ++i) {
            Notify(hwnd, LVN_DELETEITEM, i, 0, 0, 0, 0, s->rows[i].data);
            if (!(s = KvWndFind(hwnd))) return FALSE;
        }
    }
    s->rows.clear();
    KvListIndexDrop(s);
    s->selectionMark = -1;
    s->scroll = POINT{0, 0};
    return TRUE;
}

int CListCtrl::GetItemCount() const {
    KvWndState* s = State(this);
    return s ? static_cast<int>(s->rows.size()) : 0;
}

BOOL CListCtrl::SetItemCount(int count) {
    // Checks its arguments and nothing more: no rows are created and no storage is reserved.
    return count >= 0 && State(this) ? TRUE : FALSE;
}

BOOL CListCtrl::SetItemText(int item, int subItem, LPCTSTR text) {
    KvWndState* s = State(this);
    if (!ValidRow(s, item) || subItem < 0) return FALSE;
    // A sub-item needs an existing column, but cell 0 is accepted even without columns because it
    // is the item's own text.
    if (subItem > 0 && subItem >= static_cast<int>(s->columns.size())) return FALSE;
    SetCell(s, s->rows[item], subItem, text);
    return TRUE;
}

CString CListCtrl::GetItemText(int item, int subItem) const {
    KvWndState* s = State(this);
    if (!ValidRow(s, item)) return CString();
    return CString(CellText(s->rows[item], subItem).c_str());
}

int CListCtrl::GetItemText(int item, int subItem, LPTSTR buffer, int bufferMax) const {
    if (!buffer || bufferMax <= 0) return 0;
    KvWndState* s = State(this);
    // An invalid row is treated as empty text, so the buffer still gets a terminator and the
    // answer is 0.
    const std::wstring text = ValidRow(s, item) ? CellText(s->rows[item], subItem) : std::wstring();
    // bufferMax includes the terminator: "Hello" with a bufferMax of 4 yields "Hel" and the answer
    // 3.
    const size_t n = std::min(text.size(), static_cast<size_t>(bufferMax - 1));
    std::wmemcpy(buffer, text.c_str(), n);
    buffer[n] = 0;
    return static_cast<int>(n);
}

BOOL CListCtrl::SetItemData(int item, DWORD_PTR data) {
    KvWndState* s = State(this);
    if (!ValidRow(s, item)) return FALSE;
    s->rows[item].data = static_cast<LPARAM>(data);
    return TRUE;
}

DWORD_PTR CListCtrl::GetItemData(int item) const {
    KvWndState* s = State(this);
    return ValidRow(s, item) ? static_cast<DWORD_PTR>(s->rows[item].data) : 0;
}

BOOL CListCtrl::SetItem(const LVITEM* info) {
    KvWndState* s = State(this);
    if (!info || !ValidRow(s, info->iItem) || info->iSubItem < 0) return FALSE;
    KvListRow& row = s->rows[info->iItem];
    if (info->mask & LVIF_TEXT) SetCell(s, row, info->iSubItem, info->pszText);
    if (info->mask & LVIF_IMAGE) {
        if (info->iSubItem == 0) {
            row.image = info->iImage;
        } else {
            // Sub-item images are indexed by column, with slots grown on demand and gaps filled
            // with -1 for no image. The item's own image lives in row.image, so slot 0 is not used
            // here.
            if (static_cast<int>(row.images.size()) <= info->iSubItem)
                row.images.resize(info->iSubItem + 1, -1);
            row.images[info->iSubItem] = info->iImage;
        }
    }
    if (info->mask & LVIF_PARAM) row.data = info->lParam;
    if (info->mask & LVIF_INDENT) row.indent = info->iIndent;
    // State comes last because its notices may invalidate `row`. The answer is then that of the
    // state change; fields stored above remain even when the parent refuses it.
    if (info->mask & LVIF_STATE) return SetItemState(info->iItem, info->state, info->stateMask);
    return TRUE;
}

BOOL CListCtrl::SetItem(int item, int subItem, UINT mask, LPCTSTR text, int image, UINT state, UINT stateMask,
                        LPARAM data) {
    // The values follow the LVITEM field order; the two zeros are cchTextMax and iIndent.
    LVITEM info{mask, item, subItem, state, stateMask, const_cast<LPWSTR>(text), 0, image, data, 0};
    return SetItem(&info);
}

BOOL CListCtrl::GetItem(LVITEM* info) const {
    KvWndState* s = State(this);
    if (!info || !ValidRow(s, info->iItem)) return FALSE;
    const KvListRow& row = s->rows[info->iItem];
    if ((info->mask & LVIF_TEXT) && info->pszText && info->cchTextMax > 0)
        GetItemText(info->iItem, info->iSubItem, info->pszText, info->cchTextMax);
    if (info->mask & LVIF_IMAGE) {
        // A sub-item for which no image was stored answers -1.
        info->iImage = info->iSubItem == 0                                    ? row.image
                       : info->iSubItem < static_cast<int>(row.images.size()) ? row.images[info->iSubItem]
                                                                              : -1;
    }
    if (info->mask & LVIF_PARAM) info->lParam = row.data;
    if (info->mask & LVIF_STATE) info->state = row.state & info->stateMask;
    if (info->mask & LVIF_INDENT) info->iIndent = row.indent;
    return TRUE;
}

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask) {
    KvWndState* s = State(this);
    if (!s) return FALSE;
    HWND hwnd = m_hWnd;
    // Index -1 applies the change to the whole list. The call stands before `&& ok`, so a refusal
    // on one row does not stop the rest, and the result is FALSE if one failed.
    if (item == -1) {
        BOOL ok = TRUE;
        for (int i = 0; (s = KvWndFind(hwnd)) && i < static_cast<int>(s->rows.size()); ++i)
            ok = SetItemState(i, state, mask) && ok;
        return ok;
    }
    if (!ValidRow(s, item)) return FALSE;
    UINT old = s->rows[item].state;
    // Bits outside the mask keep their value: old 1 (focused) with state 2 and mask 2 (selected)
    // gives 3.
    UINT updated = (old & ~mask) | (state & mask);
    // A single-selection list keeps one selected item.
    if ((updated & LVIS_SELECTED) && !(old & LVIS_SELECTED) && (s->style & LVS_SINGLESEL)) {
        for (int i = 0; i < static_cast<int>(s->rows.size()); ++i) {
            if (i != item && (s->rows[i].state & LVIS_SELECTED)) {
                SetItemState(i, 0, LVIS_SELECTED);
                if (!(s = KvWndFind(hwnd))) return FALSE;
            }
        }
    }
    // Unlike selection, focus is moved off other rows whatever the list's style.
    if ((updated & LVIS_FOCUSED) && !(old & LVIS_FOCUSED)) {
        for (int i = 0; i < static_cast<int>(s->rows.size()); ++i) {
            if (i != item && (s->rows[i].state & LVIS_FOCUSED)) {
                SetItemState(i, 0, LVIS_FOCUSED);
                if (!(s = KvWndFind(hwnd))) return FALSE;
            }
        }
    }
    // The notices sent above may have removed or changed this row, so both states are computed
    // afresh.
    if (!ValidRow(s, item)) return FALSE;
    old = s->rows[item].state;
    updated = (old & ~mask) | (state & mask);
    // Setting a state the row already has succeeds without notices.
    if (updated == old) return TRUE;
    const LPARAM data = s->rows[item].data;
    // The parent may refuse the change.
    if (Notify(hwnd, LVN_ITEMCHANGING, item, 0, updated, old, LVIF_STATE, data)) return FALSE;
    // The handler that allowed the change may still have deleted the row or the list.
    if (!(s = KvWndFind(hwnd)) || !ValidRow(s, item)) return FALSE;
    s->rows[item].state = updated;
    // The mark follows a row that has the focus after the change or has just become selected.
    if ((updated & LVIS_FOCUSED) || ((updated & LVIS_SELECTED) && !(old & LVIS_SELECTED)))
        s->selectionMark = item;
    Notify(hwnd, LVN_ITEMCHANGED, item, 0, updated, old, LVIF_STATE, data);
    return TRUE;
}

// The row comes from the argument; iItem and mask in the structure are not looked at.
BOOL CListCtrl::SetItemState(int item, LVITEM* info) {
    return info ? SetItemState(item, info->state, info->stateMask) : FALSE;
}

UINT CListCtrl::GetItemState(int item, UINT mask) const {
    KvWndState* s = State(this);
    return ValidRow(s, item) ? s->rows[item].state & mask : 0;
}

BOOL CListCtrl::GetCheck(int item) const {
    // The state image number sits in bits 12 to 15. Checked is 0x2000: 2 - 1 = 1. Unchecked is
    // 0x1000: 1 - 1 = 0. With no image, 0 - 1 wraps to a large unsigned value, which is not 1
    // either.
    return ((GetItemState(item, LVIS_STATEIMAGEMASK) >> 12) - 1) == 1 ? TRUE : FALSE;
}

BOOL CListCtrl::SetCheck(int item, BOOL check) {
    // Goes through SetItemState, so the parent is notified and can refuse the tick.
    return SetItemState(item, INDEXTOSTATEIMAGEMASK(check ? 2 : 1), LVIS_STATEIMAGEMASK);
}

UINT CListCtrl::GetSelectedCount() const {
    KvWndState* s = State(this);
    if (!s) return 0;
    return static_cast<UINT>(std::count_if(
        s->rows.begin(), s->rows.end(), [](const KvListRow& r) { return (r.state & LVIS_SELECTED) != 0; }));
}

POSITION CListCtrl::GetFirstSelectedItemPosition() const {
    const int first = GetNextItem(-1, LVNI_SELECTED);
    // A position is the row index plus one, since row 0 would otherwise look like the null that
    // ends the walk.
    return first < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<INT_PTR>(first + 1));
}

int CListCtrl::GetNextSelectedItem(POSITION& position) const {
    const int item = static_cast<int>(reinterpret_cast<INT_PTR>(position)) - 1;
    // The following row is found before the caller acts on this one. With rows 0 and 3 selected,
    // position 1 answers 0 and becomes 4, then answers 3 and becomes null. Deleting rows during
    // the walk shifts the rows that the stored position counts on.
    const int next = GetNextItem(item, LVNI_SELECTED);
    position = next < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<INT_PTR>(next + 1));
    return item;
}

int CListCtrl::GetNextItem(int start, int flags) const {
    KvWndState* s = State(this);
    if (!s) return -1;
    // The search begins after `start`, so -1 includes row 0. When both flags are given a row must
    // satisfy both; with neither, the next row is the answer.
    for (int i = std::max(start + 1, 0); i < static_cast<int>(s->rows.size()); ++i) {
        const UINT st = s->rows[i].state;
        if ((flags & LVNI_SELECTED) && !(st & LVIS_SELECTED)) continue;
        if ((flags & LVNI_FOCUSED) && !(st & LVIS_FOCUSED)) continue;
        return i;
    }
    return -1;
}

int CListCtrl::GetSelectionMark() const {
    KvWndState* s = State(this);
    return s ? s->selectionMark : -1;
}

int CListCtrl::SetSelectionMark(int item) {
    KvWndState* s = State(this);
    // Answers the previous mark. The new index is stored without a check against the row count.
    return s ? std::exchange(s->selectionMark, item) : -1;
}

int CListCtrl::GetHotItem() const {
    KvWndState* s = State(this);
    return s ? s->hotItem : -1;
}

int CListCtrl::SetHotItem(int item) {
    KvWndState* s = State(this);
    return s ? std::exchange(s->hotItem, item) : -1;
}

int CListCtrl::FindItem(LVFINDINFO* info, int start) const {
    KvWndState* s = State(this);
    if (!s || !info) return -1;
    const int n = static_cast<int>(s->rows.size());
    const int first = std::max(start + 1, 0);
    // A whole-text search goes through the index rather than along the rows.
    if ((info->flags & (LVFI_STRING | LVFI_PARTIAL | LVFI_PARAM)) == LVFI_STRING && info->psz)
        return first >= n && !(info->flags & LVFI_WRAP)
                   ? -1
                   : KvListIndexFind(s, info->psz, first, (info->flags & LVFI_WRAP) != 0);
    // Wrapping visits n rows and ends at `start` itself: with 5 rows and start 2 the order is 3,
    // 4, 0, 1, 2. Without it only 3 and 4 are visited, and a start past the end gives a span of
    // zero or less.
    const int span = (info->flags & LVFI_WRAP) ? n : n - first;
    for (int k = 0; k < span; ++k) {
        const int i = (first + k) % std::max(n, 1);
        const KvListRow& row = s->rows[i];
        // A search by item data takes precedence; text flags given with it are ignored.
        if (info->flags & LVFI_PARAM) {
            if (row.data == info->lParam) return i;
            continue;
        }
        if (!(info->flags & (LVFI_STRING | LVFI_PARTIAL)) || !info->psz) continue;
        const std::wstring& text = row.texts[0];
        if (info->flags & LVFI_PARTIAL) {
            const size_t m = std::wcslen(info->psz);
            // Matches a prefix without regard to case, so an empty search string matches the first
            // row visited.
            if (text.size() >= m && _wcsnicmp(text.c_str(), info->psz, m) == 0) return i;
        } else if (_wcsicmp(text.c_str(), info->psz) == 0) {
            return i;
        }
    }
    return -1;
}

BOOL CListCtrl::SortItems(PFNLVCOMPARE compare, DWORD_PTR data) {
    KvWndState* s = State(this);
    if (!s || !compare) return FALSE;
    // Sorting changes row positions, so the index can no longer be used.
    KvListIndexDrop(s);
    std::stable_sort(s->rows.begin(), s->rows.end(), [&](const KvListRow& a, const KvListRow& b) {
        // The callback receives the two rows' item data, not their indexes, plus the caller's
        // value. It must order rows consistently, as std::stable_sort requires; rows it calls
        // equal keep their order.
        return compare(a.data, b.data, static_cast<LPARAM>(data)) < 0;
    });
    return TRUE;
}

DWORD CListCtrl::GetExtendedStyle() const {
    KvWndState* s = State(this);
    return s ? s->listExStyle : 0;
}

DWORD CListCtrl::SetExtendedStyle(DWORD exStyle) {
    KvWndState* s = State(this);
    if (!s) return 0;
    // The new style replaces the old one entirely, so a caller adding a flag must include those it
    // wants to keep.
    const DWORD old = std::exchange(s->listExStyle, exStyle);
    // Turning checkboxes on gives existing rows the unchecked image, matching what InsertItem does
    // for later ones. Rows that already have a state image keep it.
    if ((exStyle & LVS_EX_CHECKBOXES) && !(old & LVS_EX_CHECKBOXES)) {
        for (KvListRow& row : s->rows) {
            if (!(row.state & LVIS_STATEIMAGEMASK)) row.state |= INDEXTOSTATEIMAGEMASK(1);
        }
    }
    return old;
}

CImageList* CListCtrl::SetImageList(CImageList* list, int kind) {
    KvWndState* s = State(this);
    if (!s || kind < 0 || kind > 2) return nullptr;
    // The record keeps the raw handle, not the CImageList object, and a null list clears the slot.
    HIMAGELIST old = std::exchange(s->imageLists[kind], list ? list->m_hImageList : nullptr);
    return CImageList::FromHandle(old);
}

CImageList* CListCtrl::GetImageList(int kind) const {
    KvWndState* s = State(this);
    return s && kind >= 0 && kind <= 2 ? CImageList::FromHandle(s->imageLists[kind]) : nullptr;
}

// --- Geometry ---

BOOL CListCtrl::GetItemRect(int item, LPRECT rect, UINT code) const {
    KvWndState* s = State(this);
    if (!ValidRow(s, item) || !rect) return FALSE;
    // The top row lies directly below the header; rows scrolled off above get smaller tops, so a
    // rectangle is given for them as well.
    const int top = HeaderHeight(s) + (item - s->topIndex) * kRowHeight;
    *rect = RECT{-s->scroll.x, top, -s->scroll.x + TotalWidth(s), top + kRowHeight};
    // Without a small image list the icon area has zero width.
    if (code == LVIR_ICON) rect->right = rect->left + (s->imageLists[LVSIL_SMALL] ? 16 : 0);
    // The label is the first column wherever it is displayed, less the icon. With widths 50, 80
    // and 30, order {2, 0, 1}, no scroll and small images, it runs from 46 to 80. Without columns
    // the whole row remains the answer.
    if (code == LVIR_LABEL && !s->columns.empty()) {
        int left = 0, width = 0;
        ColumnSpan(s, 0, left, width);
        rect->left = left + (s->imageLists[LVSIL_SMALL] ? 16 : 0);
        rect->right = left + width;
    }
    return TRUE;
}

BOOL CListCtrl::GetSubItemRect(int item, int subItem, int area, CRect& rect) const {
    KvWndState* s = State(this);
    if (!ValidRow(s, item)) return FALSE;
    // For the item itself `area` chooses the part, and codes other than icon and label give the
    // whole row, not just the first column. For other columns `area` has no effect.
    if (subItem == 0) return GetItemRect(item, &rect, static_cast<UINT>(area));
    int left = 0, width = 0;
    if (!ColumnSpan(s, subItem, left, width)) return FALSE;
    const int top = HeaderHeight(s) + (item - s->topIndex) * kRowHeight;
    rect = CRect(left, top, left + width, top + kRowHeight);
    return TRUE;
}

int CListCtrl::SubItemHitTest(LVHITTESTINFO* info) const {
    KvWndState* s = State(this);
    if (!s || !info) return -1;
    // Reset before the tests, so an early return leaves no row or column from a previous call.
    info->iItem = info->iSubItem = -1;
    info->flags = LVHT_NOWHERE;
    const int y = info->pt.y - HeaderHeight(s);
    if (y < 0) {
        info->flags = LVHT_ABOVE;
        return -1;
    }
    const int item = s->topIndex + y / kRowHeight;
    if (item >= static_cast<int>(s->rows.size())) {
        info->flags = LVHT_BELOW;
        return -1;
    }
    for (int c = 0; c < static_cast<int>(s->columns.size()); ++c) {
        int left = 0, width = 0;
        ColumnSpan(s, c, left, width);
        // The left edge belongs to the column and the right edge to its neighbour, so adjoining
        // columns never both match and a column of zero width cannot be hit.
        if (info->pt.x >= left && info->pt.x < left + width) {
            info->iItem = item;
            info->iSubItem = c;
            info->flags = LVHT_ONITEMLABEL;
            return item;
        }
    }
    // The point is level with a row but beside the columns: no item is reported and the flags stay
    // LVHT_NOWHERE.
    return -1;
}

int CListCtrl::HitTest(LVHITTESTINFO* info) const {
    const int item = SubItemHitTest(info);
    // The sub-item is set to 0 on a miss too; the answer or iItem tells whether a row was hit.
    if (info) info->iSubItem = 0;
    return item;
}

int CListCtrl::HitTest(CPoint point, UINT* flags) const {
    LVHITTESTINFO info{point, 0, -1, 0};
    const int item = HitTest(&info);
    if (flags) *flags = info.flags;
    return item;
}

int CListCtrl::GetTopIndex() const {
    KvWndState* s = State(this);
    return s ? s->topIndex : 0;
}

int CListCtrl::GetCountPerPage() const {
    KvWndState* s = State(this);
    if (!s) return 0;
    const int height = s->rect.bottom - s->rect.top - HeaderHeight(s);
    // Counts whole rows, so one cut off at the bottom is left out; a window shorter than its
    // header gives 0.
    return std::max(height / kRowHeight, 0);
}

BOOL CListCtrl::EnsureVisible(int item, BOOL) {
    KvWndState* s = State(this);
    if (!ValidRow(s, item)) return FALSE;
    // Scrolls by the least amount that shows the row. With a page of 10 and top row 0, item 12
    // makes the top row 3, showing 3 to 12. A page of at least 1 keeps the top row from passing
    // the item in a very small window.
    const int page = std::max(GetCountPerPage(), 1);
    if (item < s->topIndex)
        s->topIndex = item;
    else if (item >= s->topIndex + page)
        s->topIndex = item - page + 1;
    return TRUE;
}

BOOL CListCtrl::Scroll(CSize size) {
    KvWndState* s = State(this);
    if (!s) return FALSE;
    // Horizontal scrolling is in pixels and stops at 0 on the left, with no limit on the right.
    s->scroll.x = std::max(0L, static_cast<long>(s->scroll.x + size.cx));
    const int rows = static_cast<int>(s->rows.size());
    // Vertical distance is cut to whole rows, so less than one row height moves nothing. The inner
    // max keeps the upper bound at 0 for an empty list, since std::clamp needs its bounds in
    // order.
    s->topIndex = std::clamp(s->topIndex + static_cast<int>(size.cy) / kRowHeight, 0, std::max(rows - 1, 0));
    return TRUE;
}

BOOL CListCtrl::Update(int item) {
    KvWndState* s = State(this);
    if (!ValidRow(s, item)) return FALSE;
    // Nothing is painted here; the request is recorded by raising the counter.
    ++s->redrawCount;
    return TRUE;
}

BOOL CListCtrl::RedrawItems(int first, int last) {
    KvWndState* s = State(this);
    if (!s || first > last) return FALSE;
    ++s->redrawCount;
    return TRUE;
}

int CListCtrl::GetStringWidth(LPCTSTR text) const {
    KvWndState* s = State(this);
    if (!s || !text) return 0;
    // Each character counts as one font cell wide, so the result depends on the length of the text
    // and not on its letters.
    return static_cast<int>(KvFontCell(s->font).cx * static_cast<LONG>(std::wcslen(text)));
}

// --- Label editing ---

CEdit* CListCtrl::EditLabel(int item) {
    KvWndState* s = State(this);
    if (!ValidRow(s, item)) return nullptr;
    HWND hwnd = m_hWnd;
    // A running edit is cancelled first, which notifies the parent; hence the fresh lookup that
    // follows.
    if (s->editLabel) KvEndEditLabel(TRUE);
    if (!(s = KvWndFind(hwnd)) || !ValidRow(s, item)) return nullptr;
    NMLVDISPINFO info{};
    info.hdr.code = LVN_BEGINLABELEDIT;
    info.item.mask = LVIF_TEXT | LVIF_PARAM;
    info.item.iItem = item;
    info.item.lParam = s->rows[item].data;
    info.item.pszText = const_cast<LPWSTR>(s->rows[item].texts[0].c_str());
    if (KvNotifyParent(hwnd, &info.hdr)) return nullptr; // the parent refused
    if (!(s = KvWndFind(hwnd)) || !ValidRow(s, item)) return nullptr;
    CRect label;
    GetItemRect(item, &label, LVIR_LABEL);
    // The edit box is a child of the list, placed over the label and filled with the current text.
    HWND edit =
        CreateWindowExW(0, WC_EDIT, s->rows[item].texts[0].c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER,
                        label.left, label.top, label.Width(), label.Height(), hwnd, 1, nullptr, nullptr);
    if (!(s = KvWndFind(hwnd))) return nullptr;
    // Stored before the focus moves, so GetEditControl and KvEndEditLabel can already find the
    // edit.
    s->editLabel = edit;
    s->editLabelItem = item;
    ::SetFocus(edit);
    return static_cast<CEdit*>(CWnd::FromHandle(edit));
}

CEdit* CListCtrl::GetEditControl() const {
    KvWndState* s = State(this);
    return s ? static_cast<CEdit*>(CWnd::FromHandle(s->editLabel)) : nullptr;
}

BOOL CListCtrl::CancelEditLabel() {
    return KvEndEditLabel(TRUE);
}

BOOL CListCtrl::KvEndEditLabel(BOOL cancel) {
    KvWndState* s = State(this);
    if (!s || !s->editLabel) return FALSE;
    HWND hwnd = m_hWnd;
    // Both fields are cleared before the notice and the destruction, so a nested call made from
    // either finds no edit and answers FALSE instead of ending it twice.
    HWND edit = std::exchange(s->editLabel, nullptr);
    const int item = std::exchange(s->editLabelItem, -1);
    std::wstring text;
    // The text must be copied while the edit window still exists, as it is destroyed below.
    if (KvWndState* e = KvWndFind(edit)) text = e->text;
    NMLVDISPINFO info{};
    info.hdr.code = LVN_ENDLABELEDIT;
    info.item.mask = LVIF_TEXT | LVIF_PARAM;
    info.item.iItem = item;
    info.item.lParam = ValidRow(s, item) ? s->rows[item].data : 0;
    // A null text tells the parent that the edit was cancelled. Otherwise it gets the local
    // buffer, the same one that is stored below.
    info.item.pszText = cancel ? nullptr : &text[0];
    const LRESULT accepted = KvNotifyParent(hwnd, &info.hdr);
    ::DestroyWindow(edit);
    if (!(s = KvWndFind(hwnd))) return FALSE;
    // The new text is kept only when the parent answers nonzero and the row is still there.
    if (!cancel && accepted && ValidRow(s, item)) SetCell(s, s->rows[item], 0, text.c_str());
    return TRUE;
}

LRESULT KvListViewButtonDown(HWND list, LPARAM point) {
    SetFocus(list);
    auto* ctrl = static_cast<CListCtrl*>(CWnd::FromHandle(list));
    // Moving the focus can run handlers that destroy the list, so it is looked up before the hit
    // test.
    if (!KvWndFind(list) || !ctrl) return 0;
    LVHITTESTINFO hit{};
    // The casts to short keep points left of or above the window negative: 0xFFFB becomes -5, not
    // 65531.
    hit.pt = POINT{static_cast<short>(LOWORD(point)), static_cast<short>(HIWORD(point))};
    const int item = ctrl->SubItemHitTest(&hit);
    if (item >= 0) {
        // A click leaves only its own row selected, even in a list that allows several, unless the
        // parent refuses a change. A click that misses the rows leaves the selection alone.
        for (int i = 0; i < ctrl->GetItemCount(); ++i)
            if (i != item && ctrl->GetItemState(i, LVIS_SELECTED)) ctrl->SetItemState(i, 0, LVIS_SELECTED);
        // Selection and focus are set in one call, so the parent gets one pair of notices for this
        // row instead of two.
        ctrl->SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    if (!KvWndFind(list)) return 0;
    NMITEMACTIVATE nm{};
    nm.hdr.code = NM_CLICK;
    nm.iItem = item;
    // The click is reported even when it hits no row, with -1 for both item and sub-item.
    nm.iSubItem = item >= 0 ? hit.iSubItem : -1;
    nm.ptAction = hit.pt;
    KvNotifyParent(list, &nm.hdr);
    return 0;
}
