/*
 * Splits a path once, at construction, and answers later questions by joining the stored parts.
 * The class itself never touches the disk; the free functions do, to find the temporary folders
 * and create missing ones.
 */
#include "model/FilePath.h"

#include "win/kvwin.h"

namespace {
bool IsSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}
} // namespace

FilePath::FilePath(const CString& path) {
    if (path.IsEmpty()) return;
    fullPath = path;
    wchar_t driveBuffer[_MAX_DRIVE] = {0};
    wchar_t folderBuffer[_MAX_DIR] = {0};
    wchar_t nameBuffer[_MAX_FNAME] = {0};
    wchar_t extensionBuffer[_MAX_EXT] = {0};
    _wsplitpath(path, driveBuffer, folderBuffer, nameBuffer, extensionBuffer);
    drive = driveBuffer;
    folder = folderBuffer;
    name = nameBuffer;
    extension = extensionBuffer;
}

CString FilePath::GetFolderWithoutSeparator() const {
    CString result = GetFolder();
    const int length = result.GetLength();
    // "C:\a\" becomes "C:\a", but "C:\" stays whole, because a bare "C:" means the current folder
    // of that drive.
    if (length >= 3 && IsSeparator(result.GetAt(length - 1)) && result.GetAt(length - 2) != L':')
        return result.Left(length - 1);
    return result;
}

CString FilePath::GetBackslashPath() const {
    CString result = fullPath;
    for (int i = 2; i < result.GetLength(); ++i) {
        if (result.GetAt(i) == L'/') result.SetAt(i, L'\\');
    }
    return result;
}

CString GetTempFolder() {
    wchar_t buffer[1000] = {0};
    const DWORD length = GetTempPathW(1000, buffer);
    // GetTempPathW answers 0 on failure and the size it needs when the buffer is too small;
    // neither leaves a usable path.
    if (length == 0 || length >= 1000) return CString();
    return CString(buffer, static_cast<int>(length));
}

CString GetAddinTempFolder() {
    const CString temp = GetTempFolder();
    const CString folder = temp + L"KVUtilities2009";
    if (GetFileAttributesW(folder) != INVALID_FILE_ATTRIBUTES) return folder;
    if (!CreateDirectoryW(folder, nullptr)) return temp;
    return folder;
}

int CreateFolderPath(const CString& path) {
    const FilePath split(path);
    const CString drive = split.GetDrive();
    const CString folder = split.GetDirectory();
    int result = 1;
    // For "C:\a\b\f.txt" the folder is "\a\b\": starting at 1 skips the root, then "C:\a\" and
    // "C:\a\b\" are created. Creating an existing folder fails, so the loop goes on after a 0 to
    // reach the deeper ones.
    for (int p = 1; p < folder.GetLength(); ++p) {
        if (!IsSeparator(folder.GetAt(p))) continue;
        result = CreateDirectoryW(drive + folder.Left(p + 1), nullptr) ? 1 : 0;
    }
    return result;
}
