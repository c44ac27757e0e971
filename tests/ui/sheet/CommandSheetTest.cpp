// The command sheet as the user meets it: opening compact, Run filling the list in the
// full layout with the command's journal text, the questions of a missing or switched
// document, Stop, Close and a destroyed document in the middle of a run (acted at a
// message pump of the running loop), the layout's rectangles, resizing and help.
#include "SearchPagesFixture.h"

#include "addin/CSettingsKey.h"
#include "addin/nrqoxKvAssemblyDoc.h"
#include "toolgate/nrkvAdminInterface.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// Records the administration calls the sheet makes.
class RecordingAdmin : public nrkvAdminInterface {
public:
    bool SetToolRunning(int tool) override { return Note(L"SetToolRunning", tool); }
    // Not recorded, so the call lists compared in the tests hold just the requests that change
    // something.
    bool GetToolRunning(int) override { return false; }
    bool ReSetToolRunning(int tool) override { return Note(L"ReSetToolRunning", tool); }
    bool ModifyBlock(int tool, IDispatch*) override { return Note(L"ModifyBlock", tool); }
    bool ModifyUnBlock(int tool, IDispatch*) override { return Note(L"ModifyUnBlock", tool); }
    bool UnSkipPlayBack(int tool, IDispatch*) override { return Note(L"UnSkipPlayBack", tool); }
    std::vector<std::wstring> calls;

private:
    bool Note(const wchar_t* name, int tool) {
        calls.push_back(std::wstring(name) + L" " + std::to_wstring(tool));
        return true;
    }
};

// The application's administration interface, which the host framework keeps protected.
struct AdminAccess : CKvApp {
    // C++ lets a derived class name a protected member through itself, and the resulting member
    // pointer has the type of the base. So it can be applied to the real application object, which
    // is no AdminAccess.
    static nrkvAdminInterface* CKvApp::*Member() { return &AdminAccess::m_admin; }
};

constexpr int kRun = 1234, kRefresh = 1235, kStop = 1236, kClose = IDCLOSE, kHelp = IDHELP;

class CommandSheetTest : public SearchPagesTest {
protected:
    void SetUp() override {
        SearchPagesTest::SetUp();
        // Must be in place before a sheet opens, because opening already makes two calls. The
        // application just borrows the object; TearDown has to clear the pointer before admin_
        // goes.
        app_->*AdminAccess::Member() = &admin_;
    }
    void TearDown() override {
        // The sheet goes while admin_ is still installed, as closing makes calls of its own. Its
        // remaining work arrives by message, so the queue is emptied before the global pointer is
        // expected to be null.
        if (g_commandSheet) g_commandSheet->DestroyWindow();
        KvDispatchPendingMessages();
        EXPECT_EQ(g_commandSheet, nullptr);
        if (app_) app_->*AdminAccess::Member() = nullptr;
        SearchPagesTest::TearDown();
    }

    bool Enabled(int id) const { return KvUiUser::IsUsable(SheetControl(id)); }
    CRect WindowRect() const {
        CRect rect;
        Sheet()->GetWindowRect(&rect);
        return rect;
    }
    CRect ChildRect(HWND child) const {
        CRect rect;
        ::GetWindowRect(child, &rect);
        // Into the sheet's client coordinates, the ones its layout rectangles are kept in.
        Sheet()->ScreenToClient(&rect);
        return rect;
    }
    std::wstring LastJournal() const {
        const auto& journal = fx_->App().Journal();
        return journal.empty() ? std::wstring() : journal.back();
    }
    bool HostPreference(int id) const { return fx_->App().BoolPrefs()[id]; }
    // Runs the action at the n-th idle pump of the next run.
    void AtPump(int n, std::function<void()> action) { ui.QueuePumpAction(n, std::move(action)); }
    // A second part with two chamfers (D1, D2), active with its handler current.
    void OpenSecondPart() {
        OpenListPart([](HsPartBuilder& p) {
            p.Config(L"Default");
            // The sizes also give the names, so the features are D4 and D5; dividing by 1000.0
            // turns 4 mm into 0.004 m and avoids an integer division that would give 0.
            for (int mm : {4, 5})
                p.Feature((L"D" + std::to_wstring(mm)).c_str(), L"Chamfer", Chamfer(2, mm / 1000.0));
        });
    }

    // Records from the opening of the sheet on and is not emptied in between, so the tests can
    // compare the whole sequence of calls.
    RecordingAdmin admin_;
};

