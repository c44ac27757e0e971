// Handle over one host vertex: its point and the edges that meet at it.
#pragma once

#include "MIL/Common/KMIL/MILPosition.h"
#include "MIL/KV/MDL/MDLEntity.h"
#include "MIL/KV/MDL/MDLEntityList.h"
#include "MIL/KV/MDL/MILResult.h"

class MDLVertex : public MDLHandle<IVertex> {
public:
    MDL_HANDLE_MEMBERS(MDLVertex, IVertex)
    IVertex* GetIVertex() const { return Get(); }

    MILResult<MDLEntity> GetEntity() const;
    MILResult<MILPosition> GetPoint() const;
    // Appends each edge once; the value is the list's count afterwards.
    MILResult<int> GetEdges(MDLEntityList& list) const;
};
