// Shared set-up of the feature model and adapter tests: a simulated host with the
// add-in's application object connected to it, message texts that name their id
// ("M203"), document wrappers, and a clean reference audit after every test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "addin/CKvModelDoc.h"
#include "addin/nrMessageMap.h"
#include "addin/nrqoxApp.h"
#include "hostsim/HsFixture.h"
#include "model/CompareParameter.h"
#include "model/EnumTextTable.h"
#include "support/IdMessageTexts.h"
#include "support/OwnedReport.h"

// The add-in's application object on a borrowed host application.
class TestAddinApp : public nrqoxApp {
public:
    explicit TestAddinApp(IKvApp* host) { m_hostApp = host; }
};

class ModelHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        HsFaults::Instance().Clear();
        InitEnumTextTables();
        app_ = std::make_unique<TestAddinApp>(static_cast<IKvApp*>(&fx_->App()));
    }
    void TearDown() override {
        app_.reset();
        EXPECT_EQ(HsAudit::Instance().Report(), "");
        HsFaults::Instance().Clear();
        fx_.reset();
    }
    static void TearDownTestSuite() { HsAudit::Instance().Reset(); }

    // The add-in's wrapper of a document, owned by the application.
    CKvModelDoc* Wrap(HsDocument* document) { return app_->CreateDocWrapper(document->Hand<IKvModelDoc>()); }
    // A document's feature, borrowed.
    static IFeature* HostFeature(HsDocument* document, const std::wstring& name) {
        return document->FindFeatureByName(name);
    }
    static IKvModelDoc* HostDoc(HsDocument* document) { return document; }

    std::unique_ptr<HsFixture> fx_ = std::make_unique<HsFixture>();
    std::unique_ptr<TestAddinApp> app_;
    // Message 203 is a format with one integer.
    IdMessageTexts messages_{{203, L"%d faces"}};
};
