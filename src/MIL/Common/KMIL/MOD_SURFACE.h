// The user level's handle on a host surface: its common-level handle and nothing else.
// Its operations drop the result codes, so a failure reads as a zero value.
#pragma once

#include <algorithm>

#include "MIL/Common/KMIL/MILParBox.h"
#include "MIL/Common/KMIL/MILSurface.h"
#include "MIL/Common/KMIL/MOD_CURVE.h"
#include "MIL/Common/KMIL/MOD_ENTITY.h"

class MOD_SURFACE {
public:
    // Most derivative vectors one evaluation holds.
    static constexpr int MaxVectors = 10;

    MOD_SURFACE(ISurface* p = nullptr) : m_surface(p) {}
    MOD_SURFACE(const MILSurface& handle) : m_surface(handle) {}
    bool is_null() const { return !m_surface.IsValid(); }
    // The raw pointer without a reference; valid while some handle holds the object.
    ISurface* host_surface() const {
        const MDLSurface copy = m_surface;
        return copy.Get();
    }

    MOD_ENTITY entity() const { return m_surface.GetEntity(); }
    // The kind class: 0 plane, 1 cone or cylinder, 2 sphere, 3 torus, 4 other, 5 unknown.
    int kind() const;
    bool is_other_kind() const { return kind() == 4; }
    bool param_at(const MILPosition& point, MILParPos& uv) const {
        return m_surface.GetParam(point, uv).GetValue();
    }
    void eval_at_uv(double u, double v, MILPosition& point, MILUnitVector& normal) const {
        m_surface.EvalAtUVParam(u, v, point, normal);
    }
    // (nu + 1)(nv + 1) vectors, three doubles each, into derivs when given; false
    // without a host call when they would be more than MaxVectors.
    bool evaluate(double u, double v, int nu, int nv, MILPosition& point, double* derivs,
                  MILUnitVector& normal) const {
        const int count = (nu + 1) * (nv + 1);
        // The callers' arrays hold MaxVectors vectors.
        if (derivs && (nu < 0 || nv < 0 || count > MaxVectors)) return false;
        double values[MDLSurface::MaxValues];
        if (!m_surface.EvaluateValues(u, v, nu, nv, values).GetValue()) return false;
        point = MILPosition(values);
        if (derivs) std::copy(values, values + 3 * count, derivs);
        normal = MDLSurface::UnitNormal(values + 3 * count);
        return true;
    }
    bool point_normal_at(const MILParPos& uv, MILPosition& point, MILUnitVector& normal) const;
    bool unit_derivs_at_uv(double u, double v, MILPosition& point, MILUnitVector& du, MILUnitVector& dv,
                           MILUnitVector& normal) const;
    bool unit_du_at_uv(double u, double v, MILPosition& point, MILUnitVector& du,
                       MILUnitVector& normal) const;
    bool unit_dv_at_uv(double u, double v, MILPosition& point, MILUnitVector& dv,
                       MILUnitVector& normal) const;
    bool closest_point(const MILPosition& point, MILPosition& closest) const;
    bool plane_params(MILPosition& root, MILUnitVector& normal) const {
        return m_surface.GetPlaneParams(root, normal).GetValue();
    }
    bool cone_params(MILPosition& root, double& radius, double& halfAngle, MILUnitVector& axis) const {
        return m_surface.GetConeParams(root, radius, halfAngle, axis).GetValue();
    }
    bool torus_params(MILPosition& centre, double& first, double& second, MILUnitVector& axis) const {
        return m_surface.GetTorusParams(centre, first, second, axis).GetValue();
    }
    bool sphere_params(MILPosition& centre, double& radius) const {
        return m_surface.GetSphereParams(centre, radius).GetValue();
    }
    bool bsurf_params(MDLBSurfParams& data) const { return m_surface.GetBSurfParams(data).GetValue(); }
    MOD_CURVE iso_curve(int direction, double parameter) const;
    bool uv_range(MILParBox& range) const { return m_surface.GetUVRange(range).GetValue(); }

protected:
    MILSurface m_surface;
};
