// modShell: the model of a shell (type code 20, host type "Shell"); its adapter is a
// modKvShell.
#pragma once

#include "model/modFeature.h"

class modShell : public modFeature {
public:
    modShell(IFeature* hostFeature, IKvModelDoc* document);
    ~modShell() override = default;

    int GetFeatureType() override { return 20; }
    static CString GetTypeName() { return CString(L"Shell"); }
};
