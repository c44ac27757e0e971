/*
 * Answers the two questions CFeatureFinder asks of a candidate: first whether its suppression
 * state is wanted, then whether any criterion accepts it. Null criteria are skipped, and an empty
 * list matches nothing.
 */
#include "lists/CFeatureFinder.h"

#include "model/CompareParameter.h"
#include "model/modFeature.h"

bool MatchesAnyCriterionOf(const NRFpArray<modFeature*>& criteria, modFeature* candidate) {
    for (int i = 0; i < criteria.GetSize(); ++i) {
        modFeature* criterion = criteria.GetAt(i);
        if (!criterion) continue;
        if (IsMatchScoreAccepted(criterion->QuickCompare(candidate))) return true;
    }
    return false;
}

bool AdmitsBySuppressState(modFeature* candidate, bool includeSuppressed, bool includeUnsuppressed) {
    bool suppressed = false;
    candidate->IsSuppressed(&suppressed);
    return suppressed ? includeSuppressed : includeUnsuppressed;
}
