// Walking a filleted box with a through hole through the host interfaces.
#include "BrepTestSupport.h"

#include <algorithm>
#include <functional>
#include <cmath>
#include <map>
#include <set>

namespace {

// Walks bodies through the host interfaces and checks that the different routes to a face, loop,
// coedge, edge or vertex agree, often by comparing object addresses. The first tests share a
// filleted box with a hole, built by the fixture class; the others build simpler bodies of their
// own. Later tests cover seamless round faces, curve parameters, queries off an edge, injected
// faults and the reference audit. Every test runs between the base class's audit reset and its
// final audit, so references handed out as raw pointers must be released.
struct Walk {
    // The sets hold bare addresses for counting distinct objects. They take no references and are
    // not dereferenced.
    std::set<IFace*> faces;
    std::set<ILoop*> loops;
    std::set<ICoEdge*> coedges;
    std::set<IEdge*> edges;
    std::set<IVertex*> vertices;
};

class FilletedBoxWithHoleWalk : public BrepTest {
protected:
    // The base runs first because it resets the audit, which has to happen before the body exists.
    void SetUp() override {
        BrepTest::SetUp();
        body = Body(HsBrepFixtures::FilletedBoxWithHole());
    }
    // The body has to go before the base audits, or its own reference would be reported as a leak.
    void TearDown() override {
        body.Reset();
        BrepTest::TearDown();
    }
    ComPtr<IBody2> body;
};

TEST_F(FilletedBoxWithHoleWalk, CountsAndIdentityAgreeOnEveryPath) {
    Walk w;
    auto faces = Faces(body.Get());
    ASSERT_EQ(faces.size(), 11u); // 6 box faces, 4 fillets, 1 hole
    for (auto& face : faces) {
        w.faces.insert(face.Get());
        ComPtr<IBody> owner;
        ASSERT_EQ(face->IGetBody(owner.ReleaseAndGetAddressOf()), S_OK);
        EXPECT_EQ(owner.Get(), static_cast<IBody*>(body.Get()));

        LONG loopCount = 0;
        ASSERT_EQ(face->GetLoopCount(&loopCount), S_OK);
        ComPtr<ILoop> loop;
        ASSERT_EQ(face->IGetFirstLoop(loop.ReleaseAndGetAddressOf()), S_OK);
        for (LONG l = 0; l < loopCount; ++l) {
            ASSERT_TRUE(loop);
            // Starts at a value that is neither answer, so a call that succeeds without writing
            // the result is noticed.
            VARIANT_BOOL outer = 7;
            ASSERT_EQ(loop->IsOuter(&outer), S_OK);
            // The outer loop has to come first and be the only one marked as outer.
            EXPECT_EQ(outer, l == 0 ? 1 : 0);
            w.loops.insert(loop.Get());
            ComPtr<IFace> loopFace;
            ASSERT_EQ(loop->IGetFace(loopFace.ReleaseAndGetAddressOf()), S_OK);
            EXPECT_EQ(loopFace.Get(), face.Get());

            LONG n = 0;
            ASSERT_EQ(loop->GetEdgeCount(&n), S_OK);
            ComPtr<ICoEdge> first;
            ASSERT_EQ(loop->IGetFirstCoEdge(first.ReleaseAndGetAddressOf()), S_OK);
            ComPtr<ICoEdge> c = first;
            for (LONG k = 0; k < n; ++k) {
                w.coedges.insert(c.Get());
                ComPtr<ICoEdge> next, partner, back;
                ComPtr<IEdge> edge, partnerEdge;
                ComPtr<ILoop> own;
                ASSERT_EQ(c->IGetNext(next.ReleaseAndGetAddressOf()), S_OK);
                ASSERT_EQ(c->IGetPartner(partner.ReleaseAndGetAddressOf()), S_OK);
                ASSERT_TRUE(partner);
                // Partnership has to be mutual: the partner's partner is the same object again,
                // and both name the same edge object.
                ASSERT_EQ(partner->IGetPartner(back.ReleaseAndGetAddressOf()), S_OK);
                EXPECT_EQ(back.Get(), c.Get());
                ASSERT_EQ(c->IGetEdge(edge.ReleaseAndGetAddressOf()), S_OK);
                ASSERT_EQ(partner->IGetEdge(partnerEdge.ReleaseAndGetAddressOf()), S_OK);
                EXPECT_EQ(edge.Get(), partnerEdge.Get());
                ASSERT_EQ(c->IGetLoop(own.ReleaseAndGetAddressOf()), S_OK);
                EXPECT_EQ(own.Get(), loop.Get());
                w.edges.insert(edge.Get());

                VARIANT_BOOL sense = 0, partnerSense = 0;
                ASSERT_EQ(c->GetSense(&sense), S_OK);
                ASSERT_EQ(partner->GetSense(&partnerSense), S_OK);
                EXPECT_NE(sense, partnerSense); // a manifold solid uses each edge once each way

                // The coedge ends where its successor starts.
                double here[11], there[11];
                ASSERT_EQ(c->IGetCurveParams(here), S_OK);
                ASSERT_EQ(next->IGetCurveParams(there), S_OK);
                for (int i = 0; i < 3; ++i)
                    EXPECT_NEAR(here[3 + i], there[i], 1e-9);

                // Goes through the two vertex getters as member pointers. The hole's circles give
                // a null vertex, which is left out of the set.
                for (auto getVertex : {&IEdge::IGetStartVertex, &IEdge::IGetEndVertex}) {
                    ComPtr<IVertex> v;
                    ASSERT_EQ((edge.Get()->*getVertex)(v.ReleaseAndGetAddressOf()), S_OK);
                    if (v) w.vertices.insert(v.Get());
                }
                c = next;
            }
            // A shorter cycle could pass here, as one of 2 comes back to its start after 4 steps
            // as well. It would leave coedges unvisited, which the total of 52 below catches.
            EXPECT_EQ(c.Get(), first.Get()) << "the successors of a loop form one cycle";
            ComPtr<ILoop> following;
            ASSERT_EQ(loop->IGetNext(following.ReleaseAndGetAddressOf()), S_OK);
            loop = following;
        }
        // The successor of the last loop is null, so the chain is exactly as long as the loop
        // count says.
        EXPECT_FALSE(loop);

        // The face's own edge list holds the same edge objects.
        for (auto& e : Edges(face.Get()))
            EXPECT_TRUE(w.edges.count(e.Get()));
    }
    EXPECT_EQ(w.faces.size(), 11u);
    // Eleven faces have one loop each, and three of them have a second.
    EXPECT_EQ(w.loops.size(), 14u); // top, bottom and the hole's band have two loops each
    // Twice the 26 edges, since each edge is used by two coedges. By face that is 9 each for top
    // and bottom, 4 for each of the 4 sides and 4 fillets, and 2 for the hole.
    EXPECT_EQ(w.coedges.size(), 52u);
    // Top and bottom have 4 lines and 4 arcs each, 8 lines run between them, and the hole adds 2
    // circles, which makes 26.
    EXPECT_EQ(w.edges.size(), 26u);    // the hole has two circles and no seam
    EXPECT_EQ(w.vertices.size(), 16u); // circles have no vertices

    LONG edgeCount = 0;
    ASSERT_EQ(body->GetEdgeCount(&edgeCount), S_OK);
    EXPECT_EQ(edgeCount, 26);
    std::vector<IEdge*> all(edgeCount);
    LONG written = 0;
    ASSERT_EQ(body->IGetEdges(edgeCount, all.data(), &written), S_OK);
    ASSERT_EQ(written, 26);
    for (IEdge* e : all) {
        EXPECT_TRUE(w.edges.count(e));
        // The call hands over a reference with each raw pointer. One kept back would show up as a
        // leak when the test is torn down.
        e->Release();
    }
}

TEST_F(FilletedBoxWithHoleWalk, EnumerationOrderIsStableAndFollowsNextFace) {
    auto once = Faces(body.Get());
    auto again = Faces(body.Get());
    ASSERT_EQ(once.size(), again.size());
    ComPtr<IFace> f;
    ASSERT_EQ(body->IGetFirstFace(f.ReleaseAndGetAddressOf()), S_OK);
    for (size_t i = 0; i < once.size(); ++i) {
        EXPECT_EQ(once[i].Get(), again[i].Get());
        EXPECT_EQ(f.Get(), once[i].Get());
        // The successor gets a pointer of its own because reusing f as the out argument would
        // release the face the call is made on.
        ComPtr<IFace> next;
        ASSERT_EQ(f->IGetNextFace(next.ReleaseAndGetAddressOf()), S_OK);
        f = next;
    }
    EXPECT_FALSE(f);
}

TEST_F(FilletedBoxWithHoleWalk, FacesKnowTheFeatureThatMadeThem) {
    std::map<std::wstring, int> counts;
    // The feature name is not reached through IFace here, so the cast relies on each face of a
    // fixture body being an HsBrepFace.
    for (auto& face : Faces(body.Get()))
        counts[static_cast<HsBrepFace*>(face.Get())->FeatureName()]++;
    EXPECT_EQ(counts[L"Extrude1"], 6);
    EXPECT_EQ(counts[L"Fillet1"], 4);
    EXPECT_EQ(counts[L"Hole1"], 1);

    // Without a document the faces have no feature object to hand out.
    ComPtr<IFeature> feature;
    auto faces = Faces(body.Get());
    ASSERT_EQ(faces[0]->IGetFeature(feature.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_FALSE(feature);
}

TEST_F(FilletedBoxWithHoleWalk, EdgeAnswersItsFacesSenseAndClosedness) {
    for (auto& face : Faces(body.Get()))
        for (auto& edge : Edges(face.Get())) {
            // These hide the box sides of the same names from the support header.
            ComPtr<IUnknown> a, b;
            ASSERT_EQ(edge->IGetTwoAdjacentFaces2(a.ReleaseAndGetAddressOf(), b.ReleaseAndGetAddressOf()),
                      S_OK);
            ASSERT_TRUE(a && b);
            ComPtr<IFace> fa = a.As<IFace>(), fb = b.As<IFace>();
            // An edge between two faces is met once from each, so the current face may come back
            // in either place.
            EXPECT_TRUE(fa.Get() == face.Get() || fb.Get() == face.Get());
            VARIANT_BOOL inA = 0, inB = 0;
            ASSERT_EQ(edge->IEdgeInFaceSense(fa.Get(), &inA), S_OK);
            ASSERT_EQ(edge->IEdgeInFaceSense(fb.Get(), &inB), S_OK);
            // If both sides were the same face there would be one sense to ask for, so opposite
            // senses are required just for two different faces.
            if (fa.Get() != fb.Get()) {
                EXPECT_NE(inA, inB);
            }

            ComPtr<IVertex> start, end;
            VARIANT_BOOL closed = 0;
            ASSERT_EQ(edge->IGetStartVertex(start.ReleaseAndGetAddressOf()), S_OK);
            ASSERT_EQ(edge->IGetEndVertex(end.ReleaseAndGetAddressOf()), S_OK);
            ASSERT_EQ(edge->IsClosed(&closed), S_OK);
            // Closed means having neither vertex. An edge with a single vertex, or one that starts
            // and ends at the same vertex, must not report itself closed.
            EXPECT_EQ(closed == 1, !start && !end);
        }
}

struct LoopShape {
    const char* name;
    std::function<HsBrepShape()> shape;
    LONG edges, vertices;
    // A 0 stands for a loop that is a point. The cone's side is {1, 0}, its base circle and its
    // apex, and the sphere is {0, 0}, its two poles.
    std::vector<std::vector<LONG>> coedgesPerLoop; // per face, per loop
};

TEST_F(BrepTest, PeriodicFacesHaveNoSeamsAndApexesArePointLoops) {
    const std::vector<LoopShape> cases = {
        {"cylinder", [] { return HsBrepFixtures::Cylinder(0.02, 0.05); }, 2, 0, {{1, 1}, {1}, {1}}},
        {"cone", [] { return HsBrepFixtures::Cone(0.03, 0.0, 0.04); }, 1, 0, {{1, 0}, {1}}},
        {"sphere", [] { return HsBrepFixtures::Sphere(0.025); }, 0, 0, {{0, 0}}},
    };
    for (const LoopShape& k : cases) {
        SCOPED_TRACE(k.name);
        auto body = Body(k.shape());
        LONG edges = -1;
        ASSERT_EQ(body->GetEdgeCount(&edges), S_OK);
        EXPECT_EQ(edges, k.edges);
        std::vector<std::vector<LONG>> shape;
        for (auto& face : Faces(body.Get())) {
            shape.emplace_back();
            ComPtr<ILoop> loop;
            ASSERT_EQ(face->IGetFirstLoop(loop.ReleaseAndGetAddressOf()), S_OK);
            while (loop) {
                LONG n = -1;
                loop->GetEdgeCount(&n);
                shape.back().push_back(n);
                ComPtr<ICoEdge> first;
                ASSERT_EQ(loop->IGetFirstCoEdge(first.ReleaseAndGetAddressOf()), S_OK);
                // For a point loop the call still succeeds but gives a null coedge, so callers
                // have to test the pointer as well as the result code.
                EXPECT_EQ(bool(first), n > 0);
                ComPtr<ILoop> next;
                loop->IGetNext(next.ReleaseAndGetAddressOf());
                loop = next;
            }
        }
        // Sorting by number of loops makes the comparison independent of the order of the faces,
        // so the expected lists must put the face with most loops first. The two equal entries of
        // the cylinder are alike, so their order does not matter.
        std::sort(shape.begin(), shape.end(),
                  [](const auto& x, const auto& y) { return x.size() > y.size(); });
        EXPECT_EQ(shape, k.coedgesPerLoop);
        for (auto& e : BodyEdges(body.Get())) {
            VARIANT_BOOL closed = 0;
            ComPtr<IVertex> v;
            ASSERT_EQ(e->IsClosed(&closed), S_OK);
            EXPECT_EQ(closed, 1);
            ASSERT_EQ(e->IGetStartVertex(v.ReleaseAndGetAddressOf()), S_OK);
            EXPECT_FALSE(v);
            ComPtr<IUnknown> a, b;
            ASSERT_EQ(e->IGetTwoAdjacentFaces2(a.ReleaseAndGetAddressOf(), b.ReleaseAndGetAddressOf()), S_OK);
            EXPECT_TRUE(a && b && a.Get() != b.Get()) << "a circle joins two faces";
        }
    }
}

TEST_F(BrepTest, VerticesListTheirEdges) {
    auto body = Body(HsBrepFixtures::Box());
    ComPtr<IFace> face = Faces(body.Get())[0];
    auto edges = Edges(face.Get());
    ComPtr<IVertex> v;
    ASSERT_EQ(edges[0]->IGetStartVertex(v.ReleaseAndGetAddressOf()), S_OK);
    ComPtr<IEnumEdges> around;
    ASSERT_EQ(v->EnumEdges(around.ReleaseAndGetAddressOf()), S_OK);
    IEdge* found[4] = {};
    ULONG fetched = 0;
    // Asks for one more than a corner has, so a fourth edge would be seen. Getting fewer than
    // asked is reported as S_FALSE, with the three edges still delivered and owned by the caller.
    EXPECT_EQ(around->Next(4, found, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 3u); // a box corner
    EXPECT_TRUE(found[0] == edges[0].Get() || found[1] == edges[0].Get() || found[2] == edges[0].Get());
    for (ULONG i = 0; i < fetched; ++i)
        found[i]->Release();
}

TEST_F(BrepTest, CoedgeCurveParamsFollowTheCoedgeDirection) {
    auto body = Body(HsBrepFixtures::Box());
    auto faces = Faces(body.Get());
    ComPtr<ILoop> loop;
    ASSERT_EQ(faces[0]->IGetFirstLoop(loop.ReleaseAndGetAddressOf()), S_OK);
    ComPtr<ICoEdge> c;
    ASSERT_EQ(loop->IGetFirstCoEdge(c.ReleaseAndGetAddressOf()), S_OK);
    ComPtr<IEdge> e;
    ASSERT_EQ(c->IGetEdge(e.ReleaseAndGetAddressOf()), S_OK);
    double ce[11], ee[11], ct[7], et[7];
    ASSERT_EQ(c->IGetCurveParams(ce), S_OK);
    ASSERT_EQ(e->IGetCurveParams(ee), S_OK);
    VARIANT_BOOL sense = 0;
    ASSERT_EQ(c->GetSense(&sense), S_OK);
    // When the coedge runs against its edge, the end points and the parameter range are swapped.
    // An edge running from 0 to 0.1 then gives a coedge running from 0.1 to 0.
    const bool with = sense == 1;
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(ce[i], ee[with ? i : 3 + i]);
        EXPECT_DOUBLE_EQ(ce[3 + i], ee[with ? 3 + i : i]);
    }
    EXPECT_DOUBLE_EQ(ce[6], ee[with ? 6 : 7]);
    EXPECT_DOUBLE_EQ(ce[7], ee[with ? 7 : 6]);
    EXPECT_EQ(ee[8], HsBrepUtil::PackHigh(1)) << "the sense as an integer in the upper 32 bits";
    const double mid = (ee[6] + ee[7]) / 2;
    // Both are evaluated at the same parameter, which is not remapped for a reversed coedge. The
    // point is therefore the same and the tangent alone changes sign.
    ASSERT_EQ(c->IEvaluate(mid, ct), S_OK);
    ASSERT_EQ(e->IEvaluate(mid, et), S_OK);
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(ct[i], et[i]);
        EXPECT_DOUBLE_EQ(ct[3 + i], with ? et[3 + i] : -et[3 + i]);
    }
}

TEST_F(BrepTest, PointOnEdgeQueryFailsOffTheEdge) {
    auto body = Body(HsBrepFixtures::Box());
    auto edges = BodyEdges(body.Get());
    double p[11];
    ASSERT_EQ(edges[0]->IGetCurveParams(p), S_OK);
    // Averaging the end points gives a point on the edge because a box's edges are straight, and
    // it belongs to the middle of the parameter range.
    const double mid[3] = {(p[0] + p[3]) / 2, (p[1] + p[4]) / 2, (p[2] + p[5]) / 2};
    double t = -1, closest[4];
    EXPECT_EQ(edges[0]->IGetParamAtPoint(mid[0], mid[1], mid[2], &t), S_OK);
    EXPECT_NEAR(t, (p[6] + p[7]) / 2, 1e-12);
    t = -1;
    // The shift is made along all three axes, so whichever axis the edge follows, the point is
    // about 1.4e-3 away from it.
    EXPECT_NE(edges[0]->IGetParamAtPoint(mid[0] + 1e-3, mid[1] + 1e-3, mid[2] + 1e-3, &t), S_OK);
    EXPECT_EQ(t, -1) << "a failed query leaves its out value";
    // Beyond the end the closest point is the end itself.
    ASSERT_EQ(edges[0]->IGetClosestPointOn(2 * p[3] - p[0], 2 * p[4] - p[1], 2 * p[5] - p[2], closest), S_OK);
    // The query point is the start mirrored through the end, one edge length beyond it. The answer
    // has to stop at the end and give the end's parameter in the fourth value.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(closest[i], p[3 + i], 1e-12);
    EXPECT_NEAR(closest[3], p[7], 1e-12);
}

TEST_F(BrepTest, InjectedFaultsFailTheCallAndLeaveOutValues) {
    auto body = Body(HsBrepFixtures::Box());
    auto faces = Faces(body.Get());
    // The fault is used up by one call, so the same query on the same face succeeds the second
    // time.
    HsFaults::Instance().Arm("IFace::GetArea", 1);
    double area = -1;
    EXPECT_EQ(faces[0]->GetArea(&area), E_FAIL);
    EXPECT_EQ(area, -1);
    EXPECT_EQ(faces[0]->GetArea(&area), S_OK);
    EXPECT_NEAR(area, HsBrepFixtures::kBoxY * HsBrepFixtures::kBoxZ, 1e-15);

    HsFaults::Instance().Arm("IFace::IGetSurface", 1, HsFault::NullObject);
    ComPtr<ISurface> s;
    // This kind of fault reports success with no object, which a caller that checks the result
    // code alone would not notice.
    EXPECT_EQ(faces[0]->IGetSurface(s.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_FALSE(s);

    // The fault is tied to the method's name, so creating the enumerator still works and its first
    // Next fails.
    HsFaults::Instance().Arm("IEnumFaces::Next", 1);
    ComPtr<IEnumFaces> e;
    ASSERT_EQ(body->EnumFaces(e.ReleaseAndGetAddressOf()), S_OK);
    IFace* f = nullptr;
    EXPECT_EQ(e->Next(1, &f, nullptr), E_FAIL);
    EXPECT_EQ(f, nullptr);
}

TEST_F(BrepTest, AuditReportsAnEntityReferenceLeftBehind) {
    auto body = Body(HsBrepFixtures::Box());
    // A raw pointer is used so that its reference stays open when the audit is read; a smart
    // pointer would close it by itself.
    IFace* face = nullptr;
    ASSERT_EQ(body->IGetFirstFace(&face), S_OK);
    body.Reset();
    // The body is dropped first, so the face's reference is the one thing left to report.
    EXPECT_EQ(HsAudit::Instance().Report(), "leak: IFace (1 reference)\n");
    face->Release();
    // The release before this one settled the reference, and this one is deliberately one too
    // many. The next report names it alone, as the leak is gone.
    face->Release();
    EXPECT_EQ(HsAudit::Instance().Report(), "over-release: IFace\n");
    // The base class expects an empty report at the end, so the deliberate finding has to be
    // cleared here.
    HsAudit::Instance().Reset(); // the audit's own finding, not the test's fault
}

} // namespace
