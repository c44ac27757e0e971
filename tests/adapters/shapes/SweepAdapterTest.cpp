/*
 * Checks how modKvSweep reads, writes, copies and compares a sweep, whose host values partly
 * decide which others are read at all. AddSweep lays down a profile sketch, a path sketch and the
 * feature that refers to both; a model read from it is compared with the stored values, the body's
 * volume or a second sweep. Several tests store a value the adapter is expected to skip, so that a
 * preset in the model shows the call was not made or not used. Failing host calls come from
 * HsFaults, armed before the read, write or comparison they should hit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ShapeAdapterTest.h"
#include "adapters/modKvSweep.h"
#include "model/modSweep.h"
#include "support/OwnedReport.h"

namespace {

using Entry = std::vector<std::wstring>;
// Not constexpr, because std::acos need not be usable in a constant expression.
const double kPi = std::acos(-1.0);
// Hides the kR of the included header inside this namespace. Both are 0.01, and a change here
// would affect the sweeps of these tests only.
constexpr double kR = 0.01;

class SweepAdapter : public ShapeAdapterTest {
protected:
    // Goes through IFeature so that a feature is always handed over as the same IDispatch pointer.
    static IDispatch* AsEntity(HsFeature* f) { return static_cast<IDispatch*>(static_cast<IFeature*>(f)); }
    // A circle profile across x at (x, y, z) and a straight path along x from there over length.
    static void AddSweep(HsPartBuilder& p, const std::wstring& name, const std::wstring& type, HsValues values,
                         double x, double y, double z, double length) {
        p.Sketch(name + L"Profile", [=](HsSketch& s) {
            s.SetTransform(HsFixtures::SketchPlane({x, y, z}, {1, 0, 0}));
            s.AddCurve(HsFixtures::Circle(0, 0, kR));
        });
        // Last is the sketch just added, so it has to be taken before the path sketch follows.
        values.Set("Profile", AsEntity(p.Last()));
        p.Sketch(name + L"Path", [=](HsSketch& s) {
            // The plane's origin stays at x = y = 0 and only its height is z, so the line's points
            // can use the part's x and y directly. The path thus starts at the centre of the
            // profile.
            s.SetTransform(HsFixtures::SketchPlane({0, 0, z}, {0, 0, 1}));
            HsCurveData line;
            line.points = {{x, y, 0}, {x + length, y, 0}};
            s.AddCurve(line);
        });
        values.Set("Path", AsEntity(p.Last()));
        p.Feature(name, type, values);
    }
    void MakeSweepPart(HsValues values, const std::wstring& type = L"Sweep") {
        // The default sweep runs at a height of 0.1 with a radius of 0.01. It clears the box, so
        // the volumes simply add up.
        MakeWrappedPart([&](HsPartBuilder& p) { AddSweep(p, L"Sweep1", type, values, 0.0, kY / 2, 0.1, 0.1); });
        // The flag is switched off after the build because body options enter the geometry score
        // only for features without it.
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
    // Param5 and Param15 are stored as true in each row, so a false means that the adapter did not
    // take them. Param18 is not stored: it follows from an edge guide curve or from Param17 being
    // 1, and it opens the way to Param15. For the row {1} that gives Param18 and Param15 true,
    // while Param19 and Param5 stay false.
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
        // The stored type is an edge, which would turn Param18 on if it were counted. The negative
        // count has to win over it.
        MakeSweepPart({{"GuideCurveCount", count}, {"GuideCurveTypes", std::vector<LONG>{1}}});
        auto model = Model<modSweep>(L"Sweep1");
        EXPECT_EQ(Of(model)->GetParam2().value, 0);
        EXPECT_TRUE(Of(model)->GetParam19().value);
        EXPECT_FALSE(Of(model)->GetParam18().value);
        model.reset();
    }
    MakeSweepPart({{"GuideCurveTypes", std::vector<LONG>{1}}});
    // A count that is fine is no help when the types cannot be read; the curve is dropped and the
    // number is 0.
    HsFaults::Instance().Arm("Sweep::GetGuideCurveTypes", 1);
    auto model = Model<modSweep>(L"Sweep1");
    EXPECT_EQ(Of(model)->GetParam2().value, 0);
}

TEST_F(SweepAdapter, ProfileSweptAlongItsPathIsFusedOrCut) {
    MakeSweepPart({});
    // A cylinder of radius 0.01 and length 0.1 adds pi * 0.0001 * 0.1, about 0.0000314.
    EXPECT_NEAR(Volume(), kBoxVolume + kPi * kR * kR * 0.1, 1e-9);
    // The path runs from x = -0.01 to 0.11 and so sticks out of the box at both ends. Only the
    // stretch inside, kX long, is removed.
    MakeWrappedPart([&](HsPartBuilder& p) { AddSweep(p, L"Cut1", L"SweepCut", {}, -0.01, kY / 2, kZ / 2, 0.12); });
    EXPECT_NEAR(Volume(), kBoxVolume - kPi * kR * kR * kX, 1e-9);
    part_->SetRollback(kvTreeBefore, L"Cut1");
    EXPECT_NEAR(Volume(), kBoxVolume, 1e-12);
}

TEST_F(SweepAdapter, Param15IsWrittenEvenWithoutParam18AndThinTypeOneGoesBackAsOne) {
    // Param15 is stored as true but neither Param17 nor a guide curve is given, so Param18 is off
    // and the model keeps false.
    MakeSweepPart({{"Thin", true}, {"ThinType", LONG(1)}, {"Thickness1", 0.001}, {"Param15", true}});
    auto model = Model<modSweep>(L"Sweep1");
    modKvSweep* a = Of(model);
    EXPECT_FALSE(a->GetParam18().value);
    EXPECT_FALSE(a->GetParam15().value) << "not read without Param18";
    // Host thin type 1 is held in two values, Param9 at 0 and Param16 true. The write has to join
    // them to 1 again.
    EXPECT_EQ(a->GetParam9().value, 0);
    EXPECT_TRUE(a->GetParam16().value);
    EXPECT_TRUE(a->WriteDefinition());
    // The false that was never read replaces the host's true, because the write does not ask for
    // Param18 first.
    EXPECT_FALSE(Feature(L"Sweep1")->Values().Bool("Param15", true));
    EXPECT_EQ(Feature(L"Sweep1")->Values().Long("ThinType"), 1);
}

TEST_F(SweepAdapter, SnapshotCopyFailedModifyAndRestoreKeepParam15) {
    // Param17 of 1 is needed here: it makes the adapter read Param15, and without that the
    // snapshot would hold false.
    MakeSweepPart({{"Param17", LONG(1)}, {"Param15", true}, {"Param4", true}});
    auto model = Model<modSweep>(L"Sweep1");
    auto snapshot = Model<modSweep>();
    Of(snapshot)->CopyParameters(model.get());
    auto replacement = Model<modSweep>();
    for (modKvSweep* r : {Of(replacement)}) {
        // Param4 is the one value the replacement really changes. Those given condition 7 tell the
        // copy to leave the model's own values, whatever the replacement holds.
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
    // The fault is spent on one call, so the second write below succeeds without a Clear.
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
    // The angle counts when both codes are 8 or 9, even if they differ. So 8 against 9 reports
    // code and angle, 8 against 0 only the code, and 9 against 9 only the angle.
    for (const Case& c : {Case{8, 9, {L"M224", L"M1170"}}, Case{8, 0, {L"M224"}}, Case{9, 9, {L"M1170"}}}) {
        SCOPED_TRACE(testing::Message() << c.code1 << " " << c.code2);
        auto a = Model<modSweep>();
        auto b = Model<modSweep>();
        Of(a)->SetParam3(modParam<short>(c.code1, 3));
        Of(b)->SetParam3(modParam<short>(c.code2, 3));
        // Set on b alone, so the angles differ in each case and a missing label means they were
        // not compared.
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
    // A difference in Param19 lowers the score but leaves no entry, so the score is the only place
    // where it can be seen.
    EXPECT_LT(Of(a)->CompareParameters(b.get(), &report.list), 1.0);
    EXPECT_EQ(report.Size(), 0);
}

TEST_F(SweepAdapter, GeometryComparesProfilePathGuideCurvesReferencesAndBodyOptions) {
    struct Case {
        const char* name;
        HsValues one, two;
        double z2; // the height at which the second sweep runs
        double score;
        std::vector<Entry> entries;
    };
    const HsValues references{{"StartConstraint", LONG(2)},
                              {"EndConstraint", LONG(2)},
                              {"Param22", LONG(2)},
                              {"StartReference", HsFixtures::FaceAt(kX / 2, kY / 2, kZ)},
                              {"EndReference", HsFixtures::EdgeAt(0, 0, kZ / 2)},
                              {"Param22Reference", HsFixtures::VertexAt(0, 0, 0)}};
    HsValues otherReferences = references;
    otherReferences.Set("StartReference", HsFixtures::FaceAt(kX / 2, kY / 2, 0));
    otherReferences.Set("Param22Reference", HsFixtures::VertexAt(kX, 0, 0));
    // The plain sweeps count 5 terms: the profile, three for the path and one for the body
    // options. Three references add type and shape each, which makes 11. With two shapes failing
    // that is 9/11, and a failing path placement alone gives 4/5.
    const Case cases[] = {
        // The profile, the path by type, sketch and placement, and the body options:
        // the sweeps above the box make a second solid, and the feature's own flag and
        // Param12 are off on both sides.
        {"the same profile and path", {}, {}, 0.1, 1.0, {}},
        // The same path sketch placed higher: the sketches agree, their placements do
        // not (the translations differ).
        {"a path placed elsewhere", {}, {}, 0.12, 4.0 / 5.0, {{L"-", L"-", L"M236", L"M422 M424"}}},
        // Each reference by type and shape: the start faces and the vertices differ.
        {"references of code 2", references, otherReferences, 0.1, 9.0 / 11.0,
         {{L"-", L"-", L"M240", L"M39"}, {L"-", L"-", L"M1152", L"M39"}}},
        {"references of other codes", references, [&] {
             // Only the second sweep's codes change. A reference needs code 2 on both sides, so
             // the differing face and vertex drop out and the score is back at 1.
             HsValues v = otherReferences;
             v.Set("StartConstraint", LONG(1));
             v.Set("EndConstraint", LONG(0));
             v.Set("Param22", LONG(0));
             return v;
         }(), 0.1, 1.0, {}},
        {"body options", {{"BodyOptionFlag", true}, {"BodyOptionCount", LONG(2)}},
         {{"BodyOptionFlag", false}}, 0.1, 4.0 / 5.0, {{L"M777", L"M776", L"M778", L""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeWrappedPart([&](HsPartBuilder& p) {
            AddSweep(p, L"Sweep1", L"Sweep", c.one, 0.0, kY / 2, 0.1, 0.1);
            AddSweep(p, L"Sweep2", L"Sweep", c.two, 0.0, kY / 2, c.z2, 0.1);
        });
        // AddSweep leaves the flag alone, so both sweeps need this for the body options to be
        // counted.
        for (const wchar_t* name : {L"Sweep1", L"Sweep2"})
            Feature(name)->SetFlag(false);
        auto one = Model<modSweep>(L"Sweep1");
        auto two = Model<modSweep>(L"Sweep2");
        OwnedReport report;
        EXPECT_DOUBLE_EQ(Of(one)->CompareGeometry(two.get(), &report.list), c.score);
        ASSERT_EQ(report.Size(), int(c.entries.size()));
        for (int i = 0; i < report.Size(); ++i)
            EXPECT_EQ(report.Entry(i), c.entries[size_t(i)]);
        // Compared with itself a sweep must reach 1 for each set of values, also where the pair
        // above does not.
        EXPECT_DOUBLE_EQ(Of(one)->CompareGeometry(one.get(), nullptr), 1.0);
    }
    // Models without a host feature compare only their (null) profiles.
    auto c1 = Model<modSweep>();
    auto c2 = Model<modSweep>();
    EXPECT_DOUBLE_EQ(Of(c1)->CompareGeometry(c2.get(), nullptr), 1.0);
}

TEST_F(SweepAdapter, GuideCurvesPairByPositionUnderTheirNumber) {
    std::vector<IDispatch*> guides;
    MakeWrappedPart([&](HsPartBuilder& p) {
        // Starts the list afresh, so that another run of the builder would not leave stale
        // pointers in front and number the sketches from 3.
        guides.clear();
        // Two sketches of one point each, at different places.
        for (double x : {0.3, 0.4}) {
            p.Sketch(L"Guide" + std::to_wstring(guides.size() + 1), [&](HsSketch& s) {
                s.SetTransform(TopFace());
                s.AddPoint({x, 0.3, 0});
                s.SetEntityData(kvSketchPoints, {x, 0.3, 0});
            });
            guides.push_back(AsEntity(p.Last()));
        }
        const std::vector<LONG> types{9, 9};
        AddSweep(p, L"Sweep1", L"Sweep", {{"GuideCurveTypes", types}, {"GuideEntities", guides}}, 0.0, kY / 2,
                 0.1, 0.1);
        // The second sweep names the first guide sketch twice: position 1 matches in full, and
        // position 2 sets the point at 0.4 against the one at 0.3.
        AddSweep(p, L"Sweep2", L"Sweep",
                 {{"GuideCurveTypes", types}, {"GuideEntities", std::vector<IDispatch*>{guides[0], guides[0]}}},
                 0.0, kY / 2, 0.1, 0.1);
    });
    auto one = Model<modSweep>(L"Sweep1");
    auto two = Model<modSweep>(L"Sweep2");
    OwnedReport report;
    // Profile, path (3), the first guide curves (3), the second by type and sketch.
    EXPECT_DOUBLE_EQ(Of(one)->CompareGeometry(two.get(), &report.list), 8.0 / 9.0);
    // The second pair agrees in type and fails on the sketch, and no placement is counted after
    // that, so it adds 2 terms and not 3: 1 + 3 + 3 + 2 = 9. The flag is not switched off here, so
    // body options add none.
    ASSERT_EQ(report.Size(), 1);
    EXPECT_EQ(report.Entry(0), (Entry{L"-", L"-", L"M239 [2]", L"M39"}));
}

TEST_F(SweepAdapter, WriteStopsAtAFailingPutWithTheCommittedValuesKept) {
    // Covers puts before and after Param4 as well as the final apply. Whatever was put by then,
    // the committed Param4 must stay false, as nothing counts before the apply succeeds.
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
    // What the read gives; each failing call changes what it and the reads it gates give.
    struct Read {
        // The initial values are what a read without failures gives; each case changes a copy of
        // them.
        short control = 8;
        double angle = 0.2;
        long param22 = 2;
        bool param5 = true, thin = true;
        short thinType = 3;
        double thickness1 = 0.001, thickness2 = 0.002;
        long param17 = 1;
        bool param15 = true, profile = true;
    };
    struct Case {
        const char* op;
        std::function<void(Read&)> change;
    };
    // A code whose own call fails becomes -1, as for the control code and the thin type. A code
    // that was not asked for, because Thin failed before it, stays 0. Failures also run down the
    // chain: without Param17 there is no Param15, and without a thin type Thickness2 stays 0 while
    // Thickness1 is still read.
    const Case cases[] = {
        {"Sweep::GetProfile", [](Read& r) { r.profile = false; }},
        {"IFeature::GetSpecificObject", [](Read& r) { r.profile = false; }},
        {"Sweep::GetGuideCurveTypes", [](Read&) {}},
        {"Sweep::GetControlCode", [](Read& r) { r.control = -1, r.angle = 0.0; }},
        {"Sweep::GetControlAngle", [](Read& r) { r.angle = 0.0; }},
        {"Sweep::GetParam22", [](Read& r) { r.param22 = 0; }},
        {"Sweep::GetParam5", [](Read& r) { r.param5 = false; }},
        {"Sweep::GetThin", [](Read& r) { r.thin = false, r.thinType = 0, r.thickness1 = r.thickness2 = 0.0; }},
        {"Sweep::GetThinType", [](Read& r) { r.thinType = -1, r.thickness2 = 0.0; }},
        {"Sweep::GetThickness2", [](Read& r) { r.thickness2 = 0.0; }},
        {"Sweep::GetParam17", [](Read& r) { r.param17 = 0, r.param15 = false; }},
        {"Sweep::GetParam15", [](Read& r) { r.param15 = false; }},
        {"IFeature::GetFlag", [](Read&) {}},
        {"IFeature::GetDefinition", [](Read& r) { r = Read{0, 0.0, 0, false, false, 0, 0.0, 0.0, 0, false, false}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        // The values are chosen to open the reads behind them: control code 8 for the angle, thin
        // type 3 for the second thickness, and Param17 of 1 for Param15.
        MakeSweepPart({{"ControlCode", LONG(8)}, {"ControlAngle", 0.2}, {"Param22", LONG(2)}, {"Param5", true},
                       {"Thin", true}, {"ThinType", LONG(3)}, {"Thickness1", 0.001}, {"Thickness2", 0.002},
                       {"Param17", LONG(1)}, {"Param15", true}});
        HsFaults::Instance().Arm(c.op, 1);
        auto model = Model<modSweep>(L"Sweep1");
        // Made with the fault not yet cleared. If the first model's read has spent it, this one
        // reads in full, and the comparisons below meet two unequal models.
        auto other = Model<modSweep>(L"Sweep1");
        Read expected;
        c.change(expected);
        modKvSweep* a = Of(model);
        EXPECT_EQ(a->GetParam2().value, 0);
        EXPECT_EQ(a->GetParam3().value, expected.control);
        // Exact equality is right for the doubles here, since stored values pass through without
        // arithmetic.
        EXPECT_EQ(a->GetControlAngle().value, expected.angle);
        EXPECT_EQ(a->GetParam22().value, expected.param22);
        EXPECT_EQ(a->GetParam5().value, expected.param5);
        EXPECT_EQ(a->GetParam8().value, expected.thin);
        EXPECT_EQ(a->GetParam9().value, expected.thinType);
        EXPECT_EQ(a->GetParam10().value, expected.thickness1);
        EXPECT_EQ(a->GetParam11().value, expected.thickness2);
        EXPECT_EQ(a->GetParam17().value, expected.param17);
        EXPECT_EQ(a->GetParam15().value, expected.param15);
        EXPECT_EQ(a->GetProfile() != nullptr, expected.profile);
        // No particular score is asked for, only that a comparison still gives one when a side is
        // partly read or a host call fails during it.
        EXPECT_GE(Of(model)->CompareParameters(other.get(), nullptr), 0.0);
        EXPECT_GE(Of(model)->CompareGeometry(other.get(), nullptr), 0.0);
        HsFaults::Instance().Clear();
        other.reset();
        model.reset();
    }
}

} // namespace
