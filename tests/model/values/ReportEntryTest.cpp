/*
 * Checks the report entries that hold a criterion value and a candidate value and turn either into
 * text through the common base nrCompareInfo. Side 0 is the criterion and side 1 the candidate.
 * The type of the value decides the text, and booleans take theirs from the published message map,
 * so the fixture publishes one before each of its tests and withdraws it afterwards.
 */
#include "addin/nrMessageMap.h"
#include "addin/nrqoxApp.h"
#include "model/nrCompareInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The preset text shows whether GetValueText writes its output: an empty result must come from the
// call, not from the start value.
CString Side(nrCompareInfo& entry, int side) {
    CString text(L"untouched");
    entry.GetValueText(text, side);
    return text;
}

// Both arguments must have the same type for T to be deduced, hence the casts to short below; the
// pointer cases name T, as nullptr does not supply it.
template <class T> std::unique_ptr<nrCompareInfo> Entry(T criterion, T candidate) {
    return std::make_unique<nrTplCompareInfo<T>>(modParam<T>(criterion, 3), modParam<T>(candidate, 4));
}

// Publishes a message map with the two texts that booleans read, for one test.
class ReportEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        messages.SetText(1, L"Yes");
        messages.SetText(2, L"No");
        nrqoxApp::PublishMessageMap(&messages);
    }
    void TearDown() override { nrqoxApp::PublishMessageMap(nullptr); }

    nrMessageMap messages;
};

TEST_F(ReportEntryTest, TypedEntriesRenderEachSideByItsType) {
    // Doubles print with six decimals, but one too near zero reads as a dash: 5e-10 does, while
    // 1e-9 prints as 0.000000. Object pointers read as a dash whether null or not. The non-null
    // face is really the address of the message map, so rendering must not follow it.
    struct Case {
        const char* name;
        std::unique_ptr<nrCompareInfo> entry;
        const wchar_t* side0;
        const wchar_t* side1;
    } cases[] = {
        {"double zero is no value", Entry(0.0, 2.5), L"-", L"2.500000"},
        {"double within tolerance of zero", Entry(5e-10, -5e-10), L"-", L"-"},
        {"double just beyond tolerance", Entry(-2e-9, 1e-9), L"-0.000000", L"0.000000"},
        {"double large", Entry(-1234.5678, 1e6), L"-1234.567800", L"1000000.000000"},
        {"int", Entry(-7, 2147483647), L"-7", L"2147483647"},
        {"short sign-extended", Entry(short(-32768), short(5)), L"-32768", L"5"},
        {"long beyond 32 bits", Entry(3000000000L, -1L), L"3000000000", L"-1"},
        {"bool as messages", Entry(true, false), L"Yes", L"No"},
        {"text as it stands", Entry(CString(L"ANSI Metric"), CString()), L"ANSI Metric", L""},
        {"point", Entry(nrposition(), nrposition()), L"-", L"-"},
        {"face", Entry<IFace*>(nullptr, reinterpret_cast<IFace*>(&messages)), L"-", L"-"},
        {"edge", Entry<IEdge*>(nullptr, nullptr), L"-", L"-"},
        {"vertex", Entry<IVertex*>(nullptr, nullptr), L"-", L"-"},
        {"sketch", Entry<ISketch*>(nullptr, nullptr), L"-", L"-"},
        {"axis", Entry<IRefAxis*>(nullptr, nullptr), L"-", L"-"},
        {"plane", Entry<IRefPlane*>(nullptr, nullptr), L"-", L"-"},
        {"curve", Entry<IReferenceCurve*>(nullptr, nullptr), L"-", L"-"},
        {"strings", std::make_unique<nrTplCompareStringInfo>(CString(L"Blind"), CString(L"Through all")),
         L"Blind", L"Through all"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CString(c.side0), Side(*c.entry, 0));
        EXPECT_EQ(CString(c.side1), Side(*c.entry, 1));
        EXPECT_EQ(CString(), Side(*c.entry, 2));
        EXPECT_EQ(CString(), Side(*c.entry, -1));
    }
}

// Without a map a boolean gives empty text, not the dash used for a missing value.
TEST_F(ReportEntryTest, BooleansReadEmptyWithoutTheirMessages) {
    nrqoxApp::PublishMessageMap(nullptr);
    auto entry = Entry(true, false);
    EXPECT_EQ(CString(), Side(*entry, 0));
    EXPECT_EQ(CString(), Side(*entry, 1));
}

TEST(ReportEntry, NewEntryHasEmptyLabelsAndTagZero) {
    nrTplCompareInfo<int> entry(modParam<int>(1, 3), modParam<int>(2, 3));
    EXPECT_EQ(CString(), entry.label);
    EXPECT_EQ(CString(), entry.label2);
    EXPECT_EQ(0, entry.tag);
    entry.SetTagValue(1);
    EXPECT_EQ(1, entry.tag);
    EXPECT_EQ(3, entry.side0.condition);
}

TEST(ReportEntry, EntriesAreDeletedWholeThroughTheBase) {
    // Static because a local class cannot use the automatic variables of the function around it.
    static int destroyed = 0;
    struct Counted : nrTplCompareStringInfo {
        Counted() : nrTplCompareStringInfo(CString(L"a"), CString(L"b")) {}
        ~Counted() override { ++destroyed; }
    };
    NRFpArray<nrCompareInfo*> report;
    report.Add(new Counted);
    report.Add(new Counted);
    report.Add(new nrTplCompareInfo<CString>(modParam<CString>(CString(L"x"), 3),
                                             modParam<CString>(CString(L"y"), 3)));
    for (int i = 0; i < report.GetSize(); ++i)
        delete *report.ElementAt(i);
    // Only drops the pointers, whose objects are already deleted; the count would pass 2 if the
    // array deleted them again.
    report.RemoveAll();
    EXPECT_EQ(2, destroyed);
}

} // namespace
