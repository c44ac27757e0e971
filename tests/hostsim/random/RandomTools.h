// Tools made at random for the checks of the fast rebuild against the kernel's steps:
// boxes and cylinders along z on a grid of half millimetres (so that faces coincide,
// touch, are flush or tangent), some varied off it (equal to a tool before, stacked
// inside one, moved off the grid: Variant), and their notation; an exact volume of such
// tools of its own; and the run of a check (RandomCheck): a seed per case, a case in a
// child process, the shrinking of a failing case, and a tally of what the run found.
//
//   RandomSource random(CaseSeed(seed, 17));
//   const RandomTool hole = RandomTool::Cylinder(random.Grid(0, 30), 5.0, 1.5, -10, 20, false);
//   hole.Notation();   // "C(12.5,5 r1.5 z-10..20)-"
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <BRepBndLib.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <Precision.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepGProp_Domain.hxx>
#include <BRepGProp_Face.hxx>
#include <BRepGProp_Vinert.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepCheck_ListIteratorOfListOfStatus.hxx>
#include <BRepCheck_Result.hxx>
#include <BRepClass3d.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepClass3d_SolidExplorer.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Curve.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Ax2.hxx>

#include "com/kvcom.h"
#include "hostsim/brep/HsBrep.h"
#include "hostsim/KernelSteps.h"
#include "hostsim/fixtures/HsBrepFixtures.h"

// A box (x0, y0, z0 .. x1, y1, z1) or a cylinder along z (x, y, radius, z0 .. z1) in
// millimetres, added or removed.
struct RandomTool {
    bool box = true;
    bool adds = false;
    double v[6] = {};

    static RandomTool Box(double x0, double y0, double z0, double x1, double y1, double z1, bool adds) {
        return {true, adds, {x0, y0, z0, x1, y1, z1}};
    }
    static RandomTool Cylinder(double x, double y, double r, double z0, double z1, bool adds) {
        return {false, adds, {x, y, r, z0, z1, 0}};
    }
    // The solid in a unit of scale millimetres (0.001: metres); a cylinder's seam on its +x
    // side, or turned from there by seam radians about its axis.
    TopoDS_Shape Shape(double scale, double seam = 0.0) const {
        if (box)
            return BRepPrimAPI_MakeBox(gp_Pnt(v[0] * scale, v[1] * scale, v[2] * scale),
                                       gp_Pnt(v[3] * scale, v[4] * scale, v[5] * scale))
                .Shape();
        const gp_Ax2 axis(gp_Pnt(v[0] * scale, v[1] * scale, v[3] * scale), gp::DZ(),
                          gp_Dir(std::cos(seam), std::sin(seam), 0));
        return BRepPrimAPI_MakeCylinder(axis, v[2] * scale, (v[4] - v[3]) * scale).Shape();
    }
    std::string Notation() const {
        std::ostringstream s;
        if (box)
            s << "B(" << v[0] << ',' << v[1] << ',' << v[2] << " .. " << v[3] << ',' << v[4] << ',' << v[5]
              << ')';
        else
            s << "C(" << v[0] << ',' << v[1] << " r" << v[2] << " z" << v[3] << ".." << v[4] << ')';
        s << (adds ? '+' : '-');
        return s.str();
    }
    double Z0() const { return box ? v[2] : v[3]; }
    double Z1() const { return box ? v[5] : v[4]; }
    std::vector<double> Values() const {
        return {box ? 1.0 : 0.0, adds ? 1.0 : 0.0, v[0], v[1], v[2], v[3], v[4], v[5]};
    }
    static RandomTool FromValues(const std::vector<double>& d) {
        RandomTool t;
        if (d.size() != 8) return t;
        t.box = d[0] != 0, t.adds = d[1] != 0;
        std::copy(d.begin() + 2, d.end(), t.v);
        return t;
    }
};

// The volume of a body (an addition) with tools added and removed in turn, integrated on its own (not
// by the kernel): the tools are prisms along z, so each slab between their ends has one
// cross-section, whose extent along y at each x is a set of intervals made by the same
// additions and removals. Exact but for the rule along x (a relative error below 1e-9
// on these sizes). In millimetres. `Moments` gives the mass answer of the same integral:
// the centre and the matrix of inertia about it, as the host's mass properties give them.
class PrismVolume {
public:
    static double Of(const RandomTool& base, const std::vector<RandomTool>& tools) {
        return Integrate(base, tools).v;
    }

