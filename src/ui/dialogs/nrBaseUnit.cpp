/*
 * Converts between system values and the host's unit texts, and reads or writes the unit settings
 * behind them. A derived class binds it to a document or an extended document, and the COM
 * references gained there are held until a new binding or ReleaseAll. Conversions need m_units,
 * while settings go through the document first. nrUnitSettingScope builds on ReadSetting and
 * WriteSetting to change a setting for a short time.
 */
#include "ui/dialogs/nrBaseUnit.h"

#include "addin/nrqoxApp.h"

nrBaseUnit::~nrBaseUnit() {
    ReleaseAll();
}

void nrBaseUnit::ReleaseAll() {
    if (m_units) m_units->Release();
    if (m_document) m_document->Release();
    if (m_extended) m_extended->Release();
    m_units = nullptr;
    m_document = nullptr;
    m_extended = nullptr;
}

void nrBaseUnit::Bind(IKvModelDoc* document, LONG kind) {
    if (m_units) m_units->Release();
    if (m_document) m_document->Release();
    m_units = nullptr;
    m_document = nullptr;
    if (!document) return;
    document->AddRef();
    m_document = document;
    IDispatch* generic = nullptr;
    // On failure the document stays held without units: settings still work through its
    // preferences, but conversions give their neutral results.
    if (FAILED(document->GetUserUnits(kind, &generic)) || !generic) return;
    IKvUserUnits* units = nullptr;
    if (SUCCEEDED(generic->QueryInterface(IID_IKvUserUnits, reinterpret_cast<void**>(&units)))) m_units = units;
    // The query gave a reference of its own, so the generic one is dropped whether or not it
    // succeeded.
    generic->Release();
}

void nrBaseUnit::BindExtended(IKvModelDocEx* extended, LONG kind) {
    if (!extended) return;
    extended->AddRef();
    m_extended = extended;
    IKvUserUnits* units = nullptr;
    if (SUCCEEDED(extended->GetDocUnits(kind, &units))) m_units = units;
}

bool nrBaseUnit::TextToValue(const CString& text, double* value) {
    *value = -1.0;
    // The digit test turns away "-5", ".5" and a leading space without asking the host.
    if (!m_units || text.IsEmpty() || text[0] < L'0' || text[0] > L'9') return false;
    BSTR input = SysAllocString(text);
    VARIANT_BOOL parsed = 0;
    const HRESULT hr = m_units->TextToValue(input, value, &parsed);
    SysFreeString(input);
    // The call can succeed and still report that the text was not understood, so both answers
    // count.
    return SUCCEEDED(hr) && parsed != 0;
}

CString nrBaseUnit::ValueToText(double value, bool withLabel, bool second) {
    if (!m_units) return CString();
    // Makes the application's own module state current until the function returns.
    AFX_MANAGE_STATE(AfxGetAppModuleState())
    BSTR text = nullptr;
    CString result;
    if (SUCCEEDED(m_units->ValueToText(value, withLabel ? 1 : 0, second ? 1 : 0, &text)) && text) result = text;
    // Freeing a null string is allowed, so the failure path needs no test.
    SysFreeString(text);
    return result;
}

// Multiplies by the host's factor: with a factor of 1000, a value of 0.005 becomes 5.
bool nrBaseUnit::ScaleToDisplay(double value, double* out) {
    *out = -1.0;
    if (!m_units) return false;
    double factor = 0.0;
    if (FAILED(m_units->GetConversionFactor(&factor))) return false;
    *out = value * factor;
    return true;
}

int nrBaseUnit::GetDecimalPlaces() {
    LONG places = -1;
    if (m_units) m_units->GetDecimalPlaces(&places);
    return int(places);
}

int nrBaseUnit::GetUnitCode() {
    LONG code = -1;
    if (m_units) m_units->GetUnitCode(&code);
    return int(code);
}

double nrBaseUnit::GetConversionFactor() {
    double factor = -1.0;
    if (m_units) m_units->GetConversionFactor(&factor);
    return factor;
}

CString nrBaseUnit::GetUnitLabel(bool flag) {
    if (!m_units) return CString();
    BSTR label = nullptr;
    CString result;
    if (SUCCEEDED(m_units->GetUnitLabel(flag ? 1 : 0, &label)) && label) result = label;
    SysFreeString(label);
    return result;
}

bool nrBaseUnit::WriteSetting(bool unitCode, int value) {
    // The document takes precedence: if it refuses, the units interface is not tried instead.
    if (m_document) {
        VARIANT_BOOL done = 0;
        return SUCCEEDED(m_document->SetIntPref(unitCode ? UnitCodePref() : DecimalPlacesPref(), value, &done)) &&
               done != 0;
    }
    if (m_units) return SUCCEEDED(unitCode ? m_units->SetUnitCode(value) : m_units->SetDecimalPlaces(value));
    return false;
}

bool nrBaseUnit::ReadSetting(bool unitCode, int* value) {
    LONG read = 0;
    // Starts as a failure, so holding neither interface answers false and leaves the output
    // untouched.
    HRESULT hr = E_FAIL;
    if (m_document)
        hr = m_document->GetIntPref(unitCode ? UnitCodePref() : DecimalPlacesPref(), &read);
    else if (m_units)
        hr = unitCode ? m_units->GetUnitCode(&read) : m_units->GetDecimalPlaces(&read);
    if (FAILED(hr)) return false;
    *value = int(read);
    return true;
}

nrUnitSettingScope::nrUnitSettingScope(nrBaseUnit& unit, bool unitCode, int value)
    : m_unit(unit), m_unitCode(unitCode) {
    // A setting that cannot be read is not written either, since there would be nothing to put
    // back.
    if (!m_unit.ReadSetting(m_unitCode, &m_saved)) return;
    m_restore = true;
    m_unit.WriteSetting(m_unitCode, value);
}

nrUnitSettingScope::~nrUnitSettingScope() {
    if (m_restore) m_unit.WriteSetting(m_unitCode, m_saved);
}
