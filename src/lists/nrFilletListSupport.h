// What the two fillet lists share: the bracket of their Find (held around its start
// and walk, so the end of the phase comes after the second call, also when a cancel
// came before the walk) and their dialogs' three-way choices.
#pragma once

#include "addin/nrResourceGuard.h"
#include "addin/nrqoxPartDoc.h"
#include "lists/nrListContext.h"
#include "model/modParam.h"

// Brackets a Find with the work part's fillet-search pair, with the host's resources
// current; the second call runs however the Find ends.
class nrFilletSearchScope {
public:
    nrFilletSearchScope() : m_part(ListsWorkPartDoc()) { Call(&CKvPartDoc::PrepareFilletSearch); }
    ~nrFilletSearchScope() { Call(&CKvPartDoc::FinishFilletSearch); }
    nrFilletSearchScope(const nrFilletSearchScope&) = delete;
    nrFilletSearchScope& operator=(const nrFilletSearchScope&) = delete;

private:
    void Call(void (CKvPartDoc::*step)()) {
        if (!m_part) return;
        nrResourceGuard guard;
        nrResourceGuard::UseOriginalResources();
        (m_part->*step)();
        nrResourceGuard::UseAddinResources();
    }
    nrqoxPartDoc* m_part;
};

// The fillet dialogs' three-way choices: 0 any (or keep), 1 yes, 2 no.
inline modParam<bool> FilletChoiceFlag(int choice, int unsetCondition) {
    return modParam<bool>(choice == 1, choice == 0 ? unsetCondition : 3);
}
