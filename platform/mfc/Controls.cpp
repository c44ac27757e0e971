// The standard controls over their window records.
#include "mfc/Controls.h"

#include "mfc/CDC.h"
#include "mfc/KvWndState.h"
#include "mfc/KvModuleResources.h"
#include "win/kvwin.h"
#include "mfc/AfxResources.h"

#include <algorithm>
#include <cwchar>
#include <map>

// Implements the control classes as short methods over the window record that belongs to a handle,
// with no native control behind them. A call takes one of two paths: some methods send the
// control's message, so the window procedure and any subclass see it, while others read or change
// the record directly and skip the procedure. List and combo boxes share the item helpers at the
// top, which keep selection indexes in step with the items. Header methods first work out whose
// columns they act on. Image lists are not windows: they live in a map of their own, keyed by
// made-up handles.
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CStatusBarCtrl, CWnd)
IMPLEMENT_DYNAMIC(CStatusBar, CStatusBarCtrl)
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)
IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)
IMPLEMENT_DYNCREATE(CImageList, CObject)

namespace {
// The record is looked up at each call and not kept in the object, so a destroyed window shows up
// as null here. Callers turn that null into their own failure value.
KvWndState* State(const CWnd* wnd) {
    return wnd ? KvWndFind(wnd->m_hWnd) : nullptr;
}

// An empty prefix matches any text, since zero characters are compared. The prefix itself must not
// be null; FindText checks that before it gets here.
bool StartsWithNoCase(const std::wstring& text, LPCTSTR prefix) {
    const size_t n = std::wcslen(prefix);
    return text.size() >= n && _wcsnicmp(text.c_str(), prefix, n) == 0;
}

// Rejects negative indexes too, so callers may pass -1 for "no selection" and get false rather
// than an out-of-bounds read.
bool InRange(const std::vector<KvTextItem>& items, int index) {
    return index >= 0 && index < static_cast<int>(items.size());
}

// Items of list and combo boxes: shared by both kinds.
int InsertText(KvWndState* s, int index, LPCTSTR text, bool sorted) {
    // A missing window gives -1, which the AddString and InsertString callers hand on as their
    // failure value.
    if (!s) return -1;
    const std::wstring t = text ? text : L"";
    // Sorted insertion ignores the index passed in and goes before the first item that compares
    // greater without regard to case. Equal texts therefore keep their order of arrival: adding
    // "b" to "a", "B", "c" gives index 2, right after "B".
    if (sorted) {
        auto it = std::find_if(s->items.begin(), s->items.end(),
                               [&](const KvTextItem& i) { return _wcsicmp(i.text.c_str(), t.c_str()) > 0; });
        index = static_cast<int>(it - s->items.begin());
    } else if (index < 0 || index > static_cast<int>(s->items.size())) {
        // -1 is the one out-of-range value that means "append"; others fail. With three items, 3
        // and -1 both append, while 4 and -2 return -1.
        if (index != -1) return -1;
        index = static_cast<int>(s->items.size());
    }
    s->items.insert(s->items.begin() + index, KvTextItem{t, 0, -1});
    // Items from the insertion point on move up by one, so the selection moves with them and stays
    // on the same item: with item 1 selected, an insert at 1 makes it 2. An empty selection (-1)
    // is below any index and stays as it is.
    if (s->curSel >= index) ++s->curSel;
    for (int& sel : s->multiSel) {
        if (sel >= index) ++sel;
    }
    return index;
}

// Returns how many items are left, or -1 on failure, so 0 is a success that emptied the list. The
// index is unsigned: a negative value from a caller becomes huge and fails the size test.
int DeleteText(KvWndState* s, UINT index) {
    if (!s || index >= s->items.size()) return -1;
    s->items.erase(s->items.begin() + index);
    const int i = static_cast<int>(index);
    // Deleting the selected item leaves nothing selected; the neighbour does not take over, unlike
    // in CTabCtrl::DeleteItem.
    if (s->curSel == i)
        s->curSel = -1;
    else if (s->curSel > i)
        --s->curSel;
    auto& sel = s->multiSel;
    // The deleted index has to go before the higher ones are shifted. Done the other way round,
    // the item after the deleted one would take the value i and be dropped from the selection as
    // well.
    sel.erase(std::remove(sel.begin(), sel.end(), i), sel.end());
    for (int& m : sel) {
        if (m > i) --m;
    }
    return static_cast<int>(s->items.size());
}

// Circular search without regard to case, used by both list kinds; it returns the index found or
// -1.
int FindText(const KvWndState* s, int startAfter, LPCTSTR text, bool exact) {
    if (!s || !text || s->items.empty()) return -1;
    const int n = static_cast<int>(s->items.size());
    // The search starts behind startAfter and wraps, so that item is tested last. With three items
    // and startAfter 1 the order is 2, 0, 1. A negative or too large startAfter begins at item 0,
    // and startAfter 2 gives first = 3, which the modulo below turns into 0.
    const int first = startAfter < 0 || startAfter >= n ? 0 : startAfter + 1;
    for (int k = 0; k < n; ++k) {
        const int i = (first + k) % n;
        const std::wstring& t = s->items[i].text;
        if (exact ? _wcsicmp(t.c_str(), text) == 0 : StartsWithNoCase(t, text)) return i;
    }
    return -1;
}

// Copies the selected item's text into the box's own text, or empties it when nothing is selected.
void ComboShowSelection(KvWndState* s) {
    if (!s) return;
    s->text = InRange(s->items, s->curSel) ? s->items[s->curSel].text : std::wstring();
}

// Writes the position into the buddy's text, but only for a spin with UDS_SETBUDDYINT whose buddy
// window still exists. The buddy is stored as a handle, so it is looked up again in case that
// window has been destroyed.
void ShowBuddyPosition(KvWndState* spin) {
    if (!spin || !(spin->style & UDS_SETBUDDYINT) || !KvWndFind(spin->buddy)) return;
    wchar_t text[32];
    // Hexadecimal output is padded to at least four digits: 255 becomes 0x00FF. Negative positions
    // print as their unsigned 32-bit pattern, so -1 becomes 0xFFFFFFFF.
    if (spin->base == 16)
        std::swprintf(text, 32, L"0x%04X", static_cast<unsigned>(spin->pos));
    else
        std::swprintf(text, 32, L"%d", spin->pos);
    SetWindowTextW(spin->buddy, text);
}

// A range may be given backwards, with lower above upper, and std::clamp needs its bounds in
// order, hence the min and max. For lower 100 and upper 0, position 150 becomes 100.
int ClampToRange(const KvWndState* s, int pos) {
    return std::clamp(pos, std::min(s->rangeLower, s->rangeUpper), std::max(s->rangeLower, s->rangeUpper));
}
} // namespace

// --- Buttons ---

