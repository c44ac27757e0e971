// The common level's handle on a host face: its host-level handle and nothing else,
// so it is one pointer wide and converts to and from the other levels by copying it.
//
// Three concerns, one source each: the surface kind with its simplified-geometry cache
// and the typed parameters (MILFaceSurface.cpp), the loops, boundary and neighbours
// (MILFaceQueries.cpp), and the measuring algorithms (MILFaceGeometry.cpp).
//
// Surface kinds: 0 plane, 1 cone or cylinder, 2 sphere, 3 torus, 4 other, 5 extruded,
// 6 revolved, 7 not determined. Normals point out of the material.
#pragma once

#include "MIL/Common/KMIL/MILEntity.h"
#include "MIL/Common/KMIL/MILSurface.h"
#include "MIL/KV/MDL/MDLFace.h"

class MILBody;
class MILCoEdge;
class MILLoop;

class MILFace {
public:
    MILFace(IFace* p = nullptr) : m_face(p) {}
    MILFace& operator=(IFace* p) {
        m_face = p;
        return *this;
    }
    bool IsValid() const { return m_face.IsValid(); }
    bool operator==(const MILFace& other) const { return m_face == other.m_face; }
    bool operator!=(const MILFace& other) const { return m_face != other.m_face; }
    IFace* GetIFace() const { return m_face.Get(); }
    // A host-level copy, one more reference, for calling the host level.
    operator MDLFace() const { return m_face; }

    // Surface kind, cache and parameters.
    MILResult<bool> GetSurfaceType(unsigned& kind, bool& simplified) const;
    MILResult<bool> GetSimplifiedSurface(unsigned& kind, bool& simplified) const;
    MILResult<bool> GetPlaneParams(MILPosition& root, MILUnitVector& normal) const;
    MILResult<bool> GetConeParams(MILPosition& root, double& radius, double& halfAngle,
                                  MILUnitVector& axis) const;
    MILResult<bool> GetTorusParams(MILPosition& centre, double& first, double& second,
                                   MILUnitVector& axis) const;
    MILResult<bool> GetSphereParams(MILPosition& centre, double& radius) const;
    MILResult<bool> GetRevolvedParams(MILUnitVector& axis, MILPosition& root) const;
    MILResult<bool> GetExtrudedParams(MILUnitVector& direction, double& value) const;
    MILResult<bool> GetAnalyticParams(unsigned& kind, bool unused, MILPosition& position,
                                      MILUnitVector& direction, double& first, double& second) const;
    MILResult<bool> GetAnalyticOrSweptParams(unsigned& kind, bool unused, MILPosition& position,
                                             MILUnitVector& direction, double& first, double& second) const;
    MILResult<MILUnitVector> GetPlaneNormal() const;

    // Host queries.
    MILEntity GetEntity() const;
    // True when the face's outward side is its surface's normal side.
    MILResult<bool> GetSense() const { return m_face.GetSense(); }
    MILResult<MILBox> GetBox() const { return m_face.GetBox(); }
    MILResult<bool> GetUVBounds(double* bounds) const { return m_face.GetUVBounds(bounds); }
    MILResult<MILPosition> GetClosestPointOn(const MILPosition& point) const {
        return m_face.GetClosestPointOn(point);
    }
    MILResult<bool> IsOnFace(const MILPosition& point, bool boundary) const {
        return m_face.IsOnFace(point, boundary ? 1 : 0);
    }
    MILResult<double> GetArea() const { return m_face.GetArea(); }
    MILResult<bool> AskErrorHook(int) const { return m_face.AskHook(); }
    MILSurface GetSurface() const;
    MILFace GetNext() const;
    MILBody GetBody() const;
    MILLoop GetFirstLoop() const;
    MILResult<int> GetAllLoops(MDLEntityList& list) const { return m_face.GetAllLoops(list); }
    MILResult<int> GetNumEdges() const { return m_face.GetNumEdges(); }
    MILResult<int> GetEdges(MDLEntityList& list) const { return m_face.GetEdges(list); }
    MILResult<bool> RemoveRedundantTopology() const { return m_face.RemoveRedundantTopology(); }
    MILBody CreateSheetBody() const;
    MILResult<bool> GetFaceExtreme(const MILVector& direction, int unused1, int unused2,
                                   MILPosition& point) const {
        return m_face.GetFaceExtreme(direction, unused1, unused2, point);
    }

