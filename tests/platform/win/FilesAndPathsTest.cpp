/*
 * Checks that Windows path, text, file, search and locale calls give Windows results on a POSIX
 * file system. The file tests run in a temporary folder: names go in through the call under test,
 * often with backslashes, and the effect is then read back through std::filesystem or ReadFile, so
 * that a call is not judged only by its own answer. The search fixture builds on the file fixture
 * and adds a small folder tree. Error codes are read straight after the call that failed, before
 * another call can replace them. The list separator is state that outlives a call, so its test
 * puts the comma back.
 */
#include "win/kvwin.h"
#include "WinTestSupport.h"

#include <filesystem>
#include <sys/stat.h>
#include <fcntl.h>

#include <gtest/gtest.h>

using wintest::EnvScope;
using wintest::ReadFile;
using wintest::TempFolder;
using wintest::Wide;
using wintest::WriteFile;

namespace {
// One path and the four pieces expected from it. Joined in order, the pieces give the path again:
// the drive keeps its colon, the folder its last separator and the extension its dot.
struct SplitCase {
    const wchar_t* path;
    const wchar_t* drive;
    const wchar_t* dir;
    const wchar_t* fname;
    const wchar_t* ext;
};

TEST(SplitPath, AcceptsBothSeparatorsAndSplitsAtTheLastDot) {
    // The last separator of either kind ends the folder, and only a dot after it can start an
    // extension: "dir.d/noext" therefore has none, while ".hidden" is all extension and has an
    // empty name. A server path has no drive, so its leading backslashes belong to the folder.
    const SplitCase cases[] = {
        {L"C:\\Models\\Sub\\bracket.prt", L"C:", L"\\Models\\Sub\\", L"bracket", L".prt"},
        {L"/home/user/addin/QuonixKvu.so", L"", L"/home/user/addin/", L"QuonixKvu", L".so"},
        {L"/build/addin/lang\\english\\QuonixKvResu.dll", L"", L"/build/addin/lang\\english\\",
         L"QuonixKvResu", L".dll"},
        {L"archive.tar.gz", L"", L"", L"archive.tar", L".gz"},
        {L"dir.d/noext", L"", L"dir.d/", L"noext", L""},
        {L".hidden", L"", L"", L"", L".hidden"},
        {L"\\\\server\\share\\f.txt", L"", L"\\\\server\\share\\", L"f", L".txt"},
        {L"C:name.x", L"C:", L"", L"name", L".x"},
        {L"C:\\", L"C:", L"\\", L"", L""},
        {L"", L"", L"", L"", L""},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.path)));
        wchar_t drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
        _wsplitpath(c.path, drive, dir, fname, ext);
        EXPECT_STREQ(c.drive, drive);
        EXPECT_STREQ(c.dir, dir);
        EXPECT_STREQ(c.fname, fname);
        EXPECT_STREQ(c.ext, ext);
    }
}

TEST(SplitPath, PiecesAreCutToTheirLimitsAndNullPiecesAreSkipped) {
    const std::wstring longName(400, L'n');
    const std::wstring longExt = L"." + std::wstring(300, L'e');
    // The folder part has 302 characters with its two slashes, the name 400 and the extension 301
    // with its dot, so that each piece outgrows its buffer.
    const std::wstring path = L"/" + std::wstring(300, L'd') + L"/" + longName + longExt;
    wchar_t dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
    _wsplitpath(path.c_str(), nullptr, dir, fname, ext);
    // One place in each buffer goes to the terminating zero, hence the limits less one. The
    // beginning of a piece is what survives the cut.
    EXPECT_EQ(static_cast<size_t>(_MAX_DIR - 1), std::wcslen(dir));
    EXPECT_EQ(longName.substr(0, _MAX_FNAME - 1), std::wstring(fname));
    EXPECT_EQ(longExt.substr(0, _MAX_EXT - 1), std::wstring(ext));

    wchar_t onlyName[_MAX_FNAME];
    // A caller that wants one piece passes null for the others.
    _wsplitpath(L"C:\\a\\b.c", nullptr, nullptr, onlyName, nullptr);
    EXPECT_STREQ(L"b", onlyName);
}

