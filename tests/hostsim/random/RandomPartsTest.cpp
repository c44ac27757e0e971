// Parts made at random: a block with tools added and removed (owed, and applied in
// rows) and rounds and bevels among them that work on the shape near their edges,
// against the same part whose every step reads the whole shape first (the kernel's
// Booleans one at a time, each round on the whole shape). After each feature (the host's
// mass answer against the kernel's measure of the shape there, the faces, each feature's
// faces and status, solids, shells, validity), and after one tool is changed and changed
// back. Some parts are longer, with tools varied off the grid (equal to a tool before
// them, stacked inside one). Where the reference fails a step the fast part makes, or
// makes an invalid shape, the fast part is held to the exact measure of its tools (a
// blend the reference makes unsound may fail in it), or the case is skipped where a
// round stands; both are counted. The fast part on its own is still held to its answers
// along the tree as at the open after a walk with faces read, and as that walk read them
// after the change and back. A failure is told with its seed and the smallest part that
// still fails so.
//
// KV_RANDOM_PARTS sets the number of cases (the run's other settings: RandomCheck).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <BRepCheck_Analyzer.hxx>

#include "RandomTools.h"
#include "hostsim/EdgeFeatureParts.h"
#include "hostsim/KernelSteps.h"
#include "hostsim/fixtures/HsBrepPartSteps.h"
#include "hostsim/rebuild/HsBrepNearest.h"

