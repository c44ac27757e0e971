/*
 * Supplies the boss models and types to the extrude templates of the base list. The constructor
 * makes a criteria and a replacement model for solid and for thin before it chooses the active
 * pair; Find passes on the criteria, and ModifyFeatures the replacements too.
 */
#include "lists/nrBossExtrudeList.h"

#include "model/modExtrude.h"

nrBossExtrudeList::nrBossExtrudeList() {
    bossCriteria = new modBossExtrude(nullptr, nullptr);
    bossReplacement = new modBossExtrude(nullptr, nullptr);
    bossThinCriteria = new modBossThin(nullptr, nullptr);
    bossThinReplacement = new modBossThin(nullptr, nullptr);
    ChooseActivePair(1);
}

void nrBossExtrudeList::Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) {
    FindExtrudes<modBossExtrude, modBossThin>(list, includeSuppressed, includeUnsuppressed, bossCriteria,
                                              bossThinCriteria);
}

void nrBossExtrudeList::ModifyFeatures(CListCtrl* list, bool all) {
    ModifyExtrudes<modBossExtrude, modBossThin>(list, all, bossCriteria, bossThinCriteria, bossReplacement,
                                                bossThinReplacement, false);
}
