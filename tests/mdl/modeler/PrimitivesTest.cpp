// The modeller object, its primitive constructions, stitching and the body split.
#include "mdl/modeler/ModelerTest.h"

#include <Geom_BSplineSurface.hxx>
#include <GeomConvert.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <BRep_Tool.hxx>

#include "MIL/Common/KMIL/MILBody.h"

namespace {

MILBox BoxOf(double x0, double y0, double z0, double x1, double y1, double z1) {
    return MILBox(MILPosition(x0, y0, z0), MILPosition(x1, y1, z1));
}

// A B-spline copy of the plane through p with normal n, 2 across.
MOD_SURFACE SplinePlane(const gp_Pnt& p, const gp_Dir& n) {
    Handle(Geom_Plane) plane = new Geom_Plane(p, n);
    // A Geom_Plane has no bounds and the conversion needs a finite patch, so the plane is trimmed
    // first, to -1..1 in both parameters. That reaches well past the edges of the 0.1 by 0.08 by
    // 0.06 box the tests use.
    Handle(Geom_Surface) spline =
        GeomConvert::SurfaceToBSplineSurface(new Geom_RectangularTrimmedSurface(plane, -1.0, 1.0, -1.0, 1.0));
    ISurface* raw = HsMakeTransient<HsBrepSurface>(nullptr, spline, nullptr);
    const MOD_SURFACE surface(raw);
    // The object is made with one reference and surface takes its own. Giving the creation
    // reference back before the wrapping would destroy the object; from here the returned
    // MOD_SURFACE keeps it alive.
    raw->Release();
    return surface;
}

} // namespace

TEST_F(ModelerTest, FirstModellerFillsTheProcessWideOneAndLaterOnesLeaveIt) {
    EXPECT_EQ(MIL_MODELER::Global().GetHost(), modeler.GetHost());
    IKvModeler* other = HsBrepModeler::NewTransient();
    {
        const MIL_MODELER second(other);
        EXPECT_EQ(MIL_MODELER::Global().GetHost(), modeler.GetHost());
        // One reference comes from NewTransient and one is held by second. A third would mean that
        // the process-wide modeller, filled in SetUp, had taken this host too.
        EXPECT_EQ(MdlRefs(other), 2u);
        MIL_MODELER assigned;
        assigned = second;
        EXPECT_EQ(MdlRefs(other), 3u);
    }
    // Leaving the block destroys second and assigned, which give back their references; the one
    // left is the test's own.
    EXPECT_EQ(MdlRefs(other), 1u);
    other->Release();
    MIL_MODELER::ClearGlobal();
    EXPECT_TRUE(MIL_MODELER::Global().IsNull());
}

TEST_F(ModelerTest, BoxAndCylinderBodiesHaveTheirVolumes) {
    EXPECT_NEAR(Volume(modeler.CreateBoxBody(MILZAxis, BoxOf(0, 0, 0, 0.1, 0.08, 0.06))), 4.8e-4, 1e-10);
    // A high corner below the low one gives the same positive extent.
    MILBox reversed(MILInterval(0.1, 0.0, MIL_INTERVAL_FINITE), MILInterval(0.0, 0.08),
                    MILInterval(0.0, 0.06));
    EXPECT_NEAR(Volume(modeler.CreateBoxBody(MILZAxis, reversed)), 4.8e-4, 1e-10);
    EXPECT_NEAR(Volume(modeler.CreateCylinderBody(MILPosition(), MILZAxis, 0.02, 0.05)), 6.2832e-5, 1e-9);
    // The process-wide modeller still holds a host here, so the null body shows that a modeller
    // without one does not fall back on it.
    EXPECT_TRUE(MIL_MODELER().CreateBoxBody(MILZAxis, BoxOf(0, 0, 0, 1, 1, 1)).is_null());
}

