/*
 * Sorts the feature list on the command sheet and turns row selection into selection in the host's
 * model. Each row's item data is its index in the list's found array, which still identifies the
 * feature after rows have moved. A column click sets the list type, whose table row decides
 * between text and number order, then sorts. In a part, OnItemChanged selects features one by one
 * and HandleClick collects the rows to act on; in an assembly, HandleClick passes the whole
 * selection through SelectInAssembly. The sort directions and the list type are shared by the
 * whole process.
 */
#include "ui/sheet/MyListCtrl.h"

#include "addin/CKvToggleGuard.h"
#include "addin/nrqoxApp.h"
#include "addin/nrqoxKvAssemblyDoc.h"
#include "addin/nrqoxPartDoc.h"
#include "addin/nrResourceGuard.h"
#include "com/KvNumberText.h"
#include "lists/nrFeatureList.h"
#include "model/TextLookup.h"
#include "model/modFeature.h"
#include "ui/sheet/CMyPropertySheet.h"
#include "ui/sheet/ReportProgress.h"
#include "ui/sheet/SheetGlobals.h"

#include <cwctype>
#include <map>
#include <new>

namespace {

constexpr int kHostPreference = 64;
constexpr UINT kKeyUp = 38, kKeyDown = 40;

// Process-wide: the directions of the columns clicked so far (1 ascending, 0
// descending; a column not yet clicked sorts ascending) and the table row used.
std::vector<int> s_sortDirections;
int s_listTypeIndex = 10;

// 1 compares the column's cells as text, 0 as numbers.
#define T 1
#define N 0
const int kColumnKinds[MyListCtrl::kListTypeCount][MyListCtrl::kTableColumns] = {
    /*  0 holes           */ {T, T, T, N, N, N, T, T, T, T, T, T, T, T, T},
    /*  1 simple fillets  */ {T, T, T, T, T, T, T, T, T, T, T, T, T, T, T},
    /*  2 variable fillets*/ {T, T, T, T, T, T, T, T, T, T, T, T, T, T, T},
    /*  3 chamfers        */ {T, T, N, N, N, T, T, T, T, T, T, T, T, T, T},
    /*  4 extrusions      */ {T, T, T, T, T, T, T, T, T, T, T, T, T, T, T},
    /*  5 domes           */ {T, N, T, T, T, T, T, T, T, T, T, T, T, T, T},
    /*  6 drafts          */ {T, T, N, T, T, T, T, T, T, T, T, T, T, T, T},
    /*  7 ribs            */ {T, N, N, T, T, T, T, T, T, T, T, T, T, T, T},
    /*  8 revolutions     */ {T, T, T, T, T, T, T, T, T, T, T, T, T, T, T},
    /*  9 wizard holes    */ {T, T, T, N, N, T, N, T, T, T, T, T, T, T, T},
    /* 10 wizard cb/cs    */ {T, T, T, N, N, N, N, N, T, T, T, T, T, T, T},
    /* 11 shells          */ {T, N, T, N, N, N, T, T, T, T, T, T, T, T, T},
    /* 12 scales          */ {T, T, T, N, N, N, T, T, T, T, T, T, T, T, T},
    /* 13 linear patterns */ {T, N, N, N, N, N, T, T, T, T, T, T, T, T, T},
    /* 14 circ. patterns  */ {T, N, N, N, T, T, T, T, T, T, T, T, T, T, T},
    /* 15 mirrors         */ {T, T, T, T, T, T, T, T, T, T, T, T, T, T, T},
    /* 16 table patterns  */ {T, N, N, T, T, T, T, T, T, T, T, T, T, T, T},
    /* 17 sketch patterns */ {T, N, N, T, T, T, T, T, T, T, T, T, T, T, T},
    /* 18 sweeps          */ {T, T, T, T, N, T, N, T, T, T, T, T, T, T, T},
    /* 19 lofts           */ {T, T, N, T, N, N, T, N, T, T, T, T, T, T, T},
    /* 20 curve patterns  */ {T, N, N, T, T, T, T, T, T, T, T, T, T, T, T},
    /* 21 others          */ {T, T, T, T, T, T, T, T, T, T, T, T, T, T, T},
    /* 22 simplification  */ {T, T, T, T, N, T, T, T, T, T, T, T, T, T, T},
};
#undef T
#undef N

struct ClassIndex {
    LPCWSTR name;
    int index;
};
// In the order they are compared; the leaf lists of two-kind features share a row.
const ClassIndex kClassIndexes[] = {
    {L"nrHoleList", 0},           {L"nrSimFilletList", 1},       {L"nrVarFilletList", 2},
    {L"nrChamferList", 3},        {L"nrExtrudeList", 4},         {L"nrDomeList", 5},
    {L"nrDraftList", 6},          {L"nrRibList", 7},             {L"nrRevolveList", 8},
    {L"nrHoleWzdList", 9},        {L"nrHoleWzdListCBCS", 10},    {L"nrShellList", 11},
    {L"nrScaleList", 12},         {L"nrLinearPatternList", 13},  {L"nrCircularPatternList", 14},
    {L"nrMirrorList", 15},        {L"nrTablePatternList", 16},   {L"nrSketchPatternList", 17},
    {L"nrSweepList", 18},         {L"nrLoftList", 19},           {L"nrCurveDrivenPatternList", 20},
    {L"nrBossExtrudeList", 4},    {L"nrCutExtrudeList", 4},      {L"nrBossRevolveList", 8},
    {L"nrCutRevolveList", 8},     {L"nrBossSweepList", 18},      {L"nrCutSweepList", 18},
    {L"nrBossLoftList", 19},      {L"nrCutLoftList", 19},
};

// The number a cell starts with, read as "%lf" reads it but always with the point.
double LeadingNumber(const CString& text) {
    const wchar_t* p = text;
    while (*p && std::iswspace(*p))
        ++p;
    // For "  +2.5 mm" the blanks and the plus sign are stepped over and reading starts at "2.5".
    // When the reader reports 0, the value is set back to 0.0, so a cell without a number counts
    // as zero.
    double value = 0.0;
    if (*p == L'+') {
        if (KvReadNumber(p + 1, value) == 0) value = 0.0;
    } else if (KvReadNumber(p, value) == 0) {
        value = 0.0;
    }
    return value;
}

// Lives on the stack of SortByColumn, which is enough because SortItems finishes sorting before it
// returns. The cells are keyed by item data because that is what the list passes to the compare
// callback.
struct SortContext {
    // Each row's cell by its item data, read before the rows move.
    std::map<LPARAM, CString> cells;
    int column;
    int direction;
    bool asText;
};

int Order(const CString& a, const CString& b, const SortContext& sort) {
    int order = 0;
    if (sort.asText) {
        const int c = a.Compare(b);
        order = c < 0 ? -1 : (c > 0 ? 1 : 0);
    } else {
        order = MyListCtrl::CompareRows(a, b);
    }
    // Negating reverses the order and leaves equal cells at 0.
    return sort.direction == 1 ? order : -order;
}

} // namespace

