// CInPlaceList: the drop-down list a choice cell opens over itself. Choosing an entry
// closes it; losing the focus ends the edit: the cell takes the selection and the grid
// its text. Return and Escape hand the focus back to the grid, Escape discarding the
// choice. Deletes itself once its window, made successfully, is destroyed.
#pragma once

#include "ui/sheet/InPlaceEditing.h"

class CComboCell;

class CInPlaceList : public CComboBox {
public:
    static constexpr UINT kControlId = kInPlaceListId;

    // The entries are added by the cell once the window exists.
    CInPlaceList(int row, int column, CStringList* entries, int selection, CComboCell* cell);

    BOOL PreTranslateMessage(MSG* msg) override;

    CComboCell* m_cell;
    int m_row;
    int m_column;
    int m_selection;
    bool m_escape = false;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnKillFocus(CWnd* newWnd);
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    void OnCloseUp();
    void PostNcDestroy() override;
    void FocusGrid();

    bool m_created = false;

    DECLARE_MESSAGE_MAP()
};
