// modKvTablePattern: the adapter of a table-driven pattern ("TablePattern"): seeds
// repeated at the points of a table. Only Param3 is written and copied. A geometry
// comparison reads the points afresh into Points (three entries per point) and
// compares them point by point; a side whose first point cannot be read keeps three
// empty entries in its place, so the points stay aligned and that point does not match.
#pragma once

#include "adapters/modKvPattern.h"
#include "host/TablePatternData.h"

class modKvTablePattern : public modKvPattern {
public:
    explicit modKvTablePattern(modFeature* owningModel);
    ~modKvTablePattern() override;

    bool ReadDefinition() override;
    bool WriteDefinition() override;
    void CopyParameters(modFeature* other) override;
    double CompareParameters(modFeature* other, nrReportList* list) override;
    double CompareGeometry(modFeature* other, nrReportList* list) override;

    void ReadPoints();
    double ComparePoints(modFeature* other, nrReportList* list);
    double CompareTransformEntities(modKvTablePattern* other, nrReportList* list);
    // The reference entity (with a reference for the caller) and its kind; false when the kind is below 0.
    static bool GetReferenceEntity(modKvTablePattern* adapter, long* kind, IDispatch** entity);
    double CompareReferenceEntities(modFeature* other, nrReportList* list);

    modParam<bool> GetParam3() const { return param3; }
    void SetParam3(modParam<bool> p) { param3 = p; }
    void SetParam4(modParam<bool> p) { param4 = p; }
    modParam<long> GetParam5() const { return pointCount; }
    void SetParam5(modParam<long> p) { pointCount = p; }
    void SetParam8(modParam<int> p) { referenceMode = p; }

    modParam<bool> GetParam4() const { return param4; }
    modParam<long> GetReferenceKind() const { return referenceKind; }
    void SetReferenceKind(modParam<long> p) { referenceKind = p; }
    modParam<int> GetReferenceMode() const { return referenceMode; }
    // Null entries stand for a point that could not be read.
    const NRFpArray<modParam<double>*>& Points() const { return points; }

protected:
    void CompareOwnGeometry(modKvPattern* other, bool granted, nrReportList* list, double* compared,
                            double* matched) override;

private:
    void ClearPoints();

    IKvTablePatternData* data = nullptr;
    modParam<bool> param3;
    modParam<bool> param4;
    modParam<long> pointCount;
    NRFpArray<modParam<double>*> points;
    modParam<long> referenceKind;
    modParam<int> referenceMode;
};
