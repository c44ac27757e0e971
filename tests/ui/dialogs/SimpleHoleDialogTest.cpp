// The simple hole dialog in find and modify mode, driven like a user.
#include "support/FeatureDialogTest.h"

#include "adapters/modKvHole.h"
#include "model/modHole.h"
#include "ui/dialogs/kvUISimpleHole.h"

namespace {

// The tests share the Hole builder, which seeds a model through its adapter. FillFromFeature then
// copies from that model into a dialog, and Run opens the dialog and drives it until EndDialog.
// Lengths are in metres and angles in radians on the model side, while the controls show
// millimetres and degrees.
class SimpleHoleDialogTest : public FeatureDialogTest {
protected:
    // A hole as its adapter reads it.
    std::unique_ptr<modHole> Hole(int endCondition, double depth, double diameter, bool draft, double angle,
                                  bool flag7 = false, bool flag8 = true) {
        auto hole = std::make_unique<modHole>(nullptr, nullptr);
        auto* adapter = dynamic_cast<modKvHole*>(hole->GetAdapter());
        adapter->SetEndCondition(modParam<int>(endCondition, 3));
        adapter->SetDepth(modParam<double>(depth, 3));
        adapter->SetDiameter(modParam<double>(diameter, 3));
        adapter->SetDraftFlag(modParam<bool>(draft, 3));
        adapter->SetDraftAngle(modParam<double>(angle, 3));
        // Fixed for every hole here, unlike flag7 and flag8, which a caller may choose.
        adapter->SetParam4(modParam<bool>(true, 3));
        adapter->SetParam7(modParam<bool>(flag7, 3));
        adapter->SetParam8(modParam<bool>(flag8, 3));
        return hole;
    }
};

// Two rules decide what can be used. The end condition shows or hides the depth and the options,
// and the draft box enables the angle group. The criteria are read from the members after OK.
TEST_F(SimpleHoleDialogTest, FindModeShowsItsRulesAndStoresTheCriteria) {
    kvUISimpleHole dialog;
    EXPECT_EQ(Run(dialog,
                  [&](HWND) {
                      EXPECT_EQ(Title(), CString(L"Find Simple Holes"));
                      for (int id : {390, 391, 393}) EXPECT_EQ(Text(id), CString(L"less than"));
                      EXPECT_EQ(Selected(385), 0);
                      EXPECT_FALSE(Shown(159)); // depth only for the first end condition
                      EXPECT_FALSE(Shown(693));
                      EXPECT_FALSE(Shown(181));
                      EXPECT_EQ(Entry(693, 0), CString(L"<any>"));
                      EXPECT_EQ(Entry(693, 1), CString(L"Yes"));
                      EXPECT_FALSE(Enabled(160)); // no draft
                      EXPECT_FALSE(Enabled(393));
                      EXPECT_FALSE(Enabled(398));
                      KvUiUser::Click(Control(180));
                      for (int id : {160, 392, 393, 395, 396, 397, 398}) EXPECT_TRUE(Enabled(id)) << id;
                      // The list runs one ahead of the end condition, because entry 0 is the
                      // initial choice: entry 1 is end condition 0, the one with a depth.
                      KvUiUser::SelectComboItem(Control(385), 1);
                      EXPECT_TRUE(Shown(159));
                      EXPECT_TRUE(Shown(390));
                      KvUiUser::SelectComboItem(Control(385), 6); // end condition 5
                      EXPECT_FALSE(Shown(159));
                      EXPECT_TRUE(Shown(693));
                      EXPECT_TRUE(Shown(704));
                      KvUiUser::Click(Control(391));
                      EXPECT_EQ(Text(391), CString(L"greater than"));
                      // Two clicks walk from "less than" over "greater than" to "equal".
                      KvUiUser::Click(Control(393));
                      KvUiUser::Click(Control(393));
                      EXPECT_EQ(Text(393), CString(L"equal"));
                      Enter(388, L"6.5");
                      Enter(160, L"2");
                      KvUiUser::SelectComboItem(Control(693), 2);
                      KvUiUser::Click(Control(398));
                      KvUiUser::EndDialog(dialog_, IDOK);
                  }),
              IDOK);
    // The list position is stored, not the end condition itself, so condition 5 comes back as 6.
    EXPECT_EQ(dialog.m_endCondition, 6);
    EXPECT_EQ(dialog.m_diameter, 0.0065);
    // Degrees are converted to radians, which can round, so the angle gets a tiny tolerance while
    // the lengths are compared exactly.
    EXPECT_NEAR(dialog.m_draftAngle, 2 * kDegree, 1e-15);
    EXPECT_EQ(dialog.m_draft, 1);
    // The stored modes do not follow the click order: the untouched depth has 2 for "less than",
    // one click gives 1 for "greater than" and two clicks give 3 for "equal".
    EXPECT_EQ(dialog.m_compareModeDiameter, 1);
    EXPECT_EQ(dialog.m_compareModeDraftAngle, 3);
    EXPECT_EQ(dialog.m_compareModeDepth, 2);
    EXPECT_EQ(dialog.m_option7, 2);
    // The click on 398 turned the direction to 2. Without such a click the modify test gets 1.
    EXPECT_EQ(dialog.m_draftDirection, 2);
}

// The help button and a help request on a field must lead to the same topic, and that topic
// depends on the mode alone.
TEST_F(SimpleHoleDialogTest, HelpOpensTheTopicOfTheMode) {
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        // Drops the requests of the previous mode, so that the count of two below belongs to this
        // dialog.
        ui.Clear();
        kvUISimpleHole dialog;
        dialog.m_dialogMode = mode;
        Run(dialog, [&](HWND) {
            KvUiUser::Click(Control(9));
            KvUiUser::RequestHelp(Control(388));
            KvUiUser::EndDialog(dialog_, IDCANCEL);
        });
        ASSERT_EQ(ui.HelpRequests().size(), 2u);
        for (const KvHelpRequest& request : ui.HelpRequests()) {
            EXPECT_EQ(request.data, mode == 1 ? 1019u : 1029u);
            EXPECT_EQ(request.command, 15u);
            // Looks for the file name within the text, so a folder in front of it does not matter.
            EXPECT_NE(request.file.find(L"QuonixKvHelp.chm"), std::wstring::npos);
        }
    }
}

