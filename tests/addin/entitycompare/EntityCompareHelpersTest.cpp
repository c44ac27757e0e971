/*
 * Checks the helpers that decide whether faces, edges, vertices and bodies are the same, and those
 * that find a sketch, move points between spaces and order a pair of points. Bodies are made from
 * Open CASCADE shapes in a simulated host. Face and body comparisons run against a double of the
 * diff engine, which counts calls, records the options and can be given a scripted outcome. The
 * fixture audits the references after each of its tests, so who owns a returned pointer is part of
 * what is tested.
 */
#include <gtest/gtest.h>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRep_Builder.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Pnt.hxx>

#include <cstring>
#include <vector>

#include "addin/EntityCompareHelpers.h"
#include "hostsim/HsFixture.h"
#include "hostsim/fixtures/HsBrepFixtures.h"
#include "support/BodyDiffSeam.h"

namespace {

// The collected pointers already carry a reference for the caller. Attach takes that reference
// over without adding one, whereas constructing the ComPtr from the pointer would add a second
// that nobody releases, and the audit in TearDown would report it.
std::vector<ComPtr<IFace>> FacesOf(IBody* body) {
    NRFpArray<IFace*> list;
    CollectBodyFaces(body, list);
    std::vector<ComPtr<IFace>> faces;
    for (int i = 0; i < list.GetSize(); ++i)
        faces.push_back(ComPtr<IFace>::Attach(list.GetAt(i)));
    return faces;
}

// The result borrows its pointers, so the vector passed in must outlive it.
std::vector<IFace*> Raw(const std::vector<ComPtr<IFace>>& faces) {
    std::vector<IFace*> raw;
    for (const auto& f : faces)
        raw.push_back(f.Get());
    return raw;
}

// Asks for at most 16 edges, which is ample for the one-edge bodies used here. Only the slots
// counted in written are attached, each taking over the reference that came with it.
std::vector<ComPtr<IEdge>> EdgesOf(IBody2* body) {
    IEdge* raw[16] = {};
    LONG written = 0;
    body->IGetEdges(16, raw, &written);
    std::vector<ComPtr<IEdge>> edges;
    for (LONG i = 0; i < written; ++i)
        edges.push_back(ComPtr<IEdge>::Attach(raw[i]));
    return edges;
}

// A body of one straight edge between two points.
ComPtr<IBody2> EdgeBody(gp_Pnt from, gp_Pnt to) {
    HsBrepShape shape{BRepBuilderAPI_MakeEdge(from, to).Edge(), {}};
    return ComPtr<IBody2>::Attach(HsBrepFixtures::NewBody(shape));
}

// The engine double and the fault table are process-wide singletons, so both are reset before and
// after each test. Otherwise a scripted outcome or an armed fault would reach the next test.
class EntityCompareHelpers : public ::testing::Test {
protected:
    void SetUp() override {
        BodyDiffDouble::Instance().Reset();
        HsFaults::Instance().Clear();
    }
    void TearDown() override {
        // TearDown runs after the locals of the test body are gone, so their ComPtrs have let go
        // by now and a reference still counted here was leaked.
        EXPECT_EQ(HsAudit::Instance().Report(), "");
        BodyDiffDouble::Instance().Reset();
        HsFaults::Instance().Clear();
    }
    static void TearDownTestSuite() { HsAudit::Instance().Reset(); }

