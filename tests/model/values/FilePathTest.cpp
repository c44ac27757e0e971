/*
 * Checks how a path is cut into drive, directory, title and extension, how the pieces are joined
 * again, and how temporary and nested folders are found and made. The splitting tests work on text
 * alone, so their paths need not exist. The folder tests use the real file system inside a fresh
 * root, with TMPDIR pointed at it.
 */
#include "model/FilePath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

TEST(FilePathTest, SplitsWithEitherSeparator) {
    const struct {
        const wchar_t* path;
        const wchar_t *drive, *directory, *title, *extension;
    } cases[] = {
        {L"C:\\Parts\\Sub\\Bracket.krvprt", L"C:", L"\\Parts\\Sub\\", L"Bracket", L".krvprt"},
        {L"/home/user/models/plate.tar.prt", L"", L"/home/user/models/", L"plate.tar", L".prt"},
        {L"C:/mixed\\folders/x.asm", L"C:", L"/mixed\\folders/", L"x", L".asm"},
        {L"name_only", L"", L"", L"name_only", L""},
        {L"\\\\server\\share\\f.txt", L"", L"\\\\server\\share\\", L"f", L".txt"},
        {L"/folder/", L"", L"/folder/", L"", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::wstring(c.path));
        const FilePath split(c.path);
        EXPECT_EQ(CString(c.drive), split.GetDrive());
        EXPECT_EQ(CString(c.directory), split.GetDirectory());
        EXPECT_EQ(CString(c.title), split.GetFileTitle());
        EXPECT_EQ(CString(c.extension), split.GetExtension());
        EXPECT_EQ(CString(c.title) + c.extension, split.GetFileName());
        EXPECT_EQ(CString(c.drive) + c.directory, split.GetFolder());
        EXPECT_EQ(CString(c.drive) + c.directory + c.title, split.GetPathWithoutExtension());
    }
}

TEST(FilePathTest, EmptyPathHasNoPieces) {
    const FilePath split(L"");
    EXPECT_EQ(CString(), split.GetFolder());
    EXPECT_EQ(CString(), split.GetFileName());
    EXPECT_EQ(CString(), split.GetBackslashPath());
}

TEST(FilePathTest, FolderWithoutSeparatorKeepsADriveRoot) {
    const struct {
        const wchar_t* path;
        const wchar_t* folder;
    } cases[] = {
        {L"C:\\file.txt", L"C:\\"},
        {L"C:\\Parts\\file.txt", L"C:\\Parts"},
        {L"/home/user/file.txt", L"/home/user"},
        {L"/file.txt", L"/"},
        {L"file.txt", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::wstring(c.path));
        EXPECT_EQ(CString(c.folder), FilePath(c.path).GetFolderWithoutSeparator());
    }
}

TEST(FilePathTest, BackslashPathKeepsTheLeadingPairOfSlashes) {
    EXPECT_EQ(CString(L"//server\\share\\dir\\f.txt"),
              FilePath(L"//server/share/dir/f.txt").GetBackslashPath());
    EXPECT_EQ(CString(L"C:\\a\\b"), FilePath(L"C:/a/b").GetBackslashPath());
}

// Points the temporary folder at a fresh folder for one test.
class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* previous = std::getenv("TMPDIR");
        // Copied at once, because the setenv call below may invalidate the pointer that getenv
        // gave.
        saved = previous ? previous : "";
        hadTmpdir = previous != nullptr;
        // Built from the old TMPDIR, so this has to come before setenv. The seed can repeat
        // between runs, hence the removal of leftovers before the folder is made.
        root = fs::temp_directory_path() /
               ("kv_model_values_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
        setenv("TMPDIR", root.c_str(), 1);
    }
    void TearDown() override {
        // An unset variable and an empty one are different states, which is why hadTmpdir is kept
        // beside the text.
        if (hadTmpdir)
            setenv("TMPDIR", saved.c_str(), 1);
        else
            unsetenv("TMPDIR");
        fs::remove_all(root);
    }

    static CString Wide(const fs::path& path) {
        const std::string text = path.string();
        return CString(std::wstring(text.begin(), text.end()).c_str());
    }

    fs::path root;
    std::string saved;
    bool hadTmpdir = false;
};

TEST_F(TempFolderTest, TempFolderEndsWithASeparator) {
    EXPECT_EQ(Wide(root) + L"/", GetTempFolder());
}

TEST_F(TempFolderTest, AddinTempFolderIsCreatedOnce) {
    EXPECT_EQ(Wide(root) + L"/KVUtilities2009", GetAddinTempFolder());
    EXPECT_TRUE(fs::is_directory(root / "KVUtilities2009"));
    EXPECT_EQ(Wide(root) + L"/KVUtilities2009", GetAddinTempFolder());
}

TEST_F(TempFolderTest, AddinTempFolderFallsBackToTheTemporaryFolder) {
    // A temporary folder that does not exist: its sub-folder cannot be made.
    const fs::path missing = root / "missing";
    setenv("TMPDIR", missing.c_str(), 1);
    // The fallback is the temporary folder's own text, so it ends with a separator, unlike the
    // path of the add-in folder.
    EXPECT_EQ(Wide(missing) + L"/", GetAddinTempFolder());
    EXPECT_FALSE(fs::exists(missing));
}

// The text after the last separator counts as a file name and is not created. The result is that
// of the last creation, so 0 also comes back when the folder was already there.
TEST_F(TempFolderTest, CreateFolderPathMakesEveryFolderButTheFileName) {
    const CString path = Wide(root) + L"\\one/two\\three/file.txt";
    EXPECT_NE(0, CreateFolderPath(path));
    EXPECT_TRUE(fs::is_directory(root / "one" / "two" / "three"));
    EXPECT_FALSE(fs::exists(root / "one" / "two" / "three" / "file.txt"));
    // Everything exists now: the last creation fails.
    EXPECT_EQ(0, CreateFolderPath(path));
    // A bare file name has no folder to create.
    EXPECT_EQ(1, CreateFolderPath(L"file.txt"));
}

} // namespace
