// The host level's handle on an entity's generic interface, the one through which
// string attributes are hung on faces, edges, loops, vertices, surfaces and curves.
#pragma once

#include "host/BrepInterfaces.h"
#include "MIL/KV/MDL/MDLHandle.h"

class MDLEntity : public MDLHandle<IKvAttributedEntity> {
public:
    MDL_HANDLE_MEMBERS(MDLEntity, IKvAttributedEntity)
    IKvAttributedEntity* GetEntity() const { return Get(); }
    IUnknown* GetIUnknown() const { return Get(); }
};

// The handle classes refer to one another by value in their results.
class MDLBody;
class MDLFace;
class MDLLoop;
class MDLCoEdge;
class MDLEdge;
class MDLVertex;
class MDLSurface;
class MDLCurve;

// The generic entity of any host entity, through QueryInterface.
template <class I> HRESULT MDLQueryEntity(I* p, IKvAttributedEntity** entity) {
    return p->QueryInterface(IID_IKvAttributedEntity, reinterpret_cast<void**>(entity));
}
