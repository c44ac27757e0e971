// nrLinearPatternList: the search list of linear patterns (host type "LPattern").
// Its Find walks the part twice with criteria rebuilt from the find dialog, so that a
// pattern is found whichever of its directions carries the values the user gave; a
// pattern both walks meet is listed once. Its modify run leaves alone a pattern the
// replacement would not change, and carries each target's skipped instances over to
// the grid the target will have.
#pragma once

#include "lists/nrFeatureList.h"

class CFindLinPatternDlg;
class CRepLinPatternDlg;

class nrLinearPatternList : public nrFeatureList {
public:
    nrLinearPatternList();
    ~nrLinearPatternList() override;

    int ReadModifyPage(int flag, nrFeatureList* list) override;
    int ReadFindPage(int flag) override;
    void ModifySelected(CListCtrl* list) override;
    void ModifyAll(CListCtrl* list) override;
    void SetUpColumns(CListCtrl* list) override;
    void ShowFeatureRow(CListCtrl* list, modFeature* model, int row, int mode) override;
    void Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) override;
    void GetClassName(CString& name) override;
    int IsModifyNeeded(modFeature* target, modFeature* replacement) override;

    // Criteria: nothing compared but SecondDirection (true). Replacement: nothing set
    // but the values the modify dialog gives.
    static void ResetCriteriaModel(modFeature* model);
    static void ResetReplacementModel(modFeature* model);
    void BuildCriteriaBothDirections();
    void BuildCriteriaSwappedDirections();
    void BuildCriteriaDirection1Only();
    void BuildCriteriaAsDirection2();
    void ReadSeedKindChoice(modParam<long>* parameter);
    // The target's skipped instances, renumbered into the grid the target will have
    // (per direction the replacement's count where it is set and copied, else the
    // target's own), as the replacement's.
    static void CarrySkippedInstances(modFeature* replacement, modFeature* target);

    modFeature* criteria = nullptr;
    modFeature* replacement = nullptr;
    CFindLinPatternDlg* findDialog = nullptr;
    CRepLinPatternDlg* modifyDialog = nullptr;

private:
    // How a builder stores the dialog's values (Page: as Both, without the reset and
    // without SecondDirection, as the confirmed find dialog does).
    enum class Build { Page, Both, Swapped, Direction1, AsDirection2 };
    void BuildCriteria(Build kind);
    void FindPass(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed);
    void ModifyFeatures(CListCtrl* list, bool all);
};
