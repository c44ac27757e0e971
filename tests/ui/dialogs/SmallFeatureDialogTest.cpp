// The revolve, draft, dome and rib dialogs in find and modify mode.
#include "support/FeatureDialogTest.h"

#include "adapters/modKvDome.h"
#include "adapters/modKvDraft.h"
#include "adapters/modKvRevolve.h"
#include "adapters/modKvRib.h"
#include "model/modDome.h"
#include "model/modDraft.h"
#include "model/modRevolve.h"
#include "model/modRib.h"
#include "ui/dialogs/kvUIDome.h"
#include "ui/dialogs/kvUIDraft.h"
#include "ui/dialogs/kvUIRevolve.h"
#include "ui/dialogs/kvUIRib.h"

namespace {

using SmallFeatureDialogTest = FeatureDialogTest;

// The kind changes the title only, 1 for bosses and 2 for cuts, so the same steps must work for
// both. Clearing the thin box in 180 has to hide the whole thickness group, including its compare
// button 393.
TEST_F(SmallFeatureDialogTest, RevolveShowsTheThicknessOnlyForThinFeatures) {
    for (int kind : {1, 2}) {
        SCOPED_TRACE(kind);
        kvUIRevolve dialog;
        dialog.m_featureKind = kind;
        // Starts as thin, so that the click on 180 clears the box and the group can be seen to
        // disappear.
        dialog.m_thin = 1;
        EXPECT_EQ(Run(dialog,
                      [&](HWND) {
                          EXPECT_EQ(Title(), CString(kind == 1 ? L"Find Revolved Bosses" : L"Find Revolved Cuts"));
                          EXPECT_TRUE(Shown(444));
                          EXPECT_TRUE(Shown(393));
                          KvUiUser::Click(Control(180));
                          for (int id : {454, 393, 444, 445}) EXPECT_FALSE(Shown(id)) << id;
                          KvUiUser::Click(Control(391));
                          // One degree above the limit. The 90 typed next replaces it and is
                          // stored in radians.
                          Enter(160, L"361");
                          EXPECT_EQ(LastMessage(), L"Enter a value from 0.00000000deg to 360.00000000deg.");
                          Enter(160, L"90");
                          KvUiUser::EndDialog(dialog_, IDOK);
                      }),
                  IDOK);
        EXPECT_EQ(dialog.m_thin, 0);
        EXPECT_NEAR(dialog.m_angle, 90 * kDegree, 1e-15);
        EXPECT_EQ(dialog.m_compareModeAngle, 1);
    }
}

// The same model is read twice and only m_thin differs. The thin pass takes the 2 mm of the model,
// while the other ignores them and falls back to 1 mm.
TEST_F(SmallFeatureDialogTest, RevolveModifyFillsTheThicknessOfANonThinFeature) {
    auto revolve = std::make_unique<modRevolve>(nullptr, nullptr);
    AdapterOf<modKvRevolve>(revolve)->SetAngle1(modParam<double>(45 * kDegree, 3));
    AdapterOf<modKvRevolve>(revolve)->SetThinThickness1(modParam<double>(0.002, 3));
    for (int thin : {0, 1}) {
        SCOPED_TRACE(thin);
        kvUIRevolve dialog;
        dialog.m_dialogMode = 2;
        dialog.m_featureKind = 2;
        // Has to come before the fill, which chooses between the model's thickness and the
        // fallback by this member.
        dialog.m_thin = thin;
        dialog.FillFromFeature(revolve.get(), false);
        EXPECT_EQ(dialog.m_thickness, thin ? 0.002 : 0.001);
        EXPECT_EQ(Run(dialog,
                      [&](HWND) {
                          EXPECT_EQ(Title(), CString(L"Modify Revolved Cuts"));
                          EXPECT_EQ(Text(160), CString(L"45.00deg"));
                          EXPECT_FALSE(Shown(391));
                          EXPECT_FALSE(Shown(393));
                          EXPECT_FALSE(Enabled(180));
                          EXPECT_FALSE(Enabled(442));
                          // Reads the text at the selected position, so the test does not depend
                          // on how many entries the list has.
                          EXPECT_EQ(Entry(442, Selected(442)), CString(L"<keep>"));
                          // Emptying the field is how a user says that the angle should stay,
                          // hence m_angleChanged is false below.
                          KvUiUser::TypeText(Control(160), L"");
                          KvUiUser::EndDialog(dialog_, IDOK);
                      }),
                  IDOK);
        EXPECT_FALSE(dialog.m_angleChanged);
        // Holds for the non-thin pass too, where the thickness is the 1 mm fallback.
        EXPECT_TRUE(dialog.m_thicknessChanged);
    }
}

TEST_F(SmallFeatureDialogTest, DraftAndDomeFindAndModify) {
    kvUIDraft draft;
    EXPECT_EQ(Run(draft,
                  [&](HWND) {
                      EXPECT_EQ(Title(), CString(L"Find Drafts"));
                      EXPECT_EQ(Text(393), CString(L"less than"));
                      KvUiUser::SelectComboItem(Control(442), 2);
                      // Above the limit of 89 degrees. The refused entry does not keep the
                      // following OK from closing the dialog.
                      Enter(160, L"89.5");
                      EXPECT_EQ(LastMessage(), L"Enter a value from 0.00000000deg to 89.00000000deg.");
                      KvUiUser::EndDialog(dialog_, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(draft.m_draftKind, 2);

    auto model = std::make_unique<modDraft>(nullptr, nullptr);
    AdapterOf<modKvDraft>(model)->SetAngle(modParam<double>(3 * kDegree, 3));
    AdapterOf<modKvDraft>(model)->SetDraftType(modParam<int>(1, 3));
    kvUIDraft modify;
    modify.m_dialogMode = 2;
    // Filled as for several drafts: the angle field stays blank, but the kind is still taken from
    // the model.
    modify.FillFromFeature(model.get(), true);
    EXPECT_EQ(modify.m_draftKind, 1);
    EXPECT_EQ(Run(modify,
                  [&](HWND) {
                      EXPECT_EQ(Title(), CString(L"Modify Drafts"));
                      EXPECT_EQ(Text(160), CString(L""));
                      EXPECT_FALSE(Enabled(442));
                      EXPECT_FALSE(Shown(393));
                      KvUiUser::EndDialog(dialog_, IDOK);
                  }),
              IDOK);
    // A blank angle at OK means no change, although the model has 3 degrees.
    EXPECT_FALSE(modify.m_changed);

    auto domeModel = std::make_unique<modDome>(nullptr, nullptr);
    AdapterOf<modKvDome>(domeModel)->SetDistance(modParam<double>(0.004, 3));
    kvUIDome dome;
    dome.m_dialogMode = 2;
    dome.FillFromFeature(domeModel.get(), false);
    EXPECT_EQ(Run(dome,
                  [&](HWND) {
                      EXPECT_EQ(Title(), CString(L"Modify Domes"));
                      EXPECT_EQ(Text(452), CString(L"4.00mm"));
                      EXPECT_FALSE(Shown(447));
                      KvUiUser::Click(Control(9));
                      KvUiUser::EndDialog(dialog_, IDOK);
                  }),
              IDOK);
    // Nothing was typed, but the field still held its 4.00mm at OK, and that counts as a value to
    // apply.
    EXPECT_TRUE(dome.m_changed);
    EXPECT_EQ(dome.m_distance, 0.004);
    // The three dialogs before this point share one list of requests, and only the dome dialog had
    // its control 9 clicked.
    ASSERT_EQ(ui.HelpRequests().size(), 1u);
    EXPECT_EQ(ui.HelpRequests()[0].data, 1040u);

    kvUIDome findDome;
    EXPECT_EQ(Run(findDome,
                  [&](HWND) {
                      EXPECT_EQ(Title(), CString(L"Find Domes"));
                      KvUiUser::Click(Control(447));
                      KvUiUser::EndDialog(dialog_, IDCANCEL);
                  }),
              IDCANCEL);
    // The compare mode changes with the click itself, so Cancel does not take it back.
    EXPECT_EQ(findDome.m_compareMode, 1);
}

// In find mode the draft box 181 alone opens the angle group. In modify mode 476 must be checked
// first to unlock 181, which then unlocks the angle and 180.
TEST_F(SmallFeatureDialogTest, RibDraftControlsFollowTheTwoChecks) {
    kvUIRib find;
    EXPECT_EQ(Run(find,
                  [&](HWND) {
                      EXPECT_EQ(Title(), CString(L"Find Ribs"));
                      EXPECT_FALSE(Shown(180));
                      EXPECT_FALSE(Shown(476));
                      EXPECT_FALSE(Enabled(430));
                      KvUiUser::Click(Control(181));
                      for (int id : {395, 393, 430, 392}) EXPECT_TRUE(Enabled(id)) << id;
                      KvUiUser::EndDialog(dialog_, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(find.m_draft, 1);

    auto model = std::make_unique<modRib>(nullptr, nullptr);
    AdapterOf<modKvRib>(model)->SetThickness(modParam<double>(0.002, 3));
    AdapterOf<modKvRib>(model)->SetDraftFlag(modParam<bool>(false, 3));
    AdapterOf<modKvRib>(model)->SetDraftAngle(modParam<double>(0.3, 3));
    kvUIRib modify;
    modify.m_dialogMode = 2;
    modify.FillFromFeature(model.get(), false);
    // The rib has no draft, so its angle of 0.3 is ignored and the dialog offers 1 degree instead.
    EXPECT_EQ(modify.m_draftAngle, kDegree);
    EXPECT_EQ(Run(modify,
                  [&](HWND) {
                      EXPECT_EQ(Title(), CString(L"Modify Ribs"));
                      EXPECT_EQ(Text(430), CString(L"1.00deg"));
                      EXPECT_EQ(Text(181), CString(L"App&ly Draft"));
                      EXPECT_TRUE(Shown(180));
                      EXPECT_TRUE(Shown(476));
                      for (int id : {181, 395, 430, 392, 180}) EXPECT_FALSE(Enabled(id)) << id;
                      // Unlocks the draft box but not yet the angle, as the draft itself is still
                      // off.
                      KvUiUser::Click(Control(476));
                      EXPECT_TRUE(Enabled(181));
                      EXPECT_FALSE(Enabled(430));
                      KvUiUser::Click(Control(181));
                      EXPECT_TRUE(Enabled(430));
                      EXPECT_TRUE(Enabled(180));
                      // Both limits are excluded from the range, so the limits themselves must be
                      // refused.
                      for (const wchar_t* text : {L"0", L"1000000"}) {
                          // Both entries give the same message, so the old one is cleared to show
                          // that the second entry raised its own.
                          ui.Clear();
                          Enter(444, text);
                          EXPECT_EQ(LastMessage(),
                                    L"Enter a value greater than 0.00000000mm and less than 1000000.00000000mm.");
                      }
                      KvUiUser::EndDialog(dialog_, IDOK);
                  }),
              IDOK);
    // Neither refused entry reached the member: the seeded 2 mm survives, and it is still reported
    // as a value to apply.
    EXPECT_EQ(modify.m_thickness, 0.002);
    EXPECT_TRUE(modify.m_thicknessChanged);
    EXPECT_EQ(modify.m_draft, 1);
    EXPECT_EQ(modify.m_modifyDraft, 1);
}

} // namespace
