// The user's actions on headless windows.
#include "mfc/KvUiUser.h"

#include "mfc/CListCtrl.h"
#include "mfc/CSliderCtrl.h"
#include "mfc/CTreeCtrl.h"
#include "mfc/KvWndState.h"
#include "mfc/WindowApi.h"
#include "win/kvwin.h"

#include <algorithm>

namespace {
// After each action the message loop runs before the next input: what the action
// posted (a WM_CLOSE an editor sent itself, a WM_CHAR from a key) is delivered.
struct Settle {
    // As a destructor this runs on every way out, refusals included, and after the return value
    // has been worked out. Actions that call other actions settle in the middle too, so any window
    // may be gone after a nested Focus, Click or TypeText; that is why the callers look their
    // handles up again.
    ~Settle() { KvDispatchPendingMessages(); }
};

bool IsClass(HWND hwnd, LPCWSTR name) {
    KvWndState* s = KvWndFind(hwnd);
    // False for a handle without a state, so once this has answered true KvWndFind(hwnd) can be
    // used without a null test until the next message is sent.
    return s && _wcsicmp(s->className.c_str(), name) == 0;
}

HWND FindIn(HWND root, int id) {
    KvWndState* s = KvWndFind(root);
    if (!s) return nullptr;
    // All direct children are tried before any of them is searched deeper, so a control directly
    // on the root wins over one with the same id inside a nested child. The root itself is never
    // matched.
    for (HWND child : s->children) {
        KvWndState* c = KvWndFind(child);
        if (c && c->id == static_cast<UINT>(id)) return child;
    }
    for (HWND child : s->children) {
        if (HWND found = FindIn(child, id)) return found;
    }
    return nullptr;
}

LRESULT NotifyList(HWND list, UINT code, int item, int subItem) {
    NMITEMACTIVATE nm{};
    nm.hdr.code = code;
    nm.iItem = item;
    nm.iSubItem = subItem;
    // The header is the first member of nm, so a handler can cast its address back to the full
    // structure. nm lives on the stack and is gone once this call returns.
    return KvNotifyParent(list, &nm.hdr);
}
} // namespace

HWND KvUiUser::FindDialog(UINT templateId) {
    std::vector<HWND> tops = KvWndTopLevel();
    // Searched from the back, so of several matching dialogs the one listed last is found. A
    // templateId of 0 takes any dialog.
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        KvWndState* s = KvWndFind(*it);
        if (s && _wcsicmp(s->className.c_str(), WC_DIALOG) == 0 &&
            (templateId == 0 || s->templateId == templateId))
            return *it;
    }
    return nullptr;
}

HWND KvUiUser::FindWindowByCaption(LPCTSTR caption) {
    std::vector<HWND> tops = KvWndTopLevel();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        KvWndState* s = KvWndFind(*it);
        // The caption has to match exactly, case included, unlike the class names. A null caption
        // finds nothing.
        if (s && caption && s->text == caption) return *it;
    }
    return nullptr;
}

HWND KvUiUser::FindControl(HWND root, int id) {
    return FindIn(root, id);
}

bool KvUiUser::IsUsable(HWND control) {
    return KvWndFind(control) && IsWindowVisible(control) && IsWindowEnabled(control);
}

bool KvUiUser::Focus(HWND control) {
    Settle settle;
    if (!IsUsable(control)) return false;
    SetFocus(control);
    // A handler may pass the focus on or refuse it, so the outcome is read back rather than
    // assumed.
    return GetFocus() == control;
}

bool KvUiUser::TypeText(HWND edit, LPCTSTR text) {
    Settle settle;
    const bool combo = IsClass(edit, WC_COMBOBOX);
    if ((!IsClass(edit, WC_EDIT) && !combo) || !IsUsable(edit)) return false;
    KvWndState* s = KvWndFind(edit);
    // Only a drop-down combo has an edit part to type into.
    if (s->readOnly || (combo && (s->style & 0x3) != CBS_DROPDOWN)) return false;
    Focus(edit);
    // Taking the focus runs handlers and pending messages, which may destroy the window; the state
    // fetched above must not be used any more.
    if (!(s = KvWndFind(edit))) return false;
    std::wstring typed = text ? text : L"";
    // A limit of 0 or less means no limit. With a limit of 5, "abcdefg" is cut to "abcde".
    if (s->textLimit > 0 && static_cast<int>(typed.size()) > s->textLimit) typed.resize(s->textLimit);
    // The typed text replaces the whole content, and the caret ends up behind it with nothing
    // selected. All of this is stored before the parent is told, so its handlers already read the
    // new text.
    s->text = typed;
    s->modified = true;
    s->selStart = s->selEnd = static_cast<int>(typed.size());
    if (combo) s->curSel = -1; // typed text selects no item
    KvNotifyParentCommand(edit, combo ? CBN_EDITUPDATE : EN_UPDATE);
    KvNotifyParentCommand(edit, combo ? CBN_EDITCHANGE : EN_CHANGE);
    return true;
}

