/*
 * Searches for linear patterns by the values of a dialog and writes new values to them, using one
 * criteria and one replacement model that live as long as the list. Each value travels with a
 * condition: 0 leaves it out of the comparison, 7 leaves the target's own value in place.
 * Confirming the find dialog stores its values once, yet Find rebuilds the criteria from the same
 * dialog before each pass. The modify page fills the replacement, IsModifyNeeded decides target by
 * target, and the skipped instances are adapted just before a write, so they hold for that target
 * only.
 */
#include "lists/nrLinearPatternList.h"

#include <cmath>

#include "adapters/modKvLinearPattern.h"
#include "addin/nrResourceGuard.h"
#include "lists/nrListConditions.h"
#include "lists/nrPatternListSupport.h"
#include "model/TextLookup.h"
#include "model/modLinearPattern.h"
#include "ui/dialogs/CLinPatternDlg.h"
#include "ui/dialogs/kvUIDialogRules.h"

namespace {

using Linear = modKvLinearPattern;

// Fills the direction-2 cells of a pattern that has no second direction.
const CString kNoValue = L" - ";

} // namespace

// The builders used by Find start with this reset so that nothing from the previous pass lingers.
// Without it a Spacing1 set for Direction1 would still be compared in the AsDirection2 pass, which
// sets only Spacing2.
void nrLinearPatternList::ResetCriteriaModel(modFeature* model) {
    Linear* p = AdapterOf<Linear>(model);
    if (!p) return;
    // Nothing is compared that the find dialog does not ask for.
    p->SetSeedFeatures(modParam<NRFpArray<IFeature*>>(NRFpArray<IFeature*>(), 0));
    p->SetSeedFeatureCount(modParam<long>(0, 0));
    p->SetParam3(modParam<bool>(false, 0));
    p->SetParam4(modParam<bool>(false, 0));
    p->SetSecondDirection(modParam<bool>(true, 3));
    p->SetSkippedInstances(modParam<NRFpArray<long>>(NRFpArray<long>(), 0));
    p->SetCount1(modParam<long>(0, 0));
    p->SetCount2(modParam<long>(0, 0));
    p->SetParam9(modParam<bool>(false, 0));
    p->SetParam10(modParam<bool>(false, 0));
    p->SetParam11(modParam<CString>(CString(), 0));
    p->SetParam12(modParam<CString>(CString(), 0));
    p->SetSpacing1(modParam<double>(0.0, 0));
    p->SetSpacing2(modParam<double>(0.0, 0));
    p->SetSeedType(modParam<long>(0, 0));
    p->SetSeedCount(modParam<long>(0, 0));
    p->SetParam22(modParam<bool>(false, 0));
}

void nrLinearPatternList::ResetReplacementModel(modFeature* model) {
    Linear* p = AdapterOf<Linear>(model);
    if (!p) return;
    // What the modify dialog does not give stays not set: each target keeps its own
    // (SecondDirection true only opens the direction-2 values to two-direction targets).
    p->SetSeedFeatures(modParam<NRFpArray<IFeature*>>(NRFpArray<IFeature*>(), 7));
    p->SetSeedFeatureCount(modParam<long>(0, 7));
    // The condition-3 values are only a starting state: ReadModifyPage overwrites Param3, both
    // counts and both spacings, and CarrySkippedInstances supplies the skipped instances for each
    // target.
    p->SetParam3(modParam<bool>(false, 3));
    p->SetParam4(modParam<bool>(false, 7));
    p->SetSecondDirection(modParam<bool>(true, 7));
    p->SetSkippedInstances(modParam<NRFpArray<long>>(NRFpArray<long>(), 3));
    p->SetCount1(modParam<long>(0, 3));
    p->SetCount2(modParam<long>(0, 3));
    p->SetParam9(modParam<bool>(false, 7));
    p->SetParam10(modParam<bool>(false, 7));
    p->SetParam11(modParam<CString>(CString(), 7));
    p->SetParam12(modParam<CString>(CString(), 7));
    p->SetSpacing1(modParam<double>(0.0, 3));
    p->SetSpacing2(modParam<double>(0.0, 3));
    p->SetSeedType(modParam<long>(0, 7));
    p->SetParam22(modParam<bool>(false, 7));
}