BOOL CButton::Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_BUTTON, caption, style, rect, parent, id);
}
// Goes through the window procedure rather than the record, so a subclass that handles BM_GETCHECK
// decides the answer.
int CButton::GetCheck() const {
    return static_cast<int>(SendMessage(BM_GETCHECK));
}
void CButton::SetCheck(int check) {
    SendMessage(BM_SETCHECK, static_cast<WPARAM>(check));
}
// Reports the check value alone; no pushed or focus bits are mixed in.
UINT CButton::GetState() const {
    KvWndState* s = State(this);
    return s ? static_cast<UINT>(s->check) : 0;
}
void CButton::SetState(BOOL) {}
UINT CButton::GetButtonStyle() const {
    return GetStyle() & 0xFF;
}
// The button kind is the low byte of the style, so only that byte is replaced: 0x50010003 with
// style 0x09 becomes 0x50010009. The redraw argument has no effect.
void CButton::SetButtonStyle(UINT style, BOOL) {
    if (KvWndState* s = State(this)) s->style = (s->style & ~0xFFu) | (style & 0xFF);
}
// Returns the bitmap that was set before, or null. Neither handle is deleted here, so the caller
// stays responsible for both. The icon and static versions below work the same way.
HBITMAP CButton::SetBitmap(HBITMAP bitmap) {
    KvWndState* s = State(this);
    if (!s) return nullptr;
    return std::exchange(s->bitmap, bitmap);
}
HBITMAP CButton::GetBitmap() const {
    KvWndState* s = State(this);
    return s ? s->bitmap : nullptr;
}
HICON CButton::SetIcon(HICON icon) {
    KvWndState* s = State(this);
    if (!s) return nullptr;
    return std::exchange(s->icon, icon);
}
HICON CButton::GetIcon() const {
    KvWndState* s = State(this);
    return s ? s->icon : nullptr;
}

// --- Edits ---

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_EDIT, L"", style, rect, parent, id);
}
BOOL CEdit::GetModify() const {
    return SendMessage(EM_GETMODIFY) ? TRUE : FALSE;
}
void CEdit::SetModify(BOOL modified) {
    SendMessage(EM_SETMODIFY, modified ? 1 : 0);
}
void CEdit::SetLimitText(UINT max) {
    SendMessage(EM_LIMITTEXT, max);
}
// Reads the limit straight from the record, while SetLimitText sends a message; 0 also comes back
// when the window is gone.
UINT CEdit::GetLimitText() const {
    KvWndState* s = State(this);
    return s ? static_cast<UINT>(s->textLimit) : 0;
}
void CEdit::SetSel(int start, int end, BOOL) {
    SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
}
// Returns the stored values as they are, which may be negative or reversed; ReplaceSel is where
// they are put in order.
void CEdit::GetSel(int& start, int& end) const {
    KvWndState* s = State(this);
    start = s ? s->selStart : 0;
    end = s ? s->selEnd : 0;
}
// Replaces the selected text, leaves the caret behind the inserted part and tells the parent. With
// "abcdef", selection 2 to 4 and the text "XY", the result is "abXYef" with the caret at 4.
void CEdit::ReplaceSel(LPCTSTR text, BOOL) {
    KvWndState* s = State(this);
    if (!s) return;
    const int length = static_cast<int>(s->text.size());
    int a = s->selStart, b = s->selEnd;
    // A negative or too large end stands for the end of the text. For "hello", the selection 0 to
    // -1 becomes 0 to 5, the whole text, and -1 to -1 becomes an empty selection at 5, which
    // appends.
    if (a < 0 || a > length) a = length;
    if (b < 0 || b > length) b = length;
    // The ends may be stored in reverse order; without the swap, b - a would go negative and turn
    // into a huge length.
    if (a > b) std::swap(a, b);
    s->text.replace(static_cast<size_t>(a), static_cast<size_t>(b - a), text ? text : L"");
    // A limit of 0 or less means no limit. Otherwise the whole text is cut at its end, which is
    // why the caret below is also held to the new length: "abXYef" with limit 3 becomes "abX" with
    // the caret at 3.
    if (s->textLimit > 0 && static_cast<int>(s->text.size()) > s->textLimit) s->text.resize(s->textLimit);
    s->selStart = s->selEnd =
        std::min(a + static_cast<int>(text ? std::wcslen(text) : 0), static_cast<int>(s->text.size()));
    s->modified = true;
    // The parent's handler may destroy this edit, so the handle is copied first; the second
    // notification then touches neither the object nor the record. EN_UPDATE goes out before
    // EN_CHANGE, the order handlers expect.
    HWND hwnd = m_hWnd;
    KvNotifyParentCommand(hwnd, EN_UPDATE);
    KvNotifyParentCommand(hwnd, EN_CHANGE);
}
BOOL CEdit::SetReadOnly(BOOL readOnly) {
    KvWndState* s = State(this);
    if (!s) return FALSE;
    // Read-only is held twice, as a flag and as the ES_READONLY style bit. Both must change
    // together, or GetStyle and the flag would disagree.
    s->readOnly = readOnly != 0;
    if (readOnly)
        s->style |= ES_READONLY;
    else
        s->style &= ~static_cast<DWORD>(ES_READONLY);
    return TRUE;
}

// --- Statics ---

BOOL CStatic::Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_STATIC, text, style, rect, parent, id);
}
HBITMAP CStatic::SetBitmap(HBITMAP bitmap) {
    KvWndState* s = State(this);
    if (!s) return nullptr;
    return std::exchange(s->bitmap, bitmap);
}
HBITMAP CStatic::GetBitmap() const {
    KvWndState* s = State(this);
    return s ? s->bitmap : nullptr;
}
HICON CStatic::SetIcon(HICON icon) {
    KvWndState* s = State(this);
    if (!s) return nullptr;
    return std::exchange(s->icon, icon);
}
HICON CStatic::GetIcon() const {
    KvWndState* s = State(this);
    return s ? s->icon : nullptr;
}

