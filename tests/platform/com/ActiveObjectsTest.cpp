// Program identifiers and the running objects registered under their classes.
#include <gtest/gtest.h>

#include "CountingObject.h"

namespace {

KV_DEFINE_GUID(CLSID_TestRunning, 0x4B56F0F0u, 0x1111, 0x2222, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99,
               0xAA);

} // namespace

TEST(ActiveObjects, ProgramIdentifierNamesItsClassUntilRevoked) {
    CLSID clsid = GUID_NULL;
    // With nothing registered, the lookup fails with the class-string error, which gives the later
    // success something to be measured against.
    EXPECT_EQ(CLSIDFromProgID(L"Test.Running", &clsid), CO_E_CLASSSTRING);
    // A null identifier is answered like an unregistered one, not with a pointer error.
    EXPECT_EQ(CLSIDFromProgID(nullptr, &clsid), CO_E_CLASSSTRING);
    KvRegisterProgID(L"Test.Running", CLSID_TestRunning);
    ASSERT_EQ(CLSIDFromProgID(L"Test.Running", &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_TestRunning);
    KvRevokeProgID(L"Test.Running");
    EXPECT_EQ(CLSIDFromProgID(L"Test.Running", &clsid), CO_E_CLASSSTRING);
}

TEST(ActiveObjects, LatestWeakRegistrationAnswersWithOneReferenceEach) {
    CountingObject first, second;
    DWORD a = 0, b = 0;
    // Strong registration is refused, and the count of 1 checked below shows that neither this
    // attempt nor the weak one kept a reference to first.
    EXPECT_EQ(RegisterActiveObject(&first, CLSID_TestRunning, ACTIVEOBJECT_STRONG, &a), E_INVALIDARG);
    ASSERT_EQ(RegisterActiveObject(&first, CLSID_TestRunning, ACTIVEOBJECT_WEAK, &a), S_OK);
    ASSERT_EQ(RegisterActiveObject(&second, CLSID_TestRunning, ACTIVEOBJECT_WEAK, &b), S_OK);
    EXPECT_EQ(first.refs, 1u);
    IUnknown* found = nullptr;
    // The newest registration wins, and the caller receives a reference of its own: second goes
    // from 1 to 2, so found must be released.
    ASSERT_EQ(GetActiveObject(CLSID_TestRunning, nullptr, &found), S_OK);
    EXPECT_EQ(found, static_cast<IUnknown*>(&second));
    EXPECT_EQ(second.refs, 2u);
    found->Release();
    EXPECT_EQ(RevokeActiveObject(b, nullptr), S_OK);
    EXPECT_EQ(RevokeActiveObject(b, nullptr), E_INVALIDARG);
    // Revoking b uncovers the older registration of first, which was hidden rather than replaced.
    ASSERT_EQ(GetActiveObject(CLSID_TestRunning, nullptr, &found), S_OK);
    EXPECT_EQ(found, static_cast<IUnknown*>(&first));
    found->Release();
    EXPECT_EQ(RevokeActiveObject(a, nullptr), S_OK);
    EXPECT_EQ(GetActiveObject(CLSID_TestRunning, nullptr, &found), MK_E_UNAVAILABLE);
    // A failed lookup overwrites the pointer, which still held the address of first from the
    // previous call.
    EXPECT_EQ(found, nullptr);
}
