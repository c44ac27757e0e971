/*
 * Pairs faces that were left on one side only, using their place among faces already paired.
 * TagFaces puts attributes on the faces, and the passes work from those: the pairs a face belongs
 * to and a status telling whether it has been tried. Each new pair gives its neighbours more to go
 * by, so pairing spreads until a pass finds nothing new. ConfirmPairs then moves the accepted
 * pairs into topologyPairs, and UntagFaces takes the attributes off at the end.
 */
#include "bodydiff/BdfTopoDiffControl.h"

#include <vector>

#include "bodydiff/BodyDiffAttributes.h"
#include "bodydiff/FaceDiff.h"
#include "bodydiff/BodyDiffListItems.h"

namespace {
// Unpaired and in the record: only those can be candidates.
bool IsOpenFace(const MOD_FACE& face) {
    BDF_FACEDIFF_ATTRIBUTE* attribute = BDF_FACEDIFF_ATTRIBUTE::Find(face);
    return attribute && attribute->GetPairCount() == 0;
}

// The faces across every coedge of the face's loops, once per coedge.
void Neighbours(const MOD_FACE& face, MOD_ENTITY_LIST& out) {
    MDLEntityList outer, inner;
    face.outer_and_inner_coedges(outer, inner);
    for (const MDLEntityList* list : {&outer, &inner}) {
        for (int i = 0; i < list->GetCount(); ++i) {
            const MOD_FACE across =
                MOD_COEDGE(static_cast<ICoEdge*>(const_cast<MDLEntityList*>(list)->GetAt(i))).partner().face();
            if (!across.is_null()) out.append(across.host_face());
        }
    }
}

// Every face of one side of a record (one, or two of a split pair).
void SideFaces(BdfFacePair* pair, bool side1, BdfFaceList& faces) {
    BDiffResult r;
    side1 ? pair->GetFaces1(r, faces) : pair->GetFaces2(r, faces);
}

BdfFacePair* FirstPair(const MOD_FACE& face) {
    BDF_FACEDIFF_ATTRIBUTE* attribute = BDF_FACEDIFF_ATTRIBUTE::Find(face);
    return attribute && attribute->GetPairCount() != 0 ? attribute->GetPair(0) : nullptr;
}

} // namespace

// The order matters: the plain passes need a sole candidate for the side 1 face, and choosing
// among several by surface and box starts only when they run dry. The attributes stay until last
// because ConfirmPairs finds the new pairs through them.
bool BdfTopoDiffControl::Run(BdfTopoDiffData& data) {
    if (!IsEnabled()) return false;
    TagFaces(data);
    // Ends because a pass returns true only after pairing a face, and paired faces are skipped
    // from then on.
    while (MatchPass(data, false)) {
    }
    ReopenUnmatched(data);
    while (MatchPass(data, true)) {
    }
    const bool result = ConfirmPairs(data);
    ClassifyChanges(data);
    UntagFaces(data);
    return result;
}

void BdfTopoDiffControl::TagFaces(BdfTopoDiffData& data) {
    for (BdfPointerList* list : {&data.matchedFacePairs, &data.changedFacePairs}) {
        for (int i = 0; i < list->GetCount(); ++i) {
            auto* pair = static_cast<BdfFacePair*>(list->ItemAt(i));
            for (bool side1 : {true, false}) {
                BdfFaceList faces;
                SideFaces(pair, side1, faces);
                for (int k = 0; k < faces.GetCount(); ++k) {
                    const MOD_FACE face(faces.ItemAt(k));
                    // A face of two pairs keeps one attribute holding both.
                    if (BDF_FACEDIFF_ATTRIBUTE* attribute = BDF_FACEDIFF_ATTRIBUTE::Find(face))
                        attribute->AddPair(pair);
                    else
                        BDF_FACEDIFF_ATTRIBUTE::Attach(face, pair);
                }
            }
        }
    }
    for (BdfFaceList* list : {&data.facesOnlyIn1, &data.facesOnlyIn2})
        for (int i = 0; i < list->GetCount(); ++i)
            if (!BDF_FACEDIFF_ATTRIBUTE::Find(MOD_FACE(list->ItemAt(i))))
                BDF_FACEDIFF_ATTRIBUTE::Attach(MOD_FACE(list->ItemAt(i)), nullptr);
}

