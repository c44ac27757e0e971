// Files and folders over POSIX calls. Errors map onto the few Windows codes the
// callers test.
#include "win/kvwin.h"
#include "win/WinText.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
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

BOOL Fail(DWORD error) {
    SetLastError(error);
    return FALSE;
}

BOOL FailErrno() {
    return Fail(ErrorFromErrno(errno));
}

// Copies the whole content; false on any short read or write.
bool CopyContent(int from, int to) {
    char buffer[65536];
    for (;;) {
        ssize_t n = read(from, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        for (ssize_t done = 0; done < n;) {
            ssize_t w = write(to, buffer + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return false;
            done += w;
        }
    }
}
} // namespace

DWORD GetTempPathW(DWORD bufferLength, LPWSTR buffer) {
    const char* dir = std::getenv("TMPDIR");
    std::wstring path = kvwin::Utf8ToWide(dir && dir[0] == '/' ? dir : "/tmp");
    if (path.back() != L'/') path += L'/';
    if (!buffer || bufferLength <= path.size()) return static_cast<DWORD>(path.size() + 1);
    path.copy(buffer, path.size());
    buffer[path.size()] = L'\0';
    return static_cast<DWORD>(path.size());
}

BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES) {
    if (!path || !path[0]) return Fail(ERROR_PATH_NOT_FOUND);
    if (mkdir(KvNativePath(path).c_str(), 0777) != 0)
        return Fail(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
    return TRUE;
}

BOOL RemoveDirectoryW(LPCWSTR path) {
    if (!path) return Fail(ERROR_PATH_NOT_FOUND);
    return rmdir(KvNativePath(path).c_str()) == 0 ? TRUE : FailErrno();
}

DWORD GetFileAttributesW(LPCWSTR path) {
    struct stat st;
    if (!path || stat(KvNativePath(path).c_str(), &st) != 0) {
        SetLastError(path ? ErrorFromErrno(errno) : ERROR_FILE_NOT_FOUND);
        return INVALID_FILE_ATTRIBUTES;
    }
    DWORD attributes = 0;
    if (S_ISDIR(st.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
    if (!(st.st_mode & S_IWUSR)) attributes |= FILE_ATTRIBUTE_READONLY;
    return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

BOOL SetFileAttributesW(LPCWSTR path, DWORD attributes) {
    struct stat st;
    std::string native = KvNativePath(path);
    if (!path || stat(native.c_str(), &st) != 0) return path ? FailErrno() : Fail(ERROR_FILE_NOT_FOUND);
    mode_t mode = st.st_mode & 07777;
    mode = (attributes & FILE_ATTRIBUTE_READONLY) ? (mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH))
                                                  : (mode | S_IWUSR);
    return chmod(native.c_str(), mode) == 0 ? TRUE : FailErrno();
}

BOOL CopyFileW(LPCWSTR existingPath, LPCWSTR newPath, BOOL failIfExists) {
    if (!existingPath || !newPath) return Fail(ERROR_INVALID_PARAMETER);
    std::string from = KvNativePath(existingPath);
    std::string to = KvNativePath(newPath);
    int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return FailErrno();
    struct stat st;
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
    int out = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0) {
        int error = errno;
        close(in);
        return Fail(error == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(error));
    }
    bool ok = CopyContent(in, out);
    ok = fchmod(out, st.st_mode & 07777) == 0 && ok;
    ok = close(out) == 0 && ok;
    close(in);
    if (ok && failIfExists) {
        // link() refuses an existing target, which closes the window since the check above.
        ok = link(temp.c_str(), to.c_str()) == 0;
        int error = errno;
        unlink(temp.c_str());
        return ok ? TRUE : Fail(error == EEXIST ? ERROR_FILE_EXISTS : ErrorFromErrno(error));
    }
    if (ok && rename(temp.c_str(), to.c_str()) == 0) return TRUE;
    int error = errno;
    unlink(temp.c_str());
    return Fail(ok ? ErrorFromErrno(error) : ERROR_WRITE_FAULT);
}

BOOL DeleteFileW(LPCWSTR path) {
    if (!path) return Fail(ERROR_FILE_NOT_FOUND);
    std::string native = KvNativePath(path);
    struct stat st;
    if (lstat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return Fail(ERROR_ACCESS_DENIED);
    return unlink(native.c_str()) == 0 ? TRUE : FailErrno();
}
