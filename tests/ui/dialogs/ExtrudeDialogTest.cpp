// The extrude dialog: its window layout, the end-condition rules and the modify fill.
#include "support/FeatureDialogTest.h"

#include "adapters/modKvExtrude.h"
#include "model/modExtrude.h"
#include "ui/dialogs/kvUIExtrude.h"

#include <cmath>

namespace {

// The tests open kvUIExtrude through Run, choose end conditions, thin kinds and start conditions
// in its combos, and check which controls are shown, enabled or moved. The find tests start from a
// dialog with at most a few members preset. The modify tests store values through the model's
// adapter, set the dialog mode and call FillFromFeature before the window opens. What OK stored is
// read from the members after Run has returned, in metres and radians.
class ExtrudeDialogTest : public FeatureDialogTest {
protected:
    int Height() const {
        CRect rect;
        CWnd::FromHandle(dialog_)->GetWindowRect(&rect);
        return rect.Height();
    }
    // The position is in screen coordinates, so results are compared only with one another, while
    // the window stays where it is.
    int Top(int id) const {
        CRect rect;
        Wnd(id)->GetWindowRect(&rect);
        return rect.top;
    }
    // The part taken away is rounded up to whole pixels, and the fraction refers to the full
    // height, not to the current one. With a full height of 401, 0.27 gives 108.27 and so 109.
    static int Removed(double fraction, int height) { return static_cast<int>(std::ceil(fraction * height)); }

