/*
 * Reads, writes and compares a draft, whose kind decides which fields and which geometry matter.
 * Construction fills the fields from the host, and the comparisons then branch on the stored kind:
 * kind 0 is compared by a neutral reference and a set of faces, kinds 1 and 3 by a parting
 * reference and a list of edges. Host objects are fetched inside a selection access and released
 * when the step ends. GetOwnFaces stands apart, since it hands its caller an array of faces to
 * own.
 */
#include "adapters/modKvDraft.h"

#include <vector>

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvSelectionAccess.h"
#include "addin/EntityCompareHelpers.h"
#include "com/ComPtr.h"
#include "mfc/KvFormatChecked.h"
#include "model/EnumTextTable.h"
#include "model/TextLookup.h"
#include "model/modFeature.h"
#include "model/nrEntityRef.h"

namespace {

// A host list of count entities (empty for a count not above 0); every element is
// released when the list ends.
struct DraftList {
    std::vector<IDispatch*> items;
    // The getter is passed as a member pointer so that faces and edges share this code.
    DraftList(IKvDraftData* data, HRESULT (IKvDraftData::*get)(SHORT, IDispatch**), SHORT count) {
        if (count <= 0) return;
        items.assign(size_t(count), nullptr);
        // After a failed call the list still has count entries, all null. Its size therefore does
        // not show that the host delivered anything, and each entry needs a null test.
        if (FAILED((data->*get)(count, items.data()))) items.assign(size_t(count), nullptr);
    }
    ~DraftList() {
        for (IDispatch* e : items)
            if (e) e->Release();
    }
};

// Takes the label as text, not as a message number, so that numbered labels can be passed too.
void AppendDash(nrReportList* list, const CString& label, int label2Id) {
    if (!list) return;
    auto* entry = new nrTplCompareStringInfo(L"-", L"-");
    entry->label = label;
    entry->label2 = GetMessageText(label2Id);
    list->Add(entry);
}

// Fills one integer into a message used as a format text, for labels such as that of the third
// edge.
CString Numbered(int formatId, int number) {
    CString text;
    KvFormatChecked(text, GetMessageText(formatId), L"d", number);
    return text;
}

// Two reference entities, under "label (type)" when their kinds agree.
void CompareReferences(IDispatch* e1, IDispatch* e2, int labelId, nrReportList* list, double* compared,
                       double* matched) {
    nrEntityRef ref1(e1), ref2(e2);
    // The type is named in the label only if it holds for both sides; with different types the
    // plain label is used.
    if (ref1.GetTypeText() == ref2.GetTypeText()) {
        const CString label = GetMessageText(labelId) + L" (" + ref2.GetTypeText() + L")";
        ref1.AddEntityCompareInfoEntry(ref2, label, list, compared, matched);
    } else {
        ref1.AddEntityCompareInfo(ref2, labelId, list, compared, matched);
    }
}

} // namespace

modKvDraft::modKvDraft(modFeature* owningModel) : modKvFeature(owningModel) {
    if (FetchData(IID_IKvDraftData, &data)) ReadDefinition();
}

bool modKvDraft::ReadDefinition() {
    BeginRead();
    if (!data) return false;
    // The kind is not written: a kind not read only keeps the kind-3 option from going back.
    const LONG kind = ReadValue(data, &IKvDraftData::GetKind, 0, false);
    draftType.value = kind;
    // param2 is read for kind 3 only and param6 for kind 1 only; for other kinds they keep the
    // value they had. Code using either should check the kind first.
    if (kind == 3) param2.value = ReadValue(data, &IKvDraftData::GetKind3Option, -1);
    if (kind == 1) param6.value = ReadFlag(data, &IKvDraftData::GetKind1Flag, false);
    param5.value = ReadValue(data, &IKvDraftData::GetOption, 0);
    param3.value = ReadFlag(data, &IKvDraftData::GetFlag);
    angle.value = ReadValue(data, &IKvDraftData::GetAngle, 0.0);
    return true;
}

bool modKvDraft::WriteDefinition() {
    if (!data) return false;
    // The options go through this second pointer, which ComPtr releases on each return path, while
    // the flag and the angle go through the held data interface.
    ComPtr<IKvDraftData> second;
    data->QueryInterface(IID_IKvDraftData, reinterpret_cast<void**>(second.ReleaseAndGetAddressOf()));
    if (second) {
        // Kept as the draft has it: the kind-3 option goes whenever the kind parameter holds 3.
        if (draftType.value == 3 && FAILED(second->PutKind3Option(param2.value))) return false;
        if (FAILED(second->PutOption(param5.value))) return false;
    }
    if (FAILED(data->PutFlag(param3.value ? 1 : 0)) || FAILED(data->PutAngle(angle.value))) return false;
    return ApplyDefinition(data);
}

