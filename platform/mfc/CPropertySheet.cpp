// Property sheets and pages over dialog windows and a tab control.
#include "mfc/CPropertySheet.h"

#include "mfc/AfxResources.h"
#include "mfc/KvWndState.h"
#include "win/UiDriver.h"
#include "win/kvwin.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

BEGIN_MESSAGE_MAP(CPropertyPage, CDialog)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
ON_MESSAGE(WM_INITDIALOG, &CPropertySheet::HandleInitDialog)
END_MESSAGE_MAP()

namespace {
// These are added directly to the templates' cx and cy, so they are in the same unit as the page
// templates.
const int kMargin = 7;
const int kTabHeight = 20;
const int kButtonWidth = 50;
const int kButtonHeight = 14;
const int kButtonGap = 4;

std::wstring LoadText(UINT id) {
    std::wstring text;
    if (id) KvModuleString(AfxGetResourceHandle(), id, text);
    return text;
}
} // namespace

// --- Pages ---

CPropertyPage::CPropertyPage() : m_psp{} {
    m_psp.dwSize = sizeof(m_psp);
}

CPropertyPage::CPropertyPage(UINT templateId, UINT captionId) : CPropertyPage() {
    Construct(templateId, captionId);
}

void CPropertyPage::Construct(UINT templateId, UINT captionId) {
    m_nIDTemplate = templateId;
    m_nIDHelp = templateId;
    m_psp.pszTemplate = templateId;
    // pszTitle points into m_strCaption's buffer, so a change to the caption must set it again.
    // Without a caption id the flag stays clear and KvTitle uses the template's caption.
    if (captionId) {
        m_strCaption = LoadText(captionId).c_str();
        m_psp.dwFlags |= PSP_USETITLE;
        m_psp.pszTitle = m_strCaption;
    }
}

CString CPropertyPage::KvTitle() const {
    if ((m_psp.dwFlags & PSP_USETITLE) && m_psp.pszTitle) return CString(m_psp.pszTitle);
    const KvDialogTemplate* tmpl = KvFindModuleDialogTemplate(AfxGetResourceHandle(), m_nIDTemplate);
    return tmpl && tmpl->caption ? CString(tmpl->caption) : CString();
}

// Creates the page's window when the page is first activated, and succeeds at once if it exists.
// The sheet's window must exist by then, as it is the parent.
BOOL CPropertyPage::KvCreatePage(CPropertySheet* sheet) {
    if (m_hWnd) return TRUE;
    const KvDialogTemplate* tmpl = KvFindModuleDialogTemplate(AfxGetResourceHandle(), m_nIDTemplate);
    if (!tmpl || !sheet || !sheet->m_hWnd) return FALSE;
    m_pKvSheet = sheet;
    m_bFirstSetActive = TRUE;
    // Style and position are changed in a copy, which leaves the module's template as it was.
    // WS_VISIBLE is removed so that KvActivate decides when the page appears.
    KvDialogTemplate page = *tmpl;
    page.style &= ~static_cast<DWORD>(WS_VISIBLE);
    page.x = kMargin + 4;
    page.y = kMargin + kTabHeight;
    return KvCreateFromTemplate(page, sheet->m_hWnd, true);
}

// The first activation after the window is created skips the transfer; later ones refresh the
// controls from the members.
BOOL CPropertyPage::OnSetActive() {
    if (m_bFirstSetActive)
        m_bFirstSetActive = FALSE;
    else
        UpdateData(FALSE);
    return TRUE;
}

// Moves the controls' values into the members; FALSE from a failed transfer keeps the page active
// and stops KvApply.
BOOL CPropertyPage::OnKillActive() {
    return UpdateData(TRUE);
}
void CPropertyPage::OnOK() {}
void CPropertyPage::OnCancel() {}

BOOL CPropertyPage::OnApply() {
    OnOK();
    m_bKvModified = FALSE;
    return TRUE;
}

void CPropertyPage::OnReset() {
    OnCancel();
}
BOOL CPropertyPage::OnQueryCancel() {
    return TRUE;
}

