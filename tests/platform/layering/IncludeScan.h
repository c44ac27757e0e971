// Reads the includes of a source tree and holds them against an IncludeTable. Paths
// are relative to the tree's root, with '/'.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "IncludeTable.h"

namespace kvlayering {

struct IncludeLine {
    std::string file; // the including file
    int line = 0;
    bool quoted = false; // "name" rather than <name>
    std::string name;    // as written
};

// Every #include of the sources and headers below the given folders of root, in path order.
std::vector<IncludeLine> ReadIncludes(const std::filesystem::path& root, const std::vector<std::string>& folders);

// The tree file an include names: a quoted name next to its includer first, then below
// the folders the build puts on the include path (the root, platform/, src/). Empty for
// a name outside the tree, such as the standard library's or the kernel's.
std::string ResolveInclude(const std::filesystem::path& root, const IncludeLine& include);

// One text per include the table does not allow, "file:line: what and why", for the
// files below the given folders.
std::vector<std::string> CheckIncludes(const std::filesystem::path& root, const IncludeTable& table,
                                       const std::vector<std::string>& folders);

} // namespace kvlayering
