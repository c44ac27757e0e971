// The Find and modify runs of nrFeatureList, templates over the model class of the
// list's type (included by nrFeatureList.h).
#pragma once

#include "addin/nrqoxApp.h"
#include "addin/nrqoxPartDoc.h"
#include "lists/CFeatureFinder.h"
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

template <class Modify>
bool nrFeatureList::ModifyTarget(CListCtrl* list, modFeature* target, int row, Modify modify) {
    if (!target) return false;
    const nrModifyResult result = modify(target);
    ShowModifyOutcome(list, target, row, result);
    return result == nrModifyResult::Modified;
}

template <class Model> void nrFeatureList::RunModify(CListCtrl* list, bool all) {
    nrListRunScope run;
    if (!run.Active()) return;
    const int count = BeginModifyRun(list, all);
    nrRowFormatScope format(this);
    for (int i = 0; i < count; ++i) {
        ReportProgress(kProgressStep, -1);
        int row = i;
        modFeature* target = ModifyTargetAt(list, all, i, &row);
        if (target && IsModifyNeeded(target, activeReplacement)) {
            CFeatureFinder<Model> finder;
            ModifyTarget(list, target, row,
                         [&](modFeature* t) { return finder.ModifyFeatureChecked(activeReplacement, t); });
        }
        if (PumpMessagesAndCheckCancel()) break;
    }
    ReportProgress(kProgressEnd, -1);
}
