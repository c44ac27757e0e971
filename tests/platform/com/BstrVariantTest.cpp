/*
 * Checks who owns what when BSTRs and variants are created, cleared, copied and converted. The
 * three suite names are aliases of one fixture, which records the live BSTR and SAFEARRAY counts
 * before a test and compares them afterwards, so a forgotten free fails even where the body
 * asserts nothing about it. Interface ownership is followed through the reference count of a
 * CountingObject on the stack, which starts at 1. Conversions run mostly from a table: Make builds
 * the source, VariantChangeType converts it, and Show turns the result into text for comparison.
 */
#include "CountingObject.h"
#include "LiveValueTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Bstr = LiveValueTest;
using Variant = LiveValueTest;
using ChangeType = LiveValueTest;

TEST_F(Bstr, KeepsLengthIncludingEmbeddedZeros) {
    const OLECHAR raw[] = {L'a', 0, L'b'};
    // The explicit length makes the middle zero count as text; SysAllocString would stop there and
    // keep one character.
    BSTR b = SysAllocStringLen(raw, 3);
    EXPECT_EQ(KvLiveBstrCount(), bstrs_ + 1);
    EXPECT_EQ(SysStringLen(b), 3u);
    EXPECT_EQ(SysStringByteLen(b), 3u * sizeof(OLECHAR));
    EXPECT_EQ(BstrText(b), std::wstring(raw, 3));
    // Index 3 lies just past the counted text: a terminator is stored but is not part of the
    // length.
    EXPECT_EQ(b[3], 0);
    SysFreeString(b);
}

TEST_F(Bstr, NullIsTheEmptyTextAndAllocatesNothing) {
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    EXPECT_EQ(SysStringByteLen(nullptr), 0u);
    // Freeing null must be harmless, and the unchanged count below shows that none of these calls
    // allocated.
    SysFreeString(nullptr);
    EXPECT_EQ(KvLiveBstrCount(), bstrs_);
}

TEST_F(Bstr, LengthWithoutTextGivesZeroedBuffer) {
    BSTR b = SysAllocStringLen(nullptr, 4);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(SysStringLen(b), 4u);
    // The bound is inclusive on purpose: indices 0 to 3 are the four characters and index 4 is the
    // terminator.
    for (int k = 0; k <= 4; ++k)
        EXPECT_EQ(b[k], 0) << k;
    SysFreeString(b);
}

TEST_F(Variant, ClearFreesOwnedTextAndReleasesInterfaces) {
    CountingObject obj;
    VARIANT text = KvVariantBstr(L"hello");
    VARIANT unk = KvVariantUnknown(&obj);
    VARIANT disp = KvVariantDispatch(&obj);
    // The object starts at 1 and the two interface variants add one reference each, giving 3.
    EXPECT_EQ(obj.refs, 3u);
    EXPECT_EQ(KvLiveBstrCount(), bstrs_ + 1);

    EXPECT_EQ(VariantClear(&text), S_OK);
    EXPECT_EQ(VariantClear(&unk), S_OK);
    EXPECT_EQ(VariantClear(&disp), S_OK);
    // Both references are gone and the object is back at its starting count.
    EXPECT_EQ(obj.refs, 1u);
    EXPECT_EQ(text.vt, VT_EMPTY);
    EXPECT_EQ(unk.vt, VT_EMPTY);
}

TEST_F(Variant, ByRefValuesAreNotOwned) {
    CountingObject obj;
    // The variants below point at these two locals, not at copies, so held and text must outlive
    // them.
    IUnknown* held = &obj;
    BSTR text = SysAllocString(L"kept");
    VARIANT refs[2];
    VariantInit(&refs[0]);
    refs[0].vt = VT_BYREF | VT_UNKNOWN;
    refs[0].ppunkVal = &held;
    VariantInit(&refs[1]);
    refs[1].vt = VT_BYREF | VT_BSTR;
    refs[1].pbstrVal = &text;

    VARIANT copy;
    VariantInit(&copy);
    EXPECT_EQ(VariantCopy(&copy, &refs[0]), S_OK);
    // Copying a by-reference variant copies the pointer to held; no reference is taken on the
    // object behind it.
    EXPECT_EQ(copy.ppunkVal, &held);
    // Three clears, two of them through the same &held, must leave both the object and the text
    // untouched.
    for (VARIANT* v : {&refs[0], &refs[1], &copy})
        EXPECT_EQ(VariantClear(v), S_OK);
    EXPECT_EQ(obj.refs, 1u);
    EXPECT_EQ(BstrText(text), L"kept");
    SysFreeString(text);
}

