// The common level's handle on a host vertex: its host-level handle and nothing else,
// so it is one pointer wide and converts to and from the other levels by copying it.
#pragma once

#include "MIL/Common/KMIL/MILEntity.h"
#include "MIL/KV/MDL/MDLVertex.h"

class MILVertex {
public:
    MILVertex(IVertex* p = nullptr) : m_vertex(p) {}
    MILVertex& operator=(IVertex* p) {
        m_vertex = p;
        return *this;
    }
    explicit operator bool() const { return m_vertex.IsValid(); }
    IVertex* GetIVertex() const { return m_vertex.Get(); }
    operator MDLVertex() const { return m_vertex; }

    MILEntity GetEntity() const;
    MILResult<MILPosition> GetPoint() const { return m_vertex.GetPoint(); }
    MILResult<int> GetEdges(MDLEntityList& list) const { return m_vertex.GetEdges(list); }
    // Appends each face at the vertex once; the value is the list's count.
    MILResult<int> GetFaces(MDLEntityList& list) const;

protected:
    MDLVertex m_vertex;
};