// --- Combo boxes ---

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_COMBOBOX, L"", style, rect, parent, id);
}
int CComboBox::GetCount() const {
    return static_cast<int>(SendMessage(CB_GETCOUNT));
}
int CComboBox::GetCurSel() const {
    return static_cast<int>(SendMessage(CB_GETCURSEL));
}
// Sent as a message, so -1 travels as an all-ones WPARAM; the result is whatever the window
// procedure returns.
int CComboBox::SetCurSel(int select) {
    return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(select)));
}
namespace {
// An owner-drawn combo of variable height asks its object for each new item's height,
// as the home platform does through WM_MEASUREITEM reflected to the control.
int MeasureNewItem(HWND hwnd, int index) {
    // Passes the index through in every case, so a failed insert (-1) reaches the caller
    // unchanged.
    KvWndState* s = KvWndFind(hwnd);
    if (!s || index < 0 || !(s->style & CBS_OWNERDRAWVARIABLE)) return index;
    // Only an attached object can have an overridden MeasureItem, so no temporary one is made. If
    // the attached object is not a CComboBox, the cast gives null and the item has no height of
    // its own set here.
    auto* box = dynamic_cast<CComboBox*>(CWnd::FromHandlePermanent(hwnd));
    if (!box) return index;
    // The height field starts with the shared item height, so an override that leaves it alone
    // gives the new item that height.
    MEASUREITEMSTRUCT info{ODT_COMBOBOX,
                           s->id,
                           static_cast<UINT>(index),
                           static_cast<UINT>(s->rect.right - s->rect.left),
                           static_cast<UINT>(s->itemHeight),
                           s->items[index].data};
    box->MeasureItem(&info);
    // MeasureItem is code of the derived class and may destroy the window or delete items. The
    // record is therefore fetched again and the index checked again before the height is stored.
    if ((s = KvWndFind(hwnd)) != nullptr && index < static_cast<int>(s->items.size()))
        s->items[index].height = static_cast<int>(info.itemHeight);
    return index;
}
} // namespace

int CComboBox::AddString(LPCTSTR text) {
    KvWndState* s = State(this);
    // The style is read only when there is a record; without one, InsertText returns -1 and
    // MeasureNewItem passes that on.
    return MeasureNewItem(m_hWnd, InsertText(s, -1, text, s && (s->style & CBS_SORT)));
}
// Puts the item at the given place even in a box with CBS_SORT, so later sorted inserts can meet a
// list that is not in order.
int CComboBox::InsertString(int index, LPCTSTR text) {
    return MeasureNewItem(m_hWnd, InsertText(State(this), index, text, false));
}
int CComboBox::DeleteString(UINT index) {
    KvWndState* s = State(this);
    const int left = DeleteText(s, index);
    // The low two style bits hold the kind of combo. A drop-down list shows only its selection, so
    // losing that must also empty the text; the kinds with an edit field keep what stands there. A
    // result of 0 or more implies that s is not null.
    if (left >= 0 && s->curSel < 0 && (s->style & 0x3) == CBS_DROPDOWNLIST) ComboShowSelection(s);
    return left;
}
void CComboBox::ResetContent() {
    if (KvWndState* s = State(this)) {
        s->items.clear();
        // The selection and the shown text both come from the items, so they are cleared along
        // with them.
        s->curSel = -1;
        s->text.clear();
    }
}
int CComboBox::GetLBText(int index, LPTSTR buffer) const {
    KvWndState* s = State(this);
    if (!s || !InRange(s->items, index)) return CB_ERR;
    const std::wstring& t = s->items[index].text;
    // The buffer must have room for the text and its terminator, that is GetLBTextLen plus one; no
    // size is passed that could be checked. A null buffer just asks for the length.
    if (buffer) std::wmemcpy(buffer, t.c_str(), t.size() + 1);
    return static_cast<int>(t.size());
}
void CComboBox::GetLBText(int index, CString& text) const {
    KvWndState* s = State(this);
    // A bad index or a missing window gives an empty string, which looks the same as an item with
    // empty text.
    text = s && InRange(s->items, index) ? s->items[index].text.c_str() : L"";
}
int CComboBox::GetLBTextLen(int index) const {
    KvWndState* s = State(this);
    return s && InRange(s->items, index) ? static_cast<int>(s->items[index].text.size()) : CB_ERR;
}
int CComboBox::FindString(int startAfter, LPCTSTR text) const {
    return FindText(State(this), startAfter, text, false);
}
int CComboBox::FindStringExact(int startAfter, LPCTSTR text) const {
    return FindText(State(this), startAfter, text, true);
}
// Selects by prefix, not by whole text: "Re" finds "Red". When nothing matches, the current
// selection stays as it was.
int CComboBox::SelectString(int startAfter, LPCTSTR text) {
    const int index = FindString(startAfter, text);
    if (index < 0) return CB_ERR;
    return SetCurSel(index);
}
int CComboBox::SetItemData(int index, DWORD_PTR data) {
    KvWndState* s = State(this);
    if (!s || !InRange(s->items, index)) return CB_ERR;
    s->items[index].data = data;
    return 0;
}
DWORD_PTR CComboBox::GetItemData(int index) const {
    KvWndState* s = State(this);
    // The error value is -1 converted to DWORD_PTR, so an item whose data has all bits set looks
    // the same as a failure.
    return s && InRange(s->items, index) ? s->items[index].data : static_cast<DWORD_PTR>(CB_ERR);
}
int CComboBox::SetDroppedWidth(UINT width) {
    KvWndState* s = State(this);
    if (!s) return CB_ERR;
    // The list is never narrower than the box itself.
    const int boxWidth = s->rect.right - s->rect.left;
    // A box 100 wide that is asked for 60 stores and returns 100.
    s->droppedWidth = std::max(static_cast<int>(width), boxWidth);
    return s->droppedWidth;
}
int CComboBox::GetDroppedWidth() const {
    KvWndState* s = State(this);
    if (!s) return CB_ERR;
    // The box may have been resized since the width was stored, so the minimum is applied again on
    // reading.
    return std::max(s->droppedWidth, static_cast<int>(s->rect.right - s->rect.left));
}
void CComboBox::SetHorizontalExtent(UINT extent) {
    if (KvWndState* s = State(this)) s->horizontalExtent = static_cast<int>(extent);
}
UINT CComboBox::GetHorizontalExtent() const {
    KvWndState* s = State(this);
    return s ? static_cast<UINT>(s->horizontalExtent) : 0;
}
void CComboBox::ShowDropDown(BOOL show) {
    SendMessage(CB_SHOWDROPDOWN, show ? 1 : 0);
}
BOOL CComboBox::GetDroppedState() const {
    KvWndState* s = State(this);
    return s && s->droppedState ? TRUE : FALSE;
}
// The index picks one of three heights: -1 is the selection field, an existing item of a
// variable-height box has its own, and other indexes from 0 up set the height shared by the items.
// Indexes below -1 and heights above 255 are refused.
int CComboBox::SetItemHeight(int index, UINT height) {
    KvWndState* s = State(this);
    if (!s || height > 255) return CB_ERR;
    if (index == -1)
        s->selectionHeight = static_cast<int>(height);
    else if ((s->style & CBS_OWNERDRAWVARIABLE) && InRange(s->items, index))
        s->items[index].height = static_cast<int>(height);
    else if (index >= 0)
        s->itemHeight = static_cast<int>(height);
    else
        return CB_ERR;
    return 0;
}
int CComboBox::GetItemHeight(int index) const {
    KvWndState* s = State(this);
    if (!s) return CB_ERR;
    if (index == -1) return s->selectionHeight;
    // A stored height of 0 or less means the item has none of its own, so the shared height is
    // used.
    if ((s->style & CBS_OWNERDRAWVARIABLE) && InRange(s->items, index) && s->items[index].height > 0)
        return s->items[index].height;
    return s->itemHeight;
}
BOOL CComboBox::SetEditSel(int start, int end) {
    KvWndState* s = State(this);
    if (!s) return FALSE;
    // Stored without a check against the text length, so readers of the selection have to limit it
    // themselves.
    s->selStart = start;
    s->selEnd = end;
    return TRUE;
}
BOOL CComboBox::LimitText(int max) {
    KvWndState* s = State(this);
    if (!s) return FALSE;
    s->textLimit = max;
    return TRUE;
}
int CComboBox::GetTopIndex() const {
    KvWndState* s = State(this);
    return s ? s->topIndex : CB_ERR;
}
int CComboBox::SetTopIndex(int index) {
    KvWndState* s = State(this);
    if (!s || !InRange(s->items, index)) return CB_ERR;
    s->topIndex = index;
    return 0;
}

