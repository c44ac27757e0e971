// Start-up, settings and shut-down of the add-in loaded as the host loads it.
#include "addin/nrqoxApp.h"
#include "mfc/kvmfc.h"
#include "model/TextLookup.h"
#include "support/LoadedAddinTest.h"

#include <cstring>
#include <filesystem>

namespace {

// Checks the add-in module through its exports by what it leaves behind: return codes, message
// boxes and the values in the settings store. The settings tests prepare the store before
// LoadAndStart, since start-up reads it. They compare it only after the application has closed,
// through the host's ShutDown or through Unload, because the close does the writing.
// ExpectSettings compares type and raw bytes, so expected values are built in exactly their stored
// form. The last test calls the start-up linked into this process instead, so that it can look
// into the message map directly.
class Startup : public LoadedAddinTest {};

// Counts the terminator in: L"All" gives (3 + 1) * sizeof(WCHAR) bytes. Stored text must carry it,
// as text without one reads as absent.
std::vector<BYTE> TextBytes(const std::wstring& text) {
    const BYTE* p = reinterpret_cast<const BYTE*>(text.c_str());
    return std::vector<BYTE>(p, p + (text.size() + 1) * sizeof(WCHAR));
}

std::vector<BYTE> DwordBytes(DWORD value) {
    const BYTE* p = reinterpret_cast<const BYTE*>(&value);
    return std::vector<BYTE>(p, p + sizeof value);
}

struct Expected {
    const wchar_t* name;
    DWORD type;
    std::vector<BYTE> data;
};

// Values not listed are not looked at. A missing value ends this helper at the ASSERT, leaving
// later entries unchecked, but the calling test carries on.
void ExpectSettings(const std::vector<Expected>& expected) {
    for (const Expected& e : expected) {
        SCOPED_TRACE(std::wstring(e.name));
        DWORD type = 0;
        std::vector<BYTE> data;
        ASSERT_TRUE(ReadAddinSetting(e.name, type, data));
        EXPECT_EQ(type, e.type);
        EXPECT_EQ(data, e.data);
    }
}

} // namespace

TEST_F(Startup, LoadingLinksTheExtensionLibraryAndUnloadingUnlinksIt) {
    ASSERT_TRUE(Load());
    EXPECT_TRUE(KvIsLibraryLinked(module_));
    // Copied before Unload, so that the last check asks about the same module whatever Unload does
    // to module_.
    HMODULE loaded = module_;
    Unload();
    EXPECT_FALSE(KvIsLibraryLinked(loaded));
}

TEST_F(Startup, WithoutAKeyStartUpKeepsTheDefaultsAndTheCloseWritesThem) {
    ASSERT_EQ(LoadAndStart(), 0);
    EXPECT_TRUE(ui.MessageBoxes().empty());
    DWORD type = 0;
    std::vector<BYTE> data;
    // Start-up alone must not write the defaults; the value appears only with the close below.
    EXPECT_FALSE(ReadAddinSetting(L"Category to find", type, data));
    Unload(); // the application still exists: unloading closes it
    const BYTE factor[] = {0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xB9, 0x3F};
    ExpectSettings({{L"Category to find", REG_DWORD, DwordBytes(0)},
                    {L"Feature to find", REG_DWORD, DwordBytes(0)},
                    {L"Simplified features to find", REG_SZ, TextBytes(L"All")},
                    {L"Simplification factor", REG_BINARY, std::vector<BYTE>(factor, factor + 8)},
                    {L"Simplified features search option", REG_DWORD, DwordBytes(0)}});
}

TEST_F(Startup, SettingsHoldTheStoreValuesAndValuesOfAnotherFormReadAsAbsent) {
    const DWORD category = 3;
    WriteAddinSetting(L"Category to find", REG_DWORD, &category, sizeof category);
    const std::vector<BYTE> text = TextBytes(L"x");
    WriteAddinSetting(L"Feature to find", REG_SZ, text.data(), static_cast<DWORD>(text.size())); // another type
    const std::vector<BYTE> holes = TextBytes(L"Holes");
    WriteAddinSetting(L"Simplified features to find", REG_SZ, holes.data(), static_cast<DWORD>(holes.size()));
    const double factor = 0.25;
    WriteAddinSetting(L"Simplification factor", REG_BINARY, &factor, sizeof factor);
    const short shortOption = 2;
    // The type is right but the size is not that of a DWORD. The 0 expected after the close, not
    // 2, shows that the size is checked as well as the type.
    WriteAddinSetting(L"Simplified features search option", REG_DWORD, &shortOption, sizeof shortOption); // 2 bytes
    ASSERT_EQ(LoadAndStart(), 0);

    // The host closes: the settings are written once, with what was read.
    fx_->App().ShutDown();
    // The 0.25 written above as a little-endian double: the factor must come back bit for bit.
    const BYTE quarter[] = {0, 0, 0, 0, 0, 0, 0xD0, 0x3F};
    ExpectSettings({{L"Category to find", REG_DWORD, DwordBytes(3)},
                    {L"Feature to find", REG_DWORD, DwordBytes(0)},
                    {L"Simplified features to find", REG_SZ, holes},
                    {L"Simplification factor", REG_BINARY, std::vector<BYTE>(quarter, quarter + 8)},
                    {L"Simplified features search option", REG_DWORD, DwordBytes(0)}});

    // Unloading after the close writes nothing.
    const DWORD changed = 7;
    // Plants a value that differs from the 3 the application holds. A second write at unload would
    // bring the 3 back, so a surviving 7 proves there was none.
    WriteAddinSetting(L"Category to find", REG_DWORD, &changed, sizeof changed);
    Unload();
    ExpectSettings({{L"Category to find", REG_DWORD, DwordBytes(7)}});
}