    // The twelve values of the host's mass properties (density 1) in the unit given per
    // millimetre: centre, volume, area (not integrated here: 0; PrismArea does), mass, and the matrix of
    // inertia about the centre (products of inertia negative).
    static std::vector<double> Moments(const RandomTool& base, const std::vector<RandomTool>& tools, double unit) {
        const Sums m = Integrate(base, tools);
        if (m.v <= 0.0) return std::vector<double>(12, 0.0);
        const double cx = m.x / m.v, cy = m.y / m.v, cz = m.z / m.v;
        const double u3 = unit * unit * unit, u5 = u3 * unit * unit;
        return {cx * unit,
                cy * unit,
                cz * unit,
                m.v * u3,
                0.0,
                m.v * u3,
                (m.yy + m.zz - m.v * (cy * cy + cz * cz)) * u5,
                (m.xx + m.zz - m.v * (cx * cx + cz * cz)) * u5,
                (m.xx + m.yy - m.v * (cx * cx + cy * cy)) * u5,
                -(m.xy - m.v * cx * cy) * u5,
                -(m.xz - m.v * cx * cz) * u5,
                -(m.yz - m.v * cy * cz) * u5};
    }

    // The body and the tools in their order.
    static std::vector<const RandomTool*> All(const RandomTool& base, const std::vector<RandomTool>& tools) {
        std::vector<const RandomTool*> all{&base};
        for (const RandomTool& t : tools)
            all.push_back(&t);
        return all;
    }
    // The z where the tools end, sorted: the slabs between them have one section each.
    static std::vector<double> Ends(const std::vector<const RandomTool*>& all) {
        std::vector<double> zs;
        for (const RandomTool* t : all)
            zs.insert(zs.end(), {t->Z0(), t->Z1()});
        Sort(zs);
        return zs;
    }
    // The tools through the slab from z0 to z1.
    static std::vector<const RandomTool*> Slab(const std::vector<const RandomTool*>& all, double z0, double z1) {
        std::vector<const RandomTool*> slab;
        const double z = (z0 + z1) / 2;
        for (const RandomTool* t : all)
            if (t->Z0() < z && z < t->Z1()) slab.push_back(t);
        return slab;
    }
    // The x where a section's extent along y bends: each tool's sides, and where a
    // cylinder's side crosses a box's side along x or another cylinder's side. Toward a
    // cylinder's sides the breaks close in geometrically: a span ending a hair short of
    // one (a chord 0.02 mm off the centre) has the square root's bend just past its end,
    // which the rule's points do not reach (1.4e-6 of the volume off).
    static std::vector<double> Breaks(const std::vector<const RandomTool*>& all) {
        std::vector<double> xs;
        for (const RandomTool* t : all) {
            xs.insert(xs.end(), {X0(*t), X1(*t)});
            if (!t->box)
                for (double d = t->v[2] / 4; d > t->v[2] * 1e-7; d /= 4)
                    xs.insert(xs.end(), {X0(*t) + d, X1(*t) - d});
        }
        Crossings(all, xs);
        Sort(xs);
        return xs;
    }
    // The integral of f(x) over each span between the breaks: Boole's rule in t, where
    // x = a + (b - a) (1 - cos t) / 2 smooths out square-root ends at a cylinder's sides
    // (Simpson's rule there is off by some 3e-8 of a span's width, too coarse for an area
    // held to 1e-7).
    template <class F> static void AlongX(const std::vector<double>& xs, const F& f) {
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            const int n = 64;
            const double from = xs[i], to = xs[i + 1], h = M_PI / n;
            for (int j = 1; j < n; ++j) {
                const double t = j * h, x = from + (to - from) * (1 - std::cos(t)) / 2;
                const double weight = j % 2 ? 32.0 : j % 4 ? 12.0 : 14.0;
                f(x, weight * (to - from) / 2 * std::sin(t) * 2 * h / 45);
            }
        }
    }
    using Intervals = std::vector<std::pair<double, double>>;
    // The body's section along y at x within a slab's tools (the body first).
    static Intervals Section(const std::vector<const RandomTool*>& slab, double x) {
        Intervals set;
        for (const RandomTool* t : slab)
            set = t->adds ? Unite(set, At(*t, x)) : Remove(set, At(*t, x));
        return set;
    }
    static Intervals Remove(const Intervals& a, const Intervals& b) {
        Intervals out;
        for (auto i : a) {
            for (const auto& r : b) {
                if (r.second <= i.first || r.first >= i.second) continue;
                if (r.first > i.first) out.push_back({i.first, r.first});
                i.first = std::max(i.first, r.second);
                if (i.first >= i.second) break;
            }
            if (i.first < i.second) out.push_back(i);
        }
        return out;
    }
    static void Sort(std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end()), v.end());
    }

