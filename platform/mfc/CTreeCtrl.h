// CTreeCtrl: a tree of items with texts, images, item data and states. With
// TVS_CHECKBOXES every item carries a check box as its state image (1 unchecked,
// 2 checked). Selection changes notify the parent (TVN_SELCHANGING may refuse).
#pragma once

#include "mfc/Controls.h"

// Declares the tree control's interface together with the structures, flags and special handles it
// exchanges with callers and with the parent window. Items are named by HTREEITEM handles. One
// item structure carries an item's fields, and its mask tells which of them count; the same
// structure is nested in the insert request and in the notifications, so its layout is shared by
// both directions.
struct TVITEMW {
    UINT mask;
    HTREEITEM hItem;
    UINT state;
    UINT stateMask;
    LPWSTR pszText;
    int cchTextMax;
    int iImage;
    int iSelectedImage;
    int cChildren;
    LPARAM lParam;
};
typedef TVITEMW TVITEM;

// hInsertAfter takes a sibling's handle or one of TVI_FIRST, TVI_LAST and TVI_SORT.
struct TVINSERTSTRUCTW {
    HTREEITEM hParent;
    HTREEITEM hInsertAfter;
    TVITEMW item;
};
typedef TVINSERTSTRUCTW TVINSERTSTRUCT;

struct NMTREEVIEWW {
    NMHDR hdr;
    UINT action;
    TVITEMW itemOld;
    TVITEMW itemNew;
    POINT ptDrag;
};
typedef NMTREEVIEWW NMTREEVIEW;
typedef NMTREEVIEWW* LPNMTREEVIEW;

// Used for both label editing notifications; in TVN_ENDLABELEDIT a null pszText means a cancelled
// edit.
struct NMTVDISPINFOW {
    NMHDR hdr;
    TVITEMW item;
};
typedef NMTVDISPINFOW NMTVDISPINFO;
typedef NMTVDISPINFOW TV_DISPINFO;

// The four special handles sit at the very top of the value range, away from the handles
// InsertItem counts up from 0x40000.
#define TVI_ROOT ((HTREEITEM)(ULONG_PTR)-0x10000)
#define TVI_FIRST ((HTREEITEM)(ULONG_PTR)-0x0FFFF)
#define TVI_LAST ((HTREEITEM)(ULONG_PTR)-0x0FFFE)
#define TVI_SORT ((HTREEITEM)(ULONG_PTR)-0x0FFFD)
#define TVIF_TEXT 0x0001
#define TVIF_IMAGE 0x0002
#define TVIF_PARAM 0x0004
#define TVIF_STATE 0x0008
#define TVIF_HANDLE 0x0010
#define TVIF_SELECTEDIMAGE 0x0020
#define TVIF_CHILDREN 0x0040
#define TVIS_SELECTED 0x0002
#define TVIS_BOLD 0x0010
#define TVIS_EXPANDED 0x0020
// Four bits, 12 to 15, hold the state image number: 0x2000 is image 2.
#define TVIS_STATEIMAGEMASK 0xF000
#define TVS_HASBUTTONS 0x0001
#define TVS_HASLINES 0x0002
#define TVS_LINESATROOT 0x0004
#define TVS_EDITLABELS 0x0008
#define TVS_SHOWSELALWAYS 0x0020
#define TVS_CHECKBOXES 0x0100
#define TVE_COLLAPSE 0x0001
#define TVE_EXPAND 0x0002
#define TVE_TOGGLE 0x0003
#define TVGN_ROOT 0x0000
#define TVGN_NEXT 0x0001
#define TVGN_PREVIOUS 0x0002
#define TVGN_PARENT 0x0003
#define TVGN_CHILD 0x0004
#define TVGN_CARET 0x0009
#define TVC_UNKNOWN 0x0000
#define TVC_BYMOUSE 0x0001
#define TVSIL_NORMAL 0
#define TVSIL_STATE 2

// Has no data members, as its state lives in the window's record; a temporary object from
// CWnd::FromHandle therefore sees the same items as a bound one.
class CTreeCtrl : public CWnd {
    DECLARE_DYNAMIC(CTreeCtrl)

public:
    using CWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    HTREEITEM InsertItem(LPCTSTR text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
    HTREEITEM InsertItem(LPCTSTR text, int image, int selectedImage, HTREEITEM parent = TVI_ROOT,
                         HTREEITEM after = TVI_LAST);
    HTREEITEM InsertItem(const TVINSERTSTRUCT* insert);
    // Takes the whole branch below item with it.
    BOOL DeleteItem(HTREEITEM item);
    BOOL DeleteAllItems();
    UINT GetCount() const;

    CString GetItemText(HTREEITEM item) const;
    BOOL SetItemText(HTREEITEM item, LPCTSTR text);
    DWORD_PTR GetItemData(HTREEITEM item) const;
    BOOL SetItemData(HTREEITEM item, DWORD_PTR data);
    BOOL GetItem(TVITEM* info) const;
    BOOL SetItem(TVITEM* info);
    UINT GetItemState(HTREEITEM item, UINT mask) const;
    BOOL SetItemState(HTREEITEM item, UINT state, UINT mask);
    BOOL GetItemImage(HTREEITEM item, int& image, int& selectedImage) const;
    BOOL SetItemImage(HTREEITEM item, int image, int selectedImage);
    BOOL GetCheck(HTREEITEM item) const;
    BOOL SetCheck(HTREEITEM item, BOOL check = TRUE);

    HTREEITEM GetRootItem() const;
    HTREEITEM GetChildItem(HTREEITEM item) const;
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const;
    HTREEITEM GetPrevSiblingItem(HTREEITEM item) const;
    HTREEITEM GetParentItem(HTREEITEM item) const;
    HTREEITEM GetNextItem(HTREEITEM item, UINT code) const;
    BOOL ItemHasChildren(HTREEITEM item) const;
    HTREEITEM GetSelectedItem() const;
    // Selects as a program does (action TVC_UNKNOWN); the parent may refuse.
    BOOL SelectItem(HTREEITEM item);
    // action reaches the parent unchanged in NMTREEVIEW, so it can tell a mouse click
    // (TVC_BYMOUSE) from a program's choice.
    BOOL KvSelectItem(HTREEITEM item, UINT action);
    BOOL Expand(HTREEITEM item, UINT code);
    BOOL EnsureVisible(HTREEITEM item);

    CEdit* EditLabel(HTREEITEM item);
    CEdit* GetEditControl() const;
    // Ends label editing: TVN_ENDLABELEDIT; the item takes the text when the parent
    // answers TRUE.
    BOOL KvEndEditLabel(BOOL cancel);

    CImageList* SetImageList(CImageList* list, int kind);
    CImageList* GetImageList(int kind) const;
};
