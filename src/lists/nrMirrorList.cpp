#include "lists/nrMirrorList.h"

#include "adapters/modKvMirrorPattern.h"
#include "adapters/modKvMirrorSolid.h"
#include "addin/nrResourceGuard.h"
#include "lists/nrPatternListSupport.h"
#include "model/modMirrorPattern.h"
#include "model/modMirrorSolid.h"
#include "ui/dialogs/kvUIDialogRules.h"

namespace {

// The options of the mirror lists' Find: it needs a work part, and the cancel is
// polled after every candidate, not only after a match.
nrFindRunOptions MirrorFindOptions() {
    nrFindRunOptions options;
    options.cancelPoll = nrFindCancelPoll::AfterCandidate;
    options.needsWorkPart = true;
    return options;
}

// A step of a mirror walk over `part`: its next feature of Model's type, a match
// whenever its suppression state is admitted (the mirror lists test no criteria).
// The part is the work part taken once when the run starts: a document made active
// while the cancel poll pumps messages takes over no walk.
template <class Model> auto AdmittedStep(nrqoxPartDoc* part, bool includeSuppressed, bool includeUnsuppressed) {
    return [=](modFeature** match, modFeature** cursor, bool next) {
        *match = *cursor = nullptr;
        if (!part) return;
        Model* model = nullptr;
        if (next)
            part->GetNextFeatureOfType<Model>(&model);
        else
            part->GetFirstFeatureOfType<Model>(&model);
        *cursor = model;
        if (model && AdmitsBySuppressState(model, includeSuppressed, includeUnsuppressed)) *match = model;
    };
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
    findRunOptions = MirrorFindOptions();
}

void nrMirrorList::SetUpColumns(CListCtrl* list) {
    InsertTitleColumns(list, kMirrorTitles, 3);
}

void nrMirrorList::ShowFeatureRow(CListCtrl* list, modFeature* model, int row, int mode) {
    ShowMirrorRow(this, list, model, row, mode, true, false);
}

// The mirror patterns first, then the mirrored bodies, the rows numbered across both;
// a cancel ends the walk it comes in, and the second walk still runs.
void nrMirrorList::Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) {
    RunFindWalks([&] {
        nrqoxPartDoc* part = ListsWorkPartDoc();
        int kept = WalkFound(list, AdmittedStep<modMirrorPattern>(part, includeSuppressed, includeUnsuppressed), part);
        return kept + WalkFound(list, AdmittedStep<modMirrorSolid>(part, includeSuppressed, includeUnsuppressed), part);
    });
}

nrMirrorPatternList::nrMirrorPatternList() {
    activeCriteria = activeReplacement = nullptr;
    findRunOptions = MirrorFindOptions();
}

void nrMirrorPatternList::SetUpColumns(CListCtrl* list) {
    InsertTitleColumns(list, kMirrorTitles, 3);
}

void nrMirrorPatternList::ShowFeatureRow(CListCtrl* list, modFeature* model, int row, int mode) {
    ShowMirrorRow(this, list, model, row, mode, true, true);
}

void nrMirrorPatternList::Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) {
    RunFindWalks([&] {
        nrqoxPartDoc* part = ListsWorkPartDoc();
        return WalkFound(list, AdmittedStep<modMirrorPattern>(part, includeSuppressed, includeUnsuppressed), part);
    });
}

nrMirrorSolidList::nrMirrorSolidList() {
    activeCriteria = activeReplacement = nullptr;
    findRunOptions = MirrorFindOptions();
}

void nrMirrorSolidList::SetUpColumns(CListCtrl* list) {
    InsertTitleColumns(list, kMirrorSolidTitles, 2);
}

void nrMirrorSolidList::ShowFeatureRow(CListCtrl* list, modFeature* model, int row, int mode) {
    ShowMirrorRow(this, list, model, row, mode, false, false);
}

void nrMirrorSolidList::Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) {
    RunFindWalks([&] {
        nrqoxPartDoc* part = ListsWorkPartDoc();
        return WalkFound(list, AdmittedStep<modMirrorSolid>(part, includeSuppressed, includeUnsuppressed), part);
    });
}
