// The user level's handle on a boundary loop of a host face: its common-level handle and nothing else.
// Its operations drop the result codes, so a failure reads as a zero value.
#pragma once

#include "MIL/Common/KMIL/MILLoop.h"
#include "MIL/Common/KMIL/MOD_ENTITY.h"

class MOD_BODY;
class MOD_COEDGE;
class MOD_FACE;

class MOD_LOOP {
public:
    MOD_LOOP(ILoop* p = nullptr) : m_loop(p) {}
    MOD_LOOP(const MILLoop& handle) : m_loop(handle) {}
    // The raw pointer without a reference; valid while some handle holds the object.
    ILoop* host_loop() const {
        const MDLLoop copy = m_loop;
        return copy.Get();
    }
    bool is_null() const { return !m_loop; }
    bool operator!=(const MOD_LOOP& other) const { return host_loop() != other.host_loop(); }
    int edge_count() const { return m_loop.GetNumCoEdges().GetValue(); }

    MOD_ENTITY entity() const { return m_loop.GetEntity(); }
    bool is_external() const { return m_loop.IsExternal().GetValue(); }
    bool is_point_loop() const { return m_loop.IsPointLoop().GetValue(); }
    int num_coedges() const { return m_loop.GetNumCoEdges().GetValue(); }
    bool point_position(MILPosition& point) const { return m_loop.GetConeApex(point).GetValue(); }
    MOD_LOOP next_valid() const { return m_loop.GetNextValid(); }
    MOD_COEDGE first_coedge() const;
    MOD_FACE face() const;
    int coedges(MDLEntityList& list) const { return m_loop.GetCoEdges(list).GetValue(); }
    bool adjacent_faces(MDLEntityList& list) const { return m_loop.GetAdjacentFaces(list).GetValue(); }
    MOD_BODY revolve_planar_loop(MILPosition root, MILUnitVector axis, double angle) const;
    // The host's sweep of the loop along the direction; the two end faces into ends
    // when given. A null body on failure.
    MOD_BODY extrude_planar_loop(const MILVector& direction, double distance, MOD_FACE* ends) const;

protected:
    MILLoop m_loop;
};
