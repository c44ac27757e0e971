#pragma once

#include <gtest/gtest.h>

#include "hostsim/HsAudit.h"
#include "hostsim/HsFaults.h"

// A test of the simulated host on its own: each test leaves a clean reference audit and
// no fault armed, and the suite frees the host's kept objects when it ends.
class AuditedHostTest : public ::testing::Test {
protected:
    void TearDown() override {
        EXPECT_EQ(HsAudit::Instance().Report(), "");
        HsFaults::Instance().Clear();
    }
    static void TearDownTestSuite() { HsAudit::Instance().Reset(); }
};
