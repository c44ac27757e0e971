// Areas and mass properties of faces on which exact integration is hard: each answers
// to its accuracy and within its budget of surface evaluations.
#include <gtest/gtest.h>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRep_Builder.hxx>
#include <Geom_Line.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepGProp.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_ConicalSurface.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Ax3.hxx>
#include <gp_Circ.hxx>
#include <gp_Pln.hxx>

#include <cmath>
#include <functional>
#include <utility>

#include "hostsim/brep/BrepTestSupport.h"
#include "hostsim/measure/HsBrepMassSums.h"
#include "hostsim/measure/HsBrepMeasure.h"
#include "hostsim/fixtures/HsBrepMeasureFixtures.h"

namespace {

using namespace HsBrepFixtures;

// The kernel's own area at a fine accuracy.
double KernelArea(const TopoDS_Shape& shape) {
    GProp_GProps props;
    BRepGProp::SurfaceProperties(shape, props, 1e-12);
    return props.Mass();
}

double HostArea(IFace* face) {
    double area = 0;
    EXPECT_EQ(face->GetArea(&area), S_OK);
    return area;
}

// A double cone about z (semi-angle 30 degrees) from slant d below its apex to 2d above
// it: the area element vanishes on a line inside the parameter region.
constexpr double kConeSlant = 0.002;
TopoDS_Face DoubleCone() {
    const double radius = 0.001, angle = M_PI / 6, apex = -radius / std::sin(angle);
    return BRepBuilderAPI_MakeFace(new Geom_ConicalSurface(gp_Ax3(gp::XOY()), angle, radius), 0, 2 * M_PI,
                                   apex - kConeSlant, apex + 2 * kConeSlant, 1e-7)
        .Face();
}

TEST_F(BrepTest, HardFacesAnswerTheirAreasWithinTheirBudgets) {
    struct Case {
        const char* name;
        TopoDS_Face face;
        double area, accuracy;
    };
    const double cut = kMicroEdge / std::sqrt(2.0);
    const Case cases[] = {
        {"collapsed side", CollapsedSidePatch(), KernelArea(CollapsedSidePatch()), 1e-6},
        {"rational torus rim", RationalTorusRim(), kRimMinor * 2 * M_PI * (kRimMajor * M_PI / 2 + kRimMinor),
         HsBrepMeasure::kRelativeAccuracy},
        {"1 um edge beside 0.5 mm edges", MicroEdgePlate(), kPlateSide * kPlateSide - cut * cut / 2,
         HsBrepMeasure::kRelativeAccuracy},
        {"parameter curves within the edge tolerance", ApproximatePCurveFace(),
         KernelArea(ApproximatePCurveFace()), 1e-6},
        {"area element vanishing inside", DoubleCone(),
         M_PI * std::sin(M_PI / 6) * 5 * kConeSlant * kConeSlant, HsBrepMeasure::kRelativeAccuracy},
        {"an edge outside the face", SquareWithOutsideEdge(), kPlateSide * kPlateSide,
         HsBrepMeasure::kRelativeAccuracy},
        {"an edge stopping short of its vertex", ShortArcCylinder(),
         kRimMajor * (M_PI / 2 * kPlateSide - kShortDrop * M_PI / 4), HsBrepMeasure::kRelativeAccuracy},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto body = Body({k.face, {}});
        auto faces = Faces(body.Get());
        ASSERT_EQ(faces.size(), 1u);
        EXPECT_NEAR(HostArea(faces[0].Get()) / k.area, 1.0, k.accuracy);
        double m[12];
        ASSERT_EQ(body->IGetMassProperties(1.0, m), S_OK);
        EXPECT_NEAR(m[4] / k.area, 1.0, k.accuracy);

        HsBrepMeasure::Moments moments;
        ASSERT_TRUE(HsBrepMeasure::Integrate(k.face, moments));
        EXPECT_GT(moments.evaluations, 0);
        EXPECT_LE(moments.evaluations, HsBrepMeasure::kFaceBudget);
    }
}

TEST_F(BrepTest, ATouchingToolsEdgeLeftInsideAFaceBoundsNothing) {
    // The plate's exact measures: volume, area, centre and matrix of inertia about it.
    const double x = kTouchedX, y = kTouchedY, z = kTouchedZ, volume = x * y * z;
    const double area = 2 * (x * y + y * z + x * z);
    const double ixx = volume * (y * y + z * z) / 12, iyy = volume * (x * x + z * z) / 12,
                 izz = volume * (x * x + y * y) / 12;
    const double exact[] = {x / 2, y / 2, z / 2, volume, area, volume, ixx, iyy, izz, 0, 0, 0};
    for (bool alongSide : {true, false}) {
        SCOPED_TRACE(alongSide ? "tangent to the side" : "tangent to the front at its foot");
        const TopoDS_Shape plate = TouchedPlate(alongSide);
        int inside = 0;
        for (TopExp_Explorer e(plate, TopAbs_EDGE); e.More(); e.Next())
            inside += e.Current().Orientation() == TopAbs_INTERNAL;
        ASSERT_EQ(inside, 1) << "the kernel no longer leaves the line of touch in the face";
        GProp_GProps kernel;
        BRepGProp::VolumeProperties(plate, kernel);
        ASSERT_NEAR(kernel.Mass() / volume, 1.0, 1e-12);

        auto body = Body({plate, {}});
        double m[12] = {};
        ASSERT_EQ(body->IGetMassProperties(1.0, m), S_OK);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(m[i], exact[i], 1e-9 * x) << "centre " << i;
        for (int i : {3, 4, 5})
            EXPECT_NEAR(m[i] / exact[i], 1.0, HsBrepMeasure::kRelativeAccuracy) << i;
        for (int i = 6; i < 12; ++i)
            EXPECT_NEAR(m[i], exact[i], 1e-9 * exact[6]) << "inertia " << i;
        // Each face answers its whole rectangle, the one holding the edge too.
        double sum = 0;
        for (auto& f : Faces(body.Get()))
            sum += HostArea(f.Get());
        EXPECT_NEAR(sum / exact[4], 1.0, HsBrepMeasure::kRelativeAccuracy);
    }
}

TEST_F(BrepTest, TheClosestPointOfAFaceIsNoneOfAnEdgeOutsideIt) {
    const double s = kPlateSide;
    auto body = Body({SquareWithOutsideEdge(), {}});
    auto faces = Faces(body.Get());
    ASSERT_EQ(faces.size(), 1u);
    double p[3] = {};
    ASSERT_EQ(faces[0]->IGetClosestPointOn(2.5 * s, 0.5 * s, 0.1 * s, p), S_OK);
    EXPECT_NEAR(p[0], s, 1e-12);
    EXPECT_NEAR(p[1], 0.5 * s, 1e-12);
    EXPECT_NEAR(p[2], 0.0, 1e-12);
}

TEST_F(BrepTest, AWalkOfAShellPartsFacesAndItsMassPropertiesFinish) {
    const TopoDS_Shell shell = MeasureShell();
    auto body = Body({shell, {}});
    auto faces = Faces(body.Get());
    ASSERT_EQ(faces.size(), 4u);
    double sum = 0;
    for (auto& f : faces)
        sum += HostArea(f.Get());
    double m[12];
    ASSERT_EQ(body->IGetMassProperties(1.0, m), S_OK);
    EXPECT_EQ(m[3], 0.0); // no solid, no volume
    EXPECT_NEAR(m[4] / sum, 1.0, 1e-12);
    GProp_GProps kernel;
    BRepGProp::SurfaceProperties(shell, kernel, 1e-12);
    EXPECT_NEAR(sum / kernel.Mass(), 1.0, 1e-6);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(m[i], kernel.CentreOfMass().Coord(i + 1), 1e-9) << i; // the shell is some 30 mm across

    HsBrepMeasure::Moments moments;
    ASSERT_TRUE(HsBrepMeasure::Integrate(shell, moments));
    EXPECT_LE(moments.mostOnOneFace, HsBrepMeasure::kFaceBudget);
    EXPECT_GT(moments.evaluations, moments.mostOnOneFace);
}

TEST_F(BrepTest, APlateOfThousandsOfHolesKeepsItsExactArea) {
    // 3000 holes of radius 0.5 mm on a grid of 2 mm: more edges than a face's own budget
    // covers with a rule that estimates its error, so each edge adds its share.
    const int holes = 3000, side = 55;
    const double pitch = 0.002, radius = 0.0005;
    BRepBuilderAPI_MakeFace plate(gp_Pln(), 0, side * pitch, 0, side * pitch);
    for (int i = 0; i < holes; ++i) {
        const gp_Circ circle(gp_Ax2(gp_Pnt(pitch * (i % side + 0.5), pitch * (i / side + 0.5), 0), gp::DZ()),
                             radius);
        TopoDS_Wire hole = BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(circle)).Wire();
        hole.Reverse();
        plate.Add(hole);
    }
    const double area = std::pow(side * pitch, 2) - holes * M_PI * radius * radius;
    auto body = Body({plate.Face(), {}});
    auto faces = Faces(body.Get());
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_NEAR(HostArea(faces[0].Get()) / area, 1.0, HsBrepMeasure::kRelativeAccuracy);

