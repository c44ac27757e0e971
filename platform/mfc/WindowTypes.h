// Geometry, messages, styles and notification codes of the headless window layer.
// Values follow the home platform so that code written for it (and numbers the add-in
// stores or compares, such as style 0x90CA0080) keep their meaning.
#pragma once

#include "win/WinTypes.h"

// Supplies the vocabulary that window code and control code share: handle types, the structures
// messages carry, and the numbers for messages, styles and notifications. A message packs its
// arguments into wParam and lParam with the MAKE macros, and the receiver takes them apart with
// LOWORD and HIWORD or casts lParam to a structure pointer. Notification numbers lie in separate
// ranges per control family, while style bits and WM_COMMAND codes are reused between classes and
// mean something only together with the control's class. The handle structs are declared but not
// defined here, which gives each handle its own pointer type, so passing a font where a brush is
// wanted does not compile.
struct HFONT__;
typedef HFONT__* HFONT;
struct HDC__;
typedef HDC__* HDC;
struct HBRUSH__;
typedef HBRUSH__* HBRUSH;
struct HICON__;
typedef HICON__* HICON;
// An alias and not a type of its own, so overloads cannot tell a cursor from an icon.
typedef HICON HCURSOR;
struct HBITMAP__;
typedef HBITMAP__* HBITMAP;
struct HRGN__;
typedef HRGN__* HRGN;
struct HIMAGELIST__;
typedef HIMAGELIST__* HIMAGELIST;
struct HTREEITEM__;
typedef HTREEITEM__* HTREEITEM;
// As void* it takes the object handles above without a cast, but going back to a specific handle
// type needs one.
typedef void* HGDIOBJ;
typedef int* LPINT;
typedef BOOL* LPBOOL;
typedef DWORD COLORREF;
// A plain function pointer: a non-static member function or a capturing lambda does not fit, so
// per-window state has to be found through the HWND.
typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);

// Red sits in the lowest byte: RGB(0x12, 0x34, 0x56) is 0x563412. The BYTE casts keep only the low
// eight bits, so 256 becomes 0 and is not clamped to 255.
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
// The result is unsigned. A coordinate of -5 packed into a message comes back as 65531 until it is
// cast to a signed 16-bit type.
#define LOWORD(l) ((WORD)(((DWORD_PTR)(l)) & 0xffff))
#define HIWORD(l) ((WORD)((((DWORD_PTR)(l)) >> 16) & 0xffff))
// The first argument becomes the low half: MAKELONG(0x1234, 0x5678) is 0x56781234. Higher bits of
// either argument are dropped.
#define MAKELONG(a, b)                                                                                       \
    ((LONG)(((WORD)(((DWORD_PTR)(a)) & 0xffff)) | ((DWORD)((WORD)(((DWORD_PTR)(b)) & 0xffff))) << 16))
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
// The step through DWORD stops sign extension when LPARAM is wider than 32 bits: a high half of
// 0x8000 over a low half of 0x10 stays 0x80000010 and does not turn negative.
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))

struct POINT {
    LONG x;
    LONG y;
};
typedef POINT* LPPOINT;
struct SIZE {
    LONG cx;
    LONG cy;
};
typedef SIZE* LPSIZE;
// The right and bottom edges lie just outside the rectangle, so width is right - left: 10 to 110
// is 100 wide and x = 110 is no longer inside.
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
typedef MSG* LPMSG;

// Common-control notifications put this header first in their larger structures, so a handler
// reads code here before casting lParam to the specific type. KvNotifyParent fills hwndFrom and
// idFrom; the sender sets code, which is unsigned like the NM_ and LVN_ values.
struct NMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};
typedef NMHDR* LPNMHDR;

// Travels by pointer with WM_GETMINMAXINFO; a handler changes the limits in place and leaves
// ptReserved alone.
struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

struct WINDOWPOS {
    HWND hwnd;
    HWND hwndInsertAfter;
    int x;
    int y;
    int cx;
    int cy;
    UINT flags;
};

struct HELPINFO {
    UINT cbSize;
    int iContextType;
    int iCtrlId;
    HANDLE hItemHandle;
    DWORD_PTR dwContextId;
    POINT MousePos;
};

