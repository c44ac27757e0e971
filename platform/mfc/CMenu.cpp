/*
 * Keeps menus as in-memory records in a table and implements the menu functions on top of it, with
 * CMenu and two CWnd methods as thin wrappers that pass their handle along. A handle is the
 * address of its record, but it is used as a lookup key, so a handle without a record makes calls
 * fail. Further tables tie windows to menus and handles to wrapper objects. The free functions
 * take one shared lock before touching a table; the internal helpers Find and Locate rely on their
 * caller holding it.
 */
#include "mfc/CMenu.h"

#include "mfc/CWnd.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Only MF_POPUP and MF_SEPARATOR are kept in flags. A popup entry has its submenu set and id left
// at 0; a separator has no text.
struct MenuItem {
    UINT flags = 0;
    UINT id = 0;
    HMENU submenu = nullptr;
    std::wstring text;
};

struct MenuRecord {
    std::vector<MenuItem> items;
};

// Recursive because DestroyMenu calls itself for submenus while still holding it.
std::recursive_mutex& Lock() {
    static std::recursive_mutex lock;
    return lock;
}
std::map<HMENU, std::unique_ptr<MenuRecord>>& Menus() {
    static std::map<HMENU, std::unique_ptr<MenuRecord>> menus;
    return menus;
}
std::map<HWND, HMENU>& WindowMenus() {
    static std::map<HWND, HMENU> menus;
    return menus;
}
// Owns the wrappers FromHandle gives out. Entries outlive their menu, so a CMenu pointer obtained
// earlier still points to an object after DestroyMenu, just one with a null handle.
std::map<HMENU, std::unique_ptr<CMenu>>& Temporaries() {
    static std::map<HMENU, std::unique_ptr<CMenu>> temporaries;
    return temporaries;
}

MenuRecord* Find(HMENU menu) {
    auto it = Menus().find(menu);
    return it == Menus().end() ? nullptr : it->second.get();
}

HMENU NewMenu() {
    std::lock_guard<std::recursive_mutex> hold(Lock());
    auto record = std::make_unique<MenuRecord>();
    // Moving the unique_ptr into the table leaves the record where it is, so the address taken
    // here stays the key for the record's lifetime.
    HMENU handle = reinterpret_cast<HMENU>(record.get());
    Menus()[handle] = std::move(record);
    return handle;
}

// The index of an item given by position or by command id (searched in submenus too,
// which then answers the submenu's record).
MenuItem* Locate(HMENU menu, UINT item, UINT flags, MenuRecord** owner = nullptr) {
    MenuRecord* record = Find(menu);
    if (!record) return nullptr;
    if (flags & MF_BYPOSITION) {
        if (item >= record->items.size()) return nullptr;
        if (owner) *owner = record;
        return &record->items[item];
    }
    // Depth first in item order, so the first match wins. The result points into a record's vector
    // and is good only until that vector changes or the lock is released.
    for (MenuItem& entry : record->items) {
        if (!(entry.flags & MF_POPUP) && !(entry.flags & MF_SEPARATOR) && entry.id == item) {
            if (owner) *owner = record;
            return &entry;
        }
        if (entry.flags & MF_POPUP)
            if (MenuItem* inner = Locate(entry.submenu, item, flags, owner)) return inner;
    }
    return nullptr;
}

} // namespace

HMENU CreateMenu() {
    return NewMenu();
}

HMENU CreatePopupMenu() {
    return NewMenu();
}

BOOL DestroyMenu(HMENU menu) {
    std::lock_guard<std::recursive_mutex> hold(Lock());
    MenuRecord* record = Find(menu);
    if (!record) return FALSE;
    // The submenu handles are copied out first because erasing the record frees its items.
    std::vector<HMENU> submenus;
    for (const MenuItem& item : record->items)
        if (item.flags & MF_POPUP) submenus.push_back(item.submenu);
    // Erased before the recursion, so a submenu that leads back to this menu finds no record and
    // stops there.
    Menus().erase(menu);
    for (HMENU submenu : submenus)
        DestroyMenu(submenu);
    for (auto it = WindowMenus().begin(); it != WindowMenus().end();)
        it = it->second == menu ? WindowMenus().erase(it) : std::next(it);
    if (auto it = Temporaries().find(menu); it != Temporaries().end()) it->second->m_hMenu = nullptr;
    return TRUE;
}