// Values that the hole does not really use are replaced before they are shown: a depth of 0
// becomes 1 mm, and the angle of a hole without draft becomes 1 degree whatever the model says.
// The diameter of 5 mm is in use and shown as it is.
TEST_F(SimpleHoleDialogTest, ModifyingOneHoleShowsItsValuesWithTheFallbacks) {
    kvUISimpleHole dialog;
    dialog.m_dialogMode = 2;
    auto hole = Hole(0, 0.0, 0.005, false, 0.3);
    // The 1 asks for the depth field to be shown, and false means a single hole, so the fields are
    // filled.
    dialog.FillFromFeature(hole.get(), 1, false);
    EXPECT_EQ(dialog.m_depth, 0.001);
    EXPECT_EQ(dialog.m_draftAngle, kDegree);
    EXPECT_EQ(dialog.m_endCondition, 1);
    EXPECT_EQ(Run(dialog,
                  [&](HWND) {
                      EXPECT_EQ(Title(), CString(L"Modify Simple Holes"));
                      EXPECT_EQ(Text(159), CString(L"1.00mm"));
                      EXPECT_EQ(Text(388), CString(L"5.00mm"));
                      EXPECT_EQ(Text(160), CString(L"1.00deg"));
                      EXPECT_EQ(Text(180), CString(L"App&ly Draft"));
                      EXPECT_FALSE(Enabled(385));
                      // The end condition cannot be modified: its list is locked on the extra
                      // "<keep>" entry at position 7.
                      EXPECT_EQ(Selected(385), 7);
                      EXPECT_EQ(Entry(385, 7), CString(L"<keep>"));
                      EXPECT_EQ(Entry(693, 0), CString(L"<keep>"));
                      for (int id : {390, 391, 393, 398}) EXPECT_FALSE(Shown(id)) << id;
                      EXPECT_TRUE(Shown(181));
                      EXPECT_TRUE(Shown(159));
                      EXPECT_FALSE(Shown(693));
                      EXPECT_FALSE(Enabled(180));
                      EXPECT_FALSE(Enabled(160));
                      // The draft controls open in two steps. 181 unlocks the draft box 180, and
                      // only checking that box unlocks the angle in 160.
                      KvUiUser::Click(Control(181));
                      EXPECT_TRUE(Enabled(180));
                      EXPECT_FALSE(Enabled(160));
                      KvUiUser::Click(Control(180));
                      EXPECT_TRUE(Enabled(160));
                      Enter(388, L"7");
                      KvUiUser::EndDialog(dialog_, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(dialog.m_diameter, 0.007);
    EXPECT_EQ(dialog.m_depth, 0.001);
    // The flags tell that a field held a value at OK, not that the user edited it. Only the
    // diameter was typed, yet all three are set.
    EXPECT_TRUE(dialog.m_depthChanged);
    EXPECT_TRUE(dialog.m_diameterChanged);
    EXPECT_TRUE(dialog.m_draftAngleChanged);
    EXPECT_EQ(dialog.m_draftDirection, 1);
}

TEST_F(SimpleHoleDialogTest, ModifyingSeveralHolesLeavesEmptyFieldsUnchanged) {
    struct Case {
        int endCondition;
        // Passed to FillFromFeature: 0 hides depth and options, 1 shows the depth, 2 shows both.
        // End condition 5 shows its depth here although find mode hides it.
        int depthDisplay;
        bool depthShown;
        bool optionsShown;
    };
    const Case cases[] = {{0, 1, true, false}, {2, 0, false, false}, {5, 2, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endCondition);
        kvUISimpleHole dialog;
        dialog.m_dialogMode = 2;
        auto hole = Hole(c.endCondition, 0.01, 0.004, true, 2 * kDegree);
        dialog.FillFromFeature(hole.get(), c.depthDisplay, true);
        EXPECT_EQ(Run(dialog,
                      [&](HWND) {
                          EXPECT_EQ(Shown(159), c.depthShown);
                          EXPECT_EQ(Shown(693), c.optionsShown);
                          // The hole has a depth, a diameter and an angle, but with several holes
                          // they are not shown, as the others may differ.
                          for (int id : {159, 388, 160}) EXPECT_EQ(Text(id), CString(L"")) << id;
                          if (c.optionsShown) {
                              // Unlike the number fields, the option lists are preselected from
                              // the hole. The defaults of Hole, false for flag7 and true for
                              // flag8, give entries 2 and 1.
                              EXPECT_EQ(Selected(693), 2);
                              EXPECT_EQ(Selected(694), 1);
                          }
                          KvUiUser::EndDialog(dialog_, IDOK);
                      }),
                  IDOK);
        EXPECT_FALSE(dialog.m_depthChanged);
        EXPECT_FALSE(dialog.m_diameterChanged);
        EXPECT_FALSE(dialog.m_draftAngleChanged);
        EXPECT_EQ(dialog.m_diameter, 0.004); // the seed, which the list does not use
    }
}

TEST_F(SimpleHoleDialogTest, CancelKeepsTheValuesButNotTheClickedCompareMode) {
    kvUISimpleHole dialog;
    dialog.m_diameter = 0.003;
    EXPECT_EQ(Run(dialog,
                  [&](HWND) {
                      KvUiUser::Click(Control(391));
                      // A valid entry that Cancel must drop, so the diameter stays at its 3 mm.
                      Enter(388, L"9");
                      KvUiUser::EndDialog(dialog_, IDCANCEL);
                  }),
              IDCANCEL);
    EXPECT_EQ(dialog.m_diameter, 0.003);
    EXPECT_EQ(dialog.m_compareModeDiameter, 1); // a click changes the mode at once
}

// Covers two moments of checking: typed text is judged on entry, while a seed that nobody touched
// is judged at OK.
TEST_F(SimpleHoleDialogTest, BadTextIsRefusedAndASeedOutOfRangeKeepsTheDialogOpen) {
    kvUISimpleHole dialog;
    dialog.m_dialogMode = 2;
    auto hole = Hole(0, 0.01, 0.0, false, 0.0); // a diameter of 0 is below the modify minimum
    dialog.FillFromFeature(hole.get(), 1, false);
    EXPECT_EQ(Run(dialog,
                  [&](HWND) {
                      Enter(159, L"abc");
                      EXPECT_EQ(LastMessage(), L"Enter a value from 0.00100000mm to 1000000.00000000mm.");
                      EXPECT_EQ(part_->IntPrefs()[49], 2);
                      // The next message has the same wording, so the first one must be cleared to
                      // prove that OK raised its own.
                      ui.Clear();
                      KvUiUser::EndDialog(dialog_, IDOK);
                      EXPECT_EQ(LastMessage(), L"Enter a value from 0.00100000mm to 1000000.00000000mm.");
                      // The refused OK must leave the window alive, since the correction is typed
                      // into it.
                      EXPECT_NE(CWnd::FromHandle(dialog_)->m_hWnd, nullptr);
                      // Correcting the diameter is enough. The refused "abc" in the depth field
                      // does not block the second OK.
                      Enter(388, L"2");
                      KvUiUser::EndDialog(dialog_, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(dialog.m_diameter, 0.002);
}

TEST_F(SimpleHoleDialogTest, WithoutAnActiveDocumentTheDialogOpensAndRefusesText) {
    // Closed before the dialog is created, so both opening and entering text happen without a
    // document.
    part_->Close();
    kvUISimpleHole dialog;
    EXPECT_EQ(Run(dialog,
                  [&](HWND) {
                      Enter(388, L"3");
                      // The entry is wiped rather than left standing, and OK then ends the dialog
                      // with the diameter still at its initial 0.
                      EXPECT_EQ(Text(388), CString(L""));
                      KvUiUser::EndDialog(dialog_, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(dialog.m_diameter, 0.0);
}

} // namespace
