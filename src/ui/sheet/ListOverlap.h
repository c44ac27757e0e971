// ListOverlap: the legacy-holes page's two-column parameter list. In find mode it puts a
// compare-mode button over the left edge of each of its first six rows; it draws grid
// lines and keeps its child windows out of its painted area.
#pragma once

#include "ui/sheet/CCmpBtn.h"

class ListOverlap : public CListCtrl {
public:
    static constexpr int kButtonCount = 6;

    // Only in find mode (1): all six buttons, stacked one row apart from the top of item
    // 0, whatever the number of rows; nothing without an item to place them by.
    void CreateCompareButtons(int unused, int mode);
    // The compare mode of row i's button (2 for a row without one).
    int GetCompareMode(int row) const { return row >= 0 && row < kButtonCount ? m_buttons[row].m_compareMode : 2; }

    CCmpBtn m_buttons[kButtonCount];

protected:
    void PreSubclassWindow() override;
    void OnPaint();

    DECLARE_MESSAGE_MAP()
};
