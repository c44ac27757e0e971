// The simple-hole list: the find reading, the rows, and the modify run that moves
// into each target only the values that apply to it.
#include "adapters/modKvHole.h"
#include "lists/nrHoleList.h"
#include "lists/nrListConditions.h"
#include "model/modHole.h"
#include "support/ListDialogTest.h"
#include "ui/dialogs/kvUISimpleHole.h"

namespace {

// A null result means that the model has some other adapter.
modKvHole* HoleOf(modFeature* model) {
    return dynamic_cast<modKvHole*>(model->GetAdapter());
}

// The draft argument sets the flag and the angle together, so an undrafted hole has angle 0. The
// angle is in radians: 0.05 is what a row shows as 2.86deg.
HsValues Hole(LONG end, double depth, bool draft = false, bool flag4 = false) {
    return {{"Depth", depth}, {"Diameter", 0.005},  {"DraftAngle", draft ? 0.05 : 0.0},
            {"Flag4", flag4}, {"DraftFlag", draft}, {"EndCondition", end},
            {"Flag7", false}, {"Flag8", false}};
}

class SimpleHoleListTest : public ListDialogTest {
protected:
    void TearDown() override {
        holes_.reset();
        ListDialogTest::TearDown();
    }
    // Names the holes H1, H2 and so on in argument order and lists them with the untouched
    // criteria. The size check makes sure that each hole has a row before a test addresses rows by
    // number, and clearing the events leaves those of the modify run.
    void FindHoles(std::initializer_list<HsValues> holes) {
        OpenListPart([&](HsPartBuilder& p) {
            p.Config(L"Default");
            int i = 0;
            for (const HsValues& v : holes)
                p.Feature(L"H" + std::to_wstring(++i), L"SketchHole", v);
        });
        holes_->SetUpColumns(&list_);
        holes_->Find(&list_, true, true);
        ASSERT_EQ(holes_->found.GetSize(), static_cast<int>(holes.size()));
        Recorded().clear();
    }
    // Old targets are dropped first, so a repeated call does not add the same rows twice.
    void SelectAll() {
        holes_->ResetActionArrays();
        for (int row = 0; row < list_.GetItemCount(); ++row)
            holes_->AddActOn(&list_, row);
    }
    const HsValues& Host(const wchar_t* name) const { return part_->FindFeatureByName(name)->Values(); }

