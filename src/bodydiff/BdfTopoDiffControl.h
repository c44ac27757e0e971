// Pairs the faces a face comparison left without partner through the face adjacency
// graph: an unmatched face of side 1 is paired with the one unmatched face of side 2
// that borders the counterparts of all its paired neighbours, when the choice is
// mutual. Confirmed pairs go to the record's topology list with change records
// saying how the two faces differ.
//
// During a run every face of the record carries a BDF_FACEDIFF_ATTRIBUTE (its pairs,
// and a visit status: 0 open, 1 visited); Run takes them all off again. A neighbour
// without an attribute (a face outside the record) counts as unpaired and is never a
// candidate.
#pragma once

#include "bodydiff/BDiffSurfParams.h"
#include "bodydiff/BdfTopoDiffData.h"
#include "MIL/Common/KMIL/MILBox.h"
#include "MIL/Common/KMIL/MOD_ENTITY_LIST.h"
#include "MIL/Common/KMIL/MOD_FACE.h"
#include "MIL/KV/MDL/PtrList.h"

class BdfTopoDiffControl {
public:
    BdfTopoDiffControl() = default;
    // An enabled control, or not, as the caller asks.
    BdfTopoDiffControl(bool enabled, bool skipKindCheck) : m_enabled(enabled), m_skipKindCheck(skipKindCheck) {}
    BdfTopoDiffControl(const BdfTopoDiffControl&) = default;
    BdfTopoDiffControl& operator=(const BdfTopoDiffControl&) = default;
    virtual ~BdfTopoDiffControl() = default;

    bool IsEnabled() const { return m_enabled != 0; }
    bool SkipKindCheck() const { return m_skipKindCheck != 0; }

    // The whole comparison; false when the control is not enabled.
    bool Run(BdfTopoDiffData& data);

    // Stages.
    void TagFaces(BdfTopoDiffData& data);
    bool MatchPass(BdfTopoDiffData& data, bool narrow);
    void ReopenUnmatched(BdfTopoDiffData& data);
    bool ConfirmPairs(BdfTopoDiffData& data);
    bool ClassifyChanges(BdfTopoDiffData& data);
    void UntagFaces(BdfTopoDiffData& data);

    // Face-level steps.
    void PartnersOfPairedNeighbours(const MOD_FACE& face, MOD_ENTITY_LIST& out);
    void CommonUnpairedNeighbours(const MOD_ENTITY_LIST& faces, MOD_ENTITY_LIST& out);
    static void IntersectFaceLists(const MOD_ENTITY_LIST* lists, int count, MOD_ENTITY_LIST& out);
    void UnpairedNeighbours(const MOD_FACE& face, MOD_ENTITY_LIST& out);
    bool PairFaces(const MOD_FACE& face1, const MOD_FACE& face2);
    bool IsMutualCandidate(const MOD_FACE& face1, const MOD_FACE& face2);
    void NarrowCandidates(const MOD_FACE& face, MOD_ENTITY_LIST& candidates);
    static void FilterByBox(const MILBox& box, MOD_ENTITY_LIST& candidates);
    static void PickByOverlapRatio(const MILBox& box, MOD_ENTITY_LIST& candidates);
    // Extents below 1e-4 count as 1.0, an empty box as 0.
    static double BoxVolume(const MILBox& box);

    // Surface tests of the change analysis and of the narrowing.
    static bool SameSurfaceKind(const MOD_FACE& face1, const MOD_FACE& face2, bool& simplified1,
                                bool& simplified2, int& kind);
    static bool MakeSurfParams(const MOD_FACE& face, int kind, BDiffSurfParams*& out, bool simplified);
    static bool MakeParamsList(const MOD_ENTITY_LIST& faces, PtrList& out);
    // Never empties the candidates: a test that would take them all is undone.
    static bool FilterByParams(const BDiffSurfParams* params, MOD_ENTITY_LIST& candidates, PtrList& records);
    // A record that is missing or not of the kind's type reads as the same.
    static bool SameOrientation(int kind, const BDiffSurfParams* r1, const BDiffSurfParams* r2);
    static bool SameRadii(int kind, const BDiffSurfParams* r1, const BDiffSurfParams* r2);
    static bool SamePosition(int kind, const BDiffSurfParams* r1, const BDiffSurfParams* r2);
    // The reduced surface kind of a face and whether it came from its simplified form.
    static int FaceKind(const MOD_FACE& face, bool& simplified);

private:
    unsigned char m_enabled = 0;
    unsigned char m_skipKindCheck = 0;
};