TEST(Text, NativePathsUseSlashesAndUtf8) {
    EXPECT_EQ("/tmp/KVUtilities2009/Quonix_tab.bmp", KvNativePath(L"/tmp/KVUtilities2009\\Quonix_tab.bmp"));
    // The expected bytes are UTF-8: U+00E9 becomes the two bytes C3 A9 and U+6F22 the three bytes
    // E6 BC A2.
    EXPECT_EQ("/tmp/caf\xC3\xA9/\xE6\xBC\xA2", KvNativePath(L"/tmp/caf\u00e9\\\u6f22"));
    EXPECT_EQ("", KvNativePath(nullptr));
}

TEST(Text, CaseInsensitiveComparisonOrdersLikeLowerCase) {
    EXPECT_EQ(0, _wcsicmp(L"Default", L"DEFAULT"));
    // Only the sign counts. Compared by raw character code, 'a' (97) would come after 'A' (65) and
    // turn this result round; with case folded, 'c' before 'd' decides.
    EXPECT_LT(_wcsicmp(L"abc", L"ABD"), 0);
    EXPECT_GT(_wcsicmp(L"abcd", L"ABC"), 0);
    // The first five characters, "Part.", agree apart from case. The sixth sets 'S' against 'o',
    // so a count of 6 must report a difference.
    EXPECT_EQ(0, _wcsnicmp(L"Part.SLDPRT", L"part.other", 5));
    EXPECT_NE(0, _wcsnicmp(L"Part.SLDPRT", L"part.other", 6));
}

TEST(TempPath, ComesFromTmpdirWithATrailingSeparator) {
    wchar_t buffer[1000];
    {
        EnvScope tmp("TMPDIR", std::string("/var/tmp/kv"));
        // "/var/tmp/kv" has 11 characters and the added slash makes 12. On success the terminating
        // zero is not counted.
        EXPECT_EQ(12u, GetTempPathW(1000, buffer));
        EXPECT_STREQ(L"/var/tmp/kv/", buffer);
        // Twelve places hold the text but not its zero, so the call returns 12 + 1 = 13 instead of
        // the length.
        wchar_t small[12];
        EXPECT_EQ(13u, GetTempPathW(12, small)) << "too small: the size needed, zero included";
    }
    // With the variable unset, the path falls back to "/tmp/", which is 5 characters long.
    EnvScope tmp("TMPDIR", std::nullopt);
    EXPECT_EQ(5u, GetTempPathW(1000, buffer));
    EXPECT_STREQ(L"/tmp/", buffer);
}

// GoogleTest builds a new fixture object for each test, so files made by one test are not seen by
// the next.
class FilesTest : public ::testing::Test {
protected:
    // Backslashes inside the name are left for the call under test to interpret.
    std::wstring W(const std::string& name) const { return Wide(folder_ / name); }
    TempFolder folder_;
};

TEST_F(FilesTest, CreateDirectoryReportsExistingAndMissingParents) {
    EXPECT_TRUE(CreateDirectoryW((W("KVUtilities2009")).c_str(), nullptr));
    EXPECT_TRUE(std::filesystem::is_directory(folder_ / "KVUtilities2009"));

    // Clearing the last error first shows that the code read below was set by the failing call and
    // is not left over.
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(CreateDirectoryW(W("KVUtilities2009").c_str(), nullptr));
    EXPECT_EQ(static_cast<DWORD>(ERROR_ALREADY_EXISTS), GetLastError());

    // Only the last folder of a path is created, so a missing parent is an error and is not filled
    // in.
    EXPECT_FALSE(CreateDirectoryW(W("missing\\child").c_str(), nullptr));
    EXPECT_EQ(static_cast<DWORD>(ERROR_PATH_NOT_FOUND), GetLastError());

    EXPECT_TRUE(CreateDirectoryW(W("KVUtilities2009\\inner").c_str(), nullptr)) << "backslashes separate";
    EXPECT_TRUE(std::filesystem::is_directory(folder_ / "KVUtilities2009/inner"));
    EXPECT_TRUE(RemoveDirectoryW(W("KVUtilities2009\\inner").c_str()));
}

TEST_F(FilesTest, AttributesTellFoldersFilesAndReadOnly) {
    WriteFile(folder_ / "part.prt", "data");
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(W("absent").c_str()));
    EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY), GetFileAttributesW(Wide(folder_.path()).c_str()));
    // FILE_ATTRIBUTE_NORMAL means that no other attribute is set. Setting it is therefore also the
    // way to clear read-only, as done below.
    EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL), GetFileAttributesW(W("part.prt").c_str()));

    ASSERT_TRUE(SetFileAttributesW(W("part.prt").c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_READONLY), GetFileAttributesW(W("part.prt").c_str()));
    ASSERT_TRUE(SetFileAttributesW(W("part.prt").c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL), GetFileAttributesW(W("part.prt").c_str()));
    EXPECT_FALSE(SetFileAttributesW(W("absent").c_str(), FILE_ATTRIBUTE_NORMAL));
}

