/*
 * Holds the parts of the search lists that need no knowledge of the feature type: model ownership,
 * the mapping between rows and models, dialog choices, and the start and row handling of Find and
 * modify runs. A row leads to its model through its item data, an index into found, and AddActOn
 * stores model and row number at the same position of two arrays. BeginModifyRun gives the number
 * of targets, ModifyTargetAt resolves each one and ShowModifyOutcome updates its row. Deleting or
 * handing over found also clears the action arrays, which would otherwise point at models the list
 * no longer owns.
 */
#include "lists/nrFeatureList.h"

#include <cstdlib>

#include "addin/CKvModelDoc.h"
#include "addin/nrResourceGuard.h"
#include "addin/nrqoxApp.h"
#include "addin/nrqoxKvAssemblyDoc.h"
#include "addin/nrqoxPartDoc.h"
#include "model/TextLookup.h"
#include "model/modFeature.h"
#include "mfc/KvFormatChecked.h"

// Without an app object this answers false, so callers take the part branch, where
// ListsWorkPartDoc then gives null.
bool ListsInAssemblyMode() {
    nrqoxApp* app = GetAddinApp();
    return app && app->IsAssemblyMode();
}

nrqoxPartDoc* ListsWorkPartDoc() {
    nrqoxApp* app = GetAddinApp();
    return app ? app->GetWorkPartDoc() : nullptr;
}

// Null also when the active document is not an assembly, because the cast then fails.
nrqoxKvAssemblyDoc* ListsActiveAssemblyDoc() {
    nrqoxApp* app = GetAddinApp();
    return app ? dynamic_cast<nrqoxKvAssemblyDoc*>(app->GetActiveDoc()) : nullptr;
}

// Without a work part the scope counts as active and has nothing to end. When BeginRun refuses,
// m_part is cleared so that the destructor does not end the run already going on there.
nrListRunScope::nrListRunScope() : m_part(ListsWorkPartDoc()) {
    m_active = !m_part || m_part->BeginRun();
    if (!m_active) m_part = nullptr;
}

nrListRunScope::~nrListRunScope() {
    if (m_part) m_part->EndRun();
}

nrFeatureList::nrFeatureList() = default;

nrFeatureList::~nrFeatureList() {
    DeleteFoundFeatures();
    DeleteSimplifyItems();
}

int nrFeatureList::ClearSelection(int, int) {
    if (ListsInAssemblyMode()) {
        nrqoxApp* app = GetAddinApp();
        CKvModelDoc* active = app ? app->GetActiveDoc() : nullptr;
        IKvModelDoc* document = active ? active->GetModelDoc() : nullptr;
        // Any success code counts here, whereas RefreshDocument accepts S_OK alone from Redraw.
        return document && SUCCEEDED(document->ClearSelection()) ? 1 : 0;
    }
    nrqoxPartDoc* part = ListsWorkPartDoc();
    return part && part->ClearSelection() ? 1 : 0;
}

int nrFeatureList::IsModifyNeeded(modFeature*, modFeature*) {
    return 1;
}

int nrFeatureList::RefreshDocument(int) {
    if (ListsInAssemblyMode()) {
        nrqoxApp* app = GetAddinApp();
        CKvModelDoc* active = app ? app->GetActiveDoc() : nullptr;
        IKvModelDoc* document = active ? active->GetModelDoc() : nullptr;
        return document && document->Redraw() == S_OK ? 1 : 0;
    }
    nrqoxPartDoc* part = ListsWorkPartDoc();
    return part && part->RefreshDocument() ? 1 : 0;
}

int nrFeatureList::PassesListCriteria(modFeature*) {
    return 1;
}

void nrFeatureList::ResetActionArrays() {
    actOn.RemoveAll();
    selectedRows.RemoveAll();
}

