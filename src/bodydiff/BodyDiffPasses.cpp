// The passes of a comparison run after box clashing, and the collection of its pairs
// into a caller's record.
#include <algorithm>
#include <set>

#include "bodydiff/BDiffOptions.h"
#include "bodydiff/BDiffResult.h"
#include "bodydiff/BodyDiffAttributes.h"
#include "bodydiff/BdfEdgePair.h"
#include "bodydiff/BdfSplitFace.h"
#include "bodydiff/BodyDiffComparison.h"
#include "bodydiff/BodyDiffListItems.h"

namespace {
// Walks face by face, so an edge shared by two faces of the list is visited twice. Each visitor
// must cope with that, by checking for an attribute or by collecting without duplicates.
template <class F> void ForEachEdgeOf(const MOD_ENTITY_LIST& faces, F each) {
    for (int i = 0; i < faces.count(); ++i) {
        MDLEntityList edges;
        BodyDiffFaceAt(faces, i).edges(edges);
        for (int k = 0; k < edges.GetCount(); ++k)
            each(MOD_EDGE(static_cast<IEdge*>(edges.GetAt(k))));
    }
}

} // namespace

// The pair must be in m_facePairs, as erasing at end() is undefined. Face attributes are not
// touched here: callers first take the pair off both faces, or the attributes would keep a
// dangling pointer.
void BodyDiffComparison::DeletePair(FaceDiff* pair) {
    m_facePairs.erase(std::find(m_facePairs.begin(), m_facePairs.end(), pair));
    delete pair;
}

// Takes over the clash pairs and either moves each one to m_facePairs or deletes it, so
// m_clashPairs is empty afterwards. Returns the number of face pairs held, also when the callback
// stopped the pass early.
int BodyDiffComparison::FilterByGeometry() {
    const bool senses = GetBDiffOptions().GetSenseFlag() != 0;
    std::vector<FaceDiff*> waiting;
    waiting.swap(m_clashPairs);
    size_t i = 0;
    for (; i < waiting.size(); ++i) {
        FaceDiff* pair = waiting[i];
        // Clearing the slot marks the pair as dealt with, so the closing loop deletes only pairs
        // that were not reached. If five pairs wait and the callback returns false after the
        // third, slots 0 to 2 are null and the pairs in slots 3 and 4 are deleted without being
        // compared.
        waiting[i] = nullptr;
        if (pair->CompareByKind(senses))
            m_facePairs.push_back(pair);
        else
            delete pair;
        if (!CallStatisticsCallback(NUM_FACE_PAIR_PROCESSED_FOR_GEOMETRY_COMPARISON, static_cast<int>(i) + 1))
            break;
    }
    for (FaceDiff* pair : waiting)
        delete pair;
    return GetFacePairCount();
}

// With the single-edge flag at 1, only pairs of interaction type 0 survive. Pairs are deleted
// without being taken off any face, so this belongs before AttachPairs. The index stands still
// after an erase because the next pair has moved into its place.
bool BodyDiffComparison::ClassifyInteractions() {
    const bool singleEdge = GetBDiffOptions().GetSingleEdgeFlag() == 1;
    for (size_t i = 0; i < m_facePairs.size();) {
        FaceDiff* pair = m_facePairs[i];
        pair->ClassifyInteraction();
        if (singleEdge && pair->GetInteractionType() != 0) {
            m_facePairs.erase(m_facePairs.begin() + static_cast<long>(i));
            delete pair;
            continue;
        }
        ++i;
    }
    return true;
}

// A false return from the callback ends the pass at once, and the pairs not yet reached keep the
// status they had. The count can be read once up front because the loop neither adds nor removes
// pairs.
bool BodyDiffComparison::DecideStatuses() {
    const int n = GetFacePairCount();
    if (!CallStatisticsCallback(NUM_GEOMETRY_MATCHING_FACE_PAIRS, n)) return false;
    for (int i = 0; i < n; ++i) {
        FaceDiff* pair = m_facePairs[static_cast<size_t>(i)];
        pair->DecideStatus();
        if (GetBDiffOptions().GetEdgePairingFlag()) pair->PairChangedEdges();
        if (!CallStatisticsCallback(NUM_FACE_PAIR_PROCESSED_FOR_INTERACTION_TYPE, i + 1)) return false;
    }
    return true;
}

