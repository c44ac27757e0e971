// The built English language resource library, for tests that read its texts.
#pragma once

#include "mfc/kvmfc.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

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
