/*
 * Checks how nrCurveRef compares two sketch curves, counts the tests made and passed, and reports
 * differences. Curve values are put together as HsCurveData, turned into simulated curves that the
 * fixture owns, and wrapped in references for the comparison. The totals in compared_ and matched_
 * add up across calls, so a test with several comparisons has to zero them in between. Later tests
 * make the simulated host withhold interfaces or points, and check the kind texts and the
 * reference counting.
 */
#include <functional>

#include "CompareTestSupport.h"
#include "model/nrCurveRef.h"

namespace {

using Points = std::vector<std::array<double, 3>>;

// Fields not passed in keep the defaults of HsCurveData. What a point means depends on its place
// in the list and on the kind, so the order matters.
HsCurveData Data(LONG kind, Points points, std::vector<IEdge*> edges = {}) {
    HsCurveData data;
    data.kind = kind;
    data.points = std::move(points);
    data.edges = std::move(edges);
    return data;
}

// A quarter circle: the first point is the centre and the other two lie at distance 1 from it, in
// keeping with the radius.
HsCurveData Arc() {
    HsCurveData data = Data(kvSketchCurveArc, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    data.radius = 1.0;
    return data;
}

class CurveCompare : public CompareTest {
protected:
    // The curve belongs to the fixture and lives until TearDown, so callers must not delete it.
    IKvSketchCurve* Curve(HsCurveData data, HsFeature* owner = nullptr) {
        return Make<HsSketchCurve>(owner, std::move(data));
    }
    // One comparison with a report list and one without; both must count alike.
    int Run(IKvSketchCurve* a, IKvSketchCurve* b, OwnedReport& report) {
        // The totals must be zero on entry, because they are checked below against a second run
        // that starts from zero. The id 60 comes back as the label M60 of a reported entry.
        nrCurveRef criterion(a), candidate(b);
        criterion.AddCurveCompareInfo(candidate, 60, &report.list, &compared_, &matched_);
        double compared = 0.0, matched = 0.0;
        criterion.AddCurveCompareInfo(candidate, 60, nullptr, &compared, &matched);
        EXPECT_EQ(compared, compared_);
        EXPECT_EQ(matched, matched_);
        return report.Size();
    }
};

TEST_F(CurveCompare, EachKindComparesItsOwnValues) {
    // The edges ending in b repeat e1 and e2 in bodies of their own, so they can match by geometry
    // but not by pointer. The last edge starts where e2 starts and ends elsewhere.
    IEdge* e1 = Edge(gp_Pnt(0, 0, 0), gp_Pnt(1, 0, 0));
    IEdge* e2 = Edge(gp_Pnt(1, 0, 0), gp_Pnt(1, 1, 0));
    IEdge* e1b = Edge(gp_Pnt(0, 0, 0), gp_Pnt(1, 0, 0));
    IEdge* e2b = Edge(gp_Pnt(1, 0, 0), gp_Pnt(1, 1, 0));
    IEdge* other = Edge(gp_Pnt(1, 0, 0), gp_Pnt(2, 2, 0));
    const Points ellipse{{0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {2, 0, 0}, {0, 1, 0}};
    const Points parabola{{0, 1, 0}, {0, 0, 0}, {-1, 1, 0}, {1, 1, 0}};
    // Takes the data by value, so a row alters its own copy and differs from its partner in just
    // the named value.
    auto changed = [](HsCurveData data, std::function<void(HsCurveData&)> change) {
        change(data);
        return data;
    };
    // Differing rows vary one aspect at a time, such as a value, the number of points or the
    // number of edges. A line end moved by 2e-9 is already beyond the tolerance.
    const struct {
        const char* name;
        HsCurveData a, b;
        bool agree;
    } cases[] = {
        {"lines alike", Data(0, {{0, 0, 0}, {1, 0, 0}}), Data(0, {{0, 0, 0}, {1, 0, 0}}), true},
        {"line end off by 2e-9", Data(0, {{0, 0, 0}, {1, 0, 0}}), Data(0, {{0, 0, 0}, {1, 2e-9, 0}}), false},
        {"arcs alike", Arc(), Arc(), true},
        {"arc radius", Arc(), changed(Arc(), [](HsCurveData& d) { d.radius = 2.0; }), false},
        {"arc direction", Arc(), changed(Arc(), [](HsCurveData& d) { d.direction = -1; }), false},
        {"arc closed", Arc(), changed(Arc(), [](HsCurveData& d) { d.closed = 1; }), false},
        {"arc normal", Arc(), changed(Arc(), [](HsCurveData& d) { d.normal[2] = -1.0; }), false},
        {"arc centre", Arc(), changed(Arc(), [](HsCurveData& d) { d.points[0][0] = 0.5; }), false},
        {"ellipses alike", Data(2, ellipse), Data(2, ellipse), true},
        {"ellipse minor point", Data(2, ellipse),
         changed(Data(2, ellipse), [](HsCurveData& d) { d.points[2][1] = 2; }), false},
        {"splines alike", Data(3, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}),
         Data(3, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}), true},
        {"spline of four points against five", Data(3, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}}),
         Data(3, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}}), false},
        {"spline point", Data(3, {{0, 0, 0}, {1, 1, 0}}), Data(3, {{0, 0, 0}, {1, 2, 0}}), false},
        {"edge curves alike", Data(4, {}, {e1, e2}), Data(4, {}, {e1b, e2b}), true},
        {"edge curves with another edge", Data(4, {}, {e1, e2}), Data(4, {}, {e1b, other}), false},
        {"edge curves of two edges and one", Data(4, {}, {e1, e2}), Data(4, {}, {e1b}), false},
        {"parabolas alike", Data(5, parabola), Data(5, parabola), true},
        {"parabola apex", Data(5, parabola),
         changed(Data(5, parabola), [](HsCurveData& d) { d.points[1][1] = 0.1; }), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Run expects fresh totals, so leftovers from the previous row would fail its check.
        compared_ = matched_ = 0.0;
        OwnedReport report;
        // An assertion rather than an expectation, because the lines below read entry 0 and need
        // it to exist.
        ASSERT_EQ(Run(Curve(c.a), Curve(c.b), report), c.agree ? 0 : 1);
        EXPECT_EQ(compared_, 2.0) << "the kind test and the curve test";
        EXPECT_EQ(matched_, c.agree ? 2.0 : 1.0);
        if (c.agree) continue;
        // Curve values have no text of their own, so both sides of the entry show a dash.
        EXPECT_EQ(report.Side(0, 0), L"-");
        EXPECT_EQ(report.Side(0, 1), L"-");
        EXPECT_EQ(Text(report.At(0)->label), L"M60");
        EXPECT_EQ(Text(report.At(0)->label2), L"M39");
    }
}

