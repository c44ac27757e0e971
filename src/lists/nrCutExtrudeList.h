// nrCutExtrudeList: the extrude list of cuts ("Cut" solid, "CutThin" thin).
#pragma once

#include "lists/nrExtrudeList.h"

// The four cut models allocated by the constructor are deleted in the base destructor, so this
// class must not delete them. ModifyFeatures takes false for the selected rows and true for all.
class nrCutExtrudeList : public nrExtrudeList {
public:
    nrCutExtrudeList();
    ~nrCutExtrudeList() override = default;

    void ModifySelected(CListCtrl* list) override { ModifyFeatures(list, false); }
    void ModifyAll(CListCtrl* list) override { ModifyFeatures(list, true); }
    void Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) override;
    void GetClassName(CString& name) override { name = L"nrCutExtrudeList"; }

    void ModifyFeatures(CListCtrl* list, bool all);
};