// --- List boxes ---

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_LISTBOX, L"", style, rect, parent, id);
}
int CListBox::GetCount() const {
    return static_cast<int>(SendMessage(LB_GETCOUNT));
}
int CListBox::GetCurSel() const {
    return static_cast<int>(SendMessage(LB_GETCURSEL));
}
int CListBox::SetCurSel(int select) {
    return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(select)));
}
int CListBox::AddString(LPCTSTR text) {
    KvWndState* s = State(this);
    // LBS_SORT decides between a sorted insert and an append; without a record the style is not
    // read and InsertText returns -1.
    return InsertText(s, -1, text, s && (s->style & LBS_SORT));
}
int CListBox::InsertString(int index, LPCTSTR text) {
    return InsertText(State(this), index, text, false);
}
int CListBox::DeleteString(UINT index) {
    // A negative argument converts to a large unsigned value and fails in DeleteText with -1.
    return DeleteText(State(this), index);
}
void CListBox::ResetContent() {
    if (KvWndState* s = State(this)) {
        s->items.clear();
        s->curSel = -1;
        // The multiple selection holds item indexes, which would point at nothing once the items
        // are gone.
        s->multiSel.clear();
    }
}
void CListBox::GetText(int index, CString& text) const {
    KvWndState* s = State(this);
    text = s && InRange(s->items, index) ? s->items[index].text.c_str() : L"";
}
int CListBox::GetTextLen(int index) const {
    KvWndState* s = State(this);
    return s && InRange(s->items, index) ? static_cast<int>(s->items[index].text.size()) : LB_ERR;
}
int CListBox::FindString(int startAfter, LPCTSTR text) const {
    return FindText(State(this), startAfter, text, false);
}
int CListBox::FindStringExact(int startAfter, LPCTSTR text) const {
    return FindText(State(this), startAfter, text, true);
}
int CListBox::SelectString(int startAfter, LPCTSTR text) {
    const int index = FindString(startAfter, text);
    return index < 0 ? LB_ERR : SetCurSel(index);
}
int CListBox::SetItemData(int index, DWORD_PTR data) {
    KvWndState* s = State(this);
    if (!s || !InRange(s->items, index)) return LB_ERR;
    s->items[index].data = data;
    return 0;
}
DWORD_PTR CListBox::GetItemData(int index) const {
    KvWndState* s = State(this);
    return s && InRange(s->items, index) ? s->items[index].data : static_cast<DWORD_PTR>(LB_ERR);
}
int CListBox::GetSel(int index) const {
    KvWndState* s = State(this);
    if (!s || !InRange(s->items, index)) return LB_ERR;
    // Lists with multiple or extended selection keep their state in multiSel, the others in
    // curSel; the style decides which of the two counts.
    if (s->style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL))
        return std::count(s->multiSel.begin(), s->multiSel.end(), index) ? 1 : 0;
    return s->curSel == index ? 1 : 0;
}
// Works only for multiple and extended selection and returns LB_ERR for other lists, where
// SetCurSel applies.
int CListBox::SetSel(int index, BOOL select) {
    KvWndState* s = State(this);
    if (!s || !(s->style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL))) return LB_ERR;
    auto& sel = s->multiSel;
    // Index -1 addresses the whole list. Clearing first keeps "select all" from adding items a
    // second time.
    if (index == -1) {
        sel.clear();
        if (select) {
            for (int i = 0; i < static_cast<int>(s->items.size()); ++i)
                sel.push_back(i);
        }
        return 0;
    }
    if (!InRange(s->items, index)) return LB_ERR;
    // Removing the index before adding it keeps it unique when an item is selected twice. The sort
    // below keeps the indexes ascending, the order in which GetSelItems hands them out.
    sel.erase(std::remove(sel.begin(), sel.end(), index), sel.end());
    if (select) sel.push_back(index);
    std::sort(sel.begin(), sel.end());
    return 0;
}
int CListBox::GetSelCount() const {
    KvWndState* s = State(this);
    if (!s || !(s->style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL))) return LB_ERR;
    return static_cast<int>(s->multiSel.size());
}
int CListBox::GetSelItems(int maxItems, LPINT items) const {
    KvWndState* s = State(this);
    if (!s || !items || !(s->style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL))) return LB_ERR;
    // Copies no more than the caller has room for and returns the number copied. With items 1, 4
    // and 6 selected and room for two, the caller gets 1 and 4 and the result 2.
    const int n = std::min(maxItems, static_cast<int>(s->multiSel.size()));
    for (int i = 0; i < n; ++i)
        items[i] = s->multiSel[i];
    return n;
}
int CListBox::GetTopIndex() const {
    KvWndState* s = State(this);
    return s ? s->topIndex : LB_ERR;
}
int CListBox::SetTopIndex(int index) {
    KvWndState* s = State(this);
    if (!s || !InRange(s->items, index)) return LB_ERR;
    s->topIndex = index;
    return 0;
}

// --- Spin buttons ---

