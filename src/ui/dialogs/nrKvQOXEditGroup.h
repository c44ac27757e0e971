// Edit groups: the label, edit, spin control and (in a search dialog) compare button of
// one numeric parameter, set up from one description, exchanged, shown, enabled and
// emptied together, and read back as a parameter with its condition.
#pragma once

#include "model/modParam.h"
#include "ui/dialogs/nrKvLengthEdit.h"
#include "ui/dialogs/nrQOXEdit.h"

class nrKvQOXEditGroup {
public:
    enum { kSearch = 0, kModify = 1 };

    nrKvQOXEditGroup() = default;
    virtual ~nrKvQOXEditGroup() = default;

    virtual void Setup(CWnd* dialog, int mode, double minimum, int minimumMode, double maximum, int maximumMode,
                       int formatId, int editId, int spinId, int compareId, int labelId);
    virtual void CreateControls() = 0;
    virtual void InitCompareButton();
    virtual void DoDataExchange(CDataExchange* dx) = 0;
    virtual void Show(BOOL show);
    virtual void Enable(BOOL enable);
    virtual void SetEmpty(bool empty) = 0;
    virtual bool IsEmpty() = 0;
    virtual void SetCompareCaption();
    virtual void CycleCompare();
    virtual modParam<double> GetDoubleParam();
    virtual modParam<long> GetLongParam();
    virtual modParam<double> GetEmptyParam();

    CString GetEditText() const;
    double GetValue() const { return m_value; }
    void SetValue(double value) { m_value = value; }
    int GetCompareMode() const { return m_compareMode; }
    void SetCompareMode(int mode) { m_compareMode = mode; }
    int GetMode() const { return m_mode; }
    int GetCompareId() const { return m_compareId; }

protected:
    int ConditionForValue();
    // Shows (show) or enables the group's controls.
    void ApplyToControls(bool show, BOOL flag);

    double m_value = 0.0;
    int m_compareMode = 2;
    CButton m_compare;
    double m_minimum = 0.0;
    double m_maximum = 0.0;
    int m_minimumMode = 1;
    int m_maximumMode = 1;
    int m_formatId = 2810;
    CWnd* m_dialog = nullptr;
    int m_mode = kSearch;
    int m_editId = 0;
    int m_spinId = 0;
    int m_compareId = 0;
    int m_labelId = 0;
};

// The empty-entry flag under each edit kind's own name.
template <class Base> bool IsEntryLeftEmpty(const nrKvQOXUnitEdit<Base>& edit) {
    return edit.IsLeftEmpty();
}
template <class Base> void SetEntryLeftEmpty(nrKvQOXUnitEdit<Base>& edit, bool empty) {
    edit.SetLeftEmpty(empty);
}
inline bool IsEntryLeftEmpty(const nrQOXEdit& edit) {
    return edit.IsEmpty();
}
inline void SetEntryLeftEmpty(nrQOXEdit& edit, bool empty) {
    edit.SetIsEmpty(empty);
}

// A group's edit and spin control, bound, exchanged and emptied alike for every kind.
template <class Edit, class Spin> class nrKvQOXControlGroup : public nrKvQOXEditGroup {
public:
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Control(dx, m_spinId, m_spin);
        DDX_Control(dx, m_editId, m_edit);
        m_edit.DataExchange(dx, m_value);
        if (m_mode == kSearch) DDX_Control(dx, m_compareId, m_compare);
    }
    void SetEmpty(bool empty) override {
        if (empty && m_edit.m_hWnd) m_edit.SetWindowText(L"");
        SetEntryLeftEmpty(m_edit, empty);
    }
    bool IsEmpty() override { return IsEntryLeftEmpty(m_edit); }
    Edit& GetEdit() { return m_edit; }

protected:
    Edit m_edit;
    Spin m_spin;
};

// Length and angle groups: a unit edit of their kind bound to the active document.
template <class Edit> class nrKvQOXUnitGroup : public nrKvQOXControlGroup<Edit, nrSpinCtrl> {
public:
    void CreateControls() override;
};

class nrKvQOXLenGroup : public nrKvQOXUnitGroup<nrKvQOXLenEdit> {};
class nrKvQOXAngGroup : public nrKvQOXUnitGroup<nrKvQOXAngEdit> {};

class nrKvQOXNumberGroup : public nrKvQOXControlGroup<nrQOXEdit, nrQOXspinCtrl> {
public:
    void CreateControls() override;
    virtual void CreateIntegerControls();
};
