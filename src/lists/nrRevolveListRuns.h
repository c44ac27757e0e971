// The Find and modify runs of the revolve lists, templates over the solid and thin
// model classes of the list (included by nrRevolveList.h).
#pragma once

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvRevolve.h"
#include "model/modFeature.h"
#include "ui/dialogs/kvUIRevolve.h"

#include <memory>
#include <utility>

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
    if (modifyDialog->m_thin != 0)
        ModifyRevolvesOf<Thin>(list, all, ThinCriteria(), ThinReplacement());
    else
        ModifyRevolvesOf<Solid>(list, all, SolidCriteria(), SolidReplacement());
}

template <class Model>
void nrRevolveList::ModifyRevolvesOf(CListCtrl* list, bool all, modFeature* criteria, modFeature* replacement) {
    auto* c = AdapterOf<modKvRevolve>(criteria);
    auto* r = AdapterOf<modKvRevolve>(replacement);
    RunModify<Model>(list, all, [c, r](modFeature* target) {
        auto* t = AdapterOf<modKvRevolve>(target);
        if (!t) return nrModifyStep::Skip();
        std::unique_ptr<Model> temporary = TemporaryCopyOf<Model>(target);
        const bool matched = ApplyReplacement(AdapterOf<modKvRevolve>(temporary.get()), t, c, r);
        // A target that met the criteria in neither direction is rewritten but counts no result.
        return nrModifyStep::WriteTemporary(std::move(temporary),
                                            matched ? nrRowOnSuccess::RewriteAndCount : nrRowOnSuccess::Rewrite);
    });
}
