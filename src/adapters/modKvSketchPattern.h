// modKvSketchPattern: the adapter of a sketch-driven pattern ("SketchPattern"):
// seeds repeated at the points of a driving sketch, found among the host feature's
// sub-objects afresh at every use. Only Param4 is written and copied. A geometry
// comparison also compares the driving sketches, the reference entities and the
// definition's three lengths, which it stores in Param5 to Param7.
#pragma once

#include "adapters/modKvPattern.h"
#include "host/SketchPatternData.h"

class modKvSketchPattern : public modKvPattern {
public:
    explicit modKvSketchPattern(modFeature* owningModel);

    bool ReadDefinition() override;
    bool WriteDefinition() override;
    void CopyParameters(modFeature* other) override;
    double CompareParameters(modFeature* other, nrReportList* list) override;
    double CompareGeometry(modFeature* other, nrReportList* list) override;

    // The driving sketch of the adapter's host feature, with a reference for the caller.
    static bool FindDrivingSketch(modKvSketchPattern* adapter, ISketch** sketch);
    long GetSketchPointCount();
    double CompareDrivingSketch(modFeature* other, nrReportList* list);
    double CompareReferenceEntities(modFeature* other, nrReportList* list);
    double CompareTripleValues(modFeature* other, nrReportList* list);
    // The reference entity (with a reference for the caller) and its kind; false when the kind is below 0.
    static bool GetReferenceEntity(modKvSketchPattern* adapter, long* kind, IDispatch** entity);

    modParam<long> GetParam3() const { return sketchPointCount; }
    void SetParam3(modParam<long> p) { sketchPointCount = p; }
    modParam<bool> GetParam4() const { return param4; }
    void SetParam4(modParam<bool> p) { param4 = p; }
    void SetParam5(modParam<double> p) { param5 = p; }
    void SetParam6(modParam<double> p) { param6 = p; }
    void SetParam7(modParam<double> p) { param7 = p; }
    void SetParam8(modParam<long> p) { referenceKind = p; }
    void SetParam9(modParam<int> p) { referenceMode = p; }

    modParam<double> GetParam5() const { return param5; }
    modParam<double> GetParam6() const { return param6; }
    modParam<double> GetParam7() const { return param7; }
    modParam<long> GetReferenceKind() const { return referenceKind; }
    modParam<int> GetReferenceMode() const { return referenceMode; }

protected:
    void CompareOwnGeometry(modKvPattern* other, bool granted, nrReportList* list, double* compared,
                            double* matched) override;

private:
    IKvSketchPatternData* data = nullptr;
    modParam<long> sketchPointCount;
    modParam<bool> param4;
    modParam<double> param5;
    modParam<double> param6;
    modParam<double> param7;
    modParam<long> referenceKind;
    modParam<int> referenceMode;
};