// Gives a record to the edges that no earlier step recorded, in three groups: edges of both sides
// that share an end point become kind 1, and the leftovers of each side become kind 2. In
// single-edge mode nothing is recorded and the result is false.
bool BodyDiffComparison::PairEdges() {
    if (GetBDiffOptions().GetSingleEdgeFlag() == 1) return false;
    const double t = GetBDiffOptions().GetTolerance();
    ForEachEdgeOf(m_faces1, [&](const MOD_EDGE& e1) {
        // An attribute means the edge already has a record, from an earlier step or from its visit
        // through a neighbouring face.
        if (EDGEDIFF_ATTRIBUTE::Find(e1)) return;
        const MILPosition s1 = e1.start_position(), t1 = e1.end_position();
        bool found = false;
        ForEachEdgeOf(m_faces2, [&](const MOD_EDGE& e2) {
            if (EDGEDIFF_ATTRIBUTE::Find(e2)) return;
            const MILPosition s2 = e2.start_position(), t2 = e2.end_position();
            // One pair of ends within tolerance is enough, in either direction. An edge from
            // (0,0,0) to (1,0,0) and one from (1,0,0) to (1,1,0) pass because the end of the first
            // is the start of the second. The search does not stop at the first hit, so one edge
            // can be recorded with several partners.
            if (!(s1.IsNear(s2, t) || t1.IsNear(t2, t) || s1.IsNear(t2, t) || t1.IsNear(s2, t))) return;
            auto* record = new EdgeDiff(e1, e2);
            record->Attach();
            record->SetKind(1);
            found = true;
        });
        if (found) return;
        auto* record = new EdgeDiff(e1, MOD_EDGE());
        record->Attach();
        record->SetKind(2);
    });
    // Runs after the first walk, so only second-side edges that found no partner are left. The
    // empty first edge tells these kind 2 records from those of the first side.
    ForEachEdgeOf(m_faces2, [&](const MOD_EDGE& e2) {
        if (EDGEDIFF_ATTRIBUTE::Find(e2)) return;
        auto* record = new EdgeDiff(MOD_EDGE(), e2);
        record->Attach();
        record->SetKind(2);
    });
    return true;
}

// Pairs are deleted without touching attributes or the unpaired lists. A face that loses its last
// pair before AttachPairs gets no attribute and is picked up as unpaired by ResolveSide.
void BodyDiffComparison::DropUnresolved() {
    for (size_t i = 0; i < m_facePairs.size();) {
        if (m_facePairs[i]->IsResolved()) {
            ++i;
            continue;
        }
        delete m_facePairs[i];
        m_facePairs.erase(m_facePairs.begin() + static_cast<long>(i));
    }
}

// From here on a pair is reachable both from m_facePairs and from its two faces, and removing one
// means updating both.
bool BodyDiffComparison::AttachPairs() {
    for (FaceDiff* pair : m_facePairs)
        pair->AttachToFaces();
    return true;
}

// Sorts the faces of one side by their number of pairs. No attribute means unpaired, and a single
// pair needs no decision. With several pairs, the first of status 0 is kept and the others are
// deleted, or the face goes to open if there is none. For pairs to X, Y and Z of status 3, 0 and
// 0, Y is kept, and X and Z lose this pair.
void BodyDiffComparison::ResolveSide(bool side1, MOD_ENTITY_LIST& open) {
    const MOD_ENTITY_LIST& faces = side1 ? m_faces1 : m_faces2;
    MOD_ENTITY_LIST& unpaired = side1 ? m_unpaired1 : m_unpaired2;
    MOD_ENTITY_LIST& otherUnpaired = side1 ? m_unpaired2 : m_unpaired1;
    for (int i = 0; i < faces.count(); ++i) {
        const MOD_FACE face = BodyDiffFaceAt(faces, i);
        FACEDIFF_ATTRIBUTE* attribute = FACEDIFF_ATTRIBUTE::Find(face);
        if (!attribute) {
            unpaired.append(face.host_face());
            continue;
        }
        if (attribute->GetPairCount() < 2) continue;
        FaceDiff* kept = nullptr;
        for (int k = 0; k < attribute->GetPairCount() && !kept; ++k)
            if (attribute->GetPair(k)->GetStatus() == 0) kept = attribute->GetPair(k);
        if (!kept) {
            open.append_unique(face.host_face());
            continue;
        }
        // A copy: the list loses the pairs it is walked for.
        const PtrList pairs = attribute->GetPairs();
        for (int k = 0; k < pairs.GetCount(); ++k) {
            auto* pair = static_cast<FaceDiff*>(const_cast<PtrList&>(pairs).ItemAt(k));
            if (pair == kept) continue;
            attribute->RemovePair(pair);
            const MOD_FACE partner = side1 ? pair->GetFace2() : pair->GetFace1();
            FACEDIFF_ATTRIBUTE* other = FACEDIFF_ATTRIBUTE::Find(partner);
            if (other) {
                other->RemovePair(pair);
                // The partner keeps its emptied attribute. When its own side is walked later, it
                // shows fewer than two pairs and is passed over, so it is not listed as unpaired a
                // second time.
                if (other->GetPairCount() == 0) otherUnpaired.append(partner.host_face());
            }
            DeletePair(pair);
        }
    }
}

