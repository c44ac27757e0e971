// The error hook without and with a callback, result records and handles holding
// host references, and the safe-array helpers.
#include "mdl/wrappers/WrapperWorld.h"

#include "MIL/KV/MDL/MDLArrayHelpers.h"

namespace {

using ::testing::ElementsAre;

// Holds the kind and text of each call made through AnswerZero. It lives at namespace scope, so
// entries outlast a test and a test that counts them must clear it first.
std::vector<std::pair<std::int32_t, std::string>> g_seen;
// The argument is read as a C string only for a report. For other kinds it may be no pointer at
// all, so an empty text is stored instead. Copying into a std::string keeps the text after the
// caller's buffer is gone.
unsigned char AnswerZero(std::int32_t kind, std::intptr_t argument) {
    g_seen.emplace_back(kind, kind == MIL_HOOK_REPORT ? reinterpret_cast<const char*>(argument) : "");
    return 0;
}

class Hook : public MdlTest {};

TEST_F(Hook, WithoutACallbackReportsAreDroppedAndQuestionsAnswerOne) {
    // The context is stored even though no callback comes with it, which is why 5 can be read back
    // at the end.
    SetMILErrorHook(nullptr, 5);
    EXPECT_EQ(ReportToMILErrorHook(MIL_HOOK_REPORT, 0), 1);
    EXPECT_EQ(ReportToMILErrorHook(MIL_HOOK_FACE_QUESTION, 0), 1);
    MILReportFailure("dropped", "file", 1);
    // Without a callback the failure still reaches the caller through the result code; only the
    // report is lost.
    EXPECT_EQ(MDLFace().GetArea().GetCode(), MIL_RESULT_NULL_ENTITY);
    EXPECT_TRUE(MdlReports().empty());
    EXPECT_EQ(GetMILErrorHookContext(), 5u);
}

TEST_F(Hook, ReportTextNamesMessageFileAndLine) {
    g_seen.clear();
    SetMILErrorHook(&AnswerZero, 0);
    MILReportFailure("Accessing Null Entity", "..\\..\\..\\..\\src\\MIL\\KV\\MDL\\MDLEdge.cpp", 42);
    // A callback answering 0 to a report changes nothing for the operation.
    EXPECT_EQ(MDLEdge().GetCurve().GetCode(), MIL_RESULT_NULL_ENTITY);
    // One entry comes from the direct call and one from the empty edge.
    ASSERT_EQ(g_seen.size(), 2u);
    EXPECT_EQ(g_seen[0].first, MIL_HOOK_REPORT);
    EXPECT_EQ(g_seen[0].second, "MIL : Accessing Null Entity\n\t[ File "
                                "<..\\..\\..\\..\\src\\MIL\\KV\\MDL\\MDLEdge.cpp>  Line <42> ]\n");
    // A search with rfind from position 0 can match only at the start, so this is a prefix test.
    // The line number after it belongs to the edge's own source and is left open.
    EXPECT_EQ(
        g_seen[1].second.rfind(
            "MIL : Accessing Null Entity\n\t[ File <..\\..\\..\\..\\src\\MIL\\KV\\MDL\\MDLEdge.cpp>  Line <",
            0),
        0u);
}

TEST_F(Hook, LongMessagesAreCutToTheReportBuffer) {
    SetMILErrorHook(&MdlRecordingHook, 0);
    // The 5000 characters alone pass the limit, so the length that arrives, 1999, does not depend
    // on the file name or line.
    MILReportFailure(std::string(5000, 'x').c_str(), "f", 1);
    ASSERT_EQ(MdlReports().size(), 1u);
    EXPECT_EQ(MdlReports()[0].size(), 1999u);
}

class Handles : public WrapperTest {};

TEST_F(Handles, CopiesAndRecordsTakeAndGiveBackOneReferenceEach) {
    IFace* raw = w.face.GetIFace();
    // The fixture already holds references, so counts are compared with this base and not with
    // fixed numbers.
    const ULONG base = MdlRefs(raw);
    {
        MDLFace copy(w.face);
        EXPECT_EQ(MdlRefs(raw), base + 1);
        MILResult<MDLFace> record(copy, MIL_RESULT_OK);
        EXPECT_EQ(MdlRefs(raw), base + 2);
        {
            MILResult<MDLFace> second(record);
            EXPECT_EQ(MdlRefs(raw), base + 3);
            EXPECT_TRUE(second.GetValue() == raw);
        }
        EXPECT_EQ(MdlRefs(raw), base + 2);
        // Putting an empty handle into the record gives back the record's reference and leaves
        // only the one held by copy.
        record.SetValue(MDLFace());
        EXPECT_EQ(MdlRefs(raw), base + 1);
    }
    EXPECT_EQ(MdlRefs(raw), base);

    // The next IGetSurface call fails. The record is gone at the end of its block, and the count
    // of 1 then shows that the failed call left no reference behind.
    HsFaults::Instance().Arm("IFace::IGetSurface", 1);
    { const MILResult<MDLSurface> failed = w.face.GetSurface(); }
    EXPECT_EQ(MdlRefs(w.surface.GetISurface()), 1u);
}

TEST_F(Handles, SelfAssignmentAndTheSamePointerMakeNoReferencePair) {
    IFace* raw = w.face.GetIFace();
    const ULONG base = MdlRefs(raw);
    MDLFace& same = w.face;
    // Giving back the old reference before taking the new one could destroy the object when both
    // are the same, so the count must come out unchanged.
    w.face = same;
    w.face = raw;
    EXPECT_EQ(MdlRefs(raw), base);
    MDLFace other;
    other = raw;
    EXPECT_EQ(MdlRefs(raw), base + 1);
    // Taking another face gives back the reference on the first one, so its count falls from base
    // + 1 to base.
    other = w.lateral;
    EXPECT_EQ(MdlRefs(raw), base);
    EXPECT_TRUE(other == w.lateral.GetIFace());
    EXPECT_TRUE(other != w.face);
    other = nullptr;
    EXPECT_FALSE(other.IsValid());
}

TEST_F(Handles, SuccessWithoutAPointerGivesAnEmptyHandle) {
    // With this kind of fault the host call succeeds but hands over no object. The result is
    // therefore OK with an empty handle, and only the next call on that handle answers with the
    // null entity code.
    HsFaults::Instance().Arm("IFace::IGetSurface", 1, HsFault::NullObject);
    const MILResult<MDLSurface> r = w.face.GetSurface();
    EXPECT_EQ(r.GetCode(), MIL_RESULT_OK);
    EXPECT_FALSE(r.GetValue().IsValid());
    EXPECT_TRUE(MdlReports().empty());
    int kind = 0;
    EXPECT_EQ(r.GetValue().GetType(kind).GetCode(), MIL_RESULT_NULL_ENTITY);
}

TEST(ArrayHelpers, DoublesAreReadWithinTheArray) {
    // The bound holds the element count first and the lower bound second: five elements from index
    // 0.
    SAFEARRAYBOUND bound = {5, 0};
    SAFEARRAY* array = SafeArrayCreate(VT_R8, 1, &bound);
    for (LONG i = 0; i < 5; ++i) {
        double v = i + 0.5;
        SafeArrayPutElement(array, &i, &v);
    }
    EXPECT_EQ(SafeArrayToDoubles(array, 3), (std::vector<double>{0.5, 1.5, 2.5}));
    // The second argument is an upper limit, so a request for 200000 stops at the five elements
    // present.
    EXPECT_EQ(SafeArrayToDoubles(array, 200000).size(), 5u);
    EXPECT_TRUE(SafeArrayToDoubles(array, 0).empty());

    VARIANT v;
    VariantInit(&v);
    V_VT(&v) = VT_ARRAY | VT_R8;
    V_ARRAY(&v) = array;
    // This call destroys the array through the variant, so array must not be used or destroyed
    // afterwards.
    EXPECT_EQ(SafeArrayToDoublesAndDestroy(&v, 2), (std::vector<double>{0.5, 1.5}));
    EXPECT_EQ(V_VT(&v), VT_EMPTY);
    EXPECT_EQ(KvLiveSafeArrayCount(), 0);
}

TEST(ArrayHelpers, LargeArraysAreCutAtTheCap) {
    // Both the array and the request exceed the cap by ten, so only the cap can set the size of
    // the answer.
    SAFEARRAYBOUND bound = {MDLMaxArrayDoubles + 10, 0};
    SAFEARRAY* array = SafeArrayCreate(VT_R8, 1, &bound);
    EXPECT_EQ(SafeArrayToDoubles(array, MDLMaxArrayDoubles + 10).size(), size_t(MDLMaxArrayDoubles));
    SafeArrayDestroy(array);
}

TEST(ArrayHelpers, IntegersHonourTheLowerBoundAndTheElementType) {
    VARIANT v;
    VariantInit(&v);
    // Starts at 9 so that a zero shows the count is written for an empty variant too.
    int count = 9;
    EXPECT_TRUE(SafeArrayToNewArray(&v, count).empty());
    EXPECT_EQ(count, 0);

    // Five elements from index 3, so the valid indices are 3 to 7 and the values 30 to 70.
    SAFEARRAYBOUND bound = {5, 3};
    SAFEARRAY* array = SafeArrayCreate(VT_I4, 1, &bound);
    for (LONG i = 3; i < 8; ++i) {
        LONG value = 10 * i;
        SafeArrayPutElement(array, &i, &value);
    }
    V_VT(&v) = VT_ARRAY | VT_I4;
    V_ARRAY(&v) = array;
    EXPECT_EQ(SafeArrayToNewArray(&v, count), (std::vector<LONG>{30, 40, 50, 60, 70}));
    EXPECT_EQ(count, 5);

    bound = {4, 0};
    V_VT(&v) = VT_ARRAY | VT_R8;
    // The variant can take a new array without a destroy call because the helper already destroyed
    // the first one; the live count at the end confirms it for both.
    V_ARRAY(&v) = SafeArrayCreate(VT_R8, 1, &bound);
    EXPECT_TRUE(SafeArrayToNewArray(&v, count).empty());
    EXPECT_EQ(count, 0);
    EXPECT_EQ(KvLiveSafeArrayCount(), 0);
}

TEST_F(Handles, DispatchArraysHoldAReferencePerItemUntilDestroyed) {
    IDispatch* items[2] = {w.face.GetIFace(), w.lateral.GetIFace()};
    const ULONG base = MdlRefs(items[0]);
    VARIANT v;
    MakeDispatchArrayVariant(&v, items, 2);
    EXPECT_EQ(V_VT(&v), VT_ARRAY | VT_DISPATCH);
    EXPECT_EQ(MdlRefs(items[0]), base + 1);
    LONG i = 1;
    IDispatch* second = nullptr;
    SafeArrayGetElement(V_ARRAY(&v), &i, &second);
    EXPECT_EQ(second, items[1]);
    // SafeArrayGetElement adds a reference to the interface it copies out, and the caller has to
    // give it back or the count would stay one too high.
    second->Release();

    // Left locked by the host: unlocked once and destroyed.
    SafeArrayLock(V_ARRAY(&v));
    EXPECT_TRUE(DestroyVariantArray(&v));
    EXPECT_EQ(MdlRefs(items[0]), base);
    EXPECT_EQ(V_VT(&v), VT_EMPTY);

    MakeDispatchArrayVariant(&v, nullptr, 0);
    // An array without elements has the upper bound 0 + 0 - 1 = -1. The 7 makes sure the value was
    // written by the call.
    LONG upper = 7;
    SafeArrayGetUBound(V_ARRAY(&v), 1, &upper);
    EXPECT_EQ(upper, -1);
    // Locked twice: one unlock is not enough, and that is no success.
    SafeArrayLock(V_ARRAY(&v));
    SafeArrayLock(V_ARRAY(&v));
    EXPECT_FALSE(DestroyVariantArray(&v));
    // After the refusal the variant still holds the array, so the remaining lock can be taken off
    // here and the destruction tried again.
    SafeArrayUnlock(V_ARRAY(&v));
    EXPECT_TRUE(DestroyVariantArray(&v));
    EXPECT_EQ(KvLiveSafeArrayCount(), 0);
}

} // namespace
