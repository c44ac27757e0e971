// The user level's handle on a host curve: its common-level handle and nothing else.
// Its operations drop the result codes, so a failure reads as a zero value.
#pragma once

#include "MIL/Common/KMIL/MILCurve.h"
#include "MIL/Common/KMIL/MILInterval.h"
#include "MIL/Common/KMIL/MOD_ENTITY.h"

class MOD_BODY;

class MOD_CURVE {
public:
    MOD_CURVE(ICurve* p = nullptr) : m_curve(p) {}
    MOD_CURVE(const MILCurve& handle) : m_curve(handle) {}
    ICurve* host_curve() const { return m_curve.GetICurve(); }
    bool is_null() const { return !m_curve; }
    bool operator!=(ICurve* p) const { return host_curve() != p; }
    // The raw pointer without a reference, for list insertion.
    ICurve* entity_pointer() const { return host_curve(); }
    // The host's copy and reversal as new handles; null on failure.
    MOD_CURVE copy() const { return MOD_CURVE(m_curve.Copy()); }
    MOD_CURVE reverse() const { return MOD_CURVE(m_curve.Reverse()); }

    // The kind class of the host kind: 0 to 7 as they are, 8 for any other.
    int kind() const;
    MOD_ENTITY entity() const { return m_curve.GetEntity(); }
    bool is_line() const;
    bool is_circle() const;
    bool is_kind4() const;
    bool line_params(MILPosition& root, MILVector& direction) const {
        return m_curve.GetLineParams(root, direction).GetValue();
    }
    bool circle_params(MILPosition& centre, MILVector& axis, double& radius) const {
        return m_curve.GetCircleParams(centre, axis, radius).GetValue();
    }
    bool ellipse_params(MILPosition& centre, double& first, MILVector& firstAxis, double& second,
                        MILVector& secondAxis) const {
        return m_curve.GetEllipseParams(centre, first, firstAxis, second, secondAxis).GetValue();
    }
    // Each output optional; the radius is 0.0 for a curve that is no circle.
    void circle(MILPosition* centre, MILUnitVector* axis, double* radius) const;
    bool closest_point(const MILPosition& point, MILPosition& closest, double* param) const;
    bool closest_param(const MILPosition& point, double& param) const;
    MILPosition position_at(double t, MILVector* derivative = nullptr) const;
    // False when the curve is null or its end parameters cannot be had.
    bool param_range(MILInterval& range, const MILPosition* start = nullptr,
                     const MILPosition* end = nullptr) const;
    MOD_CURVE piece_between(double t0, double t1) const { return MOD_CURVE(m_curve.SubCurve(t0, t1)); }
    MOD_CURVE trimmed_curve(const MILPosition& first, const MILPosition& second) const;
    MOD_CURVE trimmed_curve(const double* first, const double* second) const;
    bool wire_body(MOD_BODY& body, const MILInterval& range) const;
    bool note_failure() const { return true; }

protected:
    MILCurve m_curve;
};
