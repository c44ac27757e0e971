// The slider control over its window record.
#include "mfc/CSliderCtrl.h"

#include "mfc/KvWndState.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)

namespace {
// Looks the record up anew from the window handle on every call. The methods below take a null
// result as "no control": setters do nothing and getters answer 0.
KvWndState* State(const CWnd* wnd) {
    return wnd ? KvWndFind(wnd->m_hWnd) : nullptr;
}

// The limits may be stored in reverse order, and std::clamp needs low <= high, hence min and max.
// With limits 100 and 0, position 120 becomes 100.
int Clamp(const KvWndState* s, int pos) {
    return std::clamp(pos, std::min(s->rangeLower, s->rangeUpper), std::max(s->rangeLower, s->rangeUpper));
}
} // namespace

BOOL CSliderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(TRACKBAR_CLASS, L"", style, rect, parent, id);
}

void CSliderCtrl::SetRange(int minimum, int maximum, BOOL redraw) {
    KvWndState* s = State(this);
    if (!s) return;
    s->rangeLower = minimum;
    s->rangeUpper = maximum;
    // Must follow the two assignments, because Clamp reads the limits from the record.
    s->pos = Clamp(s, s->pos);
    if (redraw) Invalidate();
}

void CSliderCtrl::SetRangeMin(int minimum, BOOL redraw) {
    // Going through SetRange with the other limit unchanged also pulls the position back into
    // range.
    SetRange(minimum, GetRangeMax(), redraw);
}

void CSliderCtrl::SetRangeMax(int maximum, BOOL redraw) {
    SetRange(GetRangeMin(), maximum, redraw);
}

void CSliderCtrl::GetRange(int& minimum, int& maximum) const {
    KvWndState* s = State(this);
    minimum = s ? s->rangeLower : 0;
    maximum = s ? s->rangeUpper : 0;
}

int CSliderCtrl::GetRangeMin() const {
    KvWndState* s = State(this);
    return s ? s->rangeLower : 0;
}

int CSliderCtrl::GetRangeMax() const {
    KvWndState* s = State(this);
    return s ? s->rangeUpper : 0;
}

void CSliderCtrl::SetPos(int pos) {
    if (KvWndState* s = State(this)) s->pos = Clamp(s, pos);
}

int CSliderCtrl::GetPos() const {
    KvWndState* s = State(this);
    return s ? s->pos : 0;
}
