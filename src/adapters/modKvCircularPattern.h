// modKvCircularPattern: the adapter of a circular pattern ("CirPattern"): seeds
// repeated about an axis by multiples of the angle. Skipped instances are held
// numbered from 1 and shown as "(n)".
//
// After each write on a model with a host feature the adapter takes the data
// interface of the feature's current definition in place of the old one (which it
// gives back); when that fetch fails it keeps the old one. A write stops with false,
// before the modify call, at the first put the host refuses.
#pragma once

#include "adapters/modKvPattern.h"
#include "host/CircularPatternData.h"

class modKvCircularPattern : public modKvPattern {
public:
    explicit modKvCircularPattern(modFeature* owningModel);

    bool ReadDefinition() override;
    bool WriteDefinition() override;
    void CopyParameters(modFeature* other) override;
    double CompareParameters(modFeature* other, nrReportList* list) override;
    double CompareGeometry(modFeature* other, nrReportList* list) override;

    void BuildSkippedInstancesText();
    void CompareSkippedInstances(modKvCircularPattern* other, const modParam<NRFpArray<long>>& criterion,
                                 const modParam<NRFpArray<long>>& candidate, nrReportList* list,
                                 double* compared, double* matched);
    // The axis (with a reference for the caller) and its kind; false when the kind is below 0.
    static bool GetAxis(modKvCircularPattern* adapter, long* kind, IDispatch** axis);
    double CompareAxis(modFeature* other, nrReportList* list);
    static const EnumTextTable* GetEnumTextTable71();

    modParam<bool> GetParam3() const { return param3; }
    void SetParam3(modParam<bool> p) { param3 = p; }
    void SetParam4(modParam<bool> p) { param4 = p; }
    void SetParam5(modParam<bool> p) { param5 = p; }
    modParam<bool> GetParam6() const { return param6; }
    void SetParam6(modParam<bool> p) { param6 = p; }
    void SetParam7(modParam<long> p) { axisKind = p; }
    modParam<double> GetAngle() const { return angle; }
    void SetAngle(modParam<double> p) { angle = p; }
    modParam<long> GetCount() const { return count; }
    void SetCount(modParam<long> p) { count = p; }
    void SetSkippedInstances(modParam<NRFpArray<long>> p) { skippedInstances = p; }

    modParam<bool> GetParam4() const { return param4; }
    modParam<bool> GetParam5() const { return param5; }
    modParam<long> GetAxisKind() const { return axisKind; }
    modParam<NRFpArray<long>> GetSkippedInstances() const { return skippedInstances; }
    modParam<CString> GetSkippedInstancesText() const { return skippedInstancesText; }
    IKvCircularPatternData* Data() const { return data; }

protected:
    void CompareOwnGeometry(modKvPattern* other, bool granted, nrReportList* list, double* compared,
                            double* matched) override;

private:
    IKvCircularPatternData* data = nullptr;
    modParam<bool> param3;
    modParam<bool> param4;
    modParam<bool> param5;
    modParam<bool> param6;
    modParam<long> axisKind;
    modParam<double> angle;
    modParam<long> count;
    modParam<NRFpArray<long>> skippedInstances;
    modParam<CString> skippedInstancesText;
};
