// nrBaseUnit: one unit kind (length or angle) of a host document, over the document's
// user-units interface. Values inside the add-in are in system units (metres, radians);
// texts are in the document's unit, formatted and parsed by the host. Without a units
// interface every operation gives its neutral result (-1.0, -1, empty text, false).
#pragma once

#include "host/kvhost.h"
#include "mfc/kvmfc.h"

class nrBaseUnit {
public:
    nrBaseUnit() = default;
    virtual ~nrBaseUnit();
    nrBaseUnit(const nrBaseUnit&) = delete;
    nrBaseUnit& operator=(const nrBaseUnit&) = delete;

    // Parses the text in the document's unit; only a text that starts with a digit
    // reaches the host. value is -1.0 when the host was not asked.
    virtual bool TextToValue(const CString& text, double* value);
    virtual CString ValueToText(double value, bool withLabel, bool second);
    virtual bool ScaleToDisplay(double value, double* out);
    virtual bool GetSpinStep(double* step) = 0;
    virtual void SetDocument(IKvModelDoc* document) = 0;
    virtual int GetDecimalPlaces();
    virtual void SetDecimalPlaces(int count) = 0;
    virtual int GetUnitCode();
    virtual double GetConversionFactor();
    virtual CString GetUnitLabel(bool flag);

    // The kind's document preferences: its unit code and its decimal places.
    virtual int UnitCodePref() const = 0;
    virtual int DecimalPlacesPref() const = 0;

    IKvModelDoc* GetDocument() const { return m_document; }
    IKvUserUnits* GetUnits() const { return m_units; }

    // Sets one of the kind's settings (its unit code or its decimal places) through the
    // document's preference, or the units interface without a document. Answers false
    // when neither is held or the host refused.
    bool WriteSetting(bool unitCode, int value);
    // Reads it back the same way; false when it could not be read.
    bool ReadSetting(bool unitCode, int* value);

protected:
    // Binds to the document: keeps it and its units of `kind`.
    void Bind(IKvModelDoc* document, LONG kind);
    // Keeps the extended document and asks it for its units of `kind`.
    void BindExtended(IKvModelDocEx* extended, LONG kind);
    void ReleaseAll();

    IKvUserUnits* m_units = nullptr;
    IKvModelDoc* m_document = nullptr;
    IKvModelDocEx* m_extended = nullptr;
};

// Sets one setting of a unit for a scope and puts the value it read back at the end,
// on every path; a setting it could not read is left alone.
class nrUnitSettingScope {
public:
    nrUnitSettingScope(nrBaseUnit& unit, bool unitCode, int value);
    ~nrUnitSettingScope();
    nrUnitSettingScope(const nrUnitSettingScope&) = delete;
    nrUnitSettingScope& operator=(const nrUnitSettingScope&) = delete;

private:
    nrBaseUnit& m_unit;
    bool m_unitCode;
    int m_saved = 0;
    bool m_restore = false;
};
