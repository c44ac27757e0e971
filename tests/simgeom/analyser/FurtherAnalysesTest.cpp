// The analyses the face layer does not ask, and the knot grid behind its switch.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "ExactSurfaces.h"
#include "simgeom/SrSurfaceAnalyser.h"

namespace {

// Runs the analyser's further queries on exact surfaces with known shape, then the sample grid
// that follows a surface's own knots. A test builds a surface, sets the global switches if it
// needs them, calls Prepare to sample, and then asks; a return of 0 means that the property holds
// or the outputs were filled, and 1 that it does not. The switches must be set before Prepare,
// because the grid is laid out there. The fixture resets them around each test.
class FurtherAnalysesTest : public ::testing::Test {
protected:
    void SetUp() override { ResetSrAnalyserState(); }
    void TearDown() override { ResetSrAnalyserState(); }
};

TEST_F(FurtherAnalysesTest, ConstantNonPositiveCurvature) {
    struct Case {
        const char* name;
        ExactSurface surface;
        int answer;
    };
    // Zero curvature counts as non-positive, so the plane and the cylinder pass along with the
    // pseudosphere. The sphere's curvature is constant too, but positive, and gets 1.
    Case cases[] = {
        {"pseudosphere", exact::Pseudosphere(), 0},
        {"sphere of radius 10", exact::Sphere(MILVector(), 10.0), 1},
        {"plane", exact::Plane(MILVector(), MILVector(1, 0, 0), MILVector(0, 1, 0)), 0},
        {"cylinder", exact::CylinderAlongU(3.0), 0},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        SrSurfaceAnalyser a(&c.surface);
        a.Prepare();
        EXPECT_EQ(a.CheckConstantNonPositiveCurvature(), c.answer);
    }
}

TEST_F(FurtherAnalysesTest, SaddleBendsBothWays) {
    ExactSurface s = exact::Saddle();
    SrSurfaceAnalyser a(&s);
    a.Prepare();
    // Starting from 9, a value the query does not return here, makes an output that was left
    // unwritten fail the test.
    int c0 = 9, c1 = 9, kind = 9;
    ASSERT_EQ(a.GetCurvatureSigns(&c0, &c1, &kind), 0);
    // The two signs differ because the saddle bends in opposite senses along its two directions.
    EXPECT_EQ(c0, 1);
    EXPECT_EQ(c1, 2);
    EXPECT_EQ(kind, 3);
}

TEST_F(FurtherAnalysesTest, CylinderSectionsAreEqualCirclesOnARuledSurface) {
    ExactSurface s = exact::CylinderAlongU(2.0);
    SrSurfaceAnalyser a(&s);
    a.Prepare();
    int sectionFamily = -1, acrossFamily = -1;
    unsigned char flags[5] = {9, 9, 9, 9, 9};
    // Null is accepted for the outputs the caller does not want.
    ASSERT_EQ(a.GetSections(&sectionFamily, nullptr, &acrossFamily, nullptr, flags), 0);
    // Family 1 holds the circles and family 0 the straight lines along u.
    EXPECT_EQ(sectionFamily, 1);
    EXPECT_EQ(acrossFamily, 0);
    EXPECT_EQ(flags[0], 1); // equal scale
    EXPECT_EQ(flags[1], 1);
    EXPECT_EQ(flags[2], 1);
    EXPECT_EQ(flags[3], 1);
    EXPECT_EQ(flags[4], 1);
    double radius = 0;
    ASSERT_EQ(a.GetSectionRadius(&radius), 0);
    EXPECT_NEAR(radius, 2.0, 1e-9);
    EXPECT_EQ(a.CheckCircularSections(), 0);
    int first = -1, last = -1;
    double firstValue = -1, lastValue = -1;
    ASSERT_EQ(a.GetRuled(&first, &firstValue, &last, &lastValue), 0);
    // The circles are not straight, the iso-line across them is: the rails are the
    // first and last circles.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 1);
    // The rails are given as u parameters: the cylinder runs from 0 to 5 along u, so these are its
    // two end circles.
    EXPECT_EQ(firstValue, 0.0);
    EXPECT_EQ(lastValue, 5.0);
}

TEST_F(FurtherAnalysesTest, PlaneHasNoSectionsAndEqualGridNoKnotLines) {
    ExactSurface plane = exact::Plane(MILVector(), MILVector(1, 0, 0), MILVector(0, 1, 0));
    ExactSurface cone = exact::Revolved(1.0, 0.5, 0.0, 0.0, 0.0, 3.0, 0.0, 5.0);
    SrSurfaceAnalyser p(&plane), c(&cone);
    p.Prepare();
    c.Prepare();
    EXPECT_EQ(p.CheckSections(), 1);
    EXPECT_EQ(p.Analysis()->State(SR_SLOT_SECTIONS), 0);
    // The knot grid switch is still at its reset value, so neither grid has knots to report,
    // whatever the shape.
    EXPECT_EQ(c.CheckKnotSections(), 1);
    EXPECT_EQ(p.CheckKnotSections(), 1);
}

// A cylinder that also describes itself as a B-spline with given knots.
class KnottedCylinder : public ExactSurface {
public:
    // Geometry comes from the exact cylinder; the knots and orders given here just change how the
    // grid is laid out, so a test can pair one simple shape with arbitrary knots.
    KnottedCylinder(std::vector<double> uKnots, int uOrder, std::vector<double> vKnots, int vOrder)
        : ExactSurface(exact::CylinderAlongU(2.0)), m_u(std::move(uKnots)), m_v(std::move(vKnots)),
          m_uOrder(uOrder), m_vOrder(vOrder) {}
    // Gives the caller the knot counts with which to size the arrays it passes to GetBSplineData.
    int GetBSplineSizes(int& uCount, int& vCount, int& uKnotCount, int& vKnotCount, int& count) override {
        uCount = vCount = 2;
        uKnotCount = static_cast<int>(m_u.size());
        vKnotCount = static_cast<int>(m_v.size());
        count = 4;
        return 0;
    }
    int GetBSplineData(int& uOrder, int& vOrder, int& uCount, int& vCount, int& uPeriodic, int& vPeriodic,
                       int& dimension, int& uKnotCount, double* uKnots, int uCap, int& vKnotCount,
                       double* vKnots, int vCap, int& count, double*, int, double*, int) override {
        // Tested before the first write, so arrays that are too small are refused without being
        // touched.
        if (static_cast<int>(m_u.size()) > uCap || static_cast<int>(m_v.size()) > vCap) return 1;
        uOrder = m_uOrder;
        vOrder = m_vOrder;
        uCount = vCount = 2;
        uPeriodic = vPeriodic = 0;
        dimension = 3;
        uKnotCount = static_cast<int>(m_u.size());
        vKnotCount = static_cast<int>(m_v.size());
        std::copy(m_u.begin(), m_u.end(), uKnots);
        std::copy(m_v.begin(), m_v.end(), vKnots);
        // No control points are delivered and their two arrays stay unwritten; the knots and
        // orders are what these tests rely on.
        count = 0;
        return 0;
    }

private:
    std::vector<double> m_u, m_v;
    int m_uOrder, m_vOrder;
};

TEST_F(FurtherAnalysesTest, KnotGridSamplesTheKnotAverages) {
    KnottedCylinder s({0, 0, 0, 1, 2, 5, 5, 5}, 3, {0, 0, 0, 0, 1.5, 3, 4.5, 4.5, 4.5, 4.5}, 4);
    SrUseKnotGrid = 1;
    SrSurfaceAnalyser a(&s);
    a.Prepare();
    SrSampleGrid& g = a.Analysis()->Grid();
    // Means over windows of order - 1 knots from index 1.
    ASSERT_EQ(g.Nu(), 5);
    ASSERT_EQ(g.Nv(), 6);
    const double us[] = {0, 0.5, 1.5, 3.5, 5};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(g.At(i, 0).u, us[i]);
    const double vs[] = {0, 0.5, 1.5, 3, 4, 4.5};
    for (int j = 0; j < 6; ++j)
        EXPECT_EQ(g.At(0, j).v, vs[j]);
    // 5 * 6 grid points, one evaluation for each.
    EXPECT_EQ(s.evaluations, 30);
    ASSERT_NE(g.Knots(), nullptr);
    int family = -1, first = -1, last = -1, count = -1;
    double* knots = nullptr;
    ASSERT_EQ(a.GetKnotSections(&family, &first, &last, &count, &knots), 0);
    // The array is handed over to the caller, who must release it with delete[]; the holder does
    // so even if a later ASSERT returns.
    const std::unique_ptr<double[]> owned(knots);
    EXPECT_EQ(family, 1);
    // The rows bend: the v knots place the columns across them; the first knot, then
    // those from index order to count - order.
    ASSERT_EQ(count, 4);
    // Index 0 gives 0, and indices 4 to 6 give 1.5, 3 and 4.5.
    EXPECT_EQ(knots[0], 0.0);
    EXPECT_EQ(knots[1], 1.5);
    EXPECT_EQ(knots[3], 4.5);
    EXPECT_EQ(first, 3); // straight rulings across the row, equal derivatives across it
}

TEST_F(FurtherAnalysesTest, KnotGridFallsBackToEqualStepsAndIsBounded) {
    struct Case {
        const char* name;
        std::vector<double> u;
        int order;
        int switchValue;
        int rows;
    };
    // 300 distinct knots with order 2 would give 298 averages, well above the 100 rows the grid
    // allows.
    std::vector<double> many(300);
    for (int k = 0; k < 300; ++k)
        many[k] = k * 0.01;
    const Case cases[] = {
        {"order below 2", {0, 1, 2, 3}, 1, 1, 10},
        {"knots shorter than the window", {0, 1}, 4, 1, 10},
        {"second switch off", {0, 0, 0, 1, 2, 5, 5, 5}, 3, 0, 10},
        {"hundreds of knots", many, 2, 1, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The v knots are usable in all cases, so a change in the row count comes from u or from
        // the switch.
        KnottedCylinder s(c.u, c.order, {0, 0, 0, 1, 2, 5, 5, 5}, 3);
        SrUseKnotGrid = 1;
        SrKnotGridAverages = c.switchValue;
        SrSurfaceAnalyser a(&s);
        a.Prepare();
        EXPECT_EQ(a.Analysis()->Grid().Nu(), c.rows);
        // Falling back to equal steps changes the sample positions but does not drop the knots.
        EXPECT_NE(a.Analysis()->Grid().Knots(), nullptr);
    }
}

} // namespace
