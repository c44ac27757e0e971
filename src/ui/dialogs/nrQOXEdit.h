// nrQOXEdit: an edit for a plain number (a count, a factor): shown with "%f" or "%d",
// parsed here with the point as decimal separator whatever the locale, tested against
// a range like the unit edits, stepped by a fixed step. nrQOXspinCtrl steps it; how an
// entry ends (Return, leaving the field) is nrEntryEdit's.
#pragma once

#include "ui/dialogs/nrEntryEdit.h"

class nrQOXspinCtrl;

class nrQOXEdit : public nrEntryEdit {
public:
    void Setup(double value, double minimum, int minimumMode, double maximum, int maximumMode, int formatId,
               nrQOXspinCtrl* spin, bool valueRequired, double step);
    void SetupInteger(int value, int minimum, int minimumMode, int maximum, int maximumMode, int formatId,
                      nrQOXspinCtrl* spin, bool valueRequired, int step);
    void DataExchange(CDataExchange* dx, double& value);

    void SetIsEmpty(bool empty) { m_isEmpty = empty; }
    bool IsEmpty() const { return m_isEmpty; }
    // "%f" of the value for a real edit, "%d" of its truncation for an integer one.
    CString FormatValue(double value) const;
    // Sign, digits, point and exponent with blanks and tabs around; nothing else.
    static bool ParseNumber(const CString& text, double* value);
    bool ParseText(double* value) const;
    bool IsInRange(double value) const;

    virtual void EnableSpin(BOOL) {}
    virtual bool IsValueInRange() { return IsInRange(m_value); }
    bool Validate() override;
    virtual void ShowRangeError();
    virtual void StepValue(bool up);
    void Spin(bool up) override;

    double GetValue() const { return m_value; }
    int GetValueKind() const { return m_kind; }
    void SetValueKind(int kind) { m_kind = kind; }

protected:
    void ShowValue();
    void ShowRefusal() override { ShowRangeError(); }

    CString m_text;
    double m_value = 0.0;
    double m_maximum = 0.0;
    double m_minimum = 0.0;
    double m_step = 0.0;
    int m_formatId = 0;
    int m_maximumMode = 1;
    int m_minimumMode = 1;
    int m_kind = 0; // 0 real, 1 integer
    nrQOXspinCtrl* m_spin = nullptr;
    bool m_isEmpty = false;
    bool m_valueRequired = true;
};

class nrQOXspinCtrl : public nrEntrySpinCtrl {
public:
    void SetBuddyEdit(nrQOXEdit* edit) { m_buddy = edit; }
};
