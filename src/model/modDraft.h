// modDraft: the model of a draft (type code 6, host type "Draft"); its adapter is a
// modKvDraft.
#pragma once

#include "model/modFeature.h"

class modDraft : public modFeature {
public:
    modDraft(IFeature* hostFeature, IKvModelDoc* document);
    ~modDraft() override = default;

    int GetFeatureType() override { return 6; }
    static CString GetTypeName() { return CString(L"Draft"); }
};
