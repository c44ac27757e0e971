/*
 * Builds a box part with one fillet, reads it into a modFillet through modKvFillet, and checks
 * reading, writing, copying and scoring. In the tests on a built part, MakeFillet creates the
 * feature, ModelOf reads it while making the model, setters change the adapter, and
 * WriteDefinition commits; Committed() and Volume() then show what reached the part. The parameter
 * comparison tests use models with no feature behind them, where a score is passed tests divided
 * by counted tests. HsFaults and HsAudit are shared singletons, so when a fault is armed decides
 * whether it hits the model's first read or a later call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "adapters/modKvFillet.h"
#include "model/modFillet.h"
#include "support/AdapterPartTest.h"
#include "support/BodyDiffDouble.h"
#include "support/OwnedReport.h"

namespace {

using Entry = std::vector<std::wstring>;

// Pi from the arc cosine of -1, which needs no platform-specific macro.
const double kPi = std::acos(-1.0);

class FilletAdapter : public AdapterPartTest {
protected:
    // The base fixture is set up first and torn down last, so the shared BodyDiffDouble is reset
    // while the base fixture is in place, and no state passes from one test to the next.
    void SetUp() override {
        AdapterPartTest::SetUp();
        BodyDiffDouble::Instance().Reset();
    }
    void TearDown() override {
        BodyDiffDouble::Instance().Reset();
        AdapterPartTest::TearDown();
    }
    // A complete kind 0 value set, with the radius given both as the single value and once per
    // corner edge. Tests override single entries with Set, so a new entry here reaches every test
    // that builds on it.
    static HsValues Kind0(double radius) {
        return {{"Kind", LONG(0)},     {"Radius", radius},     {"Param3", LONG(2)},  {"MultiRadius", false},
                {"Param7", true},      {"Param8", true},       {"Param9", true},     {"Param10", false},
                {"Param11", false},    {"Param12", LONG(0)},   {"Items", CornerEdges()},
                {"ItemRadii", std::vector<double>{radius, radius, radius, radius}}};
    }
    // The lambda captures the values by copy, so a caller may change or drop its own set
    // afterwards. The name Fillet1 is the one that Read and Committed look up.
    void MakeFillet(HsValues values) {
        MakeWrappedPart([values](HsPartBuilder& p) { p.Feature(L"Fillet1", L"Fillet", values); });
    }
    // The caller owns the model through the reference argument and gets back a plain pointer to
    // the model's adapter. Keep the model alive while using that pointer. ModelOf has already done
    // one read when this returns, so a fault meant for the first read must be armed before the
    // call.
    modKvFillet* Read(std::unique_ptr<modFillet>& model) {
        model = ModelOf<modFillet>(L"Fillet1");
        return Adapter<modKvFillet>(model);
    }
    const HsValues& Committed() const { return Feature(L"Fillet1")->Values(); }
    // Volume removed by rounding the four vertical edges of length kZ. Each edge loses a square of
    // side r less a quarter circle, r*r - pi*r*r/4, and four of them give (4 - pi)*r*r. At r =
    // 0.01 that is about 8.58e-5 times kZ.
    static double Loss(double r) { return (4.0 - kPi) * r * r * kZ; }

};

TEST_F(FilletAdapter, ReadsWhatEachKindCarries) {
    struct Case {
        LONG kind;
        double radius;
        int param3;
        bool param8, param9, param10;
        long param12;
    };
    // Radius, parameter 3 and 12 by kind; the flags the write puts (8, 9, 10) are read
    // whatever the kind, so that a write gives back what it was not asked to change.
    const Case cases[] = {{0, 0.01, 2, true, true, true, 0},
                          {2, 0.01, -1, true, true, true, 3},
                          {1, 0.0, -1, true, true, true, 0},
                          {3, 0.0, -1, true, true, true, 0}};
    // Every kind gets the same stored values, so a difference in what is read comes from the kind
    // alone. Kind 1 stores radius 0.01 and parameter 3 as 2, yet reads 0.0 and -1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        HsValues v = Kind0(0.01);
        v.Set("Kind", c.kind);
        // Parameters 10 and 12 are moved off the values in Kind0, so that a read can be told from
        // a skipped one. The stored 3 comes back for kind 2, while the other kinds report 0.
        v.Set("Param10", true);
        v.Set("Param12", LONG(3));
        MakeFillet(v);
        std::unique_ptr<modFillet> model;
        modKvFillet* a = Read(model);
        EXPECT_EQ(a->GetFilletType().value, c.kind);
        EXPECT_TRUE(a->GetParam7().value);
        EXPECT_DOUBLE_EQ(a->GetRadius().value, c.radius);
        EXPECT_EQ(a->GetParam3().value, c.param3);
        EXPECT_EQ(a->GetParam8().value, c.param8);
        EXPECT_EQ(a->GetParam9().value, c.param9);
        EXPECT_EQ(a->GetParam10().value, c.param10);
        EXPECT_EQ(a->GetParam12().value, c.param12);
        // MultiRadius is false here, so the item radii stored by Kind0 must not appear in the
        // list.
        EXPECT_EQ(a->GetRadiusCount().value, 0);
        EXPECT_EQ(a->GetRadiusList().value.GetSize(), 0);
    }
}

TEST_F(FilletAdapter, MultiRadiusReadGivesOneRadiusPerItemAndARereadReplacesThem) {
    HsValues v = Kind0(0.01);
    v.Set("MultiRadius", true);
    // Four different radii, so a swapped or repeated item would show in the checks below.
    v.Set("ItemRadii", std::vector<double>{0.004, 0.005, 0.006, 0.007});
    MakeFillet(v);
    std::unique_ptr<modFillet> model;
    modKvFillet* a = Read(model);
    EXPECT_TRUE(a->GetMultiRadius().value);
    EXPECT_EQ(a->GetRadiusCount().value, 4);
    // This is the second read, as Read has already done one. Without emptying the list first, it
    // would hold eight radii.
    a->ReadDefinition();
    ASSERT_EQ(a->GetRadiusList().value.GetSize(), 4) << "a re-read must not append again";
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(a->GetRadiusAt(i).value, 0.004 + 0.001 * i);
    // Index 4 is one past the end and gives the value -1.0. A negative index is checked by its
    // condition, which must be 3.
    EXPECT_EQ(a->GetRadiusAt(4).value, -1.0);
    EXPECT_EQ(a->GetRadiusAt(-1).condition, 3);
    // Zero open grants means that each selection access taken during the reads was released again.
    // The same check closes many of the tests below.
    EXPECT_EQ(HsAudit::Instance().OpenCount("selection access Fillet"), 0);
}

// An item whose radius cannot be read keeps its place with the previous item's radius,
// so the later items keep theirs; the lost read marks the feature, whose write a modify
// then refuses. So do a lost item count and a refused access to the items, which
// leaves every radius unread (a write would put none back).
TEST_F(FilletAdapter, UnreadableItemRadiiKeepTheirPlacesAndMarkTheRead) {
    struct Case {
        const char* op;
        // Which call of op fails, counted from 1: a 2 with GetItemRadius loses the second item's
        // radius.
        int call;
        int count;                  // the radius count read
        std::vector<double> radii;  // the list read
        // Expected SizeReadFailed(). It is true for a lost item radius and false for a lost count
        // or refused access, though ValueReadFailed() is true in all three cases.
        bool sizeLost;
    };
    // In the first case the second radius, 0.005, is lost and 0.004 stands in its place, so 0.006
    // and 0.007 stay at indexes 2 and 3. A lost count gives 0 radii, while refused access keeps
    // the count of 4 with an empty list.
    const Case cases[] = {
        {"Fillet::GetItemRadius", 2, 4, {0.004, 0.004, 0.006, 0.007}, true},
        {"Fillet::GetItemCount", 1, 0, {}, false},
        {"IKvFeatureDefinition::AccessSelections", 1, 4, {}, false},
    };
    HsValues v = Kind0(0.01);
    v.Set("MultiRadius", true);
    v.Set("ItemRadii", std::vector<double>{0.004, 0.005, 0.006, 0.007});
    MakeFillet(v);
    std::unique_ptr<modFillet> model;
    modKvFillet* a = Read(model);
    // The faults are armed after this clean first read, so the failure flags seen in the loop come
    // from the re-reads.
    ASSERT_FALSE(a->ValueReadFailed());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        HsFaults::Instance().Arm(c.op, c.call);
        // A partly lost read still returns true, so a caller has to look at ValueReadFailed() to
        // learn of it. One adapter serves all the cases, which also shows that SizeReadFailed()
        // goes back to false after the first.
        EXPECT_TRUE(a->ReadDefinition());
        HsFaults::Instance().Clear();
        EXPECT_EQ(a->GetRadiusCount().value, c.count);
        ASSERT_EQ(a->GetRadiusList().value.GetSize(), int(c.radii.size()));
        for (int i = 0; i < int(c.radii.size()); ++i)
            EXPECT_DOUBLE_EQ(a->GetRadiusAt(i).value, c.radii[size_t(i)]) << i;
        EXPECT_TRUE(a->ValueReadFailed());
        EXPECT_EQ(a->SizeReadFailed(), c.sizeLost);
        EXPECT_EQ(HsAudit::Instance().OpenCount("selection access Fillet"), 0);
    }
}

TEST_F(FilletAdapter, NoDataInterfaceReadsFalseWithTheFallbackRadius) {
    MakeFillet(Kind0(0.01));
    // Armed before the model is made, so the adapter's first query for the fillet data interface
    // yields a null object. The radius then stays at 10.0, the same value that a failed GetRadius
    // leaves.
    HsFaults::Instance().Arm(HsQueryOp(IID_IKvFilletData), 1, HsFault::NullObject);
    std::unique_ptr<modFillet> model;
    modKvFillet* a = Read(model);
    EXPECT_DOUBLE_EQ(a->GetRadius().value, 10.0);
    EXPECT_FALSE(a->ReadDefinition());
    EXPECT_FALSE(a->WriteDefinition());
}

TEST_F(FilletAdapter, WriteChangesTheRadiusAndThePartsVolume) {
    MakeFillet(Kind0(0.01));
    // Checks the starting volume first, so that the later volume check proves a change. Doubling
    // the radius removes four times as much, since the loss grows with r*r.
    EXPECT_NEAR(Volume(), kBoxVolume - Loss(0.01), 1e-9);
    std::unique_ptr<modFillet> model;
    modKvFillet* a = Read(model);
    a->SetRadius(modParam<double>(0.02, 3));
    a->SetParam3(modParam<int>(1, 3));
    EXPECT_TRUE(a->WriteDefinition());
    // The stored values show that the write was committed, and the volume below shows that the
    // solid was rebuilt from them.
    EXPECT_DOUBLE_EQ(Committed().Double("Radius"), 0.02);
    EXPECT_EQ(Committed().Long("Param3"), 1);
    EXPECT_NEAR(Volume(), kBoxVolume - Loss(0.02), 1e-9);
    EXPECT_EQ(HsAudit::Instance().OpenCount("selection access Fillet"), 0);
}

TEST_F(FilletAdapter, FaceFilletWriteLeavesRadiusAndParam3Alone) {
    for (LONG kind : {1L, 3L}) {
        SCOPED_TRACE(kind);
        HsValues v = Kind0(0.01);
        v.Set("Kind", kind);
        MakeFillet(v);
        std::unique_ptr<modFillet> model;
        modKvFillet* a = Read(model);
        // Nothing is set before this write. The adapter holds 0.0 and -1 for kinds 1 and 3 because
        // their read skips both values, so writing them back would overwrite the stored 0.01 and
        // 2.
        EXPECT_TRUE(a->WriteDefinition());
        EXPECT_DOUBLE_EQ(Committed().Double("Radius"), 0.01) << "not the unread 0.0";
        EXPECT_EQ(Committed().Long("Param3"), 2) << "not the unread -1";
    }
}

TEST_F(FilletAdapter, KindTwoWriteTakesTheRadiusButNotParam3) {
    HsValues v = Kind0(0.01);
    v.Set("Kind", LONG(2));
    MakeFillet(v);
    std::unique_ptr<modFillet> model;
    modKvFillet* a = Read(model);
    // Kind 2 sits between the others: its radius is read and written like that of kind 0, but
    // parameter 3 is skipped in both directions.
    a->SetRadius(modParam<double>(0.015, 3));
    EXPECT_TRUE(a->WriteDefinition());
    EXPECT_DOUBLE_EQ(Committed().Double("Radius"), 0.015);
    EXPECT_EQ(Committed().Long("Param3"), 2) << "not the unread -1";
    EXPECT_NEAR(Volume(), kBoxVolume - Loss(0.015), 1e-9);
}

TEST_F(FilletAdapter, EveryFailedReadIsSurvivedWithoutALeakOrAnOpenGrant) {
    // Host calls made while reading a definition, including the grant and release of selection
    // access. Each is failed on its own, at its first call.
    const char* ops[] = {"Fillet::GetKind",    "Fillet::GetParam7",       "Fillet::GetParam3",
                         "Fillet::GetParam8",  "Fillet::GetMultiRadius",  "Fillet::GetRadius",
                         "Fillet::GetItemCount", "Fillet::GetItems",      "Fillet::GetItemRadius",
                         "Fillet::GetParam9",  "IKvFeatureDefinition::AccessSelections",
                         "IKvFeatureDefinition::ReleaseSelectionAccess", "IFeature::GetDefinition"};
    for (const char* op : ops) {
        SCOPED_TRACE(op);
        HsValues v = Kind0(0.01);
        // With several radii the read goes through the items too, so the item calls in the list
        // are reached.
        v.Set("MultiRadius", true);
        MakeFillet(v);
        // Armed after the part is built and before the model is made, so the failure falls in the
        // model's first read.
        HsFaults::Instance().Arm(op, 1);
        std::unique_ptr<modFillet> model;
        modKvFillet* a = Read(model);
        HsFaults::Instance().Clear();
        // The values are left open here, as they depend on which call failed. Four items exist, so
        // a failure may shorten the list but must not add to it.
        EXPECT_LE(a->GetRadiusList().value.GetSize(), 4);
        EXPECT_EQ(HsAudit::Instance().OpenCount("selection access Fillet"), 0);
    }
}

TEST_F(FilletAdapter, RadiusTheKernelCannotBuildMakesTheWriteFalseAndTheSnapshotRestores) {
    MakeFillet(Kind0(0.01));
    const double before = Volume();
    std::unique_ptr<modFillet> model;
    modKvFillet* a = Read(model);
    // The snapshot must be copied before the radius changes, because it is the source from which
    // the old value is restored.
    auto snapshot = Criteria<modFillet>();
    Adapter<modKvFillet>(snapshot)->CopyParameters(model.get());
    a->SetRadius(modParam<double>(0.05, 3));
    EXPECT_FALSE(a->WriteDefinition());
    // The refused radius leaves the feature with a non-zero status, so the failed write is visible
    // on the feature too and the restoring write has something to repair.
    EXPECT_NE(Feature(L"Fillet1")->Status(), 0);
    // Restoring takes two steps: the copy puts the old values into the adapter, and the write
    // rebuilds the part from them.
    a->CopyParameters(snapshot.get());
    EXPECT_TRUE(a->WriteDefinition());
    EXPECT_NEAR(Volume(), before, 1e-12);
}

TEST_F(FilletAdapter, RolledBackOrSuppressedFilletTakesItsShareAway) {
    MakeFillet(Kind0(0.01));
    auto model = ModelOf<modFillet>(L"Fillet1");
    EXPECT_TRUE(model->GetAdapter()->Suppress());
    EXPECT_NEAR(Volume(), kBoxVolume, 1e-12);
    // The fillet has to be active again before the rollback. Otherwise the second volume check
    // would pass because of the suppression and prove nothing about the rollback bar.
    EXPECT_TRUE(model->GetAdapter()->Unsuppress());
    part_->SetRollback(kvTreeBefore, L"Fillet1");
    EXPECT_NEAR(Volume(), kBoxVolume, 1e-12);
}

TEST_F(FilletAdapter, FailedHostCallsOfTheWriteLeaveTheCommittedValuesAndVolume) {
    // Host calls made by a write, from the single puts to the final ApplyDefinition. Failing any
    // one of them must make the whole write return false and leave the part as it was.
    const char* ops[] = {"Fillet::PutParam3",  "Fillet::PutRadius",     "Fillet::PutMultiRadius",
                         "Fillet::PutParam7",  "Fillet::PutParam8",     "Fillet::PutParam9",
                         "Fillet::PutParam10", "Fillet::PutParam11",    "Fillet::PutItemRadius",
                         "Fillet::GetItems",   "IFeature::ApplyDefinition"};
    for (const char* op : ops) {
        SCOPED_TRACE(op);
        HsValues v = Kind0(0.01);
        v.Set("MultiRadius", true);
        MakeFillet(v);
        const double before = Volume();
        std::unique_ptr<modFillet> model;
        modKvFillet* a = Read(model);
        // Two changes that would be noticed if they got through: a first radius of 0.012 would
        // alter the volume, and parameter 7 would turn from true to false.
        a->SetRadiusAt(0, modParam<double>(0.012, 3));
        a->SetParam7(modParam<bool>(false, 3));
        // Armed after Read, because reading calls GetItems as well and would use up the fault
        // before the write.
        HsFaults::Instance().Arm(op, 1);
        EXPECT_FALSE(a->WriteDefinition());
        HsFaults::Instance().Clear();
        EXPECT_TRUE(Committed().Bool("Param7"));
        EXPECT_NEAR(Volume(), before, 1e-12);
        EXPECT_EQ(HsAudit::Instance().OpenCount("selection access Fillet"), 0);
    }
}

TEST_F(FilletAdapter, FailedReadsKeepThePresets) {
    struct Case {
        const char* op;
        double radius;
        int param3;
    };
    // A failed read leaves the preset: 10.0 for the radius and 0 for parameter 3, which differs
    // from the -1 of kinds that do not carry it. When GetKind fails, both values are still read as
    // for kind 0.
    const Case cases[] = {{"Fillet::GetRadius", 10.0, 2}, {"Fillet::GetParam3", 0.01, 0}, {"Fillet::GetKind", 0.01, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        MakeFillet(Kind0(0.01));
        HsFaults::Instance().Arm(c.op, 1);
        std::unique_ptr<modFillet> model;
        modKvFillet* a = Read(model);
        HsFaults::Instance().Clear();
        EXPECT_DOUBLE_EQ(a->GetRadius().value, c.radius);
        EXPECT_EQ(a->GetParam3().value, c.param3);
    }
}

TEST_F(FilletAdapter, CopySkipsConditionSevenAndNeverTheKind) {
    MakeFillet(Kind0(0.01));
    std::unique_ptr<modFillet> model;
    modKvFillet* a = Read(model);
    auto replacement = Criteria<modFillet>();
    auto* r = Adapter<modKvFillet>(replacement);
    // Conditions 3 and 7 are mixed on purpose. Parameter 3 (condition 3) goes from 2 to 0, while
    // the radius and parameter 8 (condition 7) keep 0.01 and true. The kind stays 0 although its
    // condition is 3.
    r->SetFilletType(modParam<int>(2, 3));
    r->SetRadius(modParam<double>(0.03, 7));
    r->SetParam3(modParam<int>(0, 3));
    r->SetParam8(modParam<bool>(false, 7));
    a->CopyParameters(replacement.get());
    EXPECT_EQ(a->GetFilletType().value, 0);
    EXPECT_DOUBLE_EQ(a->GetRadius().value, 0.01);
    EXPECT_EQ(a->GetParam3().value, 0);
    EXPECT_TRUE(a->GetParam8().value);
}

// Search criteria: any kind (-1, condition 0), radius 5, nothing else set.
std::unique_ptr<modFillet> AnyKindRadius5() {
    auto model = std::make_unique<modFillet>(nullptr, nullptr);
    auto* a = dynamic_cast<modKvFillet*>(model->GetAdapter());
    a->SetFilletType(modParam<int>(-1, 0));
    a->SetRadiusCount(modParam<int>(0, 0));
    a->SetParam3(modParam<int>(0, 0));
    a->SetRadius(modParam<double>(5.0, 3));
    // These setters share one signature, so a list of member pointers can drive them. Condition 0
    // takes each flag out of the score, which leaves the radius to decide between 1.0 and 0.0.
    for (auto set : {&modKvFillet::SetMultiRadius, &modKvFillet::SetParam7, &modKvFillet::SetParam8,
                     &modKvFillet::SetParam9, &modKvFillet::SetParam10, &modKvFillet::SetParam11})
        (a->*set)(modParam<bool>(false, 0));
    return model;
}

TEST_F(FilletAdapter, AnyKindCriteriaMatchByRadius) {
    struct Case {
        const char* name;
        int kind;
        double radius;
        std::vector<double> radii;
        double score;
    };
    // A list matches when one of its entries is 5: 3, 5, 7 scores 1.0 through the middle one, and
    // 3, 7 scores 0.0. Kinds 1 and 3 have radius 0.0 and still score 1.0, so their radius is not
    // held against them.
    const Case cases[] = {{"kind 0 radius 5", 0, 5.0, {}, 1.0},   {"kind 0 radius 6", 0, 6.0, {}, 0.0},
                          {"kind 2 radius 5", 2, 5.0, {}, 1.0},   {"radii 3, 5, 7", 0, 9.0, {3, 5, 7}, 1.0},
                          {"radii 3, 7", 0, 5.0, {3, 7}, 0.0},    {"kind 1", 1, 0.0, {}, 1.0},
                          {"kind 3", 3, 0.0, {}, 1.0}};
    auto criteria = AnyKindRadius5();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto candidate = Criteria<modFillet>();
        auto* a = Adapter<modKvFillet>(candidate);
        a->SetFilletType(modParam<int>(c.kind, 3));
        a->SetRadius(modParam<double>(c.radius, 3));
        // Parameter 12 is set on every candidate, whatever its kind, and must not lower the score
        // of this search.
        a->SetParam12(modParam<long>(4, 3));
        if (!c.radii.empty()) {
            auto source = Criteria<modFillet>();
            a->SetRadiusCount(modParam<int>(int(c.radii.size()), 3));
            // An empty list takes the source's elements whatever their condition.
            auto* s = Adapter<modKvFillet>(source);
            s->SetRadiusCount(modParam<int>(int(c.radii.size()), 3));
            // The getter hands out a const list, hence the cast. Adding this way relies on the
            // getter returning the adapter's own list, since additions to a copy would be lost.
            for (double r : c.radii)
                const_cast<NRFpArray<double>&>(s->GetRadiusList().value).Add(r);
            a->CopyParameters(source.get());
        }
        EXPECT_DOUBLE_EQ(criteria->GetAdapter()->QuickCompare(candidate.get()), c.score);
    }
}

TEST_F(FilletAdapter, RadiusListsCompareOverTheirUnion) {
    // Makes a kind 0 model whose listed parameters have condition 0, so that the score comes from
    // the radius lists. The radius count has condition 3 but adds no test of its own to the
    // expected fractions.
    auto list = [](std::vector<double> radii) {
        auto model = std::make_unique<modFillet>(nullptr, nullptr);
        auto* a = dynamic_cast<modKvFillet*>(model->GetAdapter());
        a->SetFilletType(modParam<int>(0, 0));
        for (auto set : {&modKvFillet::SetParam7, &modKvFillet::SetParam8, &modKvFillet::SetParam9})
            (a->*set)(modParam<bool>(false, 0));
        a->SetParam3(modParam<int>(0, 0));
        a->SetMultiRadius(modParam<bool>(true, 0));
        a->SetRadiusCount(modParam<int>(int(radii.size()), 3));
        for (double r : radii)
            const_cast<NRFpArray<double>&>(a->GetRadiusList().value).Add(r);
        return model;
    };
    auto a = list({1, 2, 3});
    // The union 1, 2, 3 has three members and two are in both lists, which gives 2/3.
    EXPECT_DOUBLE_EQ(a->GetAdapter()->CompareParameters(list({1, 2}).get(), nullptr), 2.0 / 3.0);
    OwnedReport report;
    // The union is 1, 2, 4 with one shared member, so the score is 1/3; comparing position by
    // position would give 1/2. Two members are unmatched, yet the report gets a single entry.
    EXPECT_DOUBLE_EQ(list({1, 2})->GetAdapter()->CompareParameters(list({1, 4}).get(), &report.list), 1.0 / 3.0);
    ASSERT_EQ(report.list.GetSize(), 1);
    EXPECT_EQ(report.list.GetAt(0)->label, CString(L"M54 [2]"));
}

TEST_F(FilletAdapter, KindTwoFilletsCompareRadiiOnlyWithoutEntities) {
    auto kind2 = [](double radius, long entities) {
        auto model = std::make_unique<modFillet>(nullptr, nullptr);
        auto* a = dynamic_cast<modKvFillet*>(model->GetAdapter());
        a->SetFilletType(modParam<int>(2, 3));
        a->SetRadius(modParam<double>(radius, 3));
        a->SetParam12(modParam<long>(entities, 3));
        return model;
    };
    // Kind, parameter 7, radius, parameters 10 and 11.
    EXPECT_DOUBLE_EQ(kind2(5, 0)->GetAdapter()->CompareParameters(kind2(6, 0).get(), nullptr), 4.0 / 5.0);
    // With two entities on each side the radius is no longer tested, so 5 against 6 costs nothing
    // and the remaining tests all pass.
    EXPECT_DOUBLE_EQ(kind2(5, 2)->GetAdapter()->CompareParameters(kind2(6, 2).get(), nullptr), 1.0);
}

TEST_F(FilletAdapter, KindZeroFilletsCountParamThreeTwiceInTheSearch) {
    auto criteria = AnyKindRadius5();
    // Kind 0 as a value (condition 0 still): both fillets are kind 0.
    Adapter<modKvFillet>(criteria)->SetFilletType(modParam<int>(0, 0));
    // Condition 3 brings parameter 3 into the score, where AnyKindRadius5 had left it out. With
    // the radius that makes three tests and one pass; counted once, the result would be 1/2.
    Adapter<modKvFillet>(criteria)->SetParam3(modParam<int>(1, 3));
    auto candidate = Criteria<modFillet>();
    Adapter<modKvFillet>(candidate)->SetRadius(modParam<double>(5.0, 3));
    Adapter<modKvFillet>(candidate)->SetParam3(modParam<int>(2, 3));
    // Radius matched; parameter 3 failed in both places it is counted.
    EXPECT_DOUBLE_EQ(criteria->GetAdapter()->QuickCompare(candidate.get()), 1.0 / 3.0);
}

TEST_F(FilletAdapter, GeometryCountsTheSetsAndTheFacesWhenTheSetsAgree) {
    MakeFillet(Kind0(0.01));
    // Written straight into the feature's values before either model is made, so both see the same
    // set counts.
    Feature(L"Fillet1")->Values().Set("SetCounts", std::vector<LONG>{4, 0, 0, 0, 0, 0});
    auto first = ModelOf<modFillet>(L"Fillet1");
    auto second = ModelOf<modFillet>(L"Fillet1");
    // No recorded faces: the face test passes, so do the four count tests.
    EXPECT_DOUBLE_EQ(first->GetAdapter()->CompareGeometry(second.get(), nullptr), 1.0);
    // Recorded faces the document's lists do not hold never match.
    first->GetAdapter()->IndexOwnFaces();
    // Guards the next check: with no faces recorded, the face test would pass again and the score
    // would stay at 1.0.
    ASSERT_GT(first->GetAdapter()->GetOwnFaceCount(), 0);
    EXPECT_DOUBLE_EQ(first->GetAdapter()->CompareGeometry(second.get(), nullptr), 4.0 / 5.0);
    EXPECT_EQ(HsAudit::Instance().OpenCount("selection access Fillet"), 0);
    auto criteria = Criteria<modFillet>();
    Adapter<modKvFillet>(criteria)->SetFilletType(modParam<int>(2, 3));
    // Fillets of different kinds are not compared at all, and the result is then 1.0 rather than
    // 0.0.
    EXPECT_DOUBLE_EQ(first->GetAdapter()->CompareGeometry(criteria.get(), nullptr), 1.0) << "kinds differ";
}

TEST_F(FilletAdapter, KindThreeGeometryCountsItsThreeSets) {
    // Each call builds the part anew under the same feature name, and the models from earlier
    // calls stay in use for the comparisons.
    auto make = [this](std::vector<LONG> counts) {
        HsValues v = Kind0(0.01);
        v.Set("Kind", LONG(3));
        v.Set("SetCounts", counts);
        MakeFillet(v);
        return ModelOf<modFillet>(L"Fillet1");
    };
    auto first = make({0, 0, 0, 1, 2, 3});
    // The first three counts differ from those of the first model and the score is still 1.0, so
    // kind 3 looks at sets 3, 4 and 5 alone.
    auto same = make({9, 9, 9, 1, 2, 3});
    auto other = make({0, 0, 0, 4, 5, 6});
    EXPECT_DOUBLE_EQ(first->GetAdapter()->CompareGeometry(same.get(), nullptr), 1.0);
    OwnedReport report;
    // Sets 3, 4 and 5 differ, so the faces are not compared.
    EXPECT_DOUBLE_EQ(first->GetAdapter()->CompareGeometry(other.get(), &report.list), 0.0);
    ASSERT_EQ(report.Size(), 3);
    // An entry starts with the two counts, own side first. The second labels run M1119, M1121,
    // M1120, so they do not follow the order of the sets.
    EXPECT_EQ(report.Entry(0), (Entry{L"1", L"4", L"M783", L"M1119"}));
    EXPECT_EQ(report.Entry(1), (Entry{L"2", L"5", L"M783", L"M1121"}));
    EXPECT_EQ(report.Entry(2), (Entry{L"3", L"6", L"M783", L"M1120"}));
    EXPECT_EQ(HsAudit::Instance().OpenCount("selection access Fillet"), 0);
}

TEST_F(FilletAdapter, KindTwoGeometryComparesItsEntitiesOneByOne) {
    auto make = [this](const HsLocators& entities, const HsLocators& vertex = {}) {
        HsValues v = Kind0(0.01);
        v.Set("Kind", LONG(2));
        v.Set("Param12", LONG(entities.size()));
        v.Set("Param12Entities", entities);
        v.Set("SetCounts", std::vector<LONG>{0, 1, 1, 0, 0, 0});
        // The value is left out when no vertex is given, which is how the tests get a fillet
        // without a vertex object.
        if (!vertex.empty()) v.Set("Vertex", vertex);
        MakeFillet(v);
        return ModelOf<modFillet>(L"Fillet1");
    };
    const HsLocators corners = {HsFixtures::EdgeAt(0, 0, kZ / 2), HsFixtures::EdgeAt(kX, 0, kZ / 2)};
    auto first = make(corners);
    auto same = make(corners);
    // The first entity is the same as before and the second lies on another edge, so exactly one
    // of the two entity tests fails.
    auto other = make({HsFixtures::EdgeAt(0, 0, kZ / 2), HsFixtures::EdgeAt(kX / 2, 0, 0)});
    EXPECT_DOUBLE_EQ(first->GetAdapter()->CompareGeometry(same.get(), nullptr), 1.0);
    OwnedReport report;
    // Sets 1 and 2, parameter 12, two entities (one differs), parameter 11, the faces.
    EXPECT_DOUBLE_EQ(first->GetAdapter()->CompareGeometry(other.get(), &report.list), 6.0 / 7.0);
    ASSERT_EQ(report.Size(), 1);
    // The number in the label counts entities from 1, so <2> is the entity at index 1.
    EXPECT_EQ(report.Label(0), L"M1117<2>");
    EXPECT_EQ(report.Label2(0), L"M247");
    EXPECT_EQ(HsAudit::Instance().OpenCount("selection access Fillet"), 0);

    // A vertex object on one side only is a difference of presence; on both sides
    // the two points are compared.
    auto withVertex = make(corners, {HsFixtures::VertexAt(0, 0, kZ)});
    auto otherVertex = make(corners, {HsFixtures::VertexAt(kX, kY, kZ)});
    report.Clear();
    // The vertex adds an eighth test to the seven above. It fails here because one side has none,
    // which gives 7/8.
    EXPECT_DOUBLE_EQ(first->GetAdapter()->CompareGeometry(withVertex.get(), &report.list), 7.0 / 8.0);
    ASSERT_EQ(report.Size(), 1);
    EXPECT_EQ(report.Entry(0), (Entry{L"M2", L"M1", L"M1116", L""}));
    EXPECT_DOUBLE_EQ(withVertex->GetAdapter()->CompareGeometry(withVertex.get(), nullptr), 1.0);
    report.Clear();
    // Both sides have a vertex, but at opposite corners of the box, so the same eighth test fails
    // on position. The score equals the one for a missing vertex, and the report entry tells the
    // two apart.
    EXPECT_DOUBLE_EQ(withVertex->GetAdapter()->CompareGeometry(otherVertex.get(), &report.list), 7.0 / 8.0);
    ASSERT_EQ(report.Size(), 1);
    EXPECT_EQ(report.Entry(0), (Entry{L"-", L"-", L"M1116", L""}));
    EXPECT_EQ(report.At(0)->tag, 9);
}

} // namespace
