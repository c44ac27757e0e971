// Side archives from outside: whatever the archive holds, unpacking writes only under
// the destination and leaves no temporary file behind.
#include "FuzzSupport.h"

#include <string>

#include "addin/ZipSideArchive.h"

namespace fs = std::filesystem;

namespace {

CString Wide(const fs::path& path) {
    const std::string text = path.string();
    return CString(std::wstring(text.begin(), text.end()).c_str());
}

bool HasTemporaryFile(const fs::path& folder) {
    std::error_code ignored;
    for (fs::recursive_directory_iterator it(folder, ignored), end; it != end; it.increment(ignored))
        if (it->path().filename().string().find(".unzip-") != std::string::npos) return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The destination sits two levels down, so that an escape upwards lands in a folder
    // the harness watches.
    const fs::path root = fuzz::ScratchFolder();
    fuzz::EmptyFolder(root);
    const fs::path archive = root / "in.zip";
    const fs::path outer = root / "outer";
    const fs::path destination = outer / "dest";
    fs::create_directories(destination);
    fuzz::WriteFile(archive, data, size);

    UnzipToFolder(Wide(archive), Wide(destination));

    std::size_t besideRoot = 0, besideDestination = 0;
    for (const auto& entry : fs::directory_iterator(root)) {
        (void)entry;
        ++besideRoot;
    }
    for (const auto& entry : fs::directory_iterator(outer)) {
        (void)entry;
        ++besideDestination;
    }
    fuzz::Require(besideRoot == 2 && besideDestination == 1, "nothing is written outside the destination");
    fuzz::Require(!HasTemporaryFile(destination), "no temporary file is left behind");
    return 0;
}
