// The extrude lists: the find dialog's reading, the walk over the solid or thin type
// and the rows.
#include "lists/nrListConditions.h"
#include "ExtrudeFixture.h"

namespace {

// An untouched list asks nothing about values, so only the feature type limits the walk: T1 is
// thin and C1 is a cut, which leaves B1 and B2 although their ends and depths differ.
TEST_F(ExtrudeListTest, ANewBossListWalksOnlyBossFeaturesWithTheResetCriteria) {
    OpenListPart([](HsPartBuilder& p) {
        p.Feature(L"B1", L"Boss", Extrude({}));
        p.Feature(L"T1", L"BossThin", Extrude({.thin = true}));
        p.Feature(L"C1", L"Cut", Extrude({}));
        p.Feature(L"B2", L"Boss", Extrude({.end1 = 6, .depth1 = 0.03}));
    });
    // The active pointer is the same object as the solid criteria, not a copy. A list leaves the
    // other kind's pointer null, so code shared by both kinds has to go through the active one.
    EXPECT_EQ(boss_->activeCriteria, boss_->bossCriteria);
    EXPECT_EQ(boss_->cutCriteria, nullptr);
    EXPECT_EQ(cut_->bossCriteria, nullptr);
    boss_->SetUpColumns(&list_);
    boss_->Find(&list_, true, true);
    EXPECT_EQ(Column(0), (Texts{L"B1", L"B2"}));
    CString name;
    boss_->GetClassName(name);
    EXPECT_EQ(name, CString(L"nrBossExtrudeList"));
    cut_->GetClassName(name);
    EXPECT_EQ(name, CString(L"nrCutExtrudeList"));
}

// Clicking 478 has two effects that must agree: the active criteria switch to the thin set, and
// that set asks for thin = true with condition 3. The walk then passes over the solid cut C1.
TEST_F(ExtrudeListTest, TheThinBoxOnTheCutListMakesTheThinCriteriaActiveAndWalksThinCuts) {
    OpenListPart([](HsPartBuilder& p) {
        p.Feature(L"C1", L"Cut", Extrude({}));
        p.Feature(L"CT1", L"CutThin", Extrude({.thin = true}));
    });
    Answer([](Dialog& d) { d.Click(478); });
    ASSERT_EQ(cut_->ReadFindPage(1), 1);
    EXPECT_EQ(cut_->activeCriteria, cut_->cutThinCriteria);
    modKvExtrude* c = Ex(cut_->cutThinCriteria);
    EXPECT_EQ(P(c->GetThin()), P(modParam<bool>(true, 3)));
    cut_->SetUpColumns(&list_);
    cut_->Find(&list_, true, true);
    EXPECT_EQ(Column(0), (Texts{L"CT1"}));
    EXPECT_EQ(Column(6), (Texts{L"Thin"}));
}

// Dialog choice and stored code differ: choice 2 gives code 3, choice 1 gives code 0, and choice 0
// asks nothing (condition 0). The typed 4 is in millimetres and is stored in metres as 0.004.
TEST_F(ExtrudeListTest, TheStartChoiceStoresTheOffsetOnlyForAnOffsetStart) {
    OpenListPart([](HsPartBuilder&) {});
    const struct {
        int index;
        long code;
        int condition;
        double offset;
    } cases[] = {{2, 3, 3, 0.004}, {1, 0, 3, 0.0}, {0, -1, 0, 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // A new list for each case, so that the 0.004 of the first case cannot be what a later
        // case reads.
        nrBossExtrudeList list;
        Answer([&](Dialog& d) {
            d.Choose(672, c.index);
            if (c.index == 2) d.Enter(675, L"4");
        });
        ASSERT_EQ(list.ReadFindPage(1), 1);
        modKvExtrude* k = Ex(list.bossCriteria);
        EXPECT_EQ(k->GetStartCondition().condition, c.condition);
        // With condition 0 the stored value has no meaning, so the -1 in the table is never
        // compared.
        if (c.condition) {
            EXPECT_EQ(k->GetStartCondition().value, c.code);
        }
        EXPECT_EQ(k->GetStartOffset().value, c.offset);
    }
}

TEST_F(ExtrudeListTest, EndOptionsAreReadOnlyForEndCondition5AndAClearDraftBoxAsksNoAngle) {
    OpenListPart([](HsPartBuilder&) {});
    nrCutExtrudeList list;
    // Condition 4 serves as a marker. The reading stores these options with condition 3, so a 4
    // that survives proves they were not read.
    Ex(list.cutCriteria)->SetEndOptionB1(modParam<bool>(true, 4));
    Ex(list.cutCriteria)->SetEndOptionA1(modParam<bool>(true, 4));
    Answer([](Dialog& d) {
        d.Choose(385, 2);
        d.Click(393); // the angle's comparison, though the draft box stays clear
    });
    ASSERT_EQ(list.ReadFindPage(1), 1);
    // This pointer is used again after the second reading, so the reading has to fill the same
    // adapter in place and not replace it.
    modKvExtrude* k = Ex(list.cutCriteria);
    EXPECT_EQ(P(k->GetEndCondition(true)), P(modParam<int>(1, 3)));
    EXPECT_EQ(P(k->GetEndOptionB1()), P(modParam<bool>(true, 4)));
    EXPECT_EQ(P(k->GetEndOptionA1()), P(modParam<bool>(true, 4)));
    EXPECT_EQ(P(k->GetDraftFlag(true)), P(modParam<bool>(false, 0)));
    EXPECT_EQ(k->GetDraftAngle(true).condition, 0);
    EXPECT_EQ(k->GetDepth(true).condition, 0);

    // The same dialog opens again with its earlier choices kept. End choice 6 is stored as 5
    // (choice 2 was stored as 1), which makes the options count: choice 1 is yes and choice 2 is
    // no.
    Answer([](Dialog& d) {
        d.Choose(385, 6);
        d.Choose(693, 1);
        d.Choose(694, 2);
        d.Check(181, true);
    });
    ASSERT_EQ(list.ReadFindPage(1), 1);
    EXPECT_EQ(P(k->GetEndCondition(true)), P(modParam<int>(5, 3)));
    EXPECT_EQ(P(k->GetEndOptionB1()), P(modParam<bool>(true, 3)));
    EXPECT_EQ(P(k->GetEndOptionA1()), P(modParam<bool>(false, 3)));
    EXPECT_EQ(P(k->GetDraftFlag(true)), P(modParam<bool>(true, 3)));
    // The comparison chosen before, which the dialog kept.
    EXPECT_EQ(k->GetDraftAngle(true).condition,
              ConditionFromComparisonChoice(list.findDialog->m_compareModeDraftAngle1));
    // Without this check the comparison above would also hold if both sides were 0. The click on
    // 393 in the first round moved the choice away from that.
    EXPECT_NE(k->GetDraftAngle(true).condition, 0);
    EXPECT_EQ(k->GetParam14().condition, 0);
}

// The thin box is clicked before the cancel, so a reading that stored values before looking at the
// result would show here as a switched active pointer or a thin condition other than 0.
TEST_F(ExtrudeListTest, ACancelledFindDialogChangesNothing) {
    OpenListPart([](HsPartBuilder&) {});
    Answer([](Dialog& d) {
        d.Click(478);
        d.result = IDCANCEL;
    });
    EXPECT_EQ(boss_->ReadFindPage(1), 0);
    EXPECT_EQ(boss_->activeCriteria, boss_->bossCriteria);
    EXPECT_EQ(Ex(boss_->bossThinCriteria)->GetThin().condition, 0);
}

// End 6 shows no depth in direction 2 and end 1 shows none in either, so their places read N/A.
// The unknown end code 9 gives an empty name and N/A instead of failing. The angle is held in
// radians: 0.01745 shows as 1.00deg.
TEST_F(ExtrudeListTest, RowsShowOneOrTwoDirectionsAndTheThinWall) {
    OpenListPart([](HsPartBuilder& p) {
        p.Feature(L"B1", L"Boss",
                  Extrude({.end1 = 0, .depth1 = 0.01, .draft1 = true, .angle1 = 0.0174532925199433}));
        p.Feature(L"B2", L"Boss", Extrude({.end1 = 0, .depth1 = 0.01, .second = true, .end2 = 6}));
        p.Feature(L"B3", L"Boss", Extrude({.end1 = 1, .second = true, .end2 = 0, .depth2 = 0.02}));
        p.Feature(L"B4", L"Boss", Extrude({.end1 = 9}));
        p.Feature(L"T1", L"BossThin", Extrude({.thin = true, .thinType = 2}));
        p.Feature(L"T2", L"BossThin", Extrude({.thin = true, .thinType = 3}));
        p.Feature(L"T3", L"BossThin", Extrude({.thin = true, .thinType = 1}));
    });
    boss_->SetUpColumns(&list_);
    boss_->Find(&list_, true, true);
    EXPECT_EQ(Column(1), (Texts{L"Sketch Plane", L"Sketch Plane", L"Sketch Plane", L"Sketch Plane"}));
    EXPECT_EQ(Column(2), (Texts{L"One Direction", L"Two Directions", L"Two Directions", L"One Direction"}));
    EXPECT_EQ(Column(3), (Texts{L"Blind", L"Blind / Mid Plane", L"Through All / Blind", L""}));
    EXPECT_EQ(Column(4), (Texts{L"10.00mm", L"10.00mm / N/A", L"N/A / 20.00mm", L"N/A"}));
    EXPECT_EQ(Column(5), (Texts{L"1.00deg", L"N/A / N/A", L"N/A / N/A", L"N/A"}));
    EXPECT_EQ(Column(7), (Texts{L"N/A", L"N/A", L"N/A", L"N/A"}));
    EXPECT_EQ(Column(9), (Texts{L"Unsuppressed", L"Unsuppressed", L"Unsuppressed", L"Unsuppressed"}));

    // The rows and the found features are emptied together before the second walk, or the solid
    // results would stand in front of the thin ones.
    list_.DeleteAllItems();
    boss_->DeleteFoundFeatures();
    // Setting the member is enough to send the walk to the thin features, without a dialog
    // reading.
    boss_->findDialog->m_thin = 1;
    boss_->Find(&list_, true, true);
    EXPECT_EQ(Column(0), (Texts{L"T1", L"T2", L"T3"}));
    EXPECT_EQ(Column(7), (Texts{L"Mid-Plane", L"Two-Direction", L""}));
    // The second thickness appears only for thin type 3 (T2). Type 1 has no type text, yet its
    // thickness is still shown.
    EXPECT_EQ(Column(8), (Texts{L"1.00mm", L"1.00mm / 2.00mm", L"1.00mm"}));
}

} // namespace
