// The Simplify page's run buttons after Run collected the candidates of a part:
// suppressing in a new configuration and in the one chosen in the tree, the tree and
// the status column afterwards, and runs that fail leaving the sheet usable.
#include "support/SimplifyPageTest.h"

#include <string>
#include <vector>

namespace {

// The rows in list order. OpenAndRun compares the whole vector, so a test can address a row by
// position: row 2 is Pad2. A change here also touches the count in All and the status column
// written out row by row.
const std::vector<std::wstring> kCandidates = {L"Hole1", L"WizardHole4", L"Pad2", L"Pocket3"};

class SimplifyPageRunTest : public SimplifyPageTest {
protected:
    // The sheet on the block, Run pressed: the four candidates as rows.
    void OpenAndRun() {
        OpenSheet();
        Run();
        ASSERT_EQ(Names(), kCandidates);
    }
    // One copy of the text for each of the four candidates, so comparing it with Statuses() checks
    // the number of rows as well as their text.
    std::vector<std::wstring> All(const std::wstring& text) const { return std::vector<std::wstring>(4, text); }
    // The sheet is usable again: Refresh and the list on, Stop off.
    void ExpectUsable() const {
        EXPECT_TRUE(IsWindowEnabled(SheetControl(CMyPropertySheet::kRefreshId)));
        EXPECT_FALSE(IsWindowEnabled(SheetControl(CMyPropertySheet::kStopId)));
        EXPECT_TRUE(IsWindowEnabled(List().GetSafeHwnd()));
    }
};

TEST_F(SimplifyPageRunTest, SuppressAllInANewConfigurationShowsItInTheTree) {
    OpenAndRun();
    EXPECT_EQ(Statuses(), All(Text(3035)));
    // The flags follow the rows: the second is on while the rows are unsuppressed, the first joins
    // it once a row is selected, and the fourth alone is on when all four are suppressed.
    EXPECT_EQ(RunButtons(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(WindowText(Control(159)), L"Simplified_1");

    ASSERT_TRUE(KvUiUser::Click(Control(1031)));
    EXPECT_TRUE(ui.MessageBoxes().empty());
    EXPECT_EQ(part_->ConfigNames(), (std::vector<std::wstring>{L"Default", L"Simplified_1"}));
    EXPECT_EQ(part_->FindConfig(L"Simplified_1")->parentName, L"Default");
    EXPECT_EQ(part_->ActiveConfigName(), L"Simplified_1");
    // Checked in both configurations, because the suppression must apply to the new one and leave
    // its parent as it was.
    for (const std::wstring& name : kCandidates) {
        EXPECT_TRUE(SuppressedIn(name.c_str(), L"Simplified_1")) << std::string(name.begin(), name.end());
        EXPECT_FALSE(SuppressedIn(name.c_str(), L"Default"));
    }
    // Block is a feature of the part but not a candidate, so the run must leave it alone.
    EXPECT_FALSE(SuppressedIn(L"Block", L"Simplified_1"));
    EXPECT_EQ(Statuses(), All(Text(2738)));
    // The new configuration below the remembered one, selected and remembered; the
    // next free name proposed; the tree in use again.
    EXPECT_EQ(TreeText(), L"Default(Simplified_1())");
    EXPECT_EQ(Tree().GetSelectedItem(), TreeItem(L"Simplified_1"));
    EXPECT_EQ(Page().m_rememberedItem, TreeItem(L"Simplified_1"));
    EXPECT_EQ(WindowText(Control(159)), L"Simplified_2");
    EXPECT_EQ(SendMessageW(Control(182), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_TRUE(IsWindowEnabled(Control(721)));
    EXPECT_FALSE(IsWindowEnabled(Control(159)));
    EXPECT_EQ(RunButtons(), (std::vector<bool>{false, false, false, true}));
    ExpectUsable();
}

TEST_F(SimplifyPageRunTest, SelectingAConfigurationShowsTheStatesInIt) {
    OpenAndRun();
    ASSERT_TRUE(KvUiUser::Click(Control(1031)));
    // Simplified_1 stays active while Default is selected, so the unsuppressed texts can only come
    // from the selected configuration, not from the active one.
    ASSERT_TRUE(KvUiUser::SelectTreeItem(Control(721), TreeItem(L"Default")));
    EXPECT_EQ(Statuses(), All(Text(3035)));
    EXPECT_EQ(RunButtons(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(part_->ActiveConfigName(), L"Simplified_1") << "selecting activates nothing";
    ASSERT_TRUE(KvUiUser::SelectTreeItem(Control(721), TreeItem(L"Simplified_1")));
    EXPECT_EQ(Statuses(), All(Text(2738)));
    EXPECT_EQ(RunButtons(), (std::vector<bool>{false, false, false, true}));
}

TEST_F(SimplifyPageRunTest, SuppressSelectedInTheChosenConfiguration) {
    AddConfiguration(L"Light", L"Default");
    OpenAndRun();
    // Without this the run would go into a new configuration, as in the first test, which clicks
    // 1031 straight after Run.
    UseTree();
    ASSERT_TRUE(KvUiUser::SelectTreeItem(Control(721), TreeItem(L"Light")));
    ASSERT_TRUE(KvUiUser::ClickListItem(List().GetSafeHwnd(), 2));
    EXPECT_EQ(RunButtons(), (std::vector<bool>{true, true, false, false}));
    // The document option's question; No still suppresses.
    ui.QueueMessageBoxAnswer(IDNO);
    // The answer has to be queued before the click, since the box comes up while the click is
    // still being handled.
    ASSERT_TRUE(KvUiUser::Click(Control(1030)));
    ASSERT_EQ(ui.MessageBoxes().size(), 1u);
    EXPECT_EQ(ui.MessageBoxes()[0].request.text, Text(3041));
    EXPECT_EQ(part_->ActiveConfigName(), L"Light");
    EXPECT_EQ(part_->ConfigNames(), (std::vector<std::wstring>{L"Default", L"Light"}));
    EXPECT_TRUE(SuppressedIn(L"Pad2", L"Light"));
    EXPECT_FALSE(SuppressedIn(L"Pad2", L"Default"));
    for (const wchar_t* name : {L"Hole1", L"WizardHole4", L"Pocket3"})
        EXPECT_FALSE(SuppressedIn(name, L"Light"));
    EXPECT_EQ(Statuses(), (std::vector<std::wstring>{Text(3035), Text(3035), Text(2738), Text(3035)}));
    EXPECT_EQ(Page().m_rememberedItem, TreeItem(L"Light"));
    EXPECT_EQ(TreeText(), L"Default(Light())") << "no configuration was added";
    ExpectUsable();
}

TEST_F(SimplifyPageRunTest, ARefusedNewConfigurationSuppressesNothingAndLeavesTheSheetUsable) {
    struct Case {
        const wchar_t* name;
        bool hostRefuses;
    };
    // The first four names are refused with no help from the host: a slash, an at sign, blanks
    // only, and a name differing from the existing Default only in case. Fine is a usable name, so
    // there only the armed fault makes the run fail.
    const Case cases[] = {{L"Bad/Name", false}, {L"at@home", false}, {L"   ", false},
                          {L"default", false},  {L"Fine", true}};
    for (const Case& c : cases) {
        // The trace shows the name's length: 8 for Bad/Name, "4 refused" for Fine. Both at@home
        // and default give 7.
        SCOPED_TRACE(testing::Message() << std::wstring(c.name).size() << (c.hostRefuses ? " refused" : ""));
        OpenAndRun();
        ASSERT_TRUE(KvUiUser::TypeText(Control(159), c.name));
        if (c.hostRefuses) HsFaults::Instance().Arm("IKvConfigurationManager::AddConfiguration", 1);
        // Drops boxes recorded earlier, so the count below covers this click alone.
        ui.Clear();
        ASSERT_TRUE(KvUiUser::Click(Control(1031)));
        // Disarmed right after the click, so that neither the checks nor a later test meets the
        // fault.
        HsFaults::Instance().Clear();
        ASSERT_EQ(ui.MessageBoxes().size(), 1u);
        EXPECT_EQ(ui.MessageBoxes()[0].request.text, Text(3065));
        EXPECT_EQ(part_->ConfigNames(), (std::vector<std::wstring>{L"Default"}));
        for (const std::wstring& name : kCandidates)
            EXPECT_FALSE(SuppressedIn(name.c_str(), L"Default"));
        EXPECT_EQ(Statuses(), All(Text(3035)));
        ExpectUsable();
        EXPECT_EQ(RunButtons(), (std::vector<bool>{false, true, false, false}));
        // The focus is back in the name field and 182 is still checked, so the user can correct
        // the name and run again at once.
        EXPECT_EQ(GetFocus(), Control(159));
        EXPECT_EQ(SendMessageW(Control(182), BM_GETCHECK, 0, 0), BST_CHECKED);
        // Each pass opens its own sheet, so this one has to go before the next OpenAndRun.
        CloseSheet();
    }
}

} // namespace
