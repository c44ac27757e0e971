/*
 * Searches ribs by thickness and draft and edits them from a second dialog. ReadFindPage writes
 * the find dialog into the criteria, and ReadModifyPage writes the modify dialog into the
 * replacement; both stop on cancel before touching their model. ModifyFeatures then lays four
 * replacement parameters over what the copying run hands it for each target. ShowFeatureRow
 * displays the thickness and the draft in the document's units.
 */
#include "lists/nrRibList.h"

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvRib.h"
#include "addin/nrResourceGuard.h"
#include "lists/nrListConditions.h"
#include "model/TextLookup.h"
#include "model/modRib.h"
#include "ui/dialogs/kvUIDialogRules.h"
#include "ui/dialogs/kvUIRib.h"
#include "ui/dialogs/nrKvLengthUnit.h"

void ResetRibParameters(modFeature* model) {
    modKvRib* r = AdapterOf<modKvRib>(model);
    if (!r) return;
    r->SetThickness(modParam<double>(0.0, 5));
    r->SetDraftAngle(modParam<double>(0.0, 5));
    r->SetParam2(modParam<bool>(false, 0));
    r->SetParam3(modParam<bool>(false, 0));
    r->SetParam4(modParam<bool>(false, 0));
    r->SetParam5(modParam<bool>(false, 0));
    r->SetDraftFlag(modParam<bool>(false, 0));
    r->SetParam8(modParam<long>(0, 0));
    r->SetParam9(modParam<long>(0, 0));
    r->SetParam10(modParam<long>(0, 0));
}

nrRibList::nrRibList() : nrModelDialogList(ResetRibParameters) {}

nrRibList::~nrRibList() = default;

int nrRibList::ReadFindPage(int) {
    nrResourceGuard guard;
    if (findDialog->DoModal() != IDOK) return 0;
    const kvUIRib& d = *findDialog;
    const bool draft = d.m_draft != 0;
    modKvRib* c = AdapterOf<modKvRib>(criteria);
    c->SetThickness(modParam<double>(d.m_thickness, ConditionFromComparisonChoice(d.m_compareModeThickness)));
    // A clear draft box does not ask for ribs without draft: the angle and the flag both go
    // untested, so ribs with and without draft pass on them.
    c->SetDraftAngle(modParam<double>(d.m_draftAngle,
                                      draft ? ConditionFromComparisonChoice(d.m_compareModeDraftAngle) : 0));
    c->SetDraftFlag(modParam<bool>(draft, draft ? 3 : 0));
    // Condition 0 keeps these flags out of the match, whatever their value.
    c->SetParam2(modParam<bool>(false, 0));
    c->SetParam3(modParam<bool>(false, 0));
    c->SetParam4(modParam<bool>(false, 0));
    c->SetParam5(modParam<bool>(false, 0));
    return 1;
}

int nrRibList::ReadModifyPage(int, nrFeatureList* list) {
    nrResourceGuard guard;
    auto* shown = dynamic_cast<nrRibList*>(list);
    if (!shown) shown = this;
    if (actOn.GetSize() == 1) modifyDialog->FillFromFeature(actOn.GetAt(0), false);
    if (actOn.GetSize() > 1) modifyDialog->FillFromFeature(actOn.GetAt(0), true);
    kvUIRib& d = *shown->modifyDialog;
    if (d.DoModal() != IDOK) return 0;
    const bool group = d.m_modifyDraft != 0;
    modKvRib* r = AdapterOf<modKvRib>(replacement);
    r->SetThickness(modParam<double>(d.m_thickness, d.m_thicknessChanged ? 3 : 7));
    // A new draft angle counts only with the group ticked: changed but unticked gives condition 7,
    // and so does ticked but unchanged.
    r->SetDraftAngle(modParam<double>(d.m_draftAngle, d.m_draftAngleChanged && group ? 3 : 7));
    // The two flags have no change marks of their own here, so a ticked group sets both, even
    // where they equal the target's.
    r->SetDraftFlag(modParam<bool>(d.m_draft != 0, group ? 3 : 7));
    r->SetParam2(modParam<bool>(d.m_secondFlag != 0, group ? 3 : 7));
    return 1;
}

void nrRibList::ModifyFeatures(CListCtrl* list, bool all) {
    modKvRib* r = AdapterOf<modKvRib>(replacement);
    RunCopyModify<modRib>(list, all, [r](modFeature* m) {
        modKvRib* t = AdapterOf<modKvRib>(m);
        // Each setter takes the whole parameter, condition included, so a 7 from the dialog is
        // handed on as well.
        t->SetDraftAngle(r->GetDraftAngle());
        t->SetParam2(r->GetParam2());
        t->SetDraftFlag(r->GetDraftFlag());
        t->SetThickness(r->GetThickness());
    });
}

void nrRibList::Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) {
    RunFind<modRib>(list, includeSuppressed, includeUnsuppressed);
}

void nrRibList::SetUpColumns(CListCtrl* list) {
    nrResourceGuard guard;
    // The titles share one order with the texts in ShowFeatureRow; a new column needs its text
    // there and the count of 4 raised in both.
    static const int kTitles[4] = {2711, 2733, 2718, 2712};
    CString titles[4];
    for (int i = 0; i < 4; ++i)
        titles[i] = LoadResString(kTitles[i]);
    InsertColumns(list, titles, 4);
}

void nrRibList::ShowFeatureRow(CListCtrl* list, modFeature* model, int row, int mode) {
    modKvRib* r = AdapterOf<modKvRib>(model);
    if (!r) return;
    nrResourceGuard guard;
    IKvModelDoc* document = ActiveHostDocument();
    nrKvLengthUnit length(document);
    nrKvAngleUnit angle(document);
    CString texts[4];
    texts[0] = model->GetName();
    texts[1] = length.ValueToText(r->GetThickness().value, true, false);
    // Without the draft flag a fixed text replaces the angle, so an angle still stored in the
    // model is not shown.
    texts[2] = r->GetDraftFlag().value ? angle.ValueToText(r->GetDraftAngle().value, true, false)
                                       : LoadResString(2740);
    texts[3] = StatusText(model, mode);
    InsertRow(list, texts, 4, row, mode);
}
