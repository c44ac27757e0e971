// The common level's handle on a host face: its host-level handle and nothing else,
// so it is one pointer wide and converts to and from the other levels by copying it.
#pragma once

#include "MIL/KV/MDL/MDLFace.h"

class MILFace {
public:
    MILFace(IFace* p = nullptr) : m_face(p) {}
    MILFace& operator=(IFace* p) {
        m_face = p;
        return *this;
    }
    bool IsValid() const { return m_face.IsValid(); }
    bool operator==(const MILFace& other) const { return m_face == other.m_face; }
    bool operator!=(const MILFace& other) const { return m_face != other.m_face; }
    IFace* GetIFace() const { return m_face.Get(); }
    // A host-level copy, one more reference, for calling the host level.
    operator MDLFace() const { return m_face; }

protected:
    MDLFace m_face;
};
