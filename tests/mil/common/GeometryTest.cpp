// Junction classes across edges, extents and radius ranges of faces of revolution,
// and coedge queries.
#include "MilCommonTest.h"

#include <cmath>

#include "MIL/Common/KMIL/MOD_COEDGE.h"
#include "MIL/Common/KMIL/MOD_EDGE.h"
#include "MIL/Common/KMIL/MOD_FACE.h"
#include "MIL/Common/KMIL/MOD_SURFACE.h"
#include "MIL/Common/KMIL/mil_plane_extension.h"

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
}

} // namespace
