// The user level's composite operations: faces of an edge, tangent neighbours, the
// face's coedges and neighbours across its loops, curve ranges and points on curves.
#include "MilCommonTest.h"

#include "MIL/Common/KMIL/MOD_CURVE.h"
#include "MIL/Common/KMIL/MOD_EDGE.h"
#include "MIL/Common/KMIL/MOD_FACE.h"

namespace {

using HsBrepFixtures::kBoxZ;

class UserLevel : public MilTest {};

TEST_F(UserLevel, EdgeFacesAndTangentNeighbours) {
    const MILBody box = Body(HsBrepFixtures::Box());
    const MOD_EDGE edge(EdgeWhere(box, [](const MILEdge&) { return true; }));
    MOD_ENTITY_LIST faces;
    EXPECT_TRUE(edge.faces(faces));
    EXPECT_EQ(faces.count(), 2);
    MOD_ENTITY_LIST tangent;
    EXPECT_TRUE(edge.tangent_neighbours(tangent));
    EXPECT_EQ(tangent.count(), 0);
    EXPECT_FALSE(MOD_EDGE().tangent_neighbours(tangent));

    // Around a fillet the side edges continue the fillet's straight edges smoothly.
    const MILBody filleted = Body(HsBrepFixtures::FilletedBox());
    const MOD_EDGE arc(EdgeWhere(filleted, [](const MILEdge& e) {
        int kind = -1;
        e.GetCurve().GetType(kind);
        return kind == MDL_CURVE_CIRCLE;
    }));
    ASSERT_FALSE(arc.is_null());
    MOD_ENTITY_LIST around;
    EXPECT_TRUE(arc.tangent_neighbours(around));
    EXPECT_EQ(around.count(), 2);
}

TEST_F(UserLevel, FaceCoEdgesReplaceTheListGiven) {
    const MOD_FACE top(FaceAt(Body(HsBrepFixtures::BoxWithHole()), 2, kBoxZ));
    MOD_ENTITY_LIST list;
    list.append(top.host_face());
    const ULONG before = MdlRefs(top.host_face());
    EXPECT_EQ(top.coedges(&list), 5);
    EXPECT_EQ(list.count(), 5);
    EXPECT_EQ(MdlRefs(top.host_face()), before - 1);
    // Outer and inner loops both border the hole's wall and the sides.
    MOD_ENTITY_LIST across, outer, inner;
    EXPECT_EQ(top.faces_across_loops(across, &outer, &inner), 5);
    EXPECT_EQ(outer.count(), 4);
    EXPECT_EQ(inner.count(), 1);
    EXPECT_EQ(across.count(), 5);
}

TEST_F(UserLevel, MiddleOfANullFaceIsTheOrigin) {
    double u = 7, v = 7;
    MILPosition p(7, 7, 7);
    MILUnitVector n = MILXAxis;
    EXPECT_TRUE(MOD_FACE().eval_at_mid_uv(u, v, p, n));
    EXPECT_EQ(u, 0.0);
    EXPECT_EQ(v, 0.0);
    EXPECT_TRUE(p == MILPosition());
    EXPECT_EQ(MOD_FACE().kind(), 5);
}

TEST_F(UserLevel, CurveRangesAndPointsOnCurves) {
    const MILEdge edge = EdgeWhere(Body(HsBrepFixtures::Box()), [](const MILEdge&) { return true; });
    const MOD_CURVE curve(edge.GetCurve());
    EXPECT_EQ(curve.kind(), 0);
    EXPECT_TRUE(curve.is_line());
    EXPECT_FALSE(curve.is_circle());
    const MILPosition a = edge.GetStartPosition().GetValue(), b = edge.GetEndPosition().GetValue();
    MILInterval forward, backward;
    ASSERT_TRUE(curve.param_range(forward, &a, &b));
    ASSERT_TRUE(curve.param_range(backward, &b, &a));
    EXPECT_EQ(forward.Low(), backward.Low());
    EXPECT_EQ(forward.High(), backward.High());
    EXPECT_LT(forward.Low(), forward.High());
    EXPECT_FALSE(MOD_CURVE().param_range(forward));
    // A failed parameter query gives no range.
    HsFaults::Instance().Arm("ICurve::IGetClosestPointOn", 1);
    EXPECT_FALSE(curve.param_range(forward, &a, &b));

    const MILCurve line = edge.GetCurve();
    const MILVector across = MILCross(MILPositionDifference(b, a), MILVector(1, 1, 1));
    const MILUnitVector off = MILNormalise(across);
    const MILPosition mid = MILInterpolatePositions(0.5, a, b);
    EXPECT_TRUE(line.IsPointOn(MILPositionPlusVector(mid, MILScale(0.5e-4, off))).GetValue());
    EXPECT_FALSE(line.IsPointOn(MILPositionPlusVector(mid, MILScale(2e-4, off))).GetValue());
    HsFaults::Instance().Arm("ICurve::IGetClosestPointOn", 1);
    const MILResult<bool> failed = line.IsPointOn(mid);
    EXPECT_EQ(failed.GetCode(), MIL_RESULT_OK);
    EXPECT_FALSE(failed.GetValue());

    curve.circle(nullptr, nullptr, nullptr);
    MOD_BODY wire;
    EXPECT_TRUE(curve.wire_body(wire, forward));
    EXPECT_FALSE(wire.is_null());
}

TEST_F(UserLevel, NormalCurvatureWeighsAcrossTheDirection) {
    const MILFace side = FaceOfKind(Body(HsBrepFixtures::Cylinder()), MDL_SURFACE_CONE);
    const MILSurface surface = side.GetSurface();
    const MILPosition p(0.02, 0, 0.025);
    // Along the axis the curvature across is the circle's; around it, the ruling's 0.
    const double alongAxis = surface.GetNormalCurvature(p, MILVector(0, 0, 1)).GetValue();
    const double around = surface.GetNormalCurvature(p, MILVector(0, 1, 0)).GetValue();
    EXPECT_NEAR(std::fabs(alongAxis), 50.0, 1e-6);
    EXPECT_NEAR(around, 0.0, 1e-9);
    HsFaults::Instance().Arm("ISurface::IEvaluateAtPoint", 1);
    EXPECT_EQ(surface.GetNormalCurvature(p, MILVector(0, 0, 1)).GetCode(), MIL_RESULT_HOST_FAILED);
}

} // namespace