bool KvUiUser::Click(HWND button) {
    Settle settle;
    if (!IsClass(button, WC_BUTTON) || !IsUsable(button)) return false;
    Focus(button);
    // The window went away while taking the focus. Throughout these actions that mostly counts as
    // done, since the user's input did reach it; false is for input that could not happen.
    if (!KvWndFind(button)) return true;
    SendMessageW(button, BM_CLICK, 0, 0);
    return true;
}

bool KvUiUser::SetCheck(HWND button, bool checked) {
    Settle settle;
    if (!IsClass(button, WC_BUTTON) || !IsUsable(button)) return false;
    const int wanted = checked ? BST_CHECKED : BST_UNCHECKED;
    const DWORD kind = KvWndFind(button)->style & BS_TYPEMASK;
    // For the kinds that do not change by themselves the answer only says that the click took
    // place, not that the wanted state was reached.
    if (kind != BS_AUTOCHECKBOX && kind != BS_AUTO3STATE && kind != BS_AUTORADIOBUTTON) {
        // A plain check box changes only when its owner sets it after the click.
        return Click(button);
    }
    // A radio button cannot be unchecked by clicking it.
    if (kind == BS_AUTORADIOBUTTON && !checked) return false;
    // The state is compared before each click, so a button already as wanted is not clicked at
    // all. A three-state box may need two clicks, as checked passes through the indeterminate
    // state on its way to unchecked.
    for (int i = 0; i < 3; ++i) {
        KvWndState* s = KvWndFind(button);
        // A button that vanished answers false here, unlike in Click, because its state can no
        // longer be confirmed.
        if (!s || s->check == wanted) return s != nullptr;
        if (!Click(button)) return false;
    }
    return KvWndFind(button) && KvWndFind(button)->check == wanted;
}

bool KvUiUser::SelectComboItem(HWND combo, int index) {
    Settle settle;
    if (!IsClass(combo, WC_COMBOBOX) || !IsUsable(combo)) return false;
    if (index < 0 || index >= static_cast<int>(KvWndFind(combo)->items.size())) return false;
    Focus(combo);
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    if (!KvWndFind(combo)) return true;
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // CB_SETCURSEL does not tell the parent, so the notice is sent by hand. It goes out while the
    // list is still down, and also when the item was selected before.
    KvNotifyParentCommand(combo, CBN_SELCHANGE);
    if (!KvWndFind(combo)) return true;
    SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
    if (!KvWndFind(combo)) return true;
    KvNotifyParentCommand(combo, CBN_SELENDOK);
    return true;
}

bool KvUiUser::SelectComboText(HWND combo, LPCTSTR text) {
    KvWndState* s = KvWndFind(combo);
    if (!s || !text) return false;
    for (size_t i = 0; i < s->items.size(); ++i) {
        // The first item equal to text ignoring case is taken. Returning at once matters: the
        // handlers run by the selection may change the items this loop walks.
        if (_wcsicmp(s->items[i].text.c_str(), text) == 0) return SelectComboItem(combo, static_cast<int>(i));
    }
    return false;
}

HWND KvUiUser::DropList(HWND combo) {
    KvWndState* s = KvWndFind(combo);
    return s && IsClass(combo, WC_COMBOBOX) ? s->dropList : nullptr;
}

bool KvUiUser::ClickDroppedItem(HWND combo, int index) {
    Settle settle;
    if (!IsClass(combo, WC_COMBOBOX) || !IsUsable(combo) || !KvWndFind(DropList(combo))) return false;
    if (index < 0 || index >= static_cast<int>(KvWndFind(combo)->items.size())) return false;
    // A list that is already down is left alone, so the parent gets no second round of drop-down
    // handling.
    if (!KvWndFind(combo)->droppedState) {
        Focus(combo);
        SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    }
    // Fetched again, since the handlers run by opening may have replaced or destroyed the list
    // window.
    HWND list = DropList(combo);
    RECT item{0, 0, 0, 0};
    if (!KvWndFind(list) || SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(index),
                                         reinterpret_cast<LPARAM>(&item)) == LB_ERR)
        return false;
    // A point just inside the item's top left corner: an item at left 0, top 32 is clicked at (2,
    // 33).
    const LPARAM point = MAKELPARAM(item.left + 2, item.top + 1);
    SendMessageW(list, WM_LBUTTONDOWN, 0x0001 /* MK_LBUTTON */, point);
    // The press alone may already close and destroy the list, so the release is sent only to a
    // window that still exists.
    if (KvWndFind(list)) SendMessageW(list, WM_LBUTTONUP, 0, point);
    return true;
}

