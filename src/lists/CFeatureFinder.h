// CFeatureFinder<Model>: one Find step over the work part's features of Model's host
// type, and the per-feature modify with rollback. Made on the stack for one run; it
// keeps no state.
//
// Ownership: a step hands its candidate back as the cursor and never deletes it; the
// caller keeps the match (the same model) or deletes the cursor's model. The walk
// cursor itself belongs to the part handler.
#pragma once

#include "addin/nrResourceGuard.h"
#include "addin/nrqoxPartDoc.h"
#include "lists/nrListContext.h"
#include "lists/nrModifyFeature.h"
#include "model/NRFpArray.h"

class modFeature;

// True when one criterion's quick score against the candidate lies strictly within
// the comparison tolerance of 1.0.
bool MatchesAnyCriterionOf(const NRFpArray<modFeature*>& criteria, modFeature* candidate);

// The candidate is admitted by its suppression state (asked of the host).
bool AdmitsBySuppressState(modFeature* candidate, bool includeSuppressed, bool includeUnsuppressed);


template <class Model> class CFeatureFinder {
public:
    bool FindFirst(modFeature* criteria, modFeature** match, modFeature** cursor, bool includeSuppressed,
                   bool includeUnsuppressed) {
        NRFpArray<modFeature*> list;
        list.Add(criteria);
        return FindStep(list, match, cursor, includeSuppressed, includeUnsuppressed, false);
    }
    bool FindNext(modFeature* criteria, modFeature** match, modFeature** cursor, bool includeSuppressed,
                  bool includeUnsuppressed) {
        NRFpArray<modFeature*> list;
        list.Add(criteria);
        return FindStep(list, match, cursor, includeSuppressed, includeUnsuppressed, true);
    }

    // The steps over a list of criteria (the list's own models): a candidate matches
    // when any of them accepts it.
    bool FindFirstOfList(NRFpArray<modFeature*> criteria, modFeature** match, modFeature** cursor,
                         bool includeSuppressed, bool includeUnsuppressed) {
        return FindStep(criteria, match, cursor, includeSuppressed, includeUnsuppressed, false);
    }
    bool FindNextOfList(NRFpArray<modFeature*> criteria, modFeature** match, modFeature** cursor,
                        bool includeSuppressed, bool includeUnsuppressed) {
        return FindStep(criteria, match, cursor, includeSuppressed, includeUnsuppressed, true);
    }

    // *cursor is the candidate (null at the end of the walk); *match the same model
    // when it was admitted and met a criterion (answer true).
    bool FindStep(NRFpArray<modFeature*> criteria, modFeature** match, modFeature** cursor,
                  bool includeSuppressed, bool includeUnsuppressed, bool next) {
        *match = nullptr;
        *cursor = nullptr;
        nrResourceGuard guard;
        nrOriginalResources host;
        nrqoxPartDoc* part = ListsWorkPartDoc();
        if (!part) return false;
        Model* candidate = nullptr;
        if (next)
            part->template GetNextFeatureOfType<Model>(&candidate);
        else
            part->template GetFirstFeatureOfType<Model>(&candidate);
        if (!candidate) return false;
        *cursor = candidate;
        if (!AdmitsBySuppressState(candidate, includeSuppressed, includeUnsuppressed)) return false;
        if (!MatchesAnyCriterion(criteria, candidate)) return false;
        *match = candidate;
        return true;
    }

    bool MatchesAnyCriterion(NRFpArray<modFeature*> criteria, modFeature* candidate) {
        return MatchesAnyCriterionOf(criteria, candidate);
    }

    // True when the target was written and rebuilt.
    bool ModifyFeature(modFeature* replacement, modFeature* target) {
        return ModifyFeatureChecked(replacement, target) == nrModifyResult::Modified;
    }
    nrModifyResult ModifyFeatureChecked(modFeature* replacement, modFeature* target) {
        return ModifyWithRollback(replacement, target, [] { return new Model(nullptr, nullptr); });
    }
};
