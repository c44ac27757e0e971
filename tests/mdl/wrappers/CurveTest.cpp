// The curve handle on a box edge's line, the cylinder's circle and a B-spline copy.
#include "WrapperWorld.h"

#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

namespace {

using ::testing::ElementsAre;

class CurveHandle : public WrapperTest {
protected:
    // A one-edge body on the B-spline copy of the cylinder's circle.
    MDLCurve BSplineCircle() {
        // Tries the cylinder's edges in turn, wraps the B-spline copy of each in a body of its own
        // and reads the curve back through the handles.
        for (TopExp_Explorer e(HsBrepFixtures::Cylinder().shape, TopAbs_EDGE); e.More(); e.Next()) {
            const TopoDS_Edge edge = TopoDS::Edge(e.Current());
            const TopoDS_Edge copy = HsBrepFixtures::BSplineCopy(edge);
            // The member keeps the body alive after the return, while the test goes on using the
            // curve.
            spline = NewBody(HsBrepShape{copy, {}});
            MDLEntityList edges;
            MDLBody(spline.Get()).GetAllEdges(edges);
            const MDLCurve c = MDLEdge(static_cast<IEdge*>(edges.GetAt(0))).GetCurve().GetValue();
            int kind = -1;
            c.GetTypeByTests(kind);
            double start, end;
            unsigned char closed, periodic;
            c.GetEndParams(start, end, closed, periodic);
            // A full circle runs over 2 pi, about 6.28, so a range above 6.0 picks a circle. An
            // edge with a shorter range is passed over and its body dropped.
            if (end - start > 6.0) return c;
            spline.Reset();
        }
        // No edge qualified; callers have to check IsValid before relying on the curve.
        return MDLCurve();
    }
    void TearDown() override {
        // Releases the body before the base class tears down, since the member would otherwise
        // hold it until after TearDown.
        spline.Reset();
        WrapperTest::TearDown();
    }
    ComPtr<IBody2> spline;
};

TEST_F(CurveHandle, KindsFromIdentityAndFromTests) {
    int kind = -1;
    EXPECT_TRUE(w.curve.GetType(kind).GetValue());
    EXPECT_EQ(kind, MDL_CURVE_LINE);
    EXPECT_TRUE(w.circleCurve.GetType(kind).GetValue());
    EXPECT_EQ(kind, MDL_CURVE_CIRCLE);
    // The second way of finding the kind must agree with the first for the line, the circle and
    // the B-spline.
    EXPECT_TRUE(w.curve.GetTypeByTests(kind).GetValue());
    EXPECT_EQ(kind, MDL_CURVE_LINE);
    EXPECT_TRUE(w.circleCurve.GetTypeByTests(kind).GetValue());
    EXPECT_EQ(kind, MDL_CURVE_CIRCLE);

    const MDLCurve spline = BSplineCircle();
    ASSERT_TRUE(spline.IsValid());
    EXPECT_TRUE(spline.GetType(kind).GetValue());
    EXPECT_EQ(kind, MDL_CURVE_BSPLINE);
    EXPECT_TRUE(spline.GetTypeByTests(kind).GetValue());
    EXPECT_EQ(kind, MDL_CURVE_BSPLINE);

    // The 99 shows that both queries leave the output alone when the handle is empty.
    kind = 99;
    EXPECT_EQ(MDLCurve().GetTypeByTests(kind).GetCode(), MIL_RESULT_NULL_ENTITY);
    EXPECT_EQ(MDLCurve().GetType(kind).GetCode(), MIL_RESULT_NULL_ENTITY);
    EXPECT_EQ(kind, 99);
}

TEST_F(CurveHandle, LineAndCircleParameters) {
    MILPosition root, centre;
    MILVector direction, axis;
    double radius = 0;
    ASSERT_TRUE(w.curve.GetLineParams(root, direction).GetValue());
    // The edge lies at the height of the box top and runs level, so its direction has no z part.
    EXPECT_DOUBLE_EQ(root.Z(), HsBrepFixtures::kBoxZ);
    EXPECT_NEAR(direction.Length(), 1.0, 1e-12);
    EXPECT_EQ(direction.Z(), 0.0);
    ASSERT_TRUE(w.circleCurve.GetCircleParams(centre, axis, radius).GetValue());
    EXPECT_NEAR(centre.X(), 0.0, 1e-12);
    EXPECT_NEAR(centre.Y(), 0.0, 1e-12);
    EXPECT_DOUBLE_EQ(radius, 0.02);
    // The axis may point up or down, so only its size is compared.
    EXPECT_DOUBLE_EQ(std::fabs(axis.Z()), 1.0);
}

TEST_F(CurveHandle, BSplineDataUnpacksHeaderKnotsAndControlValues) {
    const MDLCurve spline = BSplineCircle();
    std::vector<int> header;
    std::vector<double> knots, controls;
    ASSERT_TRUE(spline.GetBCurveParams(header, knots, controls).GetValue());
    ASSERT_EQ(header.size(), 4u);
    const int dimension = header[0], order = header[1], count = header[2];
    // Dimension 4 means a rational curve: x, y, z and a weight for each control point. The arrays
    // follow from the header, with count + order knots and count * 4 control values.
    EXPECT_EQ(dimension, 4);
    EXPECT_EQ(knots.size(), size_t(count + order));
    EXPECT_EQ(controls.size(), size_t(count * dimension));
    EXPECT_TRUE(std::is_sorted(knots.begin(), knots.end()));
    // The first control point of a circle's rational form lies on it with weight 1.
    EXPECT_NEAR(std::hypot(controls[0], controls[1]), 0.02, 1e-9);
    EXPECT_DOUBLE_EQ(controls[3], 1.0);
}

TEST_F(CurveHandle, EvaluationTurnsTheFirstDerivativeWithTheOption) {
    double start, end;
    unsigned char closed, periodic;
    ASSERT_TRUE(w.circleCurve.GetEndParams(start, end, closed, periodic).GetValue());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(periodic, 1);
    // For a range from 0 to 2 pi this is 2 pi / 3, where neither x nor y is zero. A turned sign
    // therefore shows in both components.
    const double t = (start + end) / 3;
    MILPosition p;
    // Entry 0 takes the point again as a vector and entry 1 the first derivative, so one
    // derivative needs room for two entries.
    MILVector d[2];
    MILUnitVector tangent;
    ASSERT_TRUE(w.circleCurve.Evaluate(t, 1, p, d, &tangent).GetValue());
    EXPECT_NEAR(std::hypot(p.X(), p.Y()), 0.02, 1e-12);
    EXPECT_TRUE(d[0].X() == p.X() && d[0].Y() == p.Y());
    // The parameter is an angle, so the derivative is as long as the radius, 0.02. Dividing by
    // that length gives the unit tangent.
    EXPECT_NEAR(d[1].Length(), 0.02, 1e-12);
    EXPECT_NEAR(tangent.X(), d[1].X() / 0.02, 1e-12);

    // With the option at 0 the first derivative and the tangent change sign, while the point and
    // entry 0 stay as they were.
    MILSetOption(MIL_OPTION_HOST_COEDGE_SENSE, 0);
    MILVector e[2];
    MILUnitVector reversed, raw;
    MILPosition q;
    ASSERT_TRUE(w.circleCurve.Evaluate(t, 1, q, e, &reversed).GetValue());
    EXPECT_TRUE(q == p);
    EXPECT_EQ(e[0].X(), d[0].X());
    EXPECT_EQ(e[1].X(), -d[1].X());
    EXPECT_EQ(reversed.Y(), -tangent.Y());
    ASSERT_TRUE(w.circleCurve.EvaluatePoint(t, q, raw).GetValue());
    // EvaluatePoint turns with the option too, but hands back the derivative unscaled, so it is
    // compared with d[1] and not with the tangent.
    EXPECT_EQ(raw.X(), -d[1].X());

    // Only one derivative exists: asking for more fills no further entries.
    MILVector more[4] = {MILVector(), MILVector(), MILVector(7, 7, 7), MILVector(7, 7, 7)};
    ASSERT_TRUE(w.circleCurve.Evaluate(t, 3, q, more, nullptr).GetValue());
    EXPECT_EQ(more[2].X(), 7.0);
}

TEST_F(CurveHandle, LengthClosestPointAndEndParameters) {
    double start, end;
    // Both flags start at 9 so that the zeros are known to have been written.
    unsigned char closed = 9, periodic = 9;
    ASSERT_TRUE(w.curve.GetEndParams(start, end, closed, periodic).GetValue());
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(periodic, 0);
    MILPosition a, b;
    MILUnitVector da;
    w.curve.EvaluatePoint(0.0, a, da);
    w.curve.EvaluatePoint(0.03, b, da);
    // The line's parameter measures length, so the way from 0.0 to 0.03 is 0.03 long.
    EXPECT_NEAR(w.curve.GetLength(0.0, 0.03).GetValue(), 0.03, 1e-12);

    MILPosition closest;
    double t = -1;
    // The line runs level, so the nearest point to one straight above b is b itself, at parameter
    // 0.03.
    ASSERT_TRUE(w.curve.GetClosestPoint(MILPosition(b.X(), b.Y(), b.Z() + 1), closest, &t).GetValue());
    EXPECT_TRUE(closest == b);
    EXPECT_NEAR(t, 0.03, 1e-9);
    // The parameter output is optional and may be null.
    ASSERT_TRUE(w.curve.GetClosestPoint(b, closest, nullptr).GetValue());
    double onlyT = -1;
    ASSERT_TRUE(w.curve.GetClosestParam(b, onlyT).GetValue());
    EXPECT_NEAR(onlyT, 0.03, 1e-9);
}

TEST_F(CurveHandle, NewCurvesHoldOneReferenceEach) {
    const MILResult<MDLCurve> copy = w.curve.Copy();
    ASSERT_TRUE(copy.GetValue().IsValid());
    EXPECT_EQ(MdlRefs(copy.GetValue().GetICurve()), 2u); // the record's and the copied value's

    const MDLCurve reversed = w.curve.Reverse().GetValue();
    ASSERT_TRUE(reversed.IsValid());
    MILPosition p, q;
    MILUnitVector d, e;
    w.curve.EvaluatePoint(0.0, p, d);
    // At the line's start point the reversed line runs the other way.
    MILPosition on;
    double t;
    // The reversed curve need not give a point the same parameter as the original, so the
    // parameter is looked up from the point before evaluating there.
    reversed.GetClosestPoint(p, on, &t);
    reversed.EvaluatePoint(t, q, e);
    EXPECT_TRUE(q == p);
    EXPECT_NEAR(e.X(), -d.X(), 1e-12);
    EXPECT_NEAR(e.Y(), -d.Y(), 1e-12);
    // The record that delivered the curve is already gone, so the handle's reference is the only
    // one left.
    EXPECT_EQ(MdlRefs(reversed.GetICurve()), 1u);
}

TEST_F(CurveHandle, SubCurveRunsBetweenThePointsAtTwoParameters) {
    const MDLCurve piece = w.curve.GetSubCurve(0.01, 0.04);
    ASSERT_TRUE(piece.IsValid());
    EXPECT_EQ(MdlRefs(piece.GetICurve()), 1u);
    double start, end;
    unsigned char c, p;
    ASSERT_TRUE(piece.GetEndParams(start, end, c, p).GetValue());
    // The piece is measured between its own end parameters, which need not be 0.01 and 0.04. Its
    // length must still be 0.04 - 0.01 = 0.03.
    EXPECT_NEAR(piece.GetLength(start, end).GetValue(), 0.03, 1e-12);

    // GetSubCurve returns a bare handle without a result code, so a caller sees the failure only
    // as an empty handle and through the report.
    EXPECT_FALSE(MDLCurve().GetSubCurve(0, 1).IsValid());
    EXPECT_THAT(MdlMessages(), ElementsAre(MILNullEntityMessage));
    EXPECT_NE(MdlReports()[0].find("MDLCurve.cpp"), std::string::npos);
}

} // namespace
