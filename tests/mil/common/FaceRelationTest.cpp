// Planes, axes and the relations of two faces: one surface, one plane, their junction,
// the nearest coedge and how far a neighbour reaches.
#include "MilCommonTest.h"

#include "MIL/Common/KMIL/MILFaceRelations.h"
#include "MIL/Common/KMIL/MILOption.h"
#include "MIL/Common/KMIL/MILTransform.h"
#include "MIL/Common/KMIL/MOD_FACE.h"
#include "MIL/Common/KMIL/mil_plane.h"
#include "hostsim/fixtures/HsBrepCompareFixtures.h"

namespace {

using HsBrepFixtures::kBoxX;
using HsBrepFixtures::kBoxY;
using HsBrepFixtures::kBoxZ;

class FaceRelations : public MilTest {
protected:
    void TearDown() override {
        MILResetLayerOptions();
        for (const MILBody& copy : copies) copy.Discard();
        copies.clear();
        MilTest::TearDown();
    }
    // A copy of the body moved by v, kept until the test ends.
    MILBody Moved(const MILBody& body, const MILVector& v) {
        const MILBody copy = body.Copy();
        copy.Transform(MILTranslationTransform(v));
        copies.push_back(copy);
        return copy;
    }
    std::vector<MILBody> copies;
};

TEST(PlaneTests, CoincidenceFollowsTheNormalOptionAndTheRootOffset) {
    const MILPosition o(0, 0, 0);
    const mil_plane up(o, MILZAxis);
    EXPECT_FALSE(MILPlanesCoincide(up, mil_plane(o, MILNegateUnit(MILZAxis))));
    EXPECT_TRUE(MILPlanesCoincide(up, MILPlaneReversed(mil_plane(o, MILNegateUnit(MILZAxis)))));

    const mil_plane tilted(o, MILUnitVector::AsGiven(2e-9, 0.0, 1.0));
    MILSetOption(MIL_OPTION_COARSE_PLANE_NORMALS, 0);
    EXPECT_FALSE(MILPlanesCoincide(up, tilted));
    MILSetOption(MIL_OPTION_COARSE_PLANE_NORMALS, 1);
    EXPECT_TRUE(MILPlanesCoincide(up, tilted));
    MILResetLayerOptions();

    EXPECT_TRUE(MILPlanesCoincide(up, mil_plane(MILPosition(0.3, 0, 0.5e-6), MILZAxis)));
    EXPECT_FALSE(MILPlanesCoincide(up, mil_plane(MILPosition(0, 0, 2e-6), MILZAxis)));
    EXPECT_DOUBLE_EQ(up.SignedDistance(MILPosition(4, 5, -2)), -2.0);
}

TEST(PlaneTests, LineIntersection) {
    const mil_plane p(MILPosition(0, 0, 1), MILZAxis);
    MILPosition out(9, 9, 9);
    EXPECT_TRUE(p.IntersectLine(MILVector(0, 0, 2), MILPosition(1, 2, -3), out));
    EXPECT_TRUE(Near(out, MILPosition(1, 2, 1)));
    EXPECT_TRUE(p.IntersectLine(MILVector(1, 1, 1), MILPosition(0, 0, 0), out));
    EXPECT_TRUE(Near(out, MILPosition(1, 1, 1)));
    // A parallel line meets the plane only when it lies in it.
    EXPECT_TRUE(p.IntersectLine(MILVector(1, 0, 0), MILPosition(3, 4, 1), out));
    EXPECT_TRUE(Near(out, MILPosition(3, 4, 1)));
    out = MILPosition(9, 9, 9);
    EXPECT_FALSE(p.IntersectLine(MILVector(1, 0, 0), MILPosition(3, 4, 2), out));
    EXPECT_FALSE(p.IntersectLine(MILZeroVector, MILPosition(3, 4, 1), out));
    EXPECT_TRUE(Near(out, MILPosition(9, 9, 9)));
}

TEST(PlaneTests, AxesCoincide) {
    struct Case {
        const char* name;
        MILVector d1;
        MILPosition p1;
        MILVector d2;
        MILPosition p2;
        bool expected;
    };
    const Case cases[] = {
        {"same point, parallel", MILZAxis, MILPosition(1, 1, 0), MILNegateUnit(MILZAxis), MILPosition(1, 1, 0), true},
        {"points along the axis", MILZAxis, MILPosition(1, 1, 0), MILZAxis, MILPosition(1, 1, 5), true},
        {"parallel, offset", MILZAxis, MILPosition(1, 1, 0), MILZAxis, MILPosition(1, 2, 0), false},
        {"crossing", MILZAxis, MILPosition(0, 0, 0), MILXAxis, MILPosition(0, 0, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MILAxesCoincide(c.d1, c.p1, c.d2, c.p2), c.expected);
    }
}

TEST_F(FaceRelations, SameSurface) {
    const MILBody split = Body(HsBrepFixtures::SplitCylinder());
    MDLEntityList sides;
    MDLEntityList faces;
    split.GetAllFaces(faces);
    for (int i = 0; i < faces.GetCount(); ++i) {
        const MOD_FACE f(static_cast<IFace*>(faces.GetAt(i)));
        if (f.kind() == 1) sides.Append(f.host_face());
    }
    ASSERT_EQ(sides.GetCount(), 2);
    const MOD_FACE a(static_cast<IFace*>(sides.GetAt(0))), b(static_cast<IFace*>(sides.GetAt(1)));
    EXPECT_TRUE(a.is_same_surface(b));
    EXPECT_TRUE(a.is_same_surface_swept(b));

    const MOD_FACE cone(FaceWhere(Body(HsBrepFixtures::Cone()), [](const MILFace& f) {
        return MOD_FACE(f).kind() == 1;
    }));
    EXPECT_FALSE(a.is_same_surface(cone));

    const MILBody box = Body(HsBrepFixtures::Box());
    const MOD_FACE top(FaceAt(box, 2, kBoxZ)), bottom(FaceAt(box, 2, 0.0));
    EXPECT_FALSE(top.is_same_surface(bottom));
    const MOD_FACE alongX(FaceAt(Moved(box, MILVector(0.3, 0, 0)), 2, kBoxZ));
    EXPECT_TRUE(top.is_same_surface(alongX));
    EXPECT_TRUE(top.is_same_surface_swept(alongX));
    EXPECT_FALSE(top.is_same_surface_swept(MOD_FACE(FaceAt(Moved(box, MILVector(0, 0, 0.5)), 2, kBoxZ + 0.5))));
}

TEST_F(FaceRelations, SweptSurfacesNeedTheirKindAxisAndSamples) {
    const MOD_FACE extruded(Body(HsBrepFixtures::ExtrudedFace()).GetFirstFace());
    const MOD_FACE revolved(Body(HsBrepFixtures::RevolvedFace()).GetFirstFace());
    EXPECT_TRUE(extruded.is_same_surface_swept(extruded));
    EXPECT_TRUE(extruded.is_same_surface_swept(MOD_FACE(Body(HsBrepFixtures::ExtrudedFace()).GetFirstFace())));
    EXPECT_TRUE(revolved.is_same_surface_swept(revolved));
    EXPECT_FALSE(extruded.is_same_surface_swept(revolved));
    // Turned about the y axis: moved along it the axis stays on its line, moved across it not.
    const MILBody along = Moved(Body(HsBrepFixtures::RevolvedFace()), MILVector(0, 0.01, 0));
    EXPECT_TRUE(revolved.is_same_surface_swept(MOD_FACE(along.GetFirstFace())));
    const MILBody across = Moved(Body(HsBrepFixtures::RevolvedFace()), MILVector(0.01, 0, 0));
    EXPECT_FALSE(revolved.is_same_surface_swept(MOD_FACE(across.GetFirstFace())));
    // Without the swept kinds both are other surfaces, told apart by their samples alone.
    EXPECT_TRUE(extruded.is_same_surface(extruded));
    // Without a parameter box there is no sample to show one surface.
    HsFaults::Instance().ArmFrom("IFace::IGetUVBounds", 1);
    EXPECT_FALSE(extruded.is_same_surface(extruded));
    HsFaults::Instance().Clear();
}

TEST_F(FaceRelations, ClassOneInnerLoopsAreTheConcaveOnes) {
    // A boss standing on the box's top: its foot is a concave inner loop of the top face.
    const MILBody box = Body(HsBrepFixtures::Box());
    const MILBody boss = Body(HsBrepFixtures::Cylinder(0.01, 0.02));
    boss.Transform(MILTranslationTransform(MILVector(kBoxX / 2, kBoxY / 2, kBoxZ)));
    ASSERT_TRUE(MOD_BODY(box).unite(MOD_BODY(boss)));
    const MOD_FACE top(FaceAt(box, 2, kBoxZ));
    ASSERT_EQ(top.num_valid_loops(), 2);
    MOD_ENTITY_LIST loops;
    top.class_one_inner_loops(loops);
    ASSERT_EQ(loops.count(), 1);
    EXPECT_FALSE(MOD_LOOP(static_cast<ILoop*>(loops.item_at(0))).is_external());
    // Appended once however often asked.
    top.class_one_inner_loops(loops);
    EXPECT_EQ(loops.count(), 1);

    // A hole's rim is convex; a face without holes has no inner loops.
    MOD_ENTITY_LIST none;
    MOD_FACE(FaceAt(Body(HsBrepFixtures::BoxWithHole()), 2, kBoxZ)).class_one_inner_loops(none);
    MOD_FACE(FaceAt(Body(HsBrepFixtures::Box()), 2, kBoxZ)).class_one_inner_loops(none);
    EXPECT_EQ(none.count(), 0);
}

TEST_F(FaceRelations, CoplanarFaces) {
    const MILBody box = Body(HsBrepFixtures::Box());
    const MOD_FACE top(FaceAt(box, 2, kBoxZ));
    EXPECT_TRUE(MILFacesCoplanar(top, MOD_FACE(FaceAt(Moved(box, MILVector(0.3, 0, 0)), 2, kBoxZ))));
    EXPECT_FALSE(MILFacesCoplanar(top, MOD_FACE(FaceAt(Moved(box, MILVector(0, 0, 0.5)), 2, kBoxZ + 0.5))));
    // Opposite normals in one plane: the top of the box and the bottom of one stacked on it.
    EXPECT_TRUE(MILFacesCoplanar(top, MOD_FACE(FaceAt(Moved(box, MILVector(0, 0, kBoxZ)), 2, kBoxZ))));
    EXPECT_FALSE(MILFacesCoplanar(top, MOD_FACE(FaceOfKind(Body(HsBrepFixtures::Cylinder()), MDL_SURFACE_CONE))));
    EXPECT_FALSE(MILFacesCoplanar(top, MOD_FACE()));
}

TEST_F(FaceRelations, JunctionAndOffsetOfTheLBlocksFloorAndWall) {
    const MILBody block = Body(HsBrepFixtures::LBlock());
    // The floor is the base's top at z 0.02; the wall is the upright's inner side at x 0.02.
    const MOD_FACE floor(FaceWhere(block, [](const MILFace& f) {
        const MILBox b = f.GetBox().GetValue();
        return std::fabs(b.Low().Z() - 0.02) < 1e-6 && std::fabs(b.High().Z() - 0.02) < 1e-6;
    }));
    const MOD_FACE wall(FaceWhere(block, [](const MILFace& f) {
        const MILBox b = f.GetBox().GetValue();
        return std::fabs(b.Low().X() - 0.02) < 1e-6 && std::fabs(b.High().X() - 0.02) < 1e-6;
    }));
    ASSERT_FALSE(floor.is_null());
    ASSERT_FALSE(wall.is_null());
    int flag = 7;
    EXPECT_TRUE(floor.junction_with(wall, &flag));
    EXPECT_EQ(flag, 0);
    EXPECT_NEAR(floor.offset_from(wall, 0, true), 0.04, 1e-9);
    EXPECT_NEAR(floor.offset_from(wall, 0, false), 0.04, 1e-9);
    EXPECT_EQ(floor.offset_from(wall, 1, true), 0.0);

    const MILBody box = Body(HsBrepFixtures::Box());
    flag = 7;
    EXPECT_FALSE(MOD_FACE(FaceAt(box, 2, kBoxZ)).junction_with(MOD_FACE(FaceAt(box, 2, 0.0)), &flag));
    EXPECT_EQ(flag, 7);
}

TEST_F(FaceRelations, OffsetOfASideWithTwoHeightsAboveTheBottom) {
    // Measured up from the bottom across its convex edge with the front side: the side's
    // top ends at two heights, a top turned up at one end (two lines) or sagging in the
    // middle (a line's end and the arc's lowest point).
    const struct {
        const char* name;
        HsBrepShape shape;
        double nearest, farthest;
    } cases[] = {
        {"turned top", HsBrepCompareFixtures::BoxWithTurnedTop(0.02), kBoxZ, kBoxZ + 0.02},
        {"sagging top", HsBrepCompareFixtures::BoxWithArchedTop(-0.02), kBoxZ - 0.02, kBoxZ},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MILBody body = Body(c.shape);
        const MOD_FACE bottom(FaceAt(body, 2, 0.0)), front(FaceAt(body, 1, 0.0));
        ASSERT_FALSE(bottom.is_null());
        ASSERT_FALSE(front.is_null());
        EXPECT_NEAR(bottom.offset_from(front, 1, true), c.nearest, 1e-9);
        EXPECT_NEAR(bottom.offset_from(front, 1, false), c.farthest, 1e-9);
        EXPECT_EQ(bottom.offset_from(front, 0, true), 0.0);
    }
}

TEST_F(FaceRelations, NearestCoEdgeKeepsTheFirstOnATie) {
    const MOD_FACE top(FaceAt(Body(HsBrepFixtures::Box()), 2, kBoxZ));
    MOD_ENTITY_LIST coedges;
    top.coedges(&coedges);
    ASSERT_EQ(coedges.count(), 4);
    const MOD_COEDGE first(static_cast<ICoEdge*>(coedges.item_at(0)));
    const MOD_COEDGE second(static_cast<ICoEdge*>(coedges.item_at(1)));
    // On the bisector of the corner where the two meet, 0.01 from each.
    const MILPosition corner = first.end_position();
    const MILVector along = MILAdd(MILNormalise(MILPositionDifference(first.start_position(), corner)),
                                   MILNormalise(MILPositionDifference(second.end_position(), corner)));
    const MILPosition inside = MILPositionPlusVector(corner, MILScaleVector(along, 0.01));
    const MOD_COEDGE tie = top.nearest_coedge(inside);
    ASSERT_FALSE(tie.is_null());
    EXPECT_EQ(tie.host_coedge(), first.host_coedge());
    // Nearer the second coedge by more than the tolerance: the second.
    const MILPosition nearer = MILPositionPlusVector(inside, MILScaleVector(MILNormalise(MILPositionDifference(
                                                                   first.start_position(), corner)), -0.001));
    EXPECT_EQ(top.nearest_coedge(nearer).host_coedge(), second.host_coedge());
    EXPECT_TRUE(MOD_FACE().nearest_coedge(MILPosition()).is_null());
}

} // namespace
