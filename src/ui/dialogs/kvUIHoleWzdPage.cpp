/*
 * Shows a hole record as a three-column grid. The constructor makes just the grid object and sets
 * the page title; OnInitDialog creates the grid's window, attaches images, picture and header
 * font, and has FillGrid copy the record's cells into it. In find mode compare buttons are added
 * once the rows exist. The record is used throughout, so it must outlive the page.
 */
#include "ui/dialogs/kvUIHoleWzdPage.h"

#include "addin/nrResourceGuard.h"
#include "model/TextLookup.h"
#include "ui/dialogs/CPageInfo.h"
#include "ui/sheet/CCellInfo.h"
#include "ui/sheet/CEditableListCtrl.h"

namespace {
constexpr int kTemplate = 333;
constexpr int kPlaceholder = 1003, kPictureId = 458, kGridId = 1;
constexpr int kColumnTitles[] = {2850, 2713, 2714};
// Shares of the placeholder's width, adding up to 100. A width of 400 gives columns of 176, 116
// and 108.
constexpr int kColumnPercent[] = {44, 29, 27};
constexpr int kColumns = 3;
constexpr DWORD kGridStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_EDITLABELS;
constexpr int kImageWidth = 16, kImageGrow = 2;
constexpr COLORREF kMaskColour = 0xFFFFFF;
constexpr int kGridOffset = 10;
constexpr int kBold = 700;
constexpr int kFind = 1;
const wchar_t kEndConditionName[] = L"EndCondition";
} // namespace

IMPLEMENT_DYNCREATE(kvUIHoleWzdPage, CPropertyPage)

kvUIHoleWzdPage::kvUIHoleWzdPage() : CPropertyPage(kTemplate) {}

kvUIHoleWzdPage::kvUIHoleWzdPage(CPageInfo* record) : CPropertyPage(kTemplate), m_record(record) {
    m_grid = new CEditableListCtrl;
    m_grid->SetPageInfo(record);
    if (!record) return;
    m_imageList = record->m_imageList;
    m_psp.dwFlags |= PSP_USETITLE;
    // The page structure holds only a pointer to the text, so the record must keep its caption in
    // place while the page is in use.
    m_psp.pszTitle = record->m_caption;
}

kvUIHoleWzdPage::~kvUIHoleWzdPage() {
    delete m_grid;
}

void kvUIHoleWzdPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, kPictureId, m_picture);
}

BOOL kvUIHoleWzdPage::OnInitDialog() {
    nrResourceGuard guard;
    CString titles[kColumns];
    for (int i = 0; i < kColumns; ++i)
        titles[i] = LoadResString(kColumnTitles[i]);
    CPropertyPage::OnInitDialog();
    // A page made by the default constructor has neither record nor grid and stays without a grid.
    if (!m_record || !m_grid) return TRUE;
    m_record->UpdateRowStates();
    CRect area(0, 0, 0, 0);
    if (CWnd* placeholder = GetDlgItem(kPlaceholder)) {
        placeholder->GetWindowRect(&area);
        ScreenToClient(&area);
    }
    // The image list belongs to the record and outlives this window, so it is created only while
    // it has no handle. Creating it again on a later showing would clash with the existing one.
    if (m_record->m_imageList && !m_record->m_imageList->GetSafeHandle())
        m_record->m_imageList->Create(m_record->m_imageListBitmapId, kImageWidth, kImageGrow, kMaskColour);
    m_grid->Create(kGridStyle, area, this, kGridId);
    if (m_imageList) {
        // Without this style a report list draws images in its first column only, while FillGrid
        // sets them in the other two.
        m_grid->SetExtendedStyle(LVS_EX_SUBITEMIMAGES);
        m_grid->SetImageList(m_imageList, LVSIL_SMALL);
        m_grid->SetWindowPos(nullptr, kGridOffset, kGridOffset, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    // The control may still refer to the bitmap of an earlier showing, so it is released before
    // that bitmap is deleted. The deletion in turn frees the object for the next LoadBitmap.
    m_picture.SetBitmap(nullptr);
    m_pictureBitmap.DeleteObject();
    if (m_pictureBitmap.LoadBitmap(m_record->m_pictureBitmapId) && m_picture.m_hWnd)
        m_picture.SetBitmap(m_pictureBitmap);
    if (CHeaderCtrl* header = m_grid->GetHeaderCtrl(); header && header->GetFont()) {
        LOGFONT description{};
        header->GetFont()->GetLogFont(&description);
        description.lfWeight = kBold;
        m_headerFont.DeleteObject();
        // Windows does not copy the font, so it is kept in a member for as long as the header
        // draws with it.
        if (m_headerFont.CreateFontIndirect(&description)) header->SetFont(&m_headerFont);
    }
    for (int i = 0; i < kColumns; ++i)
        m_grid->InsertColumn(i, titles[i], LVCFMT_LEFT, area.Width() * kColumnPercent[i] / 100);
    FillGrid();
    if (m_mode == kFind) m_grid->CreateCompareButtons();
    return TRUE;
}

void kvUIHoleWzdPage::FillGrid() {
    for (int r = 0; r < m_record->m_rowCount; ++r) {
        CCellInfo* caption = m_record->GetCell(r, 0);
        // A row is inserted even when its caption cell is missing, so that grid rows and record
        // rows keep the same numbers and SetItem finds its row.
        m_grid->InsertItem(r, caption ? caption->GetText() : CString());
        for (int c = 1; c < kColumns; ++c) {
            CCellInfo* cell = m_record->GetCell(r, c);
            if (!cell) continue;
            // When the record stands for several holes their values may differ, so the texts are
            // left blank except for the end condition. The images are set either way.
            const bool shown = !m_record->m_multiple || cell->m_name == kEndConditionName;
            m_grid->SetItem(r, c, LVIF_TEXT | LVIF_IMAGE, shown ? cell->GetText() : CString(),
                            cell->m_imageIndex, 0, 0, 0);
        }
    }
}

void kvUIHoleWzdPage::HideCompareButtons() {
    if (!m_record) return;
    // A row pointer may be null; the inner loop's condition tests it before reading the cell
    // count.
    for (int r = 0; r < m_record->m_rowCount; ++r)
        for (int c = 0; m_record->m_rows[r] && c < m_record->m_rows[r]->m_cellCount; ++c)
            if (CCellInfo* cell = m_record->GetCell(r, c)) cell->HideCompareButton();
}