    ComPtr<IBody2> Body(const HsBrepShape& shape) {
        return ComPtr<IBody2>::Attach(HsBrepFixtures::NewBody(shape));
    }
    void Script(BodyDiffOutcome outcome) {
        // The outcome is captured by copy because the script runs after this method has returned.
        // It stays in force until the next Script call or Reset.
        BodyDiffDouble::Instance().script = [outcome](LONG, IFace**, LONG, IFace**) { return outcome; };
    }
};

TEST_F(EntityCompareHelpers, FaceSetsFollowTheEngineCountsWithChangedPairsCountingAsTheSame) {
    ComPtr<IBody2> box = Body(HsBrepFixtures::Box());
    auto faces = FacesOf(box.Get());
    std::vector<IFace*> raw = Raw(faces);
    // The outcome fields are, in order, whether the engine ran, then the faces matched, changed,
    // found only in set 1 and found only in set 2. A face found on one side only makes the sets
    // differ, while changed faces do not. With one face even an empty report counts as the same,
    // but an engine that did not run means different whatever its counts say, as the last case
    // shows with three matches.
    const struct {
        const char* name;
        LONG count;
        BodyDiffOutcome outcome;
        bool same;
    } cases[] = {
        {"one face matched", 1, {true, 1, 0, 0, 0}, true},
        {"one face changed", 1, {true, 0, 1, 0, 0}, true},
        {"one face on each side only", 1, {true, 0, 0, 1, 1}, false},
        {"one face, engine reports nothing", 1, {true, 0, 0, 0, 0}, true},
        {"three faces matched", 3, {true, 3, 0, 0, 0}, true},
        {"three faces, one changed", 3, {true, 2, 1, 0, 0}, true},
        {"three faces, one of set 2 unmatched", 3, {true, 2, 0, 1, 1}, false},
        {"three faces, one of set 1 only", 3, {true, 2, 0, 1, 0}, false},
        {"engine does not run", 3, {false, 3, 0, 0, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Script(c.outcome);
        // The second set starts at the fourth of the box's six faces, so even with three faces a
        // side the sets share no pointer. The answer can therefore come only from the scripted
        // counts.
        EXPECT_EQ(CompareFaceSets(c.count, raw.data(), c.count, raw.data() + 3), c.same);
    }
}

TEST_F(EntityCompareHelpers, EveryComparisonSetsTheEngineOptionsFirst) {
    ComPtr<IBody2> box = Body(HsBrepFixtures::Box());
    auto faces = FacesOf(box.Get());
    IFace* face = faces[0].Get();
    // The same face on both sides still goes to the engine, since there is no shortcut for
    // identical pointers.
    EXPECT_TRUE(CompareTwoFaces(face, face));
    EXPECT_TRUE(CompareTwoFaces(face, face));
    const BodyDiffDouble& d = BodyDiffDouble::Instance();
    // Two comparisons must give two option calls, so setting the options once and relying on them
    // later would fail here.
    EXPECT_EQ(d.optionCalls, 2);
    EXPECT_EQ(d.compareCalls, 2);
    EXPECT_TRUE(d.optionsSetBeforeCompare);
    EXPECT_EQ(d.options.tolerance, 1e-6);
    EXPECT_EQ(d.options.fineTolerance, 1e-9);
    EXPECT_TRUE(d.options.sense);
    EXPECT_FALSE(d.options.singleEdge || d.options.edgePairing || d.options.finalPass ||
                 d.options.tolerantCompare);
    EXPECT_EQ(d.options.areaRatio, -1.0);
}

TEST_F(EntityCompareHelpers, FaceSetsThatCannotBeComparedDifferWithoutRunningTheEngine) {
    ComPtr<IBody2> box = Body(HsBrepFixtures::Box());
    auto faces = FacesOf(box.Get());
    std::vector<IFace*> raw = Raw(faces);
    // The script would report a match, so each FALSE below has to come from the checks made before
    // the engine is called.
    Script({true, 1, 0, 0, 0});
    EXPECT_FALSE(CompareFaceSets(2, raw.data(), 1, raw.data())) << "different counts";
    EXPECT_FALSE(CompareFaceSets(1, nullptr, 1, raw.data())) << "missing first array";
    EXPECT_FALSE(CompareFaceSets(1, raw.data(), 1, nullptr)) << "missing second array";
    EXPECT_EQ(BodyDiffDouble::Instance().compareCalls, 0);
    // Equal counts of zero are accepted although both arrays are null, while a null array with a
    // count of one is refused above. CompareFaceLists decides the other way and treats two empty
    // lists as different.
    EXPECT_TRUE(CompareFaceSets(0, nullptr, 0, nullptr)) << "two empty sets are the same set";
    EXPECT_EQ(BodyDiffDouble::Instance().compareCalls, 0);
}

// Scripts no outcome, so the answers have to follow from the faces passed in. The wrappers for
// single faces, arrays, lists and bodies are run on the same boxes to show that they agree.
TEST_F(EntityCompareHelpers, FacesOfDifferentBodiesWithTheSameShapeAreTheSame) {
    ComPtr<IBody2> box1 = Body(HsBrepFixtures::Box());
    ComPtr<IBody2> box2 = Body(HsBrepFixtures::Box());
    auto pair = HsBrepFixtures::BoxesDifferingInOneFace();
    ComPtr<IBody2> lower = Body(pair.first);
    ComPtr<IBody2> higher = Body(pair.second);
    auto faces1 = FacesOf(box1.Get());
    auto faces2 = FacesOf(box2.Get());
    std::vector<IFace*> raw1 = Raw(faces1), raw2 = Raw(faces2);
    ASSERT_EQ(raw1.size(), 6u);
    // The two boxes must yield separate face objects, or the equalities below would prove no more
    // than pointer identity.
    ASSERT_NE(raw1[0], raw2[0]);

    EXPECT_TRUE(CompareTwoFaces(raw1[0], raw2[0]));
    EXPECT_TRUE(CompareFacePair(raw1[0], raw2[0]));
    // The pair wrapper has to agree with the direct comparison on a mismatch as well as on the
    // match above.
    EXPECT_EQ(CompareFacePair(raw1[0], raw2[1]), CompareTwoFaces(raw1[0], raw2[1]));
    EXPECT_FALSE(CompareFacePair(raw1[0], raw2[1]));
    EXPECT_TRUE(CompareFaceArrays(6, raw1.data(), 6, raw2.data()));
    EXPECT_TRUE(CompareFaceArrayPair(raw1.data(), 6, raw2.data(), 6));
    EXPECT_FALSE(CompareFaceArrayPair(raw1.data(), 6, raw2.data(), 5));

    NRFpArray<IBody2*> bodies1, bodies2;
    bodies1.Add(lower.Get());
    bodies2.Add(higher.Get());
    EXPECT_FALSE(CompareDispatchBodyLists(bodies1, bodies2));
    bodies2.RemoveAll();
    // The lists now hold one box each from two separate but equal bodies, so the expected answer
    // turns to TRUE.
    bodies2.Add(box1.Get());
    bodies1.RemoveAll();
    bodies1.Add(box2.Get());
    EXPECT_TRUE(CompareDispatchBodyLists(bodies1, bodies2));
    bodies1.Add(box2.Get());
    EXPECT_FALSE(CompareDispatchBodyLists(bodies1, bodies2)) << "different counts";
    EXPECT_TRUE(CompareBodyPair(box1.Get(), box2.Get()));
    EXPECT_FALSE(CompareBodyPair(lower.Get(), higher.Get()));
    IBody2* arrays[2] = {box1.Get(), box2.Get()};
    EXPECT_FALSE(CompareBodyArraysSameCount(2, arrays, 1, arrays));
    // The offset makes this compare box1 with box2 and not an array with itself.
    EXPECT_TRUE(CompareBodyArraysSameCount(1, arrays, 1, arrays + 1));
}

TEST_F(EntityCompareHelpers, ObjectsThatAreNoBodiesNeverCompareTheSame) {
    ComPtr<IBody2> box = Body(HsBrepFixtures::Box());
    auto faces = FacesOf(box.Get());
    // A face is a valid host object but not a body. Passing the same one twice shows that identity
    // alone is not enough, and the call count below shows that the engine is not asked.
    EXPECT_FALSE(CompareBodyPair(faces[0].Get(), faces[0].Get()));
    EXPECT_FALSE(CompareBodyPair(nullptr, nullptr));
    EXPECT_EQ(BodyDiffDouble::Instance().compareCalls, 0);
}

TEST_F(EntityCompareHelpers, FaceListsOfDifferentLengthsOrEmptyDifferWithoutTheEngine) {
    ComPtr<IBody2> box = Body(HsBrepFixtures::Box());
    auto faces = FacesOf(box.Get());
    NRFpArray<IFace*> a, b;
    // Unlike CompareFaceSets with two counts of zero, two empty lists are not the same here.
    EXPECT_FALSE(CompareFaceLists(a, b)) << "two empty lists";
    a.Add(faces[0].Get());
    EXPECT_FALSE(CompareFaceLists(a, b));
    EXPECT_EQ(BodyDiffDouble::Instance().compareCalls, 0);
    b.Add(faces[0].Get());
    EXPECT_TRUE(CompareFaceLists(a, b));
    EXPECT_EQ(BodyDiffDouble::Instance().compareCalls, 1);
}

TEST_F(EntityCompareHelpers, CollectedFacesCarryOneReferenceEach) {
    ComPtr<IBody2> box = Body(HsBrepFixtures::FilletedBoxWithHole());
    LONG count = 0;
    box->GetFaceCount(&count);
    NRFpArray<IFace*> list;
    // A null entry is put in first to show that collecting appends and does not clear the list. It
    // is also why the release loop below starts at index 1.
    list.Add(nullptr);
    CollectBodyFaces(box.Get(), list);
    ASSERT_EQ(list.GetSize(), count + 1) << "appended after what the list held";
    EXPECT_FALSE(HsAudit::Instance().Clean());
    // One Release per face must use up everything that CollectBodyFaces handed out. One too few
    // would show in the audit at TearDown.
    for (int i = 1; i < list.GetSize(); ++i)
        list.GetAt(i)->Release();
    // A null body is accepted and leaves the list as it was.
    CollectBodyFaces(nullptr, list);
    EXPECT_EQ(list.GetSize(), count + 1);
}

TEST_F(EntityCompareHelpers, EdgesCompareByTheirCurveParametersWithStrictBounds) {
    // The first edge lies at y = 0, so the difference in y is the offset itself, without rounding.
    // An offset of 0.5e-9 is below the bound of 1e-9 and counts as the same, while 1e-9 lies
    // exactly on the bound and already counts as different.
    const struct {
        const char* name;
        double offset; // added to the y of both ends of the second edge
        bool same;
    } cases[] = {
        {"same geometry", 0.0, true},
        {"half the tolerance", 0.5e-9, true},
        {"exactly the tolerance", 1e-9, false},
        {"more than the tolerance", 1e-6, false},
    };
    ComPtr<IBody2> body1 = EdgeBody(gp_Pnt(0, 0, 0), gp_Pnt(0.1, 0, 0));
    auto edge1 = EdgesOf(body1.Get());
    ASSERT_EQ(edge1.size(), 1u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ComPtr<IBody2> body2 = EdgeBody(gp_Pnt(0, c.offset, 0), gp_Pnt(0.1, c.offset, 0));
        auto edge2 = EdgesOf(body2.Get());
        ASSERT_EQ(edge2.size(), 1u);
        EXPECT_EQ(CompareEntityParamArrays(edge1[0].Get(), edge2[0].Get()), c.same);
    }
    // A missing edge is never the same as anything, not even as another missing edge.
    EXPECT_FALSE(CompareEntityParamArrays(edge1[0].Get(), nullptr));
    EXPECT_FALSE(CompareEntityParamArrays(nullptr, nullptr));
}

TEST_F(EntityCompareHelpers, EdgesOfAnotherCurveKindDifferThroughTheEleventhValue) {
    const TopoDS_Edge line = BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(0.1, 0, 0)).Edge();
    ComPtr<IBody2> body1 = ComPtr<IBody2>::Attach(HsBrepFixtures::NewBody(HsBrepShape{line, {}}));
    // The copy is a spline along the same line, so both edges have the same geometry and differ
    // only in the kind of curve.
    ComPtr<IBody2> body2 =
        ComPtr<IBody2>::Attach(HsBrepFixtures::NewBody(HsBrepShape{HsBrepFixtures::BSplineCopy(line), {}}));
    auto edge1 = EdgesOf(body1.Get());
    auto edge2 = EdgesOf(body2.Get());
    double a[11] = {}, b[11] = {};
    edge1[0]->IGetCurveParams(a);
    edge2[0]->IGetCurveParams(b);
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(a[i], b[i], 1e-12) << "values 1 to 8 agree, value " << i + 1;
    // The values at index 8 and 10 are read as integers from the upper half of the double, so they
    // are compared through HighWord and not within a tolerance. Index 8 agrees for both edges,
    // which leaves index 10, the eleventh value, to tell them apart.
    EXPECT_EQ(PackedDouble{a[8]}.HighWord(), PackedDouble{b[8]}.HighWord());
    EXPECT_NE(PackedDouble{a[10]}.HighWord(), PackedDouble{b[10]}.HighWord());
    EXPECT_FALSE(CompareEntityParamArrays(edge1[0].Get(), edge2[0].Get()));
    // The spline edge equals itself, so the FALSE above is due to the difference in kind and not
    // to splines being refused.
    EXPECT_TRUE(CompareEntityParamArrays(edge2[0].Get(), edge2[0].Get()));
}

TEST_F(EntityCompareHelpers, PackedIntegersAreTheUpperHalfOfTheDouble) {
    const uint64_t bits = 0x123456789ABCDEF0ull;
    double value = 0.0;
    // The bits are copied with memcpy because reading an integer as a double through a cast
    // pointer is undefined behaviour.
    std::memcpy(&value, &bits, sizeof value);
    EXPECT_EQ(PackedDouble{value}.HighWord(), 0x12345678);
    double lowChanged = 0.0;
    const uint64_t otherLow = 0x1234567800000001ull;
    std::memcpy(&lowChanged, &otherLow, sizeof lowChanged);
    // The two patterns share the upper half 0x12345678 and differ only in the lower half, which
    // HighWord ignores.
    EXPECT_EQ(PackedDouble{lowChanged}.HighWord(), PackedDouble{value}.HighWord());
    // The sign bit of the double is the top bit of the upper half, so a negative value gives a
    // negative integer.
    EXPECT_EQ(PackedDouble{-1.0}.HighWord(), static_cast<int32_t>(0xBFF00000u));
}

TEST_F(EntityCompareHelpers, VerticesCompareByTheirPointsWithinTheTolerance) {
    ComPtr<IBody2> body1 = EdgeBody(gp_Pnt(0, 0, 0), gp_Pnt(0.1, 0, 0));
    // This start point is 0.5e-9 away from the first in y, inside the tolerance. The third body
    // starts exactly 1e-9 away in x, which is already outside it.
    ComPtr<IBody2> body2 = EdgeBody(gp_Pnt(0, 0.5e-9, 0), gp_Pnt(0.2, 0, 0));
    ComPtr<IBody2> body3 = EdgeBody(gp_Pnt(1e-9, 0, 0), gp_Pnt(0.1, 0, 0));
    ComPtr<IVertex> v1, v2, v3;
    // The vector from EdgesOf is a temporary, so the edge is released at the end of this
    // statement. The vertex stays usable through the reference it was returned with.
    EdgesOf(body1.Get())[0]->IGetStartVertex(v1.ReleaseAndGetAddressOf());
    EdgesOf(body2.Get())[0]->IGetStartVertex(v2.ReleaseAndGetAddressOf());
    EdgesOf(body3.Get())[0]->IGetStartVertex(v3.ReleaseAndGetAddressOf());
    EXPECT_TRUE(CompareVertexPoints(v1.Get(), v2.Get())) << "other ends of the edges do not matter";
    EXPECT_FALSE(CompareVertexPoints(v1.Get(), v3.Get()));
    EXPECT_FALSE(CompareVertexPoints(v1.Get(), nullptr));
}

class ProfileSketch : public EntityCompareHelpers {
protected:
    // A component of a new assembly, placed at (1, 2, 3) with the scale.
    HsComponent* PlacedComponent(double scale) {
        // The part is registered before the assembly is opened because the component below refers
        // to it by this path.
        fx_.RegisterPart(L"C:\\block.krvprt", nullptr);
        HsComponent* component = nullptr;
        fx_.OpenAssembly(L"C:\\top.krvasm", [&](HsAssemblyBuilder& a) {
            a.Component(L"Block-1", L"C:\\block.krvprt");
            HsXform x;
            x.t = {1, 2, 3};
            x.scale = scale;
            a.Last()->SetTransform(x);
            // The pointer is handed out without a reference of its own, so callers use it only
            // while fx_ lives and must not release it.
            component = a.Last();
        });
        return component;
    }
    HsFixture fx_;
};

TEST_F(ProfileSketch, TheFirstProfileSubFeatureWithASketchAnswers) {
    HsFeature* boss = nullptr;
    HsSketch* sketch3d = nullptr;
    HsFeature* plain = nullptr;
    fx_.OpenPart(L"C:\\p.krvprt", [&](HsPartBuilder& p) {
        // The search has to pass over Note, which has another type, and Empty, which has the right
        // type but no sketch. Sketch3D is then the first with both, and Sketch2 after it must not
        // be returned.
        p.Feature(L"Boss1", L"Boss").Sub(L"Note", L"Annotation").Sub(L"Empty", L"ProfileFeature");
        p.Sub(L"Sketch3D", L"3DProfileFeature");
        sketch3d = p.Last()->OwnSpecificObject(HsMakeOwned<HsSketch>(p.Last()));
        p.Sub(L"Sketch2", L"ProfileFeature");
        p.Last()->OwnSpecificObject(HsMakeOwned<HsSketch>(p.Last()));
        boss = p.Doc().FindFeatureByName(L"Boss1");
        // This sub-feature does have a sketch, so only the lower-case spelling of its type can
        // keep it from being found.
        p.Feature(L"Fillet1", L"Fillet").Sub(L"Lower", L"profilefeature");
        p.Last()->OwnSpecificObject(HsMakeOwned<HsSketch>(p.Last()));
        plain = p.Doc().FindFeatureByName(L"Fillet1");
    });
    // The sketch comes back with a reference for the caller, which Attach takes over.
    ComPtr<ISketch> found = ComPtr<ISketch>::Attach(FindProfileSketch(boss));
    EXPECT_EQ(found.Get(), static_cast<ISketch*>(sketch3d));
    EXPECT_EQ(FindProfileSketch(plain), nullptr) << "type names compare exactly";
    EXPECT_EQ(FindProfileSketch(nullptr), nullptr);
}

TEST_F(ProfileSketch, PointsAndVectorsMoveByTheComponentPlacementOrItsInverse) {
    HsComponent* component = PlacedComponent(2.0);
    HsOwned<HsMathUtility> utility = HsMakeOwned<HsMathUtility>();
    IKvComponent* c = static_cast<IKvComponent*>(component);
    const double origin[3] = {1, 1, 1};
    ComPtr<IKvMathPoint> point;
    utility->CreatePoint(origin, point.ReleaseAndGetAddressOf());

    ComPtr<IDispatch> moved = ComPtr<IDispatch>::Attach(TransformByComponent(c, point.Get(), utility.get()));
    ComPtr<IDispatch> back =
        ComPtr<IDispatch>::Attach(TransformByInverseComponent(c, moved.Get(), utility.get()));
    double xyz[3] = {};
    ASSERT_TRUE(moved.As<IKvMathPoint>());
    moved.As<IKvMathPoint>()->GetCoords(xyz);
    // The placement scales first and then shifts, so 1 becomes 2 * 1 + 1 = 3 in x and 2 * 1 + 3 =
    // 5 in z.
    EXPECT_DOUBLE_EQ(xyz[0], 3.0);
    EXPECT_DOUBLE_EQ(xyz[2], 5.0);
    back.As<IKvMathPoint>()->GetCoords(xyz);
    // The inverse takes the shift away before dividing by the scale, so y goes from 4 back to (4 -
    // 2) / 2 = 1.
    EXPECT_DOUBLE_EQ(xyz[1], 1.0);

    // By now xyz holds the point moved back to (1, 1, 1), so this vector has no length and only
    // its type is checked below.
    ComPtr<IKvMathVector> v = ComPtr<IKvMathVector>::Attach(MakeVectorBetween(origin, xyz, utility.get()));
    ComPtr<IDispatch> vector = ComPtr<IDispatch>::Attach(TransformByComponent(c, v.Get(), utility.get()));
    ASSERT_TRUE(vector.As<IKvMathVector>()) << "a vector stays a vector";
    EXPECT_EQ(TransformByInverseComponent(nullptr, point.Get(), utility.get()), nullptr);
    EXPECT_EQ(TransformByInverseComponent(c, nullptr, utility.get()), nullptr);
    EXPECT_EQ(TransformByInverseComponent(c, point.Get(), nullptr), nullptr);
}

TEST_F(ProfileSketch, AMatedPointMovesIntoItsComponentSpace) {
    HsComponent* component = PlacedComponent(1.0);
    HsOwned<HsMathUtility> utility = HsMakeOwned<HsMathUtility>();
    HsOwned<HsSketchPoint> point = HsMakeOwned<HsSketchPoint>(std::array<double, 3>{1, 1, 1});
    HsOwned<HsMateEntity> mated = HsMakeOwned<HsMateEntity>(point->AsDispatch(), component, kvSelSketchPoint);
    // The nines differ from each expected result, so a coordinate that was not written would be
    // noticed.
    double out[3] = {9, 9, 9};
    PointToComponentSpace(static_cast<IKvMateEntity*>(mated.get()), utility.get(), out);
    // The mated point (1, 1, 1) is moved by the inverse of the shift (1, 2, 3), which gives (0,
    // -1, -2).
    EXPECT_DOUBLE_EQ(out[0], 0.0);
    EXPECT_DOUBLE_EQ(out[1], -1.0);
    EXPECT_DOUBLE_EQ(out[2], -2.0);
    double untouched[3] = {9, 9, 9};
    PointToComponentSpace(static_cast<IKvMateEntity*>(mated.get()), nullptr, untouched);
    PointToComponentSpace(point->AsDispatch(), utility.get(), untouched);
    EXPECT_EQ(untouched[0], 9.0) << "nothing written without a utility or for an entity that is not mated";
}

TEST(PointPairs, TheLowerPointComesFirst) {
    // With x equal, the larger y goes second, and with y equal, the larger x does. In the second
    // case the pair is swapped because 1 is greater than 0 in x, although its first z of 5 is
    // below the other's 6.
    const struct {
        double a[3], b[3];
        bool swapped;
    } cases[] = {
        {{0, 1, 0}, {0, 0, 0}, true},
        {{1, 0, 5}, {0, 0, 6}, true},
        {{0, 0, 0}, {1, 0, 0}, false},
        {{0, 0, 1}, {0, 0, 2}, false},
    };
    for (const auto& c : cases) {
        // OrderPointPair swaps the values in place, so it works on copies and the table keeps the
        // original order for the checks.
        double a[3] = {c.a[0], c.a[1], c.a[2]}, b[3] = {c.b[0], c.b[1], c.b[2]};
        OrderPointPair(a[0], a[1], a[2], b[0], b[1], b[2]);
        EXPECT_EQ(a[2], c.swapped ? c.b[2] : c.a[2]);
        EXPECT_EQ(b[2], c.swapped ? c.a[2] : c.b[2]);
    }
}

} // namespace