    HsBrepMeasure::Moments moments;
    ASSERT_TRUE(HsBrepMeasure::Integrate(plate.Face(), moments));
    EXPECT_LE(moments.evaluations, HsBrepMeasure::kFaceBudget + HsBrepMeasure::kPieceBudget * (holes + 4));
}

// The area of a whole B-spline face by a Gauss rule of 8 x 8 points on each quarter of
// each knot span both ways: a reference that does not rest on the boundary.
double TensorArea(const TopoDS_Face& face) {
    Handle(Geom_BSplineSurface) s = Handle(Geom_BSplineSurface)::DownCast(BRep_Tool::Surface(face));
    const double x[4] = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267, 0.9602898564975363};
    const double w[4] = {0.3626837833783620, 0.3137066053161325, 0.2223810344533745, 0.1012285362903763};
    const int parts = 4;
    auto along = [&](bool u, int i, int part, int k, double& weight) {
        const double a = u ? s->UKnot(i) : s->VKnot(i), b = u ? s->UKnot(i + 1) : s->VKnot(i + 1);
        const double lo = a + (b - a) * part / parts, half = (b - a) / parts / 2;
        weight = w[k / 2] * half;
        return lo + half + half * (k % 2 ? x[k / 2] : -x[k / 2]);
    };
    double area = 0;
    for (int i = 1; i < s->NbUKnots(); ++i)
        for (int j = 1; j < s->NbVKnots(); ++j)
            for (int a = 0; a < parts; ++a)
                for (int b = 0; b < parts; ++b)
                    for (int p = 0; p < 8; ++p)
                        for (int q = 0; q < 8; ++q) {
                            double wu, wv;
                            const double u = along(true, i, a, p, wu), v = along(false, j, b, q, wv);
                            gp_Pnt point;
                            gp_Vec su, sv;
                            s->D1(u, v, point, su, sv);
                            area += wu * wv * su.Crossed(sv).Magnitude();
                        }
    return area;
}