TEST_F(CommandSheetTest, OpensCompactWithOnlyRunEnabledAndBlocksModification) {
    Open(kFind);
    ASSERT_NE(Sheet(), nullptr);
    CString title;
    Sheet()->GetWindowText(title);
    EXPECT_EQ(title.GetString(), TextOf(2851));
    EXPECT_TRUE(Enabled(kRun));
    EXPECT_FALSE(Enabled(kStop));
    EXPECT_FALSE(Enabled(kRefresh));
    EXPECT_TRUE(Enabled(kHelp));
    EXPECT_TRUE(Enabled(kClose));
    EXPECT_EQ(Sheet()->m_controlsCreated, 1);
    EXPECT_EQ(Sheet()->GetRuntimeClass(), RUNTIME_CLASS(CMyPropertySheet));
    EXPECT_STREQ(RUNTIME_CLASS(CMyPropertySheet)->m_lpszClassName, "CMyPropertySheet");
    EXPECT_TRUE(Sheet()->IsKindOf(RUNTIME_CLASS(CPropertySheet)));
    // The lower part with list and status bar lies outside the compact window, whose frame cannot
    // be resized in this state.
    EXPECT_EQ(WindowRect().Height(), Sheet()->m_compactRect.Height());
    EXPECT_FALSE(Sheet()->GetStyle() & WS_THICKFRAME);
    EXPECT_FALSE(::IsWindowVisible(g_statusBar->GetSafeHwnd()));
    EXPECT_EQ(Sheet()->GetActivePage(), &Sheet()->m_findPage);
    // The order matters: the tool is marked as running first, then changes to the document are
    // blocked.
    EXPECT_EQ(admin_.calls, (std::vector<std::wstring>{L"SetToolRunning 5", L"ModifyBlock 5"}));
    // Every page made its window while the sheet initialised.
    for (CPropertyPage* page : Pages())
        EXPECT_NE(page->GetSafeHwnd(), nullptr);
    // A second command only brings the open sheet forward.
    CMyPropertySheet* first = Sheet();
    ShowCommandSheet(kSuppress);
    // The page asked for by the second command is ignored; the sheet stays on the page it was
    // opened with.
    EXPECT_EQ(Sheet(), first);
    EXPECT_EQ(Sheet()->GetActivePage(), &Sheet()->m_findPage);
}

TEST_F(CommandSheetTest, ControlsFollowTheLayoutFormulas) {
    Open(kFind);
    CMyPropertySheet* sheet = Sheet();
    // The button column starts at the first window width W and is B wide.
    const CRect run = ChildRect(SheetControl(kRun));
    const int w = run.left, b = run.Width();
    CClientDC dc(sheet);
    // The captions are measured in the sheet's own font, and the old one is selected back before
    // the device context goes.
    CFont* old = dc.SelectObject(sheet->GetFont());
    int widest = 0;
    for (int id : {2846, 2847, 2848, 2849, 2868})
        widest = std::max(widest, static_cast<int>(dc.GetTextExtent(CString(TextOf(id).c_str())).cx));
    dc.SelectObject(old);
    EXPECT_EQ(b, widest + 4);
    const int w2 = sheet->m_compactRect.Width(), h2 = sheet->m_compactRect.Height();
    // The compact width is 4 percent more than pages and buttons together: 400 and 60 give 478.4,
    // cut to 478.
    EXPECT_EQ(w2, static_cast<int>((w + b) * 1.04));
    const double tops[] = {0.1157, 0.2456, 0.3754, 0.5052, 0.6351};
    const int ids[] = {kRun, kStop, kRefresh, kHelp, kClose};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(ids[i]);
        const CRect rect = ChildRect(SheetControl(ids[i]));
        EXPECT_EQ(rect.left, w);
        EXPECT_EQ(rect.top, static_cast<int>(tops[i] * h2));
        // The button height is cut to an integer before it is added to the uncut top. With h2 =
        // 310 Run starts at 35.867, so 35, and ends at 35.867 + 31 = 66.867, so 66.
        EXPECT_EQ(rect.bottom, static_cast<int>(tops[i] * h2 + static_cast<int>(h2 * 0.1018)));
    }
    // The list and the status bar are placed by the compact height too, but reach well past it, so
    // they belong to the full layout.
    EXPECT_EQ(sheet->m_listRect, CRect(static_cast<int>(0.017 * w2), static_cast<int>(0.9 * h2),
                                       static_cast<int>(0.964 * w2), static_cast<int>(1.7 * h2)));
    EXPECT_EQ(sheet->m_statusRect, CRect(static_cast<int>(0.05 * w2), static_cast<int>(2.1 * h2),
                                         static_cast<int>(0.35 * w2), static_cast<int>(2.9 * h2)));
    // Rounded up, unlike the other sizes: 310 * 0.94 = 291.4 adds 292, for a full height of 602.
    // This is also the smallest size the frame may be dragged to.
    const int fullHeight = h2 + static_cast<int>(std::ceil(h2 * 0.94));
    EXPECT_EQ(sheet->m_minimumRect.Width(), w2);
    EXPECT_EQ(sheet->m_minimumRect.Height(), fullHeight);
    int parts[2] = {};
    g_statusBar->GetParts(2, parts);
    EXPECT_EQ(parts[0], w2 / 2);

    // A run shows the full layout: list and status bar placed, the frame resizable.
    FindAllChamfers(kFind);
    EXPECT_EQ(WindowRect().Width(), w2);
    EXPECT_EQ(WindowRect().Height(), fullHeight);
    EXPECT_EQ(ChildRect(List()), sheet->m_listRect);
    EXPECT_TRUE(::IsWindowVisible(g_statusBar->GetSafeHwnd()));
    EXPECT_TRUE(sheet->GetStyle() & WS_THICKFRAME);
    // Refresh goes back to the compact layout.
    ASSERT_TRUE(KvUiUser::Click(SheetControl(kRefresh)));
    EXPECT_EQ(WindowRect().Height(), h2);
    EXPECT_FALSE(sheet->GetStyle() & WS_THICKFRAME);
}

