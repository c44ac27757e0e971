// Handle over one host coedge, one use of an edge by a loop. Its ends, tangents and
// neighbours follow the layer's direction option (option 3): set, the host's loop
// order and direction; clear, both reversed. GetNext and GetPrevious are inverse to
// each other under either value.
#pragma once

#include "MIL/Common/KMIL/MILPosition.h"
#include "MIL/KV/MDL/MDLEntity.h"
#include "MIL/KV/MDL/MILResult.h"

class MDLCoEdge : public MDLHandle<ICoEdge> {
public:
    MDL_HANDLE_MEMBERS(MDLCoEdge, ICoEdge)
    ICoEdge* GetICoEdge() const { return Get(); }

    // Each output optional.
    MILResult<bool> GetStartEndParamsPos(double* startParam, double* endParam, MILPosition* startPoint,
                                         MILPosition* endPoint) const;
    MILResult<bool> GetParamInfo(double t, MILPosition* point, MILUnitVector* tangent) const;
    MILResult<bool> GetSense() const;
    MILResult<MDLCoEdge> GetNext() const;
    MILResult<MDLCoEdge> GetPrevious() const;
    MILResult<MDLCoEdge> GetPartner() const;
    MILResult<MDLLoop> GetLoop() const;
    MILResult<MDLEdge> GetEdge() const;
    // The face of the partner's loop.
    MILResult<MDLFace> GetPartnerFace() const;

private:
    MILResult<MDLCoEdge> HostNext() const;
    // Walks the host's successors from this coedge to the one whose successor it is.
    MILResult<MDLCoEdge> HostPrevious(bool passCodes) const;
};
