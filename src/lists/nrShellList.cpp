/*
 * Fills the shell list's criteria and replacement from its dialogs, shows shells as rows and
 * builds the changed copies for a modify run. ReadFindPage sets up the criteria that Find searches
 * by; ReadModifyPage sets up the replacement before ModifyFeatures passes its targets to
 * ModifyStep. Rows and modify steps do not take the thickness criterion from the criteria model:
 * both read the find dialog again through FindThicknessCondition, so the dialog's fields must
 * still hold the values of the search when they run.
 */
#include "lists/nrShellList.h"

#include <memory>
#include <utility>

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvShell.h"
#include "addin/nrResourceGuard.h"
#include "lists/nrListConditions.h"
#include "model/TextLookup.h"
#include "model/modShell.h"
#include "ui/dialogs/kvUIDialogRules.h"
#include "ui/dialogs/kvuishell.h"
#include "ui/dialogs/nrKvLengthUnit.h"

namespace {

// A thickness has to pass the current largest or smallest by more than this to replace it, so
// rounding noise does not.
constexpr double kNearThickness = 1e-9;

} // namespace

// Indexes 0 and 2 both give false, so a caller with a third choice must tell them apart by the
// condition: ReadFindPage gives index 2 condition 0.
bool BoolFromChoiceIndex(int index) {
    return index == 1;
}

CString GetYesNoText(int value) {
    if (value == 0) return LoadResString(2919);
    if (value == 1) return LoadResString(2920);
    return CString();
}

void ResetShellParameters(modFeature* model) {
    modKvShell* s = AdapterOf<modKvShell>(model);
    if (!s) return;
    s->SetHasFaceThicknesses(modParam<int>(0, 0));
    s->SetThickness(modParam<double>(0.0, 5));
    s->SetParam2(modParam<bool>(false, 0));
    s->SetParam3(modParam<long>(0, 0));
    s->SetParam4(modParam<long>(0, 0));
}

nrShellList::nrShellList() : nrModelDialogList(ResetShellParameters) {
    // The phase ends also when a cancel came before the walk: nothing was found then.
    findRunOptions.endsWhenCancelledFirst = true;
}

nrShellList::~nrShellList() = default;

modParam<double> nrShellList::FindThicknessCondition() const {
    return modParam<double>(findDialog->m_thickness,
                            ConditionFromComparisonChoice(findDialog->m_compareModeThickness));
}

int nrShellList::ReadFindPage(int) {
    nrResourceGuard guard;
    if (findDialog->DoModal() != IDOK) return 0;
    modKvShell* c = AdapterOf<modKvShell>(criteria);
    c->SetThickness(FindThicknessCondition());
    const int choice = findDialog->m_outward;
    c->SetParam2(modParam<bool>(BoolFromChoiceIndex(choice), choice == 2 ? 0 : 3));
    c->SetParam3(modParam<long>(0, 0));
    c->SetParam4(modParam<long>(0, 0));
    return 1;
}

// A cancel returns 0 before replacement is touched. A null list, or one of another type, falls
// back to this list's own dialog.
int nrShellList::ReadModifyPage(int, nrFeatureList* list) {
    nrResourceGuard guard;
    auto* shown = dynamic_cast<nrShellList*>(list);
    if (!shown) shown = this;
    if (actOn.GetSize() == 1) modifyDialog->FillFromFeature(actOn.GetAt(0), false);
    if (actOn.GetSize() > 1) modifyDialog->FillFromFeature(actOn.GetAt(0), true);
    kvuiModifyShellParam& d = *shown->modifyDialog;
    if (d.DoModal() != IDOK) return 0;
    modKvShell* r = AdapterOf<modKvShell>(replacement);
    // Condition 3 carries a new value and 7 marks one to leave alone. ModifyStep also uses
    // m_thickness for the face thicknesses, so the field can matter even when the shell's own
    // thickness gets 7.
    r->SetThickness(modParam<double>(d.m_thickness, d.m_changeThickness ? 3 : 7));
    r->SetParam2(modParam<bool>(BoolFromChoiceIndex(d.m_outward), d.m_modifyOutward ? 3 : 7));
    return 1;
}

void nrShellList::Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) {
    RunFind<modShell>(list, includeSuppressed, includeUnsuppressed);
}

void nrShellList::SetUpColumns(CListCtrl* list) {
    if (!list || !list->GetHeaderCtrl()) return;
    nrResourceGuard guard;
    // Deleting column 0 moves the others down, so the same index is deleted once per column.
    for (int i = list->GetHeaderCtrl()->GetItemCount(); i > 0; --i)
        list->DeleteColumn(0);
    static const int kTitles[7] = {2711, 2917, 2719, 2713, 2714, 2734, 2712};
    CRect window;
    list->GetWindowRect(&window);
    // Integer division: a window 705 pixels wide gives columns of 100 and leaves 5 pixels over.
    const int width = window.Width() / 7;
    for (int i = 0; i < 7; ++i)
        list->InsertColumn(i, LoadResString(kTitles[i]), LVCFMT_LEFT, width, i);
}

