// Shared set-up of the Windows substitute tests: a temporary folder per test and
// environment variables restored afterwards.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace wintest {

// A fresh folder, removed with its content at the end of the scope.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp overwrites the six X characters in place, so it needs a writable,
        // null-terminated copy of the pattern.
        std::string pattern = (std::filesystem::temp_directory_path() / "kvwin-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (!mkdtemp(buffer.data())) throw std::runtime_error("mkdtemp failed");
        path_ = buffer.data();
    }
    ~TempFolder() {
        // The error_code overloads report failure through this object, so the destructor does not
        // throw on a failed clean-up.
        std::error_code ignored;
        // A test may have taken rights away from the folder. Without write permission its entries
        // could not be deleted, so the owner's rights come back first.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            names.push_back(entry.path().filename().string());
        // directory_iterator gives no fixed order; sorting lets a test compare the whole list.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string path_;
};

// Sets (or, with nullopt, unsets) a variable for the scope.
class EnvScope {
public:
    EnvScope(const char* name, const std::optional<std::string>& value) : name_(name) {
        // Copied at once, because setenv may invalidate the pointer from getenv. An empty optional
        // means the variable was unset, which differs from being set to an empty string.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~EnvScope() {
        if (old_)
            setenv(name_.c_str(), old_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }

private:
    std::string name_;
    std::optional<std::string> old_;
};

// Binary mode keeps line endings as stored. A file that cannot be opened reads as an empty string.
inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

// Widens char by char without decoding, so just ASCII text keeps its meaning.
inline std::wstring Wide(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

} // namespace wintest
