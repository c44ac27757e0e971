// modKvFillet: the adapter of a constant-radius fillet ("Fillet"). Twelve parameters:
// the kind (0 to 3; criteria use -1 for any kind), the item count and radius list of
// a multi-radius fillet, the radius, and the options 3 and 6 to 12 that the kinds
// carry (kind 0: 3, 6, 8, 9 and the radius; kind 2: the radius, 10, 11, 12; kinds 1
// and 3 nothing besides 7).
//
// The fillet data interface is held from construction to destruction; the second
// interface only within one operation, and a write puts options 9 to 11 through it
// only when the last read reached it (a host without it keeps no such options).
// Selection access is always given back (after the modify call on the write path).
// A write writes only what the kind reads and stops with false, before the modify
// call, at the first put or item fetch the host refuses. Comparisons run on the
// stored values; geometry needs both second interfaces and both grants, else 1.0.
#pragma once

#include "adapters/modKvFeature.h"
#include "host/FilletData.h"
#include "model/NRFpArray.h"

class modKvFillet : public modKvFeature {
public:
    explicit modKvFillet(modFeature* owningModel);

    bool ReadDefinition() override;
    bool WriteDefinition() override;
    void CopyParameters(modFeature* other) override;
    double CompareParameters(modFeature* other, nrReportList* list) override;
    double CompareGeometry(modFeature* other, nrReportList* list) override;

    modParam<int> GetFilletType() const { return filletType; }
    void SetFilletType(modParam<int> p) { filletType = p; }
    modParam<int> GetRadiusCount() const { return radiusCount; }
    void SetRadiusCount(modParam<int> p) { radiusCount = p; }
    modParam<int> GetParam3() const { return param3; }
    void SetParam3(modParam<int> p) { param3 = p; }
    modParam<double> GetRadius() const { return radius; }
    void SetRadius(modParam<double> p) { radius = p; }
    const modParam<NRFpArray<double>>& GetRadiusList() const { return radiusList; }
    // (-1.0, 3) outside the list.
    modParam<double> GetRadiusAt(int index) const;
    // Only within both the radius count and the list.
    void SetRadiusAt(int index, modParam<double> value);
    modParam<bool> GetMultiRadius() const { return multiRadius; }
    void SetMultiRadius(modParam<bool> p) { multiRadius = p; }
    modParam<bool> GetParam7() const { return param7; }
    void SetParam7(modParam<bool> p) { param7 = p; }
    modParam<bool> GetParam8() const { return param8; }
    void SetParam8(modParam<bool> p) { param8 = p; }
    modParam<bool> GetParam9() const { return param9; }
    void SetParam9(modParam<bool> p) { param9 = p; }
    modParam<bool> GetParam10() const { return param10; }
    void SetParam10(modParam<bool> p) { param10 = p; }
    modParam<bool> GetParam11() const { return param11; }
    void SetParam11(modParam<bool> p) { param11 = p; }
    modParam<long> GetParam12() const { return param12; }
    void SetParam12(modParam<long> p) { param12 = p; }

    static const EnumTextTable* GetFilletTypeTextMap();
    static const EnumTextTable* GetFilletParam3TextMap();

private:
    void CompareGeometryKind0(modKvFillet* other, IKvFilletData2* mine, IKvFilletData2* theirs, nrReportList* list,
                              double* tests, double* matches);
    void CompareGeometryKind2(modKvFillet* other, IKvFilletData2* mine, IKvFilletData2* theirs, nrReportList* list,
                              double* tests, double* matches);
    void CompareGeometryKind3(modKvFillet* other, IKvFilletData2* mine, IKvFilletData2* theirs, nrReportList* list,
                              double* tests, double* matches);
    bool FacesMatch(modKvFillet* other, nrReportList* list);
    IKvFilletData2* SecondInterface() const;

    IKvFilletData* data = nullptr;
    modParam<int> filletType;
    modParam<int> radiusCount;
    modParam<int> param3;
    modParam<double> radius;
    modParam<NRFpArray<double>> radiusList;
    modParam<bool> multiRadius;
    modParam<bool> param7;
    modParam<bool> param8;
    modParam<bool> param9;
    modParam<bool> param10;
    modParam<bool> param11;
    modParam<long> param12;
    // The last read reached the second interface; the write puts nothing through it
    // otherwise.
    bool secondRead = false;
};

// The elements of a radius list that a criterion radius accepts (any result but 0,
// so a radius of condition 0 accepts all).
int CountRadiiMeetingCondition(const modParam<double>& radius, const modParam<NRFpArray<double>>& radii);
