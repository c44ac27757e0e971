// The current user's registry over one store file (see RegistryStore.h).
#include "win/RegistryStore.h"
#include "win/kvwin.h"
#include "win/WinText.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwctype>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
// Keeps a registry tree in one text file and serves the Reg calls from it. Each call that touches
// keys or values takes registryMutex, builds a Call that resolves the handle and reads the whole
// file into a Store, works on that copy and, if it changed something, writes the whole file back.
// No key data is held between calls, so a change whose save fails is simply dropped with the copy.
// An open handle is just a folded path and an access mask, looked up afresh on each use.
const char* const fileHeader = "KVREGISTRY 1";

// The map key in RegKey is the folded name, so lookups ignore case while the first spelling
// survives in the name field. An empty name is a valid one: a null value name is treated the same
// way.
struct RegValue {
    std::wstring name; // as first written
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

struct RegKey {
    std::wstring path;                       // as first created
    std::map<std::wstring, RegValue> values; // by folded name
};

// Keys by folded path; the root is the empty path and always exists.
struct Store {
    // The ordering matters: RegDeleteKeyW finds children with lower_bound, which relies on keys
    // sharing a prefix standing together.
    std::map<std::wstring, RegKey> keys;
};

// An open key. Handles are checked against the live set before use, so a closed or
// made-up handle fails instead of being dereferenced.
struct KeyHandle {
    std::wstring path; // folded
    REGSAM access;
};

// Guards the live handles, the simulated failure and the whole read, change and write of a call.
// It is not recursive, so code holding it must not call the public Reg functions.
std::mutex registryMutex;
std::set<KeyHandle*> liveHandles;
// A negative value means no failure is pending; otherwise it is the number of bytes the next save
// may write before failing.
long simulatedWriteFailure = -1;

// Folded text is used for lookup and is never written to the file; it is worked out again from the
// stored spelling on each load.
std::wstring Fold(const std::wstring& text) {
    std::wstring out(text);
    for (wchar_t& c : out)
        c = static_cast<wchar_t>(std::towlower(static_cast<std::wint_t>(c)));
    return out;
}

// Splits at backslashes, dropping empty names, and joins again.
std::wstring CanonicalPath(const std::wstring& path) {
    std::wstring out, part;
    // The loop runs one step past the end so that the last name is flushed like the others.
    // "\A\\B\" comes out as "A\B", and a path of backslashes alone comes out empty, meaning the
    // root.
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == L'\\') {
            if (!part.empty()) out += (out.empty() ? L"" : L"\\") + part;
            part.clear();
        } else {
            part += path[i];
        }
    }
    return out;
}

std::wstring JoinPath(const std::wstring& parent, const std::wstring& child) {
    if (parent.empty()) return child;
    if (child.empty()) return parent;
    return parent + L"\\" + child;
}

// --- The file format ---

