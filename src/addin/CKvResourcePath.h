// CKvResourcePath: the names and folders of the add-in's language resources, built
// from the application's name and the host's language. The language resource library
// lies in "lang\<language>\" inside the module's own folder; the language folder
// (where the help file lives) lies next to the installation's utilities folder.
#pragma once

#include "mfc/kvmfc.h"

class CKvApp;

class CKvResourcePath {
public:
    explicit CKvResourcePath(CKvApp* app) : m_app(app) {}

    CString GetBuildSuffix();
    CString GetModuleName();
    // Drive and folder, with the trailing separator, of the add-in module.
    CString GetModuleFolder();
    CString GetResourceDllName();
    CString GetHostLanguage();
    CString GetResourceDllPath();
    CString GetLanguageFolder();
    CString GetInstallRoot();

    // The language folder of a module folder: what precedes the utilities folder
    // "\KRVUTILS\" (found ignoring case and separator kind; the path keeps its own
    // case), then "\lang\", the language and a separator. No utilities folder gives a
    // root-relative folder.
    static CString LanguageFolderOf(const CString& moduleFolder, const CString& language);

private:
    CKvApp* m_app;
};
