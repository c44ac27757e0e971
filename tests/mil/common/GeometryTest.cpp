// Junction classes across edges, extents and radius ranges of faces of revolution,
// and coedge queries.
#include "MilCommonTest.h"

#include <cmath>
#include <set>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <gp_Ax3.hxx>
#include <gp_Pln.hxx>

#include "MIL/Common/KMIL/MOD_COEDGE.h"
#include "MIL/Common/KMIL/MOD_EDGE.h"
#include "MIL/Common/KMIL/MOD_FACE.h"
#include "MIL/Common/KMIL/MOD_SURFACE.h"
#include "MIL/Common/KMIL/mil_plane_extension.h"
#include "MIL/KV/modeler/MIL_MODELER.h"
#include "hostsim/brep/HsBrepModeler.h"

namespace {

class Geometry : public MilTest {
protected:
    // Every coedge of the body with the face it lies on.
    static std::vector<MILCoEdge> CoEdgesOf(const MILBody& body) {
        std::vector<MILCoEdge> out;
        MDLEntityList faces;
        body.GetAllFaces(faces);
        for (int i = 0; i < faces.GetCount(); ++i) {
            MDLEntityList coedges;
            MILFace(static_cast<IFace*>(faces.GetAt(i))).GetAllCoEdges(coedges);
            for (int k = 0; k < coedges.GetCount(); ++k)
                out.emplace_back(static_cast<ICoEdge*>(coedges.GetAt(k)));
        }
        return out;
    }
    // A sheet of two squares 0.01 across meeting along the y axis: one in the plane
    // z = 0, the other turned about the axis by angle (its far side rises).
    static HsBrepShape FoldedSheet(double angle) {
        const gp_Ax3 flat(gp::Origin(), gp::DZ(), gp::DX());
        const gp_Ax3 turned(gp::Origin(), gp_Dir(-std::sin(angle), 0, std::cos(angle)),
                            gp_Dir(std::cos(angle), 0, std::sin(angle)));
        BRepBuilderAPI_Sewing sewing(1e-6);
        sewing.Add(BRepBuilderAPI_MakeFace(gp_Pln(flat), -0.01, 0.0, 0.0, 0.01).Face());
        sewing.Add(BRepBuilderAPI_MakeFace(gp_Pln(turned), 0.0, 0.01, 0.0, 0.01).Face());
        sewing.Perform();
        return HsBrepShape{sewing.SewedShape(), {}};
    }
    // The classes at the coedges that have a partner.
    static std::set<int> PartneredClasses(const MILBody& body, std::set<double>* angles = nullptr) {
        std::set<int> classes;
        for (const MILCoEdge& c : CoEdgesOf(body)) {
            int junction = -1;
            double angle = -1;
            if (!c.ClassifyAtMid(junction, angle).GetValue()) continue;
            classes.insert(junction);
            if (angles) angles->insert(angle);
        }
        return classes;
    }
};

TEST_F(Geometry, BoxEdgesAreSharpQuarterTurns) {
    for (const MILCoEdge& c : CoEdgesOf(Body(HsBrepFixtures::Box()))) {
        int junction = -1;
        double angle = -1;
        ASSERT_TRUE(c.ClassifyAtMid(junction, angle).GetValue());
        EXPECT_EQ(junction, 0);
        EXPECT_NEAR(angle, M_PI / 2, 1e-9);
    }
}

TEST_F(Geometry, LBlockInnerEdgeTurnsTheOtherWay) {
    const MILBody block = Body(HsBrepFixtures::LBlock());
    int inner = 0;
    for (const MILCoEdge& c : CoEdgesOf(block)) {
        const MILPosition mid = c.GetMidPosition().GetValue();
        int junction = -1;
        double angle = -1;
        ASSERT_TRUE(c.ClassifyAtMid(junction, angle).GetValue());
        if (std::fabs(mid.X() - 0.02) < 1e-9 && std::fabs(mid.Z() - 0.02) < 1e-9) {
            ++inner;
            EXPECT_EQ(junction, 1);
            EXPECT_NEAR(angle, 3 * M_PI / 2, 1e-9);
        } else {
            EXPECT_EQ(junction, 0);
        }
    }
    EXPECT_EQ(inner, 2);
}

TEST_F(Geometry, SplitCylinderBendsAlongItsSplitAndTurnsAroundItsCaps) {
    // The same at the start, the middle and the end: each end of a coedge meets its
    // partner at the partner's other end (on a cap's arc the side's normal there is
    // the opposite of the one at the arc's other end). Along the split the halves
    // continue each other, bending as the round does.
    int along = 0, around = 0;
    for (const MILCoEdge& c : CoEdgesOf(Body(HsBrepFixtures::SplitCylinder()))) {
        const bool axial =
            std::fabs(c.GetStartPosition().GetValue().Z() - c.GetEndPosition().GetValue().Z()) > 1e-9;
        ++(axial ? along : around);
        for (int at = 0; at < 3; ++at) {
            SCOPED_TRACE(at);
            int junction = -1;
            double angle = -1;
            const MILResult<bool> r = at == 0   ? c.ClassifyAtStart(junction, angle)
                                      : at == 1 ? c.ClassifyAtMid(junction, angle)
                                                : c.ClassifyAtEnd(junction, angle);
            ASSERT_TRUE(r.GetValue());
            EXPECT_EQ(junction, axial ? 3 : 0);
            EXPECT_NEAR(angle, axial ? 0.0 : M_PI / 2, 1e-9);
        }
    }
    EXPECT_EQ(along, 4);
    EXPECT_EQ(around, 8);
}

TEST_F(Geometry, FlatFacesAreSmoothOnlyWithinTheBandFloor) {
    // Two planes have no curvature, so the band is its floor of 1e-11 on s, the sine
    // of the turn: within it the faces continue each other, beyond it they turn.
    std::set<double> angles;
    EXPECT_EQ(PartneredClasses(Body(FoldedSheet(5e-12)), &angles), std::set<int>{4});
    EXPECT_EQ(angles, std::set<double>{0.0});
    EXPECT_EQ(PartneredClasses(Body(FoldedSheet(2e-11))), PartneredClasses(Body(FoldedSheet(1e-3))));
    const std::set<int> up = PartneredClasses(Body(FoldedSheet(2e-11))),
                        down = PartneredClasses(Body(FoldedSheet(-2e-11)));
    ASSERT_EQ(up.size(), 1u);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(std::set<int>({*up.begin(), *down.begin()}), (std::set<int>{0, 1}));

    // A sheet's two faces lie back to back: they fold back flat on each other.
    IKvModeler* host = HsBrepModeler::NewTransient();
    MIL_MODELER modeler(host);
    host->Release();
    const MILPosition square[4] = {{0, 0, 0}, {0.01, 0, 0}, {0.01, 0.01, 0}, {0, 0.01, 0}};
    const int lines[4] = {0, 0, 0, 0};
    const MOD_BODY sheet =
        modeler.CreatePlanarSheetFromPoints(4, square, MILZAxis, lines, nullptr, nullptr, false);
    ASSERT_EQ(sheet.num_faces(), 2);
    angles.clear();
    EXPECT_EQ(PartneredClasses(MILBody(sheet.host_body()), &angles), std::set<int>{7});
    ASSERT_EQ(angles.size(), 1u);
    EXPECT_NEAR(*angles.begin(), M_PI, 1e-12);
    sheet.discard();
    modeler = MIL_MODELER();
    MIL_MODELER::ClearGlobal();
}

TEST_F(Geometry, ClassOneEdgeAtAVertexOfTheLBlock) {
    const MILBody block = Body(HsBrepFixtures::LBlock());
    // The concave edge itself, at either end; the floor's front edge at its end on the
    // concave edge only; a box edge nowhere.
    const MILEdge inner = EdgeWhere(block, [](const MILEdge& e) {
        const MILPosition a = e.GetStartPosition().GetValue(), b = e.GetEndPosition().GetValue();
        return Near(a, MILPosition(0.02, a.Y(), 0.02)) && Near(b, MILPosition(0.02, b.Y(), 0.02));
    });
    const MILEdge front = EdgeWhere(block, [](const MILEdge& e) {
        const MILPosition a = e.GetStartPosition().GetValue(), b = e.GetEndPosition().GetValue();
        return a.Y() == 0 && b.Y() == 0 && std::fabs(a.Z() - 0.02) < 1e-9 && std::fabs(b.Z() - 0.02) < 1e-9;
    });
    ASSERT_TRUE(inner && front);
    const bool frontEndsOnInner = std::fabs(front.GetEndPosition().GetValue().X() - 0.02) < 1e-9;
    const struct {
        MILCoEdge coedge;
        bool atEnd;
        int flag;
    } cases[] = {
        {inner.GetFirstCoEdge(), false, 1},
        {inner.GetFirstCoEdge(), true, 1},
        {front.GetFirstCoEdge(), frontEndsOnInner, 1},
        {front.GetFirstCoEdge(), !frontEndsOnInner, 0},
        {FaceAt(Body(HsBrepFixtures::Box()), 2, 0.0).GetFirstLoop().GetFirstCoEdge(), true, 0},
    };
    for (const auto& c : cases) {
        int flag = -1;
        const MILResult<bool> r = c.coedge.HasClassOneEdgeAtVertex(c.atEnd, flag);
        EXPECT_EQ(r.GetCode(), MIL_RESULT_OK);
        EXPECT_TRUE(r.GetValue());
        EXPECT_EQ(flag, c.flag);
    }
}

TEST_F(Geometry, FilletMeetsItsSidesSmoothly) {
    const MILBody box = Body(HsBrepFixtures::FilletedBox());
    int smooth = 0;
    for (const MILCoEdge& c : CoEdgesOf(box)) {
        int kind = -1;
        c.GetFace().GetSurface().GetType(kind);
        int partnerKind = -1;
        c.GetPartnerFace().GetSurface().GetType(partnerKind);
        // A fillet and a side: the edges along z (the arcs meet top and bottom sharply).
        if (kind + partnerKind != MDL_SURFACE_CONE) continue;
        if (std::fabs(c.GetStartPosition().GetValue().Z() - c.GetEndPosition().GetValue().Z()) < 1e-9)
            continue;
        int junction = -1;
        double angle = -1;
        ASSERT_TRUE(c.ClassifyAtMid(junction, angle).GetValue());
        EXPECT_TRUE(junction == 2 || junction == 3) << junction;
        EXPECT_EQ(angle, 0.0);
        ++smooth;
    }
    EXPECT_EQ(smooth, 16);
}

TEST_F(Geometry, CylinderExtentAlongItsAxis) {
    const MILFace side = FaceOfKind(Body(HsBrepFixtures::Cylinder()), MDL_SURFACE_CONE);
    MILPosition a, b;
    double ra = 0, rb = 0;
    ASSERT_TRUE(side.GetConeExtent(a, b, ra, rb).GetValue());
    EXPECT_TRUE(Near(a, MILPosition(0, 0, 0.05)));
    EXPECT_TRUE(Near(b, MILPosition(0, 0, 0)));
    EXPECT_NEAR(ra, 0.02, 1e-9);
    EXPECT_NEAR(rb, 0.02, 1e-9);
    // Another kind: false with code 0.
    const MILResult<bool> plane =
        FaceOfKind(Body(HsBrepFixtures::Box()), MDL_SURFACE_PLANE).GetConeExtent(a, b, ra, rb);
    EXPECT_EQ(plane.GetCode(), MIL_RESULT_OK);
    EXPECT_FALSE(plane.GetValue());

    EXPECT_NEAR(side.GetDistanceTo(MILPosition(0.05, 0, 0.025)).GetValue(), 0.03, 1e-12);
    EXPECT_NEAR(side.GetDistanceTo(MILPosition(0, 0, 0.025)).GetValue(), 0.02, 1e-12);
    HsFaults::Instance().Arm("IFace::IGetClosestPointOn", 1);
    const MILResult<double> failed = side.GetDistanceTo(MILPosition(0.05, 0, 0.025));
    EXPECT_EQ(failed.GetCode(), MIL_RESULT_HOST_FAILED);
    EXPECT_EQ(failed.GetValue(), 0.0);
}

TEST_F(Geometry, RadiusRangesOfConeAndTorus) {
    const MILFace cone = FaceOfKind(Body(HsBrepFixtures::Cone()), MDL_SURFACE_CONE);
    MILPosition nearest, farthest;
    double nearDistance = 0, farDistance = 0;
    ASSERT_TRUE(cone.GetConeRadiusRange(nearest, nearDistance, farthest, farDistance).GetValue());
    EXPECT_NEAR(nearDistance, 0.01, 1e-9);
    EXPECT_NEAR(farDistance, 0.03, 1e-9);
    EXPECT_NEAR(std::hypot(nearest.X(), nearest.Y()), 0.01, 1e-6);

    const MILFace torus = Body(HsBrepFixtures::Torus()).GetFirstFace();
    nearDistance = 1e9;
    farDistance = 0;
    ASSERT_TRUE(torus.GetTorusRadiusRange(nearest, nearDistance, farthest, farDistance, 8, 8).GetValue());
    EXPECT_NEAR(nearDistance, 0.03, 1e-9);
    EXPECT_NEAR(farDistance, 0.05, 1e-9);
    const double before = nearDistance;
    EXPECT_FALSE(torus.GetTorusRadiusRange(nearest, nearDistance, farthest, farDistance, 1, 8).GetValue());
    EXPECT_EQ(nearDistance, before);
}

TEST_F(Geometry, SphereAndTorusExtents) {
    const MILFace sphere = Body(HsBrepFixtures::Sphere()).GetFirstFace();
    MILPosition a, b;
    double ra = 7, rb = 7;
    ASSERT_TRUE(sphere.GetSphereExtent(MILVector(0, 0, 1), a, b, ra, rb).GetValue());
    EXPECT_TRUE(Near(a, MILPosition(0, 0, 0.025)));
    EXPECT_TRUE(Near(b, MILPosition(0, 0, -0.025)));
    EXPECT_EQ(ra, 0.0);
    EXPECT_EQ(rb, 0.0);

    const MILFace torus = Body(HsBrepFixtures::Torus()).GetFirstFace();
    ASSERT_TRUE(torus.GetTorusExtent(a, b, ra, rb).GetValue());
    EXPECT_TRUE(Near(a, MILPosition(0, 0, 0.01)));
    EXPECT_TRUE(Near(b, MILPosition(0, 0, -0.01)));
    EXPECT_NEAR(ra, 0.04, 1e-6);
    EXPECT_NEAR(rb, 0.04, 1e-6);
    // The torus is no sphere: false, code 0, outputs as they were.
    const MILResult<bool> r = torus.GetSphereExtent(MILVector(0, 0, 1), a, b, ra, rb);
    EXPECT_EQ(r.GetCode(), MIL_RESULT_OK);
    EXPECT_FALSE(r.GetValue());
    MILPosition nearest(7, 7, 7), farthest(7, 7, 7);
    double nearDistance = 7, farDistance = 7;
    EXPECT_FALSE(torus.GetSphereRadiusRange(MILVector(0, 0, 1), nearest, nearDistance, farthest, farDistance)
                     .GetValue());
    EXPECT_EQ(nearDistance, 7);

    // The whole sphere reaches its radius from the axis, and its pole lies on it.
    ASSERT_TRUE(sphere.GetSphereRadiusRange(MILVector(0, 0, 1), nearest, nearDistance, farthest, farDistance)
                    .GetValue());
    EXPECT_EQ(nearDistance, 0.0);
    EXPECT_TRUE(Near(nearest, MILPosition(0, 0, 0.025)));
    EXPECT_NEAR(farDistance, 0.025, 1e-12);
    EXPECT_NEAR(std::hypot(farthest.X(), farthest.Y()), 0.025, 1e-9);
    EXPECT_NEAR(farthest.Z(), 0.0, 1e-9);
}

TEST_F(Geometry, RevolvedFaceExtentAndRadiusRange) {
    // The recogniser takes the face for what it is: the profile from (0.01, 0, 0) to
    // (0.05, 0.05, 0) turned about the y axis.
    SimGeomDouble::Instance().surface = [](const MILFace&, CSimGeomSurface** out) {
        *out = new CSimGeomRevolvedSurface(MILYAxis, MILPosition());
        return SIMGEOM_SURFACE_REVOLVED;
    };
    const MILFace face = Body(HsBrepFixtures::RevolvedFace()).GetFirstFace();
    // The ends are the feet of the box's high and low corners; each radius reaches the
    // face's nearest point, which at the top lies below the rim.
    MILPosition a, b;
    double ra = -1, rb = -1;
    ASSERT_TRUE(face.GetRevolvedExtent(a, b, ra, rb).GetValue());
    EXPECT_TRUE(Near(a, MILPosition(0, 0.05, 0)));
    EXPECT_TRUE(Near(b, MILPosition(0, 0, 0)));
    EXPECT_NEAR(rb, 0.01, 1e-9);
    EXPECT_GT(ra, 0.045);
    EXPECT_LT(ra, 0.05);

    // Samples around the middle circle and along the profile up to its last step short
    // of the top; seeds the samples do not beat stay.
    MILPosition nearest, farthest(7, 7, 7);
    double nearDistance = 1e9, farDistance = 0;
    ASSERT_TRUE(face.GetRevolvedRadiusRange(nearest, nearDistance, farthest, farDistance, 8, 8).GetValue());
    EXPECT_NEAR(nearDistance, 0.01, 1e-9);
    EXPECT_NEAR(nearest.Y(), 0.0, 1e-9);
    double bounds[4];
    ASSERT_TRUE(face.GetUVBounds(bounds).GetValue());
    MILPosition lastStep;
    MILUnitVector normal;
    ASSERT_TRUE(face.GetSurface()
                    .EvalAtUVParam((bounds[0] + bounds[1]) / 2, bounds[2] + 7 * (bounds[3] - bounds[2]) / 8,
                                   lastStep, normal)
                    .GetValue());
    EXPECT_TRUE(Near(farthest, lastStep, 1e-12));
    EXPECT_NEAR(farDistance, std::hypot(lastStep.X(), lastStep.Z()), 1e-12);
    farthest = MILPosition(7, 7, 7);
    farDistance = 1.0;
    ASSERT_TRUE(face.GetRevolvedRadiusRange(nearest, nearDistance, farthest, farDistance, 8, 8).GetValue());
    EXPECT_EQ(farDistance, 1.0);
    EXPECT_TRUE(farthest == MILPosition(7, 7, 7));
    // One sample across is no range: false, the outputs untouched.
    nearDistance = 7;
    EXPECT_FALSE(face.GetRevolvedRadiusRange(nearest, nearDistance, farthest, farDistance, 1, 8).GetValue());
    EXPECT_EQ(nearDistance, 7);

    // A face of another kind has no revolved extent.
    const MILResult<bool> plane =
        FaceOfKind(Body(HsBrepFixtures::Box()), MDL_SURFACE_PLANE).GetRevolvedExtent(a, b, ra, rb);
    EXPECT_EQ(plane.GetCode(), MIL_RESULT_OK);
    EXPECT_FALSE(plane.GetValue());
}

TEST_F(Geometry, SweptLoopAndPlaneOfACoEdge) {
    const MILBody box = Body(HsBrepFixtures::Box());
    const MOD_LOOP loop(FaceAt(box, 2, HsBrepFixtures::kBoxZ).GetOuterLoop());
    MOD_FACE ends[2];
    const MOD_BODY swept = loop.extrude_planar_loop(MILVector(0, 0, 1), 0.01, ends);
    ASSERT_FALSE(swept.is_null());
    EXPECT_EQ(swept.num_faces(), 6);
    EXPECT_FALSE(ends[0].is_null());
    EXPECT_FALSE(ends[1].is_null());
    EXPECT_TRUE(MOD_LOOP().extrude_planar_loop(MILVector(0, 0, 1), 0.01, nullptr).is_null());

    // Destroyed through its base, the plane gives its coedge back.
    const MOD_COEDGE c = loop.first_coedge();
    const ULONG before = MdlRefs(c.host_coedge());
    mil_plane* plane = new mil_plane_extension(MILPosition(), MILZAxis, c);
    EXPECT_EQ(MdlRefs(c.host_coedge()), before + 1);
    delete plane;
    EXPECT_EQ(MdlRefs(c.host_coedge()), before);
}

TEST_F(Geometry, CoEdgeQueriesFollowTheCoEdge) {
    const MILBody box = Body(HsBrepFixtures::Box());
    const MILCoEdge c = FaceAt(box, 2, HsBrepFixtures::kBoxZ).GetFirstLoop().GetFirstCoEdge();
    const MILPosition start = c.GetStartPosition().GetValue(), end = c.GetEndPosition().GetValue();
    EXPECT_TRUE(Near(c.GetMidPosition().GetValue(), MILInterpolatePositions(0.5, start, end)));
    EXPECT_TRUE(Near(c.GetStartTangent().GetValue(), MILNormalise(MILPositionDifference(end, start))));
    EXPECT_TRUE(Near(c.GetMidNormal().GetValue(), MILVector(0, 0, 1)));
    EXPECT_TRUE(c.GetStartVertex().GetPoint().GetValue() == start);
    EXPECT_TRUE(c.GetEndVertex().GetPoint().GetValue() == end);
    EXPECT_TRUE(c.GetNext().GetStartPosition().GetValue() == end);
    EXPECT_TRUE(c.GetPrevious().GetEndPosition().GetValue() == start);
    // The partner runs the other way; their ends close each other.
    EXPECT_TRUE(MOD_COEDGE(c).closes_with(MOD_COEDGE(c.GetPartner())));
    EXPECT_FALSE(MOD_COEDGE(c).curve().host_curve());
    // Extremes along the coedge's own direction: the end ahead, the start behind.
    MILPosition ahead, behind;
    ASSERT_TRUE(c.GetExtremePoints(c.GetStartTangent().GetValue(), ahead, behind).GetValue());
    EXPECT_TRUE(Near(ahead, end));
    EXPECT_TRUE(Near(behind, start));
    // Tangency: consecutive box edges meet at right angles; the partner continues itself.
    EXPECT_FALSE(c.IsTangentTo(c.GetNext()));
    EXPECT_TRUE(c.IsTangentTo(c.GetPartner()));
    HsFaults::Instance().Arm("ICoEdge::IGetCurveParams", 1);
    EXPECT_FALSE(c.IsTangentTo(c.GetPartner()));
}

TEST_F(Geometry, CoEdgesAgainstTheirEdgesAndTheFaceSense) {
    const MILBody box = Body(HsBrepFixtures::Box());
    int against = 0, onReversedFaces = 0;
    for (const MILCoEdge& c : CoEdgesOf(box)) {
        const MILEdge edge = c.GetEdge();
        const bool with = c.GetSense().GetValue();
        against += !with;
        const MILPosition start = c.GetStartPosition().GetValue();
        EXPECT_TRUE(Near(start, (with ? edge.GetStartPosition() : edge.GetEndPosition()).GetValue()));
        EXPECT_TRUE(Near(c.GetStartVertex().GetPoint().GetValue(), start));
        EXPECT_TRUE(Near(c.GetEndVertex().GetPoint().GetValue(), c.GetEndPosition().GetValue()));
        // The face's normal is the surface's, turned where the face runs against it.
        const MILFace face = c.GetFace();
        const bool sense = face.GetSense().GetValue();
        onReversedFaces += !sense;
        const double t = c.GetMidParam().GetValue();
        MILUnitVector surfaceNormal;
        ASSERT_TRUE(
            face.GetSurface().GetNormalAtPoint(c.GetPositionAt(t).GetValue(), surfaceNormal).GetValue());
        EXPECT_TRUE(Near(c.GetNormalAt(t).GetValue(), sense ? surfaceNormal : MILNegateUnit(surfaceNormal)));
    }
    EXPECT_EQ(against, 12);
    EXPECT_GT(onReversedFaces, 0);
    EXPECT_LT(onReversedFaces, 24);
    // A range that cannot be had: the host's code with 0.0.
    const MILCoEdge c = FaceAt(box, 2, HsBrepFixtures::kBoxZ).GetFirstLoop().GetFirstCoEdge();
    HsFaults::Instance().Arm("ICoEdge::IGetCurveParams", 1);
    const MILResult<double> mid = c.GetMidParam();
    EXPECT_EQ(mid.GetCode(), MIL_RESULT_HOST_FAILED);
    EXPECT_EQ(mid.GetValue(), 0.0);
}

TEST_F(Geometry, CurveLengthsAndParallelLinesOfCoEdges) {
    const MILCoEdge c =
        FaceAt(Body(HsBrepFixtures::Box()), 2, HsBrepFixtures::kBoxZ).GetFirstLoop().GetFirstCoEdge();
    double t0 = 0, t1 = 0;
    ASSERT_TRUE(c.GetStartEndParamsPos(&t0, &t1, nullptr, nullptr).GetValue());
    const double length = c.GetEdge().GetLength().GetValue();
    EXPECT_NEAR(c.GetCurveLength(t0, t1), length, 1e-12);
    EXPECT_NEAR(c.GetCurveLength(t0, (t0 + t1) / 2), length / 2, 1e-12);
    EXPECT_EQ(MILCoEdge().GetCurveLength(t0, t1), 0.0);

    // Lines are what the recogniser says they are; opposite sides of a rectangle are
    // parallel, neighbours not.
    const MILCoEdge next = c.GetNext(), opposite = next.GetNext();
    EXPECT_FALSE(c.IsParallelLineTo(opposite));
    SimGeomDouble::Instance().curve = [](const MILEdge&, CSimGeomCurve**) { return SIMGEOM_CURVE_LINE; };
    EXPECT_TRUE(c.IsParallelLineTo(opposite));
    EXPECT_TRUE(opposite.IsParallelLineTo(c));
    EXPECT_FALSE(c.IsParallelLineTo(next));
}

TEST_F(Geometry, NullCoEdgeReportsFromItsOwnSource) {
    MILParPos uv;
    double t = 0.0;
    EXPECT_EQ(MILCoEdge().GetUVAtParam(t, uv).GetCode(), MIL_RESULT_NULL_ENTITY);
    int flag = 0;
    EXPECT_EQ(MILCoEdge().HasClassOneEdgeAtVertex(true, flag).GetCode(), MIL_RESULT_NULL_ENTITY);
    EXPECT_EQ(flag, 4);
    ASSERT_EQ(MdlReports().size(), 2u);
    const std::string file =
        "MIL : Accessing Null Entity\n\t[ File <..\\..\\..\\..\\src\\MIL\\Common\\KMIL\\MILCoEdge.cpp>";
    EXPECT_EQ(MdlReports()[0], file + "  Line <774> ]\n");
    EXPECT_EQ(MdlReports()[1], file + "  Line <683> ]\n");
}

TEST_F(Geometry, SurfaceEvaluationHoldsAtMostTenVectors) {
    const MOD_SURFACE plane = FaceAt(Body(HsBrepFixtures::Box()), 2, 0.0).GetSurface();
    double derivs[30];
    MILPosition p;
    MILUnitVector n;
    EXPECT_TRUE(plane.evaluate(0, 0, 2, 2, p, derivs, n));
    EXPECT_FALSE(plane.evaluate(0, 0, 3, 2, p, derivs, n));
    EXPECT_EQ(plane.kind(), 0);
    EXPECT_TRUE(plane.iso_curve(2, 0.0).is_null());
    MILPosition untouched(7, 7, 7);
    EXPECT_FALSE(MOD_SURFACE().point_normal_at(MILParPos(0, 0), untouched, n));
    EXPECT_TRUE(untouched == MILPosition(7, 7, 7));

    // Unit derivatives, and zero ones where the evaluation fails.
    MILUnitVector du, dv;
    ASSERT_TRUE(plane.unit_derivs_at_uv(0.01, 0.02, p, du, dv, n));
    EXPECT_NEAR(du.Length(), 1.0, 1e-12);
    EXPECT_NEAR(dv.Length(), 1.0, 1e-12);
    HsFaults::Instance().Arm("ISurface::IEvaluate", 1);
    EXPECT_FALSE(plane.unit_derivs_at_uv(0.01, 0.02, p, du, dv, n));
    EXPECT_TRUE(Near(du, MILVector()));
    EXPECT_TRUE(Near(dv, MILVector()));

    // The plane's root; none for a surface that is no plane.
    const MILSurface bottom = FaceAt(Body(HsBrepFixtures::Box()), 2, 0.0).GetSurface();
    const MILResult<MILPosition> root = bottom.GetPlaneRoot();
    EXPECT_EQ(root.GetCode(), MIL_RESULT_OK);
    EXPECT_NEAR(root.GetValue().Z(), 0.0, 1e-12);
    const MILSurface round = FaceOfKind(Body(HsBrepFixtures::Cylinder()), MDL_SURFACE_CONE).GetSurface();
    const MILResult<MILPosition> none = round.GetPlaneRoot();
    EXPECT_EQ(none.GetCode(), MIL_RESULT_WRONG_KIND);
    EXPECT_TRUE(none.GetValue() == MILPosition());

    // The surface's normal at a point, found through the point's parameters; where they
    // cannot be had, at (0, 0): the seam at +x.
    const MILPosition back(-0.02, 0, 0.025);
    MILUnitVector atBack;
    ASSERT_TRUE(round.GetNormalAtPoint(back, atBack).GetValue());
    EXPECT_NEAR(std::fabs(atBack.X()), 1.0, 1e-12);
    MILUnitVector atSeam;
    HsFaults::Instance().Arm("ISurface::IReverseEvaluate", 1);
    ASSERT_TRUE(round.GetNormalAtPoint(back, atSeam).GetValue());
    EXPECT_TRUE(Near(atSeam, MILNegateUnit(atBack)));
}

} // namespace