BOOL IsMenu(HMENU menu) {
    std::lock_guard<std::recursive_mutex> hold(Lock());
    return Find(menu) != nullptr;
}

BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR item, LPCWSTR text) {
    std::lock_guard<std::recursive_mutex> hold(Lock());
    MenuRecord* record = Find(menu);
    if (!record) return FALSE;
    MenuItem entry;
    entry.flags = flags & (MF_POPUP | MF_SEPARATOR);
    if (flags & MF_POPUP) {
        entry.submenu = reinterpret_cast<HMENU>(item);
        // A popup must name an existing menu other than the one it goes into; refusal comes before
        // the record is changed.
        if (!Find(entry.submenu) || entry.submenu == menu) return FALSE;
    } else {
        entry.id = static_cast<UINT>(item);
    }
    if (!(flags & MF_SEPARATOR) && text) entry.text = text;
    // Unlike Locate, this looks only at the menu's own items. With ids 10, 20, 30 and position 20
    // the index becomes 1, so the new item lands ahead of 20.
    if (!(flags & MF_BYPOSITION) && position != static_cast<UINT>(-1)) {
        // By command: before the item with that id, else at the end.
        UINT index = 0;
        for (; index < record->items.size(); ++index)
            if (record->items[index].id == position && !(record->items[index].flags & MF_POPUP)) break;
        position = index;
    }
    // Clamping turns the -1 that AppendMenuW passes into the end position: with three items it
    // becomes 3.
    if (position > record->items.size()) position = static_cast<UINT>(record->items.size());
    record->items.insert(record->items.begin() + position, entry);
    return TRUE;
}

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR item, LPCWSTR text) {
    return InsertMenuW(menu, static_cast<UINT>(-1), flags | MF_BYPOSITION, item, text);
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
    std::lock_guard<std::recursive_mutex> hold(Lock());
    MenuRecord* owner = nullptr;
    MenuItem* entry = Locate(menu, position, flags, &owner);
    if (!entry) return FALSE;
    // The owner may be a nested submenu's record, so the index is worked out against its vector.
    // Removing a popup entry leaves the submenu itself alive in the table.
    owner->items.erase(owner->items.begin() + (entry - owner->items.data()));
    return TRUE;
}

int GetMenuItemCount(HMENU menu) {
    std::lock_guard<std::recursive_mutex> hold(Lock());
    MenuRecord* record = Find(menu);
    return record ? static_cast<int>(record->items.size()) : -1;
}

int GetMenuStringW(HMENU menu, UINT item, LPWSTR text, int max, UINT flags) {
    std::lock_guard<std::recursive_mutex> hold(Lock());
    MenuItem* entry = Locate(menu, item, flags);
    if (!entry) return 0;
    // Without a usable buffer the answer is the full length, not counting the terminator.
    if (!text || max <= 0) return static_cast<int>(entry->text.size());
    // One place is reserved for the terminator: "Open" with max 3 stores "Op" and answers 2.
    const size_t n = std::min(entry->text.size(), static_cast<size_t>(max - 1));
    entry->text.copy(text, n);
    text[n] = L'\0';
    return static_cast<int>(n);
}

UINT GetMenuItemID(HMENU menu, int position) {
    std::lock_guard<std::recursive_mutex> hold(Lock());
    if (position < 0) return static_cast<UINT>(-1);
    MenuItem* entry = Locate(menu, static_cast<UINT>(position), MF_BYPOSITION);
    // Popup entries have no command id, so they answer the same -1 as a bad position.
    if (!entry || (entry->flags & MF_POPUP)) return static_cast<UINT>(-1);
    return entry->id;
}

