/*
 * Drives the SAFEARRAY functions through shape, bounds, element storage, copying and locking, on
 * arrays that each test creates and destroys itself. Ownership is judged by counting: live strings
 * from KvLiveBstrCount() against the fixture's bstrs_, and references in CountingObject::refs. An
 * array holds its own copy or reference of what is put into it, so the caller still frees its own
 * value after a put and also frees what a get hands out. The counts are exact, so a string or
 * reference given back later than shown would upset the checks after it.
 */
#include "CountingObject.h"
#include "LiveValueTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using SafeArray = LiveValueTest;

TEST_F(SafeArray, DescribesItsShapeAndElementType) {
    struct Case {
        VARTYPE vt;
        UINT size;
    } cases[] = {{VT_R8, 8},
                 {VT_I4, 4},
                 {VT_I2, 2},
                 {VT_BOOL, 2},
                 {VT_UI1, 1},
                 {VT_BSTR, sizeof(BSTR)},
                 {VT_VARIANT, sizeof(VARIANT)},
                 {VT_DISPATCH, sizeof(void*)},
                 {VT_UNKNOWN, sizeof(void*)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vt);
        SAFEARRAY* a = SafeArrayCreateVector(c.vt, 1, 3);
        ASSERT_NE(a, nullptr);
        // The bounds start at 0 and the type at 0, values that no case expects, so a call that
        // reports S_OK without writing its result still fails.
        LONG lo = 0, hi = 0;
        VARTYPE vt = 0;
        EXPECT_EQ(SafeArrayGetDim(a), 1u);
        EXPECT_EQ(SafeArrayGetElemsize(a), c.size);
        EXPECT_EQ(SafeArrayGetVartype(a, &vt), S_OK);
        EXPECT_EQ(vt, c.vt);
        EXPECT_EQ(SafeArrayGetLBound(a, 1, &lo), S_OK);
        EXPECT_EQ(SafeArrayGetUBound(a, 1, &hi), S_OK);
        EXPECT_EQ(lo, 1);
        EXPECT_EQ(hi, 3);
        // Dimensions are numbered from 1, so in a vector both 0 and 2 name no dimension.
        EXPECT_EQ(SafeArrayGetLBound(a, 0, &lo), DISP_E_BADINDEX);
        EXPECT_EQ(SafeArrayGetUBound(a, 2, &hi), DISP_E_BADINDEX);
        EXPECT_EQ(SafeArrayDestroy(a), S_OK);
    }
}

TEST_F(SafeArray, EmptyVectorHasUpperBoundBelowLower) {
    SAFEARRAY* a = SafeArrayCreateVector(VT_R8, 0, 0);
    ASSERT_NE(a, nullptr);
    // Starting at 5 shows that both bounds are really written. The upper bound is lower + count -
    // 1, here 0 + 0 - 1 = -1.
    LONG lo = 5, hi = 5;
    SafeArrayGetLBound(a, 1, &lo);
    SafeArrayGetUBound(a, 1, &hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, -1);
    // Index 0 equals the lower bound but lies above the upper bound of -1, so even the first index
    // of an empty vector is refused.
    LONG i = 0;
    double d = 0;
    EXPECT_EQ(SafeArrayGetElement(a, &i, &d), DISP_E_BADINDEX);
    SafeArrayDestroy(a);
}

TEST_F(SafeArray, RefusesUnsupportedShapes) {
    // Three elements from index 0: a valid bound, so each refusal below comes from the type, the
    // dimension count or the missing bounds.
    SAFEARRAYBOUND b = {3, 0};
    EXPECT_EQ(SafeArrayCreate(VT_EMPTY, 1, &b), nullptr);
    EXPECT_EQ(SafeArrayCreate(VT_NULL, 1, &b), nullptr);
    EXPECT_EQ(SafeArrayCreate(VT_R8, 0, &b), nullptr);
    EXPECT_EQ(SafeArrayCreate(VT_R8, 1, nullptr), nullptr);
    // Null counts as nothing to destroy and as zero dimensions, unlike the calls in
    // NullArgumentsAreRefused, which report E_INVALIDARG.
    EXPECT_EQ(SafeArrayDestroy(nullptr), S_OK);
    EXPECT_EQ(SafeArrayGetDim(nullptr), 0u);
}

