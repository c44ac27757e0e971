// The Modify and Suppress pages acting on what a search found: the buttons each state
// enables, the replacement dialog, modify and suppress runs on the host, the questions
// on the way, and a stopped search not cancelling the next run.
#include "SearchPagesFixture.h"

#include "addin/CKvModelDoc.h"
#include "hostsim/HsDocument.h"
#include "hostsim/fixtures/HsBrepPartSteps.h"

namespace {

class SearchPagesRunTest : public SearchPagesTest {
protected:
    void SetUp() override {
        SearchPagesTest::SetUp();
        part_->BoolPrefs()[HsDocOption::kOptionPref] = true; // no question before a suppression
    }
    using Buttons = std::vector<bool>;
    // Suppress selected, suppress all, unsuppress selected, unsuppress all.
    Buttons SuppressButtons() const {
        return {Usable(kSuppress, 1030), Usable(kSuppress, 1031), Usable(kSuppress, 1032),
                Usable(kSuppress, 1033)};
    }
    // Replacement values, modify selected, modify all.
    Buttons ModifyButtons() const {
        return {Usable(kModify, 1035), Usable(kModify, 1008), Usable(kModify, 1020)};
    }
    // The replacement dialog of the chamfers, confirmed with a first distance in mm
    // (null: cancelled).
    void Replace(const wchar_t* millimetres) {
        Answer([millimetres](Dialog& d) {
            if (millimetres)
                d.Enter(159, millimetres);
            else
                d.result = IDCANCEL;
        });
        ASSERT_TRUE(KvUiUser::Click(Item(kModify, 1035)));
    }
};

TEST_F(SearchPagesRunTest, ReplacementValuesEnableTheModifyButtons) {
    Open(1);
    FindAllChamfers(kModify);
    ASSERT_EQ(ListColumn(0), (Texts{L"C1", L"C2", L"C3"}));
    EXPECT_EQ(ModifyButtons(), (Buttons{false, false, false}));
    ASSERT_TRUE(KvUiUser::ClickListItem(List(), 1));
    EXPECT_EQ(ModifyButtons(), (Buttons{true, false, false}));
    Replace(nullptr);
    EXPECT_EQ(ModifyButtons(), (Buttons{true, false, false}));
    Replace(L"5");
    EXPECT_EQ(ModifyButtons(), (Buttons{true, true, true}));
    ASSERT_TRUE(KvUiUser::Click(Item(kModify, 1008)));
    EXPECT_EQ(HostDistance(L"C1"), 0.001);
    EXPECT_EQ(HostDistance(L"C2"), 0.005);
    EXPECT_EQ(HostDistance(L"C3"), 0.003);
    EXPECT_EQ(Statuses(), (Texts{L"Unsuppressed", L"Modified", L"Unsuppressed"}));
}

TEST_F(SearchPagesRunTest, ReplacementValuesWithoutSelectedRowsAskForRows) {
    Open(1);
    FindAllChamfers(kModify);
    ASSERT_TRUE(KvUiUser::ClickListItem(List(), 0));
    ASSERT_TRUE(KvUiUser::ToggleListItem(List(), 0)); // nothing selected again
    ui.Clear();
    ASSERT_TRUE(KvUiUser::Click(Item(kModify, 1035)));
    ASSERT_EQ(ui.MessageBoxes().size(), 1u);
    EXPECT_EQ(ui.MessageBoxes()[0].request.text, TextOf(198));
    EXPECT_TRUE(ui.ModalDialogs().empty());
    EXPECT_EQ(ModifyButtons(), (Buttons{true, false, false}));
}

TEST_F(SearchPagesRunTest, ModifyAllNeedsNoSelectedRow) {
    Open(1);
    FindAllChamfers(kModify);
    ASSERT_TRUE(KvUiUser::ClickListItem(List(), 0));
    Replace(L"4");
    ASSERT_TRUE(KvUiUser::ToggleListItem(List(), 0));
    ASSERT_TRUE(KvUiUser::Click(Item(kModify, 1020)));
    for (const wchar_t* name : {L"C1", L"C2", L"C3"})
        EXPECT_EQ(HostDistance(name), 0.004) << name;
    EXPECT_EQ(Statuses(), (Texts{L"Modified", L"Modified", L"Modified"}));
}

TEST_F(SearchPagesRunTest, SuppressButtonsFollowTheStatusCells) {
    Open(2);
    FindAllChamfers(kSuppress);
    ASSERT_EQ(Statuses(), (Texts{L"Unsuppressed", L"Unsuppressed", L"Unsuppressed"}));
    struct Step {
        const char* what;
        std::function<bool()> act;
        Buttons buttons;
        Texts statuses;
    } steps[] = {
        {"select C1", [&] { return KvUiUser::ClickListItem(List(), 0); }, {true, true, false, false}, {}},
        {"suppress selected",
         [&] { return KvUiUser::Click(Item(kSuppress, 1030)); },
         {false, true, true, true},
         {L"Suppressed", L"Unsuppressed", L"Unsuppressed"}},
        {"select C2", [&] { return KvUiUser::ClickListItem(List(), 1); }, {true, true, false, true}, {}},
        {"suppress all",
         [&] { return KvUiUser::Click(Item(kSuppress, 1031)); },
         {false, false, true, true},
         {L"Suppressed", L"Suppressed", L"Suppressed"}},
        {"unsuppress all",
         [&] { return KvUiUser::Click(Item(kSuppress, 1033)); },
         {true, true, false, false},
         {L"Unsuppressed", L"Unsuppressed", L"Unsuppressed"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(step.act());
        EXPECT_EQ(SuppressButtons(), step.buttons);
        if (!step.statuses.empty()) {
            EXPECT_EQ(Statuses(), step.statuses);
        }
        EXPECT_EQ(Suppressed(L"C1"), Statuses()[0] == L"Suppressed");
        EXPECT_EQ(Suppressed(L"C2"), Statuses()[1] == L"Suppressed");
    }
    // Unsuppressing everything gives the criteria back to the user.
    EXPECT_TRUE(Usable(kSuppress, 1019));
}

// Whatever an earlier run left selected in the host, a run acts on its own rows only.
TEST_F(SearchPagesRunTest, ARunActsOnTheRowsChosenForItOnly) {
    Open(2);
    FindAllChamfers(kSuppress);
    ASSERT_TRUE(KvUiUser::ClickListItem(List(), 0));
    ASSERT_TRUE(KvUiUser::Click(Item(kSuppress, 1031)));
    ASSERT_EQ(Statuses(), (Texts{L"Suppressed", L"Suppressed", L"Suppressed"}));
    ASSERT_TRUE(KvUiUser::ClickListItem(List(), 1));
    ASSERT_TRUE(KvUiUser::Click(Item(kSuppress, 1032)));
    EXPECT_EQ(Statuses(), (Texts{L"Suppressed", L"Unsuppressed", L"Suppressed"}));
    EXPECT_TRUE(Suppressed(L"C1"));
    EXPECT_FALSE(Suppressed(L"C2"));
    EXPECT_TRUE(Suppressed(L"C3"));
}

TEST_F(SearchPagesRunTest, SuppressingAsksToSwitchTheDocumentOptionOnAndGoesOnEitherWay) {
    Open(2);
    FindAllChamfers(kSuppress);
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        part_->BoolPrefs()[HsDocOption::kOptionPref] = false;
        ui.Clear();
        ui.QueueMessageBoxAnswer(answer);
        ASSERT_TRUE(KvUiUser::Click(Item(kSuppress, answer == IDNO ? 1031 : 1033)));
        ASSERT_EQ(ui.MessageBoxes().size(), 1u);
        EXPECT_EQ(ui.MessageBoxes()[0].request.text, TextOf(3042));
        EXPECT_EQ(part_->BoolPrefs()[HsDocOption::kOptionPref], answer == IDYES);
        EXPECT_EQ(Suppressed(L"C3"), answer == IDNO);
    }
}

// A stopped search leaves the run cancelled; the next suppression starts afresh.
TEST_F(SearchPagesRunTest, SuppressAfterAStoppedFindSuppresses) {
    Open(2);
    ChooseChamfers(kSuppress);
    Answer(nullptr);
    ASSERT_TRUE(KvUiUser::Click(Item(kSuppress, 1019)));
    StopAfter(6, 1); // Stop pressed once the first chamfer was found
    ASSERT_TRUE(KvUiUser::Click(SheetControl(1234)));
    OnReport() = nullptr;
    ASSERT_EQ(ListColumn(0), (Texts{L"C1"}));
    ASSERT_EQ(g_runCancelled, 1);
    ASSERT_TRUE(KvUiUser::Click(Item(kSuppress, 1031)));
    EXPECT_TRUE(Suppressed(L"C1"));
    EXPECT_EQ(Statuses(), (Texts{L"Suppressed"}));
    ASSERT_TRUE(KvUiUser::Click(Item(kSuppress, 1033)));
    EXPECT_FALSE(Suppressed(L"C1"));
}

TEST_F(SearchPagesRunTest, ParametersAfterASearchAsksFirst) {
    Open(2);
    FindAllChamfers(kSuppress);
    // Suppressing and unsuppressing everything enables Parameters with the result shown.
    ASSERT_TRUE(KvUiUser::Click(Item(kSuppress, 1031)));
    ASSERT_TRUE(KvUiUser::Click(Item(kSuppress, 1033)));
    for (int answer : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(answer);
        ui.Clear();
        ui.QueueMessageBoxAnswer(answer);
        if (answer == IDOK) Answer(nullptr);
        ASSERT_TRUE(KvUiUser::Click(Item(kSuppress, 1019)));
        ASSERT_GE(ui.MessageBoxes().size(), 1u);
        EXPECT_EQ(ui.MessageBoxes()[0].request.text, TextOf(194));
        EXPECT_EQ(ui.ModalDialogs().size(), answer == IDOK ? 1u : 0u);
        EXPECT_EQ(Sheet()->m_listCtrl->GetItemCount(), answer == IDOK ? 0 : 3);
    }
    EXPECT_TRUE(KvUiUser::IsUsable(SheetControl(1234)));
}

// Another document became current: each action asks 105 and does nothing on Cancel.
TEST_F(SearchPagesRunTest, ActionsOnAnotherDocumentAskFirst) {
    Open(1);
    FindAllChamfers(kModify);
    ASSERT_TRUE(KvUiUser::ClickListItem(List(), 0));
    Replace(L"4");
    fx_->OpenPart(L"C:\\models\\Other.krvprt", [](HsPartBuilder&) {});
    app_->RefreshActiveDoc();
    struct Action {
        int page;
        int button;
    } actions[] = {{kModify, 1020}, {kModify, 1008}, {kModify, 1035}, {kSuppress, 1031}};

    for (const Action& a : actions) {
        SCOPED_TRACE(a.button);
        Show(a.page);
        ui.Clear();
        ui.QueueMessageBoxAnswer(IDCANCEL);
        ASSERT_TRUE(KvUiUser::Click(Item(a.page, a.button)));
        ASSERT_EQ(ui.MessageBoxes().size(), 1u);
        EXPECT_EQ(ui.MessageBoxes()[0].request.text, TextOf(105));
        EXPECT_TRUE(ui.ModalDialogs().empty());
        EXPECT_EQ(HostDistance(L"C1"), 0.001);
        EXPECT_FALSE(Suppressed(L"C1"));
        EXPECT_EQ(Sheet()->m_listCtrl->GetItemCount(), 3);
    }
    // OK refreshes the sheet instead, which finds the other document current.
    ui.Clear();
    ui.QueueMessageBoxAnswer(IDOK);
    ASSERT_TRUE(KvUiUser::Click(Item(kSuppress, 1031)));
    ASSERT_EQ(ui.MessageBoxes().size(), 2u);
    EXPECT_EQ(ui.MessageBoxes()[1].request.text, TextOf(2706));
    EXPECT_EQ(Sheet()->m_listCtrl->GetItemCount(), 0);
    EXPECT_FALSE(Suppressed(L"C1"));
}

} // namespace

namespace {

int HostSelectionCount(HsDocument* part) {
    IKvSelectionMgr* manager = nullptr;
    part->GetSelectionMgr(&manager);
    LONG count = 0;
    if (manager) {
        manager->GetSelectedCount(&count);
        manager->Release();
    }
    return count;
}

// Stop while the targets are being selected: nothing is suppressed and nothing stays
// selected; the next suppression is not held up by the stopped one.
TEST_F(SearchPagesRunTest, StopDuringSuppressSuppressesNothing) {
    Open(2);
    FindAllChamfers(kSuppress);
    // Pump 1 comes with the click, before the run; 2 is the first target's.
    ui.QueuePumpAction(2, [&] { EXPECT_TRUE(KvUiUser::Click(SheetControl(1236))); });
    ASSERT_TRUE(KvUiUser::Click(Item(kSuppress, 1031)));
    EXPECT_EQ(ui.PendingPumpActions(), 0u);
    for (const wchar_t* name : {L"C1", L"C2", L"C3"})
        EXPECT_FALSE(Suppressed(name)) << name;
    EXPECT_EQ(HostSelectionCount(part_), 0);
    EXPECT_EQ(Statuses(), (Texts{L"Unsuppressed", L"Unsuppressed", L"Unsuppressed"}));
    EXPECT_TRUE(Usable(kSuppress, 1031));
    ASSERT_TRUE(KvUiUser::Click(Item(kSuppress, 1031)));
    EXPECT_EQ(Statuses(), (Texts{L"Suppressed", L"Suppressed", L"Suppressed"}));
}

// Closing the sheet during a suppression lets the run end, then the sheet goes.
TEST_F(SearchPagesRunTest, CloseDuringSuppressClosesAfterTheRun) {
    Open(2);
    FindAllChamfers(kSuppress);
    HWND sheet = Sheet()->GetSafeHwnd();
    ui.QueuePumpAction(2, [&] {
        KvUiUser::Close(sheet);
        EXPECT_TRUE(IsWindow(sheet)); // held while the run goes on
    });
    ASSERT_TRUE(KvUiUser::Click(Item(kSuppress, 1031)));
    EXPECT_EQ(ui.PendingPumpActions(), 0u);
    EXPECT_FALSE(IsWindow(sheet));
    EXPECT_EQ(g_commandSheet, nullptr);
    for (const wchar_t* name : {L"C1", L"C2", L"C3"})
        EXPECT_FALSE(Suppressed(name)) << name;
}

} // namespace

namespace {

// Stop during Modify all: the targets before the stop are modified whole, the others
// keep their values; the statuses say which.
TEST_F(SearchPagesRunTest, StopDuringModifyAllKeepsTheRestAsTheyWere) {
    Open(1);
    FindAllChamfers(kModify);
    ASSERT_TRUE(KvUiUser::ClickListItem(List(), 0));
    Replace(L"4");
    ui.QueuePumpAction(2, [&] { EXPECT_TRUE(KvUiUser::Click(SheetControl(1236))); });
    ASSERT_TRUE(KvUiUser::Click(Item(kModify, 1020)));
    EXPECT_EQ(ui.PendingPumpActions(), 0u);
    const Texts statuses = Statuses();
    int modified = 0;
    for (int i = 0; i < 3; ++i) {
        const std::wstring name = L"C" + std::to_wstring(i + 1);
        SCOPED_TRACE(name);
        const bool done = statuses[i] == L"Modified";
        if (done) {
            EXPECT_EQ(modified++, i); // the modified ones come first, in list order
        }
        EXPECT_EQ(HostDistance(name.c_str()), done ? 0.004 : (i + 1) / 1000.0);
    }
    EXPECT_GE(modified, 1);
    EXPECT_LT(modified, 3);
    // The next run is not held up by the stopped one.
    ASSERT_TRUE(KvUiUser::Click(Item(kModify, 1020)));
    for (const wchar_t* name : {L"C1", L"C2", L"C3"})
        EXPECT_EQ(HostDistance(name), 0.004) << name;
}

} // namespace

namespace {

// A replacement the kernel cannot build: the feature keeps its definition, the list
// says why, and its row does not read modified.
TEST_F(SearchPagesRunTest, ModifyAllToAValueTheKernelRefusesKeepsTheDefinition) {
    OpenListPart([](HsPartBuilder& p) {
        HsValues chamfer = Chamfer(2, 1.0, true);
        chamfer.Set("ListA", HsLocators{HsFixtures::EdgeAt(5, 0, 10)});
        p.Feature(L"Block", L"Base").Feature(L"B1", L"Chamfer", chamfer);
    });
    part_->SetGeometry(std::make_unique<HsBrepPartGeometry>(
        std::vector<HsBrepStep>{{L"Block", HsBrepSteps::Box(10, 10, 10)}}));
    app_->RefreshActiveDoc();
    Open(1);
    FindAllChamfers(kModify);
    ASSERT_EQ(ListColumn(0), (Texts{L"B1"}));
    ASSERT_TRUE(KvUiUser::ClickListItem(List(), 0));
    Replace(L"20000"); // 20 m on a 10 m block
    ui.Clear();
    ASSERT_TRUE(KvUiUser::Click(Item(kModify, 1020)));
    EXPECT_EQ(ui.MessageBoxes().size(), 1u);
    EXPECT_EQ(HostDistance(L"B1"), 1.0);
    EXPECT_EQ(part_->FindFeatureByName(L"B1")->Status(), 0);
    EXPECT_NE(Statuses()[0], L"Modified");
}

} // namespace

namespace {

// From a search to the next Refresh the choice is locked and the actions are open;
// Refresh turns that round.
TEST_F(SearchPagesRunTest, ChoiceIsLockedFromASearchUntilRefresh) {
    Open(0);
    FindAllChamfers(kFind);
    struct Control {
        int page;
        int id;
        bool afterSearch;
        bool afterRefresh;
    } controls[] = {
        {kFind, 596, false, true},       {kFind, 1087, false, true},     {kFind, 1019, false, true},
        {kFind, 180, false, true},       {kFind, 181, false, true},      {kModify, 596, false, true},
        {kModify, 1087, false, true},    {kModify, 1019, false, true},   {kModify, 1035, false, false},
        {kModify, 1008, false, false},   {kModify, 1020, false, false},  {kSuppress, 596, false, true},
        {kSuppress, 1087, false, true},  {kSuppress, 1019, false, true}, {kSuppress, 181, false, true},
        {kSuppress, 1030, false, false}, {kSuppress, 1031, true, false}, {kSuppress, 1032, false, false},
        {kSuppress, 1033, false, false},
    };
    for (bool refreshed : {false, true}) {
        if (refreshed) {
            ASSERT_TRUE(KvUiUser::Click(SheetControl(1235)));
        }
        for (const Control& c : controls) {
            SCOPED_TRACE(testing::Message()
                         << (refreshed ? "refreshed" : "searched") << " page " << c.page << " id " << c.id);
            EXPECT_EQ(IsWindowEnabled(Item(c.page, c.id)) != FALSE,
                      refreshed ? c.afterRefresh : c.afterSearch);
        }
    }
    // Coming to the Suppress page after a search offers new criteria (after question 194).
    ASSERT_TRUE(KvUiUser::Click(SheetControl(1234)));
    Show(kFind);
    EXPECT_FALSE(Usable(kFind, 1019));
    Show(kSuppress);
    EXPECT_TRUE(Usable(kSuppress, 1019));
    EXPECT_FALSE(Usable(kSuppress, 1087));
}

} // namespace

namespace {

// Failed host calls of a suppression through the page: an option that cannot be read
// asks nothing and the run goes on; a refused suppression leaves the rows as they are
// and the buttons where they were.
TEST_F(SearchPagesRunTest, FailedHostCallsOfASuppressionAreNoSuccess) {
    struct Case {
        const char* op;
        HsFault kind;
        bool optionOn; // off: a readable option would be asked for
        bool suppressed;
    } cases[] = {
        {"IKvModelDocEx::GetOption", HsFault::Fail, false, true},
        {"IKvModelDocEx::GetOption", HsFault::NullObject, false, true},
        {"IKvModelDoc::SuppressSelection", HsFault::Fail, true, false},
    };
    Open(2);
    FindAllChamfers(kSuppress);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        part_->BoolPrefs()[HsDocOption::kOptionPref] = c.optionOn;
        ui.Clear();
        HsFaults::Instance().Arm(c.op, 1, c.kind);
        ASSERT_TRUE(KvUiUser::Click(Item(kSuppress, 1031)));
        HsFaults::Instance().Clear();
        for (const auto& box : ui.MessageBoxes())
            EXPECT_NE(box.request.text, TextOf(3042));
        EXPECT_EQ(Suppressed(L"C2"), c.suppressed);
        EXPECT_EQ(Statuses()[1], c.suppressed ? L"Suppressed" : L"Unsuppressed");
        EXPECT_EQ(Usable(kSuppress, 1031), !c.suppressed);
        EXPECT_EQ(Usable(kSuppress, 1033), c.suppressed);
        if (c.suppressed) { // back for the next case
            part_->BoolPrefs()[HsDocOption::kOptionPref] = true;
            ASSERT_TRUE(KvUiUser::Click(Item(kSuppress, 1033)));
        }
        ASSERT_FALSE(Suppressed(L"C2"));
    }
}

} // namespace