BOOL CSpinButtonCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    if (!CWnd::Create(UPDOWN_CLASS, L"", style, rect, parent, id)) return FALSE;
    KvWndState* s = State(this);
    // An automatic buddy is the control created just before.
    if ((style & UDS_AUTOBUDDY) && s->parent) {
        auto& siblings = KvWndFind(s->parent)->children;
        auto self = std::find(siblings.begin(), siblings.end(), m_hWnd);
        // The parent's children stand in creation order, so the entry before this one is the
        // previous control. A spin that is the first child has none, and its buddy is left alone.
        if (self != siblings.begin()) s->buddy = *(self - 1);
    }
    return TRUE;
}
void CSpinButtonCtrl::SetRange(short lower, short upper) {
    SetRange32(lower, upper);
}
void CSpinButtonCtrl::SetRange32(int lower, int upper) {
    KvWndState* s = State(this);
    if (!s) return;
    s->rangeLower = lower;
    s->rangeUpper = upper;
    // A position outside the new range is pulled in at once. The buddy's text is not rewritten
    // here; that happens in SetPos.
    s->pos = ClampToRange(s, s->pos);
}
void CSpinButtonCtrl::GetRange(int& lower, int& upper) const {
    KvWndState* s = State(this);
    lower = s ? s->rangeLower : 0;
    upper = s ? s->rangeUpper : 0;
}
// Returns the position before the change. The buddy is written after clamping, so with range 0 to
// 10 a call with 15 stores and shows 10.
int CSpinButtonCtrl::SetPos(int pos) {
    KvWndState* s = State(this);
    if (!s) return 0;
    const int old = s->pos;
    s->pos = ClampToRange(s, pos);
    ShowBuddyPosition(s);
    return old;
}
int CSpinButtonCtrl::GetPos() const {
    KvWndState* s = State(this);
    return s ? s->pos : 0;
}
int CSpinButtonCtrl::GetPos32(LPBOOL error) const {
    // The error flag is set only when the window has no record; it tells that case apart from a
    // real position 0.
    if (error) *error = State(this) ? FALSE : TRUE;
    return GetPos();
}
CWnd* CSpinButtonCtrl::SetBuddy(CWnd* buddy) {
    KvWndState* s = State(this);
    if (!s) return nullptr;
    // The old buddy is fetched before it is overwritten. It may be a temporary object, which
    // callers should not keep. A null buddy detaches the current one.
    CWnd* old = CWnd::FromHandle(s->buddy);
    s->buddy = buddy ? buddy->m_hWnd : nullptr;
    return old;
}
CWnd* CSpinButtonCtrl::GetBuddy() const {
    KvWndState* s = State(this);
    return s ? CWnd::FromHandle(s->buddy) : nullptr;
}
int CSpinButtonCtrl::SetBase(int base) {
    KvWndState* s = State(this);
    // Only decimal and hexadecimal are accepted; 0 reports a refusal, otherwise the previous base
    // is returned. The buddy's text changes with the next SetPos.
    if (!s || (base != 10 && base != 16)) return 0;
    return std::exchange(s->base, base);
}
UINT CSpinButtonCtrl::GetBase() const {
    KvWndState* s = State(this);
    return s ? static_cast<UINT>(s->base) : 0;
}

// --- Progress bars ---

BOOL CProgressCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(PROGRESS_CLASS, L"", style, rect, parent, id);
}
void CProgressCtrl::SetRange(short lower, short upper) {
    SetRange32(lower, upper);
}
void CProgressCtrl::SetRange32(int lower, int upper) {
    SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(lower), upper);
    // Clamping has to come after the message, because ClampToRange reads the limits from the
    // record. The record is looked up only after the send, as handlers may have run in between.
    if (KvWndState* s = State(this)) s->pos = ClampToRange(s, s->pos);
}
void CProgressCtrl::GetRange(int& lower, int& upper) const {
    KvWndState* s = State(this);
    lower = s ? s->rangeLower : 0;
    upper = s ? s->rangeUpper : 0;
}
int CProgressCtrl::SetPos(int pos) {
    return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(pos)));
}
int CProgressCtrl::GetPos() const {
    KvWndState* s = State(this);
    return s ? s->pos : 0;
}
int CProgressCtrl::OffsetPos(int delta) {
    // Reads the position from the record but sets it through the message, so the result is
    // whatever SetPos returns.
    return SetPos(GetPos() + delta);
}
int CProgressCtrl::SetStep(int step) {
    KvWndState* s = State(this);
    return s ? std::exchange(s->step, step) : 0;
}
int CProgressCtrl::StepIt() {
    KvWndState* s = State(this);
    if (!s) return 0;
    const int old = s->pos;
    // Stepping past the end starts again at the beginning, as at home.
    int next = s->pos + s->step;
    // With range 0 to 100 and step 10, position 95 would reach 105 and goes back to 0, while 90
    // goes to 100 and stays there. The overshoot is not carried over.
    if (next > std::max(s->rangeLower, s->rangeUpper)) next = std::min(s->rangeLower, s->rangeUpper);
    s->pos = next;
    return old;
}

// --- Status bars ---

