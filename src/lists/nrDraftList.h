// nrDraftList: the search list of drafts (host type "Draft"). Its modify run changes
// only the draft angle of each target.
#pragma once

#include "lists/nrCopyModifyList.h"
#include "lists/nrModelDialogList.h"

class kvUIDraft;
class modDraft;

// Angle 0.0 with condition 5; type, flags and values without a condition.
void ResetDraftParameters(modFeature* model);
// The type criterion of a type choice index: 0 any, 1..3 types 0, 1 and 3.
modParam<int> DraftTypeFromChoice(int index);

class nrDraftList : public nrModelDialogList<nrCopyModifyList, modDraft, kvUIDraft> {
public:
    nrDraftList();
    ~nrDraftList() override;

    int ReadModifyPage(int flag, nrFeatureList* list) override;
    int ReadFindPage(int flag) override;
    void ModifySelected(CListCtrl* list) override { ModifyFeatures(list, false); }
    void ModifyAll(CListCtrl* list) override { ModifyFeatures(list, true); }
    void SetUpColumns(CListCtrl* list) override;
    void ShowFeatureRow(CListCtrl* list, modFeature* model, int row, int mode) override;
    void Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) override;
    void GetClassName(CString& name) override { name = L"nrDraftList"; }

    void ModifyFeatures(CListCtrl* list, bool all);
};
