// The progress reporter over every code, with and without the sheet's bars.
#include "support/UiPartTest.h"

#include "addin/nrqoxApp.h"
#include "ui/sheet/ReportProgress.h"

namespace {

// Feeds the progress reporter sequences of codes and checks both its state and what two real
// controls display. A phase runs from a begin code through 3 for the total, 5 for each step and 6
// for each result, to 7 for the end. The reporter's state and its bar pointers are global, so the
// fixture resets them around each test. Attach connects the fixture's own bars; tests that leave
// it out see only the state change.
class ReportProgressTest : public UiPartTest {
protected:
    void SetUp() override {
        UiPartTest::SetUp();
        ResetProgressReporter();
        ASSERT_TRUE(parent_.CreateEx(0, L"Static", L"", WS_POPUP, CRect(0, 0, 600, 400), nullptr, 0));
        ASSERT_TRUE(status_.Create(WS_VISIBLE, CRect(0, 380, 600, 400), &parent_, 1));
        ASSERT_TRUE(bar_.Create(WS_VISIBLE, CRect(0, 360, 600, 380), &parent_, 2));
        // With this range the bar's position equals the percentage, so tests can compare the two
        // directly.
        bar_.SetRange(0, 100);
    }
    void TearDown() override {
        // Resetting also clears the global bar pointers, which would otherwise outlive the
        // controls they point to.
        ResetProgressReporter();
        UiPartTest::TearDown();
    }
    // Must come after a reset, which detaches the bars again.
    void Attach() {
        g_statusBar = &status_;
        g_progressBar = &bar_;
    }
    const ProgressState& State() const { return GetProgressState(); }

    CWnd parent_;
    CStatusBarCtrl status_;
    CProgressCtrl bar_;
};

struct BeginCase {
    int code;
    int phase;
    const wchar_t* start;
    const wchar_t* step; // after total 4 and one step
    const wchar_t* end;  // after two results
};

TEST_F(ReportProgressTest, EachPhaseShowsItsStartStepAndEndTexts) {
    const BeginCase cases[] = {
        {0, 0, L"Finding features...", L"Finding: feature 1 of 4", L"2 features found"},
        {1, 1, L"Modifying features...", L"Modifying: feature 1 of 4", L"2 features modified"},
        {2, 2, L"Suppressing features...", L"Suppressing: feature 1 of 4", L"2 features suppressed"},
        {9, 3, L"Unsuppressing features...", L"Unsuppressing: feature 1 of 4", L"2 features unsuppressed"},
        {10, 4, L"Selecting features...", L"Selecting features...", L""},
        {12, 6, L"Walking the assembly's components...", L"Component 1 of 4", L"2 features found"},
    };
    Attach();
    // The cases share one reporter without a reset between them, so each begin code has to clear
    // what the previous case left behind.
    for (const BeginCase& c : cases) {
        SCOPED_TRACE(c.code);
        ReportProgress(6, 0); // results of an earlier phase are reset by the begin
        EXPECT_EQ(ReportProgress(c.code, 0), 1);
        EXPECT_EQ(State().phase, c.phase);
        EXPECT_EQ(State().results, 0);
        EXPECT_EQ(CString(status_.GetText(0)), CString(c.start));
        ReportProgress(3, 4);
        ReportProgress(5, 0);
        EXPECT_EQ(State().done, 1);
        EXPECT_EQ(CString(status_.GetText(0)), CString(c.step));
        EXPECT_EQ(bar_.GetPos(), 25);
        ReportProgress(6, 0);
        ReportProgress(6, 0);
        ReportProgress(7, 0);
        EXPECT_EQ(State().phase, -1);
        EXPECT_EQ(CString(status_.GetText(0)), CString(c.end));
        // The end text uses the count before the end code adds one more: it reads 2 while the
        // state holds 3. Phase 4 ends with an empty text and adds nothing.
        EXPECT_EQ(State().results, c.phase == 4 ? 2 : 3);
        EXPECT_EQ(bar_.GetPos(), 0);
    }
}

TEST_F(ReportProgressTest, PercentageIsTruncatedFromASinglePrecisionQuotient) {
    struct Case {
        int done, total, percent;
    };
    // In single precision 7 / 10 is 0.69999999, so a hundred times that truncates to 69; a double
    // calculation would give 70. Likewise 29 / 100 gives 28. Five steps against a total of 0 must
    // give 0 and not divide.
    const Case cases[] = {{29, 100, 28}, {7, 10, 69}, {1, 3, 33}, {5, 0, 0}, {4, 4, 100}};
    Attach();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.done << " of " << c.total);
        ReportProgress(0, 0);
        ReportProgress(3, c.total);
        for (int i = 0; i < c.done; ++i)
            ReportProgress(5, 0);
        EXPECT_EQ(State().percent, c.percent);
        EXPECT_EQ(bar_.GetPos(), c.percent);
    }
    // An unknown total still counts the steps in the text.
    EXPECT_EQ(CString(status_.GetText(0)), CString(L"Finding: feature 4 of 4"));
    // The begin code also clears the total: the last case left 4, yet the next step reads "1 of
    // 0".
    ReportProgress(0, 0);
    ReportProgress(5, 0);
    EXPECT_EQ(CString(status_.GetText(0)), CString(L"Finding: feature 1 of 0"));
}

