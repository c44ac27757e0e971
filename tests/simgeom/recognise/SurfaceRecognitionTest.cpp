// Recognition of B-spline faces that are in fact planes, cones, cylinders, tori and
// spheres, and of near misses that are not.
#include "support/SimGeomHostTest.h"

#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Plane.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <gp_Ax3.hxx>

#include <cmath>
#include <memory>

#include "simgeom/SimplifySurface.h"

namespace {

// Turns analytic surfaces into B-spline faces and checks that SimplifySurface finds the original
// shape again. Its code is 1 for a plane, 2 for a cylinder, 3 for a cone, 4 for a torus, 5 for a
// sphere and 0 for none of them. The fixture's Simplify sets the tolerance, asks for the object
// and hands it to a unique_ptr; the code then tells a test which class to cast to. Other tests
// call SimplifySurface or the single recognisers directly, to vary the build flag or to make host
// queries fail.
const gp_Ax3 ZSystem(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1), gp_Dir(1, 0, 0));

class SurfaceRecognition : public SimGeomHostTest {
protected:
    // The code and, for a recognised face, the object.
    int Simplify(const TopoDS_Face& face, std::unique_ptr<CSimGeomSurface>& object) {
        // Starts as a non-null dummy, so the callee has to overwrite it even when it recognises
        // nothing. If it did not, the unique_ptr would later delete address 1.
        CSimGeomSurface* out = reinterpret_cast<CSimGeomSurface*>(1);
        SetSimGeomTolerance(0.001);
        const int code = SimplifySurface(FaceOf(face), 1, &out);
        object.reset(out);
        return code;
    }
    static TopoDS_Face Spline(const Handle(Geom_Surface) & s, double u0, double u1, double v0, double v1) {
        return HsBrepPatches::BSplineFaceOn(s, u0, u1, v0, v1);
    }
};

TEST_F(SurfaceRecognition, FlatSplineIsAPlaneAtItsMiddle) {
    std::unique_ptr<CSimGeomSurface> object;
    // The root is expected at the middle of the parameter ranges: (-3 + 5) / 2 = 1 and (-1 + 4) /
    // 2 = 1.5, at the plane's height of 2.
    ASSERT_EQ(Simplify(Spline(new Geom_Plane(gp_Pnt(0, 0, 2), gp_Dir(0, 0, 1)), -3, 5, -1, 4), object), 1);
    MILPosition root;
    MILUnitVector normal;
    // The cast is valid only because the assertion on code 1 has passed; a different code would
    // have ended the test.
    static_cast<CSimGeomPlanarSurface&>(*object).GetParams(root, normal);
    EXPECT_NEAR(root.X(), 1.0, 1e-9);
    EXPECT_NEAR(root.Y(), 1.5, 1e-9);
    EXPECT_NEAR(root.Z(), 2.0, 1e-9);
    EXPECT_NEAR(normal.Z(), 1.0, 1e-12);
}

TEST_F(SurfaceRecognition, CylinderAsShaftAndAsHole) {
    const Handle(Geom_Surface) shaft = new Geom_CylindricalSurface(ZSystem, 5.0);
    for (bool hole : {false, true}) {
        SCOPED_TRACE(hole ? "hole" : "shaft");
        std::unique_ptr<CSimGeomSurface> object;
        MILPosition root;
        MILVector radiusVector;
        MILUnitVector axis;
        double s = 0, c = 0;
        bool sense = !hole;
        // Reversing u turns the normal, the cross product of the u and v derivatives, towards the
        // axis. The same geometry thus becomes the wall of a hole, and only the sense should
        // differ.
        const TopoDS_Face face = Spline(hole ? shaft->UReversed() : shaft, 0, 3, 0, 10);
        // A cylinder could pass for a cone with a half-angle of zero, so the cone recogniser has
        // to turn it down itself.
        EXPECT_FALSE(RecogniseCone(FaceOf(face), root, radiusVector, axis, s, c, sense));
        ASSERT_EQ(Simplify(face, object), 2);
        static_cast<CSimGeomCylindricalSurface&>(*object).GetParams(root, radiusVector, axis, sense);
        // Either direction along the axis is accepted; the root is expected halfway up the face,
        // at z = 5 for heights 0 to 10.
        EXPECT_NEAR(std::fabs(axis.Z()), 1.0, 1e-9);
        EXPECT_NEAR(root.X(), 0.0, 1e-6);
        EXPECT_NEAR(root.Y(), 0.0, 1e-6);
        EXPECT_NEAR(root.Z(), 5.0, 1e-6);
        EXPECT_NEAR(radiusVector.Length(), 5.0, 1e-6);
        EXPECT_EQ(sense, !hole);
    }
}

