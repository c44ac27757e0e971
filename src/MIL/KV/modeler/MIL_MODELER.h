// The layer's handle on the host modeller: the host object that makes bodies,
// surfaces and curves belonging to no document.
//
// Holds one IKvModeler pointer with one reference (null when empty). The layer keeps
// one process-wide modeller (Global()), empty unless the first modeller made with an
// interface fills it; ClearGlobal() empties it again (tests do so after each use).
// Some constructions ask the process-wide modeller rather than their own for scratch
// bodies and planes, as the operations say. Failures give the null handle or false;
// only StitchBodies reports (to the error hook). Sources by concern:
// MIL_MODELER.cpp (object, stitching, wire bodies, curve through points),
// MIL_MODELERPrimitives.cpp, MIL_MODELERProfiles.cpp, MIL_MODELERCoEdges.cpp,
// MIL_MODELERPolygon.cpp, MIL_MODELERAxisDistance.cpp, MIL_MODELERFacets.cpp,
// MIL_MODELERSections.cpp.
#pragma once

#include <vector>

#include "MIL/Common/KMIL/MILBox.h"
#include "MIL/Common/KMIL/MILParBox.h"
#include "MIL/Common/KMIL/MOD_BODY.h"
#include "MIL/Common/KMIL/MOD_COEDGE.h"
#include "MIL/Common/KMIL/MOD_CURVE.h"
#include "MIL/Common/KMIL/MOD_ENTITY_LIST.h"
#include "MIL/Common/KMIL/MOD_FACE.h"
#include "MIL/Common/KMIL/MOD_SURFACE.h"
#include "host/kvhost.h"

class MIL_MODELER {
public:
    MIL_MODELER() = default;
    // Holds the interface; fills the process-wide modeller when that one is empty.
    explicit MIL_MODELER(IKvModeler* modeler);
    MIL_MODELER(const MIL_MODELER& other);
    ~MIL_MODELER();
    MIL_MODELER& operator=(const MIL_MODELER& other);

    bool IsNull() const { return !m_modeler; }
    bool IsValid() const { return m_modeler != nullptr; }
    IKvModeler* GetHost() const { return m_modeler; }

    static MIL_MODELER& Global();
    static void ClearGlobal();

    // Sheets stitched into one body; false (with a report) unless the host made exactly one.
    bool StitchBodies(const MOD_ENTITY_LIST& sheets, MOD_BODY& result, bool flag) const;
    MOD_BODY CreateBodyFromEdges(const MOD_ENTITY_LIST& edges) const;
    MOD_BODY CreateBodyFromCurves(const MOD_ENTITY_LIST& curves) const;
    MOD_CURVE CreateCurveThroughPoints(const int* count, const MILPosition* points) const;
    // The smallest distance from the axis of the face's points whose feet lie in the
    // segment A-B; false when none does.
    bool GetFaceAxisMinDistanceInSegment(const MOD_FACE& face, const MILPosition& root,
                                         const MILVector& direction, const MILPosition& a,
                                         const MILPosition& b, bool boundary, int n, double& distance) const;
    bool AnswerTrue(int, int, int, int, int, int, int, int, int, int) const { return true; }

