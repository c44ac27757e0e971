// The ways a row refused, noted where the caller asks for them.
#include <string>
#include <vector>

#include "hostsim/rebuild/HsBrepCutAllImpl.h"

namespace HsRowParts {

void Refuse(HsFallBacks* tried, const char* way, const char* reason, const std::vector<HsRowTool>& tools,
            int tool) {
    if (!tried) return;
    const HsRowTool* on = tool >= 0 ? &tools[size_t(tool)] : tools.empty() ? nullptr : &tools.back();
    tried->push_back({way, reason, on && on->feature ? *on->feature : std::wstring(), tool});
}

} // namespace HsRowParts
