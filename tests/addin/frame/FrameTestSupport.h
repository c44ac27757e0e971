// The add-in's application object in this process, connected to a simulated host with
// the built English language library as its resources, for tests of the framework's
// own operations. The object ends itself (OnAppClose); the fixture closes it when a
// test did not.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "addin/nrqoxApp.h"
#include "hostsim/HsFixture.h"
#include "support/LoadedAddinTest.h"
#include "hostsim/HsFrame.h"
#include "support/ScriptedWindowTest.h"

class FrameApp : public nrqoxApp {
public:
    explicit FrameApp(HMODULE library) { m_resourceHandle = library; }
    ~FrameApp() override { m_resourceHandle = nullptr; }
    CKvModelDoc* Current() const { return m_currentDoc; }
};

class FrameTest : public ScriptedWindowTest {
protected:
    void SetUp() override {
        HsFaults::Instance().Clear();
        library_ = LoadLibraryW(BuildPath("addin/lang/english/QuonixKvResu.dll").c_str());
        ASSERT_NE(library_, nullptr);
        app_ = new FrameApp(library_);
        app_->Connect(fx_->App().Hand<IKvApp>());
    }
    void TearDown() override {
        if (GetAddinApp() == app_) app_->OnAppClose();
        app_ = nullptr;
        EXPECT_EQ(HsAudit::Instance().Report(), "");
        HsFaults::Instance().Clear();
        fx_.reset(); // the host's main window goes with it
        HsControlRegistry::Clear();
        ScriptedWindowTest::TearDown();
        KvAfxResetResourceHandle();
        if (library_) FreeLibrary(library_);
    }
    static void TearDownTestSuite() { HsAudit::Instance().Reset(); }

    HsDocument* OpenPart(const std::wstring& path) { return fx_->OpenPart(path, [](HsPartBuilder&) {}); }

    std::unique_ptr<HsFixture> fx_ = std::make_unique<HsFixture>();
    HMODULE library_ = nullptr;
    FrameApp* app_ = nullptr;
};
