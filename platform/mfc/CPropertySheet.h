// Property sheets and pages. A sheet is a dialog window holding a tab control
// (AFX_IDC_TAB_CONTROL) and, below it, its pages; each page is a child dialog built
// from its own template when it is first activated. The sheet's buttons are OK,
// Cancel, Apply (not with PSH_NOAPPLYNOW) and Help (with PSH_HASHELP); a modeless sheet
// has them hidden.
//
// Activation: the active page's OnKillActive may refuse to let go; the new page is
// created if needed and hears OnSetActive. A user's click on a tab reaches the sheet as
// TCN_SELCHANGING / TCN_SELCHANGE notifications from the tab control (so an OnNotify
// override sees them); the sheet's own handling of them switches pages.
#pragma once

#include "mfc/CDialog.h"
#include "mfc/Controls.h"

#include <vector>

#define PSP_DEFAULT 0x00000000
#define PSP_USETITLE 0x00000008
#define PSP_HASHELP 0x00000020
#define PSH_DEFAULT 0x00000000
#define PSH_PROPTITLE 0x00000001
#define PSH_NOAPPLYNOW 0x00000080
#define PSH_HASHELP 0x00000200
#define PSH_MODELESS 0x00000400
#define ID_APPLY_NOW 0x3021
#define AFX_IDC_TAB_CONTROL 0x3020
#define PSBTN_OK 1
#define PSBTN_APPLYNOW 4
#define PSBTN_CANCEL 5
#define PSBTN_HELP 6

struct PROPSHEETPAGEW {
    DWORD dwSize;
    DWORD dwFlags;
    HINSTANCE hInstance;
    UINT pszTemplate;
    HICON hIcon;
    LPCWSTR pszTitle;
    LPARAM lParam;
};
typedef PROPSHEETPAGEW PROPSHEETPAGE;

struct PROPSHEETHEADERW {
    DWORD dwSize;
    DWORD dwFlags;
    HWND hwndParent;
    HINSTANCE hInstance;
    LPCWSTR pszCaption;
    UINT nPages;
    UINT nStartPage;
};
typedef PROPSHEETHEADERW PROPSHEETHEADER;

class CPropertySheet;

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)

public:
    CPropertyPage();
    explicit CPropertyPage(UINT templateId, UINT captionId = 0);
    void Construct(UINT templateId, UINT captionId = 0);

    // Default: TRUE; from the second activation on it first loads the controls
    // (UpdateData(FALSE)).
    virtual BOOL OnSetActive();
    // Default: UpdateData(TRUE); FALSE keeps the page active.
    virtual BOOL OnKillActive();
    void OnOK() override;
    void OnCancel() override;
    virtual BOOL OnApply();
    virtual void OnReset();
    virtual BOOL OnQueryCancel();
    void SetModified(BOOL changed = TRUE);
    BOOL KvIsModified() const { return m_bKvModified; }
    void CancelToClose();

    // The title on the page's tab: m_psp.pszTitle with PSP_USETITLE, else the
    // template's caption.
    CString KvTitle() const;
    CPropertySheet* KvSheet() const { return m_pKvSheet; }

    PROPSHEETPAGE m_psp;
    CString m_strCaption;

protected:
    friend class CPropertySheet;
    BOOL KvCreatePage(CPropertySheet* sheet);

    CPropertySheet* m_pKvSheet = nullptr;
    BOOL m_bFirstSetActive = TRUE;
    BOOL m_bKvModified = FALSE;

    DECLARE_MESSAGE_MAP()
};

class CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)

public:
    CPropertySheet();
    explicit CPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
    explicit CPropertySheet(LPCTSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);
    ~CPropertySheet() override;
    void Construct(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
    void Construct(LPCTSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);

    using CWnd::Create;
    // Modeless. style -1: popup, caption, system menu, modal frame, visible.
    virtual BOOL Create(CWnd* parent = nullptr, DWORD style = (DWORD)-1, DWORD exStyle = 0);
    // IDOK or IDCANCEL; -1 when the sheet could not be created.
    virtual INT_PTR DoModal();
    void EndDialog(int result);

    void AddPage(CPropertyPage* page);
    void RemovePage(CPropertyPage* page);
    void RemovePage(int index);
    int GetPageCount() const;
    CPropertyPage* GetPage(int index) const;
    int GetPageIndex(CPropertyPage* page) const;
    int GetActiveIndex() const;
    CPropertyPage* GetActivePage() const;
    // FALSE for an index out of range or a page that refused or failed; before the
    // window exists it chooses the start page.
    BOOL SetActivePage(int index);
    BOOL SetActivePage(CPropertyPage* page);
    void SetTitle(LPCTSTR title, UINT style = 0);
    CString KvGetTitle() const { return m_strCaption; }
    CTabCtrl* GetTabControl() const;
    BOOL PressButton(int button);

    // The base initialisation: tabs for every page, the start page created and active,
    // the buttons of a modeless sheet hidden.
    virtual BOOL OnInitDialog();
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    PROPSHEETHEADER m_psh;
    BOOL m_bModeless = FALSE;

protected:
    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    BOOL KvCreateSheet(HWND parent, DWORD style, DWORD exStyle);
    BOOL KvActivate(int index, bool askActive);
    // Applies the pages (OK and Apply): FALSE when the active page refused.
    BOOL KvApply();

    std::vector<CPropertyPage*> m_pages;
    int m_nActive = -1;
    CString m_strCaption;
    CWnd* m_pParentWnd = nullptr;
    CFont m_kvFont;

    DECLARE_MESSAGE_MAP()
};