TEST_F(ReportProgressTest, QuietPhaseCountsWithoutTextAndEndsWithAnEmptyOne) {
    Attach();
    ReportProgress(0, 0);
    // Replaces the begin text with a marker, so any write by the quiet phase or its steps would
    // show. The bar still moves: 1 of 10 gives 10.
    status_.SetText(L"Other", 0, 0);
    ReportProgress(11, 0);
    EXPECT_EQ(State().phase, 5);
    ReportProgress(3, 10);
    ReportProgress(5, 0);
    EXPECT_EQ(CString(status_.GetText(0)), CString(L"Other"));
    EXPECT_EQ(bar_.GetPos(), 10);
    ReportProgress(7, 0);
    EXPECT_EQ(CString(status_.GetText(0)), CString(L""));
    EXPECT_EQ(bar_.GetPos(), 0);
    // Ending a quiet phase adds no result, unlike the end of a find or modify phase.
    EXPECT_EQ(State().results, 0);
}

// Code 11 leaves the text as it is: the last step's, whether or not a status bar had
// shown it.
TEST_F(ReportProgressTest, AQuietBeginKeepsTheLastStepText) {
    const struct {
        const char* bars;
        CStatusBarCtrl* status;
        CProgressCtrl* progress;
    } cases[] = {{"none", nullptr, nullptr}, {"progress bar", nullptr, &bar_}, {"both", &status_, &bar_}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bars);
        // The reset detaches the bars, so it has to precede the two assignments below.
        ResetProgressReporter();
        g_statusBar = c.status;
        g_progressBar = c.progress;
        ReportProgress(1, 0);
        ReportProgress(3, 3);
        ReportProgress(5, 0);
        ReportProgress(5, 0);
        ReportProgress(11, 0);
        EXPECT_EQ(State().phase, 5);
        EXPECT_EQ(State().done, 0);
        // The text lives in the reporter's state and is not read back from a bar, so it survives
        // even when none is attached. Only the step count went back to 0.
        EXPECT_EQ(State().text, CString(L"Modifying: feature 2 of 3"));
        ReportProgress(5, 0);
        EXPECT_EQ(State().text, CString(L"Modifying: feature 2 of 3"));
    }
}

TEST_F(ReportProgressTest, CountResultsAndUnknownCodes) {
    Attach();
    ReportProgress(0, 0);
    ReportProgress(4, 12);
    EXPECT_EQ(CString(status_.GetText(0)), CString(L"12 features selected"));
    ReportProgress(6, 0);
    ReportProgress(8, 0);
    EXPECT_EQ(CString(status_.GetText(0)), CString(L"1 results"));
    // Code 8 also shows the count first and then adds one, so the text says 1 and the state 2.
    EXPECT_EQ(State().results, 2);
    EXPECT_EQ(State().phase, 0);
    // Taken by value, since State() returns a reference and would follow later changes.
    const ProgressState before = State();
    // Codes just outside 0 to 12 on both sides. The value 7 would show up in the total if one of
    // them were handled as code 3.
    for (int code : {-1, 13, 100}) {
        EXPECT_EQ(ReportProgress(code, 7), 1);
        EXPECT_EQ(State().phase, before.phase);
        EXPECT_EQ(State().total, before.total);
        EXPECT_EQ(State().results, before.results);
        EXPECT_EQ(State().text, before.text);
    }
}

TEST_F(ReportProgressTest, WithoutBarsOnlyTheStateChanges) {
    // Both controls get marker values but are not attached, so a write that bypasses the global
    // pointers would be noticed.
    status_.SetText(L"Untouched", 0, 0);
    bar_.SetPos(50);
    ReportProgress(1, 0);
    ReportProgress(3, 3);
    ReportProgress(5, 0);
    EXPECT_EQ(State().text, CString(L"Modifying: feature 1 of 3"));
    EXPECT_EQ(State().percent, 0); // kept: nothing computes it without a bar
    ReportProgress(7, 0);
    EXPECT_EQ(State().text, CString(L"0 features modified"));
    EXPECT_EQ(CString(status_.GetText(0)), CString(L"Untouched"));
    EXPECT_EQ(bar_.GetPos(), 50);
}

TEST_F(ReportProgressTest, StopIsTurnedIntoACancelByTheCancelPoint) {
    Attach();
    ReportProgress(0, 0);
    g_stopRequested = 1;
    EXPECT_TRUE(PumpMessagesAndCheckCancel());
    EXPECT_EQ(g_stopRequested, 0);
    EXPECT_EQ(g_runCancelled, 1);
    EXPECT_EQ(CString(status_.GetText(0)), CString(L"The run was stopped."));
    // The return value reports a stop only once, because the first call consumed the request. The
    // cancelled flag stays set until a reset, so code asking later whether the run was stopped has
    // to read that flag.
    EXPECT_FALSE(PumpMessagesAndCheckCancel());
    EXPECT_EQ(g_runCancelled, 1);
    ResetProgressReporter();
    EXPECT_EQ(g_runCancelled, 0);
    EXPECT_EQ(g_statusBar, nullptr);
    // A reset leaves phase 0, the same value as the finding phase, whereas an ended phase leaves
    // -1.
    EXPECT_EQ(GetProgressState().phase, 0);
}

} // namespace
