// The simplification slots of nrFeatureList: the Simplify page's candidates of the
// work part, or of one component's part, as rows. The records come from the automatic
// simplification; a candidate enters simplifyItems, and its model found, only with its
// row (a refused row's record and model are deleted), so found index, record index and
// row key stay in step. The host features the driver hands back are given back after
// the run.
#include "addin/CKvFeatureWalk.h"
#include "addin/ComponentRecord.h"
#include "addin/nrResourceGuard.h"
#include "addin/nrqoxApp.h"
#include "addin/nrqoxKvAssemblyDoc.h"
#include "addin/nrqoxPartDoc.h"
#include "lists/nrFeatureList.h"
#include "model/TextLookup.h"
#include "model/modFeature.h"
#include "simplify/AutoPartSimplification.h"
#include "simplify/CollectSimplifiableFeatures.h"
#include "ui/dialogs/nrKvLengthUnit.h"
#include "ui/sheet/ReportProgress.h"
#include "ui/sheet/SimplifyPageChoices.h"

namespace {

// The Simplify page's choices as the collections take them.
struct SimplifyChoices {
    // With the page closed these defaults stay: no kinds, an empty list, and so 0 for all four
    // sizes, while factor remains -1.
    bool allKinds = false;
    CString typeList;
    double factor = -1.0;
    double fillet = 0.0, chamfer = 0.0, hole = 0.0, extrusion = 0.0;
};

// The index in kTypeNames is the page's entry number. Entry 0 means all kinds and has no name,
// hence the null that the loop skips by starting at 1.
SimplifyChoices ReadChoices(int mode) {
    static const wchar_t* const kTypeNames[] = {nullptr,
                                                L"Fillet,VarFillet,",
                                                L"Chamfer,",
                                                L"SketchHole,HoleWzd,",
                                                L"Boss,Cut,",
                                                L"Revolution,RevCut,"};
    SimplifyChoices c;
    if (SimplifyPageIsOpen()) {
        SimplifyPageUpdateFromControls();
        c.allKinds = IsSimplifyPageKindChecked(0);
        // Mode 0 takes the factor in tenths: 0.5 on the page becomes 5. Other modes take it
        // unchanged.
        c.factor = mode == 0 ? GetSimplifyPageFactor() / 0.1 : GetSimplifyPageFactor();
        // With all kinds checked the list stays empty, and readers must test allKinds first. The
        // limit of 5 keeps the index inside kTypeNames if the page offers more entries.
        if (!c.allKinds)
            for (int entry = 1; entry < GetSimplifyPageKindCount() && entry <= 5; ++entry)
                if (IsSimplifyPageKindChecked(entry)) c.typeList += kTypeNames[entry];
    }
    // A kind that was not chosen gets 0. With entries 1 and 3 checked the list is
    // "Fillet,VarFillet,SketchHole,HoleWzd,", so at a factor of 5 fillet and hole are 5 while
    // chamfer and extrusion are 0.
    auto chosen = [&](const wchar_t* name) { return c.allKinds || c.typeList.Find(name) >= 0 ? c.factor : 0.0; };
    c.fillet = chosen(L"Fillet");
    c.chamfer = chosen(L"Chamfer");
    c.hole = chosen(L"SketchHole");
    c.extrusion = chosen(L"Boss");
    return c;
}

// Deletes the model as well, because deleting a record leaves its model alone (DeleteSimplifyItems
// relies on that). Use it only for records whose model has not entered found, or the model would
// be deleted twice.
void DeleteRecord(nrAPSFeature* record) {
    if (!record) return;
    delete record->GetModel();
    delete record;
}

// Records before from have been handed over or deleted already; they only leave the array. With 10
// records and from 4, records 4 to 9 are deleted.
void DeleteRecords(nrAPSFeatureArray& records, int from) {
    for (int i = from; i < records.GetSize(); ++i)
        DeleteRecord(records.GetAt(i));
    records.RemoveAll();
}

// Runs the chosen collection into `records`; the driver's features are given back.
void Collect(const SimplifyChoices& c, int mode, nrqoxPartDoc* part, bool forList, nrAPSFeatureArray& records) {
    int error = 0;
    // Mode 1 works from the factor and the type list and returns no host features, so there is
    // nothing to give back. The other modes use the four sizes instead.
    if (mode == 1) {
        CollectSimplifiableFeatures(c.factor, c.allKinds, &c.typeList, 0, &records, &error, part);
        return;
    }
    nrHostFeatureArray features;
    // Only the list variant is told which part to work on; the plain one takes no part, so part
    // has no effect there.
    if (forList)
        RunAutoPartSimplificationForList(c.fillet, c.chamfer, c.hole, c.extrusion, 0, part, &error, &features,
                                         &records);
    else
        RunAutoPartSimplification(c.fillet, c.chamfer, c.hole, c.extrusion, 0, &error, &features, &records);
    ReleaseFeatureArray(&features);
}

// A null component or a failed call gives an empty text. SysFreeString accepts null, so the
// failure path needs no test of its own.
CString HostText(IKvComponent* component, HRESULT (IKvComponent::*get)(BSTR*)) {
    BSTR text = nullptr;
    if (!component || FAILED((component->*get)(&text))) {
        SysFreeString(text);
        return CString();
    }
    return TakeHostText(text);
}

// The texts of a candidate's row: its three texts, its value and limit, the status. A
// search by size measures lengths; one by volume measures volumes (cubic length units),
// against the part's volume times the page's factor.
void RowTexts(nrAPSFeature* record, int mode, CString* texts) {
    nrqoxApp* app = GetAddinApp();
    CKvModelDoc* active = app ? app->GetActiveDoc() : nullptr;
    nrKvLengthUnit unit(active ? active->GetModelDoc() : nullptr);
    texts[0] = record->GetFeatureName();
    texts[1] = record->GetTypeText();
    texts[2] = record->GetCaption();
    if (mode == 0) {
        texts[3] = unit.ValueToText(record->GetValue(), true, false);
        texts[4] = unit.ValueToText(record->GetLimit(), true, false);
    } else {
        texts[3] = unit.VolumeToText(record->GetValue(), true);
        // The factor is applied here for display: a limit of 200 at a factor of 0.05 is shown as
        // 10. In mode 0 the limit is shown as the record gives it.
        texts[4] = unit.VolumeToText(record->GetLimit() * GetSimplifyPageFactor(), true);
    }
    // A new candidate starts with the unsuppressed text; its model is not asked.
    texts[5] = LoadResString(3035);
}

} // namespace

