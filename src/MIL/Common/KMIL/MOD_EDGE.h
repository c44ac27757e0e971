// The user level's handle on a host edge: its common-level handle and nothing else.
// Its operations drop the result codes, so a failure reads as a zero value.
#pragma once

#include "MIL/Common/KMIL/MILEdge.h"

class MOD_EDGE {
public:
    MOD_EDGE(IEdge* p = nullptr) : m_edge(p) {}
    MOD_EDGE(const MILEdge& handle) : m_edge(handle) {}
    bool is_null() const { return !static_cast<bool>(m_edge); }
    // The raw pointer without a reference; valid while some handle holds the object.
    IEdge* host_edge() const {
        const MDLEdge copy = m_edge;
        return copy.Get();
    }
    // The raw pointer with a reference the caller owns.
    IEdge* host_edge_addref() const { return SafeAddRef(host_edge()); }

protected:
    MILEdge m_edge;
};
