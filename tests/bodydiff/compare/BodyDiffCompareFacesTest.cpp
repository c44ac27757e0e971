// BodyDiffCompareFaces end to end on simulated bodies with the add-in's options.
#include <algorithm>

#include "MIL/Common/KMIL/MOD_FACE.h"
#include "support/BodyDiffHostTest.h"

namespace {

using HsBrepCompareFixtures::Plate;
using HsBrepCompareFixtures::Plates;

class BodyDiffCompareFaces : public BodyDiffHostTest {
protected:
    void SetUp() override {
        BodyDiffHostTest::SetUp();
        AddInOptions();
    }
    static int Kind(IFace* face) { return MOD_FACE(face).surface().kind(); }
    static double CentreX(IFace* face) {
        double box[6] = {};
        face->IGetBox(box);
        return (box[0] + box[3]) / 2;
    }
    static bool Holds(const std::vector<IFace*>& list, IFace* face) {
        return std::find(list.begin(), list.end(), face) != list.end();
    }
};

TEST_F(BodyDiffCompareFaces, IdenticalPlatesMatchFaceForFace) {
    const auto [a, b] = Plates(16, 0.0);
    const std::vector<IFace*> f1 = FacesOf(a), f2 = FacesOf(b);
    const BodyDiffOutcomeSets r = Compare(f1, f2);
    ASSERT_TRUE(r.ran);
    ASSERT_EQ(r.matched1.size(), f1.size());
    // Pairs come by kind class (the six planes first), each face with its twin.
    for (size_t i = 0; i < r.matched1.size(); ++i) {
        const size_t at = size_t(std::find(f1.begin(), f1.end(), r.matched1[i]) - f1.begin());
        ASSERT_LT(at, f2.size());
        EXPECT_EQ(r.matched2[i], f2[at]);
        EXPECT_EQ(Kind(r.matched1[i]) == 0, i < 6) << i;
    }
    EXPECT_TRUE(r.changed1.empty());
    EXPECT_TRUE(r.only1.empty());
    EXPECT_TRUE(r.only2.empty());
}

TEST_F(BodyDiffCompareFaces, MovedHoleLeavesItsWallsOneSidedAndChangesTopAndBottom) {
    const int n = 16;
    const auto [a, b] = Plates(n, 1.0);
    const std::vector<IFace*> f1 = FacesOf(a), f2 = FacesOf(b);
    const BodyDiffOutcomeSets r = Compare(f1, f2);
    ASSERT_TRUE(r.ran);
    EXPECT_EQ(r.matched1.size(), size_t(n + 3));
    EXPECT_EQ(r.changed1.size(), 2u);
    ASSERT_EQ(r.only1.size(), 1u);
    ASSERT_EQ(r.only2.size(), 1u);
    // Hole 8 sits at x = 5 in a plate of four by four cells; the second plate's at 6.
    EXPECT_EQ(Kind(r.only1[0]), 1);
    EXPECT_NEAR(CentreX(r.only1[0]), 5.0, 1e-6);
    EXPECT_NEAR(CentreX(r.only2[0]), 6.0, 1e-6);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(Kind(r.changed1[i]), 0);
        EXPECT_EQ(MOD_FACE(r.changed1[i]).num_inner_loops(), n);
        EXPECT_EQ(MOD_FACE(r.changed2[i]).num_inner_loops(), n);
    }
}

TEST_F(BodyDiffCompareFaces, HoleMovedByHalfTheToleranceStillMatches) {
    const auto [a, b] = Plates(4, 0.5e-6);
    const std::vector<IFace*> f1 = FacesOf(a), f2 = FacesOf(b);
    const BodyDiffOutcomeSets r = Compare(f1, f2);
    ASSERT_TRUE(r.ran);
    EXPECT_EQ(r.matched1.size(), f1.size());
    EXPECT_TRUE(r.changed1.empty() && r.only1.empty() && r.only2.empty());
}

} // namespace