TEST_F(CommandSheetTest, ResizingStretchesTheListAndKeepsTheMinimumSize) {
    Open(kFind);
    FindAllChamfers(kFind);
    CMyPropertySheet* sheet = Sheet();
    // Copied before the resize, because the sheet updates these rectangles itself.
    const CRect list = sheet->m_listRect, status = sheet->m_statusRect, before = WindowRect();
    ASSERT_TRUE(KvUiUser::Resize(sheet->GetSafeHwnd(), before.Width() + 40, before.Height() + 30));
    // The list keeps its upper left corner and takes the whole growth, while the status bar moves
    // by it without changing its size.
    EXPECT_EQ(ChildRect(List()), CRect(list.left, list.top, list.right + 40, list.bottom + 30));
    EXPECT_EQ(sheet->m_statusRect, CRect(status.left + 40, status.top + 30, status.right + 40, status.bottom + 30));
    int parts[2] = {};
    g_statusBar->GetParts(2, parts);
    EXPECT_EQ(parts[0], (before.Width() + 40) / 2);
    CRect pane, bar;
    g_statusBar->GetRect(1, &pane);
    g_progressBar->GetWindowRect(&bar);
    g_statusBar->ScreenToClient(&bar);
    // The progress bar is a window of its own lying over pane 1, so it has to be moved along
    // whenever the panes change.
    EXPECT_EQ(bar, pane);
    // The frame cannot be dragged smaller than the size the controls were made for.
    ASSERT_TRUE(KvUiUser::Resize(sheet->GetSafeHwnd(), 10, 10));
    EXPECT_EQ(WindowRect().Width(), sheet->m_minimumRect.Width());
    EXPECT_EQ(WindowRect().Height(), sheet->m_minimumRect.Height());
}

