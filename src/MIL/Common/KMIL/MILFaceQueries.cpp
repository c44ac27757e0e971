// The face's host queries, its loops sorted into valid, outer and inner ones, the
// coedges, edges and vertices of its boundary, its neighbours and its normal.
#include <climits>

#include "MIL/Common/KMIL/MILBody.h"
#include "MIL/Common/KMIL/MILCoEdge.h"
#include "MIL/Common/KMIL/MILEdge.h"
#include "MIL/Common/KMIL/MILFace.h"
#include "MIL/Common/KMIL/MILHandleCast.h"
#include "MIL/Common/KMIL/MILLoop.h"
#include "MIL/Common/KMIL/MILVectorMath.h"

namespace {
// Keeps only the failure code and sets the value to 0, so a failure held in a record of another
// value type can leave an int query.
template <class T> MILResult<int> CodeOnly(const MILResult<T>& failed) {
    return MILResult<int>(0, failed.GetCode());
}
MILResult<int> Count(int n) {
    return MILResult<int>(n, MIL_RESULT_OK);
}
} // namespace

// The host's code is dropped in MILHandleOf, here and in the five handle queries below, so a
// caller has only the handle itself to test.
MILEntity MILFace::GetEntity() const {
    return MILHandleOf<MILEntity>(m_face.GetEntity());
}

MILSurface MILFace::GetSurface() const {
    return MILHandleOf<MILSurface>(m_face.GetSurface());
}

MILFace MILFace::GetNext() const {
    return MILHandleOf<MILFace>(m_face.GetNext());
}

MILBody MILFace::GetBody() const {
    return MILHandleOf<MILBody>(m_face.GetBody());
}

MILLoop MILFace::GetFirstLoop() const {
    return MILHandleOf<MILLoop>(m_face.GetFirstLoop());
}

MILBody MILFace::CreateSheetBody() const {
    return MILHandleOf<MILBody>(m_face.CreateSheetBody());
}

// Steps past a degenerate first loop. A face without loops gives the null handle, because first is
// then returned unchanged.
MILLoop MILFace::GetFirstValidLoop() const {
    const MILLoop first = GetFirstLoop();
    if (first && first.IsDegenerate().GetValue()) return first.GetNextValid();
    return first;
}

// Appends to what the list already holds and returns the size of the whole list, not the number of
// loops added. With 2 entries in the list and 3 loops on the face, one of them degenerate, the
// answer is 4.
MILResult<int> MILFace::GetValidLoops(MDLEntityList& list) const {
    MDLEntityList all;
    const MILResult<int> r = GetAllLoops(all);
    if (r.GetCode() != MIL_RESULT_OK) return CodeOnly(r);
    for (int i = 0; i < all.GetCount(); ++i)
        if (!MILLoop(static_cast<ILoop*>(all.GetAt(i))).IsDegenerate().GetValue()) list.Append(all.GetAt(i));
    return Count(list.GetCount());
}

// Either list may be null, which leaves that group out of the total as well. The two must be
// different lists, or the same entries are counted twice.
MILResult<int> MILFace::GetOuterAndInnerLoops(MDLEntityList* outer, MDLEntityList* inner) const {
    MDLEntityList valid;
    const MILResult<int> r = GetValidLoops(valid);
    if (r.GetCode() != MIL_RESULT_OK) return r;
    for (int i = 0; i < valid.GetCount(); ++i) {
        // Only two groups exist: a valid loop that IsExternal does not confirm goes to the inner
        // ones.
        MDLEntityList* into =
            MILLoop(static_cast<ILoop*>(valid.GetAt(i))).IsExternal().GetValue() ? outer : inner;
        if (into) into->Append(valid.GetAt(i));
    }
    return Count((outer ? outer->GetCount() : 0) + (inner ? inner->GetCount() : 0));
}

