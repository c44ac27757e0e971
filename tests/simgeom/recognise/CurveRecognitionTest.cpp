// Recognition of B-spline edges that are in fact lines and circles, and the ellipse fit
// behind its switch.
#include "support/SimGeomHostTest.h"

#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Line.hxx>
#include <gp_Ax2.hxx>

#include <cmath>
#include <memory>

#include "MIL/Common/KMIL/MILVectorMath.h"
#include "simgeom/SimplifyCurve.h"

namespace {

// Builds B-spline edges from exact curves and checks that recognition names the simple curve
// behind them: code 1 for a line, 2 for a circle, 3 for an ellipse and 0 for none. Edges go
// through the fixture's helper, which returns the code and takes over the object; its parameters
// are then compared with the source curve. The later tests skip the edge and call the ellipse and
// parabola fits directly on arrays of 20 points.
const gp_Ax2 ZFrame(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1), gp_Dir(1, 0, 0));

class CurveRecognition : public SimGeomHostTest {
protected:
    int Simplify(const TopoDS_Edge& edge, std::unique_ptr<CSimGeomCurve>& object, unsigned char build = 1) {
        // A non-null marker, so the call has to overwrite the output even when it recognises
        // nothing. A marker left in place would show as a non-null object.
        CSimGeomCurve* out = reinterpret_cast<CSimGeomCurve*>(1);
        SetSimGeomTolerance(0.001);
        const int code = SimplifyCurve(EdgeOf(edge), build, &out);
        // Takes ownership of the new object and deletes the one from an earlier call, so a test
        // can reuse the same pointer.
        object.reset(out);
        return code;
    }
};

TEST_F(CurveRecognition, StraightSplineIsALine) {
    std::unique_ptr<CSimGeomCurve> object;
    const Handle(Geom_Curve) line = new Geom_Line(gp_Pnt(1, 2, 3), gp_Dir(0, 1, 0));
    // The parameter range of 19 puts the 20 samples one unit apart, from Y = 2 to Y = 21. The code
    // must be asserted before the cast below, because it tells which type the object has.
    ASSERT_EQ(Simplify(HsBrepPatches::BSplineEdgeOn(line, 0, 19), object), 1);
    MILPosition root, start, end, mid;
    MILUnitVector direction;
    static_cast<CSimGeomLinearCurve&>(*object).GetParams(root, direction, start, end, mid);
    EXPECT_NEAR(root.Y(), 8.0, 1e-9); // sample 6
    EXPECT_NEAR(direction.Y(), 1.0, 1e-12);
    EXPECT_NEAR(start.Y(), 2.0, 1e-9);
    EXPECT_NEAR(end.Y(), 21.0, 1e-9);
    // (2 + 21) / 2, halfway between samples 9 and 10, so the middle is not one of the samples.
    EXPECT_NEAR(mid.Y(), 11.5, 1e-9);
}

TEST_F(CurveRecognition, CircularArcIsACircle) {
    std::unique_ptr<CSimGeomCurve> object;
    const Handle(Geom_Curve) circle = new Geom_Circle(gp_Ax2(gp_Pnt(0, 0, 2), gp_Dir(0, 0, 1)), 5.0);
    ASSERT_EQ(Simplify(HsBrepPatches::BSplineEdgeOn(circle, 0, 2), object), 2);
    MILPosition centre, start, end, mid;
    MILVector radiusVector;
    MILUnitVector axis;
    static_cast<CSimGeomCircularCurve&>(*object).GetParams(centre, radiusVector, axis, start, end, mid);
    EXPECT_NEAR(centre.X(), 0.0, 1e-9);
    EXPECT_NEAR(centre.Z(), 2.0, 1e-9);
    EXPECT_NEAR(radiusVector.X(), 5.0, 1e-9); // to the first sample
    // The axis may point either way along Z.
    EXPECT_NEAR(std::fabs(axis.Z()), 1.0, 1e-12);
}

