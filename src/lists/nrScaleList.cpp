/*
 * Finds scales with two criteria models, one for uniform scales and one for scales with a factor
 * per axis, and edits them through a single replacement. ReadFindPage fills both models from one
 * dialog, and FindStep hands the finder those whose box is ticked, so one walk can gather both
 * kinds. Find drives FindFirst and FindNext, which differ only in the last argument they give
 * FindStep. ReadModifyPage rebuilds the replacement in place, so activeReplacement keeps pointing
 * at it for the list's whole life.
 */
#include "lists/nrScaleList.h"

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvScale.h"
#include "addin/nrResourceGuard.h"
#include "lists/nrListConditions.h"
#include "model/TextLookup.h"
#include "model/modScale.h"
#include "ui/dialogs/CScaleDlg.h"
#include "ui/dialogs/kvUIDialogRules.h"

namespace {

// At least 10 characters wide with 6 decimals: 1.5 becomes two spaces and 1.500000.
CString FactorText(double factor) {
    CString text;
    text.Format(L"%10.6f", factor);
    return text;
}

} // namespace

// Codes 0 to 2 map to strings 2906 to 2908; any other code, such as the -1 for no choice, gives an
// empty text.
CString GetScaleAboutText(long code) {
    if (code >= 0 && code <= 2) return LoadResString(2906 + static_cast<int>(code));
    return CString();
}

// Entries 1 to 3 give codes 0 to 2; any other entry gives -1, which the callers turn into an
// untested or unset parameter.
long ScaleAboutFromChoice(int entry) {
    return entry >= 1 && entry <= 3 ? entry - 1 : -1;
}

nrScaleList::nrScaleList() {
    uniformCriteria = new modScale(nullptr, nullptr);
    axisCriteria = new modScale(nullptr, nullptr);
    replacement = new modScale(nullptr, nullptr);
    // The resets write through the models' adapters, and this one does so without a null test, so
    // the models must exist by now.
    ResetCriteriaModels();
    ResetReplacementModel(replacement);
    findDialog = new CScaleDlg(nullptr, 1);
    modifyDialog = new CScaleDlg(nullptr, 2);
    activeCriteria = uniformCriteria;
    activeReplacement = replacement;
    // The cancel is polled after every candidate, not only after a match.
    findRunOptions.cancelPoll = nrFindCancelPoll::AfterCandidate;
}

nrScaleList::~nrScaleList() {
    for (modScale** model : {&uniformCriteria, &axisCriteria, &replacement}) {
        delete *model;
        *model = nullptr;
    }
    delete findDialog;
    findDialog = nullptr;
    delete modifyDialog;
    modifyDialog = nullptr;
    activeCriteria = activeReplacement = nullptr;
}

void nrScaleList::ResetCriteriaModels() {
    modKvScale* a = AdapterOf<modKvScale>(axisCriteria);
    a->SetScaleAbout(modParam<long>(-1, 0));
    // The uniform flag is tested in both models, false here and true below, so no scale can meet
    // both.
    a->SetUniform(modParam<bool>(false, 3));
    a->SetFactor1(modParam<double>(1.0, 0));
    a->SetFactor2(modParam<double>(1.0, 0));
    a->SetFactor3(modParam<double>(1.0, 0));
    a->SetReferenceEntity(modParam<IDispatch*>(nullptr, 0));
    modKvScale* u = AdapterOf<modKvScale>(uniformCriteria);
    u->SetScaleAbout(modParam<long>(-1, 0));
    // Uniform: a Find before any confirmed dialog finds scales of both kinds.
    u->SetUniform(modParam<bool>(true, 3));
    u->SetFactor1(modParam<double>(1.0, 0));
    u->SetReferenceEntity(modParam<IDispatch*>(nullptr, 0));
}

void nrScaleList::ResetReplacementModel(modFeature* model) {
    modKvScale* r = AdapterOf<modKvScale>(model);
    if (!r) return;
    // Condition 7 throughout, so a replacement fresh from this reset sets nothing.
    r->SetScaleAbout(modParam<long>(-1, 7));
    r->SetUniform(modParam<bool>(false, 7));
    r->SetFactor1(modParam<double>(1.0, 7));
    r->SetFactor2(modParam<double>(1.0, 7));
    r->SetFactor3(modParam<double>(1.0, 7));
    r->SetReferenceEntity(modParam<IDispatch*>(nullptr, 7));
}

int nrScaleList::ReadFindPage(int) {
    nrResourceGuard guard;
    if (!findDialog || findDialog->DoModal() != IDOK) return 0;
    const CScaleDlg& d = *findDialog;
    const long about = ScaleAboutFromChoice(d.m_scaleAbout);
    // Both models share this criterion: entry 0 gives -1 with condition 0, entry 1 gives code 0
    // with condition 3.
    const modParam<long> aboutCriterion(about, about == -1 ? 0 : 3);
    modKvScale* a = AdapterOf<modKvScale>(axisCriteria);
    a->SetScaleAbout(aboutCriterion);
    a->SetFactor1(modParam<double>(d.m_factor1, ConditionFromComparisonChoice(d.m_compareModeFactor1)));
    a->SetFactor2(modParam<double>(d.m_factor2, ConditionFromComparisonChoice(d.m_compareModeFactor2)));
    a->SetFactor3(modParam<double>(d.m_factor3, ConditionFromComparisonChoice(d.m_compareModeFactor3)));
    a->SetUniform(modParam<bool>(false, 3));
    modKvScale* u = AdapterOf<modKvScale>(uniformCriteria);
    u->SetScaleAbout(aboutCriterion);
    u->SetFactor1(modParam<double>(d.m_uniformFactor, ConditionFromComparisonChoice(d.m_compareModeUniform)));
    u->SetUniform(modParam<bool>(true, 3));
    return 1;
}