std::string Encode(const std::wstring& text) {
    // The leading "=" keeps an empty text from vanishing between the blanks that separate fields.
    // Blanks, control bytes and "%" are escaped so that a name can never split a field or a line:
    // "My Key" becomes "=My%20Key". Bytes from 0x80 up pass unchanged.
    static const char hex[] = "0123456789ABCDEF";
    std::string out = "=";
    for (unsigned char c : kvwin::WideToUtf8(text)) {
        if (c <= 0x20 || c == '%' || c == 0x7F) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool Decode(const std::string& field, std::wstring& text) {
    if (field.empty() || field[0] != '=') return false;
    std::string bytes;
    for (size_t i = 1; i < field.size(); ++i) {
        if (field[i] != '%') {
            bytes += field[i];
            continue;
        }
        // An escape needs two more characters: "=%4" has size 3, and 1 + 2 reaches it, so it is
        // refused, while "=%41" passes and gives "A".
        if (i + 2 >= field.size()) return false;
        int hi = HexDigit(field[i + 1]), lo = HexDigit(field[i + 2]);
        if (hi < 0 || lo < 0) return false;
        bytes += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    text = kvwin::Utf8ToWide(bytes);
    return true;
}

std::string EncodeData(const std::vector<BYTE>& data) {
    static const char hex[] = "0123456789abcdef";
    // The "x" marks the field even when there is no data; the bytes 01 AB become "x01ab".
    std::string out = "x";
    for (BYTE b : data) {
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

bool DecodeData(const std::string& field, std::vector<BYTE>& data) {
    // One "x" plus two digits a byte makes a whole field odd in length, so an even one has lost or
    // gained a digit.
    if (field.empty() || field[0] != 'x' || field.size() % 2 == 0) return false;
    for (size_t i = 1; i < field.size(); i += 2) {
        int hi = HexDigit(field[i]), lo = HexDigit(field[i + 1]);
        if (hi < 0 || lo < 0) return false;
        // Bytes are appended, so the caller must pass an empty vector, and must discard it on
        // failure because earlier bytes may already be in it.
        data.push_back(static_cast<BYTE>(hi * 16 + lo));
    }
    return true;
}

std::string Serialize(const Store& store) {
    std::string out = std::string(fileHeader) + "\n";
    size_t keyCount = 0, valueCount = 0;
    for (const auto& [folded, key] : store.keys) {
        // An empty root need not be written, since LoadStore puts the root in place before
        // parsing.
        if (folded.empty() && key.values.empty()) continue;
        out += "K " + Encode(key.path) + "\n";
        ++keyCount;
        for (const auto& [name, value] : key.values) {
            out += "V " + Encode(value.name) + " " + std::to_string(value.type) + " " +
                   EncodeData(value.data) + "\n";
            ++valueCount;
        }
    }
    // The closing record carries the counts of K and V lines, which lets Parse notice a file that
    // was cut short or lost a record.
    out += "END " + std::to_string(keyCount) + " " + std::to_string(valueCount) + "\n";
    return out;
}

// Adds the key and every key above it.
RegKey& AddKeyPath(Store& store, const std::wstring& path) {
    std::wstring prefix;
    std::wstring canonical = CanonicalPath(path);
    size_t start = 0;
    for (;;) {
        size_t end = canonical.find(L'\\', start);
        prefix = canonical.substr(0, end);
        // For "A\B" the loop visits "A" and then "A\B", creating what is absent. Keys that exist
        // keep their first spelling. An empty path returns the root.
        RegKey& key = store.keys[Fold(prefix)];
        if (key.path.empty()) key.path = prefix;
        if (end == std::wstring::npos) return key;
        start = end + 1;
    }
}

// Accepts the header, then K lines each followed by their V lines, then one END line. The first
// line that does not fit stops the reading and fails the whole file; the caller must then discard
// the partly filled store.
bool Parse(const std::string& content, Store& store, std::string& problem) {
    std::istringstream in(content);
    std::string line;
    if (!std::getline(in, line) || line != fileHeader) {
        problem = "unknown header";
        return false;
    }
    RegKey* current = nullptr;
    size_t keyCount = 0, valueCount = 0, lineNumber = 1;
    while (std::getline(in, line)) {
        ++lineNumber;
        std::istringstream fields(line);
        std::string tag;
        fields >> tag;
        if (tag == "K") {
            std::string name;
            std::wstring path;
            std::string extra;
            // A successful read of one more field means the line has too much on it, which is
            // refused just like a missing field.
            if (!(fields >> name) || !Decode(name, path) || (fields >> extra)) break;
            // The pointer stays good while more keys are added, because inserting into a std::map
            // does not move its elements.
            current = &AddKeyPath(store, path);
            ++keyCount;
        } else if (tag == "V" && current) {
            std::string name, data;
            DWORD type = 0;
            RegValue value;
            std::string extra;
            if (!(fields >> name >> type >> data) || !Decode(name, value.name) ||
                !DecodeData(data, value.data) || (fields >> extra))
                break;
            value.type = type;
            // Names that fold alike share one entry and the later line wins, though both lines
            // count towards the total in END.
            current->values[Fold(value.name)] = value;
            ++valueCount;
        } else if (tag == "END") {
            size_t keys = 0, values = 0;
            std::string rest;
            // Anything but white space after the END line is refused too.
            if (!(fields >> keys >> values) || keys != keyCount || values != valueCount || (in >> rest)) {
                problem = "record counts do not match";
                return false;
            }
            return true;
        } else {
            break;
        }
    }
    problem = "malformed or truncated record on line " + std::to_string(lineNumber);
    return false;
}

// --- The file ---

std::string StorePath() {
    // The environment is read afresh each time, so a changed variable moves the store from the
    // next call on. The explicit file wins, then an absolute XDG_CONFIG_HOME, then ".config" under
    // HOME, or under "/tmp" when HOME is unset or empty.
    const char* path = std::getenv("KV_REGISTRY_FILE");
    if (path && path[0]) return path;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string folder;
    if (config && config[0] == '/') {
        folder = config;
    } else {
        const char* home = std::getenv("HOME");
        folder = std::string(home && home[0] ? home : "/tmp") + "/.config";
    }
    return folder + "/kvaddin/registry.kvreg";
}

void MakeFolders(const std::string& file) {
    // The search starts at 1 to skip a leading slash: "/a/b/c" makes "/a" and "/a/b" but not "c".
    // Results of mkdir are ignored, as most folders exist already; a real failure shows when
    // SaveStore opens its file.
    for (size_t slash = file.find('/', 1); slash != std::string::npos; slash = file.find('/', slash + 1))
        mkdir(file.substr(0, slash).c_str(), 0700);
}

// Keeps a file that could not be parsed under a new name beside it.
void MoveAside(const std::string& path, const std::string& problem) {
    std::string aside = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string candidate = aside;
    struct stat st;
    // Two bad files within the same second would share a name, so "-1", "-2" and so on are added
    // until the name is free; rename would otherwise replace the earlier copy.
    for (int n = 1; stat(candidate.c_str(), &st) == 0; ++n)
        candidate = aside + "-" + std::to_string(n);
    if (rename(path.c_str(), candidate.c_str()) == 0)
        std::fprintf(stderr,
                     "warning: registry store %s could not be read (%s); kept as %s, starting empty\n",
                     path.c_str(), problem.c_str(), candidate.c_str());
    else
        std::fprintf(stderr, "warning: registry store %s could not be read (%s) nor moved aside (%s)\n",
                     path.c_str(), problem.c_str(), std::strerror(errno));
}

// Reads the store; false when the file exists but cannot be read (or moved aside).
bool LoadStore(const std::string& path, Store& store) {
    store.keys[L""];
    FILE* file = std::fopen(path.c_str(), "rb");
    // A missing file is an empty registry. Other errors must fail the call, or the next save would
    // replace a store that exists but could not be read.
    if (!file) return errno == ENOENT;
    std::string content;
    char buffer[8192];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        content.append(buffer, n);
    bool readError = std::ferror(file) != 0;
    std::fclose(file);
    if (readError) return false;
    std::string problem;
    // Parsing goes into a separate store, so records read before an error do not reach the caller.
    Store parsed;
    parsed.keys[L""];
    if (Parse(content, parsed, problem)) {
        store = std::move(parsed);
        return true;
    }
    MoveAside(path, problem);
    struct stat st;
    // Succeeds with an empty store once the bad file is gone from its path; if it is still there,
    // failing keeps a later save from overwriting it.
    return stat(path.c_str(), &st) != 0;
}

// Repeats after short writes and interrupts. A limit below the content size writes that many bytes
// and then reports failure: with 50 bytes and a limit of 10, 10 are written and the result is
// false.
bool WriteAll(int fd, const std::string& content, size_t limit) {
    size_t done = 0, total = content.size() < limit ? content.size() : limit;
    while (done < total) {
        ssize_t w = write(fd, content.data() + done, total - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        done += static_cast<size_t>(w);
    }
    return total == content.size();
}

bool SaveStore(const std::string& path, const Store& store) {
    MakeFolders(path);
    std::string content = Serialize(store);
    // The temporary file lies in the same folder because rename replaces the store in one step
    // only within a file system.
    std::string temp = path + ".tmp-" + std::to_string(getpid());
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    size_t limit =
        simulatedWriteFailure >= 0 ? static_cast<size_t>(simulatedWriteFailure) : content.size() + 1;
    // The simulated failure is spent by one save, so the following one works normally.
    simulatedWriteFailure = -1;
    // The content is synced before the rename, so that the store's name does not come to point at
    // data not yet on disk.
    bool ok = WriteAll(fd, content, limit) && fsync(fd) == 0;
    // close stands first in the condition so that it runs even after a failed write.
    ok = close(fd) == 0 && ok;
    if (ok && rename(temp.c_str(), path.c_str()) == 0) {
        // Without a slash, npos + 1 wraps to 0 and gives an empty folder, which is then opened as
        // ".".
        std::string folder = path.substr(0, path.rfind('/') + 1);
        int dir = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            // Syncing the folder makes the rename itself durable. Its result is ignored, since the
            // new store is already in place.
            fsync(dir);
            close(dir);
        }
        return true;
    }
    // On failure the half-written file is removed and the old store stays as it was.
    unlink(temp.c_str());
    return false;
}

// --- Handles ---

// The folded path of a root or open key; false for anything else.
bool ResolveHandle(HKEY key, std::wstring& path, REGSAM& access) {
    // The root is a predefined constant, not a KeyHandle, so it has no entry in the live set and
    // carries full access.
    if (key == HKEY_CURRENT_USER) {
        path.clear();
        access = KEY_ALL_ACCESS;
        return true;
    }
    auto* handle = reinterpret_cast<KeyHandle*>(key);
    // The set compares the pointer's value alone, so nothing is read through it until it is known
    // to be live.
    if (!liveHandles.count(handle)) return false;
    path = handle->path;
    access = handle->access;
    return true;
}

HKEY NewHandle(const std::wstring& folded, REGSAM access) {
    auto* handle = new KeyHandle{folded, access};
    // The handle belongs to the live set until RegCloseKey erases and deletes it.
    liveHandles.insert(handle);
    return reinterpret_cast<HKEY>(handle);
}

std::wstring SubKeyPath(const std::wstring& base, LPCWSTR subKey) {
    return Fold(JoinPath(base, CanonicalPath(subKey ? subKey : L"")));
}

// The store as one call on a handle reads it; the caller holds the registry lock.
struct Call {
    // The constructor leaves either a loaded store or an error in status, and later steps must
    // look at status, or at a null from Key, before using the store.
    Store store;
    std::string file;
    std::wstring path; // the handle's key, folded
    REGSAM access = 0;
    LSTATUS status = ERROR_SUCCESS;

    explicit Call(HKEY key) {
        if (!ResolveHandle(key, path, access)) {
            status = ERROR_INVALID_HANDLE;
            return;
        }
        file = StorePath();
        if (!LoadStore(file, store)) status = ERROR_ACCESS_DENIED;
    }

    // The handle's key when it still exists and the handle has the access; else null
    // with the status set.
    RegKey* Key(REGSAM needed) {
        if (status != ERROR_SUCCESS) return nullptr;
        // All the bits asked for must be present; asking for 0 checks just the status and that the
        // key exists.
        if ((access & needed) != needed) {
            status = ERROR_ACCESS_DENIED;
            return nullptr;
        }
        auto it = store.keys.find(path);
        // The key may have been deleted since the handle was opened. As the lookup goes by path,
        // the handle works again if the key is created anew.
        if (it == store.keys.end()) status = ERROR_KEY_DELETED;
        return it == store.keys.end() ? nullptr : &it->second;
    }

    LSTATUS Save() { return SaveStore(file, store) ? ERROR_SUCCESS : ERROR_WRITE_FAULT; }
};

const RegValue* FindValue(const RegKey& key, LPCWSTR name) {
    auto it = key.values.find(Fold(name ? name : L""));
    return it == key.values.end() ? nullptr : &it->second;
}

// Reads a value with the query protocol into a buffer of its exact size.
bool ReadValue(HKEY key, LPCWSTR name, DWORD& type, std::vector<BYTE>& data) {
    DWORD size = 0;
    // The first call asks for the size and the second for the bytes, with the lock released in
    // between. A value that grew fails the second call or, like one that shrank, the size
    // comparison.
    if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return false;
    data.resize(size);
    return RegQueryValueExW(key, name, nullptr, &type, data.data(), &size) == ERROR_SUCCESS &&
           size == data.size();
}
} // namespace

std::string KvRegistryFilePath() {
    return StorePath();
}

void KvRegistrySimulateWriteFailure(long bytes) {
    std::lock_guard<std::mutex> lock(registryMutex);
    simulatedWriteFailure = bytes;
}

LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM access, LPSECURITY_ATTRIBUTES,
                        PHKEY result, LPDWORD disposition) {
    if (!result) return ERROR_INVALID_PARAMETER;
    std::lock_guard<std::mutex> lock(registryMutex);
    Call call(key);
    // Creating a sub-key asks for no access on the parent handle, but the parent must still exist.
    RegKey* base = call.Key(0);
    if (!base) return call.status;
    std::wstring folded = SubKeyPath(call.path, subKey);
    bool exists = call.store.keys.count(folded) != 0;
    if (!exists) {
        // The new key is built on the parent's stored spelling rather than the folded path, so the
        // file keeps the case as written.
        AddKeyPath(call.store, JoinPath(base->path, CanonicalPath(subKey ? subKey : L"")));
        // A failed save returns before a handle is made, leaving the caller's result untouched.
        if (LSTATUS status = call.Save()) return status;
    }
    *result = NewHandle(folded, access);
    if (disposition) *disposition = exists ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    return ERROR_SUCCESS;
}

LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM access, PHKEY result) {
    if (!result) return ERROR_INVALID_PARAMETER;
    std::lock_guard<std::mutex> lock(registryMutex);
    Call call(key);
    if (call.status != ERROR_SUCCESS) return call.status;
    // An empty or null sub-key gives a second handle on the same key. The new handle gets the
    // access asked for here, not that of the parent handle.
    std::wstring folded = SubKeyPath(call.path, subKey);
    if (!call.store.keys.count(folded)) return ERROR_FILE_NOT_FOUND;
    *result = NewHandle(folded, access);
    return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY key) {
    if (key == HKEY_CURRENT_USER) return ERROR_SUCCESS;
    std::lock_guard<std::mutex> lock(registryMutex);
    auto* handle = reinterpret_cast<KeyHandle*>(key);
    // Erasing first rejects a handle that was already closed, so it is not deleted twice.
    if (!liveHandles.erase(handle)) return ERROR_INVALID_HANDLE;
    delete handle;
    return ERROR_SUCCESS;
}

LSTATUS RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                         LPDWORD dataSize) {
    // A buffer without its size could not be bounded, whereas a size without a buffer is the way
    // to ask how much is needed.
    if (reserved || (data && !dataSize)) return ERROR_INVALID_PARAMETER;
    std::lock_guard<std::mutex> lock(registryMutex);
    Call call(key);
    RegKey* found = call.Key(KEY_QUERY_VALUE);
    if (!found) return call.status;
    const RegValue* value = FindValue(*found, valueName);
    if (!value) return ERROR_FILE_NOT_FOUND;
    if (type) *type = value->type;
    auto size = static_cast<DWORD>(value->data.size());
    if (!data) {
        if (dataSize) *dataSize = size;
        return ERROR_SUCCESS;
    }
    // With 8 bytes stored and a buffer of 4, nothing is copied, the size becomes 8 and the type
    // has already been filled in.
    if (*dataSize < size) {
        *dataSize = size;
        return ERROR_MORE_DATA;
    }
    if (size) std::memcpy(data, value->data.data(), size);
    *dataSize = size;
    return ERROR_SUCCESS;
}

LSTATUS RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD dataSize) {
    if (!data && dataSize) return ERROR_INVALID_PARAMETER;
    std::lock_guard<std::mutex> lock(registryMutex);
    Call call(key);
    RegKey* found = call.Key(KEY_SET_VALUE);
    if (!found) return call.status;
    std::wstring name = valueName ? valueName : L"";
    // A new name adds an entry and a known one is overwritten, keeping the spelling it was first
    // given.
    RegValue& value = found->values[Fold(name)];
    if (value.name.empty()) value.name = name;
    value.type = type;
    value.data.assign(data, data + dataSize);
    return call.Save();
}

