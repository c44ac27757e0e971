// nrBossRevolveList: the revolve list of bosses ("Revolution" solid, "RevolutionThin" thin).
#pragma once

#include "lists/nrRevolveList.h"

// Binds the shared revolve list to bosses; both modify entries end in ModifyFeatures and differ
// only in its flag, false for the selected rows and true for all found features.
class nrBossRevolveList : public nrRevolveList {
public:
    nrBossRevolveList();
    ~nrBossRevolveList() override = default;

    void ModifySelected(CListCtrl* list) override { ModifyFeatures(list, false); }
    void ModifyAll(CListCtrl* list) override { ModifyFeatures(list, true); }
    void Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) override;
    void GetClassName(CString& name) override { name = L"nrBossRevolveList"; }

    void ModifyFeatures(CListCtrl* list, bool all);
};
