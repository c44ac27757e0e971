// The Find and modify runs of nrFeatureList, templates over the model class of the
// list's type (included by nrFeatureList.h).
#pragma once

#include <algorithm>

#include "addin/nrqoxApp.h"
#include "addin/nrqoxPartDoc.h"
#include "lists/CFeatureFinder.h"
#include "model/modFeature.h"
#include "ui/sheet/ReportProgress.h"

// The finder step is built inside the lambda, so activeCriteria is read only once StartFind has
// let the run begin.
template <class Model, class Bracket>
void nrFeatureList::RunFind(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) {
    RunFindWalks<Bracket>([&] {
        return WalkFound(list,
                         nrFinderStep<Model>(OneCriterion(activeCriteria), includeSuppressed, includeUnsuppressed));
    });
}

// As above, but with criteria given by the caller and a keep test handed to the finder step. The
// captures by reference hold because the walk ends before this returns.
template <class Model, class Keep>
void nrFeatureList::RunFind(CListCtrl* list, modFeature* criteria, bool includeSuppressed, bool includeUnsuppressed,
                            Keep keep) {
    RunFindWalks([&] {
        return WalkFound(list, nrFinderStep<Model, Keep>(OneCriterion(criteria), includeSuppressed,
                                                          includeUnsuppressed, keep));
    });
}

template <class Bracket, class Walks> void nrFeatureList::RunFindWalks(Walks walks) {
    nrListRunScope run;
    if (run.Active()) FindPhase<Bracket>(walks);
}

// kept stays -1 when StartFind refuses, which differs from a walk that kept 0 rows. The inner
// block ends the row format and then the bracket before the end of progress is reported.
template <class Bracket, class Walks> void nrFeatureList::FindPhase(Walks walks) {
    int kept = -1;
    {
        [[maybe_unused]] Bracket bracket;
        if (StartFind()) {
            nrRowFormatScope format(this);
            kept = walks();
        }
    }
    // A refused find ends silently unless the options ask for an end. When rows are counted, -1 is
    // reported as 0.
    if (kept < 0 && !findRunOptions.endsWhenCancelledFirst) return;
    ReportProgress(kProgressEnd, findRunOptions.endCountsRows ? std::max(kept, 0) : -1);
}

// Each candidate is disposed of once: a match goes to KeepFoundModel, which keeps or deletes it,
// and the others are deleted here. With 5 candidates, 3 matches and one match refused as a
// duplicate row, the result is 2.
template <class Step> int nrFeatureList::WalkFound(CListCtrl* list, Step step, nrqoxPartDoc* walked) {
    const bool pollEveryCandidate = findRunOptions.cancelPoll == nrFindCancelPoll::AfterCandidate;
    modFeature* match = nullptr;
    modFeature* cursor = nullptr;
    int kept = 0;
    step(&match, &cursor, false);
    while (cursor) {
        const bool matched = match != nullptr;
        if (matched) {
            if (KeepFoundModel(list, match)) ++kept;
        } else {
            delete cursor;
        }
        // A match is followed by a cancel check in either mode. By now the candidate has been
        // dealt with, so leaving the loop drops nothing.
        if ((matched || pollEveryCandidate) && PumpMessagesAndCheckCancel()) break;
        step(&match, &cursor, true);
    }
    // Reached after a cancel too, so the part's walk is closed however the loop ended.
    if (nrqoxPartDoc* part = walked ? walked : ListsWorkPartDoc()) part->EndWalk();
    return kept;
}

template <class Model> void nrFeatureList::RunModify(CListCtrl* list, bool all) {
    RunModify<Model>(list, all, [this](modFeature* target) {
        return IsModifyNeeded(target, activeReplacement) ? nrModifyStep::Write(activeReplacement)
                                                         : nrModifyStep::Skip();
    });
}

// Depending on the options, a cancel is noticed before row i is touched or after it is finished. A
// row is not left between its write and its end-of-row work.
template <class Model, class Step> void nrFeatureList::RunModify(CListCtrl* list, bool all, Step step) {
    nrListRunScope run;
    if (!run.Active()) return;
    const int count = BeginModifyRun(list, all);
    nrRowFormatScope format(this);
    const bool pollFirst = modifyRunOptions.cancelPoll == nrCancelPoll::BeforeRow;
    for (int i = 0; i < count; ++i) {
        if (pollFirst && PumpMessagesAndCheckCancel()) break;
        nrModifyStep decided = ModifyRow<Model>(list, all, i, step);
        // Runs for skipped rows as well, and before the later cancel check.
        decided.Done(nrAfterwards::AtRowEnd);
        if (!pollFirst && PumpMessagesAndCheckCancel()) break;
    }
    ReportProgress(kProgressEnd, -1);
}

// The step is asked only when there is a target. Progress advances for every row before the
// decision, or only for rows that will be written, never twice for one row.
template <class Model, class Step>
nrModifyStep nrFeatureList::ModifyRow(CListCtrl* list, bool all, int i, Step& step) {
    int row = i;
    modFeature* target = ModifyTargetAt(list, all, i, &row);
    const bool everyRow = modifyRunOptions.progress == nrProgressSteps::EveryRow;
    if (everyRow) ReportProgress(kProgressStep, -1);
    nrModifyStep decided = target ? step(target) : nrModifyStep::Skip();
    if (!decided.Writes()) return decided;
    if (!everyRow) ReportProgress(kProgressStep, -1);
    // Must come before Model() is read for the write. The outcome is shown for failures too.
    decided.PrepareWrite();
    const nrModifyResult result = CFeatureFinder<Model>().ModifyFeatureChecked(decided.Model(), target);
    ShowModifyOutcome(list, target, row, result, decided.RowOnSuccess());
    return decided;
}

// The caller owns the copy through the returned pointer.
template <class Model> std::unique_ptr<Model> nrFeatureList::TemporaryCopyOf(modFeature* target) {
    std::unique_ptr<Model> copy(new Model(nullptr, nullptr));
    copy->CopyParameters(target);
    return copy;
}
