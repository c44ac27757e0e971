// The Simplify page of an assembly sheet: its own controls, suppressing the candidates
// of a component in a new assembly configuration, and a preparation stopped by the
// user leaving the sheet usable.
#include "support/SimplifyPageTest.h"

#include <string>
#include <vector>

#include "addin/nrqoxKvAssemblyDoc.h"
#include "lists/nrFeatureList.h"

namespace {

class SimplifyPageAssemblyTest : public SimplifyPageTest {
protected:
    void SetUp() override {
        SimplifyPageTest::SetUp();
        top_ = fx_->OpenAssembly(L"C:\\s\\Top.krvasm",
                                 [](HsAssemblyBuilder& a) { a.Component(L"Block-1", L"C:\\s\\Block.krvprt"); });
        ASSERT_NE(top_, nullptr);
        ASSERT_NE(dynamic_cast<nrqoxKvAssemblyDoc*>(app_->RefreshActiveDoc()), nullptr);
    }
    void TearDown() override {
        CloseSheet();
        app_->SetAssemblyMode(false);
        SimplifyPageTest::TearDown();
    }
    std::vector<std::wstring> AssemblyStatuses() const { return Column(6); }

    HsDocument* top_ = nullptr;
};

TEST_F(SimplifyPageAssemblyTest, ThePageOffersTheComponentOptionAndNoNewConfigurationAtFirst) {
    OpenSheet();
    ASSERT_TRUE(g_commandSheet->m_assemblyMode);
    EXPECT_TRUE(IsWindowVisible(Control(658)));
    EXPECT_EQ(WindowText(Control(182)), Text(3051));
    EXPECT_EQ(SendMessageW(Control(182), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(TreeText(), L"Default()");
    EXPECT_EQ(WindowText(Control(159)), L"Simplified_1");
}

TEST_F(SimplifyPageAssemblyTest, SuppressAllInANewAssemblyConfiguration) {
    OpenSheet();
    Run();
    ASSERT_EQ(List().GetItemCount(), 4);
    EXPECT_EQ(AssemblyStatuses(), std::vector<std::wstring>(4, Text(3035)));
    ASSERT_TRUE(KvUiUser::Click(Control(182)));
    ASSERT_TRUE(KvUiUser::Click(Control(1031)));
    for (const auto& box : ui.MessageBoxes())
        EXPECT_NE(box.request.text, Text(3065));
    EXPECT_EQ(top_->ConfigNames(), (std::vector<std::wstring>{L"Default", L"Simplified_1"}));
    EXPECT_EQ(top_->ActiveConfigName(), L"Simplified_1");
    EXPECT_EQ(AssemblyStatuses(), std::vector<std::wstring>(4, Text(2738)));
    EXPECT_EQ(TreeText(), L"Default(Simplified_1())");
    EXPECT_EQ(Page().m_rememberedItem, TreeItem(L"Simplified_1"));
    EXPECT_EQ(WindowText(Control(159)), L"Simplified_2");
    EXPECT_TRUE(IsWindowEnabled(SheetControl(CMyPropertySheet::kRefreshId)));
    EXPECT_FALSE(IsWindowEnabled(SheetControl(CMyPropertySheet::kStopId)));
}

TEST_F(SimplifyPageAssemblyTest, AStoppedPreparationLeavesTheSheetUsable) {
    OpenSheet();
    Run();
    ASSERT_EQ(List().GetItemCount(), 4);
    // The component has to be prepared before the new configuration is made.
    top_->FindComponentByPath(L"Block-1")->SetResolved(false);
    g_commandSheet->m_assemblyHandler->GetComponentsToPrepare().AddTail(L"Block-1");
    ASSERT_TRUE(KvUiUser::Click(Control(182)));
    // Stop asked for as the run starts: the first cancel point, after the first
    // component was prepared, ends it.
    ui.QueuePumpAction(1, [] { g_stopRequested = 1; });
    ASSERT_TRUE(KvUiUser::Click(Control(1031)));
    EXPECT_EQ(ui.PendingPumpActions(), 0u);
    EXPECT_EQ(top_->ConfigNames(), (std::vector<std::wstring>{L"Default"}));
    EXPECT_EQ(AssemblyStatuses(), std::vector<std::wstring>(4, Text(3035)));
    EXPECT_FALSE(g_commandSheet->m_assemblyHandler->GetStateFlag());
    EXPECT_TRUE(IsWindowEnabled(SheetControl(CMyPropertySheet::kRefreshId)));
    EXPECT_FALSE(IsWindowEnabled(SheetControl(CMyPropertySheet::kStopId)));
    EXPECT_TRUE(IsWindowEnabled(List().GetSafeHwnd()));
    EXPECT_TRUE(IsWindowEnabled(Control(1031)));
}

// Suppress all in a new configuration with many targets: above 500 the user is asked
// first; Cancel ends the run with nothing changed, No suppresses in the configuration
// in use, Yes makes the new one as a smaller run does unasked.
struct ManyTargetsCase {
    const char* name;
    int targets;
    int answer; // 0: not asked
    std::vector<std::wstring> configurations;
    int status;
};

class ManyTargetsTest : public SimplifyPageAssemblyTest, public testing::WithParamInterface<ManyTargetsCase> {};

TEST_P(ManyTargetsTest, AskedAbove500Targets) {
    const ManyTargetsCase& c = GetParam();
    OpenSheet();
    Run();
    ASSERT_EQ(List().GetItemCount(), 4);
    // Only their number matters to the question: the targets beyond the rows are empty.
    nrFeatureList* features = g_commandSheet->m_assemblyHandler->GetCurrentList();
    while (features->found.GetSize() < c.targets)
        features->found.Add(nullptr);
    ASSERT_TRUE(KvUiUser::Click(Control(182)));
    const std::wstring component = top_->FindComponentByPath(L"Block-1")->Configuration();
    ui.Clear();
    if (c.answer) ui.QueueMessageBoxAnswer(c.answer);
    ASSERT_TRUE(KvUiUser::Click(Control(1031)));
    std::vector<KvMessageBoxRequest> asked;
    for (const auto& box : ui.MessageBoxes())
        if (box.request.text == Text(3047)) asked.push_back(box.request);
    ASSERT_EQ(asked.size(), c.answer ? 1u : 0u);
    if (c.answer) {
        EXPECT_EQ(asked[0].caption, L"Check");
        EXPECT_EQ(asked[0].style, UINT(MB_YESNOCANCEL | MB_ICONINFORMATION));
    }
    EXPECT_EQ(ui.PendingMessageBoxAnswers(), 0u);
    EXPECT_EQ(top_->ConfigNames(), c.configurations);
    if (c.configurations.size() == 1) {
        EXPECT_EQ(top_->FindComponentByPath(L"Block-1")->Configuration(), component);
    }
    EXPECT_EQ(AssemblyStatuses(), std::vector<std::wstring>(4, Text(c.status)));
    EXPECT_TRUE(IsWindowEnabled(SheetControl(CMyPropertySheet::kRefreshId)));
    EXPECT_FALSE(IsWindowEnabled(SheetControl(CMyPropertySheet::kStopId)));
}

INSTANTIATE_TEST_SUITE_P(
    SimplifyPageAssembly, ManyTargetsTest,
    testing::Values(ManyTargetsCase{"Cancel501", 501, IDCANCEL, {L"Default"}, 3035},
                    ManyTargetsCase{"No501", 501, IDNO, {L"Default"}, 2738},
                    ManyTargetsCase{"Yes501", 501, IDYES, {L"Default", L"Simplified_1"}, 2738},
                    ManyTargetsCase{"Unasked500", 500, 0, {L"Default", L"Simplified_1"}, 2738}),
    [](const testing::TestParamInfo<ManyTargetsCase>& info) { return std::string(info.param.name); });

} // namespace
