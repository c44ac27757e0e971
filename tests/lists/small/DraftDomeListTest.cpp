// The draft and dome lists: their find readings, rows, and modify runs that change
// only the angle or the distance of each target.
#include "adapters/modKvDome.h"
#include "adapters/modKvDraft.h"
#include "lists/nrDomeList.h"
#include "lists/nrDraftList.h"
#include "model/modDome.h"
#include "model/modDraft.h"
#include "support/ListDialogTest.h"
#include "ui/dialogs/kvUIDome.h"
#include "ui/dialogs/kvUIDraft.h"

namespace {

// Runs draft and dome searches and modifications against a simulated part, checking that a run
// writes the angle or distance and leaves the other values alone. Each test opens its own part,
// sets up the columns and fills the rows with Find; a replacement then comes from a scripted
// dialog or is set directly on the adapter before the modify run. Both lists share one list
// control, so its rows and columns must be cleared before the other list takes over. Angles are in
// radians and distances in metres.
HsValues Draft(LONG kind, double angle) {
    return {{"Kind", kind},      {"Kind3Option", LONG(5)}, {"Kind1Flag", true},
            {"Option", LONG(2)}, {"Flag", true},           {"Angle", angle}};
}
HsValues Dome(double distance) {
    return {{"Param1", true}, {"Param2", false}, {"Distance", distance}};
}

// Reaches the typed settings behind a list's criteria or replacement. The cast gives null for an
// adapter of another type, and callers use the result unchecked, so pass only a draft list's
// models.
modKvDraft* DraftOf(modFeature* m) {
    return dynamic_cast<modKvDraft*>(m->GetAdapter());
}
modKvDome* DomeOf(modFeature* m) {
    return dynamic_cast<modKvDome*>(m->GetAdapter());
}

class DraftDomeListTest : public ListDialogTest {
protected:
    void TearDown() override {
        drafts_.reset();
        domes_.reset();
        ListDialogTest::TearDown();
    }
    // A template because the two lists are used through their own types. The reset comes first so
    // that rows chosen earlier do not stay among the targets.
    template <class List> void SelectAll(List& list) {
        list.ResetActionArrays();
        for (int row = 0; row < list_.GetItemCount(); ++row)
            list.AddActOn(&list_, row);
    }
    // Returns a reference to the feature's values, so a test that needs the state before a run
    // must copy it first.
    const HsValues& Host(const wchar_t* name) const { return part_->FindFeatureByName(name)->Values(); }

    std::unique_ptr<nrDraftList> drafts_ = std::make_unique<nrDraftList>();
    std::unique_ptr<nrDomeList> domes_ = std::make_unique<nrDomeList>();
};

TEST_F(DraftDomeListTest, TheTypeChoiceGivesTheTypeCriterion) {
    const struct {
        int index, value, condition;
    } cases[] = {{0, -1, 0}, {1, 0, 3}, {2, 1, 3}, {3, 3, 3}, {4, 0, 0}};
    // Choices 1 to 3 give condition 3 with the kinds 0, 1 and 3; kind 2 has no choice of its own.
    // Choices 0 and 4 give condition 0, which asks nothing, whatever value stands beside it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        const modParam<int> type = DraftTypeFromChoice(c.index);
        EXPECT_EQ(type.value, c.value);
        EXPECT_EQ(type.condition, c.condition);
    }
    OpenListPart([](HsPartBuilder& p) {
        p.Feature(L"D0", L"Draft", Draft(0, 0.1));
        p.Feature(L"D1", L"Draft", Draft(1, 0.1));
    });
    Answer([](Dialog& d) { d.Choose(442, 2); });
    ASSERT_EQ(drafts_->ReadFindPage(1), 1);
    EXPECT_EQ(DraftOf(drafts_->criteria)->GetDraftType().value, 1);
    EXPECT_EQ(DraftOf(drafts_->criteria)->GetDraftType().condition, 3);
    drafts_->SetUpColumns(&list_);
    drafts_->Find(&list_, true, true);
    EXPECT_EQ(Column(0), (Texts{L"D1"}));
}

TEST_F(DraftDomeListTest, ADraftRunChangesOnlyTheAngle) {
    OpenListPart([](HsPartBuilder& p) {
        p.Feature(L"D0", L"Draft", Draft(0, 0.1));
        p.Feature(L"D1", L"Draft", Draft(1, 0.1));
        p.Feature(L"D3", L"Draft", Draft(3, 0.1));
        // D2 has kind 2, which the type column shows as N/A, yet its angle is changed like the
        // others.
        p.Feature(L"D2", L"Draft", Draft(2, 0.1));
    });
    drafts_->SetUpColumns(&list_);
    drafts_->Find(&list_, true, true);
    EXPECT_EQ(Column(1), (Texts{L"Neutral Plane", L"Parting Line", L"Step Draft", L"N/A"}));
    // Only the angle is given a new value; the rest of the replacement stays as the list made it,
    // and the checks below show that it overwrites nothing.
    DraftOf(drafts_->replacement)->SetAngle(modParam<double>(0.2, 3));
    drafts_->ModifyAll(&list_);
    const struct {
        const wchar_t* name;
        LONG kind;
    } drafts[] = {{L"D0", 0}, {L"D1", 1}, {L"D3", 3}, {L"D2", 2}};
    for (const auto& d : drafts) {
        SCOPED_TRACE(d.name);
        EXPECT_EQ(Host(d.name).Double("Angle"), 0.2);
        EXPECT_EQ(Host(d.name).Long("Kind"), d.kind);
        EXPECT_EQ(Host(d.name).Long("Kind3Option"), 5);
        EXPECT_EQ(Host(d.name).Long("Option"), 2);
        EXPECT_TRUE(Host(d.name).Bool("Flag"));
    }
    // 0.2 radians is 0.2 * 180 / pi, about 11.459 degrees, shown with two decimals.
    EXPECT_EQ(Column(2), (Texts{L"11.46deg", L"11.46deg", L"11.46deg", L"11.46deg"}));
}

