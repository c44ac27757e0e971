// nrHoleList: the search list of simple holes (host type "SketchHole"). Its criteria
// and replacement are modHole models, its dialogs kvUISimpleHole (the modify one in
// mode 2). The modify run builds each target's replacement from the target's own
// values and moves in only what applies to it: the depth for blind holes, the two
// end-condition-5 flags for such holes, when the first item was of the same kind.
#pragma once

#include "lists/nrFeatureList.h"
#include "lists/nrModelDialogList.h"

class kvUISimpleHole;
class modHole;

// Diameter and depth 0.0 with condition 5; everything else without a condition.
void ResetHoleParameters(modFeature* model);

class nrHoleList : public nrModelDialogList<nrFeatureList, modHole, kvUISimpleHole> {
public:
    nrHoleList();
    ~nrHoleList() override;

    int ReadModifyPage(int flag, nrFeatureList* list) override;
    int ReadFindPage(int flag) override;
    void ModifySelected(CListCtrl* list) override { ModifyFeatures(list, false); }
    void ModifyAll(CListCtrl* list) override { ModifyFeatures(list, true); }
    void SetUpColumns(CListCtrl* list) override;
    void ShowFeatureRow(CListCtrl* list, modFeature* model, int row, int mode) override;
    void Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) override;
    void GetClassName(CString& name) override { name = L"nrHoleList"; }

    void ModifyFeatures(CListCtrl* list, bool all);
    // What the run writes to one hole: a copy of it with the replacement's values
    // that apply to its end condition.
    nrModifyStep ModifyStep(modFeature* target);
    // The items to act on whose end condition is blind (0).
    int CountBlindItems();
};
