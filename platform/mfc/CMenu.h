// Menus: the Windows menu calls over menus kept in memory, and the class library's
// CMenu over a menu handle. A menu holds items by position; an item is a command
// (id and text), a submenu (its handle and text) or a separator. A window's menu
// bar is set with SetMenu; destroying a menu destroys its submenus.
#pragma once

#include "mfc/CObject.h"
#include "mfc/CString.h"
#include "win/WinTypes.h"

struct HMENU__;
typedef HMENU__* HMENU;

#define MF_STRING 0x0000u
#define MF_BYCOMMAND 0x0000u
#define MF_POPUP 0x0010u
#define MF_SEPARATOR 0x0800u
#define MF_BYPOSITION 0x0400u

HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
// MF_POPUP: `item` is the submenu's handle, which the menu owns from then on.
// position -1 (or past the end) appends.
BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR item, LPCWSTR text);
BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR item, LPCWSTR text);
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
// -1 for no menu.
int GetMenuItemCount(HMENU menu);
// Copies at most max - 1 characters of the item's text; answers the characters copied.
int GetMenuStringW(HMENU menu, UINT item, LPWSTR text, int max, UINT flags);
// (UINT)-1 for a submenu or no item.
UINT GetMenuItemID(HMENU menu, int position);
HMENU GetSubMenu(HMENU menu, int position);
HMENU GetMenu(HWND hwnd);
BOOL SetMenu(HWND hwnd, HMENU menu);

class CMenu : public CObject {
public:
    CMenu() = default;
    ~CMenu() override;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = nullptr;
    operator HMENU() const { return m_hMenu; }
    HMENU GetSafeHmenu() const { return m_hMenu; }

    // A temporary object for the handle, kept for the process; null for no menu.
    static CMenu* FromHandle(HMENU menu);
    BOOL Attach(HMENU menu);
    HMENU Detach();

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    BOOL DestroyMenu();
    BOOL InsertMenu(UINT position, UINT flags, UINT_PTR item = 0, LPCTSTR text = nullptr);
    BOOL AppendMenu(UINT flags, UINT_PTR item = 0, LPCTSTR text = nullptr);
    BOOL RemoveMenu(UINT position, UINT flags);
    UINT GetMenuItemCount() const;
    UINT GetMenuItemID(int position) const;
    int GetMenuString(UINT item, LPTSTR text, int max, UINT flags) const;
    int GetMenuString(UINT item, CString& text, UINT flags) const;
    CMenu* GetSubMenu(int position) const;
};
