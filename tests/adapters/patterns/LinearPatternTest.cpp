/*
 * Tests linear patterns from reading the host definition through changing, writing, copying and
 * comparing it. Parts with one or more patterns are built first, and models are then made from the
 * named features, so a change to the host values needs a new model to be seen. Writes are checked
 * by volume, where an instance is worth one hole, and by the values the host feature holds
 * afterwards. HsFaults makes chosen host calls fail; it is shared state, so loops clear it before
 * arming the next call. Skipped instances are numbered from 0 in the host and from 1, row by row,
 * in the model.
 */
#include <gtest/gtest.h>

#include "PatternTestSupport.h"
#include "adapters/modKvLinearPattern.h"
#include "host/LinearPatternData.h"
#include "model/modLinearPattern.h"
#include "support/BodyDiffSeam.h"

namespace {

using Linear = modKvLinearPattern;

class LinearPatternTest : public PatternTest {
protected:
    // LPattern1: Hole1 three times along x, 20 mm apart; y is the second direction.
    HsValues Values(IDispatch* hole) {
        // Count2 and Spacing2 are filled in although the second direction is off, so a test that
        // switches SecondDirection on gets a complete grid of 3 by 2 without further changes.
        return {{"SeedFeatures", Seeds(hole)},
                {"SeedFaces", HsLocators{}},
                {"Bodies", HsLocators{}},
                {"Param3", true},
                {"Param4", false},
                {"Skipped", std::vector<LONG>{}},
                {"Direction1Kind", LONG(0)},
                {"Direction1", static_cast<IDispatch*>(Axis(0, 0, 0, 1, 0, 0))},
                {"Count1", LONG(3)},
                {"Param9", false},
                {"Spacing1", 0.02},
                {"Direction2Kind", LONG(0)},
                {"Direction2", static_cast<IDispatch*>(Axis(0, 0, 0, 0, 1, 0))},
                {"SecondDirection", false},
                {"Count2", LONG(2)},
                {"Param10", false},
                {"Spacing2", 0.02},
                {"Param22", false}};
    }
    // A null change is allowed: it becomes the single list entry, and MakeLinears tests it before
    // calling it.
    void MakeLinear(const std::function<void(HsValues&)>& change = nullptr) { MakeLinears({change}); }
    // LPattern1, LPattern2, ... each with its own change.
    void MakeLinears(const std::vector<std::function<void(HsValues&)>>& changes) {
        MakeHolePart([&](HsPartBuilder& p, IDispatch* hole) {
            for (size_t i = 0; i < changes.size(); ++i) {
                // The values are made anew for each pattern, so one pattern's change does not leak
                // into the next.
                HsValues v = Values(hole);
                if (changes[i]) changes[i](v);
                p.Feature(L"LPattern" + std::to_wstring(i + 1), L"LPattern", v);
            }
        });
    }
    const HsValues& Committed() { return Feature(L"LPattern1")->Values(); }
};

TEST_F(LinearPatternTest, ReadsTheDefinitionWithSkippedInstancesFromOne) {
    struct Case {
        bool second;
        std::vector<LONG> hostSkipped;
        std::vector<long> held;
        const wchar_t* text;
    };
    // The number of columns is Count2 with a second direction and 1 without. In the second case
    // host index 4 is held as 5, and with 2 columns that is row (5 - 1) / 2 + 1 = 3, column 1. In
    // the last case 4 columns place 2, 5 and 6 at (1, 2), (2, 1) and (2, 2).
    const std::vector<Case> cases = {Case{false, {1, 3}, {2, 4}, L"(2, 1),(4, 1)"},
                                     Case{true, {4}, {5}, L"(3, 1)"}, Case{false, {}, {}, L""},
                                     Case{true, {1, 4, 5}, {2, 5, 6}, L"(1, 2),(2, 1),(2, 2)"}};
    std::vector<std::function<void(HsValues&)>> changes;
    for (const Case& c : cases)
        changes.push_back([c](HsValues& v) {
            v.Set("SecondDirection", c.second);
            v.Set("Skipped", c.hostSkipped);
            v.Set("Count1", LONG(5));
            // Three held entries mark the last case, the one that needs 4 columns. The Count2
            // expectation below uses the same test, so a new case with three entries would be
            // treated likewise.
            if (c.held.size() == 3) v.Set("Count2", LONG(4));
        });
    MakeLinears(changes);
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.text);
        auto model = ModelOf<modLinearPattern>(L"LPattern" + std::to_wstring(i + 1));
        Linear* a = AdapterOf<Linear>(model);
        std::vector<long> held;
        for (int i = 0; i < a->GetSkippedInstances().value.GetSize(); ++i)
            held.push_back(a->GetSkippedInstances().value.GetAt(i));
        EXPECT_EQ(held, c.held);
        EXPECT_EQ(std::wstring(a->GetSkippedInstancesText().value.GetString()), c.text);
        EXPECT_EQ(a->GetCount1().value, 5);
        EXPECT_EQ(a->GetCount2().value, c.second ? (c.held.size() == 3 ? 4 : 2) : 1)
            << "read only with the second direction";
        EXPECT_TRUE(a->GetParam3().value);
        EXPECT_DOUBLE_EQ(a->GetSpacing1().value, 0.02);
        EXPECT_EQ(std::wstring(a->GetDirection1KindText().value.GetString()), L"M200");
        // The kind text of the second direction stays empty unless that direction is on, although
        // the host has a kind for it either way.
        EXPECT_EQ(std::wstring(a->GetDirection2KindText().value.GetString()), c.second ? L"M200" : L"");
        ASSERT_EQ(a->SeedFeatures().value.GetSize(), 1);
        EXPECT_EQ(a->GetSeedType().value, 0);
        EXPECT_EQ(a->GetSeedCount(), 1);
    }
}

