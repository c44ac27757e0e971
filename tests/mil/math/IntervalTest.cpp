/*
 * Fixes how an interval is stored and how arithmetic, union, intersection and the yes-or-no tests
 * treat it. An interval holds two numbers and a kind that says which of them are real bounds. The
 * number behind a missing bound is only a filler, yet the tests compare it too, because Low() and
 * High() return it. Emptiness belongs to the finite kind and is normally stored as low 1 and high
 * 0. Ends that miss each other by about 1e-6 still count as touching, but whether exactly 1e-6 is
 * enough differs between operations.
 */
#include "MIL/Common/KMIL/MILInterval.h"

#include <gtest/gtest.h>

namespace {

constexpr int Finite = MIL_INTERVAL_FINITE;
constexpr int Below = MIL_INTERVAL_BOUNDED_BELOW;
constexpr int Above = MIL_INTERVAL_BOUNDED_ABOVE;
constexpr int Unbounded = MIL_INTERVAL_UNBOUNDED;

// Compares without tolerance, fillers included. Zero and negative zero compare equal, so the sign
// of a zero is not checked.
void ExpectInterval(const MILInterval& i, double low, double high, int kind) {
    EXPECT_EQ(i.Low(), low);
    EXPECT_EQ(i.High(), high);
    EXPECT_EQ(i.Kind(), kind);
}

const MILInterval Empty;
// A constructor call with a kind stores the numbers as they are. Here 1 and 0 are both fillers,
// and the order of the two does not make the interval empty.
const MILInterval Whole(1.0, 0.0, Unbounded);
const MILInterval FromTwo(2.0, 0.0, Below);  // [2, +inf)
const MILInterval UpToFive(1.0, 5.0, Above); // (-inf, 5]

TEST(IntervalConstruction, OrdersEndsAndDerivesKinds) {
    ExpectInterval(MILInterval(), 1.0, 0.0, Finite);
    EXPECT_TRUE(MILInterval().IsEmpty());
    ExpectInterval(MILInterval(3.0), 3.0, 3.0, Finite);
    // Two bare numbers are put in order. Naming a kind turns that off, so the next check finds 5
    // and 2 unchanged.
    ExpectInterval(MILInterval(5.0, 2.0), 2.0, 5.0, Finite);
    ExpectInterval(MILInterval(5.0, 2.0, Finite), 5.0, 2.0, Finite);

    const double three = 3.0, seven = 7.0;
    // Kind 0 lets the constructor derive the kind from the pointers that are set; a missing low is
    // then stored as 1 and a missing high as 0. With a one-sided kind named, a missing end takes
    // the other end's value, so Below with only 3 stores 3 and 3. Ends are put in order for a
    // finite result, while Below keeps 7 and 3.
    struct Case {
        int kind;
        const double* low;
        const double* high;
        double expectLow, expectHigh;
        int expectKind;
    } const cases[] = {
        {0, &three, &seven, 3, 7, Finite},      {0, &seven, &three, 3, 7, Finite},
        {0, &three, nullptr, 3, 0, Below},      {0, nullptr, &seven, 1, 7, Above},
        {0, nullptr, nullptr, 1, 0, Unbounded}, {Finite, &seven, &three, 3, 7, Finite},
        {Below, &seven, &three, 7, 3, Below},   {Above, nullptr, &seven, 7, 7, Above},
        {Below, &three, nullptr, 3, 3, Below},  {Unbounded, nullptr, nullptr, 1, 0, Unbounded},
    };
    for (const Case& c : cases) {
        // -1 marks a null pointer in the trace; none of the ends in the table has that value.
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " low " << (c.low ? *c.low : -1) << " high "
                                        << (c.high ? *c.high : -1));
        ExpectInterval(MILInterval(c.kind, c.low, c.high), c.expectLow, c.expectHigh, c.expectKind);
    }
}

