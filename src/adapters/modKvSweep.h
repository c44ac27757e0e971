// modKvSweep: the adapter of a sweep, boss ("Sweep") or cut ("SweepCut"). 23
// parameters in declaration order (the accessors use their places): the profile
// sketch, the guide-curve count, the control code, flags 4 and 5, the start and end
// constraints, the thin flag, thin-wall type and thicknesses, flag 12, the host
// feature's own flag, flags 14 and 15, the thin-wall type-1 flag, code 17, flags 18
// to 21, code 22 and the control angle.
//
// The profile sketch is held with one reference, given back by the destructor. A
// guide-curve count the host does not deliver means no guide curves. A write stops
// with false before the modify call at the first put the host refuses.
// CopyParameters takes Param15 when either side's Param17 is 1, so a snapshot model
// keeps it for the restore.
#pragma once

#include "adapters/modKvFeature.h"
#include "adapters/modKvThinWall.h"
#include "host/SweepData.h"

class modKvSweep : public modKvFeature {
public:
    explicit modKvSweep(modFeature* owningModel);
    ~modKvSweep() override;

    bool ReadDefinition() override;
    bool WriteDefinition() override;
    double CompareParameters(modFeature* other, nrReportList* list) override;
    double CompareGeometry(modFeature* other, nrReportList* list) override;
    void CopyParameters(modFeature* other) override;

    modParam<short> GetParam2() const { return GuideCurveCount; }
    void SetParam2(modParam<short> p) { GuideCurveCount = p; }
    modParam<short> GetParam3() const { return ControlCode; }
    void SetParam3(modParam<short> p) { ControlCode = p; }
    modParam<bool> GetParam4() const { return Param4; }
    void SetParam4(modParam<bool> p) { Param4 = p; }
    modParam<bool> GetParam5() const { return Param5; }
    void SetParam5(modParam<bool> p) { Param5 = p; }
    modParam<short> GetParam6() const { return StartConstraint; }
    void SetParam6(modParam<short> p) { StartConstraint = p; }
    modParam<short> GetParam7() const { return EndConstraint; }
    void SetParam7(modParam<short> p) { EndConstraint = p; }
    modParam<bool> GetParam8() const { return Thin; }
    void SetParam8(modParam<bool> p) { Thin = p; }
    modParam<short> GetParam9() const { return ThinType; }
    void SetParam9(modParam<short> p) { ThinType = p; }
    modParam<double> GetParam10() const { return Thickness1; }
    void SetParam10(modParam<double> p) { Thickness1 = p; }
    modParam<double> GetParam11() const { return Thickness2; }
    void SetParam11(modParam<double> p) { Thickness2 = p; }
    void SetParam12(modParam<bool> p) { Param12 = p; }
    modParam<bool> GetParam14() const { return Param14; }
    void SetParam14(modParam<bool> p) { Param14 = p; }
    modParam<bool> GetParam15() const { return Param15; }
    void SetParam15(modParam<bool> p) { Param15 = p; }
    modParam<bool> GetParam16() const { return ThinTypeOneFlag; }
    void SetParam16(modParam<bool> p) { ThinTypeOneFlag = p; }
    modParam<long> GetParam17() const { return Param17; }
    void SetParam17(modParam<long> p) { Param17 = p; }
    void SetParam18(modParam<bool> p) { Param18 = p; }
    void SetParam19(modParam<bool> p) { Param19 = p; }
    void SetParam23(modParam<double> p) { ControlAngle = p; }
    // Read-only views for tests.
    modParam<bool> GetParam18() const { return Param18; }
    modParam<bool> GetParam19() const { return Param19; }
    modParam<bool> GetParam21() const { return Param21; }
    modParam<long> GetParam22() const { return Param22; }
    modParam<double> GetControlAngle() const { return ControlAngle; }
    ISketch* GetProfile() const { return Profile.value; }

    void ReadProfile();
    void ComparePathEntity(modFeature* other, nrReportList* list, double* compared, double* matched);
    void CompareGuideCurves(modFeature* other, nrReportList* list, double* compared, double* matched);
    // which: 0 start, 1 end, 2 the reference of Param22.
    void CompareEndReference(modFeature* other, nrReportList* list, double* compared, double* matched, int which);
    void CompareBodyOptions(modKvSweep* other, nrReportList* list, double* compared, double* matched);
    void ReadBodyOptions(bool* flag, long* count);

    static const EnumTextTable* GetEnumTextTable3();
    static const EnumTextTable* GetEnumTextTable11();
    static const EnumTextTable* GetEnumTextTable51();
    static const EnumTextTable* GetEnumTextTable93();

private:
    IDispatch* ReadReference(int which) const;
    modKvThinWall<IKvSweepData, SHORT, short> ThinWall();

    IKvSweepData* FeatureData = nullptr;
    modParam<ISketch*> Profile;
    modParam<short> GuideCurveCount;
    modParam<short> ControlCode;
    modParam<bool> Param4;
    modParam<bool> Param5;
    modParam<short> StartConstraint;
    modParam<short> EndConstraint;
    modParam<bool> Thin;
    modParam<short> ThinType;
    modParam<double> Thickness1;
    modParam<double> Thickness2;
    modParam<bool> Param12;
    modParam<bool> HostFeatureFlag;
    modParam<bool> Param14;
    modParam<bool> Param15;
    modParam<bool> ThinTypeOneFlag;
    modParam<long> Param17;
    modParam<bool> Param18;
    modParam<bool> Param19;
    modParam<bool> Param20;
    modParam<bool> Param21;
    modParam<long> Param22;
    modParam<double> ControlAngle;
};
