/*
 * Exercises reading, writing and comparing of a corner-breaking feature through its adapter. Tests
 * build a box part holding one or two such features, let Model read a feature by name, change
 * parameters on the adapter, then check the host's stored values, the resulting volume or a
 * comparison score. A score is the number of matching tests over the number counted, so expected
 * values are written as fractions. The HsFaults singleton is shared state: a fault armed before
 * Model hits the read, one armed after it hits the write or the comparison, and loops clear it
 * before the next case.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ShapeAdapterTest.h"
#include "adapters/modKvBreakCorner.h"
#include "model/modBreakCorner.h"
#include "support/OwnedReport.h"

namespace {

using F = FeaturePartTest;

// What bevelling (type 1) or rounding (type 2) the four corner edges along z by s takes away.
double CornerLoss(LONG type, double s) {
    // A bevel removes a triangle of area s * s / 2 from the cross-section; a rounding removes the
    // square s * s less a quarter circle of radius s. For s = 0.005 that is 1.25e-5 against about
    // 5.37e-6 per edge, before multiplying by the edge length.
    const double perEdge = type == 1 ? s * s / 2 : (1 - std::acos(-1.0) / 4) * s * s;
    return 4 * perEdge * F::kZ;
}

class BreakCornerAdapter : public ShapeAdapterTest {
protected:
    // The default locators are the four edges along z, which is where the expected entity count of
    // 4 comes from.
    static HsValues Corner(LONG type, double size, HsLocators entities = CornerEdges()) {
        return {{"CornerType", type}, {"Size", size}, {"Entities", entities}};
    }
    void MakeCornerPart(HsValues values) {
        MakeWrappedPart([&](HsPartBuilder& p) { p.Feature(L"Corner1", L"BreakCornerFeat", values); });
    }
    static modKvBreakCorner* Of(const std::unique_ptr<modBreakCorner>& m) { return Adapter<modKvBreakCorner>(m); }
};

TEST_F(BreakCornerAdapter, SizeIsReadIntoAndWrittenFromTheMemberOfTheCurrentType) {
    struct Case {
        LONG type;
        // The first two are the sizes expected after reading 0.005; written is the Size found in
        // the host after both members have been changed.
        double type1, type2, written;
    };
    // A type the host knows no size for is kept and written back without a size.
    for (const Case& c : {Case{1, 0.005, 0.0, 0.007}, Case{2, 0.0, 0.005, 0.008}, Case{3, 0.0, 0.0, 0.005}}) {
        SCOPED_TRACE(c.type);
        MakeCornerPart(Corner(c.type, 0.005));
        auto model = Model<modBreakCorner>(L"Corner1");
        modKvBreakCorner* a = Of(model);
        EXPECT_EQ(a->GetEntityCount().value, 4);
        EXPECT_EQ(a->GetCornerType().value, c.type);
        EXPECT_DOUBLE_EQ(a->GetValueForType1().value, c.type1);
        EXPECT_DOUBLE_EQ(a->GetValueForType2().value, c.type2);
        // Both members get different values, so the size that reaches the host tells which one was
        // used: 0.007 for type 1, 0.008 for type 2, and the old 0.005 when neither applies.
        a->SetValueForType1(modParam<double>(0.007, 3));
        a->SetValueForType2(modParam<double>(0.008, 3));
        EXPECT_TRUE(a->WriteDefinition());
        EXPECT_DOUBLE_EQ(Feature(L"Corner1")->Values().Double("Size"), c.written);
        EXPECT_EQ(Feature(L"Corner1")->Values().Long("CornerType"), c.type);
        model.reset();
    }
}

TEST_F(BreakCornerAdapter, CornerSizeWrittenChangesTheVolumeAndSnapshotRestoresIt) {
    for (LONG type : {1, 2}) {
        SCOPED_TRACE(type);
        MakeCornerPart(Corner(type, 0.005));
        EXPECT_NEAR(Volume(), kBoxVolume - CornerLoss(type, 0.005), 1e-9);
        auto model = Model<modBreakCorner>(L"Corner1");
        auto snapshot = Model<modBreakCorner>();
        // The snapshot has no feature behind it; it just carries parameter values from one moment
        // to a later restore.
        Of(snapshot)->CopyParameters(model.get());
        EXPECT_EQ(Of(snapshot)->GetEntityCount().value, 0) << "the host's count is not copied";
        modKvBreakCorner* a = Of(model);
        // Sets the member belonging to the type under test, since a value in the other one would
        // not be written.
        const auto setSize = [&](double s) {
            if (type == 1) a->SetValueForType1(modParam<double>(s, 3));
            else a->SetValueForType2(modParam<double>(s, 3));
        };
        setSize(0.01);
        EXPECT_TRUE(a->WriteDefinition());
        EXPECT_NEAR(Volume(), kBoxVolume - CornerLoss(type, 0.01), 1e-9);
        // A size the host refuses leaves a non-zero status: the write is false.
        setSize(0.0);
        EXPECT_FALSE(a->WriteDefinition());
        // Brings back the 0.005 read at the start. The snapshot's own entity count of 0 must not
        // come along, which the check for 4 below confirms.
        a->CopyParameters(snapshot.get());
        EXPECT_TRUE(a->WriteDefinition());
        EXPECT_NEAR(Volume(), kBoxVolume - CornerLoss(type, 0.005), 1e-9);
        EXPECT_EQ(a->GetEntityCount().value, 4);
        // Rolling back to before the feature leaves the plain box, so the whole loss must vanish;
        // the bar then returns to the end of the tree.
        part_->SetRollback(kvTreeBefore, L"Corner1");
        EXPECT_NEAR(Volume(), kBoxVolume, 1e-12);
        part_->SetRollback(kvTreeEnd, L"");
        model.reset();
        snapshot.reset();
    }
}

TEST_F(BreakCornerAdapter, CornersOfDifferentTypesCompareCountAndTypeButNoSize) {
    auto criterion = Model<modBreakCorner>();
    auto candidate = Model<modBreakCorner>();
    Of(candidate)->SetCornerType(modParam<long>(2, 3));
    Of(candidate)->SetValueForType2(modParam<double>(0.004, 3));
    Of(criterion)->SetValueForType1(modParam<double>(0.004, 3));
    OwnedReport report;
    // Two tests are counted, entity count (0 = 0) and type (1 by default against 2), giving 1 / 2.
    // The sizes are equal at 0.004 but earn nothing while the types differ.
    EXPECT_DOUBLE_EQ(Of(criterion)->CompareParameters(candidate.get(), &report.list), 0.5);
    ASSERT_EQ(report.Size(), 1);
    EXPECT_EQ(report.Entry(0), (std::vector<std::wstring>{L"M832", L"M831", L"M830", L""}));
    Of(candidate)->SetCornerType(modParam<long>(1, 3));
    Of(candidate)->SetValueForType1(modParam<double>(0.005, 3));
    report.Clear();
    // With both at type 1 the size joins in as a third test: count and type match, 0.004 against
    // 0.005 does not.
    EXPECT_DOUBLE_EQ(Of(criterion)->CompareParameters(candidate.get(), &report.list), 2.0 / 3);
    ASSERT_EQ(report.Size(), 1);
    EXPECT_EQ(report.Label(0), L"M837");
}

TEST_F(BreakCornerAdapter, EdgesComparedByPositionEachDifferingPairAddsAFailedTest) {
    const HsLocators first{HsFixtures::EdgeAt(0, 0, kZ / 2), HsFixtures::EdgeAt(kX, 0, kZ / 2),
                           HsFixtures::VertexAt(0, 0, 0)};
    const HsLocators second{HsFixtures::EdgeAt(0, 0, kZ / 2), HsFixtures::EdgeAt(kX, kY, kZ / 2)};
    MakeWrappedPart([&](HsPartBuilder& p) {
        // Type 3 leaves the body as it is, so both find the box's own edges.
        p.Feature(L"Corner1", L"BreakCornerFeat", Corner(3, 0.005, first));
        p.Feature(L"Corner2", L"BreakCornerFeat", Corner(3, 0.005, second));
    });
    auto one = Model<modBreakCorner>(L"Corner1");
    auto two = Model<modBreakCorner>(L"Corner2");
    OwnedReport report;
    // Edge count 2 = 2 and face count 0 = 0 match; the vertex is neither and is ignored.
    EXPECT_DOUBLE_EQ(Of(one)->CompareGeometry(two.get(), &report.list), 2.0 / 3);
    ASSERT_EQ(report.Size(), 1);
    // The first pair is the same edge and adds no test, otherwise the score would be 3 / 4. The
    // failing pair is reported with its position counted from 1.
    EXPECT_EQ(report.Entry(0), (std::vector<std::wstring>{L"-", L"-", L"M762<2>", L"M39"}));
    EXPECT_DOUBLE_EQ(Of(one)->CompareGeometry(one.get(), nullptr), 1.0);
}

TEST_F(BreakCornerAdapter, WriteStopsAtAFailingCallWithTheCommittedValuesKept) {
    for (const char* op : {"BreakCornerFeat::PutCornerType", "BreakCornerFeat::PutSize",
                           "IFeature::ApplyDefinition", "IFeature::GetStatus"}) {
        SCOPED_TRACE(op);
        MakeCornerPart(Corner(2, 0.005));
        auto model = Model<modBreakCorner>(L"Corner1");
        Of(model)->SetValueForType2(modParam<double>(0.01, 3));
        // Armed after the read, so the first call of this name made by the write is the one that
        // fails.
        HsFaults::Instance().Arm(op, 1);
        EXPECT_FALSE(Of(model)->WriteDefinition());
        // By the time the status is queried the definition has been applied, so the host already
        // holds 0.01 although the write reports false. The other three failures leave 0.005 in
        // place.
        const bool taken = std::string(op) == "IFeature::GetStatus";
        EXPECT_DOUBLE_EQ(Feature(L"Corner1")->Values().Double("Size"), taken ? 0.01 : 0.005);
        HsFaults::Instance().Clear();
        model.reset();
    }
}

TEST_F(BreakCornerAdapter, ReadWithoutItsInterfaceResetsToTheDefaults) {
    MakeCornerPart(Corner(2, 0.005));
    // Has to be armed before the model is made, because the definition is queried during that
    // read. Afterwards a write is refused, and even a comparison with itself scores 0.
    HsFaults::Instance().Arm(HsQueryOp(IID_IKvBreakCornerData), 1, HsFault::NullObject);
    auto model = Model<modBreakCorner>(L"Corner1");
    EXPECT_EQ(Of(model)->GetCornerType().value, 1);
    EXPECT_DOUBLE_EQ(Of(model)->GetValueForType2().value, 0.0);
    EXPECT_FALSE(Of(model)->WriteDefinition());
    EXPECT_DOUBLE_EQ(Of(model)->CompareGeometry(model.get(), nullptr), 0.0);
}

TEST_F(BreakCornerAdapter, ReadCallsFailingInTurnKeepThePresets) {
    struct Case {
        const char* op;
        long count;
        long type;
        double type2;
    };
    // One failed getter does not stop the others. If the type cannot be read it stays at the
    // preset 1, so the size does not land in the member for type 2 either.
    for (const Case& c : {Case{"BreakCornerFeat::GetEntities", 0, 2, 0.005},
                          Case{"BreakCornerFeat::GetCornerType", 4, 1, 0.0},
                          Case{"BreakCornerFeat::GetSize", 4, 2, 0.0}}) {
        SCOPED_TRACE(c.op);
        MakeCornerPart(Corner(2, 0.005));
        HsFaults::Instance().Arm(c.op, 1);
        auto model = Model<modBreakCorner>(L"Corner1");
        EXPECT_EQ(Of(model)->GetEntityCount().value, c.count);
        EXPECT_EQ(Of(model)->GetCornerType().value, c.type);
        EXPECT_DOUBLE_EQ(Of(model)->GetValueForType2().value, c.type2);
        HsFaults::Instance().Clear();
        model.reset();
    }
}

TEST_F(BreakCornerAdapter, RefusedSelectionAccessComparesNoEntity) {
    MakeWrappedPart([&](HsPartBuilder& p) {
        p.Feature(L"Corner1", L"BreakCornerFeat", Corner(3, 0.005));
        p.Feature(L"Corner2", L"BreakCornerFeat", Corner(3, 0.005, {HsFixtures::EdgeAt(0, 0, kZ / 2)}));
    });
    auto one = Model<modBreakCorner>(L"Corner1");
    auto two = Model<modBreakCorner>(L"Corner2");
    for (int side : {1, 2}) {
        SCOPED_TRACE(side);
        // The second argument is the number of the call that fails, so the refusal strikes the
        // first access in one round and the second in the other. Either way no difference is
        // reported, although the edge counts differ.
        HsFaults::Instance().Arm("IKvFeatureDefinition::AccessSelections", side);
        OwnedReport report;
        EXPECT_DOUBLE_EQ(Of(one)->CompareGeometry(two.get(), &report.list), 1.0);
        EXPECT_EQ(report.Size(), 0);
        HsFaults::Instance().Clear();
    }
    // Edge counts 4 and 1 differ, face counts agree, the first edges are the same.
    EXPECT_DOUBLE_EQ(Of(one)->CompareGeometry(two.get(), nullptr), 1.0 / 2);
}

} // namespace