TEST_F(Variant, CopyOwnsItsOwnValue) {
    CountingObject obj;
    VARIANT text = KvVariantBstr(L"abc");
    VARIANT disp = KvVariantDispatch(&obj);
    VARIANT copy;
    VariantInit(&copy);

    ASSERT_EQ(VariantCopy(&copy, &text), S_OK);
    // A different address proves a second allocation; sharing one BSTR would free it twice when
    // both variants are cleared.
    EXPECT_NE(copy.bstrVal, text.bstrVal);
    EXPECT_EQ(BstrText(copy.bstrVal), L"abc");
    // Two strings are alive above the baseline, one in text and one in copy.
    EXPECT_EQ(KvLiveBstrCount(), bstrs_ + 2);

    // Copying over a variant frees what it held.
    ASSERT_EQ(VariantCopy(&copy, &disp), S_OK);
    EXPECT_EQ(KvLiveBstrCount(), bstrs_ + 1);
    // One starting reference plus one each for disp and copy makes 3.
    EXPECT_EQ(obj.refs, 3u);
    EXPECT_EQ(copy.pdispVal, static_cast<IDispatch*>(&obj));

    // Copying a variant onto itself must not clear the destination first, since that would release
    // the very value about to be copied. The count staying at 3 shows nothing was released or
    // added.
    EXPECT_EQ(VariantCopy(&copy, &copy), S_OK);
    EXPECT_EQ(obj.refs, 3u);

    for (VARIANT* v : {&text, &disp, &copy})
        VariantClear(v);
    EXPECT_EQ(obj.refs, 1u);
}

TEST_F(Variant, CopyOfArrayIsDeep) {
    CountingObject obj;
    VARIANT v;
    VariantInit(&v);
    // The element type in vt has to match the type the array is created with on the next line.
    v.vt = VT_ARRAY | VT_UNKNOWN;
    v.parray = SafeArrayCreateVector(VT_UNKNOWN, 0, 2);
    // The vector has lower bound 0 and two elements, so index 1 is the last one; element 0 stays
    // null and must survive copying and clearing too.
    LONG i = 1;
    SafeArrayPutElement(v.parray, &i, static_cast<IUnknown*>(&obj));

    VARIANT copy;
    VariantInit(&copy);
    ASSERT_EQ(VariantCopy(&copy, &v), S_OK);
    EXPECT_NE(copy.parray, v.parray);
    EXPECT_EQ(KvLiveSafeArrayCount(), arrays_ + 2);
    // A deep copy takes its own reference on the element: 1 at the start, 1 for the first array
    // and 1 for the second.
    EXPECT_EQ(obj.refs, 3u);

    VariantClear(&v);
    VariantClear(&copy);
    EXPECT_EQ(obj.refs, 1u);
}

TEST_F(Variant, ClearOfLockedArrayFailsAndKeepsIt) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_ARRAY | VT_R8;
    v.parray = SafeArrayCreateVector(VT_R8, 0, 1);
    SafeArrayLock(v.parray);
    // The refusal must leave vt and parray in place. If the variant were emptied here, the array
    // could no longer be reached and the fixture would count it as leaked.
    EXPECT_EQ(VariantClear(&v), DISP_E_ARRAYISLOCKED);
    EXPECT_EQ(v.vt, VT_ARRAY | VT_R8);
    SafeArrayUnlock(v.parray);
    // Once unlocked, the same variant clears normally, so the earlier failure did no lasting harm.
    EXPECT_EQ(VariantClear(&v), S_OK);
}

