// nrSimFilletList: the search list of constant-radius fillets (host type "Fillet").
// A fillet's kind (0, 2 or 3) decides which criteria and replacement values apply to
// it; a kind-0 fillet may carry one radius per item, which a Find tests entry by entry
// and a modify run replaces only where the find dialog's radius condition holds. The
// modify run hands each target a replacement of its own, built from the target.
#pragma once

#include "lists/nrFeatureList.h"
#include "lists/nrModelDialogList.h"

class kvUISimpleFillet;
class modFillet;

// Kind, counts and flags without a condition; radius 0.0 with condition 5.
void ResetFilletParameters(modFeature* model);
// A dialog's kind choice to the host kind: 0 -> -1 (any), 1 -> 0, 2 -> 2, 3 -> 3.
void FilletKindFromChoice(int& choice);

class nrSimFilletList : public nrModelDialogList<nrFeatureList, modFillet, kvUISimpleFillet> {
public:
    nrSimFilletList();
    ~nrSimFilletList() override;

    int ReadModifyPage(int flag, nrFeatureList* list) override;
    int ReadFindPage(int flag) override;
    void ModifySelected(CListCtrl* list) override { ModifyFeatures(list, false); }
    void ModifyAll(CListCtrl* list) override { ModifyFeatures(list, true); }
    void SetUpColumns(CListCtrl* list) override;
    void ShowFeatureRow(CListCtrl* list, modFeature* model, int row, int mode) override;
    void Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) override;
    void GetClassName(CString& name) override { name = L"nrSimFilletList"; }

    void ModifyFeatures(CListCtrl* list, bool all);
    // What the run writes to one fillet: a copy of it with the replacement's values
    // for its kind; its row is rewritten only when a radius changed.
    nrModifyStep ModifyStep(modFeature* target);
    // The find dialog's radius as it stands, with its comparison's condition.
    modParam<double> FindRadiusCondition() const;
};
