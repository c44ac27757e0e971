/*
 * Checks when two model entities count as equal, first through the typed TestCondition functions
 * and then through nrEntityRef, which chooses the comparison by selection type. The condition
 * tests wrap entities with E and look at the returned 1 or 0. The reference tests describe a pair,
 * its expected totals and its expected report entry as a RefCase, which Check runs with and
 * without a list. The fixture keeps the simulated objects alive until TearDown, and its running
 * totals have to be zeroed before a new comparison.
 */
#include <functional>

#include "CompareTestSupport.h"
#include "model/EntityConditions.h"
#include "model/nrEntityRef.h"

namespace {

// Wraps an entity together with condition 3, under which it is tested; condition 0 switches the
// test off. Calls that create the entity in place name the interface, as in E<IRefPlane>, because
// T would otherwise be deduced as the simulated class.
template <class T> modParam<T*> E(T* entity) {
    return modParam<T*>(entity, 3);
}

class EntityConditions : public CompareTest {};

// A missing entity equals only another missing one, for every entity type.
TEST_F(EntityConditions, AMissingEntityEqualsOnlyAnotherMissingOne) {
    IBody2* box = Body(HsBrepFixtures::Box());
    IFace* face = Faces(box)[0];
    IEdge* edge = Edges(box)[0];
    // The vertex comes with a reference of its own, which the smart pointer gives back when the
    // test body ends, before TearDown audits what is still held. The face and the edge are
    // borrowed from the box.
    ComPtr<IVertex> vertex;
    edge->IGetStartVertex(vertex.ReleaseAndGetAddressOf());
    ISketchPoint* point = Point(0, 0, 0);
    // All values are zero on purpose: an entity that exists but holds nothing but zeros must not
    // be mistaken for a missing one. The axis and the curve without segments below serve the same
    // end.
    IRefPlane* plane = Make<HsRefPlane>(std::wstring(L"Plane"), std::array<double, 9>{});
    IRefAxis* axis = Make<HsRefAxis>(std::wstring(L"Axis"), std::array<double, 6>{});
    IReferenceCurve* curve = Make<HsReferenceCurve>(std::vector<IEdge*>{});
    ITextFormat* format = Make<HsTextFormat>();
    // The two flags say whether the first and the second entity are present, so one loop can try
    // the four combinations for each type.
    const struct {
        const char* name;
        std::function<int(bool, bool)> test;
    } types[] = {
        {"face",
         [&](bool a, bool b) { return TestConditionFace(E(a ? face : nullptr), E(b ? face : nullptr)); }},
        {"edge",
         [&](bool a, bool b) { return TestConditionEdge(E(a ? edge : nullptr), E(b ? edge : nullptr)); }},
        {"vertex",
         [&](bool a, bool b) {
             return TestConditionVertex(E(a ? vertex.Get() : nullptr), E(b ? vertex.Get() : nullptr));
         }},
        {"sketch point",
         [&](bool a, bool b) {
             return TestConditionSketchPoint(E(a ? point : nullptr), E(b ? point : nullptr));
         }},
        {"plane of nine zeros",
         [&](bool a, bool b) {
             return TestConditionRefPlane(E(a ? plane : nullptr), E(b ? plane : nullptr));
         }},
        {"axis of six zeros",
         [&](bool a, bool b) { return TestConditionRefAxis(E(a ? axis : nullptr), E(b ? axis : nullptr)); }},
        {"curve without segments",
         [&](bool a, bool b) {
             return TestConditionReferenceCurve(E(a ? curve : nullptr), E(b ? curve : nullptr));
         }},
        {"text format",
         [&](bool a, bool b) {
             return TestConditionTextFormat(E(a ? format : nullptr), E(b ? format : nullptr));
         }},
    };
    for (const auto& t : types) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(t.test(true, true), 1) << "the same entity";
        EXPECT_EQ(t.test(false, false), 1);
        EXPECT_EQ(t.test(true, false), 0);
        EXPECT_EQ(t.test(false, true), 0);
    }
}