    // Primitive constructions.
    MOD_BODY CreateBoxBody(const MILVector& axis, const MILBox& box) const;
    MOD_BODY CreateCylinderBody(MILPosition point, const MILVector& axis, double size1, double size2) const;
    MOD_BODY CreateBodyFromEntities(const MOD_ENTITY_LIST& entities, int mode, bool flag) const;
    MOD_BODY CreateBodyFromObject(IUnknown* object) const;
    MOD_BODY CreateBodyFromTopology(int bodyKind, int count, const LONG* kinds, const double* points,
                                    ICurve** curves, ISurface** surfaces, int relations, const LONG* parents,
                                    const LONG* children, const LONG* senses) const;
    bool CreatePlanarSurface(const MILPosition& root, const MILVector& normal, MOD_SURFACE& surface) const;
    bool CreateExtrudedSurface(const MOD_CURVE& curve, const MILVector& direction,
                               MOD_SURFACE& surface) const;
    bool GetBodySurface(const MOD_BODY& body, const MOD_SURFACE& surface, double value,
                        MOD_SURFACE& out) const;
    bool CreateSheetFromSurface(const MOD_SURFACE& surface, const MILParBox& box, MOD_BODY& body) const;
    MOD_CURVE CreateLine(const MILPosition& start, const MILPosition& end) const;
    MOD_CURVE CreateCircle(const MILPosition& centre, const MILVector& axis, double radius,
                           const MILPosition& point) const;
    MOD_CURVE CreateArc(const MILPosition& centre, const MILVector& axis, double radius,
                        const MILPosition& start, const MILPosition& end) const;
    bool ReplaceFaceSurface(const MOD_FACE& face, const MOD_SURFACE& surface, bool sense) const;
    bool ReplaceFaceSurfaces(const MOD_ENTITY_LIST& faces, const MOD_ENTITY_LIST& surfaces,
                             const unsigned char* senses) const;
    bool GetEdgesAndVertices(const MOD_ENTITY_LIST& first, const MOD_ENTITY_LIST& second,
                             MOD_ENTITY_LIST& edges1, MOD_ENTITY_LIST& edges2, MOD_ENTITY_LIST& vertices1,
                             MOD_ENTITY_LIST& vertices2) const;
    bool SetModelerTolerance(double value) const;
    bool ResetModelerTolerance() const;

    // Planar sheets from profiles. kinds per edge: 0 line, 1 arc, 5 the host's curve
    // from three data words.
    MOD_BODY CreatePlanarSheetFromPoints(int n, const MILPosition* points, const MILUnitVector& normal,
                                         const int* kinds, const double* radii, const MILPosition* centres,
                                         bool singleSided, const LONG* data1 = nullptr,
                                         const LONG* data2 = nullptr, const LONG* data3 = nullptr,
                                         const MILUnitVector* axes = nullptr) const;
    MOD_BODY CreatePlanarSheetFromCurves(int n, ICurve* const* curves, const double* coords,
                                         const MILUnitVector& normal, bool flag) const;
    MOD_BODY CreateTrimmedPlanarSheet(int n, ICurve* const* curves, const double* coords,
                                      const MILUnitVector& normal) const;
    // Topology descriptions: arrays of 2n + 5 kinds and 4n + 4 relations (6 and 6 for
    // the closed edge).
    static bool BuildPolygonTopology(int n, int& count, LONG* kinds, int& relations, LONG* parents,
                                     LONG* children, LONG* senses);
    static bool BuildClosedEdgeTopology(int& count, LONG* kinds, int& relations, LONG* parents,
                                        LONG* children, LONG* senses);
    // The two planes (N, -N) and n curves, each with one reference the caller releases
    // (null where none was made), and 3n coordinates.
    bool BuildProfileGeometry(int n, const MILPosition* points, const MILUnitVector& normal, const int* kinds,
                              const double* radii, const MILPosition* centres, const LONG* data1,
                              const LONG* data2, const LONG* data3, const MILUnitVector* axes,
                              std::vector<MOD_SURFACE>& surfaces, std::vector<MOD_CURVE>& curves,
                              std::vector<double>& coords) const;

    // A sheet from consecutive coedges of one loop, closed by a line; with insert, the
    // point P replaces coedge k by lines.
    bool BuildCoEdgeProfileGeometry(const MOD_ENTITY_LIST& coedges, std::vector<MOD_SURFACE>& surfaces,
                                    std::vector<MOD_CURVE>& curves, std::vector<double>& coords, bool insert,
                                    int k, MILPosition point) const;
    MOD_BODY CreatePlanarSheetFromCoEdges(const MOD_ENTITY_LIST& coedges, bool insert, int k,
                                          MILPosition point, bool singleSided) const;

    // The face's outer boundary as a closed polygon in (u, v): count points, the last
    // repeating the first. Outputs untouched for a null face or one without outer loop.
    static void GetFaceUVPolygon(const MOD_FACE& face, std::vector<double>& us, std::vector<double>& vs,
                                 int& count);
    static bool IsPointInPolygon(double u, double v, const double* us, const double* vs, const int* count);

