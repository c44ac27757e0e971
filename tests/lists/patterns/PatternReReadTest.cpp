// A modify whose write and restore both fail reads the pattern again from the host:
// that read replaces the skipped instances, their text and the seed features the model
// held, so a later modify puts each skipped instance once.
#include "PatternListTest.h"
#include "adapters/modKvCircularPattern.h"
#include "adapters/modKvLinearPattern.h"
#include "lists/nrModifyFeature.h"
#include "model/modCircularPattern.h"
#include "model/modLinearPattern.h"

namespace {

class PatternReReadTest : public PatternListTest {
protected:
    // P1 of the type with the values, then two modifies of the same target: the first
    // with every modify call failing, the second clean.
    template <class Model, class Adapter>
    void ModifyTwice(const wchar_t* type, const std::function<HsValues(IDispatch* seed)>& values,
                     const std::function<void(Adapter*)>& prepareReplacement) {
        OpenPatternPart([&](HsPartBuilder& p, IDispatch* seed) { p.Feature(L"P1", type, values(seed)); });
        const std::vector<LONG> skipped = HostSkipped(L"P1");
        IFeature* feature = part_->FindFeatureByName(L"P1");
        Model target(feature, part_);
        Model replacement(feature, part_);
        auto* a = dynamic_cast<Adapter*>(target.GetAdapter());
        const std::wstring text = a->GetSkippedInstancesText().value.GetString();
        ASSERT_FALSE(text.empty());
        const int instances = a->GetSkippedInstances().value.GetSize();
        const int seeds = a->SeedFeatures().value.GetSize();
        ASSERT_EQ(seeds, 1);
        prepareReplacement(dynamic_cast<Adapter*>(replacement.GetAdapter()));
        auto snapshot = [] { return new Model(nullptr, nullptr); };

        HsFaults::Instance().ArmFrom("IFeature::ApplyDefinition", 1);
        EXPECT_EQ(ModifyWithRollback(&replacement, &target, snapshot), nrModifyResult::RestoreFailed);
        HsFaults::Instance().Clear();
        EXPECT_EQ(a->GetSkippedInstances().value.GetSize(), instances);
        EXPECT_EQ(std::wstring(a->GetSkippedInstancesText().value.GetString()), text);
        EXPECT_EQ(a->SeedFeatures().value.GetSize(), seeds);

        EXPECT_EQ(ModifyWithRollback(&replacement, &target, snapshot), nrModifyResult::Modified);
        EXPECT_EQ(HostSkipped(L"P1"), skipped);
    }
};

TEST_F(PatternReReadTest, LinearAndCircularPatternsPutEachSkippedInstanceOnce) {
    {
        SCOPED_TRACE("linear");
        ModifyTwice<modLinearPattern, modKvLinearPattern>(
            L"LPattern",
            [&](IDispatch* seed) {
                HsValues v = Linear(seed, 3, 0.01, true, 2, 0.02);
                v.Set("Skipped", std::vector<LONG>{1, 4});
                return v;
            },
            // The replacement keeps the target's skipped instances.
            [](modKvLinearPattern* r) {
                r->SetSkippedInstances(modParam<NRFpArray<long>>(NRFpArray<long>(), 7));
            });
    }
    {
        SCOPED_TRACE("circular");
        ModifyTwice<modCircularPattern, modKvCircularPattern>(
            L"CirPattern",
            [&](IDispatch* seed) {
                HsValues v = Circular(seed, 4, 1.2);
                v.Set("Skipped", std::vector<LONG>{2});
                return v;
            },
            [](modKvCircularPattern*) {});
    }
}

} // namespace
