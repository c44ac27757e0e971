// The common level's handle on a host body: its host-level handle and nothing else,
// so it is one pointer wide and converts to and from the other levels by copying it.
//
// Value queries pass the host level's record on; entity queries answer a handle,
// null when the host level failed (it has reported the failure already).
#pragma once

#include "MIL/Common/KMIL/MILEdge.h"
#include "MIL/Common/KMIL/MILFace.h"
#include "MIL/KV/MDL/MDLBody.h"

class MILBody {
public:
    MILBody(IBody* p = nullptr) : m_body(p) {}
    MILBody& operator=(IBody* p) {
        m_body = p;
        return *this;
    }
    bool IsValid() const { return m_body.IsValid(); }
    bool operator==(const MILBody& other) const { return m_body == other.m_body; }
    IBody* GetIBody() const { return m_body.Get(); }
    // A host-level copy, one more reference, for calling the host level.
    operator MDLBody() const { return m_body; }

    MILResult<MILBox> GetBox() const;
    MILResult<bool> GetMassProperties(MILPosition* centre, double* v1, double* v2, double* v3, double* v4,
                                      double* v5, double* v6, double* v7, double* v8, double* v9) const;
    // The first value after the centre; code 0 always, 0.0 when the host failed.
    MILResult<double> GetMassValue() const;
    MILResult<int> GetNumFaces() const;
    MILFace GetFirstFace() const;
    MILResult<int> GetAllFaces(MDLEntityList& list) const;
    MILResult<int> GetAllEdges(MDLEntityList& list) const;
    MILResult<int> GetAllVertices(MDLEntityList& list) const;
    // Always the null edge: the host level makes no call for it.
    MILEdge GetFirstEdge() const;
    MILResult<bool> GetIntersectionEdges(const MILBody& other, MDLEntityList& list) const;
    MILResult<bool> RemoveRedundantTopology() const;
    // Code 0 always; the flag tells whether the host moved the body.
    MILResult<bool> Transform(MILTransform transform) const;
    MILBody Copy() const;
    MILResult<bool> MILCheck(bool& answer) const;
    MILResult<bool> Check() const;
    MILResult<bool> CheckFaceSurfaces() const;
    MILResult<bool> DeleteFaces(const MDLEntityList& faces, bool option) const;
    MILResult<bool> DeleteBlends(const MDLEntityList& faces) const;
    static MILBody CreateBodyFromFaces(const MDLEntityList& faces, bool option);
    MILBody Unite(const MILBody& tool) const;
    MILResult<bool> Subtract(const MILBody& tool, MDLEntityList& results) const;
    MILResult<bool> Intersect(const MILBody& tool, MDLEntityList& results) const;
    MILResult<bool> AlignWithAxis(const MILPosition& point, const MILVector& direction, MILTransform& forward,
                                  MILTransform& inverse) const;
    MILResult<bool> Discard() const;
    // The pieces on the normal's side of the plane go to the first list, the others to
    // the second (MDLBody::SplitByTool).
    MILResult<bool> SplitByPlane(const MILPosition& point, const MILVector& normal, MDLEntityList& front,
                                 MDLEntityList& back) const {
        return m_body.SplitByTool(point, normal, front, back);
    }
    // Code 0, flag 0, no host call.
    MILResult<bool> AnswerFalse(int) const;
    // The nearest face to the point (the earlier face on a tie within the position
    // tolerance) and the nearest point on it; faces whose nearest point cannot be had
    // take no part.
    MILResult<MILPosition> GetClosestFace(const MILPosition& point, MILFace& face) const;
    // Mirrors the body in the plane through point with the unit normal.
    bool Reflect(const MILUnitVector& normal, const MILPosition& point) const;

protected:
    MDLBody m_body;
};