TEST_F(EntityConditions, DifferentEntitiesWithTheSameGeometryAreEqual) {
    IBody2* box1 = Body(HsBrepFixtures::Box());
    IBody2* box2 = Body(HsBrepFixtures::Box());
    // From the pair of boxes that the fixture supplies, this takes the second, the taller one.
    auto taller = HsBrepFixtures::BoxesDifferingInOneFace().second;
    IBody2* box3 = Body(taller);
    std::vector<IFace*> faces1 = Faces(box1), faces2 = Faces(box2), faces3 = Faces(box3);
    int sameInTaller = 0;
    // Faces are paired by index, which relies on the bodies listing their faces in the same order
    // and in equal number.
    for (size_t i = 0; i < faces1.size(); ++i) {
        EXPECT_EQ(TestConditionFace(E(faces1[i]), E(faces2[i])), 1);
        // The test returns 1 or 0, so the sum counts the faces that agree. The side faces change
        // with the height and the top face moves, which leaves one.
        sameInTaller += TestConditionFace(E(faces1[i]), E(faces3[i]));
    }
    EXPECT_EQ(sameInTaller, 1) << "only the bottom face keeps its shape";

    IEdge* edge1 = Edge(gp_Pnt(0, 0, 0), gp_Pnt(0.1, 0, 0));
    IEdge* edge2 = Edge(gp_Pnt(0, 0, 0), gp_Pnt(0.1, 0, 0));
    IEdge* edge3 = Edge(gp_Pnt(0, 0, 0), gp_Pnt(0.2, 0, 0));
    EXPECT_EQ(TestConditionEdge(E(edge1), E(edge2)), 1);
    EXPECT_EQ(TestConditionEdge(E(edge1), E(edge3)), 0);
    // The edges share their start at the origin and end at 0.1 and 0.2, so one pair of vertices
    // agrees although the edges themselves differ.
    ComPtr<IVertex> start1, start3, end1, end3;
    edge1->IGetStartVertex(start1.ReleaseAndGetAddressOf());
    edge3->IGetStartVertex(start3.ReleaseAndGetAddressOf());
    edge1->IGetEndVertex(end1.ReleaseAndGetAddressOf());
    edge3->IGetEndVertex(end3.ReleaseAndGetAddressOf());
    EXPECT_EQ(TestConditionVertex(E(start1.Get()), E(start3.Get())), 1);
    EXPECT_EQ(TestConditionVertex(E(end1.Get()), E(end3.Get())), 0);
}

// A difference of exactly 1e-9 is already too large, while 0.5e-9 passes. The changed point and
// plane values start from 0, so the difference is the offset itself with no rounding.
TEST_F(EntityConditions, PointsPlanesAndAxesCompareEveryValueWithStrictBounds) {
    const struct {
        const char* name;
        double offset;
        int equal;
    } cases[] = {{"same", 0.0, 1}, {"half the tolerance", 0.5e-9, 1}, {"exactly the tolerance", 1e-9, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            TestConditionSketchPoint(E<ISketchPoint>(Point(0, 0, 0)), E<ISketchPoint>(Point(0, 0, c.offset))),
            c.equal);
        std::array<double, 9> plane{0, 0, 0, 0, 0, 1, 1, 0, 0};
        IRefPlane* plane1 = Make<HsRefPlane>(std::wstring(L"Plane"), plane);
        // Changes the last of the nine values, so a comparison that stopped early would miss it.
        plane[8] = c.offset;
        EXPECT_EQ(
            TestConditionRefPlane(E(plane1), E<IRefPlane>(Make<HsRefPlane>(std::wstring(L"Plane"), plane))),
            c.equal);
        std::array<double, 6> axis{0, 0, 0, 0, 0, 1};
        IRefAxis* axis1 = Make<HsRefAxis>(std::wstring(L"Axis"), axis);
        // This value starts from 1, where adding 1e-9 is rounded and cannot hit the bound exactly.
        // The offset is therefore enlarged to lie clearly outside: 0.5e-9 becomes 4e-9. That is
        // why the middle row expects the axes to differ although its points and planes agree.
        axis[5] += c.offset == 0.0 ? 0.0 : c.offset * 8; // 1 + 8e-9 is well off; 1 + 4e-9 too
        EXPECT_EQ(TestConditionRefAxis(E(axis1), E<IRefAxis>(Make<HsRefAxis>(std::wstring(L"Axis"), axis))),
                  c.offset == 0.0 ? 1 : 0);
    }
}

