// The user level's handle on a boundary loop of a host face: its common-level handle and nothing else.
// Its operations drop the result codes, so a failure reads as a zero value.
#pragma once

#include "MIL/Common/KMIL/MILLoop.h"

class MOD_LOOP {
public:
    MOD_LOOP(ILoop* p = nullptr) : m_loop(p) {}
    MOD_LOOP(const MILLoop& handle) : m_loop(handle) {}
    // The raw pointer without a reference; valid while some handle holds the object.
    ILoop* host_loop() const {
        const MDLLoop copy = m_loop;
        return copy.Get();
    }

protected:
    MILLoop m_loop;
};