// Tests each pair of the open faces with KeepAmbiguousPair and deletes those that fail. The pair
// lists are read afresh, as work on the other side may have removed pairs since the face was put
// in open. Faces that still have two or more pairs go to still, as candidates for a split.
void BodyDiffComparison::KeepTestSide(const MOD_ENTITY_LIST& open, MOD_ENTITY_LIST& still) {
    for (int i = 0; i < open.count(); ++i) {
        const MOD_FACE face = BodyDiffFaceAt(open, i);
        FACEDIFF_ATTRIBUTE* attribute = FACEDIFF_ATTRIBUTE::Find(face);
        if (!attribute) continue;
        const PtrList pairs = attribute->GetPairs();
        for (int k = 0; k < pairs.GetCount(); ++k) {
            auto* pair = static_cast<FaceDiff*>(const_cast<PtrList&>(pairs).ItemAt(k));
            if (pair->KeepAmbiguousPair()) continue;
            // Both faces are copied out first, because the pair is gone by the time their
            // remaining pairs are counted.
            const MOD_FACE face1 = pair->GetFace1(), face2 = pair->GetFace2();
            pair->DetachFromFaces();
            DeletePair(pair);
            // Faces left without any pair are found on their side only.
            FACEDIFF_ATTRIBUTE* a1 = FACEDIFF_ATTRIBUTE::Find(face1);
            FACEDIFF_ATTRIBUTE* a2 = FACEDIFF_ATTRIBUTE::Find(face2);
            if (a1 && a1->GetPairCount() == 0) m_unpaired1.append_unique(face1.host_face());
            if (a2 && a2->GetPairCount() == 0) m_unpaired2.append_unique(face2.host_face());
        }
        if (attribute->GetPairCount() >= 2) still.append_unique(face.host_face());
    }
}

// Both sides are first thinned out by their status 0 pairs, so the keep test only sees faces for
// which no such pair decided the matter. Split records are built last, from what is still
// ambiguous.
bool BodyDiffComparison::ResolveAmbiguousFaces() {
    MOD_ENTITY_LIST open1, open2, still1, still2;
    ResolveSide(true, open1);
    ResolveSide(false, open2);
    KeepTestSide(open1, still1);
    KeepTestSide(open2, still2);
    if (GetBDiffOptions().GetSplitFlag() == 1) ResolveSplitFaces(still1, still2);
    return true;
}

// Tries to describe a face with several partners by one record in place of its separate pairs. A
// face with three partners then gives one record, not three.
bool BodyDiffComparison::ResolveSplitFaces(const MOD_ENTITY_LIST& open1, const MOD_ENTITY_LIST& open2) {
    for (bool side1 : {true, false}) {
        const MOD_ENTITY_LIST& open = side1 ? open1 : open2;
        for (int i = 0; i < open.count(); ++i) {
            const MOD_FACE face = BodyDiffFaceAt(open, i);
            FACEDIFF_ATTRIBUTE* attribute = FACEDIFF_ATTRIBUTE::Find(face);
            if (!attribute) continue;
            BdfSplitFace split;
            split.SetFace(face);
            split.SetSide(side1 ? 2 : 1);
            for (int k = 0; k < attribute->GetPairCount(); ++k) {
                FaceDiff* pair = attribute->GetPair(k);
                split.AddPartner(side1 ? pair->GetFace2() : pair->GetFace1());
            }
            BdfFacePair* record = nullptr;
            // When no record can be built, the pairs stay unmarked and are handed on one by one.
            if (!split.Build(record)) continue;
            // Covered pairs are skipped by MakeFacePair, which keeps them from being reported
            // again beside the split record.
            for (int k = 0; k < attribute->GetPairCount(); ++k)
                attribute->GetPair(k)->SetSplitCovered();
            m_facePairRecords.push_back(record);
        }
    }
    return true;
}

