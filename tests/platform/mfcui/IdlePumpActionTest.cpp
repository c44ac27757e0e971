// The scripted UI driver acts at the n-th message pump that finds nothing left, so a
// test can act while a loop of the code under test pumps messages.
#include "UiTestSupport.h"
#include "support/ScriptedUiTest.h"

#include <vector>

namespace {

constexpr UINT kPing = WM_USER + 77;

class IdlePumpActionTest : public ScriptedUiTest {};

TEST_F(IdlePumpActionTest, ActionsRunAtTheirPumpAndWhatTheyPostIsTakenAtOnce) {
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, L"KvPumpWindow", L"", WS_POPUP, 0, 0, 10, 10, nullptr, 0));
    std::vector<int> ran;
    ui.QueuePumpAction(1, [&] { ran.push_back(1); });
    ui.QueuePumpAction(3, [&] {
        ran.push_back(3);
        window.PostMessage(kPing, 0, 0);
    });
    MSG msg;
    // A look without removal is no pump.
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_TRUE(ran.empty());
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(ran, (std::vector<int>{1}));
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    // The third pump runs the action and then takes the message it posted.
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, kPing);
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_EQ(ui.PendingPumpActions(), 0u);
    EXPECT_EQ(ui.IdlePumpCount(), 3);
    window.DestroyWindow();
}

TEST_F(IdlePumpActionTest, PumpsInsideAnActionAreNotCounted) {
    int inner = 0;
    ui.QueuePumpAction(1, [&] {
        MSG msg;
        for (int i = 0; i < 3; ++i)
            PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE);
        inner = ui.IdlePumpCount();
    });
    ui.QueuePumpAction(2, [&] {});
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(ui.PendingPumpActions(), 1u);
    PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE);
    EXPECT_EQ(ui.PendingPumpActions(), 0u);
}

} // namespace
