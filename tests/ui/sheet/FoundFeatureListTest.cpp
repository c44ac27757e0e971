// The found-feature list control over a chamfer list: the host preference it holds,
// typed sorting by column (numbers, texts, directions, tables past the known
// columns, the point whatever the locale), the selection copied into the list's
// action arrays (rows designating no found model skipped) and the host selection.
#include "lists/nrChamferList.h"
#include "model/modChamfer.h"
#include "model/TextLookup.h"
#include "addin/nrqoxApp.h"
#include "support/ListPartTest.h"
#include "ui/sheet/MyListCtrl.h"

#include <clocale>
#include <memory>
#include <string>

namespace {

// Runs the found-feature list control on a real window, mostly filled by a chamfer search in a
// host part. FindChamfers builds the part, sets up the columns, runs the search and registers the
// test's local list as the handler's current one. Clicks and selections then go through the
// control, and the results are read back from its cells and the list's arrays. List types, column
// kinds, comparison and sort directions are static on the control class, so the directions outlive
// a control until a new one resets them.
constexpr int kPreference = 64;

class FoundFeatureListTest : public ListPartTest {
protected:
    void SetUp() override {
        ListPartTest::SetUp();
        control_ = std::make_unique<MyListCtrl>();
        ASSERT_TRUE(control_->Create(WS_VISIBLE | LVS_REPORT, CRect(0, 0, 800, 300), &frame_, 5678));
    }
    // The current list is a local of the test body and is already destroyed here, so the handler
    // must drop its pointer first. The control goes before the base class takes down its parent
    // frame.
    void TearDown() override {
        if (Handler()) Handler()->SetCurrentList(nullptr);
        control_.reset();
        ListPartTest::TearDown();
    }
    // VARIANT_BOOL's true is -1, hence the test against 0 and not 1. Presetting 0 makes a call
    // that writes nothing read as off.
    bool Preference() {
        VARIANT_BOOL on = 0;
        app_->GetHostApp()->GetBoolPref(kPreference, &on);
        return on != 0;
    }
    // Chamfers named after their distance in millimetres, in this tree order.
    void FindChamfers(nrChamferList& chamfers, std::initializer_list<int> millimetres) {
        // The host takes metres: 9 becomes 0.009. The divisor is a double because 9 / 1000 in
        // integers would be 0.
        OpenListPart([&](HsPartBuilder& p) {
            for (int mm : millimetres)
                p.Feature((L"C" + std::to_wstring(mm)).c_str(), L"Chamfer", Chamfer(2, mm / 1000.0));
        });
        AskAnyChamfer(chamfers.criteria);
        chamfers.SetUpColumns(control_.get());
        chamfers.Find(control_.get(), true, true);
        Handler()->SetCurrentList(&chamfers);
    }
    Texts Cells(int column) {
        Texts texts;
        for (int i = 0; i < control_->GetItemCount(); ++i)
            texts.emplace_back(control_->GetItemText(i, column).GetString());
        return texts;
    }
    // Adds to whatever is already selected; no row is deselected.
    void SelectRows(std::initializer_list<int> rows) {
        for (int row : rows)
            control_->SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    std::unique_ptr<MyListCtrl> control_;
};

TEST_F(FoundFeatureListTest, HostPreferenceIsOnWhileTheControlLives) {
    VARIANT_BOOL done = 0;
    // The control made by SetUp must go first, so that the preference is switched off with no
    // control alive. The next one then turns it on by construction alone, without a window.
    control_.reset();
    app_->GetHostApp()->SetBoolPref(kPreference, 0, &done);
    control_ = std::make_unique<MyListCtrl>();
    EXPECT_TRUE(Preference());
    control_.reset();
    EXPECT_FALSE(Preference());
}

TEST_F(FoundFeatureListTest, ChamferDistancesSortAsNumbersAndNamesAsText) {
    nrChamferList chamfers;
    FindChamfers(chamfers, {9, 10, 1});
    ASSERT_EQ(Cells(0), (Texts{L"C9", L"C10", L"C1"}));
    // The clicks build on each other: each column keeps its own direction and flips it per click,
    // so column 0 starts ascending even after three clicks on column 2.
    struct Click {
        int column;
        Texts names;
    } clicks[] = {
        {2, {L"C1", L"C9", L"C10"}}, // ascending by value, not "10" before "9"
        {2, {L"C10", L"C9", L"C1"}}, // descending
        {2, {L"C1", L"C9", L"C10"}}, // ascending again
        {0, {L"C1", L"C10", L"C9"}}, // names as text
        {0, {L"C9", L"C10", L"C1"}},
    };
    for (const Click& click : clicks) {
        SCOPED_TRACE(click.column);
        KvUiUser::ClickListColumn(control_->m_hWnd, click.column);
        EXPECT_EQ(Cells(0), click.names);
        // 3 is the list type that ListTypeIndex gives for nrChamferList.
        EXPECT_EQ(MyListCtrl::CurrentListType(), 3);
    }
    // The item data still designates each row's own model.
    for (int row = 0; row < control_->GetItemCount(); ++row)
        EXPECT_EQ(chamfers.found.GetAt(static_cast<int>(control_->GetItemData(row)))->GetName(),
                  control_->GetItemText(row, 0).GetString());
    // A new control starts every column ascending.
    MyListCtrl other;
    // The direction is the one the next click will use. Column 2 proves the reset: three clicks
    // had left it at 0, while two clicks had already brought column 0 back to 1.
    EXPECT_EQ(MyListCtrl::SortDirection(0), 1);
    EXPECT_EQ(MyListCtrl::SortDirection(2), 1);
}

TEST_F(FoundFeatureListTest, ListTypesByClassNameAndColumnKinds) {
    // Several classes share an index, such as the three extrude lists with 4. The last name
    // differs from nrChamferList only in case and gets 21 instead of 3, so matching is
    // case-sensitive.
    const std::pair<LPCWSTR, int> names[] = {
        {L"nrHoleList", 0},         {L"nrSimFilletList", 1},     {L"nrChamferList", 3},
        {L"nrExtrudeList", 4},      {L"nrBossExtrudeList", 4},   {L"nrCutExtrudeList", 4},
        {L"nrBossRevolveList", 8},  {L"nrCutRevolveList", 8},    {L"nrHoleWzdList", 9},
        {L"nrHoleWzdListCBCS", 10}, {L"nrBossSweepList", 18},    {L"nrCutLoftList", 19},
        {L"nrCurveDrivenPatternList", 20}, {L"nrBreakCornerList", 21}, {L"nrchamferlist", 21},
    };
    for (auto [name, index] : names) {
        SCOPED_TRACE(testing::Message() << CString(name));
        EXPECT_EQ(MyListCtrl::ListTypeIndex(name), index);
    }
    // (list type, column, 1 text / 0 number)
    const int kinds[][3] = {{3, 2, 0}, {3, 4, 0}, {3, 5, 1}, {1, 2, 1}, {22, 4, 0}, {22, 3, 1},
                            {10, 7, 0}, {19, 7, 0}, {3, 15, 1}, {3, 40, 1}, {0, 14, 1}};
    // Columns 15 and 40 check that an index beyond the known columns yields text and is not used
    // to read past the table.
    for (const auto& k : kinds) {
        SCOPED_TRACE(testing::Message() << k[0] << "/" << k[1]);
        EXPECT_EQ(MyListCtrl::ColumnKind(k[0], k[1]), k[2]);
    }
}

TEST_F(FoundFeatureListTest, ColumnsPastTheTableSortAsText) {
    OpenListPart([](HsPartBuilder&) {});
    for (int c = 0; c < 16; ++c)
        control_->InsertColumn(c, L"", LVCFMT_LEFT, 40);
    // As text these sort 1, 10, 9; as numbers they would sort 1, 9, 10, so the expected order
    // tells the two apart.
    const LPCWSTR cells[] = {L"9", L"10", L"1"};
    for (int row = 0; row < 3; ++row) {
        control_->InsertItem(row, L"");
        control_->SetItemData(row, static_cast<DWORD_PTR>(row));
        control_->SetItemText(row, 15, cells[row]);
    }
    KvUiUser::ClickListColumn(control_->m_hWnd, 15);
    EXPECT_EQ(Cells(15), (Texts{L"1", L"10", L"9"}));
    EXPECT_EQ(MyListCtrl::SortDirection(15), 0);
}

TEST_F(FoundFeatureListTest, CompareRowsReadsLeadingNumbersWithThePointWhateverTheLocale) {
    // Copied into a string because a later setlocale call may overwrite the buffer it returned.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // The French locale is tried only if the German one is missing. With neither, the locale stays
    // unchanged and the cases still run. Under a comma locale, a locale-aware parse would stop at
    // the point and read both 1.5 and 1.4 as 1.
    const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    SCOPED_TRACE(comma ? "comma-decimal locale" : "no comma-decimal locale installed");
    const CString none = LoadResString(2740);
    // Text without a leading number counts as 0: "abc" equals "0", the empty text is below 0.1,
    // and resource text 2740 equals 0.0 but exceeds -1. Units after the number are ignored, while
    // a leading blank, a plus sign and an exponent are accepted.
    struct Case {
        CString a, b;
        int order;
    } cases[] = {
        {L"10.00mm", L"9.00mm", 1}, {L"1.5mm", L"1.4mm", 1},  {L"1.4", L"1.5", -1},
        {L"abc", L"0", 0},          {none, L"0.0", 0},        {none, L"-1", 1},
        {L" 2", L"+2.0", 0},        {L"", L"0.1", -1},        {L"1e-3", L"0.002", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " / " << c.b);
        EXPECT_EQ(MyListCtrl::CompareRows(c.a, c.b), c.order);
        // Swapping the arguments must negate the result, or a sort using it would have no
        // consistent order.
        EXPECT_EQ(MyListCtrl::CompareRows(c.b, c.a), -c.order);
    }
    // The locale is process-wide and would affect later tests. The loop uses only EXPECT checks,
    // so a failing case still reaches this line.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST_F(FoundFeatureListTest, SelectionFillsTheActionArraysAndSkipsStrayRows) {
    nrChamferList chamfers;
    FindChamfers(chamfers, {1, 2, 3});
    EXPECT_EQ(control_->CollectSelection(&chamfers), 0);
    EXPECT_EQ(chamfers.actOn.GetSize(), 0);

    SelectRows({0, 2});
    // The result says whether anything was collected, not how many: two rows still give 1.
    EXPECT_EQ(control_->CollectSelection(&chamfers), 1);
    ASSERT_EQ(chamfers.actOn.GetSize(), 2);
    EXPECT_EQ(chamfers.actOn.GetAt(0)->GetName(), L"C1");
    EXPECT_EQ(chamfers.actOn.GetAt(1)->GetName(), L"C3");
    // selectedRows runs parallel to actOn: entry 1 holds row 2, where C3 is shown.
    EXPECT_EQ(chamfers.selectedRows.GetAt(1), 2);

    // A row whose item data designates no found model.
    control_->SetItemData(1, 99);
    // Rows 0 and 2 are still selected, so three rows are now. Index 99 lies outside the three
    // found models, so row 1 is skipped and actOn stays at 2.
    SelectRows({1});
    EXPECT_EQ(control_->CollectSelection(&chamfers), 1);
    EXPECT_EQ(chamfers.actOn.GetSize(), 2);

    control_->DeselectAll();
    EXPECT_EQ(control_->GetSelectedCount(), 0u);
    // Collecting with nothing selected empties the arrays rather than leaving the previous run's
    // targets in them.
    EXPECT_EQ(control_->CollectSelection(&chamfers), 0);
    EXPECT_EQ(chamfers.actOn.GetSize(), 0);
}

TEST_F(FoundFeatureListTest, AClickCollectsTheSelectionAndReportsItsCount) {
    nrChamferList chamfers;
    FindChamfers(chamfers, {1, 2});
    // Drops the reports made by the search, so the last one recorded must come from the click.
    Recorded().clear();
    KvUiUser::ClickListItem(control_->m_hWnd, 1);
    ASSERT_EQ(chamfers.actOn.GetSize(), 1);
    EXPECT_EQ(chamfers.actOn.GetAt(0)->GetName(), L"C2");
    ASSERT_FALSE(Recorded().empty());
    EXPECT_EQ(Recorded().back(), std::make_pair(4, 1));
}

TEST_F(FoundFeatureListTest, ArrowKeysAreRemembered) {
    // 40 is the virtual key code of Down and 39 that of Right. Right does not count as an arrow
    // here, and it clears what Down had set.
    MSG key{control_->m_hWnd, WM_KEYDOWN, 40, 0, 0, {0, 0}};
    control_->PreTranslateMessage(&key);
    EXPECT_TRUE(control_->LastKeyWasArrow());
    key.wParam = 39;
    control_->PreTranslateMessage(&key);
    EXPECT_FALSE(control_->LastKeyWasArrow());
}

} // namespace
