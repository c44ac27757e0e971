/*
 * Adapts the host's break-corner data to parameters that can be read, written, copied and
 * compared. Reading fills the members from FeatureData, copying changes only the members, and
 * WriteDefinition carries them back to the host. One host size serves two members, and CornerType
 * decides which of them it belongs to. Comparison has two parts, parameters and geometry, each
 * adding to compared and matched totals that become a score.
 */
#include "adapters/modKvBreakCorner.h"

#include <vector>

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvProfileCompare.h"
#include "adapters/modKvSelectionAccess.h"
#include "addin/EntityCompareHelpers.h"
#include "model/EnumTextTable.h"
#include "model/TextLookup.h"
#include "model/modFeature.h"

modKvBreakCorner::modKvBreakCorner(modFeature* owningModel)
    : modKvFeature(owningModel), EntityCount(0, 3), CornerType(1, 3), ValueForType1(0.0, 3),
      ValueForType2(0.0, 3) {
    // When the data cannot be fetched, the members keep their initial values: no entities, type 1
    // and sizes of 0.
    if (FetchData(IID_IKvBreakCornerData, &FeatureData)) ReadDefinition();
}

const EnumTextTable* modKvBreakCorner::GetEnumTextTable21() {
    return GetEnumTextTable(21);
}

bool modKvBreakCorner::ReadDefinition() {
    BeginRead();
    if (!FeatureData) {
        EntityCount.value = 0;
        CornerType.value = 1;
        ValueForType2.value = 0.0;
        ValueForType1.value = 0.0;
        return false;
    }
    LONG count = 0;
    FeatureData->GetEntityCount(&count);
    // A failed call leaves count at 0, and a negative count also reads as 0.
    EntityCount.value = count > 0 ? count : 0;
    const LONG type = ReadValue(FeatureData, &IKvBreakCornerData::GetCornerType, 1);
    CornerType.value = type;
    // The size goes back for types 1 and 2 only.
    const double size = ReadValue(FeatureData, &IKvBreakCornerData::GetSize, 0.0, type == 1 || type == 2);
    // Only the member of the current type is refreshed; the other keeps the value it had.
    if (type == 1) ValueForType1.value = size;
    if (type == 2) ValueForType2.value = size;
    return true;
}

// Sends the type, then the size belonging to it, and then applies the definition. A failed step
// ends the write at once, without undoing the puts already made.
bool modKvBreakCorner::WriteDefinition() {
    if (!FeatureData) return false;
    if (FAILED(FeatureData->PutCornerType(LONG(CornerType.value)))) return false;
    if (CornerType.value == 1 && FAILED(FeatureData->PutSize(ValueForType1.value))) return false;
    if (CornerType.value == 2 && FAILED(FeatureData->PutSize(ValueForType2.value))) return false;
    if (!ApplyDefinition(FeatureData)) return false;
    LONG status = -1;
    // Applying is not enough: the feature must also report status 0. Starting at -1 makes a status
    // the host never wrote count as failure.
    return GetHostFeature()->GetStatus(&status) == S_OK && status == 0;
}

void modKvBreakCorner::CopyParameters(modFeature* other) {
    modKvBreakCorner* source = AdapterOf<modKvBreakCorner>(other);
    if (!source) return;
    // A source parameter with condition 7 leaves this side's value as it is. EntityCount is not
    // copied.
    if (source->CornerType.condition != 7) CornerType = source->CornerType;
    if (source->ValueForType1.condition != 7) ValueForType1 = source->ValueForType1;
    if (source->ValueForType2.condition != 7) ValueForType2 = source->ValueForType2;
}

double modKvBreakCorner::CompareParameters(modFeature* other, nrReportList* list) {
    modKvBreakCorner* candidate = AdapterOf<modKvBreakCorner>(other);
    if (!candidate) return 0.0;
    double compared = 0.0, matched = 0.0;
    CompareLongParameter(833, EntityCount, candidate->EntityCount, list, &compared, &matched, -1, nullptr);
    CompareLongEnumParameter(830, CornerType, candidate->CornerType, list, &compared, &matched,
                             GetEnumTextTable21(), -1);
    int tag = 1;
    // Sizes are compared only under a common type. With type 1 against type 2 the differing type
    // is counted, but the two sizes are not set against each other.
    if (CornerType.value == candidate->CornerType.value) {
        if (CornerType.value == 1)
            CompareDoubleParameter(837, ValueForType1, candidate->ValueForType1, list, &compared, &matched, -1,
                                   &tag);
        else if (CornerType.value == 2)
            CompareDoubleParameter(834, ValueForType2, candidate->ValueForType2, list, &compared, &matched, -1,
                                   &tag);
    }
    return ComputeMatchScore(compared, matched);
}

