/*
 * Finds and modifies curve-driven patterns with two models on each side. The two criteria let the
 * entries for one direction also match the other direction of a pattern. The two replacements
 * serve patterns with one direction (index 0) and with two (index 1), and the modify run picks one
 * by the target's own direction flag. Find rebuilds its criteria from the find dialog each time,
 * while the replacements are filled when the modify page is confirmed, so that page has to come
 * before a modify run.
 */
#include "lists/nrCurveDrivenPatternList.h"

#include "adapters/modKvCurveDrivenPattern.h"
#include "addin/nrResourceGuard.h"
#include "lists/nrPatternListSupport.h"
#include "model/TextLookup.h"
#include "model/modCurveDrivenPattern.h"
#include "ui/dialogs/kvUICurveDrivenPattern.h"
#include "ui/dialogs/kvUIDialogRules.h"

namespace {

using Curve = modKvCurveDrivenPattern;

const CString kDash = L"-";

// A three-way code choice: index 0 any (find: condition 0) or keep (modify: 7);
// 1 and 2 the codes 0 and 1.
void ReadCodeChoice(int index, int unsetCondition, modParam<long>* parameter) {
    // An index outside 0 to 2 leaves the parameter as the caller set it. Index 2 gives code 1 with
    // condition 3.
    if (index == 0) {
        parameter->condition = unsetCondition;
    } else if (index == 1 || index == 2) {
        parameter->value = index - 1;
        parameter->condition = 3;
    }
}

} // namespace

nrCurveDrivenPatternList::nrCurveDrivenPatternList() {
    criteriaList.RemoveAll();
    replacementList.RemoveAll();
    for (int i = 0; i < 2; ++i) {
        modFeature* model = new modCurveDrivenPattern(nullptr, nullptr);
        // The condition decides the role of a model: 0 makes criteria that ask for nothing yet, 7
        // below makes a replacement that changes nothing yet.
        ResetModel(model, 0);
        criteriaList.Add(model);
    }
    for (int i = 0; i < 2; ++i) {
        modFeature* model = new modCurveDrivenPattern(nullptr, nullptr);
        ResetModel(model, 7);
        replacementList.Add(model);
    }
    findDialog = new kvUIFindCurveDrivenPattern(nullptr);
    modifyDialog = new kvUIModifyCurveDrivenPattern(nullptr);
    // Both active pointers refer to models owned by the lists, so they must not be deleted on
    // their own.
    activeCriteria = CriteriaAt(0);
    activeReplacement = ReplacementAt(0);
    // The pass reports no count: its end gives -1.
    findRunOptions.endCountsRows = false;
}

nrCurveDrivenPatternList::~nrCurveDrivenPatternList() {
    // The lists own their models. Each entry is nulled right after its model is deleted, so no
    // list holds a dangling pointer while the loop runs.
    for (NRFpArray<modFeature*>* models : {&criteriaList, &replacementList}) {
        for (int i = 0; i < models->GetSize(); ++i) {
            delete models->GetAt(i);
            *models->ElementAt(i) = nullptr;
        }
        models->RemoveAll();
    }
    activeCriteria = activeReplacement = nullptr;
    delete findDialog;
    findDialog = nullptr;
    delete modifyDialog;
    modifyDialog = nullptr;
}

void nrCurveDrivenPatternList::GetClassName(CString& name) {
    name = L"nrCurveDrivenPatternList";
}

