// modScale: the model of a scale feature (type code 44, host type "Scale"); its adapter is a
// modKvScale.
#pragma once

#include "model/modFeature.h"

class modScale : public modFeature {
public:
    modScale(IFeature* hostFeature, IKvModelDoc* document);
    ~modScale() override = default;

    int GetFeatureType() override { return 44; }
    static CString GetTypeName() { return CString(L"Scale"); }
};
