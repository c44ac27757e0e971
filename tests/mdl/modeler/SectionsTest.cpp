// Body sections into planar sheets, through the running application's cutting plane.
#include "mdl/modeler/ModelerTest.h"

#include <cstdint>
#include <cstring>

#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Line.hxx>

#include "hostsim/HsApplication.h"
#include "hostsim/brep/HsBrepUtil.h"

namespace {

// A curve whose conversion to a B-spline answers a header that counts more than the
// data holds: dimension 3, order 2 and two control points want 12 doubles; 4 come.
class ShortSplineCurve : public HsBrepCurve {
public:
    explicit ShortSplineCurve(const Handle(Geom_Curve) & curve) : HsBrepCurve(nullptr, curve, 0.0, 0.01) {}
    HRESULT IConvertLineToBCurve(VARIANT, VARIANT, VARIANT* data) override { return Short(data); }
    HRESULT IConvertCircleToBCurve(VARIANT, VARIANT, VARIANT, VARIANT, VARIANT* data) override {
        return Short(data);
    }

private:
    static HRESULT Short(VARIANT* data) {
        const std::int32_t header[4] = {3, 2, 2, 0};
        std::vector<double> packed(4, 0.0);
        std::memcpy(packed.data(), header, sizeof(header));
        return HsBrepUtil::DoublesVariant(packed, data);
    }
};

// The area of the disc of the box's hole (radius 0.01).
const double kDisc = M_PI * 1e-4;

} // namespace

TEST_F(ModelerTest, HoledBoxCutAcrossItsHoleGivesARectangleOutsideAndACircleInside) {
    const HsHost host;
    const MOD_BODY box = Body(HsBrepFixtures::BoxWithHole());
    MOD_ENTITY_LIST outer, inner;
    ASSERT_TRUE(modeler.SectionToSheets(box, MILPosition(0.05, 0.04, 0.03), MILZAxis, outer, inner));
    ASSERT_EQ(outer.count(), 1);
    ASSERT_EQ(inner.count(), 1);
    const MOD_BODY rectangle(static_cast<IBody*>(outer[0])), circle(static_cast<IBody*>(inner[0]));
    EXPECT_NEAR(Area(rectangle), 0.008, 1e-9);
    EXPECT_NEAR(Area(circle), kDisc, kDisc * 1e-12);
    const MILBox disc = circle.box();
    EXPECT_NEAR(disc.Low().X(), 0.04, 1e-6);
    EXPECT_NEAR(disc.High().X(), 0.06, 1e-6);
    EXPECT_NEAR(disc.Low().Y(), 0.03, 1e-6);
    EXPECT_NEAR(disc.High().Y(), 0.05, 1e-6);
    EXPECT_NEAR(rectangle.box().Low().Z(), 0.03, 1e-6);
    EXPECT_NEAR(disc.High().Z(), 0.03, 1e-6);

    // One sheet that cannot be made fails the section: the other one goes too.
    HsFaults& faults = HsFaults::Instance();
    const int trimmed = faults.CallCount("ISurface::ICreateTrimmedSheet"),
              topology = faults.CallCount("IKvModeler::ICreateBodyFromTopology");
    faults.Arm("ISurface::ICreateTrimmedSheet", 1);
    MOD_ENTITY_LIST noOuter, noInner;
    EXPECT_FALSE(modeler.SectionToSheets(box, MILPosition(0.05, 0.04, 0.03), MILZAxis, noOuter, noInner));
    EXPECT_EQ(noOuter.count(), 0);
    EXPECT_EQ(noInner.count(), 0);
    EXPECT_EQ(faults.CallCount("ISurface::ICreateTrimmedSheet") - trimmed +
                  faults.CallCount("IKvModeler::ICreateBodyFromTopology") - topology,
              2);
}

