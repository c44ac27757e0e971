// Face normals out of the material and the face's loops: valid, outer and inner
// loops on planes, cylinders and cones, point loops, apexes and convexity.
#include "MilCommonTest.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRep_Builder.hxx>
#include <TopoDS_Compound.hxx>

#include "MIL/Common/KMIL/MOD_FACE.h"

namespace {

using HsBrepFixtures::kBoxZ;

// Fixture for face and loop queries. It adds one shape to the common ones: two faces that meet at
// a vertex but share no edge, which tells contact through a vertex from contact through an edge.
class FaceLayer : public MilTest {
protected:
    // Two triangles in the plane z = 0 that share their corner at the origin and
    // nothing else.
    static HsBrepShape BowTie() {
        const auto vertex = [](double x, double y) {
            return BRepBuilderAPI_MakeVertex(gp_Pnt(x, y, 0)).Vertex();
        };
        // One vertex object goes into both triangles. Two separate vertices at the same point
        // would leave the faces without any shared topology.
        const TopoDS_Vertex shared = vertex(0, 0);
        const auto triangle = [&](const TopoDS_Vertex& a, const TopoDS_Vertex& b) {
            // The edges run from the shared corner to a, on to b and back, so the wire closes
            // through common vertices.
            BRepBuilderAPI_MakeWire wire(BRepBuilderAPI_MakeEdge(shared, a).Edge(),
                                         BRepBuilderAPI_MakeEdge(a, b).Edge(),
                                         BRepBuilderAPI_MakeEdge(b, shared).Edge());
            // The second argument tells the builder to accept only a planar surface for the wire.
            return BRepBuilderAPI_MakeFace(wire.Wire(), true).Face();
        };
        // A compound only groups the faces. Nothing is sewn or merged, so the corner stays the one
        // thing they share.
        TopoDS_Compound both;
        BRep_Builder builder;
        builder.MakeCompound(both);
        builder.Add(both, triangle(vertex(0.01, 0), vertex(0.01, 0.01)));
        builder.Add(both, triangle(vertex(-0.01, 0), vertex(-0.01, -0.01)));
        return HsBrepShape{both, {}};
    }
};

TEST_F(FaceLayer, NormalsPointOutOfTheMaterial) {
    // Top and bottom lie on parallel planes but must give opposite normals, +z and -z, because the
    // material is below the one and above the other.
    const MILBody box = Body(HsBrepFixtures::BoxWithHole());
    const MILFace top = FaceAt(box, 2, kBoxZ), bottom = FaceAt(box, 2, 0.0);
    ASSERT_TRUE(top.IsValid() && bottom.IsValid());
    EXPECT_TRUE(Near(top.GetNormalAt(MILPosition(0.02, 0.02, kBoxZ)).GetValue(), MILVector(0, 0, 1)));
    EXPECT_TRUE(Near(bottom.GetNormalAt(MILPosition(0.02, 0.02, 0)).GetValue(), MILVector(0, 0, -1)));
    MILPosition root;
    MILUnitVector normal;
    // The plane query turns its normal out of the material just as the query at a point does.
    ASSERT_TRUE(top.GetPlaneParams(root, normal).GetValue());
    EXPECT_TRUE(Near(normal, MILVector(0, 0, 1)));
    EXPECT_TRUE(Near(bottom.GetPlaneNormal().GetValue(), MILVector(0, 0, -1)));
    // The hole's wall faces its axis.
    const MILFace wall = FaceOfKind(box, MDL_SURFACE_CONE);
    ASSERT_TRUE(wall.IsValid());
    EXPECT_TRUE(Near(wall.GetNormalAt(MILPosition(0.06, 0.04, 0.03)).GetValue(), MILVector(-1, 0, 0)));
    // A point off the face is taken to the face's closest point first.
    EXPECT_TRUE(Near(top.GetNormalAt(MILPosition(0.02, 0.02, 1.0)).GetValue(), MILVector(0, 0, 1)));
}

TEST_F(FaceLayer, FailedSenseQueryIsPassedOnAndTurnsNothing) {
    const MILBody box = Body(HsBrepFixtures::Box());
    const MILFace top = FaceAt(box, 2, kBoxZ);
    MILPosition root(7, 7, 7);
    MILUnitVector normal = MILXAxis;
    // The sense decides whether the surface normal must be turned. If it cannot be read, the query
    // has to fail: an unturned normal might point into the material.
    HsFaults::Instance().Arm("IFace::FaceInSurfaceSense", 1);
    EXPECT_EQ(top.GetPlaneParams(root, normal).GetCode(), MIL_RESULT_HOST_FAILED);
    EXPECT_TRUE(root == MILPosition(7, 7, 7));
    // The first query used up the fault, so it is armed again for the second.
    HsFaults::Instance().Arm("IFace::FaceInSurfaceSense", 1);
    const MILResult<MILUnitVector> n = top.GetNormalAt(MILPosition(0.02, 0.02, kBoxZ));
    EXPECT_EQ(n.GetCode(), MIL_RESULT_HOST_FAILED);
    // A failed result carries the default vector, so the normal that could not be oriented does
    // not leak out.
    EXPECT_TRUE(Near(n.GetValue(), MILVector()));
}

TEST_F(FaceLayer, HoledTopFaceHasOneOuterAndTwoInnerLoops) {
    const MILBody box = Body(HsBrepFixtures::BoxWithTwoHoles());
    const MILFace top = FaceAt(box, 2, kBoxZ);
    EXPECT_EQ(top.GetNumOuterLoops().GetValue(), 1);
    EXPECT_EQ(top.GetNumInnerLoops().GetValue(), 2);
    EXPECT_EQ(top.GetNumValidLoops().GetValue(), 3);
    MDLEntityList coedges, outer;
    // Four coedges from the rectangle and one from each of the two circular holes: 4 + 2 = 6.
    EXPECT_EQ(top.GetCoEdges(coedges).GetValue(), 6);
    top.GetOuterLoop().GetCoEdges(outer);
    ASSERT_EQ(outer.GetCount(), 4);
    // The outer loop's coedges come first and in the loop's own order; the holes follow.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(coedges.GetAt(i), outer.GetAt(i)) << i;
    // Lists passed in keep their items and the counts include them.
    MDLEntityList loops;
    // The list starts with one unrelated item, so the three valid loops bring the returned count
    // to 4. A caller who wants only the loops must pass an empty list.
    loops.Append(top.GetIFace());
    EXPECT_EQ(top.GetValidLoops(loops).GetValue(), 4);
    EXPECT_TRUE(top.GetOuterLoop().IsClosed(1e-6).GetValue());
    // The interior point lies on the face, off its edges and outside both holes.
    const MILResult<MILPosition> inside = top.GetInteriorPoint();
    ASSERT_EQ(inside.GetCode(), MIL_RESULT_OK);
    const MILPosition p = inside.GetValue();
    EXPECT_NEAR(p.Z(), kBoxZ, 1e-9);
    // The holes are centred at x = 0.03 and x = 0.07 on y = 0.04. The distance must exceed the
    // radius by 1e-4, so a point on the rim itself would fail.
    for (double x : {0.03, 0.07})
        EXPECT_GT(MILDistance(p, MILPosition(x, 0.04, kBoxZ)), HsBrepFixtures::kHoleRadius + 1e-4);
    EXPECT_TRUE(top.IsOnFace(p, true).GetValue());
}

TEST_F(FaceLayer, CylinderSideLoopsAreOuterByWinding) {
    // Cylinders are found under the cone kind. The side is bounded by a circle at each end and
    // neither lies inside the other, so both count as outer loops and the first valid one is
    // returned as the outer loop.
    const MILFace side = FaceOfKind(Body(HsBrepFixtures::Cylinder()), MDL_SURFACE_CONE);
    EXPECT_EQ(side.GetNumValidLoops().GetValue(), 2);
    EXPECT_EQ(side.GetNumOuterLoops().GetValue(), 2);
    EXPECT_TRUE(side.GetOuterLoop() == side.GetFirstValidLoop());
    // Its circles close on themselves without vertices, and nothing stands in for them.
    MDLEntityList vertices;
    EXPECT_EQ(side.GetVertices(vertices).GetValue(), 0);
    const MILFace drilled = FaceOfKind(Body(HsBrepFixtures::DrilledCylinder()), MDL_SURFACE_CONE);
    // The two end circles stay outer, and the two openings of the drilled hole are inner: 2 + 2 =
    // 4.
    ASSERT_EQ(drilled.GetNumValidLoops().GetValue(), 4);
    EXPECT_EQ(drilled.GetNumOuterLoops().GetValue(), 2);
    EXPECT_EQ(drilled.GetNumInnerLoops().GetValue(), 2);
}

TEST_F(FaceLayer, ConeApexIsAValidOuterPointLoopWhereTheConeNarrows) {
    // The radius goes from 0.03 at the base to 0 at height 0.04, so the apex lies on the face, and
    // the face has a point loop there beside its base circle.
    const MILFace side = FaceOfKind(Body(HsBrepFixtures::Cone(0.03, 0, 0.04)), MDL_SURFACE_CONE);
    MDLEntityList valid;
    side.GetValidLoops(valid);
    ASSERT_EQ(valid.GetCount(), 2);
    MILLoop apexLoop;
    for (int i = 0; i < 2; ++i)
        if (MILLoop(static_cast<ILoop*>(valid.GetAt(i))).IsPointLoop().GetValue())
            apexLoop = static_cast<ILoop*>(valid.GetAt(i));
    ASSERT_TRUE(apexLoop);
    // A point loop is not degenerate as such: at a cone's apex it is a real boundary and counts as
    // valid, while those at the poles of a sphere do not.
    EXPECT_FALSE(apexLoop.IsDegenerate().GetValue());
    EXPECT_TRUE(apexLoop.IsExternal().GetValue());
    // A point loop has no edges to walk, so code that goes through coedges must cope with none.
    EXPECT_EQ(apexLoop.GetNumCoEdges().GetValue(), 0);
    MDLEntityList none;
    EXPECT_EQ(apexLoop.GetCoEdges(none).GetValue(), 0);
    EXPECT_EQ(none.GetCount(), 0);

    MILPosition apex;
    MILLoop point, other;
    // Gives the apex together with the loop that sits on it and the remaining one, so the first
    // must be the point loop found by hand above.
    ASSERT_TRUE(side.GetConeApexLoops(apex, &point, &other).GetValue());
    EXPECT_TRUE(Near(apex, MILPosition(0, 0, 0.04)));
    EXPECT_TRUE(point == apexLoop);
    EXPECT_FALSE(side.IsOuterLoopConvex().GetValue());

    const MILFace truncated = FaceOfKind(Body(HsBrepFixtures::Cone(0.03, 0.01, 0.04)), MDL_SURFACE_CONE);
    ASSERT_TRUE(truncated.GetFirstValidLoop().GetConeApex(apex).GetValue());
    // The apex of a truncated cone lies beyond the face. The radius drops by 0.02 over a height of
    // 0.04, so the remaining 0.01 takes another 0.02: 0.04 + 0.02 = 0.06.
    EXPECT_TRUE(Near(apex, MILPosition(0, 0, 0.06)));
}

TEST_F(FaceLayer, ConeApexIsFalseForOtherKinds) {
    // Each face of the three shapes is asked. The marker point must survive, so a false answer
    // never comes with a made-up apex.
    for (const HsBrepShape& shape :
         {HsBrepFixtures::Cylinder(), HsBrepFixtures::Torus(), HsBrepFixtures::Box()}) {
        const MILBody body = Body(shape);
        MDLEntityList faces;
        body.GetAllFaces(faces);
        for (int i = 0; i < faces.GetCount(); ++i) {
            MILPosition apex(7, 7, 7);
            const MILLoop loop = MILFace(static_cast<IFace*>(faces.GetAt(i))).GetFirstValidLoop();
            EXPECT_FALSE(loop.GetConeApex(apex).GetValue());
            EXPECT_TRUE(apex == MILPosition(7, 7, 7));
        }
    }
}

TEST_F(FaceLayer, SpherePoleLoopsAreDegenerate) {
    const MILFace sphere = Body(HsBrepFixtures::Sphere()).GetFirstFace();
    MDLEntityList all;
    // At least one loop must exist, or the checks in the loop below would pass without testing
    // anything.
    ASSERT_GE(sphere.GetAllLoops(all).GetValue(), 1);
    int degenerate = 0;
    for (int i = 0; i < all.GetCount(); ++i) {
        const MILLoop loop(static_cast<ILoop*>(all.GetAt(i)));
        if (loop.IsDegenerate().GetValue()) ++degenerate;
        EXPECT_TRUE(loop.IsPointLoop().GetValue());
    }
    EXPECT_EQ(degenerate, all.GetCount());
    // Degenerate loops do not count as valid, so a sphere has loops but no first valid one.
    // Callers must expect a null loop here.
    EXPECT_FALSE(sphere.GetFirstValidLoop());
    EXPECT_EQ(sphere.GetNumValidLoops().GetValue(), 0);
}

TEST_F(FaceLayer, LBlockSideIsNotConvexAndABoxFaceIs) {
    const MILBody block = Body(HsBrepFixtures::LBlock());
    // The face at y = 0 shows the L outline, whose inward corner makes the loop non-convex.
    EXPECT_FALSE(FaceAt(block, 1, 0.0).IsOuterLoopConvex().GetValue());
    EXPECT_TRUE(FaceAt(Body(HsBrepFixtures::Box()), 2, kBoxZ).IsOuterLoopConvex().GetValue());
}

TEST_F(FaceLayer, NeighboursAndSharedCoEdges) {
    const MILBody box = Body(HsBrepFixtures::Box());
    const MILFace top = FaceAt(box, 2, kBoxZ), side = FaceAt(box, 0, 0.0), bottom = FaceAt(box, 2, 0.0);
    MDLEntityList adjacent, common;
    EXPECT_EQ(top.GetAdjacentFaces(adjacent).GetValue(), 4);
    EXPECT_FALSE(adjacent.Find(bottom.GetIFace()));
    EXPECT_TRUE(top.GetCommonCoEdges(side, common).GetValue());
    // Two neighbouring box faces share a single edge, so one coedge is found.
    EXPECT_EQ(common.GetCount(), 1);
    // The index counts through the top face's four coedges, so 0 to 3 are valid. Faces without a
    // common edge give -1, as the bottom shows.
    const int index = top.GetCommonCoEdgeIndex(side).GetValue();
    EXPECT_GE(index, 0);
    EXPECT_LT(index, 4);
    EXPECT_TRUE(top.IsAdjacentTo(side));
    EXPECT_FALSE(top.IsAdjacentTo(bottom));
    EXPECT_EQ(top.GetCommonCoEdgeIndex(bottom).GetValue(), -1);
    EXPECT_FALSE(top.GetCommonCoEdges(MILFace(), common).GetValue());
    // Neighbours touch whatever the vertex flag; faces that meet only at a corner touch
    // through the flag; opposite faces never.
    const MOD_FACE front(FaceAt(box, 1, 0.0));
    EXPECT_TRUE(MOD_FACE(top).touches(front, false));
    EXPECT_FALSE(MOD_FACE(top).touches(MOD_FACE(bottom), true));
    const MILBody bowTie = Body(BowTie());
    MDLEntityList halves;
    ASSERT_EQ(bowTie.GetAllFaces(halves).GetValue(), 2);
    const MOD_FACE left(static_cast<IFace*>(halves.GetAt(0))), right(static_cast<IFace*>(halves.GetAt(1)));
    // Without the flag a shared edge is required, and the two triangles have none. With it the
    // common corner is enough, whichever face is asked.
    EXPECT_FALSE(left.touches(right, false));
    EXPECT_TRUE(left.touches(right, true));
    EXPECT_TRUE(right.touches(left, true));
    MDLEntityList vertices;
    EXPECT_EQ(top.GetVertices(vertices).GetValue(), 4);
}

TEST_F(FaceLayer, NullLoopReportsFromItsOwnSource) {
    const MILResult<bool> r = MILLoop().IsDegenerate();
    EXPECT_EQ(r.GetCode(), MIL_RESULT_NULL_ENTITY);
    // Exactly one report is required before the first is read, so an empty list stops the test
    // here and a duplicate report fails it.
    ASSERT_EQ(MdlReports().size(), 1u);
    // The whole text is compared, including the source position it names, so the null loop's
    // report must carry exactly this file and position.
    EXPECT_EQ(MdlReports()[0],
              "MIL : Accessing Null Entity\n\t[ File <..\\..\\..\\..\\src\\MIL\\Common\\KMIL\\"
              "MILLoop.cpp>  Line <86> ]\n");
}

} // namespace
