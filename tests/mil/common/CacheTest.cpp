// The simplified-geometry caches of edges and faces: what is recognised once, what is
// stored, and what the typed parameter queries read back.
#include "MilCommonTest.h"

#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <cstring>

#include "MIL/Common/KMIL/MOD_EDGE.h"

namespace {

using HsBrepFixtures::kBoxZ;

class Caches : public MilTest {
protected:
    // A body of one edge on a B-spline copy of a box edge along x (at y = z = 0).
    MILEdge BSplineLineEdge() {
        for (TopExp_Explorer e(HsBrepFixtures::Box().shape, TopAbs_EDGE); e.More(); e.Next()) {
            const MILBody body =
                Body(HsBrepShape{HsBrepFixtures::BSplineCopy(TopoDS::Edge(e.Current())), {}});
            const MILEdge edge = EdgeWhere(body, [](const MILEdge&) { return true; });
            const MILPosition a = edge.GetStartPosition().GetValue(), b = edge.GetEndPosition().GetValue();
            if (std::fabs(a.Y()) + std::fabs(a.Z()) + std::fabs(b.Y()) + std::fabs(b.Z()) < 1e-9) return edge;
        }
        return MILEdge();
    }
    // A sheet of one face on a B-spline copy of the box's top face.
    MILFace BSplineTopFace() {
        for (TopExp_Explorer e(HsBrepFixtures::Box().shape, TopAbs_FACE); e.More(); e.Next()) {
            const MILBody body =
                Body(HsBrepShape{HsBrepFixtures::BSplineCopy(TopoDS::Face(e.Current())), {}});
            const MILFace face = body.GetFirstFace();
            const MILBox b = face.GetBox().GetValue();
            if (std::fabs(b.Low().Z() - kBoxZ) < 1e-6 && std::fabs(b.High().Z() - kBoxZ) < 1e-6) return face;
        }
        return MILFace();
    }
    static std::string CurveText(const MILEdge& edge) {
        const std::unique_ptr<char[]> text = GetCurveAttribText(edge.GetEntity());
        return text ? text.get() : "<none>";
    }
    static std::string SurfaceText(const MILFace& face) {
        const std::unique_ptr<char[]> text = GetSurfaceAttribText(face.GetEntity());
        return text ? text.get() : "<none>";
    }
};

TEST_F(Caches, HostLineStandsWithoutAnAttribute) {
    const MILEdge edge = EdgeWhere(Body(HsBrepFixtures::Box()), [](const MILEdge&) { return true; });
    int kind = -1;
    const MILResult<bool> r = edge.GetCurveType(kind, true);
    EXPECT_EQ(r.GetCode(), MIL_RESULT_OK);
    EXPECT_FALSE(r.GetValue());
    EXPECT_EQ(kind, MDL_CURVE_LINE);
    EXPECT_EQ(CurveText(edge), "<none>");
    EXPECT_EQ(SimGeomDouble::Instance().curveCalls, 0);
    MILPosition root;
    MILVector direction;
    EXPECT_TRUE(edge.GetLineParams(root, direction).GetValue());
    EXPECT_NEAR(direction.Length(), 1.0, 1e-9);
    MILPosition centre(7, 7, 7);
    MILVector axis;
    double radius = 7;
    EXPECT_EQ(edge.GetCircleParams(centre, axis, radius).GetCode(), MIL_RESULT_WRONG_KIND);
    EXPECT_TRUE(centre == MILPosition(7, 7, 7));
    EXPECT_EQ(radius, 7);
}

TEST_F(Caches, HostAnalyticFaceStandsWithoutAnAttribute) {
    const MILFace top = FaceAt(Body(HsBrepFixtures::Box()), 2, kBoxZ);
    unsigned kind = 99;
    bool simplified = true;
    ASSERT_TRUE(top.GetSurfaceType(kind, simplified).GetValue());
    EXPECT_EQ(kind, 0u);
    EXPECT_FALSE(simplified);
    EXPECT_EQ(SurfaceText(top), "<none>");
    EXPECT_EQ(SimGeomDouble::Instance().surfaceCalls, 0);
    double radius = 7;
    MILPosition centre;
    EXPECT_EQ(top.GetSphereParams(centre, radius).GetCode(), MIL_RESULT_WRONG_KIND);
    EXPECT_EQ(radius, 7);
    // A surface that cannot be had is the null surface, whose kind query says so; kind 7.
    HsFaults::Instance().Arm("IFace::IGetSurface", 1);
    EXPECT_EQ(top.GetSurfaceType(kind, simplified).GetCode(), MIL_RESULT_NULL_ENTITY);
    EXPECT_EQ(kind, 7u);
}

TEST_F(Caches, SplineLineIsRecognisedOnceAndReadBack) {
    const MILEdge edge = BSplineLineEdge();
    ASSERT_TRUE(edge);
    SimGeomDouble& d = SimGeomDouble::Instance();
    d.curve = [](const MILEdge&, CSimGeomCurve** out) {
        *out = new CSimGeomLinearCurve(MILPosition(0, 0, 0), MILXAxis, MILPosition(0, 0, 0),
                                       MILPosition(0.1, 0, 0), MILPosition(0.05, 0, 0));
        return SIMGEOM_CURVE_LINE;
    };
    SetSimGeomTolerance(0.005);
    for (int call = 0; call < 2; ++call) {
        int kind = -1;
        const MILResult<bool> r = edge.GetCurveType(kind, true);
        EXPECT_EQ(r.GetCode(), MIL_RESULT_OK);
        EXPECT_TRUE(r.GetValue());
        EXPECT_EQ(kind, MDL_CURVE_LINE);
    }
    EXPECT_EQ(d.curveCalls, 1);
    EXPECT_EQ(d.toleranceSeen, 0.001);
    EXPECT_EQ(CurveText(edge).substr(0, 2), "1 ");
    EXPECT_EQ(MOD_EDGE(edge).curve_kind(), 0);
    MILPosition root(7, 7, 7);
    MILVector direction;
    ASSERT_TRUE(edge.GetLineParams(root, direction).GetValue());
    EXPECT_TRUE(Near(root, MILPosition(0, 0, 0)));
    EXPECT_TRUE(Near(direction, MILVector(1, 0, 0)));
}

TEST_F(Caches, NothingFoundIsStoredAsZeroAndTypedQueriesSayWrongKind) {
    const MILEdge edge = BSplineLineEdge();
    int kind = -1;
    const MILResult<bool> r = edge.GetCurveType(kind, true);
    EXPECT_FALSE(r.GetValue());
    EXPECT_EQ(kind, MDL_CURVE_BSPLINE);
    EXPECT_EQ(CurveText(edge), "0");
    edge.GetCurveType(kind, true);
    EXPECT_EQ(SimGeomDouble::Instance().curveCalls, 1);
    MILPosition root(7, 7, 7);
    MILVector direction;
    EXPECT_EQ(edge.GetLineParams(root, direction).GetCode(), MIL_RESULT_WRONG_KIND);
    EXPECT_TRUE(root == MILPosition(7, 7, 7));
}

TEST_F(Caches, EllipseAndCircleParametersComeFromTheText) {
    const MILEdge edge = BSplineLineEdge();
    SimGeomDouble::Instance().curve = [](const MILEdge&, CSimGeomCurve** out) {
        *out = new CSimGeomEllipticalCurve(MILPosition(1, 2, 3), MILVector(0.02, 0, 0), MILZAxis, 0.5,
                                           MILPosition(), MILPosition(), MILPosition());
        return SIMGEOM_CURVE_ELLIPSE;
    };
    MILPosition centre;
    double major = 0, minor = 0;
    MILVector majorAxis, minorAxis;
    ASSERT_TRUE(edge.GetEllipseParams(centre, major, majorAxis, minor, minorAxis).GetValue());
    EXPECT_TRUE(Near(centre, MILPosition(1, 2, 3)));
    EXPECT_NEAR(major, 0.02, 1e-12);
    EXPECT_NEAR(minor, 0.01, 1e-12);
    EXPECT_TRUE(Near(majorAxis, MILVector(0.02, 0, 0)));
    EXPECT_TRUE(Near(minorAxis, MILVector(0, -0.02, 0)));
    double radius = 7;
    MILVector axis;
    EXPECT_EQ(edge.GetCircleParams(centre, axis, radius).GetCode(), MIL_RESULT_WRONG_KIND);
    EXPECT_EQ(radius, 7);
}

TEST_F(Caches, CoEdgeCurveClassIsNeverCached) {
    const MILEdge edge = BSplineLineEdge();
    SimGeomDouble::Instance().curve = [](const MILEdge&, CSimGeomCurve** out) {
        *out = new CSimGeomCircularCurve(MILPosition(0, 0, 1), MILVector(0.5, 0, 0), MILZAxis, MILPosition(),
                                         MILPosition(), MILPosition());
        return SIMGEOM_CURVE_CIRCLE;
    };
    const MILCoEdge c = edge.GetFirstCoEdge();
    MILPosition centre;
    MILVector radius;
    EXPECT_EQ(c.ClassifyCurve(&centre, &radius), MDL_CURVE_CIRCLE);
    EXPECT_EQ(c.ClassifyCurve(nullptr, nullptr), MDL_CURVE_CIRCLE);
    EXPECT_TRUE(Near(centre, MILPosition(0, 0, 1)));
    EXPECT_TRUE(Near(radius, MILVector(0.5, 0, 0)));
    EXPECT_EQ(SimGeomDouble::Instance().curveCalls, 2);
    EXPECT_EQ(CurveText(edge), "<none>");
}

TEST_F(Caches, TextCutShortAfterItsCodeIsAFailure) {
    const MILEdge edge = BSplineLineEdge();
    SetCurveAttribText("1", edge.GetEntity());
    int kind = -1;
    EXPECT_TRUE(edge.GetCurveType(kind, true).GetValue());
    EXPECT_EQ(kind, MDL_CURVE_LINE);
    MILPosition root(7, 7, 7);
    MILVector direction(7, 7, 7);
    EXPECT_EQ(edge.GetLineParams(root, direction).GetCode(), MIL_RESULT_HOST_FAILED);
    EXPECT_TRUE(root == MILPosition(7, 7, 7));
    EXPECT_EQ(SimGeomDouble::Instance().curveCalls, 0);
}

TEST_F(Caches, SplinePlaneFaceIsAPlaneWithTheFlag) {
    const MILFace face = BSplineTopFace();
    ASSERT_TRUE(face.IsValid());
    SimGeomDouble& d = SimGeomDouble::Instance();
    d.surface = [](const MILFace&, CSimGeomSurface** out) {
        *out = new CSimGeomPlanarSurface(MILPosition(0, 0, kBoxZ), MILZAxis);
        return SIMGEOM_SURFACE_PLANE;
    };
    for (int call = 0; call < 2; ++call) {
        unsigned kind = 99;
        bool simplified = false;
        const MILResult<bool> r = face.GetSurfaceType(kind, simplified);
        EXPECT_EQ(r.GetCode(), MIL_RESULT_OK);
        EXPECT_EQ(kind, 0u);
        EXPECT_TRUE(simplified);
    }
    EXPECT_EQ(d.surfaceCalls, 1);
    EXPECT_EQ(SurfaceText(face).substr(0, 2), "1 ");
    MILPosition root;
    MILUnitVector normal;
    ASSERT_TRUE(face.GetPlaneParams(root, normal).GetValue());
    EXPECT_TRUE(Near(root, MILPosition(0, 0, kBoxZ)));
    // The stored normal is the surface's; the face's outward side decides the sign.
    EXPECT_NEAR(std::fabs(normal.Z()), 1.0, 1e-12);
    EXPECT_EQ(normal.Z() > 0, face.GetSense().GetValue());
}

TEST_F(Caches, SweptHostKindsStayWhenNothingIsRecognised) {
    struct Case {
        HsBrepShape shape;
        unsigned kind;
    } cases[] = {{HsBrepFixtures::ExtrudedFace(), MDL_SURFACE_EXTRUDED},
                 {HsBrepFixtures::RevolvedFace(), MDL_SURFACE_REVOLVED}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        SimGeomDouble::Instance().Reset();
        const MILFace face = Body(c.shape).GetFirstFace();
        unsigned kind = 99;
        bool simplified = false;
        ASSERT_TRUE(face.GetSurfaceType(kind, simplified).GetValue());
        EXPECT_EQ(kind, c.kind);
        EXPECT_TRUE(simplified);
        EXPECT_EQ(SurfaceText(face), "<none>");
        face.GetSurfaceType(kind, simplified);
        EXPECT_EQ(SimGeomDouble::Instance().surfaceCalls, 2);

        // The analyser would describe these arc sweeps; "0" records that nothing was found.
        SetSurfaceAttribText("0", face.GetEntity());
        ASSERT_TRUE(face.GetSimplifiedSurface(kind, simplified).GetValue());
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(SurfaceText(face), "0");
        // "0" holds no parameters: a failure, outputs untouched.
        MILUnitVector direction = MILXAxis;
        double value = 7;
        MILPosition root(7, 7, 7);
        const MILResult<bool> r = c.kind == MDL_SURFACE_EXTRUDED ? face.GetExtrudedParams(direction, value)
                                                                 : face.GetRevolvedParams(direction, root);
        EXPECT_EQ(r.GetCode(), MIL_RESULT_HOST_FAILED);
        EXPECT_EQ(value, 7);
        EXPECT_TRUE(root == MILPosition(7, 7, 7));
        EXPECT_TRUE(Near(direction, MILVector(1, 0, 0)));
        unsigned analytic = 99;
        MILPosition position;
        double first = 0, second = 0;
        EXPECT_TRUE(face.GetAnalyticParams(analytic, false, position, direction, first, second).GetValue());
        EXPECT_EQ(analytic, c.kind);
    }
}

TEST_F(Caches, WithoutAPrefixNothingIsKept) {
    ClearAttribNamePrefix();
    const MILEdge edge = BSplineLineEdge();
    int kind = -1;
    edge.GetCurveType(kind, true);
    edge.GetCurveType(kind, true);
    EXPECT_EQ(SimGeomDouble::Instance().curveCalls, 2);
}

} // namespace
