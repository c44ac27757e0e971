/*
 * Runs a drop-down over a grid cell from the making of its window to its own deletion. Closing the
 * list, Return and Escape all just move the focus to the grid, so the edit ends in one place, the
 * focus-loss handler.
 */
#include "ui/sheet/CInPlaceList.h"

#include "ui/sheet/CComboCell.h"

BEGIN_MESSAGE_MAP(CInPlaceList, CComboBox)
ON_WM_CREATE()
ON_WM_KILLFOCUS()
ON_WM_CHAR()
ON_CONTROL_REFLECT(CBN_CLOSEUP, &CInPlaceList::OnCloseUp)
END_MESSAGE_MAP()

CInPlaceList::CInPlaceList(int row, int column, CStringList*, int selection, CComboCell* cell)
    : m_cell(cell), m_row(row), m_column(column), m_selection(selection) {}

BOOL CInPlaceList::PreTranslateMessage(MSG* msg) {
    return DispatchEditorKeys(msg) ? TRUE : CComboBox::PreTranslateMessage(msg);
}

int CInPlaceList::OnCreate(LPCREATESTRUCT cs) {
    const int result = CComboBox::OnCreate(cs);
    if (result == -1) return result;
    m_created = true;
    if (CWnd* grid = GetParent()) SetFont(grid->GetFont(), TRUE);
    SetCurSel(m_selection);
    SetFocus();
    return result;
}

void CInPlaceList::OnKillFocus(CWnd* newWnd) {
    CComboBox::OnKillFocus(newWnd);
    if (!m_escape && m_cell) {
        CString text;
        GetWindowText(text);
        m_cell->m_selection = GetCurSel();
        NotifyEditEnded(*this, m_row, m_column, &text);
    }
    // Posted, so the window is not destroyed inside its own focus handler.
    PostMessage(WM_CLOSE);
}

void CInPlaceList::OnChar(UINT ch, UINT repeat, UINT flags) {
    if (ch != VK_RETURN && ch != VK_ESCAPE) {
        CComboBox::OnChar(ch, repeat, flags);
        return;
    }
    // Must be set before the focus moves, because OnKillFocus reads it.
    if (ch == VK_ESCAPE) m_escape = true;
    FocusGrid();
}

void CInPlaceList::OnCloseUp() {
    FocusGrid();
}

void CInPlaceList::FocusGrid() {
    if (CWnd* grid = GetParent()) grid->SetFocus();
}

void CInPlaceList::PostNcDestroy() {
    if (m_cell && m_cell->m_editor == this) m_cell->m_editor = nullptr;
    // After a failed creation the object stays with the code that made it.
    if (m_created) delete this;
}
