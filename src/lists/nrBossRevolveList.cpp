/*
 * Supplies the boss-specific model classes to the shared revolve list: the constructor creates
 * criteria and replacement for solid and thin revolves, and both runs pass the same two classes to
 * the base templates.
 */
#include "lists/nrBossRevolveList.h"

#include "model/modRevolve.h"

nrBossRevolveList::nrBossRevolveList() {
    bossCriteria = new modBossRevolve(nullptr, nullptr);
    bossReplacement = new modBossRevolve(nullptr, nullptr);
    bossThinCriteria = new modBossRevolveThin(nullptr, nullptr);
    bossThinReplacement = new modBossRevolveThin(nullptr, nullptr);
    SetUpKind(1);
}

void nrBossRevolveList::Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) {
    FindRevolves<modBossRevolve, modBossRevolveThin>(list, includeSuppressed, includeUnsuppressed);
}

void nrBossRevolveList::ModifyFeatures(CListCtrl* list, bool all) {
    ModifyRevolves<modBossRevolve, modBossRevolveThin>(list, all);
}