TEST_F(CommandSheetTest, RunFindsOnTheActivePageAndJournalsTheCommand) {
    const struct {
        int page;
        const wchar_t* command;
    } cases[] = {{kFind, L"CMD:FindFeat"}, {kModify, L"CMD:ModifyFeat"}, {kSuppress, L"CMD:SuppressFeat"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        Open(c.page);
        // Switched on first, so that the test can tell a run that restores the preference from one
        // that leaves it off.
        fx_->App().BoolPrefs()[77] = true;
        bool offDuringRun = false;
        OnReport() = [&](int code, int) {
            // Looked at on every progress step while the run is going on; the last step decides.
            if (code == kProgressStep) offDuringRun = !HostPreference(77);
        };
        FindAllChamfers(c.page);
        // The callback holds a reference to a local of this round and must not outlive it.
        OnReport() = nullptr;
        EXPECT_EQ(ListColumn(0), (Texts{L"C1", L"C2", L"C3"}));
        EXPECT_EQ(LastJournal(), std::wstring(L"<KVUTILITIES>") + c.command + L" OPTION:Category=" + TextOf(2966) +
                                     L" OPTION:Feature=" + TextOf(2801) + L"</KVUTILITIES>");
        EXPECT_TRUE(offDuringRun);
        EXPECT_TRUE(HostPreference(77));
        EXPECT_TRUE(HostPreference(64));
        EXPECT_FALSE(Enabled(kRun));
        EXPECT_FALSE(Enabled(kStop));
        EXPECT_TRUE(Enabled(kRefresh));
        // Run held the focus and is now disabled, so the focus moves on to the button that makes
        // sense next.
        EXPECT_EQ(::GetFocus(), SheetControl(kRefresh));
        EXPECT_TRUE(KvUiUser::IsUsable(List()));
        EXPECT_FALSE(Sheet()->m_busy);
        // Refresh empties the list and the found features and offers Run again.
        ASSERT_TRUE(KvUiUser::Click(SheetControl(kRefresh)));
        EXPECT_EQ(Sheet()->m_listCtrl->GetItemCount(), 0);
        EXPECT_EQ(Chamfers()->GetFound().GetSize(), 0);
        EXPECT_TRUE(Enabled(kRun));
        EXPECT_FALSE(Enabled(kRefresh));
        EXPECT_EQ(::GetFocus(), SheetControl(kRun));
        // Closed within the round, since opening with another page would only bring the existing
        // sheet forward.
        ASSERT_TRUE(KvUiUser::Click(SheetControl(kClose)));
        EXPECT_EQ(Sheet(), nullptr);
    }
}

TEST_F(CommandSheetTest, ASwitchedDocumentIsAskedForAndOkRebinds) {
    Open(kFind);
    nrqoxPartDoc* first = Sheet()->m_partHandler;
    ChooseChamfers(kFind);
    OpenSecondPart();
    // Answers are queued before the click, because the box is shown and answered while the click
    // is still running.
    ui.QueueMessageBoxAnswer(IDCANCEL);
    ASSERT_TRUE(KvUiUser::Click(SheetControl(kRun)));
    ASSERT_EQ(MessageTexts(), (Texts{TextOf(2708)}));
    EXPECT_EQ(ui.MessageBoxes()[0].request.style, static_cast<UINT>(MB_OKCANCEL | MB_ICONQUESTION));
    // After Cancel the sheet stays bound to the first part and finds nothing, but Run remains on
    // offer.
    EXPECT_EQ(Sheet()->m_partHandler, first);
    EXPECT_EQ(Sheet()->m_listCtrl->GetItemCount(), 0);
    EXPECT_TRUE(Enabled(kRun));

    ui.Clear();
    ui.QueueMessageBoxAnswer(IDOK);
    // After OK the run works on the second part, so the criteria have to be asked on that part's
    // own list.
    AskAnyChamfer(Handler()->GetList(4)->GetActiveCriteria());
    ASSERT_TRUE(KvUiUser::Click(SheetControl(kRun)));
    EXPECT_EQ(MessageTexts(), (Texts{TextOf(2708)}));
    EXPECT_EQ(Sheet()->m_partHandler, Handler());
    EXPECT_EQ(Handler()->GetCurrentList(), Handler()->GetList(4));
    EXPECT_EQ(ListColumn(0), (Texts{L"D4", L"D5"}));
}

TEST_F(CommandSheetTest, RunWithoutAPartDocumentSaysSo) {
    Open(kFind);
    ChooseChamfers(kFind);
    // An assembly becomes the active document, so there is no part to run on; the application is
    // then told of the change the test made behind its back.
    fx_->App().New(kvDocAssembly, L"Top");
    app_->RefreshActiveDoc();
    ASSERT_TRUE(KvUiUser::Click(SheetControl(kRun)));
    EXPECT_EQ(MessageTexts(), (Texts{TextOf(2706)}));
    EXPECT_EQ(ui.MessageBoxes()[0].request.style, static_cast<UINT>(MB_ICONEXCLAMATION));
    EXPECT_TRUE(Enabled(kRun));
    EXPECT_TRUE(fx_->App().Journal().size() >= 1);
}

TEST_F(CommandSheetTest, StopInTheMiddleOfARunKeepsTheRowsSoFar) {
    Open(kFind);
    ChooseChamfers(kFind);
    Answer(nullptr);
    ASSERT_TRUE(KvUiUser::Click(Item(kFind, 1019)));
    // Click on Run returns only when the run is over, so whatever should happen during the run is
    // queued beforehand and carried out from the message pump of its loop.
    AtPump(2, [&] { EXPECT_TRUE(KvUiUser::Click(SheetControl(kStop))); });
    ASSERT_TRUE(KvUiUser::Click(SheetControl(kRun)));
    // Nothing left in the queue proves that Stop was pressed within the run and not skipped.
    EXPECT_EQ(ui.PendingPumpActions(), 0u);
    EXPECT_LT(Sheet()->m_listCtrl->GetItemCount(), 3);
    EXPECT_EQ(g_runCancelled, 1);
    // A stopped run ends like a finished one: Refresh is the way on, and Run stays away until the
    // list is cleared.
    EXPECT_TRUE(Enabled(kRefresh));
    EXPECT_FALSE(Enabled(kStop));
    // Refresh clears the cancelled state and the next run finds everything.
    ASSERT_TRUE(KvUiUser::Click(SheetControl(kRefresh)));
    EXPECT_EQ(g_runCancelled, 0);
    ASSERT_TRUE(KvUiUser::Click(SheetControl(kRun)));
    EXPECT_EQ(ListColumn(0), (Texts{L"C1", L"C2", L"C3"}));
}

TEST_F(CommandSheetTest, CloseInTheMiddleOfARunClosesAfterTheRun) {
    Open(kFind);
    ChooseChamfers(kFind);
    Answer(nullptr);
    ASSERT_TRUE(KvUiUser::Click(Item(kFind, 1019)));
    bool openAfterClose = false;
    AtPump(2, [&] {
        EXPECT_TRUE(KvUiUser::Click(SheetControl(kClose)));
        // Mid-run the click merely leaves a request. The sheet must survive, as the running loop
        // still uses it.
        openAfterClose = g_commandSheet != nullptr && g_commandSheet->m_closeRequested;
    });
    ASSERT_TRUE(KvUiUser::Click(SheetControl(kRun)));
    // The close asked for during the run is carried out once messages are handled again.
    KvDispatchPendingMessages();
    EXPECT_TRUE(openAfterClose);
    EXPECT_EQ(Sheet(), nullptr);
    // Closing undoes the opening in reverse: modification is unblocked first, then the tool is no
    // longer marked as running.
    EXPECT_EQ(admin_.calls, (std::vector<std::wstring>{L"SetToolRunning 5", L"ModifyBlock 5", L"ModifyUnBlock 5",
                                                       L"ReSetToolRunning 5"}));
    // The test application reads no settings; where there are some the choice is kept.
    if (nrqoxSettings* settings = app_->GetSettings()) {
        int category = -1, feature = -1;
        settings->GetInt(L"Category to find", category);
        settings->GetInt(L"Feature to find", feature);
        EXPECT_EQ(category, 2);
        EXPECT_EQ(feature, 4);
    }
    EXPECT_EQ(g_statusBar, nullptr);
    EXPECT_EQ(g_progressBar, nullptr);
}

TEST_F(CommandSheetTest, EscapeClosesTheSheet) {
    Open(kFind);
    ASSERT_TRUE(KvUiUser::PressKey(Sheet()->GetSafeHwnd(), VK_ESCAPE));
    EXPECT_EQ(Sheet(), nullptr);
    EXPECT_EQ(admin_.calls.back(), L"ReSetToolRunning 5");
}

TEST_F(CommandSheetTest, TheSheetsDocumentDestroyedMidRunRefreshesAfterTheRun) {
    Open(kFind);
    // Kept in a variable because the second part becomes the active one. The first is activated
    // again below, so that the run works on it without a question.
    HsDocument* bound = part_;
    ChooseChamfers(kFind);
    Answer(nullptr);
    ASSERT_TRUE(KvUiUser::Click(Item(kFind, 1019)));
    // Another open document makes the difference to the next test: the sheet refreshes and stays
    // instead of closing.
    OpenSecondPart();
    fx_->App().Activate(bound);
    app_->RefreshActiveDoc();
    bool refreshWaits = false, stillFull = false;
    AtPump(2, [&] {
        fx_->App().Close(bound);
        // Only noted during the run; emptying list and features at once would pull them away from
        // under the loop.
        refreshWaits = Sheet()->m_refreshWhenIdle;
        stillFull = Sheet()->m_nextLayoutCompact; // the full layout is up: the next one is compact
    });
    ASSERT_TRUE(KvUiUser::Click(SheetControl(kRun)));
    KvDispatchPendingMessages();
    ASSERT_NE(Sheet(), nullptr);
    // The run was not refreshed under it; it ended at its next item, then the sheet refreshed.
    EXPECT_TRUE(refreshWaits);
    EXPECT_TRUE(stillFull);
    EXPECT_TRUE(Sheet()->m_nextLayoutCompact == false);
    EXPECT_LT(Sheet()->m_listCtrl->GetItemCount(), 3);
    EXPECT_EQ(Sheet()->m_listCtrl->GetItemCount(), 0);
    // The handler belonged to the closed document and must not be kept; the next Run has to bind
    // anew.
    EXPECT_EQ(Sheet()->m_partHandler, nullptr);
    EXPECT_TRUE(Enabled(kRun));
    EXPECT_FALSE(Sheet()->m_busy);
}

TEST_F(CommandSheetTest, TheLastDocumentDestroyedMidRunClosesAfterTheRun) {
    Open(kFind);
    ChooseChamfers(kFind);
    Answer(nullptr);
    ASSERT_TRUE(KvUiUser::Click(Item(kFind, 1019)));
    // Only the sheet's part stays open.
    for (const auto& document : std::vector<HsDocument*>{fx_->App().FindByPath(L"C:\\models\\Units.krvprt")})
        if (document) fx_->App().Close(document);
    // With no other document open nothing is left for the sheet to work on, so it closes after the
    // run instead of refreshing.
    ASSERT_LT(app_->GetDocumentCount(), 2);
    AtPump(2, [&] { fx_->App().Close(part_); });
    ASSERT_TRUE(KvUiUser::Click(SheetControl(kRun)));
    KvDispatchPendingMessages();
    EXPECT_EQ(Sheet(), nullptr);
    EXPECT_EQ(admin_.calls, (std::vector<std::wstring>{L"SetToolRunning 5", L"ModifyBlock 5", L"ModifyUnBlock 5",
                                                       L"ReSetToolRunning 5"}));
}

TEST_F(CommandSheetTest, AWindowDestroyedMidRunIsDeletedWhenTheRunEnds) {
    Open(kFind);
    ChooseChamfers(kFind);
    Answer(nullptr);
    ASSERT_TRUE(KvUiUser::Click(Item(kFind, 1019)));
    // The window goes at once, but the object has to last until the loop, which runs in its code,
    // has returned.
    AtPump(2, [&] { g_commandSheet->DestroyWindow(); });
    ASSERT_TRUE(KvUiUser::Click(SheetControl(kRun)));
    KvDispatchPendingMessages();
    EXPECT_EQ(Sheet(), nullptr);
    EXPECT_EQ(admin_.calls.back(), L"ReSetToolRunning 5");
    EXPECT_EQ(g_statusBar, nullptr);
}

TEST_F(CommandSheetTest, HelpOpensTheActivePagesTopic) {
    Open(kFind);
    const struct {
        int page;
        ULONG_PTR topic;
    } cases[] = {{kFind, 1017}, {kModify, 1018}, {kSuppress, 1016}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.topic);
        Show(c.page);
        // Forgets the request of the round before, so that exactly one is expected per click.
        ui.Clear();
        ASSERT_TRUE(KvUiUser::Click(SheetControl(kHelp)));
        ASSERT_EQ(ui.HelpRequests().size(), 1u);
        EXPECT_EQ(ui.HelpRequests()[0].command, 15u);
        EXPECT_EQ(ui.HelpRequests()[0].data, c.topic);
        const std::wstring file = ui.HelpRequests()[0].file;
        const std::wstring name = TextOf(2679);
        // Checked first, because the subtraction below would wrap round for a shorter text and
        // substr would throw. Just the end is compared, as the folder in front depends on the
        // installation.
        ASSERT_GE(file.size(), name.size());
        EXPECT_EQ(file.substr(file.size() - name.size()), name);
    }
}

} // namespace

