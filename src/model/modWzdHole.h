// modWzdHole: the model of a hole-wizard hole (type code 4, host type "HoleWzd"); its
// adapter is a modKvWzdHole.
#pragma once

#include "model/modFeature.h"

class modWzdHole : public modFeature {
public:
    modWzdHole(IFeature* hostFeature, IKvModelDoc* document);
    ~modWzdHole() override = default;

    int GetFeatureType() override { return 4; }
    static CString GetTypeName() { return CString(L"HoleWzd"); }
};
