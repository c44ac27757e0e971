// nrCopyModifyList: a list whose modify run hands each target a replacement of its
// own: a new model of the list's class that first takes the target's values and then
// only what the list's replacement changes (`take`), so every other value stays.
#pragma once

#include "lists/nrFeatureList.h"
#include "model/modFeature.h"

#include <memory>

class nrCopyModifyList : public nrFeatureList {
protected:
    template <class Model, class Take> void RunCopyModify(CListCtrl* list, bool all, Take take) {
        nrListRunScope run;
        if (!run.Active()) return;
        const int count = BeginModifyRun(list, all);
        for (int i = 0; i < count; ++i) {
            int row = i;
            modFeature* target = ModifyTargetAt(list, all, i, &row);
            std::unique_ptr<Model> temporary;
            if (target) {
                temporary.reset(new Model(nullptr, nullptr));
                temporary->CopyParameters(target);
                take(temporary.get());
            }
            ReportProgress(kProgressStep, -1);
            if (temporary) {
                CFeatureFinder<Model> finder;
                ModifyTarget(list, target, row,
                             [&](modFeature* m) { return finder.ModifyFeatureChecked(temporary.get(), m); });
            }
            if (PumpMessagesAndCheckCancel()) break;
        }
        ReportProgress(kProgressEnd, -1);
    }
};
