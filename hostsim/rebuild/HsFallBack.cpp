// The ways a row refused, noted where the caller asks for them.
#include "hostsim/rebuild/HsBrepCutAllImpl.h"

namespace HsRowParts {

void Refuse(HsFallBacks* tried, const char* way, const char* reason) {
    if (tried) tried->push_back({way, reason});
}

} // namespace HsRowParts
