// The menu builder on the host's main window: the add-in's submenu with items whose
// callbacks name the loaded add-in's exports, which the host calls by name.
#include "addin/nrqoxApp.h"
#include "addin/nrqoxFrame.h"
#include "hostsim/HsFrame.h"
#include "support/LoadedAddinTest.h"

namespace {

// The builder's application: the host and the English language library.
class MenuApp : public nrqoxApp {
public:
    MenuApp(IKvApp* host, HMODULE library) {
        m_hostApp = host;
        m_resourceHandle = library;
    }
    ~MenuApp() override {
        m_hostApp = nullptr;
        m_resourceHandle = nullptr;
    }
};

std::wstring MenuText(HMENU menu, int position) {
    wchar_t text[256] = {0};
    GetMenuStringW(menu, static_cast<UINT>(position), text, 256, MF_BYPOSITION);
    return text;
}

class MenuBuilder : public LoadedAddinTest {};

} // namespace

TEST_F(MenuBuilder, TheSubmenuTakesTheToolsPositionAndItsItemsCallTheExportsByName) {
    ASSERT_EQ(LoadAndStart(), 0);
    HsFrame& frame = fx_->App().Frame();
    HMODULE library = LoadLibraryW(BuildPath("addin/lang/english/QuonixKvResu.dll").c_str());
    ASSERT_NE(library, nullptr);
    {
        MenuApp app(&fx_->App(), library);
        nrqoxFrame builder(&app);
        EXPECT_TRUE(builder.AddMenus(true));
        EXPECT_FALSE(builder.AddMenus(true));
        // A second builder finds the submenu there and adds no second one.
        nrqoxFrame again(&app);
        EXPECT_TRUE(again.AddMenus(true));
    }
    FreeLibrary(library);

    HMENU bar = frame.MenuBar();
    ASSERT_EQ(GetMenuItemCount(bar), 8);
    EXPECT_EQ(MenuText(bar, 4), L"&Quonix");
    EXPECT_EQ(MenuText(bar, 5), L"&Tools");
    HMENU submenu = GetSubMenu(bar, 4);
    const wchar_t* const items[] = {L"&Find Features...", L"&Modify Features...", L"&Suppress Features...",
                                    L"Sim&plify..."};
    ASSERT_EQ(GetMenuItemCount(submenu), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(MenuText(submenu, i), items[i]);

    const struct {
        const wchar_t* item;
        const wchar_t* callback;
        const wchar_t* state;
    } expected[] = {
        {L"Sim&plify...", L"QuonixKvu@SimplifyFeatures", L"QuonixKvu@UpdateMenuStateSimplify"},
        {L"&Suppress Features...", L"QuonixKvu@SuppressFeatures", L"QuonixKvu@UpdateMenuState"},
        {L"&Modify Features...", L"QuonixKvu@ReplaceFeatures", L"QuonixKvu@UpdateMenuState"},
        {L"&Find Features...", L"QuonixKvu@FindFeatures", L"QuonixKvu@UpdateMenuState"},
    };
    ASSERT_GE(frame.Items().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(frame.Items()[i].path, std::wstring(expected[i].item) + L"@&Quonix");
        EXPECT_EQ(frame.Items()[i].callback, expected[i].callback);
        EXPECT_EQ(frame.Items()[i].stateCallback, expected[i].state);
    }

    // The host asks the item's state and calls its command by name in the loaded add-in.
    EXPECT_EQ(frame.State(L"FindFeatures"), 0);
    fx_->OpenPart(L"C:\\m\\Plate.krvprt", [](HsPartBuilder&) {});
    EXPECT_EQ(frame.State(L"FindFeatures"), 1);
    EXPECT_EQ(frame.State(L"SimplifyFeatures"), 1);
    EXPECT_TRUE(frame.Call(L"FindFeatures"));
    EXPECT_FALSE(frame.Call(L"NoSuchExport"));
}