TEST_F(SafeArray, IndicesOutsideTheBoundsAreRefused) {
    SAFEARRAY* a = SafeArrayCreateVector(VT_I4, -2, 3); // -2 .. 0
    LONG value = 7;
    // -3 and 1 are the direct neighbours of the valid range and catch a check that is off by one;
    // the larger values lie far outside on either side.
    for (LONG i : {-3, 1, 1000, -1000}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(SafeArrayPutElement(a, &i, &value), DISP_E_BADINDEX);
        EXPECT_EQ(SafeArrayGetElement(a, &i, &value), DISP_E_BADINDEX);
    }
    for (LONG i : {-2, -1, 0}) {
        // The puts write -20, -10 and 0, so a got left at 1 can never pass for a value read back.
        LONG put = i * 10, got = 1;
        EXPECT_EQ(SafeArrayPutElement(a, &i, &put), S_OK);
        EXPECT_EQ(SafeArrayGetElement(a, &i, &got), S_OK);
        EXPECT_EQ(got, put);
    }
    SafeArrayDestroy(a);
}

TEST_F(SafeArray, MultiDimensionalIndicesRunLeftmostFastest) {
    SAFEARRAYBOUND bounds[2] = {{2, 0}, {3, 1}}; // [0..1][1..3]
    SAFEARRAY* a = SafeArrayCreate(VT_R8, 2, bounds);
    ASSERT_NE(a, nullptr);
    LONG lo = 0, hi = 0;
    // Dimension 2 is the second entry of bounds, three elements from 1, hence 1 to 3.
    SafeArrayGetLBound(a, 2, &lo);
    SafeArrayGetUBound(a, 2, &hi);
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 3);
    for (LONG i = 0; i <= 1; ++i)
        for (LONG j = 1; j <= 3; ++j) {
            // The index array follows the order of bounds: idx[0] runs over 0..1 and idx[1] over
            // 1..3.
            LONG idx[2] = {i, j};
            double v = i * 10 + j;
            ASSERT_EQ(SafeArrayPutElement(a, idx, &v), S_OK);
        }
    // The first index is one past its upper bound while the second is valid; one bad dimension is
    // enough to refuse the element.
    LONG bad[2] = {2, 1};
    double v = 0;
    EXPECT_EQ(SafeArrayGetElement(a, bad, &v), DISP_E_BADINDEX);

    double* data = nullptr;
    ASSERT_EQ(SafeArrayAccessData(a, reinterpret_cast<void**>(&data)), S_OK);
    // The first index moves fastest, so element (i, j) sits at slot i + 2 * (j - 1). Slot 3 is i =
    // 1, j = 2 and holds 1 * 10 + 2 = 12.
    const double expected[6] = {1, 11, 2, 12, 3, 13};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(data[k], expected[k]) << k;
    // Accessing the data locks the array, and a locked array refuses to be destroyed, so this has
    // to come first.
    SafeArrayUnaccessData(a);
    SafeArrayDestroy(a);
}

TEST_F(SafeArray, TextElementsAreCopiedInAndOut) {
    SAFEARRAY* a = SafeArrayCreateVector(VT_BSTR, 0, 2);
    BSTR mine = SysAllocString(L"first");
    LONG i = 0;
    // A string element is passed as the BSTR itself, not as its address the way numbers are; the
    // get below does take an address.
    ASSERT_EQ(SafeArrayPutElement(a, &i, mine), S_OK);
    SysFreeString(mine); // the array holds its own copy
    EXPECT_EQ(KvLiveBstrCount(), bstrs_ + 1);

    BSTR got = nullptr;
    ASSERT_EQ(SafeArrayGetElement(a, &i, &got), S_OK);
    EXPECT_EQ(BstrText(got), L"first");
    // Two strings are live: the array's copy and the one handed out, which the caller must free.
    EXPECT_EQ(KvLiveBstrCount(), bstrs_ + 2);
    SysFreeString(got);

    // Overwriting frees the previous text; an unset element reads as null.
    BSTR second = SysAllocString(L"second");
    ASSERT_EQ(SafeArrayPutElement(a, &i, second), S_OK);
    SysFreeString(second);
    // Only the array's copy of "second" is left; the copy of "first" went when its slot was
    // overwritten.
    EXPECT_EQ(KvLiveBstrCount(), bstrs_ + 1);
    LONG j = 1;
    got = SysAllocString(L"overwritten");
    // The get replaces the pointer in got without freeing the old string, so before keeps it
    // reachable for the free below.
    BSTR before = got;
    ASSERT_EQ(SafeArrayGetElement(a, &j, &got), S_OK);
    EXPECT_EQ(got, nullptr);
    SysFreeString(before);

    EXPECT_EQ(SafeArrayDestroy(a), S_OK);
}

