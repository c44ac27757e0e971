// Condition tests of every parameter value type: one row per pair of values, one
// column per condition code.
#include "model/NRFpArray.h"
#include "model/modParam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

// The codes every row is evaluated under: the eight defined ones and two outside.
const int kCodes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, -1};
constexpr int U = -2; // undefined for the type
constexpr int N = -1; // not tested (code 0)

// One pair of values with its expected answer under each code. The answers are read by position,
// so the ten columns must keep the order of kCodes.
struct ConditionRow {
    std::string name;
    std::function<int(int code)> test; // criterion carries the code
    int expected[10];                  // in the order of kCodes
};

// Fixes the two values by copy and leaves the criterion's code open. The candidate has code 3
// throughout, as its own code has no effect.
template <class T, class Test> std::function<int(int)> Pair(Test test, T criterion, T candidate) {
    return [=](int code) { return test(modParam<T>(criterion, code), modParam<T>(candidate, 3)); };
}

// Ordering comparisons with a NaN are false, so its row gives 0 even for not equal. It must stand
// above kRows, because both are initialised in the order of their definitions.
const double kNaN = std::nan("");

// Codes 1 to 6 ask whether the criterion is less than, greater than, equal to, not equal to, at
// most or at least the candidate. For 1.0 against 1.0 + 5e-10 the gap is within the tolerance, so
// codes 3, 5 and 6 give 1 and codes 1, 2 and 4 give 0.
const ConditionRow kRows[] = {
    // double: the tolerance bounds are strict both ways.
    {"double equal within tolerance",
     Pair<double>(TestConditionDouble, 1.0, 1.0 + 5e-10),
     {N, 0, 0, 1, 0, 1, 1, U, U, U}},
    {"double below by more than tolerance",
     Pair<double>(TestConditionDouble, 1.0, 1.0 + 2e-9),
     {N, 1, 0, 0, 1, 1, 0, U, U, U}},
    {"double above by more than tolerance",
     Pair<double>(TestConditionDouble, 1.0 + 2e-9, 1.0),
     {N, 0, 1, 0, 1, 0, 1, U, U, U}},
    {"double not a number fails every code",
     Pair<double>(TestConditionDouble, kNaN, 1.0),
     {N, 0, 0, 0, 0, 0, 0, U, U, U}},
    // On a bound exactly, equal and not equal both fail.
    {"double on the upper bound",
     Pair<double>(TestConditionDouble, 1.0 + CompareTolerance, 1.0),
     {N, 0, 0, 0, 0, 0, 1, U, U, U}},
    {"double on the lower bound",
     Pair<double>(TestConditionDouble, 1.0 - CompareTolerance, 1.0),
     {N, 0, 0, 0, 0, 1, 0, U, U, U}},
    // int and long compare exactly.
    {"int less", Pair<int>(TestConditionInt, 2, 3), {N, 1, 0, 0, 1, 1, 0, U, U, U}},
    {"int equal", Pair<int>(TestConditionInt, 3, 3), {N, 0, 0, 1, 0, 1, 1, U, U, U}},
    {"int greater", Pair<int>(TestConditionInt, -4, -5), {N, 0, 1, 0, 1, 0, 1, U, U, U}},
    {"long less", Pair<long>(TestConditionLong, 2, 3), {N, 1, 0, 0, 1, 1, 0, U, U, U}},
    {"long equal", Pair<long>(TestConditionLong, 7, 7), {N, 0, 0, 1, 0, 1, 1, U, U, U}},
    {"long greater", Pair<long>(TestConditionLong, 0, -1), {N, 0, 1, 0, 1, 0, 1, U, U, U}},
    // short values are sign-extended before the comparison.
    {"short negative below positive",
     Pair<short>(TestConditionShort, short(-1), short(1)),
     {N, 1, 0, 0, 1, 1, 0, U, U, U}},
    {"short extremes",
     Pair<short>(TestConditionShort, short(32767), short(-32768)),
     {N, 0, 1, 0, 1, 0, 1, U, U, U}},
    {"short equal", Pair<short>(TestConditionShort, short(-3), short(-3)), {N, 0, 0, 1, 0, 1, 1, U, U, U}},
    // bool and text know only codes 3 and 4.
    {"bool equal", Pair<bool>(TestConditionBool, true, true), {N, U, U, 1, 0, U, U, U, U, U}},
    {"bool different", Pair<bool>(TestConditionBool, true, false), {N, U, U, 0, 1, U, U, U, U, U}},
    {"text equal",
     Pair<CString>(TestConditionText, CString(L"Hole"), CString(L"Hole")),
     {N, U, U, 1, 0, U, U, U, U, U}},
    {"text differing only in case",
     Pair<CString>(TestConditionText, CString(L"Hole"), CString(L"hole")),
     {N, U, U, 0, 1, U, U, U, U, U}},
    {"text against empty",
     Pair<CString>(TestConditionText, CString(L"a"), CString()),
     {N, U, U, 0, 1, U, U, U, U, U}},
};

