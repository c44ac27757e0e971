// BodyDiffCompareFaces end to end on simulated bodies with the add-in's options.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "MIL/Common/KMIL/MOD_FACE.h"
#include "hostsim/fixtures/HsBrepMeasureFixtures.h"
#include "support/BodyDiffHostTest.h"
#include "support/ChildLimits.h"

namespace {

using HsBrepCompareFixtures::Plate;
using HsBrepCompareFixtures::Plates;

// The tests hand two face lists to Compare and check the sets it returns: matched and changed
// faces as parallel lists for the two sides, and the faces found on one side only. An entry at
// index i of a first list belongs to the entry at i of the second.
class CompareFaces : public BodyDiffHostTest {
protected:
    void SetUp() override {
        BodyDiffHostTest::SetUp();
        AddInOptions();
    }
    // In these tests a plane answers 0 and the curved side of a cylinder 1.
    static int Kind(IFace* face) { return MOD_FACE(face).surface().kind(); }
    static double CentreX(IFace* face) {
        // The host's box is the low corner followed by the high one, so entries 0 and 3 are the
        // two x bounds.
        double box[6] = {};
        face->IGetBox(box);
        return (box[0] + box[3]) / 2;
    }
    static bool Holds(const std::vector<IFace*>& list, IFace* face) {
        return std::find(list.begin(), list.end(), face) != list.end();
    }
};

TEST_F(CompareFaces, IdenticalPlatesMatchFaceForFace) {
    // Sixteen holes and no shift: 22 faces each, six planes and sixteen hole walls.
    const auto [a, b] = Plates(16, 0.0);
    const std::vector<IFace*> f1 = FacesOf(a), f2 = FacesOf(b);
    const BodyDiffOutcomeSets r = Compare(f1, f2);
    ASSERT_TRUE(r.ran);
    ASSERT_EQ(r.matched1.size(), f1.size());
    // Pairs come by kind class (the six planes first), each face with its twin.
    for (size_t i = 0; i < r.matched1.size(); ++i) {
        // The result's order differs from the input's, so the face is looked up in f1. Both plates
        // are built alike and list their faces in the same order, which makes f2 at that position
        // the twin.
        const size_t at = size_t(std::find(f1.begin(), f1.end(), r.matched1[i]) - f1.begin());
        // A face that is not in f1 would give the end position, and the next line would read past
        // f2.
        ASSERT_LT(at, f2.size());
        EXPECT_EQ(r.matched2[i], f2[at]);
        EXPECT_EQ(Kind(r.matched1[i]) == 0, i < 6) << i;
    }
    EXPECT_TRUE(r.changed1.empty());
    EXPECT_TRUE(r.only1.empty());
    EXPECT_TRUE(r.only2.empty());
}

TEST_F(CompareFaces, MovedHoleLeavesItsWallsOneSidedAndChangesTopAndBottom) {
    const int n = 16;
    const auto [a, b] = Plates(n, 1.0);
    const std::vector<IFace*> f1 = FacesOf(a), f2 = FacesOf(b);
    const BodyDiffOutcomeSets r = Compare(f1, f2);
    ASSERT_TRUE(r.ran);
    // Of the 22 faces, 15 untouched hole walls and the four sides match, 19 or n + 3. Top and
    // bottom are changed, and the moved wall is left over on each side.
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
        // The hole count is 16 on both sides, so it is the place of one loop, not a count, that
        // makes these faces changed.
        EXPECT_EQ(MOD_FACE(r.changed1[i]).num_inner_loops(), n);
        EXPECT_EQ(MOD_FACE(r.changed2[i]).num_inner_loops(), n);
    }
}

