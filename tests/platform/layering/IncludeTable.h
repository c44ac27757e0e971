// The include directions the build keeps: which folder of the tree may include which
// folders and files. Read from a text of rows (include_directions.txt in this folder
// says its form); paths are relative to the source tree, with '/'.
//
//   IncludeTable table;
//   std::string error;
//   if (IncludeTable::Parse(text, table, error) && !table.Allows(table.RowOf(file), target)) ...
#pragma once

#include <istream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kvlayering {

class IncludeTable {
public:
    // Reads every row; false with the reason in error for a line it cannot read or a
    // row reference that names no row (table is then incomplete).
    static bool Parse(std::istream& text, IncludeTable& table, std::string& error);

    // The folder of the row a file falls under (the longest that holds it), or empty.
    std::string RowOf(const std::string& file) const;
    // Whether a file under the row may include the tree file target.
    bool Allows(const std::string& row, const std::string& target) const;
    // Whether a file under the row may include the kernel's headers.
    bool AllowsKernel(const std::string& row) const;
    // Whether this exact pair is let through as an exception to its row.
    bool Excepts(const std::string& file, const std::string& target) const;

private:
    bool AddLine(const std::string& line, std::string& error);
    bool ExpandReferences(std::string& error);

    std::map<std::string, std::vector<std::string>> items_; // by folder, '@' items expanded
    std::vector<std::string> lastFolders_;                  // the rows a continuation extends
    std::set<std::pair<std::string, std::string>> exceptions_;
};

} // namespace kvlayering