TEST_F(BrepTest, AFittedSurfaceOfManyKnotSpansAgreesWithAFineTensorRule) {
    // The kernel's own integration misses this one by about 1e-5.
    const TopoDS_Face face = FittedWavePatch();
    auto body = Body({face, {}});
    auto faces = Faces(body.Get());
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_NEAR(HostArea(faces[0].Get()) / TensorArea(face), 1.0, 1e-6);

    // It spends its whole budget: each side of the patch is cut where it crosses a knot line.
    Handle(Geom_BSplineSurface) s = Handle(Geom_BSplineSurface)::DownCast(BRep_Tool::Surface(face));
    const long pieces = 2 * (s->NbUKnots() - 1) + 2 * (s->NbVKnots() - 1);
    HsBrepMeasure::Moments moments;
    ASSERT_TRUE(HsBrepMeasure::Integrate(face, moments));
    EXPECT_LE(moments.evaluations, HsBrepMeasure::kFaceBudget + HsBrepMeasure::kPieceBudget * pieces);
}

// The face of the body whose area query answers ok, and the other one.
std::pair<ComPtr<IFace>, ComPtr<IFace>> SoundAndOther(IBody* body) {
    std::pair<ComPtr<IFace>, ComPtr<IFace>> out;
    for (auto& f : Faces(body)) {
        double area = 0;
        (f->GetArea(&area) == S_OK && !out.first ? out.first : out.second) = f;
    }
    return out;
}

