/*
 * Binds the shared revolve search to cuts: the constructor fills the four cut models, and the find
 * and modify templates receive the solid and thin model types but no model pointers.
 */
#include "lists/nrCutRevolveList.h"

#include "model/modRevolve.h"

nrCutRevolveList::nrCutRevolveList() {
    cutCriteria = new modCutRevolve(nullptr, nullptr);
    cutReplacement = new modCutRevolve(nullptr, nullptr);
    cutThinCriteria = new modCutRevolveThin(nullptr, nullptr);
    cutThinReplacement = new modCutRevolveThin(nullptr, nullptr);
    SetUpKind(2);
}

void nrCutRevolveList::Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) {
    FindRevolves<modCutRevolve, modCutRevolveThin>(list, includeSuppressed, includeUnsuppressed);
}

void nrCutRevolveList::ModifyFeatures(CListCtrl* list, bool all) {
    ModifyRevolves<modCutRevolve, modCutRevolveThin>(list, all);
}
