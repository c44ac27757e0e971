// A saved model is on disk before the run reports it saved: the new file is synced,
// and once it has replaced the old one, so is the folder that holds its name. A folder
// that does not sync is a failed save, reported with what the file then holds.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>

#include "Kvsim.h"
#include "KvsimProcess.h"
#include "ModelFile.h"
#include "hostsim/HsAudit.h"
#include "platform/win/WinTestSupport.h"

namespace {

// What the test's fsync saw of the watched target's folder.
struct FolderSyncs {
    std::string target;        // "" : nothing watched
    int syncs = 0;
    bool targetThere = false;  // the target existed at the folder's sync
    bool fail = false;         // the folder's sync fails
};

FolderSyncs& Watched() {
    static FolderSyncs watched;
    return watched;
}

std::string FdPath(int fd) {
    char link[4096];
    const ssize_t n = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), link, sizeof link - 1);
    return n > 0 ? std::string(link, size_t(n)) : std::string();
}

} // namespace

// Every fsync of this program passes here first: one of the watched target's folder is
// counted, and made to fail when asked.
extern "C" int fsync(int fd) {
    FolderSyncs& w = Watched();
    if (!w.target.empty() && FdPath(fd) == std::filesystem::path(w.target).parent_path().string()) {
        ++w.syncs;
        w.targetThere = std::filesystem::exists(w.target);
        if (w.fail) {
            errno = EIO;
            return -1;
        }
    }
    return int(syscall(SYS_fsync, fd));
}

namespace {

TEST(KvsimSave, TheFolderIsSyncedAfterTheSavedFileReplacedTheOldOneAndAFailedSyncIsAFailedSave) {
    wintest::TempFolder folder;
    const std::string saved = std::filesystem::canonical(folder.path()) / "saved.json";
    for (bool fail : {false, true}) {
        SCOPED_TRACE(fail ? "the folder does not sync" : "the folder syncs");
        std::filesystem::remove(saved);
        Watched() = FolderSyncs{saved, 0, false, fail};
        std::ostringstream out, err;
        const int exit = KvsimMain({"--save", saved, KvsimSample("plate.json"), "tree"}, out, err);
        const FolderSyncs seen = Watched();
        Watched() = FolderSyncs{};
        EXPECT_EQ(seen.syncs, 1);
        EXPECT_TRUE(seen.targetThere) << "the folder is synced once the file has its name";
        EXPECT_EQ(exit, fail ? 1 : 0) << err.str();
        EXPECT_EQ(err.str(), fail ? "kvsim: error: " + saved +
                                        ": holds the new model, but its folder did not sync: a power cut may yet "
                                        "bring back the old file\n"
                                  : "");
        // Either way the file holds the run's model, as the message says.
        ModelDescription model;
        std::string reason;
        EXPECT_TRUE(ReadModelFile(KvsimReadFile(saved), model, reason)) << reason;
        EXPECT_EQ(HsAudit::Instance().Report(), "");
    }
}

} // namespace
