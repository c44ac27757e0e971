// modKvCurveDrivenPattern: the adapter of a curve-driven pattern ("CurvePattern"):
// seeds repeated along the driving curve of one or two directions. Param8 and Param14
// switch the spacing of their direction off (neither read, written nor compared);
// the second direction is read, never written, and gates places 12 to 16. Skipped
// instances are held numbered from 1 and shown as (row, column); the text is built
// once, when the definition is read.
//
// A write stops with false, before the modify call, at the first put the host refuses.
#pragma once

#include "adapters/modKvPattern.h"
#include "host/CurvePatternData.h"

class modKvCurveDrivenPattern : public modKvPattern {
public:
    explicit modKvCurveDrivenPattern(modFeature* owningModel);

    bool ReadDefinition() override;
    bool WriteDefinition() override;
    void CopyParameters(modFeature* other) override;
    double CompareParameters(modFeature* other, nrReportList* list) override;
    double CompareGeometry(modFeature* other, nrReportList* list) override;
    // Direction 1, or 2 for any other value.
    virtual double CompareDrivingCurve(modFeature* other, nrReportList* list, int direction);

    void BuildSkippedInstancesText();
    void CompareSkippedInstances(modKvCurveDrivenPattern* other, const modParam<NRFpArray<long>>& criterion,
                                 const modParam<NRFpArray<long>>& candidate, nrReportList* list,
                                 double* compared, double* matched);
    static void RemapSkippedInstances(long newCount1, long newCount2, long oldCount1, long oldCount2,
                                      NRFpArray<long>& instances);
    static const EnumTextTable* GetEnumTextTable14();
    static const EnumTextTable* GetEnumTextTable15();
    static const EnumTextTable* GetEnumTextTable16();

    modParam<NRFpArray<long>> GetSkippedInstances() const { return skippedInstances; }
    void SetSkippedInstances(modParam<NRFpArray<long>> p) { skippedInstances = p; }
    modParam<bool> GetParam4() const { return param4; }
    void SetParam4(modParam<bool> p) { param4 = p; }
    void SetParam5(modParam<bool> p) { param5 = p; }
    void SetParam6(modParam<bool> p) { param6 = p; }
    modParam<long> GetCount1() const { return count1; }
    void SetCount1(modParam<long> p) { count1 = p; }
    modParam<bool> GetParam8() const { return param8; }
    void SetParam8(modParam<bool> p) { param8 = p; }
    modParam<double> GetSpacing1() const { return spacing1; }
    void SetSpacing1(modParam<double> p) { spacing1 = p; }
    modParam<long> GetParam10() const { return param10; }
    void SetParam10(modParam<long> p) { param10 = p; }
    modParam<long> GetParam11() const { return param11; }
    void SetParam11(modParam<long> p) { param11 = p; }
    void SetParam12(modParam<bool> p) { param12 = p; }
    modParam<long> GetCount2() const { return count2; }
    void SetCount2(modParam<long> p) { count2 = p; }
    modParam<bool> GetParam14() const { return param14; }
    void SetParam14(modParam<bool> p) { param14 = p; }
    modParam<double> GetSpacing2() const { return spacing2; }
    void SetSpacing2(modParam<double> p) { spacing2 = p; }
    modParam<bool> GetParam16() const { return param16; }
    void SetParam16(modParam<bool> p) { param16 = p; }
    modParam<bool> GetSecondDirection() const { return secondDirection; }
    void SetSecondDirection(modParam<bool> p) { secondDirection = p; }

    modParam<bool> GetParam5() const { return param5; }
    modParam<bool> GetParam6() const { return param6; }
    modParam<bool> GetParam12() const { return param12; }
    modParam<CString> GetSkippedInstancesText() const { return skippedInstancesText; }

protected:
    void CompareOwnGeometry(modKvPattern* other, bool granted, nrReportList* list, double* compared,
                            double* matched) override;

private:
    IKvCurvePatternData* data = nullptr;
    modParam<NRFpArray<long>> skippedInstances;
    modParam<bool> param4;
    modParam<bool> param5;
    modParam<bool> param6;
    modParam<long> count1;
    modParam<bool> param8;
    modParam<double> spacing1;
    modParam<long> param10;
    modParam<long> param11;
    modParam<bool> param12;
    modParam<long> count2;
    modParam<bool> param14;
    modParam<double> spacing2;
    modParam<bool> param16;
    modParam<bool> secondDirection;
    modParam<CString> skippedInstancesText;
};