namespace {

using HsFixtures::EdgeAt;

constexpr double kLength = 80.0, kSide = 10.0; // the block, in millimetres

// A feature after the block: a tool, or a round (fillet) or bevel (chamfer) of the edge
// nearest to a point.
struct PartFeature {
    bool tool = true;
    RandomTool shape;
    bool fillet = false;
    double size = 0.0;
    double at[3] = {};
    std::wstring name;
};

struct PartCase {
    std::vector<PartFeature> features;
    int changed = -1;  // the feature whose tool is changed and changed back, or none
    RandomTool change; // what it is changed to
    // The tools are the host's own extrusions of sketched profiles (a cut through the
    // block goes through everything), else steps given the tool solids.
    bool types = false;
    bool varied = false; // longer, some tools varied off the grid (VariedPart)
    // Further features whose tools are changed and changed back after that, each with
    // what it is changed to (VariedPart).
    std::vector<std::pair<int, RandomTool>> moreChanges;
};

// A cut through the whole height of the block.
bool Through(const RandomTool& t) {
    return !t.adds && t.Z0() <= 0 && t.Z1() >= kSide;
}

std::string PartNotation(const PartCase& c, const std::vector<PartFeature>& features) {
    std::ostringstream s;
    s << "block 80x10x10" << (c.types ? " (tools as extrusions)" : "") << ":";
    for (const PartFeature& f : features) {
        s << ' ' << HsNarrow(f.name) << ' ';
        if (f.tool)
            s << f.shape.Notation();
        else
            s << (f.fillet ? "r" : "d") << f.size << " at (" << f.at[0] << ',' << f.at[1] << ',' << f.at[2]
              << ')';
        s << ';';
    }
    if (c.changed >= 0)
        for (const PartFeature& f : features)
            if (f.name == c.features[size_t(c.changed)].name)
                s << " change " << HsNarrow(f.name) << " to " << c.change.Notation() << " and back";
    for (const auto& [changed, change] : c.moreChanges)
        for (const PartFeature& f : features)
            if (f.name == c.features[size_t(changed)].name)
                s << "; change " << HsNarrow(f.name) << " to " << change.Notation() << " and back";
    return s.str();
}

// A tool in cell `cell` of 10 mm along the block: holes, pockets, slots, studs, voids,
// additions flush with a side or as tall as the block, on the half-millimetre grid.
RandomTool PartTool(RandomSource& r, int cell, const std::vector<PartFeature>& before) {
    const double x = 10.0 * cell + r.Grid(1, 9), y = r.Grid(1, 9);
    const double radius = r.Pick(std::vector<double>{0.25, 0.5, 1, 1.5, 2});
    switch (r.Below(9)) {
    case 0:
        return RandomTool::Cylinder(x, y, radius, -10, 20, false); // through hole
    case 1:
        return RandomTool::Cylinder(x, y, radius, r.Pick(std::vector<double>{5, 7}), 10, false); // blind hole
    case 2:
        return RandomTool::Box(x, y, r.Grid(5, 9), x + r.Grid(0.5, 4), std::min(y + r.Grid(0.5, 4), 10.0), 10,
                               false); // pocket, maybe open at the back
    case 3:
        return RandomTool::Box(x, -10, -10, x + r.Grid(0.5, 2), 20, 20, false); // slot through
    case 4:
        return RandomTool::Cylinder(x, y, radius, 10, 10 + r.Grid(0.5, 3), true); // stud on the top
    case 5:
        return RandomTool::Box(x, y, 0, x + 1, y + 2, 10, true); // as tall as the block
    case 6:
        return RandomTool::Box(x, r.Grid(1, 8), 4, x + r.Grid(0.5, 2), 10, r.Grid(5, 7),
                               true); // flush with the back
    case 7:
        return RandomTool::Cylinder(x, y, 0.25, 5, 6, false); // closed void
    default:
        // On the wall of a tool before: a hole on a slot's wall, a stud beside a stud.
        for (auto f = before.rbegin(); f != before.rend(); ++f) {
            if (!f->tool) continue;
            const RandomTool& t = f->shape;
            const double wall = t.box ? t.v[0] : t.v[0] + t.v[2];
            return RandomTool::Cylinder(wall + radius * (r.Chance(0.5) ? 1 : 0), r.Grid(2, 8), radius,
                                        r.Chance(0.5) ? 0 : -10, r.Chance(0.5) ? 10 : 20, r.Chance(0.3));
        }
        return RandomTool::Cylinder(x, y, radius, 0, 10, false);
    }
}

// A point on a box's edge along y at x0 from y0 to y1, or on a cylinder's rim at z: away
// from the edge's ends and from the middle, where another tool's edge may end, and from
// the cylinder's seam, whose end lies as near as the rim (the nearest edge is then either).
void OnBoxEdge(const RandomTool& t, double y0, double y1, double z, double at[3]) {
    at[0] = t.v[0], at[1] = y0 + 0.37 * (y1 - y0), at[2] = z;
}
void OnRim(const RandomTool& t, double z, double at[3]) {
    at[0] = t.v[0] + t.v[2] * std::cos(1.0), at[1] = t.v[1] + t.v[2] * std::sin(1.0), at[2] = z;
}

// A point on an edge of the block or of a tool before, away from its ends (where edges
// meet, the nearest one is any of them): the edge nearest to it is rounded.
void EdgePoint(RandomSource& r, const std::vector<PartFeature>& before, double at[3]) {
    std::vector<const RandomTool*> tools;
    for (const PartFeature& f : before)
        if (f.tool) tools.push_back(&f.shape);
    if (tools.empty() || r.Chance(0.3)) {
        at[0] = r.Grid(0.5, kLength - 0.5), at[1] = r.Chance(0.5) ? 0 : kSide,
        at[2] = r.Chance(0.5) ? 0 : kSide;
        return;
    }
    const RandomTool& t = *r.Pick(tools);
    const double top = std::min(std::max(t.box ? t.v[5] : t.v[4], 0.0), kSide);
    if (t.box)
        OnBoxEdge(t, std::max(t.v[1], 0.0), std::min(t.v[4], kSide), top, at);
    else
        OnRim(t, r.Chance(0.7) ? top : std::max(t.v[3], 0.0), at);
}

// A round or bevel of the edge nearest to at.
PartFeature EdgeFeature(RandomSource& r, double size, const double at[3], int& edges) {
    PartFeature f;
    f.tool = false;
    f.fillet = r.Chance(0.6);
    f.size = size;
    std::copy(at, at + 3, f.at);
    f.name = (f.fillet ? L"Fillet" : L"Chamfer") + std::to_wstring(++edges);
    return f;
}

// A hole near a side of the block, then a round or bevel of the top edge on that side
// (or the bottom's, beside a through hole) whose band holds the hole's rim, or which
// the hole breaks.
void RimInBand(RandomSource& r, PartCase& c, int& tools, int& edges) {
    const double radius = r.Pick(std::vector<double>{0.25, 0.5, 1}), size = r.Pick(std::vector<double>{0.5, 1});
    const double x = r.Grid(2, kLength - 2), from = r.Grid(0.5, 1.5);
    const bool back = r.Chance(0.5), through = r.Chance(0.7);
    PartFeature hole;
    hole.shape = RandomTool::Cylinder(x, back ? kSide - from : from, radius, through ? -10 : r.Grid(5, 8),
                                      through ? 20 : kSide, false);
    hole.name = L"T" + std::to_wstring(++tools);
    c.features.push_back(hole);
    const double at[3] = {x + r.Pick(std::vector<double>{-2, -1.5, 1.5, 2}), back ? kSide : 0,
                          through && r.Chance(0.3) ? 0 : kSide};
    c.features.push_back(EdgeFeature(r, size, at, edges));
}

// more: features beyond the 3 to 9 drawn.
PartCase MakePart(uint64_t seed, int more = 0) {
    RandomSource r(seed);
    PartCase c;
    int tools = 0, edges = 0;
    const int n = 3 + r.Below(7) + more;
    for (int i = 0; i < n; ++i) {
        if (r.Chance(0.1)) {
            RimInBand(r, c, tools, edges);
            continue;
        }
        PartFeature f;
        if (tools > 0 && r.Chance(0.3)) {
            f.tool = false;
            f.fillet = r.Chance(0.5);
            f.size = f.fillet ? r.Pick(std::vector<double>{0.1, 0.2, 0.3, 0.5})
                              : r.Pick(std::vector<double>{0.1, 0.2, 0.3});
            EdgePoint(r, c.features, f.at);
            f.name = (f.fillet ? L"Fillet" : L"Chamfer") + std::to_wstring(++edges);
        } else {
            f.shape = PartTool(r, r.Below(8), c.features);
            f.name = L"T" + std::to_wstring(++tools);
        }
        c.features.push_back(f);
    }
    c.types = r.Chance(0.5);
    if (tools > 0 && r.Chance(0.4)) {
        do
            c.changed = r.Below(int(c.features.size()));
        while (!c.features[size_t(c.changed)].tool);
        RandomTool& t = c.change = c.features[size_t(c.changed)].shape;
        if (c.types) {
            // An extrusion's depth: its far end moves.
            if (Through(t)) c.changed = -1;
            (t.adds ? t.v[t.box ? 5 : 4] : t.v[t.box ? 2 : 3]) += t.adds ? 0.5 : -0.5;
        } else {
            // A box narrows (or widens where it is as narrow as the grid), a cylinder moves;
            // or either moves 1 mm along x.
            if (r.Chance(0.3))
                t.v[0] += 1.0, t.v[3] += t.box ? 1.0 : 0.0;
            else if (t.box)
                (t.v[3] - t.v[0] > 0.5 ? t.v[0] : t.v[3]) += 0.5;
            else
                t.v[0] += 0.5;
            if (!t.box && r.Chance(0.5)) t.v[2] += 0.25;
        }
    }
    return c;
}

// A part of MakePart's, half of them longer (up to 24 features) with some tools varied
// (Variant): equal to a tool before them or to the block, stacked inside one, moved off
// the grid, and up to three tools changed and changed back in turn. The variants draw
// from a stream of their own, so a part's other features stay as MakePart made them.
PartCase VariedPart(uint64_t seed) {
    RandomSource r(seed ^ 0x7661726965640000ull);
    if (!r.Chance(0.5)) return MakePart(seed);
    PartCase c = MakePart(seed, r.Below(16));
    c.varied = true;
    // A tool moved 1 mm along x, or an extrusion's far end moved 0.5 mm out; none for an
    // extrusion through the block.
    const auto changeOf = [&c](int feature) -> std::pair<int, RandomTool> {
        const RandomTool& t = c.features[size_t(feature)].shape;
        RandomTool to = c.types ? t : Moved(t, 1.0, 0.0);
        if (c.types) (t.adds ? to.v[t.box ? 5 : 4] : to.v[t.box ? 2 : 3]) += t.adds ? 0.5 : -0.5;
        return {c.types && Through(t) ? -1 : feature, to};
    };
    const auto change = [&](int feature) { std::tie(c.changed, c.change) = changeOf(feature); };
    std::vector<RandomTool> before{RandomTool::Box(0, 0, 0, kLength, kSide, kSide, true)};
    for (size_t i = 0; i < c.features.size(); ++i) {
        PartFeature& f = c.features[i];
        if (!f.tool) continue;
        if (r.Chance(0.4)) {
            const RandomTool varied = Variant(r, f.shape, before);
            // Not the whole block taken away: what is left (a stud or two) is too small for
            // the body's mass answer, whose rule holds inertia to a relative 1e-5 only.
            const bool empties = !varied.adds && varied.box && std::equal(varied.v, varied.v + 6, before[0].v);
            if (!empties) f.shape = varied;
            if (c.changed == int(i)) change(int(i));
        }
        before.push_back(f.shape);
    }
    if (before.size() < 2) return c;
    const auto anyTool = [&] {
        int feature = 0;
        do
            feature = r.Below(int(c.features.size()));
        while (!c.features[size_t(feature)].tool);
        return feature;
    };
    if (c.changed < 0 && r.Chance(0.5)) change(anyTool());
    // The first tool changed runs every step after it again, over the shapes read before.
    int first = 0;
    while (!c.features[size_t(first)].tool)
        ++first;
    for (int more = r.Below(3); more > 0; --more)
        if (const std::pair<int, RandomTool> next = changeOf(r.Chance(0.5) ? first : anyTool()); next.first >= 0)
            c.moreChanges.push_back(next);
    return c;
}

// A tool for the part of tools and their own rounds: studs on the top (some beside or
// over a stud before), blind holes and pockets from the top, through holes.
RandomTool StudOrPocket(RandomSource& r, const std::vector<PartFeature>& before) {
    double x = r.Grid(1, kLength - 5), y = r.Grid(1, 7);
    const double radius = r.Pick(std::vector<double>{0.5, 1, 1.5}), high = r.Grid(1, 3);
    if (!before.empty() && r.Chance(0.25)) {
        const RandomTool& t = before.back().tool ? before.back().shape : before.front().shape;
        x = t.v[0] + r.Grid(0, 2), y = t.v[1]; // beside, flush with or over the one before
    }
    switch (r.Below(5)) {
    case 0:
        return RandomTool::Box(x, y, kSide, x + r.Grid(1, 3), std::min(y + r.Grid(1, 3), kSide), kSide + high,
                               true);
    case 1:
        return RandomTool::Cylinder(x + radius, y + radius, radius, kSide, kSide + high, true);
    case 2:
        return RandomTool::Box(x, y, kSide - high, x + r.Grid(1, 3), std::min(y + r.Grid(1, 3), kSide), kSide,
                               false);
    case 3:
        return RandomTool::Cylinder(x + radius, y + radius, radius, kSide - high, kSide, false);
    default:
        return RandomTool::Cylinder(x + radius, y + radius, radius, -10, 20, false);
    }
}

// A point on an edge of the tool's own faces: a stud's top edge or rim, a blind hole's
// or pocket's floor edge (a through hole's top rim, which meets the block's face).
void OwnEdgePoint(const RandomTool& t, double at[3]) {
    const double z = t.adds ? t.Z1() : std::max(t.Z0(), 0.0);
    if (t.box)
        OnBoxEdge(t, t.v[1], t.v[4], t.Z0() < 0 ? kSide : z, at);
    else
        OnRim(t, t.Z0() < 0 ? kSide : z, at);
}

// A tool of the same kind wholly inside t, `inset` in from its sides and its far end and
// sharing its near end (a stud's foot, a pocket's or hole's mouth on the top): a stud in
// a stud, a hole or pocket in a pocket (a hole maybe through the floor).
RandomTool Inside(RandomSource& r, const RandomTool& t, double inset) {
    const double far = t.adds ? t.Z1() - inset : t.Z0() + inset;
    const double z0 = t.adds ? t.Z0() : far, z1 = t.adds ? far : t.Z1();
    if (!t.box) return RandomTool::Cylinder(t.v[0], t.v[1], t.v[2] - inset, z0, z1, t.adds);
    if (t.adds || r.Chance(0.5))
        return RandomTool::Box(t.v[0] + inset, t.v[1] + inset, z0, t.v[3] - inset, t.v[4] - inset, z1, t.adds);
    const double radius = std::min(t.v[3] - t.v[0], t.v[4] - t.v[1]) / 2 - inset;
    return RandomTool::Cylinder((t.v[0] + t.v[3]) / 2, (t.v[1] + t.v[4]) / 2, radius, r.Chance(0.5) ? -10 : z0, z1,
                                false);
}

// Half the tool's narrowest width, or its height in the block or over it.
double HalfNarrowest(const RandomTool& t) {
    const double high = std::min(t.Z1(), kSide + 10) - std::max(t.Z0(), t.adds ? kSide : 0.0);
    return std::min(t.box ? std::min(t.v[3] - t.v[0], t.v[4] - t.v[1]) / 2 : t.v[2], high);
}

// A point on the edge where the tool meets the block's top: a stud's foot, a hole's or
// pocket's rim (away from a cylinder's seam, whose end lies as near the rim).
void FootEdgePoint(const RandomTool& t, double at[3]) {
    at[0] = t.v[0], at[1] = t.box ? (t.v[1] + t.v[4]) / 2 : t.v[1] + t.v[2], at[2] = kSide;
}

// Whether a tool of the kind given before the last feature holds the point strictly
// inside: there the edge through it is gone (a pocket's floor inside a hole before it),
// and the nearest edges are as near as each other.
bool Buried(const std::vector<PartFeature>& before, bool adds, const double at[3]) {
    for (const PartFeature& f : before) {
        const RandomTool& t = f.shape;
        if (!f.tool || t.adds != adds || at[2] <= t.Z0() || at[2] >= t.Z1()) continue;
        const bool inside = t.box ? t.v[0] < at[0] && at[0] < t.v[3] && t.v[1] < at[1] && at[1] < t.v[4]
                                  : std::hypot(at[0] - t.v[0], at[1] - t.v[1]) < t.v[2];
        if (inside) return true;
    }
    return false;
}

// A part of studs, pockets and holes, most followed by a round or bevel of their own
// edges, some by one of an edge of a tool or of the block before. Some stand over a tool
// of their kind made just before them, wholly inside them and near their sides, maybe
// with that tool's foot or rim rounded or bevelled between: their own round reaches it.
PartCase MakeToolRoundsPart(uint64_t seed) {
    RandomSource r(seed);
    PartCase c;
    int tools = 0, edges = 0;
    const int n = 2 + r.Below(6);
    for (int i = 0; i < n; ++i) {
        PartFeature tool;
        tool.shape = StudOrPocket(r, c.features);
        if (r.Chance(0.25)) {
            const double inset = r.Pick(std::vector<double>{0.05, 0.1, 0.25});
            PartFeature inner;
            inner.shape = Inside(r, tool.shape, inset);
            inner.name = L"T" + std::to_wstring(++tools);
            c.features.push_back(inner);
            if (r.Chance(0.5)) {
                double at[3];
                FootEdgePoint(inner.shape, at);
                const PartFeature f = EdgeFeature(r, inset / 2, at, edges);
                if (!Buried(c.features, inner.shape.adds, at)) c.features.push_back(f);
            }
        }
        tool.name = L"T" + std::to_wstring(++tools);
        const bool buried = [&] {
            double at[3];
            OwnEdgePoint(tool.shape, at);
            return Buried(c.features, tool.shape.adds, at);
        }();
        c.features.push_back(tool);
        if (r.Chance(0.3)) continue;
        double size = r.Pick(std::vector<double>{0.1, 0.2, 0.3, 0.5}), at[3];
        if (r.Chance(0.8)) {
            OwnEdgePoint(tool.shape, at);
            // Drawn all the same, so that the features after it stay as they were.
            if (buried) {
                EdgeFeature(r, size, at, edges);
                --edges;
                continue;
            }
        } else {
            EdgePoint(r, c.features, at);
            size = std::min(size, 0.3);
        }
        // A blend as wide as a face it lies on takes the face whole: the kernel's builder
        // ends the process on some of those.
        if (size >= HalfNarrowest(tool.shape)) size = 0.3;
        c.features.push_back(EdgeFeature(r, size, at, edges));
    }
    c.types = r.Chance(0.5);
    if (r.Chance(0.4)) {
        do
            c.changed = r.Below(int(c.features.size()));
        while (!c.features[size_t(c.changed)].tool);
        RandomTool& t = c.change = c.features[size_t(c.changed)].shape;
        if (c.types && Through(t)) c.changed = -1;
        (t.adds ? t.v[t.box ? 5 : 4] : t.v[t.box ? 2 : 3]) += t.adds ? 0.5 : -0.5;
    }
    return c;
}

// The tool steps: each reads its tool from its values; the reference's reads its whole
// shape first, so that nothing is owed and each tool is the kernel's Boolean at once.
HsBrepStepFn ToolStep(bool readsShape) {
    return [readsShape](HsStepContext& c) {
        const RandomTool t = RandomTool::FromValues(c.Values().Doubles("Tool"));
        if (readsShape && c.Shape().IsNull()) return false;
        return t.adds ? c.Add(t.Shape(1.0)) : c.Remove(t.Shape(1.0));
    };
}

// The extrusion of a tool's profile sketched at its near end (a boss grows up from its
// foot, a cut goes down from its top).
PartStep Extrusion(const std::wstring& name, const RandomTool& t) {
    return [=](HsPartBuilder& p) {
        HsValues values{
            {"Tool", t.Values()}, {"Depth1", t.Z1() - t.Z0()}, {"EndCondition1", LONG(Through(t))}};
        p.Feature(name, t.adds ? L"Boss" : L"Cut", values).ProfileSketch(name + L"Sketch", [t](HsSketch& s) {
            s.SetTransform(HsFixtures::SketchPlane({0, 0, t.adds ? t.Z0() : t.Z1()}, {0, 0, 1}));
            if (t.box)
                HsFixtures::Rectangle(s, t.v[0], t.v[1], t.v[3], t.v[4]);
            else
                s.AddCurve(HsFixtures::Circle(t.v[0], t.v[1], t.v[2]));
        });
    };
}

// The reference's step of an extrusion: its type's own, on the whole shape read first.
HsBrepStepFn ExtrusionReadingShape(const std::wstring& type) {
    return [type](HsStepContext& c) {
        if (c.Shape().IsNull()) return false;
        return HsFeatureTypes::Find(type)->GeometryStep()(c);
    };
}

std::string Differs(const std::string& what, double host, double kernel) {
    std::ostringstream s;
    s.precision(10);
    s << what << ": host " << host << ", kernel " << kernel;
    return s.str();
}

class RandomParts : public EdgeFeaturePartTest {
protected:
    HsDocument* OpenCase(const PartCase& c, const std::vector<PartFeature>& features, bool fast) {
        std::vector<PartStep> steps{[](HsPartBuilder& p) { p.Feature(L"Block", L"Boss"); }};
        std::vector<HsBrepStep> named{{L"Block", HsBrepSteps::Box(kLength, kSide, kSide)}};
        for (const PartFeature& f : features) {
            if (!f.tool) {
                const HsLocators edge{EdgeAt(f.at[0], f.at[1], f.at[2])};
                steps.push_back(f.fillet ? FilletStep(f.name, f.size, edge)
                                         : ChamferStep(f.name, f.size, edge));
                continue;
            }
            if (c.types) {
                steps.push_back(Extrusion(f.name, f.shape));
                if (!fast) named.push_back({f.name, ExtrusionReadingShape(f.shape.adds ? L"Boss" : L"Cut")});
                continue;
            }
            steps.push_back([f](HsPartBuilder& p) {
                p.Feature(f.name, f.shape.adds ? L"Boss" : L"Cut", {{"Tool", f.shape.Values()}});
            });
            named.push_back({f.name, ToolStep(!fast)});
        }
        return Open(steps, fast, named);
    }