private:
    // The integrals of 1, x, y, z and their products of degree two over the body.
    struct Sums {
        double v = 0, x = 0, y = 0, z = 0, xx = 0, yy = 0, zz = 0, xy = 0, xz = 0, yz = 0;
    };

    static Sums Integrate(const RandomTool& base, const std::vector<RandomTool>& tools) {
        const std::vector<const RandomTool*> all = All(base, tools);
        const std::vector<double> zs = Ends(all), xs = Breaks(all);
        Sums sums;
        for (size_t k = 0; k + 1 < zs.size(); ++k) {
            const double z0 = zs[k], z1 = zs[k + 1];
            const std::vector<const RandomTool*> slab = Slab(all, z0, z1);
            if (slab.empty()) continue;
            // The section's area and its first and second moments in x and y.
            double a = 0, ax = 0, ay = 0, axx = 0, ayy = 0, axy = 0;
            AlongX(xs, [&](double x, double weight) {
                double w = 0, wy = 0, wyy = 0;
                for (const auto& in : Section(slab, x)) {
                    w += in.second - in.first;
                    wy += (in.second * in.second - in.first * in.first) / 2;
                    wyy += (in.second * in.second * in.second - in.first * in.first * in.first) / 3;
                }
                a += weight * w, ax += weight * x * w, axx += weight * x * x * w;
                ay += weight * wy, ayy += weight * wyy, axy += weight * x * wy;
            });
            const double dz = z1 - z0, z1s = (z1 * z1 - z0 * z0) / 2, z2s = (z1 * z1 * z1 - z0 * z0 * z0) / 3;
            sums.v += a * dz, sums.x += ax * dz, sums.y += ay * dz, sums.z += a * z1s;
            sums.xx += axx * dz, sums.yy += ayy * dz, sums.zz += a * z2s;
            sums.xy += axy * dz, sums.xz += ax * z1s, sums.yz += ay * z1s;
        }
        return sums;
    }

    static double X0(const RandomTool& t) { return t.box ? t.v[0] : t.v[0] - t.v[2]; }
    static double X1(const RandomTool& t) { return t.box ? t.v[3] : t.v[0] + t.v[2]; }
    // Where the width bends: a cylinder's side crosses a box's side along x or another
    // cylinder's side.
    static void Crossings(const std::vector<const RandomTool*>& all, std::vector<double>& xs) {
        std::vector<double> ys;
        for (const RandomTool* t : all)
            if (t->box) ys.insert(ys.end(), {t->v[1], t->v[4]});
        for (const RandomTool* c : all) {
            if (c->box) continue;
            const double cx = c->v[0], cy = c->v[1], r = c->v[2];
            for (double y : ys)
                if (std::fabs(y - cy) < r) {
                    const double half = std::sqrt(r * r - (y - cy) * (y - cy));
                    xs.insert(xs.end(), {cx - half, cx + half});
                }
            for (const RandomTool* d : all) {
                if (d->box || d == c) continue;
                const double dx = d->v[0] - cx, dy = d->v[1] - cy, s = d->v[2], l = std::hypot(dx, dy);
                if (l >= r + s || l <= std::fabs(r - s) || l == 0) continue;
                const double along = (r * r - s * s + l * l) / (2 * l),
                             across = std::sqrt(r * r - along * along);
                xs.insert(xs.end(),
                          {cx + (along * dx - across * dy) / l, cx + (along * dx + across * dy) / l});
            }
        }
    }
    // The tool's cross-section along y at x: empty, or one interval.
    static Intervals At(const RandomTool& t, double x) {
        if (x <= X0(t) || x >= X1(t)) return {};
        if (t.box) return {{t.v[1], t.v[4]}};
        const double half = std::sqrt(std::max(0.0, t.v[2] * t.v[2] - (x - t.v[0]) * (x - t.v[0])));
        return {{t.v[1] - half, t.v[1] + half}};
    }
    static Intervals Unite(const Intervals& a, const Intervals& b) {
        Intervals all = a, out;
        all.insert(all.end(), b.begin(), b.end());
        std::sort(all.begin(), all.end());
        for (const auto& i : all)
            if (!out.empty() && i.first <= out.back().second)
                out.back().second = std::max(out.back().second, i.second);
            else
                out.push_back(i);
        return out;
    }
};

