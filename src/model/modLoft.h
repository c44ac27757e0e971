// modLoft: the model of a boss loft (type code 25, host type "Blend"); its adapter
// is a modKvLoft. modCutLoft (code 26, "BlendCut") shares the adapter.
#pragma once

#include "model/modFeature.h"

class modLoft : public modFeature {
public:
    modLoft(IFeature* hostFeature, IKvModelDoc* document);
    ~modLoft() override = default;

    int GetFeatureType() override { return 25; }
    static CString GetTypeName() { return CString(L"Blend"); }
};

class modCutLoft : public modLoft {
public:
    using modLoft::modLoft;
    ~modCutLoft() override = default;

    int GetFeatureType() override { return 26; }
    static CString GetTypeName() { return CString(L"BlendCut"); }
};
