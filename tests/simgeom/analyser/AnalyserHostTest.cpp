// The analyser and the sweep recognisers on simulated-host B-spline faces, and the face
// layer's classification of swept faces through the analyser.
#include "support/SimGeomHostTest.h"

#include <Geom_SphericalSurface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <gp_Ax3.hxx>

#include <cmath>
#include <memory>

#include "MIL/KV/MDL/MDLAttribDef.h"
#include "simgeom/SimGeomSweeps.h"
#include "simgeom/SimGeomText.h"
#include "support/MathConstants.h"

namespace {

// A freeform profile in the xy plane.
Handle(Geom_Curve) PlanarProfile() {
    // All points have z = 0, so the profile's plane has the z axis as its normal.
    return HsBrepPatches::InterpolatedCurve(
        {gp_Pnt(0, 0, 0), gp_Pnt(1, 0.8, 0), gp_Pnt(2, 0.3, 0), gp_Pnt(3.5, 1.2, 0), gp_Pnt(5, 0.4, 0)});
}

// A freeform profile beside the z axis, in the xz plane through it or off that plane.
Handle(Geom_Curve) Profile(double y) {
    return HsBrepPatches::InterpolatedCurve(
        {gp_Pnt(2, y, 0), gp_Pnt(3, y, 1), gp_Pnt(2.5, y, 2.2), gp_Pnt(3.4, y, 3.5), gp_Pnt(2.8, y, 5)});
}

// Builds swept faces as B-splines, so that their kind has to be recognised from samples and cannot
// be read from the surface type.
class AnalyserHostTest : public SimGeomHostTest {
protected:
    void SetUp() override {
        SimGeomHostTest::SetUp();
        // The prefix is set outside the fixture object, so TearDown must clear it or it would
        // reach later tests. The two steps are undone in reverse order.
        SetAttribNamePrefix("BodyDiff");
    }
    void TearDown() override {
        ClearAttribNamePrefix();
        SimGeomHostTest::TearDown();
    }

