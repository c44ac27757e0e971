// The hole-wizard grid and its in-place editors, driven like a user on a hole-wizard
// sheet: selecting and opening cells, typing, leaving, Escape and Return, choosing an
// end condition, scrolling a column into view, refused column resizing and the painted
// region.
#include "support/HoleWizardTest.h"

#include "ui/dialogs/kvUIHoleWzdPage.h"
#include "ui/dialogs/kvUIHoleWzdSheet.h"
#include "ui/sheet/CCmpBtn.h"
#include "ui/sheet/CComboCell.h"
#include "ui/sheet/CEditDoubleCell.h"
#include "ui/sheet/CStaticCell.h"

namespace {

// Control IDs that Editor() uses to find an in-place editor inside the grid. The read-only caption
// text has its own ID, 913, used in its test below.
constexpr int kNumberEditor = 912, kChoiceEditor = 901;

// Each test builds its records first, runs a script against the live grid, and then often checks
// the records again after the sheet has gone. Records therefore have to outlive the RunGrid call
// that shows them.
class EditableGridTest : public HoleWizardTest {
protected:
    // Shows the record on a sheet of its own mode; the script gets the grid.
    void RunGrid(CPageInfo& record, std::function<void(CEditableListCtrl&)> script) {
        // With a single record in the array the sheet has one page, so m_pages[0] below is the
        // page of this record.
        CPageInfo* records[] = {&record};
        kvUIHoleWzdSheet sheet(L"Holes", 1, records, record.m_mode, nullptr, 0);
        RunSheet(sheet, [&](HWND) {
            CEditableListCtrl& grid = *sheet.m_pages[0]->m_grid;
            script(grid);
            // A script may already have closed the sheet, hence the check. An ASSERT that fails
            // inside a script returns from the script alone, so control still arrives here and the
            // sheet is closed; checks placed after RunGrid run as well.
            if (::IsWindow(dialog_)) KvUiUser::EndDialog(dialog_, IDCANCEL);
        });
    }
    // The cell has to be a CEditDoubleCell: dynamic_cast gives null for another kind and the
    // result is dereferenced at once.
    static CEditDoubleCell& Number(CPageInfo& record, int row, int column) {
        return *dynamic_cast<CEditDoubleCell*>(record.GetCell(row, column));
    }
    // Types into the open numeric editor and leaves it by clicking the grid's caption column.
    static void TypeAndLeave(CEditableListCtrl& grid, const wchar_t* text) {
        // Needs an open numeric editor, because Editor() yields null when there is none. Call
        // OpenCell on an editable cell first.
        KvUiUser::TypeText(Editor(grid, kNumberEditor)->m_hWnd, text);
        // Moving the focus to the grid ends the edit. The entry is accepted or refused within this
        // call, so callers can check the cell text right afterwards.
        KvUiUser::Focus(grid.m_hWnd);
    }
    // The first click selects the row and the second opens the editor. On a cell that is not
    // editable both clicks pass without opening one.
    static void OpenCell(CEditableListCtrl& grid, int row, int column) {
        ClickCell(grid, row, column);
        ClickCell(grid, row, column);
    }
};

TEST_F(EditableGridTest, TheFirstClickSelectsTheRowAndTheSecondOpensTheEditorOverTheCell) {
    // Records(1) supplies find records and Records(2) modify records. In this file index 0 is used
    // as the counterbore, 2 as the hole and 3 as the tap.
    auto records = Records(1);
    CPageInfo& counterbore = *records[0];
    RunGrid(counterbore, [&](CEditableListCtrl& grid) {
        ClickCell(grid, 1, 1);
        // The mask asks for both bits, so a row that is merely selected or merely focused fails.
        EXPECT_EQ(grid.GetItemState(1, LVIS_SELECTED | LVIS_FOCUSED), UINT(LVIS_SELECTED | LVIS_FOCUSED));
        EXPECT_EQ(Editor(grid, kNumberEditor), nullptr);
        ClickCell(grid, 1, 1);
        CWnd* editor = Editor(grid, kNumberEditor);
        ASSERT_NE(editor, nullptr);
        CRect cell, shown;
        grid.GetSubItemRect(1, 1, LVIR_BOUNDS, cell);
        editor->GetWindowRect(&shown);
        grid.ScreenToClient(&shown);
        // The editor leaves the leftmost 16 pixels of the cell free. That is the strip a compare
        // button fills in find mode, as the last test measures.
        EXPECT_EQ(shown, CRect(cell.left + 16, cell.top, cell.right, cell.bottom));
        CString text;
        editor->GetWindowText(text);
        EXPECT_EQ(text, CString(L"0.00mm"));
        int start = -1, end = -1;
        static_cast<CEdit*>(editor)->GetSel(start, end);
        EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, -1)); // all of it
        EXPECT_EQ(CWnd::GetFocus(), editor);
    });
}