// Height comes before width and y before x, the reverse of WINDOWPOS, so positional initialisation
// in the usual x, y, cx, cy order would swap the values without a compile error.
struct CREATESTRUCTW {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HANDLE hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCWSTR lpszName;
    LPCWSTR lpszClass;
    DWORD dwExStyle;
};
typedef CREATESTRUCTW CREATESTRUCT;
typedef CREATESTRUCTW* LPCREATESTRUCT;

// --- Window messages ---
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETREDRAW 0x000B
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SHOWWINDOW 0x0018
#define WM_SETCURSOR 0x0020
#define WM_GETMINMAXINFO 0x0024
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_WINDOWPOSCHANGING 0x0046
#define WM_WINDOWPOSCHANGED 0x0047
// lParam points to an NMHDR. With the reflection offset defined below, the control itself receives
// this as 0xBC4E.
#define WM_NOTIFY 0x004E
#define WM_HELP 0x0053
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_CTLCOLORLISTBOX 0x0134
#define WM_CTLCOLORSTATIC 0x0138
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_MDITILE 0x0226
// Numbers from here up are private to a window class. The SB_ and PBM_ messages below lie in this
// range, so 0x0402 means PBM_SETPOS only when sent to a progress bar.
#define WM_USER 0x0400

// Regions.
#define ERROR 0
// Nonzero, so an empty region still counts as success; only ERROR is 0.
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
#define RGN_DIFF 4
#define RGN_COPY 5

// Reflected messages arrive at the control with this offset added.
#define WM_REFLECT_BASE 0xBC00

// --- Keys ---
#define VK_BACK 0x08
// Key codes belong to WM_KEYDOWN and WM_KEYUP, not WM_CHAR, where the same numbers are characters:
// VK_DELETE, 0x2E, would be a full stop and VK_F1, 0x70, a lower-case p.
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_ESCAPE 0x1B
#define VK_UP 0x26
#define VK_DOWN 0x28
#define VK_DELETE 0x2E
#define VK_F1 0x70

