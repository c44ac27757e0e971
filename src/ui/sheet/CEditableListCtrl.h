// CEditableListCtrl: the hole-wizard pages' grid, a report list whose cells are the
// cells of a record (CPageInfo: rows of CRowInfo, cell c of a row in column c). The
// first click on a row selects it; a click on a cell of the focused row opens the
// cell's editor exactly over the cell, scrolling a partly hidden column into view
// first. After an edit the grid shows the cell's new text and lets the record update
// which cells are editable. In find mode numeric cells carry a compare button at their
// left edge. The columns cannot be resized; the grid draws its own grid lines and keeps
// its child windows out of its painted area. The record is not owned.
#pragma once

#include "mfc/kvmfc.h"

class CPageInfo;
class CCellInfo;

class CEditableListCtrl : public CListCtrl {
public:
    CEditableListCtrl() = default;
    explicit CEditableListCtrl(CPageInfo* record) : m_record(record) {}

    void SetPageInfo(CPageInfo* record) { m_record = record; }
    // The row under a client point (-1 for none) and, in report view, its column.
    int HitTestCell(CPoint point, int* column) const;
    // The cell's rectangle, its column scrolled into view when it lies outside the
    // client area; empty when the row cannot be shown or the column is missing or
    // narrower than 10 pixels.
    void GetCellRect(CRect& rect, int row, int column);
    // The windows of the compare buttons of all kind-1 cells, over the cells' left 16 pixels.
    void CreateCompareButtons();
    // The record's cell at (row, column); null outside it.
    CCellInfo* GetCell(int row, int column) const;

    CPageInfo* m_record = nullptr;

protected:
    void PreSubclassWindow() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnPaint();
    void OnEndLabelEdit(NMHDR* header, LRESULT* result);
    void OnBeginLabelEdit(NMHDR* header, LRESULT* result);

    void TakeFocusBeforeScrolling();

    DECLARE_MESSAGE_MAP()
};
