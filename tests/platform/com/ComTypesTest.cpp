/*
 * Checks the sign rule of result codes, the sizes of basic COM types and GUID comparison by
 * content.
 */
#include "com/kvcom.h"

#include <gtest/gtest.h>

TEST(ComTypes, ResultCodesClassifyBySign) {
    EXPECT_TRUE(SUCCEEDED(S_OK));
    EXPECT_TRUE(SUCCEEDED(S_FALSE));
    EXPECT_TRUE(FAILED(E_FAIL));
    EXPECT_TRUE(FAILED(E_NOINTERFACE));
    EXPECT_EQ(sizeof(HRESULT), 4u);
    EXPECT_EQ(sizeof(VARIANT_BOOL), 2u);
    EXPECT_EQ(sizeof(LONG), 4u);
}

TEST(ComTypes, GuidsCompareByValue) {
    GUID copy = IID_IDispatch;
    EXPECT_TRUE(IsEqualIID(copy, IID_IDispatch));
    EXPECT_FALSE(IsEqualIID(IID_IUnknown, IID_IDispatch));
    // Changing one bit in the last byte must be enough, so comparison has to reach the end.
    copy.Data4[7] ^= 1;
    EXPECT_NE(copy, IID_IDispatch);
}
