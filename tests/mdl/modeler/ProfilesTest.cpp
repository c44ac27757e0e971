// Planar sheets from point profiles and from chains of coedges.
#include "mdl/modeler/ModelerTest.h"

#include <array>

namespace {

constexpr double kPi = 3.14159265358979323846;

// The four arrays run in parallel: entry i describes the side from point i to point i + 1, and the
// last side leads back to point 0. Kind 0 is a straight line; kind 1 is an arc that takes radii[i]
// and centres[i], which straight sides leave at zero.
struct Profile {
    std::vector<MILPosition> points;
    std::vector<int> kinds;
    std::vector<double> radii;
    std::vector<MILPosition> centres;
};

} // namespace

TEST_F(ModelerTest, TriangleDescriptionHasElevenEntitiesAndSixteenRelationsInOrder) {
    int count = 0, relations = 0;
    // The arrays are filled through bare pointers, so the caller has to size them beforehand:
    // three points take 2 * 3 + 5 = 11 entities and 16 relations.
    std::array<LONG, 11> kinds{};
    std::array<LONG, 16> parents{}, children{}, senses{};
    ASSERT_TRUE(MIL_MODELER::BuildPolygonTopology(3, count, kinds.data(), relations, parents.data(),
                                                  children.data(), senses.data()));
    EXPECT_EQ(count, 11);
    EXPECT_EQ(relations, 16);
    EXPECT_EQ(kinds, (std::array<LONG, 11>{5, 4, 4, 3, 3, 2, 2, 2, 1, 1, 1}));
    // Relation i joins parents[i] to children[i] with senses[i]. Entities 5 to 7 are the sides and
    // 8 to 10 the corners: side 5 has corners 8 and 9, and side 7 wraps round with 10 and 8.
    // Entity 3 lists the sides forwards with sense 1, entity 4 backwards with -1.
    EXPECT_EQ(parents, (std::array<LONG, 16>{0, 0, 1, 2, 3, 3, 3, 4, 4, 4, 5, 5, 6, 6, 7, 7}));
    EXPECT_EQ(children, (std::array<LONG, 16>{1, 2, 3, 4, 5, 6, 7, 7, 6, 5, 8, 9, 9, 10, 10, 8}));
    EXPECT_EQ(senses, (std::array<LONG, 16>{0, 0, 0, 0, 1, 1, 1, -1, -1, -1, 0, 0, 0, 0, 0, 0}));
}