TEST(IntervalConstruction, KindPredicates) {
    struct Case {
        MILInterval i;
        bool low, high;
    } const cases[] = {{MILInterval(0, 1), true, true},
                       {FromTwo, true, false},
                       {UpToFive, false, true},
                       {Whole, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.i.Kind());
        // The two bound flags determine the other predicates, so each expectation is written as a
        // formula of low and high.
        EXPECT_EQ(c.i.HasLowBound(), c.low);
        EXPECT_EQ(c.i.HasHighBound(), c.high);
        EXPECT_EQ(c.i.IsUnboundedBelow(), !c.low);
        EXPECT_EQ(c.i.IsUnboundedAbove(), !c.high);
        EXPECT_EQ(c.i.IsFinite(), c.low && c.high);
        EXPECT_EQ(c.i.IsBounded(), c.i.IsFinite());
        EXPECT_EQ(c.i.IsNotFinite(), !c.i.IsFinite());
        EXPECT_EQ(c.i.IsBoundedBelowOnly(), c.low && !c.high);
        EXPECT_EQ(c.i.IsBoundedAboveOnly(), !c.low && c.high);
        EXPECT_EQ(c.i.IsUnbounded(), !c.low && !c.high);
        // FromTwo and Whole store a low above their high, yet are not empty, because those numbers
        // are not both bounds.
        EXPECT_FALSE(c.i.IsEmpty());
    }
    // The kinds alone are compared; the differing low bounds 2 and 9 do not matter.
    EXPECT_TRUE(MILSameIntervalKind(FromTwo, MILInterval(9, 0, Below)));
    EXPECT_TRUE(MILIntervalKindsDiffer(FromTwo, UpToFive));
}

TEST(IntervalConstruction, LengthMidAndInterpolation) {
    // A negative length is a signal and not a size: -1 for the empty interval, -2 where a bound is
    // missing. The stored numbers of Whole differ by -1, so its -2 is not the result of a
    // subtraction.
    EXPECT_EQ(MILInterval().Length(), -1.0);
    EXPECT_EQ(FromTwo.Length(), -2.0);
    EXPECT_EQ(Whole.Length(), -2.0);
    const MILInterval i(2, 6);
    EXPECT_EQ(i.Length(), 4.0);
    EXPECT_EQ(i.Mid(), 4.0);
    // 2 + 0.25 * 4 = 3. The factor is not limited to 0 to 1, so 1.5 gives 2 + 1.5 * 4 = 8, beyond
    // the high end.
    EXPECT_EQ(i.Interpolate(0.25), 3.0);
    EXPECT_EQ(i.Interpolate(1.5), 8.0);
    EXPECT_EQ(i.Start(), 2.0);
    EXPECT_EQ(i.End(), 6.0);
}

TEST(IntervalArithmetic, NegationExchangesOneSidedKinds) {
    const double three = 3.0;
    MILInterval fromThree(0, &three, nullptr);
    MILInterval negated = MILNegateInterval(fromThree);
    // [3, +inf) turns into (-inf, -3]: the low bound becomes the high bound with its sign changed.
    // The low number is now a filler and is not checked.
    EXPECT_EQ(negated.Kind(), Above);
    EXPECT_EQ(negated.High(), -3.0);
    ExpectInterval(MILNegateInterval(MILInterval(1, 2)), -2, -1, Finite);
    // Exchanging and negating the stored ends would give 0 and -1. The empty interval keeps its
    // usual 1 and 0 instead.
    ExpectInterval(MILNegateInterval(Empty), 1, 0, Finite);
}

TEST(IntervalArithmetic, ShiftKeepsKindAndIgnoresEmptiness) {
    // Shifting moves both stored numbers whatever the kind, so the filler 0 becomes 1. The empty
    // interval moves to 2 and 1, which keeps low above high but is no longer the usual stored
    // form.
    ExpectInterval(MILShiftInterval(FromTwo, 1), 3, 1, Below);
    ExpectInterval(MILUnshiftInterval(MILInterval(1, 2), 1), 0, 1, Finite);
    ExpectInterval(MILShiftInterval(Empty, 1), 2, 1, Finite);
}

