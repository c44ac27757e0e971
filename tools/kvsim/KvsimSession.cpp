/*
 * Sets up what one run needs and takes it down again. The constructor points KV_REGISTRY_FILE at a
 * store in a temporary folder before it creates the host fixture; StartAddin loads the add-in and
 * hands it the host's application, and OpenModel opens the main document in that host. ShutDown
 * closes the host before the libraries are unloaded, and the destructor runs it before restoring
 * the environment. PrintTree needs no session, only a document.
 */
#include "KvsimSession.h"

#include <cstdlib>
#include <functional>
#include <filesystem>
#include <vector>

#include "hostsim/HsAudit.h"
#include "hostsim/HsTaskPaneControl.h"
#include "KvsimProgress.h"
#include "KvsimSignals.h"
#include "ModelBuilder.h"

namespace {

std::wstring ByteWide(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

} // namespace

KvsimSession::KvsimSession(const KvsimOptions& options, std::ostream& out, std::ostream& err)
    : out_(out), err_(err), driver_(err, options.answer) {
    // The add-in's settings go to a store of this run's own.
    std::string pattern = (std::filesystem::temp_directory_path() / "kvsim-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs a writable buffer ending in a null.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    {
        KvsimSignalsHeld held;
        if (mkdtemp(buffer.data())) registryFolder_ = buffer.data();
        KvsimSignalFolder(registryFolder_);
    }
    // The old value is copied because setenv may invalidate getenv's pointer; hadRegistry_ tells
    // an empty value from an unset one, so the destructor can restore either.
    if (const char* old = std::getenv("KV_REGISTRY_FILE")) {
        hadRegistry_ = true;
        previousRegistry_ = old;
    }
    // If mkdtemp failed, the folder name is empty and the path would be /registry.kvreg, so
    // /dev/null stands in.
    const std::string store = registryFolder_.empty() ? "/dev/null" : registryFolder_ + "/registry.kvreg";
    setenv("KV_REGISTRY_FILE", store.c_str(), 1);
    HsTaskPaneControl::Register();
    fx_ = std::make_unique<HsFixture>();
}

KvsimSession::~KvsimSession() {
    ShutDown();
    fx_.reset();
    HsControlRegistry::Clear();
    if (hadRegistry_)
        setenv("KV_REGISTRY_FILE", previousRegistry_.c_str(), 1);
    else
        unsetenv("KV_REGISTRY_FILE");
    if (!registryFolder_.empty()) {
        KvsimSignalsHeld held;
        KvsimSignalFolder("");
        // With an error_code, a failed removal does not throw filesystem_error out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(registryFolder_, ignored);
    }
}

bool KvsimSession::StartAddin(const std::string& folder) {
    const std::string path = folder + "/QuonixKvu.dll";
    module_ = LoadLibraryW(ByteWide(path).c_str());
    if (!module_) {
        err_ << "kvsim: error: " << path << ": the add-in does not load\n";
        return false;
    }
    auto init = reinterpret_cast<int (*)(IKvApp*)>(GetProcAddress(module_, "InitUserDLL3"));
    if (!init) {
        err_ << "kvsim: error: " << path << ": the add-in has no InitUserDLL3\n";
        return false;
    }
    // kvsim reads the sheet's texts (titles, categories, types) where the add-in does.
    language_ = LoadLibraryW(ByteWide(folder + "/lang/english/QuonixKvResu.dll").c_str());
    // Only 0 counts as started; after any other result the library stays loaded until ShutDown
    // frees it.
    const int started = init(fx_->App().Hand<IKvApp>());
    if (started != 0) {
        err_ << "kvsim: error: " << path << ": the add-in did not start (" << started << ")\n";
        return false;
    }
    return true;
}

bool KvsimSession::OpenModel(const ModelDescription& model) {
    RegisterModel(*fx_, model);
    main_ = fx_->App().Open(model.main);
    AfterCommand();
    return main_ != nullptr;
}

std::wstring KvsimSession::LanguageText(unsigned id) const {
    if (!language_) return L"";
    wchar_t buffer[1024] = {};
    const int length = LoadStringW(language_, id, buffer, 1024);
    // LoadStringW returns 0 for an id without text, which gives an empty string; a longer text is
    // cut to 1023 characters.
    return std::wstring(buffer, size_t(length > 0 ? length : 0));
}

void* KvsimSession::Export(const char* name) const {
    return module_ ? reinterpret_cast<void*>(GetProcAddress(module_, name)) : nullptr;
}

void KvsimSession::AfterCommand() {
    HsAudit::Instance().Sweep();
}

void KvsimSession::ShutDown() {
    if (shutDown_) return;
    shutDown_ = true;
    // The host closes while the add-in's code is still loaded, as a call into it after FreeLibrary
    // would crash.
    if (fx_) fx_->App().ShutDown();
    KvsimProgress::Finish();
    if (module_) FreeLibrary(module_);
    module_ = nullptr;
    if (language_) FreeLibrary(language_);
    language_ = nullptr;
    main_ = nullptr;
    HsAudit::Instance().Sweep();
}

void PrintTree(std::ostream& out, const HsDocument& doc) {
    const std::wstring config = doc.ActiveConfigName();
    out << "Feature\tType\tStatus\tSuppressed\n";
    // The std::function captures itself by reference so that it can recurse; each level adds two
    // spaces, so a feature two levels down starts with four.
    std::function<void(const HsFeature&, const std::string&)> row = [&](const HsFeature& f,
                                                                       const std::string& indent) {
        out << indent << KvsimCell(f.Name()) << "\t" << KvsimCell(f.TypeName()) << "\t" << f.Status() << "\t"
            << (f.IsSuppressedIn(config) ? "yes" : "no") << "\n";
        for (const auto& sub : f.SubFeatures()) row(*sub, indent + "  ");
    };
    for (const auto& f : doc.Features()) row(*f, "");
    // Without a root component, or with a childless one, the second table is left out, header
    // included.
    if (!doc.Root() || doc.Root()->Children().empty()) return;
    out << "Component\tDocument\tConfiguration\tSkipped\n";
    std::function<void(const HsComponent&)> component = [&](const HsComponent& c) {
        out << KvsimCell(c.FullName()) << "\t" << (c.Model() ? KvsimCell(c.Model()->Title()) : "") << "\t"
            << KvsimCell(c.Configuration()) << "\t" << (c.IsSkippedIn(config) ? "yes" : "no") << "\n";
        for (const auto& child : c.Children()) component(*child);
    };
    for (const auto& child : doc.Root()->Children()) component(*child);
}
