// The sweep lists: the option group found and modified as one unit, the replacement's
// option values worked out per target and put back afterwards, rows.
#include "adapters/modKvSweep.h"
#include "lists/nrBossSweepList.h"
#include "lists/nrCutSweepList.h"
#include "model/modSweep.h"
#include "support/ListDialogTest.h"
#include "ui/dialogs/kvUISweep.h"

namespace {

// A swept boss (a cut when boss is false) with or without the option.
HsValues Sweep(bool option, LONG mode = 0, double first = 0.0, double second = 0.0, bool boss = true) {
    // The thin values are stored even when option is false, so a sweep without the option still
    // carries its mode and lengths. No GuideCurveTypes entry is written, which is why the guide
    // column reads N/A for these sweeps.
    return {{"Param12", boss},          {"ControlCode", LONG(1)}, {"StartConstraint", LONG(0)},
            {"EndConstraint", LONG(1)}, {"Param4", true},         {"Param5", false},
            {"Param14", true},          {"Thin", option},         {"ThinType", mode},
            {"Thickness1", first},      {"Thickness2", second},   {"Param17", LONG(0)}};
}

// The result is null when the feature's adapter is of another kind. Callers use it unchecked, so
// pass only sweep features.
modKvSweep* SweepOf(modFeature* m) {
    return dynamic_cast<modKvSweep*>(m->GetAdapter());
}

// A sweep's option group: mode code, first and second length, mode flag.
struct Option {
    // The lengths are in metres: 0.002 shows as 2.00mm in the list's rows. In mode 3 both lengths
    // count and their sum is the total; in modes 0 and 2 the first length is the total and the
    // second is 0.
    short mode;
    double first, second;
    bool flag;
};

// A hostless sweep with the option group.
std::unique_ptr<modSweep> Target(const Option& o) {
    // The second argument of each modParam is its condition, and 3 is the code the table below
    // calls set. The target therefore starts with four definite values, whatever the replacement
    // later keeps.
    auto model = std::make_unique<modSweep>(nullptr, nullptr);
    SweepOf(model.get())->SetParam9(modParam<short>(o.mode, 3));
    SweepOf(model.get())->SetParam10(modParam<double>(o.first, 3));
    SweepOf(model.get())->SetParam11(modParam<double>(o.second, 3));
    SweepOf(model.get())->SetParam16(modParam<bool>(o.flag, 3));
    return model;
}

// Each test gets its own boss list and cut list, so choices confirmed in a find page do not carry
// over to the next test.
class SweepListTest : public ListDialogTest {
protected:
    void TearDown() override {
        // The lists are destroyed before the base fixture is torn down, not after it as members
        // normally would be, so they never outlive what the base takes away.
        bosses_.reset();
        cuts_.reset();
        ListDialogTest::TearDown();
    }
    // Both the visible rows and the list's own found features are emptied first. A test can then
    // search repeatedly and compare Column with the latest search alone.
    void FindInto(nrSweepList& list) {
        list_.DeleteAllItems();
        list.DeleteFoundFeatures();
        list.SetUpColumns(&list_);
        list.Find(&list_, true, true);
    }
    // This refers to the values held by the feature, not to a snapshot. A test that compares
    // before and after must copy them first.
    const HsValues& Host(const wchar_t* name) const { return part_->FindFeatureByName(name)->Values(); }
    std::unique_ptr<nrBossSweepList> bosses_ = std::make_unique<nrBossSweepList>();
    std::unique_ptr<nrCutSweepList> cuts_ = std::make_unique<nrCutSweepList>();
};

// Each case adapts one replacement to one target. A total comes from the replacement if set,
// otherwise from the target, and is then laid out for the resulting mode: whole in the first
// length for modes 0 and 2, split over both for mode 3. Lengths 0.002 and 0.006 with a new total
// of 0.004 scale by 0.004 / 0.008 and become 0.001 and 0.003.
TEST_F(SweepListTest, ANewTotalOrModeIsSpreadOverTheTargetsLengths) {
    // These are parameter conditions: 3 means the value is to be written, 7 means the target keeps
    // its own.
    const int kept = 7, set = 3;
    struct Case {
        const char* what;
        Option target;
        // What the user left in the replacement.
        modParam<short> mode;
        // This is one total for the whole option, not the first length. In mode 3 it has to be
        // divided before it can be written.
        modParam<double> length;
        // The flag survives only in mode 0. A kept flag is taken from a target already in mode 0,
        // and a target coming from mode 2 or 3 gets false, as the rows with a true flag there
        // show.
        modParam<bool> flag;
        // The values worked out for the target, and the conditions of the first
        // length, the mode flag, the mode and the second length.
        Option result;
        // All four are plain ints, so two swapped entries in a row still compile. The order is 10,
        // 16, 9, 11, not numerical.
        int condition10, condition16, condition9, condition11;
    };
    // The conditions matter as much as the values. Going from mode 2 to mode 0 with the length
    // kept leaves 0.005 where it was, so the first length stays kept. From mode 3 the sum 0.002 +
    // 0.003 = 0.005 is a different first length and must be set.
    const Case cases[] = {
        {"new total, mode 0 and flag set", {3, 0.002, 0.003, false}, {0, set}, {0.004, set}, {true, set},
         {0, 0.004, 0.0, true}, set, set, set, set},
        {"new total and mode 0, flag kept from mode 0", {0, 0.005, 0.0, true}, {0, set}, {0.004, set},
         {false, kept}, {0, 0.004, 0.0, true}, set, kept, set, set},
        {"new total and mode 0, flag kept, from mode 3", {3, 0.002, 0.003, false}, {0, set}, {0.004, set},
         {false, kept}, {0, 0.004, 0.0, false}, set, set, set, set},
        {"mode 0 and flag set, length kept, from mode 3", {3, 0.002, 0.003, false}, {0, set}, {0.0, kept},
         {true, set}, {0, 0.005, 0.0, true}, set, set, set, set},
        {"mode 0 and flag set, length kept, from mode 2", {2, 0.005, 0.0, false}, {0, set}, {0.0, kept},
         {true, set}, {0, 0.005, 0.0, true}, kept, set, set, set},
        {"new total, mode kept, in mode 3", {3, 0.002, 0.006, false}, {0, kept}, {0.004, set}, {false, kept},
         {3, 0.001, 0.003, false}, set, kept, kept, set},
        // A kept mode stays whatever value the replacement holds beside it (only a set
        // mode counts as mode 0), and a flag set beside a kept mode is not written.
        {"new total, mode kept, in mode 0", {0, 0.005, 0.0, true}, {3, kept}, {0.004, set}, {false, kept},
         {0, 0.004, 0.0, true}, set, kept, kept, set},
        {"new total, mode kept, in mode 2, flag set", {2, 0.005, 0.0, false}, {0, kept}, {0.004, set},
         {true, set}, {2, 0.004, 0.0, false}, set, kept, kept, set},
        {"length and mode kept, in mode 3", {3, 0.002, 0.006, true}, {0, kept}, {0.0, kept}, {false, kept},
         {3, 0.002, 0.006, true}, kept, kept, kept, kept},
        {"length and mode kept, in mode 0, flag set", {0, 0.005, 0.0, false}, {0, kept}, {0.0, kept},
         {true, set}, {0, 0.005, 0.0, false}, kept, kept, kept, kept},
        {"new total and mode 2", {0, 0.005, 0.0, true}, {2, set}, {0.004, set}, {false, kept},
         {2, 0.004, 0.0, false}, set, set, set, set},
        {"new total and mode 3 from mode 0: halves", {0, 0.005, 0.0, true}, {3, set}, {0.004, set},
         {false, kept}, {3, 0.002, 0.002, false}, set, set, set, set},
        {"mode 0 to mode 3, length kept", {0, 0.005, 0.0, false}, {3, set}, {0.0, kept}, {false, kept},
         {3, 0.0025, 0.0025, false}, set, set, set, set},
        {"mode 3 to mode 2, length kept", {3, 0.002, 0.003, false}, {2, set}, {0.0, kept}, {false, kept},
         {2, 0.005, 0.0, false}, set, set, set, set},
        {"mode 0, length and flag kept, from mode 0", {0, 0.005, 0.0, true}, {0, set}, {0.0, kept},
         {false, kept}, {0, 0.005, 0.0, true}, kept, kept, set, set},
        {"mode 0, length and flag kept, from mode 2", {2, 0.005, 0.0, true}, {0, set}, {0.0, kept},
         {false, kept}, {0, 0.005, 0.0, false}, kept, set, set, set},
        {"mode 0, length and flag kept, from mode 3", {3, 0.002, 0.003, true}, {0, set}, {0.0, kept},
         {false, kept}, {0, 0.005, 0.0, false}, set, set, set, set},
        {"mode 3 with no lengths: halves", {3, 0.0, 0.0, false}, {0, kept}, {0.004, set}, {false, kept},
         {3, 0.002, 0.002, false}, set, kept, kept, set},
        {"an unknown mode keeps its values", {5, 0.002, 0.003, true}, {3, set}, {0.004, set}, {false, kept},
         {5, 0.002, 0.003, true}, kept, kept, kept, kept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Target and replacement are made anew for each case, so no condition left by an earlier
        // row can influence a later one.
        auto target = Target(c.target);
        modSweep replacement(nullptr, nullptr);
        modKvSweep* r = SweepOf(&replacement);
        // Param8 is the same in every case, so differences between rows come from mode, length and
        // flag alone.
        r->SetParam8(modParam<bool>(true, 3));
        r->SetParam9(c.mode);
        // Only Param10 gets the user's length. Param11 is left alone because the second length is
        // worked out from the target.
        r->SetParam10(c.length);
        r->SetParam16(c.flag);
        ModeValueRecord record;
        // The record has to be taken before adapting, because AdaptReplacementToFeature overwrites
        // the replacement in place.
        nrSweepList::SaveModeValues(&replacement, record);
        nrSweepList::AdaptReplacementToFeature(&replacement, target.get());
        EXPECT_EQ(r->GetParam9().value, c.result.mode);
        // Halves and scaled lengths are floating-point results, so they are compared within a
        // tolerance far below any length in the table.
        EXPECT_NEAR(r->GetParam10().value, c.result.first, 1e-12);
        EXPECT_NEAR(r->GetParam11().value, c.result.second, 1e-12);
        EXPECT_EQ(r->GetParam16().value, c.result.flag);
        EXPECT_EQ(r->GetParam10().condition, c.condition10);
        EXPECT_EQ(r->GetParam16().condition, c.condition16);
        EXPECT_EQ(r->GetParam9().condition, c.condition9);
        EXPECT_EQ(r->GetParam11().condition, c.condition11);
        // Restoring lets one replacement serve several targets. In the mode 3 case the total 0.004
        // has become 0.001; without this step the next target would receive 0.001 as its total.
        nrSweepList::RestoreModeValues(&replacement, record);
        EXPECT_EQ(r->GetParam9().condition, c.mode.condition) << "put back as the user left it";
        EXPECT_EQ(r->GetParam10().value, c.length.value);
        EXPECT_EQ(r->GetParam16().condition, c.flag.condition);
    }
}

// The two features with Sweep's option off and the one with it on must never appear in the same
// result, and the choice confirmed for one list must not affect the other.
TEST_F(SweepListTest, TheOptionBoxDecidesWhetherSweepsWithOrWithoutTheOptionAreFound) {
    OpenListPart([](HsPartBuilder& p) {
        p.Feature(L"Plain", L"Sweep", Sweep(false));
        p.Feature(L"Thin3", L"Sweep", Sweep(true, 3, 0.002, 0.006));
        p.Feature(L"Cut", L"SweepCut", Sweep(false, 0, 0.0, 0.0, false));
    });
    FindInto(*bosses_);
    EXPECT_EQ(Column(0), (Texts{L"Plain"})) << "before any confirmed dialog: bosses without the option";
    EXPECT_EQ(Column(5), (Texts{L"N/A"}));
    // The callback acts on the dialog that ReadFindPage opens next, so Answer must come before
    // that call.
    Answer([](Dialog& d) {
        d.Check(180, true);
        d.Choose(544, 3);
    });
    // A result of 1 means that the page was confirmed; only then do its choices apply to the
    // following search.
    ASSERT_EQ(bosses_->ReadFindPage(0), 1);
    FindInto(*bosses_);
    EXPECT_EQ(Column(0), (Texts{L"Thin3"}));
    EXPECT_EQ(Column(5), (Texts{L"Two-Direction"}));
    // Host lengths are converted for display: 0.002 becomes 2.00mm and 0.006 becomes 6.00mm.
    EXPECT_EQ(Column(6), (Texts{L"Direction 1: 2.00mm, Direction 2: 6.00mm"}));
    // The boss list now looks for sweeps with the option, yet the cut list still finds a cut
    // without it.
    FindInto(*cuts_);
    EXPECT_EQ(Column(0), (Texts{L"Cut"}));
    CString name;
    bosses_->GetClassName(name);
    EXPECT_EQ(name, CString(L"nrBossSweepList"));
    cuts_->GetClassName(name);
    EXPECT_EQ(name, CString(L"nrCutSweepList"));
}

TEST_F(SweepListTest, GuideCurvesAreSoughtByCountAndParameter5OnlyWhereItApplies) {
    OpenListPart([](HsPartBuilder& p) {
        p.Feature(L"Plain", L"Sweep", Sweep(false));
        HsValues five = Sweep(false);
        // Only Param5 differs from Plain at this point. The guide curve is added to the same
        // variable after Five has been created, so Five has none.
        five.Set("Param5", true);
        p.Feature(L"Five", L"Sweep", five);
        // Parameter 5 does not apply to a sweep with guide curves, whatever the host holds.
        five.Set("GuideCurveTypes", std::vector<LONG>{2});
        p.Feature(L"Guided", L"Sweep", five);
        for (const auto& f : p.Doc().Features())
            f->SetFlag(false);
    });
    struct Case {
        int combo, index;
        Texts found, guides;
    };
    // Guided holds Param5 true like Five, but neither choice of box 546 finds it. The guide column
    // shows the number of curves: the vector {2} has one entry, so the text is 1, not 2.
    const Case cases[] = {
        {538, 1, {L"Guided"}, {L"1"}},
        {538, 2, {L"Plain", L"Five"}, {L"N/A", L"N/A"}},
        {546, 1, {L"Five"}, {L"N/A"}},
        {546, 2, {L"Plain"}, {L"N/A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.combo << " at " << c.index);
        Answer([&](Dialog& d) {
            // The same list serves all cases, so both boxes go back to index 0 first. Otherwise
            // the choice of the previous case would still narrow the search.
            d.Choose(538, 0);
            d.Choose(546, 0);
            d.Choose(c.combo, c.index);
        });
        ASSERT_EQ(bosses_->ReadFindPage(0), 1);
        FindInto(*bosses_);
        EXPECT_EQ(Column(0), c.found);
        EXPECT_EQ(Column(4), c.guides);
    }
}

// The page is filled from the selected sweep and confirmed untouched. Lengths 0.002 and 0.006 must
// come back exactly, although the option is edited as one total.
TEST_F(SweepListTest, OneItemConfirmedUnchangedIsWrittenBackAsItWas) {
    OpenListPart([](HsPartBuilder& p) { p.Feature(L"Thin3", L"Sweep", Sweep(true, 3, 0.002, 0.006)); });
    Answer([](Dialog& d) { d.Check(180, true); });
    ASSERT_EQ(bosses_->ReadFindPage(0), 1);
    FindInto(*bosses_);
    ASSERT_EQ(Column(0), (Texts{L"Thin3"}));
    // This is a copy, since Host would otherwise show the values after the modification.
    const HsValues before = Host(L"Thin3");
    // The rows to act on are collected afresh: reset first, then one AddActOn per row, before the
    // modify page is read.
    bosses_->ResetActionArrays();
    bosses_->AddActOn(&list_, 0);
    // Without a callback the dialog is confirmed with no control touched.
    Answer(nullptr);
    ASSERT_EQ(bosses_->ReadModifyPage(1, bosses_.get()), 1);
    bosses_->ModifySelected(&list_);
    EXPECT_TRUE(MessageTexts().empty());
    // Every key present beforehand is compared exactly, with no tolerance, so even a rounding
    // error in a rewritten length fails.
    for (const auto& [key, value] : before.All()) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(*Host(L"Thin3").Find(key) == value);
    }
    // The row reports Modified although no value changed, because the definition was still
    // written.
    EXPECT_EQ(Column(7), (Texts{L"Modified"}));
}

TEST_F(SweepListTest, SeveralItemsKeepEveryValueAndTheCutListLeavesParameter14) {
    OpenListPart([](HsPartBuilder& p) {
        p.Feature(L"C1", L"SweepCut", Sweep(false, 0, 0.0, 0.0, false));
        HsValues other = Sweep(false, 0, 0.0, 0.0, false);
        // The two cuts differ in Param14 and ControlCode only, so these are the values that a
        // careless write-back would level.
        other.Set("Param14", false);
        other.Set("ControlCode", LONG(0));
        p.Feature(L"C2", L"SweepCut", other);
    });
    FindInto(*cuts_);
    ASSERT_EQ(Column(0), (Texts{L"C1", L"C2"}));
    cuts_->ResetActionArrays();
    cuts_->AddActOn(&list_, 0);
    cuts_->AddActOn(&list_, 1);
    Answer(nullptr);
    ASSERT_EQ(cuts_->ReadModifyPage(1, cuts_.get()), 1);
    // ControlCode is 1 in C1 and 0 in C2. With no common value to show, the replacement gets
    // condition 7, which keeps each target's own.
    EXPECT_EQ(SweepOf(cuts_->cutReplacement)->GetParam3().condition, 7);
    EXPECT_EQ(SweepOf(cuts_->cutReplacement)->GetParam14().condition, 7);
    cuts_->ModifySelected(&list_);
    EXPECT_TRUE(Host(L"C1").Bool("Param14"));
    EXPECT_FALSE(Host(L"C2").Bool("Param14"));
    EXPECT_EQ(Host(L"C1").Long("ControlCode"), 1);
    EXPECT_EQ(Host(L"C2").Long("ControlCode"), 0);
}

// The replacement is filled directly here, without a modify page, and ModifyAll runs over three
// sweeps of which one fails.
TEST_F(SweepListTest, ModifyAllAfterAReSortAndAFailedSecondRebuild) {
    OpenListPart([](HsPartBuilder& p) {
        for (const wchar_t* name : {L"S1", L"S2", L"S3"})
            p.Feature(name, L"Sweep", Sweep(false));
    });
    FindInto(*bosses_);
    // The comparison puts larger item data first, turning S1, S2, S3 into S3, S2, S1. A row's
    // position then no longer matches the order of finding.
    list_.SortItems([](LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(b - a); }, 0);
    modKvSweep* r = SweepOf(bosses_->bossReplacement);
    // Param3 reaches the host as ControlCode. Every sweep starts at 1, so 0 shows which ones were
    // written.
    r->SetParam3(modParam<short>(0, 3));
    const HsValues before = Host(L"S2");
    // The second call of ApplyDefinition fails. S2 is in the middle whether the sweeps are handled
    // in row order or in finding order, so it is the one that fails.
    HsFaults::Instance().Arm("IFeature::ApplyDefinition", 2);
    bosses_->ModifyAll(&list_);
    EXPECT_EQ(Column(0), (Texts{L"S3", L"S2", L"S1"}));
    // Each status must land beside its own feature despite the new order. The failed sweep keeps
    // its earlier status, and the one after it is still modified.
    EXPECT_EQ(Column(7), (Texts{L"Modified", L"Unsuppressed", L"Modified"}));
    EXPECT_EQ(Host(L"S1").Long("ControlCode"), 0);
    // A failed rebuild must leave nothing behind, so S2 still has ControlCode 1 and all its other
    // values.
    for (const auto& [key, value] : before.All()) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(*Host(L"S2").Find(key) == value);
    }
}

} // namespace
