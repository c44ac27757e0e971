// KvUiUser: what a person does with the headless windows, for UI drivers (tests now,
// the command-line host later). Each action changes the control as the person's input
// would and sends the notifications a real control sends, in the same order:
//
// - TypeText: focus; the text replaces the edit's (EN_UPDATE, EN_CHANGE); modified.
//   Into a drop-down combo's edit part: CBN_EDITUPDATE, CBN_EDITCHANGE.
// - Click: focus; automatic check boxes and radio buttons change; BN_CLICKED.
// - SelectComboItem: focus; CBN_DROPDOWN, selection, CBN_SELCHANGE, CBN_CLOSEUP,
//   CBN_SELENDOK.
// - SelectListBoxItem: focus; selection; LBN_SELCHANGE.
// - ClickListItem: focus; the item becomes the only selected and focused one
//   (LVN_ITEMCHANGING / LVN_ITEMCHANGED per change); NM_CLICK.
// - ClickListColumn: LVN_COLUMNCLICK.
// - Spin: UDN_DELTAPOS (the parent may refuse); the new position, the buddy's text;
//   WM_VSCROLL (WM_HSCROLL for UDS_HORZ) with SB_THUMBPOSITION, then SB_ENDSCROLL.
// - MoveSlider: focus; the thumb dragged to the position (kept within the range);
//   WM_HSCROLL (WM_VSCROLL for TBS_VERT) with TB_THUMBTRACK, TB_THUMBPOSITION and
//   TB_ENDTRACK, then NM_RELEASEDCAPTURE as the thumb is let go.
// - SelectTab: TCN_SELCHANGING (refusable), then TCN_SELCHANGE, from the tab control.
// - Focus moves send WM_KILLFOCUS / WM_SETFOCUS, so edits tell their parent
//   EN_KILLFOCUS and list controls NM_KILLFOCUS.
// After each action the posted messages are delivered, as the message loop would
// before the next input. Actions answer false, doing nothing, for a missing, hidden or disabled control or
// one of another kind.
#pragma once

#include "mfc/WindowTypes.h"

class KvUiUser {
public:
    // The newest live top-level window made from that dialog template (0: any dialog).
    static HWND FindDialog(UINT templateId);
    static HWND FindWindowByCaption(LPCTSTR caption);
    // The first window with that id among the descendants of root, in creation order
    // (the controls of a property sheet's pages included).
    static HWND FindControl(HWND root, int id);
    static bool IsUsable(HWND control);

    static bool Focus(HWND control);
    static bool TypeText(HWND edit, LPCTSTR text);
    static bool Click(HWND button);
    static bool SetCheck(HWND button, bool checked);
    static bool SelectComboItem(HWND combo, int index);
    // The item whose text equals `text`, case ignored.
    static bool SelectComboText(HWND combo, LPCTSTR text);
    // The combo's drop-down list is opened when it is closed (CBN_DROPDOWN; the combo
    // hears WM_CTLCOLORLISTBOX with the list's handle), then the item is pressed and
    // released (WM_LBUTTONDOWN, WM_LBUTTONUP to the list, which a subclassed list may
    // handle itself; by default the click selects and the release closes the list).
    static bool ClickDroppedItem(HWND combo, int index);
    static bool CloseDropDown(HWND combo);
    // A combo box's drop-down list window.
    static HWND DropList(HWND combo);
    static bool SelectListBoxItem(HWND list, int index);
    static bool ClickListItem(HWND list, int item, int subItem = 0);
    // Ctrl+click: adds or removes one item from the selection.
    static bool ToggleListItem(HWND list, int item);
    static bool ClickListColumn(HWND list, int column);
    // Edits an item's label: begin (the parent may refuse), type, end with Enter or
    // Escape (cancel).
    static bool EditListLabel(HWND list, int item, LPCTSTR text, bool cancel = false);
    static bool SelectTreeItem(HWND tree, HTREEITEM item);
    // Clicks an item's check box; the parent hears NM_CLICK.
    static bool CheckTreeItem(HWND tree, HTREEITEM item, bool checked);
    static bool Spin(HWND spin, int delta);
    static bool MoveSlider(HWND slider, int pos);
    static bool SelectTab(HWND sheetOrTab, int index);
    // WM_KEYDOWN through PreTranslateMessage of the window and its parents; unless one
    // of them ate it, translated (keys that type post WM_CHAR) and sent to the window.
    static bool PressKey(HWND window, UINT key);
    // Presses and releases the left button at a client point of the window.
    static bool ClickAt(HWND window, POINT point);
    // F1 on a control: WM_HELP to it (going up to its parents unless handled).
    static bool RequestHelp(HWND control);
    // The caption's close box: WM_CLOSE.
    static bool Close(HWND window);
    // Ends a dialog like a user: clicks its button of that id (IDOK, IDCANCEL), or sends
    // the command when it has no such button.
    static bool EndDialog(HWND dialog, int id);
    // Drags the window's frame: the size is kept within WM_GETMINMAXINFO's limits.
    static bool Resize(HWND window, int width, int height);
};