void CPropertyPage::SetModified(BOOL changed) {
    m_bKvModified = changed;
    if (m_pKvSheet && m_pKvSheet->m_hWnd) {
        HWND apply = ::GetDlgItem(m_pKvSheet->m_hWnd, ID_APPLY_NOW);
        if (apply) ::EnableWindow(apply, changed ? TRUE : FALSE);
    }
}

void CPropertyPage::CancelToClose() {
    if (!m_pKvSheet || !m_pKvSheet->m_hWnd) return;
    if (HWND ok = ::GetDlgItem(m_pKvSheet->m_hWnd, IDOK)) ::SetWindowTextW(ok, L"Close");
    if (HWND cancel = ::GetDlgItem(m_pKvSheet->m_hWnd, IDCANCEL)) ::EnableWindow(cancel, FALSE);
}

// --- Sheets ---

CPropertySheet::CPropertySheet() : m_psh{} {
    m_psh.dwSize = sizeof(m_psh);
}

CPropertySheet::CPropertySheet(UINT captionId, CWnd* parent, UINT selectPage) : CPropertySheet() {
    Construct(captionId, parent, selectPage);
}

CPropertySheet::CPropertySheet(LPCTSTR caption, CWnd* parent, UINT selectPage) : CPropertySheet() {
    Construct(caption, parent, selectPage);
}

CPropertySheet::~CPropertySheet() {
    if (m_hWnd && CWnd::FromHandlePermanent(m_hWnd) == this) DestroyWindow();
}

void CPropertySheet::Construct(UINT captionId, CWnd* parent, UINT selectPage) {
    Construct(LoadText(captionId).c_str(), parent, selectPage);
}

void CPropertySheet::Construct(LPCTSTR caption, CWnd* parent, UINT selectPage) {
    m_strCaption = caption ? caption : L"";
    m_psh.pszCaption = m_strCaption;
    m_pParentWnd = parent;
    m_psh.hwndParent = parent ? parent->m_hWnd : nullptr;
    // The start page is stored unchecked; OnInitDialog falls back to page 0 if it is out of range.
    m_psh.nStartPage = selectPage;
}

// Null and duplicate pages are ignored, and the sheet does not delete its pages. Tab i must stand
// for m_pages[i]: a page added to a live sheet gets its tab at the end, and its window on first
// activation.
void CPropertySheet::AddPage(CPropertyPage* page) {
    if (!page || std::find(m_pages.begin(), m_pages.end(), page) != m_pages.end()) return;
    m_pages.push_back(page);
    m_psh.nPages = static_cast<UINT>(m_pages.size());
    page->m_pKvSheet = this;
    if (CTabCtrl* tab = GetTabControl()) tab->InsertItem(tab->GetItemCount(), page->KvTitle());
}

void CPropertySheet::RemovePage(CPropertyPage* page) {
    // A page that is not in the sheet gives index -1, which the overload below rejects.
    RemovePage(GetPageIndex(page));
}

void CPropertySheet::RemovePage(int index) {
    if (index < 0 || index >= GetPageCount()) return;
    CPropertyPage* page = m_pages[index];
    const bool wasActive = index == m_nActive;
    m_pages.erase(m_pages.begin() + index);
    m_psh.nPages = static_cast<UINT>(m_pages.size());
    if (CTabCtrl* tab = GetTabControl()) tab->DeleteItem(index);
    if (page->m_hWnd) page->DestroyWindow();
    page->m_pKvSheet = nullptr;
    // Keeps m_nActive on the same page: with page 3 active, removing page 1 leaves it at 2.
    if (m_nActive > index) --m_nActive;
    if (wasActive) {
        // Must precede KvActivate, which returns early when asked for the index already active.
        // With three pages, removing active page 1 activates the page now at 1; removing active
        // page 2 activates 1 as well.
        m_nActive = -1;
        // The page that took the removed one's place, or the new last page.
        if (m_hWnd && !m_pages.empty()) KvActivate(std::min(index, GetPageCount() - 1), false);
    }
}

int CPropertySheet::GetPageCount() const {
    return static_cast<int>(m_pages.size());
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
    return index >= 0 && index < GetPageCount() ? m_pages[index] : nullptr;
}

