// modTablePattern: the model of a table-driven pattern (type code 39, host type "TablePattern"); its adapter
// is a modKvTablePattern.
#pragma once

#include "model/modFeature.h"

class modTablePattern : public modFeature {
public:
    modTablePattern(IFeature* hostFeature, IKvModelDoc* document);
    ~modTablePattern() override = default;

    int GetFeatureType() override { return 39; }
    static CString GetTypeName() { return CString(L"TablePattern"); }
};