TEST_F(SurfaceRecognition, ConeAsBossAndAsHole) {
    // With a half-angle of 30 degrees the sine is 0.5, so the radius grows from 10 at v = 0 to 10
    // + 8 * 0.5 = 14 at v = 8.
    const Handle(Geom_Surface) boss = new Geom_ConicalSurface(ZSystem, M_PI / 6.0, 10.0);
    for (bool hole : {false, true}) {
        SCOPED_TRACE(hole ? "hole" : "boss");
        std::unique_ptr<CSimGeomSurface> object;
        ASSERT_EQ(Simplify(Spline(hole ? boss->UReversed() : boss, 0, 2, 0, 8), object), 3);
        MILPosition root;
        MILVector radiusVector;
        MILUnitVector axis;
        double sine = 0, cosine = 0;
        // Starts as the opposite of the expected answer, so a sense that is never written fails
        // the test.
        bool sense = hole;
        static_cast<CSimGeomConicalSurface&>(*object).GetParams(root, radiusVector, axis, sine, cosine,
                                                                sense);
        EXPECT_NEAR(sine, 0.5, 1e-6);
        EXPECT_NEAR(cosine, 0.8660254037844386, 1e-6);
        // The apex lies below: the axis points up, towards the opening.
        EXPECT_NEAR(axis.Z(), 1.0, 1e-9);
        EXPECT_NEAR(root.X(), 0.0, 1e-6);
        EXPECT_NEAR(root.Y(), 0.0, 1e-6);
        EXPECT_EQ(sense, !hole);
        char* text = nullptr;
        // WriteText allocates the buffer and the caller frees it with delete[]. The text holds the
        // half-angle in radians, pi / 6 here, where GetParams gives sine and cosine.
        object->WriteText(&text);
        MILVector textAxis;
        double radius = 0, halfAngle = 0;
        CSimGeomConicalSurface::ReadText(text, root, textAxis, radius, halfAngle, sense);
        delete[] text;
        EXPECT_NEAR(halfAngle, 0.5235987755982988, 1e-6);
    }
}

TEST_F(SurfaceRecognition, TorusOutsideAndAsGroove) {
    const Handle(Geom_Surface) outside = new Geom_ToroidalSurface(ZSystem, 10.0, 2.0);
    for (bool groove : {false, true}) {
        SCOPED_TRACE(groove ? "groove" : "outside");
        std::unique_ptr<CSimGeomSurface> object;
        // The v range from -pi / 2 to pi / 2 covers the half of the tube that faces away from the
        // axis.
        ASSERT_EQ(
            Simplify(Spline(groove ? outside->UReversed() : outside, 0, 2, -M_PI / 2, M_PI / 2), object), 4);
        MILPosition centre;
        MILUnitVector axis;
        double first = 0, second = 0;
        bool sense = groove;
        static_cast<CSimGeomToroidalSurface&>(*object).GetParams(centre, axis, first, second, sense);
        EXPECT_NEAR(first, 10.0, 1e-5);
        EXPECT_NEAR(second, 2.0, 1e-5);
        EXPECT_NEAR(std::fabs(axis.Z()), 1.0, 1e-9);
        EXPECT_NEAR(centre.Norm(), 0.0, 1e-5);
        EXPECT_EQ(sense, !groove);
    }
}