void modKvDraft::CopyParameters(modFeature* other) {
    modKvDraft* s = AdapterOf<modKvDraft>(other);
    if (!s) return;
    if (s->draftType.condition != 7) draftType = s->draftType;
    // Must follow the copy of the kind, since it tests the new value. A kind 0 draft that takes
    // over kind 3 also takes param2; if the source's kind has condition 7, this one stays kind 0
    // and param2 is left alone.
    if (draftType.value == 3 && s->draftType.value == 3 && s->param2.condition != 7) param2 = s->param2;
    if (s->param3.condition != 7) param3 = s->param3;
    if (s->angle.condition != 7) angle = s->angle;
    if (s->param5.condition != 7) param5 = s->param5;
}

double modKvDraft::CompareParameters(modFeature* other, nrReportList* list) {
    modKvDraft* c = AdapterOf<modKvDraft>(other);
    if (!c) return 0.0;
    double compared = 0.0, matched = 0.0;
    int angular = 3;
    CompareIntParameter(18, draftType, c->draftType, list, &compared, &matched, GetEnumTextTable(8), -1);
    // The kind-3 option has meaning only if both drafts are of kind 3; otherwise the kind
    // comparison above already shows the difference.
    if (draftType.value == 3 && c->draftType.value == 3)
        CompareShortEnumParameter(427, param2, c->param2, list, &compared, &matched, GetEnumTextTable(9), -1);
    // These flags are compared only between drafts of the same kind. The label of param3 also
    // depends on the kind: 922 for kind 0, 921 for the others.
    if (draftType.value == c->draftType.value) {
        CompareBoolParameter(19, param3, c->param3, list, &compared, &matched, draftType.value == 0 ? 922 : 921,
                             nullptr);
        CompareBoolParameter(923, param6, c->param6, list, &compared, &matched, -1, nullptr);
    }
    CompareDoubleParameter(20, angle, c->angle, list, &compared, &matched, -1, &angular);
    CompareShortEnumParameter(769, param5, c->param5, list, &compared, &matched, GetEnumTextTable(82), -1);
    return compared > 0 ? matched / compared : 1.0;
}

double modKvDraft::CompareGeometry(modFeature* other, nrReportList* list) {
    modKvDraft* c = AdapterOf<modKvDraft>(other);
    if (HasFlaggedSubObject() || (c && c->HasFlaggedSubObject())) return 1.0;
    if (!c || !data || !c->data) return 0.0;
    double compared = 0.0, matched = 0.0;
    modKvSelectionAccess<IKvDraftData> mine(data, GetModelDocument());
    modKvSelectionAccess<IKvDraftData> theirs(c->data, c->GetModelDocument());
    if (mine.Granted() && theirs.Granted()) {
        // Kinds 1 and 3 are compared alike and may be paired with each other. For a pair such as 0
        // and 1 neither step runs, nothing is counted and the result is 1.0; that difference is
        // scored by CompareParameters.
        const int k1 = draftType.value, k2 = c->draftType.value;
        if (k1 == 0 && k2 == 0)
            CompareKind0(c, list, &compared, &matched);
        else if ((k1 == 1 || k1 == 3) && (k2 == 1 || k2 == 3))
            CompareKind1Or3(c, list, &compared, &matched);
    }
    return compared > 0 ? matched / compared : 1.0;
}

void modKvDraft::CompareKind0(modKvDraft* c, nrReportList* list, double* compared, double* matched) {
    ComPtr<IDispatch> e1, e2;
    data->GetNeutralReference(e1.ReleaseAndGetAddressOf());
    c->data->GetNeutralReference(e2.ReleaseAndGetAddressOf());
    CompareReferences(e1.Get(), e2.Get(), 913, list, compared, matched);
    // The -1 keeps a count the host did not give apart from a real 0.
    SHORT count1 = -1, count2 = -1;
    data->GetFaceCount(&count1);
    c->data->GetFaceCount(&count2);
    CompareShortParameter(914, modParam<short>(count1, 3), modParam<short>(count2, 3), list, compared, matched, -1,
                          nullptr);
    // Lists of different length are not fetched; the count comparison has already recorded the
    // mismatch.
    if (count1 != count2) return;
    DraftList faces1(data, &IKvDraftData::GetFaces, count1), faces2(c->data, &IKvDraftData::GetFaces, count2);
    NRFpArray<IFace*> list1, list2;
    auto fill = [](const DraftList& from, NRFpArray<IFace*>& to) {
        // Adds one entry per item, null for an item that is no face, so the lists keep the host's
        // count and order. Each face added carries its own reference.
        for (IDispatch* e : from.items) {
            IFace* face = nullptr;
            if (e) e->QueryInterface(IID_IFace, reinterpret_cast<void**>(&face));
            to.Add(face);
        }
    };
    fill(faces1, list1);
    fill(faces2, list2);
    *compared += 1.0;
    // Two drafts that list no faces have the same (empty) face set; counts the host
    // did not give compare no faces.
    if (count1 == 0 || CompareFaceLists(list1, list2))
        *matched += 1.0;
    else
        AppendDash(list, list ? GetMessageText(915) : CString(), 754);
    // Gives back the references taken by fill, which the arrays do not release themselves;
    // DraftList releases only its own. A return placed between fill and this loop would leak the
    // faces.
    for (NRFpArray<IFace*>* l : {&list1, &list2})
        for (int i = 0; i < l->GetSize(); ++i)
            if (IFace* f = l->GetAt(i)) f->Release();
}

