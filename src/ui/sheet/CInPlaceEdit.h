// CInPlaceEdit and CInPlaceAngEdit: the length and angle editors a numeric grid cell
// opens over itself. Set up from the cell (value, range, range message 2810; a value is
// required while the cell's mode is 1). The edit ends when the editor loses the focus
// (CommitNumberEntry); Return and Escape only select the text, Escape also discarding
// the entry (typing again takes it back). Each deletes itself once its window, made
// successfully, is destroyed.
#pragma once

#include "ui/dialogs/nrKvLengthEdit.h"
#include "ui/sheet/CEditDoubleCell.h"
#include "ui/sheet/InPlaceEditing.h"

// The two editors differ only in their unit edit.
template <class UnitEdit> class CInPlaceNumberEdit : public UnitEdit, public CInPlaceNumberEditor {
public:
    CInPlaceNumberEdit(IKvModelDoc* document, int row, int column, CEditDoubleCell* cell)
        : m_cell(cell), m_row(row), m_column(column) {
        if (!cell) return;
        UnitEdit::SetupWithoutSpin(document, cell->m_value.value, cell->m_minimum, 1, cell->m_maximum, 1,
                                   kRangeFormat, cell->m_mode == 1);
    }

    BOOL PreTranslateMessage(MSG* msg) override {
        return DispatchEditorKeys(msg) ? TRUE : UnitEdit::PreTranslateMessage(msg);
    }
    bool IsEntryLeftEmpty() const override { return UnitEdit::IsLeftEmpty(); }
    void ForgetCell() override { m_cell = nullptr; }

    CEditDoubleCell* m_cell;
    int m_row;
    int m_column;
    bool m_escape = false;

protected:
    static constexpr int kRangeFormat = 2810;

    int OnCreate(LPCREATESTRUCT cs) {
        const int result = UnitEdit::OnCreate(cs);
        if (result == -1) return result;
        m_created = true;
        TakeGridFontAndFocus(*this);
        return result;
    }
    void OnEditKillFocus() { CommitNumberEntry(*this, *this, m_cell, m_row, m_column, m_escape); }
    void OnChar(UINT ch, UINT repeat, UINT flags) {
        if (ch != VK_RETURN && ch != VK_ESCAPE) {
            m_escape = false;
            UnitEdit::OnChar(ch, repeat, flags);
            return;
        }
        if (ch == VK_ESCAPE) {
            m_escape = true;
            this->SetWindowText(this->GetText()); // the entry as it was
        }
        this->SetSel(0, -1);
    }
    LRESULT OnShowRange(WPARAM, LPARAM) {
        this->ShowError();
        return 0;
    }
    void PostNcDestroy() override {
        if (m_cell && m_cell->m_editor == static_cast<CInPlaceNumberEditor*>(this))
            m_cell->m_editor = nullptr;
        if (m_created) delete this;
    }

    bool m_created = false;

    DECLARE_MESSAGE_MAP()
};

template <class UnitEdit> const AFX_MSGMAP* CInPlaceNumberEdit<UnitEdit>::GetMessageMap() const {
    return GetThisMessageMap();
}

template <class UnitEdit> const AFX_MSGMAP* CInPlaceNumberEdit<UnitEdit>::GetThisMessageMap() {
    using ThisClass = CInPlaceNumberEdit<UnitEdit>;
    // clang-format off
    static const AFX_MSGMAP_ENTRY entries[] = {
        ON_WM_CREATE()
        ON_CONTROL_REFLECT(EN_KILLFOCUS, &ThisClass::OnEditKillFocus)
        ON_WM_CHAR()
        ON_MESSAGE(kShowRangeMessage, &ThisClass::OnShowRange)
        {0, 0, 0, 0, nullptr}};
    // clang-format on
    static const AFX_MSGMAP map = {&UnitEdit::GetThisMessageMap, &entries[0]};
    return &map;
}

class CInPlaceEdit : public CInPlaceNumberEdit<nrKvQOXLenEdit> {
public:
    using CInPlaceNumberEdit::CInPlaceNumberEdit;
};

class CInPlaceAngEdit : public CInPlaceNumberEdit<nrKvQOXAngEdit> {
public:
    using CInPlaceNumberEdit::CInPlaceNumberEdit;
};
