// The circular pattern list: its criteria from the find dialog, the replacement from
// the modify dialog, rows and the modify run.
#include <cmath>
#include <memory>

#include "PatternListTest.h"
#include "adapters/modKvCircularPattern.h"
#include "lists/nrCircularPatternList.h"
#include "model/modCircularPattern.h"
#include "ui/dialogs/CCirPatternDlg.h"

namespace {

// The arc cosine of -1 is pi, here to the precision of a double.
const double kPi = std::acos(-1.0);

// An unchecked cast: the caller must pass a circular pattern's model.
modKvCircularPattern* CircularOf(modFeature* model) {
    return static_cast<modKvCircularPattern*>(model->GetAdapter());
}

class CircularPatternListTest : public PatternListTest {
protected:
    // The base comes first because the part is built on what it sets up. Six has 6 instances at 60
    // degrees and Four has 4 at 90. Four's three flags are switched on so that a modify run that
    // drops them can be noticed.
    void SetUp() override {
        PatternListTest::SetUp();
        OpenPatternPart([&](HsPartBuilder& p, IDispatch* seed) {
            p.Feature(L"Six", L"CirPattern", Circular(seed, 6, kPi / 3));
            HsValues four = Circular(seed, 4, kPi / 2);
            four.Set("Param4", true);
            four.Set("Param5", true);
            four.Set("Param6", true);
            p.Feature(L"Four", L"CirPattern", four);
        });
        list->SetUpColumns(&list_);
    }
    // Releases the list ahead of the base's teardown instead of with the fixture's members.
    void TearDown() override {
        list.reset();
        PatternListTest::TearDown();
    }
    std::unique_ptr<nrCircularPatternList> list = std::make_unique<nrCircularPatternList>();
};

// Only the angle and the count carry a condition at the start; the others have 0 and exclude
// nothing, so both patterns are found despite their different flags.
TEST_F(CircularPatternListTest, BeforeAnyFindDialogEveryPatternWithACountAndAnAngleIsFound) {
    auto* c = CircularOf(list->criteria);
    EXPECT_EQ(c->GetAngle().condition, 1);
    EXPECT_EQ(c->GetCount().condition, 1);
    for (int condition : {c->GetParam3().condition, c->GetParam4().condition, c->GetParam5().condition,
                          c->GetParam6().condition, c->GetAxisKind().condition, c->GetSeedType().condition,
                          c->GetSkippedInstances().condition})
        EXPECT_EQ(condition, 0);
    list->Find(&list_, true, true);
    EXPECT_EQ(Column(0), (Texts{L"Six", L"Four"}));
    EXPECT_EQ(Column(1), (Texts{L"M716", L"M716"}));
    EXPECT_EQ(Column(3), (Texts{L"6", L"4"}));
    EXPECT_EQ(Column(4), (Texts{L"60.00deg", L"90.00deg"}));
    EXPECT_EQ(Column(5), (Texts{L"No", L"Yes"}));
    EXPECT_EQ(Column(7), (Texts{L"Unsuppressed", L"Unsuppressed"}));
}

// Choice 0 leaves a property out of the search. For Param6, choice 1 asks for false and choice 2
// for true; a seed kind choice n asks for type n - 1. In the last case Six would pass on Param6,
// but its seed is not of type 2, so no row is left.
TEST_F(CircularPatternListTest, TheFindDialogsChoicesBecomeConditions) {
    struct Case {
        int param6Choice, seedKindChoice;
        bool param6;
        int param6Condition;
        long seedType;
        int seedTypeCondition;
        Texts rows;
    } cases[] = {{0, 0, true, 0, 0, 0, {L"Six", L"Four"}},
                 {2, 1, true, 3, 0, 3, {L"Four"}},
                 {1, 3, false, 3, 2, 3, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param6Choice);
        Script([&] {
            Choose(1010, c.param6Choice);
            Choose(1012, c.seedKindChoice);
            Ok();
        });
        ASSERT_EQ(list->ReadFindPage(0), 1);
        auto* criteria = CircularOf(list->criteria);
        EXPECT_EQ(criteria->GetParam6().value, c.param6);
        EXPECT_EQ(criteria->GetParam6().condition, c.param6Condition);
        EXPECT_EQ(criteria->GetSeedType().value, c.seedType);
        EXPECT_EQ(criteria->GetSeedType().condition, c.seedTypeCondition);
        // Features and rows of the previous case are removed, so that the column read below holds
        // this case's result.
        list->DeleteFoundFeatures();
        list_.DeleteAllItems();
        list->Find(&list_, true, true);
        EXPECT_EQ(Column(0), c.rows);
    }
    // A cancelled dialog leaves the criteria.
    Script([&] {
        Choose(1010, 0);
        Cancel();
    });
    EXPECT_EQ(list->ReadFindPage(0), 0);
    // These are the values of the last case, Param6 asked as false. Choice 0, made before the
    // cancel, would have given condition 0.
    EXPECT_EQ(CircularOf(list->criteria)->GetParam6().condition, 3);
    EXPECT_FALSE(CircularOf(list->criteria)->GetParam6().value);
}

// Both patterns go to 3 instances while their angles stay at 60 and 90 degrees. Condition 7 marks
// a value that each target keeps, which is also why Four's flags stay on and Six's Param4 stays
// off.
TEST_F(CircularPatternListTest, AnAngleLeftEmptyKeepsEachAngleWhileTheCountApplies) {
    list->Find(&list_, true, true);
    list->AddActOn(&list_, 0);
    list->AddActOn(&list_, 1);
    Script([&] {
        KvUiUser::TypeText(Control(489), L"");
        Enter(1001, L"3");
        Click(1012);
        Ok();
    });
    ASSERT_EQ(list->ReadModifyPage(0, list.get()), 1);
    auto* r = CircularOf(list->replacement);
    EXPECT_EQ(r->GetAngle().condition, 7);
    EXPECT_EQ(r->GetParam6().condition, 7);
    EXPECT_EQ(r->GetCount().value, 3);
    EXPECT_EQ(r->GetParam4().condition, 7);
    EXPECT_EQ(r->GetParam5().condition, 7);
    list->ModifySelected(&list_);
    EXPECT_EQ(Host(L"Six").Long("Count"), 3);
    EXPECT_EQ(Host(L"Four").Long("Count"), 3);
    EXPECT_DOUBLE_EQ(Host(L"Six").Double("Angle"), kPi / 3);
    EXPECT_DOUBLE_EQ(Host(L"Four").Double("Angle"), kPi / 2);
    EXPECT_TRUE(Host(L"Four").Bool("Param6"));
    EXPECT_TRUE(Host(L"Four").Bool("Param4"));
    EXPECT_TRUE(Host(L"Four").Bool("Param5"));
    EXPECT_FALSE(Host(L"Six").Bool("Param4"));
    EXPECT_TRUE(Host(L"Six").Bool("Param3"));
    EXPECT_EQ(Column(7), (Texts{L"Modified", L"Modified"}));
}

// The dialog holds the count as a double, and the fraction is cut off, not rounded: 12.9 gives 12.
TEST_F(CircularPatternListTest, ACountOfTwelvePointNineIsTwelve) {
    list->modifyDialog->m_count = 12.9;
    Script([&] { Ok(); });
    ASSERT_EQ(list->ReadModifyPage(0, list.get()), 1);
    EXPECT_EQ(CircularOf(list->replacement)->GetCount().value, 12);
    EXPECT_EQ(CircularOf(list->replacement)->GetCount().condition, 3);
}

TEST_F(CircularPatternListTest, ModifyAllAfterAReSortAndAFailedRebuild) {
    list->Find(&list_, true, true);
    list_.SortItems([](LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(b - a); }, 0);
    ASSERT_EQ(Column(0), (Texts{L"Four", L"Six"}));
    Script([&] {
        Enter(1001, L"5");
        Ok();
    });
    ASSERT_EQ(list->ReadModifyPage(0, list.get()), 1);
    // The declared type is a plain value, so this copies the values and does not follow the
    // feature during the run.
    const auto before = Host(L"Four").All();
    HsFaults::Instance().Arm("IFeature::ApplyDefinition", 1); // the first row's, Four
    list->ModifyAll(&list_);
    EXPECT_TRUE(Host(L"Four").All() == before);
    EXPECT_EQ(Host(L"Four").Long("Count"), 4);
    EXPECT_EQ(Host(L"Six").Long("Count"), 5);
    // Sorting moves the rows but not the found array: Four is row 0 and still index 1 there. Its
    // model must hold 4 again, not the 5 that could not be applied.
    EXPECT_EQ(CircularOf(list->found.GetAt(1))->GetCount().value, 4);
    EXPECT_EQ(Column(7), (Texts{L"Unsuppressed", L"Modified"}));
}

// Type 4 is set on the model alone, and redrawing row 0 shows that the row is read from there. A
// type without a text gives an empty cell, and the other row keeps its text.
TEST_F(CircularPatternListTest, ASeedKindOutsideTheTableShowsAnEmptyText) {
    list->Find(&list_, true, true);
    CircularOf(list->found.GetAt(0))->SetSeedType(modParam<long>(4, 3));
    list->ShowFeatureRow(&list_, list->found.GetAt(0), 0, kRowRefreshed);
    EXPECT_EQ(Column(1), (Texts{L"", L"M716"}));
    CString name;
    list->GetClassName(name);
    EXPECT_EQ(name, L"nrCircularPatternList");
}

} // namespace
