// Fixture for host tests that listen to events: a simulated host, the sinks of the
// test, and a clean reference audit at its end.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hostsim/HsFixture.h"
#include "hostsim/HsTestSink.h"

class HsEventTest : public ::testing::Test {
protected:
    // Derived fixtures give back what they hold first, then call this.
    void TearDown() override {
        events_.reset();
        EXPECT_EQ(HsAudit::Instance().Report(), "");
        HsFaults::Instance().Clear();
    }
    static void TearDownTestSuite() { HsAudit::Instance().Reset(); }

    HsTestSink* Listen(const std::string& label, IUnknown* source) {
        HsTestSink* sink = events_->Listen(label, source);
        EXPECT_NE(sink, nullptr);
        return sink;
    }

    HsFixture fx_;
    std::unique_ptr<HsSinkSet> events_ = std::make_unique<HsSinkSet>();
    std::vector<std::string>& log_ = events_->log;
};
