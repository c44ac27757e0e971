// modSketchPattern: the model of a sketch-driven pattern (type code 38, host type "SketchPattern"); its
// adapter is a modKvSketchPattern.
#pragma once

#include "model/modFeature.h"

class modSketchPattern : public modFeature {
public:
    modSketchPattern(IFeature* hostFeature, IKvModelDoc* document);
    ~modSketchPattern() override = default;

    int GetFeatureType() override { return 38; }
    static CString GetTypeName() { return CString(L"SketchPattern"); }
};