// A tool the grid alone does not make, from one before it: equal to it (of the same
// kind, or of the other kind, which undoes it), or inside it, each side moved in by margin
// (its top kept where keepTop is set, as a stud inside a stud of one height).
inline RandomTool EqualTo(const RandomTool& t, bool adds) {
    RandomTool same = t;
    same.adds = adds;
    return same;
}
inline RandomTool Within(const RandomTool& t, double margin, bool keepTop, bool adds) {
    RandomTool in = t;
    in.adds = adds;
    const int z0 = t.box ? 2 : 3, z1 = t.box ? 5 : 4;
    if (t.box)
        for (int i = 0; i < 2; ++i)
            in.v[i] += margin, in.v[i + 3] -= margin;
    else
        in.v[2] -= margin;
    in.v[z0] += margin;
    if (!keepTop) in.v[z1] -= margin;
    // Too thin to stand inside it: the same tool moved in from one side only. Margins that
    // meet leave a width of rounding (2e-16), not of nothing: thinner than a hundredth of
    // a millimetre counts as none (the kernel makes no box under its tolerance).
    const auto thin = [](double lo, double hi) { return hi - lo < 0.01; };
    if ((t.box && (thin(in.v[0], in.v[3]) || thin(in.v[1], in.v[4]))) || (!t.box && thin(0, in.v[2])) ||
        thin(in.v[z0], in.v[z1]))
        return Within(t, 0, keepTop, adds);
    return in;
}
// The tool moved by dx, dy: off the grid for most moves.
inline RandomTool Moved(const RandomTool& t, double dx, double dy) {
    RandomTool moved = t;
    moved.v[0] += dx, moved.v[1] += dy;
    if (t.box) moved.v[3] += dx, moved.v[4] += dy;
    return moved;
}

// A stream of numbers fixed by its seed, alike on every platform.
class RandomSource {
public:
    explicit RandomSource(uint64_t seed) : state_(seed) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. n-1.
    int Below(int n) { return n <= 1 ? 0 : int(Next() % uint64_t(n)); }
    bool Chance(double p) { return double(Next() >> 11) * 0x1.0p-53 < p; }
    // A whole or half millimetre from lo to hi.
    double Grid(double lo, double hi) { return lo + 0.5 * Below(int((hi - lo) * 2) + 1); }
    template <class T> const T& Pick(const std::vector<T>& among) {
        return among[size_t(Below(int(among.size())))];
    }
    // A small distance off the grid, either way: faces a hair apart, or a quarter grid off.
    double OffGrid() {
        const double by = Pick(std::vector<double>{0.02, 0.05, 0.1, 0.25, 0.3});
        return Chance(0.5) ? by : -by;
    }

private:
    uint64_t state_;
};

// A variant of a fresh tool among the tools before it (the body first): a removal equal
// to an addition before it, an addition equal to the body or to a tool before it, a tool
// undoing one before it, one stacked inside one (by a margin on or off the grid, its top
// kept or not), or the fresh tool moved off the grid.
inline RandomTool Variant(RandomSource& r, const RandomTool& fresh, const std::vector<RandomTool>& before) {
    if (before.empty()) return fresh;
    std::vector<RandomTool> additions;
    for (size_t i = 1; i < before.size(); ++i)
        if (before[i].adds) additions.push_back(before[i]);
    const RandomTool& other = r.Pick(before);
    // Walls a hair thick leave too little for the measures to tell apart: the body is
    // hollowed by a quarter millimetre at least, a tool by a twentieth.
    const std::vector<double> margins =
        &other == &before.front() ? std::vector<double>{0.25, 0.5} : std::vector<double>{0.05, 0.25, 0.5};
    // Each draw a statement of its own: the order a call's arguments are worked out in is
    // the compiler's, and a case must be the same whichever compiler built the check.
    switch (r.Below(5)) {
    case 0:
        return EqualTo(additions.empty() ? other : r.Pick(additions), false);
    case 1:
        return EqualTo(r.Chance(0.5) ? before.front() : other, true);
    case 2:
        return EqualTo(other, !other.adds);
    case 3: {
        const bool adds = r.Chance(0.5), keepTop = r.Chance(0.5);
        return Within(other, r.Pick(margins), keepTop, adds);
    }
    default: {
        const double dy = r.Chance(0.7) ? r.OffGrid() : 0.0;
        return Moved(fresh, r.Chance(0.7) ? r.OffGrid() : 0.0, dy);
    }
    }
}

// Each case of a run has a seed of its own, so one case runs again on its own.
inline uint64_t CaseSeed(uint64_t seed, int index) {
    return RandomSource(seed * 1000003ull + uint64_t(index)).Next();
}

// A size from the environment, or the fallback.
inline long long RunSize(const char* variable, long long fallback) {
    const char* text = std::getenv(variable);
    return text && *text ? std::strtoll(text, nullptr, 0) : fallback;
}

