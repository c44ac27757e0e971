// One comparison run: the two face sets, the candidate pairs and everything the run
// allocates. An entry creates it, runs its passes in a fixed order, reads the pairs'
// statuses (or collects them into a caller's record) and deletes it.
//
// Box clashing makes candidate pairs only between faces of one surface kind class
// (plane, cone or cylinder, sphere, torus, other) whose boxes, widened by the
// tolerance, overlap. Pairs are kept in the order of the classes, then of set 1, then
// of set 2. The object owns its pairs (also those still waiting in the clash list)
// and its surface records; the face lists hold one reference per face.
#pragma once

#include <vector>

#include "bodydiff/BDiffSurfParams.h"
#include "bodydiff/BdfTopoDiffData.h"
#include "bodydiff/FaceDiff.h"
#include "MIL/Common/KMIL/MOD_ENTITY_LIST.h"

class BodyDiffComparison {
public:
    BodyDiffComparison(IFace** faces1, LONG count1, IFace** faces2, LONG count2);
    ~BodyDiffComparison();
    BodyDiffComparison(const BodyDiffComparison&) = delete;
    BodyDiffComparison& operator=(const BodyDiffComparison&) = delete;

    bool RunStages();
    int MatchFacePairs();
    static bool BoxesClash(const MILBox& a, const MILBox& b) { return MILBoxesOverlap(&a, &b); }
    static FaceDiff* CreateFaceDiff(const MOD_FACE& face1, const MOD_FACE& face2);
    bool MakeSurfParams(const MOD_FACE& face, int kindClass, BDiffSurfParams*& out, bool simplified);
    int GetFacePairCount() const { return static_cast<int>(m_facePairs.size()); }
    FaceDiff* GetFacePair(int i) const { return m_facePairs[static_cast<size_t>(i)]; }

    // The passes after box clashing.
    int FilterByGeometry();
    bool ClassifyInteractions();
    bool DecideStatuses();
    bool PairEdges();
    void DropUnresolved();
    bool AttachPairs();
    bool ResolveAmbiguousFaces();
    bool PromoteSettledPairs();
    bool Finish();
    bool ReleaseEdgeAttributes();
    bool RunToData(BdfTopoDiffData& data);
    bool CollectFacePairs(BdfTopoDiffData& data);
    BdfFacePair* MakeFacePair(FaceDiff* pair);
    bool SplitByOverlapArea();

    const MOD_ENTITY_LIST& GetFaces1() const { return m_faces1; }
    const MOD_ENTITY_LIST& GetFaces2() const { return m_faces2; }
    const MOD_ENTITY_LIST& GetUnpaired1() const { return m_unpaired1; }
    const MOD_ENTITY_LIST& GetUnpaired2() const { return m_unpaired2; }
    int GetClashPairCount() const { return static_cast<int>(m_clashPairs.size()); }
    FaceDiff* GetClashPair(int i) const { return m_clashPairs[static_cast<size_t>(i)]; }

private:
    // The class of a face and whether it was read from the face's simplified form.
    static int KindClass(const MOD_FACE& face, bool& simplified);
    void DeletePair(FaceDiff* pair);
    // Settles the faces of one side that stand in several pairs.
    void ResolveSide(bool side1, MOD_ENTITY_LIST& open);
    void KeepTestSide(const MOD_ENTITY_LIST& open, MOD_ENTITY_LIST& still);

    MOD_ENTITY_LIST m_faces1;
    MOD_ENTITY_LIST m_faces2;
    std::vector<FaceDiff*> m_clashPairs;
    std::vector<FaceDiff*> m_facePairs;
    std::vector<BDiffSurfParams*> m_surfaceRecords;
    std::vector<BdfFacePair*> m_facePairRecords;
    MOD_ENTITY_LIST m_unpaired1;
    MOD_ENTITY_LIST m_unpaired2;
};
