// The face pair of a tolerant comparison: every test of FaceDiff, except that loops
// of one coedge never count as equal, the start-pair search follows each loop from
// its first coedge, and the edge pairing of a changed pair refines only host curve
// kind 4 and compares the inner loops' other curves only when both are of kind 4.
#pragma once

#include "bodydiff/FaceDiff.h"

class FaceDiffTol : public FaceDiff {
public:
    using FaceDiff::FaceDiff;

    bool FindStartCoEdges(const MOD_LOOP& loop1, const MOD_LOOP& loop2, MOD_VERTEX& vertex1, MOD_VERTEX& vertex2,
                          MOD_COEDGE& coedge1, MOD_COEDGE& coedge2) override;
    bool CompareSingleEdgeLoops(const MOD_LOOP&, const MOD_LOOP&) override { return false; }
    bool PairChangedEdges() override { return PairChangedEdgesWith(true); }
};
