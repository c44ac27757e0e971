// Files and folders over POSIX calls. Errors map onto the few Windows codes the
// callers test.
#include "win/kvwin.h"
#include "win/WinText.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
// Everything not listed, a full disk included, comes out as ERROR_ACCESS_DENIED. ENOENT is taken
// to mean the file itself; functions where it points to a missing folder turn it into
// ERROR_PATH_NOT_FOUND before calling this.
DWORD ErrorFromErrno(int error) {
    switch (error) {
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EEXIST:
        return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY:
        return ERROR_DIR_NOT_EMPTY;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    default:
        return ERROR_ACCESS_DENIED;
    }
}

// Returns FALSE so that a BOOL function can record the error and leave in one statement. Functions
// that answer a handle ignore the result and return INVALID_HANDLE_VALUE.
BOOL Fail(DWORD error) {
    SetLastError(error);
    return FALSE;
}

// Must directly follow the failed call, since another library call in between may overwrite errno.
BOOL FailErrno() {
    return Fail(ErrorFromErrno(errno));
}

// FILE_ATTRIBUTE_NORMAL stands only alone, for a writable non-folder. Read-only is judged by the
// owner's write bit and not by whether this process may write.
DWORD AttributesOf(const struct stat& st) {
    DWORD attributes = 0;
    if (S_ISDIR(st.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
    if (!(st.st_mode & S_IWUSR)) attributes |= FILE_ATTRIBUTE_READONLY;
    return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

// Copies the whole content; false on any short read or write.
bool CopyContent(int from, int to) {
    char buffer[65536];
    for (;;) {
        ssize_t n = read(from, buffer, sizeof buffer);
        // A signal can interrupt the call before any data moves; that is no error, so the read is
        // repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        // write may take fewer bytes than offered, so the rest is offered again from where it
        // stopped.
        for (ssize_t done = 0; done < n;) {
            ssize_t w = write(to, buffer + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            // Zero progress counts as failure too, otherwise this loop could spin forever.
            if (w <= 0) return false;
            done += w;
        }
    }
}
} // namespace

// A TMPDIR that is unset or not absolute is passed over for /tmp. The answer has two meanings: for
// "/tmp/" a buffer of 6 is filled and 5 returned, without the terminator, while a buffer of 5
// stays untouched and 6 is returned, the size needed with it.
DWORD GetTempPathW(DWORD bufferLength, LPWSTR buffer) {
    const char* dir = std::getenv("TMPDIR");
    std::wstring path = kvwin::Utf8ToWide(dir && dir[0] == '/' ? dir : "/tmp");
    if (path.back() != L'/') path += L'/';
    if (!buffer || bufferLength <= path.size()) return static_cast<DWORD>(path.size() + 1);
    path.copy(buffer, path.size());
    buffer[path.size()] = L'\0';
    return static_cast<DWORD>(path.size());
}

// Creates one level only, so a missing parent gives ERROR_PATH_NOT_FOUND. The security attributes
// are ignored; the process umask narrows the 0777.
BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES) {
    if (!path || !path[0]) return Fail(ERROR_PATH_NOT_FOUND);
    if (mkdir(KvNativePath(path).c_str(), 0777) != 0)
        return Fail(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
    return TRUE;
}

// rmdir takes only an empty folder; contents are never deleted along with it.
BOOL RemoveDirectoryW(LPCWSTR path) {
    if (!path) return Fail(ERROR_PATH_NOT_FOUND);
    return rmdir(KvNativePath(path).c_str()) == 0 ? TRUE : FailErrno();
}

DWORD GetFileAttributesW(LPCWSTR path) {
    struct stat st;
    if (!path || stat(KvNativePath(path).c_str(), &st) != 0) {
        // A null path never reached stat, so errno would be left over from some earlier call and
        // is not used.
        SetLastError(path ? ErrorFromErrno(errno) : ERROR_FILE_NOT_FOUND);
        return INVALID_FILE_ATTRIBUTES;
    }
    return AttributesOf(st);
}

// Only the read-only attribute has an effect. Setting it removes write permission for owner, group
// and others, but clearing it gives back the owner's alone: 0664 becomes 0444 and then 0644.
BOOL SetFileAttributesW(LPCWSTR path, DWORD attributes) {
    struct stat st;
    std::string native = KvNativePath(path);
    if (!path || stat(native.c_str(), &st) != 0) return path ? FailErrno() : Fail(ERROR_FILE_NOT_FOUND);
    mode_t mode = st.st_mode & 07777;
    mode = (attributes & FILE_ATTRIBUTE_READONLY) ? (mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH))
                                                  : (mode | S_IWUSR);
    return chmod(native.c_str(), mode) == 0 ? TRUE : FailErrno();
}

// Source and target are checked before anything is written. The content and permissions then go to
// a temporary file, which takes the target's name as the last step, by link when an existing
// target must survive and by rename otherwise.
BOOL CopyFileW(LPCWSTR existingPath, LPCWSTR newPath, BOOL failIfExists) {
    if (!existingPath || !newPath) return Fail(ERROR_INVALID_PARAMETER);
    std::string from = KvNativePath(existingPath);
    std::string to = KvNativePath(newPath);
    int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return FailErrno();
    struct stat st;
    // open succeeds on a folder when reading only, so folders have to be turned away here.
    if (fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
        close(in);
        return Fail(ERROR_ACCESS_DENIED);
    }
    struct stat target;
    if (stat(to.c_str(), &target) == 0) {
        // As at home, a read-only target is not replaced.
        DWORD error = failIfExists                                               ? ERROR_FILE_EXISTS
                      : (S_ISDIR(target.st_mode) || !(target.st_mode & S_IWUSR)) ? ERROR_ACCESS_DENIED
                                                                                 : ERROR_SUCCESS;
        if (error != ERROR_SUCCESS) {
            close(in);
            return Fail(error);
        }
    }
    // The copy is made beside the target and renamed over it, so a failed copy never
    // leaves a half-written target behind.
    std::string temp = to + ".kvcopy-" + std::to_string(getpid());
    // Mode 0600 keeps the unfinished copy private to the owner; the source's permissions are set
    // once the content is in. O_TRUNC lets a leftover file of the same name be reused.
    int out = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0) {
        // Saved first because close may change errno.
        int error = errno;
        close(in);
        return Fail(error == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(error));
    }
    bool ok = CopyContent(in, out);
    // The call stands left of && so that it runs even after a failed copy, while the earlier
    // failure is still kept. The same goes for close, which must release the descriptor and can
    // itself report a late write error.
    ok = fchmod(out, st.st_mode & 07777) == 0 && ok;
    ok = close(out) == 0 && ok;
    close(in);
    if (ok && failIfExists) {
        // link() refuses an existing target, which closes the window since the check above.
        ok = link(temp.c_str(), to.c_str()) == 0;
        int error = errno;
        // Removes the temporary name in both cases. After a successful link the data lives on
        // under the target name.
        unlink(temp.c_str());
        return ok ? TRUE : Fail(error == EEXIST ? ERROR_FILE_EXISTS : ErrorFromErrno(error));
    }
    // Both names are in the same folder, so rename swaps the file in as one step and replaces an
    // existing target.
    if (ok && rename(temp.c_str(), to.c_str()) == 0) return TRUE;
    int error = errno;
    unlink(temp.c_str());
    // When the copy itself failed, errno may come from a later call, so a fixed code is reported;
    // that includes failures to read the source.
    return Fail(ok ? ErrorFromErrno(error) : ERROR_WRITE_FAULT);
}

BOOL DeleteFileW(LPCWSTR path) {
    if (!path) return Fail(ERROR_FILE_NOT_FOUND);
    std::string native = KvNativePath(path);
    struct stat st;
    // lstat looks at the entry itself, so a link to a folder is not taken for a folder and unlink
    // removes just the link.
    if (lstat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return Fail(ERROR_ACCESS_DENIED);
    return unlink(native.c_str()) == 0 ? TRUE : FailErrno();
}

namespace {
// One search: the entries found at its start, handed out one by one.
struct FileSearch {
    // A snapshot: files created or deleted during the search do not change what it hands out.
    std::vector<WIN32_FIND_DATAW> entries;
    size_t next = 0;
};

// Guards liveSearches and also the position inside each registered search.
std::mutex searchMutex;
// Lets a handle be checked by address alone, so a closed or made-up one is refused without being
// dereferenced.
std::set<FileSearch*> liveSearches;

// Ignores case. A question mark takes exactly one character; a star tries each remaining tail of
// the name, the empty one included. For "a*c" and "abc" the star first tries "bc", which fails,
// then "c", which matches.
bool MatchMask(const wchar_t* mask, const wchar_t* name) {
    for (; *mask; ++mask, ++name) {
        if (*mask == L'*') {
            for (const wchar_t* rest = name;; ++rest) {
                if (MatchMask(mask + 1, rest)) return true;
                if (!*rest) return false;
            }
        }
        if (!*name) return false;
        if (*mask != L'?' &&
            std::towlower(static_cast<wint_t>(*mask)) != std::towlower(static_cast<wint_t>(*name)))
            return false;
    }
    // The name must be used up as well, so mask "ab" does not match "abc".
    return !*name;
}

// As at home, a mask ending in ".*" also matches names without an extension.
bool MatchesSearchMask(const std::wstring& mask, const wchar_t* name) {
    if (MatchMask(mask.c_str(), name)) return true;
    size_t n = mask.size();
    // Cutting the last two characters turns "*.*" into "*", which matches "README", and "data.*"
    // into "data".
    return n >= 2 && mask.compare(n - 2, 2, L".*") == 0 && MatchMask(mask.substr(0, n - 2).c_str(), name);
}

// Answers false for entries that should be left out: those that have vanished, links whose target
// is missing, and names that do not fit cFileName with its terminator.
bool FillEntry(const std::string& folder, const std::string& name, WIN32_FIND_DATAW& entry) {
    struct stat st;
    if (stat((folder + name).c_str(), &st) != 0) return false;
    std::wstring wide = kvwin::Utf8ToWide(name);
    if (wide.size() >= MAX_PATH) return false;
    entry = WIN32_FIND_DATAW();
    entry.dwFileAttributes = AttributesOf(st);
    struct stat own;
    // Size, time and the other attributes describe a link's target; only this mark comes from the
    // link itself.
    if (lstat((folder + name).c_str(), &own) == 0 && S_ISLNK(own.st_mode))
        entry.dwFileAttributes |= FILE_ATTRIBUTE_REPARSE_POINT;
    auto size = static_cast<std::uint64_t>(st.st_size);
    // The size is split into two 32-bit halves: 5 GiB, 0x140000000, gives high 1 and low
    // 0x40000000.
    entry.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    entry.nFileSizeLow = static_cast<DWORD>(size);
    // 100-nanosecond steps since 1601; the epoch lies 11644473600 seconds later.
    std::uint64_t ticks = (static_cast<std::uint64_t>(st.st_mtim.tv_sec) + 11644473600ULL) * 10000000ULL +
                          static_cast<std::uint64_t>(st.st_mtim.tv_nsec) / 100;
    // A file dated exactly at the epoch gives 116444736000000000 ticks, stored as low 0xD53E8000
    // and high 0x019DB1DE.
    entry.ftLastWriteTime.dwLowDateTime = static_cast<DWORD>(ticks);
    entry.ftLastWriteTime.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    wide.copy(entry.cFileName, wide.size());
    entry.cFileName[wide.size()] = L'\0';
    return true;
}

// Names differing only in case can exist side by side, so the exact comparison breaks the tie and
// keeps the order the same from run to run.
bool NameLess(const WIN32_FIND_DATAW& a, const WIN32_FIND_DATAW& b) {
    int order = _wcsicmp(a.cFileName, b.cFileName);
    return order != 0 ? order < 0 : std::wcscmp(a.cFileName, b.cFileName) < 0;
}
} // namespace

// Reads the whole folder at once and hands out the first match; a handle exists only if something
// matched, and FindClose must release it. Wildcards work in the last path part only. The entries
// "." and ".." are not filtered out.
HANDLE FindFirstFileW(LPCWSTR pattern, LPWIN32_FIND_DATAW data) {
    if (!pattern || !data) {
        Fail(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    std::wstring text(pattern);
    size_t cut = text.find_last_of(L"\\/");
    std::wstring mask = cut == std::wstring::npos ? text : text.substr(cut + 1);
    // The separator stays with the folder part because FillEntry joins folder and name without
    // adding one.
    std::string folder = cut == std::wstring::npos ? "./" : KvNativePath(text.substr(0, cut + 1).c_str());
    DIR* dir = opendir(folder.c_str());
    if (!dir) {
        Fail(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
        return INVALID_HANDLE_VALUE;
    }
    auto* search = new FileSearch;
    while (struct dirent* found = readdir(dir)) {
        WIN32_FIND_DATAW entry;
        if (FillEntry(folder, found->d_name, entry) && MatchesSearchMask(mask, entry.cFileName))
            search->entries.push_back(entry);
    }
    closedir(dir);
    if (search->entries.empty()) {
        delete search;
        Fail(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    // readdir gives entries in no particular order.
    std::sort(search->entries.begin(), search->entries.end(), NameLess);
    *data = search->entries[search->next++];
    // Until it is registered, no other thread knows the search, so only this step needs the lock.
    std::lock_guard<std::mutex> lock(searchMutex);
    liveSearches.insert(search);
    return search;
}

BOOL FindNextFileW(HANDLE handle, LPWIN32_FIND_DATAW data) {
    std::lock_guard<std::mutex> lock(searchMutex);
    auto* search = static_cast<FileSearch*>(handle);
    if (!liveSearches.count(search) || !data) return Fail(ERROR_INVALID_HANDLE);
    // The position stays at the end, so further calls keep answering ERROR_NO_MORE_FILES.
    if (search->next >= search->entries.size()) return Fail(ERROR_NO_MORE_FILES);
    *data = search->entries[search->next++];
    return TRUE;
}

BOOL FindClose(HANDLE handle) {
    std::lock_guard<std::mutex> lock(searchMutex);
    auto* search = static_cast<FileSearch*>(handle);
    // erase both checks the handle and withdraws it, so a second close fails instead of deleting
    // twice. Holding the lock through the delete keeps FindNextFileW from using the search
    // meanwhile.
    if (!liveSearches.erase(search)) return Fail(ERROR_INVALID_HANDLE);
    delete search;
    return TRUE;
}
