// nrVarFilletList: the search list of variable-radius fillets (host type "VarFillet").
// Its dialogs hold two radii: the first for an item's larger end radius, the second
// for its smaller one, whichever end holds which. A modify run replaces the end radii
// of exactly the items that meet the find dialog's two radius conditions, through a
// replacement of its own per target built from the target.
#pragma once

#include "lists/nrFeatureList.h"
#include "lists/nrModelDialogList.h"

class kvUIVariableFillet;
class modVariableFillet;

// One item with end radii 0.0 (condition 1 each), codes and flag without a condition.
void ResetVariableFilletParameters(modFeature* model);

class nrVarFilletList : public nrModelDialogList<nrFeatureList, modVariableFillet, kvUIVariableFillet> {
public:
    nrVarFilletList();
    ~nrVarFilletList() override;

    int ReadModifyPage(int flag, nrFeatureList* list) override;
    int ReadFindPage(int flag) override;
    void ModifySelected(CListCtrl* list) override { ModifyFeatures(list, false); }
    void ModifyAll(CListCtrl* list) override { ModifyFeatures(list, true); }
    void SetUpColumns(CListCtrl* list) override;
    void ShowFeatureRow(CListCtrl* list, modFeature* model, int row, int mode) override;
    void Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) override;
    void GetClassName(CString& name) override { name = L"nrVarFilletList"; }

    void ModifyFeatures(CListCtrl* list, bool all);
    // What the run writes to one fillet: a copy of it with the replacement's values;
    // its row is rewritten only when an item's radii changed.
    nrModifyStep ModifyStep(modFeature* target);
    // The find dialog's two radii as they stand, with their comparisons' conditions.
    modParam<double> FindLargerCondition() const;
    modParam<double> FindSmallerCondition() const;
};
