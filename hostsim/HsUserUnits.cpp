/*
 * Converts between system values (metres, radians) and the numbers and text a document shows. The
 * unit code and decimal places are not stored here: they are read from the document's integer
 * preferences on each call, so a setter's change shows in the next conversion and in other unit
 * objects over the same document. Values are multiplied by the unit's factor on the way out and
 * divided by it on the way in. Length code 5, feet and inches, takes its own path in both
 * directions.
 */
#include <cmath>
#include <cstdlib>
#include <cwchar>

#include "com/KvNumberText.h"
#include "hostsim/HsDocument.h"

namespace {
struct UnitInfo {
    double perSystemUnit; // document units per metre or per radian
    const wchar_t* label;
    const wchar_t* name;
};
// Length codes 0..5 and angle codes 0..1; code 5 (feet and inches) counts in feet.
const UnitInfo kLength[] = {{1000.0, L"mm", L"millimeters"},      {100.0, L"cm", L"centimeters"},
                            {1.0, L"m", L"meters"},               {1.0 / 0.0254, L"in", L"inches"},
                            {1.0 / 0.3048, L"ft", L"feet"},       {1.0 / 0.3048, L"ft", L"feet and inches"}};
const UnitInfo kAngle[] = {{180.0 / 3.14159265358979323846, L"deg", L"degrees"}, {1.0, L"rad", L"radians"}};
constexpr LONG kLengthCodePref = 47, kLengthPlacesPref = 49, kAngleCodePref = 51, kAnglePlacesPref = 52;
constexpr LONG kSecondCodePref = 48, kDisplayValuePref = 50, kDisplayFlagPref = 62;
constexpr LONG kLengthCodeCount = 6;
} // namespace

HsUserUnits::HsUserUnits(HsDocument* document, LONG kind)
    : HsComObject(kind == 0 ? "LengthUnits" : "AngleUnits"), doc_(document), kind_(kind) {}

// The code indexes the unit tables, so a stored value out of range falls back to 0, millimetres or
// degrees, instead of reading past the end.
LONG HsUserUnits::Code() const {
    const LONG code = doc_->IntPref(kind_ == 0 ? kLengthCodePref : kAngleCodePref);
    const LONG count = kind_ == 0 ? 6 : 2;
    return code >= 0 && code < count ? code : 0;
}

// Clamps what the document holds to 0..12: a stored -3 reads as 0 and 15 as 12. SetDecimalPlaces
// refuses such values instead.
LONG HsUserUnits::Places() const {
    const LONG places = doc_->IntPref(kind_ == 0 ? kLengthPlacesPref : kAnglePlacesPref);
    return places < 0 ? 0 : places > 12 ? 12 : places;
}

double HsUserUnits::Factor() const {
    return (kind_ == 0 ? kLength : kAngle)[Code()].perSystemUnit;
}

const wchar_t* HsUserUnits::Label() const {
    return (kind_ == 0 ? kLength : kAngle)[Code()].label;
}

static std::wstring Fixed(double value, LONG places) {
    return KvFixedText(value, int(places));
}

// Strips spaces at both ends; tabs and other white space stay.
static std::wstring Trimmed(std::wstring text) {
    while (!text.empty() && text.back() == L' ')
        text.pop_back();
    while (!text.empty() && text.front() == L' ')
        text.erase(text.begin());
    return text;
}

std::wstring HsUserUnits::Format(double value, bool withLabel) const {
    const double shown = value * Factor();
    // The foot and inch marks already name the units, so withLabel has no effect on this path.
    if (kind_ == 0 && Code() == 5) {
        // Feet and inches: the sign, whole feet, then the inches with the document's
        // decimals (rounded inches of 12 carry into the feet).
        const double size = std::fabs(shown);
        double feet = std::floor(size);
        double inches = (size - feet) * 12.0;
        const double scale = std::pow(10.0, double(Places()));
        // Tests the inches as they will print, not as they are. With one decimal, 0.6095 m is
        // 1.99967 ft, or 1 ft and 11.996 in, which would print as 1'-12.0"; the carry makes it
        // 2'-0.0".
        if (std::round(inches * scale) / scale >= 12.0) {
            feet += 1.0;
            inches = 0.0;
        }
        const std::wstring text = Fixed(feet, 0) + L"'-" + Fixed(inches, Places()) + L"\"";
        // The minus sign is left off when both parts print as zero, so a tiny negative length does
        // not show as -0'-0.00".
        return shown < 0.0 && (feet > 0.0 || std::round(inches * scale) > 0.0) ? L"-" + text : text;
    }
    std::wstring text = Fixed(shown, Places());
    if (withLabel) text += Label();
    return text;
}

// Feet and inches as Format writes them (a sign, feet, "'", "-", inches, a double
// quote), or feet alone ("3'"), or inches alone ("6\""); answers the value in feet.
static bool ParseFeetAndInches(const std::wstring& text, double& feetValue) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) negative = text[i++] == L'-';
    double first = 0.0;
    const std::size_t read = KvReadNumber(text.c_str() + i, first);
    // The sign was taken above, so a second one, as in -+3', is refused here, as is text without a
    // number.
    if (read == 0 || text[i] == L'-' || text[i] == L'+') return false;
    i += read;
    const std::wstring rest = text.substr(i);
    double feet = 0.0, inches = 0.0;
    if (rest == L"\"") {
        inches = first;
    } else if (rest == L"'") {
        feet = first;
    } else if (rest.size() > 2 && rest[0] == L'\'' && rest[1] == L'-' && rest.back() == L'"') {
        feet = first;
        // Drops the leading '- and the closing quote: a rest of '-6.5" has six characters, and the
        // three from index 2 give 6.5. The inches may not carry a sign of their own.
        const std::wstring inchText = rest.substr(2, rest.size() - 3);
        if (inchText.empty() || inchText[0] == L'-' || inchText[0] == L'+' || !KvParseNumber(inchText, inches))
            return false;
    } else {
        return false;
    }
    // The sign covers the whole length, not just the feet: -1'-6" is -(1 + 6/12) = -1.5.
    feetValue = (negative ? -1.0 : 1.0) * (feet + inches / 12.0);
    return true;
}

