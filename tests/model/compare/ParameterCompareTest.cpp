/*
 * Exercises the comparisons of single values, enumeration codes and radius lists, along with the
 * score computed from their totals. A comparison adds to compared when its condition is evaluated
 * and to matched when the test holds, while a failure also leaves an entry if a report list is
 * given. Table-driven cases start from fresh local totals, whereas tests that use the fixture's
 * compared_ and matched_ build up sums over successive calls. ComputeMatchScore then divides
 * matched by compared, and IsMatchScoreAccepted decides whether the result is close enough to 1.
 */
#include <functional>

#include "CompareTestSupport.h"
#include "model/EnumTextTable.h"
#include "support/BodyDiffSeam.h"

namespace {

using Call = std::function<void(nrReportList*, double*, double*)>;

// call holds one comparison with its operands already bound, so that the same row can be run with
// different report lists and totals. The number of expected entries is not stored, since it
// follows from compared and matched.
struct PlainCase {
    const char* name;
    Call call;
    double compared, matched;
};

// T is deduced from the value, so a plain 4 gives modParam<int>. Short operands therefore need
// P<short>, and longs need the L suffix.
template <class T> modParam<T> P(T value, int condition) {
    return modParam<T>(value, condition);
}

nrposition At(double x, double y, double z) {
    const double xyz[3] = {x, y, z};
    return nrposition(xyz);
}

class ParameterCompare : public CompareTest {};

// Each case runs with and without a report list: the totals are the same, and only
// with a list does a failed test leave its one entry.
TEST_F(ParameterCompare, PlainComparisonsCountEvaluatedConditionsAndReportFailures) {
    // The first operand's condition selects the test, and the second is passed with 3 throughout.
    // The rows use 3 for equal, 1 for less, 2 for greater, 4 for not equal, 5 for at most and 6
    // for at least. Conditions 0 and 7 skip the comparison and leave both totals at 0, except for
    // points.
    const PlainCase cases[] = {
        {"bool equal",
         [](auto l, auto c, auto m) {
             CompareBoolParameter(5, P(true, 3), P(true, 3), l, c, m, -1, nullptr);
         },
         1, 1},
        {"bool different",
         [](auto l, auto c, auto m) {
             CompareBoolParameter(5, P(true, 3), P(false, 3), l, c, m, -1, nullptr);
         },
         1, 0},
        {"bool less is undefined",
         [](auto l, auto c, auto m) {
             // Booleans have no order, so condition 1 is skipped and not counted as a failure.
             CompareBoolParameter(5, P(true, 1), P(false, 3), l, c, m, -1, nullptr);
         },
         0, 0},
        {"bool not set",
         [](auto l, auto c, auto m) {
             CompareBoolParameter(5, P(true, 7), P(false, 3), l, c, m, -1, nullptr);
         },
         0, 0},
        {"double within tolerance",
         [](auto l, auto c, auto m) {
             // Equality of doubles is not exact: a difference of 5e-10 still matches.
             CompareDoubleParameter(5, P(1.0, 3), P(1.0 + 5e-10, 3), l, c, m, -1, nullptr);
         },
         1, 1},
        {"double less holds",
         [](auto l, auto c, auto m) {
             CompareDoubleParameter(5, P(1.0, 1), P(2.0, 3), l, c, m, -1, nullptr);
         },
         1, 1},
        {"double greater fails",
         [](auto l, auto c, auto m) {
             CompareDoubleParameter(5, P(1.0, 2), P(2.0, 3), l, c, m, -1, nullptr);
         },
         1, 0},
        {"double none",
         [](auto l, auto c, auto m) {
             CompareDoubleParameter(5, P(1.0, 0), P(2.0, 3), l, c, m, -1, nullptr);
         },
         0, 0},
        {"long not equal holds",
         [](auto l, auto c, auto m) { CompareLongParameter(5, P(5L, 4), P(6L, 3), l, c, m, -1, nullptr); }, 1,
         1},
        {"long not equal fails",
         [](auto l, auto c, auto m) { CompareLongParameter(5, P(5L, 4), P(5L, 3), l, c, m, -1, nullptr); }, 1,
         0},
        {"short at least",
         [](auto l, auto c, auto m) {
             // Equal operands show that the bound itself is included: 4 is at least 4.
             CompareShortParameter(5, P<short>(4, 6), P<short>(4, 3), l, c, m, -1, nullptr);
         },
         1, 1},
        {"short not set",
         [](auto l, auto c, auto m) {
             CompareShortParameter(5, P<short>(4, 7), P<short>(9, 3), l, c, m, -1, nullptr);
         },
         0, 0},
        {"text is case-sensitive",
         [](auto l, auto c, auto m) {
             // Unlike the text list comparison, this one tells "A" from "a".
             CompareTextParameter(5, P(CString(L"A"), 3), P(CString(L"a"), 3), l, c, m, -1, nullptr);
         },
         1, 0},
        {"int at most",
         [](auto l, auto c, auto m) { CompareIntValueParameter(5, P(2, 5), P(3, 3), l, c, m, -1, nullptr); },
         1, 1},
        {"int at most fails",
         [](auto l, auto c, auto m) { CompareIntValueParameter(5, P(4, 5), P(3, 3), l, c, m, -1, nullptr); },
         1, 0},
        {"int none",
         [](auto l, auto c, auto m) { CompareIntValueParameter(5, P(2, 0), P(3, 3), l, c, m, -1, nullptr); },
         0, 0},
        {"point with condition 0 still counts",
         [](auto l, auto c, auto m) {
             // Points ignore the condition: 0 would skip the other types, but here the equal
             // points count as compared and matched.
             ComparePositionParameter(5, P(At(1, 2, 3), 0), P(At(1, 2, 3), 3), l, c, m, -1, nullptr);
         },
         1, 1},
        {"point with condition 7 differs",
         [](auto l, auto c, auto m) {
             // Condition 7 does not skip points either, so the differing z values, 3 and 4, count
             // as a failed test.
             ComparePositionParameter(5, P(At(1, 2, 3), 7), P(At(1, 2, 4), 3), l, c, m, -1, nullptr);
         },
         1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OwnedReport report;
        double compared = 0.0, matched = 0.0;
        c.call(&report.list, &compared, &matched);
        EXPECT_EQ(compared, c.compared);
        EXPECT_EQ(matched, c.matched);
        // A row performs at most one test, so compared exceeds matched exactly when that test
        // failed, and then one entry is expected. A skipped row has 0 and 0 and leaves none.
        EXPECT_EQ(report.Size(), c.compared > c.matched ? 1 : 0);
        double quickCompared = 0.0, quickMatched = 0.0;
        c.call(nullptr, &quickCompared, &quickMatched);
        EXPECT_EQ(quickCompared, c.compared);
        EXPECT_EQ(quickMatched, c.matched);
    }
}

TEST_F(ParameterCompare, AReportEntryCarriesLabelsTagAndBothValues) {
    OwnedReport report;
    int tag = 7;
    // The three calls vary the optional arguments: the first gives a second id and a tag, while
    // the second gives neither, with -1 and a null pointer. All three comparisons fail on purpose,
    // because a passing one would leave no entry to inspect.
    CompareDoubleParameter(10, P(1.5, 3), P(2.5, 3), &report.list, &compared_, &matched_, 22, &tag);
    CompareIntValueParameter(11, P(2, 3), P(3, 3), &report.list, &compared_, &matched_, -1, nullptr);
    ComparePositionParameter(12, P(At(0, 0, 0), 3), P(At(0, 0, 1), 3), &report.list, &compared_, &matched_, 0,
                             nullptr);
    ASSERT_EQ(report.Size(), 3);
    EXPECT_EQ(Text(report.At(0)->label), L"M10");
    EXPECT_EQ(Text(report.At(0)->label2), L"M22");
    // The entry holds the number the pointer refers to, not the pointer.
    EXPECT_EQ(report.At(0)->tag, 7);
    EXPECT_EQ(report.Side(0, 0), L"1.500000");
    EXPECT_EQ(report.Side(0, 1), L"2.500000");
    EXPECT_EQ(Text(report.At(1)->label2), L"") << "second id -1 gives no second label";
    EXPECT_EQ(report.At(1)->tag, 0) << "no tag pointer gives tag 0";
    EXPECT_EQ(report.Side(1, 0), L"2");
    EXPECT_EQ(report.Side(1, 1), L"3");
    EXPECT_EQ(report.Side(2, 0), L"-") << "points are not described";
    EXPECT_EQ(report.Side(2, 1), L"-");
    EXPECT_EQ(compared_, 3.0);
    EXPECT_EQ(matched_, 0.0);
}

TEST_F(ParameterCompare, TheScoreIsMatchedOverComparedAndOneWhenNothingCounted) {
    OwnedReport report;
    // Two of these four comparisons hold, so the score is 2 / 4 = 0.5, and the two failures leave
    // the two entries. Value types can be mixed because they all add to the same totals.
    CompareDoubleParameter(1, P(1.0, 3), P(1.0, 3), &report.list, &compared_, &matched_, -1, nullptr);
    CompareDoubleParameter(2, P(1.0, 3), P(2.0, 3), &report.list, &compared_, &matched_, -1, nullptr);
    CompareLongParameter(3, P(1L, 3), P(1L, 3), &report.list, &compared_, &matched_, -1, nullptr);
    CompareBoolParameter(4, P(true, 3), P(false, 3), &report.list, &compared_, &matched_, -1, nullptr);
    EXPECT_EQ(ComputeMatchScore(compared_, matched_), 0.5);
    EXPECT_EQ(report.Size(), 2);

    // Fresh totals are needed here, since the sums above are no longer zero. Conditions 0 and 7
    // skip both comparisons, and 0 out of 0 must give a full score of 1 without a division.
    double compared = 0.0, matched = 0.0;
    CompareDoubleParameter(1, P(1.0, 0), P(2.0, 3), nullptr, &compared, &matched, -1, nullptr);
    CompareLongParameter(2, P(1L, 7), P(2L, 3), nullptr, &compared, &matched, -1, nullptr);
    EXPECT_EQ(ComputeMatchScore(compared, matched), 1.0) << "every parameter skipped";
}

TEST_F(ParameterCompare, ASearchAcceptsScoresStrictlyWithinTheToleranceOfOne) {
    // The distance from 1 counts in both directions: 5e-10 above or below is accepted and 2e-9 is
    // refused, so a score over 1 gets no special treatment.
    const struct {
        double score;
        bool accepted;
    } cases[] = {{1.0, true},         {1.0 - 5e-10, true}, {1.0 + 5e-10, true}, {1.0 - 2e-9, false},
                 {1.0 + 2e-9, false}, {0.5, false},        {-1.0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        EXPECT_EQ(IsMatchScoreAccepted(c.score), c.accepted);
    }
}

// Supplies a small table from enumeration codes to message ids. Codes 0 and 1 have usable ids, 2
// has a negative one, and codes such as 5 are absent, which covers the ways a text lookup can end.
class EnumeratedCompare : public CompareTest {
protected:
    void SetUp() override {
        // This override replaces the base SetUp, so the base preparation runs only because it is
        // called here.
        CompareTest::SetUp();
        table_.SetAt(0, 40);
        table_.SetAt(1, 41);
        table_.SetAt(2, -1);
    }
    EnumTextTable table_;
};

TEST_F(EnumeratedCompare, OnlyEqualityIsEvaluatedOnEnumerationCodes) {
    // a and b stay within 0 and 1 so that the same row also works for the boolean front, which
    // turns the codes into true and false. A result of -1 means the condition was not evaluated,
    // and then both totals stay at 0.
    const struct {
        const char* name;
        int condition, a, b;
        int result;
        double compared, matched;
    } cases[] = {
        {"equal", 3, 1, 1, 1, 1, 1},
        {"different", 3, 1, 0, 0, 1, 0},
        {"not equal is skipped", 4, 1, 0, -1, 0, 0},
        {"less is skipped", 1, 0, 1, -1, 0, 0},
        {"not set", 7, 0, 1, -1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The four fronts take different value types but must agree on result and totals for each
        // row. The lambdas capture the current row by reference, so they are built and used within
        // one iteration.
        const std::function<int(double*, double*)> fronts[] = {
            [&](double* cm, double* mt) {
                return CompareIntParameter(9, P(c.a, c.condition), P(c.b, 3), nullptr, cm, mt, &table_, -1);
            },
            [&](double* cm, double* mt) {
                return CompareLongEnumParameter(9, P(long(c.a), c.condition), P(long(c.b), 3), nullptr, cm,
                                                mt, &table_, -1);
            },
            [&](double* cm, double* mt) {
                return CompareShortEnumParameter(9, P(short(c.a), c.condition), P(short(c.b), 3), nullptr, cm,
                                                 mt, &table_, -1);
            },
            [&](double* cm, double* mt) {
                return CompareBoolEnumParameter(9, P(c.a != 0, c.condition), P(c.b != 0, 3), nullptr, cm, mt,
                                                &table_, -1);
            },
        };
        for (const auto& front : fronts) {
            double compared = 0.0, matched = 0.0;
            EXPECT_EQ(front(&compared, &matched), c.result);
            EXPECT_EQ(compared, c.compared);
            EXPECT_EQ(matched, c.matched);
        }
    }
    double compared = 0.0, matched = 0.0;
    // The same values, 1 and 0, under the same condition 4 were skipped as enumeration codes, but
    // they are evaluated as plain longs.
    CompareLongParameter(9, P(1L, 4), P(0L, 3), nullptr, &compared, &matched, -1, nullptr);
    EXPECT_EQ(compared, 1.0) << "the plain long comparison evaluates code 4";
}

TEST_F(EnumeratedCompare, AFailedEnumeratedTestShowsBothValuesAsTableTexts) {
    OwnedReport report;
    // Code 1 maps to message 41 and code 0 to 40, so the entry reads M41 against M40.
    EXPECT_EQ(CompareIntParameter(9, P(1, 3), P(0, 3), &report.list, &compared_, &matched_, &table_, -1), 0);
    EXPECT_EQ(
        CompareLongEnumParameter(9, P(5L, 3), P(1L, 3), &report.list, &compared_, &matched_, &table_, 22), 0);
    EXPECT_EQ(CompareShortEnumParameter(9, P<short>(2, 3), P<short>(0, 3), &report.list, &compared_,
                                        &matched_, &table_, -1),
              0);
    // A null table is accepted: the test is still evaluated and reported, only with empty texts on
    // both sides.
    EXPECT_EQ(CompareBoolEnumParameter(9, P(true, 3), P(false, 3), &report.list, &compared_, &matched_,
                                       nullptr, -1),
              0);
    ASSERT_EQ(report.Size(), 4);
    const struct {
        const wchar_t *side0, *side1, *label2;
    } expected[] = {
        {L"M41", L"M40", L""},
        {L"", L"M41", L"M22"}, // 5 is not in the table
        {L"", L"M40", L""},    // 2 maps to a negative message id
        {L"", L"", L""},       // no table
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(report.Side(i, 0), expected[i].side0);
        EXPECT_EQ(report.Side(i, 1), expected[i].side1);
        EXPECT_EQ(Text(report.At(i)->label), L"M9");
        EXPECT_EQ(Text(report.At(i)->label2), expected[i].label2);
        EXPECT_EQ(report.At(i)->tag, 0);
    }
    // A missing text affects only the display; all four failures still count as compared.
    EXPECT_EQ(compared_, 4.0);
    EXPECT_EQ(matched_, 0.0);
}

modParam<NRFpArray<double>> Radii(std::initializer_list<double> values, int condition = 3) {
    NRFpArray<double> list;
    for (double v : values)
        list.Add(v);
    return modParam<NRFpArray<double>>(list, condition);
}

TEST_F(ParameterCompare, RadiusListsScoreOverTheSizeOfTheirUnion) {
    // compared is the size of the union and matched the number of shared radii: {1, 2} against {1,
    // 7} shares one, so compared is 2 + 2 - 1 = 3 and matched is 1. The result is true even for
    // differing lists and false only when the comparison is skipped. countFlag adds an entry for
    // differing lengths but leaves the totals alone, as the two rows of two against three show.
    const struct {
        const char* name;
        modParam<NRFpArray<double>> a, b;
        bool countFlag;
        bool result;
        double compared, matched;
        int entries;
    } cases[] = {
        {"a list with itself", Radii({1, 2, 3}), Radii({1, 2, 3}), true, true, 3, 3, 0},
        {"three against four", Radii({1, 2, 3}), Radii({1, 2, 3, 4}), false, true, 4, 3, 0},
        {"two against three", Radii({1, 2}), Radii({1, 2, 5}), false, true, 3, 2, 0},
        {"two against three, lengths reported", Radii({1, 2}), Radii({1, 2, 5}), true, true, 3, 2, 1},
        {"one radius differs", Radii({1, 2}), Radii({1, 7}), true, true, 3, 1, 1},
        {"criterion not set", Radii({1, 2}, 7), Radii({1, 2}), true, false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OwnedReport report;
        double compared = 0.0, matched = 0.0;
        EXPECT_EQ(
            CompareRadiusArray(30, c.a, c.b, &report.list, &compared, &matched, -1, nullptr, c.countFlag),
            c.result);
        EXPECT_EQ(compared, c.compared);
        EXPECT_EQ(matched, c.matched);
        EXPECT_EQ(report.Size(), c.entries);
    }
}

TEST_F(ParameterCompare, RadiusListEntriesNameTheLengthsAndTheElement) {
    OwnedReport report;
    int tag = 3;
    // The lengths 2 and 3 give the first entry, and 2 against 7 gives the second. The extra 9 has
    // no counterpart and gets no entry of its own; it shows only in the lengths.
    CompareRadiusArray(30, Radii({1, 2}), Radii({1, 7, 9}), &report.list, &compared_, &matched_, 31, &tag,
                       true);
    ASSERT_EQ(report.Size(), 2);
    EXPECT_EQ(Text(report.At(0)->label), L"M30 M152");
    EXPECT_EQ(report.Side(0, 0), L"2");
    EXPECT_EQ(report.Side(0, 1), L"3");
    // The length entry keeps tag 0 although a tag pointer was passed; only the element entry
    // carries the 3.
    EXPECT_EQ(report.At(0)->tag, 0);
    // The element number in the label counts from one, so [2] is the pair at index 1.
    EXPECT_EQ(Text(report.At(1)->label), L"M30 [2]");
    EXPECT_EQ(Text(report.At(1)->label2), L"M31");
    EXPECT_EQ(report.At(1)->tag, 3);

    double compared = 0.0, matched = 0.0;
    // Without a report list the totals must be the same as in the reported run.
    CompareRadiusArray(30, Radii({1, 2}), Radii({1, 7, 9}), nullptr, &compared, &matched, 31, &tag, true);
    EXPECT_EQ(compared, compared_);
    EXPECT_EQ(matched, matched_);
}

} // namespace
