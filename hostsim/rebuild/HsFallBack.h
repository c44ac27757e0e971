// The ways a row or a step tried before the one that made it, each with why it was
// refused, in the order tried: a row by faces, by pieces, by the kernel, by steps
// (HsRowAll); a step near what it names, near a wider region, on the whole shape
// (HsBrepPartGeometry). The texts are fixed, for tests and benchmarks to read.
//
//   HsFallBacks tried;
//   HsRowAll(history, row, nullptr, &way, nullptr, &tried);
//   for (const HsRefusedWay& r : tried) std::printf("%s: %s\n", r.way, r.reason);
#pragma once

#include <vector>

struct HsRefusedWay {
    const char* way;
    const char* reason;
};

using HsFallBacks = std::vector<HsRefusedWay>;