    std::unique_ptr<nrHoleList> holes_ = std::make_unique<nrHoleList>();
};

// Condition 0 means not asked and 3 means that the value must match, while a number carries the
// comparison chosen in the dialog. The end index is one above the end condition, so index 0 gives
// -1 with condition 0.
TEST_F(SimpleHoleListTest, TheFindDialogAsksWhatItsEndConditionAndDraftMake) {
    OpenListPart([](HsPartBuilder&) {});
    const int kLess = ConditionFromComparisonChoice(2); // the comparison a new dialog shows
    // Conditions of depth, draft flag, draft angle, parameter 4, end condition.
    const struct {
        int endIndex;
        bool draft;
        int radio;
        int depth, flag, angle, param4, end;
    } cases[] = {
        {0, false, 396, 0, 0, 0, 0, 0},     // any end: only the diameter
        {1, false, 396, kLess, 0, 0, 0, 3}, // blind: the depth with its comparison
        {2, false, 396, 0, 0, 0, 0, 3},
        {2, true, 398, 0, 3, kLess, 0, 3}, // "either" direction: not asked
        {2, true, 397, 0, 3, kLess, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.endIndex << " " << c.draft << " " << c.radio);
        // Click toggles the draft box, so each case needs a list with a dialog in its starting
        // state.
        nrHoleList list;
        Answer([&](Dialog& d) {
            d.Choose(385, c.endIndex);
            if (c.draft) d.Click(180);
            d.Click(c.radio);
        });
        ASSERT_EQ(list.ReadFindPage(1), 1);
        modKvHole* k = HoleOf(list.criteria);
        EXPECT_EQ(k->GetDiameter().condition, kLess);
        EXPECT_EQ(k->GetDepth().condition, c.depth);
        EXPECT_EQ(k->GetDraftFlag().condition, c.flag);
        EXPECT_EQ(k->GetDraftAngle().condition, c.angle);
        EXPECT_EQ(k->GetParam4().condition, c.param4);
        // Parameter 4 is true with radio 397 and draft on. Without draft the radio has no say, and
        // the value stays false.
        EXPECT_EQ(k->GetParam4().value, c.param4 == 3);
        EXPECT_EQ(k->GetEndCondition().condition, c.end);
        EXPECT_EQ(k->GetEndCondition().value, c.endIndex - 1);
        EXPECT_EQ(k->GetParam7().condition, 0);
        EXPECT_EQ(k->GetParam8().condition, 0);
    }
}

// Index 6 is end condition 5. In the two flag boxes choice 0 leaves the flag out of the search,
// and choice 1 asks for true.
TEST_F(SimpleHoleListTest, EndCondition5AsksItsFlags) {
    OpenListPart([](HsPartBuilder&) {});
    Answer([](Dialog& d) {
        d.Choose(385, 6);
        d.Choose(693, 1);
        d.Choose(694, 0);
    });
    ASSERT_EQ(holes_->ReadFindPage(1), 1);
    modKvHole* k = HoleOf(holes_->criteria);
    EXPECT_EQ(k->GetEndCondition().value, 5);
    EXPECT_TRUE(k->GetParam7().value);
    EXPECT_EQ(k->GetParam7().condition, 3);
    EXPECT_EQ(k->GetParam8().condition, 0);
}

// End 0 shows its depth, ends 1 and 9 show N/A though both holes store 10 mm, and end 9 has no
// text of its own. The direction comes from Flag4, true for Outward and false for Inward, and like
// the angle it appears with draft on only.
TEST_F(SimpleHoleListTest, RowsShowDepthOnlyForBlindHolesAndDraftOnlyWhenOn) {
    FindHoles({Hole(0, 0.01, true, true), Hole(1, 0.01), Hole(9, 0.01, true, false)});
    EXPECT_EQ(Column(1), (Texts{L"Simple", L"Simple", L"Simple"}));
    EXPECT_EQ(Column(2), (Texts{L"Blind", L"Through All", L""}));
    EXPECT_EQ(Column(3), (Texts{L"5.00mm", L"5.00mm", L"5.00mm"}));
    EXPECT_EQ(Column(4), (Texts{L"10.00mm", L"N/A", L"N/A"}));
    EXPECT_EQ(Column(5), (Texts{L"2.86deg", L"N/A", L"2.86deg"}));
    EXPECT_EQ(Column(6), (Texts{L"Outward", L"N/A", L"Inward"}));
}

TEST_F(SimpleHoleListTest, AStopAsTheModifyRunStartsIsSeenBeforeTheFirstHole) {
    FindHoles({Hole(0, 0.01), Hole(0, 0.01)});
    SelectAll();
    Answer([](Dialog& d) { d.Enter(159, L"7"); });
    ASSERT_EQ(holes_->ReadModifyPage(1, holes_.get()), 1);
    // The stop is armed after the dialog is done and comes with the first progress total, before
    // any hole is handled. The run must then write nothing and still send its closing event, (7,
    // -1).
    StopAfter(kProgressSetTotal, 1);
    holes_->ModifySelected(&list_);
    EXPECT_EQ(Host(L"H1").Double("Depth"), 0.01);
    EXPECT_EQ(CountOf(5), 0);
    EXPECT_EQ(Recorded().back(), std::make_pair(7, -1));
}

// With H1 blind, the typed 7 mm goes to H1 and H3 and passes over H2, whose end is 1. With H1 a
// through hole, no target takes it, not even the blind H3, since the first target decides whether
// the depth counts at all.
TEST_F(SimpleHoleListTest, ATypedDepthReachesOnlyBlindTargetsWhenTheFirstItemIsBlind) {
    const struct {
        LONG firstEnd;
        double blindDepth;
    } cases[] = {{0, 0.007}, {1, 0.01}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firstEnd);
        holes_ = std::make_unique<nrHoleList>();
        // The list control outlives the replaced list object, so its rows are removed by hand;
        // otherwise SelectAll would count those of the previous case.
        list_.DeleteAllItems();
        FindHoles({Hole(c.firstEnd, 0.01), Hole(1, 0.01), Hole(0, 0.01)});
        SelectAll();
        Answer([](Dialog& d) { d.Enter(159, L"7"); });
        ASSERT_EQ(holes_->ReadModifyPage(1, holes_.get()), 1);
        EXPECT_EQ(holes_->modifyDialog->m_depthDisplay, 2);
        holes_->ModifySelected(&list_);
        EXPECT_EQ(Host(L"H1").Double("Depth"), c.firstEnd == 0 ? 0.007 : 0.01);
        EXPECT_EQ(Host(L"H2").Double("Depth"), 0.01);
        EXPECT_EQ(Host(L"H3").Double("Depth"), c.blindDepth);
        // The targets' end conditions differ, and the run must not spread the first one's to the
        // others.
        EXPECT_EQ(Host(L"H2").Long("EndCondition"), 1);
        EXPECT_EQ(CountOf(5), 3);
    }
}