// The rejected second point lies about 1.27e-4 from a, farther than 1e-4, but differs by just
// 0.9e-4 in x and in y: points are compared per coordinate, not by distance. A difference of 2e-4
// in x alone is enough for a line.
TEST_F(ModelerTest, LinesNeedTwoPointsApartAndCirclesARadius) {
    const MILPosition a(0.0, 0.0, 0.0);
    // Points are the same when every coordinate lies strictly within 1e-4.
    EXPECT_TRUE(modeler.CreateLine(a, MILPosition(0.9e-4, 0.9e-4, 0.0)).is_null());
    const MOD_CURVE line = modeler.CreateLine(a, MILPosition(2e-4, 0.0, 0.0));
    ASSERT_FALSE(line.is_null());
    EXPECT_EQ(line.kind(), 0);
    EXPECT_TRUE(modeler.CreateCircle(a, MILZAxis, 0.0, MILPosition(1, 0, 0)).is_null());
    EXPECT_TRUE(modeler.CreateCircle(a, MILVector(0, 0, 5e-5), 1.0, MILPosition(1, 0, 0)).is_null());
    // A radius of 1e-12 is tiny but not zero, so the call gets as far as the host. The armed fault
    // makes the host fail, and the failure comes back as a null curve.
    HsFaults::Instance().Arm("IBody::ICreateArc", 1);
    EXPECT_TRUE(modeler.CreateCircle(a, MILZAxis, 1e-12, MILPosition(1e-12, 0, 0)).is_null());
    EXPECT_EQ(HsFaults::Instance().CallCount("IBody::ICreateArc"), 1);
    const MOD_CURVE circle = modeler.CreateCircle(a, MILZAxis, 0.01, MILPosition(0.01, 0, 0));
    ASSERT_FALSE(circle.is_null());
    EXPECT_EQ(circle.kind(), 1);

    // An arc runs from its start to its end. Its scratch body comes from its own
    // modeller, a circle's from the process-wide one.
    MIL_MODELER::ClearGlobal();
    EXPECT_TRUE(modeler.CreateCircle(a, MILZAxis, 0.01, MILPosition(0.01, 0, 0)).is_null());
    const MILPosition start(0.01, 0, 0), end(0, 0.01, 0);
    const MOD_CURVE arc = modeler.CreateArc(a, MILZAxis, 0.01, start, end);
    ASSERT_FALSE(arc.is_null());
    EXPECT_EQ(arc.kind(), 1);
    MILInterval range;
    ASSERT_TRUE(arc.param_range(range));
    EXPECT_NEAR(MILDistance(arc.position_at(range.Low()), start), 0.0, 1e-12);
    EXPECT_NEAR(MILDistance(arc.position_at(range.High()), end), 0.0, 1e-12);
    // From start to end about Z is a quarter turn, 0.0157 long. The three-quarter arc of 0.0471
    // the other way round has the same end points, so the length is what settles the direction.
    EXPECT_NEAR(MILCurve(arc.host_curve()).GetLength(range.Low(), range.High()).GetValue(), M_PI * 0.01 / 2,
                1e-12);
    EXPECT_TRUE(modeler.CreateArc(a, MILVector(0, 0, 5e-5), 0.01, start, end).is_null());
    EXPECT_TRUE(MIL_MODELER().CreateArc(a, MILZAxis, 0.01, start, end).is_null());
}

