// modMirrorPattern: the model of a mirror pattern (type code 34, host type "MirrorPattern"); its adapter is a
// modKvMirrorPattern.
#pragma once

#include "model/modFeature.h"

class modMirrorPattern : public modFeature {
public:
    modMirrorPattern(IFeature* hostFeature, IKvModelDoc* document);
    ~modMirrorPattern() override = default;

    int GetFeatureType() override { return 34; }
    static CString GetTypeName() { return CString(L"MirrorPattern"); }
};
