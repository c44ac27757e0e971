/*
 * Packs folders into zip archives and unpacks them again on real files in a temporary folder. What
 * the packer wrote is read back through minizip and the file system, and the archives with odd
 * names or damaged bytes are built with minizip directly, so neither direction is judged only by
 * the other. Paths stay UTF-8 strings in the tests and are widened just at the call into the code
 * under test. Unpacking is judged twice, by its result code and by the exact files left under the
 * destination.
 */
#include <gtest/gtest.h>

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "addin/ZipSideArchive.h"
#include "platform/win/WinTestSupport.h"

namespace fs = std::filesystem;

namespace {

CString Wide(const std::string& utf8) { return CString(KvUtf8ToWide(utf8.c_str()).c_str()); }

void WriteFile(const std::string& path, const std::string& data) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << data;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Entry {
    std::string name;
    bool utf8Flag;
};

// Returns an empty list both for an archive without entries and for one that minizip cannot open,
// so a caller who needs to tell them apart must check the file itself. Names must be shorter than
// the 1024-byte buffer, because minizip adds the terminating zero only when there is room for it.
std::vector<Entry> ListEntries(const std::string& archivePath) {
    std::vector<Entry> entries;
    unzFile archive = unzOpen64(archivePath.c_str());
    if (!archive) return entries;
    for (int r = unzGoToFirstFile(archive); r == UNZ_OK; r = unzGoToNextFile(archive)) {
        char name[1024];
        unz_file_info64 info;
        unzGetCurrentFileInfo64(archive, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        // Bit 11 of the zip general purpose flags says that the entry name is UTF-8.
        entries.push_back({name, (info.flag & 0x800) != 0});
    }
    unzClose(archive);
    return entries;
}

// An archive with the given entry names and contents, written by minizip directly.
void MakeArchive(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    zipFile archive = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    // ASSERT macros return from the function they stand in, so this helper has to return void. A
    // failure here ends the helper but not the test that called it.
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, data] : entries) {
        zip_fileinfo info = {};
        // The name bytes go into the archive as given, which lets a test store climbing paths,
        // drive letters and invalid UTF-8.
        ASSERT_EQ(zipOpenNewFileInZip(archive, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                      Z_DEFAULT_COMPRESSION),
                  ZIP_OK);
        zipWriteInFileInZip(archive, data.data(), static_cast<unsigned>(data.size()));
        zipCloseFileInZip(archive);
    }
    zipClose(archive, nullptr);
}

std::vector<std::string> FilesUnder(const std::string& folder) {
    std::vector<std::string> files;
    if (!fs::exists(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), folder).string());
    // Directory iteration has no defined order, so the list is sorted to be comparable with a
    // fixed one.
    std::sort(files.begin(), files.end());
    return files;
}

class ZipSideArchiveTest : public ::testing::Test {
protected:
    wintest::TempFolder temp_;
};

TEST_F(ZipSideArchiveTest, FolderTreeWithUtf8NamesRoundTrips) {
    const std::string source = temp_ / "src";
    const std::string big(16384, 'q');
    WriteFile(source + "/a.txt", "alpha");
    WriteFile(source + "/Grüße/数据.bin", big);
    const std::string archive = temp_ / "side.utl";
    ASSERT_EQ(ZipFolder(Wide(archive), Wide(source)), TRUE);

    // Entries carry the full paths the walk found, flagged as UTF-8, no folder entries.
    const std::vector<Entry> entries = ListEntries(archive);
    ASSERT_EQ(entries.size(), 2u);
    // The indexes also pin the order, with the file in the folder itself before the one in the
    // subfolder. Only the part that the walk adds below the source folder is joined with
    // backslashes.
    EXPECT_EQ(entries[0].name, source + "\\a.txt");
    EXPECT_EQ(entries[1].name, source + "\\Grüße\\数据.bin");
    EXPECT_TRUE(entries[0].utf8Flag);
    EXPECT_TRUE(entries[1].utf8Flag);

    // Absolute names land under the destination, never in their own place.
    const std::string out = temp_ / "out";
    fs::create_directory(out);
    EXPECT_EQ(UnzipToFolder(Wide(archive), Wide(out)), kUnzipOk);
    EXPECT_EQ(ReadFile(out + "/" + source + "/a.txt"), "alpha");
    EXPECT_EQ(ReadFile(out + "/" + source + "/Grüße/数据.bin"), big);
    EXPECT_EQ(FilesUnder(out).size(), 2u);
}

TEST_F(ZipSideArchiveTest, EmptyOrMissingFolderGivesArchiveWithoutEntries) {
    fs::create_directory(temp_ / "empty");
    for (const char* folder : {"empty", "missing"}) {
        SCOPED_TRACE(folder);
        const std::string archive = temp_ / (std::string(folder) + ".utl");
        // A missing folder counts as success just like an empty one, so TRUE does not prove that
        // the folder existed.
        EXPECT_EQ(ZipFolder(Wide(archive), Wide(temp_ / folder)), TRUE);
        ASSERT_TRUE(fs::exists(archive));
        EXPECT_TRUE(ListEntries(archive).empty());
        // Only the end record: minizip itself refuses to open such an archive again.
        EXPECT_EQ(fs::file_size(archive), 22u);
    }
}

