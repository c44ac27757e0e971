// nrCurveDrivenPatternList: the search list of curve-driven patterns (host type
// "CurvePattern"). Two criteria models, built from the find dialog at every Find,
// are tried in one walk, so that a pattern is found whichever of its directions
// carries the values the user gave; two replacement models differ only in
// SecondDirection and serve targets without and with a second direction. A target
// the replacement would not change is left alone; a modified one keeps its skipped
// instances, renumbered into the grid it will have.
#pragma once

#include "lists/nrFeatureList.h"

class kvUIFindCurveDrivenPattern;
class kvUIModifyCurveDrivenPattern;

class nrCurveDrivenPatternList : public nrFeatureList {
public:
    nrCurveDrivenPatternList();
    ~nrCurveDrivenPatternList() override;

    int ReadModifyPage(int flag, nrFeatureList* list) override;
    int ReadFindPage(int flag) override;
    void ModifySelected(CListCtrl* list) override;
    void ModifyAll(CListCtrl* list) override;
    void SetUpColumns(CListCtrl* list) override;
    void ShowFeatureRow(CListCtrl* list, modFeature* model, int row, int mode) override;
    void Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) override;
    void GetClassName(CString& name) override;
    int IsModifyNeeded(modFeature* target, modFeature* replacement) override;

    // Every reset parameter with the condition: 0 for criteria, 7 for replacements.
    static void ResetModel(modFeature* model, int condition);
    void StoreFindCriteria(modFeature* model);
    void BuildCriteriaSwappedDirections(modFeature* model);
    void BuildCriteriaAsDirection2(modFeature* model);
    // Fills replacement k (0: targets without a second direction, 1: with one).
    void StoreReplacement(int k);
    // Mode 0 reads the find dialog's choice, any other mode the modify dialog's.
    void ReadParam10Choice(modParam<long>* parameter, int mode);
    void ReadParam11Choice(modParam<long>* parameter, int mode);
    void ReadSeedKindChoice(modParam<long>* parameter, int mode);
    static CString GetParam10Text(long value);
    static CString GetParam11Text(long value);
    // The target's skipped instances, renumbered into the grid the target will have
    // (per direction the replacement's count where it is set and copied, else the
    // target's own), as the replacement's.
    static void CarrySkippedInstances(modFeature* replacement, modFeature* target);

    NRFpArray<modFeature*> criteriaList;
    NRFpArray<modFeature*> replacementList;
    kvUIFindCurveDrivenPattern* findDialog = nullptr;
    kvUIModifyCurveDrivenPattern* modifyDialog = nullptr;

private:
    void FindPass(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed);
    void ModifyFeatures(CListCtrl* list, bool all);
    modFeature* CriteriaAt(int k) const { return k < criteriaList.GetSize() ? criteriaList.GetAt(k) : nullptr; }
    modFeature* ReplacementAt(int k) const {
        return k < replacementList.GetSize() ? replacementList.GetAt(k) : nullptr;
    }
};
