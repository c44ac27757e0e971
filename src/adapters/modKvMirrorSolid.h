// modKvMirrorSolid: the adapter of a mirror of bodies ("MirrorSolid"). It reads and
// compares (two flags, the bodies and the mirror reference) but writes nothing: its
// write answers true without touching the host and its copy does nothing, as the
// mirror list only finds these features.
#pragma once

#include "adapters/modKvPattern.h"
#include "host/MirrorSolidData.h"

class modKvMirrorSolid : public modKvPattern {
public:
    explicit modKvMirrorSolid(modFeature* owningModel);

    bool ReadDefinition() override;
    bool WriteDefinition() override { return true; }
    void CopyParameters(modFeature*) override {}
    double CompareParameters(modFeature* other, nrReportList* list) override;
    double CompareGeometry(modFeature* other, nrReportList* list) override;

    // The reference object (with a reference for the caller, or null) and its
    // selection type (-1 when it has none); true when the type was read.
    static bool GetMirrorReference(modKvMirrorSolid* adapter, IDispatch** object, long* selectionType);
    static const EnumTextTable* GetEnumTextTable51();

    modParam<bool> GetParam3() const { return param3; }
    modParam<bool> GetParam4() const { return param4; }

protected:
    void CompareOwnGeometry(modKvPattern* other, bool granted, nrReportList* list, double* compared,
                            double* matched) override;

private:
    IKvMirrorSolidData* data = nullptr;
    modParam<bool> param3;
    modParam<bool> param4;
};