// Raises status 3 pairs to 0 when their neighbours are settled. It must run before the pairs are
// collected, since only status 0 is handed out as matched.
bool BodyDiffComparison::PromoteSettledPairs() {
    for (FaceDiff* pair : m_facePairs) {
        if (pair->GetStatus() != 3 || !pair->NeighboursSettled()) continue;
        // The first reason that applies is stored: an ambiguous pair whose edge counts also differ
        // gets 1, not 2.
        pair->SetPromotionReason(pair->IsAmbiguous() ? 1 : pair->EdgeCountsDiffer() ? 2 : 3);
        pair->SetStatus(0);
    }
    return true;
}

// Takes the run's marks off edges and faces, so all results must have been read by now. The face
// pairs themselves stay in m_facePairs.
bool BodyDiffComparison::Finish() {
    ReleaseEdgeAttributes();
    for (FaceDiff* pair : m_facePairs)
        pair->ReleaseFaceAttributes();
    return true;
}

bool BodyDiffComparison::ReleaseEdgeAttributes() {
    // Records are deleted at the end: an attribute the host could not name (a failed
    // read, or one replaced on its edge) may still list them.
    std::set<EdgeDiff*> released;
    // A record can be listed by the attributes of both its edges. The set keeps it once, so it is
    // deleted once, whichever side it was met on.
    for (bool side1 : {true, false}) {
        ForEachEdgeOf(side1 ? m_faces1 : m_faces2, [side1, &released](const MOD_EDGE& edge) {
            EDGEDIFF_ATTRIBUTE* attribute = EDGEDIFF_ATTRIBUTE::Find(edge);
            if (!attribute) return;
            PtrList records = attribute->GetRecords();
            for (int i = 0; i < records.GetCount(); ++i) {
                auto* record = static_cast<EdgeDiff*>(records.ItemAt(i));
                // A record of an edge with itself stands twice in one list: once is enough.
                if (!attribute->RemoveRecord(record)) continue;
                while (attribute->RemoveRecord(record)) {
                }
                // Only these kinds have an edge on each side. A kind 2 record has an empty edge
                // where the partner would be.
                if (record->GetKind() == 0 || record->GetKind() == 1) {
                    const MOD_EDGE partner = side1 ? record->GetEdge2() : record->GetEdge1();
                    EDGEDIFF_ATTRIBUTE* other = EDGEDIFF_ATTRIBUTE::Find(partner);
                    // The two attributes are the same when an edge was paired with itself, and
                    // then the record is already out of the list.
                    if (other && other != attribute) {
                        other->RemoveRecord(record);
                        if (other->GetRecordCount() == 0) EDGEDIFF_ATTRIBUTE::Detach(partner, true);
                    }
                }
                released.insert(record);
            }
            EDGEDIFF_ATTRIBUTE::Detach(edge, true);
        });
    }
    // Any attribute that still lists one of these records must drop it before the deletes, or it
    // would be left pointing at freed memory.
    EDGEDIFF_ATTRIBUTE::ForgetRecords(released);
    for (EdgeDiff* record : released)
        delete record;
    return true;
}

// Collecting comes after promotion, so that promoted pairs count as matched, and before Finish,
// because the edge pairs are read from attributes that Finish removes.
bool BodyDiffComparison::RunToData(BdfTopoDiffData& data) {
    RunStages();
    AttachPairs();
    ResolveAmbiguousFaces();
    if (GetBDiffOptions().GetFinalPassFlag()) PromoteSettledPairs();
    CollectFacePairs(data);
    CollectEdgePairs(data);
    Finish();
    return true;
}

BdfFacePair* BodyDiffComparison::MakeFacePair(FaceDiff* pair) {
    // Null tells the caller that a split record already stands for this pair.
    if (pair->IsSplitCovered()) return nullptr;
    // A pair changed at vertices is handed on as changed, as the array entries count it.
    const int state = pair->GetStatus() == 0 ? 1 : 2;
    auto* record = new BdfFacePair(state);
    BDiffResult r;
    record->AddFace1(r, pair->GetFace1().host_face());
    record->AddFace2(r, pair->GetFace2().host_face());
    return record;
}

bool BodyDiffComparison::CollectFacePairs(BdfTopoDiffData& data) {
    for (FaceDiff* pair : m_facePairs)
        if (BdfFacePair* record = MakeFacePair(pair)) m_facePairRecords.push_back(record);
    // The list already holds any split records, so these come before the ordinary pairs. The state
    // alone decides the target list.
    for (BdfFacePair* record : m_facePairRecords) {
        BDiffResult r;
        int state = 0;
        record->GetState(r, state);
        if (state == 1) {
            data.matchedFacePairs.Append(record);
        } else if (state == 2) {
            record->SetChanged(r, 1);
            data.changedFacePairs.Append(record);
        } else {
            // Neither list takes a record of another state, so it is deleted here.
            delete record;
        }
    }
    // The caller's lists now hold the records, and keeping the pointers here as well would leave
    // two holders.
    m_facePairRecords.clear();
    for (int i = 0; i < m_unpaired1.count(); ++i)
        data.facesOnlyIn1.Append(static_cast<IFace*>(m_unpaired1[i]));
    for (int i = 0; i < m_unpaired2.count(); ++i)
        data.facesOnlyIn2.Append(static_cast<IFace*>(m_unpaired2[i]));
    return true;
}

