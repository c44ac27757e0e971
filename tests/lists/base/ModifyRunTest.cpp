// The modify run of the separate form (the base's RunModify) around the rollback step:
// what is written, the messages, the rows rewritten, failed writes and restores.
#include "lists/nrChamferList.h"
#include "adapters/modKvChamfer.h"
#include "model/modChamfer.h"
#include "support/ListPartTest.h"

#include <functional>

namespace {

// The chamfer list driven through the base's common modify run.
class CommonRunChamferList : public nrChamferList {
public:
    // The flag picks the rows: false runs on the rows gathered in the action arrays, which
    // SelectRows fills, and true on every row of the list.
    void ModifySelected(CListCtrl* list) override { RunModify<modChamfer>(list, false); }
    void ModifyAll(CListCtrl* list) override { RunModify<modChamfer>(list, true); }
    // The same run on all rows with a test's own options and per-target step.
    void ModifyAllWith(CListCtrl* list, nrModifyRunOptions options,
                       const std::function<nrModifyStep(modFeature*)>& step) {
        // RunModify takes no options argument, so they travel through this member and must be set
        // before the call. They stay set on the object until the next call replaces them.
        modifyRunOptions = options;
        RunModify<modChamfer>(list, true, step);
    }
};

// The cast is unchecked, so this may be given chamfer models only. The fixture's part holds
// nothing but chamfers, and the replacement belongs to a chamfer list, so both of its uses here
// qualify.
modKvChamfer* ChamferOf(modFeature* model) {
    return static_cast<modKvChamfer*>(model->GetAdapter());
}

class ModifyRunTest : public ListPartTest {
protected:
    // Builds a part with three chamfers of type 1 whose first distances all differ (0.001, 0.002,
    // 0.003), finds them, and prepares a replacement of 0.005. As no feature starts at 0.005, a
    // host distance tells at once whether its feature was written, left alone or mixed up with
    // another.
    void SetUp() override {
        ListPartTest::SetUp();
        OpenListPart([](HsPartBuilder& p) {
            p.Config(L"Default");
            p.Feature(L"C1", L"Chamfer", Chamfer(1, 0.001));
            p.Feature(L"C2", L"Chamfer", Chamfer(1, 0.002));
            p.Feature(L"C3", L"Chamfer", Chamfer(1, 0.003));
        });
        // The order matters: the columns and the criteria have to be in place before Find, which
        // searches by the criteria and fills the rows.
        chamfers_->SetUpColumns(&list_);
        AskAnyChamfer(chamfers_->criteria);
        chamfers_->Find(&list_, true, true);
        ASSERT_EQ(chamfers_->found.GetSize(), 3);
        // Leave everything but distance 1 alone.
        auto* r = ChamferOf(chamfers_->replacement);
        // The second argument of modParam decides what the modify does with a value: 7 leaves the
        // target's own value as it is, 3 writes the given one. The number beside a 7 is therefore
        // irrelevant.
        r->SetChamferType(modParam<int>(1, 7));
        for (auto set : {&modKvChamfer::SetAngle, &modKvChamfer::SetDistance2, &modKvChamfer::SetVertexDistance1,
                         &modKvChamfer::SetVertexDistance2, &modKvChamfer::SetVertexDistance3})
            (r->*set)(modParam<double>(0.0, 7));
        for (auto set : {&modKvChamfer::SetEqualDistance, &modKvChamfer::SetParam9, &modKvChamfer::SetParam10})
            (r->*set)(modParam<bool>(false, 7));
        r->SetDistance1(modParam<double>(0.005, 3));
        // Find reports progress as well, code 6 among it. Without this the counts in the tests
        // would include the search.
        Recorded().clear();
    }
    // Asks the host feature and not the list's model, so a value that reached only the model does
    // not pass for a write.
    double HostDistance(const wchar_t* name) const {
        return part_->FindFeatureByName(name)->Values().Double("Distance0");
    }
    // Replaces the selection and does not add to it: the action arrays are emptied first. The
    // numbers are row positions in the list control, counted from 0.
    void SelectRows(std::initializer_list<int> rows) {
        chamfers_->ResetActionArrays();
        for (int row : rows)
            chamfers_->AddActOn(&list_, row);
    }

