/*
 * Reads what a pattern or mirror copies and compares the seeds of two such features on behalf of
 * the subclasses. The counts have to be read first, since the array reads size their buffers from
 * them. Seed features are kept until they are replaced or the adapter goes, whereas faces and
 * bodies are fetched for one comparison step and released at its end. A geometry comparison passes
 * the early answer, the selection accesses, faces, bodies and the subclass's own steps, which add
 * to one pair of totals that becomes the score.
 */
#include "adapters/modKvPattern.h"

#include <vector>

#include "adapters/modKvAdapterOf.h"
#include "addin/EntityCompareHelpers.h"
#include "host/BrepInterfaces.h"
#include "model/CompareListParams.h"
#include "model/EnumTextTable.h"
#include "model/TextLookup.h"
#include "model/CompareEntityParameters.h"
#include "model/modFeature.h"

namespace {

// Releases one reference per non-null item and empties the array, so calling it again, as the
// destructor does after a comparison, releases nothing twice.
template <class T> void ReleaseAll(NRFpArray<T*>& items) {
    for (int i = 0; i < items.GetSize(); ++i)
        if (T* item = items.GetAt(i)) item->Release();
    items.RemoveAll();
}

} // namespace

modKvPattern::modKvPattern(modFeature* owningModel)
    : modKvFeature(owningModel), seedFeatures(NRFpArray<IFeature*>(), 3), seedFeatureCount(0, 3),
      seedFaces(NRFpArray<IFace*>(), 3), seedFaceCount(0, 3), bodies(NRFpArray<IBody2*>(), 3),
      bodyCount(0, 3), seedType(0, 3), seedCount(0, 3) {}

modKvPattern::~modKvPattern() {
    ReleaseAll(seedFeatures.value);
    ReleaseAll(seedFaces.value);
    ReleaseAll(bodies.value);
}

long modKvPattern::GetSeedCount() const {
    switch (seedType.value) {
    case 0:
        return seedFeatureCount.value;
    case 1:
        return seedFaceCount.value;
    case 2:
        return seedFeatureCount.value + seedFaceCount.value;
    case 3:
        return bodyCount.value;
    default:
        return 0;
    }
}

void modKvPattern::SetSeedFeatures(modParam<NRFpArray<IFeature*>> p) {
    // The new references are taken before the old ones go. A feature present in both arrays could
    // otherwise lose its last reference in between.
    for (int i = 0; i < p.value.GetSize(); ++i)
        if (IFeature* f = p.value.GetAt(i)) f->AddRef();
    ReleaseAll(seedFeatures.value);
    seedFeatures = p;
}

void modKvPattern::ReadSeedCounts(bool withBodies) {
    // The seeds are not written.
    auto count = [this](HRESULT (IKvPatternSeeds::*get)(LONG*), IKvPatternSeeds* data) {
        const long n = ReadValue(data, get, 0, false);
        return n < 0 ? 0L : n;
    };
    seedFeatureCount.value = count(&IKvPatternSeeds::GetSeedFeatureCount, seeds);
    seedFaceCount.value = count(&IKvPatternSeeds::GetSeedFaceCount, seeds);
    if (withBodies) bodyCount.value = count(&IKvPatternSeeds::GetBodyCount, seeds);
    const long features = seedFeatureCount.value, faces = seedFaceCount.value;
    // Features and faces decide before bodies do: 2 features and 3 faces give type 2 and a seed
    // count of 5, while 2 features, no faces and 1 body give type 0 and a seed count of 2.
    if (features != 0 && faces != 0)
        seedType.value = 2;
    else if (features != 0)
        seedType.value = 0;
    else if (faces != 0)
        seedType.value = 1;
    else if (withBodies && bodyCount.value != 0)
        seedType.value = 3;
    // Has to come last, because GetSeedCount picks among the counts by the type just set.
    seedCount.value = GetSeedCount();
}

void modKvPattern::ReadSeedFeatures() {
    // A second read replaces the features it holds.
    ReleaseAll(seedFeatures.value);
    const long n = seedFeatureCount.value;
    if (!seeds || n <= 0) return;
    // The slots start as null, so those the host leaves unfilled are skipped by the loop below.
    std::vector<IDispatch*> storage(static_cast<size_t>(n), nullptr);
    seeds->GetSeedFeatures(static_cast<LONG>(n), storage.data());
    for (IDispatch* object : storage) {
        if (!object) continue;
        IFeature* feature = nullptr;
        // The query adds a reference for the typed pointer, which the array keeps, and the host's
        // untyped reference is released afterwards. An object that is no IFeature is dropped.
        object->QueryInterface(IID_IFeature, reinterpret_cast<void**>(&feature));
        if (feature) seedFeatures.value.Add(feature);
        object->Release();
    }
}

