// nrBossSweepList: the sweep list of swept bosses ("Sweep").
#pragma once

#include "lists/nrSweepList.h"

// Binds the shared sweep list to swept bosses: it chooses the model class, the criteria and the
// replacement, while the base class supplies the runs.
class nrBossSweepList : public nrSweepList {
public:
    nrBossSweepList();
    ~nrBossSweepList() override = default;

    void ModifySelected(CListCtrl* list) override;
    void ModifyAll(CListCtrl* list) override;
    void Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) override;
    void GetClassName(CString& name) override { name = L"nrBossSweepList"; }
};
