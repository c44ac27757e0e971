// The Find and modify runs of the extrude lists, templates over the solid and thin
// model classes of the list (included by nrExtrudeList.h).
#pragma once

#include "adapters/modKvExtrude.h"
#include "model/modFeature.h"
#include "ui/dialogs/kvUIExtrude.h"

#include <memory>

template <class Solid, class Thin>
void nrExtrudeList::FindExtrudes(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed,
                                 modFeature* solidCriteria, modFeature* thinCriteria) {
    const bool thin = findDialog->m_thin != 0;
    modFeature* criteria = thin ? thinCriteria : solidCriteria;
    FindRun(list, [&](modFeature** match, modFeature** cursor, bool next) {
        if (thin) {
            CFeatureFinder<Thin> finder;
            if (next)
                finder.FindNext(criteria, match, cursor, includeSuppressed, includeUnsuppressed);
            else
                finder.FindFirst(criteria, match, cursor, includeSuppressed, includeUnsuppressed);
        } else {
            CFeatureFinder<Solid> finder;
            if (next)
                finder.FindNext(criteria, match, cursor, includeSuppressed, includeUnsuppressed);
            else
                finder.FindFirst(criteria, match, cursor, includeSuppressed, includeUnsuppressed);
        }
    });
}

template <class Solid, class Thin>
void nrExtrudeList::ModifyExtrudes(CListCtrl* list, bool all, modFeature* solidCriteria,
                                   modFeature* thinCriteria, modFeature* solidReplacement,
                                   modFeature* thinReplacement, bool cut) {
    nrListRunScope run;
    if (!run.Active()) return;
    const bool thin = modifyDialog->m_thin != 0;
    modFeature* criteria = thin ? thinCriteria : solidCriteria;
    modFeature* replacement = thin ? thinReplacement : solidReplacement;
    const int count = BeginModifyRun(list, all);
    for (int i = 0; i < count; ++i) {
        int row = i;
        modFeature* target = ModifyTargetAt(list, all, i, &row);
        std::unique_ptr<modFeature> solid(new Solid(nullptr, nullptr));
        std::unique_ptr<modFeature> thinModel(new Thin(nullptr, nullptr));
        modFeature* temporary = thin ? thinModel.get() : solid.get();
        auto* t = target ? dynamic_cast<modKvExtrude*>(target->GetAdapter()) : nullptr;
        bool matched = false;
        if (t) {
            temporary->CopyParameters(target);
            matched = ApplyReplacement(dynamic_cast<modKvExtrude*>(temporary->GetAdapter()), t,
                                       dynamic_cast<modKvExtrude*>(criteria->GetAdapter()),
                                       dynamic_cast<modKvExtrude*>(replacement->GetAdapter()), cut);
        }
        ReportProgress(kProgressStep, -1);
        if (t) {
            const nrModifyResult result =
                thin ? CFeatureFinder<Thin>().ModifyFeatureChecked(temporary, target)
                     : CFeatureFinder<Solid>().ModifyFeatureChecked(temporary, target);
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