TEST_F(CompareFaces, HoleMovedByHalfTheToleranceStillMatches) {
    // The shift is small enough that the wall and the top and bottom it pierces all stay equal,
    // where the shift of 1.0 in the test before moved them to other sets.
    const auto [a, b] = Plates(4, 0.5e-6);
    const std::vector<IFace*> f1 = FacesOf(a), f2 = FacesOf(b);
    const BodyDiffOutcomeSets r = Compare(f1, f2);
    ASSERT_TRUE(r.ran);
    EXPECT_EQ(r.matched1.size(), f1.size());
    EXPECT_TRUE(r.changed1.empty() && r.only1.empty() && r.only2.empty());
}

TEST_F(CompareFaces, FaceSplitInTwoStandsTwiceInChanged) {
    const std::vector<IFace*> f1 = FacesOf(HsBrepFixtures::Box());
    const std::vector<IFace*> f2 = FacesOf(HsBrepCompareFixtures::BoxWithSplitTop());
    ASSERT_EQ(f2.size(), 7u);
    const BodyDiffOutcomeSets r = Compare(f1, f2);
    ASSERT_TRUE(r.ran);
    // Index 5 is the top in the order the host lists the box's faces.
    IFace* top = f1[5];
    // The top overlaps both halves of the split face, so it forms two pairs and is listed once for
    // each. With the five other faces matched, that makes 5 + 2 = 7 entries.
    EXPECT_EQ(std::count(r.changed1.begin(), r.changed1.end(), top), 2);
    EXPECT_FALSE(Holds(r.matched1, top));
    EXPECT_TRUE(r.only1.empty());
    EXPECT_TRUE(r.only2.empty());
    EXPECT_EQ(r.matched1.size() + r.changed1.size(), 7u) << "four sides and the bottom as pairs, top twice";
}

TEST_F(CompareFaces, LineEdgeAgainstArcWithTheSameVerticesIsNotMatched) {
    const std::vector<IFace*> f1 = FacesOf(HsBrepCompareFixtures::SquareSheet(false));
    const std::vector<IFace*> f2 = FacesOf(HsBrepCompareFixtures::SquareSheet(true));
    const BodyDiffOutcomeSets r = Compare(f1, f2);
    ASSERT_TRUE(r.ran);
    EXPECT_TRUE(r.matched1.empty());
    // The surfaces agree and the sheets overlap, so the faces still pair. Only their boundaries
    // differ, which puts them in changed and not among the one-sided faces.
    EXPECT_EQ(r.changed1, f1);
    EXPECT_EQ(r.changed2, f2);
}

TEST_F(CompareFaces, PlaneAndCylinderNeverPair) {
    const std::vector<IFace*> box = FacesOf(HsBrepFixtures::Box());
    const std::vector<IFace*> cylinder = FacesOf(HsBrepFixtures::Cylinder(0.05, 0.06));
    // The cylinder's flat caps are left out, as they are planes and could pair with the box face.
    std::vector<IFace*> side;
    for (IFace* face : cylinder)
        if (Kind(face) == 1) side.push_back(face);
    ASSERT_EQ(side.size(), 1u);
    const BodyDiffOutcomeSets r = Compare({box[0]}, side);
    ASSERT_TRUE(r.ran);
    EXPECT_TRUE(r.matched1.empty() && r.changed1.empty());
    // Faces of different kind classes are never put to each other, so both end up one-sided.
    EXPECT_EQ(r.only1, std::vector<IFace*>{box[0]});
    EXPECT_EQ(r.only2, side);
}

TEST_F(CompareFaces, WholeSpheresMatch) {
    const std::vector<IFace*> a = FacesOf(HsBrepFixtures::Sphere()), b = FacesOf(HsBrepFixtures::Sphere());
    const BodyDiffOutcomeSets r = Compare(a, b);
    ASSERT_TRUE(r.ran);
    // A closed surface has no neighbouring faces to help decide it, yet nothing may be left over
    // or called changed.
    EXPECT_EQ(r.matched1, a);
    EXPECT_EQ(r.matched2, b);
}

