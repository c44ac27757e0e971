/*
 * Shows the dimensions of a chosen hole type as an editable list and keeps their values in
 * m_values by row position. FillFromFeature loads the values from a hole before the page opens;
 * OnInitDialog then creates the list and calls OnHoleTypeChanged, which fills the rows and the
 * picture. An edit goes through OnEndLabelEdit and ParseValue back into m_values, and OnKillActive
 * records which rows hold text. Dimension names come from the type row of modKvWzdHole, and a name
 * decides whether its value is treated as an angle or a length.
 */
#include "ui/dialogs/CPageLegacy.h"

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvWzdHole.h"
#include "addin/nrResourceGuard.h"
#include "model/TextLookup.h"
#include "model/modFeature.h"
#include "model/nrStrtok.h"
#include "ui/dialogs/nrKvLengthUnit.h"

namespace {
constexpr int kTemplate = 340;
constexpr int kTypeCombo = 460, kEndCombo = 461, kListId = 462, kPictureId = 463;
constexpr int kImageStrip = 352;
constexpr int kValueColumn = 2821, kCaptionColumn = 2822;
constexpr int kRangeFormat = 2810, kNoDepth = 2834, kBlindEntry = 2743;
constexpr int kRangeDecimals = 8;
// Widens both ends of a range, so a value converted from text still passes when rounding puts it a
// hair outside the limit.
constexpr double kTolerance = 1e-9;
constexpr double kPi = 3.141592653589793;
// Counted from 0: the second row, whose caption is 2720 in each entry of kTypes.
constexpr int kDepthRow = 1;

// The first `rows` captions are in use and the rest are zero. Their order must match the order of
// the dimension names in the type's row, because captions, names and values are paired by index
// alone.
struct LegacyType {
    int code;
    int picture;
    int rows;
    int captions[CPageLegacy::kValueCount];
};
// By entry of the type list.
const LegacyType kTypes[] = {
    {7, 351, 5, {2724, 2720, 2823, 2824, 2825}},       {9, 343, 6, {2724, 2720, 2826, 2827, 2825, 2828}},
    {2, 344, 4, {2724, 2720, 2823, 2824}},             {4, 345, 5, {2724, 2720, 2826, 2827, 2828}},
    {3, 346, 4, {2724, 2720, 2831, 2832}},             {8, 347, 5, {2724, 2720, 2832, 2831, 2825}},
    {0, 348, 2, {2724, 2720}},                         {5, 349, 3, {2724, 2720, 2825}},
    {1, 350, 3, {2829, 2720, 2830}},                   {6, 342, 4, {2829, 2720, 2830, 2825}},
};
constexpr int kTypeCount = sizeof kTypes / sizeof kTypes[0];

// Takes a combo box selection as it is: -1 for no selection gives null, as does an index past the
// table.
const LegacyType* TypeOf(int index) {
    return index >= 0 && index < kTypeCount ? &kTypes[index] : nullptr;
}

// Name `index` (0-based) of a type's dimensions.
CString DimensionName(int typeCode, int index) {
    // Token 0 of the row is not a dimension name, so index 0 reads token 1. FillFromFeature makes
    // the same shift.
    nrStrtok tokens(modKvWzdHole::FindTypeRow(typeCode), L",");
    return tokens.GetAt(index + 1);
}
// Chooses the unit, the limits and the format of a value, so an angular dimension must have this
// word in its name, in this case.
bool IsAngle(const CString& name) {
    return name.Find(L"Angle") >= 0;
}
} // namespace

BEGIN_MESSAGE_MAP(CPageLegacy, CPropertyPage)
ON_CBN_SELCHANGE(kTypeCombo, &CPageLegacy::OnHoleTypeChanged)
ON_NOTIFY(LVN_ENDLABELEDIT, kListId, &CPageLegacy::OnEndLabelEdit)
ON_NOTIFY(NM_CLICK, kListId, &CPageLegacy::OnListClick)
END_MESSAGE_MAP()

CPageLegacy::CPageLegacy() : CPropertyPage(kTemplate) {
    m_imageList = new CImageList;
    nrResourceGuard guard;
    m_imageList->Create(kImageStrip, 16, 1, 0xFFFFFF);
}

CPageLegacy::~CPageLegacy() {
    delete m_imageList;
}

// Entry 0 gives code 7 and entry 8 gives code 1: list positions and type codes are different
// numbers and must not be interchanged.
int CPageLegacy::HoleTypeFromIndex(int index) {
    const LegacyType* type = TypeOf(index);
    return type ? type->code : -1;
}

void CPageLegacy::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, kPictureId, m_picture);
    DDX_CBIndex(dx, kEndCombo, m_endCondition);
    DDX_CBIndex(dx, kTypeCombo, m_holeTypeIndex);
}

