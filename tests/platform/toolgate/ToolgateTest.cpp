// Loads the built Toolgate library as the add-in does and checks the state it
// keeps per tool number.
#include "toolgate/nrkvAdminInterface.h"
#include "win/kvwin.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>
#include <string>

namespace {

// The library is opened for each test (a failure here fails the test; in a suite
// set-up it would only show as skipped). The state lives as long as the process
// keeps the library loaded, so each test starts from a reset.
class Toolgate : public ::testing::Test {
protected:
    void SetUp() override {
        const char* build = std::getenv("KV_BUILD_DIR");
        ASSERT_NE(build, nullptr) << "KV_BUILD_DIR is not set";
        const std::string path = std::string(build) + "/addin/Toolgate.so";
        module_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(module_, nullptr) << dlerror();
        reset_ = reinterpret_cast<void (*)()>(dlsym(module_, "KvToolgateReset"));
        isBlocked_ = reinterpret_cast<bool (*)(int)>(dlsym(module_, "KvToolgateIsModifyBlocked"));
        ASSERT_NE(reset_, nullptr);
        ASSERT_NE(isBlocked_, nullptr);
        reset_();
        admin_ = nrkvFetchAdminInterface(Module(), GetProcAddress);
        ASSERT_NE(admin_, nullptr);
    }
    void TearDown() override {
        if (module_) dlclose(module_);
    }

    HMODULE Module() const { return reinterpret_cast<HMODULE>(module_); }

    void* module_ = nullptr;
    void (*reset_)() = nullptr;
    bool (*isBlocked_)(int) = nullptr;
    nrkvAdminInterface* admin_ = nullptr;
};

TEST_F(Toolgate, OrdinalThreeAnswersTheOneObject) {
    EXPECT_EQ(nrkvFetchAdminInterface(Module(), GetProcAddress), admin_);
    auto factory = reinterpret_cast<nrkvAdminFactory>(GetProcAddress(Module(), MAKEINTRESOURCEA(3)));
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory(), admin_);
}

TEST_F(Toolgate, FetchWithoutModuleOrExportAnswersNone) {
    EXPECT_EQ(nrkvFetchAdminInterface(HMODULE(nullptr), GetProcAddress), nullptr);
    auto noExport = [](HMODULE, LPCSTR) -> FARPROC { return nullptr; };
    EXPECT_EQ(nrkvFetchAdminInterface(Module(), noExport), nullptr);
}

TEST_F(Toolgate, RunningStateIsKeptPerTool) {
    // The tools the add-in asks about, the add-in itself (5) and the "other" query (-1).
    const int tools[] = {2, 1, 0, 5, -1};
    for (int tool : tools)
        EXPECT_FALSE(admin_->GetToolRunning(tool)) << tool;

    EXPECT_TRUE(admin_->SetToolRunning(5));
    EXPECT_TRUE(admin_->SetToolRunning(1));
    for (int tool : tools) {
        SCOPED_TRACE(tool);
        EXPECT_EQ(admin_->GetToolRunning(tool), tool == 5 || tool == 1);
    }

    EXPECT_TRUE(admin_->ReSetToolRunning(5));
    EXPECT_FALSE(admin_->GetToolRunning(5));
    EXPECT_TRUE(admin_->GetToolRunning(1));

    // Setting twice and resetting a tool that does not run are both harmless.
    admin_->SetToolRunning(-1);
    admin_->SetToolRunning(-1);
    EXPECT_TRUE(admin_->GetToolRunning(-1));
    EXPECT_TRUE(admin_->ReSetToolRunning(7));
    EXPECT_FALSE(admin_->GetToolRunning(7));
}

TEST_F(Toolgate, BlockStateIsKeptPerToolApartFromRunning) {
    IDispatch* host = nullptr; // the library keeps no host reference, so none is needed here
    EXPECT_TRUE(admin_->ModifyBlock(5, host));
    EXPECT_TRUE(isBlocked_(5));
    EXPECT_FALSE(isBlocked_(2));
    EXPECT_FALSE(admin_->GetToolRunning(5));

    admin_->SetToolRunning(5);
    EXPECT_TRUE(admin_->ModifyUnBlock(5, host));
    EXPECT_FALSE(isBlocked_(5));
    EXPECT_TRUE(admin_->GetToolRunning(5));
}

TEST_F(Toolgate, TaskPaneCloseSequenceLeavesTheToolStopped) {
    admin_->SetToolRunning(5);
    admin_->ModifyBlock(2, nullptr);
    EXPECT_TRUE(admin_->UnSkipPlayBack(5, nullptr));
    EXPECT_TRUE(admin_->GetToolRunning(5));
    admin_->ReSetToolRunning(5);
    EXPECT_FALSE(admin_->GetToolRunning(5));
    EXPECT_TRUE(isBlocked_(2));
}

TEST_F(Toolgate, ResetForgetsEveryTool) {
    admin_->SetToolRunning(0);
    admin_->ModifyBlock(0, nullptr);
    reset_();
    EXPECT_FALSE(admin_->GetToolRunning(0));
    EXPECT_FALSE(isBlocked_(0));
}

} // namespace