namespace {

// An earlier run leaves its targets selected; a run whose clearing of the selection the
// host fails acts on nothing rather than on those features too.
TEST_F(SearchPagesRunTest, ASelectionTheHostCannotClearIsNotActedOn) {
    Open(2);
    FindAllChamfers(kSuppress);
    ASSERT_TRUE(KvUiUser::Click(Item(kSuppress, 1031)));
    ASSERT_TRUE(KvUiUser::ClickListItem(List(), 1));
    HsFaults::Instance().Arm("IKvModelDoc::ClearSelection", 1);
    ASSERT_TRUE(KvUiUser::Click(Item(kSuppress, 1032)));
    HsFaults::Instance().Clear();
    for (const wchar_t* name : {L"C1", L"C2", L"C3"})
        EXPECT_TRUE(Suppressed(name)) << name;
    EXPECT_EQ(Statuses(), (Texts{L"Suppressed", L"Suppressed", L"Suppressed"}));
    // The next run goes on.
    ASSERT_TRUE(KvUiUser::Click(Item(kSuppress, 1032)));
    EXPECT_TRUE(Suppressed(L"C1"));
    EXPECT_FALSE(Suppressed(L"C2"));
    EXPECT_TRUE(Suppressed(L"C3"));
}

// A feature the host fails to look up by name after the run has its state read through
// the row's own feature; a state it cannot read at all is shown blank: no row keeps a
// state the run has changed.
TEST_F(SearchPagesRunTest, AStatusTheHostCannotLookUpAgainIsStillTrue) {
    Open(2);
    FindAllChamfers(kSuppress);
    for (const std::string& op : {std::string("IKvModelDoc::FindFeature"), HsQueryOp(IID_IKvPartDoc)}) {
        SCOPED_TRACE(op);
        HsFaults::Instance().Arm(op, 1);
        ASSERT_TRUE(KvUiUser::Click(Item(kSuppress, 1031)));
        HsFaults::Instance().Clear();
        EXPECT_TRUE(Suppressed(L"C1"));
        EXPECT_EQ(Statuses(), (Texts{L"Suppressed", L"Suppressed", L"Suppressed"}));
        ASSERT_TRUE(KvUiUser::Click(Item(kSuppress, 1033)));
        ASSERT_EQ(Statuses(), (Texts{L"Unsuppressed", L"Unsuppressed", L"Unsuppressed"}));
    }
    HsFaults::Instance().Arm("IFeature::GetSuppression", 4); // C1's read after the run
    ASSERT_TRUE(KvUiUser::Click(Item(kSuppress, 1031)));
    HsFaults::Instance().Clear();
    EXPECT_TRUE(Suppressed(L"C1"));
    EXPECT_EQ(Statuses(), (Texts{L"", L"Suppressed", L"Suppressed"}));
}

} // namespace
