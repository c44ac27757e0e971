/*
 * Exercises the two mirror adapters on a box with one through hole. Values are set on a simulated
 * host feature, a model is made over that feature, and the adapter taken from the model is asked
 * for texts, scores and writes. Each builder lets a test alter the values before the feature is
 * added. Later edits go straight into the host values and are followed by a new model, so two
 * models of one feature can hold different states and be compared. Volumes confirm that the
 * simulated solid follows the definition.
 */
#include <gtest/gtest.h>

#include "PatternTestSupport.h"
#include "adapters/modKvMirrorPattern.h"
#include "adapters/modKvMirrorSolid.h"
#include "model/modMirrorPattern.h"
#include "model/modMirrorSolid.h"

namespace {

using MirrorPattern = modKvMirrorPattern;
using MirrorSolid = modKvMirrorSolid;

class MirrorTest : public PatternTest {
protected:
    // MirrorPattern1: Hole1 mirrored in the plane x = 50 mm (kind 1) or in a face.
    void MakeMirrorPattern(const std::function<void(HsValues&)>& change = nullptr) {
        MakeHolePart([&](HsPartBuilder& p, IDispatch* hole) {
            // The seed's centre at x = 20 mm lands at 2 * 50 - 20 = 80 mm, well clear of the seed,
            // so the volume check can subtract two whole holes.
            HsValues v{{"SeedFeatures", Seeds(hole)},
                       {"SeedFaces", HsLocators{}},
                       {"Bodies", HsLocators{}},
                       {"Param3", false},
                       {"MirrorReferenceKind", LONG(1)},
                       {"MirrorReference", static_cast<IDispatch*>(Plane(0.05, 0, 0, 1, 0, 0))}};
            // The change works on the complete defaults and runs before the feature is added, so
            // the part is built from the altered values.
            if (change) change(v);
            p.Feature(L"MirrorPattern1", L"MirrorPattern", v);
        });
    }
    // MirrorSolid1: the body mirrored in its face x = 100 mm.
    void MakeMirrorSolid(const std::function<void(HsValues&)>& change = nullptr) {
        MakeHolePart([&](HsPartBuilder& p, IDispatch*) {
            // Seed features and faces stay empty and one body is given; this combination is what
            // reads back as seed type 3.
            HsValues v{{"SeedFeatures", std::vector<IDispatch*>{}},
                       {"SeedFaces", HsLocators{}},
                       {"Bodies", HsLocators{HsFixtures::FaceAt(0, 0.04, 0.03)}},
                       {"Param3", true},
                       {"Param4", false},
                       {"MirrorReference", HsFixtures::FaceAt(kX, 0.04, 0.03)}};
            if (change) change(v);
            p.Feature(L"MirrorSolid1", L"MirrorSolid", v);
        });
    }
};

TEST_F(MirrorTest, MirrorPatternCutsTheMirroredHoleAndWritesOnlyParam3) {
    MakeMirrorPattern();
    EXPECT_NEAR(Volume(), kBoxVolume - 2 * HoleVolume(), 1e-9);
    auto model = ModelOf<modMirrorPattern>(L"MirrorPattern1");
    MirrorPattern* a = AdapterOf<MirrorPattern>(model);
    EXPECT_EQ(std::wstring(a->GetMirrorReferenceText().value.GetString()), L"M198");
    EXPECT_EQ(a->GetSeedType().value, 0);
    a->SetParam3(modParam<bool>(true, 3));
    ASSERT_TRUE(a->WriteDefinition());
    EXPECT_TRUE(Feature(L"MirrorPattern1")->Values().Bool("Param3"));
    HsFaults::Instance().Arm("MirrorPattern::PutParam3", 1);
    EXPECT_FALSE(a->WriteDefinition());
    // The one call belongs to the first write; the write with the failing put returned before it
    // got this far.
    EXPECT_EQ(HsFaults::Instance().CallCount("IFeature::ApplyDefinition"), 1);

    Feature(L"MirrorPattern1")->SetSuppressedIn(L"Default", true);
    part_->Rebuild();
    EXPECT_NEAR(Volume(), kBoxVolume - HoleVolume(), 1e-9);
}

TEST_F(MirrorTest, MirrorReferenceKindsGiveTheirTextsOrNone) {
    // Two faces join the one seed feature, so the seed count is 1 + 2 = 3 and the seed type is 2,
    // where the feature alone gave 0.
    MakeMirrorPattern(
        [](HsValues& v) { v.Set("SeedFaces", HsLocators(2, HsFixtures::FaceAt(0.02, 0.025, 0.03))); });
    for (LONG kind : {0, 1, 2}) {
        SCOPED_TRACE(kind);
        Feature(L"MirrorPattern1")->Values().Set("MirrorReferenceKind", kind);
        // A new model on each pass picks up the kind just set. Kind 2 has no text and must give an
        // empty string.
        auto model = ModelOf<modMirrorPattern>(L"MirrorPattern1");
        const wchar_t* texts[] = {L"M197", L"M198", L""};
        EXPECT_EQ(std::wstring(AdapterOf<MirrorPattern>(model)->GetMirrorReferenceText().value.GetString()),
                  texts[kind]);
        EXPECT_EQ(AdapterOf<MirrorPattern>(model)->GetSeedType().value, 2);
        EXPECT_EQ(AdapterOf<MirrorPattern>(model)->GetSeedCount(), 3);
    }
}

TEST_F(MirrorTest, MirrorReferencesCompareByGeometryOnlyForTheSameKind) {
    MakeMirrorPattern();
    auto plane = ModelOf<modMirrorPattern>(L"MirrorPattern1");
    auto same = ModelOf<modMirrorPattern>(L"MirrorPattern1");
    EXPECT_DOUBLE_EQ(AdapterOf<MirrorPattern>(plane)->CompareGeometry(same.get(), nullptr), 1.0);

    Feature(L"MirrorPattern1")
        ->Values()
        .Set("MirrorReference", static_cast<IDispatch*>(Plane(0.04, 0, 0, 1, 0, 0)));
    auto other = ModelOf<modMirrorPattern>(L"MirrorPattern1");
    OwnedReport report;
    // The first model was read and compared before the host value changed, so it still holds x =
    // 50 mm against 40 mm here. Both are kind 1, so the geometry decides and the score is 0.
    EXPECT_DOUBLE_EQ(AdapterOf<MirrorPattern>(plane)->CompareMirrorReferences(other.get(), &report.list),
                     0.0);
    ASSERT_EQ(report.Size(), 1);
    EXPECT_EQ(report.Label(0), L"M125");
    EXPECT_EQ(report.Label2(0), L"M126");

    Feature(L"MirrorPattern1")->Values().Set("MirrorReferenceKind", LONG(0));
    Feature(L"MirrorPattern1")->Values().Set("MirrorReference", HsFixtures::FaceAt(kX, 0.04, 0.03));
    auto face = ModelOf<modMirrorPattern>(L"MirrorPattern1");
    report.Clear();
    // One of five parameters differs, the reference kind, which gives 4 / 5. The entry puts the
    // calling side's text first: M198 for the plane, then M197 for the face.
    EXPECT_DOUBLE_EQ(AdapterOf<MirrorPattern>(plane)->CompareParameters(face.get(), &report.list), 4.0 / 5.0);
    ASSERT_EQ(report.Size(), 1);
    EXPECT_EQ(report.Entry(0), (Entry{L"M198", L"M197", L"M123", L""}));
    // Unequal kinds score 1 here because the mismatch already counts among the parameters;
    // comparing a plane with a face would count it twice.
    EXPECT_DOUBLE_EQ(AdapterOf<MirrorPattern>(plane)->CompareMirrorReferences(face.get(), nullptr), 1.0);
    EXPECT_DOUBLE_EQ(AdapterOf<MirrorPattern>(face)->CompareMirrorReferences(face.get(), nullptr), 1.0);
}

TEST_F(MirrorTest, MirrorSolidFusesTheMirrorImageAndNeverWrites) {
    MakeMirrorSolid();
    EXPECT_NEAR(Volume(), 2 * (kBoxVolume - HoleVolume()), 1e-9);
    auto model = ModelOf<modMirrorSolid>(L"MirrorSolid1");
    MirrorSolid* a = AdapterOf<MirrorSolid>(model);
    EXPECT_EQ(a->GetSeedType().value, 3);
    EXPECT_EQ(a->GetBodyCount().value, 1);
    EXPECT_TRUE(a->GetParam3().value);
    // Counting starts again here, so the zero below speaks for this write alone and not for
    // anything done while the part was built.
    HsFaults::Instance().Clear();
    EXPECT_TRUE(a->WriteDefinition());
    EXPECT_EQ(HsFaults::Instance().CallCount("IFeature::ApplyDefinition"), 0);
    // A criteria model has no host feature, yet its write succeeds too, since there is nothing to
    // put.
    EXPECT_TRUE(AdapterOf<MirrorSolid>(Criteria<modMirrorSolid>())->WriteDefinition());

    part_->SetRollback(kvTreeBefore, L"MirrorSolid1");
    EXPECT_NEAR(Volume(), kBoxVolume - HoleVolume(), 1e-9);
}

TEST_F(MirrorTest, MirrorSolidComparesBodiesAndSelectionTypes) {
    MakeMirrorSolid();
    auto first = ModelOf<modMirrorSolid>(L"MirrorSolid1");
    auto second = ModelOf<modMirrorSolid>(L"MirrorSolid1");
    EXPECT_DOUBLE_EQ(AdapterOf<MirrorSolid>(first)->CompareGeometry(second.get(), nullptr), 1.0);
    EXPECT_DOUBLE_EQ(AdapterOf<MirrorSolid>(first)->CompareParameters(second.get(), nullptr), 1.0);

    // The plane lies where the face was, so the mismatch found below comes from the kind of
    // selection and not from its position.
    Feature(L"MirrorSolid1")
        ->Values()
        .Set("MirrorReference", static_cast<IDispatch*>(Plane(kX, 0, 0, 1, 0, 0)));
    auto plane = ModelOf<modMirrorSolid>(L"MirrorSolid1");
    OwnedReport report;
    // Body count, body list, selection type (face against plane).
    EXPECT_DOUBLE_EQ(AdapterOf<MirrorSolid>(first)->CompareGeometry(plane.get(), &report.list), 2.0 / 3.0);
    ASSERT_EQ(report.Size(), 1);
    EXPECT_EQ(report.Label(0), L"M127");

    Feature(L"MirrorSolid1")->Values().Set("MirrorReference", static_cast<IDispatch*>(nullptr));
    auto none = ModelOf<modMirrorSolid>(L"MirrorSolid1");
    auto none2 = ModelOf<modMirrorSolid>(L"MirrorSolid1");
    EXPECT_DOUBLE_EQ(AdapterOf<MirrorSolid>(none)->CompareGeometry(none2.get(), nullptr), 1.0)
        << "-1 against -1 matches and no entity is compared";
}

} // namespace
