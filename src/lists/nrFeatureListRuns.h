// The Find and modify runs of nrFeatureList, templates over the model class of the
// list's type (included by nrFeatureList.h).
#pragma once

#include "addin/nrqoxApp.h"
#include "addin/nrqoxPartDoc.h"
#include "lists/CFeatureFinder.h"
#include "model/modFeature.h"
#include "ui/sheet/ReportProgress.h"

template <class Model>
void nrFeatureList::RunFind(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) {
    nrListRunScope run;
    if (!run.Active()) return;
    const int kept = WalkFind<Model>(list, includeSuppressed, includeUnsuppressed);
    if (kept >= 0) ReportProgress(kProgressEnd, kept);
}

template <class Model>
int nrFeatureList::WalkFind(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) {
    ReportProgress(kProgressBeginFind, -1);
    if (PumpMessagesAndCheckCancel()) return -1;
    nrRowFormatScope format(this);
    CFeatureFinder<Model> finder;
    modFeature* match = nullptr;
    modFeature* cursor = nullptr;
    int kept = 0;
    finder.FindFirst(activeCriteria, &match, &cursor, includeSuppressed, includeUnsuppressed);
    while (cursor) {
        if (match) {
            if (KeepFoundModel(list, match)) ++kept;
            if (PumpMessagesAndCheckCancel()) break;
        } else {
            delete cursor;
        }
        finder.FindNext(activeCriteria, &match, &cursor, includeSuppressed, includeUnsuppressed);
    }
    if (nrqoxPartDoc* part = ListsWorkPartDoc()) part->EndWalk();
    return kept;
}

template <class Model> void nrFeatureList::RunModify(CListCtrl* list, bool all) {
    RunModify<Model>(list, all, [this](modFeature* target) {
        return IsModifyNeeded(target, activeReplacement) ? nrModifyStep::Write(activeReplacement)
                                                         : nrModifyStep::Skip();
    });
}

template <class Model, class Step> void nrFeatureList::RunModify(CListCtrl* list, bool all, Step step) {
    nrListRunScope run;
    if (!run.Active()) return;
    const int count = BeginModifyRun(list, all);
    nrRowFormatScope format(this);
    const bool pollFirst = modifyRunOptions.cancelPoll == nrCancelPoll::BeforeRow;
    for (int i = 0; i < count; ++i) {
        if (pollFirst && PumpMessagesAndCheckCancel()) break;
        nrModifyStep decided = ModifyRow<Model>(list, all, i, step);
        decided.Done(nrAfterwards::AtRowEnd);
        if (!pollFirst && PumpMessagesAndCheckCancel()) break;
    }
    ReportProgress(kProgressEnd, -1);
}

template <class Model, class Step>
nrModifyStep nrFeatureList::ModifyRow(CListCtrl* list, bool all, int i, Step& step) {
    int row = i;
    modFeature* target = ModifyTargetAt(list, all, i, &row);
    const bool everyRow = modifyRunOptions.progress == nrProgressSteps::EveryRow;
    if (everyRow) ReportProgress(kProgressStep, -1);
    nrModifyStep decided = target ? step(target) : nrModifyStep::Skip();
    if (!decided.Writes()) return decided;
    if (!everyRow) ReportProgress(kProgressStep, -1);
    const nrModifyResult result = CFeatureFinder<Model>().ModifyFeatureChecked(decided.Model(), target);
    ShowModifyOutcome(list, target, row, result, decided.RowOnSuccess());
    return decided;
}

template <class Model> std::unique_ptr<Model> nrFeatureList::TemporaryCopyOf(modFeature* target) {
    std::unique_ptr<Model> copy(new Model(nullptr, nullptr));
    copy->CopyParameters(target);
    return copy;
}