TEST(ConditionTest, EveryValueTypeEvaluatesEveryCodeAsTabled) {
    for (const ConditionRow& row : kRows) {
        // The 10 is the length of both kCodes and expected; a new code needs all three changed
        // together.
        for (int i = 0; i < 10; ++i) {
            SCOPED_TRACE(row.name + ", code " + std::to_string(kCodes[i]));
            EXPECT_EQ(row.expected[i], row.test(kCodes[i]));
        }
    }
}

TEST(ConditionTest, OnlyTheCriterionsCodeCounts) {
    // The candidate's code plays no part; code 1 reads criterion < candidate.
    EXPECT_EQ(1, TestConditionInt(modParam<int>(2, 1), modParam<int>(3, 0)));
    // 3 < 2 is false, so the answer is 0. In the next line the criterion's code 0 yields -1
    // although the candidate carries 7.
    EXPECT_EQ(0, TestConditionInt(modParam<int>(3, 1), modParam<int>(2, 1)));
    EXPECT_EQ(-1, TestConditionDouble(modParam<double>(1.0, 0), modParam<double>(1.0, 7)));
}

nrposition Point(double x, double y, double z) {
    const double xyz[3] = {x, y, z};
    return nrposition(xyz);
}

// Positions ignore the condition: even code 0, which the types tabled above answer with -1, gives
// 1 or 0 here. One coordinate that is out of tolerance, in either direction, or not a number is
// enough for 0.
TEST(ConditionTest, PointsAgreeWithinToleranceWhateverTheCondition) {
    struct Case {
        const char* name;
        nrposition candidate;
        int expected;
    } cases[] = {
        {"same point", Point(1, 2, 3), 1},
        {"z within tolerance", Point(1, 2, 3 + 5e-10), 1},
        {"z beyond tolerance", Point(1, 2, 3 + 2e-9), 0},
        {"x beyond tolerance", Point(1 - 2e-9, 2, 3), 0},
        {"y not a number", Point(1, kNaN, 3), 0},
    };
    for (const Case& c : cases) {
        for (int code : kCodes) {
            SCOPED_TRACE(std::string(c.name) + ", code " + std::to_string(code));
            EXPECT_EQ(c.expected, TestConditionPosition(modParam<nrposition>(Point(1, 2, 3), code),
                                                        modParam<nrposition>(c.candidate, 3)));
        }
    }
}

// Indices 1 and 2 give y and z, and the out-of-range ones fall back to x. This holds for writing
// too, so p[7] = 9 changes x.
TEST(ConditionTest, PositionIndexOutsideRangeGivesX) {
    nrposition p = Point(4, 5, 6);
    EXPECT_EQ(4, p[0]);
    EXPECT_EQ(5, p[1]);
    EXPECT_EQ(6, p[2]);
    EXPECT_EQ(4, p[3]);
    EXPECT_EQ(4, p[-1]);
    p[7] = 9;
    EXPECT_EQ(9, p.x);
}

// Copying has to duplicate the value: changing the copy to M8 leaves M6 in the source, and adding
// 6 to other leaves list with one element.
TEST(ConditionTest, ParameterCopiesHoldTheirOwnValue) {
    modParam<CString> text(CString(L"M6"), 4);
    modParam<CString> copy(text);
    copy.value = L"M8";
    EXPECT_EQ(CString(L"M6"), text.value);
    EXPECT_EQ(4, copy.condition);

    modParam<NRFpArray<long>> list(NRFpArray<long>(), 3);
    list.value.Add(5);
    modParam<NRFpArray<long>> other(NRFpArray<long>(), 7);
    // Assignment brings the condition along with the value: other had 7 and now has 3.
    other = list;
    other.value.Add(6);
    EXPECT_EQ(3, other.condition);
    EXPECT_EQ(1, list.value.GetSize());
    EXPECT_EQ(2, other.value.GetSize());
}

} // namespace
