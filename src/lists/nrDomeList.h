// nrDomeList: the search list of domes (host type "Dome"). Its modify run changes
// only the distance of each target.
#pragma once

#include "lists/nrCopyModifyList.h"
#include "lists/nrModelDialogList.h"

class kvUIDome;
class modDome;

// Distance and both flags without a condition.
void ResetDomeParameters(modFeature* model);

class nrDomeList : public nrModelDialogList<nrCopyModifyList, modDome, kvUIDome> {
public:
    nrDomeList();
    ~nrDomeList() override;

    int ReadModifyPage(int flag, nrFeatureList* list) override;
    int ReadFindPage(int flag) override;
    void ModifySelected(CListCtrl* list) override { ModifyFeatures(list, false); }
    void ModifyAll(CListCtrl* list) override { ModifyFeatures(list, true); }
    void SetUpColumns(CListCtrl* list) override;
    void ShowFeatureRow(CListCtrl* list, modFeature* model, int row, int mode) override;
    void Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) override;
    void GetClassName(CString& name) override { name = L"nrDomeList"; }

    void ModifyFeatures(CListCtrl* list, bool all);
};