// Appends to the array without emptying it, so the faces of an earlier read must have been
// released first, as CompareSeedFaces does at its end.
void modKvPattern::ReadSeedFaces() {
    const long n = seedFaceCount.value;
    if (!seeds || n <= 0) return;
    std::vector<IDispatch*> storage(static_cast<size_t>(n), nullptr);
    seeds->GetSeedFaces(static_cast<LONG>(n), storage.data());
    for (IDispatch* object : storage) {
        if (!object) continue;
        IFace* face = nullptr;
        object->QueryInterface(IID_IFace, reinterpret_cast<void**>(&face));
        if (face) seedFaces.value.Add(face);
        object->Release();
    }
    // The count becomes the number of faces really obtained: 4 reported with one null slot gives
    // 3. CompareSeedFaces compares the counts after this correction.
    seedFaceCount.value = seedFaces.value.GetSize();
}

void modKvPattern::ReadBodies() {
    const long n = bodyCount.value;
    if (!seeds || n <= 0) return;
    std::vector<IBody2*> storage(static_cast<size_t>(n), nullptr);
    seeds->GetBodies(static_cast<LONG>(n), storage.data());
    // These pointers arrive already typed, so no query is needed; their references pass straight
    // to the array and are released with it.
    for (IBody2* body : storage)
        if (body) bodies.value.Add(body);
    bodyCount.value = bodies.value.GetSize();
}

void modKvPattern::AddDashEntry(nrReportList* list, int labelId, int label2Id) {
    auto* entry = new nrTplCompareStringInfo(L"-", L"-");
    entry->label = GetMessageText(labelId);
    if (label2Id > 0) entry->label2 = GetMessageText(label2Id);
    list->Add(entry);
}

void modKvPattern::CompareSeedSteps(modKvPattern* other, int countLabel, int featuresLabel,
                                    nrReportList* list, double* compared, double* matched) {
    CompareLongEnumParameter(719, seedType, other->seedType, list, compared, matched, GetSeedKindTextMap(),
                             -1);
    CompareLongParameter(countLabel, seedCount, other->seedCount, nullptr, compared, matched, -1, nullptr);
    // Feature details are compared only when both sides have some; a side without seed features is
    // left to the type and count comparisons above.
    if (seedFeatureCount.value != 0 && other->seedFeatureCount.value != 0) {
        CompareLongParameter(countLabel, seedFeatureCount, other->seedFeatureCount, list, compared, matched,
                             -1, nullptr);
        CompareFeatureListParams(featuresLabel, seedFeatures, other->seedFeatures, list, compared, matched);
    }
}

modKvPattern::GeometryScope::GeometryScope(modKvPattern* mine, modKvPattern* theirs,
                                           bool throughDocumentInterface) {
    auto access = [throughDocumentInterface](modKvPattern* side) {
        IKvModelDoc* document = side->GetModelDocument();
        if (!throughDocumentInterface)
            return std::make_unique<modKvSelectionAccess<IKvPatternSeeds>>(side->seeds, document);
        IKvModelDocEx* extended = nullptr;
        if (document) document->QueryInterface(IID_IKvModelDocEx, reinterpret_cast<void**>(&extended));
        // The seeds are passed only together with an extended document. Without one both arguments
        // are null, which is how that side ends up refused.
        auto guard = std::make_unique<modKvSelectionAccess<IKvPatternSeeds>>(extended ? side->seeds : nullptr,
                                                                             extended);
        if (extended) extended->Release();
        return guard;
    };
    mine_ = access(mine);
    theirs_ = access(theirs);
}

double modKvPattern::ComparePatternGeometry(modKvPattern* other, const GeometrySteps& steps,
                                            nrReportList* list) {
    // Answers before any selection access is requested. Past this line other is not null and both
    // sides have their seeds interface, which the scope below uses.
    if (auto early = GeometryEarlyAnswer(other)) return *early;
    double compared = 0.0, matched = 0.0;
    // Lives until the function returns, so the subclass's steps at the end still run while both
    // accesses are held.
    GeometryScope scope(this, other, steps.throughDocumentInterface);
    if (steps.faceCountLabel)
        CompareSeedFaces(other, scope.BothGranted(), steps.faceCountLabel, steps.faceEntryLabel, list,
                         &compared, &matched);
    if (steps.bodyCountLabel)
        CompareBodies(other, scope.BothGranted(), steps.bodyCountLabel, steps.bodyEntryLabel, list, &compared,
                      &matched);
    CompareOwnGeometry(other, scope.BothGranted(), list, &compared, &matched);
    return ComputeMatchScore(compared, matched);
}

