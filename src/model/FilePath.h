// FilePath: a full path split into drive ("C:"), folder (with its leading and trailing
// separators), file name and extension (with its dot). '\' and '/' both separate.
// Also the temporary and add-in folders and folder creation.
#pragma once

#include "mfc/kvmfc.h"

class FilePath {
public:
    explicit FilePath(const CString& path);

    CString GetFileName() const { return name + extension; }
    CString GetFileTitle() const { return name; }
    CString GetExtension() const { return extension; }
    CString GetFolder() const { return drive + folder; }
    // The folder without its trailing separator, except for a drive root ("C:\").
    CString GetFolderWithoutSeparator() const;
    CString GetPathWithoutExtension() const { return drive + folder + name; }
    CString GetDrive() const { return drive; }
    CString GetDirectory() const { return folder; }
    // The full path with every '/' from the third character on turned into '\'; the
    // two leading slashes of a network path stay.
    CString GetBackslashPath() const;

private:
    CString fullPath;
    CString drive;
    CString folder;
    CString name;
    CString extension;
};

// The system's temporary folder, with a trailing separator.
CString GetTempFolder();
// The add-in's own folder inside the temporary folder, created when missing; the
// plain temporary folder when it cannot be created.
CString GetAddinTempFolder();
// Creates every folder of the path's folder part, outermost first (the file name part
// is never created). Answers the last creation's result, or 1 when there was nothing
// to create.
int CreateFolderPath(const CString& path);
