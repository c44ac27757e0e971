// The loft and sweep dialogs: thin and constraint rules, the modify fill and the check
// of needed constraint values on OK.
#include "support/FeatureDialogTest.h"

#include "adapters/modKvLoft.h"
#include "adapters/modKvSweep.h"
#include "model/modLoft.h"
#include "model/modSweep.h"
#include "ui/dialogs/kvUILoft.h"
#include "ui/dialogs/kvUISweep.h"

namespace {

using LoftSweepDialogTest = FeatureDialogTest;

// Runs the same steps on a boss dialog (kind 1) and a cut dialog (kind 0); controls 588 and 589
// are available for bosses alone. The fixture's Run opens the dialog and calls the lambda while it
// is on screen, so enabled states and texts are checked there and the dialog's members once it has
// closed. The order of clicks matters, since the check box and the lists switch other controls on
// or off.
TEST_F(LoftSweepDialogTest, FindLoftConstraintAndThinRules) {
    for (int kind : {1, 0}) {
        SCOPED_TRACE(kind);
        kvUIFindLoft dialog;
        dialog.m_featureKind = kind;
        EXPECT_EQ(Run(dialog,
                      [&](HWND) {
                          EXPECT_EQ(Title(), CString(kind ? L"Find Lofted Bosses" : L"Find Lofted Cuts"));
                          EXPECT_EQ(Enabled(588), kind == 1);
                          EXPECT_EQ(Enabled(589), kind == 1);
                          for (int id : {594, 591, 572}) EXPECT_FALSE(Enabled(id)) << id;
                          // The thin check frees 594 and 591, but 572 also waits for entry 1 of
                          // list 591.
                          KvUiUser::Click(Control(560));
                          EXPECT_TRUE(Enabled(594));
                          EXPECT_TRUE(Enabled(591));
                          EXPECT_FALSE(Enabled(572));
                          KvUiUser::SelectComboItem(Control(591), 1);
                          EXPECT_TRUE(Enabled(572));
                          // Entry 1 of the start constraint needs no value, so both the value
                          // field and its compare button go grey; entry 5 brings the field back.
                          KvUiUser::SelectComboItem(Control(577), 1);
                          EXPECT_FALSE(Enabled(581));
                          EXPECT_FALSE(Enabled(579));
                          KvUiUser::SelectComboItem(Control(577), 5);
                          EXPECT_TRUE(Enabled(581));
                          KvUiUser::SelectComboItem(Control(582), 1);
                          EXPECT_FALSE(Enabled(585));
                          KvUiUser::Click(Control(579));
                          // 11 is refused with a message and 2.5 replaces it; the value comes back
                          // as 2.5, so no unit is applied to it.
                          Enter(581, L"11");
                          EXPECT_FALSE(LastMessage().empty());
                          Enter(581, L"2.5");
                          // Control 9 is IDHELP; the newest request must carry this dialog's help
                          // number.
                          KvUiUser::Click(Control(9));
                          KvUiUser::EndDialog(dialog_, IDOK);
                      }),
                  IDOK);
        EXPECT_EQ(dialog.m_thin, 1);
        EXPECT_EQ(dialog.m_startConstraint, 5);
        EXPECT_EQ(dialog.m_endConstraint, 1);
        EXPECT_EQ(dialog.m_startGroup.GetDoubleParam().value, 2.5);
        EXPECT_EQ(dialog.m_startGroup.GetCompareMode(), 1);
        EXPECT_EQ(ui.HelpRequests().back().data, 1060u);
    }
}

// A constraint list left at entry 0 keeps what each feature has, so a feature without a constraint
// would have nothing to use unless a value is typed. OK is therefore refused while the field is
// blank and goes through once it holds 2.
TEST_F(LoftSweepDialogTest, ModifyLoftNeedsAValueWhereAFeatureHasNone) {
    auto model = std::make_unique<modLoft>(nullptr, nullptr);
    auto* loft = AdapterOf<modKvLoft>(model);
    loft->SetParam8(modParam<short>(3, 3));
    loft->SetParam9(modParam<double>(0.002, 3));
    loft->SetParam10(modParam<double>(0.003, 3));
    loft->SetParam12(modParam<short>(0, 3));
    loft->SetParam15(modParam<short>(1, 3));
    loft->SetParam17(modParam<double>(0.0, 3));
    loft->SetParam5(modParam<bool>(true, 3));
    kvUIModifyLoft dialog;
    dialog.m_featureKind = 0;
    dialog.m_thin = true;
    dialog.m_startFlag = true;
    dialog.FillFromFeature(model.get(), false);
    // Thin kind 3 adds both thicknesses: 0.002 + 0.003 = 0.005, shown as 5.00mm.
    EXPECT_EQ(dialog.m_thinGroup.GetValue(), 0.005);
    EXPECT_EQ(dialog.m_thinKind, 3);
    // List entries sit one above the stored values 0 and 1, which leaves entry 0 free for keeping
    // the feature's own setting.
    EXPECT_EQ(dialog.m_startConstraint, 1);
    EXPECT_EQ(dialog.m_endConstraint, 2);
    EXPECT_EQ(dialog.m_startGroup.GetValue(), 1.0);
    EXPECT_EQ(dialog.m_param5, 1);
    EXPECT_EQ(dialog.m_param4, 2);
    int messages = 0;
    EXPECT_EQ(Run(dialog,
                  [&](HWND) {
                      EXPECT_EQ(Title(), CString(L"Modify Lofted Cuts"));
                      EXPECT_EQ(Text(565), CString(L"5.00mm"));
                      EXPECT_FALSE(Enabled(555));
                      EXPECT_FALSE(Enabled(567));
                      EXPECT_FALSE(Enabled(161)); // constraint "none"
                      EXPECT_EQ(Text(160), CString(L"1.000000")); // a zero value opens as 1
                      EXPECT_FALSE(Enabled(572));
                      KvUiUser::SelectComboItem(Control(573), 0);
                      EXPECT_TRUE(Enabled(161));
                      KvUiUser::TypeText(Control(161), L"");
                      // The first OK has to leave the window alive. The message count is taken
                      // right here and must be 1, so blanking the field raised none of its own.
                      KvUiUser::EndDialog(dialog_, IDOK);
                      messages = static_cast<int>(ui.MessageBoxes().size());
                      EXPECT_EQ(LastMessage(), L"Enter the tangency length for the features that have no end "
                                               L"constraint.");
                      EXPECT_TRUE(IsWindow(dialog_));
                      Enter(161, L"2");
                      KvUiUser::EndDialog(dialog_, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(dialog.m_startGroup.GetValue(), 2.0);
    EXPECT_EQ(dialog.m_startConstraint, 0);
}

// The second argument of FillFromFeature says that several features are being changed. No single
// value can stand for them, so the lists open at entry 0 and the thickness stays blank although
// this feature holds 0.002; OK accepts the blank.
TEST_F(LoftSweepDialogTest, ModifyLoftOfSeveralFeaturesKeepsEveryList) {
    auto model = std::make_unique<modLoft>(nullptr, nullptr);
    AdapterOf<modKvLoft>(model)->SetParam9(modParam<double>(0.002, 3));
    kvUIModifyLoft dialog;
    dialog.m_thin = true;
    dialog.FillFromFeature(model.get(), true);
    EXPECT_EQ(Run(dialog,
                  [&](HWND) {
                      EXPECT_EQ(Title(), CString(L"Modify Lofted Bosses"));
                      for (int id : {562, 572, 573, 574, 557, 554, 567}) EXPECT_EQ(Selected(id), 0) << id;
                      EXPECT_EQ(Text(565), CString(L""));
                      EXPECT_TRUE(Enabled(567));
                      KvUiUser::EndDialog(dialog_, IDOK);
                  }),
              IDOK);
    EXPECT_TRUE(dialog.m_thinGroup.IsEmpty());
}

// Checks first which controls the thin check and list 544 govern in the find dialog, then how the
// modify dialog fills itself for thin kinds 1 and 3.
TEST_F(LoftSweepDialogTest, SweepThinRulesAndModifyFill) {
    kvUIFindSweep find;
    find.m_featureKind = 0;
    EXPECT_EQ(Run(find,
                  [&](HWND) {
                      EXPECT_EQ(Title(), CString(L"Find Swept Cuts"));
                      EXPECT_FALSE(Enabled(552));
                      EXPECT_FALSE(Enabled(537));
                      EXPECT_FALSE(Enabled(159));
                      KvUiUser::Click(Control(180));
                      EXPECT_TRUE(Enabled(159));
                      EXPECT_FALSE(Enabled(547));
                      KvUiUser::SelectComboItem(Control(544), 1);
                      EXPECT_TRUE(Enabled(547));
                      // Unchecking thin greys both fields again, but the list keeps its choice:
                      // m_thinKind is 1 even though m_thin is 0.
                      KvUiUser::Click(Control(180));
                      EXPECT_FALSE(Enabled(547));
                      EXPECT_FALSE(Enabled(159));
                      KvUiUser::EndDialog(dialog_, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(find.m_thin, 0);
    EXPECT_EQ(find.m_thinKind, 1);

    auto model = std::make_unique<modSweep>(nullptr, nullptr);
    auto* sweep = AdapterOf<modKvSweep>(model);
    sweep->SetParam9(modParam<short>(1, 3));
    sweep->SetParam10(modParam<double>(0.002, 3));
    sweep->SetParam11(modParam<double>(0.003, 3));
    sweep->SetParam16(modParam<bool>(true, 3));
    sweep->SetParam3(modParam<short>(1, 3));
    sweep->SetParam6(modParam<short>(0, 3));
    sweep->SetParam7(modParam<short>(4, 3));
    sweep->SetParam15(modParam<bool>(true, 3));
    sweep->SetParam17(modParam<long>(0, 3));
    kvUIModifySweep modify;
    modify.m_thin = true;
    modify.FillFromFeature(model.get(), false);
    // Kind 1 takes the first thickness alone, 0.002, and leaves the 0.003 out.
    EXPECT_EQ(modify.m_thinGroup.GetValue(), 0.002);
    EXPECT_EQ(modify.m_thinKind, 1);
    EXPECT_EQ(modify.m_thinOption, 2);
    EXPECT_EQ(modify.m_param3, 2);
    EXPECT_EQ(modify.m_param6, 1);
    // Stored 4 falls back to entry 0, whereas the stored 1 and 0 above move up to entries 2 and 1.
    EXPECT_EQ(modify.m_param7, 0);
    EXPECT_EQ(modify.m_param15, 1);
    EXPECT_EQ(modify.m_param4, 2);
    EXPECT_FALSE(modify.m_hasOption);
    EXPECT_EQ(Run(modify,
                  [&](HWND) {
                      EXPECT_EQ(Title(), CString(L"Modify Swept Bosses"));
                      EXPECT_EQ(Text(159), CString(L"2.00mm"));
                      EXPECT_TRUE(Enabled(547));
                      EXPECT_FALSE(Enabled(536));
                      EXPECT_FALSE(Enabled(641));
                      KvUiUser::SelectComboItem(Control(544), 3);
                      EXPECT_FALSE(Enabled(547));
                      KvUiUser::Click(Control(9));
                      KvUiUser::EndDialog(dialog_, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(modify.m_thinKind, 3);
    EXPECT_EQ(ui.HelpRequests().back().data, 1059u);

    // The same feature switched to kind 3 now gives the sum of both thicknesses, 0.005. Cancel
    // leaves the filled kind in place.
    sweep->SetParam9(modParam<short>(3, 3));
    kvUIModifySweep twoSided;
    twoSided.m_thin = true;
    twoSided.m_featureKind = 0;
    twoSided.FillFromFeature(model.get(), false);
    EXPECT_EQ(twoSided.m_thinGroup.GetValue(), 0.005);
    EXPECT_EQ(Run(twoSided,
                  [&](HWND) {
                      EXPECT_EQ(Title(), CString(L"Modify Swept Cuts"));
                      EXPECT_FALSE(Enabled(552));
                      EXPECT_FALSE(Enabled(537));
                      KvUiUser::EndDialog(dialog_, IDCANCEL);
                  }),
              IDCANCEL);
    EXPECT_EQ(twoSided.m_thinKind, 3);
}

} // namespace