// The fresh list makes the total of GetValidLoops the count for this face alone.
MILResult<int> MILFace::GetNumValidLoops() const {
    MDLEntityList valid;
    return GetValidLoops(valid);
}

// The null inner list keeps inner loops out of the returned sum.
MILResult<int> MILFace::GetNumOuterLoops() const {
    MDLEntityList outer;
    return GetOuterAndInnerLoops(&outer, nullptr);
}

MILResult<int> MILFace::GetNumInnerLoops() const {
    MDLEntityList inner;
    return GetOuterAndInnerLoops(nullptr, &inner);
}

// Returns the first external loop on the chain of valid loops and looks no further. The null
// handle means that none was found.
MILLoop MILFace::GetOuterLoop() const {
    const MILLoop first = GetFirstValidLoop();
    for (MILLoop loop = first; loop;) {
        if (loop.IsExternal().GetValue()) return loop;
        loop = loop.GetNextValid();
        // A chain that closes on its start ends here, an open one at the null handle in the loop
        // condition.
        if (loop == first) break;
    }
    return MILLoop();
}

// Sorts the loops first and gathers the coedges group by group, so a null list skips only its own
// group. Entries that a list held before the call are part of the total.
MILResult<int> MILFace::GetOuterAndInnerCoEdges(MDLEntityList* outer, MDLEntityList* inner) const {
    MDLEntityList outerLoops, innerLoops;
    const MILResult<int> r = GetOuterAndInnerLoops(&outerLoops, &innerLoops);
    if (r.GetCode() != MIL_RESULT_OK) return r;
    int total = 0;
    const auto collect = [&total](const MDLEntityList& loops, MDLEntityList* into) {
        if (!into) return;
        for (int i = 0; i < loops.GetCount(); ++i)
            MILLoop(static_cast<ILoop*>(loops.GetAt(i))).GetCoEdges(*into);
        // Added once, after the last loop: the list grows over all loops, so adding its size per
        // loop would count the early coedges again.
        total += into->GetCount();
    };
    collect(outerLoops, outer);
    collect(innerLoops, inner);
    return Count(total);
}

// Coedges of outer loops come before those of inner loops, and AppendAllUnique leaves out what the
// list already holds.
MILResult<int> MILFace::GetCoEdges(MDLEntityList& list) const {
    MDLEntityList outer, inner;
    const MILResult<int> r = GetOuterAndInnerCoEdges(&outer, &inner);
    if (r.GetCode() != MIL_RESULT_OK) return r;
    list.AppendAllUnique(outer);
    list.AppendAllUnique(inner);
    return Count(list.GetCount());
}

// Takes in degenerate loops too, unlike GetCoEdges, and appends without a test for duplicates.
MILResult<int> MILFace::GetAllCoEdges(MDLEntityList& list) const {
    MDLEntityList loops;
    const MILResult<int> r = GetAllLoops(loops);
    if (r.GetCode() != MIL_RESULT_OK) return r;
    for (int i = 0; i < loops.GetCount(); ++i) {
        const MDLLoop loop(static_cast<ILoop*>(loops.GetAt(i)));
        const MDLCoEdge first = loop.GetFirstCoEdge().GetValue();
        // Bounded by the loop's edge count, in case the host's cycle never comes back.
        const int most = loop.GetNumEdges().GetValue();
        MDLCoEdge c = first;
        for (int k = 0; c.IsValid() && k < most; ++k) {
            list.Append(c.Get());
            c = c.GetNext().GetValue();
            // With 4 coedges and an edge count of 4, the fourth pass steps back to the first
            // coedge and ends here.
            if (c == first) break;
        }
    }
    return Count(list.GetCount());
}