nrLinearPatternList::nrLinearPatternList() {
    criteria = new modLinearPattern(nullptr, nullptr);
    replacement = new modLinearPattern(nullptr, nullptr);
    ResetCriteriaModel(criteria);
    ResetReplacementModel(replacement);
    findDialog = new CFindLinPatternDlg(nullptr);
    modifyDialog = new CRepLinPatternDlg(nullptr);
    activeCriteria = criteria;
    activeReplacement = replacement;
    // The passes report no count: the end of the Find gives -1.
    findRunOptions.endCountsRows = false;
    // Only a pattern the replacement changes is counted as a step of the run.
    modifyRunOptions.progress = nrProgressSteps::RowsWritten;
}

// The active pointers are aliases of the two models made in the constructor, so they are cleared
// and not deleted; deleting them too would free the same objects twice.
nrLinearPatternList::~nrLinearPatternList() {
    delete criteria;
    delete replacement;
    criteria = replacement = activeCriteria = activeReplacement = nullptr;
    delete findDialog;
    findDialog = nullptr;
    delete modifyDialog;
    modifyDialog = nullptr;
}

void nrLinearPatternList::GetClassName(CString& name) {
    name = L"nrLinearPatternList";
}

// Without a find dialog the parameter keeps the value and condition the caller gave it.
void nrLinearPatternList::ReadSeedKindChoice(modParam<long>* parameter) {
    if (findDialog) ReadSeedKindIndex(findDialog->m_seedKind, parameter);
}

// Turns the dialog's fields into parameters first and then stores them by kind. The kinds differ
// in which model direction receives the dialog's first and second set of values, and in whether
// SecondDirection is asked to be true or false.
void nrLinearPatternList::BuildCriteria(Build kind) {
    if (!findDialog) return;
    // Page leaves the rest of the criteria as it stands, SecondDirection included; Find replaces
    // the result before it walks.
    if (kind != Build::Page) ResetCriteriaModel(criteria);
    const CFindLinPatternDlg& d = *findDialog;
    const modParam<double> spacing1(d.m_spacing1, ConditionFromComparisonChoice(d.m_compareModeSpacing1));
    const modParam<double> spacing2(d.m_spacing2, ConditionFromComparisonChoice(d.m_compareModeSpacing2));
    // The dialog holds counts as floating-point numbers; truncation drops the fraction, so 4.9 is
    // compared as 4.
    const modParam<long> count1(long(std::trunc(d.m_count1)), ConditionFromComparisonChoice(d.m_compareModeCount1));
    const modParam<long> count2(long(std::trunc(d.m_count2)), ConditionFromComparisonChoice(d.m_compareModeCount2));
    const modParam<long> seedCount(long(std::trunc(d.m_seedCount)),
                                   ConditionFromComparisonChoice(d.m_compareModeSeedCount));
    modParam<bool> param3(true, 3);
    SetFindBoolCondition(&param3, d.m_param3Choice);
    modParam<bool> param22(false, 3);
    SetFindBoolCondition(&param22, d.m_param22Choice);
    modParam<long> seedType(0, 3);
    ReadSeedKindChoice(&seedType);

    Linear* c = AdapterOf<Linear>(criteria);
    if (!c) return;
    c->SetSeedFeatureCount(modParam<long>(0, 0));
    switch (kind) {
    case Build::Page:
    case Build::Both:
    case Build::Swapped: {
        // With spacing 10 and count 3 in the dialog's first direction and 20 and 5 in its second,
        // Swapped asks for 20 and 5 in direction 1 and 10 and 3 in direction 2. Each value keeps
        // its own comparison condition when it moves.
        const bool swap = kind == Build::Swapped;
        c->SetSpacing1(swap ? spacing2 : spacing1);
        c->SetSpacing2(swap ? spacing1 : spacing2);
        c->SetCount1(swap ? count2 : count1);
        c->SetCount2(swap ? count1 : count2);
        if (kind != Build::Page) c->SetSecondDirection(modParam<bool>(true, 3));
        c->SetParam3(param3);
        c->SetParam22(param22);
        break;
    }
    case Build::Direction1:
        c->SetSpacing1(spacing1);
        c->SetCount1(count1);
        // Only one-direction patterns can match here, so Param22 and the direction-2 values keep
        // condition 0 from the reset.
        c->SetSecondDirection(modParam<bool>(false, 3));
        c->SetParam3(param3);
        break;
    case Build::AsDirection2:
        // The dialog's first direction is looked for in direction 2 of a two-direction pattern;
        // direction 1 stays at condition 0 and may hold anything.
        c->SetSpacing2(spacing1);
        c->SetCount2(count1);
        c->SetSecondDirection(modParam<bool>(true, 3));
        c->SetParam3(param3);
        c->SetParam22(param22);
        break;
    }
    c->SetSeedType(seedType);
    c->SetSeedCount(seedCount);
}

