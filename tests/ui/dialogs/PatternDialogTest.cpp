// The circular, linear, curve-driven, sketch and table pattern dialogs.
#include "support/FeatureDialogTest.h"

#include "adapters/modKvCircularPattern.h"
#include "adapters/modKvCurveDrivenPattern.h"
#include "adapters/modKvLinearPattern.h"
#include "model/modCircularPattern.h"
#include "model/modCurveDrivenPattern.h"
#include "model/modLinearPattern.h"
#include "ui/dialogs/CCirPatternDlg.h"
#include "ui/dialogs/CKvUiFindSketchPattern.h"
#include "ui/dialogs/CLinPatternDlg.h"
#include "ui/dialogs/kvUICurveDrivenPattern.h"

namespace {

// Opens the pattern dialogs, operates their controls by number and checks the answers they leave
// behind. The find dialogs give search criteria, with compare buttons for the numbers; the modify
// dialogs are first filled from a feature, whose values the test sets through its adapter, and
// then report which fields were left blank. Enabled states, texts and messages are checked while
// the dialog is open, results after Run returns. Where an OK is refused, a later OK in the same
// lambda has to succeed so that Run ends with IDOK.
class PatternDialogTest : public FeatureDialogTest {
protected:
    // Needs an open dialog, since dialog_ is the window it asks. A button in the indeterminate
    // state counts as checked too.
    bool Checked(int id) const { return CWnd::FromHandle(dialog_)->IsDlgButtonChecked(id) != 0; }
};

// The choices differ from control to control so that swapped results would show. Compare modes
// start at 2: one click gives 1 and two give 3, so the count, clicked once, ends at 1, the seed
// count, clicked twice, at 3, and the untouched angle at 2.
TEST_F(PatternDialogTest, CircularFindAnswersWhatWasEntered) {
    CFindCirPatternDlg dialog;
    EXPECT_EQ(Run(dialog,
                  [&](HWND) {
                      EXPECT_EQ(Title(), CString(L"Find Circular Patterns"));
                      EXPECT_EQ(Entry(1010, 0), CString(L"<any>"));
                      EXPECT_EQ(Entry(1011, 2), CString(L"Yes"));
                      KvUiUser::SelectComboItem(Control(1010), 2);
                      KvUiUser::SelectComboItem(Control(1011), 1);
                      KvUiUser::SelectComboItem(Control(1012), 4);
                      Enter(1001, L"6");
                      Enter(483, L"2");
                      Enter(487, L"60");
                      KvUiUser::Click(Control(479));
                      KvUiUser::Click(Control(481));
                      KvUiUser::Click(Control(481));
                      KvUiUser::Click(Control(9));
                      KvUiUser::EndDialog(dialog_, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(dialog.GetCount(), 6);
    EXPECT_EQ(dialog.GetSeedCount(), 2);
    // The typed 60 degrees come back in radians.
    EXPECT_NEAR(dialog.GetAngle(), kTwoPi / 6, 1e-12);
    EXPECT_EQ(dialog.GetCountComparison(), 1);
    EXPECT_EQ(dialog.GetSeedCountComparison(), 3);
    EXPECT_EQ(dialog.GetAngleComparison(), 2);
    EXPECT_EQ(dialog.GetParam6Choice(), 2);
    EXPECT_EQ(dialog.GetParam3Choice(), 1);
    EXPECT_EQ(dialog.m_seedKind, 4);
    EXPECT_EQ(ui.HelpRequests().back().data, 1049u);
}

// The check at 1011 allows the angle to be a whole turn. Without it the angle must lie strictly
// between 0 and 360 degrees, so the box cannot be cleared while the field holds 360, and can be
// once it holds 90.
TEST_F(PatternDialogTest, CircularReplaceKeepsAWholeTurnOnlyWithItsCheck) {
    auto model = std::make_unique<modCircularPattern>(nullptr, nullptr);
    AdapterOf<modKvCircularPattern>(model)->SetAngle(modParam<double>(kTwoPi, 3));
    AdapterOf<modKvCircularPattern>(model)->SetCount(modParam<long>(4, 3));
    AdapterOf<modKvCircularPattern>(model)->SetParam6(modParam<bool>(true, 3));
    CRepCirPatternDlg dialog;
    dialog.FillFromFeature(model.get(), false);
    EXPECT_EQ(Run(dialog,
                  [&](HWND) {
                      EXPECT_EQ(Title(), CString(L"Modify Circular Patterns"));
                      EXPECT_EQ(Text(489), CString(L"360.00deg"));
                      EXPECT_EQ(Text(1001), CString(L"4"));
                      EXPECT_TRUE(Checked(1011));
                      EXPECT_TRUE(Enabled(1011));
                      KvUiUser::Click(Control(1011));
                      EXPECT_EQ(LastMessage(), L"Enter a value greater than 0.00000000deg and less than "
                                               L"360.00000000deg.");
                      EXPECT_TRUE(Checked(1011));
                      // An empty angle field greys the check until a number is typed again.
                      KvUiUser::TypeText(Control(489), L"");
                      EXPECT_FALSE(Enabled(1011));
                      KvUiUser::TypeText(Control(489), L"90");
                      EXPECT_TRUE(Enabled(1011));
                      KvUiUser::Click(Control(1011));
                      EXPECT_FALSE(Checked(1011));
                      // A blank count is accepted on OK and reported by IsCountLeftEmpty, so a
                      // caller can tell it from an entered number.
                      KvUiUser::TypeText(Control(1001), L"");
                      KvUiUser::EndDialog(dialog_, IDOK);
                  }),
              IDOK);
    EXPECT_FALSE(dialog.GetParam6());
    EXPECT_FALSE(dialog.GetParam3());
    EXPECT_NEAR(dialog.GetAngle(), kTwoPi / 4, 1e-12);
    EXPECT_FALSE(dialog.IsAngleLeftEmpty());
    EXPECT_TRUE(dialog.IsCountLeftEmpty());
}

// Check 180 governs the five second-direction controls: they open grey and wake on the first
// click, and the second click greys the count again. The typed 3 and the chosen entry 2 outlive
// that, so a caller has to look at m_secondDirection before using them.
TEST_F(PatternDialogTest, LinearFindGreysTheSecondDirection) {
    CFindLinPatternDlg dialog;
    EXPECT_EQ(Run(dialog,
                  [&](HWND) {
                      EXPECT_EQ(Title(), CString(L"Find Linear Patterns"));
                      for (int id : {1009, 1012, 491, 495, 644}) EXPECT_FALSE(Enabled(id)) << id;
                      EXPECT_TRUE(Enabled(1001));
                      KvUiUser::Click(Control(180));
                      for (int id : {1009, 1012, 491, 495, 644}) EXPECT_TRUE(Enabled(id)) << id;
                      Enter(491, L"3");
                      KvUiUser::SelectComboItem(Control(644), 2);
                      KvUiUser::Click(Control(180));
                      EXPECT_FALSE(Enabled(491));
                      KvUiUser::EndDialog(dialog_, IDOK);
                  }),
              IDOK);
    // The second direction's values are read whatever the check.
    EXPECT_EQ(dialog.m_count2, 3.0);
    EXPECT_EQ(dialog.m_param22Choice, 2);
    EXPECT_EQ(dialog.m_secondDirection, 0);
}

TEST_F(PatternDialogTest, LinearReplaceOfOneDirection) {
    auto model = std::make_unique<modLinearPattern>(nullptr, nullptr);
    AdapterOf<modKvLinearPattern>(model)->SetCount1(modParam<long>(5, 3));
    AdapterOf<modKvLinearPattern>(model)->SetCount2(modParam<long>(0, 3));
    AdapterOf<modKvLinearPattern>(model)->SetSpacing1(modParam<double>(0.02, 3));
    AdapterOf<modKvLinearPattern>(model)->SetSpacing2(modParam<double>(0.0, 3));
    AdapterOf<modKvLinearPattern>(model)->SetParam3(modParam<bool>(true, 3));
    CRepLinPatternDlg dialog;
    dialog.FillFromFeature(model.get(), false);
    // A stored 0 opens as 1 instance, and the spacing 0.0 opens as 0.02, the same figure as the
    // first direction's.
    EXPECT_EQ(dialog.m_count2, 1.0);
    EXPECT_EQ(dialog.m_spacing2, 0.02);
    // A stored true is entry 2 and an unset flag entry 1, the other way round from the loft and
    // sweep modify dialogs, where true is 1.
    EXPECT_EQ(dialog.m_param3Choice, 2);
    EXPECT_EQ(dialog.m_param22Choice, 1);
    EXPECT_EQ(Run(dialog,
                  [&](HWND) {
                      EXPECT_EQ(Title(), CString(L"Modify Linear Patterns"));
                      EXPECT_EQ(Text(1010), CString(L"1"));
                      EXPECT_EQ(Text(1013), CString(L"20.00mm"));
                      EXPECT_TRUE(Enabled(1010));
                      KvUiUser::EndDialog(dialog_, IDOK);
                  }),
              IDOK);
    EXPECT_FALSE(dialog.m_count2Edit.IsEmpty());

    CRepLinPatternDlg oneDirection;
    oneDirection.m_secondDirectionPresent = false;
    oneDirection.FillFromFeature(model.get(), false);
    EXPECT_EQ(Run(oneDirection,
                  [&](HWND) {
                      EXPECT_EQ(Text(1010), CString(L""));
                      for (int id : {1010, 1013, 639}) EXPECT_FALSE(Enabled(id)) << id;
                      KvUiUser::EndDialog(dialog_, IDOK);
                  }),
              IDOK);
    EXPECT_TRUE(oneDirection.m_count2Edit.IsEmpty());
    EXPECT_TRUE(oneDirection.m_spacing2Edit.IsLeftEmpty());
    EXPECT_FALSE(oneDirection.m_count1Edit.IsEmpty());
}

// Check 613 wakes four second-direction controls, and the lists then have their own say: entry 2
// of list 524 greys 608, and entry 2 of list 525 greys 604 until entry 1 is chosen.
TEST_F(PatternDialogTest, CurveDrivenFindRules) {
    kvUIFindCurveDrivenPattern dialog;
    EXPECT_EQ(Run(dialog,
                  [&](HWND) {
                      EXPECT_EQ(Title(), CString(L"Find Curve Driven Patterns"));
                      for (int id : {601, 608, 524, 612}) EXPECT_FALSE(Enabled(id)) << id;
                      KvUiUser::Click(Control(613));
                      for (int id : {601, 608, 524, 612}) EXPECT_TRUE(Enabled(id)) << id;
                      KvUiUser::SelectComboItem(Control(524), 2);
                      EXPECT_FALSE(Enabled(608));
                      KvUiUser::SelectComboItem(Control(525), 2);
                      EXPECT_FALSE(Enabled(604));
                      KvUiUser::SelectComboItem(Control(525), 1);
                      EXPECT_TRUE(Enabled(604));
                      KvUiUser::Click(Control(1004));
                      KvUiUser::EndDialog(dialog_, IDOK);
                  }),
              IDOK);
    EXPECT_TRUE(dialog.IsSecondDirectionChecked());
    EXPECT_EQ(dialog.m_spacing1Group.GetCompareMode(), 1);
    EXPECT_EQ(dialog.m_list524, 2);
}

// The first spacing may be blank only when its list does not call for a spacing. With list 526 at
// entry 1 the blank field stops OK; at entry 2 the field is greyed and the same blank passes.
TEST_F(PatternDialogTest, CurveDrivenModifyAsksForNeededSpacings) {
    auto model = std::make_unique<modCurveDrivenPattern>(nullptr, nullptr);
    auto* adapter = AdapterOf<modKvCurveDrivenPattern>(model);
    adapter->SetCount1(modParam<long>(3, 3));
    adapter->SetCount2(modParam<long>(0, 3));
    adapter->SetSpacing1(modParam<double>(0.0, 3));
    adapter->SetParam10(modParam<long>(1, 3));
    adapter->SetParam11(modParam<long>(7, 3));
    kvUIModifyCurveDrivenPattern dialog;
    dialog.FillFromFeature(model.get(), false);
    // A stored spacing of 0.0 would fall outside the permitted range, so the field opens at 0.01,
    // shown as 10.00mm.
    EXPECT_EQ(dialog.m_spacing1Group.GetValue(), 0.01);
    EXPECT_EQ(dialog.m_list526, 1);
    EXPECT_EQ(dialog.m_list630, 2);
    EXPECT_EQ(dialog.m_list525, 0);
    EXPECT_EQ(Run(dialog,
                  [&](HWND) {
                      EXPECT_EQ(Title(), CString(L"Modify Curve Driven Patterns"));
                      EXPECT_EQ(Text(625), CString(L"10.00mm"));
                      // A second count of 0 leaves the field blank here, unlike the linear dialog,
                      // which opens it as 1.
                      EXPECT_EQ(Text(1002), CString(L""));
                      EXPECT_FALSE(Enabled(1002));
                      EXPECT_FALSE(Enabled(496));
                      EXPECT_FALSE(Enabled(527));
                      KvUiUser::TypeText(Control(625), L"");
                      KvUiUser::EndDialog(dialog_, IDOK);
                      EXPECT_EQ(LastMessage(), L"Enter a spacing for each direction whose spacing is set.");
                      EXPECT_TRUE(IsWindow(dialog_));
                      KvUiUser::SelectComboItem(Control(526), 2);
                      EXPECT_FALSE(Enabled(625));
                      KvUiUser::EndDialog(dialog_, IDOK);
                  }),
              IDOK);
    EXPECT_TRUE(dialog.m_count2Group.IsEmpty());
    EXPECT_EQ(dialog.m_list526, 2);
    EXPECT_EQ(ui.MessageBoxes().size(), 1u);

    kvUIModifyCurveDrivenPattern several;
    several.FillFromFeature(model.get(), true);
    EXPECT_EQ(several.m_list630, 0);
    EXPECT_EQ(Run(several,
                  [&](HWND) {
                      EXPECT_EQ(Text(621), CString(L""));
                      KvUiUser::EndDialog(dialog_, IDOK);
                  }),
              IDOK);
    EXPECT_TRUE(several.m_count1Group.IsEmpty());
}

// The fill does not refuse the stored value: 2000.0 m is 2000000 mm, twice the upper limit, and
// still ends up in the dialog. The refusal comes with OK, even though nothing was typed.
TEST_F(PatternDialogTest, CurveDrivenModifyRefusesASeedOutOfRange) {
    auto model = std::make_unique<modCurveDrivenPattern>(nullptr, nullptr);
    AdapterOf<modKvCurveDrivenPattern>(model)->SetCount1(modParam<long>(3, 3));
    AdapterOf<modKvCurveDrivenPattern>(model)->SetSpacing1(modParam<double>(2000.0, 3));
    kvUIModifyCurveDrivenPattern dialog;
    dialog.FillFromFeature(model.get(), false);
    bool stayedOpen = false;
    EXPECT_EQ(Run(dialog,
                  [&](HWND) {
                      KvUiUser::EndDialog(dialog_, IDOK);
                      stayedOpen = IsWindow(dialog_);
                      EXPECT_EQ(LastMessage(), L"Enter a value greater than 0.00000000mm and less than "
                                               L"1000000.00000000mm.");
                      Enter(625, L"5");
                      KvUiUser::EndDialog(dialog_, IDOK);
                  }),
              IDOK);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(dialog.m_spacing1Group.GetValue(), 0.005);
}

// Results are copied to the members by OK, so on Cancel the typed 6 and the chosen entry 2 are
// dropped and the count set before opening stays 4.
TEST_F(PatternDialogTest, CancelLeavesTheFindCriteria) {
    CFindCirPatternDlg dialog;
    dialog.m_count = 4.0;
    EXPECT_EQ(Run(dialog,
                  [&](HWND) {
                      KvUiUser::SelectComboItem(Control(1010), 2);
                      Enter(1001, L"6");
                      KvUiUser::EndDialog(dialog_, IDCANCEL);
                  }),
              IDCANCEL);
    EXPECT_EQ(dialog.GetCount(), 4);
    EXPECT_EQ(dialog.GetParam6Choice(), 0);
}

// Both dialogs share a base class, so one set of steps runs on both through a pointer to it; the
// table holds what differs: title, number of the yes/no list and help number.
TEST_F(PatternDialogTest, SketchAndTableFindRefuseAnEmptyCount) {
    CKvUiFindSketchPattern sketch;
    CKvUiFindTablePattern table;
    const struct {
        kvUIFindPatternCounts* dialog;
        const wchar_t* title;
        int flagList;
        unsigned help;
    } cases[] = {{&sketch, L"Find Sketch Driven Patterns", 525, 1051u},
                 {&table, L"Find Table Driven Patterns", 526, 1050u}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flagList);
        // Drops the messages of the previous pass. Otherwise the check for a message after the
        // empty count could be met by an old one.
        ui.Clear();
        EXPECT_EQ(Run(*c.dialog,
                      [&](HWND) {
                          EXPECT_EQ(Title(), CString(c.title));
                          EXPECT_EQ(Entry(c.flagList, 1), CString(L"No"));
                          Enter(1013, L"");
                          EXPECT_FALSE(LastMessage().empty());
                          Enter(1013, L"7");
                          Enter(1007, L"2");
                          KvUiUser::SelectComboItem(Control(c.flagList), 2);
                          KvUiUser::Click(Control(1012));
                          KvUiUser::Click(Control(9));
                          KvUiUser::EndDialog(dialog_, IDOK);
                      }),
                  IDOK);
        EXPECT_EQ(c.dialog->GetCountValue(), 7);
        EXPECT_EQ(c.dialog->GetSeedCountValue(), 2);
        EXPECT_EQ(c.dialog->GetCountCompareMode(), 1);
        EXPECT_EQ(c.dialog->GetSeedCountCompareMode(), 2);
        EXPECT_EQ(c.dialog->GetFlagChoice(), 2);
        EXPECT_EQ(ui.HelpRequests().back().data, c.help);
    }
}

} // namespace
