#include "KernelStepsTurned.h"

#include "hostsim/rebuild/HsSeamJoined.h"
#include "hostsim/rebuild/HsSeamTurned.h"

namespace {

// As the host turns a seam: one radian, off every grid line of the tools.
constexpr double kRowSeamTurn = 1.0;

} // namespace

bool SeamOnLineOfTouch(const TopoDS_Shape& base, const std::vector<TopoDS_Shape>& tools) {
    for (size_t i = 0; i < tools.size(); ++i) {
        if (HsSeamOnBoundary(tools[i], base)) return true;
        for (size_t j = 0; j < tools.size(); ++j)
            if (j != i && HsSeamOnBoundary(tools[i], tools[j])) return true;
    }
    return false;
}

bool ApplyTurned(KernelSteps& steps, const std::vector<RandomTool>& specs, const std::vector<std::wstring>& names,
                 double scale) {
    std::vector<TopoDS_Shape> turned;
    for (size_t i = 0; i < specs.size(); ++i) {
        const TopoDS_Shape tool = specs[i].Shape(scale, kRowSeamTurn);
        if (!specs[i].box) turned.push_back(tool);
        if (!steps.Apply(tool, specs[i].adds, names[i])) return false;
    }
    return HsSeamJoined(steps.history, turned, L"");
}
