/*
 * Binds the shared sweep search to swept cuts, with one criteria and one replacement model that
 * the constructor hands to the base.
 */
#include "lists/nrCutSweepList.h"

#include "model/modSweep.h"

nrCutSweepList::nrCutSweepList() {
    cutCriteria = new modCutSweep(nullptr, nullptr);
    cutReplacement = new modCutSweep(nullptr, nullptr);
    SetUpKind(false, cutCriteria, cutReplacement);
}

void nrCutSweepList::ModifySelected(CListCtrl* list) {
    ModifySweeps<modCutSweep>(list, false, cutReplacement);
}

void nrCutSweepList::ModifyAll(CListCtrl* list) {
    ModifySweeps<modCutSweep>(list, true, cutReplacement);
}

void nrCutSweepList::Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) {
    // The list's own criteria, whatever the active pointer holds.
    activeCriteria = cutCriteria;
    // The criteria are not an argument here, so the assignment above has to precede this call.
    RunFind<modCutSweep>(list, includeSuppressed, includeUnsuppressed);
}
