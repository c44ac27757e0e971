// CMyPropertySheet: the modeless command sheet of Find, Modify, Suppress and Simplify,
// one per process (g_commandSheet). Beside the pages it carries a column of five
// buttons (Run, Stop, Refresh, Help, Close) and, in its full layout, the found-feature
// list and a status bar with the progress bar. Every run is wrapped in the sheet's
// busy scope; a close during a run is held until the scope ends. The pages reach the
// sheet's shared choices (category, feature type, include options) and its document
// handler through the public members below.
#pragma once

#include "mfc/kvmfc.h"
#include "ui/sheet/CFindPage.h"
#include "ui/sheet/CReplacePage.h"
#include "ui/sheet/CSimplifyPage.h"
#include "ui/sheet/CSuppPage.h"

class CKvModelDoc;
class MyListCtrl;
class nrFeatureList;
class nrqoxKvAssemblyDoc;
class nrqoxPartDoc;

class CMyPropertySheet : public CPropertySheet {
    DECLARE_DYNAMIC(CMyPropertySheet)

public:
    static constexpr int kListId = 5678;
    static constexpr int kRunId = 1234;
    static constexpr int kRefreshId = 1235;
    static constexpr int kStopId = 1236;
    static constexpr int kProgressId = 8909;
    static constexpr int kStatusBarId = 8519;

    explicit CMyPropertySheet(CWnd* parent = nullptr);
    ~CMyPropertySheet() override;

    // Part sheet (0): Find, Modify, Suppress and Simplify, bound to the application's
    // current part handler; assembly sheet (1): Simplify only, bound to the assembly handler.
    void AddPages(int assembly);
    int IsAssemblySheet() const { return m_assemblyMode ? 1 : 0; }

    // The busy scope of a run (process-wide owner and depth).
    static void EnterBusy(CMyPropertySheet* sheet);
    static void LeaveBusy();

    bool IsDocumentCurrent() const;
    // The current feature list: the assembly handler's in assembly mode, else the part
    // handler's; null without a handler.
    nrFeatureList* GetCurrentList() const;

    void OnRun();
    void RunSearch();
    void RunSimplify();
    void OnRefresh();
    void OnStop();
    void OnClose();
    void OnHelp();

    void UpdateButtons();
    void EnablePages(bool enable);
    void EnableFoundFeatureActions(bool enable);
    void RefreshForActivePage();
    void SetupListColumns(bool assembly);
    void EnableStop(bool enable);
    void FocusList();
    int GetActOnCount() const;
    int GetFoundCount() const;
    void ReleaseResults();
    // Invalidate, erase and update now.
    void RedrawAll();
    // Adds (flag 0) or removes (flag non-zero) a page index that redirects a tab change.
    void SetPageRedirect(int index, int remove);

    void LayoutControls();

    // The application's document-destroyed step: the last document closes the sheet
    // (after a running command), another document of the sheet's refreshes it (after
    // the run when one is going). The sheet forgets a handler whose document goes.
    void OnDocumentDestroyed(CKvModelDoc* wrapper, bool lastDocument);
    // The active page is the Simplify page.
    bool IsSimplifyPageActive() const;

    CFindPage m_findPage;
    CReplacePage m_replacePage;
    CSuppPage m_suppPage;
    CSimplifyPage m_simplifyPage;
    bool m_simplificationRun = false;
    bool m_assemblyMode = false;
    CRect m_fullRect;
    CRect m_workRect;
    bool m_nextLayoutCompact = true;
    int m_featureIndex = 0;
    int m_categoryIndex = 0;
    MyListCtrl* m_listCtrl = nullptr;
    int m_includeSuppressed = 0;
    int m_includeUnsuppressed = 1;
    int m_running = 0;
    nrqoxKvAssemblyDoc* m_assemblyHandler = nullptr;
    nrqoxPartDoc* m_partHandler = nullptr;
    CButton* m_runButton = nullptr;
    CButton* m_refreshButton = nullptr;
    CButton* m_stopButton = nullptr;
    CButton* m_helpButton = nullptr;
    CButton* m_closeButton = nullptr;
    CProgressCtrl* m_progressBar = nullptr;
    int m_controlsCreated = 0;
    CRect m_compactRect;
    CRect m_lastFullRect;
    CRect m_listRect;
    CRect m_statusRect;
    bool m_layoutValid = false;
    CRect m_minimumRect;
    bool m_busy = false;
    bool m_closeRequested = false;
    CString m_categoryText;
    CString m_featureTypeText;
    int m_previousPageIndex = 0;
    CMap<int, int, int, int> m_pageSet{10};
    // The window went during a run: the end of the busy scope deletes the sheet.
    bool m_deleteWhenIdle = false;
    // Its document went during a run: the end of the busy scope refreshes the sheet.
    bool m_refreshWhenIdle = false;
    // The status bar this sheet made (g_statusBar while it is the open sheet).
    CStatusBarCtrl* m_statusBar = nullptr;

protected:
    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void PostNcDestroy() override;

    void CreateControls();
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg LRESULT OnHelpMessage(WPARAM, LPARAM);
    afx_msg void OnCloseMessage();
    afx_msg void OnCancelCommand();

private:
    // The sheet's window and its button column still exist (a run may outlive them).
    bool IsAlive() const;
    void EnableButton(CButton* button, bool enable);
    // Enables one control of a page that has a window.
    static void EnablePageControl(CPropertyPage& page, int id, bool enable);
    // Empties the current list's found features, simplification items and action arrays
    // after refreshing its document (the document must be current).
    void ReleaseCurrentList();

    DECLARE_MESSAGE_MAP()
};
