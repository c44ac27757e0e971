/*
 * Compares the faces, and on request the edges, of two bodies or face arrays and hands the result
 * out either as new[] arrays or as records in a caller's BdfTopoDiffData. A comparing entry checks
 * its input, opens a BodyDiffRunScope, defines the attribute kinds on a host entity and then
 * drives a BodyDiffComparison, which marks faces and edges with attributes while it works. The
 * array form starts with every face in the only-in lists and moves faces out as pairs claim them.
 * The settings and attribute definitions are shared by the whole process, so options must be in
 * place before the comparison starts and two runs must not overlap.
 */
#include "bodydiff/BodyDiffEntries.h"

#include <cstring>
#include <memory>
#include <vector>

#include "bodydiff/BodyDiffAttributes.h"
#include "bodydiff/BodyDiffComparison.h"
#include "MIL/Common/KMIL/MOD_BODY.h"
#include "MIL/Common/KMIL/MOD_FACE.h"

namespace {

IFace* FaceOf(const MOD_ENTITY_LIST& list, int i) {
    return static_cast<IFace*>(list[i]);
}

// A new[] array of the list's items, each with one added reference.
template <class I> I** NewArray(const MOD_ENTITY_LIST& list) {
    // An empty list still yields a non-null array of length zero, which the receiver has to
    // delete[] like any other. Null items are copied as null and take no reference.
    auto** array = new I*[static_cast<size_t>(list.count())];
    for (int i = 0; i < list.count(); ++i) {
        array[i] = static_cast<I*>(list[i]);
        if (array[i]) array[i]->AddRef();
    }
    return array;
}

// All faces of a body in a list and in a new[] array of raw pointers (no references).
struct BodyFaces {
    MOD_ENTITY_LIST list;
    std::vector<IFace*> array;
    explicit BodyFaces(const MOD_BODY& body) {
        body.all_faces(list);
        for (int i = 0; i < list.count(); ++i)
            array.push_back(FaceOf(list, i));
    }
    LONG Count() const { return static_cast<LONG>(array.size()); }
    // A body without faces gives a null pointer, to be passed together with a Count() of zero.
    IFace** Data() { return array.empty() ? nullptr : array.data(); }
};

// The first face of a record's lists that can carry the definitions.
IFace* RecordFace(BdfTopoDiffData& data) {
    // Matched pairs are tried first, then changed pairs, then faces found only in the first body.
    // The first non-empty pair list decides: its first record's face is returned even if that is
    // null. The result is also null when all three lists are empty.
    for (BdfPointerList* list : {&data.matchedFacePairs, &data.changedFacePairs}) {
        if (list->GetCount() == 0) continue;
        IFace* face = nullptr;
        BDiffResult r;
        static_cast<BdfFacePair*>(list->ItemAt(0))->GetFace1(r, face);
        return face;
    }
    return data.facesOnlyIn1.GetCount() > 0 ? data.facesOnlyIn1.ItemAt(0) : nullptr;
}

// The passes read their settings through GetBDiffOptions and not from parameters, so this has to
// come before RunToData. The seventh argument is fixed at false, whatever the caller's options
// hold.
void TakeOptions(const BDiffOptions& options) {
    BodyDiffSetOptions(options.GetTolerance(), options.GetFineTolerance(), options.GetSenseFlag(),
                       options.GetSingleEdgeFlag(), options.GetEdgePairingFlag(), options.GetFinalPassFlag(), false,
                       options.GetAreaRatio());
}

// Turns an exception into an error result so that none leaves the entry points from here. The
// comparison is built inside the try, so a throwing constructor is covered too. Records appended
// to data before a throw stay there.
BDiffResult RunToData(IFace** faces1, LONG count1, IFace** faces2, LONG count2, BdfTopoDiffData& data) {
    try {
        BodyDiffComparison comparison(faces1, count1, faces2, count2);
        comparison.RunToData(data);
    } catch (...) {
        return BDiffResult::Error(BDF_ERROR_exception);
    }
    return BDiffResult();
}

} // namespace

// The attribute objects go first and the definitions they were made under after them. Entries
// declare the scope before defining anything, so this also runs when a definition or a later step
// throws.
BodyDiffRunScope::~BodyDiffRunScope() {
    ClearBodyDiffAttributes();
    BodyDiffReleaseAttribDefs();
}