TEST_F(EditableGridTest, CellsThatAreNotEditableOpenNothing) {
    auto records = Records(1);
    // Captions, blanks, and with "All" chosen the depth and the drill angle.
    const std::pair<int, int> cells[] = {{1, 0}, {1, 2}, {0, 2}, {2, 1}};
    RunGrid(*records[0], [&](CEditableListCtrl& grid) {
        for (auto [row, column] : cells) {
            // Names the row and column in a failure, since all the cells share the same check.
            SCOPED_TRACE(testing::Message() << row << "," << column);
            OpenCell(grid, row, column);
            EXPECT_EQ(Editor(grid, kNumberEditor), nullptr);
        }
    });
    auto modify = Records(2);
    RunGrid(*modify[0], [&](CEditableListCtrl& grid) {
        OpenCell(grid, 0, 1); // the end condition is fixed when modifying
        // Cell (0, 1) holds a choice, so the combo box ID is looked up here and not the numeric
        // one.
        EXPECT_EQ(Editor(grid, kChoiceEditor), nullptr);
    });
}

TEST_F(EditableGridTest, ACaptionOpensAReadOnlyTextThatClosesWhenLeft) {
    auto records = Records(1);
    RunGrid(*records[0], [&](CEditableListCtrl& grid) {
        CRect cell;
        grid.GetCellRect(cell, 1, 0);
        // The cell is asked directly for its editor instead of being clicked, with the rectangle
        // the grid reports for it.
        dynamic_cast<CStaticCell*>(records[0]->GetCell(1, 0))->CreateStaticEditor(cell, &grid);
        CWnd* text = Editor(grid, 913);
        ASSERT_NE(text, nullptr);
        CString shown;
        text->GetWindowText(shown);
        EXPECT_EQ(shown, CString(L"Hole"));
        EXPECT_EQ(CWnd::GetFocus(), text);
        KvUiUser::Focus(grid.m_hWnd);
        EXPECT_EQ(Editor(grid, 913), nullptr);
    });
}

TEST_F(EditableGridTest, ALengthConfirmedByLeavingGoesIntoTheCellAndTheGrid) {
    auto records = Records(1);
    CPageInfo& counterbore = *records[0];
    RunGrid(counterbore, [&](CEditableListCtrl& grid) {
        OpenCell(grid, 1, 1);
        TypeAndLeave(grid, L"5");
        // A number typed without a unit is taken as millimetres and shown with two decimals and
        // the unit.
        EXPECT_EQ(grid.GetItemText(1, 1), CString(L"5.00mm"));
        EXPECT_EQ(Editor(grid, kNumberEditor), nullptr); // closed and gone
    });
    // Read after the sheet is gone, so this shows that the entry reached the record and not just
    // the grid. Lengths are stored in metres: 5 typed as millimetres becomes 0.005.
    const CEditDoubleCell& diameter = Number(counterbore, 1, 1);
    EXPECT_DOUBLE_EQ(diameter.m_value.value, 0.005);
    EXPECT_EQ(diameter.m_value.condition, 3);
    // An accepted entry leaves m_mode at 2; a refused or discarded one leaves it at 1, as the next
    // two tests check.
    EXPECT_EQ(diameter.m_mode, 2);
    EXPECT_EQ(diameter.m_editor, nullptr);
}