TEST_F(ModelerTest, SectionCurvesThatDoNotCloseOrCannotBeRebuiltMakeNoSheet) {
    const HsHost host;
    const MOD_BODY box = Body(HsBrepFixtures::Box());
    const MILPosition at(0.05, 0.04, 0.03);
    // Two sides of the section's rectangle, end to start: the chain never closes and is
    // dropped without a failure.
    const MOD_CURVE side1 = modeler.CreateLine(MILPosition(0, 0, 0.03), MILPosition(0.1, 0, 0.03));
    const MOD_CURVE side2 = modeler.CreateLine(MILPosition(0.1, 0, 0.03), MILPosition(0.1, 0.08, 0.03));
    recorder->section = std::vector<ICurve*>{side1.host_curve(), side2.host_curve()};
    MOD_ENTITY_LIST outer, inner;
    EXPECT_TRUE(modeler.SectionToSheets(box, at, MILZAxis, outer, inner));
    EXPECT_EQ(outer.count(), 0);
    EXPECT_EQ(inner.count(), 0);
    EXPECT_EQ(HsFaults::Instance().CallCount("ISurface::ICreateTrimmedSheet"), 0);
    EXPECT_EQ(HsFaults::Instance().CallCount("IKvModeler::ICreateBodyFromTopology"), 0);

    // A line or circle whose B-spline data is shorter than its header says ends the
    // section before any curve is made from it: the B-spline calls stay the two the
    // sides above made.
    const Handle(Geom_Curve) shapes[2] = {new Geom_Line(gp_Pnt(0, 0, 0.03), gp::DX()),
                                          new Geom_Circle(gp_Ax2(gp_Pnt(0.05, 0.04, 0.03), gp::DZ()), 0.01)};
    for (const Handle(Geom_Curve) & shape : shapes) {
        SCOPED_TRACE(shape->DynamicType()->Name());
        const ComPtr<ICurve> curve = ComPtr<ICurve>::Attach(HsMakeTransient<ShortSplineCurve>(shape));
        recorder->section = std::vector<ICurve*>{curve.Get()};
        EXPECT_FALSE(modeler.SectionToSheets(box, at, MILZAxis, outer, inner));
        EXPECT_EQ(outer.count(), 0);
        EXPECT_EQ(HsFaults::Instance().CallCount("IKvModeler::ICreateBCurve2"), 2);
    }
}

TEST_F(ModelerTest, AnEllipseAmongTheSectionCurvesIsSkippedAndTheRestMakeTheirSheets) {
    const HsHost host;
    const MOD_BODY box = Body(HsBrepFixtures::Box());
    const gp_Ax2 centre(gp_Pnt(0.05, 0.04, 0.03), gp::DZ());
    const ComPtr<ICurve> ellipse = ComPtr<ICurve>::Attach(
        HsMakeTransient<HsBrepCurve>(nullptr, new Geom_Ellipse(centre, 0.03, 0.02), 0.0, 2 * M_PI));
    const ComPtr<ICurve> circle = ComPtr<ICurve>::Attach(
        HsMakeTransient<HsBrepCurve>(nullptr, new Geom_Circle(centre, 0.01), 0.0, 2 * M_PI));
    // The ellipse first: taken for a spline it would be the outer sheet around the circle.
    recorder->section = std::vector<ICurve*>{ellipse.Get(), circle.Get()};
    MOD_ENTITY_LIST outer, inner;
    EXPECT_TRUE(modeler.SectionToSheets(box, MILPosition(0.05, 0.04, 0.03), MILZAxis, outer, inner));
    ASSERT_EQ(outer.count(), 1);
    EXPECT_EQ(inner.count(), 0);
    EXPECT_NEAR(Area(MOD_BODY(static_cast<IBody*>(outer[0]))), kDisc, kDisc * 1e-12);
    EXPECT_EQ(HsFaults::Instance().CallCount("IKvModeler::ICreateBCurve2"), 1) << "the circle's curve only";
    EXPECT_EQ(HsFaults::Instance().CallCount("ICurve::IConvertCircleToBCurve"), 1);
    EXPECT_EQ(HsFaults::Instance().CallCount("ICurve::IConvertLineToBCurve"), 0);
    EXPECT_EQ(HsFaults::Instance().CallCount("ICurve::IGetBCurveParamsSize"), 0) << "no spline data asked";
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
