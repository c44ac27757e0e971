// modBreakCorner: the model of a break corner (type code 57, host type "BreakCornerFeat"); its adapter is a
// modKvBreakCorner.
#pragma once

#include "model/modFeature.h"

class modBreakCorner : public modFeature {
public:
    modBreakCorner(IFeature* hostFeature, IKvModelDoc* document);
    ~modBreakCorner() override = default;

    int GetFeatureType() override { return 57; }
    static CString GetTypeName() { return CString(L"BreakCornerFeat"); }
};
