/*
 * Checks what MessageBoxW, HtmlHelpW and WinHelpW answer and what a scripted UI driver records of
 * them. With no driver installed, a box answers the default button of its style. With one
 * installed, a box takes the next queued answer, or that same default once the queue is empty, and
 * is kept with its request. The last test nests two driver scopes and follows which driver sees
 * which box.
 */
#include "win/UiDriver.h"
#include "win/kvwin.h"
#include "support/ScriptedUiTest.h"

#include <gtest/gtest.h>

namespace {
TEST(MessageBoxWithoutDriver, AnswersTheDefaultButtonOfItsStyle) {
    // A driver left installed by another test would answer the boxes below, so the test stops here
    // if there is one.
    ASSERT_EQ(nullptr, KvGetUiDriver());
    struct Case {
        UINT style;
        int answer;
    };
    // MB_DEFBUTTONn picks the nth button of the set: MB_YESNOCANCEL with MB_DEFBUTTON3 gives
    // IDCANCEL. MB_OK has no third button and still gives IDOK, as does 0xE, which is none of the
    // MB_ button sets.
    const Case cases[] = {
        {MB_OK, IDOK},
        {MB_OK | MB_ICONINFORMATION, IDOK},
        {MB_OK | MB_DEFBUTTON3, IDOK},
        {MB_OKCANCEL, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNO | MB_ICONEXCLAMATION, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
        {MB_RETRYCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {0x0000000E, IDOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style 0x" << std::hex << c.style);
        EXPECT_EQ(c.answer, MessageBoxW(nullptr, L"text", L"caption", c.style));
    }
}

using MessageBoxDriver = ScriptedUiTest;

TEST_F(MessageBoxDriver, RecordsEveryBoxAndAnswersFromTheScriptThenByDefault) {
    // One answer for three boxes: the first box uses it up, the other two fall back to their
    // defaults.
    ui.QueueMessageBoxAnswer(IDNO);
    EXPECT_EQ(IDNO, MessageBoxW(nullptr, L"Save the assembly first?", L"Quonix", MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(IDOK, MessageBoxW(nullptr, L"/x/QuonixKvResu.dll : Resource DLL could not be found.", nullptr,
                                MB_OK));
    // A null text is recorded as an empty string, and an empty caption stays empty; just the null
    // caption above turns into "Error".
    EXPECT_EQ(IDNO, MessageBoxW(nullptr, nullptr, L"", MB_YESNO | MB_DEFBUTTON2));

    const auto& boxes = ui.MessageBoxes();
    ASSERT_EQ(3u, boxes.size());
    EXPECT_EQ(L"Save the assembly first?", boxes[0].request.text);
    EXPECT_EQ(L"Quonix", boxes[0].request.caption);
    EXPECT_EQ(static_cast<UINT>(MB_YESNO | MB_ICONQUESTION), boxes[0].request.style);
    // The request keeps the style's default, IDYES, even though the script answered IDNO.
    EXPECT_EQ(IDYES, boxes[0].request.defaultAnswer);
    EXPECT_TRUE(boxes[0].scripted);
    EXPECT_EQ(IDNO, boxes[0].answer);

    EXPECT_EQ(L"/x/QuonixKvResu.dll : Resource DLL could not be found.", boxes[1].request.text);
    EXPECT_EQ(L"Error", boxes[1].request.caption) << "a box without caption is titled Error";
    EXPECT_FALSE(boxes[1].scripted);

    EXPECT_EQ(L"", boxes[2].request.text);
    EXPECT_EQ(L"", boxes[2].request.caption);
    EXPECT_EQ(IDNO, boxes[2].answer);
}

TEST_F(MessageBoxDriver, HelpRequestsAreRecordedAndOpenNoWindow) {
    EXPECT_EQ(nullptr, HtmlHelpW(nullptr, L"\\LANG\\english\\help.chm", HH_HELP_CONTEXT, 1017));
    EXPECT_TRUE(WinHelpW(nullptr, L"help.hlp", HELP_CONTEXT, 7));

    const auto& help = ui.HelpRequests();
    ASSERT_EQ(2u, help.size());
    EXPECT_EQ(KvHelpKind::Html, help[0].kind);
    EXPECT_EQ(L"\\LANG\\english\\help.chm", help[0].file);
    // HH_HELP_CONTEXT has the value 0x000F, hence 15.
    EXPECT_EQ(15u, help[0].command);
    EXPECT_EQ(1017u, help[0].data);
    EXPECT_EQ(KvHelpKind::WinHelp, help[1].kind);
    EXPECT_EQ(L"help.hlp", help[1].file);
    EXPECT_EQ(7u, help[1].data);
}

TEST(UiDriverScope, PutsThePreviousDriverBack) {
    KvScriptedUiDriver outer, inner;
    {
        KvUiDriverScope outerScope(outer);
        {
            KvUiDriverScope innerScope(inner);
            // IDCANCEL differs from the MB_OKCANCEL default, so the answers show which driver's
            // queue was used.
            inner.QueueMessageBoxAnswer(IDCANCEL);
            EXPECT_EQ(IDCANCEL, MessageBoxW(nullptr, L"inner", L"", MB_OKCANCEL));
        }
        EXPECT_EQ(IDOK, MessageBoxW(nullptr, L"outer", L"", MB_OKCANCEL));
    }
    EXPECT_EQ(nullptr, KvGetUiDriver());
    ASSERT_EQ(1u, inner.MessageBoxes().size());
    ASSERT_EQ(1u, outer.MessageBoxes().size());
    EXPECT_EQ(L"outer", outer.MessageBoxes()[0].request.text);

    outer.QueueMessageBoxAnswer(IDOK);
    // One box and one unused answer are held at this point; Clear must drop both.
    outer.Clear();
    EXPECT_TRUE(outer.MessageBoxes().empty());
    EXPECT_EQ(0u, outer.PendingMessageBoxAnswers());
}
} // namespace
