// The constant and variable radius fillet dialogs in find and modify mode.
#include "support/FeatureDialogTest.h"

#include "adapters/modKvFillet.h"
#include "adapters/modKvVariableFillet.h"
#include "model/modFillet.h"
#include "model/modVariableFillet.h"
#include "ui/dialogs/kvUISimpleFillet.h"
#include "ui/dialogs/kvUIVariableFillet.h"

namespace {

// Runs each dialog against a scripted user and checks both what the controls show and what the
// dialog's members hold afterwards. The helpers build a fillet feature in memory, FillFromFeature
// loads it into the dialog before Run, and the lambda given to Run works the open window and
// closes it with EndDialog. Modify tests set m_dialogMode to 2 before filling; the find tests
// leave the mode as constructed. Text fields show millimetres while the members hold metres, so
// 2.5 typed is 0.0025 stored.
class FilletDialogTest : public FeatureDialogTest {
protected:
    // Only kind, radius and option vary between tests; parameters 7 and 10 are true in every
    // fillet built here, so expectations on the remaining combo boxes can be constants.
    std::unique_ptr<modFillet> Fillet(int kind, double radius, int option) {
        auto fillet = std::make_unique<modFillet>(nullptr, nullptr);
        auto* adapter = dynamic_cast<modKvFillet*>(fillet->GetAdapter());
        adapter->SetFilletType(modParam<int>(kind, 3));
        adapter->SetRadius(modParam<double>(radius, 3));
        adapter->SetParam3(modParam<int>(option, 3));
        adapter->SetParam7(modParam<bool>(true, 3));
        adapter->SetParam10(modParam<bool>(true, 3));
        return fillet;
    }
    // The radius count goes in first, then pair i fills Param4 and Param5 at index i. {{0.002,
    // 0.005}, {0.003, 0.003}} gives a count of 2, with 0.002 and 0.005 at index 0 and 0.003 twice
    // at index 1. An empty list gives a count of 0 and no indexed writes.
    std::unique_ptr<modVariableFillet> VariableFillet(std::initializer_list<std::pair<double, double>> radii) {
        auto fillet = std::make_unique<modVariableFillet>(nullptr, nullptr);
        auto* adapter = dynamic_cast<modKvVariableFillet*>(fillet->GetAdapter());
        adapter->SetRadiusPointCount(modParam<int>(int(radii.size()), 3));
        int i = 0;
        for (const auto& [first, second] : radii) {
            adapter->SetParam4At(i, modParam<double>(first, 3));
            // The index moves on only in the second setter, so both halves of a pair land at the
            // same point.
            adapter->SetParam5At(i++, modParam<double>(second, 3));
        }
        adapter->SetParam2(modParam<int>(1, 3));
        adapter->SetParam3(modParam<int>(4, 3));
        return fillet;
    }
    // Walks from the root item along its siblings, so index 0 is the root itself and 2 is two
    // siblings further on. The tree exists only while the dialog is open, so call this from inside
    // the Run lambda, with an index below the number of top-level items.
    void SelectKind(int index) {
        auto* tree = static_cast<CTreeCtrl*>(Wnd(658));
        HTREEITEM item = tree->GetRootItem();
        for (int i = 0; i < index; ++i)
            item = tree->GetNextSiblingItem(item);
        KvUiUser::SelectTreeItem(Control(658), item);
    }
};

TEST_F(FilletDialogTest, TheKindTreeDecidesWhatCanBeEntered) {
    kvUISimpleFillet dialog;
    struct Case {
        int kind;
        bool radius, options, faceOptions;
    };
    // Visited in this order, the rows check switching off as well as on: going from kind 1 to kind
    // 2 must disable 652, 403, 688 and 689 while 690 and 691 come alive, and kind 3 must disable
    // them all again.
    const Case cases[] = {{0, false, false, false}, {1, true, true, false}, {2, true, false, true},
                          {3, false, false, false}};
    EXPECT_EQ(Run(dialog,
                  [&](HWND) {
                      EXPECT_EQ(Title(), CString(L"Find Fillets"));
                      EXPECT_EQ(Text(399), CString(L"less than"));
                      auto* tree = static_cast<CTreeCtrl*>(Wnd(658));
                      EXPECT_EQ(tree->GetItemText(tree->GetRootItem()), CString(L"<any>"));
                      for (const Case& c : cases) {
                          SCOPED_TRACE(c.kind);
                          SelectKind(c.kind);
                          for (int id : {399, 401, 388, 1134}) EXPECT_EQ(Enabled(id), c.radius) << id;
                          for (int id : {652, 403, 688, 689}) EXPECT_EQ(Enabled(id), c.options) << id;
                          for (int id : {690, 691}) EXPECT_EQ(Enabled(id), c.faceOptions) << id;
                      }
                      // The loop ends on kind 3, which disables the radius and its compare button,
                      // so a kind with a radius has to be chosen before anything is clicked or
                      // typed.
                      SelectKind(1);
                      KvUiUser::Click(Control(399));
                      Enter(401, L"500000"); // the maximum is excluded
                      EXPECT_EQ(LastMessage(),
                                L"Enter a value greater than 0.00000000mm and less than 500000.00000000mm.");
                      // Replaces the refused 500000 before OK, and reaches m_radius as 0.0025.
                      Enter(401, L"2.5");
                      KvUiUser::SelectComboItem(Control(688), 1);
                      KvUiUser::EndDialog(dialog_, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(dialog.m_kindChoice, 1);
    EXPECT_EQ(dialog.m_radius, 0.0025);
    EXPECT_EQ(dialog.m_compareMode, 1);
    EXPECT_EQ(dialog.m_param9, 1);
    EXPECT_EQ(dialog.m_param7, 0);
}

TEST_F(FilletDialogTest, ModifyingOneFilletShowsItsValuesAndLocksItsKind) {
    struct Case {
        int kind;
        double radius;
        int option;
        int choice;
        bool radiusEnabled;
        bool optionEnabled;
    };
    // The feature's kind is not the tree index: 0 maps to choice 1, because tree entry 0 is <any>,
    // while 2 maps to choice 2. The middle row has radius 0.0 and option -1, and both fields are
    // then disabled although the kind is the same as in the first row.
    const Case cases[] = {{0, 0.003, 1, 1, true, true}, {0, 0.0, -1, 1, false, false}, {2, 0.004, 0, 2, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        kvUISimpleFillet dialog;
        dialog.m_dialogMode = 2;
        auto fillet = Fillet(c.kind, c.radius, c.option);
        dialog.FillFromFeature(fillet.get(), false);
        EXPECT_EQ(Run(dialog,
                      [&](HWND) {
                          EXPECT_EQ(Title(), CString(L"Modify Fillets"));
                          EXPECT_FALSE(Shown(399));
                          EXPECT_FALSE(Enabled(658));
                          EXPECT_FALSE(Enabled(402));
                          EXPECT_EQ(Enabled(401), c.radiusEnabled);
                          EXPECT_EQ(Enabled(403), c.optionEnabled);
                          EXPECT_EQ(Entry(687, 0), CString(L"<keep>"));
                          // Entry 0 is <keep>, so a selection of 1 means the box shows a value of
                          // the fillet itself.
                          EXPECT_EQ(Selected(687), 1);
                          EXPECT_EQ(Selected(688), 2);
                          KvUiUser::EndDialog(dialog_, IDCANCEL);
                      }),
                  IDCANCEL);
        EXPECT_EQ(dialog.m_kindChoice, c.choice);
        // The dialog was cancelled, so this is the radius FillFromFeature stored, untouched by any
        // conversion to text and back.
        EXPECT_EQ(dialog.m_radius, c.radius);
    }
}

TEST_F(FilletDialogTest, ModifyingSeveralFilletsLeavesTheRadiusEmpty) {
    kvUISimpleFillet dialog;
    dialog.m_dialogMode = 2;
    auto fillet = Fillet(0, 0.003, 1);
    // With true the fillet stands for several, and its 0.003 must not appear in the field: shown
    // there, it would be taken over on OK and could overwrite radii that differ.
    dialog.FillFromFeature(fillet.get(), true);
    EXPECT_EQ(Run(dialog,
                  [&](HWND) {
                      EXPECT_EQ(Text(401), CString(L""));
                      KvUiUser::EndDialog(dialog_, IDOK);
                  }),
              IDOK);
    EXPECT_FALSE(dialog.m_radiusChanged);
    EXPECT_EQ(dialog.m_param10, 1);
    EXPECT_EQ(dialog.m_param11, 2);
}

TEST_F(FilletDialogTest, VariableFilletsShowTheirSmallestAndLargestRadius) {
    kvUIVariableFillet dialog;
    dialog.m_dialogMode = 2;
    auto fillet = VariableFillet({{0.002, 0.005}, {0.003, 0.003}});
    dialog.FillFromFeature(fillet.get(), false);
    // Checked before the dialog opens, since FillFromFeature already finds the extremes over all
    // points: 0.002 comes from the first pair's first value and 0.005 from its second.
    EXPECT_EQ(dialog.m_minimum, 0.002);
    EXPECT_EQ(dialog.m_maximum, 0.005);
    EXPECT_EQ(Run(dialog,
                  [&](HWND) {
                      EXPECT_EQ(Title(), CString(L"Modify Variable Radius Fillets"));
                      EXPECT_EQ(Text(413), CString(L"2.00mm"));
                      EXPECT_EQ(Text(402), CString(L"5.00mm"));
                      // 400 and 414 are the compare buttons, which serve only the find mode.
                      EXPECT_FALSE(Shown(400));
                      EXPECT_FALSE(Shown(414));
                      EXPECT_EQ(Selected(418), 1);
                      EXPECT_EQ(Selected(692), 2);
                      EXPECT_EQ(Selected(687), 2);
                      Enter(402, L"6");
                      KvUiUser::EndDialog(dialog_, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(dialog.m_maximum, 0.006);
    EXPECT_TRUE(dialog.m_maximumChanged);
    // Only the largest radius was typed, yet both flags are set: a field that holds a value on OK
    // counts as changed, even when it still shows what was loaded. Only an empty field leaves its
    // flag false.
    EXPECT_TRUE(dialog.m_minimumChanged);
}

TEST_F(FilletDialogTest, AVariableFilletWithoutRadiiCannotWriteItsSeeds) {
    kvUIVariableFillet dialog;
    dialog.m_dialogMode = 2;
    auto fillet = VariableFillet({});
    dialog.FillFromFeature(fillet.get(), false);
    // With no points nothing replaces the starting values of the search, so the maximum stays at
    // -1.0 and the minimum at 1e7.
    EXPECT_EQ(dialog.m_maximum, -1.0);
    EXPECT_EQ(dialog.m_minimum, 1e7);
    EXPECT_EQ(Run(dialog,
                  [&](HWND) {
                      // Both seeds lie outside the accepted range: -1.0 is below 0.001 mm and 1e7
                      // m is far above 500000 mm. OK is refused with a message and the dialog
                      // stays open.
                      KvUiUser::EndDialog(dialog_, IDOK);
                      EXPECT_EQ(LastMessage(), L"Enter a value from 0.00100000mm to 500000.00000000mm.");
                      EXPECT_FALSE(CWnd::FromHandle(dialog_)->GetSafeHwnd() == nullptr);
                      // Emptying both fields is what lets the second OK through, and it leaves
                      // both changed flags false.
                      KvUiUser::TypeText(Control(402), L"");
                      KvUiUser::TypeText(Control(413), L"");
                      KvUiUser::EndDialog(dialog_, IDOK);
                  }),
              IDOK);
    EXPECT_FALSE(dialog.m_maximumChanged);
    EXPECT_FALSE(dialog.m_minimumChanged);
}

TEST_F(FilletDialogTest, FindCompareButtonsCycleAndHelpHasItsTopics) {
    kvUIVariableFillet dialog;
    EXPECT_EQ(Run(dialog,
                  [&](HWND) {
                      EXPECT_EQ(Title(), CString(L"Find Variable Radius Fillets"));
                      EXPECT_EQ(Entry(692, 0), CString(L"<any>"));
                      // The button starts at less than, so three clicks go full circle and end on
                      // the caption it began with.
                      for (const wchar_t* caption : {L"greater than", L"equal", L"less than"}) {
                          KvUiUser::Click(Control(414));
                          EXPECT_EQ(Text(414), CString(caption));
                      }
                      KvUiUser::Click(Control(400));
                      KvUiUser::RequestHelp(Control(402));
                      KvUiUser::EndDialog(dialog_, IDCANCEL);
                  }),
              IDCANCEL);
    // The dialog was cancelled, so the buttons write their modes as they are clicked. One click on
    // 400 leaves 1; three on 414 leave 2.
    EXPECT_EQ(dialog.m_compareModeMaximum, 1);
    EXPECT_EQ(dialog.m_compareModeMinimum, 2);
    ASSERT_EQ(ui.HelpRequests().size(), 1u);
    EXPECT_EQ(ui.HelpRequests()[0].data, 1021u);
}

} // namespace

namespace {

TEST_F(FilletDialogTest, CancelKeepsTheKindTheTreeChoseAndTheClickedCompareMode) {
    kvUISimpleFillet dialog;
    dialog.m_radius = 0.001;
    EXPECT_EQ(Run(dialog,
                  [&](HWND) {
                      // Kind 2 has a radius, so the compare button and the field used next are
                      // enabled.
                      SelectKind(2);
                      KvUiUser::Click(Control(399));
                      Enter(401, L"3");
                      KvUiUser::EndDialog(dialog_, IDCANCEL);
                  }),
              IDCANCEL);
    EXPECT_EQ(dialog.m_kindChoice, 2); // set as the tree changes, not by OK
    EXPECT_EQ(dialog.m_compareMode, 1);
    // The typed 3 would have become 0.003; the radius is taken over only by OK, so the value set
    // before Run survives.
    EXPECT_EQ(dialog.m_radius, 0.001);
}

} // namespace
