// The face's data and the bodies built from it: sweeping a planar face, its loops as an
// array, the faces around a loop, B-spline data and the host's packed arrays.
#include "MilCommonTest.h"

#include <cstdint>
#include <cstring>

#include "MIL/Common/KMIL/MILFaceConstruction.h"
#include "MIL/Common/KMIL/MILPackedData.h"

namespace {

using HsBrepFixtures::kBoxX;
using HsBrepFixtures::kBoxY;
using HsBrepFixtures::kBoxZ;

class FaceData : public MilTest {};

// Puts two 32-bit integers into the eight bytes of one double, the first at the lower address,
// which is how the packed arrays carry their counts. memcpy moves the raw bytes, so no value is
// converted and no aliasing rule is broken.
double Words(int first, int second) {
    const std::int32_t w[2] = {first, second};
    double d;
    std::memcpy(&d, w, sizeof d);
    return d;
}

TEST_F(FaceData, ExtrudedHoledTopFaceHasAThroughHole) {
    const MOD_FACE top(FaceAt(Body(HsBrepFixtures::BoxWithHole()), 2, kBoxZ));
    MOD_BODY body;
    ASSERT_TRUE(MILExtrudePlanarFace(top, MILZAxis, 0.01, body));
    ASSERT_FALSE(body.is_null());
    double volume = 0.0;
    MILPosition centre;
    double v[8];
    ASSERT_TRUE(body.mass_properties(&centre, &volume, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7]));
    // Volume is area times sweep distance, so 7.6858e-5 over 0.01 means an area of 7.6858e-3, with
    // the hole already taken out.
    EXPECT_NEAR(volume, 7.6858e-5, 1e-9);
    // Two caps, four sides and the wall of the hole. A sweep that lost the inner loop would give
    // six.
    EXPECT_EQ(body.num_faces(), 7);
    body.discard();
}

TEST_F(FaceData, ExtrusionRefusesWithoutSweeping) {
    // The cylinder's wall is not planar, so it must be turned down before any sweep. Cylinders are
    // found under the cone kind.
    const MOD_FACE side(FaceOfKind(Body(HsBrepFixtures::Cylinder()), MDL_SURFACE_CONE));
    // A sweep would fail the test: its fault is armed and must stay unspent.
    HsFaults::Instance().Arm("ILoop::ISweepPlanarLoop", 1);
    // The output starts as a real body, so the null check below shows that a refusal clears it and
    // does not leave the old body in place.
    MOD_BODY body(Body(HsBrepFixtures::Box()));
    EXPECT_FALSE(MILExtrudePlanarFace(side, MILZAxis, 0.01, body));
    EXPECT_TRUE(body.is_null());
    const MOD_FACE top(FaceAt(Body(HsBrepFixtures::Box()), 2, kBoxZ));
    // A zero direction and a null face are refused up front as well. These calls must come before
    // the valid one, which would use up the armed fault.
    EXPECT_FALSE(MILExtrudePlanarFace(top, MILZeroVector, 0.01, body));
    EXPECT_FALSE(MILExtrudePlanarFace(MOD_FACE(), MILZAxis, 0.01, body));
    // The armed sweep fails: a reported failure.
    EXPECT_FALSE(MILExtrudePlanarFace(top, MILZAxis, 0.01, body));
    EXPECT_TRUE(body.is_null());
}

