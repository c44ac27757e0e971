// The user level's handle on a host coedge: its common-level handle and nothing else.
// Its operations drop the result codes, so a failure reads as a zero value.
#pragma once

#include "MIL/Common/KMIL/MILCoEdge.h"
#include "MIL/Common/KMIL/MOD_CURVE.h"

class MOD_EDGE;
class MOD_FACE;
class MOD_LOOP;

class MOD_COEDGE {
public:
    MOD_COEDGE(ICoEdge* p = nullptr) : m_coedge(p) {}
    MOD_COEDGE(const MILCoEdge& handle) : m_coedge(handle) {}
    bool is_null() const { return !m_coedge; }
    // 0 line, 1 circle (with its centre and reference vector when asked), other values
    // for other curves.
    int simple_curve_kind(MILPosition* centre = nullptr, MILVector* radius = nullptr) const {
        return m_coedge.ClassifyCurve(centre, radius);
    }
    ICoEdge* host_coedge() const { return m_coedge.GetICoEdge(); }

    MOD_COEDGE next() const { return m_coedge.GetNext(); }
    MOD_COEDGE previous() const { return m_coedge.GetPrevious(); }
    MOD_COEDGE partner() const { return m_coedge.GetPartner(); }
    MILPosition start_position() const { return m_coedge.GetStartPosition().GetValue(); }
    MILPosition end_position() const { return m_coedge.GetEndPosition().GetValue(); }
    bool start_end_params(double& t0, double& t1, MILPosition* start, MILPosition* end) const {
        return m_coedge.GetStartEndParamsPos(&t0, &t1, start, end).GetValue();
    }
    MILPosition mid_position() const { return m_coedge.GetMidPosition().GetValue(); }
    MILPosition position_at(double t) const { return m_coedge.GetPositionAt(t).GetValue(); }
    MILUnitVector start_tangent() const { return m_coedge.GetStartTangent().GetValue(); }
    MILUnitVector end_tangent() const { return m_coedge.GetEndTangent().GetValue(); }
    MILUnitVector tangent_at(double t) const { return m_coedge.GetTangentAt(t).GetValue(); }
    MOD_EDGE edge() const;
    MOD_LOOP loop() const;
    MOD_FACE face() const;
    MOD_FACE partner_face() const;
    // Always null.
    MOD_CURVE curve() const { return MOD_CURVE(m_coedge.GetCurve()); }
    double edge_length() const;
    void extreme_points(MILUnitVector direction, MILPosition& ahead, MILPosition& behind) const {
        m_coedge.GetExtremePoints(direction, ahead, behind);
    }
    // The class at the middle; the angle stored when asked for.
    int junction_class(double* angle = nullptr) const;
    int junction_class_at_start(double* angle = nullptr) const;
    int junction_class_at_end(double* angle = nullptr) const;
    int junction_class_at(double* angle, int, int) const { return junction_class(angle); }
    int has_class_one_edge_at_vertex(bool atEnd) const;
    bool closes_with(MOD_COEDGE other) const;
    bool in_face_sense(const MOD_FACE& face) const;

protected:
    MILCoEdge m_coedge;
};
