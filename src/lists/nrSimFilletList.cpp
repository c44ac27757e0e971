/*
 * Searches, lists and modifies fillets whose kind decides which values count. ReadFindPage and
 * ReadModifyPage turn the dialogs into the criteria and replacement models and switch off, by
 * condition, values that do not belong to the chosen kind. ModifyStep then compares the
 * replacement's kind with the target's before it copies kind-bound values into a temporary fillet.
 * Rows and modify steps take the radius criterion straight from the find dialog through
 * FindRadiusCondition, so that dialog must keep its values between the search and the modify run.
 */
#include "lists/nrSimFilletList.h"

#include <memory>
#include <utility>

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvFillet.h"
#include "addin/nrResourceGuard.h"
#include "lists/nrFilletListSupport.h"
#include "lists/nrListConditions.h"
#include "model/TextLookup.h"
#include "model/modFillet.h"
#include "ui/dialogs/kvUIDialogRules.h"
#include "ui/dialogs/kvUISimpleFillet.h"

namespace {

// Radii closer together than this count as equal when the row looks for the largest and smallest.
constexpr double kNear = 1e-9;

} // namespace

void ResetFilletParameters(modFeature* model) {
    modKvFillet* f = AdapterOf<modKvFillet>(model);
    if (!f) return;
    f->SetFilletType(modParam<int>(0, 0));
    f->SetRadiusCount(modParam<int>(0, 0));
    f->SetParam3(modParam<int>(0, 0));
    f->SetRadius(modParam<double>(0.0, 5));
    f->SetMultiRadius(modParam<bool>(false, 0));
    f->SetParam7(modParam<bool>(false, 0));
    f->SetParam8(modParam<bool>(false, 0));
    f->SetParam9(modParam<bool>(false, 0));
    f->SetParam10(modParam<bool>(false, 0));
    f->SetParam11(modParam<bool>(false, 0));
    f->SetParam12(modParam<long>(0, 0));
}

// Rewrites its argument, so it must run once per choice: 1 becomes 0, and a second call would turn
// that 0 into -1. Both page readers therefore convert a local copy and leave the dialog's field as
// it was.
void FilletKindFromChoice(int& choice) {
    switch (choice) {
    case 0:
        choice = -1;
        break;
    case 1:
        choice = 0;
        break;
    default:
        break; // 2 and 3 are the host's codes already
    }
}

nrSimFilletList::nrSimFilletList() : nrModelDialogList(ResetFilletParameters) {
    findRunOptions.endsWhenCancelledFirst = true;
    modifyRunOptions.cancelPoll = nrCancelPoll::BeforeRow;
}

nrSimFilletList::~nrSimFilletList() = default;

// Knows nothing of the kind: ReadFindPage itself drops the condition for kind 3.
modParam<double> nrSimFilletList::FindRadiusCondition() const {
    return modParam<double>(findDialog->m_radius, ConditionFromComparisonChoice(findDialog->m_compareMode));
}

int nrSimFilletList::ReadFindPage(int) {
    nrResourceGuard guard;
    if (findDialog->DoModal() != IDOK) return 0;
    const kvUISimpleFillet& d = *findDialog;
    int kind = d.m_kindChoice;
    FilletKindFromChoice(kind);
    modParam<double> radius = FindRadiusCondition();
    if (kind == 3) radius.condition = 0;
    // Choice 0 means no selection and the codes start at choice 1, so choice 1 looks for 0 and
    // choice 2 for 1. The -1 that choice 0 yields loses its condition on the next line.
    modParam<int> param3(d.m_optionCode - 1, 3);
    if (d.m_optionCode == 0 || kind == 2 || kind == 3) param3.condition = 0;
    modParam<bool> flag9 = FilletChoiceFlag(d.m_param9, 0), flag8 = FilletChoiceFlag(d.m_param8, 0);
    modParam<bool> flag10 = FilletChoiceFlag(d.m_param10, 0), flag11 = FilletChoiceFlag(d.m_param11, 0);
    // Flags 8 and 9 count for kind 0 only, and 10 and 11 for kind 2 only. With any kind allowed
    // (-1) both pairs are dropped.
    if (kind != 0) flag9.condition = flag8.condition = 0;
    if (kind != 2) flag10.condition = flag11.condition = 0;
    modKvFillet* c = AdapterOf<modKvFillet>(criteria);
    c->SetRadius(radius);
    c->SetParam3(param3);
    c->SetParam7(FilletChoiceFlag(d.m_param7, 0));
    c->SetParam9(flag9);
    c->SetParam8(flag8);
    c->SetParam10(flag10);
    c->SetParam11(flag11);
    // The -1 for any kind is not a value to compare with, so it goes in without a condition.
    c->SetFilletType(modParam<int>(kind, kind == -1 ? 0 : 3));
    c->SetRadiusCount(modParam<int>(0, 0));
    return 1;
}

