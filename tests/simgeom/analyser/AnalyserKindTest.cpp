// The analyser's kind checks and descriptions on exact surfaces.
#include <gtest/gtest.h>

#include <cmath>

#include "ExactSurfaces.h"
#include "simgeom/SrSurfaceAnalyser.h"
#include "support/MathConstants.h"

namespace {

// The analyser has state shared beyond a single object, so it is reset on both sides of a test:
// settings neither arrive from an earlier test nor leak into a later one.
class AnalyserKindTest : public ::testing::Test {
protected:
    void SetUp() override { ResetSrAnalyserState(); }
    void TearDown() override { ResetSrAnalyserState(); }
};

MILVector Vec(const double* d) {
    return MILVector(d[0], d[1], d[2]);
}

void ExpectNear(const MILVector& a, const MILVector& b, double tol) {
    EXPECT_NEAR(a.X(), b.X(), tol);
    EXPECT_NEAR(a.Y(), b.Y(), tol);
    EXPECT_NEAR(a.Z(), b.Z(), tol);
}

TEST_F(AnalyserKindTest, PlaneGivesMeanNormalAndIsNeverSweptOrRevolved) {
    ExactSurface s = exact::Plane(MILVector(1, 2, 3), MILVector(1, 0, 0), MILVector(0, 0.6, 0.8));
    SrSurfaceAnalyser a(&s);
    ASSERT_EQ(a.Prepare(), 0);
    // The checks answer 0 for yes and 1 for no, and the getters return 0 on success.
    EXPECT_EQ(a.CheckPlane(), 0);
    double root[3], normal[3];
    ASSERT_EQ(a.GetPlane(root, normal), 0);
    // The normal is the u direction crossed with the v direction: (1, 0, 0) x (0, 0.6, 0.8) = (0,
    // -0.8, 0.6). Its sign is therefore fixed and compared.
    ExpectNear(Vec(normal), MILVector(0, -0.8, 0.6), 1e-12);
    // Sample (5, 5) of the 10 x 10 grid: u = 2 * 5 / 9, v = 3 * 5 / 9.
    ExpectNear(Vec(root), MILVector(1 + 10.0 / 9, 2 + 0.6 * 15 / 9, 3 + 0.8 * 15 / 9), 1e-12);
    // A plane could also be read as a sweep of a straight line, yet these checks answer no once
    // the plane is recognised.
    EXPECT_EQ(a.CheckExtrusion(), 1);
    EXPECT_EQ(a.CheckRevolution(), 1);
    EXPECT_EQ(a.CheckSections(), 1);
    // Answered by the plane slot alone, not computed.
    EXPECT_EQ(a.Analysis()->State(SR_SLOT_EXTRUSION), 0);
    EXPECT_EQ(a.Analysis()->State(SR_SLOT_REVOLUTION), 0);
}

TEST_F(AnalyserKindTest, CylinderIsAConeWithTinyHalfAngleAndAnExtrusion) {
    ExactSurface s = exact::CylinderAlongU(2.0);
    SrSurfaceAnalyser a(&s);
    a.Prepare();
    EXPECT_EQ(a.CheckPlane(), 1);
    double root[3], axis[3], radius = 0, half = -1;
    int flag = -1;
    // There is no separate cylinder getter in use here: the cone getter supplies the axis and
    // radius, with a half angle below 1e-4.
    ASSERT_EQ(a.GetCone(root, axis, &radius, &half, &flag), 0);
    EXPECT_LT(half, 1e-4);
    EXPECT_NEAR(radius, 2.0, 1e-9);
    EXPECT_EQ(flag, 0);
    EXPECT_NEAR(std::fabs(axis[0]), 1.0, 1e-9);
    double angle = -1;
    int family = -1;
    unsigned char planar = 9;
    // Outputs that the caller does not need may be passed as null.
    ASSERT_EQ(a.GetExtrusion(axis, &angle, &family, nullptr, nullptr, &planar), 0);
    EXPECT_NEAR(angle, 0.0, 1e-9);
    EXPECT_EQ(family, 1); // the rows are the circles
    EXPECT_EQ(planar, 1);
    EXPECT_EQ(a.CheckCylinder(), 0);
}

TEST_F(AnalyserKindTest, ConeGivesHalfAngleWiderEndCircleAndAxisFromApex) {
    const double half = 0.3;
    // The radius is 1 + tan(0.3) u for u from 0 to 4, so it grows from 1 to about 2.237 at z = 4.
    // The wider end supplies both the radius and the root.
    ExactSurface s = exact::Revolved(1.0, std::tan(half), 0.0, 0.0, 0.0, 4.0, 0.0, 5.0);
    SrSurfaceAnalyser a(&s);
    a.Prepare();
    double root[3], axis[3], radius = 0, angle = 0;
    ASSERT_EQ(a.GetCone(root, axis, &radius, &angle, nullptr), 0);
    EXPECT_NEAR(angle, half, 1e-9);
    EXPECT_NEAR(radius, 1.0 + 4.0 * std::tan(half), 1e-9);
    ExpectNear(Vec(root), MILVector(0, 0, 4), 1e-9);
    // Compared with its sign: the axis points from the apex towards the wide end.
    ExpectNear(Vec(axis), MILVector(0, 0, 1), 1e-9);
    // A half angle of 0.3 is far from zero, so this cone is no cylinder, unlike the surface of the
    // previous test.
    EXPECT_EQ(a.CheckCylinder(), 1);
}

TEST_F(AnalyserKindTest, SphereAnswersTorusWithZeroMajorRadiusAndSphere) {
    ExactSurface s = exact::Sphere(MILVector(1, -2, 0.5), 3.0);
    SrSurfaceAnalyser a(&s);
    a.Prepare();
    double centre[3], axis[3], major = -1, minor = -1, radius = -1;
    // A sphere is the torus whose tube circle is centred on the axis, so the major radius is 0 and
    // the minor radius is the sphere's own.
    ASSERT_EQ(a.GetTorus(centre, axis, &major, &minor), 0);
    EXPECT_NEAR(major, 0.0, 1e-9);
    EXPECT_NEAR(minor, 3.0, 1e-9);
    ASSERT_EQ(a.GetSphere(centre, &radius), 0);
    EXPECT_NEAR(radius, 3.0, 1e-9);
    ExpectNear(Vec(centre), MILVector(1, -2, 0.5), 1e-9);
}

TEST_F(AnalyserKindTest, TorusGivesItsRadiiAndIsNoSphere) {
    // Both angles cover only part of a full turn, so the radii and centre have to come from a
    // patch, not a closed torus.
    ExactSurface s = exact::Toroid(MILVector(0, 0, 1), 5.0, 1.5, 0.0, 4.0, 0.0, 3.0);
    SrSurfaceAnalyser a(&s);
    a.Prepare();
    double centre[3], axis[3], major = -1, minor = -1;
    ASSERT_EQ(a.GetTorus(centre, axis, &major, &minor), 0);
    EXPECT_NEAR(major, 5.0, 1e-9);
    EXPECT_NEAR(minor, 1.5, 1e-9);
    ExpectNear(Vec(centre), MILVector(0, 0, 1), 1e-9);
    EXPECT_NEAR(std::fabs(axis[2]), 1.0, 1e-9);
    EXPECT_EQ(a.CheckSphere(), 1);
    EXPECT_EQ(a.CheckCone(), 1);
}

TEST_F(AnalyserKindTest, RevolutionCarriesTheMeridianFlag) {
    struct Case {
        const char* name;
        double y0;
        unsigned char meridian;
    };
    for (const Case& c :
         {Case{"profile through the axis", 0.0, 1}, Case{"profile beside the axis", 0.5, 0}}) {
        SCOPED_TRACE(c.name);
        // With y0 = 0.5 the profile lies in the plane y = 0.5, which misses the z axis, so the
        // flag is 0. The quadratic term 0.3 bends the profile, which keeps the surface from being
        // a cone.
        ExactSurface s = exact::Revolved(2.0, 0.1, 0.3, c.y0, 0.0, 2.0, 0.0, 5.0);
        SrSurfaceAnalyser a(&s);
        a.Prepare();
        double point[3], direction[3], value = -1;
        int family = -1;
        // 9 is neither possible flag value expected here, so an output left unwritten shows up.
        unsigned char meridian = 9;
        ASSERT_EQ(a.GetRevolution(point, direction, &family, &value, &meridian), 0);
        EXPECT_EQ(meridian, c.meridian);
        EXPECT_EQ(family, 0);
        EXPECT_EQ(value, 0.0);
        EXPECT_NEAR(std::fabs(direction[2]), 1.0, 1e-9);
        EXPECT_NEAR(point[0], 0.0, 1e-9);
        EXPECT_NEAR(point[1], 0.0, 1e-9);
        EXPECT_EQ(a.CheckTorus(), 1);
        EXPECT_EQ(a.CheckSphere(), 1);
    }
}

TEST_F(AnalyserKindTest, ExtrudedProfileIsAnExtrusionButNoCone) {
    ExactSurface s = exact::ExtrudedProfile();
    SrSurfaceAnalyser a(&s);
    a.Prepare();
    double axis[3], angle = -1;
    ASSERT_EQ(a.GetExtrusion(axis, &angle, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_NEAR(angle, 0.0, 1e-9);
    EXPECT_NEAR(std::fabs(axis[2]), 1.0, 1e-9);
    // The profile's second derivative, 1.2 u - 1, changes sign at u = 5/6, inside the range. It
    // bends both ways, so its sections cannot be circular arcs.
    EXPECT_EQ(a.CheckCone(), 1);
    EXPECT_EQ(a.CheckRevolution(), 1);
}

TEST_F(AnalyserKindTest, PoleIsoLineIsSkippedAndItsCurvatureLeftOutOfTheMeans) {
    // A spherical cap whose last row is the pole.
    ExactSurface s = exact::Toroid(MILVector(), 0.0, 2.0, 0.5, kPi / 2, 0.0, 2.0 * kPi);
    SrSurfaceAnalyser a(&s);
    a.Prepare();
    SrSampleGrid& g = a.Analysis()->Grid();
    // Row 9 is at u = pi / 2, where the latitude circle has shrunk to a point. Its curvature
    // across v is replaced by this marker.
    EXPECT_EQ(g.At(9, 3).k[1], SrDegenerateCurvature);
    g.CollectIsoCurvatures(1, g.values);
    // Ten rows of ten samples, less the ten of the pole's row.
    EXPECT_EQ(g.values.Count(), 90);
    // Latitude circles of radius 2 cos u: the pole's row would be 1e16, not 10001.
    double expected = 0.0;
    // Curvature is constant along a latitude circle, so averaging one value for each of the nine
    // rows equals the mean over all 90 samples. The first row gives 1 / (2 cos 0.5), about 0.570.
    for (int i = 0; i < 9; ++i)
        expected += 1.0 / (2.0 * std::cos(0.5 + (kPi / 2 - 0.5) * i / 9)) / 9;
    EXPECT_NEAR(std::fabs(g.MeanIsoCurvature(1)), expected, 1e-9);
    double centre[3], radius = 0;
    ASSERT_EQ(a.GetSphere(centre, &radius), 0);
    EXPECT_NEAR(radius, 2.0, 1e-9);
}

TEST_F(AnalyserKindTest, UnpreparedOrThrowingAnalyserAnswersNoAndWritesNothing) {
    ExactSurface plane = exact::Plane(MILVector(), MILVector(1, 0, 0), MILVector(0, 1, 0));
    ExactSurface throwing = exact::Throwing();
    SrSurfaceAnalyser unprepared(&plane);
    SrSurfaceAnalyser failed(&throwing);
    // The exception from the evaluation stays inside Prepare, which returns 1 and leaves no
    // analysis behind.
    EXPECT_EQ(failed.Prepare(), 1);
    EXPECT_EQ(failed.Analysis(), nullptr);
    for (SrSurfaceAnalyser* a : {&unprepared, &failed}) {
        EXPECT_EQ(a->CheckPlane(), 1);
        EXPECT_EQ(a->CheckCone(), 1);
        EXPECT_EQ(a->CheckExtrusion(), 1);
        // The 7s are markers: a getter that fails must leave the caller's arrays as they were.
        double p[3] = {7, 7, 7}, n[3] = {7, 7, 7};
        EXPECT_EQ(a->GetPlane(p, n), 1);
        EXPECT_EQ(p[0], 7);
        EXPECT_EQ(n[2], 7);
    }
    // Asking an unprepared analyser does not start the sampling by itself.
    EXPECT_EQ(plane.evaluations, 0);
}

TEST_F(AnalyserKindTest, SecondGetConeEvaluatesNothingMore) {
    ExactSurface s = exact::Revolved(1.0, 0.5, 0.0, 0.0, 0.0, 3.0, 0.0, 5.0);
    SrSurfaceAnalyser a(&s);
    a.Prepare();
    EXPECT_EQ(s.evaluations, 100);
    double r1[3], a1[3], r2[3], a2[3], rad1 = 0, rad2 = 0;
    ASSERT_EQ(a.GetCone(r1, a1, &rad1, nullptr, nullptr), 0);
    ASSERT_EQ(a.GetCone(r2, a2, &rad2, nullptr, nullptr), 0);
    EXPECT_EQ(s.evaluations, 100);
    // Exact equality is meant, without a tolerance: the second call must hand back the stored
    // result.
    EXPECT_EQ(rad1, rad2);
    EXPECT_EQ(Vec(r1).X(), Vec(r2).X());
    // The extrusion slot is already filled although just the cone was asked for; in the plane test
    // it stays at 0.
    EXPECT_EQ(a.Analysis()->State(SR_SLOT_EXTRUSION), 1);
}

} // namespace
