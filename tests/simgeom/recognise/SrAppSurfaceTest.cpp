// The analyser's surface adapter over a host B-spline surface.
#include "support/SimGeomHostTest.h"

#include <Geom_SphericalSurface.hxx>
#include <gp_Ax3.hxx>

#include <cmath>
#include <vector>

#include "simgeom/SrAppSurface.h"

namespace {

// Runs SrAppSurface against a host B-spline patch of a sphere of radius 2, so that points and
// weights have known answers. The fixture makes the face and takes its surface for each test, and
// each test wraps that surface's interface pointer in an adapter of its own. Calls answer 0 on
// success and 1 on refusal, and a refused call must leave the checked outputs as they were.
class AppSurface : public SimGeomHostTest {
protected:
    void SetUp() override {
        SimGeomHostTest::SetUp();
        face =
            FaceOf(HsBrepPatches::BSplineFaceOn(new Geom_SphericalSurface(gp_Ax3(), 2.0), 0, 1, -0.5, 0.5));
        surface = face.GetSurface();
    }
    void TearDown() override {
        // Both handles are emptied before the base class tears the host down, so neither outlives
        // it.
        surface = MILSurface();
        face = MILFace();
        SimGeomHostTest::TearDown();
    }
    MILFace face;
    MILSurface surface;
};

TEST_F(AppSurface, EvaluatesWithSecondDerivatives) {
    SrAppSurface adapter(surface.GetISurface());
    double low[2] = {}, high[2] = {};
    ASSERT_EQ(adapter.GetParamRange(low, high), 0);
    EXPECT_LT(low[0], high[0]);
    EXPECT_LT(low[1], high[1]);
    double p[3], du[3], dv[3], duu[3], dvv[3], duv[3];
    int orders = 0;
    const double u = (low[0] + high[0]) / 2, v = (low[1] + high[1]) / 2;
    ASSERT_EQ(adapter.Evaluate(u, v, p, &orders, du, dv, duu, dvv, duv), 0);
    EXPECT_EQ(orders, 2);
    EXPECT_NEAR(std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]), 2.0, 1e-9);
    // The first derivatives are tangent to the sphere.
    EXPECT_NEAR(p[0] * du[0] + p[1] * du[1] + p[2] * du[2], 0.0, 1e-9);
    EXPECT_NEAR(p[0] * dv[0] + p[1] * dv[1] + p[2] * dv[2], 0.0, 1e-9);
    MILPosition point;
    MILVector derivs[9];
    MILUnitVector normal;
    ASSERT_TRUE(MDLSurface(surface).Evaluate(u, v, 2, 2, point, derivs, &normal).GetValue());
    // The host's array runs through the u orders first, so the derivative of order i in u and j in
    // v sits at i + 3j: dvv is 0 + 3 * 2 = 6 and duv is 1 + 3 * 1 = 4.
    const double* expected[] = {derivs[1].Data(), derivs[3].Data(), derivs[2].Data(), derivs[6].Data(),
                                derivs[4].Data()};
    const double* got[] = {du, dv, duu, dvv, duv};
    // Compared exactly, since the adapter has to hand on the host's numbers unchanged.
    for (int k = 0; k < 5; ++k)
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(got[k][i], expected[k][i]) << k << " " << i;
}

TEST_F(AppSurface, BSplineDataFitsOrIsRefused) {
    SrAppSurface adapter(surface.GetISurface());
    int nu = 0, nv = 0, nku = 0, nkv = 0, n = 0;
    ASSERT_EQ(adapter.GetBSplineSizes(nu, nv, nku, nkv, n), 0);
    EXPECT_EQ(n, nu * nv);
    // The points are filled with -7.0 so that a partial copy by the refused call would show.
    std::vector<double> uk(nku), vk(nkv), pts(3 * n, -7.0), w(n);
    int ou = 0, ov = 0, cu = 0, cv = 0, pu = 0, pv = 0, dim = 0, ku = 0, kv = 0, count = 0;
    // One point short: nothing is copied.
    EXPECT_EQ(adapter.GetBSplineData(ou, ov, cu, cv, pu, pv, dim, ku, uk.data(), nku, kv, vk.data(), nkv,
                                     count, pts.data(), 3 * n - 3, w.data(), n),
              1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(pts[0], -7.0);
    ASSERT_EQ(adapter.GetBSplineData(ou, ov, cu, cv, pu, pv, dim, ku, uk.data(), nku, kv, vk.data(), nkv,
                                     count, pts.data(), 3 * n, w.data(), n),
              0);
    EXPECT_EQ(count, n);
    EXPECT_EQ(ku, nku);
    EXPECT_EQ(dim, 4); // a sphere needs weights
    // The first pole is a corner of the patch and lies on the sphere itself, unlike the inner
    // poles.
    EXPECT_NEAR(std::sqrt(pts[0] * pts[0] + pts[1] * pts[1] + pts[2] * pts[2]), 2.0, 1e-9);
}

TEST_F(AppSurface, FailedQueriesWriteNothing) {
    SrAppSurface adapter(surface.GetISurface());
    // Both queries fail from their first call onwards.
    HsFaults::Instance().ArmFrom("ISurface::IEvaluate", 1);
    HsFaults::Instance().ArmFrom("ISurface::IParameterization", 1);
    double p[3] = {5, 5, 5}, d[5][3] = {};
    int orders = 9;
    EXPECT_EQ(adapter.Evaluate(0.5, 0, p, &orders, d[0], d[1], d[2], d[3], d[4]), 1);
    EXPECT_EQ(p[0], 5.0);
    EXPECT_EQ(orders, 9);
    double low[2] = {5, 5}, high[2] = {5, 5};
    EXPECT_EQ(adapter.GetParamRange(low, high), 1);
    EXPECT_EQ(low[0], 5.0);
}

} // namespace
