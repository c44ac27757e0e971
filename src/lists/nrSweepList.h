// nrSweepList: what the boss and cut sweep lists share. The sweep's option group
// (flag 8 with the mode code 9, the lengths 10 and 11 and the mode flag 16) is found
// and modified as one unit: before each target is written the replacement's option
// values are worked out for that target (a new total length is spread over the
// target's lengths), and afterwards they are put back as the user left them.
#pragma once

#include "lists/nrFeatureList.h"
#include "model/modFeature.h"
#include "model/modParam.h"

class kvUIFindSweep;
class kvUIModifySweep;

// The replacement's option values, kept while one target is modified.
struct ModeValueRecord {
    ModeValueRecord() = default;
    ~ModeValueRecord() = default;
    modParam<short> mode{0, 3};
    modParam<double> firstLength{0.0, 3};
    modParam<double> secondLength{0.0, 3};
    modParam<bool> modeFlag{false, 3};
};

class nrSweepList : public nrFeatureList {
public:
    nrSweepList();
    ~nrSweepList() override;

    int ReadModifyPage(int flag, nrFeatureList* list) override;
    int ReadFindPage(int flag) override;
    void SetUpColumns(CListCtrl* list) override;
    void ShowFeatureRow(CListCtrl* list, modFeature* model, int row, int mode) override;
    void GetClassName(CString& name) override { name = L"nrSweepList"; }

    // Criteria of the list's kind that ask only for sweeps without the option.
    void ResetSweepParameters(modFeature* model);
    static void SaveModeValues(modFeature* replacement, ModeValueRecord& record);
    static void RestoreModeValues(modFeature* replacement, const ModeValueRecord& record);
    // Works out the replacement's option values for one target.
    static void AdaptReplacementToFeature(modFeature* replacement, modFeature* target);
    static CString SweepCodeText(int code);

    modFeature* bossCriteria = nullptr;
    modFeature* bossReplacement = nullptr;
    modFeature* cutCriteria = nullptr;
    modFeature* cutReplacement = nullptr;
    kvUIFindSweep* findDialog = nullptr;
    kvUIModifySweep* modifyDialog = nullptr;

protected:
    // The leaf's constructor step: the dialogs' kind and the list's two models.
    void SetUpKind(bool boss, modFeature* criteria, modFeature* replacement);

    // The modify run: each target is written with the replacement worked out for it,
    // whose option values are put back once the target is done.
    template <class Model> void ModifySweeps(CListCtrl* list, bool all, modFeature* replacement) {
        RunModify<Model>(list, all, [replacement](modFeature* target) {
            ModeValueRecord record;
            SaveModeValues(replacement, record);
            AdaptReplacementToFeature(replacement, target);
            return nrModifyStep::Write(replacement).Afterwards(
                [replacement, record] { RestoreModeValues(replacement, record); });
        });
    }
};
