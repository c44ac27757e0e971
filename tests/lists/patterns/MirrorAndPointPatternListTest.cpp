// The mirror lists (no criteria, two walks) and the sketch- and table-driven pattern
// lists (find and suppress only).
#include <memory>

#include "PatternListTest.h"
#include "adapters/modKvTablePattern.h"
#include "adapters/modKvSketchPattern.h"
#include "lists/nrMirrorList.h"
#include "lists/nrPointPatternLists.h"
#include "ui/dialogs/CKvUiFindSketchPattern.h"

namespace {

// The part holds five features in the order Seed, Body1, Pattern1, Body2, Pattern2. Bodies and
// patterns alternate, so a list that shows both patterns first can't have come from one walk in
// part order. The second of each kind is suppressed in the Default configuration, which gives the
// include flags something to separate.
class MirrorListTest : public PatternListTest {
protected:
    void SetUp() override {
        PatternListTest::SetUp();
        OpenPatternPart([&](HsPartBuilder& p, IDispatch* seed) {
            p.Feature(L"Body1", L"MirrorSolid", {{"Param3", false}, {"Param4", false}, {"MirrorReference", Plane()}});
            p.Feature(L"Pattern1", L"MirrorPattern", Mirror(seed));
            p.Feature(L"Body2", L"MirrorSolid", {{"Param3", false}, {"Param4", false}, {"MirrorReference", Plane()}})
                .SuppressedIn(L"Default");
            p.Feature(L"Pattern2", L"MirrorPattern", Mirror(seed)).SuppressedIn(L"Default");
        });
    }
    // Plane() stores each plane in owned_, which the base fixture clears only after its own
    // tear-down, so the raw pointer placed in these values lasts as long as the part.
    HsValues Mirror(IDispatch* seed) {
        return {{"SeedFeatures", std::vector<IDispatch*>{seed}},
                {"SeedFaces", HsLocators{}},
                {"Bodies", HsLocators{}},
                {"Param3", false},
                {"MirrorReferenceKind", LONG(1)},
                {"MirrorReference", Plane()}};
    }
};

TEST_F(MirrorListTest, PatternsComeFirstThenBodiesWithRowsRunningOn) {
    nrMirrorList mirrors;
    mirrors.SetUpColumns(&list_);
    // Reports made before this point are dropped, so the count of code 6 below belongs to this
    // Find alone.
    Recorded().clear();
    mirrors.Find(&list_, true, true);
    EXPECT_EQ(Column(0), (Texts{L"Pattern1", L"Pattern2", L"Body1", L"Body2"}));
    EXPECT_EQ(Column(1), (Texts{L"M716", L"M716", L"M717", L"M717"}));
    EXPECT_EQ(Column(2), (Texts{L"Unsuppressed", L"Suppressed", L"Unsuppressed", L"Suppressed"}));
    // The item data runs on across both walks: the patterns take 0 and 1, and the first body takes
    // 2 instead of starting again at 0.
    EXPECT_EQ(ItemData(), (std::vector<int>{0, 1, 2, 3}));
    // The last report carries code 7 with the total of both walks, while code 6 came once for each
    // listed row.
    EXPECT_EQ(Recorded().back(), std::make_pair(7, 4));
    EXPECT_EQ(CountOf(6), 4);
}

TEST_F(MirrorListTest, EachListKeepsWhatItsTypesAndTheIncludeFlagsAdmit) {
    struct Case {
        // A factory rather than an object, so that each case starts with a fresh list that has
        // found nothing yet.
        std::function<nrFeatureList*()> make;
        bool suppressed, unsuppressed;
        Texts rows;
        int columns;
    } cases[] = {
        {[] { return new nrMirrorList; }, false, false, {}, 3},
        {[] { return new nrMirrorList; }, true, false, {L"Pattern2", L"Body2"}, 3},
        {[] { return new nrMirrorPatternList; }, true, true, {L"Pattern1", L"Pattern2"}, 3},
        {[] { return new nrMirrorSolidList; }, false, true, {L"Body1"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows.size());
        std::unique_ptr<nrFeatureList> list(c.make());
        // The control is shared by all the cases, so rows of the previous case have to go before
        // the next Find.
        list_.DeleteAllItems();
        list->SetUpColumns(&list_);
        Recorded().clear();
        list->Find(&list_, c.suppressed, c.unsuppressed);
        EXPECT_EQ(Column(0), c.rows);
        EXPECT_EQ(list->found.GetSize(), static_cast<int>(c.rows.size()));
        EXPECT_EQ(Recorded().back(), std::make_pair(7, static_cast<int>(c.rows.size())));
        // The last case expects 2 columns right after a case with 3, so SetUpColumns must replace
        // the columns already there, not add to them.
        EXPECT_EQ(list_.GetHeaderCtrl()->GetItemCount(), c.columns);
    }
}

TEST_F(MirrorListTest, AStopDuringThePatternWalkStillListsTheBodies) {
    nrMirrorList mirrors;
    mirrors.SetUpColumns(&list_);
    // The stop comes with the first code 6 report, which is the one for Pattern1. Pattern2 is
    // therefore missing, but the stop ends just that walk: both bodies follow, and the total is 1
    // + 2 = 3.
    StopAfter(6, 1);
    mirrors.Find(&list_, true, true);
    EXPECT_EQ(Column(0), (Texts{L"Pattern1", L"Body1", L"Body2"}));
    EXPECT_EQ(Recorded().back(), std::make_pair(7, 3));
}

TEST_F(MirrorListTest, APartMadeActiveDuringTheRunTakesOverNoWalk) {
    nrMirrorList mirrors;
    mirrors.SetUpColumns(&list_);
    // Taken before Find, because Handler() answers for the newly opened part once the callback has
    // run.
    nrqoxPartDoc* first = Handler();
    bool opened = false;
    OnReport() = [&](int code, int) {
        if (code != 6 || opened) return;
        // Set before the part is opened, so that later reports, including any made while opening,
        // return at the check above and one extra part is opened in all.
        opened = true;
        OpenPatternPart([&](HsPartBuilder& p, IDispatch* seed) {
            p.Feature(L"OtherPattern", L"MirrorPattern", Mirror(seed));
            p.Feature(L"OtherBody", L"MirrorSolid",
                      {{"Param3", false}, {"Param4", false}, {"MirrorReference", Plane()}});
        });
    };
    mirrors.Find(&list_, true, true);
    // Without this check the row comparison would also pass if the callback had never opened the
    // second part.
    ASSERT_TRUE(opened);
    ASSERT_NE(Handler(), first);
    EXPECT_EQ(Column(0), (Texts{L"Pattern1", L"Pattern2", L"Body1", L"Body2"}));
    EXPECT_EQ(Recorded().back(), std::make_pair(7, 4));
    // Each walk ended on the part it walked: no cursor is left holding a feature.
    EXPECT_EQ(first->GetWalkCursor(), nullptr);
    EXPECT_EQ(Handler()->GetWalkCursor(), nullptr);
}

TEST_F(MirrorListTest, NeitherPageNorModifyDoesAnything) {
    nrMirrorList mirrors;
    mirrors.SetUpColumns(&list_);
    mirrors.Find(&list_, true, true);
    mirrors.AddActOn(&list_, 0);
    // No dialog script is queued, as no page is expected to open; 0 is also what a cancelled page
    // returns in the point pattern tests.
    EXPECT_EQ(mirrors.ReadFindPage(0), 0);
    EXPECT_EQ(mirrors.ReadModifyPage(0, &mirrors), 0);
    mirrors.ModifySelected(&list_);
    mirrors.ModifyAll(&list_);
    // Row 0 still shows its first state after both modify calls.
    EXPECT_EQ(Column(2)[0], L"Unsuppressed");
    EXPECT_EQ(mirrors.GetActiveCriteria(), nullptr);
    EXPECT_EQ(mirrors.GetActiveReplacement(), nullptr);
    CString name;
    mirrors.GetClassName(name);
    EXPECT_EQ(name, L"nrMirrorList");
}

TEST_F(MirrorListTest, WithoutAHostDocumentNoRowAndNoModelIsKept) {
    nrMirrorList mirrors;
    mirrors.SetUpColumns(&list_);
    // Armed after the fixture has opened its part, so the failure affects the Find and not the
    // set-up. It is cleared before the checks.
    HsFaults::Instance().ArmFrom("IKvApp::GetActiveDoc", 1);
    Recorded().clear();
    mirrors.Find(&list_, true, true);
    HsFaults::Instance().Clear();
    EXPECT_EQ(list_.GetItemCount(), 0);
    EXPECT_EQ(mirrors.found.GetSize(), 0);
    // The walks ran: every feature was visited.
    EXPECT_EQ(CountOf(5), 10);
    EXPECT_EQ(Recorded().back(), std::make_pair(7, 0));
}

// Three table patterns and two sketch patterns, chosen to differ in what the criteria test: seed
// items, instance count and the flag shown in column 4. Alone has neither a seed nor points, and
// Sketched has no driving sketch.
class PointPatternListTest : public PatternListTest {
protected:
    void SetUp() override {
        PatternListTest::SetUp();
        OpenPatternPart([&](HsPartBuilder& p, IDispatch* seed) {
            p.Feature(L"Points3", L"TablePattern", Table(seed, {0.01, 0, 0, 0.02, 0, 0}, {}));
            p.Feature(L"Alone", L"TablePattern", Table(nullptr, {}, {}));
            HsLocators faces(2);
            // Moves the second face locator away from the first, so the two describe different
            // places.
            faces[1].point = {0, 0, 1};
            p.Feature(L"Mixed", L"TablePattern", Table(seed, {0.01, 0, 0}, faces));
            p.Feature(L"Sketched", L"SketchPattern",
                      {{"SeedFeatures", std::vector<IDispatch*>{seed}},
                       {"SeedFaces", HsLocators{}},
                       {"Bodies", HsLocators{}},
                       {"Param4", true},
                       {"ReferenceFlag", false},
                       {"ReferenceKind", LONG(1)},
                       {"Triple", std::vector<double>{0.01, 0.02, 0.03}}});
            // A pattern at the three points of its driving sketch.
            p.Feature(L"Driven", L"SketchPattern",
                      {{"SeedFeatures", std::vector<IDispatch*>{seed}},
                       {"SeedFaces", HsLocators{}},
                       {"Bodies", HsLocators{}},
                       {"Param4", false},
                       {"ReferenceFlag", false},
                       {"ReferenceKind", LONG(1)},
                       {"Triple", std::vector<double>{0.01, 0.02, 0.03}}});
            // Kept now because the next p.Last() returns the sketch built after it.
            HsFeature* driven = p.Last();
            p.ProfileSketch(L"Points", [](HsSketch& s) {
                for (double x : {0.0, 0.01, 0.02}) s.AddPoint({x, 0, 0});
            });
            // The specific object is reached through IUnknown, so a dynamic_cast is needed to get
            // back to the simulator's sketch class.
            auto* sketch = dynamic_cast<HsSketch*>(static_cast<IUnknown*>(p.Last()->SpecificObject()));
            driven->AddSubObject(false, static_cast<ISketch*>(sketch));
        });
    }
    // A null seed becomes an empty feature list, not a list holding a null. PointValues is flat,
    // three numbers to a point: {0.01, 0, 0, 0.02, 0, 0} is two points.
    static HsValues Table(IDispatch* seed, std::vector<double> points, HsLocators faces) {
        return {{"SeedFeatures", seed ? std::vector<IDispatch*>{seed} : std::vector<IDispatch*>{}},
                {"SeedFaces", faces},
                {"Bodies", HsLocators{}},
                {"Param3", true},
                {"Param4", false},
                {"ReferenceKind", LONG(2)},
                {"FirstPoint", std::vector<double>{0, 0, 0}},
                {"PointValues", points}};
    }
};

TEST_F(PointPatternListTest, TheResetsDiffer) {
    nrTablePatternList tables;
    nrSketchPatternList sketches;
    // The downcast is unchecked and relies on each list's criteria holding the adapter of its own
    // pattern type.
    auto* table = static_cast<modKvTablePattern*>(tables.criteria->GetAdapter());
    auto* sketch = static_cast<modKvSketchPattern*>(sketches.criteria->GetAdapter());
    EXPECT_EQ(table->GetParam5().condition, 1);
    EXPECT_EQ(table->GetParam4().value, true);
    EXPECT_EQ(sketch->GetParam3().condition, 0);
    tables.SetUpColumns(&list_);
    tables.Find(&list_, true, true);
    // Fresh criteria let even Alone through; it drops out once a page has been confirmed, as the
    // next test shows.
    EXPECT_EQ(Column(0), (Texts{L"Points3", L"Alone", L"Mixed"}));
    list_.DeleteAllItems();
    sketches.SetUpColumns(&list_);
    sketches.Find(&list_, true, true);
    EXPECT_EQ(Column(0), (Texts{L"Sketched", L"Driven"}));
    // Sketched has no sketch to take points from and counts 0; Driven counts the three points of
    // its sketch.
    EXPECT_EQ(Column(3), (Texts{L"0", L"3"}));
    EXPECT_EQ(Column(4), (Texts{L"Yes", L"No"}));
    // A confirmed page asks for a count above 0.
    Script([&] { Ok(); });
    ASSERT_EQ(sketches.ReadFindPage(0), 1);
    // Drops the features found by the previous Find. The rows in the control are separate and are
    // cleared on their own.
    sketches.DeleteFoundFeatures();
    list_.DeleteAllItems();
    sketches.Find(&list_, true, true);
    // Sketched, with count 0, fails the confirmed criteria, and Driven, with 3, passes.
    EXPECT_EQ(Column(0), (Texts{L"Driven"}));
}

TEST_F(PointPatternListTest, AnUntouchedPageAsksForACountAndSeedItemsAboveZero) {
    nrTablePatternList tables;
    tables.SetUpColumns(&list_);
    Script([&] { Ok(); });
    ASSERT_EQ(tables.ReadFindPage(0), 1);
    Recorded().clear();
    tables.Find(&list_, true, true);
    EXPECT_EQ(Column(0), (Texts{L"Points3", L"Mixed"}));
    EXPECT_EQ(Column(1), (Texts{L"M716", L"M718"}));
    // Seed items are features plus faces: 1 + 0 for Points3 and 1 + 2 for Mixed.
    EXPECT_EQ(Column(2), (Texts{L"1", L"3"}));
    // The count includes the seed: two points give 3 for Points3, and one point gives 2 for Mixed.
    EXPECT_EQ(Column(3), (Texts{L"3", L"2"}));
    EXPECT_EQ(Column(4), (Texts{L"Yes", L"Yes"}));
    EXPECT_EQ(Column(5), (Texts{L"Unsuppressed", L"Unsuppressed"}));
    EXPECT_EQ(Recorded().back(), std::make_pair(7, 2));
    // The seed kind asked for: features and faces.
    Script([&] {
        // Index 3 of this combo is the kind with both features and faces. Points3 has a seed
        // feature but no face, so Mixed alone remains.
        Choose(642, 3);
        Ok();
    });
    ASSERT_EQ(tables.ReadFindPage(0), 1);
    tables.DeleteFoundFeatures();
    list_.DeleteAllItems();
    tables.Find(&list_, true, true);
    EXPECT_EQ(Column(0), (Texts{L"Mixed"}));
}

TEST_F(PointPatternListTest, ThePagesAreTheirOwnAndNothingModifies) {
    nrSketchPatternList sketches;
    nrTablePatternList tables;
    // The casts give both pointers the common base type, which the braced list needs to deduce a
    // single element type.
    for (nrFeatureList* list : {static_cast<nrFeatureList*>(&sketches), static_cast<nrFeatureList*>(&tables)}) {
        EXPECT_EQ(list->ReadModifyPage(0, list), 0);
        list->ModifySelected(&list_);
        list->ModifyAll(&list_);
        EXPECT_EQ(list->GetActiveReplacement(), nullptr);
    }
    Script([&] { Cancel(); });
    EXPECT_EQ(sketches.ReadFindPage(0), 0);
    CString sketch, table;
    sketches.GetClassName(sketch);
    tables.GetClassName(table);
    EXPECT_EQ(sketch, L"nrSketchPatternList");
    EXPECT_EQ(table, L"nrTablePatternList");
}

} // namespace

namespace {

class PartHandlerSlotsTest : public PatternListTest {};

// The part is opened with no features beyond the seed set-up, so the slots must be filled without
// any pattern being present. The class name identifies the list's type without a cast.
TEST_F(PartHandlerSlotsTest, ThePartHandlerMakesEachListInItsSlot) {
    OpenListPart([](HsPartBuilder&) {});
    const struct {
        int slot;
        const wchar_t* name;
    } slots[] = {{13, L"nrBossLoftList"},        {14, L"nrCutLoftList"},       {18, L"nrLinearPatternList"},
                 {19, L"nrCircularPatternList"}, {20, L"nrCurveDrivenPatternList"}, {21, L"nrMirrorList"},
                 {22, L"nrTablePatternList"},    {23, L"nrSketchPatternList"}};
    for (const auto& s : slots) {
        SCOPED_TRACE(s.slot);
        nrFeatureList* list = Handler()->GetList(s.slot);
        // An assertion that ends the test, since the pointer is used just below.
        ASSERT_NE(list, nullptr);
        CString name;
        list->GetClassName(name);
        EXPECT_EQ(name, s.name);
    }
}

} // namespace