LSTATUS RegDeleteValueW(HKEY key, LPCWSTR valueName) {
    std::lock_guard<std::mutex> lock(registryMutex);
    Call call(key);
    RegKey* found = call.Key(KEY_SET_VALUE);
    if (!found) return call.status;
    if (!found->values.erase(Fold(valueName ? valueName : L""))) return ERROR_FILE_NOT_FOUND;
    return call.Save();
}

LSTATUS RegDeleteKeyW(HKEY key, LPCWSTR subKey) {
    // An empty sub-key name would be the key itself, which is not deleted this way.
    if (!subKey || CanonicalPath(subKey).empty()) return ERROR_ACCESS_DENIED;
    std::lock_guard<std::mutex> lock(registryMutex);
    Call call(key);
    if (call.status != ERROR_SUCCESS) return call.status;
    std::wstring folded = SubKeyPath(call.path, subKey);
    auto it = call.store.keys.find(folded);
    if (it == call.store.keys.end()) return ERROR_FILE_NOT_FOUND;
    // The backslash in the prefix separates children from neighbours: "soft\kv" blocks the
    // deletion of "soft", while "software" does not. The first key not below the prefix is enough
    // to decide.
    std::wstring childPrefix = folded + L"\\";
    auto child = call.store.keys.lower_bound(childPrefix);
    if (child != call.store.keys.end() && child->first.compare(0, childPrefix.size(), childPrefix) == 0)
        return ERROR_ACCESS_DENIED;
    call.store.keys.erase(it);
    return call.Save();
}

