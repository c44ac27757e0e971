// The user level's handle on a host face: its common-level handle and nothing else.
// Its operations drop the result codes, so a failure reads as a zero value.
#pragma once

#include "MIL/Common/KMIL/MILFace.h"

class MOD_FACE {
public:
    MOD_FACE(IFace* p = nullptr) : m_face(p) {}
    MOD_FACE(const MILFace& handle) : m_face(handle) {}
    bool is_null() const { return !m_face.IsValid(); }
    // The raw pointer without a reference; valid while some handle holds the object.
    IFace* host_face() const {
        const MDLFace copy = m_face;
        return copy.Get();
    }
    // The raw pointer with a reference the caller owns.
    IFace* host_face_addref() const { return SafeAddRef(host_face()); }

protected:
    MILFace m_face;
};
