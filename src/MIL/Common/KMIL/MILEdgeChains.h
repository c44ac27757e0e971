// Chains of edges: consecutive edges share an end point (within the position tolerance).
#pragma once

#include "MIL/Common/KMIL/MOD_EDGE.h"
#include "MIL/Common/KMIL/MOD_ENTITY_LIST.h"

// True when a's start, or else a's end, equals an end of b; shared gets that end of a.
bool MILEdgesShareEnd(const MOD_EDGE& a, const MOD_EDGE& b, MILPosition* shared = nullptr);
// True when every two neighbours of the list share an end; closed tells whether the chain closes.
bool MILEdgesFormChain(const MOD_ENTITY_LIST& edges, bool& closed);
// Orders the edges into a chain grown both ways from the first; false when some are left over.
bool MILOrderEdgeChain(const MOD_ENTITY_LIST& edges, MOD_ENTITY_LIST& ordered);
