// CInPlaceStatic: a read-only text over a grid cell (CStaticCell::CreateStaticEditor);
// it ignores typing and closes when it loses the focus. Deletes itself once its
// window, made successfully, is destroyed.
#pragma once

#include "ui/sheet/InPlaceEditing.h"

class CCellInfo;

class CInPlaceStatic : public CStatic {
public:
    static constexpr UINT kControlId = kInPlaceStaticId;

    CInPlaceStatic(int row, int column, CCellInfo* cell) : m_cell(cell), m_row(row), m_column(column) {}

    BOOL PreTranslateMessage(MSG* msg) override;

    CCellInfo* m_cell;
    int m_row;
    int m_column;
    bool m_escape = false;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnKillFocus(CWnd* newWnd);
    afx_msg void OnChar(UINT, UINT, UINT) {}
    void PostNcDestroy() override;

    bool m_created = false;

    DECLARE_MESSAGE_MAP()
};
