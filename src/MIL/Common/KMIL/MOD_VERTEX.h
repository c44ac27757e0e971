// The user level's handle on a host vertex: its common-level handle and nothing else.
// Its operations drop the result codes, so a failure reads as a zero value.
#pragma once

#include "MIL/Common/KMIL/MILVertex.h"
#include "MIL/Common/KMIL/MOD_ENTITY.h"

class MOD_VERTEX {
public:
    MOD_VERTEX(IVertex* p = nullptr) : m_vertex(p) {}
    MOD_VERTEX(const MILVertex& handle) : m_vertex(handle) {}
    // The raw pointer without a reference; valid while some handle holds the object.
    IVertex* host_vertex() const {
        const MILVertex copy = m_vertex;
        return copy.GetIVertex();
    }
    bool is_null() const { return !m_vertex; }

    MILPosition position() const { return m_vertex.GetPoint().GetValue(); }
    MOD_ENTITY entity() const { return m_vertex.GetEntity(); }
    int edges(MDLEntityList& list) const { return m_vertex.GetEdges(list).GetValue(); }
    int faces(MDLEntityList& list) const { return m_vertex.GetFaces(list).GetValue(); }
    // The vertex's second host enumeration (the coedges at it), each item appended
    // once; the count of items fetched.
    int enumerate(MDLEntityList& list) const;

protected:
    MILVertex m_vertex;
};