void nrFeatureList::DeleteFoundFeatures() {
    // A model entered twice would be deleted twice, so duplicates go first.
    found.RemoveDuplicates();
    for (int i = 0; i < found.GetSize(); ++i) {
        delete found.GetAt(i);
        *found.ElementAt(i) = nullptr;
    }
    found.RemoveAll();
    // The items to act on pointed into found.
    ResetActionArrays();
}

// The self check matters: appending a list to itself and then emptying it would lose the models
// undeleted. Models land behind those the receiver already holds, so with 3 there, index 0 here
// becomes 3 and old item data no longer fits.
void nrFeatureList::HandOverTo(nrFeatureList* receiver) {
    if (!receiver || receiver == this) return;
    receiver->found.Append(found);
    receiver->simplifyItems.Append(simplifyItems);
    found.RemoveAll();
    simplifyItems.RemoveAll();
    ResetActionArrays();
}

// Both arrays grow together or not at all, which keeps actOn and selectedRows paired by position.
// A row without a valid found index is ignored.
void nrFeatureList::AddActOn(CListCtrl* list, int row) {
    const int index = FoundIndexOfRow(list, row);
    if (index < 0 || index >= found.GetSize()) return;
    actOn.Add(found.GetAt(index));
    selectedRows.Add(row);
}

// Choice 0 sets condition 0 and leaves the value alone; 1 stores false and 2 stores true, both
// with condition 3. Any other choice changes nothing.
void nrFeatureList::SetFindBoolCondition(modParam<bool>* parameter, int choice) {
    if (!parameter) return;
    if (choice == 0) {
        parameter->condition = 0;
    } else if (choice == 1 || choice == 2) {
        parameter->value = choice == 2;
        parameter->condition = 3;
    }
}

// Differs from the find variant only for choice 0, which sets condition 7 here.
void nrFeatureList::SetModifyBoolCondition(modParam<bool>* parameter, int choice) {
    if (!parameter) return;
    if (choice == 0) {
        parameter->condition = 7;
    } else if (choice == 1 || choice == 2) {
        parameter->value = choice == 2;
        parameter->condition = 3;
    }
}

namespace {
// The command pages' feature-type texts, in the order of the callers' code tables.
const int kTypeTextIds[24] = {2797, 2798, 2799, 2800, 2801, 2802, 2803, 2804, 2805, 2806, 2807, 2921,
                              2922, 2923, 2924, 2808, 2900, 2903, 2885, 2884, 2974, 2870, 2873, 2879};
} // namespace

// The first equal text wins; `codes` must have 24 entries, since its length is not checked.
void nrFeatureList::FeatureCodeFromTypeText(const CString& text, const int* codes, int* code) {
    if (!codes || !code) return;
    for (int i = 0; i < 24; ++i) {
        if (LoadResString(kTypeTextIds[i]) == text) {
            *code = codes[i];
            return;
        }
    }
}