TEST_F(FilesTest, CopyReplacesOnlyWhenAllowedAndKeepsReadOnly) {
    WriteFile(folder_ / "source.prt", "source bytes");
    WriteFile(folder_ / "target.prt", "old target");

    SetLastError(ERROR_SUCCESS);
    // TRUE as the last argument means "fail if the target exists", and the old content must then
    // survive.
    EXPECT_FALSE(CopyFileW(W("source.prt").c_str(), W("target.prt").c_str(), TRUE));
    EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_EXISTS), GetLastError());
    EXPECT_EQ("old target", ReadFile(folder_ / "target.prt"));

    EXPECT_TRUE(CopyFileW(W("source.prt").c_str(), W("target.prt").c_str(), FALSE));
    EXPECT_EQ("source bytes", ReadFile(folder_ / "target.prt"));

    // A read-only source gives a read-only copy, which a later copy cannot replace
    // until the attribute is cleared.
    ASSERT_TRUE(SetFileAttributesW(W("source.prt").c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_TRUE(CopyFileW(W("source.prt").c_str(), W("copy.prt").c_str(), TRUE));
    EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_READONLY), GetFileAttributesW(W("copy.prt").c_str()));
    // FALSE permits replacing, yet the read-only attribute of the target still blocks it.
    EXPECT_FALSE(CopyFileW(W("target.prt").c_str(), W("copy.prt").c_str(), FALSE));
    EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());
    ASSERT_TRUE(SetFileAttributesW(W("copy.prt").c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_TRUE(CopyFileW(W("target.prt").c_str(), W("copy.prt").c_str(), FALSE));

    EXPECT_FALSE(CopyFileW(W("absent.prt").c_str(), W("other.prt").c_str(), FALSE));
    EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), GetLastError());
    EXPECT_FALSE(CopyFileW(W("target.prt").c_str(), W("missing\\other.prt").c_str(), FALSE));
    // The list is compared in name order. "other.prt" is not in it, so neither failed copy created
    // its target.
    EXPECT_EQ((std::vector<std::string>{"copy.prt", "source.prt", "target.prt"}), folder_.Names())
        << "failed copies leave nothing behind";
}

TEST_F(FilesTest, DeleteRemovesFilesOnly) {
    WriteFile(folder_ / "archive.utl", "zip");
    EXPECT_TRUE(DeleteFileW(W("archive.utl").c_str()));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "archive.utl"));
    EXPECT_FALSE(DeleteFileW(W("archive.utl").c_str()));
    EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), GetLastError());
    // A folder is refused and must still be there afterwards.
    EXPECT_FALSE(DeleteFileW(Wide(folder_.path()).c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(folder_.path()));
}
class FileSearchTest : public FilesTest {
protected:
    // The tree mixes upper and lower case, a name without a dot, and a file inside a sub-folder
    // that must not show up in a search of the parent.
    void SetUp() override {
        WriteFile(folder_ / "b.txt", "12345");
        WriteFile(folder_ / "A.prt", "");
        WriteFile(folder_ / "noext", "x");
        std::filesystem::create_directory(folder_ / "sub");
        WriteFile(folder_ / "sub/inner.bin", "");
    }

    // Every name a search yields, in its order.
    std::vector<std::wstring> Search(const std::wstring& pattern) {
        std::vector<std::wstring> names;
        WIN32_FIND_DATAW data;
        HANDLE search = FindFirstFileW(pattern.c_str(), &data);
        if (search == INVALID_HANDLE_VALUE) return names;
        // FindFirstFileW has already filled in the first entry, so it is stored before the next
        // one is asked for.
        do {
            names.push_back(data.cFileName);
        } while (FindNextFileW(search, &data));
        // This code tells a normal end from a failure. It is read before FindClose, which might
        // change it.
        EXPECT_EQ(static_cast<DWORD>(ERROR_NO_MORE_FILES), GetLastError());
        EXPECT_TRUE(FindClose(search));
        return names;
    }
};