// A face without an outer loop is no failure: the code is OK and the list stays as it was.
MILResult<int> MILFace::GetOuterLoopEdges(MDLEntityList& list) const {
    const MILLoop outer = GetOuterLoop();
    if (!outer) return Count(list.GetCount());
    MDLEntityList coedges;
    outer.GetCoEdges(coedges);
    for (int i = 0; i < coedges.GetCount(); ++i) {
        const MILEdge edge = MILCoEdge(static_cast<ICoEdge*>(coedges.GetAt(i))).GetEdge();
        // An edge reached through two coedges of the loop, such as a seam, is listed twice, since
        // this is not AppendUnique.
        if (edge) list.Append(edge.GetIEdge());
    }
    return Count(list.GetCount());
}

// Neighbouring edges share vertices, so each is entered only once: the 3 edges of a triangle have
// 6 ends but give 3 vertices.
MILResult<int> MILFace::GetVertices(MDLEntityList& list) const {
    MDLEntityList edges;
    const MILResult<int> r = GetEdges(edges);
    if (r.GetCode() != MIL_RESULT_OK) return CodeOnly(r);
    for (int i = 0; i < edges.GetCount(); ++i) {
        const MILEdge edge(static_cast<IEdge*>(edges.GetAt(i)));
        // A closed edge has no vertex; nothing stands in for it.
        for (const MILVertex& v : {edge.GetStartVertex(), edge.GetEndVertex()})
            if (v) list.AppendUnique(v.GetIVertex());
    }
    return Count(list.GetCount());
}

// Looks from each coedge to the face of its partner. A neighbour that shares several edges is
// listed once, and this face itself is not filtered out if a partner lies on it.
MILResult<int> MILFace::GetFacesAcrossLoops(const MDLEntityList& loops, MDLEntityList& list) const {
    for (int i = 0; i < loops.GetCount(); ++i) {
        MDLEntityList coedges;
        MILLoop(static_cast<ILoop*>(loops.GetAt(i))).GetCoEdges(coedges);
        for (int k = 0; k < coedges.GetCount(); ++k) {
            const MILFace across = MILCoEdge(static_cast<ICoEdge*>(coedges.GetAt(k))).GetPartnerFace();
            if (across.IsValid()) list.AppendUnique(across.GetIFace());
        }
    }
    return Count(list.GetCount());
}

MILResult<int> MILFace::GetAdjacentFaces(MDLEntityList& list) const {
    MDLEntityList valid;
    const MILResult<int> r = GetValidLoops(valid);
    if (r.GetCode() != MIL_RESULT_OK) return r;
    return GetFacesAcrossLoops(valid, list);
}

// A face that borders both an outer and an inner loop goes into both lists and counts twice in the
// total.
MILResult<int> MILFace::GetOuterAndInnerAdjacentFaces(MDLEntityList* outer, MDLEntityList* inner) const {
    MDLEntityList outerLoops, innerLoops;
    const MILResult<int> r = GetOuterAndInnerLoops(&outerLoops, &innerLoops);
    if (r.GetCode() != MIL_RESULT_OK) return r;
    int total = 0;
    if (outer) total += GetFacesAcrossLoops(outerLoops, *outer).GetValue();
    if (inner) total += GetFacesAcrossLoops(innerLoops, *inner).GetValue();
    return Count(total);
}

// Hands the coedges of the valid loops to visit, each with its loop and whether the face across it
// is other; visit returns true to stop. The result is true when the walk reached its end or visit
// stopped it, and false for an invalid other, a loop without a coedge or a chain that breaks off.
template <class Visit> bool MILFace::WalkCommonCoEdges(const MILFace& other, Visit visit) const {
    if (!other.IsValid()) return false;
    for (MILLoop loop = GetFirstValidLoop(); loop; loop = loop.GetNextValid()) {
        const MILCoEdge first = loop.GetFirstCoEdge();
        if (!first) return false;
        // The edge count bounds the steps, so coedges that never lead back to first cannot hold
        // the walk in one loop.
        const int most = loop.GetNumEdges().GetValue();
        MILCoEdge c = first;
        for (int k = 0; k < most; ++k) {
            if (!c) return false;
            if (visit(c, loop, c.GetPartnerFace() == other)) return true;
            c = c.GetNext();
            if (c == first) break;
        }
    }
    return true;
}