bool KvRegQueryDword(HKEY key, LPCWSTR valueName, DWORD& value) {
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
    // Type and size must both match exactly, and the caller's value is left alone on failure.
    if (!ReadValue(key, valueName, type, data) || type != REG_DWORD || data.size() != sizeof(DWORD))
        return false;
    std::memcpy(&value, data.data(), sizeof(DWORD));
    return true;
}

bool KvRegQueryBinary(HKEY key, LPCWSTR valueName, void* out, DWORD size) {
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
    // The stored size must equal the caller's, so a value of another length is refused rather than
    // cut or padded.
    if (!ReadValue(key, valueName, type, data) || type != REG_BINARY || data.size() != size) return false;
    if (size) std::memcpy(out, data.data(), size);
    return true;
}

bool KvRegQueryString(HKEY key, LPCWSTR valueName, std::wstring& value) {
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
    // A byte count that is not a whole number of characters is refused, so the copy below fills
    // the text exactly.
    if (!ReadValue(key, valueName, type, data) || type != REG_SZ || data.size() % sizeof(WCHAR) != 0)
        return false;
    std::wstring text(data.size() / sizeof(WCHAR), L'\0');
    if (!text.empty()) std::memcpy(&text[0], data.data(), data.size());
    // Stored texts carry their zero; one written without it is taken whole.
    size_t zero = text.find(L'\0');
    value = text.substr(0, zero);
    return true;
}
