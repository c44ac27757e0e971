/*
 * Owns one criteria model, one replacement model and two dialogs for circular patterns. The find
 * page moves the dialog's entries into the criteria, which the search then uses; the modify page
 * fills instance count, angle and two flags of the replacement, and the modify runs write it.
 * Parameters that no page sets keep the conditions given at construction, so the reset and the
 * lines after it in the constructor also shape what a run does.
 */
#include "lists/nrCircularPatternList.h"

#include "adapters/modKvCircularPattern.h"
#include "addin/nrResourceGuard.h"
#include "lists/nrListConditions.h"
#include "lists/nrPatternListSupport.h"
#include "model/TextLookup.h"
#include "model/modCircularPattern.h"
#include "ui/dialogs/CCirPatternDlg.h"
#include "ui/dialogs/kvUIDialogRules.h"
#include "ui/dialogs/nrKvLengthUnit.h"

namespace {
using Circular = modKvCircularPattern;
} // namespace

void ResetCircularPatternParameters(modFeature* model) {
    Circular* p = AdapterOf<Circular>(model);
    if (!p) return;
    p->SetSeedFeatures(modParam<NRFpArray<IFeature*>>(NRFpArray<IFeature*>(), 0));
    p->SetSeedFeatureCount(modParam<long>(0, 0));
    p->SetParam3(modParam<bool>(false, 0));
    p->SetParam4(modParam<bool>(false, 0));
    p->SetParam5(modParam<bool>(false, 0));
    p->SetParam6(modParam<bool>(false, 0));
    p->SetParam7(modParam<long>(0, 0));
    p->SetAngle(modParam<double>(0.0, 1));
    p->SetCount(modParam<long>(0, 1));
    p->SetSkippedInstances(modParam<NRFpArray<long>>(NRFpArray<long>(), 0));
    p->SetSeedType(modParam<long>(0, 0));
    p->SetSeedCount(modParam<long>(0, 0));
}

nrCircularPatternList::nrCircularPatternList() {
    criteria = new modCircularPattern(nullptr, nullptr);
    replacement = new modCircularPattern(nullptr, nullptr);
    ResetCircularPatternParameters(criteria);
    ResetCircularPatternParameters(replacement);
    // The modify dialog never gives these two: every target keeps its own.
    if (Circular* r = AdapterOf<Circular>(replacement)) {
        r->SetParam4(modParam<bool>(false, 7));
        r->SetParam5(modParam<bool>(false, 7));
    }
    findDialog = new CFindCirPatternDlg(nullptr);
    modifyDialog = new CRepCirPatternDlg(nullptr);
    // The active pointers share the two models and do not own them; the destructor deletes each
    // model once, through its owning pointer.
    activeCriteria = criteria;
    activeReplacement = replacement;
}

nrCircularPatternList::~nrCircularPatternList() {
    delete criteria;
    // The active pointer is cleared together with the owning one, so it does not outlive the
    // model.
    criteria = activeCriteria = nullptr;
    delete replacement;
    replacement = activeReplacement = nullptr;
    delete findDialog;
    findDialog = nullptr;
    delete modifyDialog;
    modifyDialog = nullptr;
}

void nrCircularPatternList::GetClassName(CString& name) {
    name = L"nrCircularPatternList";
}

void nrCircularPatternList::ReadSeedKindChoice(modParam<long>* parameter, int flag) {
    // In any other case the parameter keeps the value and condition the caller gave it.
    if (flag == 0 && findDialog) ReadSeedKindIndex(findDialog->m_seedKind, parameter);
}

