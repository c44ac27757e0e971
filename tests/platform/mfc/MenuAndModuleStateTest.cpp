// Menus kept in memory and the class library's module-state switch.
#include "mfc/kvmfc.h"

#include <gtest/gtest.h>

namespace {

// Reads an item's text by its place, not its command id. `text` stays empty for an item without
// text, such as a separator.
CString Text(CMenu& menu, int position) {
    CString text;
    menu.GetMenuString(static_cast<UINT>(position), text, MF_BYPOSITION);
    return text;
}

} // namespace

TEST(Menus, ItemsAndSubmenusKeepTheirPlaces) {
    CMenu bar;
    ASSERT_TRUE(bar.CreateMenu());
    CMenu file;
    ASSERT_TRUE(file.CreatePopupMenu());
    file.AppendMenu(MF_STRING, 100, L"&Open");
    file.AppendMenu(MF_SEPARATOR);
    // Goes in front of the two items appended before, which gives New, Open, separator at
    // positions 0 to 2.
    file.InsertMenu(0, MF_BYPOSITION | MF_STRING, 101, L"&New");
    // With MF_POPUP the id argument carries the submenu's handle. Detach takes the handle away
    // from `file`, so its destructor won't destroy a menu that now belongs to `bar`.
    ASSERT_TRUE(bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(file.Detach()), L"&File"));
    // Inserting at 0 moves the File menu to position 1, where the checks below look for it.
    ASSERT_TRUE(bar.InsertMenu(0, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), L"&Quonix"));

    EXPECT_EQ(bar.GetMenuItemCount(), 2u);
    EXPECT_EQ(Text(bar, 0), CString(L"&Quonix"));
    CMenu* sub = bar.GetSubMenu(1);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->GetMenuItemCount(), 3u);
    EXPECT_EQ(Text(*sub, 0), CString(L"&New"));
    EXPECT_EQ(Text(*sub, 2), CString());
    EXPECT_EQ(sub->GetMenuItemID(1), 100u);
    EXPECT_EQ(bar.GetMenuItemID(1), static_cast<UINT>(-1)); // a submenu has no command id
    EXPECT_EQ(bar.GetSubMenu(5), nullptr);
    // Four places hold three characters and the terminator, so "&File" is cut to "&Fi" and the
    // answer is 3, without the terminator.
    wchar_t small[4];
    EXPECT_EQ(GetMenuStringW(bar, 1, small, 4, MF_BYPOSITION), 3);
    EXPECT_STREQ(small, L"&Fi");

    // The handle is saved first because `sub` must not be used once the bar is destroyed.
    HMENU inner = sub->GetSafeHmenu();
    EXPECT_TRUE(bar.DestroyMenu());
    EXPECT_FALSE(IsMenu(inner)); // destroyed with its menu bar
}

TEST(Menus, AWindowKeepsItsMenuBar) {
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, L"Static", L"Main", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    EXPECT_EQ(window.GetMenu(), nullptr);
    CMenu bar;
    bar.CreateMenu();
    EXPECT_TRUE(window.SetMenu(&bar));
    // Handles are compared, not CMenu addresses, since two wrapper objects can stand for the same
    // menu.
    EXPECT_EQ(window.GetMenu()->GetSafeHmenu(), bar.GetSafeHmenu());
    // The menu is destroyed while the window still uses it; the window must then answer null, not
    // a dead handle.
    bar.DestroyMenu();
    EXPECT_EQ(window.GetMenu(), nullptr);
    window.DestroyWindow();
}

TEST(ModuleStates, AManagedScopeSwitchesTheResourceModuleAndPutsItBack) {
    // The resource handle is shared by the whole process, so it is reset here and again at the end
    // to keep 0x99 from reaching other tests. The handles are only compared, never loaded from.
    KvAfxResetResourceHandle();
    AFX_MODULE_STATE own;
    own.m_hCurrentResourceHandle = reinterpret_cast<HINSTANCE>(0x1234);
    AfxSetResourceHandle(reinterpret_cast<HINSTANCE>(0x99));
    {
        // The macro sets up a scope object and so takes no semicolon. It makes `own` current until
        // the closing brace, after which the application's state and its 0x99 are back.
        AFX_MANAGE_STATE(&own)
        EXPECT_EQ(AfxGetModuleState(), &own);
        EXPECT_EQ(AfxGetResourceHandle(), reinterpret_cast<HINSTANCE>(0x1234));
        {
            AFX_MANAGE_STATE(nullptr) // keeps the current one
            EXPECT_EQ(AfxGetModuleState(), &own);
        }
    }
    EXPECT_EQ(AfxGetModuleState(), AfxGetAppModuleState());
    EXPECT_EQ(AfxGetResourceHandle(), reinterpret_cast<HINSTANCE>(0x99));
    KvAfxResetResourceHandle();
}

TEST(ModuleStates, AnExtensionLibraryIsLinkedUntilItsRecordEnds) {
    AFX_EXTENSION_MODULE record;
    HMODULE module = reinterpret_cast<HMODULE>(0x5000);
    EXPECT_FALSE(AfxInitExtensionModule(record, nullptr));
    ASSERT_TRUE(AfxInitExtensionModule(record, module));
    EXPECT_FALSE(AfxInitExtensionModule(record, module)); // once
    // The count is compared with its earlier value because other libraries may be linked already.
    const int before = KvLinkedLibraryCount();
    // The pointer is not kept on purpose: the object links itself in on construction, and ending
    // the record below unlinks it.
    new CDynLinkLibrary(record);
    EXPECT_TRUE(KvIsLibraryLinked(module));
    EXPECT_EQ(KvLinkedLibraryCount(), before + 1);
    AfxTermExtensionModule(record);
    EXPECT_FALSE(KvIsLibraryLinked(module));
    EXPECT_FALSE(record.bInitialized);
}
