/*
 * Builds a Win32 menu bar on a frame window, lets add-ins extend it, and runs their callbacks by
 * name. AddMenu and AddMenuItem cut a path at its first '@' and use FindMenu to reach the parent,
 * so a menu must exist before anything goes under it. AddMenuItem also records the callback
 * strings in items_, which Call and State search through FindItem. Resolve turns a string into an
 * address only at call time, so the add-in's module must be loaded by then.
 */
#include "hostsim/HsFrame.h"

#include "hostsim/HsDocument.h"

namespace {

std::vector<std::wstring> SplitPath(const std::wstring& path) {
    std::vector<std::wstring> levels;
    size_t start = 0;
    for (;;) {
        const size_t at = path.find(L'@', start);
        levels.push_back(path.substr(start, at == std::wstring::npos ? std::wstring::npos : at - start));
        if (at == std::wstring::npos) return levels;
        start = at + 1;
    }
}

std::wstring MenuText(HMENU menu, int position) {
    wchar_t text[1024] = {0};
    GetMenuStringW(menu, static_cast<UINT>(position), text, 1024, MF_BYPOSITION);
    return text;
}

// The submenu of `menu` titled `title`, or null.
HMENU FindSubMenu(HMENU menu, const std::wstring& title) {
    // An invalid handle counts as -1, so the loop is skipped and the answer is null.
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i)
        if (HMENU sub = GetSubMenu(menu, i); sub && MenuText(menu, i) == title) return sub;
    return nullptr;
}

std::wstring FromBstr(BSTR text) {
    return text ? std::wstring(text, SysStringLen(text)) : std::wstring();
}

} // namespace

HsFrame::HsFrame() : HsComObject("Frame") {
    window_.CreateEx(0, L"KorvaneFrame", L"Korvane", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1024, 768), nullptr, 0);
    menuBar_ = CreateMenu();
    for (const wchar_t* title : {L"&File", L"&Edit", L"&View", L"&Insert", L"&Tools", L"&Window", L"&Help"}) {
        HMENU sub = CreatePopupMenu();
        AppendMenuW(menuBar_, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), title);
    }
    ::SetMenu(window_.GetSafeHwnd(), menuBar_);
    KvSetMainWnd(&window_);
}

HsFrame::~HsFrame() {
    if (AfxGetMainWnd() == &window_) KvSetMainWnd(nullptr);
    DestroyMenu(menuBar_);
    window_.DestroyWindow();
}

HMENU HsFrame::FindMenu(const std::wstring& path) const {
    std::vector<std::wstring> levels = SplitPath(path);
    HMENU menu = menuBar_;
    // The path is innermost first, so it is walked backwards: for "A@B@&Tools" the bar is searched
    // for "&Tools", that menu for B, and B for A. Titles must match exactly, ampersand included.
    for (auto level = levels.rbegin(); menu && level != levels.rend(); ++level)
        menu = FindSubMenu(menu, *level);
    return menu;
}

HRESULT HsFrame::AddMenu(LONG, BSTR path, LONG position, VARIANT_BOOL* done) {
    HS_FAULT("IKvFrame::AddMenu");
    if (!done) return E_POINTER;
    const std::wstring full = FromBstr(path);
    const size_t at = full.find(L'@');
    const std::wstring title = full.substr(0, at);
    HMENU parent = at == std::wstring::npos ? menuBar_ : FindMenu(full.substr(at + 1));
    *done = 0;
    // A refusal is not a failure: an empty title, a missing parent or an existing submenu of that
    // title answers S_OK with *done left at 0.
    if (title.empty() || !parent || FindSubMenu(parent, title)) return S_OK;
    HMENU sub = CreatePopupMenu();
    // A position of -1 becomes 0xFFFFFFFF, which InsertMenuW takes as append.
    InsertMenuW(parent, static_cast<UINT>(position), MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(sub),
                title.c_str());
    *done = 1;
    return S_OK;
}

HRESULT HsFrame::AddMenuItem(LONG, BSTR path, LONG position, BSTR callback, BSTR stateCallback, BSTR hint,
                             LONG* id) {
    HS_FAULT("IKvFrame::AddMenuItem");
    if (!id) return E_POINTER;
    const std::wstring full = FromBstr(path);
    const size_t at = full.find(L'@');
    HMENU parent = at == std::wstring::npos ? nullptr : FindMenu(full.substr(at + 1));
    *id = -1;
    // A path without '@' names no parent, and items are not put directly on the bar, so *id stays
    // -1.
    if (!parent) return S_OK;
    // An item for another document kind shares the entry of the same text.
    for (const Item& item : items_)
        if (HsLower(item.path) == HsLower(full)) {
            const UINT shared = item.id; // the push below may move the items
            // Only a record is added, not a second menu entry, so both callbacks can be found by
            // name under one id.
            items_.push_back({full, FromBstr(callback), FromBstr(stateCallback), FromBstr(hint), shared});
            *id = static_cast<LONG>(shared);
            return S_OK;
        }
    const UINT itemId = nextId_++;
    InsertMenuW(parent, static_cast<UINT>(position), MF_BYPOSITION | MF_STRING, itemId,
                full.substr(0, at).c_str());
    items_.push_back({full, FromBstr(callback), FromBstr(stateCallback), FromBstr(hint), itemId});
    *id = static_cast<LONG>(itemId);
    return S_OK;
}

void* HsFrame::Resolve(const std::wstring& callback) {
    const size_t at = callback.find(L'@');
    if (at == std::wstring::npos) return nullptr;
    // GetModuleHandleW finds only a module already in the process and adds no reference to it.
    // "QuonixKvu@FindFeatures" looks for FindFeatures in QuonixKvu.dll.
    HMODULE module = GetModuleHandleW((callback.substr(0, at) + L".dll").c_str());
    if (!module) return nullptr;
    const std::wstring function = callback.substr(at + 1);
    return reinterpret_cast<void*>(GetProcAddress(module, std::string(function.begin(), function.end()).c_str()));
}

const HsFrame::Item* HsFrame::FindItem(const std::wstring& function) const {
    for (const Item& item : items_) {
        const size_t at = item.callback.find(L'@');
        if (item.callback == function || (at != std::wstring::npos && item.callback.substr(at + 1) == function))
            return &item;
    }
    return nullptr;
}

bool HsFrame::Call(const std::wstring& function) {
    const Item* item = FindItem(function);
    void* address = item ? Resolve(item->callback) : nullptr;
    if (!address) return false;
    reinterpret_cast<void (*)()>(address)();
    return true;
}

int HsFrame::State(const std::wstring& function) {
    const Item* item = FindItem(function);
    void* address = item ? Resolve(item->stateCallback) : nullptr;
    // An item registered without a state callback ends here too, since Resolve needs an '@'.
    if (!address) return -1;
    return reinterpret_cast<int (*)()>(address)();
}
