/*
 * Answers questions about one face: its surface kind, its extent and the topology it shares with
 * other faces. Most methods call the common-level handle and translate its answer into user-level
 * types, with host surface kinds passing through one shared mapping to kind classes. Some list
 * outputs are replaced and others extended, so callers should not assume an empty or a preserved
 * list.
 */
#include "MIL/Common/KMIL/MOD_FACE.h"

#include "MIL/Common/KMIL/MILBody.h"
#include "MIL/Common/KMIL/MILCoEdge.h"
#include "MIL/Common/KMIL/MILLoop.h"
#include "MIL/Common/KMIL/MILVectorMath.h"

MOD_BODY MOD_FACE::body() const {
    return MOD_BODY(m_face.GetBody());
}

MOD_BODY MOD_FACE::create_sheet_body() const {
    return MOD_BODY(m_face.CreateSheetBody());
}

int MOD_FACE::kind() const {
    // Kind 7 is what gets mapped if the handle writes nothing.
    unsigned k = 7;
    bool simplified = false;
    m_face.GetSurfaceType(k, simplified);
    return MILSurfaceKindClass(static_cast<int>(k));
}

bool MOD_FACE::surface_kind(int& kindClass, bool& simplified) const {
    unsigned k = 7;
    const bool done = m_face.GetSurfaceType(k, simplified).GetValue();
    // The class is written even when false is returned, so the return value has to be looked at
    // first.
    kindClass = MILSurfaceKindClass(static_cast<int>(k));
    return done;
}

bool MOD_FACE::analytic_params(int& kindClass, bool& flag, MILPosition& position, MILUnitVector& direction,
                               double& first, double& second) const {
    unsigned k = 7;
    const bool done = m_face.GetAnalyticParams(k, flag, position, direction, first, second).GetValue();
    kindClass = MILSurfaceKindClass(static_cast<int>(k));
    return done;
}

MILBox MOD_FACE::box(MILBox* out) const {
    const MILBox b = m_face.GetBox().GetValue();
    if (out) *out = b;
    return b;
}

bool MOD_FACE::uv_bounds(double* bounds) const {
    const MDLFace f = m_face;
    return f.GetUVBounds(bounds).GetValue();
}

// Takes the middle of the parameter bounds, stored as both u limits and then both v limits: {0, 4,
// 1, 3} gives u = 2 and v = 2. The zero start makes bounds that were not delivered read as (0, 0),
// and the return value is true regardless.
bool MOD_FACE::eval_at_mid_uv(double& u, double& v, MILPosition& point, MILUnitVector& normal) const {
    double b[4] = {0, 0, 0, 0};
    uv_bounds(b);
    u = (b[0] + b[1]) * 0.5;
    v = (b[2] + b[3]) * 0.5;
    MILPosition p;
    MILUnitVector n;
    surface().eval_at_uv(u, v, p, n);
    point = p;
    normal = n;
    return true;
}

int MOD_FACE::coedges(MDLEntityList* list) const {
    MDLEntityList fresh;
    const int n = m_face.GetCoEdges(fresh).GetValue();
    // Replaces the caller's list, unlike faces_across_loops, which appends.
    if (list) *list = fresh;
    return n;
}

int MOD_FACE::faces_across_loops(MDLEntityList& list, MDLEntityList* outer, MDLEntityList* inner) const {
    MDLEntityList o, i;
    const int n = m_face.GetOuterAndInnerAdjacentFaces(&o, &i).GetValue();
    // Outer neighbours come before inner ones. Duplicates are kept, so a face met across both
    // kinds of loop appears twice.
    list.AppendAll(o);
    list.AppendAll(i);
    if (outer) outer->AppendAll(o);
    if (inner) inner->AppendAll(i);
    return n;
}

MOD_ENTITY_LIST MOD_FACE::common_coedges(const MOD_FACE& other) const {
    MOD_ENTITY_LIST list;
    m_face.GetCommonCoEdges(MILFace(other.host_face()), list);
    return list;
}

MOD_COEDGE MOD_FACE::first_common_coedge(const MOD_FACE& other, MOD_LOOP* loop) const {
    MILLoop found;
    const MILCoEdge c = m_face.GetFirstCommonCoEdge(MILFace(other.host_face()), loop ? &found : nullptr);
    // loop is written only when a common coedge was found; otherwise the caller's handle stays.
    if (loop && c) *loop = MOD_LOOP(found);
    return MOD_COEDGE(c);
}

int MOD_FACE::common_coedge_index(const MOD_FACE& other) const {
    return m_face.GetCommonCoEdgeIndex(MILFace(other.host_face())).GetValue();
}

// Tries adjacency first, as it settles the question without collecting vertices. With byVertex,
// one vertex object found in both faces' lists is enough.
bool MOD_FACE::touches(const MOD_FACE& other, bool byVertex) const {
    const MILFace g(other.host_face());
    if (m_face.IsAdjacentTo(g)) return true;
    if (!byVertex) return false;
    MDLEntityList mine, theirs;
    m_face.GetVertices(mine);
    g.GetVertices(theirs);
    for (int i = 0; i < mine.GetCount(); ++i)
        if (theirs.Find(mine.GetAt(i))) return true;
    return false;
}
