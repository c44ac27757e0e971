// nrScaleList: the search list of scales (host type "Scale"). A scale is uniform (one
// factor) or has three axis factors, so the list keeps a criteria model for each and
// the find dialog's two boxes choose which one a candidate may meet; the list takes
// its own find steps over both.
#pragma once

#include "lists/nrFeatureList.h"

class CScaleDlg;
class modScale;

// Text 2906, 2907 or 2908 for codes 0 to 2, empty otherwise.
CString GetScaleAboutText(long code);
// A scale-about choice entry to its code: 1 -> 0, 2 -> 1, 3 -> 2, any other -> -1.
long ScaleAboutFromChoice(int entry);

class nrScaleList : public nrFeatureList {
public:
    nrScaleList();
    ~nrScaleList() override;

    int ReadModifyPage(int flag, nrFeatureList* list) override;
    int ReadFindPage(int flag) override;
    void ModifySelected(CListCtrl* list) override;
    void ModifyAll(CListCtrl* list) override;
    void SetUpColumns(CListCtrl* list) override;
    void ShowFeatureRow(CListCtrl* list, modFeature* model, int row, int mode) override;
    void Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) override;
    void GetClassName(CString& name) override { name = L"nrScaleList"; }

    // One find step: the next scale of the walk as *cursor, and as *match when it is
    // admitted and meets a criteria model the find dialog's boxes allow.
    bool FindFirst(modFeature** cursor, modFeature** match, bool includeSuppressed, bool includeUnsuppressed);
    bool FindNext(modFeature** cursor, modFeature** match, bool includeSuppressed, bool includeUnsuppressed);
    void ResetCriteriaModels();
    static void ResetReplacementModel(modFeature* model);

    modScale* uniformCriteria = nullptr;
    modScale* axisCriteria = nullptr;
    modScale* replacement = nullptr;
    CScaleDlg* findDialog = nullptr;
    CScaleDlg* modifyDialog = nullptr;

private:
    bool FindStep(modFeature** cursor, modFeature** match, bool includeSuppressed, bool includeUnsuppressed,
                  bool next);
};