int nrCircularPatternList::ReadFindPage(int) {
    nrResourceGuard guard;
    if (!findDialog || findDialog->DoModal() != IDOK) return 0;
    const CFindCirPatternDlg& d = *findDialog;
    const modParam<long> seedCount(d.GetSeedCount(), ConditionFromComparisonChoice(d.GetSeedCountComparison()));
    const modParam<double> angle(d.GetAngle(), ConditionFromComparisonChoice(d.GetAngleComparison()));
    const modParam<long> count(d.GetCount(), ConditionFromComparisonChoice(d.GetCountComparison()));
    // The parameter starts as a request for true; the helper then adjusts it to the dialog's
    // choice.
    modParam<bool> param6(true, 3);
    SetFindBoolCondition(&param6, d.GetParam6Choice());
    modParam<bool> param3(true, 3);
    SetFindBoolCondition(&param3, d.GetParam3Choice());
    modParam<long> seedType(0, 3);
    ReadSeedKindChoice(&seedType, 0);
    if (Circular* c = AdapterOf<Circular>(criteria)) {
        // The dialog's seed count goes into SetSeedCount below; this other count stays out of the
        // comparison with condition 0.
        c->SetSeedFeatureCount(modParam<long>(0, 0));
        c->SetAngle(angle);
        c->SetCount(count);
        c->SetParam6(param6);
        c->SetParam3(param3);
        c->SetSeedType(seedType);
        c->SetSeedCount(seedCount);
    }
    return 1;
}

int nrCircularPatternList::ReadModifyPage(int, nrFeatureList*) {
    nrResourceGuard guard;
    if (!modifyDialog) return 0;
    // With nothing in actOn the dialog is shown without being filled; with several features the
    // first one fills it and the flag is true.
    if (actOn.GetSize() == 1) modifyDialog->FillFromFeature(actOn.GetAt(0), false);
    if (actOn.GetSize() > 1) modifyDialog->FillFromFeature(actOn.GetAt(0), true);
    if (modifyDialog->DoModal() != IDOK) return 0;
    const CRepCirPatternDlg& d = *modifyDialog;
    // An empty field means keep: it gives condition 7 and each target keeps its own count, while
    // an entered 6 gives (6, 3) and is written.
    const modParam<long> count(d.GetCount(), d.IsCountLeftEmpty() ? 7 : 3);
    const bool angleEmpty = d.IsAngleLeftEmpty();
    // This flag is tied to the angle field: if that is empty, both get condition 7, so the flag
    // cannot be changed without giving an angle.
    const modParam<bool> param6(d.GetParam6(), angleEmpty ? 7 : 3);
    const modParam<double> angle(d.GetAngle(), angleEmpty ? 7 : 3);
    // Unlike the other three, this flag has no keep state here: a confirmed dialog gives it
    // condition 3 whatever was left empty.
    const modParam<bool> param3(d.GetParam3(), 3);
    if (Circular* r = AdapterOf<Circular>(replacement)) {
        r->SetCount(count);
        r->SetAngle(angle);
        r->SetParam6(param6);
        r->SetParam3(param3);
    }
    return 1;
}

void nrCircularPatternList::ModifySelected(CListCtrl* list) {
    if (replacement) RunModify<modCircularPattern>(list, false);
}

void nrCircularPatternList::ModifyAll(CListCtrl* list) {
    if (replacement) RunModify<modCircularPattern>(list, true);
}

void nrCircularPatternList::SetUpColumns(CListCtrl* list) {
    // Eight titles for the eight texts of ShowFeatureRow; a new column means changing both places
    // and the count passed in each.
    static const int kTitles[8] = {2711, 2986, 2987, 2877, 2718, 2888, 2925, 2712};
    InsertTitleColumns(list, kTitles, 8);
}

void nrCircularPatternList::ShowFeatureRow(CListCtrl* list, modFeature* model, int row, int mode) {
    nrResourceGuard guard;
    Circular* p = AdapterOf<Circular>(model);
    IKvModelDoc* document = ActiveHostDocument();
    // The angle is shown in the unit of the active document, so no row is inserted without one.
    if (!p || !document) return;
    nrKvAngleUnit angle(document);
    CString texts[8];
    texts[0] = model->GetName();
    texts[1] = SeedKindText(p->GetSeedType().value);
    // The seed count is passed as a whole parameter, condition included, unlike the bare instance
    // count below.
    texts[2] = CountText(p->GetSeedCount());
    texts[3] = CountText(p->GetCount().value);
    texts[4] = angle.ValueToText(p->GetAngle().value, true, false);
    texts[5] = YesNoListText(p->GetParam6().value);
    texts[6] = YesNoListText(p->GetParam3().value);
    texts[7] = StatusText(model, mode);
    InsertRow(list, texts, 8, row, mode);
}

void nrCircularPatternList::Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) {
    RunFind<modCircularPattern>(list, includeSuppressed, includeUnsuppressed);
}