TEST_F(Variant, UnknownTypeIsRefused) {
    VARIANT v;
    VariantInit(&v);
    v.vt = 0x0fff;
    VARIANT copy;
    VariantInit(&copy);
    // Clear, copy and conversion must all reject the type instead of treating the payload as plain
    // data.
    EXPECT_EQ(VariantClear(&v), DISP_E_BADVARTYPE);
    EXPECT_EQ(VariantCopy(&copy, &v), DISP_E_BADVARTYPE);
    EXPECT_EQ(VariantChangeType(&copy, &v, 0, VT_I4), DISP_E_BADVARTYPE);
    // The by-reference flag does not make a type valid by itself: a reference to VT_EMPTY has
    // nothing to point at and is refused.
    v.vt = VT_BYREF | VT_EMPTY;
    EXPECT_EQ(VariantClear(&v), DISP_E_BADVARTYPE);
}

// --- Coercion ---------------------------------------------------------------

VARIANT Make(VARTYPE vt, double number, const wchar_t* text = nullptr) {
    // Text is used for VT_BSTR alone and number for the numeric and boolean types. A type without
    // a case, such as VT_EMPTY or VT_NULL, gets its vt and no payload. The caller must clear the
    // result, since a string is allocated here.
    VARIANT v;
    VariantInit(&v);
    v.vt = vt;
    switch (vt) {
    case VT_I2:
        v.iVal = SHORT(number);
        break;
    case VT_I4:
        v.lVal = LONG(number);
        break;
    case VT_UI1:
        v.bVal = BYTE(number);
        break;
    case VT_R4:
        v.fltVal = FLOAT(number);
        break;
    case VT_R8:
        v.dblVal = number;
        break;
    case VT_BOOL:
        // A nonzero number becomes VARIANT_TRUE, which is -1 and not 1; the table rows that
        // convert a boolean to a number depend on that.
        v.boolVal = number ? VARIANT_TRUE : VARIANT_FALSE;
        break;
    case VT_BSTR:
        v.bstrVal = SysAllocString(text);
        break;
    default:
        break;
    }
    return v;
}

// The value of a converted variant as text, so that one table covers every type.
std::wstring Show(const VARIANT& v) {
    // The type name is part of the text, so a right value under a wrong vt still fails the
    // comparison.
    switch (v.vt) {
    case VT_EMPTY:
        return L"empty";
    case VT_I2:
        return L"I2 " + std::to_wstring(v.iVal);
    case VT_I4:
        return L"I4 " + std::to_wstring(v.lVal);
    case VT_UI1:
        return L"UI1 " + std::to_wstring(v.bVal);
    case VT_R4:
        // std::to_wstring prints six decimals, which is why the table expects 42.000000 for 42.
        return L"R4 " + std::to_wstring(v.fltVal);
    case VT_R8:
        return L"R8 " + std::to_wstring(v.dblVal);
    case VT_BOOL:
        // A boolean that is neither 0 nor VARIANT_TRUE shows as bad, so a conversion that stored a
        // plain 1 would be caught.
        return v.boolVal == VARIANT_TRUE ? L"BOOL true" : v.boolVal ? L"BOOL bad" : L"BOOL false";
    case VT_BSTR:
        return L"BSTR '" + BstrText(v.bstrVal) + L"'";
    default:
        // Types without a case show their number; VT_NULL, for instance, reads as "vt 1" in the
        // trace.
        return L"vt " + std::to_wstring(v.vt);
    }
}

// One table row: from, number and text go to Make, to and flags go to VariantChangeType, and hr
// and shown are the expected outcome.
struct Coercion {
    VARTYPE from;
    double number;
    const wchar_t* text;
    VARTYPE to;
    USHORT flags;
    HRESULT hr;
    // Null doubles as the switch for failing rows, where the test checks that the destination
    // stayed empty.
    const wchar_t* shown; // expected value, when hr succeeds
};

