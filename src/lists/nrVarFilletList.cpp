/*
 * Runs the find page, the modify page, the rows and the modify run of the variable fillet list.
 * The find page copies its choices into the criteria, while rows and modifications read the two
 * radius conditions from the find dialog again and so follow what it holds at that moment. The
 * modify page fills the replacement, which ModifyStep then applies to a temporary copy of the
 * target, item by item. Condition 3 marks a value to test or write, 0 one that is not asked for
 * and 7 one the user left alone.
 */
#include "lists/nrVarFilletList.h"

#include <memory>
#include <utility>

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvVariableFillet.h"
#include "addin/nrResourceGuard.h"
#include "lists/nrFilletListSupport.h"
#include "lists/nrListConditions.h"
#include "model/TextLookup.h"
#include "model/modVariableFillet.h"
#include "ui/dialogs/kvUIDialogRules.h"
#include "ui/dialogs/kvUIVariableFillet.h"

namespace {

// Differences up to this size do not replace a row's largest or smallest radius.
constexpr double kNearRadius = 1e-9;

// Item i's two end radii; false when the host gave either end no entry (such an
// item takes no part in rows or modifications).
bool ItemEnds(modKvVariableFillet* f, int i, modParam<double>* start, modParam<double>* end) {
    *start = f->GetParam4At(i);
    *end = f->GetParam5At(i);
    return !IsMissingListEntry(*start) && !IsMissingListEntry(*end);
}

// The ends are ordered first, so an item of 2 and 5 tests the larger condition against 5 and the
// smaller against 2, whichever end holds which. Both tests must answer above 0.
bool ItemMeets(const modParam<double>& larger, const modParam<double>& smaller, double start, double end) {
    const double big = end > start ? end : start;
    const double small = end > start ? start : end;
    return TestConditionDouble(larger, modParam<double>(big, 3)) > 0 &&
           TestConditionDouble(smaller, modParam<double>(small, 3)) > 0;
}

} // namespace

void ResetVariableFilletParameters(modFeature* model) {
    modKvVariableFillet* f = AdapterOf<modKvVariableFillet>(model);
    if (!f) return;
    f->SetValueCount(modParam<long>(0, 0));
    // The count is set before the ends are written at index 0; both dialog pages keep the same
    // order.
    f->SetRadiusPointCount(modParam<int>(1, 0));
    f->SetParam2(modParam<int>(0, 0));
    f->SetParam7(modParam<bool>(false, 0));
    f->SetParam4At(0, modParam<double>(0.0, 1));
    f->SetParam5At(0, modParam<double>(0.0, 1));
    f->SetParam3(modParam<int>(1, 0));
}

nrVarFilletList::nrVarFilletList() : nrModelDialogList(ResetVariableFilletParameters) {
    findRunOptions.endsWhenCancelledFirst = true;
}

nrVarFilletList::~nrVarFilletList() = default;

// Read from the dialog on each call, not from the criteria, so rows and modify runs see the same
// condition as long as the dialog is unchanged.
modParam<double> nrVarFilletList::FindLargerCondition() const {
    return modParam<double>(findDialog->m_maximum,
                            ConditionFromComparisonChoice(findDialog->m_compareModeMaximum));
}

modParam<double> nrVarFilletList::FindSmallerCondition() const {
    return modParam<double>(findDialog->m_minimum,
                            ConditionFromComparisonChoice(findDialog->m_compareModeMinimum));
}

int nrVarFilletList::ReadFindPage(int) {
    nrResourceGuard guard;
    if (findDialog->DoModal() != IDOK) return 0;
    const kvUIVariableFillet& d = *findDialog;
    modKvVariableFillet* c = AdapterOf<modKvVariableFillet>(criteria);
    // Choice 0 asks nothing (condition 0); any other choice is one above its code, so choice 2
    // looks for code 1.
    c->SetParam2(modParam<int>(d.m_optionCode - 1, d.m_optionCode == 0 ? 0 : 3));
    c->SetParam7(FilletChoiceFlag(d.m_param7, 0));
    c->SetRadiusPointCount(modParam<int>(1, 0));
    c->SetParam4At(0, FindLargerCondition());
    c->SetParam5At(0, FindSmallerCondition());
    c->SetParam3(modParam<int>(d.m_param3 - 1, d.m_param3 == 0 ? 0 : 3));
    return 1;
}

int nrVarFilletList::ReadModifyPage(int, nrFeatureList* list) {
    nrResourceGuard guard;
    // A null list or one of another kind gives a null cast, and this list's own dialog is then
    // used.
    auto* shown = dynamic_cast<nrVarFilletList*>(list);
    if (!shown) shown = this;
    if (actOn.GetSize() == 1) modifyDialog->FillFromFeature(actOn.GetAt(0), false);
    if (actOn.GetSize() > 1) modifyDialog->FillFromFeature(actOn.GetAt(0), true);
    kvUIVariableFillet& d = *shown->modifyDialog;
    // The transition code is written only when the user changed what the dialog showed.
    const int shownOption = d.m_optionCode;
    // Cancelling leaves the replacement untouched. The shown code has to be read before this call,
    // because the user's choice lands in the same field.
    if (d.DoModal() != IDOK) return 0;
    modKvVariableFillet* r = AdapterOf<modKvVariableFillet>(replacement);
    r->SetRadiusPointCount(modParam<int>(1, 3));
    r->SetParam4At(0, modParam<double>(d.m_maximum, d.m_maximumChanged ? 3 : 7));
    r->SetParam5At(0, modParam<double>(d.m_minimum, d.m_minimumChanged ? 3 : 7));
    r->SetParam2(modParam<int>(d.m_optionCode, d.m_optionCode != shownOption ? 3 : 7));
    r->SetParam7(FilletChoiceFlag(d.m_param7, 7));
    r->SetParam3(modParam<int>(d.m_param3 - 1, d.m_param3 == 0 ? 7 : 3));
    return 1;
}

