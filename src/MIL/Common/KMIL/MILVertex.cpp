/*
 * Answers topology questions about a vertex through its host-level handle, reaching the faces by
 * way of the edges that meet there.
 */
#include "MIL/Common/KMIL/MILVertex.h"

#include "MIL/Common/KMIL/MILEdge.h"
#include "MIL/Common/KMIL/MILFace.h"
#include "MIL/Common/KMIL/MILHandleCast.h"

MILEntity MILVertex::GetEntity() const {
    return MILHandleOf<MILEntity>(m_vertex.GetEntity());
}

MILResult<int> MILVertex::GetFaces(MDLEntityList& list) const {
    MILResult<int> r;
    MDLEntityList edges;
    const MILResult<int> all = GetEdges(edges);
    if (all.GetCode() != MIL_RESULT_OK) {
        r.SetCode(all.GetCode());
        return r;
    }
    for (int i = 0; i < edges.GetCount(); ++i) {
        MILFace first, second;
        const MILResult<bool> adjacent =
            MILEdge(static_cast<IEdge*>(edges.GetAt(i))).GetAdjFaces(first, second);
        if (adjacent.GetCode() != MIL_RESULT_OK) {
            r.SetCode(adjacent.GetCode());
            return r;
        }
        // An edge may lack a face on either side, and neighbouring edges share faces, hence the
        // validity test and the unique append.
        if (first.IsValid()) list.AppendUnique(first.GetIFace());
        if (second.IsValid()) list.AppendUnique(second.GetIFace());
    }
    // Entries already in the caller's list are counted too.
    r.SetValue(list.GetCount());
    return r;
}
