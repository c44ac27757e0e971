// nrChamferList: the search list of chamfers (host type "Chamfer"). Its criteria and
// replacement are modChamfer models, its dialogs kvUIChamfer (the modify one in mode
// 2); all four are owned. Its modify run keeps a kind-18 or kind-19 chamfer's own
// kind and modifies a chamfer only within its kind group (angle-distance and two
// distances, or vertex distances); a kind change needs every value of the new kind.
#pragma once

#include "lists/nrFeatureList.h"
#include "lists/nrModelDialogList.h"

class kvUIChamfer;
class modChamfer;

// Every chamfer parameter to zero with condition 3.
void ResetChamferParameters(modFeature* model);

class nrChamferList : public nrModelDialogList<nrFeatureList, modChamfer, kvUIChamfer> {
public:
    nrChamferList();
    ~nrChamferList() override;

    int ReadModifyPage(int flag, nrFeatureList* list) override;
    int ReadFindPage(int flag) override;
    void ModifySelected(CListCtrl* list) override;
    void ModifyAll(CListCtrl* list) override;
    void SetUpColumns(CListCtrl* list) override;
    void ShowFeatureRow(CListCtrl* list, modFeature* model, int row, int mode) override;
    void Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) override;
    void GetClassName(CString& name) override;

    // The modify run on the selected rows or on all found features.
    void ModifyFeatures(CListCtrl* list, bool all);

private:
    // What the run writes to one chamfer: the replacement, with its kind set to the
    // target's for a kind-18 or kind-19 chamfer until the target is done; nothing across
    // kind groups or for a kind change the dialog does not fully give.
    nrModifyStep ModifyStep(modFeature* target);
};
