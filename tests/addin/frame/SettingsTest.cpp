// The settings key: values found by exact name, every type round-tripped through the
// registry, and stored data of another form read as absent.
#include "addin/CSettingsKey.h"
#include "platform/win/WinTestSupport.h"
#include "support/LoadedAddinTest.h"

#include <gtest/gtest.h>

namespace {

// Checks that settings are found by exact name, survive a save and a reload through a second key
// object, and keep their current value when the stored text does not read as a point.
// KV_REGISTRY_FILE names a file in the fixture's temporary folder for as long as the fixture
// lives. folder_ must stay declared before registry_, whose initializer uses it.
class Settings : public ::testing::Test {
protected:
    wintest::TempFolder folder_;
    wintest::EnvScope registry_{"KV_REGISTRY_FILE", folder_ / "registry.kvreg"};
};

} // namespace

TEST_F(Settings, NamesAreExactAndChildKeysAreSearched) {
    nrqoxSettings settings;
    int category = -1;
    settings.GetInt(L"category to find", category);
    EXPECT_EQ(category, -1);
    settings.SetInt(L"category to find", 5); // no such value: nothing changes
    settings.GetInt(L"Category to find", category);
    // The 0 is the value the setting started with; had the lower-case SetInt matched regardless of
    // case, this would read 5.
    EXPECT_EQ(category, 0);
    auto* child = new CSettingsKey(L"Inner", CString(kAddinSettingsPath) + L"\\Inner");
    child->AddShort(L"Depth", 3);
    settings.AddKey(child);
    short depth = 0;
    // Depth was added only to the child, so asking the parent has to descend into it.
    settings.GetShort(L"Depth", depth);
    EXPECT_EQ(depth, 3);
    EXPECT_EQ(settings.FindKey(L"Inner"), child);
    EXPECT_EQ(settings.FindValue(L"Missing"), nullptr);
}

TEST_F(Settings, EveryValueTypeComesBackFromTheRegistry) {
    {
        CSettingsKey key(L"Quonix", kAddinSettingsPath);
        key.AddInt(L"Int", -7);
        key.AddShort(L"Short", -2);
        key.AddColor(L"Color", 0xFFFFFFFFu);
        key.AddDouble(L"Double", 0.1);
        key.AddString(L"Text", L"Fillets; Holes");
        key.AddPoint(L"Point", -2147483647 - 1, 2147483647);
        key.AddRect(L"Rect", -1, 2, -3, 4);
        key.SaveAll();
    }
    // A second object with zero or empty defaults, so the values checked below can only come from
    // what SaveAll stored.
    CSettingsKey key(L"Quonix", kAddinSettingsPath);
    key.AddInt(L"Int", 0);
    key.AddShort(L"Short", 0);
    key.AddColor(L"Color", 0);
    key.AddDouble(L"Double", 0);
    key.AddString(L"Text", L"");
    key.AddPoint(L"Point", 0, 0);
    key.AddRect(L"Rect", 0, 0, 0, 0);
    key.LoadAll();
    int i = 0;
    short s = 0;
    uint32_t color = 0;
    double d = 0;
    CString text;
    int32_t x = 0, y = 0, l = 0, t = 0, r = 0, b = 0;
    key.GetInt(L"Int", i);
    key.GetShort(L"Short", s);
    key.GetColor(L"Color", color);
    key.GetDouble(L"Double", d);
    key.GetString(L"Text", text);
    key.GetPoint(L"Point", x, y);
    key.GetRect(L"Rect", l, t, r, b);
    EXPECT_EQ(i, -7);
    EXPECT_EQ(s, -2);
    EXPECT_EQ(color, 0xFFFFFFFFu);
    EXPECT_EQ(d, 0.1);
    EXPECT_EQ(text, CString(L"Fillets; Holes"));
    EXPECT_EQ(x, -2147483647 - 1);
    EXPECT_EQ(y, 2147483647);
    EXPECT_EQ(std::vector<int32_t>({l, t, r, b}), std::vector<int32_t>({-1, 2, -3, 4}));
    DWORD type = 0;
    std::vector<BYTE> data;
    ASSERT_TRUE(ReadAddinSetting(L"Text", type, data));
    // The 14 characters plus the terminating null, in bytes: 15 * 2 = 30.
    EXPECT_EQ(data.size(), (14 + 1) * sizeof(WCHAR));
}

TEST_F(Settings, PointTextsOfAnotherFormKeepTheValue) {
    // Too few numbers, too many, a non-number, and a first number above the int32_t maximum of
    // 2147483647.
    const wchar_t* const texts[] = {L"1", L"1 2 3", L"1 x", L"99999999999 1"};
    for (const wchar_t* stored : texts) {
        SCOPED_TRACE(std::wstring(stored));
        const std::wstring text(stored);
        WriteAddinSetting(L"Point", REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(WCHAR)));
        CSettingsKey key(L"Quonix", kAddinSettingsPath);
        // Neither 5 nor 6 occurs in the texts, so a load that kept the 1 of "1 x" before failing
        // would show as x == 1.
        key.AddPoint(L"Point", 5, 6);
        key.LoadAll();
        int32_t x = 0, y = 0;
        key.GetPoint(L"Point", x, y);
        EXPECT_EQ(x, 5);
        EXPECT_EQ(y, 6);
    }
}
