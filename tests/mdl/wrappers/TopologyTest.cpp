// Loop, coedge and vertex handles: loop walks in either direction of the layer's
// option, coedge ends and tangents, revolving a loop, a vertex's point and edges.
#include "WrapperWorld.h"

namespace {

using ::testing::ElementsAre;

// Each test gets a freshly built WrapperWorld, with reports and faults cleared after the build, so
// the messages and call counts checked here come from the test itself.
class Topology : public WrapperTest {
protected:
    // The loop's coedges in the host's order.
    std::vector<MDLCoEdge> HostOrder(const MDLLoop& loop) {
        // Steps through the host interface instead of MDLCoEdge::GetNext, so the direction option
        // cannot turn the steps and the result can serve as the reference order for both settings.
        std::vector<MDLCoEdge> out;
        MDLCoEdge c = loop.GetFirstCoEdge().GetValue();
        for (int i = 0; i < loop.GetNumEdges().GetValue(); ++i) {
            out.push_back(c);
            ICoEdge* next = nullptr;
            // The last pass steps once past the end, and that coedge is not added to the list.
            c.GetICoEdge()->IGetNext(&next);
            c = next;
            // Released only after the assignment, so the pointer is still alive while the handle
            // takes it.
            next->Release();
        }
        return out;
    }
    // The option is global to the layer, not held by a handle, so a change also affects handles
    // fetched earlier.
    static void SetHostDirection(bool on) { MILSetOption(MIL_OPTION_HOST_COEDGE_SENSE, on ? 1 : 0); }
};

TEST_F(Topology, LoopOfTheTopFace) {
    EXPECT_EQ(w.loop.GetNumEdges().GetValue(), 4);
    EXPECT_TRUE(w.loop.GetFace().GetValue() == w.face);
    EXPECT_TRUE(w.loop.GetEntity().GetValue().IsValid());
    // The top face of the plain box has one loop. Running out of loops is no error: the code stays
    // OK and the handle is invalid.
    const MILResult<MDLLoop> next = w.loop.GetNext();
    EXPECT_EQ(next.GetCode(), MIL_RESULT_OK);
    EXPECT_FALSE(next.GetValue().IsValid());
    EXPECT_TRUE(w.coedge.GetLoop().GetValue() == w.loop);
}

TEST_F(Topology, NextAndPreviousFollowTheDirectionOption) {
    const std::vector<MDLCoEdge> c = HostOrder(w.loop);
    ASSERT_EQ(c.size(), 4u);
    // With the option on, next follows the host: from c[0] to c[1], and previous wraps round to
    // c[3]. With it off the two swap.
    SetHostDirection(true);
    EXPECT_TRUE(c[0].GetNext().GetValue() == c[1]);
    EXPECT_TRUE(c[0].GetPrevious().GetValue() == c[3]);
    SetHostDirection(false);
    EXPECT_TRUE(c[0].GetNext().GetValue() == c[3]);
    EXPECT_TRUE(c[0].GetPrevious().GetValue() == c[1]);
    // In either direction, next and previous must undo each other from each coedge, including
    // across the wrap between c[3] and c[0].
    for (bool host : {true, false}) {
        SetHostDirection(host);
        for (const MDLCoEdge& e : c) {
            EXPECT_TRUE(e.GetNext().GetValue().GetPrevious().GetValue() == e);
            EXPECT_TRUE(e.GetPrevious().GetValue().GetNext().GetValue() == e);
        }
    }
    EXPECT_TRUE(MdlReports().empty());
}

// The cylinder's cap at z = 0.05 is bounded by one full circle, so a walk in search of the
// previous coedge has to end where it began.
TEST_F(Topology, CoEdgeAloneInItsLoopIsItsOwnNeighbour) {
    const MDLFace cap = MdlFaceAtZ(w.cylinder, 0.05);
    const MDLCoEdge only = cap.GetFirstLoop().GetValue().GetFirstCoEdge().GetValue();
    ASSERT_EQ(cap.GetFirstLoop().GetValue().GetNumEdges().GetValue(), 1);
    for (bool host : {true, false}) {
        SetHostDirection(host);
        EXPECT_TRUE(only.GetNext().GetValue() == only);
        EXPECT_TRUE(only.GetPrevious().GetValue() == only);
    }
}

// With the option on, GetPrevious gets its answer by walking with GetNext. A failed step is
// reported under GetNext's name, while GetPrevious itself returns OK with an invalid handle, so
// callers must test the handle and not just the code.
TEST_F(Topology, PreviousSwallowsFailuresOfItsWalk) {
    HsFaults::Instance().Arm("ICoEdge::IGetNext", 2);
    const MILResult<MDLCoEdge> r = w.coedge.GetPrevious();
    EXPECT_EQ(r.GetCode(), MIL_RESULT_OK);
    EXPECT_FALSE(r.GetValue().IsValid());
    EXPECT_THAT(MdlMessages(), ElementsAre("KV API Failure: [ ICoEdge::IGetNext in MDLCoEdge::GetNext() ]"));

    // Cleared so that the next check proves a null coedge adds no report of its own.
    MdlReports().clear();
    EXPECT_EQ(MDLCoEdge().GetPrevious().GetCode(), MIL_RESULT_OK);
    EXPECT_TRUE(MdlReports().empty());

    // With the option off, a failed host step does reach the caller as HOST_FAILED, from GetNext
    // and GetPrevious alike.
    SetHostDirection(false);
    HsFaults::Instance().Arm("ICoEdge::IGetNext", 1);
    EXPECT_EQ(w.coedge.GetNext().GetCode(), MIL_RESULT_HOST_FAILED);
    HsFaults::Instance().Arm("ICoEdge::IGetNext", 1);
    EXPECT_EQ(w.coedge.GetPrevious().GetCode(), MIL_RESULT_HOST_FAILED);
}

TEST_F(Topology, EndsAndTangentsTurnWithTheOption) {
    double t0, t1;
    MILPosition s, e;
    // Taken before the option is touched, as the reference for the reversed reading below.
    ASSERT_TRUE(w.coedge.GetStartEndParamsPos(&t0, &t1, &s, &e).GetValue());
    MILPosition p;
    MILUnitVector tangent;
    ASSERT_TRUE(w.coedge.GetParamInfo(t0, &p, &tangent).GetValue());
    EXPECT_TRUE(p == s);

    SetHostDirection(false);
    double r0, r1;
    MILPosition rs, re;
    ASSERT_TRUE(w.coedge.GetStartEndParamsPos(&r0, &r1, &rs, &re).GetValue());
    // Reversal swaps the ends as pairs: the old end parameter comes first and the old end point
    // with it.
    EXPECT_EQ(r0, t1);
    EXPECT_EQ(r1, t0);
    EXPECT_TRUE(rs == e && re == s);
    MILUnitVector reversed;
    // Asked at the same parameter t0, so only the sign of the tangent may differ. The point is not
    // wanted here and its output is null.
    ASSERT_TRUE(w.coedge.GetParamInfo(t0, nullptr, &reversed).GetValue());
    EXPECT_DOUBLE_EQ(reversed.X(), -tangent.X());
    EXPECT_DOUBLE_EQ(reversed.Y(), -tangent.Y());
    EXPECT_DOUBLE_EQ(reversed.Z(), -tangent.Z());

    EXPECT_TRUE(w.coedge.GetStartEndParamsPos(nullptr, nullptr, nullptr, nullptr).GetValue());
    // Three matches the three GetStartEndParamsPos calls of this test, so the one with all outputs
    // null still asks the host.
    EXPECT_EQ(HsFaults::Instance().CallCount("ICoEdge::IGetCurveParams"), 3);
}

// The box is closed, so its edge is used by two coedges, one on each adjoining face. They run
// along it in opposite senses and name each other as partner.
TEST_F(Topology, PartnerIsTheSameEdgeOnTheOtherFace) {
    const MDLCoEdge partner = w.coedge.GetPartner().GetValue();
    EXPECT_TRUE(partner.GetEdge().GetValue() == w.edge);
    EXPECT_TRUE(partner.GetPartner().GetValue() == w.coedge);
    EXPECT_NE(partner.GetSense().GetValue(), w.coedge.GetSense().GetValue());
    EXPECT_TRUE(w.coedge.GetPartnerFace().GetValue() != w.face);
}

TEST_F(Topology, RevolvingALoopNeedsAnAngleBeyondTheTolerance) {
    // The axis lies in the plane of the top face, at x = 0.2 and along y, clear of the face's
    // range 0 to 0.1, so the swept solid does not cross itself. The face's centre at x = 0.05
    // gives the radius 0.15.
    const MILPosition axisPoint(0.2, 0, HsBrepFixtures::kBoxZ);
    // Half of 0.0001 is too small an angle: the code is OK, the body invalid, and the host is not
    // called at all.
    const MILResult<MDLBody> tiny = w.loop.RevolvePlanarLoop(axisPoint, MILVector(0, 1, 0), 0.00005);
    EXPECT_EQ(tiny.GetCode(), MIL_RESULT_OK);
    EXPECT_FALSE(tiny.GetValue().IsValid());
    EXPECT_EQ(HsFaults::Instance().CallCount("ILoop::IRevolvePlanarLoop"), 0);

    // An angle of exactly 0.0001 is let through. Only the call count matters here, so the result
    // is dropped.
    w.loop.RevolvePlanarLoop(axisPoint, MILVector(0, 1, 0), 0.0001);
    EXPECT_EQ(HsFaults::Instance().CallCount("ILoop::IRevolvePlanarLoop"), 1);

    const MILResult<MDLBody> solid = w.loop.RevolvePlanarLoop(axisPoint, MILVector(0, 1, 0), M_PI / 2);
    ASSERT_TRUE(solid.GetValue().IsValid());
    EXPECT_TRUE(solid.GetValue().Check().GetValue());
    double volume = 0;
    solid.GetValue().GetMassProperties(nullptr, &volume, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                       nullptr, nullptr);
    // Pappus: area 0.008 times the path of its centroid, a quarter turn at radius 0.15.
    EXPECT_NEAR(volume, 0.008 * 0.15 * M_PI / 2, 1e-9);
}

TEST_F(Topology, VertexPointAndEdgesAppendedOnce) {
    const MILPosition p = w.vertex.GetPoint().GetValue();
    EXPECT_DOUBLE_EQ(p.Z(), HsBrepFixtures::kBoxZ);
    MDLEntityList edges;
    // Three edges of the box meet at a corner.
    EXPECT_EQ(w.vertex.GetEdges(edges).GetValue(), 3);
    EXPECT_TRUE(edges.Find(w.edge.GetIEdge()));
    // The second call still returns 3 although the list does not grow: the value counts the
    // vertex's edges, not the entries added.
    EXPECT_EQ(w.vertex.GetEdges(edges).GetValue(), 3);
    EXPECT_EQ(edges.GetCount(), 3);
    EXPECT_TRUE(w.vertex.GetEntity().GetValue().IsValid());
    EXPECT_EQ(MDLVertex().GetEdges(edges).GetCode(), MIL_RESULT_NULL_ENTITY);

    // Without an enumerator the list stays as it was; the vertex query reports nothing.
    MdlReports().clear();
    HsFaults::Instance().Arm("IVertex::EnumEdges", 1);
    MDLEntityList none;
    const MILResult<int> failed = w.vertex.GetEdges(none);
    EXPECT_EQ(failed.GetCode(), MIL_RESULT_OK);
    EXPECT_EQ(failed.GetValue(), 0);
    EXPECT_TRUE(MdlReports().empty());
}

} // namespace