// Gives the parameters one common condition and a neutral value: -1 for counts and codes, 0.0 for
// spacings, false for flags, empty for arrays. The callers use it to clear what an earlier dialog
// reading left and then set just what the dialog gives.
void nrCurveDrivenPatternList::ResetModel(modFeature* model, int c) {
    Curve* p = AdapterOf<Curve>(model);
    if (!p) return;
    p->SetSeedFeatures(modParam<NRFpArray<IFeature*>>(NRFpArray<IFeature*>(), c));
    p->SetSeedFeatureCount(modParam<long>(-1, c));
    p->SetSeedType(modParam<long>(-1, c));
    p->SetSkippedInstances(modParam<NRFpArray<long>>(NRFpArray<long>(), c));
    p->SetParam4(modParam<bool>(false, c));
    p->SetParam5(modParam<bool>(false, c));
    p->SetParam6(modParam<bool>(false, c));
    p->SetCount1(modParam<long>(-1, c));
    p->SetParam8(modParam<bool>(false, c));
    p->SetSpacing1(modParam<double>(0.0, c));
    p->SetParam10(modParam<long>(-1, c));
    p->SetParam11(modParam<long>(-1, c));
    p->SetParam12(modParam<bool>(false, c));
    p->SetCount2(modParam<long>(-1, c));
    p->SetParam14(modParam<bool>(false, c));
    p->SetSpacing2(modParam<double>(0.0, c));
    p->SetParam16(modParam<bool>(false, c));
    p->SetSeedFaceCount(modParam<long>(-1, c));
    p->SetSecondDirection(modParam<bool>(false, c));
    p->SetSeedCount(modParam<long>(-1, c));
}

// Mode 0 reads the find dialog and any other mode the modify dialog, so an unset choice means not
// compared in the first case and keep in the second. Without the dialog the parameter stays
// unchanged.
void nrCurveDrivenPatternList::ReadParam10Choice(modParam<long>* parameter, int mode) {
    if (mode == 0) {
        if (findDialog) ReadCodeChoice(findDialog->m_list526, 0, parameter);
    } else if (modifyDialog) {
        ReadCodeChoice(modifyDialog->m_list630, 7, parameter);
    }
}

// Works like ReadParam10Choice. The control numbers do not match between the dialogs: m_list525
// gives this code in the modify dialog but Param8 in the find dialog.
void nrCurveDrivenPatternList::ReadParam11Choice(modParam<long>* parameter, int mode) {
    if (mode == 0) {
        if (findDialog) ReadCodeChoice(findDialog->m_list527, 0, parameter);
    } else if (modifyDialog) {
        ReadCodeChoice(modifyDialog->m_list525, 7, parameter);
    }
}

void nrCurveDrivenPatternList::ReadSeedKindChoice(modParam<long>* parameter, int mode) {
    // With another mode the caller's value and condition stay.
    if (mode == 0 && findDialog) ReadSeedKindIndex(findDialog->m_list529, parameter);
}

CString nrCurveDrivenPatternList::GetParam10Text(long value) {
    // A code other than 0 and 1, such as the -1 of a reset model, gives an empty text.
    return value == 0 ? LoadResString(2975) : value == 1 ? LoadResString(2976) : CString();
}

CString nrCurveDrivenPatternList::GetParam11Text(long value) {
    return value == 0 ? LoadResString(2977) : value == 1 ? LoadResString(2978) : CString();
}

// Rebuilds one criteria model from the find dialog. The reset to condition 0 comes first, so
// parameters that are not read here, such as Param5 and Param12, do not narrow the search. The two
// Build methods start from this result and then rearrange the directions.
void nrCurveDrivenPatternList::StoreFindCriteria(modFeature* model) {
    if (!findDialog) return;
    ResetModel(model, 0);
    kvUIFindCurveDrivenPattern& d = *findDialog;
    // Condition 3 asks for exactly this state: as stored, an unchecked box would keep out patterns
    // with two directions. Find loosens that for its first model, and BuildCriteriaAsDirection2
    // overrides it.
    const modParam<bool> secondDirection(d.IsSecondDirectionChecked(), 3);
    modParam<bool> param8(false, 3), param14(false, 3), param4(true, 3), param16(true, 3);
    SetFindBoolCondition(&param8, d.m_list525);
    SetFindBoolCondition(&param14, d.m_list524);
    SetFindBoolCondition(&param4, d.m_list528);
    SetFindBoolCondition(&param16, d.m_list612);
    modParam<long> param10(-1, 3), param11(-1, 3), seedType(0, 3);
    ReadParam10Choice(&param10, 0);
    ReadParam11Choice(&param11, 0);
    ReadSeedKindChoice(&seedType, 0);
    Curve* c = AdapterOf<Curve>(model);
    if (!c) return;
    c->SetCount1(d.m_count1Group.GetLongParam());
    c->SetParam8(param8);
    c->SetSpacing1(d.m_spacing1Group.GetDoubleParam());
    c->SetParam10(param10);
    c->SetParam11(param11);
    c->SetCount2(d.m_count2Group.GetLongParam());
    c->SetParam14(param14);
    c->SetSpacing2(d.m_spacing2Group.GetDoubleParam());
    c->SetParam16(param16);
    c->SetSeedFeatureCount(modParam<long>(-1, 0));
    c->SetSeedCount(d.m_count5Group.GetLongParam());
    c->SetSeedType(seedType);
    c->SetSecondDirection(secondDirection);
    c->SetParam4(param4);
}

