// The face handle on the box's top face (z = 0.06, 0.1 x 0.08) and on faces with holes.
#include "WrapperWorld.h"

namespace {

using ::testing::ElementsAre;
// Checks the face handle against numbers known from a 0.1 x 0.08 rectangle at one height, then
// against a holed box, a torus and a sphere, whose loops and edges are the unusual cases. The
// fixture adds nothing to the shared world, so each test starts from its top face or builds a body
// of its own. Lists are prefilled before a query to show which methods return the number found and
// which return the list's new length. The last test installs a hook function and reads back what
// it was passed through a global.
constexpr double kZ = HsBrepFixtures::kBoxZ;

class FaceHandle : public WrapperTest {};

TEST_F(FaceHandle, BoxAreaBoundsAndSurfaceOfTheTopFace) {
    const MILBox box = w.face.GetBox().GetValue();
    EXPECT_TRUE(box.Low() == MILPosition(0, 0, kZ));
    EXPECT_TRUE(box.High() == MILPosition(0.1, 0.08, kZ));
    // 0.1 x 0.08 = 0.008.
    EXPECT_NEAR(w.face.GetArea().GetValue(), 0.008, 1e-12);

    double uv[4];
    ASSERT_TRUE(w.face.GetUVBounds(uv).GetValue());
    // The bounds come as low and high u, then low and high v. The plane's parameters measure
    // length, so the parameter rectangle has the same area as the face.
    EXPECT_NEAR((uv[1] - uv[0]) * (uv[3] - uv[2]), 0.008, 1e-12);

    int kind = -1;
    EXPECT_TRUE(w.face.GetSurface().GetValue().GetType(kind).GetValue());
    EXPECT_EQ(kind, MDL_SURFACE_PLANE);
    EXPECT_TRUE(w.face.GetBody().GetValue() == w.body);
    EXPECT_TRUE(w.face.GetFirstLoop().GetValue().IsExternal().GetValue());
}

TEST_F(FaceHandle, SenseSaysWhetherTheFaceRunsAgainstItsSurface) {
    MILPosition p;
    MILUnitVector normal;
    double uv[4];
    w.face.GetUVBounds(uv);
    // The centre of the bounds is evaluated to learn which way the surface's normal points, so the
    // test holds for either orientation of the plane.
    ASSERT_TRUE(w.face.GetSurface()
                    .GetValue()
                    .EvalAtUVParam((uv[0] + uv[1]) / 2, (uv[2] + uv[3]) / 2, p, normal)
                    .GetValue());
    // The top face's outward side is +z: true when the surface's normal points out.
    EXPECT_EQ(w.face.GetSense().GetValue(), normal.Z() > 0);
}

TEST_F(FaceHandle, ClosestPointLiesOnTheTrimmedFace) {
    EXPECT_TRUE(w.face.GetClosestPointOn(MILPosition(0.05, 0.04, 0.5)).GetValue() ==
                MILPosition(0.05, 0.04, kZ));
    // The unbounded plane would give x = 0.5 here; the trimmed face stops at its edge, x = 0.1.
    EXPECT_TRUE(w.face.GetClosestPointOn(MILPosition(0.5, 0.04, 0.5)).GetValue() ==
                MILPosition(0.1, 0.04, kZ));
}

TEST_F(FaceHandle, OnFaceWithinThePositionTolerance) {
    // The offsets bracket the tolerance: 5e-5 passes and 2e-4 fails. The fourth point is off by
    // 5e-5 in both x and z, about 7.1e-5 in all, and still passes.
    struct Case {
        MILPosition point;
        bool on;
    } cases[] = {
        {MILPosition(0.05, 0.04, kZ), true},         {MILPosition(0.05, 0.04, kZ + 5e-5), true},
        {MILPosition(0.05, 0.04, kZ + 2e-4), false}, {MILPosition(0.1 + 5e-5, 0.04, kZ + 5e-5), true},
        {MILPosition(0.1 + 2e-4, 0.04, kZ), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.point.X() << ", " << c.point.Z());
        const MILResult<bool> r = w.face.IsOnFace(c.point, 0);
        EXPECT_EQ(r.GetCode(), MIL_RESULT_OK);
        EXPECT_EQ(r.GetValue(), c.on);
    }
}

TEST_F(FaceHandle, BoundaryPointsCountAsOffTheFaceWhenAsked) {
    const MILPosition onEdge(0.1, 0.04, kZ), inside(0.05, 0.04, kZ);
    EXPECT_FALSE(w.face.IsOnFace(onEdge, 1).GetValue());
    // The boundary point is turned down before the closest-point query. This check has to stay
    // ahead of the calls below, since IsOnFace with 0 does make that query.
    EXPECT_EQ(HsFaults::Instance().CallCount("IFace::IGetClosestPointOn"), 0);
    EXPECT_TRUE(w.face.IsOnFace(inside, 1).GetValue());
    EXPECT_TRUE(w.face.IsOnFace(onEdge, 0).GetValue());
    EXPECT_TRUE(MdlReports().empty());
}

TEST_F(FaceHandle, NextFacesWalkTheWholeBody) {
    int n = 0;
    for (MDLFace f = w.body.GetFirstFace().GetValue(); f.IsValid(); f = f.GetNext().GetValue())
        ++n;
    EXPECT_EQ(n, 6);
    EXPECT_EQ(w.body.GetNumFaces().GetValue(), 6);
}

TEST_F(FaceHandle, LoopsAndEdgesOfAFaceWithAHole) {
    const ComPtr<IBody2> holed = NewBody(HsBrepFixtures::BoxWithHole());
    const MDLFace top = MdlFaceAtZ(MDLBody(holed.Get()), kZ);
    MDLEntityList list;
    list.Append(w.face.GetIFace());
    const MILResult<int> loops = top.GetAllLoops(list);
    // Unlike GetEdges below, GetAllLoops returns only the loops found: 2, while the list grows
    // from 1 to 3.
    EXPECT_EQ(loops.GetValue(), 2);
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_TRUE(MDLLoop(static_cast<ILoop*>(list.GetAt(1))).IsExternal().GetValue());
    EXPECT_FALSE(MDLLoop(static_cast<ILoop*>(list.GetAt(2))).IsExternal().GetValue());

    // Four sides and the circle of the hole.
    EXPECT_EQ(top.GetNumEdges().GetValue(), 5);
    const MILResult<int> edges = top.GetEdges(list);
    // GetEdges returns the list's new length: 3 entries held plus 5 edges is 8.
    EXPECT_EQ(edges.GetValue(), 8);
    EXPECT_EQ(list.GetCount(), 8);
}

TEST_F(FaceHandle, TorusFaceHasNoLoopsAndNoEdges) {
    const ComPtr<IBody2> torus = NewBody(HsBrepFixtures::Torus());
    const MDLFace face = MDLBody(torus.Get()).GetFirstFace().GetValue();
    MDLEntityList list;
    list.Append(w.face.GetIFace());
    const MILResult<int> loops = face.GetAllLoops(list);
    EXPECT_EQ(loops.GetCode(), MIL_RESULT_OK);
    EXPECT_EQ(loops.GetValue(), 0);
    EXPECT_EQ(list.GetCount(), 1);
    // A loop count of zero ends the method before it asks for an enumerator.
    EXPECT_EQ(HsFaults::Instance().CallCount("IFace::EnumLoops"), 0);
    // With no edges the value is 0, not the list's length, which is still 1.
    EXPECT_EQ(face.GetEdges(list).GetValue(), 0);
    EXPECT_EQ(list.GetCount(), 1);
    const MILResult<MDLLoop> first = face.GetFirstLoop();
    EXPECT_EQ(first.GetCode(), MIL_RESULT_OK);
    EXPECT_FALSE(first.GetValue().IsValid());
}

TEST_F(FaceHandle, PoleLoopsOfASphereHaveNoCoEdges) {
    const ComPtr<IBody2> sphere = NewBody(HsBrepFixtures::Sphere());
    const MDLFace face = MDLBody(sphere.Get()).GetFirstFace().GetValue();
    MDLEntityList loops;
    EXPECT_EQ(face.GetAllLoops(loops).GetValue(), 2);
    for (int i = 0; i < loops.GetCount(); ++i) {
        const MDLLoop loop(static_cast<ILoop*>(loops.GetAt(i)));
        // A loop at a pole is a valid handle with nothing to walk, so code that follows coedges
        // must expect an empty first one.
        EXPECT_EQ(loop.GetNumEdges().GetValue(), 0);
        EXPECT_FALSE(loop.GetFirstCoEdge().GetValue().IsValid());
    }
    EXPECT_TRUE(MdlReports().empty());
}

TEST_F(FaceHandle, SheetBodyOfTheFaceHasItsArea) {
    const MILResult<MDLBody> sheet = w.face.CreateSheetBody();
    ASSERT_TRUE(sheet.GetValue().IsValid());
    EXPECT_EQ(sheet.GetValue().GetNumFaces().GetValue(), 1);
    EXPECT_NEAR(sheet.GetValue().GetFirstFace().GetValue().GetArea().GetValue(), 0.008, 1e-12);
}

TEST_F(FaceHandle, RectangleTessellatesIntoTwoTriangles) {
    std::unique_ptr<MILPosition[]> corners;
    const MILResult<int> n = w.face.GetTessTriangles(&corners);
    ASSERT_EQ(n.GetValue(), 2);
    ASSERT_TRUE(corners);
    // Two triangles make 6 corners in one flat array, three to a triangle.
    for (int k = 0; k < 6; ++k) {
        EXPECT_NEAR(corners[k].Z(), kZ, 1e-6);
        EXPECT_TRUE(std::fabs(corners[k].X()) < 1e-6 || std::fabs(corners[k].X() - 0.1) < 1e-6);
    }
}

TEST_F(FaceHandle, ExtremePointInADirection) {
    MILPosition p;
    // The diagonal direction has a single farthest corner; along one axis a whole side would tie.
    ASSERT_TRUE(w.face.GetFaceExtreme(MILVector(1, 1, 0), 0, 0, p).GetValue());
    EXPECT_TRUE(p == MILPosition(0.1, 0.08, kZ));
    EXPECT_EQ(MDLFace().GetFaceExtreme(MILVector(1, 0, 0), 0, 0, p).GetCode(), MIL_RESULT_NULL_ENTITY);
}

std::intptr_t g_asked = 0;
unsigned char AnswerNo(std::int32_t kind, std::intptr_t argument) {
    if (kind == MIL_HOOK_FACE_QUESTION) g_asked = argument;
    return 0;
}

TEST_F(FaceHandle, AskHookPassesTheFaceAndAnswersWithTheHook) {
    // Clears any hook left set, to show that without one the answer is yes.
    SetMILErrorHook(nullptr, 0);
    EXPECT_TRUE(w.face.AskHook().GetValue());
    SetMILErrorHook(&AnswerNo, 7);
    EXPECT_EQ(GetMILErrorHookContext(), 7u);
    const MILResult<bool> r = w.face.AskHook();
    EXPECT_EQ(r.GetCode(), MIL_RESULT_OK);
    EXPECT_FALSE(r.GetValue());
    // The hook gets the address of the handle object itself, not the host's face pointer.
    EXPECT_EQ(g_asked, reinterpret_cast<std::intptr_t>(&w.face));
}

} // namespace
