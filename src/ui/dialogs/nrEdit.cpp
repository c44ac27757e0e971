/*
 * Implements an edit field for a value with a unit and a permitted range, optionally paired with a
 * slider. m_value holds the last accepted value, and the window shows it as text made by the unit.
 * Typed text reaches m_value only through Validate or Spin, and a slider position through
 * SetFromSlider, each after a range check. DataExchange passes m_value and never parses the window
 * text, so Validate has to run before typed text counts.
 */
#include "ui/dialogs/nrEdit.h"

#include "addin/nrResourceGuard.h"
#include "ui/dialogs/nrBaseUnit.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kTolerance = 1e-12;
constexpr int kRangeDecimals = 8;
constexpr int kSliderEnd = 100;
// Rounding noise of the logarithms: a value taken from position p maps back to p.
constexpr double kPositionNoise = 1e-9;
} // namespace

// Mode 1 includes the bound and mode 0 excludes it; any other mode rejects every value. With a
// minimum of 0, the value 0 passes in mode 1, as 0 > -1e-12, and fails in mode 0. A NaN fails too,
// because its comparisons are false.
bool nrValueInRange(double value, double minimum, int minimumMode, double maximum, int maximumMode) {
    bool above = false;
    if (minimumMode == 1)
        above = value > minimum - kTolerance;
    else if (minimumMode == 0)
        above = value > minimum + kTolerance;
    bool below = false;
    if (maximumMode == 1)
        below = value < maximum + kTolerance;
    else if (maximumMode == 0)
        below = value < maximum - kTolerance;
    return above && below;
}

void nrEdit::Setup(nrBaseUnit* unit, double value, double minimum, int minimumMode, double maximum, int maximumMode,
                   int formatId) {
    m_unit = unit;
    m_value = value;
    m_minimum = minimum;
    m_minimumMode = minimumMode;
    m_maximum = maximum;
    m_maximumMode = maximumMode;
    m_formatId = formatId;
    m_text = m_unit ? m_unit->ValueToText(value, true, false) : CString();
}

void nrEdit::SetupWithSlider(nrBaseUnit* unit, double value, double minimum, int minimumMode, double maximum,
                             int maximumMode, int formatId, CSliderCtrl* slider) {
    Setup(unit, value, minimum, minimumMode, maximum, maximumMode, formatId);
    m_slider = slider;
}

void nrEdit::SetBoundModes(int minimumMode, int maximumMode, int formatId) {
    m_minimumMode = minimumMode;
    m_maximumMode = maximumMode;
    m_formatId = formatId;
}

void nrEdit::DataExchange(CDataExchange* dx, double& value) {
    if (dx->m_bSaveAndValidate) {
        value = m_value;
        return;
    }
    m_value = value;
    ShowValue();
    ShowSliderPosition();
}

// The scale is logarithmic. For a range of 0.001 to 1, the value 0.01 lies a third of the way
// along and gives position 33. Returns -1 when a logarithm or the division would be undefined.
int nrEdit::SliderPosition(double value) const {
    if (!(m_minimum > 0.0 && m_maximum > 0.0 && value > 0.0) || m_minimum == m_maximum) return -1;
    const double low = std::log10(m_minimum);
    const double share = (std::log10(value) - low) / (std::log10(m_maximum) - low);
    if (!std::isfinite(share)) return -1;
    // A value outside the range lies beyond an end of the slider.
    return int(std::clamp(kSliderEnd * share + kPositionNoise, 0.0, double(kSliderEnd)));
}

// Inverse of SliderPosition: in the range 0.001 to 1, position 50 gives 10 to the power -1.5,
// about 0.0316. Without a usable range it returns NaN.
double nrEdit::SliderValue(int position) const {
    if (!(m_minimum > 0.0 && m_maximum > 0.0) || m_minimum == m_maximum) return std::nan("");
    const double low = std::log10(m_minimum);
    return std::pow(10.0, double(position) / kSliderEnd * (std::log10(m_maximum) - low) + low);
}

void nrEdit::ShowSliderPosition() {
    if (!m_slider || !m_slider->m_hWnd) return;
    m_slider->SetRange(0, kSliderEnd);
    const int position = SliderPosition(m_value);
    // With no valid position the slider stays where it is.
    if (position >= 0) m_slider->SetPos(position);
}

void nrEdit::SetFromSlider() {
    if (!m_slider || !m_slider->m_hWnd) return;
    const double value = SliderValue(m_slider->GetPos());
    // This also stops the NaN that SliderValue gives for an unusable range.
    if (!IsInRange(value)) return;
    m_value = value;
    ShowValue();
}

bool nrEdit::IsInRange(double value) const {
    return nrValueInRange(value, m_minimum, m_minimumMode, m_maximum, m_maximumMode);
}

void nrEdit::ShowValue() {
    m_text = m_unit ? m_unit->ValueToText(m_value, true, false) : CString();
    // The text is kept even before the window exists.
    if (m_hWnd) SetWindowText(m_text);
}

bool nrEdit::Validate() {
    CString text;
    GetWindowText(text);
    double value = 0.0;
    bool valid = false;
    if (m_unit && m_unit->TextToValue(text, &value) && IsInRange(value)) {
        m_value = value;
        valid = true;
    }
    // Runs in both cases: an accepted entry is rewritten in the unit's format, a rejected one
    // gives way to the last accepted value.
    ShowValue();
    return valid;
}

void nrEdit::BoundTexts(CString& minimum, CString& maximum) {
    if (!m_unit) return;
    // The document's decimals are its own preference: only borrowed for the message.
    nrUnitSettingScope decimals(*m_unit, false, kRangeDecimals);
    minimum = m_unit->ValueToText(m_minimum, true, false);
    maximum = m_unit->ValueToText(m_maximum, true, false);
}

CString nrEdit::RangeMessage() {
    CString minimum, maximum, format, message;
    BoundTexts(minimum, maximum);
    nrResourceGuard guard;
    format.LoadString(m_formatId);
    // These point into the two strings above, which must therefore outlive the formatting call.
    const LPCTSTR bounds[] = {minimum, maximum};
    AfxFormatStrings(message, format, bounds, 2);
    return message;
}

void nrEdit::ShowError() {
    MessageBox(RangeMessage(), L"Korvane", MB_ICONEXCLAMATION);
}

void nrShowRangeMessage(nrEdit& edit) {
    const CString message = edit.RangeMessage();
    AfxMessageBox(message, MB_ICONEXCLAMATION);
}

void nrEdit::Spin(bool up) {
    double step = 0.0;
    if (m_unit) m_unit->GetSpinStep(&step);
    if (!up) step = -step;
    CString text;
    GetWindowText(text);
    double value = 0.0;
    if (m_unit && m_unit->TextToValue(text, &value)) {
        // The step starts from the text in the window, not from m_value. A step that would leave
        // the range is dropped, and the last accepted value is shown.
        if (IsInRange(value + step)) m_value = value + step;
        ShowValue();
        return;
    }
    // The old value is put back before the message box holds up the user.
    ShowValue();
    ShowError();
}

// The slider handles its own release notification, so the edit is updated when the mouse lets go
// and not during the drag.
BEGIN_MESSAGE_MAP(nrSliderCtrl, CSliderCtrl)
ON_NOTIFY_REFLECT(NM_RELEASEDCAPTURE, &nrSliderCtrl::OnReleasedCapture)
END_MESSAGE_MAP()

void nrSliderCtrl::OnReleasedCapture(NMHDR*, LRESULT* result) {
    *result = 0;
    if (m_edit) m_edit->SetFromSlider();
}
