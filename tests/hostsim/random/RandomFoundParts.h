// Parts the random check once found failing, shrunk to the features that still showed it,
// kept as rows the check runs on every build.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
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

// The features of a found part, as the rows spell them.
namespace FoundFeatures {

inline PartFeature tool(const wchar_t* name, const RandomTool& t) {
    PartFeature f;
    f.shape = t, f.name = name;
    return f;
}

inline PartFeature blend(const wchar_t* name, double size, std::vector<double> at, std::vector<double> on) {
    PartFeature f;
    f.tool = false, f.fillet = true, f.size = size, f.name = name, f.beside = !on.empty();
    std::copy_n(at.begin(), 3, f.at);
    if (f.beside) std::copy_n(on.begin(), 3, f.on);
    return f;
}

inline PartFeature bevel(const wchar_t* name, double size, std::vector<double> at, std::vector<double> on = {}) {
    PartFeature f = blend(name, size, std::move(at), std::move(on));
    f.fillet = false;
    return f;
}

inline PartFeature shell(double thickness, std::vector<double> at) {
    PartFeature f;
    f.tool = false, f.shell = true, f.size = thickness, f.name = L"Shell1";
    std::copy_n(at.begin(), 3, f.at);
    return f;
}

} // namespace FoundFeatures

// Each is checked like a random case, and passes or is held or skipped.
std::vector<FoundPart> FoundParts();
// Checked so too: where the kernel's cut or its split of the body for a removal goes wrong.
std::vector<FoundPart> FoundPartsOfCuts();
// Checked so too: where the part kept what a step made or failed across a change or a
// rollback (a tool changed into the reach of a round or bevel after it, which must then run
// again as the part opened so makes it).
std::vector<FoundPart> FoundPartsKept();
// Each is held to a better measure than the kernel's steps as they are, as its comment says
// (those steps with the cylinders' seams turned, or with each blend as its band).
std::vector<FoundPart> FoundPartsHeld();
