// CCellInfo: one cell of the editable grid (CEditableListCtrl): its place, its kind, the
// key by which its record finds it (a host dimension name, or "EndCondition"), whether a
// click edits it, and how it edits itself (an in-place editor over the cell) and shows
// itself (its text). A cell of kind 1 owns a compare-mode button, whose window the grid
// creates in find mode. CRowInfo owns the cells of one grid row.
#pragma once

#include "model/modParam.h"
#include "mfc/kvmfc.h"

class CCmpBtn;
class CEditableListCtrl;
class CStringList;

class CCellInfo {
public:
    CCellInfo() = default;
    // Kind 1 also creates the compare button (not its window).
    CCellInfo(int row, int column, int imageIndex, int kind);
    CCellInfo(const CCellInfo&) = delete;
    CCellInfo& operator=(const CCellInfo&) = delete;
    virtual ~CCellInfo();

    // The setups of the three cell kinds; each kind stores only its own.
    virtual void SetupStatic(const CString&, int, int, int) {}
    virtual void SetupNumber(int, int, int, double, double, const modParam<double>&, int) {}
    // The cell takes over `entries`.
    virtual void SetupCombo(int, CStringList* entries, int, int, int, int, int);
    // Only an editable cell opens an editor; the grid is its parent.
    virtual void CreateEditor(const CRect& rect, CEditableListCtrl* grid) = 0;
    virtual CString GetText() = 0;
    // Run by the editor before it tells the grid.
    virtual int EndEdit() = 0;

    void SetupCommon(int row, int column, int imageIndex, int kind);
    void SetName(const CString& name) { m_name = name; }
    void HideCompareButton();

    int m_hasValue = 0;
    int m_editable = 1;
    int m_mode = 1;
    CCmpBtn* m_compareButton = nullptr;
    int m_kind = 0;
    int m_column = 0;
    int m_row = 0;
    int m_imageIndex = 0;
    CString m_name;
};

class CRowInfo {
public:
    CRowInfo() = default;
    // The row owns `cells` (an array from new[]) and each cell in it.
    CRowInfo(int cellCount, CCellInfo** cells) { SetCells(cellCount, cells); }
    CRowInfo(const CRowInfo&) = delete;
    CRowInfo& operator=(const CRowInfo&) = delete;
    virtual ~CRowInfo();

    void SetCells(int cellCount, CCellInfo** cells);
    // Null outside the row.
    CCellInfo* GetCell(int column) const {
        return m_cells && column >= 0 && column < m_cellCount ? m_cells[column] : nullptr;
    }

    CCellInfo** m_cells = nullptr;
    int m_cellCount = 0;
};