// The number of edge reads shows how far the comparison went. Unequal counts are settled without
// reading a segment, three equal segments take 3 * 2 = 6 reads, and a difference in the second
// stops after 2 * 2 = 4. The edge b stands on both sides of one row and is still read, so
// identical pointers are no shortcut.
TEST_F(EntityConditions, ReferenceCurvesCompareSegmentBySegmentUntilTheFirstDifference) {
    IEdge* a = Edge(gp_Pnt(0, 0, 0), gp_Pnt(1, 0, 0));
    IEdge* b = Edge(gp_Pnt(1, 0, 0), gp_Pnt(1, 1, 0));
    IEdge* c = Edge(gp_Pnt(1, 1, 0), gp_Pnt(0, 1, 0));
    IEdge* a2 = Edge(gp_Pnt(0, 0, 0), gp_Pnt(1, 0, 0));
    IEdge* other = Edge(gp_Pnt(1, 0, 0), gp_Pnt(2, 1, 0));
    IEdge* c2 = Edge(gp_Pnt(1, 1, 0), gp_Pnt(0, 1, 0));
    auto curve = [&](std::vector<IEdge*> segments) {
        return E<IReferenceCurve>(Make<HsReferenceCurve>(segments));
    };
    const struct {
        const char* name;
        modParam<IReferenceCurve*> first, second;
        int equal;
        int segmentReads; // curve parameter reads: two per segment test
    } cases[] = {
        {"no segments on either side", curve({}), curve({}), 1, 0},
        {"segments against none", curve({a}), curve({}), 0, 0},
        {"different counts", curve({a, b}), curve({a2}), 0, 0},
        {"the same segments", curve({a, b, c}), curve({a2, b, c2}), 1, 6},
        {"second segments differ", curve({a, b, c}), curve({a2, other, c2}), 0, 4},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        // The call counter has to start from zero for each row, or the reads of earlier rows would
        // be added to this one.
        HsFaults::Instance().Clear();
        EXPECT_EQ(TestConditionReferenceCurve(t.first, t.second), t.equal);
        EXPECT_EQ(HsFaults::Instance().CallCount("IEdge::IGetCurveParams"), t.segmentReads);
    }
}

