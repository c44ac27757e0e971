// Rows the random check once found failing, shrunk to the tools that still showed it,
// kept as rows the check runs on every build.
#pragma once

#include <vector>

#include "RandomTools.h"

struct RowCase {
    const char* kind;
    RandomTool base; // the body the row starts from, an addition
    std::vector<RandomTool> tools;
    bool varied = false; // some tools varied off the grid (VariedRow)
};

// Each passes or is held to the exact measure, as its comment says.
std::vector<RowCase> FoundRows();
// Each is held to the exact measure (not passed over), as its comment says.
std::vector<RowCase> FoundRowsHeld();