// Each successful QueryInterface adds a reference that passes to the edges or faces array, so the
// caller must release those besides the entities themselves. Null entities and objects of other
// kinds are skipped.
void modKvBreakCorner::SplitEdgesAndFaces(IDispatch** entities, long count, NRFpArray<IEdge*>& edges,
                                          NRFpArray<IFace*>& faces) {
    for (long i = 0; i < count; ++i) {
        IDispatch* entity = entities[i];
        if (!entity) continue;
        IEdge* edge = nullptr;
        if (SUCCEEDED(entity->QueryInterface(IID_IEdge, reinterpret_cast<void**>(&edge))) && edge) edges.Add(edge);
        IFace* face = nullptr;
        if (SUCCEEDED(entity->QueryInterface(IID_IFace, reinterpret_cast<void**>(&face))) && face) faces.Add(face);
    }
}

namespace {

std::vector<IDispatch*> FetchEntities(IKvBreakCornerData* data, long count) {
    return FetchEntityArray(count, [data](LONG n, IDispatch** out) { return data->GetEntities(n, out); });
}

// Empties the array after releasing, so no released pointer stays behind in it.
template <class T> void ReleaseEach(NRFpArray<T*>& objects) {
    for (int i = 0; i < objects.GetSize(); ++i)
        objects.GetAt(i)->Release();
    objects.RemoveAll();
}

void AppendNumberedEntry(nrReportList* list, int labelId, int number) {
    if (!list) return;
    auto* entry = new nrTplCompareStringInfo(L"-", L"-");
    // Number 2 gives the message text followed by "<2>".
    entry->label.Format(L"%s<%d>", GetMessageText(labelId).GetString(), number);
    entry->label2 = GetMessageText(39);
    list->Add(entry);
}

} // namespace

double modKvBreakCorner::CompareGeometry(modFeature* other, nrReportList* list) {
    modKvBreakCorner* candidate = AdapterOf<modKvBreakCorner>(other);
    // This test comes before the null checks, so a flagged sub-object on this side gives 1.0 even
    // when the other model has no break-corner adapter.
    if (HasFlaggedSubObject() || (candidate && candidate->HasFlaggedSubObject())) return 1.0;
    double compared = 0.0, matched = 0.0;
    if (!FeatureData || !candidate || !candidate->FeatureData) return 0.0;
    IKvModelDocEx* myDoc = ExtendedDocument(GetModelDocument());
    IKvModelDocEx* theirDoc = ExtendedDocument(candidate->GetModelDocument());
    {
        // The inner block ends both selection accesses before the documents they were given are
        // released below.
        modKvSelectionAccess<IKvBreakCornerData> mine(FeatureData, myDoc);
        modKvSelectionAccess<IKvBreakCornerData> theirs(candidate->FeatureData, theirDoc);
        if (mine.Granted() && theirs.Granted()) {
            std::vector<IDispatch*> a = FetchEntities(FeatureData, GetEntityCount().value);
            std::vector<IDispatch*> b = FetchEntities(candidate->FeatureData, candidate->GetEntityCount().value);
            NRFpArray<IEdge*> edgesA, edgesB;
            NRFpArray<IFace*> facesA, facesB;
            SplitEdgesAndFaces(a.data(), long(a.size()), edgesA, facesA);
            SplitEdgesAndFaces(b.data(), long(b.size()), edgesB, facesB);
            CompareIntValueParameter(760, modParam<int>(edgesA.GetSize(), 3), modParam<int>(edgesB.GetSize(), 3),
                                     list, &compared, &matched, -1, nullptr);
            CompareIntValueParameter(761, modParam<int>(facesA.GetSize(), 3), modParam<int>(facesB.GetSize(), 3),
                                     list, &compared, &matched, -1, nullptr);
            // Pairs go by position up to the shorter list; with 3 edges against 2, the third shows
            // only in the count comparison. A differing pair adds 1 to compared and nothing to
            // matched, which lowers the score, while an equal pair adds to neither.
            for (int i = 0; i < edgesA.GetSize() && i < edgesB.GetSize(); ++i)
                if (!CompareEntityParamArrays(edgesA.GetAt(i), edgesB.GetAt(i))) {
                    compared += 1.0;
                    AppendNumberedEntry(list, 762, i + 1);
                }
            for (int i = 0; i < facesA.GetSize() && i < facesB.GetSize(); ++i)
                if (!CompareTwoFaces(facesA.GetAt(i), facesB.GetAt(i))) {
                    compared += 1.0;
                    AppendNumberedEntry(list, 763, i + 1);
                }
            ReleaseEach(edgesA);
            ReleaseEach(edgesB);
            ReleaseEach(facesA);
            ReleaseEach(facesB);
            ReleaseEntityArray(a);
            ReleaseEntityArray(b);
        }
    }
    // ExtendedDocument may give null, and these releases also run when access was not granted.
    if (myDoc) myDoc->Release();
    if (theirDoc) theirDoc->Release();
    return ComputeMatchScore(compared, matched);
}
