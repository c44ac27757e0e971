// The user level's handle on a host entity's generic interface: its common-level handle and nothing else.
// Its operations drop the result codes, so a failure reads as a zero value.
#pragma once

#include "MIL/Common/KMIL/MILEntity.h"

class MOD_ENTITY {
public:
    MOD_ENTITY(IKvAttributedEntity* p = nullptr) : m_entity(p) {}
    MOD_ENTITY(const MILEntity& handle) : m_entity(handle) {}
    IUnknown* host_entity() const { return m_entity.GetIUnknown(); }

protected:
    MILEntity m_entity;
};
