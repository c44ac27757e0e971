// The hole information records of the five hole-wizard kinds: counterbore,
// countersink, plain, tapped and pipe-tapped holes. Build makes the kind's rows for a
// mode (1 find, 2 modify) with the end condition of the model (a hole-wizard model of
// the kind).
#pragma once

#include "ui/dialogs/CPageInfo.h"

class CPageInfoCounterBore : public CPageInfo {
public:
    void Build(modFeature* model, int mode);
    void UpdateRowStates() override;
};

class CPageInfoCounterSink : public CPageInfo {
public:
    void Build(modFeature* model, int mode);
    void UpdateRowStates() override;
};

class CPageInfoHole : public CPageInfo {
public:
    void Build(modFeature* model, int mode);
    void UpdateRowStates() override;
};

class CPageInfoTap : public CPageInfo {
public:
    void Build(modFeature* model, int mode);
    void UpdateRowStates() override;
};

class CPageInfoPTap : public CPageInfo {
public:
    void Build(modFeature* model, int mode);
    void UpdateRowStates() override;
};
