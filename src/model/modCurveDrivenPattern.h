// modCurveDrivenPattern: the model of a curve-driven pattern (type code 45, host type "CurvePattern"); its
// adapter is a modKvCurveDrivenPattern.
#pragma once

#include "model/modFeature.h"

class modCurveDrivenPattern : public modFeature {
public:
    modCurveDrivenPattern(IFeature* hostFeature, IKvModelDoc* document);
    ~modCurveDrivenPattern() override = default;

    int GetFeatureType() override { return 45; }
    static CString GetTypeName() { return CString(L"CurvePattern"); }
};
