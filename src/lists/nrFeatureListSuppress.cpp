// Suppress and unsuppress of nrFeatureList: the targets whose state must change are
// selected in the host, then the host suppresses or unsuppresses the selection once
// (in an assembly once per group of targets in one component).
#include "lists/nrFeatureList.h"

#include <cstdlib>

#include "addin/CKvModelDoc.h"
#include "addin/nrResourceGuard.h"
#include "addin/nrqoxKvAssemblyDoc.h"
#include "addin/nrqoxPartDoc.h"
#include "lists/nrListContext.h"
#include "model/modFeature.h"
#include "ui/sheet/ReportProgress.h"

namespace {

IKvModelDoc* HostDocOf(CKvModelDoc* wrapper) {
    return wrapper ? wrapper->GetModelDoc() : nullptr;
}

// How many objects the host has selected; -1 when it cannot say.
LONG SelectedCount(IKvModelDoc* document) {
    IKvSelectionMgr* manager = nullptr;
    if (FAILED(document->GetSelectionMgr(&manager)) || !manager) return -1;
    LONG count = -1;
    if (FAILED(manager->GetSelectedCount(&count))) count = -1;
    manager->Release();
    return count;
}

// One host call on the document's selection.
void SuppressSelection(IKvModelDoc* document, bool suppress) {
    if (!document) return;
    VARIANT_BOOL done = 0;
    if (suppress)
        document->SuppressSelection(&done);
    else
        document->UnsuppressSelection(&done);
}

bool RunCancelled() {
    return PumpMessagesAndCheckCancel() || g_runCancelled != 0;
}

} // namespace

void nrFeatureList::PrepareSuppress(CListCtrl* list, bool suppress, bool all) {
    SelectTargetFeatures(list, all, suppress);
}

void nrFeatureList::SelectTargetFeatures(CListCtrl*, bool all, bool suppress) {
    nrListRunScope run;
    if (!run.Active()) return;
    nrResourceGuard guard;
    ReportProgress(kProgressBeginSelect, -1);
    actOnAll = all;
    const int count = all ? found.GetSize() : std::min(actOn.GetSize(), selectedRows.GetSize());
    nrqoxPartDoc* part = ListsWorkPartDoc();
    const CString configuration = part ? part->GetActiveConfigName() : CString();
    ReportProgress(kProgressSetTotal, count);
    for (int i = 0; i < count; ++i) {
        ReportProgress(kProgressStep, -1);
        modFeature* target = all ? found.GetAt(i) : actOn.GetAt(i);
        nrResourceGuard::UseOriginalResources();
        if (target) {
            SelectIfStateDiffers(target, suppress);
            target->SetConfigurationName(configuration);
        }
        nrResourceGuard::UseAddinResources();
        if (PumpMessagesAndCheckCancel()) {
            ReportProgress(kProgressEnd, -1);
            // Nothing may be suppressed of a cancelled selection.
            if (!ListsInAssemblyMode() && part) part->ClearSelection();
            return;
        }
    }
    ReportProgress(kProgressEnd, -1);
}

bool nrFeatureList::SelectIfStateDiffers(modFeature* model, bool suppress) {
    if (!model) return false;
    const bool assembly = ListsInAssemblyMode();
    if (assembly) {
        IFeature* feature = model->GetFeatureInComponent(model->GetComponentPath());
        if (!feature) return false;
        model->SetHostFeature(feature);
        feature->Release();
    }
    bool suppressed = false;
    model->IsSuppressed(&suppressed);
    if (suppress == suppressed) return false;
    if (assembly) {
        if (nrqoxKvAssemblyDoc* assemblyDoc = ListsActiveAssemblyDoc())
            assemblyDoc->SelectEntity(1, model->GetHostFeature());
    } else if (nrqoxPartDoc* part = ListsWorkPartDoc()) {
        part->SelectFeature(true, model);
    }
    return true;
}

