// The analyser's point-set fits, value tests and fit-tolerance mode.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "ExactSurfaces.h"
#include "MIL/Common/KMIL/MILOption.h"
#include "simgeom/SrSurfaceAnalyser.h"

namespace {

// Checks the point-set fits, value tests and fit tolerances against small hand-built lists whose
// answers follow from the geometry. Lists are filled by the two helpers and passed straight to the
// fit functions; one test goes through a prepared surface analyser to reach its sample grid. Fit
// tolerances and analyser switches are global state, so the fixture resets them on both sides of a
// test body, and a changed option cannot leak into the next test.
class FitTest : public ::testing::Test {
protected:
    void SetUp() override { ResetSrAnalyserState(); }
    void TearDown() override {
        // Runs even when an ASSERT leaves a body early, so a test may switch the tolerance option
        // without restoring it.
        MILResetLayerOptions();
        ResetSrAnalyserState();
    }
};

SrPointList Points(std::initializer_list<MILVector> vs) {
    SrPointList l;
    for (const MILVector& v : vs)
        l.Append(v);
    return l;
}

// Steps of 0.4 radians starting at (r, 0, 3): 5 points span 1.6 radians and 8 span 2.8, so no
// point repeats.
SrPointList CirclePoints(double r, int n) {
    SrPointList l;
    for (int k = 0; k < n; ++k)
        l.Append(MILVector(r * std::cos(0.4 * k), r * std::sin(0.4 * k), 3.0));
    return l;
}

TEST_F(FitTest, CollinearTriplesHaveNoPlaneOrCircle) {
    const SrPointList l = Points({MILVector(0, 0, 0), MILVector(1, 1, 1), MILVector(3, 3, 3)});
    EXPECT_FALSE(SrFitPlane(l));
    EXPECT_FALSE(SrFitCircle(l));
    SrLine line;
    ASSERT_TRUE(SrFitLine(l, &line));
    // The components are positive because the direction runs from the first point towards the
    // later ones.
    EXPECT_NEAR(line.direction.X(), 1 / std::sqrt(3.0), 1e-15);
}

TEST_F(FitTest, PointsCloserThanTheFloorHaveNoFarthestPoint) {
    // A spacing of 1e-7 counts as coincident, so the search answers -1 and the line fit has
    // nothing to take a direction from.
    const SrPointList l = Points({MILVector(0, 0, 0), MILVector(1e-7, 0, 0)});
    EXPECT_EQ(SrFarthestFromPoint(l, MILVector()), -1);
    EXPECT_FALSE(SrFitLine(l));
}

TEST_F(FitTest, FarthestPointPrefersTheEarliestAmongNearTies) {
    // Distances from the origin are 0, 2, 2.0000005 and 1. Index 2 leads by just 5e-7, too little
    // to displace index 1; a plain maximum would return 2.
    const SrPointList l =
        Points({MILVector(), MILVector(2, 0, 0), MILVector(0, 2 + 5e-7, 0), MILVector(0, 1, 0)});
    EXPECT_EQ(SrFarthestFromPoint(l, MILVector()), 1);
}

TEST_F(FitTest, LineFitTestsTheLastPointToo) {
    // The last point lies off the line but nearer to the first than the farthest one.
    const SrPointList lastOff =
        Points({MILVector(0, 0, 0), MILVector(1, 0, 0), MILVector(4, 0, 0), MILVector(2, 0.5, 0)});
    // The same order of points with the last one on the line, which shows that the refusal comes
    // from the 0.5 offset and not from the order.
    const SrPointList allOn =
        Points({MILVector(0, 0, 0), MILVector(1, 0, 0), MILVector(4, 0, 0), MILVector(2, 0, 0)});
    EXPECT_FALSE(SrFitLine(lastOff));
    EXPECT_TRUE(SrFitLine(allOn));
}

TEST_F(FitTest, CircleRadiusIsBoundedAtAMillion) {
    SrCircle c;
    EXPECT_TRUE(SrFitCircle(CirclePoints(1e6, 5), &c));
    EXPECT_NEAR(c.radius, 1e6, 1e-3);
    EXPECT_FALSE(SrFitCircle(CirclePoints(2e6, 5)));
    ASSERT_TRUE(SrFitCircle(CirclePoints(2.5, 8), &c));
    EXPECT_NEAR(c.centre.Z(), 3.0, 1e-12);
    // The sign of the axis is left open, hence the absolute value.
    EXPECT_NEAR(std::fabs(c.axis.Z()), 1.0, 1e-12);
}

TEST_F(FitTest, AllNearMeanHasAFloorOfOneMillionth) {
    SrValueList l;
    // A relative bound would be 0.001 * 1e-5 = 1e-8, far below the spread of 9e-7, so these values
    // pass through the absolute floor alone.
    for (double v : {1e-5, 1e-5 + 9e-7, 1e-5 - 9e-7})
        l.Append(v);
    double mean = 0;
    EXPECT_TRUE(SrAllNearMean(l, 0.001, &mean));
    EXPECT_NEAR(mean, 1e-5, 1e-20);
    // The mean moves to 1.075e-5 and the new value lies 2.25e-6 from it, beyond the floor.
    l.Append(1e-5 + 3e-6);
    EXPECT_FALSE(SrAllNearMean(l, 0.001));
    // An empty list fails both tests instead of passing for want of a counterexample.
    EXPECT_FALSE(SrAllNearMean(SrValueList(), 0.001));
    EXPECT_FALSE(SrAllAtLeast(SrValueList(), 1.0));
}

TEST_F(FitTest, AllEqualGivesTheMeanOfEveryVector) {
    MILVector mean;
    ASSERT_TRUE(
        SrAllEqual(Points({MILVector(1, 0, 0), MILVector(1, 0.2, 0), MILVector(1, -0.2, 0.3)}), 0.5, &mean));
    // (0 + 0 + 0.3) / 3, so the last vector must be part of the mean.
    EXPECT_NEAR(mean.Z(), 0.1, 1e-15);
    EXPECT_FALSE(SrAllEqual(Points({MILVector(), MILVector(1, 0, 0)}), 0.5));
}

TEST_F(FitTest, LineIntersectionOfParallelLinesIsTheOrigin) {
    const SrLine a{MILVector(0, 0, 0), MILVector(1, 0, 0)};
    const SrLine b{MILVector(0, 1, 0), MILVector(1, 0, 0)};
    const MILVector p = SrLineIntersection(a, b);
    EXPECT_EQ(p.X(), 0.0);
    EXPECT_EQ(p.Y(), 0.0);
    // These lines are skew, 1 apart in Y. The nearest points are (3, 0, 0) and (3, 1, 0), so X and
    // Z hold for either line.
    const MILVector q = SrLineIntersection(a, SrLine{MILVector(3, 1, 1), MILVector(0, 0, 1)});
    EXPECT_NEAR(q.X(), 3.0, 1e-15);
    EXPECT_NEAR(q.Z(), 0.0, 1e-15);
}

TEST_F(FitTest, LargerEndOnEqualStepsIsTheFirst) {
    // The circles of a cylinder all have the same step: the first end, and the vector
    // from the last circle's first point to the first one's.
    ExactSurface s = exact::CylinderAlongU(2.0);
    SrSurfaceAnalyser a(&s);
    a.Prepare();
    MILVector v(9, 9, 9);
    EXPECT_EQ(a.Analysis()->Grid().LargerEnd(1, v), 0);
    EXPECT_EQ(v.X(), -5.0);
    EXPECT_EQ(v.Y(), 0.0);
    // A cone's larger end is its last circle; the vector points towards it.
    ExactSurface cone = exact::Revolved(1.0, 0.5, 0.0, 0.0, 0.0, 3.0, 0.0, 5.0);
    SrSurfaceAnalyser c(&cone);
    c.Prepare();
    EXPECT_EQ(c.Analysis()->Grid().LargerEnd(1, v), 1);
    EXPECT_GT(v.Z(), 0.0);
}

TEST_F(FitTest, KnotRefinementFillsOnlyTheSpans) {
    // Two values go into each real span: 0 to 1 and 1.0000001 to 4. The repeated 0 and the 1e-7
    // gap get none, giving 5 + 4 = 9.
    const double knots[] = {0, 0, 1, 1.0000001, 4};
    const SrValueList refined = SrRefineKnots(SrValueList(knots, 5), 2);
    const double expected[] = {0, 0, 1.0 / 3, 2.0 / 3, 1, 1.0000001, 2, 3, 4};
    ASSERT_EQ(refined.Count(), 9);
    for (int k = 0; k < 9; ++k)
        EXPECT_NEAR(refined.At(k), expected[k], 1e-6) << k;
}

TEST_F(FitTest, OptionTwoSwitchesTheFitTolerances) {
    ASSERT_TRUE(MILSetOption(MIL_OPTION_RELATIVE_SIMGEOM_TOLERANCE, 0));
    EXPECT_EQ(SimGeomFitCoarseTolerance, 1e-8);
    EXPECT_EQ(SimGeomFitFineTolerance, 1e-11);
    EXPECT_FALSE(SimGeomFitEqual(1.0, 1.0 + 1e-7));
    ASSERT_TRUE(MILSetOption(MIL_OPTION_RELATIVE_SIMGEOM_TOLERANCE, 1));
    EXPECT_EQ(SimGeomFitCoarseTolerance, 0.001);
    EXPECT_EQ(SimGeomFitFineTolerance, 0.0001);
    // Leaves the option at 0 first, so the checks below prove that the reset brings the relative
    // mode back.
    MILSetOption(MIL_OPTION_RELATIVE_SIMGEOM_TOLERANCE, 0);
    MILResetLayerOptions();
    EXPECT_TRUE(SimGeomFitRelativeOn);
    EXPECT_EQ(SimGeomFitFineTolerance, 0.0001);
}

TEST_F(FitTest, RelativeTestsNeverMatchANegativeReference) {
    struct Case {
        double a, b;
        bool coarse, fine;
    };
    // The second value scales the bound. With -1.0 the bound is negative, so even two identical
    // values do not match; 1.0005 falls between the fine bound of 0.0001 and the coarse one of
    // 0.001.
    for (const Case& c : {Case{1.0005, 1.0, true, false}, Case{1.00005, 1.0, true, true},
                          Case{-1.0, -1.0, false, false}, Case{1.002, 1.0, false, false}}) {
        SCOPED_TRACE(c.a);
        EXPECT_EQ(SimGeomFitEqual(c.a, c.b), c.coarse);
        EXPECT_EQ(SimGeomFitEqualFine(c.a, c.b), c.fine);
    }
    EXPECT_TRUE(SimGeomFitIsZero(0.001));
    EXPECT_FALSE(SimGeomFitIsZeroFine(0.0002));
}

} // namespace