void nrLinearPatternList::BuildCriteriaBothDirections() {
    BuildCriteria(Build::Both);
}

void nrLinearPatternList::BuildCriteriaSwappedDirections() {
    BuildCriteria(Build::Swapped);
}

void nrLinearPatternList::BuildCriteriaDirection1Only() {
    BuildCriteria(Build::Direction1);
}

void nrLinearPatternList::BuildCriteriaAsDirection2() {
    BuildCriteria(Build::AsDirection2);
}

// Returns 1 when the dialog was confirmed and 0 when it was cancelled or does not exist; on 0 the
// criteria are unchanged.
int nrLinearPatternList::ReadFindPage(int) {
    nrResourceGuard guard;
    if (!findDialog || findDialog->DoModal() != IDOK) return 0;
    BuildCriteria(Build::Page);
    return 1;
}

int nrLinearPatternList::ReadModifyPage(int, nrFeatureList*) {
    nrResourceGuard guard;
    if (!modifyDialog) return 0;
    // The dialog is filled from the first feature acted on, and the flag tells it whether that
    // feature stands for several. With nothing to act on it opens with the values it already
    // holds.
    if (actOn.GetSize() == 1) modifyDialog->FillFromFeature(actOn.GetAt(0), false);
    if (actOn.GetSize() > 1) modifyDialog->FillFromFeature(actOn.GetAt(0), true);
    if (modifyDialog->DoModal() != IDOK) return 0;
    const CRepLinPatternDlg& d = *modifyDialog;
    modParam<bool> param3(true, 3);
    SetModifyBoolCondition(&param3, d.m_param3Choice);
    modParam<bool> param22(true, 3);
    SetModifyBoolCondition(&param22, d.m_param22Choice);
    Linear* r = AdapterOf<Linear>(replacement);
    if (!r) return 1;
    // An empty edit box gives condition 7, so the target keeps its own value; a filled one gives
    // 3. The number itself cannot tell the two apart, since a 0.0 in the field may simply mean
    // that nothing was typed.
    r->SetSpacing1(modParam<double>(d.m_spacing1, d.m_spacing1Edit.IsLeftEmpty() ? 7 : 3));
    r->SetSpacing2(modParam<double>(d.m_spacing2, d.m_spacing2Edit.IsLeftEmpty() ? 7 : 3));
    // A count of 6.8 is written as 6.
    r->SetCount1(modParam<long>(long(std::trunc(d.m_count1)), d.m_count1Edit.IsEmpty() ? 7 : 3));
    r->SetCount2(modParam<long>(long(std::trunc(d.m_count2)), d.m_count2Edit.IsEmpty() ? 7 : 3));
    r->SetParam3(param3);
    r->SetParam22(param22);
    return 1;
}

void nrLinearPatternList::Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) {
    RunFindWalks([&] {
        if (!findDialog) return -1;
        // With a second direction in the dialog, both sets of values must match, in either order.
        // Without one, the single set is tried on one-direction patterns and then on direction 2
        // of the others. Each builder must run right before its pass, because all passes share the
        // one criteria model.
        if (findDialog->m_secondDirection) {
            BuildCriteriaBothDirections();
            FindPass(list, includeSuppressed, includeUnsuppressed);
            BuildCriteriaSwappedDirections();
            FindPass(list, includeSuppressed, includeUnsuppressed);
        } else {
            BuildCriteriaDirection1Only();
            FindPass(list, includeSuppressed, includeUnsuppressed);
            BuildCriteriaAsDirection2();
            FindPass(list, includeSuppressed, includeUnsuppressed);
        }
        return 0;
    });
}

