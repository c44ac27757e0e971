// The chamfer adapter on chamfers the kernel builds: reads per type, the writes,
// copies, the three comparisons and the volume a Modify changes.
#include <cmath>

#include "adapters/modKvChamfer.h"
#include "model/modChamfer.h"
#include "support/AdapterPartTest.h"
#include "support/BodyDiffSeam.h"

namespace {

using Entry = std::vector<std::wstring>;

// Leg length used by the edge chamfers and most criteria here. A corner cut with legs d removes d
// * d / 2 of the section, so 0.005 takes 1.25e-5 per corner, and doubling it takes four times
// that.
constexpr double kD = 0.005;

// One row of the read table: the stored type and equal flag, and what the six getters must then
// answer. The order of expected is fixed by the indices used in the test's checks, so a new value
// must be added in both places.
struct ChamferRead {
    const char* name;
    LONG type;
    bool equal;
    // angle, distance 1, 2, vertex distance 1, 2, 3 as read
    double expected[6];
};

class ChamferAdapterTest : public AdapterPartTest {
protected:
    // A chamfer with every value set, so a read shows which ones its type takes.
    HsValues AllValues(LONG type, bool equal) {
        // The six numbers all differ, and the two options are opposite, so a getter that reads the
        // wrong key fails the exact comparison instead of passing by chance.
        return {{"Type", type},           {"Angle", 0.7},           {"Distance0", 0.001},
                {"Distance1", 0.002},     {"VertexDistance0", 0.003}, {"VertexDistance1", 0.004},
                {"VertexDistance2", 0.006}, {"EqualDistance", equal}, {"Param9", true},
                {"Param10", false}};
    }
    // Both distances are stored as the same d with equal distances on, so the cut section is a
    // right triangle with two equal legs. FlagsA runs parallel to ListA, one value per corner
    // edge.
    HsDocument* EdgeChamfer(LONG type, double d) {
        return MakeWrappedPart(
            [&](HsPartBuilder& p) {
                p.Feature(L"Chamfer1", L"Chamfer",
                          {{"Type", type},
                           {"Angle", M_PI / 4},
                           {"Distance0", d},
                           {"Distance1", d},
                           {"EqualDistance", true},
                           {"Param9", true},
                           {"Param10", false},
                           {"ListA", CornerEdges()},
                           {"FlagsA", std::vector<LONG>{1, 0, 1, 0}}});
            });
    }
};

TEST_F(ChamferAdapterTest, ReadsTheValuesOfEachType) {
    // Where equal distances is on, the later distances repeat the first and the stored ones are
    // ignored: type 2 reads 0.001 twice although 0.002 is stored, and type 3 reads 0.003 three
    // times instead of 0.004 and 0.006. Values that do not belong to the type read as 0, which is
    // why type 42 answers six zeros.
    const ChamferRead cases[] = {
        {"angle-distance", 1, false, {0.7, 0.001, 0, 0, 0, 0}},
        {"distance-distance", 2, false, {0, 0.001, 0.002, 0, 0, 0}},
        {"equal distances", 2, true, {0, 0.001, 0.001, 0, 0, 0}},
        {"vertex", 3, false, {0, 0, 0, 0.003, 0.004, 0.006}},
        {"equal vertex", 3, true, {0, 0, 0, 0.003, 0.003, 0.003}},
        {"one distance", 18, false, {0, 0.001, 0, 0, 0, 0}},
        {"one vertex distance", 19, false, {0, 0, 0, 0.003, 0, 0}},
        {"unknown type", 42, false, {0, 0, 0, 0, 0, 0}},
    };
    for (const ChamferRead& c : cases) {
        SCOPED_TRACE(c.name);
        HsDocument* part = MakeWrappedPart([&](HsPartBuilder& p) { p.Feature(L"Chamfer1", L"Chamfer", AllValues(c.type, c.equal)); });
        auto model = ModelOf<modChamfer>(L"Chamfer1", part);
        modKvChamfer* a = Adapter<modKvChamfer>(model);
        // The type itself comes through unchanged even when it is unknown, so 42 is reported as 42
        // while its values stay 0.
        EXPECT_EQ(a->GetChamferType().value, c.type);
        EXPECT_EQ(a->GetAngle().value, c.expected[0]);
        EXPECT_EQ(a->GetDistance1().value, c.expected[1]);
        EXPECT_EQ(a->GetDistance2().value, c.expected[2]);
        EXPECT_EQ(a->GetVertexDistance1().value, c.expected[3]);
        EXPECT_EQ(a->GetVertexDistance2().value, c.expected[4]);
        EXPECT_EQ(a->GetVertexDistance3().value, c.expected[5]);
        // Equal distances is read for types 2 and 3 only.
        EXPECT_EQ(a->GetEqualDistance().value, (c.type == 2 || c.type == 3) && c.equal);
        // The two options do not depend on the type: they are read for all eight rows, the unknown
        // type included.
        EXPECT_TRUE(a->GetParam9().value);
        EXPECT_FALSE(a->GetParam10().value);
    }
}

TEST_F(ChamferAdapterTest, WithoutTheExtendedInterfaceEqualDistancesKeepsItsValue) {
    MakeWrappedPart([&](HsPartBuilder& p) { p.Feature(L"Chamfer1", L"Chamfer", AllValues(2, true)); });
    auto model = ModelOf<modChamfer>(L"Chamfer1");
    modKvChamfer* a = Adapter<modKvChamfer>(model);
    // The flag must be true before the interface is taken away; otherwise the later check that it
    // kept its value would prove nothing.
    ASSERT_TRUE(a->GetEqualDistance().value);
    // The fault has to cover both the second read of this adapter and the first read of the fresh
    // one below, so it stays armed until the end of the test.
    HsFaults::Instance().ArmFrom(HsQueryOp(IID_IKvChamferDataEx), 1);
    // A missing extended interface is not a failed read: the call still succeeds and the flag
    // keeps the value it had.
    EXPECT_TRUE(a->ReadDefinition());
    EXPECT_TRUE(a->GetEqualDistance().value);
    // The kept flag still steers the read. Distance 2 is stored as 0.002, so 0.001 can come only
    // from repeating distance 1.
    EXPECT_EQ(a->GetDistance2().value, 0.001) << "equal distances: the first one";
    // Never read, it keeps its preset.
    auto fresh = ModelOf<modChamfer>(L"Chamfer1");
    EXPECT_FALSE(Adapter<modKvChamfer>(fresh)->GetEqualDistance().value);
    HsFaults::Instance().Clear();
}

TEST_F(ChamferAdapterTest, ModifyingTheDistanceChangesTheVolumeAndARefusedOneIsRestored) {
    EdgeChamfer(2, kD);
    // Each of the four corners loses a right triangle of legs d.
    EXPECT_NEAR(Volume(), kBoxVolume - 4 * kD * kD / 2 * kZ, 1e-10);
    auto model = ModelOf<modChamfer>(L"Chamfer1");
    modKvChamfer* a = Adapter<modKvChamfer>(model);
    // The snapshot is a criteria model that takes the values before the edit. Copying it back
    // later undoes the change in the adapter, and the write after that takes it to the kernel.
    auto snapshot = Criteria<modChamfer>();
    Adapter<modKvChamfer>(snapshot)->CopyParameters(model.get());

    // Both distances are set, since equal distances stays on and the two must agree. Condition 3
    // marks a value as set.
    a->SetDistance1(modParam<double>(2 * kD, 3));
    a->SetDistance2(modParam<double>(2 * kD, 3));
    // Clear also sets the call counters back to zero, so the counts below belong to this one write
    // and not to the reads that built the model.
    HsFaults::Instance().Clear();
    EXPECT_TRUE(a->WriteDefinition());
    // Equal distances did not change, so it was not put.
    EXPECT_EQ(Calls("Chamfer::PutEqualDistance"), 0);
    EXPECT_EQ(Calls("Chamfer::PutDistance1"), 1);
    // Legs of 0.01 remove 5e-5 per corner against 1.25e-5 before, hence the extra factor 4 beside
    // the four corners.
    EXPECT_NEAR(Volume(), kBoxVolume - 4 * 4 * kD * kD / 2 * kZ, 1e-10);

    // A zero distance makes the write fail. The adapter still holds the 0 afterwards, so the
    // snapshot has to be copied back before the next write can succeed.
    a->SetDistance1(modParam<double>(0.0, 3));
    EXPECT_FALSE(a->WriteDefinition());
    a->CopyParameters(snapshot.get());
    EXPECT_TRUE(a->WriteDefinition());
    EXPECT_NEAR(Volume(), kBoxVolume - 4 * kD * kD / 2 * kZ, 1e-10);
}

TEST_F(ChamferAdapterTest, RolledBackOrSuppressedTheChamferTakesNothing) {
    HsDocument* part = EdgeChamfer(2, kD);
    auto model = ModelOf<modChamfer>(L"Chamfer1");
    EXPECT_TRUE(model->GetAdapter()->Suppress());
    EXPECT_NEAR(Volume(), kBoxVolume, 1e-10);
    EXPECT_TRUE(model->GetAdapter()->Unsuppress());
    // It is enough here that the cut comes back; its exact size is checked where the distance is
    // modified.
    EXPECT_LT(Volume(), kBoxVolume);
    (void)part;
}

TEST_F(ChamferAdapterTest, AFailedHostCallNeitherCrashesNorChangesTheCommittedValues) {
    // These are the steps of a write that sets two distances. The put of equal distances is left
    // out because an unchanged flag is not put, so a fault armed on it would not be reached.
    const char* ops[] = {"Chamfer::PutType",  "Chamfer::PutDistance0", "Chamfer::PutDistance1",
                         "Chamfer::PutParam9", "Chamfer::PutParam10",  "IFeature::ApplyDefinition"};
    EdgeChamfer(2, kD);
    const double before = Volume();
    for (const char* op : ops) {
        SCOPED_TRACE(op);
        // A new model is read on each pass, because the adapter of the pass before still holds the
        // doubled distances that were refused.
        auto model = ModelOf<modChamfer>(L"Chamfer1");
        modKvChamfer* a = Adapter<modKvChamfer>(model);
        a->SetDistance1(modParam<double>(2 * kD, 3));
        a->SetDistance2(modParam<double>(2 * kD, 3));
        HsFaults::Instance().Arm(op, 1);
        EXPECT_FALSE(a->WriteDefinition());
        HsFaults::Instance().Clear();
        // The stored definition and the built body are checked separately: a put that reached the
        // definition without a rebuild would show in the first check, and a changed body in the
        // second.
        EXPECT_EQ(Committed(L"Chamfer1").Double("Distance0"), kD);
        EXPECT_NEAR(Volume(), before, 1e-12);
    }
    const char* reads[] = {"Chamfer::GetType", "Chamfer::GetDistance0", "Chamfer::GetEqualDistance",
                           "Chamfer::GetDistance1", "Chamfer::GetParam9"};
    for (const char* op : reads) {
        SCOPED_TRACE(op);
        // The fault is armed before the model is made because making it already reads the
        // definition. It is cleared right after, so the getters below answer what that one read
        // left behind.
        HsFaults::Instance().Arm(op, 1);
        auto model = ModelOf<modChamfer>(L"Chamfer1");
        HsFaults::Instance().Clear();
        modKvChamfer* a = Adapter<modKvChamfer>(model);
        // A failed type read keeps the preset 1 (angle-distance), the others 0.
        if (std::string(op) == "Chamfer::GetType") {
            // The stored type is 2, so a 1 here can come only from the preset.
            EXPECT_EQ(a->GetChamferType().value, 1);
        } else if (std::string(op) == "Chamfer::GetParam9") {
            // Param9 is stored as true, so false shows that the failed read left the preset. The
            // equal-distance and distance 1 faults have no value check: for them it is enough that
            // the model can still be made.
            EXPECT_FALSE(a->GetParam9().value);
        } else if (std::string(op) == "Chamfer::GetDistance0") {
            EXPECT_EQ(a->GetDistance1().value, 0.0);
        }
    }
}

TEST_F(ChamferAdapterTest, CompareParametersOfDifferentTypesComparesTypeAndOptionsOnly) {
    MakeWrappedPart([&](HsPartBuilder& p) {
        p.Feature(L"A", L"Chamfer", AllValues(1, false));
        p.Feature(L"B", L"Chamfer", AllValues(2, false));
        // C and D differ in distance 0 and nothing else, so a score of 1.0 between them shows that
        // the distance took no part.
        p.Feature(L"C", L"Chamfer", {{"Type", 18}, {"Distance0", 0.001}, {"Param9", true}, {"Param10", false}});
        p.Feature(L"D", L"Chamfer", {{"Type", 18}, {"Distance0", 0.002}, {"Param9", true}, {"Param10", false}});
    });
    auto a = ModelOf<modChamfer>(L"A"), b = ModelOf<modChamfer>(L"B");
    auto c = ModelOf<modChamfer>(L"C"), d = ModelOf<modChamfer>(L"D");
    OwnedReport report;
    // Three tests are counted: the type and the two options. The options agree and the type does
    // not, giving 2 of 3, although the distances of A and B are stored alike.
    EXPECT_DOUBLE_EQ(a->GetAdapter()->CompareParameters(b.get(), &report.list), 2.0 / 3.0);
    ASSERT_EQ(report.Size(), 1);
    // An entry lists the text of the model asked, the text of the other one, the label and a
    // second label, which is empty when there is no list position to name.
    EXPECT_EQ(report.Entry(0), (Entry{L"M289", L"M290", L"M8", L""}));
    // Two one-distance chamfers: only the type and the options are compared...
    EXPECT_DOUBLE_EQ(c->GetAdapter()->CompareParameters(d.get(), nullptr), 1.0);
    // ... while the Find filter tells them apart by distance 1.
    EXPECT_LT(c->GetAdapter()->QuickCompare(d.get()), 1.0);
}

TEST_F(ChamferAdapterTest, TheFindFilterFoldsOneDistanceTypes) {
    MakeWrappedPart([&](HsPartBuilder& p) {
        p.Feature(L"T2", L"Chamfer", {{"Type", 2}, {"Distance0", kD}, {"EqualDistance", true}});
        p.Feature(L"T18", L"Chamfer", {{"Type", 18}, {"Distance0", kD}});
        p.Feature(L"T3", L"Chamfer", {{"Type", 3}, {"VertexDistance0", kD}, {"EqualDistance", true}});
        p.Feature(L"T19", L"Chamfer", {{"Type", 19}, {"VertexDistance0", kD}});
        p.Feature(L"T1", L"Chamfer", {{"Type", 1}, {"Distance0", kD}, {"Angle", 0.5}});
    });
    // A row gives the wanted type, how it is compared and whether the candidate passes. Condition
    // 3 keeps equal types and 4 keeps the others. Type 18 counts as 2 and type 19 as 3, so "not 2"
    // drops T18 but keeps T19 and T1.
    struct Case {
        int type;
        int condition;
        const wchar_t* candidate;
        bool kept;
    } cases[] = {
        {2, 3, L"T2", true},   {2, 3, L"T18", true},  {2, 3, L"T3", false}, {3, 3, L"T19", true},
        {3, 3, L"T3", true},   {3, 3, L"T18", false}, {2, 4, L"T18", false}, {2, 4, L"T19", true},
        {2, 4, L"T1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.condition));
        auto criteria = Criteria<modChamfer>();
        modKvChamfer* k = Adapter<modKvChamfer>(criteria);
        // Only the type is set.
        for (auto setter : {&modKvChamfer::SetAngle, &modKvChamfer::SetDistance1, &modKvChamfer::SetDistance2,
                            &modKvChamfer::SetVertexDistance1, &modKvChamfer::SetVertexDistance2,
                            &modKvChamfer::SetVertexDistance3})
            (k->*setter)(modParam<double>(0.0, 0));
        // Condition 0 takes a value out of the comparison. Every value but the type has to be
        // switched off this way, or its 0 or false would be held against the candidate and hide
        // the effect of the type.
        for (auto setter : {&modKvChamfer::SetEqualDistance, &modKvChamfer::SetParam9, &modKvChamfer::SetParam10})
            (k->*setter)(modParam<bool>(false, 0));
        k->SetChamferType(modParam<int>(c.type, c.condition));
        auto candidate = ModelOf<modChamfer>(c.candidate);
        EXPECT_EQ(IsMatchScoreAccepted(k->QuickCompare(candidate.get())), c.kept);
    }
    // Distances d and d keep a one-distance chamfer and an equal-distance one of d.
    auto criteria = Criteria<modChamfer>();
    modKvChamfer* k = Adapter<modKvChamfer>(criteria);
    // The type is now out of the comparison as well, so the two distances alone decide.
    k->SetChamferType(modParam<int>(2, 0));
    for (auto setter : {&modKvChamfer::SetAngle, &modKvChamfer::SetVertexDistance1,
                        &modKvChamfer::SetVertexDistance2, &modKvChamfer::SetVertexDistance3})
        (k->*setter)(modParam<double>(0.0, 0));
    for (auto setter : {&modKvChamfer::SetEqualDistance, &modKvChamfer::SetParam9, &modKvChamfer::SetParam10})
        (k->*setter)(modParam<bool>(false, 0));
    k->SetDistance1(modParam<double>(kD, 3));
    // Neither candidate stores a second distance. T2 repeats its first one because equal distances
    // is on, while T18 reads 0 for distance 2, so the filter must not hold that 0 against the
    // wanted 0.005.
    k->SetDistance2(modParam<double>(kD, 3));
    for (const wchar_t* name : {L"T2", L"T18"}) {
        auto candidate = ModelOf<modChamfer>(name);
        EXPECT_TRUE(IsMatchScoreAccepted(k->QuickCompare(candidate.get())));
    }
}

TEST_F(ChamferAdapterTest, GeometryComparesTheListsAndTheFaces) {
    // List C's text takes no number: it is shown as it stands.
    IdMessageTexts texts{{1107, L"A%d"}, {1106, L"B%d"}, {1105, L"%s"}};
    // The angle, the distance and the edges are the same for all three models, and just the flags
    // vary. Any difference in score therefore comes from the flags, while the faces keep matching.
    auto chamfer = [this](std::vector<LONG> flagsA, std::vector<LONG> flagsB, std::vector<LONG> flagsC) {
        HsDocument* part = MakeWrappedPart([&](HsPartBuilder& p) {
            p.Feature(L"Chamfer1", L"Chamfer",
                      {{"Type", 1},
                       {"Angle", M_PI / 4},
                       {"Distance0", kD},
                       {"ListA", CornerEdges()},
                       {"FlagsA", flagsA},
                       {"ListB", HsLocators{HsFixtures::EdgeAt(kX / 2, 0, kZ)}},
                       {"FlagsB", flagsB},
                       {"ListC", HsLocators{HsFixtures::EdgeAt(kX / 2, kY, kZ), HsFixtures::EdgeAt(0, kY / 2, kZ)}},
                       {"FlagsC", flagsC}});
        });
        return ModelOf<modChamfer>(L"Chamfer1", part);
    };
    auto a = chamfer({1, 0, 1, 0}, {1}, {0, 1});
    auto b = chamfer({1, 1, 1, 0}, {1}, {0, 1});
    OwnedReport report;
    // List A differs in one value, B and C agree, the faces match: 3 of 4.
    EXPECT_DOUBLE_EQ(a->GetAdapter()->CompareGeometry(b.get(), &report.list), 0.75);
    ASSERT_EQ(report.Size(), 1);
    // The second flag of list A is 0 here and 1 in b, shown as M2 and M1. The position put into
    // the text counts from 1, so index 1 gives "A2".
    EXPECT_EQ(report.Entry(0), (Entry{L"M2", L"M1", L"M780", L"A2"}));
    EXPECT_DOUBLE_EQ(a->GetAdapter()->CompareGeometry(a.get(), nullptr), 1.0);
    // Lists B and C each differ in one value: 2 of 4.
    auto c = chamfer({1, 0, 1, 0}, {0}, {0, 0});
    // The report collects entries across calls, so it is emptied before the next comparison to
    // keep the sizes and indices below valid.
    report.Clear();
    EXPECT_DOUBLE_EQ(a->GetAdapter()->CompareGeometry(c.get(), &report.list), 0.5);
    ASSERT_EQ(report.Size(), 2);
    EXPECT_EQ(report.Entry(0), (Entry{L"M1", L"M2", L"M780", L"B1"}));
    // The second flag of list C differs, 1 against 0, but its text has no place for a number and
    // appears unformatted.
    EXPECT_EQ(report.Entry(1), (Entry{L"M1", L"M2", L"M780", L"%s"}));
}

TEST_F(ChamferAdapterTest, VertexChamfersCompareTheirVertices) {
    auto chamfer = [this](double x, double y) {
        HsDocument* part = MakeWrappedPart([&](HsPartBuilder& p) {
            p.Feature(L"Chamfer1", L"Chamfer",
                      {{"Type", 3},
                       {"VertexDistance0", kD},
                       {"EqualDistance", true},
                       {"Vertex", HsLocators{HsFixtures::VertexAt(x, y, kZ)}}});
        });
        return ModelOf<modChamfer>(L"Chamfer1", part);
    };
    auto a = chamfer(0, 0);
    auto same = chamfer(0, 0);
    auto other = chamfer(kX, kY);
    EXPECT_LT(Volume(), kBoxVolume) << "the corner is cut";
    OwnedReport report;
    // One test, the vertex; the lists and faces are not compared.
    EXPECT_DOUBLE_EQ(a->GetAdapter()->CompareGeometry(same.get(), &report.list), 1.0);
    EXPECT_EQ(report.Size(), 0);
    // One test that fails gives 0 of 1. The report was still empty after the first comparison, so
    // the single entry below comes from this one.
    EXPECT_DOUBLE_EQ(a->GetAdapter()->CompareGeometry(other.get(), &report.list), 0.0);
    ASSERT_EQ(report.Size(), 1);
    EXPECT_EQ(report.Entry(0), (Entry{L"-", L"-", L"M201", L""}));
    EXPECT_EQ(report.At(0)->tag, 9);
}

TEST_F(ChamferAdapterTest, GeometryOfOneDistanceOrMixedChamfersTestsNothing) {
    MakeWrappedPart([&](HsPartBuilder& p) {
        p.Feature(L"T18", L"Chamfer", {{"Type", 18}, {"Distance0", kD}});
        p.Feature(L"T3", L"Chamfer", {{"Type", 3}, {"VertexDistance0", kD}});
        p.Feature(L"T1", L"Chamfer", {{"Type", 1}, {"Distance0", kD}});
    });
    auto t18 = ModelOf<modChamfer>(L"T18"), t3 = ModelOf<modChamfer>(L"T3"), t1 = ModelOf<modChamfer>(L"T1");
    OwnedReport report;
    // A score over no tests is 1.0, not 0. This holds for a one-distance chamfer against itself
    // and for a vertex chamfer against an edge chamfer, and the empty report shows that no
    // difference was noted.
    EXPECT_DOUBLE_EQ(t18->GetAdapter()->CompareGeometry(t18.get(), &report.list), 1.0);
    EXPECT_DOUBLE_EQ(t3->GetAdapter()->CompareGeometry(t1.get(), &report.list), 1.0);
    EXPECT_EQ(report.Size(), 0);
    // Refused access: nothing tested.
    HsFaults::Instance().ArmFrom("IKvFeatureDefinition::AccessSelections", 1);
    EXPECT_DOUBLE_EQ(t1->GetAdapter()->CompareGeometry(t1.get(), nullptr), 1.0);
}

TEST_F(ChamferAdapterTest, CopySkipsValuesNotSet) {
    EdgeChamfer(2, kD);
    auto model = ModelOf<modChamfer>(L"Chamfer1");
    auto replacement = Criteria<modChamfer>();
    modKvChamfer* r = Adapter<modKvChamfer>(replacement);
    // The values marked 7 count as not set. They are chosen to differ from the model, 9 for
    // numbers and the opposite for the flags, so one copied by mistake would show.
    r->SetChamferType(modParam<int>(9, 7));
    r->SetAngle(modParam<double>(9, 7));
    r->SetDistance1(modParam<double>(0.002, 3));
    r->SetDistance2(modParam<double>(9, 7));
    r->SetVertexDistance1(modParam<double>(9, 7));
    r->SetVertexDistance2(modParam<double>(9, 7));
    r->SetVertexDistance3(modParam<double>(9, 7));
    r->SetEqualDistance(modParam<bool>(false, 7));
    r->SetParam9(modParam<bool>(false, 3));
    r->SetParam10(modParam<bool>(true, 7));
    modKvChamfer* a = Adapter<modKvChamfer>(model);
    a->CopyParameters(replacement.get());
    EXPECT_EQ(a->GetChamferType().value, 2);
    EXPECT_EQ(a->GetDistance1().value, 0.002);
    // Distance 2 keeps 0.005 although distance 1 is now 0.002 and equal distances is still on: the
    // copy takes values one by one and does not level them.
    EXPECT_EQ(a->GetDistance2().value, kD);
    EXPECT_TRUE(a->GetEqualDistance().value);
    EXPECT_FALSE(a->GetParam9().value);
    EXPECT_FALSE(a->GetParam10().value);
}

TEST_F(ChamferAdapterTest, LeafModelAnswersItsCodeAndTypeName) {
    EXPECT_EQ(modChamfer::GetTypeName(), CString(L"Chamfer"));
    auto criteria = Criteria<modChamfer>();
    EXPECT_EQ(criteria->GetFeatureType(), 5);
    EXPECT_NE(Adapter<modKvChamfer>(criteria), nullptr);
    // A criteria model has no feature behind it, so reading and writing both report failure
    // instead of crashing.
    EXPECT_FALSE(criteria->GetAdapter()->ReadDefinition());
    EXPECT_FALSE(criteria->GetAdapter()->WriteDefinition());
}

} // namespace