TEST_F(SurfaceRecognition, SelfIntersectingTorusByPart) {
    const Handle(Geom_Surface) torus = HsBrepPatches::RevolvedTorus(1.0, 3.0);
    // The tube radius 3 exceeds the centre radius 1, so the surface crosses its own axis. With v
    // as the tube angle, the signed distance from the axis is 1 + 3 cos v: about -1.2 at v = 2.4,
    // and about 2.6 at v = 1. The sign of the first radius tells the two parts apart, -1 for the
    // inner and 1 for the outer.
    struct Case {
        const char* part;
        double v0, v1, first;
    } cases[] = {{"inner", 2.4, 3.9, -1.0}, {"outer", -1.0, 1.0, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        std::unique_ptr<CSimGeomSurface> object;
        ASSERT_EQ(Simplify(Spline(torus, 0, 2, c.v0, c.v1), object), 4);
        MILPosition centre;
        MILUnitVector axis;
        double first = 0, second = 0;
        bool sense = false;
        static_cast<CSimGeomToroidalSurface&>(*object).GetParams(centre, axis, first, second, sense);
        EXPECT_NEAR(first, c.first, 1e-5);
        EXPECT_NEAR(second, 3.0, 1e-5);
    }
}

TEST_F(SurfaceRecognition, SphereAndHollow) {
    const Handle(Geom_Surface) ball =
        new Geom_SphericalSurface(gp_Ax3(gp_Pnt(1, 2, 3), gp_Dir(0, 0, 1), gp_Dir(1, 0, 0)), 4.0);
    for (bool hollow : {false, true}) {
        SCOPED_TRACE(hollow ? "hollow" : "ball");
        std::unique_ptr<CSimGeomSurface> object;
        ASSERT_EQ(Simplify(Spline(hollow ? ball->UReversed() : ball, 0, 2, -1, 1), object), 5);
        MILPosition centre;
        double radius = 0;
        // Preset to the wrong answer, as in the cone and torus tests.
        bool sense = hollow;
        static_cast<CSimGeomSphericalSurface&>(*object).GetParams(centre, radius, sense);
        EXPECT_NEAR(centre.X(), 1.0, 1e-6);
        EXPECT_NEAR(centre.Y(), 2.0, 1e-6);
        EXPECT_NEAR(centre.Z(), 3.0, 1e-6);
        EXPECT_NEAR(radius, 4.0, 1e-6);
        EXPECT_EQ(sense, !hollow);
    }
}

// Exactly 1000 lies on the bound, where the computed radius rounds either way.
TEST_F(SurfaceRecognition, LargestRadiusIsAThousand) {
    struct Case {
        double radius;
        int cylinder, sphere;
    } cases[] = {{999.999, 2, 5}, {1000.5, 0, 0}};
    // Code 0 also means that no other kind steps in for the oversized patch. Over one radian a
    // radius of 1000.5 bulges by about 122, far too much for a plane.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        std::unique_ptr<CSimGeomSurface> object;
        EXPECT_EQ(Simplify(Spline(new Geom_CylindricalSurface(ZSystem, c.radius), 0, 1, 0, 10), object),
                  c.cylinder);
        EXPECT_EQ(Simplify(Spline(new Geom_SphericalSurface(ZSystem, c.radius), 0, 1, -0.5, 0.5), object),
                  c.sphere);
    }
}

// Each recogniser accepts its own kind and refuses the others, whatever the chain's order.
TEST_F(SurfaceRecognition, EachRecogniserTakesOnlyItsOwnKind) {
    const TopoDS_Face faces[] = {
        Spline(new Geom_Plane(gp_Pnt(0, 0, 2), gp_Dir(0, 0, 1)), -3, 5, -1, 4),
        Spline(new Geom_ConicalSurface(ZSystem, M_PI / 6.0, 10.0), 0, 2, 0, 8),
        Spline(new Geom_CylindricalSurface(ZSystem, 5.0), 0, 3, 0, 10),
        Spline(new Geom_ToroidalSurface(ZSystem, 10.0, 2.0), 0, 2, -1.5, 1.5),
        Spline(new Geom_SphericalSurface(ZSystem, 4.0), 0, 2, -1, 1),
    };
    const char* names[] = {"plane", "cone", "cylinder", "torus", "sphere"};
    for (int kind = 0; kind < 5; ++kind) {
        SCOPED_TRACE(names[kind]);
        const MILFace face = FaceOf(faces[kind]);
        MILPosition p;
        MILVector v;
        MILUnitVector a;
        double x = 0, y = 0;
        bool sense = false;
        // The output variables are shared and overwritten from call to call; only the returned
        // flags count. They stand in the same order as the faces, so the one true answer has the
        // index of the face.
        const bool answers[] = {RecognisePlane(face, p, a), RecogniseCone(face, p, v, a, x, y, sense),
                                RecogniseCylinder(face, p, v, a, sense),
                                RecogniseTorus(face, p, a, x, y, sense), RecogniseSphere(face, p, x, sense)};
        for (int r = 0; r < 5; ++r)
            EXPECT_EQ(answers[r], r == kind) << names[r];
    }
}

