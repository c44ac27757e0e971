// modHole: the model of a simple hole (type code 1, host type "SketchHole"); its
// adapter is a modKvHole.
#pragma once

#include "model/modFeature.h"

class modHole : public modFeature {
public:
    modHole(IFeature* hostFeature, IKvModelDoc* document);
    ~modHole() override = default;

    int GetFeatureType() override { return 1; }
    static CString GetTypeName() { return CString(L"SketchHole"); }
};