TEST(IntervalArithmetic, SumAndDifferenceKeepOnlyBoundsBothSidesGive) {
    struct Case {
        MILInterval a, b;
        double low, high;
        int kind;
    };
    // Stored ends are added pairwise, fillers included, and the kind tells which sums are bounds.
    // [0, 1] plus [2, +inf) stores 2 and 1, of which only 2 counts. A bound survives if both
    // operands have it on that side, so FromTwo plus UpToFive has none.
    const Case sums[] = {
        {MILInterval(0, 1), MILInterval(2, 5), 2, 6, Finite},
        {MILInterval(0, 1), FromTwo, 2, 1, Below},
        {MILInterval(0, 1), UpToFive, 1, 6, Above},
        {FromTwo, UpToFive, 3, 5, Unbounded},
        {MILInterval(0, 1), Empty, 1, 0, Finite},
        {Empty, MILInterval(0, 1), 1, 0, Finite},
    };
    for (const Case& c : sums) {
        SCOPED_TRACE(testing::Message() << "sum with kinds " << c.a.Kind() << " " << c.b.Kind());
        ExpectInterval(MILAddIntervals(c.a, c.b), c.low, c.high, c.kind);
    }
    // The low end is a.low - b.high and the high end a.high - b.low, which gives 0 - 5 and 1 - 2
    // in the first row. Subtracting an interval without a high bound therefore leaves a result
    // without a low bound.
    const Case differences[] = {
        {MILInterval(0, 1), MILInterval(2, 5), -5, -1, Finite},
        {MILInterval(0, 1), FromTwo, -0, -1, Above},
        {MILInterval(0, 1), UpToFive, -5, 0, Below},
        {FromTwo, MILInterval(0, 1), 1, -0, Below},
        {MILInterval(0, 1), Empty, 1, 0, Finite},
    };
    for (const Case& c : differences) {
        SCOPED_TRACE(testing::Message() << "difference with kinds " << c.a.Kind() << " " << c.b.Kind());
        ExpectInterval(MILSubtractIntervals(c.a, c.b), c.low, c.high, c.kind);
    }
    EXPECT_TRUE(MILAddIntervals(MILInterval(0, 1), Empty).IsEmpty());
}

TEST(IntervalArithmetic, ScalingAndDivision) {
    ExpectInterval(MILScaleInterval(MILInterval(2, 4), -1), -4, -2, Finite);
    ExpectInterval(MILScalarTimesInterval(0.5, MILInterval(2, 4)), 1, 2, Finite);
    // A factor of zero brings both numbers to 0 but leaves the kind as it was.
    ExpectInterval(MILScaleInterval(FromTwo, 0), 0, 0, Below);
    // A negative factor exchanges the ends and the one-sided kind: the low bound 2 becomes the
    // high bound -4, and the filler 0 moves to the low end.
    ExpectInterval(MILScaleInterval(FromTwo, -2), -0.0, -4, Above);
    ExpectInterval(MILScaleInterval(Empty, -2), 1, 0, Finite);

    // Dividing by zero keeps the numbers and widens the kind to unbounded. An empty interval stays
    // empty even then, as the last check of this test shows.
    ExpectInterval(MILDivideInterval(MILInterval(2, 4), 0), 2, 4, Unbounded);
    ExpectInterval(MILDivideInterval(MILInterval(2, 4), 2), 1, 2, Finite);
    ExpectInterval(MILDivideInterval(MILInterval(2, 4), -2), -2, -1, Finite);
    ExpectInterval(MILDivideInterval(UpToFive, -5), -1, -0.2, Below);
    ExpectInterval(MILDivideInterval(Empty, 0), 1, 0, Finite);
}

