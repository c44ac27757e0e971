// The add-in's face-set comparison on the real comparison engine (no stand-in).
#include <gtest/gtest.h>

#include <vector>

#include "addin/EntityCompareHelpers.h"
#include "bodydiff/BodyDiffEntries.h"
#include "hostsim/HsAudit.h"
#include "hostsim/HsFaults.h"
#include "hostsim/brep/HsBrep.h"
#include "hostsim/fixtures/HsBrepCompareFixtures.h"

namespace {

// The faults and the engine's comparison state are cleared before and after each test, so neither
// an armed fault nor state left by an earlier comparison can reach the next one.
class CompareFaceSetsOnTheEngine : public ::testing::Test {
protected:
    void SetUp() override {
        HsFaults::Instance().Clear();
        ResetBodyDiffState();
    }
    void TearDown() override {
        ResetBodyDiffState();
        // The bodies go before the audit is read, since the report is expected to be empty and
        // these references are the fixture's own.
        m_bodies.clear();
        EXPECT_EQ(HsAudit::Instance().Report(), "");
        HsFaults::Instance().Clear();
    }
    std::vector<IFace*> FacesOf(const HsBrepShape& shape) {
        m_bodies.push_back(ComPtr<IBody2>::Attach(HsBrepFixtures::NewBody(shape)));
        std::vector<IFace*> faces;
        // The pointers are borrowed: they stay usable only while m_bodies holds the body they came
        // from.
        for (HsBrepFace* face : HsBrepBodyOf(m_bodies.back().Get())->Faces())
            faces.push_back(face);
        return faces;
    }
    std::vector<ComPtr<IBody2>> m_bodies;
};

TEST_F(CompareFaceSetsOnTheEngine, SameFeatureFacesAreTheSameAndAMovedHoleIsNot) {
    const auto [a, b] = HsBrepCompareFixtures::Plates(9, 1.0);
    // Shape a is made into a body twice, so f1 and same come from separate bodies and cannot match
    // merely by being the same pointers.
    std::vector<IFace*> f1 = FacesOf(a), same = FacesOf(a), moved = FacesOf(b);
    EXPECT_TRUE(CompareFaceSets(LONG(f1.size()), f1.data(), LONG(same.size()), same.data()));
    EXPECT_FALSE(CompareFaceSets(LONG(f1.size()), f1.data(), LONG(moved.size()), moved.data()));
}

} // namespace
