/*
 * Answers questions about one edge and gathers what lies around it by way of its coedges. Faces
 * and tangent neighbours are added to the caller's list without clearing it, each pointer once.
 * The neighbour search works on the host's enumerator directly and manages those references
 * itself.
 */
#include "MIL/Common/KMIL/MOD_EDGE.h"

#include "MIL/Common/KMIL/MILVectorMath.h"
#include "MIL/Common/KMIL/MOD_COEDGE.h"
#include "MIL/Common/KMIL/MOD_FACE.h"

int MOD_EDGE::curve_kind() const {
    int kind = MDL_CURVE_OTHER;
    m_edge.GetCurveType(kind, true);
    return MILCurveKindClass(kind);
}

MOD_COEDGE MOD_EDGE::first_coedge() const {
    return MOD_COEDGE(m_edge.GetFirstCoEdge());
}

// Goes through local points so that the caller never receives one end without the other.
int MOD_EDGE::end_positions(MILPosition& start, MILPosition& end) const {
    MILPosition s, e;
    const MILResult<bool> r = m_edge.GetStartEndParamsPos(nullptr, nullptr, &s, &e);
    if (r.GetCode() != MIL_RESULT_OK || !r.GetValue()) return 0;
    start = s;
    end = e;
    return 2;
}

// The option is ignored, and the parameter found on the edge is dropped.
void MOD_EDGE::closest_point(const MILPosition& point, int, MILPosition& closest) const {
    double t = 0.0;
    m_edge.GetClosestPointOn(point, closest, t);
}

void MOD_EDGE::adj_faces(MOD_FACE& first, MOD_FACE& second) const {
    MILFace a, b;
    m_edge.GetAdjFaces(a, b);
    first = MOD_FACE(a);
    second = MOD_FACE(b);
}

bool MOD_EDGE::faces(MDLEntityList& list) const {
    MDLEntityList coedges;
    m_edge.GetAllCoEdges(coedges);
    for (int i = 0; i < coedges.GetCount(); ++i) {
        // Two coedges on the same face yield one entry; a coedge without a face yields none.
        const MOD_FACE face = MOD_COEDGE(static_cast<ICoEdge*>(coedges.GetAt(i))).face();
        if (!face.is_null()) list.AppendUnique(face.host_face());
    }
    return true;
}

bool MOD_EDGE::tangent_neighbours(MDLEntityList& list) const {
    IEdge* edge = host_edge();
    if (!edge) return false;
    IEnumCoEdges* walk = nullptr;
    if (edge->EnumCoEdges(&walk) != S_OK || !walk) return false;
    bool ok = true;
    for (;;) {
        ICoEdge* raw = nullptr;
        ULONG fetched = 0;
        const HRESULT hr = walk->Next(1, &raw, &fetched);
        if (fetched < 1) break;
        // The handle must exist before the enumerator's reference is released.
        const MOD_COEDGE c(raw);
        raw->Release();
        if (FAILED(hr)) {
            ok = false;
            break;
        }
        for (const MOD_COEDGE& other : {c.next(), c.previous()}) {
            const MOD_EDGE neighbour = other.edge();
            // An edge that alone closes a loop is its own next and previous, and must not be
            // listed as its neighbour.
            if (neighbour.is_null() || neighbour.host_edge() == edge) continue;
            if (MILCoEdge(c.host_coedge()).IsTangentTo(MILCoEdge(other.host_coedge())))
                list.AppendUnique(neighbour.host_edge());
        }
    }
    // Both ways out of the loop arrive here. After a failure the list keeps the neighbours found
    // so far.
    walk->Release();
    return ok;
}
