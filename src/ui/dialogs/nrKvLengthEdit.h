// The unit edits: nrKvLengthEdit and nrKvAngleEdit embed a unit object of their kind,
// bound to the document at each setup, and may have a spin control; nrKvQOXLenEdit and
// nrKvQOXAngEdit may also be left empty (a modify entry that keeps each feature's own
// value). The two kinds differ only in their unit, so each level is written once.
#pragma once

#include "ui/dialogs/nrEdit.h"
#include "ui/dialogs/nrKvLengthUnit.h"

template <class Unit> class nrKvUnitEdit : public nrEdit {
public:
    void Setup(IKvModelDoc* document, double value, double minimum, int minimumMode, double maximum, int maximumMode,
               int formatId) {
        m_ownUnit.SetDocument(document);
        nrEdit::Setup(&m_ownUnit, value, minimum, minimumMode, maximum, maximumMode, formatId);
    }
    void SetupWithSpin(IKvModelDoc* document, double value, double minimum, int minimumMode, double maximum,
                       int maximumMode, int formatId, nrSpinCtrl* spin) {
        Setup(document, value, minimum, minimumMode, maximum, maximumMode, formatId);
        m_spin = spin;
        if (m_spin) m_spin->SetBuddyEdit(this);
    }
    void EnableSpin(BOOL enable) override {
        if (m_spin && m_spin->m_hWnd) m_spin->EnableWindow(enable);
    }
    // The range message in the application's message box.
    void ShowError() override { nrShowRangeMessage(*this); }
    Unit& GetUnit() { return m_ownUnit; }

protected:
    Unit m_ownUnit;
    nrSpinCtrl* m_spin = nullptr;
};


// The left-empty state on top of a unit edit.
template <class Base> class nrKvQOXUnitEdit : public Base {
public:
    void Setup(IKvModelDoc* document, double value, double minimum, int minimumMode, double maximum, int maximumMode,
               int formatId, nrSpinCtrl* spin, bool valueRequired) {
        Base::SetupWithSpin(document, value, minimum, minimumMode, maximum, maximumMode, formatId, spin);
        m_valueRequired = valueRequired;
        m_leftEmpty = false;
    }
    void SetupWithoutSpin(IKvModelDoc* document, double value, double minimum, int minimumMode, double maximum,
                          int maximumMode, int formatId, bool valueRequired) {
        Base::Setup(document, value, minimum, minimumMode, maximum, maximumMode, formatId);
        m_valueRequired = valueRequired;
        m_leftEmpty = false;
    }
    bool IsLeftEmpty() const { return m_leftEmpty; }
    void SetLeftEmpty(bool empty) { m_leftEmpty = empty; }
    bool IsValueRequired() const { return m_valueRequired; }

    bool Validate() override {
        if (m_valueRequired) return nrEdit::Validate();
        m_leftEmpty = false;
        CString text;
        this->GetWindowText(text);
        if (text.IsEmpty()) {
            m_leftEmpty = true;
            return true;
        }
        return nrEdit::Validate();
    }
    // A value taken from the slider fills the field: it is no longer left empty.
    void SetFromSlider() override {
        nrEdit::SetFromSlider();
        if (this->GetWindowTextLength() > 0) m_leftEmpty = false;
    }
    void Spin(bool up) override {
        m_leftEmpty = false;
        CString text;
        this->GetWindowText(text);
        if (!m_valueRequired && text.IsEmpty()) {
            this->ShowValue();
            return;
        }
        nrEdit::Spin(up);
    }

protected:
    bool m_leftEmpty = false;
    bool m_valueRequired = true;
};

class nrKvLengthEdit : public nrKvUnitEdit<nrKvLengthUnit> {
public:
    // Setup with a slider that points back at this edit; its range becomes 0..100
    // without a repaint.
    void SetupWithSlider(IKvModelDoc* document, double value, double minimum, int minimumMode, double maximum,
                         int maximumMode, int formatId, nrSliderCtrl* slider) {
        m_ownUnit.SetDocument(document);
        nrEdit::SetupWithSlider(&m_ownUnit, value, minimum, minimumMode, maximum, maximumMode, formatId, slider);
        if (!slider) return;
        slider->SetEdit(this);
        slider->SetRange(0, 100, FALSE);
    }
};
class nrKvAngleEdit : public nrKvUnitEdit<nrKvAngleUnit> {};
class nrKvQOXLenEdit : public nrKvQOXUnitEdit<nrKvLengthEdit> {};
class nrKvQOXAngEdit : public nrKvQOXUnitEdit<nrKvAngleEdit> {};
