#include <gtest/gtest.h>

#include <cmath>

#include "ShapeAdapterTest.h"
#include "adapters/modKvLoft.h"
#include "model/modLoft.h"
#include "support/OwnedReport.h"

namespace {

using F = FeaturePartTest;
const double kPi = std::acos(-1.0);
constexpr double kR = 0.01;

// An entity of selection type 22, which the profile comparison skips in pairs.
class DimensionEntity : public HsComObject<IKvEntity> {
public:
    DimensionEntity() : HsComObject("Dimension") {}
    HRESULT GetSelectionType(LONG* type) override {
        *type = 22;
        return S_OK;
    }
    HRESULT GetDescription(BSTR* text) override {
        *text = SysAllocString(L"Dimension");
        return S_OK;
    }
    HRESULT SelectEntity(VARIANT_BOOL, VARIANT_BOOL* done) override {
        *done = 0;
        return S_OK;
    }
};

class LoftAdapter : public ShapeAdapterTest {
protected:
    static IDispatch* AsEntity(HsFeature* f) { return static_cast<IDispatch*>(static_cast<IFeature*>(f)); }
    // A circle of radius r about origin, in the plane with that normal.
    static IDispatch* Circle(HsPartBuilder& p, const std::wstring& name, std::array<double, 3> origin,
                             std::array<double, 3> normal, double r = kR) {
        p.Sketch(name, [=](HsSketch& s) {
            s.SetTransform(HsFixtures::SketchPlane(origin, normal));
            s.AddCurve(HsFixtures::Circle(0, 0, r));
        });
        return AsEntity(p.Last());
    }
    // Circles above the box along z, at the given heights.
    static std::vector<IDispatch*> Stack(HsPartBuilder& p, const std::wstring& prefix, std::vector<double> heights) {
        std::vector<IDispatch*> profiles;
        for (size_t i = 0; i < heights.size(); ++i)
            profiles.push_back(Circle(p, prefix + std::to_wstring(i + 1), {F::kX / 2, F::kY / 2, heights[i]},
                                      {0, 0, 1}));
        return profiles;
    }
    // Three circles around a vertical axis above the box, 120 degrees apart.
    static std::vector<IDispatch*> Ring(HsPartBuilder& p) {
        std::vector<IDispatch*> profiles;
        for (int i = 0; i < 3; ++i) {
            const double a = 2 * kPi * i / 3;
            profiles.push_back(Circle(p, L"R" + std::to_wstring(i + 1),
                                      {F::kX / 2 + 0.03 * std::cos(a), F::kY / 2 + 0.03 * std::sin(a), 0.15},
                                      {-std::sin(a), std::cos(a), 0}, 0.005));
        }
        return profiles;
    }
    static modKvLoft* Of(const std::unique_ptr<modLoft>& m) { return Adapter<modKvLoft>(m); }
    void MakeLoftPart(HsValues values, std::vector<double> heights = {0.1, 0.12}) {
        MakeWrappedPart([&](HsPartBuilder& p) {
            values.Set("Profiles", Stack(p, L"S", heights));
            p.Feature(L"Loft1", L"Blend", values);
        });
    }
    static HsValues Boss() { return {{"Boss", true}, {"Param6", true}}; }
};

TEST_F(LoftAdapter, ThinTypeOneIsHeldAsZeroWithItsFlagAndWrittenBackAsOne) {
    struct Case {
        LONG hostType;
        short type;
        bool flag;
        double thickness2;
    };
    for (const Case& c : {Case{1, 0, true, 0.0}, Case{3, 3, false, 0.002}, Case{2, 2, false, 0.0}}) {
        SCOPED_TRACE(c.hostType);
        HsValues v = Boss();
        v.Set("Thin", true);
        v.Set("ThinType", c.hostType);
        v.Set("Thickness1", 0.001);
        v.Set("Thickness2", 0.002);
        MakeLoftPart(v);
        auto model = Model<modLoft>(L"Loft1");
        modKvLoft* a = Of(model);
        EXPECT_EQ(a->GetParam8().value, c.type);
        EXPECT_EQ(a->GetParam11().value, c.flag);
        EXPECT_DOUBLE_EQ(a->GetParam9().value, 0.001);
        EXPECT_DOUBLE_EQ(a->GetParam10().value, c.thickness2);
        EXPECT_EQ(a->GetProfileCount().value, 2);
        Feature(L"Loft1")->Values().Set("ThinType", LONG(7));
        EXPECT_TRUE(a->WriteDefinition());
        EXPECT_EQ(Feature(L"Loft1")->Values().Long("ThinType"), c.hostType);
        model.reset();
        Restart();
    }
}

TEST_F(LoftAdapter, ConstraintCodesBringTheirFactorsOptionsAndAngles) {
    HsValues v = Boss();
    v.Set("StartConstraint", LONG(2));
    v.Set("StartFactor", 1.5);
    v.Set("StartConstraintFlag", false);
    v.Set("StartAngle", 0.3);
    v.Set("StartAngleFlag", true);
    v.Set("StartOption", true);
    v.Set("EndConstraint", LONG(0));
    v.Set("EndFactor", 2.5);
    v.Set("EndAngle", 0.4);
    v.Set("GuideCurveTypes", std::vector<LONG>{9, 1});
    v.Set("GuideCurveConstraints", std::vector<LONG>{3, 1});
    v.Set("GuideCurveMode", LONG(2));
    MakeLoftPart(v);
    auto model = Model<modLoft>(L"Loft1");
    modKvLoft* a = Of(model);
    EXPECT_EQ(a->GetParam12().value, 2);
    EXPECT_DOUBLE_EQ(a->GetParam14().value, 1.5);
    EXPECT_EQ(a->GetParam15().value, 0);
    EXPECT_DOUBLE_EQ(a->GetParam17().value, 0.0) << "end code 0 reads no factor";
    EXPECT_EQ(a->GetParam19().value, 2);
    ASSERT_EQ(a->GetGuideCurveConstraints().value.GetSize(), 2);
    EXPECT_EQ(a->GetGuideCurveConstraints().value.GetAt(0), 3);
    EXPECT_EQ(a->GetGuideCurveTypes().value.GetAt(1), 1);
}

TEST_F(LoftAdapter, ClosedFlagIsWrittenOnlyWithThreeProfilesAndClosedGuideCurves) {
    struct Case {
        std::vector<double> heights;
        bool openEdgeGuide;
        bool closedWritten;
    };
    for (const Case& c : {Case{{0.1, 0.12}, false, false}, Case{{0.1, 0.12, 0.14}, true, false},
                          Case{{0.1, 0.12, 0.14}, false, true}}) {
        SCOPED_TRACE(testing::Message() << c.heights.size() << " " << c.openEdgeGuide);
        HsValues v = Boss();
        if (c.openEdgeGuide) {
            v.Set("GuideCurveTypes", std::vector<LONG>{1});
            v.Set("GuideEdges", HsLocators{HsFixtures::EdgeAt(0, 0, kZ / 2)});
        }
        MakeLoftPart(v, c.heights);
        auto model = Model<modLoft>(L"Loft1");
        modKvLoft* a = Of(model);
        a->SetParam5(modParam<bool>(true, 3));
        a->SetParam4(modParam<bool>(true, 3));
        a->WriteDefinition();
        EXPECT_EQ(HsFaults::Instance().CallCount("Blend::PutClosed"), c.closedWritten ? 1 : 0);
        EXPECT_EQ(HsFaults::Instance().CallCount("Blend::PutParam4"), 1);
        model.reset();
        Restart();
        HsFaults::Instance().Clear();
    }
}

} // namespace