TEST_F(SurfaceRecognition, NearMissesAreNotRecognised) {
    std::unique_ptr<CSimGeomSurface> object;
    // A cross-section whose radius changes by 0.5 %.
    EXPECT_EQ(Simplify(Spline(HsBrepPatches::EllipticCylinder(5.0, 5.025), 0, 3, 0, 10), object), 0);
    EXPECT_EQ(object, nullptr);
    // A plane with one bump of 0.01 in a square of side 1.
    std::vector<std::vector<gp_Pnt>> rows;
    // Six points each way at a spacing of 0.2 span the unit square. Only the point at (0.6, 0.6)
    // is raised, by ten times the tolerance.
    for (int j = 0; j < 6; ++j) {
        rows.emplace_back();
        for (int i = 0; i < 6; ++i)
            rows.back().emplace_back(0.2 * i, 0.2 * j, i == 3 && j == 3 ? 0.01 : 0.0);
    }
    EXPECT_EQ(Simplify(HsBrepPatches::InterpolatedFace(rows), object), 0);
}

TEST_F(SurfaceRecognition, BuildFlagZeroGivesTheCodeOnly) {
    CSimGeomSurface* out = reinterpret_cast<CSimGeomSurface*>(1);
    const MILFace face = FaceOf(Spline(new Geom_SphericalSurface(ZSystem, 2.0), 0, 2, -1, 1));
    // Called directly because the helper passes a fixed flag of 1. Neither 0 nor 2 builds an
    // object, yet both give the full code and reset the pointer to null.
    EXPECT_EQ(SimplifySurface(face, 0, &out), 5);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(SimplifySurface(face, 2, &out), 5);
    EXPECT_EQ(out, nullptr);
}

TEST_F(SurfaceRecognition, FailedHostQueriesRecogniseNothing) {
    const MILFace face = FaceOf(Spline(new Geom_CylindricalSurface(ZSystem, 5.0), 0, 3, 0, 10));
    CSimGeomSurface* out = nullptr;
    for (const char* op : {"ISurface::IEvaluate", "ISurface::IParameterization", "IFace::IGetSurface"}) {
        SCOPED_TRACE(op);
        // Faults armed in the previous round are removed first, so each operation is seen to fail
        // on its own.
        HsFaults::Instance().Clear();
        HsFaults::Instance().ArmFrom(op, 1);
        EXPECT_EQ(SimplifySurface(face, 1, &out), 0);
        EXPECT_EQ(out, nullptr);
    }
    HsFaults::Instance().Clear();
    // The same face is recognised once the faults are gone, so the failed attempts left nothing
    // behind that spoils later calls.
    EXPECT_EQ(SimplifySurface(face, 0, &out), 2);
    EXPECT_EQ(SimplifySurface(MILFace(), 1, &out), 0);
}

TEST_F(SurfaceRecognition, TorusGridWithAFailedSampleIsRejected) {
    const MILFace face = FaceOf(Spline(new Geom_ToroidalSurface(ZSystem, 10.0, 2.0), 0, 2, -1.5, 1.5));
    MILPosition centre;
    MILUnitVector axis;
    double first = 0, second = 0;
    bool sense = false;
    // Shows that the face passes without faults, so the refusals below come from the failed sample
    // alone.
    ASSERT_TRUE(RecogniseTorus(face, centre, axis, first, second, sense));
    // The 6 samples come first, then the grid: failing at its first, second or 44th
    // point leaves too few points to refine the circle, or a grid with a gap.
    for (int call : {7, 8, 50}) {
        SCOPED_TRACE(call);
        HsFaults::Instance().Clear();
        // Fails a single call, where ArmFrom would fail the following ones too. With 6 samples
        // ahead of the grid, call 50 is grid point 50 - 6 = 44.
        HsFaults::Instance().Arm("ISurface::IEvaluate", call);
        EXPECT_FALSE(RecogniseTorus(face, centre, axis, first, second, sense));
    }
}

} // namespace
