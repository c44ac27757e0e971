// Numbers and names of outcomes and statistics, printed outcomes, the statistics
// callback slot, the options and the version text.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bodydiff/BDiffOptions.h"
#include "bodydiff/BDiffResult.h"
#include "bodydiff/BodyDiff.h"
#include "bodydiff/BodyDiffEntries.h"

namespace {

// The modules, callback and options under test are shared by the whole process. Resetting before
// and after each test keeps one test's changes out of the next, whatever order they run in.
class BDiffRegistry : public ::testing::Test {
protected:
    void SetUp() override { ResetBodyDiffState(); }
    void TearDown() override { ResetBodyDiffState(); }
};

// Building a std::string from null is undefined, so null becomes a visible word. An empty text
// stays empty, which keeps "no text" and "empty text" apart in the comparisons.
std::string Str(const char* text) {
    return text ? text : "(none)";
}

TEST_F(BDiffRegistry, NamesAndTextsOfNumbers) {
    struct Case {
        int number;
        const char* name;
        const char* text;
    };
    // 113 and 202 are the first numbers past the entries of the two built-in modules, and 300
    // would belong to a third module that is not registered here.
    const Case cases[] = {
        {0, "SUCCESS", nullptr},
        {100, "NUM_BOX_CLASHING_FACE_PAIRS", ""},
        {108, "BOX_CLASHING_STAGE2_CALLBACK", " "},
        {112, "BOX_CLASHING_STAGE3_OVER", " "},
        {113, nullptr, nullptr},
        {200, "BDF_ERROR_exception", "BDF_ERROR_exception"},
        {201, "BDF_ERROR_general_error", "BDF_ERROR_general_error"},
        {202, nullptr, nullptr},
        {300, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const BDiffErrorEntry e = BDiffErrorName(c.number);
        EXPECT_EQ(Str(e.name), Str(c.name));
        EXPECT_EQ(Str(e.text), Str(c.text));
    }
    EXPECT_EQ(BDiffErrorBase(), 100);
    // With a base of 100, 201 splits into 2 * 100 + 1: the second module, entry 1.
    EXPECT_EQ(Str(BDiffResult(201).GetModuleName()), "BDF");
    EXPECT_EQ(Str(BDiffResult(104).GetModuleName()), "BDiff");
    EXPECT_EQ(BDiffResult(0).GetModuleName(), nullptr);
    EXPECT_EQ(BDiffStatisticNumber(BOX_CLASHING_STAGE3_CALLBACK), 111);
    EXPECT_EQ(BDFErrorNumber(BDF_ERROR_general_error), 201);
}

TEST_F(BDiffRegistry, OutcomesPrintOneLine) {
    for (const auto& [number, line] : std::vector<std::pair<int, std::string>>{
             {0, "Outcome: ok\n"}, {201, "Outcome: error number 201\n"}, {7, "Outcome: error number 7\n"}}) {
        std::FILE* f = std::tmpfile();
        ASSERT_NE(f, nullptr);
        BDiffResult(number).Print(f);
        // The same stream was just written to, and C requires a repositioning before it is read.
        std::rewind(f);
        char text[64] = {};
        const size_t n = std::fread(text, 1, sizeof text - 1, f);
        std::fclose(f);
        EXPECT_EQ(std::string(text, n), line);
    }
}

TEST_F(BDiffRegistry, ModuleOfManyEntriesRaisesTheBaseForEveryModule) {
    // The table holds bare pointers into these strings, so the strings have to stay in place as
    // long as the table is in use.
    static std::vector<std::string> names;
    static std::vector<BDiffErrorEntry> table;
    names.clear();
    table.clear();
    for (int k = 0; k < 150; ++k)
        names.push_back("E" + std::to_string(k));
    // The table is filled only once all names exist. Growing the vector moves the strings, and a
    // pointer taken earlier could be left dangling.
    for (const std::string& name : names)
        table.push_back({name.c_str(), "t"});
    // The entry with a null name ends the table and is not counted.
    table.push_back({nullptr, nullptr});
    BDiffErrorModule third("Third", table.data());
    EXPECT_EQ(third.GetIndex(), 2);
    EXPECT_EQ(third.GetCount(), 150);
    // 150 entries do not fit into a range of 100, so the base rises to 1000 for all modules. A
    // number is (module index + 1) * base + entry: the third module, index 2, starts at 3000, and
    // its last entry, 149, is 3149.
    EXPECT_EQ(BDiffErrorBase(), 1000);
    EXPECT_EQ(BDiffStatisticNumber(NUM_BOX_CLASHING_FACE_PAIRS), 1000);
    EXPECT_EQ(BDiffStatisticNumber(BOX_CLASHING_STAGE3_OVER), 1012);
    EXPECT_EQ(BDFErrorNumber(BDF_ERROR_exception), 2000);
    EXPECT_EQ(BDFErrorNumber(BDF_ERROR_general_error), 2001);
    EXPECT_EQ(third.Number(0), 3000);
    EXPECT_EQ(Str(BDiffErrorName(3149).name), "E149");
    EXPECT_EQ(Str(BDiffErrorName(2001).name), "BDF_ERROR_general_error");
    // Valid entries run from 0 to 149; an index on either side gives a null name.
    EXPECT_EQ(third.GetEntry(150).name, nullptr);
    EXPECT_EQ(third.GetEntry(-1).name, nullptr);
    EXPECT_EQ(RegisterBDiffErrorModule(nullptr), -1);
    // The reset of the fixture puts the built-in numbering back before the module goes.
    ResetBodyDiffState();
    EXPECT_EQ(BDiffErrorBase(), 100);
    EXPECT_EQ(BDFErrorNumber(BDF_ERROR_general_error), 201);
}

TEST_F(BDiffRegistry, ReleasedRegistryForgetsItsModules) {
    // Later tests that look up built-in names rely on the fixture's reset after this release.
    BDiffErrorRegistryRelease();
    EXPECT_EQ(BDiffErrorModuleAt(0), nullptr);
    EXPECT_EQ(BDiffErrorName(201).name, nullptr);
}

// The callback is a plain function without a context argument, so its record has to be a global;
// the test clears it before installing the callback.
std::vector<std::pair<int, int>> g_calls;
bool Recorder(int statistic, int value) {
    g_calls.emplace_back(statistic, value);
    // One statistic is answered with false, so the test can see that the callback's own answer is
    // passed on.
    return statistic != 105;
}

TEST_F(BDiffRegistry, StatisticsGoToTheInstalledCallbackOnly) {
    EXPECT_TRUE(CallStatisticsCallback(105, 3)) << "no callback: every answer is true";
    g_calls.clear();
    EXPECT_TRUE(BodyDiffSetStatisticsCallback(&Recorder));
    EXPECT_FALSE(CallStatisticsCallback(BOX_CLASHING_STAGE1_CALLBACK, 3));
    EXPECT_TRUE(CallStatisticsCallback(106, 0));
    EXPECT_EQ(g_calls, (std::vector<std::pair<int, int>>{{105, 3}, {106, 0}}));
    BodyDiffSetStatisticsCallback(nullptr);
    EXPECT_TRUE(CallStatisticsCallback(105, 4));
    // Still two calls: null took the recorder out, and the third statistic did not reach it.
    EXPECT_EQ(g_calls.size(), 2u);
}

TEST_F(BDiffRegistry, OptionsDefaultsAndTheTwoFlagOrders) {
    // The reference shows the shared options themselves, so the values set further down are
    // visible through it without asking again.
    const BDiffOptions& o = GetBDiffOptions();
    EXPECT_EQ(o.GetTolerance(), 1e-4);
    EXPECT_EQ(o.GetFineTolerance(), 1e-9);
    EXPECT_EQ(o.GetSenseFlag(), 1);
    EXPECT_EQ(o.GetEdgePairingFlag() + o.GetSingleEdgeFlag() + o.GetTolerantFlag() + o.GetSplitFlag() +
                  o.GetFinalPassFlag(),
              0);
    EXPECT_EQ(o.GetAreaRatio(), -1.0);

    // (sense, single edge, edge pairing, final pass, tolerant) through the entry ...
    EXPECT_TRUE(BodyDiffSetOptions(2e-6, 3e-9, false, true, false, true, true, 0.5));
    EXPECT_EQ(o.GetTolerance(), 2e-6);
    EXPECT_EQ(o.GetFineTolerance(), 3e-9);
    EXPECT_EQ(o.GetSenseFlag(), 0);
    EXPECT_EQ(o.GetSingleEdgeFlag(), 1);
    EXPECT_EQ(o.GetEdgePairingFlag(), 0);
    EXPECT_EQ(o.GetFinalPassFlag(), 1);
    EXPECT_EQ(o.GetTolerantFlag(), 1);
    EXPECT_EQ(o.GetSplitFlag(), 0);
    EXPECT_EQ(o.GetAreaRatio(), 0.5);
    // ... and (sense, edge pairing, single edge, final pass, tolerant) through the constructor.
    const BDiffOptions built(2e-6, 3e-9, false, true, false, true, true, 0.5);
    EXPECT_EQ(built.GetEdgePairingFlag(), 1);
    EXPECT_EQ(built.GetSingleEdgeFlag(), 0);
    EXPECT_EQ(built.GetSplitFlag(), 0);
}

TEST_F(BDiffRegistry, VersionTextIsAlwaysTerminated) {
    // The length includes the terminator: 3 leaves room for "2.", and the five characters of
    // "2.0.2" need at least 6.
    for (const auto& [length, text] : std::vector<std::pair<int, std::string>>{
             {1, ""}, {3, "2."}, {5, "2.0."}, {6, "2.0.2"}, {10, "2.0.2"}}) {
        SCOPED_TRACE(length);
        // The buffer is one byte longer than the length passed, and that last byte stays 'x'
        // unless the function writes too far.
        std::vector<char> buffer(size_t(length) + 1, 'x');
        EXPECT_TRUE(BodyDiffVersion(buffer.data(), length).IsOk());
        EXPECT_EQ(std::string(buffer.data()), text);
        // The rest of the buffer is filled with zeros too: for length 10 these are bytes 5 to 9.
        for (int i = int(text.size()); i < length; ++i)
            EXPECT_EQ(buffer[size_t(i)], '\0');
        EXPECT_EQ(buffer[size_t(length)], 'x') << "nothing written past the length";
    }
}

} // namespace