TEST_F(Startup, TextWithoutTerminatorReadsAsAbsent) {
    const std::wstring text = L"Holes";
    // The size covers the 5 characters of the text and leaves out the terminator. The value is
    // then ignored, and the close replaces it with the default, terminated.
    WriteAddinSetting(L"Simplified features to find", REG_SZ, text.c_str(),
                 static_cast<DWORD>(text.size() * sizeof(WCHAR)));
    ASSERT_EQ(LoadAndStart(), 0);
    Unload();
    ExpectSettings({{L"Simplified features to find", REG_SZ, TextBytes(L"All")}});
}

TEST_F(Startup, RegistrationWritesTheToolVersionEachTime) {
    ASSERT_TRUE(Load());
    // The second pass registers over the value the first one left, so repeating it must succeed
    // and end with the same text.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(api_.DllRegisterServer(), 0);
        ExpectSettings({{L"ToolVersion", REG_SZ, TextBytes(L"2009")}});
    }
    EXPECT_EQ(api_.DllUnregisterServer(), 0);
}

TEST_F(Startup, AnExceptionDuringStartUpIsShownAndAnswersMinusOne) {
    // Armed before the start so that the first call of this operation throws inside it. The
    // exception must not leave the module: it becomes one message box and the answer -1.
    HsFaults::Instance().Arm("IKvApp::GetLanguageName", 1, HsFault::Throw);
    EXPECT_EQ(LoadAndStart(), -1);
    // The message box raised inside the loaded add-in reached this test's driver.
    ASSERT_EQ(ui.MessageBoxes().size(), 1u);
    EXPECT_EQ(ui.MessageBoxes()[0].request.text, L"Could not initialize Find/Modify/Suppress/Simplify application.");
    EXPECT_EQ(ui.MessageBoxes()[0].request.style, static_cast<UINT>(MB_OK));
    // The half-made application is closed at unload; nothing of the host is kept.
}

TEST_F(Startup, AMissingLanguageLibraryIsReportedAndStartUpGoesOn) {
    fx_->App().SetLanguage(L"klingon");
    // An idle part is needed for the last check: without a document UpdateMenuState answers 0 even
    // when the application has started.
    fx_->OpenPart(L"C:\\m\\Plate.krvprt", [](HsPartBuilder&) {});
    EXPECT_EQ(LoadAndStart(), 0);
    const std::string folder = std::filesystem::canonical(std::filesystem::path(std::getenv("KV_BUILD_DIR")) / "addin");
    // The message is compared as text, so the mix of separators must match exactly. Widening the
    // folder character by character holds for ASCII paths only.
    const std::wstring path = std::wstring(folder.begin(), folder.end()) + L"/lang\\klingon\\QuonixKvResu.dll";
    ASSERT_EQ(ui.MessageBoxes().size(), 1u);
    EXPECT_EQ(ui.MessageBoxes()[0].request.text, path + L" : Resource DLL could not be found.");
    EXPECT_EQ(api_.UpdateMenuState(), 1);
}

// This process's own copy of the start-up finds the language library beside the loaded
// module, as the module itself does; its message map is what the loaded one fills.
extern "C" int InitUserDLL3(IKvApp* host);

TEST_F(Startup, StartUpFillsTheMessagesFromTheLanguageLibraryBesideTheModule) {
    ASSERT_TRUE(Load());
    // Calls this process's own function, not the one in api_, so GetAddinApp and GetMessageText
    // below see the application and messages it sets up. The module must be loaded first, as the
    // language library is looked for beside it.
    ASSERT_EQ(InitUserDLL3(fx_->App().Hand<IKvApp>()), 0);
    ASSERT_NE(GetAddinApp(), nullptr);
    EXPECT_TRUE(ui.MessageBoxes().empty());
    EXPECT_EQ(GetMessageText(197), CString(L"Faces only")); // string 2983, not 2871
    EXPECT_EQ(GetMessageText(198), CString(L"Plane"));
    // Closes this process's application by hand; afterwards a message that was found before must
    // read as empty text.
    GetAddinApp()->OnAppClose();
    EXPECT_EQ(GetAddinApp(), nullptr);
    EXPECT_EQ(GetMessageText(197), CString());
}
