// The simplified-geometry caches of edges and faces: what is recognised once, what is
// stored, and what the typed parameter queries read back.
#include "MilCommonTest.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Elips.hxx>

#include <cstring>

#include "MIL/Common/KMIL/MOD_EDGE.h"

namespace {

using HsBrepFixtures::kBoxZ;

// Fixture for edges and faces whose host geometry is a B-spline although the shape is straight or
// flat. The host's own kind then never settles the matter, so the scripted recogniser
// SimGeomDouble gets asked. The two text helpers show what was kept on the entity afterwards, and
// the recogniser's call counters show whether an answer was worked out again or read back.
class Caches : public MilTest {
protected:
    // A body of one edge on a B-spline copy of a box edge along x (at y = z = 0).
    MILEdge BSplineLineEdge() {
        // Each pass builds a whole body around the copy of one box edge and tests where it ended
        // up, because the explorer's order does not say which edge runs along x.
        for (TopExp_Explorer e(HsBrepFixtures::Box().shape, TopAbs_EDGE); e.More(); e.Next()) {
            const MILBody body =
                Body(HsBrepShape{HsBrepFixtures::BSplineCopy(TopoDS::Edge(e.Current())), {}});
            const MILEdge edge = EdgeWhere(body, [](const MILEdge&) { return true; });
            const MILPosition a = edge.GetStartPosition().GetValue(), b = edge.GetEndPosition().GetValue();
            // All four terms must vanish together, which leaves just the x edge through the
            // origin. An edge going up z from the origin has its far end at z = kBoxZ, so its sum
            // is kBoxZ and it is passed over.
            if (std::fabs(a.Y()) + std::fabs(a.Z()) + std::fabs(b.Y()) + std::fabs(b.Z()) < 1e-9) return edge;
        }
        // No edge matched: the caller gets a null edge, which a test can catch with
        // ASSERT_TRUE(edge) before it goes on.
        return MILEdge();
    }
    // A sheet of one face on a B-spline copy of the box's top face.
    MILFace BSplineTopFace() {
        for (TopExp_Explorer e(HsBrepFixtures::Box().shape, TopAbs_FACE); e.More(); e.Next()) {
            const MILBody body =
                Body(HsBrepShape{HsBrepFixtures::BSplineCopy(TopoDS::Face(e.Current())), {}});
            const MILFace face = body.GetFirstFace();
            const MILBox b = face.GetBox().GetValue();
            // Both the low and the high z must lie at kBoxZ. A side face reaches down to z = 0 and
            // fails on its low corner; the bottom face fails on both.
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

// A host line is already as simple as a curve gets, so the recogniser is not called and nothing is
// written. The returned bool says whether the kind was recognised: it is false here although the
// call succeeds and the kind is a line.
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
    // The sevens are marker values no correct answer would give. If they survive the call, a query
    // of the wrong kind has left its outputs alone.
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
    // Unlike the curve query, this result is true for a plain host kind as well; whether the
    // surface was simplified comes back in the separate flag. The flag starts as true so that the
    // query has to clear it.
    ASSERT_TRUE(top.GetSurfaceType(kind, simplified).GetValue());
    EXPECT_EQ(kind, 0u);
    EXPECT_FALSE(simplified);
    EXPECT_EQ(SurfaceText(top), "<none>");
    EXPECT_EQ(SimGeomDouble::Instance().surfaceCalls, 0);
    // A plane asked for sphere parameters reports the wrong kind, and the radius must still hold
    // its marker afterwards.
    double radius = 7;
    MILPosition centre;
    EXPECT_EQ(top.GetSphereParams(centre, radius).GetCode(), MIL_RESULT_WRONG_KIND);
    EXPECT_EQ(radius, 7);
    // A surface that cannot be had is the null surface, whose kind query says so; kind 7.
    HsFaults::Instance().Arm("IFace::IGetSurface", 1);
    EXPECT_EQ(top.GetSurfaceType(kind, simplified).GetCode(), MIL_RESULT_NULL_ENTITY);
    EXPECT_EQ(kind, 7u);
}

// The full round trip: the first query recognises the spline as a line and stores it as text, the
// second answers from that text, and the line query takes its root and direction from there too.
TEST_F(Caches, SplineLineIsRecognisedOnceAndReadBack) {
    const MILEdge edge = BSplineLineEdge();
    ASSERT_TRUE(edge);
    SimGeomDouble& d = SimGeomDouble::Instance();
    // The script stands in for the recogniser. It hands over a new line object from x = 0 to x =
    // 0.1 and returns the matching code; both are needed, since the code gives the kind and the
    // object the parameters.
    d.curve = [](const MILEdge&, CSimGeomCurve** out) {
        *out = new CSimGeomLinearCurve(MILPosition(0, 0, 0), MILXAxis, MILPosition(0, 0, 0),
                                       MILPosition(0.1, 0, 0), MILPosition(0.05, 0, 0));
        return SIMGEOM_CURVE_LINE;
    };
    SetSimGeomTolerance(0.005);
    // Two rounds with the same expectations: the answer read from the cache must not differ from
    // the freshly recognised one. The count of 1 below proves that the second round did not ask
    // the recogniser.
    for (int call = 0; call < 2; ++call) {
        int kind = -1;
        const MILResult<bool> r = edge.GetCurveType(kind, true);
        EXPECT_EQ(r.GetCode(), MIL_RESULT_OK);
        EXPECT_TRUE(r.GetValue());
        EXPECT_EQ(kind, MDL_CURVE_LINE);
    }
    EXPECT_EQ(d.curveCalls, 1);
    // The recogniser is handed 0.001, not the 0.005 set before the queries.
    EXPECT_EQ(d.toleranceSeen, 0.001);
    // The text opens with the recogniser's code and a blank, and the parameters follow. Comparing
    // two characters pins the code without tying the test to the number format.
    EXPECT_EQ(CurveText(edge).substr(0, 2), "1 ");
    EXPECT_EQ(MOD_EDGE(edge).curve_kind(), 0);
    MILPosition root(7, 7, 7);
    MILVector direction;
    ASSERT_TRUE(edge.GetLineParams(root, direction).GetValue());
    EXPECT_TRUE(Near(root, MILPosition(0, 0, 0)));
    EXPECT_TRUE(Near(direction, MILVector(1, 0, 0)));
}

TEST_F(Caches, NothingFoundIsStoredAsZeroAndTypedQueriesSayWrongKind) {
    // Nothing recognised, and a parabola, which no kind stands for: either way the
    // host's kind stays, from the stored text once it is there.
    const struct {
        const char* name;
        SimGeomDouble::CurveScript script;
        std::string text;
    } cases[] = {
        {"nothing", nullptr, "0"},
        {"parabola",
         [](const MILEdge&, CSimGeomCurve** out) {
             *out = new CSimGeomParabolicCurve(MILPosition(0, 0, 0), MILPosition(0, 0, 0), MILZAxis,
                                               MILPosition(0, 0, 0), MILPosition(0.1, 0, 0));
             return SIMGEOM_CURVE_PARABOLA;
         },
         "4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset clears the call count, which is expected to be 1 in each case. It has to come
        // before the script is set, so that the new script is the one in force.
        SimGeomDouble::Instance().Reset();
        SimGeomDouble::Instance().curve = c.script;
        // A fresh edge for each case. On a shared one the text left by the first case would answer
        // the second, and its script would never run.
        const MILEdge edge = BSplineLineEdge();
        for (int call = 0; call < 2; ++call) {
            int kind = -1;
            const MILResult<bool> r = edge.GetCurveType(kind, true);
            EXPECT_EQ(r.GetCode(), MIL_RESULT_OK);
            EXPECT_FALSE(r.GetValue());
            EXPECT_EQ(kind, MDL_CURVE_BSPLINE);
        }
        // The comparison is with the whole text: for the parabola just the code "4" is kept and
        // none of the parameters of the object the script handed over.
        EXPECT_EQ(CurveText(edge), c.text);
        // One call for two queries: a negative answer is cached like a positive one, so a curve
        // that cannot be simplified is not analysed again each time.
        EXPECT_EQ(SimGeomDouble::Instance().curveCalls, 1);
        MILPosition root(7, 7, 7);
        MILVector direction;
        EXPECT_EQ(edge.GetLineParams(root, direction).GetCode(), MIL_RESULT_WRONG_KIND);
        EXPECT_TRUE(root == MILPosition(7, 7, 7));
    }
}

// An ellipse can be the final answer or a candidate for something simpler, depending on who asks.
// The kind query with true accepts the host's ellipse at once, while the circle query sends the
// same edge to the recogniser.
TEST_F(Caches, HostEllipseIsFinalOnlyWhereTheQueryAllowsIt) {
    // A full ellipse about z with half axes 0.02 and 0.01. It is clearly not a circle, so a circle
    // in the results can have come from the script alone.
    const MILBody body = Body(HsBrepShape{
        BRepBuilderAPI_MakeEdge(gp_Elips(gp_Ax2(gp::Origin(), gp::DZ()), 0.02, 0.01)).Edge(), {}});
    const MILEdge edge = EdgeWhere(body, [](const MILEdge&) { return true; });
    SimGeomDouble& d = SimGeomDouble::Instance();
    d.curve = [](const MILEdge&, CSimGeomCurve** out) {
        *out = new CSimGeomCircularCurve(MILPosition(0, 0, 0), MILVector(0.02, 0, 0), MILZAxis,
                                         MILPosition(0.02, 0, 0), MILPosition(0.02, 0, 0),
                                         MILPosition(-0.02, 0, 0));
        return SIMGEOM_CURVE_CIRCLE;
    };
    int kind = -1;
    const MILResult<bool> final = edge.GetCurveType(kind, true);
    EXPECT_FALSE(final.GetValue());
    EXPECT_EQ(kind, MDL_CURVE_ELLIPSE);
    // The MOD_EDGE wrapper gives the same host kind. It is asked before the circle query, while no
    // text exists, and must not create any.
    EXPECT_EQ(MOD_EDGE(edge).curve_kind(), MDL_CURVE_ELLIPSE);
    EXPECT_EQ(CurveText(edge), "<none>");
    EXPECT_EQ(d.curveCalls, 0);
    // The circle query lets the recogniser decide, and keeps its answer.
    MILPosition centre(7, 7, 7);
    MILVector axis;
    double radius = 0;
    // The radius arrives as the length of the script's radius vector (0.02, 0, 0), hence 0.02.
    ASSERT_TRUE(edge.GetCircleParams(centre, axis, radius).GetValue());
    EXPECT_TRUE(Near(centre, MILPosition(0, 0, 0)));
    EXPECT_NEAR(radius, 0.02, 1e-12);
    EXPECT_EQ(CurveText(edge).substr(0, 2), "2 ");
    // With false the host's ellipse is not final, so the stored "2 " is read and the edge now
    // counts as a circle. The call count stays at 1 because the text was already there.
    EXPECT_TRUE(edge.GetCurveType(kind, false).GetValue());
    EXPECT_EQ(kind, MDL_CURVE_CIRCLE);
    EXPECT_EQ(d.curveCalls, 1);
    MILPosition ellipseCentre(7, 7, 7);
    double major = 0, minor = 0;
    MILVector majorAxis, minorAxis;
    // The ellipse query still answers from the host although the text says circle: a minor half
    // axis of 0.01 could not come from a circle of radius 0.02.
    ASSERT_TRUE(edge.GetEllipseParams(ellipseCentre, major, majorAxis, minor, minorAxis).GetValue());
    EXPECT_NEAR(major, 0.02, 1e-12);
    EXPECT_NEAR(minor, 0.01, 1e-12);
}

// The host curve is a spline and the recognised centre (1, 2, 3) lies nowhere near it, so the
// values checked here can only have come through the recogniser's ellipse.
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
    // The object holds the minor half axis as a ratio of the major one: 0.5 * 0.02 = 0.01.
    EXPECT_NEAR(minor, 0.01, 1e-12);
    EXPECT_TRUE(Near(majorAxis, MILVector(0.02, 0, 0)));
    // The minor axis is the major axis crossed with the normal: (0.02, 0, 0) x (0, 0, 1) = (0,
    // -0.02, 0). It keeps the major length, so the true minor length must be taken from the
    // separate number.
    EXPECT_TRUE(Near(minorAxis, MILVector(0, -0.02, 0)));
    double radius = 7;
    MILVector axis;
    // An edge recognised as an ellipse is no circle: the query reports the wrong kind and leaves
    // the radius as it was.
    EXPECT_EQ(edge.GetCircleParams(centre, axis, radius).GetCode(), MIL_RESULT_WRONG_KIND);
    EXPECT_EQ(radius, 7);
}

// Classifying through a coedge asks the recogniser afresh on each call and writes nothing to the
// edge, unlike the edge's own kind query.
TEST_F(Caches, CoEdgeCurveClassIsNeverCached) {
    const MILCoEdge c = BSplineTopFace().GetFirstLoop().GetFirstCoEdge();
    ASSERT_TRUE(c);
    const MILEdge edge = c.GetEdge();
    // Each case gives the code the recogniser returns, an optional maker for the curve object, and
    // the kind expected. A null maker leaves the object unset, so the line and the ellipse must be
    // classified from the code alone.
    const struct {
        int code;
        CSimGeomCurve* (*make)();
        int kind;
    } cases[] = {
        {SIMGEOM_CURVE_LINE, nullptr, MDL_CURVE_LINE},
        {SIMGEOM_CURVE_CIRCLE,
         [] {
             // The cast gives the lambda the return type CSimGeomCurve*. Without it the lambda
             // would return the derived pointer and could not convert to the function pointer in
             // the table.
             return static_cast<CSimGeomCurve*>(
                 new CSimGeomCircularCurve(MILPosition(0, 0, 1), MILVector(0.5, 0, 0), MILZAxis,
                                           MILPosition(), MILPosition(), MILPosition()));
         },
         MDL_CURVE_CIRCLE},
        {SIMGEOM_CURVE_ELLIPSE, nullptr, MDL_CURVE_ELLIPSE},
        {SIMGEOM_CURVE_PARABOLA,
         [] {
             return static_cast<CSimGeomCurve*>(new CSimGeomParabolicCurve(
                 MILPosition(), MILPosition(), MILZAxis, MILPosition(), MILPosition(0.1, 0, 0)));
         },
         MDL_CURVE_OTHER},
        {SIMGEOM_CURVE_NONE, nullptr, MDL_CURVE_OTHER},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.code);
        // All cases share one edge, which works only because nothing is kept on it: a stored line
        // from the first case would otherwise answer the circle case.
        SimGeomDouble::Instance().Reset();
        SimGeomDouble::Instance().curve = [&k](const MILEdge&, CSimGeomCurve** out) {
            if (k.make) *out = k.make();
            return k.code;
        };
        MILPosition centre(7, 7, 7);
        MILVector radius(7, 7, 7);
        EXPECT_EQ(c.ClassifyCurve(&centre, &radius), k.kind);
        // Callers that want just the kind may pass null for both outputs.
        EXPECT_EQ(c.ClassifyCurve(nullptr, nullptr), k.kind);
        const bool circle = k.kind == MDL_CURVE_CIRCLE;
        // Only a circle writes the outputs. The radius is a vector from the centre, not a length,
        // so the script's (0.5, 0, 0) must come back whole.
        EXPECT_TRUE(Near(centre, circle ? MILPosition(0, 0, 1) : MILPosition(7, 7, 7)));
        EXPECT_TRUE(Near(radius, circle ? MILVector(0.5, 0, 0) : MILVector(7, 7, 7)));
        EXPECT_EQ(SimGeomDouble::Instance().curveCalls, 2);
        EXPECT_EQ(SimGeomDouble::Instance().toleranceSeen, 0.001);
    }
    EXPECT_EQ(CurveText(edge), "<none>");
}

TEST_F(Caches, CoEdgeCircleFromTheHostOrFromTheCache) {
    // A host circle answers both ways alike; a spline that the recogniser finds to be a
    // circle is one only through the cache; a line is neither.
    const MILEdge round = EdgeWhere(Body(HsBrepFixtures::Cylinder()), [](const MILEdge& e) {
        // Selects the upper rim of the cylinder: the host must call it a circle, and its start
        // must lie above z = 0.01, which rules out the rim at the base.
        int kind = -1;
        e.GetCurve().GetType(kind);
        return kind == MDL_CURVE_CIRCLE && e.GetStartPosition().GetValue().Z() > 0.01;
    });
    ASSERT_TRUE(round);
    const MILCoEdge top = round.GetFirstCoEdge();
    MILPosition centre(7, 7, 7), hostCentre(7, 7, 7);
    double radius = 7, hostRadius = 7;
    EXPECT_EQ(top.GetCircle(&centre, &radius), MDL_CURVE_CIRCLE);
    EXPECT_EQ(top.GetHostCircle(&hostCentre, &hostRadius), MDL_CURVE_CIRCLE);
    EXPECT_TRUE(Near(centre, MILPosition(0, 0, 0.05)));
    EXPECT_TRUE(Near(hostCentre, MILPosition(0, 0, 0.05)));
    EXPECT_NEAR(radius, 0.02, 1e-12);
    EXPECT_NEAR(hostRadius, 0.02, 1e-12);
    // For a host circle even the cached route does without the recogniser.
    EXPECT_EQ(SimGeomDouble::Instance().curveCalls, 0);

    // The scripted circle, radius 0.5 about (0, 0, 1), has nothing to do with the box edge it is
    // reported for. Finding these values in the outputs proves that they came through the
    // recogniser.
    SimGeomDouble::Instance().curve = [](const MILEdge&, CSimGeomCurve** out) {
        *out = new CSimGeomCircularCurve(MILPosition(0, 0, 1), MILVector(0.5, 0, 0), MILZAxis,
                                         MILPosition(0.5, 0, 1), MILPosition(0.5, 0, 1),
                                         MILPosition(-0.5, 0, 1));
        return SIMGEOM_CURVE_CIRCLE;
    };
    const MILCoEdge spline = BSplineTopFace().GetFirstLoop().GetFirstCoEdge();
    centre = hostCentre = MILPosition(7, 7, 7);
    radius = hostRadius = 7;
    // The host route names the spline for what it is and leaves both outputs alone.
    EXPECT_EQ(spline.GetHostCircle(&hostCentre, &hostRadius), MDL_CURVE_BSPLINE);
    EXPECT_TRUE(hostCentre == MILPosition(7, 7, 7));
    EXPECT_EQ(hostRadius, 7);
    EXPECT_EQ(spline.GetCircle(&centre, &radius), MDL_CURVE_CIRCLE);
    EXPECT_TRUE(Near(centre, MILPosition(0, 0, 1)));
    EXPECT_NEAR(radius, 0.5, 1e-12);

    const MILCoEdge line =
        EdgeWhere(Body(HsBrepFixtures::Box()), [](const MILEdge&) { return true; }).GetFirstCoEdge();
    // The circle script is still in force, so a line that reached the recogniser would come back
    // as a circle. The radii keep what they held before: 7 from the marker and 0.5 from the
    // spline.
    EXPECT_EQ(line.GetHostCircle(&hostCentre, &hostRadius), MDL_CURVE_LINE);
    EXPECT_EQ(line.GetCircle(&centre, &radius), MDL_CURVE_LINE);
    EXPECT_EQ(hostRadius, 7);
    EXPECT_NEAR(radius, 0.5, 1e-12);
    // A null coedge has no curve to classify and answers with the catch-all kind, with null
    // outputs accepted.
    EXPECT_EQ(MILCoEdge().GetHostCircle(nullptr, nullptr), MDL_CURVE_OTHER);
    EXPECT_EQ(MILCoEdge().GetCircle(nullptr, nullptr), MDL_CURVE_OTHER);
}

TEST_F(Caches, TextCutShortAfterItsCodeIsAFailure) {
    const MILEdge edge = BSplineLineEdge();
    // Writes a line's code by hand with no parameters after it, as a damaged attribute would look.
    SetCurveAttribText("1", edge.GetEntity());
    int kind = -1;
    // The kind needs only the leading code, so this query still succeeds on the short text.
    EXPECT_TRUE(edge.GetCurveType(kind, true).GetValue());
    EXPECT_EQ(kind, MDL_CURVE_LINE);
    MILPosition root(7, 7, 7);
    MILVector direction(7, 7, 7);
    // The parameters are missing, which counts as a failure and not as a wrong kind. The
    // recogniser is not called to fill the gap, as the zero count below shows.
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
    // The flag starts as false in each round, so both the fresh answer and the cached one have to
    // set it.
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
    // With a true sense the stored +z normal is returned as it is; with a false one it is turned
    // to -z. The test accepts either, since the copied face may point either way.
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
        // The reset also leaves the recogniser without a script, so it finds nothing for either
        // sweep.
        SimGeomDouble::Instance().Reset();
        const MILFace face = Body(c.shape).GetFirstFace();
        unsigned kind = 99;
        bool simplified = false;
        ASSERT_TRUE(face.GetSurfaceType(kind, simplified).GetValue());
        EXPECT_EQ(kind, c.kind);
        // Swept kinds come back with the flag set although nothing was recognised and no text was
        // stored.
        EXPECT_TRUE(simplified);
        EXPECT_EQ(SurfaceText(face), "<none>");
        face.GetSurfaceType(kind, simplified);
        // Two queries cost two recogniser calls: for these faces a negative answer is not stored,
        // in contrast to the "0" kept on edges.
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
        // Each kind has its own query, and each fills just one of value and root. The other
        // variable is never passed, so its check holds trivially in that case.
        const MILResult<bool> r = c.kind == MDL_SURFACE_EXTRUDED ? face.GetExtrudedParams(direction, value)
                                                                 : face.GetRevolvedParams(direction, root);
        EXPECT_EQ(r.GetCode(), MIL_RESULT_HOST_FAILED);
        EXPECT_EQ(value, 7);
        EXPECT_TRUE(root == MILPosition(7, 7, 7));
        EXPECT_TRUE(Near(direction, MILVector(1, 0, 0)));
        unsigned analytic = 99;
        MILPosition position;
        double first = 0, second = 0;
        // The general query still succeeds on the "0" that made the specific one fail, and it
        // reports the host's kind. Its numbers are not checked.
        EXPECT_TRUE(face.GetAnalyticParams(analytic, false, position, direction, first, second).GetValue());
        EXPECT_EQ(analytic, c.kind);
    }
}

TEST_F(Caches, WithoutAPrefixNothingIsKept) {
    // Without an attribute name prefix the result is not kept on the edge, so the second query has
    // to run the recogniser again. With the prefix in place the same pair of queries costs one
    // call.
    ClearAttribNamePrefix();
    const MILEdge edge = BSplineLineEdge();
    int kind = -1;
    edge.GetCurveType(kind, true);
    edge.GetCurveType(kind, true);
    EXPECT_EQ(SimGeomDouble::Instance().curveCalls, 2);
}

} // namespace
