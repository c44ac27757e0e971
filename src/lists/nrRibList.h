// nrRibList: the search list of ribs (host type "Rib"). Its find dialog tests the
// draft angle only when asked for ribs with draft; its modify dialog's draft group
// applies only when ticked. The modify run hands each target a replacement built from
// the target, so what the dialog does not show keeps the target's values.
#pragma once

#include "lists/nrCopyModifyList.h"
#include "lists/nrModelDialogList.h"

class kvUIRib;
class modRib;

// Thickness and draft angle 0.0 with condition 5; flags and codes without a condition.
void ResetRibParameters(modFeature* model);

class nrRibList : public nrModelDialogList<nrCopyModifyList, modRib, kvUIRib> {
public:
    nrRibList();
    ~nrRibList() override;

    int ReadModifyPage(int flag, nrFeatureList* list) override;
    int ReadFindPage(int flag) override;
    void ModifySelected(CListCtrl* list) override { ModifyFeatures(list, false); }
    void ModifyAll(CListCtrl* list) override { ModifyFeatures(list, true); }
    void SetUpColumns(CListCtrl* list) override;
    void ShowFeatureRow(CListCtrl* list, modFeature* model, int row, int mode) override;
    void Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) override;
    void GetClassName(CString& name) override { name = L"nrRibList"; }

    void ModifyFeatures(CListCtrl* list, bool all);
};
