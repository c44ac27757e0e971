// nrHoleWzdList: the search list of hole-wizard holes (host type "HoleWzd"). Instead
// of a dialog pair it owns two hole-wizard sheets of seven pages each (five grid
// pages of hole kinds, the legacy page and the all-holes page). The page on which the
// find sheet was last confirmed (the all-holes page before that) decides the criteria
// model and the kinds a Find keeps, the one page the modify sheet shows and how the
// modify run applies it, the columns, the rows and the class name. It keeps no
// replacement model: the run applies the page to a copy of each target.
#pragma once

#include "lists/nrFeatureList.h"

class CPageAllWzd;
class CPageInfo;
class CPageLegacy;
class kvUIHoleWzdSheet;
class modWzdHole;

// End condition and hole type 23 without a condition, type 23's dimensions 0.0
// without one, diameter and depth 0.0 with condition 5.
void ResetWzdHoleParameters(modFeature* model);

class nrHoleWzdList : public nrFeatureList {
public:
    static constexpr int kPageCount = 7;
    static constexpr int kRecordCount = 5;

    nrHoleWzdList();
    ~nrHoleWzdList() override;

    int ReadModifyPage(int flag, nrFeatureList* list) override;
    int ReadFindPage(int flag) override;
    void ModifySelected(CListCtrl* list) override { ModifyFeatures(list, false); }
    void ModifyAll(CListCtrl* list) override { ModifyFeatures(list, true); }
    void SetUpColumns(CListCtrl* list) override;
    void ShowFeatureRow(CListCtrl* list, modFeature* model, int row, int mode) override;
    void Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) override;
    void GetClassName(CString& name) override;

    // The page the find sheet was last confirmed on (6 before that).
    int PageIndex() const;
    void ModifyFeatures(CListCtrl* list, bool all);
    // What the run writes to one hole: a copy of it with the values of modify page
    // `page` (the find sheet's confirmed page).
    nrModifyStep ModifyStep(modFeature* target, int page);
    void ReadLegacyFindPage(modFeature* model);
    void ReadAllWizardFindPage(modFeature* model);
    void ApplyLegacyModifyPage(modFeature* model);
    void ApplyAllWizardModifyPage(modFeature* model);
    int CountBlindItems();
    int CountNotThroughItems();

    modFeature* criteria = nullptr;
    modFeature* replacement = nullptr;
    modWzdHole* findModels[kPageCount] = {};
    kvUIHoleWzdSheet* findSheet = nullptr;
    kvUIHoleWzdSheet* modifySheet = nullptr;
    CPageInfo* findPageInfos[kRecordCount] = {};
    CPageInfo* modifyPageInfos[kRecordCount] = {};
    CPageLegacy* findLegacyPage = nullptr;
    CPageLegacy* modifyLegacyPage = nullptr;
    CPageAllWzd* findAllPage = nullptr;
    CPageAllWzd* modifyAllPage = nullptr;

private:
    // The grid record's cells the user could not edit (by its end condition) ask nothing.
    void DropUneditableCriteria(CPageInfo* record, modFeature* model);
};
