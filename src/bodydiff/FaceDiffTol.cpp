#include "bodydiff/FaceDiffTol.h"

namespace {

// The loop's coedges from its first one by their successors, until none, the first
// again or as many as the loop has: a successor chain that never closes ends there.
MDLEntityList WalkFromFirst(const MOD_LOOP& loop) {
    MDLEntityList list;
    const int count = loop.num_coedges();
    const MOD_COEDGE first = loop.first_coedge();
    MOD_COEDGE c = first;
    for (int k = 0; k < count && !c.is_null(); ++k) {
        list.Append(c.host_coedge());
        c = c.next();
        if (c.host_coedge() == first.host_coedge()) break;
    }
    return list;
}

} // namespace

bool FaceDiffTol::FindStartCoEdges(const MOD_LOOP& loop1, const MOD_LOOP& loop2, MOD_VERTEX& vertex1,
                                   MOD_VERTEX& vertex2, MOD_COEDGE& coedge1, MOD_COEDGE& coedge2) {
    vertex1 = MOD_VERTEX();
    vertex2 = MOD_VERTEX();
    if (GetSurfaceKind() == 1 && (loop1.is_point_loop() || loop2.is_point_loop())) return false;
    if (!coedge1.is_null() && !coedge2.is_null()) return false;
    return FindStartIn(WalkFromFirst(loop1), WalkFromFirst(loop2), coedge1, coedge2);
}