// What a case came to: the kernel's steps could not serve as the reference (skipped),
// or could not but the host was held to the exact value (or to failing, where the
// kernel's steps make a wrong shape) and kept to it (held), or the
// host differs from them in `what` (the first quantity that differs).
struct RandomOutcome {
    enum Kind { Pass, Skip, Fail, Held } kind = Pass;
    std::string what;         // the reason of a skip or of a hold, the quantity of a failure
    std::string detail;       // the values that differ
    std::string way;          // how the host made the shape, where it tells
    int host = 0, kernel = 0; // the counts that differ
    static RandomOutcome Skipped(const std::string& why) { return {Skip, why, "", "", 0, 0}; }
    static RandomOutcome HeldToExact(const std::string& why) { return {Held, why, "", "", 0, 0}; }
    static RandomOutcome Failed(const std::string& what, const std::string& detail) {
        return {Fail, what, detail, "", 0, 0};
    }
};

// How far the faces' area may lie from the exact one where the kernel grew tolerances past
// its least to merge a piece finer than them (a chord's end moved onto a line of touch):
// each edge's length times the most its tolerance or its ends' grew.
inline double AreaWithinGrownTolerances(const TopoDS_Shape& shape) {
    double band = 0;
    TopTools_IndexedMapOfShape edges;
    TopExp::MapShapes(shape, TopAbs_EDGE, edges);
    for (int i = 1; i <= edges.Extent(); ++i) {
        const TopoDS_Edge& edge = TopoDS::Edge(edges(i));
        double tolerance = BRep_Tool::Tolerance(edge);
        for (TopExp_Explorer v(edge, TopAbs_VERTEX); v.More(); v.Next())
            tolerance = std::max(tolerance, BRep_Tool::Tolerance(TopoDS::Vertex(v.Current())));
        if (tolerance <= Precision::Confusion() || BRep_Tool::Degenerated(edge)) continue;
        GProp_GProps length;
        BRepGProp::LinearProperties(edge, length);
        band += length.Mass() * (tolerance - Precision::Confusion());
    }
    return band;
}

// The volume the shape's vertices leave in doubt: a ball about each, as wide as its
// tolerance. What the kernel merged into a vertex (a short edge, the end of a sliver) lies
// within it, and so does each gap a face's wire leaves there, so no closing of those gaps
// reads the shape's volume further off than this.
inline double VolumeInVertexTolerances(const TopoDS_Shape& shape) {
    double doubt = 0;
    TopTools_IndexedMapOfShape vertices;
    TopExp::MapShapes(shape, TopAbs_VERTEX, vertices);
    for (int i = 1; i <= vertices.Extent(); ++i)
        doubt += 4 * M_PI / 3 * std::pow(BRep_Tool::Tolerance(TopoDS::Vertex(vertices(i))), 3);
    return doubt;
}

// "what: host h, kernel k", to ten digits: the detail of a quantity that differs.
inline std::string Differs(const std::string& what, double host, double kernel) {
    std::ostringstream s;
    s.precision(10);
    s << what << ": host " << host << ", kernel " << kernel;
    return s.str();
}

// Whether a face of the shape has an edge inside it or touching it from outside (an
// INTERNAL or EXTERNAL edge), as the kernel leaves where a tool only touches a face.
inline bool HasInnerEdges(const TopoDS_Shape& shape) {
    for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next())
        for (TopExp_Explorer e(f.Current(), TopAbs_EDGE); e.More(); e.Next())
            if (e.Current().Orientation() == TopAbs_INTERNAL || e.Current().Orientation() == TopAbs_EXTERNAL)
                return true;
    return false;
}

