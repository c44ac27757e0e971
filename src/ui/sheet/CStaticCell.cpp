#include "ui/sheet/CStaticCell.h"

#include "ui/sheet/CEditableListCtrl.h"
#include "ui/sheet/CInPlaceStatic.h"

void CStaticCell::SetupStatic(const CString& text, int row, int column, int imageIndex) {
    SetupCommon(row, column, imageIndex, 0);
    m_text = text;
}

void CStaticCell::CreateStaticEditor(const CRect& rect, CEditableListCtrl* grid) {
    auto* editor = new CInPlaceStatic(m_row, m_column, this);
    // The editor deletes itself with its window; a window that was not made leaves it to us.
    if (!editor->Create(m_text, WS_CHILD | WS_VISIBLE | WS_BORDER, rect, grid, CInPlaceStatic::kControlId))
        delete editor;
}
