// The curve-driven pattern list: one walk with two criteria models, rows, and the
// modify run with a replacement per kind of target.
#include <memory>

#include "PatternListTest.h"
#include "adapters/modKvCurveDrivenPattern.h"
#include "lists/nrCurveDrivenPatternList.h"
#include "model/modCurveDrivenPattern.h"
#include "ui/dialogs/kvUICurveDrivenPattern.h"

namespace {

// Drives a curve-driven pattern list through its own dialogs and checks the rows, the models and
// the host features that result. The fixture builds one part of known patterns; a scripted find
// dialog then fills two criteria models and Find fills the rows. Selected rows become targets, a
// scripted modify dialog fills two replacement models, and the modify run writes to the host. A
// script has to be given before the page that runs it is read, and rows can be selected only after
// a Find.
modKvCurveDrivenPattern* CurveOf(modFeature* model) {
    return static_cast<modKvCurveDrivenPattern*>(model->GetAdapter());
}

class CurveDrivenPatternListTest : public PatternListTest {
protected:
    void SetUp() override {
        PatternListTest::SetUp();
        // Three instances at 20 mm are direction 1 of Given, Both and Dir1Of2 and direction 2 of
        // Swapped and Both. Other holds the same pair as direction 2 with that direction switched
        // off, so it must stay out of the results.
        OpenPatternPart([&](HsPartBuilder& p, IDispatch* seed) {
            Add(p, seed, L"Given", 3, 0.02, false, 2, 0.01);
            Add(p, seed, L"Swapped", 2, 0.01, true, 3, 0.02);
            Add(p, seed, L"Both", 3, 0.02, true, 3, 0.02);
            Add(p, seed, L"Other", 4, 0.02, false, 3, 0.02);
            Add(p, seed, L"Dir1Of2", 3, 0.02, true, 2, 0.01);
        });
        list->SetUpColumns(&list_);
        // Mode 3 asks for equality. It is set on the list's own dialog before a script runs, so
        // the helpers only have to type the values.
        auto& d = *list->findDialog;
        for (nrKvQOXEditGroup* group : {static_cast<nrKvQOXEditGroup*>(&d.m_count1Group),
                                        static_cast<nrKvQOXEditGroup*>(&d.m_count2Group),
                                        static_cast<nrKvQOXEditGroup*>(&d.m_spacing1Group),
                                        static_cast<nrKvQOXEditGroup*>(&d.m_spacing2Group)})
            group->SetCompareMode(3);
    }
    // The list is released before the base class takes the fixture down; left to the destructor,
    // it would outlive that teardown.
    void TearDown() override {
        list.reset();
        PatternListTest::TearDown();
    }
    // A pattern of the seed along a line of its own sketch.
    static void Add(HsPartBuilder& p, IDispatch* seed, const wchar_t* name, LONG count1, double s1, bool second,
                    LONG count2, double s2) {
        // Count2 and Spacing2 are written even when second is false. That lets the tests prove
        // that values of an unused direction are neither found, shown nor changed.
        p.Feature(name, L"CurvePattern",
                  {{"SeedFeatures", std::vector<IDispatch*>{seed}},
                   {"SeedFaces", HsLocators{}},
                   {"Bodies", HsLocators{}},
                   {"Skipped", std::vector<LONG>{}},
                   {"Param4", false},
                   {"Param5", false},
                   {"Param6", false},
                   {"Count1", count1},
                   {"Param8", false},
                   {"Spacing1", s1},
                   {"Param10", LONG(0)},
                   {"Param11", LONG(1)},
                   {"SecondDirection", second},
                   {"Param12", false},
                   {"Count2", count2},
                   {"Param14", false},
                   {"Spacing2", s2},
                   {"Param16", true}});
        // Taken before the path sketch is added, because Last() follows the newest feature.
        HsFeature* pattern = p.Last();
        p.ProfileSketch(std::wstring(L"Path") + name, [&](HsSketch& s) {
            s.SetTransform(HsFixtures::SketchPlane({0, 0, 0}, {0, 0, 1}));
            HsCurveData line;
            line.points = {{0, 0, 0}, {0.1, 0, 0}};
            auto* curve = static_cast<IDispatch*>(static_cast<IKvSketchCurve*>(s.AddCurve(line)));
            pattern->Values().Set("Curve1", curve);
            pattern->Values().Set("Curve2", curve);
        });
    }
    // Spacings are typed in millimetres while the host holds metres, so 20 matches 0.02. The
    // direction-2 values are entered only when second is true, after the click on 613.
    void FindWith(bool second, const wchar_t* count1, const wchar_t* spacing1, const wchar_t* count2 = L"1",
                  const wchar_t* spacing2 = L"1") {
        Script([=] {
            if (second) Click(613);
            Enter(597, count1);
            Enter(604, spacing1);
            if (second) {
                Enter(601, count2);
                Enter(608, spacing2);
            }
            Ok();
        });
        // An ASSERT in a helper returns from the helper alone, so after a failure here the calling
        // test still goes on.
        ASSERT_EQ(list->ReadFindPage(0), 1);
        list->Find(&list_, true, true);
    }
    void ModifyWith(std::function<void()> script) {
        Script([=] {
            script();
            Ok();
        });
        ASSERT_EQ(list->ReadModifyPage(0, list.get()), 1);
        // Clears what was reported so far, so later counts cover the modify run alone.
        Recorded().clear();
    }
    // Resets first, so a second call replaces the selection instead of adding to it.
    void SelectRows(std::initializer_list<int> rows) {
        list->ResetActionArrays();
        for (int row : rows) list->AddActOn(&list_, row);
    }