TEST_F(LinearPatternTest, SeedKindAndCountFollowTheThreeHostCounts) {
    struct Case {
        int features, faces, bodies;
        long type, count;
    };
    // Features alone give type 0, faces alone 1, features with faces 2, and bodies 3. Having no
    // seeds also gives type 0, so the count of 0 is what tells that case apart.
    const std::vector<Case> cases = {Case{1, 0, 0, 0, 1}, Case{1, 2, 0, 2, 3}, Case{0, 2, 0, 1, 2},
                                     Case{0, 0, 1, 3, 1}, Case{0, 0, 0, 0, 0}};
    std::vector<std::function<void(HsValues&)>> changes;
    for (const Case& c : cases)
        changes.push_back([c](HsValues& v) {
            if (c.features == 0) v.Set("SeedFeatures", std::vector<IDispatch*>{});
            // The parentheses ask for a number of copies of one locator. Identical faces still
            // count one by one: one feature and two faces make 3.
            v.Set("SeedFaces", HsLocators(size_t(c.faces), HsFixtures::FaceAt(0.02, 0.025, 0.03)));
            v.Set("Bodies", HsLocators(size_t(c.bodies), HsFixtures::FaceAt(0, 0.04, 0.03)));
        });
    MakeLinears(changes);
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << c.features << c.faces << c.bodies);
        auto model = ModelOf<modLinearPattern>(L"LPattern" + std::to_wstring(i + 1));
        EXPECT_EQ(AdapterOf<Linear>(model)->GetSeedType().value, c.type);
        EXPECT_EQ(AdapterOf<Linear>(model)->GetSeedCount(), c.count);
    }
}

// The steps build on each other: 4 instances cut 4 holes, then skipping one leaves 3. The model's
// instance 3 must arrive in the host as index 2.
TEST_F(LinearPatternTest, EachInstanceCutsOneHoleAndAWriteChangesExactlyItsShare) {
    MakeLinear();
    EXPECT_NEAR(Volume(), kBoxVolume - 3 * HoleVolume(), 1e-9);
    auto model = ModelOf<modLinearPattern>(L"LPattern1");
    Linear* a = AdapterOf<Linear>(model);

    a->SetCount1(modParam<long>(4, 3));
    ASSERT_TRUE(a->WriteDefinition());
    EXPECT_NEAR(Volume(), kBoxVolume - 4 * HoleVolume(), 1e-9);

    NRFpArray<long> skipped;
    skipped.Add(3);
    a->SetSkippedInstances(modParam<NRFpArray<long>>(skipped, 3));
    ASSERT_TRUE(a->WriteDefinition());
    // The fallback of -1 turns a missing Skipped value into a failed expectation instead of a null
    // dereference.
    EXPECT_EQ(
        Committed().Find("Skipped") ? std::get<std::vector<LONG>>(*Committed().Find("Skipped")).at(0) : -1, 2)
        << "written back numbered from 0";
    EXPECT_NEAR(Volume(), kBoxVolume - 3 * HoleVolume(), 1e-9);

    a->SetSecondDirection(modParam<bool>(true, 3));
    a->SetCount2(modParam<long>(2, 3));
    a->SetSpacing2(modParam<double>(0.03, 3));
    ASSERT_TRUE(a->WriteDefinition());
    // The model says true here while the host keeps false. The step values do go through: Spacing2
    // moves from 0.02 to 0.03.
    EXPECT_FALSE(Committed().Bool("SecondDirection")) << "the second direction is never written";
    EXPECT_EQ(Committed().Long("Count2"), 2);
    EXPECT_DOUBLE_EQ(Committed().Double("Spacing2"), 0.03);
}

