/*
 * Builds pairs of simulated host sketches and checks what the sketch and transform comparisons
 * return, count and report for them. Small builders make conditions, curves and splines, and
 * several tests run them through a table of cases. The comparisons add to tests and matches, or to
 * compared and matched, and a difference shows as a gap between the two numbers. The last part
 * opens whole documents, because dispatch transforms are looked up there by feature name.
 */
#include <functional>

#include "CompareTestSupport.h"
#include "hostsim/HsFixture.h"
#include "model/CompareTransforms.h"
#include "model/SketchCompare.h"
#include "model/nrEntityRef.h"

namespace {

// Wraps a sketch with its condition code. The default 3 asks for equality, under which the sketch
// comparison does its work; 7 makes it answer -1.
modParam<ISketch*> S(HsSketch* sketch, int condition = 3) {
    return modParam<ISketch*>(sketch, condition);
}

HsCurveData Curve(LONG kind, std::vector<std::array<double, 3>> points = {}, std::vector<IEdge*> edges = {}) {
    HsCurveData data;
    data.kind = kind;
    data.points = std::move(points);
    data.edges = std::move(edges);
    return data;
}

// Lays the points along the x axis and lets lastY move the final one alone. Spline(3, 1.0) gives
// (0,0,0), (1,0,0), (2,1,0), one point off Spline(3), while Spline(5) equals the first five points
// of Spline(6).
HsCurveData Spline(int points, double lastY = 0.0) {
    std::vector<std::array<double, 3>> p;
    for (int i = 0; i < points; ++i)
        p.push_back({double(i), i == points - 1 ? lastY : 0.0, 0.0});
    return Curve(kvSketchCurveSpline, p);
}

class SketchCompare : public CompareTest {};

TEST_F(SketchCompare, SketchesAgreeWhenTheirKindDataAndCurvesAgree) {
    auto fill = [](HsSketch& s) {
        s.SetEntityData(kvSketchPoints, {0, 0, 0, 1, 1, 0});
        s.SetEntityData(kvSketchLines, {0, 0, 0, 1, 1, 0, 1});
        s.AddCurve(Curve(kvSketchCurveLine, {{0, 0, 0}, {1, 1, 0}}));
        s.AddCurve(Spline(3));
    };
    const struct {
        const char* name;
        std::function<void(HsSketch&)> change;
        int equal;
    } cases[] = {
        {"alike", [](HsSketch&) {}, 1},
        {"a value off by half the tolerance",
         [](HsSketch& s) {
             s.SetEntityData(kvSketchPoints, {0, 0, 0, 1, 1, 5e-10});
         },
         1},
        {"a value off",
         [](HsSketch& s) {
             s.SetEntityData(kvSketchPoints, {0, 0, 0, 1, 1, 1e-6});
         },
         0},
        {"one more arc", [](HsSketch& s) { s.SetEntityData(kvSketchArcs, std::vector<double>(11, 0.0)); }, 0},
        {"a spline point off", [](HsSketch& s) { s.AddCurve(Spline(4)); }, 0},
        {"another kind", [](HsSketch& s) { s.SetKind(1); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HsSketch* a = Sketch();
        HsSketch* b = Sketch();
        fill(*a);
        fill(*b);
        // The change comes on top of the filled sketch. In the row that adds a spline, b ends up
        // with three curves against the two of a, and that is enough for 0.
        c.change(*b);
        EXPECT_EQ(TestConditionSketch(S(a), S(b)), c.equal);
    }
    EXPECT_EQ(TestConditionSketch(S(Sketch()), S(Sketch())), 1) << "two empty sketches";
    EXPECT_EQ(TestConditionSketch(S(Sketch()), S(nullptr)), 0);
    EXPECT_EQ(TestConditionSketch(S(nullptr), S(nullptr)), 1);
}

TEST_F(SketchCompare, OnlyEqualityIsTestedAndAKindDifferenceEndsTheComparison) {
    HsSketch* a = Sketch();
    HsSketch* b = Sketch();
    b->SetKind(1);
    // Condition 7 is answered with -1 before either sketch is touched; the call counter still at 0
    // proves the order.
    EXPECT_EQ(TestConditionSketch(S(a, 7), S(b)), -1);
    EXPECT_EQ(HsFaults::Instance().CallCount("ISketch::GetSketchKind"), 0) << "nothing is read";
    EXPECT_EQ(TestConditionSketch(S(a), S(b)), 0);
    // One read for each sketch. The kinds differ, which settles the answer, and the zero counts
    // below show that entity data and curves are not asked for.
    EXPECT_EQ(HsFaults::Instance().CallCount("ISketch::GetSketchKind"), 2);
    EXPECT_EQ(HsFaults::Instance().CallCount("ISketch::GetEntityCount"), 0);
    EXPECT_EQ(HsFaults::Instance().CallCount("ISketch::EnumCurves"), 0);
}

// Values are paired by index, and the longer side sets the number of tests. Four points against
// three give 12 tests and 9 matches: the three values of the fourth point have no partner and
// fail. A difference of 1e-9 fails as well, because the tolerance bound is strict.
TEST_F(SketchCompare, EntityDataCountsEveryValueAndTheValuesOfTheLongerSideAsFailures) {
    const struct {
        const char* name;
        LONG kind;
        std::vector<double> a, b;
        int tests, matches;
    } cases[] = {
        {"four points against three", kvSketchPoints, std::vector<double>(12, 1.0),
         std::vector<double>(9, 1.0), 12, 9},
        {"one line each", kvSketchLines, std::vector<double>(7, 2.0), std::vector<double>(7, 2.0), 7, 7},
        {"an arc with one value off", kvSketchArcs, std::vector<double>(11, 0.0),
         [] {
             std::vector<double> v(11, 0.0);
             v[10] = 1e-9;
             return v;
         }(),
         11, 10},
        {"no ellipses against one", kvSketchEllipses, {}, std::vector<double>(20, 0.0), 20, 0},
        {"no splines", kvSketchSplines, {}, {}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HsSketch* a = Sketch();
        HsSketch* b = Sketch();
        a->SetEntityData(c.kind, c.a);
        b->SetEntityData(c.kind, c.b);
        // Starting at 1 instead of 0 shows that the function adds to the counts it is given and
        // does not reset them.
        int tests = 1, matches = 1; // the sketch comparison's own counts so far
        EXPECT_EQ(CompareSketchEntityData(a, b, c.kind, KvSketchDataStride(c.kind), &tests, &matches),
                  c.tests == c.matches);
        EXPECT_EQ(tests, 1 + c.tests);
        EXPECT_EQ(matches, 1 + c.matches);
    }
    int tests = 0, matches = 0;
    CompareSketchEntityData(Sketch(), nullptr, kvSketchPoints, 3, &tests, &matches);
    EXPECT_EQ(tests, 0);
}

TEST_F(SketchCompare, SplinePointsArePairedCurveByCurveAndLeftoversAreNotCounted) {
    HsSketch* a = Sketch();
    HsSketch* b = Sketch();
    a->AddCurve(Curve(kvSketchCurveLine, {{0, 0, 0}, {1, 0, 0}}));
    a->AddCurve(Spline(5));
    a->AddCurve(Spline(3, 1.0));
    b->AddCurve(Spline(6));
    b->AddCurve(Curve(kvSketchCurveLine, {{0, 0, 0}, {2, 0, 0}}));
    b->AddCurve(Spline(3));
    b->AddCurve(Spline(2));
    int tests = 0, matches = 0;
    // The line curves are skipped, so the splines pair as 5 with 6 points and 3 with 3. The
    // shorter spline of a pair sets the number of tests, and the sixth point of b goes uncounted.
    // The second pair differs in its last y, 1 against 0, which leaves 7 matches for 8 tests.
    EXPECT_FALSE(CompareSketchKind3Points(a, b, &tests, &matches));
    EXPECT_EQ(tests, 5 + 3)
        << "five points of the first pair, three of the second; the third spline of b is alone";
    EXPECT_EQ(matches, 5 + 2);

    // Makes an enumeration come back null. The result is then false although both counts stay at
    // 0, so the counts alone do not reveal this case.
    HsFaults::Instance().Arm("ISketch::EnumCurves", 2, HsFault::NullObject);
    tests = matches = 0;
    EXPECT_FALSE(CompareSketchKind3Points(a, b, &tests, &matches));
    EXPECT_EQ(tests, 0) << "nothing counted without an enumeration";
}

// Each curve position costs a presence test and, when both sides have a curve, a kind test; one
// more presence test finds both lists at their end. Three alike curves thus give 3 * 2 + 1 = 7,
// and two empty lists give 1. Three against two give 5 tests with 4 matches, since the third
// presence test fails and ends the walk.
TEST_F(SketchCompare, CurvesAreWalkedInProfileOrderWithPresenceAndKindTests) {
    IEdge* e1 = Edge(gp_Pnt(0, 0, 0), gp_Pnt(1, 0, 0));
    IEdge* e2 = Edge(gp_Pnt(1, 0, 0), gp_Pnt(1, 1, 0));
    // Separate edge objects with the same end points, so that a match has to come from geometry
    // and not from pointer identity.
    IEdge* e1b = Edge(gp_Pnt(0, 0, 0), gp_Pnt(1, 0, 0));
    IEdge* e2b = Edge(gp_Pnt(1, 0, 0), gp_Pnt(1, 1, 0));
    IEdge* other = Edge(gp_Pnt(1, 0, 0), gp_Pnt(3, 1, 0));
    const struct {
        const char* name;
        std::function<void(HsSketch&)> a, b;
        int tests, matches;
    } cases[] = {
        {"no curves", [](HsSketch&) {}, [](HsSketch&) {}, 1, 1},
        {"three alike",
         [](HsSketch& s) {
             s.AddCurve(Curve(kvSketchCurveLine));
             s.AddCurve(Curve(kvSketchCurveArc));
             s.AddCurve(Spline(2));
         },
         [](HsSketch& s) {
             s.AddCurve(Curve(kvSketchCurveLine));
             s.AddCurve(Curve(kvSketchCurveArc));
             s.AddCurve(Spline(4));
         },
         7, 7},
        {"three against two",
         [](HsSketch& s) {
             s.AddCurve(Curve(kvSketchCurveLine));
             s.AddCurve(Curve(kvSketchCurveLine));
             s.AddCurve(Curve(kvSketchCurveLine));
         },
         [](HsSketch& s) {
             s.AddCurve(Curve(kvSketchCurveLine));
             s.AddCurve(Curve(kvSketchCurveLine));
         },
         5, 4},
        {"profile order differs",
         [](HsSketch& s) {
             s.AddCurve(Curve(kvSketchCurveLine));
             s.AddCurve(Curve(kvSketchCurveArc));
         },
         [](HsSketch& s) {
             s.AddCurve(Curve(kvSketchCurveLine));
             s.AddCurve(Curve(kvSketchCurveArc));
             // The walk now sets a line against an arc and an arc against a line. Both kind tests
             // fail while the three presence tests pass, 3 matches of 5, so a kind mismatch does
             // not stop the walk.
             s.SetProfileOrder({1, 0});
         },
         5, 3},
        {"edge curves alike",
         [&](HsSketch& s) {
             // Edge curves add a nested walk: presence and comparison for each of two edges plus
             // the end test, 5 in all, and 3 tests for the curve level make 8. With a second edge
             // on one side alone, the nested walk ends after 3 tests, the last one failing.
             s.AddCurve(Curve(kvSketchCurveEdges, {}, {e1, e2}));
         },
         [&](HsSketch& s) {
             s.AddCurve(Curve(kvSketchCurveEdges, {}, {e1b, e2b}));
         },
         8, 8},
        {"edge curves with a differing edge",
         [&](HsSketch& s) {
             s.AddCurve(Curve(kvSketchCurveEdges, {}, {e1, e2}));
         },
         [&](HsSketch& s) {
             s.AddCurve(Curve(kvSketchCurveEdges, {}, {e1b, other}));
         },
         8, 7},
        {"edge curves of two edges and one",
         [&](HsSketch& s) {
             s.AddCurve(Curve(kvSketchCurveEdges, {}, {e1, e2}));
         },
         [&](HsSketch& s) { s.AddCurve(Curve(kvSketchCurveEdges, {}, {e1b})); }, 6, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HsSketch* a = Sketch();
        HsSketch* b = Sketch();
        c.a(*a);
        c.b(*b);
        int tests = 0, matches = 0;
        EXPECT_EQ(CompareSketchCurves(a, b, &tests, &matches), c.tests == c.matches);
        EXPECT_EQ(tests, c.tests);
        EXPECT_EQ(matches, c.matches);
    }
}

// Elements 1 to 9 are the rotation, here the identity, 10 to 12 the translation and 13 the scale.
// Each change is added to its element, so {9, -1} turns a 1 into 0 and {13, 1} makes the scale 2.
std::vector<double> Transform(std::initializer_list<std::pair<int, double>> changes = {}) {
    std::vector<double> t{1, 0, 0, 0, 1, 0, 0, 0, 1, 0.1, 0.2, 0.3, 1};
    for (const auto& c : changes)
        t[size_t(c.first - 1)] += c.second; // elements are numbered from 1
    return t;
}

TEST_F(SketchCompare, TransformsNameThePartsThatDifferInTheirDetail) {
    // A null detail means that no difference is expected. Otherwise M422 leads, followed by M423
    // for rotation, M424 for translation and M425 for scale, in this order with commas between
    // them.
    const struct {
        const char* name;
        std::vector<double> b;
        const wchar_t* detail;
    } cases[] = {
        {"alike", Transform(), nullptr},
        {"every value off by 1e-10",
         [] {
             std::vector<double> t = Transform();
             for (double& v : t)
                 v += 1e-10;
             return t;
         }(),
         nullptr},
        {"translation", Transform({{11, 0.5}}), L"M422 M424"},
        {"rotation and translation", Transform({{2, 1e-6}, {11, 0.5}}), L"M422 M423, M424"},
        {"rotation and scale", Transform({{9, -1}, {13, 1}}), L"M422 M423, M425"},
        {"scale", Transform({{13, 1e-9}}), L"M422 M425"},
        {"everything", Transform({{1, 1}, {10, 1}, {13, 1}}), L"M422 M423, M424, M425"},
    };
    const std::vector<double> a = Transform();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OwnedReport report;
        double compared = 0.0, matched = 0.0;
        EXPECT_EQ(CompareTransforms(a.data(), c.b.data(), L"placement", &report.list, &compared, &matched),
                  c.detail ? 0 : 1);
        EXPECT_EQ(compared, 1.0);
        EXPECT_EQ(matched, c.detail ? 0.0 : 1.0);
        ASSERT_EQ(report.Size(), c.detail ? 1 : 0);
        if (c.detail) {
            EXPECT_EQ(Text(report.At(0)->label), L"placement");
            EXPECT_EQ(Text(report.At(0)->label2), c.detail);
            EXPECT_EQ(report.Side(0, 0), L"-");
            EXPECT_EQ(report.Side(0, 1), L"-");
            EXPECT_EQ(report.At(0)->tag, 0);
        }
        // The same comparison without a report list must still arrive at the same match count.
        double quickCompared = 0.0, quickMatched = 0.0;
        CompareTransforms(a.data(), c.b.data(), L"", nullptr, &quickCompared, &quickMatched);
        EXPECT_EQ(quickMatched, matched);
    }
}

HsXform Shifted(double x) {
    HsXform t;
    t.t = {x, 0, 0};
    return t;
}

TEST_F(SketchCompare, SketchPlacementsCompareOnlyBetweenTwoSketches) {
    HsSketch* a = Sketch();
    HsSketch* b = Sketch();
    a->SetTransform(Shifted(0.1));
    b->SetTransform(Shifted(0.2));
    OwnedReport report;
    nrEntityRef(static_cast<ISketch*>(a))
        .CompareSketchTransforms(nrEntityRef(static_cast<ISketch*>(b)), L"p", &report.list, &compared_,
                                 &matched_);
    EXPECT_EQ(compared_, 1.0);
    EXPECT_EQ(matched_, 0.0);
    ASSERT_EQ(report.Size(), 1);
    EXPECT_EQ(Text(report.At(0)->label2), L"M422 M424");

    // compared_ carries over from the call above, so the expected value is still 1: an object that
    // is not a sketch adds nothing.
    IDispatch* point = static_cast<ISketchPoint*>(Point(0, 0, 0));
    nrEntityRef(static_cast<ISketch*>(a))
        .CompareSketchTransforms(nrEntityRef(point), L"p", &report.list, &compared_, &matched_);
    EXPECT_EQ(compared_, 1.0) << "a sketch point is no sketch";
}

class DispatchTransforms : public CompareTest {
protected:
    // Opens a part with a sketch moved by x and a boss for which no placement is set. The feature
    // names are the same in each part, so a lookup by name finds a counterpart.
    IKvModelDoc* Part(const wchar_t* path, double x) {
        return fx_.OpenPart(path, [x](HsPartBuilder& p) {
            p.Sketch(L"Sketch1", [x](HsSketch& s) { s.SetTransform(Shifted(x)); });
            p.Feature(L"Boss1", L"Boss");
        });
    }
    IDispatch* FeatureOf(IKvModelDoc* doc, const wchar_t* name) {
        return static_cast<IFeature*>(static_cast<HsDocument*>(doc)->FindFeatureByName(name));
    }
    HsFixture fx_;
};

TEST_F(DispatchTransforms, FeaturePlacementsComeFromTheirDocumentsByName) {
    IKvModelDoc* doc1 = Part(L"C:\\a.krvprt", 0.1);
    IKvModelDoc* doc2 = Part(L"C:\\b.krvprt", 0.1);
    IKvModelDoc* doc3 = Part(L"C:\\c.krvprt", 0.3);
    IDispatch* sketch1 = FeatureOf(doc1, L"Sketch1");
    IDispatch* sketch2 = FeatureOf(doc2, L"Sketch1");
    IDispatch* sketch3 = FeatureOf(doc3, L"Sketch1");
    auto D = [](IDispatch* object, int condition = 3) { return modParam<IDispatch*>(object, condition); };
    // The rows that return 1 with nothing counted have no pair of placements to compare: the
    // object is no feature, the feature has no placement, or a document is absent. They neither
    // match nor fail, unlike the -1 row, whose condition is not tested at all.
    const struct {
        const char* name;
        modParam<IDispatch*> a, b;
        IKvModelDoc *docA, *docB;
        int result;
        double compared, matched;
        int entries;
    } cases[] = {
        {"alike", D(sketch1), D(sketch2), doc1, doc2, 1, 1, 1, 0},
        {"placed elsewhere", D(sketch1), D(sketch3), doc1, doc3, 0, 1, 0, 1},
        {"not set", D(sketch1, 7), D(sketch3), doc1, doc3, -1, 0, 0, 0},
        {"no feature", D(static_cast<ISketchPoint*>(Point(0, 0, 0))), D(sketch3), doc1, doc3, 1, 0, 0, 0},
        {"no placement for that feature", D(FeatureOf(doc1, L"Boss1")), D(sketch3), doc1, doc3, 1, 0, 0, 0},
        {"no document", D(sketch1), D(sketch3), doc1, nullptr, 1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OwnedReport report;
        double compared = 0.0, matched = 0.0;
        EXPECT_EQ(CompareDispatchTransforms(213, c.a, c.b, &report.list, &compared, &matched, c.docA, c.docB),
                  c.result);
        EXPECT_EQ(compared, c.compared);
        EXPECT_EQ(matched, c.matched);
        ASSERT_EQ(report.Size(), c.entries);
        if (c.entries) {
            EXPECT_EQ(Text(report.At(0)->label), L"M213");
        }
    }
}

} // namespace