// Makes criteria for patterns that have the two directions the other way round. If the dialog asks
// for 4 instances in direction 1 and 7 in direction 2, this model asks for 7 and 4. The remaining
// criteria stay as stored.
void nrCurveDrivenPatternList::BuildCriteriaSwappedDirections(modFeature* model) {
    StoreFindCriteria(model);
    Curve* c = AdapterOf<Curve>(model);
    if (!c) return;
    // All six parameters are copied before the first setter runs, because the setters overwrite
    // the values that are still to be moved.
    const modParam<long> count1 = c->GetCount1(), count2 = c->GetCount2();
    const modParam<bool> param8 = c->GetParam8(), param14 = c->GetParam14();
    const modParam<double> spacing1 = c->GetSpacing1(), spacing2 = c->GetSpacing2();
    c->SetCount1(count2);
    c->SetParam8(param14);
    c->SetSpacing1(spacing2);
    c->SetCount2(count1);
    c->SetParam14(param8);
    c->SetSpacing2(spacing1);
}

// Looks for the direction 1 entries in the second direction. An entry of 5 instances becomes a
// condition on Count2, while count, flag and spacing of direction 1 are no longer compared. The
// direction flag is demanded as true, so a pattern with one direction cannot match this model.
void nrCurveDrivenPatternList::BuildCriteriaAsDirection2(modFeature* model) {
    StoreFindCriteria(model);
    Curve* c = AdapterOf<Curve>(model);
    if (!c) return;
    c->SetSecondDirection(modParam<bool>(true, 3));
    const modParam<long> count1 = c->GetCount1();
    const modParam<bool> param8 = c->GetParam8();
    const modParam<double> spacing1 = c->GetSpacing1();
    c->SetCount1(modParam<long>(-1, 0));
    c->SetParam8(modParam<bool>(false, 0));
    c->SetSpacing1(modParam<double>(0.0, 0));
    c->SetCount2(count1);
    c->SetParam14(param8);
    c->SetSpacing2(spacing1);
}

void nrCurveDrivenPatternList::Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) {
    // The criteria models are rebuilt here: not while another run works on the part.
    nrListRunScope run;
    if (!run.Active()) return;
    if (PumpMessagesAndCheckCancel() || !findDialog) return;
    // With the box checked both models demand two directions, once in the entered order and once
    // swapped. Without it the first model accepts either number of directions, by condition 0 on
    // the flag, and the second one tries the same entries on direction 2.
    if (findDialog->IsSecondDirectionChecked()) {
        StoreFindCriteria(CriteriaAt(0));
        BuildCriteriaSwappedDirections(CriteriaAt(1));
    } else {
        StoreFindCriteria(CriteriaAt(0));
        if (Curve* c = AdapterOf<Curve>(CriteriaAt(0))) c->SetSecondDirection(modParam<bool>(true, 0));
        BuildCriteriaAsDirection2(CriteriaAt(1));
    }
    FindPass(list, includeSuppressed, includeUnsuppressed);
}

