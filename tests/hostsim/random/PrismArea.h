// The area of a body (an addition) with prisms along z added and removed in turn,
// integrated on its own as PrismVolume integrates its volume, for where the kernel's
// measure of its own steps is the inexact side (a feature finer than its tolerance in
// metres merged away). In millimetres.
//
// The faces across z lie at the ends of the slabs: at each, what is in the section on one
// side and not on the other (integrated along x as the volume is). The faces along z are
// each slab's outline times its height: the pieces of the tools' outlines, between the
// places other outlines cross them, that part material from none (tested a hair to either
// side of the piece's middle), a piece shared by tools counted once.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "RandomTools.h"

class PrismArea {
public:
    static double Of(const RandomTool& base, const std::vector<RandomTool>& tools) {
        const std::vector<const RandomTool*> all = PrismVolume::All(base, tools);
        const std::vector<double> zs = PrismVolume::Ends(all), xs = PrismVolume::Breaks(all);
        double area = 0;
        std::vector<const RandomTool*> below;
        for (size_t k = 0; k < zs.size(); ++k) {
            const std::vector<const RandomTool*> above = k + 1 < zs.size() ? PrismVolume::Slab(all, zs[k], zs[k + 1])
                                                                           : std::vector<const RandomTool*>{};
            PrismVolume::AlongX(xs, [&](double x, double weight) {
                const PrismVolume::Intervals a = PrismVolume::Section(below, x), b = PrismVolume::Section(above, x);
                area += weight * (Length(PrismVolume::Remove(a, b)) + Length(PrismVolume::Remove(b, a)));
            });
            if (k + 1 < zs.size()) area += Outline(above) * (zs[k + 1] - zs[k]);

            below = above;
        }
        return area;
    }

private:
    static double Length(const PrismVolume::Intervals& set) {
        double l = 0;
        for (const auto& i : set)
            l += i.second - i.first;
        return l;
    }
    // Whether a line at `off` from a circle's centre crosses or touches it (a tangent
    // point must end a piece, lest a piece's middle fall on it).
    static bool Meets(double off, double r) { return std::fabs(off) <= r * (1 + 1e-12); }
    static bool Contains(const RandomTool& t, double x, double y) {
        if (t.box) return t.v[0] < x && x < t.v[3] && t.v[1] < y && y < t.v[4];
        return std::hypot(x - t.v[0], y - t.v[1]) < t.v[2];
    }
    static bool Inside(const std::vector<const RandomTool*>& slab, double x, double y) {
        bool in = false;
        for (const RandomTool* t : slab)
            if (Contains(*t, x, y)) in = t->adds;
        return in;
    }
    // Whether material lies on one side of (x, y) along the normal (nx, ny) and not on the other.
    static bool Parts(const std::vector<const RandomTool*>& slab, double x, double y, double nx, double ny) {
        const double hair = 1e-7;
        return Inside(slab, x + hair * nx, y + hair * ny) != Inside(slab, x - hair * nx, y - hair * ny);
    }

