// The surface handle on the analytic fixtures and on B-spline copies of faces.
#include "WrapperWorld.h"

#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include "MIL/KV/MDL/MDLPacked.h"

namespace {

using ::testing::ElementsAre;

// Both helpers pick a face by the kind its surface reports, so a test relies on the kind answers
// before it reaches the call it is about.
class SurfaceHandle : public WrapperTest {
protected:
    // A body of one face: the B-spline copy of the fixture's first face of the given kind.
    ComPtr<IBody2> BSplineBody(const HsBrepShape& shape, int kind) {
        // The wrapper finds the face by kind, but the copy needs the modelling kernel's own face.
        // The loop therefore walks the shape's topology for the face that IsSame as the one behind
        // the handle; IsSame ignores orientation, so a reversed occurrence still matches.
        const ComPtr<IBody2> source = NewBody(shape);
        const MDLFace face = MdlFaceOfKind(MDLBody(source.Get()), kind);
        double uv[4];
        face.GetUVBounds(uv);
        for (TopExp_Explorer e(shape.shape, TopAbs_FACE); e.More(); e.Next()) {
            const TopoDS_Face f = TopoDS::Face(e.Current());
            if (HsBrepFaceOf(face.GetIFace())->Shape().IsSame(f))
                return NewBody(HsBrepShape{HsBrepFixtures::BSplineCopy(f), {}});
        }
        // Reached when no face of the shape matches the one found by kind. The callers hand the
        // result straight to MDLBody, so the kind asked for has to exist in the fixture.
        return ComPtr<IBody2>();
    }
    static MDLSurface SurfaceOf(IBody* body, int kind) {
        return MdlFaceOfKind(MDLBody(body), kind).GetSurface().GetValue();
    }
};

TEST_F(SurfaceHandle, KindsOfTheFixtures) {
    const ComPtr<IBody2> cone = NewBody(HsBrepFixtures::Cone()), sphere = NewBody(HsBrepFixtures::Sphere()),
                         torus = NewBody(HsBrepFixtures::Torus());
    // A cylinder has no kind of its own here: w.cylSurface is expected to answer MDL_SURFACE_CONE,
    // just as a true cone does.
    struct Case {
        MDLSurface surface;
        int kind;
    } cases[] = {
        {w.surface, MDL_SURFACE_PLANE},
        {w.cylSurface, MDL_SURFACE_CONE},
        {SurfaceOf(cone.Get(), MDL_SURFACE_CONE), MDL_SURFACE_CONE},
        {SurfaceOf(sphere.Get(), MDL_SURFACE_SPHERE), MDL_SURFACE_SPHERE},
        {SurfaceOf(torus.Get(), MDL_SURFACE_TORUS), MDL_SURFACE_TORUS},
    };
    for (const Case& c : cases) {
        int kind = -1;
        const MILResult<bool> r = c.surface.GetType(kind);
        EXPECT_EQ(r.GetCode(), MIL_RESULT_OK);
        EXPECT_TRUE(r.GetValue());
        EXPECT_EQ(kind, c.kind);
    }
    // 99 is a marker: on an empty handle GetType must return its code and leave the output as it
    // was.
    int kind = 99;
    EXPECT_EQ(MDLSurface().GetType(kind).GetCode(), MIL_RESULT_NULL_ENTITY);
    EXPECT_EQ(kind, 99);
    // The same cylindrical face, once turned into a B-spline, no longer counts as a cone. GetType
    // still succeeds with true, so MDL_SURFACE_OTHER is a regular answer and not a failure.
    const ComPtr<IBody2> spline = BSplineBody(HsBrepFixtures::Cylinder(), MDL_SURFACE_CONE);
    EXPECT_TRUE(
        MDLBody(spline.Get()).GetFirstFace().GetValue().GetSurface().GetValue().GetType(kind).GetValue());
    EXPECT_EQ(kind, MDL_SURFACE_OTHER);
}

TEST_F(SurfaceHandle, PlaneParametersAndTheWrongKind) {
    MILPosition root;
    MILUnitVector normal;
    ASSERT_TRUE(w.surface.GetPlaneParams(root, normal).GetValue());
    EXPECT_DOUBLE_EQ(root.Z(), HsBrepFixtures::kBoxZ);
    EXPECT_DOUBLE_EQ(std::fabs(normal.Z()), 1.0);

    // The sevens mark outputs that a call of the wrong kind must not write; the point and the
    // radius are checked for it afterwards.
    MILPosition untouched(7, 7, 7);
    double radius = 7, angle = 7;
    MILUnitVector axis = MILUnitVector::AsGiven(7, 7, 7);
    const MILResult<bool> cone = w.surface.GetConeParams(untouched, radius, angle, axis);
    EXPECT_EQ(cone.GetCode(), MIL_RESULT_WRONG_KIND);
    EXPECT_FALSE(cone.GetValue());
    EXPECT_TRUE(untouched == MILPosition(7, 7, 7));
    EXPECT_EQ(radius, 7);
    // This failing call is given the plane's normal as an output. The sign comparison at the end
    // of the test still needs the value read earlier, so it also depends on normal surviving here.
    EXPECT_EQ(w.cylSurface.GetPlaneParams(untouched, normal).GetCode(), MIL_RESULT_WRONG_KIND);
    double r = 0;
    EXPECT_EQ(w.surface.GetSphereParams(untouched, r).GetCode(), MIL_RESULT_WRONG_KIND);
    EXPECT_EQ(w.surface.GetTorusParams(untouched, r, r, axis).GetCode(), MIL_RESULT_WRONG_KIND);
    // Asking for the wrong kind is answered through the result code alone and must not add a
    // report.
    EXPECT_TRUE(MdlReports().empty());

    // Switching the option to 0 turns the plane's normal around. Only the sign changes, which is
    // why the comparison can be exact.
    MILSetOption(MIL_OPTION_HOST_COEDGE_SENSE, 0);
    MILUnitVector reversed;
    ASSERT_TRUE(w.surface.GetPlaneParams(root, reversed).GetValue());
    EXPECT_EQ(reversed.Z(), -normal.Z());
}

TEST_F(SurfaceHandle, CylinderAndConeParameters) {
    MILPosition root;
    // The angle starts at 1 so that the 0.0 expected of a cylinder shows it was really written.
    double radius = 0, angle = 1;
    MILUnitVector axis;
    ASSERT_TRUE(w.cylSurface.GetConeParams(root, radius, angle, axis).GetValue());
    EXPECT_DOUBLE_EQ(radius, 0.02);
    EXPECT_EQ(angle, 0.0);
    // In the host's array the axis sits at 3 to 5 and, for a cone, the radius at 6 and the angle
    // at 7. The cylinder's axis is passed on as the host gives it, while the cone's comes back
    // negated in all three components.
    double host[8];
    ASSERT_EQ(w.cylSurface.GetISurface()->get_ICylinderParams(host), S_OK);
    EXPECT_EQ(axis.Z(), host[5]);

    const ComPtr<IBody2> cone = NewBody(HsBrepFixtures::Cone());
    const MDLSurface s = SurfaceOf(cone.Get(), MDL_SURFACE_CONE);
    ASSERT_TRUE(s.GetConeParams(root, radius, angle, axis).GetValue());
    ASSERT_EQ(s.GetISurface()->get_IConeParams(host), S_OK);
    EXPECT_EQ(axis.X(), -host[3]);
    EXPECT_EQ(axis.Y(), -host[4]);
    EXPECT_EQ(axis.Z(), -host[5]);
    EXPECT_EQ(radius, host[6]);
    EXPECT_EQ(angle, host[7]);
    // The tangent is 0.02 / 0.04 = 0.5, an angle of about 0.4636 radians. The sign is left open
    // here; the line above ties it to the host's.
    EXPECT_NEAR(std::fabs(angle), std::atan2(0.02, 0.04), 1e-9);
}

TEST_F(SurfaceHandle, SphereAndTorusParameters) {
    const ComPtr<IBody2> sphere = NewBody(HsBrepFixtures::Sphere()), torus = NewBody(HsBrepFixtures::Torus());
    // The centre starts away from the expected position, so a call that wrote nothing would fail
    // the comparison.
    MILPosition centre(1, 1, 1);
    double r1 = 0, r2 = 0;
    MILUnitVector axis;
    ASSERT_TRUE(SurfaceOf(sphere.Get(), MDL_SURFACE_SPHERE).GetSphereParams(centre, r1).GetValue());
    EXPECT_TRUE(centre == MILPosition());
    EXPECT_DOUBLE_EQ(r1, 0.025);
    // The larger radius, 0.04, comes out first and the smaller, 0.01, second.
    ASSERT_TRUE(SurfaceOf(torus.Get(), MDL_SURFACE_TORUS).GetTorusParams(centre, r1, r2, axis).GetValue());
    EXPECT_DOUBLE_EQ(r1, 0.04);
    EXPECT_DOUBLE_EQ(r2, 0.01);
    EXPECT_DOUBLE_EQ(std::fabs(axis.Z()), 1.0);
}

TEST_F(SurfaceHandle, EvaluationTurnsFirstDerivativesAndNormalWithTheOption) {
    MILParBox range;
    ASSERT_TRUE(w.cylSurface.GetUVRange(range).GetValue());
    const double u = range.Mid().u.Value(), v = range.Mid().v.Value();
    MILPosition p, q;
    // Orders up to 2 in both directions give 3 x 3 = 9 vectors. Index 1 is the first derivative in
    // u and index 3 the one in v, as the comparisons with du and dv below show.
    MILVector d[9], e[9];
    MILUnitVector n, m;
    ASSERT_TRUE(w.cylSurface.Evaluate(u, v, 2, 2, p, d, &n).GetValue());
    EXPECT_NEAR(std::hypot(p.X(), p.Y()), 0.02, 1e-12);
    MILSetOption(MIL_OPTION_HOST_COEDGE_SENSE, 0);
    ASSERT_TRUE(w.cylSurface.Evaluate(u, v, 2, 2, q, e, &m).GetValue());
    EXPECT_TRUE(p == q);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        // Only the two pure first derivatives change sign; the other entries, second derivatives
        // included, stay the same. Negating both leaves their cross product unchanged, so the
        // normal's turn has to be made separately.
        const double sign = (i == 1 || i == 3) ? -1.0 : 1.0;
        EXPECT_EQ(e[i].X(), sign * d[i].X());
        EXPECT_EQ(e[i].Y(), sign * d[i].Y());
        EXPECT_EQ(e[i].Z(), sign * d[i].Z());
    }
    EXPECT_EQ(m.X(), -n.X());
    EXPECT_EQ(m.Y(), -n.Y());