void nrCurveDrivenPatternList::FindPass(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) {
    // A pattern either criteria model matches is found, once.
    FindPhase([&] {
        return WalkFound(list, nrFinderStep<modCurveDrivenPattern>(criteriaList, includeSuppressed,
                                                                   includeUnsuppressed));
    });
}

int nrCurveDrivenPatternList::ReadFindPage(int) {
    nrResourceGuard guard;
    if (!findDialog || findDialog->DoModal() != IDOK) return 0;
    // Filling the first model is enough here, because Find rebuilds both before it searches.
    StoreFindCriteria(CriteriaAt(0));
    return 1;
}

int nrCurveDrivenPatternList::ReadModifyPage(int, nrFeatureList*) {
    nrResourceGuard guard;
    if (!modifyDialog) return 0;
    if (actOn.GetSize() == 1) modifyDialog->FillFromFeature(actOn.GetAt(0), false);
    if (actOn.GetSize() > 1) modifyDialog->FillFromFeature(actOn.GetAt(0), true);
    if (modifyDialog->DoModal() != IDOK) return 0;
    // Both replacements are filled because the targets can be a mix of patterns with one and two
    // directions.
    StoreReplacement(0);
    StoreReplacement(1);
    return 1;
}

// Fills replacement k from the modify dialog. It starts with condition 7 throughout, so whatever
// the dialog does not give stays as the target has it.
void nrCurveDrivenPatternList::StoreReplacement(int k) {
    if (!modifyDialog) return;
    modFeature* model = ReplacementAt(k);
    ResetModel(model, 7);
    kvUIModifyCurveDrivenPattern& d = *modifyDialog;
    modParam<bool> param8(true, 3), param14(true, 3), param4(true, 3), param16(true, 3);
    SetModifyBoolCondition(&param8, d.m_list526);
    SetModifyBoolCondition(&param14, d.m_list527);
    SetModifyBoolCondition(&param4, d.m_list638);
    SetModifyBoolCondition(&param16, d.m_list634);
    modParam<long> param10(-1, 3), param11(-1, 3);
    ReadParam10Choice(&param10, 1);
    ReadParam11Choice(&param11, 1);
    Curve* r = AdapterOf<Curve>(model);
    if (!r) return;
    r->SetCount1(d.m_count1Group.GetLongParam());
    r->SetParam8(param8);
    // If the flag's value is true, the spacing stays at the keep condition from the reset. The
    // test looks at the value alone, not at the flag's condition.
    if (!param8.value) r->SetSpacing1(d.m_spacing1Group.GetDoubleParam());
    r->SetParam10(param10);
    r->SetParam11(param11);
    // If neither flag is set, the second-direction parameters stay at keep. Several selected
    // features let them through, since some of these can have a second direction even if the first
    // does not.
    if (d.m_secondDirectionPresent || d.m_severalSelected) {
        r->SetCount2(d.m_count2Group.GetLongParam());
        r->SetParam14(param14);
        if (!param14.value) r->SetSpacing2(d.m_spacing2Group.GetDoubleParam());
        r->SetParam16(param16);
    }
    r->SetParam4(param4);
    // Condition 7 means that the run does not add or remove a direction. The value still matters:
    // it marks which replacement this is, and IsModifyNeeded reads it.
    r->SetSecondDirection(modParam<bool>(k == 1, 7));
}

