// A caller's record of corresponding faces: the faces of side 1 and of side 2 that
// belong together (one each, or two on one side for a split face), a state (1
// matched, 2 changed), a mark and the change records a topology comparison adds.
// The record holds one reference per face; the change records are not its own.
#pragma once

#include "bodydiff/BDiffResult.h"
#include "host/BrepInterfaces.h"
#include "MIL/KV/MDL/PXDList.h"

using BdfFaceList = PXDList<IFace*, 1, 0, voidkey<IFace*>>;
using BdfPointerList = PXDList<void*, 0, 0, voidkey<void*>>;

class BdfFacePair {
public:
    explicit BdfFacePair(int state) : m_state(state) {}
    virtual ~BdfFacePair() = default;
    BdfFacePair(const BdfFacePair&) = delete;
    BdfFacePair& operator=(const BdfFacePair&) = delete;

    virtual void GetState(BDiffResult& result, int& state, int unused = 0) const;
    // The single face of a side; an error and the output untouched otherwise.
    virtual void GetFace1(BDiffResult& result, IFace*& face);
    virtual void GetFace2(BDiffResult& result, IFace*& face);
    virtual void GetFaces1(BDiffResult& result, BdfFaceList& faces);
    virtual void GetFaces2(BDiffResult& result, BdfFaceList& faces);
    virtual void AddFace1(BDiffResult& result, IFace* face);
    virtual void AddFace2(BDiffResult& result, IFace* face);
    virtual void SetState(BDiffResult& result, int state);
    virtual void SetChanged(BDiffResult& result, unsigned mark);

    unsigned GetMark() const { return m_mark; }
    BdfPointerList& Changes() { return m_changes; }

    bool NeighboursPaired();
    bool EdgeCountsDiffer();
    bool IsAmbiguous();

private:
    static void SingleFace(BDiffResult& result, BdfFaceList& side, IFace*& face);
    static void AllFaces(BDiffResult& result, BdfFaceList& side, BdfFaceList& faces);
    IFace* Face1();
    IFace* Face2();

    BdfPointerList m_changes;
    int m_state;
    BdfFaceList m_faces1;
    BdfFaceList m_faces2;
    unsigned m_mark = 0;
};
