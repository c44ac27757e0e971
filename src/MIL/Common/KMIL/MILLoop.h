// The common level's handle on a boundary loop of a host face: its host-level handle and nothing else,
// so it is one pointer wide and converts to and from the other levels by copying it.
#pragma once

#include "MIL/KV/MDL/MDLLoop.h"

class MILLoop {
public:
    MILLoop(ILoop* p = nullptr) : m_loop(p) {}
    explicit operator bool() const { return m_loop.IsValid(); }
    bool operator!() const { return !m_loop.IsValid(); }
    bool operator==(const MILLoop& other) const { return m_loop == other.m_loop; }
    ILoop* GetILoop() const { return m_loop.Get(); }
    // A host-level copy, one more reference, for calling the host level.
    operator MDLLoop() const { return m_loop; }

protected:
    MDLLoop m_loop;
};