TEST_F(FaceData, LoopsAndFacesAroundALoop) {
    const MILBody box = Body(HsBrepFixtures::Box());
    const MOD_FACE top(FaceAt(box, 2, kBoxZ));
    MOD_ENTITY_LIST around;
    EXPECT_EQ(top.faces_around_loop(top.outer_loop(), around, false), 4);
    // Axis 0 covers the sides x = 0 and x = kBoxX, axis 1 the sides y = 0 and y = kBoxY: together
    // the four neighbours counted above.
    for (int axis = 0; axis < 2; ++axis) {
        EXPECT_TRUE(around.find(MOD_FACE(FaceAt(box, axis, 0.0)).host_face()));
        EXPECT_TRUE(around.find(MOD_FACE(FaceAt(box, axis, axis == 0 ? kBoxX : kBoxY)).host_face()));
    }
    // Around the vertices the same four sides, the top itself left out.
    MOD_ENTITY_LIST byVertex;
    EXPECT_EQ(top.faces_around_loop(top.outer_loop(), byVertex, true), 4);
    EXPECT_FALSE(byVertex.find(top.host_face()));
    // A null loop still gives four faces, even though the list comes in holding those of the
    // vertex pass. A null face gives none.
    EXPECT_EQ(top.faces_around_loop(MOD_LOOP(), byVertex, false), 4);
    EXPECT_EQ(MOD_FACE().faces_around_loop(top.outer_loop(), byVertex, false), 0);

    const MOD_FACE holed(FaceAt(Body(HsBrepFixtures::BoxWithHole()), 2, kBoxZ));
    int count = -1;
    // The array comes from new[] and belongs to the caller, hence the delete[] below. The outer
    // loop is at index 0 and the hole's loop follows.
    MOD_LOOP* loops = holed.loop_array(count);
    ASSERT_NE(loops, nullptr);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(loops[0].host_loop(), holed.outer_loop().host_loop());
    EXPECT_FALSE(loops[1].is_null());
    delete[] loops;

    // The surface's parameters may run in either direction, so a point on either side of the
    // origin will do. The point (5, 5) is far outside whichever way they run.
    EXPECT_TRUE(top.contains_uv(0.01, 0.01) || top.contains_uv(-0.01, -0.01));
    EXPECT_FALSE(top.contains_uv(5.0, 5.0));
}

TEST_F(FaceData, BoxBodyOfAFace) {
    const MOD_FACE top(FaceAt(Body(HsBrepFixtures::Box()), 2, kBoxZ));
    const MOD_BODY part = top.box_body(MILBox(MILPosition(0, 0, 0), MILPosition(0.05, 0.04, 0.1)));
    ASSERT_FALSE(part.is_null());
    // The box covers 0.05 by 0.04 of the face and contains its height, so a patch of 0.002 is
    // left.
    EXPECT_NEAR(part.first_face().area(), 0.05 * 0.04, 1e-12);
    part.discard();
    EXPECT_TRUE(MOD_FACE().box_body(MILBox(MILPosition(0, 0, 0), MILPosition(1, 1, 1))).is_null());
    // Nothing of the face inside: the host answers S_FALSE and the body is null.
    EXPECT_TRUE(top.box_body(MILBox(MILPosition(1, 1, 1), MILPosition(2, 2, 2))).is_null());
}

