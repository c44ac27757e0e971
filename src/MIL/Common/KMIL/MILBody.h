// The common level's handle on a host body: its host-level handle and nothing else,
// so it is one pointer wide and converts to and from the other levels by copying it.
#pragma once

#include "MIL/KV/MDL/MDLBody.h"

class MILBody {
public:
    MILBody(IBody* p = nullptr) : m_body(p) {}
    MILBody& operator=(IBody* p) {
        m_body = p;
        return *this;
    }
    bool IsValid() const { return m_body.IsValid(); }
    bool operator==(const MILBody& other) const { return m_body == other.m_body; }
    IBody* GetIBody() const { return m_body.Get(); }
    // A host-level copy, one more reference, for calling the host level.
    operator MDLBody() const { return m_body; }

protected:
    MDLBody m_body;
};