    // The fast part against the reference at their tree position: the first quantity
    // that differs.
    static RandomOutcome Compare(HsDocument* fast, HsDocument* whole,
                                 const std::vector<PartFeature>& features, const std::string& where) {
        double values[12] = {};
        const bool told = fast->Geometry()->MassProperties(values);
        const TopoDS_Shape reference = Geometry(whole).Shape();
        const TopoDS_Shape made = Geometry(fast).Shape();
        const bool unsound = !reference.IsNull() && !BRepCheck_Analyzer(reference).IsValid();
        std::string unlike; // a step the kernel failed that the host made, or the host failed unsound
        std::string failing;
        for (const auto& f : whole->Features()) {
            // A feature rolled back keeps the status of the rebuild before.
            if (!f->IsBuilt()) continue;
            const LONG a = fast->FindFeatureByName(f->Name())->Status(), b = f->Status();
            if (a == b) continue;
            // A round or bevel the kernel's steps made unsound may fail in the host.
            const bool blend = f->TypeName() != L"Boss" && f->TypeName() != L"Cut";
            if (b != 0 || (unsound && blend)) {
                unlike = b != 0 ? "a kernel step failed that the host made" : "the host failed an unsound blend";
                failing = HsNarrow(f->Name());
                continue;
            }
            return RandomOutcome::Failed("status",
                                         where + ": " + Differs(HsNarrow(f->Name()) + " status", a, b));
        }
        if (!made.IsNull() && !BRepCheck_Analyzer(made).IsValid())
            return RandomOutcome::Failed("valid", where + ": the host's shape is invalid");
        // Where the kernel's steps cannot serve, the host is held to the exact measure.
        if (unsound || !unlike.empty())
            return HeldToExact(fast, features, where + (failing.empty() ? "" : " (" + failing + ")"),
                               unlike.empty() ? "the kernel's steps make an invalid shape" : unlike);
        // The shapes themselves, by the kernel's measure: what the host answers comes last.
        const double v = made.IsNull() ? 0.0 : VolumeOf(made),
                     k = reference.IsNull() ? 0.0 : VolumeOf(reference);
        if (std::fabs(v - k) > 1e-9 * kLength * kSide * kSide) {
            // Where no round has been made the exact volume tells which is right.
            double exact = 0.0;
            if (!ExactVolume(whole, features, &exact))
                return RandomOutcome::Failed("volume", where + ": " + Differs("volume", v, k));
            const double tolerance = 1e-6 * kLength * kSide * kSide;
            if (std::fabs(v - exact) > tolerance)
                return RandomOutcome::Failed("volume", where + ": " + Differs("volume", v, k) +
                                                           Differs(", exact", exact, k));
            if (std::fabs(k - exact) > tolerance)
                return RandomOutcome::Skipped(
                    "the kernel's steps lose or keep material; the host's volume is exact");
        }
        for (auto [type, name] :
             {std::pair{TopAbs_SOLID, "solids"}, {TopAbs_SHELL, "shells"}, {TopAbs_FACE, "faces"}}) {
            const int a = made.IsNull() ? 0 : CountOf(made, type),
                      b = reference.IsNull() ? 0 : CountOf(reference, type);
            if (a != b) return RandomOutcome::Failed(name, where + ": " + Differs(name, a, b));
        }
        std::ostringstream owned;
        for (const auto& f : whole->Features()) {
            const LONG a = FeatureFaceCount(fast, f->Name().c_str()),
                       b = FeatureFaceCount(whole, f->Name().c_str());
            if (a != b) owned << HsNarrow(f->Name()) << ": host " << a << ", kernel " << b << "; ";
        }
        if (!owned.str().empty()) return RandomOutcome::Failed("owned faces", where + ": " + owned.str());
        const bool empty = reference.IsNull() || CountOf(reference, TopAbs_SOLID) == 0;
        if (empty != !told)
            return RandomOutcome::Failed("mass told", where + (told ? ": told of nothing" : ": untold"));
        if (!empty) {
            const std::string differs = MassDifference(values, KernelMassOf(reference), kLength);
            if (!differs.empty()) {
                RandomOutcome o = RandomOutcome::Failed("mass", where + ": " + differs);
                if (HasInnerEdges(reference)) o.way = "inner edges";
                // Whether the shapes differ or only the host's measure of them.
                double measured[12] = {};
                const bool host = HostMassOf(reference, measured);
                if (host && MassDifference(measured, KernelMassOf(reference), kLength).empty()) {
                    o.detail += " (the host measures the reference as the kernel does)";
                    return o;
                }
                o.detail += " (the host measures the reference otherwise too)";
                // The same shapes by the host's measure, where the kernel's is off.
                if (host && MassDifference(values, std::vector<double>(measured, measured + 12), kLength).empty() &&
                    HasShortEdges(reference, 1e-9 * kLength))
                    return RandomOutcome::Skipped("an edge of the kernel's shape ends short of its vertex");
                return o;
            }
        }
        return {};
    }

