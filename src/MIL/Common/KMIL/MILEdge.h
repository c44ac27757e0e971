// The common level's handle on a host edge: its host-level handle and nothing else,
// so it is one pointer wide and converts to and from the other levels by copying it.
#pragma once

#include "MIL/KV/MDL/MDLEdge.h"

class MILEdge {
public:
    MILEdge(IEdge* p = nullptr) : m_edge(p) {}
    MILEdge& operator=(IEdge* p) {
        m_edge = p;
        return *this;
    }
    explicit operator bool() const { return m_edge.IsValid(); }
    bool operator==(const MILEdge& other) const { return m_edge == other.m_edge; }
    bool operator!=(const MILEdge& other) const { return m_edge != other.m_edge; }
    bool operator==(const IEdge* p) const { return m_edge == p; }
    bool operator!=(const IEdge* p) const { return m_edge != p; }
    IEdge* GetIEdge() const { return m_edge.Get(); }
    // A host-level copy, one more reference, for calling the host level.
    operator MDLEdge() const { return m_edge; }

protected:
    MDLEdge m_edge;
};
