#include "RandomPartMakers.h"

#include <algorithm>

namespace {

// A round (or bevel) of the edge through at, size in millimetres.
PartFeature WallBlend(RandomSource& r, double size, double x, double y, double z, int& edges) {
    PartFeature f;
    f.tool = false;
    f.fillet = r.Chance(0.7);
    f.size = size;
    f.at[0] = x, f.at[1] = y, f.at[2] = z;
    std::copy(f.at, f.at + 3, f.on);
    f.name = (f.fillet ? L"Fillet" : L"Chamfer") + std::to_wstring(++edges);
    return f;
}

// Edges the shell leaves whole and the blends after it do not name: the bottom's along
// the block, the upright ones at its ends, the top's across its ends.
void BlendBeforeShell(RandomSource& r, PartCase& c, double thickness, int& edges) {
    const double size = thickness * r.Pick(std::vector<double>{0.3, 0.5, 0.9, 1.2});
    const double end = r.Chance(0.5) ? 0 : kLength, side = r.Chance(0.5) ? 0 : kSide;
    switch (r.Below(3)) {
    case 0:
        c.features.push_back(WallBlend(r, size, r.Grid(5, kLength - 5) + 0.25, side, 0, edges));
        break;
    case 1:
        c.features.push_back(WallBlend(r, size, end, side, 3.7, edges));
        break;
    default:
        c.features.push_back(WallBlend(r, size, end, 3.7, kSide, edges));
    }
}

// The top edges of a side wall the shell left, outer then inner (or one of them), their
// bands ending near each other on the wall's top; or the floor's inner edge along it.
void BlendsAfterShell(RandomSource& r, PartCase& c, double thickness, int& edges) {
    const bool back = r.Chance(0.5);
    const double outer = back ? kSide : 0, inner = back ? kSide - thickness : thickness;
    const double x = r.Grid(5, kLength - 5) + 0.25;
    if (r.Chance(0.2)) {
        c.features.push_back(WallBlend(r, thickness * r.Pick(std::vector<double>{0.2, 0.5, 1}), x, inner,
                                       thickness, edges));
        return;
    }
    const double gap = r.Pick(std::vector<double>{0.02, 0.05, 0.1, 0.3}) * thickness;
    const double first = thickness * r.Pick(std::vector<double>{0.3, 0.45, 0.5, 0.6});
    const double second = std::max(thickness - first - gap, 0.05 * thickness);
    const bool outerFirst = r.Chance(0.7), both = r.Chance(0.8);
    c.features.push_back(WallBlend(r, first, x, outerFirst ? outer : inner, kSide, edges));
    if (both) c.features.push_back(WallBlend(r, second, x, outerFirst ? inner : outer, kSide, edges));
}

} // namespace

PartCase MakeShellPart(uint64_t seed) {
    RandomSource r(seed ^ 0x5e11u);
    PartCase c;
    int edges = 0;
    const double thickness = r.Pick(std::vector<double>{0.5, 0.75, 1, 1.5, 2});
    for (int n = r.Below(3); n > 0; --n) {
        BlendBeforeShell(r, c, thickness, edges);
        // An edge drawn twice is gone the second time: the first alone.
        if (c.features.size() == 2 && std::equal(c.features[0].at, c.features[0].at + 3, c.features[1].at))
            c.features.pop_back();
    }
    PartFeature shell;
    shell.tool = false;
    shell.shell = true;
    shell.size = thickness;
    shell.at[0] = r.Grid(5, kLength - 5) + 0.25, shell.at[1] = kSide / 2, shell.at[2] = kSide;
    std::copy(shell.at, shell.at + 3, shell.on);
    shell.name = L"Shell1";
    c.features.push_back(shell);
    for (int n = 1 + r.Below(2); n > 0; --n)
        BlendsAfterShell(r, c, thickness, edges);
    return c;
}
