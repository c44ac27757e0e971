// kvUIHoleWzdPage: a grid page of the hole-wizard sheet (template 333): one hole
// information record shown as an editable grid of three columns beside a picture of
// the hole kind. The grid window is built from the record each time the page is first
// shown in a showing of the sheet, so entries survive only in the record's cells. The
// record and its image list are not owned; the grid is.
#pragma once

#include "mfc/CPropertySheet.h"

class CEditableListCtrl;
class CPageInfo;

class kvUIHoleWzdPage : public CPropertyPage {
    DECLARE_DYNCREATE(kvUIHoleWzdPage)

public:
    kvUIHoleWzdPage();
    explicit kvUIHoleWzdPage(CPageInfo* record);
    ~kvUIHoleWzdPage() override;

    void HideCompareButtons();

    int m_mode = 1;
    CImageList* m_imageList = nullptr;
    CPageInfo* m_record = nullptr;
    CEditableListCtrl* m_grid = nullptr;
    CStatic m_picture;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    void FillGrid();

    CBitmap m_pictureBitmap; // the picture control shows it but does not own it
    CFont m_headerFont;      // the grid's header keeps using it
};