// Reports through m_lastRowInserted, cleared first so that a null record counts as refused. The
// caller still owns the record in that case.
void nrFeatureList::AddSimplifyRow(CListCtrl* list, nrAPSFeature* record, int row, int rowMode, int mode) {
    m_lastRowInserted = false;
    if (!record) return;
    nrResourceGuard guard;
    CString texts[6];
    RowTexts(record, mode, texts);
    InsertRow(list, texts, 6, row, rowMode);
}

// The component goes into the first column and the six texts of a part row move one to the right,
// so the array has 7 entries.
void nrFeatureList::AddAssemblySimplifyRow(const CString& component, CListCtrl* list, nrAPSFeature* record, int row,
                                           int rowMode, int mode) {
    m_lastRowInserted = false;
    if (!record) return;
    nrResourceGuard guard;
    CString texts[7];
    texts[0] = component;
    RowTexts(record, mode, texts + 1);
    InsertRow(list, texts, 7, row, rowMode);
}

// Returns the size of simplifyItems, which includes items held before this call, not just those
// added by it. A cancel before the rows are started returns 0 and keeps no record.
int nrFeatureList::CollectSimplifyCandidatesBySize(CListCtrl* list, int, int, int mode) {
    ReportProgress(kProgressBeginFind, -1);
    if (PumpMessagesAndCheckCancel()) return 0;
    const SimplifyChoices choices = ReadChoices(mode);
    nrAPSFeatureArray records;
    Collect(choices, mode, nullptr, false, records);
    if (mode == 1) RefreshDocument(0);
    const int n = records.GetSize();
    ReportProgress(kProgressSetTotal, 0);
    if (PumpMessagesAndCheckCancel()) {
        DeleteRecords(records, 0);
        return 0;
    }
    nrqoxPartDoc* part = ListsWorkPartDoc();
    // Read once before the loop; every model of this run gets the same configuration, empty
    // without a work part.
    const CString configuration = part ? part->GetActiveConfigName() : CString();
    ReportProgress(kProgressBeginFind, -1);
    ReportProgress(kProgressSetTotal, n);
    int i = 0;
    for (; i < n; ++i) {
        nrAPSFeature* record = records.GetAt(i);
        AddSimplifyRow(list, record, found.GetSize(), kRowNew, mode);
        // A refused record is freed at once and skips the progress steps and the cancel check.
        if (!m_lastRowInserted) {
            DeleteRecord(record);
            continue;
        }
        simplifyItems.Add(record);
        modFeature* model = record->GetModel();
        // Added even when null, so that found and simplifyItems grow together and one index serves
        // both.
        found.Add(model);
        if (model) {
            model->SetConfigurationName(configuration);
            model->SetReferencedConfiguration(configuration);
        }
        ReportProgress(kProgressStep, -1);
        ReportProgress(kProgressAddResult, -1);
        if (PumpMessagesAndCheckCancel()) {
            // Record i already belongs to simplifyItems, so the cleanup below must start at the
            // next one. After a full loop i equals n and the cleanup only empties the array.
            ++i;
            break;
        }
    }
    DeleteRecords(records, i);
    ReportProgress(kProgressEnd, -1);
    return simplifyItems.GetSize();
}

