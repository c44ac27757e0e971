/*
 * Edits a number in place, choosing the length or the angle variant by the cell's name both for
 * the editor and for the text shown. CreateEditor opens the matching editor and remembers it in
 * m_editor; when the edit ends, EndEdit asks that editor whether the entry was left empty and sets
 * the cell's state accordingly. The destructor tells an open editor to forget the cell.
 */
#include "ui/sheet/CEditDoubleCell.h"

#include "ui/dialogs/kvUIDialogRules.h"
#include "ui/dialogs/nrKvLengthUnit.h"
#include "ui/sheet/CEditableListCtrl.h"
#include "ui/sheet/CInPlaceEdit.h"

namespace {
constexpr DWORD kEditStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL;
constexpr int kButtonRoom = 16; // the compare button's part of the cell
constexpr int kEdited = 2;
constexpr int kEqual = 3, kNotSet = 7;

// Creates the editor's window over the cell with the value selected. An editor whose
// window was never made is ours to delete; once made, it deletes itself.
template <class Editor> Editor* OpenEditor(Editor* editor, CRect rect, CEditableListCtrl* grid) {
    // Keeps the compare button at the cell's left edge uncovered: a cell from 100 to 180 gets an
    // editor from 116 to 180.
    rect.left += kButtonRoom;
    if (!editor->Create(kEditStyle, rect, grid, kInPlaceEditId)) {
        delete editor;
        return nullptr;
    }
    editor->SetWindowText(editor->GetText());
    // With everything selected, the first key typed replaces the old value.
    editor->SetSel(0, -1);
    return editor;
}
} // namespace

CEditDoubleCell::CEditDoubleCell() : m_value(0.0, kEqual) {
    m_hasValue = 1;
}

CEditDoubleCell::CEditDoubleCell(int row, int column, int imageIndex, double maximum, double minimum,
                                 int kind)
    : CCellInfo(row, column, imageIndex, kind), m_minimum(minimum), m_maximum(maximum), m_value(0.0, kEqual) {
    m_hasValue = 1;
}

CEditDoubleCell::~CEditDoubleCell() {
    if (m_editor) m_editor->ForgetCell();
}

// The maximum comes before the minimum, so a range from 0 to 50 is passed as 50.0, 0.0.
void CEditDoubleCell::SetupNumber(int row, int column, int imageIndex, double maximum, double minimum,
                                  const modParam<double>& value, int kind) {
    SetupCommon(row, column, imageIndex, kind);
    m_maximum = maximum;
    m_minimum = minimum;
    m_value.value = value.value;
    m_value.condition = value.condition;
}

void CEditDoubleCell::CreateEditor(const CRect& rect, CEditableListCtrl* grid) {
    if (!m_editable || !grid) return;
    IKvModelDoc* document = ActiveHostDocument();
    // The name must be set before the editor opens, because it decides the editor's type.
    if (IsAngle()) {
        if (auto* editor = OpenEditor(new CInPlaceAngEdit(document, m_row, m_column, this), rect, grid))
            m_editor = editor;
        return;
    }
    if (auto* editor = OpenEditor(new CInPlaceEdit(document, m_row, m_column, this), rect, grid))
        m_editor = editor;
}

CString CEditDoubleCell::GetText() {
    IKvModelDoc* document = ActiveHostDocument();
    if (IsAngle()) {
        nrKvAngleUnit unit(document);
        return unit.ValueToText(m_value.value, true, false);
    }
    nrKvLengthUnit unit(document);
    return unit.ValueToText(m_value.value, true, false);
}

// Updates the state but not the number in m_value. Without an open editor the entry counts as
// filled, which gives condition 3.
int CEditDoubleCell::EndEdit() {
    m_mode = kEdited;
    m_hasValue = 1;
    if (m_editor && m_editor->IsEntryLeftEmpty()) {
        m_hasValue = 0;
        m_value.condition = kNotSet;
    } else {
        m_value.condition = kEqual;
    }
    return 0;
}

// Succeeds even for a cleared cell, so a caller that cares must look at m_hasValue or the
// condition.
bool CEditDoubleCell::GetValue(const CString&, double& value) const {
    value = m_value.value;
    return true;
}
