// Parameter polygons, distances of faces from axes and facet extremes.
#include "mdl/modeler/ModelerTest.h"

#include <array>

// Measures faces of simulated bodies in three ways: as closed polygons in the surface's
// parameters, as distances from an axis, and by their facet vertices. The polygon that
// GetFaceUVPolygon writes goes straight into IsPointInPolygon, which then has to place points in
// and beside the face. Distances are compared with values worked out from the shapes' dimensions,
// and the greatest distance comes back slightly enlarged. Calls that cannot answer return false,
// and two tests also check that the output then keeps its old value.
TEST_F(ModelerTest, PolygonOfABoxFaceIsItsFourCornersClosed) {
    const MOD_BODY box = Body(HsBrepFixtures::Box());
    // Every face; half of them run their coedges against their edges.
    for (const MOD_FACE& face : Faces(box)) {
        std::vector<double> us, vs;
        int count = -1;
        MIL_MODELER::GetFaceUVPolygon(face, us, vs, count);
        ASSERT_EQ(count, 5);
        EXPECT_EQ(us[4], us[0]);
        EXPECT_EQ(vs[4], vs[0]);
        double bounds[4];
        ASSERT_TRUE(face.uv_bounds(bounds));
        // The bounds come as low u, high u, low v, high v, so this is the middle of the face. The
        // two points after it lie 0.01 beyond the high ends.
        const double mu = (bounds[0] + bounds[1]) / 2, mv = (bounds[2] + bounds[3]) / 2;
        EXPECT_TRUE(MIL_MODELER::IsPointInPolygon(mu, mv, us.data(), vs.data(), &count));
        EXPECT_FALSE(MIL_MODELER::IsPointInPolygon(bounds[1] + 0.01, mv, us.data(), vs.data(), &count));
        EXPECT_FALSE(MIL_MODELER::IsPointInPolygon(mu, bounds[3] + 0.01, us.data(), vs.data(), &count));
    }
    // A host whose successors never come back to the first coedge: the walk still ends
    // after the loop's four coedges, with the same polygon.
    const MOD_FACE top = FaceWithNormal(box, MILZAxis);
    std::vector<double> us, vs;
    int count = 0;
    MIL_MODELER::GetFaceUVPolygon(top, us, vs, count);
    const std::vector<MOD_COEDGE> loop = OuterCoEdges(top);
    ASSERT_EQ(loop.size(), 4u);
    const auto hosted = [](const MOD_COEDGE& c) { return dynamic_cast<HsBrepCoEdge*>(c.host_coedge()); };
    // Makes the last coedge lead to the second one, so the successors run 0, 1, 2, 3, 1, 2, 3 and
    // so on. The partner is passed again unchanged.
    hosted(loop[3])->Link(hosted(loop[1]), hosted(loop[3].partner()));
    std::vector<double> brokenUs, brokenVs;
    int brokenCount = 0;
    MIL_MODELER::GetFaceUVPolygon(top, brokenUs, brokenVs, brokenCount);
    // Closes the ring again before the comparisons, so the box is not left with a loop that never
    // returns to its start.
    hosted(loop[3])->Link(hosted(loop[0]), hosted(loop[3].partner()));
    EXPECT_EQ(brokenCount, 5);
    EXPECT_EQ(brokenUs, us);
    EXPECT_EQ(brokenVs, vs);
}

TEST_F(ModelerTest, PolygonOfACylinderCapSamplesItsCircle) {
    const MOD_BODY cylinder = Body(HsBrepFixtures::Cylinder());
    for (const MILVector& n : {MILVector(0, 0, 1), MILVector(0, 0, -1)}) {
        const MOD_FACE cap = FaceWithNormal(cylinder, n);
        std::vector<double> us, vs;
        int count = 0;
        MIL_MODELER::GetFaceUVPolygon(cap, us, vs, count);
        // Eleven points with the last closing the polygon make ten steps round the circle.
        ASSERT_EQ(count, 11);
        MILParPos centre;
        // The caps lie at z = 0.05 and z = 0, so the centre is taken in the plane of the cap at
        // hand.
        cap.surface().param_at(MILPosition(0, 0, n.Z() > 0 ? 0.05 : 0.0), centre);
        EXPECT_TRUE(
            MIL_MODELER::IsPointInPolygon(centre.u.Value(), centre.v.Value(), us.data(), vs.data(), &count));
        MILParPos past;
        // The radius is 0.02, so this point is 0.001 outside the rim.
        cap.surface().param_at(MILPosition(0.021, 0, 0), past);
        EXPECT_FALSE(
            MIL_MODELER::IsPointInPolygon(past.u.Value(), past.v.Value(), us.data(), vs.data(), &count));
    }
}

