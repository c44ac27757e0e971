// The rib list: thickness and draft criteria, the modify dialog's draft group, the
// copy's rule that a zero draft angle clears the draft flag, rows and rollback.
#include "adapters/modKvRib.h"
#include "lists/nrRibList.h"
#include "model/modRib.h"
#include "support/ListBoxPartTest.h"
#include "ui/dialogs/kvUIRib.h"

namespace {

// Runs the rib list against simulated parts whose ribs differ in thickness, draft flag and draft
// angle, built here in metres and radians. Find tests confirm the find dialog and compare the
// names in the rows. Modify tests mark rows, confirm the modify dialog and read the result from
// the host feature as well as from the row. The last test skips the dialog and sets the
// replacement directly, then lets one write fail. The list keeps its criteria and replacement
// between calls, so dialogs have to be confirmed before the run that uses them.
HsValues Rib(double thickness, bool draft, double angle) {
    return {{"Flag1", draft},         {"Flag2", true},     {"Flag3", false},
            {"Flag4", false},         {"Flag5", true},     {"DraftAngle", angle},
            {"Thickness", thickness}, {"Param8", LONG(0)}, {"Param9", LONG(1)}};
}

class RibListTest : public ListBoxPartTest {
protected:
    // The list is released while the base fixture still stands, not later in the destructor.
    void TearDown() override {
        ribs_.reset();
        ListBoxPartTest::TearDown();
    }
    // Rows and found features are emptied together, because a find adds to what is there and the
    // rows refer to the found features by index.
    void FindAll() {
        list_.DeleteAllItems();
        ribs_->DeleteFoundFeatures();
        ribs_->SetUpColumns(&list_);
        ribs_->Find(&list_, true, true);
    }
    std::unique_ptr<nrRibList> ribs_ = std::make_unique<nrRibList>();
};

TEST_F(RibListTest, TheDraftBoxOffFindsByThicknessAlone) {
    OpenListPart([](HsPartBuilder& p) {
        p.Feature(L"Plain", L"Rib", Rib(0.004, false, 0.0));
        p.Feature(L"Drafted", L"Rib", Rib(0.004, true, 0.05));
        p.Feature(L"Thin", L"Rib", Rib(0.002, true, 0.05));
    });
    FindAll();
    EXPECT_EQ(Column(0), (Texts{L"Plain", L"Drafted", L"Thin"})) << "before any confirmed dialog";
    EXPECT_EQ(Column(1), (Texts{L"4.00mm", L"4.00mm", L"2.00mm"}));
    // The angle shows only with the draft flag on: 0.05 rad is 2.86 degrees, and Plain, with the
    // flag off, gets N/A.
    EXPECT_EQ(Column(2), (Texts{L"N/A", L"2.86deg", L"2.86deg"}));
    const struct {
        bool draft;
        // With the box off a drafted rib still counts: both 4 mm ribs pass the 3 mm limit and the
        // 2 mm one fails. With it on, Plain drops out for lack of draft.
        Texts names;
    } cases[] = {{false, {L"Plain", L"Drafted"}}, {true, {L"Drafted"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.draft);
        Answer([&](Dialog& d) {
            d.Enter(444, L"3");
            d.Check(181, c.draft);
            // The angle is entered just for the case with the box on; 1 degree lies below
            // Drafted's 2.86.
            if (c.draft) d.Enter(430, L"1");
        });
        ASSERT_EQ(ribs_->ReadFindPage(0), 1);
        FindAll();
        EXPECT_EQ(Column(0), c.names);
    }
    CString name;
    ribs_->GetClassName(name);
    EXPECT_EQ(name, CString(L"nrRibList"));
}

TEST_F(RibListTest, AZeroDraftAngleClearsTheDraftFlagInTheCopy) {
    OpenListPart([](HsPartBuilder& p) { p.Feature(L"Zero", L"Rib", Rib(0.004, true, 0.0)); });
    FindAll();
    ribs_->ResetActionArrays();
    ribs_->AddActOn(&list_, 0);
    // Only the thickness is entered. The draft flag starts out on with an angle of zero, and the
    // write itself turns it off.
    Answer([](Dialog& d) { d.Enter(444, L"5"); });
    ASSERT_EQ(ribs_->ReadModifyPage(1, ribs_.get()), 1);
    ribs_->ModifySelected(&list_);
    // The dialog takes millimetres and the host stores metres, so 5 becomes 0.005.
    EXPECT_DOUBLE_EQ(Host(L"Zero").Double("Thickness"), 0.005);
    EXPECT_FALSE(Host(L"Zero").Bool("Flag1"));
    EXPECT_EQ(Column(2), (Texts{L"N/A"}));
    EXPECT_EQ(Column(3), (Texts{L"Modified"}));
}

TEST_F(RibListTest, TheDraftGroupOffKeepsDraftValuesAndEmptyEditsKeepTheRest) {
    OpenListPart([](HsPartBuilder& p) {
        p.Feature(L"R1", L"Rib", Rib(0.004, true, 0.05));
        p.Feature(L"R2", L"Rib", Rib(0.003, false, 0.0));
    });
    FindAll();
    ribs_->ResetActionArrays();
    ribs_->AddActOn(&list_, 0);
    Answer([](Dialog& d) {
        d.Enter(444, L"6");
        // In the modify dialog box 180 switches the draft group, while the find dialog's draft box
        // above is 181.
        d.Check(180, false);
    });
    ASSERT_EQ(ribs_->ReadModifyPage(1, ribs_.get()), 1);
    ribs_->ModifySelected(&list_);
    EXPECT_DOUBLE_EQ(Host(L"R1").Double("Thickness"), 0.006);
    EXPECT_TRUE(Host(L"R1").Bool("Flag1"));
    EXPECT_TRUE(Host(L"R1").Bool("Flag2")) << "the second flag belongs to the draft group";
    EXPECT_DOUBLE_EQ(Host(L"R1").Double("DraftAngle"), 0.05);
    EXPECT_TRUE(Host(L"R1").Bool("Flag5")) << "not on the dialog: the target's own";

    ribs_->ResetActionArrays();
    ribs_->AddActOn(&list_, 0);
    ribs_->AddActOn(&list_, 1);
    // Two targets with different thicknesses and nothing entered: R1 must keep the 6 mm from the
    // first run and R2 its own 3 mm.
    Answer(nullptr);
    ASSERT_EQ(ribs_->ReadModifyPage(1, ribs_.get()), 1);
    ribs_->ModifySelected(&list_);
    EXPECT_DOUBLE_EQ(Host(L"R1").Double("Thickness"), 0.006);
    EXPECT_DOUBLE_EQ(Host(L"R2").Double("Thickness"), 0.003);
}

TEST_F(RibListTest, ModifyAllAfterAReSortAndAFailedSecondRebuild) {
    OpenListPart([](HsPartBuilder& p) {
        p.Feature(L"R1", L"Rib", Rib(0.002, true, 0.05));
        p.Feature(L"R2", L"Rib", Rib(0.003, true, 0.05));
        p.Feature(L"R3", L"Rib", Rib(0.004, true, 0.05));
    });
    FindAll();
    // Reverses the rows so that row position and found index differ, which shows up a run that
    // mixes the two.
    list_.SortItems([](LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(b - a); }, 0);
    auto* r = static_cast<modKvRib*>(ribs_->replacement->GetAdapter());
    r->SetThickness(modParam<double>(0.005, 3));
    // Condition 7 marks a value to be left as the target has it, so the zero angle and the false
    // flags are placeholders and the thickness is the one real change.
    r->SetDraftAngle(modParam<double>(0.0, 7));
    r->SetDraftFlag(modParam<bool>(false, 7));
    r->SetParam2(modParam<bool>(false, 7));
    const HsValues before = Host(L"R2");
    // R2 is second from either end, so the failing second write hits it in both directions of
    // travel.
    HsFaults::Instance().Arm("IFeature::ApplyDefinition", 2);
    ribs_->ModifyAll(&list_);
    EXPECT_EQ(Column(0), (Texts{L"R3", L"R2", L"R1"}));
    // The ribs around the failed one still get 5 mm, so the run carries on after a rollback.
    EXPECT_EQ(Column(1), (Texts{L"5.00mm", L"3.00mm", L"5.00mm"}));
    EXPECT_EQ(Column(3), (Texts{L"Modified", L"Unsuppressed", L"Modified"}));
    ExpectUnchanged(L"R2", before);
}

} // namespace