// Tries each untried, unpaired side 1 face. Status 1 marks it as tried, so later passes skip it
// until PairFaces sets it back to 0 beside a new pair or ReopenUnmatched does so for the narrowing
// passes.
bool BdfTopoDiffControl::MatchPass(BdfTopoDiffData& data, bool narrow) {
    bool changed = false;
    for (int i = 0; i < data.facesOnlyIn1.GetCount(); ++i) {
        const MOD_FACE face(data.facesOnlyIn1.ItemAt(i));
        BDF_FACEDIFF_ATTRIBUTE* attribute = BDF_FACEDIFF_ATTRIBUTE::Find(face);
        if (!attribute || attribute->GetPairCount() != 0 || attribute->GetStatus() != 0) continue;
        attribute->SetStatus(1);
        MOD_ENTITY_LIST partners, candidates;
        PartnersOfPairedNeighbours(face, partners);
        CommonUnpairedNeighbours(partners, candidates);
        if (candidates.count() >= 2 && narrow) NarrowCandidates(face, candidates);
        // PairFaces stands before the ||, so it runs even when an earlier face has already set
        // changed.
        if (candidates.count() == 1) changed = PairFaces(face, BodyDiffFaceAt(candidates, 0)) || changed;
    }
    return changed;
}

// Follows each neighbour's first pair to the face on the other side. For a neighbour on side 1
// that is face 2; if face 2 lies in the neighbour's own body, the neighbour is on side 2 and face
// 1 is taken instead. The search can therefore start from either side.
void BdfTopoDiffControl::PartnersOfPairedNeighbours(const MOD_FACE& face, MOD_ENTITY_LIST& out) {
    MOD_ENTITY_LIST neighbours;
    Neighbours(face, neighbours);
    for (int i = 0; i < neighbours.count(); ++i) {
        const MOD_FACE neighbour = BodyDiffFaceAt(neighbours, i);
        BdfFacePair* pair = FirstPair(neighbour);
        if (!pair) continue;
        BDiffResult r;
        IFace* other = nullptr;
        pair->GetFace2(r, other);
        if (other && MOD_FACE(other).body().host_body() == neighbour.body().host_body()) {
            other = nullptr;
            pair->GetFace1(r, other);
        }
        // A split pair has no single face on its split side: no counterpart to follow.
        if (other) out.append(other);
    }
}

// A counterpart is expected to border on the partners of all the paired neighbours. If two
// partners have the open neighbours {X, Y} and {Y, Z}, only Y remains. Without a partner there is
// nothing to go by, and out stays as it was.
void BdfTopoDiffControl::CommonUnpairedNeighbours(const MOD_ENTITY_LIST& faces, MOD_ENTITY_LIST& out) {
    if (faces.count() == 0) return;
    std::vector<MOD_ENTITY_LIST> lists(static_cast<size_t>(faces.count()));
    for (int i = 0; i < faces.count(); ++i)
        UnpairedNeighbours(BodyDiffFaceAt(faces, i), lists[static_cast<size_t>(i)]);
    IntersectFaceLists(lists.data(), faces.count(), out);
}

void BdfTopoDiffControl::IntersectFaceLists(const MOD_ENTITY_LIST* lists, int count, MOD_ENTITY_LIST& out) {
    if (count <= 0) return;
    for (int i = 0; i < lists[0].count(); ++i) {
        IUnknown* face = lists[0][i];
        bool inAll = true;
        for (int k = 1; k < count && inAll; ++k)
            inAll = lists[k].find(face);
        if (inAll) out.append(face);
    }
}

void BdfTopoDiffControl::UnpairedNeighbours(const MOD_FACE& face, MOD_ENTITY_LIST& out) {
    MOD_ENTITY_LIST neighbours;
    Neighbours(face, neighbours);
    for (int i = 0; i < neighbours.count(); ++i)
        if (IsOpenFace(BodyDiffFaceAt(neighbours, i))) out.append(neighbours[i]);
}

