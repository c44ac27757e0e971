// nrCopyModifyList: a list whose modify run hands each target a replacement of its
// own: a new model of the list's class that first takes the target's values and then
// only what the list's replacement changes (`take`), so every other value stays.
#pragma once

#include "lists/nrFeatureList.h"
#include "model/modFeature.h"

#include <memory>
#include <utility>

class nrCopyModifyList : public nrFeatureList {
protected:
    template <class Model, class Take> void RunCopyModify(CListCtrl* list, bool all, Take take) {
        RunModify<Model>(list, all, [&](modFeature* target) {
            std::unique_ptr<Model> temporary = TemporaryCopyOf<Model>(target);
            take(temporary.get());
            return nrModifyStep::WriteTemporary(std::move(temporary));
        });
    }
};
