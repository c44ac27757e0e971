/*
 * Builds a property sheet with one page per hole record and keeps track of the page to open on.
 * The constructor creates and adds the pages, OnInitDialog activates the remembered page, and
 * OnCommand remembers the current one when OK is pressed. The destructor detaches all pages before
 * deleting its own.
 */
#include "ui/dialogs/kvUIHoleWzdSheet.h"

#include "addin/nrResourceGuard.h"
#include "model/TextLookup.h"
#include "ui/dialogs/kvUIDialogRules.h"
#include "ui/dialogs/kvUIHoleWzdPage.h"

namespace {
constexpr int kFind = 1, kModify = 2;
constexpr int kFindTopic = 1028, kModifyTopic = 1041;
constexpr int kHelpCaption = 2849;
} // namespace

IMPLEMENT_DYNCREATE(kvUIHoleWzdSheet, CPropertySheet)

BEGIN_MESSAGE_MAP(kvUIHoleWzdSheet, CPropertySheet)
ON_COMMAND(IDHELP, &kvUIHoleWzdSheet::OnHelp)
ON_WM_HELPINFO()
END_MESSAGE_MAP()

kvUIHoleWzdSheet::kvUIHoleWzdSheet() = default;

kvUIHoleWzdSheet::kvUIHoleWzdSheet(LPCTSTR caption, int recordCount, CPageInfo** records, int mode,
                                   CWnd* parent, UINT selectPage)
    : CPropertySheet(caption, parent, selectPage) {
    nrResourceGuard guard;
    m_psh.dwFlags |= PSH_HASHELP;
    m_mode = mode;
    m_records = records;
    // A null array or a negative count is treated as no records, so the loops over the pages do
    // nothing.
    m_recordCount = records && recordCount > 0 ? recordCount : 0;
    m_pages = new kvUIHoleWzdPage*[m_recordCount > 0 ? m_recordCount : 1]();
    for (int i = 0; i < m_recordCount; ++i) {
        m_pages[i] = new kvUIHoleWzdPage(records[i]);
        m_pages[i]->m_mode = mode;
        AddPage(m_pages[i]);
    }
}

kvUIHoleWzdSheet::~kvUIHoleWzdSheet() {
    // This also detaches pages that others have added and own, so the sheet holds no pointers to
    // pages by the time its own are deleted.
    while (GetPageCount() > 0)
        RemovePage(0);
    for (int i = 0; i < m_recordCount && m_pages; ++i)
        delete m_pages[i];
    delete[] m_pages;
}

BOOL kvUIHoleWzdSheet::OnInitDialog() {
    nrResourceGuard guard;
    const BOOL result = CPropertySheet::OnInitDialog();
    SetActivePage(m_activePage);
    if (m_mode == kFind)
        if (CPropertyPage* page = GetPage(m_activePage)) SetActivePage(page);
    if (CWnd* help = GetDlgItem(IDHELP)) help->SetWindowText(LoadResString(kHelpCaption));
    return result;
}

BOOL kvUIHoleWzdSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The index is read before the base class handles OK, while the pages still exist. Closing in
    // another way keeps the earlier index.
    if (LOWORD(wParam) == IDOK) m_activePage = GetActiveIndex();
    return CPropertySheet::OnCommand(wParam, lParam);
}

void kvUIHoleWzdSheet::OnHelp() {
    ShowDialogHelp(m_mode == kModify ? kModifyTopic : kFindTopic);
}

BOOL kvUIHoleWzdSheet::OnHelpInfo(HELPINFO*) {
    OnHelp();
    return TRUE;
}