void nrShellList::ShowFeatureRow(CListCtrl* list, modFeature* model, int row, int mode) {
    modKvShell* s = AdapterOf<modKvShell>(model);
    if (!s) return;
    nrResourceGuard guard;
    nrKvLengthUnit length(ActiveHostDocument());
    const modParam<double> condition = FindThicknessCondition();
    CString texts[7];
    texts[0] = model->GetName();
    texts[1] = length.ValueToText(s->GetThickness().value, true, false);
    texts[2] = GetYesNoText(s->GetParam2().value ? 1 : 0);
    texts[3] = texts[4] = texts[5] = L"-";
    const long n = s->GetParam4().value;
    if (n > 0) {
        // The first value read replaces both starts as long as it lies between them; reading 2 and
        // then 5 ends with largest 5 and smallest 2.
        double largest = -1.0, smallest = 1e7;
        int hits = 0, read = 0;
        for (int j = 0; j < n; ++j) {
            const modParam<double> t = s->GetParam5At(j);
            // A face thickness the host did not give takes no part.
            if (IsMissingListEntry(t)) continue;
            ++read;
            if (t.value > largest + kNearThickness) largest = t.value;
            if (t.value < smallest - kNearThickness) smallest = t.value;
            if (TestConditionDouble(condition, t) != 0) ++hits;
        }
        // When nothing could be read the dashes stay, or the row would show the start values -1
        // and 1e7.
        if (read) {
            texts[3] = LoadResString(2914) + length.ValueToText(largest, true, false);
            texts[4] = LoadResString(2915) + length.ValueToText(smallest, true, false);
        }
        // n includes the missing entries: four faces, one missing and two meeting the criterion,
        // give 2 / 4.
        texts[5].Format(L"%d / %ld", hits, n);
    }
    texts[6] = StatusText(model, mode);
    // Rows are written here: a repeated name gets a row of its own.
    m_lastRowInserted = false;
    // Without a control nothing is drawn, yet a new row still counts as inserted.
    if (!list) {
        m_lastRowInserted = mode == kRowNew;
        return;
    }
    if (mode == kRowNew) {
        const int item = list->InsertItem(row, texts[0]);
        // A failed insert leaves m_lastRowInserted false.
        if (item < 0) return;
        for (int i = 1; i < 7; ++i)
            list->SetItemText(item, i, texts[i]);
        list->SetItemData(item, static_cast<DWORD_PTR>(row));
        m_lastRowInserted = true;
    } else {
        for (int i = 0; i < 7; ++i)
            list->SetItemText(row, i, texts[i]);
    }
    list->Invalidate(TRUE);
    list->UpdateWindow();
}

void nrShellList::ModifyFeatures(CListCtrl* list, bool all) {
    RunModify<modShell>(list, all, [this](modFeature* target) { return ModifyStep(target); });
}

nrModifyStep nrShellList::ModifyStep(modFeature* target) {
    if (!AdapterOf<modKvShell>(target)) return nrModifyStep::Skip();
    modKvShell* r = AdapterOf<modKvShell>(replacement);
    const kvuiModifyShellParam& d = *modifyDialog;
    const modParam<double> condition = FindThicknessCondition();
    std::unique_ptr<modShell> temporary = TemporaryCopyOf<modShell>(target);
    modKvShell* m = AdapterOf<modKvShell>(temporary.get());
    // Copied without a test, because the value already carries condition 7 when the dialog leaves
    // it alone.
    m->SetParam2(r->GetParam2());
    bool changed = false;
    const long faces = m->GetParam4().value;
    // The write puts face thicknesses back only when the host gave them all: a
    // shell missing one keeps them as read, so its row shows what the host holds.
    if (faces > 0 && d.m_changeFaceThickness && m->GetParam5Count() == faces) {
        // With a criterion that 2 meets and 3 does not, faces of 2, 3 and 2 and a new thickness of
        // 4 become 4, 3 and 4.
        for (int j = 0; j < faces; ++j) {
            const modParam<double> t = m->GetParam5At(j);
            if (TestConditionDouble(condition, t) == 0) continue;
            m->SetParam5At(j, modParam<double>(d.m_thickness, 3));
            changed = true;
        }
    }
    if (d.m_changeThickness) {
        m->SetThickness(r->GetThickness());
        changed = true;
    }
    if (d.m_modifyOutward) changed = true;
    // A copy without changes is handed over as well; changed decides only what happens to the row.
    // The copy is given up here, so m must not be used afterwards.
    return nrModifyStep::WriteTemporary(std::move(temporary),
                                        changed ? nrRowOnSuccess::RewriteAndCount : nrRowOnSuccess::Keep);
}