    std::unique_ptr<nrCurveDrivenPatternList> list = std::make_unique<nrCurveDrivenPatternList>();
};

// The second criteria model holds the typed values with the directions exchanged, 2 and 3 instead
// of 3 and 2, and that is how Swapped is met. Given has both pairs but its second direction is
// off; Both fails on the count of 2.
TEST_F(CurveDrivenPatternListTest, TwoDirectionsWantedFindTheValuesInEitherDirection) {
    FindWith(true, L"3", L"20", L"2", L"10");
    EXPECT_EQ(Column(0), (Texts{L"Swapped", L"Dir1Of2"}));
    EXPECT_EQ(CurveOf(list->criteriaList.GetAt(1))->GetCount1().value, 2);
    EXPECT_EQ(CurveOf(list->criteriaList.GetAt(1))->GetCount2().value, 3);
}

// One walk tests both models at each pattern, so the rows keep the order of the part. Both
// satisfies the two models and still gets one row. Condition 0 leaves a value out of the
// comparison, as for direction 1 in the second model.
TEST_F(CurveDrivenPatternListTest, OneDirectionFindsDirectionOneOrDirectionTwoAndListsAPatternOnce) {
    Recorded().clear();
    FindWith(false, L"3", L"20");
    EXPECT_EQ(Column(0), (Texts{L"Given", L"Swapped", L"Both", L"Dir1Of2"}));
    EXPECT_EQ(ItemData(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(list->found.GetSize(), 4);
    EXPECT_EQ(CountOf(6), 4);
    EXPECT_EQ(Recorded().back(), std::make_pair(7, -1));
    auto* first = CurveOf(list->criteriaList.GetAt(0));
    EXPECT_EQ(first->GetSecondDirection().condition, 0);
    auto* second = CurveOf(list->criteriaList.GetAt(1));
    EXPECT_EQ(second->GetCount1().condition, 0);
    EXPECT_EQ(second->GetCount2().value, 3);
    EXPECT_EQ(second->GetSecondDirection().condition, 3);
}

TEST_F(CurveDrivenPatternListTest, RowsShowTheDashWhereADirectionOrSpacingIsNotUsed) {
    FindWith(false, L"3", L"20");
    ASSERT_EQ(list->found.GetSize(), 4);
    // Only the model in found is changed, not the host feature, so the new texts can come from
    // nowhere but that model.
    CurveOf(list->found.GetAt(3))->SetParam8(modParam<bool>(true, 3));
    CurveOf(list->found.GetAt(3))->SetParam10(modParam<long>(7, 3));
    list->ShowFeatureRow(&list_, list->found.GetAt(3), 3, kRowRefreshed);
    // Given stores a second count of 2 and a spacing of 0.01, yet shows dashes because its second
    // direction is off.
    const Texts given = {L"Given", L"M716", L"1", L"3", L"20.00mm", L"Along the curve", L"Align to seed",
                         L"-", L"-", L"-", L"No", L"Unsuppressed"};
    const Texts changed = {L"Dir1Of2", L"M716", L"1", L"3", L"-", L"", L"Align to seed",
                           L"2", L"10.00mm", L"Yes", L"No", L"Unsuppressed"};
    for (int column = 0; column < 12; ++column) {
        SCOPED_TRACE(column);
        EXPECT_EQ(list_.GetItemText(0, column).GetString(), given[size_t(column)]);
        EXPECT_EQ(list_.GetItemText(3, column).GetString(), changed[size_t(column)]);
    }
}

// Condition 7 means the target keeps its own value, which is why Dir1Of2 still has a spacing of
// 0.02. Given takes the new first count but not the typed 5, since it has no second direction.
TEST_F(CurveDrivenPatternListTest, EachTargetTakesTheReplacementOfItsKind) {
    FindWith(false, L"3", L"20");
    SelectRows({0, 3}); // Given (one direction), Dir1Of2 (two)
    ModifyWith([&] {
        Enter(621, L"4");
        Enter(1002, L"5");
        Choose(526, 0);
        Enter(625, L"15");
    });
    EXPECT_EQ(CurveOf(list->replacementList.GetAt(0))->GetSpacing1().condition, 7);
    list->ModifySelected(&list_);
    EXPECT_EQ(Host(L"Given").Long("Count1"), 4);
    EXPECT_EQ(Host(L"Given").Long("Count2"), 2);
    EXPECT_EQ(Host(L"Dir1Of2").Long("Count1"), 4);
    EXPECT_EQ(Host(L"Dir1Of2").Long("Count2"), 5);
    EXPECT_EQ(Host(L"Dir1Of2").Double("Spacing1"), 0.02);
    EXPECT_TRUE(Host(L"Dir1Of2").Bool("Param16"));
    EXPECT_EQ(CountOf(5), 2);
    EXPECT_EQ(Column(11), (Texts{L"Modified", L"Unsuppressed", L"Unsuppressed", L"Modified"}));
}

TEST_F(CurveDrivenPatternListTest, OneTargetWithoutASecondDirectionSetsNoDirectionTwoValue) {
    FindWith(false, L"3", L"20");
    SelectRows({0});
    ModifyWith([&] { Enter(621, L"6"); });
    // With only Given as target, the direction-2 values must carry the keep condition and not an
    // empty value that would be written.
    auto* r = CurveOf(list->replacementList.GetAt(1));
    for (int condition : {r->GetCount2().condition, r->GetParam14().condition, r->GetSpacing2().condition,
                          r->GetParam16().condition})
        EXPECT_EQ(condition, 7);
    EXPECT_EQ(r->GetCount1().value, 6);
}

// A skipped index counts direction 2 fastest: with two instances there, (1, 2) is 0 * 2 + 1 = 1
// and (3, 1) is 2 * 2 + 0 = 4. Cutting direction 1 to two instances drops the third row, so only
// index 1 survives.
TEST_F(CurveDrivenPatternListTest, SkippedInstancesFollowTheGridAndEqualValuesModifyNothing) {
    part_->FindFeatureByName(L"Dir1Of2")->Values().Set("Skipped", std::vector<LONG>{1, 4}); // (1, 2), (3, 1)
    FindWith(false, L"3", L"20");
    // Sorting by descending item data reverses the rows, so row numbers and positions in found no
    // longer agree.
    list_.SortItems([](LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(b - a); }, 0);
    ASSERT_EQ(Column(0), (Texts{L"Dir1Of2", L"Both", L"Swapped", L"Given"}));
    SelectRows({0, 1});
    ModifyWith([&] { Enter(621, L"2"); });
    list->ModifyAll(&list_);
    EXPECT_EQ(HostSkipped(L"Dir1Of2"), (std::vector<LONG>{1}));
    EXPECT_EQ(Host(L"Swapped").Long("Count1"), 2);
    // Swapped had two instances already: reported, neither modified nor refreshed.
    EXPECT_EQ(CountOf(5), 4);
    EXPECT_EQ(CountOf(6), 3);
    EXPECT_EQ(Column(11), (Texts{L"Modified", L"Modified", L"Unsuppressed", L"Modified"}));
}

// The armed fault makes the first ApplyDefinition fail. Both the host feature and the model in
// found must return to the old count, with one message and no Modified mark on the row.
TEST_F(CurveDrivenPatternListTest, AFailedRebuildRestoresTheTarget) {
    FindWith(false, L"3", L"20");
    SelectRows({1});
    ModifyWith([&] { Enter(621, L"5"); });
    const auto before = Host(L"Swapped").All();
    HsFaults::Instance().Arm("IFeature::ApplyDefinition", 1);
    list->ModifySelected(&list_);
    EXPECT_TRUE(Host(L"Swapped").All() == before);
    EXPECT_EQ(Host(L"Swapped").Long("Count1"), 2);
    EXPECT_EQ(CurveOf(list->found.GetAt(1))->GetCount1().value, 2);
    EXPECT_EQ(ui.MessageBoxes().size(), 1u);
    EXPECT_EQ(Column(11)[1], L"Unsuppressed");
    CString name;
    list->GetClassName(name);
    EXPECT_EQ(name, L"nrCurveDrivenPatternList");
}

} // namespace
