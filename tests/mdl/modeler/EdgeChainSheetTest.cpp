// Planar sheets from chains of existing edges: the chain's points, closing lines and
// the polylines before and after the chain.
#include "ModelerTest.h"

namespace {

using HsBrepFixtures::kBoxX;
using HsBrepFixtures::kBoxY;
using HsBrepFixtures::kBoxZ;

class EdgeChainSheet : public ModelerTest {
protected:
    // The top face's edges in loop order, each with one reference in the list.
    static MOD_ENTITY_LIST TopEdges(const MOD_BODY& box) {
        MOD_ENTITY_LIST edges;
        for (const MOD_COEDGE& c : OuterCoEdges(FaceWithNormal(box, MILZAxis))) edges.append(c.edge().host_edge());
        return edges;
    }
    static MOD_ENTITY_LIST Pick(const MOD_ENTITY_LIST& from, std::initializer_list<int> order) {
        MOD_ENTITY_LIST out;
        for (int i : order) out.append(from[i]);
        return out;
    }
    static int Edges(const MOD_BODY& body) {
        MOD_ENTITY_LIST edges;
        return body.all_edges(edges);
    }
};

TEST_F(EdgeChainSheet, ChainPoints) {
    const MOD_BODY box = Body(HsBrepFixtures::Box());
    const MOD_ENTITY_LIST top = TopEdges(box);
    ASSERT_EQ(top.count(), 4);
    MILPosition open[4];
    ASSERT_TRUE(EdgeChainPoints(Pick(top, {0, 1, 2}), open));
    // The free end of the first edge, the two shared vertices, the free end of the last.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(open[i].Z(), kBoxZ, 1e-12);
    }
    EXPECT_FALSE(open[0] == open[3]);
    const MOD_COEDGE second = OuterCoEdges(FaceWithNormal(box, MILZAxis))[1];
    EXPECT_TRUE((open[1] == second.start_position() && open[2] == second.end_position()) ||
                (open[2] == second.start_position() && open[1] == second.end_position()));

    MILPosition single[2] = {MILPosition(7, 7, 7), MILPosition(7, 7, 7)};
    const MOD_EDGE e(static_cast<IEdge*>(top[0]));
    ASSERT_TRUE(EdgeChainPoints(Pick(top, {0}), single));
    EXPECT_TRUE(single[0] == e.start_position());
    EXPECT_TRUE(single[1] == e.end_position());
    // A closed circle gives only its start.
    const MOD_BODY cylinder = Body(HsBrepFixtures::Cylinder());
    MOD_ENTITY_LIST all, circle;
    cylinder.all_edges(all);
    for (int i = 0; i < all.count() && circle.count() == 0; ++i)
        if (MOD_EDGE(static_cast<IEdge*>(all[i])).curve_kind() == 1) circle.append(all[i]);
    MILPosition one[2] = {MILPosition(7, 7, 7), MILPosition(7, 7, 7)};
    ASSERT_TRUE(EdgeChainPoints(circle, one));
    EXPECT_TRUE(one[1] == MILPosition(7, 7, 7));
    EXPECT_FALSE(EdgeChainPoints(Pick(top, {0, 2}), open));
    EXPECT_FALSE(EdgeChainPoints(MOD_ENTITY_LIST(), open));
    EXPECT_FALSE(EdgeChainPoints(top, nullptr));
}

TEST_F(EdgeChainSheet, OpenAndClosedChainsMakeTheTopFace) {
    const MOD_BODY box = Body(HsBrepFixtures::Box());
    const MOD_ENTITY_LIST top = TopEdges(box);
    const double area = kBoxX * kBoxY;

    // Three edges: four points and one closing line over the missing side.
    const MOD_BODY open = modeler.CreatePlanarSheetFromEdges(Pick(top, {0, 1, 2}), nullptr, 0, MILZAxis, false);
    ASSERT_FALSE(open.is_null());
    EXPECT_EQ(open.num_faces(), 1);
    EXPECT_EQ(Edges(open), 4);
    EXPECT_NEAR(Area(open), area, 1e-12);
    open.discard();

    const MOD_BODY closed = modeler.CreatePlanarSheetFromEdges(top, nullptr, 0, MILZAxis, false);
    ASSERT_FALSE(closed.is_null());
    EXPECT_EQ(Edges(closed), 4);
    EXPECT_NEAR(Area(closed), area, 1e-12);
    closed.discard();

    // Given out of order, the chain is sorted first.
    const MOD_BODY sorted = modeler.CreatePlanarSheetFromEdges(Pick(top, {1, 0, 2}), nullptr, 0, MILZAxis, false);
    ASSERT_FALSE(sorted.is_null());
    EXPECT_NEAR(Area(sorted), area, 1e-12);
    sorted.discard();

    // The trimmed construction gives the same sheet.
    const MOD_BODY trimmed = modeler.CreatePlanarSheetFromEdges(top, nullptr, 0, MILZAxis, true);
    ASSERT_FALSE(trimmed.is_null());
    EXPECT_NEAR(Area(trimmed), area, 1e-12);
    trimmed.discard();
}