    // The shorter evaluation calls must follow the option too: they are compared with the turned
    // set e and m while it is 0, and with d and n once it is back at 1.
    MILUnitVector flipped;
    ASSERT_TRUE(w.cylSurface.EvalAtUVParam(u, v, q, flipped).GetValue());
    EXPECT_EQ(flipped.X(), -n.X());
    MILVector du, dv;
    ASSERT_TRUE(w.cylSurface.EvalAtUVParamWithDerivs(u, v, du, dv, q, flipped).GetValue());
    EXPECT_EQ(du.X(), e[1].X());
    EXPECT_EQ(dv.Z(), e[3].Z());
    MILSetOption(MIL_OPTION_HOST_COEDGE_SENSE, 1);
    ASSERT_TRUE(w.cylSurface.EvalAtUVParamDerivU(u, v, du, q, flipped).GetValue());
    EXPECT_EQ(du.X(), d[1].X());
    EXPECT_EQ(flipped.X(), n.X());
    ASSERT_TRUE(w.cylSurface.EvalAtUVParamDerivV(u, v, dv, q, flipped).GetValue());
    EXPECT_EQ(dv.Z(), d[3].Z());

    // A derivative order of 4 is refused, and unlike a wrong kind this failure is reported, with
    // exactly one message.
    EXPECT_EQ(w.cylSurface.Evaluate(u, v, 4, 0, p, nullptr, nullptr).GetCode(), MIL_RESULT_HOST_FAILED);
    EXPECT_THAT(MdlMessages(),
                ElementsAre("KV API Failure: [ ISurface::IEvaluate in MDLSurface::Evaluate() ]"));
    EXPECT_EQ(HsFaults::Instance().CallCount("ISurface::IEvaluate"), 6);
}

