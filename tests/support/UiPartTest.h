// Fixture for tests of the unit controls and feature dialogs: the add-in's application
// object in this process with the built English language library as its resources,
// connected to a simulated host with one part open and active in millimetres (its
// units switch with SetLengthUnit), the scripted UI driver, and a clean reference
// audit after every test.
#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <memory>
#include <string>

#include "addin/nrResourceGuard.h"
#include "addin/nrqoxApp.h"
#include "hostsim/HsFixture.h"
#include "support/LoadedAddinTest.h"
#include "support/ScriptedWindowTest.h"

class UiPartApp : public nrqoxApp {
public:
    explicit UiPartApp(HMODULE library) { m_resourceHandle = library; }
    ~UiPartApp() override { m_resourceHandle = nullptr; }
};

// Host length unit codes.
enum { kUnitMm = 0, kUnitCm = 1, kUnitM = 2, kUnitIn = 3, kUnitFt = 4, kUnitFtIn = 5 };

class UiPartTest : public ScriptedWindowTest {
protected:
    void SetUp() override {
        HsFaults::Instance().Clear();
        library_ = LoadLibraryW(BuildPath("addin/lang/english/QuonixKvResu.dll").c_str());
        ASSERT_NE(library_, nullptr);
        app_ = new UiPartApp(library_);
        app_->Connect(fx_->App().Hand<IKvApp>());
        part_ = fx_->OpenPart(L"C:\\models\\Units.krvprt", [](HsPartBuilder&) {});
        ASSERT_NE(part_, nullptr);
        SetLengthUnit(kUnitMm);
    }
    void TearDown() override {
        std::setlocale(LC_ALL, "C");
        if (app_ && GetAddinApp() == app_) app_->OnAppClose();
        app_ = nullptr;
        part_ = nullptr;
        fx_.reset();
        EXPECT_EQ(HsAudit::Instance().Report(), "");
        HsFaults::Instance().Clear();
        HsControlRegistry::Clear();
        ScriptedWindowTest::TearDown();
        // The first handle a guard saved is this test's library, which goes now.
        nrResourceGuard::ResetFirstSaved();
        KvAfxResetResourceHandle();
        if (library_) FreeLibrary(library_);
    }
    static void TearDownTestSuite() { HsAudit::Instance().Reset(); }

    void SetLengthUnit(int code, int places = 2) {
        part_->IntPrefs()[47] = code;
        part_->IntPrefs()[49] = places;
    }
    void SetAngleUnit(int code, int places = 2) {
        part_->IntPrefs()[51] = code;
        part_->IntPrefs()[52] = places;
    }
    // The part's document interface, held by the caller.
    IKvModelDoc* Doc() const { return part_->Hand<IKvModelDoc>(); }

    std::unique_ptr<HsFixture> fx_ = std::make_unique<HsFixture>();
    HMODULE library_ = nullptr;
    UiPartApp* app_ = nullptr;
    HsDocument* part_ = nullptr;
};