namespace {

TEST_F(CommandSheetTest, ClickingARowSelectsItsFeatureAndOffersTheSuppressButtons) {
    Open(kSuppress);
    FindAllChamfers(kSuppress);
    ASSERT_EQ(Sheet()->m_listCtrl->GetItemCount(), 3);
    ASSERT_TRUE(KvUiUser::ClickListItem(List(), 1));
    EXPECT_EQ(part_->Selection().size(), 1u);
    ASSERT_EQ(Chamfers()->GetActOn().GetSize(), 1);
    // The list row and the found feature share their index: row 1 acts on the second feature
    // found.
    EXPECT_EQ(Chamfers()->GetActOn().GetAt(0), Chamfers()->GetFound().GetAt(1));
    EXPECT_EQ(Sheet()->GetActOnCount(), 1);
    // Nothing selected is suppressed: suppress the selection, not unsuppress it.
    EXPECT_TRUE(Usable(kSuppress, 1030));
    EXPECT_FALSE(Usable(kSuppress, 1032));
    EXPECT_EQ(GetProgressState().text.GetString(), std::wstring(L"1 features selected"));
}

TEST_F(CommandSheetTest, AClickAfterTheDocumentChangedAsksFirst) {
    Open(kFind);
    FindAllChamfers(kFind);
    OpenSecondPart();
    // Cancel leaves the rows, unselected.
    ui.QueueMessageBoxAnswer(IDCANCEL);
    ASSERT_TRUE(KvUiUser::ClickListItem(List(), 0));
    EXPECT_EQ(MessageTexts(), (Texts{TextOf(105)}));
    // The click had already selected the row in the list, so Cancel has to take that back.
    EXPECT_EQ(Sheet()->m_listCtrl->GetSelectedCount(), 0u);
    EXPECT_EQ(Sheet()->m_listCtrl->GetItemCount(), 3);
    // OK refreshes the sheet, which finds another part current.
    ui.Clear();
    ui.QueueMessageBoxAnswer(IDOK);
    ASSERT_TRUE(KvUiUser::ClickListItem(List(), 0));
    // Two boxes in a row: the question about the changed document, then the message from the
    // refresh that follows OK.
    EXPECT_EQ(MessageTexts(), (Texts{TextOf(105), TextOf(2706)}));
    EXPECT_EQ(Sheet()->m_listCtrl->GetItemCount(), 0);
    EXPECT_TRUE(Enabled(kRun));
}

TEST_F(CommandSheetTest, RowsChangedDuringARunSelectNothingInTheHost) {
    Open(kFind);
    FindAllChamfers(kFind);
    // Between EnterBusy and LeaveBusy the rows can change as a run fills them, and the host's
    // selection stays out of it.
    CMyPropertySheet::EnterBusy(Sheet());
    Sheet()->m_listCtrl->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_TRUE(part_->Selection().empty());
    CMyPropertySheet::LeaveBusy();
    Sheet()->m_listCtrl->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    // The same kind of change now reaches the host, which shows that the busy state held it back
    // before.
    EXPECT_EQ(part_->Selection().size(), 1u);
}

} // namespace