bool KvUiUser::ClickAt(HWND window, POINT point) {
    Settle settle;
    if (!IsUsable(window)) return false;
    // The point is in the window's client coordinates, as mouse messages expect. Unlike Click,
    // this does not move the focus itself; that is left to the window's own handling of the press.
    const LPARAM at = MAKELPARAM(point.x, point.y);
    SendMessageW(window, WM_LBUTTONDOWN, 0x0001 /* MK_LBUTTON */, at);
    if (KvWndFind(window)) SendMessageW(window, WM_LBUTTONUP, 0, at);
    return true;
}

bool KvUiUser::CloseDropDown(HWND combo) {
    Settle settle;
    if (!IsClass(combo, WC_COMBOBOX) || !KvWndFind(combo)->droppedState) return false;
    // Closes the list without choosing an item. A combo whose list is not down was refused above.
    SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
    return true;
}

bool KvUiUser::SelectListBoxItem(HWND list, int index) {
    Settle settle;
    if (!IsClass(list, WC_LISTBOX) || !IsUsable(list)) return false;
    if (index < 0 || index >= static_cast<int>(KvWndFind(list)->items.size())) return false;
    Focus(list);
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // LB_SETCURSEL does not notify, and a list box reports selections to its parent only with the
    // LBS_NOTIFY style.
    if (KvWndFind(list) && (KvWndFind(list)->style & LBS_NOTIFY)) KvNotifyParentCommand(list, LBN_SELCHANGE);
    return true;
}

namespace {
// A click on an item of a usable list: the list takes the focus; null when the click
// cannot happen (or the list went away on the way).
CListCtrl* FocusListForClick(HWND list, int item) {
    if (!IsClass(list, WC_LISTVIEW) || !KvUiUser::IsUsable(list)) return nullptr;
    // The item is checked before the focus moves, so a click on a missing row has no side effects.
    if (item < 0 || item >= static_cast<int>(KvWndFind(list)->rows.size())) return nullptr;
    KvUiUser::Focus(list);
    return KvWndFind(list) ? static_cast<CListCtrl*>(CWnd::FromHandle(list)) : nullptr;
}
} // namespace

bool KvUiUser::ClickListItem(HWND list, int item, int subItem) {
    Settle settle;
    CListCtrl* ctrl = FocusListForClick(list, item);
    if (!ctrl) return false;
    // Others lose the selection first, then the clicked item gains selection and focus.
    for (int i = 0; KvWndFind(list) && i < ctrl->GetItemCount(); ++i) {
        // Each change can run handlers that delete rows or the list itself, which is why the loop
        // tests the window and the count on every round. The mask limits the change to the
        // selection bit.
        if (i != item && ctrl->GetItemState(i, LVIS_SELECTED)) ctrl->SetItemState(i, 0, LVIS_SELECTED);
    }
    if (!KvWndFind(list)) return true;
    ctrl->SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // Sent after the selection has changed, so a handler of the click reads the new selection.
    if (KvWndFind(list)) NotifyList(list, NM_CLICK, item, subItem);
    return true;
}