// Uses the same kind rules as ReadFindPage, but a value that does not apply gets condition 7,
// which keeps the target's own, instead of 0.
int nrSimFilletList::ReadModifyPage(int, nrFeatureList* list) {
    nrResourceGuard guard;
    auto* shown = dynamic_cast<nrSimFilletList*>(list);
    if (!shown) shown = this;
    if (actOn.GetSize() == 1) modifyDialog->FillFromFeature(actOn.GetAt(0), false);
    if (actOn.GetSize() > 1) modifyDialog->FillFromFeature(actOn.GetAt(0), true);
    kvUISimpleFillet& d = *shown->modifyDialog;
    if (d.DoModal() != IDOK) return 0;
    int kind = d.m_kindChoice;
    FilletKindFromChoice(kind);
    // Here the option code is taken as it is and -1 means no choice, unlike the find page, where 0
    // means none and the code is shifted by one.
    modParam<int> param3(d.m_optionCode, 3);
    if (d.m_optionCode == -1 || kind == 2 || kind == 3) param3.condition = 7;
    modParam<bool> flag9 = FilletChoiceFlag(d.m_param9, 7), flag8 = FilletChoiceFlag(d.m_param8, 7);
    modParam<bool> flag10 = FilletChoiceFlag(d.m_param10, 7), flag11 = FilletChoiceFlag(d.m_param11, 7);
    if (kind != 0) flag9.condition = flag8.condition = 7;
    if (kind != 2) flag10.condition = flag11.condition = 7;
    modKvFillet* r = AdapterOf<modKvFillet>(replacement);
    // The kind is never a change to write, hence the 7; ModifyStep reads its value to see which
    // other values fit the target.
    r->SetFilletType(modParam<int>(kind, 7));
    r->SetRadius(modParam<double>(d.m_radius, d.m_radiusChanged ? 3 : 7));
    r->SetParam3(param3);
    r->SetParam7(FilletChoiceFlag(d.m_param7, 7));
    r->SetParam9(flag9);
    r->SetParam8(flag8);
    r->SetParam10(flag10);
    r->SetParam11(flag11);
    return 1;
}

void nrSimFilletList::Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) {
    RunFind<modFillet, nrFilletSearchScope>(list, includeSuppressed, includeUnsuppressed);
}

void nrSimFilletList::SetUpColumns(CListCtrl* list) {
    nrResourceGuard guard;
    // The titles stand in the order of the texts in ShowFeatureRow; a column moved here has to
    // move there too.
    static const int kTitles[7] = {2711, 2716, 2713, 2714, 2734, 3006, 2712};
    CString titles[7];
    for (int i = 0; i < 7; ++i)
        titles[i] = LoadResString(kTitles[i]);
    InsertColumns(list, titles, 7);
}