TEST_F(ModelerTest, EntityBodyModeOutsideOneToFourIsHandedOnAsMinusOne) {
    MOD_ENTITY_LIST curves;
    const MOD_CURVE line = modeler.CreateLine(MILPosition(), MILPosition(1, 0, 0));
    curves.append(line.entity_pointer());
    // Modes 1 and 4 are the ends of the accepted range, 0 and 5 the nearest values outside it. The
    // flag goes on whatever the mode, with true as 1 and not as the -1 of VARIANT_TRUE.
    const struct {
        int mode;
        bool flag;
        LONG handedMode;
        VARIANT_BOOL handedFlag;
    } cases[] = {{0, false, -1, 0}, {1, true, 1, 1}, {4, false, 4, 0}, {5, true, -1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_FALSE(modeler.CreateBodyFromEntities(curves, c.mode, c.flag).is_null());
        // The recorder's fields start at -7, and neighbouring rows expect different modes and
        // flags, so a match cannot be left over from the row before. Modes handed on as -1 still
        // give a body.
        EXPECT_EQ(recorder->entityMode, c.handedMode);
        EXPECT_EQ(recorder->entityFlag, c.handedFlag);
    }
    EXPECT_FALSE(modeler.CreateBodyFromCurves(curves).is_null());
    EXPECT_TRUE(modeler.CreateBodyFromCurves(MOD_ENTITY_LIST()).is_null());
}

TEST_F(ModelerTest, FaceGivenABSplineCopyOfItsPlaneKeepsItsArea) {
    const MOD_BODY box = Body(HsBrepFixtures::Box());
    const MOD_FACE top = FaceWithNormal(box, MILZAxis);
    ASSERT_FALSE(top.is_null());
    const MOD_SURFACE surface = SplinePlane(gp_Pnt(0, 0, 0.06), gp::DZ());
    EXPECT_TRUE(modeler.ReplaceFaceSurface(top, surface, true));
    EXPECT_EQ(recorder->replaced, 1);
    EXPECT_EQ(recorder->senses, std::vector<LONG>{1});
    MOD_FACE replaced;
    // The face is changed within box, so it is looked up there again. A bounding box flat at z =
    // 0.06 identifies it, because FaceWithNormal wants a planar face and this one should now lie
    // on a spline, kind 4.
    for (const MOD_FACE& f : Faces(box))
        if (std::fabs(f.box().Low().Z() - 0.06) < 1e-7 && std::fabs(f.box().High().Z() - 0.06) < 1e-7)
            replaced = f;
    ASSERT_FALSE(replaced.is_null());
    EXPECT_EQ(replaced.surface().kind(), 4);
    EXPECT_NEAR(replaced.area(), 0.008, 1e-9);
    EXPECT_NEAR(Volume(box), 4.8e-4, 1e-9);

    // The list form: each face with the surface and the sense at its place, the senses
    // widened; a face without a surface is not handed on.
    const MOD_BODY other = Body(HsBrepFixtures::Box());
    MOD_ENTITY_LIST faces, surfaces;
    faces.append(FaceWithNormal(other, MILZAxis).host_face());
    faces.append(FaceWithNormal(other, MILXAxis).host_face());
    surfaces.append(surface.host_surface());
    const unsigned char senses[2] = {1, 0};
    // With two faces against one surface the answer is false, and the second face's sense 0 is not
    // among those the host was handed.
    EXPECT_FALSE(modeler.ReplaceFaceSurfaces(faces, surfaces, senses));
    EXPECT_EQ(recorder->senses, std::vector<LONG>{1});
    // The side's copy runs against the face's outward normal.
    const MOD_SURFACE side = SplinePlane(gp_Pnt(0.1, 0, 0), gp::DX().Reversed());
    surfaces.append(side.host_surface());
    EXPECT_TRUE(modeler.ReplaceFaceSurfaces(faces, surfaces, senses));
    EXPECT_EQ(recorder->replaced, 2);
    EXPECT_EQ(recorder->senses, (std::vector<LONG>{1, 0}));
    EXPECT_NEAR(Volume(other), 4.8e-4, 1e-9);
    EXPECT_FALSE(MIL_MODELER().ReplaceFaceSurfaces(faces, surfaces, senses));
}

TEST_F(ModelerTest, SixFaceSheetsOfTheBoxStitchToOneSolid) {
    const MOD_BODY box = Body(HsBrepFixtures::Box());
    MOD_ENTITY_LIST sheets;
    for (const MOD_FACE& f : Faces(box)) {
        // sheet goes out of scope at the end of each turn, so the stitching below relies on the
        // list to keep the body alive.
        const MOD_BODY sheet = f.create_sheet_body();
        sheets.append(sheet.entity_pointer());
    }
    // The flag reaches the host as its opposite; the simulated host stitches either way.
    for (const bool flag : {false, true}) {
        SCOPED_TRACE(flag);
        MOD_BODY solid;
        ASSERT_TRUE(modeler.StitchBodies(sheets, solid, flag));
        EXPECT_EQ(recorder->keepSeparate, flag ? 0 : 1);
        EXPECT_NEAR(Volume(solid), 4.8e-4, 1e-9);
    }
    // An empty list asks the host nothing (a host call would have failed and reported).
    MOD_BODY solid;
    HsFaults::Instance().ArmFrom("IKvModeler::ICreateBodiesFromSheets", 1);
    EXPECT_FALSE(modeler.StitchBodies(MOD_ENTITY_LIST(), solid, false));
    EXPECT_TRUE(MdlReports().empty());
    EXPECT_FALSE(modeler.StitchBodies(sheets, solid, false));
    EXPECT_TRUE(solid.is_null());
    // ElementsAre wants exactly this one message, so the empty list must not have left one either.
    // The text is matched as a whole, and rewording the report in StitchBodies breaks the test.
    EXPECT_THAT(MdlMessages(),
                ::testing::ElementsAre(
                    "KV API Failure: [ IBody::ICreateBodiesFromSheets in MIL_MODELER::StitchBodies() ]"));
}

TEST_F(ModelerTest, SplitByToolPutsEachHalfOfTheBoxInItsList) {
    const MOD_BODY box = Body(HsBrepFixtures::Box());
    MDLEntityList inside, outside;
    // The cut at x = 0.05 halves the 0.1 wide box: 0.05 * 0.08 * 0.06 = 2.4e-4 on both sides.
    // Equal halves do not tell the sides apart; the uneven cut further down does.
    const MILResult<bool> r =
        MDLBody(box.host_body()).SplitByTool(MILPosition(0.05, 0.04, 0.03), MILXAxis, inside, outside);
    EXPECT_EQ(r.GetCode(), MIL_RESULT_OK);
    EXPECT_TRUE(r.GetValue());
    ASSERT_EQ(inside.GetCount(), 1);
    ASSERT_EQ(outside.GetCount(), 1);
    EXPECT_NEAR(Volume(MOD_BODY(static_cast<IBody*>(inside.GetAt(0)))), 2.4e-4, 1e-9);
    EXPECT_NEAR(Volume(MOD_BODY(static_cast<IBody*>(outside.GetAt(0)))), 2.4e-4, 1e-9);
    // The plane's normal side comes first through the common level.
    MDLEntityList front, back;
    // Past x = 0.08 the box has 0.02 of its width left, 9.6e-5 in volume against 3.84e-4 on the
    // other side, so the smaller piece in front fixes the order of the lists.
    EXPECT_TRUE(MILBody(box.host_body())
                    .SplitByPlane(MILPosition(0.08, 0.04, 0.03), MILXAxis, front, back)
                    .GetValue());
    ASSERT_EQ(front.GetCount(), 1);
    EXPECT_NEAR(Volume(MOD_BODY(static_cast<IBody*>(front.GetAt(0)))), 0.02 * 0.08 * 0.06, 1e-9);
}

TEST_F(ModelerTest, SplitByToolWithoutAHostModellerChangesNothing) {
    const MOD_BODY box = Body(HsBrepFixtures::Box());
    modeler = MIL_MODELER();
    // SplitByTool is given no modeller and has to find one itself; emptying the process-wide one
    // takes that away. With the fixture's own hold dropped as well, recorder may point at a
    // destroyed object and must not be used after this line.
    MIL_MODELER::ClearGlobal();
    MDLEntityList inside, outside;
    // An entry put in beforehand shows that the call does not clear the caller's list when it
    // gives up.
    inside.Append(box.host_body());
    const MILResult<bool> r =
        MDLBody(box.host_body()).SplitByTool(MILPosition(0.05, 0.04, 0.03), MILXAxis, inside, outside);
    // A missing host is not reported through the code: the result is OK and its value false, so a
    // caller has to look at both.
    EXPECT_EQ(r.GetCode(), MIL_RESULT_OK);
    EXPECT_FALSE(r.GetValue());
    EXPECT_EQ(inside.GetCount(), 1);
    EXPECT_EQ(outside.GetCount(), 0);
}

TEST_F(ModelerTest, ToleranceIsSetAndResetThroughIdentifierTwo) {
    EXPECT_TRUE(modeler.SetModelerTolerance(1e-5));
    EXPECT_TRUE(modeler.ResetModelerTolerance());
    EXPECT_FALSE(MIL_MODELER().SetModelerTolerance(1e-5));
}

TEST_F(ModelerTest, EdgesAndVerticesWhereTwoFacesMeet) {
    const MOD_BODY box = Body(HsBrepFixtures::Box());
    MOD_ENTITY_LIST top, side, e1, e2, v1, v2;
    top.append(FaceWithNormal(box, MILZAxis).host_face());
    side.append(FaceWithNormal(box, MILXAxis).host_face());
    // The +Z and +X faces share the edge at x = 0.1, z = 0.06, and its two end vertices.
    ASSERT_TRUE(modeler.GetEdgesAndVertices(top, side, e1, e2, v1, v2));
    ASSERT_EQ(e1.count(), 1);
    EXPECT_EQ(e2.count(), 1);
    EXPECT_EQ(e1[0], e2[0]);
    EXPECT_EQ(v1.count(), 2);
    EXPECT_EQ(v2.count(), 2);
    // When the host cannot give the counts, the call answers false and adds nothing to the list.
    HsFaults::Instance().Arm("IKvModeler::IGetEdgesAndVerticesCount", 1);
    MOD_ENTITY_LIST untouched;
    EXPECT_FALSE(modeler.GetEdgesAndVertices(top, side, untouched, e2, v1, v2));
    EXPECT_EQ(untouched.count(), 0);
}

TEST_F(ModelerTest, BodyFromObjectAndSurfacesOfTheModeller) {
    MOD_SURFACE plane;
    ASSERT_TRUE(modeler.CreatePlanarSurface(MILPosition(0, 0, 1), MILZAxis, plane));
    MOD_BODY sheet;
    ASSERT_TRUE(modeler.CreateSheetFromSurface(plane, MILParBox(MILInterval(0.0, 0.2), MILInterval(0.0, 0.1)),
                                               sheet));
    EXPECT_NEAR(Area(sheet), 0.02, 1e-12);
    const MOD_BODY copy = modeler.CreateBodyFromObject(sheet.host_body());
    EXPECT_NEAR(Area(copy), 0.02, 1e-12);
    EXPECT_TRUE(modeler.CreateBodyFromObject(plane.host_surface()).is_null()); // unbounded
    const MOD_CURVE line = modeler.CreateLine(MILPosition(), MILPosition(1, 0, 0));
    MOD_SURFACE extruded = plane;
    EXPECT_TRUE(modeler.CreateExtrudedSurface(line, MILZAxis, extruded));
    // extruded holds a surface from the call before, and the failure empties it. GetBodySurface
    // further down keeps another rule: on failure its output stays as it was.
    HsFaults::Instance().Arm("IKvModeler::ICreateExtrudedSurface", 1);
    EXPECT_FALSE(modeler.CreateExtrudedSurface(line, MILZAxis, extruded));
    EXPECT_TRUE(extruded.is_null());

    // The body's offset of a surface: the box top's plane moved 0.01 along its normal.
    const MOD_BODY box = Body(HsBrepFixtures::Box());
    const MOD_SURFACE top = FaceWithNormal(box, MILZAxis).surface();
    MILPosition root, onOffset;
    MILUnitVector normal;
    ASSERT_TRUE(top.plane_params(root, normal));
    MOD_SURFACE offset;
    ASSERT_TRUE(modeler.GetBodySurface(box, top, 0.01, offset));
    // Projecting a point from far above onto the offset plane reads the plane's height. The
    // surface's own normal may point either way, so the expected z is 0.07 for a normal of +Z and
    // 0.05 for -Z.
    ASSERT_TRUE(offset.closest_point(MILPosition(0.05, 0.04, 1.0), onOffset));
    EXPECT_NEAR(onOffset.Z(), 0.06 + 0.01 * normal.Z(), 1e-12);
    MOD_SURFACE untouched = plane;
    EXPECT_FALSE(modeler.GetBodySurface(MOD_BODY(), top, 0.01, untouched));
    HsFaults::Instance().Arm("IBody::IGetOffsetSurface", 1);
    EXPECT_FALSE(modeler.GetBodySurface(box, top, 0.01, untouched));
    EXPECT_EQ(untouched.host_surface(), plane.host_surface());
}

TEST_F(ModelerTest, UserLevelMembersTheModellerStandsOn) {
    const MOD_CURVE line = modeler.CreateLine(MILPosition(), MILPosition(1, 0, 0));
    const MOD_CURVE copy = line.copy(), reversed = line.reverse();
    ASSERT_FALSE(copy.is_null());
    // The comparison goes by the host object and not by geometry: the copy has the same shape and
    // still differs, while line matches its own pointer.
    EXPECT_TRUE(copy != line.host_curve());
    EXPECT_FALSE(line != line.entity_pointer());
    MILPosition root;
    MILVector direction;
    ASSERT_TRUE(reversed.line_params(root, direction));
    EXPECT_NEAR(direction.X(), -1.0, 1e-12);
    EXPECT_TRUE(MOD_CURVE().copy().is_null());

    const MOD_BODY box = Body(HsBrepFixtures::Box());
    const MOD_FACE top = FaceWithNormal(box, MILZAxis), bottom = FaceWithNormal(box, MILVector(0, 0, -1));
    EXPECT_TRUE(top.outer_loop() != bottom.outer_loop());
    EXPECT_FALSE(top.outer_loop() != top.outer_loop());
    EXPECT_EQ(top.outer_loop().edge_count(), 4);
    EXPECT_TRUE(top.is_planar());
    EXPECT_NEAR(top.interior_point().Z(), 0.06, 1e-12);
    EXPECT_EQ(OuterCoEdges(top)[0].simple_curve_kind(), 0);

    const MILBox small(MILPosition(0.1, 0.1, 0.1), MILPosition(0.2, 0.2, 0.2));
    const MILBox large(MILPosition(0, 0, 0), MILPosition(1, 1, 1));
    // The argument is the enclosing box: small lies in large, not the reverse.
    EXPECT_TRUE(small.IsInside(large));
    EXPECT_FALSE(large.IsInside(small));

    const MILResult<bool> answer = MDLSurface(top.surface().host_surface()).AnswerFalse();
    EXPECT_EQ(answer.GetCode(), MIL_RESULT_OK);
    EXPECT_FALSE(answer.GetValue());
}
