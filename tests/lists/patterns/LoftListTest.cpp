// The loft lists: the thin-wall fitting of the replacement to each target, the
// dialogs' marks, rows and the modify run.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "PatternListTest.h"
#include "adapters/modKvLoft.h"
#include "hostsim/HsFixture.h"
#include "lists/nrLoftList.h"
#include "lists/nrThinWallRecord.h"
#include "model/modLoft.h"
#include "ui/dialogs/kvUILoft.h"

namespace {

// Checks how loft lists fit a thin wall to each target and how their dialogs turn into criteria
// and replacement values. The first two tests call the list's static functions on bare models,
// with no part. The others build three lofts, script the dialogs and compare models, rows and host
// features. In the modify run the user's thin values are saved, fitted to a target, written and
// restored before the next target, so the fitting rules and the restore belong together.
modKvLoft* LoftOf(modFeature* model) {
    return static_cast<modKvLoft*>(model->GetAdapter());
}

// The loft parameters the dialogs and the reset set, read as value and condition.
enum class P { Boss, Thin, Thickness1, Thickness2, Start, StartFactor, StartFlag, End, EndFactor, EndFlag,
               ThinType, TypeOne, Param4, Param6, Closed, Guides, Profiles };

// Turns bool, short, long and double alike into a double, so one table can hold the expectation
// for any parameter. A flag reads as 0 or 1.
template <class T> std::pair<double, int> Pair(const modParam<T>& p) {
    return {double(p.value), p.condition};
}

// Lets the tables name a parameter by enumerator instead of by getter. The return after the switch
// is reached only by a value outside the enumeration.
std::pair<double, int> Read(modFeature* model, P p) {
    const modKvLoft* l = LoftOf(model);
    switch (p) {
    case P::Boss: return Pair(l->GetParam1());
    case P::Thin: return Pair(l->GetParam2());
    case P::Thickness1: return Pair(l->GetParam9());
    case P::Thickness2: return Pair(l->GetParam10());
    case P::Start: return Pair(l->GetParam12());
    case P::StartFactor: return Pair(l->GetParam14());
    case P::StartFlag: return Pair(l->GetParam13());
    case P::End: return Pair(l->GetParam15());
    case P::EndFactor: return Pair(l->GetParam17());
    case P::EndFlag: return Pair(l->GetParam16());
    case P::ThinType: return Pair(l->GetParam8());
    case P::TypeOne: return Pair(l->GetParam11());
    case P::Param4: return Pair(l->GetParam4());
    case P::Param6: return Pair(l->GetParam6());
    case P::Closed: return Pair(l->GetParam5());
    case P::Guides: return Pair(l->GetParam19());
    case P::Profiles: return Pair(l->GetProfileCount());
    }
    return {};
}

struct Expected {
    P param;
    double value;
    int condition;
};

// Uses EXPECT and not ASSERT, so one run reports every parameter that differs. The trace shows the
// enumerator as its number, counted from 0.
void ExpectParams(modFeature* model, const std::vector<Expected>& expected) {
    for (const Expected& e : expected) {
        SCOPED_TRACE(int(e.param));
        const std::pair<double, int> read = Read(model, e.param);
        EXPECT_DOUBLE_EQ(read.first, e.value);
        EXPECT_EQ(read.second, e.condition);
    }
}

// The thin wall a target already has. Type 3 uses both thicknesses, while types 0 and 2 use the
// first alone.
struct Thin {
    short type;
    double t1, t2;
    bool typeOne;
};

TEST(LoftThinWallFitting, TheReplacementFitsEachTargetByTheCaseTable) {
    // Condition 7 leaves a value to the target and condition 3 writes it. The fit may turn one
    // into the other when a kept value has to change.
    const int kept = 7, set = 3;
    // A thickness typed for a type-3 target is a total, split in the target's own ratio. In "5
    // split", 8 over 1 and 3 gives 8 * 1 / 4 = 2 and 6. When the target's thicknesses add up to 0
    // there is no ratio, so "5 sum 0" halves the total to 4 and 4.
    struct Case {
        const char* name;
        // The c fields hold the conditions of the first thickness, the type and the type-1 flag in
        // the replacement, the r fields their values. A value counts only where its condition is
        // set.
        int c9;
        double r9;
        int c8;
        short r8;
        int c11;
        bool r11;
        // Leaving type 3 with the thickness kept joins the two sides: 1 and 3 become a single 4,
        // now with condition 3. Going to type 3 from one side does the reverse, so in "8
        // one-sided" 6 becomes 3 and 3.
        Thin target;
        // Results: type, thickness 1, thickness 2, type-1 flag, each with its condition.
        short type;
        // The type can be the target's own and still keep condition 7, as in case 4, where nothing
        // was set and all four values are copied from the target.
        int typeCondition;
        double t1;
        int t1Condition;
        double t2;
        int t2Condition;
        bool typeOne;
        // The flag goes with type 0 only. A target that already has type 0 keeps its flag with
        // condition 7; a change of type with no flag chosen writes false.
        int typeOneCondition;
    } cases[] = {
        {"1", set, 4, set, 0, set, true, {3, 1, 3, false}, 0, 3, 4, 3, 0, 3, true, 3},
        {"2 one-sided", set, 4, set, 0, kept, false, {0, 1, 0, true}, 0, 3, 4, 3, 0, 3, true, 7},
        {"2 two-sided", set, 4, set, 0, kept, false, {3, 1, 3, true}, 0, 3, 4, 3, 0, 3, false, 3},
        {"3 two-sided", kept, 0, set, 0, set, true, {3, 1, 3, false}, 0, 3, 4, 3, 0, 3, true, 3},
        {"3 mid-plane", kept, 0, set, 0, set, false, {2, 5, 0, false}, 0, 3, 5, 7, 0, 3, false, 3},
        {"4", kept, 0, kept, 0, kept, false, {3, 1, 3, true}, 3, 7, 1, 7, 3, 7, true, 7},
        {"5 split", set, 8, kept, 0, kept, false, {3, 1, 3, false}, 3, 7, 2, 3, 6, 3, false, 7},
        {"5 sum 0", set, 8, kept, 0, kept, false, {3, 0, 0, false}, 3, 7, 4, 3, 4, 3, false, 7},
        {"5 one-sided", set, 8, kept, 0, kept, false, {0, 2, 0, true}, 0, 7, 8, 3, 0, 3, true, 7},
        {"6", set, 5, set, 2, kept, false, {3, 1, 3, true}, 2, 3, 5, 3, 0, 3, false, 3},
        {"7 split", set, 8, set, 3, kept, false, {3, 1, 3, false}, 3, 3, 2, 3, 6, 3, false, 3},
        {"7 sum 0", set, 8, set, 3, kept, false, {3, 0, 0, false}, 3, 3, 4, 3, 4, 3, false, 3},
        {"7 halves", set, 8, set, 3, kept, false, {0, 2, 0, false}, 3, 3, 4, 3, 4, 3, false, 3},
        {"8 two-sided", kept, 0, set, 3, kept, false, {3, 1, 3, false}, 3, 3, 1, 7, 3, 7, false, 3},
        {"8 one-sided", kept, 0, set, 3, kept, false, {2, 6, 0, false}, 3, 3, 3, 3, 3, 3, false, 3},
        {"9 two-sided", kept, 0, set, 2, kept, false, {3, 1, 3, false}, 2, 3, 4, 3, 0, 3, false, 3},
        {"9 one-sided", kept, 0, set, 2, kept, false, {0, 6, 0, false}, 2, 3, 6, 7, 0, 3, false, 3},
        {"10 type 0", kept, 0, set, 0, kept, false, {0, 6, 0, true}, 0, 3, 6, 7, 0, 3, true, 7},
        {"10 type 2", kept, 0, set, 0, kept, false, {2, 6, 0, false}, 0, 3, 6, 7, 0, 3, false, 3},
        {"10 type 3", kept, 0, set, 0, kept, false, {3, 1, 3, false}, 0, 3, 4, 3, 0, 3, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both models are made anew for each case without a feature or a document, so no result of
        // an earlier fit can pass for this one.
        modLoft replacement(nullptr, nullptr), target(nullptr, nullptr);
        modKvLoft* r = LoftOf(&replacement);
        r->SetParam9(modParam<double>(c.r9, c.c9));
        r->SetParam8(modParam<short>(c.r8, c.c8));
        r->SetParam11(modParam<bool>(c.r11, c.c11));
        modKvLoft* t = LoftOf(&target);
        t->SetParam8(modParam<short>(c.target.type, 3));
        t->SetParam9(modParam<double>(c.target.t1, 3));
        t->SetParam10(modParam<double>(c.target.t2, 3));
        t->SetParam11(modParam<bool>(c.target.typeOne, 3));
        // Only the replacement is changed; the target is read for its type, thicknesses and flag.
        nrLoftList::FitThinWallToTarget(&replacement, &target);
        EXPECT_EQ(r->GetParam8().value, c.type);
        EXPECT_EQ(r->GetParam8().condition, c.typeCondition);
        EXPECT_DOUBLE_EQ(r->GetParam9().value, c.t1);
        EXPECT_EQ(r->GetParam9().condition, c.t1Condition);
        EXPECT_DOUBLE_EQ(r->GetParam10().value, c.t2);
        EXPECT_EQ(r->GetParam10().condition, c.t2Condition);
        EXPECT_EQ(r->GetParam11().value, c.typeOne);
        EXPECT_EQ(r->GetParam11().condition, c.typeOneCondition);
    }
}

// A fit overwrites the replacement, so a typed 8 may have become 2 for one target and has to be 8
// again for the next. Without a thin wall nothing is saved or restored, so the later 2 and
// condition 3 stay.
TEST(LoftThinWallFitting, ValuesAreSavedAndRestoredOnlyForAThinReplacement) {
    for (bool thin : {true, false}) {
        SCOPED_TRACE(thin);
        modLoft model(nullptr, nullptr);
        modKvLoft* p = LoftOf(&model);
        p->SetParam2(modParam<bool>(thin, 3));
        p->SetParam9(modParam<double>(8, 3));
        p->SetParam8(modParam<short>(0, 7));
        nrThinWallRecord record;
        nrLoftList::SaveThinWallValues(&model, &record);
        p->SetParam9(modParam<double>(2, 3));
        p->SetParam8(modParam<short>(3, 3));
        nrLoftList::RestoreThinWallValues(&model, &record);
        EXPECT_EQ(p->GetParam9().value, thin ? 8 : 2);
        EXPECT_EQ(p->GetParam8().condition, thin ? 7 : 3);
    }
}

class LoftListTest : public PatternListTest {
protected:
    void SetUp() override {
        PatternListTest::SetUp();
        // The lofts differ in thin wall and in end constraints: Plain has no wall, TwoSided has 1
        // mm and 3 mm, and OneSided has 2 mm with the type-1 flag. TwoSided has no end constraint
        // and OneSided no start constraint.
        OpenListPart([&](HsPartBuilder& p) {
            p.Config(L"Default");
            Add(p, L"Plain", {false, 0, 0, 0}, 1, 1, 0.1);
            Add(p, L"TwoSided", {true, 3, 0.001, 0.003}, 1, 0, 0.2);
            Add(p, L"OneSided", {true, 0, 0.002, 0, true}, 0, 2, 0.3);
        });
        list->SetUpColumns(&list_);
    }
    void TearDown() override {
        list.reset();
        PatternListTest::TearDown();
    }
    struct ThinValues {
        bool thin;
        LONG type;
        double t1, t2;
        // The host has no value of its own for this flag: Add writes ThinType 1 when it is set and
        // the plain type otherwise.
        bool typeOne = false;
    };
    static void Add(HsPartBuilder& p, const std::wstring& name, ThinValues thin, LONG start, LONG end, double x) {
        std::vector<IDispatch*> profiles;
        // Two circles 20 mm apart serve as profiles. They have to exist before the loft that lists
        // them, and their height in hundredths of a metre, 10 or 12, keeps their names apart.
        for (double z : {0.1, 0.12}) {
            p.Sketch(name + L"S" + std::to_wstring(int(z * 100)), [=](HsSketch& s) {
                s.SetTransform(HsFixtures::SketchPlane({x, 0, z}, {0, 0, 1}));
                s.AddCurve(HsFixtures::Circle(0, 0, 0.01));
            });
            profiles.push_back(static_cast<IDispatch*>(static_cast<IFeature*>(p.Last())));
        }
        p.Feature(name, L"Blend",
                  {{"Boss", true},
                   {"Param4", false},
                   {"Closed", false},
                   {"Param6", false},
                   {"Thin", thin.thin},
                   {"ThinType", LONG(thin.typeOne ? 1 : thin.type)},
                   {"Thickness1", thin.t1},
                   {"Thickness2", thin.t2},
                   {"StartConstraint", start},
                   {"StartFactor", 1.0},
                   {"StartConstraintFlag", true},
                   {"EndConstraint", end},
                   {"EndFactor", 1.0},
                   {"EndConstraintFlag", true},
                   {"Profiles", profiles}});
    }
    // A row of a dialog table: what the user does (after ticking the thin box of the
    // Find dialog when thin is set) and the parameters that result.
    struct DialogCase {
        const char* what;
        bool thin;
        std::function<void()> work;
        std::vector<Expected> expected;
    };
    // Chooses the entries, combo by combo.
    std::function<void()> Pick(std::vector<std::pair<int, int>> entries) {
        // The entries are copied into the returned function, which runs later, when the dialog is
        // open. They are chosen in the given order, as some cases depend on an earlier choice
        // being replaced.
        return [this, entries] {
            for (const auto& [combo, index] : entries)
                Choose(combo, index);
        };
    }
    void FindWith(bool thin) {
        Script([=] {
            // Leaving the box alone does not mean any loft: the criteria then ask for lofts
            // without a thin wall.
            if (thin) Click(560);
            Ok();
        });
        ASSERT_EQ(list->ReadFindPage(0), 1);
        list->Find(&list_, true, true);
    }

    std::unique_ptr<nrBossLoftList> list = std::make_unique<nrBossLoftList>();
};

TEST_F(LoftListTest, RowsOfLoftsWithoutAThinWallShowNoThinValues) {
    // Condition 0 takes the thin wall out of the comparison. With the reset's condition 3 only
    // Plain would be listed.
    LoftOf(list->bossCriteria)->SetParam2(modParam<bool>(false, 0));
    list->Find(&list_, true, true);
    ASSERT_EQ(Column(0), (Texts{L"Plain", L"TwoSided", L"OneSided"}));
    EXPECT_EQ(Column(1), (Texts{L"Direction Vector", L"Direction Vector", L"None"}));
    EXPECT_EQ(Column(2), (Texts{L"1.000000", L"1.000000", L"N/A"}));
    EXPECT_EQ(Column(5), (Texts{L"N/A", L"N/A", L"N/A"}));
    // A host type of 1 is shown as the reversed one-direction wall, the way the flag on type 0
    // reads.
    EXPECT_EQ(Column(6), (Texts{L"N/A", L"Two-Direction", L"One-Direction Reverse"}));
    EXPECT_EQ(Column(7), (Texts{L"N/A", L"Direction 1: 1.00mm, Direction 2: 3.00mm", L"2.00mm"}));
    EXPECT_EQ(Column(8), (Texts{L"Unsuppressed", L"Unsuppressed", L"Unsuppressed"}));
}

TEST_F(LoftListTest, TheStartMarkIsSetByAnyFoundLoftWithoutAStartConstraint) {
    FindWith(true);
    ASSERT_EQ(Column(0), (Texts{L"TwoSided", L"OneSided"}));
    // TwoSided, the only target, does have a start constraint. The start mark must therefore come
    // from OneSided, which is found but not selected.
    list->AddActOn(&list_, 0);
    bool startMark = false, endMark = true;
    // The marks are read while the dialog is open, and the script then cancels, so no replacement
    // is confirmed.
    Script([&] {
        startMark = list->modifyDialog->m_startFlag;
        endMark = list->modifyDialog->m_endFlag;
        Cancel();
    });
    EXPECT_EQ(list->ReadModifyPage(0, list.get()), 0);
    EXPECT_TRUE(startMark);
    EXPECT_TRUE(endMark);
    EXPECT_TRUE(list->modifyDialog->m_thin);
}

// The 8 mm are split 2 and 6 for TwoSided, then OneSided must get the full 8. Were the replacement
// not restored in between, it would start from the 2 left by the first fit.
TEST_F(LoftListTest, WithAThinReplacementEachTargetStartsFromTheUsersValues) {
    FindWith(true);
    list->AddActOn(&list_, 0);
    list->AddActOn(&list_, 1);
    Script([&] {
        KvUiUser::TypeText(Control(565), L"8");
        Ok();
    });
    ASSERT_EQ(list->ReadModifyPage(0, list.get()), 1);
    EXPECT_EQ(LoftOf(list->bossReplacement)->GetParam8().condition, 7);
    list->ModifySelected(&list_);
    EXPECT_DOUBLE_EQ(Host(L"TwoSided").Double("Thickness1"), 0.002);
    EXPECT_DOUBLE_EQ(Host(L"TwoSided").Double("Thickness2"), 0.006);
    EXPECT_EQ(Host(L"TwoSided").Long("ThinType"), 3);
    EXPECT_DOUBLE_EQ(Host(L"OneSided").Double("Thickness1"), 0.008);
    // The type was kept, so the type-1 flag of the target is kept with it and the host still reads
    // 1.
    EXPECT_EQ(Host(L"OneSided").Long("ThinType"), 1);
    EXPECT_DOUBLE_EQ(LoftOf(list->bossReplacement)->GetParam9().value, 0.008);
    EXPECT_EQ(Column(8), (Texts{L"Modified", L"Modified"}));
}

TEST_F(LoftListTest, AFailedRebuildRestoresTheTargetAndTheReplacement) {
    FindWith(true);
    // Reverses the rows, so ModifyAll starts with OneSided and the fault for the first write hits
    // the loft the test watches.
    list_.SortItems([](LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(b - a); }, 0);
    Script([&] {
        KvUiUser::TypeText(Control(565), L"4");
        Ok();
    });
    ASSERT_EQ(list->ReadModifyPage(0, list.get()), 1);
    const auto before = Host(L"OneSided").All();
    HsFaults::Instance().Arm("IFeature::ApplyDefinition", 1); // the first row's, OneSided
    list->ModifyAll(&list_);
    // Every value the loft had is back.
    for (const auto& [key, value] : before) {
        // The value may be absent after the failed write, so the pointer is tested before it is
        // compared.
        const HsValue* now = Host(L"OneSided").Find(key);
        EXPECT_TRUE(now && *now == value) << key;
    }
    EXPECT_DOUBLE_EQ(Host(L"OneSided").Double("Thickness1"), 0.002);
    EXPECT_EQ(Host(L"OneSided").Long("ThinType"), 1);
    // The typed 4 mm split in the ratio 1 to 3 gives exactly the 1 mm and 3 mm TwoSided had. It is
    // written and marked Modified all the same.
    EXPECT_DOUBLE_EQ(Host(L"TwoSided").Double("Thickness1"), 0.001);
    EXPECT_DOUBLE_EQ(Host(L"TwoSided").Double("Thickness2"), 0.003);
    EXPECT_EQ(Column(8), (Texts{L"Unsuppressed", L"Modified"}));
    // After a failed and a completed target the replacement again holds the typed 4 mm, not the
    // fitted 1 mm.
    EXPECT_DOUBLE_EQ(LoftOf(list->bossReplacement)->GetParam9().value, 0.004);
}

// The reset leaves a single comparison active, a thin wall of false with condition 3. The boss
// value is 1 or 0 by list but has condition 0, so it is stored without being compared.
TEST_F(LoftListTest, BothModelsOfEachListStartFromTheReset) {
    nrCutLoftList cuts;
    struct Case {
        const char* list;
        modFeature* criteria;
        modFeature* replacement;
        double boss;
    };
    for (const Case& c : {Case{"boss", list->bossCriteria, list->bossReplacement, 1.0},
                          Case{"cut", cuts.cutCriteria, cuts.cutReplacement, 0.0}}) {
        SCOPED_TRACE(c.list);
        for (modFeature* model : {c.criteria, c.replacement})
            ExpectParams(model, {{P::Boss, c.boss, 0},     {P::Thin, 0, 3},       {P::Param4, 0, 0},
                                 {P::Param6, 0, 0},        {P::Closed, 0, 0},     {P::ThinType, 0, 0},
                                 {P::Thickness1, 0, 0},    {P::Thickness2, 0, 0}, {P::TypeOne, 0, 0},
                                 {P::Start, 0, 0},         {P::StartFactor, 0, 0}, {P::StartFlag, 0, 0},
                                 {P::End, 0, 0},           {P::EndFactor, 0, 0},  {P::EndFlag, 0, 0},
                                 {P::Guides, 0, 0},        {P::Profiles, 0, 0}});
    }
    // A Find before any confirmed dialog asks only for lofts without a thin wall.
    list->Find(&list_, true, true);
    EXPECT_EQ(Column(0), (Texts{L"Plain"}));
}

// In the constraint combos entry 0 stands for any and code n is entry n + 1, so entry 5 gives code
// 4. The thin type combo differs: its entries 1, 2 and 3 give types 0, 2 and 3. A factor or
// thickness has condition 1 until its compare button is clicked, then 2.
TEST_F(LoftListTest, TheFindDialogsControlsSetTheCriteria) {
    const DialogCase cases[] = {
        {"nothing chosen", false, [] {},
         {{P::Boss, 1, 0}, {P::Thin, 0, 3}, {P::Thickness1, 0, 0}, {P::Start, 0, 0}, {P::StartFactor, 0, 1},
          {P::End, 0, 0}, {P::EndFactor, 0, 1}, {P::ThinType, 0, 0}, {P::TypeOne, 0, 0}, {P::Param4, 0, 0},
          {P::Param6, 0, 0}, {P::Closed, 0, 0}}},
        {"a thickness", true, [&] { Enter(594, L"2"); }, {{P::Thin, 1, 3}, {P::Thickness1, 0.002, 1}}},
        {"a thickness compared otherwise", true,
         [&] {
             Enter(594, L"2");
             Click(595);
         },
         {{P::Thickness1, 0.002, 2}}},
        {"any start with a factor", false, [&] { Enter(581, L"1.5"); },
         {{P::Start, 0, 0}, {P::StartFactor, 1.5, 1}}},
        {"start code 0 has no factor", false, Pick({{577, 1}}), {{P::Start, 0, 3}, {P::StartFactor, 0, 0}}},
        {"start code 4", false,
         [&] {
             Choose(577, 5);
             Enter(581, L"2");
         },
         {{P::Start, 4, 3}, {P::StartFactor, 2, 1}}},
        {"end code 0 has no factor", false, Pick({{582, 1}}), {{P::End, 0, 3}, {P::EndFactor, 0, 0}}},
        {"end code 2 compared otherwise", false,
         [&] {
             Choose(582, 3);
             Enter(585, L"0.5");
             Click(584);
         },
         {{P::End, 2, 3}, {P::EndFactor, 0.5, 2}}},
        {"thin type 0, any direction", true, Pick({{591, 1}}), {{P::ThinType, 0, 3}, {P::TypeOne, 0, 0}}},
        {"thin type 0, one direction", true, Pick({{591, 1}, {572, 1}}),
         {{P::ThinType, 0, 3}, {P::TypeOne, 0, 3}}},
        {"thin type 0, reversed", true, Pick({{591, 1}, {572, 2}}),
         {{P::ThinType, 0, 3}, {P::TypeOne, 1, 3}}},
        {"thin type 2 leaves the direction", true, Pick({{591, 1}, {572, 2}, {591, 2}}),
         {{P::ThinType, 2, 3}, {P::TypeOne, 0, 0}}},
        {"thin type 3", true, Pick({{591, 3}}), {{P::ThinType, 3, 3}, {P::TypeOne, 0, 0}}},
        {"the three flags", false, Pick({{639, 1}, {589, 2}, {587, 1}}),
         {{P::Param4, 1, 3}, {P::Param6, 0, 3}, {P::Closed, 1, 3}}},
    };
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new list for each case, because choices left in a dialog would otherwise count in the
        // next one.
        nrBossLoftList fresh;
        Script([&] {
            // The thin box is ticked before the case does its work, since the thin controls are
            // used only by cases that ask for a thin wall.
            if (c.thin) Click(560);
            c.work();
            Ok();
        });
        ASSERT_EQ(fresh.ReadFindPage(0), 1);
        EXPECT_EQ(fresh.activeCriteria, fresh.bossCriteria);
        ExpectParams(fresh.bossCriteria, c.expected);
    }
    // The same dialog fills the cut list's own model, whose boss value stays 0.
    nrCutLoftList cuts;
    Script([&] { Ok(); });
    ASSERT_EQ(cuts.ReadFindPage(0), 1);
    EXPECT_EQ(cuts.activeCriteria, cuts.cutCriteria);
    ExpectParams(cuts.cutCriteria, {{P::Boss, 0, 0}});
}

// Here condition 7 stands for a value the user left alone and 3 for one to write. Choosing code 0
// for an end leaves no factor to write, so that one goes to 7 too.
TEST_F(LoftListTest, TheModifyDialogsControlsSetTheReplacement) {
    const DialogCase cases[] = {
        {"nothing chosen", false, [] {},
         {{P::Boss, 1, 3}, {P::Thin, 0, 3}, {P::Thickness1, 0, 7}, {P::Start, 0, 7}, {P::StartFactor, 1, 3},
          {P::StartFlag, 0, 7}, {P::End, 0, 7}, {P::EndFactor, 1, 3}, {P::EndFlag, 0, 7}, {P::ThinType, 0, 7},
          {P::TypeOne, 0, 0}, {P::Param4, 0, 7}, {P::Param6, 0, 7}, {P::Closed, 0, 7}}},
        {"a thickness", true, [&] { Enter(565, L"4"); }, {{P::Thin, 1, 3}, {P::Thickness1, 0.004, 3}}},
        {"a thickness left empty", true, [] {}, {{P::Thin, 1, 3}, {P::Thickness1, 0, 7}}},
        {"start code 0 has no factor", false, Pick({{573, 1}}), {{P::Start, 0, 3}, {P::StartFactor, 0, 7}}},
        {"start code 1", false,
         [&] {
             Choose(573, 2);
             Enter(161, L"2");
         },
         {{P::Start, 1, 3}, {P::StartFactor, 2, 3}}},
        {"start code 1, factor left empty", false,
         [&] {
             // The factor starts at 1. Emptying the field leaves the 1 in the model but turns its
             // condition to 7, so the target's own factor stays.
             Choose(573, 2);
             Enter(161, L"");
         },
         {{P::Start, 1, 3}, {P::StartFactor, 1, 7}}},
        {"end code 0 has no factor", false, Pick({{574, 1}}), {{P::End, 0, 3}, {P::EndFactor, 0, 7}}},
        {"end kept with a factor", false, [&] { Enter(160, L"3"); }, {{P::End, 0, 7}, {P::EndFactor, 3, 3}}},
        {"thin type 0, direction kept", true, Pick({{562, 1}}), {{P::ThinType, 0, 3}, {P::TypeOne, 0, 7}}},
        {"thin type 0, one direction", true, Pick({{562, 1}, {572, 1}}),
         {{P::ThinType, 0, 3}, {P::TypeOne, 0, 3}}},
        {"thin type 0, reversed", true, Pick({{562, 1}, {572, 2}}),
         {{P::ThinType, 0, 3}, {P::TypeOne, 1, 3}}},
        {"thin type 2 leaves the direction unwritten", true, Pick({{562, 1}, {572, 2}, {562, 2}}),
         {{P::ThinType, 2, 3}, {P::TypeOne, 0, 0}}},
        {"thin type 3", true, Pick({{562, 3}}), {{P::ThinType, 3, 3}}},
        {"the three flags", false, Pick({{557, 2}, {554, 1}, {567, 2}}),
         {{P::Param4, 0, 3}, {P::Closed, 1, 3}, {P::Param6, 0, 3}}},
    };
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.what);
        nrBossLoftList fresh;
        Script([&] {
            // The thin wall is asked for in the find dialog, and the replacement takes the flag
            // from there. This is why each modify case reads the find page first.
            if (c.thin) Click(560);
            Ok();
        });
        ASSERT_EQ(fresh.ReadFindPage(0), 1);
        Script([&] {
            // Empties the thickness first, so that a case which types none is read as keeping it.
            if (c.thin) Enter(565, L"");
            c.work();
            Ok();
        });
        ASSERT_EQ(fresh.ReadModifyPage(0, &fresh), 1);
        EXPECT_EQ(fresh.activeReplacement, fresh.bossReplacement);
        ExpectParams(fresh.bossReplacement, c.expected);
    }
    // The cut list reads its modify page without a find page before it. Its boss value is now
    // written, with condition 3, where the criteria only stored it.
    nrCutLoftList cuts;
    Script([&] { Ok(); });
    ASSERT_EQ(cuts.ReadModifyPage(0, &cuts), 1);
    EXPECT_EQ(cuts.activeReplacement, cuts.cutReplacement);
    ExpectParams(cuts.cutReplacement, {{P::Boss, 0, 3}});
}

TEST_F(LoftListTest, TheListsAnswerTheirOwnNames) {
    nrCutLoftList cuts;
    CString boss, cut;
    list->GetClassName(boss);
    cuts.GetClassName(cut);
    EXPECT_EQ(boss, L"nrBossLoftList");
    EXPECT_EQ(cut, L"nrCutLoftList");
    EXPECT_EQ(cuts.findDialog->m_featureKind, 0);
    EXPECT_EQ(cuts.activeCriteria, cuts.cutCriteria);
    // Every loft in the part is built with Boss true, so the cut list finds none, even with its
    // criteria as reset.
    cuts.Find(&list_, true, true);
    EXPECT_EQ(cuts.found.GetSize(), 0);
}

} // namespace
