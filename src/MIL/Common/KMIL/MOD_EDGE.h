// The user level's handle on a host edge: its common-level handle and nothing else.
// Its operations drop the result codes, so a failure reads as a zero value.
#pragma once

#include "MIL/Common/KMIL/MILEdge.h"
#include "MIL/Common/KMIL/MOD_CURVE.h"
#include "MIL/Common/KMIL/MOD_ENTITY.h"
#include "MIL/Common/KMIL/MOD_VERTEX.h"

class MOD_COEDGE;
class MOD_FACE;

class MOD_EDGE {
public:
    MOD_EDGE(IEdge* p = nullptr) : m_edge(p) {}
    MOD_EDGE(const MILEdge& handle) : m_edge(handle) {}
    bool is_null() const { return !static_cast<bool>(m_edge); }
    // The raw pointer without a reference; valid while some handle holds the object.
    IEdge* host_edge() const {
        const MDLEdge copy = m_edge;
        return copy.Get();
    }
    // The raw pointer with a reference the caller owns.
    IEdge* host_edge_addref() const { return SafeAddRef(host_edge()); }

    MOD_ENTITY entity() const { return m_edge.GetEntity(); }
    MOD_CURVE curve() const { return m_edge.GetCurve(); }
    // The kind class of the edge's curve kind (host ellipses stand).
    int curve_kind() const;
    bool line_params(MILPosition& root, MILVector& direction) const {
        return m_edge.GetLineParams(root, direction).GetValue();
    }
    bool circle_params(MILPosition& centre, MILVector& axis, double& radius) const {
        return m_edge.GetCircleParams(centre, axis, radius).GetValue();
    }
    bool ellipse_params(MILPosition& centre, double& major, MILVector& majorAxis, double& minor,
                        MILVector& minorAxis) const {
        return m_edge.GetEllipseParams(centre, major, majorAxis, minor, minorAxis).GetValue();
    }
    MOD_COEDGE first_coedge() const;
    MOD_VERTEX start_vertex() const { return m_edge.GetStartVertex(); }
    MOD_VERTEX end_vertex() const { return m_edge.GetEndVertex(); }
    MILPosition start_position() const { return m_edge.GetStartPosition().GetValue(); }
    MILPosition end_position() const { return m_edge.GetEndPosition().GetValue(); }
    MILPosition mid_position() const { return m_edge.GetMidPosition().GetValue(); }
    double length() const { return m_edge.GetLength().GetValue(); }
    bool contains_point(MILPosition point) const { return m_edge.ContainsPoint(point).GetValue(); }
    // 2 when both points were delivered, 0 otherwise (outputs then untouched).
    int end_positions(MILPosition& start, MILPosition& end) const;
    void closest_point(const MILPosition& point, int option, MILPosition& closest) const;
    void adj_faces(MOD_FACE& first, MOD_FACE& second) const;
    // The faces of the edge's coedges, each once; always true.
    bool faces(MDLEntityList& list) const;
    // Edges that continue this one with parallel tangents at a shared end, each once.
    bool tangent_neighbours(MDLEntityList& list) const;
    int zero() const { return 0; }

protected:
    MILEdge m_edge;
};
