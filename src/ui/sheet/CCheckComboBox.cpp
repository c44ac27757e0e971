/*
 * Turns a combo box into a multiple choice by keeping check states in the item data and handling
 * clicks and the space key of the drop-down list itself. OnCtlColor catches the list box's handle
 * and puts ListBoxProc in front of its procedure, and OnDropDown makes the combo the one this
 * static procedure serves. A toggle goes through SetCheck, which marks the joined text as out of
 * date; BuildText rebuilds it when the window text is asked for or the closed field is drawn.
 */
#include "ui/sheet/CCheckComboBox.h"

#include <cwctype>

namespace {
// The list box of the combo opened last is served by ListBoxProc on its behalf.
CCheckComboBox* s_current = nullptr;
// The procedure ListBoxProc replaced; one value serves the list boxes of all these combos.
WNDPROC s_previousListProc = nullptr;

constexpr UINT kVkSpace = 0x20;
}

BEGIN_MESSAGE_MAP(CCheckComboBox, CComboBox)
ON_WM_CTLCOLOR()
ON_MESSAGE(WM_GETTEXT, &CCheckComboBox::OnGetText)
ON_MESSAGE(WM_GETTEXTLENGTH, &CCheckComboBox::OnGetTextLength)
ON_CONTROL_REFLECT(CBN_DROPDOWN, &CCheckComboBox::OnDropDown)
END_MESSAGE_MAP()

CCheckComboBox::~CCheckComboBox() {
    // Without this ListBoxProc would go on using a destroyed combo.
    if (s_current == this) s_current = nullptr;
}

CCheckComboBox* CCheckComboBox::Current() {
    return s_current;
}

BOOL CCheckComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    // The caller's type bits are cleared first, so CBS_DROPDOWN cannot survive; CBS_HASSTRINGS
    // lets GetLBText return strings although the items are owner-drawn.
    return CComboBox::Create((style & ~kStyleMask) | kStyles, rect, parent, id);
}

int CCheckComboBox::SetCheck(int index, int state) {
    const int result = SetItemData(index, static_cast<DWORD_PTR>(state));
    // A failed call returns CB_ERR (-1) and leaves the cached text valid. The repaint covers the
    // combo's own window, not the rows of the open list.
    if (result >= 0) {
        m_textValid = false;
        Invalidate(FALSE);
    }
    return result;
}

int CCheckComboBox::GetCheck(int index) const {
    // Needs an existing index: CB_ERR (-1) is non-zero and would read as checked.
    return static_cast<int>(GetItemData(index));
}

void CCheckComboBox::SetAllChecks(int state) {
    const int count = GetCount();
    for (int i = 0; i < count; ++i)
        SetCheck(i, state);
    if (m_listBox) ::InvalidateRect(m_listBox, nullptr, FALSE);
}

const CString& CCheckComboBox::GetText() {
    return m_text;
}

// Joins the checked items in list order and caches the result until SetCheck clears m_textValid.
// With the separator ";" and A and C checked out of A, B, C, the text is "A; C".
void CCheckComboBox::BuildText() {
    if (m_textValid) return;
    wchar_t buffer[21] = {};
    const int got = ::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SLIST, buffer, 20);
    std::wstring separator = got > 0 ? std::wstring(buffer) : std::wstring();
    if (separator.empty()) separator = L";";
    // Trailing blanks go before one space is added, so ";" and "; " both end up as "; ".
    while (!separator.empty() && std::iswspace(separator.back()))
        separator.pop_back();
    separator += L' ';

    std::wstring text;
    const int count = GetCount();
    bool first = true;
    for (int i = 0; i < count; ++i) {
        if (!GetCheck(i)) continue;
        CString item;
        GetLBText(i, item);
        if (!first) text += separator;
        text += static_cast<LPCTSTR>(item);
        first = false;
    }
    m_text = text.c_str();
    m_textValid = true;
}

