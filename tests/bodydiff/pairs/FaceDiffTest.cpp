// Face pairs on their own: the surface test by kind, the interaction type and
// status, the boundary comparison's records and marks, and the tie-breaks.
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <gp_Ax3.hxx>
#include <gp_Circ.hxx>
#include <gp_Elips.hxx>
#include <gp_Pln.hxx>
#include <gp_Trsf.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRep_Tool.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_BezierCurve.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_SphericalSurface.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <TColgp_Array1OfPnt.hxx>

#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bodydiff/BDiffOptions.h"
#include "bodydiff/BodyDiffComparison.h"
#include "bodydiff/FaceDiffTol.h"
#include "support/BodyDiffHostTest.h"
#include "support/ChildLimits.h"

namespace {

using HsBrepCompareFixtures::RectangleSheet;

// Tests here drive a single FaceDiff by hand. Pair builds one with its class, boxes and surface
// records, and the test then calls the steps in the order it needs: the surface test,
// ClassifyInteraction, DecideStatus. The fixture owns the pairs and records, because a pair keeps
// only raw pointers to its records. The last tests run BodyDiffComparison instead, to check which
// pairs it forms.
class FaceDiffs : public BodyDiffHostTest {
protected:
    void SetUp() override {
        BodyDiffHostTest::SetUp();
        AddInOptions();
    }
    void TearDown() override {
        // Pairs go before the records they point to. The attributes follow, and the definitions go
        // last, since the attributes depend on them.
        m_pairs.clear();
        m_records.clear();
        ClearBodyDiffAttributes();
        BodyDiffReleaseAttribDefs();
        BodyDiffHostTest::TearDown();
    }

    // A pair set up as box clashing sets it up.
    FaceDiff& Pair(IFace* a, IFace* b, bool tolerant = false) {
        // Defining again on later calls is harmless, because an existing definition is reused.
        BodyDiffDefineAttribDefs(MOD_FACE(a).entity().host_entity(), "BodyDiff");
        const MOD_FACE f1(a), f2(b);
        // The class is read from the first face and used for both, so a caller must pass two faces
        // of one class. A cylinder and a cone qualify, both being class 1.
        const int kind = ClassOf(a);
        auto* pair = tolerant ? new FaceDiffTol(f1, f2) : new FaceDiff(f1, f2);
        // The fixture takes ownership at once. The vector may grow later, but it moves only the
        // smart pointers, so references handed out earlier stay valid.
        m_pairs.emplace_back(pair);
        pair->SetSurfaceKind(unsigned(kind));
        pair->SetBox1(f1.box());
        MILBox box2 = f2.box();
        // Only the second box is enlarged, so the tolerance enters once for the pair and not once
        // for each face.
        box2.Enlarge(GetBDiffOptions().GetTolerance());
        pair->SetBox2(box2);
        for (int side = 0; side < 2; ++side) {
            const MOD_FACE f = side == 0 ? f1 : f2;
            // The last argument is true for a face whose host surface is a spline, even when its
            // class says plane or cylinder, so its values come from recognition and not from the
            // host surface's own kind.
            m_records.emplace_back(BDiffReadSurfParams(f, kind, f.surface().kind() == 4));
            // The pair stores the raw pointer. The record itself stays where it is while m_records
            // grows, and it lives until TearDown.
            side == 0 ? pair->SetSurfParams1(m_records.back().get()) : pair->SetSurfParams2(m_records.back().get());
        }
        return *pair;
    }
    // A surface of kind 4 gets the face's own kind, which can be a simpler one if the spline is
    // recognised: a flat spline face has surface kind 4 and class 0. Other kinds are taken as they
    // are.
    static int ClassOf(IFace* face) {
        const int kind = MOD_FACE(face).surface().kind();
        return kind == 4 ? MOD_FACE(face).kind() : kind;
    }
    // The face of a shape whose box is flat at the height z.
    IFace* FlatAt(const HsBrepShape& shape, double z) {
        for (IFace* face : FacesOf(shape)) {
            double b[6] = {};
            face->IGetBox(b);
            // Entries 2 and 5 are the box's low and high z. Both must be at z, which rules out
            // side faces that merely touch that height.
            if (std::fabs(b[2] - z) < 1e-9 && std::fabs(b[5] - z) < 1e-9) return face;
        }
        // Null means that no face is flat there, which callers in the table tests check before
        // use.
        return nullptr;
    }
    // The first face of the class wins, so asking a cylinder for class 1 gives its curved side and
    // passes over the flat caps.
    IFace* OfKind(const HsBrepShape& shape, int kind) {
        for (IFace* face : FacesOf(shape))
            if (ClassOf(face) == kind) return face;
        return nullptr;
    }
    static HsBrepShape Moved(const HsBrepShape& shape, const gp_Vec& by) {
        gp_Trsf t;
        t.SetTranslation(by);
        // The true asks for copied geometry, so the moved shape shares no surfaces with the
        // original.
        return {BRepBuilderAPI_Transform(shape.shape, t, true).Shape(), {}};
    }

