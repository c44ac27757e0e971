// The user level's handle on a host vertex: its common-level handle and nothing else.
// Its operations drop the result codes, so a failure reads as a zero value.
#pragma once

#include "MIL/Common/KMIL/MILVertex.h"

class MOD_VERTEX {
public:
    MOD_VERTEX(IVertex* p = nullptr) : m_vertex(p) {}
    MOD_VERTEX(const MILVertex& handle) : m_vertex(handle) {}
    // The raw pointer without a reference; valid while some handle holds the object.
    IVertex* host_vertex() const {
        const MILVertex copy = m_vertex;
        return copy.GetIVertex();
    }

protected:
    MILVertex m_vertex;
};