TEST_F(SurfaceHandle, CurvaturesOfTheCylinder) {
    MILParBox range;
    w.cylSurface.GetUVRange(range);
    const double u = range.Mid().u.Value(), v = range.Mid().v.Value();
    MILVector d1, d2;
    double k1 = 0, k2 = 0;
    MILUnitVector n;
    ASSERT_TRUE(w.cylSurface.GetCurvaturesAtUV(u, v, d1, k1, d2, k2, n).GetValue());
    // A cylinder of radius 0.02 bends by 1 / 0.02 = 50 around its axis and by 0 along it. Taking
    // max and min of the magnitudes leaves order and sign open.
    EXPECT_NEAR(std::max(std::fabs(k1), std::fabs(k2)), 50.0, 1e-6);
    EXPECT_NEAR(std::min(std::fabs(k1), std::fabs(k2)), 0.0, 1e-9);
    double m1 = 0, m2 = 0;
    // Without parameters the curvatures must equal those at the middle of the UV range, where u
    // and v were taken above.
    ASSERT_TRUE(w.cylSurface.GetCurvatures(m1, m2).GetValue());
    EXPECT_EQ(m1, k1);
    EXPECT_EQ(m2, k2);
    // On an empty handle GetCurvatures overwrites both outputs with -1, whereas GetType leaves its
    // output alone.
    EXPECT_EQ(MDLSurface().GetCurvatures(m1, m2).GetCode(), MIL_RESULT_NULL_ENTITY);
    EXPECT_EQ(m1, -1.0);
    EXPECT_EQ(m2, -1.0);
}