TEST_F(DraftDomeListTest, SeveralItemsLeftEmptyChangeNothing) {
    OpenListPart([](HsPartBuilder& p) {
        p.Feature(L"D0", L"Draft", Draft(0, 0.1));
        p.Feature(L"D1", L"Draft", Draft(1, 0.15));
        p.Feature(L"M1", L"Dome", Dome(0.002));
        p.Feature(L"M2", L"Dome", Dome(0.003));
    });
    drafts_->SetUpColumns(&list_);
    drafts_->Find(&list_, true, true);
    SelectAll(*drafts_);
    Answer(nullptr);
    ASSERT_EQ(drafts_->ReadModifyPage(1, drafts_.get()), 1);
    // With two targets of different angles, an item left empty comes back as condition 7, so D0
    // keeps 0.1 and D1 keeps 0.15. Their rows still say Modified.
    EXPECT_EQ(DraftOf(drafts_->replacement)->GetAngle().condition, 7);
    drafts_->ModifySelected(&list_);
    EXPECT_EQ(Host(L"D0").Double("Angle"), 0.1);
    EXPECT_EQ(Host(L"D1").Double("Angle"), 0.15);
    EXPECT_EQ(Column(3), (Texts{L"Modified", L"Modified"}));

    list_.DeleteAllItems();
    // Columns go from last to first because deleting one moves those after it down by one;
    // starting at 0 would make the later indexes miss.
    list_.DeleteColumn(3), list_.DeleteColumn(2), list_.DeleteColumn(1), list_.DeleteColumn(0);
    domes_->SetUpColumns(&list_);
    domes_->Find(&list_, true, true);
    EXPECT_EQ(Column(0), (Texts{L"M1", L"M2"})) << "reset criteria ask nothing";
    SelectAll(*domes_);
    Answer(nullptr);
    ASSERT_EQ(domes_->ReadModifyPage(1, domes_.get()), 1);
    domes_->ModifySelected(&list_);
    EXPECT_EQ(Host(L"M1").Double("Distance"), 0.002);
    EXPECT_EQ(Host(L"M2").Double("Distance"), 0.003);
    EXPECT_TRUE(Host(L"M1").Bool("Param1"));
}

TEST_F(DraftDomeListTest, OneDomeConfirmedUnchangedGivesItsDistanceToEveryTarget) {
    OpenListPart([](HsPartBuilder& p) {
        p.Feature(L"M1", L"Dome", Dome(0.002));
        p.Feature(L"M2", L"Dome", Dome(0.003));
    });
    domes_->SetUpColumns(&list_);
    domes_->Find(&list_, true, true);
    EXPECT_EQ(Column(1), (Texts{L"2.00mm", L"3.00mm"}));
    domes_->ResetActionArrays();
    domes_->AddActOn(&list_, 1);
    Answer(nullptr);
    ASSERT_EQ(domes_->ReadModifyPage(1, domes_.get()), 1);
    // Row 1 is M2, and with a single target, confirming the dialog untouched takes over its
    // distance, 0.003, instead of leaving the item out. ModifyAll then writes it to M1 as well,
    // which had 0.002.
    EXPECT_EQ(DomeOf(domes_->replacement)->GetDistance().value, 0.003);
    // Forgets the progress of the search, so the count of 5 below covers the modify run alone:
    // two, matching the two domes.
    Recorded().clear();
    domes_->ModifyAll(&list_);
    EXPECT_EQ(Host(L"M1").Double("Distance"), 0.003);
    EXPECT_FALSE(Host(L"M1").Bool("Param2"));
    EXPECT_EQ(CountOf(5), 2);
}

TEST_F(DraftDomeListTest, ModifyAllAfterAReSortAndAFailedSecondRebuild) {
    OpenListPart([](HsPartBuilder& p) {
        p.Feature(L"D1", L"Draft", Draft(0, 0.1));
        p.Feature(L"D2", L"Draft", Draft(1, 0.11));
        p.Feature(L"D3", L"Draft", Draft(3, 0.12));
    });
    drafts_->SetUpColumns(&list_);
    drafts_->Find(&list_, true, true);
    list_.SortItems([](LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(b - a); }, 0);
    DraftOf(drafts_->replacement)->SetAngle(modParam<double>(0.2, 3));
    const HsValues before = Host(L"D2");
    // After the sort the rows are D3, D2, D1, so the second call belongs to D2. D1 comes after the
    // failure and must still get its angle.
    HsFaults::Instance().Arm("IFeature::ApplyDefinition", 2);
    drafts_->ModifyAll(&list_);
    EXPECT_EQ(Column(0), (Texts{L"D3", L"D2", L"D1"}));
    EXPECT_EQ(Column(3), (Texts{L"Modified", L"Unsuppressed", L"Modified"}));
    EXPECT_EQ(Host(L"D3").Double("Angle"), 0.2);
    EXPECT_EQ(Host(L"D1").Double("Angle"), 0.2);
    for (const auto& [key, value] : before.All()) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(*Host(L"D2").Find(key) == value);
    }
}

} // namespace
