// Body sections into planar sheets, through the running application's cutting plane.
#include "mdl/modeler/ModelerTest.h"

#include "hostsim/HsApplication.h"

TEST_F(ModelerTest, HoledBoxCutAcrossItsHoleGivesARectangleOutsideAndACircleInside) {
    const HsHost host;
    const MOD_BODY box = Body(HsBrepFixtures::BoxWithHole());
    MOD_ENTITY_LIST outer, inner;
    ASSERT_TRUE(modeler.SectionToSheets(box, MILPosition(0.05, 0.04, 0.03), MILZAxis, outer, inner));
    ASSERT_EQ(outer.count(), 1);
    ASSERT_EQ(inner.count(), 1);
    const MOD_BODY rectangle(static_cast<IBody*>(outer[0])), circle(static_cast<IBody*>(inner[0]));
    EXPECT_NEAR(Area(rectangle), 0.008, 1e-9);
    // The host integrates the area of a face bounded by a rational spline at a fixed
    // order, which leaves about 0.5 %; the circle's box shows the exact shape.
    EXPECT_NEAR(Area(circle), 3.1416e-4, 2e-6);
    const MILBox disc = circle.box();
    EXPECT_NEAR(disc.Low().X(), 0.04, 1e-6);
    EXPECT_NEAR(disc.High().X(), 0.06, 1e-6);
    EXPECT_NEAR(disc.Low().Y(), 0.03, 1e-6);
    EXPECT_NEAR(disc.High().Y(), 0.05, 1e-6);
    EXPECT_NEAR(rectangle.box().Low().Z(), 0.03, 1e-6);
    EXPECT_NEAR(disc.High().Z(), 0.03, 1e-6);
}

TEST_F(ModelerTest, SectionCurvesOfTheBoxThroughTheOriginPlane) {
    const HsHost host;
    const MOD_BODY box = Body(HsBrepFixtures::Box());
    MOD_ENTITY_LIST curves;
    // The plane z = 0 through the origin touches the bottom face only along its boundary,
    // so cut across x at the origin offset instead.
    ASSERT_TRUE(modeler.GetSectionCurves(box, MILXAxis, curves, 0.05));
    EXPECT_EQ(curves.count(), 4);
}

TEST_F(ModelerTest, WithoutARunningApplicationThereIsNoCuttingPlane) {
    EXPECT_EQ(MIL_MODELER::HostObjectFromDirection(MILZAxis), nullptr);
    const MOD_BODY box = Body(HsBrepFixtures::Box());
    MOD_ENTITY_LIST outer, inner;
    HsFaults::Instance().Clear();
    EXPECT_TRUE(modeler.SectionToSheets(box, MILPosition(0.05, 0.04, 0.03), MILZAxis, outer, inner));
    EXPECT_EQ(outer.count(), 0);
    EXPECT_EQ(HsFaults::Instance().CallCount("IKvModeler::ISection"), 0);
}

TEST_F(ModelerTest, RunningApplicationIsFoundByItsProgramIdentifier) {
    CLSID clsid;
    EXPECT_EQ(CLSIDFromProgID(L"Korvane.Application", &clsid), CO_E_CLASSSTRING);
    {
        const HsHost host;
        ASSERT_EQ(CLSIDFromProgID(L"Korvane.Application", &clsid), S_OK);
        IUnknown* active = nullptr;
        ASSERT_EQ(GetActiveObject(clsid, nullptr, &active), S_OK);
        ComPtr<IKvApp> app;
        EXPECT_EQ(active->QueryInterface(IID_IKvApp, reinterpret_cast<void**>(app.ReleaseAndGetAddressOf())),
                  S_OK);
        active->Release();
        IDispatch* plane = MIL_MODELER::HostObjectFromDirection(MILVector(0, 0, 2), 0.5);
        ASSERT_NE(plane, nullptr);
        ComPtr<IKvCutPlane> cut;
        ASSERT_EQ(
            plane->QueryInterface(IID_IKvCutPlane, reinterpret_cast<void**>(cut.ReleaseAndGetAddressOf())),
            S_OK);
        double values[4];
        ASSERT_EQ(cut->GetPlane(values), S_OK);
        EXPECT_EQ(values[2], 1.0);
        EXPECT_EQ(values[3], 0.5);
        plane->Release();
    }
    EXPECT_EQ(CLSIDFromProgID(L"Korvane.Application", &clsid), CO_E_CLASSSTRING);
}
