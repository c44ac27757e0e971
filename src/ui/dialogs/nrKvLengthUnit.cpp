/*
 * Supplies the length and angle kinds of the base unit: each binds to a document under its kind
 * number and takes its spin step from application preferences. Lengths are also written as points,
 * areas and volumes by way of ValueToText. Display settings go to the document's preferences when
 * there is a document, otherwise straight to the units object.
 */
#include "ui/dialogs/nrKvLengthUnit.h"

#include "addin/nrqoxApp.h"

#include <memory>

namespace {
// The step is zeroed first, so callers get 0 rather than garbage when there is no application
// object; they still return true.
void QueryStep(int id, double* step) {
    *step = 0.0;
    if (nrqoxApp* app = GetAddinApp()) app->QueryHostDoubleValue(id, step);
}

void SetPref(IKvModelDoc* document, LONG id, LONG value) {
    VARIANT_BOOL done = 0;
    document->SetIntPref(id, value, &done);
}
} // namespace

nrKvLengthUnit::nrKvLengthUnit(IKvModelDoc* document) {
    Bind(document, 0);
}

nrKvLengthUnit::nrKvLengthUnit(IKvModelDocEx* extended) {
    BindExtended(extended, 0);
}

bool nrKvLengthUnit::GetSpinStep(double* step) {
    QueryStep(IsMetric() ? 4 : 5, step);
    return true;
}

void nrKvLengthUnit::SetDocument(IKvModelDoc* document) {
    Bind(document, 0);
}

void nrKvLengthUnit::SetDecimalPlaces(int count) {
    WriteSetting(false, count);
}

// Without a units object, or when the query fails, the answer is false, so GetSpinStep then reads
// preference 5.
bool nrKvLengthUnit::IsMetric() {
    LONG system = 0;
    return m_units && SUCCEEDED(m_units->GetUnitSystem(&system)) && system > 0;
}

CString nrKvLengthUnit::PointToText(const MILPosition& point, bool withLabel) {
    return L"(" + ValueToText(point.X(), withLabel, false) + L", " + ValueToText(point.Y(), withLabel, false) + L", " +
           ValueToText(point.Z(), withLabel, false) + L")";
}

CString nrKvLengthUnit::Point2ToText(const MILPosition& point, bool withLabel) {
    return L"(" + ValueToText(point.X(), withLabel, false) + L", " + ValueToText(point.Y(), withLabel, false) + L")";
}

// The value is multiplied by the conversion factor power - 1 times and ValueToText converts the
// remaining dimension. With a factor of 1000 and power 3, a value of 2 is passed on as 2000000.
// Without a units object the result is empty.
CString nrKvLengthUnit::PowerLabel(int power, double value, bool withLabel) {
    CString result;
    const int code = GetUnitCode();
    if (!m_units) return result;
    CString text;
    {
        // Feet and inches have no power form: the text is made in inches, and the
        // document is given its unit back on every path.
        std::unique_ptr<nrUnitSettingScope> inches;
        // The scope must be open before the factor is read and stay open until the text is made,
        // so that both use inches.
        if (code == 5) inches = std::make_unique<nrUnitSettingScope>(*this, true, 3);
        const double factor = GetConversionFactor();
        for (int i = 0; i < power - 1; ++i)
            value *= factor;
        text = ValueToText(value, withLabel, false);
    }
    // The power follows the unit label; without a label it is left off, because it would read as
    // an exponent of the number.
    if (withLabel)
        result.Format(L"%s^%d", static_cast<LPCTSTR>(text), power);
    else
        result = text;
    return result;
}

// Ids 47 and 49 are the ones UnitCodePref and DecimalPlacesPref return, so they have to change
// together. With neither a document nor a units object nothing is written.
void nrKvLengthUnit::ApplyDisplaySettings(const nrLengthDisplaySettings& settings) {
    if (m_document) {
        SetPref(m_document, 47, settings.unitCode);
        SetPref(m_document, 48, settings.secondUnitCode);
        SetPref(m_document, 49, settings.decimalPlaces);
        SetPref(m_document, 50, settings.value);
        SetPref(m_document, 62, settings.flag);
    } else if (m_units) {
        m_units->SetUnitCode(settings.unitCode);
        m_units->SetSecondUnitCode(settings.secondUnitCode);
        m_units->SetDecimalPlaces(settings.decimalPlaces);
        m_units->SetDisplayValue(settings.value);
        m_units->SetDisplayFlag(settings.flag);
    }
}

nrKvAngleUnit::nrKvAngleUnit(IKvModelDoc* document) {
    Bind(document, 1);
}

nrKvAngleUnit::nrKvAngleUnit(IKvModelDocEx* extended) {
    BindExtended(extended, 1);
}

bool nrKvAngleUnit::GetSpinStep(double* step) {
    QueryStep(6, step);
    return true;
}

void nrKvAngleUnit::SetDocument(IKvModelDoc* document) {
    Bind(document, 1);
}

void nrKvAngleUnit::SetDecimalPlaces(int count) {
    WriteSetting(false, count);
}

// Ids 51 and 52 likewise match the two preference overrides of this class.
void nrKvAngleUnit::ApplyDisplaySettings(const nrAngleDisplaySettings& settings) {
    if (m_document) {
        SetPref(m_document, 51, settings.unitCode);
        SetPref(m_document, 52, settings.decimalPlaces);
    } else if (m_units) {
        m_units->SetUnitCode(settings.unitCode);
        m_units->SetDecimalPlaces(settings.decimalPlaces);
    }
}
