#include "lists/nrMirrorList.h"

#include <functional>

#include "adapters/modKvMirrorPattern.h"
#include "adapters/modKvMirrorSolid.h"
#include "addin/nrResourceGuard.h"
#include "lists/nrPatternListSupport.h"
#include "model/modMirrorPattern.h"
#include "model/modMirrorSolid.h"
#include "ui/dialogs/kvUIDialogRules.h"

namespace {

using Keep = std::function<bool(modFeature*)>;

// One walk over the part's features of Model's type: each admitted feature is kept
// (shown and added), the others deleted; a stop request ends the walk. The number
// kept.
template <class Model>
int WalkMirrors(nrqoxPartDoc* part, const Keep& keep, bool includeSuppressed, bool includeUnsuppressed) {
    int kept = 0;
    Model* model = nullptr;
    part->GetFirstFeatureOfType<Model>(&model);
    while (model) {
        bool suppressed = false;
        model->IsSuppressed(&suppressed);
        if (suppressed ? includeSuppressed : includeUnsuppressed) {
            if (keep(model)) ++kept;
        } else {
            delete model;
        }
        if (PumpMessagesAndCheckCancel()) break;
        part->GetNextFeatureOfType<Model>(&model);
    }
    part->EndWalk();
    return kept;
}

// The walks of a mirror list's Find, in order, with the total reported at the end.
void RunMirrorFind(const Keep& keep, bool patterns, bool solids, bool includeSuppressed,
                   bool includeUnsuppressed) {
    nrListRunScope run;
    if (!run.Active()) return;
    ReportProgress(kProgressBeginFind, -1);
    if (PumpMessagesAndCheckCancel()) return;
    nrqoxPartDoc* part = ListsWorkPartDoc();
    if (!part) return;
    int count = 0;
    if (patterns) count += WalkMirrors<modMirrorPattern>(part, keep, includeSuppressed, includeUnsuppressed);
    if (solids) count += WalkMirrors<modMirrorSolid>(part, keep, includeSuppressed, includeUnsuppressed);
    ReportProgress(kProgressEnd, count);
}

// Name, the seed kind (when asked for) and the status.
void ShowMirrorRow(nrFeatureList* list, CListCtrl* control, modFeature* model, int row, int mode,
                   bool withSeedKind, bool patternOnly) {
    if (!model || !ActiveHostDocument()) return;
    nrResourceGuard guard;
    CString texts[3];
    int n = 0;
    texts[n++] = model->GetName();
    if (withSeedKind) {
        long kind = -1;
        if (patternOnly || model->GetFeatureType() == 34) {
            if (auto* p = AdapterOf<modKvMirrorPattern>(model)) kind = p->GetSeedType().value;
        } else if (auto* s = AdapterOf<modKvMirrorSolid>(model)) {
            kind = s->GetSeedType().value;
        }
        texts[n++] = SeedKindText(kind);
    }
    texts[n++] = mode == kRowNew || mode == kRowRefreshed ? nrFeatureList::StatusText(model, mode) : CString();
    list->InsertRow(control, texts, n, row, mode);
}

const int kMirrorTitles[3] = {2711, 2986, 2712};
const int kMirrorSolidTitles[2] = {2711, 2712};

} // namespace

nrMirrorList::nrMirrorList() {
    activeCriteria = activeReplacement = nullptr;
}

void nrMirrorList::SetUpColumns(CListCtrl* list) {
    InsertTitleColumns(list, kMirrorTitles, 3);
}

void nrMirrorList::ShowFeatureRow(CListCtrl* list, modFeature* model, int row, int mode) {
    ShowMirrorRow(this, list, model, row, mode, true, false);
}

void nrMirrorList::Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) {
    RunMirrorFind([&](modFeature* m) { return KeepFoundModel(list, m); }, true, true, includeSuppressed,
                  includeUnsuppressed);
}

nrMirrorPatternList::nrMirrorPatternList() {
    activeCriteria = activeReplacement = nullptr;
}

void nrMirrorPatternList::SetUpColumns(CListCtrl* list) {
    InsertTitleColumns(list, kMirrorTitles, 3);
}

void nrMirrorPatternList::ShowFeatureRow(CListCtrl* list, modFeature* model, int row, int mode) {
    ShowMirrorRow(this, list, model, row, mode, true, true);
}

void nrMirrorPatternList::Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) {
    RunMirrorFind([&](modFeature* m) { return KeepFoundModel(list, m); }, true, false, includeSuppressed,
                  includeUnsuppressed);
}

nrMirrorSolidList::nrMirrorSolidList() {
    activeCriteria = activeReplacement = nullptr;
}

void nrMirrorSolidList::SetUpColumns(CListCtrl* list) {
    InsertTitleColumns(list, kMirrorSolidTitles, 2);
}

void nrMirrorSolidList::ShowFeatureRow(CListCtrl* list, modFeature* model, int row, int mode) {
    ShowMirrorRow(this, list, model, row, mode, false, false);
}

void nrMirrorSolidList::Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) {
    RunMirrorFind([&](modFeature* m) { return KeepFoundModel(list, m); }, false, true, includeSuppressed,
                  includeUnsuppressed);
}