bool BdfTopoDiffControl::PairFaces(const MOD_FACE& face1, const MOD_FACE& face2) {
    if (!IsMutualCandidate(face1, face2)) return false;
    // State 3 keeps these pairs apart from states 1 and 2, the ones NeighboursPaired accepts.
    auto* pair = new BdfFacePair(3);
    BDiffResult r;
    pair->AddFace1(r, face1.host_face());
    pair->AddFace2(r, face2.host_face());
    // Neither lookup is null here: MatchPass has checked face1, and face2 came through IsOpenFace.
    BDF_FACEDIFF_ATTRIBUTE::Find(face1)->AddPair(pair);
    BDF_FACEDIFF_ATTRIBUTE::Find(face2)->AddPair(pair);
    // The new pair gives the open neighbours of face1 one more partner to go by, so they are tried
    // again. Side 2 needs no reset, as MatchPass reads the status of side 1 faces only.
    MOD_ENTITY_LIST reopen;
    UnpairedNeighbours(face1, reopen);
    for (int i = 0; i < reopen.count(); ++i)
        BDF_FACEDIFF_ATTRIBUTE::Find(BodyDiffFaceAt(reopen, i))->SetStatus(0);
    return true;
}

// Searches back from face2 and accepts only if face1 is the one left. Narrowing is used here in
// the plain passes too, so several candidates on the way back do not by themselves rule the pair
// out.
bool BdfTopoDiffControl::IsMutualCandidate(const MOD_FACE& face1, const MOD_FACE& face2) {
    MOD_ENTITY_LIST partners, candidates;
    PartnersOfPairedNeighbours(face2, partners);
    CommonUnpairedNeighbours(partners, candidates);
    if (candidates.count() > 1) NarrowCandidates(face2, candidates);
    return candidates.count() == 1 && candidates[0] == face1.host_face();
}

// The plain passes leave status 1 on the unpaired faces; without this reset the narrowing passes
// would skip them.
void BdfTopoDiffControl::ReopenUnmatched(BdfTopoDiffData& data) {
    for (int i = 0; i < data.facesOnlyIn1.GetCount(); ++i)
        if (BDF_FACEDIFF_ATTRIBUTE* attribute = BDF_FACEDIFF_ATTRIBUTE::Find(MOD_FACE(data.facesOnlyIn1.ItemAt(i))))
            if (attribute->GetPairCount() == 0) attribute->SetStatus(0);
}

// Cuts the candidates down in steps and stops when one is left. The surface kind and parameter
// steps restore their candidates if none passes, but the box step does not, so the list can come
// back empty and the face then finds no partner in this pass.
void BdfTopoDiffControl::NarrowCandidates(const MOD_FACE& face, MOD_ENTITY_LIST& candidates) {
    // 1. Same surface kind.
    MOD_ENTITY_LIST saved;
    saved.append_all(candidates);
    for (int i = 0; i < candidates.count();) {
        bool s1 = false, s2 = false;
        int kind = 5;
        if (SameSurfaceKind(face, BodyDiffFaceAt(candidates, i), s1, s2, kind))
            ++i;
        else
            candidates.remove_at(i);
    }
    if (candidates.count() == 1) return;
    if (candidates.count() == 0) candidates.append_all(saved);

    // 2. Same parameters.
    bool simplified = false;
    const int kind = FaceKind(face, simplified);
    BDiffSurfParams* params = nullptr;
    MakeSurfParams(face, kind, params, simplified);
    PtrList records;
    MakeParamsList(candidates, records);
    // The filter takes records out of the list: free them all from a copy.
    PtrList made = records;
    FilterByParams(params, candidates, records);
    delete params;
    for (int i = 0; i < made.GetCount(); ++i)
        delete static_cast<BDiffSurfParams*>(made.ItemAt(i));
    if (candidates.count() == 1) return;

    // 3. Overlapping boxes; 4. the greatest share inside the face's box.
    const MILBox box = face.box();
    FilterByBox(box, candidates);
    if (candidates.count() <= 1) return;
    PickByOverlapRatio(box, candidates);
}

