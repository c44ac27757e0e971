// Planar sheets bounded by a chain of existing edges, closed by straight lines.
#include "MIL/KV/modeler/MIL_MODELER.h"

#include <algorithm>
#include <vector>

#include "MIL/Common/KMIL/MILEdgeChains.h"
#include "MIL/Common/KMIL/MILTolerance.h"
#include "MIL/Common/KMIL/MILVectorMath.h"

namespace {

// The cast is unchecked: the list must hold edges only, and i must be in range.
MOD_EDGE EdgeAt(const MOD_ENTITY_LIST& list, int i) {
    return MOD_EDGE(static_cast<IEdge*>(list.item_at(i)));
}

// Every component of end − start strictly within the position tolerance.
bool NearZero(const MILPosition& start, const MILPosition& end) {
    return MILSamePosition(end, start);
}

// The edge's curve copied, reversed when the edge runs against the chain.
MOD_CURVE OrientedCurve(const MOD_EDGE& edge, bool reversed) {
    // The reversal starts from a copy, so the curve still used by the edge is not the one turned
    // round.
    const MOD_CURVE copy = edge.curve().copy();
    return reversed && !copy.is_null() ? copy.reverse() : copy;
}

// The arrays of one profile, and the scratch body its lines come from.
struct Profile {
    // Slots start with null curves and zero coordinates, to be filled in any order before the
    // sheet is built.
    explicit Profile(int k) : curves(k), coords(3 * static_cast<size_t>(k), 0.0) {}
    void SetPoint(int slot, const MILPosition& p) {
        // Slot 2 fills coords 6, 7 and 8.
        for (int i = 0; i < 3; ++i) coords[3 * slot + i] = p[i];
    }
    // The pointers come from the wrappers in curves, so the profile must stay alive and unchanged
    // while they are in use.
    std::vector<ICurve*> Raw() const {
        std::vector<ICurve*> raw;
        for (const MOD_CURVE& c : curves) raw.push_back(c.host_curve());
        return raw;
    }
    std::vector<MOD_CURVE> curves;
    std::vector<double> coords;
};

}  // namespace

// Writes m points for a closed chain and m + 1 for an open one; the array's size is not passed, so
// the caller must provide the room. On false some points may already have been written.
bool EdgeChainPoints(const MOD_ENTITY_LIST& edges, MILPosition* points) {
    const int m = edges.count();
    bool closed = false;
    if (m < 1 || !points || !MILEdgesFormChain(edges, closed)) return false;
    // A single edge has no neighbour to orient it, so its own direction is used.
    if (m == 1) {
        points[0] = EdgeAt(edges, 0).start_position();
        if (!closed) points[1] = EdgeAt(edges, 0).end_position();
        return true;
    }
    for (int i = 0; i + 1 < m; ++i) {
        const MOD_EDGE a = EdgeAt(edges, i), b = EdgeAt(edges, i + 1);
        MILPosition v;
        if (!MILEdgesShareEnd(a, b, &v)) return false;
        const MILPosition as = a.start_position();
        // Point i is the end of edge i that it does not share with the next one. For a from P to Q
        // and b from R to Q the shared end is Q, so a gives P; as the last pair they go on to give
        // Q and R.
        points[i] = as == v ? a.end_position() : as;
        // Only the last pair writes its shared end; for earlier pairs the next turn writes it as
        // that edge's free end.
        if (i == m - 2) {
            points[i + 1] = v;
            // In a closed chain the last edge ends at points[0], which is already there.
            if (!closed) {
                const MILPosition bs = b.start_position();
                points[i + 2] = bs == v ? b.end_position() : bs;
            }
        }
    }
    return true;
}