TEST_F(CurveRecognition, ShortArcStraightWithinToleranceIsALine) {
    std::unique_ptr<CSimGeomCurve> object;
    // The arc is 1000 * 0.0001 = 0.1 long and leaves its chord by about 0.1 * 0.1 / (8 * 1000) =
    // 1.25e-6, far inside the tolerance of 0.001. It fits a circle as well, so the result shows
    // that the line takes precedence.
    const Handle(Geom_Curve) circle = new Geom_Circle(ZFrame, 1000.0);
    EXPECT_EQ(Simplify(HsBrepPatches::BSplineEdgeOn(circle, 0, 0.0001), object), 1);
}

TEST_F(CurveRecognition, EllipseWithTheFitsOffIsNothing) {
    std::unique_ptr<CSimGeomCurve> object;
    const TopoDS_Edge edge = HsBrepPatches::BSplineEdgeOn(new Geom_Ellipse(ZFrame, 2.0, 1.0), 0, 2);
    EXPECT_EQ(Simplify(edge, object), 0);
    EXPECT_EQ(object, nullptr);
    // The edge and the tolerance stay the same, so the switch alone turns the answer from 0 to 3.
    SimGeomFitEllipses = 1;
    ASSERT_EQ(Simplify(edge, object), 3);
    EXPECT_EQ(object->GetType(), 3);
}

TEST_F(CurveRecognition, EdgeBentOnlyAtItsLastSampleIsNoLine) {
    // Corners at the parameters 0 .. 19, where the 20 samples fall.
    std::vector<gp_Pnt> corners;
    // The first 19 corners lie on the X axis and the last is 0.5 off. A line test that stopped one
    // sample short would accept it, and a circle is ruled out by the collinear samples.
    for (int i = 0; i < 20; ++i)
        corners.emplace_back(i, i == 19 ? 0.5 : 0.0, 0);
    std::unique_ptr<CSimGeomCurve> object;
    EXPECT_EQ(Simplify(HsBrepPatches::PolylineEdge(corners), object), 0);
}

TEST_F(CurveRecognition, BuildFlagZeroGivesTheCodeOnly) {
    std::unique_ptr<CSimGeomCurve> object;
    EXPECT_EQ(
        Simplify(HsBrepPatches::BSplineEdgeOn(new Geom_Line(gp_Pnt(), gp_Dir(1, 0, 0)), 0, 1), object, 0), 1);
    // The marker must have been replaced by null: without the build flag the caller gets no object
    // to release.
    EXPECT_EQ(object, nullptr);
}

TEST_F(CurveRecognition, FailedHostQueriesRecogniseNothing) {
    const MILEdge edge = EdgeOf(HsBrepPatches::BSplineEdgeOn(new Geom_Line(gp_Pnt(), gp_Dir(1, 0, 0)), 0, 1));
    CSimGeomCurve* out = nullptr;
    // The number says which call of the host operation fails. The ninth evaluation fails part way
    // through the sampling, after some points have already been read.
    struct Case {
        const char* op;
        int call;
    } cases[] = {{"IEdge::IGetCurveParams", 1}, {"IEdge::IEvaluate", 1}, {"IEdge::IEvaluate", 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.op << " " << c.call);
        // Drops the fault of the previous case, so just the one armed next is active.
        HsFaults::Instance().Clear();
        HsFaults::Instance().Arm(c.op, c.call);
        EXPECT_EQ(SimplifyCurve(edge, 1, &out), 0);
        EXPECT_EQ(out, nullptr);
    }
    // With no fault left, the refusal below is due to the empty edge itself.
    HsFaults::Instance().Clear();
    EXPECT_EQ(SimplifyCurve(MILEdge(), 1, &out), 0);
}

