/*
 * Stores the faces of one correspondence and answers questions about how they sit among their
 * neighbours. The getters and setters work on the record alone, while NeighboursPaired and
 * IsAmbiguous look up the BDF_FACEDIFF_ATTRIBUTE on faces, so they are of use only while those
 * attributes are attached. These questions and EdgeCountsDiffer reach their faces through Face1
 * and Face2, which need exactly one face on the side.
 */
#include "bodydiff/BdfFacePair.h"

#include "bodydiff/BodyDiffAttributes.h"
#include "MIL/Common/KMIL/MOD_FACE.h"

void BdfFacePair::GetState(BDiffResult& result, int& state, int) const {
    state = m_state;
    result = BDiffResult();
}

// No face and two faces fail alike, so a split side has to be read through AllFaces instead.
void BdfFacePair::SingleFace(BDiffResult& result, BdfFaceList& side, IFace*& face) {
    if (side.GetCount() != 1) {
        result = BDiffResult::Error(BDF_ERROR_general_error);
        return;
    }
    face = side.ItemAt(0);
    result = BDiffResult();
}

void BdfFacePair::AllFaces(BDiffResult& result, BdfFaceList& side, BdfFaceList& faces) {
    if (side.GetCount() == 0) {
        result = BDiffResult::Error(BDF_ERROR_general_error);
        return;
    }
    for (int i = 0; i < side.GetCount(); ++i)
        faces.Append(side.ItemAt(i));
    result = BDiffResult();
}

void BdfFacePair::GetFace1(BDiffResult& result, IFace*& face) {
    SingleFace(result, m_faces1, face);
}
void BdfFacePair::GetFace2(BDiffResult& result, IFace*& face) {
    SingleFace(result, m_faces2, face);
}
void BdfFacePair::GetFaces1(BDiffResult& result, BdfFaceList& faces) {
    AllFaces(result, m_faces1, faces);
}
void BdfFacePair::GetFaces2(BDiffResult& result, BdfFaceList& faces) {
    AllFaces(result, m_faces2, faces);
}
void BdfFacePair::AddFace1(BDiffResult& result, IFace* face) {
    m_faces1.Append(face);
    result = BDiffResult();
}
void BdfFacePair::AddFace2(BDiffResult& result, IFace* face) {
    m_faces2.Append(face);
    result = BDiffResult();
}
void BdfFacePair::SetState(BDiffResult& result, int state) {
    m_state = state;
    result = BDiffResult();
}
void BdfFacePair::SetChanged(BDiffResult& result, unsigned mark) {
    m_mark = mark;
    result = BDiffResult();
}

// Drops the result: the null set beforehand survives a failed GetFace1 and tells that the side has
// no single face.
IFace* BdfFacePair::Face1() {
    BDiffResult r;
    IFace* face = nullptr;
    GetFace1(r, face);
    return face;
}

IFace* BdfFacePair::Face2() {
    BDiffResult r;
    IFace* face = nullptr;
    GetFace2(r, face);
    return face;
}

// Gathers the coedges of both faces and checks the face across each one. Such a face needs at
// least one pair, and all its pairs must be in state 1 or 2, so a neighbour in a pair of state 3
// makes the answer false.
bool BdfFacePair::NeighboursPaired() {
    MDLEntityList coedges, inner;
    for (IFace* face : {Face1(), Face2()}) {
        MDLEntityList outer, in;
        MOD_FACE(face).outer_and_inner_coedges(outer, in);
        coedges.AppendAll(outer);
        inner.AppendAll(in);
    }
    coedges.AppendAll(inner);
    bool answer = true;
    for (int i = 0; i < coedges.GetCount(); ++i) {
        const MOD_FACE across = MOD_COEDGE(static_cast<ICoEdge*>(coedges.GetAt(i))).partner().face();
        BDF_FACEDIFF_ATTRIBUTE* attribute = BDF_FACEDIFF_ATTRIBUTE::Find(across);
        if (!attribute || attribute->GetPairCount() == 0) return false;
        for (int k = 0; k < attribute->GetPairCount(); ++k) {
            BDiffResult r;
            int state = 0;
            attribute->GetPair(k)->GetState(r, state);
            if (state != 1 && state != 2) {
                answer = false;
                break;
            }
        }
    }
    return answer;
}

bool BdfFacePair::EdgeCountsDiffer() {
    return MOD_FACE(Face1()).num_edges() != MOD_FACE(Face2()).num_edges();
}

// One face held by two pairs is enough, on either side; a face without an attribute does not count
// as ambiguous.
bool BdfFacePair::IsAmbiguous() {
    for (IFace* face : {Face1(), Face2()}) {
        BDF_FACEDIFF_ATTRIBUTE* attribute = BDF_FACEDIFF_ATTRIBUTE::Find(MOD_FACE(face));
        if (attribute && attribute->GetPairCount() >= 2) return true;
    }
    return false;
}