    // Loops, boundary and neighbours.
    MILLoop GetFirstValidLoop() const;
    MILResult<int> GetValidLoops(MDLEntityList& list) const;
    MILResult<int> GetOuterAndInnerLoops(MDLEntityList* outer, MDLEntityList* inner) const;
    MILResult<int> GetNumValidLoops() const;
    MILResult<int> GetNumOuterLoops() const;
    MILResult<int> GetNumInnerLoops() const;
    MILLoop GetOuterLoop() const;
    MILResult<int> GetOuterAndInnerCoEdges(MDLEntityList* outer, MDLEntityList* inner) const;
    MILResult<int> GetCoEdges(MDLEntityList& list) const;
    MILResult<int> GetAllCoEdges(MDLEntityList& list) const;
    MILResult<int> GetOuterLoopEdges(MDLEntityList& list) const;
    MILResult<int> GetVertices(MDLEntityList& list) const;
    MILResult<int> GetAdjacentFaces(MDLEntityList& list) const;
    MILResult<int> GetOuterAndInnerAdjacentFaces(MDLEntityList* outer, MDLEntityList* inner) const;
    MILResult<int> GetFacesAcrossLoops(const MDLEntityList& loops, MDLEntityList& list) const;
    MILResult<bool> GetCommonCoEdges(const MILFace& other, MDLEntityList& list) const;
    MILCoEdge GetFirstCommonCoEdge(const MILFace& other, MILLoop* loop) const;
    MILResult<int> GetCommonCoEdgeIndex(const MILFace& other) const;
    bool IsAdjacentTo(const MILFace& other) const;
    MILResult<MILUnitVector> GetNormalAt(const MILPosition& point) const;
    MILResult<bool> IsPlane() const;
    MILResult<bool> IsPlanar() const { return IsPlane(); }

    // Geometry.
    MILResult<double> GetDistanceTo(const MILPosition& point) const;
    MILResult<MILPosition> GetInteriorPoint() const;
    MILResult<bool> GetConeExtent(MILPosition& a, MILPosition& b, double& ra, double& rb) const;
    MILResult<bool> GetSphereExtent(MILVector direction, MILPosition& a, MILPosition& b, double& ra,
                                    double& rb) const;
    MILResult<bool> GetTorusExtent(MILPosition& a, MILPosition& b, double& ra, double& rb) const;
    MILResult<bool> GetRevolvedExtent(MILPosition& a, MILPosition& b, double& ra, double& rb) const;
    MILResult<bool> GetRevolvedRadiusRange(MILPosition& nearest, double& nearDistance, MILPosition& farthest,
                                           double& farDistance, int nu, int nv) const;
    MILResult<bool> GetTorusRadiusRange(MILPosition& nearest, double& nearDistance, MILPosition& farthest,
                                        double& farDistance, int nu, int nv) const;
    MILResult<bool> GetSphereRadiusRange(const MILVector& direction, MILPosition& nearest,
                                         double& nearDistance, MILPosition& farthest,
                                         double& farDistance) const;
    MILResult<bool> GetConeRadiusRange(MILPosition& nearest, double& nearDistance, MILPosition& farthest,
                                       double& farDistance) const;
    MILResult<bool> GetConeApexLoops(MILPosition& apex, MILLoop* pointLoop, MILLoop* otherLoop) const;
    MILResult<bool> IsOuterLoopConvex() const;

protected:
    MDLFace m_face;

private:
    // The walk over the valid loops' coedges shared by the common-coedge queries:
    // visit(coedge, loop, partner face is other) answers true to stop; false when the
    // other face is null or a null coedge ended the walk early.
    template <class Visit> bool WalkCommonCoEdges(const MILFace& other, Visit visit) const;
    MILResult<bool> RadiusRangeOnGrid(bool fullGrid, unsigned kind, MILPosition& nearest,
                                      double& nearDistance, MILPosition& farthest, double& farDistance,
                                      int nu, int nv) const;
};