void nrVarFilletList::Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) {
    RunFind<modVariableFillet, nrFilletSearchScope>(list, includeSuppressed, includeUnsuppressed);
}

void nrVarFilletList::SetUpColumns(CListCtrl* list) {
    nrResourceGuard guard;
    // The order must match the texts array in ShowFeatureRow, which fills the same eight columns.
    static const int kTitles[8] = {2711, 2716, 2713, 2714, 2734, 3006, 3058, 2712};
    CString titles[8];
    for (int i = 0; i < 8; ++i)
        titles[i] = LoadResString(kTitles[i]);
    InsertColumns(list, titles, 8);
}

void nrVarFilletList::ShowFeatureRow(CListCtrl* list, modFeature* model, int row, int mode) {
    modKvVariableFillet* f = AdapterOf<modKvVariableFillet>(model);
    if (!f) return;
    nrResourceGuard guard;
    nrRowFormat& format = RowFormat();
    const modParam<double> larger = FindLargerCondition(), smaller = FindSmallerCondition();
    CString texts[8];
    texts[0] = model->GetName();
    texts[1] = format.Text(2768);
    // These dashes stay when no item meets the conditions.
    texts[2] = texts[3] = texts[4] = L"-";
    const int n = f->GetParam1().value;
    // The start values lie outside the expected radii, so the first item with entries sets both.
    double largest = -1.0, smallest = 1e7;
    int meeting = 0;
    for (int i = 0; i < n; ++i) {
        modParam<double> s(0.0, 0), e(0.0, 0);
        if (!ItemEnds(f, i, &s, &e)) continue;
        for (double value : {s.value, e.value}) {
            if (value > largest + kNearRadius) largest = value;
            if (value < smallest - kNearRadius) smallest = value;
        }
        if (ItemMeets(larger, smaller, s.value, e.value)) ++meeting;
    }
    // The two radii span all items with entries, not just the meeting ones: with items 2 to 5 and
    // 3 to 3, of which only the second meets, the row shows 5, 2 and "1 / 2".
    if (meeting > 0) {
        texts[2] = format.Text(2770) + format.Length(largest);
        texts[3] = format.Text(2771) + format.Length(smallest);
        texts[4].Format(L"%d / %d", meeting, n);
    }
    texts[5] = format.YesNo(f->GetParam7().value);
    texts[6] = format.Text(f->GetParam3().value == 0 ? 3015 : 3057);
    texts[7] = RowStatusText(model, mode);
    InsertRow(list, texts, 8, row, mode);
}

void nrVarFilletList::ModifyFeatures(CListCtrl* list, bool all) {
    RunModify<modVariableFillet>(list, all, [this](modFeature* target) { return ModifyStep(target); });
}

nrModifyStep nrVarFilletList::ModifyStep(modFeature* target) {
    modKvVariableFillet* r = AdapterOf<modKvVariableFillet>(replacement);
    const modParam<double> larger = FindLargerCondition(), smaller = FindSmallerCondition();
    // All changes go to this copy; the target itself is not written here.
    std::unique_ptr<modVariableFillet> temporary = TemporaryCopyOf<modVariableFillet>(target);
    modKvVariableFillet* m = AdapterOf<modKvVariableFillet>(temporary.get());
    m->SetParam2(r->GetParam2());
    m->SetParam7(r->GetParam7());
    m->SetParam3(r->GetParam3());
    bool changed = false;
    const int items = m->GetParam1().value;
    for (int j = 0; j < items; ++j) {
        modParam<double> s(0.0, 0), e(0.0, 0);
        // The test uses the item's own radii, so it has to come before they are overwritten below.
        if (!ItemEnds(m, j, &s, &e) || !ItemMeets(larger, smaller, s.value, e.value)) continue;
        changed = true;
        // The first replacement radius goes to the end that holds the larger one.
        const bool endLarger = e.value > s.value;
        // With replacement radii 6 and 1, an item of 2 and 5 becomes 1 and 6, and one of 5 and 2
        // becomes 6 and 1. Equal ends give the start the first radius.
        m->SetParam4At(j, endLarger ? r->GetParam5At(0) : r->GetParam4At(0));
        m->SetParam5At(j, endLarger ? r->GetParam4At(0) : r->GetParam5At(0));
    }
    // The copy is handed over either way, so the codes and the flag are passed on even when no
    // item met the conditions; only the row handling differs. The pointer m must not be used after
    // the move.
    return nrModifyStep::WriteTemporary(std::move(temporary), items > 0 && changed ? nrRowOnSuccess::RewriteAndCount
                                                                                   : nrRowOnSuccess::Keep);
}