void BdfTopoDiffControl::FilterByBox(const MILBox& box, MOD_ENTITY_LIST& candidates) {
    for (int i = 0; i < candidates.count();) {
        const MILBox other = BodyDiffFaceAt(candidates, i).box();
        if (MILBoxesOverlap(&other, &box))
            ++i;
        else
            candidates.remove_at(i);
    }
}

// Scores the share of each candidate's own box that lies in the given box, not the size of the
// overlap. A candidate of volume 10 with 5 inside scores 0.5 and loses to one of volume 4 wholly
// inside, which scores 1. On a tie the earlier one stays.
void BdfTopoDiffControl::PickByOverlapRatio(const MILBox& box, MOD_ENTITY_LIST& candidates) {
    if (candidates.count() == 0) return;
    int best = 0;
    double bestRatio = 0.0;
    for (int i = 0; i < candidates.count(); ++i) {
        const MILBox own = BodyDiffFaceAt(candidates, i).box();
        const MILBox common = MILIntersectBoxes(&own, &box);
        const double volume = BoxVolume(own);
        const double ratio = volume > 0.0 ? BoxVolume(common) / volume : 0.0;
        if (i == 0 || ratio > bestRatio) {
            best = i;
            bestRatio = ratio;
        }
    }
    IUnknown* kept = candidates[best];
    MOD_ENTITY_LIST one;
    one.append(kept);
    candidates.remove_all();
    candidates.append_all(one);
}

double BdfTopoDiffControl::BoxVolume(const MILBox& box) {
    // A flat extent counts as 1.0, as in the pair decision; nothing in common is 0.
    return box.IsEmpty() ? 0.0 : BDiffBoxVolume(box);
}

// Accepts a new pair if its faces have the same surface kind or SkipKindCheck waives the test. The
// index moves on only past faces that stay; an accepted face is removed, which brings the next one
// to the same index.
bool BdfTopoDiffControl::ConfirmPairs(BdfTopoDiffData& data) {
    for (int i = 0; i < data.facesOnlyIn1.GetCount();) {
        const MOD_FACE face(data.facesOnlyIn1.ItemAt(i));
        BdfFacePair* pair = FirstPair(face);
        if (!pair) {
            ++i;
            continue;
        }
        BDiffResult r;
        IFace* other = nullptr;
        pair->GetFace2(r, other);
        bool ok = true;
        if (!SkipKindCheck()) {
            bool s1 = false, s2 = false;
            int kind = 5;
            ok = SameSurfaceKind(face, MOD_FACE(other), s1, s2, kind);
        }
        if (!ok) {
            // The faces stay unmatched: their attributes must not point at the freed pair.
            BDF_FACEDIFF_ATTRIBUTE::Detach(face, true);
            BDF_FACEDIFF_ATTRIBUTE::Detach(MOD_FACE(other), true);
            delete pair;
            ++i;
            continue;
        }
        pair->SetChanged(r, 2);
        data.topologyPairs.Append(pair);
        data.facesOnlyIn1.RemoveAt(i);
        data.facesOnlyIn2.Remove(other);
    }
    return true;
}

// Faces of confirmed pairs have left the one-sided lists, so they are reached through
// topologyPairs; the last loop takes those still unmatched.
void BdfTopoDiffControl::UntagFaces(BdfTopoDiffData& data) {
    for (BdfPointerList* list : {&data.matchedFacePairs, &data.changedFacePairs, &data.topologyPairs}) {
        for (int i = 0; i < list->GetCount(); ++i) {
            auto* pair = static_cast<BdfFacePair*>(list->ItemAt(i));
            for (bool side1 : {true, false}) {
                BdfFaceList faces;
                SideFaces(pair, side1, faces);
                for (int k = 0; k < faces.GetCount(); ++k)
                    BDF_FACEDIFF_ATTRIBUTE::Detach(MOD_FACE(faces.ItemAt(k)), true);
            }
        }
    }
    for (BdfFaceList* list : {&data.facesOnlyIn1, &data.facesOnlyIn2})
        for (int i = 0; i < list->GetCount(); ++i)
            BDF_FACEDIFF_ATTRIBUTE::Detach(MOD_FACE(list->ItemAt(i)), true);
}