TEST_F(ChangeType, ConvertsBetweenTheAutomationTypes) {
    // Some neighbouring rows differ for a reason. The number -1 overflows VT_UI1, yet a true
    // boolean, also stored as -1, gives 255. The text "True" converts to VT_BOOL but not to VT_I4.
    // Hexadecimal and "inf" are refused, although the C library's number parsing accepts both, and
    // text with trailing letters fails while surrounding blanks are allowed.
    const Coercion cases[] = {
        {VT_I4, 42, nullptr, VT_R8, 0, S_OK, L"R8 42.000000"},
        {VT_R8, 2.5, nullptr, VT_I4, 0, S_OK, L"I4 2"}, // halves round to even
        {VT_R8, 3.5, nullptr, VT_I4, 0, S_OK, L"I4 4"},
        {VT_R8, -2.5, nullptr, VT_I2, 0, S_OK, L"I2 -2"},
        {VT_R8, 2.6, nullptr, VT_I2, 0, S_OK, L"I2 3"},
        {VT_I4, 70000, nullptr, VT_I2, 0, DISP_E_OVERFLOW, nullptr},
        {VT_R8, 1e10, nullptr, VT_I4, 0, DISP_E_OVERFLOW, nullptr},
        {VT_R8, 1e300, nullptr, VT_R4, 0, DISP_E_OVERFLOW, nullptr},
        {VT_I4, -1, nullptr, VT_UI1, 0, DISP_E_OVERFLOW, nullptr},
        {VT_I4, 255, nullptr, VT_UI1, 0, S_OK, L"UI1 255"},
        {VT_BOOL, 1, nullptr, VT_I4, 0, S_OK, L"I4 -1"},
        {VT_BOOL, 1, nullptr, VT_UI1, 0, S_OK, L"UI1 255"},
        {VT_I4, 5, nullptr, VT_BOOL, 0, S_OK, L"BOOL true"},
        {VT_R8, 0, nullptr, VT_BOOL, 0, S_OK, L"BOOL false"},
        {VT_BSTR, 0, L" 12 ", VT_I4, 0, S_OK, L"I4 12"},
        {VT_BSTR, 0, L"1.5", VT_R8, 0, S_OK, L"R8 1.500000"},
        {VT_BSTR, 0, L"-2.5e1", VT_I4, 0, S_OK, L"I4 -25"},
        {VT_BSTR, 0, L"99999", VT_I2, 0, DISP_E_OVERFLOW, nullptr},
        {VT_BSTR, 0, L"1e400", VT_R8, 0, DISP_E_OVERFLOW, nullptr},
        {VT_BSTR, 0, L"abc", VT_I4, 0, DISP_E_TYPEMISMATCH, nullptr},
        {VT_BSTR, 0, L"", VT_I4, 0, DISP_E_TYPEMISMATCH, nullptr},
        {VT_BSTR, 0, L"12abc", VT_I4, 0, DISP_E_TYPEMISMATCH, nullptr},
        {VT_BSTR, 0, L"0x10", VT_I4, 0, DISP_E_TYPEMISMATCH, nullptr},
        {VT_BSTR, 0, L"inf", VT_R8, 0, DISP_E_TYPEMISMATCH, nullptr},
        {VT_BSTR, 0, L"True", VT_BOOL, 0, S_OK, L"BOOL true"},
        {VT_BSTR, 0, L"True", VT_I4, 0, DISP_E_TYPEMISMATCH, nullptr},
        {VT_BSTR, 0, L"false", VT_BOOL, 0, S_OK, L"BOOL false"},
        {VT_BSTR, 0, L"0.0", VT_BOOL, 0, S_OK, L"BOOL false"},
        {VT_I4, -7, nullptr, VT_BSTR, 0, S_OK, L"BSTR '-7'"},
        {VT_R8, 0.1, nullptr, VT_BSTR, 0, S_OK, L"BSTR '0.1'"},
        {VT_R8, 1.0 / 3, nullptr, VT_BSTR, 0, S_OK, L"BSTR '0.333333333333333'"},
        {VT_R4, 0.1, nullptr, VT_BSTR, 0, S_OK, L"BSTR '0.1'"},
        {VT_BOOL, 1, nullptr, VT_BSTR, 0, S_OK, L"BSTR '-1'"},
        {VT_BOOL, 1, nullptr, VT_BSTR, VARIANT_ALPHABOOL, S_OK, L"BSTR 'True'"},
        {VT_BOOL, 0, nullptr, VT_BSTR, VARIANT_ALPHABOOL, S_OK, L"BSTR 'False'"},
        {VT_EMPTY, 0, nullptr, VT_I4, 0, S_OK, L"I4 0"},
        {VT_EMPTY, 0, nullptr, VT_BSTR, 0, S_OK, L"BSTR ''"},
        {VT_I4, 3, nullptr, VT_EMPTY, 0, S_OK, L"empty"},
        {VT_NULL, 0, nullptr, VT_I4, 0, DISP_E_TYPEMISMATCH, nullptr},
        {VT_I4, 3, nullptr, VT_DISPATCH, 0, DISP_E_TYPEMISMATCH, nullptr},
        {VT_I4, 3, nullptr, VT_ARRAY | VT_I4, 0, DISP_E_TYPEMISMATCH, nullptr},
    };
    for (const Coercion& c : cases) {
        VARIANT src = Make(c.from, c.number, c.text);
        // All rows share the assertions below, so the trace is what tells which row failed.
        SCOPED_TRACE(::testing::Message()
                     << "from " << Show(src).c_str() << " (vt " << c.from << ") to vt " << c.to);
        VARIANT dest;
        VariantInit(&dest);
        EXPECT_EQ(VariantChangeType(&dest, &src, c.flags, c.to), c.hr);
        // The destination began as VT_EMPTY, so the other branch shows that a failed conversion
        // wrote nothing to it.
        if (c.shown)
            EXPECT_EQ(Show(dest), c.shown);
        else
            EXPECT_EQ(dest.vt, VT_EMPTY);
        // Source and destination may each own a BSTR, and one left behind would fail the fixture's
        // count at the end of the test.
        VariantClear(&src);
        VariantClear(&dest);
    }
}