// Host indices 1 and 4 are held as 2 and 5, which in two columns are (1, 2) and (3, 1). Six cells
// less two leave four holes.
TEST_F(LinearPatternTest, TwoDirectionsMakeAGridAndSkippedCellsStayOpen) {
    MakeLinear([](HsValues& v) {
        v.Set("SecondDirection", true);
        v.Set("Skipped", std::vector<LONG>{1, 4});
    });
    EXPECT_NEAR(Volume(), kBoxVolume - 4 * HoleVolume(), 1e-9) << "3 x 2 cells, two skipped";
    auto model = ModelOf<modLinearPattern>(L"LPattern1");
    EXPECT_EQ(std::wstring(AdapterOf<Linear>(model)->GetSkippedInstancesText().value.GetString()),
              L"(1, 2),(3, 1)");
}

TEST_F(LinearPatternTest, RolledBackOrSuppressedPatternTakesItsShareAway) {
    MakeLinear();
    // The seed hole belongs to Hole1, not to the pattern, so taking the pattern away removes two
    // holes and leaves one.
    Feature(L"LPattern1")->SetSuppressedIn(L"Default", true);
    part_->Rebuild();
    EXPECT_NEAR(Volume(), kBoxVolume - HoleVolume(), 1e-9);
    // Suppression is lifted before the rollback, so that the single hole found next is due to the
    // rollback alone.
    Feature(L"LPattern1")->SetSuppressedIn(L"Default", false);
    part_->SetRollback(kvTreeBefore, L"LPattern1");
    EXPECT_NEAR(Volume(), kBoxVolume - HoleVolume(), 1e-9);
    part_->SetRollback(kvTreeEnd, L"");
    EXPECT_NEAR(Volume(), kBoxVolume - 3 * HoleVolume(), 1e-9);
}

TEST_F(LinearPatternTest, RefusedCountOrSkipFailsTheWriteAndTheRestoreBringsTheVolumeBack) {
    MakeLinear();
    auto model = ModelOf<modLinearPattern>(L"LPattern1");
    // The snapshot has to be taken before the model is changed, since it is the source for undoing
    // both refused values.
    auto snapshot = Criteria<modLinearPattern>();
    AdapterOf<Linear>(snapshot)->CopyParameters(model.get());
    Linear* a = AdapterOf<Linear>(model);
    for (int refused : {0, 1}) {
        SCOPED_TRACE(refused);
        if (refused == 0) {
            a->SetCount1(modParam<long>(0, 3));
        } else {
            NRFpArray<long> outside;
            // Three instances in one direction are numbered 1 to 3, so 4 lies just outside the
            // grid.
            outside.Add(4);
            a->SetSkippedInstances(modParam<NRFpArray<long>>(outside, 3));
        }
        EXPECT_FALSE(a->WriteDefinition());
        EXPECT_EQ(Committed().Long("Count1"), 3);
        EXPECT_NEAR(Volume(), kBoxVolume - 3 * HoleVolume(), 1e-9);
        // A refused write leaves the bad value in the model, although the host kept its own.
        // Copying the snapshot back repairs the model, and without that the second round would
        // start with a count of 0.
        a->CopyParameters(snapshot.get());
        EXPECT_TRUE(a->WriteDefinition());
        EXPECT_NEAR(Volume(), kBoxVolume - 3 * HoleVolume(), 1e-9);
    }
}

