// The command sheet's controls and its two layouts: compact (pages and the button
// column) and full (the found-feature list and the status bar below, resizable).
#include "ui/sheet/CMyPropertySheet.h"

#include "addin/nrResourceGuard.h"
#include "lists/nrFeatureList.h"
#include "model/TextLookup.h"
#include "ui/sheet/MyListCtrl.h"
#include "ui/sheet/SheetGlobals.h"

#include <algorithm>
#include <cmath>

namespace {

// Used for the size-only calls in CreateControls: the 0, 0 position is ignored, and neither
// stacking order nor activation changes.
constexpr UINT kResizeFlags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
constexpr DWORD kReportListStyle = 0x10810009; // visible, border, tab stop, report, always show selection
constexpr DWORD kStatusStyle = 0x50000103;    // child, visible, bottom, size grip
constexpr DWORD kProgressStyle = 0x50000001;  // child, visible, smooth
// The list and status bar lie this far below the compact window, as parts of its height.
constexpr double kFullExtra = 0.94;

int Trunc(double value) {
    return static_cast<int>(value);
}

int Ceil(double value) {
    return static_cast<int>(std::ceil(value));
}

// The caption is a string resource id, and top is a fraction of the sheet's window height.
struct ButtonPlace {
    int id;
    UINT caption;
    double top;
};
// The order must match the array of button members in CreateControls, which pairs the two by
// index; a swap would give a member another button's id and caption.
const ButtonPlace kButtons[] = {
    {CMyPropertySheet::kRunId, 2846, 0.1157},     {CMyPropertySheet::kStopId, 2847, 0.2456},
    {CMyPropertySheet::kRefreshId, 2848, 0.3754}, {IDHELP, 2849, 0.5052},
    {IDCLOSE, 2868, 0.6351},
};

} // namespace

// Builds the button column right of the pages, then the list and status bar below them. The list
// and progress bar objects must already exist, as just their windows are made here; the buttons
// and the status bar are also allocated here.
void CMyPropertySheet::CreateControls() {
    CRect window;
    GetWindowRect(&window);
    const int width = window.Width();
    const int height = window.Height();
    CFont* font = GetFont();
    CDC* dc = GetDC();
    // Captions are measured in the font the buttons will use. The old font must go back into the
    // DC before its release.
    CFont* oldFont = dc && font ? dc->SelectObject(font) : nullptr;
    int widest = 0;
    for (const ButtonPlace& place : kButtons)
        if (dc) widest = std::max(widest, static_cast<int>(dc->GetTextExtent(LoadResString(place.caption)).cx));
    const int buttonWidth = widest + 4;
    const int buttonHeight = Trunc(height * 0.1018);
    // Makes room for the column plus a margin of 4 percent: a 400 wide window with 60 wide buttons
    // becomes 478 wide.
    SetWindowPos(nullptr, 0, 0, Trunc((width + buttonWidth) * 1.04), height, kResizeFlags);

    CButton** buttons[] = {&m_runButton, &m_stopButton, &m_refreshButton, &m_helpButton, &m_closeButton};
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        const ButtonPlace& place = kButtons[i];
        CButton* button = new CButton;
        *buttons[i] = button;
        // The window width from before the widening is the left edge. At a height of 505, Run
        // spans 58 to 109.
        const CRect rect(width, Trunc(place.top * height), width + buttonWidth,
                         Trunc(place.top * height + buttonHeight));
        button->Create(LoadResString(place.caption), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, rect, this,
                       static_cast<UINT>(place.id));
        if (font) button->SetFont(font);
    }
    if (dc) {
        if (oldFont) dc->SelectObject(oldFont);
        ReleaseDC(dc);
    }
    m_refreshButton->EnableWindow(FALSE);
    m_stopButton->EnableWindow(FALSE);
    m_controlsCreated = 1;

    CRect compact;
    GetWindowRect(&compact);
    const int width2 = compact.Width();
    const int height2 = compact.Height();
    // Equal sizes in m_lastFullRect and m_compactRect tell LayoutControls that no full layout has
    // been applied yet.
    m_compactRect = m_lastFullRect = m_workRect = m_fullRect = compact;
    // A compact height of 505 gains 475 (474.7 rounded up), so the full window is 980 high and
    // holds a list from 454 to 858.
    m_fullRect.bottom += Ceil(height2 * kFullExtra);
    SetWindowPos(nullptr, 0, 0, width2, height2 + Ceil(height2 * kFullExtra), kResizeFlags);

    m_listRect = CRect(Trunc(0.017 * width2), Trunc(0.9 * height2), Trunc(0.964 * width2), Trunc(1.7 * height2));
    m_listCtrl->Create(kReportListStyle, m_listRect, this, kListId);
    m_listCtrl->SetExtendedStyle(m_listCtrl->GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    if (font) m_listCtrl->SetFont(font);

    // This top lies below even the full window, which does no harm: a bottom-aligned status bar
    // places itself along its parent's lower edge.
    m_statusRect = CRect(Trunc(0.05 * width2), Trunc(2.1 * height2), Trunc(0.35 * width2), Trunc(2.9 * height2));
    m_statusBar = new CStatusBarCtrl;
    g_statusBar = m_statusBar;
    m_statusBar->Create(kStatusStyle, m_statusRect, this, kStatusBarId);
    // The first part ends at half the width, and -1 stretches the second to the right edge. The
    // progress bar is a child of the status bar and fills that second part.
    int parts[2] = {width2 / 2, -1};
    m_statusBar->SetParts(2, parts);

    CRect pane;
    m_statusBar->GetRect(1, &pane);
    m_progressBar->Create(kProgressStyle, pane, m_statusBar, kProgressId);
    m_progressBar->SetRange(0, 100);
    m_progressBar->SetPos(0);
    g_progressBar = m_progressBar;
}

