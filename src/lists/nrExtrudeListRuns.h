// The Find and modify runs of the extrude lists, templates over the solid and thin
// model classes of the list (included by nrExtrudeList.h).
#pragma once

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvExtrude.h"
#include "model/modFeature.h"
#include "ui/dialogs/kvUIExtrude.h"

#include <memory>
#include <utility>

// The thin box picks the model class and its criteria together, so a thin criteria model is not
// walked against the solid type. findDialog is read without a null check and must be set before
// the call.
template <class Solid, class Thin>
void nrExtrudeList::FindExtrudes(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed,
                                 modFeature* solidCriteria, modFeature* thinCriteria) {
    if (findDialog->m_thin != 0)
        RunFind<Thin>(list, thinCriteria, includeSuppressed, includeUnsuppressed, nrKeepEveryMatch());
    else
        RunFind<Solid>(list, solidCriteria, includeSuppressed, includeUnsuppressed, nrKeepEveryMatch());
}

// Unlike the Find run, this asks the modify dialog's thin box, and one choice switches class,
// criteria and replacement at once.
template <class Solid, class Thin>
void nrExtrudeList::ModifyExtrudes(CListCtrl* list, bool all, modFeature* solidCriteria,
                                   modFeature* thinCriteria, modFeature* solidReplacement,
                                   modFeature* thinReplacement, bool cut) {
    if (modifyDialog->m_thin != 0)
        ModifyExtrudesOf<Thin>(list, all, thinCriteria, thinReplacement, cut);
    else
        ModifyExtrudesOf<Solid>(list, all, solidCriteria, solidReplacement, cut);
}

template <class Model>
void nrExtrudeList::ModifyExtrudesOf(CListCtrl* list, bool all, modFeature* criteria, modFeature* replacement,
                                     bool cut) {
    // The step holds plain pointers, so criteria and replacement must stay alive until the run
    // returns.
    RunModify<Model>(list, all, [this, criteria, replacement, cut](modFeature* target) {
        auto* t = AdapterOf<modKvExtrude>(target);
        // A target without an extrude adapter is skipped before any copy is made.
        if (!t) return nrModifyStep::Skip();
        std::unique_ptr<Model> temporary = TemporaryCopyOf<Model>(target);
        // The target stays as it was for matching while only the copy changes. The answer is kept
        // in a variable because the return below moves the copy away.
        const bool matched = ApplyReplacement(AdapterOf<modKvExtrude>(temporary.get()), t,
                                              AdapterOf<modKvExtrude>(criteria),
                                              AdapterOf<modKvExtrude>(replacement), cut);
        // A target that met the criteria in neither direction is rewritten but counts no result.
        return nrModifyStep::WriteTemporary(std::move(temporary),
                                            matched ? nrRowOnSuccess::RewriteAndCount : nrRowOnSuccess::Rewrite);
    });
}
