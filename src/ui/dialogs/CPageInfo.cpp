/*
 * Builds the cell grid of a hole-wizard page from a layout table and moves values between that
 * grid and a hole's adapter. BuildKind creates the cells and hands them to Setup, which owns them
 * from then on. After that a search reads the grid into its criteria, while a modification fills
 * the grid from one hole and writes it into others. These transfers go through ForEachNamedCell,
 * which first renames cells to suit the end condition, so the cell name is the key that links grid
 * and adapter.
 */
#include "ui/dialogs/CPageInfo.h"

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvWzdHole.h"
#include "addin/nrResourceGuard.h"
#include "lists/nrListConditions.h"
#include "mfc/CStringList.h"
#include "model/TextLookup.h"
#include "model/modFeature.h"
#include "model/nrStrtok.h"
#include "ui/sheet/CCmpBtn.h"
#include "ui/sheet/CComboCell.h"
#include "ui/sheet/CEditDoubleCell.h"
#include "ui/sheet/CStaticCell.h"

namespace {
constexpr int kFind = 1;
constexpr int kCompareKind = 1;
constexpr int kCellsPerRow = 3;
constexpr int kImageStrip = 352;
constexpr int kAnyEntryFind = 2812, kAnyEntryModify = 2813, kFirstEntry = 2743, kLastEntry = 2748;
constexpr int kThroughAllEntry = 2744, kUpToNextEntry = 2745;
constexpr int kNone = 0, kEqual = 3, kNotSet = 7;
constexpr double kMaxLength = 1000.0;
constexpr double kModifyMinLength = 1e-6;
constexpr double kPi = 3.141592653589793;
constexpr double kOneDegree = 0.01745329;
const wchar_t kEndConditionName[] = L"EndCondition";
const wchar_t kDrillAngle[] = L"Drill Angle";

// Representative type codes by page index: through end conditions (1, 2), any other.
const int kTypeCodes[][2] = {{21, 13}, {30, 24}, {28, 23}, {36, 32}, {42, 38}};
constexpr int kPageCount = sizeof kTypeCodes / sizeof kTypeCodes[0];

// Plain and through forms.
const wchar_t* const kThroughNames[][2] = {{L"Hole Dia.", L"Thru Hole Dia."},
                                           {L"Hole Depth", L"Thru Hole Depth"},
                                           {L"Tap Drill Dia.", L"Thru Tap Drill Dia."},
                                           {L"Tap Drill Depth", L"Thru Tap Drill Depth"}};
const wchar_t* const kDepthNames[] = {L"Hole Depth", L"Thru Hole Depth", L"Tap Drill Depth",
                                      L"Thru Tap Drill Depth"};

bool IsThrough(int endCondition) {
    return endCondition == 1 || endCondition == 2;
}

// Matches either form, so a rename can be undone: code 1 turns "Hole Depth" into "Thru Hole
// Depth", and a later call with code 0 turns it back.
void ApplyThroughName(CCellInfo& cell, int endCondition) {
    for (const auto& pair : kThroughNames)
        if (cell.m_name == pair[0] || cell.m_name == pair[1]) {
            cell.SetName(pair[IsThrough(endCondition) ? 1 : 0]);
            return;
        }
}

bool IsDepthName(const CString& name) {
    for (const wchar_t* depth : kDepthNames)
        if (name == depth) return true;
    return false;
}

// The order carries meaning: the any entry comes first, so list position is end-condition code
// plus 1. Entries 2744 and 2745 stand at positions 2 and 3, which are codes 1 and 2, the ones
// IsThrough accepts.
CStringList* EndConditionEntries(int mode) {
    auto* entries = new CStringList;
    entries->AddTail(LoadResString(mode == kFind ? kAnyEntryFind : kAnyEntryModify));
    for (int id = kFirstEntry; id <= kLastEntry; ++id)
        entries->AddTail(LoadResString(id));
    return entries;
}
} // namespace

CPageInfo::CPageInfo(int rowCount, CRowInfo** rows, const CString& caption, int pictureBitmapId,
                     CImageList* imageList, int imageListBitmapId, int mode) {
    Setup(rowCount, rows, caption, pictureBitmapId, imageList, imageListBitmapId, mode);
}

CPageInfo::~CPageInfo() {
    delete m_imageList;
    DeleteRows();
}

// Leaves a null pointer and a count of 0 behind, so a second call does nothing.
void CPageInfo::DeleteRows() {
    for (int r = 0; r < m_rowCount && m_rows; ++r)
        delete m_rows[r];
    delete[] m_rows;
    m_rows = nullptr;
    m_rowCount = 0;
}

