// Asks whether one face was split in two on the other side: with exactly two partner
// faces that share an edge it makes a face pair of the one face against both, matched
// when the face has exactly the corners of the two partners together (each shared
// corner once), changed when the split added or moved corners. The caller takes the
// pair; the record does not own it.
#pragma once

#include "bodydiff/BdfFacePair.h"
#include "MIL/Common/KMIL/MOD_ENTITY_LIST.h"
#include "MIL/Common/KMIL/MOD_FACE.h"

class BdfSplitFace {
public:
    BdfSplitFace() = default;
    BdfSplitFace(const BdfSplitFace&) = delete;
    BdfSplitFace& operator=(const BdfSplitFace&) = delete;

    void SetFace(const MOD_FACE& face) { m_face = face; }
    // 2 when the one face is on side 1, 1 when it is on side 2.
    void SetSide(int side) { m_side = side; }
    void AddPartner(const MOD_FACE& face) { m_partners.append_unique(face.host_face()); }

    // True when a pair was made; out untouched otherwise.
    bool Build(BdfFacePair*& out);
    void CollectSharedVertices();
    bool Classify();
    static bool SameVertexPositions(const MDLEntityList& vertices1, MDLEntityList vertices2);

    bool IsResolved() const { return m_resolved != 0; }
    const MOD_ENTITY_LIST& SharedEdges() const { return m_sharedEdges; }
    const MOD_ENTITY_LIST& SharedVertices() const { return m_sharedVertices; }

private:
    MOD_FACE m_face;
    MOD_ENTITY_LIST m_partners;
    int m_resolved = 0;
    int m_side = 0;
    BdfFacePair* m_pair = nullptr;
    MOD_ENTITY_LIST m_sharedEdges;
    MOD_ENTITY_LIST m_sharedVertices;
};
