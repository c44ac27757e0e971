// The common level's handle on a host vertex: its host-level handle and nothing else,
// so it is one pointer wide and converts to and from the other levels by copying it.
#pragma once

#include "MIL/KV/MDL/MDLVertex.h"

class MILVertex {
public:
    MILVertex(IVertex* p = nullptr) : m_vertex(p) {}
    explicit operator bool() const { return m_vertex.IsValid(); }
    IVertex* GetIVertex() const { return m_vertex.Get(); }

protected:
    MDLVertex m_vertex;
};