// A kind mismatch ends the comparison before the curve test, and the report stays empty. The
// difference shows in the totals alone.
TEST_F(CurveCompare, DifferentKindsCountOneFailedTestWithoutAnEntry) {
    OwnedReport report;
    EXPECT_EQ(Run(Curve(Data(0, {{0, 0, 0}, {1, 0, 0}})), Curve(Arc()), report), 0);
    EXPECT_EQ(compared_, 1.0);
    EXPECT_EQ(matched_, 0.0);
}

// Equal kinds pass the kind test, but there is no curve test for kind 7. The totals then look like
// a full match while the list holds one entry, so neither can stand in for the other.
TEST_F(CurveCompare, KindsBeyondFiveCountOnlyTheKindTestButReportADifference) {
    OwnedReport report;
    EXPECT_EQ(Run(Curve(Data(7, {})), Curve(Data(7, {})), report), 1);
    EXPECT_EQ(compared_, 1.0);
    EXPECT_EQ(matched_, 1.0);
}

TEST_F(CurveCompare, CurvesThatDoNotAnswerTheirKindInterface) {
    // Indexed by curve kind, so the order must follow the kinds 0 to 5.
    const IID* iids[] = {&IID_IKvSketchLine,   &IID_IKvSketchArc,       &IID_IKvSketchEllipse,
                         &IID_IKvSketchSpline, &IID_IKvSketchEdgeCurve, &IID_IKvSketchParabola};
    const Points points{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 2, 0}};
    for (LONG kind = 0; kind <= 5; ++kind) {
        SCOPED_TRACE(kind);
        // Splines and edge curves count as equal when neither side answers, while the other kinds
        // count as different.
        const bool walked = kind == 3 || kind == 4;
        IKvSketchCurve* a = Curve(Data(kind, points));
        IKvSketchCurve* b = Curve(Data(kind, points));
        // Both references are made before anything is armed, so the failing queries fall into the
        // comparison itself.
        nrCurveRef criterion(a), candidate(b);

        // Armed from the first query onwards, so both curves fail to answer.
        HsFaults::Instance().ArmFrom(HsQueryOp(*iids[kind]), 1, HsFault::NullObject);
        compared_ = matched_ = 0.0;
        criterion.AddCurveCompareInfo(candidate, 60, nullptr, &compared_, &matched_);
        EXPECT_EQ(matched_, walked ? 2.0 : 1.0) << "neither side answers";

        HsFaults::Instance().Clear();
        // Just the second query fails here, which leaves one curve answering. The earlier arming
        // has to be cleared first, or both sides would still fail.
        HsFaults::Instance().Arm(HsQueryOp(*iids[kind]), 2, HsFault::NullObject);
        compared_ = matched_ = 0.0;
        criterion.AddCurveCompareInfo(candidate, 60, nullptr, &compared_, &matched_);
        EXPECT_EQ(matched_, 1.0) << "only one side answers";
        HsFaults::Instance().Clear();
    }
}