TEST_F(EntityConditions, TextFormatsCompareTheirPropertiesAndTheModeValues) {
    // Each row changes one property of a default format. Fonts are compared without regard to
    // case, and heights with a tolerance that 5e-10 stays within. Under mode 0 the character
    // spacing counts and the point size is ignored. A property that one side does not answer makes
    // the formats different.
    const struct {
        const char* name;
        std::function<void(HsTextFormat&)> change;
        int equal;
    } cases[] = {
        {"defaults", [](HsTextFormat&) {}, 1},
        {"font in other case", [](HsTextFormat& f) { f.texts[kvTextFont] = L"CENTURY GOTHIC"; }, 1},
        {"height within tolerance", [](HsTextFormat& f) { f.doubles[kvTextHeight] += 5e-10; }, 1},
        {"height", [](HsTextFormat& f) { f.doubles[kvTextHeight] = 0.006; }, 0},
        {"bold", [](HsTextFormat& f) { f.shorts[kvTextBold] = 1; }, 0},
        {"line spacing", [](HsTextFormat& f) { f.doubles[kvTextLineSpacing] = 0.002; }, 0},
        {"mode", [](HsTextFormat& f) { f.shorts[kvTextMode] = 1; }, 0},
        {"spacing under mode 0", [](HsTextFormat& f) { f.doubles[kvTextCharSpacing] = 0.1; }, 0},
        {"points under mode 0", [](HsTextFormat& f) { f.longs[kvTextPoints] = 12; }, 1},
        {"an unanswered property", [](HsTextFormat& f) { f.shorts.erase(kvTextUpsideDown); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new pair for each row keeps one row's change from reaching the next.
        HsTextFormat* base = Make<HsTextFormat>();
        HsTextFormat* changed = Make<HsTextFormat>();
        c.change(*changed);
        EXPECT_EQ(TestConditionTextFormat(E<ITextFormat>(base), E<ITextFormat>(changed)), c.equal);
    }
    HsTextFormat* points1 = Make<HsTextFormat>();
    HsTextFormat* points2 = Make<HsTextFormat>();
    // Mode 1 turns the rule around: the differing spacing is now ignored, and the point size set
    // afterwards decides.
    points1->shorts[kvTextMode] = points2->shorts[kvTextMode] = 1;
    points2->doubles[kvTextCharSpacing] = 0.1;
    EXPECT_EQ(TestConditionTextFormat(E<ITextFormat>(points1), E<ITextFormat>(points2)), 1);
    points2->longs[kvTextPoints] = 12;
    EXPECT_EQ(TestConditionTextFormat(E<ITextFormat>(points1), E<ITextFormat>(points2)), 0);
    // Spacing and point size both still differ at this point, so equality shows that mode 2 looks
    // at neither.
    points1->shorts[kvTextMode] = points2->shorts[kvTextMode] = 2;
    EXPECT_EQ(TestConditionTextFormat(E<ITextFormat>(points1), E<ITextFormat>(points2)), 1)
        << "mode 2 adds nothing";
}

TEST_F(EntityConditions, EntityBuildersCountAndReportThroughTheirTests) {
    IEdge* edge1 = Edge(gp_Pnt(0, 0, 0), gp_Pnt(0.1, 0, 0));
    IEdge* edge2 = Edge(gp_Pnt(0, 0, 0), gp_Pnt(0.3, 0, 0));
    OwnedReport report;
    // Passed by pointer, so a null pointer can stand for no tag; the value turns up in the
    // reported entry.
    int tag = 4;
    // The differing edges count one test, no match and one entry. The second call compares an edge
    // with itself, which adds a test and a match but no entry.
    AddCompareInfoEdge(L"edge", E(edge1), E(edge2), &report.list, &compared_, &matched_, L"second", &tag);
    AddCompareInfoEdge(L"edge", E(edge1), E(edge1), &report.list, &compared_, &matched_, L"second", &tag);
    // The first parameter has condition 0 and the second has 3, so the condition of the first is
    // enough to skip the test and leave both totals as they were.
    AddCompareInfoRefPlane(L"plane", modParam<IRefPlane*>(nullptr, 0), E<IRefPlane>(nullptr), &report.list,
                           &compared_, &matched_, L"", nullptr);
    EXPECT_EQ(compared_, 2.0) << "condition 0 is not tested";
    EXPECT_EQ(matched_, 1.0);
    ASSERT_EQ(report.Size(), 1);
    EXPECT_EQ(Text(report.At(0)->label), L"edge");
    EXPECT_EQ(Text(report.At(0)->label2), L"second");
    EXPECT_EQ(report.At(0)->tag, 4);
    EXPECT_EQ(report.Side(0, 0), L"-");
}

class EntityRefs : public CompareTest {
protected:
    // One comparison of the two entities, with a list into report and without.
    void Compare(IDispatch* a, IDispatch* b, OwnedReport& report) {
        // The members must be zero on entry, as the run without a list starts from zero and has to
        // reach the same totals. The id 50 becomes the label M50 of an entry.
        nrEntityRef criterion(a), candidate(b);
        criterion.AddEntityCompareInfo(candidate, 50, &report.list, &compared_, &matched_);
        double compared = 0.0, matched = 0.0;
        criterion.AddEntityCompareInfo(candidate, 50, nullptr, &compared, &matched);
        EXPECT_EQ(compared, compared_) << "the same totals without a list";
        EXPECT_EQ(matched, matched_);
    }
    // Two entities, their totals, and the one entry a difference leaves (none when
    // side0 is null).
    struct RefCase {
        // Names the row in the trace of a failure.
        const char* name;
        IDispatch *a, *b;
        double compared, matched;
        const wchar_t *side0, *side1, *label2;
    };
    // Zeroes the totals itself, so rows can follow one another. When the number of entries is
    // wrong, the assertion leaves this method but not the caller's loop, and the remaining rows
    // still run.
    void Check(const RefCase& c) {
        SCOPED_TRACE(c.name);
        compared_ = matched_ = 0.0;
        OwnedReport report;
        Compare(c.a, c.b, report);
        EXPECT_EQ(compared_, c.compared);
        EXPECT_EQ(matched_, c.matched);
        ASSERT_EQ(report.Size(), c.side0 ? 1 : 0);
        // No entry is expected, so there is nothing further to read.
        if (!c.side0) return;
        EXPECT_EQ(report.Side(0, 0), c.side0);
        EXPECT_EQ(report.Side(0, 1), c.side1);
        EXPECT_EQ(Text(report.At(0)->label), L"M50");
        EXPECT_EQ(Text(report.At(0)->label2), c.label2);
    }
    // The step through IFeature settles which base of the feature supplies the IDispatch pointer.
    IDispatch* Feature(const wchar_t* name, const wchar_t* typeName, LONG type) {
        return static_cast<IFeature*>(Make<TestFeature>(name, typeName, type));
    }
};

// The selection type decides the text: the type name Boss gives M245 under type 23 and M430 under
// 27. Type 26 is the exception that goes by type name, and an unknown name there gives an empty
// text, while an unknown type gives a dash.
TEST_F(EntityRefs, TypeTextsFollowTheSelectionType) {
    const struct {
        LONG type;
        const wchar_t* typeName;
        const wchar_t* text;
    } cases[] = {
        {1, L"Edge", L"M199"},
        {2, L"Face", L"M197"},
        {3, L"Vertex", L"M201"},
        {4, L"Plane", L"M198"},
        {5, L"Axis", L"M244"},
        {9, L"Sketch", L"M242"},
        {22, L"Dim", L"M1147"},
        {23, L"Boss", L"M245"},
        {26, L"Helix", L"M415"},
        {26, L"3dsplinecurve", L"M414"},
        {26, L"CompositeCurve", L"M413"},
        {26, L"CurveInFile", L"M416"},
        {26, L"Spiral", L""},
        {27, L"Boss", L"M430"},
        {99, L"Thing", L"-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        nrEntityRef ref(Feature(L"F", c.typeName, c.type));
        EXPECT_EQ(ref.GetType(), c.type);
        EXPECT_EQ(Text(ref.GetTypeText()), c.text);
    }
    // A reference to nothing answers with type 0, a dash or null and does not fail, so callers can
    // ask before checking.
    nrEntityRef none(nullptr);
    EXPECT_EQ(none.GetType(), 0);
    EXPECT_EQ(Text(none.GetTypeText()), L"-");
    EXPECT_EQ(Text(none.GetFeatureName()), L"");
    EXPECT_EQ(none.GetSketch(), nullptr);
    EXPECT_EQ(none.GetEntity(), nullptr);
}

// Construction, copying and assignment each take one reference, and leaving the block gives them
// all back. The sketch can be asked afterwards because the fixture owns it.
TEST_F(EntityRefs, AReferenceHoldsOneReferenceOnItsEntityWhileItLives) {
    HsSketch* sketch = Sketch();
    EXPECT_EQ(sketch->References(), 0u);
    {
        nrEntityRef ref(static_cast<ISketch*>(sketch));
        EXPECT_EQ(ref.GetType(), kvSelSketch);
        EXPECT_EQ(sketch->References(), 1u);
        nrEntityRef copy(ref);
        nrEntityRef assigned(nullptr);
        assigned = copy;
        EXPECT_EQ(sketch->References(), 3u);
        // GetEntity hands out a further reference, raising the count from 3 to 4. The caller must
        // release it, or the count would not return to zero at the end.
        IDispatch* held = assigned.GetEntity();
        EXPECT_EQ(sketch->References(), 4u);
        held->Release();
    }
    EXPECT_EQ(sketch->References(), 0u);
}

// The type test fails and ends the comparison, so no body comparison is started. Unlike curves of
// different kinds, this leaves an entry, with the two type texts as its sides.
TEST_F(EntityRefs, DifferentSelectionTypesCountOneFailedTestAndNothingElse) {
    IEdge* edge = Edge(gp_Pnt(0, 0, 0), gp_Pnt(0.1, 0, 0));
    IFace* face = Faces(Body(HsBrepFixtures::Box()))[0];
    OwnedReport report;
    Compare(edge, face, report);
    EXPECT_EQ(compared_, 1.0);
    EXPECT_EQ(matched_, 0.0);
    ASSERT_EQ(report.Size(), 1);
    EXPECT_EQ(report.Side(0, 0), L"M199");
    EXPECT_EQ(report.Side(0, 1), L"M197");
    EXPECT_EQ(Text(report.At(0)->label), L"M50");
    EXPECT_EQ(BodyDiffDouble::Instance().compareCalls, 0);
}

TEST_F(EntityRefs, EqualTypesAddTheTestsOfTheirTypedComparison) {
    IEdge* edge1 = Edge(gp_Pnt(0, 0, 0), gp_Pnt(0.1, 0, 0));
    IEdge* edge2 = Edge(gp_Pnt(0, 0, 0), gp_Pnt(0.1, 0, 0));
    IEdge* longer = Edge(gp_Pnt(0, 0, 0), gp_Pnt(0.2, 0, 0));
    IBody2* box1 = Body(HsBrepFixtures::Box());
    IBody2* box2 = Body(HsBrepFixtures::Box());
    IBody2* taller = Body(HsBrepFixtures::BoxesDifferingInOneFace().second);
    // Without a body the feature keeps an empty face list. The faces are borrowed, so the body has
    // to outlive their use, which the fixture sees to.
    auto withFaces = [&](const wchar_t* name, IBody2* body) {
        auto* f = Make<TestFeature>(name, L"Boss", kvSelFeatureWithFaces);
        if (body) f->faces = Faces(body);
        return static_cast<IDispatch*>(static_cast<IFeature*>(f));
    };
    HsSketch* sketch1 = Sketch();
    HsSketch* sketch2 = Sketch();
    HsSketch* sketch3d = Sketch();
    // Gives this sketch another kind than the other two, which is enough to make it different.
    sketch3d->SetKind(1);
    // A feature that stands for a sketch: compared with a plain sketch, it is the sketch set as
    // its specific object that counts.
    auto* sketchFeature = Make<TestFeature>(L"Sketch9", L"ProfileFeature", kvSelSketch);
    sketchFeature->SetSpecificObject(static_cast<ISketch*>(sketch2));
    // A total of 2 is the type test plus the typed test. It stays at 1 when the typed test cannot
    // be made, as for type 22 or a feature that claims to be an edge. Plain features are compared
    // by name, with case, and a difference shows both names. Features with faces are compared by
    // their faces, so A and B agree despite their names.
    const RefCase cases[] = {
        {"edges alike", edge1, edge2, 2, 2, nullptr, nullptr, nullptr},
        {"edges differ", edge1, longer, 2, 1, L"-", L"-", L"M39"},
        {"a type-1 entity that is no edge", Feature(L"E", L"Edge", kvSelEdge), edge1, 1, 1, nullptr, nullptr,
         nullptr},
        {"type 22 compares nothing more", Feature(L"D1", L"Dim", 22), Feature(L"D2", L"Dim", 22), 1, 1,
         nullptr, nullptr, nullptr},
        {"features of the same name", Feature(L"Boss1", L"Boss", kvSelFeature),
         Feature(L"Boss1", L"Cut", kvSelFeature), 2, 2, nullptr, nullptr, nullptr},
        {"features of other names", Feature(L"Boss1", L"Boss", kvSelFeature),
         Feature(L"boss1", L"Boss", kvSelFeature), 2, 1, L"Boss1", L"boss1", L""},
        {"features without faces", withFaces(L"A", nullptr), withFaces(L"B", nullptr), 2, 2, nullptr, nullptr,
         nullptr},
        {"features with faces alike", withFaces(L"A", box1), withFaces(L"B", box2), 2, 2, nullptr, nullptr,
         nullptr},
        {"features with other faces", withFaces(L"A", box1), withFaces(L"B", taller), 2, 1, L"-", L"-",
         L"M39"},
        {"sketches alike", static_cast<ISketch*>(sketch1), static_cast<ISketch*>(sketch2), 2, 2, nullptr,
         nullptr, nullptr},
        {"a sketch feature and a sketch", static_cast<IFeature*>(sketchFeature),
         static_cast<ISketch*>(sketch1), 2, 2, nullptr, nullptr, nullptr},
        {"sketches of other kinds", static_cast<ISketch*>(sketch1), static_cast<ISketch*>(sketch3d), 2, 1,
         L"-", L"-", L"M39"},
    };
    for (const auto& c : cases)
        Check(c);
}

// Three tests can be counted here: the selection type, the kind of curve and the segments. The
// last is reached only when the kinds agree.
TEST_F(EntityRefs, ReferenceCurveFeaturesCompareTheirKindThenTheirSegments) {
    IEdge* a = Edge(gp_Pnt(0, 0, 0), gp_Pnt(1, 0, 0));
    IEdge* b = Edge(gp_Pnt(1, 0, 0), gp_Pnt(1, 1, 0));
    IEdge* b2 = Edge(gp_Pnt(1, 0, 0), gp_Pnt(1, 2, 0));
    auto curveFeature = [&](const wchar_t* typeName, std::vector<IEdge*> segments) {
        auto* f = Make<TestFeature>(L"Curve", typeName, kvSelReferenceCurve);
        // The curve is reached through the feature's specific object, while the kind comes from
        // the feature's type name.
        f->SetSpecificObject(Make<HsReferenceCurve>(segments)->AsDispatch());
        return static_cast<IDispatch*>(static_cast<IFeature*>(f));
    };
    // Kinds are compared without regard to case, so Helix and HELIX agree. Different known kinds
    // stop at 2 tests and show their texts. Spiral and Coil are both unknown and therefore count
    // as the same kind, which lets their equal segments bring the total to 3 of 3. Curves passed
    // without a feature still count the kind test.
    const RefCase cases[] = {
        {"same kind and segments", curveFeature(L"Helix", {a, b}), curveFeature(L"HELIX", {a, b}), 3, 3,
         nullptr, nullptr, nullptr},
        {"same kind, other segments", curveFeature(L"Helix", {a, b}), curveFeature(L"Helix", {a, b2}), 3, 2,
         L"-", L"-", L"M39"},
        {"other kinds", curveFeature(L"Helix", {a}), curveFeature(L"CompositeCurve", {a}), 2, 1, L"M415",
         L"M413", L""},
        {"unknown kinds agree", curveFeature(L"Spiral", {a}), curveFeature(L"Coil", {a}), 3, 3, nullptr,
         nullptr, nullptr},
        {"curves themselves", Make<HsReferenceCurve>(std::vector<IEdge*>{a})->AsDispatch(),
         Make<HsReferenceCurve>(std::vector<IEdge*>{b})->AsDispatch(), 3, 2, L"-", L"-", L"M39"},
    };
    for (const auto& c : cases)
        Check(c);
}

} // namespace