LRESULT CCheckComboBox::OnGetText(WPARAM size, LPARAM buffer) {
    BuildText();
    auto* out = reinterpret_cast<LPTSTR>(buffer);
    if (!out || size == 0) return 0;
    const int length = m_text.GetLength();
    // The size counts the terminator: for "A; C" a size of 5 copies all four characters, a size of
    // 4 copies three. The zero size refused above would make the limit -1.
    const int copied = length < static_cast<int>(size) - 1 ? length : static_cast<int>(size) - 1;
    const LPCTSTR text = m_text;
    for (int i = 0; i < copied; ++i)
        out[i] = text[i];
    out[copied] = L'\0';
    return copied;
}

LRESULT CCheckComboBox::OnGetTextLength(WPARAM, LPARAM) {
    BuildText();
    return m_text.GetLength();
}

HBRUSH CCheckComboBox::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
    HWND window = wnd ? wnd->GetSafeHwnd() : nullptr;
    // The list box asks its combo for colours before it draws, which is where its handle first
    // becomes known. The combo's own handle is ruled out, and later calls find m_listBox set.
    if (!m_listBox && window && window != m_hWnd) {
        m_listBox = window;
        const auto previous = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(m_listBox, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ListBoxProc)));
        // Storing ListBoxProc as its own predecessor would make it call itself without end.
        if (previous != &ListBoxProc) s_previousListProc = previous;
    }
    return CComboBox::OnCtlColor(dc, wnd, ctlColor);
}

void CCheckComboBox::OnDropDown() {
    s_current = this;
}

void CCheckComboBox::MeasureItem(LPMEASUREITEMSTRUCT measure) {
    CClientDC dc(this);
    CFont* font = GetFont();
    if (font) dc.SelectObject(font);
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(&metrics);
    // A font 16 pixels high with no external leading gives rows of 18 pixels.
    measure->itemHeight = static_cast<UINT>(metrics.tmHeight + metrics.tmExternalLeading + 2);
    if (!m_itemHeightSet) {
        m_itemHeightSet = true;
        // Index -1 addresses the closed field, which thus gets the height of the rows; once is
        // enough.
        SetItemHeight(-1, measure->itemHeight);
    }
}

