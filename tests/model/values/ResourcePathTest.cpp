/*
 * Checks the names and folders from which the add-in's language files are read. CKvResourcePath
 * takes them from an application object: file names from the application alone, the language from
 * its host. The resource library is looked for below the module folder, while the help file lies
 * in a language folder beside the utilities folder.
 */
#include "addin/CKvResourcePath.h"
#include "addin/nrqoxApp.h"
#include "hostsim/HsApplication.h"
#include "model/TextLookup.h"
#include "ResourceLibraryFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The application object as it stands once connected to a host.
class ConnectedApp : public nrqoxApp {
public:
    explicit ConnectedApp(IKvApp* host) { m_hostApp = host; }
};

TEST(ResourcePathTest, NamesComeFromTheApplicationName) {
    nrqoxApp app;
    CKvResourcePath paths(&app);
    EXPECT_EQ(CString(L"u"), paths.GetBuildSuffix());
    EXPECT_EQ(CString(L"QuonixKvu"), paths.GetModuleName());
    EXPECT_EQ(CString(L"QuonixKvResu.dll"), paths.GetResourceDllName());
    const CString folder = paths.GetModuleFolder();
    ASSERT_FALSE(folder.IsEmpty());
    // The library path is made by appending to this folder, so it has to end with a separator.
    EXPECT_EQ(L'/', folder.GetAt(folder.GetLength() - 1));
    // Without a host there is no language name.
    EXPECT_EQ(CString(), paths.GetHostLanguage());
}

TEST(ResourcePathTest, LanguageComesFromTheHost) {
    HsHost host;
    host.App().SetLanguage(L"Deutsch");
    ConnectedApp app(&host.App());
    CKvResourcePath paths(&app);
    EXPECT_EQ(CString(L"Deutsch"), paths.GetHostLanguage());
    const CString folder = paths.GetModuleFolder();
    EXPECT_EQ(folder + L"lang\\Deutsch\\QuonixKvResu.dll", paths.GetResourceDllPath());
    EXPECT_EQ(CKvResourcePath::LanguageFolderOf(folder, L"Deutsch"), paths.GetLanguageFolder());
}

TEST(ResourcePathTest, LanguageFolderLiesNextToTheUtilitiesFolder) {
    const struct {
        const wchar_t* moduleFolder;
        const wchar_t* languageFolder;
    } cases[] = {
        {L"C:\\Program Files\\Kv\\KRVUTILS\\bin\\", L"C:\\Program Files\\Kv\\lang\\english\\"},
        {L"/opt/Kv/krvUtils/bin/", L"/opt/Kv\\lang\\english\\"},
        {L"/opt/Kv\\KrvUtils/", L"/opt/Kv\\lang\\english\\"},
        {L"/a/KRVUTILS/b/KRVUTILS/", L"/a\\lang\\english\\"},
        {L"/opt/Kv/KRVUTILSX/bin/", L"\\lang\\english\\"},
        {L"/opt/Kv/bin/", L"\\lang\\english\\"},
        {L"", L"\\lang\\english\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::wstring(c.moduleFolder));
        EXPECT_EQ(CString(c.languageFolder), CKvResourcePath::LanguageFolderOf(c.moduleFolder, L"english"));
    }
}

class LanguageFilePathTest : public EnglishResourcesTest {};

TEST_F(LanguageFilePathTest, HelpFileLiesInTheLanguageFolder) {
    HsHost host;
    LanguageApp app(library, &host.App());
    const CString folder = CKvResourcePath(&app).GetLanguageFolder();
    EXPECT_EQ(folder + L"QuonixKvHelp.chm", GetLanguageFilePath(2679));
    // Holds as long as the test program runs from a folder without a KRVUTILS part. String 2679
    // supplies the file name; number 1 has no string, which leaves the bare folder.
    EXPECT_EQ(CString(L"\\lang\\english\\QuonixKvHelp.chm"), GetLanguageFilePath(2679));
    EXPECT_EQ(folder, GetLanguageFilePath(1));
}

} // namespace
