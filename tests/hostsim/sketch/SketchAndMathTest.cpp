/*
 * Drives simulated host objects through COM-style interfaces and checks what they return: flat
 * sketch data, curve enumeration, edge walks, feature transforms and transform math. The sketch
 * tests describe a part in lambdas handed to OpenPart, or build a single object with HsMakeOwned,
 * then read it back through interface pointers. Those pointers carry references that the test
 * gives back with Release, in several tests through one closing loop over IUnknown pointers.
 * Output variables are often preset to values no correct call would produce, which separates a
 * written result from an untouched one. HostMath extends the HostSketch fixture with a math
 * utility fetched before each test and released after it.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "hostsim/HsFixture.h"
#include "hostsim/fixtures/HsBrepFixtures.h"
#include "support/AuditedHostTest.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// GoogleTest constructs a new fixture object for each test, so parts opened through fx_ in one
// test are not shared with the next.
class HostSketch : public AuditedHostTest {
protected:
    HsFixture fx_;
};

// A sketch placed 10 mm up z and turned a quarter about z: model-to-sketch.
HsXform QuarterTurnUp() {
    HsXform x;
    // The rotation is stored row by row, so this maps (x, y, z) to (y, -x, z).
    x.r = {0, 1, 0, -1, 0, 0, 0, 0, 1};
    // With the shift of -0.01, a model point at z = 0.01 lands on z = 0 in the sketch.
    x.t = {0, 0, -0.01};
    return x;
}

TEST_F(HostSketch, EntityDataComesAsCountsAndFlatArrays) {
    HsDocument* part = fx_.OpenPart(L"C:\\p.krvprt", [](HsPartBuilder& p) {
        p.Sketch(L"Sketch1", [](HsSketch& s) {
            // Only flat values are supplied; the entity count follows from the array length. Six
            // values give 2 points, seven give 1 line and 22 give 2 arcs, so the strides are 3, 7
            // and 11.
            s.SetEntityData(kvSketchPoints, {0, 0, 0, 1, 1, 0});
            s.SetEntityData(kvSketchLines, {1, 2, 3, 4, 5, 6, 7});
            s.SetEntityData(kvSketchArcs, std::vector<double>(22, 0.5));
        });
    });
    IDispatch* specific = nullptr;
    part->FindFeatureByName(L"Sketch1")->GetSpecificObject(&specific);
    ISketch* sketch = nullptr;
    specific->QueryInterface(IID_ISketch, reinterpret_cast<void**>(&sketch));
    const struct {
        LONG kind, count;
    } cases[] = {{kvSketchPoints, 2},
                 {kvSketchLines, 1},
                 {kvSketchArcs, 2},
                 {kvSketchEllipses, 0},
                 {kvSketchSplines, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        LONG count = -1;
        ASSERT_EQ(sketch->GetEntityCount(c.kind, &count), S_OK);
        EXPECT_EQ(count, c.count);
        // One slot more than the data needs is allocated as a guard, and the capacity passed below
        // leaves it out. For a kind with no entities the vector holds just the guard and the
        // capacity is 0, which must still succeed.
        std::vector<double> values(size_t(count * KvSketchDataStride(c.kind)) + 1, -9.0);
        LONG filled = -1;
        ASSERT_EQ(sketch->GetEntityData(c.kind, LONG(values.size()) - 1, values.data(), &filled), S_OK);
        EXPECT_EQ(filled, count * KvSketchDataStride(c.kind));
        EXPECT_EQ(values.back(), -9.0) << "nothing written past the capacity";
    }
    double line[7] = {};
    LONG filled = 0;
    sketch->GetEntityData(kvSketchLines, 7, line, &filled);
    EXPECT_EQ(line[6], 7.0);
    LONG untouched = -1;
    // 6 is not an accepted kind. The call must fail and leave the output alone, which the preset
    // -1 shows.
    EXPECT_EQ(sketch->GetEntityCount(6, &untouched), E_INVALIDARG);
    EXPECT_EQ(untouched, -1);
    sketch->Release();
    specific->Release();
}

TEST_F(HostSketch, CurvesAnswerOnlyTheInterfaceOfTheirKindWithPointsInOrder) {
    HsDocument* part = fx_.OpenPart(L"C:\\p.krvprt", [](HsPartBuilder& p) {
        p.Sketch(L"Sketch1", [](HsSketch& s) {
            HsCurveData line;
            line.kind = kvSketchCurveLine;
            line.points = {{0, 0, 0}, {1, 0, 0}};
            HsCurveData arc;
            arc.kind = kvSketchCurveArc;
            arc.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
            arc.radius = 1.0;
            HsCurveData spline;
            spline.kind = kvSketchCurveSpline;
            spline.points = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
            s.AddCurve(line);
            s.AddCurve(arc);
            s.AddCurve(spline);
            // The entries are indices into the curves in the order they were added, so the profile
            // runs spline, then line, and leaves the arc out.
            s.SetProfileOrder({2, 0});
        });
    });
    ISketch* sketch = nullptr;
    IDispatch* specific = nullptr;
    part->FindFeatureByName(L"Sketch1")->GetSpecificObject(&specific);
    specific->QueryInterface(IID_ISketch, reinterpret_cast<void**>(&sketch));
    IKvEnumSketchCurves* curves = nullptr;
    sketch->EnumCurves(&curves);
    IKvSketchCurve* items[4] = {};
    ULONG fetched = 0;
    // Asking for 4 when 3 exist returns S_FALSE, yet the three curves are delivered and their
    // references must be released.
    EXPECT_EQ(curves->Next(4, items, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 3u);

    IKvSketchArc* arc = nullptr;
    // The line refuses the arc interface, so no reference is gained here and arc can be reused for
    // the next query.
    EXPECT_EQ(items[0]->QueryInterface(IID_IKvSketchArc, reinterpret_cast<void**>(&arc)), E_NOINTERFACE);
    ASSERT_EQ(items[1]->QueryInterface(IID_IKvSketchArc, reinterpret_cast<void**>(&arc)), S_OK);
    ISketchPoint *centre = nullptr, *start = nullptr;
    arc->GetCenterPoint(&centre);
    arc->GetStartPoint(&start);
    double c[3], st[3];
    centre->GetCoords(c);
    start->GetCoords(st);
    // For an arc, the first stored point is the centre and the second the start, hence x = 0 and x
    // = 1.
    EXPECT_EQ(c[0], 0.0);
    EXPECT_EQ(st[0], 1.0);

    IKvSketchSpline* spline = nullptr;
    ASSERT_EQ(items[2]->QueryInterface(IID_IKvSketchSpline, reinterpret_cast<void**>(&spline)), S_OK);
    IKvEnumSketchPoints* points = nullptr;
    spline->EnumPoints(&points);
    std::vector<double> xs;
    ISketchPoint* p = nullptr;
    // Next returns S_OK only while it can deliver the full request of one, so the loop ends after
    // the third point. Each point is released once its x has been copied.
    while (points->Next(1, &p, &fetched) == S_OK) {
        double xyz[3];
        p->GetCoords(xyz);
        xs.push_back(xyz[0]);
        p->Release();
    }
    EXPECT_EQ(xs, (std::vector<double>{0, 1, 2}));

    IDispatch* owner = nullptr;
    items[0]->GetOwner(&owner);
    // Interface pointers are compared by address, so the expected value has to go through IFeature
    // to reach the same IDispatch base that GetOwner returns.
    EXPECT_EQ(owner, static_cast<IDispatch*>(static_cast<IFeature*>(part->FindFeatureByName(L"Sketch1"))));

    IKvEnumSketchCurves* profile = nullptr;
    sketch->EnumProfileCurves(&profile);
    IKvSketchCurve* ordered[2] = {};
    profile->Next(2, ordered, &fetched);
    // Pointer equality shows that the profile enumerator hands out the same curve objects as
    // EnumCurves, not new ones.
    EXPECT_EQ(ordered[0], items[2]);
    EXPECT_EQ(ordered[1], items[0]);

    // ordered[0] and items[2] are the same object but were obtained by separate calls, each with
    // its own reference, so both are listed.
    for (IUnknown* u : std::initializer_list<IUnknown*>{ordered[0], ordered[1], profile, owner, points,
                                                        spline, start, centre, arc, items[0], items[1],
                                                        items[2], curves, sketch, specific})
        u->Release();
}

TEST_F(HostSketch, EdgeCurvesAndReferenceCurvesWalkTheirEdges) {
    HsBrepBody* body = HsBrepFixtures::NewBody(HsBrepFixtures::Box());
    IEdge* edges[12] = {};
    LONG written = 0;
    ASSERT_EQ(body->IGetEdges(12, edges, &written), S_OK);
    ASSERT_GE(written, 3);

    HsOwned<HsReferenceCurve> curve =
        HsMakeOwned<HsReferenceCurve>(std::vector<IEdge*>{edges[0], edges[1], edges[2]});
    IReferenceCurve* ref = curve->Hand<IReferenceCurve>();
    LONG count = 0;
    ref->GetSegmentCount(&count);
    EXPECT_EQ(count, 3);
    std::vector<IEdge*> walked;
    IEdge* segment = nullptr;
    ref->GetFirstSegment(&segment);
    // A segment serves as the key for finding its successor, so it must stay alive until the next
    // call. After the last one, next stays null and ends the loop; the references are released
    // after the comparison.
    while (segment) {
        walked.push_back(segment);
        IEdge* next = nullptr;
        ref->GetNextSegment(segment, &next);
        segment = next;
    }
    EXPECT_EQ(walked, (std::vector<IEdge*>{edges[0], edges[1], edges[2]}));
    for (IEdge* e : walked)
        e->Release();
    IEdge* none = nullptr;
    // edges[5] belongs to the body but was not among the three edges given to the curve.
    EXPECT_EQ(ref->GetNextSegment(edges[5], &none), E_INVALIDARG) << "not a segment of this curve";
    ref->Release();

    HsCurveData data;
    data.kind = kvSketchCurveEdges;
    data.edges = {edges[3], edges[4]};
    HsOwned<HsSketchCurve> fromEdges = HsMakeOwned<HsSketchCurve>(nullptr, data);
    IKvSketchEdgeCurve* edgeCurve = fromEdges->Hand<IKvSketchEdgeCurve>();
    IEnumEdges* list = nullptr;
    ASSERT_EQ(edgeCurve->EnumEdges(&list), S_OK);
    IEdge* got[3] = {};
    ULONG fetched = 0;
    // Three are requested from a curve holding two edges, so only got[0] and got[1] are filled and
    // need releasing.
    list->Next(3, got, &fetched);
    EXPECT_EQ(fetched, 2u);
    EXPECT_EQ(got[1], edges[4]);
    got[0]->Release();
    got[1]->Release();
    list->Release();
    edgeCurve->Release();
    for (LONG i = 0; i < written; ++i)
        edges[i]->Release();
    body->Release();
}

TEST_F(HostSketch, TransformByFeatureNameInBothForms) {
    HsDocument* part = fx_.OpenPart(L"C:\\p.krvprt", [](HsPartBuilder& p) {
        p.Sketch(L"Sketch1", [](HsSketch& s) { s.SetTransform(QuarterTurnUp()); });
    });
    IKvModelDoc* doc = part->Hand<IKvModelDoc>();
    // The feature is named Sketch1; the lower-case spelling shows that the lookup ignores case.
    BSTR name = SysAllocString(L"sketch1");
    double values[16];
    std::fill(values, values + 16, -7.0);
    VARIANT_BOOL found = 0;
    ASSERT_EQ(doc->GetFeatureTransform(name, 16, values, &found), S_OK);
    // Success is reported as 1, not as VARIANT_TRUE, which is -1.
    EXPECT_EQ(found, 1);
    // The layout is nine rotation values, three translation values, the scale, then three zeros.
    const double expected[16] = {0, 1, 0, -1, 0, 0, 0, 0, 1, 0, 0, -0.01, 1, 0, 0, 0};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(values[i], expected[i]) << i;
    std::fill(values, values + 16, -7.0);
    doc->GetFeatureTransform(name, 13, values, &found);
    EXPECT_EQ(values[12], 1.0);
    EXPECT_EQ(values[13], -7.0) << "the 13-value form writes 13 values";
    SysFreeString(name);
    BSTR missing = SysAllocString(L"Boss9");
    // The preset 7 proves that the call itself writes 0 for an unknown name.
    found = 7;
    doc->GetFeatureTransform(missing, 16, values, &found);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(doc->GetFeatureTransform(missing, 12, values, &found), E_INVALIDARG);
    SysFreeString(missing);
    doc->Release();
}

class HostMath : public HostSketch {
protected:
    void SetUp() override { fx_.App().GetMathUtility(&math_); }
    void TearDown() override {
        // The utility is released before the base teardown runs, so the fixture no longer holds it
        // at that point.
        math_->Release();
        HostSketch::TearDown();
    }
    // Packs the transform into the 16-value form and creates a host object from it. The caller
    // owns the returned reference and must release it.
    IKvMathTransform* Transform(const HsXform& x) {
        double data[16];
        x.ToData(data, 16);
        IKvMathTransform* t = nullptr;
        math_->CreateTransform(16, data, &t);
        return t;
    }
    IKvMathUtility* math_ = nullptr;
};

TEST_F(HostMath, PointsAndVectorsMapThroughATransformAndItsInverse) {
    HsXform x = QuarterTurnUp();
    x.scale = 2.0;
    IKvMathTransform* t = Transform(x);
    IKvMathTransform* inverse = nullptr;
    ASSERT_EQ(t->Inverse(&inverse), S_OK);
    const double p[3] = {0.01, 0.02, 0.03};
    IKvMathPoint* point = nullptr;
    math_->CreatePoint(p, &point);
    IKvMathPoint *moved = nullptr, *back = nullptr;
    point->MultiplyTransform(t, &moved);
    moved->MultiplyTransform(inverse, &back);
    double m[3], b[3];
    moved->GetCoords(m);
    back->GetCoords(b);
    // scale * R p + t with R turning x onto -y: (2*0.02, -2*0.01, 2*0.03 - 0.01).
    EXPECT_NEAR(m[0], 0.04, 1e-15);
    EXPECT_NEAR(m[1], -0.02, 1e-15);
    EXPECT_NEAR(m[2], 0.05, 1e-15);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(b[i], p[i], 1e-15);

    // A direction ignores the translation: (1, 0, 0) turns to (0, -1, 0) and doubles to (0, -2,
    // 0). Its dot product with the original is therefore 0, and with itself 4.
    const double v[3] = {1, 0, 0};
    IKvMathVector *vector = nullptr, *turned = nullptr;
    math_->CreateVector(v, &vector);
    vector->MultiplyTransform(t, &turned);
    double tv[3];
    turned->GetCoords(tv);
    EXPECT_NEAR(tv[0], 0.0, 1e-15);
    EXPECT_NEAR(tv[1], -2.0, 1e-15) << "vectors turn and scale but do not move";
    EXPECT_NEAR(tv[2], 0.0, 1e-15);
    double dot = 0;
    vector->Dot(turned, &dot);
    EXPECT_NEAR(dot, 0.0, 1e-15);
    turned->Dot(turned, &dot);
    EXPECT_NEAR(dot, 4.0, 1e-15);
    for (IUnknown* u : std::initializer_list<IUnknown*>{turned, vector, back, moved, point, inverse, t})
        u->Release();
}

TEST_F(HostMath, ProductAppliesTheFirstTransformThenTheSecond) {
    HsXform up;
    up.t = {0, 0, 1};
    HsXform turn;
    const double a = kPi / 2;
    // These rows turn x onto +y, the opposite sense to QuarterTurnUp. The point (1, 0, 0) ends at
    // (0, 1, 1): the turn supplies y = 1 and the lift z = 1. The cosine of a rounded quarter turn
    // is not exactly zero, hence the tolerances.
    turn.r = {std::cos(a), -std::sin(a), 0, std::sin(a), std::cos(a), 0, 0, 0, 1};
    IKvMathTransform *first = Transform(up), *second = Transform(turn), *product = nullptr;
    ASSERT_EQ(first->Multiply(second, &product), S_OK);
    double data[16];
    product->GetData(16, data);
    const double p[3] = {1, 0, 0};
    const auto r = HsXform::FromData(data).ApplyToPoint(p);
    EXPECT_NEAR(r[0], 0.0, 1e-15);
    EXPECT_NEAR(r[1], 1.0, 1e-15);
    EXPECT_NEAR(r[2], 1.0, 1e-15);
    for (IUnknown* u : std::initializer_list<IUnknown*>{product, second, first})
        u->Release();
}

TEST_F(HostMath, SingularTransformHasNoInverseAndBadInputIsRefused) {
    HsXform flat;
    // A zero scale collapses every point onto the translation, so nothing can map back.
    flat.scale = 0.0;
    IKvMathTransform* t = Transform(flat);
    // A marker address that is never dereferenced; finding it unchanged shows that a failed
    // Inverse does not write its output.
    IKvMathTransform* inverse = reinterpret_cast<IKvMathTransform*>(0x1);
    EXPECT_EQ(t->Inverse(&inverse), E_FAIL);
    EXPECT_EQ(inverse, reinterpret_cast<IKvMathTransform*>(0x1));
    double few[12] = {};
    IKvMathTransform* none = nullptr;
    EXPECT_EQ(math_->CreateTransform(12, few, &none), E_INVALIDARG);
    EXPECT_EQ(math_->CreateTransform(16, nullptr, &none), E_INVALIDARG);
    EXPECT_EQ(math_->CreatePoint(few, nullptr), E_POINTER);
    IKvMathPoint* point = nullptr;
    math_->CreatePoint(few, &point);
    // The cast only provides a non-null output slot of the right type. The null transform is
    // refused, so nothing is stored there.
    EXPECT_EQ(point->MultiplyTransform(nullptr, reinterpret_cast<IKvMathPoint**>(&none)), E_INVALIDARG);
    point->Release();
    t->Release();
}

} // namespace

namespace {

TEST_F(HostSketch, NamedEntitiesItemCountsAndCurveClosure) {
    HsOwned<HsRefPlane> plane =
        HsMakeOwned<HsRefPlane>(L"Front Plane", std::array<double, 9>{0, 0, 0, 0, 0, 1, 1, 0, 0});
    IKvNamedEntity* named = nullptr;
    ASSERT_EQ(plane->QueryInterface(IID_IKvNamedEntity, reinterpret_cast<void**>(&named)), S_OK);
    BSTR name = nullptr;
    named->GetName(&name);
    EXPECT_STREQ(name, L"Front Plane");
    SysFreeString(name);
    named->Release();
    double few[8];
    EXPECT_EQ(plane->GetGeometry(8, few), E_INVALIDARG) << "nine values do not fit in eight";

    HsOwned<HsSketch> sketch = HsMakeOwned<HsSketch>(nullptr);
    sketch->SetItemCounts(20, {3, 2, 1});
    LONG a = -1, b = -1, c = -1;
    sketch->GetItemCounts(20, &a, &b, &c);
    EXPECT_EQ(b, 2);
    // Nothing was set under key 21, so all three outputs are overwritten with zero; b still held 2
    // from the call before.
    sketch->GetItemCounts(21, &a, &b, &c);
    EXPECT_EQ(a + b + c, 0);

    HsOwned<HsReferenceCurve> curve = HsMakeOwned<HsReferenceCurve>(std::vector<IEdge*>{});
    // The values are read back in this order: the two doubles, then the closed, periodic and
    // reversed flags.
    curve->SetClosure({0.5, 0.25, 1, 0, 0});
    IKvCurveFeature* feature = curve->Hand<IKvCurveFeature>();
    double w1 = 0, w2 = 0;
    SHORT closed = 0, periodic = 7, reversed = 7;
    ASSERT_EQ(feature->GetClosureData(&w1, &w2, &closed, &periodic, &reversed), S_OK);
    EXPECT_EQ(w2, 0.25);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(periodic, 0);
    EXPECT_EQ(feature->GetClosureData(&w1, nullptr, &closed, &periodic, &reversed), E_POINTER);
    // Unlike the failed Inverse, which leaves its output alone, an empty curve must overwrite this
    // marker with null, since a walk stops on null.
    IEdge* first = reinterpret_cast<IEdge*>(0x1);
    IReferenceCurve* ref = curve->Hand<IReferenceCurve>();
    ref->GetFirstSegment(&first);
    EXPECT_EQ(first, nullptr) << "a curve without segments";
    ref->Release();
    feature->Release();
}

} // namespace