// --- Window styles ---
#define WS_OVERLAPPED 0x00000000L
// Style 0x90CA0080 on a dialog takes apart into WS_POPUP, WS_VISIBLE, WS_CAPTION, WS_SYSMENU,
// WS_MINIMIZEBOX and DS_MODALFRAME. The upper half has the same meaning for windows in general;
// the lower 16 bits belong to the window's class.
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
// Equals WS_BORDER | WS_DLGFRAME, so test it with (style & WS_CAPTION) == WS_CAPTION; a window
// with only a border also gives a nonzero AND.
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_SIZEBOX WS_THICKFRAME
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
// Shares its bit with WS_GROUP, as WS_MAXIMIZEBOX does with WS_TABSTOP. The first meaning applies
// to controls inside a dialog, this one to framed windows.
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_OVERLAPPEDWINDOW                                                                                  \
    (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_EX_CLIENTEDGE 0x00000200L
// A combo box style for the ordinary style word, although it stands between two extended styles.
#define CBS_DISABLENOSCROLL 0x0800L
#define WS_EX_TOOLWINDOW 0x00000080L
#define DS_MODALFRAME 0x80L
#define DS_SETFONT 0x40L
#define DS_CONTROL 0x0400L

// Negative indexes name the built-in fields of a window, which keeps them apart from byte offsets
// into extra window data.
#define GWL_WNDPROC (-4)
#define GWL_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
// A procedure address needs the LongPtr functions, because the LONG of GetWindowLongW is narrower
// than a 64-bit pointer.
#define GWLP_WNDPROC GWL_WNDPROC
#define GWLP_ID GWL_ID

// --- Showing and placing ---
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWNA 8
#define SW_RESTORE 9
// The SWP_NO flags switch parts off: with SWP_NOSIZE | SWP_NOZORDER, which is 5, only x and y
// count, while flags of 0 move, resize and reorder together.
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define HWND_TOP ((HWND)0)
// A marker for insertAfter and not a window. HWND_TOP likewise has the same value as a null
// handle.
#define HWND_TOPMOST ((HWND)-1)
#define RDW_INVALIDATE 0x0001
#define RDW_ERASE 0x0004
#define RDW_ALLCHILDREN 0x0080
#define RDW_UPDATENOW 0x0100
#define RDW_FRAME 0x0400
#define SIZE_RESTORED 0
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001

// --- Commands and control notifications (WM_COMMAND high word) ---
#define IDHELP 9
#define IDCLOSE 8
// The code fills the high word of wParam and the control id the low word: EN_CHANGE from id 0x3E9
// arrives as 0x030003E9. Codes overlap between classes, for instance 4 is both CBN_KILLFOCUS and
// LBN_SETFOCUS, so a handler must know which control the id names.
#define BN_CLICKED 0
#define BN_DOUBLECLICKED 5
#define BN_SETFOCUS 6
#define BN_KILLFOCUS 7
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define EN_MAXTEXT 0x0501
#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_EDITCHANGE 5
#define CBN_EDITUPDATE 6
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8
#define CBN_SELENDOK 9
#define CBN_SELENDCANCEL 10
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2
#define LBN_SETFOCUS 4
#define LBN_KILLFOCUS 5
#define STN_CLICKED 0

// --- Control styles ---
#define BS_PUSHBUTTON 0x0L
#define BS_DEFPUSHBUTTON 0x1L
#define BS_CHECKBOX 0x2L
#define BS_AUTOCHECKBOX 0x3L
#define BS_RADIOBUTTON 0x4L
#define BS_3STATE 0x5L
#define BS_AUTO3STATE 0x6L
#define BS_GROUPBOX 0x7L
#define BS_AUTORADIOBUTTON 0x9L
// The button kind is a number in the low four bits, not a set of flags. Mask first and then
// compare: 0x50010003 gives 3, BS_AUTOCHECKBOX. Testing single bits would take BS_AUTORADIOBUTTON,
// 9, for a BS_DEFPUSHBUTTON.
#define BS_TYPEMASK 0xFL
#define BST_UNCHECKED 0
#define BST_CHECKED 1
#define BST_INDETERMINATE 2
#define ES_LEFT 0x0L
#define ES_MULTILINE 0x4L
#define ES_AUTOHSCROLL 0x80L
#define ES_READONLY 0x800L
#define ES_NUMBER 0x2000L
#define CBS_SIMPLE 0x1L
#define CBS_DROPDOWN 0x2L
// Equals CBS_SIMPLE | CBS_DROPDOWN, so compare both low bits as one value.
#define CBS_DROPDOWNLIST 0x3L
#define CBS_OWNERDRAWFIXED 0x10L
#define CBS_OWNERDRAWVARIABLE 0x20L
#define CBS_AUTOHSCROLL 0x40L
#define CBS_SORT 0x100L
#define CBS_HASSTRINGS 0x200L
#define LBS_NOTIFY 0x1L
#define LBS_SORT 0x2L
#define LBS_MULTIPLESEL 0x8L
#define LBS_EXTENDEDSEL 0x800L
#define SS_LEFT 0x0L
#define SS_ICON 0x3L
#define SS_BITMAP 0xEL
#define SBARS_SIZEGRIP 0x100L
#define CCS_BOTTOM 0x3L
#define PBS_SMOOTH 0x1L
#define UDS_WRAP 0x1L
#define UDS_SETBUDDYINT 0x2L
#define UDS_ALIGNRIGHT 0x4L
#define UDS_AUTOBUDDY 0x10L
#define UDS_ARROWKEYS 0x20L
#define UDS_NOTHOUSANDS 0x80L

// --- Answers of list and combo boxes ---
#define LB_ERR (-1)
#define CB_ERR (-1)
#define LB_OKAY 0
#define CB_OKAY 0

// --- Messages to controls that code sends by number ---
#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BM_CLICK 0x00F5
#define EM_GETMODIFY 0x00B8
#define EM_SETMODIFY 0x00B9
#define EM_LIMITTEXT 0x00C5
#define EM_SETSEL 0x00B1
#define CB_GETCURSEL 0x0147
#define CB_SETCURSEL 0x014E
#define CB_GETCOUNT 0x0146
#define CB_SHOWDROPDOWN 0x014F
#define LB_GETCURSEL 0x0188
#define LB_SETCURSEL 0x0186
#define LB_GETCOUNT 0x018B
#define LB_GETTOPINDEX 0x018E
#define LB_GETITEMRECT 0x0198
#define LB_GETITEMHEIGHT 0x01A1
// The SB_ prefix covers both these status bar messages and the scroll codes below; they are
// unrelated.
#define SB_SETTEXTW 0x040B
#define SB_SETTEXT SB_SETTEXTW
#define SB_GETTEXTW 0x040D
#define SB_SETPARTS 0x0404
#define PBM_SETPOS 0x0402
#define PBM_SETRANGE32 0x0406

// --- Scroll codes (WM_HSCROLL / WM_VSCROLL low word) ---
#define SB_LINEUP 0
#define SB_LINEDOWN 1
#define SB_THUMBPOSITION 4
#define SB_ENDSCROLL 8

// --- Common-control notifications (WM_NOTIFY code) ---
#define NM_FIRST 0U
// Subtracting from an unsigned zero wraps around on purpose: NM_CLICK is 0xFFFFFFFE and
// LVN_ITEMCHANGED 0xFFFFFF9B. Both sides of a comparison with NMHDR::code are then unsigned.
#define NM_CLICK (NM_FIRST - 2)
#define NM_DBLCLK (NM_FIRST - 3)
#define NM_RETURN (NM_FIRST - 4)
#define NM_RCLICK (NM_FIRST - 5)
#define NM_SETFOCUS (NM_FIRST - 7)
#define NM_KILLFOCUS (NM_FIRST - 8)
#define NM_CUSTOMDRAW (NM_FIRST - 12)
#define NM_RELEASEDCAPTURE (NM_FIRST - 16)
#define LVN_FIRST (0U - 100U)
#define LVN_ITEMCHANGING (LVN_FIRST - 0)
#define LVN_ITEMCHANGED (LVN_FIRST - 1)
#define LVN_INSERTITEM (LVN_FIRST - 2)
#define LVN_DELETEITEM (LVN_FIRST - 3)
#define LVN_DELETEALLITEMS (LVN_FIRST - 4)
#define LVN_COLUMNCLICK (LVN_FIRST - 8)
#define LVN_BEGINLABELEDIT (LVN_FIRST - 75)
#define LVN_ENDLABELEDIT (LVN_FIRST - 76)
#define LVN_KEYDOWN (LVN_FIRST - 55)
#define HDN_FIRST (0U - 300U)
#define HDN_ITEMCHANGED (HDN_FIRST - 21)
#define HDN_ITEMCLICK (HDN_FIRST - 22)
#define HDN_BEGINTRACKA (HDN_FIRST - 6)
// The narrow and wide forms are separate codes, so a handler for one does not catch the other.
#define HDN_BEGINTRACKW (HDN_FIRST - 26)
#define HDN_DIVIDERDBLCLICKW (HDN_FIRST - 25)
#define TVN_FIRST (0U - 400U)
#define TVN_SELCHANGING (TVN_FIRST - 50)
#define TVN_SELCHANGED (TVN_FIRST - 51)
#define TVN_ITEMEXPANDING (TVN_FIRST - 54)
#define TVN_ITEMEXPANDED (TVN_FIRST - 55)
#define TVN_BEGINLABELEDIT (TVN_FIRST - 59)
#define TVN_ENDLABELEDIT (TVN_FIRST - 60)
#define TVN_KEYDOWN (TVN_FIRST - 12)
#define TCN_FIRST (0U - 550U)
#define TCN_SELCHANGE (TCN_FIRST - 1)
#define TCN_SELCHANGING (TCN_FIRST - 2)
#define UDN_FIRST (0U - 721U)
#define UDN_DELTAPOS (UDN_FIRST - 1)
#define PSN_FIRST (0U - 200U)
#define PSN_SETACTIVE (PSN_FIRST - 0)
#define PSN_KILLACTIVE (PSN_FIRST - 1)
#define PSN_APPLY (PSN_FIRST - 2)
#define PSN_RESET (PSN_FIRST - 3)

// The class names controls are created with (dialog templates name them).
#define WC_DIALOG L"#32770"
#define WC_BUTTON L"Button"
#define WC_EDIT L"Edit"
#define WC_STATIC L"Static"
#define WC_COMBOBOX L"ComboBox"
#define WC_LISTBOX L"ListBox"
#define WC_LISTVIEW L"SysListView32"
#define WC_HEADER L"SysHeader32"
#define WC_TREEVIEW L"SysTreeView32"
#define WC_TABCONTROL L"SysTabControl32"
#define UPDOWN_CLASS L"msctls_updown32"
#define PROGRESS_CLASS L"msctls_progress32"
#define TRACKBAR_CLASS L"msctls_trackbar32"
#define STATUSCLASSNAME L"msctls_statusbar32"
#define TOOLTIPS_CLASS L"tooltips_class32"
// Differs from WC_COMBOBOX by a single L; the two strings name different classes.
#define KV_COMBOLBOX L"ComboLBox"
#define ODT_LISTBOX 2
#define ODT_COMBOBOX 3
