// CComboCell: a grid cell that chooses one of its entries (the end condition) with a
// drop-down list over the cell. A selection outside the entries shows an empty text.
#pragma once

#include "ui/sheet/CCellInfo.h"

class CInPlaceList;

class CComboCell : public CCellInfo {
public:
    CComboCell() = default;
    // Takes over `entries`.
    CComboCell(int number, CStringList* entries, int row, int column, int imageIndex, int kind);
    ~CComboCell() override;

    void SetupCombo(int number, CStringList* entries, int row, int column, int imageIndex, int selection,
                    int kind) override;
    void CreateEditor(const CRect& rect, CEditableListCtrl* grid) override;
    CString GetText() override;
    int EndEdit() override { return 1; }

    CInPlaceList* m_editor = nullptr; // the open drop-down; it lets go of it when destroyed
    int m_selection = 0;
    CStringList* m_entries = nullptr;
    int m_number = 0;
};
