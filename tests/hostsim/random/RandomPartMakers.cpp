#include "RandomPartMakers.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <tuple>

#include "hostsim/HsText.h"

bool Through(const RandomTool& t) {
    return !t.adds && t.Z0() <= 0 && t.Z1() >= kSide;
}

RandomTool AsExtruded(const RandomTool& t) {
    if (!Through(t)) return t;
    // Below every tool drawn (none reaches past 10 mm under the block).
    constexpr double kBelowAll = -10 * kSide;
    RandomTool through = t;
    through.v[through.box ? 2 : 3] = std::min(t.Z0(), kBelowAll);
    return through;
}

double HalfNarrowest(const RandomTool& t) {
    const double high = std::min(t.Z1(), kSide + 10) - std::max(t.Z0(), t.adds ? kSide : 0.0);
    return std::min(t.box ? std::min(t.v[3] - t.v[0], t.v[4] - t.v[1]) / 2 : t.v[2], high);
}

std::string PartNotation(const PartCase& c, const std::vector<PartFeature>& features) {
    std::ostringstream s;
    s << "block 80x10x10" << (c.types ? " (tools as extrusions)" : "") << ":";
    for (const PartFeature& f : features) {
        s << ' ' << HsNarrow(f.name) << ' ';
        if (f.tool)
            s << f.shape.Notation();
        else if (f.shell)
            s << "shell " << f.size << " less the face at (" << f.at[0] << ',' << f.at[1] << ',' << f.at[2] << ')';
        else
            s << (f.fillet ? "r" : "d") << f.size << " at (" << f.at[0] << ',' << f.at[1] << ',' << f.at[2]
              << ')';
        if (!f.tool && f.beside) s << " beside (" << f.on[0] << ',' << f.on[1] << ',' << f.on[2] << ')';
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

namespace {

// A tool in cell `cell` of 10 mm along the block: holes, pockets, slots, studs, voids,
// additions flush with a side or as tall as the block, on the half-millimetre grid.
RandomTool PartTool(RandomSource& r, int cell, const std::vector<PartFeature>& before) {
    const double x = 10.0 * cell + r.Grid(1, 9), y = r.Grid(1, 9);
    const double radius = r.Pick(std::vector<double>{0.25, 0.5, 1, 1.5, 2});
    // A call's draws are statements of their own (the order of its arguments is the
    // compiler's), last argument first.
    switch (r.Below(9)) {
    case 0:
        return RandomTool::Cylinder(x, y, radius, -10, 20, false); // through hole
    case 1:
        return RandomTool::Cylinder(x, y, radius, r.Pick(std::vector<double>{5, 7}), 10, false); // blind hole
    case 2: { // pocket, maybe open at the back
        const double y1 = std::min(y + r.Grid(0.5, 4), 10.0), x1 = x + r.Grid(0.5, 4);
        return RandomTool::Box(x, y, r.Grid(5, 9), x1, y1, 10, false);
    }
    case 3:
        return RandomTool::Box(x, -10, -10, x + r.Grid(0.5, 2), 20, 20, false); // slot through
    case 4:
        return RandomTool::Cylinder(x, y, radius, 10, 10 + r.Grid(0.5, 3), true); // stud on the top
    case 5:
        return RandomTool::Box(x, y, 0, x + 1, y + 2, 10, true); // as tall as the block
    case 6: { // flush with the back
        const double z1 = r.Grid(5, 7), x1 = x + r.Grid(0.5, 2);
        return RandomTool::Box(x, r.Grid(1, 8), 4, x1, 10, z1, true);
    }
    case 7:
        return RandomTool::Cylinder(x, y, 0.25, 5, 6, false); // closed void
    default:
        // On the wall of a tool before: a hole on a slot's wall, a stud beside a stud.
        for (auto f = before.rbegin(); f != before.rend(); ++f) {
            if (!f->tool) continue;
            const RandomTool& t = f->shape;
            const double wall = t.box ? t.v[0] : t.v[0] + t.v[2];
            const bool adds = r.Chance(0.3);
            const double z1 = r.Chance(0.5) ? 10 : 20, z0 = r.Chance(0.5) ? 0 : -10, y = r.Grid(2, 8);
            return RandomTool::Cylinder(wall + radius * (r.Chance(0.5) ? 1 : 0), y, radius, z0, z1, adds);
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

bool OnBlockEdge(const double at[3]) {
    return (at[1] == 0 || at[1] == kSide) && (at[2] == 0 || at[2] == kSide);
}

// Whether an edge feature before took the edge through the point: the same edge of the
// block, or the very point on a tool's edge. That edge is gone then, and the point lies
// as near to the two edges the blend left (which one is meant is anybody's guess).
bool Taken(const std::vector<PartFeature>& before, const double at[3]) {
    for (const PartFeature& f : before) {
        if (f.tool) continue;
        if (OnBlockEdge(at) && OnBlockEdge(f.at) ? f.at[1] == at[1] && f.at[2] == at[2]
                                                 : std::equal(at, at + 3, f.at))
            return true;
    }
    return false;
}

// The first of the block's four edges along x, from the one the point is on, that no edge
// feature before took (the point kept where all are).
void OnFreeBlockEdge(const std::vector<PartFeature>& before, double at[3]) {
    const double y = at[1], z = at[2];
    for (int k = 0; k < 4; ++k) {
        at[1] = (k & 1) ? kSide - y : y, at[2] = (k & 2) ? kSide - z : z;
        if (!Taken(before, at)) return;
    }
    at[1] = y, at[2] = z;
}

// A point on an edge of the block or of a tool before, away from its ends (where edges
// meet, the nearest one is any of them) and off edges blended before: the edge nearest
// to it is rounded.
void EdgePoint(RandomSource& r, const std::vector<PartFeature>& before, double at[3]) {
    std::vector<const RandomTool*> tools;
    for (const PartFeature& f : before)
        if (f.tool) tools.push_back(&f.shape);
    if (tools.empty() || r.Chance(0.3)) {
        at[0] = r.Grid(0.5, kLength - 0.5), at[1] = r.Chance(0.5) ? 0 : kSide,
        at[2] = r.Chance(0.5) ? 0 : kSide;
        OnFreeBlockEdge(before, at);
        return;
    }
    const RandomTool& t = *r.Pick(tools);
    const double top = std::min(std::max(t.box ? t.v[5] : t.v[4], 0.0), kSide);
    if (t.box)
        OnBoxEdge(t, std::max(t.v[1], 0.0), std::min(t.v[4], kSide), top, at);
    else
        OnRim(t, r.Chance(0.7) ? top : std::max(t.v[3], 0.0), at);
    if (Taken(before, at)) {
        at[0] = std::clamp(at[0], 0.5, kLength - 0.5), at[1] = 0, at[2] = kSide;
        OnFreeBlockEdge(before, at);
    }
}

// A round or bevel of the edge nearest to at.
PartFeature EdgeFeature(RandomSource& r, double size, const double at[3], int& edges) {
    PartFeature f;
    f.tool = false;
    f.fillet = r.Chance(0.6);
    f.size = size;
    std::copy(at, at + 3, f.at);
    std::copy(at, at + 3, f.on);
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
    const PartFeature blend = EdgeFeature(r, size, at, edges);
    if (Taken(c.features, at))
        --edges; // that edge was blended before: the hole alone
    else
        c.features.push_back(blend);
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
            std::copy(f.at, f.at + 3, f.on);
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
    PointsBeside(seed, c);
    return c;
}

} // namespace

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

namespace {

// A tool for the part of tools and their own rounds: studs on the top (some beside or
// over a stud before), blind holes and pockets from the top, through holes.
RandomTool StudOrPocket(RandomSource& r, const std::vector<PartFeature>& before) {
    double x = r.Grid(1, kLength - 5), y = r.Grid(1, 7);
    const double radius = r.Pick(std::vector<double>{0.5, 1, 1.5}), high = r.Grid(1, 3);
    if (!before.empty() && r.Chance(0.25)) {
        const RandomTool& t = before.back().tool ? before.back().shape : before.front().shape;
        x = t.v[0] + r.Grid(0, 2), y = t.v[1]; // beside, flush with or over the one before
    }
    // A box's far corner drawn y first, as PartTool draws.
    const auto farCorner = [&r, x, y] {
        const double y1 = std::min(y + r.Grid(1, 3), kSide);
        return std::pair{x + r.Grid(1, 3), y1};
    };
    switch (r.Below(5)) {
    case 0: {
        const auto [x1, y1] = farCorner();
        return RandomTool::Box(x, y, kSide, x1, y1, kSide + high, true);
    }
    case 1:
        return RandomTool::Cylinder(x + radius, y + radius, radius, kSide, kSide + high, true);
    case 2: {
        const auto [x1, y1] = farCorner();
        return RandomTool::Box(x, y, kSide - high, x1, y1, kSide, false);
    }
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

// A hole whose rim is rounded (or bevelled) near a neighbour: a hole just before it or the
// block's front or back face, about the blend's size away, so that its band reaches the
// neighbour, stops just short of it or lies clear of it. Drawn from a stream of its own.
void RimNearNeighbour(uint64_t seed, PartCase& c, int tools, int edges) {
    RandomSource r(seed ^ 0x72696d6e65617200ull);
    if (!r.Chance(0.4)) return;
    const double radius = r.Pick(std::vector<double>{0.5, 1}), size = r.Pick(std::vector<double>{0.2, 0.3, 0.5});
    const double gap = size * r.Pick(std::vector<double>{0.5, 1.0, 1.5, 3.0});
    const bool through = r.Chance(0.6);
    const double z0 = through ? -10 : kSide - r.Grid(1, 3);
    double x = r.Grid(3, kLength - 6), y = 5.0;
    if (r.Chance(0.5)) {
        const double other = r.Pick(std::vector<double>{0.5, 1});
        PartFeature neighbour;
        neighbour.shape = RandomTool::Cylinder(x, y, other, r.Chance(0.5) ? -10 : z0, 20, false);
        neighbour.name = L"T" + std::to_wstring(++tools);
        c.features.push_back(neighbour);
        x += other + radius + gap;
    } else {
        y = r.Chance(0.5) ? radius + gap : kSide - radius - gap;
    }
    PartFeature hole;
    hole.shape = RandomTool::Cylinder(x, y, radius, z0, 20, false);
    hole.name = L"T" + std::to_wstring(++tools);
    c.features.push_back(hole);
    double at[3];
    OnRim(hole.shape, kSide, at);
    c.features.push_back(EdgeFeature(r, size, at, edges));
}

// The last numbers the part has given its tools and its rounds and bevels (some drawn
// are left out, so not their counts).
std::pair<int, int> NamesGiven(const PartCase& c) {
    std::pair<int, int> last{0, 0};
    for (const PartFeature& f : c.features) {
        const size_t digits = f.name.find_first_of(L"0123456789");
        const int n = digits == std::wstring::npos ? 0 : std::stoi(f.name.substr(digits));
        int& given = f.tool ? last.first : last.second;
        given = std::max(given, n);
    }
    return last;
}

// A pocket, then a stud beside it whose foot edge facing the pocket is rounded, the band
// ending a little short of the pocket's rim: by about a blend's tolerance (a tenth of a
// thousandth of the block's unit), or by more. Drawn from a stream of its own.
void BandShortOfRim(uint64_t seed, PartCase& c) {
    RandomSource r(seed ^ 0x62616e6473686f00ull);
    if (!r.Chance(0.3)) return;
    auto [tools, edges] = NamesGiven(c);
    const double size = r.Pick(std::vector<double>{0.5, 0.9});
    const double gap = r.Pick(std::vector<double>{0.00005, 0.0001, 0.0002, 0.15});
    const double x = r.Grid(3, kLength - 12), y = r.Grid(1, 4), wide = r.Grid(2, 5);
    PartFeature pocket, stud;
    const double pocketLength = r.Grid(2, 4), pocketDepth = r.Grid(1, 3);
    pocket.shape = RandomTool::Box(x, y, kSide - pocketDepth, x + pocketLength, y + wide, kSide, false);
    pocket.name = L"T" + std::to_wstring(++tools);
    const double foot = pocket.shape.v[3] + size + gap;
    const double studHeight = r.Grid(1, 3), studLength = r.Grid(2, 4);
    stud.shape = RandomTool::Box(foot, y, kSide, foot + studLength, y + wide, kSide + studHeight, true);
    stud.name = L"T" + std::to_wstring(++tools);
    c.features.push_back(pocket);
    c.features.push_back(stud);
    double at[3];
    FootEdgePoint(stud.shape, at);
    PartFeature round = EdgeFeature(r, size, at, edges);
    round.fillet = true;
    round.name = L"Fillet" + std::to_wstring(edges);
    c.features.push_back(round);
}

// A post tangent to the block's end x = 0 along a line (its seam), then a box holding part
// of the block whose face in that plane holds the line too (both touch the post there).
// Drawn from a stream of its own.
void PostsTouchingAlongLines(uint64_t seed, PartCase& c) {
    RandomSource r(seed ^ 0x746f756368657300ull);
    if (!r.Chance(0.25)) return;
    int tools = NamesGiven(c).first;
    const double radius = r.Pick(std::vector<double>{1, 2, 4}), y = r.Grid(2, 8), z0 = r.Grid(1, 4);
    PartFeature post, box;
    post.shape = RandomTool::Cylinder(-radius, y, radius, z0, kSide + r.Grid(0, 3), true);
    post.name = L"T" + std::to_wstring(++tools);
    const double high = r.Grid(0.5, 2), above = r.Grid(1, 6), reach = r.Grid(1, 5), below = r.Grid(1, 6);
    box.shape = RandomTool::Box(0, y - below, -1, reach, y + above, z0 + high, true);
    box.name = L"T" + std::to_wstring(++tools);
    c.features.push_back(post);
    c.features.push_back(box);
}

} // namespace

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
    RimNearNeighbour(seed, c, tools, edges);
    BandShortOfRim(seed, c);
    PostsTouchingAlongLines(seed, c);
    PointsBeside(seed, c);
    DepthUnderOwnBlend(seed, c);
    return c;
}