TEST_F(SurfaceHandle, ParametersOfAPointRoundTrip) {
    MILParBox range;
    ASSERT_TRUE(w.cylSurface.GetUVRange(range).GetValue());
    EXPECT_LT(range.URange().Low(), range.URange().High());
    // Different fractions for u and v, 0.3 and 0.6, keep a mix-up of the two directions from going
    // unnoticed.
    const MILParPos at(range.URange().Interpolate(0.3), range.VRange().Interpolate(0.6));
    MILPosition p, closest;
    MILUnitVector n;
    w.cylSurface.EvalAtUVParam(at.u.Value(), at.v.Value(), p, n);
    MILParPos back;
    ASSERT_TRUE(w.cylSurface.GetParam(p, back).GetValue());
    EXPECT_NEAR(back.u.Value(), at.u.Value(), 1e-9);
    EXPECT_NEAR(back.v.Value(), at.v.Value(), 1e-9);
    // Doubling X and Y moves the point straight out from the axis, from radius 0.02 to 0.04 at the
    // same height, so the nearest surface point is the one it started from.
    ASSERT_TRUE(w.cylSurface.GetClosestPoint(MILPosition(p.X() * 2, p.Y() * 2, p.Z()), closest).GetValue());
    EXPECT_TRUE(closest == p);
}

TEST_F(SurfaceHandle, IsoCurvesAndCopies) {
    MDLCurve curve;
    // The result's value is false even though a curve was delivered and the code is OK, so success
    // has to be read from curve.IsValid(). Direction 0 gives a straight line, which on a cylinder
    // runs parallel to the axis.
    const MILResult<bool> r = w.cylSurface.GetParamCurve(0, 0.0, curve);
    EXPECT_EQ(r.GetCode(), MIL_RESULT_OK);
    EXPECT_FALSE(r.GetValue());
    ASSERT_TRUE(curve.IsValid());
    int kind = -1;
    curve.GetType(kind);
    EXPECT_EQ(kind, MDL_CURVE_LINE);

    // The handle still holds the line from above, so this also shows that a direction other than 0
    // or 1 empties it.
    EXPECT_FALSE(w.cylSurface.GetParamCurve(2, 0.0, curve).GetValue());
    EXPECT_FALSE(curve.IsValid());
    // A host failure here is silent: the code stays OK, nothing is reported, and the empty curve
    // is the only sign.
    HsFaults::Instance().Arm("ISurface::IGetIsoCurve", 1);
    EXPECT_EQ(w.cylSurface.GetParamCurve(1, 0.0, curve).GetCode(), MIL_RESULT_OK);
    EXPECT_FALSE(curve.IsValid());
    EXPECT_TRUE(MdlReports().empty());
    EXPECT_EQ(MDLSurface().GetParamCurve(0, 0.0, curve).GetCode(), MIL_RESULT_NULL_ENTITY);

    const MDLSurface copy = w.cylSurface.Copy().GetValue();
    ASSERT_TRUE(copy.IsValid());
    // The copy is a separate entity that compares unequal to its source but keeps its kind.
    EXPECT_TRUE(copy != w.cylSurface);
    EXPECT_TRUE(copy.GetType(kind).GetValue());
    EXPECT_EQ(kind, MDL_SURFACE_CONE);
    EXPECT_TRUE(w.cylSurface.GetEntity().GetValue().IsValid());
}