// The two holes differ in flag, direction and angle. A run that copied the draft values of the
// first target along with the new diameter would turn draft on in H2.
TEST_F(SimpleHoleListTest, WithoutModifyDraftEveryDraftValueStays) {
    FindHoles({Hole(0, 0.01, true, true), Hole(0, 0.01, false, false)});
    SelectAll();
    Answer([](Dialog& d) { d.Enter(388, L"8"); });
    ASSERT_EQ(holes_->ReadModifyPage(1, holes_.get()), 1);
    holes_->ModifySelected(&list_);
    EXPECT_EQ(Host(L"H1").Double("Diameter"), 0.008);
    EXPECT_EQ(Host(L"H2").Double("Diameter"), 0.008);
    EXPECT_TRUE(Host(L"H1").Bool("DraftFlag"));
    EXPECT_TRUE(Host(L"H1").Bool("Flag4"));
    EXPECT_EQ(Host(L"H1").Double("DraftAngle"), 0.05);
    EXPECT_FALSE(Host(L"H2").Bool("DraftFlag"));
    EXPECT_EQ(Column(7), (Texts{L"Modified", L"Modified"}));
}

TEST_F(SimpleHoleListTest, ModifyAllAfterAReSortAndAFailedSecondRebuild) {
    FindHoles({Hole(0, 0.01), Hole(0, 0.02), Hole(0, 0.03)});
    list_.SortItems([](LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(b - a); }, 0);
    ASSERT_EQ(Column(0), (Texts{L"H3", L"H2", L"H1"}));
    HoleOf(holes_->replacement)->SetDiameter(modParam<double>(0.009, 3));
    HoleOf(holes_->replacement)->SetDepth(modParam<double>(0.04, 3));
    // A copy, since Host returns a reference whose content would follow any change to H2.
    const HsValues before = Host(L"H2");
    HsFaults::Instance().Arm("IFeature::ApplyDefinition", 2); // the second row's feature, H2
    holes_->ModifyAll(&list_);
    EXPECT_EQ(Host(L"H3").Double("Diameter"), 0.009);
    EXPECT_EQ(Host(L"H1").Double("Depth"), 0.04);
    for (const auto& [key, value] : before.All()) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(*Host(L"H2").Find(key) == value);
    }
    EXPECT_EQ(Column(7), (Texts{L"Modified", L"Unsuppressed", L"Modified"}));
    EXPECT_EQ(Column(3), (Texts{L"9.00mm", L"5.00mm", L"9.00mm"}));
    // One rebuild failed, so one message is shown for the whole run, and the hole after it is
    // still modified.
    EXPECT_EQ(ui.MessageBoxes().size(), 1u);
}

} // namespace