TEST_F(BrepTest, FacesWithoutABoundaryIntegralFailTheirQueriesBesideASoundFace) {
    struct Case {
        const char* name;
        TopoDS_Face face;
        bool inBody; // the host makes no body of a face without a surface
    };
    const Case cases[] = {
        {"an edge without a parameter curve", QuarterCylinderMissingPCurve(), true},
        {"no edges", UnboundedCylinder(), true},
        {"no surface", SquareWithoutSurface(), false},
        {"a surface evaluating to not a number", NotANumberPatch(), true},
    };
    const double cut = kMicroEdge / std::sqrt(2.0), plate = kPlateSide * kPlateSide - cut * cut / 2;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const TopoDS_Shell shell = ShellOf({k.face, MicroEdgePlate()});
        HsBrepMeasure::Moments moments;
        moments.area = -1;
        EXPECT_FALSE(HsBrepMeasure::Integrate(shell, moments)) << moments.area;
        EXPECT_EQ(moments.area, -1); // left as it was
        if (!k.inBody) continue;

        auto body = Body({shell, {}});
        auto [sound, other] = SoundAndOther(body.Get());
        ASSERT_TRUE(sound && other);
        EXPECT_NEAR(HostArea(sound.Get()) / plate, 1.0, HsBrepMeasure::kRelativeAccuracy);
        double area = -1;
        EXPECT_EQ(other->GetArea(&area), E_FAIL);
        EXPECT_EQ(area, -1);
        double m[12] = {-1};
        EXPECT_EQ(body->IGetMassProperties(1.0, m), E_FAIL);
        EXPECT_EQ(m[0], -1);
    }
}

// A square of side kPlateSide in the plane z = 0 whose second edge stops `gap` short of the
// third corner, its wire closed only by that corner's tolerance (as a kernel's round that
// merges away a strip narrower than its edges' tolerance leaves the face beside it).
TopoDS_Face SquareClosedByTolerance(double gap) {
    const double s = kPlateSide;
    TopoDS_Vertex v[4] = {BRepBuilderAPI_MakeVertex(gp_Pnt(0, 0, 0)), BRepBuilderAPI_MakeVertex(gp_Pnt(s, 0, 0)),
                          BRepBuilderAPI_MakeVertex(gp_Pnt(s, s, 0)), BRepBuilderAPI_MakeVertex(gp_Pnt(0, s, 0))};
    BRep_Builder().UpdateVertex(v[2], 2 * gap + 1e-7);
    const Handle(Geom_Line) up = new Geom_Line(gp_Pnt(s, 0, 0), gp::DY());
    const TopoDS_Wire wire = BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(v[0], v[1]),
                                                     BRepBuilderAPI_MakeEdge(up, v[1], v[2], 0, s - gap),
                                                     BRepBuilderAPI_MakeEdge(v[2], v[3]), BRepBuilderAPI_MakeEdge(v[3], v[0]));
    return BRepBuilderAPI_MakeFace(gp_Pln(gp::XOY()), wire, true).Face();
}

// A face's share of a change's mass is told only where the host and the kernel read the
// same region off its boundary.
TEST_F(BrepTest, AFaceWhoseWireClosesOnlyWithinAVertexToleranceHasNoShareToTell) {
    const gp_XYZ about(kPlateSide / 2, kPlateSide / 2, kPlateSide);
    for (double gap : {0.0, 0.1 * kPlateSide}) {
        SCOPED_TRACE(gap);
        const TopoDS_Face face = SquareClosedByTolerance(gap);
        ASSERT_FALSE(face.IsNull());
        HsMassSums share;
        EXPECT_EQ(HsMassSums::OfFace(face, about, 2 * kPlateSide, share), gap == 0.0);
        if (gap == 0.0) {
            EXPECT_NEAR(std::fabs(share.volume) / std::pow(kPlateSide, 3), 1.0 / 3, 1e-9);
        }
    }
}

