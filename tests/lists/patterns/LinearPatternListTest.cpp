// The linear pattern list: the two find passes, rows, and the modify run with its
// skipped instances, through the list's dialogs.
#include <memory>

#include "PatternListTest.h"
#include "adapters/modKvLinearPattern.h"
#include "lists/nrLinearPatternList.h"
#include "model/modLinearPattern.h"
#include "ui/dialogs/CLinPatternDlg.h"

namespace {

// Runs a linear pattern list from the find dialog to the written host features. Find makes two
// passes over the part with a single criteria model, which is rewritten between them, so rows come
// grouped by pass and the model ends up holding the second question. The modify run likewise uses
// one replacement for all targets and has to refit its skipped instances to each. The first
// fixture leaves the part to each test; the second one starts from two found and selected
// patterns.
modKvLinearPattern* LinearOf(modFeature* model) {
    return static_cast<modKvLinearPattern*>(model->GetAdapter());
}

class LinearPatternListTest : public PatternListTest {
protected:
    void TearDown() override {
        list.reset();
        PatternListTest::TearDown();
    }
    // Works the find dialog: the two directions' counts and spacings (in mm), each
    // asked for as equal; then the Find.
    void FindWith(bool twoDirections, const wchar_t* count1, const wchar_t* spacing1, const wchar_t* count2 = L"1",
                  const wchar_t* spacing2 = L"0") {
        // The compare modes are plain members of the dialog, so they have to be in place before
        // ReadFindPage opens it.
        list->findDialog->m_compareModeCount1 = list->findDialog->m_compareModeCount2 = 3;
        list->findDialog->m_compareModeSpacing1 = list->findDialog->m_compareModeSpacing2 = 3;
        Script([=] {
            if (twoDirections) Click(180);
            Enter(1001, count1);
            Enter(494, spacing1);
            if (twoDirections) {
                Enter(491, count2);
                Enter(495, spacing2);
            }
            Ok();
        });
        ASSERT_EQ(list->ReadFindPage(0), 1);
        list->SetUpColumns(&list_);
        // Cleared between the dialog and the Find, so the first recorded report is the one Find
        // itself makes.
        Recorded().clear();
        list->Find(&list_, true, true);
    }
    // Takes row positions as they stand in the list at the moment, after any sort, and drops the
    // earlier selection.
    void SelectRows(std::initializer_list<int> rows) {
        list->ResetActionArrays();
        for (int row : rows) list->AddActOn(&list_, row);
    }
    // Works the modify dialog as script says and confirms it.
    void ModifyWith(std::function<void()> script) {
        Script([=] {
            script();
            Ok();
        });
        ASSERT_EQ(list->ReadModifyPage(0, list.get()), 1);
        Recorded().clear();
    }

