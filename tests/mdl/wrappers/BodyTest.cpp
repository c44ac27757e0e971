// The body handle: queries on the box, checks, copies, transforms, face deletion and
// Booleans, with the reference count of every body involved followed.
#include "WrapperWorld.h"

#include "MIL/Common/KMIL/MILTransform.h"

namespace {

using ::testing::ElementsAre;

class BodyHandle : public WrapperTest {
protected:
    // Lends the host interface of the fixture's body for direct calls and reference counts; the
    // tests do not release it.
    IBody* Raw() const { return w.body.GetIBody(); }
};

TEST_F(BodyHandle, BoxAndMassPropertiesOfTheBox) {
    const MILBox box = w.body.GetBox().GetValue();
    EXPECT_TRUE(box.Low() == MILPosition(0, 0, 0));
    EXPECT_TRUE(box.High() == MILPosition(0.1, 0.08, 0.06));
    MILPosition centre;
    double volume = 0, area = 0, mass = 0, unused = 0;
    // Outputs that are not wanted may be passed as null.
    ASSERT_TRUE(w.body
                    .GetMassProperties(&centre, &volume, &area, &mass, &unused, nullptr, nullptr, nullptr,
                                       nullptr, nullptr)
                    .GetValue());
    EXPECT_TRUE(centre == MILPosition(0.05, 0.04, 0.03));
    EXPECT_NEAR(volume, 0.1 * 0.08 * 0.06, 1e-12);
    EXPECT_NEAR(area, 2 * (0.1 * 0.08 + 0.1 * 0.06 + 0.08 * 0.06), 1e-12);
    // Mass and volume agree because the body has a density of 1.
    EXPECT_NEAR(mass, volume, 1e-12);
}

TEST_F(BodyHandle, FacesAppendEveryTimeEdgesAndVerticesOnce) {
    MDLEntityList faces, edges, vertices;
    EXPECT_EQ(w.body.GetAllFaces(faces).GetValue(), 6);
    EXPECT_EQ(w.body.GetAllFaces(faces).GetValue(), 6);
    EXPECT_EQ(faces.GetCount(), 12);
    // A face goes into the edge list first to show what the answer counts. It is the size of the
    // whole list, 1 + 12 = 13, not the number of edges added. The second call finds the edges
    // already listed and still answers 13, while the face list above grows from 6 to 12.
    edges.Append(w.face.GetIFace());
    EXPECT_EQ(w.body.GetAllEdges(edges).GetValue(), 13);
    EXPECT_EQ(w.body.GetAllEdges(edges).GetValue(), 13);
    EXPECT_EQ(w.body.GetAllVertices(vertices).GetValue(), 8);
    EXPECT_EQ(w.body.GetAllVertices(vertices).GetValue(), 8);
    EXPECT_TRUE(MdlReports().empty());
}

TEST_F(BodyHandle, EdgesQuietlyAnswerNothingWithoutTheSecondInterface) {
    // Makes the next query for IBody2 fail. The edge query treats this as a body with nothing to
    // offer: code OK, count 0 and no report.
    HsFaults::Instance().Arm(HsQueryOp(IID_IBody2), 1);
    MDLEntityList edges;
    const MILResult<int> r = w.body.GetAllEdges(edges);
    EXPECT_EQ(r.GetCode(), MIL_RESULT_OK);
    EXPECT_EQ(r.GetValue(), 0);
    EXPECT_TRUE(MdlReports().empty());
}

TEST_F(BodyHandle, IntersectionEdgesTakeTheFirstOfEachPair) {
    LONG n = 0;
    // The expected number is taken straight from the host, so the list must hold exactly one item
    // for each edge it counts.
    ASSERT_EQ(Raw()->IGetIntersectionEdgeCount(w.cylinder.GetIBody(), &n), S_OK);
    ASSERT_GT(n, 0);
    MDLEntityList list;
    EXPECT_TRUE(w.body.GetIntersectionEdges(w.cylinder, list).GetValue());
    EXPECT_EQ(list.GetCount(), n);
    // Asking each item for its curve shows that the list holds usable edges, which a count alone
    // would not.
    for (int i = 0; i < list.GetCount(); ++i)
        EXPECT_TRUE(MDLEdge(static_cast<IEdge*>(list.GetAt(i))).GetCurve().GetValue().IsValid());

    // An empty tool body is answered with OK and false, and the list keeps the items it had.
    const MILResult<bool> none = w.body.GetIntersectionEdges(MDLBody(), list);
    EXPECT_EQ(none.GetCode(), MIL_RESULT_OK);
    EXPECT_FALSE(none.GetValue());
    EXPECT_EQ(list.GetCount(), n);
}

TEST_F(BodyHandle, TransformMovesTheBody) {
    // The identity comes first and must leave the box where it is, so the low corner ends at
    // exactly (1, 2, 3) after the second transform.
    EXPECT_TRUE(w.body.Trandform(MILTransform()).GetValue());
    EXPECT_TRUE(w.body.Trandform(MILTranslationTransform(MILVector(1, 2, 3))).GetValue());
    EXPECT_TRUE(w.body.GetBox().GetValue().Low() == MILPosition(1, 2, 3));
}

TEST_F(BodyHandle, AlignWithTheZAxisKeepsItAndGivesBothTransforms) {
    MILTransform forward, inverse;
    const MILResult<bool> r =
        w.body.AlignWithAxis(MILPosition(0.05, 0.04, 0), MILVector(0, 0, 1), forward, inverse);
    EXPECT_EQ(r.GetCode(), MIL_RESULT_OK);
    EXPECT_TRUE(r.GetValue());
    // a = 0 and b = pi/2: the z axis turns onto the x axis.
    const MILPosition p = MILTransformPosition(MILPosition(0.05, 0.04, 1), &forward);
    EXPECT_TRUE(p == MILPosition(1, 0, 0)) << p.X() << " " << p.Y() << " " << p.Z();
    // The inverse has to bring the point back to where it started, one unit above the base point
    // on the axis.
    EXPECT_TRUE(MILTransformPosition(p, &inverse) == MILPosition(0.05, 0.04, 1));
    // The body moves as the transform moves points: the point to the origin, z onto x.
    const MILBox moved = w.body.GetBox().GetValue();
    // Seen from the base point the box spans -0.05 to 0.05 in x, -0.04 to 0.04 in y and 0 to 0.06
    // in z. With z turned onto x, the height of 0.06 lies along x and the former x span lies along
    // z.
    EXPECT_TRUE(moved.Low() == MILPosition(0, -0.04, -0.05));
    EXPECT_TRUE(moved.High() == MILPosition(0.06, 0.04, 0.05));
}

TEST_F(BodyHandle, CopyIsANewBodyHoldingOneReference) {
    const ULONG before = MdlRefs(Raw());
    const MILResult<MDLBody> copy = w.body.Copy();
    ASSERT_TRUE(copy.GetValue().IsValid());
    EXPECT_TRUE(copy.GetValue() != w.body);
    EXPECT_EQ(MdlRefs(copy.GetValue().GetIBody()), 2u); // the record's and the copied value's
    EXPECT_EQ(MdlRefs(Raw()), before);
    // The copy's first face plus the original's equals twice the original's only if both areas
    // agree.
    EXPECT_NEAR(copy.GetValue().GetFirstFace().GetValue().GetArea().GetValue() +
                    w.body.GetFirstFace().GetValue().GetArea().GetValue(),
                2 * w.body.GetFirstFace().GetValue().GetArea().GetValue(), 1e-12);
}

TEST_F(BodyHandle, ChecksByFacesOrByTheHost) {
    EXPECT_TRUE(w.body.CheckFaceSurfaces().GetValue());
    EXPECT_TRUE(w.body.Check().GetValue());
    // By default Check goes by the faces, so the host's own check has not been called yet.
    EXPECT_EQ(HsFaults::Instance().CallCount("IBody::Check"), 0);

    // Setting the option to 0 sends Check to the host, as the call count shows.
    MILSetOption(MIL_OPTION_BODY_CHECK_BY_FACES, 0);
    EXPECT_TRUE(w.body.Check().GetValue());
    EXPECT_EQ(HsFaults::Instance().CallCount("IBody::Check"), 1);
    // The 1 means the next call after arming, although one host check has already run. A failing
    // host check is an answer, not an error: the code stays OK and the value is false.
    HsFaults::Instance().Arm("IBody::Check", 1);
    const MILResult<bool> failed = w.body.Check();
    EXPECT_EQ(failed.GetCode(), MIL_RESULT_OK);
    EXPECT_FALSE(failed.GetValue());

    // Starts as true to show that the output is set to false even when the handle is empty.
    bool answer = true;
    EXPECT_EQ(MDLBody().MILCheck(answer).GetCode(), MIL_RESULT_NULL_ENTITY);
    EXPECT_FALSE(answer);

    // A face without a surface fails the check by faces.
    HsFaults::Instance().Arm("IFace::IGetSurface", 3, HsFault::NullObject);
    // The fault hits the third face asked for its surface, so one bad face is enough to fail the
    // whole body. An empty handle fails this check as well.
    EXPECT_FALSE(w.body.CheckFaceSurfaces().GetValue());
    EXPECT_FALSE(MDLBody().CheckFaceSurfaces().GetValue());
}

TEST_F(BodyHandle, OperationsWithoutHostCalls) {
    // A valid body gives an empty edge with code OK, while an empty body gives the null entity
    // code, so the code tells the two cases apart.
    EXPECT_FALSE(w.body.GetNullEdge().GetValue().IsValid());
    EXPECT_EQ(w.body.GetNullEdge().GetCode(), MIL_RESULT_OK);
    EXPECT_EQ(MDLBody().GetNullEdge().GetCode(), MIL_RESULT_NULL_ENTITY);
    EXPECT_FALSE(w.body.AnswerFalse(0).GetValue());
    EXPECT_TRUE(w.body.Discard().GetValue());
    // Discard does not use up the handle: a second call succeeds like the first.
    EXPECT_EQ(w.body.Discard().GetCode(), MIL_RESULT_OK);
}

// Prepares a filleted box for the deletion tests and collects its blend faces as the input for
// them. The tests expect ten faces in all, four of them blends.
class BodyChanges : public WrapperTest {
protected:
    void SetUp() override {
        WrapperTest::SetUp();
        SetAttribNamePrefix("BodyDiff");
        filleted = NewBody(HsBrepFixtures::FilletedBox());
        body = MDLBody(filleted.Get());
        DefineDelfasAttribDef(body.GetFirstFace().GetValue().GetEntity().GetValue());
        for (const MDLFace& f : MdlFaces(body)) {
            // A failed type query leaves -1, which cannot be mistaken for a cone.
            int kind = -1;
            f.GetSurface().GetValue().GetType(kind);
            // The blends are recognised by their surface kind alone, so this works only for a body
            // whose other faces have a different kind.
            if (kind == MDL_SURFACE_CONE) blends.Append(f.GetIFace());
        }
        // The set-up calls the host too, so its reports and the fault state are cleared to let
        // each test start from nothing.
        MdlReports().clear();
        HsFaults::Instance().Clear();
    }
    void TearDown() override {
        // The list, the handle and the pointer each hold references. They are let go before the
        // base class tears down, because the members themselves are destroyed only after TearDown
        // has returned.
        blends.RemoveAll();
        body = MDLBody();
        filleted.Reset();
        WrapperTest::TearDown();
    }
    // Tells whether a face of the body still carries the attribute. The deletion tests use it to
    // show that no mark is left behind, whether the deletion went through or was refused.
    bool AnyMarked() {
        for (const MDLFace& f : MdlFaces(body))
            if (HasDelfasAttrib(f)) return true;
        return false;
    }