    // Greatest distance of a face from an axis (with a 1e-4 margin), optionally within
    // a segment of the axis and the face's boundary, optionally per bin along the axis.
    bool GetFaceAxisDistance(const MOD_FACE& face, const MILPosition& root, const MILVector& direction,
                             double& radius, MILInterval& interval) const;
    bool GetFaceAxisDistanceInSegment(const MOD_FACE& face, const MILPosition& root,
                                      const MILVector& direction, const MILPosition& a, const MILPosition& b,
                                      bool boundary, int n, double& radius) const;
    bool GetFaceRadiusProfile(const MOD_FACE& face, const MILPosition& root, const MILVector& direction,
                              const MILPosition& a, const MILPosition& b, bool boundary, int n, int m,
                              double* radii, double* positions) const;
    // box: u low, u high, v low, v high.
    void RefineAxisDistance(const MOD_FACE& face, const double* box, int* n, double* deviation,
                            const MILPosition& root, const MILVector& direction, double& result) const;
    void RefineAxisDistanceInSegment(const MOD_FACE& face, const double* box, int* n, double* deviation,
                                     const MILPosition& root, const MILVector& direction,
                                     const MILPosition& a, const MILPosition& b, const double* us,
                                     const double* vs, const int* count, bool boundary, double& result) const;

    // The facet vertex of the face farthest ahead along the direction.
    bool GetFaceExtremeByFacets(const MOD_FACE& face, const MILVector& direction, MILPosition& point) const;

    // Sections. The host object is the running application's cutting plane
    // unit(direction) . p = offset, with one reference; null when there is none.
    static IDispatch* HostObjectFromDirection(MILVector direction, double offset = 0.0);
    bool GetSectionCurves(const MOD_BODY& body, MILVector direction, MOD_ENTITY_LIST& curves,
                          double offset = 0.0) const;
    void CreateSheetFromCurveChain(MOD_ENTITY_LIST chain, MILUnitVector normal, MOD_ENTITY_LIST& bodies,
                                   int* failures) const;
    bool SectionToSheets(const MOD_BODY& body, const MILPosition& point, const MILUnitVector& direction,
                         MOD_ENTITY_LIST& outer, MOD_ENTITY_LIST& inner) const;
    MOD_BODY CreateTrimmedPlanarSheet2(int n, ICurve* const* curves, const double* coords,
                                       MILUnitVector normal) const;

private:
    // The two-face body of an n-edge polygon description on this modeller, from the two
    // planes, n curves and n points.
    MOD_BODY CreatePolygonBody(int n, const std::vector<MOD_SURFACE>& surfaces,
                               const std::vector<MOD_CURVE>& curves, const std::vector<double>& coords) const;
    // The back-face step: removes the face of a two-face body whose normal is not N.
    static MOD_BODY KeepFrontFace(const MOD_BODY& body, const MILUnitVector& normal);
    // A scratch cylinder of the process-wide modeller (sizes 0.001 or 1.0 and 2.0).
    static MOD_BODY ScratchBody(bool small);
    static MOD_SURFACE ScratchPlane(const MOD_BODY& scratch, const MILPosition& root,
                                    const MILVector& normal);
    static MOD_CURVE ScratchLine(const MOD_BODY& scratch, const MILPosition& start,
                                 const MILVector& direction);
    static MOD_CURVE ScratchArc(const MOD_BODY& scratch, const MILPosition& centre, const MILVector& axis,
                                double radius, const MILPosition& start, const MILPosition& end);

    IKvModeler* m_modeler = nullptr;
};

// The free ends of two adjacent coedges and their shared point; false when they do not
// meet (ends compared within the position tolerance).
bool CoEdgePairPoints(MILPosition& first, MILPosition& last, const MOD_COEDGE& a, const MOD_COEDGE& b,
                      MILPosition& shared);
// The vertex points of a chain of coedges, point i the start of segment i; with
// insert, P replaces coedge k as MIL_MODELER::CreatePlanarSheetFromCoEdges describes.
bool CoEdgeChainPoints(std::vector<MILPosition>& points, const MOD_ENTITY_LIST& coedges, bool insert, int k,
                       const MILPosition& p);