BEGIN_MESSAGE_MAP(MyListCtrl, CListCtrl)
ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, &MyListCtrl::OnColumnClick)
ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, &MyListCtrl::OnItemChanged)
ON_NOTIFY_REFLECT(NM_CLICK, &MyListCtrl::OnClick)
ON_NOTIFY_REFLECT(NM_KILLFOCUS, &MyListCtrl::OnKillFocus)
END_MESSAGE_MAP()

MyListCtrl::MyListCtrl() {
    // The directions outlive any one control, so a new list clears them and each column starts
    // ascending again.
    s_sortDirections.clear();
    nrqoxApp* app = GetAddinApp();
    // The guard lasts as long as the control. A failed allocation leaves null, which the
    // destructor can delete without effect.
    m_preferenceScope = new (std::nothrow) CKvToggleGuard(app ? app->GetHostApp() : nullptr, kHostPreference, true);
}

MyListCtrl::~MyListCtrl() {
    delete m_preferenceScope;
}

// Replaces the list's rows to act on with the current selection. The old ones are cleared first,
// so an empty selection returns 0 and leaves none behind.
int MyListCtrl::CollectSelection(nrFeatureList* list) {
    if (!list) return 0;
    list->ResetActionArrays();
    if (GetSelectedCount() == 0) return 0;
    POSITION position = GetFirstSelectedItemPosition();
    while (position) {
        const int row = GetNextSelectedItem(position);
        list->AddActOn(this, row);
    }
    return 1;
}

