/*
 * Reads a vertex's position and gathers the edges around it through a host enumerator. GetPoint
 * reports a failing host call, whereas GetEdges treats a missing enumerator as no edges.
 */
#include "MIL/KV/MDL/MDLVertex.h"

namespace {
constexpr char kMdlSourceFile[] = "..\\..\\..\\..\\src\\MIL\\KV\\MDL\\MDLVertex.cpp";
}
#include "MIL/KV/MDL/MDLReport.h"

MILResult<MDLEntity> MDLVertex::GetEntity() const {
    return MDL_FETCH(MDLEntity, IKvAttributedEntity, MDLQueryEntity(Get(), out),
                     "KV API Failure: [ IVertex::QueryInterface in MDLVertex::GetEntity() ]");
}

MILResult<MILPosition> MDLVertex::GetPoint() const {
    MILResult<MILPosition> r;
    if (!Get()) return MDL_NULL(r);
    double p[3];
    if (Get()->IGetPoint(p) != S_OK)
        return MDL_FAIL(r, "KV API Failure: [ IVertex::IGetPoint in MDLVertex::GetPoint() ]");
    r.SetValue(MILPosition(p));
    return r;
}

MILResult<int> MDLVertex::GetEdges(MDLEntityList& list) const {
    MILResult<int> r;
    if (!Get()) return MDL_NULL(r);
    IEnumEdges* edges = nullptr;
    // Without an enumerator there is nothing to walk; the list stays as it was.
    if (Get()->EnumEdges(&edges) == S_OK && edges) {
        edges->Reset();
        for (;;) {
            IEdge* edge = nullptr;
            ULONG fetched = 0;
            // Any answer other than exactly one edge ends the walk, a failure included; edges
            // appended before it stay in the list and are counted.
            if (edges->Next(1, &edge, &fetched) != S_OK || fetched != 1 || !edge) break;
            list.AppendUnique(edge);
            // Next hands over a reference with each edge, which is given back here.
            edge->Release();
        }
        edges->Release();
    }
    r.SetValue(list.GetCount());
    return r;
}
