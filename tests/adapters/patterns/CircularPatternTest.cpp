/*
 * Exercises the circular pattern adapter through reading, writing, comparing and copying.
 * MakeCircular builds a part whose CirPattern1 repeats Hole1, ModelOf reads it, setters change the
 * adapter and WriteDefinition puts the values back one by one before it applies the definition.
 * Results are checked in the feature's committed values and in the volume, where each remaining
 * instance removes one hole. A successful write also fetches the data interface anew, so a pointer
 * taken from Data before a write should not be relied on after it.
 */
#include <gtest/gtest.h>

#include "PatternTestSupport.h"
#include "adapters/modKvCircularPattern.h"
#include "host/CircularPatternData.h"
#include "model/modCircularPattern.h"

namespace {

using Circular = modKvCircularPattern;
const double kQuarter = std::acos(-1.0) / 2.0;

// Fixture that builds the default pattern and gives access to the values the feature holds.
class CircularPatternTest : public PatternTest {
protected:
    // CirPattern1: Hole1 four times about the vertical axis through the box's centre.
    void MakeCircular(const std::function<void(HsValues&)>& change = nullptr) {
        MakeHolePart([&](HsPartBuilder& p, IDispatch* hole) {
            HsValues v{{"SeedFeatures", Seeds(hole)},
                       {"SeedFaces", HsLocators{}},
                       {"Bodies", HsLocators{}},
                       {"Param3", false},
                       {"Param4", true},
                       {"Param5", false},
                       {"Param6", true},
                       {"AxisKind", LONG(0)},
                       {"Axis", static_cast<IDispatch*>(Axis(0.05, 0.04, 0, 0.05, 0.04, 1))},
                       {"Count", LONG(4)},
                       {"Angle", kQuarter},
                       {"Skipped", std::vector<LONG>{}}};
            // Runs after all defaults are in place, so a test can override any of them before the
            // feature is created.
            if (change) change(v);
            p.Feature(L"CirPattern1", L"CirPattern", v);
        });
    }
    const HsValues& Committed() { return Feature(L"CirPattern1")->Values(); }
};

TEST_F(CircularPatternTest, ReadsTheDefinitionAndShowsSkippedInstances) {
    // The definition counts skipped instances from 0, while the text shows them from 1: 0 and 3
    // become (1),(4).
    MakeCircular([](HsValues& v) { v.Set("Skipped", std::vector<LONG>{0, 3}); });
    auto model = ModelOf<modCircularPattern>(L"CirPattern1");
    Circular* a = AdapterOf<Circular>(model);
    EXPECT_EQ(a->GetCount().value, 4);
    EXPECT_DOUBLE_EQ(a->GetAngle().value, kQuarter);
    EXPECT_TRUE(a->GetParam6().value);
    EXPECT_FALSE(a->GetParam3().value);
    EXPECT_EQ(a->GetAxisKind().value, 0);
    EXPECT_EQ(std::wstring(a->GetSkippedInstancesText().value.GetString()), L"(1),(4)");
    EXPECT_EQ(a->GetSeedType().value, 0);
}

TEST_F(CircularPatternTest, InstancesCutOneHoleEachAndTheWriteRenewsTheDataInterface) {
    MakeCircular();
    EXPECT_NEAR(Volume(), kBoxVolume - 4 * HoleVolume(), 1e-9);
    auto model = ModelOf<modCircularPattern>(L"CirPattern1");
    Circular* a = AdapterOf<Circular>(model);
    // Kept only to compare addresses after the write, never to be called through.
    IKvCircularPatternData* before = a->Data();

    NRFpArray<long> skipped;
    // The adapter's list counts from 1, so instance 3 is committed as 2. One of the four holes
    // disappears and three remain.
    skipped.Add(3);
    a->SetSkippedInstances(modParam<NRFpArray<long>>(skipped, 3));
    ASSERT_TRUE(a->WriteDefinition());
    EXPECT_NEAR(Volume(), kBoxVolume - 3 * HoleVolume(), 1e-9);
    EXPECT_EQ(std::get<std::vector<LONG>>(*Committed().Find("Skipped")), std::vector<LONG>{2});
    EXPECT_NE(a->Data(), before) << "the interface of the definition as the host holds it now";

    // The list has to be written even when it is empty. Otherwise the skipped instance from the
    // first write would stay in the definition.
    a->SetSkippedInstances(modParam<NRFpArray<long>>(NRFpArray<long>(), 3));
    a->SetCount(modParam<long>(2, 3));
    a->SetAngle(modParam<double>(2 * kQuarter, 3));
    ASSERT_TRUE(a->WriteDefinition());
    EXPECT_NEAR(Volume(), kBoxVolume - 2 * HoleVolume(), 1e-9);
    EXPECT_TRUE(std::get<std::vector<LONG>>(*Committed().Find("Skipped")).empty()) << "a count of 0";
}

TEST_F(CircularPatternTest, RefusedCountFailsAndTheFailedRenewalKeepsTheOldInterface) {
    MakeCircular();
    auto model = ModelOf<modCircularPattern>(L"CirPattern1");
    Circular* a = AdapterOf<Circular>(model);
    // The host refuses a count of 0, so the write returns false and the committed count and volume
    // stay at four instances.
    a->SetCount(modParam<long>(0, 3));
    EXPECT_FALSE(a->WriteDefinition());
    EXPECT_EQ(Committed().Long("Count"), 4);
    EXPECT_NEAR(Volume(), kBoxVolume - 4 * HoleVolume(), 1e-9);

    IKvCircularPatternData* held = a->Data();
    a->SetCount(modParam<long>(4, 3));
    // Fails the fetch of the new interface that follows a successful apply. The changes are
    // already in the feature by then, so the write still reports success and the adapter goes on
    // with the interface it has.
    HsFaults::Instance().Arm("IFeature::GetDefinition", 1);
    EXPECT_TRUE(a->WriteDefinition());
    EXPECT_EQ(a->Data(), held);
    a->SetCount(modParam<long>(3, 3));
    EXPECT_TRUE(a->WriteDefinition()) << "the kept interface still writes";
    EXPECT_NEAR(Volume(), kBoxVolume - 3 * HoleVolume(), 1e-9);
}

TEST_F(CircularPatternTest, EveryFailingPutEndsTheWriteBeforeTheModify) {
    MakeCircular();
    auto model = ModelOf<modCircularPattern>(L"CirPattern1");
    Circular* a = AdapterOf<Circular>(model);
    // One adapter serves all rounds. Its pending count of 3 differs from the committed 4, so a
    // write that slipped through would be seen.
    a->SetCount(modParam<long>(3, 3));
    for (const char* op : {"CirPattern::PutParam3", "CirPattern::PutParam4", "CirPattern::PutParam5",
                           "CirPattern::PutParam6", "CirPattern::PutAngle", "CirPattern::PutCount",
                           "CirPattern::PutSkipped", "IFeature::ApplyDefinition"}) {
        SCOPED_TRACE(op);
        // Removes the previous round's fault, so that exactly one operation fails in each round.
        HsFaults::Instance().Clear();
        HsFaults::Instance().Arm(op, 1);
        EXPECT_FALSE(a->WriteDefinition());
        // A failing put must end the write before the apply, so the apply is called 0 times; only
        // the last round, in which the apply itself fails, reaches it.
        EXPECT_EQ(HsFaults::Instance().CallCount("IFeature::ApplyDefinition"),
                  std::string(op) == "IFeature::ApplyDefinition" ? 1 : 0);
        EXPECT_EQ(Committed().Long("Count"), 4);
    }
}

TEST_F(CircularPatternTest, ComparisonOfParametersSkippedInstancesAndAngles) {
    auto criterion = Criteria<modCircularPattern>();
    auto candidate = Criteria<modCircularPattern>();
    Circular* c = AdapterOf<Circular>(criterion);
    Circular* d = AdapterOf<Circular>(candidate);
    NRFpArray<long> a, b;
    // Both lists hold 2 and 5, in opposite order, and the angles differ by 1e-10. Neither keeps
    // the quick comparison from a full score.
    a.Add(2);
    a.Add(5);
    b.Add(5);
    b.Add(2);
    c->SetSkippedInstances(modParam<NRFpArray<long>>(a, 3));
    d->SetSkippedInstances(modParam<NRFpArray<long>>(b, 3));
    c->SetAngle(modParam<double>(1.0, 3));
    d->SetAngle(modParam<double>(1.0 + 1e-10, 3));
    EXPECT_DOUBLE_EQ(c->QuickCompare(candidate.get()), 1.0);

    d->SetAngle(modParam<double>(1.5, 3));
    d->SetParam7(modParam<long>(1, 3));
    OwnedReport report;
    // Seed type and count, four flags, axis kind, count, skipped count and texts, angle.
    EXPECT_DOUBLE_EQ(c->CompareParameters(candidate.get(), &report.list), 9.0 / 11.0);
    // The items add up to 2 + 4 + 1 + 1 + 2 + 1 = 11. Two of them fail, which gives 9 of 11 and
    // two entries; the check stops the test before a missing entry is read.
    ASSERT_EQ(report.Size(), 2);
    EXPECT_EQ(report.Entry(0), (Entry{L"M200", L"M199", L"M98", L""}));
    EXPECT_EQ(report.Label(1), L"M101");
    EXPECT_EQ(report.At(1)->tag, 3);
}

TEST_F(CircularPatternTest, CopyTakesOnlySetCountAngleAndFlags) {
    MakeCircular();
    auto model = ModelOf<modCircularPattern>(L"CirPattern1");
    auto replacement = Criteria<modCircularPattern>();
    Circular* r = AdapterOf<Circular>(replacement);
    r->SetCount(modParam<long>(2, 3));
    r->SetAngle(modParam<double>(2 * kQuarter, 3));
    // Sets all four flags to false with condition 7, under which CopyParameters leaves the
    // target's flags alone. Param4 and Param6 are true in the target, so a wrongly copied flag
    // would show.
    for (auto set : {&Circular::SetParam3, &Circular::SetParam4, &Circular::SetParam5, &Circular::SetParam6})
        (r->*set)(modParam<bool>(false, 7));
    Circular* a = AdapterOf<Circular>(model);
    a->CopyParameters(replacement.get());
    EXPECT_EQ(a->GetCount().value, 2);
    EXPECT_TRUE(a->GetParam6().value) << "unset flags stay";
    ASSERT_TRUE(a->WriteDefinition());
    EXPECT_TRUE(Committed().Bool("Param4")) << "written with the target's own value";
    EXPECT_NEAR(Volume(), kBoxVolume - 2 * HoleVolume(), 1e-9);
}

TEST_F(CircularPatternTest, AxesCompareByKind) {
    MakeCircular();
    auto first = ModelOf<modCircularPattern>(L"CirPattern1");
    auto second = ModelOf<modCircularPattern>(L"CirPattern1");
    EXPECT_DOUBLE_EQ(AdapterOf<Circular>(first)->CompareGeometry(second.get(), nullptr), 1.0);
    // Changes the feature's stored axis directly, so it must be read into a new model to be seen.
    // The new axis is parallel to the old one, which makes the comparison depend on position and
    // not on direction alone.
    Feature(L"CirPattern1")->Values().Set("Axis", static_cast<IDispatch*>(Axis(0, 0, 0, 0, 0, 1)));
    auto moved = ModelOf<modCircularPattern>(L"CirPattern1");
    OwnedReport report;
    EXPECT_DOUBLE_EQ(AdapterOf<Circular>(first)->CompareGeometry(moved.get(), &report.list), 0.0);
    ASSERT_EQ(report.Size(), 1);
    EXPECT_EQ(report.Label(0), L"M104");
    EXPECT_EQ(report.Label2(0), L"M105");
    // Kind and axis object belong together: kind 1 goes with an edge here, where kind 0 had an
    // axis feature.
    Feature(L"CirPattern1")->Values().Set("AxisKind", LONG(1));
    Feature(L"CirPattern1")->Values().Set("Axis", HsFixtures::EdgeAt(0, 0, 0.03));
    auto edge = ModelOf<modCircularPattern>(L"CirPattern1");
    // CompareAxis gives 1.0 for axes of different kinds, so this score does not mean that the axes
    // agree. The kind is an item of CompareParameters instead.
    EXPECT_DOUBLE_EQ(AdapterOf<Circular>(first)->CompareAxis(edge.get(), nullptr), 1.0) << "kinds differ";
    EXPECT_DOUBLE_EQ(AdapterOf<Circular>(edge)->CompareAxis(edge.get(), nullptr), 1.0);
}

TEST_F(CircularPatternTest, SeedFeaturesSetterBalancesTheReferences) {
    MakeCircular();
    auto model = ModelOf<modCircularPattern>(L"CirPattern1");
    auto criteria = Criteria<modCircularPattern>();
    Circular* c = AdapterOf<Circular>(criteria);
    c->SetSeedFeatures(AdapterOf<Circular>(model)->SeedFeatures());
    // The second call replaces a list that already holds references, so the setter must release
    // the old ones and take new ones. The list still has one entry, and destroying the criteria
    // must leave the model's own list intact.
    c->SetSeedFeatures(AdapterOf<Circular>(model)->SeedFeatures());
    EXPECT_EQ(c->SeedFeatures().value.GetSize(), 1);
    criteria.reset();
    EXPECT_EQ(AdapterOf<Circular>(model)->SeedFeatures().value.GetSize(), 1);
    // The audit of TearDown finds every reference given back.
}

} // namespace