void nrFeatureList::RunSuppress(bool suppress, CListCtrl* list, bool all) {
    nrListRunScope run;
    if (!run.Active()) return;
    nrResourceGuard guard;
    if (RunCancelled()) return;
    ReportProgress(suppress ? kProgressBeginSuppress : kProgressBeginUnsuppress, -1);
    nrResourceGuard::UseOriginalResources();
    const bool assembly = ListsInAssemblyMode();
    nrqoxPartDoc* part = assembly ? nullptr : ListsWorkPartDoc();
    int before = 0;
    int unsuppressedCells = 0;
    // An assembly run counts the status cells before and after alike.
    if (assembly)
        CountStatusCells(list, 2, &before, &unsuppressedCells);
    else if (part)
        before = part->CountSuppressedFeatures();
    actOnAll = all;
    if (assembly)
        SuppressAssemblyTargets(list, suppress, all);
    else if (part)
        SuppressSelection(part->GetModelDoc(), suppress);
    if (g_runCancelled && part) part->ClearSelection();
    nrResourceGuard::UseAddinResources();
    UpdateStatusColumn(list);
    int after = 0;
    if (assembly)
        CountStatusCells(list, 2, &after, &unsuppressedCells);
    else if (part)
        after = part->CountSuppressedFeatures();
    const int changed = suppress ? after - before : std::abs(before - after);
    for (int i = 0; i < changed; ++i)
        ReportProgress(kProgressAddResult, -1);
    ReportProgress(kProgressEnd, -1);
}

void nrFeatureList::SuppressAssemblyTargets(CListCtrl* list, bool suppress, bool all) {
    nrqoxKvAssemblyDoc* assemblyDoc = ListsActiveAssemblyDoc();
    const int count = all ? found.GetSize() : selectedRows.GetSize();
    if (all && assemblyDoc) assemblyDoc->SetSuppressedCount(suppress ? count : 0);
    ReportProgress(kProgressSetTotal, count);
    NRFpArray<int> indices;
    for (int i = 0; i < count; ++i)
        indices.Add(all ? i : FoundIndexOfRow(list, selectedRows.GetAt(i)));
    if (!all) indices.Sort([](const int* a, const int* b) { return CompareIntsAscending(a, b); });

    IKvModelDoc* host = HostDocOf(assemblyDoc);
    // The rows of one part's instances share a model, so a member takes its row's
    // component path and configuration only when its group is processed: binding them
    // while the next group was gathered re-pointed members still waiting.
    NRFpArray<int> group;
    CString groupPath;
    auto bind = [&](int index) {
        modFeature* target = found.GetAt(index);
        target->SetComponentPath(assemblyDoc ? assemblyDoc->GetCandidateComponentName(index) : CString());
        target->SetConfigurationName(assemblyDoc ? assemblyDoc->GetCandidateConfiguration(index) : CString());
        return target;
    };
    auto processGroup = [&] {
        // The host call acts on the whole selection: it holds this group's members only,
        // not an earlier group's, what the user had selected, nor a component that finding
        // a member selects for a while and the host could not let go. A selection that
        // holds anything else is not acted on, and the group's rows keep their states.
        if (host && SUCCEEDED(host->ClearSelection())) {
            LONG selected = 0;
            for (int m = 0; m < group.GetSize(); ++m)
                selected += SelectIfStateDiffers(bind(group.GetAt(m)), suppress) ? 1 : 0;
            if (SelectedCount(host) == selected) SuppressSelection(host, suppress);
        }
        for (int m = 0; m < group.GetSize(); ++m)
            found.GetAt(group.GetAt(m))->SetHostFeature(nullptr);
        group.RemoveAll();
    };
    for (int i = 0; i < indices.GetSize(); ++i) {
        ReportProgress(kProgressStep, -1);
        const int index = indices.GetAt(i);
        modFeature* target = index >= 0 && index < found.GetSize() ? found.GetAt(index) : nullptr;
        if (target) {
            const CString path = assemblyDoc ? assemblyDoc->GetCandidateComponentName(index) : CString();
            if (group.GetSize() > 0 && path.CompareNoCase(groupPath) != 0) processGroup();
            group.Add(index);
            groupPath = path;
        }
        if (RunCancelled()) return;
    }
    if (group.GetSize() > 0) processGroup();
}
