// The hole-wizard list: the page the find sheet was confirmed on decides the criteria,
// the kinds kept, the columns, the class name and how the modify run applies the one
// page the modify sheet shows.
#include "adapters/modKvWzdHole.h"
#include "lists/nrHoleWzdList.h"
#include "model/modWzdHole.h"
#include "support/ListDialogTest.h"
#include "ui/dialogs/CPageAllWzd.h"
#include "ui/dialogs/CPageLegacy.h"
#include "ui/dialogs/CPageInfo.h"
#include "ui/dialogs/kvUIHoleWzdSheet.h"
#include "ui/sheet/CCellInfo.h"
#include "ui/sheet/CEditDoubleCell.h"

namespace {

// Gives null when the model's adapter is of another kind, so a wrong model shows up as a null
// pointer instead of being misread.
modKvWzdHole* WzdOf(modFeature* model) {
    return dynamic_cast<modKvWzdHole*>(model->GetAdapter());
}

// A hole of a type and end condition; every dimension property holds a value, the
// main diameters `diameter` and the main depths `depth`.
HsValues Wzd(LONG type, LONG end, double diameter = 0.005, double depth = 0.02) {
    // Lengths are in metres and angles in radians. Since the properties for blind and through
    // holes are all filled, a test can tell which of them a modify run wrote and which it left.
    HsValues v{{"Type", type},       {"EndCondition", end},        {"Text1", L"M5"},    {"Text2", L"Normal"},
               {"Text3", L"Socket"}, {"CountersinkCode", LONG(1)}, {"TapCode", LONG(2)}};
    for (const char* key :
         {"Diameter", "MinorDiameter", "MajorDiameter", "CBoreDiameter", "CSinkDiameter", "CDrillDiameter",
          "HoleDiameter", "MidCSinkDiameter", "NearCSinkDiameter", "ThruHoleDiameter", "FarCSinkDiameter",
          "TapDrillDiameter", "ThreadDiameter", "ThruTapDrillDiameter", "HeadClearance"})
        v.Set(key, diameter);
    for (const char* key : {"Depth", "HoleDepth", "ThruHoleDepth", "TapDrillDepth", "ThruTapDrillDepth"})
        v.Set(key, depth);
    // These depths are fixed at 5 mm and do not follow the depth argument, so they differ from the
    // default main depth of 20 mm.
    for (const char* key : {"CBoreDepth", "CDrillDepth", "ThreadDepth"})
        v.Set(key, 0.005);
    for (const char* key : {"CSinkAngle", "CDrillAngle", "DrillAngle", "MidCSinkAngle", "NearCSinkAngle",
                            "FarCSinkAngle", "ThreadAngle"})
        v.Set(key, 1.0);
    return v;
}

class HoleWzdListTest : public ListDialogTest {
protected:
    // The list goes before the base's teardown, not later with the fixture's members.
    void TearDown() override {
        holes_.reset();
        ListDialogTest::TearDown();
    }
    // The features are added in the order given, and the tests rely on that order for the rows of
    // an unsorted list.
    void OpenHoles(std::initializer_list<std::pair<const wchar_t*, HsValues>> holes) {
        OpenListPart([&](HsPartBuilder& p) {
            p.Config(L"Default");
            for (const auto& [name, values] : holes)
                p.Feature(name, L"HoleWzd", values);
        });
    }
    // Starts from an empty control each time, because the number of columns depends on the
    // confirmed page and a test may search several times. Recorded events are cleared at the end,
    // so later counts cover the modify run alone.
    void FindAll() {
        list_.DeleteAllItems();
        // Deleting column 0 moves the others down by one, so index 0 is the right one until none
        // is left. The header may be null, hence the test before its use.
        while (list_.GetHeaderCtrl() && list_.GetHeaderCtrl()->GetItemCount() > 0)
            list_.DeleteColumn(0);
        holes_->DeleteFoundFeatures();
        holes_->SetUpColumns(&list_);
        holes_->Find(&list_, true, true);
        Recorded().clear();
    }
    // Confirms the find sheet on a tab, the script working the page first.
    void ConfirmFindOn(int tab, std::function<void(Dialog&)> script = nullptr) {
        Answer([=](Dialog& d) {
            // The tab is selected before the script runs, so the script's control numbers are
            // looked up with the wanted page in front.
            KvUiUser::SelectTab(d.hwnd, tab);
            if (script) script(d);
        });
        ASSERT_EQ(holes_->ReadFindPage(1), 1);
    }
    // Clears earlier targets first, then adds the rows from top to bottom; the first row is
    // therefore the first target.
    void SelectAll() {
        holes_->ResetActionArrays();
        for (int row = 0; row < list_.GetItemCount(); ++row)
            holes_->AddActOn(&list_, row);
    }
    // Returns a reference and not a snapshot. A test that compares the state before and after a
    // run has to copy the result.
    const HsValues& Host(const wchar_t* name) const { return part_->FindFeatureByName(name)->Values(); }
    CString ClassName() {
        CString name;
        holes_->GetClassName(name);
        return name;
    }
    int ColumnCount() { return list_.GetHeaderCtrl()->GetItemCount(); }

