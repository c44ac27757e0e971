// modFillet: the model of a constant-radius fillet (type code 2, host type "Fillet"); its
// adapter is a modKvFillet.
#pragma once

#include "model/modFeature.h"

class modFillet : public modFeature {
public:
    modFillet(IFeature* hostFeature, IKvModelDoc* document);
    ~modFillet() override = default;

    int GetFeatureType() override { return 2; }
    static CString GetTypeName() { return CString(L"Fillet"); }
};