// Whether the kernel's check finds fault with the shape only in how a solid's shells lie
// in one another (its classifier misreads a void whose ray grazes an edge or a blend), and
// by a reading of our own they lie right: a point inside each face of every shell but the
// outer one lies inside the outer one.
inline bool OnlyVoidsMisread(const TopoDS_Shape& shape) {
    BRepCheck_Analyzer check(shape);
    if (check.IsValid()) return false;
    const auto faults = [](const BRepCheck_ListOfStatus& statuses, bool solid) {
        for (BRepCheck_ListIteratorOfListOfStatus s(statuses); s.More(); s.Next()) {
            const BRepCheck_Status v = s.Value();
            if (v == BRepCheck_NoError) continue;
            if (!solid || (v != BRepCheck_SubshapeNotInShape && v != BRepCheck_InvalidImbricationOfShells &&
                           v != BRepCheck_EnclosedRegion))
                return true;
        }
        return false;
    };
    for (TopAbs_ShapeEnum type : {TopAbs_VERTEX, TopAbs_EDGE, TopAbs_WIRE, TopAbs_FACE, TopAbs_SHELL, TopAbs_SOLID})
        for (TopExp_Explorer e(shape, type); e.More(); e.Next()) {
            const Handle(BRepCheck_Result)& result = check.Result(e.Current());
            if (result.IsNull()) continue;
            if (faults(result->Status(), type == TopAbs_SOLID)) return false;
            for (result->InitContextIterator(); result->MoreShapeInContext(); result->NextShapeInContext())
                if (faults(result->StatusOnShape(), type == TopAbs_SOLID)) return false;
        }
    for (TopExp_Explorer s(shape, TopAbs_SOLID); s.More(); s.Next()) {
        const TopoDS_Shell outer = BRepClass3d::OuterShell(TopoDS::Solid(s.Current()));
        if (outer.IsNull()) return false;
        BRepClass3d_SolidClassifier inside(BRepBuilderAPI_MakeSolid(outer).Solid());
        for (TopExp_Explorer shell(s.Current(), TopAbs_SHELL); shell.More(); shell.Next()) {
            if (shell.Current().IsSame(outer)) continue;
            for (TopExp_Explorer f(shell.Current(), TopAbs_FACE); f.More(); f.Next()) {
                gp_Pnt p;
                double u = 0, v = 0;
                if (!BRepClass3d_SolidExplorer::FindAPointInTheFace(TopoDS::Face(f.Current()), p, u, v))
                    return false;
                inside.Perform(p, 1e-7);
                if (inside.State() != TopAbs_IN) return false;
            }
        }
    }
    return true;
}

// Whether the shape is sound, or misread only in its voids, as the checks read the reference.
inline bool SoundAsChecked(const TopoDS_Shape& shape) {
    return BRepCheck_Analyzer(shape).IsValid() || OnlyVoidsMisread(shape);
}

// Whether an edge of the shape ends farther from its vertex than its tolerance and
// `least`: the kernel's measure, which integrates from a line of its own, then leaves
// the gap open and counts a strip from that line to it.
inline bool HasShortEdges(const TopoDS_Shape& shape, double least) {
    for (TopExp_Explorer e(shape, TopAbs_EDGE); e.More(); e.Next()) {
        const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
        double first = 0, last = 0;
        const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
        if (curve.IsNull() || BRep_Tool::Degenerated(edge)) continue;
        TopoDS_Vertex a, b;
        TopExp::Vertices(edge, a, b);
        const double allowed = std::max(least, BRep_Tool::Tolerance(edge));
        if ((!a.IsNull() && curve->Value(first).Distance(BRep_Tool::Pnt(a)) > allowed) ||
            (!b.IsNull() && curve->Value(last).Distance(BRep_Tool::Pnt(b)) > allowed))
            return true;
    }
    return false;
}

// How far the kernel's shares of the volume of the shape's faces, each over its own region,
// taken about the two far corners of its box differ: nothing where the faces close.
inline double VolumeSpreadOverCorners(const TopoDS_Shape& shape) {
    Bnd_Box box;
    BRepBndLib::Add(shape, box, false);
    if (box.IsVoid()) return 0.0;
    return std::fabs(KernelSharesAbout(shape, box.CornerMin()).Mass() -
                     KernelSharesAbout(shape, box.CornerMax()).Mass());
}

// Whether the kernel's shares of the volume of the shape's faces, each over its own region,
// taken about two corners of its box differ by more than `least`: the faces leave a gap
// (edges whose tolerance is wider than where their parameter curves meet, as a bevel running
// under a post leaves), or the kernel integrates one of them off (a post's wall a box's side
// cuts beside its rim round). The kernel's measure of the volume, taken about a point of its
// own, is then one reading of several.
inline bool OpenByItsFaces(const TopoDS_Shape& shape, double least) {
    return VolumeSpreadOverCorners(shape) > least;
}

