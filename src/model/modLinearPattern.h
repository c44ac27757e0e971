// modLinearPattern: the model of a linear pattern (type code 36, host type "LPattern"); its adapter is a
// modKvLinearPattern.
#pragma once

#include "model/modFeature.h"

class modLinearPattern : public modFeature {
public:
    modLinearPattern(IFeature* hostFeature, IKvModelDoc* document);
    ~modLinearPattern() override = default;

    int GetFeatureType() override { return 36; }
    static CString GetTypeName() { return CString(L"LPattern"); }
};
