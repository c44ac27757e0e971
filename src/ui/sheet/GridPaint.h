// What the hole-wizard grids share when they paint: grid lines over a report list and a
// window region that leaves the list's visible child windows (editors, compare
// buttons) out of its painted area.
#pragma once

#include "mfc/kvmfc.h"

// Vertical lines at the right edge of each column from the header down to the bottom of
// row `rowCount - 1` (only to the header without rows); horizontal lines under the
// first rows, at most a page and at most `rowCount`.
void DrawGridLines(CListCtrl& list, CDC& dc, int rowCount);

// The client rectangle grown by 36 pixels, without the client areas of the visible
// children whose centre lies inside the list (at most kMaxExcludedChildren of them);
// set with redraw only when it differs from the list's current region.
void ExcludeChildWindows(CListCtrl& list);
constexpr int kMaxExcludedChildren = 256;
