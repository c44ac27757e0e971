/*
 * Forwards body queries and edits to the host-level handle m_body and wraps the entities that come
 * back in common-level handles through MILHandleOf. Plain forwards hand on the host level's result
 * record as it stands, while GetMassValue and Transform build a new record around the value. Two
 * methods do work of their own: GetClosestFace searches the list that GetAllFaces fills, and
 * Reflect composes a transform and sends it through Transform.
 */
#include "MIL/Common/KMIL/MILBody.h"

#include "MIL/Common/KMIL/MILHandleCast.h"
#include "MIL/Common/KMIL/MILTolerance.h"
#include "MIL/Common/KMIL/MILVectorMath.h"

MILResult<MILBox> MILBody::GetBox() const {
    return m_body.GetBox();
}

MILResult<bool> MILBody::GetMassProperties(MILPosition* centre, double* v1, double* v2, double* v3,
                                           double* v4, double* v5, double* v6, double* v7, double* v8,
                                           double* v9) const {
    return m_body.GetMassProperties(centre, v1, v2, v3, v4, v5, v6, v7, v8, v9);
}

MILResult<double> MILBody::GetMassValue() const {
    double value = 0.0;
    // Only v1 is asked for; the null arguments mark the outputs not wanted. The returned record is
    // dropped, so value keeps its 0.0 start unless this call writes to it.
    m_body.GetMassProperties(nullptr, &value, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr);
    return MILResult<double>(value, MIL_RESULT_OK);
}

MILResult<int> MILBody::GetNumFaces() const {
    return m_body.GetNumFaces();
}

MILFace MILBody::GetFirstFace() const {
    return MILHandleOf<MILFace>(m_body.GetFirstFace());
}

MILResult<int> MILBody::GetAllFaces(MDLEntityList& list) const {
    return m_body.GetAllFaces(list);
}

MILResult<int> MILBody::GetAllEdges(MDLEntityList& list) const {
    return m_body.GetAllEdges(list);
}

MILResult<int> MILBody::GetAllVertices(MDLEntityList& list) const {
    return m_body.GetAllVertices(list);
}

MILEdge MILBody::GetFirstEdge() const {
    return MILHandleOf<MILEdge>(m_body.GetNullEdge());
}

MILResult<bool> MILBody::GetIntersectionEdges(const MILBody& other, MDLEntityList& list) const {
    return m_body.GetIntersectionEdges(other, list);
}

MILResult<bool> MILBody::RemoveRedundantTopology() const {
    return m_body.RemoveRedundantTopology();
}

MILResult<bool> MILBody::Transform(MILTransform transform) const {
    // Only the flag is taken from the host level's record. Callers must test the value, as Reflect
    // does, because the code cannot tell a failed move from a good one.
    return MILResult<bool>(m_body.Trandform(transform).GetValue(), MIL_RESULT_OK);
}

MILBody MILBody::Copy() const {
    return MILHandleOf<MILBody>(m_body.Copy());
}

MILResult<bool> MILBody::MILCheck(bool& answer) const {
    return m_body.MILCheck(answer);
}

MILResult<bool> MILBody::Check() const {
    return m_body.Check();
}

MILResult<bool> MILBody::CheckFaceSurfaces() const {
    return m_body.CheckFaceSurfaces();
}

MILResult<bool> MILBody::DeleteFaces(const MDLEntityList& faces, bool option) const {
    return m_body.DeleteFaces(faces, option);
}

MILResult<bool> MILBody::DeleteBlends(const MDLEntityList& faces) const {
    return m_body.DeleteBlends(faces);
}

MILBody MILBody::CreateBodyFromFaces(const MDLEntityList& faces, bool) {
    return MILHandleOf<MILBody>(MDLBody::CreateBodyFromFaces(faces));
}

MILBody MILBody::Unite(const MILBody& tool) const {
    return MILHandleOf<MILBody>(m_body.Unite(tool));
}

MILResult<bool> MILBody::Subtract(const MILBody& tool, MDLEntityList& results) const {
    return m_body.Subtract(tool, results);
}

MILResult<bool> MILBody::Intersect(const MILBody& tool, MDLEntityList& results) const {
    return m_body.Intersect(tool, results);
}

MILResult<bool> MILBody::AlignWithAxis(const MILPosition& point, const MILVector& direction,
                                       MILTransform& forward, MILTransform& inverse) const {
    return m_body.AlignWithAxis(point, direction, forward, inverse);
}

MILResult<bool> MILBody::Discard() const {
    return m_body.Discard();
}

MILResult<bool> MILBody::AnswerFalse(int value) const {
    return m_body.AnswerFalse(value);
}

MILResult<MILPosition> MILBody::GetClosestFace(const MILPosition& point, MILFace& face) const {
    MILResult<MILPosition> r;
    MDLEntityList faces;
    const MILResult<int> all = GetAllFaces(faces);
    // A failed listing passes its code on before face is touched.
    if (all.GetCode() != MIL_RESULT_OK) {
        r.SetCode(all.GetCode());
        return r;
    }
    bool found = false;
    double best = 0.0;
    for (int i = 0; i < faces.GetCount(); ++i) {
        // The cast is unchecked and relies on GetAllFaces listing nothing but faces.
        const MILFace candidate(static_cast<IFace*>(faces.GetAt(i)));
        const MILResult<MILPosition> q = candidate.GetClosestPointOn(point);
        // A point the host did not deliver is not the origin.
        if (q.GetCode() != MIL_RESULT_OK) continue;
        const double d = MILDistance(q.GetValue(), point);
        // The found flag lets the first usable face in, since no distance could beat the starting
        // best of 0.0. After that a face must be nearer by more than the tolerance: with best at
        // 5.0, one nearer by half the tolerance is passed over and best stays 5.0.
        if (found && !(d < best - MILPositionTolerance)) continue;
        found = true;
        best = d;
        r.SetValue(q.GetValue());
        face = candidate;
    }
    return r;
}

// Moves the plane's point to the origin, mirrors there and moves back, with the steps multiplied
// in the order they apply. With normal (0,0,1) and point (0,0,5), a vertex at z = 7 goes to 2,
// then -2, then 3.
bool MILBody::Reflect(const MILUnitVector& normal, const MILPosition& point) const {
    const MILTransform toOrigin = MILTranslationTransform(MILVector(-point.X(), -point.Y(), -point.Z()));
    const MILTransform back = MILInverseTransform(&toOrigin);
    const MILTransform mirror = MILReflectionTransform(normal);
    MILTransform m = toOrigin;
    m *= &mirror;
    m *= &back;
    return Transform(m).GetValue();
}
