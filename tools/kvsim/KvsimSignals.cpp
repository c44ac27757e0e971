#include "KvsimSignals.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace {

char folderPath[4096];
std::atomic<bool> folderSet{false};

// Removes the folder's files, then the folder. A file made meanwhile by another thread
// (the registry written again) leaves the folder not empty: then once more.
void RemoveFolder() {
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int dir = open(folderPath, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0) return;
        alignas(dirent64) char buffer[4096];
        for (ssize_t n; (n = getdents64(dir, buffer, sizeof buffer)) > 0;)
            for (ssize_t at = 0; at < n;) {
                const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
                if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                    unlinkat(dir, entry->d_name, 0);
                at += entry->d_reclen;
            }
        close(dir);
        if (rmdir(folderPath) == 0 || errno != ENOTEMPTY) return;
    }
}

void OnSignal(int signal) {
    if (folderSet.load()) RemoveFolder();
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigaction(signal, &fallback, nullptr);
    // Blocked while its handler runs, the signal ends the program as the handler returns.
    raise(signal);
}

} // namespace

void KvsimRemoveOnSignals() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigaddset(&action.sa_mask, SIGINT);
    sigaddset(&action.sa_mask, SIGTERM);
    for (int signal : {SIGINT, SIGTERM}) {
        // A signal ignored from the start (a background job's SIGINT) stays ignored.
        struct sigaction inherited {};
        if (sigaction(signal, nullptr, &inherited) == 0 && inherited.sa_handler != SIG_IGN)
            sigaction(signal, &action, nullptr);
    }
}

KvsimSignalsHeld::KvsimSignalsHeld() {
    sigset_t both;
    sigemptyset(&both);
    sigaddset(&both, SIGINT);
    sigaddset(&both, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &both, &previous_);
}

KvsimSignalsHeld::~KvsimSignalsHeld() {
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

void KvsimSignalFolder(const std::string& folder) {
    folderSet.store(false);
    if (folder.empty() || folder.size() >= sizeof folderPath) return;
    std::memcpy(folderPath, folder.c_str(), folder.size() + 1);
    folderSet.store(true);
}
