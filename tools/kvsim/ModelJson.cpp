#include "ModelJson.h"

#include <algorithm>
#include <set>
#include <vector>

#include "ModelFile.h"

using nlohmann::json;

namespace {

// The deepest nesting of arrays and objects, strings skipped; stops counting past limit.
int NestingDepth(const std::string& bytes, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char ch : bytes) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (ch == '\\')
                escaped = true;
            else if (ch == '"')
                inString = false;
            continue;
        }
        if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) return deepest;
        } else if (ch == ']' || ch == '}') {
            --depth;
        }
    }
    return deepest;
}

// The library's position is the count of bytes read, the one at fault included.
std::string SyntaxError(const std::string& bytes, std::size_t position, const std::string& what) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < position && i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    // The library's own text after its prefix and after its own place, which it counts
    // in characters read rather than bytes.
    std::size_t from = what.find("column");
    from = from == std::string::npos ? what.find("] ") : what.find(": ", from);
    const std::string detail = from == std::string::npos ? "" : ": " + what.substr(from + 2);
    return "syntax error at line " + std::to_string(line) + ", column " + std::to_string(column) + detail;
}

// Builds the document as the library's parser does and keeps what that parser would
// lose: the place of an error it reports without one, and a key an object gives twice.
class CheckedBuilder {
public:
    CheckedBuilder(const std::string& bytes, json& root) : bytes_(bytes), dom_(root, false) {}

    bool null() { return Element() && dom_.null(); }
    bool boolean(bool v) { return Element() && dom_.boolean(v); }
    bool number_integer(json::number_integer_t v) { return Element() && dom_.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return Element() && dom_.number_unsigned(v); }
    bool number_float(json::number_float_t v, const std::string& text) {
        return Element() && dom_.number_float(v, text);
    }
    bool string(std::string& v) { return Element() && dom_.string(v); }
    bool binary(json::binary_t& v) { return Element() && dom_.binary(v); }
    bool start_object(std::size_t size) {
        Element();
        open_.push_back({true, {}, {}, 0});
        return dom_.start_object(size);
    }
    bool key(std::string& key) {
        Open& object = open_.back();
        if (!object.keys.insert(key).second) {
            reason_ = Place() + ": the key \"" + key + "\" is given twice";
            return false;
        }
        object.key = key;
        return dom_.key(key);
    }
    bool end_object() {
        open_.pop_back();
        return dom_.end_object();
    }
    bool start_array(std::size_t size) {
        Element();
        open_.push_back({false, {}, {}, 0});
        return dom_.start_array(size);
    }
    bool end_array() {
        open_.pop_back();
        return dom_.end_array();
    }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) {
        // A number out of range is reported once read whole; its place is where it begins.
        if (e.id == kNumberOverflow && !token.empty() && position >= token.size()) position -= token.size() - 1;
        reason_ = SyntaxError(bytes_, position, e.what());
        return false;
    }

    const std::string& Reason() const { return reason_; }

private:
    // An open object or list: the keys given so far, or how many items began.
    struct Open {
        bool object;
        std::set<std::string> keys;
        std::string key;
        std::size_t items;
    };

    // The library's error number for a number beyond a double's range.
    static constexpr int kNumberOverflow = 406;

    bool Element() {
        if (!open_.empty() && !open_.back().object) ++open_.back().items;
        return true;
    }
    // The innermost open object, named as the reader names places.
    std::string Place() const {
        std::string place;
        for (std::size_t i = 0; i + 1 < open_.size(); ++i)
            place += open_[i].object ? (place.empty() ? "" : ".") + open_[i].key
                                     : "[" + std::to_string(open_[i].items - 1) + "]";
        return place.empty() ? "the file" : place;
    }

    const std::string& bytes_;
    nlohmann::detail::json_sax_dom_parser<json> dom_;
    std::vector<Open> open_;
    std::string reason_;
};

} // namespace

bool ParseModelJson(const std::string& bytes, json& root, std::string& reason) {
    if (bytes.size() > kModelFileMaxBytes) {
        reason = "the file is larger than 16 MiB";
        return false;
    }
    if (NestingDepth(bytes, kModelFileMaxDepth) > kModelFileMaxDepth) {
        reason = "lists and objects nest deeper than the format has (" + std::to_string(kModelFileMaxDepth) + ")";
        return false;
    }
    CheckedBuilder builder(bytes, root);
    if (json::sax_parse(bytes, &builder)) return true;
    reason = builder.Reason();
    return false;
}
