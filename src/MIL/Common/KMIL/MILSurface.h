// The common level's handle on a host surface: its host-level handle and nothing else,
// so it is one pointer wide and converts to and from the other levels by copying it.
// The queries forward to the host level and pass its record on; the normal at a point
// and the normal curvature along a direction are composed here.
#pragma once

#include "MIL/Common/KMIL/MILEntity.h"
#include "MIL/KV/MDL/MDLCurve.h"
#include "MIL/KV/MDL/MDLSurface.h"

class MILSurface {
public:
    MILSurface(ISurface* p = nullptr) : m_surface(p) {}
    MILSurface& operator=(ISurface* p) {
        m_surface = p;
        return *this;
    }
    bool IsValid() const { return m_surface.IsValid(); }
    ISurface* GetISurface() const { return m_surface.Get(); }
    // A host-level copy, one more reference, for calling the host level.
    operator MDLSurface() const { return m_surface; }

    MILEntity GetEntity() const;
    MILSurface Copy() const;
    MILResult<bool> Evaluate(double u, double v, int nu, int nv, MILPosition& point, MILVector* derivatives,
                             MILUnitVector* normal) const {
        return m_surface.Evaluate(u, v, nu, nv, point, derivatives, normal);
    }
    MILResult<bool> EvaluateValues(double u, double v, int nu, int nv, double* values) const {
        return m_surface.EvaluateValues(u, v, nu, nv, values);
    }
    MILResult<bool> EvalAtUVParam(double u, double v, MILPosition& point, MILUnitVector& normal) const {
        return m_surface.EvalAtUVParam(u, v, point, normal);
    }
    MILResult<bool> EvalAtUVParamWithDerivs(double u, double v, MILVector& du, MILVector& dv,
                                            MILPosition& point, MILUnitVector& normal) const {
        return m_surface.EvalAtUVParamWithDerivs(u, v, du, dv, point, normal);
    }
    MILResult<bool> EvalAtPos(const MILPosition& point, MILVector& first, double& firstValue,
                              MILVector& second, double& secondValue, MILUnitVector& normal) const {
        return m_surface.EvalAtPos(point, first, firstValue, second, secondValue, normal);
    }
    MILResult<bool> GetCurvaturesAtUV(double u, double v, MILVector& first, double& firstValue,
                                      MILVector& second, double& secondValue, MILUnitVector& normal) const {
        return m_surface.GetCurvaturesAtUV(u, v, first, firstValue, second, secondValue, normal);
    }
    MILResult<bool> GetParam(const MILPosition& point, MILParPos& param) const {
        return m_surface.GetParam(point, param);
    }
    MILResult<bool> GetPlaneParams(MILPosition& root, MILUnitVector& normal) const {
        return m_surface.GetPlaneParams(root, normal);
    }
    MILResult<bool> GetConeParams(MILPosition& root, double& radius, double& halfAngle,
                                  MILUnitVector& axis) const {
        return m_surface.GetConeParams(root, radius, halfAngle, axis);
    }
    MILResult<bool> GetTorusParams(MILPosition& centre, double& first, double& second,
                                   MILUnitVector& axis) const {
        return m_surface.GetTorusParams(centre, first, second, axis);
    }
    MILResult<bool> GetSphereParams(MILPosition& centre, double& radius) const {
        return m_surface.GetSphereParams(centre, radius);
    }
    MILResult<bool> GetBSurfParams(MDLBSurfParams& data) const { return m_surface.GetBSurfParams(data); }
    MILResult<bool> GetUVRange(MILParBox& range) const { return m_surface.GetUVRange(range); }
    MILResult<bool> GetType(int& kind) const { return m_surface.GetType(kind); }
    MILResult<bool> GetClosestPoint(const MILPosition& point, MILPosition& closest) const {
        return m_surface.GetClosestPoint(point, closest);
    }
    // The root of the plane parameters; the code of that query with the origin on failure.
    MILResult<MILPosition> GetPlaneRoot() const;
    MILResult<bool> GetNormalAtPoint(const MILPosition& point, MILUnitVector& normal) const;
    // The first principal curvature weighted by the squared cosine to the second
    // direction, the second by that to the first: the curvature across the direction.
    MILResult<double> GetNormalCurvature(const MILPosition& point, const MILVector& direction) const;

protected:
    MDLSurface m_surface;
};

// A writable reference to the i-th of a run of doubles, or of a point's coordinates;
// the index is asserted. AsVector hands a vector on as it is.
class MILDoubleArray {
public:
    static double& At(double* run, int size, int i);
    static double& At(MILPosition& point, int i) { return point[i]; }
    static MILVector& AsVector(MILVector& vector) { return vector; }
};