    // The host's shape and mass against the exact measure of its tools, where no round
    // or bevel stands in it.
    static RandomOutcome HeldToExact(HsDocument* fast, const std::vector<PartFeature>& features,
                                     const std::string& where, const std::string& why) {
        double exact = 0.0;
        if (!ExactVolume(fast, features, &exact)) {
            RandomOutcome o = RandomOutcome::Skipped(why + ", after a round");
            o.detail = where;
            return o;
        }
        const TopoDS_Shape made = Geometry(fast).Shape();
        const double v = made.IsNull() ? 0.0 : VolumeOf(made), tolerance = 1e-6 * kLength * kSide * kSide;
        double values[12] = {};
        const double told = fast->Geometry()->MassProperties(values) ? values[3] : 0.0;
        if (std::fabs(v - exact) > tolerance || std::fabs(told - exact) > tolerance)
            return RandomOutcome::Failed("volume", where + ": " + why + ": " + Differs("volume", v, exact) +
                                                       Differs(", told", told, exact));
        return RandomOutcome::HeldToExact(why);
    }

    // Each tree position after a feature, then the end.
    // A wrong mass answer is told only when the shapes agree everywhere.
    static RandomOutcome CompareEverywhere(HsDocument* fast, HsDocument* whole,
                                           const std::vector<PartFeature>& features) {
        RandomOutcome mass, held;
        for (const auto& f : whole->Features()) {
            for (HsDocument* part : {fast, whole})
                part->SetRollback(kvTreeAfter, f->Name());
            RandomOutcome o = Compare(fast, whole, features, "after " + HsNarrow(f->Name()));
            if (o.kind == RandomOutcome::Fail && o.what.rfind("mass", 0) == 0) {
                if (mass.kind == RandomOutcome::Pass) mass = o;
                continue;
            }
            // Held to the exact measure there, and at the positions after it.
            if (o.kind == RandomOutcome::Held) {
                if (held.kind == RandomOutcome::Pass) held = o;
                continue;
            }
            if (o.kind != RandomOutcome::Pass) {
                for (HsDocument* part : {fast, whole})
                    part->SetRollback(kvTreeEnd, L"");
                return o;
            }
        }
        for (HsDocument* part : {fast, whole})
            part->SetRollback(kvTreeEnd, L"");
        const RandomOutcome end = Compare(fast, whole, features, "at the end");
        if (end.kind == RandomOutcome::Skip || mass.kind == RandomOutcome::Pass)
            return end.kind == RandomOutcome::Pass ? held : end;
        if (end.kind == RandomOutcome::Fail && end.what.rfind("mass", 0) != 0) return end;
        // A row's pieces tell the mass inside the row from the faces of its end.
        if (mass.what == "mass" && HasInnerEdges(Geometry(whole).Shape())) mass.way = "inner edges";
        return mass;
    }