void MyListCtrl::DeselectAll() {
    POSITION position = GetFirstSelectedItemPosition();
    std::vector<int> rows;
    // The rows are gathered before any is changed, so the walk does not run over a selection that
    // is shrinking. Each change below also sends a notification that reaches OnItemChanged.
    while (position)
        rows.push_back(GetNextSelectedItem(position));
    for (int row : rows)
        SetItemState(row, 0, LVIS_SELECTED);
}

// Compares by leading number: "12.5" against "3" gives 1, although as text "12.5" would come
// first. A cell equal to resource text 2740 counts as 0.0, and equal numbers give 0 whatever text
// follows them.
int MyListCtrl::CompareRows(const CString& first, const CString& second) {
    const CString none = LoadResString(2740);
    const double a = first == none ? 0.0 : LeadingNumber(first);
    const double b = second == none ? 0.0 : LeadingNumber(second);
    if (a > b) return 1;
    if (a < b) return -1;
    return 0;
}

// A class name not in the table gets row 21, where every column compares as text.
int MyListCtrl::ListTypeIndex(const CString& className) {
    for (const ClassIndex& entry : kClassIndexes)
        if (className == entry.name) return entry.index;
    return 21;
}

// A type or column outside the table compares as text. For example, type 9 with column 3 gives 0,
// a number column, and type 9 with column 0 gives 1.
int MyListCtrl::ColumnKind(int listType, int column) {
    if (listType < 0 || listType >= kListTypeCount || column < 0 || column >= kTableColumns) return 1;
    return kColumnKinds[listType][column];
}

// Gives the direction the next sort of this column will use, because SortByColumn flips the stored
// value after sorting.
int MyListCtrl::SortDirection(int column) {
    if (column < 0 || column >= static_cast<int>(s_sortDirections.size())) return 1;
    return s_sortDirections[static_cast<size_t>(column)];
}

int MyListCtrl::CurrentListType() {
    return s_listTypeIndex;
}

// Null in assembly mode, so callers can use the result to tell the two modes apart. With a sheet
// open its own handler is used, even if that is null; otherwise the active document counts, and
// the cast gives null when it is not a part.
nrFeatureList* MyListCtrl::PartList() {
    nrqoxApp* app = GetAddinApp();
    if (!app || app->IsAssemblyMode()) return nullptr;
    nrqoxPartDoc* handler =
        g_commandSheet ? g_commandSheet->m_partHandler : dynamic_cast<nrqoxPartDoc*>(app->GetActiveDoc());
    return handler ? handler->GetCurrentList() : nullptr;
}

namespace {
// The assembly sheet's handler while the application works on an assembly.
nrqoxKvAssemblyDoc* SheetAssembly() {
    nrqoxApp* app = GetAddinApp();
    if (!app || !app->IsAssemblyMode() || !g_commandSheet) return nullptr;
    return g_commandSheet->m_assemblyHandler;
}
} // namespace

// An item without a stored cell compares as an empty text.
int CALLBACK MyListCtrl::CompareItems(LPARAM first, LPARAM second, LPARAM context) {
    const auto* sort = reinterpret_cast<const SortContext*>(context);
    const auto a = sort->cells.find(first);
    const auto b = sort->cells.find(second);
    const CString none;
    return Order(a != sort->cells.end() ? a->second : none, b != sort->cells.end() ? b->second : none, *sort);
}