TEST_F(ChangeType, InPlaceConversionFreesTheOldValue) {
    VARIANT v = KvVariantBstr(L"12");
    // Source and destination are the same variant, so the text must be read before it is freed,
    // and it must be freed before the number takes its place.
    ASSERT_EQ(VariantChangeType(&v, &v, 0, VT_I4), S_OK);
    EXPECT_EQ(Show(v), L"I4 12");
    // No VariantClear is needed: the number owns nothing and the old string is already gone.
    EXPECT_EQ(KvLiveBstrCount(), bstrs_);
}

TEST_F(ChangeType, FailureLeavesTheDestinationAsItWas) {
    VARIANT src = KvVariantBstr(L"not a number");
    VARIANT dest = KvVariantDouble(4.5);
    // The double must survive, so the old value may be dropped only after the conversion has
    // succeeded.
    EXPECT_EQ(VariantChangeType(&dest, &src, 0, VT_R8), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(Show(dest), L"R8 4.500000");
    // The same holds in place: src still owns its text after the failure and is cleared below.
    EXPECT_EQ(VariantChangeType(&src, &src, 0, VT_R8), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(BstrText(src.bstrVal), L"not a number");
    VariantClear(&src);
}

TEST_F(ChangeType, ReadsThroughByRef) {
    LONG number = 9;
    VARIANT ref;
    VariantInit(&ref);
    ref.vt = VT_BYREF | VT_I4;
    // The variant borrows the address of number, so nothing here needs to be cleared.
    ref.plVal = &number;
    VARIANT dest;
    VariantInit(&dest);
    ASSERT_EQ(VariantChangeType(&dest, &ref, 0, VT_R8), S_OK);
    EXPECT_EQ(Show(dest), L"R8 9.000000");

    // Converting a BYREF to its own base type copies the value out.
    ASSERT_EQ(VariantChangeType(&dest, &ref, 0, VT_I4), S_OK);
    EXPECT_EQ(Show(dest), L"I4 9");

    // Two steps of indirection: ref points to inner, which holds the text, and 3.25 is parsed from
    // there.
    VARIANT inner = KvVariantBstr(L"3.25");
    ref.vt = VT_BYREF | VT_VARIANT;
    ref.pvarVal = &inner;
    ASSERT_EQ(VariantChangeType(&dest, &ref, 0, VT_R8), S_OK);
    EXPECT_EQ(Show(dest), L"R8 3.250000");
    // No change of type is needed here, but the result must still be a new allocation, because
    // dest and inner are cleared separately.
    ASSERT_EQ(VariantChangeType(&dest, &ref, 0, VT_BSTR), S_OK);
    EXPECT_NE(dest.bstrVal, inner.bstrVal);
    EXPECT_EQ(BstrText(dest.bstrVal), L"3.25");
    VariantClear(&dest);
    VariantClear(&inner);
}

TEST_F(ChangeType, InterfacesAreQueriedAndCounted) {
    CountingObject disp;
    // With false, the object answers IUnknown but refuses IDispatch.
    CountingObject plain(false);
    VARIANT unk = KvVariantUnknown(&disp);
    VARIANT dest;
    VariantInit(&dest);
    ASSERT_EQ(VariantChangeType(&dest, &unk, 0, VT_DISPATCH), S_OK);
    EXPECT_EQ(dest.vt, VT_DISPATCH);
    // Counted are the starting reference, the one in unk and the one the query gave to dest.
    EXPECT_EQ(disp.refs, 3u);
    VariantClear(&dest);

    VARIANT noDisp = KvVariantUnknown(&plain);
    EXPECT_EQ(VariantChangeType(&dest, &noDisp, 0, VT_DISPATCH), E_NOINTERFACE);
    // The starting reference and the one in noDisp remain; the failed query must not add a third.
    EXPECT_EQ(plain.refs, 2u);

    // A null interface cannot be queried, so the conversion just changes the type and keeps the
    // null.
    VARIANT nullDisp = KvVariantDispatch(nullptr);
    ASSERT_EQ(VariantChangeType(&dest, &nullDisp, 0, VT_UNKNOWN), S_OK);
    EXPECT_EQ(dest.vt, VT_UNKNOWN);
    EXPECT_EQ(dest.punkVal, nullptr);

    // The null nullDisp owns nothing and is left out.
    for (VARIANT* v : {&unk, &noDisp, &dest})
        VariantClear(v);
    EXPECT_EQ(disp.refs, 1u);
    EXPECT_EQ(plain.refs, 1u);
}

TEST_F(ChangeType, ObjectConvertsThroughItsValueProperty) {
    CountingObject obj;
    obj.onInvoke = [](DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*) {
        // Answers nothing but a property get of the default value without arguments, so a
        // conversion that asks in another way fails.
        if (id != DISPID_VALUE || flags != DISPATCH_PROPERTYGET || params->cArgs != 0)
            return DISP_E_MEMBERNOTFOUND;
        *result = KvVariantBstr(L"17");
        return S_OK;
    };
    VARIANT v = KvVariantDispatch(&obj);
    VARIANT dest;
    VariantInit(&dest);
    // The conversion takes two steps: the object yields the text "17", which is then converted to
    // 17. The intermediate BSTR has to be freed on the way, or the fixture's count is off by one.
    ASSERT_EQ(VariantChangeType(&dest, &v, 0, VT_I4), S_OK);
    EXPECT_EQ(Show(dest), L"I4 17");
    // The flag forbids asking for the value property, leaving no route from an object to a number.
    EXPECT_EQ(VariantChangeType(&dest, &v, VARIANT_NOVALUEPROP, VT_I4), DISP_E_TYPEMISMATCH);
    // Without a callback Invoke reports a missing member, and the conversion turns that into a
    // type mismatch.
    obj.onInvoke = nullptr;
    EXPECT_EQ(VariantChangeType(&dest, &v, 0, VT_I4), DISP_E_TYPEMISMATCH);
    VariantClear(&v);
    EXPECT_EQ(obj.refs, 1u);
}

} // namespace
