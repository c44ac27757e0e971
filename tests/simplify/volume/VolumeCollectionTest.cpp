// The volume-based collection on parts that regenerate on the kernel: the measured
// changes, the strict test against factor x volume, the tree positionings it makes
// and where it leaves the tree.
#include <gtest/gtest.h>

#include <cmath>

#include "adapters/modKvChamfer.h"
#include "adapters/modKvFillet.h"
#include "addin/nrResourceGuard.h"
#include "model/modChamfer.h"
#include "model/modExtrude.h"
#include "model/modFillet.h"
#include "model/modRevolve.h"
#include "model/modVariableFillet.h"
#include "simplify/CollectSimplifiableFeatures.h"
#include "support/SimplifyPartTest.h"
#include "support/SmallFeatureCube.h"

namespace {

// Runs the volume-based collection on small parts and compares its records with volumes worked out
// by hand. Collect empties the fixture's results, makes the call and returns the number found, or
// -1 with the reason in error_. The tests then read records_ and, where the number of
// regenerations matters, the part's log of tree positions. One test skips the collection and calls
// the record builders directly.
constexpr double kPi = 3.14159265358979323846;

class VolumeCollection : public SimplifyPartTest {
protected:
    // selection is a list of type names, each followed by a comma, and chooses the features when
    // allTypes is false. The text is held in a local CString because the call takes its address.
    int Collect(double factor, bool allTypes, const wchar_t* selection) {
        ClearResults();
        const CString text(selection);
        return CollectSimplifiableFeatures(factor, allTypes, &text, 0, &records_, &error_, nullptr);
    }
    // Returned by reference so that a test can clear it after opening the part; what remains then
    // comes from the collection alone.
    std::vector<std::pair<LONG, std::wstring>>& Log() { return part_->TreePositionLog(); }
    int Positionings(LONG code) {
        int n = 0;
        for (const auto& p : Log())
            n += p.first == code ? 1 : 0;
        return n;
    }
    // A square of side 5 on the top of a cube of height h, standing up (Boss) or sunk in (Cut).
    static void Square(HsPartBuilder& p, const wchar_t* name, const wchar_t* type, double h, double depth) {
        // The square covers 25, so the volume added or removed is 25 times the depth, as long as a
        // cut stays inside the cube.
        p.Feature(name, type, {{"Depth1", depth}, {"EndCondition1", LONG(0)}})
            .ProfileSketch(std::wstring(name) + L"Sketch", [h](HsSketch& s) {
                // The sketch origin is the middle of the 10 by 10 top, so the rectangle runs from
                // 2.5 to 7.5 in both directions and stays clear of the edges.
                s.SetTransform(HsFixtures::SketchPlane({5, 5, h}, {0, 0, 1}));
                HsFixtures::Rectangle(s, -2.5, -2.5, 2.5, 2.5);
            });
    }
};

TEST_F(VolumeCollection, AThroughHoleMeasuresItsCylinder) {
    OpenBlock(1);
    EXPECT_EQ(Collect(0.1, false, L"SketchHole,HoleWzd,"), 1);
    EXPECT_EQ(error_, 0);
    ASSERT_EQ(records_.GetSize(), 1);
    // A radius of 0.5 through a height of 10 gives about 7.854. The record's limit is the volume
    // of the part with the hole in it, about 992.146, and not that volume times the factor.
    const double cylinder = kPi * 0.25 * 10.0;
    EXPECT_NEAR(records_.GetAt(0)->GetValue(), cylinder, 1e-9 * cylinder);
    EXPECT_NEAR(records_.GetAt(0)->GetLimit(), 1000.0 - cylinder, 1e-9 * 1000.0);
    EXPECT_STREQ(records_.GetAt(0)->GetCaption().GetString(), L"Volume change");
    EXPECT_STREQ(records_.GetAt(0)->GetTypeText().GetString(), L"Simple hole");
}

TEST_F(VolumeCollection, TheTestAgainstFactorTimesVolumeIsStrict) {
    // 999.999 + 100 (the pad) - 99.999 (the pocket): the part holds 1000.0.
    const double h = 9.99999;
    HsDocument* part = fx_->OpenPart(L"C:\\s\\Strict.krvprt", [h](HsPartBuilder& p) {
        p.Feature(L"Block", L"Base");
        Square(p, L"Pad1", L"Boss", h, 4.0);
        Square(p, L"Pocket1", L"Cut", h, 3.99996);
        for (const auto& f : p.Doc().Features())
            f->SetFlag(false);
    });
    part->SetGeometry(std::make_unique<HsBrepPartGeometry>(
        std::vector<HsBrepStep>{{L"Block", HsBrepSteps::Box(10, 10, h)}}));
    Activate(part);
    EXPECT_EQ(Collect(0.1, true, L""), 1);
    ASSERT_EQ(records_.GetSize(), 1);
    EXPECT_STREQ(records_.GetAt(0)->GetFeatureName().GetString(), L"Pocket1");
    EXPECT_NEAR(records_.GetAt(0)->GetValue(), 99.999, 1e-9);
    EXPECT_NEAR(records_.GetAt(0)->GetLimit(), 1000.0, 1e-9);
    EXPECT_STREQ(records_.GetAt(0)->GetTypeText().GetString(), L"Extruded cut");
}

TEST_F(VolumeCollection, ChosenFeaturesInARowShareTheirMeasurements) {
    OpenBlock(3);
    Log().clear();
    EXPECT_EQ(Collect(0.1, false, L"SketchHole,"), 3);
    // The volume after one hole serves as the volume before the next. Three holes in a row
    // therefore need one measurement before the first and one after each, four in all instead of
    // six.
    EXPECT_EQ(Positionings(kvTreeBefore), 1);
    EXPECT_EQ(Positionings(kvTreeAfter), 3);
    EXPECT_EQ(Log().back().first, kvTreeEnd);
}

TEST_F(VolumeCollection, AnUnchosenFeatureBetweenMakesAFreshMeasurement) {
    HsSmallFeatureBlock::Options o;
    o.kinds = {HsSmallFeatureBlock::Kind::SimpleHole, HsSmallFeatureBlock::Kind::Pad};
    OpenBlock(3, o); // Hole1, Pad2, Hole3
    Log().clear();
    EXPECT_EQ(Collect(0.1, false, L"SketchHole,"), 2);
    // Pad2 lies between the holes, so the volume after Hole1 is not the volume before Hole3. Each
    // hole needs its own pair of measurements.
    EXPECT_EQ(Positionings(kvTreeBefore), 2);
    EXPECT_EQ(Positionings(kvTreeAfter), 2);
    const double cylinder = kPi * 0.25 * 10.0;
    // Reusing the volume after Hole1 would mix the pad's volume into this change; a plain cylinder
    // shows that it was not reused.
    EXPECT_NEAR(records_.GetAt(1)->GetValue(), cylinder, 1e-9 * cylinder);
}

TEST_F(VolumeCollection, LeavesARolledBackTreeAsFound) {
    OpenBlock(3);
    part_->SetRollback(kvTreeBefore, L"Hole3");
    // The walk measures rolled-back features too.
    EXPECT_EQ(Collect(0.1, true, L""), 3);
    // An ASSERT, because the next line dereferences the pointer.
    ASSERT_NE(part_->RolledBackFrom(), nullptr);
    EXPECT_EQ(part_->RolledBackFrom()->Name(), L"Hole3");
}

TEST_F(VolumeCollection, ChoosesTypesByTheSelectionOrTheTypeList) {
    HsSmallFeatureBlock::Options o;
    o.kinds = {HsSmallFeatureBlock::Kind::SimpleHole, HsSmallFeatureBlock::Kind::WizardHole,
               HsSmallFeatureBlock::Kind::Pad, HsSmallFeatureBlock::Kind::Pocket};
    OpenBlock(4, o);
    struct Case {
        bool all;
        const wchar_t* selection;
        int found;
    };
    // The block has one feature of each of the four kinds. SketchHole alone is expected to find 2,
    // although HoleWzd is not named.
    for (const Case& c : {Case{true, L"", 4}, Case{false, L"SketchHole,", 2}, Case{false, L"Boss,Cut,", 2},
                          Case{false, L"Chamfer,", 0}, Case{false, L"Revolution,RevCut,", 0}}) {
        SCOPED_TRACE(c.selection);
        EXPECT_EQ(Collect(0.1, c.all, c.selection), c.found);
    }
}

TEST_F(VolumeCollection, RevolutionsAndAThinBossGetTheirModelsAndTypeTexts) {
    using namespace SmallFeatureCube;
    Activate(OpenSmallFeatureCube(*fx_, L"C:\\s\\Kinds.krvprt"));
    EXPECT_EQ(Collect(0.1, true, L""), 5);
    struct Row {
        const wchar_t* name;
        const wchar_t* type;
        double value;
    };
    // The rows stand in the order in which the records are expected, since they are compared by
    // index.
    const Row rows[] = {{L"Fillet1", L"Constant radius fillet", kFillet},
                        {L"Chamfer1", L"Angle-Distance Chamfer", kChamfer},
                        {L"Revolve1", L"Revolved boss", kRing},
                        {L"RevCut1", L"Revolved cut", kGroove},
                        {L"ThinPad1", L"Thin extruded boss", kPad}};
    ASSERT_EQ(records_.GetSize(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const nrAPSFeature* record = records_.GetAt(i);
        EXPECT_STREQ(record->GetFeatureName().GetString(), rows[i].name);
        EXPECT_STREQ(record->GetTypeText().GetString(), rows[i].type);
        EXPECT_NEAR(record->GetValue(), rows[i].value, 1e-6);
        // Every record carries the same limit, the volume of the whole part.
        EXPECT_NEAR(record->GetLimit(), kVolume, 1e-6);
    }
    // The type text does not show which model class was made, so the class is checked separately.
    EXPECT_NE(dynamic_cast<modBossRevolve*>(records_.GetAt(2)->GetModel()), nullptr);
    EXPECT_NE(dynamic_cast<modCutRevolve*>(records_.GetAt(3)->GetModel()), nullptr);
    EXPECT_NE(dynamic_cast<modBossThin*>(records_.GetAt(4)->GetModel()), nullptr);
}

TEST_F(VolumeCollection, BuildersNameTheCandidatesKind) {
    // The model has no host feature or document, so the builder can only go by what is set on the
    // adapter. With kind 0 it is the multi flag that leads to the multiple radius text.
    auto fillet = [](int kind, bool multi) {
        auto* m = new modFillet(nullptr, nullptr);
        auto* a = dynamic_cast<modKvFillet*>(m->GetAdapter());
        a->SetFilletType({kind, 3});
        a->SetMultiRadius({multi, 3});
        return m;
    };
    auto chamfer = [](int kind) {
        auto* m = new modChamfer(nullptr, nullptr);
        dynamic_cast<modKvChamfer*>(m->GetAdapter())->SetChamferType({kind, 3});
        return m;
    };
    using Builder = void (*)(const CString&, double, double, modFeature*, nrAPSFeatureArray*);
    struct Case {
        const wchar_t* type;
        Builder build;
        modFeature* model;
    };
    const Case cases[] = {
        {L"Multiple radius fillet", BuildFilletAPSFeature, fillet(0, true)},
        {L"Face fillet", BuildFilletAPSFeature, fillet(2, false)},
        {L"Variable radius fillet", BuildVariableFilletAPSFeature, new modVariableFillet(nullptr, nullptr)},
        {L"Angle-Distance Chamfer", BuildChamferAPSFeature, chamfer(1)},
        {L"Vertex", BuildChamferAPSFeature, chamfer(3)},
    };
    nrResourceGuard resources; // as the collections hold it
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ClearResults();
        c.build(L"Radius", 0.25, 1.5, c.model, &records_);
        ASSERT_EQ(records_.GetSize(), 1);
        const nrAPSFeature* record = records_.GetAt(0);
        // The record must hold the very model passed in, not a copy.
        EXPECT_EQ(record->GetModel(), c.model);
        EXPECT_STREQ(record->GetTypeText().GetString(), c.type);
        // Without a host feature the name stays empty.
        EXPECT_STREQ(record->GetFeatureName().GetString(), L"");
        EXPECT_STREQ(record->GetCaption().GetString(), L"Radius");
        // Exact comparison is right here: 0.25 and 1.5 have exact binary forms and are only handed
        // through.
        EXPECT_EQ(record->GetValue(), 0.25);
        EXPECT_EQ(record->GetLimit(), 1.5);
    }
}

TEST_F(VolumeCollection, WithoutAPartAnswersError25AndWithoutABody19) {
    app_->SetAssemblyMode(true);
    EXPECT_EQ(Collect(0.1, true, L""), -1);
    EXPECT_EQ(error_, 25);
    // Assembly mode has to be off before the second half, which needs the opened part to be the
    // work part.
    app_->SetAssemblyMode(false);
    // The part has a feature of a collectable type but no geometry, so the answer is an error and
    // not a count of 0.
    Activate(fx_->OpenPart(L"C:\\s\\Empty.krvprt", [](HsPartBuilder& p) { p.Feature(L"Hole1", L"SketchHole"); }));
    EXPECT_EQ(Collect(0.1, true, L""), -1);
    EXPECT_EQ(error_, 19);
}

} // namespace