    std::unique_ptr<nrLinearPatternList> list = std::make_unique<nrLinearPatternList>();
};

// AsGiven is met with the values as typed and Swapped with the directions exchanged. OneWay has no
// second direction and Other has 30 mm instead of 20, so neither pass takes them. The reports open
// with code 0 and close with code 7.
TEST_F(LinearPatternListTest, TwoDirectionsFindAPatternWhicheverDirectionCarriesTheValues) {
    OpenPatternPart([&](HsPartBuilder& p, IDispatch* seed) {
        p.Feature(L"AsGiven", L"LPattern", Linear(seed, 3, 0.02, true, 2, 0.01));
        p.Feature(L"Swapped", L"LPattern", Linear(seed, 2, 0.01, true, 3, 0.02));
        p.Feature(L"OneWay", L"LPattern", Linear(seed, 3, 0.02));
        p.Feature(L"Other", L"LPattern", Linear(seed, 3, 0.03, true, 2, 0.01));
    });
    FindWith(true, L"3", L"20", L"2", L"10");
    EXPECT_EQ(Column(0), (Texts{L"AsGiven", L"Swapped"}));
    EXPECT_EQ(ItemData(), (std::vector<int>{0, 1}));
    EXPECT_EQ(list->found.GetSize(), 2);
    EXPECT_EQ(Recorded().front(), std::make_pair(0, -1));
    EXPECT_EQ(Recorded().back(), std::make_pair(7, -1));
    EXPECT_EQ(CountOf(6), 2);
}

// Dir1Of2 has the wanted values in direction 1 but also a second direction with other values, so
// neither pass takes it. The curve-driven list would list such a pattern.
TEST_F(LinearPatternListTest, OneDirectionFindsItAsDirectionOneAloneOrAsDirectionTwo) {
    OpenPatternPart([&](HsPartBuilder& p, IDispatch* seed) {
        p.Feature(L"Dir2", L"LPattern", Linear(seed, 5, 0.01, true, 3, 0.02));
        p.Feature(L"Dir1", L"LPattern", Linear(seed, 3, 0.02));
        p.Feature(L"Dir1Of2", L"LPattern", Linear(seed, 3, 0.02, true, 4, 0.01));
        p.Feature(L"Other", L"LPattern", Linear(seed, 4, 0.02));
    });
    FindWith(false, L"3", L"20");
    // The first pass asks for one direction, the second for the values as direction 2.
    EXPECT_EQ(Column(0), (Texts{L"Dir1", L"Dir2"}));
    // The criteria are read after the Find, so they show the second pass: 3 is now the count of
    // direction 2, and condition 0 leaves direction 1 out of the comparison.
    auto* c = LinearOf(list->criteria);
    EXPECT_EQ(c->GetSecondDirection().value, true);
    EXPECT_EQ(c->GetCount2().value, 3);
    EXPECT_EQ(c->GetCount1().condition, 0);
    EXPECT_EQ(c->GetSpacing1().condition, 0);
}

// With equal values in both directions the exchanged question is the same as the first, so each
// pattern matches twice. A second row or model would make ModifyAll handle it again, which the
// count of 2 for code 5 rules out.
TEST_F(LinearPatternListTest, APatternBothPassesMeetHasOneRowAndOneModelAndModifyAllReachesEachOnce) {
    OpenPatternPart([&](HsPartBuilder& p, IDispatch* seed) {
        p.Feature(L"Square", L"LPattern", Linear(seed, 3, 0.02, true, 3, 0.02));
        p.Feature(L"Wide", L"LPattern", Linear(seed, 3, 0.02, true, 3, 0.02));
    });
    FindWith(true, L"3", L"20", L"3", L"20");
    EXPECT_EQ(Column(0), (Texts{L"Square", L"Wide"}));
    EXPECT_EQ(list->found.GetSize(), 2);
    list_.SortItems([](LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(b - a); }, 0);
    // No row is selected, so the dialog opens empty and the new count is the only value the run
    // writes.
    ModifyWith([&] { Enter(1001, L"4"); });
    list->ModifyAll(&list_);
    EXPECT_EQ(Host(L"Square").Long("Count1"), 4);
    EXPECT_EQ(Host(L"Wide").Long("Count1"), 4);
    EXPECT_EQ(CountOf(5), 2);
    EXPECT_EQ(Column(0), (Texts{L"Wide", L"Square"}));
    EXPECT_EQ(Column(9), (Texts{L"Modified", L"Modified"}));
}

// The stop comes with the first report of code 6, so Second is never reached in pass one. Pass two
// does not list it either, because it asks for the values as direction 2. A null walk cursor at
// the end shows that no walk was left open.
TEST_F(LinearPatternListTest, AStopDuringAPassEndsItAndTheFindStillEnds) {
    OpenPatternPart([&](HsPartBuilder& p, IDispatch* seed) {
        p.Feature(L"First", L"LPattern", Linear(seed, 3, 0.02));
        p.Feature(L"Second", L"LPattern", Linear(seed, 3, 0.02));
        p.Feature(L"AsDir2", L"LPattern", Linear(seed, 2, 0.01, true, 3, 0.02));
    });
    StopAfter(6, 1);
    FindWith(false, L"3", L"20");
    // The first pass stops after its first row; the second pass walks on.
    EXPECT_EQ(Column(0), (Texts{L"First", L"AsDir2"}));
    EXPECT_EQ(Recorded().back(), std::make_pair(7, -1));
    EXPECT_EQ(Handler()->GetWalkCursor(), nullptr);
}

TEST_F(LinearPatternListTest, RowsShowADashForDirectionTwoValuesAPatternDoesNotUse) {
    OpenPatternPart([&](HsPartBuilder& p, IDispatch* seed) {
        // One stores 4 instances at 10 mm for a direction that is off, so all three direction-2
        // columns show a dash. NoSpacing2 uses the direction but has spacing 0, so only the
        // spacing column does.
        p.Feature(L"One", L"LPattern", Linear(seed, 3, 0.02, false, 4, 0.01));
        p.Feature(L"NoSpacing2", L"LPattern", Linear(seed, 3, 0.02, true, 2, 0.0));
        p.Feature(L"Two", L"LPattern", Linear(seed, 3, 0.02, true, 2, 0.01));
    });
    list->SetUpColumns(&list_);
    std::vector<std::unique_ptr<modLinearPattern>> models;
    for (const wchar_t* name : {L"One", L"NoSpacing2", L"Two"}) {
        models.push_back(std::make_unique<modLinearPattern>(part_->FindFeatureByName(name),
                                                            static_cast<IKvModelDoc*>(part_)));
        // The models come straight from the part, without a Find. Each is added before its row is
        // shown, so size() - 1 gives the rows 0, 1 and 2.
        list->ShowFeatureRow(&list_, models.back().get(), int(models.size()) - 1, kRowNew);
    }
    ASSERT_EQ(Column(0), (Texts{L"One", L"NoSpacing2", L"Two"}));
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        Texts texts;
        for (int column = 1; column < 10; ++column) texts.push_back(list_.GetItemText(row, column).GetString());
        const Texts expected[] = {
            {L"M716", L"1", L"3", L"20.00mm", L" - ", L" - ", L" - ", L"No", L"Unsuppressed"},
            {L"M716", L"1", L"3", L"20.00mm", L"2", L" - ", L"No", L"No", L"Unsuppressed"},
            {L"M716", L"1", L"3", L"20.00mm", L"2", L"10.00mm", L"No", L"No", L"Unsuppressed"}};
        EXPECT_EQ(texts, expected[row]);
    }
}

