// modMirrorSolid: the model of a mirror of bodies (type code 37, host type "MirrorSolid"); its adapter is a
// modKvMirrorSolid.
#pragma once

#include "model/modFeature.h"

class modMirrorSolid : public modFeature {
public:
    modMirrorSolid(IFeature* hostFeature, IKvModelDoc* document);
    ~modMirrorSolid() override = default;

    int GetFeatureType() override { return 37; }
    static CString GetTypeName() { return CString(L"MirrorSolid"); }
};
