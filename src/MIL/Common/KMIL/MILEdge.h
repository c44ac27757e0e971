// The common level's handle on a host edge: its host-level handle and nothing else,
// so it is one pointer wide and converts to and from the other levels by copying it.
//
// The curve kind is decided with a cache: a host line or circle stands; any other
// curve is recognised once by the simplified geometry and the outcome kept as a text
// on the edge (the text "0" when nothing was found), which later queries read.
#pragma once

#include "MIL/Common/KMIL/MILCurve.h"
#include "MIL/Common/KMIL/MILEntity.h"
#include "MIL/Common/KMIL/MILVertex.h"
#include "MIL/KV/MDL/MDLEdge.h"

class MILCoEdge;
class MILFace;

class MILEdge {
public:
    MILEdge(IEdge* p = nullptr) : m_edge(p) {}
    MILEdge& operator=(IEdge* p) {
        m_edge = p;
        return *this;
    }
    explicit operator bool() const { return m_edge.IsValid(); }
    bool operator==(const MILEdge& other) const { return m_edge == other.m_edge; }
    bool operator!=(const MILEdge& other) const { return m_edge != other.m_edge; }
    bool operator==(const IEdge* p) const { return m_edge == p; }
    bool operator!=(const IEdge* p) const { return m_edge != p; }
    IEdge* GetIEdge() const { return m_edge.Get(); }
    // A host-level copy, one more reference, for calling the host level.
    operator MDLEdge() const { return m_edge; }

    MILEntity GetEntity() const;
    MILResult<bool> GetParamInfo(double t, MILPosition* point, MILUnitVector* tangent) const {
        return m_edge.GetParamInfo(t, point, tangent);
    }
    MILResult<bool> GetStartEndParamsPos(double* t0, double* t1, MILPosition* start, MILPosition* end) const {
        return m_edge.GetStartEndParamsPos(t0, t1, start, end);
    }
    MILResult<double> GetStartParam() const;
    MILResult<double> GetEndParam() const;
    MILResult<MILPosition> GetStartPosition() const;
    MILResult<MILPosition> GetEndPosition() const;
    MILResult<MILPosition> GetMidPosition() const;
    MILResult<double> GetLength() const { return m_edge.GetLength(); }
    MILResult<MILBox> GetBox() const { return m_edge.GetBox(); }
    MILCurve GetCurve() const;
    MILCoEdge GetFirstCoEdge() const;
    MILResult<int> GetAllCoEdges(MDLEntityList& list) const { return m_edge.GetAllCoEdges(list); }
    MILResult<bool> GetAdjFaces(MILFace& first, MILFace& second) const;
    MILResult<bool> GetClosestPointOn(const MILPosition& point, MILPosition& closest, double& param) const {
        return m_edge.GetClosestPointOn(point, closest, param);
    }
    MILResult<bool> ContainsPoint(const MILPosition& point) const { return m_edge.ContainsPoint(point); }
    MILResult<bool> EdgeInFaceSense(const MILFace& face) const;
    MILVertex GetStartVertex() const;
    MILVertex GetEndVertex() const;
    // The host's answer to the edge's two-byte property (true when it answers 0).
    MILResult<bool> AnswersNo() const { return m_edge.AnswersNo(); }
    // Always the null curve.
    MILCurve GetNullCurve() const { return MILCurve(); }

    // kind: 0 line, 1 circle, 2 ellipse, 3 to 8 as the host level gives them. The flag
    // is true when the kind came from the simplified geometry (its parameters then
    // come from the cached text). With ellipseIsFinal a host ellipse stands.
    MILResult<bool> GetCurveType(int& kind, bool ellipseIsFinal) const;
    // Code 3 and outputs untouched when the edge's kind is another; code 1 when the
    // cached text cannot be read in full.
    MILResult<bool> GetLineParams(MILPosition& root, MILVector& direction) const;
    MILResult<bool> GetCircleParams(MILPosition& centre, MILVector& axis, double& radius) const;
    MILResult<bool> GetEllipseParams(MILPosition& centre, double& majorRadius, MILVector& majorAxis,
                                     double& minorRadius, MILVector& minorAxis) const;

protected:
    MDLEdge m_edge;
};