// Unlike the search by size it inserts no rows, so no candidate is refused: each one taken enters
// simplifyItems, found and the component's record. Returns how many were taken: with 8 records and
// a cancel after the third, 3 are taken and 5 deleted.
int nrFeatureList::CollectSimplifyCandidates(nrqoxPartDoc* part, ComponentRecord* record, int mode) {
    if (!record || !part || PumpMessagesAndCheckCancel()) return 0;
    const SimplifyChoices choices = ReadChoices(mode);
    IKvComponent* component = record->GetComponent();
    const CString configuration = HostText(component, &IKvComponent::GetReferencedConfiguration);
    // Comes before the collection, so that candidates are gathered while the part shows the
    // configuration its component references.
    part->ShowConfiguration(configuration);
    nrAPSFeatureArray records;
    Collect(choices, mode, part, true, records);
    if (mode == 1) RefreshDocument(0);
    if (PumpMessagesAndCheckCancel()) {
        DeleteRecords(records, 0);
        return 0;
    }
    nrqoxKvAssemblyDoc* owner = record->GetOwner();
    const CString path = record->GetPath();
    const CString componentName = HostText(component, &IKvComponent::GetName);
    int i = 0;
    for (; i < records.GetSize(); ++i) {
        nrAPSFeature* candidate = records.GetAt(i);
        simplifyItems.Add(candidate);
        candidate->SetComponentName(path);
        candidate->SetComponent(component);
        modFeature* model = candidate->GetModel();
        found.Add(model);
        if (model) {
            model->SetComponent(component);
            model->SetComponentPath(path);
            model->SetComponentName(componentName);
            model->SetConfigurationName(configuration);
            model->SetReferencedConfiguration(configuration);
        }
        // One path and one configuration are added per model, in step with found, since the
        // assembly's candidate data is asked for by found index.
        if (owner) {
            owner->GetCandidateComponentNames().Add(path);
            owner->GetCandidateConfigurations().Add(configuration);
        }
        // The component's record gets the same pointers, not copies, so these are further
        // references to objects already held by simplifyItems and found.
        record->GetCandidates().Add(candidate);
        record->GetFoundModels().Add(model);
        if (PumpMessagesAndCheckCancel()) {
            ++i;
            break;
        }
    }
    DeleteRecords(records, i);
    return i;
}

// The candidates a ComponentRecord was given are these same objects, so they must not be followed
// after this call.
void nrFeatureList::DeleteSimplifyItems() {
    // The models belong to found; only the records go here, each once (an assembly's
    // list holds a part's records once per instance).
    simplifyItems.RemoveDuplicates();
    for (int i = 0; i < simplifyItems.GetSize(); ++i)
        delete simplifyItems.GetAt(i);
    simplifyItems.RemoveAll();
}
