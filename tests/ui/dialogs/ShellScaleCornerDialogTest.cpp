// The shell, scale and break corner dialogs.
#include "support/FeatureDialogTest.h"

#include "adapters/modKvBreakCorner.h"
#include "adapters/modKvScale.h"
#include "adapters/modKvShell.h"
#include "model/modBreakCorner.h"
#include "model/modScale.h"
#include "model/modShell.h"
#include "ui/dialogs/CScaleDlg.h"
#include "ui/dialogs/kvUIBreakCorner.h"
#include "ui/dialogs/kvuishell.h"

namespace {

using ShellScaleCornerDialogTest = FeatureDialogTest;

// A click on 513 moves the compare mode from "less than" to the next one, which is stored as 1.
// The dialog takes millimetres and stores metres, so the 3 typed at the end comes back as 0.003.
TEST_F(ShellScaleCornerDialogTest, ShellFindReadsThicknessCompareAndDirection) {
    kvuishell dialog;
    EXPECT_EQ(Run(dialog,
                  [&](HWND) {
                      EXPECT_EQ(Title(), CString(L"Find Shells"));
                      EXPECT_EQ(Text(513), CString(L"less than"));
                      KvUiUser::Click(Control(513));
                      KvUiUser::Click(Control(516));
                      // Just above the upper limit of 500000 mm. The message appears on entry,
                      // before OK, and the valid 3 typed next replaces the refused text.
                      Enter(159, L"501000");
                      EXPECT_EQ(LastMessage(), L"Enter a value from 0.00000000mm to 500000.00000000mm.");
                      Enter(159, L"3");
                      KvUiUser::Click(Control(9));
                      KvUiUser::EndDialog(dialog_, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(dialog.m_compareModeThickness, 1);
    EXPECT_EQ(dialog.m_outward, 1);
    EXPECT_EQ(dialog.m_thickness, 0.003);
    // Control 9 was clicked once, so exactly one help request may exist before its topic is read.
    ASSERT_EQ(ui.HelpRequests().size(), 1u);
    EXPECT_EQ(ui.HelpRequests()[0].data, 1046u);
}

// Two things decide the flags: which of the three choices is set, and whether the thickness field
// holds text. Choice 0 marks the thickness, 1 the face thickness and 2 both, while an empty field
// clears both flags whatever the choice is.
TEST_F(ShellScaleCornerDialogTest, ShellModifyFlagsFollowTheApplyToChoice) {
    auto model = std::make_unique<modShell>(nullptr, nullptr);
    AdapterOf<modKvShell>(model)->SetThickness(modParam<double>(0.002, 3));
    AdapterOf<modKvShell>(model)->SetParam2(modParam<bool>(true, 3));
    const struct {
        // Otherwise 0 to 2, added to 2919 to find the control to click, so 1 clicks 2920. The row
        // with -1 expects the same flags as the row with 2.
        int applyTo; // -1 keeps the default
        // When false, the field is emptied instead, which removes the seeded 2.00mm.
        bool typed;
        // Expected value of m_changeThickness after OK.
        bool thickness;
        // Expected value of m_changeFaceThickness after OK.
        bool face;
    } cases[] = {{-1, true, true, true},   {0, true, true, false},  {1, true, false, true},
                 {2, true, true, true},    {0, false, false, false}, {1, false, false, false},
                 {2, false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.applyTo << " " << c.typed);
        // A new dialog for each row, so that no flag or choice carries over. The model is shared,
        // as the rows only read from it.
        kvuiModifyShellParam dialog;
        dialog.FillFromFeature(model.get(), false);
        EXPECT_EQ(dialog.m_outward, 1);
        EXPECT_FALSE(dialog.m_hasFaceThicknesses);
        EXPECT_EQ(Run(dialog,
                      [&](HWND) {
                          EXPECT_EQ(Title(), CString(L"Modify Shells"));
                          EXPECT_EQ(Text(444), CString(L"2.00mm"));
                          // The two direction controls stay locked until 182 is clicked, and that
                          // click is also what m_modifyOutward reports after OK.
                          EXPECT_FALSE(Enabled(515));
                          EXPECT_FALSE(Enabled(516));
                          KvUiUser::Click(Control(182));
                          EXPECT_TRUE(Enabled(515));
                          EXPECT_TRUE(Enabled(516));
                          if (c.applyTo >= 0) KvUiUser::Click(Control(2919 + c.applyTo));
                          if (c.typed)
                              Enter(444, L"4");
                          else
                              KvUiUser::TypeText(Control(444), L"");
                          KvUiUser::EndDialog(dialog_, IDOK);
                      }),
                  IDOK);
        EXPECT_EQ(dialog.m_changeThickness, c.thickness);
        EXPECT_EQ(dialog.m_changeFaceThickness, c.face);
        EXPECT_EQ(dialog.m_modifyOutward, 1);
        // With an emptied field the flags already say that there is no new thickness, so the
        // number is not checked.
        if (c.typed) {
            EXPECT_EQ(dialog.m_thickness, 0.004);
        }
    }

    // Filled as for several features, the field starts empty although the model has a thickness of
    // 2 mm. OK without typing must then mark nothing as changed.
    kvuiModifyShellParam several;
    several.FillFromFeature(model.get(), true);
    EXPECT_EQ(Run(several,
                  [&](HWND) {
                      EXPECT_EQ(Text(444), CString(L""));
                      KvUiUser::Click(Control(9));
                      KvUiUser::EndDialog(dialog_, IDOK);
                  }),
              IDOK);
    EXPECT_FALSE(several.m_changeThickness);
    EXPECT_FALSE(several.m_changeFaceThickness);
    EXPECT_EQ(ui.HelpRequests().back().data, 1052u);
}

// Both boxes start checked, which is why every factor field is enabled at first. Each box governs
// its own fields, and the last checked box cannot be cleared.
TEST_F(ShellScaleCornerDialogTest, ScaleFindKeepsOneBoxChecked) {
    CScaleDlg dialog(nullptr, 1);
    EXPECT_EQ(Run(dialog,
                  [&](HWND) {
                      EXPECT_EQ(Title(), CString(L"Find Scales"));
                      EXPECT_EQ(Entry(502, 0), CString(L"<any>"));
                      EXPECT_EQ(Entry(502, 3), CString(L"Coordinate system"));
                      for (int id : {498, 504, 503, 499}) EXPECT_TRUE(Enabled(id)) << id;
                      // Clears the first of the two boxes: the uniform factor in 499 is locked
                      // while the per-axis fields stay open.
                      KvUiUser::Click(Control(180));
                      EXPECT_FALSE(Enabled(499));
                      EXPECT_TRUE(Enabled(498));
                      // Tries to clear the only box still checked. The click has no effect, so a
                      // search always keeps at least one kind of scale.
                      KvUiUser::Click(Control(181));
                      EXPECT_TRUE(CWnd::FromHandle(dialog_)->IsDlgButtonChecked(181));
                      // Checks the first box again. Only now can 181 be cleared, which the next
                      // click does and which locks the per-axis fields.
                      KvUiUser::Click(Control(180));
                      EXPECT_TRUE(Enabled(499));
                      KvUiUser::Click(Control(181));
                      for (int id : {1003, 498, 504, 503}) EXPECT_FALSE(Enabled(id)) << id;
                      KvUiUser::Click(Control(1004));
                      KvUiUser::SelectComboItem(Control(502), 2);
                      // Just above the limit of 50. The factor has no unit, so the valid 2.5 typed
                      // next is stored as it stands.
                      Enter(499, L"51");
                      EXPECT_FALSE(LastMessage().empty());
                      Enter(499, L"2.5");
                      KvUiUser::EndDialog(dialog_, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(dialog.m_uniform, 1);
    EXPECT_EQ(dialog.m_nonUniform, 0);
    EXPECT_EQ(dialog.m_scaleAbout, 2);
    EXPECT_EQ(dialog.m_uniformFactor, 2.5);
    EXPECT_EQ(dialog.m_compareModeUniform, 1);
}

// In modify mode exactly one of the two boxes is checked. Clicking 181 therefore switches 180 as
// well, in either direction, and the enabled fields follow.
TEST_F(ShellScaleCornerDialogTest, ScaleModifyChecksActAsARadioPair) {
    auto model = std::make_unique<modScale>(nullptr, nullptr);
    AdapterOf<modKvScale>(model)->SetUniform(modParam<bool>(true, 3));
    AdapterOf<modKvScale>(model)->SetFactor1(modParam<double>(2.0, 3));
    // Factors 2 and 3 differ from factor 1 on purpose: a uniform scale must fill all the dialog's
    // factors from the first one, so 3.0 and 4.0 may not show up.
    AdapterOf<modKvScale>(model)->SetFactor2(modParam<double>(3.0, 3));
    AdapterOf<modKvScale>(model)->SetFactor3(modParam<double>(4.0, 3));
    CScaleDlg dialog(nullptr, 2);
    dialog.FillFromFeature(model.get(), false);
    for (double factor : {dialog.m_factor1, dialog.m_factor2, dialog.m_factor3, dialog.m_uniformFactor})
        EXPECT_EQ(factor, 2.0);
    EXPECT_EQ(Run(dialog,
                  [&](HWND) {
                      EXPECT_EQ(Title(), CString(L"Modify Scales"));
                      EXPECT_EQ(Entry(502, 0), CString(L"<keep>"));
                      EXPECT_EQ(Selected(502), 0);
                      // Compare modes belong to a search. Control 1004, which changes one in find
                      // mode, is hidden here along with the other three.
                      for (int id : {1003, 506, 505, 1004}) EXPECT_FALSE(Shown(id)) << id;
                      EXPECT_EQ(Text(504), CString(L"2.000000"));
                      EXPECT_TRUE(Enabled(499));
                      EXPECT_FALSE(Enabled(498));
                      KvUiUser::Click(Control(181));
                      EXPECT_FALSE(CWnd::FromHandle(dialog_)->IsDlgButtonChecked(180));
                      EXPECT_FALSE(Enabled(499));
                      for (int id : {498, 504, 503}) EXPECT_TRUE(Enabled(id)) << id;
                      // The second click clears 181, and since one box has to stay checked, 180
                      // comes back together with its field.
                      KvUiUser::Click(Control(181));
                      EXPECT_TRUE(CWnd::FromHandle(dialog_)->IsDlgButtonChecked(180));
                      EXPECT_TRUE(Enabled(499));
                      KvUiUser::Click(Control(9));
                      KvUiUser::EndDialog(dialog_, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(dialog.m_uniform, 1);
    EXPECT_EQ(dialog.m_nonUniform, 0);
    // The untouched field still holds its seed, so it counts as filled.
    EXPECT_FALSE(dialog.m_uniformEdit.IsEmpty());
    EXPECT_EQ(ui.HelpRequests().back().data, 1053u);

    // For several scales the edits start blank and stay blank through OK. IsEmpty is how a caller
    // can tell that no factor was given.
    CScaleDlg several(nullptr, 2);
    several.FillFromFeature(model.get(), true);
    EXPECT_EQ(Run(several,
                  [&](HWND) {
                      EXPECT_EQ(Text(499), CString(L""));
                      KvUiUser::EndDialog(dialog_, IDOK);
                  }),
              IDOK);
    EXPECT_TRUE(several.m_uniformEdit.IsEmpty());
    EXPECT_TRUE(several.m_factor1Edit.IsEmpty());
}

// The chosen kind decides which value group can be used: kind 1 opens 159 with 530, kind 2 opens
// 160 with 532, and 0 opens both.
TEST_F(ShellScaleCornerDialogTest, BreakCornerKindEnablesItsGroup) {
    kvUIBreakCorner find;
    EXPECT_EQ(Run(find,
                  [&](HWND) {
                      EXPECT_EQ(Title(), CString(L"Find Break Corners"));
                      // The find dialog has no control 9, so no help click is tried here.
                      EXPECT_EQ(Wnd(9), nullptr);
                      EXPECT_EQ(Text(530), CString(L"less than"));
                      // The row for 0 comes last because the steps after the loop use the second
                      // group, which has to be enabled by then.
                      const struct {
                          int kind;
                          bool first;
                          bool second;
                      } cases[] = {{1, true, false}, {2, false, true}, {0, true, true}};
                      for (const auto& c : cases) {
                          SCOPED_TRACE(c.kind);
                          KvUiUser::SelectComboItem(Control(527), c.kind);
                          EXPECT_EQ(Enabled(159), c.first);
                          EXPECT_EQ(Enabled(530), c.first);
                          EXPECT_EQ(Enabled(160), c.second);
                          EXPECT_EQ(Enabled(532), c.second);
                      }
                      KvUiUser::Click(Control(532));
                      Enter(160, L"2");
                      KvUiUser::EndDialog(dialog_, IDOK);
                  }),
              IDOK);
    // The 2 mm typed into 160 arrives as 0.002 m, and the single click on 532 moved the compare
    // mode to 1.
    EXPECT_EQ(find.m_kind2Group.GetDoubleParam().value, 0.002);
    EXPECT_EQ(find.m_kind2Group.GetCompareMode(), 1);

    auto model = std::make_unique<modBreakCorner>(nullptr, nullptr);
    // Type 2 with a value for type 2 only, so the modify dialog must select entry 2, show 5.00mm
    // in 160 and lock the first group.
    AdapterOf<modKvBreakCorner>(model)->SetCornerType(modParam<long>(2, 3));
    AdapterOf<modKvBreakCorner>(model)->SetValueForType2(modParam<double>(0.005, 3));
    kvUIModifyBreakCorner one;
    one.FillFromFeature(model.get(), false);
    EXPECT_EQ(Run(one,
                  [&](HWND) {
                      EXPECT_EQ(Selected(534), 2);
                      EXPECT_EQ(Text(160), CString(L"5.00mm"));
                      EXPECT_TRUE(Enabled(160));
                      EXPECT_FALSE(Enabled(159));
                      EXPECT_FALSE(Enabled(528));
                      KvUiUser::EndDialog(dialog_, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(one.m_cornerKind, 2);
    EXPECT_FALSE(one.m_kind2Group.IsEmpty());

    kvUIModifyBreakCorner several;
    several.FillFromFeature(model.get(), true);
    EXPECT_EQ(Run(several,
                  [&](HWND) {
                      // For several features the kind of the model is not preselected. Entry 0
                      // keeps both groups open, as it does in find mode.
                      EXPECT_EQ(Selected(534), 0);
                      EXPECT_EQ(Text(159), CString(L""));
                      EXPECT_EQ(Text(160), CString(L""));
                      EXPECT_TRUE(Enabled(159));
                      EXPECT_TRUE(Enabled(160));
                      KvUiUser::EndDialog(dialog_, IDOK);
                  }),
              IDOK);
    // Both groups were open but left blank, so neither may report a value.
    EXPECT_TRUE(several.m_kind1Group.IsEmpty());
    EXPECT_TRUE(several.m_kind2Group.IsEmpty());
}

} // namespace
