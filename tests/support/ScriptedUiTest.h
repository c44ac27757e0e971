// Fixture for tests that meet message boxes or help requests: a scripted UI driver is
// installed for each test (and the previous one put back), and a test fails when it
// leaves scripted answers unused, which means an expected box never came.
#pragma once

#include "win/UiDriver.h"

#include <gtest/gtest.h>

class ScriptedUiTest : public ::testing::Test {
protected:
    void TearDown() override {
        EXPECT_EQ(0u, ui.PendingMessageBoxAnswers()) << "scripted message box answers left unused";
        EXPECT_EQ(0u, ui.PendingPumpActions()) << "pump actions left unused: the loop pumped fewer times";
    }

    KvScriptedUiDriver ui;

private:
    KvUiDriverScope scope_{ui};
};
