/*
 * Packs a folder tree into a zip file and unpacks a zip file under a folder, both through minizip.
 * Packing collects the paths of the whole tree first, then streams file after file through one
 * shared buffer into the open archive. Unpacking follows minizip's current-entry cursor, which the
 * walk over the entries alone moves on; an entry's name is decoded and checked before its folders
 * are made and its data is copied. Failures travel up as result codes, and the walk decides
 * whether one ends it or is only remembered.
 */
#include "addin/ZipSideArchive.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

#include "mfc/KvTextConvert.h"

namespace {

const unsigned kBufferSize = 16384;
// General purpose flag: the entry's name is UTF-8.
const uLong kUtf8NameFlag = 0x800;

bool IsPathSeparator(wchar_t ch) { return ch == L'\\' || ch == L'/'; }

CString JoinPath(const CString& folder, const wchar_t* name) {
    CString path = folder;
    // An empty folder gets no separator, so the name stays relative instead of starting at the
    // root.
    if (!path.IsEmpty() && !IsPathSeparator(path[path.GetLength() - 1])) path += L"\\";
    path += name;
    return path;
}

// Strict: a name that does not survive the round trip through wide text is refused.
bool DecodeUtf8(const std::string& bytes, CString& text) {
    std::wstring wide = KvUtf8ToWide(bytes.data(), bytes.size());
    if (KvWideToUtf8(wide.data(), wide.size()) != bytes) return false;
    // A NUL passes the round trip, but would cut the path short wherever it is used as a C string.
    if (wide.find(L'\0') != std::wstring::npos) return false;
    text = CString(wide.c_str(), static_cast<int>(wide.size()));
    return true;
}

bool HasParentPart(const CString& name) {
    const int n = name.GetLength();
    int start = 0;
    // i runs up to n itself, so the end of the text closes the last part as a separator would. In
    // "a\.." (n = 4) the last part starts at 2 and is found at i = 4; "a..b" is one part of length
    // 4 and passes.
    for (int i = 0; i <= n; ++i) {
        if (i < n && !IsPathSeparator(name[i])) continue;
        if (i - start == 2 && name[start] == L'.' && name[start + 1] == L'.') return true;
        start = i + 1;
    }
    return false;
}

// Reads the current entry's name with its real length; false when it cannot be read.
bool ReadEntryName(unzFile archive, std::string& name) {
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
    // The first call only asks for the length. The extra byte leaves minizip room for its closing
    // NUL.
    std::vector<char> buffer(info.size_filename + 1, '\0');
    if (unzGetCurrentFileInfo64(archive, &info, buffer.data(), static_cast<uLong>(buffer.size()), nullptr, 0,
                                nullptr, 0) != UNZ_OK)
        return false;
    // Assigned by length, so a NUL inside the name is kept and DecodeUtf8 can refuse it.
    name.assign(buffer.data(), info.size_filename);
    return true;
}

// Every folder on the way to the file, from the left; an existing one is fine.
void CreateFolders(const CString& full) {
    // The text after the last separator is the file name and gets no folder. For "C:\out\a\b.txt"
    // last is 8, and "C:\", "C:\out\" and "C:\out\a\" are tried in turn. Results are ignored: a
    // folder that could not be made shows up when the temporary file is created.
    const int last = full.FindOneOf(L"\\/") < 0 ? -1 : std::max(full.ReverseFind(L'\\'), full.ReverseFind(L'/'));
    for (int i = 1; i <= last; ++i) {
        if (IsPathSeparator(full[i])) CreateDirectoryW(full.Left(i + 1), nullptr);
    }
}

// Copies the open entry into a temporary file beside the target; renames it only
// when the data and the entry's checksum are complete.
int CopyEntryTo(unzFile archive, const std::string& target, bool hadDrive) {
    // Being in the target's own folder keeps the rename within one file system. mkstemp writes the
    // final name over the X's in place, so temp names the real file afterwards.
    std::string temp = target + ".unzip-XXXXXX";
    const int fd = mkstemp(&temp[0]);
    if (fd < 0) {
        // The caller has opened the entry; each way out of this function closes it.
        unzCloseCurrentFile(archive);
        return hadDrive ? kUnzipDriveTargetFailed : kUnzipTargetFailed;
    }
    FILE* out = fdopen(fd, "wb");
    if (!out) {
        unzCloseCurrentFile(archive);
        // Without a stream the descriptor is still owned here; once fdopen succeeds, fclose closes
        // it.
        close(fd);
        unlink(temp.c_str());
        return kUnzipTargetFailed;
    }
    std::vector<char> buffer(kBufferSize);
    int result = kUnzipOk;
    for (;;) {
        const int n = unzReadCurrentFile(archive, buffer.data(), kBufferSize);
        if (n < 0) {
            result = kUnzipEntryDamaged;
            break;
        }
        if (n == 0) break;
        if (fwrite(buffer.data(), 1, static_cast<size_t>(n), out) != static_cast<size_t>(n)) {
            result = kUnzipTargetFailed;
            break;
        }
    }
    // Closing checks the checksum once the whole entry was read.
    const int closed = unzCloseCurrentFile(archive);
    // Here and below an earlier failure is kept, so a write error is not reported as a damaged
    // entry.
    if (result == kUnzipOk && closed != UNZ_OK) result = kUnzipEntryDamaged;
    // fclose writes out what is still buffered, so a full disk may show only here; it has to come
    // before the rename.
    if (fclose(out) != 0 && result == kUnzipOk) result = kUnzipTargetFailed;
    if (result == kUnzipOk && rename(temp.c_str(), target.c_str()) != 0) result = kUnzipTargetFailed;
    if (result != kUnzipOk) unlink(temp.c_str());
    return result;
}

// Packs one file; false on any failure (the entry is closed either way).
bool PackFile(zipFile archive, const CString& path, std::vector<char>& buffer) {
    const std::string name = NarrowCopy(path);
    zip_fileinfo info = {};
    if (zipOpenNewFileInZip4_64(archive, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0, 0,
                                kUtf8NameFlag, 0) != ZIP_OK)
        return false;
    FILE* file = fopen(KvNativePath(path).c_str(), "rb");
    bool ok = file != nullptr;
    while (ok) {
        const size_t n = fread(buffer.data(), 1, buffer.size(), file);
        // A short read is normal only at the end of the file. A file of 20000 bytes gives 16384,
        // then 3616 with feof set, then 0, which ends the loop.
        if (n < buffer.size() && !feof(file)) ok = false;
        else if (n > 0 && zipWriteInFileInZip(archive, buffer.data(), static_cast<unsigned>(n)) < 0) ok = false;
        if (n == 0) break;
    }
    if (file) fclose(file);
    // The close stands first in the condition so that it also runs when ok is already false.
    return zipCloseFileInZip(archive) == ZIP_OK && ok;
}

} // namespace

