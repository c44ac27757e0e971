// The common level's handle on a host coedge: its host-level handle and nothing else,
// so it is one pointer wide and converts to and from the other levels by copying it.
#pragma once

#include "MIL/KV/MDL/MDLCoEdge.h"

class MILCoEdge {
public:
    MILCoEdge(ICoEdge* p = nullptr) : m_coedge(p) {}
    explicit operator bool() const { return m_coedge.IsValid(); }
    bool operator==(const MILCoEdge& other) const { return m_coedge == other.m_coedge; }
    bool operator!=(const MILCoEdge& other) const { return m_coedge != other.m_coedge; }
    ICoEdge* GetICoEdge() const { return m_coedge.Get(); }

protected:
    MDLCoEdge m_coedge;
};
