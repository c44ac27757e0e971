// The user level's handle on a host surface: its common-level handle and nothing else.
// Its operations drop the result codes, so a failure reads as a zero value.
#pragma once

#include "MIL/Common/KMIL/MILSurface.h"

class MOD_SURFACE {
public:
    MOD_SURFACE(ISurface* p = nullptr) : m_surface(p) {}
    MOD_SURFACE(const MILSurface& handle) : m_surface(handle) {}
    bool is_null() const { return !m_surface.IsValid(); }
    // The raw pointer without a reference; valid while some handle holds the object.
    ISurface* host_surface() const {
        const MDLSurface copy = m_surface;
        return copy.Get();
    }

protected:
    MILSurface m_surface;
};
