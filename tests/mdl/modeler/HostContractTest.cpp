// What the modeller makes of host answers it cannot use, and the automation arrays it
// hands to the host.
#include "mdl/modeler/ModelerTest.h"

#include "MIL/KV/modeler/VariantArray.h"

TEST_F(ModelerTest, HostCountsOutsideTheirRangeFail) {
    const MOD_BODY box = Body(HsBrepFixtures::Box());
    MOD_ENTITY_LIST sheets, faces, e1, e2, v1, v2;
    const MOD_BODY sheet = Faces(box)[0].create_sheet_body();
    sheets.append(sheet.entity_pointer());
    // More bodies than the answer array holds, two bodies where one is asked for, and
    // one body with an error: the bodies the host made go with the failure.
    const LONG answers[][2] = {{101, 0}, {2, 0}, {1, 1}};
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer[0]);
        MdlReports().clear();
        recorder->stitched = answer[0];
        recorder->stitchError = answer[1];
        MOD_BODY result;
        EXPECT_FALSE(modeler.StitchBodies(sheets, result, false));
        EXPECT_TRUE(result.is_null());
        EXPECT_THAT(MdlMessages(),
                    ::testing::ElementsAre(
                        "KV API Failure: [ IBody::ICreateBodiesFromSheets in MIL_MODELER::StitchBodies() ]"));
    }
    recorder->meeting = -1;
    faces.append(Faces(box)[0].host_face());
    EXPECT_FALSE(modeler.GetEdgesAndVertices(faces, faces, e1, e2, v1, v2));
}

TEST_F(ModelerTest, VariantArraysSizeElementsByTypeAndReadFromTheLowerBound) {
    {
        VariantArray<IDispatch*> owner(2);
        ASSERT_TRUE(owner.IsAccessed());
        owner[1] = nullptr;
        const VARIANT v = owner.Detach();
        EXPECT_EQ(v.vt, VT_ARRAY | VT_DISPATCH);
        EXPECT_EQ(SafeArrayGetElemsize(v.parray), sizeof(IDispatch*));
    }
    SAFEARRAYBOUND bound{3, 1};
    SAFEARRAY* array = SafeArrayCreate(VT_R8, 1, &bound);
    for (LONG i = 1; i <= 3; ++i) {
        double value = 10.0 * i;
        SafeArrayPutElement(array, &i, &value);
    }
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_ARRAY | VT_R8, v.parray = array;
    {
        VariantArray<double> borrower(v);
        ASSERT_EQ(borrower.Count(), 3);
        EXPECT_EQ(borrower[0], 10.0);
        EXPECT_EQ(borrower[2], 30.0);
        // An array of another element type is not read.
        VariantArray<IDispatch*> wrong(v);
        EXPECT_EQ(wrong.Count(), 0);
    }
    VariantClear(&v);
    VariantArray<double> empty(0u);
    EXPECT_EQ(empty.Detach().vt, VT_EMPTY);
}

TEST_F(ModelerTest, TrimmedPlanarSheetsFromOneOrSeveralCurves) {
    const MILPosition c(0, 0, 0);
    const MOD_CURVE circle = modeler.CreateCircle(c, MILZAxis, 0.01, MILPosition(0.01, 0, 0));
    ICurve* one[1] = {circle.host_curve()};
    const double start[3] = {0.01, 0, 0};
    EXPECT_NEAR(Area(modeler.CreateTrimmedPlanarSheet(1, one, start, MILZAxis)), 3.14159e-4, 1e-8);
    const MOD_CURVE line = modeler.CreateLine(MILPosition(0, 0, 0), MILPosition(1, 0, 0));
    ICurve* lone[1] = {line.host_curve()};
    EXPECT_TRUE(modeler.CreateTrimmedPlanarSheet(1, lone, start, MILZAxis).is_null());
    // A square of four lines, each longer than its side: the pieces between the corners.
    const double corners[12] = {0, 0, 0, 0.1, 0, 0, 0.1, 0.1, 0, 0, 0.1, 0};
    std::vector<MOD_CURVE> sides;
    for (int i = 0; i < 4; ++i) {
        const MILPosition p(corners + 3 * i), q(corners + 3 * ((i + 1) % 4));
        const MILVector d = MILDifference(q, p);
        sides.push_back(modeler.CreateLine(MILPositionMinusVector(p, d), MILPositionPlusVector(q, d)));
    }
    ICurve* four[4] = {sides[0].host_curve(), sides[1].host_curve(), sides[2].host_curve(),
                       sides[3].host_curve()};
    EXPECT_NEAR(Area(modeler.CreateTrimmedPlanarSheet(4, four, corners, MILZAxis)), 0.01, 1e-12);
    EXPECT_NEAR(Area(modeler.CreateTrimmedPlanarSheet2(4, four, corners, MILZAxis)), 0.01, 1e-12);
    four[2] = nullptr;
    EXPECT_TRUE(modeler.CreateTrimmedPlanarSheet(4, four, corners, MILZAxis).is_null());
}

TEST_F(ModelerTest, CurveThroughPointsAndTheHostCurveOfThreeDataWords) {
    const MILPosition points[3] = {{0, 0, 0}, {0.5, 0.2, 0}, {1, 0, 0}};
    const int three = 3;
    const MOD_CURVE curve = modeler.CreateCurveThroughPoints(&three, points);
    ASSERT_FALSE(curve.is_null());
    MILPosition closest;
    EXPECT_TRUE(curve.closest_point(points[1], closest, nullptr));
    EXPECT_NEAR(MILDistance(closest, points[1]), 0.0, 1e-9);
    EXPECT_TRUE(modeler.CreateCurveThroughPoints(nullptr, points).is_null());
    // Edge kind 5 takes a curve the host makes from three words; the scratch body's
    // edge 0 is one of its circles, of radius 0.001 about the z axis.
    const MILPosition square[4] = {{0.001, 0, 0}, {0, 0, 0}, {0, 0, 0.1}, {0.001, 0, 0.1}};
    const int kinds[4] = {5, 0, 0, 0};
    const LONG edge[4] = {0, 0, 0, 0}, forward[4] = {0, 0, 0, 0}, reserved[4] = {0, 0, 0, 0};
    // The words reach the host's third curve call; its closed circle cannot run from one
    // profile point to the next, so the host refuses the body.
    EXPECT_TRUE(modeler
                    .CreatePlanarSheetFromPoints(4, square, MILYAxis, kinds, nullptr, nullptr, true, edge,
                                                 forward, reserved)
                    .is_null());
    EXPECT_EQ(HsFaults::Instance().CallCount("IBody2::ICreateCurveFromWords"), 1);
    // Without the words there is no call.
    EXPECT_TRUE(
        modeler.CreatePlanarSheetFromPoints(4, square, MILYAxis, kinds, nullptr, nullptr, true).is_null());
    EXPECT_EQ(HsFaults::Instance().CallCount("IBody2::ICreateCurveFromWords"), 1);
}
