// The extrude modify run: the modify dialog's reading (depth use mode, end options),
// per-target replacements applied per matching direction, thin walls, the kind's
// own flag, progress, re-sorted rows and rollback.
#include "ExtrudeFixture.h"

namespace {

class ExtrudeModifyTest : public ExtrudeListTest {
protected:
    // Bosses B1..Bn found with the reset criteria, the replacement keeping everything.
    void FindBosses(std::initializer_list<ExtrudeSpec> specs, bool thin = false) {
        OpenListPart([&](HsPartBuilder& p) {
            p.Config(L"Default");
            int i = 0;
            for (const ExtrudeSpec& s : specs)
                p.Feature(L"B" + std::to_wstring(++i), thin ? L"BossThin" : L"Boss", Extrude(s));
        });
        // Both dialogs get the same thin state, because Find goes by the find dialog and the
        // replacement is chosen by the modify dialog. If they differed, thin features would be
        // found while the solid replacement was filled.
        boss_->findDialog->m_thin = boss_->modifyDialog->m_thin = thin ? 1 : 0;
        boss_->SetUpColumns(&list_);
        boss_->Find(&list_, true, true);
        // A failed ASSERT leaves only this helper, and the calling test runs on. The count is
        // checked here so that a wrong setup is reported before the test's own expectations.
        ASSERT_EQ(boss_->found.GetSize(), static_cast<int>(specs.size()));
        KeepAll(Replacement());
        // Drops the reports made by Find, so that later counts cover the modify run alone.
        Recorded().clear();
    }
    // Looked up at each call, so a test that changes the thin state gets the matching replacement
    // from then on.
    modFeature* Replacement() const {
        return boss_->modifyDialog->m_thin ? boss_->bossThinReplacement : boss_->bossReplacement;
    }
    modKvExtrude* R() const { return Ex(Replacement()); }
};

// The mode compares how many targets have an end that takes a depth with how many there are: none
// gives 0, all give 1, some give 2. Ends 0 and 6 count here, while 1, 2 and 3 do not. A second
// direction counts only when it is switched on: end 1 with a second end 0 counts in the fourth
// case and not in the fifth.
TEST_F(ExtrudeModifyTest, TheDepthUseModeFollowsTheItemsEndConditions) {
    const struct {
        ExtrudeSpec a, b;
        int mode;
    } cases[] = {
        {{.end1 = 0}, {.end1 = 1}, 2},
        {{.end1 = 1}, {.end1 = 2}, 0},
        {{.end1 = 0}, {.end1 = 6}, 1},
        {{.end1 = 1, .second = true, .end2 = 0}, {.end1 = 6}, 1},
        {{.end1 = 1, .second = false, .end2 = 0}, {.end1 = 3}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Each case opens its own part, so the list and the rows of the previous case have to go
        // first.
        boss_ = std::make_unique<nrBossExtrudeList>();
        list_.DeleteAllItems();
        FindBosses({c.a, c.b});
        SelectAll(*boss_);
        EXPECT_EQ(boss_->CountDepthEndConditions(), c.mode == 0 ? 0 : c.mode == 1 ? 2 : 1);
        Answer([](Dialog& d) { d.result = IDCANCEL; });
        EXPECT_EQ(boss_->ReadModifyPage(1, boss_.get()), 0);
        // The mode is worked out even though the dialog is cancelled, so it cannot depend on an
        // accepted reading.
        EXPECT_EQ(boss_->modifyDialog->m_depthDisplayMode, c.mode);
    }
}

// Ends 1 and 2 take no depth, so the dialog works out mode 0. The depth of 0.05 is put into the
// replacement afterwards with condition 3, and the run still leaves both depths at 0.01: the mode
// overrules the replacement.
TEST_F(ExtrudeModifyTest, DepthUseMode0ChangesNoDepth) {
    FindBosses({{.end1 = 1, .depth1 = 0.01}, {.end1 = 2, .depth1 = 0.01}});
    SelectAll(*boss_);
    Answer(nullptr);
    ASSERT_EQ(boss_->ReadModifyPage(1, boss_.get()), 1);
    ASSERT_EQ(boss_->modifyDialog->m_depthDisplayMode, 0);
    R()->SetDepth(true, modParam<double>(0.05, 3));
    boss_->ModifyAll(&list_);
    EXPECT_EQ(Host(L"B1").Double("Depth1"), 0.01);
    EXPECT_EQ(Host(L"B2").Double("Depth1"), 0.01);
}

TEST_F(ExtrudeModifyTest, ATypedDepthReachesEveryItemThroughTheDialog) {
    FindBosses({{.end1 = 0, .depth1 = 0.01}, {.end1 = 0, .depth1 = 0.02}});
    SelectAll(*boss_);
    // Typed in millimetres and stored in metres: 35 becomes 0.035.
    Answer([](Dialog& d) { d.Enter(159, L"35"); });
    ASSERT_EQ(boss_->ReadModifyPage(1, boss_.get()), 1);
    EXPECT_EQ(P(R()->GetDepth(true)), P(modParam<double>(0.035, 3)));
    // Values left empty (several items) keep the targets' own.
    EXPECT_EQ(R()->GetDraftAngle(true).condition, 7);
    EXPECT_EQ(R()->GetStartCondition().condition, 7);
    EXPECT_EQ(R()->GetEndCondition(true).condition, 7);
    boss_->ModifySelected(&list_);
    EXPECT_EQ(Host(L"B1").Double("Depth1"), 0.035);
    EXPECT_EQ(Host(L"B2").Double("Depth1"), 0.035);
    // The end condition has condition 7 in the replacement, so the target's own 0 is written back.
    EXPECT_EQ(Host(L"B2").Long("EndCondition1"), 0);
    EXPECT_EQ(Column(9), (Texts{L"Modified", L"Modified"}));
    // Code 5 is reported once for each target the run gets to.
    EXPECT_EQ(CountOf(5), 2);
}

// B1 has a draft and B2 has none. The dialog opens with B1's draft, so without the modify draft
// box as a gate, typing a depth alone would also put B1's draft on B2.
TEST_F(ExtrudeModifyTest, DraftValuesChangeOnlyWithTheModifyDraftBox) {
    FindBosses({{.end1 = 0, .draft1 = true, .angle1 = 0.05}, {.end1 = 0, .draft1 = false, .angle1 = 0.03}});
    SelectAll(*boss_);
    // The first item's draft fills the dialog; only the depth is typed.
    Answer([](Dialog& d) { d.Enter(159, L"35"); });
    ASSERT_EQ(boss_->ReadModifyPage(1, boss_.get()), 1);
    EXPECT_EQ(R()->GetDraftFlag(true).condition, 7);
    EXPECT_EQ(R()->GetDirectionOption(true).condition, 7);
    boss_->ModifySelected(&list_);
    EXPECT_EQ(Host(L"B2").Double("Depth1"), 0.035);
    EXPECT_FALSE(Host(L"B2").Bool("DraftFlag1"));
    EXPECT_TRUE(Host(L"B1").Bool("DraftFlag1"));
    EXPECT_EQ(Host(L"B1").Double("DraftAngle1"), 0.05);

    // With the box checked the draft and its typed angle reach every target.
    Answer([](Dialog& d) {
        // 182 is the box that lets draft values through and 181 is the draft flag itself. Both are
        // needed for B2 to gain a draft. The selection made at the start still serves this second
        // run.
        d.Click(182);
        d.Check(181, true);
        d.Enter(430, L"2");
    });
    ASSERT_EQ(boss_->ReadModifyPage(1, boss_.get()), 1);
    EXPECT_EQ(R()->GetDraftFlag(true).condition, 3);
    boss_->ModifySelected(&list_);
    EXPECT_TRUE(Host(L"B2").Bool("DraftFlag1"));
    // The typed angle is in degrees and is stored in radians: 2 x pi / 180 = 0.0349066.
    EXPECT_NEAR(Host(L"B2").Double("DraftAngle1"), 0.0349066, 1e-6);
    EXPECT_NEAR(Host(L"B1").Double("DraftAngle1"), 0.0349066, 1e-6);
}

TEST_F(ExtrudeModifyTest, EndOptionsTheDialogDidNotShowKeepTheTargetsOwn) {
    // The first item's direction-1 end is not 5: its option choices are not read.
    FindBosses({{.end1 = 0}, {.end1 = 5}});
    SelectAll(*boss_);
    // Values left over from an earlier use of the replacement. The reading has to put them back to
    // 7. If it merely skipped them, B2, whose end is 5, would take both options.
    R()->SetEndOptionB1(modParam<bool>(true, 3));
    R()->SetEndOptionA1(modParam<bool>(true, 3));
    Answer(nullptr);
    ASSERT_EQ(boss_->ReadModifyPage(1, boss_.get()), 1);
    EXPECT_EQ(R()->GetEndOptionB1().condition, 7);
    EXPECT_EQ(R()->GetEndOptionA1().condition, 7);
    EXPECT_EQ(R()->GetEndOptionB2().condition, 7);
    boss_->ModifySelected(&list_);
    EXPECT_FALSE(Host(L"B2").Bool("EndOptionB1"));
    EXPECT_FALSE(Host(L"B2").Bool("EndOptionA1"));

    // With no item to act on nothing is read either.
    boss_->ResetActionArrays();
    // Again a leftover value, here for direction 2: the 7 expected below shows that the reading
    // resets it when there is no first item to go by.
    R()->SetEndOptionB2(modParam<bool>(true, 3));
    Answer(nullptr);
    ASSERT_EQ(boss_->ReadModifyPage(1, boss_.get()), 1);
    EXPECT_EQ(R()->GetEndOptionB2().condition, 7);
}

// Here direction 2 of the first item ends with 5, so the choices for that direction are read.
// Choice 1 stores yes with condition 3 and choice 0 stores keep (7).
TEST_F(ExtrudeModifyTest, TheFirstItemsEndCondition5TakesTheOptionChoices) {
    FindBosses({{.end1 = 1, .second = true, .end2 = 5}, {.end1 = 1, .second = true, .end2 = 5}});
    SelectAll(*boss_);
    Answer([](Dialog& d) {
        d.Choose(711, 1);
        d.Choose(712, 0);
    });
    ASSERT_EQ(boss_->ReadModifyPage(1, boss_.get()), 1);
    EXPECT_EQ(P(R()->GetEndOptionB2()), P(modParam<bool>(true, 3)));
    EXPECT_EQ(R()->GetEndOptionA2().condition, 7);
}

TEST_F(ExtrudeModifyTest, ADirectionChangesOnlyWhereTheTargetMeetsTheCriteriaThere) {
    FindBosses({{.end1 = 1, .depth1 = 0.01, .second = true, .end2 = 0, .depth2 = 0.02},
                {.end1 = 0, .depth1 = 0.01, .second = true, .end2 = 0, .depth2 = 0.02}});
    // No dialog is read in this test, so the mode is set by hand. Mode 1 lets the depths of the
    // replacement be written.
    boss_->modifyDialog->m_depthDisplayMode = 1;
    R()->SetDepth(true, modParam<double>(0.05, 3));
    R()->SetDepth(false, modParam<double>(0.06, 3));
    R()->SetDraftFlag(true, modParam<bool>(true, 3));
    R()->SetDraftAngle(true, modParam<double>(0.1, 3));
    // Reset criteria ask nothing of the directions: both change everywhere.
    boss_->ModifyAll(&list_);
    // B1's first end is 1, which takes no depth, yet mode 1 writes the value there as well.
    EXPECT_EQ(Host(L"B1").Double("Depth1"), 0.05);
    EXPECT_EQ(Host(L"B1").Double("Depth2"), 0.06);
    EXPECT_TRUE(Host(L"B1").Bool("DraftFlag1"));
    EXPECT_EQ(Host(L"B1").Double("DraftAngle1"), 0.1);

    // Criteria asking a blind end in both directions: B1 meets them only in direction 2.
    modKvExtrude* c = Ex(boss_->bossCriteria);
    // Changed after the Find and without a new one: the run tests each target against the criteria
    // as they stand when it modifies. B1 has end 1 in direction 1, so its depth and draft angle
    // there stay at 0.05 and 0.1, while direction 2 with end 0 takes 0.08.
    c->SetEndCondition(true, modParam<int>(0, 3));
    c->SetEndCondition(false, modParam<int>(0, 3));
    R()->SetDepth(true, modParam<double>(0.07, 3));
    R()->SetDepth(false, modParam<double>(0.08, 3));
    R()->SetDraftAngle(true, modParam<double>(0.2, 3));
    boss_->ModifyAll(&list_);
    EXPECT_EQ(Host(L"B1").Double("Depth1"), 0.05);
    EXPECT_EQ(Host(L"B1").Double("DraftAngle1"), 0.1);
    EXPECT_EQ(Host(L"B1").Double("Depth2"), 0.08);
    EXPECT_EQ(Host(L"B2").Double("Depth1"), 0.07);
    EXPECT_EQ(Host(L"B2").Double("Depth2"), 0.08);
    // The run never changes an end condition, the second direction or the thin state.
    EXPECT_EQ(Host(L"B1").Long("EndCondition1"), 1);
    EXPECT_TRUE(Host(L"B1").Bool("Flag1"));
}

// The write puts the thin-wall values whatever the thin state: a solid extrusion the
// host gave none is modified all the same.
TEST_F(ExtrudeModifyTest, ASolidExtrusionWithoutThinThicknessesIsModified) {
    FindBosses({{.depth1 = 0.01}});
    // If the fixture gave a solid extrusion a thickness, the run below would pass without testing
    // the missing value, so its absence is a precondition.
    ASSERT_FALSE(Host(L"B1").Has("ThinThickness1"));
    boss_->modifyDialog->m_depthDisplayMode = 1;
    R()->SetDepth(true, modParam<double>(0.02, 3));
    boss_->ModifyAll(&list_);
    // An empty message list shows that the missing thickness is not treated as a value that could
    // not be read.
    EXPECT_EQ(MessageTexts(), Texts{});
    EXPECT_EQ(Host(L"B1").Double("Depth1"), 0.02);
    EXPECT_EQ(Column(9), (Texts{L"Modified"}));
}

// Type 2 has a single thickness, so the 0.009 given for the second one is ignored and the targets
// keep their own 0.002. The type itself is replaced in both, whether they began as 3 or as 0, and
// the row then shows one value.
TEST_F(ExtrudeModifyTest, AThinRunOfThinType2KeepsTheSecondThickness) {
    FindBosses({{.thin = true, .thinType = 3}, {.thin = true, .thinType = 0}}, true);
    R()->SetThinType(modParam<int>(2, 3));
    R()->SetThinThickness(true, modParam<double>(0.003, 3));
    R()->SetThinThickness(false, modParam<double>(0.009, 3));
    boss_->ModifyAll(&list_);
    for (const wchar_t* name : {L"B1", L"B2"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Host(name).Long("ThinType"), 2);
        EXPECT_EQ(Host(name).Double("ThinThickness1"), 0.003);
        EXPECT_EQ(Host(name).Double("ThinThickness2"), 0.002);
    }
    EXPECT_EQ(Column(8), (Texts{L"3.00mm", L"3.00mm"}));
}

TEST_F(ExtrudeModifyTest, ATargetMeetingTheCriteriaInNoDirectionTakesOnlyTheThinWallAndCountsNoResult) {
    FindBosses({{.end1 = 1, .end2 = 1, .thin = true, .thinType = 0}, {.end1 = 0, .end2 = 1, .thin = true}},
               true);
    modKvExtrude* c = Ex(boss_->bossThinCriteria);
    // Both directions ask for end 0. B1 has end 1 in both and meets the criteria nowhere, while B2
    // meets them in direction 1. The draft therefore reaches B2 alone, but the thin wall belongs
    // to no direction and is written to both.
    c->SetEndCondition(true, modParam<int>(0, 3));
    c->SetEndCondition(false, modParam<int>(0, 3));
    R()->SetThinType(modParam<int>(0, 3));
    R()->SetThinThickness(true, modParam<double>(0.004, 3));
    R()->SetDraftFlag(true, modParam<bool>(true, 3));
    R()->SetDraftAngle(true, modParam<double>(0.1, 3));
    boss_->ModifyAll(&list_);
    EXPECT_EQ(Host(L"B1").Double("ThinThickness1"), 0.004);
    EXPECT_FALSE(Host(L"B1").Bool("DraftFlag1"));
    EXPECT_EQ(Host(L"B2").Double("ThinThickness1"), 0.004);
    EXPECT_TRUE(Host(L"B2").Bool("DraftFlag1"));
    EXPECT_EQ(Column(9), (Texts{L"Modified", L"Modified"}));
    // Code 6 counts only targets changed in a matching direction. B1's row says Modified because
    // its thin wall was written, but it adds nothing to this count.
    EXPECT_EQ(CountOf(6), 1);
}

TEST_F(ExtrudeModifyTest, TheCutListCopiesTheCutFlagAndNeverTheBossFlag) {
    OpenListPart([](HsPartBuilder& p) {
        p.Feature(L"C1", L"Cut", Extrude({}));
        p.Feature(L"C2", L"Cut", Extrude({}));
    });
    cut_->SetUpColumns(&list_);
    cut_->Find(&list_, true, true);
    KeepAll(cut_->cutReplacement);
    // Both flags are asked for, though only parameter 2 belongs to a cut. Flag14 staying false
    // shows that the run picks the flag by the list's kind and not by what the replacement holds.
    Ex(cut_->cutReplacement)->SetParam2(modParam<bool>(true, 3));
    Ex(cut_->cutReplacement)->SetParam14(modParam<bool>(true, 3));
    Recorded().clear();
    cut_->ModifyAll(&list_);
    EXPECT_TRUE(Host(L"C1").Bool("Flag2"));
    EXPECT_FALSE(Host(L"C1").Bool("Flag14"));
    EXPECT_EQ(CountOf(5), 2);
    // A run opens with code 1 and closes with code 7, both with -1 as their value.
    EXPECT_EQ(Recorded().front(), std::make_pair(1, -1));
    EXPECT_EQ(Recorded().back(), std::make_pair(7, -1));

    // The modify dialog's cut flag choice reaches parameter 2 with the boss flag kept.
    cut_->ResetActionArrays();
    cut_->AddActOn(&list_, 0);
    Answer([](Dialog& d) { d.Choose(716, 2); });
    // Parameter 14 still holds true with condition 3 from the run above, so the 7 expected below
    // shows that the reading puts it back to keep.
    ASSERT_EQ(cut_->ReadModifyPage(1, cut_.get()), 1);
    EXPECT_EQ(P(Ex(cut_->cutReplacement)->GetParam2()), P(modParam<bool>(false, 3)));
    EXPECT_EQ(Ex(cut_->cutReplacement)->GetParam14().condition, 7);
}

TEST_F(ExtrudeModifyTest, ModifyAllAfterAReSortModifiesEachRowsOwnFeature) {
    FindBosses({{.depth1 = 0.01}, {.depth1 = 0.02}, {.depth1 = 0.03}});
    // Sorting by descending item data turns the rows round while the found features keep their
    // order. A row number is then no longer an index into them, and the run has to reach a feature
    // through its row's item data.
    list_.SortItems([](LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(b - a); }, 0);
    ASSERT_EQ(Column(0), (Texts{L"B3", L"B2", L"B1"}));
    R()->SetDraftFlag(true, modParam<bool>(true, 3));
    R()->SetDraftAngle(true, modParam<double>(0.1, 3));
    HsFaults::Instance().Arm("IFeature::ApplyDefinition", 1); // the first row's feature, B3
    boss_->ModifyAll(&list_);
    // The first rebuild fails, and it belongs to the top row. Had the run taken the row number as
    // the index, B1 would have been the one left without a draft.
    EXPECT_FALSE(Host(L"B3").Bool("DraftFlag1"));
    EXPECT_TRUE(Host(L"B2").Bool("DraftFlag1"));
    EXPECT_TRUE(Host(L"B1").Bool("DraftFlag1"));
    EXPECT_EQ(Column(9), (Texts{L"Unsuppressed", L"Modified", L"Modified"}));
    // 0.1 rad is 5.73 degrees. The failed row keeps the text it had.
    EXPECT_EQ(Column(5), (Texts{L"N/A", L"5.73deg", L"5.73deg"}));
}

TEST_F(ExtrudeModifyTest, AFailedRebuildOfTheSecondTargetRestoresItsValues) {
    FindBosses({{.depth1 = 0.01}, {.depth1 = 0.02}, {.depth1 = 0.03}});
    // A copy taken before the run, since the host's own values change during it.
    const HsValues before = Host(L"B2");
    boss_->modifyDialog->m_depthDisplayMode = 1;
    R()->SetDepth(true, modParam<double>(0.05, 3));
    R()->SetDirectionOption(true, modParam<bool>(true, 3));
    // Fails the second rebuild, which is B2's. The run has to restore that one feature and go on,
    // so B1 and B3 still take 0.05.
    HsFaults::Instance().Arm("IFeature::ApplyDefinition", 2);
    boss_->ModifyAll(&list_);
    EXPECT_EQ(
        MessageTexts(),
        (Texts{L"The feature could not be rebuilt with the new values. Its previous values are restored."}));
    EXPECT_EQ(Host(L"B1").Double("Depth1"), 0.05);
    EXPECT_EQ(Host(L"B3").Double("Depth1"), 0.05);
    // Compares all values and not just the depth, because the run also set the direction option
    // and a partial restore would leave that behind.
    for (const auto& [key, value] : before.All()) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(*Host(L"B2").Find(key) == value);
    }
    EXPECT_EQ(Column(9), (Texts{L"Modified", L"Unsuppressed", L"Modified"}));
    // The failed target is counted too: code 5 marks a target dealt with, not one that succeeded.
    EXPECT_EQ(CountOf(5), 3);
}

} // namespace
