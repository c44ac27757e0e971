#include "KvsimTables.h"

#include <strings.h>

namespace {

const KvsimTypeEntry kTypes[] = {
    {"Boss", 0, 2804},          {"BossThin", 0, 2804},       {"Revolution", 0, 2806},
    {"RevolutionThin", 0, 2806}, {"Sweep", 0, 2921},          {"Blend", 0, 2923},
    {"Cut", 1, 2805},           {"CutThin", 1, 2805},        {"RevCut", 1, 2807},
    {"RevCutThin", 1, 2807},    {"SweepCut", 1, 2922},       {"BlendCut", 1, 2924},
    {"SketchHole", 2, 2797},    {"HoleWzd", 2, 2798},        {"Fillet", 2, 2799},
    {"VarFillet", 2, 2800},     {"Chamfer", 2, 2801},        {"Draft", 2, 2802},
    {"Rib", 2, 2803},           {"Dome", 2, 2808},           {"Shell", 2, 2900},
    {"Scale", 2, 2903},         {"LPattern", 3, 2885},       {"CirPattern", 3, 2884},
    {"CurvePattern", 3, 2974},  {"MirrorSolid", 3, 2870},    {"MirrorPattern", 3, 2870},
    {"TablePattern", 3, 2873},  {"SketchPattern", 3, 2879},
};

// Fillet dialog 321: the kind tree's second item is the constant radius, which enables
// the radius. Chamfer dialog 323: kind 1 angle and distance, 2 two distances. Simple
// hole 319 and extrude 325: end-condition entry 1 (blind) enables the depth.
const KvsimParamEntry kParams[] = {
    {"Fillet", "radius", 401, 399, KvsimPick::Tree, 658, 1},
    {"Chamfer", "distance", 159, 423, KvsimPick::Combo, 420, 2},
    {"Chamfer", "angle", 160, 391, KvsimPick::Combo, 420, 1},
    {"SketchHole", "diameter", 388, 391, KvsimPick::None, 0, 0},
    {"SketchHole", "depth", 159, 390, KvsimPick::Combo, 385, 1},
    {"Boss", "depth", 159, 390, KvsimPick::Combo, 385, 1},
    {"BossThin", "depth", 159, 390, KvsimPick::Combo, 385, 1},
    {"Cut", "depth", 159, 390, KvsimPick::Combo, 385, 1},
    {"CutThin", "depth", 159, 390, KvsimPick::Combo, 385, 1},
};

} // namespace

const KvsimTypeEntry* FindKvsimType(const std::string& hostType) {
    for (const KvsimTypeEntry& t : kTypes)
        if (strcasecmp(hostType.c_str(), t.hostType) == 0) return &t;
    return nullptr;
}

const KvsimParamEntry* FindKvsimParam(const std::string& hostType, const std::string& param) {
    for (const KvsimParamEntry& p : kParams)
        if (hostType == p.hostType && param == p.param) return &p;
    return nullptr;
}

std::vector<const KvsimParamEntry*> KvsimParams(const std::string& hostType) {
    std::vector<const KvsimParamEntry*> out;
    for (const KvsimParamEntry& p : kParams)
        if (hostType == p.hostType) out.push_back(&p);
    return out;
}

std::string KvsimParamNames(const std::string& hostType) {
    std::string names;
    for (const KvsimParamEntry& p : kParams)
        if (hostType == p.hostType) names += (names.empty() ? "" : ", ") + std::string(p.param);
    return names;
}

unsigned KvsimCompareText(const std::string& op) {
    return op == ">" ? 2857 : op == "=" ? 2859 : 2858;
}