// Each output is optional, and a null pointer is skipped. Zeroing before the input checks means
// that an early return leaves counts of 0 and null arrays, not whatever the caller's variables
// held.
void BodyDiffZeroOutputs(LONG* matchedCount, IFace*** matched1, IFace*** matched2, LONG* changedCount,
                         IFace*** changed1, IFace*** changed2, LONG* only1Count, IFace*** only1, LONG* only2Count,
                         IFace*** only2) {
    for (LONG* count : {matchedCount, changedCount, only1Count, only2Count})
        if (count) *count = 0;
    for (IFace*** array : {matched1, matched2, changed1, changed2, only1, only2})
        if (array) *array = nullptr;
}

// One count serves two arrays for matched and changed faces: both lists are appended to in step,
// so index k in the first array and index k in the second form a pair. An array can be left out
// while its count is still asked for.
void BodyDiffHandOut(const BodyDiffFaceSets& sets, LONG* matchedCount, IFace*** matched1, IFace*** matched2,
                     LONG* changedCount, IFace*** changed1, IFace*** changed2, LONG* only1Count, IFace*** only1,
                     LONG* only2Count, IFace*** only2) {
    const std::pair<IFace***, const MOD_ENTITY_LIST*> arrays[] = {
        {matched1, &sets.matched1}, {matched2, &sets.matched2}, {changed1, &sets.changed1},
        {changed2, &sets.changed2}, {only1, &sets.only1},       {only2, &sets.only2}};
    if (matchedCount) *matchedCount = sets.matched1.count();
    if (changedCount) *changedCount = sets.changed1.count();
    if (only1Count) *only1Count = sets.only1.count();
    if (only2Count) *only2Count = sets.only2.count();
    for (const auto& [out, list] : arrays)
        if (out) *out = NewArray<IFace>(*list);
}

// Each list keeps the order of the comparison's pairs. For faces A and B against X and Y, with
// pairs A-X of status 0 and A-Y of status 3, the first loop matches A with X, the second skips A-Y
// because A is taken, and B and Y remain in only1 and only2.
bool BodyDiffSortFaces(IFace** faces1, LONG count1, IFace** faces2, LONG count2, BodyDiffFaceSets& sets,
                       const std::function<void(BodyDiffComparison&)>& beforeFinish) {
    try {
        BodyDiffComparison comparison(faces1, count1, faces2, count2);
        const bool finalPass = GetBDiffOptions().GetFinalPassFlag() != 0;
        // The order is fixed: resolving looks pairs up through the attributes that AttachPairs
        // puts on the faces, and promotion works on the pairs that resolving left.
        comparison.RunStages();
        comparison.AttachPairs();
        comparison.ResolveAmbiguousFaces();
        if (finalPass) comparison.PromoteSettledPairs();
        for (int i = 0; i < comparison.GetFacePairCount(); ++i) {
            const FaceDiff* pair = comparison.GetFacePair(i);
            if (pair->GetStatus() != 0) continue;
            IFace* f1 = pair->GetFace1().host_face();
            IFace* f2 = pair->GetFace2().host_face();
            sets.matched1.append(f1);
            sets.matched2.append(f2);
            sets.only1.remove(f1);
            sets.only2.remove(f2);
        }
        // Changed pairs wait for a second loop so that a match wins wherever it stands in the pair
        // list. The test looks only at the matched lists, so a face changed against two partners
        // is listed twice, once beside each partner, and the count is one of pairs.
        for (int i = 0; i < comparison.GetFacePairCount(); ++i) {
            const FaceDiff* pair = comparison.GetFacePair(i);
            if (pair->GetStatus() != 3 && pair->GetStatus() != 1) continue;
            IFace* f1 = pair->GetFace1().host_face();
            IFace* f2 = pair->GetFace2().host_face();
            if (sets.matched1.find(f1) || sets.matched2.find(f2)) continue;
            sets.changed1.append(f1);
            sets.changed2.append(f2);
            sets.only1.remove(f1);
            sets.only2.remove(f2);
        }
        // The callback has to run here because Finish takes the edge records off their edges and
        // deletes them.
        if (beforeFinish) beforeFinish(comparison);
        comparison.Finish();
    } catch (...) {
        // Finish may not have run and the sets may be half filled. Callers must drop the sets and
        // leave the attributes to their BodyDiffRunScope.
        return false;
    }
    return true;
}

