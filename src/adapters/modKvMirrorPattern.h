// modKvMirrorPattern: the adapter of a mirror pattern ("MirrorPattern"): seed
// features or faces mirrored about a planar face (reference kind 0) or a reference
// plane (1). Only Param3 is written and copied; the mirror reference is compared by
// its kind text and, inside a selection access, by geometry.
#pragma once

#include "adapters/modKvPattern.h"
#include "host/MirrorPatternData.h"

class modKvMirrorPattern : public modKvPattern {
public:
    explicit modKvMirrorPattern(modFeature* owningModel);

    bool ReadDefinition() override;
    bool WriteDefinition() override;
    void CopyParameters(modFeature* other) override;
    double CompareParameters(modFeature* other, nrReportList* list) override;
    double CompareGeometry(modFeature* other, nrReportList* list) override;

    // The reference (with a reference for the caller) and its kind; false when the kind is below 0.
    static bool GetMirrorReference(modKvMirrorPattern* adapter, long* kind, IDispatch** entity);
    double CompareMirrorReferences(modFeature* other, nrReportList* list);

    modParam<bool> GetParam3() const { return param3; }
    void SetParam3(modParam<bool> p) { param3 = p; }
    modParam<CString> GetMirrorReferenceText() const { return mirrorReferenceText; }

protected:
    void CompareOwnGeometry(modKvPattern* other, bool granted, nrReportList* list, double* compared,
                            double* matched) override;

private:
    IKvMirrorPatternData* data = nullptr;
    modParam<bool> param3;
    modParam<CString> mirrorReferenceText;
};
