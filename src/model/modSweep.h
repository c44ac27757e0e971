// modSweep: the model of a boss sweep (type code 22, host type "Sweep"); its adapter
// is a modKvSweep. modCutSweep (code 23, "SweepCut") shares the adapter.
#pragma once

#include "model/modFeature.h"

class modSweep : public modFeature {
public:
    modSweep(IFeature* hostFeature, IKvModelDoc* document);
    ~modSweep() override = default;

    int GetFeatureType() override { return 22; }
    static CString GetTypeName() { return CString(L"Sweep"); }
};

class modCutSweep : public modSweep {
public:
    using modSweep::modSweep;
    ~modCutSweep() override = default;

    int GetFeatureType() override { return 23; }
    static CString GetTypeName() { return CString(L"SweepCut"); }
};
