/*
 * Builds a part with a hole and two curve-driven patterns, reads a model from it, changes the
 * model through its adapter and writes it back. The effect of a write is judged by the part's
 * volume and by the values the host feature holds, not by the model that asked for it. Comparison
 * and copy rules are mostly tested on models made by Criteria, which are filled through setters
 * and need no part. The second argument of modParam is a condition number that decides whether a
 * value takes part in copies and comparisons.
 */
#include <gtest/gtest.h>

#include "PatternTestSupport.h"
#include "adapters/modKvCurveDrivenPattern.h"
#include "model/modCurveDrivenPattern.h"

namespace {

using CurveDriven = modKvCurveDrivenPattern;

class CurvePatternTest : public PatternTest {
protected:
    // CurvePattern1: Hole1 three times along a sketch line in x, 20 mm apart.
    // CurvePattern2 (suppressed) the same with a circle as its driving curve.
    void MakeCurvePatterns(const std::function<void(HsValues&)>& change = nullptr) {
        MakeHolePart([&](HsPartBuilder& p, IDispatch* hole) {
            HsValues v{{"SeedFeatures", Seeds(hole)},
                       {"SeedFaces", HsLocators{}},
                       {"Bodies", HsLocators{}},
                       {"Skipped", std::vector<LONG>{}},
                       {"Param4", false},
                       {"Param5", true},
                       {"Param6", false},
                       {"Count1", LONG(3)},
                       {"Param8", false},
                       {"Spacing1", 0.02},
                       {"Param10", LONG(1)},
                       {"Param11", LONG(0)},
                       {"SecondDirection", false},
                       {"Param12", false},
                       {"Count2", LONG(2)},
                       {"Param14", false},
                       {"Spacing2", 0.02},
                       {"Param16", false}};
            // Runs before the loop, so a test's change reaches both patterns.
            if (change) change(v);
            for (const wchar_t* name : {L"CurvePattern1", L"CurvePattern2"}) {
                const bool line = std::wstring(name) == L"CurvePattern1";
                p.Feature(name, L"CurvePattern", v);
                // The pattern is created before its path exists, so its pointer is kept here for
                // the sketch callback to store the curve in.
                HsFeature* pattern = p.Last();
                HsSketchCurve* curve = nullptr;
                p.ProfileSketch(std::wstring(L"Path") + name, [&](HsSketch& s) {
                    s.SetTransform(TopFace());
                    HsCurveData path;
                    // The line is 70 mm long, enough for three instances with two gaps of 20 mm.
                    path.points = {{0.02, 0.02, 0}, {0.09, 0.02, 0}};
                    curve = s.AddCurve(line ? path : HsFixtures::Circle(0.05, 0.04, 0.02));
                    // Both curve values hold the same object. Casting by way of IKvSketchCurve
                    // fixes which IDispatch base of the object is stored.
                    pattern->Values().Set("Curve1",
                                          static_cast<IDispatch*>(static_cast<IKvSketchCurve*>(curve)));
                    pattern->Values().Set("Curve2",
                                          static_cast<IDispatch*>(static_cast<IKvSketchCurve*>(curve)));
                });
                // Suppressing the circle pattern keeps it out of the volume, so the checks there
                // measure CurvePattern1 alone, while a model can still be made from it.
                if (!line) pattern->SetSuppressedIn(L"Default", true);
            }
        });
    }
    CurveDriven* A(const std::unique_ptr<modCurveDrivenPattern>& m) { return AdapterOf<CurveDriven>(m); }
    // Reads the host feature's own values, which shows what a write really changed even when the
    // model holds something else.
    const HsValues& Committed() { return Feature(L"CurvePattern1")->Values(); }
};

// Host index 1 counts from 0 and is instance 2 for the model. With a single column that is row 2,
// column 1, hence "(2, 1)" and two holes instead of three.
TEST_F(CurvePatternTest, InstancesStepAlongTheDrivingLineAndWritesChangeTheirShare) {
    MakeCurvePatterns([](HsValues& v) { v.Set("Skipped", std::vector<LONG>{1}); });
    EXPECT_NEAR(Volume(), kBoxVolume - 2 * HoleVolume(), 1e-9);
    auto model = ModelOf<modCurveDrivenPattern>(L"CurvePattern1");
    EXPECT_EQ(std::wstring(A(model)->GetSkippedInstancesText().value.GetString()), L"(2, 1)");
    // An empty array with condition 3 is a real value: writing it clears the skipped instance, and
    // the third hole returns.
    A(model)->SetSkippedInstances(modParam<NRFpArray<long>>(NRFpArray<long>(), 3));
    ASSERT_TRUE(A(model)->WriteDefinition());
    EXPECT_NEAR(Volume(), kBoxVolume - 3 * HoleVolume(), 1e-9);
    A(model)->SetCount1(modParam<long>(0, 3));
    EXPECT_FALSE(A(model)->WriteDefinition()) << "a count below 1 is refused";
    EXPECT_NEAR(Volume(), kBoxVolume - 3 * HoleVolume(), 1e-9);
    // A valid count has to be back before the loop, otherwise the writes below would fail because
    // of the count and prove nothing about the armed calls.
    A(model)->SetCount1(modParam<long>(3, 3));
    for (const char* op :
         {"CurvePattern::PutParam4", "CurvePattern::PutCount1", "CurvePattern::PutSpacing1",
          "CurvePattern::PutParam11", "CurvePattern::PutSkipped", "IFeature::ApplyDefinition"}) {
        SCOPED_TRACE(op);
        HsFaults::Instance().Clear();
        HsFaults::Instance().Arm(op, 1);
        EXPECT_FALSE(A(model)->WriteDefinition());
    }
}

// With Param8 true the model keeps Spacing1 at 0, yet after the write the host still has 0.02, so
// the unread 0 never replaces the real spacing.
TEST_F(CurvePatternTest, SwitchedOffSpacingIsNeitherReadNorWrittenNorCompared) {
    MakeCurvePatterns([](HsValues& v) { v.Set("Param8", true); });
    auto model = ModelOf<modCurveDrivenPattern>(L"CurvePattern1");
    EXPECT_DOUBLE_EQ(A(model)->GetSpacing1().value, 0.0);
    ASSERT_TRUE(A(model)->WriteDefinition());
    EXPECT_DOUBLE_EQ(Committed().Double("Spacing1"), 0.02);

    auto criterion = Criteria<modCurveDrivenPattern>();
    auto candidate = Criteria<modCurveDrivenPattern>();
    A(criterion)->SetParam8(modParam<bool>(true, 3));
    // The spacing differs from the candidate's as well, but the report holds just the Param8
    // entry, because Param8 switches the spacing test off.
    A(criterion)->SetSpacing1(modParam<double>(5.0, 3));
    OwnedReport report;
    A(criterion)->CompareParameters(candidate.get(), &report.list);
    ASSERT_EQ(report.Size(), 1);
    EXPECT_EQ(report.Entry(0), (Entry{L"M1", L"M2", L"M435", L"M444"})) << "bool texts are messages 1 and 2";
}

TEST_F(CurvePatternTest, SecondDirectionGatesItsStepsAndTheCopy) {
    auto criterion = Criteria<modCurveDrivenPattern>();
    auto candidate = Criteria<modCurveDrivenPattern>();
    A(criterion)->SetSecondDirection(modParam<bool>(true, 3));
    A(candidate)->SetSecondDirection(modParam<bool>(true, 3));
    A(candidate)->SetCount2(modParam<long>(4, 3));
    OwnedReport report;
    A(criterion)->CompareParameters(candidate.get(), &report.list);
    ASSERT_EQ(report.Size(), 1);
    EXPECT_EQ(report.Entry(0), (Entry{L"1", L"4", L"M436", L"M445"}));
    // Count2 still differs, 1 against 4. Condition 0 on the criterion's second direction takes the
    // dependent steps out, so the result is a full match.
    A(criterion)->SetSecondDirection(modParam<bool>(true, 0));
    EXPECT_DOUBLE_EQ(A(criterion)->QuickCompare(candidate.get()), 1.0);

    auto target = Criteria<modCurveDrivenPattern>();
    // Condition 7 stops the flag itself from being copied, while its value stays true. The target
    // therefore remains without a second direction and keeps Count2 at 1 until its own flag is
    // set.
    A(candidate)->SetSecondDirection(modParam<bool>(true, 7));
    A(target)->CopyParameters(candidate.get());
    EXPECT_EQ(A(target)->GetCount2().value, 1) << "the target has no second direction";
    A(target)->SetSecondDirection(modParam<bool>(true, 3));
    A(target)->CopyParameters(candidate.get());
    EXPECT_EQ(A(target)->GetCount2().value, 4);
}

TEST_F(CurvePatternTest, DrivingCurvesCompareByKindThenByCurve) {
    MakeCurvePatterns();
    auto line = ModelOf<modCurveDrivenPattern>(L"CurvePattern1");
    auto same = ModelOf<modCurveDrivenPattern>(L"CurvePattern1");
    auto circle = ModelOf<modCurveDrivenPattern>(L"CurvePattern2");
    EXPECT_DOUBLE_EQ(A(line)->CompareDrivingCurve(same.get(), nullptr, 1), 1.0);
    EXPECT_DOUBLE_EQ(A(line)->CompareGeometry(same.get(), nullptr), 1.0);
    OwnedReport report;
    // A line against a circle already differs in kind, which gives 0 and a single report entry.
    EXPECT_DOUBLE_EQ(A(line)->CompareDrivingCurve(circle.get(), &report.list, 1), 0.0);
    ASSERT_EQ(report.Size(), 1);
    EXPECT_EQ(report.Label(0), L"M598");
    EXPECT_EQ(report.Label2(0), L"M444");

    // Changes the host feature directly, so new models are made afterwards to read the missing
    // curve.
    Feature(L"CurvePattern1")->Values().Set("Curve1", static_cast<IDispatch*>(nullptr));
    auto none = ModelOf<modCurveDrivenPattern>(L"CurvePattern1");
    auto none2 = ModelOf<modCurveDrivenPattern>(L"CurvePattern1");
    EXPECT_DOUBLE_EQ(A(none)->CompareDrivingCurve(none2.get(), nullptr, 1), 1.0) << "\"-\" against \"-\"";
    auto criteria = Criteria<modCurveDrivenPattern>();
    EXPECT_DOUBLE_EQ(A(criteria)->CompareDrivingCurve(line.get(), nullptr, 1), 0.0);
}

TEST_F(CurvePatternTest, RemapSkippedInstancesBetweenGrids) {
    struct Case {
        long r, c, oldC;
        std::vector<long> in, out;
    };
    std::vector<long> all;
    for (long n = 1; n <= 12; ++n)
        all.push_back(n);
    // The first case goes from 4 columns to a 2 by 3 grid: 2 is (1, 2) and stays 2, 7 is (2, 3)
    // and becomes 6, and 12 is (3, 4) and drops out. An old column count of 0 gives no cell to
    // work from and empties the list.
    for (const Case& k : {Case{2, 3, 4, {2, 7, 12}, {2, 6}}, Case{3, 4, 4, all, all}, Case{1, 1, 4, all, {1}},
                          Case{3, 4, 0, all, {}}}) {
        NRFpArray<long> list;
        for (long n : k.in)
            list.Add(n);
        CurveDriven::RemapSkippedInstances(k.r, k.c, 3, k.oldC, list);
        std::vector<long> out;
        for (int i = 0; i < list.GetSize(); ++i)
            out.push_back(list.GetAt(i));
        EXPECT_EQ(out, k.out);
    }
}

} // namespace
