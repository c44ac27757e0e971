// The body layer on the box: counts, the mass value, the nearest face, the mirror and
// the faces around a corner.
#include "MilCommonTest.h"

#include "MIL/Common/KMIL/MOD_BODY.h"
#include "MIL/Common/KMIL/MOD_ENTITY_LIST.h"
#include "MIL/Common/KMIL/MOD_VERTEX.h"

namespace {

using HsBrepFixtures::kBoxX;
using HsBrepFixtures::kBoxY;
using HsBrepFixtures::kBoxZ;

class BodyLayer : public MilTest {};

TEST_F(BodyLayer, BoxCountsAndMassValue) {
    const MOD_BODY box(Body(HsBrepFixtures::Box()));
    MOD_ENTITY_LIST faces, edges, vertices;
    EXPECT_EQ(box.num_faces(), 6);
    EXPECT_EQ(box.all_faces(faces), 6);
    EXPECT_EQ(box.all_edges(edges), 12);
    EXPECT_EQ(box.all_vertices(vertices), 8);
    const MILResult<double> mass = MILBody(box.host_body()).GetMassValue();
    EXPECT_EQ(mass.GetCode(), MIL_RESULT_OK);
    EXPECT_NEAR(mass.GetValue(), 4.8e-4, 1e-12);
    // A failed host call keeps code 0 and reads 0.0.
    HsFaults::Instance().Arm("IBody::IGetMassProperties", 1);
    const MILResult<double> failed = MILBody(box.host_body()).GetMassValue();
    EXPECT_EQ(failed.GetCode(), MIL_RESULT_OK);
    EXPECT_EQ(failed.GetValue(), 0.0);
}

TEST_F(BodyLayer, ClosestFaceIsTheFirstOfFacesAtEqualDistance) {
    const MILBody box = Body(HsBrepFixtures::Box());
    const MILPosition p(0.11, 0.09, 0.07);
    MDLEntityList faces;
    box.GetAllFaces(faces);
    // The three faces at the corner (0.1, 0.08, 0.06) are equally near; the body's order decides.
    MILFace expected;
    for (int i = 0; i < faces.GetCount() && !expected.IsValid(); ++i) {
        const MILFace f(static_cast<IFace*>(faces.GetAt(i)));
        const MILBox b = f.GetBox().GetValue();
        if (b.High() == MILPosition(kBoxX, kBoxY, kBoxZ)) expected = f;
    }
    MILFace found;
    const MILResult<MILPosition> r = box.GetClosestFace(p, found);
    EXPECT_EQ(r.GetCode(), MIL_RESULT_OK);
    EXPECT_TRUE(Near(r.GetValue(), MILPosition(kBoxX, kBoxY, kBoxZ)));
    EXPECT_TRUE(found == expected);

    // A face whose nearest point cannot be had takes no part: it is not read as the
    // origin, which is as near as the corner to a point beside it.
    HsFaults::Instance().Arm("IFace::IGetClosestPointOn", 1);
    MILFace other;
    const MILResult<MILPosition> skipped = box.GetClosestFace(MILPosition(-0.001, -0.001, -0.001), other);
    EXPECT_TRUE(Near(skipped.GetValue(), MILPosition(0, 0, 0)));
    EXPECT_TRUE(other != MILFace(static_cast<IFace*>(faces.GetAt(0))));
    EXPECT_TRUE(other.GetBox().GetValue().Low() == MILPosition(0, 0, 0));
}

TEST_F(BodyLayer, ReflectInAPlaneMovesTheBoxAcrossIt) {
    const MOD_BODY box(Body(HsBrepFixtures::Box()));
    EXPECT_TRUE(box.reflect(MILXAxis, MILPosition(0.1, 0, 0)));
    const MILBox b = box.box();
    EXPECT_TRUE(Near(b.Low(), MILPosition(0.1, 0, 0)));
    EXPECT_TRUE(Near(b.High(), MILPosition(0.2, kBoxY, kBoxZ)));
    // A transform the host rejects keeps code 0 with flag 0.
    HsFaults::Instance().Arm("IBody::ISetXform", 1);
    const MILResult<bool> r = MILBody(box.host_body()).Transform(MILTransform());
    EXPECT_EQ(r.GetCode(), MIL_RESULT_OK);
    EXPECT_FALSE(r.GetValue());
}

TEST_F(BodyLayer, QuarterTurnMovesTheBoxAsItMovesPoints) {
    const MILBody box = Body(HsBrepFixtures::Box());
    const MILTransform turn = MILRotationTransform(M_PI / 2, MILZAxis);
    const MILPosition corner = MILTransformPosition(MILPosition(kBoxX, 0, 0), &turn);
    ASSERT_TRUE(Near(corner, MILPosition(0, kBoxX, 0))) << corner.X() << " " << corner.Y();
    ASSERT_TRUE(box.Transform(turn).GetValue());
    const MILBox b = box.GetBox().GetValue();
    EXPECT_TRUE(Near(b.Low(), MILPosition(-kBoxY, 0, 0)));
    EXPECT_TRUE(Near(b.High(), MILPosition(0, kBoxX, kBoxZ)));
}

TEST_F(BodyLayer, CornerVertexHasThreeFaces) {
    const MILBody box = Body(HsBrepFixtures::Box());
    MDLEntityList vertices;
    box.GetAllVertices(vertices);
    ASSERT_EQ(vertices.GetCount(), 8);
    for (int i = 0; i < vertices.GetCount(); ++i) {
        MDLEntityList faces;
        const MILResult<int> r = MILVertex(static_cast<IVertex*>(vertices.GetAt(i))).GetFaces(faces);
        EXPECT_EQ(r.GetCode(), MIL_RESULT_OK);
        EXPECT_EQ(r.GetValue(), 3);
    }
    // The second enumeration: the coedges at the vertex, two per edge.
    MDLEntityList coedges;
    EXPECT_EQ(MOD_VERTEX(static_cast<IVertex*>(vertices.GetAt(0))).enumerate(coedges), 6);
    EXPECT_EQ(coedges.GetCount(), 6);
}

} // namespace