bool BodyDiffCompareBodies(IBody* body1, IBody* body2, LONG* matchedCount, IFace*** matched1, IFace*** matched2,
                           LONG* changedCount, IFace*** changed1, IFace*** changed2, LONG* only1Count,
                           IFace*** only1, LONG* only2Count, IFace*** only2) {
    BodyDiffZeroOutputs(matchedCount, matched1, matched2, changedCount, changed1, changed2, only1Count, only1,
                        only2Count, only2);
    const MOD_BODY b1(body1), b2(body2);
    if (b1.is_null() || b2.is_null()) return false;
    // Only the first body must have a face, since its host entity is needed for the definitions. A
    // second body without faces is accepted, and its list is simply empty.
    const MOD_FACE first = b1.first_face();
    if (first.is_null()) return false;
    BodyDiffRunScope scope;
    BodyDiffDefineAttribDefs(first.entity().host_entity(), "BodyDiff");
    // Attributes still on the bodies would be found by the lookups of this run and mistaken for
    // its own, so they are taken off before any pair is attached.
    BodyDiffClearBodyAttributes(body1);
    BodyDiffClearBodyAttributes(body2);
    BodyFaces set1(b1), set2(b2);
    BodyDiffFaceSets sets;
    sets.only1.append_all(set1.list);
    sets.only2.append_all(set2.list);
    if (!BodyDiffSortFaces(set1.Data(), set1.Count(), set2.Data(), set2.Count(), sets)) return false;
    BodyDiffHandOut(sets, matchedCount, matched1, matched2, changedCount, changed1, changed2, only1Count, only1,
                    only2Count, only2);
    return true;
}

bool BodyDiffCompareBodiesWithEdges(IBody* body1, IBody* body2, LONG* matchedCount, IFace*** matched1,
                                    IFace*** matched2, LONG* changedCount, IFace*** changed1, IFace*** changed2,
                                    LONG* only1Count, IFace*** only1, LONG* only2Count, IFace*** only2,
                                    LONG* matchedEdgeCount, IEdge*** matchedEdges1, IEdge*** matchedEdges2,
                                    LONG* changedEdgeCount, IEdge*** changedEdges1, IEdge*** changedEdges2,
                                    LONG* only1EdgeCount, IEdge*** edgesOnly1, LONG* only2EdgeCount,
                                    IEdge*** edgesOnly2) {
    BodyDiffZeroOutputs(matchedCount, matched1, matched2, changedCount, changed1, changed2, only1Count, only1,
                        only2Count, only2);
    for (LONG* count : {matchedEdgeCount, changedEdgeCount, only1EdgeCount, only2EdgeCount})
        if (count) *count = 0;
    for (IEdge*** array : {matchedEdges1, matchedEdges2, changedEdges1, changedEdges2, edgesOnly1, edgesOnly2})
        if (array) *array = nullptr;
    const MOD_BODY b1(body1), b2(body2);
    if (b1.is_null() || b2.is_null()) return false;
    const MOD_FACE first = b1.first_face();
    if (first.is_null()) return false;
    BodyDiffRunScope scope;
    BodyDiffDefineAttribDefs(first.entity().host_entity(), "BodyDiff");
    BodyFaces set1(b1), set2(b2);
    BodyDiffFaceSets sets;
    sets.only1.append_all(set1.list);
    sets.only2.append_all(set2.list);
    MOD_ENTITY_LIST edges[6]; // matched 1 and 2, changed 1 and 2, only in 1, only in 2
    // Reads the edge records while the comparison still holds them. A matched or changed record is
    // taken from the first body only and fills both sides at once. For a kind 1 record of e1 and
    // e2, e1 goes to edges[2] and e2 to edges[3], and meeting the same record again on e2 adds
    // nothing. The second body contributes just its kind 2 records.
    auto collectEdges = [&](BodyDiffComparison&) {
        for (bool side1 : {true, false}) {
            MDLEntityList all;
            (side1 ? b1 : b2).all_edges(all);
            for (int i = 0; i < all.GetCount(); ++i) {
                EDGEDIFF_ATTRIBUTE* attribute = EDGEDIFF_ATTRIBUTE::Find(MOD_EDGE(static_cast<IEdge*>(all.GetAt(i))));
                if (!attribute) continue;
                for (int k = 0; k < attribute->GetRecordCount(); ++k) {
                    const EdgeDiff* record = attribute->GetRecord(k);
                    const unsigned kind = record->GetKind();
                    if (!side1) {
                        if (kind == 2) edges[5].append(record->GetEdge2().host_edge());
                    } else if (kind == 0 || kind == 1) {
                        edges[kind == 0 ? 0 : 2].append(record->GetEdge1().host_edge());
                        edges[kind == 0 ? 1 : 3].append(record->GetEdge2().host_edge());
                    } else if (kind == 2) {
                        edges[4].append(record->GetEdge1().host_edge());
                    }
                }
            }
        }
    };
    if (!BodyDiffSortFaces(set1.Data(), set1.Count(), set2.Data(), set2.Count(), sets, collectEdges)) return false;
    BodyDiffHandOut(sets, matchedCount, matched1, matched2, changedCount, changed1, changed2, only1Count, only1,
                    only2Count, only2);
    // Unless the flag is exactly 1, the edge outputs keep their zeros and nulls, and the call
    // still succeeds with its face results.
    if (GetBDiffOptions().GetEdgePairingFlag() != 1) return true;
    if (matchedEdgeCount) *matchedEdgeCount = edges[0].count();
    if (changedEdgeCount) *changedEdgeCount = edges[2].count();
    if (only1EdgeCount) *only1EdgeCount = edges[4].count();
    if (only2EdgeCount) *only2EdgeCount = edges[5].count();
    // The order here must follow the index order of edges, as the loop joins the two by position.
    IEdge*** outs[6] = {matchedEdges1, matchedEdges2, changedEdges1, changedEdges2, edgesOnly1, edgesOnly2};
    for (int k = 0; k < 6; ++k)
        if (outs[k]) *outs[k] = NewArray<IEdge>(edges[k]);
    return true;
}

