// The common level's handle on a host surface: its host-level handle and nothing else,
// so it is one pointer wide and converts to and from the other levels by copying it.
#pragma once

#include "MIL/KV/MDL/MDLSurface.h"

class MILSurface {
public:
    MILSurface(ISurface* p = nullptr) : m_surface(p) {}
    MILSurface& operator=(ISurface* p) {
        m_surface = p;
        return *this;
    }
    bool IsValid() const { return m_surface.IsValid(); }
    ISurface* GetISurface() const { return m_surface.Get(); }
    // A host-level copy, one more reference, for calling the host level.
    operator MDLSurface() const { return m_surface; }

protected:
    MDLSurface m_surface;
};
