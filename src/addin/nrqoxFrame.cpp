/*
 * Builds menus and items through the host's frame interface, which is fetched for each call and
 * released after it, while existing menus are looked up directly in the main window's Win32 menu.
 * Menu paths are written innermost first with "@" between the names, so lookups read them from the
 * end. AddMenus and AddToolbar each run once per object and lead to AddMenuItems, which makes the
 * submenu first because the items' paths name it.
 */
#include "addin/nrqoxFrame.h"

#include "addin/CKvApp.h"
#include "addin/CKvResourcePath.h"
#include "addin/nrResourceGuard.h"
#include "model/TextLookup.h"

namespace {

const int kMaxPathLevels = 20;
const int kDefaultMenuPosition = 6;

// The caller owns the returned reference and must release it. Null means no application, no host
// or a host without the interface.
IKvFrame* HostFrame(CKvApp* app) {
    IKvApp* host = app ? app->GetHostApp() : nullptr;
    IKvFrame* frame = nullptr;
    if (!host || FAILED(host->QueryInterface(IID_IKvFrame, reinterpret_cast<void**>(&frame)))) return nullptr;
    return frame;
}

// Separators give an empty text, which the callers use to skip them. The text keeps its "&" and
// any shortcut part, so titles must match exactly.
CString MenuText(CMenu* menu, int position) {
    wchar_t text[1024] = {0};
    menu->GetMenuString(static_cast<UINT>(position), text, 1024, MF_BYPOSITION);
    return text;
}

} // namespace

std::string MakeCallbackName(CKvApp* app, const char* function) {
    const CString module = CKvResourcePath(app).GetModuleName();
    return KvWideToUtf8(static_cast<LPCTSTR>(module)) + "@" + function;
}

bool nrfckvFrame::AddMenuItem(int docType, const CString& path, int position, const char* command,
                              const char* state, const CString& hint) {
    IKvFrame* frame = HostFrame(m_owner);
    if (!frame) return false;
    BSTR itemPath = SysAllocString(path);
    BSTR commandName = SysAllocString(CString(KvUtf8ToWide(MakeCallbackName(m_owner, command).c_str()).c_str()));
    BSTR stateName = SysAllocString(CString(KvUtf8ToWide(MakeCallbackName(m_owner, state).c_str()).c_str()));
    BSTR hintText = SysAllocString(hint);
    // The host's return code is not looked at: an id still at -1 after the call is what tells a
    // refusal.
    LONG id = -1;
    frame->AddMenuItem(docType, itemPath, position, commandName, stateName, hintText, &id);
    SysFreeString(itemPath);
    SysFreeString(commandName);
    SysFreeString(stateName);
    SysFreeString(hintText);
    frame->Release();
    return id >= 0;
}

bool nrfckvFrame::AddMenu(int docType, const CString& path, const CString& text, int position) {
    const CString full = path.IsEmpty() ? text : text + L"@" + path;
    // False also means that the menu was there already, so a caller can't take it as a failure.
    if (MenuPathExists(full)) return false;
    IKvFrame* frame = HostFrame(m_owner);
    if (!frame) return false;
    BSTR menuPath = SysAllocString(full);
    VARIANT_BOOL done = 0;
    frame->AddMenu(docType, menuPath, position, &done);
    SysFreeString(menuPath);
    frame->Release();
    return done != 0;
}

bool nrfckvFrame::MenuPathExists(const CString& path) {
    CWnd* main = AfxGetMainWnd();
    CMenu* menu = main ? main->GetMenu() : nullptr;
    if (!menu) return false;
    // "Find@Sub@Tools" splits into levels 0 "Find", 1 "Sub" and 2 "Tools". The walk below starts
    // at level 2 in the menu bar and goes down to level 0.
    CString levels[kMaxPathLevels];
    int count = 0;
    for (int start = 0; count < kMaxPathLevels;) {
        const int at = path.Find(L'@', start);
        levels[count++] = at < 0 ? path.Mid(start) : path.Mid(start, at - start);
        if (at < 0) break;
        start = at + 1;
    }
    for (int level = count - 1; level >= 0; --level) {
        if (!menu) return false;
        const int position = FindMenuPosition(menu, levels[level]);
        if (position < 0) return false;
        // FindMenuPosition counts only items with text; walk to the item itself.
        CMenu* next = nullptr;
        // For the items File, separator, Edit, the position of Edit is 1 but its real index is 2,
        // and GetSubMenu needs the real index.
        for (int i = 0, textual = -1; i < static_cast<int>(menu->GetMenuItemCount()); ++i) {
            if (MenuText(menu, i).IsEmpty()) continue;
            if (++textual == position) {
                next = menu->GetSubMenu(i);
                break;
            }
        }
        menu = next;
    }
    return true;
}

int nrfckvFrame::FindMenuPosition(CMenu* menu, const CString& text) {
    if (!menu) return -1;
    int textual = 0;
    for (int i = 0; i < static_cast<int>(menu->GetMenuItemCount()); ++i) {
        const CString item = MenuText(menu, i);
        if (item.IsEmpty()) continue;
        ++textual;
        if (item == text) return textual - 1;
    }
    return -1;
}

void nrfckvFrame::TileWindows(UINT flags) {
    CWnd* main = AfxGetMainWnd();
    if (main) main->SendMessage(WM_MDITILE, flags, 0);
}

bool nrqoxFrame::AddMenus(bool) {
    if (m_menusAdded) return false;
    // Set before the attempt, so a failed one is not repeated.
    m_menusAdded = true;
    return AddMenuItems(kvDocPart, true, true, true, true);
}

bool nrqoxFrame::AddToolbar(bool) {
    if (m_toolbarAdded) return false;
    m_toolbarAdded = true;
    return AddMenuItems(kvDocPart, true, false, false, false);
}

bool nrqoxFrame::AddMenuItems(int docType, bool find, bool modify, bool suppress, bool simplify) {
    nrResourceGuard guard;
    CWnd* main = AfxGetMainWnd();
    int position = FindMenuPosition(main ? main->GetMenu() : nullptr, LoadResString(2853));
    if (position < 0) position = kDefaultMenuPosition;
    const CString submenu = LoadResString(2865);
    AddMenu(docType, CString(), submenu, position);
    struct Item {
        bool wanted;
        const char* command;
        const char* state;
        int text;
        int hint;
    };
    // Both loops below depend on this row order. Moving a row changes the part menu and the
    // assembly menu alike.
    const Item items[] = {
        {simplify, "SimplifyFeatures", "UpdateMenuStateSimplify", 3027, 3028},
        {suppress, "SuppressFeatures", "UpdateMenuState", 326, 324},
        {modify, "ReplaceFeatures", "UpdateMenuState", 325, 323},
        {find, "FindFeatures", "UpdateMenuState", 322, 321},
    };
    // The &= below does not short-circuit, so the remaining items are still tried after one fails.
    bool added = true;
    // Inserted at the top one after the other: the menu shows Find, Modify, Suppress, Simplify.
    for (const Item& item : items)
        if (item.wanted)
            added &= AddMenuItem(docType, LoadResString(item.text) + L"@" + submenu, 0, item.command, item.state,
                                 LoadResString(item.hint));
    // The same items for assemblies, in menu order.
    for (int i = 3; i >= 0; --i)
        if (items[i].wanted)
            AddMenuItem(kvDocAssembly, LoadResString(items[i].text) + L"@" + submenu, -1, items[i].command,
                        items[i].state, LoadResString(items[i].hint));
    // Answers for the items of docType alone; the results for the assembly items are not
    // collected.
    return added;
}
