// nrBossExtrudeList: the extrude list of bosses ("Boss" solid, "BossThin" thin).
#pragma once

#include "lists/nrExtrudeList.h"

// Binds the shared extrude list to the boss models. Both modify entries go through ModifyFeatures
// and differ only in its flag, false for the selected rows and true for all.
class nrBossExtrudeList : public nrExtrudeList {
public:
    nrBossExtrudeList();
    ~nrBossExtrudeList() override = default;

    void ModifySelected(CListCtrl* list) override { ModifyFeatures(list, false); }
    void ModifyAll(CListCtrl* list) override { ModifyFeatures(list, true); }
    void Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) override;
    void GetClassName(CString& name) override { name = L"nrBossExtrudeList"; }

    void ModifyFeatures(CListCtrl* list, bool all);
};
