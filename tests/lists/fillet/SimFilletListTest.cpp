// The constant-radius fillet list: kinds, radius lists with their counted entries,
// the modify run's per-target replacement, and the Find's fillet-search pair.
#include "adapters/modKvFillet.h"
#include "lists/nrSimFilletList.h"
#include "model/modFillet.h"
#include "ui/dialogs/kvUISimpleFillet.h"

#include "support/ListBoxPartTest.h"

namespace {

// A fillet with the options of its kind set (kind 0: 8 and 9; kind 2: 10).
HsValues Fillet(LONG kind, double radius, HsLocators items) {
    // The options depend on the kind, so a test can tell a value that was written from one the
    // fixture had set. There is one item radius for each item, all equal to the main radius.
    return {{"Kind", kind},        {"Radius", radius},
            {"Param3", LONG(2)},   {"MultiRadius", false},
            {"Param7", true},      {"Param8", kind == 0},
            {"Param9", kind == 0}, {"Param10", kind == 2},
            {"Param11", false},    {"Param12", LONG(0)},
            {"Items", items},      {"ItemRadii", std::vector<double>(items.size(), radius)}};
}
// The main radius is the first entry, or 4 mm when the list is empty. The caller has to pass as
// many radii as items, since nothing here matches them up.
HsValues MultiRadius(std::vector<double> radii, HsLocators items) {
    HsValues v = Fillet(0, radii.empty() ? 0.004 : radii[0], items);
    v.Set("MultiRadius", true);
    v.Set("ItemRadii", radii);
    return v;
}

class SimFilletListTest : public ListBoxPartTest {
protected:
    // The list goes before the base class tears down. Left to the member's own destruction it
    // would be released only after TearDown had finished, when the part it was filled from may be
    // gone.
    void TearDown() override {
        fillets_.reset();
        ListBoxPartTest::TearDown();
    }
    void FindAll() {
        fillets_->SetUpColumns(&list_);
        fillets_->Find(&list_, true, true);
    }
    std::unique_ptr<nrSimFilletList> fillets_ = std::make_unique<nrSimFilletList>();
};

// The choice is changed in place: 0 becomes -1, which lets any kind through, 1 becomes 0, and 2, 3
// and 7 stay as they are. Kind 1 therefore has no choice of its own.
TEST_F(SimFilletListTest, KindChoicesGiveTheKindCriterion) {
    const struct { int choice, kind; } kinds[] = {{0, -1}, {1, 0}, {2, 2}, {3, 3}, {7, 7}};
    for (const auto& k : kinds) {
        int value = k.choice;
        FilletKindFromChoice(value);
        EXPECT_EQ(value, k.kind) << k.choice;
    }
    OpenBoxPart({L"F0", L"F2", L"F3"}, [](HsPartBuilder& p) {
        p.Feature(L"F0", L"Fillet", Fillet(0, 0.005, {ZEdge(0, 0)}));
        p.Feature(L"F2", L"Fillet", Fillet(2, 0.005, {ZEdge(kX, 0)}));
        p.Feature(L"F3", L"Fillet", Fillet(3, 0.0, {}));
    });
    // The order matters: choice 2 comes last, so the criteria checked after the loop are those of
    // a kind-2 reading that followed others.
    const struct {
        int choice;
        Texts names, radii;
    } cases[] = {{0, {L"F0", L"F2", L"F3"}, {L"R 5.00mm", L"R 5.00mm", L"N/A"}},
                 {3, {L"F3"}, {L"N/A"}},
                 {2, {L"F2"}, {L"R 5.00mm"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        fillets_->DeleteFoundFeatures();
        list_.DeleteAllItems();
        fillets_->findDialog->m_kindChoice = c.choice;
        // A radius of 1 mm lets the 5 mm fillets through. F3 has radius 0 and is found all the
        // same, so the radius is not tested for kind 3.
        Answer([](Dialog& d) { d.Enter(401, L"1"); });
        ASSERT_EQ(fillets_->ReadFindPage(0), 1);
        // The columns are set up once. Doing it again for each case would add them a second time.
        if (list_.GetHeaderCtrl()->GetItemCount() == 0) fillets_->SetUpColumns(&list_);
        fillets_->Find(&list_, true, true);
        EXPECT_EQ(Column(0), c.names);
        EXPECT_EQ(Column(2), c.radii);
    }
    const modKvFillet* criteria = static_cast<modKvFillet*>(fillets_->criteria->GetAdapter());
    EXPECT_EQ(criteria->GetParam8().condition, 0) << "flags of kind 0 are not tested for kind 2";
    EXPECT_EQ(criteria->GetParam3().condition, 0);
}

// The Find asks for a radius above 4 mm. Of 2, 5 and 8 mm two entries meet it, so the row counts 2
// / 3 while the highest and lowest are taken over all three.
TEST_F(SimFilletListTest, RadiusListEntriesAreCountedShownAndReplacedWhereTheyMeetTheFindRadius) {
    OpenBoxPart({L"Multi", L"Small"}, [](HsPartBuilder& p) {
        p.Feature(L"Multi", L"Fillet",
                  MultiRadius({0.002, 0.005, 0.008}, {ZEdge(0, 0), ZEdge(kX, 0), ZEdge(0, kY)}));
        p.Feature(L"Small", L"Fillet", Fillet(0, 0.002, {ZEdge(kX, kY)}));
    });
    fillets_->findDialog->m_kindChoice = 1;
    Answer([](Dialog& d) { d.Enter(401, L"4"); });
    ASSERT_EQ(fillets_->ReadFindPage(0), 1);
    FindAll();
    ASSERT_EQ(Column(0), (Texts{L"Multi"})) << "one entry above 4 mm is enough; 2 mm alone is not";
    EXPECT_EQ(Column(1), (Texts{L"Constant radius"}));
    EXPECT_EQ(Column(2), (Texts{L"Max 8.00mm"}));
    EXPECT_EQ(Column(3), (Texts{L"Min 2.00mm"}));
    EXPECT_EQ(Column(4), (Texts{L"2 / 3"}));
    EXPECT_EQ(Column(5), (Texts{L"Yes"}));

    SelectRows(*fillets_, {0});
    Answer([](Dialog& d) { d.Enter(401, L"3"); });
    ASSERT_EQ(fillets_->ReadModifyPage(1, fillets_.get()), 1);
    // The find criteria still hold during the run and pick the entries: 5 and 8 mm become 3 mm and
    // the 2 mm entry stays. No entry is above 4 mm afterwards, so the count drops to 0 / 3.
    fillets_->ModifySelected(&list_);
    EXPECT_EQ(Host(L"Multi").Doubles("ItemRadii"), (std::vector<double>{0.002, 0.003, 0.003}));
    // The main radius of a fillet with a radius list is not replaced; the new value goes into the
    // entries.
    EXPECT_DOUBLE_EQ(Host(L"Multi").Double("Radius"), 0.002);
    EXPECT_EQ(Column(2), (Texts{L"Max 3.00mm"}));
    EXPECT_EQ(Column(4), (Texts{L"0 / 3"}));
    EXPECT_EQ(Column(6), (Texts{L"Modified"}));
}

TEST_F(SimFilletListTest, UnreadableItemRadiiKeepTheirPlacesAndLeaveTheFeatureAsItIs) {
    OpenBoxPart({L"Multi"}, [](HsPartBuilder& p) {
        p.Feature(L"Multi", L"Fillet", MultiRadius({0.004, 0.007}, {ZEdge(0, 0), ZEdge(kX, 0)}));
    });
    FindAll();
    ASSERT_EQ(Column(0), (Texts{L"Multi"}));
    // The host gives no item radius on a second read: the count stays, each entry keeps
    // its place without a radius to show, and the lost reads mark the feature.
    modFeature* target = fillets_->found.GetAt(0);
    // The fault starts with the first item read and stays on, so both entries are lost and not
    // just one of them.
    HsFaults::Instance().ArmFrom("Fillet::GetItemRadius", 1);
    target->GetAdapter()->ReadDefinition();
    // Cleared before the run, so what stops the change below is the mark left by the earlier
    // reading and not a new failure.
    HsFaults::Instance().Clear();
    modKvFillet* read = static_cast<modKvFillet*>(target->GetAdapter());
    EXPECT_EQ(read->GetRadiusList().value.GetSize(), 2);
    EXPECT_TRUE(read->ValueReadFailed());
    fillets_->ShowFeatureRow(&list_, target, 0, kRowRefreshed);
    // A dash stands for a radius that could not be read, while N/A is shown for a kind without
    // one.
    EXPECT_EQ(Column(2), (Texts{L"-"}));
    EXPECT_EQ(Column(3), (Texts{L"-"}));
    EXPECT_EQ(Column(4), (Texts{L"0 / 2"}));

    modKvFillet* r = static_cast<modKvFillet*>(fillets_->replacement->GetAdapter());
    r->SetRadius(modParam<double>(0.006, 3));
    // A value that has nothing to do with the radii. It must not be written either, because one
    // lost reading holds back the whole feature.
    r->SetParam7(modParam<bool>(false, 3));
    ui.Clear();
    fillets_->ModifyAll(&list_);
    EXPECT_EQ(MessageTexts(), Texts{L"The feature's values could not all be read, so it is left as it is."});
    EXPECT_DOUBLE_EQ(Host(L"Multi").Double("Radius"), 0.004);
    EXPECT_EQ(Host(L"Multi").Doubles("ItemRadii"), (std::vector<double>{0.004, 0.007}));
    EXPECT_TRUE(Host(L"Multi").Bool("Param7")) << "nothing of the fillet is written";
    EXPECT_EQ(Column(6), (Texts{L"Unsuppressed"}));
}

TEST_F(SimFilletListTest, SeveralTargetsKeepTheirRadiiAndTakeOnlyValuesOfTheirKind) {
    OpenBoxPart({L"F0", L"F2", L"F3"}, [](HsPartBuilder& p) {
        p.Feature(L"F0", L"Fillet", Fillet(0, 0.005, {ZEdge(0, 0)}));
        p.Feature(L"F2", L"Fillet", Fillet(2, 0.006, {ZEdge(kX, 0)}));
        p.Feature(L"F3", L"Fillet", Fillet(3, 0.0, {}));
    });
    FindAll();
    // The order of the rows matters: F0 is the first item, and its kind 0 decides which options
    // the dialog reads into the replacement.
    SelectRows(*fillets_, {0, 1, 2});
    // Yes/no entries: keep, yes, no.
    Answer([](Dialog& d) {
        d.Choose(687, 2);
        d.Choose(688, 2);
        d.Choose(690, 2);
    });
    ASSERT_EQ(fillets_->ReadModifyPage(1, fillets_.get()), 1);
    EXPECT_EQ(static_cast<modKvFillet*>(fillets_->replacement->GetAdapter())->GetRadius().condition, 7)
        << "several items open with an empty radius";
    fillets_->ModifySelected(&list_);
    EXPECT_DOUBLE_EQ(Host(L"F0").Double("Radius"), 0.005);
    EXPECT_DOUBLE_EQ(Host(L"F2").Double("Radius"), 0.006);
    // Parameter 7 belongs to no single kind, so all three fillets take it.
    for (const wchar_t* name : {L"F0", L"F2", L"F3"})
        EXPECT_FALSE(Host(name).Bool("Param7")) << name;
    // The fixture sets this option only for kind 0, so the false seen here was written by the run.
    EXPECT_FALSE(Host(L"F0").Bool("Param9")) << "the first item's kind takes its own values";
    EXPECT_TRUE(Host(L"F0").Bool("Param8")) << "left on keep";
    EXPECT_TRUE(Host(L"F2").Bool("Param10")) << "a kind-2 value is not read for a kind-0 replacement";
    EXPECT_EQ(Host(L"F2").Long("Kind"), 2);
}

// The stop comes with the report of the total, before any fillet is handled. Parameter 7 keeps the
// fixture's true although the replacement holds false, no target is reported, and the closing code
// 7 is still sent.
TEST_F(SimFilletListTest, AStopAsTheModifyRunStartsIsSeenBeforeTheFirstFillet) {
    OpenBoxPart({L"F0"}, [](HsPartBuilder& p) { p.Feature(L"F0", L"Fillet", Fillet(0, 0.005, {ZEdge(0, 0)})); });
    FindAll();
    SelectRows(*fillets_, {0});
    Answer([](Dialog& d) { d.Choose(687, 2); });
    ASSERT_EQ(fillets_->ReadModifyPage(1, fillets_.get()), 1);
    Recorded().clear();
    StopAfter(kProgressSetTotal, 1);
    fillets_->ModifySelected(&list_);
    EXPECT_TRUE(Host(L"F0").Bool("Param7"));
    EXPECT_EQ(CountOf(5), 0);
    EXPECT_EQ(Recorded().back(), std::make_pair(7, -1));
}

TEST_F(SimFilletListTest, AFilletWhoseKindOrOption12WasNotReadKeepsItsRadius) {
    HsValues hidden = Fillet(2, 0.006, {ZEdge(kX, 0)});
    // With 2 here the radius of F2 is not to be written, so a lost reading that fell back to 0
    // would change the outcome.
    hidden.Set("Param12", LONG(2));
    OpenBoxPart({L"F0", L"F2", L"F3"}, [&](HsPartBuilder& p) {
        p.Feature(L"F0", L"Fillet", Fillet(0, 0.005, {ZEdge(0, 0)}));
        p.Feature(L"F2", L"Fillet", hidden);
        p.Feature(L"F3", L"Fillet", Fillet(3, 0.0, {}));
    });
    FindAll();
    ASSERT_EQ(Column(0), (Texts{L"F0", L"F2", L"F3"}));
    // A second read loses one value of each: read as 0, the kind of F3 would make it a
    // fillet with a radius, and option 12 of F2 would let its radius be written.
    const struct {
        int row;
        const char* op;
    } lost[] = {{2, "Fillet::GetKind"}, {1, "Fillet::GetParam12"}};
    // One value is lost per fillet, each with its own fault, and the faults are cleared before the
    // run so that the run itself meets none.
    for (const auto& l : lost) {
        HsFaults::Instance().Clear();
        HsFaults::Instance().Arm(l.op, 1);
        fillets_->found.GetAt(l.row)->GetAdapter()->ReadDefinition();
        // Shows that the armed operation was really called. If the reading no longer used it,
        // nothing would be lost and the checks below would prove nothing. The count is taken
        // before the faults are cleared.
        EXPECT_GE(HsFaults::Instance().CallCount(l.op), 1) << l.op;
        HsFaults::Instance().Clear();
    }
    const HsValues f2 = Host(L"F2"), f3 = Host(L"F3");
    static_cast<modKvFillet*>(fillets_->replacement->GetAdapter())->SetRadius(modParam<double>(0.003, 3));
    ui.Clear();
    fillets_->ModifyAll(&list_);
    // F0 was read in full and takes the new radius, which shows that the run works and skips just
    // the two marked fillets.
    EXPECT_DOUBLE_EQ(Host(L"F0").Double("Radius"), 0.003);
    ExpectUnchanged(L"F2", f2);
    ExpectUnchanged(L"F3", f3);
    // Two equal messages, one for each fillet left alone.
    EXPECT_EQ(MessageTexts(), Texts(2, L"The feature's values could not all be read, so it is left as it is."));
    EXPECT_EQ(Column(6), (Texts{L"Modified", L"Unsuppressed", L"Unsuppressed"}));
}

TEST_F(SimFilletListTest, FindBracketsTheWalkWithTheFilletSearchPairAlsoWhenCancelledFirst) {
    OpenBoxPart({L"F0"},
                [](HsPartBuilder& p) { p.Feature(L"F0", L"Fillet", Fillet(0, 0.005, {ZEdge(0, 0)})); });
    fillets_->SetUpColumns(&list_);
    // Stops the Find at its very first report, so no row is added. The pair still has to be
    // closed, which the one entry in the tree position log shows.
    StopAfter(kProgressBeginFind, 1);
    fillets_->Find(&list_, true, true);
    EXPECT_EQ(list_.GetItemCount(), 0);
    ASSERT_EQ(part_->TreePositionLog().size(), 1u) << "the second call of the pair still runs";
    size_t movesAtEnd = 0;
    // Takes the length of the log at the moment the end is reported. The cancelled Find left one
    // entry and this one adds another, so 2 means the closing call came first; the other order
    // would give 1.
    OnReport() = [&](int code, int) {
        if (code == kProgressEnd) movesAtEnd = part_->TreePositionLog().size();
    };
    fillets_->Find(&list_, true, true);
    EXPECT_EQ(Column(0), (Texts{L"F0"}));
    EXPECT_EQ(part_->TreePositionLog().size(), 2u);
    EXPECT_EQ(movesAtEnd, 2u) << "the phase ends after the pair's second call";
    CString name;
    fillets_->GetClassName(name);
    EXPECT_EQ(name, CString(L"nrSimFilletList"));
}

TEST_F(SimFilletListTest, ModifyAllAfterAReSortAndAFailedSecondRebuild) {
    OpenBoxPart({L"F1", L"F2", L"F3"}, [](HsPartBuilder& p) {
        p.Feature(L"F1", L"Fillet", Fillet(0, 0.005, {ZEdge(0, 0)}));
        p.Feature(L"F2", L"Fillet", Fillet(0, 0.006, {ZEdge(kX, 0)}));
        p.Feature(L"F3", L"Fillet", Fillet(0, 0.007, {ZEdge(0, kY)}));
    });
    FindAll();
    // Turns the rows round to F3, F2, F1. F2 is second in the sorted rows as well as in the found
    // order, so the second rebuild is its own either way.
    list_.SortItems([](LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(b - a); }, 0);
    modKvFillet* r = static_cast<modKvFillet*>(fillets_->replacement->GetAdapter());
    r->SetRadius(modParam<double>(0.003, 3));
    const HsValues before = Host(L"F2");
    HsFaults::Instance().Arm("IFeature::ApplyDefinition", 2);
    fillets_->ModifyAll(&list_);
    EXPECT_EQ(Column(0), (Texts{L"F3", L"F2", L"F1"}));
    // F3 and F1 go from 7 and 5 mm to 3 mm. The failed F2 shows its own 6 mm again, so its row has
    // to follow the restored values and not the replacement.
    EXPECT_EQ(Column(2), (Texts{L"R 3.00mm", L"R 6.00mm", L"R 3.00mm"}));
    EXPECT_EQ(Column(6), (Texts{L"Modified", L"Unsuppressed", L"Modified"}));
    EXPECT_DOUBLE_EQ(Host(L"F1").Double("Radius"), 0.003);
    ExpectUnchanged(L"F2", before);
}

} // namespace
