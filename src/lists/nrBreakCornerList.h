// nrBreakCornerList: the search list of break corners (host type "BreakCornerFeat").
// Its criteria and replacement are modBreakCorner models; its dialogs are the find
// dialog kvUIBreakCorner and the modify dialog kvUIModifyBreakCorner. No document
// handler creates it.
#pragma once

#include "lists/nrFeatureList.h"
#include "lists/nrModelDialogList.h"

class kvUIBreakCorner;
class kvUIModifyBreakCorner;
class modBreakCorner;

// Value of kind 2, corner kind with condition 3; the entity count without a condition
// (so that it never narrows a search); the value of kind 1 as the adapter made it.
void ResetBreakCornerParameters(modFeature* model);

class nrBreakCornerList : public nrModelDialogList<nrFeatureList, modBreakCorner, kvUIBreakCorner, kvUIModifyBreakCorner> {
public:
    nrBreakCornerList();
    ~nrBreakCornerList() override;

    int ReadModifyPage(int flag, nrFeatureList* list) override;
    int ReadFindPage(int flag) override;
    void ModifySelected(CListCtrl* list) override;
    void ModifyAll(CListCtrl* list) override;
    void SetUpColumns(CListCtrl* list) override;
    void ShowFeatureRow(CListCtrl* list, modFeature* model, int row, int mode) override;
    void Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) override;
    void GetClassName(CString& name) override { name = L"nrBreakCornerList"; }
};
