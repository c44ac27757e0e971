// modKvLoft: the adapter of a loft, boss ("Blend") or cut ("BlendCut"). 28
// parameters in declaration order (the accessors use their places): the boss flag,
// thin flag, the host feature's own flag, flags 4 to 7 (5: closed), the thin-wall
// type, thicknesses and type-1 flag, the start and end constraints with their flags
// and factors, the profile and guide-curve counts, the guide curves' constraints and
// selection types, the guide-curve mode, and the start and end options and angles.
//
// The host's thin-wall type 1 is held as 0 with ThinTypeOneFlag set and written back
// as 1. Counts below 0 read as 0. The closed flag is written only with three or more
// profiles, and with guide curves only when they are all closed. A write stops with
// false before the modify call at the first put the host refuses. CopyParameters
// takes Closed when either side has more than two profiles, so a snapshot model
// (which has none) keeps it for the restore.
#pragma once

#include "adapters/modKvFeature.h"
#include "adapters/modKvThinWall.h"
#include "host/LoftData.h"
#include "model/NRFpArray.h"

class modKvLoft : public modKvFeature {
public:
    explicit modKvLoft(modFeature* owningModel);

    bool ReadDefinition() override;
    bool WriteDefinition() override;
    double CompareParameters(modFeature* other, nrReportList* list) override;
    double CompareGeometry(modFeature* other, nrReportList* list) override;
    void CopyParameters(modFeature* other) override;

    modParam<bool> GetParam1() const { return Param1; }
    void SetParam1(modParam<bool> p) { Param1 = p; }
    modParam<bool> GetParam2() const { return Thin; }
    void SetParam2(modParam<bool> p) { Thin = p; }
    modParam<bool> GetParam4() const { return Param4; }
    void SetParam4(modParam<bool> p) { Param4 = p; }
    modParam<bool> GetParam5() const { return Closed; }
    void SetParam5(modParam<bool> p) { Closed = p; }
    modParam<bool> GetParam6() const { return Param6; }
    void SetParam6(modParam<bool> p) { Param6 = p; }
    modParam<short> GetParam8() const { return ThinType; }
    void SetParam8(modParam<short> p) { ThinType = p; }
    modParam<double> GetParam9() const { return Thickness1; }
    void SetParam9(modParam<double> p) { Thickness1 = p; }
    modParam<double> GetParam10() const { return Thickness2; }
    void SetParam10(modParam<double> p) { Thickness2 = p; }
    modParam<bool> GetParam11() const { return ThinTypeOneFlag; }
    void SetParam11(modParam<bool> p) { ThinTypeOneFlag = p; }
    modParam<short> GetParam12() const { return StartConstraint; }
    void SetParam12(modParam<short> p) { StartConstraint = p; }
    modParam<bool> GetParam13() const { return StartConstraintFlag; }
    void SetParam13(modParam<bool> p) { StartConstraintFlag = p; }
    modParam<double> GetParam14() const { return StartFactor; }
    void SetParam14(modParam<double> p) { StartFactor = p; }
    modParam<short> GetParam15() const { return EndConstraint; }
    void SetParam15(modParam<short> p) { EndConstraint = p; }
    modParam<bool> GetParam16() const { return EndConstraintFlag; }
    void SetParam16(modParam<bool> p) { EndConstraintFlag = p; }
    modParam<double> GetParam17() const { return EndFactor; }
    void SetParam17(modParam<double> p) { EndFactor = p; }
    void SetParam18(modParam<short> p) { ProfileCount = p; }
    modParam<short> GetParam19() const { return GuideCurveCount; }
    void SetParam19(modParam<short> p) { GuideCurveCount = p; }
    void SetParam22(modParam<long> p) { GuideCurveMode = p; }
    void SetParam23(modParam<bool> p) { StartOption = p; }
    void SetParam24(modParam<bool> p) { EndOption = p; }
    void SetParam25(modParam<double> p) { StartAngle = p; }
    void SetParam26(modParam<double> p) { EndAngle = p; }
    void SetParam27(modParam<bool> p) { StartAngleFlag = p; }
    void SetParam28(modParam<bool> p) { EndAngleFlag = p; }
    // Read-only views for the comparison and tests.
    modParam<short> GetProfileCount() const { return ProfileCount; }
    const modParam<NRFpArray<int>>& GetGuideCurveConstraints() const { return GuideCurveConstraints; }
    const modParam<NRFpArray<long>>& GetGuideCurveTypes() const { return GuideCurveTypes; }
    modParam<bool> GetHostFeatureFlag() const { return HostFeatureFlag; }

    void CompareProfiles(modFeature* other, nrReportList* list, double* compared, double* matched);
    void CompareGuideCurves(modFeature* other, nrReportList* list, double* compared, double* matched);
    void CompareEndReference(modFeature* other, nrReportList* list, double* compared, double* matched,
                             bool start);
    void CompareReferenceEntity(modFeature* other, nrReportList* list, double* compared, double* matched);
    void CompareBodyOptions(modKvLoft* other, nrReportList* list, double* compared, double* matched);
    void ReadBodyOptions(bool* flag, long* count);
    // True when every guide curve is closed, or when selection access is refused.
    bool GuideCurvesAreClosed();

    static const EnumTextTable* GetEnumTextTable1();
    static const EnumTextTable* GetEnumTextTable2();
    static const EnumTextTable* GetEnumTextTable16();
    static const EnumTextTable* GetEnumTextTable95();

private:
    // Start and end constraint codes 1 to 4: the ones with a constraint flag.
    static bool IsCode1To4(short code) { return code >= 1 && code <= 4; }
    modKvThinWall<IKvLoftData, SHORT, short> ThinWall();

    IKvLoftData* FeatureData = nullptr;
    modParam<bool> Param1;
    modParam<bool> Thin;
    modParam<bool> HostFeatureFlag;
    modParam<bool> Param4;
    modParam<bool> Closed;
    modParam<bool> Param6;
    modParam<bool> Param7;
    modParam<short> ThinType;
    modParam<double> Thickness1;
    modParam<double> Thickness2;
    modParam<bool> ThinTypeOneFlag;
    modParam<short> StartConstraint;
    modParam<bool> StartConstraintFlag;
    modParam<double> StartFactor;
    modParam<short> EndConstraint;
    modParam<bool> EndConstraintFlag;
    modParam<double> EndFactor;
    modParam<short> ProfileCount;
    modParam<short> GuideCurveCount;
    modParam<NRFpArray<int>> GuideCurveConstraints;
    modParam<NRFpArray<long>> GuideCurveTypes;
    modParam<long> GuideCurveMode;
    modParam<bool> StartOption;
    modParam<bool> EndOption;
    modParam<double> StartAngle;
    modParam<double> EndAngle;
    modParam<bool> StartAngleFlag;
    modParam<bool> EndAngleFlag;
};
