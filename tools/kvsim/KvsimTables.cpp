#include "KvsimTables.h"

#include <strings.h>

namespace {

// The extrude dialog's thin check box is 478, the revolve dialog's 180: each list finds
// either the solid or the thin features of its entry, as the box says.
const KvsimTypeEntry kTypes[] = {
    {"Boss", 0, 2804, 478, false},          {"BossThin", 0, 2804, 478, true},
    {"Revolution", 0, 2806, 180, false},    {"RevolutionThin", 0, 2806, 180, true},
    {"Sweep", 0, 2921},                     {"Blend", 0, 2923},
    {"Cut", 1, 2805, 478, false},           {"CutThin", 1, 2805, 478, true},
    {"RevCut", 1, 2807, 180, false},        {"RevCutThin", 1, 2807, 180, true},
    {"SweepCut", 1, 2922},                  {"BlendCut", 1, 2924},
    {"SketchHole", 2, 2797},                {"HoleWzd", 2, 2798, 0, false, nullptr, 6},
    {"Fillet", 2, 2799},                    {"VarFillet", 2, 2800},
    {"Chamfer", 2, 2801},                   {"Draft", 2, 2802},
    {"Rib", 2, 2803},                       {"Dome", 2, 2808},
    {"Shell", 2, 2900},                     {"Scale", 2, 2903},
    {"LPattern", 3, 2885},                  {"CirPattern", 3, 2884},
    {"CurvePattern", 3, 2974},              {"MirrorSolid", 3, 2870, 0, false, "MirrorPattern"},
    {"MirrorPattern", 3, 2870, 0, false, "MirrorSolid"}, {"TablePattern", 3, 2873},
    {"SketchPattern", 3, 2879},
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

// What a search without conditions sets beyond the parameters, where zero is a sound
// value that "above zero" would pass over: the value is asked to be below the most the
// edit takes. Wizard holes: the find sheet's all-holes page 353 reads its depth whatever
// the end condition (combo 470, entry 0 any), and a hole through all may have none
// (1000 m; model documents are in millimetres). Patterns: a model file cannot hold seed
// features, so a pattern may have no counted seeds (1000 seeds).
struct KvsimAnyEntry {
    KvsimParamEntry param;
    const char* op;
    const char* value;
};
const KvsimAnyEntry kAnyOnly[] = {
    {{"HoleWzd", "diameter", 159, 468, KvsimPick::Combo, 470, 0}, ">", "0"},
    {{"HoleWzd", "depth", 466, 469, KvsimPick::Combo, 470, 0}, "<", "1000000"},
    {{"LPattern", "seeds", 1007, 1006, KvsimPick::None, 0, 0}, "<", "1000"},
    {{"CirPattern", "seeds", 483, 481, KvsimPick::None, 0, 0}, "<", "1000"},
    {{"CurvePattern", "seeds", 609, 610, KvsimPick::None, 0, 0}, "<", "1000"},
    {{"SketchPattern", "seeds", 1007, 1006, KvsimPick::None, 0, 0}, "<", "1000"},
    {{"TablePattern", "seeds", 1007, 1006, KvsimPick::None, 0, 0}, "<", "1000"},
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

std::vector<KvsimCriterion> KvsimAnyCriteria(const std::string& hostType) {
    std::vector<KvsimCriterion> out;
    for (const KvsimParamEntry& p : kParams)
        if (hostType == p.hostType) out.push_back({&p, ">", "0"});
    for (const KvsimAnyEntry& a : kAnyOnly)
        if (hostType == a.param.hostType) out.push_back({&a.param, a.op, a.value});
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
