/*
 * Tests calling an object through KvInvoke and reading arguments back with KvGetArg. The fixture
 * installs a callback on a counting object that stores the DISPID, flags and arguments of the
 * latest call in members, and the tests then compare these. KvInvoke takes over the variants
 * passed to it, so reference counts and the inherited BSTR check show whether it cleared them.
 */
#include "CountingObject.h"
#include "LiveValueTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Records what a call through KvInvoke delivered, read back with KvGetArg.
class Invoke : public LiveValueTest {
protected:
    void SetUp() override {
        LiveValueTest::SetUp();
        target_.onInvoke = [this](DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*) {
            id_ = id;
            flags_ = flags;
            cArgs_ = params->cArgs;
            cNamed_ = params->cNamedArgs;
            // The list of named arguments may be null when its count is 0, so it is read only
            // after checking.
            namedFirst_ = params->cNamedArgs ? params->rgdispidNamedArgs[0] : 0;
            storedFirstVt_ = params->cArgs ? params->rgvarg[0].vt : VARTYPE(VT_EMPTY);
            args_.clear();
            for (UINT k = 0; k < params->cArgs; ++k) {
                // Arguments are stored last first: with four of them, natural position 0 is
                // rgvarg[3].
                const VARTYPE vt = params->rgvarg[params->cArgs - 1 - k].vt;
                // Objects are noted by kind, since asking for their text would go through a value
                // property that the passed objects do not have.
                if (vt == VT_DISPATCH || vt == VT_UNKNOWN) {
                    args_.push_back(vt == VT_DISPATCH ? L"dispatch" : L"unknown");
                    continue;
                }
                VARIANT text;
                EXPECT_EQ(KvGetArg(params, k, VT_BSTR, &text), S_OK);
                // Passing the length keeps embedded zeros; the copy is made before the BSTR is
                // freed on the next line.
                args_.emplace_back(text.bstrVal, SysStringLen(text.bstrVal));
                VariantClear(&text);
            }
            // Returning the argument count gives the caller a value to check, here 4 for four
            // arguments.
            if (result) *result = KvVariantLong(LONG(params->cArgs));
            return S_OK;
        };
    }
    CountingObject target_;
    DISPID id_ = 0;
    WORD flags_ = 0;
    UINT cArgs_ = 0, cNamed_ = 0;
    DISPID namedFirst_ = 0;
    VARTYPE storedFirstVt_ = VT_EMPTY;
    std::vector<std::wstring> args_;
};

TEST_F(Invoke, ArgumentsArriveInNaturalOrderAndAreCleared) {
    CountingObject passed;
    VARIANT result;
    VariantInit(&result);
    HRESULT hr = KvInvoke(
        &target_, 12, DISPATCH_METHOD,
        {KvVariantLong(1), KvVariantBstr(L"two"), KvVariantDouble(3.5), KvVariantBool(true)}, &result);
    ASSERT_EQ(hr, S_OK);
    EXPECT_EQ(id_, 12);
    EXPECT_EQ(flags_, DISPATCH_METHOD);
    EXPECT_EQ(cArgs_, 4u);
    EXPECT_EQ(cNamed_, 0u);
    EXPECT_EQ(storedFirstVt_, VT_BOOL); // stored last first
    EXPECT_EQ(args_, (std::vector<std::wstring>{L"1", L"two", L"3.5", L"-1"}));
    EXPECT_EQ(result.vt, VT_I4);
    EXPECT_EQ(result.lVal, 4);

    ASSERT_EQ(KvInvoke(&target_, 1, DISPATCH_METHOD, {KvVariantDispatch(&passed), KvVariantUnknown(&passed)},
                       nullptr),
              S_OK);
    EXPECT_EQ(args_, (std::vector<std::wstring>{L"dispatch", L"unknown"}));
    // Each maker added one reference, and the count of 1 shows that KvInvoke released both.
    EXPECT_EQ(passed.refs, 1u);
}