void CCheckComboBox::DrawItem(LPDRAWITEMSTRUCT draw) {
    CDC* dc = CDC::FromHandle(draw->hDC);
    if (!dc) return;
    RECT box = draw->rcItem;
    RECT textRect = draw->rcItem;
    CString text;
    // The closed field is drawn with item -1 when nothing is selected; it shows the joined text
    // and no check box.
    const bool isItem = static_cast<int>(draw->itemID) >= 0;
    if (isItem) {
        GetLBText(static_cast<int>(draw->itemID), text);
        TEXTMETRIC metrics{};
        dc->GetTextMetrics(&metrics);
        box.left = 0;
        // The box column grows with the font: 16 pixels of text height and no leading make it 22
        // wide, and the text starts there.
        box.right = metrics.tmHeight + metrics.tmExternalLeading + 6;
        box.top += 1;
        box.bottom -= 1;
        textRect.left = box.right;
    } else {
        BuildText();
        text = m_text;
    }
    if (isItem) {
        UINT state = DFCS_BUTTONCHECK;
        if (GetCheck(static_cast<int>(draw->itemID))) state |= DFCS_CHECKED;
        dc->SetBkColor(::GetSysColor(COLOR_WINDOW));
        dc->SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
        dc->DrawFrameControl(&box, DFC_BUTTON, state);
    }
    const bool selected = (draw->itemState & ODS_SELECTED) != 0;
    dc->SetBkColor(::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    dc->SetTextColor(::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    // Only the text part is filled, so the highlight leaves the check box alone.
    dc->FillSolidRect(&textRect, ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    CString shown = L" ";
    shown += text;
    dc->DrawText(shown, &textRect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    if ((draw->itemState & ODS_FOCUS) && selected) dc->DrawFocusRect(&textRect);
}

void CCheckComboBox::RepaintListItem(int index) {
    RECT rect{};
    if (::SendMessageW(m_listBox, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect)) !=
        LB_ERR)
        ::InvalidateRect(m_listBox, &rect, FALSE);
}

// Sends by hand the notification that the swallowed click or key would not produce. It is sent
// after the checks are updated, so the parent's handler reads the final states.
void CCheckComboBox::NotifySelChange() {
    CWnd* parent = GetParent();
    if (parent)
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CBN_SELCHANGE), reinterpret_cast<LPARAM>(m_hWnd));
}

LRESULT CALLBACK CCheckComboBox::ListBoxProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    CCheckComboBox* combo = s_current;
    // A list box no current combo serves behaves as an ordinary one.
    if (!combo || combo->m_listBox != list)
        return ::CallWindowProcW(s_previousListProc, list, message, wParam, lParam);

    switch (message) {
    case WM_LBUTTONDOWN: {
        // The coordinates are signed: 0xFFFF means -1, a point outside the list, not 65535.
        const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        RECT client{};
        ::GetClientRect(list, &client);
        const int height = static_cast<int>(::CallWindowProcW(s_previousListProc, list, LB_GETITEMHEIGHT, 0, 0));
        if (height > 0 && CRect(client).PtInRect(point)) {
            const int top = static_cast<int>(::CallWindowProcW(s_previousListProc, list, LB_GETTOPINDEX, 0, 0));
            // With rows of 20 pixels and row 3 on top, y = 45 gives 45 / 20 + 3 = 5. This relies
            // on MeasureItem giving all rows one height; the rectangle test below rejects a point
            // past the last item.
            const int index = point.y / height + top;
            RECT item{};
            if (::CallWindowProcW(s_previousListProc, list, LB_GETITEMRECT, static_cast<WPARAM>(index),
                                  reinterpret_cast<LPARAM>(&item)) != LB_ERR &&
                CRect(item).PtInRect(point)) {
                ::InvalidateRect(list, &item, FALSE);
                // The rectangle invalidated above is painted later, so it already shows the state
                // set here.
                const int state = combo->GetCheck(index) ? 0 : 1;
                combo->SetCheck(index, state);
                const int all = combo->m_allIndex;
                if (index == all) {
                    // This covers the all item too and repaints the whole list.
                    combo->SetAllChecks(state);
                } else if (all >= 0) {
                    // One unchecked item is enough to uncheck the all item.
                    if (!state) {
                        combo->SetCheck(all, 0);
                        combo->RepaintListItem(all);
                    } else {
                        // The all item becomes checked with the last of the others: with B alone
                        // unchecked among A, B, C, checking B checks it as well. The scan stops at
                        // the first unchecked item.
                        bool every = true;
                        const int count = combo->GetCount();
                        for (int i = 0; i < count && every; ++i)
                            if (i != all && !combo->GetCheck(i)) every = false;
                        if (every) {
                            combo->SetCheck(all, 1);
                            combo->RepaintListItem(all);
                        }
                    }
                }
                combo->NotifySelChange();
                // The list's own handling would take the item as the combo's selection.
                return 0;
            }
        }
        return ::CallWindowProcW(s_previousListProc, list, message, wParam, lParam);
    }
    case WM_LBUTTONUP:
        // Swallowed because the list's own handling of the release would close the drop-down.
        return 0;
    case WM_CHAR:
        if (wParam == kVkSpace) {
            // Asks the replaced procedure directly, since this one answers LB_GETCURSEL with -1.
            const int index =
                static_cast<int>(::CallWindowProcW(s_previousListProc, list, LB_GETCURSEL, 0, 0));
            if (index >= 0 && index < combo->GetCount()) {
                combo->SetCheck(index, combo->GetCheck(index) ? 0 : 1);
                combo->RepaintListItem(index);
                combo->NotifySelChange();
            }
            return 0;
        }
        break;
    case LB_GETCURSEL:
        // Reports no selection (LB_ERR), so that the combo does not adopt the highlighted row as
        // its single choice.
        return -1;
    default:
        break;
    }
    return ::CallWindowProcW(s_previousListProc, list, message, wParam, lParam);
}
