/*
 * Searches drafts by angle and type and gives the targets a new angle. ReadFindPage turns the
 * dialog choices into conditions on the criteria model. ReadModifyPage stores the angle in the
 * replacement model, from which ModifyFeatures takes it; the type is searched and shown, but not
 * passed on to a modify run.
 */
#include "lists/nrDraftList.h"

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvDraft.h"
#include "addin/nrResourceGuard.h"
#include "lists/nrListConditions.h"
#include "model/TextLookup.h"
#include "model/modDraft.h"
#include "ui/dialogs/kvUIDialogRules.h"
#include "ui/dialogs/kvUIDraft.h"
#include "ui/dialogs/nrKvLengthUnit.h"

void ResetDraftParameters(modFeature* model) {
    modKvDraft* d = AdapterOf<modKvDraft>(model);
    if (!d) return;
    d->SetAngle(modParam<double>(0.0, 5));
    d->SetDraftType(modParam<int>(0, 0));
    d->SetParam3(modParam<bool>(false, 0));
    d->SetParam6(modParam<bool>(false, 0));
    d->SetParam2(modParam<short>(3, 0));
    d->SetParam5(modParam<short>(0, 0));
}

// The index minus one cannot serve as the type: choice 2 gives 1, but choice 3 gives 3, as type 2
// has no choice. An index outside the list gets condition 0 and so restricts nothing.
modParam<int> DraftTypeFromChoice(int index) {
    switch (index) {
    case 0:
        return modParam<int>(-1, 0);
    case 1:
        return modParam<int>(0, 3);
    case 2:
        return modParam<int>(1, 3);
    case 3:
        return modParam<int>(3, 3);
    default:
        return modParam<int>(0, 0);
    }
}

nrDraftList::nrDraftList() : nrModelDialogList(ResetDraftParameters) {}

nrDraftList::~nrDraftList() = default;

int nrDraftList::ReadFindPage(int) {
    nrResourceGuard guard;
    if (findDialog->DoModal() != IDOK) return 0;
    modKvDraft* c = AdapterOf<modKvDraft>(criteria);
    c->SetAngle(
        modParam<double>(findDialog->m_angle, ConditionFromComparisonChoice(findDialog->m_compareMode)));
    c->SetDraftType(DraftTypeFromChoice(findDialog->m_draftKind));
    // Parameters 2 and 5 are not written by this page and keep what the model already holds.
    c->SetParam3(modParam<bool>(false, 0));
    c->SetParam6(modParam<bool>(false, 0));
    return 1;
}

int nrDraftList::ReadModifyPage(int, nrFeatureList* list) {
    nrResourceGuard guard;
    auto* self = dynamic_cast<nrDraftList*>(list);
    if (!self) self = this;
    kvUIDraft& d = *self->modifyDialog;
    // One target fills the dialog with false, several fill it from the first with true. With no
    // target the dialog opens with the values it already has.
    if (actOn.GetSize() == 1) d.FillFromFeature(actOn.GetAt(0), false);
    if (actOn.GetSize() > 1) d.FillFromFeature(actOn.GetAt(0), true);
    if (d.DoModal() != IDOK) return 0;
    // An unchanged angle gets condition 7, which keeps each target's own angle.
    AdapterOf<modKvDraft>(self->replacement)->SetAngle(modParam<double>(d.m_angle, d.m_changed ? 3 : 7));
    return 1;
}

void nrDraftList::ModifyFeatures(CListCtrl* list, bool all) {
    const modParam<double> angle = AdapterOf<modKvDraft>(replacement)->GetAngle();
    RunCopyModify<modDraft>(list, all, [&](modFeature* m) { AdapterOf<modKvDraft>(m)->SetAngle(angle); });
}

void nrDraftList::SetUpColumns(CListCtrl* list) {
    nrResourceGuard guard;
    static const int kTitles[4] = {2711, 2716, 2718, 2712};
    CString titles[4];
    for (int i = 0; i < 4; ++i)
        titles[i] = LoadResString(kTitles[i]);
    InsertColumns(list, titles, 4);
}

void nrDraftList::ShowFeatureRow(CListCtrl* list, modFeature* model, int row, int mode) {
    modKvDraft* d = AdapterOf<modKvDraft>(model);
    if (!d) return;
    nrResourceGuard guard;
    nrKvAngleUnit angle(ActiveHostDocument());
    const int type = d->GetDraftType().value;
    CString texts[4];
    texts[0] = model->GetName();
    // Any type other than 0, 1 and 3 shows the fallback text 2740.
    texts[1] = LoadResString(type == 0 ? 2741 : type == 1 ? 2742 : type == 3 ? 2993 : 2740);
    texts[2] = angle.ValueToText(d->GetAngle().value, true, false);
    texts[3] = StatusText(model, mode);
    InsertRow(list, texts, 4, row, mode);
}

void nrDraftList::Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) {
    RunFind<modDraft>(list, includeSuppressed, includeUnsuppressed);
}