    // An extrusion takes the change in its depth (its sketch stays).
    static void SetTool(HsDocument* part, const std::wstring& name, const RandomTool& tool) {
        HsValues& values = part->FindFeatureByName(name)->Values();
        values.Set("Tool", tool.Values());
        if (values.Has("Depth1")) values.Set("Depth1", tool.Z1() - tool.Z0());
        part->Rebuild();
    }

    // The exact volume of the part at its tree position: false once a round or bevel was
    // built (its tools as the part holds them now).
    static bool ExactVolume(HsDocument* part, const std::vector<PartFeature>& features, double* volume) {
        std::vector<RandomTool> built;
        for (const PartFeature& f : features) {
            HsFeature* feature = part->FindFeatureByName(f.name);
            if (!feature->IsBuilt() || feature->Status() != 0) continue;
            if (!f.tool) return false;
            built.push_back(RandomTool::FromValues(feature->Values().Doubles("Tool")));
        }
        *volume = PrismVolume::Of(RandomTool::Box(0, 0, 0, kLength, kSide, kSide, true), built);
        return true;
    }

    // Whether the kernel's Booleans of the part's tools one at a time (without its rounds,
    // as they are and with the change) lose or keep material against the exact volume.
    static bool KernelToolsWrong(const PartCase& c, const std::vector<PartFeature>& features) {
        for (bool changed : {false, true}) {
            std::vector<RandomTool> tools;
            for (const PartFeature& f : features)
                if (f.tool)
                    tools.push_back(changed && c.changed >= 0 && f.name == c.features[size_t(c.changed)].name
                                        ? c.change
                                        : f.shape);
            const RandomTool block = RandomTool::Box(0, 0, 0, kLength, kSide, kSide, true);
            KernelSteps steps(block.Shape(1.0), L"Block");
            for (size_t i = 0; i < tools.size(); ++i) {
                if (!steps.Apply(tools[i].Shape(1.0), tools[i].adds, L"T")) return true;
                const std::vector<RandomTool> made(tools.begin(), tools.begin() + long(i + 1));
                if (std::fabs(VolumeOf(steps.after.back()) - PrismVolume::Of(block, made)) >
                    1e-6 * kLength * kSide * kSide)
                    return true;
            }
        }
        return false;
    }

