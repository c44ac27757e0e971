// nrLoftList: what the loft boss and loft cut lists share: one pair of loft dialogs,
// reading them, the columns and the row, and the fitting of the replacement's
// thin-wall values to each target. The leaves (nrBossLoftList, nrCutLoftList) add
// their models, their Find and their modify runs.
//
// The dialogs' boss flag (1 boss, 0 cut) says which model pair a confirmed dialog
// fills; the leaf sets it in both dialogs.
#pragma once

#include "lists/nrFeatureList.h"

class kvUIFindLoft;
class kvUIModifyLoft;
class nrThinWallRecord;

class nrLoftList : public nrFeatureList {
public:
    nrLoftList();
    ~nrLoftList() override;

    int ReadModifyPage(int flag, nrFeatureList* list) override;
    int ReadFindPage(int flag) override;
    void SetUpColumns(CListCtrl* list) override;
    void ShowFeatureRow(CListCtrl* list, modFeature* model, int row, int mode) override;
    void GetClassName(CString& name) override;

    // Every parameter the dialogs read to no condition; Param1 from the find dialog's
    // boss flag, Thin false (condition 3).
    void ResetLoftParameters(modFeature* model);
    // Sets the modify dialog's start (end = 1) or end (end = 2) mark when a model has
    // constraint code 0 there.
    void MarkZeroConstraintCodes(NRFpArray<modFeature*> models, int end);

    // The replacement's thin-wall values made to fit the target's thin type.
    static void FitThinWallToTarget(modFeature* replacement, modFeature* target);
    // With the model's Thin true: its thin-wall values into the record and back.
    static void SaveThinWallValues(modFeature* model, nrThinWallRecord* record);
    static void RestoreThinWallValues(modFeature* model, nrThinWallRecord* record);

    modFeature* bossCriteria = nullptr;
    modFeature* bossReplacement = nullptr;
    modFeature* cutCriteria = nullptr;
    modFeature* cutReplacement = nullptr;
    kvUIFindLoft* findDialog = nullptr;
    kvUIModifyLoft* modifyDialog = nullptr;

protected:
    // Both dialogs serve bosses (true) or cuts.
    void SetBossFlag(bool boss);
    // The modify run of a leaf with its own replacement.
    template <class Model> void ModifyLofts(CListCtrl* list, bool all, modFeature* replacement);
};

// Loft bosses ("Blend").
class nrBossLoftList : public nrLoftList {
public:
    nrBossLoftList();
    void ModifySelected(CListCtrl* list) override;
    void ModifyAll(CListCtrl* list) override;
    void Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) override;
    void GetClassName(CString& name) override;
};

// Loft cuts ("BlendCut").
class nrCutLoftList : public nrLoftList {
public:
    nrCutLoftList();
    void ModifySelected(CListCtrl* list) override;
    void ModifyAll(CListCtrl* list) override;
    void Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) override;
    void GetClassName(CString& name) override;
};
