// A pair's bookkeeping on its faces, the keep test of a face with several pairs, and
// the predicates of the final pass.
#include "bodydiff/BodyDiffAttributes.h"
#include "bodydiff/FaceDiff.h"

namespace {

// Both faces go into one list, face 1 first and outer coedges before inner ones, so a walk over it
// visits the whole boundary of the pair.
MDLEntityList CoEdgesOfBothFaces(const MOD_FACE& face1, const MOD_FACE& face2) {
    MDLEntityList all;
    for (const MOD_FACE& face : {face1, face2}) {
        MDLEntityList outer, inner;
        face.outer_and_inner_coedges(outer, inner);
        all.AppendAll(outer);
        all.AppendAll(inner);
    }
    return all;
}

} // namespace

// A face holds a single attribute that lists its pairs, so an existing one is extended and a new
// one is made only for the first pair. The length of that list is what IsAmbiguous and
// NeighboursSettled read.
bool FaceDiff::AttachToFaces() {
    for (const MOD_FACE& face : {m_face1, m_face2}) {
        if (FACEDIFF_ATTRIBUTE* attribute = FACEDIFF_ATTRIBUTE::Find(face))
            attribute->AddPair(this);
        else
            FACEDIFF_ATTRIBUTE::Attach(face, this);
    }
    return true;
}

// Takes out this pair only; other pairs listed on the same faces keep their place, unlike in
// ReleaseFaceAttributes, which works on the attributes themselves.
bool FaceDiff::DetachFromFaces() {
    for (const MOD_FACE& face : {m_face1, m_face2})
        if (FACEDIFF_ATTRIBUTE* attribute = FACEDIFF_ATTRIBUTE::Find(face)) attribute->RemovePair(this);
    return true;
}

bool FaceDiff::ReleaseFaceAttributes() {
    FACEDIFF_ATTRIBUTE::Detach(m_face1, true);
    FACEDIFF_ATTRIBUTE::Detach(m_face2, true);
    // Without these marks CheckDecidedByEdges can no longer decide a pair on these faces, unless
    // the pair has already cached its answer in m_decided.
    EDGE_RESOLVED_ATTRIBUTE::Detach(m_face1, true);
    EDGE_RESOLVED_ATTRIBUTE::Detach(m_face2, true);
    return true;
}

// The pair is dropped only when samples do not show cover, a shared edge exists and the two
// coedges run in opposite directions at the shared point. No shared edge means there is no
// evidence against the pair, so it is kept.
bool FaceDiff::KeepAmbiguousPair() {
    if (IsCoveredBySamples()) return true;
    MOD_COEDGE c1, c2;
    MILPosition p;
    if (!FindSharedEdge(c1, c2, p)) return true;
    double t1 = 0.0, t2 = 0.0;
    MILPosition q;
    c1.edge().curve().closest_point(p, q, &t1);
    c2.edge().curve().closest_point(p, q, &t2);
    const MILUnitVector g1 = c1.tangent_at(t1), g2 = c2.tangent_at(t2);
    double a = 0.0;
    // An angle that cannot be measured counts as 0, which lies far from pi and so keeps the pair.
    if (!g1.MILAngleBetween(g2, a)) a = 0.0;
    const double ft = BDiffFineTolerance();
    return !(BDiffPi - ft < a && a < BDiffPi + ft);
}

// True when each face across the boundary has at least one pair and all of those pairs have status
// 0 or 3. Statuses 1, 2 and 4 make the answer false.
bool FaceDiff::NeighboursSettled() {
    const MDLEntityList coedges = CoEdgesOfBothFaces(m_face1, m_face2);
    bool answer = true;
    for (int i = 0; i < coedges.GetCount(); ++i) {
        const MOD_FACE across = MOD_COEDGE(static_cast<ICoEdge*>(coedges.GetAt(i))).partner().face();
        FACEDIFF_ATTRIBUTE* attribute = FACEDIFF_ATTRIBUTE::Find(across);
        // A neighbour without any pair settles the answer at once, whatever the remaining coedges
        // would say.
        if (!attribute || attribute->GetPairCount() == 0) return false;
        for (int k = 0; k < attribute->GetPairCount(); ++k) {
            const unsigned status = attribute->GetPair(k)->GetStatus();
            if (status != 0 && status != 3) answer = false;
        }
    }
    return answer;
}

bool FaceDiff::EdgeCountsDiffer() {
    return m_face1.num_edges() != m_face2.num_edges();
}

// One face with two pairs is enough, even if the other face belongs to this pair alone.
bool FaceDiff::IsAmbiguous() {
    for (const MOD_FACE& face : {m_face1, m_face2}) {
        FACEDIFF_ATTRIBUTE* attribute = FACEDIFF_ATTRIBUTE::Find(face);
        if (attribute && attribute->GetPairCount() >= 2) return true;
    }
    return false;
}