bool BodyDiffComparison::CollectEdgePairs(BdfTopoDiffData& data) {
    if (GetBDiffOptions().GetEdgePairingFlag() != 1) return true;
    for (bool side1 : {true, false}) {
        // Each edge once, in the order met.
        MOD_ENTITY_LIST edges;
        ForEachEdgeOf(side1 ? m_faces1 : m_faces2, [&edges](const MOD_EDGE& e) { edges.append_unique(e.host_edge()); });
        for (int i = 0; i < edges.count(); ++i) {
            EDGEDIFF_ATTRIBUTE* attribute = EDGEDIFF_ATTRIBUTE::Find(MOD_EDGE(static_cast<IEdge*>(edges[i])));
            if (!attribute) continue;
            for (int k = 0; k < attribute->GetRecordCount(); ++k) {
                EdgeDiff* record = attribute->GetRecord(k);
                const unsigned kind = record->GetKind();
                BDiffResult r;
                // Matched and changed records were already handed out from the first side, so only
                // edges without a partner are taken here.
                if (!side1) {
                    if (kind != 2) continue;
                    auto* pair = new BdfEdgePair(3, 0);
                    pair->AddEdge2(r, record->GetEdge2().host_edge());
                    pair->SetSide(r, 3);
                    data.edgesOnlyIn2.Append(pair);
                } else if (kind == 0 || kind == 1) {
                    auto* pair = new BdfEdgePair(kind == 0 ? 1 : 2, 0);
                    pair->AddEdge1(r, record->GetEdge1().host_edge());
                    pair->AddEdge2(r, record->GetEdge2().host_edge());
                    (kind == 0 ? data.matchedEdgePairs : data.changedEdgePairs).Append(pair);
                } else if (kind == 2) {
                    auto* pair = new BdfEdgePair(3, 0);
                    pair->AddEdge1(r, record->GetEdge1().host_edge());
                    pair->SetSide(r, 2);
                    data.edgesOnlyIn1.Append(pair);
                }
            }
        }
    }
    return true;
}

// Separates pairs whose faces overlap too little. Pairs of status 0 are left alone, and any other
// pair either loses its place, with both faces listed as unpaired, or ends with status 3 whatever
// it had before.
bool BodyDiffComparison::SplitByOverlapArea() {
    const double ratio = GetBDiffOptions().GetAreaRatio();
    for (size_t i = 0; i < m_facePairs.size();) {
        FaceDiff* pair = m_facePairs[i];
        if (pair->GetStatus() == 0) {
            ++i;
            continue;
        }
        const MOD_FACE f1 = pair->GetFace1(), f2 = pair->GetFace2();
        const double a1 = f1.area(0.1), a2 = f2.area(0.1);
        MDLEntityList bodies;
        // The overlap is found by intersecting sheet bodies made from the two faces. It may come
        // back in several pieces, whose areas are added up, and no pieces give a sum of 0.
        MILBody(f1.create_sheet_body().host_body()).Intersect(MILBody(f2.create_sheet_body().host_body()), bodies);
        double sum = 0.0;
        for (int k = 0; k < bodies.GetCount(); ++k) {
            double area = 0.0;
            MOD_BODY(static_cast<IBody*>(bodies.GetAt(k)))
                .mass_properties(nullptr, nullptr, &area, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr);
            sum += area;
        }
        // Measuring against the smaller face lets a small face lying wholly inside a large one
        // count as full overlap.
        const double smaller = a2 <= a1 ? a2 : a1;
        // With areas 10 and 4 and a ratio of 0.3, an overlap of 1 gives 0.25 and separates the
        // pair, while an overlap of 2 gives 0.5 and keeps it. A value equal to the ratio
        // separates. The test for a positive area avoids a division by zero and keeps such pairs.
        if (smaller > 0 && sum / smaller <= ratio) {
            m_unpaired1.append(f1.host_face());
            m_unpaired2.append(f2.host_face());
            m_facePairs.erase(m_facePairs.begin() + static_cast<long>(i));
            delete pair;
            continue;
        }
        pair->SetStatus(3);
        ++i;
    }
    return true;
}
