// modCircularPattern: the model of a circular pattern (type code 35, host type "CirPattern"); its adapter is
// a modKvCircularPattern.
#pragma once

#include "model/modFeature.h"

class modCircularPattern : public modFeature {
public:
    modCircularPattern(IFeature* hostFeature, IKvModelDoc* document);
    ~modCircularPattern() override = default;

    int GetFeatureType() override { return 35; }
    static CString GetTypeName() { return CString(L"CirPattern"); }
};