// Gives each modify test two targets of different kinds, Row with one direction and Grid with two.
// Whatever one target leaves in the shared replacement would show up in the other.
class LinearModifyTest : public LinearPatternListTest {
protected:
    void SetUp() override {
        LinearPatternListTest::SetUp();
        Prepare();
    }
    // A new list on a new part with Row and Grid found and selected.
    void Prepare() {
        // A new list also brings new dialogs, models and selection, so nothing typed for an
        // earlier case reaches the next one.
        list = std::make_unique<nrLinearPatternList>();
        list_.DeleteAllItems();
        OpenPatternPart([&](HsPartBuilder& p, IDispatch* seed) {
            // Grid has two instances in direction 2, so index 1 is (1, 2) and index 4 is 2 * 2 +
            // 0, the start of the third row.
            HsValues grid = Linear(seed, 3, 0.02, true, 2, 0.01);
            grid.Set("Skipped", std::vector<LONG>{1, 4}); // (1, 2) and (3, 1)
            grid.Set("Param10", true);
            p.Feature(L"Grid", L"LPattern", grid);
            // Row's unused second count of 5 must not take part in the index. Read with it, 2
            // would mean (1, 3) instead of the third instance.
            HsValues row = Linear(seed, 3, 0.02, false, 5, 0.03);
            row.Set("Skipped", std::vector<LONG>{2}); // (3)
            row.Set("Param4", true);
            row.Set("Param9", true);
            p.Feature(L"Row", L"LPattern", row);
        });
        // Direction 1 alone or direction 2 above one instance and spaced.
        list->findDialog->m_count1 = 1;
        list->SetUpColumns(&list_);
        list->Find(&list_, true, true);
        // Grid was built first, yet Row leads: the pass for one direction comes before the pass
        // for two. Tests that fail the first write rely on this order.
        ASSERT_EQ(Column(0), (Texts{L"Row", L"Grid"}));
        SelectRows({0, 1});
    }
};

