#include <gtest/gtest.h>

#include <cmath>

#include "ShapeAdapterTest.h"
#include "adapters/modKvSweep.h"
#include "model/modSweep.h"
#include "support/MathConstants.h"
#include "support/OwnedReport.h"

namespace {

using Entry = std::vector<std::wstring>;

class SweepAdapter : public ShapeAdapterTest {
protected:
    static IDispatch* AsEntity(HsFeature* f) { return static_cast<IDispatch*>(static_cast<IFeature*>(f)); }
    // A circle profile across x at (x, y, z) and a straight path along x from there over length.
    static void AddSweep(HsPartBuilder& p, const std::wstring& name, const std::wstring& type, HsValues values,
                         double x, double y, double z, double length) {
        p.Sketch(name + L"Profile", [=](HsSketch& s) {
            s.SetTransform(HsFixtures::SketchPlane({x, y, z}, {1, 0, 0}));
            s.AddCurve(HsFixtures::Circle(0, 0, kR));
        });
        values.Set("Profile", AsEntity(p.Last()));
        p.Sketch(name + L"Path", [=](HsSketch& s) {
            s.SetTransform(HsFixtures::SketchPlane({0, 0, z}, {0, 0, 1}));
            HsCurveData line;
            line.points = {{x, y, 0}, {x + length, y, 0}};
            s.AddCurve(line);
        });
        values.Set("Path", AsEntity(p.Last()));
        p.Feature(name, type, values);
    }
    void MakeSweepPart(HsValues values, const std::wstring& type = L"Sweep") {
        MakeWrappedPart([&](HsPartBuilder& p) { AddSweep(p, L"Sweep1", type, values, 0.0, kY / 2, 0.1, 0.1); });
        Feature(L"Sweep1")->SetFlag(false);
    }
    static modKvSweep* Of(const std::unique_ptr<modSweep>& m) { return Adapter<modKvSweep>(m); }
};

TEST_F(SweepAdapter, GuideCurvesDecideWhichFlagsAreRead) {
    struct Case {
        std::vector<LONG> guideTypes;
        LONG param17;
        bool param19, param5, param18, param15;
    };
    const Case cases[] = {
        {{}, 0, true, true, false, false},   // no guide curves: Param19 and Param5
        {{9}, 0, false, false, false, false}, // a sketch guide curve: Param5 not read
        {{1}, 0, false, false, true, true},   // an edge guide curve: Param18 and Param15
        {{}, 1, true, true, true, true},      // code 17 of 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.guideTypes.size() << " " << c.param17);
        HsValues v{{"Param5", true}, {"Param15", true}, {"Param17", c.param17}, {"GuideCurveTypes", c.guideTypes}};
        MakeSweepPart(v);
        auto model = Model<modSweep>(L"Sweep1");
        modKvSweep* a = Of(model);
        EXPECT_EQ(a->GetParam2().value, short(c.guideTypes.size()));
        EXPECT_EQ(a->GetParam19().value, c.param19);
        EXPECT_EQ(a->GetParam5().value, c.param5);
        EXPECT_EQ(a->GetParam18().value, c.param18);
        EXPECT_EQ(a->GetParam15().value, c.param15);
        EXPECT_NE(a->GetProfile(), nullptr);
        model.reset();
    }
}

TEST_F(SweepAdapter, GuideCurveCountTheHostDoesNotDeliverMeansNone) {
    for (LONG count : {-1, -5}) {
        SCOPED_TRACE(count);
        MakeSweepPart({{"GuideCurveCount", count}, {"GuideCurveTypes", std::vector<LONG>{1}}});
        auto model = Model<modSweep>(L"Sweep1");
        EXPECT_EQ(Of(model)->GetParam2().value, 0);
        EXPECT_TRUE(Of(model)->GetParam19().value);
        EXPECT_FALSE(Of(model)->GetParam18().value);
        model.reset();
    }
    MakeSweepPart({{"GuideCurveTypes", std::vector<LONG>{1}}});
    HsFaults::Instance().Arm("Sweep::GetGuideCurveTypes", 1);
    auto model = Model<modSweep>(L"Sweep1");
    EXPECT_EQ(Of(model)->GetParam2().value, 0);
}

TEST_F(SweepAdapter, ProfileSweptAlongItsPathIsFusedOrCut) {
    MakeSweepPart({});
    EXPECT_NEAR(Volume(), kBoxVolume + kPi * kR * kR * 0.1, 1e-9);
    MakeWrappedPart([&](HsPartBuilder& p) { AddSweep(p, L"Cut1", L"SweepCut", {}, -0.01, kY / 2, kZ / 2, 0.12); });
    EXPECT_NEAR(Volume(), kBoxVolume - kPi * kR * kR * kX, 1e-9);
    part_->SetRollback(kvTreeBefore, L"Cut1");
    EXPECT_NEAR(Volume(), kBoxVolume, 1e-12);
}

TEST_F(SweepAdapter, Param15IsWrittenEvenWithoutParam18AndThinTypeOneGoesBackAsOne) {
    MakeSweepPart({{"Thin", true}, {"ThinType", LONG(1)}, {"Thickness1", 0.001}, {"Param15", true}});
    auto model = Model<modSweep>(L"Sweep1");
    modKvSweep* a = Of(model);
    EXPECT_FALSE(a->GetParam18().value);
    EXPECT_FALSE(a->GetParam15().value) << "not read without Param18";
    EXPECT_EQ(a->GetParam9().value, 0);
    EXPECT_TRUE(a->GetParam16().value);
    EXPECT_TRUE(a->WriteDefinition());
    EXPECT_FALSE(Feature(L"Sweep1")->Values().Bool("Param15", true));
    EXPECT_EQ(Feature(L"Sweep1")->Values().Long("ThinType"), 1);
}

TEST_F(SweepAdapter, SnapshotCopyFailedModifyAndRestoreKeepParam15) {
    MakeSweepPart({{"Param17", LONG(1)}, {"Param15", true}, {"Param4", true}});
    auto model = Model<modSweep>(L"Sweep1");
    auto snapshot = Model<modSweep>();
    Of(snapshot)->CopyParameters(model.get());
    auto replacement = Model<modSweep>();
    for (modKvSweep* r : {Of(replacement)}) {
        r->SetParam4(modParam<bool>(false, 3));
        r->SetParam15(modParam<bool>(false, 7));
        r->SetParam3(modParam<short>(0, 7));
        r->SetParam8(modParam<bool>(false, 7));
        r->SetParam12(modParam<bool>(false, 7));
        r->SetParam5(modParam<bool>(false, 7));
        r->SetParam6(modParam<short>(0, 7));
        r->SetParam7(modParam<short>(0, 7));
        r->SetParam14(modParam<bool>(false, 7));
    }
    Of(model)->CopyParameters(replacement.get());
    HsFaults::Instance().Arm("IFeature::ApplyDefinition", 1);
    EXPECT_FALSE(Of(model)->WriteDefinition());
    Of(model)->CopyParameters(snapshot.get());
    EXPECT_TRUE(Of(model)->WriteDefinition());
    EXPECT_TRUE(Feature(L"Sweep1")->Values().Bool("Param15"));
    EXPECT_TRUE(Feature(L"Sweep1")->Values().Bool("Param4"));
}

TEST_F(SweepAdapter, ControlAngleOnlyBetweenCodesEightAndNineAndParam19NeverReported) {
    struct Case {
        short code1, code2;
        std::vector<std::wstring> labels;
    };
    for (const Case& c : {Case{8, 9, {L"M224", L"M1170"}}, Case{8, 0, {L"M224"}}, Case{9, 9, {L"M1170"}}}) {
        SCOPED_TRACE(testing::Message() << c.code1 << " " << c.code2);
        auto a = Model<modSweep>();
        auto b = Model<modSweep>();
        Of(a)->SetParam3(modParam<short>(c.code1, 3));
        Of(b)->SetParam3(modParam<short>(c.code2, 3));
        Of(b)->SetParam23(modParam<double>(0.2, 3));
        OwnedReport report;
        Of(a)->CompareParameters(b.get(), &report.list);
        std::vector<std::wstring> labels;
        for (int i = 0; i < report.Size(); ++i)
            labels.push_back(report.Label(i));
        EXPECT_EQ(labels, c.labels);
    }
    auto a = Model<modSweep>();
    auto b = Model<modSweep>();
    Of(b)->SetParam19(modParam<bool>(true, 3));
    OwnedReport report;
    EXPECT_LT(Of(a)->CompareParameters(b.get(), &report.list), 1.0);
    EXPECT_EQ(report.Size(), 0);
}

TEST_F(SweepAdapter, GeometryComparesProfilePathAndEndReferences) {
    MakeWrappedPart([&](HsPartBuilder& p) {
        AddSweep(p, L"Sweep1", L"Sweep", {}, 0.0, kY / 2, 0.1, 0.1);
        AddSweep(p, L"Sweep2", L"Sweep", {}, 0.0, kY / 2, 0.1, 0.1);
    });
    auto one = Model<modSweep>(L"Sweep1");
    auto two = Model<modSweep>(L"Sweep2");
    OwnedReport report;
    const double score = Of(one)->CompareGeometry(two.get(), &report.list);
    EXPECT_LT(score, 1.0) << "the paths are two sketch features of different names";
    EXPECT_GT(score, 0.0);
    EXPECT_DOUBLE_EQ(Of(one)->CompareGeometry(one.get(), nullptr), 1.0);
    // Models without a host feature compare only their (null) profiles.
    auto c1 = Model<modSweep>();
    auto c2 = Model<modSweep>();
    EXPECT_DOUBLE_EQ(Of(c1)->CompareGeometry(c2.get(), nullptr), 1.0);
}

TEST_F(SweepAdapter, WriteStopsAtAFailingPutWithTheCommittedValuesKept) {
    for (const char* op : {"Sweep::PutControlCode", "Sweep::PutParam4", "Sweep::PutParam5",
                           "Sweep::PutStartConstraint", "Sweep::PutEndConstraint", "Sweep::PutParam15",
                           "Sweep::PutParam14", "IFeature::ApplyDefinition"}) {
        SCOPED_TRACE(op);
        MakeSweepPart({});
        auto model = Model<modSweep>(L"Sweep1");
        Of(model)->SetParam4(modParam<bool>(true, 3));
        HsFaults::Instance().Arm(op, 1);
        EXPECT_FALSE(Of(model)->WriteDefinition());
        EXPECT_FALSE(Feature(L"Sweep1")->Values().Bool("Param4"));
        HsFaults::Instance().Clear();
        model.reset();
    }
}

TEST_F(SweepAdapter, ReadCallsFailingInTurnKeepThePresets) {
    const char* ops[] = {"Sweep::GetProfile", "Sweep::GetGuideCurveTypes", "Sweep::GetControlCode",
                         "Sweep::GetControlAngle", "Sweep::GetParam22", "Sweep::GetParam5", "Sweep::GetThin",
                         "Sweep::GetThinType", "Sweep::GetThickness2", "Sweep::GetParam17", "Sweep::GetParam15",
                         "IFeature::GetSpecificObject", "IFeature::GetFlag", "IFeature::GetDefinition"};
    for (const char* op : ops) {
        SCOPED_TRACE(op);
        MakeSweepPart({{"ControlCode", LONG(8)}, {"ControlAngle", 0.2}, {"Thin", true}, {"ThinType", LONG(3)},
                       {"Thickness1", 0.001}, {"Thickness2", 0.002}, {"Param17", LONG(1)}, {"Param15", true}});
        HsFaults::Instance().Arm(op, 1);
        auto model = Model<modSweep>(L"Sweep1");
        auto other = Model<modSweep>(L"Sweep1");
        EXPECT_GE(Of(model)->GetParam2().value, 0);
        EXPECT_GE(Of(model)->CompareParameters(other.get(), nullptr), 0.0);
        EXPECT_GE(Of(model)->CompareGeometry(other.get(), nullptr), 0.0);
        HsFaults::Instance().Clear();
        other.reset();
        model.reset();
    }
}

} // namespace