TEST_F(EditableGridTest, AnEmptiedEntryIsNotSetWhenModifyingAndRefusedWhenFinding) {
    auto modify = Records(2);
    CPageInfo& hole = *modify[2];
    // Set before the sheet opens, so the grid starts with 4.00mm and an emptied cell can be told
    // from one that never had a value.
    Number(hole, 1, 1).m_value = modParam<double>(0.004, 3);
    RunGrid(hole, [&](CEditableListCtrl& grid) {
        OpenCell(grid, 1, 1);
        TypeAndLeave(grid, L"");
        EXPECT_EQ(grid.GetItemText(1, 1), CString());
    });
    // Emptying replaces condition 3 with 7 and clears m_hasValue, so "not set" is recorded apart
    // from a length of zero.
    EXPECT_EQ(Number(hole, 1, 1).m_value.condition, 7);
    EXPECT_EQ(Number(hole, 1, 1).m_hasValue, 0);

    auto find = Records(1);
    CPageInfo& findHole = *find[2];
    Number(findHole, 1, 1).m_value = modParam<double>(0.004, 3);
    RunGrid(findHole, [&](CEditableListCtrl& grid) {
        OpenCell(grid, 1, 1);
        TypeAndLeave(grid, L"");
        // The refusal is reported with the permitted range, and the checks below expect the old
        // text and value back with the editor closed.
        EXPECT_EQ(LastMessage(), L"Enter a value from 0.00000000mm to 1000000.00000000mm.");
        EXPECT_EQ(grid.GetItemText(1, 1), CString(L"4.00mm"));
        EXPECT_EQ(Editor(grid, kNumberEditor), nullptr);
        EXPECT_DOUBLE_EQ(Number(findHole, 1, 1).m_value.value, 0.004);
        EXPECT_EQ(Number(findHole, 1, 1).m_mode, 1);
        // Once edited, the cell may be left empty like a modify entry.
        OpenCell(grid, 1, 1);
        TypeAndLeave(grid, L"6");
        OpenCell(grid, 1, 1);
        TypeAndLeave(grid, L"");
        EXPECT_EQ(grid.GetItemText(1, 1), CString());
    });
    EXPECT_EQ(Number(findHole, 1, 1).m_value.condition, 7);
}

TEST_F(EditableGridTest, EscapeDiscardsTheEntryAndReturnKeepsTheEditorOpen) {
    auto records = Records(1);
    CPageInfo& counterbore = *records[0];
    // A known 10 mm with condition 1, so that a stray commit of the 12 typed below would show in
    // the text, the value or the mode.
    Number(counterbore, 3, 1).m_value = modParam<double>(0.01, 1);
    RunGrid(counterbore, [&](CEditableListCtrl& grid) {
        OpenCell(grid, 3, 1);
        // The raw handle is kept because ::IsWindow can still be asked about it once the editor
        // has been destroyed.
        HWND editor = Editor(grid, kNumberEditor)->m_hWnd;
        KvUiUser::TypeText(editor, L"12");
        KvUiUser::PressKey(editor, VK_RETURN);
        // In a dialog Return normally presses the default button, which would close the sheet in
        // the middle of an edit.
        EXPECT_TRUE(::IsWindow(dialog_)); // OK was not pressed
        ASSERT_TRUE(::IsWindow(editor));
        EXPECT_EQ(CWnd::GetFocus()->m_hWnd, editor);
        KvUiUser::PressKey(editor, VK_ESCAPE);
        EXPECT_TRUE(::IsWindow(dialog_)); // nor Cancel
        // Leaving the cell normally stores the entry, so the focus is moved after Escape to show
        // that the discarded 12 is not stored late.
        KvUiUser::Focus(grid.m_hWnd);
        EXPECT_FALSE(::IsWindow(editor));
        EXPECT_EQ(grid.GetItemText(3, 1), CString(L"10.00mm"));

        // The choice: Escape keeps the entry chosen before.
        OpenCell(grid, 0, 1);
        HWND list = Editor(grid, kChoiceEditor)->m_hWnd;
        // SetCurSel sends no selection-change notification to the parent, so the list shows entry
        // 3 while the cell still has entry 0 when Escape arrives.
        static_cast<CComboBox*>(CWnd::FromHandle(list))->SetCurSel(3);
        KvUiUser::PressKey(list, VK_ESCAPE);
        EXPECT_FALSE(::IsWindow(list));
        EXPECT_EQ(grid.GetItemText(0, 1), CString(L"All"));
    });
    const CEditDoubleCell& diameter = Number(counterbore, 3, 1);
    EXPECT_DOUBLE_EQ(diameter.m_value.value, 0.01);
    EXPECT_EQ(diameter.m_value.condition, 1);
    EXPECT_EQ(diameter.m_mode, 1);
    EXPECT_EQ(dynamic_cast<CComboCell*>(counterbore.GetCell(0, 1))->m_selection, 0);
}