// Returns 1 as soon as one compared parameter would change, so a pattern that already has the
// wanted values is not written again. Missing adapters give 0, which the run treats as nothing to
// do.
int nrCurveDrivenPatternList::IsModifyNeeded(modFeature* target, modFeature* replacement) {
    Curve* t = AdapterOf<Curve>(target);
    Curve* r = AdapterOf<Curve>(replacement);
    if (!t || !r) return 0;
    if (ReplacementChanges(r->GetParam4(), t->GetParam4()) || ReplacementChanges(r->GetCount1(), t->GetCount1()) ||
        ReplacementChanges(r->GetParam8(), t->GetParam8()) || ReplacementChanges(r->GetSpacing1(), t->GetSpacing1()) ||
        ReplacementChanges(r->GetParam10(), t->GetParam10()) || ReplacementChanges(r->GetParam11(), t->GetParam11()))
        return 1;
    // Second-direction parameters count just when target and replacement both have that direction;
    // for a pattern with one direction a different Count2 alone still gives 0.
    if (t->GetSecondDirection().value && r->GetSecondDirection().value &&
        (ReplacementChanges(r->GetCount2(), t->GetCount2()) || ReplacementChanges(r->GetParam14(), t->GetParam14()) ||
         ReplacementChanges(r->GetSpacing2(), t->GetSpacing2()) || ReplacementChanges(r->GetParam16(), t->GetParam16())))
        return 1;
    return 0;
}

void nrCurveDrivenPatternList::CarrySkippedInstances(modFeature* replacement, modFeature* target) {
    CarrySkippedInstancesOf(AdapterOf<Curve>(replacement), AdapterOf<Curve>(target));
}

void nrCurveDrivenPatternList::ModifySelected(CListCtrl* list) {
    ModifyFeatures(list, false);
}

void nrCurveDrivenPatternList::ModifyAll(CListCtrl* list) {
    ModifyFeatures(list, true);
}

void nrCurveDrivenPatternList::ModifyFeatures(CListCtrl* list, bool all) {
    RunModify<modCurveDrivenPattern>(list, all, [this](modFeature* target) {
        // A pattern is written with the replacement of its own number of directions.
        Curve* t = AdapterOf<Curve>(target);
        // The index matches the k of StoreReplacement: 0 for one direction, 1 for two. A target
        // without the adapter gets null and is skipped.
        modFeature* replacement = t ? ReplacementAt(t->GetSecondDirection().value ? 1 : 0) : nullptr;
        if (!replacement || !IsModifyNeeded(target, replacement)) return nrModifyStep::Skip();
        // A replacement serves many targets, so this step has to be repeated for each one,
        // directly before it is handed over for writing.
        CarrySkippedInstances(replacement, target);
        return nrModifyStep::Write(replacement);
    });
}

void nrCurveDrivenPatternList::SetUpColumns(CListCtrl* list) {
    static const int kTitles[12] = {2711, 2986, 2987, 2892, 2894, 2972, 2973, 2893, 2895, 2971, 2925, 2712};
    InsertTitleColumns(list, kTitles, 12);
}

void nrCurveDrivenPatternList::ShowFeatureRow(CListCtrl* list, modFeature* model, int row, int mode) {
    nrResourceGuard guard;
    IKvModelDoc* document = ActiveHostDocument();
    Curve* p = AdapterOf<Curve>(model);
    if (!document || !p) return;
    const bool second = p->GetSecondDirection().value;
    CString texts[12];
    texts[0] = model->GetName();
    texts[1] = SeedKindText(p->GetSeedType().value);
    texts[2] = CountText(p->GetSeedCount());
    texts[3] = CountText(p->GetCount1().value);
    // With Param8 set the column shows a dash instead of a number, in line with StoreReplacement,
    // which passes on no spacing in that case.
    texts[4] = p->GetParam8().value ? kDash : LengthText(document, p->GetSpacing1().value);
    texts[5] = GetParam10Text(p->GetParam10().value);
    texts[6] = GetParam11Text(p->GetParam11().value);
    // This column and the next two belong to the second direction and show a dash when the pattern
    // has none.
    texts[7] = second ? CountText(p->GetCount2().value) : kDash;
    texts[8] = p->GetParam14().value || !second ? kDash : LengthText(document, p->GetSpacing2().value);
    texts[9] = second ? YesNoListText(p->GetParam16().value) : kDash;
    texts[10] = YesNoListText(p->GetParam4().value);
    texts[11] = StatusText(model, mode);
    InsertRow(list, texts, 12, row, mode);
}