BOOL CPageLegacy::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    CRect area(0, 0, 0, 0);
    // The template's control lends its place and its id to the list created below. Its rectangle
    // comes in screen coordinates and has to be converted for a child window.
    if (CWnd* placeholder = GetDlgItem(kListId)) {
        placeholder->GetWindowRect(&area);
        ScreenToClient(&area);
    }
    m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_NOSORTHEADER | LVS_EDITLABELS | LVS_SINGLESEL | LVS_REPORT,
                  area, this, kListId);
    // The strip may have failed to load in the constructor; the list then goes without images.
    if (m_imageList->GetSafeHandle()) m_list.SetImageList(m_imageList, LVSIL_SMALL);
    CRect own;
    m_list.GetWindowRect(&own);
    const int half = own.Width() / 2;
    {
        nrResourceGuard guard;
        // Values take column 0 because a list view edits the label of that column in place; the
        // captions in column 1 cannot be edited.
        m_list.InsertColumn(0, LoadResString(kValueColumn), LVCFMT_LEFT, half);
        m_list.InsertColumn(1, LoadResString(kCaptionColumn), LVCFMT_LEFT, half);
    }
    if (auto* types = static_cast<CComboBox*>(GetDlgItem(kTypeCombo))) types->SetCurSel(m_holeTypeIndex);
    // SetCurSel sends no change notice, so the rows and the picture have to be filled by a direct
    // call. It comes before CreateCompareButtons, so the rows exist by then.
    OnHoleTypeChanged();
    m_list.CreateCompareButtons(0, m_mode);
    if (m_mode != kDialogFind) EnableDialogControls(*this, {kTypeCombo, kEndCombo}, FALSE);
    return TRUE;
}

// An invalid selection empties the list and leaves the picture as it was.
void CPageLegacy::OnHoleTypeChanged() {
    auto* types = static_cast<CComboBox*>(GetDlgItem(kTypeCombo));
    const int index = types ? types->GetCurSel() : -1;
    ShowTypeRows(index);
    const LegacyType* type = TypeOf(index);
    if (!type) return;
    nrResourceGuard guard;
    // The control must let go of the bitmap before it is deleted, since it only borrows the
    // handle. If the load then fails, the picture stays blank.
    m_picture.SetBitmap(nullptr);
    m_pictureBitmap.DeleteObject();
    if (m_pictureBitmap.LoadBitmap(type->picture) && m_picture.m_hWnd) m_picture.SetBitmap(m_pictureBitmap);
}

// Values stay with their row when the type changes: m_values[2] appears in the third row under
// whatever caption the new type has there.
void CPageLegacy::ShowTypeRows(int index) {
    const LegacyType* type = TypeOf(index);
    if (!type) {
        if (m_list.m_hWnd) m_list.DeleteAllItems();
        return;
    }
    CString texts[kValueCount];
    for (int r = 0; r < type->rows; ++r)
        texts[r] = FormatValue(m_values[r], type->code, r);
    FillList(texts, type->captions, type->rows);
}

// Uses the units of the active document, so the same stored value can read differently in another
// document.
CString CPageLegacy::FormatValue(double value, int typeCode, int index) {
    IKvModelDoc* document = ActiveHostDocument();
    if (IsAngle(DimensionName(typeCode, index))) {
        nrKvAngleUnit unit;
        unit.SetDocument(document);
        return unit.ValueToText(value, true, false);
    }
    nrKvLengthUnit unit;
    unit.SetDocument(document);
    return unit.ValueToText(value, true, false);
}

void CPageLegacy::FillList(const CString* values, const int* captions, int rows) {
    if (!m_list.m_hWnd) return;
    m_list.DeleteAllItems();
    nrResourceGuard guard;
    for (int r = 0; r < rows; ++r) {
        // With several features selected the value column stays blank, which OnKillActive later
        // reports as not given. The item has to exist before its second column can be set.
        m_list.InsertItem(r, m_multiple ? CString() : values[r]);
        m_list.SetItemText(r, 1, LoadResString(captions[r]));
    }
}

// The result stays 0, so the control does not take the typed text itself. An accepted text is put
// in by SetItemText; a refused one leaves both the row and m_values as they were.
void CPageLegacy::OnEndLabelEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    // A null text means the user cancelled the edit.
    if (!info->item.pszText) return;
    const int row = info->item.iItem;
    if (row < 0 || row >= kValueCount) return;
    const CString text(info->item.pszText);
    CString message;
    double value = 0.0;
    if (!ParseValue(text, row, message, value)) {
        AfxMessageBox(message, MB_ICONEXCLAMATION);
        return;
    }
    m_list.SetItemText(row, info->item.iSubItem, text);
    m_values[row] = value;
}