// Sorts with the stored direction, then flips it for the next click. A first click on column 3
// grows the vector to four entries of 1, sorts ascending and stores 0; the second click sorts
// descending and stores 1 again.
void MyListCtrl::SortByColumn(int column) {
    if (column < 0) return;
    if (static_cast<int>(s_sortDirections.size()) <= column)
        s_sortDirections.resize(static_cast<size_t>(column) + 1, 1);
    SortContext context{{}, column, s_sortDirections[static_cast<size_t>(column)],
                        ColumnKind(s_listTypeIndex, column) == 1};
    // The texts are copied before sorting because the callback gets item data, not row numbers,
    // and rows move during the sort.
    for (int row = 0; row < GetItemCount(); ++row)
        context.cells.emplace(static_cast<LPARAM>(GetItemData(row)), GetItemText(row, column));
    SortItems(&MyListCtrl::CompareItems, reinterpret_cast<DWORD_PTR>(&context));
    int& direction = s_sortDirections[static_cast<size_t>(column)];
    direction = direction == 1 ? 0 : 1;
}

void MyListCtrl::OnColumnClick(NMHDR* header, LRESULT* result) {
    auto* view = reinterpret_cast<NMLISTVIEW*>(header);
    if (nrFeatureList* list = PartList()) {
        CString name;
        list->GetClassName(name);
        s_listTypeIndex = ListTypeIndex(name);
    }
    // The simplify page overrides the type found from the class name. Both must be settled before
    // SortByColumn, which reads the type to choose text or number order.
    if (g_commandSheet && g_commandSheet->IsSimplifyPageActive()) s_listTypeIndex = kSimplifyListType;
    SortByColumn(view->iSubItem);
    // The row numbers changed.
    if (nrqoxKvAssemblyDoc* assembly = SheetAssembly()) CollectSelection(assembly->GetCurrentList());
    if (result) *result = 0;
}

void MyListCtrl::OnItemChanged(NMHDR* header, LRESULT* result) {
    auto* view = reinterpret_cast<NMLISTVIEW*>(header);
    if (result) *result = 0;
    // Only a change of the selected bit counts: a row that merely gains the focus has the same bit
    // in the old and new state and is ignored.
    if (!(view->uChanged & LVIF_STATE) || ((view->uOldState ^ view->uNewState) & LVIS_SELECTED) == 0) return;
    nrqoxApp* app = GetAddinApp();
    if (!app) return;
    // While the sheet is busy, selection changes are not passed on to the model.
    const bool busy = g_commandSheet && g_commandSheet->m_busy;
    if (!app->IsAssemblyMode()) {
        nrqoxPartDoc* handler =
            g_commandSheet ? g_commandSheet->m_partHandler : dynamic_cast<nrqoxPartDoc*>(app->GetActiveDoc());
        nrFeatureList* list = handler ? handler->GetCurrentList() : nullptr;
        if (!list || busy) return;
        const int index = static_cast<int>(GetItemData(view->iItem));
        // Item data outside the found array selects nothing, but the count and buttons are still
        // updated.
        if (index >= 0 && index < list->GetFound().GetSize())
            handler->SelectFeature((view->uNewState & LVIS_SELECTED) != 0, list->GetFound().GetAt(index));
        ReportProgress(kProgressShowCount, static_cast<int>(GetSelectedCount()));
        if (g_commandSheet) {
            g_commandSheet->UpdateButtons();
            if (g_commandSheet->IsSimplifyPageActive()) HandleClick();
        }
        return;
    }
    // In an assembly only selection by the arrow keys is handled here; a mouse click arrives
    // through OnClick, and handling it here too would select everything twice.
    if (SheetAssembly() && !busy && m_lastKeyArrow) HandleClick();
}

void MyListCtrl::OnClick(NMHDR*, LRESULT* result) {
    if (result) *result = 1;
    HandleClick();
}

