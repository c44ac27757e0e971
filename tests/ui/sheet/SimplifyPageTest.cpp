// The Simplify page of the command sheet driven as a user drives it: the kind combo
// and its search option, the stored settings, the configuration tree and its labels,
// and the values the search lists read from the open page.
#include "support/SimplifyPageTest.h"

#include <string>
#include <vector>

#include "ui/sheet/SheetConfigurationName.h"
#include "ui/sheet/SimplifyPageChoices.h"

namespace {

// Control 686 is the radio of search option 1 and 684 that of option 0. Each case starts with
// option 0 stored, switches to 1 and back, so the sixth text is seen both coming and going.
TEST_F(SimplifyPageTest, TheRevolutionKindExistsOnlyWithTheSecondSearchOption) {
    struct Case {
        const wchar_t* stored;
        std::vector<int> optionOneChecks;
    };
    // Switching to option 1 adds the sixth kind, checked when the all item is.
    const Case cases[] = {{L"All", {1, 1, 1, 1, 1, 1}}, {L"Fillets", {0, 1, 0, 0, 0, 0}}};
    for (const Case& c : cases) {
        // The length of the stored text, 3 for All and 7 for Fillets, is enough to tell the cases
        // apart in a failure.
        SCOPED_TRACE(testing::Message() << std::wstring(c.stored).size());
        // The settings go in before the sheet opens, because the page takes them over on opening.
        // Closing the sheet writes the page's choices back, so each case stores its own again.
        Settings()->SetString(L"Simplified features to find", c.stored);
        Settings()->SetInt(L"Simplified features search option", 0);
        OpenSheet();
        EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"All", L"Fillets", L"Chamfers", L"Holes", L"Extrusions"}));
        ASSERT_TRUE(KvUiUser::Click(Control(686)));
        EXPECT_EQ(Texts().size(), 6u);
        EXPECT_EQ(Texts().back(), L"Revolutions");
        EXPECT_EQ(Checks(), c.optionOneChecks);
        EXPECT_EQ(GetSimplifyPageSearchOption(), 1);
        ASSERT_TRUE(KvUiUser::Click(Control(684)));
        EXPECT_EQ(Texts().size(), 5u);
        EXPECT_EQ(GetSimplifyPageSearchOption(), 0);
        CloseSheet();
    }
}

// A stored choice is recognised by finding the kind's text inside the stored string. If one text
// were part of another, as Hole is of Holes, storing the longer one would check both items.
TEST_F(SimplifyPageTest, NoKindTextContainsAnother) {
    OpenSheet();
    ASSERT_TRUE(KvUiUser::Click(Control(686)));
    const std::vector<std::wstring> texts = Texts();
    // The loops below would pass on an empty or short list, so the count is asserted first. Option
    // 1 is chosen to have all six texts compared.
    ASSERT_EQ(texts.size(), 6u);
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = 0; j < texts.size(); ++j)
            if (i != j) {
                // Every pair is tried both ways round, since containing is not symmetric.
                EXPECT_EQ(texts[i].find(texts[j]), std::wstring::npos) << i << " " << j;
            }
}