TEST_F(LinearPatternTest, EveryFailingHostCallOfTheWriteMakesItFalseWithCommittedValuesKept) {
    // The second direction is switched on so that the write also passes through the calls for
    // Param10, Spacing2 and Count2, which are in the list below.
    MakeLinear([](HsValues& v) { v.Set("SecondDirection", true); });
    auto model = ModelOf<modLinearPattern>(L"LPattern1");
    Linear* a = AdapterOf<Linear>(model);
    // This pending change makes a partial commit visible: the host must stay at 3 through the
    // failing rounds and reach 2 only with the final write.
    a->SetCount1(modParam<long>(2, 3));
    for (const char* op :
         {"LPattern::PutParam3", "LPattern::PutParam4", "LPattern::PutParam9", "LPattern::PutSpacing1",
          "LPattern::PutCount1", "LPattern::PutParam10", "LPattern::PutSpacing2", "LPattern::PutCount2",
          "LPattern::PutParam22", "LPattern::PutSkipped", "IFeature::ApplyDefinition"}) {
        SCOPED_TRACE(op);
        HsFaults::Instance().Clear();
        HsFaults::Instance().Arm(op, 1);
        EXPECT_FALSE(a->WriteDefinition());
        EXPECT_EQ(Committed().Long("Count1"), 3);
        // Shows that the write really reached the armed call. A false result alone could have come
        // from an earlier step. PutSkipped is reached too, although nothing is skipped.
        EXPECT_GE(HsFaults::Instance().CallCount(op), 1);
    }
    HsFaults::Instance().Clear();
    EXPECT_TRUE(a->WriteDefinition());
    EXPECT_EQ(Committed().Long("Count1"), 2);
}

TEST_F(LinearPatternTest, EveryFailingReadLeavesItsPresetWithoutCrashing) {
    MakeLinear([](HsValues& v) {
        v.Set("SecondDirection", true);
        v.Set("Skipped", std::vector<LONG>{1});
    });
    const char* ops[] = {
        "LPattern::GetSeedFeatures", "LPattern::GetSeedFaces", "LPattern::GetBodies",
        "LPattern::GetParam3",       "LPattern::GetSkipped",   "LPattern::GetDirection1Kind",
        "LPattern::GetCount1",       "LPattern::GetSpacing1",  "LPattern::GetSecondDirection",
        "LPattern::GetCount2",       "IFeature::GetDefinition"};
    for (const char* op : ops) {
        SCOPED_TRACE(op);
        HsFaults::Instance().Clear();
        // Armed before the model is made, so that reading the definition meets the failure.
        HsFaults::Instance().ArmFrom(op, 1);
        auto model = ModelOf<modLinearPattern>(L"LPattern1");
        Linear* a = AdapterOf<Linear>(model);
        const std::string name = op;
        if (name == "LPattern::GetCount1") {
            EXPECT_EQ(a->GetCount1().value, 0);
        } else if (name == "LPattern::GetSkipped") {
            EXPECT_EQ(a->GetSkippedInstances().value.GetSize(), 0);
        } else if (name == "LPattern::GetSecondDirection") {
            // The host has Count2 at 2, but without a readable second direction the model stays at
            // its preset of 1.
            EXPECT_EQ(a->GetCount2().value, 1);
        } else if (name == "IFeature::GetDefinition") {
            // Without a definition there is nothing to write to, so the write fails as well.
            // Operations that have no branch here are checked just for getting through the
            // construction of the model.
            EXPECT_FALSE(a->WriteDefinition());
        } else if (name == "LPattern::GetSeedFeatures") {
            EXPECT_EQ(a->SeedFeatures().value.GetSize(), 0);
        }
    }
}

