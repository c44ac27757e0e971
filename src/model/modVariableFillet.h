// modVariableFillet: the model of a variable-radius fillet (type code 3, host type "VarFillet"); its
// adapter is a modKvVariableFillet.
#pragma once

#include "model/modFeature.h"

class modVariableFillet : public modFeature {
public:
    modVariableFillet(IFeature* hostFeature, IKvModelDoc* document);
    ~modVariableFillet() override = default;

    int GetFeatureType() override { return 3; }
    static CString GetTypeName() { return CString(L"VarFillet"); }
};
