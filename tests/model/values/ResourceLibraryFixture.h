// The built English language resource library, for tests that read its texts.
#pragma once

#include "addin/nrqoxApp.h"
#include "mfc/kvmfc.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// An application object whose language resource library is the given module (it
// does not free it), as start-up leaves it; resource guards switch to that module.
class LanguageApp : public nrqoxApp {
public:
    explicit LanguageApp(HMODULE library, IKvApp* host = nullptr) {
        m_resourceHandle = library;
        m_hostApp = host;
    }
    ~LanguageApp() override { m_resourceHandle = nullptr; }
};

// Loads the library and makes it the current resource module; undoes both at the end.
class EnglishResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* build = std::getenv("KV_BUILD_DIR");
        ASSERT_NE(nullptr, build) << "KV_BUILD_DIR is not set";
        const std::string path = std::string(build) + "/addin/lang/english/QuonixKvResu.dll";
        library = LoadLibraryW(std::wstring(path.begin(), path.end()).c_str());
        ASSERT_NE(nullptr, library) << path;
        AfxSetResourceHandle(library);
    }
    void TearDown() override {
        KvAfxResetResourceHandle();
        if (library) FreeLibrary(library);
    }

    HMODULE library = nullptr;
};
