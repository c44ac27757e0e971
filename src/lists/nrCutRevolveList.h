// nrCutRevolveList: the revolve list of cuts ("RevCut" solid, "RevCutThin" thin).
#pragma once

#include "lists/nrRevolveList.h"

// Both modify entry points go through ModifyFeatures, which differs only by its flag, so the pair
// of model types for a modify run is named in one place.
class nrCutRevolveList : public nrRevolveList {
public:
    nrCutRevolveList();
    ~nrCutRevolveList() override = default;

    void ModifySelected(CListCtrl* list) override { ModifyFeatures(list, false); }
    void ModifyAll(CListCtrl* list) override { ModifyFeatures(list, true); }
    void Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) override;
    void GetClassName(CString& name) override { name = L"nrCutRevolveList"; }

    void ModifyFeatures(CListCtrl* list, bool all);
};