    // Whether a round's or bevel's point lies as near to two edges of the reference's
    // shape before it: which one it takes then rests on the order of the shape's edges,
    // which the fast rebuild need not keep.
    static bool AmbiguousLocator(HsDocument* whole, const std::vector<PartFeature>& features) {
        bool ambiguous = false;
        for (const PartFeature& f : features) {
            if (f.tool) continue;
            whole->SetRollback(kvTreeBefore, f.name);
            const TopoDS_Shape shape = Geometry(whole).Shape();
            if (!shape.IsNull())
                ambiguous =
                    ambiguous ||
                    HsBrepNearest(shape, TopAbs_EDGE).Nearest(gp_Pnt(f.at[0], f.at[1], f.at[2])).ambiguous;
        }
        whole->SetRollback(kvTreeEnd, L"");
        return ambiguous;
    }

    RandomOutcome CheckPart(const PartCase& c, const std::vector<PartFeature>& features) {
        HsDocument* fast = OpenCase(c, features, true);
        HsDocument* whole = OpenCase(c, features, false);
        if (Geometry(fast).StepsOnTool() > 0) ++madeOnTool_;
        const RandomOutcome o = CheckOpened(c, features, fast, whole);
        if (o.kind != RandomOutcome::Fail) return o;
        if (AmbiguousLocator(whole, features))
            return RandomOutcome::Skipped("a round's point is as near to two edges of the kernel's shape");
        // The fast part's own answers hold whatever the kernel's steps do.
        if (o.what == "read along the tree" || o.what == "changed back") return o;
        if (KernelToolsWrong(c, features))
            return RandomOutcome::Skipped("the kernel's steps of the tools alone lose or keep material");
        return o;
    }