    std::unique_ptr<modExtrude> model = std::make_unique<modExtrude>(nullptr, nullptr);
    modKvExtrude* Adapter() const { return dynamic_cast<modKvExtrude*>(model->GetAdapter()); }
};

TEST_F(ExtrudeDialogTest, WindowHeightFollowsThinAndSecondDirection) {
    kvUIExtrude dialog;
    EXPECT_EQ(Run(dialog,
                  [&](HWND) {
                      EXPECT_EQ(Title(), CString(L"Find Extruded Bosses"));
                      // Both optional sections are folded at the start, so this is the least
                      // height; the full one is known only after both have been opened.
                      const int smallest = Height();
                      const int thinTopMoved = Top(478);
                      KvUiUser::SelectComboItem(Control(717), 1);
                      KvUiUser::Click(Control(478));
                      const int full = Height();
                      const int shift = Removed(0.27, full);
                      // Folding both sections is one step with its own rounding, not the sum of
                      // two. With a full height of 401 the window is 401 - 177 = 224 high.
                      EXPECT_EQ(smallest, full - Removed(0.44, full));
                      EXPECT_EQ(Top(478), thinTopMoved + shift);
                      KvUiUser::Click(Control(478));
                      // Without the thin section the window loses 0.17 of its height at the
                      // bottom, and the check box stays where it was.
                      EXPECT_EQ(Height(), full - Removed(0.17, full));
                      EXPECT_EQ(Top(478), thinTopMoved + shift);
                      KvUiUser::Click(Control(478));
                      KvUiUser::SelectComboItem(Control(717), 2);
                      // Without the second direction the window loses 0.18 of its height, yet the
                      // thin section still moves up by the whole 0.27 shift.
                      EXPECT_EQ(Height(), full - Removed(0.18, full));
                      EXPECT_EQ(Top(478), thinTopMoved);
                      // Choosing "no" again does not move the thin section a second time.
                      KvUiUser::SelectComboItem(Control(717), 2);
                      EXPECT_EQ(Top(478), thinTopMoved);
                      KvUiUser::SelectComboItem(Control(717), 1);
                      // Choosing "yes" twice is the counterpart: the section must move down by a
                      // single shift.
                      KvUiUser::SelectComboItem(Control(717), 1);
                      EXPECT_EQ(Top(478), thinTopMoved + shift);
                      EXPECT_EQ(Height(), full);
                      KvUiUser::EndDialog(dialog_, IDCANCEL);
                  }),
              IDCANCEL);
}

TEST_F(ExtrudeDialogTest, MidPlaneEndTurnsTheSecondDirectionOff) {
    kvUIExtrude dialog;
    // Kind 2 selects the cut form of the dialog, as the title shows.
    dialog.m_featureKind = 2;
    // The second direction is preset to yes, so its fields are visible at first and the test can
    // see the mid-plane end hide them.
    dialog.m_secondDirection = 1;
    EXPECT_EQ(Run(dialog,
                  [&](HWND) {
                      EXPECT_EQ(Title(), CString(L"Find Extruded Cuts"));
                      EXPECT_TRUE(Shown(716));
                      EXPECT_FALSE(Shown(714));
                      EXPECT_TRUE(Shown(386));
                      EXPECT_EQ(Entry(717, 0), CString(L"<any>"));
                      EXPECT_FALSE(Enabled(159)); // "any" end condition
                      KvUiUser::SelectComboItem(Control(385), 1);
                      EXPECT_TRUE(Enabled(159));
                      EXPECT_FALSE(Shown(693));
                      // This end condition needs no depth, so the field is disabled and 693
                      // appears instead.
                      KvUiUser::SelectComboItem(Control(385), 6);
                      EXPECT_FALSE(Enabled(159));
                      EXPECT_TRUE(Shown(693));
                      KvUiUser::SelectComboItem(Control(385), 7);
                      EXPECT_TRUE(Enabled(159));
                      EXPECT_FALSE(Shown(717));
                      // The hidden combo is also switched to "no", so OK cannot store a second
                      // direction for a mid-plane end.
                      EXPECT_EQ(Selected(717), 2);
                      for (int id : {386, 160, 184, 431}) EXPECT_FALSE(Shown(id)) << id;
                      KvUiUser::SelectComboItem(Control(385), 1);
                      EXPECT_TRUE(Shown(717));
                      // Leaving the mid-plane end brings the combo back but not the earlier
                      // choice; the user has to say yes again.
                      EXPECT_EQ(Selected(717), 2);
                      KvUiUser::Click(Control(390));
                      // This is one millimetre over the limit, so it is refused with the range in
                      // display units. The 25 entered next is what gets stored, as 0.025 m.
                      Enter(159, L"1000001");
                      EXPECT_EQ(LastMessage(), L"Enter a value from 0.00000000mm to 1000000.00000000mm.");
                      Enter(159, L"25");
                      KvUiUser::EndDialog(dialog_, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(dialog.m_endCondition1, 1);
    EXPECT_EQ(dialog.m_secondDirection, 2);
    EXPECT_EQ(dialog.m_depth1, 0.025);
    EXPECT_EQ(dialog.m_compareModeDepth1, 1);
}

TEST_F(ExtrudeDialogTest, ThinKindShowsTheSecondThicknessInFind) {
    kvUIExtrude dialog;
    // With the thin section on from the start, the kind is still "any": the second thickness is
    // visible, but the first is disabled until a kind is chosen.
    dialog.m_thin = 1;
    EXPECT_EQ(Run(dialog,
                  [&](HWND) {
                      EXPECT_TRUE(Shown(670));
                      EXPECT_FALSE(Enabled(448));
                      const struct {
                          int index;
                          // Just the last kind has two thicknesses, so 670 is hidden for the first
                          // two and comes back for the third.
                          bool second;
                      } cases[] = {{1, false}, {2, false}, {3, true}};
                      for (const auto& c : cases) {
                          SCOPED_TRACE(c.index);
                          KvUiUser::SelectComboItem(Control(667), c.index);
                          EXPECT_EQ(Shown(670), c.second);
                          EXPECT_TRUE(Enabled(448));
                      }
                      // The second start condition brings up its field 675, and going back to the
                      // first hides it again.
                      KvUiUser::SelectComboItem(Control(672), 2);
                      EXPECT_TRUE(Shown(675));
                      KvUiUser::SelectComboItem(Control(672), 1);
                      EXPECT_FALSE(Shown(675));
                      // 9 is the standard id of the Help button. The find window asks for topic
                      // 1023, the modify window for 1036.
                      KvUiUser::Click(Control(9));
                      KvUiUser::EndDialog(dialog_, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(dialog.m_thinKind, 3);
    EXPECT_EQ(dialog.m_startCondition, 1);
    ASSERT_EQ(ui.HelpRequests().size(), 1u);
    EXPECT_EQ(ui.HelpRequests()[0].data, 1023u);
}

TEST_F(ExtrudeDialogTest, ModifyFillsDepthsByEndConditionAndDisplayMode) {
    modKvExtrude* adapter = Adapter();
    // The two sides differ on purpose: end condition 2 makes the fill pass over the stored depth
    // of the first side, while condition 0 lets the second side keep its 0.03.
    adapter->SetEndCondition(true, modParam<int>(2, 3));
    adapter->SetDepth(true, modParam<double>(0.05, 3));
    adapter->SetSecondDirection(modParam<bool>(true, 3));
    adapter->SetEndCondition(false, modParam<int>(0, 3));
    adapter->SetDepth(false, modParam<double>(0.03, 3));
    adapter->SetDraftFlag(false, modParam<bool>(true, 3));
    adapter->SetDraftAngle(false, modParam<double>(0.1, 3));
    adapter->SetParam14(modParam<bool>(true, 3));
    adapter->SetStartCondition(modParam<long>(3, 3));
    adapter->SetStartOffset(modParam<double>(0.004, 3));
    // Display mode 0 hides the depth fields but still fills them, 1 shows them filled and 2 shows
    // them empty.
    const struct {
        int displayMode;
        bool depthShown;
        const wchar_t* depth1;
        const wchar_t* depth2;
    } cases[] = {{0, false, L"1.00mm", L"30.00mm"}, {1, true, L"1.00mm", L"30.00mm"}, {2, true, L"", L""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.displayMode);
        kvUIExtrude dialog;
        dialog.m_dialogMode = 2;
        dialog.FillFromFeature(model.get(), c.displayMode, false);
        // The stored 0.05 is not used for this end condition; the field gets 1 mm instead.
        EXPECT_EQ(dialog.m_depth1, 0.001);
        EXPECT_EQ(dialog.m_depth2, 0.03);
        // One degree in radians stands in for the side that has no draft, while the second side
        // keeps its stored 0.1.
        EXPECT_EQ(dialog.m_draftAngle1, 0.017453292519943295);
        EXPECT_EQ(dialog.m_draftAngle2, 0.1);
        EXPECT_EQ(dialog.m_thinThickness1, 0.001);
        EXPECT_EQ(dialog.m_bossOption, 1);
        EXPECT_EQ(dialog.m_startCondition, 1);
        EXPECT_EQ(Run(dialog,
                      [&](HWND) {
                          EXPECT_EQ(Title(), CString(L"Modify Extruded Bosses"));
                          EXPECT_EQ(Text(181), CString(L"&Draft while changing"));
                          for (int id : {385, 386, 672, 717, 478}) EXPECT_FALSE(Enabled(id)) << id;
                          EXPECT_EQ(Entry(385, Selected(385)), CString(L"<keep>"));
                          // The first side's end condition appears as the "<keep>" entry, which
                          // stands at index 7 of this combo.
                          EXPECT_EQ(Selected(385), 7);
                          EXPECT_EQ(Selected(386), 6);
                          EXPECT_EQ(Selected(672), 2);
                          EXPECT_EQ(Entry(714, 0), CString(L"<keep>"));
                          EXPECT_EQ(Selected(714), 1);
                          EXPECT_TRUE(Shown(675));
                          EXPECT_FALSE(Shown(674));
                          for (int id : {390, 393, 397, 400, 391, 669}) EXPECT_FALSE(Shown(id)) << id;
                          EXPECT_EQ(Shown(159), c.depthShown);
                          EXPECT_EQ(Shown(160), c.depthShown);
                          EXPECT_EQ(Text(159), CString(c.depth1));
                          EXPECT_EQ(Text(160), CString(c.depth2));
                          // The first depth stays locked even when shown, because its end
                          // condition takes no depth; the second side can be edited.
                          EXPECT_FALSE(Enabled(159));
                          EXPECT_TRUE(Enabled(160));
                          // The thin section of a solid feature stays hidden.
                          EXPECT_FALSE(Shown(448));
                          // The "while changing" option depends on check box 182 and is enabled by
                          // the click on it.
                          EXPECT_FALSE(Enabled(181));
                          KvUiUser::Click(Control(182));
                          EXPECT_TRUE(Enabled(181));
                          KvUiUser::Click(Control(9));
                          KvUiUser::EndDialog(dialog_, IDOK);
                      }),
                  IDOK);
        // The flags follow the text and not the visibility: in mode 0 the hidden depths still
        // count as changed, in mode 2 the empty ones do not.
        EXPECT_EQ(dialog.m_depth1Changed, c.displayMode != 2);
        EXPECT_EQ(dialog.m_depth2Changed, c.displayMode != 2);
        EXPECT_EQ(dialog.m_modifyDraft1, 1);
        ASSERT_FALSE(ui.HelpRequests().empty());
        // The recorded help requests add up over the three passes, so the latest one is looked at.
        EXPECT_EQ(ui.HelpRequests().back().data, 1036u);
    }
}

TEST_F(ExtrudeDialogTest, ModifyShowsBothThicknessesOfATwoSidedThinFeature) {
    modKvExtrude* adapter = Adapter();
    // Condition 6 is the mid-plane end as the feature stores it. It takes a depth, so the 0.02
    // survives the fill, and it rules out a second direction, which is filled as 2.
    adapter->SetEndCondition(true, modParam<int>(6, 3));
    adapter->SetDepth(true, modParam<double>(0.02, 3));
    adapter->SetThin(modParam<bool>(true, 3));
    adapter->SetThinType(modParam<int>(3, 3));
    adapter->SetThinThickness(true, modParam<double>(0.002, 3));
    adapter->SetThinThickness(false, modParam<double>(0.003, 3));
    kvUIExtrude dialog;
    dialog.m_dialogMode = 2;
    dialog.m_featureKind = 2;
    dialog.FillFromFeature(model.get(), 1, false);
    EXPECT_EQ(dialog.m_depth1, 0.02);
    // The two-sided thin type is stored as 3 but has index 2 here; in the find window the same
    // choice is at index 3, behind "any".
    EXPECT_EQ(dialog.m_thinKind, 2);
    EXPECT_EQ(dialog.m_secondDirection, 2);
    EXPECT_EQ(Run(dialog,
                  [&](HWND) {
                      EXPECT_EQ(Title(), CString(L"Modify Extruded Cuts"));
                      EXPECT_EQ(Text(159), CString(L"20.00mm"));
                      EXPECT_TRUE(Enabled(159));
                      EXPECT_FALSE(Shown(717));
                      EXPECT_EQ(Text(448), CString(L"2.00mm"));
                      EXPECT_TRUE(Shown(670));
                      EXPECT_EQ(Text(670), CString(L"3.00mm"));
                      KvUiUser::SelectComboItem(Control(667), 1);
                      // Kind 1 has a single thickness, so the second field disappears, but its
                      // text of 3 mm remains.
                      EXPECT_FALSE(Shown(670));
                      KvUiUser::TypeText(Control(448), L"");
                      KvUiUser::EndDialog(dialog_, IDOK);
                  }),
              IDOK);
    // Emptying the first thickness means leaving it alone. The second counts as changed although
    // it is hidden, because its text is still there.
    EXPECT_FALSE(dialog.m_thin1Changed);
    EXPECT_TRUE(dialog.m_thin2Changed);

    // Several features: every value field opens empty and keeps each feature's value.
    kvUIExtrude several;
    several.m_dialogMode = 2;
    // The same feature is filled again with the last argument true, which blanks the value fields
    // even though the feature has values for them.
    several.FillFromFeature(model.get(), 1, true);
    EXPECT_EQ(Run(several,
                  [&](HWND) {
                      for (int id : {159, 448, 670, 430, 160, 431}) EXPECT_EQ(Text(id), CString(L"")) << id;
                      KvUiUser::EndDialog(dialog_, IDOK);
                  }),
              IDOK);
    // An untouched empty field must not report a change, or OK would write one value over all the
    // selected features.
    for (bool changed : {several.m_thin1Changed, several.m_draftAngle1Changed, several.m_depth1Changed,
                         several.m_thin2Changed, several.m_draftAngle2Changed, several.m_depth2Changed})
        EXPECT_FALSE(changed);
}

} // namespace