HMENU GetSubMenu(HMENU menu, int position) {
    std::lock_guard<std::recursive_mutex> hold(Lock());
    if (position < 0) return nullptr;
    MenuItem* entry = Locate(menu, static_cast<UINT>(position), MF_BYPOSITION);
    return entry && (entry->flags & MF_POPUP) ? entry->submenu : nullptr;
}

HMENU GetMenu(HWND hwnd) {
    std::lock_guard<std::recursive_mutex> hold(Lock());
    auto it = WindowMenus().find(hwnd);
    return it == WindowMenus().end() ? nullptr : it->second;
}

// A null menu removes the window's entry, while an unknown handle fails and leaves the current one
// in place. Replacing a menu does not destroy the old one.
BOOL SetMenu(HWND hwnd, HMENU menu) {
    if (!hwnd || !IsWindow(hwnd)) return FALSE;
    std::lock_guard<std::recursive_mutex> hold(Lock());
    if (!menu) {
        WindowMenus().erase(hwnd);
        return TRUE;
    }
    if (!Find(menu)) return FALSE;
    WindowMenus()[hwnd] = menu;
    return TRUE;
}

CMenu::~CMenu() = default;

CMenu* CMenu::FromHandle(HMENU menu) {
    if (!menu) return nullptr;
    std::lock_guard<std::recursive_mutex> hold(Lock());
    std::unique_ptr<CMenu>& slot = Temporaries()[menu];
    if (!slot) slot = std::make_unique<CMenu>();
    // Set on each call, since an existing wrapper may have lost its handle through DestroyMenu or
    // Detach.
    slot->m_hMenu = menu;
    return slot.get();
}

BOOL CMenu::Attach(HMENU menu) {
    if (!menu || m_hMenu) return FALSE;
    m_hMenu = menu;
    return TRUE;
}

HMENU CMenu::Detach() {
    HMENU menu = m_hMenu;
    m_hMenu = nullptr;
    return menu;
}

BOOL CMenu::CreateMenu() {
    return Attach(::CreateMenu());
}

BOOL CMenu::CreatePopupMenu() {
    return Attach(::CreatePopupMenu());
}

BOOL CMenu::DestroyMenu() {
    // Detaching first leaves the wrapper empty whatever the outcome; a second call passes null and
    // gets FALSE.
    return ::DestroyMenu(Detach());
}

BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR item, LPCTSTR text) {
    return ::InsertMenuW(m_hMenu, position, flags, item, text);
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR item, LPCTSTR text) {
    return ::AppendMenuW(m_hMenu, flags, item, text);
}

BOOL CMenu::RemoveMenu(UINT position, UINT flags) {
    return ::RemoveMenu(m_hMenu, position, flags);
}

UINT CMenu::GetMenuItemCount() const {
    // An unknown menu's -1 comes out as the largest UINT.
    return static_cast<UINT>(::GetMenuItemCount(m_hMenu));
}

UINT CMenu::GetMenuItemID(int position) const {
    return ::GetMenuItemID(m_hMenu, position);
}

int CMenu::GetMenuString(UINT item, LPTSTR text, int max, UINT flags) const {
    return ::GetMenuStringW(m_hMenu, item, text, max, flags);
}

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const {
    // First asks for the length, then copies with room for the terminator. The lock is released in
    // between, so the buffer is cut to what the second call really copied. A missing item yields
    // an empty text and 0.
    const int length = ::GetMenuStringW(m_hMenu, item, nullptr, 0, flags);
    std::wstring buffer(static_cast<size_t>(length) + 1, L'\0');
    const int copied = ::GetMenuStringW(m_hMenu, item, buffer.data(), length + 1, flags);
    buffer.resize(static_cast<size_t>(copied));
    text = buffer.c_str();
    return copied;
}

CMenu* CMenu::GetSubMenu(int position) const {
    return FromHandle(::GetSubMenu(m_hMenu, position));
}

CMenu* CWnd::GetMenu() const {
    return CMenu::FromHandle(::GetMenu(m_hWnd));
}

BOOL CWnd::SetMenu(CMenu* menu) {
    return ::SetMenu(m_hWnd, menu ? menu->m_hMenu : nullptr);
}