TEST_F(FaceData, BSplineDataOfABSplineCopy) {
    const MOD_FACE top(FaceAt(Body(HsBrepFixtures::Box()), 2, kBoxZ));
    // The top face's own shape is copied onto a B-spline and made into a sheet, so the expected
    // geometry is known: a flat patch at z = kBoxZ.
    const MILBody sheet = Body(HsBrepShape{HsBrepFixtures::BSplineCopy(HsBrepFaceOf(top.host_face())->Shape()), {}});
    const MOD_FACE spline(sheet.GetFirstFace());
    int uo, vo, uc, vc, up, vp, dim, uk, vk, np;
    std::vector<double> uKnots, vKnots, weights;
    std::vector<MILPosition> points;
    ASSERT_TRUE(spline.bspline_data(uo, vo, uc, vc, up, vp, dim, uk, uKnots, vk, vKnots, np, points, weights));
    // The knot vector's length is the number of control points plus the order: two points of order
    // 2 need four knots.
    EXPECT_EQ(uk, uc + uo);
    EXPECT_EQ(vk, vc + vo);
    EXPECT_EQ(static_cast<int>(uKnots.size()), uk);
    EXPECT_EQ(static_cast<int>(vKnots.size()), vk);
    EXPECT_EQ(np, uc * vc);
    EXPECT_EQ(static_cast<int>(points.size()), np);
    // Dimension 4 means rational: one weight for each point. Otherwise the weights stay empty.
    EXPECT_EQ(weights.size(), dim == 4 ? points.size() : 0u);
    // The control net spans the top face.
    for (const MILPosition& p : points) EXPECT_NEAR(p.Z(), kBoxZ, 1e-9);
    // The same data as the surface wrapper unpacks.
    MDLBSurfParams wrapped;
    ASSERT_TRUE(spline.surface().bsurf_params(wrapped));
    EXPECT_EQ((std::vector<int>{uo, vo, uc, vc, up, vp, dim}),
              (std::vector<int>{wrapped.uOrder, wrapped.vOrder, wrapped.uCount, wrapped.vCount, wrapped.uPeriodic,
                                wrapped.vPeriodic, wrapped.dimension}));
    EXPECT_EQ(uKnots, wrapped.uKnots);
    EXPECT_EQ(vKnots, wrapped.vKnots);
    // Equal sizes are a precondition of the loop below, which indexes both arrays with one
    // counter.
    ASSERT_EQ(points.size(), wrapped.points.size());
    for (size_t i = 0; i < points.size(); ++i) EXPECT_TRUE(points[i] == wrapped.points[i]) << i;
    EXPECT_EQ(weights, wrapped.weights);
}

TEST_F(FaceData, PackedReaders) {
    const MOD_FACE top(FaceAt(Body(HsBrepFixtures::Box()), 2, kBoxZ));
    std::vector<double> surface, curves;
    const int sense = top.surface_data_tail(surface);
    EXPECT_TRUE(sense == 0 || sense == 1);
    EXPECT_FALSE(surface.empty());
    EXPECT_EQ(MILPackedDataLength(surface), static_cast<int>(surface.size()));
    EXPECT_EQ(top.curve_data_tail(curves), 3);
    // The curve part is the start of the whole array, up to the surface's first double.
    ASSERT_LE(curves.size(), surface.size());
    EXPECT_EQ(0, std::memcmp(curves.data(), surface.data(), curves.size() * sizeof(double)));
    top.release_curve_data();

    // Cut short, or with counts that do not fit, nothing is read past the end.
    for (size_t keep = 0; keep < surface.size(); ++keep) {
        // Each shorter prefix is tried, the empty one included. Length 0 is the reader's answer
        // for an array that does not hold all that its counts promise.
        SCOPED_TRACE(keep);
        const std::vector<double> cut(surface.begin(), surface.begin() + keep);
        EXPECT_EQ(MILPackedDataLength(cut), 0);
    }
    std::vector<double> negative = surface;
    // The second integer of the first double is a count. At -1 the length is 0 and the surface
    // index is -1, so each reader has its own value for failure.
    negative[0] = Words(0, -1);
    EXPECT_EQ(MILPackedDataLength(negative), 0);
    EXPECT_EQ(MILPackedSurfaceIndex(negative), -1);
    std::vector<double> huge = surface;
    // The largest 32-bit count: a size worked out from it in plain int could overflow and look
    // small enough to fit.
    huge[0] = Words(0, 0x7fffffff);
    EXPECT_EQ(MILPackedDataLength(huge), 0);
    // A small array written by hand. Three doubles of packed integers and eight values make the
    // curve part, entries 0 to 10, so the surface begins at index 11. Its twelve doubles bring the
    // total to 23.
    const std::vector<double> hand = {Words(0, 1), Words(2, 0), Words(2, 2), 0, 0, 1, 1, 0, 0, 1, 1,
                                      Words(3, 0), Words(1, 1), Words(1, 1), Words(0, 0), 0, 1, 0, 1,
                                      7, 8, 9, Words(1, 0)};
    EXPECT_EQ(MILPackedSurfaceIndex(hand), 11);
    EXPECT_EQ(MILPackedDataLength(hand), 23);
}

} // namespace
