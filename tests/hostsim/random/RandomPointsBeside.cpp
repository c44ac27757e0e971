// Draws of the random parts that move what users name or change off the grid the makers
// place it on: points beside the edge a round or bevel names, and the depth of a tool
// under its own round or bevel changed.
#include <algorithm>
#include <cmath>
#include <vector>

#include "RandomPartMakers.h"

namespace {

// The faces beside an edge through a point: along each, the way across it away from the
// edge (u: the face level with the point, w: the upright one); whether the edge is convex
// (the air lies off both faces) or concave (the air lies between them); and how far along
// the faces the point may go before it comes near another edge (none: it stays).
struct EdgeSides {
    double u[3] = {}, w[3] = {};
    bool convex = true;
    double room = 0.0;
};

// One of the block's four edges along x.
EdgeSides BlockEdgeSides(const double at[3]) {
    EdgeSides s;
    s.u[1] = at[1] == 0 ? 1 : -1;
    s.w[2] = at[2] == 0 ? 1 : -1;
    s.room = kSide / 4;
    return s;
}

// An edge of the tool through at as the makers place points on a tool (on a box's side at
// x0, on a cylinder's rim): a stud's top edge, a stud's foot, a mouth on the block's top, a
// blind hole's or pocket's floor edge. Elsewhere (an edge inside the block, or not through
// the point) none.
EdgeSides ToolEdgeSides(const RandomTool& t, const double at[3]) {
    EdgeSides s;
    double in[3] = {1, 0, 0}; // across the edge into the tool's profile
    if (t.box) {
        if (at[0] != t.v[0] || at[1] < t.v[1] || at[1] > t.v[4]) return s;
    } else {
        const double dx = t.v[0] - at[0], dy = t.v[1] - at[1], n = std::hypot(dx, dy);
        if (std::fabs(n - t.v[2]) > 1e-9 * t.v[2]) return s;
        in[0] = dx / n, in[1] = dy / n;
    }
    const bool top = t.adds && at[2] == t.Z1() && t.Z1() > kSide;
    const bool foot = t.adds && at[2] == kSide && t.Z0() <= kSide && t.Z1() > kSide;
    const bool mouth = !t.adds && at[2] == kSide && t.Z1() >= kSide && t.Z0() < kSide;
    const bool floor = !t.adds && at[2] == t.Z0() && t.Z0() > 0 && t.Z0() < kSide;
    if (!top && !foot && !mouth && !floor) return s;
    // The level face is the tool's own (a top, a floor) inside its profile, else the
    // block's top outside it.
    const double level = top || floor ? 1 : -1;
    for (int k = 0; k < 3; ++k)
        s.u[k] = level * in[k];
    s.w[2] = top || mouth ? -1 : 1;
    s.convex = top || mouth;
    s.room = 0.8 * HalfNarrowest(t);
    return s;
}

// The sides of the edge through the point: the block's, or the last tool before the blend
// whose edge it lies on.
EdgeSides SidesAt(const std::vector<PartFeature>& features, size_t blend, const double at[3]) {
    if ((at[1] == 0 || at[1] == kSide) && (at[2] == 0 || at[2] == kSide)) return BlockEdgeSides(at);
    for (size_t i = blend; i-- > 0;) {
        if (!features[i].tool) continue;
        const EdgeSides s = ToolEdgeSides(features[i].shape, at);
        if (s.room > 0) return s;
    }
    return {};
}

// The point moved off its edge by d: into the air beside either face or off the edge
// between them (a convex edge), into the air between the faces (a concave one), or along
// either face.
void MoveOff(RandomSource& r, const EdgeSides& s, double d, double at[3]) {
    const int way = r.Below(s.convex ? 5 : 3);
    const bool alongFace = way >= (s.convex ? 3 : 1);
    double dir[3];
    for (int k = 0; k < 3; ++k) {
        const double between = (s.u[k] + s.w[k]) / std::sqrt(2.0);
        if (alongFace)
            dir[k] = way == (s.convex ? 3 : 1) ? s.u[k] : s.w[k];
        else if (!s.convex)
            dir[k] = between;
        else
            dir[k] = way == 0 ? -s.u[k] : way == 1 ? -s.w[k] : -between;
    }
    for (int k = 0; k < 3; ++k)
        at[k] += d * dir[k];
}

} // namespace

void PointsBeside(uint64_t seed, PartCase& c) {
    RandomSource r(seed ^ 0x6265736964650000ull);
    for (size_t i = 0; i < c.features.size(); ++i) {
        PartFeature& f = c.features[i];
        if (f.tool || !r.Chance(0.5)) continue;
        const EdgeSides s = SidesAt(c.features, i, f.at);
        const double drawn = r.Pick(std::vector<double>{0.01, 0.05, 0.1, 0.2, 0.3, 0.5});
        if (s.room <= 0) continue;
        std::copy(f.at, f.at + 3, f.on);
        MoveOff(r, s, std::min(drawn, s.room), f.at);
        f.beside = true;
    }
}

void DepthUnderOwnBlend(uint64_t seed, PartCase& c) {
    RandomSource r(seed ^ 0x6465707468000000ull);
    std::vector<size_t> blended; // tools whose next feature blends their own edge
    for (size_t i = 0; i + 1 < c.features.size(); ++i) {
        const PartFeature &t = c.features[i], &next = c.features[i + 1];
        if (t.tool && !next.tool && !Through(t.shape) && ToolEdgeSides(t.shape, next.on).room > 0)
            blended.push_back(i);
    }
    if (blended.empty() || !r.Chance(0.6)) return;
    const size_t index = blended[size_t(r.Below(int(blended.size())))];
    const double fraction = r.Pick(std::vector<double>{0.1, 0.25, 0.4});
    const bool lower = r.Chance(0.5);
    const RandomTool& t = c.features[index].shape;
    const double size = c.features[index + 1].size;
    // The far end: a stud's top, a pocket's or blind hole's floor; its height over the
    // block's top or its depth in it.
    const double high = t.adds ? t.Z1() - kSide : kSide - t.Z0();
    double changed = high * (lower ? 1 - fraction : 1 + fraction);
    // Not so low that the blend takes a face whole, nor a floor through the block.
    if (changed < size + 0.25 || (!t.adds && changed > kSide - 0.5)) changed = high * (lower ? 1 + fraction : 1 - fraction);
    if (changed < size + 0.25 || (!t.adds && changed > kSide - 0.5)) return;
    RandomTool to = t;
    (t.adds ? to.v[t.box ? 5 : 4] : to.v[t.box ? 2 : 3]) = t.adds ? kSide + changed : kSide - changed;
    c.moreChanges.emplace_back(int(index), to);
}
