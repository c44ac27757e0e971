/*
 * Lets a grid cell pick one of a list of strings that it owns. SetupCombo stores the list and the
 * selected index, CreateEditor fills a drop-down from them, and GetText turns the index back into
 * a string.
 */
#include "ui/sheet/CComboCell.h"

#include "mfc/CStringList.h"
#include "ui/sheet/CEditableListCtrl.h"
#include "ui/sheet/CInPlaceList.h"

namespace {
constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | CBS_DROPDOWNLIST | CBS_DISABLENOSCROLL;
constexpr int kDroppedRows = 5;
constexpr int kExtentCells = 3;
} // namespace

CComboCell::CComboCell(int number, CStringList* entries, int row, int column, int imageIndex, int kind)
    : CCellInfo(row, column, imageIndex, kind), m_entries(entries), m_number(number) {}

CComboCell::~CComboCell() {
    // An editor still open must not call back into a destroyed cell.
    if (m_editor) m_editor->m_cell = nullptr;
    delete m_entries;
}

void CComboCell::SetupCombo(int number, CStringList* entries, int row, int column, int imageIndex,
                            int selection, int kind) {
    SetupCommon(row, column, imageIndex, kind);
    m_number = number;
    // Handing in the same list again must not free it, as it stays in use.
    if (entries != m_entries) delete m_entries;
    m_entries = entries;
    m_selection = selection;
}

void CComboCell::CreateEditor(const CRect& rect, CEditableListCtrl* grid) {
    if (!m_editable || !grid) return;
    auto* editor = new CInPlaceList(m_row, m_column, m_entries, m_selection, this);
    CRect dropped = rect;
    // A combo's creation height includes its dropped list: a cell 20 pixels high gives 20 + 5 * 20
    // = 120.
    dropped.bottom += kDroppedRows * rect.Height();
    if (!editor->Create(kListStyle, dropped, grid, CInPlaceList::kControlId)) {
        delete editor;
        return;
    }
    m_editor = editor;
    // Index -1 sets the height of the closed field, which then matches the cell.
    editor->SetItemHeight(-1, rect.Height());
    editor->SetHorizontalExtent(kExtentCells * rect.Width());
    if (m_entries)
        for (POSITION p = m_entries->GetHeadPosition(); p;)
            editor->AddString(m_entries->GetNext(p));
    editor->SetCurSel(m_selection);
}

CString CComboCell::GetText() {
    if (!m_entries || m_selection < 0 || m_selection >= m_entries->GetCount()) return CString();
    return m_entries->GetAt(m_entries->FindIndex(m_selection));
}
