// Picks, from a list of loops, those that may compare equal to a given loop, in list
// order, so that a search for the first equal loop touches few loops. A loop is
// keyed by a box that holds every point an equal loop must come near: its coedges'
// start points (several coedges), its edge sampled and widened by the most the
// curve can stray between samples (one coedge), its point (point loops). Short lists
// are not keyed: every remaining loop is a candidate.
#pragma once

#include <vector>

#include "MIL/Common/KMIL/MILBox.h"
#include "MIL/Common/KMIL/MOD_LOOP.h"
#include "MIL/KV/MDL/MDLEntityList.h"

class BDiffLoopIndex {
public:
    explicit BDiffLoopIndex(const MDLEntityList& loops);
    // Indexes of the remaining loops that may equal the loop, ascending.
    std::vector<int> Candidates(const MOD_LOOP& loop) const;
    void Remove(int i) { m_removed[static_cast<size_t>(i)] = true; }

    // The key box of a loop, widened by the options' tolerance; its class into kind.
    static MILBox Key(const MOD_LOOP& loop, int& kind);

private:
    struct Entry {
        MILBox box;
        int kind;
    };
    bool m_keyed = false;
    std::vector<bool> m_removed;
    std::vector<Entry> m_entries;
    std::vector<int> m_byLow;  // indexes sorted by the low x of their boxes
    double m_widest = 0.0;     // the widest box in x
};