// Semi-axes 2 (along a) and 1 (along b) about a centre; the fit turns a tilted plane flat.
TEST(EllipseFitOnPoints, SemiAxesTwoAndOne) {
    // Already of unit length, since the squares of cosine and sine add up to 1, and perpendicular
    // to the X axis, so it can serve as the second semi-axis.
    const MILUnitVector tilted = MILUnitVector::AsGiven(0.0, std::cos(0.7), std::sin(0.7));
    struct Case {
        const char* name;
        MILPosition centre;
        MILUnitVector a, b;
    } cases[] = {{"flat at z = 5", MILPosition(0, 0, 5), MILXAxis, MILYAxis},
                 {"tilted", MILPosition(1, 2, 3), MILXAxis, tilted}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MILPosition points[20];
        // Steps of 0.3 radians reach 5.7, short of a full turn, so no sample repeats.
        for (int i = 0; i < 20; ++i) {
            const double x = 2.0 * std::cos(0.3 * i), y = std::sin(0.3 * i);
            points[i] = MILPosition(c.centre.X() + x * c.a.X() + y * c.b.X(),
                                    c.centre.Y() + x * c.a.Y() + y * c.b.Y(),
                                    c.centre.Z() + x * c.a.Z() + y * c.b.Z());
        }
        MILPosition centre;
        MILVector axisVector;
        MILUnitVector normal;
        double ratio = 0;
        ASSERT_TRUE(EllipseFit(points, 20, centre, axisVector, normal, ratio));
        EXPECT_NEAR(MILDistance(centre, c.centre), 0.0, 1e-9);
        EXPECT_NEAR(std::fabs(MILDot(normal, MILCross(c.a, c.b))), 1.0, 1e-12);
        // The fit may report either semi-axis, and the ratio is the other one's length divided by
        // the reported one's. Length 2 with ratio 0.5 and length 1 with ratio 2 describe the same
        // ellipse, so both are accepted.
        if (std::fabs(axisVector.Length() - 2.0) < 1e-6) {
            EXPECT_NEAR(std::fabs(MILDot(axisVector, c.a)), 2.0, 1e-6);
            EXPECT_NEAR(ratio, 0.5, 1e-6);
        } else {
            EXPECT_NEAR(std::fabs(MILDot(axisVector, c.b)), 1.0, 1e-6);
            EXPECT_NEAR(ratio, 2.0, 1e-6);
        }
    }
}

TEST(EllipseFitOnPoints, CoincidingCandidatesRunOut) {
    MILPosition points[20];
    for (int i = 0; i < 20; ++i)
        points[i] = MILPosition(1e-5 * std::cos(0.3 * i), 1e-5 * std::sin(0.3 * i), 0.0);
    // Points 1 and 2 stand apart and span the plane, while the other 18 lie within 2e-5 of each
    // other. The fit therefore finds too few distinct points to fix an ellipse.
    points[1] = MILPosition(1, 0, 0);
    points[2] = MILPosition(0, 1, 0);
    MILPosition centre;
    MILVector axisVector;
    MILUnitVector normal;
    double ratio = 7;
    EXPECT_FALSE(EllipseFit(points, 20, centre, axisVector, normal, ratio));
    // A failed fit leaves the ratio at its starting value.
    EXPECT_EQ(ratio, 7.0);
    EXPECT_FALSE(EllipseFit(points, 5, centre, axisVector, normal, ratio));
}

} // namespace

namespace {

TEST(ParabolaFitOnPoints, VertexAndAxisOfAFlatParabola) {
    MILPosition points[20];
    for (int i = 0; i < 20; ++i) {
        // Spreads 20 samples evenly over -2 to 2. X = 0 would fall between samples 9 and 10, so
        // the vertex (0, 1) has to be computed and cannot be picked from the input.
        const double x = -2.0 + 4.0 * i / 19.0;
        points[i] = MILPosition(x, 0.5 * x * x + 1.0, 0.0);
    }
    MILPosition axisPoint, vertex;
    MILUnitVector normal;
    ASSERT_TRUE(ParabolaFit(points, 20, axisPoint, vertex, normal));
    EXPECT_NEAR(vertex.X(), 0.0, 1e-9);
    EXPECT_NEAR(vertex.Y(), 1.0, 1e-9);
    // Beyond the vertex, inside the parabola.
    EXPECT_NEAR(axisPoint.X(), 0.0, 1e-9);
    EXPECT_GT(axisPoint.Y(), 1.0);
    EXPECT_NEAR(std::fabs(normal.Z()), 1.0, 1e-12);
    // Lifting a single sample by 0.01 is enough to refuse the set, so the fit checks the points
    // against the curve it found.
    points[7].SetY(points[7].Y() + 0.01);
    EXPECT_FALSE(ParabolaFit(points, 20, axisPoint, vertex, normal));
}

} // namespace
