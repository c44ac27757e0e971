/*
 * Finds the include lines in a source tree and words a refusal for each one that an IncludeTable
 * does not allow. CheckIncludes drives the work: ReadIncludes lists the files in sorted order and
 * reads their directives, then Refusal looks up the row, turns the name into a tree file with
 * ResolveInclude and asks the table. Resolution looks at the disk, so the result depends on which
 * files exist below root.
 */
#include "IncludeScan.h"

#include <algorithm>
#include <fstream>
#include <regex>

namespace kvlayering {

namespace fs = std::filesystem;

namespace {

bool IsSource(const fs::path& file) {
    static const std::vector<std::string> kinds = {".h", ".hpp", ".inl", ".c", ".cpp"};
    return std::find(kinds.begin(), kinds.end(), file.extension().string()) != kinds.end();
}

// The kernel's headers are the only ones of the tree's dependencies named .hxx.
bool IsKernelHeader(const std::string& name) {
    const std::string suffix = ".hxx";
    // The length is tested first because the subtraction would wrap around for a name shorter than
    // the suffix.
    return name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Works on the path text alone and yields '/' on every platform, the form in which the table's
// rows are written.
std::string TreePath(const fs::path& root, const fs::path& file) {
    return file.lexically_relative(root).generic_string();
}

std::vector<std::string> SourcesBelow(const fs::path& root, const std::vector<std::string>& folders) {
    std::vector<std::string> files;
    for (const std::string& folder : folders) {
        // The directory iterator would throw for a missing folder.
        if (!fs::is_directory(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder))
            if (entry.is_regular_file() && IsSource(entry.path())) files.push_back(TreePath(root, entry.path()));
    }
    // Directory iteration has no fixed order; sorting keeps the refusals in the same order on
    // every run.
    std::sort(files.begin(), files.end());
    return files;
}

void ReadFile(const fs::path& root, const std::string& file, std::vector<IncludeLine>& out) {
    // Group 1 is the opening quote or bracket and group 2 the name. The match is tied to the start
    // of the line, so an include behind "//" is not read.
    static const std::regex directive(R"(^\s*#\s*include\s*(["<])([^">]+)[">])");
    std::ifstream in(root / file);
    int number = 0;
    for (std::string text; std::getline(in, text);) {
        // Counted before the match, so that lines without an include still move the number on.
        ++number;
        std::smatch match;
        if (!std::regex_search(text, match, directive)) continue;
        out.push_back({file, number, match[1] == "\"", match[2]});
    }
}

std::string Refusal(const IncludeTable& table, const fs::path& root, const IncludeLine& include) {
    const std::string row = table.RowOf(include.file);
    if (row.empty()) return "falls under no row of the table";
    const std::string target = ResolveInclude(root, include);
    if (target.empty()) {
        // A name outside the tree is let through unless it is a kernel header and the row lacks
        // the kernel item.
        if (IsKernelHeader(include.name) && !table.AllowsKernel(row))
            return "includes the kernel's " + include.name + ", which the row of " + row + " does not allow";
        return "";
    }
    if (table.Allows(row, target) || table.Excepts(include.file, target)) return "";
    return "includes " + target + ", which the row of " + row + " does not allow";
}

} // namespace

std::vector<IncludeLine> ReadIncludes(const fs::path& root, const std::vector<std::string>& folders) {
    std::vector<IncludeLine> includes;
    for (const std::string& file : SourcesBelow(root, folders))
        ReadFile(root, file, includes);
    return includes;
}

std::string ResolveInclude(const fs::path& root, const IncludeLine& include) {
    std::vector<fs::path> candidates;
    if (include.quoted) candidates.push_back(fs::path(include.file).parent_path() / include.name);
    for (const char* base : {"", "platform", "src"})
        candidates.push_back(fs::path(base) / include.name);
    for (const fs::path& candidate : candidates) {
        // Removes "." and ".." steps: src/a/../b/Own.h becomes src/b/Own.h, which the table can
        // then match by its leading folders.
        const fs::path normal = candidate.lexically_normal();
        if (fs::is_regular_file(root / normal)) return normal.generic_string();
    }
    return "";
}

std::vector<std::string> CheckIncludes(const fs::path& root, const IncludeTable& table,
                                       const std::vector<std::string>& folders) {
    std::vector<std::string> refusals;
    for (const IncludeLine& include : ReadIncludes(root, folders)) {
        const std::string why = Refusal(table, root, include);
        if (!why.empty()) refusals.push_back(include.file + ":" + std::to_string(include.line) + ": " + why);
    }
    return refusals;
}

} // namespace kvlayering
