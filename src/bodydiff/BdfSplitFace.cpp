/*
 * Turns one face and its two partners into a single BdfFacePair and sets its state by comparing
 * corner positions. Build checks the input, makes the pair and gathers the shared edges, then
 * calls Classify, which derives the shared vertices from those edges. SetFace, SetSide and
 * AddPartner therefore have to come before Build, and Classify needs the pair that Build has
 * stored.
 */
#include "bodydiff/BdfSplitFace.h"

#include "MIL/Common/KMIL/MOD_EDGE.h"
#include "MIL/Common/KMIL/MOD_VERTEX.h"

namespace {

MILPosition PositionOf(const MDLEntityList& list, int i) {
    return MOD_VERTEX(static_cast<IVertex*>(list.GetAt(i))).position();
}

// Removes the first vertex of the list at the position; false when there is none.
bool RemoveAt(MDLEntityList& list, const MILPosition& position) {
    for (int i = 0; i < list.GetCount(); ++i) {
        if (PositionOf(list, i) == position) {
            list.RemoveAt(i);
            return true;
        }
    }
    return false;
}

} // namespace

bool BdfSplitFace::Build(BdfFacePair*& out) {
    // AddPartner drops repeats, so one face added twice counts once and fails here.
    if (m_partners.count() != 2 || (m_side != 1 && m_side != 2)) return false;
    const MOD_FACE p1(static_cast<IFace*>(m_partners[0])), p2(static_cast<IFace*>(m_partners[1]));
    const MOD_ENTITY_LIST shared = p1.common_coedges(p2);
    if (shared.count() == 0) return false;
    m_resolved = 1;
    auto* pair = new BdfFacePair(0);
    BDiffResult r;
    for (int i = 0; i < m_partners.count(); ++i)
        m_side == 2 ? pair->AddFace2(r, static_cast<IFace*>(m_partners[i]))
                    : pair->AddFace1(r, static_cast<IFace*>(m_partners[i]));
    m_side == 2 ? pair->AddFace1(r, m_face.host_face()) : pair->AddFace2(r, m_face.host_face());
    m_pair = pair;
    out = pair;
    for (int i = 0; i < shared.count(); ++i)
        m_sharedEdges.append_unique(MOD_COEDGE(static_cast<ICoEdge*>(shared[i])).edge().host_edge());
    Classify();
    return true;
}

void BdfSplitFace::CollectSharedVertices() {
    for (int i = 0; i < m_sharedEdges.count(); ++i) {
        const MOD_EDGE edge(static_cast<IEdge*>(m_sharedEdges[i]));
        m_sharedVertices.append_unique(edge.start_vertex().host_vertex());
        m_sharedVertices.append_unique(edge.end_vertex().host_vertex());
    }
}

bool BdfSplitFace::Classify() {
    CollectSharedVertices();
    MDLEntityList vertices1, vertices2, second;
    m_face.vertices(vertices1);
    MOD_FACE(static_cast<IFace*>(m_partners[0])).vertices(vertices2);
    MOD_FACE(static_cast<IFace*>(m_partners[1])).vertices(second);
    vertices2.AppendAll(second);
    // A shared corner is in both partners' lists, so one copy of each goes. A square cut along its
    // diagonal gives 3 + 3 - 2 = 4 corners and matches the whole square's 4; cut between two edge
    // midpoints it gives 4 + 4 - 2 = 6 and counts as changed.
    for (int i = 0; i < m_sharedVertices.count(); ++i)
        RemoveAt(vertices2, PositionOf(m_sharedVertices, i));
    BDiffResult r;
    m_pair->SetState(r, SameVertexPositions(vertices1, vertices2) ? 1 : 2);
    return true;
}

// The second list is a copy that is used up corner by corner, so a repeated position has to occur
// equally often in both.
bool BdfSplitFace::SameVertexPositions(const MDLEntityList& vertices1, MDLEntityList vertices2) {
    if (vertices1.GetCount() != vertices2.GetCount()) return false;
    for (int i = 0; i < vertices1.GetCount(); ++i)
        if (!RemoveAt(vertices2, PositionOf(vertices1, i))) return false;
    return true;
}