int CPropertySheet::GetPageIndex(CPropertyPage* page) const {
    auto it = std::find(m_pages.begin(), m_pages.end(), page);
    return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

// Before the window exists the start page stands in for the active one; afterwards -1 means that
// no page is active.
int CPropertySheet::GetActiveIndex() const {
    if (!m_hWnd) return static_cast<int>(m_psh.nStartPage);
    return m_nActive;
}

CPropertyPage* CPropertySheet::GetActivePage() const {
    return GetPage(GetActiveIndex());
}

BOOL CPropertySheet::SetActivePage(int index) {
    if (index < 0 || index >= GetPageCount()) return FALSE;
    if (!m_hWnd) {
        m_psh.nStartPage = static_cast<UINT>(index);
        return TRUE;
    }
    return KvActivate(index, true);
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* page) {
    return SetActivePage(GetPageIndex(page));
}

// Switches pages in an order that lets a failure leave the old page showing: ask the old page,
// create the new one, and only then hide the old. askActive is false when the old page has already
// been asked or there is none to ask.
BOOL CPropertySheet::KvActivate(int index, bool askActive) {
    if (index < 0 || index >= GetPageCount()) return FALSE;
    if (index == m_nActive) return TRUE;
    CPropertyPage* old = GetPage(m_nActive);
    if (askActive && old && old->m_hWnd && !old->OnKillActive()) return FALSE;
    CPropertyPage* page = m_pages[index];
    if (!page->KvCreatePage(this)) return FALSE;
    // Creating the page can run page code that destroys the sheet, so the handle is tested again.
    if (!m_hWnd) return FALSE;
    if (old && old->m_hWnd) old->ShowWindow(SW_HIDE);
    // Set before OnSetActive so that GetActivePage answers the new page inside it.
    m_nActive = index;
    if (CTabCtrl* tab = GetTabControl()) tab->SetCurSel(index);
    page->ShowWindow(SW_SHOW);
    page->OnSetActive();
    return TRUE;
}

void CPropertySheet::SetTitle(LPCTSTR title, UINT style) {
    // Built in a local first, so title may point into m_strCaption. With PSH_PROPTITLE the title
    // "Disk" becomes "Properties for Disk".
    CString text = title ? title : L"";
    if (style & PSH_PROPTITLE) text = CString(L"Properties for ") + text;
    m_strCaption = text;
    m_psh.pszCaption = m_strCaption;
    if (m_hWnd) SetWindowText(m_strCaption);
}

CTabCtrl* CPropertySheet::GetTabControl() const {
    return m_hWnd ? static_cast<CTabCtrl*>(GetDlgItem(AFX_IDC_TAB_CONTROL)) : nullptr;
}

BOOL CPropertySheet::KvCreateSheet(HWND parent, DWORD style, DWORD exStyle) {
    // The sheet is as large as its largest page, plus the tab and the buttons.
    int width = 0, height = 0;
    const KvDialogTemplate* fontSource = nullptr;
    for (CPropertyPage* page : m_pages) {
        const KvDialogTemplate* tmpl =
            KvFindModuleDialogTemplate(AfxGetResourceHandle(), page->m_nIDTemplate);
        if (!tmpl) continue;
        width = std::max(width, tmpl->cx);
        height = std::max(height, tmpl->cy);
        if (!fontSource && tmpl->fontName && tmpl->fontSize) fontSource = tmpl;
    }
    // For a largest page of 200 by 100 the sheet is 222 by 159. The tab control spans x 7 to 215
    // and y 7 to 131, the page sits at 11, 27, and the buttons start at y 138.
    const int sheetWidth = width + 2 * kMargin + 8;
    const int sheetHeight = height + kTabHeight + 2 * kMargin + 4 + kButtonHeight + kMargin;
    if (!CreateEx(exStyle, WC_DIALOG, m_strCaption, style & ~static_cast<DWORD>(WS_VISIBLE), 0, 0, sheetWidth,
                  sheetHeight, parent, 0))
        return FALSE;
    // Kept in a local because handlers run by WM_INITDIALOG can destroy the window, after which
    // m_hWnd can no longer be relied on.
    HWND self = m_hWnd;
    m_kvFont.DeleteObject();
    // CreatePointFont takes tenths of a point: size 8 is passed as 80.
    if (fontSource) m_kvFont.CreatePointFont(fontSource->fontSize * 10, fontSource->fontName);
    HFONT font = m_kvFont.m_hObject ? static_cast<HFONT>(m_kvFont.m_hObject)
                                    : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    ::SendMessageW(self, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    HWND tab =
        ::CreateWindowExW(0, WC_TABCONTROL, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, kMargin, kMargin,
                          width + 8, height + kTabHeight + 4, self, AFX_IDC_TAB_CONTROL, nullptr, nullptr);
    ::SendMessageW(tab, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    struct ButtonInfo {
        UINT id;
        LPCWSTR text;
        bool present;
    };
    const ButtonInfo buttons[] = {{IDOK, L"OK", true},
                                  {IDCANCEL, L"Cancel", true},
                                  {ID_APPLY_NOW, L"&Apply", !(m_psh.dwFlags & PSH_NOAPPLYNOW)},
                                  {IDHELP, L"Help", (m_psh.dwFlags & PSH_HASHELP) != 0}};
    int right = sheetWidth - kMargin;
    const int top = sheetHeight - kMargin - kButtonHeight;
    std::vector<const ButtonInfo*> shown;
    for (const ButtonInfo& b : buttons) {
        if (b.present) shown.push_back(&b);
    }
    // Buttons are placed from the right edge leftwards, so an absent one leaves no gap. On a sheet
    // 222 wide, with Apply but no Help, the left edges are Apply 165, Cancel 111 and OK 57.
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        const ButtonInfo& b = **it;
        HWND button = ::CreateWindowExW(
            0, WC_BUTTON, b.text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | (b.id == IDOK ? BS_DEFPUSHBUTTON : 0),
            right - kButtonWidth, top, kButtonWidth, kButtonHeight, self, b.id, nullptr, nullptr);
        ::SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        right -= kButtonWidth + kButtonGap;
    }
    // Nothing to apply yet.
    if (HWND apply = ::GetDlgItem(self, ID_APPLY_NOW)) ::EnableWindow(apply, FALSE);
    ::SendMessageW(self, WM_INITDIALOG, 0, 0);
    if (!IsWindow(self)) return FALSE;
    // The sheet was created hidden and is shown only now, with its first page in place; a dialog
    // ended during initialisation stays hidden.
    if ((style & WS_VISIBLE) && !KvWndFind(self)->dialogEnded) ::ShowWindow(self, SW_SHOW);
    return TRUE;
}

LRESULT CPropertySheet::HandleInitDialog(WPARAM, LPARAM) {
    return OnInitDialog();
}

BOOL CPropertySheet::OnInitDialog() {
    CTabCtrl* tab = GetTabControl();
    if (tab) {
        tab->DeleteAllItems();
        for (CPropertyPage* page : m_pages)
            tab->InsertItem(tab->GetItemCount(), page->KvTitle());
    }
    // Forgets the active page of an earlier showing; otherwise KvActivate could take the start
    // page as already active and not create it.
    m_nActive = -1;
    int start = static_cast<int>(m_psh.nStartPage);
    if (start < 0 || start >= GetPageCount()) start = 0;
    if (!m_pages.empty()) KvActivate(start, false);
    if (m_bModeless) {
        // The buttons are hidden rather than left out, so lookups by id still find them.
        for (UINT id : {static_cast<UINT>(IDOK), static_cast<UINT>(IDCANCEL), static_cast<UINT>(ID_APPLY_NOW),
                        static_cast<UINT>(IDHELP)}) {
            if (HWND b = ::GetDlgItem(m_hWnd, static_cast<int>(id))) ::ShowWindow(b, SW_HIDE);
        }
    }
    return TRUE;
}

BOOL CPropertySheet::Create(CWnd* parent, DWORD style, DWORD exStyle) {
    if (style == static_cast<DWORD>(-1))
        style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
    // Set before KvCreateSheet because OnInitDialog reads it to hide the buttons.
    m_bModeless = TRUE;
    m_psh.dwFlags |= PSH_MODELESS;
    m_pParentWnd = parent;
    return KvCreateSheet(parent ? parent->m_hWnd : nullptr, style, exStyle);
}

INT_PTR CPropertySheet::DoModal() {
    // A sheet that already has a window, modal or modeless, is refused with -1, the same answer as
    // a failed creation.
    if (m_hWnd) return -1;
    m_bModeless = FALSE;
    KvModalOwnerScope owner(m_pParentWnd);
    if (!KvCreateSheet(owner.Owner(), WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE, 0))
        return -1;
    return KvRunModalWindow(m_hWnd, 0);
}

void CPropertySheet::EndDialog(int result) {
    KvEndModalWindow(m_hWnd, result);
}

// Only the active page needs the OnKillActive check here, since a normal switch asks the page
// being left. Pages never activated have no window and are skipped. Pages apply in order: if page
// 2 refuses, pages 0 and 1 have already applied.
BOOL CPropertySheet::KvApply() {
    CPropertyPage* active = GetActivePage();
    if (active && active->m_hWnd && !active->OnKillActive()) return FALSE;
    for (CPropertyPage* page : m_pages) {
        if (page->m_hWnd && !page->OnApply()) return FALSE;
    }
    if (HWND apply = ::GetDlgItem(m_hWnd, ID_APPLY_NOW)) ::EnableWindow(apply, FALSE);
    return TRUE;
}

// The commands carry 0 in the high word, which is BN_CLICKED, so OnCommand treats them as real
// clicks.
BOOL CPropertySheet::PressButton(int button) {
    switch (button) {
    case PSBTN_OK:
        return OnCommand(IDOK, 0);
    case PSBTN_CANCEL:
        return OnCommand(IDCANCEL, 0);
    case PSBTN_APPLYNOW:
        return OnCommand(ID_APPLY_NOW, 0);
    case PSBTN_HELP:
        return OnCommand(IDHELP, 0);
    default:
        return FALSE;
    }
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (CWnd::OnCommand(wParam, lParam)) return TRUE;
    if (HIWORD(wParam) != BN_CLICKED) return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK:
        // A modeless sheet has no modal run to end, so it applies and stays open.
        if (KvApply() && !m_bModeless) EndDialog(IDOK);
        return TRUE;
    case IDCANCEL:
        // Pages are asked in a first pass and reset in a second, so a refusal by a later page
        // leaves no earlier one reset.
        for (CPropertyPage* page : m_pages) {
            if (page->m_hWnd && !page->OnQueryCancel()) return TRUE;
        }
        for (CPropertyPage* page : m_pages) {
            if (page->m_hWnd) page->OnReset();
        }
        if (!m_bModeless) EndDialog(IDCANCEL);
        return TRUE;
    case ID_APPLY_NOW:
        KvApply();
        return TRUE;
    case IDHELP:
        if (CPropertyPage* page = GetActivePage(); page && page->m_hWnd)
            ::SendMessageW(page->m_hWnd, WM_COMMAND, IDHELP, 0);
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    CTabCtrl* tab = GetTabControl();
    if (hdr && tab && hdr->hwndFrom == tab->m_hWnd) {
        if (hdr->code == TCN_SELCHANGING) {
            CPropertyPage* active = GetActivePage();
            // A nonzero result makes the tab control keep its selection. The page is asked here,
            // so TCN_SELCHANGE below activates without asking again.
            const BOOL refuse = active && active->m_hWnd && !active->OnKillActive();
            if (result) *result = refuse;
            return TRUE;
        }
        if (hdr->code == TCN_SELCHANGE) {
            const int wanted = tab->GetCurSel();
            // A page that cannot be created leaves the previous one showing.
            if (!KvActivate(wanted, false) && tab->m_hWnd) tab->SetCurSel(m_nActive);
            if (result) *result = 0;
            return TRUE;
        }
    }
    return CWnd::OnNotify(wParam, lParam, result);
}