// The value says whether the walk was complete, not whether anything matched: two faces without a
// common coedge give true and an unchanged list. After a broken chain it is false, and the matches
// found so far stay in the list.
MILResult<bool> MILFace::GetCommonCoEdges(const MILFace& other, MDLEntityList& list) const {
    const bool complete = WalkCommonCoEdges(other, [&list](const MILCoEdge& c, const MILLoop&, bool match) {
        if (match) list.AppendUnique(c.GetICoEdge());
        return false;
    });
    return MILResult<bool>(complete, MIL_RESULT_OK);
}

MILCoEdge MILFace::GetFirstCommonCoEdge(const MILFace& other, MILLoop* loop) const {
    MILCoEdge found;
    MILLoop foundLoop;
    WalkCommonCoEdges(other, [&](const MILCoEdge& c, const MILLoop& l, bool match) {
        if (!match) return false;
        found = c;
        foundLoop = l;
        return true;
    });
    // Written only on a hit, so without one the caller's loop handle keeps its old value.
    if (found && loop) *loop = foundLoop;
    return found;
}

// Zero-based position in the order of the walk, counted on from loop to loop: after a first loop
// of 4 coedges, a match on the second coedge of the next loop gives 5. Without a match the index
// is -1 and the code still OK.
MILResult<int> MILFace::GetCommonCoEdgeIndex(const MILFace& other) const {
    int index = -1, counter = 0;
    WalkCommonCoEdges(other, [&](const MILCoEdge&, const MILLoop&, bool match) {
        if (match) index = counter;
        ++counter;
        return match;
    });
    return MILResult<int>(index, MIL_RESULT_OK);
}

bool MILFace::IsAdjacentTo(const MILFace& other) const {
    return static_cast<bool>(GetFirstCommonCoEdge(other, nullptr));
}

MILResult<MILUnitVector> MILFace::GetNormalAt(const MILPosition& point) const {
    const MILSurface surface = GetSurface();
    MILParPos uv;
    // The first try tests the value and not the code, so a failed query and a point without
    // parameters both fall back to the closest point on the face. Only the second try reports its
    // code.
    if (!surface.GetParam(point, uv).GetValue()) {
        const MILPosition closest = GetClosestPointOn(point).GetValue();
        const MILResult<bool> q = surface.GetParam(closest, uv);
        if (q.GetCode() != MIL_RESULT_OK) return MILResult<MILUnitVector>(MILUnitVector(), q.GetCode());
    }
    MILPosition p;
    MILUnitVector normal;
    const MILResult<bool> e = surface.Evaluate(uv.u.Value(), uv.v.Value(), 0, 0, p, nullptr, &normal);
    if (e.GetCode() != MIL_RESULT_OK) return MILResult<MILUnitVector>(MILUnitVector(), e.GetCode());
    // A failed sense query is passed on; it never turns the normal.
    const MILResult<bool> sense = GetSense();
    if (sense.GetCode() != MIL_RESULT_OK) return MILResult<MILUnitVector>(MILUnitVector(), sense.GetCode());
    // The surface gives its own normal; a false sense means that the face looks the other way.
    if (!sense.GetValue()) normal = MILNegateUnit(normal);
    return MILResult<MILUnitVector>(normal, MIL_RESULT_OK);
}

// Also true for a surface that the host files under another kind but that simplification
// recognises as a plane. The question can therefore store a text on the face, through
// GetSurfaceType.
MILResult<bool> MILFace::IsPlane() const {
    unsigned kind = 7;
    bool simplified = false;
    const MILResult<bool> r = GetSurfaceType(kind, simplified);
    if (r.GetCode() != MIL_RESULT_OK) return MILResult<bool>(false, r.GetCode());
    return MILResult<bool>(kind == MDL_SURFACE_PLANE, MIL_RESULT_OK);
}
