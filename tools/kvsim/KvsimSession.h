// One run's host, add-in and UI driver, from start to shutdown.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "KvsimArgs.h"
#include "KvsimDriver.h"
#include "ModelFile.h"
#include "hostsim/HsFixture.h"
#include "win/kvwin.h"

class KvsimSession {
public:
    KvsimSession(const KvsimOptions& options, std::ostream& out, std::ostream& err);
    ~KvsimSession();
    KvsimSession(const KvsimSession&) = delete;
    KvsimSession& operator=(const KvsimSession&) = delete;

    // Loads and starts the add-in; false with the error line written.
    bool StartAddin(const std::string& folder);
    // Registers the model's documents and opens the main one.
    bool OpenModel(const ModelDescription& model);
    // A text of the add-in's language library ("" when it has none).
    std::wstring LanguageText(unsigned id) const;
    // An export of the add-in (a command's entry point), or null.
    void* Export(const char* name) const;
    // After each command: the host frees the one-call objects whose references came back.
    void AfterCommand();
    // The closing event, then the add-in is unloaded.
    void ShutDown();

    HsApplication& App() const { return fx_->App(); }
    HsDocument* Main() const { return main_; }
    KvsimDriver& Driver() { return driver_; }
    std::ostream& Out() const { return out_; }
    std::ostream& Err() const { return err_; }

private:
    std::ostream& out_;
    std::ostream& err_;
    KvsimDriver driver_;
    KvUiDriverScope driverScope_{driver_};
    std::string registryFolder_;
    std::string previousRegistry_;
    bool hadRegistry_ = false;
    std::unique_ptr<HsFixture> fx_;
    HMODULE module_ = nullptr;
    HMODULE language_ = nullptr;
    HsDocument* main_ = nullptr;
    bool shutDown_ = false;
};

// The host's feature tree of the document (and its components): tab-separated rows.
void PrintTree(std::ostream& out, const HsDocument& doc);
