// The simplification driver over whole parts: its order, its error codes and factors,
// the reference size, the host preference it switches off, and the size maps.
#include <gtest/gtest.h>

#include <cmath>

#include "support/SimplifyPartTest.h"

namespace {

class SimplificationDriver : public SimplifyPartTest {
protected:
    // Small features of five types on a cube of volume 1000, in the tree's order
    // opposite to the driver's.
    void OpenMixedCube() {
        OpenCube({L"Pad1", L"Wizard1", L"Hole1", L"Chamfer1", L"Fillet1"}, [](HsPartBuilder& p) {
            p.Feature(L"Pad1", L"Boss", {{"Depth1", 0.5}, {"EndCondition1", LONG(0)}})
                .Feature(L"Wizard1", L"HoleWzd", {{"Type", LONG(0)}, {"Diameter", 0.5}, {"Depth", 1.0}})
                .Feature(L"Hole1", L"SketchHole", {{"Diameter", 0.5}, {"Depth", 1.0}})
                .Feature(L"Chamfer1", L"Chamfer", {{"Type", LONG(1)}, {"Distance0", 0.5}, {"Angle", 0.7}})
                .Feature(L"Fillet1", L"Fillet", {{"Kind", LONG(0)}, {"Radius", 0.5}});
        });
    }
};

TEST_F(SimplificationDriver, ListsCandidatesInItsFilterOrder) {
    OpenMixedCube();
    EXPECT_EQ(Run(1.0, 1.0, 1.0, 1.0, 0), 5);
    EXPECT_EQ(error_, 0);
    EXPECT_EQ(FeatureNames(),
              (std::vector<std::wstring>{L"Fillet1", L"Chamfer1", L"Hole1", L"Wizard1", L"Pad1"}));
    ASSERT_EQ(records_.GetSize(), 5);
    EXPECT_STREQ(records_.GetAt(0)->GetTypeText().GetString(), L"Constant radius fillet");
    EXPECT_STREQ(records_.GetAt(1)->GetTypeText().GetString(), L"Angle-Distance Chamfer");
    EXPECT_STREQ(records_.GetAt(2)->GetTypeText().GetString(), L"Simple hole");
    EXPECT_STREQ(records_.GetAt(3)->GetTypeText().GetString(), L"Legacy hole wizard hole");
    EXPECT_STREQ(records_.GetAt(4)->GetTypeText().GetString(), L"Extruded boss");
    EXPECT_STREQ(records_.GetAt(4)->GetFeatureName().GetString(), L"Pad1");
}

TEST_F(SimplificationDriver, FactorsOfZeroOrBelowSkipTheirFilters) {
    OpenMixedCube();
    struct Case {
        double fillet, chamfer, hole, extrusion;
        int flag;
        std::vector<std::wstring> found;
    };
    const Case cases[] = {
        {0.0, 0.0, 0.0, 0.0, 0, {}},
        {-1.0, -1.0, -1.0, -1.0, 0, {}},
        {NAN, 1.0, NAN, NAN, 0, {L"Chamfer1"}},
        {0.0, 0.0, 1.0, 0.0, 0, {L"Hole1", L"Wizard1"}},
        // The flag alone runs the extrusion filter with a limit of 0.0.
        {0.0, 0.0, 0.0, 0.0, 1, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.fillet, c.chamfer, c.hole, c.extrusion, c.flag), int(c.found.size()));
        EXPECT_EQ(error_, 0);
        EXPECT_EQ(FeatureNames(), c.found);
        // The maps were computed for the run and are gone after it.
        EXPECT_EQ(work_->GetFeatureSizeMap(), nullptr);
    }
}

TEST_F(SimplificationDriver, ReferenceSizeOfVolume1000IsOne) {
    OpenCube({L"Hole1", L"Hole2"}, [](HsPartBuilder& p) {
        p.Feature(L"Hole1", L"SketchHole", {{"Diameter", 2.0}}).Feature(L"Hole2", L"SketchHole", {{"Diameter", 2.1}});
    });
    EXPECT_EQ(Run(0.0, 0.0, 2.0, 0.0, 0), 1);
    ASSERT_EQ(records_.GetSize(), 1);
    EXPECT_NEAR(records_.GetAt(0)->GetLimit(), 2.0, 1e-12);
    EXPECT_STREQ(records_.GetAt(0)->GetCaption().GetString(), L"Diameter");
    // A second run computes the sizes afresh.
    EXPECT_EQ(Run(0.0, 0.0, 2.0, 0.0, 0), 1);
}

TEST_F(SimplificationDriver, WithoutAPartAnswersError25) {
    OpenMixedCube();
    app_->SetAssemblyMode(true);
    EXPECT_EQ(Run(1.0, 1.0, 1.0, 1.0, 0), -1);
    EXPECT_EQ(error_, 25);
    EXPECT_EQ(features_.GetSize(), 0);
    app_->SetAssemblyMode(false);
}

TEST_F(SimplificationDriver, SwitchesPreference77OffForTheRunAndBack) {
    OpenMixedCube();
    fx_->App().BoolPrefs()[77] = true;
    const size_t before = fx_->App().BoolPrefWrites().size();
    Run(1.0, 0.0, 0.0, 0.0, 0);
    const auto& writes = fx_->App().BoolPrefWrites();
    ASSERT_EQ(writes.size(), before + 2);
    EXPECT_EQ(writes[before], (std::pair<LONG, bool>(77, false)));
    EXPECT_EQ(writes[before + 1], (std::pair<LONG, bool>(77, true)));
    EXPECT_TRUE(fx_->App().BoolPrefs()[77]);
}

TEST_F(SimplificationDriver, RunsOnRealGeometryWithoutAModellingStep) {
    OpenBlock(4);
    Geometry().ResetCounters();
    EXPECT_EQ(Run(0.0, 0.0, 1.0, 0.0, 0), 4);
    EXPECT_EQ(Geometry().StepsRun(), 0);
    // One body: every reference size is 0.1 x the cube root of its volume.
    double mass[12] = {};
    ASSERT_TRUE(part_->Geometry()->MassProperties(mass));
    EXPECT_NEAR(records_.GetAt(0)->GetLimit(), 0.1 * std::cbrt(mass[3]), 1e-12);
}

} // namespace
