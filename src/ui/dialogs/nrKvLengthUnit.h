// Length and angle units of a document (unit kinds 0 and 1).
#pragma once

#include "MIL/Common/KMIL/MILPosition.h"
#include "ui/dialogs/nrBaseUnit.h"

struct nrLengthDisplaySettings {
    int32_t unitCode;
    int32_t secondUnitCode;
    int16_t value;
    int16_t decimalPlaces;
    int16_t flag;
};

struct nrAngleDisplaySettings {
    int32_t unitCode;
    int16_t decimalPlaces;
};

class nrKvLengthUnit : public nrBaseUnit {
public:
    nrKvLengthUnit() = default;
    explicit nrKvLengthUnit(IKvModelDoc* document);
    // Asks the extended document for its units instead.
    explicit nrKvLengthUnit(IKvModelDocEx* extended);

    // Preference 4 for a metric unit, else 5 (an application preference). Always true.
    bool GetSpinStep(double* step) override;
    void SetDocument(IKvModelDoc* document) override;
    void SetDecimalPlaces(int count) override;
    int UnitCodePref() const override { return 47; }
    int DecimalPlacesPref() const override { return 49; }

    bool IsMetric();
    bool IsNotMetric() { return !IsMetric(); }
    CString PointToText(const MILPosition& point, bool withLabel);
    CString Point2ToText(const MILPosition& point, bool withLabel);
    // A value of length to the power given (area 2, volume 3) in the document's unit.
    CString PowerLabel(int power, double value, bool withLabel);
    CString AreaToText(double value, bool withLabel) { return PowerLabel(2, value, withLabel); }
    CString VolumeToText(double value, bool withLabel) { return PowerLabel(3, value, withLabel); }
    void ApplyDisplaySettings(const nrLengthDisplaySettings& settings);
};

class nrKvAngleUnit : public nrBaseUnit {
public:
    nrKvAngleUnit() = default;
    explicit nrKvAngleUnit(IKvModelDoc* document);
    explicit nrKvAngleUnit(IKvModelDocEx* extended);

    // Preference 6 (an application preference). Always true.
    bool GetSpinStep(double* step) override;
    void SetDocument(IKvModelDoc* document) override;
    void SetDecimalPlaces(int count) override;
    int UnitCodePref() const override { return 51; }
    int DecimalPlacesPref() const override { return 52; }

    void ApplyDisplaySettings(const nrAngleDisplaySettings& settings);
};
