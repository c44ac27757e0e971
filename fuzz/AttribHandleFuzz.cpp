// Attribute values read back from host entities: only the exact text this run writes
// for a handle names that handle.
#include "FuzzSupport.h"

#include <string>

#include "MIL/KV/MDL/MILAttrib.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string mark = [] {
        std::string text = MILAttrib::HandleText(0);
        text.pop_back();
        return text;
    }();
    const std::string raw = fuzz::Text(data, size);
    for (const std::string& text : {raw, mark + raw}) {
        std::uint32_t handle = 0;
        if (MILAttrib::ReadHandle(text.c_str(), handle))
            fuzz::Require(MILAttrib::HandleText(handle) == text, "a handle is read only from its own text");
    }
    return 0;
}