std::string NarrowCopy(const CString& text) {
    return KvWideToUtf8(text.GetString(), static_cast<size_t>(text.GetLength()));
}

void ZipAddFolderFiles(const CString& folder, CStringArray& paths) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(JoinPath(folder, L"*.*"), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        if (!wcscmp(found.cFileName, L".") || !wcscmp(found.cFileName, L"..")) continue;
        const CString path = JoinPath(folder, found.cFileName);
        // A link to a file is listed like a file. A link to a folder is skipped, since one that
        // leads back to a parent would make the recursion endless.
        if (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) paths.Add(path);
            continue;
        }
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ZipAddFolderFiles(path + L"\\", paths);
        else paths.Add(path);
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

BOOL ZipFolder(const CString& archivePath, const CString& folder) {
    zipFile archive = zipOpen64(KvNativePath(archivePath).c_str(), APPEND_STATUS_CREATE);
    if (!archive) return FALSE;
    std::vector<char> buffer(kBufferSize);
    CStringArray paths;
    ZipAddFolderFiles(folder, paths);
    bool ok = true;
    for (int i = 0; ok && i < paths.GetSize(); ++i) ok = PackFile(archive, paths.GetAt(i), buffer);
    // Runs after a failed file too, because it also frees the archive handle; the deletion below
    // comes after it.
    if (zipClose(archive, nullptr) != ZIP_OK) ok = false;
    if (ok) return TRUE;
    DeleteFileW(archivePath);
    return FALSE;
}

int UnzipToFolder(const CString& archivePath, const CString& destinationFolder) {
    unzFile archive = unzOpen64(KvNativePath(archivePath).c_str());
    if (!archive) return kUnzipArchiveNotOpened;
    const int result = UnzipAllEntries(archive, destinationFolder, 0);
    unzClose(archive);
    return result;
}

int UnzipAllEntries(void* handle, const CString& destinationFolder, int options) {
    unzFile archive = static_cast<unzFile>(handle);
    unz_global_info64 global;
    if (unzGetGlobalInfo64(archive, &global) != UNZ_OK) return kUnzipEntryDamaged;
    int first = kUnzipOk;
    // Starts at the handle's current entry without rewinding; unzOpen64 leaves the handle on the
    // first one.
    for (ZPOS64_T i = 0; i < global.number_entry; ++i) {
        const int r = UnzipEntry(archive, destinationFolder, &options);
        if (r == kUnzipDriveTargetFailed) return r;
        // Results 0, -102, -103 are answered as -102.
        if (first == kUnzipOk) first = r;
        // No move after the last entry: minizip would answer with its end-of-list code, which
        // would be returned as a failure.
        if (i + 1 < global.number_entry) {
            const int moved = unzGoToNextFile(archive);
            if (moved != UNZ_OK) return moved;
        }
    }
    return first;
}

int UnzipEntry(void* handle, const CString& destinationFolder, int* /*options*/) {
    unzFile archive = static_cast<unzFile>(handle);
    std::string raw;
    if (!ReadEntryName(archive, raw)) return kUnzipEntryDamaged;
    CString name;
    if (!DecodeUtf8(raw, name) || name.IsEmpty()) return kUnzipEntryRefused;
    // A drive part is dropped; what remains goes under the destination, never in its
    // place. The ".." test looks at what remains: "C:..\x" would otherwise climb out.
    const int colon = name.Find(L':');
    const bool hadDrive = colon >= 0;
    // With destination "D:\out", the name "C:\data\a.txt" leaves "\data\a.txt" and becomes
    // "D:\out\\data\a.txt".
    const CString relative = hadDrive ? name.Mid(colon + 1) : name;
    // The empty test has to come first, as the last one indexes the final character. A name ending
    // in a separator is a folder entry and is refused as well.
    if (relative.IsEmpty() || HasParentPart(relative) || IsPathSeparator(relative[relative.GetLength() - 1]))
        return kUnzipEntryRefused;
    const CString full = destinationFolder + L"\\" + relative;
    CreateFolders(full);
    // Opened only after all refusals, so those returns have no open entry to close.
    if (unzOpenCurrentFile(archive) != UNZ_OK) return kUnzipEntryDamaged;
    return CopyEntryTo(archive, KvNativePath(full), hadDrive);
}
