// The user level's composite operations: faces of an edge, tangent neighbours, the
// face's coedges and neighbours across its loops, curve ranges and points on curves.
#include "MilCommonTest.h"

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <Geom_Line.hxx>

#include "MIL/Common/KMIL/MOD_CURVE.h"
#include "MIL/Common/KMIL/MOD_EDGE.h"
#include "MIL/Common/KMIL/MOD_FACE.h"

namespace {

using HsBrepFixtures::kBoxZ;

class UserLevel : public MilTest {};

// A line whose host identity the test chooses and whose kind tests all answer no.
class IdentifiedCurve : public HsBrepCurve {
public:
    explicit IdentifiedCurve(LONG identity)
        : HsBrepCurve(nullptr, new Geom_Line(gp::Origin(), gp::DX()), 0.0, 1.0), identity_(identity) {}
    HRESULT Identity(LONG* identity) override {
        *identity = identity_;
        return S_OK;
    }
    HRESULT IsLine(VARIANT_BOOL* a) override { return No(a); }
    HRESULT IsCircle(VARIANT_BOOL* a) override { return No(a); }
    HRESULT IsEllipse(VARIANT_BOOL* a) override { return No(a); }
    HRESULT IsBCurve(VARIANT_BOOL* a) override { return No(a); }

private:
    static HRESULT No(VARIANT_BOOL* a) {
        *a = 0;
        return S_OK;
    }
    LONG identity_;
};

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
    // The list given keeps what it held.
    EXPECT_EQ(top.faces_across_loops(across, nullptr, nullptr), 5);
    EXPECT_EQ(across.count(), 10);

    // The torus's upper half: the flat ring's outer and inner loops border the one round
    // face, which the first list holds once for each.
    const TopoDS_Shape below = BRepPrimAPI_MakeBox(gp_Pnt(-1, -1, -1), 2, 2, 1).Shape();
    const MILBody half = Body(HsBrepShape{BRepAlgoAPI_Cut(HsBrepFixtures::Torus().shape, below).Shape(), {}});
    const MOD_FACE ring(FaceOfKind(half, MDL_SURFACE_PLANE));
    MOD_ENTITY_LIST both, ringOuter, ringInner;
    EXPECT_EQ(ring.faces_across_loops(both, &ringOuter, &ringInner), 2);
    ASSERT_EQ(both.count(), 2);
    EXPECT_EQ(both[0], both[1]);
    ASSERT_EQ(ringOuter.count(), 1);
    ASSERT_EQ(ringInner.count(), 1);
    EXPECT_EQ(ringOuter[0], ringInner[0]);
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

    // Parameters and points along the line, and pieces of it by parameters or points.
    double t = -1;
    ASSERT_TRUE(curve.closest_param(mid, t));
    EXPECT_NEAR(t, (forward.Low() + forward.High()) / 2, 1e-12);
    MILVector derivative;
    EXPECT_TRUE(Near(curve.position_at(t, &derivative), mid, 1e-12));
    EXPECT_TRUE(Near(MILNormalise(derivative), MILNormalise(MILPositionDifference(b, a)), 1e-12));
    HsFaults::Instance().Arm("ICurve::IEvaluate", 1);
    EXPECT_TRUE(curve.position_at(t) == MILPosition());
    const double fromA[3] = {a.X(), a.Y(), a.Z()}, toMid[3] = {mid.X(), mid.Y(), mid.Z()};
    for (const MOD_CURVE& piece : {curve.piece_between(forward.Low(), t), curve.trimmed_curve(a, mid),
                                   curve.trimmed_curve(fromA, toMid)}) {
        MILInterval range;
        ASSERT_TRUE(piece.param_range(range));
        EXPECT_TRUE(Near(piece.position_at(range.Low()), a, 1e-12));
        EXPECT_TRUE(Near(piece.position_at(range.High()), mid, 1e-12));
    }
    HsFaults::Instance().Arm("ICurve::IGetTrimmedCurve", 1);
    EXPECT_TRUE(curve.trimmed_curve(a, mid).is_null());
    EXPECT_TRUE(MOD_CURVE().trimmed_curve(a, mid).is_null());

    // Kinds the host level does not name are the other kind; a piece whose kind tests
    // all fail is undetermined.
    const LONG identities[][2] = {{kvCurveParabola, 8}, {3010, 8}, {kvCurveTrimmed, 7}};
    for (const auto& c : identities) {
        SCOPED_TRACE(c[0]);
        const MOD_CURVE odd(ComPtr<ICurve>::Attach(HsMakeTransient<IdentifiedCurve>(c[0])).Get());
        EXPECT_EQ(odd.kind(), c[1]);
    }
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
