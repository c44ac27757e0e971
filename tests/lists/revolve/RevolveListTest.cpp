// The revolve lists: the solid or thin type by the find dialog's thin box, angles
// found and replaced direction by direction, rows, and the modify run's rollback.
#include <cmath>

#include "adapters/modKvRevolve.h"
#include "lists/nrBossRevolveList.h"
#include "lists/nrCutRevolveList.h"
#include "model/modRevolve.h"
#include "support/ListDialogTest.h"
#include "ui/dialogs/kvUIRevolve.h"

namespace {

// Checks the boss and cut revolve lists against a simulated host part. A test opens a part,
// answers the find dialog or leaves the list's starting criteria, and runs a find that fills the
// shared list control. It then marks rows or takes the whole list, lets the modify run write to
// the host, and compares the rows with the host's own values. Criteria and replacement stay in the
// list object between calls, so a later step works with what the last confirmed dialog left there.
constexpr double kDeg = M_PI / 180;

HsValues Revolve(LONG kind, double angle1, double angle2, bool boss = true, bool thin = false,
                 LONG thinType = 0) {
    // Lengths are in metres and angles in radians: 0.001 and 0.002 appear in the rows as 1.00mm
    // and, added up, 3.00mm.
    return {{"Param1", kind},          {"Param2", boss},       {"Thin", thin},
            {"Param5", false},         {"Param6", true},       {"Angle1", angle1},
            {"Angle2", angle2},        {"ThinType", thinType}, {"ThinThickness1", 0.001},
            {"ThinThickness2", 0.002}, {"AxisType", LONG(5)}};
}

class RevolveListTest : public ListDialogTest {
protected:
    // The lists go before the base fixture is taken down. Left to the fixture's destructor, they
    // would outlive what the base TearDown releases.
    void TearDown() override {
        bosses_.reset();
        cuts_.reset();
        ListDialogTest::TearDown();
    }
    void OpenRevolves() {
        OpenListPart([](HsPartBuilder& p) {
            // The 0.5 is a second angle of about 28.65 degrees on a one-direction revolve. It must
            // not turn up in a row.
            p.Feature(L"R1", L"Revolution", Revolve(0, 90 * kDeg, 0.5));
            p.Feature(L"R2", L"Revolution", Revolve(2, 30 * kDeg, 90 * kDeg));
            p.Feature(L"T3", L"RevolutionThin", Revolve(0, 45 * kDeg, 0.5, true, true, 3));
            p.Feature(L"T1", L"RevolutionThin", Revolve(1, 45 * kDeg, 0.5, true, true, 1));
            p.Feature(L"C1", L"RevCut", Revolve(0, 90 * kDeg, 0.5, false));
            p.Feature(L"CT", L"RevCutThin", Revolve(0, 90 * kDeg, 0.5, false, true, 0));
        });
    }
    // A confirmed find dialog: the angle with the comparison that holds for larger
    // candidates, and the thin box.
    void ConfirmFind(nrRevolveList& list, const wchar_t* angle, bool thin) {
        Answer([=](Dialog& d) {
            d.Check(180, thin);
            d.Enter(160, angle);
        });
        // A failed ASSERT leaves this helper but not the calling test, which then goes on with the
        // old criteria.
        ASSERT_EQ(list.ReadFindPage(0), 1);
    }
    void FindInto(nrRevolveList& list) {
        list_.DeleteAllItems();
        list.DeleteFoundFeatures();
        // Columns are set up when the header is empty, so repeated finds keep them. A test that
        // changes to the other list has to delete them first.
        if (list_.GetHeaderCtrl()->GetItemCount() == 0) list.SetUpColumns(&list_);
        list.Find(&list_, true, true);
    }
    // The pointer leads to the adapter that the model holds, so a setter called on it changes the
    // list's replacement itself. An adapter of another type gives null.
    modKvRevolve* Replacement(modFeature* model) { return dynamic_cast<modKvRevolve*>(model->GetAdapter()); }
    // Reads the host feature rather than the row, so a test can tell a value written to the part
    // from one merely displayed.
    const HsValues& Host(const wchar_t* name) const { return part_->FindFeatureByName(name)->Values(); }