TEST_F(EditableGridTest, ADroppedDownChoiceUpdatesTheSelectionTheTextAndTheEditableCells) {
    auto records = Records(1);
    CPageInfo& counterbore = *records[0];
    RunGrid(counterbore, [&](CEditableListCtrl& grid) {
        // With "All" chosen the depth is locked. The same flag is read again after the sheet
        // closes to show that "Blind" unlocked it.
        EXPECT_EQ(counterbore.GetCell(0, 2)->m_editable, 0);
        OpenCell(grid, 0, 1);
        CWnd* list = Editor(grid, kChoiceEditor);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(static_cast<CComboBox*>(list)->GetCount(), 7);
        EXPECT_EQ(static_cast<CComboBox*>(list)->GetCurSel(), 0);
        KvUiUser::ClickDroppedItem(list->m_hWnd, 1);
        // Picking an item closes the list by itself, with no change of focus made by the test.
        EXPECT_EQ(Editor(grid, kChoiceEditor), nullptr);
        EXPECT_EQ(grid.GetItemText(0, 1), CString(L"Blind"));
        // The drill angle may now be edited, as an angle.
        OpenCell(grid, 2, 1);
        TypeAndLeave(grid, L"90");
        EXPECT_EQ(grid.GetItemText(2, 1), CString(L"90.00deg"));
    });
    EXPECT_EQ(dynamic_cast<CComboCell*>(counterbore.GetCell(0, 1))->m_selection, 1);
    EXPECT_EQ(counterbore.GetCell(0, 2)->m_editable, 1);
    EXPECT_EQ(counterbore.GetCell(2, 1)->m_editable, 1);
    // Angles are typed in degrees and stored in radians: 90 becomes 90 * pi / 180, about 1.5708.
    // The tolerance allows for rounding in the conversion.
    EXPECT_NEAR(Number(counterbore, 2, 1).m_value.value, 3.141592653589793 / 2, 1e-9);
}

TEST_F(EditableGridTest, APartlyHiddenColumnIsScrolledIntoViewBeforeItsEditorOpens) {
    auto records = Records(1);
    RunGrid(*records[0], [&](CEditableListCtrl& grid) {
        const int firstWidth = grid.GetColumnWidth(0);
        grid.Scroll(CSize(firstWidth + 5, 0)); // column 1 starts 5 pixels left of the view
        CRect before;
        grid.GetSubItemRect(1, 1, LVIR_BOUNDS, before);
        // Confirms the starting position. If the scroll had not taken effect, the column would
        // already be in view and the rest would prove nothing.
        ASSERT_EQ(before.left, -5);
        OpenCell(grid, 1, 1);
        CWnd* editor = Editor(grid, kNumberEditor);
        ASSERT_NE(editor, nullptr);
        CRect after, shown;
        grid.GetSubItemRect(1, 1, LVIR_BOUNDS, after);
        EXPECT_EQ(after.left, 0);
        editor->GetWindowRect(&shown);
        grid.ScreenToClient(&shown);
        // The column now starts at 0, so the editor starts at 0 + 16. An editor placed from the
        // rectangle before scrolling would be 5 pixels too far left.
        EXPECT_EQ(shown.left, 16);
    });
}

TEST_F(EditableGridTest, ScrollingTheGridEndsAnOpenEdit) {
    auto records = Records(2);
    CPageInfo& hole = *records[2];
    RunGrid(hole, [&](CEditableListCtrl& grid) {
        for (UINT message : {WM_VSCROLL, WM_HSCROLL}) {
            SCOPED_TRACE(message);
            OpenCell(grid, 1, 1);
            // Each pass types a different number, so the 4.00mm checked at the end can come only
            // from the horizontal scroll and not be left over from the vertical one.
            KvUiUser::TypeText(Editor(grid, kNumberEditor)->m_hWnd, message == WM_VSCROLL ? L"3" : L"4");
            grid.SendMessage(message, SB_LINEDOWN, 0);
            // Queued messages are run first, so that closing work posted during the scroll is
            // finished before the checks.
            KvDispatchPendingMessages();
            EXPECT_EQ(Editor(grid, kNumberEditor), nullptr);
            EXPECT_EQ(CWnd::GetFocus(), &grid);
        }
        // Scrolling counts as leaving the cell: the entry is stored, not dropped.
        EXPECT_EQ(grid.GetItemText(1, 1), CString(L"4.00mm"));
    });
    EXPECT_DOUBLE_EQ(Number(hole, 1, 1).m_value.value, 0.004);
}