HRESULT HsUserUnits::ValueToText(double value, VARIANT_BOOL withLabel, VARIANT_BOOL, BSTR* text) {
    HS_CHECK_OUT(text);
    HS_FAULT("IKvUserUnits::ValueToText");
    *text = SysAllocString(Format(value, withLabel != 0).c_str());
    return S_OK;
}

HRESULT HsUserUnits::TextToValue(BSTR text, double* value, VARIANT_BOOL* parsed) {
    HS_CHECK_OUT(value);
    HS_CHECK_OUT(parsed);
    HS_FAULT("IKvUserUnits::TextToValue");
    const std::wstring input = Trimmed(HsText(text));
    double number = 0.0;
    bool ok = false;
    // When the feet and inches form does not match, the text is tried as a plain number below, so
    // under code 5 both 3 and 3 ft are read as three feet.
    if (kind_ == 0 && Code() == 5 && ParseFeetAndInches(input, number)) {
        ok = true;
    } else {
        const std::size_t read = KvReadNumber(input.c_str(), number);
        // After the number only the current unit's short label may follow, with or without spaces.
        // In millimetres, 25.4 mm gives 0.0254, while 1 in is refused rather than converted.
        ok = read > 0 && (read == input.size() || Trimmed(input.substr(read)) == Label());
    }
    // Unreadable text is reported through parsed, not through the HRESULT, so callers must look at
    // both.
    if (!ok) {
        *parsed = 0;
        return S_OK;
    }
    *value = number / Factor();
    *parsed = 1;
    return S_OK;
}

HRESULT HsUserUnits::GetConversionFactor(double* factor) {
    HS_CHECK_OUT(factor);
    HS_FAULT("IKvUserUnits::GetConversionFactor");
    *factor = Factor();
    return S_OK;
}

HRESULT HsUserUnits::GetUnitLabel(VARIANT_BOOL fullName, BSTR* label) {
    HS_CHECK_OUT(label);
    HS_FAULT("IKvUserUnits::GetUnitLabel");
    const UnitInfo& unit = (kind_ == 0 ? kLength : kAngle)[Code()];
    *label = SysAllocString(fullName ? unit.name : unit.label);
    return S_OK;
}

HRESULT HsUserUnits::GetDecimalPlaces(LONG* places) {
    HS_CHECK_OUT(places);
    HS_FAULT("IKvUserUnits::GetDecimalPlaces");
    *places = Places();
    return S_OK;
}

HRESULT HsUserUnits::SetDecimalPlaces(LONG places) {
    // The range is checked before the fault point, so a bad argument answers E_INVALIDARG and
    // leaves the preference as it was.
    if (places < 0 || places > 12) return E_INVALIDARG;
    HS_FAULT("IKvUserUnits::SetDecimalPlaces");
    doc_->IntPrefs()[kind_ == 0 ? kLengthPlacesPref : kAnglePlacesPref] = places;
    return S_OK;
}

HRESULT HsUserUnits::GetUnitCode(LONG* code) {
    HS_CHECK_OUT(code);
    HS_FAULT("IKvUserUnits::GetUnitCode");
    *code = Code();
    return S_OK;
}

HRESULT HsUserUnits::SetUnitCode(LONG code) {
    if (code < 0 || code >= (kind_ == 0 ? kLengthCodeCount : 2)) return E_INVALIDARG;
    HS_FAULT("IKvUserUnits::SetUnitCode");
    doc_->IntPrefs()[kind_ == 0 ? kLengthCodePref : kAngleCodePref] = code;
    return S_OK;
}

// Answers 1 for angles and for length codes 0 to 2 (mm, cm, m), and 0 for the inch and feet codes.
HRESULT HsUserUnits::GetUnitSystem(LONG* system) {
    HS_CHECK_OUT(system);
    HS_FAULT("IKvUserUnits::GetUnitSystem");
    *system = kind_ == 1 || Code() <= 2 ? 1 : 0;
    return S_OK;
}

// Shared by the three setters below, whose preferences exist for lengths only: an angle object
// gets E_NOTIMPL before the fault point, and nothing is written. The value is stored unchecked, so
// range tests belong in the caller.
HRESULT HsUserUnits::SetLengthPref(const char* op, LONG id, LONG value) {
    if (kind_ != 0) return E_NOTIMPL;
    HS_FAULT(op);
    doc_->IntPrefs()[id] = value;
    return S_OK;
}

HRESULT HsUserUnits::SetSecondUnitCode(LONG code) {
    // The range test is limited to lengths so that an angle object answers E_NOTIMPL whatever the
    // code.
    if (kind_ == 0 && (code < 0 || code >= kLengthCodeCount)) return E_INVALIDARG;
    return SetLengthPref("IKvUserUnits::SetSecondUnitCode", kSecondCodePref, code);
}

HRESULT HsUserUnits::SetDisplayValue(SHORT value) {
    return SetLengthPref("IKvUserUnits::SetDisplayValue", kDisplayValuePref, value);
}

HRESULT HsUserUnits::SetDisplayFlag(SHORT flag) {
    return SetLengthPref("IKvUserUnits::SetDisplayFlag", kDisplayFlagPref, flag);
}