TEST(IntervalArithmetic, UnionIgnoresEmptyOperands) {
    ExpectInterval(MILUniteIntervals(MILInterval(0, 1), Empty), 0, 1, Finite);
    ExpectInterval(MILUniteIntervals(Empty, MILInterval(0, 1)), 0, 1, Finite);
    // The result is one interval, so the gap between 1 and 3 becomes part of it.
    ExpectInterval(MILUniteIntervals(MILInterval(0, 1), MILInterval(3, 4)), 0, 4, Finite);
    EXPECT_EQ(MILUniteIntervals(MILInterval(0, 1), FromTwo).Kind(), Below);
    EXPECT_EQ(MILUniteIntervals(FromTwo, UpToFive).Kind(), Unbounded);
    MILInterval i(0, 1);
    i |= MILInterval(-1, 0.5);
    ExpectInterval(i, -1, 1, Finite);
}

TEST(IntervalArithmetic, IntersectionSnapsCrossingEndsWithinTolerance) {
    // Ends that miss each other by up to 1e-6 meet at the middle of the gap: 1 and 1.0000005 give
    // 1.00000025 twice. A gap of exactly 1e-6 still counts here, although MILIntervalsOverlap
    // denies it for the same pair. A gap of 1.5e-6 gives the empty interval. Bounds may come from
    // different operands, so FromTwo and UpToFive leave [2, 5].
    struct Case {
        MILInterval a, b;
        double low, high;
        int kind;
    } const cases[] = {
        {MILInterval(0, 1), MILInterval(1.0000005, 2), 1.00000025, 1.00000025, Finite},
        {MILInterval(-1, 0), MILInterval(1e-6, 1), 0.5e-6, 0.5e-6, Finite},
        {MILInterval(-1, 0), MILInterval(1.5e-6, 1), 1, 0, Finite},
        {MILInterval(0, 1), MILInterval(1.00001, 2), 1, 0, Finite},
        {MILInterval(0, 3), MILInterval(1, 2), 1, 2, Finite},
        {MILInterval(0, 3), FromTwo, 2, 3, Finite},
        {FromTwo, UpToFive, 2, 5, Finite},
        {FromTwo, MILInterval(4, 0, Below), 4, 0, Below},
        {Whole, UpToFive, 1, 5, Above},
        {MILInterval(0, 1), Empty, 1, 0, Finite},
        {Empty, Whole, 1, 0, Finite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "[" << c.a.Low() << ", " << c.a.High() << "] kind " << c.a.Kind() << " & ["
                     << c.b.Low() << ", " << c.b.High() << "] kind " << c.b.Kind());
        MILInterval r = MILIntersectIntervals(c.a, c.b);
        // The middle of a gap is rounded, so a few units in the last place are allowed.
        EXPECT_DOUBLE_EQ(r.Low(), c.low);
        EXPECT_DOUBLE_EQ(r.High(), c.high);
        EXPECT_EQ(r.Kind(), c.kind);
    }
}

// Two operands and the expected answer. In the containment table a is the container and b the
// interval inside it.
struct TestCase {
    MILInterval a, b;
    bool expected;
};

// The gap must be smaller than 1e-6: 0.999e-6 overlaps and 1e-6 does not, in either order of the
// operands. The empty interval overlaps nothing, not even itself or the whole line.
TEST(IntervalTests, OverlapAllowsAGapBelowTolerance) {
    const TestCase cases[] = {
        {MILInterval(0, 1), MILInterval(1.0000005, 2), true},
        {MILInterval(0, 1), MILInterval(1.00001, 2), false},
        {MILInterval(-1, 0), MILInterval(0.999e-6, 1), true},
        {MILInterval(-1, 0), MILInterval(1e-6, 1), false},
        {MILInterval(1e-6, 1), MILInterval(-1, 0), false},
        {MILInterval(0, 5), MILInterval(1, 2), true},
        {MILInterval(1, 2), MILInterval(0, 5), true},
        {MILInterval(0, 1), Empty, false},
        {Empty, Empty, false},
        {Whole, Empty, false},
        {UpToFive, Whole, true},
        {UpToFive, MILInterval(5.5, 6), false},
        {MILInterval(5.5, 6), UpToFive, false},
        {FromTwo, MILInterval(0, 1.9999995), true},
        {FromTwo, MILInterval(0, 1.99), false},
        {FromTwo, UpToFive, true},
    };
    for (const TestCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "[" << c.a.Low() << ", " << c.a.High() << "] kind " << c.a.Kind() << " and ["
                     << c.b.Low() << ", " << c.b.High() << "] kind " << c.b.Kind());
        EXPECT_EQ(MILIntervalsOverlap(&c.a, &c.b), c.expected);
    }
    const MILInterval i(0, 1);
    // Null stands for the whole line, which overlaps [0, 1] but not the empty interval.
    EXPECT_TRUE(MILIntervalsOverlap(nullptr, &i));
    EXPECT_FALSE(MILIntervalsOverlap(&Empty, nullptr));
}

