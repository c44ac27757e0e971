// Handles of every level: one reference each, identity by pointer, raw accessors,
// and null handles that never reach the host.
#include "MilCommonTest.h"

#include "MIL/Common/KMIL/MOD_EDGE.h"
#include "MIL/Common/KMIL/MOD_FACE.h"
#include "support/SimGeomSeam.h"

namespace {

// Exercises host-object handles of both levels by reading the reference count of the raw object
// before and after each copy, assignment or accessor call. Counts are compared with one taken
// earlier in the same test, so a new step must not leave a live handle between the two readings.
// Bodies come from the fixture's Body helper, which owns them until TearDown, so raw pointers and
// temporary handles stay usable through a test. Failure cases arm a named host call to fail and
// then look at the handle or answer that comes back.
class Handles : public MilTest {};

TEST_F(Handles, AssignmentKeepsTheCountWhenNothingChanges) {
    const MILBody body = Body(HsBrepFixtures::Box());
    MILFace face = body.GetFirstFace();
    IFace* raw = face.GetIFace();
    const ULONG before = MdlRefs(raw);
    // Assigning through a reference to itself: the object must survive and the count must not
    // drift.
    MILFace& same = face;
    face = same;
    EXPECT_EQ(MdlRefs(raw), before);
    // The raw pointer is the one already held, so taking it and dropping the old one must cancel
    // out.
    face = raw;
    EXPECT_EQ(MdlRefs(raw), before);
    // A handle of the other level takes its own reference beside the one in face, hence before +
    // 1.
    MOD_FACE user(face);
    EXPECT_EQ(MdlRefs(raw), before + 1);
    MOD_FACE& alias = user;
    user = alias;
    EXPECT_EQ(MdlRefs(raw), before + 1);

    MILCurve curve = MILEdge(body.GetFirstFace().GetFirstLoop().GetFirstCoEdge().GetEdge()).GetCurve();
    ICurve* c = curve.GetICurve();
    const ULONG curveRefs = MdlRefs(c);
    curve = c;
    MILCurve& curveAlias = curve;
    curve = curveAlias;
    EXPECT_EQ(MdlRefs(c), curveRefs);
    // The converted handle dies at the end of this statement, so the count is back to curveRefs on
    // the next line.
    EXPECT_EQ(static_cast<MDLCurve>(curve).Get(), c);
    EXPECT_EQ(MdlRefs(c), curveRefs);
}

TEST_F(Handles, RawAccessorsAddAReferenceOnlyWhenAsked) {
    const MOD_FACE face(Body(HsBrepFixtures::Box()).GetFirstFace());
    IFace* raw = face.host_face();
    const ULONG before = MdlRefs(raw);
    EXPECT_EQ(face.host_face(), raw);
    EXPECT_EQ(MdlRefs(raw), before);
    // This accessor hands the caller a reference, which the Release below must balance.
    IFace* owned = face.host_face_addref();
    EXPECT_EQ(MdlRefs(raw), before + 1);
    owned->Release();

    MDLEntityList edges;
    MILBody(face.body().host_body()).GetAllEdges(edges);
    const MOD_EDGE edge(static_cast<IEdge*>(edges.GetAt(0)));
    IEdge* e = edge.host_edge_addref();
    EXPECT_EQ(MdlRefs(e), MdlRefs(edge.host_edge()));
    e->Release();
}

TEST_F(Handles, NullHandlesAreEqualAndNeverCallTheHost) {
    const MOD_FACE face;
    EXPECT_TRUE(face.is_null());
    EXPECT_FALSE(MILFace().IsValid());
    EXPECT_TRUE(MILFace() == MILFace(nullptr));
    EXPECT_FALSE(static_cast<bool>(MILLoop()));
    EXPECT_TRUE(!MILLoop());
    EXPECT_FALSE(static_cast<bool>(MILCoEdge()));
    EXPECT_FALSE(static_cast<bool>(MILVertex()));
    EXPECT_TRUE(!MILCurve());
    EXPECT_TRUE(MOD_EDGE().is_null());
    MOD_FACE copy = face;
    copy = face;
    EXPECT_TRUE(copy.is_null());
    // Has to stay ahead of the num_faces call, which does leave a message.
    EXPECT_TRUE(MdlReports().empty());
    // The user level reads a failure as zero; the host level reported it once.
    EXPECT_EQ(MOD_BODY().num_faces(), 0);
    EXPECT_THAT(MdlMessages(), ::testing::ElementsAre(MILNullEntityMessage));
}

TEST_F(Handles, FailedEntityQueryGivesTheNullHandle) {
    const MILBody body = Body(HsBrepFixtures::Box());
    HsFaults::Instance().Arm("IBody::IGetFirstFace", 1);
    EXPECT_FALSE(body.GetFirstFace().IsValid());
    // The fault is spent by one failing call, so it is armed again for the other level.
    HsFaults::Instance().Arm("IBody::IGetFirstFace", 1);
    EXPECT_TRUE(MOD_BODY(body).first_face().is_null());
    EXPECT_FALSE(static_cast<bool>(body.GetFirstEdge()));
}

TEST_F(Handles, BodyKeepsTheObjectAndValuePassedToIt) {
    const MOD_BODY body(Body(HsBrepFixtures::Box()));
    const MOD_BODY other(Body(HsBrepFixtures::Cylinder()));
    IUnknown* object = other.host_body();
    LONG kept = 0;
    IUnknown* keptObject = nullptr;
    // Without an object nothing is handed over.
    EXPECT_TRUE(body.pass_to_host(7, nullptr));
    ASSERT_EQ(body.host_body()->IGetUserValue(&keptObject, &kept), S_OK);
    EXPECT_EQ(keptObject, nullptr);
    EXPECT_EQ(kept, 0);
    // The value needs more than 16 bits, so narrowing on the way to the host would show.
    EXPECT_TRUE(body.pass_to_host(0x12345678, object));
    ASSERT_EQ(body.host_body()->IGetUserValue(&keptObject, &kept), S_OK);
    EXPECT_EQ(keptObject, object);
    EXPECT_EQ(kept, 0x12345678);
    EXPECT_TRUE(body.pass_to_host_default(object));
    ASSERT_EQ(body.host_body()->IGetUserValue(&keptObject, &kept), S_OK);
    // The default form stores 0, replacing the 0x12345678 kept before.
    EXPECT_EQ(kept, 0);
    // The host's failure is not looked at; a null body is.
    HsFaults::Instance().Arm("IBody::ISetUserValue", 1);
    EXPECT_TRUE(body.pass_to_host(5, object));
    EXPECT_FALSE(MOD_BODY().pass_to_host(5, object));
    EXPECT_FALSE(MOD_BODY().pass_to_host_default(object));
}

TEST_F(Handles, BodyOperationsWithoutArgumentsAnswerFalseAndDoNothing) {
    const MOD_BODY body(Body(HsBrepFixtures::Box()));
    EXPECT_FALSE(body.answer_false());
    // A real body and a null one answer alike, so false here does not signal a null body.
    EXPECT_FALSE(MOD_BODY().answer_false());
    const MILBox before = body.box();
    body.do_nothing();
    MOD_BODY().do_nothing();
    EXPECT_EQ(body.num_faces(), 6);
    EXPECT_TRUE(body.box().Low() == before.Low() && body.box().High() == before.High());
}

} // namespace
