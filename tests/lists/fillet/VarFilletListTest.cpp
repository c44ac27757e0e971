// The variable-radius fillet list: items meeting both radius conditions whichever end
// holds which, their rows, and the modify run giving each end its replacement radius.
#include "adapters/modKvVariableFillet.h"
#include "lists/nrVarFilletList.h"
#include "model/modVariableFillet.h"
#include "ui/dialogs/kvUIVariableFillet.h"

#include "support/ListBoxPartTest.h"

namespace {

// One edge to fillet: x and y place it in the plane, and start and end are its two radii. All
// lengths are in metres, so 0.002 here is the 2 mm that a row shows.
struct Item {
    double x, y, start, end;
};

// Items on corner edges along z; the start vertex at the bottom.
HsValues VarFillet(std::vector<Item> items, LONG param2 = 1) {
    // The five arrays run in parallel: index i in each of them describes the same item, so a pass
    // of the loop has to push exactly once to each. Radii1 belongs to the vertex at z 0 and Radii2
    // to the one at z 0.06; the edge itself is located by its middle, at z 0.03.
    HsLocators edges, starts, ends;
    std::vector<double> r1, r2;
    for (const Item& i : items) {
        edges.push_back(HsFixtures::EdgeAt(i.x, i.y, 0.03));
        starts.push_back(HsFixtures::VertexAt(i.x, i.y, 0));
        ends.push_back(HsFixtures::VertexAt(i.x, i.y, 0.06));
        r1.push_back(i.start);
        r2.push_back(i.end);
    }
    return {{"Param2", param2}, {"Param3", LONG(1)}, {"Param7", true}, {"Items", edges},
            {"Ends1", starts},  {"Ends2", ends},     {"Radii1", r1},   {"Radii2", r2}};
}

class VarFilletListTest : public ListBoxPartTest {
protected:
    // The list is released before the base's teardown runs. Left to the member's own destructor,
    // it would go only when the fixture object is destroyed, which is after TearDown.
    void TearDown() override {
        fillets_.reset();
        ListBoxPartTest::TearDown();
    }
    // Both radii with the comparison that holds for larger candidates.
    void ConfirmFind(const wchar_t* larger, const wchar_t* smaller) {
        // Both radii are typed as text in millimetres. The comparison controls are not touched, so
        // the dialog's starting comparisons are the ones confirmed.
        Answer([=](Dialog& d) {
            d.Enter(402, larger);
            d.Enter(413, smaller);
        });
        // A failing ASSERT returns from this helper alone, not from the test that called it, so
        // the test's own checks still run afterwards.
        ASSERT_EQ(fillets_->ReadFindPage(0), 1);
        fillets_->SetUpColumns(&list_);
        fillets_->Find(&list_, true, true);
    }
    // The cast is unchecked: it relies on the list's replacement having a variable fillet adapter.
    modKvVariableFillet* Replacement() const {
        return static_cast<modKvVariableFillet*>(fillets_->replacement->GetAdapter());
    }
    std::unique_ptr<nrVarFilletList> fillets_ = std::make_unique<nrVarFilletList>();
};

// With 5 and 3 mm typed, the item 2 / 6 has a larger end that passes (6 against 5) and a smaller
// end that does not (2 against 3). The item 7 / 4 passes both although its larger radius is at the
// start, so the roles follow the size of the radii and not the ends. V2 has just the failing item
// and gets no row.
TEST_F(VarFilletListTest, AnItemCountsWhenItsLargerEndMeetsTheFirstRadiusAndItsSmallerTheSecond) {
    OpenBoxPart({L"V1", L"V2"}, [](HsPartBuilder& p) {
        p.Feature(L"V1", L"VarFillet", VarFillet({{0, 0, 0.002, 0.006}, {kX, 0, 0.007, 0.004}}));
        p.Feature(L"V2", L"VarFillet", VarFillet({{0, kY, 0.002, 0.006}}));
    });
    ConfirmFind(L"5", L"3");
    ASSERT_EQ(Column(0), (Texts{L"V1"})) << "2 / 6 mm fails the second radius, 7 / 4 mm meets both";
    EXPECT_EQ(Column(1), (Texts{L"Variable radius"}));
    EXPECT_EQ(Column(2), (Texts{L"Max 7.00mm"}));
    // The minimum covers all items of the fillet: 2 mm comes from the item that did not meet the
    // conditions. The next column is the count of items that did, out of the total.
    EXPECT_EQ(Column(3), (Texts{L"Min 2.00mm"}));
    EXPECT_EQ(Column(4), (Texts{L"1 / 2"}));
    EXPECT_EQ(Column(5), (Texts{L"Yes"}));
    EXPECT_EQ(Column(6), (Texts{L"Straight"}));
    CString name;
    fillets_->GetClassName(name);
    EXPECT_EQ(name, CString(L"nrVarFilletList"));
}

// Item 2 / 6 fails the smaller radius and must stay as it is. Item 4 / 7 has its larger radius at
// the end, item 8 / 5 at the start, so writing 9 and 4.5 by position instead of by size would get
// one of them wrong.
TEST_F(VarFilletListTest, TheLargerReplacementRadiusGoesToTheEndThatHoldsTheLargerRadius) {
    OpenBoxPart({L"V1"}, [](HsPartBuilder& p) {
        p.Feature(L"V1", L"VarFillet",
                  VarFillet({{0, 0, 0.002, 0.006}, {kX, 0, 0.004, 0.007}, {0, kY, 0.008, 0.005}}));
    });
    ConfirmFind(L"5", L"3");
    ASSERT_EQ(Column(4), (Texts{L"2 / 3"}));
    // The targets are named before the modify page opens, because what the page starts with
    // depends on them: with several targets its radii are empty.
    fillets_->ResetActionArrays();
    fillets_->AddActOn(&list_, 0);
    Answer([](Dialog& d) {
        d.Enter(402, L"9");
        d.Enter(413, L"4.5");
    });
    ASSERT_EQ(fillets_->ReadModifyPage(1, fillets_.get()), 1);
    fillets_->ModifySelected(&list_);
    // Read the two arrays together: item 1 keeps 2 / 6, item 2 goes from 4 / 7 to 4.5 / 9, and
    // item 3 from 8 / 5 to 9 / 4.5.
    EXPECT_EQ(Host(L"V1").Doubles("Radii1"), (std::vector<double>{0.002, 0.0045, 0.009}));
    EXPECT_EQ(Host(L"V1").Doubles("Radii2"), (std::vector<double>{0.006, 0.009, 0.0045}));
    EXPECT_EQ(Column(2), (Texts{L"Max 9.00mm"}));
    EXPECT_EQ(Column(7), (Texts{L"Modified"}));
}

TEST_F(VarFilletListTest, AFilletMeetingNothingShowsDashesIsWrittenAndKeepsItsRow) {
    OpenBoxPart({L"V1"}, [](HsPartBuilder& p) {
        p.Feature(L"V1", L"VarFillet", VarFillet({{0, 0, 0.002, 0.006}}));
    });
    // The reset criteria find it; the dialog's conditions (8 and 1 mm) meet none of its items.
    fillets_->findDialog->m_maximum = 0.008;
    // These fields are set without confirming the dialog, so the criteria that pick fillets stay
    // unchanged while the count of matching items reads the new numbers. The item's larger radius,
    // 6 mm, does not reach 8.
    fillets_->findDialog->m_minimum = 0.001;
    fillets_->SetUpColumns(&list_);
    fillets_->Find(&list_, true, true);
    ASSERT_EQ(Column(0), (Texts{L"V1"}));
    EXPECT_EQ(Column(2), (Texts{L"-"}));
    EXPECT_EQ(Column(3), (Texts{L"-"}));
    EXPECT_EQ(Column(4), (Texts{L"-"}));
    // Condition 3 marks a value as given. Both radii are given, yet no item matches, so neither
    // has an end to go to; Param7 belongs to the fillet as a whole and is written all the same.
    Replacement()->SetParam4At(0, modParam<double>(0.009, 3));
    Replacement()->SetParam5At(0, modParam<double>(0.003, 3));
    Replacement()->SetParam7(modParam<bool>(false, 3));
    fillets_->ModifyAll(&list_);
    EXPECT_FALSE(Host(L"V1").Bool("Param7"));
    EXPECT_EQ(Host(L"V1").Doubles("Radii1"), (std::vector<double>{0.002}));
    EXPECT_EQ(Column(5), (Texts{L"Yes"})) << "the row is not refreshed";
    // The state text also stays at its old value instead of turning to Modified, as the row is
    // left alone.
    EXPECT_EQ(Column(7), (Texts{L"Unsuppressed"}));
}

TEST_F(VarFilletListTest, SeveralTargetsKeepRadiiAndTransitionUnlessTheUserChangedThem) {
    OpenBoxPart({L"V1", L"V2"}, [](HsPartBuilder& p) {
        p.Feature(L"V1", L"VarFillet", VarFillet({{0, 0, 0.004, 0.007}}, 1));
        p.Feature(L"V2", L"VarFillet", VarFillet({{kX, 0, 0.004, 0.008}}, 2));
    });
    ConfirmFind(L"5", L"3");
    ASSERT_EQ(Column(0), (Texts{L"V1", L"V2"}));
    // The untouched case has to come first: the other one writes 0 to both fillets, after which
    // their differing values 1 and 2 could no longer show that each kept its own.
    const struct {
        int transition; // -1: left as the dialog showed it
        LONG v1, v2;
    } cases[] = {{-1, 1, 2}, {0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.transition);
        fillets_->ResetActionArrays();
        fillets_->AddActOn(&list_, 0);
        fillets_->AddActOn(&list_, 1);
        Answer([&](Dialog& d) {
            if (c.transition >= 0) d.Choose(418, c.transition);
        });
        ASSERT_EQ(fillets_->ReadModifyPage(1, fillets_.get()), 1);
        // Condition 7 in a replacement means that each target keeps its own value. The 7 mm and 8
        // mm checked below depend on it.
        EXPECT_EQ(Replacement()->GetParam4At(0).condition, 7) << "several items open with empty radii";
        fillets_->ModifySelected(&list_);
        EXPECT_EQ(Host(L"V1").Long("Param2"), c.v1);
        EXPECT_EQ(Host(L"V2").Long("Param2"), c.v2);
        EXPECT_EQ(Host(L"V1").Doubles("Radii2"), (std::vector<double>{0.007}));
        EXPECT_EQ(Host(L"V2").Doubles("Radii2"), (std::vector<double>{0.008}));
    }
}

// The run has to pair rows with features after the display order has changed, and a rebuild that
// fails must cost just its own fillet.
TEST_F(VarFilletListTest, ModifyAllAfterAReSortAndAFailedSecondRebuild) {
    OpenBoxPart({L"V1", L"V2", L"V3"}, [](HsPartBuilder& p) {
        p.Feature(L"V1", L"VarFillet", VarFillet({{0, 0, 0.004, 0.007}}));
        p.Feature(L"V2", L"VarFillet", VarFillet({{kX, 0, 0.004, 0.007}}));
        p.Feature(L"V3", L"VarFillet", VarFillet({{0, kY, 0.004, 0.007}}));
    });
    ConfirmFind(L"5", L"3");
    // Comparing b with a puts the rows in descending order of their item data, which turns V1, V2,
    // V3 into V3, V2, V1.
    list_.SortItems([](LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(b - a); }, 0);
    Replacement()->SetParam4At(0, modParam<double>(0.009, 3));
    Replacement()->SetParam5At(0, modParam<double>(0.006, 3));
    // This is a copy by value, so it still holds the old state when the run is over.
    const HsValues before = Host(L"V2");
    // The second ApplyDefinition call fails. The run goes by rows, so that is the middle row, V2,
    // and the run must still carry on to V1.
    HsFaults::Instance().Arm("IFeature::ApplyDefinition", 2);
    fillets_->ModifyAll(&list_);
    EXPECT_EQ(Column(0), (Texts{L"V3", L"V2", L"V1"}));
    EXPECT_EQ(Column(2), (Texts{L"Max 9.00mm", L"Max 7.00mm", L"Max 9.00mm"}));
    EXPECT_EQ(Column(7), (Texts{L"Modified", L"Unsuppressed", L"Modified"}));
    EXPECT_EQ(Host(L"V1").Doubles("Radii2"), (std::vector<double>{0.009}));
    ExpectUnchanged(L"V2", before);
}

} // namespace