std::optional<double> modKvPattern::GeometryEarlyAnswer(modKvPattern* other) {
    // The order matters: the null test protects the calls on other, and a flagged sub-object
    // answers 1.0 even when a data interface is missing.
    if (!other) return 0.0;
    if (HasFlaggedSubObject() || other->HasFlaggedSubObject()) return 1.0;
    if (!seeds || !other->seeds) return 0.0;
    return std::nullopt;
}

void modKvPattern::CompareSeedFaces(modKvPattern* other, bool granted, int countLabel, int entryLabel,
                                    nrReportList* list, double* compared, double* matched) {
    // One side without faces skips the whole step, so 0 against 4 faces leaves both totals as they
    // were.
    if (seedFaceCount.value == 0 || other->seedFaceCount.value == 0) return;
    if (granted) {
        ReadSeedFaces();
        other->ReadSeedFaces();
    }
    CompareLongParameter(countLabel, seedFaceCount, other->seedFaceCount, list, compared, matched, -1,
                         nullptr);
    // The lists are compared only for equal counts above 0. With 3 faces on each side compared
    // grows by 1, and matched too when the lists agree; 3 against 4 is left to the count
    // comparison.
    if (seedFaceCount.value == other->seedFaceCount.value && seedFaceCount.value > 0) {
        *compared += 1.0;
        if (CompareFaceLists(seedFaces.value, other->seedFaces.value))
            *matched += 1.0;
        else if (list)
            AddDashEntry(list, entryLabel, 39);
    }
    // Emptying both arrays lets the next comparison read afresh; the counts stay, as they decide
    // at the top whether there is anything to read.
    ReleaseAll(seedFaces.value);
    ReleaseAll(other->seedFaces.value);
}

void modKvPattern::CompareBodies(modKvPattern* other, bool granted, int countLabel, int entryLabel,
                                 nrReportList* list, double* compared, double* matched) {
    // Follows the same course as the seed faces: the reads correct the counts, and the lists add
    // one more comparison only when those counts are equal and above 0.
    if (bodyCount.value == 0 || other->bodyCount.value == 0) return;
    if (granted) {
        ReadBodies();
        other->ReadBodies();
    }
    CompareLongParameter(countLabel, bodyCount, other->bodyCount, list, compared, matched, -1, nullptr);
    if (bodyCount.value == other->bodyCount.value && bodyCount.value > 0) {
        *compared += 1.0;
        if (CompareDispatchBodyLists(bodies.value, other->bodies.value))
            *matched += 1.0;
        else if (list)
            AddDashEntry(list, entryLabel, 39);
    }
    ReleaseAll(bodies.value);
    ReleaseAll(other->bodies.value);
}

const EnumTextTable* modKvPattern::GetEnumTextTable13() {
    return GetEnumTextTable(13);
}

const EnumTextTable* modKvPattern::GetEnumTextTable72() {
    return GetEnumTextTable(72);
}

void modKvPattern::CompareReferenceEntityPair(long kind, IDispatch* entity1, IDispatch* entity2, int labelId,
                                              int suffixId, nrReportList* list, double* compared,
                                              double* matched) {
    if (!entity1 || !entity2) return;
    if (kind == 0) {
        IEdge* a = nullptr;
        IEdge* b = nullptr;
        entity1->QueryInterface(IID_IEdge, reinterpret_cast<void**>(&a));
        entity2->QueryInterface(IID_IEdge, reinterpret_cast<void**>(&b));
        // The pair counts only when both objects really are edges. The references from the two
        // queries are released below whether or not the comparison ran; the caller's own
        // references are not touched.
        if (a && b)
            CompareEdgeParameter(labelId, modParam<IEdge*>(a, 3), modParam<IEdge*>(b, 3), list, compared,
                                 matched, suffixId, nullptr);
        if (a) a->Release();
        if (b) b->Release();
    } else if (kind == 1) {
        CompareSketchPointObjects(entity1, entity2, labelId, list, compared, matched);
    } else if (kind == 2) {
        CompareVertexObjects(entity1, entity2, labelId, list, compared, matched);
    }
}
