// The common level's handle on a boundary loop of a host face: its host-level handle and nothing else,
// so it is one pointer wide and converts to and from the other levels by copying it.
//
// Adds the layer's loop classes to the host's: degenerate loops (no coedge, not on a
// cone or cylinder) are skipped; point loops (a cone's apex) count; a loop on a cone
// or cylinder is outer when it winds once around the axis.
#pragma once

#include "MIL/Common/KMIL/MILEntity.h"
#include "MIL/KV/MDL/MDLEntityList.h"
#include "MIL/KV/MDL/MDLLoop.h"

class MILBody;
class MILCoEdge;
class MILFace;

class MILLoop {
public:
    MILLoop(ILoop* p = nullptr) : m_loop(p) {}
    MILLoop& operator=(ILoop* p) {
        m_loop = p;
        return *this;
    }
    explicit operator bool() const { return m_loop.IsValid(); }
    bool operator!() const { return !m_loop.IsValid(); }
    bool operator==(const MILLoop& other) const { return m_loop == other.m_loop; }
    ILoop* GetILoop() const { return m_loop.Get(); }
    // A host-level copy, one more reference, for calling the host level.
    operator MDLLoop() const { return m_loop; }

    MILEntity GetEntity() const;
    MILResult<int> GetNumEdges() const { return m_loop.GetNumEdges(); }
    MILFace GetFace() const;
    MILCoEdge GetFirstCoEdge() const;
    MILLoop GetNext() const;
    MILBody RevolvePlanarLoop(MILPosition root, MILUnitVector axis, double angle) const;
    MILResult<bool> IsDegenerate() const;
    MILResult<bool> IsPointLoop() const;
    MILResult<bool> IsExternal() const;
    MILResult<bool> IsExternalOnCone() const;
    MILLoop GetNextValid() const;
    MILResult<int> GetNumCoEdges() const;
    MILResult<int> GetCoEdges(MDLEntityList& list) const;
    MILResult<bool> GetAdjacentFaces(MDLEntityList& list) const;
    MILResult<bool> IsClosed(double tolerance) const;
    // The apex where the face's cone narrows; false for a face that is no cone.
    MILResult<bool> GetConeApex(MILPosition& apex) const;

protected:
    MDLLoop m_loop;
};

// Moves the point onto the plane through root perpendicular to the axis.
void MILProjectOnPlane(MILUnitVector axis, MILPosition root, MILPosition& point);