BOOL CStatusBarCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(STATUSCLASSNAME, L"", style, rect, parent, id);
}
BOOL CStatusBarCtrl::SetParts(int count, int* widths) {
    return SendMessage(SB_SETPARTS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(widths)) ? TRUE
                                                                                                  : FALSE;
}
int CStatusBarCtrl::GetParts(int count, int* widths) const {
    KvWndState* s = State(this);
    if (!s) return 0;
    const int n = static_cast<int>(s->parts.size());
    // Copies at most count entries but returns the full number of parts, so a call with null
    // widths can be used to ask how large the array must be.
    for (int i = 0; widths && i < std::min(count, n); ++i)
        widths[i] = s->parts[i];
    return n;
}
BOOL CStatusBarCtrl::SetText(LPCTSTR text, int pane, int type) {
    // The pane number shares one WPARAM with the drawing type: the pane in the low byte, the type
    // in the next. Pane 2 with type 0x0100 is sent as 0x0102; a pane above 255 would spill into
    // the type.
    if (pane < 0 || pane > 255) return FALSE;
    return SendMessage(SB_SETTEXTW, static_cast<WPARAM>(pane | (type & 0xFF00)),
                       reinterpret_cast<LPARAM>(text))
               ? TRUE
               : FALSE;
}
CString CStatusBarCtrl::GetText(int pane, int* type) const {
    // The type is always reported as 0, and it is set before the checks, so it is valid for a bad
    // pane too.
    if (type) *type = 0;
    KvWndState* s = State(this);
    if (!s || pane < 0 || pane >= static_cast<int>(s->items.size())) return CString();
    return CString(s->items[pane].text.c_str());
}
int CStatusBarCtrl::GetTextLength(int pane, int* type) const {
    return GetText(pane, type).GetLength();
}
// Computes a pane's rectangle from parts, whose entries are right edges rather than widths. A
// negative edge means the right end of the bar. In a bar 300 wide with parts 100, 200 and -1, pane
// 2 runs from 200 to 300.
BOOL CStatusBarCtrl::GetRect(int pane, LPRECT rect) const {
    KvWndState* s = State(this);
    if (!s || !rect) return FALSE;
    const int n = static_cast<int>(s->parts.size());
    // A bar without parts counts as a single pane over its full width, hence the minimum of 1.
    if (pane < 0 || pane >= std::max(n, 1)) return FALSE;
    const int width = s->rect.right - s->rect.left, height = s->rect.bottom - s->rect.top;
    auto edge = [&](int i) { return n == 0 || s->parts[i] < 0 ? width : static_cast<int>(s->parts[i]); };
    rect->left = pane == 0 ? 0 : edge(pane - 1);
    rect->right = edge(pane);
    rect->top = 0;
    rect->bottom = height;
    return TRUE;
}
void CStatusBarCtrl::SetMinHeight(int) {}
BOOL CStatusBarCtrl::SetSimple(BOOL) {
    return TRUE;
}

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id) {
    CRect area(0, 0, 0, 20);
    if (parent) {
        parent->GetClientRect(&area);
        // The bar is a strip 20 high at the bottom of the parent's client area: a client height of
        // 200 gives a top of 180. Without a parent the rectangle has no width.
        area.top = area.bottom - 20;
    }
    return CStatusBarCtrl::Create(style | WS_CHILD, area, parent, id);
}
// Rebuilds the panes from a list of string ids, dropping earlier texts and parts. The id is kept
// as the item's data, which is what CommandToIndex searches.
BOOL CStatusBar::SetIndicators(const UINT* ids, int count) {
    KvWndState* s = State(this);
    if (!s || count < 0 || (count > 0 && !ids)) return FALSE;
    s->items.assign(static_cast<size_t>(count), KvTextItem{});
    s->parts.clear();
    const int width = s->rect.right - s->rect.left;
    for (int i = 0; i < count; ++i) {
        s->items[i].data = ids[i];
        std::wstring text;
        // Id 0 marks a pane without a resource string; its text starts empty.
        if (ids[i]) KvModuleString(AfxGetResourceHandle(), ids[i], text);
        s->items[i].text = text;
        // Spreads the right edges evenly and lets the last pane reach the end: width 300 with
        // three panes gives 100, 200 and -1. The fixed edges come from the width at this moment
        // and do not follow a later resize.
        s->parts.push_back(i + 1 == count ? -1 : width * (i + 1) / count);
    }
    return TRUE;
}
BOOL CStatusBar::SetPaneText(int index, LPCTSTR text, BOOL) {
    return SetText(text, index, 0);
}
CString CStatusBar::GetPaneText(int index) const {
    return GetText(index);
}
void CStatusBar::GetItemRect(int index, LPRECT rect) const {
    GetRect(index, rect);
}
int CStatusBar::CommandToIndex(UINT id) const {
    KvWndState* s = State(this);
    if (!s) return -1;
    for (size_t i = 0; i < s->items.size(); ++i) {
        // The first pane with the id wins, so for repeated ids, such as several 0 panes, the
        // leftmost is returned.
        if (s->items[i].data == id) return static_cast<int>(i);
    }
    return -1;
}

// --- Tool tips ---

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style) {
    return CreateEx(0, TOOLTIPS_CLASS, L"", style | WS_POPUP, 0, 0, 0, 0, parent ? parent->m_hWnd : nullptr,
                    0);
}
BOOL CToolTipCtrl::AddTool(CWnd* wnd, LPCTSTR text, LPCRECT, UINT_PTR) {
    KvWndState* s = State(this);
    if (!s || !wnd) return FALSE;
    // Tools are identified by window handle alone; the rectangle and id arguments are not used.
    // Adding the same window twice makes two entries.
    s->tools.emplace_back(wnd->m_hWnd, text ? text : L"");
    return TRUE;
}
BOOL CToolTipCtrl::AddTool(CWnd* wnd, UINT textId, LPCRECT rect, UINT_PTR id) {
    std::wstring text;
    KvModuleString(AfxGetResourceHandle(), textId, text);
    return AddTool(wnd, text.c_str(), rect, id);
}
void CToolTipCtrl::DelTool(CWnd* wnd, UINT_PTR) {
    KvWndState* s = State(this);
    if (!s || !wnd) return;
    auto& t = s->tools;
    // Removes each entry of the window, so one call also undoes repeated AddTool calls.
    t.erase(std::remove_if(t.begin(), t.end(), [&](auto& e) { return e.first == wnd->m_hWnd; }), t.end());
}
void CToolTipCtrl::UpdateTipText(LPCTSTR text, CWnd* wnd, UINT_PTR) {
    KvWndState* s = State(this);
    if (!s || !wnd) return;
    for (auto& e : s->tools) {
        if (e.first == wnd->m_hWnd) e.second = text ? text : L"";
    }
}
void CToolTipCtrl::GetText(CString& text, CWnd* wnd, UINT_PTR) const {
    text.Empty();
    KvWndState* s = State(this);
    if (!s || !wnd) return;
    for (auto& e : s->tools) {
        // The loop does not stop at a match, so with several entries for one window the last added
        // text is returned. Without an entry the text stays empty.
        if (e.first == wnd->m_hWnd) text = e.second.c_str();
    }
}
int CToolTipCtrl::GetToolCount() const {
    KvWndState* s = State(this);
    return s ? static_cast<int>(s->tools.size()) : 0;
}
void CToolTipCtrl::Activate(BOOL activate) {
    if (KvWndState* s = State(this)) s->tipActive = activate != 0;
}
int CToolTipCtrl::SetMaxTipWidth(int width) {
    KvWndState* s = State(this);
    // The tip width shares the record's droppedWidth field, which combo boxes use for their list.
    // The two do not clash, as each window has its own record.
    return s ? std::exchange(s->droppedWidth, width) : 0;
}

// --- Tab controls ---

BOOL CTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_TABCONTROL, L"", style, rect, parent, id);
}
LONG CTabCtrl::InsertItem(int index, LPCTSTR text) {
    KvWndState* s = State(this);
    if (!s) return -1;
    // An index out of range is moved to the nearest end instead of failing: with two tabs, -1
    // inserts at 0 and 10 at 2. The returned index is the one really used.
    index = std::clamp(index, 0, static_cast<int>(s->items.size()));
    s->items.insert(s->items.begin() + index, KvTextItem{text ? text : L"", 0, -1});
    // A control without a selection selects tab 0, so the first tab added becomes current.
    // Otherwise the selection follows its tab: with tab 1 current, an insert at 0 makes it 2.
    if (s->curSel < 0)
        s->curSel = 0;
    else if (s->curSel >= index && s->items.size() > 1)
        ++s->curSel;
    return index;
}
BOOL CTabCtrl::DeleteItem(int index) {
    KvWndState* s = State(this);
    if (!s || !InRange(s->items, index)) return FALSE;
    s->items.erase(s->items.begin() + index);
    if (s->curSel == index)
        s->curSel = s->items.empty() ? -1 : std::min(index, static_cast<int>(s->items.size()) - 1);
    else if (s->curSel > index)
        --s->curSel;
    return TRUE;
}
BOOL CTabCtrl::DeleteAllItems() {
    KvWndState* s = State(this);
    if (!s) return FALSE;
    s->items.clear();
    s->curSel = -1;
    return TRUE;
}
int CTabCtrl::GetItemCount() const {
    KvWndState* s = State(this);
    return s ? static_cast<int>(s->items.size()) : 0;
}
int CTabCtrl::GetCurSel() const {
    KvWndState* s = State(this);
    return s ? s->curSel : -1;
}
int CTabCtrl::SetCurSel(int index) {
    KvWndState* s = State(this);
    if (!s || !InRange(s->items, index)) return -1;
    // Returns the previous tab, so -1 can mean either a failure or that nothing was selected
    // before. No notification is sent to the parent.
    return std::exchange(s->curSel, index);
}
CString CTabCtrl::GetItemText(int index) const {
    KvWndState* s = State(this);
    return s && InRange(s->items, index) ? CString(s->items[index].text.c_str()) : CString();
}
BOOL CTabCtrl::SetItemText(int index, LPCTSTR text) {
    KvWndState* s = State(this);
    if (!s || !InRange(s->items, index)) return FALSE;
    s->items[index].text = text ? text : L"";
    return TRUE;
}

