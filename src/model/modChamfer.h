// modChamfer: the model of a chamfer (type code 5, host type "Chamfer"); its adapter is a
// modKvChamfer.
#pragma once

#include "model/modFeature.h"

class modChamfer : public modFeature {
public:
    modChamfer(IFeature* hostFeature, IKvModelDoc* document);
    ~modChamfer() override = default;

    int GetFeatureType() override { return 5; }
    static CString GetTypeName() { return CString(L"Chamfer"); }
};