    void TearDown() override {
        // The list and its models, made from the part's features, go before the base's teardown.
        // Left to the destructor they would outlive it, because a fixture's members are destroyed
        // only after TearDown has returned.
        chamfers_.reset();
        ListPartTest::TearDown();
    }

    std::unique_ptr<CommonRunChamferList> chamfers_ = std::make_unique<CommonRunChamferList>();
};

TEST_F(ModifyRunTest, AReplacementThatSetsNothingRewritesEveryTargetUnchanged) {
    // Flag 7 on the one value SetUp had set leaves a replacement that changes nothing. The run
    // does not treat that as a reason to skip: each target is still written, shown as modified and
    // reported with code 6.
    ChamferOf(chamfers_->replacement)->SetDistance1(modParam<double>(0.005, 7));
    chamfers_->ModifyAll(&list_);
    EXPECT_EQ(HostDistance(L"C1"), 0.001);
    EXPECT_EQ(HostDistance(L"C2"), 0.002);
    EXPECT_EQ(HostDistance(L"C3"), 0.003);
    EXPECT_EQ(Column(7), (Texts{L"Modified", L"Modified", L"Modified"}));
    EXPECT_EQ(CountOf(6), 3);
    EXPECT_TRUE(ui.MessageBoxes().empty());
}

TEST_F(ModifyRunTest, SuppressedTargetsAreCountedFirstAndThenRefused) {
    // Row 1 is C2. The texts are compared as a whole, so the count given up front is the only
    // message, and refusing C2 later adds none of its own.
    part_->FindFeatureByName(L"C2")->SetSuppressedIn(L"Default", true);
    SelectRows({0, 1, 2});
    chamfers_->ModifySelected(&list_);
    EXPECT_EQ(MessageTexts(), (Texts{L"1 of the features to modify are suppressed and will not be modified."}));
    EXPECT_EQ(HostDistance(L"C1"), 0.005);
    EXPECT_EQ(HostDistance(L"C2"), 0.002);
    EXPECT_EQ(HostDistance(L"C3"), 0.005);
    EXPECT_EQ(Column(7)[0], L"Modified");
    EXPECT_EQ(Column(7)[2], L"Modified");
    EXPECT_EQ(Recorded().front(), std::make_pair(1, -1));
    EXPECT_EQ(CountOf(6), 2);
    EXPECT_EQ(Recorded().back(), std::make_pair(7, -1));
}

TEST_F(ModifyRunTest, AFailedWriteIsToldAndRolledBackAndTheRunGoesOn) {
    // Only the second call fails. Call 1 writes C1, call 2 is C2's write, call 3 puts C2 back and
    // succeeds, and call 4 writes C3.
    HsFaults::Instance().Arm("IFeature::ApplyDefinition", 2);
    chamfers_->ModifyAll(&list_);
    EXPECT_EQ(MessageTexts(),
              (Texts{L"The feature could not be rebuilt with the new values. Its previous values are restored."}));
    EXPECT_EQ(HostDistance(L"C1"), 0.005);
    EXPECT_EQ(HostDistance(L"C2"), 0.002);
    EXPECT_EQ(HostDistance(L"C3"), 0.005);
    // The model has to go back along with the host, otherwise the list would go on working with
    // 0.005 for a feature that holds 0.002.
    EXPECT_EQ(ChamferOf(chamfers_->found.GetAt(1))->GetDistance1().value, 0.002);
    EXPECT_EQ(Column(7), (Texts{L"Modified", L"Unsuppressed", L"Modified"}));
    EXPECT_EQ(CountOf(6), 2);
}

TEST_F(ModifyRunTest, AValueTheHostRefusesFailsTheRebuildAndIsRolledBack) {
    // No fault is armed here: the host itself turns the negative distance down. The angle, which
    // the replacement leaves alone, is checked too, so the restore must not disturb the values
    // around the refused one.
    ChamferOf(chamfers_->replacement)->SetDistance1(modParam<double>(-0.001, 3));
    SelectRows({1});
    chamfers_->ModifySelected(&list_);
    EXPECT_EQ(ui.MessageBoxes().size(), 1u);
    EXPECT_EQ(HostDistance(L"C2"), 0.002);
    EXPECT_EQ(part_->FindFeatureByName(L"C2")->Values().Double("Angle"), 0.5);
}

TEST_F(ModifyRunTest, AFailedRestoreIsToldAndTheRowShowsWhatTheHostHolds) {
    // ArmFrom fails every call from the first on, unlike Arm, which fails a single one. The write
    // and the restore after it both fail, hence two messages, and no definition is ever applied,
    // so the host keeps 0.001.
    HsFaults::Instance().ArmFrom("IFeature::ApplyDefinition", 1);
    SelectRows({0});
    chamfers_->ModifySelected(&list_);
    ASSERT_EQ(ui.MessageBoxes().size(), 2u);
    EXPECT_EQ(MessageTexts()[1], L"The feature's previous values could not be restored either. The list shows "
                                 L"what the model now holds.");
    EXPECT_EQ(HostDistance(L"C1"), 0.001);
    // The model was read again: it holds the host's values, not the replacement's.
    EXPECT_EQ(ChamferOf(chamfers_->found.GetAt(0))->GetDistance1().value, 0.001);
    EXPECT_EQ(Column(7)[0], L"Unsuppressed");
    EXPECT_EQ(CountOf(6), 0);
}

TEST_F(ModifyRunTest, ModifyAllAfterAReSortModifiesEachFeatureOnceAndRewritesItsOwnRow) {
    // The larger item data sorts first, which turns the rows round while the found array keeps its
    // order. Row 0 now belongs to the last feature found, so a run that took row numbers for
    // positions in the array would let the armed fault hit C1 instead of C3.
    list_.SortItems([](LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(b - a); }, 0);
    ASSERT_EQ(Column(0), (Texts{L"C3", L"C2", L"C1"}));
    ChamferOf(chamfers_->replacement)->SetAngle(modParam<double>(0.25, 3));
    HsFaults::Instance().Arm("IFeature::ApplyDefinition", 1); // the first row's feature, C3
    chamfers_->ModifyAll(&list_);
    EXPECT_EQ(HostDistance(L"C3"), 0.003);
    EXPECT_EQ(HostDistance(L"C2"), 0.005);
    EXPECT_EQ(HostDistance(L"C1"), 0.005);
    EXPECT_EQ(Column(7), (Texts{L"Unsuppressed", L"Modified", L"Modified"}));
    EXPECT_EQ(Column(0), (Texts{L"C3", L"C2", L"C1"}));
}

TEST_F(ModifyRunTest, ARunStartedWhileAnotherRunsOnThePartReturnsAtOnce) {
    // From inside the running Find, as a message the cancel point dispatches would.
    nrChamferList other;
    other.SetUpColumns(nullptr);
    bool started = false;
    OnReport() = [&](int code, int) {
        if (code != 6 || started) return;
        // Set before the nested calls, so that a report coming from inside them cannot enter this
        // block again.
        started = true;
        other.Find(nullptr, true, true);
        other.ModifyAll(nullptr);
        other.RunSuppress(true, nullptr, true);
    };
    CListCtrl* control = &list_;
    list_.DeleteAllItems();
    // The features found in SetUp are dropped, so the three counted below come from this Find,
    // which the nested calls must not have disturbed.
    chamfers_->DeleteFoundFeatures();
    chamfers_->Find(control, true, true);
    EXPECT_TRUE(started);
    EXPECT_EQ(other.found.GetSize(), 0);
    EXPECT_EQ(chamfers_->found.GetSize(), 3);
    EXPECT_EQ(HostDistance(L"C1"), 0.001);
}

TEST_F(ModifyRunTest, AStepSaysWhatASuccessfulWriteDoesToTheRowAndWhatRunsOnceTheTargetIsDone) {
    struct Case {
        nrRowOnSuccess row;
        const wchar_t* status;
        int results;
    };
    // Keep first: the rows still show what Find wrote.
    for (const Case& c : {Case{nrRowOnSuccess::Keep, L"Unsuppressed", 0},
                          Case{nrRowOnSuccess::Rewrite, L"Modified", 0},
                          Case{nrRowOnSuccess::RewriteAndCount, L"Modified", 3}}) {
        SCOPED_TRACE(static_cast<int>(c.row));
        Recorded().clear();
        int done = 0;
        // Keep also writes the host and merely leaves the row as it was. Rewrite updates the row
        // without a code 6 report, and RewriteAndCount adds one per row, three in all. The
        // Afterwards callback runs once per target in each case.
        chamfers_->ModifyAllWith(&list_, {}, [&](modFeature*) {
            return nrModifyStep::Write(chamfers_->replacement, c.row).Afterwards([&] { ++done; });
        });
        EXPECT_EQ(HostDistance(L"C2"), 0.005);
        EXPECT_EQ(Column(7), Texts(3, c.status));
        EXPECT_EQ(CountOf(6), c.results);
        EXPECT_EQ(done, 3);
    }
}

TEST_F(ModifyRunTest, ARunThatStepsOnlyForWrittenRowsTakesNoStepForARowItsStepSkips) {
    int done = 0;
    auto skipSecond = [&](modFeature* target) {
        const bool skip = target->GetName() == L"C2";
        return (skip ? nrModifyStep::Skip() : nrModifyStep::Write(chamfers_->replacement)).Afterwards([&] { ++done; });
    };
    // Code 5 is the progress step. With EveryRow the skipped C2 takes one too, giving three; with
    // RowsWritten only C1 and C3 do, giving two. The callback runs for all three targets in both
    // runs, which makes six.
    chamfers_->ModifyAllWith(&list_, {nrProgressSteps::EveryRow, nrCancelPoll::AfterRow}, skipSecond);
    EXPECT_EQ(CountOf(5), 3);
    Recorded().clear();
    chamfers_->ModifyAllWith(&list_, {nrProgressSteps::RowsWritten, nrCancelPoll::AfterRow}, skipSecond);
    EXPECT_EQ(CountOf(5), 2);
    EXPECT_EQ(CountOf(6), 2);
    EXPECT_EQ(HostDistance(L"C2"), 0.002);
    // A skipped target's step still puts back what it changed.
    EXPECT_EQ(done, 6);
}

TEST_F(ModifyRunTest, AStopBeforeTheFirstRowEndsARunThatPollsBeforeEachRowWithoutAWrite) {
    auto write = [&](modFeature*) { return nrModifyStep::Write(chamfers_->replacement); };
    // The stop arrives with the report of the total, before any row is handled. Polling before the
    // row sees it ahead of C1, so nothing is written and no step is taken, yet the closing report
    // (7, -1) still comes.
    StopAfter(kProgressSetTotal, 1);
    chamfers_->ModifyAllWith(&list_, {nrProgressSteps::EveryRow, nrCancelPoll::BeforeRow}, write);
    EXPECT_EQ(CountOf(5), 0);
    EXPECT_EQ(HostDistance(L"C1"), 0.001);
    EXPECT_EQ(Recorded().back(), std::make_pair(7, -1));
}

TEST_F(ModifyRunTest, AStopBeforeTheFirstRowEndsARunThatPollsAfterEachRowAfterThatRow) {
    bool cancelSeen = false;
    int done = 0;
    auto write = [&](modFeature*) {
        // Put back only once the poll after the row has run, also when it ends the run.
        return nrModifyStep::Write(chamfers_->replacement).Afterwards([&] {
            // Samples the cancel flag at the moment the callback runs. Run before the poll, it
            // would still find the flag at zero, so cancelSeen proves the order and done proves
            // that the callback is not lost when the poll ends the run.
            cancelSeen = g_runCancelled != 0;
            ++done;
        }, nrAfterwards::AfterCancelPoll);
    };
    // The same early stop as in the test before, but the first poll comes after C1 is written: one
    // step, C1 at 0.005 and C2 untouched.
    StopAfter(kProgressSetTotal, 1);
    chamfers_->ModifyAllWith(&list_, {nrProgressSteps::EveryRow, nrCancelPoll::AfterRow}, write);
    EXPECT_EQ(CountOf(5), 1);
    EXPECT_EQ(HostDistance(L"C1"), 0.005);
    EXPECT_EQ(HostDistance(L"C2"), 0.002);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(cancelSeen);
    EXPECT_EQ(Recorded().back(), std::make_pair(7, -1));
}

} // namespace