// Applies the layout named by m_nextLayoutCompact and then flips the flag, so repeated calls
// alternate. To get a particular layout, set the flag before the call.
void CMyPropertySheet::LayoutControls() {
    if (!GetSafeHwnd()) return;
    // While this is false, OnSize does not shift the controls and OnGetMinMaxInfo sets no minimum,
    // so the moves below are not taken for resizing by the user.
    m_layoutValid = false;
    GetWindowRect(&m_workRect);
    m_fullRect = m_workRect;
    if (m_nextLayoutCompact) {
        // The width stays and the height returns to the compact one. OnSize leaves m_lastFullRect
        // alone here, which keeps the size for the next full layout.
        m_workRect = CRect(m_workRect.left, m_workRect.top, m_workRect.left + m_workRect.Width(),
                           m_workRect.top + m_compactRect.Height());
        MoveWindow(&m_workRect, TRUE);
        if (m_statusBar && m_statusBar->GetSafeHwnd()) m_statusBar->ShowWindow(SW_HIDE);
        ModifyStyle(WS_THICKFRAME, 0);
    } else {
        // The first full layout extends the current window by the extra height; later ones restore
        // the last full size, including what the user dragged it to.
        if (m_lastFullRect.Width() == m_compactRect.Width() && m_lastFullRect.Height() == m_compactRect.Height())
            m_fullRect.bottom += Ceil(m_compactRect.Height() * kFullExtra);
        else
            m_fullRect = CRect(m_fullRect.left, m_fullRect.top, m_fullRect.left + m_lastFullRect.Width(),
                               m_fullRect.top + m_lastFullRect.Height());
        MoveWindow(&m_fullRect, TRUE);
        if (m_listCtrl->GetSafeHwnd())
            m_listCtrl->SetWindowPos(nullptr, m_listRect.left, m_listRect.top, m_listRect.Width(),
                                     m_listRect.Height(), SWP_NOZORDER);
        if (m_statusBar && m_statusBar->GetSafeHwnd()) {
            m_statusBar->SetWindowPos(nullptr, m_statusRect.left, m_statusRect.top, m_statusRect.Width(),
                                      m_statusRect.Height(), SWP_NOZORDER);
            m_statusBar->ShowWindow(SW_SHOW);
        }
        ModifyStyle(0, WS_THICKFRAME);
    }
    // The flip must follow MoveWindow, because OnSize reads the flag during the move to decide
    // whether to record the full size.
    m_nextLayoutCompact = !m_nextLayoutCompact;
    m_layoutValid = true;
}