// Runs check in a child process when isolate is set, so that a case on which the kernel
// crashes is told as a failure ("crash") instead of ending the run; in process else
// (where the reference audit sees what the case did).
inline RandomOutcome RunCase(bool isolate, const std::function<RandomOutcome()>& check) {
    if (!isolate) return check();
    int channel[2];
    if (pipe(channel) != 0) return check();
    std::cout.flush();
    const pid_t child = fork();
    if (child < 0) return check();
    if (child == 0) {
        close(channel[0]);
        RandomOutcome o;
        try {
            o = check();
        } catch (const Standard_Failure& e) {
            o = RandomOutcome::Failed("exception", e.GetMessageString());
        } catch (const std::exception& e) {
            o = RandomOutcome::Failed("exception", e.what());
        } catch (...) {
            o = RandomOutcome::Failed("exception", "not a standard one");
        }
        std::ostringstream out;
        out << int(o.kind) << '\n'
            << o.host << '\n'
            << o.kernel << '\n'
            << o.what << '\n'
            << o.way << '\n'
            << o.detail;
        const std::string text = out.str();
        for (size_t at = 0; at < text.size();) {
            const ssize_t n = write(channel[1], text.data() + at, text.size() - at);
            if (n <= 0) break;
            at += size_t(n);
        }
        std::cout.flush();
        _exit(0);
    }
    close(channel[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(n));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || text.empty())
        return RandomOutcome::Failed("crash", WIFEXITED(status)
                                                  ? "the case ended with exit status " + std::to_string(WEXITSTATUS(status))
                                                  : "the case ended with signal " + std::to_string(WTERMSIG(status)));
    std::istringstream in(text);
    RandomOutcome o;
    int kind = 0;
    in >> kind >> o.host >> o.kernel;
    in.ignore();
    std::getline(in, o.what);
    std::getline(in, o.way);
    std::getline(in, o.detail, '\0');
    o.kind = RandomOutcome::Kind(kind);
    return o;
}

// Counts of a run's outcomes by reason, printed at its end.
class RandomTally {
public:
    void Add(const std::string& group, const RandomOutcome& o) {
        ++cases_;
        if (o.kind == RandomOutcome::Skip) ++skips_[group + ": " + o.what];
        if (o.kind == RandomOutcome::Held) ++held_[group + ": " + o.what];
        if (o.kind == RandomOutcome::Fail) ++fails_[group + ": " + o.what];
    }
    std::string Report(const std::string& run, uint64_t seed) const {
        std::ostringstream s;
        long skipped = 0, failed = 0, held = 0;
        for (const auto& [why, n] : skips_)
            skipped += n;
        for (const auto& [why, n] : held_)
            held += n;
        for (const auto& [why, n] : fails_)
            failed += n;
        s << run << ": seed " << seed << ", " << cases_ << " cases, " << held << " held to the exact value, "
          << skipped << " skipped, " << failed << " failed\n";
        for (const auto& [why, n] : held_)
            s << "  held to the exact value " << n << "  " << why << '\n';
        for (const auto& [why, n] : skips_)
            s << "  skipped " << n << "  " << why << '\n';
        for (const auto& [why, n] : fails_)
            s << "  failed " << n << "  " << why << '\n';
        return s.str();
    }
    long Skipped() const {
        long n = 0;
        for (const auto& [why, count] : skips_)
            n += count;
        return n;
    }

private:
    long cases_ = 0;
    std::map<std::string, long> skips_, fails_, held_;
};

// The smallest subset of items (kept in order) that still fails as the whole failed:
// drops one item at a time while the failure keeps its quantity. keep(i): item i stays.
template <class Item>
std::vector<Item> ShrinkFailing(std::vector<Item> items, const RandomOutcome& failure,
                                const std::function<RandomOutcome(const std::vector<Item>&)>& check,
                                const std::function<bool(const Item&)>& keep = nullptr) {
    for (bool dropped = true; dropped;) {
        dropped = false;
        for (size_t i = 0; i < items.size() && items.size() > 1; ++i) {
            if (keep && keep(items[i])) continue;
            std::vector<Item> fewer = items;
            fewer.erase(fewer.begin() + long(i));
            const RandomOutcome o = check(fewer);
            if (o.kind != RandomOutcome::Fail || o.what != failure.what) continue;
            items = std::move(fewer);
            dropped = true;
            --i;
        }
    }
    return items;
}

// The body's own measure of a shape (the host's mass answer for a made shape).
inline bool HostMassOf(const TopoDS_Shape& shape, double values[12]) {
    ComPtr<IBody2> body = ComPtr<IBody2>::Attach(HsBrepFixtures::NewBody(HsBrepShape{shape, {}}));
    return body->IGetMassProperties(1.0, values) == S_OK;
}