bool KvUiUser::ToggleListItem(HWND list, int item) {
    Settle settle;
    CListCtrl* ctrl = FocusListForClick(list, item);
    if (!ctrl) return false;
    const UINT selected = ctrl->GetItemState(item, LVIS_SELECTED);
    // Both bits are in the mask: a selected item loses its selection, an unselected one gains it,
    // and either way the item gets the focus. Other items keep their selection, unlike in
    // ClickListItem.
    ctrl->SetItemState(item, (selected ? 0 : LVIS_SELECTED) | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    if (KvWndFind(list)) NotifyList(list, NM_CLICK, item, 0);
    return true;
}

bool KvUiUser::ClickListColumn(HWND list, int column) {
    Settle settle;
    if (!IsClass(list, WC_LISTVIEW) || !IsUsable(list)) return false;
    KvWndState* s = KvWndFind(list);
    if (column < 0 || column >= static_cast<int>(s->columns.size()) || (s->style & LVS_NOSORTHEADER))
        return false;
    NMLISTVIEW nm{};
    nm.hdr.code = LVN_COLUMNCLICK;
    // A column click concerns no row, hence -1; the column travels in iSubItem.
    nm.iItem = -1;
    nm.iSubItem = column;
    KvNotifyParent(list, &nm.hdr);
    return true;
}

bool KvUiUser::EditListLabel(HWND list, int item, LPCTSTR text, bool cancel) {
    Settle settle;
    if (!IsClass(list, WC_LISTVIEW) || !IsUsable(list)) return false;
    CListCtrl* ctrl = static_cast<CListCtrl*>(CWnd::FromHandle(list));
    CEdit* edit = ctrl->EditLabel(item);
    if (!edit) return false;
    // The handle is kept instead of the edit object, because typing runs handlers that may end the
    // edit.
    HWND editHwnd = edit->m_hWnd;
    if (!cancel) TypeText(editHwnd, text);
    if (!KvWndFind(list)) return true;
    // The control object is fetched afresh after typing. True means that the edit was brought to
    // an end, not that the new text was accepted.
    static_cast<CListCtrl*>(CWnd::FromHandle(list))->KvEndEditLabel(cancel ? TRUE : FALSE);
    return true;
}

bool KvUiUser::SelectTreeItem(HWND tree, HTREEITEM item) {
    Settle settle;
    if (!IsClass(tree, WC_TREEVIEW) || !IsUsable(tree)) return false;
    Focus(tree);
    CTreeCtrl* ctrl = static_cast<CTreeCtrl*>(CWnd::FromHandle(tree));
    // TVC_BYMOUSE lets selection handlers see a mouse click as the cause. The answer is that of
    // the selection itself.
    return ctrl && ctrl->KvSelectItem(item, TVC_BYMOUSE);
}

bool KvUiUser::CheckTreeItem(HWND tree, HTREEITEM item, bool checked) {
    Settle settle;
    if (!IsClass(tree, WC_TREEVIEW) || !IsUsable(tree)) return false;
    KvWndState* s = KvWndFind(tree);
    if (!(s->style & TVS_CHECKBOXES)) return false;
    CTreeCtrl* ctrl = static_cast<CTreeCtrl*>(CWnd::FromHandle(tree));
    // The check mark changes before the notice goes out, so a handler of NM_CLICK reads the new
    // state.
    if (!ctrl->SetCheck(item, checked ? TRUE : FALSE)) return false;
    NMHDR hdr{};
    hdr.code = NM_CLICK;
    KvNotifyParent(tree, &hdr);
    return true;
}

bool KvUiUser::Spin(HWND spin, int delta) {
    Settle settle;
    if (!IsClass(spin, UPDOWN_CLASS) || !IsUsable(spin)) return false;
    KvWndState* s = KvWndFind(spin);
    NMUPDOWN nm{};
    nm.hdr.code = UDN_DELTAPOS;
    nm.iPos = s->pos;
    nm.iDelta = delta;
    // A nonzero answer forbids the change. nm is passed by address, so a parent that allows it can
    // still rewrite iDelta, which is read again below.
    if (KvNotifyParent(spin, &nm.hdr)) return true; // refused
    if (!(s = KvWndFind(spin))) return true;
    // The parent may have changed the step.
    const int low = std::min(s->rangeLower, s->rangeUpper), high = std::max(s->rangeLower, s->rangeUpper);
    // A range may run backwards: from 100 down to 0, a delta of 1 moves position 50 to 49.
    const int step = s->rangeLower <= s->rangeUpper ? nm.iDelta : -nm.iDelta;
    int pos = s->pos + step;
    if (pos < low || pos > high) {
        // In the range 0 to 10, a step of 5 from 8 gives 13: wrapping goes to 0, the opposite end,
        // not to 2; without wrapping it stops at 10.
        if (s->style & UDS_WRAP)
            pos = pos < low ? high : low;
        else
            pos = std::clamp(pos, low, high);
    }
    CSpinButtonCtrl* ctrl = static_cast<CSpinButtonCtrl*>(CWnd::FromHandle(spin));
    ctrl->SetPos(pos);
    if (!(s = KvWndFind(spin)) || !s->parent) return true;
    const UINT message = (s->style & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
    // Copied out of the state, which may be gone after the first message.
    HWND parent = s->parent;
    SendMessageW(parent, message, MAKEWPARAM(SB_THUMBPOSITION, pos), reinterpret_cast<LPARAM>(spin));
    if (KvWndFind(spin) && KvWndFind(parent))
        SendMessageW(parent, message, MAKEWPARAM(SB_ENDSCROLL, pos), reinterpret_cast<LPARAM>(spin));
    return true;
}

bool KvUiUser::MoveSlider(HWND slider, int pos) {
    Settle settle;
    if (!IsClass(slider, TRACKBAR_CLASS) || !IsUsable(slider)) return false;
    Focus(slider);
    KvWndState* s = KvWndFind(slider);
    if (!s) return true;
    static_cast<CSliderCtrl*>(CWnd::FromHandle(slider))->SetPos(pos);
    // Read back so that the messages report the position the slider really holds, not the one
    // asked for.
    pos = s->pos;
    if (!s->parent) return true;
    const UINT message = (s->style & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
    HWND parent = s->parent;
    // The order of a drag: moving, letting go, end. Any handler may destroy either window, so both
    // are tested before each message.
    for (const UINT code : {TB_THUMBTRACK, TB_THUMBPOSITION, TB_ENDTRACK}) {
        if (!KvWndFind(slider) || !KvWndFind(parent)) return true;
        SendMessageW(parent, message, MAKEWPARAM(code, pos), reinterpret_cast<LPARAM>(slider));
    }
    NMHDR hdr{};
    hdr.code = NM_RELEASEDCAPTURE;
    KvNotifyParent(slider, &hdr);
    return true;
}

bool KvUiUser::SelectTab(HWND sheetOrTab, int index) {
    Settle settle;
    // Anything that is not a tab control is taken for the sheet, and its tab is looked up by id.
    HWND tab = IsClass(sheetOrTab, WC_TABCONTROL) ? sheetOrTab : GetDlgItem(sheetOrTab, 0x3020);
    if (!IsClass(tab, WC_TABCONTROL) || !IsUsable(tab)) return false;
    KvWndState* s = KvWndFind(tab);
    if (index < 0 || index >= static_cast<int>(s->items.size())) return false;
    // Choosing the current tab succeeds without any notice to the parent.
    if (s->curSel == index) return true;
    NMHDR hdr{};
    hdr.code = TCN_SELCHANGING;
    if (KvNotifyParent(tab, &hdr)) return false; // the page kept the focus
    if (!(s = KvWndFind(tab))) return true;
    // Changed between the two notices: the handler of TCN_SELCHANGING still sees the old tab and
    // may refuse, that of TCN_SELCHANGE sees the new one.
    s->curSel = index;
    hdr.code = TCN_SELCHANGE;
    KvNotifyParent(tab, &hdr);
    return true;
}

bool KvUiUser::PressKey(HWND window, UINT key) {
    Settle settle;
    if (!KvWndFind(window)) return false;
    MSG msg{window, WM_KEYDOWN, key, 1, 0, POINT{0, 0}};
    // Pre-translation has the first say; a key it consumes never reaches the window procedure and
    // produces no character.
    if (KvPreTranslate(&msg)) return true;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    return true;
}

bool KvUiUser::RequestHelp(HWND control) {
    Settle settle;
    KvWndState* s = KvWndFind(control);
    if (!s) return false;
    HELPINFO info{sizeof(HELPINFO), 1, static_cast<int>(s->id), control, 0, POINT{0, 0}};
    // The message is sent, not posted, so info on the stack stays valid until the handler is done.
    SendMessageW(control, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
    return true;
}

bool KvUiUser::Close(HWND window) {
    Settle settle;
    if (!KvWndFind(window)) return false;
    // True only says that the window was asked to close; its handler may decline.
    SendMessageW(window, WM_CLOSE, 0, 0);
    return true;
}

bool KvUiUser::EndDialog(HWND dialog, int id) {
    Settle settle;
    if (!KvWndFind(dialog)) return false;
    HWND button = GetDlgItem(dialog, id);
    // A button with this id is really clicked, so a disabled or hidden one leaves the dialog open
    // and answers false. Only without such a button does the command go straight to the dialog.
    if (button && IsClass(button, WC_BUTTON)) return Click(button);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    return true;
}

bool KvUiUser::Resize(HWND window, int width, int height) {
    Settle settle;
    KvWndState* s = KvWndFind(window);
    if (!s) return false;
    MINMAXINFO info{};
    // These are the limits if the handler changes nothing: a minimum of 0 and a maximum of 32767.
    // With a minimum width of 200 set by the window, a request for 100 becomes 200.
    info.ptMaxTrackSize = POINT{32767, 32767};
    SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    if (!(s = KvWndFind(window))) return true;
    width =
        std::clamp(width, static_cast<int>(info.ptMinTrackSize.x), static_cast<int>(info.ptMaxTrackSize.x));
    height =
        std::clamp(height, static_cast<int>(info.ptMinTrackSize.y), static_cast<int>(info.ptMaxTrackSize.y));
    // Only the size changes; position, stacking order and activation stay as they are.
    return SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE) !=
           FALSE;
}