void CMyPropertySheet::OnSize(UINT type, int cx, int cy) {
    CPropertySheet::OnSize(type, cx, cy);
    CRect window;
    GetWindowRect(&window);
    if (!m_layoutValid) {
        // A full layout being applied: its size is the one to follow.
        if (!m_nextLayoutCompact) m_lastFullRect = window;
        return;
    }
    // The change since the last recorded size drives the controls: growing from 500 x 980 to 520 x
    // 1000 adds 20 to the list's right and bottom edges and shifts the status rectangle by the
    // same amounts.
    const int dx = window.Width() - m_lastFullRect.Width();
    const int dy = window.Height() - m_lastFullRect.Height();
    if (m_listCtrl && m_listCtrl->GetSafeHwnd()) {
        m_listRect.right += dx;
        m_listRect.bottom += dy;
        m_listCtrl->MoveWindow(&m_listRect);
    }
    m_statusRect.OffsetRect(dx, dy);
    if (m_statusBar && m_statusBar->GetSafeHwnd()) {
        m_statusBar->MoveWindow(&m_statusRect);
        // The parts do not follow the new width by themselves, so the split is set again before
        // the progress bar is fitted to its pane.
        int parts[2] = {window.Width() / 2, -1};
        m_statusBar->SetParts(2, parts);
        CRect pane;
        m_statusBar->GetRect(1, &pane);
        if (m_progressBar && m_progressBar->GetSafeHwnd()) m_progressBar->MoveWindow(&pane);
    }
    m_lastFullRect = window;
}

void CMyPropertySheet::OnGetMinMaxInfo(MINMAXINFO* info) {
    if (!info) return;
    if (m_layoutValid)
        info->ptMinTrackSize = POINT{m_minimumRect.Width(), m_minimumRect.Height()};
    else
        info->ptMinTrackSize = POINT{0, 0};
}

// Sets the columns for the active page, then switches the layout through LayoutControls, so a
// second call flips it back. The list ends up disabled.
void CMyPropertySheet::RefreshForActivePage() {
    SetActiveWindow();
    if (!IsSimplifyPageActive()) {
        if (nrFeatureList* list = GetCurrentList()) list->SetUpColumns(m_listCtrl);
    } else {
        SetupListColumns(m_assemblyMode);
    }
    LayoutControls();
    if (m_listCtrl->GetSafeHwnd()) m_listCtrl->EnableWindow(FALSE);
}

void CMyPropertySheet::SetupListColumns(bool assembly) {
    if (!m_listCtrl->GetSafeHwnd()) return;
    nrResourceGuard resources;
    // DeleteColumn fails once no column is left, which ends the loop.
    while (m_listCtrl->DeleteColumn(0)) {
    }
    static const UINT kPartColumns[] = {2999, 3003, 3000, 3001, 3002, 2712};
    // Must equal the number of columns inserted below, as it sets their shared width: a 482 wide
    // list gives 80 for six columns and 68 for seven.
    const int count = assembly ? 7 : 6;
    CRect rect;
    m_listCtrl->GetWindowRect(&rect);
    const int width = rect.Width() / count;
    int column = 0;
    if (assembly) m_listCtrl->InsertColumn(column++, LoadResString(3033), LVCFMT_LEFT, width);
    for (UINT id : kPartColumns)
        m_listCtrl->InsertColumn(column++, LoadResString(id), LVCFMT_LEFT, width);
}