TEST_F(LinearPatternTest, RemapSkippedInstancesRenumbersIntoTheNewGrid) {
    struct Case {
        long r, c, oldR, oldC;
        std::vector<long> in, out;
    };
    // Arguments run new rows, new columns, old rows, old columns. An unchanged grid keeps its
    // numbers. From 2 by 2 down to 1 by 1, the numbers 2, 3 and 4 are (1, 2), (2, 1) and (2, 2),
    // all outside the new grid, so 1 alone remains.
    for (const Case& k : {Case{2, 3, 3, 4, {2, 7, 12}, {2, 6}}, Case{3, 4, 3, 4, {2, 7, 12}, {2, 7, 12}},
                          Case{3, 4, 3, 0, {2, 7}, {}}, Case{1, 1, 2, 2, {1, 2, 3, 4}, {1}}}) {
        NRFpArray<long> list;
        for (long n : k.in)
            list.Add(n);
        Linear::RemapSkippedInstances(k.r, k.c, k.oldR, k.oldC, list);
        std::vector<long> out;
        for (int i = 0; i < list.GetSize(); ++i)
            out.push_back(list.GetAt(i));
        EXPECT_EQ(out, k.out);
    }
}

TEST_F(LinearPatternTest, CopySkipsUnsetValuesAndGatesTheSecondDirection) {
    MakeLinear();
    auto model = ModelOf<modLinearPattern>(L"LPattern1");
    auto replacement = Criteria<modLinearPattern>();
    Linear* r = AdapterOf<Linear>(replacement);
    r->SetCount1(modParam<long>(9, 7));
    r->SetSpacing1(modParam<double>(0.01, 3));
    // The model starts with one direction. The flag is copied before the gate on Count2 is tested,
    // which is why the 5 arrives in the same call.
    r->SetSecondDirection(modParam<bool>(true, 3));
    r->SetCount2(modParam<long>(5, 3));
    Linear* a = AdapterOf<Linear>(model);
    a->CopyParameters(replacement.get());
    EXPECT_EQ(a->GetCount1().value, 3) << "condition 7 is not set";
    EXPECT_DOUBLE_EQ(a->GetSpacing1().value, 0.01);
    EXPECT_TRUE(a->GetSecondDirection().value);
    EXPECT_EQ(a->GetCount2().value, 5);
    EXPECT_FALSE(a->GetParam3().value) << "the replacement's default, condition 3";

    auto oneDirection = Criteria<modLinearPattern>();
    // Condition 7 on the target does not protect its value: what counts for the copy is the
    // condition on the source. The flag becomes true and Count2 follows.
    AdapterOf<Linear>(oneDirection)->SetSecondDirection(modParam<bool>(false, 7));
    AdapterOf<Linear>(oneDirection)->CopyParameters(replacement.get());
    EXPECT_EQ(AdapterOf<Linear>(oneDirection)->GetCount2().value, 5) << "true after the copy on both sides";
}

TEST_F(LinearPatternTest, SecondDirectionStepsRunOnlyWhenBothSidesHaveIt) {
    auto criterion = Criteria<modLinearPattern>();
    auto candidate = Criteria<modLinearPattern>();
    Linear* c = AdapterOf<Linear>(criterion);
    Linear* d = AdapterOf<Linear>(candidate);
    c->SetSecondDirection(modParam<bool>(true, 3));
    // Differs from the candidate from the start, but is not counted while the candidate has one
    // direction. The one failure out of 12 is then the direction flag itself.
    c->SetCount2(modParam<long>(4, 3));
    OwnedReport report;
    // Seed type, seed count, Param3, Param4, Count1, Param9, kind text, spacing, the
    // skipped count and texts, second direction, Param22: 12 tests, one failed.
    EXPECT_DOUBLE_EQ(c->CompareParameters(candidate.get(), &report.list), 11.0 / 12.0);
    ASSERT_EQ(report.Size(), 1);
    EXPECT_EQ(report.Label(0), L"M114");
    d->SetSecondDirection(modParam<bool>(true, 3));
    report.Clear();
    // Both sides now have the second direction, which adds four tests. The flags agree and Count2
    // fails, 4 against 1, so 15 of 16 pass.
    EXPECT_DOUBLE_EQ(c->CompareParameters(candidate.get(), &report.list), 15.0 / 16.0);
    ASSERT_EQ(report.Size(), 1);
    EXPECT_EQ(report.Entry(0), (Entry{L"4", L"1", L"M110", L"M115"}));
    c->SetSecondDirection(modParam<bool>(true, 0));
    EXPECT_DOUBLE_EQ(c->QuickCompare(candidate.get()), 1.0) << "condition 0 leaves the steps out";
}

