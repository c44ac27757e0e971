// A caller's record of corresponding edges: the edges of side 1 and of side 2 that
// belong together, with a kind (1 matched, 2 changed, 3 on one side only, which the
// side then names: 2 side 1, 3 side 2). Read through its virtual operations, each
// answering with a result and handing values back through out-parameters. The record
// holds one reference per edge.
#pragma once

#include "bodydiff/BDiffResult.h"
#include "host/BrepInterfaces.h"
#include "MIL/KV/MDL/PXDList.h"

using BdfEdgeList = PXDList<IEdge*, 1, 0, voidkey<IEdge*>>;

class BdfEdgePair {
public:
    BdfEdgePair(int kind, unsigned value) : m_kind(kind), m_value(value) {}
    virtual ~BdfEdgePair() = default;
    BdfEdgePair(const BdfEdgePair&) = delete;
    BdfEdgePair& operator=(const BdfEdgePair&) = delete;

    virtual void GetKind(BDiffResult& result, int& kind);
    virtual void GetFlag(BDiffResult& result, unsigned char& flag);
    // The single edge of a side; an error and the output untouched otherwise.
    virtual void GetEdge1(BDiffResult& result, IEdge*& edge);
    virtual void GetEdge2(BDiffResult& result, IEdge*& edge);
    virtual void GetEdges1(BDiffResult& result, BdfEdgeList& edges);
    virtual void GetEdges2(BDiffResult& result, BdfEdgeList& edges);
    virtual void GetValueAndFlag(BDiffResult& result, unsigned& value, unsigned char& flag);
    virtual void AddEdge1(BDiffResult& result, IEdge* edge);
    virtual void AddEdge2(BDiffResult& result, IEdge* edge);
    virtual void SetSide(BDiffResult& result, unsigned side);

private:
    static void SingleEdge(BDiffResult& result, BdfEdgeList& side, IEdge*& edge);
    static void AllEdges(BDiffResult& result, BdfEdgeList& side, BdfEdgeList& edges);

    int m_kind;
    unsigned m_value;
    unsigned m_side = 0;
    unsigned char m_flag = 0;
    unsigned char m_valueFlag = 0;
    BdfEdgeList m_edges1;
    BdfEdgeList m_edges2;
};
