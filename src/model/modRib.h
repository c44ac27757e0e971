// modRib: the model of a rib (type code 18, host type "Rib"); its adapter is a
// modKvRib.
#pragma once

#include "model/modFeature.h"

class modRib : public modFeature {
public:
    modRib(IFeature* hostFeature, IKvModelDoc* document);
    ~modRib() override = default;

    int GetFeatureType() override { return 18; }
    static CString GetTypeName() { return CString(L"Rib"); }
};