// Compares instead of subtracting, as 2147483647 minus -1 would overflow an int.
int nrFeatureList::CompareIntsAscending(const void* a, const void* b) {
    const int x = *static_cast<const int*>(a);
    const int y = *static_cast<const int*>(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

// Without a control the row comes back unchecked, and item data is not checked against found
// either, so callers test the range themselves.
int nrFeatureList::FoundIndexOfRow(CListCtrl* list, int row) const {
    if (!list) return row;
    if (row < 0 || row >= list->GetItemCount()) return -1;
    return static_cast<int>(list->GetItemData(row));
}

int nrFeatureList::CountBySuppressState(CListCtrl* list, int mode, bool suppressed) {
    if (mode != 1 && mode != 2) return 0;
    const NRFpArray<modFeature*> targets = mode == 1 ? actOn : found;
    const bool assembly = ListsInAssemblyMode();
    nrqoxKvAssemblyDoc* assemblyDoc = assembly ? ListsActiveAssemblyDoc() : nullptr;
    int suppressedCount = 0;
    int unsuppressedCount = 0;
    for (int i = 0; i < targets.GetSize(); ++i) {
        modFeature* target = targets.GetAt(i);
        if (!target) continue;
        if (assembly) {
            // Component names and configurations are looked up by found index. In mode 2 that is i
            // itself; in mode 1 it comes from the selected row, so a first selected row 5 with
            // item data 2 gives key 2, not 0.
            int key = i;
            if (mode == 1) key = i < selectedRows.GetSize() ? FoundIndexOfRow(list, selectedRows.GetAt(i)) : -1;
            const CString path = assemblyDoc ? assemblyDoc->GetCandidateComponentName(key) : CString();
            const CString configuration = assemblyDoc ? assemblyDoc->GetCandidateConfiguration(key) : CString();
            // The reference obtained here is released only after the target has been given the
            // feature.
            IFeature* feature = target->GetFeatureInComponent(path);
            if (!feature) continue;
            target->SetHostFeature(feature);
            feature->Release();
            target->SetConfigurationName(configuration);
        }
        // Starts as false, so a target whose state is not filled in counts as unsuppressed.
        bool state = false;
        target->IsSuppressed(&state);
        if (state)
            ++suppressedCount;
        else
            ++unsuppressedCount;
    }
    return suppressed ? suppressedCount : unsuppressedCount;
}

// The phase is reported before the cancel poll, so a cancelled start has still been announced.
bool nrFeatureList::StartFind() {
    ReportProgress(kProgressBeginFind, -1);
    if (PumpMessagesAndCheckCancel()) return false;
    return !findRunOptions.needsWorkPart || ListsWorkPartDoc();
}

int nrFeatureList::BeginModifyRun(CListCtrl* list, bool all) {
    ReportProgress(kProgressBeginModify, -1);
    // Mode 2 counts all of found, mode 1 the chosen items. In an assembly this call also re-binds
    // the targets to their component features. The warning only informs; suppressed targets stay
    // in the total.
    const int suppressed = CountBySuppressState(list, all ? 2 : 1, true);
    if (suppressed > 0) {
        nrResourceGuard guard;
        CString text;
        KvFormatChecked(text, LoadResString(2704), L"d", suppressed);
        nrResourceGuard::UseOriginalResources();
        AfxMessageBox(text, MB_ICONINFORMATION);
        nrResourceGuard::UseAddinResources();
    }
    const int count = all ? found.GetSize() : selectedRows.GetSize();
    ReportProgress(kProgressSetTotal, count);
    return count;
}

// For all, i is a row number, so targets follow the displayed order: if row 0 has item data 4, the
// first target is found[4]. For a selection, i is a position in the paired arrays, and past their
// end *row is left unset, so test the result for null before using the row.
modFeature* nrFeatureList::ModifyTargetAt(CListCtrl* list, bool all, int i, int* row) {
    if (all) {
        *row = i;
        const int index = FoundIndexOfRow(list, i);
        return index >= 0 && index < found.GetSize() ? found.GetAt(index) : nullptr;
    }
    if (i >= selectedRows.GetSize() || i >= actOn.GetSize()) return nullptr;
    *row = selectedRows.GetAt(i);
    return actOn.GetAt(i);
}

// Keep leaves before the row is touched and before anything is counted. Rewrite shows the modified
// status without adding a result; the extrude lists use it for targets that matched in neither
// direction.
void nrFeatureList::ShowModifyOutcome(CListCtrl* list, modFeature* target, int row, nrModifyResult result,
                                      nrRowOnSuccess onSuccess) {
    if (result == nrModifyResult::Modified) {
        if (onSuccess == nrRowOnSuccess::Keep) return;
        ShowFeatureRow(list, target, row, kRowModified);
        if (onSuccess == nrRowOnSuccess::RewriteAndCount) ReportProgress(kProgressAddResult, -1);
    } else if (result == nrModifyResult::RestoreFailed) {
        // The model was read again from the host: show what the host holds now.
        ShowFeatureRow(list, target, row, kRowRefreshed);
    }
}