int nrScaleList::ReadModifyPage(int, nrFeatureList*) {
    nrResourceGuard guard;
    if (!modifyDialog) return 0;
    CScaleDlg& d = *modifyDialog;
    if (actOn.GetSize() == 1) d.FillFromFeature(actOn.GetAt(0), false);
    if (actOn.GetSize() > 1) d.FillFromFeature(actOn.GetAt(0), true);
    // The uniform box is written only when the user changed what the dialog showed:
    // several targets keep their own kind otherwise.
    const int shownUniform = d.m_uniform;
    if (d.DoModal() != IDOK) return 0;
    // Cleared only after OK, so a cancel keeps the earlier replacement. What is not set below
    // stays at 7, the reference entity among it.
    ResetReplacementModel(replacement);
    modKvScale* r = AdapterOf<modKvScale>(replacement);
    const long about = ScaleAboutFromChoice(d.m_scaleAbout);
    // Code 2 is left unset just like no choice: entry 3 gives 2 with condition 7, entry 2 gives 1
    // with condition 3.
    r->SetScaleAbout(modParam<long>(about, about == -1 || about == 2 ? 7 : 3));
    const bool uniform = d.m_uniform != 0;
    r->SetUniform(modParam<bool>(uniform, d.m_uniform != shownUniform ? 3 : 7));
    // An empty box leaves the factors unset; a box holding 2.0 sets all three to 2.0.
    const modParam<double> factor(d.m_uniformFactor, d.m_uniformEdit.IsEmpty() ? 7 : 3);
    r->SetFactor1(factor);
    r->SetFactor2(factor);
    r->SetFactor3(factor);
    // These overwrite the shared factor axis by axis: boxes with 1.5, nothing and 2 set the first
    // and third factors and leave the second at 7.
    if (!uniform) {
        r->SetFactor1(modParam<double>(d.m_factor1, d.m_factor1Edit.IsEmpty() ? 7 : 3));
        r->SetFactor2(modParam<double>(d.m_factor2, d.m_factor2Edit.IsEmpty() ? 7 : 3));
        r->SetFactor3(modParam<double>(d.m_factor3, d.m_factor3Edit.IsEmpty() ? 7 : 3));
    }
    return 1;
}

bool nrScaleList::FindStep(modFeature** cursor, modFeature** match, bool includeSuppressed,
                           bool includeUnsuppressed, bool next) {
    nrResourceGuard guard;
    // The walk runs under the original resources, and the add-in's are selected again before the
    // result is returned.
    nrResourceGuard::UseOriginalResources();
    NRFpArray<modFeature*> criteria;
    if (findDialog->m_uniform) criteria.Add(uniformCriteria);
    if (findDialog->m_nonUniform) criteria.Add(axisCriteria);
    CFeatureFinder<modScale> finder;
    // The finder takes match before cursor, the reverse of this method's order; both have the same
    // type, so the compiler would accept a swap.
    const bool matched =
        finder.FindStep(criteria, match, cursor, includeSuppressed, includeUnsuppressed, next);
    nrResourceGuard::UseAddinResources();
    return matched;
}

bool nrScaleList::FindFirst(modFeature** cursor, modFeature** match, bool includeSuppressed,
                            bool includeUnsuppressed) {
    return FindStep(cursor, match, includeSuppressed, includeUnsuppressed, false);
}

bool nrScaleList::FindNext(modFeature** cursor, modFeature** match, bool includeSuppressed,
                           bool includeUnsuppressed) {
    return FindStep(cursor, match, includeSuppressed, includeUnsuppressed, true);
}

void nrScaleList::Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) {
    RunFindWalks([&] {
        // The pointers arrive as match, cursor and are passed on as cursor, match. The results of
        // the calls are dropped, so the walk learns of a match only through these pointers.
        return WalkFound(list, [&](modFeature** match, modFeature** cursor, bool next) {
            if (next)
                FindNext(cursor, match, includeSuppressed, includeUnsuppressed);
            else
                FindFirst(cursor, match, includeSuppressed, includeUnsuppressed);
        });
    });
}

void nrScaleList::ModifySelected(CListCtrl* list) {
    RunModify<modScale>(list, false);
}

void nrScaleList::ModifyAll(CListCtrl* list) {
    RunModify<modScale>(list, true);
}

void nrScaleList::SetUpColumns(CListCtrl* list) {
    nrResourceGuard guard;
    static const int kTitles[7] = {2711, 2909, 2910, 2911, 2912, 2913, 2712};
    CString titles[7];
    for (int i = 0; i < 7; ++i)
        titles[i] = LoadResString(kTitles[i]);
    InsertColumns(list, titles, 7);
}

void nrScaleList::ShowFeatureRow(CListCtrl* list, modFeature* model, int row, int mode) {
    modKvScale* s = AdapterOf<modKvScale>(model);
    if (!s || !ActiveHostDocument()) return;
    nrResourceGuard guard;
    const bool uniform = s->GetUniform().value;
    CString texts[7];
    texts[0] = model->GetName();
    texts[1] = GetScaleAboutText(s->GetScaleAbout().value);
    texts[2] = LoadResString(uniform ? 2890 : 2891);
    texts[3] = FactorText(s->GetFactor1().value);
    // A uniform scale repeats factor 1 in all three factor columns, so whatever its model holds
    // for factors 2 and 3 is not shown.
    texts[4] = uniform ? texts[3] : FactorText(s->GetFactor2().value);
    texts[5] = uniform ? texts[3] : FactorText(s->GetFactor3().value);
    texts[6] = StatusText(model, mode);
    InsertRow(list, texts, 7, row, mode);
}
