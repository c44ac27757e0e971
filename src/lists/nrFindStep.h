// The pieces a list gives its Find run (nrFeatureList::RunFind): the step that walks
// on to the next candidate and says whether it matches, and the run's options.
//
// A step is called as step(&match, &cursor, next): it hands back the next candidate
// of the walk as the cursor (null at the end of the tree) and, when the list takes it,
// the same model as the match. It never deletes the candidate: the run keeps a match
// or deletes the cursor's model. nrFinderStep is the common step, Model's finder over
// the list's criteria models, with a keep decision that may refuse a match:
//
//   RunFind<modWzdHole>(list, criteria, suppressed, unsuppressed, [](modFeature* m) { return IsWanted(m); });
//
// nrFindRunOptions: the ways the lists' Finds differ in their reports, set by the
// leaf's constructor — when the cancel point is polled, what the end of the phase
// reports, whether the run needs a work part, and whether a cancel before the walk
// still ends the phase.
#pragma once

#include <utility>

#include "lists/CFeatureFinder.h"
#include "model/NRFpArray.h"

class modFeature;

enum class nrFindCancelPoll {
    AfterMatch,     // after each match, once its row was shown
    AfterCandidate, // after every candidate the walk hands over, taken or not
};

struct nrFindRunOptions {
    nrFindCancelPoll cancelPoll = nrFindCancelPoll::AfterMatch;
    // The end of the phase gives the number of rows kept; false: -1, as the pattern
    // lists' passes report it.
    bool endCountsRows = true;
    // Without a work part the run ends after its start, with no end report.
    bool needsWorkPart = false;
    // A cancel before the walk still ends the phase, with no rows, instead of
    // returning at once.
    bool endsWhenCancelledFirst = false;
};

struct nrKeepEveryMatch {
    bool operator()(modFeature*) const { return true; }
};

// Nothing held around a Find phase (a list may hold a scope object there instead).
struct nrNoFindBracket {};

// The criteria list of one criteria model.
inline NRFpArray<modFeature*> OneCriterion(modFeature* criteria) {
    NRFpArray<modFeature*> list;
    list.Add(criteria);
    return list;
}

template <class Model, class Keep = nrKeepEveryMatch> class nrFinderStep {
public:
    nrFinderStep(NRFpArray<modFeature*> criteria, bool includeSuppressed, bool includeUnsuppressed,
                 Keep keep = Keep())
        : m_criteria(std::move(criteria)), m_suppressed(includeSuppressed), m_unsuppressed(includeUnsuppressed),
          m_keep(std::move(keep)) {}

    void operator()(modFeature** match, modFeature** cursor, bool next) {
        CFeatureFinder<Model> finder;
        if (next)
            finder.FindNextOfList(m_criteria, match, cursor, m_suppressed, m_unsuppressed);
        else
            finder.FindFirstOfList(m_criteria, match, cursor, m_suppressed, m_unsuppressed);
        if (*match && !m_keep(*match)) *match = nullptr;
    }

private:
    NRFpArray<modFeature*> m_criteria;
    bool m_suppressed;
    bool m_unsuppressed;
    Keep m_keep;
};