TEST_F(EdgeChainSheet, GivenPointsAndCountsBelowTheEdgeCount) {
    const MOD_BODY box = Body(HsBrepFixtures::Box());
    const MOD_ENTITY_LIST top = TopEdges(box);
    MILPosition points[5];
    ASSERT_TRUE(EdgeChainPoints(Pick(top, {0, 1}), points));
    EXPECT_TRUE(modeler.CreatePlanarSheetFromEdges(top, nullptr, 3, MILZAxis, false).is_null());
    EXPECT_TRUE(modeler.CreatePlanarSheetFromEdges(Pick(top, {0, 1}), points, 1, MILZAxis, false).is_null());
    EXPECT_TRUE(MIL_MODELER().CreatePlanarSheetFromEdges(top, nullptr, 0, MILZAxis, false).is_null());
    EXPECT_TRUE(modeler.CreatePlanarSheetFromEdges(MOD_ENTITY_LIST(), nullptr, 0, MILZAxis, false).is_null());
    // Two edges and their three points: a triangle closed by one line.
    const MOD_BODY triangle = modeler.CreatePlanarSheetFromEdges(Pick(top, {0, 1}), points, 3, MILZAxis, false);
    ASSERT_FALSE(triangle.is_null());
    EXPECT_NEAR(Area(triangle), kBoxX * kBoxY / 2, 1e-12);
    triangle.discard();
    // A closing segment of no length stops the construction.
    points[2] = points[0];
    EXPECT_TRUE(modeler.CreatePlanarSheetFromEdges(Pick(top, {0, 1}), points, 3, MILZAxis, false).is_null());
}

TEST_F(EdgeChainSheet, Polylines) {
    const MOD_BODY box = Body(HsBrepFixtures::Box());
    const MOD_ENTITY_LIST top = TopEdges(box);
    const MOD_ENTITY_LIST chain = Pick(top, {0, 1});
    MILPosition points[3];
    ASSERT_TRUE(EdgeChainPoints(chain, points));
    // No polyline segments: the one closing line runs from T[0] to L[0].
    const MILPosition lead[1] = {points[0]}, trail[1] = {points[2]};
    const MOD_BODY triangle =
        modeler.CreatePlanarSheetFromEdgesAndPolylines(chain, lead, trail, 0, 0, MILZAxis, false);
    ASSERT_FALSE(triangle.is_null());
    EXPECT_NEAR(Area(triangle), kBoxX * kBoxY / 2, 1e-12);
    EXPECT_EQ(Edges(triangle), 3);
    triangle.discard();
    const MILPosition same[1] = {points[0]};
    EXPECT_TRUE(modeler.CreatePlanarSheetFromEdgesAndPolylines(chain, same, same, 0, 0, MILZAxis, false).is_null());

    // One edge with a leading and a trailing segment through a point off the box, closed.
    const MOD_ENTITY_LIST one = Pick(top, {0});
    const MOD_EDGE e(static_cast<IEdge*>(top[0]));
    const MILPosition s = e.start_position(), t = e.end_position();
    const MILPosition mid = MILInterpolatePositions(0.5, s, t);
    const MILVector across = MILCross(MILZAxis, MILNormalise(MILPositionDifference(t, s)));
    const MILPosition off = MILPositionPlusVector(mid, MILScaleVector(across, 0.05));
    const MILPosition l2[2] = {off, s}, t2[2] = {t, off};
    const MOD_BODY tri = modeler.CreatePlanarSheetFromEdgesAndPolylines(one, l2, t2, 1, 1, MILZAxis, true);
    ASSERT_FALSE(tri.is_null());
    EXPECT_NEAR(Area(tri), MILDistance(s, t) * 0.05 / 2, 1e-12);
    tri.discard();
}

} // namespace
