// modRevolve: the model of a revolution (type code 13, no host type of its own); its
// adapter is a modKvRevolve. The second-level classes below fix the host type and
// the type code and share the adapter.
#pragma once

#include "model/modFeature.h"

class modRevolve : public modFeature {
public:
    modRevolve(IFeature* hostFeature, IKvModelDoc* document);
    ~modRevolve() override = default;

    int GetFeatureType() override { return 13; }
};

class modCutRevolve : public modRevolve {
public:
    modCutRevolve(IFeature* hostFeature, IKvModelDoc* document) : modRevolve(hostFeature, document) {}
    ~modCutRevolve() override = default;

    int GetFeatureType() override { return 14; }
    static CString GetTypeName() { return CString(L"RevCut"); }
};

class modCutRevolveThin : public modRevolve {
public:
    modCutRevolveThin(IFeature* hostFeature, IKvModelDoc* document) : modRevolve(hostFeature, document) {}
    ~modCutRevolveThin() override = default;

    int GetFeatureType() override { return 15; }
    static CString GetTypeName() { return CString(L"RevCutThin"); }
};

class modBossRevolve : public modRevolve {
public:
    modBossRevolve(IFeature* hostFeature, IKvModelDoc* document) : modRevolve(hostFeature, document) {}
    ~modBossRevolve() override = default;

    int GetFeatureType() override { return 16; }
    static CString GetTypeName() { return CString(L"Revolution"); }
};

class modBossRevolveThin : public modRevolve {
public:
    modBossRevolveThin(IFeature* hostFeature, IKvModelDoc* document) : modRevolve(hostFeature, document) {}
    ~modBossRevolveThin() override = default;

    int GetFeatureType() override { return 17; }
    static CString GetTypeName() { return CString(L"RevolutionThin"); }
};
