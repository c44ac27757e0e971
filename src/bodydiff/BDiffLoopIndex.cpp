/*
 * Narrows the search for an equal loop to those whose key boxes meet the key of the given one. The
 * constructor keys each listed loop and sorts the indexes by low x; Candidates keys its argument
 * the same way, scans a window of that order and answers in list order. Lists under eight loops
 * skip the keys and give back whatever has not been removed.
 */
#include "bodydiff/BDiffLoopIndex.h"

#include <algorithm>
#include <cmath>

#include "bodydiff/FaceDiff.h"
#include "MIL/Common/KMIL/MILVectorMath.h"

namespace {

// Below this many loops a plain walk costs less than keying.
constexpr int kKeyedFrom = 8;
constexpr int kSegments = 16;

MILBox PointsBox(const std::vector<MILPosition>& points, double widen) {
    MILPosition low = points.front(), high = points.front();
    for (const MILPosition& p : points) {
        for (int k = 0; k < 3; ++k) {
            low[k] = std::min(low[k], p[k]);
            high[k] = std::max(high[k], p[k]);
        }
    }
    MILBox box(low, high);
    box.Enlarge(widen);
    return box;
}

} // namespace

MILBox BDiffLoopIndex::Key(const MOD_LOOP& loop, int& kind) {
    kind = FaceDiff::LoopClass(loop);
    const double tol = BDiffTolerance();
    std::vector<MILPosition> points;
    double widen = tol;
    if (kind == 0) {
        MDLEntityList coedges;
        loop.coedges(coedges);
        for (int i = 0; i < coedges.GetCount(); ++i)
            points.push_back(MOD_COEDGE(static_cast<ICoEdge*>(coedges.GetAt(i))).start_position());
    } else if (kind == 1) {
        // A point of the curve between two samples lies within half the arc between
        // them of one of them; no arc is longer than the length less the other chords.
        const MOD_COEDGE c = loop.first_coedge();
        double t0 = 0, t1 = 0;
        c.start_end_params(t0, t1, nullptr, nullptr);
        double chords = 0.0, longest = 0.0;
        for (int k = 0; k <= kSegments; ++k) {
            points.push_back(c.position_at(t0 + k * (t1 - t0) / kSegments));
            if (k == 0) continue;
            const double chord = MILDistance(points[size_t(k) - 1], points[size_t(k)]);
            chords += chord;
            longest = std::max(longest, chord);
        }
        // With length 10, chords summing to 9.8 and a longest chord of 0.7, the box grows by (10 -
        // 9.8 + 0.7) / 2 = 0.45 beyond the tolerance. The max keeps a too short reported length
        // from shrinking it.
        widen += std::max(0.0, c.edge_length() - chords + longest) / 2;
    } else {
        MILPosition p;
        loop.point_position(p);
        points.push_back(p);
    }
    // PointsBox reads the first point, so a loop without coedges still needs one.
    if (points.empty()) points.push_back(MILPosition());
    return PointsBox(points, widen);
}

BDiffLoopIndex::BDiffLoopIndex(const MDLEntityList& loops)
    : m_keyed(loops.GetCount() >= kKeyedFrom), m_removed(static_cast<size_t>(loops.GetCount()), false) {
    if (!m_keyed) return;
    for (int i = 0; i < loops.GetCount(); ++i) {
        Entry e;
        e.box = Key(MOD_LOOP(static_cast<ILoop*>(loops.GetAt(i))), e.kind);
        m_widest = std::max(m_widest, e.box.XRange().Length());
        m_entries.push_back(e);
        // Only m_byLow gets sorted; m_entries and m_removed stay in list order.
        m_byLow.push_back(i);
    }
    std::stable_sort(m_byLow.begin(), m_byLow.end(), [this](int a, int b) {
        return m_entries[size_t(a)].box.XRange().Low() < m_entries[size_t(b)].box.XRange().Low();
    });
}

std::vector<int> BDiffLoopIndex::Candidates(const MOD_LOOP& loop) const {
    std::vector<int> out;
    if (!m_keyed) {
        for (size_t i = 0; i < m_removed.size(); ++i)
            if (!m_removed[i]) out.push_back(static_cast<int>(i));
        return out;
    }
    int kind = 0;
    const MILBox key = Key(loop, kind);
    // No box is wider than m_widest, so one starting below this bound ends before the key begins.
    // With a widest box of 3 and a key from 10 to 12, only boxes starting from 7 to 12 are looked
    // at.
    const double from = key.XRange().Low() - m_widest, to = key.XRange().High();
    auto first = std::lower_bound(m_byLow.begin(), m_byLow.end(), from, [this](int i, double x) {
        return m_entries[size_t(i)].box.XRange().Low() < x;
    });
    for (auto it = first; it != m_byLow.end(); ++it) {
        const Entry& e = m_entries[size_t(*it)];
        if (e.box.XRange().Low() > to) break;
        if (m_removed[size_t(*it)] || e.kind != kind || !MILBoxesOverlap(&e.box, &key)) continue;
        out.push_back(*it);
    }
    // The scan ran by low x, so list order has to be restored.
    std::sort(out.begin(), out.end());
    return out;
}
