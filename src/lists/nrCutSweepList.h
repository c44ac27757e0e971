// nrCutSweepList: the sweep list of swept cuts ("SweepCut").
#pragma once

#include "lists/nrSweepList.h"

// Has no thin variant, unlike the extrude and revolve cut lists: a single model type serves the
// search and both modify runs.
class nrCutSweepList : public nrSweepList {
public:
    nrCutSweepList();
    ~nrCutSweepList() override = default;

    void ModifySelected(CListCtrl* list) override;
    void ModifyAll(CListCtrl* list) override;
    void Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) override;
    void GetClassName(CString& name) override { name = L"nrCutSweepList"; }
};
