// The user level's handle on a host body: its common-level handle and nothing else.
// Its operations drop the result codes, so a failure reads as a zero value.
#pragma once

#include "MIL/Common/KMIL/MILBody.h"

class MOD_BODY {
public:
    MOD_BODY(IBody* p = nullptr) : m_body(p) {}
    MOD_BODY(const MILBody& handle) : m_body(handle) {}
    bool is_null() const { return !m_body.IsValid(); }
    // The raw pointer without a reference; valid while some handle holds the object.
    IBody* host_body() const {
        const MDLBody copy = m_body;
        return copy.Get();
    }

protected:
    MILBody m_body;
};