void nrLinearPatternList::FindPass(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) {
    // Checked at the start of each pass, so a cancel seen here keeps this walk from starting.
    if (PumpMessagesAndCheckCancel()) return;
    WalkFound(list,
              nrFinderStep<modLinearPattern>(OneCriterion(criteria), includeSuppressed, includeUnsuppressed));
}

void nrLinearPatternList::SetUpColumns(CListCtrl* list) {
    // The order of the titles must match the order of texts in ShowFeatureRow, and both arrays
    // have ten entries.
    static const int kTitles[10] = {2711, 2986, 2987, 2892, 2894, 2893, 2895, 2992, 2925, 2712};
    InsertTitleColumns(list, kTitles, 10);
}

void nrLinearPatternList::ShowFeatureRow(CListCtrl* list, modFeature* model, int row, int mode) {
    nrResourceGuard guard;
    Linear* p = AdapterOf<Linear>(model);
    IKvModelDoc* document = ActiveHostDocument();
    if (!p || !document) return;
    const bool second = p->GetSecondDirection().value;
    CString texts[10];
    texts[0] = model->GetName();
    texts[1] = SeedKindText(p->GetSeedType().value);
    texts[2] = CountText(p->GetSeedCount());
    texts[3] = CountText(p->GetCount1().value);
    texts[4] = LengthText(document, p->GetSpacing1().value);
    // Direction-2 values are hidden when the pattern has one direction, even if the model still
    // holds numbers for them; a zero count or spacing is hidden as well.
    texts[5] = p->GetCount2().value == 0 || !second ? kNoValue : CountText(p->GetCount2().value);
    texts[6] = p->GetSpacing2().value == 0.0 || !second ? kNoValue : LengthText(document, p->GetSpacing2().value);
    texts[7] = !second ? kNoValue : YesNoListText(p->GetParam22().value);
    texts[8] = YesNoListText(p->GetParam3().value);
    texts[9] = StatusText(model, mode);
    InsertRow(list, texts, 10, row, mode);
}

// Returns 1 as soon as one value would change the target, and 0 when none would or when either
// model is not a linear pattern.
int nrLinearPatternList::IsModifyNeeded(modFeature* target, modFeature* replacementModel) {
    Linear* t = AdapterOf<Linear>(target);
    Linear* r = AdapterOf<Linear>(replacementModel);
    if (!t || !r) return 0;
    if (ReplacementChanges(r->GetParam3(), t->GetParam3()) || ReplacementChanges(r->GetCount1(), t->GetCount1()) ||
        ReplacementChanges(r->GetSpacing1(), t->GetSpacing1()))
        return 1;
    // Direction 2 counts only when the target has one. The replacement's flag is true from its
    // reset, so a new Spacing2 alone leaves a one-direction pattern unmodified.
    if (t->GetSecondDirection().value && r->GetSecondDirection().value &&
        (ReplacementChanges(r->GetSpacing2(), t->GetSpacing2()) || ReplacementChanges(r->GetCount2(), t->GetCount2()) ||
         ReplacementChanges(r->GetParam22(), t->GetParam22())))
        return 1;
    return 0;
}

void nrLinearPatternList::CarrySkippedInstances(modFeature* replacementModel, modFeature* target) {
    CarrySkippedInstancesOf(AdapterOf<Linear>(replacementModel), AdapterOf<Linear>(target));
}

void nrLinearPatternList::ModifySelected(CListCtrl* list) {
    ModifyFeatures(list, false);
}

void nrLinearPatternList::ModifyAll(CListCtrl* list) {
    ModifyFeatures(list, true);
}

void nrLinearPatternList::ModifyFeatures(CListCtrl* list, bool all) {
    RunModify<modLinearPattern>(list, all, [this](modFeature* target) {
        if (!IsModifyNeeded(target, replacement)) return nrModifyStep::Skip();
        // The row's progress step comes before its skipped instances are carried over.
        return nrModifyStep::Write(replacement).BeforeWrite(
            [this, target] { CarrySkippedInstances(replacement, target); });
    });
}
