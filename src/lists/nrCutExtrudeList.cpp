/*
 * Binds the shared extrude search to cuts: four models are allocated here and passed, with the
 * solid and thin model types, to the base's find and modify templates.
 */
#include "lists/nrCutExtrudeList.h"

#include "model/modExtrude.h"

nrCutExtrudeList::nrCutExtrudeList() {
    cutCriteria = new modCutExtrude(nullptr, nullptr);
    cutReplacement = new modCutExtrude(nullptr, nullptr);
    cutThinCriteria = new modCutThin(nullptr, nullptr);
    cutThinReplacement = new modCutThin(nullptr, nullptr);
    // The allocations must come first: kind 2 copies the cut pointers into the active pair.
    ChooseActivePair(2);
}

void nrCutExtrudeList::Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) {
    FindExtrudes<modCutExtrude, modCutThin>(list, includeSuppressed, includeUnsuppressed, cutCriteria,
                                            cutThinCriteria);
}

void nrCutExtrudeList::ModifyFeatures(CListCtrl* list, bool all) {
    ModifyExtrudes<modCutExtrude, modCutThin>(list, all, cutCriteria, cutThinCriteria, cutReplacement,
                                              cutThinReplacement, true);
}
