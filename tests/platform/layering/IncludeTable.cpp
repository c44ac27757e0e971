/*
 * Parses the rows of include directions into lists of items per folder and answers what a row
 * allows. Parse feeds each line to AddLine, which files it as a row, a continuation or an
 * exception, and then ExpandReferences replaces the '@' items. The queries expect a table whose
 * Parse succeeded, since they do not follow references themselves. Where several folders or items
 * hold a path, the longest decides.
 */
#include "IncludeTable.h"

#include <sstream>

namespace kvlayering {

namespace {

// Stands among a row's items like a path, but it is AllowsKernel that looks for it.
const char kKernel[] = "OCCT";

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

bool StartsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

// A folder item holds everything below it; a file item only itself.
bool Holds(const std::string& item, const std::string& path) {
    // The closing '/' keeps src/a/ from holding src/ab.h.
    if (!item.empty() && item.back() == '/') return StartsWith(path, item);
    return item == path;
}

} // namespace

bool IncludeTable::Parse(std::istream& text, IncludeTable& table, std::string& error) {
    // Starts from an empty table, so rows of an earlier parse cannot mix in.
    table = IncludeTable();
    int number = 0;
    for (std::string line; std::getline(text, line);) {
        ++number;
        if (table.AddLine(line, error)) continue;
        error = "line " + std::to_string(number) + ": " + error;
        return false;
    }
    // Expanded only after the last line, once each row has its continuations; a reference may
    // therefore also name a row further down.
    return table.ExpandReferences(error);
}

bool IncludeTable::AddLine(const std::string& line, std::string& error) {
    const std::vector<std::string> words = Words(line);
    // Blank and comment lines leave lastFolders_ alone, so a row can be continued after them. Past
    // this point the line has at least one character.
    if (words.empty() || words.front()[0] == '#') return true;
    if (line[0] == ' ' || line[0] == '\t') {
        if (lastFolders_.empty()) {
            error = "a continuation with no row above";
            return false;
        }
        for (const std::string& folder : lastFolders_)
            items_[folder].insert(items_[folder].end(), words.begin(), words.end());
        return true;
    }
    const size_t colon = line.find(':');
    if (colon == std::string::npos) {
        error = "no ':' between the folders and what they may include";
        return false;
    }
    const std::vector<std::string> left = Words(line.substr(0, colon));
    const std::vector<std::string> right = Words(line.substr(colon + 1));
    if (!left.empty() && left.front() == "except") {
        if (left.size() != 2 || right.size() != 1) {
            error = "an exception names one file and one include";
            return false;
        }
        exceptions_.emplace(left[1], right[0]);
        // Without this, an indented line after an exception would extend the row above it.
        lastFolders_.clear();
        return true;
    }
    lastFolders_.clear();
    for (const std::string& folder : left) {
        // A folder may have one row only; a second one would replace the items of the first.
        if (folder.back() != '/' || items_.count(folder)) {
            error = "'" + folder + "' is not a new folder ending in '/'";
            return false;
        }
        items_[folder] = right;
        lastFolders_.push_back(folder);
    }
    return true;
}

// Replaces "@folder" by that row's items, rows referring to rows above them.
bool IncludeTable::ExpandReferences(std::string& error) {
    // A chain of references gets shorter with each pass, so a table of n rows without a circle is
    // done within n + 1 passes, the last of which finds nothing left. With a/ naming @b/, b/
    // naming @c/ and c/ naming platform/, pass 0 turns a/ into @c/, pass 1 into platform/, and
    // pass 2 returns true.
    for (size_t pass = 0; pass <= items_.size(); ++pass) {
        bool left = false;
        for (auto& [folder, items] : items_) {
            std::vector<std::string> expanded;
            for (const std::string& item : items) {
                if (item[0] != '@') {
                    expanded.push_back(item);
                    continue;
                }
                auto other = items_.find(item.substr(1));
                if (other == items_.end()) {
                    error = "row " + folder + " refers to " + item + ", which is no row";
                    return false;
                }
                expanded.insert(expanded.end(), other->second.begin(), other->second.end());
                left = true;
            }
            // Replaced only after the loop, because a row that refers to itself is still being
            // read until then.
            items = expanded;
        }
        if (!left) return true;
    }
    error = "rows refer to each other in a circle";
    return false;
}

std::string IncludeTable::RowOf(const std::string& file) const {
    std::string row;
    for (const auto& entry : items_)
        if (StartsWith(file, entry.first) && entry.first.size() > row.size()) row = entry.first;
    return row;
}

bool IncludeTable::Allows(const std::string& row, const std::string& target) const {
    auto found = items_.find(row);
    if (found == items_.end()) return false;
    std::string best;
    bool allowed = false;
    for (const std::string& item : found->second) {
        // The '!' is taken off before matching and measuring. For hostsim/fixtures/X.h the item
        // hostsim/ (8 characters) allows, then !hostsim/fixtures/ (17) overrules it; the order of
        // the items makes no difference.
        const bool refused = item[0] == '!';
        const std::string path = refused ? item.substr(1) : item;
        if (!Holds(path, target) || path.size() <= best.size()) continue;
        best = path;
        allowed = !refused;
    }
    return allowed;
}

bool IncludeTable::AllowsKernel(const std::string& row) const {
    auto found = items_.find(row);
    if (found == items_.end()) return false;
    for (const std::string& item : found->second)
        if (item == kKernel) return true;
    return false;
}

bool IncludeTable::Excepts(const std::string& file, const std::string& target) const {
    // Both paths must match exactly; an exception never covers a folder.
    return exceptions_.count({file, target}) != 0;
}

} // namespace kvlayering
