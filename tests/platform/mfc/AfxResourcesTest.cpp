// The process-wide resource module: strings and message boxes come from whichever
// module is current, and message boxes carry the application's caption.
#include "mfc/kvmfc.h"
#include "support/ScriptedUiTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The language resource library of the build, named as the add-in names it.
std::wstring ResourceLibraryName() {
    const char* build = std::getenv("KV_BUILD_DIR");
    CString name(build ? build : ".");
    name += L"/addin/lang/english/QuonixKvResu.dll";
    return name.GetString();
}

class AfxResourcesTest : public ScriptedUiTest {
protected:
    void TearDown() override {
        KvAfxResetResourceHandle();
        if (module_) {
            EXPECT_TRUE(FreeLibrary(module_));
        }
        ScriptedUiTest::TearDown();
    }
    void UseLanguageLibrary() {
        module_ = LoadLibraryW(ResourceLibraryName().c_str());
        ASSERT_NE(module_, nullptr) << "KV_BUILD_DIR must point at the build folder";
        AfxSetResourceHandle(module_);
    }
    HMODULE module_ = nullptr;
};

TEST_F(AfxResourcesTest, LoadsStringsFromTheCurrentModule) {
    EXPECT_EQ(AfxGetResourceHandle(), nullptr);
    CString text(L"previous");
    EXPECT_FALSE(text.LoadString(2679)); // the main program has no string table
    EXPECT_TRUE(text.IsEmpty());

    UseLanguageLibrary();
    EXPECT_EQ(AfxGetResourceHandle(), module_);
    EXPECT_TRUE(text.LoadString(2679));
    EXPECT_EQ(text, L"QuonixKvHelp.chm");
    EXPECT_FALSE(text.LoadString(1));
    EXPECT_TRUE(text.IsEmpty());

    KvAfxResetResourceHandle();
    EXPECT_FALSE(text.LoadString(2679));
}

TEST_F(AfxResourcesTest, MessageBoxesCarryTheApplicationCaption) {
    ui.QueueMessageBoxAnswer(IDNO);
    EXPECT_EQ(AfxMessageBox(L"Delete?", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(AfxMessageBox(L"Done."), IDOK);

    UseLanguageLibrary();
    EXPECT_EQ(AfxMessageBox(2679, MB_ICONINFORMATION), IDOK);
    EXPECT_EQ(AfxMessageBox(1), IDOK); // a missing string shows an empty box

    const auto& boxes = ui.MessageBoxes();
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].request.text, L"Delete?");
    EXPECT_EQ(boxes[0].request.caption, L"Korvane");
    EXPECT_EQ(boxes[0].request.style, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(boxes[0].request.owner, nullptr);
    EXPECT_EQ(boxes[1].request.style, static_cast<UINT>(MB_OK));
    EXPECT_EQ(boxes[2].request.text, L"QuonixKvHelp.chm");
    EXPECT_EQ(boxes[2].request.caption, L"Korvane");
    EXPECT_EQ(boxes[2].request.style, static_cast<UINT>(MB_ICONINFORMATION));
    EXPECT_EQ(boxes[3].request.text, L"");
}

TEST_F(AfxResourcesTest, FormatsPositionalStringsOfTheTable) {
    CString out(L"previous");
    AfxFormatString2(out, 2679, L"a", L"b"); // no string table: an empty format
    EXPECT_EQ(out, L"");
    UseLanguageLibrary();
    AfxFormatString1(out, 2679, L"unused"); // a text without markers stays as it is
    EXPECT_EQ(out, L"QuonixKvHelp.chm");
    AfxFormatString2(out, 1, L"a", L"b");
    EXPECT_EQ(out, L"");
}

} // namespace
