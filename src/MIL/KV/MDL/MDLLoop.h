// Handle over one boundary loop of a host face.
#pragma once

#include "MIL/Common/KMIL/MILPosition.h"
#include "MIL/Common/KMIL/MILVector.h"
#include "MIL/KV/MDL/MDLEntity.h"
#include "MIL/KV/MDL/MILResult.h"

class MDLLoop : public MDLHandle<ILoop> {
public:
    MDL_HANDLE_MEMBERS(MDLLoop, ILoop)
    ILoop* GetILoop() const { return Get(); }

    MILResult<MDLEntity> GetEntity() const;
    MILResult<int> GetNumEdges() const;
    MILResult<MDLFace> GetFace() const;
    MILResult<MDLCoEdge> GetFirstCoEdge() const;
    MILResult<MDLLoop> GetNext() const;
    // The solid of the loop's planar region revolved about the axis through point; an
    // empty body without a host call for an angle inside the position tolerance.
    MILResult<MDLBody> RevolvePlanarLoop(MILPosition point, MILVector axis, double angle) const;
    MILResult<bool> IsExternal() const;
};