// Results are appended to data, which is not emptied first. Null bodies, a null record or a first
// body without faces give an error before any attribute is defined.
BDiffResult BodyDiffCompareBodiesToData(IBody* body1, IBody* body2, BdfTopoDiffData* data, BDiffOptions options) {
    const MOD_BODY b1(body1), b2(body2);
    if (b1.is_null() || b2.is_null() || !data) return BDiffResult::Error(BDF_ERROR_general_error);
    const MOD_FACE first = b1.first_face();
    if (first.is_null()) return BDiffResult::Error(BDF_ERROR_general_error);
    BodyDiffRunScope scope;
    BodyDiffDefineAttribDefs(first.entity().host_entity(), "BodyDiff");
    BodyFaces set1(b1), set2(b2);
    TakeOptions(options);
    return RunToData(set1.Data(), set1.Count(), set2.Data(), set2.Count(), *data);
}

BDiffResult BodyDiffCompareFacesToData(LONG count1, IFace** faces1, LONG count2, IFace** faces2,
                                       BdfTopoDiffData* data, BDiffOptions options) {
    // An empty side counts as success before anything else is checked. With count1 = 0 and count2
    // = 5, data is left untouched and the five faces are not listed as found only in the second
    // set.
    if (count1 == 0 || count2 == 0) return BDiffResult();
    // Negative counts and missing arrays are bad input.
    if (count1 < 0 || count2 < 0 || !faces1 || !faces2 || !data || !faces1[0])
        return BDiffResult::Error(BDF_ERROR_general_error);
    BodyDiffRunScope scope;
    BodyDiffDefineAttribDefs(MOD_FACE(faces1[0]).entity().host_entity(), "BodyDiff");
    TakeOptions(options);
    return RunToData(faces1, count1, faces2, count2, *data);
}

// Lets a face lead to its record: both faces of a pair carry that pair, while a face found on one
// side only carries a null pair. The definitions must exist before this is called.
void BodyDiffOptimiseTagFaces(BdfTopoDiffData& data) {
    for (BdfPointerList* list : {&data.matchedFacePairs, &data.changedFacePairs}) {
        for (int i = 0; i < list->GetCount(); ++i) {
            auto* pair = static_cast<BdfFacePair*>(list->ItemAt(i));
            IFace *face1 = nullptr, *face2 = nullptr;
            BDiffResult r;
            pair->GetFace1(r, face1);
            pair->GetFace2(r, face2);
            BDF_FACEDIFF_ATTRIBUTE::Attach(MOD_FACE(face1), pair);
            BDF_FACEDIFF_ATTRIBUTE::Attach(MOD_FACE(face2), pair);
        }
    }
    for (BdfFaceList* list : {&data.facesOnlyIn1, &data.facesOnlyIn2})
        for (int i = 0; i < list->GetCount(); ++i)
            BDF_FACEDIFF_ATTRIBUTE::Attach(MOD_FACE(list->ItemAt(i)), nullptr);
}

