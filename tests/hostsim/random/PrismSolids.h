// How many solids a body (an addition) with prisms along z added and removed in turn is,
// counted on its own as PrismVolume integrates its volume, for where the kernel's count is
// the wrong side (its steps keeping a void a later removal opens as a solid of its own).
//
// Each slab between the tools' ends has one section; between the places the section's
// extent along y bends or its outlines touch, each interval of the section is a cell.
// Cells join where they share area: side by side across a place (their intervals a hair,
// 1e-12 mm, to either side of it overlap by more than 1e-5 mm, which an interval closing
// there, where outlines touch or cross or a cylinder's side ends, no longer spans), or one
// on the other across a slab's end (their intervals overlap). Material meeting only along a
// line of touch stays apart.
#pragma once

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <vector>

#include "RandomTools.h"

class PrismSolids {
public:
    // The count, or -1 where two sides of a place do not part the section alike.
    static int Of(const RandomTool& base, const std::vector<RandomTool>& tools) {
        const std::vector<const RandomTool*> all = PrismVolume::All(base, tools);
        const std::vector<double> zs = PrismVolume::Ends(all), xs = Places(all);
        if (xs.size() < 2 || zs.size() < 2) return 0;
        // cell[k][i]: the first cell of slab k in span i; its intervals follow in order.
        std::vector<std::vector<size_t>> first(zs.size() - 1, std::vector<size_t>(xs.size() - 1));
        std::vector<std::vector<PrismVolume::Intervals>> mid(zs.size() - 1);
        std::vector<std::vector<const RandomTool*>> slabs;
        size_t cells = 0;
        for (size_t k = 0; k + 1 < zs.size(); ++k) {
            slabs.push_back(PrismVolume::Slab(all, zs[k], zs[k + 1]));
            for (size_t i = 0; i + 1 < xs.size(); ++i) {
                mid[k].push_back(PrismVolume::Section(slabs[k], (xs[i] + xs[i + 1]) / 2));
                first[k][i] = cells, cells += mid[k][i].size();
            }
        }
        std::vector<size_t> group(cells);
        std::iota(group.begin(), group.end(), size_t(0));
        const auto root = [&](size_t c) {
            while (group[c] != c)
                c = group[c] = group[group[c]];
            return c;
        };
        const auto join = [&](size_t a, size_t b) { group[root(a)] = root(b); };
        for (size_t k = 0; k < mid.size(); ++k)
            for (size_t i = 0; i < mid[k].size(); ++i) {
                if (k + 1 < mid.size())
                    JoinOverlapping(mid[k][i], mid[k + 1][i], first[k][i], first[k + 1][i], 1e-9, join);
                if (i + 1 >= mid[k].size()) continue;
                const double at = xs[i + 1], near = 1e-3 * std::min(at - xs[i], xs[i + 2] - at);
                const std::optional<PrismVolume::Intervals> left = AtPlace(slabs[k], at, -near,
                                                                           mid[k][i].size()),
                                                            right = AtPlace(slabs[k], at, near,
                                                                            mid[k][i + 1].size());
                if (!left || !right) return -1;
                JoinOverlapping(*left, *right, first[k][i], first[k][i + 1], 1e-5, join);
            }
        int count = 0;
        for (size_t c = 0; c < cells; ++c)
            count += root(c) == c;
        return count;
    }

private:
    // Intervals sharing more than the least length join their cells.
    template <class Join>
    static void JoinOverlapping(const PrismVolume::Intervals& a, const PrismVolume::Intervals& b,
                                size_t firstA, size_t firstB, double least, const Join& join) {
        for (size_t i = 0; i < a.size(); ++i)
            for (size_t j = 0; j < b.size(); ++j)
                if (std::min(a[i].second, b[j].second) - std::max(a[i].first, b[j].first) > least)
                    join(firstA + i, firstB + j);
    }

    // The section a hair (1e-12 mm) to one side of the place, each interval in the order of
    // the span's cells, found by what it overlaps a little further in (near): an interval
    // closing at the place may be gone at the hair (no width, [0, 0] in its stead). Empty
    // where the section near does not part as the span's middle does.
    static std::optional<PrismVolume::Intervals> AtPlace(const std::vector<const RandomTool*>& slab,
                                                         double at, double near, size_t cells) {
        const PrismVolume::Intervals wide = PrismVolume::Section(slab, at + near),
                                     hair = PrismVolume::Section(
                                         slab, at + std::copysign(std::min(std::fabs(near), 1e-12), near));
        if (wide.size() != cells) return std::nullopt;
        PrismVolume::Intervals placed(cells, {0.0, 0.0});
        std::vector<bool> taken(cells, false);
        for (const auto& h : hair) {
            size_t best = cells;
            double most = 0.0;
            for (size_t i = 0; i < cells; ++i) {
                const double overlap = std::min(h.second, wide[i].second) - std::max(h.first, wide[i].first);
                if (overlap > most) best = i, most = overlap;
            }
            if (best == cells || taken[best]) return std::nullopt;
            placed[best] = h, taken[best] = true;
        }
        return placed;
    }

    // The volume's breaks, and where a cylinder's side touches a box's side along x or
    // another cylinder's side without crossing it: a section's interval may close there.
    static std::vector<double> Places(const std::vector<const RandomTool*>& all) {
        std::vector<double> xs = PrismVolume::Breaks(all);
        for (const RandomTool* c : all) {
            if (c->box) continue;
            const double cx = c->v[0], cy = c->v[1], r = c->v[2];
            for (const RandomTool* d : all) {
                if (d->box) {
                    for (double y : {d->v[1], d->v[4]})
                        if (std::fabs(std::fabs(y - cy) - r) < 1e-9) xs.push_back(cx);
                    continue;
                }
                const double dx = d->v[0] - cx, dy = d->v[1] - cy, s = d->v[2], l = std::hypot(dx, dy);
                if (d == c || l == 0) continue;
                if (std::fabs(l - (r + s)) < 1e-9 || (r > s && std::fabs(l - (r - s)) < 1e-9))
                    xs.push_back(cx + r * dx / l);
            }
        }
        PrismVolume::Sort(xs);
        return xs;
    }
};
