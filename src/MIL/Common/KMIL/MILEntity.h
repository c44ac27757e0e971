// The common level's handle on a host entity's generic interface: its host-level handle and nothing else,
// so it is one pointer wide and converts to and from the other levels by copying it.
#pragma once

#include "MIL/KV/MDL/MDLEntity.h"

class MILEntity {
public:
    MILEntity(IKvAttributedEntity* p = nullptr) : m_entity(p) {}
    IUnknown* GetIUnknown() const { return m_entity.Get(); }
    IKvAttributedEntity* GetEntity() const { return m_entity.Get(); }
    // A host-level copy, one more reference, for the attribute functions.
    operator MDLEntity() const { return m_entity; }

protected:
    MDLEntity m_entity;
};