// b may stick out of a by up to and including 1e-6 at each end. The empty interval lies inside any
// interval, itself included, but contains no other. Where a has a bound b must have one too, so
// [0, 1] does not contain FromTwo.
TEST(IntervalTests, ContainmentIsInclusiveWithTolerance) {
    const TestCase cases[] = {
        {MILInterval(0, 1), MILInterval(-0.0000005, 1.0000005), true},
        {MILInterval(0, 1), MILInterval(-1e-6, 1), true},
        {MILInterval(0, 1), MILInterval(-0.00001, 1), false},
        {MILInterval(0, 1), MILInterval(0, 1.00001), false},
        {MILInterval(0, 1), FromTwo, false},
        {MILInterval(0, 1), UpToFive, false},
        {MILInterval(0, 1), Empty, true},
        {Empty, Empty, true},
        {Empty, MILInterval(0, 0), false},
        {FromTwo, MILInterval(3, 4), true},
        {FromTwo, MILInterval(9, 0, Below), true},
        {FromTwo, UpToFive, false},
        {Whole, FromTwo, true},
        {UpToFive, MILInterval(-100, 5.000001), true},
    };
    for (const TestCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "[" << c.a.Low() << ", " << c.a.High() << "] kind " << c.a.Kind() << " contains ["
                     << c.b.Low() << ", " << c.b.High() << "] kind " << c.b.Kind());
        // Three forms of one question. IsInside is called on the inner interval and takes the
        // container as its argument, the reverse of the other two.
        EXPECT_EQ(MILIntervalContains(&c.a, &c.b), c.expected);
        EXPECT_EQ(c.a.MILIntervalContains(&c.b), c.expected);
        EXPECT_EQ(c.b.IsInside(&c.a), c.expected);
    }
    const MILInterval i(0, 1);
    // Null again means the whole line: it contains [0, 1] and itself, while [0, 1] cannot contain
    // it.
    EXPECT_TRUE(MILIntervalContains(nullptr, &i));
    EXPECT_TRUE(MILIntervalContains(nullptr, nullptr));
    EXPECT_FALSE(MILIntervalContains(&i, nullptr));
    EXPECT_TRUE(i.IsInside(nullptr));
}

// The tolerance widens each bound and is itself included, so -1e-6 lies in [0, 1] and -1.1e-6 does
// not. A side without a bound accepts values however large, and the empty interval accepts none,
// although 0.5 lies between its stored numbers.
TEST(IntervalTests, ValueInRangeIsInclusiveWithTolerance) {
    struct Case {
        MILInterval i;
        double v;
        bool in;
    } const cases[] = {
        {MILInterval(0, 1), -1e-6, true},
        {MILInterval(0, 1), -1.1e-6, false},
        {MILInterval(0, 1), 1.000001, true},
        {MILInterval(0, 1), 1.0000011, false},
        {FromTwo, 1e9, true},
        {FromTwo, 1.99, false},
        {UpToFive, -1e9, true},
        {Whole, 42, true},
        {Empty, 0.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.v << " in kind " << c.i.Kind());
        EXPECT_EQ(MILValueInInterval(c.v, &c.i), c.in);
        EXPECT_EQ(c.i.MILIntervalContainsValue(c.v), c.in);
    }
    EXPECT_TRUE(MILValueInInterval(1e300, nullptr));
}

} // namespace
