// CSliderCtrl: a slider (trackbar) with a range (0..100 after creation) and a position
// kept within it. Setting the range or the position tells nobody; a user's drag (the
// UI driver's MoveSlider) does: the parent hears WM_HSCROLL (WM_VSCROLL for TBS_VERT)
// with TB_THUMBTRACK, TB_THUMBPOSITION and TB_ENDTRACK, then NM_RELEASEDCAPTURE as
// the thumb is let go.
#pragma once

#include "mfc/Controls.h"

#define TBS_HORZ 0x0000
#define TBS_VERT 0x0002
// Scroll codes of a slider (the low word of WM_HSCROLL / WM_VSCROLL).
#define TB_THUMBPOSITION 4
#define TB_THUMBTRACK 5
#define TB_ENDTRACK 8

class CSliderCtrl : public CWnd {
    DECLARE_DYNAMIC(CSliderCtrl)

public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // A position outside a new range moves to its nearer end; redraw repaints.
    void SetRange(int minimum, int maximum, BOOL redraw = FALSE);
    void SetRangeMin(int minimum, BOOL redraw = FALSE);
    void SetRangeMax(int maximum, BOOL redraw = FALSE);
    void GetRange(int& minimum, int& maximum) const;
    int GetRangeMin() const;
    int GetRangeMax() const;
    // Kept within the range.
    void SetPos(int pos);
    int GetPos() const;
};
