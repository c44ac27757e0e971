// kvUIHoleWzdSheet: the hole-wizard sheet, for search criteria (mode 1) or replacement
// values (mode 2): one grid page (kvUIHoleWzdPage) per hole information record, owned,
// followed by the pages its list adds (legacy and all holes, not owned). It reopens on
// the page last confirmed with OK (the all-holes page, index 6, the first time); help
// shows the topic of its mode. The records are not owned.
#pragma once

#include "mfc/CPropertySheet.h"

class CPageInfo;
class kvUIHoleWzdPage;

class kvUIHoleWzdSheet : public CPropertySheet {
    DECLARE_DYNCREATE(kvUIHoleWzdSheet)

public:
    kvUIHoleWzdSheet();
    kvUIHoleWzdSheet(LPCTSTR caption, int recordCount, CPageInfo** records, int mode, CWnd* parent,
                     UINT selectPage);
    ~kvUIHoleWzdSheet() override;

    int m_mode = 1;
    int m_activePage = 6;
    kvUIHoleWzdPage** m_pages = nullptr;
    CPageInfo** m_records = nullptr;
    int m_recordCount = 0;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnInitDialog() override;

protected:
    afx_msg void OnHelp();
    afx_msg BOOL OnHelpInfo(HELPINFO* info);

    DECLARE_MESSAGE_MAP()
};
