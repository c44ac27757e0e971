// Suppress and unsuppress of a part's found features: what is selected, the one host
// call, the status column and the count of changes.
#include "lists/nrChamferList.h"
#include "model/modChamfer.h"
#include "support/ListPartTest.h"

namespace {

// Suppresses and unsuppresses the chamfers of a simulated part and checks the selection, feature
// states, status column and recorded progress. SetUp finds C1, C2 and C3 as rows 0 to 2, with only
// C2 suppressed, then clears the progress of that search. Run clears the selection, lets
// PrepareSuppress select the features that need changing, and has RunSuppress act on them; the
// selection is counted between the last two steps.
class PartSuppressTest : public ListPartTest {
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
        ASSERT_EQ(list_.GetItemCount(), 3);
        Recorded().clear();
    }
    void TearDown() override {
        chamfers_.reset();
        ListPartTest::TearDown();
    }
    // The page's order.
    void Run(bool suppress, bool all) {
        chamfers_->ClearSelection(0, 0);
        chamfers_->PrepareSuppress(&list_, suppress, all);
        selectedBefore_ = SelectedCount();
        chamfers_->RunSuppress(suppress, &list_, all);
    }
    int SelectedCount() const {
        IKvSelectionMgr* manager = nullptr;
        part_->GetSelectionMgr(&manager);
        LONG count = 0;
        manager->GetSelectedCount(&count);
        // The manager was handed out through an out parameter, and this gives that reference back.
        manager->Release();
        return count;
    }
    bool Suppressed(const wchar_t* name) const {
        return part_->FindFeatureByName(name)->IsSuppressedIn(L"Default");
    }

    std::unique_ptr<nrChamferList> chamfers_ = std::make_unique<nrChamferList>();
    // No real count is -1, so a test cannot mistake a run that never happened for an empty
    // selection.
    int selectedBefore_ = -1;
};

TEST_F(PartSuppressTest, SuppressingAllSelectsOnlyThoseNotYetSuppressed) {
    Run(true, true);
    EXPECT_EQ(selectedBefore_, 2);
    EXPECT_TRUE(Suppressed(L"C1") && Suppressed(L"C2") && Suppressed(L"C3"));
    EXPECT_EQ(Column(7), (Texts{L"Suppressed", L"Suppressed", L"Suppressed"}));
    EXPECT_EQ(CountOf(6), 2);
    EXPECT_TRUE(chamfers_->actOnAll);
    // Three 5s for three rows, C2 included, but two 6s, for C1 and C3, the ones that changed. The
    // 2 belongs to RunSuppress, after the first 7 has closed the preparation.
    EXPECT_EQ(Recorded(), (Progress{{10, -1}, {3, 3}, {5, -1}, {5, -1}, {5, -1}, {7, -1}, {2, -1}, {6, -1},
                                    {6, -1}, {7, -1}}));
}

TEST_F(PartSuppressTest, SuppressingWhatIsSuppressedAlreadyChangesNothing) {
    chamfers_->AddActOn(&list_, 1);
    Run(true, false);
    EXPECT_EQ(selectedBefore_, 0);
    EXPECT_FALSE(chamfers_->actOnAll);
    EXPECT_EQ(CountOf(6), 0);
    EXPECT_EQ(Recorded().back(), std::make_pair(7, -1));
    EXPECT_FALSE(Suppressed(L"C1"));
}

TEST_F(PartSuppressTest, UnsuppressCountsTheChangesAsTheDifference) {
    chamfers_->AddActOn(&list_, 1);
    chamfers_->AddActOn(&list_, 2);
    Run(false, false);
    // Of the two chosen rows only C2 is suppressed; C3 needs no change and is not selected.
    EXPECT_EQ(selectedBefore_, 1);
    EXPECT_FALSE(Suppressed(L"C2"));
    EXPECT_EQ(Column(7), (Texts{L"Unsuppressed", L"Unsuppressed", L"Unsuppressed"}));
    EXPECT_EQ(CountOf(6), 1);
    // With one change the run ends in 9, 6, 7, so the third entry from the end is the 9, where a
    // suppress run records 2.
    EXPECT_EQ(Recorded()[Recorded().size() - 3].first, 9);
}

TEST_F(PartSuppressTest, ACancelWhileSelectingDropsTheSelectionAndSuppressesNothing) {
    // Cancels at the first 5, while rows are still being gone through; whatever was selected by
    // then must be dropped again.
    StopAfter(5, 1);
    Run(true, true);
    EXPECT_EQ(selectedBefore_, 0);
    EXPECT_FALSE(Suppressed(L"C1"));
    EXPECT_FALSE(Suppressed(L"C3"));
    EXPECT_EQ(CountOf(2), 0) << "the suppress run sees the cancelled run and returns";
}

TEST_F(PartSuppressTest, FailedHostCallsLeaveTheFeaturesAsTheyWere) {
    for (const char* op : {"IKvModelDoc::SuppressSelection", "IKvModelDocExtension::SelectByName"}) {
        SCOPED_TRACE(op);
        // Both passes share one part, so the earlier fault has to go, or the second pass would not
        // show what a failing selection does by itself.
        HsFaults::Instance().Clear();
        HsFaults::Instance().ArmFrom(op, 1);
        Run(true, true);
        EXPECT_FALSE(Suppressed(L"C1"));
        EXPECT_FALSE(Suppressed(L"C3"));
        EXPECT_EQ(Column(7), (Texts{L"Unsuppressed", L"Suppressed", L"Unsuppressed"}));
    }
}

} // namespace