TEST_F(EditableGridTest, ColumnDividersCannotBeDraggedOrDoubleClicked) {
    auto records = Records(1);
    RunGrid(*records[0], [&](CEditableListCtrl& grid) {
        CHeaderCtrl* header = grid.GetHeaderCtrl();
        // A nonzero answer to a begin-track notification stops the header from starting the drag.
        // The item click is the counterexample: it has to get 0, so a grid that answered 1 to
        // everything would fail.
        const std::pair<UINT, LRESULT> cases[] = {
            {HDN_BEGINTRACKW, 1}, {HDN_BEGINTRACKA, 1}, {HDN_DIVIDERDBLCLICKW, 1}, {HDN_ITEMCLICK, 0}};
        for (auto [code, answer] : cases) {
            // The notification is built by hand and sent to the grid as the header's parent, so no
            // mouse drag has to be simulated.
            NMHDR notice{header->m_hWnd, 0, code};
            EXPECT_EQ(grid.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notice)), answer) << code;
        }
    });
}

TEST_F(EditableGridTest, CompareButtonsOnlyInFindModeAndThePaintedRegionLeavesAnOpenEditorOut) {
    auto find = Records(1);
    CPageInfo& tap = *find[3];
    RunGrid(tap, [&](CEditableListCtrl& grid) {
        int buttons = 0;
        for (int r = 0; r < tap.m_rowCount; ++r)
            for (int c = 0; c < 3; ++c) {
                CCellInfo* cell = tap.GetCell(r, c);
                // Cells of other kinds have no button to measure, so only kind 1 is counted.
                if (cell->m_kind != 1) continue;
                ++buttons;
                ASSERT_NE(cell->m_compareButton->m_hWnd, nullptr);
                CRect rect, sub;
                cell->m_compareButton->GetWindowRect(&rect);
                grid.ScreenToClient(&rect);
                grid.GetSubItemRect(r, c, LVIR_BOUNDS, sub);
                EXPECT_EQ(rect, CRect(sub.left, sub.top, sub.left + 16, sub.bottom));
            }
        // Keeps the loop honest: without the count it would also pass if no cell had a button.
        EXPECT_EQ(buttons, 4);
        OpenCell(grid, 1, 1);
        CWnd* editor = Editor(grid, kNumberEditor);
        ASSERT_NE(editor, nullptr);
        // Forces a repaint now, with the editor open, so the region read below belongs to this
        // state.
        grid.Invalidate();
        grid.UpdateWindow();
        CRgn region, hole, overlap;
        // GetWindowRgn and CombineRgn copy into an existing region, so the targets are created
        // empty first.
        region.CreateRectRgn(0, 0, 0, 0);
        // ERROR would mean that the grid has no window region, leaving nothing to compare.
        ASSERT_NE(grid.GetWindowRgn(region), ERROR);
        CRect area;
        editor->GetClientRect(&area);
        // Goes through screen coordinates to express the editor's client area in the grid's own.
        editor->ClientToScreen(&area);
        grid.ScreenToClient(&area);
        hole.CreateRectRgnIndirect(&area);
        overlap.CreateRectRgn(0, 0, 0, 0);
        // NULLREGION means that the two areas share no pixel.
        EXPECT_EQ(overlap.CombineRgn(&region, &hole, RGN_AND), NULLREGION);
   
        static_cast<kvUIHoleWzdPage*>(grid.GetParent())->HideCompareButtons();
        EXPECT_FALSE(tap.GetCell(0, 2)->m_compareButton->IsWindowVisible());
    });
    auto modify = Records(2);
    RunGrid(*modify[3], [&](CEditableListCtrl& grid) {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                if (CCmpBtn* button = modify[3]->GetCell(r, c)->m_compareButton) {
                    // The button object may exist in modify mode, but it must not have been given
                    // a window.
                    EXPECT_EQ(button->m_hWnd, nullptr);
                }
        EXPECT_EQ(grid.GetItemCount(), 3);
    });
}

} // namespace