TEST_F(LinearPatternTest, SkippedInstancesCompareAsTextsInEachSidesGrid) {
    auto criterion = Criteria<modLinearPattern>();
    auto candidate = Criteria<modLinearPattern>();
    Linear* c = AdapterOf<Linear>(criterion);
    Linear* d = AdapterOf<Linear>(candidate);
    NRFpArray<long> a, b;
    a.Add(2);
    b.Add(3);
    c->SetSkippedInstances(modParam<NRFpArray<long>>(a, 3));
    d->SetSkippedInstances(modParam<NRFpArray<long>>(b, 3));
    // Condition 0 keeps the flag and Count2 out of the comparison, but their values still set the
    // number of columns used for the texts.
    c->SetSecondDirection(modParam<bool>(true, 0));
    c->SetCount2(modParam<long>(2, 0));
    d->SetSecondDirection(modParam<bool>(true, 0));
    d->SetCount2(modParam<long>(3, 0));
    // (1, 2) in two columns, (1, 3) in three.
    OwnedReport report;
    c->CompareParameters(candidate.get(), &report.list);
    // Both lists have one entry, so the count test passes and the text alone is reported.
    ASSERT_EQ(report.Size(), 1);
    EXPECT_EQ(report.Label(0), L"M443");
    // With 2 columns and instance 2 on both sides the texts are both "(1, 2)".
    d->SetCount2(modParam<long>(2, 0));
    NRFpArray<long> same;
    same.Add(2);
    d->SetSkippedInstances(modParam<NRFpArray<long>>(same, 3));
    EXPECT_DOUBLE_EQ(c->QuickCompare(candidate.get()), 1.0);
    c->SetSkippedInstances(modParam<NRFpArray<long>>(a, 7));
    d->SetSkippedInstances(modParam<NRFpArray<long>>(b, 3));
    EXPECT_DOUBLE_EQ(c->QuickCompare(candidate.get()), 1.0) << "condition 7 counts nothing";
}

TEST_F(LinearPatternTest, GeometryComparesSeedsAndDirectionsByKind) {
    MakeLinear([](HsValues& v) { v.Set("SeedFaces", HsLocators{HsFixtures::FaceAt(0.02, 0.025, 0.03)}); });
    auto first = ModelOf<modLinearPattern>(L"LPattern1");
    auto second = ModelOf<modLinearPattern>(L"LPattern1");
    EXPECT_DOUBLE_EQ(AdapterOf<Linear>(first)->CompareGeometry(second.get(), nullptr), 1.0);
    EXPECT_EQ(AdapterOf<Linear>(first)->GetSeedFaceCount().value, 1);

    // An edge along x against the reference axis: the kinds differ, nothing counts.
    Feature(L"LPattern1")->Values().Set("Direction1", HsFixtures::EdgeAt(0.05, 0, 0));
    Feature(L"LPattern1")->Values().Set("Direction1Kind", LONG(1));
    auto edge = ModelOf<modLinearPattern>(L"LPattern1");
    EXPECT_DOUBLE_EQ(AdapterOf<Linear>(first)->CompareDirections(edge.get(), nullptr), 1.0);
    EXPECT_DOUBLE_EQ(AdapterOf<Linear>(edge)->CompareDirections(edge.get(), nullptr), 1.0);

    // The real body comparison: the same seed face matches, another face of the box
    // does not.
    BodyDiffDouble::Instance().script = BodyDiffDouble::Engine;
    EXPECT_DOUBLE_EQ(AdapterOf<Linear>(first)->CompareGeometry(second.get(), nullptr), 1.0);
    Feature(L"LPattern1")->Values().Set("SeedFaces", HsLocators{HsFixtures::FaceAt(0.05, 0.04, 0.06)});
    auto otherFace = ModelOf<modLinearPattern>(L"LPattern1");
    OwnedReport engineReport;
    // The face counts and the directions agree, the face sets not.
    EXPECT_DOUBLE_EQ(AdapterOf<Linear>(first)->CompareGeometry(otherFace.get(), &engineReport.list), 2.0 / 3.0);
    ASSERT_EQ(engineReport.Size(), 1);
    EXPECT_EQ(engineReport.Entry(0), (Entry{L"-", L"-", L"M709", L"M39"}));
    BodyDiffDouble::Instance().script = nullptr;

    // Access refused: equal face counts compare empty lists, which differ.
    HsFaults::Instance().Arm("IKvFeatureDefinition::AccessSelections", 1);
    OwnedReport report;
    // One reported failure at 0.5 means two tests counted, against three in the 2/3 result above.
    EXPECT_DOUBLE_EQ(AdapterOf<Linear>(first)->CompareGeometry(second.get(), &report.list), 0.5);
    ASSERT_EQ(report.Size(), 1);
    EXPECT_EQ(report.Entry(0), (Entry{L"-", L"-", L"M709", L"M39"}));
}