namespace {

TEST_F(CommandSheetTest, AnAssemblySheetHasTheSimplifyPageOnlyAndIsBoundToTheAssembly) {
    fx_->OpenAssembly(L"C:\\models\\Top.krvasm", [](HsAssemblyBuilder&) {});
    app_->RefreshActiveDoc();
    ShowCommandSheet(kFind);
    ASSERT_NE(Sheet(), nullptr);
    EXPECT_TRUE(app_->IsAssemblyMode());
    EXPECT_TRUE(Sheet()->m_assemblyMode);
    EXPECT_EQ(Pages(), (std::vector<CPropertyPage*>{&Sheet()->m_simplifyPage}));
    CString title;
    Sheet()->GetWindowText(title);
    EXPECT_EQ(title.GetString(), TextOf(3034));
    // The cast brings the handler to the type of the active document, so that two pointers to the
    // same base are compared.
    EXPECT_EQ(static_cast<CKvModelDoc*>(Sheet()->m_assemblyHandler), app_->GetActiveDoc());
    // A sheet is bound to either a part or an assembly; the other handler stays null.
    EXPECT_EQ(Sheet()->m_partHandler, nullptr);
    EXPECT_TRUE(Sheet()->IsDocumentCurrent());
    // Its candidate columns: the component first, then the part sheet's six.
    Sheet()->SetupListColumns(true);
    Texts headers;
    for (int i = 0; i < Sheet()->m_listCtrl->GetHeaderCtrl()->GetItemCount(); ++i) {
        wchar_t text[64] = {};
        LVCOLUMNW column{};
        // A list view returns a column's text only when the mask asks for it and a buffer with its
        // size is given.
        column.mask = LVCF_TEXT;
        column.pszText = text;
        column.cchTextMax = 64;
        Sheet()->m_listCtrl->GetColumn(i, &column);
        headers.emplace_back(text);
    }
    Texts expected;
    for (int id : {3033, 2999, 3003, 3000, 3001, 3002, 2712})
        expected.push_back(TextOf(id));
    EXPECT_EQ(headers, expected);
    app_->SetAssemblyMode(false);
}

TEST_F(CommandSheetTest, TheOpenSheetGivesItsFeatureTypeText) {
    // With no sheet open the answer is an empty text, so callers need not check for a sheet first.
    EXPECT_EQ(GetSheetFeatureTypeText(), CString());
    Open(kFind);
    ChooseChamfers(kFind);
    EXPECT_EQ(GetSheetFeatureTypeText().GetString(), TextOf(2801));
}

} // namespace