// A face far wider than its wire's gaps is the region the host's integral closes: the
// kernel's quick measure, reading a gap closed where its integration starts, strays from
// it more than a rounding, and the share is told all the same.
TEST_F(BrepTest, AFaceFarWiderThanItsWiresGapsTellsItsShare) {
    const gp_XYZ about(kPlateSide / 2, kPlateSide / 2, kPlateSide);
    for (double gap : {1e-3 * kPlateSide, 3e-3 * kPlateSide}) {
        SCOPED_TRACE(gap);
        const TopoDS_Face face = SquareClosedByTolerance(gap);
        ASSERT_FALSE(face.IsNull());
        HsMassSums share;
        ASSERT_TRUE(HsMassSums::OfFace(face, about, 2 * kPlateSide, share));
        EXPECT_NEAR(std::fabs(share.volume) / std::pow(kPlateSide, 3), 1.0 / 3, 1e-9);
    }
}

TEST_F(BrepTest, BodiesWithoutVolumeOrAreaHaveNoCentre) {
    struct Case {
        const char* name;
        TopoDS_Shape shape;
        double area;
    };
    const Case cases[] = {
        {"a solid of one flat face", FlatSolid(), kPlateSide * kPlateSide},
        {"a slit", Slit(), 0.0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto body = Body({k.shape, {}});
        auto faces = Faces(body.Get());
        ASSERT_EQ(faces.size(), 1u);
        EXPECT_NEAR(HostArea(faces[0].Get()), k.area, 1e-12 * kPlateSide * kPlateSide);
        double m[12] = {-1};
        EXPECT_EQ(body->IGetMassProperties(1.0, m), E_FAIL);
        EXPECT_EQ(m[0], -1);
    }
    // A thin solid keeps its centre: its volume stands far out of its faces' cancelling.
    auto thin = Body({BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 1.0, 1.0, 1e-6).Shape(), {}});
    double m[12] = {};
    ASSERT_EQ(thin->IGetMassProperties(1.0, m), S_OK);
    EXPECT_NEAR(m[3], 1e-6, 1e-15);
    EXPECT_NEAR(m[2], 0.5e-6, 1e-15);
}

TEST_F(BrepTest, APlateWhoseEdgeCurveTheKernelCannotBoundAnswersFromItsParameterCurves) {
    // The boundary integral needs only the surface and the parameter curves; the box
    // it scales by falls back on them.
    auto plate = Body({OffsetEdgePlate(false), {}});
    auto twin = Body({OffsetEdgePlate(true), {}});
    auto faces = Faces(plate.Get()), twins = Faces(twin.Get());
    ASSERT_EQ(faces.size(), 1u);
    ASSERT_EQ(twins.size(), 1u);
    const double area = HostArea(twins[0].Get());
    EXPECT_GT(area, 0.25e-6);
    EXPECT_NEAR(HostArea(faces[0].Get()) / area, 1.0, 1e-12);
    double m[12] = {}, t[12] = {};
    ASSERT_EQ(plate->IGetMassProperties(1.0, m), S_OK);
    ASSERT_EQ(twin->IGetMassProperties(1.0, t), S_OK);
    for (int i : {0, 1, 2})
        EXPECT_NEAR(m[i], t[i], 1e-15) << i;
    EXPECT_NEAR(m[4] / t[4], 1.0, 1e-12);
    // A box needs the edge's own curve: the query fails rather than throwing.
    double box[6] = {-1};
    EXPECT_EQ(faces[0]->IGetBox(box), E_FAIL);
    EXPECT_EQ(box[0], -1);
    EXPECT_EQ(twins[0]->IGetBox(box), S_OK);
}

} // namespace