void modKvDraft::CompareKind1Or3(modKvDraft* c, nrReportList* list, double* compared, double* matched) {
    ComPtr<IDispatch> e1, e2;
    data->GetPartingReference(e1.ReleaseAndGetAddressOf());
    c->data->GetPartingReference(e2.ReleaseAndGetAddressOf());
    CompareReferences(e1.Get(), e2.Get(), 916, list, compared, matched);
    SHORT count1 = -1, count2 = -1;
    data->GetEdgeCount(&count1);
    c->data->GetEdgeCount(&count2);
    CompareShortParameter(917, modParam<short>(count1, 3), modParam<short>(count2, 3), list, compared, matched, -1,
                          nullptr);
    if (count1 != count2) return;
    DraftList edges1(data, &IKvDraftData::GetEdges, count1), edges2(c->data, &IKvDraftData::GetEdges, count2);
    // Edges are paired by position in the two lists. Each pair counts once for its geometry and,
    // only if that agrees, once more for its option. Of three pairs where one differs in geometry
    // and all compared options agree, five tests are counted and four match.
    for (size_t i = 0; i < edges1.items.size() && i < edges2.items.size(); ++i) {
        *compared += 1.0;
        ComPtr<IEdge> a = ComPtr<IDispatch>(edges1.items[i]).As<IEdge>();
        ComPtr<IEdge> b = ComPtr<IDispatch>(edges2.items[i]).As<IEdge>();
        if (!CompareEntityParamArrays(a.Get(), b.Get())) {
            // Labels count edges from 1, while the host is asked for options by the index from 0.
            if (list) AppendDash(list, Numbered(918, int(i) + 1), 754);
            continue;
        }
        *matched += 1.0;
        // Both start at 0, so an option the host leaves unset on both sides compares as equal.
        SHORT option1 = 0, option2 = 0;
        data->GetEdgeOption(SHORT(i), &option1);
        c->data->GetEdgeOption(SHORT(i), &option2);
        *compared += 1.0;
        if (option1 == option2)
            *matched += 1.0;
        else if (list)
            AppendDash(list, Numbered(919, int(i) + 1), 920);
    }
}

// On success the caller owns the result: it must release each non-null face and free the array
// with delete[]. False means there is no data or host feature; true with a count of 0 means no
// faces were found.
bool modKvDraft::GetOwnFaces(LONG* count, IFace*** faces) {
    *count = 0;
    *faces = nullptr;
    IFeature* feature = GetHostFeature();
    if (!data || !feature) return false;
    LONG kind = -1;
    // Asks the host for the kind and not draftType, which CopyParameters may have changed without
    // the host knowing.
    data->GetKind(&kind);
    if (kind == 1 || kind == 3) {
        LONG n = 0;
        feature->GetFaceCount(&n);
        if (n > 0) {
            IFace** array = new IFace*[size_t(n)]();
            LONG filled = 0;
            if (SUCCEEDED(feature->GetFaces(n, array, &filled))) {
                *faces = array;
                *count = filled < n ? filled : n;
            } else {
                delete[] array;
            }
        }
        return true;
    }
    ComPtr<IKvDraftData> second;
    data->QueryInterface(IID_IKvDraftData, reinterpret_cast<void**>(second.ReleaseAndGetAddressOf()));
    if (!second) return true;
    // The host hands out the listed faces only inside a selection access.
    modKvSelectionAccess<IKvDraftData> access(second.Get(), GetModelDocument());
    // If the host gives no count this stays 0, the list is empty and the method returns true
    // without faces.
    SHORT n = 0;
    second->GetFaceCount(&n);
    DraftList items(second.Get(), &IKvDraftData::GetFaces, n);
    // A null first entry, as after a failed fetch, is taken to mean that no faces were delivered.
    if (items.items.empty() || !items.items.front()) return true;
    IFace** array = new IFace*[items.items.size()]();
    // The queried references belong to the array and outlive the list, which releases only its
    // own. An item that is no face leaves a null slot that is still included in the count.
    for (size_t i = 0; i < items.items.size(); ++i)
        if (items.items[i]) items.items[i]->QueryInterface(IID_IFace, reinterpret_cast<void**>(&array[i]));
    *faces = array;
    *count = LONG(items.items.size());
    return true;
}
