// The base's tables and row operations: conditions from dialog choices, type texts,
// column widths, the status column and its counts, and who deletes the models.
#include "lists/nrChamferList.h"
#include "lists/nrListConditions.h"
#include "addin/nrResourceGuard.h"
#include "model/TextLookup.h"
#include "model/modChamfer.h"
#include "support/ListPartTest.h"

namespace {

// Checks the helpers that lists share, first those that need no part: dialog choices turned into
// conditions, type texts into codes, and a control's width into columns. StatusColumnTest then
// fills a control by a real Find over three chamfers and works on the rows and models that search
// left. Its tests address rows by number, so they depend on the order in which the features were
// added. The last ones move or delete the models and check what the arrays hold afterwards.
TEST(ListConditions, ComparisonChoicesBecomeConditionsOfTheCriterion) {
    // Choices 1 and 2 become conditions 2 and 1, and 0 becomes 3. A choice outside 0 to 2, such as
    // 7 or -1, falls back to 3 as well.
    const int cases[][2] = {{0, 3}, {1, 2}, {2, 1}, {3, 3}, {7, 3}, {-1, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(ConditionFromComparisonChoice(c[0]), c[1]) << c[0];
}

TEST(ListConditions, ThreeWayChoicesOfFindAndModify) {
    struct Case {
        int choice;
        bool findValue;
        int findCondition;
        bool modifyValue;
        int modifyCondition;
    } cases[] = {{0, true, 0, true, 7}, {1, false, 3, false, 3}, {2, true, 3, true, 3}, {3, true, 5, true, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        // Both parameters start as true with condition 5, so a changed value or condition must
        // come from the call. The two functions differ only for choice 0, where finding gives
        // condition 0 and modifying gives 7.
        modParam<bool> find(true, 5);
        nrFeatureList::SetFindBoolCondition(&find, c.choice);
        EXPECT_EQ(find.value, c.findValue);
        EXPECT_EQ(find.condition, c.findCondition);
        modParam<bool> modify(true, 5);
        nrFeatureList::SetModifyBoolCondition(&modify, c.choice);
        EXPECT_EQ(modify.value, c.modifyValue);
        EXPECT_EQ(modify.condition, c.modifyCondition);
    }
}

class ListBaseTest : public ListPartTest {};

TEST_F(ListBaseTest, TypeTextsGiveTheCallersCodeAtTheirPosition) {
    const int ids[24] = {2797, 2798, 2799, 2800, 2801, 2802, 2803, 2804, 2805, 2806, 2807, 2921,
                         2922, 2923, 2924, 2808, 2900, 2903, 2885, 2884, 2974, 2870, 2873, 2879};
    // The codes start at 100 so that a returned position cannot pass for a code: the text of 2808,
    // at position 15, must give 115.
    int codes[24];
    for (int i = 0; i < 24; ++i)
        codes[i] = 100 + i;
    // Created before the first LoadResString and kept to the end of the test, so all the texts are
    // loaded while it is in place.
    nrResourceGuard guard;
    for (int i = 0; i < 24; ++i) {
        int code = -1;
        nrFeatureList::FeatureCodeFromTypeText(LoadResString(ids[i]), codes, &code);
        EXPECT_EQ(code, 100 + i) << ids[i];
    }
    int code = -1;
    nrFeatureList::FeatureCodeFromTypeText(L"Extruded boss", codes, &code); // case differs
    // A text that is not matched leaves the caller's variable as it was, so callers must set a
    // default before the call. The empty text below is held to the same rule.
    EXPECT_EQ(code, -1);
    nrFeatureList::FeatureCodeFromTypeText(L"", codes, &code);
    EXPECT_EQ(code, -1);
}

// The width is divided in whole pixels: 800 over 3 columns gives 266 each, and the remaining 2
// pixels are not handed out.
TEST_F(ListBaseTest, ColumnsShareTheControlsWidth) {
    const struct {
        int count;
        int width;
    } cases[] = {{8, 100}, {3, 266}, {1, 800}};
    const CString titles[8] = {L"a", L"b", L"c", L"d", L"e", L"f", L"g", L"h"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        nrFeatureList::InsertColumns(&list_, titles, c.count);
        // The cases share one control, so going from 8 columns to 3 and then 1 also shows that
        // each call replaces the columns of the one before.
        ASSERT_EQ(list_.GetHeaderCtrl()->GetItemCount(), c.count);
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(list_.GetColumnWidth(i), c.width);
    }
    nrFeatureList::InsertColumns(&list_, titles, 0);
    EXPECT_EQ(list_.GetHeaderCtrl()->GetItemCount(), 1) << "a count of 0 adds and removes nothing";
    // Nothing is expected here but that the call returns when there is no control.
    nrFeatureList::InsertColumns(nullptr, titles, 3);
}

class StatusColumnTest : public ListPartTest {
protected:
    void SetUp() override {
        ListPartTest::SetUp();
        OpenListPart([](HsPartBuilder& p) {
            p.Config(L"Default");
            p.Feature(L"C1", L"Chamfer", Chamfer(1, 0.001));
            p.Feature(L"C2", L"Chamfer", Chamfer(1, 0.001)).SuppressedIn(L"Default");
            p.Feature(L"C3", L"Chamfer", Chamfer(1, 0.001));
        });
        chamfers_->SetUpColumns(&list_);
        AskAnyChamfer(chamfers_->criteria);
        chamfers_->Find(&list_, true, true);
        // Later tests count on row 0 being C1, row 1 the suppressed C2 and row 2 C3, so a short
        // list has to stop the test here.
        ASSERT_EQ(list_.GetItemCount(), 3);
    }
    void TearDown() override {
        // The list and its models go before the base class tears down what its SetUp prepared.
        chamfers_.reset();
        ListPartTest::TearDown();
    }
    std::unique_ptr<nrChamferList> chamfers_ = std::make_unique<nrChamferList>();
};

TEST_F(StatusColumnTest, StatusCellsAreCountedIgnoringCase) {
    list_.SetItemText(0, 7, L"SUPPRESSED");
    list_.SetItemText(2, 7, L"");
    int suppressed = -1, unsuppressed = -1;
    // Target 2 takes in all rows. Row 0 in capitals and row 1, as Find wrote it, make two
    // suppressed, and the blank row 2 counts as neither. Target 1, used further down, takes only
    // the rows added by AddActOn.
    chamfers_->CountStatusCells(&list_, 2, &suppressed, &unsuppressed);
    EXPECT_EQ(suppressed, 2);
    EXPECT_EQ(unsuppressed, 0);
    list_.SetItemText(2, 7, L"Unsuppressed");
    chamfers_->AddActOn(&list_, 2);
    chamfers_->CountStatusCells(&list_, 1, &suppressed, &unsuppressed);
    EXPECT_EQ(suppressed, 0);
    EXPECT_EQ(unsuppressed, 1);
    // Without a status column (or a control) the counts are left alone.
    suppressed = unsuppressed = -1;
    chamfers_->CountStatusCells(nullptr, 2, &suppressed, &unsuppressed);
    EXPECT_EQ(suppressed, -1);
}

TEST_F(StatusColumnTest, ClearingBlanksOnlyModifiedCells) {
    list_.SetItemText(1, 7, L"Modified");
    chamfers_->ClearStatusColumn(&list_);
    EXPECT_EQ(Column(7), (Texts{L"Unsuppressed", L"", L"Unsuppressed"}));
}

TEST_F(StatusColumnTest, UpdateReadsTheHostAndLeavesRowsOfDeletedFeatures) {
    part_->FindFeatureByName(L"C1")->SetSuppressedIn(L"Default", true);
    part_->FindFeatureByName(L"C2")->SetSuppressedIn(L"Default", false);
    // C3 is no longer found by its name, as if it had been deleted.
    BSTR name = SysAllocString(L"Renamed");
    VARIANT_BOOL done = 0;
    part_->FindFeatureByName(L"C3")->SetName(name, &done);
    SysFreeString(name);
    // If the renaming failed, C3 would still be found and its row rewritten, so the check of "old"
    // would mean nothing.
    ASSERT_TRUE(done);
    list_.SetItemText(2, 7, L"old");
    chamfers_->UpdateStatusColumn(&list_);
    // Rows are looked up in the part by name: C1 and C2 show their new states, while row 2 keeps
    // its text because no feature is called C3 any more.
    EXPECT_EQ(Column(7), (Texts{L"Suppressed", L"Unsuppressed", L"old"}));
}

TEST_F(StatusColumnTest, CountsBySuppressStateOverTheChosenTargets) {
    // C2 alone is suppressed, so the three rows split into 1 and 2. A null control or an unknown
    // target such as 3 counts 0.
    EXPECT_EQ(chamfers_->CountBySuppressState(&list_, 2, true), 1);
    EXPECT_EQ(chamfers_->CountBySuppressState(&list_, 2, false), 2);
    chamfers_->AddActOn(&list_, 1);
    EXPECT_EQ(chamfers_->CountBySuppressState(&list_, 1, true), 1);
    EXPECT_EQ(chamfers_->CountBySuppressState(nullptr, 1, false), 0);
    EXPECT_EQ(chamfers_->CountBySuppressState(&list_, 3, true), 0);
}

TEST_F(StatusColumnTest, AModelHeldTwiceIsDeletedOnce) {
    chamfers_->found.Add(chamfers_->found.GetAt(0));
    // The first model is now held three times, twice in found and once in actOn. Deleting entry by
    // entry would free it more than once, so the repeats must be left out.
    chamfers_->AddActOn(&list_, 0);
    chamfers_->DeleteFoundFeatures();
    EXPECT_EQ(chamfers_->found.GetSize(), 0);
    EXPECT_EQ(chamfers_->found.GetCapacity(), 10);
    EXPECT_EQ(chamfers_->actOn.GetSize(), 0);
}

TEST_F(StatusColumnTest, AListHandsItsModelsToAnotherWhichDeletesThemOnce) {
    auto receiver = std::make_unique<nrChamferList>();
    receiver->found.Add(new modChamfer(nullptr, nullptr));
    // The receiver keeps its own model at index 0 and the three handed over follow it, so C1 is at
    // index 1 and the size is 4. The giver's array must end up empty, or both lists would delete
    // the same models.
    chamfers_->HandOverTo(receiver.get());
    EXPECT_EQ(chamfers_->found.GetSize(), 0);
    ASSERT_EQ(receiver->found.GetSize(), 4);
    EXPECT_EQ(receiver->found.GetAt(1)->GetName(), L"C1");
    chamfers_.reset(); // the giver deletes nothing
    receiver.reset();  // the receiver each model once (the audit would see a double release)
}

} // namespace
