// The edge handle on a straight edge of the box's top face and on the cylinder's circle.
#include "WrapperWorld.h"

namespace {

using ::testing::ElementsAre;

// Runs the edge handle on a straight box edge with two ends and on a closed circle, and compares
// its answers with geometry worked out by hand. The fixture reads the straight edge's end
// parameters and positions after the base set-up and before each test, and the tests derive the
// expected midpoint, length and tangent from them. Other tests prefill lists and output handles to
// show what a call adds, empties or leaves alone, and read the collected reports to tell a quiet
// no from a reported failure.
class EdgeHandle : public WrapperTest {
protected:
    void SetUp() override {
        WrapperTest::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on the
        // zero defaults below.
        ASSERT_EQ(w.edge.GetStartEndParamsPos(&t0, &t1, &start, &end).GetCode(), MIL_RESULT_OK);
    }
    double t0 = 0, t1 = 0;
    MILPosition start, end;
};

double Distance(const MILPosition& a, const MILPosition& b) {
    return std::sqrt((a.X() - b.X()) * (a.X() - b.X()) + (a.Y() - b.Y()) * (a.Y() - b.Y()) +
                     (a.Z() - b.Z()) * (a.Z() - b.Z()));
}

MILPosition Mid(const MILPosition& a, const MILPosition& b) {
    return MILPosition((a.X() + b.X()) / 2, (a.Y() + b.Y()) / 2, (a.Z() + b.Z()) / 2);
}

TEST_F(EdgeHandle, EndsParametersLengthAndEvaluationAgree) {
    EXPECT_DOUBLE_EQ(start.Z(), HsBrepFixtures::kBoxZ);
    EXPECT_DOUBLE_EQ(end.Z(), HsBrepFixtures::kBoxZ);
    double params[MDLEdge::CurveParamsSize];
    ASSERT_TRUE(w.edge.GetCurveParams(params).GetValue());
    // Slots 6 and 7 hold the start and end parameters, in that order.
    EXPECT_EQ(params[6], t0);
    EXPECT_EQ(params[7], t1);

    const MILResult<double> length = w.edge.GetLength();
    EXPECT_EQ(length.GetCode(), MIL_RESULT_OK);
    EXPECT_NEAR(length.GetValue(), Distance(start, end), 1e-12);
    // The test doesn't fix which side of the top face the edge is, so either side length passes.
    EXPECT_TRUE(length.GetValue() == HsBrepFixtures::kBoxX || length.GetValue() == HsBrepFixtures::kBoxY);

    MILPosition p;
    MILUnitVector tangent;
    ASSERT_TRUE(w.edge.GetParamInfo(t0, &p, &tangent).GetValue());
    EXPECT_TRUE(p == start);
    const double l = length.GetValue();
    // On a straight edge the unit tangent is end minus start over the length: from x = 0 to x =
    // 0.1 it is 0.1 / 0.1 = 1. A tangent running from end to start would fail on its sign.
    EXPECT_NEAR(tangent.X(), (end.X() - start.X()) / l, 1e-12);
    EXPECT_NEAR(tangent.Y(), (end.Y() - start.Y()) / l, 1e-12);
    EXPECT_NEAR(tangent.Z(), 0.0, 1e-12);
    EXPECT_TRUE(w.edge.GetParamInfo(t1, nullptr, nullptr).GetValue());

    EXPECT_TRUE(w.edge.GetStartVertex().GetValue().GetPoint().GetValue() == start);
    EXPECT_TRUE(w.edge.GetEndVertex().GetValue().GetPoint().GetValue() == end);
}

TEST_F(EdgeHandle, ClosestPointAndContainmentFollowTheHost) {
    const MILPosition mid = Mid(start, end);
    MILPosition closest;
    double t = -1;
    ASSERT_TRUE(
        w.edge.GetClosestPointOn(MILPosition(mid.X(), mid.Y(), mid.Z() + 0.5), closest, t).GetValue());
    EXPECT_TRUE(closest == mid);
    // The parameter runs evenly along a straight edge, so the midpoint sits at the mean of t0 and
    // t1.
    EXPECT_NEAR(t, (t0 + t1) / 2, 1e-9);

    EXPECT_TRUE(w.edge.ContainsPoint(mid).GetValue());
    // A point off the edge is not on it, though the host call itself does not fail.
    const MILResult<bool> off = w.edge.ContainsPoint(MILPosition(mid.X(), mid.Y(), mid.Z() + 0.01));
    EXPECT_EQ(off.GetCode(), MIL_RESULT_OK);
    EXPECT_FALSE(off.GetValue());
    EXPECT_TRUE(MdlReports().empty());

    // A host failure here reads as a plain no, with code OK and no report, so a caller can't tell
    // it from a point off the edge.
    HsFaults::Instance().Arm("IEdge::IGetParamAtPoint", 1);
    const MILResult<bool> failed = w.edge.ContainsPoint(mid);
    EXPECT_EQ(failed.GetCode(), MIL_RESULT_OK);
    EXPECT_FALSE(failed.GetValue());
    EXPECT_TRUE(MdlReports().empty());
}

TEST_F(EdgeHandle, CoEdgesAppendToWhatTheListHeld) {
    MDLEntityList list;
    for (int i = 0; i < 3; ++i)
        list.Append(w.face.GetIFace());
    const ULONG before = MdlRefs(w.coedge.GetICoEdge());
    const MILResult<int> all = w.edge.GetAllCoEdges(list);
    // The value is the list's new length, not the number added: 3 faces held plus 2 coedges is 5.
    // The repeated face counts three times.
    EXPECT_EQ(all.GetValue(), 5);
    EXPECT_EQ(list.GetCount(), 5);
    EXPECT_TRUE(list.Find(w.coedge.GetICoEdge()));
    // The list takes one reference on the coedge it now holds.
    EXPECT_EQ(MdlRefs(w.coedge.GetICoEdge()), before + 1);

    const MDLCoEdge first = w.edge.GetFirstCoEdge().GetValue();
    EXPECT_TRUE(first == static_cast<ICoEdge*>(list.GetAt(3)));
}

TEST_F(EdgeHandle, AdjacentFacesAreTheTopFaceAndOneSide) {
    MDLFace a, b;
    ASSERT_TRUE(w.edge.GetAdjFaces(a, b).GetValue());
    EXPECT_TRUE(a == w.face || b == w.face);
    EXPECT_TRUE(a.IsValid() && b.IsValid() && a != b);

    // The partner coedge's face is the other one.
    const MDLFace other = w.coedge.GetPartnerFace().GetValue();
    EXPECT_TRUE(other == (a == w.face ? b : a));

    EXPECT_EQ(w.edge.EdgeInFaceSense(w.face).GetValue(), w.coedge.GetSense().GetValue());
}

TEST_F(EdgeHandle, AdjacentFacesLeaveOutputsAloneWhenAQueryFails) {
    // Both outputs start as the same face. The edge's two faces differ, so a completed write could
    // not leave both unchanged.
    MDLFace a = w.lateral, b = w.lateral;
    HsFaults::Instance().Arm(HsQueryOp(IID_IFace), 2);
    const MILResult<bool> r = w.edge.GetAdjFaces(a, b);
    EXPECT_EQ(r.GetCode(), MIL_RESULT_OK);
    EXPECT_FALSE(r.GetValue());
    EXPECT_TRUE(a == w.lateral && b == w.lateral);
    EXPECT_TRUE(MdlReports().empty());
}

TEST_F(EdgeHandle, FreeEdgeOfASheetHasOneFaceAndEmptiesTheSecondOutput) {
    const MDLBody sheet = w.face.CreateSheetBody().GetValue();
    ASSERT_TRUE(sheet.IsValid());
    const MDLFace only = sheet.GetFirstFace().GetValue();
    const MDLEdge free = MdlEdges(only).at(0);
    // The second output starts filled, which shows that the call empties it when there is no
    // second face.
    MDLFace a, b = w.face;
    ASSERT_TRUE(free.GetAdjFaces(a, b).GetValue());
    EXPECT_TRUE(a == only);
    EXPECT_FALSE(b.IsValid());
}

TEST_F(EdgeHandle, ClosedCircleHasNoVerticesAndAnswersNo) {
    EXPECT_TRUE(w.edge.AnswersNo().GetValue());
    EXPECT_FALSE(w.circle.AnswersNo().GetValue());

    const MILResult<MDLVertex> none = w.circle.GetStartVertex();
    EXPECT_EQ(none.GetCode(), MIL_RESULT_OK);
    EXPECT_FALSE(none.GetValue().IsValid());
    EXPECT_EQ(none.GetValue().GetPoint().GetCode(), MIL_RESULT_NULL_ENTITY);
    // The single message comes from GetPoint on the empty vertex; the missing vertex itself is not
    // reported.
    EXPECT_THAT(MdlMessages(), ElementsAre(MILNullEntityMessage));

    const double circumference = 2 * M_PI * 0.02;
    EXPECT_NEAR(w.circle.GetLength().GetValue(), circumference, 1e-9);
}

TEST_F(EdgeHandle, BoxIsEmptyWithoutAHostCall) {
    const MILResult<MILBox> box = w.edge.GetBox();
    EXPECT_EQ(box.GetCode(), MIL_RESULT_OK);
    EXPECT_TRUE(box.GetValue().IsEmpty());
    EXPECT_EQ(MDLEdge().GetBox().GetCode(), MIL_RESULT_NULL_ENTITY);
}

TEST_F(EdgeHandle, ParamsOnAnEmptyHandleReportOnceFromTheCurveQuery) {
    double params[MDLEdge::CurveParamsSize] = {};
    EXPECT_EQ(MDLEdge().GetCurveParams(params).GetCode(), MIL_RESULT_NULL_ENTITY);
    EXPECT_EQ(MDLEdge().AnswersNo().GetCode(), MIL_RESULT_NULL_ENTITY);
    EXPECT_EQ(MDLEdge().EdgeInFaceSense(w.face).GetCode(), MIL_RESULT_NULL_ENTITY);
    // One message for each of the three calls: an inner null report is not repeated by the method
    // that passes it on.
    EXPECT_THAT(MdlMessages(), ElementsAre(MILNullEntityMessage, MILNullEntityMessage, MILNullEntityMessage));
    EXPECT_NE(MdlReports()[0].find("MDLEdge.cpp"), std::string::npos);
}

} // namespace
