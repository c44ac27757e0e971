// The Find page of the loaded add-in opens on the category and feature type stored in
// the user's settings; a stored entry beyond the category's types falls back to the
// first one.
#include "mfc/KvUiUser.h"
#include "mfc/kvmfc.h"
#include "support/LoadedAddinTest.h"

namespace {

std::wstring SelectedText(HWND combo) {
    auto* c = static_cast<CComboBox*>(CWnd::FromHandle(combo));
    CString text;
    if (c->GetCurSel() >= 0) c->GetLBText(c->GetCurSel(), text);
    return text.GetString();
}

TEST_F(LoadedAddinTest, FindPageOpensOnTheStoredCategoryAndType) {
    struct Case {
        DWORD category;
        DWORD feature;
        const wchar_t* type;
    } cases[] = {
        {2, 9, L"Scale"},
        {2, 12, L"Simple Hole"}, // category 2 has ten types
        {1, 3, L"Lofted Cut"},
    };
    fx_->OpenPart(L"C:\\m\\Plate.krvprt", [](HsPartBuilder&) {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        WriteAddinSetting(L"Category to find", REG_DWORD, &c.category, sizeof c.category);
        WriteAddinSetting(L"Feature to find", REG_DWORD, &c.feature, sizeof c.feature);
        ASSERT_EQ(LoadAndStart(), 0);
        api_.FindFeatures();
        HWND sheet = KvUiUser::FindDialog(0);
        ASSERT_NE(sheet, nullptr);
        // The Find page's controls come first.
        EXPECT_EQ(SelectedText(KvUiUser::FindControl(sheet, 596)),
                  c.category == 2 ? L"Applied features" : L"Cuts");
        EXPECT_EQ(SelectedText(KvUiUser::FindControl(sheet, 1087)), c.type);
        KvUiUser::Close(sheet);
        EXPECT_FALSE(IsWindow(sheet));
        Unload();
    }
}

} // namespace