TEST_F(Invoke, PropertyPutNamesItsValue) {
    ASSERT_EQ(
        KvInvoke(&target_, 5, DISPATCH_PROPERTYPUT, {KvVariantLong(2), KvVariantBstr(L"value")}, nullptr),
        S_OK);
    // A property put has to name its new value. It is the last argument in natural order and so
    // sits first in storage, where the single DISPID_PROPERTYPUT entry refers to it.
    EXPECT_EQ(cNamed_, 1u);
    EXPECT_EQ(namedFirst_, DISPID_PROPERTYPUT);
    EXPECT_EQ(storedFirstVt_, VT_BSTR);
    EXPECT_EQ(args_, (std::vector<std::wstring>{L"2", L"value"}));
}

TEST_F(Invoke, NullTargetStillClearsArguments) {
    CountingObject passed;
    EXPECT_EQ(
        KvInvoke(nullptr, 1, DISPATCH_METHOD, {KvVariantBstr(L"x"), KvVariantDispatch(&passed)}, nullptr),
        E_POINTER);
    // The arguments are released even though no call took place; a caller passing temporaries has
    // no way to clear them.
    EXPECT_EQ(passed.refs, 1u);
}

TEST_F(Invoke, ExceptionDetailsAreFreed) {
    // Replaces the recording callback. The two strings become KvInvoke's to free, and a leak would
    // show in the fixture's BSTR count.
    target_.onInvoke = [](DISPID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO* excep) {
        excep->bstrSource = SysAllocString(L"source");
        excep->bstrDescription = SysAllocString(L"went wrong");
        excep->scode = E_FAIL;
        return DISP_E_EXCEPTION;
    };
    EXPECT_EQ(KvInvoke(&target_, 1, DISPATCH_METHOD, {}, nullptr), DISP_E_EXCEPTION);
}

TEST(KvGetArg, ReadsThroughByRefAndReportsMissingArguments) {
    LONG byRef = 41;
    VARIANT stored[2];
    VariantInit(&stored[0]);
    stored[0].vt = VT_BYREF | VT_I4; // natural position 1
    stored[0].plVal = &byRef;
    stored[1] = KvVariantBstr(L"abc"); // natural position 0
    DISPPARAMS params = {stored, nullptr, 2, 0};

    // Left uninitialised on purpose: KvGetArg must treat it as pure output and not clear it first.
    VARIANT out;
    // Position 1 of 2 maps to stored[0], whose reference is followed to 41 and converted to 41.0.
    ASSERT_EQ(KvGetArg(&params, 1, VT_R8, &out), S_OK);
    EXPECT_EQ(out.vt, VT_R8);
    EXPECT_EQ(out.dblVal, 41.0);
    EXPECT_EQ(KvGetArg(&params, 0, VT_I4, &out), DISP_E_TYPEMISMATCH);
    // A failed read leaves an empty variant, not the 41.0 from the call before.
    EXPECT_EQ(out.vt, VT_EMPTY);
    // Two arguments occupy positions 0 and 1, so 2 is the first one missing.
    EXPECT_EQ(KvGetArg(&params, 2, VT_I4, &out), DISP_E_PARAMNOTFOUND);
    EXPECT_EQ(KvGetArg(nullptr, 0, VT_I4, &out), E_INVALIDARG);
    VariantClear(&stored[1]);
}

TEST(KvVariantMakers, HoldTheirOwnValues) {
    // This test has no fixture, so it takes its own baseline.
    const long before = KvLiveBstrCount();
    VARIANT text = KvVariantBstr(L"made");
    EXPECT_EQ(text.vt, VT_BSTR);
    EXPECT_EQ(std::wstring(text.bstrVal), L"made");
    EXPECT_EQ(KvLiveBstrCount(), before + 1);
    VariantClear(&text);

    VARIANT b = KvVariantBool(false);
    EXPECT_EQ(b.vt, VT_BOOL);
    EXPECT_EQ(b.boolVal, VARIANT_FALSE);
    EXPECT_EQ(KvVariantBool(true).boolVal, VARIANT_TRUE);

    CountingObject obj;
    VARIANT d = KvVariantDispatch(&obj);
    EXPECT_EQ(d.vt, VT_DISPATCH);
    // The variant holds its own reference beside the starting one, and clearing it gives that
    // back.
    EXPECT_EQ(obj.refs, 2u);
    VariantClear(&d);
    EXPECT_EQ(obj.refs, 1u);
    EXPECT_EQ(KvLiveBstrCount(), before);
}

} // namespace