TEST_F(CompareFaces, IdenticalSingleFacesStillGetEmptyArrays) {
    const std::vector<IFace*> a = FacesOf(HsBrepFixtures::Box());
    // The counts start at -1 so that a count the call failed to write cannot pass for an empty
    // set.
    LONG counts[4] = {-1, -1, -1, -1};
    IFace** arrays[6] = {};
    IFace* one[1] = {a[0]};
    // The raw call takes one count and two arrays for each of the two paired sets, then one count
    // and one array for each of the two one-sided sets: four counts and six arrays.
    ASSERT_TRUE(BodyDiffCompareFaces(1, one, 1, one, &counts[0], &arrays[0], &arrays[1], &counts[1], &arrays[2],
                                     &arrays[3], &counts[2], &arrays[4], &counts[3], &arrays[5]));
    EXPECT_EQ(counts[0], 1);
    EXPECT_EQ(counts[1] + counts[2] + counts[3], 0);
    for (IFace** array : arrays)
        EXPECT_NE(array, nullptr) << "zero-entry arrays are allocated too";
    EXPECT_EQ(arrays[0][0], a[0]);
    EXPECT_EQ(arrays[1][0], a[0]);
    // The caller owns what it gets: one Release for each returned face entry, and delete[] for
    // every array, the empty ones too. The same face comes back in two arrays here and is released
    // twice.
    arrays[0][0]->Release();
    arrays[1][0]->Release();
    for (IFace** array : arrays)
        delete[] array;
}

