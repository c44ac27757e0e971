// nrEdit: an edit control that keeps a value in system units and shows it as text in a
// unit (nrBaseUnit): typed text is read back through the unit, tested against a range,
// stepped by its spin control, and a refused entry is replaced by the stored value.
// nrSpinCtrl is the spin control paired with one such edit; how an entry ends (Return,
// leaving the field) is nrEntryEdit's. An edit may also have a slider (nrSliderCtrl)
// that shows the value on a logarithmic scale from the minimum (position 0) to the
// maximum (100) and sets it when the user lets go of the thumb.
#pragma once

#include "ui/dialogs/nrEntryEdit.h"

class nrBaseUnit;

class nrEdit : public nrEntryEdit {
public:
    nrEdit() = default;

    // Bound modes: 1 the bound is allowed, 0 it is excluded, any other refuses every value.
    void Setup(nrBaseUnit* unit, double value, double minimum, int minimumMode, double maximum, int maximumMode,
               int formatId);
    // The same with a slider that shows the value (not owned).
    void SetupWithSlider(nrBaseUnit* unit, double value, double minimum, int minimumMode, double maximum,
                         int maximumMode, int formatId, CSliderCtrl* slider);
    void SetBoundModes(int minimumMode, int maximumMode, int formatId);
    // Loading shows the value (and its slider position); saving hands out the stored
    // (validated) value.
    void DataExchange(CDataExchange* dx, double& value);

    virtual void EnableSpin(BOOL) {}
    // Takes the value at the slider's position; a value out of range changes nothing.
    virtual void SetFromSlider();
    virtual bool IsValueInRange() { return IsInRange(m_value); }
    bool Validate() override;
    virtual void ShowError();
    void Spin(bool up) override;

    bool IsInRange(double value) const;

    double GetValue() const { return m_value; }
    double GetMinimum() const { return m_minimum; }
    double GetMaximum() const { return m_maximum; }
    int GetFormatId() const { return m_formatId; }
    const CString& GetText() const { return m_text; }
    // The range message: the format id filled with the two bounds.
    CString RangeMessage();
    CSliderCtrl* GetSlider() const { return m_slider; }
    // The logarithmic scale of the slider: the position of a value, truncated (-1 when
    // the scale is undefined: a bound or the value not positive, or equal bounds), and
    // the value at a position (NaN when undefined).
    int SliderPosition(double value) const;
    double SliderValue(int position) const;

protected:
    // The stored value shown again, formatted and labelled.
    void ShowValue();
    // The two bounds with 8 decimals; the unit's own setting is put back afterwards.
    void BoundTexts(CString& minimum, CString& maximum);
    void ShowRefusal() override { ShowError(); }
    // The slider follows an accepted entry; a refused one is selected whole for retyping.
    void OnFocusLossAccepted() override { ShowSliderPosition(); }
    void OnFocusLossRefused() override { SetSel(0, -1); }
    // Puts the slider, if any, on the range 0..100 and at the stored value's position.
    void ShowSliderPosition();

    CSliderCtrl* m_slider = nullptr;
    nrBaseUnit* m_unit = nullptr;
    CString m_text;
    double m_value = 0.0;
    double m_maximum = 0.0;
    double m_minimum = 0.0;
    int m_formatId = 0;
    int m_maximumMode = 1;
    int m_minimumMode = 1;
};

class nrSpinCtrl : public nrEntrySpinCtrl {
public:
    void SetBuddyEdit(nrEdit* edit) { m_buddy = edit; }
    nrEdit* GetBuddyEdit() const { return static_cast<nrEdit*>(m_buddy); }
};

// The slider of an edit: letting go of its thumb sets the edit's value.
class nrSliderCtrl : public CSliderCtrl {
public:
    void SetEdit(nrEdit* edit) { m_edit = edit; }
    nrEdit* GetEdit() const { return m_edit; }

protected:
    void OnReleasedCapture(NMHDR* header, LRESULT* result);

    nrEdit* m_edit = nullptr;

    DECLARE_MESSAGE_MAP()
};

// Shows the edit's range message in the application's message box.
void nrShowRangeMessage(nrEdit& edit);
// The range test shared by the unit and number edits (tolerance 1e-12).
bool nrValueInRange(double value, double minimum, int minimumMode, double maximum, int maximumMode);