TEST_F(ZipSideArchiveTest, FailedPackRemovesItsArchive) {
    const std::string source = temp_ / "src";
    WriteFile(source + "/a.txt", "alpha");
    // A file that opens but cannot be read.
    fs::create_symlink("/proc/self/mem", source + "/b.bin");
    const std::string archive = temp_ / "side.utl";
    // Reading the start of /proc/self/mem fails because nothing is mapped at address zero. One
    // unreadable file fails the whole pack although a.txt could be read, and no half-written
    // archive may stay behind.
    EXPECT_EQ(ZipFolder(Wide(archive), Wide(source)), FALSE);
    EXPECT_FALSE(fs::exists(archive));
    EXPECT_EQ(ZipFolder(Wide(temp_ / "no/such/folder.utl"), Wide(source)), FALSE);
}

TEST_F(ZipSideArchiveTest, FolderLinksAreNotFollowed) {
    const std::string source = temp_ / "src";
    WriteFile(source + "/a.txt", "alpha");
    WriteFile(temp_ / "elsewhere/secret.txt", "s");
    // Had the walk gone through this link, the archive would hold a second entry for secret.txt.
    fs::create_directory_symlink(temp_ / "elsewhere", source + "/link");
    const std::string archive = temp_ / "side.utl";
    ASSERT_EQ(ZipFolder(Wide(archive), Wide(source)), TRUE);
    ASSERT_EQ(ListEntries(archive).size(), 1u);
    EXPECT_EQ(ListEntries(archive)[0].name, source + "\\a.txt");
}

TEST_F(ZipSideArchiveTest, UnsafeNamesAreRefusedAndTheWalkGoesOn) {
    const std::string archive = temp_ / "names.zip";
    MakeArchive(archive, {{"first.txt", "1"},
                          {"../escape.txt", "x"},
                          {"sub\\..\\..\\escape2.txt", "x"},
                          {"bad\xff.txt", "x"},
                          {"C:\\data\\x.bin", "drive"},
                          {"C:..\\escape3.txt", "x"},
                          {"/abs/y.bin", "abs"},
                          {"last.txt", "3"}});
    const std::string out = temp_ / "out";
    fs::create_directory(out);
    // The code reports the refusals although other entries were unpacked. A drive or leading slash
    // is dropped and the rest kept, so C:\data\x.bin becomes data/x.bin, while C:..\escape3.txt
    // still climbs without its drive and is refused. Finding last.txt shows that a refusal does
    // not end the walk.
    EXPECT_EQ(UnzipToFolder(Wide(archive), Wide(out)), kUnzipEntryRefused);
    EXPECT_EQ(FilesUnder(out), (std::vector<std::string>{"abs/y.bin", "data/x.bin", "first.txt", "last.txt"}));
    EXPECT_EQ(ReadFile(out + "/data/x.bin"), "drive");
    // The destination sits directly in the temporary folder, so a name that climbed one level out
    // of it would land here.
    EXPECT_FALSE(fs::exists(temp_ / "escape.txt"));
    EXPECT_FALSE(fs::exists(temp_ / "escape2.txt"));
    EXPECT_FALSE(fs::exists(temp_ / "escape3.txt"));
}

TEST_F(ZipSideArchiveTest, DamagedArchivesGiveAnErrorAndNoPartialFile) {
    const std::string good = temp_ / "good.zip";
    std::string data(50000, '\0');
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>((i * 7919) % 251);
    MakeArchive(good, {{"payload.bin", data}});
    const std::string bytes = ReadFile(good);

    // Truncated: the central directory is gone, the archive does not open.
    std::ofstream(temp_ / "truncated.zip", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    // Corrupted: compressed bytes changed in the middle of the entry's data.
    std::string corrupted = bytes;
    // The local header takes 30 bytes and the name payload.bin 11, so these offsets lie in the
    // compressed data and the directory at the end stays intact. The archive therefore still opens
    // and the damage shows only when the entry is read.
    for (size_t i = 200; i < 260; ++i) corrupted[i] = static_cast<char>(corrupted[i] ^ 0x5a);
    std::ofstream(temp_ / "corrupted.zip", std::ios::binary) << corrupted;

    const struct {
        const char* name;
        int code;
    } cases[] = {{"truncated.zip", kUnzipArchiveNotOpened}, {"corrupted.zip", kUnzipEntryDamaged}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own destination, so files left by one cannot change the result of the
        // next.
        const std::string out = temp_ / (std::string("out-") + c.name);
        fs::create_directory(out);
        EXPECT_EQ(UnzipToFolder(Wide(temp_ / c.name), Wide(out)), c.code);
        EXPECT_TRUE(FilesUnder(out).empty());
    }
}

} // namespace