TEST_F(ModelerTest, PointProfilesMakeOneFacedSheets) {
    const MILUnitVector n = MILZAxis;
    const double r = 0.01;
    // The refused rows have a kind other than 0 and 1, and a side of no length; one such entry
    // turns down the whole profile.
    struct Case {
        const char* name;
        Profile profile;
        double area; // -1: the null body
    } cases[] = {
        {"square",
         {{{0, 0, 0}, {0.1, 0, 0}, {0.1, 0.1, 0}, {0, 0.1, 0}}, {0, 0, 0, 0}, {0, 0, 0, 0}, {{}, {}, {}, {}}},
         0.01},
        // The chord passes through the centre, so the arc's axis is the profile normal.
        {"half disc", {{{r, 0, 0}, {-r, 0, 0}}, {1, 0}, {r, 0}, {{0, 0, 0}, {}}}, kPi * r * r / 2},
        {"kind 2", {{{0, 0, 0}, {0.1, 0, 0}, {0, 0.1, 0}}, {0, 2, 0}, {0, 0, 0}, {{}, {}, {}}}, -1},
        {"repeated point",
         {{{0, 0, 0}, {0, 0, 0}, {0.1, 0, 0}, {0, 0.1, 0}}, {0, 0, 0, 0}, {0, 0, 0, 0}, {{}, {}, {}, {}}},
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Profile& p = c.profile;
        const MOD_BODY sheet = modeler.CreatePlanarSheetFromPoints(
            int(p.points.size()), p.points.data(), n, p.kinds.data(), p.radii.data(), p.centres.data(), true);
        if (c.area < 0) {
            EXPECT_TRUE(sheet.is_null());
            // A refused profile stops here, since the recorder may still hold the tolerances of an
            // earlier row.
            continue;
        }
        ASSERT_FALSE(sheet.is_null());
        // Both tolerance arrays the topology call gets: one -1.0 per entity.
        const std::vector<double> unset(2 * p.points.size() + 5, -1.0);
        EXPECT_EQ(recorder->tolerances1, unset);
        EXPECT_EQ(recorder->tolerances2, unset);
        const std::vector<MOD_FACE> faces = Faces(sheet);
        ASSERT_EQ(faces.size(), 1u);
        EXPECT_TRUE(MILSamePosition(faces[0].plane_normal(), n));
        EXPECT_NEAR(Area(sheet), c.area, 1e-9);
    }
}

TEST_F(ModelerTest, PointProfileWithoutHostModellerIsTheNullBody) {
    const MILPosition pts[3] = {{0, 0, 0}, {0.1, 0, 0}, {0, 0.1, 0}};
    const int kinds[3] = {0, 0, 0};
    EXPECT_TRUE(
        MIL_MODELER().CreatePlanarSheetFromPoints(3, pts, MILZAxis, kinds, nullptr, nullptr, true).is_null());
    // This modeller has a host; the default-constructed normal is what leads to the null body.
    EXPECT_TRUE(modeler.CreatePlanarSheetFromPoints(3, pts, MILUnitVector(), kinds, nullptr, nullptr, true)
                    .is_null());
}

TEST_F(ModelerTest, TwoAdjacentCoEdgesOfTheTopFaceMakeATriangle) {
    const MOD_BODY box = Body(HsBrepFixtures::Box());
    const std::vector<MOD_COEDGE> loop = OuterCoEdges(FaceWithNormal(box, MILZAxis));
    ASSERT_EQ(loop.size(), 4u);
    // Two sides of the 0.1 by 0.08 top and the line that closes them make 0.1 * 0.08 / 2 = 0.004.
    const MOD_BODY sheet =
        modeler.CreatePlanarSheetFromCoEdges(ListOf({loop[0], loop[1]}), false, 0, MILPosition(), true);
    ASSERT_FALSE(sheet.is_null());
    EXPECT_EQ(Faces(sheet).size(), 1u);
    EXPECT_NEAR(Area(sheet), 0.004, 1e-10);
    // Three points: the free end of the first, the shared point, the free end of the second.
    std::vector<MILPosition> points;
    ASSERT_TRUE(CoEdgeChainPoints(points, ListOf({loop[0], loop[1]}), false, 0, MILPosition()));
    EXPECT_EQ(points[0], loop[0].start_position());
    EXPECT_EQ(points[1], loop[0].end_position());
    EXPECT_EQ(points[2], loop[1].end_position());
    // Coedges that do not meet.
    EXPECT_TRUE(
        modeler.CreatePlanarSheetFromCoEdges(ListOf({loop[0], loop[2]}), false, 0, MILPosition(), true)
            .is_null());
}

TEST_F(ModelerTest, ChainCoveringItsWholeLoopIsRefused) {
    const double r = 0.01;
    const MILPosition pts[2] = {{r, 0, 0}, {-r, 0, 0}}, centres[2] = {{0, 0, 0}, {0, 0, 0}};
    const int kinds[2] = {1, 0};
    const double radii[2] = {r, 0};
    const MOD_BODY halfDisc =
        modeler.CreatePlanarSheetFromPoints(2, pts, MILZAxis, kinds, radii, centres, true);
    ASSERT_FALSE(halfDisc.is_null());
    const std::vector<MOD_COEDGE> loop = OuterCoEdges(Faces(halfDisc)[0]);
    ASSERT_EQ(loop.size(), 2u);
    // The two coedges already close the half disc between them, which leaves no gap for a closing
    // line.
    EXPECT_TRUE(modeler.CreatePlanarSheetFromCoEdges(ListOf(loop), false, 0, MILPosition(), true).is_null());
}

TEST_F(ModelerTest, InsertedPointReplacesTheFirstCoEdgeOrJoinsThePlainChain) {
    const MOD_BODY box = Body(HsBrepFixtures::Box());
    const std::vector<MOD_COEDGE> loop = OuterCoEdges(FaceWithNormal(box, MILZAxis));
    ASSERT_EQ(loop.size(), 4u);
    // k = 1, P off the chain: P, a line to coedge 2's start, coedge 2, and back to P.
    const MILPosition centre(0.05, 0.04, 0.06);
    const MOD_ENTITY_LIST three = ListOf({loop[0], loop[1], loop[2]});
    std::vector<MILPosition> points;
    ASSERT_TRUE(CoEdgeChainPoints(points, three, true, 1, centre));
    EXPECT_EQ(points[0], centre);
    EXPECT_EQ(points[1], loop[2].start_position());
    EXPECT_EQ(points[2], loop[2].end_position());
    // The centre lies 0.04 from the long sides and 0.05 from the short ones, and 0.1 * 0.04 / 2 =
    // 0.08 * 0.05 / 2 = 0.002, so the area is the same whichever side coedge 2 is.
    EXPECT_NEAR(Area(modeler.CreatePlanarSheetFromCoEdges(three, true, 1, centre, true)), 0.002, 1e-10);
    // P at a coedge's start: the plain chain and its closing line.
    const MOD_ENTITY_LIST two = ListOf({loop[0], loop[1]});
    EXPECT_NEAR(Area(modeler.CreatePlanarSheetFromCoEdges(two, true, 0, loop[0].start_position(), true)),
                0.004, 1e-10);
}

TEST_F(ModelerTest, CircularCoEdgeRunningAgainstTheChainIsRebuiltFromItsOwnEnd) {
    const double r = 0.02;
    const MILPosition pts[3] = {{0, 0, 0}, {r, 0, 0}, {0, r, 0}}, centres[3] = {{}, {0, 0, 0}, {}};
    const int kinds[3] = {0, 1, 0};
    const double radii[3] = {0, r, 0};
    const MOD_BODY quarter =
        modeler.CreatePlanarSheetFromPoints(3, pts, MILZAxis, kinds, radii, centres, true);
    ASSERT_NEAR(Area(quarter), kPi * r * r / 4, 1e-9);
    const std::vector<MOD_COEDGE> loop = OuterCoEdges(Faces(quarter)[0]);
    ASSERT_EQ(loop.size(), 3u);
    // The test does not assume where the loop starts, so it finds the arc by its kind, 1.
    size_t arc = 0;
    while (arc < loop.size() && loop[arc].simple_curve_kind() != 1)
        ++arc;
    ASSERT_LT(arc, loop.size());
    // The arc first, then the coedge before it: the arc runs from its end to its start.
    const MOD_COEDGE before = loop[(arc + loop.size() - 1) % loop.size()];
    // With the arc at index 0, before is coedge (0 + 3 - 1) % 3 = 2. It ends where the arc starts,
    // so the chain goes on from there and runs against both coedges.
    const MOD_BODY sheet =
        modeler.CreatePlanarSheetFromCoEdges(ListOf({loop[arc], before}), false, 0, MILPosition(), true);
    // The closing line takes the place of the third side, so the sheet is the same quarter disc,
    // 3.14e-4. A chord instead of the arc would give r * r / 2 = 2e-4, and an arc bulging inwards
    // less still.
    EXPECT_NEAR(Area(sheet), kPi * r * r / 4, 1e-9);
}