TEST_F(SafeArray, InterfaceElementsHoldOneReferenceEach) {
    for (VARTYPE vt : {VT_UNKNOWN, VT_DISPATCH}) {
        SCOPED_TRACE(vt);
        CountingObject first, second;
        SAFEARRAY* a = SafeArrayCreateVector(vt, 0, 3);
        LONG i0 = 0, i1 = 1;
        // The parameter is an untyped pointer, so the cast decides which interface address is
        // stored. Like a BSTR, the interface pointer goes in directly.
        ASSERT_EQ(SafeArrayPutElement(a, &i0, static_cast<IDispatch*>(&first)), S_OK);
        ASSERT_EQ(SafeArrayPutElement(a, &i1, static_cast<IDispatch*>(&first)), S_OK);
        // One reference of the object's own plus one for each of the two slots that hold it.
        EXPECT_EQ(first.refs, 3u);

        // Replacing slot 1 releases first once, from 3 to 2, and takes a reference on second.
        ASSERT_EQ(SafeArrayPutElement(a, &i1, static_cast<IDispatch*>(&second)), S_OK);
        EXPECT_EQ(first.refs, 2u);
        EXPECT_EQ(second.refs, 2u);

        IUnknown* got = nullptr;
        ASSERT_EQ(SafeArrayGetElement(a, &i1, &got), S_OK);
        EXPECT_EQ(got, static_cast<IUnknown*>(&second));
        EXPECT_EQ(second.refs, 3u);
        // The get added a reference for the caller; giving it back returns second to 2 before the
        // copy is counted.
        got->Release();

        SAFEARRAY* copy = nullptr;
        ASSERT_EQ(SafeArrayCopy(a, &copy), S_OK);
        // The copy takes its own reference for each filled slot, so both objects go from 2 to 3.
        // Slot 2 was never set and adds nothing.
        EXPECT_EQ(first.refs, 3u);
        EXPECT_EQ(second.refs, 3u);

        EXPECT_EQ(SafeArrayDestroy(a), S_OK);
        EXPECT_EQ(SafeArrayDestroy(copy), S_OK);
        EXPECT_EQ(first.refs, 1u);
        EXPECT_EQ(second.refs, 1u);
    }
}

TEST_F(SafeArray, VariantElementsAreDeepCopies) {
    CountingObject obj;
    SAFEARRAY* a = SafeArrayCreateVector(VT_VARIANT, 0, 2);
    VARIANT text = KvVariantBstr(L"abc");
    VARIANT disp = KvVariantDispatch(&obj);
    LONG i0 = 0, i1 = 1;
    ASSERT_EQ(SafeArrayPutElement(a, &i0, &text), S_OK);
    ASSERT_EQ(SafeArrayPutElement(a, &i1, &disp), S_OK);
    VariantClear(&text);
    VariantClear(&disp);
    // With both originals cleared, what remains is the array's: one reference on top of the
    // object's own, and one string.
    EXPECT_EQ(obj.refs, 2u);
    EXPECT_EQ(KvLiveBstrCount(), bstrs_ + 1);

    VARIANT got; // left uninitialised on purpose: Get must not clear it
    got.vt = VT_BSTR;
    got.bstrVal = reinterpret_cast<BSTR>(0x1);
    ASSERT_EQ(SafeArrayGetElement(a, &i0, &got), S_OK);
    EXPECT_EQ(got.vt, VT_BSTR);
    EXPECT_EQ(BstrText(got.bstrVal), L"abc");
    VariantClear(&got);

    SAFEARRAY* copy = nullptr;
    ASSERT_EQ(SafeArrayCopy(a, &copy), S_OK);
    // The copy duplicates what the variants hold, not just their bytes: one more reference and one
    // more string.
    EXPECT_EQ(obj.refs, 3u);
    EXPECT_EQ(KvLiveBstrCount(), bstrs_ + 2);
    SafeArrayDestroy(copy);
    SafeArrayDestroy(a);
    EXPECT_EQ(obj.refs, 1u);
}