    // Keeps its own reference beside the one in body, so both must be released in TearDown.
    ComPtr<IBody2> filleted;
    MDLBody body;
    MDLEntityList blends;
};

TEST_F(BodyChanges, DeleteBlendsRunsOnACopyThenOnTheBody) {
    ASSERT_EQ(blends.GetCount(), 4);
    const ULONG before = MdlRefs(body.GetIBody());
    const MILResult<bool> r = body.DeleteBlends(blends);
    EXPECT_EQ(r.GetCode(), MIL_RESULT_OK);
    EXPECT_TRUE(r.GetValue());
    // The first call is the trial on a copy, the second the real deletion. The ten faces lose the
    // four blends and six remain.
    EXPECT_EQ(HsFaults::Instance().CallCount("IBody::IDeleteBlends"), 2);
    EXPECT_EQ(body.GetNumFaces().GetValue(), 6);
    EXPECT_FALSE(AnyMarked());
    EXPECT_EQ(MdlRefs(body.GetIBody()), before);
}

TEST_F(BodyChanges, RefusedTrialLeavesTheBodyAndItsFacesUnmarked) {
    // The first call is the trial, so the refusal comes before the body is touched. That is why
    // there is one call, ten faces and no mark afterwards.
    HsFaults::Instance().Arm("IBody::IDeleteFaces2", 1);
    const MILResult<bool> r = body.DeleteFaces(blends, false);
    EXPECT_EQ(r.GetCode(), MIL_RESULT_HOST_FAILED);
    EXPECT_THAT(MdlMessages(),
                ElementsAre("KV API Failure: [ IBody::IDeleteFaces2 in MDLBody::DeleteFaces() ]"));
    EXPECT_EQ(HsFaults::Instance().CallCount("IBody::IDeleteFaces2"), 1);
    EXPECT_EQ(body.GetNumFaces().GetValue(), 10);
    EXPECT_FALSE(AnyMarked());
}

TEST_F(BodyChanges, DeleteFacesHealsTheBody) {
    EXPECT_TRUE(body.DeleteFaces(blends, false).GetValue());
    EXPECT_EQ(body.GetNumFaces().GetValue(), 6);
    EXPECT_TRUE(body.Check().GetValue());
}

TEST_F(BodyChanges, BlendDeletionFailingOnTheBodyReportsAfterTheTrial) {
    // Call 1, the trial, succeeds and call 2, on the body itself, fails. A passed trial is
    // therefore no promise, and the failure still has to be reported.
    HsFaults::Instance().Arm("IBody::IDeleteBlends", 2);
    EXPECT_EQ(body.DeleteBlends(blends).GetCode(), MIL_RESULT_HOST_FAILED);
    EXPECT_THAT(MdlMessages(),
                ElementsAre("KV API Failure: [ IBody::IDeleteBlends in MDLBody::DeleteBlends() ]"));
    EXPECT_EQ(body.GetNumFaces().GetValue(), 10);
}

TEST_F(BodyChanges, BodyFromFacesIsANewSoundBody) {
    MDLEntityList faces;
    body.GetAllFaces(faces);
    const MILResult<MDLBody> made = MDLBody::CreateBodyFromFaces(faces);
    EXPECT_EQ(made.GetCode(), MIL_RESULT_OK);
    ASSERT_TRUE(made.GetValue().IsValid());
    // The faces come from the filleted body, but the result must be a different object with the
    // same ten faces.
    EXPECT_TRUE(made.GetValue() != body);
    EXPECT_EQ(made.GetValue().GetNumFaces().GetValue(), 10);

    // An empty list gives an empty handle.
    EXPECT_FALSE(MDLBody::CreateBodyFromFaces(MDLEntityList()).GetValue().IsValid());
    HsFaults::Instance().Arm("IBody::ICreateBodyFromFaces", 1);
    EXPECT_EQ(MDLBody::CreateBodyFromFaces(faces).GetCode(), MIL_RESULT_HOST_FAILED);
    EXPECT_THAT(
        MdlMessages(),
        ElementsAre("KV API Failure: [ IBody::ICreateBodyFromFaces in MDLBody::CreateBodyFromFaces() ]"));
    // No safe array may stay alive after any of the three calls, the failing one included.
    EXPECT_EQ(KvLiveSafeArrayCount(), 0);
}

class Booleans : public WrapperTest {
protected:
    // Asks for the volume alone and passes null for the other outputs. A query that fails without
    // writing leaves the answer at 0.
    double Volume(const MDLBody& b) {
        double v = 0;
        b.GetMassProperties(nullptr, &v, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr);
        return v;
    }
    const double boxVolume = 0.1 * 0.08 * 0.06;
    // The quarter of the cylinder inside the box.
    const double quarter = M_PI * 0.02 * 0.02 * 0.05 / 4;
};

TEST_F(Booleans, UniteChangesThisBodyAndLeavesReferencesAsTheyWere) {
    const ULONG body = MdlRefs(w.body.GetIBody()), tool = MdlRefs(w.cylinder.GetIBody());
    {
        // The record holds a reference to the body. Its own block ends before the counts are
        // compared, so that reference is already given back.
        const MILResult<MDLBody> r = w.body.Unite(w.cylinder);
        EXPECT_EQ(r.GetCode(), MIL_RESULT_OK);
        EXPECT_TRUE(r.GetValue() == w.body);
    }
    // Three quarters of the cylinder stick out of the box and are added to it: 0.00048 + 3 *
    // 0.0000157 is about 0.000527.
    EXPECT_NEAR(Volume(w.body), boxVolume + 3 * quarter, 1e-9);
    // The tool must keep its full volume, so uniting may not use it up.
    EXPECT_NEAR(Volume(w.cylinder), 4 * quarter, 1e-9);
    EXPECT_EQ(MdlRefs(w.body.GetIBody()), body);
    EXPECT_EQ(MdlRefs(w.cylinder.GetIBody()), tool);
}

TEST_F(Booleans, SubtractListsTheResultOnce) {
    MDLEntityList results;
    const ULONG body = MdlRefs(w.body.GetIBody());
    EXPECT_TRUE(w.body.Subtract(w.cylinder, results).GetValue());
    ASSERT_EQ(results.GetCount(), 1);
    EXPECT_EQ(results.GetAt(0), w.body.GetIBody());
    EXPECT_NEAR(Volume(w.body), boxVolume - quarter, 1e-9);
    // The extra reference is the one held by the results list.
    EXPECT_EQ(MdlRefs(w.body.GetIBody()), body + 1);
    // A subtraction works on the body directly, with a single host operation and no trial on
    // copies first.
    EXPECT_EQ(HsFaults::Instance().CallCount("IBody::IOperations"), 1);
}

TEST_F(Booleans, IntersectTriesCopiesFirst) {
    MDLEntityList results;
    EXPECT_TRUE(w.body.Intersect(w.cylinder, results).GetValue());
    // One operation runs on the copies and a second one on the bodies themselves.
    EXPECT_EQ(HsFaults::Instance().CallCount("IBody::IOperations"), 2);
    ASSERT_EQ(results.GetCount(), 1);
    EXPECT_NEAR(Volume(MDLBody(static_cast<IBody*>(results.GetAt(0)))), quarter, 1e-9);
}

TEST_F(Booleans, DisjointIntersectionLeavesTheBodyAlone) {
    // Moves the cylinder well away from the box, so that the two have nothing in common.
    w.cylinder.Trandform(MILTranslationTransform(MILVector(1, 1, 1)));
    MDLEntityList results;
    const MILResult<bool> r = w.body.Intersect(w.cylinder, results);
    EXPECT_EQ(r.GetCode(), MIL_RESULT_OK);
    EXPECT_FALSE(r.GetValue());
    EXPECT_EQ(results.GetCount(), 0);
    // The trial yields nothing, so the real operation is never started. No common volume counts as
    // a normal answer: code OK, value false and no report.
    EXPECT_EQ(HsFaults::Instance().CallCount("IBody::IOperations"), 1);
    EXPECT_NEAR(Volume(w.body), boxVolume, 1e-12);
    EXPECT_TRUE(MdlReports().empty());
}

TEST_F(Booleans, UnionLeavingTwoBodiesFailsAndLeavesBothAlone) {
    const ComPtr<IBody2> apart = NewBody(HsBrepFixtures::Box(0.02, 0.02, 0.02));
    const MDLBody tool(apart.Get());
    // One unit along x puts the small box clear of the big one, so a union would consist of two
    // separate pieces.
    ASSERT_TRUE(tool.Trandform(MILTranslationTransform(MILVector(1, 0, 0))).GetValue());
    HsFaults::Instance().Clear();
    const ULONG body = MdlRefs(w.body.GetIBody()), refs = MdlRefs(apart.Get());
    {
        const MILResult<MDLBody> r = w.body.Unite(tool);
        EXPECT_EQ(r.GetCode(), MIL_RESULT_HOST_FAILED);
        EXPECT_FALSE(r.GetValue().IsValid());
    }
    EXPECT_THAT(MdlMessages(), ElementsAre("KV API Failure: [ IBody::IOperations in MDLBody::Unite() ]"));
    EXPECT_EQ(HsFaults::Instance().CallCount("IBody::IOperations"), 1) << "refused on the copies";
    EXPECT_NEAR(Volume(w.body), boxVolume, 1e-12);
    EXPECT_NEAR(Volume(tool), 0.02 * 0.02 * 0.02, 1e-12);
    // The copies made for the trial and the failed record may leave no reference on either body.
    EXPECT_EQ(MdlRefs(w.body.GetIBody()), body);
    EXPECT_EQ(MdlRefs(apart.Get()), refs);
}

TEST_F(Booleans, ResultFailingItsCheckTakesBackOnlyWhatTheCallAdded) {
    // A slab across the box leaves two pieces; the second fails its check.
    const ComPtr<IBody2> slab = NewBody(HsBrepFixtures::Box(0.01, 1.0, 1.0));
    // The slab covers x from 0.045 to 0.055 and reaches past the box in y and z. It cuts right
    // through and leaves pieces from 0 to 0.045 and from 0.055 to 0.1.
    ASSERT_TRUE(MDLBody(slab.Get()).Trandform(MILTranslationTransform(MILVector(0.045, -0.5, -0.5))).GetValue());
    MDLEntityList results;
    // An item that was in the list before the call has to survive the failure.
    results.Append(w.face.GetIFace());
    // Read after the append, so the list's own reference is part of the number compared later.
    const ULONG face = MdlRefs(w.face.GetIFace());
    // The check by faces asks each face of a piece for its surface: the third face of
    // the second piece has none.
    HsFaults::Instance().Arm("IFace::IGetSurface", 9, HsFault::NullObject);
    // Each piece is a box with six faces, so calls 1 to 6 belong to the first piece and call 9 is
    // the third face of the second.
    const MILResult<bool> r = w.body.Subtract(MDLBody(slab.Get()), results);
    EXPECT_EQ(r.GetCode(), MIL_RESULT_HOST_FAILED);
    ASSERT_EQ(results.GetCount(), 1) << "the caller's item stays, the first piece is taken back";
    EXPECT_EQ(results.GetAt(0), w.face.GetIFace());
    EXPECT_EQ(MdlRefs(w.face.GetIFace()), face);
    EXPECT_THAT(MdlMessages(), ElementsAre("KV API Failure: [ IBody::IOperations in MDLBody::Subtract() ]"));
}

TEST_F(Booleans, IntersectionWhoseTrialResultFailsItsCheckLeavesTheBody) {
    MDLEntityList results;
    HsFaults::Instance().Arm("IFace::IGetSurface", 1, HsFault::NullObject);
    EXPECT_EQ(w.body.Intersect(w.cylinder, results).GetCode(), MIL_RESULT_HOST_FAILED);
    EXPECT_THAT(MdlMessages(), ElementsAre("KV API Failure: [ IBody::IOperations in MDLBody::Intersect() ]"));
    // The surface query that fails belongs to the check of the trial result, so the operation on
    // the real body is never reached and its volume stays the same.
    EXPECT_EQ(HsFaults::Instance().CallCount("IBody::IOperations"), 1);
    EXPECT_EQ(results.GetCount(), 0);
    EXPECT_NEAR(Volume(w.body), boxVolume, 1e-12);
}

TEST_F(Booleans, FailedSubtractionIsQuiet) {
    // When the host refuses the operation itself, Subtract answers OK with false and reports
    // nothing. A result that fails its check, in contrast, gives the host failure code and a
    // report.
    HsFaults::Instance().Arm("IBody::IOperations", 1);
    MDLEntityList results;
    const MILResult<bool> r = w.body.Subtract(w.cylinder, results);
    EXPECT_EQ(r.GetCode(), MIL_RESULT_OK);
    EXPECT_FALSE(r.GetValue());
    EXPECT_TRUE(MdlReports().empty());
    EXPECT_EQ(MDLBody().Intersect(w.cylinder, results).GetCode(), MIL_RESULT_NULL_ENTITY);
    // The empty body is refused before a copy of the tool is made, and the subtraction needed no
    // copies either.
    EXPECT_EQ(HsFaults::Instance().CallCount("IBody::ICopy"), 0);
}

} // namespace
