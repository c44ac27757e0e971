// Parts the random check once found failing, shrunk to the features that still showed it,
// kept as rows the check runs on every build.
#pragma once

#include <string>
#include <vector>

#include "RandomPartMakers.h"

struct FoundPart {
    const char* name;
    bool types; // the tools as the host's extrusions
    std::vector<PartFeature> features;
    // Checked against the reference (none held or skipped): a step of the reference's
    // own fails there and is made again as the kernel's (KernelStepAgain.h).
    bool checked = false;
    int changed = -1; // the feature whose tool is changed to change and back, or none
    RandomTool change{};
    std::vector<std::wstring> failing = {}; // the features that fail in the host's part
};

// Each is checked like a random case, and passes or is held or skipped.
std::vector<FoundPart> FoundParts();
// Each is held to a better measure than the kernel's steps as they are, as its comment says
// (those steps with the cylinders' seams turned, or with each blend as its band).
std::vector<FoundPart> FoundPartsHeld();