TEST_F(SafeArray, CopyOfValuesIsIndependent) {
    SAFEARRAY* a = SafeArrayCreateVector(VT_R8, 0, 2);
    LONG i = 1;
    double v = 2.5;
    SafeArrayPutElement(a, &i, &v);
    SAFEARRAY* copy = nullptr;
    ASSERT_EQ(SafeArrayCopy(a, &copy), S_OK);
    // Changing the original after the copy shows whether the two share storage; the copy must
    // still read 2.5.
    v = 9;
    SafeArrayPutElement(a, &i, &v);
    double got = 0;
    SafeArrayGetElement(copy, &i, &got);
    EXPECT_EQ(got, 2.5);
    SafeArrayDestroy(a);
    SafeArrayDestroy(copy);

    // A made-up non-null pointer proves that copying a null array succeeds and sets the result to
    // null.
    SAFEARRAY* none = reinterpret_cast<SAFEARRAY*>(0x1);
    EXPECT_EQ(SafeArrayCopy(nullptr, &none), S_OK);
    EXPECT_EQ(none, nullptr);
}

TEST_F(SafeArray, LockedArrayCannotBeDestroyed) {
    SAFEARRAY* a = SafeArrayCreateVector(VT_BSTR, 0, 1);
    LONG i = 0;
    BSTR text = SysAllocString(L"kept");
    SafeArrayPutElement(a, &i, text);
    SysFreeString(text);

    void* data = nullptr;
    ASSERT_EQ(SafeArrayAccessData(a, &data), S_OK);
    // The caller gets the array's own storage, not a copy.
    EXPECT_EQ(data, a->pvData);
    ASSERT_EQ(SafeArrayLock(a), S_OK);
    // Accessing the data and locking raise the same counter, so it takes one release for each
    // before the array can go.
    EXPECT_EQ(a->cLocks, 2u);
    EXPECT_EQ(SafeArrayDestroy(a), DISP_E_ARRAYISLOCKED);
    EXPECT_EQ(KvLiveBstrCount(), bstrs_ + 1); // nothing released

    EXPECT_EQ(SafeArrayUnlock(a), S_OK);
    EXPECT_EQ(SafeArrayUnaccessData(a), S_OK);
    // The counter is back at 0, and a further release of either kind is refused.
    EXPECT_EQ(SafeArrayUnaccessData(a), E_UNEXPECTED);
    EXPECT_EQ(SafeArrayUnlock(a), E_UNEXPECTED);
    // The refused destroy left the array whole, so this one succeeds once the locks are gone.
    EXPECT_EQ(SafeArrayDestroy(a), S_OK);
}

TEST_F(SafeArray, NullArgumentsAreRefused) {
    LONG i = 0, bound = 0;
    double d = 0;
    VARTYPE vt = 0;
    void* data = nullptr;
    EXPECT_EQ(SafeArrayGetElement(nullptr, &i, &d), E_INVALIDARG);
    EXPECT_EQ(SafeArrayPutElement(nullptr, &i, &d), E_INVALIDARG);
    EXPECT_EQ(SafeArrayAccessData(nullptr, &data), E_INVALIDARG);
    EXPECT_EQ(SafeArrayLock(nullptr), E_INVALIDARG);
    EXPECT_EQ(SafeArrayGetLBound(nullptr, 1, &bound), E_INVALIDARG);
    EXPECT_EQ(SafeArrayGetVartype(nullptr, &vt), E_INVALIDARG);
    // A null source alone is accepted, as CopyOfValuesIsIndependent shows; here it is the missing
    // place for the result that is refused.
    EXPECT_EQ(SafeArrayCopy(nullptr, nullptr), E_INVALIDARG);
}

} // namespace