TEST_F(FileSearchTest, MasksSelectNamesInNameOrder) {
    using Names = std::vector<std::wstring>;
    // "*.*" also takes names without a dot, such as "noext" and "sub", and the two dot entries
    // come with it.
    EXPECT_EQ((Names{L".", L"..", L"A.prt", L"b.txt", L"noext", L"sub"}), Search(W("") + L"\\*.*"));
    EXPECT_EQ((Names{L".", L"..", L"A.prt", L"b.txt", L"noext", L"sub"}), Search(W("*")));
    EXPECT_EQ((Names{L"b.txt"}), Search(W("*.TXT")));
    EXPECT_EQ((Names{L"A.prt"}), Search(W("?.prt")));
    EXPECT_EQ((Names{L"noext"}), Search(W("no*.*")));
    EXPECT_EQ((Names{L".", L"..", L"inner.bin"}), Search(W("sub\\*.*")));
}

TEST_F(FileSearchTest, EntriesCarryAttributesSizeAndWriteTime) {
    // The first element is the access time and the second the modification time, which is the one
    // checked below.
    const timespec times[2] = {{946684800, 0}, {946684800, 0}}; // 2000-01-01 00:00 UTC
    ASSERT_EQ(0, utimensat(AT_FDCWD, (folder_ / "b.txt").c_str(), times, 0));
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(W("b.*").c_str(), &data);
    ASSERT_NE(INVALID_HANDLE_VALUE, search);
    EXPECT_STREQ(L"b.txt", data.cFileName);
    EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL), data.dwFileAttributes);
    EXPECT_EQ(0u, data.nFileSizeHigh);
    EXPECT_EQ(5u, data.nFileSizeLow);
    // A FILETIME counts steps of 100 ns from 1601, which is 11644473600 seconds before 1970. So
    // (946684800 + 11644473600) * 10000000 gives this number, and the two checks compare its low
    // and high 32 bits.
    const std::uint64_t ticks = 125911584000000000ULL;
    EXPECT_EQ(static_cast<DWORD>(ticks), data.ftLastWriteTime.dwLowDateTime);
    EXPECT_EQ(static_cast<DWORD>(ticks >> 32), data.ftLastWriteTime.dwHighDateTime);
    EXPECT_TRUE(FindClose(search));
    EXPECT_FALSE(FindClose(search)) << "a closed search is no longer a handle";

    // Only "sub" starts with 's', so the first entry found is the folder.
    search = FindFirstFileW(W("s*").c_str(), &data);
    ASSERT_NE(INVALID_HANDLE_VALUE, search);
    EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY), data.dwFileAttributes);
    FindClose(search);
}

TEST_F(FileSearchTest, NoMatchAndMissingFolderFail) {
    WIN32_FIND_DATAW data;
    // The folder exists but nothing in it matches, which gives a different error from the missing
    // folder below.
    EXPECT_EQ(INVALID_HANDLE_VALUE, FindFirstFileW(W("*.asm").c_str(), &data));
    EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), GetLastError());
    EXPECT_EQ(INVALID_HANDLE_VALUE, FindFirstFileW(W("missing\\*.*").c_str(), &data));
    EXPECT_EQ(static_cast<DWORD>(ERROR_PATH_NOT_FOUND), GetLastError());
}
} // namespace

namespace {
TEST(Locale, ListSeparatorIsEnglishUntilSetAndFollowsTheBufferRules) {
    wchar_t buffer[20];
    // The result counts the terminating zero, so "," gives 2 and an empty separator gives 1. This
    // first check needs the separator to be unchanged so far.
    EXPECT_EQ(2, GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SLIST, buffer, 20));
    EXPECT_STREQ(L",", buffer);

    KvSetLocaleListSeparator(L"");
    EXPECT_EQ(1, GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SLIST, buffer, 20));
    EXPECT_STREQ(L"", buffer);

    // The spaces belong to the separator: four characters and the zero need 5 places, so 4 places
    // fail and 5 succeed.
    KvSetLocaleListSeparator(L" ;; ");
    EXPECT_EQ(5, GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SLIST, nullptr, 0)) << "size 0 asks for the size";
    EXPECT_EQ(0, GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SLIST, buffer, 4));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER), GetLastError());
    EXPECT_EQ(5, GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SLIST, buffer, 5));
    EXPECT_STREQ(L" ;; ", buffer);
    KvSetLocaleListSeparator(L",");

    // An information type that is not supported is refused with its own error.
    EXPECT_EQ(0, GetLocaleInfoW(LOCALE_USER_DEFAULT, 0x1234, buffer, 20));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_FLAGS), GetLastError());
}
} // namespace
