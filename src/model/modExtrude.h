// modExtrude: the model of an extrusion (type code 7, no host type of its own); its
// adapter is a modKvExtrude. The second-level classes below fix the host type and
// the type code and share the adapter.
#pragma once

#include "model/modFeature.h"

class modExtrude : public modFeature {
public:
    modExtrude(IFeature* hostFeature, IKvModelDoc* document);
    ~modExtrude() override = default;

    int GetFeatureType() override { return 7; }
};

class modBossExtrude : public modExtrude {
public:
    modBossExtrude(IFeature* hostFeature, IKvModelDoc* document) : modExtrude(hostFeature, document) {}
    ~modBossExtrude() override = default;

    int GetFeatureType() override { return 9; }
    static CString GetTypeName() { return CString(L"Boss"); }
};

class modBossThin : public modExtrude {
public:
    modBossThin(IFeature* hostFeature, IKvModelDoc* document) : modExtrude(hostFeature, document) {}
    ~modBossThin() override = default;

    int GetFeatureType() override { return 10; }
    static CString GetTypeName() { return CString(L"BossThin"); }
};

class modCutExtrude : public modExtrude {
public:
    modCutExtrude(IFeature* hostFeature, IKvModelDoc* document) : modExtrude(hostFeature, document) {}
    ~modCutExtrude() override = default;

    int GetFeatureType() override { return 11; }
    static CString GetTypeName() { return CString(L"Cut"); }
};

class modCutThin : public modExtrude {
public:
    modCutThin(IFeature* hostFeature, IKvModelDoc* document) : modExtrude(hostFeature, document) {}
    ~modCutThin() override = default;

    int GetFeatureType() override { return 12; }
    static CString GetTypeName() { return CString(L"CutThin"); }
};
