/*
 * Searches domes by distance and gives the targets a new one. The find page writes value and
 * comparison into the criteria model. The modify page leaves the new distance in the replacement
 * model, and ModifyFeatures later copies it from there.
 */
#include "lists/nrDomeList.h"

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvDome.h"
#include "addin/nrResourceGuard.h"
#include "lists/nrListConditions.h"
#include "model/TextLookup.h"
#include "model/modDome.h"
#include "ui/dialogs/kvUIDialogRules.h"
#include "ui/dialogs/kvUIDome.h"
#include "ui/dialogs/nrKvLengthUnit.h"

void ResetDomeParameters(modFeature* model) {
    modKvDome* d = AdapterOf<modKvDome>(model);
    if (!d) return;
    d->SetDistance(modParam<double>(0.0, 0));
    d->SetParam1(modParam<bool>(false, 0));
    d->SetParam2(modParam<bool>(false, 0));
}

nrDomeList::nrDomeList() : nrModelDialogList(ResetDomeParameters) {}

nrDomeList::~nrDomeList() = default;

int nrDomeList::ReadFindPage(int) {
    nrResourceGuard guard;
    if (findDialog->DoModal() != IDOK) return 0;
    modKvDome* c = AdapterOf<modKvDome>(criteria);
    c->SetDistance(
        modParam<double>(findDialog->m_distance, ConditionFromComparisonChoice(findDialog->m_compareMode)));
    // The page sets no criterion for the two flags; condition 0 keeps them out of the comparison.
    c->SetParam1(modParam<bool>(false, 0));
    c->SetParam2(modParam<bool>(false, 0));
    return 1;
}

int nrDomeList::ReadModifyPage(int, nrFeatureList* list) {
    nrResourceGuard guard;
    // The targets come from this list, but dialog and replacement belong to the list passed in. A
    // null or a list of another type falls back to this object.
    auto* self = dynamic_cast<nrDomeList*>(list);
    if (!self) self = this;
    kvUIDome& d = *self->modifyDialog;
    if (actOn.GetSize() == 1) d.FillFromFeature(actOn.GetAt(0), false);
    if (actOn.GetSize() > 1) d.FillFromFeature(actOn.GetAt(0), true);
    if (d.DoModal() != IDOK) return 0;
    // Condition 3 sets the value and 7 keeps the target's own, so an untouched field does not
    // force the first target's distance on the others.
    AdapterOf<modKvDome>(self->replacement)->SetDistance(modParam<double>(d.m_distance, d.m_changed ? 3 : 7));
    return 1;
}

void nrDomeList::ModifyFeatures(CListCtrl* list, bool all) {
    const modParam<double> distance = AdapterOf<modKvDome>(replacement)->GetDistance();
    RunCopyModify<modDome>(list, all, [&](modFeature* m) { AdapterOf<modKvDome>(m)->SetDistance(distance); });
}

void nrDomeList::SetUpColumns(CListCtrl* list) {
    nrResourceGuard guard;
    // The order of the titles must match the order of the texts in ShowFeatureRow.
    static const int kTitles[3] = {2711, 2717, 2712};
    CString titles[3];
    for (int i = 0; i < 3; ++i)
        titles[i] = LoadResString(kTitles[i]);
    InsertColumns(list, titles, 3);
}

void nrDomeList::ShowFeatureRow(CListCtrl* list, modFeature* model, int row, int mode) {
    modKvDome* d = AdapterOf<modKvDome>(model);
    if (!d) return;
    nrResourceGuard guard;
    nrKvLengthUnit length(ActiveHostDocument());
    CString texts[3];
    texts[0] = model->GetName();
    texts[1] = length.ValueToText(d->GetDistance().value, true, false);
    texts[2] = StatusText(model, mode);
    InsertRow(list, texts, 3, row, mode);
}

void nrDomeList::Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) {
    RunFind<modDome>(list, includeSuppressed, includeUnsuppressed);
}