namespace {

TEST_F(CommandSheetTest, ASheetOpenedWhileTheDestroyedOnesRunEndsKeepsItsBars) {
    Open(kFind);
    FindAllChamfers(kFind);
    ASSERT_TRUE(KvUiUser::Click(SheetControl(kRefresh)));
    CMyPropertySheet* successor = nullptr;
    AtPump(2, [&] {
        // The old sheet has to go first: with one still open the command would just bring that one
        // forward.
        g_commandSheet->DestroyWindow();
        ShowCommandSheet(kFind);
        successor = g_commandSheet;
    });
    ASSERT_TRUE(KvUiUser::Click(SheetControl(kRun)));
    ASSERT_NE(successor, nullptr);
    EXPECT_EQ(Sheet(), successor);
    // The old sheet is cleaned up only after its run, when the globals already point to the new
    // sheet's bars. It must leave them alone, or the new sheet would lose its status and progress
    // display.
    EXPECT_EQ(g_statusBar, successor->m_statusBar);
    EXPECT_EQ(g_progressBar, successor->m_progressBar);
    EXPECT_TRUE(::IsWindow(g_statusBar->GetSafeHwnd()));
    // The new sheet runs in its own right.
    FindAllChamfers(kFind);
    EXPECT_EQ(ListColumn(0), (Texts{L"C1", L"C2", L"C3"}));
}

} // namespace