TEST_F(ModelerTest, PointInPolygonEdgeCases) {
    const double us[5] = {0, 1, 1, 0, 0}, vs[5] = {0, 0, 1, 1, 0};
    const int count = 5, one = 1;
    // The point (5, 5) is far outside the square, so the true answers here come from the missing
    // array and the single point: without a usable polygon everything counts as inside.
    EXPECT_TRUE(MIL_MODELER::IsPointInPolygon(5, 5, nullptr, vs, &count));
    EXPECT_TRUE(MIL_MODELER::IsPointInPolygon(5, 5, us, vs, &one));
    // Sides are counted towards greater u. From 0.5 only the side at u = 1 lies ahead, an odd
    // number, so the point is in; from 1.5 there is none.
    EXPECT_TRUE(MIL_MODELER::IsPointInPolygon(0.5, 0.5, us, vs, &count));
    EXPECT_FALSE(MIL_MODELER::IsPointInPolygon(1.5, 0.5, us, vs, &count));
    // On a vertical side: that side counts a crossing, so the right-hand side is in and
    // the left-hand side (where the right-hand side counts too) is out.
    EXPECT_TRUE(MIL_MODELER::IsPointInPolygon(1.0, 0.5, us, vs, &count));
    EXPECT_FALSE(MIL_MODELER::IsPointInPolygon(0.0, 0.5, us, vs, &count));
    // Just above the bottom ends of the vertical sides: neither crosses.
    EXPECT_FALSE(MIL_MODELER::IsPointInPolygon(0.5, 0.5e-4, us, vs, &count));
}