// The profile has count sides: the m edges in slots 0 to m - 1, then straight lines from point to
// point, the last returning to points[0]. Points passed in must follow the order of the working
// chain. A count of 0 means one side per edge, plus one closing line for an open chain.
MOD_BODY MIL_MODELER::CreatePlanarSheetFromEdges(const MOD_ENTITY_LIST& edges, const MILPosition* points,
                                                 int count, const MILUnitVector& normal, bool trim) const {
    const int m = edges.count();
    if (!m_modeler || m < 1) return MOD_BODY();
    bool closed = false;
    const bool chain = MILEdgesFormChain(edges, closed);
    if (count == 0) count = closed ? m : m + 1;
    MOD_ENTITY_LIST working;
    if (chain) {
        working = edges;
    } else if (!MILOrderEdgeChain(edges, working)) {
        return MOD_BODY();
    }
    // Each edge needs its own slot and start point.
    if (count < m) return MOD_BODY();
    // Room for the m + 1 points an open chain gives, whatever the count.
    std::vector<MILPosition> made;
    if (!points) {
        made.assign(std::max(count, m + 1), MILPosition());
        if (!EdgeChainPoints(working, made.data())) return MOD_BODY();
        points = made.data();
    }
    Profile profile(count);
    for (int i = 0; i < count; ++i) profile.SetPoint(i, points[i]);
    for (int i = 0; i < m; ++i) {
        const MOD_EDGE e = EdgeAt(working, i);
        const double toStart = MILDistance(e.start_position(), points[i]);
        const double toEnd = MILDistance(e.end_position(), points[i]);
        // An edge is reversed only when its end is nearer to the slot's point than its start by
        // more than the tolerance. A closed edge, with both ends equally far, therefore keeps its
        // direction.
        profile.curves[i] = OrientedCurve(e, toEnd + MILPositionTolerance < toStart);
    }
    const MOD_BODY scratch = ScratchBody(true);
    bool ok = true;
    // Three open edges with count 4 need a single line, from points[3] back to points[0]; a closed
    // chain with count m needs none.
    for (int i = m; ok && i < count; ++i) {
        const MILPosition& s = points[i];
        const MILPosition& e = points[i + 1 < count ? i + 1 : 0];
        // Two coinciding points give a line no direction, so the whole sheet is given up.
        ok = !NearZero(s, e);
        if (ok) profile.curves[i] = ScratchLine(scratch, s, MILPositionDifference(e, s));
    }
    MOD_BODY body;
    if (ok) {
        const std::vector<ICurve*> raw = profile.Raw();
        body = trim ? CreateTrimmedPlanarSheet(count, raw.data(), profile.coords.data(), normal)
                    : CreatePlanarSheetFromCurves(count, raw.data(), profile.coords.data(), normal, false);
        if (!body.is_null() && body.num_faces() == 2) body = KeepFrontFace(body, normal);
    }
    // Failures above only clear ok, so control still arrives here and the scratch body is
    // discarded after the sheet has used its lines.
    if (!scratch.is_null()) scratch.discard();
    return body;
}

// Slots run in order: nL leading lines, m edges, nT trailing lines and, unless closed, one closing
// line. With nL = 2, m = 3, nT = 1 and not closed that is 7: lines in 0 and 1, edges in 2 to 4, a
// line in 5, the closing line in 6. The arrays hold one point more than their line counts.
MOD_BODY MIL_MODELER::CreatePlanarSheetFromEdgesAndPolylines(const MOD_ENTITY_LIST& edges,
                                                             const MILPosition* leading,
                                                             const MILPosition* trailing, int nL, int nT,
                                                             const MILUnitVector& normal, bool closed) const {
    const int m = edges.count();
    // Both arrays are needed even with counts of 0, because the closing line reads trailing[nT]
    // and leading[0].
    if (!m_modeler || nL < 0 || nT < 0 || !leading || !trailing) return MOD_BODY();
    const int k = nL + m + nT + (closed ? 0 : 1);
    if (k < 1) return MOD_BODY();
    Profile profile(k);
    const MOD_BODY scratch = ScratchBody(true);
    bool ok = true;
    const auto line = [&](int slot, const MILPosition& s, const MILPosition& e) {
        profile.SetPoint(slot, s);
        // Once a line has failed, ok stays false and no further curve is made.
        ok = ok && !NearZero(s, e);
        if (ok) profile.curves[slot] = ScratchLine(scratch, s, MILPositionDifference(e, s));
    };
    for (int j = 0; ok && j < nL; ++j) line(j, leading[j], leading[j + 1]);
    if (m == 1) {
        const MOD_EDGE e = EdgeAt(edges, 0);
        profile.SetPoint(nL, e.start_position());
        profile.curves[nL] = OrientedCurve(e, false);
        // There is no next slot when the edge is the last side; otherwise a following line sets
        // this point again.
        if (nL + 1 < k) profile.SetPoint(nL + 1, e.end_position());
    }
    for (int i = 0; ok && i + 1 < m; ++i) {
        const MOD_EDGE a = EdgeAt(edges, i), b = EdgeAt(edges, i + 1);
        const MILPosition as = a.start_position(), ae = a.end_position();
        const MILPosition bs = b.start_position(), be = b.end_position();
        const bool last = i == m - 2;
        bool backward = false;
        // The edge starts where it meets the next one, so it runs against the chain: its end
        // becomes the slot's start point and its curve is reversed.
        if (as == bs || as == be) {
            backward = true;
            profile.SetPoint(nL + i, ae);
            if (last) profile.SetPoint(nL + i + 1, as);
        } else if (ae == bs || ae == be) {
            profile.SetPoint(nL + i, as);
            if (last) profile.SetPoint(nL + i + 1, ae);
        }
        profile.curves[nL + i] = OrientedCurve(a, backward);
        if (last) {
            // Read back from the slot filled just above, so this must follow the SetPoint calls.
            // The last edge is reversed when it ends, instead of starts, at that point.
            const MILPosition shared(&profile.coords[3 * (nL + i + 1)]);
            profile.curves[nL + i + 1] = OrientedCurve(b, be == shared);
        }
    }
    for (int j = 0; ok && j < nT; ++j) line(nL + m + j, trailing[j], trailing[j + 1]);
    if (ok && !closed) line(k - 1, trailing[nT], leading[0]);
    MOD_BODY body;
    if (ok) {
        const std::vector<ICurve*> raw = profile.Raw();
        body = CreatePlanarSheetFromCurves(k, raw.data(), profile.coords.data(), normal, false);
    }
    if (!scratch.is_null()) scratch.discard();
    return body;
}
