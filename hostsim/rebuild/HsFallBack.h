// The ways a row or a step tried before the one that made it, each with why it was
// refused, in the order tried: a row by faces, by pieces, by the kernel, one by one
// (HsRowAll), the row's features each alone where no way made it (HsBrepPartGeometry's
// Make); a step near what it names, near a wider region, on the whole shape
// (HsBrepPartGeometry). The way and reason texts are fixed, for tests and benchmarks to
// read; each record names the feature it was refused on and, where one tool of a row
// decided it, that tool.
//
//   HsFallBacks tried;
//   HsRowAll(history, row, nullptr, &way, nullptr, &tried);
//   for (const HsRefusedWay& r : tried) std::printf("%s: %s (%ls)\n", r.way, r.reason, r.feature.c_str());
#pragma once

#include <string>
#include <vector>

struct HsRefusedWay {
    const char* way;
    const char* reason;
    // A row's: the feature of the tool that decided it, else of the row's last tool (the
    // feature whose state the row makes); a step's: its own.
    std::wstring feature = {};
    // The index in the row of the tool that decided it; -1 where no one tool did.
    int tool = -1;
};

using HsFallBacks = std::vector<HsRefusedWay>;
