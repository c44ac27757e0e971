// The common level's handle on a host curve: its host-level handle and nothing else,
// so it is one pointer wide and converts to and from the other levels by copying it.
// The queries forward to the host level and pass its record on.
#pragma once

#include "MIL/Common/KMIL/MILEntity.h"
#include "MIL/KV/MDL/MDLCurve.h"

class MILCurve {
public:
    MILCurve(ICurve* p = nullptr) : m_curve(p) {}
    MILCurve(const MILCurve& other) : MILCurve(other.GetICurve()) {}
    MILCurve(const MDLCurve& handle) : m_curve(handle) {}
    MILCurve& operator=(const MILCurve&) = default;
    MILCurve& operator=(ICurve* p) {
        m_curve = p;
        return *this;
    }
    explicit operator bool() const { return m_curve.IsValid(); }
    bool operator!() const { return !m_curve.IsValid(); }
    ICurve* GetICurve() const { return m_curve.Get(); }
    // A host-level copy, one more reference, for calling the host level.
    operator MDLCurve() const { return m_curve; }

    MILResult<bool> GetType(int& kind) const { return m_curve.GetType(kind); }
    MILResult<bool> GetTypeByTests(int& kind) const { return m_curve.GetTypeByTests(kind); }
    MILResult<bool> GetLineParams(MILPosition& root, MILVector& direction) const {
        return m_curve.GetLineParams(root, direction);
    }
    MILResult<bool> GetCircleParams(MILPosition& centre, MILVector& axis, double& radius) const {
        return m_curve.GetCircleParams(centre, axis, radius);
    }
    MILResult<bool> GetEllipseParams(MILPosition& centre, double& majorRadius, MILVector& majorAxis,
                                     double& minorRadius, MILVector& minorAxis) const {
        return m_curve.GetEllipseParams(centre, majorRadius, majorAxis, minorRadius, minorAxis);
    }
    MILResult<bool> GetBCurveParams(std::vector<int>& header, std::vector<double>& knots,
                                    std::vector<double>& controls) const {
        return m_curve.GetBCurveParams(header, knots, controls);
    }
    MILResult<bool> Evaluate(double t, int n, MILPosition& point, MILVector* derivatives,
                             MILUnitVector* tangent) const {
        return m_curve.Evaluate(t, n, point, derivatives, tangent);
    }
    MILResult<bool> EvaluatePoint(double t, MILPosition& point, MILUnitVector& derivative) const {
        return m_curve.EvaluatePoint(t, point, derivative);
    }
    MILResult<double> GetLength(double t0, double t1) const { return m_curve.GetLength(t0, t1); }
    MILEntity GetEntity() const;
    MILCurve Copy() const;
    MILCurve Reverse() const;
    MILCurve SubCurve(double t0, double t1) const { return MILCurve(m_curve.GetSubCurve(t0, t1)); }
    // Code 0 always; the flag is true when the curve's closest point lies within the
    // position tolerance of the point (inclusive).
    MILResult<bool> IsPointOn(const MILPosition& point) const;

protected:
    MDLCurve m_curve;
};
