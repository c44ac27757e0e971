// The document's ray query over the bodies' faces: every hit or the nearest, the hit
// radius, the offset along the ray and the records it hands out.
#include "BrepTestSupport.h"

#include "hostsim/HsFixture.h"

namespace {

struct Hit {
    double record[6];
    ComPtr<IUnknown> entity;
};

class BrepRays : public BrepTest {
protected:
    void SetUp() override {
        BrepTest::SetUp();
        fx = std::make_unique<HsFixture>();
        document = static_cast<IKvModelDoc*>(fx->OpenPart(L"C:\\models\\Rays.krvprt", [](HsPartBuilder&) {}));
        ASSERT_NE(document, nullptr);
    }
    void TearDown() override {
        bodies.clear();
        fx.reset();
        BrepTest::TearDown();
    }

    // Fires the rays down along -z from (x, y, 1) at the bodies and reads every hit.
    HRESULT Fire(const std::vector<std::pair<double, double>>& xy, LONG option, double radius, double offset,
                 std::vector<Hit>& hits) {
        std::vector<double> points;
        for (const auto& [x, y] : xy)
            points.insert(points.end(), {x, y, 1.0});
        std::vector<IBody*> raw;
        for (auto& body : bodies)
            raw.push_back(body.Get());
        LONG n = -1;
        const HRESULT hr = document->RayIntersections(LONG(raw.size()), raw.data(), LONG(xy.size()), points.data(),
                                                      0, 0, -1, option, radius, offset, &n);
        hits.clear();
        if (hr != S_OK || n == 0) return hr;
        std::vector<double> records(6 * size_t(n));
        std::vector<IUnknown*> entities(size_t(n), nullptr);
        EXPECT_EQ(document->GetRayIntersectionsPoints(n, records.data()), S_OK);
        EXPECT_EQ(document->GetRayIntersectionsTopology(n, entities.data()), S_OK);
        for (LONG i = 0; i < n; ++i) {
            Hit h;
            std::copy_n(&records[6 * size_t(i)], 6, h.record);
            h.entity = ComPtr<IUnknown>::Attach(entities[size_t(i)]);
            hits.push_back(h);
        }
        return S_OK;
    }
    void AddBox(double dz = 0.0) {
        bodies.push_back(ComPtr<IBody2>::Attach(HsBrepFixtures::NewBody(HsBrepFixtures::Box())));
        const double shift[16] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, dz, 1, 0, 0, 0};
        VARIANT_BOOL done = 0;
        ASSERT_EQ(bodies.back()->ISetXform(shift, &done), S_OK);
    }

    std::unique_ptr<HsFixture> fx;
    IKvModelDoc* document = nullptr;
    std::vector<ComPtr<IBody2>> bodies;
};

TEST_F(BrepRays, EveryHitOrTheNearestAlongEachRay) {
    AddBox();
    AddBox(-1.0); // below the first one: z from -1 to -1 + c
    std::vector<Hit> hits;
    ASSERT_EQ(Fire({{0.05, 0.04}}, 2, 1e-4, 0.0, hits), S_OK);
    ASSERT_EQ(hits.size(), 4u);
    const double heights[4] = {c, 0.0, -1.0 + c, -1.0};
    const double bodyOf[4] = {0, 0, 1, 1};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(hits[i].record[0], bodyOf[i]);
        EXPECT_EQ(hits[i].record[1], 0.0);
        EXPECT_EQ(hits[i].record[2], 1.0);
        EXPECT_NEAR(hits[i].record[3], 0.05, 1e-9);
        EXPECT_NEAR(hits[i].record[4], 0.04, 1e-9);
        EXPECT_NEAR(hits[i].record[5], heights[i], 1e-9);
        ComPtr<IFace> face;
        EXPECT_EQ(hits[i].entity->QueryInterface(IID_IFace, reinterpret_cast<void**>(face.ReleaseAndGetAddressOf())), S_OK);
    }

    // Option 1: each ray's first hit, whichever body it is on.
    ASSERT_EQ(Fire({{0.05, 0.04}, {0.5, 0.5}, {0.02, 0.07}}, 1, 1e-4, 0.0, hits), S_OK);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].record[1], 0.0);
    EXPECT_EQ(hits[1].record[1], 2.0);
    for (const Hit& h : hits)
        EXPECT_NEAR(h.record[5], c, 1e-9);
    EXPECT_EQ(hits[1].record[0], 0.0);

    // Past the offset only: the ray starts counting below the first box's top.
    ASSERT_EQ(Fire({{0.05, 0.04}}, 1, 1e-4, 1.0 - c / 2, hits), S_OK);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].record[5], 0.0, 1e-9);
    EXPECT_EQ(hits[0].record[0], 0.0);
}

TEST_F(BrepRays, FacesWithinTheRadiusOfARayCount) {
    AddBox();
    std::vector<Hit> hits;
    // Half the radius outside the +x side: the side and the edges of top and bottom.
    const std::vector<std::pair<double, double>> beside = {{a + 0.5e-4, b / 2}};
    ASSERT_EQ(Fire(beside, 2, 1e-4, 0.0, hits), S_OK);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_NEAR(hits.front().record[5], c, 1e-9);
    EXPECT_NEAR(hits.back().record[5], 0.0, 1e-9);
    for (const Hit& h : hits) {
        EXPECT_NEAR(h.record[3], a, 1e-9);
        EXPECT_NEAR(h.record[4], b / 2, 1e-9);
    }
    ASSERT_EQ(Fire(beside, 1, 1e-4, 0.0, hits), S_OK);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].record[5], c, 1e-9);
    for (double radius : {1e-5, 0.0}) {
        SCOPED_TRACE(radius);
        ASSERT_EQ(Fire(beside, 2, radius, 0.0, hits), S_OK);
        EXPECT_TRUE(hits.empty());
    }
    // Through the inside, a larger radius adds nothing: the sides are farther off.
    ASSERT_EQ(Fire({{0.05, 0.04}}, 2, 0.01, 0.0, hits), S_OK);
    EXPECT_EQ(hits.size(), 2u);
}

TEST_F(BrepRays, UnknownOptionsAndNegativeRadiiAreRefused) {
    AddBox();
    std::vector<Hit> hits;
    EXPECT_EQ(Fire({{0.05, 0.04}}, 0, 1e-4, 0.0, hits), E_INVALIDARG);
    EXPECT_EQ(Fire({{0.05, 0.04}}, 3, 1e-4, 0.0, hits), E_INVALIDARG);
    EXPECT_EQ(Fire({{0.05, 0.04}}, 2, -1e-4, 0.0, hits), E_INVALIDARG);
    // A refused query leaves no hits to read.
    double record[6] = {7, 7, 7, 7, 7, 7};
    EXPECT_EQ(document->GetRayIntersectionsPoints(1, record), S_OK);
    EXPECT_EQ(record[0], 7.0);
}

} // namespace
