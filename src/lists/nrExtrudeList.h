// nrExtrudeList: what the boss and cut extrude lists share. Each list handles a solid
// and a thin host type and so owns two criteria and two replacement models (the four
// slots of the other list stay null); the find dialog's thin box decides which pair
// a run uses. The shared parts are the reading of both dialogs, the columns, the
// rows and the modify run, which builds each target's replacement from the target's
// own values and applies a direction's new values only where the target meets the
// criteria in that direction.
#pragma once

#include "lists/nrFeatureList.h"

class kvUIExtrude;
class modKvExtrude;

// Resets a criteria model: start condition, end conditions, thin type and every flag
// to 0 without a condition; depths, draft angles and thicknesses 0.0 with condition 5.
void ResetExtrudeParameters(modFeature* model);

class nrExtrudeList : public nrFeatureList {
public:
    nrExtrudeList();
    ~nrExtrudeList() override;

    int ReadModifyPage(int flag, nrFeatureList* list) override;
    int ReadFindPage(int flag) override;
    void SetUpColumns(CListCtrl* list) override;
    void ShowFeatureRow(CListCtrl* list, modFeature* model, int row, int mode) override;
    void GetClassName(CString& name) override;

    // The items to act on whose end condition (in either direction in use) takes a depth.
    int CountDepthEndConditions();

    modFeature* bossCriteria = nullptr;
    modFeature* bossReplacement = nullptr;
    modFeature* bossThinCriteria = nullptr;
    modFeature* bossThinReplacement = nullptr;
    modFeature* cutCriteria = nullptr;
    modFeature* cutReplacement = nullptr;
    modFeature* cutThinCriteria = nullptr;
    modFeature* cutThinReplacement = nullptr;
    modFeature* extrudeActiveCriteria = nullptr;
    modFeature* extrudeActiveReplacement = nullptr;
    kvUIExtrude* findDialog = nullptr;
    kvUIExtrude* modifyDialog = nullptr;

protected:
    // The leaf's constructor step: the dialogs' kind and the chosen pair.
    void ChooseActivePair(int kind);

    // The Find run over the solid or the thin type, by the find dialog's thin box.
    template <class Solid, class Thin>
    void FindExtrudes(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed,
                      modFeature* solidCriteria, modFeature* thinCriteria);

    // The modify run with per-target replacements; `cut` copies the cut flag
    // (parameter 2) instead of the boss flag (parameter 14).
    template <class Solid, class Thin>
    void ModifyExtrudes(CListCtrl* list, bool all, modFeature* solidCriteria, modFeature* thinCriteria,
                        modFeature* solidReplacement, modFeature* thinReplacement, bool cut);
    // The same run over one model class (the pair in force).
    template <class Model>
    void ModifyExtrudesOf(CListCtrl* list, bool all, modFeature* criteria, modFeature* replacement, bool cut);

    // Fills `temporary` (holding the target's values) from the replacement where the
    // target meets the criteria; true when either direction matched.
    bool ApplyReplacement(modKvExtrude* temporary, modKvExtrude* target, modKvExtrude* criteria,
                          modKvExtrude* replacement, bool cut);
};

#include "lists/nrExtrudeListRuns.h"