    // The length of the slab's outline: each tool's sides and circles in pieces.
    static double Outline(const std::vector<const RandomTool*>& slab) {
        std::vector<double> xs, ys; // the boxes' sides: where a side may end or cross another
        for (const RandomTool* t : slab)
            if (t->box) xs.insert(xs.end(), {t->v[0], t->v[3]}), ys.insert(ys.end(), {t->v[1], t->v[4]});
        double length = 0;
        for (size_t i = 0; i < slab.size(); ++i) {
            const RandomTool& t = *slab[i];
            const std::vector<const RandomTool*> earlier(slab.begin(), slab.begin() + long(i));
            if (!t.box) {
                if (!SameCircleAmong(earlier, t)) length += Circle(slab, t, xs, ys);
                continue;
            }
            for (int side = 0; side < 4; ++side) {
                // Along x at y = v[1] or v[4]; along y at x = v[0] or v[3].
                const bool alongX = side < 2;
                const double at = alongX ? t.v[side == 0 ? 1 : 4] : t.v[side == 2 ? 0 : 3];
                const double from = alongX ? t.v[0] : t.v[1], to = alongX ? t.v[3] : t.v[4];
                length += Side(slab, earlier, alongX, at, from, to, alongX ? xs : ys);
            }
        }
        return length;
    }
    // The pieces of a box's side at `at` from `from` to `to` that part material, but for
    // those an earlier box's side lies on.
    static double Side(const std::vector<const RandomTool*>& slab, const std::vector<const RandomTool*>& earlier,
                       bool alongX, double at, double from, double to, const std::vector<double>& marks) {
        std::vector<double> cuts{from, to};
        for (double m : marks)
            if (from < m && m < to) cuts.push_back(m);
        for (const RandomTool* c : slab) {
            if (c->box) continue;
            const double off = at - c->v[alongX ? 1 : 0], r = c->v[2];
            if (!Meets(off, r)) continue;
            const double half = std::sqrt(std::max(0.0, r * r - off * off)), centre = c->v[alongX ? 0 : 1];
            for (double m : {centre - half, centre + half})
                if (from < m && m < to) cuts.push_back(m);
        }
        PrismVolume::Sort(cuts);
        double length = 0;
        for (size_t k = 0; k + 1 < cuts.size(); ++k) {
            const double mid = (cuts[k] + cuts[k + 1]) / 2, x = alongX ? mid : at, y = alongX ? at : mid;
            if (OnEarlierSide(earlier, alongX, at, mid)) continue;
            if (Parts(slab, x, y, alongX ? 0 : 1, alongX ? 1 : 0)) length += cuts[k + 1] - cuts[k];
        }
        return length;
    }
    static bool OnEarlierSide(const std::vector<const RandomTool*>& earlier, bool alongX, double at, double mid) {
        for (const RandomTool* t : earlier) {
            if (!t->box) continue;
            const double from = alongX ? t->v[0] : t->v[1], to = alongX ? t->v[3] : t->v[4];
            const double a = alongX ? t->v[1] : t->v[0], b = alongX ? t->v[4] : t->v[3];
            if ((a == at || b == at) && from <= mid && mid <= to) return true;
        }
        return false;
    }
    static bool SameCircleAmong(const std::vector<const RandomTool*>& earlier, const RandomTool& c) {
        for (const RandomTool* t : earlier)
            if (!t->box && t->v[0] == c.v[0] && t->v[1] == c.v[1] && t->v[2] == c.v[2]) return true;
        return false;
    }
    // The arcs of a circle, between where the boxes' sides and the other circles cross
    // it, that part material.
    static double Circle(const std::vector<const RandomTool*>& slab, const RandomTool& c,
                         const std::vector<double>& xs, const std::vector<double>& ys) {
        const double cx = c.v[0], cy = c.v[1], r = c.v[2];
        std::vector<double> cuts{-M_PI, M_PI};
        const auto add = [&](double angle) {
            if (-M_PI < angle && angle < M_PI) cuts.push_back(angle);
        };
        const auto unit = [](double c) { return std::clamp(c, -1.0, 1.0); };
        for (double x : xs)
            if (Meets(x - cx, r)) add(std::acos(unit((x - cx) / r))), add(-std::acos(unit((x - cx) / r)));
        for (double y : ys)
            if (Meets(y - cy, r))
                add(std::asin(unit((y - cy) / r))), add(std::remainder(M_PI - std::asin(unit((y - cy) / r)), 2 * M_PI));
        for (const RandomTool* d : slab) {
            if (d->box) continue;
            const double dx = d->v[0] - cx, dy = d->v[1] - cy, s = d->v[2], l = std::hypot(dx, dy);
            if (l == 0) continue;
            // Where the circles touch (tangent) as well as where they cross.
            const double towards = std::atan2(dy, dx);
            add(towards), add(std::remainder(towards + M_PI, 2 * M_PI));
            if (l >= r + s || l <= std::fabs(r - s)) continue;
            const double spread = std::acos(unit((r * r - s * s + l * l) / (2 * l * r)));
            for (double angle : {towards - spread, towards + spread})
                add(std::remainder(angle, 2 * M_PI));
        }
        PrismVolume::Sort(cuts);
        double length = 0;
        for (size_t k = 0; k + 1 < cuts.size(); ++k) {
            const double mid = (cuts[k] + cuts[k + 1]) / 2, nx = std::cos(mid), ny = std::sin(mid);
            if (Parts(slab, cx + r * nx, cy + r * ny, nx, ny)) length += r * (cuts[k + 1] - cuts[k]);
        }
        return length;
    }
};