void CPageInfo::Setup(int rowCount, CRowInfo** rows, const CString& caption, int pictureBitmapId,
                      CImageList* imageList, int imageListBitmapId, int mode) {
    // Passing the pointers already held keeps them; others, null included, cause the old ones to
    // be deleted. The rows must go while m_rowCount still counts them, before the new count is
    // stored.
    if (rows != m_rows) DeleteRows();
    if (imageList != m_imageList) delete m_imageList;
    m_rowCount = rows ? rowCount : 0;
    m_rows = rows;
    m_caption = caption;
    m_pictureBitmapId = pictureBitmapId;
    m_imageList = imageList;
    m_imageListBitmapId = imageListBitmapId;
    m_mode = mode;
    // Resets the flags FillFromFeature stores, so a fill has to come after Setup, and therefore
    // after BuildKind.
    m_depthEditable = true;
    m_angleEditable = true;
    m_multiple = false;
}

CCellInfo* CPageInfo::GetCell(int row, int column) const {
    if (!m_rows || row < 0 || row >= m_rowCount || !m_rows[row]) return nullptr;
    return m_rows[row]->GetCell(column);
}

// Every cell with a dimension name, renamed for the end condition first.
template <class Visit> void CPageInfo::ForEachNamedCell(int endCondition, Visit visit) {
    for (int r = 0; r < m_rowCount; ++r)
        for (int c = 0; m_rows[r] && c < m_rows[r]->m_cellCount; ++c) {
            CCellInfo* cell = m_rows[r]->m_cells[c];
            if (!cell) continue;
            // Runs ahead of the filters below so that the visitor looks up the dimension under the
            // name that fits the end condition.
            ApplyThroughName(*cell, endCondition);
            if (cell->m_name.IsEmpty() || cell->m_name == kEndConditionName) continue;
            if (auto* number = dynamic_cast<CEditDoubleCell*>(cell)) visit(*number);
        }
}

void CPageInfo::BuildKind(const KindLayout& kind, modFeature* model, int mode) {
    nrResourceGuard guard;
    modKvWzdHole* hole = AdapterOf<modKvWzdHole>(model);
    const int endCondition = hole ? hole->GetEndCondition().value : 0;
    const bool find = mode == kFind;
    auto** rows = new CRowInfo*[kind.rowCount];
    for (int r = 0; r < kind.rowCount; ++r) {
        auto** cells = new CCellInfo*[kCellsPerRow];
        for (int c = 0; c < kCellsPerRow; ++c) {
            const CellLayout& layout = kind.cells[r][c];
            switch (layout.kind) {
            case CellLayout::EndCondition: {
                auto* choice = new CComboCell;
                choice->SetupCombo(6, EndConditionEntries(mode), r, c, -1, endCondition, 0);
                choice->SetName(kEndConditionName);
                if (!find) choice->m_editable = 0;
                cells[c] = choice;
                break;
            }
            case CellLayout::Number: {
                auto* number = new CEditDoubleCell;
                // The name is set first because the drill angle's minimum depends on it. When
                // modifying, a length ranges from 1e-6 to 1000, a drill angle from the kind's own
                // minimum to pi, and another angle from one degree to pi. In find mode the minimum
                // is 0.
                number->SetName(layout.name);
                double minimum = find ? 0.0 : kModifyMinLength, maximum = kMaxLength;
                if (number->IsAngle()) {
                    maximum = kPi;
                    minimum =
                        find ? 0.0
                             : (number->m_name == kDrillAngle ? kind.modifyDrillAngleMinimum : kOneDegree);
                }
                number->SetupNumber(r, c, 0, maximum, minimum, modParam<double>(0.0, kEqual), kCompareKind);
                cells[c] = number;
                break;
            }
            default: {
                auto* text = new CStaticCell;
                text->SetupStatic(layout.kind == CellLayout::Caption ? LoadResString(layout.captionId)
                                                                     : CString(),
                                  r, c, -1);
                cells[c] = text;
                break;
            }
            }
        }
        rows[r] = new CRowInfo(kCellsPerRow, cells);
    }
    Setup(kind.rowCount, rows, LoadResString(kind.captionId), kind.pictureBitmapId, new CImageList,
          kImageStrip, mode);
    // Done after Setup, since GetCell reads the rows that Setup stores.
    for (int r = 0; r < m_rowCount; ++r)
        for (int c = 0; c < kCellsPerRow; ++c)
            if (CCellInfo* cell = GetCell(r, c)) cell->m_mode = mode;
}

