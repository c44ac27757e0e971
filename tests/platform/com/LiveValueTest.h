// Fixture for tests of automation values: each test must leave as many BSTRs and
// SAFEARRAYs alive as it found.
#pragma once

#include "com/kvcom.h"

#include <gtest/gtest.h>

#include <string>

class LiveValueTest : public ::testing::Test {
protected:
    void SetUp() override {
        bstrs_ = KvLiveBstrCount();
        arrays_ = KvLiveSafeArrayCount();
    }
    void TearDown() override {
        EXPECT_EQ(KvLiveBstrCount(), bstrs_);
        EXPECT_EQ(KvLiveSafeArrayCount(), arrays_);
    }
    long bstrs_ = 0, arrays_ = 0;
};

// A BSTR's whole text, embedded zeros included; null reads as empty.
inline std::wstring BstrText(BSTR b) {
    return std::wstring(b ? b : L"", SysStringLen(b));
}