    MILFace Extruded() {
        const Handle(Geom_Curve) c = PlanarProfile();
        // The direction is a unit vector tilted out of the profile's plane, since 0.6 and 0.8
        // square to 0.36 + 0.64 = 1. The sweep runs along it from 0 to 4, while u follows the
        // profile.
        return FaceOf(HsBrepPatches::BSplineFaceOn(new Geom_SurfaceOfLinearExtrusion(c, gp_Dir(0, 0.6, 0.8)),
                                                   c->FirstParameter(), c->LastParameter(), 0, 4));
    }
    MILFace Revolved(double y) {
        const Handle(Geom_Curve) c = Profile(y);
        // Here u is the turn and v follows the profile. The turn stops at 4.5 radians, short of 2
        // pi, so the face stays open.
        return FaceOf(
            HsBrepPatches::BSplineFaceOn(new Geom_SurfaceOfRevolution(c, gp_Ax1(gp_Pnt(), gp_Dir(0, 0, 1))),
                                         0, 4.5, c->FirstParameter(), c->LastParameter()));
    }
    std::string Text(const MILFace& face) {
        // The returned text belongs to the caller, and the unique_ptr frees it. A null result
        // becomes an empty string.
        const std::unique_ptr<char[]> t = GetSurfaceAttribText(face.GetEntity());
        return t ? std::string(t.get()) : std::string();
    }
};

TEST_F(AnalyserHostTest, SimplifiedSurfaceStoresExtrusionAndRevolutionTexts) {
    struct Case {
        const char* name;
        MILFace face;
        unsigned kind;
        char code;
    };
    const Case cases[] = {
        {"extrusion", Extruded(), MDL_SURFACE_EXTRUDED, '6'},
        {"revolution through the axis", Revolved(0.0), MDL_SURFACE_REVOLVED, '7'},
        {"revolution beside the axis", Revolved(0.7), MDL_SURFACE_REVOLVED, '7'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 99 is a marker, so a call that leaves the kind unwritten fails the comparison.
        unsigned kind = 99;
        bool simplified = false;
        // The order matters: the plain type query must still answer MDL_SURFACE_OTHER with the
        // text "0". The simplified query then recognises the sweep, and afterwards the text begins
        // with the code of that kind.
        ASSERT_TRUE(c.face.GetSurfaceType(kind, simplified).GetValue());
        EXPECT_EQ(kind, MDL_SURFACE_OTHER);
        EXPECT_EQ(Text(c.face), "0");
        ASSERT_TRUE(c.face.GetSimplifiedSurface(kind, simplified).GetValue());
        EXPECT_EQ(kind, c.kind);
        EXPECT_TRUE(simplified);
        EXPECT_EQ(Text(c.face)[0], c.code);
    }
    MILUnitVector direction;
    double value = -1;
    ASSERT_TRUE(cases[0].face.GetExtrudedParams(direction, value).GetValue());
    // The sign of the direction is left open, here and for the axis below, so absolute values are
    // compared.
    EXPECT_NEAR(std::fabs(direction.Y()), 0.6, 1e-4);
    EXPECT_NEAR(value, 0.0, 1e-4);
    MILPosition root;
    ASSERT_TRUE(cases[1].face.GetRevolvedParams(direction, root).GetValue());
    EXPECT_NEAR(std::fabs(direction.Z()), 1.0, 1e-6);
    // The axis runs through the origin along z, so any point on it has x = y = 0. Its z is free
    // and is not checked.
    EXPECT_NEAR(root.X(), 0.0, 1e-4);
    EXPECT_NEAR(root.Y(), 0.0, 1e-4);
}

TEST_F(AnalyserHostTest, AnalyserEvaluatesAHundredTimesAndCachesItsAnswers) {
    const MILFace face = Revolved(0.0);
    const MILSurface surface = face.GetSurface();
    SrAppSurface adapter(surface.GetISurface());
    SrSurfaceAnalyser a(&adapter);
    // The counter is a running total that building the face may already have raised, so
    // differences from this value are compared.
    const int before = HsFaults::Instance().CallCount("ISurface::IEvaluate");
    ASSERT_EQ(a.Prepare(), 0);
    // Prepare samples a 10 x 10 grid, one evaluation per sample.
    EXPECT_EQ(HsFaults::Instance().CallCount("ISurface::IEvaluate") - before, 100);
    double point[3], direction[3];
    unsigned char meridian = 9;
    ASSERT_EQ(a.GetRevolution(point, direction, nullptr, nullptr, &meridian), 0);
    // The profile was built with y = 0, so its plane contains the axis and the flag is 1.
    EXPECT_EQ(meridian, 1);
    EXPECT_EQ(a.CheckTorus(), 1);
    EXPECT_EQ(a.GetRevolution(point, direction, nullptr, nullptr, nullptr), 0);
    // The torus check and the repeated query add no evaluations: they work from the stored
    // samples.
    EXPECT_EQ(HsFaults::Instance().CallCount("ISurface::IEvaluate") - before, 100);
}

TEST_F(AnalyserHostTest, SphericalCapWithAPoleIsASphere) {
    // The v range ends at pi / 2, where the whole turn in u shrinks to the pole, so one edge of
    // the sample grid is a single repeated point. The sphere must still be found from the rest.
    const MILFace face = FaceOf(HsBrepPatches::BSplineFaceOn(
        new Geom_SphericalSurface(gp_Ax3(gp_Pnt(1, 2, 3), gp_Dir(0, 0, 1)), 4.0), 0, 2 * kPi, 0.4, kPi / 2));
    SrAppSurface adapter(face.GetSurface().GetISurface());
    SrSurfaceAnalyser a(&adapter);
    a.Prepare();
    double centre[3], radius = 0;
    ASSERT_EQ(a.GetSphere(centre, &radius), 0);
    EXPECT_NEAR(radius, 4.0, 1e-3);
    EXPECT_NEAR(centre[2], 3.0, 1e-3);
}

TEST_F(AnalyserHostTest, MultiKnotSplineFeedsTheKnotGrid) {
    const MILFace face =
        FaceOf(HsBrepPatches::BSplineFaceOn(new Geom_CylindricalSurface(gp_Ax3(), 3.0), 0, 4.0, 0, 6.0));
    SrAppSurface adapter(face.GetSurface().GetISurface());
    // Set before the analyser is built and prepared, so that the grid is laid out with the knots.
    SrUseKnotGrid = 1;
    SrSurfaceAnalyser a(&adapter);
    ASSERT_EQ(a.Prepare(), 0);
    const SrSampleGrid& g = a.Analysis()->Grid();
    ASSERT_NE(g.Knots(), nullptr);
    EXPECT_GT(g.Knots()->uKnots.size(), 4u);
    // The first sample lies on entry 1 of the u knots, not on entry 0.
    EXPECT_EQ(g.At(0, 0).u, g.Knots()->uKnots[1]);
    // A cylinder passes the cone check as the limiting case with a half angle near zero.
    EXPECT_EQ(a.CheckCone(), 0);
}

TEST_F(AnalyserHostTest, ExtrusionRecognisedByRowsOrColumns) {
    const Handle(Geom_Curve) c = PlanarProfile();
    const MILFace face =
        FaceOf(HsBrepPatches::BSplineFaceOn(new Geom_SurfaceOfLinearExtrusion(c, gp_Dir(0, 0, 1)),
                                            c->FirstParameter(), c->LastParameter(), 0, 4));
    MILUnitVector direction;
    double value = -1;
    ASSERT_TRUE(RecogniseExtrusion(face, direction, value));
    EXPECT_NEAR(std::fabs(direction.Z()), 1.0, 1e-9);
    // Both 0 and pi are accepted, just as either sign of the direction is accepted above.
    EXPECT_TRUE(value < 1e-6 || std::fabs(value - kPi) < 1e-6);
    ASSERT_TRUE(RecogniseExtrusion(Extruded(), direction, value));
    // Rows at constant v are the profile; swapped, the rows are the straight lines.
    SimGeomGrid rows;
    ASSERT_EQ(SampleSurfaceGrid(face.GetSurface(), 10, 10, rows), 1);
    SimGeomGrid swapped(10, std::vector<MILPosition>(10));
    // Transposes the grid: the point at rows[7][2] moves to swapped[2][7].
    for (int j = 0; j < 10; ++j)
        for (int i = 0; i < 10; ++i)
            swapped[j][i] = rows[i][j];
    struct Case {
        const char* name;
        const SimGeomGrid* grid;
        int orientation;
    };
    for (const Case& k : {Case{"sections as rows", &rows, 1}, Case{"sections as columns", &swapped, 2}}) {
        SCOPED_TRACE(k.name);
        MILUnitVector normal;
        int orientation = 0;
        double angle = -1;
        // Must run before the line check, which takes the normal and the orientation found here.
        // Orientation 1 stands for sections in rows, 2 for sections in columns.
        ASSERT_EQ(FindPlanarSections(*k.grid, 10, 10, normal, orientation), 1);
        EXPECT_EQ(orientation, k.orientation);
        ASSERT_EQ(CheckExtrusionLines(*k.grid, 10, 10, orientation, normal, angle, 0.001), 1);
        EXPECT_TRUE(angle < 1e-6 || std::fabs(angle - kPi) < 1e-6);
    }
}

TEST_F(AnalyserHostTest, RevolutionFoundThroughRowsOrColumns) {
    // Along its circles (u the turn): the columns; along its lines: the rows.
    const MILFace cylinder =
        FaceOf(HsBrepPatches::BSplineFaceOn(new Geom_CylindricalSurface(gp_Ax3(), 2.0), 0, 4.0, 0, 5.0));
    MILUnitVector axis;
    MILPosition root;
    ASSERT_TRUE(RecogniseRevolution(cylinder, 10, 10, axis, root));
    EXPECT_NEAR(std::fabs(axis.Z()), 1.0, 1e-6);
    EXPECT_NEAR(root.X(), 0.0, 1e-6);
    SimGeomGrid rows;
    ASSERT_EQ(SampleSurfaceGrid(cylinder.GetSurface(), 10, 10, rows), 1);
    ASSERT_EQ(FindCircularSections(rows, 10, 10, 0.001, axis, root), 1);
    // Swapped, the rows are the circles.
    SimGeomGrid swapped(10, std::vector<MILPosition>(10));
    // The same points with the indices exchanged must give the same axis, so the search may not
    // depend on which index runs round the circles.
    for (int j = 0; j < 10; ++j)
        for (int i = 0; i < 10; ++i)
            swapped[j][i] = rows[i][j];
    ASSERT_EQ(FindCircularSections(swapped, 10, 10, 0.001, axis, root), 1);
    EXPECT_NEAR(std::fabs(axis.Z()), 1.0, 1e-6);
    // A single sample in one direction is refused, by the recogniser with false and by the sampler
    // with 0.
    EXPECT_FALSE(RecogniseRevolution(cylinder, 1, 10, axis, root));
    EXPECT_EQ(SampleSurfaceGrid(cylinder.GetSurface(), 10, 1, rows), 0);
}

TEST_F(AnalyserHostTest, ConeWhoseFirstRowIsItsApex) {
    // Rows at constant v from the apex: the first row is one repeated point.
    const double half = 0.5, v0 = -1.0 / std::sin(half);
    // The radius at v is 1 + v sin(half), which is zero at v0 = -1 / sin(0.5), about -2.086. The
    // face therefore starts exactly at the apex, and v = 3 is its wide end.
    const MILFace cone = FaceOf(HsBrepPatches::BSplineFaceOn(
        new Geom_ConicalSurface(gp_Ax3(gp_Pnt(0, 0, -2), gp_Dir(0, 0, 1)), half, 1.0), 0, 4.0, v0, 3.0));
    SimGeomGrid rows;
    ASSERT_EQ(SampleSurfaceGrid(cone.GetSurface(), 10, 10, rows), 1);
    MILUnitVector axis;
    MILPosition root;
    // The apex row has no circle of its own; the search must pass over it instead of failing.
    ASSERT_EQ(FindCircularSections(rows, 10, 10, 0.001, axis, root), 1);
    EXPECT_NEAR(std::fabs(axis.Z()), 1.0, 1e-6);
    // The reference is the second row's circle.
    EXPECT_NEAR(root.Z(), -2.0 + (v0 + (3.0 - v0) / 9) * std::cos(half), 1e-6);
}

TEST_F(AnalyserHostTest, SurfaceAxisBySelector) {
    CSimGeomToroidalSurface torus(MILPosition(1, 2, 3), MILZAxis, 5.0, 1.0, 1);
    CSimGeomSphericalSurface sphere(MILPosition(4, 5, 6), 2.0, 1);
    CSimGeomRevolvedSurface revolved(MILXAxis, MILPosition(0, 1, 0));
    MILUnitVector axis;
    MILPosition point;
    // The selector must match the surface's kind: 4 is accepted for the sphere, 5 for the torus
    // and 7 for the revolved surface. A mismatch such as 4 on the torus, or a null surface,
    // answers 0.
    EXPECT_EQ(GetSimGeomSurfaceAxis(&torus, 4, axis, point), 0);
    ASSERT_EQ(GetSimGeomSurfaceAxis(&torus, 5, axis, point), 1);
    EXPECT_EQ(point.Z(), 3.0);
    ASSERT_EQ(GetSimGeomSurfaceAxis(&sphere, 4, axis, point), 1);
    EXPECT_EQ(point.X(), 4.0);
    EXPECT_EQ(GetSimGeomSurfaceAxis(&sphere, 5, axis, point), 0);
    ASSERT_EQ(GetSimGeomSurfaceAxis(&revolved, 7, axis, point), 1);
    EXPECT_EQ(axis.X(), 1.0);
    EXPECT_EQ(GetSimGeomSurfaceAxis(nullptr, 7, axis, point), 0);
    EXPECT_EQ(GetSimGeomSurfaceAxis(&revolved, 6, axis, point), 0);
}

TEST_F(AnalyserHostTest, DuplicateRemovals) {
    // With the tolerance 1e-6, the third point repeats the second (5e-7 apart) and the fourth
    // repeats the first (1e-7 apart), so two points remain.
    const MILPosition pts[] = {MILPosition(0, 0, 0), MILPosition(1, 0, 0), MILPosition(1, 0, 5e-7),
                               MILPosition(0, 0, 1e-7)};
    MILPosition out[4];
    int n = -1;
    ASSERT_EQ(RemoveDuplicatePoints(pts, 4, out, n, 1e-6), 1);
    EXPECT_EQ(n, 2);
    // Neighbour comparison alone would leave three points, because the fourth lies a full unit
    // from the third. It goes because it closes onto the first.
    ASSERT_EQ(RemoveConsecutiveDuplicates(pts, 4, out, n, 1e-6), 1);
    EXPECT_EQ(n, 2); // the closing point is dropped too
    // Fewer than two points are refused, and the count is reset to 0 instead of keeping the
    // earlier 2.
    EXPECT_EQ(RemoveDuplicatePoints(pts, 1, out, n, 1e-6), 0);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(RemoveConsecutiveDuplicates(nullptr, 4, out, n, 1e-6), 0);
}

} // namespace
