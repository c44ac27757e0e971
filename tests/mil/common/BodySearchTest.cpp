// Searches over a body's faces and lists: extreme planar faces, faces per axis, the
// nearest parallel face, the thickness across a loop, the largest body; edge chains.
#include "MilCommonTest.h"

#include "MIL/Common/KMIL/MILBodySearches.h"
#include "MIL/Common/KMIL/MILEdgeChains.h"
#include "MIL/Common/KMIL/MILTransform.h"

namespace {

using HsBrepFixtures::kBoxX;
using HsBrepFixtures::kBoxY;
using HsBrepFixtures::kBoxZ;

// The cast is unchecked, so the list must hold edges and i must be within its count.
MOD_EDGE EdgeAt(const MOD_ENTITY_LIST& list, int i) {
    return MOD_EDGE(static_cast<IEdge*>(list.item_at(i)));
}

// The tests work on fixture bodies whose faces are looked up by axis and coordinate, so the
// expected answers do not depend on the order in which a body lists its faces.
class BodySearches : public MilTest {
protected:
    // The top face's edges in loop order.
    static MOD_ENTITY_LIST TopEdges(const MILBody& box) {
        // The top face has one loop of four coedges, and loop order makes neighbours in the result
        // share a corner. The chain tests rely on this: 0 and 1 touch, while 0 and 2 are opposite
        // sides.
        const MOD_FACE top(FaceAt(box, 2, kBoxZ));
        MOD_ENTITY_LIST coedges, edges;
        top.coedges(&coedges);
        for (int i = 0; i < coedges.count(); ++i)
            edges.append(MOD_COEDGE(static_cast<ICoEdge*>(coedges.item_at(i))).edge().host_edge());
        return edges;
    }
};

TEST_F(BodySearches, ExtremePlanarFacesAlongZ) {
    const MILBody box = Body(HsBrepFixtures::Box());
    MOD_FACE far, near;
    // The face furthest along the direction comes back in the second output, here the top at z =
    // 0.06, and the one furthest against it in the first, here the bottom at z = 0.
    MILExtremePlanarFaces(MOD_BODY(box), far, near, MILVector(0, 0, 1));
    EXPECT_EQ(near.host_face(), MOD_FACE(FaceAt(box, 2, kBoxZ)).host_face());
    EXPECT_EQ(far.host_face(), MOD_FACE(FaceAt(box, 2, 0.0)).host_face());
    // A body without planar faces leaves both null.
    MOD_FACE none1, none2;
    MILExtremePlanarFaces(MOD_BODY(Body(HsBrepFixtures::Sphere())), none1, none2, MILVector(0, 0, 1));
    EXPECT_TRUE(none1.is_null());
    EXPECT_TRUE(none2.is_null());
}

TEST_F(BodySearches, PlanarFacesPerDirectionAndExtremesOfAList) {
    const MILBody box = Body(HsBrepFixtures::Box());
    MOD_ENTITY_LIST z;
    // Both senses of the normal count: the top faces +z and the bottom -z, and both are collected.
    EXPECT_TRUE(MILCollectPlanarFacesNormalTo(MOD_BODY(box), MILZAxis, z));
    ASSERT_EQ(z.count(), 2);
    MOD_FACE high, low;
    MILExtremeFacesZ(z, high, low);
    EXPECT_EQ(high.host_face(), MOD_FACE(FaceAt(box, 2, kBoxZ)).host_face());
    EXPECT_EQ(low.host_face(), MOD_FACE(FaceAt(box, 2, 0.0)).host_face());
    MOD_ENTITY_LIST x;
    MILCollectPlanarFacesNormalTo(MOD_BODY(box), MILXAxis, x);
    ASSERT_EQ(x.count(), 2);
    // The same two outputs are used again, so the z faces in them must be replaced by the x faces.
    MILExtremeFacesX(x, high, low);
    EXPECT_EQ(high.host_face(), MOD_FACE(FaceAt(box, 0, kBoxX)).host_face());
    EXPECT_EQ(low.host_face(), MOD_FACE(FaceAt(box, 0, 0.0)).host_face());
    // An empty list leaves the outputs as they were.
    MOD_FACE kept(FaceAt(box, 1, 0.0));
    MILExtremeFacesY(MOD_ENTITY_LIST(), kept, low);
    EXPECT_EQ(kept.host_face(), MOD_FACE(FaceAt(box, 1, 0.0)).host_face());
}

TEST_F(BodySearches, AxisPlanarFacesOnePerPlane) {
    MOD_ENTITY_LIST x, y, z;
    MILCollectAxisPlanarFaces(MOD_BODY(Body(HsBrepFixtures::Box())), x, y, z);
    EXPECT_EQ(x.count(), 2);
    EXPECT_EQ(y.count(), 2);
    EXPECT_EQ(z.count(), 2);
    // The L-block's base top and upright top lie in different planes; its bottom and
    // the box-like sides each once.
    MOD_ENTITY_LIST lx, ly, lz;
    // Along x and z the L-shaped profile has three planes each, the two outer ones and the step
    // between them. Along y there are just the two end faces.
    MILCollectAxisPlanarFaces(MOD_BODY(Body(HsBrepFixtures::LBlock())), lx, ly, lz);
    EXPECT_EQ(lx.count(), 3);
    EXPECT_EQ(ly.count(), 2);
    EXPECT_EQ(lz.count(), 3);
}

TEST_F(BodySearches, NearestParallelFaceAndThickness) {
    const MILBody box = Body(HsBrepFixtures::Box());
    const MOD_FACE top(FaceAt(box, 2, kBoxZ));
    // The given face takes part in the search, so the answer here is the top itself and not the
    // bottom opposite it.
    EXPECT_EQ(MILNearestParallelFace(MOD_BODY(box), top).host_face(), top.host_face());
    double thickness = 0.0;
    // Measured from the top's outer loop to the bottom face, which gives the box's height of 0.06.
    // A null loop yields false.
    EXPECT_TRUE(MILThicknessAcrossLoop(top.outer_loop(), thickness));
    EXPECT_NEAR(thickness, kBoxZ, 1e-12);
    EXPECT_FALSE(MILThicknessAcrossLoop(MOD_LOOP(), thickness));
}

TEST_F(BodySearches, LargestBodyByHostBoxDiagonal) {
    const MILBody box = Body(HsBrepFixtures::Box());
    const MILBody small = Body(HsBrepFixtures::Box(0.05, 0.04, 0.03));
    MOD_ENTITY_LIST bodies;
    // The smaller body goes in first, so taking the first entry would fail. Its diagonal is about
    // 0.071 against 0.141 for the full box.
    bodies.append(small.GetIBody());
    bodies.append(box.GetIBody());
    MOD_BODY largest;
    MILLargestBody(bodies, largest);
    EXPECT_EQ(largest.host_body(), box.GetIBody());
    const MILBox b = MILBodyHostBox(MOD_BODY(box));
    EXPECT_TRUE(Near(b.High(), MILPosition(kBoxX, kBoxY, kBoxZ)));
    // When the host cannot give its box the result is an empty box, so a caller has to test
    // IsEmpty before using the corners.
    HsFaults::Instance().Arm("IBody::IGetBodyBox", 1);
    EXPECT_TRUE(MILBodyHostBox(MOD_BODY(box)).IsEmpty());
}

TEST_F(BodySearches, EdgeChainTests) {
    const MILBody box = Body(HsBrepFixtures::Box());
    const MOD_ENTITY_LIST top = TopEdges(box);
    ASSERT_EQ(top.count(), 4);
    // Builds a list from positions in the top loop, so each case below reads as the sides it
    // takes.
    const auto list = [&](std::initializer_list<int> order) {
        MOD_ENTITY_LIST l;
        for (int i : order) l.append(top.item_at(i));
        return l;
    };
    bool closed = true;
    // Three sides in a row connect but leave the ends of the chain apart; the fourth side closes
    // it.
    EXPECT_TRUE(MILEdgesFormChain(list({0, 1, 2}), closed));
    EXPECT_FALSE(closed);
    EXPECT_TRUE(MILEdgesFormChain(list({0, 1, 2, 3}), closed));
    EXPECT_TRUE(closed);
    // Set to true beforehand to show that a refused list leaves the flag as it was. Callers must
    // look at the return value first.
    closed = true;
    EXPECT_FALSE(MILEdgesFormChain(list({0, 2}), closed));
    EXPECT_TRUE(closed);
    EXPECT_FALSE(MILEdgesFormChain(MOD_ENTITY_LIST(), closed));

    // A full circle closes on itself; two halves of a circle share both ends.
    const MILEdge circle = EdgeWhere(Body(HsBrepFixtures::Cylinder()), [](const MILEdge& e) {
        int kind = -1;
        e.GetCurve().GetType(kind);
        return kind == MDL_CURVE_CIRCLE;
    });
    MOD_ENTITY_LIST one;
    one.append(MOD_EDGE(circle).host_edge());
    // Set to false beforehand, so the true checked below must come from the call.
    closed = false;
    EXPECT_TRUE(MILEdgesFormChain(one, closed));
    EXPECT_TRUE(closed);
    const MILBody split = Body(HsBrepFixtures::SplitCylinder());
    MOD_ENTITY_LIST halves;
    MOD_ENTITY_LIST edges;
    MOD_BODY(split).all_edges(edges);
    for (int i = 0; i < edges.count(); ++i) {
        const MOD_EDGE e(static_cast<IEdge*>(edges.item_at(i)));
        // Keeps the arcs at z = 0.05, the upper end of the cylinder. Without the height test the
        // arcs of the lower end would join the list.
        if (e.curve_kind() == 1 && std::fabs(e.start_position().Z() - 0.05) < 1e-9) halves.append(e.host_edge());
    }
    ASSERT_EQ(halves.count(), 2);
    closed = false;
    // Two edges suffice for a closed chain when they meet at both ends.
    EXPECT_TRUE(MILEdgesFormChain(halves, closed));
    EXPECT_TRUE(closed);

    MILPosition shared;
    EXPECT_TRUE(MILEdgesShareEnd(EdgeAt(top, 0), EdgeAt(top, 1), &shared));
    // The edge's own direction may run with or against the loop, so the shared corner can be
    // either end of edge 0.
    EXPECT_TRUE(shared == EdgeAt(top, 0).end_position() || shared == EdgeAt(top, 0).start_position());
    EXPECT_FALSE(MILEdgesShareEnd(EdgeAt(top, 0), EdgeAt(top, 2)));
}

TEST_F(BodySearches, OrderEdgeChain) {
    const MOD_ENTITY_LIST top = TopEdges(Body(HsBrepFixtures::Box()));
    // Edge 1 comes first although it belongs in the middle: 0 and 2 each touch it but not each
    // other, so one has to be put in front of it and the other behind.
    MOD_ENTITY_LIST given;
    given.append(top.item_at(1));
    given.append(top.item_at(0));
    given.append(top.item_at(2));
    MOD_ENTITY_LIST ordered;
    ASSERT_TRUE(MILOrderEdgeChain(given, ordered));
    ASSERT_EQ(ordered.count(), 3);
    bool closed = true;
    EXPECT_TRUE(MILEdgesFormChain(ordered, closed));
    EXPECT_FALSE(closed);
    // 1 stays between its neighbours: in front the one at its start point, behind the
    // one at its end point.
    EXPECT_EQ(ordered.item_at(1), top.item_at(1));
    // Which neighbour comes first depends on the direction of edge 1 itself, so the test compares
    // end points rather than expecting 0, 1, 2.
    const MOD_EDGE middle = EdgeAt(top, 1);
    const MOD_EDGE front = EdgeAt(ordered, 0), back = EdgeAt(ordered, 2);
    EXPECT_TRUE(front.start_position() == middle.start_position() ||
                front.end_position() == middle.start_position());
    EXPECT_TRUE(back.start_position() == middle.end_position() || back.end_position() == middle.end_position());
    // Rules out the same neighbour being placed on both sides.
    EXPECT_NE(ordered.item_at(0), ordered.item_at(2));

    // An edge that touches none of the others.
    const MILBody far = Body(HsBrepFixtures::Box());
    MOD_ENTITY_LIST stray = given;
    // A copy moved by 1 along x lies well clear of the box, which is 0.1 long, so its edges cannot
    // meet the given ones.
    const MILBody moved = MILBody(far).Copy();
    moved.Transform(MILTranslationTransform(MILVector(1, 0, 0)));
    const MOD_ENTITY_LIST away = TopEdges(moved);
    stray.append(away.item_at(0));
    MOD_ENTITY_LIST partial;
    // One edge that cannot be joined makes the whole call fail, even though the other three form a
    // chain. An empty list is refused too.
    EXPECT_FALSE(MILOrderEdgeChain(stray, partial));
    EXPECT_FALSE(MILOrderEdgeChain(MOD_ENTITY_LIST(), partial));
    // The copy was made by this test, so the test discards it.
    moved.Discard();
}

} // namespace
