// A caller's record of a comparison's results: nine lists the comparison appends
// to. The records appended belong to the caller, who deletes them (DeleteRecords).
#pragma once

#include "bodydiff/BdfFacePair.h"

class BdfEdgePair;

struct BdfTopoDiffData {
    BdfTopoDiffData() = default;
    BdfTopoDiffData(const BdfTopoDiffData&) = delete;
    BdfTopoDiffData& operator=(const BdfTopoDiffData&) = delete;
    ~BdfTopoDiffData() { DeleteRecords(); }

    // Deletes the face-pair records of the first, second and fifth lists; the edge
    // lists hold no records until edge pairs are collected.
    void DeleteRecords();

    BdfPointerList matchedFacePairs;
    BdfPointerList changedFacePairs;
    BdfFaceList facesOnlyIn1;
    BdfFaceList facesOnlyIn2;
    BdfPointerList topologyPairs;
    BdfPointerList matchedEdgePairs;
    BdfPointerList changedEdgePairs;
    BdfPointerList edgesOnlyIn1;
    BdfPointerList edgesOnlyIn2;
};

inline void BdfTopoDiffData::DeleteRecords() {
    for (BdfPointerList* list : {&matchedFacePairs, &changedFacePairs, &topologyPairs}) {
        for (int i = 0; i < list->GetCount(); ++i)
            delete static_cast<BdfFacePair*>(list->ItemAt(i));
        list->RemoveAll();
    }
}
