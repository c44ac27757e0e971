/*
 * Keeps the edges of one correspondence in two lists, one per side, and hands them out singly or
 * as a whole list. The getters of both sides go through the same two static helpers and so follow
 * the same rules. AddEdge1, AddEdge2 and SetSide fill the record after construction, and the
 * getters answer from whatever has been added by then.
 */
#include "bodydiff/BdfEdgePair.h"

void BdfEdgePair::SingleEdge(BDiffResult& result, BdfEdgeList& side, IEdge*& edge) {
    if (side.GetCount() != 1) {
        result = BDiffResult::Error(BDF_ERROR_general_error);
        return;
    }
    edge = side.ItemAt(0);
    result = BDiffResult();
}

void BdfEdgePair::AllEdges(BDiffResult& result, BdfEdgeList& side, BdfEdgeList& edges) {
    if (side.GetCount() == 0) {
        result = BDiffResult::Error(BDF_ERROR_general_error);
        return;
    }
    // Appends to the caller's list without clearing it, so entries already there stay in front.
    for (int i = 0; i < side.GetCount(); ++i)
        edges.Append(side.ItemAt(i));
    result = BDiffResult();
}

void BdfEdgePair::GetKind(BDiffResult& result, int& kind) {
    kind = m_kind;
    // Kind 3 also needs a side: until SetSide stores a non-zero one, m_side is 0 and the result is
    // an error, though kind has already been written.
    const bool valid = m_kind == 1 || m_kind == 2 || (m_kind == 3 && m_side != 0);
    result = valid ? BDiffResult() : BDiffResult::Error(BDF_ERROR_general_error);
}

void BdfEdgePair::GetFlag(BDiffResult& result, unsigned char& flag) {
    flag = m_flag;
    result = BDiffResult();
}

void BdfEdgePair::GetEdge1(BDiffResult& result, IEdge*& edge) {
    SingleEdge(result, m_edges1, edge);
}
void BdfEdgePair::GetEdge2(BDiffResult& result, IEdge*& edge) {
    SingleEdge(result, m_edges2, edge);
}
void BdfEdgePair::GetEdges1(BDiffResult& result, BdfEdgeList& edges) {
    AllEdges(result, m_edges1, edges);
}
void BdfEdgePair::GetEdges2(BDiffResult& result, BdfEdgeList& edges) {
    AllEdges(result, m_edges2, edges);
}

void BdfEdgePair::GetValueAndFlag(BDiffResult& result, unsigned& value, unsigned char& flag) {
    value = m_value;
    flag = m_valueFlag;
    result = BDiffResult();
}

void BdfEdgePair::AddEdge1(BDiffResult& result, IEdge* edge) {
    m_edges1.Append(edge);
    result = BDiffResult();
}
void BdfEdgePair::AddEdge2(BDiffResult& result, IEdge* edge) {
    m_edges2.Append(edge);
    result = BDiffResult();
}

void BdfEdgePair::SetSide(BDiffResult& result, unsigned side) {
    m_side = side;
    result = BDiffResult();
}
