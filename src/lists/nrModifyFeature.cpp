#include "lists/nrModifyFeature.h"

#include <memory>

#include "adapters/modKvFeature.h"
#include "addin/nrResourceGuard.h"
#include "model/TextLookup.h"
#include "model/modFeature.h"

namespace {

const int kWriteFailed = 2703;
const int kRestoreFailed = 3096;
const int kValuesUnread = 3097;

// Tells the user, with the host's resources current for the box.
void Inform(int textId) {
    nrResourceGuard::UseAddinResources();
    const CString text = LoadResString(textId);
    nrResourceGuard::UseOriginalResources();
    AfxMessageBox(text, MB_ICONINFORMATION);
}

} // namespace

nrModifyResult ModifyWithRollback(modFeature* replacement, modFeature* target,
                                  const std::function<modFeature*()>& makeSnapshot) {
    if (!target || !replacement) return nrModifyResult::Refused;
    nrResourceGuard guard;
    nrOriginalResources host;
    if (target->GetStatusCode() != 0) return nrModifyResult::Refused;
    // A value the host did not give would go back as its preset: the feature is left
    // as it is, and the user told.
    if (target->GetAdapter() && target->GetAdapter()->ValueReadFailed()) {
        Inform(kValuesUnread);
        return nrModifyResult::Refused;
    }
    std::unique_ptr<modFeature> snapshot(makeSnapshot());
    if (!snapshot) return nrModifyResult::Refused;
    snapshot->CopyParameters(target);
    // A state the host does not tell counts as suppressed: nothing is written blind.
    bool suppressed = true;
    if (FAILED(target->IsSuppressed(&suppressed)) || suppressed) return nrModifyResult::Refused;

    target->CopyParameters(replacement);
    if (target->WriteDefinition()) return nrModifyResult::Modified;

    Inform(kWriteFailed);
    target->CopyParameters(snapshot.get());
    if (target->WriteDefinition()) return nrModifyResult::RolledBack;

    // The host may now hold neither the old nor the new values: read what it holds.
    Inform(kRestoreFailed);
    target->ReadDefinition();
    return nrModifyResult::RestoreFailed;
}
