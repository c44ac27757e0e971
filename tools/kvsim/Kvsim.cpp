/*
 * Carries out one kvsim run from arguments to exit code. Help and the value key table are answered
 * without a host; otherwise the model is read, a session loads the add-in and opens the model, and
 * the commands run in the order given. Each stage that fails ends the run with its own exit code.
 * The model is saved only when every command succeeded, through a temporary file, so a failed run
 * leaves the old target in place.
 */
#include "Kvsim.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "KvsimCommands.h"
#include "KvsimSession.h"
#include "ModelBuilder.h"
#include "ModelFile.h"

#ifndef KVSIM_ADDIN_DIR
#define KVSIM_ADDIN_DIR "addin"
#endif

namespace {

namespace fs = std::filesystem;

bool ReadBytes(const std::string& path, std::string& bytes, std::string& reason) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        reason = fs::exists(path, ec) ? "not a file" : "no such file";
        return false;
    }
    const auto size = fs::file_size(path, ec);
    if (ec) {
        reason = ec.message();
        return false;
    }
    // The size is checked before reading, so an oversized file is never loaded into memory.
    if (size > kModelFileMaxBytes) {
        reason = "the file is larger than 16 MiB";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        reason = "cannot be opened";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    bytes = text.str();
    return true;
}

// The folder's entries on disk: a file renamed into it survives a power cut only then.
bool SyncFolder(const fs::path& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = fsync(fd) == 0;
    // close stands first in the condition so that the descriptor is released even when fsync
    // failed.
    return close(fd) == 0 && synced;
}

// The text goes to a temporary file beside the target, which then replaces it, so
// the target is either the old file or the whole new one; the target counts as
// written once its folder is on disk too.
bool WriteAtomically(const std::string& path, const std::string& text, std::string& reason) {
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // The temporary file lies in the target's own folder because rename cannot cross file systems.
    // A target out/part gives out/.part. and six characters that mkstemp fills in.
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    // mkstemp writes the chosen name into its argument, so it needs a writable buffer ending in a
    // null character.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) {
        reason = "cannot be written";
        return false;
    }
    bool ok = true;
    for (size_t done = 0; ok && done < text.size();) {
        // write may take only part of the text, so the loop goes on from the bytes already done. A
        // result of zero or less ends it as a failure.
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        ok = n > 0;
        if (ok) done += size_t(n);
    }
    // mkstemp makes the file for its owner only; the saved model gets the mode any new
    // file of the user gets.
    const mode_t mask = umask(0);
    // The mask can be read only by setting it, so it is put back at once. With a mask of 022 the
    // file gets mode 0644.
    umask(mask);
    ok = fchmod(fd, 0666 & ~mask) == 0 && ok;
    // The content is synced before the rename, so the target's name never points to data not yet
    // on disk. The calls stand before "&& ok" so that each one, close above all, runs even after
    // an earlier failure.
    ok = fsync(fd) == 0 && ok;
    ok = close(fd) == 0 && ok;
    if (ok && std::rename(name.data(), path.c_str()) == 0) {
        if (SyncFolder(folder)) return true;
        // The rename cannot be undone lastingly either: say what the target now holds.
        reason = "holds the new model, but its folder did not sync: a power cut may yet bring back the old file";
        return false;
    }
    // Reached only when the temporary file did not replace the target, so it is removed here;
    // after a successful rename its name no longer exists.
    std::remove(name.data());
    reason = "cannot be written";
    return false;
}

// The value keys of one feature type, or of every type the format knows.
void PrintValueKeys(std::ostream& out, const std::string& type) {
    out << "Type\tKey\tKind\tUnit\tValues\tNote\n";
    for (const std::wstring& name : KnownFeatureTypes()) {
        const std::string narrow = KvsimLine(name);
        const HsFeatureType* declared = HsFeatureTypes::Find(name);
        // An empty type lets every declared type through. The comparison is exact, which works
        // because the parser has already put the type into the format's spelling.
        if (!declared || (!type.empty() && narrow != type)) continue;
        for (const HsValueKey& key : declared->Keys())
            out << narrow << "\t" << key.key << "\t" << ModelValueKindText(key.kind) << "\t"
                << ModelValueUnitText(key.unit) << "\t" << ModelCodesText(key) << "\t" << key.note << "\n";
    }
}

} // namespace

int KvsimMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return KvsimMain(args, out, err, nullptr);
}

int KvsimMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              const std::function<void(HsApplication&)>& inspect) {
    KvsimOptions options;
    std::string culprit, reason;
    if (!ParseKvsimArgs(args, options, culprit, reason)) {
        err << "kvsim: error: " << culprit << ": " << reason << "\n";
        return kKvsimBadArguments;
    }
    if (options.help) {
        out << KvsimUsage();
        return kKvsimOk;
    }
    if (options.values) {
        PrintValueKeys(out, options.valuesType);
        return kKvsimOk;
    }
    // A save path that cannot work is refused before the model is read, not after all commands
    // have run. The error code overloads make a failed query count as false instead of throwing.
    if (!options.save.empty()) {
        std::error_code ec;
        const fs::path target(options.save);
        const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
        if (!fs::is_directory(folder, ec) || fs::is_directory(target, ec)) {
            err << "kvsim: error: " << options.save << ": cannot be written there\n";
            return kKvsimBadArguments;
        }
    }

    std::string bytes;
    ModelDescription model;
    // Both readers fill the same reason, and the second runs only if the first succeeded, so the
    // message fits the step that failed.
    if (!ReadBytes(options.model, bytes, reason) || !ReadModelFile(bytes, model, reason)) {
        err << "kvsim: error: " << options.model << ": " << reason << "\n";
        return kKvsimBadModel;
    }

    int result = kKvsimOk;
    {
        KvsimSession session(options, out, err);
        if (!session.StartAddin(options.addinDir.empty() ? KVSIM_ADDIN_DIR : options.addinDir))
            return kKvsimBadAddin;
        if (!session.OpenModel(model)) {
            err << "kvsim: error: " << options.model << ": the host did not open the main document\n";
            return kKvsimBadModel;
        }
        for (const KvsimCommand& command : options.commands) {
            // The first command that fails ends the run: later commands are skipped and nothing is
            // saved, but inspect and the shutdown still take place.
            if (!RunKvsimCommand(session, command)) {
                result = kKvsimCommandFailed;
                break;
            }
            session.AfterCommand();
        }
        if (result == kKvsimOk && !options.save.empty()) {
            std::string text;
            // The target is touched only once the whole text has been made; a model that cannot be
            // turned into text leaves it alone.
            if (!SaveModelText(CaptureModel(session.App(), model), text, reason) ||
                !WriteAtomically(options.save, text, reason)) {
                err << "kvsim: error: " << options.save << ": " << reason << "\n";
                result = kKvsimCommandFailed;
            }
        }
        if (inspect) inspect(session.App());
        session.ShutDown();
    }
    return result;
}
