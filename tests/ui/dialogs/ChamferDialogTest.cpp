// The chamfer dialog: layout by kind, equal distances, the kind guard of a modify
// instance, fills and what OK stores.
#include "support/FeatureDialogTest.h"

#include "adapters/modKvChamfer.h"
#include "model/modChamfer.h"
#include "ui/dialogs/kvUIChamfer.h"

namespace {

// These tests open kvUIChamfer through Run, whose callback works the controls while the window is
// up, and check the dialog's members once Run has returned. The modify tests set m_dialogMode,
// build a feature with the Chamfer helper and fill the dialog from it before the window opens.
// Lengths are held in metres and angles in radians, while the window shows millimetres and
// degrees. The chamfer type counts from 1 in the feature but the kind counts from 0 in a modify
// window; a find window puts "<any>" at 0, so there the index equals the type.
constexpr double kPi = 3.141592653589793;

class ChamferDialogTest : public FeatureDialogTest {
protected:
    // The five lengths all differ, so a fill that reads the wrong one shows up in the number: the
    // two plain distances are 1 and 2 mm, the three vertex distances 3, 4 and 5 mm.
    std::unique_ptr<modChamfer> Chamfer(int type, bool equal) {
        auto chamfer = std::make_unique<modChamfer>(nullptr, nullptr);
        auto* adapter = dynamic_cast<modKvChamfer*>(chamfer->GetAdapter());
        adapter->SetChamferType(modParam<int>(type, 3));
        adapter->SetEqualDistance(modParam<bool>(equal, 3));
        adapter->SetAngle(modParam<double>(kPi / 6, 3));
        adapter->SetDistance1(modParam<double>(0.001, 3));
        adapter->SetDistance2(modParam<double>(0.002, 3));
        adapter->SetVertexDistance1(modParam<double>(0.003, 3));
        adapter->SetVertexDistance2(modParam<double>(0.004, 3));
        adapter->SetVertexDistance3(modParam<double>(0.005, 3));
        adapter->SetParam9(modParam<bool>(true, 3));
        return chamfer;
    }
};

TEST_F(ChamferDialogTest, FindModeShowsTheValuesOfTheChosenKind) {
    struct Case {
        int kind;
        bool first, second, third, angle;
        const wchar_t* firstLabel;
    };
    // The kind is the index in combo 420, with "<any>" at 0 showing no value at all. Kind 1 pairs
    // one length with the angle and so drops the number from its label, kind 2 shows two lengths
    // and kind 3 three.
    const Case cases[] = {{0, false, false, false, false, L"Distance 1:"},
                          {1, true, false, false, true, L"Distance:"},
                          {2, true, true, false, false, L"Distance 1:"},
                          {3, true, true, true, false, L"Distance 1:"}};
    kvUIChamfer dialog;
    EXPECT_EQ(Run(dialog,
                  [&](HWND) {
                      EXPECT_EQ(Title(), CString(L"Find Chamfers"));
                      EXPECT_EQ(Entry(420, 0), CString(L"<any>"));
                      // One window passes through all the kinds in turn, so a case also proves
                      // that the previous layout was undone: the angle shown for kind 1 has to be
                      // gone again for kind 2.
                      for (const Case& c : cases) {
                          SCOPED_TRACE(c.kind);
                          KvUiUser::SelectComboItem(Control(420), c.kind);
                          EXPECT_EQ(Shown(159), c.first);
                          EXPECT_EQ(Shown(423), c.first);
                          EXPECT_EQ(Shown(162), c.second);
                          EXPECT_EQ(Shown(429), c.second);
                          EXPECT_EQ(Shown(161), c.third);
                          EXPECT_EQ(Shown(160), c.angle);
                          EXPECT_EQ(Shown(391), c.angle);
                          EXPECT_EQ(Text(424), CString(c.firstLabel));
                      }
                      // Equal distances hide the second and third length.
                      KvUiUser::SelectComboItem(Control(695), 1);
                      // The loop left kind 3 selected, so both of these lengths were visible until
                      // equal distances was chosen.
                      EXPECT_FALSE(Shown(162));
                      EXPECT_FALSE(Shown(161));
                      KvUiUser::SelectComboItem(Control(420), 2);
                      // Changing the kind must not bring the second length back while equal
                      // distances is still on; it returns when 695 goes to 2.
                      EXPECT_FALSE(Shown(162));
                      KvUiUser::SelectComboItem(Control(695), 2);
                      EXPECT_TRUE(Shown(162));
                      KvUiUser::SelectComboItem(Control(420), 1);
                      Enter(160, L"180"); // pi is excluded
                      EXPECT_EQ(LastMessage(),
                                L"Enter a value greater than 0.00000000deg and less than 180.00000000deg.");
                      Enter(160, L"0");
                      KvUiUser::Click(Control(423));
                      Enter(159, L"1.5");
                      KvUiUser::EndDialog(dialog_, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(dialog.m_kind, 1);
    EXPECT_EQ(dialog.m_angle, 0.0);
    // The typed 1.5 is read as millimetres and stored as 0.0015 m.
    EXPECT_EQ(dialog.m_length1, 0.0015);
    EXPECT_EQ(dialog.m_compareModeLength1, 1);
    EXPECT_EQ(dialog.m_equalDistances, 2);
}

TEST_F(ChamferDialogTest, FillsByKind) {
    struct Case {
        int type;
        bool equal;
        double length1, length2, length3, angle;
    };
    // Type 1 has no second length of its own, so the first is repeated. Type 2 gets pi/4 in place
    // of the stored pi/6. Type 3 reads the vertex distances, and with equal distances the first
    // one, 0.003, fills all three.
    const Case cases[] = {{1, false, 0.001, 0.001, 0.0, kPi / 6},
                          {2, false, 0.001, 0.002, 0.0, kPi / 4},
                          {2, true, 0.001, 0.001, 0.0, kPi / 4},
                          {3, false, 0.003, 0.004, 0.005, 0.0},
                          {3, true, 0.003, 0.003, 0.003, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.equal);
        kvUIChamfer dialog;
        dialog.m_dialogMode = 2;
        auto chamfer = Chamfer(c.type, c.equal);
        dialog.FillFromFeature(chamfer.get(), false);
        EXPECT_EQ(dialog.m_kind, c.type - 1);
        EXPECT_EQ(dialog.m_length1, c.length1);
        EXPECT_EQ(dialog.m_length2, c.length2);
        EXPECT_EQ(dialog.m_length3, c.length3);
        EXPECT_EQ(dialog.m_angle, c.angle);
        // Yes and no are held as 1 and 2, not as a bool.
        EXPECT_EQ(dialog.m_equalDistances, c.equal ? 1 : 2);
        EXPECT_EQ(dialog.m_param9, 1);
        // The helper never sets this parameter, and it comes out as 2, the "no" value.
        EXPECT_EQ(dialog.m_param10, 2);
    }
}

// The guard is tried from both sides: a distance-distance chamfer refuses the vertex kind but
// accepts angle and distance, and a vertex chamfer refuses the distance-distance kind.
TEST_F(ChamferDialogTest, ModifyKeepsVertexAndDistanceKindsApart) {
    kvUIChamfer dialog;
    dialog.m_dialogMode = 2;
    auto chamfer = Chamfer(2, false);
    dialog.FillFromFeature(chamfer.get(), false);
    EXPECT_EQ(Run(dialog,
                  [&](HWND) {
                      EXPECT_EQ(Title(), CString(L"Modify Chamfers"));
                      EXPECT_EQ(Selected(420), 1);
                      // This is the pi/4 that the fill supplies for type 2, not the pi/6 stored in
                      // the feature.
                      EXPECT_EQ(Text(160), CString(L"45.00deg"));
                      for (int id : {391, 423, 429, 426}) EXPECT_FALSE(Shown(id)) << id;
                      EXPECT_TRUE(Shown(162));
                      KvUiUser::SelectComboItem(Control(420), 2);
                      // The refused choice is taken back before the layout follows it, so the
                      // second length stays visible and the third stays hidden.
                      EXPECT_EQ(Selected(420), 1);
                      EXPECT_EQ(LastMessage(), L"An angle-distance or distance-distance chamfer cannot be changed "
                                               L"into a vertex chamfer.");
                      EXPECT_TRUE(Shown(162));
                      EXPECT_FALSE(Shown(161));
                      // Without this the refusal above would still be on record, and the check
                      // that the allowed change raises no message would fail.
                      ui.Clear();
                      KvUiUser::SelectComboItem(Control(420), 0); // to angle and distance: allowed
                      EXPECT_TRUE(ui.MessageBoxes().empty());
                      EXPECT_TRUE(Shown(160));
                      Enter(159, L"4");
                      KvUiUser::EndDialog(dialog_, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(dialog.m_kind, 0);
    EXPECT_EQ(dialog.m_length1, 0.004);
    EXPECT_TRUE(dialog.m_length1Changed);
    // No angle was typed. A field that still holds its filled text at OK counts as changed, so the
    // flag does not mean that the user edited it.
    EXPECT_TRUE(dialog.m_angleChanged);

    kvUIChamfer vertex;
    vertex.m_dialogMode = 2;
    auto vertexChamfer = Chamfer(3, false);
    // Passing true makes all four value fields open empty, although the feature has values for
    // them.
    vertex.FillFromFeature(vertexChamfer.get(), true);
    EXPECT_EQ(Run(vertex,
                  [&](HWND) {
                      for (int id : {159, 162, 161, 160}) EXPECT_EQ(Text(id), CString(L"")) << id;
                      KvUiUser::SelectComboItem(Control(420), 1);
                      EXPECT_EQ(Selected(420), 2);
                      EXPECT_EQ(LastMessage(), L"A vertex chamfer cannot be changed into an angle-distance or "
                                               L"distance-distance chamfer.");
                      KvUiUser::EndDialog(dialog_, IDOK);
                  }),
              IDOK);
    // Fields left empty at OK report no change, so here the feature's own values are left alone.
    EXPECT_FALSE(vertex.m_length1Changed);
    EXPECT_FALSE(vertex.m_length2Changed);
    EXPECT_FALSE(vertex.m_length3Changed);
    EXPECT_FALSE(vertex.m_angleChanged);
    EXPECT_EQ(vertex.m_kind, 2);
}

} // namespace

namespace {

TEST_F(ChamferDialogTest, CancelKeepsWhatTheLayoutRulesSaved) {
    kvUIChamfer dialog;
    EXPECT_EQ(Run(dialog,
                  [&](HWND) {
                      KvUiUser::SelectComboItem(Control(420), 2);
                      Enter(159, L"2");
                      KvUiUser::SelectComboItem(Control(695), 1); // its rule saves the dialog data
                      // This comes after the last save, so Cancel drops it and m_length2 stays 0.
                      // The kind, the 2 mm and the equal-distances choice were already in the
                      // members when 695 changed.
                      Enter(162, L"7");
                      KvUiUser::EndDialog(dialog_, IDCANCEL);
                  }),
              IDCANCEL);
    EXPECT_EQ(dialog.m_kind, 2);
    EXPECT_EQ(dialog.m_length1, 0.002);
    EXPECT_EQ(dialog.m_equalDistances, 1);
    EXPECT_EQ(dialog.m_length2, 0.0);
}

} // namespace
