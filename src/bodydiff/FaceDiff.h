// One candidate pair of faces, a face of set 1 and a face of set 2 of the same
// surface kind class whose boxes clash. The comparison object runs, in order, the
// surface test by kind, the interaction type, the decision (status and resolved),
// the bookkeeping on the faces' attributes and the tie-breaks; the boundary
// comparisons are virtual so that FaceDiffTol can replace them.
//
// Statuses: 0 equal, 1 changed at vertices, 2 separate, 3 changed, 4 not a pair.
// Interaction types: 0 same loop counts, 1 counts differ and one box holds the
// other, 2 nothing relates the faces, 3 counts differ and the boxes are the same,
// 4 counts differ otherwise. Host failures read as default values; no test fails
// loudly. The pair holds its two face handles and points at the comparison's
// surface records without owning them.
#pragma once

#include <vector>

#include "bodydiff/BDiffSurfParams.h"
#include "MIL/Common/KMIL/MILBox.h"
#include "MIL/Common/KMIL/MILParam.h"
#include "MIL/Common/KMIL/MOD_COEDGE.h"
#include "MIL/Common/KMIL/MOD_EDGE.h"
#include "MIL/Common/KMIL/MOD_FACE.h"
#include "MIL/Common/KMIL/MOD_LOOP.h"
#include "MIL/Common/KMIL/MOD_VERTEX.h"

class FaceDiff {
public:
    FaceDiff(const MOD_FACE& face1, const MOD_FACE& face2) : m_face1(face1), m_face2(face2) {}
    virtual ~FaceDiff() = default;
    FaceDiff(const FaceDiff&) = delete;
    FaceDiff& operator=(const FaceDiff&) = delete;

    // Boundary comparison (replaced by FaceDiffTol).
    virtual bool FindStartCoEdges(const MOD_LOOP& loop1, const MOD_LOOP& loop2, MOD_VERTEX& vertex1,
                                  MOD_VERTEX& vertex2, MOD_COEDGE& coedge1, MOD_COEDGE& coedge2);
    virtual bool CompareSingleEdgeLoops(const MOD_LOOP& loop1, const MOD_LOOP& loop2);
    virtual bool CompareMultiEdgeLoops(const MOD_LOOP& loop1, const MOD_LOOP& loop2);
    virtual bool ComparePointLoops(const MOD_LOOP& loop1, const MOD_LOOP& loop2);
    virtual bool PairChangedEdges();

    unsigned GetStatus() const { return m_status; }
    void SetStatus(unsigned status) { m_status = status; }
    MOD_FACE GetFace1() const { return m_face1; }
    MOD_FACE GetFace2() const { return m_face2; }
    void SetBox1(const MILBox& box) { m_box1 = box; }
    void SetBox2(const MILBox& box) { m_box2 = box; }
    const MILBox& GetBox1() const { return m_box1; }
    const MILBox& GetBox2() const { return m_box2; }
    void SetSurfParams1(const BDiffSurfParams* p) { m_params1 = p; }
    void SetSurfParams2(const BDiffSurfParams* p) { m_params2 = p; }
    void SetSurfaceKind(unsigned kind) { m_kind = kind; }
    unsigned GetSurfaceKind() const { return m_kind; }
    unsigned GetInteractionType() const { return m_interaction; }
    unsigned GetContainingSide() const { return m_containing; }
    bool IsResolved() const { return m_resolved != 0; }
    void SetSplitCovered() { m_splitCovered = 1; }
    bool IsSplitCovered() const { return m_splitCovered != 0; }
    void SetPromotionReason(unsigned reason) { m_promotion = reason; }
    unsigned GetPromotionReason() const { return m_promotion; }
    bool GetEdgeTouch() const { return m_edgeTouch != 0; }
    bool IsDecided() const { return m_decided != 0; }

    // Surface test by kind (senses: the face normals must agree too).
    bool CompareByKind(bool senses);
    bool ComparePlanes(bool senses);
    bool CompareCones(bool senses);
    bool CompareSpheres(bool senses);
    bool CompareTori(bool senses);
    bool CompareOtherSurfaces(bool senses);
    bool CompareConeAxes(bool senses);
    bool CompareSphereSenses(bool senses);
    bool CompareTorusSenses(bool senses);
    bool CompareBSurfaces();
    bool CompareMidNormals(bool senses);

    // Decision.
    void ClassifyInteraction();
    unsigned DecideStatus();
    bool CheckDecidedByEdges();
    bool FindLoopPair(MOD_VERTEX& vertex1, MOD_VERTEX& vertex2, MOD_COEDGE& coedge1, MOD_COEDGE& coedge2);
    bool FindSharedEdge(MOD_COEDGE& coedge1, MOD_COEDGE& coedge2, MILPosition& point);
    bool LoopsShareEdge(const MOD_LOOP& loop1, const MOD_LOOP& loop2, MOD_COEDGE& coedge1, MOD_COEDGE& coedge2,
                        MILPosition& point);
    static int LoopClass(const MOD_LOOP& loop);
    bool CompareLoops(const MOD_LOOP& loop1, const MOD_LOOP& loop2);
    bool AreClosedFaces();
    bool IsCoveredBySamples();
    bool ComputeLoopBox(const MOD_FACE& face, MILBox& box);
    bool OverlapsByArea();
    bool BoundariesEqual();
    bool CornersOverlap();
    bool CollectSharedVertices(MDLEntityList& vertices1, MDLEntityList& vertices2, MDLEntityList& coedges1,
                               MDLEntityList& coedges2);
    bool VerticesTouch(const MOD_VERTEX&, const MOD_VERTEX&) { return false; }
    bool IsSeparate() { return true; }

