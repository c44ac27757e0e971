#include <cmath>
#include <cstdlib>
#include <cwchar>

#include "hostsim/HsDocument.h"

namespace {
struct UnitInfo {
    double perSystemUnit; // document units per metre or per radian
    const wchar_t* label;
};
// Length codes 0..5 and angle codes 0..1; code 5 (feet and inches) counts in feet.
const UnitInfo kLength[] = {{1000.0, L"mm"},       {100.0, L"cm"},        {1.0, L"m"},
                            {1.0 / 0.0254, L"in"}, {1.0 / 0.3048, L"ft"}, {1.0 / 0.3048, L"ft"}};
const UnitInfo kAngle[] = {{180.0 / 3.14159265358979323846, L"deg"}, {1.0, L"rad"}};
constexpr LONG kLengthCodePref = 47, kLengthPlacesPref = 49, kAngleCodePref = 51, kAnglePlacesPref = 52;
} // namespace

HsUserUnits::HsUserUnits(HsDocument* document, LONG kind)
    : HsComObject(kind == 0 ? "LengthUnits" : "AngleUnits"), doc_(document), kind_(kind) {}

LONG HsUserUnits::Code() const {
    const LONG code = doc_->IntPref(kind_ == 0 ? kLengthCodePref : kAngleCodePref);
    const LONG count = kind_ == 0 ? 6 : 2;
    return code >= 0 && code < count ? code : 0;
}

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
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"%.*f", int(places), value);
    return buffer;
}

std::wstring HsUserUnits::Format(double value, bool withLabel) const {
    const double shown = value * Factor();
    if (kind_ == 0 && Code() == 5) {
        // Feet and inches: whole feet, then the inches with the document's decimals.
        const double feet = std::trunc(shown);
        const double inches = std::fabs(shown - feet) * 12.0;
        return Fixed(feet, 0) + L"'-" + Fixed(inches, Places()) + L"\"";
    }
    std::wstring text = Fixed(shown, Places());
    if (withLabel) text += Label();
    return text;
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
    const std::wstring input = HsText(text);
    wchar_t* end = nullptr;
    const double number = std::wcstod(input.c_str(), &end);
    std::wstring rest = end ? std::wstring(end) : std::wstring();
    while (!rest.empty() && rest.back() == L' ')
        rest.pop_back();
    while (!rest.empty() && rest.front() == L' ')
        rest.erase(rest.begin());
    const bool ok = end != input.c_str() && (rest.empty() || rest == Label());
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

HRESULT HsUserUnits::GetUnitLabel(BSTR* label) {
    HS_CHECK_OUT(label);
    HS_FAULT("IKvUserUnits::GetUnitLabel");
    *label = SysAllocString(Label());
    return S_OK;
}

HRESULT HsUserUnits::GetDecimalPlaces(LONG* places) {
    HS_CHECK_OUT(places);
    HS_FAULT("IKvUserUnits::GetDecimalPlaces");
    *places = Places();
    return S_OK;
}

HRESULT HsUserUnits::SetDecimalPlaces(LONG places) {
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
    if (code < 0 || code >= (kind_ == 0 ? 6 : 2)) return E_INVALIDARG;
    HS_FAULT("IKvUserUnits::SetUnitCode");
    doc_->IntPrefs()[kind_ == 0 ? kLengthCodePref : kAngleCodePref] = code;
    return S_OK;
}

HRESULT HsUserUnits::GetUnitSystem(LONG* system) {
    HS_CHECK_OUT(system);
    HS_FAULT("IKvUserUnits::GetUnitSystem");
    *system = kind_ == 1 || Code() <= 2 ? 1 : 0;
    return S_OK;
}
