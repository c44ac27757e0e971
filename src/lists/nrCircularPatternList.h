// nrCircularPatternList: the search list of circular patterns (host type
// "CirPattern"): found by seed kind, seed count, instance count, angle and two flags,
// modified in instance count, angle and the same two flags.
#pragma once

#include "lists/nrFeatureList.h"

class CFindCirPatternDlg;
class CRepCirPatternDlg;

// The criteria reset: angle and count asked for (condition 1, above 0), the rest not
// compared. The replacement's two flags that its dialog never gives are not set.
void ResetCircularPatternParameters(modFeature* model);

class nrCircularPatternList : public nrFeatureList {
public:
    nrCircularPatternList();
    ~nrCircularPatternList() override;

    int ReadModifyPage(int flag, nrFeatureList* list) override;
    int ReadFindPage(int flag) override;
    void ModifySelected(CListCtrl* list) override;
    void ModifyAll(CListCtrl* list) override;
    void SetUpColumns(CListCtrl* list) override;
    void ShowFeatureRow(CListCtrl* list, modFeature* model, int row, int mode) override;
    void Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) override;
    void GetClassName(CString& name) override;

    // Only with flag 0 and a find dialog.
    void ReadSeedKindChoice(modParam<long>* parameter, int flag);

    modFeature* criteria = nullptr;
    modFeature* replacement = nullptr;
    CFindCirPatternDlg* findDialog = nullptr;
    CRepCirPatternDlg* modifyDialog = nullptr;
};
