/*
 * Holds a plain number as a double and treats the window text as a view of it. Typed text passes
 * ParseNumber and the range test before it replaces the stored value, and ShowValue then rewrites
 * the window from that value. Spinning starts from the text in the window, and an optional field
 * may be empty, which is kept as a flag beside the untouched number.
 */
#include "ui/dialogs/nrQOXEdit.h"

#include "addin/nrResourceGuard.h"
#include "com/KvNumberText.h"
#include "ui/dialogs/nrEdit.h"

#include <cmath>

void nrQOXEdit::Setup(double value, double minimum, int minimumMode, double maximum, int maximumMode, int formatId,
                      nrQOXspinCtrl* spin, bool valueRequired, double step) {
    m_value = value;
    m_minimum = minimum;
    m_minimumMode = minimumMode;
    m_maximum = maximum;
    m_maximumMode = maximumMode;
    m_formatId = formatId;
    m_spin = spin;
    m_valueRequired = valueRequired;
    m_step = step;
    m_kind = 0;
    m_text = FormatValue(value);
    if (m_spin) m_spin->SetBuddyEdit(this);
}

void nrQOXEdit::SetupInteger(int value, int minimum, int minimumMode, int maximum, int maximumMode, int formatId,
                             nrQOXspinCtrl* spin, bool valueRequired, int step) {
    // Setup sets the kind to 0 and formats the text as a real number, so kind and text must be set
    // again after it.
    Setup(value, minimum, minimumMode, maximum, maximumMode, formatId, spin, valueRequired, step);
    m_kind = 1;
    m_text = FormatValue(m_value);
}

// Saving does not read the window, so text that has not been validated is not handed out.
void nrQOXEdit::DataExchange(CDataExchange* dx, double& value) {
    if (dx->m_bSaveAndValidate) {
        value = m_value;
        return;
    }
    m_value = value;
    ShowValue();
}

CString nrQOXEdit::FormatValue(double value) const {
    if (m_kind == 0) return CString(KvFixedText(value, 6).c_str());
    if (m_kind == 1) {
        CString text;
        text.Format(L"%d", int(std::trunc(value)));
        return text;
    }
    return CString();
}

// The whole text has to be used up: " 12.5 " is accepted, while "12 mm" stops at the m and is
// refused. The output is written even on refusal, so callers must test the result first.
bool nrQOXEdit::ParseNumber(const CString& text, double* value) {
    const wchar_t* p = text;
    while (*p == L' ' || *p == L'\t')
        ++p;
    const wchar_t first = *p;
    double parsed = 0.0;
    const std::size_t read = KvReadNumber(p, parsed);
    *value = parsed;
    // A zero must be written as one: ".0", "-0" and "+0" are refused.
    if (read == 0 || (parsed == 0.0 && first != L'0')) return false;
    p += read;
    while (*p == L' ' || *p == L'\t')
        ++p;
    return *p == 0;
}

bool nrQOXEdit::ParseText(double* value) const {
    CString text;
    GetWindowText(text);
    return ParseNumber(text, value);
}

bool nrQOXEdit::IsInRange(double value) const {
    return nrValueInRange(value, m_minimum, m_minimumMode, m_maximum, m_maximumMode);
}

void nrQOXEdit::ShowValue() {
    m_text = FormatValue(m_value);
    // Before the window exists only the member text is updated.
    if (m_hWnd) SetWindowText(m_text);
}

bool nrQOXEdit::Validate() {
    CString text;
    GetWindowText(text);
    if (!m_valueRequired) {
        m_isEmpty = false;
        // An empty optional entry counts as valid and leaves the stored value as it was.
        if (text.IsEmpty()) {
            m_isEmpty = true;
            return true;
        }
    }
    double value = 0.0;
    bool valid = false;
    if (ParseNumber(text, &value) && IsInRange(value)) {
        m_value = value;
        valid = true;
    }
    ShowValue();
    return valid;
}

void nrQOXEdit::ShowRangeError() {
    nrResourceGuard guard;
    const CString minimum = FormatValue(m_minimum), maximum = FormatValue(m_maximum);
    CString format, message;
    format.LoadString(m_formatId);
    // The order matters: AfxFormatStrings puts the minimum at %1 and the maximum at %2.
    const LPCTSTR bounds[] = {minimum, maximum};
    AfxFormatStrings(message, format, bounds, 2);
    AfxMessageBox(message, MB_ICONEXCLAMATION);
}

// The step is added to the typed number, not the stored one. With 5 stored, 7 typed and a step of
// 1, up stores 8; if 8 is out of range, 5 stays and is shown again. Text that cannot be parsed
// brings back the stored value and then the range message.
void nrQOXEdit::StepValue(bool up) {
    const double step = up ? m_step : -m_step;
    double value = 0.0;
    if (ParseText(&value)) {
        if (IsInRange(value + step)) m_value = value + step;
        ShowValue();
        return;
    }
    ShowValue();
    ShowRangeError();
}

// The first spin on an empty optional field only shows the stored value; the next one steps it.
void nrQOXEdit::Spin(bool up) {
    m_isEmpty = false;
    CString text;
    GetWindowText(text);
    if (m_valueRequired || !text.IsEmpty())
        StepValue(up);
    else
        ShowValue();
}
