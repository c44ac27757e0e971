// The legacy-holes page of the hole-wizard sheet: rows by type, in-place value edits with
// their ranges, the depth row's refusal and the compare buttons, on a sheet driven like a
// user.
#include "support/HoleWizardTest.h"

#include "mfc/KvWndState.h"
#include "ui/dialogs/CPageLegacy.h"

namespace {

// Drives the legacy-holes page as a user would and checks both what the open page shows and what
// it holds afterwards. RunPage opens the page and runs a lambda against the live controls, so list
// contents, button positions and enabled states are checked inside the lambda, while results are
// read from the page's members after it returns. The list keeps values in column 0 and captions in
// column 1. Lengths are stored in metres and angles in radians, but shown in millimetres and
// degrees.
class LegacyHolesPageTest : public HoleWizardTest {
protected:
    // Row order is kept, so a result can be compared with a literal vector, which checks the
    // number of rows as well as their texts.
    static std::vector<std::wstring> Column(CListCtrl& list, int column) {
        std::vector<std::wstring> texts;
        for (int r = 0; r < list.GetItemCount(); ++r) texts.push_back(list.GetItemText(r, column).GetString());
        return texts;
    }
    // Walks the direct children of the list by their sibling chain. The header control is a child
    // too and is skipped; hidden buttons are left out, so a page that hides its buttons counts 0.
    int ButtonCount(CListCtrl& list) {
        int count = 0;
        for (CWnd* child = list.GetWindow(GW_CHILD); child; child = child->GetNextWindow(GW_HWNDNEXT))
            if (child != list.GetHeaderCtrl() && child->IsWindowVisible()) ++count;
        return count;
    }
};

TEST_F(LegacyHolesPageTest, RowsFollowTheTypeWithValuesInTheirUnits) {
    CPageLegacy page;
    // m_values is indexed by row. Slot 3 is filled although type entry 6 shows two rows, so that
    // it turns up as 90.00deg once entry 9 adds a fourth row.
    page.m_values[0] = 0.005;
    page.m_values[1] = 0.01;
    page.m_values[3] = 3.14159265358979323846 / 2;
    page.m_holeTypeIndex = 6;
    EXPECT_EQ(RunPage(page,
                      [&](HWND) {
                          EXPECT_EQ(Column(page.m_list, 1), (std::vector<std::wstring>{L"Diameter", L"Depth"}));
                          EXPECT_EQ(Column(page.m_list, 0), (std::vector<std::wstring>{L"5.00mm", L"10.00mm"}));
                          // Six buttons in find mode whatever the rows, a row height apart.
                          EXPECT_EQ(ButtonCount(page.m_list), 6);
                          CRect item, first, second;
                          page.m_list.GetItemRect(0, &item, LVIR_BOUNDS);
                          page.m_list.m_buttons[0].GetWindowRect(&first);
                          page.m_list.m_buttons[1].GetWindowRect(&second);
                          EXPECT_EQ(first.Width(), 16);
                          EXPECT_EQ(second.top - first.top, item.Height());
                          CString caption;
                          page.m_list.m_buttons[5].GetWindowText(caption);
                          EXPECT_EQ(caption, CString(L"less than"));
                          // One click takes row 1 off its starting mode. It is made before the
                          // type changes, so the modes read at the end also show that the new rows
                          // did not reset it.
                          KvUiUser::Click(page.m_list.m_buttons[1].m_hWnd);
                          KvUiUser::SelectComboItem(Control(460), 9);
                          EXPECT_EQ(Column(page.m_list, 1),
                                    (std::vector<std::wstring>{L"Minor diameter", L"Depth", L"Major diameter",
                                                               L"Drill angle"}));
                          EXPECT_EQ(Column(page.m_list, 0)[3], L"90.00deg");
                          EXPECT_TRUE(Enabled(460));
                          EXPECT_TRUE(Enabled(461));
                          KvUiUser::Click(Control(IDOK));
                      }),
              IDOK);
    EXPECT_EQ(page.m_holeTypeIndex, 9);
    EXPECT_EQ(page.m_list.GetCompareMode(1), 1); // less than, then greater than
    EXPECT_EQ(page.m_list.GetCompareMode(0), 2);
    EXPECT_EQ(CPageLegacy::HoleTypeFromIndex(page.m_holeTypeIndex), 6);
}

TEST_F(LegacyHolesPageTest, PaintingDrawsGridLinesAndLeavesTheButtonsOut) {
    CPageLegacy page;
    page.m_holeTypeIndex = 7; // three rows
    RunPage(page, [&](HWND) {
        CListCtrl& list = page.m_list;
        // Invalidate marks the list dirty and UpdateWindow sends the paint at once, so the lines
        // are recorded before they are read below.
        list.Invalidate();
        list.UpdateWindow();
        CRect header, client, last, row;
        list.GetHeaderCtrl()->GetClientRect(&header);
        list.GetClientRect(&client);
        list.GetItemRect(2, &last, LVIR_BOUNDS);
        list.GetItemRect(0, &row, LVIR_BOUNDS);
        std::vector<std::pair<CPoint, CPoint>> expected;
        // Vertical lines stand at the running sum of the column widths: widths of 80 and 120 would
        // give x = 80 and x = 200. Lines at or beyond the right client edge are not expected, and
        // the order of the vector counts in the comparison.
        for (int x = list.GetColumnWidth(0), c = 1; c <= 2 && x < client.right; x += list.GetColumnWidth(c++))
            expected.push_back({CPoint(x, header.bottom), CPoint(x, last.bottom)});
        for (int i = 1; i <= 3; ++i)
            expected.push_back({CPoint(0, header.bottom + i * row.Height()),
                                CPoint(client.right, header.bottom + i * row.Height())});
        EXPECT_EQ(KvDrawnLines(list.m_hWnd), expected);

        // The region spans the grown client area but none of the buttons inside the list.
        CRgn current;
        current.CreateRectRgn(0, 0, 0, 0);
        ASSERT_NE(list.GetWindowRgn(current), ERROR);
        CRect box, own;
        current.GetRgnBox(&box);
        client.InflateRect(36, 36);
        EXPECT_EQ(box, client);
        list.GetWindowRect(&own);
        int inside = 0;
        for (CCmpBtn& b : page.m_list.m_buttons) {
            CRect area;
            b.GetWindowRect(&area);
            // Buttons are spaced by row height and may run past the bottom of the list; one whose
            // centre lies outside is not checked.
            if (!own.PtInRect(area.CenterPoint())) continue;
            ++inside;
            list.ScreenToClient(&area);
            CRgn hole, overlap;
            hole.CreateRectRgnIndirect(&area);
            overlap.CreateRectRgn(0, 0, 0, 0);
            EXPECT_EQ(overlap.CombineRgn(&current, &hole, RGN_AND), NULLREGION);
        }
        // Keeps the loop from passing without having tested a button: one for each of the three
        // rows is the least.
        EXPECT_GE(inside, 3);
        // An unchanged region is not set again, so painting does not repeat itself.
        const int before = KvWndFind(list.m_hWnd)->redrawCount;
        list.SendMessage(WM_PAINT);
        EXPECT_EQ(KvWndFind(list.m_hWnd)->redrawCount, before);
    });
}

// Zero is the case that splits the modes: find takes it, modify refuses it. The upper limit of
// 1000000 mm is itself accepted.
TEST_F(LegacyHolesPageTest, TypedValuesAreCheckedAgainstTheRangeOfTheMode) {
    struct Case {
        int mode;
        int row;
        const wchar_t* text;
        bool accepted;
    };
    // Type entry 9: rows Minor Diameter, Depth, Major Diameter, Drill Angle.
    const Case cases[] = {
        {kDialogFind, 0, L"0", true},         {kDialogModify, 0, L"0", false},
        {kDialogFind, 2, L"1000000", true},   {kDialogModify, 2, L"1000000", true},
        {kDialogFind, 2, L"1000001", false},  {kDialogModify, 3, L"0", false},
        {kDialogFind, 3, L"0", true},         {kDialogFind, 0, L"abc", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " row " << c.row << " " << c.text);
        CPageLegacy page;
        page.m_mode = c.mode;
        page.m_holeTypeIndex = 9;
        page.m_values[c.row] = 0.002;
        // Message boxes pile up over the cases, so each case counts from its own start.
        const size_t boxes = ui.MessageBoxes().size();
        RunPage(page, [&](HWND) {
            const std::wstring before = page.m_list.GetItemText(c.row, 0).GetString();
            KvUiUser::EditListLabel(page.m_list.m_hWnd, c.row, c.text);
            EXPECT_EQ(page.m_list.GetItemText(c.row, 0).GetString(), c.accepted ? std::wstring(c.text) : before);
        });
        EXPECT_EQ(ui.MessageBoxes().size(), boxes + (c.accepted ? 0 : 1));
        if (c.accepted) {
            EXPECT_NE(page.m_values[c.row], 0.002);
        } else {
            EXPECT_EQ(page.m_values[c.row], 0.002);
        }
    }
    // Belongs to the last refused case, the text abc in find mode, so reordering the table can
    // change this text.
    const std::wstring message = LastMessage();
    EXPECT_EQ(message, L"Enter a value from 0.00000000mm to 1000000.00000000mm.");
}

TEST_F(LegacyHolesPageTest, TheDepthRowTellsWhenNoDepthApplies) {
    CPageLegacy page;
    RunPage(page, [&](HWND) {
        KvUiUser::SelectComboItem(Control(461), 2); // through all
        // A press on the depth row's caption: the list selects and focuses it, then tells.
        CRect depthRow;
        page.m_list.GetSubItemRect(1, 1, LVIR_BOUNDS, depthRow);
        KvUiUser::ClickAt(page.m_list.m_hWnd, depthRow.CenterPoint());
        EXPECT_EQ(page.m_list.GetItemState(1, LVIS_SELECTED | LVIS_FOCUSED), UINT(LVIS_SELECTED | LVIS_FOCUSED));
        EXPECT_EQ(page.m_list.GetSelectedCount(), 1u);
        EXPECT_EQ(LastMessage(), L"No depth applies to the chosen end condition.");
        // Counted after the first refusal, so a blind end condition has to add nothing.
        const size_t boxes = ui.MessageBoxes().size();
        KvUiUser::SelectComboItem(Control(461), 1); // blind
        KvUiUser::ClickListItem(page.m_list.m_hWnd, 1);
        EXPECT_EQ(ui.MessageBoxes().size(), boxes);
    });
    CPageLegacy modify;
    modify.m_mode = kDialogModify;
    // The flag alone is enough in modify mode; no end condition is chosen here.
    modify.m_depthAllowed = false;
    RunPage(modify, [&](HWND) {
        const size_t boxes = ui.MessageBoxes().size();
        KvUiUser::ClickListItem(modify.m_list.m_hWnd, 1);
        EXPECT_EQ(ui.MessageBoxes().size(), boxes + 1);
    });
}

TEST_F(LegacyHolesPageTest, ModifyFillsFromTheHoleLocksTheChoicesAndMarksTypedRows) {
    modWzdHole hole(nullptr, nullptr);
    auto* adapter = dynamic_cast<modKvWzdHole*>(hole.GetAdapter());
    adapter->SetHoleType(modParam<int>(9, 3)); // six dimensions
    const wchar_t* names[] = {L"Diameter", L"Depth", L"C-Drill Diameter", L"C-Drill Depth", L"Drill Angle",
                              L"C-Drill Angle"};
    // Values run from 0.001 to 0.006, distinct so that a mixed-up name shows as a wrong row.
    for (int i = 0; i < 6; ++i) adapter->SetDimension(names[i], modParam<double>(0.001 * (i + 1), 3));
    CPageLegacy page;
    page.m_mode = kDialogModify;
    page.m_holeTypeIndex = 1;
    page.FillFromFeature(&hole, true, true);
    for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(page.m_values[i], 0.001 * (i + 1)) << i;
    EXPECT_EQ(RunPage(page,
                      [&](HWND) {
                          // Cells open blank although m_values was just filled, and m_valueGiven
                          // later tells a typed row from a merely filled one: typing 7 in row 2
                          // stores 0.007 and sets that flag alone.
                          EXPECT_EQ(Column(page.m_list, 0), std::vector<std::wstring>(6, L""));
                          EXPECT_EQ(ButtonCount(page.m_list), 0);
                          EXPECT_FALSE(Enabled(460));
                          EXPECT_FALSE(Enabled(461));
                          KvUiUser::EditListLabel(page.m_list.m_hWnd, 2, L"7");
                          KvUiUser::Click(Control(IDOK));
                      }),
              IDOK);
    EXPECT_DOUBLE_EQ(page.m_values[2], 0.007);
    const bool given[] = {false, false, true, false, false, false};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(page.m_valueGiven[i], given[i]) << i;

    // A hole of another type: names it lacks give 0.0.
    adapter->SetHoleType(modParam<int>(0, 3));
    page.FillFromFeature(&hole, false, false);
    EXPECT_DOUBLE_EQ(page.m_values[0], 0.001);
    // Index 10 has no hole type and gives -1.
    EXPECT_EQ(CPageLegacy::HoleTypeFromIndex(10), -1);
}

} // namespace