// --- Header controls: the columns of the list they belong to ---

namespace {
// A header that its parent's record names as its own works on the parent's columns, so the list
// and its header share one set of data. A header standing alone keeps the columns in its own
// record.
KvWndState* ColumnOwner(const CWnd* header) {
    KvWndState* s = State(header);
    if (!s) return nullptr;
    KvWndState* parent = KvWndFind(s->parent);
    return parent && parent->header == s->hwnd ? parent : s;
}
} // namespace

BOOL CHeaderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_HEADER, L"", style, rect, parent, id);
}
int CHeaderCtrl::GetItemCount() const {
    KvWndState* s = ColumnOwner(this);
    return s ? static_cast<int>(s->columns.size()) : -1;
}
// Fills only the fields that the caller's mask asks for and leaves the others untouched.
BOOL CHeaderCtrl::GetItem(int index, HDITEM* item) const {
    KvWndState* s = ColumnOwner(this);
    if (!s || !item || index < 0 || index >= static_cast<int>(s->columns.size())) return FALSE;
    const KvListColumn& c = s->columns[index];
    if (item->mask & HDI_WIDTH) item->cxy = c.width;
    // SetItem and InsertItem store just the alignment bits, so the string flag is added back on
    // reading.
    if (item->mask & HDI_FORMAT) item->fmt = c.format | HDF_STRING;
    if ((item->mask & HDI_TEXT) && item->pszText && item->cchTextMax > 0) {
        // One place is reserved for the terminator: with cchTextMax 4, "Width" is copied as "Wid".
        // Longer text is cut without an error.
        const size_t n = std::min(c.text.size(), static_cast<size_t>(item->cchTextMax - 1));
        std::wmemcpy(item->pszText, c.text.c_str(), n);
        item->pszText[n] = 0;
    }
    if (item->mask & HDI_IMAGE) item->iImage = c.image;
    if (item->mask & HDI_ORDER) {
        auto it = std::find(s->columnOrder.begin(), s->columnOrder.end(), index);
        // The order is the column's place on screen, found by searching columnOrder: with 2, 0, 1,
        // column 0 is at place 1. A column that is not listed reports its own index.
        item->iOrder = it == s->columnOrder.end() ? index : static_cast<int>(it - s->columnOrder.begin());
    }
    return TRUE;
}
BOOL CHeaderCtrl::SetItem(int index, HDITEM* item) {
    KvWndState* s = ColumnOwner(this);
    if (!s || !item || index < 0 || index >= static_cast<int>(s->columns.size())) return FALSE;
    KvListColumn& c = s->columns[index];
    if (item->mask & HDI_WIDTH) c.width = item->cxy;
    // The mask keeps the alignment, held in the low two bits, and drops the other format flags.
    if (item->mask & HDI_FORMAT) c.format = item->fmt & 0x3;
    if (item->mask & HDI_TEXT) c.text = item->pszText ? item->pszText : L"";
    if (item->mask & HDI_IMAGE) c.image = item->iImage;
    return TRUE;
}
int CHeaderCtrl::InsertItem(int index, HDITEM* item) {
    KvWndState* s = ColumnOwner(this);
    if (!s || !item || index < 0) return -1;
    index = std::min(index, static_cast<int>(s->columns.size()));
    KvListColumn c;
    if (item->mask & HDI_WIDTH) c.width = item->cxy;
    if (item->mask & HDI_FORMAT) c.format = item->fmt & 0x3;
    if (item->mask & HDI_TEXT) c.text = item->pszText ? item->pszText : L"";
    s->columns.insert(s->columns.begin() + index, c);
    // columnOrder holds column indexes, so those from the insertion point on must rise before the
    // new one goes in. With order 1, 0, an insert at 1 first gives 2, 0 and then 2, 1, 0.
    for (int& o : s->columnOrder) {
        if (o >= index) ++o;
    }
    s->columnOrder.insert(s->columnOrder.begin() + std::min(index, static_cast<int>(s->columnOrder.size())),
                          index);
    return index;
}
BOOL CHeaderCtrl::DeleteItem(int index) {
    KvWndState* s = ColumnOwner(this);
    if (!s || index < 0 || index >= static_cast<int>(s->columns.size())) return FALSE;
    s->columns.erase(s->columns.begin() + index);
    auto& order = s->columnOrder;
    // The deleted column leaves the order first, then the higher indexes close the gap: deleting
    // column 0 from 2, 0, 1 gives 2, 1 and finally 1, 0. Shifting first would turn column 1 into 0
    // and remove it as well.
    order.erase(std::remove(order.begin(), order.end(), index), order.end());
    for (int& o : order) {
        if (o > index) --o;
    }
    return TRUE;
}
BOOL CHeaderCtrl::GetOrderArray(LPINT order, int count) const {
    KvWndState* s = ColumnOwner(this);
    if (!s || !order) return FALSE;
    const int n = static_cast<int>(s->columns.size());
    // A negative count stands for all columns; any other count must match exactly. The array must
    // have room for one int per column in either case.
    if (count < 0) count = n;
    if (count != n) return FALSE;
    for (int i = 0; i < n; ++i)
        order[i] = i < static_cast<int>(s->columnOrder.size()) ? s->columnOrder[i] : i;
    return TRUE;
}
BOOL CHeaderCtrl::SetOrderArray(int count, LPINT order) {
    KvWndState* s = ColumnOwner(this);
    if (!s || !order || count != static_cast<int>(s->columns.size())) return FALSE;
    std::vector<int> next(order, order + count);
    // A sorted copy must read 0, 1, 2 and so on, which rules out duplicates, gaps and indexes out
    // of range. The check comes before the assignment, so a refused order leaves the old one in
    // force; GetItemRect uses these values to index the columns.
    std::vector<int> check = next;
    std::sort(check.begin(), check.end());
    for (int i = 0; i < count; ++i) {
        if (check[i] != i) return FALSE; // not a permutation
    }
    s->columnOrder = next;
    return TRUE;
}
BOOL CHeaderCtrl::GetItemRect(int index, LPRECT rect) const {
    KvWndState* s = ColumnOwner(this);
    KvWndState* self = State(this);
    if (!s || !self || !rect || index < 0 || index >= static_cast<int>(s->columns.size())) return FALSE;
    // The left edge is the sum of the widths shown before this column. With widths 50, 60, 70 and
    // order 2, 0, 1, column 0 starts at 70 and ends at 120. The height comes from the header's own
    // record, because s may be the list.
    int left = 0;
    for (size_t k = 0; k < s->columns.size(); ++k) {
        const int column = k < s->columnOrder.size() ? s->columnOrder[k] : static_cast<int>(k);
        if (column == index) break;
        left += s->columns[column].width;
    }
    *rect = RECT{left, 0, left + s->columns[index].width, self->rect.bottom - self->rect.top};
    return TRUE;
}

