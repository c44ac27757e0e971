// modDome: the model of a dome (type code 19, host type "Dome"); its adapter is a
// modKvDome.
#pragma once

#include "model/modFeature.h"

class modDome : public modFeature {
public:
    modDome(IFeature* hostFeature, IKvModelDoc* document);
    ~modDome() override = default;

    int GetFeatureType() override { return 19; }
    static CString GetTypeName() { return CString(L"Dome"); }
};