    // The fast part's answers along the tree after edits against those before: at every
    // tree position, as a shape inside a row may be wrong where the mass told there is
    // right, and shows at the end only.
    static RandomOutcome SameAlong(HsDocument* fast, const std::vector<PartAnswers>& before,
                                   const std::vector<PartAnswers>& after, const std::string& what) {
        for (size_t i = 0; i < before.size() && i < after.size(); ++i) {
            const PartAnswers &a = after[i], &b = before[i];
            if (a.faces == b.faces && a.faceCounts == b.faceCounts && a.statuses == b.statuses &&
                std::fabs(a.volume - b.volume) <= 1e-9 * std::fabs(b.volume))
                continue;
            std::ostringstream owned;
            for (const auto& [name, n] : b.faceCounts)
                if (a.faceCounts.count(name) && a.faceCounts.at(name) != n)
                    owned << "; " << HsNarrow(name) << " faces " << a.faceCounts.at(name) << ", were " << n;
            for (const auto& [name, status] : b.statuses)
                if (a.statuses.count(name) && a.statuses.at(name) != status)
                    owned << "; " << HsNarrow(name) << " status " << a.statuses.at(name) << ", was " << status;
            const std::string where =
                i == 0 ? "at the end" : "before " + HsNarrow(fast->Features()[i - 1]->Name());
            return RandomOutcome::Failed(what, where + ": " + Differs("faces", a.faces, b.faces) +
                                                   Differs(", volume", a.volume, b.volume) + owned.str());
        }
        return {};
    }