    // Boundary helpers shared with FaceDiffTol.
    bool MarkEdgeFaces(const MOD_COEDGE& coedge1, const MOD_COEDGE& coedge2);
    bool CompareEdges(const MOD_EDGE& edge1, const MOD_EDGE& edge2);
    static bool LinesCoincide(const MOD_EDGE& edge1, const MOD_EDGE& edge2);
    static bool CirclesCoincide(const MOD_EDGE& edge1, const MOD_EDGE& edge2);
    static bool EllipsesCoincide(const MOD_EDGE& edge1, const MOD_EDGE& edge2);
    // The curve kind, host kinds 3 to 5 replaced by the cached kind unless that is 8.
    static int RefinedKind(const MOD_EDGE& edge);

    // Bookkeeping and tie-breaks.
    bool AttachToFaces();
    bool DetachFromFaces();
    bool ReleaseFaceAttributes();
    bool KeepAmbiguousPair();
    bool NeighboursSettled();
    bool EdgeCountsDiffer();
    bool IsAmbiguous();

protected:
    // Records the two edges as the same (kind 0) or partly the same (kind 1) and marks
    // the faces around both.
    void RecordEdges(const MOD_COEDGE& coedge1, const MOD_COEDGE& coedge2, unsigned kind);
    // Classifies two edges of a changed pair: -1 nothing, 0 same, 1 partly same.
    int ClassifyEdgePair(const MOD_COEDGE& c1, const MOD_COEDGE& c2, int k1, int k2, bool innerLoops,
                         bool tolerant);
    bool PairChangedEdgesWith(bool tolerant);
    // The start-pair search over two coedge lists.
    bool FindStartIn(const MDLEntityList& a, const MDLEntityList& b, MOD_COEDGE& coedge1, MOD_COEDGE& coedge2);

private:
    // The sampled face S (smaller box) and the other face T, chosen once per pair.
    void SmallerAndLarger(MOD_FACE& s, MOD_FACE& t);
    // The points of the 4 by 4 grid over a parameter box (umin, umax, vmin, vmax), at
    // the parameters the grid's steps reach, the middle of the box first and its
    // corners last; none when a range is empty. The tests that walk the grid answer
    // the same in any order, and a sample near the middle settles them soonest.
    static std::vector<MILParPos> GridSamples(const double* bounds);
    bool LoopsEqualIndexed(MDLEntityList& loops1, MDLEntityList& loops2);

    MOD_FACE m_face1;
    MOD_FACE m_face2;
    unsigned char m_resolved = 0;
    unsigned m_kind = 5;
    unsigned m_status = 2;
    MILBox m_box1;
    MILBox m_box2;
    unsigned m_interaction = 0;
    unsigned m_containing = 0;
    const BDiffSurfParams* m_params1 = nullptr;
    const BDiffSurfParams* m_params2 = nullptr;
    unsigned char m_splitCovered = 0;
    unsigned char m_edgeTouch = 0;
    unsigned char m_decided = 0;
    unsigned m_promotion = 0;
    // 0 until SmallerAndLarger has chosen, then 1 when face 1 is sampled, 2 when face 2.
    unsigned char m_sampled = 0;
};

// Two edges recorded as paired by a face pair's boundary comparison or by the edge
// pairing: kind 0 same, 1 partly the same, 2 without partner, 3 not yet set. It hangs
// on both edges through their EDGEDIFF attributes, which do not own it.
class EdgeDiff {
public:
    EdgeDiff(const MOD_EDGE& edge1, const MOD_EDGE& edge2) : m_edge1(edge1), m_edge2(edge2) {}
    bool Attach();
    bool Detach();
    MOD_EDGE GetEdge1() const { return m_edge1; }
    MOD_EDGE GetEdge2() const { return m_edge2; }
    unsigned GetKind() const { return m_kind; }
    void SetKind(unsigned kind) { m_kind = kind; }

private:
    MOD_EDGE m_edge1;
    MOD_EDGE m_edge2;
    unsigned m_kind = 3;
};

// The options' tolerances, read on every use.
double BDiffTolerance();
double BDiffFineTolerance();
bool BDiffNear(const MILPosition& a, const MILPosition& b);
// Parallel (or, with oppositeToo, also opposite) within the fine tolerance.
bool BDiffParallel(const MILVector& a, const MILVector& b, bool oppositeToo);
inline constexpr double BDiffPi = 3.14159265358979;
// The product of a box's extents, each below 1e-4 in magnitude counted as 1.0.
double BDiffBoxVolume(const MILBox& box);
