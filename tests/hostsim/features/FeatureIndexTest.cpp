// The feature tree's index: names ignoring case, next feature, rolled-back test,
// and the bulk part builder that large-part tests and benchmarks use.
#include <gtest/gtest.h>

#include "hostsim/HsFixture.h"
#include "support/AuditedHostTest.h"

namespace {

// Opens parts built in code and checks lookups by name and by tree position against the feature
// list itself.
class FeatureIndex : public AuditedHostTest {
protected:
    // The counter gives every part of a test its own path, such as C:\m\Part1.krvprt, so no open
    // can hit an earlier part.
    HsDocument* Open(std::function<void(HsPartBuilder&)> build) {
        return fx_.OpenPart(L"C:\\m\\Part" + std::to_wstring(++parts_) + L".krvprt", std::move(build));
    }
    // Reports whether the host accepted the name, judged by the flag and not by the HRESULT.
    static bool Rename(HsFeature* f, const wchar_t* name) {
        BSTR text = SysAllocString(name);
        VARIANT_BOOL done = 0;
        f->SetName(text, &done);
        SysFreeString(text);
        return done != 0;
    }

    HsFixture fx_;
    int parts_ = 0;
};

TEST_F(FeatureIndex, BulkPartTakesTheMixInTurnWithNamesNumberedPerStem) {
    const std::vector<HsBulkKind> mix = HsFixtures::AdapterMix();
    ASSERT_EQ(mix.size(), 8u);
    // Ten features from a mix of eight: entries 8 and 9 wrap round to the first two kinds, both
    // chamfers, and so continue as Chamfer5 and Chamfer6.
    HsDocument* part = Open([&](HsPartBuilder& p) { p.Bulk(10, mix); });
    const std::vector<std::wstring> names{L"Chamfer1", L"Chamfer2", L"Chamfer3",      L"Chamfer4",
                                          L"Fillet1",  L"Hole1",    L"Boss-Extrude1", L"Cut-Extrude1",
                                          L"Chamfer5", L"Chamfer6"};
    ASSERT_EQ(part->Features().size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(i);
        const HsFeature& f = *part->Features()[i];
        EXPECT_EQ(f.Name(), names[i]);
        EXPECT_EQ(f.TypeName(), mix[i % mix.size()].type);
        // Values() is not a const method, hence the cast; nothing is modified.
        EXPECT_EQ(const_cast<HsFeature&>(f).Values().All(), mix[i % mix.size()].values.All());
    }
    LONG count = 0;
    ASSERT_EQ(part->GetFeatureCount(&count), S_OK);
    EXPECT_EQ(count, 10);
}

TEST_F(FeatureIndex, LargeTreeWalksAndFindsEveryFeatureByNameIgnoringCase) {
    HsDocument* part = Open([](HsPartBuilder& p) { p.Bulk(20000, HsFixtures::AdapterMix()); });
    size_t walked = 0;
    for (HsFeature* f = part->FirstFeature(); f; f = f->NextSibling()) {
        // Stops at the first feature out of step with the list, so the count below falls short and
        // shows where.
        if (f != part->Features()[walked].get()) break;
        ++walked;
    }
    EXPECT_EQ(walked, 20000u);
    // 20,000 features: 10,000 chamfers; the last is "Chamfer10000".
    EXPECT_EQ(part->FindFeatureByName(L"cHAMFER10000"), part->Features()[19995].get());
    // The cut closes each round, so number 2500 is the very last feature.
    EXPECT_EQ(part->FindFeatureByName(L"Cut-Extrude2500"), part->Features().back().get());
    EXPECT_EQ(part->FindFeatureByName(L"Chamfer10001"), nullptr);
    EXPECT_EQ(part->FindFeatureByName(L""), nullptr);
}

// Several features may share a name when the part is built. Lookup then gives the first in tree
// order, and every rename must move that answer on.
TEST_F(FeatureIndex, NameIndexFollowsRenamesSubFeaturesAndTreeOrder) {
    HsFeature* lateSub = nullptr;
    HsDocument* part = Open([](HsPartBuilder& p) {
        p.Feature(L"Pattern1", L"LPattern")
            .Sub(L"Seed1", L"Boss")
            .Feature(L"Same", L"Boss")
            .Feature(L"same", L"Cut");
    });
    // A sub-feature made later under the first feature comes first in the tree.
    lateSub = part->Features()[0]->AddSubFeature(L"SAME", L"Fillet");
    EXPECT_EQ(part->FindFeatureByName(L"same"), lateSub);
    EXPECT_EQ(part->FindFeatureByName(L"seed1"), part->Features()[0]->SubFeatures()[0].get());

    HsFeature* boss = part->Features()[1].get();
    EXPECT_FALSE(Rename(boss, L"SEED1")) << "a name in use, ignoring case, is refused";
    EXPECT_TRUE(Rename(lateSub, L"Blend7"));
    // With the sub-feature renamed, "same" falls to the next holder in the tree, the boss; once
    // that is renamed too, to the cut.
    EXPECT_EQ(part->FindFeatureByName(L"same"), boss);
    EXPECT_EQ(part->FindFeatureByName(L"BLEND7"), lateSub);
    EXPECT_TRUE(Rename(boss, L"Boss9"));
    EXPECT_EQ(part->FindFeatureByName(L"Same"), part->Features()[2].get());
    EXPECT_EQ(part->FindFeatureByName(L"boss9"), boss);
}

// Rollback is set by a sub-feature's name here, but takes effect at its top-level parent.
TEST_F(FeatureIndex, RolledBackFeaturesAreThoseFromTheTreePositionOnWithTheirSubFeatures) {
    HsDocument* part = Open([](HsPartBuilder& p) {
        p.Feature(L"Boss1", L"Boss")
            .Sub(L"Sketch1", L"ProfileFeature")
            .Feature(L"Cut1", L"Cut")
            .Sub(L"Sketch2", L"ProfileFeature");
        p.Feature(L"Fillet1", L"Fillet");
    });
    ASSERT_TRUE(part->SetRollback(kvTreeBefore, L"Sketch2")) << "a sub-feature names its top-level feature";
    const struct {
        const wchar_t* name;
        bool rolledBack;
    } cases[] = {
        {L"Boss1", false}, {L"Sketch1", false}, {L"Cut1", true}, {L"Sketch2", true}, {L"Fillet1", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(part->IsRolledBack(part->FindFeatureByName(c.name)), c.rolledBack);
    }
    // Null has two meanings here: no top-level feature follows, or, as with Sketch1, the feature
    // is not top-level at all.
    EXPECT_EQ(part->NextTopLevel(part->FindFeatureByName(L"Fillet1")), nullptr);
    EXPECT_EQ(part->NextTopLevel(part->FindFeatureByName(L"Sketch1")), nullptr) << "not a top-level feature";
    EXPECT_EQ(part->FindFeatureByName(L"Sketch1")->NextSibling(), nullptr);
    // Moving the position to the end rolls everything forward again, shown by Fillet1, the last
    // feature.
    ASSERT_TRUE(part->SetRollback(kvTreeEnd, L""));
    EXPECT_FALSE(part->IsRolledBack(part->FindFeatureByName(L"Fillet1")));
}

} // namespace