// Writes `value` even when it returns false, so the caller must store it only on success.
bool CPageLegacy::ParseValue(const CString& text, int row, CString& message, double& value) {
    // The type on show, which may have changed since the page last read its controls.
    auto* types = static_cast<CComboBox*>(GetDlgItem(kTypeCombo));
    const int index = types ? types->GetCurSel() : m_holeTypeIndex;
    const CString name = DimensionName(HoleTypeFromIndex(index), row);
    const bool find = m_mode == kDialogFind;
    nrKvLengthUnit length;
    nrKvAngleUnit angle;
    nrBaseUnit* unit = &length;
    // Zero is allowed as a search value but not as a new dimension. In modify mode a length of 0
    // fails because 1e-6 - 1e-9 is above 0; in find mode it passes because -1e-9 is below 0.
    double minimum = find ? 0.0 : 1e-6, maximum = 1000.0;
    if (IsAngle(name)) {
        unit = &angle;
        // In modify mode an angle has to be at least one degree, in radians.
        minimum = find ? 0.0 : 0.01745329;
        maximum = kPi;
    }
    unit->SetDocument(ActiveHostDocument());
    double v = 0.0;
    const bool converted = unit->TextToValue(text, &v);
    value = v;
    if (converted && minimum - kTolerance < v && v < maximum + kTolerance) return true;
    message = FormatRangeMessage(*unit, minimum, maximum);
    return false;
}

CString CPageLegacy::FormatRangeMessage(nrBaseUnit& unit, double minimum, double maximum) {
    CString low, high;
    {
        // Eight decimals keep a bound such as 1e-6 from being shown as zero.
        nrUnitSettingScope decimals(unit, false, kRangeDecimals);
        low = unit.ValueToText(minimum, true, false);
        high = unit.ValueToText(maximum, true, false);
    }
    nrResourceGuard guard;
    // These pointers refer to the buffers of low and high, which must stay unchanged until the
    // message is built.
    const LPCTSTR bounds[] = {low, high};
    CString message;
    AfxFormatStrings(message, LoadResString(kRangeFormat), bounds, 2);
    return message;
}

// Marks a row as not given when its value column is blank. Entries past the last row on show stay
// true, so read m_valueGiven only for rows of the current type. The marks are set before the base
// call, which reads the controls and may refuse to leave the page.
BOOL CPageLegacy::OnKillActive() {
    for (bool& given : m_valueGiven) given = true;
    if (m_list.m_hWnd)
        for (int r = 0; r < m_list.GetItemCount() && r < kValueCount; ++r)
            if (m_list.GetItemText(r, 0).IsEmpty()) m_valueGiven[r] = false;
    return CPropertyPage::OnKillActive();
}

void CPageLegacy::OnListClick(NMHDR*, LRESULT* result) {
    *result = 0;
    POSITION position = m_list.GetFirstSelectedItemPosition();
    const int row = position ? m_list.GetNextSelectedItem(position) : -1;
    if (row != kDepthRow) return;
    bool noDepth = false;
    // In modify mode the caller of FillFromFeature has decided whether a depth applies. In find
    // mode it depends on the end condition chosen now, compared by its text.
    if (m_mode != kDialogFind) {
        noDepth = !m_depthAllowed;
    } else if (auto* ends = static_cast<CComboBox*>(GetDlgItem(kEndCombo))) {
        CString chosen;
        const int selected = ends->GetCurSel();
        if (selected >= 0) ends->GetLBText(selected, chosen);
        nrResourceGuard guard;
        noDepth = chosen != LoadResString(kBlindEntry);
    }
    if (!noDepth) return;
    nrResourceGuard guard;
    AfxMessageBox(LoadResString(kNoDepth), MB_ICONEXCLAMATION);
    *result = 1;
}

// Call it before the page opens, as the list is filled from m_values. The two flags are stored
// even if the model is not a hole. The type and end-condition indexes are left to the caller.
void CPageLegacy::FillFromFeature(modFeature* model, bool multiple, bool depthAllowed) {
    m_multiple = multiple;
    m_depthAllowed = depthAllowed;
    auto* hole = AdapterOf<modKvWzdHole>(model);
    if (!hole) return;
    nrStrtok tokens(modKvWzdHole::FindTypeRow(hole->GetHoleType().value), L",");
    // Token i goes to m_values[i - 1]. Values past the hole's last dimension keep what they had.
    for (int i = 1; i < tokens.GetCount() && i <= kValueCount; ++i) {
        modParam<double>* dimension = hole->GetDimension(tokens.GetAt(i));
        m_values[i - 1] = dimension ? dimension->value : 0.0;
    }
}

// The caller owns the array and must release it with delete[]. A count of 0 or less still gives
// one empty string, and without a list window the texts stay empty.
CString* CPageLegacy::GetRowTexts(int count) {
    auto* texts = new CString[count > 0 ? count : 1];
    for (int r = 0; r < count && m_list.m_hWnd; ++r)
        texts[r] = m_list.GetItemText(r, 1);
    return texts;
}
