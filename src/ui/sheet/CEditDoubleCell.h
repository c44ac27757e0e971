// CEditDoubleCell: a grid cell holding one dimension (a value with its condition and its
// range) edited in place as a length, or as an angle when its name contains "Angle".
// An entry left empty clears the value (condition 7, not set).
#pragma once

#include "ui/sheet/CCellInfo.h"

// What a numeric cell asks of its open editor when the edit ends.
class CInPlaceNumberEditor {
public:
    virtual bool IsEntryLeftEmpty() const = 0;
    // The cell is going away while the editor is open.
    virtual void ForgetCell() = 0;

protected:
    ~CInPlaceNumberEditor() = default;
};

class CEditDoubleCell : public CCellInfo {
public:
    CEditDoubleCell();
    CEditDoubleCell(int row, int column, int imageIndex, double maximum, double minimum, int kind);
    ~CEditDoubleCell() override;

    void SetupNumber(int row, int column, int imageIndex, double maximum, double minimum,
                     const modParam<double>& value, int kind) override;
    void CreateEditor(const CRect& rect, CEditableListCtrl* grid) override;
    // The value in the document's unit, labelled.
    CString GetText() override;
    // Mode 2; condition 3, or 7 with no value when the editor was left empty.
    int EndEdit() override;
    bool GetValue(const CString& ignored, double& value) const;
    bool IsAngle() const { return m_name.Find(L"Angle") >= 0; }

    double m_minimum = 0.0;
    double m_maximum = 0.0;
    CInPlaceNumberEditor* m_editor = nullptr; // the open editor; it lets go of it when destroyed
    modParam<double> m_value;
};
