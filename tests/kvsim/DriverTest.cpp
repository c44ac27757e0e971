// kvsim's UI driver: message boxes on standard error, one line each, answered with the
// default button unless --yes or --no answers a question.
#include <gtest/gtest.h>

#include <sstream>

#include "KvsimDriver.h"

namespace {

TEST(KvsimDriver, MessageBoxesAreOneLineAndQuestionsTakeTheCommandLinesAnswer) {
    const struct {
        KvsimAnswer answer;
        UINT style;
        int expected;
    } cases[] = {
        {KvsimAnswer::Default, MB_YESNO | MB_DEFBUTTON2, IDNO},
        {KvsimAnswer::Default, MB_OKCANCEL, IDOK},
        {KvsimAnswer::Yes, MB_YESNO | MB_DEFBUTTON2, IDYES},
        {KvsimAnswer::No, MB_YESNOCANCEL, IDNO},
        {KvsimAnswer::No, MB_OKCANCEL, IDOK}, // not a question: the default button
        {KvsimAnswer::Yes, MB_OK, IDOK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        std::ostringstream err;
        KvsimDriver driver(err, c.answer);
        KvMessageBoxRequest request;
        request.text = L"Line one\r\nline two: Ä";
        request.style = c.style;
        request.defaultAnswer = KvDefaultMessageBoxAnswer(c.style);
        EXPECT_EQ(driver.OnMessageBox(request), c.expected);
        EXPECT_EQ(err.str(), "kvsim: message: Line one line two: \xC3\x84\n");
    }
}

} // namespace
