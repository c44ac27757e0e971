// Side archives: a folder tree packed into one zip file, and an archive unpacked
// under a folder, through zlib's minizip. Entries are named by the full paths the
// folder walk found, in UTF-8 and flagged as such, so any name survives the trip.
//
// Unpacking never writes outside the destination: a name with a ".." part or that is
// not valid UTF-8 is refused, and an absolute name is joined under the destination.
// Each entry is written to a temporary file beside its target and renamed only once
// its data and checksum are complete, so a damaged archive leaves no partial file.
#pragma once

#include <string>

#include "mfc/kvmfc.h"

// Results of the unpacking direction. A failed entry does not stop the walk (the
// first failure is answered at its end), except kUnzipDriveTargetFailed and a failed
// move to the next entry (minizip's own negative code), which stop it.
enum {
    kUnzipOk = 0,
    kUnzipArchiveNotOpened = -101,
    kUnzipEntryRefused = -102,
    kUnzipEntryDamaged = -103,
    kUnzipTargetFailed = -104,        // the output file of a name without a drive part
    kUnzipDriveTargetFailed = -106,   // the output file of a name with a drive part
};

// The text as the file system and the archive take it (UTF-8).
std::string NarrowCopy(const CString& text);

// TRUE when every file under the folder was packed into a new archive at the path;
// an empty or missing folder gives an archive without entries. A failed pack closes
// what it opened and removes the incomplete archive.
BOOL ZipFolder(const CString& archivePath, const CString& folder);
// Appends the full path of every file under the folder, subfolders included; links
// to folders are not followed.
void ZipAddFolderFiles(const CString& folder, CStringArray& paths);

// kUnzipOk only when every entry was unpacked; otherwise one of the codes above.
int UnzipToFolder(const CString& archivePath, const CString& destinationFolder);
// The archive handle is minizip's unzFile; options are handed on and not read.
int UnzipAllEntries(void* archive, const CString& destinationFolder, int options);
int UnzipEntry(void* archive, const CString& destinationFolder, int* options);
