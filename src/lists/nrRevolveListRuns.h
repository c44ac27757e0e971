// The Find and modify runs of the revolve lists, templates over the solid and thin
// model classes of the list (included by nrRevolveList.h).
#pragma once

#include "adapters/modKvRevolve.h"
#include "model/modFeature.h"
#include "ui/dialogs/kvUIRevolve.h"

#include <memory>

template <class Solid, class Thin>
void nrRevolveList::FindRevolves(CListCtrl* list, bool suppressed, bool unsuppressed) {
    if (findDialog->m_thin != 0) {
        activeCriteria = ThinCriteria();
        RunFind<Thin>(list, suppressed, unsuppressed);
    } else {
        activeCriteria = SolidCriteria();
        RunFind<Solid>(list, suppressed, unsuppressed);
    }
}

template <class Solid, class Thin> void nrRevolveList::ModifyRevolves(CListCtrl* list, bool all) {
    nrListRunScope run;
    if (!run.Active()) return;
    const bool thin = modifyDialog->m_thin != 0;
    auto* criteria = dynamic_cast<modKvRevolve*>((thin ? ThinCriteria() : SolidCriteria())->GetAdapter());
    auto* replacement =
        dynamic_cast<modKvRevolve*>((thin ? ThinReplacement() : SolidReplacement())->GetAdapter());
    const int count = BeginModifyRun(list, all);
    for (int i = 0; i < count; ++i) {
        int row = i;
        modFeature* target = ModifyTargetAt(list, all, i, &row);
        auto* t = target ? dynamic_cast<modKvRevolve*>(target->GetAdapter()) : nullptr;
        if (t) {
            std::unique_ptr<modFeature> temporary(
                thin ? static_cast<modFeature*>(new Thin(nullptr, nullptr))
                     : static_cast<modFeature*>(new Solid(nullptr, nullptr)));
            temporary->CopyParameters(target);
            const bool matched = ApplyReplacement(dynamic_cast<modKvRevolve*>(temporary->GetAdapter()), t,
                                                  criteria, replacement);
            ReportProgress(kProgressStep, -1);
            const nrModifyResult result =
                thin ? CFeatureFinder<Thin>().ModifyFeatureChecked(temporary.get(), target)
                     : CFeatureFinder<Solid>().ModifyFeatureChecked(temporary.get(), target);
            // A target that met the criteria in neither direction counts no result.
            if (matched || result != nrModifyResult::Modified)
                ShowModifyOutcome(list, target, row, result);
            else
                ShowFeatureRow(list, target, row, kRowModified);
        }
        if (PumpMessagesAndCheckCancel()) break;
    }
    ReportProgress(kProgressEnd, -1);
}