TEST_F(LinearPatternTest, FlaggedSubObjectOnEitherSideAnswersOneWithoutAskingForAccess) {
    MakeLinear();
    auto plain = ModelOf<modLinearPattern>(L"LPattern1");
    // The sub-object is added between the two models, so that plain is made without the flag and
    // flagged with it.
    Feature(L"LPattern1")->AddSubObject(true, nullptr);
    auto flagged = ModelOf<modLinearPattern>(L"LPattern1");
    auto criteria = Criteria<modLinearPattern>();
    HsFaults::Instance().Clear();
    EXPECT_DOUBLE_EQ(AdapterOf<Linear>(plain)->CompareGeometry(flagged.get(), nullptr), 1.0);
    EXPECT_DOUBLE_EQ(AdapterOf<Linear>(flagged)->CompareGeometry(plain.get(), nullptr), 1.0);
    // A criteria model also gets 1 here, because the flag is decided before any geometry is
    // needed.
    EXPECT_DOUBLE_EQ(AdapterOf<Linear>(criteria)->CompareGeometry(flagged.get(), nullptr), 1.0);
    EXPECT_EQ(HsFaults::Instance().CallCount("IKvFeatureDefinition::AccessSelections"), 0);
}

TEST_F(LinearPatternTest, AccessorsCarryTheConditionAndReplaceWholeArrays) {
    auto model = Criteria<modLinearPattern>();
    Linear* a = AdapterOf<Linear>(model);
    a->SetSpacing2(modParam<double>(0.5, 7));
    EXPECT_EQ(a->GetSpacing2().condition, 7);
    NRFpArray<long> first, second;
    first.Add(1);
    first.Add(2);
    second.Add(9);
    a->SetSkippedInstances(modParam<NRFpArray<long>>(first, 3));
    // The second call replaces the first list instead of adding to it: [1, 2] followed by [9]
    // leaves one entry, and the condition changes from 3 to 4 along with it.
    a->SetSkippedInstances(modParam<NRFpArray<long>>(second, 4));
    ASSERT_EQ(a->GetSkippedInstances().value.GetSize(), 1);
    EXPECT_EQ(a->GetSkippedInstances().value.GetAt(0), 9);
    EXPECT_EQ(a->GetSkippedInstances().condition, 4);
    // Param11 is the value behind GetDirection1KindText, so the text set here comes back from that
    // getter.
    a->SetParam11(modParam<CString>(CString(L"M199"), 0));
    EXPECT_EQ(std::wstring(a->GetDirection1KindText().value.GetString()), L"M199");
}

TEST_F(LinearPatternTest, BodiesAsSeedsAreCopiedWholeAndFacesAddNothing) {
    // Both patterns sit in one part. The first repeats the whole body, hole included, at 0.2, far
    // enough for the two copies to add up to twice the volume. The second has a face as its seed
    // and adds no volume, yet its status is still 0.
    MakeLinears({[](HsValues& v) {
                     v.Set("SeedFeatures", std::vector<IDispatch*>{});
                     v.Set("Bodies", HsLocators{HsFixtures::FaceAt(0, 0.04, 0.03)});
                     v.Set("Count1", LONG(2));
                     v.Set("Spacing1", 0.2);
                 },
                 [](HsValues& v) {
                     v.Set("SeedFeatures", std::vector<IDispatch*>{});
                     v.Set("SeedFaces", HsLocators{HsFixtures::FaceAt(0.02, 0.025, 0.03)});
                 }});
    EXPECT_NEAR(Volume(), 2 * (kBoxVolume - HoleVolume()), 1e-9);
    EXPECT_EQ(Feature(L"LPattern2")->Status(), 0);
}

} // namespace
