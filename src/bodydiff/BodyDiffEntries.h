// The body comparison's further entries (the add-in calls only the two of
// BodyDiff.h) and the parts of a run that every entry shares.
//
// Every run ends, on every way out, with its attributes taken off the host entities
// and deleted and its definitions released (BodyDiffRunScope). Entries of the array
// form zero their outputs first and hand out new[] arrays of exactly their counts,
// one reference per entity, only on success.
#pragma once

#include <functional>

#include "bodydiff/BDiffOptions.h"
#include "bodydiff/BDiffResult.h"
#include "bodydiff/BdfTopoDiffData.h"
#include "bodydiff/BodyDiff.h"
#include "MIL/Common/KMIL/MOD_ENTITY_LIST.h"

class BodyDiffComparison;

bool BodyDiffCompareBodies(IBody* body1, IBody* body2, LONG* matchedCount, IFace*** matched1, IFace*** matched2,
                           LONG* changedCount, IFace*** changed1, IFace*** changed2, LONG* only1Count,
                           IFace*** only1, LONG* only2Count, IFace*** only2);
bool BodyDiffCompareBodiesWithEdges(IBody* body1, IBody* body2, LONG* matchedCount, IFace*** matched1,
                                    IFace*** matched2, LONG* changedCount, IFace*** changed1, IFace*** changed2,
                                    LONG* only1Count, IFace*** only1, LONG* only2Count, IFace*** only2,
                                    LONG* matchedEdgeCount, IEdge*** matchedEdges1, IEdge*** matchedEdges2,
                                    LONG* changedEdgeCount, IEdge*** changedEdges1, IEdge*** changedEdges2,
                                    LONG* only1EdgeCount, IEdge*** edgesOnly1, LONG* only2EdgeCount,
                                    IEdge*** edgesOnly2);
BDiffResult BodyDiffCompareBodiesToData(IBody* body1, IBody* body2, BdfTopoDiffData* data, BDiffOptions options);
BDiffResult BodyDiffCompareFacesToData(LONG count1, IFace** faces1, LONG count2, IFace** faces2,
                                       BdfTopoDiffData* data, BDiffOptions options);
BDiffResult BodyDiffOptimise(BdfTopoDiffData* data, BDiffOptions options);
void BodyDiffOptimiseTagFaces(BdfTopoDiffData& data);
bool BodyDiffSetStatisticsCallback(BDiffStatisticsCallback callback);
// "2.0.2", cut to length - 1 characters and always terminated; zeros after it.
BDiffResult BodyDiffVersion(char* buffer, int length);

bool BodyDiffDefineAttribDefs(IUnknown* entity, const char* tag);
bool BodyDiffReleaseAttribDefs();
void BodyDiffClearBodyAttributes(IBody* body);
void PutFaceAt(IFace* face, int index, IFace** array);
void PutEdgeAt(IEdge* edge, int index, IEdge** array);

// Releases a run's attributes and definitions when it goes out of scope.
class BodyDiffRunScope {
public:
    BodyDiffRunScope() = default;
    BodyDiffRunScope(const BodyDiffRunScope&) = delete;
    BodyDiffRunScope& operator=(const BodyDiffRunScope&) = delete;
    ~BodyDiffRunScope();
};

// The six face lists of the array form.
struct BodyDiffFaceSets {
    MOD_ENTITY_LIST matched1, matched2, changed1, changed2, only1, only2;
};

// Runs the comparison on the two arrays and sorts the pairs into the sets, whose
// only-in lists the caller filled with the full sets. beforeFinish, when given, reads
// the comparison before its attributes go. False when a pass threw.
bool BodyDiffSortFaces(IFace** faces1, LONG count1, IFace** faces2, LONG count2, BodyDiffFaceSets& sets,
                       const std::function<void(BodyDiffComparison&)>& beforeFinish = nullptr);

void BodyDiffZeroOutputs(LONG* matchedCount, IFace*** matched1, IFace*** matched2, LONG* changedCount,
                         IFace*** changed1, IFace*** changed2, LONG* only1Count, IFace*** only1, LONG* only2Count,
                         IFace*** only2);
void BodyDiffHandOut(const BodyDiffFaceSets& sets, LONG* matchedCount, IFace*** matched1, IFace*** matched2,
                     LONG* changedCount, IFace*** changed1, IFace*** changed2, LONG* only1Count, IFace*** only1,
                     LONG* only2Count, IFace*** only2);

// Back to the state of a new process: options, callback, error registry, attribute
// definitions and objects, attribute-name prefix (tests).
void ResetBodyDiffState();
