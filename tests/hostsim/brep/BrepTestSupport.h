// Shared set-up of the B-rep tests: a clean audit, fault table and attribute table
// before each test, and a clean audit after it; walks that hold their references.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "com/kvcom.h"
#include "hostsim/HsAudit.h"
#include "hostsim/HsFaults.h"
#include "hostsim/brep/HsBrep.h"
#include "hostsim/fixtures/HsBrepFixtures.h"
#include "hostsim/brep/HsBrepUtil.h"

// The fixture box's sides and the radii of its hole and fillets, as the tests name them.
constexpr double a = HsBrepFixtures::kBoxX, b = HsBrepFixtures::kBoxY, c = HsBrepFixtures::kBoxZ;
constexpr double rh = HsBrepFixtures::kHoleRadius, rf = HsBrepFixtures::kFilletRadius;

// The first n of the raw pointers, each of whose references it takes over.
template <class I, class Count> std::vector<ComPtr<I>> TakeAll(const std::vector<I*>& raw, Count n) {
    std::vector<ComPtr<I>> out;
    for (Count i = 0; i < n; ++i)
        out.push_back(ComPtr<I>::Attach(raw[i]));
    return out;
}

inline std::vector<ComPtr<IFace>> Faces(IBody* body) {
    LONG n = 0;
    EXPECT_EQ(body->GetFaceCount(&n), S_OK);
    ComPtr<IEnumFaces> e;
    EXPECT_EQ(body->EnumFaces(e.ReleaseAndGetAddressOf()), S_OK);
    std::vector<IFace*> raw(n);
    ULONG fetched = 0;
    EXPECT_EQ(e->Next(n, raw.data(), &fetched), S_OK);
    return TakeAll(raw, fetched);
}

inline std::vector<ComPtr<IEdge>> Edges(IFace* face) {
    LONG n = 0;
    EXPECT_EQ(face->GetEdgeCount(&n), S_OK);
    std::vector<IEdge*> raw(n);
    LONG written = 0;
    EXPECT_EQ(face->GetEdges(n, raw.data(), &written), S_OK);
    return TakeAll(raw, written);
}

// The body's edges through its second interface, in the body's order.
inline std::vector<ComPtr<IEdge>> BodyEdges(IBody2* body) {
    LONG n = 0;
    EXPECT_EQ(body->GetEdgeCount(&n), S_OK);
    std::vector<IEdge*> raw(n);
    LONG written = 0;
    EXPECT_EQ(body->IGetEdges(n, raw.data(), &written), S_OK);
    return TakeAll(raw, written);
}

inline ComPtr<ISurface> Surface(IFace* face) {
    ComPtr<ISurface> s;
    EXPECT_EQ(face->IGetSurface(s.ReleaseAndGetAddressOf()), S_OK);
    return s;
}

// The first face whose surface passes the kind test.
template <class Test> ComPtr<IFace> FirstFace(IBody* body, Test test) {
    for (auto& f : Faces(body)) {
        VARIANT_BOOL yes = 0;
        ComPtr<ISurface> s = Surface(f.Get());
        (s.Get()->*test)(&yes);
        if (yes == 1) return f;
    }
    return ComPtr<IFace>();
}

class BrepTest : public ::testing::Test {
protected:
    void SetUp() override {
        HsFaults::Instance().Clear();
        HsAudit::Instance().Reset();
    }
    void TearDown() override {
        EXPECT_EQ(HsAudit::Instance().Report(), "");
        HsFaults::Instance().Clear();
        HsBrepAttributeTable::Instance().Reset();
        HsAudit::Instance().Reset();
    }

    // A body of the fixture, released by the test's end.
    ComPtr<IBody2> Body(const HsBrepShape& shape) {
        return ComPtr<IBody2>::Attach(HsBrepFixtures::NewBody(shape));
    }
};
