// nrRevolveList: what the boss and cut revolve lists share. Each list handles a solid
// and a thin host type and so owns two criteria and two replacement models (the four
// slots of the other list stay null); the find dialog's thin box decides which pair a
// run uses. The modify run builds each target's replacement from the target's own
// values and lays the new angle and thickness only over a direction whose angle meets
// the criteria.
#pragma once

#include "lists/nrFeatureList.h"

class kvUIRevolve;
class modKvRevolve;

// Kind and flags 2, 4, 5, 6 without a condition; both angles and thicknesses 0.0 with
// condition 5.
void ResetRevolveParameters(modFeature* model);

class nrRevolveList : public nrFeatureList {
public:
    nrRevolveList();
    ~nrRevolveList() override;

    int ReadModifyPage(int flag, nrFeatureList* list) override;
    int ReadFindPage(int flag) override;
    void SetUpColumns(CListCtrl* list) override;
    void ShowFeatureRow(CListCtrl* list, modFeature* model, int row, int mode) override;
    void GetClassName(CString& name) override { name = L"nrRevolveList"; }

    modFeature* bossCriteria = nullptr;
    modFeature* bossReplacement = nullptr;
    modFeature* bossThinCriteria = nullptr;
    modFeature* bossThinReplacement = nullptr;
    modFeature* cutCriteria = nullptr;
    modFeature* cutReplacement = nullptr;
    modFeature* cutThinCriteria = nullptr;
    modFeature* cutThinReplacement = nullptr;
    kvUIRevolve* findDialog = nullptr;
    kvUIRevolve* modifyDialog = nullptr;

protected:
    // The leaf's constructor step: the dialogs' list kind (1 bosses, 2 cuts), the
    // reset of both criteria models and the active pair.
    void SetUpKind(int kind);
    modFeature* SolidCriteria() const { return bossCriteria ? bossCriteria : cutCriteria; }
    modFeature* ThinCriteria() const { return bossThinCriteria ? bossThinCriteria : cutThinCriteria; }
    modFeature* SolidReplacement() const { return bossReplacement ? bossReplacement : cutReplacement; }
    modFeature* ThinReplacement() const {
        return bossThinReplacement ? bossThinReplacement : cutThinReplacement;
    }

    // The Find run over the solid or the thin type, by the find dialog's thin box.
    template <class Solid, class Thin> void FindRevolves(CListCtrl* list, bool suppressed, bool unsuppressed);
    // The modify run with per-target replacements.
    template <class Solid, class Thin> void ModifyRevolves(CListCtrl* list, bool all);
    // The same run over one model class (the pair in force).
    template <class Model>
    void ModifyRevolvesOf(CListCtrl* list, bool all, modFeature* criteria, modFeature* replacement);
    // Lays the replacement over `temporary` in each direction whose angle meets the
    // criteria; true when a direction did.
    static bool ApplyReplacement(modKvRevolve* temporary, modKvRevolve* target, modKvRevolve* criteria,
                                 modKvRevolve* replacement);
};

#include "lists/nrRevolveListRuns.h"