    std::unique_ptr<nrHoleWzdList> holes_ = std::make_unique<nrHoleWzdList>();
};

// Page 6 takes the four kinds together, while the narrower pages tested below keep just their own.
// The null replacement shows that no modify page is in force yet.
TEST_F(HoleWzdListTest, BeforeAConfirmedSheetTheAllHolesPageKeepsEveryKind) {
    OpenHoles({{L"CB", Wzd(10, 0)}, {L"CS", Wzd(24, 0)}, {L"T", Wzd(31, 0)}, {L"L", Wzd(1, 0)}});
    EXPECT_EQ(holes_->PageIndex(), 6);
    EXPECT_EQ(holes_->activeCriteria, holes_->findModels[6]);
    EXPECT_EQ(holes_->activeReplacement, nullptr);
    EXPECT_EQ(ClassName(), CString(L"nrHoleWzdList"));
    FindAll();
    EXPECT_EQ(Column(0), (Texts{L"CB", L"CS", L"T", L"L"}));
    EXPECT_EQ(ColumnCount(), 6);
    EXPECT_EQ(Column(1), (Texts{L"Counterbore", L"Countersink", L"Tap", L"Legacy"}));
    // The legacy hole of type 1 has two main diameters, minor and major, so its cell shows a pair
    // where the other kinds show one value.
    EXPECT_EQ(Column(3), (Texts{L"5.00mm", L"5.00mm", L"5.00mm", L"5.00mm/5.00mm"}));
}

// One list goes through all the cases, so each confirmation must fully replace the page before it.
// Types 10 and 14 belong to page 0, type 24 to page 1 and type 31 to page 3; none of the holes
// fits page 2, which still has to set up its 6 columns.
TEST_F(HoleWzdListTest, ThePageConfirmedDecidesKindsColumnsAndClassName) {
    OpenHoles(
        {{L"CB", Wzd(10, 0)}, {L"CBT", Wzd(14, 1, 0.005, 0.0)}, {L"CS", Wzd(24, 0)}, {L"T", Wzd(31, 0)}});
    const struct {
        int page;
        Texts found;
        int columns;
        const wchar_t* name;
    } cases[] = {
        {0, {L"CB", L"CBT"}, 8, L"nrHoleWzdListCBCS"},
        {1, {L"CS"}, 8, L"nrHoleWzdListCBCS"},
        {3, {L"T"}, 7, L"nrHoleWzdList"},
        {2, {}, 6, L"nrHoleWzdList"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        ConfirmFindOn(c.page);
        EXPECT_EQ(holes_->activeCriteria, holes_->findModels[6]) << "the base's criteria stay";
        // The list's own criteria pointer follows the confirmed page, while the base's, checked
        // above, stays at page 6. Code that needs the current page's criteria has to read this
        // one.
        EXPECT_EQ(holes_->criteria, holes_->findModels[c.page]);
        FindAll();
        EXPECT_EQ(Column(0), c.found);
        EXPECT_EQ(ColumnCount(), c.columns);
        EXPECT_EQ(ClassName(), CString(c.name));
    }
}

TEST_F(HoleWzdListTest, ACancelledFindSheetKeepsThePageAndTheCriteria) {
    OpenHoles({});
    // A page other than the initial one is confirmed first. Otherwise a cancel that fell back to
    // the starting page could not be told from one that kept the current page.
    ConfirmFindOn(1);
    Answer([](Dialog& d) {
        // The tab is really changed to 0 before the cancel, so the sheet's visible page and the
        // list's page differ at that moment; the list must stay at 1.
        KvUiUser::SelectTab(d.hwnd, 0);
        d.result = IDCANCEL;
    });
    EXPECT_EQ(holes_->ReadFindPage(1), 0);
    EXPECT_EQ(holes_->PageIndex(), 1);
    EXPECT_EQ(holes_->criteria, holes_->findModels[1]);
}

// The two holes have different sizes so that a row filled from the wrong feature would show.
// Metres become millimetres with two decimals: 0.006 reads 6.00mm and 0.03 reads 30.00mm.
TEST_F(HoleWzdListTest, CounterboreRowsShowTheirOwnDimensions) {
    OpenHoles({{L"CB", Wzd(10, 0, 0.005, 0.02)}, {L"CBT", Wzd(14, 1, 0.006, 0.03)}});
    ConfirmFindOn(0);
    FindAll();
    EXPECT_EQ(Column(2), (Texts{L"Blind", L"Through All"}));
    EXPECT_EQ(Column(3), (Texts{L"5.00mm", L"6.00mm"}));
    EXPECT_EQ(Column(4), (Texts{L"20.00mm", L"30.00mm"}));
    EXPECT_EQ(Column(5), (Texts{L"5.00mm", L"6.00mm"}));
    EXPECT_EQ(Column(7), (Texts{L"Unsuppressed", L"Unsuppressed"}));
}

// The entry is one above the end condition: entry 2 gives 1 and the through-hole label, entry 1
// gives 0 and the plain label. Entry 0 gives -1 with condition 0, so the end is not asked, but the
// diameter still needs a label and takes the plain one.
TEST_F(HoleWzdListTest, TheAllHolesPageAsksThroughLabelsForASecondEntry) {
    OpenHoles({});
    const struct {
        int entry;
        int type;
        const wchar_t* diameter;
    } cases[] = {{2, 28, L"Thru Hole Dia."}, {1, 23, L"Hole Dia."}, {0, 23, L"Hole Dia."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // A new list for each case keeps the entry and diameter of the previous case out of the
        // dialog.
        holes_ = std::make_unique<nrHoleWzdList>();
        ConfirmFindOn(6, [&](Dialog& d) {
            d.Choose(470, c.entry);
            d.Enter(159, L"6");
        });
        modKvWzdHole* k = WzdOf(holes_->findModels[6]);
        EXPECT_EQ(k->GetHoleType().value, c.type);
        // The type has condition 0, so it is not asked of the holes; its value goes with the set
        // of dimension labels in use.
        EXPECT_EQ(k->GetHoleType().condition, 0);
        EXPECT_EQ(k->GetEndCondition().value, c.entry - 1);
        EXPECT_EQ(k->GetEndCondition().condition, c.entry == 0 ? 0 : 3);
        // The pointer is used on the next lines, so a missing label has to end the test here.
        ASSERT_NE(k->GetDimension(c.diameter), nullptr);
        EXPECT_EQ(k->GetDimension(c.diameter)->value, 0.006);
        EXPECT_NE(k->GetDimension(c.diameter)->condition, 0);
    }
}

TEST_F(HoleWzdListTest, AGridFindAsksNothingOfCellsItsEndConditionLocks) {
    // A through counterbore has no depth to meet: the depth cell is locked and asks nothing.
    OpenHoles({{L"CBT", Wzd(14, 1, 0.005, 0.0)}, {L"CB", Wzd(10, 0, 0.005, 0.0)}});
    ConfirmFindOn(0);
    FindAll();
    EXPECT_EQ(Column(0), (Texts{L"CBT", L"CB"}));
}

// One typed diameter lands in different properties: ThruHoleDiameter for the two holes of type 25
// and HoleDiameter for the one of type 23. The typed 40 mm depth reaches only BL, whose end
// condition is 0; TH and UN, with ends 1 and 2, keep their 20 mm.
TEST_F(HoleWzdListTest, ModifyThroughTheAllHolesPageReachesEachHolesOwnDiameterAndDepth) {
    OpenHoles({{L"TH", Wzd(25, 1)}, {L"BL", Wzd(23, 0)}, {L"UN", Wzd(25, 2)}});
    FindAll();
    SelectAll();
    Answer([](Dialog& d) {
        d.Enter(159, L"7");
        d.Enter(466, L"40");
    });
    ASSERT_EQ(holes_->ReadModifyPage(1, holes_.get()), 1);
    EXPECT_EQ(holes_->modifySheet->GetPageCount(), 1);
    holes_->ModifySelected(&list_);
    EXPECT_EQ(Host(L"TH").Double("ThruHoleDiameter"), 0.007);
    EXPECT_EQ(Host(L"TH").Double("ThruHoleDepth"), 0.02);
    EXPECT_EQ(Host(L"BL").Double("HoleDiameter"), 0.007);
    EXPECT_EQ(Host(L"BL").Double("HoleDepth"), 0.04);
    EXPECT_EQ(Host(L"UN").Double("ThruHoleDiameter"), 0.007);
    EXPECT_EQ(Host(L"UN").Double("ThruHoleDepth"), 0.02);
    EXPECT_EQ(Column(5), (Texts{L"Modified", L"Modified", L"Modified"}));
    // Event 5 is recorded once for each of the three holes in the run.
    EXPECT_EQ(CountOf(5), 3);
}

// Criterion 4 mm with mode 3 holds for the minor diameter alone, so that one becomes 8 mm.
// Criterion 5 mm with mode 2 holds for 6 but not for 4, so the major one changes. Criterion 1 mm
// with mode 2 holds for both, and both change.
TEST_F(HoleWzdListTest, ALegacyTwoDiameterHoleTakesTheDiameterWhereTheFindCriterionHeld) {
    // Minor 4 mm, major 6 mm; the all-holes page's find diameter and its comparison.
    const struct {
        double criterion;
        int compareMode;
        double minor, major;
    } cases[] = {{0.004, 3, 0.008, 0.006}, {0.005, 2, 0.004, 0.008}, {0.001, 2, 0.008, 0.008}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.criterion << " " << c.compareMode);
        holes_ = std::make_unique<nrHoleWzdList>();
        HsValues legacy = Wzd(1, 0);
        legacy.Set("MinorDiameter", 0.004);
        legacy.Set("MajorDiameter", 0.006);
        OpenHoles({{L"L", legacy}});
        // The search runs before the page's fields are altered, so the hole is found in all three
        // cases. The modify run then reads the find page's fields to choose the diameter.
        FindAll();
        holes_->findAllPage->m_diameter = c.criterion;
        holes_->findAllPage->m_diameterCompareMode = c.compareMode;
        holes_->modifyAllPage->m_diameter = 0.008;
        holes_->modifyAllPage->m_diameterChanged = true;
        // Without its changed flag a page value is not applied, so this leaves the depth out of
        // the run.
        holes_->modifyAllPage->m_depthChanged = false;
        holes_->ModifyAll(&list_);
        EXPECT_EQ(Host(L"L").Double("MinorDiameter"), c.minor);
        EXPECT_EQ(Host(L"L").Double("MajorDiameter"), c.major);
    }
}

TEST_F(HoleWzdListTest, TheLegacyPageLeavesTheDepthOfANonBlindHole) {
    OpenHoles({{L"B", Wzd(0, 0)}, {L"T", Wzd(0, 1)}});
    // The page is set directly, without a dialog, and before FindAll, since it decides which kinds
    // and columns the search uses.
    holes_->findSheet->m_activePage = 5;
    FindAll();
    holes_->modifyLegacyPage->m_holeTypeIndex = 6;
    // The value slots depend on the hole type. This check fixes index 6 to type 0, the type of
    // both holes, for which slot 0 is the diameter and slot 1 the depth.
    ASSERT_EQ(CPageLegacy::HoleTypeFromIndex(6), 0);
    holes_->modifyLegacyPage->m_values[0] = 0.009;
    holes_->modifyLegacyPage->m_values[1] = 0.05;
    holes_->modifyLegacyPage->m_valueGiven[0] = holes_->modifyLegacyPage->m_valueGiven[1] = true;
    holes_->ModifyAll(&list_);
    EXPECT_EQ(Host(L"B").Double("Diameter"), 0.009);
    EXPECT_EQ(Host(L"B").Double("Depth"), 0.05);
    EXPECT_EQ(Host(L"T").Double("Diameter"), 0.009);
    // The through hole takes the diameter but keeps its 20 mm depth, although a depth was given.
    EXPECT_EQ(Host(L"T").Double("Depth"), 0.02);
}

// The grid is one page for both holes, yet the depth cell counts for the blind one alone: CB goes
// to 50 mm while CBT keeps 20 mm in ThruHoleDepth. The counterbore diameter applies to both.
TEST_F(HoleWzdListTest, AGridPageIsAppliedToEachCounterboreByItsOwnEndCondition) {
    OpenHoles({{L"CB", Wzd(10, 0)}, {L"CBT", Wzd(14, 1)}});
    ConfirmFindOn(0);
    FindAll();
    SelectAll();
    // An empty script confirms the sheet as it opened, so a cell not filled in below stays without
    // a value.
    Answer(nullptr);
    ASSERT_EQ(holes_->ReadModifyPage(1, holes_.get()), 1);
    // What the user typed into the grid: a new counterbore diameter and hole depth.
    CPageInfo* record = holes_->modifyPageInfos[0];
    int typed = 0;
    for (int r = 0; r < record->m_rowCount; ++r)
        for (int c = 0; c < record->m_rows[r]->m_cellCount; ++c)
            if (auto* cell = dynamic_cast<CEditDoubleCell*>(record->GetCell(r, c))) {
                if (cell->m_name == L"C'Bore Dia.") cell->m_value = modParam<double>(0.009, 3), ++typed;
                if (cell->m_name == L"Hole Depth" || cell->m_name == L"Thru Hole Depth")
                    cell->m_value = modParam<double>(0.05, 3), ++typed;
            }
    // Two hits mean one diameter cell and one depth cell, whichever of the two depth names the
    // grid uses. A renamed cell would otherwise leave the run without that value and blur the
    // checks below.
    ASSERT_EQ(typed, 2);
    holes_->ModifySelected(&list_);
    EXPECT_EQ(Host(L"CB").Double("CBoreDiameter"), 0.009);
    EXPECT_EQ(Host(L"CBT").Double("CBoreDiameter"), 0.009);
    EXPECT_EQ(Host(L"CB").Double("HoleDepth"), 0.05);
    EXPECT_EQ(Host(L"CBT").Double("ThruHoleDepth"), 0.02);
    EXPECT_EQ(Host(L"CB").Double("HoleDiameter"), 0.005) << "left empty for several holes";
    EXPECT_EQ(Column(7), (Texts{L"Modified", L"Modified"}));
}

TEST_F(HoleWzdListTest, ModifyAllAfterAReSortAndAFailedSecondRebuild) {
    // Three different diameters make each row recognisable: after the run H2 must still read
    // 2.00mm.
    OpenHoles({{L"H1", Wzd(23, 0, 0.001)}, {L"H2", Wzd(23, 0, 0.002)}, {L"H3", Wzd(23, 0, 0.003)}});
    FindAll();
    list_.SortItems([](LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(b - a); }, 0);
    holes_->modifyAllPage->m_diameter = 0.009;
    holes_->modifyAllPage->m_diameterChanged = true;
    holes_->modifyAllPage->m_depthChanged = false;
    const HsValues before = Host(L"H2");
    // Rows are handled in display order, H3, H2, H1, so the second rebuild is H2's.
    HsFaults::Instance().Arm("IFeature::ApplyDefinition", 2);
    holes_->ModifyAll(&list_);
    EXPECT_EQ(Column(0), (Texts{L"H3", L"H2", L"H1"}));
    EXPECT_EQ(Column(3), (Texts{L"9.00mm", L"2.00mm", L"9.00mm"}));
    EXPECT_EQ(Column(5), (Texts{L"Modified", L"Unsuppressed", L"Modified"}));
    // Going through each stored value catches a hole that was written in part before its rebuild
    // failed; the trace names the key.
    for (const auto& [key, value] : before.All()) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(*Host(L"H2").Find(key) == value);
    }
}

} // namespace