TEST_F(CurveCompare, AMissingPointMakesAFixedKindDifferent) {
    IKvSketchCurve* a = Curve(Data(0, {{0, 0, 0}, {1, 0, 0}}));
    IKvSketchCurve* b = Curve(Data(0, {{0, 0, 0}, {1, 0, 0}}));
    // The second call fails, so one line yields its end point and the other does not.
    HsFaults::Instance().Arm("IKvSketchCurve::GetEndPoint", 2, HsFault::NullObject);
    // Called directly, this makes the curve test without the kind test before it, hence a total of
    // 1 instead of 2. The result 0 means different.
    EXPECT_EQ(nrCurveRef(a).CompareKind0Curves(nrCurveRef(b), &compared_, &matched_), 0);
    EXPECT_EQ(compared_, 1.0);
    EXPECT_EQ(matched_, 0.0);
}

// The text is the kind's message, an @ and the owner's name. The @ stays when there is no owner,
// and a kind without a message shows a dash.
TEST_F(CurveCompare, KindTextNamesTheKindAndTheOwner) {
    HsFeature* owner = Make<TestFeature>(L"S", L"ProfileFeature", kvSelFeature);
    const struct {
        LONG kind;
        const wchar_t* text;
    } cases[] = {{0, L"M591@S"}, {2, L"M593@S"}, {5, L"M596@S"}, {7, L"-@S"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        nrCurveRef ref(Curve(Data(c.kind, {}), owner));
        EXPECT_EQ(ref.GetKind(), c.kind);
        EXPECT_EQ(Text(ref.GetKindText()), c.text);
        EXPECT_EQ(Text(ref.GetOwnerName()), L"S");
    }
    EXPECT_EQ(Text(nrCurveRef(Curve(Data(1, {}))).GetKindText()), L"M592@") << "no owner";
    // An empty reference reports kind 0, just as a line does, so the kind alone cannot tell the
    // two apart; GetCurve can.
    nrCurveRef none(nullptr);
    EXPECT_EQ(none.GetKind(), 0);
    EXPECT_EQ(Text(none.GetKindText()), L"@");
    EXPECT_EQ(none.GetCurve(), nullptr);
}

TEST_F(CurveCompare, AReferenceHoldsOneReferenceOnItsCurve) {
    // The fixture owns the object without counting a reference, so the count starts at zero and
    // the curve can still be asked after the references are gone.
    auto* curve = Make<HsSketchCurve>(nullptr, Data(0, {}));
    {
        nrCurveRef ref(static_cast<IKvSketchCurve*>(curve));
        nrCurveRef copy(ref);
        nrCurveRef assigned(nullptr);
        assigned = copy;
        EXPECT_EQ(curve->References(), 3u);
        EXPECT_EQ(assigned.GetKind(), 0);
    }
    EXPECT_EQ(curve->References(), 0u);
}

} // namespace