void nrSimFilletList::ShowFeatureRow(CListCtrl* list, modFeature* model, int row, int mode) {
    modKvFillet* f = AdapterOf<modKvFillet>(model);
    if (!f) return;
    nrResourceGuard guard;
    nrRowFormat& format = RowFormat();
    const modParam<double> condition = FindRadiusCondition();
    const int kind = f->GetFilletType().value;
    CString texts[7];
    texts[0] = model->GetName();
    // Another kind leaves this cell empty.
    if (kind == 0 || kind == 2 || kind == 3)
        texts[1] = format.Text(kind == 0 ? 2767 : kind == 2 ? 2769 : 2994);
    const int n = f->GetRadiusCount().value;
    if (n > 0) {
        // These starts give way to the first radius between them; if no entry can be read, the
        // dashes below keep them out of the row.
        double largest = -1.0, smallest = 1e7;
        int meeting = 0, read = 0;
        for (int i = 0; i < n; ++i) {
            const modParam<double> r = f->GetRadiusAt(i);
            // A missing entry takes no part: it is neither a size nor a match.
            if (IsMissingListEntry(r)) continue;
            ++read;
            if (r.value > largest + kNear) largest = r.value;
            if (r.value < smallest - kNear) smallest = r.value;
            if (TestConditionDouble(condition, r) != 0) ++meeting;
        }
        texts[2] = read ? format.Text(2770) + format.Length(largest) : CString(L"-");
        texts[3] = read ? format.Text(2771) + format.Length(smallest) : CString(L"-");
        // Missing entries still count in n: three entries, one missing and one meeting the
        // condition, give 1 / 3.
        texts[4].Format(L"%d / %d", meeting, n);
    } else if (kind == 3 || (kind == 2 && f->GetParam12().value > 0)) {
        // These fillets have no single radius to show, so a fixed text stands in its place.
        texts[2] = format.Text(2740);
    } else {
        texts[2] = format.Text(2772) + format.Length(f->GetRadius().value);
    }
    texts[5] = format.YesNo(f->GetParam7().value);
    texts[6] = RowStatusText(model, mode);
    InsertRow(list, texts, 7, row, mode);
}

void nrSimFilletList::ModifyFeatures(CListCtrl* list, bool all) {
    RunModify<modFillet>(list, all, [this](modFeature* target) { return ModifyStep(target); });
}

nrModifyStep nrSimFilletList::ModifyStep(modFeature* target) {
    modKvFillet* t = AdapterOf<modKvFillet>(target);
    if (!t) return nrModifyStep::Skip();
    modKvFillet* r = AdapterOf<modKvFillet>(replacement);
    const modParam<double> condition = FindRadiusCondition();
    std::unique_ptr<modFillet> temporary = TemporaryCopyOf<modFillet>(target);
    modKvFillet* m = AdapterOf<modKvFillet>(temporary.get());
    const int tk = t->GetFilletType().value, rk = r->GetFilletType().value;
    // The values are copied only when dialog and target agree on the kind; a mismatch, including
    // any kind (-1), leaves the target's own in the copy.
    if (tk == 0 && rk == 0) {
        m->SetParam3(r->GetParam3());
        m->SetParam9(r->GetParam9());
        m->SetParam8(r->GetParam8());
    }
    // Belongs to no particular kind, so it is copied for all of them.
    m->SetParam7(r->GetParam7());
    if (tk == 2 && rk == 2) {
        m->SetParam10(r->GetParam10());
        m->SetParam11(r->GetParam11());
    }
    // Only the entry branch can turn this off. A fillet without entries, or a kind 3 on either
    // side, keeps it true even when its radius stays the same.
    bool showRow = true;
    if (tk != 3 && rk != 3) {
        const int entries = m->GetRadiusCount().value;
        if (entries > 0) {
            bool changed = false;
            for (int j = 0; j < entries; ++j) {
                const modParam<double> entry = m->GetRadiusAt(j);
                if (IsMissingListEntry(entry) || r->GetRadius().condition == 7) continue;
                if (TestConditionDouble(condition, entry) == 0) continue;
                // With a condition that 2 meets and 3 does not, entries 2, 3, 2 and a new radius
                // of 5 become 5, 3, 5, and the single radius then becomes 5.
                m->SetRadiusAt(j, modParam<double>(r->GetRadius().value, 3));
                changed = true;
            }
            // The single radius follows entry 0; without one it stays as it is.
            const modParam<double> first = m->GetRadiusAt(0);
            if (!IsMissingListEntry(first)) m->SetRadius(modParam<double>(first.value, 3));
            showRow = changed;
        } else {
            // Without entries the find condition is not tested again; the radius goes over with
            // its own condition, 3 for a new value or 7 for none.
            m->SetRadius(r->GetRadius());
        }
    }
    // The copy is written even when no entry changed, since param7 or the flags may differ; only
    // the row is then left alone.
    return nrModifyStep::WriteTemporary(std::move(temporary),
                                        showRow ? nrRowOnSuccess::RewriteAndCount : nrRowOnSuccess::Keep);
}