    std::unique_ptr<nrBossRevolveList> bosses_ = std::make_unique<nrBossRevolveList>();
    std::unique_ptr<nrCutRevolveList> cuts_ = std::make_unique<nrCutRevolveList>();
};

TEST_F(RevolveListTest, TheThinBoxChoosesTheSolidOrTheThinTypeOfTheListsKind) {
    OpenRevolves();
    const struct {
        nrRevolveList* list;
        const wchar_t* className;
        Texts solid, thin;
    } cases[] = {{bosses_.get(), L"nrBossRevolveList", {L"R1", L"R2"}, {L"T3", L"T1"}},
                 {cuts_.get(), L"nrCutRevolveList", {L"C1"}, {L"CT"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        CString name;
        c.list->GetClassName(name);
        EXPECT_EQ(name, CString(c.className));
        FindInto(*c.list);
        EXPECT_EQ(Column(0), c.solid) << "before any confirmed find dialog";
        // Every thin sample has a first angle of 45 or 90 degrees, well over 1, so the thin box
        // alone decides the result.
        ConfirmFind(*c.list, L"1", true);
        FindInto(*c.list);
        EXPECT_EQ(Column(0), c.thin);
        list_.DeleteAllItems();
        // Deleting column 0 moves the next one into its place, so the loop ends with an empty
        // header and FindInto sets up the columns of the second list.
        while (list_.GetHeaderCtrl()->GetItemCount() > 0)
            list_.DeleteColumn(0);
    }
}

TEST_F(RevolveListTest, RowsShowBothAnglesTheThicknessSumAndSolidTexts) {
    OpenRevolves();
    FindInto(*bosses_);
    EXPECT_EQ(Column(1), (Texts{L"One direction", L"Two directions"}));
    // Kind 0 shows its first angle alone, while kind 2 joins both with a slash.
    EXPECT_EQ(Column(2), (Texts{L"90.00deg", L"30.00deg/90.00deg"}));
    EXPECT_EQ(Column(3), (Texts{L"Solid", L"Solid"}));
    EXPECT_EQ(Column(4), (Texts{L"N/A", L"N/A"}));
    ConfirmFind(*bosses_, L"1", true);
    FindInto(*bosses_);
    EXPECT_EQ(Column(1), (Texts{L"One direction", L"Mid plane"}));
    EXPECT_EQ(Column(3), (Texts{L"Thin", L"Thin"}));
    // T3 adds 0.001 and 0.002 m to 3.00mm; T1, with thin type 1, shows its first thickness,
    // 1.00mm.
    EXPECT_EQ(Column(4), (Texts{L"3.00mm", L"1.00mm"})) << "thin-wall kind 3 shows the sum";
}

TEST_F(RevolveListTest, ATwoDirectionRevolveIsFoundByEitherAngleAndModifiedOnlyWhereItMeetsIt) {
    OpenRevolves();
    ConfirmFind(*bosses_, L"60", false);
    FindInto(*bosses_);
    // R2 gets in by its second angle: 30 fails against 60, but 90 meets it.
    ASSERT_EQ(Column(0), (Texts{L"R1", L"R2"}));
    bosses_->ResetActionArrays();
    bosses_->AddActOn(&list_, 1);
    Answer([](Dialog& d) { d.Enter(160, L"120"); });
    ASSERT_EQ(bosses_->ReadModifyPage(1, bosses_.get()), 1);
    // Drops what was recorded so far, so that the count below covers the modify run alone.
    Recorded().clear();
    bosses_->ModifySelected(&list_);
    EXPECT_NEAR(Host(L"R2").Double("Angle1"), 30 * kDeg, 1e-12) << "30 deg does not meet the criterion";
    EXPECT_NEAR(Host(L"R2").Double("Angle2"), 120 * kDeg, 1e-12);
    EXPECT_EQ(Column(2), (Texts{L"90.00deg", L"30.00deg/120.00deg"}));
    EXPECT_EQ(CountOf(kProgressAddResult), 1);

    // The criteria changed since the Find: R1 meets them in neither direction.
    ConfirmFind(*bosses_, L"150", false);
    bosses_->ResetActionArrays();
    bosses_->AddActOn(&list_, 0);
    Recorded().clear();
    bosses_->ModifySelected(&list_);
    EXPECT_NEAR(Host(L"R1").Double("Angle1"), 90 * kDeg, 1e-12);
    // R2's text is left from the first run and R1's comes from this one. The replacement still
    // holds 120 degrees, yet R1 stays at 90 because 90 does not meet 150.
    EXPECT_EQ(Column(5), (Texts{L"Modified", L"Modified"}));
    EXPECT_EQ(CountOf(kProgressAddResult), 0) << "written back, but no result";
}

TEST_F(RevolveListTest, SeveralItemsLeftEmptyKeepTheirAngles) {
    OpenRevolves();
    FindInto(*bosses_);
    bosses_->ResetActionArrays();
    bosses_->AddActOn(&list_, 0);
    bosses_->AddActOn(&list_, 1);
    // The dialog is confirmed with nothing entered. If the first target's 90 degrees were spread
    // over the selection, R2's first angle would no longer be 30.
    Answer(nullptr);
    ASSERT_EQ(bosses_->ReadModifyPage(1, bosses_.get()), 1);
    bosses_->ModifySelected(&list_);
    EXPECT_NEAR(Host(L"R1").Double("Angle1"), 90 * kDeg, 1e-12);
    EXPECT_NEAR(Host(L"R2").Double("Angle1"), 30 * kDeg, 1e-12);
    EXPECT_NEAR(Host(L"R2").Double("Angle2"), 90 * kDeg, 1e-12);
}

TEST_F(RevolveListTest, ModifyAllAfterAReSortAndAFailedSecondRebuild) {
    OpenListPart([](HsPartBuilder& p) {
        p.Feature(L"C1", L"RevCut", Revolve(0, 90 * kDeg, 0.5, false));
        p.Feature(L"C2", L"RevCut", Revolve(0, 100 * kDeg, 0.5, false));
        p.Feature(L"C3", L"RevCut", Revolve(0, 110 * kDeg, 0.5, false));
    });
    FindInto(*cuts_);
    // Sorting by falling item data turns 0, 1, 2 into 2, 1, 0, so a row's position no longer
    // equals its place among the found features.
    list_.SortItems([](LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(b - a); }, 0);
    Replacement(cuts_->cutReplacement)->SetAngle1(modParam<double>(45 * kDeg, 3));
    Replacement(cuts_->cutReplacement)->SetThinThickness1(modParam<double>(0.0, 7));
    // A copy is needed, since Host returns a reference to values that the run may change.
    const HsValues before = Host(L"C2");
    // The second apply fails. C2 is in the middle, so it is the one hit whether the run goes from
    // the top or from the bottom.
    HsFaults::Instance().Arm("IFeature::ApplyDefinition", 2);
    cuts_->ModifyAll(&list_);
    EXPECT_EQ(Column(0), (Texts{L"C3", L"C2", L"C1"}));
    // The failure does not end the run: both neighbours get 45 degrees and C2 shows its own 100
    // again.
    EXPECT_EQ(Column(2), (Texts{L"45.00deg", L"100.00deg", L"45.00deg"}));
    EXPECT_EQ(Column(5), (Texts{L"Modified", L"Unsuppressed", L"Modified"}));
    // Comparing key by key also catches a rollback that restores the angle but loses another
    // value.
    for (const auto& [key, value] : before.All()) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(*Host(L"C2").Find(key) == value);
    }
}

} // namespace