void MyListCtrl::HandleClick() {
    nrResourceGuard resources;
    // With another document active the rows do not belong to it, so the user either refreshes the
    // sheet or loses the selection; in both cases nothing is selected in the model.
    if (g_commandSheet && !g_commandSheet->IsDocumentCurrent()) {
        if (AfxMessageBox(LoadResString(105), MB_OKCANCEL | MB_ICONQUESTION) == IDOK)
            g_commandSheet->OnRefresh();
        else
            DeselectAll();
        return;
    }
    const int selected = static_cast<int>(GetSelectedCount());
    if (SheetAssembly()) {
        if (!g_commandSheet->m_busy) SelectInAssembly();
    } else if (nrFeatureList* list = PartList()) {
        // The model selection in a part was already made by OnItemChanged, so only the rows to act
        // on are collected.
        CollectSelection(list);
        ReportProgress(kProgressShowCount, selected);
    }
    if (g_commandSheet) g_commandSheet->UpdateButtons();
}

// Callers must have checked SheetAssembly first: the sheet and its assembly handler are used here
// without a test.
void MyListCtrl::SelectInAssembly() {
    CMyPropertySheet* sheet = g_commandSheet;
    nrqoxKvAssemblyDoc* assembly = sheet->m_assemblyHandler;
    nrFeatureList* list = assembly->GetCurrentList();
    CWaitCursor wait;
    if (IKvModelDoc* document = assembly->GetModelDoc()) document->Redraw();
    ReportProgress(kProgressBeginQuiet, 0);
    ReportProgress(kProgressSetTotal, static_cast<int>(GetSelectedCount()));
    // No cancel point here: the other buttons stay off while the host selects.
    sheet->EnableStop(true);
    for (CButton* button : {sheet->m_refreshButton, sheet->m_closeButton, sheet->m_helpButton})
        if (button && button->GetSafeHwnd()) button->EnableWindow(FALSE);
    if (g_statusBar) g_statusBar->SetText(LoadResString(3050), 0, 0);
    int count = 0;
    POSITION position = GetFirstSelectedItemPosition();
    while (position) {
        const int row = GetNextSelectedItem(position);
        // Counted before the checks below, so the final count is that of the selected rows,
        // including those for which no feature was found.
        ++count;
        const int index = static_cast<int>(GetItemData(row));
        if (!list || index < 0 || index >= list->GetFound().GetSize()) continue;
        modFeature* model = list->GetFound().GetAt(index);
        // The text in column 0 tells the model which component's feature is wanted. The returned
        // feature is released here after it has been selected.
        IFeature* feature = model ? model->GetFeatureInComponent(GetItemText(row, 0)) : nullptr;
        if (!feature) continue;
        assembly->SelectEntity(1, feature);
        feature->Release();
    }
    ReportProgress(kProgressEnd, 0);
    sheet->EnableStop(false);
    for (CButton* button : {sheet->m_refreshButton, sheet->m_closeButton, sheet->m_helpButton})
        if (button && button->GetSafeHwnd()) button->EnableWindow(TRUE);
    CollectSelection(list);
    ReportProgress(kProgressShowCount, count);
}

void MyListCtrl::OnKillFocus(NMHDR*, LRESULT* result) {
    if (result) *result = 0;
    // Leaving the list while another document is active does nothing, without the question that
    // HandleClick would ask.
    if (g_commandSheet && g_commandSheet->IsDocumentCurrent()) g_commandSheet->UpdateButtons();
}

BOOL MyListCtrl::PreTranslateMessage(MSG* msg) {
    // Runs before the key reaches the list, so the OnItemChanged it causes sees the flag. The next
    // message that is not an arrow key press, such as a mouse click, clears it.
    m_lastKeyArrow = msg->message == WM_KEYDOWN && (msg->wParam == kKeyUp || msg->wParam == kKeyDown);
    return CListCtrl::PreTranslateMessage(msg);
}
