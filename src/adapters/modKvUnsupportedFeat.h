// modKvUnsupportedFeat: the adapter of a host feature of a type no other adapter
// handles. It has no feature-data interface and no parameters: reading, writing and
// copying do nothing and succeed, and its parameter comparison is always 1.0; what
// the base does from the host feature alone (suppression, appearance, faces,
// status) works as for any other feature.
#pragma once

#include "adapters/modKvFeature.h"

class modKvUnsupportedFeat : public modKvFeature {
public:
    explicit modKvUnsupportedFeat(modFeature* owningModel) : modKvFeature(owningModel) {}
    ~modKvUnsupportedFeat() override = default;

    bool ReadDefinition() override { return true; }
    bool WriteDefinition() override { return true; }
    double CompareParameters(modFeature*, nrReportList*) override { return 1.0; }
    void CopyParameters(modFeature*) override {}
};