    // Against the reference, then the fast part on its own: a walk along the tree with
    // faces read (which makes the shapes there) leaves its answers as at the open, and a
    // tool changed and changed back after that walk leaves them as the walk read them,
    // whether or not the reference holds (a reference skipped is checked so too).
    RandomOutcome CheckOpened(const PartCase& c, const std::vector<PartFeature>& features, HsDocument* fast,
                              HsDocument* whole) {
        const PartAnswers open = PartAnswersOf(fast);
        RandomOutcome o = CompareEverywhere(fast, whole, features);
        if (o.kind == RandomOutcome::Fail) return o;
        const RandomOutcome read = SameAlong(fast, {open}, {PartAnswersOf(fast)}, "read along the tree");
        if (read.kind == RandomOutcome::Fail) return read;
        std::vector<std::pair<int, RandomTool>> changes = c.moreChanges;
        if (c.changed >= 0) changes.insert(changes.begin(), {c.changed, c.change});
        bool reference = o.kind == RandomOutcome::Pass;
        std::vector<PartAnswers> first;
        for (const auto& [index, change] : changes) {
            const PartFeature& changed = c.features[size_t(index)];
            bool present = false;
            for (const PartFeature& f : features)
                present = present || f.name == changed.name;
            if (!present) continue;
            if (first.empty()) first = PartAnswersAlong(fast);
            for (const RandomTool& tool : {change, changed.shape}) {
                SetTool(fast, changed.name, tool);
                if (!reference) continue;
                SetTool(whole, changed.name, tool);
                const RandomOutcome now = Compare(fast, whole, features, "changed to " + tool.Notation());
                if (now.kind == RandomOutcome::Fail) return now;
                // A reference skipped or held to the exact measure there serves no further.
                if (now.kind != RandomOutcome::Pass) o = now, reference = false;
            }
            const RandomOutcome back = SameAlong(fast, first, PartAnswersAlong(fast), "changed back");
            if (back.kind == RandomOutcome::Fail) return back;
        }
        return o;
    }

    long madeOnTool_ = 0; // parts checked with a round or bevel made on its tool
};

TEST_F(RandomParts, RoundsAmongRowsMakeThePartOfTheKernelsStepsAfterEachFeatureAndAChangeBack) {
    RandomCheck<PartCase, PartFeature>{
        [](uint64_t seed, int) { return VariedPart(seed); },
        [](const PartCase& c) -> const std::vector<PartFeature>& { return c.features; },
        [this](const PartCase& c, const std::vector<PartFeature>& some) { return CheckPart(c, some); },
        PartNotation,
        [](const PartCase& c) { return std::string(c.varied ? "varied part" : "part"); }}
        .Run("random parts", 3, RunSize("KV_RANDOM_PARTS", 12));
}

// Rounds and bevels that lie on their tool's faces alone are made on the tool, which the
// row then applies so changed.
TEST_F(RandomParts, RoundsOfAToolsOwnEdgesMakeThePartOfTheKernelsSteps) {
    RandomCheck<PartCase, PartFeature>{
        [](uint64_t seed, int) { return MakeToolRoundsPart(seed); },
        [](const PartCase& c) -> const std::vector<PartFeature>& { return c.features; },
        [this](const PartCase& c, const std::vector<PartFeature>& some) { return CheckPart(c, some); },
        PartNotation,
        [](const PartCase&) { return std::string("part"); }}
        .Run("random tools with their rounds", 5, RunSize("KV_RANDOM_TOOL_ROUNDS", 16));
    // Cases run in child processes count there.
    if (RunSize("KV_RANDOM_ISOLATE", 0) != 0) return;
    std::cout << "random tools with their rounds: " << madeOnTool_ << " parts with a step made on its tool\n";
    EXPECT_GT(madeOnTool_, 0);
}

} // namespace