TEST_F(SurfaceHandle, BSplineDataOfAPlanarPatch) {
    const ComPtr<IBody2> patch = BSplineBody(HsBrepFixtures::Box(), MDL_SURFACE_PLANE);
    const MDLSurface s = MDLBody(patch.Get()).GetFirstFace().GetValue().GetSurface().GetValue();
    MDLBSurfParams d;
    ASSERT_TRUE(s.GetBSurfParams(d).GetValue());
    EXPECT_EQ(d.dimension, 3);
    // A knot vector holds count + order values; 2 points of order 2, for example, need 4 knots.
    EXPECT_EQ(d.uKnots.size(), size_t(d.uCount + d.uOrder));
    EXPECT_EQ(d.vKnots.size(), size_t(d.vCount + d.vOrder));
    EXPECT_EQ(d.points.size(), size_t(d.uCount * d.vCount));
    EXPECT_TRUE(d.weights.empty());
    // The product is zero when at least one coordinate is, so each control point must lie on a
    // coordinate plane, as the chosen box face does.
    for (const MILPosition& p : d.points)
        EXPECT_NEAR(std::fabs(p.X() * p.Y() * p.Z()), 0.0, 1e-12);
}

TEST_F(SurfaceHandle, BSplineDataOfARationalSurfaceCarriesWeights) {
    const ComPtr<IBody2> patch = BSplineBody(HsBrepFixtures::Cylinder(), MDL_SURFACE_CONE);
    const MDLSurface s = MDLBody(patch.Get()).GetFirstFace().GetValue().GetSurface().GetValue();
    MDLBSurfParams d;
    ASSERT_TRUE(s.GetBSurfParams(d).GetValue());
    // Dimension 4 means a weight accompanies each point; the weights are handed out in their own
    // array, parallel to the points.
    EXPECT_EQ(d.dimension, 4);
    ASSERT_EQ(d.weights.size(), d.points.size());
    EXPECT_EQ(d.points.size(), size_t(d.uCount * d.vCount));
    // A circle's rational form: corner points of unit weight lie on it, the others off it.
    int onCircle = 0;
    for (size_t i = 0; i < d.points.size(); ++i) {
        EXPECT_GT(d.weights[i], 0.0);
        // At weight 1, weighted and plain coordinates coincide, so this radius check does not tell
        // which of the two the points hold.
        if (std::fabs(d.weights[i] - 1.0) < 1e-12) {
            EXPECT_NEAR(std::hypot(d.points[i].X(), d.points[i].Y()), 0.02, 1e-9);
            ++onCircle;
        }
    }
    // Without this count the test would pass even if no point had unit weight and the radius were
    // never checked.
    EXPECT_GT(onCircle, 0);
}

TEST_F(SurfaceHandle, BSplineDataCallFailsQuietly) {
    // The fault makes the host call fail. The marker 42 shows that the caller's data is kept, and
    // the failure is returned as a code without a report.
    HsFaults::Instance().Arm("ISurface::IGetBSurfParams", 1);
    MDLBSurfParams d;
    d.uOrder = 42;
    const MILResult<bool> r = w.cylSurface.GetBSurfParams(d);
    EXPECT_EQ(r.GetCode(), MIL_RESULT_HOST_FAILED);
    EXPECT_EQ(d.uOrder, 42);
    EXPECT_TRUE(MdlReports().empty());
}

TEST(PackedReader, ReadsHalvesLowFirstAndNeverPastTheData) {
    std::vector<double> data(3, 0.0);
    // One double carries two 32-bit integers, 4 in the low half and 5 in the high half. memcpy
    // keeps the bit pattern, which a numeric conversion to double would not.
    const std::uint64_t bits = (std::uint64_t(5) << 32) | 4u;
    std::memcpy(&data[0], &bits, sizeof bits);
    data[1] = 1.5;
    data[2] = 2.5;
    MDLPackedReader in(data);
    int low = 0, high = 0;
    ASSERT_TRUE(in.Pair(low, high));
    EXPECT_EQ(low, 4);
    EXPECT_EQ(high, 5);
    std::vector<double> taken{9.0};
    // After the pair two values remain, so asking for 3 fails. It must change neither the output
    // nor the read position, since the next call still gets both values.
    EXPECT_FALSE(in.Take(3, taken));
    EXPECT_EQ(taken, std::vector<double>{9.0});
    EXPECT_TRUE(in.Take(2, taken));
    EXPECT_EQ(taken, (std::vector<double>{1.5, 2.5}));
    // At the end of the data Pair fails and, unlike Take, resets its output: low goes from 4 to 0.
    EXPECT_FALSE(in.Pair(low, high));
    EXPECT_EQ(low, 0);
    // The largest size_t would wrap if added to the read position: 3 + (-1) gives 2, which looks
    // in range. The request must still be refused.
    EXPECT_FALSE(in.Take(static_cast<size_t>(-1), taken));
}

} // namespace