TEST_F(SimplifyPageTest, StoredChoicesAreShownOnOpening) {
    struct Case {
        const wchar_t* kinds;
        int option;
        double factor;
        std::vector<int> checks;
        const wchar_t* factorText;
    };
    // The checks stand in combo order: All, Fillets, Chamfers, Holes, Extrusions and, with option
    // 1, Revolutions. "Chamfers, Extrusions" therefore checks positions 2 and 4, and "Holes,
    // Revolutions" positions 3 and 5.
    const Case cases[] = {
        // The text of position 0 anywhere checks every item.
        {L"Fillets; All", 0, 0.25, {1, 1, 1, 1, 1}, L"0.250000"},
        {L"Chamfers, Extrusions", 0, 0.5, {0, 0, 1, 0, 1}, L"0.500000"},
        // Nothing stored: the all item only.
        {L"", 0, 0.1, {1, 0, 0, 0, 0}, L"0.100000"},
        // The sixth kind is read with option 1 only.
        {L"Revolutions", 0, 0.1, {0, 0, 0, 0, 0}, L"0.100000"},
        {L"Holes, Revolutions", 1, 0.1, {0, 0, 0, 1, 0, 1}, L"0.100000"},
        // -1.0 is the value of an absent factor: the page keeps its own.
        {L"All", 0, -1.0, {1, 1, 1, 1, 1}, L"0.100000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "option " << c.option << " factor " << c.factor);
        Settings()->SetString(L"Simplified features to find", c.kinds);
        Settings()->SetInt(L"Simplified features search option", c.option);
        Settings()->SetDouble(L"Simplification factor", c.factor);
        OpenSheet();
        EXPECT_EQ(Checks(), c.checks);
        EXPECT_EQ(Page().m_searchOption, c.option);
        // The factor edit shows six decimals, so a stored 0.25 reads 0.250000.
        EXPECT_EQ(WindowText(Control(654)), c.factorText);
        EXPECT_EQ(SendMessageW(Control(c.option ? 686 : 684), BM_GETCHECK, 0, 0), BST_CHECKED);
        CloseSheet();
    }
}

// Goes the opposite way to the opening test: the choices are made in the controls, and the
// settings are read only after the sheet has closed.
TEST_F(SimplifyPageTest, TheChoicesAreWrittenWhenThePageGoes) {
    OpenSheet();
    // Option 1 has to come first, as position 5 exists in the list only then.
    ASSERT_TRUE(KvUiUser::Click(Control(686)));
    // All off, then fillets and revolutions on.
    ASSERT_TRUE(KvUiUser::ClickDroppedItem(Control(1087), 0));
    // The click on position 0 has cleared every item, so these two clicks turn on exactly
    // positions 1 and 5.
    ASSERT_TRUE(KvUiUser::ClickDroppedItem(Control(1087), 1));
    ASSERT_TRUE(KvUiUser::ClickDroppedItem(Control(1087), 5));
    ASSERT_TRUE(KvUiUser::CloseDropDown(Control(1087)));
    EXPECT_EQ(Checks(), (std::vector<int>{0, 1, 0, 0, 0, 1}));
    ASSERT_TRUE(KvUiUser::TypeText(Control(654), L"0.35"));
    // Moving the focus to the combo leaves the factor edit, as a user does when the number is
    // complete.
    ASSERT_TRUE(KvUiUser::Focus(Control(1087)));
    CloseSheet();
    CString kinds;
    // The start values 0.0 and -1 differ from the expected ones, so a read that leaves its
    // variable untouched fails the test.
    double factor = 0.0;
    int option = -1;
    Settings()->GetString(L"Simplified features to find", kinds);
    Settings()->GetDouble(L"Simplification factor", factor);
    Settings()->GetInt(L"Simplified features search option", option);
    // The checked texts are joined in combo order with a comma and a space. The all item is off
    // and so does not appear.
    EXPECT_EQ(std::wstring(kinds), L"Fillets, Revolutions");
    EXPECT_DOUBLE_EQ(factor, 0.35);
    EXPECT_EQ(option, 1);
}

TEST_F(SimplifyPageTest, TheSearchListsReadTheOpenPage) {
    // The seam's factor, option and name all differ from what the page will hold, so an answer
    // taken from the wrong source shows up.
    SetSimplifyPageState(SimplifyPageState{true, 0.7, {false, true}, 1, L"Seam"});
    EXPECT_DOUBLE_EQ(GetSimplifyPageFactor(), 0.7) << "without a sheet the seam answers";
    Settings()->SetString(L"Simplified features to find", L"Chamfers, Holes");
    OpenSheet();
    ASSERT_TRUE(KvUiUser::TypeText(Control(654), L"0.2"));
    ASSERT_TRUE(KvUiUser::Focus(Control(1087)));
    // The name edit is disabled until Run has found candidates, so the name can be typed only
    // after this call.
    Run();
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Hole1", L"WizardHole4"}));
    ASSERT_TRUE(KvUiUser::TypeText(Control(159), L"  Mine "));
    EXPECT_TRUE(SimplifyPageIsOpen());
    // Called after the last typing, so that the getters below are asked about what the controls
    // now hold.
    SimplifyPageUpdateFromControls();
    EXPECT_DOUBLE_EQ(GetSimplifyPageFactor(), 0.2);
    EXPECT_EQ(GetSimplifyPageKindCount(), 5);
    EXPECT_FALSE(IsSimplifyPageKindChecked(0));
    EXPECT_TRUE(IsSimplifyPageKindChecked(2));
    EXPECT_TRUE(IsSimplifyPageKindChecked(3));
    EXPECT_FALSE(IsSimplifyPageKindChecked(4));
    // With option 0 there are five kinds, so index 5 is past the end and must answer false.
    EXPECT_FALSE(IsSimplifyPageKindChecked(5));
    EXPECT_EQ(GetSimplifyPageSearchOption(), 0);
    // The name comes back with its spaces: neither getter trims it.
    EXPECT_EQ(GetSimplifyPageConfigName(), L"  Mine ");
    EXPECT_EQ(std::wstring(GetSheetConfigurationName()), L"  Mine ");
    CloseSheet();
    // Once the sheet is closed the seam answers again, with 0.7 instead of the page's 0.2.
    EXPECT_DOUBLE_EQ(GetSimplifyPageFactor(), 0.7);
    // The seam state is set outside the sheet and outlives it, so it is reset here to keep it from
    // reaching later tests.
    ResetSimplifyPageState();
}

TEST_F(SimplifyPageTest, TheTreeShowsTheActiveConfigurationAndItsChildrenInHostOrder) {
    // Default > Zeta, Alpha (Alpha > Alpha Small); Other is not below the active one.
    AddConfiguration(L"Zeta", L"Default");
    AddConfiguration(L"Alpha", L"Default");
    AddConfiguration(L"Alpha Small", L"Alpha");
    AddConfiguration(L"Other", L"");
    // This takes the name Simplified_1 under Other, which the tree does not show. The proposed
    // name must skip it all the same and become Simplified_2.
    AddConfiguration(L"Simplified_1", L"Other");
    OpenSheet();
    // Each name is followed by its children in brackets. Zeta standing before Alpha proves that
    // the order of adding is kept and nothing is sorted.
    EXPECT_EQ(TreeText(), L"Default(Zeta()Alpha(Alpha Small()))");
    EXPECT_EQ(std::wstring(Tree().GetItemText(Tree().GetSelectedItem())), L"Default");
    EXPECT_EQ(Page().m_rememberedItem, Tree().GetRootItem());
    EXPECT_EQ(WindowText(Control(159)), L"Simplified_2");
}

TEST_F(SimplifyPageTest, WithoutTheExtendedInterfaceTheTreeStaysEmpty) {
    // The fault is armed before the sheet opens, because the tree is filled on opening. It is
    // cleared straight after, so the rest of the test runs without it.
    HsFaults::Instance().ArmFrom(HsQueryOp(IID_IKvModelDocEx), 1, HsFault::NullObject);
    OpenSheet();
    HsFaults::Instance().Clear();
    EXPECT_EQ(Tree().GetCount(), 0u);
}

// Control 182 is the new configuration check, 159 the name edit and 721 the tree. At most one of
// the name and the tree is enabled at a time.
TEST_F(SimplifyPageTest, TheNewConfigurationCheckSwitchesBetweenNameAndTree) {
    OpenSheet();
    EXPECT_EQ(SendMessageW(Control(182), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_FALSE(IsWindowVisible(Control(658))) << "the component option belongs to assemblies";
    // Where to suppress is chosen once Run found candidates.
    for (int id : {182, 719, 159, 721, 1030, 1031, 1032, 1033})
        EXPECT_FALSE(IsWindowEnabled(Control(id))) << id;
    // The check is already on, so finding candidates enables the name side and leaves the tree
    // disabled.
    Run();
    EXPECT_TRUE(IsWindowEnabled(Control(159)));
    EXPECT_FALSE(IsWindowEnabled(Control(721)));
    ASSERT_TRUE(KvUiUser::Click(Control(182)));
    EXPECT_FALSE(IsWindowEnabled(Control(159)));
    EXPECT_FALSE(IsWindowEnabled(Control(719)));
    EXPECT_TRUE(IsWindowEnabled(Control(721)));
    ASSERT_TRUE(KvUiUser::Click(Control(182)));
    EXPECT_TRUE(IsWindowEnabled(Control(159)));
    EXPECT_FALSE(IsWindowEnabled(Control(721)));
}

// ---- configuration labels ----

TEST_F(SimplifyPageTest, ALabelRenamesTheConfigurationInTheHost) {
    AddConfiguration(L"Light", L"Default");
    // A suppression that holds in Light only shows whether the renamed configuration keeps its own
    // feature states.
    part_->FindFeatureByName(L"Pad2")->SetSuppressedIn(L"Light", true);
    OpenSheet();
    // The tree is disabled on opening, so it has to be made usable before an item can be selected.
    UseTree();
    const HTREEITEM light = Tree().GetChildItem(Tree().GetRootItem());
    ASSERT_TRUE(KvUiUser::SelectTreeItem(Control(721), light));
    // The spaces around the label are trimmed before the rename, so both the tree and the host get
    // Lighter.
    EditLabel(L"  Lighter  ", VK_RETURN);
    EXPECT_EQ(std::wstring(Tree().GetItemText(light)), L"Lighter");
    EXPECT_EQ(part_->ConfigNames(), (std::vector<std::wstring>{L"Default", L"Lighter"}));
    EXPECT_TRUE(part_->FindFeatureByName(L"Pad2")->IsSuppressedIn(L"Lighter"));
    EXPECT_FALSE(part_->FindFeatureByName(L"Pad2")->IsSuppressedIn(L"Default"));
    EXPECT_TRUE(ui.MessageBoxes().empty());
    EXPECT_FALSE(Page().m_editing);
}

TEST_F(SimplifyPageTest, RefusedLabelsLeaveTheConfigurationAndAskAgain) {
    struct Case {
        const wchar_t* label;
        bool hostFails;
    };
    // Refused are empty and blank labels, the characters @ and /, and names already taken in any
    // case: heavy meets Heavy, DEFAULT meets Default. Fine is a good label that the host itself
    // turns down.
    const Case cases[] = {{L"", false},       {L"   ", false},    {L"A@B", false}, {L"A/B", false},
                          {L"heavy", false},  {L"DEFAULT", false}, {L"Fine", true}};
    // Added once for all cases. Every refusal leaves the names as they were, so each round finds
    // Light as the first child again.
    AddConfiguration(L"Light", L"Default");
    AddConfiguration(L"Heavy", L"Default");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::wstring(c.label).size() << (c.hostFails ? " host" : ""));
        OpenSheet();
        UseTree();
        const HTREEITEM light = Tree().GetChildItem(Tree().GetRootItem());
        ASSERT_TRUE(KvUiUser::SelectTreeItem(Control(721), light));
        if (c.hostFails) HsFaults::Instance().Arm("IKvConfigurationManager::RenameConfiguration", 1);
        // Drops earlier messages, so the count of one below belongs to this label alone.
        ui.Clear();
        EditLabel(c.label, VK_RETURN);
        HsFaults::Instance().Clear();
        ASSERT_EQ(ui.MessageBoxes().size(), 1u);
        EXPECT_EQ(ui.MessageBoxes()[0].request.text, Text(3065));
        EXPECT_EQ(std::wstring(Tree().GetItemText(light)), L"Light");
        EXPECT_EQ(part_->ConfigNames(), (std::vector<std::wstring>{L"Default", L"Light", L"Heavy"}));
        // The edit opens again on the item; Escape leaves it.
        ASSERT_NE(Tree().GetEditControl(), nullptr);
        EXPECT_TRUE(Page().m_editing);
        // The refused label has put the tree back into editing, so the edit is ended before the
        // sheet closes.
        ASSERT_TRUE(KvUiUser::PressKey(Tree().GetEditControl()->m_hWnd, VK_ESCAPE));
        EXPECT_EQ(Tree().GetEditControl(), nullptr);
        CloseSheet();
    }
}

TEST_F(SimplifyPageTest, EscapeInALabelEditRenamesNothing) {
    AddConfiguration(L"Light", L"Default");
    OpenSheet();
    UseTree();
    const HTREEITEM light = Tree().GetChildItem(Tree().GetRootItem());
    ASSERT_TRUE(KvUiUser::SelectTreeItem(Control(721), light));
    // Renamed would be an acceptable label, so only the Escape key can be what keeps Light.
    EditLabel(L"Renamed", VK_ESCAPE);
    EXPECT_EQ(std::wstring(Tree().GetItemText(light)), L"Light");
    EXPECT_EQ(part_->ConfigNames(), (std::vector<std::wstring>{L"Default", L"Light"}));
    EXPECT_TRUE(ui.MessageBoxes().empty());
    EXPECT_FALSE(Page().m_editing);
    EXPECT_NE(GetSafeSheet(), nullptr) << "the key went no further than the edit";
}

TEST_F(SimplifyPageTest, RenamingTheRootKeepsItAsTheRoot) {
    OpenSheet();
    UseTree();
    // No item is selected first: the root is the selected item when the sheet opens. The page also
    // keeps the root's name in a member, which has to follow the rename.
    EditLabel(L"Base", VK_RETURN);
    EXPECT_EQ(std::wstring(Tree().GetItemText(Tree().GetRootItem())), L"Base");
    EXPECT_EQ(std::wstring(Page().m_rootConfigurationName), L"Base");
    EXPECT_EQ(part_->ActiveConfigName(), L"Base");
}

} // namespace
