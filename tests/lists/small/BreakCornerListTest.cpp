// The break corner list, which tests create (no document handler does): its find and
// modify readings, rows and the common modify run.
#include "adapters/modKvBreakCorner.h"
#include "lists/nrBreakCornerList.h"
#include "model/modBreakCorner.h"
#include "support/ListDialogTest.h"
#include "ui/dialogs/kvUIBreakCorner.h"

namespace {

// Runs searches and modifications over corner features in a simulated part and compares list rows
// and stored values. The fixture opens the same four corners for every test; an answer set
// beforehand drives the dialog that ReadFindPage or ReadModifyPage turns into criteria or a
// replacement. A modify run works on the rows of an earlier Find, so the tests search first. Sizes
// are stored in metres: 0.002 shows as 2.00mm.
HsValues Corner(LONG kind, double size, LONG entities = 1) {
    return {{"CornerType", kind}, {"Size", size}, {"EntityCount", entities}};
}

class BreakCornerListTest : public ListDialogTest {
protected:
    void SetUp() override {
        ListDialogTest::SetUp();
        OpenListPart([](HsPartBuilder& p) {
            p.Config(L"Default");
            // K1a and K1b differ in size but share a kind, while K1b and K2 share a size but
            // differ in kind, so a result shows which criterion dropped a row.
            p.Feature(L"K1a", L"BreakCornerFeat", Corner(1, 0.002, 2));
            p.Feature(L"K1b", L"BreakCornerFeat", Corner(1, 0.004, 5));
            p.Feature(L"K2", L"BreakCornerFeat", Corner(2, 0.004, 1));
            p.Feature(L"K3", L"BreakCornerFeat", Corner(3, 0.004, 3));
        });
        corners_->SetUpColumns(&list_);
    }
    void TearDown() override {
        // Drops the list while the base fixture is still up; left to the member's own destruction,
        // it would outlive TearDown.
        corners_.reset();
        ListDialogTest::TearDown();
    }
    // A find dialog confirmed with any kind, then Find.
    void FindAny() {
        Answer(nullptr);
        // A failed ASSERT leaves only this helper, so the calling test would run on without a
        // fresh search.
        ASSERT_EQ(corners_->ReadFindPage(1), 1);
        FindAgain();
    }
    void FindAgain() {
        list_.DeleteAllItems();
        corners_->DeleteFoundFeatures();
        corners_->Find(&list_, true, true);
        Recorded().clear();
    }
    void SelectAll() {
        corners_->ResetActionArrays();
        for (int row = 0; row < list_.GetItemCount(); ++row)
            corners_->AddActOn(&list_, row);
    }
    double Size(const wchar_t* name) const { return part_->FindFeatureByName(name)->Values().Double("Size"); }

    std::unique_ptr<nrBreakCornerList> corners_ = std::make_unique<nrBreakCornerList>();
};

TEST_F(BreakCornerListTest, KindIndex0FindsEveryCornerWhateverItsSizeAndEntityCount) {
    Answer([](Dialog& d) { d.Enter(159, L"3"); });
    ASSERT_EQ(corners_->ReadFindPage(1), 1);
    // The entity count never narrows a search.
    EXPECT_EQ(static_cast<modKvBreakCorner*>(corners_->criteria->GetAdapter())->GetEntityCount().condition,
              0);
    FindAgain();
    EXPECT_EQ(Column(0), (Texts{L"K1a", L"K1b", L"K2", L"K3"}));
    EXPECT_EQ(Column(1), (Texts{L"Chamfer", L"Chamfer", L"Fillet", L"-"}));
    EXPECT_EQ(Column(2), (Texts{L"2.00mm", L"4.00mm", L"-", L""}));
    EXPECT_EQ(Column(3), (Texts{L"-", L"-", L"4.00mm", L""}));
}

TEST_F(BreakCornerListTest, KindIndex1FindsOnlyKind1CornersWhoseSizeMeetsTheDialogs) {
    Answer([](Dialog& d) {
        d.Choose(527, 1);
        // With 3 mm asked, K1a at 2 mm drops out and K1b at 4 mm stays; K2 also has 4 mm but is of
        // kind 2.
        d.Enter(159, L"3");
    });
    ASSERT_EQ(corners_->ReadFindPage(1), 1);
    FindAgain();
    EXPECT_EQ(Column(0), (Texts{L"K1b"}));
}

TEST_F(BreakCornerListTest, ModifyKind1WithTheValueLeftEmptyChangesNothing) {
    FindAny();
    SelectAll();
    Answer([](Dialog& d) { d.Choose(534, 1); });
    ASSERT_EQ(corners_->ReadModifyPage(1, corners_.get()), 1);
    auto* r = static_cast<modKvBreakCorner*>(corners_->replacement->GetAdapter());
    // Condition 7 makes the run leave an item alone. The kind gets it too, although kind 1 was
    // chosen, so K2 stays of kind 2.
    EXPECT_EQ(r->GetCornerType().condition, 7);
    EXPECT_EQ(r->GetValueForType1().condition, 7);
    EXPECT_EQ(r->GetValueForType2().condition, 7);
    corners_->ModifySelected(&list_);
    EXPECT_EQ(Size(L"K1a"), 0.002);
    EXPECT_EQ(Size(L"K1b"), 0.004);
    EXPECT_EQ(Size(L"K2"), 0.004);
    EXPECT_EQ(part_->FindFeatureByName(L"K2")->Values().Long("CornerType"), 2);
}

TEST_F(BreakCornerListTest, ATypedKind1SizeReachesTheTargets) {
    FindAny();
    corners_->ResetActionArrays();
    corners_->AddActOn(&list_, 0);
    // Typed in millimetres, stored in metres: 6 becomes 0.006 and is shown as 6.00mm.
    Answer([](Dialog& d) { d.Enter(159, L"6"); });
    ASSERT_EQ(corners_->ReadModifyPage(1, corners_.get()), 1);
    corners_->ModifySelected(&list_);
    EXPECT_EQ(Size(L"K1a"), 0.006);
    EXPECT_EQ(Column(2)[0], L"6.00mm");
    EXPECT_EQ(Column(4)[0], L"Modified");
}

TEST_F(BreakCornerListTest, ModifyAllAfterAReSortAndAFailedSecondRebuild) {
    FindAny();
    // Larger item data goes first, which reverses the find order, so a row's position no longer
    // tells which found feature it stands for.
    list_.SortItems([](LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(b - a); }, 0);
    auto* r = static_cast<modKvBreakCorner*>(corners_->replacement->GetAdapter());
    r->SetCornerType(modParam<long>(1, 7));
    r->SetValueForType1(modParam<double>(0.007, 3));
    r->SetValueForType2(modParam<double>(0.0, 7));
    // Rows K3, K2, K1b, K1a: the second row's feature, K2, fails.
    const HsValues before = part_->FindFeatureByName(L"K2")->Values();
    HsFaults::Instance().Arm("IFeature::ApplyDefinition", 2);
    corners_->ModifyAll(&list_);
    EXPECT_EQ(Column(0), (Texts{L"K3", L"K2", L"K1b", L"K1a"}));
    // One failed target does not end the run: K1b and K1a come after K2 and are still changed,
    // while K2's row shows its state instead of Modified.
    EXPECT_EQ(Column(4), (Texts{L"Modified", L"Unsuppressed", L"Modified", L"Modified"}));
    EXPECT_EQ(Size(L"K1a"), 0.007);
    EXPECT_EQ(Size(L"K1b"), 0.007);
    for (const auto& [key, value] : before.All()) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(*part_->FindFeatureByName(L"K2")->Values().Find(key) == value);
    }
}

} // namespace