// A random check: each case made from a seed of its own, checked (in a child process when
// KV_RANDOM_ISOLATE is set), a failure shrunk to the fewest items that still fail so and
// told with the seed as a failure of the test, and the tally printed. KV_RANDOM_SEED sets the run's seed, KV_RANDOM_CASE runs one case,
// KV_RANDOM_TRACE tells each case before it runs, and why one is skipped or held.
template <class Case, class Item> struct RandomCheck {
    std::function<Case(uint64_t seed, int index)> make;
    std::function<const std::vector<Item>&(const Case&)> items;
    std::function<RandomOutcome(const Case&, const std::vector<Item>&)> check;
    std::function<std::string(const Case&, const std::vector<Item>&)> notation;
    std::function<std::string(const Case&)> group;

    void Run(const std::string& run, uint64_t fallbackSeed, long long count) const {
        const uint64_t seed = uint64_t(RunSize("KV_RANDOM_SEED", (long long)fallbackSeed));
        const int only = int(RunSize("KV_RANDOM_CASE", -1));
        // KV_RANDOM_SHARDS=n with KV_RANDOM_SHARD=k runs the cases i with i % n == k, so
        // that a large run can go on several cores as processes of its own.
        const int shards = int(std::max(1LL, RunSize("KV_RANDOM_SHARDS", 1)));
        const int shard = int(RunSize("KV_RANDOM_SHARD", 0));
        const bool trace = RunSize("KV_RANDOM_TRACE", 0) != 0;
        const bool isolate = RunSize("KV_RANDOM_ISOLATE", 0) != 0;
        const auto checkIsolated = [&](const Case& c, const std::vector<Item>& some) {
            return RunCase(isolate, [&] { return check(c, some); });
        };
        RandomTally tally;
        for (int i = 0; i < int(count); ++i) {
            if (only >= 0 && i != only) continue;
            if (i % shards != shard) continue;
            const Case c = make(CaseSeed(seed, i), i);
            if (trace) std::cerr << "case " << i << ": " << notation(c, items(c)) << std::endl;
            const RandomOutcome o = checkIsolated(c, items(c));
            if (o.kind != RandomOutcome::Fail) {
                if (trace && o.kind != RandomOutcome::Pass)
                    std::cerr << "  case " << i << (o.kind == RandomOutcome::Skip ? " skipped: " : " held: ")
                              << o.what << (o.detail.empty() ? "" : " (" + o.detail + ")") << std::endl;
                tally.Add(group(c), o);
                continue;
            }
            const std::vector<Item> smallest = ShrinkFailing<Item>(
                items(c), o, [&](const std::vector<Item>& fewer) { return checkIsolated(c, fewer); });
            const RandomOutcome last = checkIsolated(c, smallest);
            tally.Add(group(c), o);
            ADD_FAILURE() << "seed " << seed << " case " << i << " (" << group(c) << "): " << o.what << ": "
                          << o.detail << "\n  case " << notation(c, items(c)) << "\n  smallest "
                          << notation(c, smallest) << "\n  there: " << last.detail;
        }
        std::cout << tally.Report(run, seed);
        ::testing::Test::RecordProperty("skipped", int(tally.Skipped()));
    }
};

// How far two mass answers may differ: the twelve values of IGetMassProperties, the
// centre within a fraction of the shape's size, the sums relatively, the inertia
// relative to its largest moment. Empty when alike, else what differs.
inline std::string MassDifference(const double* host, const std::vector<double>& kernel, double size) {
    std::ostringstream s;
    s.precision(10);
    for (int i = 0; i < 3; ++i)
        if (std::fabs(host[i] - kernel[size_t(i)]) > 1e-7 * size)
            s << "centre " << i << ": host " << host[i] << ", kernel " << kernel[size_t(i)] << "; ";
    for (int i : {3, 4})
        if (std::fabs(host[i] - kernel[size_t(i)]) > 1e-7 * std::fabs(kernel[size_t(i)]))
            s << (i == 3 ? "volume" : "area") << ": host " << host[i] << ", kernel " << kernel[size_t(i)]
              << "; ";
    const double inertia = std::max({std::fabs(kernel[6]), std::fabs(kernel[7]), std::fabs(kernel[8])});
    for (int i = 6; i < 12; ++i)
        if (std::fabs(host[i] - kernel[size_t(i)]) > 1e-6 * inertia)
            s << "inertia " << i << ": host " << host[i] << ", kernel " << kernel[size_t(i)] << "; ";
    return s.str();
}

// Whether the host's mass is its own measure of the kernel's steps, whose faces close only
// within the tolerance the kernel grew (a post crossing the front 2.5e-4 mm from where it
// meets a hole tangent to the front, their crossings merged into one vertex in metres): the
// steps' volume then rests on the point it is taken about, each reading as good as another,
// and the exact volume lies among the readings about the corners of their box.
inline bool OpenStepsHoldTheHost(const TopoDS_Shape& steps, const double values[12], double exact, double size) {
    double measured[12] = {};
    if (!HostMassOf(steps, measured) ||
        !MassDifference(values, std::vector<double>(measured, measured + 12), size).empty())
        return false;
    const double spread = VolumeSpreadOverCorners(steps);
    return spread > 1e-7 * std::fabs(exact) && std::fabs(values[3] - exact) <= spread;
}
