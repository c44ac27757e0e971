// modKvLinearPattern: the adapter of a linear pattern ("LPattern"): seeds repeated
// along one or two directions. The second direction is read, never written; it
// gates the direction-2 values on every path. Skipped instances are held numbered
// from 1 and shown as (row, column) of the count-1 by count-2 grid.
//
// A write stops with false, before the modify call, at the first put the host
// refuses; the data interface stays the same.
#pragma once

#include "adapters/modKvPattern.h"
#include "host/LinearPatternData.h"

class modKvLinearPattern : public modKvPattern {
public:
    explicit modKvLinearPattern(modFeature* owningModel);

    bool ReadDefinition() override;
    bool WriteDefinition() override;
    void CopyParameters(modFeature* other) override;
    double CompareParameters(modFeature* other, nrReportList* list) override;
    double CompareGeometry(modFeature* other, nrReportList* list) override;

    void BuildSkippedInstancesText();
    void CompareSkippedInstances(modKvLinearPattern* other, const modParam<NRFpArray<long>>& criterion,
                                 const modParam<NRFpArray<long>>& candidate, nrReportList* list,
                                 double* compared, double* matched);
    // Direction index 0 or 1: the reference (with a reference for the caller, or
    // null) and its kind. Always true.
    static bool GetDirection(modKvLinearPattern* adapter, long* kind, IDispatch** reference, int direction);
    double CompareDirections(modFeature* other, nrReportList* list);
    // Renumbers skipped instances of a grid with oldCount2 columns into a grid of
    // newCount1 rows and newCount2 columns; instances outside it are dropped.
    static void RemapSkippedInstances(long newCount1, long newCount2, long oldCount1, long oldCount2,
                                      NRFpArray<long>& instances);

    modParam<bool> GetParam3() const { return param3; }
    void SetParam3(modParam<bool> p) { param3 = p; }
    void SetParam4(modParam<bool> p) { param4 = p; }
    modParam<bool> GetSecondDirection() const { return secondDirection; }
    void SetSecondDirection(modParam<bool> p) { secondDirection = p; }
    modParam<NRFpArray<long>> GetSkippedInstances() const { return skippedInstances; }
    void SetSkippedInstances(modParam<NRFpArray<long>> p) { skippedInstances = p; }
    modParam<long> GetCount1() const { return count1; }
    void SetCount1(modParam<long> p) { count1 = p; }
    modParam<long> GetCount2() const { return count2; }
    void SetCount2(modParam<long> p) { count2 = p; }
    void SetParam9(modParam<bool> p) { param9 = p; }
    void SetParam10(modParam<bool> p) { param10 = p; }
    void SetParam11(modParam<CString> p) { direction1KindText = p; }
    void SetParam12(modParam<CString> p) { direction2KindText = p; }
    modParam<double> GetSpacing1() const { return spacing1; }
    void SetSpacing1(modParam<double> p) { spacing1 = p; }
    modParam<double> GetSpacing2() const { return spacing2; }
    void SetSpacing2(modParam<double> p) { spacing2 = p; }
    modParam<bool> GetParam22() const { return param22; }
    void SetParam22(modParam<bool> p) { param22 = p; }

    modParam<bool> GetParam4() const { return param4; }
    modParam<bool> GetParam9() const { return param9; }
    modParam<bool> GetParam10() const { return param10; }
    modParam<CString> GetDirection1KindText() const { return direction1KindText; }
    modParam<CString> GetDirection2KindText() const { return direction2KindText; }
    modParam<CString> GetSkippedInstancesText() const { return skippedInstancesText; }

    // Message of a direction reference kind's text; 0 for an unknown kind.
    static int DirectionKindMessage(long kind);

protected:
    void CompareOwnGeometry(modKvPattern* other, bool granted, nrReportList* list, double* compared,
                            double* matched) override;

private:
    IKvLinearPatternData* data = nullptr;
    modParam<bool> param3;
    modParam<bool> param4;
    modParam<bool> secondDirection;
    modParam<NRFpArray<long>> skippedInstances;
    modParam<long> count1;
    modParam<long> count2;
    modParam<bool> param9;
    modParam<bool> param10;
    modParam<CString> direction1KindText;
    modParam<CString> direction2KindText;
    modParam<double> spacing1;
    modParam<double> spacing2;
    modParam<CString> skippedInstancesText;
    modParam<bool> param22;
};
