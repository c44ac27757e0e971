/*
 * Keeps the ownership rules of a grid's cells: SetupCommon decides whether a cell has a compare
 * button, and SetCells frees a row's old cells before it takes the new ones.
 */
#include "ui/sheet/CCellInfo.h"

#include "ui/sheet/CCmpBtn.h"

namespace {
constexpr int kCompareKind = 1;
} // namespace

CCellInfo::CCellInfo(int row, int column, int imageIndex, int kind) {
    SetupCommon(row, column, imageIndex, kind);
}

CCellInfo::~CCellInfo() {
    delete m_compareButton;
}

void CCellInfo::SetupCombo(int, CStringList* entries, int, int, int, int, int) {
    // Only a choice cell keeps the entries it is handed.
    delete entries;
}

void CCellInfo::SetupCommon(int row, int column, int imageIndex, int kind) {
    m_row = row;
    m_column = column;
    m_imageIndex = imageIndex;
    m_kind = kind;
    // A repeated setup starts with a fresh button or none; deleting the null of a first setup does
    // nothing.
    delete m_compareButton;
    m_compareButton = kind == kCompareKind ? new CCmpBtn : nullptr;
}

void CCellInfo::HideCompareButton() {
    if (m_kind == kCompareKind && m_compareButton && m_compareButton->m_hWnd)
        m_compareButton->ShowWindow(SW_HIDE);
}

CRowInfo::~CRowInfo() {
    SetCells(0, nullptr);
}

void CRowInfo::SetCells(int cellCount, CCellInfo** cells) {
    for (int c = 0; c < m_cellCount && m_cells; ++c)
        delete m_cells[c];
    delete[] m_cells;
    m_cells = cells;
    // A null array forces the count to 0, whatever count was passed.
    m_cellCount = cells ? cellCount : 0;
}
