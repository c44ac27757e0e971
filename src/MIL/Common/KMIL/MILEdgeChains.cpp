/*
 * Decides whether edges join end to end and puts a loose set of them into chain order. Edges are
 * matched purely by comparing end positions, through one shared-end test that the chain check and
 * the ordering walk both use. The walk takes edges out of a working copy of the list, and whatever
 * is left there at the end tells that the set was not one chain.
 */
#include "MIL/Common/KMIL/MILEdgeChains.h"

namespace {

MOD_EDGE EdgeAt(const MOD_ENTITY_LIST& list, int i) {
    return MOD_EDGE(static_cast<IEdge*>(list.item_at(i)));
}

// Looks through the remaining edges for the first that touches the current edge at
// point; takes it out and answers its other end, or false when none touches there.
bool TakeNext(MOD_ENTITY_LIST& remaining, MOD_EDGE& current, MILPosition& point, MOD_EDGE& found) {
    for (int i = 0; i < remaining.count(); ++i) {
        const MOD_EDGE candidate = EdgeAt(remaining, i);
        MILPosition shared;
        if (!MILEdgesShareEnd(current, candidate, &shared) || !(shared == point)) continue;
        found = candidate;
        // Taking the edge out means it cannot be found twice, so the caller's loops must end.
        remaining.remove(candidate.host_edge());
        const MILPosition s = candidate.start_position();
        point = s == point ? candidate.end_position() : s;
        current = candidate;
        return true;
    }
    return false;
}

}  // namespace

bool MILEdgesShareEnd(const MOD_EDGE& a, const MOD_EDGE& b, MILPosition* shared) {
    const MILPosition as = a.start_position(), ae = a.end_position();
    const MILPosition bs = b.start_position(), be = b.end_position();
    if (as == bs || as == be) {
        if (shared) *shared = as;
        return true;
    }
    if (ae == bs || ae == be) {
        if (shared) *shared = ae;
        return true;
    }
    return false;
}

// Neighbours in list order must touch, so an unordered list can fail here. closed is written only
// when the answer is true.
bool MILEdgesFormChain(const MOD_ENTITY_LIST& edges, bool& closed) {
    const int n = edges.count();
    if (n == 0) return false;
    for (int i = 0; i + 1 < n; ++i) {
        if (!MILEdgesShareEnd(EdgeAt(edges, i), EdgeAt(edges, i + 1))) return false;
    }
    const MOD_EDGE first = EdgeAt(edges, 0);
    const MOD_EDGE last = EdgeAt(edges, n - 1);
    if (n == 1) {
        closed = first.start_position() == first.end_position();
    } else if (n == 2) {
        // Two edges in a chain already share one end, so a closed pair must match at both.
        const MILPosition as = first.start_position(), ae = first.end_position();
        const MILPosition bs = last.start_position(), be = last.end_position();
        closed = (as == bs && ae == be) || (as == be && ae == bs);
    } else {
        closed = MILEdgesShareEnd(first, last);
    }
    return true;
}

bool MILOrderEdgeChain(const MOD_ENTITY_LIST& edges, MOD_ENTITY_LIST& ordered) {
    if (edges.count() == 0) return false;
    MOD_ENTITY_LIST remaining(edges);
    const MOD_EDGE first = EdgeAt(remaining, 0);
    remaining.remove_at(0);
    ordered.append(first.host_edge());

    // Walks back from the first edge's start, inserting in front, then forward from its end,
    // appending. Given B, C, A of a chain A-B-C, it starts with B, puts A before it, then adds C.
    // A closed loop is used up by the backward walk.
    MOD_EDGE current = first, found;
    MILPosition point = first.start_position();
    while (TakeNext(remaining, current, point, found)) {
        if (!ordered.find(found.host_edge())) ordered.insert_at(found.host_edge(), 0);
    }
    // TakeNext has moved both along the chain, so they return to the first edge before the forward
    // walk.
    current = first;
    point = first.end_position();
    while (TakeNext(remaining, current, point, found)) ordered.append_unique(found.host_edge());
    return remaining.count() == 0;
}