// A first count of 5 keeps every index, as the row length of the grid stays 2. A count of 2
// removes the third instance, which leaves Grid with index 1 and Row with none. An empty count
// keeps each target's own.
TEST_F(LinearModifyTest, SkippedInstancesFollowTheNewGridAndSurviveACountLeftEmpty) {
    struct Case {
        const wchar_t* count1;
        std::vector<LONG> grid, row;
    } cases[] = {{L"5", {1, 4}, {2}}, {L"2", {1}, {}}, {L"", {1, 4}, {2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count1);
        ModifyWith([&] {
            Enter(1001, c.count1);
            // The new spacing gives both targets something to write even in the case where the
            // count is left empty.
            Enter(1004, L"15");
        });
        list->ModifySelected(&list_);
        EXPECT_EQ(HostSkipped(L"Grid"), c.grid);
        EXPECT_EQ(HostSkipped(L"Row"), c.row);
        EXPECT_EQ(Host(L"Grid").Double("Spacing1"), 0.015);
        Prepare();
    }
}

// A written pattern's progress step comes first; its skipped instances are carried
// into the replacement after it.
TEST_F(LinearModifyTest, APatternsProgressStepComesBeforeItsSkippedInstancesAreCarried) {
    ModifyWith([&] { Enter(1001, L"5"); });
    std::vector<std::vector<long>> atStep;
    // The hook looks into the shared replacement at the very moment of each progress step, which
    // the final host values could not show.
    OnReport() = [&](int code, int) {
        if (code != kProgressStep) return;
        const NRFpArray<long> skipped = LinearOf(list->replacement)->GetSkippedInstances().value;
        atStep.emplace_back();
        for (int i = 0; i < skipped.GetSize(); ++i)
            atStep.back().push_back(skipped.GetAt(i));
    };
    list->ModifySelected(&list_);
    // Row's step sees nothing carried yet, Grid's step what Row carried.
    EXPECT_EQ(atStep, (std::vector<std::vector<long>>{{}, {3}}));
    EXPECT_EQ(HostSkipped(L"Row"), (std::vector<LONG>{2}));
    EXPECT_EQ(HostSkipped(L"Grid"), (std::vector<LONG>{1, 4}));
}

// Both targets take the count, but only Grid takes the second count of 3 and the second spacing of
// 40 mm, stored as 0.04. Row keeps its stored 5 and 0.03 although its second direction is off.
TEST_F(LinearModifyTest, AModifyKeepsWhatTheDialogDoesNotGive) {
    ModifyWith([&] {
        Enter(1001, L"4");
        Enter(1010, L"3");
        Enter(1013, L"40");
    });
    list->ModifySelected(&list_);
    EXPECT_EQ(Host(L"Grid").Long("Count1"), 4);
    EXPECT_EQ(Host(L"Grid").Long("Count2"), 3);
    EXPECT_EQ(Host(L"Grid").Double("Spacing2"), 0.04);
    EXPECT_TRUE(Host(L"Grid").Bool("Param10"));
    EXPECT_TRUE(Host(L"Grid").Bool("SecondDirection"));
    // The one-direction pattern takes no direction-2 values and keeps its flags.
    EXPECT_EQ(Host(L"Row").Long("Count1"), 4);
    EXPECT_EQ(Host(L"Row").Long("Count2"), 5);
    EXPECT_EQ(Host(L"Row").Double("Spacing2"), 0.03);
    EXPECT_FALSE(Host(L"Row").Bool("SecondDirection"));
    EXPECT_TRUE(Host(L"Row").Bool("Param4"));
    EXPECT_TRUE(Host(L"Row").Bool("Param9"));
    for (const wchar_t* name : {L"Grid", L"Row"}) {
        // Find gives a pointer that may be null, so it is checked before use. The single seed must
        // survive, since the dialog has no part in choosing it.
        const HsValue* seeds = Host(name).Find("SeedFeatures");
        ASSERT_NE(seeds, nullptr);
        EXPECT_EQ(std::get<std::vector<IDispatch*>>(*seeds).size(), 1u);
    }
    EXPECT_EQ(Column(9), (Texts{L"Modified", L"Modified"}));
}

TEST_F(LinearModifyTest, ATargetTheValuesWouldNotChangeIsLeftAlone) {
    ModifyWith([&] {
        Enter(1001, L"3");
        Enter(1004, L"20");
    });
    // The fault acts as a trap: had the run tried to write either pattern, the failed call would
    // have left a message box.
    HsFaults::Instance().Arm("IFeature::ApplyDefinition", 1);
    list->ModifySelected(&list_);
    EXPECT_EQ(CountOf(5), 0);
    EXPECT_EQ(CountOf(6), 0);
    EXPECT_EQ(Column(9), (Texts{L"Unsuppressed", L"Unsuppressed"}));
    EXPECT_TRUE(ui.MessageBoxes().empty());
}

// With no row to fill it from, the dialog opens with every value empty (also after an
// opening filled from a row), so confirming it untouched keeps every pattern as it is.
TEST_F(LinearModifyTest, WithNoRowSelectedAnUntouchedDialogChangesNoPattern) {
    auto text = [&](int id) {
        CString t;
        CWnd::FromHandle(Control(id))->GetWindowText(t);
        return std::wstring(t.GetString());
    };
    // This first opening is filled from Grid and then cancelled, which returns 0. It leaves values
    // in the dialog that the second opening must not show.
    SelectRows({1});
    Script([&] {
        EXPECT_EQ(text(1001), L"3");
        Cancel();
    });
    ASSERT_EQ(list->ReadModifyPage(0, list.get()), 0);
    list->ResetActionArrays();
    // Both states are saved before the run so that the whole set of values can be compared, not
    // just the four in the dialog.
    const auto grid = Host(L"Grid").All(), row = Host(L"Row").All();
    Script([&] {
        for (int id : {1001, 1010, 1004, 1013})
            EXPECT_EQ(text(id), L"") << id;
        Ok();
    });
    ASSERT_EQ(list->ReadModifyPage(0, list.get()), 1);
    auto* r = LinearOf(list->replacement);
    // An empty field is read as condition 7, which keeps the target's value, and not as a 0 to be
    // written.
    EXPECT_EQ(r->GetSpacing1().condition, 7);
    EXPECT_EQ(r->GetCount1().condition, 7);
    EXPECT_EQ(r->GetParam3().condition, 7) << "the earlier fill's choice is not kept";
    EXPECT_EQ(r->GetParam22().condition, 7);
    Recorded().clear();
    list->ModifyAll(&list_);
    EXPECT_TRUE(Host(L"Grid").All() == grid);
    EXPECT_TRUE(Host(L"Row").All() == row);
    EXPECT_EQ(CountOf(6), 0);
    EXPECT_TRUE(ui.MessageBoxes().empty());
}

// A spacing of 0 is out of the modify range: OK refuses it whether or not the dialog
// was filled from a row.
TEST_F(LinearModifyTest, ASpacingOf0IsRefusedOnOk) {
    for (bool filled : {false, true}) {
        SCOPED_TRACE(filled ? "filled" : "not filled");
        list->ResetActionArrays();
        if (filled) {
            // A pattern whose spacing reads as 0 (a read the host did not answer).
            SelectRows({1});
            // The 0 is put into the model the dialog is filled from, so the field holds it without
            // any typing.
            LinearOf(list->actOn.GetAt(0))->SetSpacing1(modParam<double>(0.0, 3));
        }
        ui.Clear();
        // The first OK is refused and leaves the dialog open, so the same script can type 15 and
        // confirm again. A typed 0 brings two messages, a filled one brings one.
        Script([&] {
            if (!filled) Enter(1004, L"0");
            Ok();
            Enter(1004, L"15");
            Ok();
        });
        ASSERT_EQ(list->ReadModifyPage(0, list.get()), 1);
        EXPECT_EQ(LinearOf(list->replacement)->GetSpacing1().value, 0.015);
        EXPECT_EQ(LinearOf(list->replacement)->GetSpacing1().condition, 3);
        EXPECT_EQ(ui.MessageBoxes().size(), filled ? 1u : 2u) << "the range message";
    }
}

// Row is the first target, so the fault hits it and its count and skipped instance return. Grid
// still goes to 6, which shows that a failed target does not end the run.
TEST_F(LinearModifyTest, AFailedRebuildRestoresTheTarget) {
    ModifyWith([&] { Enter(1001, L"6"); });
    const auto before = Host(L"Row").All();
    HsFaults::Instance().Arm("IFeature::ApplyDefinition", 1);
    list->ModifySelected(&list_);
    EXPECT_TRUE(Host(L"Row").All() == before);
    EXPECT_EQ(Host(L"Row").Long("Count1"), 3);
    EXPECT_EQ(HostSkipped(L"Row"), (std::vector<LONG>{2}));
    EXPECT_EQ(Host(L"Grid").Long("Count1"), 6);
    EXPECT_EQ(Column(9), (Texts{L"Unsuppressed", L"Modified"}));
    EXPECT_EQ(ui.MessageBoxes().size(), 1u);
}

TEST_F(LinearModifyTest, AListWithoutModelsFindsAndModifiesNothing) {
    nrLinearPatternList empty;
    // The models are deleted by hand, so every pointer to them has to be cleared at once.
    // Otherwise the destructor or the Find would work on freed memory.
    delete empty.criteria;
    delete empty.replacement;
    empty.criteria = empty.replacement = empty.activeCriteria = empty.activeReplacement = nullptr;
    empty.SetUpColumns(nullptr);
    Recorded().clear();
    empty.Find(nullptr, true, true);
    EXPECT_EQ(empty.found.GetSize(), 0);
    Script([&] { Ok(); });
    // Even without a replacement model the page answers 1 to an OK; ModifyAll then has nothing to
    // write.
    EXPECT_EQ(empty.ReadModifyPage(0, &empty), 1);
    empty.ModifyAll(nullptr);
    EXPECT_EQ(CountOf(6), 0);
}

} // namespace
