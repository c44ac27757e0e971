// The command-line host's model files: any bytes are read or refused with a reason,
// and a description that was read writes out and reads back equal.
#include "FuzzSupport.h"

#include "ModelFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    ModelDescription model;
    std::string reason;
    if (!ReadModelFile(bytes, model, reason)) {
        if (reason.empty()) std::abort();
        return 0;
    }
    ModelDescription again;
    if (!ReadModelFile(WriteModelFile(model), again, reason) || !(again == model)) std::abort();
    return 0;
}
