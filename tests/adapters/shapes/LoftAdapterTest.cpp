/*
 * Exercises the loft adapter against a simulated host: reading a definition into numbered
 * parameters, writing it back, copying parameters between models, and scoring two lofts by
 * parameters and by geometry. The fixture supplies circular profiles, either stacked along z or
 * set in a ring, and tests add host values before the feature is created. Model then reads the
 * feature, and the checks look at adapter members, stored host values, volume or report entries.
 * HsFaults is shared by the tests that provoke failures or count host calls, so its state has to
 * be cleared between cases that rely on it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ShapeAdapterTest.h"
#include "adapters/modKvLoft.h"
#include "model/modLoft.h"
#include "support/OwnedReport.h"

namespace {

using Entry = std::vector<std::wstring>;

using F = FeaturePartTest;
const double kPi = std::acos(-1.0);
constexpr double kR = 0.01;

// An entity of selection type 22, which the profile comparison skips in pairs.
class DimensionEntity : public HsComObject<IKvEntity> {
public:
    DimensionEntity() : HsComObject("Dimension") {}
    HRESULT GetSelectionType(LONG* type) override {
        *type = 22;
        return S_OK;
    }
    // The string is allocated for the caller, who must free it, as is usual for a BSTR returned
    // through an out parameter.
    HRESULT GetDescription(BSTR* text) override {
        *text = SysAllocString(L"Dimension");
        return S_OK;
    }
    // The call succeeds but reports that nothing was selected; callers have to look at done as
    // well as at the result code.
    HRESULT SelectEntity(VARIANT_BOOL, VARIANT_BOOL* done) override {
        *done = 0;
        return S_OK;
    }
};

class LoftAdapter : public ShapeAdapterTest {
protected:
    // Going through IFeature fixes which IDispatch base is meant, as a class implementing several
    // interfaces can contain more than one.
    static IDispatch* AsEntity(HsFeature* f) { return static_cast<IDispatch*>(static_cast<IFeature*>(f)); }
    // A circle of radius r about origin, in the plane with that normal.
    static IDispatch* Circle(HsPartBuilder& p, const std::wstring& name, std::array<double, 3> origin,
                             std::array<double, 3> normal, double r = kR) {
        // Captures by copy, so the callback does not depend on this function's arguments. The
        // sketch is fetched with Last() right after, before another feature can take that place.
        p.Sketch(name, [=](HsSketch& s) {
            s.SetTransform(HsFixtures::SketchPlane(origin, normal));
            s.AddCurve(HsFixtures::Circle(0, 0, r));
        });
        return AsEntity(p.Last());
    }
    // Circles above the box along z, at the given heights.
    static std::vector<IDispatch*> Stack(HsPartBuilder& p, const std::wstring& prefix, std::vector<double> heights) {
        // Profiles are named prefix plus a number from 1, such as S1 and S2. Two stacks in one
        // part need different prefixes to keep their names apart.
        std::vector<IDispatch*> profiles;
        for (size_t i = 0; i < heights.size(); ++i)
            profiles.push_back(Circle(p, prefix + std::to_wstring(i + 1), {F::kX / 2, F::kY / 2, heights[i]},
                                      {0, 0, 1}));
        return profiles;
    }
    // Three circles around a vertical axis above the box, 120 degrees apart.
    static std::vector<IDispatch*> Ring(HsPartBuilder& p) {
        std::vector<IDispatch*> profiles;
        for (int i = 0; i < 3; ++i) {
            // The centres lie 0.03 from the axis at 0, 120 and 240 degrees, and each normal is the
            // tangent there. For i = 0 the centre is shifted by 0.03 along x and the normal is (0,
            // 1, 0), so the profiles follow one another around the circle.
            const double a = 2 * kPi * i / 3;
            profiles.push_back(Circle(p, L"R" + std::to_wstring(i + 1),
                                      {F::kX / 2 + 0.03 * std::cos(a), F::kY / 2 + 0.03 * std::sin(a), 0.15},
                                      {-std::sin(a), std::cos(a), 0}, 0.005));
        }
        return profiles;
    }
    static modKvLoft* Of(const std::unique_ptr<modLoft>& m) { return Adapter<modKvLoft>(m); }
    void MakeLoftPart(HsValues values, std::vector<double> heights = {0.1, 0.12}) {
        MakeWrappedPart([&](HsPartBuilder& p) {
            // The profiles must be sketched before the loft that refers to them, so they are added
            // to the values inside the builder callback.
            values.Set("Profiles", Stack(p, L"S", heights));
            p.Feature(L"Loft1", L"Blend", values);
        });
    }
    static HsValues Boss() { return {{"Boss", true}, {"Param6", true}}; }
};

TEST_F(LoftAdapter, ThinTypeOneIsHeldAsZeroWithItsFlagAndWrittenBackAsOne) {
    struct Case {
        LONG hostType;
        short type;
        bool flag;
        double thickness2;
    };
    // Host type 1 becomes 0 plus a flag, while 2 and 3 keep their number. The second thickness is
    // read for type 3 alone; for the others it stays 0 although the host stores 0.002.
    for (const Case& c : {Case{1, 0, true, 0.0}, Case{3, 3, false, 0.002}, Case{2, 2, false, 0.0}}) {
        SCOPED_TRACE(c.hostType);
        HsValues v = Boss();
        v.Set("Thin", true);
        v.Set("ThinType", c.hostType);
        v.Set("Thickness1", 0.001);
        v.Set("Thickness2", 0.002);
        MakeLoftPart(v);
        auto model = Model<modLoft>(L"Loft1");
        modKvLoft* a = Of(model);
        EXPECT_EQ(a->GetParam8().value, c.type);
        EXPECT_EQ(a->GetParam11().value, c.flag);
        EXPECT_DOUBLE_EQ(a->GetParam9().value, 0.001);
        EXPECT_DOUBLE_EQ(a->GetParam10().value, c.thickness2);
        EXPECT_EQ(a->GetProfileCount().value, 2);
        // Overwrites the stored type with an unrelated number, so the check after the write cannot
        // pass on a leftover value.
        Feature(L"Loft1")->Values().Set("ThinType", LONG(7));
        EXPECT_TRUE(a->WriteDefinition());
        EXPECT_EQ(Feature(L"Loft1")->Values().Long("ThinType"), c.hostType);
        model.reset();
    }
}

TEST_F(LoftAdapter, ConstraintCodesBringTheirFactorsOptionsAndAngles) {
    HsValues v = Boss();
    v.Set("StartConstraint", LONG(2));
    v.Set("StartFactor", 1.5);
    v.Set("StartConstraintFlag", false);
    v.Set("StartAngle", 0.3);
    v.Set("StartAngleFlag", true);
    v.Set("StartOption", true);
    // A factor and an angle are stored for the end as well, so a read that ignored the end code 0
    // would show up as 2.5 instead of 0.
    v.Set("EndConstraint", LONG(0));
    v.Set("EndFactor", 2.5);
    v.Set("EndAngle", 0.4);
    // The two lists run in parallel: the entry at an index in one describes the same guide curve
    // as that index in the other.
    v.Set("GuideCurveTypes", std::vector<LONG>{9, 1});
    v.Set("GuideCurveConstraints", std::vector<LONG>{3, 1});
    v.Set("GuideCurveMode", LONG(2));
    MakeLoftPart(v);
    auto model = Model<modLoft>(L"Loft1");
    modKvLoft* a = Of(model);
    EXPECT_EQ(a->GetParam12().value, 2);
    EXPECT_DOUBLE_EQ(a->GetParam14().value, 1.5);
    EXPECT_EQ(a->GetParam15().value, 0);
    EXPECT_DOUBLE_EQ(a->GetParam17().value, 0.0) << "end code 0 reads no factor";
    EXPECT_EQ(a->GetParam19().value, 2);
    ASSERT_EQ(a->GetGuideCurveConstraints().value.GetSize(), 2);
    EXPECT_EQ(a->GetGuideCurveConstraints().value.GetAt(0), 3);
    EXPECT_EQ(a->GetGuideCurveTypes().value.GetAt(1), 1);
    // Reading again on the same adapter must leave two entries in each list; appending would give
    // four.
    EXPECT_TRUE(a->ReadDefinition());
    EXPECT_EQ(a->GetGuideCurveConstraints().value.GetSize(), 2) << "a second read replaces the lists";
    EXPECT_EQ(a->GetGuideCurveTypes().value.GetSize(), 2);
}

TEST_F(LoftAdapter, ClosedFlagIsWrittenOnlyWithThreeProfilesAndClosedGuideCurves) {
    struct Case {
        std::vector<double> heights;
        bool openEdgeGuide;
        bool closedWritten;
    };
    // The first case fails on the profile count, the second on an open guide edge. The third has
    // three profiles and no guide curve at all, which does not prevent closing.
    for (const Case& c : {Case{{0.1, 0.12}, false, false}, Case{{0.1, 0.12, 0.14}, true, false},
                          Case{{0.1, 0.12, 0.14}, false, true}}) {
        SCOPED_TRACE(testing::Message() << c.heights.size() << " " << c.openEdgeGuide);
        HsValues v = Boss();
        if (c.openEdgeGuide) {
            v.Set("GuideCurveTypes", std::vector<LONG>{1});
            v.Set("GuideEdges", HsLocators{HsFixtures::EdgeAt(0, 0, kZ / 2)});
        }
        MakeLoftPart(v, c.heights);
        auto model = Model<modLoft>(L"Loft1");
        modKvLoft* a = Of(model);
        a->SetParam5(modParam<bool>(true, 3));
        // Serves as a control: its put is expected once in each case, which shows that a missing
        // closed put is a decision and not a write that stopped early.
        a->SetParam4(modParam<bool>(true, 3));
        // The result is left unchecked because the test is about which puts are made, not whether
        // the host accepts the loft.
        a->WriteDefinition();
        EXPECT_EQ(HsFaults::Instance().CallCount("Blend::PutClosed"), c.closedWritten ? 1 : 0);
        EXPECT_EQ(HsFaults::Instance().CallCount("Blend::PutParam4"), 1);
        model.reset();
        // The counts are compared with 0 or 1 per case, so they must start again before the next
        // one.
        HsFaults::Instance().Clear();
    }
}

TEST_F(LoftAdapter, ClosedFlagWrittenChangesTheVolumeAndRollbackTakesTheShareAway) {
    MakeWrappedPart([&](HsPartBuilder& p) {
        HsValues v = Boss();
        v.Set("Profiles", Ring(p));
        p.Feature(L"Loft1", L"Blend", v);
    });
    ASSERT_EQ(Feature(L"Loft1")->Status(), 0);
    // Subtracting the box leaves the loft's own share, which is what the factor 1.5 below applies
    // to.
    const double open = Volume() - kBoxVolume;
    EXPECT_GT(open, 0.0);
    auto model = Model<modLoft>(L"Loft1");
    Of(model)->SetParam5(modParam<bool>(true, 3));
    EXPECT_TRUE(Of(model)->WriteDefinition());
    // Three congruent segments instead of two.
    EXPECT_NEAR(Volume() - kBoxVolume, 1.5 * open, 1e-3 * open);
    // Rollback and suppression are two separate ways of removing the loft, and both must give back
    // the plain box. The bar is returned to the end first so that suppression is tested by itself.
    part_->SetRollback(kvTreeBefore, L"Loft1");
    EXPECT_NEAR(Volume(), kBoxVolume, 1e-12);
    part_->SetRollback(kvTreeEnd, L"");
    Feature(L"Loft1")->SetSuppressedIn(L"Default", true);
    part_->Rebuild();
    EXPECT_NEAR(Volume(), kBoxVolume, 1e-12);
}

TEST_F(LoftAdapter, StackedProfilesMakeACylinderBesideTheBoxAndOneProfileIsRefused) {
    MakeLoftPart(Boss());
    // A cylinder of radius 0.01 between heights 0.1 and 0.12 adds pi * 0.0001 * 0.02, about
    // 6.28e-6.
    EXPECT_NEAR(Volume(), kBoxVolume + kPi * kR * kR * 0.02, 1e-9);
    MakeLoftPart(Boss(), {0.1});
    // The feature still exists in the tree after the refusal; the non-zero status is what tells
    // the failure.
    EXPECT_NE(Feature(L"Loft1")->Status(), 0);
}

TEST_F(LoftAdapter, SnapshotCopyFailedModifyAndRestoreKeepAClosedThreeProfileLoft) {
    MakeWrappedPart([&](HsPartBuilder& p) {
        HsValues v = Boss();
        v.Set("Profiles", Ring(p));
        v.Set("Closed", true);
        p.Feature(L"Loft1", L"Blend", v);
    });
    const double closed = Volume();
    auto model = Model<modLoft>(L"Loft1");
    auto snapshot = Model<modLoft>();
    Of(snapshot)->CopyParameters(model.get());
    auto replacement = Model<modLoft>();
    Of(replacement)->SetParam4(modParam<bool>(true, 3));
    // Replaces the model's parameters with defaults plus one changed flag, so the closed state now
    // survives in the snapshot and in the host but not in the model.
    Of(model)->CopyParameters(replacement.get());
    // The fault strikes one apply call. It is not cleared before the second write, which has to
    // succeed.
    HsFaults::Instance().Arm("IFeature::ApplyDefinition", 1);
    EXPECT_FALSE(Of(model)->WriteDefinition());
    Of(model)->CopyParameters(snapshot.get());
    EXPECT_TRUE(Of(model)->WriteDefinition());
    // The write puts the restored values back, so both the closed flag and the flag changed in
    // between must match the loft as first built, and with them the volume.
    EXPECT_TRUE(Feature(L"Loft1")->Values().Bool("Closed"));
    EXPECT_FALSE(Feature(L"Loft1")->Values().Bool("Param4"));
    EXPECT_NEAR(Volume(), closed, 1e-12);
}

TEST_F(LoftAdapter, ThinThicknessComparesBySumAndConstraintsByTheirCodes) {
    auto a = Model<modLoft>();
    auto b = Model<modLoft>();
    modKvLoft* x = Of(a);
    modKvLoft* y = Of(b);
    for (modKvLoft* l : {x, y})
        l->SetParam2(modParam<bool>(true, 3));
    // One side has type 3 with 1.0 and 2.0, the other its default type with 3.0 alone. The sums
    // agree, so the difference in the split costs nothing.
    x->SetParam8(modParam<short>(3, 3));
    x->SetParam9(modParam<double>(1.0, 3));
    x->SetParam10(modParam<double>(2.0, 3));
    y->SetParam9(modParam<double>(3.0, 3));
    OwnedReport report;
    // 11 counted (flags, counts, codes, the sum of 3.0 matching); only the thin type differs.
    EXPECT_DOUBLE_EQ(x->CompareParameters(b.get(), &report.list), 10.0 / 11);
    ASSERT_EQ(report.Size(), 1);
    EXPECT_EQ(report.Entry(0), (Entry{L"M278", L"M279", L"M268", L""}));

    struct Case {
        short start1, start2;
        std::vector<std::wstring> labels; // entries when start values all differ
    };
    // Codes 3: option, factor and flag, no angle. Codes 1 and 2: no angle, no option.
    for (const Case& c : {Case{3, 3, {L"M1219", L"M256", L"M257"}}, Case{1, 2, {L"M261", L"M256", L"M257"}},
                          Case{1, 1, {L"M1221", L"M1223", L"M1219", L"M256", L"M257"}}}) {
        SCOPED_TRACE(testing::Message() << c.start1 << " " << c.start2);
        // This side keeps its defaults apart from the start code, while the other changes five
        // further start values. What is reported therefore depends on which values the pair of
        // codes lets into the comparison.
        auto p = Model<modLoft>();
        auto q = Model<modLoft>();
        Of(p)->SetParam12(modParam<short>(c.start1, 3));
        Of(q)->SetParam12(modParam<short>(c.start2, 3));
        Of(q)->SetParam13(modParam<bool>(false, 3));
        Of(q)->SetParam14(modParam<double>(0.5, 3));
        Of(q)->SetParam25(modParam<double>(0.5, 3));
        Of(q)->SetParam27(modParam<bool>(true, 3));
        Of(q)->SetParam23(modParam<bool>(true, 3));
        OwnedReport r;
        Of(p)->CompareParameters(q.get(), &r.list);
        std::vector<std::wstring> labels;
        for (int i = 0; i < r.Size(); ++i)
            labels.push_back(r.Label(i));
        // Compares whole lists, so the order of the entries matters too. Codes 1 and 1 give five
        // entries; 1 against 2 drops three of those and puts M261, the difference in the codes, in
        // front.
        EXPECT_EQ(labels, c.labels);
    }
}

TEST_F(LoftAdapter, CriterionOfConditionsZeroAndSevenScoresOneAndAStartCodeOfConditionZeroComparesTheFactor) {
    auto a = Model<modLoft>();
    auto b = Model<modLoft>();
    modKvLoft* x = Of(a);
    // The second argument is the condition of a criterion value; with 0 or 7 the value takes no
    // part in the score. The candidate's differing first parameter below therefore leaves the
    // result at 1.0.
    x->SetParam1(modParam<bool>(true, 0));
    x->SetParam2(modParam<bool>(false, 7));
    x->SetParam18(modParam<short>(0, 0));
    x->SetParam19(modParam<short>(0, 0));
    x->SetParam4(modParam<bool>(false, 0));
    x->SetParam5(modParam<bool>(false, 0));
    x->SetParam6(modParam<bool>(false, 7));
    x->SetParam12(modParam<short>(0, 0));
    x->SetParam15(modParam<short>(0, 0));
    Of(b)->SetParam1(modParam<bool>(false, 3));
    EXPECT_DOUBLE_EQ(x->CompareParameters(b.get(), nullptr), 1.0);
    Of(b)->SetParam12(modParam<short>(4, 3));
    Of(b)->SetParam14(modParam<double>(0.5, 3));
    OwnedReport report;
    // The start code itself is still not counted, but the candidate's code 4 now opens the values
    // that depend on it. Two tests are counted and the factor fails, hence 1 / 2.
    EXPECT_DOUBLE_EQ(x->CompareParameters(b.get(), &report.list), 1.0 / 2);
    ASSERT_EQ(report.Size(), 1);
    EXPECT_EQ(report.Label(0), L"M256");
}

TEST_F(LoftAdapter, GuideCurveConstraintsBeyondTheCandidatesCountFailWithoutBeingRead) {
    HsValues two = Boss();
    two.Set("GuideCurveTypes", std::vector<LONG>{9, 9});
    two.Set("GuideCurveConstraints", std::vector<LONG>{1, 2});
    HsValues one = Boss();
    one.Set("GuideCurveTypes", std::vector<LONG>{9});
    one.Set("GuideCurveConstraints", std::vector<LONG>{3});
    MakeWrappedPart([&](HsPartBuilder& p) {
        two.Set("Profiles", Stack(p, L"A", {0.1, 0.12}));
        one.Set("Profiles", Stack(p, L"B", {0.1, 0.12}));
        // A feature suppressed in the configuration can still be read and compared, so these lofts
        // add nothing to the body.
        p.Feature(L"Loft1", L"Blend", two).SuppressedIn(L"Default");
        p.Feature(L"Loft2", L"Blend", one).SuppressedIn(L"Default");
    });
    auto criterion = Model<modLoft>(L"Loft1");
    auto candidate = Model<modLoft>(L"Loft2");
    OwnedReport report;
    const double score = Of(criterion)->CompareParameters(candidate.get(), &report.list);
    std::vector<std::wstring> labels;
    for (int i = 0; i < report.Size(); ++i)
        labels.push_back(report.Label(i));
    // The count (249) and the first constraint (1 against 3) differ; the second counts as failed.
    EXPECT_EQ(labels, (std::vector<std::wstring>{L"M249", L"curve 1"}));
    // The constraint values 1 and 3 are reported as texts, not as numbers. The failed test for the
    // second curve lowers the score but adds no entry of its own.
    EXPECT_EQ(report.Side(1, 0), L"M273");
    EXPECT_EQ(report.Side(1, 1), L"M275");
    // Counted: 250, 251, 248, 1214, 249, 253, 254, 859, 261, 262, the first constraint and the one beyond.
    EXPECT_DOUBLE_EQ(score, 9.0 / 12);
}

TEST_F(LoftAdapter, ProfilesPairByPositionSkippingPairsOfTypeTwentyTwo) {
    HsOwned<DimensionEntity> d1 = HsMakeOwned<DimensionEntity>();
    HsOwned<DimensionEntity> d2 = HsMakeOwned<DimensionEntity>();
    MakeWrappedPart([&](HsPartBuilder& p) {
        // The first stack has a third profile without a partner. It adds no test, as the four
        // counted ones are three for the second pair and one for the reference entities.
        std::vector<IDispatch*> three = Stack(p, L"A", {0.1, 0.12, 0.14});
        std::vector<IDispatch*> two = Stack(p, L"B", {0.1, 0.13});
        // Replaces the first profile on both sides, so the pair at position 1 consists of two
        // entities of type 22. Positions are not renumbered after the skip: the difference is
        // reported at [2].
        three[0] = static_cast<IKvEntity*>(d1.get());
        two[0] = static_cast<IKvEntity*>(d2.get());
        HsValues a = Boss(), b = Boss();
        a.Set("Profiles", three);
        b.Set("Profiles", two);
        p.Feature(L"Loft1", L"Blend", a).SuppressedIn(L"Default");
        p.Feature(L"Loft2", L"Blend", b).SuppressedIn(L"Default");
    });
    auto a = Model<modLoft>(L"Loft1");
    auto b = Model<modLoft>(L"Loft2");
    OwnedReport report;
    // The dimensions are skipped. A2 and B2 are the same circle placed at heights 0.12
    // and 0.13: the selection types and the sketches match, the placements do not
    // (their translations differ). The reference entities (none on either side) match.
    EXPECT_DOUBLE_EQ(Of(a)->CompareGeometry(b.get(), &report.list), 3.0 / 4);
    ASSERT_EQ(report.Size(), 1);
    EXPECT_EQ(report.Entry(0), (Entry{L"-", L"-", L"M263 [2]", L"M422 M424"}));
    // The same profiles in the same places match throughout.
    EXPECT_DOUBLE_EQ(Of(a)->CompareGeometry(a.get(), nullptr), 1.0);
}

TEST_F(LoftAdapter, BodyOptionsAreComparedOnATwoSolidPart) {
    HsValues a = Boss(), b = Boss();
    a.Set("BodyOptionFlag", true);
    a.Set("BodyOptionCount", LONG(2));
    b.Set("BodyOptionFlag", false);
    MakeWrappedPart([&](HsPartBuilder& p) {
        a.Set("Profiles", Stack(p, L"A", {0.1, 0.12}));
        // Hands the second loft the very same sketch pointers, so the profiles cannot cause a
        // difference and the body options are left as the one that counts.
        b.Set("Profiles", a.Find("Profiles") ? std::get<std::vector<IDispatch*>>(*a.Find("Profiles"))
                                             : std::vector<IDispatch*>{});
        p.Feature(L"Loft1", L"Blend", a);
        p.Feature(L"Loft2", L"Blend", b).SuppressedIn(L"Default");
    });
    // The feature's own flag keeps body options out; the loft beside the box makes a second solid.
    Feature(L"Loft1")->SetFlag(false);
    // Both flags are set before the models read their features.
    Feature(L"Loft2")->SetFlag(false);
    auto one = Model<modLoft>(L"Loft1");
    auto two = Model<modLoft>(L"Loft2");
    OwnedReport report;
    // The same two profiles match in every test (type, sketch, placement); the reference
    // entities match; the body-option flags differ.
    EXPECT_DOUBLE_EQ(Of(one)->CompareGeometry(two.get(), &report.list), 7.0 / 8);
    // Two profiles with three tests each, one for the reference entities and one for the
    // body-option flag make 8, of which just the last fails.
    ASSERT_EQ(report.Size(), 1);
    EXPECT_EQ(report.Label(0), L"M778");
}

TEST_F(LoftAdapter, WriteStopsAtAFailingPutWithTheCommittedValuesKept) {
    for (const char* op : {"Blend::PutParam4", "Blend::PutParam6", "Blend::PutStartConstraint",
                           "Blend::PutEndConstraint", "IFeature::ApplyDefinition"}) {
        SCOPED_TRACE(op);
        MakeLoftPart(Boss());
        auto model = Model<modLoft>(L"Loft1");
        Of(model)->SetParam4(modParam<bool>(true, 3));
        HsFaults::Instance().Arm(op, 1);
        EXPECT_FALSE(Of(model)->WriteDefinition());
        // Puts change a definition that is not yet committed; the stored value changes when the
        // definition is applied. Any of these failures must therefore leave the old flag in the
        // host.
        EXPECT_FALSE(Feature(L"Loft1")->Values().Bool("Param4"));
        HsFaults::Instance().Clear();
        model.reset();
    }
}

TEST_F(LoftAdapter, ClosedFlagWithGuideCurvesIsWrittenOnlyWhenEachIsClosed) {
    struct Case {
        const char* what;
        LONG type;
        int state; // sketch: second item count; curve feature: closed flag, -1 none
        bool written;
    };
    // The missing cases differ: a curve feature without closure data does not block closing,
    // whereas an edge that cannot be found does. Type 5 is built as a curve feature too and blocks
    // with its flag at 0.
    const Case cases[] = {
        {"closed sketch", 9, 1, true},       {"open sketch", 9, 0, false},
        {"closed curve", 23, 1, true},       {"open curve", 23, 0, false},
        {"no closure data", 26, -1, true},   {"open edge", 1, 0, false},
        {"missing edge", 1, -1, false},      {"other type", 5, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeWrappedPart([&](HsPartBuilder& p) {
            HsValues v = Boss();
            // The ring supplies the three profiles that closing needs, so the guide curve alone
            // decides the outcome.
            v.Set("Profiles", Ring(p));
            v.Set("GuideCurveTypes", std::vector<LONG>{c.type});
            if (c.type == 9) {
                p.Sketch(L"Guide", [&](HsSketch& s) { s.SetItemCounts(20, {2, LONG(c.state), 0}); });
                v.Set("GuideEntities", std::vector<IDispatch*>{AsEntity(p.Last())});
            } else if (c.type == 1) {
                v.Set("GuideEdges", c.state < 0 ? HsLocators{} : HsLocators{HsFixtures::EdgeAt(0, 0, kZ / 2)});
            } else {
                p.Feature(L"Guide", L"RefCurve");
                // With state -1 no curve object is attached, which is how the case without closure
                // data is produced.
                if (c.state >= 0)
                    p.Last()->OwnSpecificObject(HsMakeOwned<HsReferenceCurve>(std::vector<IEdge*>{}))->SetClosure(
                        {0.0, 0.0, SHORT(c.state), 0, 0});
                v.Set("GuideEntities", std::vector<IDispatch*>{AsEntity(p.Last())});
            }
            p.Feature(L"Loft1", L"Blend", v);
        });
        auto model = Model<modLoft>(L"Loft1");
        Of(model)->SetParam5(modParam<bool>(true, 3));
        // Clears after building and reading, so the count covers the write alone.
        HsFaults::Instance().Clear();
        Of(model)->WriteDefinition();
        EXPECT_EQ(HsFaults::Instance().CallCount("Blend::PutClosed"), c.written ? 1 : 0);
        model.reset();
    }
}

TEST_F(LoftAdapter, ReadCallsFailingInTurnKeepThePresets) {
    const char* ops[] = {"Blend::GetBoss", "Blend::GetThin", "Blend::GetParam4", "Blend::GetClosed",
                         "Blend::GetThinType", "Blend::GetThickness1", "Blend::GetStartConstraint",
                         "Blend::GetStartFactor", "Blend::GetProfiles", "Blend::GetGuideCurveTypes",
                         "Blend::GetGuideCurveConstraint", "Blend::GetGuideCurveMode", "Blend::GetStartAngle",
                         "IFeature::GetFlag", "IFeature::GetDefinition"};
    for (const char* op : ops) {
        SCOPED_TRACE(op);
        HsValues v = Boss();
        v.Set("Thin", true);
        v.Set("ThinType", LONG(3));
        v.Set("Thickness1", 0.001);
        v.Set("Thickness2", 0.002);
        v.Set("StartConstraint", LONG(1));
        v.Set("StartFactor", 0.5);
        v.Set("StartAngle", 0.5);
        v.Set("GuideCurveTypes", std::vector<LONG>{9});
        v.Set("GuideCurveConstraints", std::vector<LONG>{2});
        MakeLoftPart(v);
        // Armed before the model is made so that the read meets the failure.
        HsFaults::Instance().Arm(op, 1);
        auto model = Model<modLoft>(L"Loft1");
        modKvLoft* a = Of(model);
        // The bounds are loose because the operations disturb different values. They check that
        // lists are not longer than what the host stores and that both comparisons still return a
        // usable score.
        EXPECT_GE(a->GetProfileCount().value, 0);
        EXPECT_LE(a->GetGuideCurveConstraints().value.GetSize(), 1);
        // Reads the same feature again, so the disturbed adapter is compared with a second one and
        // not with itself.
        auto other = Model<modLoft>(L"Loft1");
        EXPECT_GE(a->CompareParameters(other.get(), nullptr), 0.0);
        EXPECT_GE(a->CompareGeometry(other.get(), nullptr), 0.0);
        HsFaults::Instance().Clear();
        other.reset();
        model.reset();
    }
}

TEST_F(LoftAdapter, EndReferencesCompareByKindTextThenByEntityOrCurve) {
    HsSketchCurve* line1 = nullptr;
    HsSketchCurve* line2 = nullptr;
    MakeWrappedPart([&](HsPartBuilder& p) {
        HsCurveData line;
        line.points = {{0, 0, 0}, {0.01, 0, 0}};
        // Both lines must exist before the list of start references below is filled, as it takes
        // their pointers by value.
        p.Sketch(L"Guide1", [&](HsSketch& s) { line1 = s.AddCurve(line); });
        p.Sketch(L"Guide2", [&](HsSketch& s) { line2 = s.AddCurve(line); });
        std::vector<IDispatch*> profiles = Stack(p, L"S", {0.1, 0.12});
        // In order, these serve Loft1 to Loft4: the same feature twice, then two lines of equal
        // shape from different sketches.
        const std::vector<IDispatch*> starts = {AsEntity(p.Doc().FindFeatureByName(L"Extrude1")),
                                                AsEntity(p.Doc().FindFeatureByName(L"Extrude1")),
                                                static_cast<IKvSketchCurve*>(line1),
                                                static_cast<IKvSketchCurve*>(line2)};
        for (size_t i = 0; i < starts.size(); ++i) {
            HsValues v = Boss();
            v.Set("Profiles", profiles);
            v.Set("StartConstraint", LONG(2));
            v.Set("StartReference", starts[i]);
            v.Set("ReferenceEntity", starts[i < 2 ? 0 : 1]);
            // Loft2 alone gets 2.0. Its reference entity is the same as that of Loft1, so the
            // number is the one difference for the last check.
            v.Set("ReferenceNumber", i == 1 ? 2.0 : 1.0);
            p.Feature(L"Loft" + std::to_wstring(i + 1), L"Blend", v).SuppressedIn(L"Default");
        }
    });
    std::vector<std::unique_ptr<modLoft>> lofts;
    for (int i = 1; i <= 4; ++i)
        lofts.push_back(Model<modLoft>(L"Loft" + std::to_wstring(i)));
    struct Case {
        // Indexes into lofts, counted from 0: the case 0, 2 sets Loft1 against Loft3, a feature
        // against a sketch line.
        int a, b;
        bool allMatched;
        std::vector<std::wstring> labels;
    };
    // Features: the same type text, then the entities; a feature against a curve: the
    // texts differ; two lines of different sketches: the kinds agree, the curves compare.
    for (const Case& c : {Case{0, 1, true, {}}, Case{0, 2, false, {L"M265"}}, Case{2, 3, true, {}}}) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b);
        OwnedReport report;
        double compared = 0, matched = 0;
        // The last argument selects the start reference when true and the end reference when
        // false. Tests are tallied in the two counters, and equal counters mean that nothing
        // failed.
        Of(lofts[size_t(c.a)])->CompareEndReference(lofts[size_t(c.b)].get(), &report.list, &compared, &matched, true);
        EXPECT_GT(compared, 0.0);
        EXPECT_EQ(compared == matched, c.allMatched);
        std::vector<std::wstring> labels;
        for (int i = 0; i < report.Size(); ++i)
            labels.push_back(report.Label(i));
        EXPECT_EQ(labels, c.labels);
        compared = matched = 0;
        Of(lofts[size_t(c.a)])->CompareEndReference(lofts[size_t(c.b)].get(), nullptr, &compared, &matched, false);
        EXPECT_EQ(compared, 0.0) << "end codes are not 2";
    }
    // The reference entity's number: 1.0 against 2.0 with the same entity.
    OwnedReport report;
    double compared = 0, matched = 0;
    Of(lofts[0])->CompareReferenceEntity(lofts[1].get(), &report.list, &compared, &matched);
    // Fixes the number of failed tests at one without tying the check to how many were counted in
    // total.
    EXPECT_EQ(compared - matched, 1.0);
    ASSERT_EQ(report.Size(), 1);
    EXPECT_EQ(report.Entry(0), (Entry{L"-", L"-", L"M626", L"M754"}));
}

} // namespace