// --- Image lists ---

namespace {
// Stands for an image list by its size and count alone; no pixels are kept. The owner is the
// object that created the list, while temporary is a wrapper the record itself owns, made on
// demand by FromHandle.
struct ImageListRecord {
    int cx = 0, cy = 0, count = 0;
    CImageList* owner = nullptr;
    std::unique_ptr<CImageList> temporary;
};
std::map<HIMAGELIST, ImageListRecord>& ImageLists() {
    // Being local to the function, the map is built on first use, so image lists created during
    // static initialisation find it ready.
    static std::map<HIMAGELIST, ImageListRecord> lists;
    return lists;
}
UINT_PTR nextImageList = 0x30000;
} // namespace

CImageList::~CImageList() {
    auto& lists = ImageLists();
    auto it = lists.find(m_hImageList);
    // Only the owner takes the list down. A temporary wrapper carries the same handle, and its end
    // must not delete a list it merely refers to.
    if (it != lists.end() && it->second.owner == this) DeleteImageList();
}

CImageList* CImageList::FromHandle(HIMAGELIST list) {
    auto& lists = ImageLists();
    auto it = lists.find(list);
    if (it == lists.end()) return nullptr;
    // The creating object is preferred; otherwise one wrapper is made and reused, so repeated
    // calls give the same pointer. It lives until the list is deleted and must not be freed by the
    // caller.
    if (it->second.owner) return it->second.owner;
    if (!it->second.temporary) {
        it->second.temporary = std::make_unique<CImageList>();
        it->second.temporary->m_hImageList = list;
    }
    return it->second.temporary.get();
}

BOOL CImageList::Create(int cx, int cy, UINT, int initial, int) {
    // An object that already holds a list refuses to create another, which would lose the first
    // handle; DeleteImageList has to come first.
    if (m_hImageList || cx <= 0 || cy <= 0) return FALSE;
    // Handles come from a rising counter, so a deleted list's value is not handed to the next one,
    // and a stale handle is not found in the map.
    nextImageList += 4;
    m_hImageList = reinterpret_cast<HIMAGELIST>(nextImageList);
    ImageListRecord& r = ImageLists()[m_hImageList];
    r.cx = cx;
    r.cy = cy;
    r.count = 0;
    r.owner = this;
    (void)initial;
    return TRUE;
}

BOOL CImageList::Create(UINT bitmapId, int cx, int grow, COLORREF mask) {
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(bitmapId)) return FALSE;
    BITMAP info{};
    bitmap.GetBitmap(&info);
    // The image height is taken from the bitmap, with the width as a fallback for a bitmap that
    // reports none. The local bitmap may go at return, since Add only measures it.
    if (!Create(cx, info.bmHeight > 0 ? info.bmHeight : cx, ILC_COLOR24 | ILC_MASK, 0, grow)) return FALSE;
    Add(&bitmap, mask);
    return TRUE;
}

BOOL CImageList::DeleteImageList() {
    auto& lists = ImageLists();
    auto it = lists.find(m_hImageList);
    if (it == lists.end()) return FALSE;
    // The wrapper is moved out so that it dies at the end of this function, after the map entry is
    // gone. Its destructor searches the same map, which must not happen in the middle of the
    // erase. It also keeps this alive until the end when the call comes through the wrapper
    // itself.
    std::unique_ptr<CImageList> temporary = std::move(it->second.temporary);
    lists.erase(it);
    m_hImageList = nullptr;
    return TRUE;
}

int CImageList::Add(CBitmap* bitmap, CBitmap*) {
    return Add(bitmap, static_cast<COLORREF>(CLR_NONE));
}

int CImageList::Add(CBitmap* bitmap, COLORREF) {
    auto& lists = ImageLists();
    auto it = lists.find(m_hImageList);
    if (it == lists.end() || !bitmap) return -1;
    BITMAP info{};
    const int added =
        bitmap->GetBitmap(&info) && info.bmWidth >= it->second.cx ? info.bmWidth / it->second.cx : 1;
    const int first = it->second.count;
    it->second.count += added;
    // Returns the index of the first new image, which is the count before the addition.
    return first;
}

int CImageList::Add(HICON) {
    auto& lists = ImageLists();
    auto it = lists.find(m_hImageList);
    if (it == lists.end()) return -1;
    return it->second.count++;
}

BOOL CImageList::Remove(int index) {
    auto& lists = ImageLists();
    auto it = lists.find(m_hImageList);
    if (it == lists.end()) return FALSE;
    if (index == -1) {
        it->second.count = 0;
        return TRUE;
    }
    if (index < 0 || index >= it->second.count) return FALSE;
    // Only the count drops, as no pictures are stored; images behind the removed one thereby move
    // down by one index.
    --it->second.count;
    return TRUE;
}

BOOL CImageList::Replace(int index, HICON) {
    // Nothing is stored, so this only checks the index; an object without a list has count 0 and
    // fails for any index.
    return index >= 0 && index < GetImageCount() ? TRUE : FALSE;
}

int CImageList::GetImageCount() const {
    auto& lists = ImageLists();
    auto it = lists.find(m_hImageList);
    return it == lists.end() ? 0 : it->second.count;
}

BOOL CImageList::SetImageCount(UINT count) {
    auto& lists = ImageLists();
    auto it = lists.find(m_hImageList);
    if (it == lists.end()) return FALSE;
    it->second.count = static_cast<int>(count);
    return TRUE;
}

BOOL CImageList::GetIconSize(int* cx, int* cy) const {
    auto& lists = ImageLists();
    auto it = lists.find(m_hImageList);
    // Both pointers are required; if either is null, neither value is written.
    if (it == lists.end() || !cx || !cy) return FALSE;
    *cx = it->second.cx;
    *cy = it->second.cy;
    return TRUE;
}
