// The common level's handle on a host coedge: its host-level handle and nothing else,
// so it is one pointer wide and converts to and from the other levels by copying it.
//
// Queries (MILCoEdge.cpp): the host's coedge queries, points, tangents and face normals
// at the start, middle, end or any parameter, vertices in the coedge's direction.
// Geometry (MILCoEdgeGeometry.cpp): how the two faces meet along the coedge (junction
// classes 0 to 8 and the turning angle), extremes, circles, curve classes, tangency.
#pragma once

#include "MIL/Common/KMIL/MILCurve.h"
#include "MIL/Common/KMIL/MILParam.h"
#include "MIL/Common/KMIL/MILVertex.h"
#include "MIL/KV/MDL/MDLCoEdge.h"

class MILEdge;
class MILFace;
class MILLoop;

class MILCoEdge {
public:
    MILCoEdge(ICoEdge* p = nullptr) : m_coedge(p) {}
    MILCoEdge& operator=(ICoEdge* p) {
        m_coedge = p;
        return *this;
    }
    explicit operator bool() const { return m_coedge.IsValid(); }
    bool operator==(const MILCoEdge& other) const { return m_coedge == other.m_coedge; }
    bool operator!=(const MILCoEdge& other) const { return m_coedge != other.m_coedge; }
    ICoEdge* GetICoEdge() const { return m_coedge.Get(); }
    operator MDLCoEdge() const { return m_coedge; }

    MILResult<bool> GetStartEndParamsPos(double* t0, double* t1, MILPosition* start, MILPosition* end) const {
        return m_coedge.GetStartEndParamsPos(t0, t1, start, end);
    }
    // The code tells failure; the value is true whatever happened.
    MILResult<bool> GetParamInfo(double t, MILPosition* point, MILUnitVector* tangent,
                                 MILUnitVector* normal) const;
    MILResult<bool> Evaluate(double t, MILPosition* point, MILUnitVector* tangent,
                             MILUnitVector* normal) const {
        return GetParamInfo(t, point, tangent, normal);
    }
    MILResult<bool> GetSense() const { return m_coedge.GetSense(); }
    MILCoEdge GetNext() const;
    MILCoEdge GetPrevious() const;
    MILCoEdge GetPartner() const;
    MILLoop GetLoop() const;
    MILEdge GetEdge() const;
    MILFace GetFace() const;
    MILFace GetPartnerFace() const;
    // Always the null curve.
    MILCurve GetCurve() const { return MILCurve(); }

    MILResult<double> GetMidParam() const;
    MILResult<MILPosition> GetStartPosition() const;
    MILResult<MILPosition> GetEndPosition() const;
    MILResult<MILPosition> GetMidPosition() const;
    MILResult<MILPosition> GetPositionAt(double t) const;
    MILResult<MILUnitVector> GetStartTangent() const;
    MILResult<MILUnitVector> GetEndTangent() const;
    MILResult<MILUnitVector> GetMidTangent() const;
    MILResult<MILUnitVector> GetTangentAt(double t) const;
    MILResult<MILUnitVector> GetStartNormal() const;
    MILResult<MILUnitVector> GetEndNormal() const;
    MILResult<MILUnitVector> GetMidNormal() const;
    MILResult<MILUnitVector> GetNormalAt(double t) const;
    MILVertex GetStartVertex() const;
    MILVertex GetEndVertex() const;
    MILResult<bool> GetUVAtParam(double& t, MILParPos& uv) const;

    // Geometry.
    MILResult<double> GetNormalCurvatureAt(double t) const;
    MILResult<bool> ClassifyJunction(double t, double u, int& junction, double& angle) const;
    MILResult<bool> ClassifyAtStart(int& junction, double& angle) const;
    MILResult<bool> ClassifyAtMid(int& junction, double& angle) const;
    MILResult<bool> ClassifyAtEnd(int& junction, double& angle) const;
    MILResult<bool> HasClassOneEdgeAtVertex(bool atEnd, int& flag) const;
    MILResult<bool> GetExtremePoints(MILUnitVector direction, MILPosition& ahead, MILPosition& behind) const;
    int GetHostCircle(MILPosition* centre, double* radius) const;
    int GetCircle(MILPosition* centre, double* radius) const;
    // 0 line, 1 circle, 2 ellipse, 8 other, by the simplified geometry; nothing cached.
    int ClassifyCurve(MILPosition* centre, MILVector* radius) const;
    double GetCurveLength(double a, double b) const;
    bool IsTangentTo(const MILCoEdge& other) const;
    bool IsParallelLineTo(const MILCoEdge& other) const;

protected:
    MDLCoEdge m_coedge;

private:
    enum class At { Start, Mid, End, Given };
    MILResult<double> ParamOf(At at, double t) const;
    // The parameter, then one output of GetParamInfo there; the first failing code with
    // the zero value.
    template <class T, class Pick> MILResult<T> Derived(At at, double t, Pick pick) const;
    MILResult<MILPosition> PointAt(At at, double t) const;
    MILResult<MILUnitVector> TangentAt(At at, double t) const;
    MILResult<MILUnitVector> FaceNormalAt(At at, double t) const;
};