TEST_F(CompareFaces, BadInputAnswersFalseWithEveryOutputZeroed) {
    const std::vector<IFace*> a = FacesOf(HsBrepFixtures::Box());
    // The count of 2 is honest and the second face is valid, so the null in first place is the
    // only thing wrong.
    IFace* withNullFirst[2] = {nullptr, a[1]};
    IFace* good[1] = {a[0]};
    struct Case {
        const char* what;
        LONG count1;
        IFace** faces1;
        LONG count2;
        IFace** faces2;
    };
    const Case cases[] = {
        {"both empty", 0, good, 0, good},     {"second empty", 1, good, 0, good},
        {"null first face", 2, withNullFirst, 1, good}, {"negative count", -1, good, 1, good},
        {"negative second count", 1, good, -3, good}, {"no first array", 1, nullptr, 1, good},
        {"no second array", 1, good, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Counts and arrays start with values other than zero, so the checks below prove that the
        // failing call overwrote each of them. The arrays point at a local and must not be freed.
        LONG counts[4] = {7, 7, 7, 7};
        IFace* dummy = a[2];
        IFace** arrays[6] = {&dummy, &dummy, &dummy, &dummy, &dummy, &dummy};
        EXPECT_FALSE(BodyDiffCompareFaces(c.count1, c.faces1, c.count2, c.faces2, &counts[0], &arrays[0],
                                          &arrays[1], &counts[1], &arrays[2], &arrays[3], &counts[2], &arrays[4],
                                          &counts[3], &arrays[5]));
        for (LONG count : counts)
            EXPECT_EQ(count, 0);
        for (IFace** array : arrays)
            EXPECT_EQ(array, nullptr);
    }
}

TEST_F(CompareFaces, CoplanarFacesPairOnlyWhenOneCoversTheOther) {
    // The first sheet spans 0 to 1 both ways. The touching one starts at x = 1 and shares only an
    // edge, and the nested one lies wholly inside.
    struct Case {
        const char* what;
        HsBrepShape second;
        bool changed;
    };
    const Case cases[] = {
        {"touching along an edge", HsBrepCompareFixtures::RectangleSheet(1, 0, 2, 1), false},
        {"apart", HsBrepCompareFixtures::RectangleSheet(3, 0, 4, 1), false},
        {"nested", HsBrepCompareFixtures::RectangleSheet(0.25, 0.25, 0.75, 0.75), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<IFace*> a = FacesOf(HsBrepCompareFixtures::RectangleSheet(0, 0, 1, 1));
        const std::vector<IFace*> b = FacesOf(c.second);
        const BodyDiffOutcomeSets r = Compare(a, b);
        ASSERT_TRUE(r.ran);
        EXPECT_TRUE(r.matched1.empty());
        EXPECT_EQ(r.changed1.size(), c.changed ? 1u : 0u);
        // Without a pair each sheet is reported once on its own side; with a pair neither is.
        EXPECT_EQ(r.only1.size(), c.changed ? 0u : 1u);
        EXPECT_EQ(r.only2.size(), c.changed ? 0u : 1u);
    }
}

TEST_F(CompareFaces, FiftyRunsKeepTheSameFourDefinitionsUnnumbered) {
    const auto [a, b] = Plates(4, 1.0);
    const std::vector<IFace*> f1 = FacesOf(a), f2 = FacesOf(b);
    for (int run = 0; run < 50; ++run)
        ASSERT_TRUE(Compare(f1, f2).ran);
    HsBrepAttributeTable& host = HsBrepAttributeTable::Instance();
    for (const wchar_t* name : {L"BodyDiffNRX_PXD_FACEDIFF_ATTRIBUTE", L"BodyDiffNRX_PXD_BDFFACEDIFF_ATTRIBUTE",
                                L"BodyDiffNRX_PXD_EDGEDIFF_ATTRIBUTE", L"BodyDiffNRX_PXD_EDGE_RESOLVED_ATTRIBUTE"}) {
        SCOPED_TRACE(std::wstring(name).size());
        // Create answers null for a name that is already taken, so this shows that the definition
        // is still there after fifty runs.
        EXPECT_EQ(host.Create(name), nullptr) << "held by the host";
        // The name with a 1 added is still free, so no run fell back on a second definition under
        // a numbered name.
        EXPECT_NE(host.Create(std::wstring(name) + L"1"), nullptr) << "never a numbered one";
    }
}

// Offsets of a patch whose sides collapse, whose boxes the kernel took seconds to
// minutes to find, each in a shell with a sound plate: two bodies of one shell match
// face for face, in a child process under a time limit.
TEST_F(CompareFaces, OffsetsOfACollapsedPatchMatchPromptly) {
    using namespace HsBrepFixtures;
    // The outcome is put into text because the comparison runs in a child process, from which the
    // parent sees only the exit code and stderr.
    auto run = [&](bool rational) {
        const HsBrepShape shell{ShellOf({OffsetOfPinchedPatch(rational), MicroEdgePlate()}), {}};
        const std::vector<IFace*> f1 = FacesOf(shell), f2 = FacesOf(shell);
        const BodyDiffOutcomeSets r = Compare(f1, f2);
        // The plate comes first: pairs come by kind class.
        const bool twins = r.matched1.size() == 2 && r.matched1[0] == f1[1] && r.matched2[0] == f2[1] &&
                           r.matched1[1] == f1[0] && r.matched2[1] == f2[0];
        const size_t others = r.changed1.size() + r.changed2.size() + r.only1.size() + r.only2.size();
        // The numbers are spelled out, so a failure shows which of them is off.
        return std::string(rational ? "rational:" : "plain:") + " ran " + std::to_string(r.ran) +
               ", matched " + std::to_string(r.matched1.size()) + ", twins " + std::to_string(twins) +
               ", others " + std::to_string(others);
    };
    // The child leaves through _Exit, which skips destructors and exit handlers and so keeps the
    // fixture's cleanup out of the result. Its memory limit, 512 << 20, is 512 MiB. The parent
    // checks both the exit code and the text.
    EXPECT_EXIT(
        {
            LimitThisProcess(30, 512 << 20);
            std::fputs((run(false) + "; " + run(true) + "\n").c_str(), stderr);
            std::_Exit(0);
        },
        testing::ExitedWithCode(0),
        "plain: ran 1, matched 2, twins 1, others 0; rational: ran 1, matched 2, twins 1, others 0");
}

} // namespace