TEST_F(ModelerTest, GreatestDistanceFromAnAxisWithItsInterval) {
    struct Case {
        const char* name;
        HsBrepShape shape;
        MILVector faceNormal; // zero: the curved face
        MILVector axis;
        // The expected radius includes an allowance of 0.0001: the cylinder of radius 0.02 gives
        // 0.0201. The low and high values are the face's extent along the axis, here the
        // cylinder's height of 0.05 and the box's length of 0.1.
        double radius, low, high;
    } cases[] = {
        {"cylinder side", HsBrepFixtures::Cylinder(), MILVector(), MILZAxis, 0.0201, 0.0, 0.05},
        {"box top about x", HsBrepFixtures::Box(), MILZAxis, MILXAxis, 0.1001, 0.0, 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MOD_BODY body = Body(c.shape);
        const MOD_FACE face =
            c.faceNormal.Length() > 0 ? FaceWithNormal(body, c.faceNormal) : FirstCurvedFace(body);
        double radius = 0;
        MILInterval interval;
        ASSERT_TRUE(modeler.GetFaceAxisDistance(face, MILPosition(), c.axis, radius, interval));
        EXPECT_NEAR(radius, c.radius, 1e-8);
        EXPECT_NEAR(interval.Low(), c.low, 1e-9);
        EXPECT_NEAR(interval.High(), c.high, 1e-9);
    }
    const MOD_BODY box = Body(HsBrepFixtures::Box());
    // No distance can be negative, so a value still at -1 shows that the failed call wrote
    // nothing.
    double radius = -1;
    MILInterval interval;
    // An axis vector of length 0.00005 is too short to give a direction and is refused like a zero
    // vector.
    EXPECT_FALSE(modeler.GetFaceAxisDistance(FaceWithNormal(box, MILZAxis), MILPosition(),
                                             MILVector(0, 0, 5e-5), radius, interval));
    EXPECT_EQ(radius, -1);
}

TEST_F(ModelerTest, TruncatedConeInASegmentOfItsAxis) {
    // Radius 0.03 at z = 0 down to 0.01 at z = 0.04.
    const MOD_BODY cone = Body(HsBrepFixtures::Cone());
    const MOD_FACE side = FirstCurvedFace(cone);
    // The radius falls by 0.5 per unit of z, so the segment runs from 0.025 at z = 0.01 to 0.015
    // at z = 0.03.
    const MILPosition a(0, 0, 0.01), b(0, 0, 0.03);
    double greatest = 0, smallest = 0;
    ASSERT_TRUE(
        modeler.GetFaceAxisDistanceInSegment(side, MILPosition(), MILZAxis, a, b, true, 10, greatest));
    // The greatest distance is 0.025 plus the allowance of 0.0001. The tolerance is smaller than
    // the allowance, so leaving it out would fail.
    EXPECT_NEAR(greatest, 0.0251, 3e-5);
    ASSERT_TRUE(
        modeler.GetFaceAxisMinDistanceInSegment(side, MILPosition(), MILZAxis, a, b, true, 10, smallest));
    // The smallest distance carries no allowance.
    EXPECT_NEAR(smallest, 0.015, 3e-5);
    double radii[4], positions[4];
    ASSERT_TRUE(modeler.GetFaceRadiusProfile(side, MILPosition(), MILZAxis, MILPosition(),
                                             MILPosition(0, 0, 0.04), false, 32, 4, radii, positions));
    // The four stations lie at z = 0, 0.01, 0.02 and 0.03. The far end, where the radius is 0.01,
    // is not one of them.
    const double expected[4] = {0.03, 0.025, 0.02, 0.015};
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(radii[k], expected[k], 1e-3) << k;
    // Beyond the face along the axis nothing is sampled.
    EXPECT_FALSE(modeler.GetFaceAxisDistanceInSegment(side, MILPosition(), MILZAxis, MILPosition(0, 0, 0.1),
                                                      MILPosition(0, 0, 0.2), false, 32, greatest));
    // The default vector has no direction, so there is no axis to measure from.
    EXPECT_FALSE(
        modeler.GetFaceAxisMinDistanceInSegment(side, MILPosition(), MILVector(), a, b, false, 32, smallest));
    // A profile of a single station is refused.
    EXPECT_FALSE(
        modeler.GetFaceRadiusProfile(side, MILPosition(), MILZAxis, a, b, false, 32, 1, radii, positions));
}

TEST_F(ModelerTest, RefinementOfAZeroWidthOrNaNBoxEnds) {
    const MOD_BODY cylinder = Body(HsBrepFixtures::Cylinder());
    const MOD_FACE side = FirstCurvedFace(cylinder);
    const double nan = std::nan("");
    // The first box has no width in its first parameter, so halving it never makes it smaller. In
    // the second every comparison with a bound is false, so a loop that waits for one to hold
    // would not end.
    for (const auto& box :
         {std::array<double, 4>{1.0, 1.0, 0.0, 0.05}, std::array<double, 4>{nan, nan, nan, nan}}) {
        // Both values are passed by address, so they are set anew for each box.
        int n = 32;
        double deviation = 1e-4, result = 0.0;
        modeler.RefineAxisDistance(side, box.data(), &n, &deviation, MILPosition(), MILZAxis, result);
        // For the NaN box it is enough that the call returns. The other box lies on the cylinder
        // and gives the plain radius, without the allowance.
        if (!std::isnan(box[0])) {
            EXPECT_NEAR(result, 0.02, 1e-9);
        }
    }
}

TEST_F(ModelerTest, FarthestFacetVertexAhead) {
    const MOD_BODY box = Body(HsBrepFixtures::Box());
    const MOD_FACE top = FaceWithNormal(box, MILZAxis);
    MILPosition point(9, 9, 9);
    ASSERT_TRUE(modeler.GetFaceExtremeByFacets(top, MILXAxis, point));
    EXPECT_NEAR(point.X(), 0.1, 1e-12);
    EXPECT_NEAR(point.Z(), 0.06, 1e-12);
    // Nothing lies ahead along the face's own normal: no answer, the point unchanged.
    point = MILPosition(9, 9, 9);
    EXPECT_FALSE(modeler.GetFaceExtremeByFacets(top, MILZAxis, point));
    EXPECT_EQ(point, MILPosition(9, 9, 9));
    // Each component is 0.00005 and the length about 0.000087, again too short for a direction.
    EXPECT_FALSE(modeler.GetFaceExtremeByFacets(top, MILVector(5e-5, 5e-5, 5e-5), point));

    const MOD_BODY cylinder = Body(HsBrepFixtures::Cylinder());
    ASSERT_TRUE(modeler.GetFaceExtremeByFacets(FirstCurvedFace(cylinder), MILXAxis, point));
    // The answer is a facet vertex and not a point of the surface itself, which is why it lies
    // 0.00002 outside the radius of 0.02.
    EXPECT_NEAR(point.X(), 0.02002, 1e-9);
}