BDiffResult BodyDiffOptimise(BdfTopoDiffData* data, BDiffOptions) {
    if (!data) return BDiffResult::Error(BDF_ERROR_general_error);
    BodyDiffRunScope scope;
    IFace* face = RecordFace(*data);
    BodyDiffDefineAttribDefs(face ? MOD_FACE(face).entity().host_entity() : nullptr, "Optimiser");
    BodyDiffOptimiseTagFaces(*data);
    // Moves the record pointer itself, so the face tags stay valid. After a removal the next item
    // slides into slot i, hence the step back: with P, Q, R and Q moved at i = 1, i returns to 0
    // and the loop goes on at 1 with R. It is a single sweep, so a pair already passed over is not
    // looked at again.
    for (int i = 0; i < data->changedFacePairs.GetCount(); ++i) {
        auto* pair = static_cast<BdfFacePair*>(data->changedFacePairs.ItemAt(i));
        if (!pair || !pair->NeighboursPaired()) continue;
        data->changedFacePairs.RemoveAt(i);
        data->matchedFacePairs.Append(pair);
        --i;
    }
    return BDiffResult();
}

bool BodyDiffSetStatisticsCallback(BDiffStatisticsCallback callback) {
    BDiffStatisticsCallbackSetter setter(callback);
    return true;
}

BDiffResult BodyDiffVersion(char* buffer, int length) {
    if (!buffer || length <= 0) return BDiffResult();
    std::memset(buffer, 0, static_cast<size_t>(length));
    // The zeroed last byte is never written, which terminates the text. A length of 4 gives "2.0"
    // and a length of 1 gives an empty string.
    std::strncpy(buffer, "2.0.2", static_cast<size_t>(length) - 1);
    return BDiffResult();
}

bool BodyDiffDefineAttribDefs(IUnknown* entity, const char* tag) {
    // The first tag wins and outlives the run, because releasing the definitions does not clear
    // it. An optimiser call after a comparison therefore keeps the prefix "BodyDiff" until
    // ResetBodyDiffState.
    if (!GetAttribNamePrefix()) SetAttribNamePrefix(tag);
    // A static_cast does no QueryInterface, so the pointer passed in must already be the entity's
    // IKvAttributedEntity.
    const MOD_ENTITY handle(static_cast<IKvAttributedEntity*>(entity));
    FACEDIFF_ATTRIBUTE::Define(handle);
    BDF_FACEDIFF_ATTRIBUTE::Define(handle);
    EDGEDIFF_ATTRIBUTE::Define(handle);
    EDGE_RESOLVED_ATTRIBUTE::Define(handle);
    return true;
}

// Must cover the same kinds as BodyDiffDefineAttribDefs. A new attribute kind has to be added to
// both, and to ResetBodyDiffState.
bool BodyDiffReleaseAttribDefs() {
    FACEDIFF_ATTRIBUTE::ReleaseDefinition();
    EDGEDIFF_ATTRIBUTE::ReleaseDefinition();
    BDF_FACEDIFF_ATTRIBUTE::ReleaseDefinition();
    EDGE_RESOLVED_ATTRIBUTE::ReleaseDefinition();
    return true;
}

void BodyDiffClearBodyAttributes(IBody* body) {
    const MOD_BODY b(body);
    FACEDIFF_ATTRIBUTE::DetachAll(b, false);
    EDGE_RESOLVED_ATTRIBUTE::DetachAll(b, false);
    EDGEDIFF_ATTRIBUTE::DetachAll(b, false);
    MOD_ENTITY_LIST faces;
    b.all_faces(faces);
    for (int i = 0; i < faces.count(); ++i)
        BDF_FACEDIFF_ATTRIBUTE::Detach(MOD_FACE(FaceOf(faces, i)), false);
}

// The array must have a slot at index, and anything the slot held must already be released, since
// it is overwritten.
void PutFaceAt(IFace* face, int index, IFace** array) {
    array[index] = MOD_FACE(face).host_face_addref();
}

void PutEdgeAt(IEdge* edge, int index, IEdge** array) {
    array[index] = MOD_EDGE(edge).host_edge_addref();
}

// Attribute objects are cleared before their definitions are forgotten. With the prefix cleared
// last, the tag of the next BodyDiffDefineAttribDefs call takes effect again.
void ResetBodyDiffState() {
    ClearBodyDiffAttributes();
    GetBDiffOptions() = BDiffOptions();
    BodyDiffSetStatisticsCallback(nullptr);
    ResetBDiffErrorRegistry();
    for (BDiffAttribDefinition* d : {&FACEDIFF_ATTRIBUTE::Definition(), &BDF_FACEDIFF_ATTRIBUTE::Definition(),
                                     &EDGEDIFF_ATTRIBUTE::Definition(), &EDGE_RESOLVED_ATTRIBUTE::Definition()})
        d->Forget();
    ClearAttribNamePrefix();
}