// When modifying, the flags from FillFromFeature decide. In find mode the text of the cell at row
// 0, column 1 decides, so a kind's layout must keep its end condition there. Entry 2743 opens the
// depth; the angle is open except for entries 2744 and 2745 and the find list's any entry.
void CPageInfo::UpdateCellStates(const KindLayout& kind) {
    nrResourceGuard guard;
    CCellInfo* depth = GetCell(kind.depthRow, kind.depthColumn);
    CCellInfo* angle = GetCell(kind.angleRow, kind.angleColumn);
    if (m_mode != kFind) {
        if (depth) depth->m_editable = m_depthEditable ? 1 : 0;
        if (angle) angle->m_editable = m_angleEditable ? 1 : 0;
        return;
    }
    CCellInfo* choice = GetCell(0, 1);
    const CString chosen = choice ? choice->GetText() : CString();
    if (depth)
        depth->m_editable = chosen == LoadResString(kFirstEntry) || chosen == LoadResString(kAnyEntryModify);
    if (angle)
        angle->m_editable =
            !(chosen == LoadResString(kThroughAllEntry) || chosen == LoadResString(kUpToNextEntry) ||
              chosen == LoadResString(kAnyEntryFind));
}

void CPageInfo::ReadCriteria(modFeature* model, int pageIndex) {
    modKvWzdHole* hole = AdapterOf<modKvWzdHole>(model);
    if (!hole || !m_rows || pageIndex < 0 || pageIndex >= kPageCount) return;
    const int k = m_rows[0] ? m_rows[0]->m_cellCount : 0;
    modParam<int> endCondition(0, kEqual);
    for (int r = 0; r < m_rowCount; ++r)
        for (int c = 0; c < k; ++c)
            if (auto* choice = dynamic_cast<CComboCell*>(GetCell(r, c));
                choice && choice->m_name == kEndConditionName)
                endCondition = modParam<int>(choice->m_selection - 1, kEqual);
    // Selection 0 gives code -1, the any entry, and so no condition. Selection 2 gives code 1, a
    // through end, so page 0 takes type 21 instead of 13.
    endCondition.condition = endCondition.value == -1 ? kNone : kEqual;
    hole->SetEndCondition(endCondition);
    const int typeCode = kTypeCodes[pageIndex][IsThrough(endCondition.value) ? 0 : 1];
    // Set before the dimensions, because a name the hole's type lacks is ignored.
    hole->SetHoleType(modParam<int>(typeCode, kNone));
    // Each dimension in the type's row first gets kNone, so one without a cell on the grid carries
    // no condition; the cells then overwrite their own.
    nrStrtok tokens(modKvWzdHole::FindTypeRow(typeCode), L",");
    for (int i = 1; i < tokens.GetCount(); ++i)
        hole->SetDimension(tokens.GetAt(i), modParam<double>(0.0, kNone));
    ForEachNamedCell(endCondition.value, [&](CEditDoubleCell& cell) {
        // A copy, so that the condition taken from the compare button does not alter the cell.
        modParam<double> value = cell.m_value;
        value.condition = cell.m_kind == kCompareKind && cell.m_compareButton
                              ? ConditionFromComparisonChoice(cell.m_compareButton->m_compareMode)
                              : kNone;
        // With the any entry chosen the angle cell is not editable in UpdateCellStates, so its
        // value must not act as a criterion.
        if (cell.m_name == kDrillAngle && endCondition.value == -1) value.condition = kNone;
        hole->SetDimension(cell.m_name, value);
    });
}

void CPageInfo::FillFromFeature(modFeature* model, bool multiple, bool depthEditable, bool angleEditable) {
    // The flags are stored even when the model has no hole adapter, as UpdateCellStates reads them
    // later.
    m_multiple = multiple;
    m_depthEditable = depthEditable;
    m_angleEditable = angleEditable;
    modKvWzdHole* hole = AdapterOf<modKvWzdHole>(model);
    if (!hole) return;
    ForEachNamedCell(hole->GetEndCondition().value, [&](CEditDoubleCell& cell) {
        modParam<double> value(0.0, kEqual);
        // A dimension the hole lacks leaves the cell at 0 with kEqual.
        if (modParam<double>* dimension = hole->GetDimension(cell.m_name)) value = *dimension;
        cell.m_value = value;
        // Only the condition turns to kNotSet; the number read from the hole stays in the cell.
        if (cell.m_name == kDrillAngle && !angleEditable) cell.m_value.condition = kNotSet;
        if (multiple) cell.m_value.condition = kNotSet;
    });
}

// Uses the end condition of the hole being written, not the one the grid was filled from, and
// renames the cells to match, so one grid can serve holes with different ends. Depths are written
// only for code 0. Each value goes over with its condition, so a kNotSet mark reaches the adapter
// too.
void CPageInfo::ApplyToHoleFeature(modFeature* model) {
    modKvWzdHole* hole = AdapterOf<modKvWzdHole>(model);
    if (!hole) return;
    const int endCondition = hole->GetEndCondition().value;
    ForEachNamedCell(endCondition, [&](CEditDoubleCell& cell) {
        if (IsDepthName(cell.m_name) && endCondition != 0) return;
        hole->SetDimension(cell.m_name, cell.m_value);
    });
}
