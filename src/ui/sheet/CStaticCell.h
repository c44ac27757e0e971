// CStaticCell: a grid cell that only shows a text (a row caption, or nothing).
#pragma once

#include "ui/sheet/CCellInfo.h"

class CStaticCell : public CCellInfo {
public:
    CStaticCell() = default;
    CStaticCell(int row, int column, int imageIndex, int kind) : CCellInfo(row, column, imageIndex, kind) {}

    void SetupStatic(const CString& text, int row, int column, int imageIndex) override;
    void CreateEditor(const CRect&, CEditableListCtrl*) override {}
    CString GetText() override { return m_text; }
    int EndEdit() override { return -1; }
    // A read-only text over the cell.
    void CreateStaticEditor(const CRect& rect, CEditableListCtrl* grid);

    CString m_text;
};