namespace {

TEST_F(CommandSheetTest, SimplifyRunWithoutAKindAsksForOne) {
    Open(3);
    ASSERT_EQ(Sheet()->GetActivePage(), &Sheet()->m_simplifyPage);
    ASSERT_NE(Sheet()->m_simplifyPage.m_kindCombo.GetSafeHwnd(), nullptr);
    Sheet()->m_simplifyPage.m_kindCombo.SetAllChecks(0);
    // Compared with the size after the click: a run refused for want of a kind leaves no journal
    // entry.
    const size_t journal = fx_->App().Journal().size();
    ASSERT_TRUE(KvUiUser::Click(SheetControl(kRun)));
    EXPECT_EQ(MessageTexts(), (Texts{TextOf(103)}));
    EXPECT_EQ(fx_->App().Journal().size(), journal);
    // The focus goes to the control where the missing choice is made, and Run stays enabled for
    // the next try.
    EXPECT_EQ(::GetFocus(), Sheet()->m_simplifyPage.m_kindCombo.GetSafeHwnd());
    EXPECT_TRUE(Sheet()->m_simplificationRun);
    EXPECT_TRUE(Enabled(kRun));
    EXPECT_EQ(Sheet()->m_listCtrl->GetItemCount(), 0);
    // With a kind checked the run journals the checked kinds as its category.
    Sheet()->m_simplifyPage.m_kindCombo.SetCheck(1, 1);
    CString kinds;
    Sheet()->m_simplifyPage.m_kindCombo.GetWindowText(kinds);
    // An empty text would let the journal check below pass without showing that the kinds are
    // written.
    ASSERT_FALSE(kinds.IsEmpty());
    ASSERT_TRUE(KvUiUser::Click(SheetControl(kRun)));
    // The category is the combo's text as shown, so several checked kinds would appear with their
    // list separators.
    EXPECT_EQ(LastJournal(), L"<KVUTILITIES>CMD:SimplifyFeat OPTION:Category=" + std::wstring(kinds.GetString()) +
                                 L"</KVUTILITIES>");
    EXPECT_TRUE(Enabled(kRefresh));
}

TEST_F(CommandSheetTest, HelpOnTheSimplifyPage) {
    Open(3);
    ASSERT_TRUE(KvUiUser::Click(SheetControl(kHelp)));
    ASSERT_EQ(ui.HelpRequests().size(), 1u);
    // The fourth page has a topic of its own, beside those of the find, modify and suppress pages.
    EXPECT_EQ(ui.HelpRequests()[0].data, 1080u);
}

} // namespace

namespace {

TEST_F(CommandSheetTest, StopDuringTheSimplifyCollectionEndsTheRun) {
    Open(3);
    Sheet()->m_simplifyPage.m_kindCombo.SetCheck(1, 1);
    // The click itself pumps once before Run is pressed.
    AtPump(2, [&] { EXPECT_TRUE(KvUiUser::Click(SheetControl(kStop))); });
    ASSERT_TRUE(KvUiUser::Click(SheetControl(kRun)));
    EXPECT_EQ(g_runCancelled, 1);
    // Stop came while candidates were still being collected, so no row was added. The run still
    // ends in the normal way, with Refresh offered and the busy state left.
    EXPECT_EQ(Sheet()->m_listCtrl->GetItemCount(), 0);
    EXPECT_TRUE(Enabled(kRefresh));
    EXPECT_FALSE(Enabled(kStop));
    EXPECT_FALSE(Sheet()->m_busy);
}

} // namespace
