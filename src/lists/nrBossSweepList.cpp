/*
 * Runs the shared sweep search and modify templates with modSweep; the constructor makes one
 * criteria and one replacement model, and both modify entries pass that replacement on, differing
 * only in the flag for all rows.
 */
#include "lists/nrBossSweepList.h"

#include "model/modSweep.h"

nrBossSweepList::nrBossSweepList() {
    bossCriteria = new modSweep(nullptr, nullptr);
    bossReplacement = new modSweep(nullptr, nullptr);
    SetUpKind(true, bossCriteria, bossReplacement);
}

void nrBossSweepList::ModifySelected(CListCtrl* list) {
    ModifySweeps<modSweep>(list, false, bossReplacement);
}

void nrBossSweepList::ModifyAll(CListCtrl* list) {
    ModifySweeps<modSweep>(list, true, bossReplacement);
}

void nrBossSweepList::Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) {
    // The list's own criteria, whatever the active pointer holds.
    activeCriteria = bossCriteria;
    RunFind<modSweep>(list, includeSuppressed, includeUnsuppressed);
}
