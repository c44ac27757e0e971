// The drop-down width of a combo box, measured with the window layer's fixed text
// metric: a character is half the font's height wide (8 pixels in the system font).
#include "model/TextLookup.h"

#include <gtest/gtest.h>

namespace {

class ComboWidthTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            parent.CreateEx(0, L"KvTestFrame", L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, 0));
        // Narrower than any width the tests expect: a drop-down list is never narrower than its box.
        ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 4, 100), &parent, 1));
    }
    void TearDown() override { KvResetWindows(); }

    CWnd parent;
    CComboBox combo;
};

TEST_F(ComboWidthTest, WidthIsTheWidestItemInTheComboFontPlusTen) {
    LOGFONT logFont = {};
    logFont.lfHeight = -20; // characters 10 pixels wide
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&logFont));
    combo.SetFont(&font);
    combo.AddString(L"ab");
    combo.AddString(L"abcdef");
    combo.AddString(L"abc");
    SetComboDroppedWidth(&combo);
    EXPECT_EQ(70, combo.GetDroppedWidth());
}

TEST_F(ComboWidthTest, WithoutAFontTheSystemMetricMeasures) {
    combo.AddString(L"abcd");
    SetComboDroppedWidth(&combo);
    EXPECT_EQ(42, combo.GetDroppedWidth());
}

TEST_F(ComboWidthTest, EmptyComboGetsTen) {
    SetComboDroppedWidth(&combo);
    EXPECT_EQ(10, combo.GetDroppedWidth());
    SetComboDroppedWidth(nullptr);
}

} // namespace