    // Declared as FaceDiff but also holding the tolerant kind, so deletion goes through the base
    // class.
    std::vector<std::unique_ptr<FaceDiff>> m_pairs;
    std::vector<std::unique_ptr<BDiffSurfParams>> m_records;
};

// Each pair is put through the surface test alone, so agreement here says nothing about the faces
// overlapping. That is why parallel planes at two heights agree: only their direction counts at
// this step.
TEST_F(FaceDiffs, SurfaceTestByKind) {
    using namespace HsBrepFixtures;
    struct Case {
        const char* what;
        IFace* a;
        IFace* b;
        bool same;
    };
    // The two cones narrow by (0.03 - 0.01) / 0.04 = 0.5 and (0.04 - 0.02) / 0.04 = 0.5, so they
    // share a half-angle although no radius is equal. For cylinders a radius off by 0.001 is
    // already too much, and a torus must also sit at the same place.
    const Case cases[] = {
        {"parallel planes at two heights", FlatAt(Box(), kBoxZ), FlatAt(Box(kBoxX, kBoxY, 0.07), 0.07), true},
        {"cylinder and cone on one axis", OfKind(Cylinder(), 1), OfKind(Cone(), 1), false},
        {"cones of one half-angle, radii differ at the root", OfKind(Cone(0.03, 0.01, 0.04), 1),
         OfKind(Cone(0.04, 0.02, 0.04), 1), true},
        {"cylinders of other radii", OfKind(Cylinder(0.02), 1), OfKind(Cylinder(0.021), 1), false},
        {"one sphere", OfKind(Sphere(), 2), OfKind(Sphere(), 2), true},
        {"spheres of other radii", OfKind(Sphere(), 2), OfKind(Sphere(0.026), 2), false},
        {"one torus", OfKind(Torus(), 3), OfKind(Torus(), 3), true},
        {"tori apart along their axis", OfKind(Torus(), 3), OfKind(Moved(Torus(), gp_Vec(0, 0, 1e-3)), 3), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.a, nullptr);
        ASSERT_NE(c.b, nullptr);
        // With true the direction of the face normals counts as well as the surface.
        EXPECT_EQ(Pair(c.a, c.b).CompareByKind(true), c.same);
    }
}

TEST_F(FaceDiffs, OppositeSurfaceNormalsWithOppositeSensesAgree) {
    // A face on a plane whose normal points down, run against it or with it.
    auto downward = [](bool reversed) {
        // With the normal pointing down and x kept, the plane's second axis points to -y. The
        // range -1 to 0 along it therefore covers y from 0 to 1, the same unit square as the sheet
        // it is compared with.
        TopoDS_Shape face = BRepBuilderAPI_MakeFace(gp_Pln(gp_Ax3(gp_Pnt(0, 0, 0), gp_Dir(0, 0, -1), gp_Dir(1, 0, 0))),
                                                    0.0, 1.0, -1.0, 0.0)
                                .Face();
        // Reversing changes the face's sense only; the plane below it still has its normal
        // pointing down.
        if (reversed) face.Reverse();
        return HsBrepShape{face, {}};
    };
    IFace* up = FacesOf(RectangleSheet(0, 0, 1, 1))[0];
    FaceDiff& against = Pair(up, FacesOf(downward(true))[0]);
    EXPECT_TRUE(against.CompareByKind(true)) << "both face normals point up";
    FaceDiff& with = Pair(up, FacesOf(downward(false))[0]);
    EXPECT_FALSE(with.CompareByKind(true)) << "the face normals oppose";
    // With false the senses are ignored, which separates a wrong surface from a wrong direction.
    EXPECT_TRUE(with.CompareByKind(false)) << "one plane all the same";
}

TEST_F(FaceDiffs, CurvedFacesAgreeWhenOutwardFlagAndSenseTogetherTurnTheirNormalsAlike) {
    using namespace HsBrepFixtures;
    // Faces run with surfaces whose normals point at the axis or centre (a left-handed
    // frame), so that their face normals point inwards as a hole's and a hollow's do.
    auto inwards = [](const Handle(Geom_Surface)& surface, double v0, double v1) {
        return HsBrepShape{BRepBuilderAPI_MakeFace(surface, 0.0, 2 * M_PI, v0, v1, 1e-7).Face(), {}};
    };
    gp_Ax3 holeAxis(gp_Pnt(kBoxX / 2, kBoxY / 2, 0), gp::DZ(), gp::DX());
    // Turning y alone makes the frame left-handed, which flips the surface normal of a cylinder or
    // sphere from outward to inward and leaves the points where they were.
    holeAxis.YReverse();
    gp_Ax3 centre(gp::Origin(), gp::DZ(), gp::DX());
    centre.YReverse();
    // The shaft is placed on the hole's axis with the hole's radius and height, so the two
    // surfaces coincide and only the side the material lies on tells them apart.
    IFace* shaft = OfKind(Moved(Cylinder(kHoleRadius, kBoxZ), gp_Vec(kBoxX / 2, kBoxY / 2, 0)), 1);
    IFace* hole = OfKind(BoxWithHole(), 1);
    IFace* holeInwards = OfKind(inwards(new Geom_CylindricalSurface(holeAxis, kHoleRadius), 0, kBoxZ), 1);
    IFace* sphere = OfKind(Sphere(), 2);
    // A block whose top has a half-sphere pocket of Sphere()'s radius about the origin.
    const TopoDS_Shape block = BRepPrimAPI_MakeBox(gp_Pnt(-0.05, -0.05, -0.05), 0.1, 0.1, 0.05).Shape();
    IFace* hollow = OfKind({BRepAlgoAPI_Cut(block, Sphere().shape).Shape(), {}}, 2);
    // This is a whole sphere against a half pocket. That does not matter, since the surface test
    // ignores how far a face extends.
    IFace* hollowInwards = OfKind(inwards(new Geom_SphericalSurface(centre, 0.025), -M_PI / 2, M_PI / 2), 2);
    struct Case {
        const char* what;
        IFace* a;
        IFace* b;
        bool alike;
    };
    // A shaft's normals point away from the axis and a hole's point towards it, whichever way its
    // surface faces. Two faces are alike just when these final directions agree, so neither the
    // surface's orientation nor the face's sense can be judged alone.
    const Case cases[] = {
        {"shaft against hole", shaft, hole, false},
        {"hole against a hole on an inward-facing surface", hole, holeInwards, true},
        {"shaft against a hole on an inward-facing surface", shaft, holeInwards, false},
        {"sphere against hollow", sphere, hollow, false},
        {"hollow against a hollow on an inward-facing surface", hollow, hollowInwards, true},
        {"sphere against a hollow on an inward-facing surface", sphere, hollowInwards, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.a, nullptr);
        ASSERT_NE(c.b, nullptr);
        FaceDiff& pair = Pair(c.a, c.b);
        EXPECT_EQ(pair.CompareByKind(true), c.alike);
        // Each pair lies on one and the same surface, so a false above can only come from the
        // normals.
        EXPECT_TRUE(pair.CompareByKind(false)) << "one surface all the same";
    }
}

TEST_F(FaceDiffs, EqualBSurfaceDefinitionsAgreeWithoutSampling) {
    using namespace HsBrepFixtures;
    // The explorer's first face of the cylinder is the one converted to a spline, here and for the
    // wider cylinder below.
    const TopoDS_Face side = TopoDS::Face(TopExp_Explorer(Cylinder().shape, TopAbs_FACE).Current());
    IFace* a = FacesOf({BSplineCopy(side), {}})[0];
    IFace* b = FacesOf({BSplineCopy(side), {}})[0];
    // The two copies are converted separately, so they are equal in value and not one shared
    // object.
    EXPECT_TRUE(Pair(a, b).CompareBSurfaces());
    const TopoDS_Face wider = TopoDS::Face(TopExp_Explorer(Cylinder(0.03).shape, TopAbs_FACE).Current());
    // The cylinder of radius 0.03 gives other poles, which is enough for a false.
    EXPECT_FALSE(Pair(a, FacesOf({BSplineCopy(wider), {}})[0]).CompareBSurfaces());
}

TEST_F(FaceDiffs, OtherSurfacesAgreeOnlyThroughSamples) {
    using namespace HsBrepFixtures;
    auto first = [](const HsBrepShape& shape) {
        return TopoDS::Face(TopExp_Explorer(shape.shape, TopAbs_FACE).Current());
    };
    const TopoDS_Face spline = BSplineCopy(first(ExtrudedFace()));
    // The same surface with one knot more: another definition of the same points.
    Handle(Geom_BSplineSurface) refined =
        Handle(Geom_BSplineSurface)::DownCast(BRep_Tool::Surface(spline)->Copy());
    double u0, u1, v0, v1;
    refined->Bounds(u0, u1, v0, v1);
    // Inserting a knot, here 37 percent along the u range, adds a knot and poles but moves no
    // point of the surface. The definitions then differ while the geometry is identical, which is
    // the case that only sampling can settle.
    refined->InsertUKnot(u0 + 0.37 * (u1 - u0), 1, 1e-12);
    // The rebuilt face is given the original's orientation; otherwise the normals could oppose and
    // spoil a test that is about points.
    const TopoDS_Face same =
        TopoDS::Face(BRepBuilderAPI_MakeFace(refined, u0, u1, v0, v1, 1e-7).Face().Oriented(spline.Orientation()));
    const TopoDS_Face other = BSplineCopy(first(RevolvedFace()));
    struct Case {
        const char* what;
        TopoDS_Face face;
        bool boxUnreadable, same;
    };
    const Case cases[] = {
        {"one surface, two definitions", same, false, true},
        {"one surface, no parameter box to sample", same, true, false},
        {"unrelated surfaces", other, false, false},
        {"unrelated surfaces, no parameter box to sample", other, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FaceDiff& pair = Pair(FacesOf({spline, {}})[0], FacesOf({c.face, {}})[0]);
        // This must fail first, so that the answer below comes from the samples and not from equal
        // definitions.
        ASSERT_FALSE(pair.CompareBSurfaces());
        // From here on every read of a parameter box fails, which leaves no grid to sample. The
        // expected answer is then false even for the same surface: without samples nothing is
        // taken as equal. Arming it only now keeps the set-up of the pair out of it.
        if (c.boxUnreadable) HsFaults::Instance().ArmFrom("IFace::IGetUVBounds", 1);
        EXPECT_EQ(pair.CompareOtherSurfaces(true), c.same);
        // The armed failure lasts until it is cleared and would reach the next case.
        HsFaults::Instance().Clear();
    }
}

// A face whose parameters lie so far from zero that a quarter of one range is lost in
// them: the sample grid's walk along that parameter ends after its first step instead of
// spinning, and the samples it has still decide. The comparisons run in a child process
// under a time and a memory limit, so that a walk that spins fails the test instead of
// holding the run and filling the machine's memory.
TEST_F(FaceDiffs, AGridStepLostInTheParameterEndsTheSampleWalk) {
    // One range is [1e17, 1e17 + 16], one unit in the last place there, on a plane whose
    // origin lies as far away, so that the face itself is 16 by 1 near the origin.
    const double far = 1e17;
    // Doubles near 1e17 are 16 apart, so a step of 4 is less than half the gap and rounds back to
    // the start. The test has no point unless this holds.
    ASSERT_EQ(far + 16 / 4.0, far);
    struct Case {
        const char* lost;
        gp_Pnt origin;
        double u0, u1, v0, v1, x1, y1;
    };
    // The plane's origin is shifted by the same 1e17 the other way, so a u from 1e17 to 1e17 + 16
    // lands at x from 0 to 16. The second case does the same with v and y.
    const Case cases[] = {{"u", gp_Pnt(-far, 0, 0), far, far + 16, 0, 1, 16, 1},
                          {"v", gp_Pnt(0, -far, 0), 0, 1, far, far + 16, 1, 16}};
    // The face against a sheet of the same plane and one 1 mm above it (the face is the
    // one sampled: it is the second, and the flat boxes are equal); the answers and how
    // many samples were asked about.
    auto run = [&](const Case& c) {
        const gp_Pln plane(gp_Ax3(c.origin, gp::DZ(), gp::DX()));
        IFace* sampled = FacesOf({BRepBuilderAPI_MakeFace(plane, c.u0, c.u1, c.v0, c.v1).Face(), {}})[0];
        std::string text = std::string(c.lost) + " lost:";
        for (const double z : {0.0, 1e-3}) {
            IFace* other = FlatAt(RectangleSheet(0, 0, c.x1, c.y1, z), z);
            // Clearing also sets the call counts back to zero, so each answer reports only its own
            // samples.
            HsFaults::Instance().Clear();
            const bool agree = Pair(other, sampled).CompareOtherSurfaces(true);
            // With one direction down to a single step, four samples remain. On the same plane all
            // four are asked about before the answer is yes; 1 mm above, the first one already
            // settles it.
            text += std::string(z == 0 ? " same " : ", above ") + std::to_string(agree) + " in " +
                    std::to_string(HsFaults::Instance().CallCount("ISurface::IGetClosestPointOn"));
        }
        return text;
    };
    // The child prints both answers and leaves through _Exit, skipping cleanup. A walk without end
    // would hit the time limit or the 256 MiB limit, and the wrong exit code would fail the test.
    EXPECT_EXIT(
        {
            LimitThisProcess(10, 256 << 20);
            std::fputs((run(cases[0]) + "; " + run(cases[1]) + "\n").c_str(), stderr);
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "u lost: same 1 in 4, above 0 in 1; v lost: same 1 in 4, above 0 in 1");
}

// The pairs that count as resolved are those with status 0, equal, and 3, changed. Status 2, for
// faces apart, and 4, for faces that only share an edge, leave a pair unresolved.
TEST_F(FaceDiffs, InteractionAndStatus) {
    using namespace HsBrepFixtures;
    struct Case {
        const char* what;
        IFace* a;
        IFace* b;
        unsigned interaction, status;
        bool resolved;
    };
    // Interaction and status are separate answers. The rectangles sharing an edge and the nested
    // ones both have interaction 0, yet their statuses are 4 and 3, so the interaction alone does
    // not decide the outcome.
    const Case cases[] = {
        {"identical planar faces", FlatAt(Box(), kBoxZ), FlatAt(Box(), kBoxZ), 0, 0, true},
        {"the same rectangle with a hole added", FlatAt(Box(), kBoxZ), FlatAt(BoxWithHole(), kBoxZ), 3, 3, true},
        {"coplanar rectangles sharing an edge", FlatAt(RectangleSheet(0, 0, 1, 1), 0),
         FlatAt(RectangleSheet(1, 0, 2, 1), 0), 0, 4, false},
        {"coplanar rectangles apart", FlatAt(RectangleSheet(0, 0, 1, 1), 0), FlatAt(RectangleSheet(3, 0, 4, 1), 0),
         2, 2, false},
        {"a small rectangle inside a large one", FlatAt(RectangleSheet(0, 0, 1, 1), 0),
         FlatAt(RectangleSheet(0.25, 0.25, 0.75, 0.75), 0), 0, 3, true},
        {"whole spheres", OfKind(Sphere(), 2), OfKind(Sphere(), 2), 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FaceDiff& pair = Pair(c.a, c.b);
        // All the cases lie on a common surface, so the status comes from the boundaries and the
        // overlap.
        ASSERT_TRUE(pair.CompareByKind(true));
        pair.ClassifyInteraction();
        EXPECT_EQ(pair.DecideStatus(), c.status);
        EXPECT_EQ(pair.GetInteractionType(), c.interaction);
        EXPECT_EQ(pair.IsResolved(), c.resolved);
        // Records left on edges can decide a later pair, so they are taken off between cases.
        ClearBodyDiffAttributes();
    }
}

TEST_F(FaceDiffs, EqualLoopsRecordTheirEdgesAndMarkTheFacesAround) {
    using namespace HsBrepFixtures;
    // The bodies are kept in hand because the marks are counted over all faces of each body, not
    // only over the pair.
    IBody2* one = Body(Box());
    IBody2* two = Body(Box());
    auto top = [](IBody2* body) {
        // This does what FlatAt does, but on a body that already exists; FlatAt starts from a
        // shape, and its face could belong to another body.
        for (IFace* face : Faces(body)) {
            double b[6] = {};
            face->IGetBox(b);
            if (std::fabs(b[2] - kBoxZ) < 1e-9 && std::fabs(b[5] - kBoxZ) < 1e-9) return face;
        }
        return static_cast<IFace*>(nullptr);
    };
    FaceDiff& pair = Pair(top(one), top(two));
    pair.ClassifyInteraction();
    ASSERT_EQ(pair.DecideStatus(), 0u);
    MDLEntityList edges;
    MOD_FACE(top(one)).edges(edges);
    ASSERT_EQ(edges.GetCount(), 4);
    for (int i = 0; i < edges.GetCount(); ++i) {
        EDGEDIFF_ATTRIBUTE* a = EDGEDIFF_ATTRIBUTE::Find(MOD_EDGE(static_cast<IEdge*>(edges.GetAt(i))));
        ASSERT_NE(a, nullptr);
        ASSERT_EQ(a->GetRecordCount(), 1);
        // A record of kind 0 stands for two edges found the same.
        EXPECT_EQ(a->GetRecord(0)->GetKind(), 0u);
    }
    int marked = 0;
    for (IBody2* body : {one, two})
        for (IFace* face : Faces(body))
            marked += EDGE_RESOLVED_ATTRIBUTE::Find(MOD_FACE(face)) != nullptr;
    // Each body has its top and the four sides next to the top's edges marked, 5 of 6 faces. The
    // bottom shares no edge with the top and stays unmarked.
    EXPECT_EQ(marked, 10) << "both tops and their four sides each";

    // A later pair of the same faces is decided by the records and records nothing new.
    FaceDiff& again = Pair(top(one), top(two));
    again.ClassifyInteraction();
    EXPECT_EQ(again.DecideStatus(), 0u);
    // The pair is decided because the edges carry records from the first pair, which stays
    // attached to the test's data on purpose: no clearing happens in between.
    EXPECT_TRUE(again.IsDecided());
    for (int i = 0; i < edges.GetCount(); ++i)
        EXPECT_EQ(EDGEDIFF_ATTRIBUTE::Find(MOD_EDGE(static_cast<IEdge*>(edges.GetAt(i))))->GetRecordCount(), 1);
}

TEST_F(FaceDiffs, AreasAreAskedOnlyWhileTheAreaTestIsOn) {
    // Overlapping in part: no shared edge, neither covers the other. The overlap
    // (0.7 x 0.3) is 0.54 of the smaller face (1.3 x 0.3).
    IFace* a = FlatAt(RectangleSheet(0, 0, 1, 1), 0);
    IFace* b = FlatAt(RectangleSheet(0.3, 0.3, 1.6, 0.6), 0);
    struct Case {
        double ratio;
        unsigned status;
        bool areasAsked;
    };
    // A ratio below zero turns the area test off, so the faces stay unpaired with status 2 and no
    // area is read. At 0.0 and 0.5 the share of 0.54 is enough for status 3. At 0.6 it is too
    // small, so the status is 2 again, but this time the areas were asked for.
    for (const Case& c : {Case{-1.0, 2, false}, Case{0.0, 3, true}, Case{0.5, 3, true}, Case{0.6, 2, true}}) {
        SCOPED_TRACE(c.ratio);
        GetBDiffOptions().SetAreaRatio(c.ratio);
        HsFaults::Instance().Clear();
        FaceDiff& pair = Pair(a, b);
        pair.ClassifyInteraction();
        EXPECT_EQ(pair.DecideStatus(), c.status);
        // Reading areas is what the test wants to avoid when the option is off, so the host calls
        // are counted and not just the outcome.
        EXPECT_EQ(HsFaults::Instance().CallCount("IFace::GetArea") > 0, c.areasAsked);
        ClearBodyDiffAttributes();
    }
}

TEST_F(FaceDiffs, TolerantStartSearchWalksNoFurtherThanTheLoopsCoedgeCount) {
    IFace* a = FlatAt(RectangleSheet(0, 0, 1, 1), 0);
    IFace* b = FlatAt(RectangleSheet(0, 0, 1, 1), 0);
    // The true gives the tolerant kind of pair, whose search for a starting coedge is the one
    // under test.
    FaceDiff& pair = Pair(a, b, true);
    const MOD_LOOP l1 = MOD_FACE(a).outer_loop(), l2 = MOD_FACE(b).outer_loop();
    MOD_VERTEX v1, v2;
    MOD_COEDGE c1, c2;
    EXPECT_TRUE(pair.FindStartCoEdges(l1, l2, v1, v2, c1, c2));
    EXPECT_FALSE(c1.is_null() || c2.is_null());
    // The walk follows the successors only as far as the count reaches: an unreadable
    // count is no coedge at all.
    HsFaults::Instance().ArmFrom("ILoop::GetEdgeCount", 1);
    // Fresh coedges are used because c1 and c2 are already filled by the successful search and
    // could not show that nothing was written.
    MOD_COEDGE d1, d2;
    EXPECT_FALSE(pair.FindStartCoEdges(l1, l2, v1, v2, d1, d2));
    EXPECT_TRUE(d1.is_null() && d2.is_null());
    HsFaults::Instance().Clear();
}

TEST_F(FaceDiffs, TolerantStartSearchFollowsTheLoopToTheMatchingCorner) {
    // The same square, its loop starting at the opposite corner.
    IFace* a = FlatAt(RectangleSheet(0, 0, 1, 1), 0);
    // The polygon runs counterclockwise from (1, 1), so it has the same four corners and the same
    // direction as the other sheet, but another first coedge.
    const HsBrepShape turned{
        BRepBuilderAPI_MakeFace(gp_Pln(gp::Origin(), gp::DZ()),
                                BRepBuilderAPI_MakePolygon(gp_Pnt(1, 1, 0), gp_Pnt(0, 1, 0), gp_Pnt(0, 0, 0),
                                                           gp_Pnt(1, 0, 0), true)
                                    .Wire())
            .Face(),
        {}};
    IFace* b = FacesOf(turned)[0];
    const MOD_LOOP l1 = MOD_FACE(a).outer_loop(), l2 = MOD_FACE(b).outer_loop();
    // If the host happened to start both loops at one corner, the search would succeed without
    // walking and prove nothing.
    ASSERT_FALSE(l1.first_coedge().start_position().IsNear(l2.first_coedge().start_position(), 1e-9));
    FaceDiff& pair = Pair(a, b, true);
    MOD_VERTEX v1, v2;
    MOD_COEDGE c1, c2;
    ASSERT_TRUE(pair.FindStartCoEdges(l1, l2, v1, v2, c1, c2));
    // The search holds on to loop 1's first coedge and walks only along loop 2 until both ends
    // agree.
    EXPECT_EQ(c1.host_coedge(), l1.first_coedge().host_coedge());
    ASSERT_FALSE(c2.is_null());
    EXPECT_NE(c2.host_coedge(), l2.first_coedge().host_coedge());
    EXPECT_TRUE(c2.start_position().IsNear(c1.start_position(), 1e-9));
    EXPECT_TRUE(c2.end_position().IsNear(c1.end_position(), 1e-9));
    // A start pair is only a proposal; the comparison still has to go round both loops from there.
    EXPECT_TRUE(pair.CompareLoops(l1, l2)) << "the walk from that pair confirms every coedge";
}

TEST_F(FaceDiffs, TolerantEdgePairingOfAChangedPair) {
    // A 4 x 3 plate with a unit square hole at (x0, 1), every edge straight but on a
    // B-spline (host kind 4) or a Bezier curve (host kind 5).
    enum class Straight { BSpline, Bezier };
    // The two plates differ only in x0, so the outer edges are twins and any other difference
    // comes from the holes.
    auto plate = [](double x0, Straight kind) {
        auto edge = [kind](const gp_Pnt& p, const gp_Pnt& q) {
            if (kind == Straight::BSpline) return HsBrepFixtures::BSplineCopy(BRepBuilderAPI_MakeEdge(p, q).Edge());
            // A Bezier curve with just two poles is the straight segment between them, so the edge
            // is a line in shape but not in kind.
            TColgp_Array1OfPnt poles(1, 2);
            poles(1) = p;
            poles(2) = q;
            return BRepBuilderAPI_MakeEdge(Handle(Geom_BezierCurve)(new Geom_BezierCurve(poles))).Edge();
        };
        auto loop = [&edge](double x, double y, double w, double h) {
            // The corners run counterclockwise, and the remainder by 4 joins the last one back to
            // the first.
            const gp_Pnt c[4] = {{x, y, 0}, {x + w, y, 0}, {x + w, y + h, 0}, {x, y + h, 0}};
            BRepBuilderAPI_MakeWire wire;
            for (int i = 0; i < 4; ++i)
                wire.Add(edge(c[i], c[(i + 1) % 4]));
            return wire.Wire();
        };
        BRepBuilderAPI_MakeFace face(gp_Pln(gp::Origin(), gp::DZ()), loop(0, 0, 4, 3));
        // The hole's wire is reversed because an inner loop must run against the outer one to
        // bound the material.
        face.Add(TopoDS::Wire(loop(x0, 1, 1, 1).Reversed()));
        return HsBrepShape{face.Face(), {}};
    };
    // The kinds of the records on the edges of face 1's outer or inner loops, sorted.
    auto recorded = [](IFace* face, bool inner) {
        MDLEntityList outer, inners;
        MOD_FACE(face).outer_and_inner_coedges(outer, inners);
        const MDLEntityList& coedges = inner ? inners : outer;
        std::string kinds;
        for (int i = 0; i < coedges.GetCount(); ++i) {
            const MOD_EDGE e = MOD_COEDGE(static_cast<ICoEdge*>(coedges.GetAt(i))).edge();
            // An edge without records adds nothing to the text, so an empty answer means that no
            // inner edge was paired.
            if (EDGEDIFF_ATTRIBUTE* a = EDGEDIFF_ATTRIBUTE::Find(e))
                for (int k = 0; k < a->GetRecordCount(); ++k)
                    kinds += std::to_string(a->GetRecord(k)->GetKind());
        }
        // Sorting makes the text independent of where the host starts a loop.
        std::sort(kinds.begin(), kinds.end());
        return kinds;
    };
    // Holes side by side: hole 1's right side is hole 2's left side, run the other
    // way; their top sides and bottom sides are collinear and meet at one end. As
    // lines all three pairs are partly the same; by midpoints only the shared side
    // would be, as the same.
    struct Case {
        const char* what;
        Straight kind;
        bool tolerant;
        // The expected text has one digit for each record: 111 is three records of kind 1, partly
        // the same. Hole 1 spans x from 1 to 2 and hole 2 from 2 to 3, so hole 1's left side, at x
        // = 1, has no partner and there is no fourth record.
        const char* inner;
    };
    const Case cases[] = {
        {"B-splines, plain pair", Straight::BSpline, false, "111"},
        {"B-splines, tolerant pair: recognised as lines", Straight::BSpline, true, "111"},
        {"Bezier curves, plain pair: recognised as lines", Straight::Bezier, false, "111"},
        {"Bezier curves, tolerant pair: inner edges of that kind are not compared", Straight::Bezier, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IFace* a = FacesOf(plate(1, c.kind))[0];
        IFace* b = FacesOf(plate(2, c.kind))[0];
        FaceDiff& pair = Pair(a, b, c.tolerant);
        // PairChangedEdges works on a changed pair, so the status is set by hand and the boundary
        // comparison, which would add records of its own, is left out.
        pair.SetStatus(3);
        EXPECT_TRUE(pair.PairChangedEdges());
        EXPECT_EQ(recorded(a, false), "0000") << "each outer edge the same as its twin";
        EXPECT_EQ(recorded(a, true), c.inner);
        ClearBodyDiffAttributes();
    }
}

TEST_F(FaceDiffs, LoopBoxSamplesEachCoedgeEveryTenthOfAUnitWithinBounds) {
    // At least 16 samples a coedge, and no more than 256 however long its edge.
    struct Case {
        double side;
        int samples; // per coedge
    };
    // A side of 1.0 would give 10 samples and is raised to 16. A side of 3.05 gives 30.5, cut to
    // 30, and a side of 100 would give 1000 and is held at 256.
    for (const Case& c : {Case{1.0, 16}, Case{3.05, 30}, Case{100.0, 256}}) {
        SCOPED_TRACE(c.side);
        IFace* face = FlatAt(RectangleSheet(0, 0, c.side, c.side), 0);
        // The loop box needs only one face, so the face is paired with itself.
        FaceDiff& pair = Pair(face, face);
        HsFaults::Instance().Clear();
        MILBox box;
        ASSERT_TRUE(pair.ComputeLoopBox(MOD_FACE(face), box));
        // Every one of the square's four coedges is sampled separately, so the side of 3.05 costs
        // 4 x 30 = 120 evaluations.
        EXPECT_EQ(HsFaults::Instance().CallCount("ICoEdge::IEvaluate"), 4 * c.samples);
        EXPECT_NEAR(box.XRange().Low(), 0.0, 1e-9);
        EXPECT_NEAR(box.XRange().High(), c.side, 1e-9);
        EXPECT_NEAR(box.YRange().High(), c.side, 1e-9);
    }
}

TEST_F(FaceDiffs, TolerantPairNeverFindsSingleEdgeLoopsEqual) {
    using namespace HsBrepFixtures;
    IFace* a = FlatAt(BoxWithHole(), kBoxZ);
    IFace* b = FlatAt(BoxWithHole(), kBoxZ);
    FaceDiff& plain = Pair(a, b);
    // The hole's loop is a single circular edge. The plain pair compares it and finds the faces
    // equal.
    plain.ClassifyInteraction();
    EXPECT_EQ(plain.DecideStatus(), 0u);
    // Without this the tolerant pair would meet the records of the plain one and could be decided
    // by them instead of by its own comparison.
    ClearBodyDiffAttributes();
    FaceDiff& tolerant = Pair(a, b, true);
    tolerant.ClassifyInteraction();
    EXPECT_FALSE(tolerant.BoundariesEqual());
    // The faces are identical, yet the tolerant pair ends as changed, because one loop that is not
    // found equal is enough to deny equal boundaries.
    EXPECT_EQ(tolerant.DecideStatus(), 3u) << "the corners still overlap";
}

// The test drops a pair only when both things hold: the faces share an edge and neither covers the
// other. Nested faces fail the second condition and faces apart fail the first, so both are kept,
// even though faces apart have nothing in common.
TEST_F(FaceDiffs, KeepTestDropsFacesMeetingAlongAnEdgeUnlessOneCoversTheOther) {
    IFace* square = FlatAt(RectangleSheet(0, 0, 1, 1), 0);
    EXPECT_FALSE(Pair(square, FlatAt(RectangleSheet(1, 0, 2, 1), 0)).KeepAmbiguousPair());
    EXPECT_TRUE(Pair(square, FlatAt(RectangleSheet(0.25, 0.25, 0.75, 0.75), 0)).KeepAmbiguousPair());
    EXPECT_TRUE(Pair(square, FlatAt(RectangleSheet(3, 0, 4, 1), 0)).KeepAmbiguousPair()) << "no shared edge";
}

TEST_F(FaceDiffs, NeighboursSettledOnlyWhenEveryFaceAroundIsPaired) {
    using namespace HsBrepFixtures;
    const std::vector<IFace*> a = FacesOf(Box()), b = FacesOf(Box());
    std::vector<FaceDiff*> pairs;
    // Both boxes list their faces in the same order, so equal indexes are twins. Pair 0 is the
    // changed one whose surroundings are asked about, and the rest start as equal.
    for (size_t i = 0; i < a.size(); ++i) {
        pairs.push_back(&Pair(a[i], b[i]));
        pairs.back()->SetStatus(i == 0 ? 3 : 0);
        // A neighbour's pair is found through the attribute on the neighbouring face, so every
        // pair must be attached first.
        pairs.back()->AttachToFaces();
    }
    EXPECT_TRUE(pairs[0]->NeighboursSettled());
    EXPECT_FALSE(pairs[0]->EdgeCountsDiffer());
    // Face 2 is next to face 0. Status 0 or 3 on a neighbour's pair counts as settled and 4 does
    // not, so this one pair turns the answer.
    pairs[2]->SetStatus(4);
    EXPECT_FALSE(pairs[0]->NeighboursSettled()) << "a neighbour's pair is neither equal nor changed";
    // The status goes back to 0 so that the next false can only come from the missing pair.
    pairs[2]->SetStatus(0);
    pairs[2]->DetachFromFaces();
    EXPECT_FALSE(pairs[0]->NeighboursSettled()) << "a neighbour in no pair";
}

TEST_F(FaceDiffs, EdgesByCurveKind) {
    // Each edge becomes a body of its own with no face around it, since these tests read nothing
    // but the curve.
    auto edge = [this](const TopoDS_Edge& e) {
        IBody2* body = Body(HsBrepShape{e, {}});
        return MOD_EDGE(static_cast<IEdge*>(HsBrepBodyOf(body)->Edges()[0]));
    };
    const gp_Ax2 up(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), down(gp_Pnt(0, 0, 0), gp_Dir(0, 0, -1));
    BodyDiffDefineAttribDefs(nullptr, "BodyDiff");
    // Turning the axis round leaves the same circle in space, so the direction must not matter.
    EXPECT_TRUE(FaceDiff::CirclesCoincide(edge(BRepBuilderAPI_MakeEdge(gp_Circ(up, 1.0))),
                                          edge(BRepBuilderAPI_MakeEdge(gp_Circ(down, 1.0)))))
        << "opposite axes";
    // Centre and axis are equal here and only the radius differs, by 0.001.
    EXPECT_FALSE(FaceDiff::CirclesCoincide(edge(BRepBuilderAPI_MakeEdge(gp_Circ(up, 1.0))),
                                           edge(BRepBuilderAPI_MakeEdge(gp_Circ(up, 1.001)))));
    EXPECT_TRUE(FaceDiff::EllipsesCoincide(edge(BRepBuilderAPI_MakeEdge(gp_Elips(up, 2.0, 1.0))),
                                           edge(BRepBuilderAPI_MakeEdge(gp_Elips(up, 2.0, 1.0)))));
    EXPECT_FALSE(FaceDiff::EllipsesCoincide(edge(BRepBuilderAPI_MakeEdge(gp_Elips(up, 2.0, 1.0))),
                                            edge(BRepBuilderAPI_MakeEdge(gp_Elips(up, 2.0, 1.1)))))
        << "second radius differs";
    // The segments run from 0 to 1 and from 3 to 2 along x and do not even touch, so it is the
    // endless lines that are compared, not the extents.
    EXPECT_TRUE(FaceDiff::LinesCoincide(edge(BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(1, 0, 0))),
                                        edge(BRepBuilderAPI_MakeEdge(gp_Pnt(3, 0, 0), gp_Pnt(2, 0, 0)))))
        << "one line, run either way";
    EXPECT_FALSE(FaceDiff::LinesCoincide(edge(BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(1, 0, 0))),
                                         edge(BRepBuilderAPI_MakeEdge(gp_Pnt(0, 1, 0), gp_Pnt(1, 1, 0)))))
        << "parallel lines apart";
    // An edge of another kind is answered with false, so callers need not sort the edges first.
    EXPECT_FALSE(FaceDiff::CirclesCoincide(edge(BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(1, 0, 0))),
                                           edge(BRepBuilderAPI_MakeEdge(gp_Circ(up, 1.0)))))
        << "a line is no circle";
}

TEST_F(FaceDiffs, LoopsOfOtherCoedgeCountsNeverCompareEqual) {
    IFace* square = FlatAt(RectangleSheet(0, 0, 1, 1), 0);
    IFace* arc = FacesOf(HsBrepCompareFixtures::SquareSheet(true))[0];
    // CompareLoops works on the loops it is given, so the faces this pair was built from play no
    // part in the next check.
    FaceDiff& pair = Pair(square, FlatAt(HsBrepFixtures::Box(), 0));
    EXPECT_TRUE(pair.CompareLoops(MOD_FACE(square).outer_loop(), MOD_FACE(square).outer_loop()));
    // Four coedges against four, but one is an arc where the other has a line.
    EXPECT_FALSE(Pair(square, arc).CompareLoops(MOD_FACE(square).outer_loop(), MOD_FACE(arc).outer_loop()));
    // The triangle shares the square's edges from (0, 0) to (1, 0) and on to (1, 1), so a walk
    // from the common corner would agree twice before failing.
    const HsBrepShape triangle{BRepBuilderAPI_MakeFace(BRepBuilderAPI_MakePolygon(gp_Pnt(0, 0, 0), gp_Pnt(1, 0, 0),
                                                                                  gp_Pnt(1, 1, 0), true)
                                                           .Wire())
                                   .Face(),
                               {}};
    IFace* three = FacesOf(triangle)[0];
    EXPECT_FALSE(Pair(square, three).CompareLoops(MOD_FACE(square).outer_loop(), MOD_FACE(three).outer_loop()));
}

TEST_F(FaceDiffs, BoxClashingWithinAClassInSetTwoOrder) {
    GetBDiffOptions().SetTolerance(1e-4);
    // One large face is set against four candidates, all of them within its box except for the
    // cylinder's side, which is there to test the class filter.
    std::vector<IFace*> big = {FlatAt(RectangleSheet(0, 0, 3, 3), 0)};
    std::vector<IFace*> set2 = {FlatAt(RectangleSheet(2, 2, 2.5, 2.5), 0), OfKind(HsBrepFixtures::Cylinder(), 1),
                                FlatAt(RectangleSheet(0.5, 0.5, 1, 1), 0), FlatAt(RectangleSheet(1, 1, 2, 2), 0)};
    // These tests do not go through Pair for the pairs themselves, so they must make the
    // definitions before the comparison starts.
    BodyDiffDefineAttribDefs(MOD_FACE(big[0]).entity().host_entity(), "BodyDiff");
    BodyDiffComparison comparison(big.data(), 1, set2.data(), LONG(set2.size()));
    ASSERT_EQ(comparison.MatchFacePairs(), 3) << "the cylinder is of another class";
    // The pairs keep the order of the second set. The cylinder at index 1 is skipped, so pairs 0,
    // 1 and 2 hold candidates 0, 2 and 3.
    EXPECT_EQ(comparison.GetClashPair(0)->GetFace2().host_face(), set2[0]);
    EXPECT_EQ(comparison.GetClashPair(1)->GetFace2().host_face(), set2[2]);
    EXPECT_EQ(comparison.GetClashPair(2)->GetFace2().host_face(), set2[3]);
    comparison.FilterByGeometry();
}

TEST_F(FaceDiffs, BoxesClashWithinTwiceTheTolerance) {
    GetBDiffOptions().SetTolerance(1e-4);
    // With a tolerance of 1e-4 the limit is a gap of 2e-4: a gap of 1.5e-4 still clashes and one
    // of 2.5e-4 no longer does.
    for (const auto& [gap, clash] : std::vector<std::pair<double, bool>>{{1.5e-4, true}, {2.5e-4, false}}) {
        SCOPED_TRACE(gap);
        std::vector<IFace*> a = {FlatAt(RectangleSheet(0, 0, 1, 1), 0)};
        std::vector<IFace*> b = {FlatAt(RectangleSheet(1 + gap, 0, 2, 1), 0)};
        BodyDiffDefineAttribDefs(MOD_FACE(a[0]).entity().host_entity(), "BodyDiff");
        BodyDiffComparison comparison(a.data(), 1, b.data(), 1);
        EXPECT_EQ(comparison.MatchFacePairs(), clash ? 1 : 0);
        comparison.FilterByGeometry();
    }
}

TEST_F(FaceDiffs, SplineFaceRecognisedAsAPlaneIsClassedAsOne) {
    const TopoDS_Face top = TopoDS::Face(TopExp_Explorer(RectangleSheet(0, 0, 1, 1).shape, TopAbs_FACE).Current());
    std::vector<IFace*> a = FacesOf({HsBrepFixtures::BSplineCopy(top), {}});
    std::vector<IFace*> b = FacesOf({HsBrepFixtures::BSplineCopy(top), {}});
    BodyDiffDefineAttribDefs(MOD_FACE(a[0]).entity().host_entity(), "BodyDiff");
    // The host must really report a spline here; if it gave a plane, the class found below would
    // prove no recognition.
    ASSERT_EQ(MOD_FACE(a[0]).surface().kind(), 4);
    BodyDiffComparison comparison(a.data(), 1, b.data(), 1);
    ASSERT_EQ(comparison.MatchFacePairs(), 1);
    // The pair is filed under class 0, plane, although both host surfaces are of kind 4.
    EXPECT_EQ(comparison.GetClashPair(0)->GetSurfaceKind(), 0u);
    comparison.FilterByGeometry();
    // The pair also has to survive the geometry filter, which works with the plane values read
    // from the two splines.
    ASSERT_EQ(comparison.GetFacePairCount(), 1) << "the planes' records agree";
}

} // namespace
