// The user level's handle on a host coedge: its common-level handle and nothing else.
// Its operations drop the result codes, so a failure reads as a zero value.
#pragma once

#include "MIL/Common/KMIL/MILCoEdge.h"

class MOD_COEDGE {
public:
    MOD_COEDGE(ICoEdge* p = nullptr) : m_coedge(p) {}
    MOD_COEDGE(const MILCoEdge& handle) : m_coedge(handle) {}

protected:
    MILCoEdge m_coedge;
};
